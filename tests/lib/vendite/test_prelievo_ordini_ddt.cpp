// Order lines taken into a transport document through the shared pick-up:
// the customer's VAT code, commission, packages and weight, goods and
// charge lines with their revenue accounts; a supplier document proposes
// the received quantities. Also the buffer's residual marks, sort and the
// down-payment check.

#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/sessione.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/registrazioni/righe_caricamento.h"
#include "lib/vendite/ddt_documento.h"

#include "../documenti/ddt_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kOrdine(2025, 3, 1);

struct Prelievo_ddt_prova : Ambiente_ddt
{
    Documento_trasporto d;
    Tabella tab_agg, ordfor, ordmovf, ordaccc;
    Tabella buffer{QStringLiteral("_ORDBOL")};
    Stato_prelievo s;
    Prelievo_ddt_prova()
    {
        apriTabella(tab_agg, QStringLiteral("TAB_AGG"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
        apriTabella(ordaccc, QStringLiteral("ORDACCC"));
        aggiungi(tab_agg, {{"TA_MCSPEVA", 70}, {"TA_SSSPEVA", 1}, {"TA_MCSPALT", 70}, {"TA_SSSPALT", 2}});
        modifica(tab_mag, 1, {{"MMCC_VEN2", 60}, {"SSSS_VEN2", 5}});
        modifica(tab_iva, 1, {{"IVA_SP", QStringLiteral("22S")}});
        modifica(articoli, a1, {{"PEZZIXCONF", 4}, {"PESOLORDO", 0.5}});
        for (Tabella *t : {&tab_mag, &tab_iva, &articoli})
            t->Unlock(0);
        EXPECT_TRUE(d.Apri());
        EXPECT_TRUE(Crea_buffer_ordini(buffer, QStringLiteral("_ORDBOL")));
        s.controllo_giacenza = false;
        s.data = QDate(2025, 3, 10);
    }
    ~Prelievo_ddt_prova() { buffer.Close(); }
    void riga(Tabella &righe, int dettaglio, const char *tipo, const char *articolo, double ordinata, double consegnata,
              double prezzo, double importo = 0)
    {
        const uint32_t r = aggiungi(righe, {{"NUMERO", 15},
                                            {"DATA", kOrdine},
                                            {"DETTAGLIO", dettaglio},
                                            {"TIPO", tipo},
                                            {"ARTICOLO", articolo},
                                            {"DESC", QStringLiteral("Riga %1").arg(dettaglio)},
                                            {"IVA", "22"},
                                            {"QTAORD", ordinata},
                                            {"QTACONS", consegnata},
                                            {"PREZZO", prezzo},
                                            {"IMPORTO", importo}});
        if (righe.FieldNum("PROVV") > 0) {
            modifica(righe, r, {{"PROVV", 3}});
            righe.Unlock(0);
        }
    }
    void vai(uint32_t n) { buffer.Go(n); }
};

} // namespace

// A split-payment customer: 6 of A1 (packs of 4, 0,5 kg each), two goods
// units at 15,00 and a transport charge of 8,00.
TEST(PrelievoOrdiniDdt, CustomerOrderLinesTakenWithTheDocumentsOwnValues)
{
    Prelievo_ddt_prova p;
    const uint32_t testata = aggiungi(p.ordcli, {{"NUMERO", 15}, {"DATA", kOrdine}, {"MMCC", 1}, {"SSSS", 8}});
    p.riga(p.ordmovc, 1, "A", "A1", 10, 4, 9.5);
    p.riga(p.ordmovc, 2, "V", ".2", 2, 0, 15);
    p.riga(p.ordmovc, 3, "V", ".1", 0, 0, 0, 8);
    p.d.Nuovo();
    ASSERT_TRUE(p.d.Applica_causale(int(p.vendita)));
    p.d.testata.mmcc = 1;
    p.d.testata.ssss = 8;
    p.d.testata.data = p.s.data;
    auto doc = Prelievo_ddt(p.d, p.s);
    Tabelle_ordine t{p.ordcli, p.ordmovc, true};
    const Esito_riempimento e = Riempi_buffer_ordine(*doc, t, p.buffer, testata, p.s);
    EXPECT_EQ(e.righe, 3);
    // 6 x 9,50 = 57,00, 2 x 15,00 = 30,00, transport 8,00.
    EXPECT_DOUBLE_EQ(e.residuo, 95);
    for (uint32_t r = 2; r <= p.buffer.RecCount(); ++r) {
        p.vai(r);
        p.buffer.ReplaceLogical("SELEZIONE", true);
        p.buffer.Commit();
    }
    int massimo = e.dettaglio_massimo;
    QString presi;
    EXPECT_EQ(Preleva_righe_ordine(*doc, p.buffer, p.s, massimo, presi, false), 4);
    EXPECT_EQ(presi, Voce_ordine_preso(15, kOrdine, testata));
    Tabella &b = p.d.Buffer();
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 6);
    EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22S")); // the split-payment twin
    EXPECT_DOUBLE_EQ(b.GetDouble("PROVV"), 3);
    EXPECT_DOUBLE_EQ(b.GetDouble("COLLI"), 2); // 6 pieces in packs of 4
    EXPECT_DOUBLE_EQ(b.GetDouble("PESO"), 3);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 57);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 6);
    EXPECT_EQ(b.GetInteger("ORDINE"), 15);
    b.Go(3);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 30);
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 60);
    EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 5);
    // The transport charge keeps its amount and takes the sales-transport account.
    b.Go(4);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 8);
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 70);
    EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 1);
    EXPECT_DOUBLE_EQ(p.d.progressivi.merce, 87);
    EXPECT_DOUBLE_EQ(p.d.progressivi.spese, 8);

    // Saved: the same amount and account on disk.
    p.d.testata.pagamento = int(p.ricevute);
    p.d.testata.depuscita = 1;
    p.d.ordini_bloccati = presi;
    ASSERT_TRUE(p.d.Salva()) << (p.servizi.prompts.texts().isEmpty() ? std::string()
                                                                     : p.servizi.prompts.texts().last().toStdString());
    p.bolmov.Refresh();
    bool trovata = false;
    for (uint32_t r = 1; r <= p.bolmov.RecCount(); ++r) {
        p.bolmov.Go(r);
        if (p.bolmov.IsDeleted() || p.bolmov.GetTrimString("ARTICOLO") != u".1")
            continue;
        trovata = true;
        EXPECT_DOUBLE_EQ(p.bolmov.GetDouble("IMPORTO"), 8);
        EXPECT_EQ(p.bolmov.GetInteger("MMCC_MERCI"), 70);
        EXPECT_EQ(p.bolmov.GetInteger("SSSS_MERCI"), 1);
    }
    EXPECT_TRUE(trovata);
}

