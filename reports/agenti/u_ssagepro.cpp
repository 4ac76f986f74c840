/*
 * Collects a choice of agents, dates or month and options, has Calcola_provvigioni compute the
 * commissions, and writes the result into the work tables held by Lavori_provvigioni. A row change
 * in the agents' grid runs TOTAGEAfterScroll, which scopes the documents, months and overdue items
 * below it to that agent unless a page shows the whole detail. The private Impl carries the shared
 * state: elaborazione_eseguita gates the commands, and risultato.totali feeds the agents' footers.
 * From the computed list an agent can be marked for payment, consolidated, printed, mailed, or
 * have his commissions corrected. Work that walks a table first detaches its grid, then attaches
 * it again on the way out.
 */
#include "reports/agenti/u_ssagepro.h"

#include "lib/controlli/senza_zeri.h"
#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/nomi_file.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/posta/impostazioni_posta.h"
#include "lib/provvigioni/calcolo_provvigioni.h"
#include "lib/provvigioni/lavori_provvigioni.h"
#include "lib/provvigioni/opzioni_provvigioni.h"
#include "lib/provvigioni/pagamento_documenti.h"
#include "lib/provvigioni/periodi_provvigioni.h"
#include "lib/provvigioni/posta_provvigioni.h"
#include "lib/provvigioni/scaduto_provvigioni.h"
#include "lib/provvigioni/scaglioni.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <climits>
#include <optional>

