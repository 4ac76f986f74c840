// The built-in layout of the article turnover analysis: A4 landscape, the
// company heading, title, grouping and order, period and selection lines;
// per row the text, net and gross turnover, mean discount, share of the
// total and running sum, latest date, quantity and the margin figures; a
// group header and footer on GR1 when grouping in detail (REPORT.TAG the
// grouping, PP_OPZIONI.TAG the list type), the totals at the end.

#include "statistics/analisi/u_ssartafa.h"

#include "platform/report/report_model.h"
#include "platform/ui/bgr_color.h"
#include "statistics/comune/layout_analisi.h"

#include <cstdint>
#include <tuple>

namespace vorn {

namespace layout_fatturato {

using namespace layout_analisi;

// Builds a report template in memory, band by band, and returns it serialised as UTF-8 XML.
// Nothing is computed here: shares, margins, visibility and headings are written as expression
// text that the report evaluates while printing. Small helpers shared by the bands produce the
// margin formula, the coloured backgrounds and the block of totals. The expressions refer to
// pipelines, fields, groups and other elements by name, so renaming one means changing each string
// that mentions it. A band is copied into the template when pushed, so it has to be complete by
// then.
const QString kStampaFat = QStringLiteral("PP_STAMPA");
// Right edge of the layout: the last column, the margin, starts at 262 and is 15 wide, ending
// exactly here. Rules and full-width labels use the same value.
constexpr double kLarghezzaFat = 277;
// Grouping in detail: the group bands and the row text GR2.
const QString kDettaglioGruppi = QStringLiteral("(REPORT.TAG>0) .AND. (PP_OPZIONI.TAG=0)");

// The figures of a row, a group footer and the summary (share and running
// sum are calcs of their own).
const Cifra_riga kCifreFat[] = {{"TOTFAT", "#,0.00", 82, 22},   {"TOTLOR", "#,0.00", 104, 22},
                                {"TOTQTA", "#,0.###", 186, 18}, {"TOTFATCOS", "#,0.00", 204, 20},
                                {"TOTCOS", "#,0.00", 224, 20},  {"TOTPRO", "#,0.00", 244, 18}};

// Returns expression text, not a number. The difference is always divided by the larger operand:
// X=200, Y=150 gives 100-75=25, while X=150, Y=200 gives -(100-75)=-25. The first test also keeps
// zero out of both divisions. The operands are pasted in as they are, so a sum must arrive already
// in parentheses or the division would take only one of its terms.
QString margine_fat(const QString &x, const QString &y)
{
    // 0 when either is 0 or they are equal; below: -(100 - X/Y*100).
    return QStringLiteral("IIF((%1=0) .OR. (%2=0) .OR. (%1=%2),0,IIF(%1<%2,-(100-%1/%2*100),100-%2/%1*100))").arg(x, y);
}

// Behind a margin cell: light red when cost plus commission exceed the
// turnover with a cost, else white, or light green in a group footer (the
// grid's footers have colours of their own).
void Sfondi_margine(Band &b, const QString &prefisso, const Element &m, const QString &fatturato, const QString &costi,
                    bool verde)
{
    // Strictly greater: with costs of 120 on a turnover of 100 the red shape shows, with costs of
    // exactly 100 it does not.
    const QString oltre = costi + QStringLiteral(">") + fatturato;
    // Colours are in blue-green-red order, so 0x00ECECFF has full red and is the light red. The
    // second rule is the negation of the first, so one of the two shapes shows, not both.
    const std::tuple<const char *, uint32_t, QString> sfondi[] = {
        {"SH_MARGINER", 0x00ECECFF, oltre},
        {"SH_MARGINEV", verde ? 0x00F4FFEA : 0x00FFFFFF, QStringLiteral(".NOT. (") + oltre + QStringLiteral(")")}};
    // Position and width are copied from the margin cell, so the cell must have its final place
    // before this call. Callers add the cell itself to the band after the shapes, to keep the
    // figure on top of them.
    for (const auto &[nome, colore, regola] : sfondi) {
        Element sfondo;
        sfondo.kind = ElementKind::Shape;
        sfondo.name = prefisso + QString::fromLatin1(nome);
        sfondo.x = m.x;
        sfondo.y = m.y;
        sfondo.w = m.w;
        sfondo.h = kRiga;
        sfondo.penWidth = 0;
        sfondo.background = ui::bgrColor(colore).name();
        sfondo.visibleRule = regola;
        b.elements.push_back(sfondo);
    }
}

// The sums, share and margin of a group footer or of the summary.
void Totali_fat(Band &b, const QString &prefisso, const QString &reset, double y, bool verde)
{
    // Each sum is named prefix plus field, for example GR_TOTFAT. The share and margin below read
    // the sums back by these names, so each band needs a prefix of its own.
    for (const Cifra_riga &c : kCifreFat)
        b.elements.push_back(Somma(prefisso + QString::fromLatin1(c.campo), c, y, kStampaFat, reset));
    // The share of the total and the margin over the band's sums.
    const auto v = [&prefisso](const char *campo) {
        // Refers to the accumulated result of a sum in this band, not to the field of the current
        // row.
        return prefisso + QString::fromLatin1(campo) + QStringLiteral(".VALUE");
    };
    Element quota = Campo(prefisso + QStringLiteral("PESO"), 128, y, 14, {}, {}, QStringLiteral("#0.###;-#0.###; "),
                          true, Align::Right);
    // The divisor is the overall total even in a group footer: a group of 250 out of 1000 prints
    // 25. A zero total gives 0 instead of a division by zero, and the blank third part of the
    // format leaves a zero share empty.
    quota.expression =
        QStringLiteral("IIF(PP_OPZIONI.TOTALEFAT=0,0,") + v("TOTFAT") + QStringLiteral("*100/PP_OPZIONI.TOTALEFAT)");
    b.elements.push_back(quota);
    Element m = Campo(prefisso + QStringLiteral("MARGINE"), 262, y, 15, {}, {}, QStringLiteral("#0.##;-#0.##; "), true,
                      Align::Right);
    const QString costi = QStringLiteral("(") + v("TOTCOS") + QStringLiteral("+") + v("TOTPRO") + QStringLiteral(")");
    // Worked out again from the sums, because row percentages cannot be added or averaged.
    // Turnovers of 100 and 300 with costs of 50 and 270 have margins of 50 and 10, but together
    // 400 against 320 gives 20.
    m.expression = margine_fat(v("TOTFATCOS"), costi);
    m.font.bold = true;
    Sfondi_margine(b, prefisso, m, v("TOTFATCOS"), costi, verde);
    b.elements.push_back(m);
    // Starts as a label and is turned into a sum of SENZACOSTO. It sits one row below the figures,
    // so a band using this helper must be at least two rows high plus its starting offset.
    Element senza = Etichetta(prefisso + QStringLiteral("SENZA"), 0, y + kRiga, 70, kRiga, {}, kCorpo, true);
    senza.kind = ElementKind::Calc;
    senza.pipeline = kStampaFat;
    senza.field = QStringLiteral("SENZACOSTO");
    senza.calc = report::CalcKind::Sum;
    senza.reset = reset;
    // The caption is part of the number format, so blankWhenZero removes caption and count
    // together when no article lacks a cost.
    senza.format = QStringLiteral("Articoli senza Costo : #0");
    senza.blankWhenZero = true;
    b.elements.push_back(senza);
}

} // namespace layout_fatturato

QByteArray TFM_SSARTAFA::Layout_interno()
{
    using namespace layout_fatturato;
    ReportTemplate r;
    r.title = QStringLiteral("Articoli - Analisi Fatturato");
    r.landscape = true;
    r.pipeline = kStampaFat;
    // Declares the columns the expressions and cells below draw on. PREMED and COSTO are declared
    // too, although no band prints them.
    r.pipelines.push_back(
        {kStampaFat,
         {QStringLiteral("GR1"), QStringLiteral("GR2"), QStringLiteral("DATAULTIMA"), QStringLiteral("TOTFAT"),
          QStringLiteral("TOTQTA"), QStringLiteral("TOTCOS"), QStringLiteral("TOTFATCOS"), QStringLiteral("TOTPRO"),
          QStringLiteral("TOTLOR"), QStringLiteral("SENZACOSTO"), QStringLiteral("MARGINE"), QStringLiteral("PREMED"),
          QStringLiteral("COSTO"), QStringLiteral("SCONTO")}});
    r.pipelines.push_back(Pipeline_ditta());
    r.pipelines.push_back({QStringLiteral("PP_OPZIONI"),
                           {QStringLiteral("TOTALEFAT"), QStringLiteral("RAGGRUPPA"), QStringLiteral("RIEPILOGO")}});

    Band t;
    t.kind = BandKind::PageHeader;
    t.height = 44;
    Ditta_testata(t);
    t.elements.push_back(Etichetta(QStringLiteral("LBS_TITOLO"), 90, 0, 110, 6,
                                   QStringLiteral("Analisi Fatturato Articoli"), 11, true, Align::Center));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_INTESTAZIONE"), 90, 6, 110, 4, {}, 8, true, Align::Center));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_INTEORD"), 90, 10, 110, 4, {}, 8, false, Align::Center));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_PERIODO"), 90, 14, 110, 4, {}, 8, false, Align::Center));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_DATAELAB"), 237, 0, 40, 4, {}, 8, false, Align::Right));
    t.elements.push_back(Numero_pagina(QStringLiteral("SV_PAGINA"), 217, 5, 60));
    Element totale = Etichetta(QStringLiteral("LBS_TOTALEFAT"), 237, 10, 40, 4, {}, 8, false, Align::Right);
    totale.visible = false;
    t.elements.push_back(totale);
    t.elements.push_back(Etichetta(QStringLiteral("LBS_INTE1"), 0, 20, kLarghezzaFat, kRiga, {}, 7));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_INTE2"), 0, 24, kLarghezzaFat, kRiga, {}, 7));
    const double y = 33;
    t.elements.push_back(Linea(QStringLiteral("LN_TESTA1"), y - 0.5, kLarghezzaFat));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_DESCRIZIONE"), 0, y + kRiga, 70, kRiga,
                                   QStringLiteral("Articolo"), kCorpo, true));
    // Adds a two-line column heading as two labels, the second named with the suffix _2. The texts
    // are read as UTF-8 because one of them has an accented letter.
    const auto testa = [&](const char *nome, double x, double w, const char *r1, const char *r2) {
        t.elements.push_back(
            Etichetta(QString::fromLatin1(nome), x, y, w, kRiga, QString::fromUtf8(r1), kCorpo, true, Align::Right));
        t.elements.push_back(Etichetta(QString::fromLatin1(nome) + QStringLiteral("_2"), x, y + kRiga, w, kRiga,
                                       QString::fromUtf8(r2), kCorpo, true, Align::Right));
    };
    // Spans the five turnover columns, from 70 to the end of the running sum at 164. The margin
    // caption further down does the same from 202 to 277.
    t.elements.push_back(Etichetta(QStringLiteral("LB_FATTURATO"), 70, y - 4.5, 94, kRiga,
                                   QStringLiteral("F  A  T  T  U  R  A  T  O"), kCorpo, true, Align::Center));
    testa("LB_NETTO", 70, 22, "", "netto");
    testa("LB_LORDO", 92, 22, "", "lordo");
    testa("LB_SCONTO", 114, 14, "% sconto", "medio");
    testa("LB_PESO", 128, 14, "% sul", "totale");
    testa("LB_PROGR", 142, 22, "", "progressivo");
    testa("LB_DATA", 164, 18, "data", "ultima");
    testa("LB_QTA", 182, 20, "", "quantità");
    t.elements.push_back(Etichetta(QStringLiteral("LB_MARGINE"), 202, y - 4.5, 75, kRiga,
                                   QStringLiteral("PER IL CALCOLO DEL MARGINE"), kCorpo, true, Align::Center));
    testa("LB_FATCOS", 202, 20, "fatturato", "x costo");
    testa("LB_COS", 222, 20, "costo su", "fatturato");
    testa("LB_PRO", 242, 20, "totale", "provvigione");
    testa("LB_MAR", 262, 15, "% di", "margine");
    t.elements.push_back(Linea(QStringLiteral("LN_TESTA2"), y + 2 * kRiga + 0.5, kLarghezzaFat));
    r.bands.push_back(t);

    // Outside detail grouping the expression is a constant, so the group never breaks on a change
    // of GR1. When grouping, rows must arrive ordered by GR1, otherwise one group is split over
    // several headers and footers.
    r.groups.push_back(
        {QStringLiteral("GR_GR1"), QStringLiteral("IIF(") + kDettaglioGruppi + QStringLiteral(",PP_STAMPA.GR1,\"\")")});
    Band gt;
    gt.kind = BandKind::GroupHeader;
    gt.group = QStringLiteral("GR_GR1");
    gt.height = kRiga + 1.5;
    gt.visibleRule = kDettaglioGruppi;
    Element intestazione = Etichetta(QStringLiteral("DB_GRUPPO"), 0, 0.5, kLarghezzaFat, kRiga, {}, kCorpo, true);
    intestazione.kind = ElementKind::Field;
    static const char *const titoli[] = {"",
                                         "Tipo Prodotto : ",
                                         "Gruppo : ",
                                         "Fornitore : ",
                                         "Status : ",
                                         "Status A : ",
                                         "Status B : ",
                                         "Status C : ",
                                         "Status D : ",
                                         "Categoria : ",
                                         "Classe di Sconto : "};
    // Innermost alternative: a REPORT.TAG outside 1 to 10 gets no caption.
    QString scelta = QStringLiteral("\"\"");
    // Wraps the expression from the inside out, leaving the test for 1 outermost. The index is the
    // grouping code, so the order of titoli and the upper bound 10 must change together. With
    // REPORT.TAG=3 and GR1 "F01" the header reads "Fornitore : F01"; a blank GR1 prints as ***.
    for (int i = 10; i >= 1; --i)
        scelta = QStringLiteral("IIF(REPORT.TAG=%1,\"%2\",%3)").arg(i).arg(QString::fromUtf8(titoli[i]), scelta);
    intestazione.expression = scelta + QStringLiteral("+IIF(EMPTY(TRIM(PP_STAMPA.GR1)),\"***\",TRIM(PP_STAMPA.GR1))");
    intestazione.background = QStringLiteral("#bbffdd");
    gt.elements.push_back(intestazione);
    r.bands.push_back(gt);

    Band d;
    d.kind = BandKind::Detail;
    d.height = kRiga;
    Element testo = Etichetta(QStringLiteral("DB_TESTO"), 0, 0, 70, kRiga, {}, kCorpo);
    testo.kind = ElementKind::Field;
    // In a summary each row stands for a group, so its text is GR1; in detail it is GR2. Blank
    // text becomes *** so that the row can still be recognised.
    testo.expression =
        QStringLiteral("IIF(PP_OPZIONI.RIEPILOGO=1,IIF(EMPTY(TRIM(PP_STAMPA.GR1)),\"***\",TRIM(PP_STAMPA."
                       "GR1)),IIF(EMPTY(TRIM(PP_STAMPA.GR2)),\"***\",TRIM(PP_STAMPA.GR2)))");
    d.elements.push_back(testo);
    for (const Cifra_riga &c : kCifreFat)
        d.elements.push_back(Campo(QStringLiteral("DB_") + QString::fromLatin1(c.campo), c.x, 0, c.w, kStampaFat,
                                   QString::fromLatin1(c.campo), QString::fromLatin1(c.formato), true, Align::Right));
    d.elements.push_back(Campo(QStringLiteral("DB_SCONTO"), 114, 0, 14, kStampaFat, QStringLiteral("SCONTO"),
                               QStringLiteral("#0.##;-#0.##; "), true, Align::Right));
    Element peso =
        Campo(QStringLiteral("DB_PESO"), 144, 0, 14, {}, {}, QStringLiteral("#0.###;-#0.###; "), true, Align::Right);
    peso.expression = QStringLiteral("IIF(PP_OPZIONI.TOTALEFAT=0,0,PP_STAMPA.TOTFAT*100/PP_OPZIONI.TOTALEFAT)");
    d.elements.push_back(peso);
    // A sum placed in the detail band prints its value so far: rows of 100 and 50 show 100 and
    // 150. Resetting on the report rather than the group lets it run on across group breaks.
    Element progressivo =
        Somma(QStringLiteral("DB_PROGRESSIVO"), {"TOTFAT", "#,0.00", 144, 38}, 0, kStampaFat, QStringLiteral("report"));
    progressivo.font.bold = false;
    progressivo.x = 142;
    progressivo.w = 22;
    d.elements.push_back(progressivo);
    Element data = Campo(QStringLiteral("DB_DATAULTIMA"), 180, 0, 20, kStampaFat, QStringLiteral("DATAULTIMA"), {},
                         false, Align::Center);
    data.x = 164;
    data.w = 18;
    d.elements.push_back(data);
    // Here the margin comes ready from the MARGINE field, while its background is decided from
    // turnover, cost and commission of the same row.
    Element m = Campo(QStringLiteral("DB_MARGINE"), 262, 0, 15, kStampaFat, QStringLiteral("MARGINE"),
                      QStringLiteral("#0.##;-#0.##; "), true, Align::Right);
    Sfondi_margine(d, QStringLiteral("DB_"), m, QStringLiteral("PP_STAMPA.TOTFATCOS"),
                   QStringLiteral("(PP_STAMPA.TOTCOS+PP_STAMPA.TOTPRO)"), false);
    d.elements.push_back(m);
    r.bands.push_back(d);

    Band gp;
    gp.kind = BandKind::GroupFooter;
    gp.group = QStringLiteral("GR_GR1");
    gp.height = 2 * kRiga + 2;
    gp.visibleRule = kDettaglioGruppi;
    gp.elements.push_back(Linea(QStringLiteral("LN_GRUPPO"), 0.2, kLarghezzaFat));
    // The reset name must match the group declared above, so that the sums restart with each GR1.
    Totali_fat(gp, QStringLiteral("GR_"), QStringLiteral("GR_GR1"), 0.8, true);
    r.bands.push_back(gp);

    Band s;
    s.kind = BandKind::Summary;
    s.height = 2 * kRiga + 3;
    s.elements.push_back(Linea(QStringLiteral("LN_TOTALI"), 0.5, kLarghezzaFat));
    s.elements.push_back(
        Etichetta(QStringLiteral("LB_TOTALI"), 0, 1.5, 60, kRiga, QStringLiteral("TOTALI"), kCorpo, true));
    Totali_fat(s, QStringLiteral("TOT_"), QStringLiteral("report"), 1.5, false);
    // Totali_fat has already put its copy in the band, so the element is found by name to shift it
    // right.
    for (Element &e : s.elements)
        if (e.name == u"TOT_SENZA")
            e.x = 20;
    r.bands.push_back(s);
    return report::toXml(r).toUtf8();
}

} // namespace vorn
