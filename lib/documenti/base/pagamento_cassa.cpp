/*
 * Lets the user pick a cash payment kind by repeating list, account check and confirmation, and
 * can tell beforehand whether such a kind exists. Both functions apply the same test, TIPO "+" and
 * the function letter inside GESTOK. The caller's code and description change only once a choice
 * is confirmed.
 */
#include "lib/documenti/base/pagamento_cassa.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"

namespace vorn {

bool Pagamenti_cassa_presenti(Tabella &tab_tpa, const QString &funzione)
{
    const QString f = funzione.trimmed().toUpper();
    tab_tpa.Refresh();
    // The walk goes by record number, so deleted rows have to be skipped by hand. An empty
    // funzione is contained in any GESTOK, so then the first incoming kind is enough.
    for (uint32_t r = 1; r <= tab_tpa.RecCount(); ++r) {
        tab_tpa.Go(r);
        if (!tab_tpa.IsDeleted() && tab_tpa.GetTrimString("TIPO") == u"+" &&
            tab_tpa.GetTrimString("GESTOK").toUpper().contains(f))
            return true;
    }
    return false;
}

int Scegli_pagamento_cassa(const Scelta_pagamento_cassa &s, Tabella &tab_tpa, QString &codice, QString &descrizione)
{
    const QString f = s.funzione.trimmed().toUpper();
    // The same condition is written in two syntaxes and must stay equal in both; for "V" they read
    // "V" $ UPPER(GESTOK) and LIKE '%V%'.
    const QString xbase = QStringLiteral("TIPO=\"+\" .AND. \"") + f + QStringLiteral("\" $ UPPER(GESTOK)");
    const QString sql = QStringLiteral("TIPO='+' AND (UPPER(GESTOK) LIKE '%") + f + QStringLiteral("%')");
    // A working copy: after a rejected choice the list reopens on the kind last picked, while
    // codice keeps the caller's value.
    QString scelto = codice.trimmed();
    for (;;) {
        Codice_cercato cercato{
            .codice = scelto, .lista = true, .tabella = &tab_tpa, .filtro_xbase = xbase, .filtro_sql = sql};
        const int r = Cerca_tipo_pagamento_cassa(cercato);
        if (r <= 0)
            return 0;
        scelto = cercato.codice_trovato;
        const QString &nome = cercato.descrizione;
        tab_tpa.Go(uint32_t(r));
        const int mmcc = tab_tpa.GetInteger("MMCC"), ssss = tab_tpa.GetInteger("SSSS");
        Conto_cercato conto{
            .clienti = s.clienti, .fornitor = s.fornitori, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("P")};
        // A kind with MMCC or SSSS at zero has no account to verify and passes. An account that is
        // not found sends the user back to the list.
        if (s.conti_merci && mmcc > 0 && ssss > 0 && Trova_conto(conto) <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTipo di Pagamento per cassa : ") + nome.trimmed() +
                             QStringLiteral("\n\nIl codice contabile impostato per il pagamento selezionato "
                                            "è\nerrato o inesistente in tabella Piano dei Conti."));
            continue;
        }
        // Any answer other than 6 starts another round; the way out without a choice is closing
        // the list.
        if (Chiedi_conferma(QStringLiteral("Pagamento : ") + nome + QStringLiteral(". Confermi ?"),
                            QStringLiteral(" Tipo Pagamento "), 36) == 6) {
            codice = scelto.trimmed();
            descrizione = nome.trimmed();
            tab_tpa.Go(uint32_t(r));
            return r;
        }
    }
}

} // namespace vorn
