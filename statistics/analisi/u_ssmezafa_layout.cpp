// The built-in layout of the vehicle turnover analysis: A4 landscape, the
// company heading, title, grouping and order texts, period and selection
// lines; per row code, description, the summary figures with margin and
// share of the total, the invoices' and credit notes' figures, "*" for a
// row without cost and the frame line; a group on the grouping code (when
// the report tag is above 19 or frames are detailed) and one on the model,
// each with its totals and margin; the general totals.

#include "statistics/analisi/u_ssmezafa.h"

#include "platform/report/report_model.h"
#include "statistics/comune/layout_analisi.h"

namespace vorn {

namespace layout_mezafa {

using namespace layout_analisi;

// The report's main pipeline and the source of the detail cells and sums. The expressions below
// spell this name out as text, so a new name has to be changed there too.
const QString kStampaMez = QStringLiteral("PP_STAMPA");
constexpr double kLarghezzaMez = 277;
// The grouping code's bands.
const QString kGruppoMez = QStringLiteral("(REPORT.TAG>19) .OR. (PP_OPZIONI.TAG=1)");

// One table feeds the field list, the detail cells and the sums: field, format, left edge, width.
// The columns touch (92 + 12 = 104, 104 + 22 = 126) except for the gap from 148 to 172, where
// margin and share are placed by hand. The headings in Layout_interno repeat these positions as
// plain numbers, so a moved column must be moved in both places.
const Cifra_riga kCifreMez[] = {
    {"TOTQTA", "#,0.###", 92, 12}, {"TOTNET", "#,0.00", 104, 22}, {"TOTCOS", "#,0.00", 126, 22},
    {"TFQTA", "#,0.###", 172, 10}, {"TFIMP", "#,0.00", 182, 18},  {"TFSCO", "#,0.00", 200, 16},
    {"TFNET", "#,0.00", 216, 18},  {"TNQTA", "#,0.###", 234, 7},  {"TNIMP", "#,0.00", 241, 12},
    {"TNSCO", "#,0.00", 253, 12},  {"TNNET", "#,0.00", 265, 12}};

// The vehicle margin over two sums: never negative for positive amounts.
QString margine_mez(const QString &f, const QString &c)
{
    // The difference is taken over the larger of the two sums: 200 against 150 gives 50 / 200 =
    // 25, and 150 against 200 gives 25 as well. A zero on either side yields 0, which also avoids
    // a division by zero. The texts go in without brackets, so each must be a single term; a sum
    // passed as c would upset the subtraction.
    return QStringLiteral("IIF((%1=0) .OR. (%2=0),0,IIF(%1>%2,(%1-%2)/%1*100,(%2-%1)/%2*100))").arg(f, c);
}

// Share of the turnover in percent: 250 net on a TOTALEFAT of 2000 gives 12.5, and a zero total
// gives 0 instead of dividing by it. netto is joined unbracketed to the multiplication, so it has
// to be one term too.
QString quota_mez(const QString &netto)
{
    return QStringLiteral("IIF(PP_OPZIONI.TOTALEFAT=0,0,") + netto + QStringLiteral("*100/PP_OPZIONI.TOTALEFAT)");
}

// Fills a band with one row of totals at height y, the sums restarting with what reset names.
// prefisso opens every element name, and margin and share look their sums up by those names, so
// each band needs a prefix of its own.
void Totali_mez(Band &b, const QString &prefisso, const QString &reset, const QString &titolo, double y)
{
    b.elements.push_back(Etichetta(prefisso + QStringLiteral("TITOLO"), 0, y, 90, kRiga, titolo, kCorpo, true));
    for (const Cifra_riga &c : kCifreMez)
        b.elements.push_back(Somma(prefisso + QString::fromLatin1(c.campo), c, y, kStampaMez, reset));
    // TOTFATCOS has no column: its sum is placed because the margin expression reads its VALUE.
    // The line that hides it must follow directly, since it acts on the last element added.
    b.elements.push_back(
        Somma(prefisso + QStringLiteral("TOTFATCOS"), {"TOTFATCOS", "#,0.00", 0, 1}, y, kStampaMez, reset));
    b.elements.back().visible = false;
    const auto v = [&prefisso](const char *campo) {
        return prefisso + QString::fromLatin1(campo) + QStringLiteral(".VALUE");
    };
    // Margin worked out from the summed amounts, not from the rows' percentages: rows of 100
    // against 50 and 300 against 270 have 50 and 10, while their total gives (400 - 320) / 400 =
    // 20.
    Element m =
        Campo(prefisso + QStringLiteral("MARGINE"), 148, y, 12, {}, {}, QStringLiteral("#0.00"), true, Align::Right);
    m.expression = margine_mez(v("TOTFATCOS"), v("TOTCOS"));
    m.font.bold = true;
    b.elements.push_back(m);
    Element q =
        Campo(prefisso + QStringLiteral("QUOTA"), 160, y, 12, {}, {}, QStringLiteral("#0.000"), true, Align::Right);
    q.expression = quota_mez(v("TOTNET"));
    b.elements.push_back(q);
}

} // namespace layout_mezafa

// Builds the template band by band and returns it as UTF-8 XML. Elements and bands are copied when
// pushed, so a later change to the local variable would not reach the template. Group footers are
// added innermost first, the reverse of the headers.
QByteArray TFM_SSMEZAFA::Layout_interno()
{
    using namespace layout_mezafa;
    ReportTemplate r;
    r.title = QStringLiteral("Mezzi - Analisi Fatturato");
    r.landscape = true;
    r.pipeline = kStampaMez;
    // Fields the rows must supply beyond those of kCifreMez, which the loop appends. TOTFATCOS and
    // MARGINE stand here because they are not in that table, though the margins need them.
    QStringList campi{QStringLiteral("CODSTA"),    QStringLiteral("DESCSTA"), QStringLiteral("CODICE"),
                      QStringLiteral("DESC"),      QStringLiteral("GRUPPO"),  QStringLiteral("TELAIO"),
                      QStringLiteral("DESCTEL"),   QStringLiteral("CLIENTE"), QStringLiteral("SENZACOSTO"),
                      QStringLiteral("TOTFATCOS"), QStringLiteral("MARGINE")};
    for (const Cifra_riga &c : kCifreMez)
        campi << QString::fromLatin1(c.campo);
    r.pipelines.push_back({kStampaMez, campi});
    r.pipelines.push_back(Pipeline_ditta());
    r.pipelines.push_back({QStringLiteral("PP_OPZIONI"), {QStringLiteral("TOTALEFAT"), QStringLiteral("TELAI")}});

    Band t;
    t.kind = BandKind::PageHeader;
    t.height = 46;
    Ditta_testata(t);
    t.elements.push_back(Etichetta(QStringLiteral("LBS_TITOLO"), 90, 0, 110, 6,
                                   QStringLiteral("ANALISI FATTURATO MEZZI"), 11, true, Align::Center));
    Element intestazione = Etichetta(QStringLiteral("LBS_INTESTAZIONE"), 90, 6, 110, 4, {}, 8, true, Align::Center);
    intestazione.kind = ElementKind::Field;
    {
        const char *const testi[] = {"per Gruppo",   "per Fornitore", "per Tipo Prodotto", "per Status",
                                     "per Status A", "per Status B",  "per Status C",      "per Status D"};
        // The heading is a chain of IIFs wrapped from the inside out, with this text as the last
        // resort. REPORT.TAG 21 to 28 picks one of the eight texts, 11 to 18 the same with
        // "Raggruppamento" before it: 21 prints "per Gruppo", 11 "Raggruppamento per Gruppo". A
        // tag matched nowhere, such as 29, falls through to "per Iva e Tipologia".
        QString e = QStringLiteral("\"per Iva e Tipologia\"");
        for (int i = 8; i >= 1; --i) {
            e = QStringLiteral("IIF(REPORT.TAG=%1,\"%2\",%3)").arg(20 + i).arg(QString::fromLatin1(testi[i - 1]), e);
            e = QStringLiteral("IIF(REPORT.TAG=%1,\"Raggruppamento %2\",%3)")
                    .arg(10 + i)
                    .arg(QString::fromLatin1(testi[i - 1]), e);
        }
        e = QStringLiteral("IIF(REPORT.TAG=19,\"Raggruppamento per Iva e Tipologia\",%1)").arg(e);
        e = QStringLiteral("IIF(REPORT.TAG=2,\"per Descrizione\",%1)").arg(e);
        e = QStringLiteral("IIF(REPORT.TAG=1,\"per Codice\",%1)").arg(e);
        intestazione.expression = e;
    }
    t.elements.push_back(intestazione);
    Element ordine = Etichetta(QStringLiteral("LBS_INTEORD"), 90, 10, 110, 4, {}, 8, false, Align::Center);
    ordine.kind = ElementKind::Field;
    // Values from 1 to 3 have their own text and anything above 3 gets the ascending margin; zero
    // or less leaves the line blank.
    ordine.expression = QStringLiteral(
        "IIF(PP_STAMPA.TAG<=0,\"\",IIF(PP_STAMPA.TAG=1,\"per Fatturato Discendente\",IIF(PP_STAMPA.TAG=2,"
        "\"per Fatturato Ascendente\",IIF(PP_STAMPA.TAG=3,\"per % di Margine Discendente\","
        "\"per % di Margine Ascendente\"))))");
    t.elements.push_back(ordine);
    t.elements.push_back(Etichetta(QStringLiteral("LBS_INTEPER"), 90, 14, 110, 4, {}, 8, false, Align::Center));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_DATAELAB"), 237, 0, 40, 4, {}, 8, false, Align::Right));
    t.elements.push_back(Numero_pagina(QStringLiteral("SV_PAGINA"), 217, 5, 60));
    Element totale = Etichetta(QStringLiteral("LBS_TOTALEFATTURATO"), 237, 10, 40, 4, {}, 8, false, Align::Right);
    totale.visible = false;
    t.elements.push_back(totale);
    t.elements.push_back(Etichetta(QStringLiteral("LBS_INTE1"), 0, 20, kLarghezzaMez, kRiga, {}, 7));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_INTE2"), 0, 24, kLarghezzaMez, kRiga, {}, 7));
    t.elements.push_back(Etichetta(QStringLiteral("LBS_INTE3"), 0, 28, kLarghezzaMez, kRiga, {}, 7));
    // Base line of the column headings: the top rule lies at 32.5, the captions at 33, the two
    // heading lines at 37 and 37 + kRiga. The closing rule at y + 2 * kRiga + 0.5 has to stay
    // within the band height of 46.
    const double y = 37;
    t.elements.push_back(Linea(QStringLiteral("LN_TESTA1"), y - 4.5, kLarghezzaMez));
    t.elements.push_back(
        Etichetta(QStringLiteral("LB_CODICE"), 0, y + kRiga, 30, kRiga, QStringLiteral("CODICE"), kCorpo, true));
    t.elements.push_back(Etichetta(QStringLiteral("LB_DESCRIZIONE"), 30, y + kRiga, 60, kRiga,
                                   QStringLiteral("DESCRIZIONE"), kCorpo, true));
    const auto banda = [&](const char *nome, double x, double w, const char *testo) {
        t.elements.push_back(Etichetta(QString::fromLatin1(nome), x, y - 4, w, kRiga, QString::fromUtf8(testo), kCorpo,
                                       true, Align::Center));
    };
    // Each caption spans its figure columns: 92 to 172 including margin and share, 172 to 234, 234
    // to 277.
    banda("LB_RIEPILOGO", 92, 80, "R I E P I L O G O");
    banda("LB_FATTURE", 172, 62, "FATTURE");
    banda("LB_NOTE", 234, 43, "NOTE DI CREDITO");
    const auto testa = [&](const char *nome, double x, double w, const char *r1, const char *r2) {
        t.elements.push_back(
            Etichetta(QString::fromLatin1(nome), x, y, w, kRiga, QString::fromUtf8(r1), kCorpo, true, Align::Right));
        t.elements.push_back(Etichetta(QString::fromLatin1(nome) + QStringLiteral("_2"), x, y + kRiga, w, kRiga,
                                       QString::fromUtf8(r2), kCorpo, true, Align::Right));
    };
    testa("LB_QTA", 92, 12, "", "Qta'");
    testa("LB_IMPORTO", 104, 22, "", "Importo");
    testa("LB_COSTO", 126, 22, "", "Costo");
    testa("LB_MARG", 148, 12, "% di", "Marg.");
    testa("LB_QUOTA", 160, 12, "% sul", "Totale");
    testa("LB_TFQTA", 172, 10, "", "Qta'");
    testa("LB_TFIMP", 182, 18, "", "Ricavo");
    testa("LB_TFSCO", 200, 16, "", "Sconto");
    testa("LB_TFNET", 216, 18, "", "Netto");
    testa("LB_TNQTA", 234, 7, "", "Qta'");
    testa("LB_TNIMP", 241, 12, "", "Importo");
    testa("LB_TNSCO", 253, 12, "", "Sconto");
    testa("LB_TNNET", 265, 12, "", "Netto");
    t.elements.push_back(Linea(QStringLiteral("LN_TESTA2"), y + 2 * kRiga + 0.5, kLarghezzaMez));
    r.bands.push_back(t);

    // Without the grouping the key is an empty constant, so the rows form one group whose header
    // and footer the same rule hides. kGruppoMez is also true when PP_OPZIONI.TAG is 1, so the
    // model group never shows without this one around it.
    r.groups.push_back(
        {QStringLiteral("GR_CODSTA"), QStringLiteral("IIF(") + kGruppoMez + QStringLiteral(",PP_STAMPA.CODSTA,\"\")")});
    r.groups.push_back({QStringLiteral("GR_CODICE"), QStringLiteral("PP_STAMPA.CODICE")});
    Band g1;
    g1.kind = BandKind::GroupHeader;
    g1.group = QStringLiteral("GR_CODSTA");
    g1.height = kRiga + 1;
    g1.visibleRule = kGruppoMez;
    Element e1 = Etichetta(QStringLiteral("DB_CODSTA"), 0, 0.5, kLarghezzaMez, kRiga, {}, kCorpo, true);
    e1.kind = ElementKind::Field;
    e1.expression = QStringLiteral("TRIM(PP_STAMPA.CODSTA+\" - \"+PP_STAMPA.DESCSTA)");
    e1.background = QStringLiteral("#bbffdd");
    g1.elements.push_back(e1);
    r.bands.push_back(g1);
    Band g2;
    g2.kind = BandKind::GroupHeader;
    g2.group = QStringLiteral("GR_CODICE");
    g2.height = kRiga + 1;
    g2.visibleRule = QStringLiteral("PP_OPZIONI.TAG=1");
    Element e2 = Etichetta(QStringLiteral("DB_MODELLO"), 0, 0.5, kLarghezzaMez, kRiga, {}, kCorpo, true);
    e2.kind = ElementKind::Field;
    e2.expression = QStringLiteral("TRIM(PP_STAMPA.CODICE)+\" / \"+TRIM(PP_STAMPA.DESC)");
    g2.elements.push_back(e2);
    r.bands.push_back(g2);

    Band d;
    d.kind = BandKind::Detail;
    d.height = kRiga;
    Element codice =
        Campo(QStringLiteral("DB_CODICE"), 0, 0, 30, kStampaMez, QStringLiteral("CODICE"), {}, false, Align::Left);
    d.elements.push_back(codice);
    Element desc = Etichetta(QStringLiteral("DB_DESC"), 30, 0, 62, kRiga, {}, kCorpo);
    desc.kind = ElementKind::Field;
    // A report expression (xBase "+" joins its texts), not SQL.
    const QString telaio_cliente = QStringLiteral(
        "TRIM(PP_STAMPA.TELAIO)+\" / \"+LOWER(TRIM(PP_STAMPA.CLIENTE))+\" / \"+LOWER(TRIM(PP_STAMPA.DESCTEL))");
    // With detailed frames the model's description is already in the DB_MODELLO line, so the row
    // tells the frame, the customer and DESCTEL instead.
    desc.expression = QStringLiteral("IIF(PP_OPZIONI.TAG=1,%1,PP_STAMPA.DESC)").arg(telaio_cliente);
    d.elements.push_back(desc);
    for (const Cifra_riga &c : kCifreMez)
        d.elements.push_back(Campo(QStringLiteral("DB_") + QString::fromLatin1(c.campo), c.x, 0, c.w, kStampaMez,
                                   QString::fromLatin1(c.campo), QString::fromLatin1(c.formato), true, Align::Right));
    // The row's margin arrives ready in the MARGINE field, while the share beside it is worked out
    // here by quota_mez.
    d.elements.push_back(Campo(QStringLiteral("DB_MARGINE"), 148, 0, 12, kStampaMez, QStringLiteral("MARGINE"),
                               QStringLiteral("#0.00"), true, Align::Right));
    Element q = Campo(QStringLiteral("DB_QUOTA"), 160, 0, 12, {}, {}, QStringLiteral("#0.000"), true, Align::Right);
    q.expression = quota_mez(QStringLiteral("PP_STAMPA.TOTNET"));
    d.elements.push_back(q);
    // The mark takes the 3 units just before the quantity column, 89 to 92, at the right end of
    // the description.
    Element senza = Etichetta(QStringLiteral("DB_SENZACOSTO"), 89, 0, 3, kRiga, {}, kCorpo, true);
    senza.kind = ElementKind::Field;
    senza.expression = QStringLiteral("IIF(PP_STAMPA.SENZACOSTO>0,\"*\",\"\")");
    d.elements.push_back(senza);
    r.bands.push_back(d);

    Band p2;
    p2.kind = BandKind::GroupFooter;
    p2.group = QStringLiteral("GR_CODICE");
    p2.height = kRiga + 1.5;
    p2.visibleRule = QStringLiteral("PP_OPZIONI.TAG=1");
    Totali_mez(p2, QStringLiteral("MOD_"), QStringLiteral("GR_CODICE"), QStringLiteral("Totali per modello"), 0.5);
    r.bands.push_back(p2);
    Band p1;
    p1.kind = BandKind::GroupFooter;
    p1.group = QStringLiteral("GR_CODSTA");
    p1.height = kRiga + 2;
    p1.visibleRule = kGruppoMez;
    p1.elements.push_back(Linea(QStringLiteral("LN_GRUPPO"), 0.2, kLarghezzaMez));
    Totali_mez(p1, QStringLiteral("GR_"), QStringLiteral("GR_CODSTA"), QStringLiteral("Totali per codice"), 0.8);
    r.bands.push_back(p1);

    Band s;
    s.kind = BandKind::Summary;
    s.height = 2 * kRiga + 3;
    s.elements.push_back(Linea(QStringLiteral("LN_TOTALI"), 0.5, kLarghezzaMez));
    // The reset on "report" lets these sums run over all the rows, where those of the group
    // footers start again with their group.
    Totali_mez(s, QStringLiteral("TOT_"), QStringLiteral("report"), QStringLiteral("Totale generale"), 1.5);
    Element n = Etichetta(QStringLiteral("TOT_CODICI"), 0, 1.5 + kRiga, 60, kRiga, {}, kCorpo, true);
    n.kind = ElementKind::Calc;
    n.pipeline = kStampaMez;
    n.field = QStringLiteral("CODICE");
    n.calc = report::CalcKind::Count;
    n.reset = QStringLiteral("report");
    n.format = QStringLiteral("N. Codici : #0");
    s.elements.push_back(n);
    r.bands.push_back(s);
    return report::toXml(r).toUtf8();
}

} // namespace vorn
