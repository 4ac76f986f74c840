// The EDI file of a deferred invoice, compared byte for byte with a file
// written out by hand from the record layout.
//
// The invoice, by hand: number 42 of 31.03.2025, counter 3, cash, 10 %
// document discount, from transport document 7 of 10.03.2025 delivered to
// the customer's warehouse:
//   A1 VITE 6X40 3 PZ x 9.50 less 10 % = 25.65 (net unit 8.55), VAT 22
//   A2 BULLONE M8 2 KG x 20.00 = 40.00, VAT 22
//   goods 65.65, discount 6.565 -> 6.57, taxable 59.08, VAT 13.00,
//   total 72.08 in one instalment due 31.03.2025.

#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/vendite/differite_edi.h"
#include "lib/vendite/differite_tabelle.h"

#include "../documenti/conferma_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// A text field of the layout: cut or blank-filled to its width.
QByteArray c(const char *t, int larghezza)
{
    return QByteArray(t).left(larghezza).leftJustified(larghezza, ' ');
}
QByteArray b(int n)
{
    return QByteArray(n, ' ');
}

struct Edi_prova : Conferma_prova
{
    Tabella clidesti{QStringLiteral("CLIDESTI")}, bolmov{QStringLiteral("BOLMOV")};
    Tabelle_differite lavoro;
    Totali_fattura totali;
    uint32_t fattura = 0, magazzino = 0;
    QTemporaryDir cartella;

    Edi_prova()
    {
        apriTabella(clidesti, clidesti.Nome());
        apriTabella(bolmov, bolmov.Nome());
        EXPECT_TRUE(lavoro.Crea(e.fatture, e.fatmov, bolmov));
        modifica(e.tab_iva, 1, {{"XEDI", QStringLiteral("S")}});
        e.tab_iva.Unlock(0);
        magazzino = aggiungi(clidesti, {{"MMCC", 1},
                                        {"SSSS", 7},
                                        {"CODCONS", QStringLiteral("8001234000019")},
                                        {"QCODCONS", QStringLiteral("14")},
                                        {"DESTI_CONS", QStringLiteral("MAGAZZINO BIANCHI")},
                                        {"INDIR_CONS", QStringLiteral("VIA PO 5")},
                                        {"CAPLO_CONS", QStringLiteral("20090 SEGRATE")},
                                        {"PRO_CONS", QStringLiteral("MI")},
                                        {"CAP_CONS", QStringLiteral("20090")}});
        fattura = aggiungi(e.fatture, {{"NUMERO", 42},
                                       {"DATA", QDate(2025, 3, 31)},
                                       {"TIPO_CAUSA", QStringLiteral("R")},
                                       {"MMCC", 1},
                                       {"SSSS", 7},
                                       {"CONTADOC", 3},
                                       {"PAGAMENTO", double(e.contanti)},
                                       {"SCONTO1", 10},
                                       {"TMER", 65.65},
                                       {"TIMP", 59.08},
                                       {"TIVA", 13.00},
                                       {"TGEN", 72.08}});
        aggiungi(*lavoro.bolftr, {{"NUMERO", 7},
                                  {"DATA", QDate(2025, 3, 10)},
                                  {"MMCC", 1},
                                  {"SSSS", 7},
                                  {"EDI_FID", QStringLiteral("FORN01")},
                                  {"EDI_FTI", QStringLiteral("91")},
                                  {"EDI_CID", QStringLiteral("DEST01")},
                                  {"EDI_CTI", QStringLiteral("ZZ")},
                                  {"EDI_INT", QStringLiteral("INT01")},
                                  {"EDI_ITI", QStringLiteral("92")},
                                  {"EDI_PDE", double(magazzino)}});
        lavoro.bolftr->GoTop();
        Riga_riepilogo_iva &v = totali.riepilogo.righe[0];
        v.codice = QStringLiteral("22");
        v.aliquota = 22;
        v.etichetta = QStringLiteral("22,00%");
        v.imponibile = 59.08;
        v.iva = 13.00;
        totali.riepilogo.usate = 1;
        totali.rate[0] = 72.08;
        totali.scadenze[0] = QStringLiteral("31.03.2025");
    }
    // A line of the invoice being built, as the run leaves it in _FATMOV.
    void riga(const char *articolo, const char *desc, const char *um, double qta, double prezzo, double sconto,
              double importo, const char *codicebar = "")
    {
        const bool testo = QByteArray(articolo) == ".3";
        aggiungi(*lavoro.fatmov, {{"NUMERO", 42},
                                  {"DATA", QDate(2025, 3, 31)},
                                  {"TIPO", testo ? QStringLiteral("V") : QStringLiteral("A")},
                                  {"ARTICOLO", QString::fromLatin1(articolo)},
                                  {"DESC", QString::fromLatin1(desc)},
                                  {"UM", QString::fromLatin1(um)},
                                  {"IVA", testo ? QString() : QStringLiteral("22")},
                                  {"QTA", qta},
                                  {"PREZZO", prezzo},
                                  {"SCONTO1", sconto},
                                  {"IMPORTO", importo},
                                  {"CODICEBAR", QString::fromLatin1(codicebar)},
                                  {"CODXEDI", testo ? QString() : QStringLiteral("S")},
                                  {"ALIIVA", testo ? 0.0 : 22.0},
                                  {"NDDT", testo ? 0 : 7},
                                  {"DDDT", testo ? QDate() : QDate(2025, 3, 10)},
                                  {"EDI_PDE", testo ? 0.0 : double(magazzino)}});
    }
    Edi_differita richiesta()
    {
        e.fatture.Go(fattura);
        return {.fatture = &e.fatture,
                .righe = lavoro.fatmov.get(),
                .fatmov = &e.fatmov,
                .gruppo = lavoro.bolftr.get(),
                .ditta = &ditta,
                .clienti = &e.clienti,
                .clidesti = &clidesti,
                .condpag = &e.condpag,
                .tab_iva = &e.tab_iva,
                .record_cliente = 1,
                .mittente = QStringLiteral("MITT01"),
                .tipo_mittente = QStringLiteral("ZZ"),
                .totali = &totali,
                .cartella = cartella.filePath(QStringLiteral("DOCUMENTI_EDI/FATTURE"))};
    }
};