// A supplier document proposes what was received, not the residual.
TEST(PrelievoOrdiniDdt, SupplierDocumentProposesTheReceivedQuantity)
{
    Prelievo_ddt_prova p;
    const uint32_t testata = aggiungi(p.ordfor, {{"NUMERO", 15}, {"DATA", kOrdine}, {"MMCC", 40}, {"SSSS", 3}});
    p.riga(p.ordmovf, 1, "A", "A1", 10, 7, 4);
    p.riga(p.ordmovf, 2, "A", "A2", 5, 0, 6); // nothing received: no row
    p.d.Nuovo();
    ASSERT_TRUE(p.d.Applica_causale(int(p.reso)));
    p.d.testata.mmcc = 40;
    p.d.testata.ssss = 3;
    auto doc = Prelievo_ddt(p.d, p.s);
    EXPECT_TRUE(doc->Proposta_ricevuta());
    Tabelle_ordine t{p.ordfor, p.ordmovf, false};
    const Esito_riempimento e = Riempi_buffer_ordine(*doc, t, p.buffer, testata, p.s);
    EXPECT_EQ(e.righe, 1);
    EXPECT_DOUBLE_EQ(e.residuo, 28);
    p.vai(2);
    EXPECT_DOUBLE_EQ(p.buffer.GetDouble("QTA"), 7);
}

