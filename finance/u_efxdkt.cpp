/*
 * Selects bills by invoice date, number and due date into the work table _EFXDKT, lets the
 * operator tick them in a grid, and writes the ticked ones to a file or prints them as a list.
 * formShow opens the tables and loads the print's template, Esegui checks the company account and
 * fills the table, and the two command buttons then work on the ticks. Spunta and Spunta_tutti
 * keep m_spuntati and m_totale in step with the SELEZIONA field, and the footers and the checks
 * before printing or writing rely on those two members. Loops over the work table after that run
 * with the grid detached, and Ricollega_griglia puts it back.
 */
#include "finance/u_efxdkt.h"

#include "finance/colonne_finanza.h"
#include "finance/stampa_effetti.h"
#include "finance/valori_stampa.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/righe_documento.h"
#include "lib/effetti/effetti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/liste/liste.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

TFM_EFXDKT *FM_EFXDKT = nullptr;

namespace {

// Callers try this spelling and then the one with a lower-case extension, because the two are
// different files on a case-sensitive file system.
const QString kModello_presentati = QStringLiteral("Effetti presentati.RTM");

// The decimals travel apart from the picture, so a caller must keep the two in agreement: a
// picture ending in ",99" goes with 2.
QString pictureEffetti(double x, const QString &p, int decimali)
{
    return Formatta_picture(x, Formato_picture{.picture = p, .decimali = decimali});
}

const QColor kVerde = QColor::fromRgb(0xC0, 0xDC, 0xC0); // clMoneyGreen
// Background of the due date cell on rows whose ERRBAN is 1, the same rows that Spunta refuses.
const QColor kErrore = QColor::fromRgb(255, 149, 149);

} // namespace

// Column order of the presentation list's rows. Values are added to the print by position, so
// whoever builds a pipeline from these names must supply its values in this order.
const char *const kCampi_effetti_presentati[15] = {"SCADENZA",  "N_RATA",    "T_RATA",     "NUMERO",  "DATA",
                                                   "T_FATTURA", "MMCC_CLI",  "SSSS_CLI",   "RAG_SOC", "LOCALITA",
                                                   "PROVINCIA", "BANCAAPPO", "DIPENDENZA", "CABI",    "CAB"};

// The presented bills' print without a template: the rows by due date under
// the date, the kind of presentation and the bank account.
std::vector<Colonna_layout> Colonne_stampa_effetti(std::vector<Colonna_layout> dopo_data,
                                                   std::vector<Colonna_layout> dopo_cliente)
{
    // The three sections serve positive, negative and zero amounts; the last is a blank, so a zero
    // amount prints as nothing.
    const QString importo = QStringLiteral("#,0.00;-#,0.00; ");
    // The fixed columns take 234 units of width: 90 here, 80 for the customer and 64 for the bank.
    // What the caller inserts comes on top, for instance 36 for the town, which makes 270.
    std::vector<Colonna_layout> c{
        {QStringLiteral("Scadenza"), QStringLiteral("SCADENZA"), 20},
        {QStringLiteral("N°"), QStringLiteral("N_RATA"), 8, QStringLiteral("@ZE 99"), true},
        {QStringLiteral("Importo"), QStringLiteral("T_RATA"), 28, importo, true},
        {QStringLiteral("Numero"), QStringLiteral("NUMERO"), 14, QStringLiteral("@ZE 999999"), true},
        {QStringLiteral("Data"), QStringLiteral("DATA"), 20}};
    // The first extra group lands between the document's date and the customer's code, the second
    // between the customer's name and the bank. Either may be empty.
    c.insert(c.end(), dopo_data.begin(), dopo_data.end());
    c.push_back({QStringLiteral("MMCC"), QStringLiteral("MMCC_CLI"), 10, QStringLiteral("@ZE 9999"), true});
    c.push_back({QStringLiteral("SSSS"), QStringLiteral("SSSS_CLI"), 10, QStringLiteral("@ZE 9999"), true});
    c.push_back({QStringLiteral("Cliente"), QStringLiteral("RAG_SOC"), 60});
    c.insert(c.end(), dopo_cliente.begin(), dopo_cliente.end());
    c.push_back({QStringLiteral("Banca"), QStringLiteral("BANCAAPPO"), 40});
    c.push_back({QStringLiteral("Abi"), QStringLiteral("CABI"), 12, QStringLiteral("@ZE 99999"), true});
    c.push_back({QStringLiteral("Cab"), QStringLiteral("CAB"), 12, QStringLiteral("@ZE 99999"), true});
    return c;
}

