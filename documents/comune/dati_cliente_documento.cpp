/*
 * Turns master records into the text lines a document header shows, moves carrier data between
 * widgets and header values, resolves a fidelity card to its customer and asks a password for
 * overdue customers. The functions that format lines read the record the table already stands on
 * and do not move it, so the caller positions it first. The carrier and card functions move the
 * tables they are given and, on success, leave them on the record found. Refusals come back as
 * false, 0 or Carta_letta::rifiutata.
 */
#include "documents/comune/dati_cliente_documento.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"

#include <QDate>
#include <QLineEdit>
#include <QTime>

#include <QStringList>

#include <utility>
#include <vector>

namespace vorn {

namespace {

// Parts are trimmed and blank ones skipped, so no separator is doubled: "A", "", "B" joined by a
// space gives "A B".
QString unisci(const QStringList &parti, const QString &sep)
{
    QStringList v;
    for (const QString &p : parti)
        if (!p.trimmed().isEmpty())
            v << p.trimmed();
    return v.join(sep);
}

} // namespace

Righe_cliente Righe_dati_cliente(const Table &c, bool unito)
{
    return Righe_dati_clifor(c, true, unito);
}

Righe_cliente Righe_dati_clifor(const Table &c, bool cliente, bool unito)
{
    Righe_cliente r;
    // For a supplier the third part is an empty string, which unisci drops.
    r.ragione = unisci(
        {c.GetTrimString("RAG_SOC"), c.GetTrimString("DE_AGG1"), cliente ? c.GetTrimString("DE_AGG2") : QString()},
        QStringLiteral(" "));
    // The last part (province, fax) is followed by nothing, every other one
    // by " - " whether more follow or not; unito joins the parts only.
    const auto componi = [unito](const std::vector<std::pair<QString, QString>> &parti) {
        // An empty part is skipped together with its prefix, so no lone "Fax " appears. With "Via
        // Po", "", "Roma", "" the result is "Via Po - Roma - " when unito is false, as the
        // separator depends on the part's position, and "Via Po - Roma" when it is true.
        QString testo;
        for (size_t i = 0; i < parti.size(); ++i) {
            const auto &[prefisso, valore] = parti[i];
            if (valore.isEmpty())
                continue;
            if (unito && !testo.isEmpty())
                testo += QStringLiteral(" - ");
            testo += prefisso + valore;
            if (!unito && i + 1 < parti.size())
                testo += QStringLiteral(" - ");
        }
        return testo;
    };
    r.indirizzo = componi({{QString(), c.GetTrimString("INDIRIZZO")},
                           {QString(), c.GetTrimString("CAP")},
                           {QString(), c.GetTrimString("LOCALITA")},
                           {QString(), c.GetTrimString("PROVINCIA")}});
    // A supplier shows its own number, then the manager's.
    r.telefoni = componi({cliente ? std::pair{QStringLiteral("Tel. "), c.GetTrimString("TELUFF")}
                                  : std::pair{QStringLiteral("Tel. "), c.GetTrimString("TELEFONO")},
                          cliente ? std::pair{QStringLiteral("Tel. "), c.GetTrimString("TELEFONO")}
                                  : std::pair{QStringLiteral("Tel.Resp. "), c.GetTrimString("TELRES")},
                          {QStringLiteral("Cell. "), c.GetTrimString("CELLULARE")},
                          {QStringLiteral("Fax "), c.GetTrimString("TELEFAX")}});
    return r;
}

Righe_destinazione Righe_dati_destinazione(const Table &d)
{
    // The outer trim removes the space left by a blank side, which lets the calls nest: "",
    // "Roma", "RM" gives "Roma RM".
    const auto spazio = [](const QString &a, const QString &b) {
        return (a.trimmed() + QStringLiteral(" ") + b.trimmed()).trimmed();
    };
    Righe_destinazione r;
    r.destinatario = d.GetTrimString("DESTI_CONS");
    r.indirizzo = d.GetTrimString("INDIR_CONS");
    r.localita =
        spazio(spazio(d.GetTrimString("CAP_CONS"), d.GetTrimString("CAPLO_CONS")), d.GetTrimString("PRO_CONS"));
    r.referente = spazio(d.GetTrimString("REFERENTE"), d.GetTrimString("TELEFONO"));
    return r;
}

bool Controlli_vettore::Applica(Tabella &v, bool nuovo)
{
    // Read before the field can be cleared, so the final test still sees the code typed: 0 is
    // accepted as no carrier, a missing 57 is refused.
    const int c = int(codice->value());
    v.Refresh();
    const bool trovato = c > 0 && Record_valido(v, c);
    if (!trovato)
        codice->clear();
    const auto campo = [&](const char *nome) { return trovato ? v.GetTrimString(nome) : QString(); };
    nome->setText(campo("NOMINATIVO"));
    indirizzo->setText(campo("INDIRIZZO"));
    localita->setText(campo("LOCALITA"));
    provincia->setText(campo("PROVINCIA"));
    cap->setText(campo("CAP"));
    // On an existing document the pick-up date and time stay as they are, even when the carrier
    // changes.
    if (nuovo) {
        data_ritiro->setDate(trovato ? Oggi() : QDate());
        ora_ritiro->setText(trovato ? Adesso().time().toString(QStringLiteral("h:mm")) : QString());
    }
    return trovato || c == 0;
}

void Controlli_vettore::Leggi(int &cod, QString &nom, QString &ind, QString &loc, QString &pro, QString &c, QDate &data,
                              QString &ora) const
{
    cod = int(codice->value());
    // Leggi and Mostra must list the same pairs; a field paired differently in one of them would
    // be saved into another value than the one it shows.
    for (auto [da, a] :
         {std::pair{nome, &nom}, {indirizzo, &ind}, {localita, &loc}, {provincia, &pro}, {cap, &c}, {ora_ritiro, &ora}})
        *a = da->text().trimmed();
    data = data_ritiro->date();
}

void Controlli_vettore::Mostra(int cod, const QString &nom, const QString &ind, const QString &loc, const QString &pro,
                               const QString &c, const QDate &data, const QString &ora) const
{
    codice->setValue(cod);
    for (auto [a, da] :
         {std::pair{nome, &nom}, {indirizzo, &ind}, {localita, &loc}, {provincia, &pro}, {cap, &c}, {ora_ritiro, &ora}})
        a->setText(*da);
    data_ritiro->setDate(data);
}

uint32_t Cliente_carta_fedelta(const QString &carta, Tabella &carte, Tabella &clienti, int &mmcc, int &ssss)
{
    // The account is written before the customer is looked up, so a refusal for a missing customer
    // returns 0 with mmcc and ssss still filled. Callers have to test the result, not the account.
    mmcc = ssss = 0;
    if (Trova_carta_fedelta(carta, mmcc, ssss, &carte) == 0 || mmcc <= 0 || ssss <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Card Fidelity n° ") + carta + QStringLiteral(" inesistente."));
        return 0;
    }
    clienti.Refresh();
    clienti.SetOrder(1);
    if (!clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCard Fidelity n° ") + carta +
                         QStringLiteral("\n\nCodice Cliente associato : ") + Numero_con_zeri(mmcc, 4) +
                         QStringLiteral(" / ") + Numero_con_zeri(ssss, 4) +
                         QStringLiteral("\n\nCliente inesistente in tabella."));
        return 0;
    }
    return clienti.RecNo();
}

