/*
 * Fetches the DDT packages of one store over FTP, lists them for ticking, loads the ticked ones
 * into the stock archives and prints them. Two work tables carry the data between steps: one row
 * per package in filezip, the article rows in righe, joined by number plus date. TB_ELABORAClick
 * downloads and checks the packages and fills both tables; the grids then show them, and
 * TB_GENERAClick or TB_STAMPAClick works on what is ticked. The calls have an order: formShow must
 * have opened the tables, and the load relies on the store settings read by Controlla_negozio
 * during the download step. Azzera_variabili is the common way back, emptying both work tables and
 * returning to the selection page.
 */
#include "exchange/u_seddtcar.h"

#include "exchange/stampa_scambi.h"
#include "exchange/tasti_scambi.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/senza_zeri.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "lib/scambio/consegne_negozi.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "selezioni/lista_selezione.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace vorn {

TFM_SEDDTCAR *FM_SEDDTCAR = nullptr;

namespace {

// Row colours of the package list, used by rowColor in the constructor: the first for a loaded
// package, the second for one that carries a note and is not loaded.
const QColor kCaricato = ui::bgrColor(13565951);
const QColor kErrore = ui::bgrColor(8684799);
const QString kTitolo = QStringLiteral(" Carico automatico DDT ");

// Builds the key that joins the two work tables. It must equal, character for character, what the
// index expression STR(NUMERO,6)+DTOS(DATA) yields, because Mostra_righe uses it as a scope and
// TB_STAMPAClick as a Seek value. Number 42 of 5 March 2024 is indexed as four blanks, 42, then
// 20240305. Changing the width here means changing both index expressions too.
QString chiavePacchetto(int numero, const QDate &data)
{
    return Numero_con_spazi(numero, 6) + Data_chiave(data);
}

} // namespace

// Holds the tables and the store state for the life of the form, so the handlers share record
// pointers, orders and scopes. A handler that moves a table therefore has to leave it where the
// next one expects it.
struct TFM_SEDDTCAR::Impl
{
    // The permanent archives, opened together by formShow. After a load, Riapri_archivi closes and
    // reopens a subset of them.
    Tabella areedit{QStringLiteral("AREEDIT")}, articoli{QStringLiteral("ARTICOLI")},
        causamag{QStringLiteral("CAUSAMAG")}, classi{QStringLiteral("CLASSI")}, depositi{QStringLiteral("DEPOSITI")},
        ditta{QStringLiteral("DITTA")}, fornitor{QStringLiteral("FORNITOR")}, gruppi{QStringLiteral("GRUPPI")},
        listini{QStringLiteral("LISTINI")}, movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")},
        negozi{QStringLiteral("NEGOZI")}, tab_mag{QStringLiteral("TAB_MAG")}, tipoprod{QStringLiteral("TIPOPROD")},
        tipostma{QStringLiteral("TIPOSTMA")};
    // The two work tables. The second is named _NEGDDT here, while formShow creates and opens its
    // file as _NEGDDTC.DBF.
    Tabella filezip{QStringLiteral("_FILEZIP")}, righe{QStringLiteral("_NEGDDT")};
    // Filled by Controlla_negozio during the download step and read again by TB_GENERAClick for
    // the folder and the load options, so the list must come from a completed TB_ELABORAClick.
    Negozio negozio;
    // Store number read from DITTA by Azzera_variabili; 0 means not configured, and
    // TB_ELABORAClick then refuses to start.
    int di_negozio = 0;
    // Bundles the archives for the package check and load functions. The list is positional, so
    // its order has to follow the members of Tabelle_negozio; swapping two entries of the same
    // type would still compile.
    Tabelle_negozio tabelle()
    {
        return {movmag,   movdet,   articoli, listini, gruppi,   classi,
                tipostma, tipoprod, depositi, tab_mag, causamag, fornitor};
    }
};

