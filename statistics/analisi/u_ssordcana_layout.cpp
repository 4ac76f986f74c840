// The built-in layout of the customer-order analysis: A4 landscape, the
// company heading, one section per summary (its groups, their totals with
// the margin of the totals, the summary's grand total).

#include "statistics/analisi/u_ssordcana.h"

#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"
#include "platform/report/report_model.h"
#include "statistics/comune/layout_analisi.h"

namespace vorn {

namespace {

using namespace layout_analisi;

// su_totale: the margin needs cost plus commission above 0, not the cost.
Margine_sommario margine(const char *ricavo, bool provvigione = true, bool su_totale = false)
{
    // Without provvigione the commission field name is left empty, as the sections on vehicles and
    // frames need: they have no TPRO column.
    return {QString::fromLatin1(ricavo), QStringLiteral("TCOS"), provvigione ? QStringLiteral("TPRO") : QString(),
            su_totale};
}

// A quantity summed on the totals lines.
Colonna quantita_sommata(const char *campo, double w)
{
    // Starts from an ordinary numeric column and switches on its total. It is used where
    // quantities are totalled; the other summaries print the quantity without a sum.
    Colonna c = numero("", "Quantità", campo, w);
    c.somma = true;
    return c;
}

// Describes the eight summaries as data, in printing order; Sezioni_analisi turns them into bands.
// Each name, with SR_ in front, is the one Prepara_stampa uses to show or hide the section, so a
// renamed entry has to be renamed there as well.
std::vector<Sommario> Sommari()
{
    const auto g = [](const char *nome, const char *campo, QString testata, QString piede) {
        return Gruppo_sommario{QString::fromLatin1(nome), QString::fromLatin1(campo), std::move(testata),
                               std::move(piede)};
    };
    // The inner quotes belong to the text: group headings and footers are report expressions, and
    // a fixed caption has to be a quoted literal inside them.
    const QString totali = QStringLiteral("\"Totali\"");
    // Fills Sommario by position, including the members that are the same for all sections, so the
    // values must keep the order of the structure's members.
    const auto sezione = [](const char *nome, const char *pipeline, const char *titolo,
                            std::vector<Gruppo_sommario> gruppi, std::vector<Colonna> colonne, const char *totale,
                            std::optional<Margine_sommario> m) {
        return Sommario{QString::fromLatin1(nome),
                        QString::fromLatin1(pipeline),
                        1,
                        s(titolo),
                        {},
                        std::move(gruppi),
                        std::move(colonne),
                        s(totale),
                        std::move(m)};
    };
    std::vector<Sommario> v;
    // The printed net amount is TNET, but the margin is worked out on TNETCOS. This is the only
    // section that passes su_totale, so its margin depends on cost plus commission being above 0.
    v.push_back(
        sezione("XFAT", "PP_XORD", "ORDINI", {},
                {numero("", "numero", "NUMERO", 12), testo("", "data", "DATA", 17), testo("", "sigla", "SIGLA", 9),
                 testo("", "cliente", "CLIENTE", 44), importo("Totale", "Documento", "TGEN", 20),
                 importo("", "Imponibile", "TIMP", 20), importo("", "IVA", "TIVA", 17),
                 importo("", "Spese", "TSPE", 15), importo("", "Netto", "TNET", 20), importo("", "Sconti", "TSCO", 15),
                 importo("", "Merce", "TMER", 20), importo("Totale", "Provvigioni", "TPRO", 17),
                 importo("Totale", "Costo merce", "TCOS", 20), testo("", "", "NOCOS", 3), ricarico()},
                "Totale Ordini", margine("TNETCOS", true, true)));
    // v.back() is the order section just added, so this line must stay before the next push_back;
    // column 0 is NUMERO.
    v.back().colonne[0].conta = true; // the number of orders
    // Grouped on TIPO, with one heading per kind: articles, vehicles, sundry. As in the other
    // sections with costs, the margin's revenue is a separate field ending in COS (IMPORTOCOS),
    // not the IMPORTO column that is printed.
    v.push_back(sezione("XFATMC", "PP_XORDMC", "SUDDIVISIONE IMPORTI PER CODICE CONTABILE",
                        {g("GR_TIPO", "TIPO",
                           per_tipo(QStringLiteral("PP_XORDMC"), "ARTICOLI - SUDDIVISIONE IMPORTI PER CODICE CONTABILE",
                                    "MEZZI - SUDDIVISIONE IMPORTI PER CODICE CONTABILE",
                                    "VARI - SUDDIVISIONE IMPORTI PER CODICE CONTABILE"),
                           totali)},
                        {numero("CODICE CONTABILE", "mmcc", "MMCC", 14), numero("", "ssss", "SSSS", 12),
                         testo("", "descrizione", "DESC", 60), importo("", "Ricavo", "IMPORTO", 26),
                         importo("Totale", "Provvigioni", "TPRO", 22), importo("", "Costo", "TCOS", 26), ricarico()},
                        "Totali su Codici Contabili", margine("IMPORTOCOS")));
    v.push_back(sezione("XFATQTA", "PP_XORDQTA", "RIEPILOGO PER QTA'",
                        {g("GR_TIPO", "TIPO",
                           per_tipo(QStringLiteral("PP_XORDQTA"), "RIEPILOGO QTA' PER ARTICOLO",
                                    "RIEPILOGO QTA' PER MEZZO", "RIEPILOGO QTA' PER CODICE VARI"),
                           totali)},
                        {testo("UNITA' DI", "MISURA", "UM", 16), numero("QUANTITA'", "qtà", "QTA", 22),
                         numero("", "sconto merce", "QTASM", 22), numero("", "omaggi", "QTAOM", 22),
                         numero("", "TOTALE", "QTATOT", 22), importo("", "Ricavo", "TMER", 26),
                         importo("Totale", "Provvigioni", "TPRO", 22), importo("", "Costo", "TCOS", 26), ricarico()},
                        "Totali su Riepilogo Qta'", margine("TMERCOS")));
    // Shared by the product type and status summaries, which have the same columns after the
    // first. The code column comes from the caller because its heading differs, and both take
    // their margin on IMPFATCOS.
    const auto codici = [&](const char *nome, const char *pipeline, const char *titolo, Colonna codice,
                            std::vector<Gruppo_sommario> gruppi, const char *totale) {
        return sezione(nome, pipeline, titolo, std::move(gruppi),
                       {std::move(codice), testo("", "descrizione", "DESC", 60), testo("UNITA' DI", "MISURA", "UM", 16),
                        numero("", "Quantità", "QTAFAT", 22), importo("", "Ricavo", "IMPFAT", 26),
                        importo("Totale", "Provvigioni", "TPRO", 22), importo("", "Costo", "TCOS", 26), ricarico()},
                       totale, margine("IMPFATCOS"));
    };
    // per_tipo gets two headings here instead of three: this summary has captions for articles and
    // vehicles only.
    v.push_back(codici("XFATTPR", "PP_XORDTPR", "RIEPILOGO PER TIPO PRODOTTO",
                       testo("TIPO PRODOTTO", "codice", "CODICE", 16),
                       {g("GR_TIPO", "TIPO",
                          per_tipo(QStringLiteral("PP_XORDTPR"), "RIEPILOGO ARTICOLI PER TIPO PRODOTTO",
                                   "RIEPILOGO MEZZI PER TIPO PRODOTTO"),
                          totali)},
                       "Totali su Tipo Prodotto"));
    // Each status group heads its code column with its own status and has
    // no grand total: an article is in every group checked.
    const QString p = QStringLiteral("PP_XORDSTA");
    Colonna status = testo("STATUS", "codice", "CODICE", 16);
    // The first heading line becomes an expression, so the word STATUS is followed by the letter
    // of the group being printed instead of a fixed text.
    status.espressione1 = QStringLiteral("\"STATUS\"+") + lettera_status(p);
    // Builds the heading of the inner group. TIPO "A" gives "RIEPILOGO ARTICOLI PER STATUS" and
    // any other value gives MEZZI, followed by the status letter. arg() applies only to the
    // literal, so the text from lettera_status is joined on unchanged.
    Gruppo_sommario per_status =
        g("GR_TIPO", "TIPO",
          QStringLiteral("\"RIEPILOGO \"+IIF(%1.TIPO=\"A\",\"ARTICOLI\",\"MEZZI\")+\" PER STATUS\"+").arg(p) +
              lettera_status(p),
          totali);
    // Repeats the column headings for each of these groups, which the changing status letter in
    // the first column requires.
    per_status.intestazioni = true;
    // Two levels: GR_GRUPPO outside, with no heading but a total per status, and GR_TIPO inside.
    // status and per_status are moved from here and must not be read afterwards. The empty last
    // argument is what leaves out the grand total.
    v.push_back(codici("XFATSTA", "PP_XORDSTA", "RIEPILOGO PER STATUS", std::move(status),
                       {g("GR_GRUPPO", "GRUPPO", {}, QStringLiteral("\"Totali per Status\"+") + lettera_status(p)),
                        std::move(per_status)},
                       ""));
    // A flat list with no groups. Quantities are totalled, and there is no commission column,
    // hence the false passed to margine.
    v.push_back(sezione("XFATMEZ", "PP_XORDMEZ", "RIEPILOGO PER MEZZI", {},
                        {testo("MEZZO", "codice", "CODICE", 30), testo("", "descrizione", "DESC", 90),
                         quantita_sommata("QTAFAT", 22), importo("", "Ricavo", "IMPFAT", 26),
                         importo("", "Costo", "TCOS", 26), ricarico()},
                        "Totali su Mezzi", margine("IMPFATCOS", false)));
    // One group per vehicle code: the heading joins code and description, and the rows below list
    // the single frames with plate, VAT and type.
    v.push_back(sezione(
        "XFATTEL", "PP_XORDTEL", "RIEPILOGO PER MEZZI E TELAI",
        {g("GR_CODICE", "CODICE", QStringLiteral("TRIM(PP_XORDTEL.CODICE) + \"  \" + TRIM(PP_XORDTEL.DESC)"),
           QStringLiteral("\"Totali per Mezzo\""))},
        {testo("", "telaio", "TELAIO", 30), testo("", "descrizione", "DESCTEL", 60), testo("", "targa", "TARGA", 20),
         testo("", "iva", "IVA", 10), testo("", "tipo", "TIPOUC", 10), quantita_sommata("QTAFAT", 22),
         importo("", "Ricavo", "IMPFAT", 26), importo("", "Costo", "TCOS", 26), ricarico()},
        "Totali su Riepilogo Mezzi e Telai", margine("IMPFATCOS", false)));
    // Attaches the legend to the frames section, the last one added, so it has to come before the
    // next push_back.
    v.back().legenda = s(kLegenda);
    // Sundry codes have revenue only: with no cost column there is no markup column either, and
    // nullopt says that no margin is to be computed.
    v.push_back(sezione("XFATVAR", "PP_XORDVAR", "RIEPILOGO PER CODICI VARI", {},
                        {testo("CODICE VARI", "codice", "CODICE", 30), testo("", "descrizione", "DESC", 90),
                         quantita_sommata("QTAFAT", 22), importo("", "Ricavo", "IMPFAT", 26)},
                        "Totali per Codici Vari", std::nullopt));
    return v;
}

} // namespace

// Builds the template around the company pipeline. The rows come from the pipelines named in each
// section, so each of those has to be declared below.
QByteArray TFM_SSORDCANA::Layout_interno()
{
    ReportTemplate r;
    r.title = QStringLiteral("Ordini Clienti - Analisi ricavi e costi");
    r.landscape = true;
    r.pipeline = QStringLiteral("PP_DITTA");
    r.pipelines.push_back(Pipeline_ditta());
    for (const Tabella_analisi &t : Tabelle_analisi_ordini()) {
        // _XAROSCO is the work table the form hands to Analisi_costi by name. No section prints
        // from it, so it gets no pipeline.
        if (t.nome == u"_XAROSCO")
            continue;
        report::PipelineDecl d;
        // The name made here must equal the one written in Sommari, such as PP_XORD or PP_XORDMC,
        // otherwise a section would refer to a pipeline that is not declared.
        d.name = Pipeline_tabella_analisi(t.nome);
        for (const Campo_analisi &c : t.campi)
            d.fields << QString::fromLatin1(c.nome);
        r.pipelines.push_back(d);
    }
    // Two bands are enough: the page heading, and one that holds all the sections, which
    // Prepara_stampa later shows or hides one by one.
    r.bands = {Testata_analisi(QStringLiteral("ANALISI RICAVI E COSTI"), QStringLiteral("ordini clienti")),
               Sezioni_analisi(Sommari())};
    return report::toXml(r).toUtf8();
}

} // namespace vorn
