#pragma once
// The collection lists' company (2024 and 2025 of Incassi_prova):
// Incassi_data_prova holds collected invoices with agents and commissions
// of both years, Scadenze_prova the accounting open items of invoices of
// both years. Both read back the lists as text rows.

#include "incassi_fixture.h"
#include "lib/incassi/incassi_per_data.h"
#include "lib/incassi/incassi_scadenze.h"
#include "support/contabilita_prova.h"

#include <QStringList>

namespace vorn::test {

struct Incassi_data_prova : Incassi_prova
{
    Tabella agenti;
    Incassi_data_prova()
    {
        apriTabella(agenti, QStringLiteral("AGENTI"));
        aggiungi(agenti, {{"CODICE", 1}, {"NOMINATIVO", QStringLiteral("Verdi Mario")}});
        // 2025: collected with an agent; partly collected; a collected credit
        // note without agent; collected without a date for a customer that
        // does not exist.
        documento(fatture, 10, QDate(2025, 1, 10), "F", 1, 7, 1, 1000, 1000, 800, 40, QDate(2025, 2, 9));
        documento(fatture, 11, QDate(2025, 1, 20), "F", 1, 7, 1, 500, 400, 400, 20, QDate(2025, 2, 9));
        documento(fatture, 12, QDate(2025, 2, 1), "N", 1, 7, 0, 200, -200, 150, 10, QDate(2025, 2, 11));
        documento(fatture, 13, QDate(2025, 3, 1), "F", 9, 9, 1, 300, 300, 0, 0, QDate());
        // 2024: the same number, collected in January.
        documento(fatture24, 10, QDate(2024, 12, 15), "F", 1, 7, 1, 100, 100, 100, 10, QDate(2025, 1, 14));
    }
    void documento(Tabella &t, int numero, const QDate &data, const char *tipo, int mmcc, int ssss, int agente,
                   double tgen, double incasso, double tmera, double tprov, const QDate &data_incasso)
    {
        aggiungi(t, {{"NUMERO", numero},
                     {"DATA", data},
                     {"CODCAUSA", 1},
                     {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                     {"MMCC", mmcc},
                     {"SSSS", ssss},
                     {"CODAGE", agente},
                     {"TGEN", tgen},
                     {"INCASSO", incasso},
                     {"TMERA", tmera},
                     {"TPROV", tprov},
                     {"DATAINCEC", data_incasso}});
    }
    // "number/year" of each row, in the list's order.
    QStringList elenco(const Criteri_incassi_data &c)
    {
        std::vector<Riga_incasso_data> righe;
        const Esito_incassi_data e = Seleziona_incassi_per_data(c, 2025, righe);
        EXPECT_EQ(e.stato, Esito_incassi_data::Fatto) << e.messaggio.toStdString();
        QStringList out;
        for (const Riga_incasso_data &r : righe)
            out << QString::number(r.numero) + u'/' + QString::number(r.anno);
        return out;
    }
};

struct Scadenze_prova : Incassi_prova
{
    Tabella scadenze{QStringLiteral("SCADENZE")};
    Scadenze_prova()
    {
        Crea_catalogo_contabilita();
        Tabella tab2(QStringLiteral("TAB2"));
        EXPECT_TRUE(Apri_archivi(false, {&scadenze}, {}, tab2, true));
        for (Tabella *c : {&clienti, &clienti24}) {
            c->GoTop();
            c->ReplaceString("STATUS", QStringLiteral("AB"));
            c->Commit();
        }
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("BIANCHI SRL")}});
        documento(fatture, 20, QDate(2025, 1, 10), "F", 1, 7, 1220, 1000);
        documento(fatture, 21, QDate(2025, 2, 1), "F", 2, 3, 610, 500);
        documento(fatture, 22, QDate(2025, 2, 15), "N", 1, 7, 122, 100);
        documento(fatture24, 20, QDate(2024, 11, 5), "F", 1, 7, 244, 200);
        // Invoice 20: half in February, half in March (two open items), and
        // an unpaid "S" row that is no collection.
        riga(1, "A", 1, 610, 20, QDate(2025, 1, 10), 1, 7, QDate(2025, 2, 10));
        riga(2, "B", 1, 610, 20, QDate(2025, 1, 10), 1, 7, QDate(2025, 3, 5));
        riga(7, "S", 1, 999, 20, QDate(2025, 1, 10), 1, 7, QDate(2025, 2, 10));
        // Invoice 21: two equal collections in March under two open items,
        // and April's that cancel out.
        riga(3, "H", 1, 305, 21, QDate(2025, 2, 1), 2, 3, QDate(2025, 3, 20));
        riga(4, "H", 1, 305, 21, QDate(2025, 2, 1), 2, 3, QDate(2025, 3, 25));
        riga(5, "A", 1, 100, 21, QDate(2025, 2, 1), 2, 3, QDate(2025, 4, 2));
        riga(5, "A", 0, 100, 21, QDate(2025, 2, 1), 2, 3, QDate(2025, 4, 3));
        // The credit note paid back; the 2024 invoice without a payment
        // date; a collection of no document.
        riga(6, "S", 0, 122, 22, QDate(2025, 2, 15), 1, 7, QDate(2025, 2, 20), "P", 3, "P");
        riga(8, "A", 1, 244, 20, QDate(2024, 11, 5), 1, 7, QDate());
        riga(9, "A", 1, 50, 99, QDate(2025, 1, 1), 1, 7, QDate(2025, 2, 1));
    }
    void documento(Tabella &t, int numero, const QDate &data, const char *tipo, int mmcc, int ssss, double tgen,
                   double tnet)
    {
        aggiungi(t, {{"NUMERO", numero},
                     {"DATA", data},
                     {"CODCAUSA", 1},
                     {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                     {"MMCC", mmcc},
                     {"SSSS", ssss},
                     {"TGEN", tgen},
                     {"TNET", tnet}});
    }
    void riga(int partita, const char *stato, int da, double importo, int numero, const QDate &doc, int mmcc, int ssss,
              const QDate &pagamento, const char *pagato = "", int tipo = 1, const char *insoluta = "")
    {
        aggiungi(scadenze, {{"SOGGETTO", QStringLiteral("C")},
                            {"MMCC", mmcc},
                            {"SSSS", ssss},
                            {"PARTITA", partita},
                            {"NUM_DOC", numero},
                            {"DATA_DOC", doc},
                            {"IMPORTO", importo},
                            {"D_A", da},
                            {"STATUS", QString::fromLatin1(stato)},
                            {"PAGATO", QString::fromLatin1(pagato)},
                            {"INSOLUTA", QString::fromLatin1(insoluta)},
                            {"TIPO_SCAD", tipo},
                            {"DATA_PAG", pagamento}});
    }
    // "month text|number|collected|matured" per row.
    QStringList elenco(const Criteri_incassi_scadenze &c)
    {
        std::vector<Riga_incasso_scadenze> righe;
        const Esito_incassi_scadenze e = Seleziona_incassi_scadenze(c, 2025, righe);
        EXPECT_EQ(e.stato, Esito_incassi_scadenze::Fatto) << e.messaggio.toStdString();
        QStringList out;
        for (const Riga_incasso_scadenze &r : righe)
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(r.mese_testo)
                       .arg(r.numero)
                       .arg(r.saldo, 0, 'f', 2)
                       .arg(r.maturato, 0, 'f', 2);
        return out;
    }
};

} // namespace vorn::test
