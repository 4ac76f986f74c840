/*
 * Runs a modal list over an open table and gives back the number of the record chosen, or 0.
 * Imposta_tabella binds the table and builds the columns, then Esegui shows the form, and done()
 * stores the outcome and repositions the table whichever way the form closes. A text search or an
 * advanced filter becomes an SQL query whose rows appear in a second grid; while it is shown the
 * live list is disabled, and choosing a row there leads back to a record of the same table.
 * Derived lists change columns, values, searches and acceptance through the methods called along
 * this path.
 */
#include "lists/lista_base.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lists/u_filtroricerche.h"
#include "platform/ini/ini_file.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/result_model.h"
#include "platform/ui/services.h"
#include "platform/ui/table_cursor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

namespace vorn {

// Used when the list's definition brings no status text of its own.
const QString Lista_base::Testo_stato = QStringLiteral(" Selezionare il codice e premere INVIO");

namespace {
const QString kStatoInput = QStringLiteral(" Selezionare il dato da ricercare e premere ENTER/INVIO");
const QString kFiltroErrato = QStringLiteral("ATTENZIONE ! Impossibile elaborare il filtro impostato.");
constexpr int kLarghezzaMinima = 4; // narrower columns of a layout file count as damaged
} // namespace

namespace {
// Events of the column chooser and of the list grid, handed to the list.
class Eventi_scelta_colonne_lista : public QObject
{
public:
    // The callback's answer is the filter's answer: true stops the event before the watched widget
    // sees it. Being a child of the list, the object lasts as long as the list captured in the
    // callback.
    Eventi_scelta_colonne_lista(QObject *parent, std::function<bool(QObject *, QEvent *)> f)
        : QObject(parent), m_f(std::move(f))
    {
    }
    bool eventFilter(QObject *o, QEvent *e) override { return m_f(o, e); }

private:
    std::function<bool(QObject *, QEvent *)> m_f;
};
} // namespace

// The live model's view of the table: the values the list shows.
class Cursore_lista : public ui::TableCursor
{
public:
    Cursore_lista(Table &tabella, Lista_base &lista) : ui::TableCursor(tabella), m_lista(lista) {}
    // Values, typed searches and field details go to the list first, so that a derived list can
    // change them. The list's default versions come back through the methods here that name
    // ui::TableCursor explicitly; without that qualification the two classes would call each other
    // for ever.
    QVariant value(const QString &field) const override { return m_lista.Valore_cella(field); }
    QVariant Valore_tabella(const QString &field) const { return ui::TableCursor::value(field); }
    bool seekTyped(const ui::SeekRequest &r, QString *error) override { return m_lista.Cerca_digitato(r, error); }
    bool fieldInfo(const QString &field, char &type, int &width, int &decimals) const override
    {
        return m_lista.Info_campo(field, type, width, decimals);
    }
    bool Cerca_digitato_base(const ui::SeekRequest &r, QString *error) { return ui::TableCursor::seekTyped(r, error); }
    bool Info_campo_base(const QString &field, char &type, int &width, int &decimals) const
    {
        return ui::TableCursor::fieldInfo(field, type, width, decimals);
    }

private:
    Lista_base &m_lista;
};

// Working state of the form. The result is declared after its connection and is therefore
// destroyed before it.
struct Lista_base::Stato
{
    std::unique_ptr<Cursore_lista> cursore;
    ui::BrowseModel *modello = nullptr;
    ui::ResultSetModel *modello_sql = nullptr;
    // Opened by Esegui_sql for one result and closed by Chiudi_sql; it is separate from the table
    // the live list reads.
    SqlConnection connessione;
    SqlRowSet risultato;
    // Decides what Esc does, which grid a choice is taken from and whether a new search may start
    // from the menu. It changes only in Esegui_sql and Chiudi_sql.
    bool risultato_aperto = false;
    // True while code, not the user, changes the column chooser, so that its signals are not taken
    // for clicks or drops.
    bool scelta_in_riempimento = false;
    bool da_ricerca = false;               // the result shown comes from the text search
    std::optional<IniFile> colonne_tenute; // a kept form's columns at its last closing
    // Widths as given by Colonne(), one for each column in the same order, before any saved layout
    // is applied.
    std::vector<int> larghezze_progetto;
    std::vector<QMenu *> menu;
    std::vector<QAction *> voci;
};

// Builds the widgets and their connections without needing a table: the live grid has no model
// until Imposta_tabella.
Lista_base::Lista_base(QWidget *owner, const Definizione &d) : QDialog(owner), m(new Stato), m_definizione(d)
{
    setObjectName(d.nome);
    setWindowTitle(d.titolo);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    MENU_GRIGLIA = new QMenuBar(this);
    MENU_GRIGLIA->setObjectName(QStringLiteral("MENU_GRIGLIA"));
    auto menu = [this](const char *nome, const char *testo) {
        QMenu *mn = MENU_GRIGLIA->addMenu(QString::fromUtf8(testo));
        mn->setObjectName(QString::fromLatin1(nome));
        // Kept so that Abilita_comandi can switch whole menus on and off.
        m->menu.push_back(mn);
        return mn;
    };
    // The object name doubles as the command: MENUClick compares it and Voce_menu looks it up, so
    // renaming an entry means changing those names too.
    auto voce = [this](QMenu *mn, const char *nome, const char *testo) {
        QAction *a = mn->addAction(QString::fromUtf8(testo));
        a->setObjectName(QString::fromLatin1(nome));
        m->voci.push_back(a);
        QObject::connect(a, &QAction::triggered, this, [this, a] { MENUClick(a->objectName()); });
    };
    QMenu *col = menu("MENU_COL", "Impostazione Colonne");
    voce(col, "MENU_COLONNE", "Nascondi o Visualizza");
    voce(col, "MENU_FONT", "Font");
    voce(col, "MENU_COLORE", "Colore");
    QMenu *fil = menu("MENU_FIL", "Filtri");
    voce(fil, "MENU_FILAUT", "Automatico");
    voce(fil, "MENU_FILAVA", "Avanzato");
    QMenu *sal = menu("MENU_SAL", "Salvataggi");
    voce(sal, "MENU_SALVA", "Impostazione griglia");

    TB_BARRE = new QWidget(this);
    TB_BARRE->setObjectName(QStringLiteral("TB_BARRE"));
    auto *barra = new QHBoxLayout(TB_BARRE);
    barra->setContentsMargins(2, 2, 2, 2);
    ui::markToolBar(TB_BARRE);
    auto bottone = [this, barra](const char *nome, const char *testo, const QString &hint) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), TB_BARRE, QString::fromLatin1(nome));
        b->setToolTip(hint);
        // The buttons must not take the focus. The click handlers find out which grid is meant
        // from focusWidget(), and with the focus on a button they would find none and do nothing.
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
        return b;
    };
    TB_ESC = bottone("TB_ESC", " ESC - Uscita", QStringLiteral("Esce dalla selezione"));
    TB_SEL = bottone("TB_SEL", " INVIO - Seleziona", d.hint_seleziona);
    TB_AVA = bottone("TB_AVA", " CTRL+S - Ricerca avanzata",
                     QStringLiteral("Esegue la ricerca avanzata (solo su dati di tipo carattere)"));
    barra->addStretch();
    QObject::connect(TB_ESC, &QToolButton::clicked, this, [this] { TB_ESCClick(); });
    QObject::connect(TB_SEL, &QToolButton::clicked, this, [this] { TB_SELClick(); });
    QObject::connect(TB_AVA, &QToolButton::clicked, this, [this] { TB_AVAClick(); });

    SPLITTER = new QSplitter(Qt::Horizontal, this);
    SPLITTER->setObjectName(QStringLiteral("SPLITTER"));
    TTLC_GRIGLIA = new QTreeWidget(SPLITTER);
    TTLC_GRIGLIA->setObjectName(QStringLiteral("TTLC_GRIGLIA"));
    TTLC_GRIGLIA->setColumnCount(2);
    TTLC_GRIGLIA->setHeaderLabels({QStringLiteral("colonna"), QStringLiteral("visibile")});
    TTLC_GRIGLIA->setRootIsDecorated(false);
    TTLC_GRIGLIA->setColumnWidth(0, 150);
    TTLC_GRIGLIA->setDragDropMode(QAbstractItemView::InternalMove);
    SPLITTER_SQL = new QSplitter(Qt::Vertical, SPLITTER);
    SPLITTER_SQL->setObjectName(QStringLiteral("SPLITTER_SQL"));
    SPLITTER->addWidget(TTLC_GRIGLIA);
    SPLITTER->addWidget(SPLITTER_SQL);
    SPLITTER->setStretchFactor(1, 1);
    SPLITTER->setSizes({200, 700});
    TTLC_GRIGLIA->hide();
    DBG_SQL = new ui::DataGrid(SPLITTER_SQL, QStringLiteral("DBG_SQL"));
    DBG_SQL->setBands({{QStringLiteral(" LISTA DATI FILTRATI")}});
    DBG_LIS = new ui::DataGrid(SPLITTER_SQL, QStringLiteral("DBG_LIS"));
    // The typed key is sought once, on Enter.
    DBG_LIS->setSeekAsYouType(false);
    SPLITTER_SQL->addWidget(DBG_SQL);
    SPLITTER_SQL->addWidget(DBG_LIS);
    DBG_SQL->hide();

    // Never shown: it carries the clause from the filter dialog back to Filtro_avanzato, which
    // clears it before the dialog and reads it afterwards.
    MEMO_FILTRORET = new QPlainTextEdit(this);
    MEMO_FILTRORET->setObjectName(QStringLiteral("MEMO_FILTRORET"));
    MEMO_FILTRORET->hide();

    SB_INFO = new ui::StatusBar(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MENU_GRIGLIA);
    layout->addWidget(TB_BARRE);
    layout->addWidget(SPLITTER, 1);
    layout->addWidget(SB_INFO);

    // The form's own keys come first, so a derived list can take over a key, Enter included,
    // before the common handling sees it.
    DBG_LIS->onKeyDown = [this](QKeyEvent *e) {
        if (Tasto_form(DBG_LIS, e))
            return true;
        bool fatto = false;
        Tasto_lista(e, fatto);
        return fatto;
    };
    DBG_SQL->onKeyDown = [this](QKeyEvent *e) { return Tasto_form(DBG_SQL, e) || Tasto_sql(e); };
    QObject::connect(DBG_LIS, &QAbstractItemView::doubleClicked, this, [this] { TB_SELClick(); });
    QObject::connect(DBG_SQL, &QAbstractItemView::doubleClicked, this, [this] { TB_SELClick(); });
    // Only column 1 holds the visibility check; changes to the caption column are of no interest.
    QObject::connect(TTLC_GRIGLIA, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *riga, int colonna) {
        if (colonna == 1 && !m->scelta_in_riempimento)
            TTLC_VISIBILEToggleClick(riga);
    });
    // A dropped row is complete once its old place is gone.
    QObject::connect(TTLC_GRIGLIA->model(), &QAbstractItemModel::rowsRemoved, this, [this] { TTLC_GRIGLIADragDrop(); });
    QObject::connect(TTLC_GRIGLIA->model(), &QAbstractItemModel::rowsMoved, this, [this] { TTLC_GRIGLIADragDrop(); });
    // Giving the focus back to the list is what closes the column chooser. Esc in the chooser
    // moves the focus there and then closes it explicitly too, in case no focus event arrived; the
    // second call finds it hidden and returns. Esc is consumed, otherwise it would reach the
    // dialog and close the whole list.
    auto *eventi = new Eventi_scelta_colonne_lista(this, [this](QObject *o, QEvent *e) {
        if (o == DBG_LIS && e->type() == QEvent::FocusIn) {
            Chiudi_scelta_colonne();
            return false;
        }
        if (o == TTLC_GRIGLIA && e->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent *>(e)->key();
            if (tasto == Qt::Key_Escape) {
                Prima_colonna();
                Chiudi_scelta_colonne();
                return true;
            }
            return tasto == Qt::Key_F10 || tasto == Qt::Key_Insert;
        }
        return false;
    });
    DBG_LIS->installEventFilter(eventi);
    TTLC_GRIGLIA->installEventFilter(eventi);
    // Shows the input hint while the typing box is open and puts the waiting text back when it
    // closes.
    DBG_LIS->onInputBox = [this](bool aperto) { Scrivi_stato(aperto ? kStatoInput : Stato_attesa()); };
    DBG_LIS->onInputSearch = [this](int colonna, const QString &testo) { Ricerca_testo(colonna, testo); };
    DBG_LIS->onRecordChanged = [this](uint32_t) { Riga_corrente(); };
    // Keeps the result's position on the highlighted row. TB_SELClick takes the record number from
    // that position, so without this step it could choose a different row.
    DBG_SQL->onRecordChanged = [this](uint32_t) {
        if (m->risultato_aperto && DBG_SQL->currentIndex().isValid()) {
            m->risultato.go(DBG_SQL->currentIndex().row());
            Riga_corrente();
        }
    };

    resize(900, 560);
}

