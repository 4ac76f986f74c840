// The built-in layout of the daily summary: A4 landscape, one section per
// kind (its causal table and totals, then the nested summaries of
// quantities, carriers, groups, product types, statuses and classes).

#include "statistics/analisi/u_ssmovxgio.h"

#include "lib/statistiche/analisi/riepilogo_giornaliero.h"
#include "platform/report/report_model.h"
#include "statistics/comune/layout_analisi.h"

#include <utility>

namespace vorn {

namespace {

using namespace layout_analisi;

// Indexed by the numeric value of Tipo_riepilogo, so the order has to follow that enumeration.
const char *kTitoli[] = {"FATTURE E NOTE DI CREDITO", "RICEVUTE FISCALI", "VENDITE AL DETTAGLIO",
                         "DOCUMENTI DI TRASPORTO", "ORDINI CLIENTI"};

// Columns of a section's main table in print order: each starts where the widths before it end.
// Invoices are the widest, 276 of the 277 available, while transport documents take 128; a column
// added or widened has to keep the invoices within the page. The columns marked as sums get a
// total in sezione.
std::vector<Colonna> colonne_causali(Tipo_riepilogo t)
{
    const bool ddt = t == Tipo_riepilogo::Ddt;
    const bool pro = t == Tipo_riepilogo::Fatture || t == Tipo_riepilogo::Ordini;
    const bool col = t == Tipo_riepilogo::Fatture || ddt;
    std::vector<Colonna> c{
        {QStringLiteral("CAUSALE"), QStringLiteral("codice"), QStringLiteral("CAUSALE"), 12},
        {QString(), QStringLiteral("descrizione"), QStringLiteral("DESCCAU"), 44, {}, true},
        {QStringLiteral("Numero"), QStringLiteral("Doc.nti"), QStringLiteral("TNUM"), 14, {}, false, true}};
    const auto importo = [&c](const char *t1, const char *t2, const char *f, double w = 21) {
        c.push_back({QString::fromUtf8(t1), QString::fromUtf8(t2), QString::fromLatin1(f), w, kImporto, false, true});
    };
    if (!ddt) {
        importo("Totale", "Documento", "TGEN");
        importo("", "Imponibile", "TIMP");
        importo("", "IVA", "TIVA", 18);
        importo("", "Spese", "TSPE", 17);
    }
    // Transport documents have no amounts before TNET, so here it carries the "Totale" heading
    // that TGEN has elsewhere.
    if (ddt)
        importo("Totale", "Netto", "TNET");
    else
        importo("", "Netto", "TNET");
    if (!ddt) {
        importo("", "Sconti", "TSCO", 17);
        importo("", "Merce", "TMER");
    }
    if (pro)
        importo("Totale", "Provv.ni", "TPRO", 18);
    if (col)
        c.push_back({QStringLiteral("Totale"), QStringLiteral("Colli"), QStringLiteral("TCOL"), 13, {}, false, true});
    importo("Totale", "Costo merce", "TCOS");
    c.push_back({QString(), QString(), QStringLiteral("NOCOS"), 3, {}, true});
    // A percentage cannot be added up, so the column is not marked as a sum; sezione works its
    // total out from the other totals.
    if (!ddt)
        c.push_back({QStringLiteral("% di"), QStringLiteral("Ricarico"), QStringLiteral("TRIC"), 15, kImporto});
    return c;
}

// The markup (not on transport documents) and the parcels (on invoices
// and transport documents) after the columns.
std::vector<Colonna> con_ricarico_colli(std::vector<Colonna> c, Tipo_riepilogo t)
{
    const bool ddt = t == Tipo_riepilogo::Ddt;
    if (!ddt)
        c.push_back({QStringLiteral("% di"), QStringLiteral("Ricarico"), QStringLiteral("TRIC"), 16, kImporto});
    if (t == Tipo_riepilogo::Fatture || ddt)
        c.push_back({QString(), QStringLiteral("Colli"), QStringLiteral("TCOL"), 14});
    return c;
}

std::vector<Colonna> colonne_quantita(Tipo_riepilogo t)
{
    // No column asks for a sum, as riepilogo builds no totals row. With markup and parcels the
    // widths reach 222 on invoices.
    std::vector<Colonna> c{{QStringLiteral("TIPO"), QStringLiteral("ARTICOLO"), QStringLiteral("TIPO"), 14, {}, true},
                           {QStringLiteral("UNITA' DI"), QStringLiteral("MISURA"), QStringLiteral("UM"), 16, {}, true},
                           {QStringLiteral("QUANTITA'"), QStringLiteral("qtà"), QStringLiteral("QTA"), 22},
                           {QString(), QStringLiteral("sconto merce"), QStringLiteral("QTASM"), 22},
                           {QString(), QStringLiteral("omaggi"), QStringLiteral("QTAOM"), 22},
                           {QString(), QStringLiteral("garanzia"), QStringLiteral("QTAGAR"), 22},
                           {QString(), QStringLiteral("TOTALE"), QStringLiteral("QTATOT"), 22},
                           {QString(), QStringLiteral("Importo"), QStringLiteral("TMER"), 26, kImporto},
                           {QString(), QStringLiteral("Costo"), QStringLiteral("TCOS"), 26, kImporto}};
    return con_ricarico_colli(std::move(c), t);
}

// One shape for the carrier, group, product type, status and class summaries, whose pipelines
// therefore have to share these field names. vettore changes just the second heading and one flag
// of the code column.
std::vector<Colonna> colonne_somme(Tipo_riepilogo t, const QString &titolo, bool vettore)
{
    std::vector<Colonna> c{{titolo, QStringLiteral("codice"), QStringLiteral("CODICE"), 18, {}, !vettore},
                           {QString(),
                            vettore ? QStringLiteral("nominativo") : QStringLiteral("descrizione"),
                            QStringLiteral("DESC"),
                            62,
                            {},
                            true},
                           {QStringLiteral("TIPO"), QStringLiteral("ARTICOLO"), QStringLiteral("TIPO"), 14, {}, true},
                           {QStringLiteral("UNITA' DI"), QStringLiteral("MISURA"), QStringLiteral("UM"), 16, {}, true},
                           {QString(), QStringLiteral("Quantità"), QStringLiteral("QTAFAT"), 24},
                           {QString(), QStringLiteral("Importo"), QStringLiteral("IMPFAT"), 26, kImporto},
                           {QString(), QStringLiteral("Costo"), QStringLiteral("TCOS"), 26, kImporto}};
    return con_ricarico_colli(std::move(c), t);
}

// One nested summary: its title and headings, a line per row; the next
// summary in its own summary band, so that they print one after another.
std::shared_ptr<ReportTemplate> riepilogo(const QString &nome, const QString &titolo, const QString &pipeline,
                                          const std::vector<Colonna> &colonne, bool vettore)
{
    // Held by a shared pointer because incatena adds a summary band to it after an element of
    // another template already refers to it.
    auto t = std::make_shared<ReportTemplate>();
    t->pipeline = pipeline;
    Band titolo_b;
    titolo_b.kind = BandKind::Title;
    titolo_b.height = 4 + 2 * kRiga + 2;
    titolo_b.elements.push_back(Etichetta(nome + QStringLiteral("_TITOLO"), 0, 0.5, 160, 4, titolo, 8, true));
    Intestazioni(titolo_b, colonne, 4.5, nome);
    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = kRiga;
    Righe(dettaglio, colonne, pipeline, nome);
    if (vettore) {
        // A customer's line in italics with its name, without kind and unit;
        // the carrier's in bold.
        const QString cliente = QStringLiteral(".NOT. EMPTY(TRIM(%1.SECLI))").arg(pipeline);
        // SECLI tells the lines apart: filled on a customer's, blank on the carrier's. The bold
        // and italic rules are exact opposites, so a line gets one or the other.
        for (Element &e : dettaglio.elements) {
            const QString f = e.field;
            if (f == u"TIPO" || f == u"UM") {
                e.visibleRule = QStringLiteral("EMPTY(TRIM(%1.SECLI))").arg(pipeline);
                continue;
            }
            e.boldRule = QStringLiteral("EMPTY(TRIM(%1.SECLI))").arg(pipeline);
            e.italicRule = cliente;
            if (f == u"DESC") {
                // The element is unbound from DESC so that the expression decides its text:
                // RAG_SOC when SECLI is filled, DESC when it is blank.
                e.field.clear();
                e.pipeline.clear();
                e.expression = QStringLiteral("IIF(%2, %1.RAG_SOC, %1.DESC)").arg(pipeline, cliente);
            }
        }
        Element corsivo = Etichetta(nome + QStringLiteral("_LBS_CORSIVO"), 0, 0, 20, kRiga, QStringLiteral("corsivo"));
        // Replaces the name given to Etichetta, so the two hidden labels are called the same in
        // each carrier summary.
        corsivo.name = QStringLiteral("LBS_CORSIVO");
        corsivo.font.italic = true;
        corsivo.visible = false;
        // A copy of the hidden label, so it stays invisible too; the italic it inherits has to be
        // switched off again.
        Element grassetto = corsivo;
        grassetto.name = QStringLiteral("LBS_GRASSETTO");
        grassetto.text = QStringLiteral("grassetto");
        grassetto.font.italic = false;
        grassetto.font.bold = true;
        titolo_b.elements.push_back(corsivo);
        titolo_b.elements.push_back(grassetto);
    }
    t->bands = {titolo_b, dettaglio};
    return t;
}

// Chains the summaries: each one's summary band holds the next.
void incatena(std::vector<std::shared_ptr<ReportTemplate>> &lista, Band &primo)
{
    // dove is the band that receives the next subreport: first the section's totals, then the
    // summary band just added to the previous template. A summary thus starts after the rows of
    // the one before, however many there are.
    Band *dove = &primo;
    for (size_t i = 0; i < lista.size(); ++i) {
        Element s;
        s.kind = ElementKind::Subreport;
        // mid(3) drops "PP_", so a pipeline PP_XABC gives the element SR_XABC.
        s.name = QStringLiteral("SR_") + lista[i]->pipeline.mid(3);
        s.x = 0;
        // The subreport is put at the present bottom of the band, which then grows by its 4 units:
        // a new summary band of 3 takes it at 3 and becomes 7 high.
        s.y = dove->height;
        s.w = 277;
        s.h = 4;
        s.stretch = true;
        s.sub = lista[i];
        dove->elements.push_back(s);
        dove->height += 4;
        Band sommario;
        sommario.kind = BandKind::Summary;
        sommario.height = 3;
        lista[i]->bands.push_back(sommario);
        // The pointer stays valid because each template gets just this one band here and its
        // vector is not extended again. The last template's band is left without a subreport,
        // which ends the chain.
        dove = &lista[i]->bands.back();
    }
}

// One section with its own page header, main table, totals and chained summaries. n only numbers
// the labels: 0 gives LBS_PERIODO, 3 gives LBS_PERIODO3, names that Etichette supplies with text;
// two sections with one number would share them.
std::shared_ptr<ReportTemplate> sezione(Tipo_riepilogo t, int n)
{
    const QString sigla = Sigla_riepilogo(t);
    const QString pipe = QStringLiteral("PP_X") + sigla;
    const QString suffisso = n == 0 ? QString() : QString::number(n);
    auto s = std::make_shared<ReportTemplate>();
    s->pipeline = pipe;

    Band testata;
    testata.kind = BandKind::PageHeader;
    testata.height = 32;
    Ditta_testata(testata, suffisso);
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_TITOLO") + suffisso, 150, 0, 90, 6,
                                         QStringLiteral("RIEPILOGO GIORNALIERO"), 12, true, Align::Center));
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_SEZIONE") + suffisso, 150, 6.5, 90, 5,
                                         QString::fromUtf8(kTitoli[int(t)]), 10, true, Align::Center));
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_DATAELAB") + suffisso, 240, 0, 37, 5, QString(), 8, false, Align::Right));
    testata.elements.push_back(Numero_pagina(QStringLiteral("SV_PAGINA") + suffisso, 240, 5, 37));
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_PERIODO") + suffisso, 0, 21, 200, 5, QString(), 9, true, Align::Left));
    Element linea;
    linea.kind = ElementKind::Line;
    linea.name = QStringLiteral("LN_TESTATA") + suffisso;
    linea.y = 27;
    linea.w = 277;
    linea.h = 0;
    testata.elements.push_back(linea);

    // The same list serves headings, rows and totals, which keeps the three aligned.
    const std::vector<Colonna> colonne = colonne_causali(t);
    Band titolo;
    titolo.kind = BandKind::Title;
    titolo.height = 2 * kRiga + 2;
    Intestazioni(titolo, colonne, 0, QStringLiteral("C") + sigla);
    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = kRiga;
    Righe(dettaglio, colonne, pipe, QStringLiteral("C") + sigla);
    // A line's markup without a picture, blank when zero.
    for (Element &e : dettaglio.elements)
        if (e.field == u"TRIC")
            e.format.clear();

    // Totals: every numeric column summed, the markup of the totals.
    Band totali;
    totali.kind = BandKind::Summary;
    totali.height = kRiga + 3;
    Element ln = linea;
    ln.name = QStringLiteral("LN_TOTALI") + sigla;
    ln.y = 0.5;
    totali.elements.push_back(ln);
    totali.elements.push_back(
        Etichetta(QStringLiteral("LBT_TOTALI") + sigla, 12, 1, 48, kRiga, QStringLiteral("Totali"), kCorpo, true));
    // x advances by every column's width, summed or not, so that each total stands under its own
    // column.
    double x = 0;
    for (const Colonna &c : colonne) {
        if (c.somma) {
            Element e = Campo(QStringLiteral("CT_") + sigla + c.campo, x, 1, c.larghezza, pipe, c.campo, c.formato,
                              true, Align::Right);
            e.kind = ElementKind::Calc;
            e.font.bold = true;
            totali.elements.push_back(e);
        }
        if (c.campo == u"TRIC") {
            // On invoices and orders the commissions are added to the cost before the markup is
            // computed. The test must match pro in colonne_causali, since a CT_ element for TPRO
            // exists only where that column does; TNET and TCOS are present in every kind.
            const bool pro = t == Tipo_riepilogo::Fatture || t == Tipo_riepilogo::Ordini;
            const QString costo = QStringLiteral("CT_") + sigla + QStringLiteral("TCOS.VALUE") +
                                  (pro ? QStringLiteral("+CT_") + sigla + QStringLiteral("TPRO.VALUE") : QString());
            Element e = Campo(QStringLiteral("CT_") + sigla + QStringLiteral("TRIC"), x, 1, c.larghezza, {}, {},
                              QStringLiteral("#0.00"), false, Align::Right);
            e.expression = Margine(QStringLiteral("CT_") + sigla + QStringLiteral("TNET.VALUE"), costo);
            e.font.bold = true;
            totali.elements.push_back(e);
        }
        x += c.larghezza;
    }

    std::vector<std::shared_ptr<ReportTemplate>> lista;
    const QString base = QStringLiteral("PP_X") + sigla;
    lista.push_back(riepilogo(QStringLiteral("Q") + sigla, QStringLiteral("RIEPILOGO QTA'"),
                              base + QStringLiteral("QTA"), colonne_quantita(t), false));
    // Only these two kinds have a carrier summary, giving six summaries against five for the
    // others. The list order is the print order.
    if (t == Tipo_riepilogo::Fatture || t == Tipo_riepilogo::Ddt)
        lista.push_back(riepilogo(QStringLiteral("V") + sigla, QStringLiteral("RIEPILOGO PER VETTORE"),
                                  base + QStringLiteral("VET"), colonne_somme(t, QStringLiteral("VETTORE"), true),
                                  true));
    const std::pair<const char *, const char *> codici[] = {
        {"GRU", "GRUPPO"}, {"TPR", "TIPO PRODOTTO"}, {"STA", "STATUS"}, {"CLA", "CLASSE"}};
    // Paired by position with codici: entry k gives the title, codici[k] the pipeline ending and
    // the column heading.
    const char *titoli[] = {"RIEPILOGO PER GRUPPO MERCEOLOGICO", "RIEPILOGO PER TIPO PRODOTTO", "RIEPILOGO PER STATUS",
                            "RIEPILOGO PER CLASSI"};
    for (int k = 0; k < 4; ++k)
        lista.push_back(riepilogo(QString::fromLatin1(codici[k].first) + sigla, QString::fromUtf8(titoli[k]),
                                  base + QString::fromLatin1(codici[k].first),
                                  colonne_somme(t, QString::fromUtf8(codici[k].second), false), false));
    // Must come before the bands are gathered: incatena enlarges totali and puts the first
    // subreport in it, and the next line stores a copy.
    incatena(lista, totali);
    s->bands = {testata, titolo, dettaglio, totali};
    return s;
}

} // namespace