// Builds the widgets and wires the handlers without opening any table; that is left to formShow,
// which can report failure through its return value.
TFM_SEDDTCAR::TFM_SEDDTCAR(QWidget *owner)
    : Form_scambi(owner, QStringLiteral("FM_SEDDTCAR")), m(std::make_unique<Impl>())
{
    setWindowTitle(QStringLiteral(" Carico - Carico automatico DDT"));
    setStayOnTop(true);
    auto *v = new QVBoxLayout(this);
    v->addWidget(
        Barra_scambi(this,
                     {.exit = &TB_EXIT,
                      .pulizia = &TB_PULIZIA,
                      .conf = &TB_CONF,
                      .azzera = [this] { Azzera_variabili(); },
                      .conferma = [this] { TB_ELABORAClick(); }},
                     {{&TB_GENERA, "TB_GENERA", QStringLiteral(" Conferma il carico dei DDT"),
                       QStringLiteral("Conferma il caricamento dei DDT selezionati"), [this] { TB_GENERAClick(); }},
                      {&TB_STAMPA, "TB_STAMPA", QStringLiteral(" Esegue la stampa"),
                       QStringLiteral("Esegue la stampa dei dati"), [this] { TB_STAMPAClick(); }}}));

    DX_PAGINE = new QStackedWidget(this);
    v->addWidget(DX_PAGINE, 1);
    dxTS_SELEZIONI = new QWidget(DX_PAGINE);
    dxTS_SELEZIONI->setObjectName(QStringLiteral("dxTS_SELEZIONI"));
    DX_PAGINE->addWidget(dxTS_SELEZIONI);
    auto *sv = new QVBoxLayout(dxTS_SELEZIONI);
    // Makes the number fields. Six characters and no sign match the six digits of NUMERO in the
    // work table and of the key, so a typed number cannot outgrow them.
    auto numero = [](QWidget *p, const char *nome) {
        auto *e = new ui::AlignEdit(p, QString::fromLatin1(nome));
        e->setMaxLength(6);
        e->setNegativo(false);
        return e;
    };
    auto *g1 = new QGroupBox(QStringLiteral("* Trasferimento del DDT *"), dxTS_SELEZIONI);
    auto *f1 = new QFormLayout(g1);
    AE_NUMERO = numero(g1, "AE_NUMERO");
    ME_DATA = new ui::DateEdit(g1, QStringLiteral("ME_DATA"));
    Image5 = Pulsante_modello(g1, "Image5", QStringLiteral("Modifica il modello di stampa"));
    QObject::connect(Image5, &QToolButton::clicked, this, [this] { Image5DblClick(); });
    auto *riga_numero = new QHBoxLayout;
    riga_numero->addWidget(AE_NUMERO);
    riga_numero->addWidget(Image5);
    riga_numero->addStretch();
    f1->addRow(QStringLiteral("Numero"), riga_numero);
    f1->addRow(QStringLiteral("Data"), ME_DATA);
    sv->addWidget(g1);
    auto *g2 = new QGroupBox(QStringLiteral("* Trasferimento totale *"), dxTS_SELEZIONI);
    auto *f2 = new QFormLayout(g2);
    AE_NUMEROINI = numero(g2, "AE_NUMEROINI");
    AE_NUMEROFIN = numero(g2, "AE_NUMEROFIN");
    ME_DATAINI = new ui::DateEdit(g2, QStringLiteral("ME_DATAINI"));
    ME_DATAFIN = new ui::DateEdit(g2, QStringLiteral("ME_DATAFIN"));
    f2->addRow(QStringLiteral("N° iniziale"), AE_NUMEROINI);
    f2->addRow(QStringLiteral("N° finale"), AE_NUMEROFIN);
    f2->addRow(QStringLiteral("Data iniziale"), ME_DATAINI);
    f2->addRow(QStringLiteral("Data finale"), ME_DATAFIN);
    sv->addWidget(g2);
    sv->addStretch();

    dxTS_LISTA = new QWidget(DX_PAGINE);
    dxTS_LISTA->setObjectName(QStringLiteral("dxTS_LISTA"));
    DX_PAGINE->addWidget(dxTS_LISTA);
    auto *lv = new QVBoxLayout(dxTS_LISTA);
    DBG_ZIP = new ui::WorkGrid(dxTS_LISTA, QStringLiteral("DBG_ZIP"));
    DBG_DET = new ui::WorkGrid(dxTS_LISTA, QStringLiteral("DBG_DET"));
    lv->addWidget(DBG_ZIP, 1);
    lv->addWidget(DBG_DET, 1);
    // Both grids are read-only. Ticks change through DBG_ZIPClick or the header handler, which
    // apply the rules on notes and loaded packages that direct cell editing would bypass.
    for (ui::WorkGrid *g : {DBG_ZIP, DBG_DET}) {
        g->markField.clear();
        g->removable = false;
        g->appendRows = false;
        g->canEdit = [](uint32_t, const QString &) { return false; };
    }
    const QString z = QStringLiteral("DBG_ZIP"), d = QStringLiteral("DBG_DET");
    // The package in the first band, its note in the second; the footer
    // counts the rows.
    DBG_ZIP->setBands({{}, {}});
    // The order of this list matters: the click, header and key handlers take column 0 to be
    // SELEZIONA, the row count is attached to entry 1, and the hidden entry is picked as the last
    // one. IMPORTATO has to stay in the list even though it is not shown.
    std::vector<ui::GridColumn> pacchetti = {
        Colonna_scambi(z, "SELEZIONA", "sel ", 40, 'L'), Colonna_scambi(z, "NUMERO", "numero", 70, 'N'),
        Colonna_scambi(z, "DATA", "data", 90, 'D'),      Colonna_scambi(z, "FORNITORE", "fornitore", 240, 'C'),
        Colonna_scambi(z, "NOTE", "note", 420, 'C', 1),  Colonna_scambi(z, "IMPORTATO", "", 20, 'N')};
    pacchetti.back().visible = false; // read by the row colour
    pacchetti[1].footerSummary = ui::Summary::Count;
    DBG_ZIP->setColumns(pacchetti);
    DBG_ZIP->setFooterVisible(true);
    // Only the focused cell stands out; every second row is shaded unless
    // loaded or in error.
    DBG_ZIP->currentCellColor = ui::bgrColor(12639424);
    DBG_ZIP->oddRowColor = ui::bgrColor(15921906);
    // IMPORTATO is tested before NOTE because a loaded package also has a note, the registration
    // number written by TB_GENERAClick. With the tests swapped it would take the error colour. A
    // package with neither gets an invalid colour, which leaves the normal shading.
    DBG_ZIP->rowColor = [](const std::function<QVariant(const QString &)> &v) -> QColor {
        if (v(QStringLiteral("IMPORTATO")).toInt() == 1)
            return kCaricato;
        return v(QStringLiteral("NOTE")).toString().trimmed().isEmpty() ? QColor() : kErrore;
    };
    // The display function below is attached by position, so QTA must remain the third entry.
    std::vector<ui::GridColumn> righe = {Colonna_scambi(d, "ARTICOLO", "codice", 160, 'C'),
                                         Colonna_scambi(d, "ADESC", "descrizione", 420, 'C'),
                                         Colonna_scambi(d, "QTA", "qtà", 110, 'N')};
    // 12.5 shows as 12,5 and 3 as 3.
    righe[2].getText = [](const QVariant &v) {
        return Senza_zeri_decimali(
            Formatta_picture(v.toDouble(), {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3})
                .trimmed());
    };
    DBG_DET->setColumns(righe);
    DBG_DET->tableOrder = true;
    // DBG_ZIPClick moves the list on by one row after a change, so the detail is refreshed
    // afterwards and shows the articles of the row that is current by then, not of the one just
    // ticked.
    connect(DBG_ZIP, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == 0)
            DBG_ZIPClick();
        Mostra_righe();
    });
    // A click on the first column's header ticks or unticks the whole list. An answer of 1 ticks
    // the packages that qualify; any other answer clears every tick.
    connect(DBG_ZIP->header(), &QHeaderView::sectionClicked, this, [this](int sezione) {
        if (sezione != 0)
            return;
        const int scelta =
            Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), kTitolo,
                               {QStringLiteral("Seleziona tutti (se dati OK)"), QStringLiteral("Diseleziona tutti")});
        SB_INFO->setPanelText(0, QStringLiteral(" Ripristino in corso. Attendere ..."));
        Tabella &t = m->filezip;
        // SELEZIONA is not part of the index key, so rewriting it during the walk does not move a
        // row and Skip reaches each package once.
        for (t.GoTop(); !t.Eof(); t.Skip()) {
            // The tick needs an empty note and a package not yet loaded. Of three packages where
            // one has a note, choosing 1 ticks two and clears the third, even if nothing was
            // ticked before.
            t.ReplaceLogical("SELEZIONA",
                             scelta == 1 && t.GetTrimString("NOTE").isEmpty() && t.GetInteger("IMPORTATO") != 1);
            t.Commit();
        }
        DBG_ZIP->reload();
        DBG_ZIP->goToRow(0, 0);
        Stato_lista();
    });
    // For the arrow keys the handler returns false so that the grid itself moves the row. The
    // detail refresh is queued to run after that; a direct call would still see the old current
    // row.
    DBG_ZIP->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
            QMetaObject::invokeMethod(
                this, [this] { Mostra_righe(); }, Qt::QueuedConnection);
            return false;
        }
        // Passed on as the choose action: on the tick column it toggles the package, on any other
        // column it moves the focus to the article grid.
        const auto scegli = [this] {
            if (DBG_ZIP->focusedColumn() == 0)
                DBG_ZIPClick();
            else
                DBG_DET->setFocus();
        };
        return Tasti_lista_scambi(e, scegli, {}, {}, [this] { Azzera_variabili(); });
    };
    // Enter brings the focus back to the package list, the counterpart of the move made from
    // there. Other keys are left to Tasto_ignorato_griglia.
    DBG_DET->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            DBG_ZIP->setFocus();
            return true;
        default:
            return Tasto_ignorato_griglia(e->key());
        }
    };

    SB_INFO = new ui::StatusBar(this);
    SB_INFO->setPanels({420, 200});
    v->addWidget(SB_INFO);
    resize(1000, 600);
    // The grids are detached before the tables are closed, so that no repaint can read from a
    // closed table.
    onClose([this] {
        DBG_ZIP->attachTable(nullptr);
        DBG_DET->attachTable(nullptr);
        m->filezip.Close();
        m->righe.Close();
    });
}

