/*
 * Resolves account codes made of two numbers, MMCC and SSSS, against the customer, supplier and
 * chart tables, and lets the user pick one. The kind text decides the table; when it does not fix
 * one, the ledger lists read from TAB_AUT do, with the chart as fallback. Code seeks use a key of
 * both numbers padded to 4 and need the table on order 1. The pickers position a table first, then
 * open a list on it and take the account from the record chosen.
 */
#include "lib/liste/conti.h"

#include "lib/archivi/tabella_richiesta.h"
#include "lib/controlli/conversioni.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

#include <vector>

namespace vorn {

QString Chiave_conto(int mmcc, int ssss)
{
    // 4101 and 25 give "4101  25"; the fixed widths keep the two numbers apart and the keys in
    // numeric order.
    return Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
}

bool Tipo_nomina_clienti(const QString &tipo)
{
    // A lone "C" gives false: callers compare it separately as a fixed kind. "CF" names both
    // customers and suppliers.
    return tipo.size() >= 2 && tipo.contains(u'C');
}

bool Tipo_nomina_fornitori(const QString &tipo)
{
    return tipo.size() >= 2 && tipo.contains(u'F');
}

bool Mastro_in_lista(int mmcc, const QString &lista)
{
    // Padding and closing bar keep entries whole: 101 is sought as " 101|", which does not match
    // inside "4101|".
    return !lista.isEmpty() && lista.contains(Numero_con_spazi(mmcc, 4) + u'|');
}

void Mastri_clienti_fornitori(Tabella *tab_aut, QString &clienti, QString &fornitori)
{
    clienti.clear();
    fornitori.clear();
    Tabella_richiesta t(tab_aut, QStringLiteral("TAB_AUT"));
    if (!t)
        return;
    try {
        t->Refresh();
        t->GoTop();
        if (t->Eof())
            return;
        for (int i = 1; i <= 5; ++i) {
            const std::string n = std::to_string(i);
            const int c = t->GetInteger("AU_MCC" + n);
            const int f = t->GetInteger("AU_MCF" + n);
            if (c > 0)
                clienti += Numero_con_spazi(c, 4) + u'|';
            if (f > 0)
                fornitori += Numero_con_spazi(f, 4) + u'|';
        }
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        // An error halfway through the five pairs would leave partial lists, so both are emptied
        // and no ledger account matches.
        clienti.clear();
        fornitori.clear();
    }
}

Conto_aggancio Conto_tabella_aggancio(Tabella &tab_agg, const char *mastro, const char *conto, Tabella *piacon)
{
    tab_agg.GoTop();
    if (tab_agg.Eof() || tab_agg.FieldNum(mastro) <= 0 || tab_agg.FieldNum(conto) <= 0)
        return {};
    // Kind "P" is fixed, so Trova_conto skips TAB_AUT and looks in the chart alone.
    Conto_cercato c{.piacon = piacon,
                    .mmcc = int(tab_agg.GetInteger(mastro)),
                    .ssss = int(tab_agg.GetInteger(conto)),
                    .tipo = QStringLiteral("P")};
    if (c.mmcc == 0 && c.ssss == 0)
        return {};
    if (Trova_conto(c) <= 0)
        return {};
    return {c.mmcc, c.ssss};
}

int Trova_conto(Conto_cercato &c)
{
    const QString tipo = c.tipo.trimmed().toUpper();
    const int mmcc = c.mmcc, ssss = c.ssss;
    QString &nome = c.nome;
    nome.clear();
    if (c.solo_completi && (mmcc <= 0 || ssss <= 0))
        return 0;
    const bool nominaC = Tipo_nomina_clienti(tipo);
    const bool nominaF = Tipo_nomina_fornitori(tipo);
    const bool tipoFisso = tipo == u"P" || tipo == u"C" || tipo == u"F";
    QString mastriC, mastriF;
    // For the three fixed kinds both lists stay empty, which makes inC and inF false below.
    if (!tipoFisso)
        Mastri_clienti_fornitori(c.tab_aut, mastriC, mastriF);
    // The ledger account itself is a chart row, hence ssss > 0. With 4101 in the customers' list
    // and an empty kind, 4101/25 is sought in CLIENTI and 4101/0 in PIACON.
    const bool inC = Mastro_in_lista(mmcc, mastriC) && ssss > 0 && (tipo.isEmpty() || nominaC);
    const bool inF = Mastro_in_lista(mmcc, mastriF) && ssss > 0 && (tipo.isEmpty() || nominaF);

    Tabella *data = nullptr;
    QString nomeTabella;
    // Customers come first: an MMCC present in both lists, with an empty kind or "CF", is sought
    // in CLIENTI only.
    if (tipo == u"C" || inC) {
        data = c.clienti;
        nomeTabella = QStringLiteral("CLIENTI");
    } else if (tipo == u"F" || inF) {
        data = c.fornitor;
        nomeTabella = QStringLiteral("FORNITOR");
    } else {
        data = c.piacon;
        nomeTabella = QStringLiteral("PIACON");
    }
    const bool campiAnagrafica = tipo == u"C" || tipo == u"F" || tipo == u"CF" || inC || inF;
    const char *cMmcc = campiAnagrafica ? "MMCC" : "PC_MMCC";
    const char *cSsss = campiAnagrafica ? "SSSS" : "PC_SSSS";
    const char *cNome = campiAnagrafica ? "RAG_SOC" : "PC_DESCRIZ";

    Tabella_richiesta t(data, nomeTabella);
    if (!t)
        return 0;
    try {
        // A table opened for this call has no order chosen by the caller, so it is set up even
        // when rileggi is false.
        if (c.rileggi || t.propria()) {
            t->Refresh();
            t->SetOrder(1);
        }
        if (t->FieldNum(cMmcc) == 0 || t->FieldNum(cSsss) == 0)
            return 0; // "CF" fallen on the chart: no such fields
        // Both numbers are compared again after the seek, so landing on a neighbouring record
        // counts as not found.
        if (!t->Seek(Chiave_conto(mmcc, ssss)) || t->GetInteger(cMmcc) != mmcc || t->GetInteger(cSsss) != ssss)
            return 0;
        nome = t->GetTrimString(cNome).trimmed();
        return int(t->RecNo());
    } catch (const TableError &e) {
        // A missing account is silent, but a table error other than a lock is shown; both end as
        // 0.
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        nome.clear();
        return 0;
    }
}

int Tipo_conto(Tabella &piacon, int mmcc)
{
    if (!piacon.IsOpen())
        return -1;
    const uint32_t rec = piacon.RecNo();
    const int ordine = piacon.IndexOrd();
    int tipo = -1;
    try {
        piacon.Refresh();
        piacon.SetOrder(1);
        if (piacon.Seek(Chiave_conto(mmcc, 0)) && piacon.GetInteger("PC_MMCC") == mmcc &&
            piacon.GetInteger("PC_SSSS") == 0)
            tipo = piacon.GetInteger("PC_TIPOCON");
        // Order first, record last, so that the final position is set under the caller's own
        // order.
        piacon.SetOrder(ordine);
        piacon.Go(rec);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        return -1;
    }
    return tipo;
}

} // namespace vorn