QByteArray TFM_SSMOVXGIO::Layout_interno()
{
    ReportTemplate r;
    r.title = QStringLiteral("Movimenti - Riepilogo giornaliero");
    r.landscape = true;
    // The report itself runs over the company pipeline and has a single detail band; the printed
    // content is all in the five subreports.
    r.pipeline = QStringLiteral("PP_DITTA");
    r.pipelines.push_back(Pipeline_ditta());
    // Every field of every work table is declared, so a field added to the table list is available
    // to the layout without a change here.
    for (const Tabella_analisi &t : Tabelle_riepilogo_giornaliero()) {
        report::PipelineDecl d;
        d.name = Pipeline_tabella_analisi(t.nome);
        for (const Campo_analisi &c : t.campi)
            d.fields << QString::fromLatin1(c.nome);
        r.pipelines.push_back(d);
    }
    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = 5;
    // Five placeholders one unit high, at 0 to 4, fill the band of 5 and are set to stretch. The
    // SR_X names are what Prepara_stampa looks for when it hides a section, and g is passed on as
    // the label number.
    for (int g = 0; g < 5; ++g) {
        Element s;
        s.kind = ElementKind::Subreport;
        s.name = QStringLiteral("SR_X") + Sigla_riepilogo(Tipo_riepilogo(g));
        s.y = g;
        s.w = 277;
        s.h = 1;
        s.stretch = true;
        s.section = true;
        s.sub = sezione(Tipo_riepilogo(g), g);
        dettaglio.elements.push_back(s);
    }
    r.bands = {dettaglio};
    return report::toXml(r).toUtf8();
}

} // namespace vorn