// A loading supplier document proposes a row whose article is not found
// unselected, whatever the stock sign; a row past the checks takes the
// order even when it writes no line.
// The documents' buffer ends GRUPPO, ELIMINATO, NLOTTO; only the movement's
// carries the order line's note, with ELIMINATO last.
TEST(PrelievoOrdiniDdt, BufferFieldsEndInTheirOrder)
{
    Prelievo_ddt_prova p;
    struct Caso
    {
        bool con_note;
        QStringList coda;
    };
    const Caso casi[] = {{false, {"TIPOINP", "GRUPPO", "ELIMINATO", "NLOTTO"}},
                         {true, {"TIPOINP", "GRUPPO", "NOTE", "NLOTTO", "ELIMINATO"}}};
    for (const Caso &c : casi) {
        Tabella t{QStringLiteral("_ORDFAT")};
        ASSERT_TRUE(Crea_buffer_ordini(t, QStringLiteral("_ORDFAT"), c.con_note));
        const int n = t.FieldCount();
        ASSERT_EQ(n, 27 + int(c.coda.size()));
        QStringList coda;
        for (int i = n - int(c.coda.size()) + 1; i <= n; ++i)
            coda << t.FieldName(i);
        EXPECT_EQ(coda, c.coda) << c.con_note;
        EXPECT_EQ(t.FieldWidth(t.FieldNum("ELIMINATO")), 1);
        EXPECT_EQ(t.FieldWidth(t.FieldNum("NLOTTO")), 10);
        t.Close();
    }
}

TEST(PrelievoOrdiniDdt, LoadingDocumentLeavesUnknownArticlesUnselected)
{
    Prelievo_ddt_prova p;
    modifica(p.causali, p.reso, {{"GIACENZA", QStringLiteral("+")}});
    p.causali.Unlock(0);
    const uint32_t testata = aggiungi(p.ordfor, {{"NUMERO", 15}, {"DATA", kOrdine}, {"MMCC", 40}, {"SSSS", 3}});
    p.riga(p.ordmovf, 1, "A", "A2", 5, 3, 4);
    p.riga(p.ordmovf, 2, "A", "ZZ9", 5, 1, 7); // no such article
    p.d.Nuovo();
    ASSERT_TRUE(p.d.Applica_causale(int(p.reso)));
    p.d.testata.mmcc = 40;
    p.d.testata.ssss = 3;
    auto doc = Prelievo_ddt(p.d, p.s);
    Tabelle_ordine t{p.ordfor, p.ordmovf, false};
    ASSERT_EQ(Riempi_buffer_ordine(*doc, t, p.buffer, testata, p.s).righe, 2);
    p.vai(2);
    EXPECT_TRUE(p.buffer.GetLogical("SELEZIONE"));
    p.vai(3);
    EXPECT_FALSE(p.buffer.GetLogical("SELEZIONE"));
    // Taken alone it writes nothing, yet the order counts as taken.
    for (uint32_t r = 1; r <= 3; ++r) {
        p.vai(r);
        p.buffer.ReplaceLogical("SELEZIONE", r == 3);
        p.buffer.Commit();
    }
    int massimo = 0;
    QString presi;
    EXPECT_EQ(Preleva_righe_ordine(*doc, p.buffer, p.s, massimo, presi, false), 0);
    EXPECT_EQ(presi, Voce_ordine_preso(15, kOrdine, testata));
}

