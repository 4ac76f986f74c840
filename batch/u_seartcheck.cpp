/*
 * Checks the goods prepared for one document against its article lines, using two work tables kept
 * side by side: _ARTCHK holds the rows shown in the grid, _ARTAPP the same rows for lookup by
 * code. MENUClick fills both from the chosen document and closes its archives; from then on
 * Assegna adds the prepared quantities, for scans through Leggi_codice and for saved checks
 * through Recupera. Carica_lista then rebuilds the grid from _ARTCHK under m_filtro, which the
 * printout shares. formShow must succeed first, since it creates, opens and indexes the work
 * tables. Azzera_variabili brings the form back to its state without a document.
 */
#include "batch/u_seartcheck.h"

#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/nomi_file.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ripristini/check_preparazione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace vorn {

// Set by formShow to the form shown last. The destructor clears it only if it still points to the
// form being destroyed, so users must allow for null.
TFM_SEARTCHECK *FM_SEARTCHECK = nullptr;

namespace {

const QColor kSenza_documento = ui::bgrColor(16764159);
const QColor kVerde = QColor(ui::kColorMoneyGreen);
const QColor kRosso_chiaro = ui::bgrColor(12171775);
const QColor kBanda_residua = ui::bgrColor(16762052);
const QColor kResidua = ui::bgrColor(16767487);
const QString kModello_check = QStringLiteral("Articoli - Check Preparazione Documenti.RTM");

// The result is trimmed because it goes into running message text as well as into grid cells.
QString Quantita_testo(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true})
        .trimmed();
}

// Serves twice: formShow creates _ARTCHK from it and the constructor copies widths and decimals
// into the grid columns. CODICE is 20 wide in all three layouts and the search keys are padded to
// the same 20, so that width must change everywhere together.
const Campo_tracciato kCampi_chk[] = {{"CODICE", 'C', 20, 0}, {"DESC", 'C', 90, 0},      {"QTA", 'N', 15, 3},
                                      {"QTAPRE", 'N', 15, 3}, {"CODICEBAR", 'C', 20, 0}, {"QTADIF", 'N', 15, 3},
                                      {"NLOTTO", 'C', 10, 0}};
// PUNTA carries the record number of the matching _ARTCHK row. Six digits without decimals reach
// 999999, which bounds the rows one check can link.
const Campo_tracciato kCampi_app[] = {
    {"CODICE", 'C', 20, 0}, {"QTA", 'N', 15, 3}, {"QTAPRE", 'N', 15, 3}, {"PUNTA", 'N', 6, 0}};
// Holds what Recupera needs of a saved check, the code and the prepared quantity. The quantities
// asked for come from the document as loaded at that moment.
const Campo_tracciato kCampi_rec[] = {{"CODICE", 'C', 20, 0}, {"QTAPRE", 'N', 15, 3}};

} // namespace

// The tables differ in lifetime: the shared archives are opened in formShow, the customer and
// document tables are opened by Apri_documento and closed once the lines are copied, and the work
// tables are created anew when formShow runs.
struct TFM_SEARTCHECK::Tabelle
{
    Tabella artagg{QStringLiteral("ARTAGG")}, articoli{QStringLiteral("ARTICOLI")}, ditta{QStringLiteral("DITTA")},
        fornitor{QStringLiteral("FORNITOR")}, tab_mag{QStringLiteral("TAB_MAG")};
    // TABELLA and TABMOV are neutral names: Apri_documento ties them to the header and line files
    // of the chosen kind, so the loading code reads all kinds through the same two objects.
    Tabella clienti{QStringLiteral("CLIENTI")}, testate{QStringLiteral("TABELLA")}, righe{QStringLiteral("TABMOV")};
    Tabella chk{QStringLiteral("_ARTCHK")}, app{QStringLiteral("_ARTAPP")}, rec{QStringLiteral("_ARTREC")};
};