// Builds the layout used when no template file can be loaded. It has one flat list without groups
// and a single closing total on T_RATA.
QByteArray Layout_effetti_presentati()
{
    Layout_stampa l;
    l.titolo = QStringLiteral(" Distinta effetti presentati");
    l.orizzontale = true;
    l.colonne = Colonne_stampa_effetti({}, {{QStringLiteral("Località"), QStringLiteral("LOCALITA"), 36}});
    l.somme_colonne = {QStringLiteral("T_RATA")};
    l.titolo_somme = QStringLiteral("Totale generale");
    // These names must stay equal to the ones Stampa_effetti_presentati fills in, otherwise the
    // date, the kind of presentation and the bank would be missing from the built-in print.
    l.etichette = {QStringLiteral("LBS_DATAELAB"), QStringLiteral("LBS_TIPO"), QStringLiteral("LBS_BANCA")};
    return Layout_stampa_xml(l);
}

// Fills the three labels, positions the company and bank tables, and prints with three pipelines
// attached: the rows, the company and the bank. The rows stay the caller's; conto is a record
// number in the bank table, with 0 for no account.
bool Stampa_effetti_presentati(report::Report &r, report::MemoryPipeline &righe, Tabella &ditta, Tabella &banche,
                               uint32_t conto, int tipo, const QString &data_elaborazione)
{
    // Loading is tried only while the report has neither a template name nor bands, so a template
    // or layout loaded when the form was shown is used again as it is. The built-in layout comes
    // last, after both spellings of the file name have failed.
    if (r.templateFileName.isEmpty() && r.layout().bands.empty() && !Carica_modello_report(r, kModello_presentati) &&
        !Carica_modello_report(r, QStringLiteral("Effetti presentati.rtm")))
        r.loadFromXml(Layout_effetti_presentati());
    Imposta_elemento_report(r, QStringLiteral("LBS_DATAELAB"), data_elaborazione, Elemento_label);
    // 0 and 1 are the positions of the two choices offered by the forms; a different value leaves
    // the label blank and the print goes on.
    Imposta_elemento_report(r, QStringLiteral("LBS_TIPO"),
                            tipo == 0   ? QStringLiteral("per lo Sconto")
                            : tipo == 1 ? QStringLiteral("per l'Incasso")
                                        : QString(),
                            Elemento_label);
    // Both tables are shared with the rest of the form and may stand anywhere in any order. They
    // are refreshed and put in record order first, so that GoTop reaches the first record and Go
    // takes conto as a record number.
    ditta.Refresh();
    ditta.SetOrder(0);
    ditta.GoTop();
    banche.Refresh();
    banche.SetOrder(0);
    // Without a chosen account the print uses the first bank in the table.
    if (conto > 0)
        banche.Go(conto);
    else
        banche.GoTop();
    // The built-in layout names the account on a label of its own.
    const Conto_banca c = Leggi_conto_banca(banche, banche.Eof() ? 0 : banche.RecNo());
    // On an empty bank table record 0 is asked for, and the label stays blank when no account
    // comes back.
    Imposta_elemento_report(
        r, QStringLiteral("LBS_BANCA"),
        c.record > 0 ? QStringLiteral("Banca ") + c.banca + QStringLiteral("  -  N° Conto ") + c.conto : QString(),
        Elemento_label);
    auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    auto pb = report::tablePipeline(QStringLiteral("PP_BANCA"), banche, true);
    // The account's record number and the kind of presentation also travel as tags, on the bank
    // pipeline and on the layout.
    pb->tag = int(conto);
    r.layout().tag = tipo;
    // The report keeps using what is attached until it is detached, and it outlives this call
    // while pd and pb do not. The three detaches must therefore follow print on success and on
    // failure alike, before any return.
    r.attach(&righe);
    r.attach(pd.get());
    r.attach(pb.get());
    QString errore;
    const bool ok = r.print(&errore);
    r.detach(&righe);
    r.detach(pd.get());
    r.detach(pb.get());
    // A print that fails without giving a text returns false with no message.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(errore);
    return ok;
}

