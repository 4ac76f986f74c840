// The EDI invoice file byte for byte: every segment written out from its
// fixed positions, amounts with three implied decimals.

#include "einvoice/fattura_edi.h"
#include "einvoice/file_fattura.h"
#include "lib/documenti/cartelle_documenti.h"

#include "fattura_xml_fixture.h"
#include "lib/archivi/sessione.h"

#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

// Pads with blanks on the right and, through the last argument, cuts a longer text to the width,
// so a field can't shift the ones after it. The text is decoded from UTF-8 first, so the width
// counts characters: P("Forlì", 35) is five letters and 30 blanks.
QString P(const char *testo, int larghezza)
{
    return QString::fromUtf8(testo).leftJustified(larghezza, QLatin1Char(' '), true);
}

// A run of n blanks: a field left empty still takes its full width in the segment.
QString S(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Extends the XML fixture with what the EDI generator reads besides the invoice: the delivery
// notes table, the EDI category of the VAT codes, a delivery address and DOC_EDI.ini. Each test
// builds its own, then calls nuovaFattura and passes archivi() to the generator.
struct Ambiente_edi : Ambiente_xml
{
    Tabella bolle{QStringLiteral("BOLLE")};
    uint32_t destinazione = 0;
    Ambiente_edi()
    {
        apriTabella(bolle, QStringLiteral("BOLLE"));
        // Codes 22 and 10 get category S, which TAX and IVA segments carry before the rate. Code 4
        // is left out on purpose of this list: FaultsWriteNoFile relies on it having no category.
        // The key is blank-filled to four characters for the Seek.
        for (const char *c : {"22", "10"}) {
            tab_iva.Seek(QString::fromLatin1(c).leftJustified(4, QLatin1Char(' ')));
            tab_iva.ReplaceString("XEDI", QStringLiteral("S"));
            tab_iva.Commit();
        }
        tab_iva.Unlock(0);
        // Belongs to customer 1/7, the same pair as section [00010007] of the settings. The record
        // number is kept because archivi(true) passes it on.
        destinazione = aggiungi(clidesti, {{"MMCC", 1},
                                           {"SSSS", 7},
                                           {"CODCONS", QStringLiteral("8001234000017")},
                                           {"QCODCONS", QStringLiteral("14")},
                                           {"DESTI_CONS", QStringLiteral("EDILCASA MAGAZZINO")},
                                           {"INDIR_CONS", QStringLiteral("VIA PO 3")},
                                           {"CAPLO_CONS", QStringLiteral("MONZA")},
                                           {"PRO_CONS", QStringLiteral("MB")},
                                           {"CAP_CONS", QStringLiteral("20900")}});
        // QFile does not make missing folders, so CONTROLLI has to exist before the file is
        // opened.
        QDir().mkpath(Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI"));
        QFile ini(Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI/DOC_EDI.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        // The customer's section name is the two codes zero-filled to four digits each: 1 and 7
        // give 00010007. The text reaches the disk when ini is destroyed at the end of the
        // constructor, before a test body can read it.
        ini.write("[FATTURA]\r\nATTIVA=1\r\nID_MITT=8001234999999\r\nID_TIPO=EN\r\n"
                  "[00010007]\r\nATTIVO=1\r\nID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=EN\r\n");
    }
    // The result points at the fixture's own tables, so it must not outlive the fixture. The
    // record numbers are copied at the moment of the call: call this after nuovaFattura, or the
    // generator gets an earlier invoice.
    Archivi_fattura_edi archivi(bool con_destinazione)
    {
        Archivi_fattura_edi a;
        a.ditta = &ditta;
        a.clienti = &clienti;
        a.fatture = &fatture;
        a.fatmov = &fatmov;
        a.tab_iva = &tab_iva;
        a.totfat = &totfat;
        a.condpag = &condpag;
        a.articoli = &articoli;
        a.clidesti = &clidesti;
        a.bolle = &bolle;
        a.record_cliente = cliente;
        a.record_fattura = fattura;
        // Record 0 stands for an invoice without a delivery address.
        a.record_destinazione = con_destinazione ? destinazione : 0;
        return a;
    }
};

} // namespace

TEST(FatturaEdi, NumberFormats)
{
    // Three implied decimals: 12.5 becomes 12500, zero-filled to 15 digits after the sign, 16
    // characters in all.
    EXPECT_EQ(Importo_edi(12.5).toStdString(), "+000000000012500");
    // The pair fixes the rounding at the third decimal: 0.0004 is 0.4 thousandths and falls to 0,
    // 0.0005 is half a thousandth and rises to 1.
    EXPECT_EQ(Importo_edi(0.0004).toStdString(), "+000000000000000");
    EXPECT_EQ(Importo_edi(0.0005).toStdString(), "+000000000000001");
    // The sign of a negative value stays inside the zero fill.
    EXPECT_EQ(Importo_edi(-12.5).toStdString(), "+000000000-12500");
    // Times 1000 this has 16 digits, one more than the field holds: the leading 9 is dropped and
    // the width stays 16 with the sign.
    EXPECT_EQ(Importo_edi(9999999999999.0).toStdString(), "+999999999999000"); // the last 15 digits
    // Rates have no sign and four implied decimals in seven digits: 22 becomes 220000, then
    // 0220000.
    EXPECT_EQ(Aliquota_edi(22).toStdString(), "0220000");
    EXPECT_EQ(Aliquota_edi(10.5).toStdString(), "0105000");
    EXPECT_EQ(Aliquota_edi(4).toStdString(), "0040000");
}

// The identifiers the form refuses when the customer is chosen write no
// file: a qualifier outside 14, VA, 91, 92, a BGM party without its
// identifier or of a type outside ZZ, VA, EN.
TEST(FatturaEdi, IdentifiersOfUnknownTypeWriteNoFile)
{
    Ambiente_edi e;
    const QString ini = Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI/DOC_EDI.ini");
    struct Caso
    {
        // Lines put into [FATTURA] and into the customer's section; attivo is the answer expected
        // from Edi_attivo for the two together.
        const char *fattura, *cliente;
        bool attivo;
    };
    // The first two rows are accepted: one with the bare identifiers, which shows that CODFATT and
    // CODFORN may be missing, and one with both of them and their qualifiers. The refused rows
    // each break one rule, for example CODFORN=77 without any QCODFORN in the last.
    const Caso casi[] = {
        {"ID_MITT=8001234999999\r\nID_TIPO=EN", "ID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=EN", true},
        {"ID_MITT=8001234999999\r\nID_TIPO=ZZ",
         "ID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=VA\r\nCODFATT=IT0001\r\nQCODFATT=91\r\nCODFORN=77\r\n"
         "QCODFORN=14",
         true},
        // The types stand as written: lower case is none of them.
        {"ID_MITT=8001234999999\r\nID_TIPO=zz", "ID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=EN", false},
        {"ID_MITT=8001234999999\r\nID_TIPO=EN", "ID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=va", false},
        {"ID_MITT=8001234999999\r\nID_TIPO=EN",
         "ID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=EN\r\nCODFATT=IT0001\r\nQCODFATT=va", false},
        {"ID_MITT=8001234999999\r\nID_TIPO=EN", "ID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=EA", false},
        {"ID_MITT=8001234999999\r\nID_TIPO=EN", "ID-EDIDEST-2=EN", false},
        {"ID_TIPO=EN", "ID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=EN", false},
        {"ID_MITT=8001234999999\r\nID_TIPO=XX", "ID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=EN", false},
        {"ID_MITT=8001234999999\r\nID_TIPO=EN",
         "ID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=EN\r\nCODFATT=IT0001\r\nQCODFATT=93", false},
        {"ID_MITT=8001234999999\r\nID_TIPO=EN", "ID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=EN\r\nCODFORN=77", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.fattura) + " / " + c.cliente);
        QFile f(ini);
        // Replaces the settings the fixture wrote, and then those of the preceding case.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[FATTURA]\r\nATTIVA=1\r\n" + QByteArray(c.fattura) + "\r\n[00010007]\r\nATTIVO=1\r\n" +
                QByteArray(c.cliente) + "\r\n");
        // Closed before the check, since text still in the buffer would not be seen by a reader of
        // the file.
        f.close();
        // One path yields both answers in turn, so Edi_attivo has to see the rewritten contents
        // and not the result of an earlier reading.
        EXPECT_EQ(Edi_attivo(1, 7), c.attivo);
    }
}

