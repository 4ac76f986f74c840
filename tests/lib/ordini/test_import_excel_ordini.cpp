// A spreadsheet order into the order being entered: the layout checks of
// the option file, a sheet whose cells start at C5 read from A1 (.xlsx and
// .xls), the VAT number that lost its leading zero, the customer found by
// it, gifts folded into one discount, heading lines, skipped rows, and the
// components of a composite article.

#include "lib/ordini/import_excel_ordini.h"

#include "lib/documenti/ordini_cliente.h"
#include "platform/xlsx/sheet_reader.h"
#include "platform/xlsx/workbook.h"

#include "../documenti/ordini_fixture.h"
#include "lib/archivi/sessione.h"

#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

// Writes the option file into the second common area and hands back its path. Opening with
// WriteOnly truncates what was there, so the cases of one test can share the same file name: each
// call leaves just the text it was given, and the path can go straight into
// Leggi_impostazioni_import_excel.
QString scriviIni(const QString &testo)
{
    const QString file = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("M_GESORC.ini"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(testo.toUtf8());
    return file;
}

// Customer cells in column D (rows 5..8, the name in C5 being a label),
// lines from row 10: codes in C, quantities in D, gifts in E.
const char *Layout =
    "[IMPORT]\r\nCOLONNE IMPORT=1\r\nOMAGGI=0\r\nR_1=5\r\nC_1=4\r\nR_2=6\r\nC_2=4\r\nR_3=7\r\nC_3=4\r\n"
    "R_7=8\r\nC_7=4\r\nR_14=9\r\nC_14=4\r\n[IMPORT 1]\r\nRIGA_I=10\r\nRIGA_F=0\r\nCOL_CODICE=3\r\n"
    "COL_QTA=4\r\n";

// Builds the sheet that Layout describes, with rows and columns counted from 1: header cells in
// rows 5 to 9, order lines from row 10. The function returns void because ASSERT_TRUE needs it; a
// failed save therefore ends this helper, not the test that called it.
void foglioOrdine(const QString &file)
{
    xlsx::Workbook w;
    xlsx::Sheet &s = w.addSheet(QStringLiteral("Ordine"));
    s.setText(5, 3, QStringLiteral("Cliente"));
    s.setText(5, 4, QStringLiteral("MARIO BIANCHI"));
    // Stored as a number the code has ten digits, as a spreadsheet drops a leading zero. The
    // reading is expected to give back the eleven digits, which the customer search then relies
    // on.
    s.setNumber(6, 4, 1234567897.0); // VAT number 01234567897 without its zero
    s.setText(8, 4, QStringLiteral("CONSEGNA URGENTE"));
    s.setText(9, 4, QString(QLatin1Char('X')).repeated(90) + QStringLiteral("SECONDA RIGA"));
    s.setText(10, 3, QStringLiteral("a1"));
    s.setNumber(10, 4, 10.0);
    // Two free pieces beside ten ordered: the order line gets 10 + 2 = 12 pieces and a discount
    // worth 2 of 12.
    s.setNumber(10, 5, 2.0);
    s.setText(11, 3, QStringLiteral("A2"));
    s.setNumber(11, 4, 0.0); // no quantity: skipped
    // A well-formed code that no article has. It passes the reading of the sheet, where it counts
    // among the three lines, and is refused with a message by Importa_righe_foglio.
    s.setText(12, 3, QStringLiteral("ZZ"));
    s.setNumber(12, 4, 1.0);
    // At 22 characters the code is dropped while the sheet is read, like the row without quantity,
    // and no message is expected for either.
    s.setText(13, 3, QStringLiteral("CODICE-TROPPO-LUNGO-21"));
    s.setNumber(13, 4, 1.0);
    s.setText(14, 3, QStringLiteral("A4"));
    s.setNumber(14, 4, 3.0);
    QString errore;
    ASSERT_TRUE(w.save(file, &errore)) << errore.toStdString();
}

} // namespace

