// The packing lists of the two lists by number on the real widgets, read
// back with openpyxl: the heading laid out by Packinglist.ini, the parcels
// in ascending number with their lines by article, the SUM formulas down to
// the spacer row, the summary's formulas over the parcels' cells, the
// palette fills, the number formats, print titles and footer; the button
// hidden without the settings file, a group row refused, a document without
// goods lines, Esc, and the folder kept for the next run.

#include "reports/per_numero/u_ssddtxnum.h"
#include "reports/per_numero/u_ssfatxnum.h"

#include "selezioni/lista_selezione.h"

#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs codice through python3 -c with argomenti as sys.argv[1] onwards and returns what the script
// printed. A failed start, a run past 60 seconds or a non-zero exit gives "ERRORE: " and stderr
// instead, so the caller's comparison fails with the Python traceback in its message.
QString python(const char *codice, const QStringList &argomenti)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral("-c"), QString::fromUtf8(codice)} + argomenti);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("ERRORE: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Rows with nothing in A to G are not printed, so spacers show as gaps in the row numbers. The
// style and value lines read fixed addresses, such as A34 for the summary title or C28 for the
// second parcel's total: if the sample data or the start row change, these must follow. The
// data_only load returns the results stored beside the formulas; openpyxl calculates nothing, so
// the export must have stored them. Margins are read in inches, hence the factor 72 to points.
const char *kLeggi = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
print('sheets', wb.sheetnames)
for r in range(1, ws.max_row + 1):
    v = [ws.cell(r, c).value for c in range(1, 8)]
    if any(x is not None for x in v):
        print(r, '|'.join('' if x is None else str(x) for x in v))
print('fill', ws['A6'].fill.fgColor.rgb, ws['A10'].fill.fgColor.rgb, ws['A34'].fill.fgColor.rgb)
print('font', ws['A6'].font.name, ws['A6'].font.sz, ws['A6'].font.b, ws['D1'].font.b, ws['D2'].font.b,
      ws['A2'].font.b, ws['A4'].font.b, ws['A13'].font.name, ws['A13'].font.sz)
print('format', ws['C13'].number_format, '/', ws['D13'].number_format)
print('border', ws['A13'].border.left.style, ws['A13'].border.left.color.rgb)
print('heights', ws.row_dimensions[8].height, ws.row_dimensions[15].height, ws.row_dimensions[20].height)
print('widths', [int(ws.column_dimensions[c].width) for c in 'ABCDEFG'])
print('merged', sorted(str(m) for m in ws.merged_cells.ranges if m.min_row in (6, 11, 16, 18, 36)))
print('page', ws.print_title_rows, ws.oddFooter.center.text, ws.page_setup.paperSize,
      ws.sheet_properties.pageSetUpPr.fitToPage, ws.page_setup.fitToWidth or 1, ws.page_setup.fitToHeight, ws.print_options.horizontalCentered)
m = ws.page_margins
print('margins', *[round(getattr(m, k) * 72, 2) for k in ('left', 'right', 'top', 'bottom', 'header', 'footer')])
wv = openpyxl.load_workbook(sys.argv[1], data_only=True).active
print('values', wv['C16'].value, wv['D16'].value, wv['F16'].value, wv['C28'].value, wv['D28'].value,
      wv['F28'].value, wv['C37'].value)
)";