namespace vorn {

TFM_SSAGEPRO *FM_SSAGEPRO = nullptr;

namespace {

// The commission corrections of one agent (_AGPRMO): the detail's rate,
// name and record numbers at their own widths.
bool apriCorrezioniAgenti(Tabella &m)
{
    // PUNTA keeps the invoice's record number and PUNTADET the row of the detail table the line
    // was copied from, so that TB_SALVAClick can write both back. PERPROV has four decimals
    // because it may be derived from a typed amount: 10 on a net of 300 is kept as 3.3333.
    return Apri_tabella_lavoro(m, QStringLiteral("_AGPRMO.DBF"),
                               {{"TPROV", 'N', 15, 2},
                                {"PERPROV", 'N', 12, 4},
                                {"TGEN", 'N', 15, 2},
                                {"TNET", 'N', 15, 2},
                                {"NUMERO", 'N', 6, 0},
                                {"DATA", 'D', 8, 0},
                                {"MMCCFAT", 'N', 4, 0},
                                {"SSSSFAT", 'N', 4, 0},
                                {"RAG_SOC", 'C', 62, 0},
                                {"TIPO_CAUSA", 'C', 1, 0},
                                {"PUNTA", 'N', 9, 0},
                                {"ANNOFAT", 'N', 1, 0},
                                {"PUNTADET", 'N', 9, 0}});
}

// Formats x through a picture string for all the grids and prints here. The picture is read as
// Latin-1, so the literals passed in must stay plain single-byte text.
QString pictureProvvigioni(double x, const char *p, int decimali)
{
    return Formatta_picture(x, Formato_picture{.picture = QString::fromLatin1(p), .decimali = decimali});
}

// The display of the numeric columns of every grid, by field.
std::function<QString(const QVariant &)> testoCampoProvvigioni(const QString &campo)
{
    static const QStringList importi{QStringLiteral("TPROV"), QStringLiteral("TGEN"),   QStringLiteral("FATPRO"),
                                     QStringLiteral("TNET"),  QStringLiteral("FATCAL"), QStringLiteral("PROCAL"),
                                     QStringLiteral("TPRO"),  QStringLiteral("TDOC"),   QStringLiteral("TPRS"),
                                     QStringLiteral("TNES"),  QStringLiteral("TG_PRO"), QStringLiteral("TSCA"),
                                     QStringLiteral("TSSP"),  QStringLiteral("TG_PRN"), QStringLiteral("TRES"),
                                     QStringLiteral("TRPR"),  QStringLiteral("TPAG")};
    // This test must come before the list of amounts. PROCAL is in that list too, and would
    // otherwise keep the padding of the picture instead of being trimmed as SCADUTO is.
    if (campo == u"PROCAL" || campo == u"SCADUTO")
        return [](const QVariant &v) { return pictureProvvigioni(v.toDouble(), "@ZE 999.999.999,99", 2).trimmed(); };
    if (importi.contains(campo))
        return [](const QVariant &v) { return pictureProvvigioni(v.toDouble(), "@ZE 999.999.999,99", 2); };
    if (campo == u"NUMERO" || campo == u"NDOC")
        return [](const QVariant &v) { return pictureProvvigioni(v.toDouble(), "@ZE 999999", 0); };
    if (campo == u"MMCCFAT" || campo == u"SSSSFAT" || campo == u"CODICE")
        return [](const QVariant &v) { return pictureProvvigioni(v.toDouble(), "@ZE 9999", 0); };
    // The document's rate in three integer digits, the averages in four.
    if (campo == u"PERPROV" || campo == u"PERCAL")
        return [](const QVariant &v) {
            return Senza_zeri_decimali(pictureProvvigioni(v.toDouble(), "@ZE 999,99", 2).trimmed());
        };
    if (campo == u"TPRM" || campo == u"TPMS" || campo == u"TG_PME")
        return [](const QVariant &v) {
            return Senza_zeri_decimali(pictureProvvigioni(v.toDouble(), "@ZE 9999,99", 2).trimmed());
        };
    // A field without a format gives an empty function. NUMDOC and PARTITA end here, which is why
    // the overdue grid borrows the format of NUMERO for them after creating the columns.
    return {};
}

ui::GridColumn colonnaProvvigioni(const QString &griglia, const char *campo, const QString &titolo, int banda,
                                  char tipo, int larghezza, bool visibile = true)
{
    // Colonna_lavoro builds the column and numeric ones then get their text function by field
    // name. The assignment replaces getText even when the field has no format, so a caller wanting
    // its own must set it afterwards, as the grid of the supplement bands does.
    ui::GridColumn c = Form_agenti::Colonna_lavoro(griglia, campo, titolo, banda, tipo, larghezza, visibile);
    if (tipo == 'N')
        c.getText = testoCampoProvvigioni(c.field);
    return c;
}

// The total columns of the agents' and months' grids, from "n° doc." on.
void colonneTotali(std::vector<ui::GridColumn> &c, const QString &g, int primaBanda, bool con_selezione,
                   bool supplemento)
{
    // The band numbers are offsets from primaBanda and must agree with the order of bandeTotali.
    // With primaBanda 1 the columns fill bands 1 to 8, and band 0 is left to the identifying
    // columns the caller has already added.
    c.push_back(colonnaProvvigioni(g, "NDOC", QStringLiteral("n° doc."), primaBanda, 'N', 50));
    c.push_back(colonnaProvvigioni(g, "TPRO", QStringLiteral("1. provvigione"), primaBanda, 'N', 90));
    c.push_back(colonnaProvvigioni(g, "TPRM", QStringLiteral("% media"), primaBanda, 'N', 55));
    c.push_back(colonnaProvvigioni(g, "TNET", QStringLiteral("netto"), primaBanda, 'N', 95));
    c.push_back(colonnaProvvigioni(g, "TDOC", QStringLiteral("documento"), primaBanda, 'N', 95));
    c.push_back(colonnaProvvigioni(g, "TPRS", QStringLiteral("2. provvigione"), primaBanda + 1, 'N', 90));
    c.push_back(colonnaProvvigioni(g, "TPMS", QStringLiteral("% media"), primaBanda + 1, 'N', 55));
    c.push_back(colonnaProvvigioni(g, "TNES", QStringLiteral("su netto"), primaBanda + 1, 'N', 95));
    c.push_back(colonnaProvvigioni(g, "TG_PRO", QStringLiteral("3. provvigione (1+2)"), primaBanda + 2, 'N', 120));
    c.push_back(colonnaProvvigioni(g, "TG_PME", QStringLiteral("% media"), primaBanda + 2, 'N', 55));
    c.push_back(colonnaProvvigioni(g, "TRPR", QStringLiteral("4. periodo precedente"), primaBanda + 3, 'N', 125));
    // Without the supplement the columns numbered 2 and 3 are hidden by Esegui, so the caption of
    // 5 refers to column 1 instead of 3. The value in TGEN is the same field either way.
    c.push_back(colonnaProvvigioni(
        g, "TGEN", supplemento ? QStringLiteral("5. provvigione (3+4)") : QStringLiteral("5. provvigione (1+4)"),
        primaBanda + 4, 'N', 120));
    c.push_back(colonnaProvvigioni(g, "TSCA", QStringLiteral("importo"), primaBanda + 5, 'N', 95));
    c.push_back(colonnaProvvigioni(g, "TSSP", QStringLiteral("6. da stornare"), primaBanda + 5, 'N', 95));
    c.push_back(colonnaProvvigioni(g, "TG_PRN", QStringLiteral("7. da corrispondere (5-6)"), primaBanda + 6, 'N', 145));
    // The tick column exists in the agents' grid alone. The two month grids are built without it,
    // and later calls that show or hide SELEZIONA there find no such column and do nothing.
    if (con_selezione) {
        c.push_back(colonnaProvvigioni(g, "SELEZIONA", QStringLiteral("sel."), primaBanda + 7, 'L', 34));
        c.back().checkColumn = true;
    }
    c.push_back(colonnaProvvigioni(g, "TPAG", QStringLiteral("8. pagato"), primaBanda + 7, 'N', 95));
    c.push_back(colonnaProvvigioni(g, "TRES", QStringLiteral("residuo (5-8)"), primaBanda + 7, 'N', 95));
}

// A rate through its picture with two decimals, trailing decimal zeros
// dropped.
QString senzaZeri(double x, const char *picture)
{
    return Senza_zeri_decimali(pictureProvvigioni(x, picture, 2).trimmed());
}

// The footers of the total columns: the run totals of the computation
// (the agents' grid, tot given), or the grid's own sums with the
// percentages taken on them.
void piediTotali(std::vector<ui::GridColumn> &c, const Totali_provvigioni *tot)
{
    // Fills in footers by matching field names against a table of totals. A column not listed,
    // such as the name or the email, is left as it was.
    const auto percentuale = [](const QVariant &v) { return senzaZeri(v.toDouble(), "@ZE 9999,99"); };
    struct Piede
    {
        const char *campo;
        unsigned colore;
        // Reads the footer from the totals of the computation. It is used when tot is given;
        // otherwise numeratore and base name the two fields whose sums make the percentage, and a
        // plain amount is summed by the grid.
        std::function<double(const Totali_provvigioni &)> valore;
        const char *numeratore = nullptr, *base = nullptr; // a percentage on the grid's sums
    };
    // The net figure is built from its parts rather than stored: with generale 100, precedente 20
    // and da_stornare 15, the footer of TG_PRN shows 105. The residual of TRES follows the same
    // way with pagato, so a change to one total moves the derived footers too.
    const std::vector<Piede> piedi{
        {"NDOC", 0, [](const Totali_provvigioni &t) { return double(t.documenti); }},
        {"TPRO", 13426175, [](const Totali_provvigioni &t) { return t.tpro; }},
        {"TPRM", 0, [](const Totali_provvigioni &t) { return Percentuale_media(t.tpro, t.tnet); }, "TPRO", "TNET"},
        {"TNET", 0, [](const Totali_provvigioni &t) { return t.tnet; }},
        {"TDOC", 0, [](const Totali_provvigioni &t) { return t.tdoc; }},
        {"TPRS", 13426175, [](const Totali_provvigioni &t) { return t.tprs; }},
        {"TPMS", 0, [](const Totali_provvigioni &t) { return Percentuale_media(t.tprs, t.tnes); }, "TPRS", "TNES"},
        {"TNES", 0, [](const Totali_provvigioni &t) { return t.tnes; }},
        {"TG_PRO", 13565902, [](const Totali_provvigioni &t) { return Arrotonda(2, t.tpro + t.tprs); }},
        {"TG_PME", 0, [](const Totali_provvigioni &t) { return Percentuale_media(t.generale, t.tnet); }, "TG_PRO",
         "TNET"},
        {"TRPR", 13041548, [](const Totali_provvigioni &t) { return t.precedente; }},
        {"TGEN", 13565902, [](const Totali_provvigioni &t) { return Arrotonda(2, t.generale + t.precedente); }},
        {"TSCA", 0, [](const Totali_provvigioni &t) { return t.scaduto; }},
        {"TSSP", 13027071, [](const Totali_provvigioni &t) { return t.da_stornare; }},
        {"TG_PRN", 13303807,
         [](const Totali_provvigioni &t) { return Arrotonda(2, t.generale + t.precedente - t.da_stornare); }},
        {"TPAG", 14541040, [](const Totali_provvigioni &t) { return t.pagato; }},
        {"TRES", 0, [](const Totali_provvigioni &t) { return Arrotonda(2, t.generale + t.precedente - t.pagato); }},
    };
    for (ui::GridColumn &x : c)
        for (const Piede &p : piedi) {
            if (x.field != QLatin1String(p.campo))
                continue;
            x.footerBold = true;
            if (p.colore)
                x.footerColor = ui::bgrColor(p.colore);
            // A column counts as a percentage when it names a numerator, and NDOC alone is shown
            // as an integer count. Both flags are copied into the lambda because the list of
            // footers ends with this function.
            const bool perc = p.numeratore != nullptr, conta = x.field == u"NDOC";
            x.summaryText = [perc, conta, percentuale](double v) {
                if (perc)
                    return percentuale(v);
                return conta ? pictureProvvigioni(v, "@ZE 999999", 0).trimmed()
                             : pictureProvvigioni(v, "@ZE 99.999.999,99", 2).trimmed();
            };
            if (tot) {
                x.footerSummary = ui::Summary::Computed;
                // The lambda keeps the pointer, not a copy, so the footer shows the totals as they
                // are at the time of drawing. The pointed object must therefore outlive the
                // columns; marking an agent or editing a payment changes it in place.
                x.summaryFromSums = [tot, f = p.valore](const std::function<double(int)> &) {
                    return QVariant(f(*tot));
                };
            } else if (perc) {
                // The rate is taken on the summed amounts, not averaged over the rows. Rows of 10
                // on 100 and 60 on 200 give the rate of 70 on 300, not the mean of 10 and 30 per
                // cent.
                x.footerSummary = ui::Summary::Computed;
                x.summaryFields = {QString::fromLatin1(p.numeratore), QString::fromLatin1(p.base)};
                x.summaryFromFieldSums = [](const std::vector<double> &s) {
                    // The two sums arrive in the order of summaryFields, numerator first. Any
                    // other number of values gives 0 rather than reading past the vector.
                    return QVariant(s.size() == 2 ? Percentuale_media(s[0], s[1]) : 0.0);
                };
            } else {
                x.footerSummary = ui::Summary::Sum;
            }
        }
}

// The grid's own sums under these columns ("#,0.00;-#,0.00; "), the count
// of rows under conta.
void sommePiede(std::vector<ui::GridColumn> &c, std::initializer_list<const char *> campi, const char *conta)
{
    // Sets a count under one column and sums under the named fields, then makes every column with
    // a footer bold. A null conta means no count, as in the overdue grid.
    for (ui::GridColumn &x : c) {
        if (conta && x.field == QLatin1String(conta)) {
            x.footerSummary = ui::Summary::Count;
            x.summaryText = [](double v) { return QString::number(qint64(v)); };
        }
        for (const char *f : campi)
            if (x.field == QLatin1String(f)) {
                x.footerSummary = ui::Summary::Sum;
                x.summaryText = [](double v) {
                    // A sum of zero is shown as an empty footer instead of a formatted zero.
                    return v == 0 ? QString() : pictureProvvigioni(v, "@E 999.999.999,99", 2).trimmed();
                };
            }
        x.footerBold = x.footerSummary != ui::Summary::None;
    }
}

// The groups of a grouped grid carry the footer's sums of their rows.
void sommeGruppi(std::vector<ui::GridColumn> &c)
{
    // Copies the kind of footer already chosen, so it must run after piediTotali or sommePiede;
    // called earlier it would copy the columns' initial setting. The summaryText and the
    // percentage functions stay those of the footer.
    for (ui::GridColumn &x : c) {
        x.groupSummary = x.footerSummary;
        x.groupBold = x.footerSummary != ui::Summary::None;
    }
}

std::vector<ui::GridBand> bandeTotali(const QString &prima)
{
    // The position in this list is the band number used by colonneTotali, so a band added or moved
    // here needs the offsets there changed as well. The agents' grid appends one more, number 9,
    // for the email column.
    return {{prima, true},
            {QStringLiteral(" TOTALE su Fatturato")},
            {QStringLiteral("TOTALE su Supplemento")},
            {QStringLiteral("TOTALE")},
            {QStringLiteral("TOTALE RESIDUO")},
            {QStringLiteral("TOTALE LORDO")},
            {QStringLiteral("IMPORTO SCADUTO")},
            {QStringLiteral("TOTALE NETTO")},
            {QStringLiteral("TOTALE")}};
}

void mostraColonna(ui::WorkGrid *g, const char *campo, bool visibile)
{
    // Columns are named by the grid's object name followed by the field, for example DBG_AGETPAG.
    // A name the grid does not have is skipped, which lets Esegui run one list of fields over
    // grids with different columns.
    const int c = g->columnByName(g->objectName() + QLatin1String(campo));
    if (c >= 0)
        g->setColumnVisible(c, visibile);
}

QString importoProvvigioni(double x)
{
    return pictureProvvigioni(x, "@ZE 99.999.999,99", 2).trimmed();
}

// The documents' template by the report kind and the options.
QString modelloEstratto(const Opzioni_provvigioni &o, bool estratto)
{
    // The consolidation option matters for the statement alone; the plain commission list has one
    // template with the supplement and one without.
    if (!estratto)
        return o.supplemento ? QStringLiteral("Agenti - provvigioni con supplemento.RTM")
                             : QStringLiteral("Agenti - provvigioni.RTM");
    if (o.consolida)
        return o.supplemento ? QStringLiteral("Agenti - Estratto Conto CONSOLIDATO con supplemento.RTM")
                             : QStringLiteral("Agenti - Estratto Conto CONSOLIDATO.RTM");
    return o.supplemento ? QStringLiteral("Agenti - Estratto Conto con supplemento.RTM")
                         : QStringLiteral("Agenti - Estratto Conto.RTM");
}

QString codiceAgente(int codice)
{
    // Four digits and a bar, so agent 12 becomes "0012|". The lists of selected and consolidated
    // agents are strings of such pieces searched with contains(), and the fixed width with its
    // separator keeps one code from matching inside another. This holds while codes have at most
    // four digits.
    return Numero_con_zeri(codice, 4) + u'|';
}

// The total columns follow the options: "5." is 3+4 with the bands, 1+4
// without.
void colonneAgenti(ui::WorkGrid *DBG_AGE, ui::WorkGrid *DBG_MES, ui::WorkGrid *DBG_RIE, bool supplemento,
                   const Totali_provvigioni *totali)
{
    {
        // The agents' grid takes its footers from the totals of the run, so it needs the pointer.
        // Its columns "8. pagato" and "email" are the ones opened for editing, with canEdit
        // deciding row by row.
        const QString g = QStringLiteral("DBG_AGE");
        std::vector<ui::GridColumn> c;
        c.push_back(colonnaProvvigioni(g, "CODICE", QStringLiteral("codice"), 0, 'N', 50));
        c.push_back(colonnaProvvigioni(g, "NOMINATIVO", QStringLiteral("nominativo"), 0, 'C', 200));
        colonneTotali(c, g, 1, true, supplemento);
        for (ui::GridColumn &x : c)
            if (x.field == u"TPAG")
                x.readOnly = false;
        c.push_back(colonnaProvvigioni(g, "EMAIL", QStringLiteral("email"), 9, 'C', 200));
        c.back().readOnly = false;
        piediTotali(c, totali);
        DBG_AGE->setColumns(std::move(c));
        DBG_AGE->setFooterVisible(true);
        auto bande = bandeTotali(QStringLiteral("AGENTE"));
        bande.push_back({QString()});
        DBG_AGE->setBands(std::move(bande));
    }
    // The two month grids share their layout and differ in the month column: DESCMESE in one,
    // NUMMESE in the other, the latter also being the field Esegui groups by.
    for (ui::WorkGrid *gr : {DBG_MES, DBG_RIE}) {
        const QString g = gr->objectName();
        std::vector<ui::GridColumn> c;
        c.push_back(colonnaProvvigioni(g, "NOMINATIVO", QStringLiteral("agente"), 0, 'C', 200));
        if (gr == DBG_MES)
            c.push_back(colonnaProvvigioni(g, "DESCMESE", QStringLiteral("mese"), 0, 'C', 80));
        else
            c.push_back(colonnaProvvigioni(g, "NUMMESE", QStringLiteral("mese"), 0, 'C', 110));
        colonneTotali(c, g, 1, false, supplemento);
        // A null pointer makes the footers sum the grid's own rows. The months shown change with
        // the agent in front, so the totals of the whole run would not fit them.
        piediTotali(c, nullptr);
        sommeGruppi(c);
        gr->setColumns(std::move(c));
        gr->setFooterVisible(true);
        gr->setBands(bandeTotali(QStringLiteral("PERIODO")));
    }
}

} // namespace

// State private to the form. The work tables live in lavori and are rewritten by each computation;
// the other tables are opened by formShow and closed by the lambda given to onClose.
struct TFM_SSAGEPRO::Impl
{
    Tabella agetot{QStringLiteral("AGETOT")}, areedit{QStringLiteral("AREEDIT")}, causamag{QStringLiteral("CAUSAMAG")},
        clienti{QStringLiteral("CLIENTI")}, ditta{QStringLiteral("DITTA")}, fatture{QStringLiteral("FATTURE")},
        tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")}, catalogo{QStringLiteral("TABM2")},
        s_suppro{QStringLiteral("S_SUPPRO")}, scadenze{QStringLiteral("SCADENZE")};
    Tabella correzioni{QStringLiteral("_AGPRMO")}, bande{QStringLiteral("_SUPPRO")};
    Lavori_provvigioni lavori;
    Opzioni_provvigioni opzioni;
    // Footers of the agents' grid point into risultato.totali. New results must be assigned into
    // this member, as Esegui and Azzera_variabili do, so that its address stays the same.
    Risultato_provvigioni risultato;
    report::Report report;
    double aliquota_iva = 0;
    // elaborazione_eseguita is true while a computed list is on screen; the result commands and
    // TOTAGEAfterScroll return at once without it. TB_CONSOLIDAClick lowers it for a while to keep
    // them still. estratto_mensile comes from the result and opens the marking of agents for
    // payment.
    bool elaborazione_eseguita = false, estratto_mensile = false;
    // The whole detail of every agent, by page: documents, months, overdue.
    std::array<bool, 3> totale{};
    // Per page (documents, months, overdue items): the current agent's
    // statement may be mailed; set when the agents' row changes.
    std::array<bool, 3> email{};
    // Both hold codes in the form made by codiceAgente, one after the other: "0012|0345|". The
    // first follows the ticks in the agents' grid, the second is filled by the consolidation.
    QString agenti_selezionati, agenti_consolidati;
    int tag_selezionati = 6;
    // The payment date as it was when Esegui ran. Marking the documents and the print heading use
    // this copy, so a later change of the input field does not alter them.
    QDate pagamento;
    QString periodo_stampa;       // the period of the last print, for the mail
    QString errore_pdf;           // why the last PDF was not written
    QLabel *lb_datapag = nullptr; // the caption of DATA PAGAMENTO
    bool posta = false;           // mail settings and template there
    Impostazioni_posta account{}; // MailVorn.ini as the form was shown
};

// Builds the input fields, commands and grids and connects them. No table is open yet: the columns
// that depend on the options, and the data, wait for formShow.
TFM_SSAGEPRO::TFM_SSAGEPRO(QWidget *owner)
    : Form_agenti(owner,
                  {.nome = QStringLiteral("FM_SSAGEPRO"),
                   .titolo = QStringLiteral(" Agenti - Lista Provvigioni / Estratto Conto"),
                   .esegui = QStringLiteral(" F10 - Conferma"),
                   .pannelli = false,
                   .una_pagina = true},
                  true),
      d(std::make_unique<Impl>())
{
    auto combo = [this](const char *nome, const QStringList &voci) { return Scelta(nome, voci); };
    // The empty first entry makes the index of the combo equal to the month number, 1 for the
    // first month and 0 for no month. Esegui and the consolidation use currentIndex() directly as
    // the month.
    QStringList mesi{QString()};
    for (int m = 1; m <= 12; ++m)
        mesi << Nome_mese(m).toLower();
    CB_PERIODO = combo("CB_PERIODO", mesi);
    Riga(QStringLiteral("Periodo"), {CB_PERIODO});
    CB_SCADUTO = combo("CB_SCADUTO", {QStringLiteral("No"), QStringLiteral("Si")});
    Riga(QStringLiteral("Elabora lo scaduto"), {CB_SCADUTO});
    Righe_date(QStringLiteral("Data"), ME_DATAINI, "ME_DATAINI", ME_DATAFIN, "ME_DATAFIN");
    CB_TIPOSTAMPA = combo("CB_TIPOSTAMPA", {QStringLiteral("lista provvigioni"), QStringLiteral("estratto conto")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOSTAMPA});
    ME_DATAFAT = Data("ME_DATAFAT");
    Riga(QStringLiteral("Fattura datata al"), {ME_DATAFAT});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    ED_SIGLA->setMinimumWidth(50);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    AE_RITENUTA = Numero("AE_RITENUTA", 6);
    AE_RITENUTA->setNumDec(2);
    Riga(QStringLiteral("% Ritenuta"), {AE_RITENUTA});
    AE_ENASARCO = Numero("AE_ENASARCO", 6);
    AE_ENASARCO->setNumDec(2);
    Riga(QStringLiteral("% Enasarco"), {AE_ENASARCO});
    ED_CODIVA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_CODIVA"), 4);
    ED_CODIVA->setMinimumWidth(60);
    BTR_CODIVA = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_CODIVA"));
    BTR_CODIVA->setToolTip(QStringLiteral("Ricerca il codice iva"));
    BTR_CODIVA->setFocusPolicy(Qt::NoFocus);
    LB_D_CODIVA = Descrizione("LB_D_CODIVA");
    Riga(QStringLiteral("Codice IVA"), {ED_CODIVA, BTR_CODIVA, LB_D_CODIVA});
    CB_TIPOLISTA = combo("CB_TIPOLISTA", {QStringLiteral("Normale"), QStringLiteral("Salto pagina tra agenti")});
    Riga(QStringLiteral("Tipo report"), {CB_TIPOLISTA});
    CB_MATURATO = combo("CB_MATURATO",
                        {QStringLiteral("tutti"), QStringLiteral("con provvigione da maturare"),
                         QStringLiteral("con provvigione maturata da pagare"), QStringLiteral("con provvigione pagata"),
                         QStringLiteral("con provvigione maturata pagata e da pagare")});
    Riga(QStringLiteral("Selezione documenti"), {CB_MATURATO});
    ME_DATAPAG = Data("ME_DATAPAG");
    Riga(QStringLiteral("DATA PAGAMENTO"), {ME_DATAPAG});
    // Finds the label that the row has just created by its text, so the caption here and the one
    // passed to Riga must be the same. If none matches, the pointer stays null and
    // Azzera_variabili leaves the label alone.
    for (QLabel *l : dxTS_DATI->findChildren<QLabel *>())
        if (l->text() == u"DATA PAGAMENTO")
            d->lb_datapag = l;
    Ultimi_campi_da({ME_DATAPAG, CB_MATURATO, CB_TIPOLISTA, ED_CODIVA});

    // activated is raised by a choice of the user and not by setCurrentIndex. That is why
    // Azzera_variabili, which resets the combos in code, sets the dependent fields itself and
    // calls CB_TIPOSTAMPAChange.
    QObject::connect(CB_TIPOSTAMPA, &QComboBox::activated, this, [this] { CB_TIPOSTAMPAChange(); });
    QObject::connect(CB_MATURATO, &QComboBox::activated, this, [this] { CB_MATURATOChange(); });
    QObject::connect(CB_PERIODO, &QComboBox::activated, this, [this] { CB_PERIODOChange(); });
    // A change of the overdue choice runs the same handler as the month, so it also empties the
    // two dates and enables them again according to the month.
    QObject::connect(CB_SCADUTO, &QComboBox::activated, this, [this] { CB_PERIODOChange(); });
    QObject::connect(BTR_CODIVA, &QToolButton::clicked, this, [this] {
        Codice_cercato c;
        c.codice = ED_CODIVA->text();
        c.lista = true;
        c.tabella = &d->tab_iva;
        d->aliquota_iva = 0;
        if (Cerca_codice_iva(c) > 0) {
            ED_CODIVA->setText(c.codice_trovato);
            LB_D_CODIVA->setText(c.descrizione);
            // The search leaves TAB_IVA on the record it found, so the rate is read from the table
            // right after it and before anything else can move it.
            d->aliquota_iva = d->tab_iva.GetDouble("ALIQUOTA");
        }
        ED_CODIVA->setFocus();
    });

    // Result commands.
    TB_PRINT_TOT =
        Comando("TB_PRINT_TOT", QStringLiteral(" Lista Totale"), QStringLiteral("Lista di tutti gli Agenti"));
    TB_EXCEL_AGE = Comando("TB_EXCEL_AGE", QStringLiteral(" Dati in Excel"), QStringLiteral("Agenti in Excel"));
    TB_PRINT = Comando("TB_PRINT", QStringLiteral(" Lista"), QStringLiteral("Lista dei documenti"));
    TB_EXCEL = Comando("TB_EXCEL", QStringLiteral(" Dati in Excel"), QStringLiteral("Documenti in Excel"));
    // One " Dettaglio Totale", one " Lista ed Invio Email" and one pair
    // Raggruppa/Espande on the form's tool bar, acting on the lower page in
    // front (Tag_pagina: documents, months, overdue items) as the page's own
    // button would; three same-captioned buttons side by side on the one
    // bar would not say which page they act on.
    TB_DETTOT = Comando("TB_DETTOT", QStringLiteral(" Dettaglio Totale"),
                        QStringLiteral(" Visualizza il dettaglio di tutti gli Agenti"));
    TB_PRINT_AGESEL = Comando("TB_PRINT_AGESEL", QStringLiteral(" Lista degli Agenti selezionati"),
                              QStringLiteral("Lista degli Agenti selezionati"));
    QObject::connect(TB_PRINT_AGESEL, &QToolButton::clicked, this, [this] { TB_PRINTClick(5); });
    TB_PRINT_SEL = Comando("TB_PRINT_SEL", QStringLiteral(" Lista Agenti selezionati"),
                           QStringLiteral("Lista dei documenti degli Agenti selezionati"));
    TB_CONSOLIDA = Comando("TB_CONSOLIDA", QStringLiteral(" Conferma e Consolida il periodo"),
                           QStringLiteral("Conferma i dati degli Agenti selezionati e\r\nli Consolida"));
    TB_ELIMINA =
        Comando("TB_ELIMINA", QStringLiteral(" Elimina periodo"), QStringLiteral("Elimina il periodo selezionato"));
    TB_PAGATO = Comando("TB_PAGATO", QStringLiteral(" Pagamento documenti"), QStringLiteral("Pagamento documenti"));
    TB_RIPRISTINA = Comando("TB_RIPRISTINA", QStringLiteral(" Ripristino documenti Pagati"),
                            QStringLiteral("Ripristino documenti Pagati"));
    TB_EMAIL_DET = Comando("TB_EMAIL_DET", QStringLiteral(" Lista ed Invio Email"),
                           QStringLiteral("Lista ed invio tramite Email all'Agente"));
    QObject::connect(TB_EMAIL_DET, &QToolButton::clicked, this, [this] { TB_EMAILClick(); });
    TB_MODPRO = Comando("TB_MODPRO", QStringLiteral(" Modifica Provvigioni"),
                        QStringLiteral("Permette la modifica delle provvigioni su documenti Agente"));
    QObject::connect(TB_MODPRO, &QToolButton::clicked, this, [this] { TB_MODPROClick(); });
    QObject::connect(TB_PRINT_TOT, &QToolButton::clicked, this, [this] { TB_PRINTClick(0); });
    QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] { TB_PRINTClick(Tag_pagina()); });
    // The tag is read when the button is pressed: 6 prints the agents ticked, and after a
    // consolidation 100 prints the agents just consolidated.
    QObject::connect(TB_PRINT_SEL, &QToolButton::clicked, this, [this] { TB_PRINTClick(d->tag_selezionati); });
    QObject::connect(TB_EXCEL_AGE, &QToolButton::clicked, this, [this] { TB_EXCELClick(0); });
    QObject::connect(TB_EXCEL, &QToolButton::clicked, this, [this] { TB_EXCELClick(Tag_pagina()); });
    QObject::connect(TB_DETTOT, &QToolButton::clicked, this, [this] { TB_DETTOTClick(); });
    // The groups of the page in front: collapsed (even tag) or expanded.
    TB_RAGGRUPPA = Comando("TB_RAGGRUPPA", QStringLiteral(" Raggruppa"), QStringLiteral("Raggruppa i dati"));
    TB_ESPANDE = Comando("TB_ESPANDE", QStringLiteral(" Espande"), QStringLiteral("Espande i dati"));
    // Each page has a pair of tags, the even one to collapse and the odd one to expand. Page 1
    // gives 0 and 1, page 2 gives 2 and 3, and the overdue page 4 gives 6 and 7, which
    // TB_RAG_ESPClick decodes with its ranges.
    QObject::connect(TB_RAGGRUPPA, &QToolButton::clicked, this, [this] { TB_RAG_ESPClick(2 * (Tag_pagina() - 1)); });
    QObject::connect(TB_ESPANDE, &QToolButton::clicked, this, [this] { TB_RAG_ESPClick(2 * (Tag_pagina() - 1) + 1); });
    QObject::connect(TB_CONSOLIDA, &QToolButton::clicked, this, [this] { TB_CONSOLIDAClick(); });
    QObject::connect(TB_ELIMINA, &QToolButton::clicked, this, [this] { TB_ELIMINAClick(); });
    QObject::connect(TB_PAGATO, &QToolButton::clicked, this, [this] { TB_PAGATOClick(true); });
    QObject::connect(TB_RIPRISTINA, &QToolButton::clicked, this, [this] { TB_PAGATOClick(false); });

    // The list page: agents above, their documents and months below.
    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = lista->parentWidget();
    auto *split = SPL_LISTA = new QSplitter(Qt::Vertical, dxTS_LISTA);
    split->setObjectName(QStringLiteral("SPL_LISTA"));
    lista->addWidget(split);
    DBG_AGE = Griglia_lavoro(split, QStringLiteral("DBG_AGE"));
    // The email can be edited on any row. A payment can be typed when the agent is ticked and not
    // yet paid; the record is read from the table first, because the flags are those of the row
    // asked about, not of the current one.
    DBG_AGE->canEdit = [this](uint32_t rec, const QString &campo) {
        if (campo == u"EMAIL")
            return true;
        if (campo != u"TPAG" || rec == 0)
            return false;
        Tabella &t = d->lavori.agenti;
        t.Go(rec);
        return t.GetLogical("SELEZIONA") && !t.GetLogical("PAGATO");
    };
    DBG_AGE->validate = [this](uint32_t rec, const QString &campo, QString &testo) {
        if (campo == u"EMAIL") {
            // The trimmed text goes back through the reference. A malformed address brings a
            // message but is still accepted; TOTAGEAfterScroll checks it again and keeps the mail
            // command off for that agent.
            testo = testo.trimmed();
            if (!testo.isEmpty() && !Controllo_email(testo))
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIndirizzo Email errato."));
            return true;
        }
        if (campo == u"TPAG") {
            // DBG_AGETPAGValidate works on the current record of the agents' table, so the table
            // is moved to the edited row before the call.
            d->lavori.agenti.Go(rec);
            return DBG_AGETPAGValidate(testo);
        }
        return false;
    };
    // DBG_AGEKeyPress: "8. pagato" takes the keys of a decimal amount (the
    // text of "email" passes).
    DBG_AGE->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_AGE, tasto); };
    DBG_AGE->rowColor = [](const std::function<QVariant(const QString &)> &v) {
        return v(QStringLiteral("PAGATO")).toBool() ? ui::bgrColor(15269887) : QColor();
    };
    // The focused cell pink, the rest of the current row grey (cream for a
    // paid agent).
    DBG_AGE->currentCellColor = ui::bgrColor(14796031);
    DBG_AGE->currentRowColor = ui::bgrColor(15395562);
    DBG_AGE->currentRowColorOf = [](const std::function<QVariant(const QString &)> &v) {
        return v(QStringLiteral("PAGATO")).toBool() ? ui::bgrColor(15269887) : QColor();
    };
    DBG_AGE->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter depends on the column: on the tick it toggles the payment, left of it the
            // focus goes to the page in front below, and right of it false is returned so that the
            // key is not consumed here.
            if (DBG_AGE->focusedColumn() == DBG_AGE->columnByName(QStringLiteral("DBG_AGESELEZIONA"))) {
                DBG_AGEDblClick();
                return true;
            }
            if (DBG_AGE->focusedColumn() < DBG_AGE->columnByName(QStringLiteral("DBG_AGESELEZIONA"))) {
                if (auto *g = dynamic_cast<ui::WorkGrid *>(dxPC_DATI->currentWidget()))
                    g->setFocus();
                return true;
            }
            return false;
        default:
            return Tasto_griglia(DBG_AGE, e, true);
        }
    };
    // Enter past the last column goes on to the next agent's "8. pagato".
    DBG_AGE->startColumn = [this] {
        const int c = DBG_AGE->columnByName(QStringLiteral("DBG_AGETPAG"));
        // With the payment column hidden, as in a list that is not a monthly statement, there is
        // no start column and -1 is returned.
        return DBG_AGE->isColumnHidden(c) ? -1 : c;
    };
    QObject::connect(DBG_AGE, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == DBG_AGE->columnByName(QStringLiteral("DBG_AGESELEZIONA")))
            DBG_AGEDblClick();
    });
    dxPC_DATI = new QTabWidget(split);
    dxPC_DATI->setObjectName(QStringLiteral("dxPC_DATI"));
    QObject::connect(dxPC_DATI, &QTabWidget::currentChanged, this, [this](int) { Pagina_davanti(); });
    auto pagina = [this](const QString &titolo, const QString &nome) {
        // The four lower pages share these keys: Enter goes back to the agents, F4 clears the
        // form, and F10 and Insert are reported as handled without doing anything.
        ui::WorkGrid *g = Griglia_lavoro(dxPC_DATI, nome);
        dxPC_DATI->addTab(g, titolo);
        g->onKeyDown = [this](QKeyEvent *e) {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                DBG_AGE->setFocus();
                return true;
            }
            if (e->key() == Qt::Key_F4) {
                Azzera_variabili();
                return true;
            }
            return e->key() == Qt::Key_F10 || e->key() == Qt::Key_Insert;
        };
        return g;
    };
    DBG_LIS = pagina(QStringLiteral("dettaglio documenti"), QStringLiteral("DBG_LIS"));
    {
        const QString g = QStringLiteral("DBG_LIS");
        std::vector<ui::GridColumn> c;
        // The agent's name stays hidden while the page shows one agent. It is shown when the page
        // goes over to the whole detail, where it also becomes the group.
        c.push_back(colonnaProvvigioni(g, "NOMINATIVO", QStringLiteral("agente"), 0, 'C', 200, false));
        c.push_back(colonnaProvvigioni(g, "NUMERO", QStringLiteral("numero"), 0, 'N', 60));
        c.push_back(colonnaProvvigioni(g, "DATA", QStringLiteral("data"), 1, 'D', 80));
        c.push_back(colonnaProvvigioni(g, "TIPO_CAUSA", QStringLiteral("T"), 1, 'C', 24));
        c.push_back(colonnaProvvigioni(g, "DLISTINO", QStringLiteral("listino"), 1, 'C', 150));
        c.push_back(colonnaProvvigioni(g, "DATAPAG", QStringLiteral("pagamento"), 1, 'D', 80));
        c.push_back(colonnaProvvigioni(g, "TPROV", QStringLiteral("provvigione"), 2, 'N', 95));
        c.push_back(colonnaProvvigioni(g, "TGEN", QStringLiteral("documento"), 2, 'N', 95));
        c.push_back(colonnaProvvigioni(g, "TNET", QStringLiteral("netto merce"), 2, 'N', 95));
        c.push_back(colonnaProvvigioni(g, "PERPROV", QStringLiteral("% provv. media"), 2, 'N', 90));
        c.push_back(colonnaProvvigioni(g, "FATPRO", QStringLiteral("progressivo"), 3, 'N', 95));
        c.push_back(colonnaProvvigioni(g, "PROCAL", QStringLiteral("provvigione"), 4, 'N', 95));
        c.push_back(colonnaProvvigioni(g, "FATCAL", QStringLiteral("su netto merce"), 4, 'N', 95));
        c.push_back(colonnaProvvigioni(g, "PERCAL", QStringLiteral("% provv. media"), 4, 'N', 90));
        c.push_back(colonnaProvvigioni(g, "MMCCFAT", QStringLiteral("mmcc"), 5, 'N', 45));
        c.push_back(colonnaProvvigioni(g, "SSSSFAT", QStringLiteral("ssss"), 5, 'N', 45));
        c.push_back(colonnaProvvigioni(g, "RAG_SOC", QStringLiteral("ragione sociale"), 5, 'C', 250));
        // The number column gets the count of documents and the amounts their sums. The rate and
        // the progressive turnover are left without a footer, as adding them up row by row would
        // mean nothing.
        sommePiede(c, {"TPROV", "TGEN", "TNET", "PROCAL", "FATCAL"}, "NUMERO");
        DBG_LIS->setColumns(std::move(c));
        DBG_LIS->groupRowColor = ui::bgrColor(13434879);
        DBG_LIS->currentCellColor = ui::bgrColor(14796031);
        DBG_LIS->setFooterVisible(true);
        DBG_LIS->setBands({{QStringLiteral("Documento"), true},
                           {QStringLiteral("Data")},
                           {QStringLiteral(" TOTALE"), false, true, ui::bgrColor(16766935)},
                           {QStringLiteral("FATTURATO")},
                           {QStringLiteral("SUPPLEMENTO")},
                           {QStringLiteral(" Cliente")}});
        // Credit notes and the band marks of the running turnover.
        DBG_LIS->rowColor = [](const std::function<QVariant(const QString &)> &v) {
            const QString t = v(QStringLiteral("TIPO_CAUSA")).toString().trimmed().toUpper();
            return t == u"N" || t == u"Z" ? ui::bgrColor(13293051) : QColor();
        };
        DBG_LIS->cellColor = [](const QString &campo, const std::function<QVariant(const QString &)> &v) {
            if (campo != u"FATPRO")
                return QColor();
            // OKSCA carries the mark of the band: 1 and 2 have a colour each, any other value
            // leaves the cell as the row is.
            const int ok = int(v(QStringLiteral("OKSCA")).toDouble());
            return ok == 1 ? ui::bgrColor(12639424) : ok == 2 ? ui::bgrColor(65535) : QColor();
        };
    }
    DBG_MES = pagina(QStringLiteral("progressivi mensili consolidati"), QStringLiteral("DBG_MES"));
    DBG_RIE = pagina(QStringLiteral("riepilogo agenti per mese e dati consolidati"), QStringLiteral("DBG_RIE"));
    DBG_SCA = pagina(QStringLiteral("riepilogo scaduto"), QStringLiteral("DBG_SCA"));
    // Grouped by agent (the whole detail), each agent's sums close his rows.
    DBG_MES->groupFooters = true;
    DBG_SCA->groupFooters = true;
    {
        const QString g = QStringLiteral("DBG_SCA");
        std::vector<ui::GridColumn> c;
        c.push_back(colonnaProvvigioni(g, "NOMINATIVO", QStringLiteral("agente"), 0, 'C', 200, false));
        c.push_back(colonnaProvvigioni(g, "GRUPPO", QStringLiteral("cliente"), 0, 'C', 250, false));
        c.push_back(colonnaProvvigioni(g, "SCADENZA", QStringLiteral("in data"), 0, 'D', 80));
        c.push_back(colonnaProvvigioni(g, "SCADUTO", QStringLiteral("scaduto"), 1, 'N', 95));
        c.push_back(colonnaProvvigioni(g, "NUMDOC", QStringLiteral("numero"), 2, 'N', 60));
        // NUMDOC has no format of its own in testoCampoProvvigioni, so it takes the one of NUMERO;
        // PARTITA below does the same.
        c.back().getText = testoCampoProvvigioni(QStringLiteral("NUMERO"));
        c.push_back(colonnaProvvigioni(g, "DATADOC", QStringLiteral("data"), 2, 'D', 80));
        c.push_back(colonnaProvvigioni(g, "PARTITA", QStringLiteral("partita"), 2, 'N', 70));
        c.back().getText = testoCampoProvvigioni(QStringLiteral("NUMERO"));
        c.push_back(colonnaProvvigioni(g, "CAUSALE", QStringLiteral("descrizione"), 3, 'C', 250));
        sommePiede(c, {"SCADUTO"}, nullptr);
        sommeGruppi(c);
        DBG_SCA->setColumns(std::move(c));
        DBG_SCA->setFooterVisible(true);
        DBG_SCA->setBands({{QStringLiteral("Scadenza"), true},
                           {QStringLiteral("Importo")},
                           {QStringLiteral("Documento")},
                           {QStringLiteral("Causale della Scadenza")}});
    }
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    // The corrections page: one agent's documents, commission and rate.
    QVBoxLayout *mod = Pagina("dxTS_MODPRO", QStringLiteral("Modifica provvigioni"));
    dxTS_MODPRO = mod->parentWidget();
    auto *comandi = new QHBoxLayout();
    TB_SALVA = new ui::ToolButton(QStringLiteral(" Salva"), dxTS_MODPRO, QStringLiteral("TB_SALVA"));
    TB_SALVA->setToolTip(QStringLiteral(" Conferma le modifiche effettuate"));
    TB_ESCE = new ui::ToolButton(QStringLiteral(" Ritorna alla lista"), dxTS_MODPRO, QStringLiteral("TB_ESCE"));
    TB_ESCE->setToolTip(QStringLiteral("Ritorna alla lista provvigioni"));
    for (ui::ToolButton *b : {TB_SALVA, TB_ESCE}) {
        b->setFocusPolicy(Qt::NoFocus);
        comandi->addWidget(b);
    }
    comandi->addStretch();
    mod->addLayout(comandi);
    QObject::connect(TB_SALVA, &QToolButton::clicked, this, [this] { TB_SALVAClick(); });
    QObject::connect(TB_ESCE, &QToolButton::clicked, this, [this] { TB_ESCEClick(); });
    DBG_MOD = Griglia_lavoro(dxTS_MODPRO, QStringLiteral("DBG_MOD"));
    {
        const QString g = QStringLiteral("DBG_MOD");
        std::vector<ui::GridColumn> c;
        c.push_back(colonnaProvvigioni(g, "TPROV", QStringLiteral("provvigione"), 0, 'N', 95));
        c.push_back(colonnaProvvigioni(g, "PERPROV", QStringLiteral("% provv. media"), 0, 'N', 90));
        c.push_back(colonnaProvvigioni(g, "TGEN", QStringLiteral("documento"), 0, 'N', 95));
        c.push_back(colonnaProvvigioni(g, "TNET", QStringLiteral("netto merce"), 0, 'N', 95));
        c.push_back(colonnaProvvigioni(g, "NUMERO", QStringLiteral("numero"), 1, 'N', 60));
        c.push_back(colonnaProvvigioni(g, "DATA", QStringLiteral("data"), 1, 'D', 80));
        c.push_back(colonnaProvvigioni(g, "TIPO_CAUSA", QStringLiteral("T"), 1, 'C', 24));
        c.push_back(colonnaProvvigioni(g, "MMCCFAT", QStringLiteral("mmcc"), 2, 'N', 45));
        c.push_back(colonnaProvvigioni(g, "SSSSFAT", QStringLiteral("ssss"), 2, 'N', 45));
        c.push_back(colonnaProvvigioni(g, "RAG_SOC", QStringLiteral("ragione sociale"), 2, 'C', 250));
        // The commission and its rate are the two cells that can be typed, and canEdit repeats the
        // rule per cell. Each of them recalculates the other in DBG_MODValidate.
        for (ui::GridColumn &x : c)
            x.readOnly = !(x.field == u"TPROV" || x.field == u"PERPROV");
        DBG_MOD->setColumns(std::move(c));
        DBG_MOD->setBands(
            {{QStringLiteral(" TOTALE"), true}, {QStringLiteral(" Documento")}, {QStringLiteral(" Cliente")}});
    }
    DBG_MOD->canEdit = [](uint32_t, const QString &f) { return f == u"TPROV" || f == u"PERPROV"; };
    DBG_MOD->validate = [this](uint32_t rec, const QString &f, QString &testo) {
        d->correzioni.Go(rec);
        return DBG_MODValidate(f, testo);
    };
    DBG_MOD->rowColor = [](const std::function<QVariant(const QString &)> &v) {
        const QString t = v(QStringLiteral("TIPO_CAUSA")).toString().trimmed().toUpper();
        return t == u"N" || t == u"Z" ? ui::bgrColor(13293051) : QColor();
    };
    DBG_MOD->currentCellColor = ui::bgrColor(12639424);
    DBG_MOD->onKeyDown = [this](QKeyEvent *e) { return Tasto_griglia(DBG_MOD, e, false); };
    mod->addWidget(DBG_MOD, 1);

    // The supplement bands, each accepted cell written at once.
    dxTS_SUPPRO = new QWidget(DX_DOCUMENTO);
    dxTS_SUPPRO->setObjectName(QStringLiteral("dxTS_SUPPRO"));
    dxTS_SUPPRO->hide();
    auto *bande = new QVBoxLayout(dxTS_SUPPRO);
    DBG_PRO = Griglia_lavoro(dxTS_SUPPRO, QStringLiteral("DBG_PRO"));
    {
        const QString g = QStringLiteral("DBG_PRO");
        std::vector<ui::GridColumn> c;
        c.push_back(colonnaProvvigioni(g, "NUMERO", QStringLiteral("N°"), 0, 'N', 34));
        c.push_back(colonnaProvvigioni(g, "NOME", QStringLiteral("Descrizione"), 0, 'C', 160));
        c.back().readOnly = false;
        std::vector<ui::GridBand> b{{QStringLiteral("Listino"), true}};
        // Five bands, each with a start, an end and a rate: FAT_INI_1, FAT_FIN_1 and SUPPRO_1 for
        // the first. The loop number serves both as the field suffix and as the grid band, band 0
        // being the price list.
        for (int k = 1; k <= 5; ++k) {
            const QByteArray ini = "FAT_INI_" + QByteArray::number(k), fin = "FAT_FIN_" + QByteArray::number(k),
                             per = "SUPPRO_" + QByteArray::number(k);
            for (const QByteArray &f : {ini, fin}) {
                c.push_back(colonnaProvvigioni(
                    g, f.constData(), f == ini ? QStringLiteral("iniziale") : QStringLiteral("finale"), k, 'N', 100));
                c.back().readOnly = false;
                c.back().getText = [](const QVariant &v) {
                    return pictureProvvigioni(v.toDouble(), "@ZE 999.999.999,99", 2).trimmed();
                };
            }
            c.push_back(colonnaProvvigioni(g, per.constData(), QStringLiteral("% provvigione"), k, 'N', 80));
            c.back().readOnly = false;
            c.back().getText = [](const QVariant &v) { return senzaZeri(v.toDouble(), "@ZE 99,99"); };
            b.push_back({QString::number(k) + QStringLiteral("° SCAGLIONE FATTURATO")});
        }
        DBG_PRO->setColumns(std::move(c));
        DBG_PRO->setBands(std::move(b));
    }
    DBG_PRO->canEdit = [](uint32_t, const QString &f) { return f != u"NUMERO"; };
    DBG_PRO->validate = [this](uint32_t rec, const QString &f, QString &testo) {
        d->bande.Go(rec);
        return DBG_PROValidate(f, testo);
    };
    DBG_PRO->onKeyDown = [this](QKeyEvent *e) { return Tasto_griglia(DBG_PRO, e, false); };
    bande->addWidget(DBG_PRO, 1);
    QObject::connect(DX_DOCUMENTO, &QTabWidget::currentChanged, this, [this](int) {
        // Whether the copy table is open tells if the page has been entered. A further signal
        // while staying on the page therefore does not reload it, and leaving twice does not run
        // the exit again.
        const bool dentro = DX_DOCUMENTO->currentWidget() == dxTS_SUPPRO;
        if (dentro && !d->bande.IsOpen())
            dxTS_SUPPROEnter();
        else if (!dentro && d->bande.IsOpen())
            dxTS_SUPPROExit();
    });

    onClose([this] {
        // The grids are detached before the tables close, so that no grid is left reading a closed
        // table. Each table is tested first because some of them are opened only under certain
        // options.
        for (ui::WorkGrid *g : {DBG_AGE, DBG_LIS, DBG_MES, DBG_RIE, DBG_SCA, DBG_MOD})
            g->attachTable(nullptr);
        d->lavori.Chiudi();
        for (Tabella *t : {&d->correzioni, &d->bande})
            if (t->IsOpen())
                t->Close();
        for (Tabella *t : {&Tabella_agenti(), &d->agetot, &d->areedit, &d->causamag, &d->clienti, &d->ditta,
                           &d->fatture, &d->tab_iva, &d->tab_mag, &d->catalogo, &d->s_suppro, &d->scadenze})
            if (t->IsOpen())
                t->Close();
    });
}

