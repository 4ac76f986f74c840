/*
 * Shows, prints and exports the hours worked by mechanics over a period, as a day grid grouped by
 * mechanic and month and a summary grid with one row per mechanic. formShow creates and opens the
 * two work tables and reads whether labour is kept in minutes. Interroga passes the selections to
 * Calcola_ore_lavorate, which fills interve with the days and riepilogo with the mechanics; the
 * grids, the print and Excel all start from those two tables. Hours are stored as hours.minutes
 * and cannot be added as decimals, so their totals come from fields already filled in the rows,
 * while counts of jobs are simply summed.
 */
#include "reports/imballi_officina/u_ssoffore.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/officina/ore_lavorate.h"
#include "platform/report/pipeline.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QVBoxLayout>

namespace vorn {

TFM_SSOFFORE *FM_SSOFFORE = nullptr;

namespace {

// Pictures for hours.minutes with two decimals, for percentages with one, and for counts with
// none.
const QString kOre_lavorate = QStringLiteral("@ZE 99999999,99");
const QString kRapporto_ore = QStringLiteral("@ZE 99999999,9");
const QString kConteggio_ore = QStringLiteral("@ZE 99999999");
// The suffixes of the fields for the kinds of work, in the order of the bands in the grid and in
// the print. R gives TOTLR (hours of the day), TOTNR (number of jobs) and STOTLR (hours of the
// period). The order here and the order of the bands must change together.
const char kTipi_ore[] = "GTRMUA";

// Hours and minutes (1.30: one hour and thirty minutes) shown as the
// stored number, "1,30"; zero blank.
QString Testo_ore(double ore)
{
    return Formatta_picture(ore, {.picture = kOre_lavorate, .decimali = 2}).trimmed();
}

// A column of hours and minutes, its rows and its sums.
void In_ore(ui::GridColumn &c)
{
    c.getText = [](const QVariant &v) { return Testo_ore(v.toDouble()); };
    // The sum is only formatted, with no carry at sixty minutes: 1.30 and 1.45 added as decimals
    // arrive here as 2.75 and not as 3.15. A column therefore needs a summary source that is
    // already a finished total.
    c.summaryText = [](double x) { return Testo_ore(x); };
}

} // namespace

// The archives the calculation reads and the two work tables it fills: interve feeds the day grid
// and PP_STAMPA, riepilogo the summary grid and PP_REPORT. The form owns them through m_t, so they
// last as long as the form.
struct TFM_SSOFFORE::Tabelle
{
    Tabella catalogo{QStringLiteral("TABM2")}, festivi{QStringLiteral("FESTIVI")}, meccani{QStringLiteral("MECCANI")},
        mecpre{QStringLiteral("MECPRE")}, officina{QStringLiteral("OFFICINA")}, offtempo{QStringLiteral("OFFTEMPO")},
        permessi{QStringLiteral("PERMESSI")}, tab_mag{QStringLiteral("TAB_MAG")};
    // The work tables, named by their layouts (lib/officina/ore_lavorate.h).
    Tabella riepilogo, interve;
};

// Builds the selection page and the list page with its two grids; no table is opened here. m_t is
// created in the initialiser list because the body already passes m_t->meccani to the name
// interval.
TFM_SSOFFORE::TFM_SSOFFORE(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSOFFORE"),
                    .titolo = QStringLiteral(" Schede Officina - Report Ore Lavorate"),
                    .esegui = QStringLiteral(" F10 - Conferma"),
                    .data_elaborazione = false},
                   {.modello = QStringLiteral("Schede Officina - Report ore lavorate.RTM"),
                    .attesa = QStringLiteral(" Selezione Meccanici in corso ..."),
                    .titolo_excel = QStringLiteral("Officina Report Ore Lavorate"),
                    .margini = true,
                    .interno = &TFM_SSOFFORE::Layout_interno,
                    // The designer binds, opens and unbinds: the form stays as it was.
                    .designer_azzera = false}),
      m_t(std::make_unique<Tabelle>())
{
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_EXCEL->setText(QStringLiteral(" Excel"));
    m_intervallo = std::make_unique<Intervallo_nominativi>(
        dxTS_DATI, m_t->meccani,
        Intervallo_nominativi::Impostazioni{.titolo_lista = QStringLiteral("Meccanico"),
                                            .lunghezza = 20,
                                            .nome_e_codice = true,
                                            .didascalia_nome = QStringLiteral("Meccanico")},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); }, Image4);
    // The form's own pointers refer to the controls made by the interval object, so that the rest
    // of the form can use them by their usual names.
    ED_CODICEINI = m_intervallo->ED_CODICEINI;
    ED_CODICEFIN = m_intervallo->ED_CODICEFIN;
    BTR_CODICEINI = m_intervallo->BTR_CODICEINI;
    BTR_CODICEFIN = m_intervallo->BTR_CODICEFIN;
    Righe_date(QStringLiteral("Data"), ME_DATAINI, "ME_DATAINI", ME_DATAFIN, "ME_DATAFIN");
    // The position of an entry is its meaning: Interroga turns the current index into a yes or no,
    // and Azzera_variabili sets the defaults by index. Reordering the entries means changing both.
    const auto combo = [this](const char *nome, const QString &titolo, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        Riga(titolo, {c});
        return c;
    };
    CB_SELEZIONE = combo("CB_SELEZIONE", QStringLiteral("Calcolo ore lavorate"),
                         {QStringLiteral("considera anche le schede senza il dettaglio dei tempi di lavorazione"),
                          QStringLiteral("considera solo le schede con il dettaglio dei tempi di lavorazione")});
    CB_GIORNI = combo("CB_GIORNI", QStringLiteral("Calcolo giorni"),
                      {QStringLiteral("solo movimentati"), QStringLiteral("lavorativi, nel periodo selezionato")});
    CB_TIPOSCHEDE = combo("CB_TIPOSCHEDE", QStringLiteral("Calcolo schede"),
                          {QStringLiteral("solo Fatturate/Scaricate"), QStringLiteral("Tutte")});

    // The day grid: grouped by mechanic and month; a mechanic's footer
    // shows the period totals his last day carries.
    const QString g = QStringLiteral("DBG_LIS");
    // The mechanic and the month must stay at positions 0 and 1, because Carica_griglia groups by
    // those column numbers. They are hidden as columns since the group rows already show them.
    std::vector<ui::GridColumn> giorni{Colonna_lista(g, "MECCANICO", QStringLiteral("Meccanico"), 0, 'C', 200),
                                       Colonna_lista(g, "DESCMES", QStringLiteral("Mese "), 0, 'C', 120),
                                       Colonna_lista(g, "DESCGIO", QStringLiteral("Giorno"), 0, 'C', 110)};
    giorni[0].visible = giorni[1].visible = false;
    std::vector<ui::GridColumn> nascoste;
    // Gives an hours column a footer taken from another field, the period total. That field is
    // zero except on the mechanic's last day, so its sum is the total itself: 0 + 0 + 38.15 gives
    // 38.15. The field also joins the grid as a hidden column, collected apart so that it ends up
    // after the visible ones.
    const auto periodo = [&](ui::GridColumn &c, const char *campo) {
        c.groupSummary = ui::Summary::Sum;
        c.summaryField = QString::fromLatin1(campo);
        // Restricts the footer to the outer group level, the mechanic; the months get no total,
        // since the rows carry no hours total for a month.
        c.summaryLevels = 1u;
        c.summaryText = [](double v) { return Testo_ore(v); };
        nascoste.push_back(Colonna_lista(g, campo, QString::fromLatin1(campo), 8, 'N', 10, kOre_lavorate));
        nascoste.back().visible = false;
    };
    // Counts are whole numbers, so the footer can add up the days directly, again at the mechanic
    // level only.
    const auto conteggio = [](ui::GridColumn &c) {
        c.groupSummary = ui::Summary::Sum;
        c.summaryLevels = 1u;
    };
    // One pair of columns for each letter of kTipi_ore, under bands 1 to 6; band 0 holds the day.
    // With k = 2 the letter is R, and TOTLR and TOTNR go under band 3, Riparazioni. The limit of 6
    // is the number of letters.
    for (int k = 0; k < 6; ++k) {
        const std::string ore = std::string("TOTL") + kTipi_ore[k], n = std::string("TOTN") + kTipi_ore[k],
                          s = std::string("STOTL") + kTipi_ore[k];
        giorni.push_back(Colonna_lista(g, ore.c_str(), QStringLiteral("ore"), 1 + k, 'N', 60, kOre_lavorate));
        In_ore(giorni.back());
        periodo(giorni.back(), s.c_str());
        giorni.push_back(Colonna_lista(g, n.c_str(), QStringLiteral("int."), 1 + k, 'N', 45, kConteggio_ore));
        conteggio(giorni.back());
    }
    giorni.push_back(Colonna_lista(g, "TOTN", QStringLiteral("interventi"), 7, 'N', 70, kConteggio_ore));
    conteggio(giorni.back());
    // Each entry is the day's field, its heading and the field with the period total. The prefixes
    // of the totals are not regular (SOREPRE but STORELAV), so they are listed and not composed.
    for (auto [campo, titolo, somma] : {std::tuple{"TOREPRE", "giornaliere", "SOREPRE"},
                                        {"TOREREA", "presenza", "SOREREA"},
                                        {"TORELAV", "lavorate", "STORELAV"},
                                        {"TOREPER", "assenze", "SOREPER"},
                                        {"TOREDIF", "differenza", "SOREDIF"},
                                        {"TOREVEN", "vendute", "STOREVEN"}}) {
        giorni.push_back(Colonna_lista(g, campo, QString::fromLatin1(titolo), 8, 'N', 75, kOre_lavorate));
        In_ore(giorni.back());
        periodo(giorni.back(), somma);
    }
    for (ui::GridColumn &c : nascoste)
        giorni.push_back(std::move(c));
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    // The band numbers used in the columns above are positions in this list, from LISTA at 0 to
    // RIEPILOGO ORE at 8; a band inserted in the middle shifts the columns that follow.
    auto lista = std::make_unique<Lista_selezione>(v->parentWidget(), g, std::move(giorni),
                                                   std::vector<ui::GridBand>{{QStringLiteral("LISTA"), true},
                                                                             {QStringLiteral("Garanzie")},
                                                                             {QStringLiteral("Tagliandi")},
                                                                             {QStringLiteral("Riparazioni")},
                                                                             {QStringLiteral("Messa su strada")},
                                                                             {QStringLiteral("Usato")},
                                                                             {QStringLiteral("Altro")},
                                                                             {QStringLiteral("Totale")},
                                                                             {QStringLiteral("RIEPILOGO ORE")}});
    lista->griglia->setGroupPanelVisible(false);
    v->addWidget(lista->griglia, 3);

    // The summary grid: a mechanic a row; the footer the run's totals, which
    // only the last row carries.
    const QString r = QStringLiteral("DBG_RIE");
    std::vector<ui::GridColumn> mec{Colonna_lista(r, "GRUPPO", QStringLiteral("Lista Meccanici"), 0, 'C', 20),
                                    Colonna_lista(r, "MECCANICO", QStringLiteral("Nome"), 0, 'C', 220)};
    mec[0].visible = false;
    // Gives a column a footer computed from another field, the run's total. Since only the last
    // row carries it, the field's sum over the rows is the total: 0 + 0 + 152.30 gives 152.30. An
    // empty list of sums gives zero. The picture is captured by value because the function
    // outlives this constructor.
    const auto totale = [](ui::GridColumn &c, const char *campo, const QString &picture, int decimali) {
        c.footerSummary = ui::Summary::Computed;
        c.summaryFields = {QString::fromLatin1(campo)};
        c.summaryFromFieldSums = [](const std::vector<double> &s) { return QVariant(s.empty() ? 0.0 : s[0]); };
        c.summaryText = [picture, decimali](double x) {
            return Formatta_picture(x, {.picture = picture, .decimali = decimali}).trimmed();
        };
    };
    std::vector<ui::GridColumn> grandi;
    const auto nascosta = [&](const char *campo) {
        grandi.push_back(Colonna_lista(r, campo, QString::fromLatin1(campo), 5, 'N', 10, kOre_lavorate));
        grandi.back().visible = false;
    };
    // The names shift by one level compared with the day table: here OREPRE is the mechanic's
    // figure and TOREPRE the run's total, while in the day rows TOREPRE is the figure of a single
    // day.
    for (auto [campo, titolo, tot] : {std::tuple{"OREPRE", "giornaliere", "TOREPRE"},
                                      {"OREREA", "presenza", "TOREREA"},
                                      {"ORELAV", "lavorate", "TORELAV"},
                                      {"OREPER", "assenze", "TOREPER"},
                                      {"OREDIF", "differenza", "TOREDIF"},
                                      {"OREVEN", "vendute", "TOREVEN"}}) {
        mec.push_back(Colonna_lista(r, campo, QString::fromLatin1(titolo), 1, 'N', 75, kOre_lavorate));
        totale(mec.back(), tot, kOre_lavorate, 2);
        // Sets the cell text and sets the footer text again, with the same picture and decimals
        // that totale has just given it.
        In_ore(mec.back());
        nascosta(tot);
    }
    // A count, so the footer is the plain sum of the rows and needs no total field.
    mec.push_back(Colonna_lista(r, "TOTIN", QStringLiteral("interventi"), 2, 'N', 70, kConteggio_ore));
    mec.back().footerSummary = ui::Summary::Sum;
    // Percentages can be neither added nor averaged across mechanics who worked different hours,
    // so the footer shows the run's own ratio from its own field. In_ore is not applied: these are
    // decimal numbers, shown with one decimal.
    for (auto [campo, titolo, tot] : {std::tuple{"PER_PROD", "produttività", "TPPRO"},
                                      {"PER_EFFI", "efficenza", "TPEFF"},
                                      {"PER_REND", "rendimento", "TPREN"}}) {
        mec.push_back(Colonna_lista(r, campo, QString::fromUtf8(titolo), 3, 'N', 80, kRapporto_ore));
        totale(mec.back(), tot, kRapporto_ore, 1);
        nascosta(tot);
    }
    for (auto [campo, titolo, tot] : {std::tuple{"M_GAR", "garanzie", "TM_GAR"},
                                      {"M_TAG", "tagliandi", "TM_TAG"},
                                      {"M_RIP", "riparazioni", "TM_RIP"},
                                      {"M_MES", "messa su strada", "TM_MES"},
                                      {"M_GES", "usato", "TM_GES"},
                                      {"M_ALT", "altro", "TM_ALT"}}) {
        mec.push_back(Colonna_lista(r, campo, QString::fromLatin1(titolo), 4, 'N', 90, kOre_lavorate));
        totale(mec.back(), tot, kOre_lavorate, 2);
        In_ore(mec.back());
        nascosta(tot);
    }
    // The hidden total columns go last, under band 5, the unnamed one at the end of the list
    // below.
    for (ui::GridColumn &c : grandi)
        mec.push_back(std::move(c));
    m_riepilogo = std::make_unique<Lista_selezione>(v->parentWidget(), r, std::move(mec),
                                                    std::vector<ui::GridBand>{{QStringLiteral("MECCANICO"), true},
                                                                              {QStringLiteral("RIEPILOGO ORE")},
                                                                              {QStringLiteral("Numero")},
                                                                              {QStringLiteral("% Coefficenti")},
                                                                              {QStringLiteral("TEMPI MEDI DI "
                                                                                              "LAVORAZIONE")},
                                                                              {QString(), false, false}});
    m_riepilogo->griglia->setGroupPanelVisible(false);
    v->addWidget(m_riepilogo->griglia, 2);
    // Ownership of the day list passes to the base class here, so its grid had to be added to the
    // page before this line; lista is empty afterwards.
    Imposta_griglia(std::move(lista), v->parentWidget());
    resize(1100, 640);
    Primo_campo_da(ED_CODICEINI);
}