// Builds widgets only. No table is open yet, so nothing here may read one; the buttons get their
// first visibility from Azzera_variabili, which formShow calls.
TFM_SEARTCHECK::TFM_SEARTCHECK(QWidget *owner)
    : ui::FunctionForm(owner, QStringLiteral("FM_SEARTCHECK")), m_t(std::make_unique<Tabelle>()),
      m_report(std::make_unique<report::Report>())
{
    setWindowTitle(QStringLiteral(" Articoli - Check Preparazione Documenti"));
    setStayOnTop(true);
    auto *v = new QVBoxLayout(this);
    // Creates a button, stores it in the member passed by reference and connects it to a method of
    // this form taking no arguments. TB_EXIT calls the inherited close() and is built apart.
    auto bottone = [this](QToolBar *barra, ui::ToolButton *&b, const char *nome, const QString &testo,
                          const QString &suggerimento, void (TFM_SEARTCHECK::*clic)()) {
        b = new ui::ToolButton(testo, barra, QString::fromLatin1(nome));
        b->setToolTip(suggerimento);
        // A button without focus leaves the keyboard with ED_CODICE, so scanning can go on after a
        // click.
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, this, [this, clic] { (this->*clic)(); });
    };
    m_barra = new QToolBar(this);
    m_barra->setObjectName(QStringLiteral("TB_TASTI"));
    TB_EXIT = new ui::ToolButton(QStringLiteral(" Uscita"), m_barra, QStringLiteral("TB_EXIT"));
    TB_EXIT->setToolTip(QStringLiteral("Uscita"));
    TB_EXIT->setFocusPolicy(Qt::NoFocus);
    m_barra->addWidget(TB_EXIT);
    QObject::connect(TB_EXIT, &QToolButton::clicked, this, [this] { close(); });
    bottone(m_barra, TB_IMPDOC, "TB_IMPDOC", QStringLiteral(" Seleziona documento"),
            QStringLiteral("Importa i prodotti da un Documento"), &TFM_SEARTCHECK::TB_IMPDOCClick);
    bottone(m_barra, TB_NUOVO, "TB_NUOVO", QStringLiteral(" Nuovo Documento"), QStringLiteral("Nuovo Check"),
            &TFM_SEARTCHECK::TB_NUOVOClick);
    bottone(m_barra, TB_SALVA, "TB_SALVA", QStringLiteral(" Salva dati"),
            QStringLiteral("Salva i dati del documento per un successivo riutilizzo"), &TFM_SEARTCHECK::TB_SALVAClick);
    bottone(m_barra, TB_RECUPERA, "TB_RECUPERA", QStringLiteral(" Recupera dati"),
            QStringLiteral("Recupera i dati del documento precedentemente salvati"), &TFM_SEARTCHECK::TB_RECUPERAClick);
    ui::markToolBar(m_barra);
    v->addWidget(m_barra);

    MENUDOC = new QMenu(this);
    MENUDOC->setObjectName(QStringLiteral("MENUDOC"));
    // The kind is captured by value, so each action keeps its own number once the loop has moved
    // on. Numbers given by Ordine_menu_check must be known to Tipo_documento_check, because the
    // entry is dereferenced at once for its menu text.
    for (int tipo : Ordine_menu_check()) {
        QAction *a = MENUDOC->addAction(QString::fromUtf8(Tipo_documento_check(tipo)->voce));
        a->setData(tipo);
        QObject::connect(a, &QAction::triggered, this, [this, tipo] { MENUClick(tipo); });
    }

    PN_CODICE = new QWidget(this);
    PN_CODICE->setObjectName(QStringLiteral("PN_CODICE"));
    auto *codice = new QFormLayout(PN_CODICE);
    PN_INTECOD = new QLabel(QStringLiteral("SELEZIONE ARTICOLO"), PN_CODICE);
    PN_INTECOD->setObjectName(QStringLiteral("PN_INTECOD"));
    PN_INTECOD->setAlignment(Qt::AlignCenter);
    PN_INTECOD->setAutoFillBackground(true);
    codice->addRow(PN_INTECOD);
    ED_CODICE = new ui::CodeEdit(PN_CODICE, QStringLiteral("ED_CODICE"), 20);
    BTR_ARTPRE = new ui::LookupButton(PN_CODICE, QStringLiteral("BTR_ARTPRE"));
    BTR_ARTPRE->setToolTip(QStringLiteral("Ricerca il prodotto"));
    QObject::connect(BTR_ARTPRE, &QToolButton::clicked, this, [this] { BTR_ARTPREClick(); });
    codice->addRow(QStringLiteral("Codice Prodotto"), ED_CODICE);
    ui::placeBeside(ED_CODICE, BTR_ARTPRE);
    AE_QTA = new ui::AlignEdit(PN_CODICE, QStringLiteral("AE_QTA"));
    AE_QTA->setMaxLength(13);
    AE_QTA->setNumDec(3);
    AE_QTA->setNegativo(false);
    codice->addRow(QStringLiteral("Quantità"), AE_QTA);
    v->addWidget(PN_CODICE);

    m_barra_lista = new QToolBar(this);
    m_barra_lista->setObjectName(QStringLiteral("TB_TASTI2"));
    bottone(m_barra_lista, TB_LISTA, "TB_LISTA", QStringLiteral(" Lista"), QStringLiteral("Esegue la lista"),
            &TFM_SEARTCHECK::TB_LISTAClick);
    bottone(m_barra_lista, TB_ORDINA, "TB_ORDINA", QStringLiteral(" Ordina per Codice"),
            QStringLiteral("Ordina il documento per codice prodotto"), &TFM_SEARTCHECK::TB_ORDINAClick);
    bottone(m_barra_lista, TB_NATURALE, "TB_NATURALE", QStringLiteral(" Ordine naturale"),
            QStringLiteral("Ordina il documento per inserimento"), &TFM_SEARTCHECK::TB_NATURALEClick);
    bottone(m_barra_lista, TB_FILTRA, "TB_FILTRA", QStringLiteral(" Differenze"),
            QStringLiteral("Seleziona solo i prodotti con quantità differenti"), &TFM_SEARTCHECK::TB_FILTRAClick);
    bottone(m_barra_lista, TB_AZZERA, "TB_AZZERA", QStringLiteral(" Ripristino Qtà"),
            QStringLiteral("Azzera le quantità per un nuovo check"), &TFM_SEARTCHECK::TB_AZZERAClick);
    ui::markToolBar(m_barra_lista);
    v->addWidget(m_barra_lista);

    const QString g = QStringLiteral("DBG_CHK");
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza) {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza);
    };
    std::vector<ui::GridColumn> c{col("CODICE", "codice", 0, 'C', 150),   col("DESC", "descrizione", 0, 'C', 300),
                                  col("NLOTTO", "lotto", 0, 'C', 90),     col("QTA", "qtà", 0, 'N', 90),
                                  col("QTAPRE", "preparata", 1, 'N', 90), col("QTADIF", "residua", 2, 'N', 90)};
    // Width and decimals are found by field name, so QTA gets 15 and 3. A column whose name is not
    // in kCampi_chk keeps its default values.
    for (ui::GridColumn &x : c) {
        for (const Campo_tracciato &k : kCampi_chk)
            if (x.field == QLatin1String(k.nome)) {
                x.fieldWidth = k.larghezza;
                x.decimals = k.decimali;
            }
        if (x.type == 'N')
            x.getText = [](const QVariant &q) { return Quantita_testo(q.toDouble()); };
        // The colour is worked out per row from the two quantities: 10 asked and 4 prepared gives
        // light red, 10 and 10 gives an invalid QColor, that is no colour of its own.
        if (x.field == u"QTA")
            x.rowColor = [](const ui::GridRow &r) {
                return r.value(QStringLiteral("QTA")).toDouble() != r.value(QStringLiteral("QTAPRE")).toDouble()
                           ? kRosso_chiaro
                           : QColor();
            };
        if (x.field == u"QTAPRE")
            x.color = kVerde;
        if (x.field == u"QTADIF")
            x.color = kResidua;
    }
    // The band number of a column counts into this list: 0 for the document title, 1 for the
    // prepared quantity, 2 for the residual one. The title band must stay first, because MENUClick
    // and Azzera_variabili rewrite bande[0].
    m_griglia = std::make_unique<Lista_selezione>(
        this, g, std::move(c),
        std::vector<ui::GridBand>{{QStringLiteral("SELEZIONARE UN DOCUMENTO")},
                                  {QStringLiteral("QTA'"), false, true, kVerde},
                                  {QStringLiteral("QTA'"), false, true, kBanda_residua}});
    v->addWidget(m_griglia->griglia, 1);
    SB_INFO = new ui::StatusBar(this);
    v->addWidget(SB_INFO);
    resize(900, 600);
}