// The grids are child widgets and are destroyed after this class's own members. Detaching the
// models here keeps a grid from reading through a cursor or a result that no longer exists.
Lista_base::~Lista_base()
{
    if (DBG_LIS)
        DBG_LIS->setGridModel(nullptr);
    if (DBG_SQL)
        DBG_SQL->setGridModel(nullptr);
}

// Arranged before it becomes visible, so the user does not see the controls move.
void Lista_base::setVisible(bool visible)
{
    if (visible)
        ui::arrangeWindow(this);
    QDialog::setVisible(visible);
}

void Lista_base::Scrivi_stato(const QString &testo)
{
    SB_INFO->setSimpleText(testo);
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, testo);
}

QString Lista_base::Stato_attesa() const
{
    return m_definizione.stato.isEmpty() ? Testo_stato : m_definizione.stato;
}

// Returns null when no entry has that name.
QAction *Lista_base::Voce_menu(const QString &nome) const
{
    for (QAction *a : m->voci)
        if (a->objectName() == nome)
            return a;
    return nullptr;
}

ui::BrowseModel *Lista_base::Modello_lista() const
{
    return m->modello;
}

// Valid only after Imposta_tabella, which creates the model. The reference is to the model's own
// columns, so changes act on the list, and it must not be kept across another Imposta_tabella.
std::vector<ui::GridColumn> &Lista_base::Colonne_lista()
{
    return m->modello->columns();
}