TFM_SSOFFORE::~TFM_SSOFFORE() = default;

// Builds the built-in print layout as XML, without using the state of the form. Layout_stampa_xml
// turns the described columns into a base report, then text replacements add the second pipeline,
// the mechanic's footer and the final summary. A replacement whose marker is not found changes
// nothing and gives no error, so the markers must match the generated text exactly.
QByteArray TFM_SSOFFORE::Layout_interno()
{
    Layout_stampa l;
    l.titolo = QStringLiteral("SCHEDE OFFICINA - REPORT ORE LAVORATE");
    l.orizzontale = true;
    l.gruppo = QStringLiteral("PP_STAMPA.MECCANICO");
    l.gruppo_pagina = true;
    l.colonne_gruppo = {{QStringLiteral("Meccanico : "), QStringLiteral("MECCANICO"), 120}};
    // The three sections are for positive, negative and zero values; the last is a space, so zeros
    // print blank.
    const QString ore = QStringLiteral("#0.00;-#0.00; "), n = QStringLiteral("#0;-#0; ");
    l.colonne = {{QStringLiteral("DATA"), QStringLiteral("DESCGIO"), 24}};
    // The string_view leaves out the terminating null; looping over the array itself would add a
    // seventh pair of columns with a null character as suffix.
    for (char k : std::string_view(kTipi_ore)) {
        l.colonne.push_back({QStringLiteral("ore"), QStringLiteral("TOTL") + QLatin1Char(k), 11, ore, true});
        l.colonne.push_back({QStringLiteral("int."), QStringLiteral("TOTN") + QLatin1Char(k), 7, n, true});
    }
    l.colonne.push_back({QStringLiteral("int."), QStringLiteral("TOTN"), 8, n, true});
    for (auto [titolo, campo] : {std::pair{"giornal.", "TOREPRE"},
                                 {"presen.", "TOREREA"},
                                 {"lavor.", "TORELAV"},
                                 {"assen.", "TOREPER"},
                                 {"differ.", "TOREDIF"},
                                 {"vendute", "TOREVEN"}})
        l.colonne.push_back({QString::fromLatin1(titolo), QString::fromLatin1(campo), 13, ore, true});
    // The number beside each band is how many columns it spans, in order: 1 + 6 x 2 + 1 + 6 = 20,
    // the number of columns described above. A column added or removed must be counted here too.
    l.bande = {
        {QStringLiteral("INTERVENTO"), 1},  {QStringLiteral("Garanzia"), 2},     {QStringLiteral("Tagliandi"), 2},
        {QStringLiteral("Riparazioni"), 2}, {QStringLiteral("Messa strada"), 2}, {QStringLiteral("Gest. usato"), 2},
        {QStringLiteral("Altro"), 2},       {QStringLiteral("Totale"), 1},       {QStringLiteral("RIEPILOGO ORE"), 6}};
    QString x = QString::fromUtf8(Layout_stampa_xml(l));
    // The period label, the mechanic's footer and the closing summary of the
    // mechanics (_REPORT) after the days.
    x.replace(QStringLiteral("<label name=\"LBS_INTE1\""), QStringLiteral("<label name=\"LBS_INTEPER\""));
    // The fields of the mechanics' pipeline: those read by the detail rows and by the totals row
    // of the subreport below.
    const QString riepilogo = QStringLiteral("MECCANICO,OREPRE,OREREA,ORELAV,OREPER,OREDIF,OREVEN,TOTIN,PER_PROD,"
                                             "PER_EFFI,PER_REND,M_GAR,M_TAG,M_RIP,M_MES,M_GES,M_ALT,TOREPRE,TOREREA,"
                                             "TORELAV,TOREPER,TOREDIF,TOREVEN");
    x.replace(QStringLiteral(" <group "),
              QStringLiteral(" <pipeline name=\"PP_REPORT\" fields=\"%1\"/>\n <group ").arg(riepilogo));
    QString piede = QStringLiteral(" <band kind=\"groupFooter\" group=\"GR_LAYOUT\" height=\"26\">\n"
                                   "  <line name=\"LN_MECCANICO\" x=\"0\" y=\"0.5\" w=\"277\" h=\"0.3\"/>\n");
    // Adds a label to the footer. The text goes into the XML as it is, so it must not contain an
    // ampersand or a less-than sign. The last two values are passed in one call, so a percent sign
    // in the text is not taken for a placeholder.
    const auto testo = [&piede](const char *nome, double xx, double y, double w, const QString &t, bool grassetto) {
        piede += QStringLiteral("  <label name=\"%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"4.5\"%5><text>%6</text></label>\n")
                     .arg(QString::fromLatin1(nome))
                     .arg(xx)
                     .arg(y)
                     .arg(w)
                     .arg(grassetto ? QStringLiteral(" bold=\"1\"") : QString(), t);
    };
    // Adds a field read from the current PP_STAMPA row. In the group footer that is the mechanic's
    // last day, the row that carries the period totals.
    const auto campo = [&piede](const char *f, double xx, double y, double w, const QString &formato) {
        piede += QStringLiteral("  <field name=\"DBF_%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"4.5\" align=\"right\" "
                                "pipeline=\"PP_STAMPA\" field=\"%1\" format=\"%5\"/>\n")
                     .arg(QString::fromLatin1(f))
                     .arg(xx)
                     .arg(y)
                     .arg(w)
                     .arg(formato);
    };
    testo("LBF_TOTALI", 0, 1.5, 24, QStringLiteral("Totali"), true);
    // The positions follow the column widths above plus a gap of 1: the date takes 24 + 1 = 25,
    // and each kind of work 11 + 1 + 7 + 1 = 20, so each period total stands under its hours
    // column. A changed width must be carried over here.
    double pos = 25;
    for (char k : std::string_view(kTipi_ore)) {
        campo((std::string("STOTL") + k).c_str(), pos, 1.5, 11, ore);
        pos += 20;
    }
    // Skips the column with the total number of jobs, 8 wide plus the gap; the six hour totals
    // start at 25 + 120 + 9 = 154.
    pos += 9;
    for (const char *f : {"SOREPRE", "SOREREA", "STORELAV", "SOREPER", "SOREDIF", "STOREVEN"}) {
        campo(f, pos, 1.5, 13, ore);
        pos += 14;
    }
    testo("LBF_COEFFICENTI", 0, 7, 30, QStringLiteral("Coefficenti"), true);
    // The formulas are only printed text; the values are read ready-made from the row. By the
    // first formula, 36 hours worked out of 40 with no absences make 90.
    const struct
    {
        const char *nome, *didascalia, *formula, *campo;
    } coefficienti[] = {
        {"LBF_PROD", "PRODUTTIVITA' :", "- ( ore lavorate / ( ore giornaliere - ore permessi ) ) *100", "PPRO"},
        {"LBF_EFFI", "EFFICIENZA :", "- ( ore vendute /  ore lavorate ) *100", "PEFF"},
        {"LBF_REND", "RENDIMENTO :", "- ( ore vendute / ( ore giornaliere - ore permessi ) ) *100", "PREN"}};
    double y = 11.5;
    for (const auto &c : coefficienti) {
        testo(c.nome, 0, y, 30, QString::fromLatin1(c.didascalia), false);
        campo(c.campo, 31, y, 16, QStringLiteral("#0.0%"));
        testo((std::string(c.nome) + "F").c_str(), 49, y, 110, QString::fromLatin1(c.formula), false);
        y += 4.5;
    }
    testo("LBF_MEDI", 165, 7, 40, QStringLiteral("Tempi medi per"), true);
    const char *const medie[][2] = {{"GARANZIE :", "M_GAR"},       {"TAGLIANDI :", "M_TAG"},
                                    {"RIPARAZIONI :", "M_RIP"},    {"MESSA SU STRADA :", "M_MES"},
                                    {"GESTIONE USATO :", "M_GES"}, {"ALTRO :", "M_ALT"}};
    for (int i = 0; i < 6; ++i) {
        // Fills two columns of three rows, going down first: i = 4 gives the second column (165 +
        // 56 = 221) and the second row (11.5 + 4.5 = 16).
        const double xx = 165 + (i / 3) * 56, yy = 11.5 + (i % 3) * 4.5;
        testo((std::string("LBF_") + medie[i][1]).c_str(), xx, yy, 36, QString::fromLatin1(medie[i][0]), false);
        campo(medie[i][1], xx + 37, yy, 16, ore);
    }
    piede += QStringLiteral(" </band>\n");
    QString sommario = QStringLiteral(" <band kind=\"summary\" height=\"30\">\n"
                                      "  <label name=\"LBS_RIEPILOGO\" x=\"0\" y=\"0\" w=\"277\" h=\"6\" size=\"11\" "
                                      "bold=\"1\" align=\"center\"><text>RIEPILOGO FINALE</text></label>\n"
                                      "  <subreport name=\"PSR_REPORT\" x=\"0\" y=\"7\" w=\"277\" h=\"20\">\n"
                                      "   <subreport-template pipeline=\"PP_REPORT\">\n"
                                      "    <band kind=\"title\" height=\"6\">\n");
    // One list drives both the headings and the detail fields of the subreport, so the two stay
    // aligned. An empty format leaves the attribute out, as for the mechanic's name.
    const struct
    {
        const char *campo, *didascalia;
        double w;
        const char *formato;
    } colonne[] = {{"MECCANICO", "Meccanico", 60, ""},          {"OREPRE", "giornal.", 14, "#0.00;-#0.00; "},
                   {"OREREA", "presen.", 14, "#0.00;-#0.00; "}, {"ORELAV", "lavor.", 14, "#0.00;-#0.00; "},
                   {"OREPER", "assen.", 14, "#0.00;-#0.00; "},  {"OREDIF", "differ.", 14, "#0.00;-#0.00; "},
                   {"OREVEN", "vendute", 14, "#0.00;-#0.00; "}, {"TOTIN", "interv.", 12, "#0;-#0; "},
                   {"PER_PROD", "produt.", 13, "#0.0"},         {"PER_EFFI", "effic.", 13, "#0.0"},
                   {"PER_REND", "rendim.", 13, "#0.0"},         {"M_GAR", "garanz.", 12, "#0.00;-#0.00; "},
                   {"M_TAG", "tagl.", 12, "#0.00;-#0.00; "},    {"M_RIP", "ripar.", 12, "#0.00;-#0.00; "},
                   {"M_MES", "m.strada", 12, "#0.00;-#0.00; "}, {"M_GES", "usato", 12, "#0.00;-#0.00; "},
                   {"M_ALT", "altro", 12, "#0.00;-#0.00; "}};
    QString dettaglio, totali;
    // The headings and the fields share this running position, which moves on by the width plus a
    // gap of 1 for each column.
    pos = 0;
    for (const auto &c : colonne) {
        const QString f = QString::fromLatin1(c.campo);
        const QString destra = f == u"MECCANICO" ? QString() : QStringLiteral(" align=\"right\"");
        sommario += QStringLiteral("     <label name=\"LBR_%1\" x=\"%2\" y=\"0.5\" w=\"%3\" h=\"4.5\" bold=\"1\"%4>"
                                   "<text>%5</text></label>\n")
                        .arg(f)
                        .arg(pos)
                        .arg(c.w)
                        .arg(destra, QString::fromLatin1(c.didascalia));
        dettaglio += QStringLiteral("     <field name=\"DBR_%1\" x=\"%2\" y=\"0\" w=\"%3\" h=\"4.5\"%4 "
                                    "pipeline=\"PP_REPORT\" field=\"%1\"%5/>\n")
                         .arg(f)
                         .arg(pos)
                         .arg(c.w)
                         .arg(destra, *c.formato ? QStringLiteral(" format=\"%1\"").arg(QString::fromLatin1(c.formato))
                                                 : QString());
        pos += c.w + 1;
    }
    // The run's totals: the last row's grand totals and the count of sheets.
    pos = 61;
    for (const char *f : {"TOREPRE", "TOREREA", "TORELAV", "TOREPER", "TOREDIF", "TOREVEN"}) {
        totali += QStringLiteral("     <field name=\"DBT_%1\" x=\"%2\" y=\"1\" w=\"14\" h=\"4.5\" align=\"right\" "
                                 "bold=\"1\" pipeline=\"PP_REPORT\" field=\"%1\" format=\"#0.00;-#0.00; \"/>\n")
                      .arg(QString::fromLatin1(f))
                      .arg(pos);
        pos += 15;
    }
    // Counts can be added, so this total is summed by the report itself; the hours before it are
    // read from the last row.
    totali += QStringLiteral("     <calc name=\"DBT_TOTIN\" x=\"%1\" y=\"1\" w=\"12\" h=\"4.5\" align=\"right\" "
                             "bold=\"1\" calc=\"sum\" pipeline=\"PP_REPORT\" field=\"TOTIN\" format=\"#0\"/>\n")
                  .arg(pos);
    sommario += QStringLiteral("    </band>\n    <band kind=\"detail\" height=\"5\">\n") + dettaglio +
                QStringLiteral("    </band>\n    <band kind=\"summary\" height=\"7\">\n"
                               "     <label name=\"LBT_TOTALE\" x=\"0\" y=\"1\" w=\"60\" h=\"4.5\" bold=\"1\">"
                               "<text>Totale</text></label>\n") +
                totali + QStringLiteral("    </band>\n   </subreport-template>\n  </subreport>\n </band>\n");
    // The group footer and the final summary go in just before the closing tag, after the bands
    // already generated.
    x.replace(QStringLiteral("</report>\n"), piede + sommario + QStringLiteral("</report>\n"));
    return x.toUtf8();
}

