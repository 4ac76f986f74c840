// The built-in layout of the purchase and sales analysis: A4 landscape, the
// company heading with "VENDITE" or "ACQUISTI" by the running section, one
// section per summary (its groups, their totals with the margin of the
// totals, the summary's grand total).

#include "statistics/u_ssanalisi.h"

#include "lib/stampa/modelli_report.h"
#include "lib/statistiche/analisi_acquisti_vendite.h"
#include "platform/report/report_model.h"
#include "statistics/layout_analisi.h"

#include <optional>

namespace vorn {

namespace {

using report::Align;
using report::Band;
using report::BandKind;
using report::Element;
using report::ElementKind;
using report::ReportTemplate;
using namespace layout_analisi;

// How the totals' margin is made: revenue, cost and the addition fields.
struct Margine_sommario
{
    // Bare field names of the pipeline; an empty one is left out of the margin. The revenue can
    // differ from the one printed: XFAT prints TNET but makes its margin from TNETCOS.
    QString ricavo, costo, aggiunta;
    // Handed to Margine as its last argument; the vehicle sales summaries set it, together with
    // TLAV as the addition.
    bool mezzi = false;
};

// One break level. The position in Sommario::gruppi is the nesting, outermost first: Sezione adds
// headers in this order and footers in the reverse one.
struct Gruppo_sommario
{
    // The same group name serves several summaries, so Sezione puts the summary's name in front
    // when it names the elements.
    QString nome;    // "GR_TIPO"
    // Written without the pipeline, which Sezione adds: TIPO in XFAT becomes PP_XFAT.TIPO.
    QString campo;   // the break field
    // Read only when scelte is empty; when both are given the choices win.
    QString testata; // the header's text as an expression ("" none)
    // An expression, so fixed text carries its own quotes. A pair of quotes with nothing between
    // them is not empty, and still makes a footer.
    QString piede;   // the footer's label as an expression ("" no footer)
    // Header texts chosen by rule (labels keep accented letters whole).
    std::vector<std::pair<QString, QString>> scelte{};
};

// The description of one section, as plain data. Sezione turns it into bands, and Layout_interno
// hangs the result in the report's detail.
struct Sommario
{
    // Also the prefix of the section's element names, and the key for the special totals: XFATCO
    // goes to Totali_commesse instead of Totali.
    QString nome;     // "XFAT": SR_XFAT over PP_XFAT
    QString pipeline; // when it is not "PP_" + nome
    // Layout_interno copies it to the subreport and to its template, and the page header's rule
    // reads it to choose between VENDITE and ACQUISTI.
    int tag = 1;      // 1 sales, 2 purchases
    QString titolo;
    QString legenda{};
    std::vector<Gruppo_sommario> gruppi;
    std::vector<Colonna> colonne;
    // Plain text, unlike Gruppo_sommario::piede: Sezione adds the quotes when it passes it to
    // Totali as an expression, so it must not hold double quotes.
    QString totale; // the summary's label
    // Without it a TRIC column would get no figure in the totals. The purchase summaries have
    // neither the column nor the margin.
    std::optional<Margine_sommario> margine{};
};

// Used for texts that may hold accented letters, such as "Quantità"; field names are plain ASCII
// and go through fromLatin1.
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

Colonna testo(const char *t1, const char *t2, const char *campo, double w)
{
    return {s(t1), s(t2), QString::fromLatin1(campo), w, {}, true};
}
// A number that is printed but not totalled. Quantities use it, so they get no sum in the footers;
// a column that needs one must be made with importo.
Colonna numero(const char *t1, const char *t2, const char *campo, double w)
{
    return {s(t1), s(t2), QString::fromLatin1(campo), w};
}
// The one helper that asks for a sum. It is therefore also used for document counts, whose format
// is cleared afterwards.
Colonna importo(const char *t1, const char *t2, const char *campo, double w = 24)
{
    return {s(t1), s(t2), QString::fromLatin1(campo), w, kImporto, false, true};
}
// Not marked for summing, because percentages of single rows do not add up to the percentage of
// the whole. Totali works it out again from the summed revenue and cost.
Colonna ricarico()
{
    return {QStringLiteral("% di"), QStringLiteral("Ricarico"), QStringLiteral("TRIC"), 16, kImporto};
}

// The totals of a footer or of the summary: its label, the sums, the margin.
void Totali(Band &b, const Sommario &m, const QString &pipe, const QString &etichetta, const QString &reset,
            const QString &prefisso)
{
    // Sets the height outright, so a caller that wants more room must add it after this call, as
    // Sezione does for the summary.
    b.height = kRiga + 3;
    double larghezza = 0;
    // The rule is as wide as the columns together. For XFAT they add up to 261, within the
    // section's 277.
    for (const Colonna &c : m.colonne)
        larghezza += c.larghezza;
    b.elements.push_back(Linea(prefisso + QStringLiteral("_LN"), 0.5, larghezza));
    Element e = Etichetta(prefisso + QStringLiteral("_LB"), 0, 1, 90, kRiga, {}, kCorpo, true);
    // Etichetta makes a fixed label; changing its kind to Field lets the text come from an
    // expression, as the status letter in a group's total needs.
    e.kind = ElementKind::Field;
    e.expression = etichetta;
    b.elements.push_back(e);
    // Adds one running sum. The reset is a group's name, or "report" for the grand total, and the
    // name, such as XFAT_TOT_TCOS, is what the margin's expression refers to, so the two must be
    // built alike.
    const auto calcolo = [&](const QString &campo, double x, double w, bool visibile, const QString &formato) {
        Element c = Campo(prefisso + u'_' + campo, x, 1, w, pipe, campo, formato, true, Align::Right);
        c.kind = ElementKind::Calc;
        c.reset = reset;
        c.font.bold = true;
        c.visible = visibile;
        b.elements.push_back(c);
    };
    // Moves on by each column's width, summed or not, so that a total stands under its own column.
    double x = 0;
    // The fields that already have a sum in this band. It keeps the margin from adding a second
    // element with the same name.
    QStringList sommati;
    for (const Colonna &c : m.colonne) {
        if (c.somma) {
            calcolo(c.campo, x, c.larghezza, true, c.formato);
            sommati << c.campo;
        }
        // The columns are read from left to right, so TRIC has to stay after the summed columns
        // its margin uses. A summed column placed after it could repeat a field already added as a
        // hidden sum.
        if (c.campo == u"TRIC" && m.margine) {
            const Margine_sommario &g = *m.margine;
            // The margin needs a sum even for fields that are not printed. In XFAT, TCOS and TPRO
            // are already summed as columns, so only TNETCOS is added here, invisible and at the
            // place of TRIC.
            for (const QString &f : {g.ricavo, g.costo, g.aggiunta})
                if (!f.isEmpty() && !sommati.contains(f)) {
                    calcolo(f, x, c.larghezza, false, {});
                    sommati << f;
                }
            // An empty field gives an empty text, not a reference to an element that does not
            // exist; GR_TIPO_TCOS with the prefix XFAT becomes XFAT_GR_TIPO_TCOS.VALUE.
            const auto v = [&](const QString &f) {
                return f.isEmpty() ? QString() : prefisso + u'_' + f + QStringLiteral(".VALUE");
            };
            // Pipeline and field stay empty because the value comes from the expression alone.
            Element t =
                Campo(prefisso + QStringLiteral("_TRIC"), x, 1, c.larghezza, {}, {}, kImporto, true, Align::Right);
            t.expression = Margine(v(g.ricavo), v(g.costo), v(g.aggiunta), g.mezzi);
            t.font.bold = true;
            b.elements.push_back(t);
        }
        x += c.larghezza;
    }
}

// The job summary's totals: revenue, costs, and the loss or the profit.
void Totali_commesse(Band &b, const QString &pipe, const QString &titolo, const QString &reset, const QString &prefisso)
{
    b.height = 4 * kRiga + 3;
    // 228 is the sum of the XFATCO columns: 12+12+66+24 for each of the two halves. A change to
    // those widths has to be repeated here and in the positions below.
    b.elements.push_back(Linea(prefisso + QStringLiteral("_LN"), 0.5, 228));
    // Only the summary passes a title; the footers of the single jobs pass none and leave the
    // first row blank.
    if (!titolo.isEmpty())
        b.elements.push_back(Etichetta(prefisso + QStringLiteral("_TIT"), 0, 1, 60, kRiga, titolo, kCorpo, true));
    // The places follow the columns: IMPORTOR starts at 12+12+66 = 90 and IMPORTOC at 114+90 =
    // 204. Both sums stand on the second row.
    const auto somma = [&](const char *campo, double x) {
        Element c = Campo(prefisso + u'_' + QString::fromLatin1(campo), x, 1 + kRiga, 24, pipe,
                          QString::fromLatin1(campo), kImporto, false, Align::Right);
        c.kind = ElementKind::Calc;
        c.reset = reset;
        c.font.bold = true;
        b.elements.push_back(c);
    };
    b.elements.push_back(Etichetta(prefisso + QStringLiteral("_LR"), 30, 1 + kRiga, 60, kRiga,
                                   QStringLiteral("Totale Ricavi e Profitti"), kCorpo, true));
    somma("IMPORTOR", 90);
    b.elements.push_back(Etichetta(prefisso + QStringLiteral("_LC"), 144, 1 + kRiga, 60, kRiga,
                                   QStringLiteral("Totale Spese e Perdite"), kCorpo, true));
    somma("IMPORTOC", 204);
    // These names must match the ones that somma gives to its elements, since profit and loss are
    // worked out from the two sums.
    const QString r = prefisso + QStringLiteral("_IMPORTOR.VALUE"), c = prefisso + QStringLiteral("_IMPORTOC.VALUE");
    // Both results are laid out and the rule shows the positive one. With revenue 1000 and costs
    // 800 the profit is 200 and the loss -200, so only "Utile d'esercizio" prints; when the two
    // are equal neither does.
    for (auto [nome, testo, valore, x] : {std::tuple{"_PERDITA", "Perdita d'esercizio", c + u'-' + r, 144.0},
                                          std::tuple{"_UTILE", "Utile d'esercizio", r + u'-' + c, 30.0}}) {
        const QString regola = QStringLiteral("(%1)>0").arg(valore);
        Element l = Etichetta(prefisso + QString::fromLatin1(nome) + QStringLiteral("_LB"), x, 1 + 2 * kRiga, 60, kRiga,
                              s(testo), kCorpo, true);
        // The label and its figure share the rule, so one never appears without the other.
        l.visibleRule = regola;
        b.elements.push_back(l);
        Element v = Campo(prefisso + QString::fromLatin1(nome), x + 60, 1 + 2 * kRiga, 24, {}, {}, kImporto, false,
                          Align::Right);
        v.expression = valore;
        v.visibleRule = regola;
        v.font.bold = true;
        b.elements.push_back(v);
    }
}

// Builds a section's template in a fixed order of bands: title, group headers from the outermost,
// detail, group footers from the innermost, summary. Group names tie each header and footer to its
// break.
std::shared_ptr<ReportTemplate> Sezione(const Sommario &m)
{
    auto t = std::make_shared<ReportTemplate>();
    const QString pipe = m.pipeline.isEmpty() ? QStringLiteral("PP_") + m.nome : m.pipeline;
    t->pipeline = pipe;
    Band titolo;
    titolo.kind = BandKind::Title;
    double y = 0;
    titolo.elements.push_back(Etichetta(m.nome + QStringLiteral("_TITOLO"), 0, y, 200, 5, m.titolo, 9, true));
    // The y position moves down past the title, and past the legend when there is one, so the
    // column headings start at 5.5 without a legend.
    y += 5.5;
    if (!m.legenda.isEmpty()) {
        titolo.elements.push_back(Etichetta(m.nome + QStringLiteral("_LEGENDA"), 0, y, 277, kRiga, m.legenda));
        y += kRiga + 0.5;
    }
    Intestazioni(titolo, m.colonne, y, m.nome);
    // Leaves room for two rows of headings, because each column has an upper and a lower text.
    titolo.height = y + 2 * kRiga + 2;
    t->bands.push_back(titolo);
    for (const Gruppo_sommario &g : m.gruppi) {
        // The group is declared even when it has no header. In the status summaries GR_GRUPPO has
        // only a footer, which still needs the break.
        t->groups.push_back({g.nome, pipe + u'.' + g.campo});
        if (!g.testata.isEmpty() || !g.scelte.empty()) {
            Band h;
            h.kind = BandKind::GroupHeader;
            h.group = g.nome;
            h.height = kRiga + 2;
            if (g.scelte.empty()) {
                // As in Totali, a label turned into a field so that the header can depend on the
                // row's data.
                Element e = Etichetta(m.nome + u'_' + g.nome, 0, 1, 200, kRiga, {}, 8, true);
                e.kind = ElementKind::Field;
                e.expression = g.testata;
                h.elements.push_back(e);
            }
            // The number keeps the names of the alternatives apart: XCAR_GR_TIPO1, XCAR_GR_TIPO2
            // and XCAR_GR_TIPO3.
            int n = 0;
            // The alternatives lie one over the other at the same place, so their rules must
            // exclude each other. When none holds, the header prints without text.
            for (const auto &[regola, testo] : g.scelte) {
                Element e = Etichetta(m.nome + u'_' + g.nome + QString::number(++n), 0, 1, 200, kRiga, testo, 8, true);
                e.visibleRule = regola;
                h.elements.push_back(e);
            }
            t->bands.push_back(h);
        }
    }
    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = kRiga;
    Righe(dettaglio, m.colonne, pipe, m.nome);
    t->bands.push_back(dettaglio);
    // Inner groups close before outer ones. For XFATSTA the footer of GR_TIPO comes first, then
    // the one of GR_GRUPPO.
    for (auto g = m.gruppi.rbegin(); g != m.gruppi.rend(); ++g)
        if (!g->piede.isEmpty()) {
            Band f;
            f.kind = BandKind::GroupFooter;
            f.group = g->nome;
            // In the job summary the footer's label only decides that the footer exists; its text
            // is not printed.
            if (m.nome == u"XFATCO")
                Totali_commesse(f, pipe, {}, g->nome, m.nome + QStringLiteral("_") + g->nome);
            else
                Totali(f, m, pipe, g->piede, g->nome, m.nome + QStringLiteral("_") + g->nome);
            t->bands.push_back(f);
        }
    Band sommario;
    sommario.kind = BandKind::Summary;
    // Same totals as the footers, but the reset "report" makes them run over the whole section
    // instead of one group.
    if (m.nome == u"XFATCO")
        Totali_commesse(sommario, pipe, m.totale, QStringLiteral("report"), m.nome + QStringLiteral("_TOT"));
    else
        Totali(sommario, m, pipe, QStringLiteral("\"") + m.totale + u'"', QStringLiteral("report"),
               m.nome + QStringLiteral("_TOT"));
    // Some space before the next section. It has to come after the totals, which assign the
    // height.
    sommario.height += 3;
    t->bands.push_back(sommario);
    return t;
}

// Gives an expression that picks the header from TIPO: "A", "M", or anything else. Without a third
// text the last case repeats the vehicles' one. The texts go between double quotes, so they may
// hold an apostrophe, as in QTA', but no double quote.
QString per_tipo(const QString &pipe, const char *articoli, const char *mezzi, const char *vari = nullptr)
{
    const QString altri = vari ? QString::fromUtf8(vari) : QString::fromUtf8(mezzi);
    return QStringLiteral("IIF(%1.TIPO=\"A\",\"%2\",IIF(%1.TIPO=\"M\",\"%3\",\"%4\"))")
        .arg(pipe, QString::fromUtf8(articoli), QString::fromUtf8(mezzi), altri);
}

// Gives an expression to be joined with "+" after another text. Group 1 adds nothing, 2 adds " A",
// 3 " B", 4 " C" and any other value " D", so group 3 ends as "Totali per Status B".
QString lettera_status(const QString &pipe)
{
    return QStringLiteral("IIF(%1.GRUPPO=1,\"\",IIF(%1.GRUPPO=2,\" A\",IIF(%1.GRUPPO=3,\" B\",IIF(%1.GRUPPO=4,\" "
                          "C\",\" D\"))))")
        .arg(pipe);
}

// Printed under the title of the two summaries by chassis, which show the TIPOUC column.
const char *kLegenda = "Tipologia : N = Nuovo   U = Usato   C = C/Vendita   E = C/Esposizione   Z = Km Zero";

// The list's order is the order of the sections: ten sales summaries, then eight for purchases.
// Names, pipelines and fields must agree with the tables that Layout_interno declares.
std::vector<Sommario> Sommari()
{
    const auto g = [](const char *nome, const char *campo, QString testata, QString piede) {
        return Gruppo_sommario{QString::fromLatin1(nome), QString::fromLatin1(campo), std::move(testata),
                               std::move(piede)};
    };
    // The inner quotes belong to the text: a footer's label is an expression, and a bare word
    // would be read as a name.
    const QString totali = QStringLiteral("\"Totali\"");
    std::vector<Sommario> v;
    // Sales.
    v.push_back({QStringLiteral("XFAT"),
                 {},
                 1,
                 QStringLiteral("RIEPILOGO DOCUMENTI"),
                 {},
                 {g("GR_TIPO", "TIPO",
                    QStringLiteral("IIF(PP_XFAT.TIPO=\"1\",\"FATTURE E NOTE DI CREDITO\",IIF(PP_XFAT.TIPO=\"2\","
                                   "\"RICEVUTE FISCALI\",\"VENDITE AL DETTAGLIO\"))"),
                    totali)},
                 {numero("CAUSALE", "codice", "CAUSALE", 12), testo("", "descrizione", "DESCCAU", 44),
                  importo("Numero", "Doc.nti", "TNUM", 13), importo("Totale", "Documento", "TGEN", 21),
                  importo("Totale", "Imponibile", "TIMP", 21), importo("", "IVA", "TIVA", 18),
                  importo("", "Spese", "TSPE", 16), importo("", "Netto", "TNET", 21), importo("", "Sconti", "TSCO", 16),
                  importo("", "Merce", "TMER", 21), importo("", "Provvigioni", "TPRO", 18),
                  importo("Costo", "merce", "TCOS", 21), testo("", "", "NOCOS", 3), ricarico()},
                 QStringLiteral("Totale Vendite"),
                 Margine_sommario{QStringLiteral("TNETCOS"), QStringLiteral("TCOS"), QStringLiteral("TPRO")}});
    // Column 2 is TNUM, a count of documents: made with importo to get its sum, but not to be
    // shown as an amount. The index follows the order of the columns above, so a column put before
    // it must change it too.
    v.back().colonne[2].formato.clear();
    v.push_back({QStringLiteral("XFATMC"),
                 {},
                 1,
                 QStringLiteral("SUDDIVISIONE IMPORTI PER CODICE CONTABILE"),
                 {},
                 {g("GR_TIPO", "TIPO",
                    per_tipo(QStringLiteral("PP_XFATMC"), "ARTICOLI - CODICE CONTABILE", "MEZZI - CODICE CONTABILE",
                             "VARI - CODICE CONTABILE"),
                    totali)},
                 {numero("", "mmcc", "MMCC", 12), numero("", "ssss", "SSSS", 12), testo("", "descrizione", "DESC", 60),
                  importo("Totale", "Ricavo", "IMPORTO", 26), importo("", "Provvigioni", "TPRO", 22),
                  importo("", "Costo", "TCOS", 26), ricarico()},
                 QStringLiteral("Totali su Codici Contabili"),
                 Margine_sommario{QStringLiteral("IMPORTOCOS"), QStringLiteral("TCOS"), QStringLiteral("TPRO")}});
    // Each row sets a revenue entry (fields ending in R) beside a cost entry (ending in C). There
    // is no TRIC column and no margin, since Totali_commesse works out the result.
    v.push_back(
        {QStringLiteral("XFATCO"),
         QStringLiteral("PP_XFATCO"),
         1,
         QStringLiteral("RIEPILOGO PER COMMESSA"),
         QStringLiteral("RICAVI e PROFITTI                                                                   "
                        "              SPESE e PERDITE"),
         {g("GR_COMMESSA", "COMMESSA",
            QStringLiteral("\"RIEPILOGO PER COMMESSA : \" + LTRIM(STR(PP_XFATCO.COMMESSA)) + \" / \" + "
                           "TRIM(PP_XFATCO.DESC)"),
            QStringLiteral("\"\""))},
         {numero("", "mmcc", "MMCCR", 12), numero("", "ssss", "SSSSR", 12), testo("", "descrizione", "DESCR", 66),
          importo("", "Importo", "IMPORTOR", 24), numero("", "mmcc", "MMCCC", 12), numero("", "ssss", "SSSSC", 12),
          testo("", "descrizione", "DESCC", 66), importo("", "Importo", "IMPORTOC", 24)},
         QStringLiteral("Riepilogo Generale")});
    v.push_back({QStringLiteral("XFATQTA"),
                 {},
                 1,
                 QStringLiteral("RIEPILOGO PER QTA'"),
                 {},
                 {g("GR_TIPO", "TIPO",
                    per_tipo(QStringLiteral("PP_XFATQTA"), "RIEPILOGO QTA' PER ARTICOLO", "RIEPILOGO QTA' PER MEZZO",
                             "RIEPILOGO QTA' PER CODICE VARI"),
                    totali)},
                 {testo("UNITA' DI", "MISURA", "UM", 16), numero("QUANTITA'", "qtà", "QTA", 22),
                  numero("", "sconto merce", "QTASM", 22), numero("", "omaggi", "QTAOM", 22),
                  numero("", "garanzia", "QTAGAR", 22), numero("", "TOTALE", "QTATOT", 22),
                  importo("Totale", "Ricavo", "TMER", 26), importo("", "Provvigioni", "TPRO", 22),
                  importo("", "Costo", "TCOS", 26), ricarico()},
                 QStringLiteral("Totali su Riepilogo Qta'"),
                 Margine_sommario{QStringLiteral("TMERCOS"), QStringLiteral("TCOS"), QStringLiteral("TPRO")}});
    // The summaries by a code share these columns. The tag is given apart from vendite, so the
    // caller must keep them in step: 1 with true, 2 with false.
    const auto codici = [&](const char *nome, const char *titolo, const char *intestazione, int tag, bool vendite,
                            std::vector<Gruppo_sommario> gruppi, const char *totale) {
        std::vector<Colonna> c{testo(intestazione, "codice", "CODICE", 16), testo("", "descrizione", "DESC", 60),
                               testo("UNITA' DI", "MISURA", "UM", 16), numero("", "Quantità", "QTAFAT", 22)};
        // Sales go on with revenue, commission, cost and margin; purchases with the value loaded
        // and its quantity.
        if (vendite)
            c.insert(c.end(), {importo("Totale", "Ricavo", "IMPFAT", 26), importo("", "Provvigioni", "TPRO", 22),
                               importo("", "Costo", "TCOS", 26), ricarico()});
        else
            c.insert(c.end(),
                     {importo("CARICO PER VALORE", "Importo", "IMPFAT", 30), numero("", "Qtà", "QTAFATIMP", 22)});
        Sommario m{QString::fromLatin1(nome), {}, tag, s(titolo), {}, std::move(gruppi), std::move(c), s(totale)};
        // Set only together with the TRIC column added above; the revenue is IMPFATCOS, not the
        // printed IMPFAT.
        if (vendite)
            m.margine = Margine_sommario{QStringLiteral("IMPFATCOS"), QStringLiteral("TCOS"), QStringLiteral("TPRO")};
        return m;
    };
    v.push_back(codici("XFATTPR", "RIEPILOGO PER TIPO PRODOTTO", "TIPO PRODOTTO", 1, true,
                       {g("GR_TIPO", "TIPO",
                          per_tipo(QStringLiteral("PP_XFATTPR"), "RIEPILOGO ARTICOLI PER TIPO PRODOTTO",
                                   "RIEPILOGO MEZZI PER TIPO PRODOTTO"),
                          totali)},
                       "Totali su Tipo Prodotto"));
    // Two levels: GRUPPO outside, with a footer but no header, and TIPO inside, whose header also
    // names the status.
    const auto status = [&](const char *nome, bool vendite) {
        // Has to be the pipeline that Sezione derives from the name, because the expressions refer
        // to it directly.
        const QString p = QStringLiteral("PP_") + QString::fromLatin1(nome);
        return codici(
            nome, "RIEPILOGO PER STATUS", "STATUS", vendite ? 1 : 2, vendite,
            {g("GR_GRUPPO", "GRUPPO", {}, QStringLiteral("\"Totali per Status\"+") + lettera_status(p)),
             g("GR_TIPO", "TIPO",
               QStringLiteral("\"RIEPILOGO \"+IIF(%1.TIPO=\"A\",\"ARTICOLI\",\"MEZZI\")+\" PER STATUS\"+").arg(p) +
                   lettera_status(p),
               totali)},
            "Totali su Status");
    };
    v.push_back(status("XFATSTA", true));
    // The vehicle summaries differ in their first columns, which the caller passes in, and share
    // the quantity and the amounts that follow.
    const auto mezzi = [&](const char *nome, const char *titolo, bool legenda, std::vector<Gruppo_sommario> gruppi,
                           std::vector<Colonna> prima, bool vendite, const char *totale) {
        std::vector<Colonna> c = std::move(prima);
        c.push_back(numero("", "Quantità", "QTAFAT", 16));
        if (vendite)
            c.insert(c.end(), {importo("", "Importo", "IMPFAT", 22), importo("", "Sconto", "SCONTO", 20),
                               importo("", "Netto", "TNET", 22), importo("", "Costo", "TCOS", 22),
                               importo("Costo", "Officina", "TLAV", 20), ricarico()});
        else
            c.insert(c.end(),
                     {importo("CARICO PER VALORE", "Importo", "IMPFAT", 30), numero("", "Qtà", "QTAFATIMP", 22)});
        Sommario m{
            QString::fromLatin1(nome), {},           vendite ? 1 : 2, s(titolo), legenda ? s(kLegenda) : QString(),
            std::move(gruppi),         std::move(c), s(totale)};
        if (vendite)
            m.margine =
                Margine_sommario{QStringLiteral("TNETCOS"), QStringLiteral("TCOS"), QStringLiteral("TLAV"), true};
        return m;
    };
    // The header shows the code and its description with two spaces between, both without padding.
    // Only fixed text is accepted for the footer, as it is put in quotes here.
    const auto gruppo_codice = [&](const char *nome, const char *piede) {
        const QString p = QStringLiteral("PP_") + QString::fromLatin1(nome);
        return g("GR_CODICE", "CODICE", QStringLiteral("TRIM(%1.CODICE) + \"  \" + TRIM(%1.DESC)").arg(p),
                 QStringLiteral("\"") + s(piede) + u'"');
    };
    // The sales pass comes first, so its four summaries follow the sales ones above. The purchase
    // pass then adds its own first summaries before the same four.
    for (bool vendite : {true, false}) {
        const char *mez = vendite ? "XFATMEZ" : "XCARMEZ";
        const char *tel = vendite ? "XFATTEL" : "XCARTEL";
        const char *miv = vendite ? "XFATMIV" : "XCARMIV";
        const char *var = vendite ? "XFATVAR" : "XCARVAR";
        if (!vendite) {
            v.push_back(
                {QStringLiteral("XCAR"),
                 {},
                 2,
                 QStringLiteral("RIEPILOGO DOCUMENTI"),
                 {},
                 {[&] {
                     // The header stays empty because the choices below replace it: these texts
                     // hold accented letters, which are kept out of expressions.
                     Gruppo_sommario x = g("GR_TIPO", "TIPO", {}, totali);
                     x.scelte = {{QStringLiteral("PP_XCAR.TIPO=\"1\""), QStringLiteral("Carico a Qtà e Valore")},
                                 {QStringLiteral("PP_XCAR.TIPO=\"2\""), QStringLiteral("Solo Carico a Qtà")},
                                 {QStringLiteral("PP_XCAR.TIPO=\"3\""), QStringLiteral("Solo Carico a Valore")}};
                     return x;
                 }()},
                 {numero("CAUSALE", "codice", "CAUSALE", 12), testo("", "descrizione", "DESCCAU", 50),
                  importo("Numero", "Mov.ti", "TNUM", 14), importo("Totale", "Documento", "TGEN", 24),
                  importo("", "Imponibile", "TIMP", 24), importo("", "IVA", "TIVA", 20),
                  importo("", "Spese", "TSPE", 20), importo("", "Netto", "TNET", 24), importo("", "Sconti", "TSCO", 20),
                  importo("", "Merce", "TMER", 24)},
                 QStringLiteral("Totale Acquisti")});
            // The same as for XFAT: column 2 is a count, here of movements.
            v.back().colonne[2].formato.clear();
            // Quantities of goods received and loads by value are kept in separate columns; only
            // TMER gets a total.
            v.push_back({QStringLiteral("XCARQTA"),
                         {},
                         2,
                         QStringLiteral("RIEPILOGO QTA' e VALORI"),
                         {},
                         {g("GR_TIPO", "TIPO",
                            per_tipo(QStringLiteral("PP_XCARQTA"), "RIEPILOGO QTA' PER ARTICOLO",
                                     "RIEPILOGO QTA' PER MEZZO", "RIEPILOGO QTA' PER CODICE VARI"),
                            totali)},
                         {testo("UNITA' DI", "MISURA", "UM", 16), numero("QUANTITA'", "qtà", "QTA", 22),
                          numero("", "omaggi", "QTAOM", 22), numero("", "garanzia", "QTAGAR", 22),
                          numero("", "TOTALE", "QTATOT", 22), importo("CARICO PER VALORE", "Importo", "TMER", 30),
                          numero("", "Qtà", "QTATOTMER", 22)},
                         QStringLiteral("Totali su Riepilogo Qta' e Valori")});
            v.push_back(codici("XCARTPR", "RIEPILOGO PER TIPO PRODOTTO", "TIPO PRODOTTO", 2, false,
                               {g("GR_TIPO", "TIPO",
                                  per_tipo(QStringLiteral("PP_XCARTPR"), "RIEPILOGO ARTICOLI PER TIPO PRODOTTO",
                                           "RIEPILOGO MEZZI PER TIPO PRODOTTO"),
                                  totali)},
                               "Totali su Tipo Prodotto"));
            v.push_back(status("XCARSTA", false));
        }
        // No groups, so the section has just its rows and the grand total.
        v.push_back(mezzi(mez, "RIEPILOGO PER MEZZI", false, {},
                          {testo("MEZZO", "codice", "CODICE", 30), testo("", "descrizione", "DESC", 60)}, vendite,
                          "Totali su Mezzi"));
        std::vector<Colonna> telai{testo("", "telaio", "TELAIO", 26), testo("", "descrizione", "DESCTEL", 44),
                                   testo("", "targa", "TARGA", 18)};
        // The VAT column exists only in the sales summary, and has to be added here to stand
        // before the type.
        if (vendite)
            telai.push_back(testo("", "iva", "IVA", 10));
        telai.push_back(testo("", "tipo", "TIPOUC", 10));
        v.push_back(mezzi(tel, "RIEPILOGO PER MEZZI e TELAI", true, {gruppo_codice(tel, "Totali per Mezzo")},
                          std::move(telai), vendite, "Totali su Riepilogo Mezzi e Telai"));
        v.push_back(mezzi(miv, "RIEPILOGO MEZZI PER CODICI IVA E TIPOLOGIA", false,
                          {gruppo_codice(miv, "Totali per Codice IVA")},
                          {testo("TIPOLOGIA", "tipo", "TIPOUC", 16), testo("", "descrizione", "DESCUC", 60)}, vendite,
                          "Totali Riepilogo Mezzi per Codici IVA e Tipologia"));
        // The same columns for sales and purchases and no margin, so only IMPFAT is totalled.
        v.push_back({QString::fromLatin1(var),
                     {},
                     vendite ? 1 : 2,
                     QStringLiteral("RIEPILOGO PER CODICI VARI"),
                     {},
                     {},
                     {testo("CODICE VARI", "codice", "CODICE", 30), testo("", "descrizione", "DESC", 90),
                      numero("", "Quantità", "QTAFAT", 22), importo("", "Importo", "IMPFAT", 26)},
                     QStringLiteral("Totali per Codici Vari")});
    }
    return v;
}

} // namespace

// Builds the whole report in memory and returns it as UTF-8 XML: the declared pipelines, a page
// header common to all pages, and a detail band that holds one subreport for each summary.
QByteArray TFM_SSANALISI::Layout_interno()
{
    ReportTemplate r;
    r.title = QStringLiteral("Movimenti - Analisi acquisti e vendite");
    r.landscape = true;
    // The report itself runs on the company's data; the analysis rows are read by the subreports,
    // each on its own pipeline.
    r.pipeline = QStringLiteral("PP_DITTA");
    r.pipelines.push_back({QStringLiteral("PP_DITTA"),
                           {QStringLiteral("DI_RAGIONE"), QStringLiteral("DI_INDIRIZ"), QStringLiteral("DI_CAPCITT"),
                            QStringLiteral("DI_PARTITA")}});
    // Declares the fields from the analysis' own table list, so a field added there becomes known
    // to the layout without a change here.
    for (const Tabella_analisi &t : Tabelle_analisi_acquisti_vendite()) {
        if (t.nome == u"_XFATCO" || t.nome == u"_XARTSCO")
            continue;
        report::PipelineDecl d;
        // The job section reads _XFATCO1 under the name PP_XFATCO. That is why _XFATCO is skipped
        // above: two declarations would otherwise claim one name.
        d.name = t.nome == u"_XFATCO1" ? QStringLiteral("PP_XFATCO") : Pipeline_tabella_analisi(t.nome);
        for (const Campo_analisi &c : t.campi)
            d.fields << QString::fromLatin1(c.nome);
        r.pipelines.push_back(d);
    }
    Band testata;
    testata.kind = BandKind::PageHeader;
    testata.height = 32;
    // Campo gives the usual field, then size, weight and height are set for the heading.
    const auto ditta = [](const char *f, double y, double punti, bool grassetto) {
        Element e = Campo(QStringLiteral("DB_") + QString::fromLatin1(f), 0, y, 150, QStringLiteral("PP_DITTA"),
                          QString::fromLatin1(f), {}, false, Align::Left);
        e.font.size = punti;
        e.font.bold = grassetto;
        e.h = 5;
        return e;
    };
    testata.elements.push_back(ditta("DI_RAGIONE", 0, 11, true));
    testata.elements.push_back(ditta("DI_INDIRIZ", 5.5, 8, false));
    testata.elements.push_back(ditta("DI_CAPCITT", 10, 8, false));
    // Starts as a plain field for its place and font, then drops field and pipeline so that the
    // expression provides the text.
    Element iva = ditta("DI_PARTITA", 14.5, 8, false);
    iva.field.clear();
    iva.pipeline.clear();
    iva.expression = Espressione_partita_iva_ditta();
    testata.elements.push_back(iva);
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_TITOLO"), 140, 0, 100, 6,
                                         QStringLiteral("ANALISI ACQUISTI E VENDITE"), 12, true, Align::Center));
    Element intestazione = Etichetta(QStringLiteral("LBS_INTESTAZIONE"), 140, 6.5, 100, 5, QStringLiteral("VENDITE"),
                                     10, true, Align::Center);
    // Evaluated against the running section's tag: 2 gives ACQUISTI, anything else VENDITE, which
    // is also the starting text.
    intestazione.textRule = QStringLiteral("IIF(SECTION.TAG=2,\"ACQUISTI\",\"VENDITE\")");
    testata.elements.push_back(intestazione);
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_DATAELAB"), 240, 0, 37, 5, QString(), 8, false, Align::Right));
    Element pagina;
    pagina.kind = ElementKind::SysVar;
    pagina.name = QStringLiteral("SV_PAGINA");
    pagina.x = 240;
    pagina.y = 5;
    pagina.w = 37;
    pagina.h = 5;
    pagina.text = QStringLiteral("pageofpages");
    pagina.font.size = 8;
    pagina.align = Align::Right;
    testata.elements.push_back(pagina);
    // This label and LBS_COMMESSA, like LBS_DATAELAB, have no text in the layout; their names are
    // the handle by which to reach them.
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_PERIODO"), 0, 21, 150, 5, QString(), 9, true));
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_COMMESSA"), 150, 21, 127, 5, QString(), 9, true));
    testata.elements.push_back(Linea(QStringLiteral("LN_TESTATA"), 27, 277));
    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = 5;
    // Spaces the subreports 0.2 apart to keep their order. With eighteen of them the last starts
    // at 3.4 and ends at 3.6, inside the band's height of 5.
    int y = 0;
    for (const Sommario &m : Sommari()) {
        Element e;
        e.kind = ElementKind::Subreport;
        e.name = QStringLiteral("SR_") + m.nome;
        e.tag = m.tag;
        e.y = y++ * 0.2;
        e.w = 277;
        e.h = 0.2;
        // The element is only 0.2 high, so it must be able to grow with its contents.
        e.stretch = true;
        e.section = true;
        // The template has to exist before its tag can be set. Element and template carry the same
        // value.
        e.sub = Sezione(m);
        e.sub->tag = m.tag;
        dettaglio.elements.push_back(e);
    }
    r.bands = {testata, dettaglio};
    return report::toXml(r).toUtf8();
}

} // namespace vorn
