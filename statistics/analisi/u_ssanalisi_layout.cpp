// The built-in layout of the purchase and sales analysis: A4 landscape, the
// company heading with "VENDITE" or "ACQUISTI" by the running section, one
// section per summary (its groups, their totals with the margin of the
// totals, the summary's grand total).

#include "statistics/analisi/u_ssanalisi.h"

#include "lib/stampa/modelli_report.h"
#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"
#include "platform/report/report_model.h"
#include "statistics/comune/layout_analisi.h"

#include <optional>

namespace vorn {

namespace {

using namespace layout_analisi;

// Describes the summaries as data (columns, groups, totals and margin) and turns them into the
// report template. Sommari lists them in printing order, sales before purchases, with small local
// builders for those that differ only in a few columns; Layout_interno declares a pipeline for the
// work tables printed and hands the list to Sezioni_analisi. The names given here are the ones
// Prepara_stampa looks for with "SR_" in front, and the fields must exist in the work tables. The
// tag of a summary, 1 for sales and 2 for purchases, drives the word in the page heading.
std::vector<Sommario> Sommari()
{
    // Builds a group from its name, the field it breaks on, and two report expressions for heading
    // and footer. They are expressions and not plain text, so a fixed caption needs quotes of its
    // own inside the string.
    const auto g = [](const char *nome, const char *campo, QString testata, QString piede) {
        return Gruppo_sommario{QString::fromLatin1(nome), QString::fromLatin1(campo), std::move(testata),
                               std::move(piede)};
    };
    // The inner quotes make this a text constant for the report; without them Totali would be read
    // as a name.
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
    // Column 2, counted from 0, is TNUM, the number of documents: it drops the format it got as an
    // amount, so that a count is not printed like money. The line must stay right after its
    // push_back, and the index must follow any column put in before it.
    v.back().colonne[2].formato.clear();
    // The margin reads IMPORTOCOS and not the printed IMPORTO, just as the first summary uses
    // TNETCOS beside TNET. A margin worked out by hand from the printed totals may therefore
    // differ from the one shown.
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
    // The one summary that names its pipeline, because its rows come from _XFATCO1 under the name
    // PP_XFATCO. A row holds two independent halves, revenue on the left (fields ending in R) and
    // expense on the right (ending in C), and the long run of blanks in the legend sets the two
    // captions apart. The widths of each half add up to 114 (12, 12, 66 and 24), so a change on
    // one side needs the same on the other. No margin is given.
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
    // The four quantity columns lead up to QTATOT; the margin is taken on TMERCOS, while the
    // revenue printed is TMER.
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
    // Builds a summary by code with four common columns, then the sales or the purchase ones. The
    // tag is passed apart from vendite, so the caller must keep them in step: 1 with true, 2 with
    // false.
    const auto codici = [&](const char *nome, const char *titolo, const char *intestazione, int tag, bool vendite,
                            std::vector<Gruppo_sommario> gruppi, const char *totale) {
        std::vector<Colonna> c{testo(intestazione, "codice", "CODICE", 16), testo("", "descrizione", "DESC", 60),
                               testo("UNITA' DI", "MISURA", "UM", 16), numero("", "Quantità", "QTAFAT", 22)};
        if (vendite)
            c.insert(c.end(), {importo("Totale", "Ricavo", "IMPFAT", 26), importo("", "Provvigioni", "TPRO", 22),
                               importo("", "Costo", "TCOS", 26), ricarico()});
        else
            c.insert(c.end(),
                     {importo("CARICO PER VALORE", "Importo", "IMPFAT", 30), numero("", "Qtà", "QTAFATIMP", 22)});
        Sommario m{QString::fromLatin1(nome), {}, tag, s(titolo), {}, std::move(gruppi), std::move(c), s(totale)};
        // Only the sales variant has cost, commission and markup columns, so only there is a
        // margin set; a purchase summary keeps none.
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
    // Makes the status summary for either direction, with two nested groups: the outer one on
    // GRUPPO closes a status with its totals, the inner one on TIPO opens articles and vehicles
    // with a heading. The order of the two groups in the list is what nests them.
    const auto status = [&](const char *nome, bool vendite) {
        // The expressions need the pipeline's name, not the table's: XFATSTA becomes PP_XFATSTA
        // and the rule reads PP_XFATSTA.TIPO.
        const QString p = QStringLiteral("PP_") + QString::fromLatin1(nome);
        return codici(
            nome, "RIEPILOGO PER STATUS", "STATUS", vendite ? 1 : 2, vendite,
            {g("GR_GRUPPO", "GRUPPO", {}, QStringLiteral("\"Totali per Status\"+") + lettera_status(p)),
             g("GR_TIPO", "TIPO",
               QStringLiteral("\"RIEPILOGO \"+IIF(%1.TIPO=\"A\",\"ARTICOLI\",\"MEZZI\")+\" PER STATUS\"+").arg(p) +
                   lettera_status(p),
               totali)},
            "");
    };
    v.push_back(status("XFATSTA", true));
    // Builds the vehicle summaries: the caller gives the leading columns, and quantity and values
    // are added behind them. Here the tag follows from vendite, unlike in codici. For sales the
    // margin takes the workshop cost TLAV where the other summaries take the commissions TPRO.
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
    // Groups on the code and heads the group with code and description, both %1 being replaced by
    // the same pipeline name. The footer caption comes as plain text and gets its quotes here, so
    // it must not contain any itself.
    const auto gruppo_codice = [&](const char *nome, const char *piede) {
        const QString p = QStringLiteral("PP_") + QString::fromLatin1(nome);
        return g("GR_CODICE", "CODICE", QStringLiteral("TRIM(%1.CODICE) + \"  \" + TRIM(%1.DESC)").arg(p),
                 QStringLiteral("\"") + s(piede) + u'"');
    };
    // The first pass adds the sales summaries by vehicle and by sundry code, the second the whole
    // purchase part. This keeps the sales sections ahead of the purchase ones, with XCAR first
    // among the latter, and Prepara_stampa relies on that when it starts the loads on a new page.
    for (bool vendite : {true, false}) {
        // The two directions use parallel names, XFAT for sales and XCAR for purchases; the
        // columns they do not share are chosen by vendite.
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
                     // The heading is given as a choice of condition and caption instead of an
                     // expression: TIPO "2" prints "Solo Carico a Qtà". The conditions exclude one
                     // another, and a TIPO outside 1 to 3 matches none of them.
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
            // TNUM is a count here too, again column 2, and loses its amount format like the one
            // of the sales documents.
            v.back().colonne[2].formato.clear();
            // Keeps two measures apart: the quantities loaded, ending in QTATOT, and the value
            // loaded with its own quantity QTATOTMER. No margin, as there is no cost column.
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
        v.push_back(mezzi(mez, "RIEPILOGO PER MEZZI", false, {},
                          {testo("MEZZO", "codice", "CODICE", 30), testo("", "descrizione", "DESC", 60)}, vendite,
                          "Totali su Mezzi"));
        // Declared inside the loop so that each pass starts with a fresh list, since the list is
        // moved away below. The VAT column goes in before TIPOUC and only for sales, which gives
        // five leading columns there and four for purchases.
        std::vector<Colonna> telai{testo("", "telaio", "TELAIO", 26), testo("", "descrizione", "DESCTEL", 44),
                                   testo("", "targa", "TARGA", 18)};
        if (vendite)
            telai.push_back(testo("", "iva", "IVA", 10));
        telai.push_back(testo("", "tipo", "TIPOUC", 10));
        v.push_back(mezzi(tel, "RIEPILOGO PER MEZZI e TELAI", true, {gruppo_codice(tel, "Totali per Mezzo")},
                          std::move(telai), vendite, "Totali su Riepilogo Mezzi e Telai"));
        v.push_back(mezzi(miv, "RIEPILOGO MEZZI PER CODICI IVA E TIPOLOGIA", false,
                          {gruppo_codice(miv, "Totali per Codice IVA")},
                          {testo("TIPOLOGIA", "tipo", "TIPOUC", 16), testo("", "descrizione", "DESCUC", 60)}, vendite,
                          "Totali Riepilogo Mezzi per Codici IVA e Tipologia"));
        // The same columns serve both directions, so only the name and the tag change. There are
        // no groups and no margin, just the rows and their grand total.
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

QByteArray TFM_SSANALISI::Layout_interno()
{
    ReportTemplate r;
    r.title = QStringLiteral("Movimenti - Analisi acquisti e vendite");
    r.landscape = true;
    // The report itself runs on the company pipeline; the summaries read their own pipelines,
    // declared in the loop below.
    r.pipeline = QStringLiteral("PP_DITTA");
    r.pipelines.push_back(Pipeline_ditta());
    for (const Tabella_analisi &t : Tabelle_analisi_acquisti_vendite()) {
        // Two work tables get no pipeline in the layout: _XFATCO, since the job summary prints
        // from _XFATCO1, and _XARTSCO, which no summary in Sommari uses.
        if (t.nome == u"_XFATCO" || t.nome == u"_XARTSCO")
            continue;
        report::PipelineDecl d;
        // Must give the same name as Pipeline_di and as the job summary in Sommari, or that
        // section would be tied to a pipeline that is not declared.
        d.name = t.nome == u"_XFATCO1" ? QStringLiteral("PP_XFATCO") : Pipeline_tabella_analisi(t.nome);
        // The fields are copied from the table's own definition, so one added there can be used in
        // the layout without a change here.
        for (const Campo_analisi &c : t.campi)
            d.fields << QString::fromLatin1(c.nome);
        r.pipelines.push_back(d);
    }
    Band testata = Testata_analisi(QStringLiteral("ANALISI ACQUISTI E VENDITE"), QStringLiteral("VENDITE"));
    // The heading is found by name and its fixed text overruled by an expression on the running
    // section: tag 2 prints "ACQUISTI", anything else "VENDITE". The loop needs the reference, as
    // a copy would lose the rule.
    for (Element &e : testata.elements)
        if (e.name == u"LBS_INTESTAZIONE")
            e.textRule = QStringLiteral("IIF(SECTION.TAG=2,\"ACQUISTI\",\"VENDITE\")");
    // Beside the period, above the heading's rule.
    testata.elements.insert(testata.elements.end() - 1,
                            Etichetta(QStringLiteral("LBS_COMMESSA"), 150, 21, 127, 5, QString(), 9, true));
    r.bands = {testata, Sezioni_analisi(Sommari())};
    return report::toXml(r).toUtf8();
}

} // namespace vorn