// Each case breaks the option file at one point further on, and the expected list holds a single
// message, so the checks stop at the first fault. The third case shows that RIGA_I equal to RIGA_F
// (10 and 10) is refused too, while the fourth gets past the row check with RIGA_F=0 and fails on
// the missing COL_QTA.
TEST(ImportExcelOrdini, TheLayoutIsCheckedBeforeAnything)
{
    Ambiente_ordini a;
    struct Caso
    {
        const char *ini, *messaggio;
    };
    const Caso casi[] = {
        {"[IMPORT]\r\nCOLONNE IMPORT=0\r\n",
         "ATTENZIONE \n\nImpostazione M_GESORC.ini.\n\n[IMPORT]\nCOLONNE IMPORT - non configurato\n\nFine Lavoro"},
        {"[IMPORT]\r\nCOLONNE IMPORT=1\r\nR_1=1\r\nC_1=1\r\n",
         "ATTENZIONE \n\nImpostazione M_GESORC.ini.\n\n[IMPORT]\nR_2 e C_2 - non configurato (riga e colonna Partita "
         "IVA)\n\nFine Lavoro"},
        {"[IMPORT]\r\nCOLONNE IMPORT=1\r\nR_1=1\r\nC_1=1\r\nR_2=1\r\nC_2=2\r\nR_3=1\r\nC_3=3\r\n[IMPORT "
         "1]\r\nRIGA_I=10\r\nRIGA_F=10\r\nCOL_CODICE=1\r\nCOL_QTA=2\r\n",
         "ATTENZIONE \n\nImpostazione M_GESORC.ini.\n\n[IMPORT 1]\nRIGA_I - non configurato o maggiore di "
         "RIGA_F\n\nFine Lavoro"},
        {"[IMPORT]\r\nCOLONNE IMPORT=5\r\nR_1=1\r\nC_1=1\r\nR_2=1\r\nC_2=2\r\nR_3=1\r\nC_3=3\r\n[IMPORT "
         "1]\r\nRIGA_I=10\r\nRIGA_F=0\r\nCOL_CODICE=1\r\n",
         "ATTENZIONE \n\nImpostazione M_GESORC.ini.\n\n[IMPORT 1]\nCOL_CODICE e COL_QTA - non configurati\n\nFine "
         "Lavoro"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.ini);
        // The prompts pile up in the shared services, so they are emptied before each case; the
        // comparison below is with the whole list.
        a.servizi.prompts.calls.clear();
        Impostazioni_import_excel imp;
        EXPECT_FALSE(Leggi_impostazioni_import_excel(scriviIni(QString::fromLatin1(c.ini)), imp));
        EXPECT_EQ(a.servizi.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)});
    }
    a.servizi.prompts.calls.clear();
    Impostazioni_import_excel imp;
    // An empty path has its own message, which names no section or key since there is no file to
    // look into.
    EXPECT_FALSE(Leggi_impostazioni_import_excel(QString(), imp));
    EXPECT_EQ(a.servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE \n\nFile di impostazione Ordini Clienti non configurato.\n\nFine Lavoro."));
    // COLONNE IMPORT 5 counts as 2; a second block of one row is not used.
    ASSERT_TRUE(Leggi_impostazioni_import_excel(
        scriviIni(
            QStringLiteral("[IMPORT]\r\nCOLONNE IMPORT=5\r\nR_1=1\r\nC_1=1\r\nR_2=1\r\nC_2=2\r\nR_3=1\r\nC_3=3\r\n"
                           "[IMPORT 1]\r\nRIGA_I=2\r\nCOL_CODICE=1\r\nCOL_QTA=2\r\n[IMPORT 2]\r\nRIGA_I=2\r\n"
                           "RIGA_F=2\r\nCOL_CODICE=4\r\nCOL_QTA=5\r\n")),
        imp));
    EXPECT_EQ(imp.colonne, 2);
    EXPECT_FALSE(imp.due_blocchi());
    // The answer of due_blocchi() follows the current rows of the second block: from 2 to 2 it is
    // not used, from 2 to 3 it is. Changing the field after the reading is enough to turn it.
    imp.blocchi[1].riga_f = 3;
    EXPECT_TRUE(imp.due_blocchi());
}