TFM_SEDDTCAR::~TFM_SEDDTCAR()
{
    // Runs in the destructor body, where m and the child widgets still exist; members and base
    // class are torn down after it.
    finishClose();
}

// Returns the live table, not a copy. Moving its record or changing its order from outside affects
// the handlers here as well.
Tabella &TFM_SEDDTCAR::Pacchetti()
{
    return m->filezip;
}

Tabella &TFM_SEDDTCAR::Righe()
{
    return m->righe;
}

// Creates both work tables anew, opens them, then opens the archives and resets the form. Returns
// false at the first step that fails, and the form must not be used then, since the handlers
// assume open tables.
bool TFM_SEDDTCAR::formShow()
{
    const QString area = Sessione_corrente().Area_comune_2;
    Tabella t;
    // The four lists run in parallel, so a new field needs an entry at the same position in each.
    // NOTE is 100 wide, and TB_ELABORAClick cuts its text to that length.
    const Nuova_tabella_lavoro filezip{
        .cartella = area,
        .file = QStringLiteral("_FILEZIP.DBF"),
        .nomi = {"SELEZIONA", "NUMERO", "DATA", "NOME", "IMPORTATO", "NOTE", "FORNITORE"},
        .tipi = {'L', 'N', 'D', 'C', 'N', 'C', 'C'},
        .larghezze = {1, 6, 8, 30, 1, 100, 30},
        .decimali = {0, 0, 0, 0, 0, 0, 0}};
    // Starts from the structure of a store package, so the rows of a downloaded DBF can be
    // appended as they are. The two added fields are not part of that structure; TB_STAMPAClick
    // fills them just before printing.
    Nuova_tabella_lavoro righe = Struttura_pacchetto_negozio(area, QStringLiteral("_NEGDDTC.DBF"));
    righe.nomi << QStringLiteral("SELSTA") << QStringLiteral("FORNITORE");
    righe.tipi.insert(righe.tipi.end(), {'N', 'C'});
    righe.larghezze.insert(righe.larghezze.end(), {1, 30});
    righe.decimali.insert(righe.decimali.end(), {0, 0});
    // The chain stops at the first failure: both files are created before either is opened, and
    // the second is not opened if the first cannot be.
    if (!Crea_tabella_lavoro(t, filezip) || !Crea_tabella_lavoro(t, righe) ||
        !Apri_file_tabella(m->filezip, true, filezip.file, {}, area, true) ||
        !Apri_file_tabella(m->righe, true, righe.file, {}, area, true))
        return false;
    try {
        // This index is built while the table is empty and follows the rows as they are appended.
        // The index of righe is treated differently: it is built after the rows are in and dropped
        // at each reset.
        m->filezip.Index(std::filesystem::path(QDir(area).filePath(QStringLiteral("_FILEZIP.NTX")).toStdString()),
                         QStringLiteral("STR(NUMERO,6)+DTOS(DATA)"));
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false,
                      {&m->areedit, &m->articoli, &m->causamag, &m->classi, &m->depositi, &m->ditta, &m->fornitor,
                       &m->gruppi, &m->listini, &m->movdet, &m->movmag, &m->negozi, &m->tab_mag, &m->tipoprod,
                       &m->tipostma},
                      {}, catalogo, true))
        return false;
    Azzera_variabili();
    return true;
}

