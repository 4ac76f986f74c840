// The built-in layouts of the reorder and urgency analyses: A4 landscape,
// the company heading, the title, the periods and the selection lines, two
// heading lines of column captions and two detail lines per article; the
// urgency list grouped by supplier (a new page for each with "Salto pagina
// tra fornitori").

#include "statistics/analisi/u_ssartanri.h"
#include "statistics/analisi/u_ssarturgenze.h"

#include "platform/report/report_model.h"
#include "statistics/comune/layout_analisi.h"

namespace vorn {

namespace layout_riordino {

using namespace layout_analisi;

// The pipeline name is also written out inside the bold rules and the group expression as
// "PP_STAMPA."; a new name here must be carried into those texts too.
const QString kStampaRiordino = QStringLiteral("PP_STAMPA");
// The right edge shared by the blocks: the last column ends at 261 + 16 = 277, the elaboration
// date at 237 + 40 and the page number at 217 + 60.
constexpr double kLarghezzaRiordino = 277;

// One cell of a detail line: field, x, width; grassetto: a rule that
// makes it bold ("" none).
struct Cella
{
    const char *campo;
    double x, w;
    // "*" makes the cell bold on every row; other text is passed on as the report's rule. It must
    // not be null, as Celle reads its first character.
    const char *grassetto = "";
    // A text is left aligned and has no number format; the default is a right-aligned number.
    bool testo = false;
};
// One heading cell: up to three lines over x..x+w ("" none).
struct Intestazione
{
    const char *nome, *riga1, *riga2;
    double x, w;
    // Placed last with a default so that headings of two lines can leave it out; hence the third
    // line follows x and w in the lists below.
    const char *riga3 = "";
};

// Adds the cells to the band at height y, measured inside the band, so a two-line detail calls
// this twice. The format follows the field: SCARTODIF1 gets "#0.00%", PREZZO_1 up to four
// decimals, GIACENZA and the others whole numbers. Element names are "DB_" plus the field.
void Celle(Band &b, const std::vector<Cella> &celle, double y)
{
    for (const Cella &c : celle) {
        const QString campo = QString::fromLatin1(c.campo);
        QString formato;
        if (!c.testo)
            formato = campo == u"PREZZO_1"                     ? QStringLiteral("#0.####")
                      : campo.startsWith(QLatin1String("SCA")) ? QStringLiteral("#0.00%")
                                                               : QStringLiteral("#0");
        Element e = Campo(QStringLiteral("DB_") + campo, c.x, y, c.w, kStampaRiordino, campo, formato, !c.testo,
                          c.testo ? Align::Left : Align::Right);
        if (QLatin1String(c.grassetto) == QLatin1String("*"))
            e.font.bold = true;
        else if (*c.grassetto)
            e.boldRule = QString::fromLatin1(c.grassetto);
        b.elements.push_back(e);
    }
}

// Builds the page heading from fixed positions: titles, periods, three selection lines, then the
// column captions between two rules. The period, date and selection labels are made with empty
// text, so their names are what other code can find them by. The height is fixed, so a further
// caption line would need both the lower rule and the height changed.
Band Testata(const QString &titolo, const std::vector<Intestazione> &teste)
{
    Band t;
    t.kind = BandKind::PageHeader;
    t.height = 52;
    Ditta_testata(t);
    t.elements.push_back(Etichetta(QStringLiteral("LBS_TITOLO"), 90, 0, 110, 6, titolo, 11, true, Align::Center));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_INTESTAZIONE"), 90, 6, 110, 4,
                                   QStringLiteral("per descrizione fornitore e articolo"), 8, false, Align::Center));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_PERIODO"), 90, 10.5, 110, 4, {}, 8, false, Align::Center));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_PERIODOPRE"), 90, 14.5, 110, 4, {}, 8, false, Align::Center));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_DATAELAB"), 237, 0, 40, 4, {}, 8, false, Align::Right));
    t.elements.push_back(Numero_pagina(QStringLiteral("SV_PAGINA"), 217, 5, 60));
    for (int i = 1; i <= 3; ++i)
        t.elements.push_back(
            Etichetta(QStringLiteral("LBS_INTE%1").arg(i), 0, 20 + (i - 1) * kRiga, kLarghezzaRiordino, kRiga, {}, 7));
    const double y = 34;
    t.elements.push_back(Linea(QStringLiteral("LN_TESTA1"), y - 0.5, kLarghezzaRiordino));
    for (const Intestazione &h : teste) {
        // LBS_ANNO2 with three lines gives LBS_ANNO2, LBS_ANNO2_2 and LBS_ANNO2_3. LB_TOT has text
        // on the third line alone, so that label is plain LB_TOT. Filling an empty first line
        // would therefore shift the plain name to another label.
        const QString n = QString::fromLatin1(h.nome);
        // The first line written carries the cell's own name.
        bool primo = true;
        const char *righe[] = {h.riga1, h.riga2, h.riga3};
        for (int i = 0; i < 3; ++i) {
            if (!*righe[i])
                continue;
            // Decoded as UTF-8 because captions such as "Qtà" hold characters outside ASCII.
            t.elements.push_back(Etichetta(primo ? n : n + QStringLiteral("_%1").arg(i + 1), h.x, y + i * kRiga, h.w,
                                           kRiga, QString::fromUtf8(righe[i]), kCorpo, true, Align::Center));
            primo = false;
        }
    }
    t.elements.push_back(Linea(QStringLiteral("LN_TESTA2"), y + 2 * kRiga + 4.5, kLarghezzaRiordino));
    return t;
}