// The value as the table holds it, without the changes a derived Valore_cella may make; empty
// before a table is set.
QVariant Lista_base::Valore_tabella(const QString &campo) const
{
    return m->cursore ? m->cursore->Valore_tabella(campo) : QVariant();
}

QVariant Lista_base::Valore_cella(const QString &campo) const
{
    return Valore_tabella(campo);
}

bool Lista_base::Cerca_digitato(const ui::SeekRequest &richiesta, QString *errore)
{
    return m->cursore && m->cursore->Cerca_digitato_base(richiesta, errore);
}

bool Lista_base::Info_campo(const QString &campo, char &tipo, int &larghezza, int &decimali) const
{
    return m->cursore && m->cursore->Info_campo_base(campo, tipo, larghezza, decimali);
}

// The conversion follows the type of the table field with the same name. A column that is not a
// field of the table, such as one joined from elsewhere, is read as text, and one missing from the
// result gives an empty value.
QVariant Lista_base::Valore_risultato(const QString &campo, const SqlRowSet &riga) const
{
    if (riga.columnIndex(campo.toStdString()) < 0)
        return {};
    const std::string f = campo.toStdString();
    const int n = Tabella_lista ? Tabella_lista->FieldNum(f) : 0;
    switch (n ? Tabella_lista->FieldType(n) : 'C') {
    case 'N':
        return riga.getDouble(f);
    case 'D':
        return riga.getDate(f);
    case 'L':
        return riga.getLogical(f);
    default:
        return riga.getString(f);
    }
}

// Chooses the prefix in the text search: A. for the list's own table, the side table's name
// otherwise.
bool Lista_base::Campo_della_tabella(const ui::GridColumn &colonna) const
{
    return colonna.sourceTable.isEmpty();
}

// DESC is also an SQL keyword, so a field with that name is bracketed. Comparisons with
// Campi_select must use this form on both sides.
QString Lista_base::Campo_sql(const QString &campo)
{
    return campo.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("[DESC]") : campo;
}

// The table is named in the query by its file path; the brackets hold the path together as one
// name.
QString Lista_base::Sorgente_sql() const
{
    return QStringLiteral("[") + QString::fromStdString(Tabella_lista->FilePath().string()) + QStringLiteral("]");
}