// Follows one order through the whole chain: option file, sheet written and read back, sheet data
// taken out by the layout, customer found, lines added to an open order. Both file extensions must
// give the same result, down to the totals.
TEST(ImportExcelOrdini, ASheetBecomesOrderLines)
{
    for (const char *estensione : {"xlsx", "xls"}) {
        SCOPED_TRACE(estensione);
        // Built inside the loop, so the second format starts from new tables and an empty list of
        // prompts. A4 and its component would otherwise be there twice.
        Ambiente_ordini a;
        Dati_ordini &e = a.e;
        Tabella artcom;
        apriTabella(artcom, QStringLiteral("ARTCOM"));
        aggiungi(e.articoli, {{"CODICE", QStringLiteral("A4")},
                              {"DESC", QStringLiteral("KIT FISSAGGIO")},
                              {"ALIQUOTA", QStringLiteral("22")},
                              {"PREZZO_1", 30}});
        // The component carries a quantity of 0, yet 3 kits bring 3 pieces of A2 below: zero
        // counts as one piece for each kit.
        aggiungi(artcom, {{"CODICEPRO", QStringLiteral("A4")}, {"CODICECOM", QStringLiteral("A2")}, {"QTACOM", 0}});
        Impostazioni_import_excel imp;
        ASSERT_TRUE(Leggi_impostazioni_import_excel(scriviIni(QString::fromLatin1(Layout)), imp));
        const QString file = QDir(Sessione_corrente().Area_comune_2)
                                 .filePath(QStringLiteral("ordine.") + QString::fromLatin1(estensione));
        foglioOrdine(file);
        xlsx::SheetBlock foglio;
        QString errore;
        ASSERT_TRUE(xlsx::readSheet(file, foglio, &errore)) << errore.toStdString();
        const Dati_foglio_ordine d = Leggi_foglio_ordine(foglio, imp);
        EXPECT_EQ(d.nome, QStringLiteral("MARIO BIANCHI"));
        EXPECT_EQ(d.partita_iva, QStringLiteral("01234567897"));
        EXPECT_EQ(d.note, QStringLiteral("CONSEGNA URGENTE"));
        ASSERT_EQ(d.righe.size(), 3u); // A1, ZZ, A4
        // The search works on what was read from the sheet, so it finds the customer's record only
        // if the VAT number got its zero back.
        EXPECT_EQ(Cerca_cliente_foglio(e.clienti, d), e.cliente);

        Ordine_cliente o;
        ASSERT_TRUE(o.Apri());
        e.testata(o);
        QStringList domande;
        // The callback is asked whether a composite article is to bring its components, and true
        // adds them as lines of their own. Recording the questions shows that A4 alone was asked
        // about, once.
        const int n = Importa_righe_foglio(o, d, true, [&](const QString &codice, const QString &descrizione) {
            domande << codice + QStringLiteral(" - ") + descrizione;
            return true;
        });
        EXPECT_EQ(domande, QStringList{QStringLiteral("A4 - KIT FISSAGGIO")});
        // The list has not been cleared since the start, so this also proves that the reading of
        // the sheet was silent. The message gives the row of the sheet, 12, not the position among
        // the lines read.
        EXPECT_EQ(a.servizi.prompts.texts(),
                  QStringList{QStringLiteral("ATTENZIONE !\n\nFoglio Excel riga 12\n\nCodice Articolo : ZZ\n\nCodice "
                                             "Articolo non presente in archivio.\n\nCodice non considerato.")});
        // Two heading lines, A1 10 + 2 free, A4 3 and its component A2 3.
        EXPECT_EQ(n, 5);
        Tabella &b = o.Buffer();
        ASSERT_EQ(b.RecCount(), 5u);
        b.Go(1);
        EXPECT_EQ(b.GetTrimString("DESC"), QString(QLatin1Char('X')).repeated(90));
        b.Go(2);
        EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("SECONDA RIGA"));
        b.Go(3);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
        EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 12);
        // 2 free of 12: 16.67 %; 12 x 9.50 = 114 less 16.67 % = 94.996... -> 95.00.
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 16.67);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 95);
        b.Go(5);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
        EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 3);
        // 95.00 + 90.00 + 60.00 of goods; 12 + 3 + 3 pieces.
        EXPECT_DOUBLE_EQ(o.correnti.merce, 245);
        EXPECT_DOUBLE_EQ(o.correnti.quantita, 18);
    }
}