TFM_SSAGEPRO::~TFM_SSAGEPRO()
{
    // Called here, in the body of the destructor, because the lambda given to onClose uses d and
    // the grids, which are gone once the members and the base class are destroyed.
    finishClose();
}

const Opzioni_provvigioni &TFM_SSAGEPRO::Opzioni() const
{
    return d->opzioni;
}

Tabella &TFM_SSAGEPRO::Totali_agenti()
{
    return d->lavori.agenti;
}

Tabella &TFM_SSAGEPRO::Dettaglio()
{
    return d->lavori.dettaglio;
}

Tabella &TFM_SSAGEPRO::Mesi()
{
    return d->lavori.mesi;
}

Tabella &TFM_SSAGEPRO::Scaduto()
{
    return d->lavori.scaduto;
}

Tabella &TFM_SSAGEPRO::Correzioni()
{
    return d->correzioni;
}

QString TFM_SSAGEPRO::Agenti_selezionati() const
{
    return d->agenti_selezionati;
}

QString TFM_SSAGEPRO::Periodo_stampa() const
{
    return d->periodo_stampa;
}

// Reads the options first, since they decide which tables are needed: the bands for the
// supplement, the due dates for the overdue amounts of consolidated periods. A table that cannot
// be opened returns false before any data is shown.
bool TFM_SSAGEPRO::formShow()
{
    const Sessione &s = Sessione_corrente();
    d->opzioni = Leggi_opzioni_provvigioni(s.Anno_lavoro);
    Verifica_area_agenti(d->opzioni, s.Area_agenti);
    if (!Apri_archivi(false,
                      {&Tabella_agenti(), &d->agetot, &d->areedit, &d->causamag, &d->clienti, &d->ditta, &d->fatture,
                       &d->tab_iva, &d->tab_mag},
                      {}, d->catalogo, true))
        return false;
    if (d->opzioni.supplemento && !Apri_scaglioni(d->s_suppro, s.Area_agenti))
        return false;
    if (d->opzioni.modo_scaduto > 0 && d->opzioni.consolida &&
        !Apri_archivi(false, {&d->scadenze}, {}, d->catalogo, true))
        return false;
    // The work tables are opened from AGETOT, so this has to follow the opening of the archives
    // above.
    if (!apriCorrezioniAgenti(d->correzioni) || !d->lavori.Apri(d->agetot))
        return false;
    // The columns wait until this point because their captions depend on the supplement option.
    // They receive the address of the totals inside d, which stays valid through later
    // computations.
    colonneAgenti(DBG_AGE, DBG_MES, DBG_RIE, d->opzioni.supplemento, &d->risultato.totali);
    Leggi_mail_agenti();
    {
        d->account = Leggi_posta_attuale();
        const Impostazioni_posta &p = d->account;
        const QDir modelli(s.Area_modelli);
        // Mailing needs both the account settings and at least one of the two letter templates on
        // disk. Without them Esegui hides the email column and the mail command.
        d->posta = Posta_configurata(p) &&
                   (QFileInfo::exists(modelli.filePath(QStringLiteral("PER_AGENTI Provvigioni Email.htm"))) ||
                    QFileInfo::exists(modelli.filePath(QStringLiteral("AGENTI Provvigioni Email.htm"))));
    }
    QObject::connect(DBG_AGE->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this] { TOTAGEAfterScroll(); });
    // The same order number that TOTAGEAfterScroll and Esegui set on the tables, so grid and table
    // go through the rows alike.
    for (ui::WorkGrid *g : {DBG_AGE, DBG_LIS, DBG_MES, DBG_RIE, DBG_SCA})
        g->order = 1;
    Azzera_variabili();
    return true;
}

