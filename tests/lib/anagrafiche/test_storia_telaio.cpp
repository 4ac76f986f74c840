// A frame's history over two year folders, its margins worked out by hand,
// and the usage tests of frames and suppliers over every working year.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/anagrafiche/storia_telaio.h"
#include "lib/anagrafiche/uso_conti.h"
#include "lib/archivi/archivi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <filesystem>

using namespace vorn;
using namespace vorn::test;

namespace {

// The same constants go into the records and into the request, so a change here keeps both sides
// matching.
const QString kTelaio = QStringLiteral("ZAPM1234");
const QString kModello = QStringLiteral("SH125");

// SetUp opens the shared tables and fills the request; documenti() adds the two years of documents
// and is called by the test itself. A test can therefore look at the state before any document
// exists, as the supplier usage test does.
class StoriaTelaio : public ::testing::Test
{
protected:
    // A table of a year folder (0 = 2024, 1 = 2025).
    void apri(Tabella &t, const QString &nome, int anno)
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        t.Imposta_nome(nome);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with a
        // table that is not open. The table name in the message tells which one it was.
        ASSERT_TRUE(Apri_archivi(false, {&t}, {nome}, catalogo, true, AreaDiLavoro::q(area.anni.at(size_t(anno)))))
            << nome.toStdString();
    }

    void SetUp() override
    {
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        // The order of these three records matters: documents name a cause by its record number,
        // so CAUSALE 1 reads "Carico da fornitore" and CODCAUSA 2 reads "Fattura vendita". Insert
        // new causes after them.
        aggiungi(causamag, {{"DESC", "Carico da fornitore"}});
        aggiungi(causamag, {{"DESC", "Fattura vendita"}});
        aggiungi(causamag, {{"DESC", "Nota di credito"}});
        aggiungi(clienti, {{"MMCC", 3001}, {"SSSS", 5}, {"RAG_SOC", "Bianchi Mario"}});
        aggiungi(fornitor, {{"MMCC", 4001}, {"SSSS", 3}, {"RAG_SOC", "Moto Import srl"}});
        richiesta.telaio = kTelaio;
        richiesta.modello = kModello;
        // Of the total cost only these two parts come from the request, 2500 + 150 = 2650; the
        // workshop part is summed from the job sheets.
        richiesta.costo = 2500;
        richiesta.costo_altro = 150;
        // This must equal the ARTICOLO of the discount lines added below, which carry no frame
        // number and are recognised by this code.
        richiesta.codice_sconto = QStringLiteral("SCONTO");
        // The request only points to the fixture's tables, so they must stay open for as long as
        // it is used.
        richiesta.causamag = &causamag;
        richiesta.clienti = &clienti;
        richiesta.fornitor = &fornitor;
        richiesta.fatmov = &fatmov;
    }