// Prepares the tables in a fixed order: the work tables are created, the archives opened, then the
// work tables opened from the same layouts. The first failure returns false and the selections are
// not reset.
bool TFM_SSOFFORE::formShow()
{
    Tabella &r = m_t->riepilogo, &w = m_t->interve;
    const Nuova_tabella_lavoro nr = Tracciato_riepilogo_ore(), ni = Tracciato_interventi_ore();
    if (!Crea_tabella_lavoro(r, nr) || !Crea_tabella_lavoro(w, ni))
        return false;
    if (!Apri_archivi(false,
                      {&Ditta(), &m_t->festivi, &m_t->meccani, &m_t->mecpre, &m_t->officina, &m_t->offtempo,
                       &m_t->permessi, &m_t->tab_mag},
                      {}, m_t->catalogo, true))
        return false;
    if (!Apri_file_tabella(r, true, nr.file, {}, nr.cartella, true) ||
        !Apri_file_tabella(w, true, ni.file, {}, ni.cartella, true))
        return false;
    m_t->tab_mag.GoTop();
    // Only the first record of TAB_MAG counts: M in TIPOMAN, in either case, means that labour is
    // kept in minutes. An empty table gives false. The table is closed at once, because only this
    // flag is needed later, by Interroga and Tag.
    m_minuti = !m_t->tab_mag.Eof() && m_t->tab_mag.GetTrimString("TIPOMAN").toUpper() == u"M";
    m_t->tab_mag.Close();
    // Comes last because the reset empties the work tables and reads the default dates and the
    // mechanics, and it skips tables that are not open.
    Azzera_variabili();
    return true;
}