TFM_SEARTCHECK::~TFM_SEARTCHECK()
{
    if (FM_SEARTCHECK == this)
        FM_SEARTCHECK = nullptr;
    // Runs while the tables, the grid and the report still exist; the members are destroyed only
    // after this body.
    finishClose();
}

// Returns false at the first step that fails. Only after true are the work tables open and
// indexed, as the rest of the form expects.
bool TFM_SEARTCHECK::formShow()
{
    FM_SEARTCHECK = this;
    Tabelle &t = *m_t;
    const QString area = Sessione_corrente().Area_comune_2;
    auto crea = [&area](Tabella &w, const char *file, const Campo_tracciato *campi, size_t n) {
        return Crea_tabella_lavoro(w, Tracciato_lavoro(area, QString::fromLatin1(file), campi, n));
    };
    Tabella catalogo(QStringLiteral("TABM2"));
    // The order matters: the chain stops at the first failure, and the work files must be created
    // before Apri_file_tabella opens them. The document tables are missing here because their
    // files depend on the kind chosen later.
    if (!crea(t.chk, "_ARTCHK.DBF", kCampi_chk, std::size(kCampi_chk)) ||
        !crea(t.app, "_ARTAPP.DBF", kCampi_app, std::size(kCampi_app)) ||
        !crea(t.rec, "_ARTREC.DBF", kCampi_rec, std::size(kCampi_rec)) ||
        !Apri_archivi(false, {&t.artagg, &t.articoli, &t.ditta, &t.fornitor, &t.tab_mag}, {}, catalogo, true) ||
        !Apri_file_tabella(t.chk, true, QStringLiteral("_ARTCHK.DBF"), {}, area, true) ||
        !Apri_file_tabella(t.app, true, QStringLiteral("_ARTAPP.DBF"), {}, area, true) ||
        !Apri_file_tabella(t.rec, true, QStringLiteral("_ARTREC.DBF"), {}, area, true))
        return false;
    // Both tables get one index on CODICE, selected by SetOrder(1); SetOrder(0) goes back to
    // record order, which is the order of the document lines. _ARTREC has no index, as it is read
    // from top to bottom.
    try {
        t.chk.Index(QDir(area).filePath(QStringLiteral("_ARTCHK.NTX")).toStdString(), QStringLiteral("CODICE"));
        t.app.Index(QDir(area).filePath(QStringLiteral("_ARTAPP.NTX")).toStdString(), QStringLiteral("CODICE"));
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    // Comes last because it empties the work tables and reads TAB_MAG, which must be open by now.
    Azzera_variabili();
    return true;
}

// A widget placed on a toolbar is shown or hidden through the QAction that carries it, not through
// the widget itself, so that action is looked for in both bars.
void TFM_SEARTCHECK::Mostra_pulsante(ui::ToolButton *b, bool visibile)
{
    for (QToolBar *barra : {m_barra, m_barra_lista})
        for (QAction *a : barra->actions())
            if (barra->widgetForAction(a) == b)
                a->setVisible(visibile);
}

// Returns to the state without a document from wherever the form is: first show, cancelled choice,
// failed load, saved or abandoned check. The prepared quantities are lost here, so a save must
// come before it. Closing the document archives is left to Chiudi_documento.
void TFM_SEARTCHECK::Azzera_variabili()
{
    Tabelle &t = *m_t;
    // Override cursors are stacked, so after an interrupted step one restore may not be enough.
    // The loop removes them all, including those set elsewhere in the application.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Ripristina_ambiente_tabelle();
    if (t.app.IsOpen()) {
        t.app.SetOrder(1);
        t.app.Zap();
    }
    if (t.chk.IsOpen()) {
        t.chk.SetOrder(0);
        t.chk.Zap();
    }
    m_griglia->Svuota();
    for (ui::ToolButton *b : {TB_NUOVO, TB_SALVA, TB_RECUPERA, TB_LISTA, TB_ORDINA, TB_NATURALE, TB_FILTRA, TB_AZZERA})
        Mostra_pulsante(b, false);
    Mostra_pulsante(TB_EXIT, true);
    Mostra_pulsante(TB_IMPDOC, true);
    m_barra_lista->setVisible(false);
    m_filtro = false;
    TB_FILTRA->setText(QStringLiteral(" Differenze"));
    QPalette p = PN_INTECOD->palette();
    p.setColor(QPalette::Window, kSenza_documento);
    PN_INTECOD->setPalette(p);
    PN_CODICE->setEnabled(false);
    ED_CODICE->clear();
    AE_QTA->clear();
    m_conferma = true;
    m_titolo.clear();
    std::vector<ui::GridBand> bande = m_griglia->griglia->bands();
    bande[0].caption = QStringLiteral("SELEZIONARE UN DOCUMENTO");
    m_griglia->griglia->setBands(bande);
    t.tab_mag.GoTop();
    // Stays empty when TAB_MAG has no record. BTR_ARTPREClick passes the value on to the article
    // list.
    m_gruusati = t.tab_mag.IsOpen() && !t.tab_mag.Eof() ? t.tab_mag.GetTrimString("GRUUSATI").toUpper() : QString();
    m_file_check.clear();
    m_cartella = Sessione_corrente().Cartella_programma;
    // Separators of both kinds are cut, however many there are, so the path built later has a
    // single slash before DATICHECK.
    while (m_cartella.endsWith(u'\\') || m_cartella.endsWith(u'/'))
        m_cartella.chop(1);
    SB_INFO->setSimpleText(QStringLiteral(" Selezionare un Documento da elaborare"));
}

void TFM_SEARTCHECK::TB_IMPDOCClick()
{
    MENUDOC->popup(QCursor::pos());
}

// Needs a kind known to Tipo_documento_check, which MENUClick tests first. Closing before opening
// lets the same three objects move to the files of another kind; on failure those that did open
// are closed again.
bool TFM_SEARTCHECK::Apri_documento(int tipo)
{
    Tabelle &t = *m_t;
    const Tipo_check *k = Tipo_documento_check(tipo);
    Chiudi_documento();
    Tabella catalogo(QStringLiteral("TABM2"));
    // The second list names the files position by position for the first, so both must keep the
    // same order.
    if (!Apri_archivi(false, {&t.clienti, &t.testate, &t.righe},
                      {QStringLiteral("CLIENTI"), QString::fromLatin1(k->testate), QString::fromLatin1(k->righe)},
                      catalogo, true)) {
        Chiudi_documento();
        return false;
    }
    return true;
}

// Skips tables that are not open, so it can follow a partial opening or an earlier close, as the
// error paths of MENUClick need.
void TFM_SEARTCHECK::Chiudi_documento()
{
    Tabelle &t = *m_t;
    for (Tabella *x : {&t.clienti, &t.testate, &t.righe})
        if (x->IsOpen())
            x->Close();
}

// Runs the whole load: choose a document, copy its article lines, close the archives, switch the
// form to the loaded state, then take up a saved check if there is one. An unknown kind or a
// failed opening leaves the form as it was; a later failure goes back through Azzera_variabili.
void TFM_SEARTCHECK::MENUClick(int tipo)
{
    Tabelle &t = *m_t;
    const Tipo_check *k = Tipo_documento_check(tipo);
    if (!k || !Apri_documento(tipo))
        return;
    int record = 0;
    // Each list works on the header table just opened and gives back a record number; zero or less
    // is treated as no choice. FORNITOR has been open since formShow, CLIENTI only since
    // Apri_documento.
    switch (tipo) {
    case 1:
        record = Apri_lista_ordini_clienti(t.testate, &t.clienti, 1, true, {}, {});
        break;
    case 2:
        record = Apri_lista_fatture(t.testate, &t.clienti, nullptr, nullptr, nullptr, 1);
        break;
    case 3:
        record = Apri_lista_ddt({.tipo = Lista_documenti::Ddt,
                                 .testate = &t.testate,
                                 .ordine = 1,
                                 .clienti = &t.clienti,
                                 .fornitori = &t.fornitor});
        break;
    case 4:
        record = Apri_lista_preventivi_clienti(t.testate, &t.clienti, 1, true, {}, {});
        break;
    case 5:
        record = Apri_lista_preventivi_fornitori(t.testate, &t.fornitor, 1, true, {}, {});
        break;
    case 6:
        record = Apri_lista_ordini_fornitori(t.testate, &t.fornitor, 1, true, {}, {});
        break;
    default:
        record = Apri_lista_movimenti(t.testate, &t.clienti, &t.fornitor, nullptr, nullptr, 1);
        break;
    }
    if (record <= 0) {
        Chiudi_documento();
        Azzera_variabili();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SB_INFO->setSimpleText(QStringLiteral(" Selezione dati in corso. Attendere ..."));
    t.testate.Go(uint32_t(record));
    const int numero = t.testate.GetInteger(k->numero);
    const QDate data = t.testate.GetDate(k->data);
    // CODCAUSA is read only for kinds marked with a causale; the others carry 0 into the line
    // search and the file name.
    const int causale = k->causale ? t.testate.GetInteger("CODCAUSA") : 0;
    m_titolo = Titolo_check(*k, numero, data);
    std::vector<ui::GridBand> bande = m_griglia->griglia->bands();
    bande[0].caption = m_titolo;
    m_griglia->griglia->setBands(bande);
    // The name comes from kind, number, date and causale, which is how choosing the same document
    // again finds its earlier check.
    m_file_check = QDir(m_cartella).filePath(QStringLiteral("DATICHECK/") + Nome_file_check(*k, numero, data, causale));

    int righe = 0;
    try {
        // Emptying both tables in order 0 lets the rows be appended in document order, which
        // TB_NATURALEClick later shows again.
        t.app.SetOrder(0);
        t.app.Zap();
        t.chk.SetOrder(0);
        t.chk.Zap();
        t.articoli.SetOrder(1);
        for (const Riga_check &r : Righe_documento_check(t.righe, *k, numero, data, causale)) {
            // Lines of another type or without a code are passed over in silence; only an article
            // missing from ARTICOLI gets a message.
            if (r.tipo != u"A" || r.codice.isEmpty())
                continue;
            t.articoli.SetOrder(1);
            // A successful Seek is not enough: the code of the record, in upper case, must equal
            // that of the line. This also means the codes stored in the work tables are upper
            // case, which Assegna relies on.
            if (!t.articoli.Seek(Chiave_articolo(r.codice, ART_CODICE)) ||
                t.articoli.GetTrimString("CODICE").toUpper() != r.codice) {
                // Told at once, as the line is read.
                QApplication::restoreOverrideCursor();
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPRODOTTO : ") + r.codice + QStringLiteral("\n\n") +
                                 QStringLiteral("Il prodotto è inesistente in tabella ARTICOLI.") +
                                 QStringLiteral("\n\n") + QStringLiteral("Prodotto non considerato."));
                // Lifted for the message, the wait cursor is set again so that exactly one
                // override is left for the restore after the loop.
                QApplication::setOverrideCursor(Qt::WaitCursor);
                continue;
            }
            t.chk.AppendBlank();
            t.chk.ReplaceString("CODICE", r.codice);
            t.chk.ReplaceString("DESC", r.descrizione);
            t.chk.ReplaceDouble("QTA", r.quantita);
            // Nothing is prepared yet, so the residual starts as the full quantity: a line asking
            // for 10 opens with QTADIF 10.
            t.chk.ReplaceDouble("QTADIF", r.quantita);
            t.chk.ReplaceString("CODICEBAR", t.articoli.GetTrimString("CODICEBAR"));
            t.chk.ReplaceString("NLOTTO", r.lotto);
            t.chk.Commit();
            // The number of the row just appended becomes the link from _ARTAPP to _ARTCHK. A code
            // found on two lines gets two linked pairs of rows, not one summed row.
            const uint32_t punta = t.chk.RecNo();
            t.app.AppendBlank();
            t.app.ReplaceString("CODICE", r.codice);
            t.app.ReplaceDouble("QTA", r.quantita);
            t.app.ReplaceDouble("PUNTA", punta);
            t.app.Commit();
            ++righe;
        }
    } catch (const TableError &e) {
        QApplication::restoreOverrideCursor();
        Mostra_errore_tabella(e);
        Chiudi_documento();
        Azzera_variabili();
        return;
    }
    QApplication::restoreOverrideCursor();
    t.app.SetOrder(1);
    // The lines now live in the work tables, so the archives need not stay open during the check.
    // Changes made to the document from here on are not seen until it is loaded again.
    Chiudi_documento();
    // Also reached when the document has lines but all of them were skipped above.
    if (righe == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento senza Prodotti."));
        Azzera_variabili();
        return;
    }
    // Tested once for two decisions: whether TB_RECUPERA is shown and whether the saved check is
    // taken up below.
    const bool salvato = QFileInfo::exists(m_file_check);
    Mostra_pulsante(TB_IMPDOC, false);
    for (ui::ToolButton *b : {TB_NUOVO, TB_ORDINA, TB_NATURALE, TB_AZZERA, TB_LISTA, TB_FILTRA, TB_SALVA})
        Mostra_pulsante(b, true);
    Mostra_pulsante(TB_RECUPERA, salvato);
    m_barra_lista->setVisible(true);
    QPalette p = PN_INTECOD->palette();
    p.setColor(QPalette::Window, kVerde);
    PN_INTECOD->setPalette(p);
    PN_CODICE->setEnabled(true);
    ED_CODICE->clear();
    AE_QTA->clear();
    SB_INFO->setSimpleText(QString());
    Carica_lista();
    if (salvato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl documento risulta già elaborato.\n\nVerranno ripristinati "
                                        "i dati dell'ultimo check."));
        m_conferma = false;
        // On false Recupera has already reset the form and disabled the code panel, so the focus
        // is not moved there.
        if (!Recupera(false))
            return;
    }
    ED_CODICE->setFocus();
}