namespace {

// The print's fields: the presentation list's, then the rest of the work
// table's.
std::vector<QByteArray> campiLavoro(const Tabella &lavoro)
{
    std::vector<QByteArray> r;
    for (const char *c : kCampi_effetti_presentati)
        r.emplace_back(c);
    // Field numbers start at 1. The search skips the names already placed, so a field such as
    // SCADENZA appears once, in its place at the head, and the remaining ones follow in table
    // order.
    for (int n = 1; n <= lavoro.FieldCount(); ++n) {
        const QByteArray f = lavoro.FieldName(n).toLatin1();
        if (std::find(r.begin(), r.end(), f) == r.end())
            r.push_back(f);
    }
    return r;
}

// Keeps the order of the names, since the pipeline's columns are matched with the row values by
// position.
QStringList nomiCampi(const std::vector<QByteArray> &campi)
{
    QStringList r;
    for (const QByteArray &c : campi)
        r << QString::fromLatin1(c);
    return r;
}

// The ticked rows of the work table.
bool stampaSpuntati(report::Report &r, Tabella &lavoro, Tabella &ditta, Tabella &banche, uint32_t conto, int tipo,
                    const QString &data_elaborazione)
{
    // nomi holds bare pointers into the bytes owned by campi. campi must stay alive and unchanged
    // until the last row has been read.
    const std::vector<QByteArray> campi = campiLavoro(lavoro);
    std::vector<const char *> nomi;
    for (const QByteArray &c : campi)
        nomi.push_back(c.constData());
    // The columns come from the same list as nomi, so the values Valori_stampa returns for those
    // names fall under their own headings.
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), nomiCampi(campi));
    // The walk leaves the table at its end; the caller has detached the grid beforehand and
    // rewinds the table afterwards.
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
        if (!lavoro.GetLogical("SELEZIONA"))
            continue;
        righe.addRow(Valori_stampa(lavoro, nomi));
    }
    return Stampa_effetti_presentati(r, righe, ditta, banche, conto, tipo, data_elaborazione);
}

} // namespace

// Holds what lasts as long as the form: the shared archives, the two work tables and the loaded
// report. The tables are opened in formShow and closed by the handler given to onClose.
struct TFM_EFXDKT::Impl
{
    Archivi_effetti archivi;
    Tabella lavoro{QStringLiteral("_EFXDKT")}, riba{QStringLiteral("_RIBA")};
    report::Report stampa;
};