// The common shell without bands: the caller adds those in printing order. campi must list what
// the bold rules use as well as the printed fields.
ReportTemplate Modello(const QString &titolo, const QStringList &campi)
{
    ReportTemplate r;
    r.title = titolo;
    r.landscape = true;
    r.pipeline = kStampaRiordino;
    r.pipelines.push_back({kStampaRiordino, campi});
    r.pipelines.push_back(Pipeline_ditta());
    return r;
}

// The order is shared with the two arrays in Teste_classi: entry i of each describes the same
// column.
const char *const kClassi[] = {"ORD6", "ORD12", "ORD24", "ORD50", "ORD100", "ORD200"};

// Six columns of 9 from x. From 207 they start at 207, 216 and so on to 252 and end at 261, where
// the last column of both layouts begins.
void Classi(std::vector<Cella> &celle, double x)
{
    for (int i = 0; i < 6; ++i)
        celle.push_back({kClassi[i], x + i * 9, 9});
}

// The caption over the classes is 54 wide, the six columns of 9, so a change of their number or
// width must reach this value and Classi together.
std::vector<Intestazione> Teste_classi(double x)
{
    // The size classes' numbers on the second line.
    std::vector<Intestazione> v{{"LB_CLASSI", "Qtà ordini con n° pezzi", "", x, 54}};
    const char *nomi[] = {"LB_6", "LB_12", "LB_24", "LB_50", "LB_100", "LB_200"};
    const char *testi[] = {"6", "12", "24", "50", "100", "200"};
    for (int i = 0; i < 6; ++i)
        v.push_back({nomi[i], "", testi[i], x + i * 9, 9});
    return v;
}

} // namespace layout_riordino