// Brings the form back to an empty selection page. It serves the clear button and F4, ends a load,
// and is the way out for the failures in TB_ELABORAClick that occur once the buttons are disabled,
// so it has to work from any state of the lists.
void TFM_SEDDTCAR::Azzera_variabili()
{
    // Drops an override cursor that an interrupted step may have left; Qt does nothing if there is
    // none.
    QApplication::restoreOverrideCursor();
    DX_PAGINE->setCurrentWidget(dxTS_SELEZIONI);
    // Detached before the tables are emptied, otherwise the grids would still refer to records
    // that Zap removes.
    DBG_ZIP->attachTable(nullptr);
    DBG_DET->attachTable(nullptr);
    Ripristina_ambiente_tabelle();
    try {
        m->ditta.GoTop();
        // The tests run left to right, so DI_NEGOZIO is read when DITTA has a record and the field
        // exists. An empty table or an older structure without the field gives 0.
        m->di_negozio = m->ditta.Eof() || m->ditta.FieldNum("DI_NEGOZIO") < 1 ? 0 : m->ditta.GetInteger("DI_NEGOZIO");
        Pulisci_form(this);
        // The scope set by Mostra_righe and the index are dropped before the table is emptied.
        // TB_ELABORAClick builds the index again once new rows are in.
        m->righe.ClearScope();
        m->righe.CloseIndexes();
        m->righe.Zap();
        m->filezip.Zap();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    // Undoes the disabling done by TB_ELABORAClick and TB_GENERAClick. Which buttons can be seen
    // is decided separately below, by page.
    for (ui::ToolButton *b : {TB_EXIT, TB_PULIZIA, TB_CONF, TB_GENERA, TB_STAMPA})
        b->setEnabled(true);
    TB_CONF->show();
    TB_GENERA->hide();
    TB_STAMPA->hide();
    AE_NUMERO->setFocus();
}

// Loads the store settings into m->negozio and checks that a transfer can work with them. It shows
// one message for the first problem found and returns false; resetting the form is left to the
// caller.
bool TFM_SEDDTCAR::Controlla_negozio()
{
    const QString fine = QStringLiteral("\n\nImpossibile proseguire.");
    if (!Trova_negozio(m->negozi, m->di_negozio, m->negozio)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNegozio ") + QString::number(m->di_negozio) +
                         QStringLiteral(" non specificato per il trasferimento dei documenti.\n\n"
                                        "Verificare in Tabella Negozi.") +
                         fine);
        return false;
    }
    const Negozio &n = m->negozio;
    QString errore;
    // The order goes from settings to what depends on them: the folder is tested once disk and
    // area are known to be filled in, and the later checks are skipped after the first failure.
    if (n.disco.isEmpty())
        errore = QStringLiteral("ATTENZIONE !\n\nDisco di prelevamento dati non specificato in Tabella Negozi.") + fine;
    else if (n.area.isEmpty())
        errore = QStringLiteral("ATTENZIONE !\n\nArea di prelevamento dati non specificata in Tabella Negozi.") + fine;
    else if (!QFileInfo(n.Cartella()).isDir())
        errore = QStringLiteral("ATTENZIONE !\n\nCartella di prelevamento dati :\n\n") + n.Cartella() +
                 QStringLiteral("\n\nLa cartella è inesistente.") + fine;
    else if (n.causale_carico <= 0)
        errore =
            QStringLiteral("ATTENZIONE !\n\nN° Causale di carico del documento non specificata in Tabella Negozi.") +
            fine;
    if (errore.isEmpty()) {
        Tabella &c = m->causamag;
        // The causale number is used directly as a record number in CAUSAMAG. It is already known
        // to be above zero, so the cast is sound, and comparing it with the record count keeps Go
        // inside the table: number 12 with 10 records is refused without moving.
        bool valida = uint32_t(n.causale_carico) <= c.RecCount();
        if (valida) {
            c.Go(uint32_t(n.causale_carico));
            // The record must exist, not be deleted, and carry A, C and F in the three fields,
            // upper or lower case. Any other combination is reported as a wrong causale.
            valida = !c.Eof() && !c.IsDeleted() && c.GetTrimString("SELARTICO").toUpper() == u"A" &&
                     c.GetTrimString("TIPO").toUpper() == u"C" && c.GetTrimString("CLI_FOR").toUpper() == u"F";
        }
        if (!valida)
            errore = QStringLiteral("ATTENZIONE !\n\nN° Causale ") + QString::number(n.causale_carico) +
                     QStringLiteral(" di carico del documento errata o inesistente.") + fine;
    }
    if (!errore.isEmpty()) {
        Mostra_messaggio(errore);
        return false;
    }
    return true;
}