// Replaces Packinglist.ini in home with testo, written as Latin-1. A failed ASSERT_TRUE leaves
// this function alone; the caller carries on without the settings.
void scriviIni(const std::filesystem::path &home, const QString &testo)
{
    QFile f(QString::fromStdString((home / "Packinglist.ini").string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo.toLatin1());
}

// RIGAINIZIALE=5 puts the title on row 6, RIGAINICLI and COLONNACLI put the customer block at A1,
// and the headings go to their RIGA and COLONNA, D1 and D2. The blanks round "Ditta Prova" must
// vanish, BOLD=1 makes D1 bold while D2, without the key, stays plain, and the third heading must
// not show in D3. AREA starts empty, so the first file name is proposed without a folder.
const char *kIni = "[AREA]\r\nAREA=\r\n[SETUP]\r\nRIGAINIZIALE=5\r\nINTERIGHE=2\r\nRIGAINICLI=1\r\nCOLONNACLI=1\r\n"
                   "[INTESTAZIONE 1]\r\nDESC= Ditta Prova \r\nBOLD=1\r\nRIGA=1\r\nCOLONNA=4\r\nSIZE=16\r\n"
                   "[INTESTAZIONE 2]\r\nDESC=Via Milano 3\r\nRIGA=2\r\nCOLONNA=4\r\n"
                   "[INTESTAZIONE 3]\r\nDESC=non letta\r\nRIGA=3\r\nCOLONNA=4\r\n";

// The constructor writes the settings, fills the tables and opens the form last, when its data is
// in place. A test then calls conferma() to get the list and vai() to choose the invoice. The
// workbooks go to uscita, which is deleted with its content when the fixture ends.
struct Ambiente_packing : Lista_numero_prova<TFM_SSFATXNUM>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    QTemporaryDir uscita;

    explicit Ambiente_packing(bool con_ini = true)
    {
        if (con_ini)
            scriviIni(area.home, QString::fromLatin1(kIni));
        Tabella causamag, fatture, fatmov, clienti, articoli;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(causamag, {{"DESC", QStringLiteral("FATTURA ACCOMPAGNATORIA")}, {"TIPO", QStringLiteral("F")}});
        // Both invoices carry the key 40/1 of this customer. Its fields fill A2 to A5: the name,
        // DE_AGG2, the address, then postal code, town and province joined in one line.
        aggiungi(clienti, {{"MMCC", 40},
                           {"SSSS", 1},
                           {"RAG_SOC", QStringLiteral("Rossi srl")},
                           {"DE_AGG2", QStringLiteral("Reparto spedizioni")},
                           {"INDIRIZZO", QStringLiteral("Via Roma 1")},
                           {"CAP", QStringLiteral("20100")},
                           {"LOCALITA", QStringLiteral("Milano")},
                           {"PROVINCIA", QStringLiteral("MI")}});
        // PESONETTO is the unit weight of column E and GRUPPO comes out in column G under "Codice
        // Doganale". Article 0042 has no row here, so its E and G cells stay empty and its total
        // weight is 0.
        for (auto [codice, peso, gruppo] :
             {std::tuple{"VITE", 0.125, "7318"}, std::tuple{"BULLONE", 1.235, "7318"}, std::tuple{"ALFA", 2.0, "8501"}})
            aggiungi(articoli, {{"CODICE", QString::fromLatin1(codice)},
                                {"PESONETTO", peso},
                                {"GRUPPO", QString::fromLatin1(gruppo)}});
        const QDate d(2025, 3, 1);
        for (int n : {1, 2})
            aggiungi(fatture, {{"NUMERO", n},
                               {"DATA", d},
                               {"CODCAUSA", 1},
                               {"TIPO_CAUSA", QStringLiteral("F")},
                               {"MMCC", 40},
                               {"SSSS", 1},
                               {"TGEN", 100}});
        // Adds one invoice line. importo goes into IMPXFAT, the amount expected in column D, and
        // pacco decides under which COLLO heading the line comes out.
        auto riga = [&](int numero, const char *tipo, const char *art, double qta, double importo, int pacco) {
            aggiungi(fatmov, {{"NUMERO", numero},
                              {"DATA", d},
                              {"CODCAUSA", 1},
                              {"TIPO", QString::fromLatin1(tipo)},
                              {"ARTICOLO", QString::fromLatin1(art)},
                              {"DESC", QStringLiteral("Descr ") + QString::fromLatin1(art)},
                              {"QTA", qta},
                              {"IMPXFAT", importo},
                              {"PACCO", pacco}});
        };
        // The lines go in neither by parcel nor by article: parcel 2 before 1, BULLONE before
        // 0042, VITE before ALFA. The ascending order expected in the workbook is therefore not
        // the order of entry.
        riga(1, "A", "VITE", 10, 25.5, 2);
        riga(1, "A", "BULLONE", 2.5, 12, 1);
        riga(1, "D", ".3", 0, 0, 1);   // a descriptive line: left out
        riga(1, "A", "0042", 2, 8, 1); // not in ARTICOLI
        riga(1, "A", "ALFA", 1, 5, 2);
        riga(2, "D", ".3", 0, 0, 0); // no goods lines
        apri();
    }
    // Makes row r of the list the current one, which is the invoice the button works on. It needs
    // the list already shown by conferma(); row 0 is invoice 1 and row 1 is invoice 2.
    void vai(int r)
    {
        ui::DataGrid *g = f->Lista()->griglia;
        g->setCurrentIndex(g->gridModel()->index(r, colonna("NUMERO")));
    }
};

} // namespace