    void documenti()
    {
        // 2024: bought (stock load), then a job sheet on it.
        Tabella movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")},
            officina24{QStringLiteral("OFFICINA")};
        apri(movmag, QStringLiteral("MOVMAG"), 0);
        apri(movdet, QStringLiteral("MOVDET"), 0);
        apri(officina24, QStringLiteral("OFFICINA"), 0);
        // The header holds the supplier and the document number, while the frame and the amount
        // are on the MOVDET line. The two belong together through N_REGISTRA and DATA_REG, so both
        // values must agree in the two records.
        aggiungi(movmag, {{"N_REGISTRA", 7},
                          {"DATA_REG", QDate(2024, 3, 10)},
                          {"TIPO", "C"},
                          {"SCELTACF", "F"},
                          {"MMCC", 4001},
                          {"SSSS", 3},
                          {"N_DOCUMENT", 55},
                          {"DATA_DOC", QDate(2024, 3, 8)}});
        aggiungi(movdet, {{"N_REGISTRA", 7},
                          {"DATA_REG", QDate(2024, 3, 10)},
                          {"CAUSALE", 1},
                          {"TIPO", "M"},
                          {"TELAIO", kTelaio},
                          {"ARTICOLO", kModello},
                          {"IMPORTONET", 2500}});
        // Another frame of the model: not listed.
        aggiungi(movdet, {{"N_REGISTRA", 7},
                          {"DATA_REG", QDate(2024, 3, 10)},
                          {"CAUSALE", 1},
                          {"TIPO", "M"},
                          {"TELAIO", "ZAPM9999"},
                          {"ARTICOLO", kModello},
                          {"IMPORTONET", 2400}});
        // A job sheet names the frame in TELAIOINT and has no model, which is why it adds to the
        // cost but does not count as use of a frame in the usage test.
        aggiungi(officina24, {{"NUMERO", 12}, {"DATA", QDate(2024, 5, 20)}, {"TELAIOINT", kTelaio}, {"TIMP", 120.40}});

        // 2025: another job sheet, a contract, the invoice with its
        // discount line and a credit note.
        Tabella officina25{QStringLiteral("OFFICINA")}, contratt{QStringLiteral("CONTRATT")},
            fatture{QStringLiteral("FATTURE")};
        apri(officina25, QStringLiteral("OFFICINA"), 1);
        apri(contratt, QStringLiteral("CONTRATT"), 1);
        apri(fatture, QStringLiteral("FATTURE"), 1);
        aggiungi(officina25, {{"NUMERO", 3}, {"DATA", QDate(2025, 1, 15)}, {"TELAIOINT", kTelaio}, {"TIMP", 80.35}});
        // The contract stores its discount as a positive 200 in its own field, whereas an invoice
        // has a separate line of -200. The history shows -200 for both.
        aggiungi(contratt, {{"NUMERO", 4},
                            {"DATA", QDate(2025, 2, 18)},
                            {"TELAIO", kTelaio},
                            {"MEZZO", kModello},
                            {"PREZZO", 3300},
                            {"IMPSCO", 200},
                            {"MMCC", 3001},
                            {"SSSS", 5}});
        // Type and registration number exist only in this header. Its lines in FATMOV share
        // NUMERO, DATA and CODCAUSA with it.
        aggiungi(
            fatture,
            {{"NUMERO", 9}, {"DATA", QDate(2025, 2, 20)}, {"CODCAUSA", 2}, {"TIPO_CAUSA", "F"}, {"N_REGISTRA", 40}});
        aggiungi(fatmov, {{"NUMERO", 9},
                          {"DATA", QDate(2025, 2, 20)},
                          {"CODCAUSA", 2},
                          {"ARTICOLO", kModello},
                          {"TELAIO", kTelaio},
                          {"IMPORTO", 3300},
                          {"IMPXFAT", 3300},
                          {"MMCC", 3001},
                          {"SSSS", 5}});
        // This line has no TELAIO, so a search by frame alone does not find it. It belongs to the
        // sale through the invoice's number, date and cause.
        aggiungi(fatmov, {{"NUMERO", 9},
                          {"DATA", QDate(2025, 2, 20)},
                          {"CODCAUSA", 2},
                          {"ARTICOLO", "SCONTO"},
                          {"IMPORTO", -200},
                          {"IMPXFAT", -200},
                          {"MMCC", 3001},
                          {"SSSS", 5}});
        // Type N keeps this document from being treated as a sale, although its line names the
        // same frame and customer as the invoice.
        aggiungi(fatture, {{"NUMERO", 10}, {"DATA", QDate(2025, 3, 5)}, {"CODCAUSA", 3}, {"TIPO_CAUSA", "N"}});
        aggiungi(fatmov, {{"NUMERO", 10},
                          {"DATA", QDate(2025, 3, 5)},
                          {"CODCAUSA", 3},
                          {"ARTICOLO", kModello},
                          {"TELAIO", kTelaio},
                          {"IMPORTO", 500},
                          {"IMPXFAT", 500},
                          {"MMCC", 3001},
                          {"SSSS", 5}});
    }

    // The area is declared first, so it is built before the tables and destroyed after them.
    AreaDiLavoro area;
    Tabella causamag{QStringLiteral("CAUSAMAG")}, clienti{QStringLiteral("CLIENTI")},
        fornitor{QStringLiteral("FORNITOR")}, fatmov{QStringLiteral("FATMOV")};
    Richiesta_storia_telaio richiesta;
};

} // namespace