QByteArray TFM_SSARTANRI::Layout_interno()
{
    using namespace layout_riordino;
    // Captions and cells are tied by equal x and width alone. The field without a number goes
    // last: TOTORD1 stands under LBS_ANNO2 at 159, TOTORD2 under LBS_ANNO3 at 175 and TOTORD under
    // LBS_ANNO1 at 191.
    ReportTemplate r = Modello(QStringLiteral("Articoli - Analisi riordino"),
                               {QStringLiteral("CODICE"),     QStringLiteral("DESC"),       QStringLiteral("DESCFOR"),
                                QStringLiteral("PREZZO_1"),   QStringLiteral("GIACENZA"),   QStringLiteral("ORDINATO"),
                                QStringLiteral("IMPEGNATO"),  QStringLiteral("TOTORD"),     QStringLiteral("TOTORD1"),
                                QStringLiteral("TOTORD2"),    QStringLiteral("PERRIO"),     QStringLiteral("PERRIO1"),
                                QStringLiteral("PERRIO2"),    QStringLiteral("URGENZE"),    QStringLiteral("SCARTO"),
                                QStringLiteral("SCARTODIF1"), QStringLiteral("SCARTODIF2"), QStringLiteral("ORD6"),
                                QStringLiteral("ORD12"),      QStringLiteral("ORD24"),      QStringLiteral("ORD50"),
                                QStringLiteral("ORD100"),     QStringLiteral("ORD200")});
    // "% Scarti" sits under "Fornitore" over its three columns.
    std::vector<Intestazione> teste{{"LB_ARTICOLO", "ARTICOLO", "", 0, 85},
                                    {"LB_CODICE", "", "codice", 0, 25},
                                    {"LB_DESCRIZIONE", "", "descrizione", 25, 60},
                                    {"LB_FORNITORE", "Fornitore", "% Scarti", 85, 40},
                                    {"LB_TOT", "", "", 85, 13, "TOT."},
                                    {"LBS_DIF1", "", "", 98, 13, "Dif. 1"},
                                    {"LBS_DIF2", "", "", 111, 14, "Dif. 2"},
                                    {"LB_DATIART", "DATI ARTICOLO", "", 125, 34},
                                    {"LB_PREZZO", "", "Prezzo", 125, 18, "Giacenza"},
                                    {"LB_IMPEGNATO", "", "Impegnato", 143, 16, "Ordinato"},
                                    {"LBS_ANNO2", "Anno", "Ordinato e", 159, 16, "Riordino"},
                                    {"LBS_ANNO3", "Anno", "Ordinato e", 175, 16, "Riordino"},
                                    {"LBS_ANNO1", "Anno", "Ordinato e", 191, 16, "Riordino"},
                                    {"LB_URGENZE", "Urgenze", "", 261, 16}};
    for (const Intestazione &h : Teste_classi(207))
        teste.push_back(h);
    r.bands.push_back(Testata(QStringLiteral("ARTICOLI - ANALISI RIORDINO"), teste));

    Band d;
    d.kind = BandKind::Detail;
    d.height = 2 * kRiga + 1;
    std::vector<Cella> riga1{
        {"CODICE", 0, 25, "", true}, {"DESC", 25, 60, "", true}, {"DESCFOR", 85, 40, "", true},
        {"PREZZO_1", 125, 18},       {"IMPEGNATO", 143, 16},     {"TOTORD1", 159, 16},
        {"TOTORD2", 175, 16},        {"TOTORD", 191, 16},        {"URGENZE", 261, 16, "PP_STAMPA.URGENZE>0"}};
    // The classes join the first line before Celle turns the list into elements; cells added to
    // riga1 later would not be printed.
    Classi(riga1, 207);
    Celle(d, riga1, 0);
    // The three percentages share the supplier column: 13 + 13 + 14 fills its 40, from 85 to 125.
    // SCARTO is bold on every row, while PERRIO1 and PERRIO turn bold above 0.
    std::vector<Cella> riga2{{"SCARTO", 85, 13, "*"}, {"SCARTODIF1", 98, 13},
                             {"SCARTODIF2", 111, 14}, {"GIACENZA", 125, 18},
                             {"ORDINATO", 143, 16},   {"PERRIO1", 159, 16, "PP_STAMPA.PERRIO1>0"},
                             {"PERRIO2", 175, 16},    {"PERRIO", 191, 16, "PP_STAMPA.PERRIO>0"}};
    Celle(d, riga2, kRiga);
    r.bands.push_back(d);
    return report::toXml(r).toUtf8();
}