// Brings the form back to its opening state. It serves F4, the end of a failed or finished
// operation and the first showing, so it must work with tables empty as well as full.
void TFM_SSAGEPRO::Azzera_variabili()
{
    // Detached before the tables are emptied, since a grid still attached would go on reading rows
    // that are being removed.
    for (ui::WorkGrid *g : {DBG_AGE, DBG_LIS, DBG_MES, DBG_RIE, DBG_SCA, DBG_MOD})
        g->attachTable(nullptr);
    if (d->correzioni.IsOpen())
        d->correzioni.Zap();
    Form_selezione::Azzera_variabili();
    if (d->opzioni.supplemento)
        DX_DOCUMENTO->addTab(dxTS_SUPPRO, QStringLiteral("Scaglioni fatturato"));
    const Opzioni_provvigioni &o = d->opzioni;
    d->lavori.Svuota();
    d->elaborazione_eseguita = d->estratto_mensile = false;
    d->totale = {};
    d->agenti_selezionati.clear();
    // Assigned into the same object, so the footers that point at its totals stay valid and go
    // back to the default values.
    d->risultato = {};
    Azzera_agenti();
    CB_PERIODO->setCurrentIndex(0);
    CB_SCADUTO->setCurrentIndex(0);
    CB_TIPOSTAMPA->setCurrentIndex(0);
    CB_TIPOLISTA->setCurrentIndex(0);
    CB_MATURATO->setCurrentIndex(0);
    ME_DATAINI->setDate({});
    ME_DATAFIN->setDate({});
    ME_DATAPAG->setDate({});
    ED_SIGLA->clear();
    // The two percentages and the VAT code are proposed from the first record of TAB_MAG. An empty
    // table or a stored 0 leaves the percentage blank instead of showing a zero.
    if (d->tab_mag.IsOpen()) {
        d->tab_mag.Refresh();
        d->tab_mag.GoTop();
        const double rit = d->tab_mag.Eof() ? 0 : d->tab_mag.GetDouble("RITENUTA");
        const double ena = d->tab_mag.Eof() ? 0 : d->tab_mag.GetDouble("ENASARCO");
        AE_RITENUTA->setText(rit == 0 ? QString() : Decimale_o_vuoto(rit));
        AE_ENASARCO->setText(ena == 0 ? QString() : Decimale_o_vuoto(ena));
        ED_CODIVA->setText(d->tab_mag.Eof() ? QString() : d->tab_mag.GetTrimString("IVAAGENTI").toUpper());
    }
    d->aliquota_iva = 0;
    LB_D_CODIVA->clear();
    // Text set in code does not pass through Uscita_campo, so the description and the rate of the
    // proposed code are looked up here. An unknown code leaves the description empty and the rate
    // at 0.
    if (!ED_CODIVA->text().trimmed().isEmpty()) {
        Codice_cercato c;
        c.codice = ED_CODIVA->text();
        c.tabella = &d->tab_iva;
        if (Cerca_codice_iva(c) > 0) {
            LB_D_CODIVA->setText(c.descrizione);
            d->aliquota_iva = d->tab_iva.GetDouble("ALIQUOTA");
        }
    }
    CB_PERIODO->setEnabled(o.consolida);
    // The condition is the one under which formShow opens SCADENZE. The choice of overdue amounts
    // must not be offered without that table.
    CB_SCADUTO->setEnabled(o.consolida && o.modo_scaduto > 0);
    CB_MATURATO->setEnabled(o.maturato);
    ME_DATAPAG->setEnabled(false);
    // "DATA PAGAMENTO" is there only in accrual mode.
    ME_DATAPAG->setVisible(o.maturato);
    if (d->lb_datapag)
        d->lb_datapag->setVisible(o.maturato);
    ME_DATAINI->setEnabled(true);
    ME_DATAFIN->setEnabled(true);
    // Called directly because resetting the combo in code raises no activated signal; it switches
    // off the fields of the statement and empties the invoice date.
    CB_TIPOSTAMPAChange();
    ME_DATAELAB->setDate(Oggi());
    Agenti->ED_CODICEINI->setFocus();
}

void TFM_SSAGEPRO::CB_TIPOSTAMPAChange()
{
    // Entry 1 is the statement of account. It needs the two percentages, the VAT code and the
    // invoice date, while the page break between agents applies to the plain list, so the two sets
    // are enabled in turn.
    const bool estratto = CB_TIPOSTAMPA->currentIndex() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{AE_RITENUTA, AE_ENASARCO, ED_CODIVA, BTR_CODIVA, ME_DATAFAT})
        w->setEnabled(estratto);
    CB_TIPOLISTA->setEnabled(!estratto);
    ME_DATAFAT->setDate({});
}

void TFM_SSAGEPRO::CB_MATURATOChange()
{
    if (!CB_MATURATO->isEnabled())
        return;
    const int i = CB_MATURATO->currentIndex();
    // Entry 2, commissions to be paid, and entry 3, commissions already paid, use the payment
    // date. For 2 today is proposed; for 3 the field opens empty, and in the others it is emptied
    // and disabled.
    ME_DATAPAG->setEnabled(i == 2 || i == 3);
    ME_DATAPAG->setDate(i == 2 ? Oggi() : QDate());
}

void TFM_SSAGEPRO::CB_PERIODOChange()
{
    // A month and a free interval exclude each other. Choosing a month empties and locks both
    // dates, and going back to the empty entry unlocks them without restoring what was there.
    const bool libero = CB_PERIODO->currentIndex() <= 0;
    ME_DATAINI->setDate({});
    ME_DATAFIN->setDate({});
    ME_DATAINI->setEnabled(libero);
    ME_DATAFIN->setEnabled(libero);
}

void TFM_SSAGEPRO::Uscita_campo(QWidget *w, bool cambiato)
{
    Form_agenti::Uscita_campo(w, cambiato);
    if (w == ED_CODIVA && cambiato) {
        Codice_cercato c;
        c.codice = ED_CODIVA->text();
        c.tabella = &d->tab_iva;
        d->aliquota_iva = 0;
        LB_D_CODIVA->clear();
        if (ED_CODIVA->text().trimmed().isEmpty())
            return;
        // An unknown code opens the list. If nothing is chosen there the typed code stays, with no
        // description and a rate of 0, both having been cleared above; a choice replaces the code
        // with the one found.
        if (Cerca_codice_iva(c) <= 0) {
            c.lista = true;
            if (Cerca_codice_iva(c) <= 0)
                return;
            ED_CODIVA->setText(c.codice_trovato);
        }
        LB_D_CODIVA->setText(c.descrizione);
        d->aliquota_iva = d->tab_iva.GetDouble("ALIQUOTA");
    }
}