// Exports invoice 1 and compares everything read from the workbook, then repeats the export after
// changes to the customer. The steps build on each other: the folder proposed at the second dialog
// is that of the first file chosen.
TEST(PackingList, FatturaLettaConOpenpyxl)
{
    Ambiente_packing a;
    TFM_SSFATXNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_NE(f.TB_PLIST, nullptr);
    EXPECT_TRUE(f.TB_PLIST->isVisible());
    EXPECT_EQ(f.TB_PLIST->toolTip(), QStringLiteral("Genera il Packing List della fattura selezionata"));

    a.vai(0);
    const QString file = QDir(a.uscita.path()).filePath(QStringLiteral("pl.xlsx"));
    // Yes answers the confirmation; the closing message is the second of the two calls counted
    // below. The answers are set before the click because the export asks for them while it runs.
    a.servizi.prompts.answers = {ui::IDYES};
    a.servizi.files.answers = {file};
    f.TB_PLIST->click();
    pump();
    ASSERT_EQ(a.servizi.prompts.calls.size(), 2u) << a.ultimo().toStdString();
    EXPECT_EQ(
        a.servizi.prompts.calls[0].text,
        QStringLiteral("ATTENZIONE !\n\nGenerazione Packing List del documento n° 1 del 01.03.2025.\n\nConfermi ?"));
    EXPECT_EQ(a.servizi.prompts.calls[0].caption, QStringLiteral(" Packing List "));
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Export dei dati in Excel terminato."));
    EXPECT_EQ(a.servizi.files.proposals, QStringList{QStringLiteral("Packing List - 1")});
    // The run leaves both status panels empty (the list's year among them).
    EXPECT_EQ(a.f->SB_INFO->panelText(0), QString());
    EXPECT_EQ(a.f->SB_INFO->panelText(1), QString());

    // R = 5: title on 6, reference on 7, spacer 8. Parcel 1 (0042, BULLONE)
    // from 9: lines 13-14, spacer 15, totals 16 over C13:C15; gross 18,
    // volume 19, spacer 20. Parcel 2 (ALFA, VITE): lines 25-26, totals 28.
    // Weights: 2,5 × 1,235 = 3,0875 -> 3,088; 10 × 0,125 = 1,25; 1 × 2 = 2.
    // Totals: parcel 1 C 2 + 2,5 = 4,5, D 8 + 12 = 20, F 0 + 3,088;
    // parcel 2 C 11, D 30,5, F 3,25; net weight 3,088 + 3,25 = 6,338.
    const QString nbsp = QString(QChar(0xA0));
    // %1 is the no-break space before each article code. 0042 is passed as %2 because QString::arg
    // reads up to two digits after the percent sign, so "%10042" would be taken for place marker
    // %10. The net weight on row 37 adds the parcels' rounded totals, 3.088 + 3.25 = 6.338;
    // unrounded weights would give 6.3375. Rows 38 and 39 add G18, G30, G19 and G31, which the
    // export leaves blank, so the sums follow once gross weights and volumes are typed there.
    const QString atteso =
        QStringLiteral("sheets ['Pagina 1']\n"
                       "1 Spett.le|||Ditta Prova|||\n"
                       "2 Rossi srl|||Via Milano 3|||\n"
                       "3 Reparto spedizioni||||||\n"
                       "4 Via Roma 1||||||\n"
                       "5 20100 Milano MI||||||\n"
                       "6 PACKING LIST||||||\n"
                       "7 Riferimento documento n° 1 del 01.03.2025||||||\n"
                       "10 COLLO N° 1||||||\n"
                       "11 Codice|Descrizione|Q.ta|Importo Netto|Peso Netto (Kg)||Codice Doganale\n"
                       "12 ||||unitario|totale|\n"
                       "13 %1%2|Descr 0042|2|8||0|\n"
                       "14 %1BULLONE|Descr BULLONE|2.5|12|1.235|3.088|7318\n"
                       "16 totali ||=SUM(C13:C15)|=SUM(D13:D15)||=SUM(F13:F15)|\n"
                       "18 Peso Lordo Kg.||||||\n"
                       "19 Volume m³||||||\n"
                       "22 COLLO N° 2||||||\n"
                       "23 Codice|Descrizione|Q.ta|Importo Netto|Peso Netto (Kg)||Codice Doganale\n"
                       "24 ||||unitario|totale|\n"
                       "25 %1ALFA|Descr ALFA|1|5|2|2|8501\n"
                       "26 %1VITE|Descr VITE|10|25.5|0.125|1.25|7318\n"
                       "28 totali ||=SUM(C25:C27)|=SUM(D25:D27)||=SUM(F25:F27)|\n"
                       "30 Peso Lordo Kg.||||||\n"
                       "31 Volume m³||||||\n"
                       "34 RIEPILOGO FINALE||||||\n"
                       "36 Colli N°||2||||\n"
                       "37 Peso netto Kg.||=F16+F28||||\n"
                       "38 Peso lordo Kg.||=G18+G30||||\n"
                       "39 Volume m³||=G19+G31||||\n"
                       "fill FFCCFFCC FFFFFFCC FFCCFFFF\n"
                       "font Verdana 14.0 True True False True False Arial 9.0\n"
                       "format #,##0.000;-#,##0.000;# / #,##0.00;-#,##0.00;#\n"
                       "border thin FF808080\n"
                       "heights 6.0 6.0 6.0\n"
                       "widths [15, 50, 12, 12, 13, 18, 18]\n"
                       "merged ['A11:A12', 'A16:B16', 'A18:F18', 'A36:B36', 'A6:G6', 'B11:B12', 'C11:C12', "
                       "'C36:G36', 'D11:D12', 'E11:F11', 'G11:G12']\n"
                       "page $1:$8 Pagina &P di &N 9 True 1 0 True\n"
                       "margins 15.0 15.0 18.0 28.0 15.0 15.0\n"
                       "values 4.5 20 3.088 11 30.5 3.25 6.338")
            .arg(nbsp, QStringLiteral("0042"));
    EXPECT_EQ(python(kLeggi, {file}).toStdString(), atteso.toStdString());
    // The folder of the file chosen is proposed next time.
    a.servizi.prompts.answers = {ui::IDNO};
    // With No the run ends before the save dialog, so the number of proposals stays at the one of
    // the first run.
    f.TB_PLIST->click();
    pump();
    EXPECT_EQ(a.servizi.files.proposals.size(), 1);
    a.servizi.prompts.answers = {ui::IDYES};
    f.TB_PLIST->click();
    pump();
    ASSERT_EQ(a.servizi.files.proposals.size(), 2);
    EXPECT_EQ(a.servizi.files.proposals.at(1), QDir(a.uscita.path()).filePath(QStringLiteral("Packing List - 1")));

    // Without a postal code the town starts the postal line.
    {
        Tabella clienti;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        // GoTop() is enough to find the row, since the table holds one customer. The change is
        // committed and the handle leaves its scope before the next export reads the customer.
        clienti.GoTop();
        clienti.ReplaceString("CAP", QString());
        clienti.Commit();
    }
    const QString senza_cap = QDir(a.uscita.path()).filePath(QStringLiteral("senza_cap.xlsx"));
    a.servizi.prompts.answers = {ui::IDYES};
    a.servizi.files.answers = {senza_cap};
    f.TB_PLIST->click();
    pump();
    const QString letto = python(kLeggi, {senza_cap});
    // The line breaks on both sides tie the match to the whole of row 5, so "5 20100 Milano MI" or
    // a row 15 would not pass.
    EXPECT_TRUE(letto.contains(QStringLiteral("\n5 Milano MI||||||\n"))) << letto.toStdString();
    // A short postal code: one blank before the town, not the field's width.
    {
        Tabella clienti;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        clienti.GoTop();
        clienti.ReplaceString("CAP", QStringLiteral("201"));
        clienti.Commit();
    }
    const QString corto = QDir(a.uscita.path()).filePath(QStringLiteral("cap_corto.xlsx"));
    a.servizi.prompts.answers = {ui::IDYES};
    a.servizi.files.answers = {corto};
    f.TB_PLIST->click();
    pump();
    const QString letto_corto = python(kLeggi, {corto});
    EXPECT_TRUE(letto_corto.contains(QStringLiteral("\n5 201 Milano MI||||||\n"))) << letto_corto.toStdString();
}