// A gain is measured on the proceeds and a loss on the cost, which makes the divisor change with
// the sign of the result. Results are rounded to two decimals.
TEST(MargineVendita, OnProceedsOrLossOnCost)
{
    EXPECT_DOUBLE_EQ(Margine_vendita(12000, 10000), 16.67); // 2000 / 12000 = 16.666..%
    EXPECT_DOUBLE_EQ(Margine_vendita(9000, 10000), -10.00); // 1000 / 10000 lost
    EXPECT_DOUBLE_EQ(Margine_vendita(3100, 2850.75), 8.04); // 249.25 / 3100 = 8.0403%
    // Proceeds of zero or less, or a cost of zero, give 0 instead of a division by zero or a
    // meaningless percentage. A sale at cost also gives 0.
    EXPECT_DOUBLE_EQ(Margine_vendita(0, 10000), 0);
    EXPECT_DOUBLE_EQ(Margine_vendita(10000, 0), 0);
    EXPECT_DOUBLE_EQ(Margine_vendita(-500, 10000), 0);
    EXPECT_DOUBLE_EQ(Margine_vendita(10000, 10000), 0);
}

TEST_F(StoriaTelaio, TwoYearsInDateOrderWithMargins)
{
    documenti();
    std::vector<Riga_storia_telaio> righe;
    QString errore;
    ASSERT_EQ(Storia_telaio(richiesta, righe, errore), Esito_storia::Trovata) << errore.toStdString();
    // The six rows are the load, two job sheets, the contract, the invoice and the credit note.
    // The discount line is folded into the invoice row, and the other frame's load is left out.
    // This is an ASSERT because the indexes below rely on the size.
    ASSERT_EQ(righe.size(), 6u);

    // Workshop: 120.40 + 80.35 = 200.75; total cost 2500 + 150 + 200.75 = 2850.75.
    const auto &carico = righe[0];
    EXPECT_EQ(carico.d_reg, QDate(2024, 3, 10));
    EXPECT_EQ(carico.n_reg, 7);
    EXPECT_EQ(carico.n_doc, 55);
    EXPECT_EQ(carico.d_doc, QDate(2024, 3, 8));
    EXPECT_EQ(carico.tipo, QStringLiteral("C"));
    EXPECT_EQ(carico.desccau, QStringLiteral("Carico da fornitore"));
    EXPECT_EQ(carico.clifor, QStringLiteral("Moto Import srl"));
    EXPECT_DOUBLE_EQ(carico.importo, 2500);
    EXPECT_FALSE(carico.vendita);
    // Cost and margin columns are filled only for sales, so a purchase keeps 0 here.
    EXPECT_DOUBLE_EQ(carico.costotot, 0);

    EXPECT_EQ(righe[1].tipo, QStringLiteral("T"));
    EXPECT_EQ(righe[1].d_reg, QDate(2024, 5, 20));
    EXPECT_DOUBLE_EQ(righe[1].importo, 120.40);
    EXPECT_EQ(righe[2].tipo, QStringLiteral("T"));
    EXPECT_EQ(righe[2].d_reg, QDate(2025, 1, 15));
    EXPECT_DOUBLE_EQ(righe[2].importo, 80.35);

    // Contract: 3300 - 200 = 3100 net; 3100 - 2850.75 = 249.25; 249.25 / 3100 = 8.04 %.
    const auto &contratto = righe[3];
    EXPECT_EQ(contratto.tipo, QStringLiteral("Q"));
    EXPECT_EQ(contratto.n_doc, 4);
    EXPECT_EQ(contratto.clifor, QStringLiteral("Bianchi Mario"));
    EXPECT_TRUE(contratto.vendita);
    EXPECT_DOUBLE_EQ(contratto.importo, 3300);
    EXPECT_DOUBLE_EQ(contratto.impsconto, -200);
    EXPECT_DOUBLE_EQ(contratto.netto, 3100);
    EXPECT_DOUBLE_EQ(contratto.costo, 2500);
    EXPECT_DOUBLE_EQ(contratto.costoalt, 150);
    // Both job sheets count, the 2024 one as well, although the contract is of 2025.
    EXPECT_DOUBLE_EQ(contratto.costooff, 200.75);
    EXPECT_DOUBLE_EQ(contratto.costotot, 2850.75);
    EXPECT_DOUBLE_EQ(contratto.ricavo, 249.25);
    EXPECT_DOUBLE_EQ(contratto.margine, 8.04);

    // Invoice: the discount line after the frame's line gives -200.
    const auto &fattura = righe[4];
    EXPECT_EQ(fattura.tipo, QStringLiteral("F"));
    EXPECT_EQ(fattura.n_reg, 40);
    EXPECT_EQ(fattura.causale, 2);
    EXPECT_EQ(fattura.desccau, QStringLiteral("Fattura vendita"));
    EXPECT_DOUBLE_EQ(fattura.impsconto, -200);
    EXPECT_DOUBLE_EQ(fattura.netto, 3100);
    EXPECT_DOUBLE_EQ(fattura.ricavo, 249.25);
    EXPECT_DOUBLE_EQ(fattura.margine, 8.04);

    // Credit note: only its amount.
    const auto &nota = righe[5];
    EXPECT_EQ(nota.tipo, QStringLiteral("N"));
    EXPECT_FALSE(nota.vendita);
    EXPECT_DOUBLE_EQ(nota.importo, 500);
    EXPECT_DOUBLE_EQ(nota.costotot, 0);
    EXPECT_DOUBLE_EQ(nota.margine, 0);

    // A loss: other costs of 1000 make the total 3700.75 against 3100.
    richiesta.costo_altro = 1150;
    // The same vector is passed again. Row 4 must show the new figures, so the call has to replace
    // the old rows and not append to them.
    ASSERT_EQ(Storia_telaio(richiesta, righe, errore), Esito_storia::Trovata);
    // 2500 + 1150 + 200.75 = 3850.75, and 3100 - 3850.75 = -750.75. Being a loss, it is divided by
    // the cost.
    EXPECT_DOUBLE_EQ(righe[4].costotot, 3850.75);
    EXPECT_DOUBLE_EQ(righe[4].ricavo, -750.75);
    // 750.75 / 3850.75 = 19.4962 %
    EXPECT_DOUBLE_EQ(righe[4].margine, -19.50);
}