// Turns the input into one request, computes it, writes the work tables and then shows them. The
// result stays in a local variable until everything has succeeded, so a computation that is
// refused or abandoned never becomes the current one.
void TFM_SSAGEPRO::Esegui()
{
    const Sessione &s = Sessione_corrente();
    Richiesta_provvigioni r;
    r.opzioni = d->opzioni;
    r.agenti = Agenti->Valori(Solo_attivi());
    r.anno_lavoro = s.Anno_lavoro;
    r.elaborazione = ME_DATAELAB->date().isValid() ? ME_DATAELAB->date() : Oggi();
    r.dal = ME_DATAINI->date();
    r.al = ME_DATAFIN->date();
    // A month counts only with the consolidation option; 0 means the dates decide.
    r.mese = d->opzioni.consolida ? CB_PERIODO->currentIndex() : 0;
    r.estratto = CB_TIPOSTAMPA->currentIndex() == 1;
    // The index of the combo is cast straight to the state, so the entries of CB_MATURATO must
    // keep the order of Stato_maturato. Without the accrual option all documents are taken.
    r.stato = d->opzioni.maturato ? Stato_maturato(CB_MATURATO->currentIndex()) : Stato_maturato::Tutti;
    r.pagamento = ME_DATAPAG->date();
    r.sigla = ED_SIGLA->text();
    // A payment date after today is allowed but must be confirmed. Any answer other than yes goes
    // back to the date field with the input untouched.
    if (r.stato == Stato_maturato::Da_pagare && r.pagamento.isValid() && r.pagamento > Oggi() &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nLa data di pagamento è superiore alla data del giorno.\n\n"
                                       "Si è sicuri di effettuare il pagamento con questa data ?"),
                        QStringLiteral(" Documento "), 292) != Si) {
        ME_DATAPAG->setFocus();
        return;
    }
    d->pagamento = r.pagamento;
    d->agenti_selezionati.clear();
    Risultato_provvigioni ris;
    {
        Operazione_lunga op(Barra(), QStringLiteral(" Provvigioni "));
        op.mostra(QStringLiteral(" Selezione Documenti in corso ..."));
        ris = Calcola_provvigioni(
            r,
            {&Tabella_agenti(), &d->clienti, &d->causamag, &d->agetot, d->opzioni.supplemento ? &d->s_suppro : nullptr},
            [&op](const QString &stato, int fatti, int totale) {
                // Called as the computation goes on: it shows the progress, and returning true
                // asks the computation to stop.
                op.mostra(stato);
                op.progresso(fatti, totale);
                return op.abbandonato();
            });
        std::vector<Scaduto_agente> scaduto;
        // The overdue amounts are worked out from the agents in the result, so they follow a
        // completed computation. The overdue choice, its option and the open table are all
        // required.
        if (ris.esito == Risultato_provvigioni::Esito::Fatto && d->opzioni.consolida && d->opzioni.modo_scaduto > 0 &&
            CB_SCADUTO->currentIndex() == 1 && d->scadenze.IsOpen()) {
            // The overdue phase asks under its own caption.
            Operazione_lunga fase(Barra(), QStringLiteral(" Calcolo Scaduto "));
            const auto riga = [&fase] {
                // The question about leaving is changed just for the check made on each row and
                // put back at once, so that the progress callback below still asks with the
                // general text.
                fase.domanda(QStringLiteral("ATTENZIONE ! Abbandonare il calcolo ?"));
                const bool basta = fase.abbandonato();
                fase.domanda(QStringLiteral("Si vuole abbandonare ?"));
                return basta;
            };
            if (!Calcola_scaduto_provvigioni(ris,
                                             {&d->scadenze, &d->clienti, d->opzioni.modo_scaduto, ris.riferimento,
                                              d->opzioni.percentuale_scaduto, riga},
                                             scaduto, [&fase](const QString &stato, int fatti, int totale) {
                                                 fase.mostra(stato);
                                                 fase.progresso(fatti, totale);
                                                 return fase.abbandonato();
                                             }))
                ris.esito = Risultato_provvigioni::Esito::Abbandonato;
        }
        if (ris.esito == Risultato_provvigioni::Esito::Fatto) {
            // A failure of the table layer while writing becomes an ordinary error outcome. It
            // then takes the same way out as a refusal, and the half-filled work tables are
            // emptied there.
            try {
                d->lavori.Scrivi(ris);
                d->lavori.Scrivi_scaduto(scaduto);
            } catch (const TableError &e) {
                Mostra_errore_tabella(e);
                ris.esito = Risultato_provvigioni::Esito::Errore;
            }
        }
    }
    // A message tied to the first agent's code keeps the selection and goes back to that field.
    // Any other failure, a confirmed abandon included, clears the whole form.
    if (ris.esito != Risultato_provvigioni::Esito::Fatto) {
        if (!ris.messaggio.isEmpty())
            Mostra_messaggio(ris.messaggio);
        if (ris.campo == u"ED_CODICEINI") {
            Agenti->ED_CODICEINI->setFocus();
            return;
        }
        Azzera_variabili();
        return;
    }
    // Moved into the member before the flag is raised, because TOTAGEAfterScroll and the footers
    // read this result as soon as the flag allows them to.
    d->risultato = std::move(ris);
    d->estratto_mensile = d->risultato.estratto_mensile;
    d->elaborazione_eseguita = true;
    d->totale = {};
    // A new result always starts with one agent per page, so the name column and the grouping left
    // by an earlier whole detail are removed.
    for (ui::WorkGrid *g : {DBG_LIS, DBG_MES, DBG_SCA}) {
        mostraColonna(g, "NOMINATIVO", false);
        Raggruppa_pagina(g, false);
    }
    Mostra_risultato(dxTS_LISTA);
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_MODPRO), false);
    const Opzioni_provvigioni &o = d->opzioni;
    // Paying and restoring need opposite lists: commissions accrued and unpaid for the first, paid
    // ones for the second. Both need a valid date, which is the one written to or shown for the
    // documents.
    Mostra_comando(TB_PAGATO, o.pagato && r.stato == Stato_maturato::Da_pagare && r.pagamento.isValid());
    Mostra_comando(TB_RIPRISTINA, o.pagato && r.stato == Stato_maturato::Pagata && r.pagamento.isValid());
    for (ui::ToolButton *b : {TB_CONSOLIDA, TB_PRINT_SEL, TB_PRINT_AGESEL})
        Mostra_comando(b, d->estratto_mensile && o.consolida);
    Mostra_comando(TB_ELIMINA, o.consolida);
    Mostra_comando(TB_EMAIL_DET, d->posta);
    mostraColonna(DBG_AGE, "EMAIL", d->posta);
    // With a single group there is nothing to collapse, so the two commands appear when the result
    // has more than one.
    for (ui::ToolButton *b : {TB_RAGGRUPPA, TB_ESPANDE})
        Mostra_comando(b, d->risultato.gruppi > 1);
    dxPC_DATI->setTabVisible(1, o.consolida);
    dxPC_DATI->setTabVisible(2, o.consolida);
    const bool con_scaduto = o.consolida && o.modo_scaduto > 0 && CB_SCADUTO->currentIndex() == 1;
    dxPC_DATI->setTabVisible(3, con_scaduto);
    mostraColonna(DBG_LIS, "DATAPAG", r.stato == Stato_maturato::Pagata || r.stato == Stato_maturato::Maturata);
    for (const char *c : {"FATPRO", "PROCAL", "FATCAL", "PERCAL"})
        mostraColonna(DBG_LIS, c, o.supplemento);
    // The columns follow the kind of result: the payment ones need a monthly statement, the
    // overdue ones the overdue choice, the previous balance the consolidation, and those of the
    // second commission the supplement. Fields missing from a grid are skipped by mostraColonna.
    for (ui::WorkGrid *g : {DBG_AGE, DBG_MES, DBG_RIE}) {
        for (const char *c : {"SELEZIONA", "TPAG", "TRES"})
            mostraColonna(g, c, d->estratto_mensile);
        for (const char *c : {"TSCA", "TSSP", "TG_PRN"})
            mostraColonna(g, c, CB_SCADUTO->currentIndex() == 1);
        for (const char *c : {"TRPR", "TGEN"})
            mostraColonna(g, c, o.consolida);
        for (const char *c : {"TPRS", "TPMS", "TNES", "TG_PRO", "TG_PME"})
            mostraColonna(g, c, o.supplemento);
    }
    d->lavori.agenti.SetOrder(1);
    d->lavori.agenti.GoTop();
    DBG_AGE->attachTable(&d->lavori.agenti);
    d->lavori.riepilogo.SetOrder(1);
    DBG_RIE->attachTable(&d->lavori.riepilogo);
    // The summary by month: one group per month, every agent in it.
    DBG_RIE->setGrouping({DBG_RIE->columnByName(QStringLiteral("DBG_RIENUMMESE"))});
    DBG_AGE->goToRow(0);
    // Called outright, since going to row 0 raises no change of row when the grid is already
    // there, and the lower pages would then stay without rows.
    TOTAGEAfterScroll();
    SB_INFO->setSimpleText(QString());
    DBG_AGE->setFocus();
}

void TFM_SSAGEPRO::resizeEvent(QResizeEvent *e)
{
    Form_agenti::resizeEvent(e);
    // A resize can come while the form is still being built, before the splitter and the list page
    // exist.
    if (!SPL_LISTA || !dxTS_LISTA)
        return;
    // Half the page, rounded half-up; the lower pages take the rest.
    const int alto = (dxTS_LISTA->height() + 1) / 2;
    // For a list page 401 high the upper part takes 201, and the lower one what is left after the
    // handle, never below 0.
    SPL_LISTA->setSizes({alto, std::max(0, SPL_LISTA->height() - SPL_LISTA->handleWidth() - alto)});
}

// Brings the lower pages in line with the focused agent. Besides row changes, it is called after
// operations that detached the grids, to scope and attach them again; without a computed result or
// a current row it does nothing.
void TFM_SSAGEPRO::TOTAGEAfterScroll()
{
    if (!d->elaborazione_eseguita)
        return;
    Tabella &a = d->lavori.agenti;
    const uint32_t rec = DBG_AGE->currentRecNo();
    if (rec == 0)
        return;
    a.Go(rec);
    const bool valida = Controllo_email(a.GetTrimString("EMAIL"));
    // One flag for documents, months and overdue items in this order. A page in whole detail
    // cannot be mailed, because its rows belong to more than one agent.
    d->email = {valida && !d->totale[0], valida && d->opzioni.consolida && !d->totale[1],
                valida && Con_scaduto() && !d->totale[2]};
    const QString chiave = Chiave_agente_provvigioni(a.GetTrimString("NOMECODI"));
    // A page in the whole detail keeps every agent's rows.
    // Each page on its first row, at the column it starts from.
    auto scopa = [&chiave](ui::WorkGrid *g, Tabella &t, bool tutto, const char *campo) {
        // A whole-detail page that is still attached is left as it is, with its position and open
        // groups. After a print has detached it, the test fails and the page is attached again
        // without a scope.
        if (tutto && g->table() == &t)
            return;
        // The grid is detached while order and scope change, so it never reads the table half-way
        // between two agents. The same key as both ends of the scope leaves the rows of one agent.
        g->attachTable(nullptr);
        t.SetOrder(1);
        if (tutto)
            t.ClearScope();
        else
            t.SetScope(chiave, chiave);
        t.GoTop();
        g->attachTable(&t);
        g->expandAll();
        g->goToRow(0, std::max(0, g->columnByName(g->objectName() + QLatin1String(campo))));
    };
    scopa(DBG_LIS, d->lavori.dettaglio, d->totale[0], "NUMERO");
    if (d->opzioni.consolida)
        scopa(DBG_MES, d->lavori.mesi, d->totale[1], "TPRO");
    if (Con_scaduto())
        scopa(DBG_SCA, d->lavori.scaduto, d->totale[2], "NUMDOC");
    Pagina_davanti();
    // Leaves the agents' table on the focused row for whatever reads it next.
    a.Go(rec);
}

bool TFM_SSAGEPRO::Con_scaduto() const
{
    // Reads the combo as it stands now, together with the same two options that enable it in
    // Azzera_variabili.
    return d->opzioni.consolida && d->opzioni.modo_scaduto > 0 && CB_SCADUTO->currentIndex() == 1;
}

void TFM_SSAGEPRO::Pagina_davanti()
{
    const int tag = Tag_pagina();
    // Page tags 1, 2 and 4 map to slots 0, 1 and 2 of the totale and email arrays. The monthly
    // summary, tag 3, already holds all agents, so it has no slot and neither command works on it.
    const int k = tag == 1 ? 0 : tag == 2 ? 1 : tag == 4 ? 2 : -1;
    const bool tutto = k >= 0 && d->totale[size_t(k)];
    TB_DETTOT->setEnabled(k >= 0);
    TB_DETTOT->setText(tutto ? QStringLiteral(" Dettaglio Singolo") : QStringLiteral(" Dettaglio Totale"));
    TB_DETTOT->setToolTip(tutto ? QStringLiteral(" Visualizza il dettaglio Agente")
                                : QStringLiteral(" Visualizza il dettaglio di tutti gli Agenti"));
    // Mail from the documents, the months or the overdue items of one agent,
    // as the last change of agent left it (switching a page to the whole
    // detail does not change it).
    TB_EMAIL_DET->setEnabled(d->elaborazione_eseguita && d->posta && k >= 0 && d->email[size_t(k)]);
}

// Switches the page in front between one agent and the whole detail. The flag is turned first,
// because TOTAGEAfterScroll relies on it to decide whether the page is to be scoped again.
void TFM_SSAGEPRO::TB_DETTOTClick()
{
    const int tag = Tag_pagina();
    if (!d->elaborazione_eseguita || tag == 3)
        return;
    const size_t k = tag == 1 ? 0 : tag == 2 ? 1 : 2;
    ui::WorkGrid *g = tag == 1 ? DBG_LIS : tag == 2 ? DBG_MES : DBG_SCA;
    Tabella &t = tag == 1 ? d->lavori.dettaglio : tag == 2 ? d->lavori.mesi : d->lavori.scaduto;
    d->totale[k] = !d->totale[k];
    if (d->totale[k]) {
        // Every agent's rows, grouped by agent.
        g->attachTable(nullptr);
        t.SetOrder(1);
        t.ClearScope();
        t.GoTop();
        mostraColonna(g, "NOMINATIVO", true);
        g->attachTable(&t);
        Raggruppa_pagina(g, true);
        // The cursor goes to the second visible column, or to the first if there is no other.
        const std::vector<int> colonne = g->visibleColumnsInOrder();
        g->goToRow(0, colonne.size() > 1 ? colonne[1] : 0);
    } else {
        mostraColonna(g, "NOMINATIVO", false);
        Raggruppa_pagina(g, false);
        // With the flag now off, the page is scoped to the focused agent again and the mail flags
        // are worked out afresh.
        TOTAGEAfterScroll();
    }
    Pagina_davanti();
    g->setFocus();
}

void TFM_SSAGEPRO::Raggruppa_pagina(ui::WorkGrid *g, bool tutto)
{
    // Every agent's rows by agent; the documents also by price list with
    // the supplement bands of each list.
    std::vector<int> gruppi;
    if (tutto)
        gruppi.push_back(g->columnByName(g->objectName() + QStringLiteral("NOMINATIVO")));
    // The price list is a further level below the agent. It is used for the documents with the
    // supplement on and solo_uno off; in other cases the list of groups may be empty, which
    // removes the grouping.
    if (g == DBG_LIS && d->opzioni.supplemento && !d->opzioni.solo_uno)
        gruppi.push_back(g->columnByName(QStringLiteral("DBG_LISDLISTINO")));
    g->setGrouping(std::move(gruppi));
}

void TFM_SSAGEPRO::TB_RAG_ESPClick(int tag)
{
    if (!d->elaborazione_eseguita)
        return;
    ui::WorkGrid *g = tag < 2 ? DBG_LIS : tag < 4 ? DBG_MES : tag < 6 ? DBG_RIE : DBG_SCA;
    SB_INFO->setSimpleText(QStringLiteral(" Ripristino in corso ..."));
    if (tag % 2 == 0)
        g->collapseAll();
    else
        g->expandAll();
    SB_INFO->setSimpleText(QString());
    g->setFocus();
}

// Ticks or unticks the focused agent for payment. The row, its copy in the detail table, the total
// paid in the footer and the list of selected codes are changed together, and they must stay in
// step. A row already paid is not touched.
void TFM_SSAGEPRO::DBG_AGEDblClick()
{
    if (!d->estratto_mensile || !d->elaborazione_eseguita)
        return;
    const uint32_t rec = DBG_AGE->currentRecNo();
    Tabella &a = d->lavori.agenti;
    if (rec == 0)
        return;
    a.Go(rec);
    if (a.GetLogical("PAGATO"))
        return;
    Tabella &det = d->lavori.dettaglio;
    // PUNTAAGE is the detail row that repeats the agent's totals in its T_ fields, where the
    // documents' print can find them. A value of 0 means there is no such row, and the copy is
    // skipped.
    const uint32_t primo = uint32_t(a.GetLong("PUNTAAGE"));
    const double tgen = a.GetDouble("TGEN"), prn = a.GetDouble("TG_PRN");
    const int codice = a.GetInteger("CODICE");
    auto scriviDettaglio = [&det, primo](double tpag, double tres) {
        if (primo == 0)
            return;
        // The detail table is also the one shown by the documents' grid, so its position is kept
        // and put back after the write.
        const uint32_t dove = det.RecNo();
        det.Go(primo);
        det.ReplaceDouble("T_TPAG", tpag);
        det.ReplaceDouble("T_TRES", tres);
        det.Commit();
        det.Go(dove);
    };
    Totali_provvigioni &tot = d->risultato.totali;
    if (a.GetLogical("SELEZIONA")) {
        // The amount taken off the total is the one now in TPAG, not the proposed TG_PRN. If 100
        // was proposed and then changed to 80, the total goes down by 80.
        tot.pagato = Arrotonda(2, tot.pagato - a.GetDouble("TPAG"));
        a.ReplaceLogical("SELEZIONA", false);
        a.ReplaceDouble("TPAG", 0);
        a.ReplaceDouble("TRES", tgen);
        a.ReplaceDouble("PUNTA", 0);
        a.Commit();
        scriviDettaglio(0, tgen);
        d->agenti_selezionati.remove(codiceAgente(codice));
    } else {
        SB_INFO->setSimpleText(QStringLiteral(" Verifica dati Consolidati in corso. Attendere ..."));
        const int anno = Sessione_corrente().Anno_lavoro, mese = CB_PERIODO->currentIndex();
        Periodi_agente p;
        {
            Clessidra cursore;
            p = Leggi_periodi_agente(d->agetot, codice, anno, mese);
        }
        // Whether the month may be paid depends on the periods already stored for the agent. The
        // check may refuse it with a message, ask for a confirmation or let it through; nothing
        // has been written at this point.
        const Verifica_pagamento v = Verifica_periodo_pagamento(p, anno, mese);
        SB_INFO->setSimpleText(QString());
        if (v.esito == Verifica_pagamento::Esito::Rifiuto) {
            Mostra_messaggio(v.testo);
            return;
        }
        if (v.esito == Verifica_pagamento::Esito::Domanda &&
            Chiedi_conferma(v.testo, QStringLiteral(" Controllo "), 292) != Si)
            return;
        // The questions above run their own event loop, during which the table may have moved, so
        // the row is fetched again before writing.
        a.Go(rec);
        // The proposed payment is the net amount. With TGEN 120 and 20 to be deducted, TG_PRN is
        // 100: TPAG becomes 100, TRES 20, and the total paid rises by 100.
        tot.pagato = Arrotonda(2, tot.pagato + prn);
        a.ReplaceLogical("SELEZIONA", true);
        a.ReplaceDouble("TPAG", prn);
        a.ReplaceDouble("TRES", Arrotonda(2, tgen - prn));
        a.ReplaceDouble("PUNTA", p.scelto);
        a.Commit();
        scriviDettaglio(prn, Arrotonda(2, tgen - prn));
        // Tested first, so a code stands in the list once; unticking removes it and leaves the
        // others.
        if (!d->agenti_selezionati.contains(codiceAgente(codice)))
            d->agenti_selezionati += codiceAgente(codice);
    }
    const int colonna = DBG_AGE->focusedColumn();
    // The reload loses the place in the grid, so the row is searched again by record number and
    // the cursor returns to the same column.
    DBG_AGE->reload();
    for (int i = 0; i < DBG_AGE->rowCount(); ++i)
        if (DBG_AGE->model()->index(i, 0).data(ui::RecNoRole).toUInt() == rec)
            DBG_AGE->goToRow(i, colonna < 0 ? 0 : colonna);
}