// After the first block one environment goes through the cases in turn, and their order matters:
// AREA must still be empty when the cancelled dialog is checked, because the Esc case after it
// stores the folder.
TEST(PackingList, RifiutiEAbbandono)
{
    {
        // Without Packinglist.ini the button is not offered.
        Ambiente_packing a(false);
        a.conferma();
        // The list itself must have come up, otherwise a hidden button would prove nothing about
        // the settings file.
        ASSERT_TRUE(a.f->Risultato());
        EXPECT_FALSE(a.f->TB_PLIST->isVisible());
    }
    Ambiente_packing a;
    TFM_SSFATXNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    // Invoice 2 holds no goods lines: no dialog.
    a.vai(1);
    a.servizi.prompts.answers = {ui::IDYES};
    f.TB_PLIST->click();
    pump();
    EXPECT_EQ(a.ultimo(),
              QStringLiteral("ATTENZIONE !\n\nDocumento senza dettagli utili per la generazione del Packing List."));
    EXPECT_TRUE(a.servizi.files.proposals.isEmpty());
    // The save dialog abandoned: nothing written, the folder kept.
    a.vai(0);
    // No file answer is set, which stands for the cancelled dialog. The dialog does open, as the
    // proposal counted below shows, but AREA stays empty.
    a.servizi.prompts.answers = {ui::IDYES};
    f.TB_PLIST->click();
    pump();
    EXPECT_EQ(a.servizi.files.proposals.size(), 1);
    EXPECT_EQ(IniFile::read(a.area.home / "Packinglist.ini", QStringLiteral("AREA"), QStringLiteral("AREA")),
              QString());
    // Esc answered Yes: no file, no closing message; the folder kept.
    const QString file = QDir(a.uscita.path()).filePath(QStringLiteral("esc.xlsx"));
    a.servizi.prompts.calls.clear();
    // The first Yes confirms the export, the second confirms leaving it. A closing message would
    // be a third call and break the count below.
    a.servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    a.servizi.files.answers = {file};
    QObject bersaglio;
    // The key is queued before the click and delivered when the export lets events through.
    // bersaglio is a bare QObject that does nothing with it, so the question that follows shows
    // that the export notices an Esc addressed to another object. postEvent() takes ownership of
    // the event, which must therefore be created with new.
    QCoreApplication::postEvent(&bersaglio, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    f.TB_PLIST->click();
    pump();
    ASSERT_EQ(a.servizi.prompts.calls.size(), 2u);
    EXPECT_EQ(a.servizi.prompts.calls[1].text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(a.servizi.prompts.calls[1].caption, QStringLiteral(" Export Dati "));
    // The workbook must be absent under its final name and under .tmp, so that the interrupted run
    // leaves no partial file there.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".tmp")));
    // The folder is stored once a file has been chosen, even though this run then writes nothing.
    EXPECT_EQ(IniFile::read(a.area.home / "Packinglist.ini", QStringLiteral("AREA"), QStringLiteral("AREA")),
              a.uscita.path());
    // A file that cannot be saved: its message as it stands, then the closing one.
    a.servizi.prompts.calls.clear();
    a.servizi.prompts.answers = {ui::IDYES};
    // No folder manca exists inside uscita, so the file cannot be created there.
    a.servizi.files.answers = {QDir(a.uscita.path()).filePath(QStringLiteral("manca/pl.xlsx"))};
    f.TB_PLIST->click();
    pump();
    const QStringList testi = a.servizi.prompts.texts();
    ASSERT_GE(testi.size(), 2);
    EXPECT_EQ(testi.at(testi.size() - 2),
              QStringLiteral("ATTENZIONE !\n\nErrore nel salvataggio del file Excel.\nFile non creato."));
    EXPECT_EQ(testi.last(), QStringLiteral("ATTENZIONE ! Export dei dati in Excel terminato."));
}

// Uses the list fixture directly, since Ambiente_packing is tied to the invoice form and its data.
// Columns E and F are expected 12 and 13 wide here, against 13 and 18 for the invoice.
TEST(PackingList, DdtConLeSueLarghezze)
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    // With INTERIGHE=-1 the totals on row 12 and the number of parcels on row 20 stand eight rows
    // apart, just as rows 28 and 36 do in the invoice test, where INTERIGHE is 2.
    scriviIni(area.home, QStringLiteral("[SETUP]\r\nRIGAINIZIALE=0\r\nINTERIGHE=-1\r\n"));
    Tabella causamag, bolle, bolmov;
    apriTabella(causamag, QStringLiteral("CAUSAMAG"));
    apriTabella(bolle, QStringLiteral("BOLLE"));
    apriTabella(bolmov, QStringLiteral("BOLMOV"));
    aggiungi(
        causamag,
        {{"DESC", QStringLiteral("DDT VENDITA")}, {"TIPO", QStringLiteral("B")}, {"CLI_FOR", QStringLiteral("C")}});
    const QDate d(2025, 4, 2);
    aggiungi(bolle, {{"NUMERO", 7}, {"DATA", d}, {"CODCAUSA", 1}, {"STATO", QStringLiteral("E")}});
    // Column D must take IMPNETTO: the total is 12.5, where IMPORTO would give 198. PACCO is not
    // set, so both lines fall in parcel 0, which still counts as one parcel in C20. For an article
    // not in ARTICOLI the unit weight cell holds 0 here, while the invoice's sheet leaves it
    // empty.
    for (auto [art, qta, netto] : {std::tuple{"B", 4.0, 10.0}, std::tuple{"A", 1.0, 2.5}})
        aggiungi(bolmov, {{"NUMERO", 7},
                          {"DATA", d},
                          {"CODCAUSA", 1},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QString::fromLatin1(art)},
                          {"QTA", qta},
                          {"IMPORTO", 99},
                          {"IMPNETTO", netto}});
    Lista_numero_prova<TFM_SSDDTXNUM> a;
    a.apri();
    a.conferma();
    ASSERT_TRUE(a.f->Risultato()) << a.ultimo().toStdString();
    ASSERT_TRUE(a.f->TB_PLIST->isVisible());
    EXPECT_EQ(a.f->TB_PLIST->toolTip(), QStringLiteral("Genera il Packing List del DDT selezionato"));
    ui::DataGrid *g = a.f->Lista()->griglia;
    g->setCurrentIndex(g->gridModel()->index(0, a.colonna("NUMERO")));
    QTemporaryDir uscita;
    // The name has no extension: the export adds .xlsx, and the script reads the file under that
    // name.
    const QString file = QDir(uscita.path()).filePath(QStringLiteral("ddt"));
    a.servizi.prompts.answers = {ui::IDYES};
    a.servizi.files.answers = {file};
    a.f->TB_PLIST->click();
    pump();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Export dei dati in Excel terminato."));
    EXPECT_EQ(a.servizi.files.proposals, QStringList{QStringLiteral("Packing List DDT - 7")});
    // R 0 counts as 1: title on 2, spacer 4, parcel 0 from 5: lines 9-10
    // (A before B), totals 12 with the net amounts 2,5 + 10; no heading
    // line, the customer block "Spett.le" alone (no customer).
    EXPECT_EQ(python(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
wv = openpyxl.load_workbook(sys.argv[1], data_only=True).active
print(ws['A1'].value, ws['A2'].value, ws['A6'].value, ws['A9'].value.strip(), ws['D9'].value, ws['A10'].value.strip(),
      ws['D12'].value, wv['D12'].value, ws['C20'].value, ws.print_title_rows)
print([int(ws.column_dimensions[c].width) for c in 'ABCDEFG'])
print(repr(ws['E9'].value), repr(ws['F9'].value), ws['E9'].number_format)
)",
                     {file + QStringLiteral(".xlsx")}),
              QStringLiteral("Spett.le PACKING LIST COLLO N° 0 A 2.5 B =SUM(D9:D11) 12.5 1 $1:$4\n"
                             "[15, 50, 12, 12, 12, 13, 18]\n"
                             // Neither article is in ARTICOLI: unit and total weight 0, blank under the format.
                             "0 0 #,##0.000;-#,##0.000;#"));
}