// A year without its invoice headers keeps its invoice lines, with the
// header's columns empty.
TEST_F(StoriaTelaio, LinesWithoutTheirHeaderTableStillCount)
{
    documenti();
    // This runs after documenti() has returned and its local FATTURE table is gone. remove()
    // returns false when there was no file, so the test cannot go on without having really taken
    // the headers away.
    ASSERT_TRUE(std::filesystem::remove(area.anni.at(1) / "FATTURE.DBF"));
    std::vector<Riga_storia_telaio> righe;
    QString errore;
    ASSERT_EQ(Storia_telaio(richiesta, righe, errore), Esito_storia::Trovata) << errore.toStdString();
    ASSERT_EQ(righe.size(), 6u);
    // Rows 4 and 5 are still the invoice and the credit note, placed by the date of their lines.
    // With no header there is no type, and without a type a row is not a sale.
    for (const size_t i : {4u, 5u}) {
        EXPECT_EQ(righe[i].n_reg, 0);
        EXPECT_TRUE(righe[i].tipo.isEmpty());
        EXPECT_FALSE(righe[i].vendita);
    }
    // Number and amount are read from the invoice line itself and so survive the loss of the
    // header.
    EXPECT_EQ(righe[4].n_doc, 9);
    EXPECT_DOUBLE_EQ(righe[4].importo, 3300);
    EXPECT_EQ(righe[5].n_doc, 10);
    EXPECT_DOUBLE_EQ(righe[5].importo, 500);
}