// Rebuilds the grid in the current order of _ARTCHK. Filling it moves the table, so the record is
// noted first and put back if its number still exists; callers that want to start from the first
// row call GoTop beforehand.
void TFM_SEARTCHECK::Carica_lista()
{
    Tabella &c = m_t->chk;
    const uint32_t record = c.RecNo();
    m_griglia->Carica(c, {}, [this, &c] { return !m_filtro || c.GetDouble("QTADIF") != 0; });
    if (record > 0 && record <= c.RecCount())
        c.Go(record);
}

void TFM_SEARTCHECK::Segnale_errore()
{
    // Four tones of 400 Hz, 500 ms each: the platform's beep.
    for (int i = 0; i < 4; ++i)
        QApplication::beep();
    // Counts signals, not tones: one call adds 1 for its four beeps.
    ++m_segnali;
}

// Hands a quantity out to the lines of one code and writes the result to both work tables. The
// rows are read into vectors sharing one index, Assegna_quantita divides the amount in memory, and
// only then are the tables written. The code must arrive trimmed and in upper case, as both
// callers provide it. A missing code gives -1, which callers tell apart from a rest of 0 or more.
double TFM_SEARTCHECK::Assegna(const QString &codice, double quantita)
{
    Tabelle &t = *m_t;
    t.app.SetOrder(1);
    std::vector<uint32_t> record;
    std::vector<double> qta, preparata;
    // The key must fill the whole field, so AB1 is followed by 17 blanks. A code longer than 20 is
    // cut for the search but then fails the exact comparison in the loop.
    const QString chiave = codice.leftJustified(20, u' ', true);
    // Equal codes stand next to each other in the index, so the walk can end at the first
    // different one.
    for (t.app.Seek(chiave); !t.app.Eof() && t.app.GetTrimString("CODICE") == codice; t.app.Skip()) {
        record.push_back(t.app.RecNo());
        qta.push_back(t.app.GetDouble("QTA"));
        preparata.push_back(t.app.GetDouble("QTAPRE"));
    }
    if (record.empty())
        return -1;
    const std::vector<double> prima = preparata;
    const double resto = Assegna_quantita(quantita, qta, preparata);
    for (size_t i = 0; i < record.size(); ++i) {
        // Lines whose share did not change are not written again. Changed shares are written even
        // when a rest remains.
        if (preparata[i] == prima[i])
            continue;
        t.app.Go(record[i]);
        t.app.ReplaceDouble("QTAPRE", preparata[i]);
        t.app.Commit();
        // PUNTA is a record number, so the right row is reached whichever order the user has
        // chosen for the list.
        t.chk.Go(uint32_t(t.app.GetInteger("PUNTA")));
        t.chk.ReplaceDouble("QTAPRE", preparata[i]);
        // Rounding matters because the filter compares QTADIF with exact zero: 0.3 asked less
        // 0.30000000000000004 prepared would leave a tiny remainder and keep a finished line open.
        t.chk.ReplaceDouble("QTADIF", Arrotonda(3, t.chk.GetDouble("QTA") - preparata[i]));
        t.chk.Commit();
    }
    return resto;
}

