/*
 * Shows the rows of a work table in a modal dialog and lets the user mark them by click, key or
 * button. The calling function creates the form, attaches the table with Imposta, runs it and
 * copies the outcome back before deleting it. A mark goes straight into the SELEZIONA field, after
 * which the model is reloaded and the count in the status bar renewed. The delegate asks the form
 * for the colour of a cell, and the form answers from the current index and from the hidden mark
 * column. The grid model, the table's position and the counter must therefore stay in step.
 */
#include "lists/u_listalav.h"

#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/archivi.h"
#include "lib/liste/liste.h"
#include "lists/colonne_liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/services.h"
#include "platform/ui/table_cursor.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vorn {

TFM_LISTALAV *FM_LISTALAV = nullptr;

namespace {

const QColor kEvidenziata(251, 217, 244);
const QColor kSegnata(204, 227, 204);

// Builds a read-only column whose grid name is DBG_LAV plus the field, for example DBG_LAVQTA. The
// caption is read as UTF-8 because some, such as "qtà", hold accented letters.
ui::GridColumn colonna(const char *campo, const char *didascalia, int larghezza, int banda)
{
    ui::GridColumn c;
    c.field = QString::fromLatin1(campo);
    c.name = QStringLiteral("DBG_LAV") + c.field;
    c.caption = QString::fromUtf8(didascalia);
    c.width = larghezza;
    c.band = banda;
    c.readOnly = true;
    return c;
}

// The number of decimals is given apart from the picture and has to agree with it: "@ZE 999,99"
// goes with 2.
ui::GridColumn numerica(const char *campo, const char *didascalia, int larghezza, int banda, const char *picture,
                        int decimali, bool strip)
{
    return Colonna_picture(colonna(campo, didascalia, larghezza, banda), QString::fromLatin1(picture), decimali, strip);
}

// The grid's cells painted by the form's rule; the selection colour of the
// style never covers it.
class Colori_lavagna : public QStyledItemDelegate
{
public:
    // The grid becomes the delegate's Qt parent and deletes it, so DBG_LAV must already exist when
    // the delegate is built.
    explicit Colori_lavagna(TFM_LISTALAV &form) : QStyledItemDelegate(form.DBG_LAV), m_form(form) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        // An invalid colour leaves the background prepared by the base class.
        if (const QColor c = m_form.Colore_cella(index); c.isValid())
            option->backgroundBrush = QBrush(c);
    }

private:
    TFM_LISTALAV &m_form;
};

} // namespace

// The table belongs to the caller and is merely pointed to, the cursor is owned here, and the
// model is a Qt child of the form. The pointers stay null and the column indexes -1 until Imposta
// has run.
struct TFM_LISTALAV::Stato
{
    Tabella *tabella = nullptr;
    std::unique_ptr<ui::TableCursor> cursore;
    ui::BrowseModel *modello = nullptr;
    int colonna_codice = -1;
    int colonna_seleziona = -1;
};