// Checks input and settings, asks for confirmation, downloads the packages, checks each one and
// fills the list. Returns true when the list page is shown; on every other path it returns false.
bool TFM_SEDDTCAR::TB_ELABORAClick()
{
    if (m->di_negozio <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNegozio non configurato per il carico automatico dei DDT."));
        Azzera_variabili();
        return false;
    }
    const int numero = Stringa_in_intero(AE_NUMERO->text());
    const bool data_valida = Controllo_data(ME_DATA->dateText(), false, true);
    // Number and date go together. Number 125 without a date, or a date without a number, is
    // refused; both filled means one DDT, neither means a total transfer. This return comes before
    // the buttons are disabled and does not reset the form, so what was typed stays.
    if ((numero < 1 && data_valida) || (numero > 0 && !data_valida)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSe si decide di importare un solo DDT bisogna\n"
                                        "specificare sia il numero che la data."));
        AE_NUMERO->setFocus();
        return false;
    }
    const bool singolo = numero > 0 && data_valida;
    const QDate data = ME_DATA->date();
    // From here on each way out has to re-enable the buttons, either through Azzera_variabili or
    // where the list page is shown. A new early return without one of these would leave the form
    // locked.
    for (ui::ToolButton *b : {TB_EXIT, TB_PULIZIA, TB_CONF, TB_GENERA, TB_STAMPA})
        b->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati Negozio in corso ..."));
    if (!Controlla_negozio()) {
        Azzera_variabili();
        return false;
    }
    const Impostazioni_trasporto_agenti imp = Leggi_impostazioni_trasporto_agenti();
    // Account, password, host and area are all needed; one that is blank or made of spaces stops
    // the step before any connection is tried.
    if (imp.account.trimmed().isEmpty() || imp.password.trimmed().isEmpty() || imp.host.trimmed().isEmpty() ||
        imp.area.trimmed().isEmpty()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nDati FTP non configurati.\n\nImpossibile importare i dati dal sito."));
        Azzera_variabili();
        return false;
    }
    const QString domanda =
        singolo
            ? QStringLiteral("ATTENZIONE !\n\nSi è deciso di prelevare il DDT n° ") + QString::number(numero) +
                  QStringLiteral(" del ") + ME_DATA->dateText() + QStringLiteral(".\n\nConfermi ?")
            : QStringLiteral("ATTENZIONE !\n\nSi è deciso di prelevare tutti i DDT presenti nel sito.\n\nConfermi ?");
    if (Chiedi_conferma(domanda, kTitolo, 292) != Si) {
        Azzera_variabili();
        return false;
    }
    // The limits of the total transfer. A number of 0 and an invalid date both mean that side is
    // open, so leaving the four fields empty takes every package.
    const int da = Stringa_in_intero(AE_NUMEROINI->text()), a = Stringa_in_intero(AE_NUMEROFIN->text());
    const QDate dal = Controllo_data(ME_DATAINI->dateText(), false, true) ? ME_DATAINI->date() : QDate();
    const QDate al = Controllo_data(ME_DATAFIN->dateText(), false, true) ? ME_DATAFIN->date() : QDate();
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica collegamento FTP in corso ..."));
    const QString cartella = m->negozio.Cartella();
    std::vector<Pacchetto_scaricato> presi;
    QString errore;
    Esito_scarico esito;
    {
        // The block ends the progress bar and the long operation before the result messages appear
        // and before the status panels are written again.
        Avanzamento_barra barra(SB_INFO);
        Operazione_lunga op(&barra, kTitolo);
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        // The callbacks capture local variables by reference, which works because they are used
        // during the download call below, while those variables still exist. The singolo name is
        // left empty for a total transfer.
        const Scarico_negozio scarico{
            .singolo = singolo ? Nome_pacchetto_negozio(m->di_negozio, numero, data) : QString(),
            .prendi =
                [&](int n, const QDate &d) {
                    // Both ends are included and number and date must both fit. With da 10, a 0
                    // and al 31 January, number 15 of 31 January is taken, while number 9, or
                    // number 15 of 1 February, is not.
                    return (da == 0 || n >= da) && (a == 0 || n <= a) && (!dal.isValid() || d >= dal) &&
                           (!al.isValid() || d <= al);
                },
            .connesso = [this] { SB_INFO->setPanelText(0, QStringLiteral(" Prelevamento dati in corso ...")); },
            .prima =
                [&](int posizione, int totale, const QString &nome) {
                    // Returning false here reports that the user gave up. The question is put
                    // between files, before the next one starts.
                    if (op.abbandonato())
                        return false;
                    // Progress counts the files already finished, hence the minus one: before the
                    // first of 4 files it stands at 0 of 4, before the last at 3 of 4.
                    op.progresso(posizione - 1, totale);
                    SB_INFO->setPanelText(0, QStringLiteral(" Prelevamento file ") + QString::number(posizione) +
                                                 QStringLiteral(" di ") + QString::number(totale) +
                                                 QStringLiteral(" in corso ..."));
                    SB_INFO->setPanelText(1, QStringLiteral(" ") + nome);
                    return true;
                }};
        esito = Scarica_pacchetti_negozio(imp, m->di_negozio, cartella, scarico, presi, errore);
    }
    const QString fine = QStringLiteral("\nFine Lavoro.\n\n");
    const QString ddt = QStringLiteral("ATTENZIONE !\n\nDDT N° ") + QString::number(numero) + QStringLiteral(" DEL ") +
                        ME_DATA->dateText() + QStringLiteral("\n\n");
    switch (esito) {
    case Esito_scarico::Senza_connessione:
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di collegamento FTP.") + fine + errore);
        break;
    case Esito_scarico::Errore_cartella:
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di prelevamento del File.") + fine + errore);
        break;
    case Esito_scarico::Mancante:
        Mostra_messaggio(ddt + QStringLiteral("Il documento è inesistente nel sito.\n\nFine Lavoro."));
        break;
    case Esito_scarico::Abbandonato:
        break;
    case Esito_scarico::Fatto:
        // An incomplete package is fatal for a single transfer, since nothing else is left to
        // show. In a total transfer it stays in the list with a note, so the other packages can
        // still be loaded.
        if (!singolo || presi.empty() || presi.front().completo)
            break;
        if (!presi.front().errore.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di prelevamento del File.") + fine +
                             presi.front().errore);
        Mostra_messaggio(ddt + QStringLiteral("Il documento non è stato completamente importato dal sito.\n\n"
                                              "Fine Lavoro."));
        // The outcome is changed so that the common exit below resets the form as for a missing
        // document.
        esito = Esito_scarico::Mancante;
        break;
    }
    if (esito != Esito_scarico::Fatto) {
        Azzera_variabili();
        return false;
    }
    try {
        m->filezip.Zap();
        m->righe.Zap();
        const Tabelle_negozio t = m->tabelle();
        for (const Pacchetto_scaricato &preso : presi) {
            Tabella &z = m->filezip;
            // A package not fully downloaded gets a row of its own, with a note that keeps it from
            // being ticked. Its file is not opened, so it has no article rows.
            if (!preso.completo) {
                z.AppendBlank();
                z.ReplaceDouble("NUMERO", preso.numero);
                z.ReplaceDate("DATA", preso.data);
                z.ReplaceString("NOME", preso.remoto);
                z.ReplaceString("NOTE", QStringLiteral("file non completamente prelevato"));
                z.ReplaceLogical("SELEZIONA", false);
                z.Commit();
                continue;
            }
            const QString &nome = preso.nome;
            Pacchetto_negozio p;
            QString e;
            const bool letto = Controlla_pacchetto_negozio(t, m->negozio, cartella, nome, p, e);
            z.AppendBlank();
            z.ReplaceDouble("NUMERO", p.numero);
            z.ReplaceDate("DATA", p.data);
            z.ReplaceString("NOME", nome);
            // The note holds the check result, or the read error if the package could not be read.
            // An empty note is what makes a package selectable, so a problem found here must leave
            // some text in it.
            QString nota = letto ? p.nota : e;
            nota.remove(QStringLiteral("ATTENZIONE ! "));
            // Line breaks become blanks for the single-line cell, and the text is cut to the 100
            // characters of the NOTE field.
            z.ReplaceString("NOTE", nota.replace(u'\n', u' ').left(100));
            z.ReplaceString("FORNITORE", p.fornitore);
            // A package that was read and has no note starts ticked, so the user removes what is
            // not wanted instead of picking each one.
            z.ReplaceLogical("SELEZIONA", letto && p.nota.isEmpty());
            z.Commit();
            // Rows are copied even when the package has a note, so its articles can still be
            // looked at. An unreadable package adds none.
            if (letto)
                m->righe.AppendFrom(
                    std::filesystem::path(QDir(cartella).filePath(nome + QStringLiteral(".DBF")).toStdString()));
        }
        // Built after the last append, so one pass covers the rows of every package. Mostra_righe
        // needs this order for its scope. With no packages it is skipped, and the check below ends
        // the step.
        if (m->filezip.RecCount() > 0)
            m->righe.Index(
                std::filesystem::path(
                    QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_NEGDDTC.NTX")).toStdString()),
                QStringLiteral("STR(NUMERO,6)+DTOS(DATA)"));
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile effettuare il Reindex del file _NEGDDT.\n\n"
                                        "Fine Lavoro."));
        Azzera_variabili();
        return false;
    }
    // Reached with an empty list when the download worked but no package was found or fitted the
    // limits.
    if (m->filezip.RecCount() == 0) {
        SB_INFO->setPanelText(0, QString());
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nNessun DDT è stato selezionato per il carico automatico dal sito."));
        Azzera_variabili();
        return false;
    }
    DX_PAGINE->setCurrentWidget(dxTS_LISTA);
    for (ui::ToolButton *b : {TB_EXIT, TB_PULIZIA, TB_CONF, TB_GENERA, TB_STAMPA})
        b->setEnabled(true);
    TB_CONF->hide();
    TB_GENERA->show();
    TB_STAMPA->show();
    // Order 1 is the index by number and date, which the list is shown in.
    m->filezip.SetOrder(1);
    m->filezip.GoTop();
    DBG_ZIP->tableOrder = true;
    DBG_ZIP->attachTable(&m->filezip);
    DBG_ZIP->goToRow(0, 0);
    DBG_ZIP->setFocus();
    Mostra_righe();
    Stato_lista();
    return true;
}