QByteArray TFM_SSARTURGENZE::Layout_interno()
{
    using namespace layout_riordino;
    // SELURG is in no cell; it is listed because the bold rule below reads it.
    ReportTemplate r = Modello(QStringLiteral("Articoli - Analisi urgenze"),
                               {QStringLiteral("CODICE"),     QStringLiteral("DESC"),     QStringLiteral("DESCFOR"),
                                QStringLiteral("LOTTO_ECON"), QStringLiteral("GIACENZA"), QStringLiteral("ORDINATO"),
                                QStringLiteral("IMPEGNATO"),  QStringLiteral("TOTORD1"),  QStringLiteral("TOTORD2"),
                                QStringLiteral("URGENZE"),    QStringLiteral("URGENZA1"), QStringLiteral("URGENZA2"),
                                QStringLiteral("DIFFERENZA"), QStringLiteral("SELURG"),   QStringLiteral("ORD6"),
                                QStringLiteral("ORD12"),      QStringLiteral("ORD24"),    QStringLiteral("ORD50"),
                                QStringLiteral("ORD100"),     QStringLiteral("ORD200")});
    // LBS_ANNO1 heads the last column here, at 261, while in the reorder layout the same name sits
    // at 191; code that sets these labels cannot assume one position for both.
    std::vector<Intestazione> teste{{"LB_ARTICOLO", "ARTICOLO", "", 0, 85},
                                    {"LB_CODICE", "", "codice", 0, 25},
                                    {"LB_DESCRIZIONE", "", "descrizione", 25, 60},
                                    {"LB_FORNITORE", "Fornitore", "", 85, 40},
                                    {"LB_DATIART", "DATI ARTICOLO", "", 125, 34},
                                    {"LB_ARRIVI", "", "Arrivi", 125, 18, "Giacenza"},
                                    {"LB_IMPEGNATO", "", "Impegnato", 143, 16, "Ordinato"},
                                    {"LBS_ANNO2", "Anno", "Ordinato e", 159, 16, "Urgenza"},
                                    {"LBS_ANNO3", "Anno", "Ordinato e", 175, 16, "Urgenza"},
                                    {"LBS_ANNO21", "Anno", "Ordinato", 191, 16, "dopo urg."},
                                    {"LBS_ANNO1", "Anno", "Urgenza", 261, 16}};
    for (const Intestazione &h : Teste_classi(207))
        teste.push_back(h);
    r.bands.push_back(Testata(QStringLiteral("ARTICOLI - ANALISI URGENZE"), teste));
    // The key is the supplier's description, not a code, so rows with equal descriptions count as
    // the same supplier.
    r.groups.push_back({QStringLiteral("GR_FORNITORE"), QStringLiteral("PP_STAMPA.DESCFOR")});
    Band gt;
    // An empty band tied to the group by name; it prints no supplier heading, as the name is
    // already in each detail row.
    gt.kind = BandKind::GroupHeader;
    gt.group = QStringLiteral("GR_FORNITORE");
    gt.height = 1;
    r.bands.push_back(gt);
    // Both conditions must hold: SELURG 4 with URGENZA1 12 is bold, SELURG 4 with URGENZA1 9 is
    // not, nor is SELURG 10 with URGENZA1 12. The cells of TOTORD2, URGENZE, URGENZA2 and the size
    // classes do not carry the rule and stay in normal weight.
    const char *grassetto = "(PP_STAMPA.SELURG<=9) .AND. (PP_STAMPA.URGENZA1>=10)";
    Band d;
    d.kind = BandKind::Detail;
    d.height = 2 * kRiga + 1;
    std::vector<Cella> riga1{{"CODICE", 0, 25, grassetto, true},
                             {"DESC", 25, 60, grassetto, true},
                             {"DESCFOR", 85, 40, grassetto, true},
                             {"LOTTO_ECON", 125, 18, grassetto},
                             {"IMPEGNATO", 143, 16, grassetto},
                             {"TOTORD1", 159, 16, grassetto},
                             {"TOTORD2", 175, 16},
                             {"DIFFERENZA", 191, 16, grassetto},
                             {"URGENZE", 261, 16}};
    Classi(riga1, 207);
    Celle(d, riga1, 0);
    // Nothing is printed on this line left of 125 or from 191 on, so DIFFERENZA and URGENZE stand
    // alone in their columns.
    std::vector<Cella> riga2{{"GIACENZA", 125, 18, grassetto},
                             {"ORDINATO", 143, 16, grassetto},
                             {"URGENZA1", 159, 16, grassetto},
                             {"URGENZA2", 175, 16}};
    Celle(d, riga2, kRiga);
    r.bands.push_back(d);
    // The closing band of the group, also without elements, so no totals are printed per supplier.
    Band gp;
    gp.kind = BandKind::GroupFooter;
    gp.group = QStringLiteral("GR_FORNITORE");
    gp.height = 1;
    r.bands.push_back(gp);
    return report::toXml(r).toUtf8();
}

} // namespace vorn