TFM_LISTALAV::TFM_LISTALAV(QWidget *parent) : QDialog(parent), m(std::make_unique<Stato>())
{
    setObjectName(QStringLiteral("TFM_LISTALAV"));
    setWindowTitle(QStringLiteral(" Lista"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Calibri"), 10));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("TB_BARRE"));
    auto *riga = new QHBoxLayout(barra);
    riga->setContentsMargins(2, 2, 2, 2);
    auto bottone = [barra, riga](const char *nome, const char *testo, const char *hint) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), barra, QString::fromLatin1(nome));
        if (*hint)
            b->setToolTip(QString::fromUtf8(hint));
        // Buttons do not take the focus, so after a click the keys still reach the grid, where F9,
        // Enter and Esc are handled.
        b->setFocusPolicy(Qt::NoFocus);
        riga->addWidget(b);
        return b;
    };
    TB_EXIT = bottone("TB_EXIT", " F9 - Importa i dati", "Importa nel documento i dati selezionati");
    TB_SELTOT = bottone("TB_SELTOT", " Seleziona tutto", "");
    TB_DISTOT = bottone("TB_DISTOT", " Diseleziona tutto", "");
    TB_SELCOD = bottone("TB_SELCOD", " Seleziona codice", "");
    ToolButton1 = bottone("ToolButton1", " Diseleziona codice", "");
    riga->addStretch();
    layout->addWidget(barra);
    connect(TB_EXIT, &QToolButton::clicked, this, [this] { TB_EXITClick(); });
    connect(TB_SELTOT, &QToolButton::clicked, this, [this] { TB_SELTOTClick(); });
    connect(TB_DISTOT, &QToolButton::clicked, this, [this] { TB_DISTOTClick(); });
    connect(TB_SELCOD, &QToolButton::clicked, this, [this] { TB_SELCODClick(); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });

    PN_LAVAGNA = new QLabel(this);
    PN_LAVAGNA->setObjectName(QStringLiteral("PN_LAVAGNA"));
    PN_LAVAGNA->setContentsMargins(6, 4, 6, 4);
    QFont grassetto = PN_LAVAGNA->font();
    grassetto.setBold(true);
    PN_LAVAGNA->setFont(grassetto);
    layout->addWidget(PN_LAVAGNA);

    DBG_LAV = new ui::DataGrid(this, QStringLiteral("DBG_LAV"));
    DBG_LAV->setSeekAsYouType(false);
    DBG_LAV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_LAV->setItemDelegate(new Colori_lavagna(*this));
    layout->addWidget(DBG_LAV, 1);

    SB_INFO = new ui::StatusBar(this);
    layout->addWidget(SB_INFO);
    resize(1100, 500);

    // Returning true tells the grid that the key has been dealt with; other keys return false and
    // keep their usual effect.
    DBG_LAV->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_F9:
            TB_EXITClick();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Enter toggles the mark and then goes down one row, so a run of rows can be marked by
            // pressing it repeatedly. With five rows, Enter on row index 2 ends on 3, and on index
            // 4 it stays there. Without a current row the key does nothing.
            bool segnata = false;
            if (!Segnata_corrente(segnata))
                return true;
            if (segnata)
                ToolButton1Click();
            else
                TB_SELCODClick();
            // The index is read after the toggle because marking reloads the model and sets the
            // current index again.
            const QModelIndex i = DBG_LAV->currentIndex();
            if (m->modello && i.row() + 1 < m->modello->rowCount())
                DBG_LAV->setCurrentIndex(m->modello->index(i.row() + 1, i.column()));
            return true;
        }
        default:
            return false;
        }
    };
    // The mark is read from the grid's current row, which the mouse press has already moved to the
    // clicked one.
    connect(DBG_LAV, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        bool segnata = false;
        if (Segnata_corrente(segnata))
            Segna_corrente(!segnata);
    });
}

TFM_LISTALAV::~TFM_LISTALAV()
{
    // The cursor is destroyed with m, before Qt deletes the child widgets and the model. Detaching
    // the model first keeps the grid from reaching rows through a cursor that is gone.
    DBG_LAV->setGridModel(nullptr);
}