// Checks a typed payment against the amount due and, if it is accepted, updates the residual, the
// footer total and the copy in the detail. TPAG itself is not written here, which is why its old
// value can still be read. The caller must have placed the table on the edited row.
bool TFM_SSAGEPRO::DBG_AGETPAGValidate(const QString &testo)
{
    Tabella &a = d->lavori.agenti;
    const double x = Stringa_in_numero(testo), vecchio = a.GetDouble("TPAG"), dovuto = a.GetDouble("TGEN");
    if (x < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire valori negativo."));
        return false;
    }
    // A due amount of 0 takes no payment either.
    if ((x > dovuto && dovuto > 0) || (dovuto == 0 && x > 0)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire importi superiori al dovuto."));
        return false;
    }
    if (dovuto < 0 && x != dovuto && x != 0) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Impossibile inserire importi diversi al dovuto o diversi da Zero."));
        return false;
    }
    Totali_provvigioni &tot = d->risultato.totali;
    // The total moves by the difference: with 300 paid in all, changing one agent from 100 to 80
    // gives 280.
    tot.pagato = Arrotonda(2, x + tot.pagato - vecchio);
    const uint32_t rec = a.RecNo();
    a.ReplaceDouble("TRES", Arrotonda(2, dovuto - x));
    a.Commit();
    if (const uint32_t primo = uint32_t(a.GetLong("PUNTAAGE"))) {
        Tabella &det = d->lavori.dettaglio;
        det.Go(primo);
        det.ReplaceDouble("T_TPAG", x);
        det.ReplaceDouble("T_TRES", Arrotonda(2, dovuto - x));
        det.Commit();
    }
    a.Go(rec);
    return true;
}

// Prints what the tag says: 0 all agents, 5 those ticked, 1 the documents, 2 the months, 3 the
// monthly summary, 4 the overdue items, 6 the documents of the ticked agents and 100 those of the
// consolidated ones. With pdf it writes a file instead of a preview, and agente then limits the
// rows to one agent. Returns false if nothing could be printed.
bool TFM_SSAGEPRO::TB_PRINTClick(int tag, const QString &pdf, int agente)
{
    if (!d->elaborazione_eseguita)
        return false;
    if ((tag == 5 || tag == 6) && d->agenti_selezionati.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un Agente."));
        return false;
    }
    const bool estratto = CB_TIPOSTAMPA->currentIndex() == 1;
    QString modello, titolo;
    switch (tag) {
    case 0:
    case 5:
        modello = QStringLiteral("Agenti - provvigioni RIEPILOGO.RTM");
        titolo = QStringLiteral("AGENTI - LISTA PROVVIGIONI * RIEPILOGO * ");
        break;
    case 2:
        modello = QStringLiteral("Agenti - provvigioni PROGRESSIVI.RTM");
        titolo = QStringLiteral("AGENTI - LISTA PROVVIGIONI * PROGRESSIVI * ");
        break;
    case 3:
        modello = QStringLiteral("Agenti - provvigioni PROGRESSIVI RIEPILOGO.RTM");
        titolo = QStringLiteral("AGENTI - LISTA PROVVIGIONI * PROGRESSIVI RIEPILOGO * ");
        break;
    case 4:
        modello = QStringLiteral("Agenti - SCADUTO Clienti.RTM");
        titolo = QStringLiteral("AGENTI - LISTA SCADUTO CLIENTI ");
        break;
    default:
        modello = modelloEstratto(d->opzioni, estratto);
        titolo = estratto ? QStringLiteral("AGENTI - ESTRATTO CONTO ") : QStringLiteral("AGENTI - LISTA PROVVIGIONI ");
        break;
    }
    report::Report &r = d->report;
    // Loaded before the grids are detached, so a missing template leaves the screen as it was.
    if (!Carica_modello_report(r, modello)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nModello : ") + modello +
                         QStringLiteral("\n\nIl modello non è installato.\n\nImpossibile effettuare la lista."));
        return false;
    }
    // The rows: the agents, or the documents of the page or of the agents
    // selected or consolidated.
    Tabella &t = tag == 0 || tag == 5 ? d->lavori.agenti
                 : tag == 2           ? d->lavori.mesi
                 : tag == 3           ? d->lavori.riepilogo
                 : tag == 4           ? d->lavori.scaduto
                                      : d->lavori.dettaglio;
    // The print walks the same tables the grids show, so all five are detached and attached again
    // at the end.
    for (ui::WorkGrid *g : {DBG_AGE, DBG_LIS, DBG_MES, DBG_RIE, DBG_SCA})
        g->attachTable(nullptr);
    const QString stato = SB_INFO->simpleText();
    const QString elenco = tag == 6 ? d->agenti_selezionati : tag == 100 ? d->agenti_consolidati : QString();
    if (tag == 6 || tag == 100)
        SB_INFO->setSimpleText(QStringLiteral(" Selezione dati in corso ..."));
    // The overdue items stay scoped to the agent shown.
    if (tag == 6 || tag == 100 || (agente > 0 && tag != 4))
        t.ClearScope();
    // Decides row by row what is printed. For the documents and the months with no agent given,
    // the scope left on the table does the work: the focused agent, or everybody when the page is
    // in whole detail.
    auto righe = Righe_tabella_stampa(t, [&] {
        if (tag == 5)
            return t.GetLogical("SELEZIONA");
        if (tag == 3 || tag == 4)
            return true;
        if (agente > 0)
            return t.GetInteger("CODICE") == agente;
        if (tag == 2)
            return true;
        return (tag != 6 && tag != 100) || elenco.contains(codiceAgente(t.GetInteger("CODICE")));
    });
    // The period text follows the last template that shows it.
    QString periodo;
    const Sessione &s = Sessione_corrente();
    // The text comes from the first of these that applies: the overdue limit date, the chosen
    // month, the two dates, one date alone, the working year. It is also kept for the letter of
    // the mail.
    const bool con_periodo = !r.elements(QStringLiteral("LBS_PERIODO"), report::ElementKind::Label).empty();
    if (!con_periodo)
        periodo = d->periodo_stampa;
    else if (tag == 4)
        periodo = QStringLiteral("fino al ") + Data_testo(d->risultato.riferimento);
    else if (CB_PERIODO->currentIndex() > 0)
        periodo = CB_PERIODO->currentText().trimmed() + u' ' + QString::number(s.Anno_lavoro);
    else if (ME_DATAINI->date().isValid() && ME_DATAFIN->date().isValid())
        periodo = QStringLiteral("dal ") + Data_testo(ME_DATAINI->date()) + QStringLiteral(" al ") +
                  Data_testo(ME_DATAFIN->date()) + u' ';
    else if (ME_DATAINI->date().isValid())
        periodo = QStringLiteral("dal ") + Data_testo(ME_DATAINI->date()) + u' ';
    else if (ME_DATAFIN->date().isValid())
        periodo = QStringLiteral("fino al ") + Data_testo(ME_DATAFIN->date()) + u' ';
    else
        periodo = QStringLiteral("Anno ") + Numero_con_zeri(s.Anno_lavoro, 4) + u' ';
    d->periodo_stampa = periodo;
    QString inte2 = d->pagamento.isValid() && !estratto ? QStringLiteral("Data Pagamento : ") + Data_testo(d->pagamento)
                                                        : QString();
    if (!ED_SIGLA->text().trimmed().isEmpty())
        inte2 += (inte2.isEmpty() ? QString() : QStringLiteral("  - ")) + QStringLiteral("Sigla : ") + ED_SIGLA->text();
    auto perc = [](double x, const char *p) { return Senza_zeri_decimali(pictureProvvigioni(x, p, 2)); };
    // The statements written by the consolidation leave the selection out.
    const bool consolidamento = tag == 100 && !pdf.isEmpty();
    std::vector<std::pair<QString, QString>> etichette{
        {QStringLiteral("LBS_PERIODO"), consolidamento ? QStringLiteral("periodo : ") + periodo.trimmed() : periodo},
        {QStringLiteral("LBS_INTETIPO"), CB_MATURATO->currentIndex() > 0 && CB_MATURATO->isEnabled() && !consolidamento
                                             ? QStringLiteral("documenti ") + CB_MATURATO->currentText()
                                             : QString()},
        {QStringLiteral("LBS_DATAELAB"), Data_testo(ME_DATAELAB->date())},
        {QStringLiteral("LBS_LISTA"), titolo},
        {QStringLiteral("LV_RITENUTA"), perc(AE_RITENUTA->value(), "@ZE 99,99")},
        {QStringLiteral("LV_ENASARCO"), perc(AE_ENASARCO->value(), "@ZE 99,99")},
        {QStringLiteral("LV_IVA"), perc(d->aliquota_iva, "@ZE 999,99")},
        {QStringLiteral("LBS_DATATAAL"), Data_testo(ME_DATAFAT->date())},
        {QStringLiteral("LBS_PERIODO_SCA"), QStringLiteral("fino al ") + Data_testo(d->risultato.riferimento)},
        {QStringLiteral("LBS_INTETIPO_SCA"), QString()},
        {QStringLiteral("LBS_DATAELAB_SCA"), Data_testo(ME_DATAELAB->date())},
        {QStringLiteral("LBS_LISTA_SCA"), QStringLiteral("AGENTI - LISTA SCADUTO CLIENTI ")}};
    if (!consolidamento) {
        etichette.emplace_back(QStringLiteral("LBS_INTE1"), QStringLiteral("Agente iniziale : ") + Agenti->Da() +
                                                                QStringLiteral(" - Agente Finale : ") + Agenti->A());
        etichette.emplace_back(QStringLiteral("LBS_INTE2"), inte2);
    }
    // The consolidated monthly statement carries each agent's overdue items
    // (the template's sub-report picks the agent's rows); elsewhere none.
    const bool consolidata = (tag == 1 || tag == 6 || tag == 100) && estratto && d->opzioni.consolida;
    const bool con_scaduto = consolidata && d->estratto_mensile && CB_SCADUTO->currentIndex() == 1;
    Tabella &sca = d->lavori.scaduto;
    // The scope of a single agent is lifted because the statement may cover several agents.
    if (con_scaduto && sca.IsOpen())
        sca.ClearScope();
    // The template is given a PP_SCADUTO source in every case. When overdue items do not belong in
    // the print, the filter refuses all rows, or an empty source takes the place of a table that
    // is not open.
    auto scaduto = sca.IsOpen() ? Righe_tabella_stampa(
                                      sca, [con_scaduto] { return con_scaduto; }, QStringLiteral("PP_SCADUTO"))
                                : std::make_unique<report::MemoryPipeline>(QStringLiteral("PP_SCADUTO"), QStringList());
    // The report is a member and outlives these local sources, so each one attached here must be
    // detached before the function ends.
    r.attach(scaduto.get());
    bool ok = false;
    if (pdf.isEmpty()) {
        ok = Stampa_lista(r, *righe, d->ditta, etichette, true);
    } else {
        // For a file the labels and the company's data are set by hand, while Stampa_lista
        // receives both for the preview. A failure leaves its reason in errore_pdf for the
        // caller's question.
        for (const auto &[nome, testo] : etichette)
            Imposta_elemento_report(r, nome, testo, Elemento_label);
        d->ditta.Refresh();
        d->ditta.GoTop();
        auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), d->ditta, true);
        r.attach(righe.get());
        r.attach(pd.get());
        d->errore_pdf.clear();
        ok = Report_in_pdf(r, pdf, {}, &d->errore_pdf);
        r.detach(righe.get());
        r.detach(pd.get());
    }
    r.detach(scaduto.get());
    SB_INFO->setSimpleText(QStringLiteral(" Ripristino griglia in corso ..."));
    t.GoTop();
    // The agents and the summary are attached here; the documents, months and overdue items come
    // back through TOTAGEAfterScroll with the right scope.
    DBG_AGE->attachTable(&d->lavori.agenti);
    DBG_RIE->attachTable(&d->lavori.riepilogo);
    // The overdue page scoped again by the agent shown.
    if (con_scaduto)
        DBG_SCA->attachTable(nullptr);
    TOTAGEAfterScroll();
    SB_INFO->setSimpleText(stato);
    return ok;
}

// Previews the page in front, asks for confirmation, writes the same rows to a PDF and sends it to
// the focused agent. Returns true when the mail has gone out or its draft was handed over.
bool TFM_SSAGEPRO::TB_EMAILClick()
{
    if (!d->elaborazione_eseguita)
        return false;
    const uint32_t rec = DBG_AGE->currentRecNo();
    if (rec == 0)
        return false;
    Tabella &a = d->lavori.agenti;
    a.Go(rec);
    // Read before printing, since the print attaches the grids again and moves the tables.
    const QString agente = a.GetTrimString("NOMECODI"), indirizzo = a.GetTrimString("EMAIL");
    const int codice = a.GetInteger("CODICE");
    // The page in front: documents, monthly progressives or overdue items.
    const int pagina = Tag_pagina() == 3 ? 1 : Tag_pagina();
    if (!TB_PRINTClick(pagina))
        return false;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nAgente : ") + agente + QStringLiteral("\nEmail : ") +
                            indirizzo + QStringLiteral("\n\nConfermi l'invio della lista tramite Email ?"),
                        QStringLiteral(" Email "), 292) != Si)
        return false;
    if (indirizzo.isEmpty() || !Controllo_email(indirizzo)) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nEmail Agente errata o non specificata.\n\nImpossibile inviare Email."));
        return false;
    }
    const Sessione &s = Sessione_corrente();
    // The code tells the kind of list, and is used both in the file name and for the choice of the
    // letter.
    const QString tipo = pagina == 2                          ? QStringLiteral("PRM")
                         : pagina == 4                        ? QStringLiteral("SCA")
                         : CB_TIPOSTAMPA->currentIndex() == 1 ? QStringLiteral("ESC")
                                                              : QStringLiteral("PRO");
    const QString cartella = d->opzioni.area_report.isEmpty() ? s.Area_comune_2 : d->opzioni.area_report;
    const QString file =
        Percorso_file_sicuro(cartella, Nome_pdf_mail_provvigioni(agente, tipo, s.Anno_lavoro, Adesso()));
    // Tries until the file is written or the user gives up. An empty path means that no acceptable
    // name could be built; a new attempt would not help, so it ends at once.
    while (file.isEmpty() || !TB_PRINTClick(pagina, file, codice))
        if (file.isEmpty() ||
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nErrore di generazione Report\n\n") + d->errore_pdf +
                                QStringLiteral("\n\nSi per riprovare - No Abbandona invio Email"),
                            QStringLiteral(" Report "), 4) != Si)
            return false;
    d->ditta.Refresh();
    d->ditta.GoTop();
    Ditta_mail_provvigioni ditta;
    if (!d->ditta.Eof()) {
        ditta.ragione = d->ditta.GetTrimString("DI_RAGIONE");
        ditta.indirizzo = d->ditta.GetTrimString("DI_INDIRIZ");
        ditta.localita = d->ditta.GetTrimString("DI_CAPCITT");
        ditta.partita_iva = d->ditta.GetTrimString("DI_PARTITA");
        ditta.codice_fiscale = d->ditta.GetTrimString("DI_CODFISC");
    }
    Lettera_html lettera;
    QString errore;
    bool inviata = false;
    // pronta stays true as long as there is still something to send. Each step below clears it
    // when it fails or has already done the job, and so skips the later ones.
    bool pronta = Corpo_mail_provvigioni(tipo, d->periodo_stampa, ditta, lettera, errore);
    // The mail program's account: no program is driven here, so the mail is
    // shown as a draft in the desktop's mail client ("Tipo invio" 1) or sent
    // through the account's own server with the program's addressing, its
    // failures silent.
    const Impostazioni_posta &account = d->account;
    // A filled Sessione means that the account belongs to a mail program, and Tipo_invio 1 then
    // asks for a draft. Otherwise the mail goes through the server, for which a program's account
    // needs a server name.
    const bool programma = !account.Sessione.trimmed().isEmpty();
    const bool bozza = programma && account.Tipo_invio == 1;
    if (pronta && programma && !bozza && account.Server.trimmed().isEmpty()) {
        errore =
            QStringLiteral("ATTENZIONE !\n\nOUTLOOK non installato nel sistema.\n\nImpossibile inviare documenti.");
        pronta = false;
    }
    const net::Messaggio_posta messaggio =
        Messaggio_provvigioni(account, Leggi_mail_agenti(), indirizzo, lettera, file, programma, programma);
    if (pronta && bozza) {
        SB_INFO->setSimpleText(QStringLiteral(" Invio documento in corso ..."));
        // The draft carries the PDF and the letter's pictures together as attachments. pronta is
        // cleared below so that the same mail is not also sent through the server.
        inviata = ui::desktop().composeMail(indirizzo, messaggio.oggetto, messaggio.html,
                                            messaggio.allegati + messaggio.immagini);
        SB_INFO->setSimpleText(QString());
        pronta = false;
    }
    if (pronta && !programma) {
        // The server tried first: a log-in refused or no connection sends nothing.
        SB_INFO->setSimpleText(QStringLiteral(" Verifica collegamento al Server di Posta ..."));
        errore = Verifica_server_posta(account, QStringLiteral("il documento"), 4);
        SB_INFO->setSimpleText(QString());
        pronta = errore.isEmpty();
    }
    if (pronta) {
        SB_INFO->setSimpleText(QStringLiteral(" Invio documento in corso ..."));
        Invio_posta invio;
        invio.tentativi = 4;
        // Esc during the transfer, confirmed, stops the mail.
        Operazione_lunga trasferimento(Barra(), QStringLiteral(" Agente "), false);
        trasferimento.domanda(QStringLiteral("ATTENZIONE !\n\nInvio Email. Si vuole abbandonare ?"));
        bool interrotto = false;
        invio.abbandona = [&trasferimento, &interrotto] {
            // Once the user has confirmed, the answer is kept, so later calls go on returning true
            // without asking again.
            return interrotto = interrotto || trasferimento.abbandonato();
        };
        invio.avanzamento = [&trasferimento](long long inviati, long long totale) {
            // The byte counts are cut to the range of int and the total is at least 1, so a large
            // mail does not overflow and an unknown size does not give a bar of length zero.
            trasferimento.progresso(int(std::min<long long>(inviati, INT_MAX)),
                                    int(std::min<long long>(std::max<long long>(totale, 1), INT_MAX)));
        };
        const net::SmtpResult esito = Invia_posta(account, messaggio, invio, errore);
        trasferimento.progresso(0, 1);
        SB_INFO->setSimpleText(QString());
        inviata = esito == net::SmtpResult::Ok;
        // The error text is dropped after a success, after an interruption wanted by the user, and
        // for a mail program's account. Any other failure is shown below.
        if (inviata || interrotto || programma || esito == net::SmtpResult::Interrupted)
            errore.clear();
        else
            errore =
                QStringLiteral("ATTENZIONE !\n\nErrore nell'invio della Email.\n\nEmail non inviata.\n\n") + errore;
    }
    if (!inviata) {
        if (!errore.isEmpty())
            Mostra_messaggio(errore);
        // The PDF is kept when the mail has gone and removed when it has not, so a failed attempt
        // leaves no file behind.
        QFile::remove(file);
    }
    return inviata;
}