void TFM_SSOFFORE::Azzera_variabili()
{
    {
        // The combo boxes stay silent only during the base class reset; the blockers end with this
        // block, so the defaults set further down are not blocked.
        const QSignalBlocker b1(CB_SELEZIONE), b2(CB_GIORNI), b3(CB_TIPOSCHEDE);
        Lista_stampa::Azzera_variabili();
    }
    // Both grids are cleared before the work tables they were loaded from are emptied.
    if (Lista())
        Lista()->Svuota();
    m_riepilogo->Svuota();
    for (Tabella *t : {&m_t->riepilogo, &m_t->interve})
        if (t->IsOpen())
            t->Zap();
    // The defaults are sheets with or without time details, working days of the period, and only
    // invoiced or unloaded sheets.
    CB_SELEZIONE->setCurrentIndex(0);
    CB_GIORNI->setCurrentIndex(1);
    CB_TIPOSCHEDE->setCurrentIndex(0);
    if (m_t->meccani.IsOpen())
        m_intervallo->Azzera();
    if (Ditta().IsOpen()) {
        // Refreshed so that the default period reflects the company record as it is now; with no
        // record both dates stay empty, and Controlli then has to deal with them.
        Ditta().Refresh();
        Ditta().GoTop();
        ME_DATAINI->setDate(Ditta().Eof() ? QDate() : Ditta().GetDate("DI_DATAILA"));
        ME_DATAFIN->setDate(Ditta().Eof() ? QDate() : Ditta().GetDate("DI_DATAFLA"));
    }
    ED_CODICEINI->setFocus();
}