// Must be called before the form is shown, and the table must outlive its use by the grid, since
// just its address is kept.
void TFM_LISTALAV::Imposta(Tabella &tabella, const QString &descrizione)
{
    m->tabella = &tabella;
    m->cursore = std::make_unique<ui::TableCursor>(tabella);
    std::vector<ui::GridColumn> colonne{
        colonna("TIPO", "T", 25, 0),
        colonna("ARTICOLO", "codice", 140, 0),
        colonna("DESC", "descrizione", 350, 0),
        colonna("NOTE", "note", 150, 1),
        numerica("QTA", "qtà", 90, 1, "@ZE 999.999.999,999", 3, true),
        numerica("PREZZO", "prezzo", 90, 1, "@ZE 999.999.999,9999", 4, true),
        colonna("UM", "um", 31, 1),
        colonna("IVA", "iva", 50, 1),
        numerica("SCONTO1", "1", 50, 2, "@ZE 999,99", 2, true),
        numerica("SCONTO2", "2", 50, 2, "@ZE 999,99", 2, true),
        numerica("SCONTO3", "listino", 50, 2, "@ZE 999,99", 2, true),
        numerica("IMPORTO", "importo", 90, 3, "@ZE 999.999.999,99", 2, false),
        colonna("SELEZIONA", "seleziona", 50, 3),
    };
    colonne[0].alignment = Qt::AlignCenter;
    colonne[0].upperCase = true;
    colonne[0].getText = [](const QVariant &v) { return v.toString().trimmed().toUpper(); };
    // The mark column is hidden but stays in the model, because Colore_cella reads its value to
    // paint marked rows.
    colonne.back().visible = false;
    m->colonna_codice = 1;
    // With the 13 columns above this gives 12. It has to be worked out before the vector is moved
    // into the model, and colonna_codice must follow ARTICOLO if columns are added before it.
    m->colonna_seleziona = int(colonne.size()) - 1;
    m->modello = new ui::BrowseModel(*m->cursore, std::move(colonne), this);
    DBG_LAV->setGridModel(m->modello);
    // The highlight follows the focused cell across the whole row.
    connect(DBG_LAV->selectionModel(), &QItemSelectionModel::currentChanged, DBG_LAV->viewport(),
            qOverload<>(&QWidget::update));
    // The four titles go with band numbers 0 to 3 given to the columns, so "% Sconti" stands over
    // the three SCONTO fields.
    DBG_LAV->setBands({{QStringLiteral("ARTICOLO")}, {QString()}, {QStringLiteral("% Sconti")}, {QString()}});
    PN_LAVAGNA->setText(QStringLiteral(" LAVAGNA - ") + descrizione);
    Abbandona = false;
    // The count starts at 0 without reading SELEZIONA, so it fits a table that arrives with no row
    // marked.
    Selezionati = 0;
    try {
        tabella.GoTop();
    } catch (const TableError &e) {
        Errore_tabella(tabella, e);
    }
    m->modello->reload();
}

void TFM_LISTALAV::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m->modello && m->modello->rowCount() > 0) {
        // The current index is set only if the cursor could really move to the first row, so that
        // grid and table agree.
        if (m->modello->moveTo(0))
            DBG_LAV->setCurrentIndex(m->modello->index(0, m->colonna_codice));
    }
    DBG_LAV->setFocus();
}

QColor TFM_LISTALAV::Colore_cella(const QModelIndex &indice) const
{
    if (!indice.isValid() || !m->modello)
        return {};
    const QModelIndex corrente = DBG_LAV->currentIndex();
    // The focus colour is tested before the mark colour. With the focus on column 4 of a marked
    // row, columns 4 and 1 are pink and the rest of the row is green.
    if (corrente.isValid() && indice.row() == corrente.row() &&
        (indice.column() == corrente.column() || indice.column() == m->colonna_codice))
        return kEvidenziata;
    if (m->modello->index(indice.row(), m->colonna_seleziona).data(ui::ValueRole).toDouble() == 1)
        return kSegnata;
    return {};
}

// The current row's mark; false when there is no current row.
bool TFM_LISTALAV::Segnata_corrente(bool &segnata)
{
    const QModelIndex i = DBG_LAV->currentIndex();
    // Moving the model's cursor to the grid's row puts the table on that record. Segna_corrente
    // relies on this: after a true result it writes without positioning again.
    if (!m->modello || !i.isValid() || !m->modello->moveTo(i.row()) || m->tabella->Eof())
        return false;
    segnata = m->tabella->GetInteger("SELEZIONA") == 1;
    return true;
}

void TFM_LISTALAV::Segna_corrente(bool segna)
{
    bool segnata = false;
    // A row already in the wanted state is left alone, so pressing "Seleziona codice" twice adds 1
    // to the count, not 2.
    if (!Segnata_corrente(segnata) || segnata == segna)
        return;
    try {
        m->tabella->ReplaceDouble("SELEZIONA", segna ? 1 : 0);
        m->tabella->Commit();
    } catch (const TableError &e) {
        Errore_tabella(*m->tabella, e);
        return;
    }
    // The count changes after the commit has succeeded; on a table error the method has already
    // returned with the count as it was.
    Selezionati += segna ? 1 : -1;
    Ricarica();
    Mostra_conteggio();
}

