/*
 * Turns column lists and summary descriptions into report bands, placing elements by running
 * coordinates. Small builders make single elements; Intestazioni, Righe and Totali walk the same
 * column list and add up its widths from zero, which keeps headings, figures and sums aligned.
 * Sezione joins their output into one subreport, and Sezioni_analisi stacks the subreports in a
 * detail band. Nothing is calculated here: margins and visibility are written as expression text
 * that refers to pipeline fields and to other elements by name, so a renamed element must be
 * renamed in the expressions too.
 */
#include "statistics/comune/layout_analisi.h"

#include "lib/stampa/modelli_report.h"

#include <algorithm>

namespace vorn::layout_analisi {

// Also the starting point for expression fields: callers take its geometry and font, then change
// kind and expression.
Element Etichetta(const QString &nome, double x, double y, double w, double h, const QString &testo, double punti,
                  bool grassetto, Align a)
{
    Element e;
    e.kind = ElementKind::Label;
    e.name = nome;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.text = testo;
    e.font.size = punti;
    e.font.bold = grassetto;
    e.align = a;
    return e;
}

// Height and font size are fixed to the table row; callers needing others overwrite them. Pipeline
// and field may be empty when the caller then sets an expression.
Element Campo(const QString &nome, double x, double y, double w, const QString &pipeline, const QString &campo,
              const QString &formato, bool zero_vuoto, Align a)
{
    Element e;
    e.kind = ElementKind::Field;
    e.name = nome;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = kRiga;
    e.pipeline = pipeline;
    e.field = campo;
    e.format = formato;
    e.blankWhenZero = zero_vuoto;
    e.font.size = kCorpo;
    e.align = a;
    return e;
}

Element Somma(const QString &nome, const Cifra_riga &c, double y, const QString &pipeline, const QString &reset)
{
    // Position and width come from the row's figure, so the sum stands right under it.
    Element e = Campo(nome, c.x, y, c.w, pipeline, QString::fromLatin1(c.campo), QString::fromLatin1(c.formato), true,
                      Align::Right);
    e.kind = ElementKind::Calc;
    e.calc = report::CalcKind::Sum;
    e.reset = reset;
    e.font.bold = true;
    return e;
}

// Callers add this to x and take it off the width, so the right edge does not move: a text column
// 30 wide at 16 prints from 17.5 over 28.5 and still ends at 46.
double Margine_testo(const Colonna &c)
{
    return c.testo ? 1.5 : 0;
}

// The two heading rows start at y and y + 4 and the rule lies at y + 8.5, as wide as all the
// columns. Callers reserve 2 * kRiga + 2 = 10 for the whole block.
void Intestazioni(report::Band &b, const std::vector<Colonna> &colonne, double y, const QString &prefisso)
{
    double x = 0;
    for (const Colonna &c : colonne) {
        const Align a = c.testo ? Align::Left : Align::Right;
        const double m = Margine_testo(c);
        b.elements.push_back(Etichetta(prefisso + QStringLiteral("_T1_") + c.campo, x + m, y, c.larghezza - m, kRiga,
                                       c.titolo1, kCorpo, true, a));
        // This has to run before the second heading is added, since back() must still be the upper
        // one.
        if (!c.espressione1.isEmpty()) {
            b.elements.back().kind = ElementKind::Field;
            b.elements.back().expression = c.espressione1;
        }
        b.elements.push_back(Etichetta(prefisso + QStringLiteral("_T2_") + c.campo, x + m, y + kRiga, c.larghezza - m,
                                       kRiga, c.titolo2, kCorpo, true, a));
        x += c.larghezza;
    }
    b.elements.push_back(Linea(prefisso + QStringLiteral("_LN"), y + 2 * kRiga + 0.5, x));
}

void Righe(report::Band &b, const std::vector<Colonna> &colonne, const QString &pipeline, const QString &prefisso)
{
    double x = 0;
    for (const Colonna &c : colonne) {
        const double m = Margine_testo(c);
        // Figures are blank when zero; text columns are not, so a text field holding "0" keeps it.
        b.elements.push_back(Campo(prefisso + QStringLiteral("_DB_") + c.campo, x + m, 0, c.larghezza - m, pipeline,
                                   c.campo, c.formato, !c.testo, c.testo ? Align::Left : Align::Right));
        x += c.larghezza;
    }
}

// Revenue 120 on cost 100 gives 100 - 100/120 x 100 = 16.67; revenue 80 gives -(100 - 80/100 x
// 100) = -20; equal figures give 0. The divisor of the branch taken is positive: the first divides
// by r, already tested above 0, the second by a total greater than r.
QString Margine(const QString &r, const QString &c, const QString &p, bool su_totale)
{
    const QString k = p.isEmpty() ? QStringLiteral("(%1)").arg(c) : QStringLiteral("(%1+%2)").arg(c, p);
    // Without su_totale the cost alone must be above 0, so a row with only an addition gets 0.
    const QString costo = su_totale ? k : QStringLiteral("(%1)").arg(c);
    // The operands can be expressions, hence the brackets around divisors. The three texts go in
    // with one arg call, so a percent sign inside one is not taken for a placeholder.
    return QStringLiteral("IIF(%1>0 .AND. %3>0 .AND. %1<>%2, IIF(%1>%2, 100-%2/(%1)*100, -(100-(%1)/%2*100)), 0)")
        .arg(r, k, costo);
}

// Ditta_testata reads the first three fields by these names; keep the two in step.
report::PipelineDecl Pipeline_ditta()
{
    return {QStringLiteral("PP_DITTA"),
            {QStringLiteral("DI_RAGIONE"), QStringLiteral("DI_INDIRIZ"), QStringLiteral("DI_CAPCITT"),
             QStringLiteral("DI_PARTITA")}};
}

Element Numero_pagina(const QString &nome, double x, double y, double w)
{
    Element e;
    e.kind = ElementKind::SysVar;
    e.name = nome;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = 5;
    // For a SysVar element the text selects the variable and is not printed as it stands.
    e.text = QStringLiteral("pageofpages");
    e.font.size = 8;
    e.align = Align::Right;
    return e;
}

Element Linea(const QString &nome, double y, double w)
{
    Element l;
    l.kind = ElementKind::Line;
    l.name = nome;
    l.y = y;
    l.w = w;
    l.h = 0;
    return l;
}

// Headings are decoded as UTF-8 so that accented letters survive; the column builders read field
// names as Latin-1.
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

Colonna testo(const char *t1, const char *t2, const char *campo, double w)
{
    return {s(t1), s(t2), QString::fromLatin1(campo), w, {}, true};
}
// Neither summed nor counted: Totali skips the column but still advances past its width.
Colonna numero(const char *t1, const char *t2, const char *campo, double w)
{
    return {s(t1), s(t2), QString::fromLatin1(campo), w};
}
Colonna importo(const char *t1, const char *t2, const char *campo, double w)
{
    // The values are positional: after the format come testo = false and somma = true. Reordering
    // the members of Colonna would shift these flags.
    return {s(t1), s(t2), QString::fromLatin1(campo), w, kImporto, false, true};
}
// TRIC is not marked as summed, because percentages do not add up. Totali recognises the column by
// this field name and works out the margin again from the totals.
Colonna ricarico()
{
    return {QStringLiteral("% di"), QStringLiteral("Ricarico"), QStringLiteral("TRIC"), 16, kImporto};
}

namespace {

// The totals of a footer or of the summary: its label, the sums, the margin.
void Totali(Band &b, const Sommario &m, const QString &pipe, const QString &etichetta, const QString &reset,
            const QString &prefisso)
{
    b.height = kRiga + 3;
    double larghezza = 0;
    for (const Colonna &c : m.colonne)
        larghezza += c.larghezza;
    b.elements.push_back(Linea(prefisso + QStringLiteral("_LN"), 0.5, larghezza));
    Element e = Etichetta(prefisso + QStringLiteral("_LB"), 0, 1, 90, kRiga, {}, kCorpo, true);
    e.kind = ElementKind::Field;
    e.expression = etichetta;
    b.elements.push_back(e);
    // Each calc is named prefix, underscore, field. The margin expression below rebuilds that
    // name, so both must change together.
    const auto calcolo = [&](const QString &campo, double x, double w, bool visibile, const QString &formato) {
        Element c = Campo(prefisso + u'_' + campo, x, 1, w, pipe, campo, formato, true, Align::Right);
        c.kind = ElementKind::Calc;
        c.reset = reset;
        c.font.bold = true;
        c.visible = visibile;
        b.elements.push_back(c);
    };
    double x = 0;
    QStringList sommati;
    for (const Colonna &c : m.colonne) {
        if (c.somma || c.conta) {
            calcolo(c.campo, x, c.larghezza, true, c.formato);
            // Acts on the calc just added; a column marked both somma and conta is therefore
            // counted.
            if (c.conta)
                b.elements.back().calc = report::CalcKind::Count;
            sommati << c.campo;
        }
        // The margin needs a calc for each of its figures, so those without a visible total are
        // added hidden. sommati knows only the columns already passed, so the margin's own fields
        // belong before TRIC in the list.
        if (c.campo == u"TRIC" && m.margine) {
            const Margine_sommario &g = *m.margine;
            for (const QString &f : {g.ricavo, g.costo, g.aggiunta})
                if (!f.isEmpty() && !sommati.contains(f)) {
                    calcolo(f, x, c.larghezza, false, {});
                    sommati << f;
                }
            // An unused figure stays an empty text, which makes Margine choose its form without
            // the addition. With prefix XFAT_TOT a field F becomes XFAT_TOT_F.VALUE.
            const auto v = [&](const QString &f) {
                return f.isEmpty() ? QString() : prefisso + u'_' + f + QStringLiteral(".VALUE");
            };
            Element t =
                Campo(prefisso + QStringLiteral("_TRIC"), x, 1, c.larghezza, {}, {}, kImporto, true, Align::Right);
            t.expression = Margine(v(g.ricavo), v(g.costo), v(g.aggiunta), g.mezzi);
            t.font.bold = true;
            b.elements.push_back(t);
        }
        // Advances for columns without a total too, or later sums would leave their columns.
        x += c.larghezza;
    }
}

// The job summary's totals: revenue, costs, and the loss or the profit.
void Totali_commesse(Band &b, const QString &pipe, const QString &titolo, const QString &reset, const QString &prefisso)
{
    // Three text rows at 1, 5 and 9: the optional title, the two totals, then the profit or the
    // loss.
    b.height = 4 * kRiga + 3;
    b.elements.push_back(Linea(prefisso + QStringLiteral("_LN"), 0.5, 228));
    if (!titolo.isEmpty())
        b.elements.push_back(Etichetta(prefisso + QStringLiteral("_TIT"), 0, 1, 60, kRiga, titolo, kCorpo, true));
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
    const QString r = prefisso + QStringLiteral("_IMPORTOR.VALUE"), c = prefisso + QStringLiteral("_IMPORTOC.VALUE");
    // Both results are always built, and their rules let at most one show. Revenue 1000 and costs
    // 1200 give a loss of 200, printed at 144 + 60 = 204 under the costs, while the profit of -200
    // stays hidden. Equal totals show neither.
    for (auto [nome, testo, valore, x] : {std::tuple{"_PERDITA", "Perdita d'esercizio", c + u'-' + r, 144.0},
                                          std::tuple{"_UTILE", "Utile d'esercizio", r + u'-' + c, 30.0}}) {
        const QString regola = QStringLiteral("(%1)>0").arg(valore);
        Element l = Etichetta(prefisso + QString::fromLatin1(nome) + QStringLiteral("_LB"), x, 1 + 2 * kRiga, 60, kRiga,
                              s(testo), kCorpo, true);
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

} // namespace

// Bands go in print order: title, group headers from the outermost, detail, group footers from the
// innermost, summary.
std::shared_ptr<ReportTemplate> Sezione(const Sommario &m)
{
    auto t = std::make_shared<ReportTemplate>();
    const QString pipe = m.pipeline.isEmpty() ? QStringLiteral("PP_") + m.nome : m.pipeline;
    t->pipeline = pipe;
    Band titolo;
    titolo.kind = BandKind::Title;
    double y = 0;
    titolo.elements.push_back(Etichetta(m.nome + QStringLiteral("_TITOLO"), 0, y, 200, 5, m.titolo, 9, true));
    y += 5.5;
    if (!m.legenda.isEmpty()) {
        titolo.elements.push_back(Etichetta(m.nome + QStringLiteral("_LEGENDA"), 0, y, 277, kRiga, m.legenda));
        y += kRiga + 0.5;
    }
    // Once one group prints the column headings, the title leaves them out, and only the groups
    // with the flag carry them.
    const bool nei_gruppi =
        std::any_of(m.gruppi.begin(), m.gruppi.end(), [](const Gruppo_sommario &g) { return g.intestazioni; });
    if (nei_gruppi)
        titolo.height = y;
    else {
        Intestazioni(titolo, m.colonne, y, m.nome);
        // With a legend y is 5.5 + 4.5 = 10 here, so the title band is 10 + 8 + 2 = 20 high.
        titolo.height = y + 2 * kRiga + 2;
    }
    t->bands.push_back(titolo);
    for (const Gruppo_sommario &g : m.gruppi) {
        // Registered even when the group has no header band, since footers and their sums refer to
        // it by name.
        t->groups.push_back({g.nome, pipe + u'.' + g.campo});
        if (!g.testata.isEmpty() || !g.scelte.empty() || g.intestazioni) {
            Band h;
            h.kind = BandKind::GroupHeader;
            h.group = g.nome;
            h.height = kRiga + 2;
            // The header expression is used only when there are no choices; any entry in scelte
            // replaces it.
            if (g.scelte.empty()) {
                Element e = Etichetta(m.nome + u'_' + g.nome, 0, 1, 200, kRiga, {}, 8, true);
                e.kind = ElementKind::Field;
                e.expression = g.testata;
                h.elements.push_back(e);
            }
            int n = 0;
            // All choices are laid on the same spot, so their rules must exclude one another or
            // the texts print over each other. The running number keeps the names distinct.
            for (const auto &[regola, testo] : g.scelte) {
                Element e = Etichetta(m.nome + u'_' + g.nome + QString::number(++n), 0, 1, 200, kRiga, testo, 8, true);
                e.visibleRule = regola;
                h.elements.push_back(e);
            }
            if (g.intestazioni) {
                // The headings begin where the text part ends, at 6, and the band then grows to
                // 16.
                Intestazioni(h, m.colonne, h.height, m.nome + u'_' + g.nome);
                h.height += 2 * kRiga + 2;
            }
            t->bands.push_back(h);
        }
    }
    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = kRiga;
    Righe(dettaglio, m.colonne, pipe, m.nome);
    t->bands.push_back(dettaglio);
    // Walked backwards because the innermost group closes first.
    for (auto g = m.gruppi.rbegin(); g != m.gruppi.rend(); ++g)
        if (!g->piede.isEmpty()) {
            Band f;
            f.kind = BandKind::GroupFooter;
            f.group = g->nome;
            // For XFATCO piede only decides whether a footer exists; its text is not printed.
            if (m.nome == u"XFATCO")
                Totali_commesse(f, pipe, {}, g->nome, m.nome + QStringLiteral("_") + g->nome);
            else
                Totali(f, m, pipe, g->piede, g->nome, m.nome + QStringLiteral("_") + g->nome);
            t->bands.push_back(f);
        }
    if (m.totale.isEmpty())
        return t;
    Band sommario;
    sommario.kind = BandKind::Summary;
    // The total's label is plain text and is quoted here to become an expression, so it must hold
    // no double quote; a group's piede is already an expression. The reset "report" stands where
    // footers pass their group.
    if (m.nome == u"XFATCO")
        Totali_commesse(sommario, pipe, m.totale, QStringLiteral("report"), m.nome + QStringLiteral("_TOT"));
    else
        Totali(sommario, m, pipe, QStringLiteral("\"") + m.totale + u'"', QStringLiteral("report"),
               m.nome + QStringLiteral("_TOT"));
    sommario.height += 3;
    t->bands.push_back(sommario);
    return t;
}

// Without vari a TIPO other than "A" and "M" falls back to the mezzi text. The texts end up
// between double quotes, so they must contain none.
QString per_tipo(const QString &pipe, const char *articoli, const char *mezzi, const char *vari)
{
    const QString altri = vari ? QString::fromUtf8(vari) : QString::fromUtf8(mezzi);
    return QStringLiteral("IIF(%1.TIPO=\"A\",\"%2\",IIF(%1.TIPO=\"M\",\"%3\",\"%4\"))")
        .arg(pipe, QString::fromUtf8(articoli), QString::fromUtf8(mezzi), altri);
}

// The letters carry a leading space so they can follow another text directly. GRUPPO 1 gives
// nothing, and a value outside 1 to 4 gives " D".
QString lettera_status(const QString &pipe)
{
    return QStringLiteral("IIF(%1.GRUPPO=1,\"\",IIF(%1.GRUPPO=2,\" A\",IIF(%1.GRUPPO=3,\" B\",IIF(%1.GRUPPO=4,\" "
                          "C\",\" D\"))))")
        .arg(pipe);
}

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope is otherwise local to its file.
const char *const kLegenda = "Tipologia : N = Nuovo   U = Usato   C = C/Vendita   E = C/Esposizione   Z = Km Zero";

// The suffix keeps element names distinct when the heading is placed more than once in a report.
void Ditta_testata(Band &testata, const QString &suffisso)
{
    const auto ditta = [&](const char *f, double y, double punti, bool grassetto) {
        Element e = Campo(QStringLiteral("DB_") + QString::fromLatin1(f) + suffisso, 0, y, 150,
                          QStringLiteral("PP_DITTA"), QString::fromLatin1(f), {}, false, Align::Left);
        e.font.size = punti;
        e.font.bold = grassetto;
        e.h = 5;
        return e;
    };
    testata.elements.push_back(ditta("DI_RAGIONE", 0, 11, true));
    testata.elements.push_back(ditta("DI_INDIRIZ", 5.5, 8, false));
    testata.elements.push_back(ditta("DI_CAPCITT", 10, 8, false));
    Element iva = ditta("DI_PARTITA", 14.5, 8, false);
    // Field and pipeline are cleared so that the expression alone supplies the VAT line.
    iva.field.clear();
    iva.pipeline.clear();
    iva.expression = Espressione_partita_iva_ditta();
    testata.elements.push_back(iva);
}

// The date and period labels leave here with empty text and print nothing until a caller fills
// them. Title and right-hand block share the width: 140 + 100 = 240, and 240 + 37 = 277, the
// length of the rule.
Band Testata_analisi(const QString &titolo, const QString &intestazione)
{
    Band testata;
    testata.kind = BandKind::PageHeader;
    testata.height = 32;
    Ditta_testata(testata);
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_TITOLO"), 140, 0, 100, 6, titolo, 12, true, Align::Center));
    Element sottotitolo =
        Etichetta(QStringLiteral("LBS_INTESTAZIONE"), 140, 6.5, 100, 5, intestazione, 10, true, Align::Center);
    testata.elements.push_back(sottotitolo);
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_DATAELAB"), 240, 0, 37, 5, QString(), 8, false, Align::Right));
    testata.elements.push_back(Numero_pagina(QStringLiteral("SV_PAGINA"), 240, 5, 37));
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_PERIODO"), 0, 21, 150, 5, QString(), 9, true));
    testata.elements.push_back(Linea(QStringLiteral("LN_TESTATA"), 27, 277));
    return testata;
}

Band Sezioni_analisi(const std::vector<Sommario> &sommari)
{
    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = 5;
    int y = 0;
    for (const Sommario &m : sommari) {
        Element e;
        e.kind = ElementKind::Subreport;
        e.name = QStringLiteral("SR_") + m.nome;
        e.tag = m.tag;
        // Sections start as strips 0.2 high, one below the other, and stretch to their content:
        // the third begins at 0.4. The distinct y values keep them in the order of the list.
        e.y = y++ * 0.2;
        e.w = 277;
        e.h = 0.2;
        e.stretch = true;
        e.section = true;
        // The job summary follows the accounts' summary on its page.
        e.sectionNewPage = m.nome != u"XFATCO";
        e.sub = Sezione(m);
        e.sub->tag = m.tag;
        dettaglio.elements.push_back(e);
    }
    return dettaglio;
}

namespace {

// True on a subtotal row of an upper level: its INDICEn repeats its key
// of level n-1. "==" is the exact compare: with "=" or "<>" the engine
// compares only up to the right text's length, and every INDICEn begins
// with its INDICEn-1.
QString Riga_livello_superiore(int n)
{
    // Valid from n = 2 on, since level 1 has no key above it; callers handle n = 1 apart. For n =
    // 3 it compares INDICE3 with INDICE2, trimmed so that padding does not count.
    return QStringLiteral("(TRIM(PP_STAMPA.INDICE%1)==TRIM(PP_STAMPA.INDICE%2))").arg(n).arg(n - 1);
}

} // namespace

Band Testata_livello(int n, double larghezza_testo)
{
    Band b;
    b.kind = BandKind::GroupHeader;
    b.group = QStringLiteral("Group%1").arg(n);
    b.height = kRiga + 1;
    // With TAG 2 the headers of groups 1 and 2 can show, and that of group 3 cannot.
    b.visibleRule = n == 1 ? QStringLiteral("PP_STAMPA.TAG>=1")
                           : QStringLiteral("PP_STAMPA.TAG>=%1 .AND. .NOT. %2").arg(n).arg(Riga_livello_superiore(n));
    // Each level is indented by 3 and loses as much width, so the right edge stays put: level 3
    // starts at 6.
    Element t = Campo(QStringLiteral("GRUPPO%1").arg(n), (n - 1) * 3.0, 0.5, larghezza_testo - (n - 1) * 3.0,
                      QStringLiteral("PP_STAMPA"), QStringLiteral("LIVELLO%1").arg(n), {}, false, Align::Left);
    t.font.bold = true;
    b.elements.push_back(t);
    return b;
}

Band Piede_livello(int n, double larghezza)
{
    Band b;
    b.kind = BandKind::GroupFooter;
    b.group = QStringLiteral("Group%1").arg(n);
    b.height = 1.5;
    // A footer sees its group's last row: the one-row group an upper
    // subtotal row opens keeps its line off the page, as its header.
    b.visibleRule = n == 1 ? QStringLiteral("PP_STAMPA.TAG=1")
                           : QStringLiteral("PP_STAMPA.TAG=%1 .AND. .NOT. %2").arg(n).arg(Riga_livello_superiore(n));
    b.elements.push_back(Linea(QStringLiteral("LN_GROUP%1").arg(n), 0.5, larghezza));
    return b;
}

// TAG counts from 0 and LIVELLO from 1, so TAG 2 gives LIVELLO3; a TAG above 2 gives LIVELLO4.
QString Testo_livello_dettaglio()
{
    return QStringLiteral("IIF(PP_STAMPA.TAG=0,PP_STAMPA.LIVELLO1,IIF(PP_STAMPA.TAG=1,PP_STAMPA.LIVELLO2,"
                          "IIF(PP_STAMPA.TAG=2,PP_STAMPA.LIVELLO3,PP_STAMPA.LIVELLO4)))");
}

} // namespace vorn::layout_analisi