// Turns the text into an article record and passes that record's CODICE to Assegna, so a barcode
// and the article code it belongs to count on the same lines. If the code is unknown or not in the
// document, the fields keep their content for correction.
void TFM_SEARTCHECK::Leggi_codice()
{
    Tabelle &t = *m_t;
    const QString testo = ED_CODICE->text().trimmed();
    if (testo.isEmpty())
        return;
    // A quantity not above zero counts as 1, so three scans without a typed quantity add 3.
    const double quantita = AE_QTA->value() > 0 ? AE_QTA->value() : 1;
    int record = 0;
    // The barcode is tried before the article code, so a text that is the barcode of one article
    // and the code of another resolves to the first.
    for (int ordine : {ART_CODICEBAR, ART_CODICE}) {
        // The scan as it stands: the characters to strip are the list's.
        Articolo_cercato c{.testo = testo,
                           .ordine = ordine,
                           .articoli = &t.articoli,
                           .altre_chiavi = false,
                           .scegli_aggiuntivi = false};
        if ((record = Trova_articolo(c)) > 0)
            break;
    }
    // Last attempt, through ARTAGG: codice goes in as the scanned text and is read back as an
    // article code, which must then match a record of ARTICOLI exactly. Otherwise record stays
    // without a value above zero and the scan is refused.
    if (record <= 0) {
        QString codice = testo;
        if (Trova_articolo_per_campo(t.artagg, t.articoli, codice, false, 2, {}) > 0 && !codice.trimmed().isEmpty()) {
            t.articoli.SetOrder(1);
            if (t.articoli.Seek(codice.leftJustified(20, u' ', true)) &&
                t.articoli.GetTrimString("CODICE").toUpper() == codice.trimmed().toUpper())
                record = int(t.articoli.RecNo());
        }
    } else {
        // Both branches must leave ARTICOLI on the article found, because its CODICE is read from
        // the current record below.
        t.articoli.Go(uint32_t(record));
    }
    if (record <= 0) {
        Segnale_errore();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCODICE NON PRESENTE IN TABELLA ARTICOLI."));
        return;
    }
    const QString codice = t.articoli.GetTrimString("CODICE").toUpper();
    double resto = 0;
    try {
        resto = Assegna(codice, quantita);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return;
    }
    if (resto < 0) {
        Segnale_errore();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCODICE NON PRESENTE NEL DOCUMENTO."));
        return;
    }
    Carica_lista();
    // With the filter on, this scan may have closed the last open line and left the list empty. In
    // that case the user is told and the full list comes back.
    if (m_filtro) {
        bool aperte = false;
        for (t.chk.GoTop(); !t.chk.Eof() && !aperte; t.chk.Skip())
            aperte = t.chk.GetDouble("QTADIF") != 0;
        t.chk.GoTop();
        if (!aperte) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPreparazione Prodotti Completata."));
            Imposta_filtro(false);
        }
    }
    // Comes after the reload, so the grid already shows whatever Assegna wrote before the excess
    // is reported.
    if (resto > 0) {
        Segnale_errore();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nQTA' SELEZIONATA SUPERIORE A QUELLA PRESENTE NEL DOCUMENTO."));
        return;
    }
    ED_CODICE->clear();
    AE_QTA->clear();
    ED_CODICE->setFocus();
}