Carta_letta Leggi_carta_fedelta(QLineEdit *campo, Tabella &carte, Tabella &clienti, uint32_t record_cliente, int &mmcc,
                                int &ssss)
{
    const QString carta = campo->text().trimmed().toUpper();
    // Emptied before any check, so the next card can be read into a blank field even after a
    // refusal.
    campo->clear();
    mmcc = ssss = 0;
    if (carta.isEmpty())
        return Carta_letta::vuota;
    if (Cliente_carta_fedelta(carta, carte, clienti, mmcc, ssss) > 0)
        return Carta_letta::trovata;
    // The failed search may have moved CLIENTI. The range test skips the return when there was no
    // customer (0) or the number is past the end of the table.
    if (record_cliente > 0 && record_cliente <= clienti.RecCount())
        clienti.Go(record_cliente);
    campo->setFocus();
    return Carta_letta::rifiutata;
}

bool Password_cliente_scaduto(int giorni, int limite, const QString &testo)
{
    // A limit of 0 or less turns the check off. With limit 30, 30 days pass, while 31 ask for the
    // password and the message reports 31 days, 1 beyond the limit.
    if (limite <= 0 || giorni <= 0 || giorni <= limite)
        return true;
    // The text up to its first break, the line feed kept.
    const qsizetype a_capo = testo.indexOf(QStringLiteral("\n\r"));
    const QString riga = a_capo >= 0 ? testo.left(a_capo + 1) : testo;
    const QString messaggio =
        QStringLiteral(" ATTENZIONE !\n\n") + riga + QStringLiteral("\n\nIl documento è scaduto da ") +
        QString::number(giorni) + QStringLiteral(" giorni, ") + QString::number(giorni - limite) +
        QStringLiteral(" giorni oltre\nil limite consentito impostato per il controllo Clienti.\n\n Per emettere "
                       "nuovi documenti al Cliente bisogna inputare la\n password di amministratore.");
    return Richiesta_password_amministratore(QString(), messaggio, PSW_AMMINISTRATORE, QString());
}

bool Estratto_da_scaduto(Tabella &tab_mag, char16_t lettera)
{
    tab_mag.Refresh();
    tab_mag.GoTop();
    // An empty TAB_MAG gives an empty setting, which matches neither test. The form's letter
    // counts only when it is the whole setting, not one letter among several.
    const QString scaduto = tab_mag.Eof() ? QString() : Campo_maiuscolo(tab_mag, "SCADUTO");
    return scaduto == u"X" || (scaduto.size() == 1 && scaduto[0] == QChar(lettera));
}

} // namespace vorn
