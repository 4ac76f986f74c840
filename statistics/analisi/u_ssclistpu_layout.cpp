// The built-in layout of the customer points statistic: A4 portrait, the
// company heading with the title and the periods, the three selection
// lines, the description and five figures; a header per upper-level group
// with the group's subtotals (switched by PP_STAMPA.TAG = levels - 1), the
// deepest rows as detail lines, their totals at the end.

#include "statistics/analisi/u_ssclistpu.h"

#include "platform/report/report_model.h"
#include "statistics/comune/layout_analisi.h"

namespace vorn {

namespace layout_punti {

using namespace layout_analisi;

// The expressions further down spell this name out as text, so changing it here alone would leave
// them pointing at a missing pipeline.
const QString kStampa = QStringLiteral("PP_STAMPA");
constexpr double kLarghezza = 190;

// One figure column: campo is both the field read and the end of the element's name, importo
// selects the amount format.
struct Cifra
{
    const char *campo;
    double x, w;
    bool importo;
};
// The columns touch (78 + 22 = 100) and the last ends at 167 + 23 = 190, the full width. The
// headings in Layout_interno repeat these positions by hand, so a moved column must be moved there
// too.
const Cifra kCifre[] = {{"QTAFAT", 78, 22, false},
                        {"QTAFATPRE", 100, 22, false},
                        {"QTADIF", 122, 22, false},
                        {"IMPFAT", 144, 23, true},
                        {"IMPFATPRE", 167, 23, true}};

// The five figures of the current row.
void Cifre(Band &b, const QString &prefisso, bool grassetto)
{
    for (const Cifra &c : kCifre) {
        // The prefix keeps names apart between bands, as in G1_QTAFAT and DB_QTAFAT. Columns that
        // are not amounts get an empty format.
        Element e = Campo(prefisso + QString::fromLatin1(c.campo), c.x, 0.5, c.w, kStampa, QString::fromLatin1(c.campo),
                          c.importo ? kImporto : QString(), false, Align::Right);
        e.font.bold = grassetto;
        b.elements.push_back(e);
    }
}

// The figures are plain fields, not sums: the row that opens the group must already carry its
// subtotals. The title is given 76, short of the first figure at 78.
Band Gruppo(int n)
{
    Band b = Testata_livello(n, 76);
    Cifre(b, QStringLiteral("G%1_").arg(n), true);
    return b;
}

} // namespace layout_punti

// The bands are added from the page header through the group headers, detail and group footers to
// the summary. Texts left empty are found by name and filled through Etichette.
QByteArray TFM_SSCLISTPU::Layout_interno()
{
    using namespace layout_punti;
    ReportTemplate r;
    r.title = QStringLiteral("Clienti - Statistiche Punti");
    r.landscape = false;
    r.pipeline = kStampa;
    report::PipelineDecl righe{kStampa, {}};
    // Taken from the definition that also creates the work table, so a field added there is
    // declared here without further change.
    for (const Campo_analisi &c : Tabella_clifart().campi)
        righe.fields << QString::fromLatin1(c.nome);
    r.pipelines.push_back(righe);
    r.pipelines.push_back({QStringLiteral("PP_DITTA"),
                           {QStringLiteral("DI_RAGIONE"), QStringLiteral("DI_INDIRIZ"), QStringLiteral("DI_CAPCITT"),
                            QStringLiteral("DI_PARTITA"), QStringLiteral("DI_ANNOLAV")}});

    Band testata;
    testata.kind = BandKind::PageHeader;
    testata.height = 48;
    testata.elements.push_back(Linea(QStringLiteral("LN_DITTA1"), 0, 80));
    Ditta_testata(testata);
    // Moves and widens what Ditta_testata has just added. It must run before the title and the
    // other labels go in, or they would be shifted and set to width 80 as well; lines are left
    // alone.
    for (Element &e : testata.elements)
        if (e.kind != ElementKind::Line)
            e.y += 1, e.w = 80;
    testata.elements.push_back(Linea(QStringLiteral("LN_DITTA2"), 21, 80));
    Element titolo = Etichetta(QStringLiteral("LBS_TITOLO"), 82, 0, 80, 6,
                               QStringLiteral("STATISTICHE PUNTEGGI CLIENTI "), 11, true, Align::Center);
    titolo.font.italic = true;
    testata.elements.push_back(titolo);
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_INTESTAZIONE"), 82, 6.5, 80, 5, {}, 9, true, Align::Center));
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_PERIODO"), 82, 11.5, 80, 4, {}, 8, false, Align::Center));
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_PERIODOPRE"), 82, 15.5, 80, 4, {}, 8, false, Align::Center));
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_DATAELAB"), 164, 0, 26, 4, {}, 8, false, Align::Right));
    testata.elements.push_back(Numero_pagina(QStringLiteral("SV_PAGINA"), 150, 5, 40));
    for (int i = 1; i <= 3; ++i)
        testata.elements.push_back(
            Etichetta(QStringLiteral("LBS_INTE%1").arg(i), 0, 22 + (i - 1) * kRiga, kLarghezza, kRiga, {}, 7));
    // Top of the column headings; the elements below are placed from it. The closing rule at y + 2
    // * kRiga + 0.5 has to stay within the band height of 48.
    const double y = 36;
    testata.elements.push_back(Linea(QStringLiteral("LN_TESTATA1"), y - 0.5, kLarghezza));
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_DESCRIZIONE"), 0, y + kRiga, 76, kRiga, {}, kCorpo, true));
    testata.elements.push_back(Etichetta(QStringLiteral("LB_PUNTEGGIO"), 78, y, 66, kRiga, QStringLiteral("PUNTEGGIO"),
                                         kCorpo, true, Align::Center));
    testata.elements.push_back(Etichetta(QStringLiteral("LB_IMPORTO"), 144, y, 46, kRiga,
                                         QStringLiteral("IMPORTO X PUNTEGGIO"), kCorpo, true, Align::Center));
    // The current year is read from the company pipeline; the previous one has no pipeline here
    // and arrives as label text.
    const auto anno = [&](const char *nome, double x, double w) {
        Element e = Campo(QString::fromLatin1(nome), x, y + kRiga, w, QStringLiteral("PP_DITTA"),
                          QStringLiteral("DI_ANNOLAV"), {}, false, Align::Right);
        e.font.bold = true;
        testata.elements.push_back(e);
    };
    anno("DB_ANNOQ", 78, 22);
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_QANNO"), 100, y + kRiga, 22, kRiga, {}, kCorpo, true, Align::Right));
    testata.elements.push_back(Etichetta(QStringLiteral("LB_DIF"), 122, y + kRiga, 22, kRiga, QStringLiteral("Dif."),
                                         kCorpo, true, Align::Right));
    anno("DB_ANNOF", 144, 23);
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_FANNO"), 167, y + kRiga, 23, kRiga, {}, kCorpo, true, Align::Right));
    testata.elements.push_back(Linea(QStringLiteral("LN_TESTATA2"), y + 2 * kRiga + 0.5, kLarghezza));
    r.bands.push_back(testata);

    for (int n = 1; n <= 3; ++n) {
        // Three groups are declared whatever the number of levels. With three levels TAG is 2, so
        // groups 1 and 2 break on their index, while group 3 yields a constant "" and does not
        // break by itself.
        r.groups.push_back({QStringLiteral("Group%1").arg(n),
                            QStringLiteral("IIF(PP_STAMPA.TAG>=%1,PP_STAMPA.INDICE%1,\"\")").arg(n)});
        r.bands.push_back(Gruppo(n));
    }

    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = kRiga;
    // Rows marked "*" are the subtotals already shown by the group headers; without this rule they
    // would print again as detail.
    dettaglio.visibleRule = QStringLiteral("PP_STAMPA.TIPO<>\"*\"");
    Element descrizione = Etichetta(QStringLiteral("DB_DESCRIZIONE"), 9, 0.5, 67, kRiga, {});
    // Created as a label and turned into a field, because its text comes from an expression that
    // depends on the level.
    descrizione.kind = ElementKind::Field;
    descrizione.expression = Testo_livello_dettaglio();
    dettaglio.elements.push_back(descrizione);
    Cifre(dettaglio, QStringLiteral("DB_"), false);
    r.bands.push_back(dettaglio);
    // Innermost first, so the footers close in the reverse order of the headers.
    for (int n = 3; n >= 1; --n)
        r.bands.push_back(Piede_livello(n, kLarghezza));

    Band sommario;
    sommario.kind = BandKind::Summary;
    sommario.height = kRiga + 3;
    sommario.elements.push_back(Linea(QStringLiteral("LN_TOTALI"), 0.5, kLarghezza));
    sommario.elements.push_back(
        Etichetta(QStringLiteral("LB_TOTALI"), 0, 1.5, 60, kRiga, QStringLiteral("TOTALI"), kCorpo, true));
    for (const Cifra &c : kCifre) {
        Element e = Campo(QStringLiteral("TOT_") + QString::fromLatin1(c.campo), c.x, 1.5, c.w, {}, {},
                          c.importo ? kImporto : QStringLiteral("#0.0000"), true, Align::Right);
        // Campo only supplies position and format; pipeline and field are cleared because the
        // value comes from the expression.
        e.kind = ElementKind::Calc;
        e.pipeline.clear();
        e.field.clear();
        // Subtotal rows count as 0, or amounts would be added more than once: details of 10 and 5
        // under a subtotal of 15 must total 15, not 30.
        e.expression = QStringLiteral("IIF(PP_STAMPA.TIPO=\"*\",0,PP_STAMPA.%1)").arg(QString::fromLatin1(c.campo));
        e.font.bold = true;
        sommario.elements.push_back(e);
    }
    r.bands.push_back(sommario);
    return report::toXml(r).toUtf8();
}

} // namespace vorn