namespace vorn {

QString Rifiuto_codice_contabile(int mmcc, int ssss, int modo)
{
    // The last two digits of MMCC are the account within its group: 4100 has none, 4101 has 1. So
    // 4100/5 is refused in every mode, 4101/0 in mode 0 only, and 4100/0 in modes 0 and 2.
    const int cc = mmcc % 100;
    if (cc == 0 && ssss >= 1)
        return QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare il SottoConto in\nquanto il Conto non è "
                              "stato specificato.");
    if (ssss <= 0 && modo == 0)
        return QStringLiteral("ATTENZIONE !\n\nE' possibile selezionare solo i SottoConti.");
    if (ssss <= 0 && modo == 2 && cc == 0)
        return QStringLiteral("ATTENZIONE !\n\nE' possibile selezionare solo i Conti o SottoConti.");
    return {};
}

int Apri_lista_codici_contabili(Codice_contabile_scelto &scelta)
{
    Tabella *const piacon = scelta.piacon, *const clienti = scelta.clienti, *const fornitor = scelta.fornitor;
    int &mmcc = scelta.mmcc, &ssss = scelta.ssss;
    QString &nome = scelta.nome;
    const int ordine = scelta.ordine, ordine_mancato = scelta.ordine_mancato, modo = scelta.modo;
    const QString &titolo = scelta.titolo, &condizione_xbase = scelta.condizione_xbase,
                  &condizione_sql = scelta.condizione_sql;
    const QString ricerca = scelta.ricerca.trimmed().toUpper();
    const QString tipo = scelta.tipo.trimmed().toUpper();
    struct Dato
    {
        Tabella *t;
        uint32_t rec;
    };
    std::vector<Dato> dati;
    // Positions are noted before any seek moves the tables; 0 stands for a table at its end. Only
    // the record is kept, so the order set below is not put back here.
    for (Tabella *t : {piacon, clienti, fornitor})
        if (t && t->IsOpen())
            dati.push_back({t, t->Eof() ? 0 : t->RecNo()});
    Tabella_richiesta tp(piacon, QStringLiteral("PIACON"));
    Tabella_richiesta tc(clienti, QStringLiteral("CLIENTI"));
    Tabella_richiesta tf(fornitor, QStringLiteral("FORNITOR"));
    if (!tp || !tc || !tf)
        return 0;

    QString mastriC, mastriF;
    Mastri_clienti_fornitori(nullptr, mastriC, mastriF);
    Tabella *t = tp.tabella();
    // Unlike in Trova_conto, ssss may be 0 here: a customers' ledger account typed alone, with an
    // empty kind, opens the customers' list.
    if (tipo == u"C" || (Mastro_in_lista(mmcc, mastriC) && (tipo.isEmpty() || Tipo_nomina_clienti(tipo))))
        t = tc.tabella();
    else if (tipo == u"F" || (Mastro_in_lista(mmcc, mastriF) && (tipo.isEmpty() || Tipo_nomina_fornitori(tipo))))
        t = tf.tabella();
    const bool piano = t == tp.tabella();

    Parametri_lista_codici p;
    p.clienti = tc.tabella();
    p.fornitori = tf.tabella();
    p.piacon = tp.tabella();
    p.titolo = titolo.trimmed().isEmpty() ? QStringLiteral(" Selezione Codice Contabile") : titolo;
    // The table shown first has its button even if the kind does not name it: "CF" with an MMCC in
    // neither list starts on the chart and offers all three.
    p.pulsante_clienti = tipo.isEmpty() || t == tc.tabella() || tipo.contains(u'C');
    p.pulsante_fornitori = tipo.isEmpty() || t == tf.tabella() || tipo.contains(u'F');
    p.pulsante_piano = tipo.isEmpty() || piano || tipo.contains(u'P');
    // Modes 1 and -1 need the chart and a kind holding "P"; with an empty kind they fall back to
    // 0. Mode 2 passes whatever the table.
    if (piano && (modo == 1 || modo == -1) && tipo.contains(u'P'))
        p.modo = modo;
    else if (modo == 2)
        p.modo = 2;
    if (p.modo == -1) {
        p.condizione_xbase = condizione_xbase;
        p.condizione_sql = condizione_sql;
    }

    int scelto = 0;
    try {
        t->Refresh();
        t->SetOrder(ordine);
        t->GoTop();
        bool trovato = false;
        // The exact seek needs both numbers, or a name padded to 30. Order 3 has none, so it goes
        // through the fallback below.
        if (ordine == 1 && mmcc > 0 && ssss > 0)
            trovato = t->Seek(Chiave_conto(mmcc, ssss));
        else if (ordine == 2 && !ricerca.isEmpty())
            trovato = t->Seek(ricerca.leftJustified(30, u' '));
        if (!trovato) {
            if (piano || ordine_mancato < 1) {
                t->SetSoftSeek(true);
                // A key that begins no entry opens the list on the first record.
                const bool ok = t->Seek(ordine == 1 ? Chiave_conto(mmcc, ssss) : ricerca);
                t->SetSoftSeek(false);
                if (!ok || t->Eof() || !t->Found())
                    t->GoTop();
            } else {
                t->SetOrder(ordine_mancato);
                t->GoTop();
            }
        }
        p.corrente = t;
        p.record_iniziale = t->Eof() ? 0 : t->RecNo();
        // With no hook set, scelto stays 0 and the call ends like a cancelled choice.
        if (const auto &lista = Ganci_lib().lista_codici_contabili)
            scelto = lista(p);
        if (scelto > 0 && p.corrente) {
            Tabella &c = *p.corrente;
            c.Go(uint32_t(scelto));
            // The list may have switched table, so the field names follow the one left in
            // corrente, not the one opened first.
            const bool pc = &c == tp.tabella();
            mmcc = c.GetInteger(pc ? "PC_MMCC" : "MMCC");
            ssss = c.GetInteger(pc ? "PC_SSSS" : "SSSS");
            nome = c.GetTrimString(pc ? "PC_DESCRIZ" : "RAG_SOC");
        }
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        t->SetSoftSeek(false);
        scelto = 0;
    }
    if (scelto <= 0) {
        // Leaving without a choice also wipes the code passed in; a caller that wants it back must
        // keep a copy.
        mmcc = ssss = 0;
        nome.clear();
        scelto = 0;
    }
    for (const Dato &d : dati) {
        // Each table has its own try, so that a failure on one does not stop the others from going
        // back. The chosen record therefore survives only as the returned number.
        try {
            d.t->Go(d.rec);
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::Locked}))
                Mostra_errore_tabella(e);
        }
    }
    return scelto;
}