// A free-goods-at-cost line ("IM") stays out of the residual amount and
// keeps its unit when taken.
TEST(PrelievoOrdiniDdt, FreeGoodsAtCostKeepTheirUnitAndStayOutOfTheResidual)
{
    Prelievo_ddt_prova p;
    const uint32_t testata = aggiungi(p.ordcli, {{"NUMERO", 15}, {"DATA", kOrdine}, {"MMCC", 1}, {"SSSS", 8}});
    p.riga(p.ordmovc, 1, "A", "A1", 2, 0, 5);
    modifica(p.ordmovc, p.ordmovc.RecCount(), {{"UM", QStringLiteral("im")}});
    p.ordmovc.Unlock(0);
    p.riga(p.ordmovc, 2, "A", "A2", 3, 0, 4);
    p.d.Nuovo();
    ASSERT_TRUE(p.d.Applica_causale(int(p.vendita)));
    p.d.testata.mmcc = 1;
    p.d.testata.ssss = 8;
    p.d.testata.data = p.s.data;
    auto doc = Prelievo_ddt(p.d, p.s);
    Tabelle_ordine t{p.ordcli, p.ordmovc, true};
    const Esito_riempimento e = Riempi_buffer_ordine(*doc, t, p.buffer, testata, p.s);
    ASSERT_EQ(e.righe, 2);
    // 3 x 4,00; the 2 x 5,00 free goods are left out.
    EXPECT_DOUBLE_EQ(e.residuo, 12);
    p.vai(2);
    p.buffer.ReplaceLogical("SELEZIONE", true);
    p.buffer.Commit();
    int massimo = e.dettaglio_massimo;
    QString presi;
    Preleva_righe_ordine(*doc, p.buffer, p.s, massimo, presi, false);
    Tabella &b = p.d.Buffer();
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(b.GetTrimString("UM"), QStringLiteral("IM"));
}