TEST(FatturaEdi, InvoiceFileByteForByte)
{
    Ambiente_edi e;
    EXPECT_TRUE(Edi_attivo(1, 7));
    // Customer 1/8 has no section in the settings file, which is enough to leave EDI off.
    EXPECT_FALSE(Edi_attivo(1, 8));
    // 100 x 0.15 = 15.00 and 2 kg x 12.50 less 10 % = 22.50: goods 37.50,
    // VAT 8.25, total 45.75 in one bank-receipt instalment.
    e.nuovaFattura(120, QDate(2025, 2, 28), "F", 45.75, 8.25,
                   {{"V", ".3", "Merce ordinata il 20.02", "", "22", 0, 0, 0, 0, 0},
                    {"A", "VITE-M6", "Vite M6 zincata", "PZ", "22", 100, 0.15, 0, 15.00, 15.00},
                    {"A", "MART-500", "Martello 500 g", "KG", "22", 2, 12.50, 10, 22.50, 22.50},
                    {"V", ".3", "Consegna al piano", "", "22", 0, 0, 0, 0, 0}},
                   {{"CONTADOC", 1}, {"TMER", 37.50}, {"TIMP", 37.50}}, {{3, QDate(2025, 3, 31), 45.75}});
    // The taxable amount and VAT of the first rate, expected again in the IVA segment as 37500 and
    // 8250.
    modifica(e.totfat, 1, {{"T_IMP1", 37.50}, {"T_IVA1", 8.25}});
    e.totfat.Unlock(0);

    const QString file = Genera_file_edi_fattura(e.archivi(true));
    ASSERT_FALSE(file.isEmpty()) << e.ultimoMessaggio().toStdString();
    // FT for an invoice, the year, then the number zero-filled to six digits. The 01 goes with
    // CONTADOC 1; the credit note test, which sets no CONTADOC, expects 00 there.
    EXPECT_TRUE(file.endsWith(QStringLiteral("/DOCUMENTI_EDI/FATTURE/FT_2025_01_000120.txt")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();

    // One entry per segment, without its line end. PZ and KG become PCE and KGM. The hammer's net
    // unit price is 12.50 less 10 %, 11.250, and its ALD carries the discount on the whole line,
    // 25.00 - 22.50 = 2.50, with rate 0100000. It has no bar code, so both the code and its EN
    // qualifier stay blank at full width. NAD comes once, after the first article. TMA lists
    // total, VAT, goods and taxable amount: 45.75, 8.25, 37.50, 37.50.
    const QStringList attese = {
        "BGM" + P("8001234999999", 35) + P("EN", 4) + S(14) + P("8009876000004", 35) + P("EN", 4) + S(14) + "INVOIC" +
            P("120", 35) + "20250228" + S(10),
        "NAS" + P("01987654322", 17) + "VA " + P("Ferramenta Bellini Srl", 70) + P("Via Emilia 112", 70) +
            P("Forlì", 35) + P("FC", 9) + P("47121", 9) + S(3) + P("01987654322", 35) + S(406),
        "NAI" + P("12345678903", 17) + "VA " + P("Edilcasa Rossi Srl", 70) + P("Via Roma 1", 70) + P("Milano", 35) +
            P("MI", 9) + P("20100", 9) + S(3) + P("12345678903", 35) + S(70),
        "FTX" + S(3) + P("Merce ordinata il 20.02", 350),
        "PAT10E2025033166 " + S(9) + "+000000000045750" + S(10) + P("RI.BA. 30 GG", 35) + S(111),
        "DET000001" + S(9) + P("8001234567890", 35) + "EN " + S(35) + P("VITE-M6", 35) + S(35) + "L01" +
            "+000000000100000PCE+000000000100000PCE" + S(19) + "+000000000000150AAAPCE+000000000000150AABPCE" +
            "+000000000015000" + S(22),
        "DES" + P("Vite M6 zincata", 175),
        "TAXVAT" + S(35) + "S  0220000" + S(16),
        "NAD" + P("8001234000017", 17) + "14 " + P("EDILCASA MAGAZZINO", 70) + P("VIA PO 3", 70) + P("MONZA", 35) +
            P("MB", 9) + P("20900", 9) + S(3) + S(35) + S(8) + S(43),
        "DET000002" + S(9) + S(35) + S(3) + S(35) + P("MART-500", 35) + S(35) + "L01" +
            "+000000000002000KGM+000000000002000KGM" + S(19) + "+000000000011250AAAKGM+000000000012500AABKGM" +
            "+000000000022500" + S(22),
        "DES" + P("Martello 500 g", 175),
        "TAXVAT" + S(35) + "S  0220000" + S(16),
        "ALDA  " + S(44) + "+000000000002500" + "0100000" + S(3),
        "FTLZZZ" + P("Consegna al piano", 350),
        "IVAVAT" + P("22,00%", 35) + "S  0220000" + "+000000000037500" + "+000000000008250",
        "TMA+000000000045750+000000000008250+000000000037500+000000000037500" + S(166),
    };
    // Splitting at LF leaves the CR on each line, hence the '\r' added to the expected text, and
    // yields one empty element after the final line end.
    const QList<QByteArray> righe = dati.split('\n');
    // Has to stop the test on a mismatch, because the loop below indexes righe by the expected
    // count.
    ASSERT_EQ(righe.size(), attese.size() + 1); // the last CR LF ends the file
    for (int i = 0; i < attese.size(); ++i) {
        SCOPED_TRACE(i);
        QByteArray atteso;
        // Keeps the low byte of each character, which is right for texts up to U+00FF such as
        // these. In UTF-8 the "ì" of Forlì would take two bytes and move the following fields by
        // one.
        for (QChar c : attese[i])
            atteso += char(c.unicode()); // ANSI: "ì" is one byte
        EXPECT_EQ(righe[i].toStdString(), (atteso + '\r').toStdString());
    }
    // The NAS fields add up to 660 bytes; the CR is the 661st.
    EXPECT_EQ(righe[1].size(), 661);
    EXPECT_TRUE(righe.last().isEmpty());
}

// A credit note refers to the customer's invoice by its number: RFN
// carries that number and the date the invoice is found with.
TEST(FatturaEdi, CreditNoteRefersToTheCustomersInvoiceByNumberAndDate)
{
    Ambiente_edi e;
    e.nuovaFattura(120, QDate(2025, 1, 15), "F", 18.30, 3.30,
                   {{"A", "VITE-M6", "Viti", "PZ", "22", 100, 0.15, 0, 15.00, 15.00}});
    // NUMRIFFAT holds just the number of the invoice above. The two documents have different
    // dates, so the 20250115 expected in RFN can come from invoice 120 alone, not from the credit
    // note of 28 February.
    e.nuovaFattura(8, QDate(2025, 2, 28), "N", 18.30, 3.30,
                   {{"A", "VITE-M6", "Viti", "PZ", "22", 100, 0.15, 0, 15.00, 15.00}}, {{"NUMRIFFAT", 120}});
    const QString file = Genera_file_edi_fattura(e.archivi(false));
    ASSERT_FALSE(file.isEmpty()) << e.ultimoMessaggio().toStdString();
    // Credit notes take the prefix NC in place of FT.
    EXPECT_TRUE(file.endsWith(QStringLiteral("/NC_2025_00_000008.txt"))) << file.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Stays empty when no RFN segment is written, and the comparison at the end then fails.
    QByteArray rfn;
    for (const QByteArray &r : f.readAll().split('\n'))
        if (r.startsWith("RFN"))
            rfn = r;
    EXPECT_EQ(rfn.toStdString(), ("RFNIV " + P("120", 35) + "20250115\r").toStdString());
}

// The unit net price of DET is one unit less the line's discounts as the
// posting values it, to the cent: 9.99 less 50 % is 5.00, not 4.995.
TEST(FatturaEdi, UnitNetPriceIsRoundedToTheCent)
{
    Ambiente_edi e;
    // The line is 2 x 9.99 less 50 % = 9.99, and 22 % VAT of 2.20 brings the total to 12.19. Half
    // of 9.99 is 4.995, so the unit price shows whether it was rounded.
    e.nuovaFattura(124, QDate(2025, 2, 28), "F", 12.19, 2.20,
                   {{"A", "VITE-M6", "Viti", "PZ", "22", 2, 9.99, 50, 9.99, 9.99}});
    const QString file = Genera_file_edi_fattura(e.archivi(false));
    ASSERT_FALSE(file.isEmpty()) << e.ultimoMessaggio().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray det;
    for (const QByteArray &r : f.readAll().split('\n'))
        if (r.startsWith("DET"))
            det = r;
    ASSERT_FALSE(det.isEmpty());
    // mid() counts from 0, so offset 221 is position 222. Each amount is a sign and 15 digits,
    // followed by a three-letter qualifier and a three-letter unit: 221 + 16 + 6 = 243 is where
    // the gross price starts.
    EXPECT_EQ(det.mid(221, 16).toStdString(), "+000000000005000"); // positions 222-237
    EXPECT_EQ(det.mid(243, 16).toStdString(), "+000000000009990"); // the price, 244-259
}

// PAT says "21 " when the payment terms have more than one instalment,
// also when only one of them is left to pay (the cash one was the down
// payment); "10E" for terms of one instalment.
TEST(FatturaEdi, PaymentKindFollowsTheTermsInstalments)
{
    // Both cases issue the same invoice with one open instalment of 12.20; just the terms differ,
    // so the expected code can't come from counting open instalments.
    for (const auto &[tipi, atteso] :
         {std::pair{std::vector<int>{1, 3}, "21 "}, std::pair{std::vector<int>{3}, "10E"}}) {
        SCOPED_TRACE(atteso);
        // A new fixture for each case keeps the TIPO2 written for the first out of the terms of
        // the second.
        Ambiente_edi e;
        // Two field names, so a case may list at most two instalment types; a third would index
        // past the end.
        static const char *const campi[] = {"TIPO1", "TIPO2"};
        Valori termini;
        for (size_t i = 0; i < tipi.size(); ++i)
            termini.push_back({campi[i], double(tipi[i])});
        // The terms are changed and released before the invoice is made and exported.
        modifica(e.condpag, 1, termini);
        e.condpag.Unlock(0);
        e.nuovaFattura(125, QDate(2025, 2, 28), "F", 12.20, 2.20,
                       {{"A", "VITE-M6", "Viti", "PZ", "22", 10, 1.00, 0, 10.00, 10.00}},
                       {{"CONTADOC", 1}, {"TMER", 10.0}, {"TIMP", 10.0}}, {{3, QDate(2025, 3, 31), 12.20}});
        const QString file = Genera_file_edi_fattura(e.archivi(false));
        ASSERT_FALSE(file.isEmpty()) << e.ultimoMessaggio().toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> pat;
        for (const QByteArray &r : f.readAll().split('\n'))
            if (r.startsWith("PAT"))
                pat << r;
        // One open instalment gives one PAT, even under terms of two.
        ASSERT_EQ(pat.size(), 1);
        EXPECT_EQ(pat[0].mid(3, 3).toStdString(), atteso);
        // The amount follows the tag, the kind, the due date, the payment code and blanks: 3 + 3 +
        // 8 + 3 + 9 = 26.
        EXPECT_EQ(pat[0].mid(26, 16).toStdString(), "+000000000012200");
    }
}

TEST(FatturaEdi, FaultsWriteNoFile)
{
    // Each case names the document type and VAT code that cause the fault and a part of the
    // message expected. The two "R" rows differ in variazione alone, and that flag decides which
    // message appears.
    struct Caso
    {
        const char *nome, *tipo, *iva;
        const char *messaggio;
        bool variazione = true; // stored before this save
    } casi[] = {
        {"credit note without its invoice", "N", "22", "Riferimento Fattura non specificato o Fattura inesistente."},
        {"VAT code without EDI category", "F", "4", "Codice IVA \"4\" senza la specifica del riferimento EDI."},
        {"changed deferred invoice without transport documents", "R", "22",
         "DDT associati alla Fattura DIfferita inesistenti."},
        // A new one is not looked up: its first goods line has no reference.
        {"new deferred invoice without transport documents", "R", "22",
         "Anomalia nello sviluppo della fattura EDI.\n\nRiportando il primo articolo non esiste il riferimento al DDT.",
         false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_edi e;
        e.nuovaFattura(121, QDate(2025, 2, 28), c.tipo, 12.20, 2.20,
                       {{"A", "VITE-M6", "Viti", "PZ", c.iva, 10, 1.00, 0, 10.00, 10.00}});
        Archivi_fattura_edi archivi = e.archivi(false);
        // Set on the copy returned by archivi(), which does not fill it in itself.
        archivi.variazione = c.variazione;
        EXPECT_TRUE(Genera_file_edi_fattura(archivi).isEmpty());
        EXPECT_TRUE(e.ultimoMessaggio().contains(QString::fromUtf8(c.messaggio))) << e.ultimoMessaggio().toStdString();
        EXPECT_TRUE(e.ultimoMessaggio().endsWith(QStringLiteral("non verrà generato.")));
        // Holds when the folder is missing and also when it is there but empty, so the generator
        // may make the folder before it finds the fault.
        EXPECT_FALSE(
            QDir(Sessione_corrente().Cartella_programma + QStringLiteral("/DOCUMENTI_EDI/FATTURE")).exists() &&
            !QDir(Sessione_corrente().Cartella_programma + QStringLiteral("/DOCUMENTI_EDI/FATTURE")).isEmpty());
    }
}

TEST(FileFattura, SavedInvoiceLeavesItsXmlAndEdiFiles)
{
    Ambiente_edi e;
    // Both the XML area and the company's VAT number are needed for the document folder: the
    // number is the level above the year.
    Sessione_corrente().Area_xmlpdf = AreaDiLavoro::q(e.area.anno() / "XMLPDF");
    QDir().mkpath(Sessione_corrente().Area_xmlpdf);
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01987654322");
    // 10 x 1.00 at 22 %: 10.00, VAT 2.20, total 12.20, to the customer's warehouse.
    e.nuovaFattura(122, QDate(2025, 3, 3), "F", 12.20, 2.20,
                   {{"A", "VITE-M6", "Viti", "PZ", "22", 10, 1.00, 0, 10.00, 10.00}},
                   {{"DESTINATAR", QStringLiteral("EDILCASA MAGAZZINO")},
                    {"CONS_INDIR", QStringLiteral("VIA PO 3")},
                    {"TMER", 10.0},
                    {"TIMP", 10.0}});
    const File_fattura esito = Genera_file_fattura(e.fattura, QStringLiteral("TD01"));
    EXPECT_EQ(esito.progressivo.toStdString(), "0000A") << e.ultimoMessaggio().toStdString();
    const QString cartella = Cartella_documenti_xml(QDate(2025, 3, 3), true);
    // Compared without regard to case, as folder levels that already exist in another case are
    // used as they are.
    EXPECT_TRUE(cartella.endsWith(QStringLiteral("/01987654322/2025/XML/Marzo"), Qt::CaseInsensitive))
        << cartella.toStdString();
    // The name is made of IT, the VAT number and the progressive returned above.
    const QString xml = cartella + QStringLiteral("/IT01987654322_0000A.xml");
    // An empty result means no schema errors; compared as text, a failure prints them.
    EXPECT_EQ(Errori_schema(xml).toStdString(), "");
    EXPECT_EQ(Valori_xml(xml, QStringLiteral("Causale")),
              QStringList{QStringLiteral("DESTINAZIONE : EDILCASA MAGAZZINO - VIA PO 3")});
    ASSERT_FALSE(esito.file_edi.isEmpty());
    QFile edi(esito.file_edi);
    ASSERT_TRUE(edi.open(QIODevice::ReadOnly));
    // The leading line end makes sure NAD opens a segment and is not found inside a field. The
    // 13-digit code is followed by four blanks to fill its 17.
    EXPECT_TRUE(edi.readAll().contains("\r\nNAD8001234000017    14 EDILCASA MAGAZZINO"));

    // A pro forma and a causal without e-invoice leave no XML.
    for (const auto &[tipo, td] : {std::pair{"L", "TD01"}, std::pair{"F", "XXXX"}}) {
        // Each pair changes one thing from the invoice above: type L with a valid TD01, or type F
        // with XXXX.
        e.nuovaFattura(123, QDate(2025, 3, 3), tipo, 12.20, 2.20,
                       {{"A", "VITE-M6", "Viti", "PZ", "22", 10, 1.00, 0, 10.00, 10.00}});
        // An empty progressive is how the caller learns that no XML was made.
        EXPECT_TRUE(Genera_file_fattura(e.fattura, QString::fromLatin1(td)).progressivo.isEmpty());
    }
    // These session values were set by this test itself, so it clears them for the tests that
    // follow.
    Sessione_corrente().Area_xmlpdf.clear();
    Sessione_corrente().Partita_iva_ditta.clear();
}