void TFM_LISTALAV::Segna_tutte(bool segna)
{
    if (!m->tabella)
        return;
    Tabella &t = *m->tabella;
    SB_INFO->setSimpleText(QStringLiteral(" Selezione dati in corso. Attendere ..."));
    SB_INFO->repaintNow();
    // The form is disabled so that no click or key can move the table while it is being scanned.
    setEnabled(false);
    // The previous mode is kept and put back after the try block, so it is restored when the scan
    // fails too.
    const bool veloce = t.Modo_veloce();
    int righe = 0;
    {
        ui::BusyCursor cursore;
        try {
            // The current record is noted before the scan moves the table, and the scan returns to
            // it so that the reload can find the user's row again.
            const uint32_t record = m->modello->recNoAt(DBG_LAV->currentIndex());
            t.Imposta_modo_veloce(true);
            t.GoTop();
            while (!t.Eof()) {
                // Rows that already have the wanted mark are not written, which saves a commit for
                // each.
                if (t.GetInteger("SELEZIONA") != (segna ? 1 : 0)) {
                    t.ReplaceDouble("SELEZIONA", segna ? 1 : 0);
                    t.Commit();
                }
                // Counts the rows visited, not those changed: with 10 rows of which 4 were already
                // marked, 6 are written and Selezionati becomes 10.
                ++righe;
                t.Skip(1);
            }
            if (record > 0)
                t.Go(record);
            else
                t.GoTop();
        } catch (const TableError &e) {
            Errore_tabella(t, e);
        }
        t.Imposta_modo_veloce(veloce);
    }
    setEnabled(true);
    Selezionati = segna ? righe : 0;
    Ricarica();
    DBG_LAV->setFocus();
    Mostra_conteggio();
}

// Reads the rows again and keeps the current one.
void TFM_LISTALAV::Ricarica()
{
    // The column is read before the reload, which may lose the current index; the code column
    // stands in when there is none.
    const int colonna = DBG_LAV->currentIndex().isValid() ? DBG_LAV->currentIndex().column() : m->colonna_codice;
    const int riga = m->modello->reload();
    // A negative row means there is nothing to make current.
    if (riga >= 0)
        DBG_LAV->setCurrentIndex(m->modello->index(riga, colonna));
    DBG_LAV->viewport()->update();
}

void TFM_LISTALAV::Mostra_conteggio()
{
    SB_INFO->setSimpleText(QStringLiteral(" N° ") + QString::number(Selezionati) +
                           QStringLiteral(" ARTICOLI SELEZIONATI"));
}

void TFM_LISTALAV::TB_EXITClick()
{
    Abbandona = false;
    accept();
}

// Marks already written to the table are not taken back, so the caller has to look at the flag
// before using them.
void TFM_LISTALAV::reject()
{
    Abbandona = true;
    QDialog::reject();
}

void TFM_LISTALAV::TB_SELTOTClick()
{
    Segna_tutte(true);
}

void TFM_LISTALAV::TB_DISTOTClick()
{
    Segna_tutte(false);
}

void TFM_LISTALAV::TB_SELCODClick()
{
    Segna_corrente(true);
}

void TFM_LISTALAV::ToolButton1Click()
{
    Segna_corrente(false);
}

void Mostra_lista_lavagna(Parametri_lista_lavagna &parametri)
{
    // Deletes a form that may remain from an earlier call; deleting a null pointer does nothing.
    delete FM_LISTALAV;
    FM_LISTALAV = nullptr;
    if (!parametri.tabella) {
        // Without a table the call counts as given up, and selezionati is left as the caller set
        // it.
        parametri.abbandona = true;
        return;
    }
    {
        // The inner block ends the busy cursor before exec, so the user does not work in the
        // dialog with a wait cursor.
        ui::BusyCursor cursore;
        FM_LISTALAV = new TFM_LISTALAV(ui::uiOptions().mainWindow);
        FM_LISTALAV->Imposta(*parametri.tabella, parametri.descrizione);
        ui::prepareDialog(FM_LISTALAV, ui::uiOptions().setPosWin);
    }
    FM_LISTALAV->exec();
    // The results must be copied out before the form is deleted.
    parametri.abbandona = FM_LISTALAV->Abbandona;
    parametri.selezionati = FM_LISTALAV->Selezionati;
    FM_LISTALAV->DBG_LAV->setGridModel(nullptr);
    delete FM_LISTALAV;
    FM_LISTALAV = nullptr;
}

} // namespace vorn