void TFM_SSAGEPRO::TB_EXCELClick(int tag)
{
    if (!d->elaborazione_eseguita)
        return;
    switch (tag) {
    case 0:
        Esporta_griglia_excel(QStringLiteral("Agenti Provvigioni RIEPILOGO"), *DBG_AGE, SB_INFO);
        break;
    case 2:
        Esporta_griglia_excel(QStringLiteral("Agenti Provvigioni Progressivi"), *DBG_MES, SB_INFO);
        break;
    case 3:
        Esporta_griglia_excel(QStringLiteral("Agenti Provvigioni Progressivi RIEPILOGO"), *DBG_RIE, SB_INFO);
        break;
    case 4:
        // The dots are taken out of the date because the text names the export.
        Esporta_griglia_excel(QStringLiteral("Agenti Scaduto Clienti al ") +
                                  Data_testo(d->risultato.riferimento).remove(u'.'),
                              *DBG_SCA, SB_INFO);
        break;
    default:
        Esporta_griglia_excel(QStringLiteral("Agenti Provvigioni"), *DBG_LIS, SB_INFO);
        break;
    }
}

int TFM_SSAGEPRO::Tag_pagina() const
{
    // " Lista" and " Dati in Excel" act on the page of the lower grids in front.
    QWidget *p = dxPC_DATI->currentWidget();
    // 1 documents, 2 months, 3 monthly summary, 4 overdue items. The documents are also the answer
    // when no other page is recognised.
    return p == DBG_MES ? 2 : p == DBG_RIE ? 3 : p == DBG_SCA ? 4 : 1;
}

// Pays and closes the month for the ticked agents in stages: check the rows, confirm, write the
// periods to AGETOT, mark the rows as paid, then write a PDF for each agent. Everything before the
// call to Consolida_periodi can be left with nothing written.
void TFM_SSAGEPRO::TB_CONSOLIDAClick()
{
    if (!d->elaborazione_eseguita || !d->estratto_mensile)
        return;
    const int anno = Sessione_corrente().Anno_lavoro, mese = CB_PERIODO->currentIndex();
    Tabella &a = d->lavori.agenti;
    std::vector<uint32_t> righe;
    std::vector<Periodo_provvigioni> periodi;
    SB_INFO->setSimpleText(QStringLiteral(" Verifica dati in corso ..."));
    d->agenti_consolidati.clear();
    // While checking and writing, the result is not "computed" (scrolls and
    // commands do nothing) and the agents' and documents' grids are off their
    // tables; however the run ends they come back on the first agent.
    d->elaborazione_eseguita = false;
    DBG_AGE->attachTable(nullptr);
    DBG_LIS->attachTable(nullptr);
    const auto ripristina = [this] {
        d->elaborazione_eseguita = true;
        d->lavori.agenti.GoTop();
        DBG_AGE->attachTable(&d->lavori.agenti);
        TOTAGEAfterScroll();
        DBG_AGE->setFocus();
    };
    // Every return from here on passes through the guard, so the flag and the grids are restored
    // on each way out. The progress window declared below it is destroyed first, before the grids
    // come back.
    auto alla_fine = qScopeGuard(ripristina);
    double pagato = 0, dovuto = 0;
    int zeri = 0;
    // Esc at any row, confirmed, leaves the check with nothing written.
    std::optional<Operazione_lunga> verifica(std::in_place, Barra(), QStringLiteral(" Verifiche "));
    for (a.GoTop(); !a.Eof(); a.Skip(1)) {
        if (verifica->abbandonato()) {
            SB_INFO->setSimpleText(QString());
            return;
        }
        // Ticked agents not yet paid are the ones taken; the others count neither in the totals
        // nor in the number shown.
        if (!a.GetLogical("SELEZIONA") || a.GetLogical("PAGATO"))
            continue;
        const double tpag = a.GetDouble("TPAG");
        pagato = Arrotonda(2, pagato + tpag);
        dovuto = Arrotonda(2, dovuto + a.GetDouble("TGEN"));
        const QString agente = QStringLiteral("ATTENZIONE !\n\nAGENTE : ") + a.GetTrimString("NOMECODI");
        if (tpag < 0) {
            SB_INFO->setSimpleText(QString());
            Mostra_messaggio(agente +
                             QStringLiteral("\n\nIl Totale Pagato è inferiore a Zero.\n\nImpossibile proseguire."));
            return;
        }
        // A payment of zero closes the month and leaves the whole amount to a later one, so it is
        // confirmed agent by agent and mentioned again in the final question. The row is fetched
        // again after the dialog, before it is recorded.
        if (tpag == 0) {
            const uint32_t rec = a.RecNo();
            if (Chiedi_conferma(agente + QStringLiteral("\n\nIl Totale Pagato è Zero.\n\n"
                                                        "Si è sicuri di chiudere a Zero il periodo ?"),
                                QStringLiteral(" Verifica "), 292) != Si) {
                SB_INFO->setSimpleText(QString());
                return;
            }
            a.Go(rec);
            ++zeri;
        }
        righe.push_back(a.RecNo());
        // The amounts come from the row, while agent, year and month are set here, because they
        // identify the period to be stored.
        Periodo_provvigioni p = Periodo_da_riga(a);
        p.agente = a.GetInteger("CODICE");
        p.anno = anno;
        p.mese = mese;
        periodi.push_back(p);
    }
    // The progress window ends before the questions that follow.
    verifica.reset();
    SB_INFO->setSimpleText(QString());
    if (periodi.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Nessun Agente selezionato."));
        return;
    }
    QString testo = QStringLiteral("ATTENZIONE !\n\nCONSOLIDAMENTO PERIODO : ") + Nome_mese(mese) + u' ' +
                    QString::number(anno) + QStringLiteral("\n\nN° Agenti selezionati : ") +
                    QString::number(periodi.size()) + QStringLiteral("\n\nTotale Pagato : ") +
                    importoProvvigioni(pagato) + QStringLiteral("\nTotale Residuo : ") +
                    importoProvvigioni(Arrotonda(2, dovuto - pagato)) + QStringLiteral("\n\n");
    if (zeri > 0)
        testo += QStringLiteral("Inoltre risultano ") + QString::number(zeri) +
                 QStringLiteral(" Agenti selezionati per i quali\nnon è stato impostato alcun pagamento e quindi il "
                                "residuo verrà\nconsiderato al consolidamento di un periodo successivo.\n\n");
    testo += QStringLiteral("Confermi il Pagamento e relativo Consolidamento del Periodo ?");
    if (Chiedi_conferma(testo, QStringLiteral(" Verifica "), 292) != Si)
        return;
    const QString modello = d->opzioni.supplemento
                                ? QStringLiteral("Agenti - Estratto Conto CONSOLIDATO con supplemento.RTM")
                                : QStringLiteral("Agenti - Estratto Conto CONSOLIDATO.RTM");
    // Checked before anything is written: if the template were found missing later, the periods
    // would already be closed and no statement could be produced.
    if (!Carica_modello_report(d->report, modello)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nModello : ") + modello +
                         QStringLiteral("\n\nIl modello non è installato.\n\nImpossibile continuare."));
        return;
    }
    SB_INFO->setSimpleText(QStringLiteral(" Consolidamento dati in corso (fase 1 di 2)..."));
    QString errore;
    // The number written must equal the number asked for. Anything less is an error, and the rows
    // on screen are then not marked as paid.
    if (Consolida_periodi(d->agetot, periodi, errore) != int(periodi.size())) {
        SB_INFO->setSimpleText(QString());
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di aggiornamento della Tabella AGETOT.DBF.\n"
                                        "Fine Lavoro.\n\n") +
                         errore);
        return;
    }
    for (uint32_t rec : righe) {
        a.Go(rec);
        a.ReplaceLogical("SELEZIONA", false);
        a.ReplaceLogical("PAGATO", true);
        // OKREPORT 1 means consolidated but without its statement; it becomes 2 when the PDF has
        // been written.
        a.ReplaceDouble("OKREPORT", 1);
        a.Commit();
        d->agenti_consolidati += codiceAgente(a.GetInteger("CODICE"));
        d->agenti_selezionati.remove(codiceAgente(a.GetInteger("CODICE")));
    }
    // One statement per agent in the report folder, printed as a print of
    // the computed result.
    d->elaborazione_eseguita = true;
    SB_INFO->setSimpleText(QStringLiteral(" Generazione Report in corso (fase 2 di 2)..."));
    const QString cartella = d->opzioni.area_report;
    // No to a failed statement ends the phase: the agents left keep
    // OKREPORT 1 and no file.
    bool abbandona = false;
    for (auto r = righe.begin(); r != righe.end() && !abbandona; ++r) {
        // Each print moves the agents' table as it attaches the grids again. The saved record
        // number brings it back, here and once more before OKREPORT is written.
        a.Go(*r);
        const int codice = a.GetInteger("CODICE");
        const QString nome = a.GetTrimString("NOMECODI").toUpper() + u' ' + Numero_con_zeri(anno, 4) + u' ' +
                             Nome_mese(mese) + QStringLiteral(".pdf");
        for (;;) {
            const QString file = Percorso_file_sicuro(cartella, nome);
            d->errore_pdf.clear();
            // With no acceptable file name the print is not tried, and the question below then
            // shows the name instead of the reason of a failed PDF.
            const bool ok = !file.isEmpty() && TB_PRINTClick(100, file, codice);
            if (ok) {
                a.Go(*r);
                a.ReplaceDouble("OKREPORT", 2);
                a.Commit();
                break;
            }
            const QString errore =
                file.isEmpty() ? QStringLiteral("Nome del file non valido : ") + nome : d->errore_pdf;
            if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nErrore di generazione Report\n\n") + errore +
                                    QStringLiteral("\n\nSi per riprovare - No Abbandona"),
                                QStringLiteral(" Report "), 4) != Si) {
                abbandona = true;
                break;
            }
        }
    }
    SB_INFO->setSimpleText(QString());
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOperazione di Pagamento e Consolidamento terminata."));
    d->tag_selezionati = 100;
    // Restored by hand here because the preview that follows needs the flag and the grids in
    // place. The guard is dismissed so that it does not do so a second time afterwards.
    alla_fine.dismiss();
    ripristina();
    TB_PRINTClick(100);
    DBG_AGE->setFocus();
}

// Deletes the month focused in the months' grid and the later ones of the same agent, first in
// AGETOT and then in the two work tables, so that the screen matches without a new computation. It
// needs a confirmation and the administrator's password.
void TFM_SSAGEPRO::TB_ELIMINAClick()
{
    if (!d->opzioni.consolida || !d->elaborazione_eseguita)
        return;
    const uint32_t rec = DBG_MES->currentRecNo();
    if (rec == 0)
        return;
    Tabella &m = d->lavori.mesi;
    m.Go(rec);
    const int punta = int(m.GetLong("PUNTA")), anno = m.GetInteger("ANNO"), mese = m.GetInteger("MESE"),
              codice = m.GetInteger("CODICE");
    // A row without a stored period, agent, year or month has nothing to delete in AGETOT and is
    // ignored.
    if (punta <= 0 || anno <= 0 || mese <= 0 || codice <= 0)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nAGENTE : ") + m.GetTrimString("NOMINATIVO") +
                            QStringLiteral("\nPERIODO : ") + m.GetTrimString("DESCMESE") + u' ' +
                            QString::number(anno) +
                            QStringLiteral("\n\nSe si decide di eliminare il periodo verranno eliminati anche\ntutti "
                                           "gli altri periodi successivi generati per l'Agente.\n\nSi è sicuri di "
                                           "effettuare l'operazione ?"),
                        QStringLiteral(" Periodo "), 292) != Si)
        return;
    if (!Richiesta_password_amministratore(
            QString(), QStringLiteral("ATTENZIONE !\n\nOperazione consentita solo all'Amministratore di Sistema."),
            PSW_AMMINISTRATORE, QString()))
        return;
    auto fase = [this](int n) {
        SB_INFO->setSimpleText(QStringLiteral(" Eliminazione perdioro in corso (fase %1 di 3). Attendere ...").arg(n));
    };
    fase(1);
    QString errore;
    if (Elimina_periodi(d->agetot, codice, anno, mese, errore) < 0) {
        SB_INFO->setSimpleText(QString());
        // Said, not passed over in silence: nothing was deleted.
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nEliminazione periodo non effettuata.\n\n") + errore);
        return;
    }
    // The work tables lose the same months.
    DBG_MES->attachTable(nullptr);
    DBG_RIE->attachTable(nullptr);
    int n = 1;
    for (Tabella *t : {&d->lavori.mesi, &d->lavori.riepilogo}) {
        fase(++n);
        // The months' phase shows its progress; neither can be left.
        std::optional<Operazione_lunga> op;
        if (n == 2) {
            op.emplace(Barra(), QStringLiteral(" Periodo "));
            op->senza_abbandono();
        }
        t->ClearScope();
        // Order 0 walks the records as they are stored. Deleting does not disturb the sequence,
        // and the record number can serve as the progress out of the total.
        t->SetOrder(0);
        const int totale = int(t->RecCount());
        for (t->GoTop(); !t->Eof(); t->Skip(1)) {
            if (op)
                op->progresso(int(t->RecNo()), totale);
            // Year and month become one number, so that they compare in time order: from 202412
            // on, 202501 is also removed while 202411 stays.
            if (t->GetInteger("CODICE") == codice &&
                t->GetInteger("ANNO") * 100 + t->GetInteger("MESE") >= anno * 100 + mese)
                t->Delete();
        }
        if (op)
            op->progresso(0, 1);
        t->Commit();
        // Pack drops the deleted records and renumbers the rest, so the index is rebuilt before
        // the order is set and the grid attached.
        t->Pack();
        t->Reindex();
        t->SetOrder(1);
        t->GoTop();
    }
    DBG_RIE->attachTable(&d->lavori.riepilogo);
    DBG_RIE->expandAll();
    DBG_RIE->goToRow(0, DBG_RIE->columnByName(QStringLiteral("DBG_RIENDOC")));
    // The month page back to the agent's own months.
    if (d->totale[1]) {
        d->totale[1] = false;
        mostraColonna(DBG_MES, "NOMINATIVO", false);
        DBG_MES->setGrouping({});
    }
    TOTAGEAfterScroll();
    SB_INFO->setSimpleText(QString());
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Eliminazione periodo effettuata."));
}

// Writes the payment date on all the documents of the computed result, not just on those of the
// focused agent, or clears it when restoring. The date is the one used for the computation.
void TFM_SSAGEPRO::TB_PAGATOClick(bool pagamento)
{
    if (!d->elaborazione_eseguita)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nDATA PAGAMENTO : ") + Data_testo(d->pagamento) +
                            QStringLiteral("\n\nConfermi il ") +
                            (pagamento ? QStringLiteral("pagamento") : QStringLiteral("ripristino")) +
                            QStringLiteral(" delle provvigioni selezionate ?"),
                        QStringLiteral(" Provvigioni "), 292) != Si)
        return;
    SB_INFO->setSimpleText(QStringLiteral(" Aggiornamento in corso. Attendere ..."));
    std::vector<Documento_da_segnare> documenti;
    for (const Documento_provvigione &x : d->risultato.documenti)
        if (x.record > 0)
            documenti.push_back({x.annofat, x.record, x.numero, x.data});
    // An empty date is what takes the payment off.
    const Esito_segnatura e =
        Segna_pagamento_documenti(documenti, Sessione_corrente().Anno_lavoro, pagamento ? d->pagamento : QDate());
    SB_INFO->setSimpleText(QString());
    for (const QString &m : e.non_aggiornati)
        Mostra_messaggio(m);
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Operazione terminata."));
    // The list was selected by payment state and no longer matches the documents, so the form is
    // cleared and has to be computed again.
    Azzera_variabili();
}