// Must come before Esegui, and again for each later selection with a kept form, because done()
// takes the model off the grid. The steps depend on each other: columns before the model, the
// model before the layout, and the layout before the check on widths.
void Lista_base::Imposta_tabella(Tabella &tabella)
{
    // No model yet means the form is new. Only then is it centred and the window's saved position
    // read; a kept form stays where the user left it.
    const bool prima = !m->modello;
    // A form kept between selections keeps its columns as the user left
    // them; the layout file is read only when the form is first made.
    std::optional<IniFile> tenuto;
    // The swap leaves the stored copy empty, so a snapshot is applied once.
    if (!prima)
        tenuto.swap(m->colonne_tenute);
    Tabella_lista = &tabella;
    Rec_iniziale = tabella.Eof() ? 0 : tabella.RecNo();
    m->larghezze_progetto.clear();
    std::vector<ui::GridColumn> colonne = Colonne();
    for (ui::GridColumn &c : colonne) {
        // Type and sizes come from the table when the field exists there. A calculated or joined
        // column gets 0 from FieldNum and keeps what Colonne() gave it.
        const int n = tabella.FieldNum(c.field.toStdString());
        if (n) {
            c.type = tabella.FieldType(n);
            c.fieldWidth = tabella.FieldWidth(n);
            c.decimals = tabella.FieldDecimals(n);
        }
        c.readOnly = true;
        m->larghezze_progetto.push_back(c.width);
    }
    // The model is built on the cursor, so the cursor must exist first and last as long as the
    // grid uses that model.
    m->cursore = std::make_unique<Cursore_lista>(tabella, *this);
    m->modello = new ui::BrowseModel(*m->cursore, std::move(colonne), this);
    DBG_LIS->setGridModel(m->modello);
    DBG_LIS->seekFilter = Filtro_seek;

    // Creation: the design layout, then what the user saved.
    if (prima)
        ui::centreOnMainWindow(this);
    // Taken before the layout is read, as the geometry to return to if the saved one proves
    // unusable.
    const QRect progetto = geometry();
    Cartella_config = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONFIG"));
    // The file name is the user code followed by the list's own ending, so each user has a
    // separate layout for each list. Without an ending no layout is read, saved or kept.
    if (!m_definizione.finale_file.isEmpty()) {
        File_griglia =
            QDir(Cartella_config).filePath(Sessione_corrente().Codice_utente.trimmed() + m_definizione.finale_file);
        if (tenuto)
            DBG_LIS->readLayout(*tenuto, nullptr);
        else
            Leggi_impostazioni(prima);
    }
    // A damaged file may carry sizes no one could have saved.
    auto &cols = m->modello->columns();
    // A saved width of 2 on a column designed at 300 goes back to 300, while a width of 4 is kept.
    // Both the column and the header section are set, so that they agree.
    for (size_t i = 0; i < cols.size(); ++i)
        if (DBG_LIS->header()->sectionSize(int(i)) < kLarghezzaMinima) {
            cols[i].width = m->larghezze_progetto[i];
            DBG_LIS->header()->resizeSection(int(i), cols[i].width);
        }
    if (width() < 100 || height() < 100)
        setGeometry(progetto);
    if (ui::uiOptions().setPosWin)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// Returns the chosen record number, or 0 when nothing was chosen, no table was set or the table
// failed before the form opened. It blocks until the form closes; by then done() has already moved
// the table.
int Lista_base::Esegui()
{
    if (!Tabella_lista)
        return 0;
    // The window that asked is active again afterwards: the list going
    // leaves none active, and its controls then take no focus.
    const QPointer<QWidget> richiedente = QApplication::activeWindow();
    Tabella &t = *Tabella_lista;
    try {
        Mostra_form();
        t.Refresh();
        // Switched off while the user browses and back on in done().
        t.Imposta_modo_veloce(false);
        t.Go(Rec_iniziale);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        return 0;
    }
    // The row of the record just reached; a negative value, as for an empty table, leaves the grid
    // without a current cell.
    const int riga = m->modello->reload();
    // A kept form may still hold the previous choice, which must not come back as the answer to
    // this one.
    Rec_scelto = 0;
    Chiudi_sql();
    Scrivi_stato(Stato_attesa());
    DBG_LIS->setEnabled(true);
    Abilita_comandi(true);

    // Focus: the first column sought in the table's current order.
    const std::vector<int> visibili = DBG_LIS->visibleColumnsInOrder();
    int colonna = visibili.empty() ? 0 : visibili.front();
    // The first two characters of the key are the index order: "02+UPPER(...)" gives 2. Columns of
    // side tables are skipped, and a key starting with "-1" can never match because ordine is
    // above 0. With no match the focus goes to the first visible column.
    if (const int ordine = t.IndexOrd(); ordine > 0 && Fuoco_per_ordine()) {
        const auto &cols = m->modello->columns();
        for (int c : visibili)
            if (cols[size_t(c)].sourceTable.isEmpty() && !cols[size_t(c)].seekKey.isEmpty() &&
                cols[size_t(c)].seekKey.left(2).trimmed().toInt() == ordine) {
                colonna = c;
                break;
            }
    }
    if (riga >= 0)
        DBG_LIS->setCurrentIndex(m->modello->index(riga, colonna));
    DBG_LIS->setFocus(Qt::OtherFocusReason);
    Riga_corrente();
    // Above the window that asks, even one that stays on top.
    ui::keepAboveParent(this, parentWidget());
    exec();
    // The pointer turns null if the asking window was destroyed while the list was open.
    if (richiedente && richiedente->isVisible() && QApplication::activeWindow() != richiedente)
        richiedente->activateWindow();
    return Rec_scelto;
}

// Every way out passes here: accept and reject both end in done(), and so does the window's close
// button. The columns must be written before the model is detached, since the layout describes the
// columns of that model.
void Lista_base::done(int r)
{
    // Leaving without a choice always reports 0, even if a record had been noted.
    if (r == QDialog::Rejected)
        Rec_scelto = 0;
    Chiudi_form();
    Chiudi_sql();
    Chiudi_scelta_colonne();
    if (Tenuta_tra_le_scelte && !m_definizione.finale_file.isEmpty()) {
        m->colonne_tenute.emplace();
        DBG_LIS->writeLayout(*m->colonne_tenute, nullptr);
    }
    DBG_LIS->setGridModel(nullptr);
    if (Tabella_lista) {
        Tabella_lista->Imposta_modo_veloce(true);
        try {
            // Leaves the table on the chosen record, ready for the caller. A lock held elsewhere
            // is passed over in silence; other errors are shown, and the form closes all the same.
            Tabella_lista->Go(uint32_t(std::max(0, Rec_scelto)));
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::Locked}))
                Mostra_errore_tabella(e);
        }
    }
    QDialog::done(r);
}

// Null when the focus is elsewhere, for example in the column chooser; a choice made then is
// ignored.
ui::DataGrid *Lista_base::Griglia_attiva() const
{
    // The form's own focus: a dialog shown from the list may leave the
    // window inactive for a moment.
    QWidget *f = focusWidget();
    if (f == DBG_LIS)
        return DBG_LIS;
    if (f == DBG_SQL && m->risultato_aperto)
        return DBG_SQL;
    return nullptr;
}

bool Lista_base::Risultato_visibile() const
{
    return m->risultato_aperto;
}

// The pointer serves only while the result is open: Chiudi_sql empties the same object.
const SqlRowSet *Lista_base::Risultato() const
{
    return m->risultato_aperto ? &m->risultato : nullptr;
}

// The filter menu and the search button also need Ricerca_consentita(); the other menus depend on
// the argument alone.
void Lista_base::Abilita_comandi(bool abilita)
{
    for (QMenu *mn : m->menu)
        mn->menuAction()->setEnabled(abilita &&
                                     (Ricerca_consentita() || mn->objectName() != QLatin1String("MENU_FIL")));
    TB_AVA->setEnabled(abilita && Ricerca_consentita());
}

void Lista_base::Colora_riga_corrente()
{
    for (ui::DataGrid *g : {DBG_LIS, DBG_SQL})
        g->setCurrentRowColors(QColor(216, 233, 216), QColor(ui::kColorBtnFace));
}

// ---------------------------------------------------------------------------
// Keys

void Lista_base::Tasto_lista(QKeyEvent *e, bool &consumato)
{
    const int k = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    // Taken as handled until the end is reached without a match, so each early return reports the
    // key as consumed. Ctrl+S counts as consumed even when the search refuses the column.
    consumato = true;
    if (k == Qt::Key_S && mods == Qt::ControlModifier) {
        Avvia_ricerca();
        return;
    }
    if (Tasto_sql(e))
        return;
    // Space on a Tag 1 column of a character field starts from the cell's
    // text as the table holds it (the grid may show it composed); a number
    // or date box, and a Tag 2 column, start empty.
    const int colonna = DBG_LIS->focusedColumn();
    if (k == Qt::Key_Space && mods == Qt::NoModifier && colonna >= 0) {
        const ui::GridColumn &c = m->modello->columns()[size_t(colonna)];
        if ((c.tag == 1 || c.tag == 2) && !c.seekKey.isEmpty()) {
            // The starting type is numeric, and a failed lookup sets it again, so a field without
            // details opens an empty box.
            char tipo = 'N';
            int larghezza = 6, decimali = 0;
            if (!Info_campo(c.field, tipo, larghezza, decimali))
                tipo = 'N';
            // A key starting with "-1" marks a record number column, as Esegui_sql also reads it,
            // so its box does not start from the cell's text.
            if (c.tag == 1 && tipo == 'C' && !c.seekKey.startsWith(QLatin1String("-1"))) {
                const QString inizio = Valore_tabella(c.field).toString().trimmed();
                DBG_LIS->openInputBox(ui::DataGrid::InputMode::Seek, inizio, inizio.isEmpty() ? 1 : -1);
            } else {
                DBG_LIS->openInputBox(ui::DataGrid::InputMode::Seek, QString(), 1);
            }
            return;
        }
    }
    consumato = false;
}