// Creates the controls and their connections without touching any data. The combo boxes are still
// empty here and the tables closed; formShow sees to both and then clears the form.
TFM_EFXDKT::TFM_EFXDKT(QWidget *owner)
    : Form_selezione(owner, {.nome = QStringLiteral("FM_EFXDKT"),
                             .titolo = QStringLiteral(" Generazione effetti per trasferimento dati"),
                             .esegui = QStringLiteral(" F10 - Conferma"),
                             .data_elaborazione = false}),
      d(std::make_unique<Impl>())
{
    ME_DATAELA = Data("ME_DATAELA");
    Riga(QStringLiteral("Data di elaborazione"), {ME_DATAELA});
    Righe_date(QStringLiteral("Data fattura"), ME_DADATA, "ME_DADATA", ME_ADATA, "ME_ADATA");
    Righe_numeri(QStringLiteral("Numero fattura"), 6, AE_DANUMERO, "AE_DANUMERO", AE_ANUMERO, "AE_ANUMERO");
    Righe_date(QStringLiteral("Data scadenza"), ME_DADATASCA, "ME_DADATASCA", ME_ADATASCA, "ME_ADATASCA");
    ED_AZIENDA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_AZIENDA"), 5);
    Riga(QStringLiteral("Codice SIA"), {ED_AZIENDA});
    ED_NUM_CC = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_NUM_CC"), 15);
    BTR_BANCA = Pulsante_ricerca("BTR_BANCA", QStringLiteral("Ricerca la banca"), [this] { BTR_BANCAClick(); });
    LB_D_BANCA = Descrizione("LB_D_BANCA");
    Riga(QStringLiteral("N° Conto Corrente"), {ED_NUM_CC, BTR_BANCA, LB_D_BANCA});
    CB_CONTROLLO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_CONTROLLO"));
    Riga(QStringLiteral("Controllo dati banche"), {CB_CONTROLLO});
    CB_TIPO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPO"));
    Riga(QStringLiteral("Tipo generazione"), {CB_TIPO});
    JvImageSquare13 = Pulsante_modello(dxTS_DATI, "JvImageSquare13", QStringLiteral("Modifica il modello di stampa"));
    Riga(QStringLiteral("Modello di stampa"), {JvImageSquare13});
    QObject::connect(JvImageSquare13, &QToolButton::clicked, this, [this] { JvImageSquare13Click(); });

    TB_GENERA = Comando("TB_GENERA", QStringLiteral(" Generazione effetti"),
                        QStringLiteral("Generazione effetti per trasferimento dati"));
    TB_STAMPA = Comando("TB_STAMPA", QStringLiteral(" Stampa presentazione effetti"),
                        QStringLiteral("Stampa presentazione effetti"));
    QObject::connect(TB_GENERA, &QToolButton::clicked, this, [this] { TB_GENERAClick(); });
    QObject::connect(TB_STAMPA, &QToolButton::clicked, this, [this] { TB_STAMPAClick(); });

    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista Effetti"));
    dxTS_LISTA = lista->parentWidget();
    DBG_EFF = Griglia_finanza(dxTS_LISTA, "DBG_EFF");
    lista->addWidget(DBG_EFF);
    // The position in this list is the band number given to the columns below: 0 the due date, 1
    // the document, 2 the customer, 3 the bank.
    DBG_EFF->setBands({{QStringLiteral("SCADENZA"), true},
                       {QStringLiteral("Documento")},
                       {QStringLiteral("Cliente")},
                       {QStringLiteral("Banca")}});
    auto colonna = [](const char *campo, const QString &titolo, int banda, char tipo, int larghezza,
                      const QString &picture = {}) {
        std::function<QString(double)> testo;
        // The decimals follow from the picture: with a comma, as in "@ZE 999.999.999,99", they are
        // 2, and without one, as in "@ZE 9999", they are 0. Columns of other types get no
        // formatter.
        if (tipo == 'N')
            testo = [picture, decimali = picture.contains(QLatin1Char(',')) ? 2 : 0](double x) {
                return pictureEffetti(x, picture, decimali);
            };
        return Colonna_finanza("DBG_EFF", campo, titolo, banda, tipo, larghezza, std::move(testo));
    };
    const QString importo = QStringLiteral("@ZE 999.999.999,99");
    std::vector<ui::GridColumn> c;
    c.push_back(colonna("SELEZIONA", QStringLiteral("seleziona"), 0, 'L', 60));
    // Acts on the last column added, so it must stay directly after the push of SELEZIONA.
    c.back().checkColumn = true;
    c.push_back(colonna("SCADENZA", QStringLiteral("data"), 0, 'D', 80));
    c.push_back(colonna("N_RATA", QStringLiteral("rata"), 0, 'N', 40, QStringLiteral("@ZE 9999")));
    c.push_back(colonna("T_RATA", QStringLiteral("importo"), 0, 'N', 100, importo));
    c.push_back(colonna("NUMERO", QStringLiteral("numero"), 1, 'N', 60, QStringLiteral("@ZE 999999")));
    c.push_back(colonna("DATA", QStringLiteral("data"), 1, 'D', 80));
    c.push_back(colonna("T_FATTURA", QStringLiteral("totale"), 1, 'N', 100, importo));
    c.push_back(colonna("MMCC_CLI", QStringLiteral("mc"), 2, 'N', 40, QStringLiteral("@ZE 9999")));
    c.push_back(colonna("SSSS_CLI", QStringLiteral("ss"), 2, 'N', 40, QStringLiteral("@ZE 9999")));
    c.push_back(colonna("RAG_SOC", QStringLiteral("ragione sociale"), 2, 'C', 200));
    c.push_back(colonna("DE_AGG1", QStringLiteral("descrizione aggiuntiva"), 2, 'C', 160));
    c.push_back(colonna("BANCAAPPO", QStringLiteral("denominazione"), 3, 'C', 160));
    c.push_back(colonna("DIPENDENZA", QStringLiteral("dipendenza"), 3, 'C', 100));
    c.push_back(colonna("NUM_CC", QStringLiteral("n° conto"), 3, 'C', 100));
    c.push_back(colonna("CABI", QStringLiteral("abi"), 3, 'N', 60, QStringLiteral("@ZE 99999,9")));
    c.push_back(colonna("CAB", QStringLiteral("cab"), 3, 'N', 60, QStringLiteral("@ZE 99999,9")));
    c.push_back(colonna("IBAN", QStringLiteral("iban"), 3, 'C', 200));
    // These two pictures have one decimal, while the comma rule above would pass 2; a formatter of
    // their own passes 1.
    for (ui::GridColumn &g : c)
        if (g.field == u"CABI" || g.field == u"CAB")
            g.getText = [](const QVariant &v) {
                return Formatta_picture(v.toDouble(), {.picture = QStringLiteral("@ZE 99999,9"), .decimali = 1});
            };
    // Footers: the ticked bills and their total, bold on money green.
    for (ui::GridColumn &g : c) {
        if (g.field == u"SELEZIONA") {
            // The sums offered by the grid are ignored: the footer shows the running members. A
            // change to m_spuntati or m_totale therefore shows once the grid is reloaded or
            // attached again.
            g.summaryFromSums = [this](const std::function<double(int)> &) { return QVariant(double(m_spuntati)); };
            g.summaryText = [](double x) { return pictureEffetti(x, QStringLiteral("@ZE 9999999"), 0); };
        } else if (g.field == u"T_RATA") {
            g.summaryFromSums = [this](const std::function<double(int)> &) { return QVariant(m_totale); };
            g.summaryText = [](double x) { return pictureEffetti(x, QStringLiteral("@ZE 99.999.999,99"), 2); };
        } else {
            // Leaves the other columns without a footer, as the three settings below are meant for
            // the two handled above.
            continue;
        }
        g.footerSummary = ui::Summary::Computed;
        g.footerColor = kVerde;
        g.footerBold = true;
    }
    // The columns are moved into the grid here, so changes to them must come before this line.
    DBG_EFF->setColumns(std::move(c));
    DBG_EFF->setFooterVisible(true);
    ProgressBar = new QProgressBar(dxTS_LISTA);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    lista->addWidget(ProgressBar);
    Barra_progresso(ProgressBar);
    DBG_EFF->currentRowColor = kVerde;
    // ERRBAN is not among the columns and is asked for by name through valore. An invalid QColor
    // stands for no colour of its own.
    DBG_EFF->cellColor = [](const QString &campo, const std::function<QVariant(const QString &)> &valore) {
        if (campo == u"SCADENZA" && valore(QStringLiteral("ERRBAN")).toDouble() == 1)
            return kErrore;
        return QColor();
    };
    const int spunta = 0;
    QObject::connect(DBG_EFF, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == DBG_EFF->columnByName(QStringLiteral("DBG_EFFSELEZIONA")))
            Spunta(DBG_EFF->currentRecNo());
    });
    // A click on the heading of the tick column, or of the first column, opens the question for
    // the whole list. SELEZIONA is the first column added.
    QObject::connect(DBG_EFF->header(), &QHeaderView::sectionClicked, this, [this, spunta](int col) {
        if (col == DBG_EFF->columnByName(QStringLiteral("DBG_EFFSELEZIONA")) || col == spunta)
            Spunta_tutti();
    });
    // Returning true marks the key as handled. Enter toggles the tick only from the tick column
    // and with no editor open, so that an Enter meant for an editor does not change the selection.
    DBG_EFF->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F4) {
            Azzera_variabili();
            return true;
        }
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !DBG_EFF->editorOpen() &&
            DBG_EFF->currentIndex().column() == DBG_EFF->columnByName(QStringLiteral("DBG_EFFSELEZIONA"))) {
            Spunta(DBG_EFF->currentRecNo());
            return true;
        }
        return false;
    };
    // The grid lets go of the work table before it is closed. The IsOpen tests matter when
    // formShow stopped halfway, with one of the tables still closed.
    onClose([this] {
        DBG_EFF->attachTable(nullptr);
        for (Tabella *t : {&d->lavoro, &d->riba})
            if (t->IsOpen())
                t->Close();
        d->archivi.Chiudi();
    });
    Primo_campo_da(ME_DATAELA);
}