// The sheet is the block from A1 to its last used cell: a header cell
// outside it is told once and the cells after it stay empty; a line row
// outside it is told when its turn comes and gives no line.
TEST(ImportExcelOrdini, CellsOutsideTheSheetAreTold)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    Impostazioni_import_excel imp;
    // Two places point past the sheet written below: the cell of R_7 lies in row 9, and RIGA_F=7
    // goes one row beyond the last line. Cell 14, in row 4, does exist, which lets the test tell a
    // cell not read from a cell not there.
    ASSERT_TRUE(Leggi_impostazioni_import_excel(
        scriviIni(QStringLiteral("[IMPORT]\r\nCOLONNE IMPORT=1\r\nOMAGGI=0\r\nR_1=1\r\nC_1=2\r\nR_2=2\r\nC_2=2\r\n"
                                 "R_3=3\r\nC_3=2\r\nR_7=9\r\nC_7=2\r\nR_14=4\r\nC_14=2\r\n[IMPORT 1]\r\nRIGA_I=5\r\n"
                                 "RIGA_F=7\r\nCOL_CODICE=1\r\nCOL_QTA=2\r\n")),
        imp));
    const QString file = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("fuori.xlsx"));
    {
        // The used block ends at row 6 and column 3. The inner scope closes the workbook before
        // the file is read back.
        xlsx::Workbook w;
        xlsx::Sheet &s = w.addSheet(QStringLiteral("Ordine"));
        s.setText(1, 2, QStringLiteral("ROSSI SRL"));
        s.setText(2, 2, QStringLiteral("01234567897"));
        s.setText(4, 2, QStringLiteral("INTESTAZIONE"));
        s.setText(5, 1, QStringLiteral("A1"));
        s.setNumber(5, 2, 4.0);
        s.setNumber(5, 3, 1.0);
        s.setText(6, 1, QStringLiteral("A1"));
        s.setNumber(6, 2, 2.0);
        QString errore;
        ASSERT_TRUE(w.save(file, &errore)) << errore.toStdString();
    }
    xlsx::SheetBlock foglio;
    ASSERT_TRUE(xlsx::readSheet(file, foglio));
    a.servizi.prompts.calls.clear();
    const Dati_foglio_ordine d = Leggi_foglio_ordine(foglio, imp);
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("Errore nella lettura della riga 4 - Dati Cliente.")});
    EXPECT_EQ(d.nome, QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(d.partita_iva, QStringLiteral("01234567897"));
    EXPECT_TRUE(d.intestazione.isEmpty()); // cell 14 comes after the failed cell 7

    // Emptied again so that the message of the reading does not mix with the one of the import,
    // which is compared as a whole list.
    a.servizi.prompts.calls.clear();
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    e.testata(o);
    // Rows 5 and 6 give the two lines; row 7 is told and adds nothing. No heading line is added
    // either, because the heading was left empty by the failed cell.
    const int n = Importa_righe_foglio(o, d, false, [](const QString &, const QString &) { return false; });
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nErrore nella lettura dati della riga 7 dal Foglio Excel.")});
    EXPECT_EQ(n, 2);
    EXPECT_EQ(o.Buffer().RecCount(), 2u);
}