void TFM_SSOFFORE::Uscita_campo(QWidget *w, bool cambiato)
{
    // Only the name interval reacts to leaving a field; the control is passed on whichever it is.
    m_intervallo->Uscita(w, cambiato);
}

// Checks first that the dates are given, then that they are in order, so the comparison works on
// filled fields. Equal dates pass and select a single day.
bool TFM_SSOFFORE::Controlli()
{
    if (!Date_specificate(ME_DATAINI, ME_DATAFIN))
        return false;
    if (ME_DATAINI->date() > ME_DATAFIN->date()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        ME_DATAINI->setFocus();
        return false;
    }
    return true;
}

void TFM_SSOFFORE::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // No statement: the figures come from the record loops.
    sql.clear();
    valori.clear();
}

// Runs the calculation and returns true only when it finishes with rows. An empty result shows its
// message, a table error shows its own, and any other outcome returns false with no message from
// here.
bool TFM_SSOFFORE::Interroga()
{
    Selezione_ore_lavorate s{.da_nome = m_intervallo->Da(),
                             .a_nome = m_intervallo->A(),
                             .dal = ME_DATAINI->date(),
                             .al = ME_DATAFIN->date(),
                             .anche_senza_tempi = CB_SELEZIONE->currentIndex() == 0,
                             .giorni_lavorativi = CB_GIORNI->currentIndex() == 1,
                             .tutte_le_schede = CB_TIPOSCHEDE->currentIndex() == 1,
                             .manodopera_minuti = m_minuti};
    // The pointers are matched by position and are all of the same type, so two swapped tables
    // would still compile.
    Tabelle_ore_lavorate t{&m_t->meccani, &m_t->mecpre, &m_t->permessi, &m_t->offtempo, &m_t->officina, &m_t->festivi};
    Esito_ore_lavorate esito = Esito_ore_lavorate::Vuoto;
    try {
        Operazione_lunga op(Barra(), QStringLiteral(" Report Ore Lavorate "));
        op.mostra(Impostazioni_stampa().attesa, 0);
        Passo_operazione passo;
        // The calculation calls this as it proceeds: a non-empty text becomes the second progress
        // line, and the returned value is false once the user has abandoned the operation.
        esito = Calcola_ore_lavorate(t, s, m_t->interve, m_t->riepilogo, [&](const QString &dove) {
            if (!dove.isEmpty())
                op.mostra(dove, 1);
            return !passo.abbandonato(
                op, [&dove] { return dove; }, 1);
        });
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    // Reached after the progress object has gone out of scope with the try block, so the panels
    // are cleared and the message appears once the long operation is over.
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    if (esito == Esito_ore_lavorate::Vuoto)
        Mostra_messaggio(Testo_vuoto());
    return esito == Esito_ore_lavorate::Fatto;
}

void TFM_SSOFFORE::Carica_griglia()
{
    // Order 0 reads the records in their natural order and not through an index, so the rows
    // appear in the sequence in which they were written.
    m_t->interve.SetOrder(0);
    m_t->riepilogo.SetOrder(0);
    m_t->interve.GoTop();
    // The numbers are the grouping columns, mechanic and then month, by their position in the
    // constructor's list.
    Lista()->Carica(m_t->interve, {0, 1});
    m_t->riepilogo.GoTop();
    m_riepilogo->Carica(m_t->riepilogo);
    Lista()->griglia->expandAll();
}

std::vector<std::pair<QString, QString>> TFM_SSOFFORE::Etichette() const
{
    const QString periodo = QStringLiteral("Periodo elaborato dal ") + ME_DATAINI->dateText() + QStringLiteral(" al ") +
                            ME_DATAFIN->dateText();
    // The same text goes to two label names; the built-in layout uses the first.
    return {{QStringLiteral("LBS_INTEPER"), periodo}, {QStringLiteral("LBS_INTEPER1"), periodo}};
}

int TFM_SSOFFORE::Tag() const
{
    return m_minuti ? 1 : 0;
}

std::unique_ptr<report::Pipeline> TFM_SSOFFORE::Pipeline_righe()
{
    // The name must be the one that the layout's fields refer to; the designer gets these same
    // rows through Pipeline_designer.
    return Righe_tabella_stampa(m_t->interve, {}, QStringLiteral("PP_STAMPA"));
}

std::unique_ptr<report::Pipeline> TFM_SSOFFORE::Pipeline_designer()
{
    return Pipeline_righe();
}

std::vector<std::unique_ptr<report::Pipeline>> TFM_SSOFFORE::Pipeline_stampa(report::Pipeline &)
{
    std::vector<std::unique_ptr<report::Pipeline>> p;
    // The second data source of the print, one row per mechanic, read by the closing subreport
    // under this name.
    p.push_back(Righe_tabella_stampa(m_t->riepilogo, {}, QStringLiteral("PP_REPORT")));
    return p;
}

void TFM_SSOFFORE::TB_EXCELClick()
{
    if (!Risultato())
        return;
    // The grid with the focus decides what is exported: the summary if the cursor is there,
    // otherwise the day list. With no result nothing happens.
    if (m_riepilogo->griglia->hasFocus())
        Esporta_griglia_excel(QStringLiteral("Officina Report Ore Lavorate RIEPILOGO"), *m_riepilogo->griglia, SB_INFO);
    else
        Esporta_griglia_excel(Impostazioni_stampa().titolo_excel, *Lista()->griglia, SB_INFO);
}

} // namespace vorn