// The closing handler uses d and the grid, so closing must be completed here, before the members
// are destroyed; in the base class's destructor d would already be gone.
TFM_EFXDKT::~TFM_EFXDKT()
{
    finishClose();
}

// Hands out the live table. Ticks changed through it bypass m_spuntati and m_totale, which Spunta
// and Spunta_tutti keep up to date.
Tabella &TFM_EFXDKT::Lavoro()
{
    return d->lavoro;
}

// The opens run left to right and stop at the first failure, which makes the form refuse to show.
// What was already opened is left to the closing handler.
bool TFM_EFXDKT::formShow()
{
    if (!d->archivi.Apri() || !Apri_lavoro_effetti(d->lavoro) || !Apri_riba(d->riba))
        return false;
    // Read once per showing, so that the selection and the file's data work with the same setting.
    m_note = Note_in_riba();
    // The lists are emptied before being filled, or a second showing would double their entries.
    // The positions carry meaning: 1 is tested in Esegui for the bank checks and in TB_GENERAClick
    // for a final run.
    CB_CONTROLLO->clear();
    CB_CONTROLLO->addItems({QStringLiteral("tutti i dati"), QStringLiteral("solo ABI e CAB")});
    CB_TIPO->clear();
    CB_TIPO->addItems({QStringLiteral("simulata"), QStringLiteral("definitiva")});
    if (!Carica_modello_report(d->stampa, kModello_presentati) &&
        !Carica_modello_report(d->stampa, QStringLiteral("Effetti presentati.rtm")))
        d->stampa.loadFromXml(Layout_effetti_presentati());
    Azzera_variabili();
    return true;
}