// Del marks a residual unless the order has down payments, the row is the
// heading, a vehicle, has nothing ordered, or is selected for its whole
// residual (refused with the message).
TEST(PrelievoOrdiniDdt, ResidualMarksSortAndDownPayments)
{
    Prelievo_ddt_prova p;
    const uint32_t testata = aggiungi(p.ordcli, {{"NUMERO", 15}, {"DATA", kOrdine}, {"MMCC", 1}, {"SSSS", 7}});
    p.riga(p.ordmovc, 1, "A", "B9", 10, 4, 1);
    p.riga(p.ordmovc, 2, "A", "A1", 10, 0, 1);
    p.riga(p.ordmovc, 3, "M", "MOTO", 1, 0, 1);
    p.riga(p.ordmovc, 4, "V", ".1", 0, 0, 0, 5);
    p.riga(p.ordmovc, 5, "A", "A2", 3, 1, 1);
    p.d.Nuovo();
    ASSERT_TRUE(p.d.Applica_causale(int(p.vendita)));
    p.d.testata.mmcc = 1;
    p.d.testata.ssss = 7;
    auto doc = Prelievo_ddt(p.d, p.s);
    Tabelle_ordine t{p.ordcli, p.ordmovc, true};
    Riempi_buffer_ordine(*doc, t, p.buffer, testata, p.s);
    ASSERT_EQ(p.buffer.RecCount(), 6u);
    // Only row 2 (B9, residual 6) taken for 6 and row 6 (A2, residual 2)
    // for 1 are selected.
    for (uint32_t r = 1; r <= p.buffer.RecCount(); ++r) {
        p.vai(r);
        p.buffer.ReplaceLogical("SELEZIONE", r == 2 || r == 6);
        if (r == 6)
            p.buffer.ReplaceDouble("QTA", 1);
        p.buffer.Commit();
    }
    p.servizi.prompts.calls.clear();
    struct Caso
    {
        uint32_t riga;
        bool acconti;
        bool segnato;
    };
    for (const Caso &c : {Caso{1, false, false}, Caso{2, false, false}, Caso{3, true, false}, Caso{3, false, true},
                          Caso{4, false, false}, Caso{5, false, false}, Caso{6, false, true}}) {
        EXPECT_EQ(Segna_residuo_ordine(p.buffer, c.riga, c.acconti), c.segnato) << c.riga;
        p.vai(c.riga);
        EXPECT_EQ(p.buffer.GetInteger("ELIMINATO"), c.segnato ? 1 : 0) << c.riga;
    }
    // Only the row selected for its whole residual gave the message.
    ASSERT_EQ(p.servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(p.servizi.prompts.calls.back().text,
              QStringLiteral("ATTENZIONE !\n\nE' possibile eliminare dall'ordine solo codici non selezionati\noppure "
                             "codici con qtà selezionata inferiore al residuo"));
    // A second Del restores the mark.
    EXPECT_TRUE(Segna_residuo_ordine(p.buffer, 3, false));
    p.vai(3);
    EXPECT_EQ(p.buffer.GetInteger("ELIMINATO"), 0);
    const Contenuto_prelievo c = Esamina_buffer_ordini(p.buffer);
    EXPECT_TRUE(c.da_prendere);
    EXPECT_TRUE(c.da_eliminare);

    // Sorted by kind and code, by kind and description, then as entered.
    auto codici = [&] {
        QStringList l;
        for (p.buffer.GoTop(); !p.buffer.Eof(); p.buffer.Skip(1))
            l << p.buffer.GetTrimString("ARTICOLO");
        return l.join(u' ');
    };
    Ordina_buffer_ordini(p.buffer, QStringLiteral("_ORDBOL"), 1);
    EXPECT_EQ(codici(), QStringLiteral(".3 A1 A2 B9 MOTO .1"));
    Ordina_buffer_ordini(p.buffer, QStringLiteral("_ORDBOL"), 2);
    EXPECT_EQ(codici(), QStringLiteral(".3 B9 A1 A2 MOTO .1")); // "Riga 1", "Riga 2", "Riga 5"
    Ordina_buffer_ordini(p.buffer, QStringLiteral("_ORDBOL"), 0);
    EXPECT_EQ(codici(), QStringLiteral(".3 B9 A1 MOTO .1 A2"));

    // Down payments of the order (number and date).
    EXPECT_FALSE(Ordine_con_acconti(15, kOrdine));
    aggiungi(p.ordaccc, {{"NUMERO", 15}, {"DATA", kOrdine}});
    EXPECT_TRUE(Ordine_con_acconti(15, kOrdine));
    EXPECT_FALSE(Ordine_con_acconti(15, QDate(2025, 3, 2)));
    EXPECT_FALSE(Ordine_con_acconti(16, kOrdine));
}

// Board rows into a transport document of a split-payment customer: the
// values of a board marked "XX", the split-payment VAT twin, packages and
// weight of the article, the charge's amount and account; an unknown code
// is refused with its message and the rest comes in; rows not chosen stay
// out.
TEST(PrelievoOrdiniDdt, BoardRowsBecomeLinesWithTheirValuesAndAccounts)
{
    Prelievo_ddt_prova p;
    Tabella lav(QStringLiteral("_LAVDET"));
    ASSERT_TRUE(Crea_tabella_lavdet(lav));
    lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
    struct Riga
    {
        const char *tipo, *articolo;
        double qta, prezzo, importo, sconto1;
        int seleziona;
    };
    for (const Riga &r : {Riga{"A", "A1", 8, 9, 0, 10, 1}, Riga{"A", "ZZ", 1, 5, 0, 0, 1},
                          Riga{"V", ".1", 0, 0, 7.5, 0, 1}, Riga{"A", "A2", 3, 20, 0, 0, 0}})
        aggiungi(lav, {{"CODICE", QStringLiteral("XX")},
                       {"TIPO", QString::fromLatin1(r.tipo)},
                       {"ARTICOLO", QString::fromLatin1(r.articolo)},
                       {"DESC", QStringLiteral("DALLA LAVAGNA")},
                       {"UM", QStringLiteral("PZ")},
                       {"IVA", QStringLiteral("22")},
                       {"QTA", r.qta},
                       {"PREZZO", r.prezzo},
                       {"IMPORTO", r.importo},
                       {"SCONTO1", r.sconto1},
                       {"SELEZIONA", r.seleziona}});
    lav.Close();
    p.d.Nuovo();
    ASSERT_TRUE(p.d.Applica_causale(int(p.vendita)));
    p.d.testata.mmcc = 1;
    p.d.testata.ssss = 8;
    p.d.testata.data = p.s.data;
    EXPECT_EQ(Importa_lavagna_ddt(p.d, p.s), 2);
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nARTICOLO : ZZ / DALLA LAVAGNA\n\nCodice inesistente in archivio "
                             "Articoli.\nCodice non importato."));
    Tabella &b = p.d.Buffer();
    ASSERT_EQ(b.RecCount(), 2u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("DALLA LAVAGNA"));
    EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22S"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 8);
    EXPECT_DOUBLE_EQ(b.GetDouble("COLLI"), 2); // packs of 4
    EXPECT_DOUBLE_EQ(b.GetDouble("PESO"), 4);  // 0,5 kg each
    // 8 x 9,00 = 72,00 less 10 % = 64,80.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 64.8);
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 7.5);
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 70);
    EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 1);
    EXPECT_DOUBLE_EQ(p.d.progressivi.merce, 64.8);
    EXPECT_DOUBLE_EQ(p.d.progressivi.spese, 7.5);
    // The rows were used up.
    lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
    EXPECT_EQ(lav.RecCount(), 0u);
    lav.Close();
}