TEST(FileEdiDifferita, IsNamedByYearCounterAndNumber)
{
    EXPECT_EQ(Nome_file_edi_differita(QDate(2024, 3, 1), 3, 42), QStringLiteral("FT_2024_03_000042.txt"));
    EXPECT_EQ(Nome_file_edi_differita(QDate(2025, 12, 31), 12, 123456), QStringLiteral("FT_2025_12_123456.txt"));
}

// Two lines of one document and one VAT code, a descriptive line before
// and one between them: the file read back equals the one written by hand.
TEST(FileEdiDifferita, IsWrittenByteForByteFromTheLayout)
{
    Edi_prova p;
    p.riga(".3", "DDT N. 7 DEL 10.03.2025", "", 0, 0, 0, 0);
    p.riga("A1", "VITE 6X40", "PZ", 3, 9.50, 10, 25.65, "8001234567890");
    p.riga(".3", "CONSEGNA AL PIANO", "", 0, 0, 0, 0);
    p.riga("A2", "BULLONE M8", "KG", 2, 20.00, 0, 40.00);
    QString file;
    ASSERT_TRUE(Scrivi_edi_differita(p.richiesta(), &file)) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("FT_2025_03_000042.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray letto = f.readAll();

    const QList<QByteArray> atteso = {
        "BGM" + c("MITT01", 35) + c("ZZ", 4) + b(14) + c("DEST01", 35) + c("ZZ", 4) + b(14) + "INVOIC" + c("42", 35) +
            "20250331" + b(10),
        "NAS" + c("FORN01", 17) + c("91", 3) + c("FERRAMENTA BELLINI SRL", 70) + c("VIA EMILIA 112", 70) +
            c("FORLI", 35) + c("FC", 9) + c("47121", 9) + b(3) + c("01987654322", 35) +
            b(6 * 35 + 3 * 25 + 70 + 35 + 16),
        "NAI" + c("INT01", 17) + c("92", 3) + c("MARIO BIANCHI", 70) + c("VIA ROMA 1", 70) + c("MILANO", 35) +
            c("MI", 9) + c("20100", 9) + b(3) + c("12345678903", 35) + b(35) + b(35),
        "FTX" + b(3) + c("DDT N. 7 DEL 10.03.2025", 350),
        QByteArray("PAT") + "10E" + "20250331" + "66 " + b(9) + "+000000000072080" + b(10) + c("CONTANTI", 35) +
            b(105) + b(6),
        QByteArray("DET") + "000001" + b(9) + c("8001234567890", 35) + "EN " + b(35) + c("A1", 35) + b(35) + "L01" +
            "+000000000003000" + "PCE" + "+000000000003000" + "PCE" + b(19) + "+000000000008550" + "AAA" + "PCE" +
            "+000000000009500" + "AAB" + "PCE" + "+000000000025650" + b(22),
        "DES" + c("VITE 6X40", 175),
        QByteArray("TAX") + "VAT" + b(35) + "S  " + "0220000" + b(16),
        QByteArray("ALD") + "A  " + b(35) + b(9) + "+000000000002850" + "0100000" + b(3),
        "NAD" + c("8001234000019", 17) + "14 " + c("MAGAZZINO BIANCHI", 70) + c("VIA PO 5", 70) +
            c("20090 SEGRATE", 35) + c("MI", 9) + c("20090", 9) + b(3) + c("7", 35) + "20250310" + b(43),
        QByteArray("FTL") + "ZZZ" + c("CONSEGNA AL PIANO", 350),
        QByteArray("DET") + "000002" + b(9) + b(35) + b(3) + b(35) + c("A2", 35) + b(35) + "L01" + "+000000000002000" +
            "KGM" + "+000000000002000" + "KGM" + b(19) + "+000000000020000" + "AAA" + "KGM" + "+000000000020000" +
            "AAB" + "KGM" + "+000000000040000" + b(22),
        "DES" + c("BULLONE M8", 175),
        QByteArray("TAX") + "VAT" + b(35) + "S  " + "0220000" + b(16),
        QByteArray("ALT") + "A  " + b(35) + b(9) + "+000000000006565" + "0100000",
        QByteArray("IVA") + "VAT" + c("22,00%", 35) + "S  " + "0220000" + "+000000000059080" + "+000000000013000",
        QByteArray("TMA") + "+000000000072080" + "+000000000013000" + "+000000000059080" + "+000000000065650" + b(166),
    };
    const QList<QByteArray> righe = letto.split('\n');
    ASSERT_EQ(righe.size(), atteso.size() + 1);
    EXPECT_TRUE(righe.back().isEmpty()); // the last segment ends with CR LF too
    for (qsizetype i = 0; i < atteso.size(); ++i)
        EXPECT_EQ(righe[i].toStdString(), (atteso[i] + "\r").toStdString()) << "segment " << i + 1;
}

// The line discounts add up to quantity x price less the line's amount:
// the rest of an amount that is not the discounted price goes to the last
// discount (1 x 10.00 less 10 % and 5 % = 8.55, amount 8.50: 1.000 and
// 0.450 + 0.05).
TEST(FileEdiDifferita, LastLineDiscountTakesTheRestOfTheAmount)
{
    Edi_prova p;
    p.riga("A1", "VITE 6X40", "PZ", 1, 10.00, 10, 8.50);
    p.lavoro.fatmov->GoTop();
    p.lavoro.fatmov->ReplaceDouble("SCONTO2", 5);
    p.lavoro.fatmov->Commit();
    const QList<QByteArray> righe = Componi_edi_differita(p.richiesta()).split('\n');
    // Amount and percent of each ALD.
    QList<std::pair<QByteArray, QByteArray>> ald;
    for (const QByteArray &r : righe)
        if (r.startsWith("ALD"))
            ald.push_back({r.mid(3 + 3 + 44, 16), r.mid(3 + 3 + 44 + 16, 7)});
    using Ald = std::pair<QByteArray, QByteArray>;
    EXPECT_EQ(ald, (QList<Ald>{{"+000000000001000", "0100000"}, {"+000000000000500", "0050000"}}));
}

// A description typed over two lines stays one segment: its line breaks
// become blanks.
TEST(FileEdiDifferita, LineBreaksInATextStayInsideItsSegment)
{
    Edi_prova p;
    p.riga("A1", "VITE\r\n6X40", "PZ", 3, 9.50, 10, 25.65);
    const QList<QByteArray> righe = Componi_edi_differita(p.richiesta()).split('\n');
    QList<QByteArray> des;
    for (const QByteArray &r : righe)
        if (r.startsWith("DES"))
            des << r;
    ASSERT_EQ(des.size(), 1);
    EXPECT_EQ(des[0], "DES" + c("VITE  6X40", 175) + "\r");
    EXPECT_EQ(righe.size(), 13); // BGM NAS NAI PAT DET DES TAX ALD NAD ALT IVA TMA, CR LF after each
}

// A folder that cannot be made: the file is not saved and the user is told.
TEST(FileEdiDifferita, FileNotSavedIsTold)
{
    Edi_prova p;
    p.riga("A1", "VITE 6X40", "PZ", 3, 9.50, 10, 25.65);
    QFile blocco(p.cartella.filePath(QStringLiteral("DOCUMENTI_EDI")));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocco.close();
    EXPECT_FALSE(Scrivi_edi_differita(p.richiesta()));
    EXPECT_EQ(p.servizi.prompts.texts(), QStringList{"ATTENZIONE !\n\nFile EDI FT_2025_03_000042.txt non generato."});
}

} // namespace