// The grid is detached before the tables are emptied under it, and it stays detached until the
// next Esegui. The remembered account goes too, so an account must be chosen again before a new
// selection.
void TFM_EFXDKT::Azzera_variabili()
{
    DBG_EFF->attachTable(nullptr);
    Form_selezione::Azzera_variabili();
    if (d->lavoro.IsOpen())
        d->lavoro.Zap();
    if (d->riba.IsOpen())
        d->riba.Zap();
    m_conto.clear();
    m_conto_record = 0;
    m_spuntati = 0;
    m_totale = 0;
    CB_CONTROLLO->setCurrentIndex(0);
    CB_TIPO->setCurrentIndex(0);
    ME_DATAELA->setDate(Oggi());
    ME_DATAELA->setFocus();
}

// The visible number and m_conto are set together, because Esegui accepts the account only while
// the two agree. Record 0, or a record that gives no account, clears everything.
void TFM_EFXDKT::Scegli_conto(uint32_t record)
{
    const Conto_banca c = Leggi_conto_banca(d->archivi.banche, record);
    if (c.record == 0) {
        ED_NUM_CC->clear();
        LB_D_BANCA->clear();
        m_conto.clear();
        m_conto_record = 0;
        return;
    }
    ED_NUM_CC->setText(c.conto);
    LB_D_BANCA->setText(c.banca);
    m_conto = c.conto;
    m_conto_record = c.record;
}

// Runs when a field is left and reacts to the account number only if it was changed. An empty
// field forgets the account, a known and complete one is taken at once, and anything else opens
// the list.
void TFM_EFXDKT::Uscita_campo(QWidget *w, bool cambiato)
{
    if (w != ED_NUM_CC || !cambiato)
        return;
    const QString testo = ED_NUM_CC->text().trimmed().toUpper();
    if (testo.isEmpty()) {
        LB_D_BANCA->clear();
        m_conto.clear();
        m_conto_record = 0;
        return;
    }
    const Conto_banca c = Cerca_conto_banca(d->archivi.banche, testo);
    if (c.record > 0 && c.Completo()) {
        Scegli_conto(c.record);
        return;
    }
    BTR_BANCAClick();
}

void TFM_EFXDKT::BTR_BANCAClick()
{
    Tabella &b = d->archivi.banche;
    // Stays 0 when the list is left without a choice or the account is incomplete, and
    // Scegli_conto then clears the previous account as well.
    uint32_t scelto = 0;
    if (Apri_lista_banche(b, ED_NUM_CC->text())) {
        const Conto_banca c = Leggi_conto_banca(b, b.RecNo());
        if (c.Completo())
            scelto = c.record;
        else
            Mostra_messaggio(QStringLiteral(
                "ATTENZIONE !\n\nConto Corrente con dati incompleti.\n\nImpossibile selezionare il Conto."));
    }
    Scegli_conto(scelto);
    ED_NUM_CC->setFocus();
}