// Keys both grids share: F10 and Insert swallowed, Enter chooses, Esc leaves.
bool Lista_base::Tasto_sql(QKeyEvent *e)
{
    const int k = e->key();
    // The keypad flag is dropped so that Enter on the numeric keypad acts like the main one. With
    // Ctrl, Shift or Alt held, Enter and Esc are not handled here.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (k == Qt::Key_F10 || k == Qt::Key_Insert)
        return true;
    if (mods == Qt::NoModifier && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        TB_SELClick();
        return true;
    }
    if (mods == Qt::NoModifier && k == Qt::Key_Escape) {
        TB_ESCClick();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Choosing and leaving

void Lista_base::TB_SELClick()
{
    // The choice comes from the grid holding the focus. From the live list the form always closes;
    // from a result it closes only with a record, so Enter on an empty result goes back to the
    // list.
    ui::DataGrid *g = Griglia_attiva();
    if (!g || !Tabella_lista)
        return;
    Tabella &t = *Tabella_lista;
    const bool da_sql = g == DBG_SQL;
    uint32_t record = 0;
    if (da_sql) {
        if (m->risultato.recordCount() > 0 && !m->risultato.eof())
            record = m->risultato.recordNumber();
    } else if (!t.Eof()) {
        record = t.RecNo();
    }
    if (record > 0) {
        // Remembered so that a refused record leaves the table where it stood.
        const uint32_t prima = t.Eof() ? 0 : t.RecNo();
        bool accettato = false;
        try {
            t.Refresh();
            t.Go(record);
            // Accetta_record runs with the table already on the candidate, so a derived list can
            // examine its fields. Landing at the end of the table counts as a refusal, and the
            // form stays open.
            accettato = !t.Eof() && Accetta_record();
            if (!accettato)
                t.Go(prima);
        } catch (const TableError &e) {
            Errore_tabella(t, e);
            return;
        }
        if (!accettato)
            return;
        Rec_scelto = int(record);
    }
    if (!da_sql) {
        accept();
        return;
    }
    if (Rec_scelto > 0) {
        Chiudi_sql();
        accept();
    } else {
        Torna_alla_lista();
    }
}

// Works in two steps: with a result open Esc only returns to the list, and a second Esc leaves the
// form.
void Lista_base::TB_ESCClick()
{
    Rec_scelto = 0;
    if (m->risultato_aperto) {
        Torna_alla_lista();
        return;
    }
    reject();
}

void Lista_base::TB_AVAClick()
{
    if (focusWidget() == DBG_LIS)
        Avvia_ricerca();
}

// The order matters: the grid lets go of the model, the model is deleted, and only then are the
// rows it reads cleared and the connection closed. With nothing open it does no harm, so callers
// need not check first.
void Lista_base::Chiudi_sql()
{
    if (DBG_SQL->gridModel()) {
        DBG_SQL->setGridModel(nullptr);
        delete m->modello_sql;
        m->modello_sql = nullptr;
    }
    m->risultato.clear();
    m->risultato_aperto = false;
    m->connessione.disconnect();
    DBG_SQL->hide();
    Misura_ricerca();
}

void Lista_base::Torna_alla_lista()
{
    Chiudi_sql();
    // Enabled before the focus is moved, because a disabled grid cannot take it.
    DBG_LIS->setEnabled(true);
    Abilita_comandi(true);
    Prima_colonna();
    Scrivi_stato(Stato_attesa());
    Riga_corrente();
}

// Keeps the current row and moves only the column. With no current cell it just gives the list the
// focus.
void Lista_base::Prima_colonna()
{
    const std::vector<int> visibili = DBG_LIS->visibleColumnsInOrder();
    const QModelIndex i = DBG_LIS->currentIndex();
    if (i.isValid() && !visibili.empty())
        DBG_LIS->setCurrentIndex(m->modello->index(i.row(), visibili.front()));
    DBG_LIS->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Substring search and SQL results

bool Lista_base::Avvia_ricerca()
{
    const int colonna = DBG_LIS->focusedColumn();
    if (colonna < 0 || !Tabella_lista || !Ricerca_consentita())
        return false;
    const ui::GridColumn &c = m->modello->columns()[size_t(colonna)];
    const int n = Tabella_lista->FieldNum(c.field.toStdString());
    // Tag 2 columns can be searched without further tests. Others below 3 must be character fields
    // of this table, and the table must not be open exclusively, since the query reads the file
    // through a connection of its own. A numeric field with tag 1 is refused with a message naming
    // the column.
    const bool consentita =
        c.tag == 2 || (c.tag < 3 && !Tabella_lista->Exclusive() && n > 0 && Tabella_lista->FieldType(n) == 'C');
    if (!consentita) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile effettuare il filtro sulla colonna : ") + c.caption);
        return false;
    }
    DBG_LIS->openInputBox(ui::DataGrid::InputMode::Search, QString(), 0);
    return true;
}

// The default searches and sorts on the column itself: A.LOCALITA gives ORDER BY
// UPPER(A.LOCALITA). Overrides may replace either piece and add fields or a join.
void Lista_base::Prepara_ricerca(const ui::GridColumn &, Ricerca &r) const
{
    r.espressione = r.colonna;
    r.ordine = QStringLiteral("ORDER BY UPPER(") + r.colonna + QStringLiteral(")");
}

void Lista_base::Ricerca_testo(int colonna, const QString &testo_box)
{
    if (colonna < 0 || !Tabella_lista)
        return;
    // The query applies UPPER to the searched expression as well, so capitals make no difference.
    const QString testo = testo_box.toUpper();
    // Blank text, or a date box left empty, starts no search; otherwise the pattern would match
    // nearly everything.
    if (testo.trimmed().isEmpty() || testo == ui::DateEdit::kEmpty)
        return;
    const auto &cols = m->modello->columns();
    const ui::GridColumn &c = cols[size_t(colonna)];
    Ricerca r;
    r.colonna =
        (Campo_della_tabella(c) ? QStringLiteral("A.") : c.sourceTable + QStringLiteral(".")) + Campo_sql(c.field);
    Prepara_ricerca(c, r);

    const QStringList campi = Campi_select();
    if (campi.isEmpty())
        return;
    // ROWID ties each result row to its record in the table, which is what a choice needs to
    // return.
    QString select = QStringLiteral("SELECT A.ROWID");
    for (const QString &x : campi)
        select += QStringLiteral(",A.") + x;
    QStringList righe;
    // r.extra is appended as it stands, so an override must begin it with a comma.
    righe << select + r.extra + QLatin1Char(' ');
    righe << QStringLiteral("FROM ") + Sorgente_sql() + QStringLiteral(" A ");
    if (!r.unione.isEmpty())
        righe << r.unione;
    // The text is a bound parameter: quotes in it are data; % and _ keep
    // their pattern meaning unless the list searches the text as typed.
    QString modello = testo;
    if (Ricerca_letterale) {
        // The backslash goes first: doubled later, it would also double those just added before %
        // and _. For example, 50%_A becomes 50\%\_A and matches only those characters.
        modello.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        modello.replace(QLatin1Char('%'), QStringLiteral("\\%"));
        modello.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    }
    righe << QStringLiteral("WHERE (UPPER(") + r.espressione +
                 (Ricerca_letterale ? QStringLiteral(") LIKE ?1 ESCAPE '\\') ") : QStringLiteral(") LIKE ?1) "));
    // The parentheses keep an OR inside the list's own condition from loosening the text
    // condition.
    if (!Filtro_sql.trimmed().isEmpty())
        righe << QStringLiteral(" AND (") + Filtro_sql + QStringLiteral(") ");
    righe << r.ordine;
    // Slot 1 is the pattern, for example %ROSSI%, so the placeholders in Filtro_sql start at ?2,
    // in the order of Parametri_filtro_sql.
    std::vector<SqlValue> parametri{SqlValue::text(QLatin1Char('%') + modello + QLatin1Char('%'))};
    if (!Filtro_sql.trimmed().isEmpty())
        for (const QString &v : Parametri_filtro_sql)
            parametri.push_back(SqlValue::text(v));
    m->da_ricerca = true;
    Esegui_sql(righe, parametri);
}

// Takes columns with tag 0, 1 or 4 that are fields of the table, each name once. Hidden columns
// are included, so rules that depend on them still work on a result. An empty list stops both
// kinds of search.
QStringList Lista_base::Campi_select() const
{
    QStringList campi;
    for (const ui::GridColumn &x : m->modello->columns())
        if ((x.tag == 0 || x.tag == 1 || x.tag == 4) && Tabella_lista->FieldNum(x.field.toStdString()) > 0 &&
            !campi.contains(Campo_sql(x.field)))
            campi << Campo_sql(x.field);
    return campi;
}

bool Lista_base::Risultato_da_ricerca() const
{
    return m->da_ricerca;
}

// Replaces any previous result, even when the new query fails. On success the result grid takes
// the focus and the live list is disabled until Torna_alla_lista or the closing of the form.
bool Lista_base::Esegui_sql(const QStringList &righe, const std::vector<SqlValue> &parametri)
{
    Chiudi_sql();
    SqlConnection &c = m->connessione;
    // Without a working area in the session, the folder of the table itself is used.
    const QString cartella = !Sessione_corrente().Area_1.isEmpty()
                                 ? Sessione_corrente().Area_1
                                 : QString::fromStdString(Tabella_lista->FilePath().parent_path().string());
    c.setConnectPath(cartella.toStdString());
    c.setReadOnly(true);
    c.setFreeSqlGuard(true);
    bool ok = false;
    {
        ui::BusyCursor attesa;
        Scrivi_stato(QStringLiteral(" Selezione in corso. Attendere ..."));
        // The query blocks the event loop, so the waiting text is painted now or it would not
        // appear in time. The braces end the busy cursor before any message is shown.
        SB_INFO->repaintNow();
        ok = c.connect() && c.open(std::vector<QString>(righe.begin(), righe.end()), m->risultato, parametri);
    }
    if (!ok) {
        m->risultato.clear();
        c.disconnect();
        Scrivi_stato(Stato_attesa());
        Mostra_messaggio(kFiltroErrato);
        DBG_LIS->setEnabled(true);
        DBG_LIS->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m->risultato_aperto = true;

    // The result grid repeats the visible columns of the list as laid out.
    const auto &cols = m->modello->columns();
    std::vector<ui::GridColumn> copie;
    for (int i : DBG_LIS->visibleColumnsInOrder()) {
        ui::GridColumn x = cols[size_t(i)];
        // The width on screen, which the user may have changed since the column was defined.
        x.width = DBG_LIS->header()->sectionSize(i);
        x.readOnly = true;
        x.visible = true;
        copie.push_back(std::move(x));
    }
    // Hidden columns the select carries go along, still hidden: the rows'
    // colours may depend on them (a deactivated article).
    const QStringList campi = Campi_select();
    const std::vector<int> visibili = DBG_LIS->visibleColumnsInOrder();
    // These are added after the visible ones, so a column's position here differs from its
    // position in the list. Everything that follows indexes copie, not cols.
    for (int i = 0; i < int(cols.size()); ++i) {
        const ui::GridColumn &x = cols[size_t(i)];
        if (std::find(visibili.begin(), visibili.end(), i) != visibili.end() || !campi.contains(Campo_sql(x.field)))
            continue;
        ui::GridColumn nascosta = x;
        nascosta.readOnly = true;
        nascosta.visible = false;
        copie.push_back(std::move(nascosta));
    }
    // The grid reads its cells from the result itself: no second copy.
    const int totale = m->risultato.recordCount();
    std::vector<bool> numero_record;
    for (const ui::GridColumn &x : copie)
        numero_record.push_back(x.seekKey.startsWith(QLatin1String("-1")));
    m->risultato.first();
    // Drawing a cell moves the result to that cell's row, so the position is saved and restored
    // around the reading. Otherwise painting would shift the row that TB_SELClick is about to
    // choose.
    auto cella = [this, numero_record, copie](const SqlRowSet &, int riga, int colonna) -> QVariant {
        SqlRowSet &r = m->risultato;
        const SqlRowSet::Mark posizione = r.mark();
        r.go(riga);
        const QVariant v = numero_record[size_t(colonna)] ? QVariant(double(r.recordNumber()))
                                                          : Valore_risultato(copie[size_t(colonna)].field, r);
        r.restore(posizione);
        return v;
    };
    m->modello_sql = new ui::ResultSetModel(copie, &m->risultato, std::move(cella), m->risultato.columnIndex("ROWID"));
    DBG_SQL->setGridModel(m->modello_sql);
    DBG_SQL->show();
    Misura_ricerca();
    DBG_LIS->setEnabled(false);
    Abilita_comandi(false);
    Scrivi_stato(Stato_attesa());
    // An empty result is still shown, with no current row; Enter or Esc then leads back to the
    // list.
    if (totale > 0)
        DBG_SQL->setCurrentIndex(m->modello_sql->index(0, 0));
    DBG_SQL->setFocus(Qt::OtherFocusReason);
    return true;
}

// ---------------------------------------------------------------------------
// Menu

void Lista_base::MENUClick(const QString &voce)
{
    if (voce == QLatin1String("MENU_COLONNE")) {
        Mostra_scelta_colonne();
    } else if (voce == QLatin1String("MENU_FONT")) {
        Font_colonna(false);
    } else if (voce == QLatin1String("MENU_COLORE")) {
        Font_colonna(true);
    } else if (voce == QLatin1String("MENU_FILAUT")) {
        // While a result is shown the filters do nothing: the user returns to the list first.
        if (!m->risultato_aperto)
            Avvia_ricerca();
    } else if (voce == QLatin1String("MENU_FILAVA")) {
        if (!m->risultato_aperto)
            Filtro_avanzato();
    } else if (voce == QLatin1String("MENU_SALVA")) {
        Salva_impostazioni();
    }
}

void Lista_base::Mostra_scelta_colonne()
{
    if (!m->modello)
        return;
    {
        // The blocker silences the tree widget but not its model, whose signals are connected too;
        // the flag covers those handlers.
        m->scelta_in_riempimento = true;
        QSignalBlocker blocco(TTLC_GRIGLIA);
        TTLC_GRIGLIA->clear();
        const auto &colonne = m->modello->columns();
        QHeaderView *h = DBG_LIS->header();
        // Walks the columns as they stand on screen and stores the logical index in each row, so a
        // row still points to its column after being dragged elsewhere. Columns with tag 4 are not
        // offered.
        for (int v = 0; v < h->count(); ++v) {
            const int logica = h->logicalIndex(v);
            const ui::GridColumn &c = colonne[size_t(logica)];
            if (c.tag == 4)
                continue;
            auto *riga = new QTreeWidgetItem(TTLC_GRIGLIA, {c.caption});
            riga->setData(0, Qt::UserRole, logica);
            // Rows move between others, never into one.
            riga->setFlags((riga->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled &
                           ~Qt::ItemIsEditable);
            riga->setCheckState(1, DBG_LIS->columnVisible(logica) ? Qt::Checked : Qt::Unchecked);
        }
        m->scelta_in_riempimento = false;
    }
    Scelta_colonne(true);
    TTLC_GRIGLIA->show();
    if (TTLC_GRIGLIA->topLevelItemCount() > 0)
        TTLC_GRIGLIA->setCurrentItem(TTLC_GRIGLIA->topLevelItem(0));
    TTLC_GRIGLIA->setFocus(Qt::OtherFocusReason);
}

void Lista_base::Chiudi_scelta_colonne()
{
    // Being closed already ends the call, so it does not overwrite the status line or enable
    // commands without cause. The chooser is hidden before anything else, so a focus change during
    // the closing stops here.
    if (TTLC_GRIGLIA->isHidden())
        return;
    TTLC_GRIGLIA->hide();
    Scelta_colonne(false);
}

// Applies the click, lets the form's rules correct it, then copies the grid's real visibility back
// to every check. A refused change thus shows as undone.
void Lista_base::TTLC_VISIBILEToggleClick(QTreeWidgetItem *riga)
{
    const int logica = riga->data(0, Qt::UserRole).toInt();
    const bool mostra = riga->checkState(1) == Qt::Checked;
    // A column the grid may not show (its lookup tables cannot open) stays
    // hidden; the check goes back off below.
    if (!mostra || DBG_LIS->columnVisible(logica) || !DBG_LIS->canShowColumn || DBG_LIS->canShowColumn(logica))
        DBG_LIS->setColumnVisible(logica, mostra);
    // The form's rules: a column of a side table that cannot be opened, or
    // one that may not be hidden, goes back as it was.
    Dopo_scelta_colonne();
    // Setting a check sends the same signal as a click; the flag stops it from starting this
    // function again.
    m->scelta_in_riempimento = true;
    for (int r = 0; r < TTLC_GRIGLIA->topLevelItemCount(); ++r) {
        QTreeWidgetItem *i = TTLC_GRIGLIA->topLevelItem(r);
        const Qt::CheckState stato =
            DBG_LIS->columnVisible(i->data(0, Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked;
        if (i->checkState(1) != stato)
            i->setCheckState(1, stato);
    }
    m->scelta_in_riempimento = false;
}

void Lista_base::TTLC_GRIGLIADragDrop()
{
    if (m->scelta_in_riempimento || TTLC_GRIGLIA->isHidden())
        return;
    // Columns are placed from left to right, so after step r the first r + 1 positions are final.
    // Rows C, A, B put C at 0, A at 1 and B at 2. A row still without its index is skipped.
    for (int r = 0; r < TTLC_GRIGLIA->topLevelItemCount(); ++r) {
        const QVariant logica = TTLC_GRIGLIA->topLevelItem(r)->data(0, Qt::UserRole);
        if (logica.isValid())
            DBG_LIS->moveColumn(logica.toInt(), r);
    }
}

// The toolbar is off for as long as the chooser is open; the menus may stay on where
// Comandi_con_scelta_colonne allows it.
void Lista_base::Scelta_colonne(bool aperta)
{
    Scrivi_stato(aperta ? QStringLiteral(" [Esc] Abbandona") : Stato_attesa());
    Abilita_comandi(!aperta || Comandi_con_scelta_colonne);
    TB_BARRE->setEnabled(!aperta);
}

// One function for both dialogs: colore selects the background colour, otherwise the font. Each
// starts from the column's current value or the grid's default, and cancelling leaves the column
// unchanged.
void Lista_base::Font_colonna(bool colore)
{
    const int colonna = DBG_LIS->focusedColumn();
    if (colonna < 0)
        return;
    ui::GridColumn &c = m->modello->columns()[size_t(colonna)];
    if (colore) {
        QColor x = c.color.isValid() ? c.color : QColor(ui::kColorWindow);
        if (ui::fileDialogs().colour(x))
            c.color = x;
    } else {
        QFont f = c.font.value_or(DBG_LIS->font());
        if (ui::fileDialogs().font(f))
            c.font = f;
    }
    DBG_LIS->viewport()->update();
}

void Lista_base::Salva_impostazioni()
{
    // The name is empty for a list without a file ending, so there is nothing to save.
    if (File_griglia.isEmpty())
        return;
    // Creates the folder on the first save; an existing one also counts as success.
    if (!QDir().mkpath(Cartella_config)) {
        Mostra_messaggio(QStringLiteral(
            "ATTENZIONE !\n\nImpossibile creare l'area per il salvataggio delle impostazioni.\n\nProbabilmente non "
            "si hanno le autorizzazioni necessarie.\n\nContattare l'amministratore di sistema per risolvere il "
            "problema."));
        return;
    }
    QString errore;
    if (!Scrivi_impostazioni(errore))
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile salvare le impostazioni nel file ") +
                         File_griglia + QStringLiteral("\n\n") + errore);
}

void Lista_base::Leggi_impostazioni(bool finestra)
{
    // A null window reads the columns alone and leaves the form where it is.
    DBG_LIS->loadLayout(File_griglia.toStdString(), finestra ? this : nullptr);
}

bool Lista_base::Scrivi_impostazioni(QString &errore)
{
    return DBG_LIS->saveLayout(File_griglia.toStdString(), this, &errore);
}

// The list's own SQL condition goes in front of the filter's ORDER BY, or
// at its end when it has none.
QString Lista_base::Aggiungi_condizione_filtro(const QString &clausola) const
{
    // The condition is joined only where the list asks for it and has one; otherwise the clause
    // passes through unchanged.
    if (!Filtro_sql_avanzato || Filtro_sql.trimmed().isEmpty())
        return clausola;
    const QString condizione = QStringLiteral(" AND (") + Filtro_sql + QStringLiteral(") ");
    static const QRegularExpression ordine(QStringLiteral("\\bORDER\\s+BY\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString testo = clausola;
    // The last ORDER BY is taken, so one inside an earlier subquery is not mistaken for it. "WHERE
    // X=1 ORDER BY Y" becomes the WHERE part, then AND with the condition in parentheses, a line
    // break and ORDER BY Y.
    const qsizetype at = testo.lastIndexOf(ordine);
    if (at < 0)
        return testo + condizione;
    return testo.insert(at, condizione + QLatin1Char('\n'));
}

void Lista_base::Filtro_avanzato()
{
    if (!Tabella_lista || !Ricerca_consentita())
        return;
    Tabella &t = *Tabella_lista;
    MEMO_FILTRORET->clear();
    // The dialog works on the same table and may move it, so the record is noted here and restored
    // afterwards.
    const uint32_t record = t.Eof() ? 0 : t.RecNo();
    {
        // Hourglass while the dialog is made and filled; it shows with the default cursor.
        std::optional<ui::BusyCursor> clessidra(std::in_place);
        TFM_FILTRORICERCHE filtro(this);
        filtro.Tabella_lista = &t;
        filtro.Memo_ritorno = MEMO_FILTRORET;
        const auto &cols = m->modello->columns();
        for (int i : DBG_LIS->visibleColumnsInOrder()) {
            const ui::GridColumn &c = cols[size_t(i)];
            const int n = t.FieldNum(c.field.toStdString());
            // Only visible fields of the table with tag 0 or 1 are offered for sorting. Character
            // fields go in with UPPER, so capitals do not affect the order.
            if (n == 0 || (c.tag != 0 && c.tag != 1))
                continue;
            const QString campo = Campo_sql(c.field);
            filtro.Aggiungi_ordine(
                c.caption, t.FieldType(n) == 'C' ? QStringLiteral("UPPER(") + campo + QStringLiteral(")") : campo);
        }
        // If the preparation fails the dialog is not shown, but the steps after it still run and
        // put the table and the grid back in place.
        const bool pronto = filtro.Prepara();
        clessidra.reset();
        if (pronto)
            filtro.exec();
    }
    try {
        t.Go(record);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
    }
    // The model is read again after the table has been moved back, and the current cell returns to
    // the same record in the column that had the focus.
    const int riga = m->modello->reload();
    if (riga >= 0)
        DBG_LIS->setCurrentIndex(m->modello->index(riga, std::max(0, DBG_LIS->focusedColumn())));
    const QString clausola = MEMO_FILTRORET->toPlainText();
    // An empty clause means no filter was set, so the live list simply goes on.
    if (clausola.trimmed().isEmpty()) {
        DBG_LIS->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QStringList campi = Campi_select();
    if (campi.isEmpty())
        return;
    const QString select = QStringLiteral("SELECT ROWID,") + campi.join(QLatin1Char(','));
    QStringList righe;
    // A list whose own condition joins the filter names the table A, as that
    // condition does in the text search; otherwise the table stands bare.
    const bool con_alias = Filtro_sql_avanzato && !Filtro_sql.trimmed().isEmpty();
    righe << select + QLatin1Char(' ')
          << QStringLiteral("FROM ") + Sorgente_sql() + (con_alias ? QStringLiteral(" A ") : QStringLiteral(" "))
          << Aggiungi_condizione_filtro(clausola).split(QLatin1Char('\n'));
    // The list's own condition keeps its placeholders from ?2.
    std::vector<SqlValue> parametri;
    if (Filtro_sql_avanzato && !Filtro_sql.trimmed().isEmpty() && !Parametri_filtro_sql.isEmpty()) {
        // Fills slot 1, which the text search uses for its pattern, so the same Filtro_sql
        // numbering works here: one value V is still ?2.
        parametri.push_back(SqlValue::text(QString()));
        for (const QString &v : Parametri_filtro_sql)
            parametri.push_back(SqlValue::text(v));
    }
    // Set before the query runs, so that code asking Risultato_da_ricerca() while the result is
    // being shown gets the right answer.
    m->da_ricerca = false;
    Esegui_sql(righe, parametri);
}

QWidget *Proprietario_lista()
{
    return ui::dialogParent();
}

// Runs one whole selection. The busy cursor covers only the preparation and ends with its block,
// so it is gone before the modal form waits for the user.
int Esegui_lista(Lista_base &lista, Tabella &tabella)
{
    {
        ui::BusyCursor attesa;
        lista.Imposta_tabella(tabella);
    }
    return lista.Esegui();
}

} // namespace vorn