bool Scegli_conto_piano(Tabella &piacon, int mmcc, int ssss, const QString &titolo, bool solo_sottoconti,
                        const QString &rifiuto)
{
    piacon.SetSoftSeek(true);
    piacon.Refresh();
    piacon.SetOrder(1);
    // After a soft seek that misses, the next higher key is a good starting row; only running past
    // the last one sends the list to the top.
    if (!piacon.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && piacon.Eof())
        piacon.GoTop();
    piacon.SetSoftSeek(false);
    const Parametri_lista l{.titolo = titolo,
                            .colonne = {{.campo = QStringLiteral("PC_MMCC"),
                                         .didascalia = QStringLiteral("MMCC"),
                                         .larghezza = 40,
                                         .ordine = 1,
                                         .chiave = QStringLiteral("STR(°,4)")},
                                        {.campo = QStringLiteral("PC_SSSS"),
                                         .didascalia = QStringLiteral("SSSS"),
                                         .larghezza = 40,
                                         .ordine = 1,
                                         .chiave = QStringLiteral("STR([1],4)+STR(°,4)")},
                                        {.campo = QStringLiteral("PC_DESCRIZ"),
                                         .didascalia = QStringLiteral("Descrizione"),
                                         .larghezza = 230,
                                         .ordine = 2,
                                         .chiave = QStringLiteral("UPPER(\"°\")")}}};
    for (;;) {
        const bool scelto = Apri_lista(piacon, l) && !piacon.Eof();
        // SSSS 0 marks a group row. A refusal loops until a sub-account is picked or the list is
        // left, which returns false.
        if (!scelto || !solo_sottoconti || piacon.GetLong("PC_SSSS") != 0) {
            // The columns offer orders 1 and 2, so order 1 is set again whichever way the list
            // ends.
            piacon.SetOrder(1);
            return scelto;
        }
        Mostra_messaggio(rifiuto.isEmpty() ? QStringLiteral("ATTENZIONE !\n\nSi possono selezionare solo i sottoconti")
                                           : rifiuto);
    }
}

} // namespace vorn