void TFM_SEARTCHECK::BTR_ARTPREClick()
{
    Tabelle &t = *m_t;
    if (!PN_CODICE->isEnabled())
        return;
    t.articoli.SetOrder(1);
    const int r = Apri_lista_articoli(t.articoli, {.codice = ED_CODICE->text(), .caratteri = m_gruusati, .ordine = 1});
    if (r != 0) {
        // The list can return a record number with a minus sign, and the record is its absolute
        // value: -12 goes to record 12. Zero means nothing was chosen.
        t.articoli.Go(uint32_t(r < 0 ? -r : r));
        ED_CODICE->setText(t.articoli.GetTrimString("CODICE"));
        // The chosen code takes the same path as a scan, so it is counted at once with the
        // quantity in AE_QTA.
        Leggi_codice();
    }
    ED_CODICE->setFocus();
}

bool TFM_SEARTCHECK::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w != ED_CODICE)
        return false;
    const int k = e->key();
    // In the code field these two keys are reported as handled and do nothing.
    if (k == Qt::Key_F4 || k == Qt::Key_F10)
        return true;
    // Tab ends a code just as Enter does, so it does not carry the focus away from the field; a
    // key value of 0 is accepted as an ending too.
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == 0) {
        Leggi_codice();
        return true;
    }
    return false;
}