void TFM_SEDDTCAR::Stato_lista()
{
    SB_INFO->setPanelText(0, QStringLiteral(" Selezionare i DDT da importare"));
    SB_INFO->setPanelText(1, QStringLiteral(" Totale DDT elaborati : ") + QString::number(m->filezip.RecCount()));
}

// Shows the articles of the current package by limiting righe to its key. The detail grid is
// detached first; with no current row it stays that way and is empty.
void TFM_SEDDTCAR::Mostra_righe()
{
    const uint32_t r = DBG_ZIP->currentRecNo();
    DBG_DET->attachTable(nullptr);
    if (r == 0)
        return;
    // Moves the record pointer of filezip to the row shown as current, which the grid may not have
    // done itself.
    m->filezip.Go(r);
    const QString k = chiavePacchetto(m->filezip.GetInteger("NUMERO"), m->filezip.GetDate("DATA"));
    m->righe.SetOrder(1);
    // The same key as lower and upper bound leaves exactly the rows with that number and date.
    // Number 42 of 5 March and number 42 of 6 March thus stay apart.
    m->righe.SetScope(k, k);
    m->righe.GoTop();
    DBG_DET->attachTable(&m->righe);
    DBG_DET->goToRow(0, 0);
}

// Toggles the tick of the current package. Removing a tick is allowed in any case; setting one is
// refused when the package has a note or is already loaded.
void TFM_SEDDTCAR::DBG_ZIPClick()
{
    const uint32_t r = DBG_ZIP->currentRecNo();
    if (r == 0)
        return;
    Tabella &t = m->filezip;
    t.Go(r);
    const bool acceso = t.GetLogical("SELEZIONA");
    if (!acceso && !t.GetTrimString("NOTE").isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDDT con errori.\n\nImpossibile selezionarlo."));
        return;
    }
    if (!acceso && t.GetInteger("IMPORTATO") == 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDDT già importato.\n\nImpossibile selezionarlo."));
        return;
    }
    t.ReplaceLogical("SELEZIONA", !acceso);
    t.Commit();
    // The position is read before reload and used for the step to the next row, so a run of
    // packages can be ticked by repeating the key. On the last row, for example row 4 of 5 counted
    // from 0, the minimum keeps it at 4.
    const int riga = DBG_ZIP->currentIndex().row();
    DBG_ZIP->reload();
    DBG_ZIP->goToRow(std::min(riga + 1, DBG_ZIP->rowCount() - 1), 0);
}

// Loads the ticked packages one after another, marking each in the list as it goes. A refusal, a
// missing tick or a first lock not obtained returns to the unchanged list; after any other
// completed walk the archives are reopened and the form is reset.
void TFM_SEDDTCAR::TB_GENERAClick()
{
    // TB_CONF is left out because it is hidden while the list page is shown.
    const std::initializer_list<ui::ToolButton *> barra_strumenti{TB_EXIT, TB_PULIZIA, TB_GENERA, TB_STAMPA};
    for (ui::ToolButton *b : barra_strumenti)
        b->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica in corso. Attendere ..."));
    Tabella &z = m->filezip;
    int scelti = 0, esclusi = 0, con_errori = 0;
    for (z.GoTop(); !z.Eof(); z.Skip()) {
        // Three separate counts for the question below, with the tick tested first. Five packages
        // with 3 ticked, 1 carrying a note and 1 merely unticked give 3, 1 and 1.
        const bool errori = !z.GetTrimString("NOTE").isEmpty() && z.GetInteger("IMPORTATO") != 1;
        if (z.GetLogical("SELEZIONA"))
            ++scelti;
        else if (errori)
            ++con_errori;
        else
            ++esclusi;
    }
    // The shared way back to the list without loading. It is called within this function, while
    // the array behind barra_strumenti still exists; copying an initializer_list does not copy its
    // elements.
    auto alla_lista = [this, &z, barra_strumenti] {
        for (ui::ToolButton *b : barra_strumenti)
            b->setEnabled(true);
        Stato_lista();
        z.SetOrder(1);
        z.GoTop();
        DBG_ZIP->reload();
        DBG_ZIP->goToRow(0, 0);
        DBG_ZIP->setFocus();
    };
    if (scelti == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un DDT"));
        alla_lista();
        return;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nCARICO DDT AUTOMATICO.\n\nDDT SELEZIONATI : ") +
                            QString::number(scelti) + QStringLiteral("\nDDT ESCLUSI : ") + QString::number(esclusi) +
                            QStringLiteral("\nDDT ESCLUSI CON ERRORI : ") + QString::number(con_errori) +
                            QStringLiteral("\n\nSi vuole confermare il caricamento dei ") + QString::number(scelti) +
                            QStringLiteral(" DDT ?"),
                        kTitolo, 292) != Si) {
        alla_lista();
        return;
    }
    // The question about Ean codes is put when the store is set to update its article data;
    // otherwise the answer is taken as no without asking.
    const bool ean =
        m->negozio.aggiorna_anagrafiche &&
        Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nSi vuole aggiornare anche l'eventuale Codice Ean associato agli\n"
                           "Articoli presenti nel documento ?\n\nN.B.\nNel caso in cui i codici Ean vengono gestiti "
                           "direttamente dal punto vendita\nrispondere NO alla richiesta."),
            kTitolo, 292) == Si;
    const QString stato_blocchi = QStringLiteral(" Verifica Lock File in corso. Attendere ...");
    const QString stato_carico = QStringLiteral(" Generazione Carico in corso. Attendere ...");
    SB_INFO->setPanelText(0, stato_carico);
    // TAB_MAG closed and opened again, so its current values are read.
    m->tab_mag.Close();
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        // TAB_MAG has just been closed, so if it cannot be opened again the form has no usable
        // tables and is closed instead of going back to the list.
        if (!Apri_archivi(false, {&m->tab_mag}, {}, catalogo, true)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
            close();
            return;
        }
    }
    int caricati = 0;
    bool abbandonato = false, bloccato = false;
    {
        Avanzamento_barra barra(SB_INFO);
        Operazione_lunga op(&barra, kTitolo);
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        const Tabelle_negozio t = m->tabelle();
        int posizione = 0;
        const int totale = int(z.RecCount());
        for (z.GoTop(); !z.Eof(); z.Skip()) {
            // The count covers every row, skipped ones included, to match the total taken from
            // RecCount: with 5 packages and 2 ticked it still runs to 5.
            op.progresso(++posizione, totale);
            // Tested before a package is started, so giving up here leaves no package half done
            // and those loaded earlier remain.
            if (op.abbandonato()) {
                abbandonato = true;
                break;
            }
            if (!z.GetLogical("SELEZIONA") || z.GetInteger("IMPORTATO") == 1)
                continue;
            // Remembered so that the row can be restored after the load. The marks below must go
            // to this package even if the record pointer was moved in the meantime.
            const uint32_t riga = z.RecNo();
            Esito_carico_negozio esito;
            // Each package is loaded under its own locks, in one bracket.
            SB_INFO->setPanelText(0, stato_blocchi);
            const bool ok = Carica_pacchetto_negozio(t, m->negozio, m->negozio.Cartella(), z.GetTrimString("NOME"), ean,
                                                     esito, [&] { SB_INFO->setPanelText(0, stato_carico); });
            SB_INFO->setPanelText(0, stato_carico);
            z.Go(riga);
            if (ok) {
                // The package is unticked and marked as loaded, and its empty note is replaced by
                // the registration number and date. None of these fields is in the index key, so
                // the walk goes on in the same order.
                ++caricati;
                z.ReplaceLogical("SELEZIONA", false);
                z.ReplaceDouble("IMPORTATO", 1);
                z.ReplaceString("NOTE", QStringLiteral("Registrazione n. ") + QString::number(esito.registrazione) +
                                            QStringLiteral(" del ") + Data_testo(esito.data));
                z.Commit();
            } else if (esito.senza_righe) {
                continue; // left ticked
            } else if (esito.numeri_esauriti) {
                abbandonato = true; // its message shown; what is loaded stays
                break;
            } else if (esito.bloccato) {
                abbandonato = true;
                // Separates a wait given up before anything was loaded from a later one. With no
                // package loaded the list stays as it is; after two loaded packages the walk ends
                // as a partial load and the form is reset.
                bloccato = caricati == 0;
                break;
            } else {
                // Nothing of this package was written (its bracket undone):
                // the reason is told and the walk goes on with the next one.
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDDT N° ") + QString::number(z.GetInteger("NUMERO")) +
                                 QStringLiteral(" del ") + z.GetDateString("DATA") + QStringLiteral("\n\n") +
                                 esito.errore);
            }
        }
    }
    if (bloccato) {
        // The first lock wait given up: nothing written, the list stays.
        alla_lista();
        return;
    }
    // Done after the walk even when no package was loaded. Without these tables a further load is
    // not possible, so a failure closes the form.
    if (!Riapri_archivi()) {
        close();
        return;
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    // If nothing was loaded there is no closing message; the reasons have been shown along the
    // way.
    if (caricati > 0)
        Mostra_messaggio(abbandonato ? QStringLiteral("ATTENZIONE !\n\nCaricamento automatico DDT parzialmente "
                                                      "effettuato.")
                                     : QStringLiteral("ATTENZIONE !\n\nCaricamento automatico DDT terminato."));
    // Empties the list, so a package that was not loaded has to be downloaded again to be tried
    // once more.
    Azzera_variabili();
}