// A sale of an earlier year finds its discount line among that year's
// invoice lines, not among those of the year in use.
TEST_F(StoriaTelaio, DiscountLineOfASaleInAnEarlierYear)
{
    documenti();
    Tabella fatture24{QStringLiteral("FATTURE")}, fatmov24{QStringLiteral("FATMOV")};
    apri(fatture24, QStringLiteral("FATTURE"), 0);
    // This is the FATMOV of the 2024 folder. The request still points to the fixture's own FATMOV,
    // which holds only the lines of invoices 9 and 10.
    apri(fatmov24, QStringLiteral("FATMOV"), 0);
    aggiungi(fatture24,
             {{"NUMERO", 3}, {"DATA", QDate(2024, 9, 2)}, {"CODCAUSA", 2}, {"TIPO_CAUSA", "F"}, {"N_REGISTRA", 21}});
    // One pass writes the frame's line and the next the discount line, which gets an empty TELAIO
    // as in documenti().
    for (const auto &[articolo, importo] : {std::pair{kModello, 3300.0}, std::pair{QStringLiteral("SCONTO"), -350.75}})
        aggiungi(fatmov24, {{"NUMERO", 3},
                            {"DATA", QDate(2024, 9, 2)},
                            {"CODCAUSA", 2},
                            {"ARTICOLO", articolo},
                            {"TELAIO", articolo == kModello ? kTelaio : QString()},
                            {"IMPORTO", importo},
                            {"IMPXFAT", importo},
                            {"MMCC", 3001},
                            {"SSSS", 5}});
    std::vector<Riga_storia_telaio> righe;
    QString errore;
    ASSERT_EQ(Storia_telaio(richiesta, righe, errore), Esito_storia::Trovata) << errore.toStdString();
    const Riga_storia_telaio *vendita = nullptr;
    // The row is looked up by type and number because the added sale of September 2024 shifts the
    // rows dated after it. The pointer stays valid only while righe is not changed.
    for (const Riga_storia_telaio &x : righe)
        if (x.tipo == u"F" && x.n_doc == 3)
            vendita = &x;
    ASSERT_TRUE(vendita);
    // 3300 - 350.75 = 2949.25; against 2850.75: 98.50, 98.50 / 2949.25 = 3.34 %.
    EXPECT_DOUBLE_EQ(vendita->impsconto, -350.75);
    EXPECT_DOUBLE_EQ(vendita->netto, 2949.25);
    EXPECT_DOUBLE_EQ(vendita->ricavo, 98.50);
    EXPECT_DOUBLE_EQ(vendita->margine, 3.34);
    // The year in use keeps its own: invoice 9 still -200.
    for (const Riga_storia_telaio &x : righe) {
        if (x.tipo == u"F" && x.n_doc == 9) {
            EXPECT_DOUBLE_EQ(x.impsconto, -200);
        }
    }
}

TEST_F(StoriaTelaio, NeverMovedFrameAndQuotesAsData)
{
    documenti();
    std::vector<Riga_storia_telaio> righe;
    QString errore;
    // The documents are in place, so Non_movimentato comes from the unknown frame and not from
    // empty tables.
    richiesta.telaio = QStringLiteral("NUOVO01");
    EXPECT_EQ(Storia_telaio(richiesta, righe, errore), Esito_storia::Non_movimentato);
    // The quotes are part of the frame number. Pasted into a query text they would make the
    // condition true for all rows, and the result would be Trovata.
    richiesta.telaio = QStringLiteral("X' OR '1'='1");
    EXPECT_EQ(Storia_telaio(richiesta, righe, errore), Esito_storia::Non_movimentato) << errore.toStdString();
}

TEST_F(StoriaTelaio, FrameUsageCoversEveryYear)
{
    documenti();
    // The return value tells whether the tables could be read, and the answer itself is in usato.
    // It starts true, so a later false must have been written by the call.
    bool usato = true;
    QString errore;
    // Named only on a 2024 movement line (not the current year).
    ASSERT_TRUE(Telaio_movimentato(kTelaio, kModello, usato, errore)) << errore.toStdString();
    EXPECT_TRUE(usato);
    // This frame appears only on the second movement line of 2024, the one the history test leaves
    // out.
    ASSERT_TRUE(Telaio_movimentato(QStringLiteral("ZAPM9999"), kModello, usato, errore));
    EXPECT_TRUE(usato);
    // Same frame number under another model, or only in job sheets: free.
    ASSERT_TRUE(Telaio_movimentato(kTelaio, QStringLiteral("SH150"), usato, errore));
    EXPECT_FALSE(usato);
    // Traded in on a contract.
    Tabella contratt{QStringLiteral("CONTRATT")};
    apri(contratt, QStringLiteral("CONTRATT"), 1);
    // A vehicle taken in trade has its own fields, TELAIO_P and CODICE_P. TELAIO and MEZZO stay
    // unset here, so only a search of the trade-in fields finds it.
    aggiungi(contratt, {{"NUMERO", 5}, {"DATA", QDate(2025, 4, 1)}, {"TELAIO_P", "USATO77"}, {"CODICE_P", "VESPA"}});
    ASSERT_TRUE(Telaio_movimentato(QStringLiteral("USATO77"), QStringLiteral("VESPA"), usato, errore));
    EXPECT_TRUE(usato);
}

