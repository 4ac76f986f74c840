// The built-in layout of the cash closing list: A4 landscape, margins of
// 3 mm, the company and the day in the heading, one line per movement,
// the payment-kind groups only when the report's tag is 1, the totals.

#include "statistics/analisi/u_ssmovxvrc.h"

#include "platform/report/report_model.h"
#include "statistics/comune/layout_analisi.h"

namespace vorn {

namespace {

using namespace layout_analisi;

// The same name is given to the pipeline by TFM_SSMOVXVRC::Pipeline_righe and is written out in
// the expressions below; all of them have to change together.
const QString kStampa = QStringLiteral("PP_STAMPA");
const QString kFormato = QStringLiteral("#,0.00");

// One printed column: the table field, its width in millimetres, and whether it is an amount that
// is formatted and totalled.
struct Colonna_chiusura
{
    const char *campo;
    double larghezza;
    bool somma;
};
// Headings, detail and totals all walk this table and add up the widths to find x, so a changed
// width moves the three together. The widths add up to 279, the length given to the ruled lines.
// Order counts too: the heading code takes the first eight entries as fixed captions and the last
// seven as VAT codes.
const Colonna_chiusura kColonne[] = {
    {"NUMERO", 14, false}, {"DATA", 18, false}, {"DESCCAU", 36, false}, {"DPAG", 28, false}, {"TIMP", 19, true},
    {"TIVA", 16, true},    {"TGEN", 19, true},  {"TXIVA", 17, true},    {"TIV1", 16, true},  {"TIV2", 16, true},
    {"TIV3", 16, true},    {"TIV4", 16, true},  {"TIV5", 16, true},     {"TIV6", 16, true},  {"TIV7", 16, true}};

// The sums of a footer or of the summary.
void Totali(Band &b, const QString &etichetta, const QString &reset, const QString &prefisso)
{
    // The caller sets the band's kind and group, while the height is set here: one text row plus 3
    // mm for the rule at 0.5 and the text starting at 1. prefisso keeps element names distinct
    // between the two bands, as in GR_TIMP and TOT_TIMP.
    b.height = kRiga + 3;
    b.elements.push_back(Linea(prefisso + QStringLiteral("_LN"), 0.5, 279));
    // The label is 90 mm wide and the first summed column, TIMP, starts at 14 + 18 + 36 + 28 = 96,
    // so they do not overlap.
    b.elements.push_back(Etichetta(prefisso + QStringLiteral("_LB"), 0, 1, 90, kRiga, etichetta, kCorpo, true));
    double x = 0;
    for (const Colonna_chiusura &c : kColonne) {
        if (c.somma) {
            Element e = Campo(prefisso + u'_' + QString::fromLatin1(c.campo), x, 1, c.larghezza, kStampa,
                              QString::fromLatin1(c.campo), kFormato, true, Align::Right);
            // Turns the plain field into a running calculation; reset names the scope in which it
            // restarts, the group GR_DPAG or the whole report.
            e.kind = ElementKind::Calc;
            e.reset = reset;
            e.font.bold = true;
            b.elements.push_back(e);
        }
        // x advances for unsummed columns too, otherwise the sums would slide left from under
        // their columns.
        x += c.larghezza;
    }
}

} // namespace

// Assembles the template band by band and returns it as UTF-8 XML. The bands are heading, group
// header, detail, group footer and summary.
QByteArray TFM_SSMOVXVRC::Layout_interno()
{
    ReportTemplate r;
    r.title = QStringLiteral("Movimenti - Riepilogo Vendite al Dettaglio");
    r.landscape = true;
    r.pipeline = kStampa;
    r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 3;
    report::PipelineDecl righe{kStampa, {}};
    // Declares the fields that expressions and elements can refer to. CAUSALE and TPAG are
    // declared although no band below prints them.
    for (const char *f : {"NUMERO", "DATA", "CAUSALE", "DESCCAU", "TPAG", "DPAG", "TIMP", "TIVA", "TGEN", "TXIVA",
                          "TIV1", "TIV2", "TIV3", "TIV4", "TIV5", "TIV6", "TIV7"})
        righe.fields << QString::fromLatin1(f);
    r.pipelines.push_back(righe);
    r.pipelines.push_back(Pipeline_ditta());

    Band testata;
    testata.kind = BandKind::PageHeader;
    testata.height = 31;
    Element ditta = Campo(QStringLiteral("DB_DI_RAGIONE"), 0, 0, 150, QStringLiteral("PP_DITTA"),
                          QStringLiteral("DI_RAGIONE"), {}, false, Align::Left);
    ditta.font.size = 11;
    ditta.font.bold = true;
    ditta.h = 5;
    testata.elements.push_back(ditta);
    // Created as a label for its position and font, then made a field whose expression joins the
    // address, the postal code and town, and the VAT number.
    Element indirizzo = Etichetta(QStringLiteral("DB_INDIRIZZO"), 0, 5.5, 200, kRiga, {}, 8);
    indirizzo.kind = ElementKind::Field;
    indirizzo.expression = QStringLiteral("LTRIM(TRIM(PP_DITTA.DI_INDIRIZ)) + \" \" + LTRIM(TRIM(PP_DITTA.DI_CAPCITT)) "
                                          "+ \"  P.IVA \" + LTRIM(TRIM(PP_DITTA.DI_PARTITA))");
    testata.elements.push_back(indirizzo);
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_TITOLO"), 0, 11, 90, 5,
                                         QStringLiteral("RIEPILOGO VENDITE AL DETTAGLIO DEL"), 10, true));
    // Left empty: Etichette supplies the date under this name when the list is printed.
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_DATAELAB"), 90, 11, 40, 5, QString(), 10, true));
    testata.elements.push_back(Numero_pagina(QStringLiteral("SV_PAGINA"), 240, 0, 39));
    // Headings: the group captions above, the column captions below.
    const double y = 18;
    // The x values are written by hand and have to follow the widths in kColonne: CAUSALE at 14 +
    // 18 = 32, PAGAMENTO at 32 + 36 = 68, TOTALE at 96, and the VAT split at 150, where TXIVA
    // begins.
    const std::pair<const char *, double> sopra[] = {
        {"MOVIMENTO", 0}, {"CAUSALE", 32}, {"PAGAMENTO", 68}, {"TOTALE", 96}, {"SUDDIVISIONE PER CODICI IVA", 150}};
    // The element name takes the first nine characters of the caption, so the long last one
    // becomes LB_G_SUDDIVISI, without spaces.
    for (const auto &[t, x] : sopra)
        testata.elements.push_back(Etichetta(QStringLiteral("LB_G_") + QString::fromLatin1(t).left(9), x, y, 80, kRiga,
                                             QString::fromLatin1(t), kCorpo, true));
    const char *sotto[] = {"numero", "data", "descrizione", "descrizione", "imponibile", "IVA", "GENERALE", "TOTALE"};
    double x = 0;
    int i = 0;
    for (const Colonna_chiusura &c : kColonne) {
        const bool testo = QString::fromLatin1(c.campo) == u"DESCCAU" || QString::fromLatin1(c.campo) == u"DPAG";
        // The first eight columns have a fixed caption from sotto. From i = 8 on, the label is
        // empty and named LBS_IVA1 to LBS_IVA7 (i - 7), the names Etichette fills; the i < 8 test
        // also keeps sotto from being read past its end.
        const QString nome =
            i < 8 ? QStringLiteral("LB_T_") + QString::fromLatin1(c.campo) : QStringLiteral("LBS_IVA%1").arg(i - 7);
        testata.elements.push_back(Etichetta(nome, x, y + kRiga, c.larghezza, kRiga,
                                             i < 8 ? QString::fromLatin1(sotto[i]) : QString(), kCorpo, true,
                                             testo || i < 2 ? Align::Left : Align::Right));
        x += c.larghezza;
        ++i;
    }
    testata.elements.push_back(Linea(QStringLiteral("LN_TESTATA"), y + 2 * kRiga + 0.5, 279));
    r.bands.push_back(testata);

    // With tag 0 the expression is the same empty text for each row, so the list forms a single
    // group whose header and footer are hidden by their own rule. UPPER makes descriptions that
    // differ only in case fall into one group.
    r.groups.push_back({QStringLiteral("GR_DPAG"), QStringLiteral("IIF(REPORT.TAG=1,UPPER(PP_STAMPA.DPAG),\"\")")});
    Band gruppo;
    gruppo.kind = BandKind::GroupHeader;
    gruppo.group = QStringLiteral("GR_DPAG");
    gruppo.height = kRiga + 2;
    gruppo.visibleRule = QStringLiteral("REPORT.TAG=1");
    Element titolo = Etichetta(QStringLiteral("DB_GR_DPAG"), 0, 1, 150, kRiga, {}, 8, true);
    titolo.kind = ElementKind::Field;
    titolo.expression = QStringLiteral("\" Tipo Pagamento : \" + UPPER(PP_STAMPA.DPAG)");
    gruppo.elements.push_back(titolo);
    r.bands.push_back(gruppo);

    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = kRiga;
    // x is reused from the headings and must restart at 0 for the detail to line up under them.
    x = 0;
    for (const Colonna_chiusura &c : kColonne) {
        const QString campo = QString::fromLatin1(c.campo);
        const bool testo = campo == u"DESCCAU" || campo == u"DPAG";
        Element e =
            Campo(QStringLiteral("DB_") + campo, x, 0, c.larghezza, kStampa, campo, c.somma ? kFormato : QString(),
                  c.somma, testo || campo == u"DATA" ? Align::Left : Align::Right);
        // The two descriptions print in lower case through an expression, so the direct binding to
        // pipeline and field that Campo set is cleared.
        if (testo) {
            e.field.clear();
            e.pipeline.clear();
            e.expression = QStringLiteral("LOWER(PP_STAMPA.") + campo + u')';
        }
        dettaglio.elements.push_back(e);
        x += c.larghezza;
    }
    r.bands.push_back(dettaglio);

    // Totals of one payment kind, under the same visibility rule as the group header, so that both
    // appear or neither does.
    Band piede;
    piede.kind = BandKind::GroupFooter;
    piede.group = QStringLiteral("GR_DPAG");
    piede.visibleRule = QStringLiteral("REPORT.TAG=1");
    Totali(piede, QStringLiteral("Totali per tipo pagamento "), QStringLiteral("GR_DPAG"), QStringLiteral("GR"));
    r.bands.push_back(piede);
    Band sommario;
    sommario.kind = BandKind::Summary;
    // The reset "report" makes these sums run over all rows; the band has no visibility rule and
    // prints in both orders.
    Totali(sommario, QStringLiteral("Totali generali "), QStringLiteral("report"), QStringLiteral("TOT"));
    r.bands.push_back(sommario);
    return report::toXml(r).toUtf8();
}

} // namespace vorn