// Checks the account and the date, fills the work table and shows the list. Failed checks return
// with the form as it was, while a failed or empty selection clears it.
void TFM_EFXDKT::Esegui()
{
    if (ED_NUM_CC->text().trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Conto Corrente."));
        ED_NUM_CC->setFocus();
        return;
    }
    // Catches a number typed or altered without going through Uscita_campo or the list: its text
    // no longer equals the account that was last resolved.
    if (ED_NUM_CC->text().trimmed().toUpper() != m_conto || m_conto_record == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Conto Corrente in modo corretto."));
        ED_NUM_CC->setFocus();
        return;
    }
    if (ME_DATAELA->isEmptyDate() || !ME_DATAELA->date().isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la data di elaborazione"));
        ME_DATAELA->setFocus();
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Elaborazione in corso ..."));
    m_spuntati = 0;
    m_totale = 0;
    Criteri_effetti c;
    c.da_data = ME_DADATA->date();
    c.a_data = ME_ADATA->date();
    c.da_numero = Stringa_in_intero(AE_DANUMERO->text());
    c.a_numero = Stringa_in_intero(AE_ANUMERO->text());
    c.da_scadenza = ME_DADATASCA->date();
    c.a_scadenza = ME_ADATASCA->date();
    c.solo_abi_cab = CB_CONTROLLO->currentIndex() == 1;
    c.note = m_note;
    // A TableError leaves this at -1, so it ends like a negative result: the form is cleared and
    // nothing is listed.
    int n = -1;
    try {
        n = Seleziona_effetti(d->archivi, d->lavoro, c, Barra());
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    if (n < 0) {
        Azzera_variabili();
        return;
    }
    if (n == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"));
        Azzera_variabili();
        return;
    }
    Mostra_risultato(dxTS_LISTA);
    Ricollega_griglia();
    // One message covers the list, however many rows are in error.
    bool errori = false;
    for (d->lavoro.GoTop(); !d->lavoro.Eof(); d->lavoro.Skip(1))
        errori = errori || d->lavoro.GetInteger("ERRBAN") == 1;
    if (errori)
        Mostra_messaggio(QStringLiteral(
            "ATTENZIONE !\n\nNella lista degli Effetti sono stati riscontrati alcuni errori.\n\nCAUSE POSSIBILI :\n\n"
            "Partita IVA del Cliente non specificata\nCodice ABI non specificato\nCodice CAB non specificato\n"
            "Denominazione Banca non specificata\n\nNon sarà possibile selezionare ed includere nel trasferimento\n"
            "tali Effetti.\n\nN.B.\nGli Effetti con errori verranno evidenziati nella cella data scadenza\n"
            "con il colore rosso."));
}

// Counterpart of attachTable(nullptr): rewinds the table, shows it from the first row and clears
// the progress bar and both status panels. Paths that detach the grid and keep the list must end
// here.
void TFM_EFXDKT::Ricollega_griglia()
{
    d->lavoro.GoTop();
    DBG_EFF->attachTable(&d->lavoro);
    DBG_EFF->goToRow(0);
    ProgressBar->setValue(0);
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
}

// record is a record number starting at 1, not a row of the grid. 0 or a number past the end, as
// when no row is current, is ignored.
void TFM_EFXDKT::Spunta(uint32_t record)
{
    Tabella &l = d->lavoro;
    if (record == 0 || record > l.RecCount())
        return;
    l.Go(record);
    if (l.GetInteger("ERRBAN") == 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare Effetti con errori."));
        return;
    }
    const bool spuntato = !l.GetLogical("SELEZIONA");
    l.ReplaceLogical("SELEZIONA", spuntato);
    l.Commit();
    m_spuntati += spuntato ? 1 : -1;
    // Rounding at every step keeps binary remainders from building up over many clicks. With
    // 100.10 ticked, a bill of 50.25 brings 150.35, and unticking it returns to 100.10.
    m_totale = Arrotonda(2, m_totale + (spuntato ? 1 : -1) * l.GetDouble("T_RATA"));
    // Reloading loses the cursor, so its place is noted first and restored after. Qt gives -1 for
    // an invalid index, which becomes 0.
    const int riga = DBG_EFF->currentIndex().row();
    const int colonna = DBG_EFF->currentIndex().column();
    DBG_EFF->reload();
    DBG_EFF->goToRow(std::max(riga, 0), std::max(colonna, 0));
}

void TFM_EFXDKT::Spunta_tutti()
{
    const int r = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Effetti "),
                                     {QStringLiteral("Seleziona tutti"), QStringLiteral("Diseleziona tutti")});
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    Tabella &l = d->lavoro;
    // Detached so that the grid does not follow the cursor through the whole table.
    DBG_EFF->attachTable(nullptr);
    // The totals are built again from zero instead of being adjusted. With bills of 10.00, 20.00
    // in error and 30.50, ticking the lot gives 2 bills and 40.50.
    m_spuntati = 0;
    m_totale = 0;
    for (l.GoTop(); !l.Eof(); l.Skip(1)) {
        if (l.GetInteger("ERRBAN") == 1)
            continue;
        l.ReplaceLogical("SELEZIONA", r == 1);
        l.Commit();
        if (r == 1) {
            ++m_spuntati;
            m_totale = Arrotonda(2, m_totale + l.GetDouble("T_RATA"));
        }
    }
    Ricollega_griglia();
}

// Asks for confirmation, prepares the data, asks for a file name and writes. It needs an account
// accepted by Esegui and at least one tick.
bool TFM_EFXDKT::TB_GENERAClick()
{
    if (m_spuntati == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un Effetto prima di effettuale la lista."));
        return false;
    }
    const Conto_banca conto = Leggi_conto_banca(d->archivi.banche, m_conto_record);
    const QString totale =
        Formatta_picture(m_totale, {.picture = QStringLiteral("@ZE 99.999.999,99"), .decimali = 2}).trimmed();
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nGenerazione Effetti per trasferimento dati.\n\nBANCA\n") +
                            conto.banca + QStringLiteral("  - ") + conto.dipendenza +
                            QStringLiteral("\nN° Conto Corrente  ") + conto.conto +
                            QStringLiteral("\n\nTotale Effetti selezionati n° ") + QString::number(m_spuntati) +
                            QStringLiteral("\nper un importo pari a € ") + totale + QStringLiteral("\n\nConfermi ?"),
                        QStringLiteral(" Effetti "), 292) != Si)
        return false;
    const bool definitiva = CB_TIPO->currentIndex() == 1;
    // The generator works on the same table, so the grid is detached first. A failure attaches it
    // again, while success ends in Azzera_variabili, which empties the list.
    DBG_EFF->attachTable(nullptr);
    Generazione_effetti g(d->archivi, d->lavoro, d->riba);
    const Dati_riba dati = Dati_file_riba(d->archivi.ditta, conto, ED_AZIENDA->text(), ME_DATAELA->dateText(), m_note);
    bool ok = false;
    // The file name is asked for only after the preparation has succeeded; otherwise the flow
    // falls through to the failure path.
    if (g.Prepara(dati, Barra())) {
        const QString proposto = Nome_file_riba(conto.conto);
        const QString file = ui::fileDialogs().saveFile(QStringLiteral("Salva il file degli effetti"), proposto,
                                                        QStringLiteral("Tutti (*)"));
        if (file.isEmpty()) {
            // Released before the message, so that nothing stays held while the operator reads it.
            // The general release further down runs as well on this path, so Rilascia must bear
            // being called twice.
            g.Rilascia();
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSi è deciso di non salvare il file \"") + proposto +
                             QStringLiteral("\"\n\nOperazione interrotta."));
        } else {
            ok = g.Scrivi(file, definitiva, Barra());
        }
    }
    g.Rilascia();
    // After a failure or a cancelled dialog the list and its ticks remain, and the operator can
    // try again without selecting anew.
    if (!ok) {
        Ricollega_griglia();
        return false;
    }
    Mostra_messaggio(QStringLiteral("Fine Generazione."));
    Azzera_variabili();
    return true;
}