// Board rows whose quantity is not a whole number of packs (6 of A1, packs
// of 4) or not in stock (8 of A2, 5 in stock): the availability check shows
// its warning and each line keeps the board's quantity.
TEST(PrelievoOrdiniDdt, BoardRowsKeepTheirQuantityWithTheAvailabilityWarnings)
{
    Prelievo_ddt_prova p;
    modifica(p.tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("S")}, {"TIPOVORN", QStringLiteral("S")}});
    p.tab_mag.Unlock(0);
    p.s.controllo_giacenza = true;
    Tabella lav(QStringLiteral("_LAVDET"));
    ASSERT_TRUE(Crea_tabella_lavdet(lav));
    lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
    for (auto [articolo, qta] : {std::pair{"A1", 6}, std::pair{"A2", 8}})
        aggiungi(lav, {{"CODICE", QStringLiteral("XX")},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QString::fromLatin1(articolo)},
                       {"DESC", QStringLiteral("DALLA LAVAGNA")},
                       {"QTA", qta},
                       {"PREZZO", 9},
                       {"SELEZIONA", 1}});
    lav.Close();
    p.d.Nuovo();
    ASSERT_TRUE(p.d.Applica_causale(int(p.vendita)));
    p.d.testata.mmcc = 1;
    p.d.testata.ssss = 8;
    p.d.testata.data = p.s.data;
    EXPECT_EQ(Importa_lavagna_ddt(p.d, p.s), 2);
    const QString messaggi = p.servizi.prompts.texts().join(u'|');
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Qtà errata. DIGITARE : 4 - 8"))) << messaggi.toStdString();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("BULLONE M8\n\nGiacenza : 5"))) << messaggi.toStdString();
    EXPECT_FALSE(messaggi.contains(QStringLiteral("qtà a zero"))) << messaggi.toStdString();
    Tabella &b = p.d.Buffer();
    ASSERT_EQ(b.RecCount(), 2u);
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 6);
    EXPECT_DOUBLE_EQ(b.GetDouble("COLLI"), 2); // 6 / 4 = 1,5 -> 2 packs
    b.Go(2);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 8);
}

// A quote's article line above the stock: the warning, and the transport
// document keeps the quote's quantity.
TEST(PrelievoOrdiniDdt, QuoteLineAboveTheStockKeepsItsQuantity)
{
    Prelievo_ddt_prova p;
    modifica(p.tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("S")}});
    p.tab_mag.Unlock(0);
    p.s.controllo_giacenza = true;
    Tabella prevemov;
    apriTabella(prevemov, QStringLiteral("PREVEMOV"));
    const QDate data(2025, 2, 1);
    aggiungi(prevemov, {{"NUMERO", 4},
                        {"DATA", data},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("A2")},
                        {"IVA", QStringLiteral("10")},
                        {"QTA", 8},
                        {"PREZZO", 20}});
    prevemov.Close();
    p.d.Nuovo();
    ASSERT_TRUE(p.d.Applica_causale(int(p.vendita)));
    p.d.testata.mmcc = 1;
    p.d.testata.ssss = 8;
    p.d.testata.data = p.s.data;
    EXPECT_EQ(Preleva_righe_preventivo(*Prelievo_ddt(p.d, p.s), p.s, 4, data), 2);
    EXPECT_TRUE(p.servizi.prompts.texts().join(u'|').contains(QStringLiteral("Qtà non disponibile")));
    Tabella &b = p.d.Buffer();
    ASSERT_EQ(b.RecCount(), 2u); // the quote's heading and its line
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 8);
}