// Switches between all lines and those with a difference. m_filtro becomes true only if an open
// line is found, so asking for differences on a finished check gives a message and the full list.
// The button text names what the next click will do, not the present state.
void TFM_SEARTCHECK::Imposta_filtro(bool attivo)
{
    Tabella &c = m_t->chk;
    m_filtro = false;
    std::optional<Clessidra> clessidra;
    if (attivo) {
        SB_INFO->setSimpleText(QStringLiteral(" Selezione differenze in corso. Attendere ..."));
        clessidra.emplace();
        bool aperte = false;
        for (c.GoTop(); !c.Eof() && !aperte; c.Skip())
            aperte = c.GetDouble("QTADIF") != 0;
        if (!aperte)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTutti i prodotti sono stati preparati correttamente."));
        m_filtro = aperte;
    }
    TB_FILTRA->setText(m_filtro ? QStringLiteral(" Tutti i prodotti") : QStringLiteral(" Differenze"));
    // Carica_lista keeps the current record, so without this step the table would stay where the
    // search loop stopped.
    c.GoTop();
    Carica_lista();
    Fine_filtro_codice();
    SB_INFO->setSimpleText(m_filtro ? QStringLiteral(" SOLO PRODOTTI CON QTA' DIFFERENTI") : QString());
}

void TFM_SEARTCHECK::Fine_filtro_codice()
{
    ED_CODICE->clear();
    AE_QTA->clear();
    ED_CODICE->setFocus();
}

void TFM_SEARTCHECK::TB_FILTRAClick()
{
    // Works from the filter actually in force, so a request refused for lack of differences is
    // tried anew at the next click.
    Imposta_filtro(!m_filtro);
}

void TFM_SEARTCHECK::TB_ORDINAClick()
{
    if (m_t->chk.RecCount() == 0)
        return;
    // The order stays selected on the table, so later reloads and the printout follow it until a
    // step such as TB_NATURALEClick or a quantity reset goes back to order 0.
    m_t->chk.SetOrder(1);
    m_t->chk.GoTop();
    Carica_lista();
}

void TFM_SEARTCHECK::TB_NATURALEClick()
{
    m_t->chk.SetOrder(0);
    m_t->chk.GoTop();
    Carica_lista();
}

// Puts all lines back to unprepared in both tables, which must agree: Assegna reckons from the
// QTAPRE of _ARTAPP, the grid shows that of _ARTCHK. False means only that the user declined;
// after a table error the message is shown, the list is reloaded and the result is still true.
bool TFM_SEARTCHECK::Azzera_quantita(bool chiedi)
{
    if (chiedi && Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vogliono ripristinare le qtà ?"),
                                  QStringLiteral("Ripristino"), 292) != Si)
        return false;
    Tabelle &t = *m_t;
    m_conferma = true;
    const Clessidra clessidra;
    SB_INFO->setSimpleText(QStringLiteral(" Ripristino in corso. Attendere"));
    m_filtro = false;
    TB_FILTRA->setText(QStringLiteral(" Differenze"));
    try {
        t.chk.SetOrder(0);
        for (t.chk.GoTop(); !t.chk.Eof(); t.chk.Skip()) {
            t.chk.ReplaceDouble("QTAPRE", 0);
            // A line asking for 10 with 4 prepared goes from a residual of 6 back to 10.
            t.chk.ReplaceDouble("QTADIF", t.chk.GetDouble("QTA"));
            t.chk.Commit();
        }
        // QTAPRE is not part of the index key, so writing it does not shift the rows being walked,
        // whichever order is active.
        for (t.app.GoTop(); !t.app.Eof(); t.app.Skip()) {
            t.app.ReplaceDouble("QTAPRE", 0);
            t.app.Commit();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    SB_INFO->setSimpleText(QString());
    t.chk.GoTop();
    t.app.SetOrder(1);
    Carica_lista();
    return true;
}

void TFM_SEARTCHECK::TB_AZZERAClick()
{
    Azzera_quantita(m_conferma);
}

// Replays a saved check against the document as it is loaded now. False means the file could not
// be read and the form has been reset; declining the question returns true, as nothing has
// changed.
bool TFM_SEARTCHECK::Recupera(bool chiedi)
{
    if (chiedi && Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nVerranno ripristinate le qtà a zero e\nreimpostate "
                                                 "in base all'ultimo check.\n\nConfermi ?"),
                                  QStringLiteral("Salva"), 292) != Si)
        return true;
    Tabelle &t = *m_t;
    m_conferma = false;
    // Assegna builds on what is already prepared, so the quantities must return to zero first;
    // restoring a saved 4 over a present 4 would otherwise count them twice.
    Azzera_quantita(false);
    const QString stato = SB_INFO->simpleText();
    SB_INFO->setSimpleText(QStringLiteral(" Recupero dati in corso. Attendere ..."));
    const Clessidra clessidra;
    try {
        // Emptied first, so that a second restore does not read the rows of the previous one
        // again.
        t.rec.Zap();
        t.rec.AppendFrom(m_file_check.toStdString());
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile il recupero dei dati.\n\nFile lavoro.\n\n") +
                         QString::fromUtf8(e.what()));
        Azzera_variabili();
        return false;
    }
    // The file has one row per document line, so a code may come up more than once. Its amounts
    // are handed out one after the other and need not land on the lines they came from.
    for (t.rec.GoTop(); !t.rec.Eof(); t.rec.Skip()) {
        const double q = t.rec.GetDouble("QTAPRE");
        // Skipping lines with nothing prepared also avoids a message for codes that have left the
        // document without ever being counted.
        if (q <= 0)
            continue;
        const QString codice = t.rec.GetTrimString("CODICE").toUpper();
        // A rest above zero means the document now asks for less than was checked: 10 saved
        // against 7 asked reports 3.
        const double resto = Assegna(codice, q);
        const QString coda = QStringLiteral("\n\nProbabilmente sono state effettuate modifiche\nsul documento "
                                            "successivamente all'ultimo check.");
        if (resto < 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLETTURA DA RECUPERO DATI\n\nCODICE : ") + codice +
                             QStringLiteral("\nQTA' : ") + Quantita_testo(q) +
                             QStringLiteral("\n\nCodice non più presente nel documento anche\nse ne è stata già "
                                            "controllata la qtà.") +
                             coda);
        else if (resto > 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLETTURA DA RECUPERO DATI\n\nCODICE : ") + codice +
                             QStringLiteral("\nQTA' RESIDUA : ") + Quantita_testo(resto) +
                             QStringLiteral("\n\nLa qtà controllata in precedende è superiore alla\nqtà presente nel "
                                            "documento.") +
                             coda);
    }
    // Assegna has moved both tables, so the list starts again from the first document line, in
    // natural order.
    t.chk.SetOrder(0);
    t.chk.GoTop();
    t.app.SetOrder(1);
    Carica_lista();
    SB_INFO->setSimpleText(stato);
    return true;
}