bool TFM_EFXDKT::JvImageSquare13Click()
{
    if (d->stampa.templateFileName.isEmpty())
        return false;
    // No rows are added: the designer receives just the field names, the same ones stampaSpuntati
    // uses, so a template drawn here finds its fields when printing.
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), nomiCampi(campiLavoro(d->lavoro)));
    Disegna_lista(d->stampa, &righe, d->archivi.ditta, &d->archivi.banche, m_conto_record);
    Azzera_variabili();
    return true;
}

bool TFM_EFXDKT::TB_STAMPAClick()
{
    if (m_spuntati == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un Effetto prima di effettuale la lista."));
        return false;
    }
    // The buttons count from 1 and the print counts from 0: "lo Sconto" answers 1 and becomes 0,
    // "l'Incasso" answers 2 and becomes 1.
    const int tipo =
        Messaggio_pulsanti(QStringLiteral("Distinta Presentazione Effetti per "), QStringLiteral(" Stampa "),
                           {QStringLiteral("lo Sconto"), QStringLiteral("l'Incasso")}) -
        1;
    SB_INFO->setPanelText(0, QStringLiteral(" Filtro dati per la stampa in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    DBG_EFF->attachTable(nullptr);
    const bool ok = stampaSpuntati(d->stampa, d->lavoro, d->archivi.ditta, d->archivi.banche, m_conto_record, tipo,
                                   ME_DATAELA->dateText());
    // Done whatever the outcome. Printing changes no tick, so the counters still hold and the same
    // bills can then go into the file.
    Ricollega_griglia();
    DBG_EFF->setFocus();
    return ok;
}

} // namespace vorn