// The tables the load wrote, closed and opened again; false when they do
// not open.
bool TFM_SEDDTCAR::Riapri_archivi()
{
    const std::initializer_list<Tabella *> scritte{&m->articoli, &m->tab_mag,  &m->movmag,
                                                   &m->movdet,   &m->depositi, &m->listini};
    // A table already closed is skipped here but still included in the open below, so the whole
    // set ends up open whatever state it was in.
    for (Tabella *t : scritte)
        if (t->IsOpen())
            t->Close();
    Tabella catalogo(QStringLiteral("TABM2"));
    return Apri_archivi(false, scritte, {}, catalogo, true);
}

// Prints the articles of the packages that are ticked or loaded. It first copies the supplier and
// a print mark from the package list to each article row, because the report reads a single table.
void TFM_SEDDTCAR::TB_STAMPAClick()
{
    SB_INFO->setPanelText(0, QStringLiteral(" Preparazione stampa in corso. Attendere ..."));
    Tabella &r = m->righe, &z = m->filezip;
    // The walk and the filter below change scope, order and position of this table, which the grid
    // must not follow. Mostra_righe attaches it again at the end.
    DBG_DET->attachTable(nullptr);
    try {
        // Without this, the scope left by Mostra_righe would limit the marking to the package
        // currently shown. Order 0 then follows the sequence of appending, where the rows of a
        // package stand together, as the report groups need.
        r.ClearScope();
        r.SetOrder(0);
        for (r.GoTop(); !r.Eof(); r.Skip()) {
            z.SetOrder(1);
            const bool trovato = z.Seek(chiavePacchetto(r.GetInteger("NUMERO"), r.GetDate("DATA")));
            r.ReplaceString("FORNITORE", trovato ? z.GetTrimString("FORNITORE") : QString());
            // Written for each row, as 1 or 0, so marks from an earlier print do not survive a
            // change of ticks. A row whose package is not found gets 0 and an empty supplier.
            r.ReplaceDouble("SELSTA", trovato && (z.GetLogical("SELEZIONA") || z.GetInteger("IMPORTATO") == 1) ? 1 : 0);
            r.Commit();
        }
        r.Query(QStringLiteral("SELSTA=1"));
        static const Layout_stampa l; // the rows' pipeline; the layout is the form's own
        Stampa_lavoro_scambi({.righe = r,
                              .layout = l,
                              .modello = QStringLiteral("DDT - Carico automatico.RTM"),
                              .intestazione = QString(),
                              .documento = QStringLiteral("Caricamento automatico DDT"),
                              .proprio = Layout_interno()});
        // Removes the print filter, otherwise the detail grid would go on hiding the articles of
        // unticked packages.
        r.Query(QString());
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    Stato_lista();
    // Sets order 1 and the scope of the current package again, which the print replaced.
    Mostra_righe();
    DBG_ZIP->setFocus();
}

// Opens the print model for editing. The model name and the built-in layout are the same as in
// TB_STAMPAClick and have to stay so, or the edited model would not be the printed one.
void TFM_SEDDTCAR::Image5DblClick()
{
    static const Layout_stampa l;
    DBG_DET->attachTable(nullptr);
    Stampa_lavoro_scambi({.righe = m->righe,
                          .layout = l,
                          .modello = QStringLiteral("DDT - Carico automatico.RTM"),
                          .intestazione = QString(),
                          .documento = QStringLiteral("Caricamento automatico DDT"),
                          .disegno = true,
                          .finestra = this,
                          .proprio = Layout_interno()});
    // Attaches the detail again if the list has a current package; on the selection page with an
    // empty list it returns at once.
    Mostra_righe();
    AE_NUMERO->setFocus();
}

// The built-in report layout. The PP_STAMPA fields must exist in righe, including the added
// FORNITORE. GR_DATA breaks on number plus date, so number 42 on two dates gives two blocks, and
// the firstOfGroup fields print once per block. Positions fit the landscape page: 297 less two
// margins of 10 is 277, where the last column ends (263 plus 14). A moved or widened column has to
// stay within that.
QByteArray TFM_SEDDTCAR::Layout_interno()
{
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="DDT - Carico automatico" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NUMERO,DATA,FORNITORE,ARTICOLO,ADESC,QTA,PREZZO,SCONTO1,SCONTO2,SCONTOLIST,IMPORTO"/>
 <group name="GR_NUMERO" breakOn="STR(PP_STAMPA.NUMERO,6)"/>
 <group name="GR_DATA" breakOn="STR(PP_STAMPA.NUMERO,6)+DTOS(PP_STAMPA.DATA)"/>
 <band kind="pageHeader" height="42">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="150" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="150" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="150" h="4.5" expression='"P.IVA " + PP_DITTA.DI_PARTITA'/>
  <sysvar name="SV_PAGINA" x="227" y="0" w="50" h="5" align="right"><text>pageofpages</text></sysvar>
  <label name="LBS_TITOLO" x="0" y="22" w="277" h="7" size="12" bold="1" align="center"><text>CARICAMENTO AUTOMATICO DDT</text></label>
  <label name="LBS_DDT" x="0" y="31" w="112" h="4.5" bold="1" align="center"><text>DDT</text></label>
  <label name="LBS_NUMERO" x="0" y="36" w="16" h="4.5" bold="1" align="right"><text>n°</text></label>
  <label name="LBS_DATA" x="18" y="36" w="22" h="4.5" bold="1"><text>data</text></label>
  <label name="LBS_FORNITORE" x="42" y="36" w="70" h="4.5" bold="1"><text>fornitore</text></label>
  <label name="LBS_ARTICOLO" x="114" y="31" w="100" h="4.5" bold="1" align="center"><text>ARTICOLO</text></label>
  <label name="LBS_CODICE" x="114" y="36" w="34" h="4.5" bold="1"><text>codice</text></label>
  <label name="LBS_ADESC" x="150" y="36" w="64" h="4.5" bold="1"><text>descrizione</text></label>
  <label name="LBS_QTAC" x="214" y="36" w="14" h="4.5" bold="1" align="right"><text>Qtà</text></label>
  <label name="LBS_PREZZO" x="229" y="36" w="16" h="4.5" bold="1" align="right"><text>Prezzo</text></label>
  <label name="LBS_SCONTI" x="246" y="31" w="15" h="4.5" bold="1" align="center"><text>Sconti</text></label>
  <label name="LBS_SC1" x="246" y="36" w="5" h="4.5" bold="1" align="right"><text>1</text></label>
  <label name="LBS_SC2" x="251" y="36" w="5" h="4.5" bold="1" align="right"><text>2</text></label>
  <label name="LBS_SCL" x="256" y="36" w="6" h="4.5" bold="1" align="right"><text>list.</text></label>
  <label name="LBS_IMPORTO" x="263" y="36" w="14" h="4.5" bold="1" align="right"><text>Importo</text></label>
  <line name="LN_TESTA" x="0" y="41.2" w="277" h="0.3"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_NUMERO" x="0" y="0.5" w="16" h="4.5" bold="1" pipeline="PP_STAMPA" field="NUMERO" format="0" align="right" blankWhenZero="1" firstOfGroup="GR_DATA"/>
  <field name="DB_DATA" x="18" y="0.5" w="22" h="4.5" bold="1" pipeline="PP_STAMPA" field="DATA" blankWhenZero="1" firstOfGroup="GR_DATA"/>
  <field name="DB_FORNITORE" x="42" y="0.5" w="70" h="4.5" bold="1" pipeline="PP_STAMPA" field="FORNITORE" firstOfGroup="GR_DATA"/>
  <field name="DB_ARTICOLO" x="114" y="0.5" w="34" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_ADESC" x="150" y="0.5" w="64" h="4.5" pipeline="PP_STAMPA" field="ADESC"/>
  <field name="DB_QTA" x="214" y="0.5" w="14" h="4.5" pipeline="PP_STAMPA" field="QTA" format="#,0.###" align="right" blankWhenZero="1"/>
  <field name="DB_PREZZO" x="229" y="0.5" w="16" h="4.5" pipeline="PP_STAMPA" field="PREZZO" format="#,0.####" align="right" blankWhenZero="1"/>
  <field name="DB_SCONTO1" x="246" y="0.5" w="5" h="4.5" pipeline="PP_STAMPA" field="SCONTO1" format="#,0.00" align="right" blankWhenZero="1"/>
  <field name="DB_SCONTO2" x="251" y="0.5" w="5" h="4.5" pipeline="PP_STAMPA" field="SCONTO2" format="#,0.00" align="right" blankWhenZero="1"/>
  <field name="DB_SCONTOLIST" x="256" y="0.5" w="6" h="4.5" pipeline="PP_STAMPA" field="SCONTOLIST" format="#,0.00" align="right" blankWhenZero="1"/>
  <field name="DB_IMPORTO" x="263" y="0.5" w="14" h="4.5" pipeline="PP_STAMPA" field="IMPORTO" format="#,0.00" align="right" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" group="GR_DATA" height="2">
  <line name="LN_DDT" x="0" y="1" w="277" h="0.2" colour="#C0C0C0"/>
 </band>
</report>
)~");
}

// Handles the keys of the input fields; true means the key is used up and goes no further. The
// grids are left out because they have their own onKeyDown handlers.
bool TFM_SEDDTCAR::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == DBG_ZIP || w == DBG_DET)
        return false;
    switch (e->key()) {
    case Qt::Key_F4:
        // F4 and F10 follow the state of their buttons, so they do nothing while a step has
        // disabled them. The key is used up even then.
        if (TB_PULIZIA->isEnabled())
            Azzera_variabili();
        return true;
    case Qt::Key_F10:
        if (TB_CONF->isEnabled())
            TB_ELABORAClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (w == AE_NUMEROFIN) {
            AE_NUMERO->setFocus();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace vorn