void TFM_SEARTCHECK::TB_RECUPERAClick()
{
    Recupera(m_conferma);
}

// Saves _ARTAPP, whose rows Recupera reads back later. Success ends the check and empties the
// form. A failure is collected in errore instead of leaving early, so the index order is restored
// and the document stays loaded for another try.
void TFM_SEARTCHECK::TB_SALVAClick()
{
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nConfermi il salvataggio dei dati ?"), QStringLiteral("Salva"),
                        292) != Si)
        return;
    Tabelle &t = *m_t;
    const QString stato = SB_INFO->simpleText();
    SB_INFO->setSimpleText(QStringLiteral(" Salvataggio in corso. Attendere ..."));
    std::optional<Clessidra> clessidra(std::in_place);
    // With order 0 the rows are copied in document order, however the list is sorted at the
    // moment.
    t.chk.SetOrder(0);
    t.app.SetOrder(0);
    QString errore;
    const QString nuovo = m_file_check + QStringLiteral(".tmp");
    // The first save creates the folder and any missing parents; a folder that already exists
    // counts as success.
    if (!QDir().mkpath(QFileInfo(m_file_check).absolutePath())) {
        errore = QStringLiteral("Cartella ") + QFileInfo(m_file_check).absolutePath() + QStringLiteral(" non creata.");
    } else {
        // Written aside, then put in place: a failed copy leaves the last check.
        try {
            QFile::remove(nuovo);
            t.app.CopyFile(nuovo.toStdString());
            // QFile::rename does not replace an existing file, so the target name has to be free
            // first.
            QFile::remove(m_file_check);
            if (!QFile::rename(nuovo, m_file_check))
                errore = QStringLiteral("File ") + m_file_check + QStringLiteral(" non scritto.");
        } catch (const TableError &e) {
            errore = QString::fromUtf8(e.what());
        }
        // After a successful rename nothing is left under this name and the call has no effect;
        // otherwise it clears the copy away.
        QFile::remove(nuovo);
    }
    t.app.SetOrder(1);
    // The guard is ended here, before either message, instead of lasting to the end of the method.
    clessidra.reset();
    if (!errore.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel salvataggio dei dati.\n\nFile di salvataggio non "
                                        "generato.\n\n") +
                         errore);
        t.chk.GoTop();
        Carica_lista();
        SB_INFO->setSimpleText(stato);
        return;
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati salvati."));
    Azzera_variabili();
}

void TFM_SEARTCHECK::TB_NUOVOClick()
{
    // Only the work tables are emptied on yes; a check file saved earlier is not touched and can
    // be taken up again.
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi è sicuri di uscire senza salvare i dati elaborati ?"),
                        QStringLiteral("Ripristino"), 292) == Si)
        Azzera_variabili();
}

void TFM_SEARTCHECK::TB_LISTAClick()
{
    Tabelle &t = *m_t;
    report::Report &r = *m_report;
    // The built-in layout is the fallback when the template cannot be loaded. The template is
    // tried again at each print, so one added later is picked up without reopening the form.
    if (!Carica_modello_report(r, kModello_check)) {
        r.templateFileName.clear();
        r.loadFromXml(Layout_interno());
    }
    r.layout().tag = m_filtro ? 1 : 0;
    // Uses the same condition as Carica_lista, so the printout holds the rows of the list in the
    // same order. The two conditions have to change together.
    auto righe = Righe_tabella_stampa(t.chk, [this, &t] { return !m_filtro || t.chk.GetDouble("QTADIF") != 0; });
    t.ditta.GoTop();
    Stampa_lista(r, *righe, t.ditta, {{QStringLiteral("LBS_INTEDOC"), m_titolo}}, false);
    // Printing reads through _ARTCHK, so the table goes back to its first row before the list is
    // reloaded.
    t.chk.GoTop();
    Carica_lista();
    Fine_filtro_codice();
}

} // namespace vorn