TEST_F(StoriaTelaio, SupplierUsageCoversEveryYear)
{
    bool usato = true;
    QString dove, errore;
    // The supplier already has its FORNITOR record from SetUp, and that record alone does not
    // count as use.
    ASSERT_TRUE(Conto_usato_negli_anni(4001, 3, Usi_fornitore(), usato, dove, errore)) << errore.toStdString();
    EXPECT_FALSE(usato);
    documenti(); // a 2024 load names 4001/3
    ASSERT_TRUE(Conto_usato_negli_anni(4001, 3, Usi_fornitore(), usato, dove, errore));
    EXPECT_TRUE(usato);
    // dove names the place of use followed by the year of the folder where it was found.
    EXPECT_EQ(dove, QStringLiteral("movimenti di magazzino (2024)"));
    // An article naming 4001/4 as its usual supplier.
    Tabella articoli{QStringLiteral("ARTICOLI")};
    apriTabella(articoli, QStringLiteral("ARTICOLI"));
    aggiungi(articoli, {{"CODICE", "VITE6"}, {"MMCC_FORAB", 4001}, {"SSSS_FORAB", 4}});
    ASSERT_TRUE(Conto_usato_negli_anni(4001, 4, Usi_fornitore(), usato, dove, errore));
    EXPECT_TRUE(usato);
    EXPECT_EQ(dove, QStringLiteral("articoli (fornitore abituale) (2025)"));
    // Account 4001/5 shares MMCC with two accounts in use, so both parts must be compared. usato
    // is still true from the call before and has to be reset.
    ASSERT_TRUE(Conto_usato_negli_anni(4001, 5, Usi_fornitore(), usato, dove, errore));
    EXPECT_FALSE(usato);
}

// The total cost's workshop part: the job sheets of the year in use on the
// frame; without their table the query fails and says why.
TEST_F(StoriaTelaio, WorkshopCostOfTheYearInUse)
{
    double costo = -1;
    QString errore;
    {
        // The inner block ends the table's life before the cost is asked for and before its file
        // is removed.
        Tabella officina{QStringLiteral("OFFICINA")};
        apriTabella(officina, QStringLiteral("OFFICINA"));
        aggiungi(officina, {{"NUMERO", 1}, {"DATA", QDate(2025, 1, 10)}, {"TELAIOINT", kTelaio}, {"TIMP", 100.10}});
        aggiungi(officina, {{"NUMERO", 2}, {"DATA", QDate(2025, 4, 2)}, {"TELAIOINT", kTelaio}, {"TIMP", 20.05}});
        // Its 999 would stand out in the sum if the frame were not compared; the expected total is
        // 100.10 + 20.05 = 120.15.
        aggiungi(officina, {{"NUMERO", 3}, {"DATA", QDate(2025, 4, 3)}, {"TELAIOINT", "ZAPM9999"}, {"TIMP", 999}});
    }
    EXPECT_TRUE(Costo_officina_telaio(kTelaio, costo, errore)) << errore.toStdString();
    EXPECT_TRUE(errore.isEmpty());
    EXPECT_DOUBLE_EQ(costo, 120.15);

    // The search returns the folder holding the file, or an empty string once none has it, so the
    // loop removes one copy per pass. The ASSERT also stops it from running forever on a file that
    // cannot be removed.
    for (QString c; !(c = Cerca_cartella_file(QStringLiteral("OFFICINA.DBF"))).isEmpty();)
        ASSERT_TRUE(QFile::remove(QDir(c).filePath(QStringLiteral("OFFICINA.DBF")))) << c.toStdString();
    EXPECT_FALSE(Costo_officina_telaio(kTelaio, costo, errore));
    EXPECT_FALSE(errore.isEmpty());
    // costo still held 120.15 from the first call, so a failed query must set it to 0 and not
    // leave an old amount behind.
    EXPECT_DOUBLE_EQ(costo, 0);
}