// Hands the template of the chosen kind of list to Disegna_lista, with no rows. If it cannot be
// loaded the form stays as it is.
void TFM_SSAGEPRO::Image4DblClick()
{
    const bool estratto = CB_TIPOSTAMPA->currentIndex() == 1;
    const QString modello = modelloEstratto(d->opzioni, estratto);
    if (!Carica_modello_report(d->report, modello))
        return;
    Disegna_lista(d->report, nullptr, d->ditta);
    Azzera_variabili();
}

namespace {

// Rows of type N or Z, in either case, carry their commission with a negative sign. The checks and
// the writing of corrections depend on this test.
bool notaCredito(const Tabella &t)
{
    const QString c = t.GetTrimString("TIPO_CAUSA").toUpper();
    return c == u"N" || c == u"Z";
}

} // namespace

// Copies the focused agent's documents into the corrections table and opens the page to edit them.
// It works on a single agent who is neither ticked nor paid, and after the administrator's
// password.
void TFM_SSAGEPRO::TB_MODPROClick()
{
    const uint32_t rec = DBG_AGE->currentRecNo();
    if (!d->elaborazione_eseguita || rec == 0)
        return;
    if (d->totale[0]) {
        Mostra_messaggio(QStringLiteral(
            "ATTENZIONE !\n\nLa modifica dei dati è consentita solo per i dettagli\ndi singoli Agenti."));
        return;
    }
    Tabella &a = d->lavori.agenti;
    a.Go(rec);
    // A ticked agent already has a payment worked out on the present amount, and a paid one has a
    // closed period; changing the commission under either would leave them out of step.
    if (a.GetLogical("SELEZIONA") || a.GetLogical("PAGATO")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa modifica dei dati è consentita solo per Agenti\nnon "
                                        "selezionati per il pagamento o con con il pagamento\ngià consolidato."));
        return;
    }
    if (!Richiesta_password_amministratore(
            QString(), QStringLiteral("ATTENZIONE !\n\nOperazione consentita solo all'Amministratore di Sistema."),
            PSW_AMMINISTRATORE, QString()))
        return;
    Tabella &m = d->correzioni;
    if (!m.IsOpen() && !apriCorrezioniAgenti(m))
        return;
    SB_INFO->setSimpleText(QStringLiteral(" Elaborazione in corso ... "));
    DBG_MOD->attachTable(nullptr);
    m.Zap();
    const int codice = a.GetInteger("CODICE");
    Tabella &det = d->lavori.dettaglio;
    DBG_LIS->attachTable(nullptr);
    for (det.GoTop(); !det.Eof(); det.Skip(1)) {
        // Rows with no invoice record behind them cannot be written back, so they are not offered
        // for correction.
        const uint32_t punta = uint32_t(std::max<int64_t>(0, det.GetLong("RECFAT")));
        if (det.GetInteger("CODICE") != codice || punta == 0 || det.GetInteger("ANNOFAT") <= 0)
            continue;
        m.AppendBlank();
        for (const char *c : {"TPROV", "PERPROV", "TGEN", "TNET", "NUMERO", "MMCCFAT", "SSSSFAT", "ANNOFAT"})
            m.ReplaceDouble(c, det.GetDouble(c));
        m.ReplaceDate("DATA", det.GetDate("DATA"));
        m.ReplaceString("RAG_SOC", det.GetTrimString("RAG_SOC"));
        m.ReplaceString("TIPO_CAUSA", det.GetTrimString("TIPO_CAUSA"));
        m.ReplaceDouble("PUNTA", punta);
        // The number of the detail row lets TB_SALVAClick find it again without searching.
        m.ReplaceDouble("PUNTADET", det.RecNo());
        m.Commit();
    }
    det.GoTop();
    DBG_LIS->attachTable(&det);
    m.GoTop();
    DBG_MOD->attachTable(&m);
    DBG_MOD->goToRow(0);
    // The corrections page is shown and made current before the other two are hidden. With those
    // gone, Salva and Ritorna alla lista are the ways back to the list.
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_MODPRO), true);
    DX_DOCUMENTO->setCurrentWidget(dxTS_MODPRO);
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_LISTA), false);
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_DATI), false);
    SB_INFO->setSimpleText(QStringLiteral(" Agente : ") + a.GetTrimString("NOMINATIVO"));
    DBG_MOD->setFocus();
}

// Checks a typed commission or rate and writes the other of the two, leaving the typed cell to the
// grid. The sign must suit the document: not negative for an invoice, not positive for a credit
// note, while zero suits both.
bool TFM_SSAGEPRO::DBG_MODValidate(const QString &campo, const QString &testo)
{
    Tabella &m = d->correzioni;
    if (!m.IsOpen() || m.Eof())
        return false;
    const double x = Stringa_in_numero(testo), netto = std::abs(m.GetDouble("TNET"));
    const bool nc = notaCredito(m);
    if (x < 0 && !nc) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una valore minore di zero"));
        return false;
    }
    if (x > 0 && nc) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una valore maggiore di zero"));
        return false;
    }
    if (campo == u"TPROV") {
        // The commission must stay below the net amount. This also covers a net of 0, where any
        // value is refused, so the division below never has a zero divisor.
        if (std::abs(x) >= netto) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Impossibile inserire una valore maggiore o uguale del Totale Netto."));
            return false;
        }
        // With a net of 300, a commission of 15 gives a rate of 5; on a credit note -15 gives -5.
        // In the other direction a rate of 5 gives back 15, rounded to cents.
        const double p = std::abs(x) * 100 / netto;
        m.ReplaceDouble("PERPROV", nc ? -p : p);
    } else if (campo == u"PERPROV") {
        const double v = Arrotonda(2, std::abs(x) * netto / 100);
        m.ReplaceDouble("TPROV", nc ? -v : v);
    } else {
        return false;
    }
    m.Commit();
    return true;
}

// Writes the corrections to the invoices and then brings the detail row, the agent's row and the
// totals of the run into line, by difference and without a new computation.
void TFM_SSAGEPRO::TB_SALVAClick()
{
    Tabella &m = d->correzioni;
    if (!m.IsOpen())
        return;
    // A cell still open for editing is cancelled, not accepted, so its text does not enter the
    // save.
    if (DBG_MOD->editorOpen())
        DBG_MOD->cancelEditor();
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nConfermi la modifica delle provvigioni ?"),
                        QStringLiteral(" Provvigioni "), 292) != Si)
        return;
    SB_INFO->setSimpleText(QStringLiteral(" Aggiornamento in corso. Attendere ..."));
    Tabella &a = d->lavori.agenti;
    const uint32_t rec = DBG_AGE->currentRecNo();
    a.Go(rec);
    DBG_MOD->attachTable(nullptr);
    DBG_LIS->attachTable(nullptr);
    // The invoices first, each under its lock; the statement follows what
    // was written.
    std::vector<Documento_da_segnare> documenti;
    // Keeps, for each document in the list, the row of the corrections it came from. The two
    // vectors and e.scritto share the same index.
    std::vector<uint32_t> righe;
    for (m.GoTop(); !m.Eof(); m.Skip(1)) {
        const int annofat = m.GetInteger("ANNOFAT");
        const uint32_t punta = uint32_t(std::max<int64_t>(0, m.GetLong("PUNTA")));
        if (punta == 0 || annofat < 1 || annofat > 5)
            continue;
        const double nuovo = m.GetDouble("TPROV");
        // The sign is turned for a credit note, so -15 on screen is passed on as 15.
        documenti.push_back({annofat, punta, int(m.GetLong("NUMERO")), m.GetDate("DATA"),
                             Arrotonda(2, notaCredito(m) ? -nuovo : nuovo)});
        righe.push_back(m.RecNo());
    }
    const Esito_segnatura e = Correggi_provvigioni_documenti(documenti, Sessione_corrente().Anno_lavoro);
    Tabella &det = d->lavori.dettaglio;
    Totali_provvigioni &tot = d->risultato.totali;
    double tpro = a.GetDouble("TPRO"), tg_pro = a.GetDouble("TG_PRO"), tgen = a.GetDouble("TGEN");
    bool cambiato = false;
    const uint32_t dove = det.RecNo();
    for (size_t i = 0; i < documenti.size(); ++i) {
        // A document that was not written keeps its old commission here as well, so the list never
        // shows a correction the invoice does not have.
        if (!e.scritto[i])
            continue;
        m.Go(righe[i]);
        const double nuovo = m.GetDouble("TPROV");
        det.Go(uint32_t(m.GetLong("PUNTADET")));
        const double vecchio = det.GetDouble("TPROV");
        // Each total moves by the difference: a commission taken from 15 to 12 brings a total of
        // 200 to 197. The old value comes from the detail row, so it must be read before that row
        // is overwritten below.
        tpro = Arrotonda(2, tpro - vecchio + nuovo);
        tg_pro = Arrotonda(2, tg_pro - vecchio + nuovo);
        tgen = Arrotonda(2, tgen - vecchio + nuovo);
        tot.tpro = Arrotonda(2, tot.tpro - vecchio + nuovo);
        tot.generale = Arrotonda(2, tot.generale - vecchio + nuovo);
        if (notaCredito(m)) {
            // Credit notes are accumulated as positive amounts: with 15 stored, going from -15 to
            // -12 gives 15 - 15 + 12 = 12. PROXTOT, invoices less credit notes, then becomes -12
            // for that row.
            det.ReplaceDouble("PROXNC", Arrotonda(2, det.GetDouble("PROXNC") + vecchio - nuovo));
            det.ReplaceDouble("PROXFT", 0);
        } else {
            det.ReplaceDouble("PROXNC", 0);
            det.ReplaceDouble("PROXFT", Arrotonda(2, det.GetDouble("PROXFT") - vecchio + nuovo));
        }
        det.ReplaceDouble("PROXTOT", Arrotonda(2, det.GetDouble("PROXFT") - det.GetDouble("PROXNC")));
        det.ReplaceDouble("TPROV", nuovo);
        det.ReplaceDouble("PERPROV", m.GetDouble("PERPROV"));
        det.Commit();
        cambiato = true;
    }
    if (cambiato) {
        const double tnet = a.GetDouble("TNET"), tdoc = a.GetDouble("TDOC"), tsca = a.GetDouble("TSCA");
        const double perc_doc = Percentuale_media(tgen, tdoc);
        // The share to deduct for overdue items is the average rate on the documents applied to
        // the overdue amount. With 50 of commission on 1000 of documents the rate is 5, so 200
        // overdue deduct 10; the deduction is capped at the commission itself.
        double storno = tsca > 0 && perc_doc > 0 ? tsca * perc_doc / 100 : 0;
        storno = Arrotonda(2, std::min(storno, tgen));
        // The run total loses the agent's old deduction and takes the new one, so the old TSSP
        // must be read before the row is rewritten.
        tot.da_stornare = Arrotonda(2, tot.da_stornare - a.GetDouble("TSSP") + storno);
        // An agent under correction cannot be ticked, so nothing has been assigned for payment and
        // the whole amount is still open. Outside a monthly statement there is no residual.
        const double residuo = d->estratto_mensile ? tgen : 0;
        a.ReplaceDouble("TPRO", tpro);
        a.ReplaceDouble("TPRM", Percentuale_media(tpro, tnet));
        a.ReplaceDouble("TG_PRO", tg_pro);
        a.ReplaceDouble("TG_PME", Percentuale_media(tg_pro, tnet));
        a.ReplaceDouble("TGEN", tgen);
        a.ReplaceDouble("TSSP", storno);
        a.ReplaceDouble("TG_PRN", Arrotonda(2, tgen - storno));
        a.ReplaceDouble("TRES", residuo);
        a.Commit();
        // The detail row holding the copy of the agent's totals gets the same figures, so that the
        // print agrees with the grid.
        if (const uint32_t primo = uint32_t(a.GetLong("PUNTAAGE"))) {
            det.Go(primo);
            det.ReplaceDouble("T_TGEN", tgen);
            det.ReplaceDouble("T_TSSP", storno);
            det.ReplaceDouble("T_TG_PRN", Arrotonda(2, tgen - storno));
            det.ReplaceDouble("T_TRES", residuo);
            det.Commit();
        }
    }
    det.Go(dove);
    SB_INFO->setSimpleText(QString());
    // What stayed locked or no longer matched is named, never passed over.
    if (!e.non_aggiornati.isEmpty())
        Mostra_messaggio(e.non_aggiornati.join(u'\n'));
    Mostra_messaggio(QStringLiteral("Aggiornamento terminato."));
    DBG_AGE->reload();
    TB_ESCEClick();
}

// Leaves the corrections without saving and returns to the list; TB_SALVAClick also ends here. The
// list is shown and made current before the corrections page is hidden, and the input page stays
// hidden as with any computed result.
void TFM_SSAGEPRO::TB_ESCEClick()
{
    if (DBG_MOD->editorOpen())
        DBG_MOD->cancelEditor();
    DBG_MOD->attachTable(nullptr);
    if (d->correzioni.IsOpen())
        d->correzioni.Zap();
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_LISTA), true);
    DX_DOCUMENTO->setCurrentWidget(dxTS_LISTA);
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_MODPRO), false);
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_DATI), false);
    // Attaches the documents' grid again, which the save has detached, and scopes it to the agent.
    TOTAGEAfterScroll();
    DBG_LIS->setFocus();
    DBG_LIS->goToRow(0, DBG_LIS->columnByName(QStringLiteral("DBG_LISNUMERO")));
    SB_INFO->setSimpleText(QString());
}

// Fills the grid's copy with the stored bands. Opening the copy is also what marks the page as
// entered, so a failure to open it leaves the page empty and a later visit tries again.
void TFM_SSAGEPRO::dxTS_SUPPROEnter()
{
    if (!d->opzioni.supplemento || !d->s_suppro.IsOpen())
        return;
    // A copy of the rows for the grid; the cells go to S_SUPPRO one by one.
    if (!Apri_buffer_righe(d->s_suppro, d->bande, QStringLiteral("_SUPPRO"), {}))
        return;
    Tabella &s = d->s_suppro;
    s.Refresh();
    // Walked in stored order, leaving out records marked as deleted.
    s.SetOrder(0);
    for (s.GoTop(); !s.Eof(); s.Skip(1)) {
        if (s.IsDeleted())
            continue;
        d->bande.AppendBlank();
        Copia_record(d->bande, s, false);
        // Set after the fields have been copied. It ties the grid row to its record in S_SUPPRO,
        // and DBG_PROValidate passes it on when a cell is written.
        d->bande.ReplaceDouble("PUNTA", s.RecNo());
        d->bande.Commit();
    }
    d->bande.GoTop();
    DBG_PRO->attachTable(&d->bande);
    DBG_PRO->goToRow(0);
}

// Closing the copy loses nothing, because accepted cells are already in S_SUPPRO. A cell still
// open is cancelled, and the next visit reads the bands afresh.
void TFM_SSAGEPRO::dxTS_SUPPROExit()
{
    DBG_PRO->cancelEditor();
    DBG_PRO->attachTable(nullptr);
    if (d->bande.IsOpen())
        d->bande.Close();
    if (d->s_suppro.IsOpen())
        d->s_suppro.GoTop();
}

// Checks one cell and writes it straight to S_SUPPRO. Returning false when the write fails refuses
// the cell, so the grid does not show a value that was not stored.
bool TFM_SSAGEPRO::DBG_PROValidate(const QString &campo, QString &testo)
{
    Tabella &b = d->bande;
    if (!b.IsOpen() || b.Eof() || !d->s_suppro.IsOpen())
        return false;
    // The description is text and is left out of the numeric test.
    if (campo != u"NOME" && Stringa_in_numero(testo) < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire valori negativi."));
        return false;
    }
    QString errore;
    // The record number comes with the row's own NUMERO, so the write receives both the position
    // and the identity of the band.
    if (!Scrivi_scaglione(d->s_suppro, uint32_t(b.GetLong("PUNTA")), b.GetInteger("NUMERO"), campo, testo, errore)) {
        Mostra_messaggio(errore);
        return false;
    }
    return true;
}

bool TFM_SSAGEPRO::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The band rows are edited with the selection's keys bound: F4 and F10
    // stay in the grid.
    if ((w == DBG_PRO || DBG_PRO->isAncestorOf(w)) && (e->key() == Qt::Key_F4 || e->key() == Qt::Key_F10))
        return true;
    return Form_agenti::inputKeyDown(w, e);
}

} // namespace vorn
