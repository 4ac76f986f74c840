/*
 * Shows a modal list of substitute articles and returns the record number of the row chosen, or 0
 * for none. Mostra_lista_sostituti builds the window, Prepara turns the caller's rows into a grid
 * model, and Scegli stores the choice in Risultato and closes. The result travels in Risultato,
 * not in the dialog's own return code, so it must be read before the window is deleted.
 */
#include "lists/u_listaartsucpre.h"

#include "lib/anagrafiche/lista_articoli.h"
#include "lists/valori_articolo.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/services.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

TFM_LISTAARTSUCPRE *FM_LISTAARTSUCPRE = nullptr;

namespace {

// Titles go through fromUtf8 because one of them holds a degree sign; field names are plain ASCII.
ui::GridColumn colonna(const char *campo, const char *titolo, int larghezza)
{
    ui::GridColumn c;
    c.field = QString::fromLatin1(campo);
    c.name = QStringLiteral("DTL_ARTICOLI") + c.field;
    c.caption = QString::fromUtf8(titolo);
    c.width = larghezza;
    c.readOnly = true;
    return c;
}

} // namespace

TFM_LISTAARTSUCPRE::TFM_LISTAARTSUCPRE(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_LISTAARTSUCPRE"));
    setWindowTitle(QStringLiteral(" Lista Articoli Sostituti"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DTL_ARTICOLI = new ui::DataGrid(this, QStringLiteral("DTL_ARTICOLI"));
    DTL_ARTICOLI->setBands({{QStringLiteral("[ENTER] o doppio Click del Mouse per selezionare")}});
    layout->addWidget(DTL_ARTICOLI);
    setFixedSize(708, 300);
    // Enter is consumed even when the grid lacks the focus, so it can't go on to the dialog and
    // close it without a choice.
    DTL_ARTICOLI->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (DTL_ARTICOLI->hasFocus())
                Scegli();
            return true;
        case Qt::Key_Escape:
            Risultato = 0;
            reject();
            return true;
        default:
            return false;
        }
    };
    connect(DTL_ARTICOLI, &QAbstractItemView::doubleClicked, this, [this] { Scegli(); });
}

// The model is created without a parent, so it is deleted here. The grid is detached first
// because, as a child widget, it is destroyed only after this body and would otherwise still point
// to a deleted model.
TFM_LISTAARTSUCPRE::~TFM_LISTAARTSUCPRE()
{
    DTL_ARTICOLI->setGridModel(nullptr);
    delete m_modello;
}

// Meant to run once per window, before exec: it creates the model that the destructor deletes.
void TFM_LISTAARTSUCPRE::Prepara(const Parametri_lista_sostituti &p)
{
    // The positions are used as numbers below, and the values of each row follow this same order,
    // so a column added or moved here must be changed there too.
    std::vector<ui::GridColumn> c{colonna("ORDINE", "", 54),
                                  colonna("CODICE", "Codice", 172),
                                  colonna("DESC", "Descrizione", 265),
                                  colonna("GIACENZA", "Giacenza", 107),
                                  colonna("PREZZO_1", "1° Listino", 108),
                                  colonna("PUNTA", "", 60)};
    c[0].alignment = Qt::AlignCenter;
    for (size_t i : {size_t(3), size_t(4)}) {
        c[i].alignment = Qt::AlignRight | Qt::AlignVCenter;
        c[i].type = 'N';
    }
    c[3].getText = [](const QVariant &v) { return Testo_quantita(v.toDouble()); };
    // A zero price shows as blank; others get four decimals and a comma, so 12.5 reads 12,5000.
    c[4].getText = [](const QVariant &v) {
        return v.toDouble() == 0 ? QString() : QString::number(v.toDouble(), 'f', 4).replace('.', ',');
    };
    c[3].visible = p.giacenza;
    c[5].visible = false;
    std::vector<ui::RowsetModel::Row> righe;
    for (const Riga_sostituto &r : p.righe)
        righe.push_back({r.record, {r.segno, r.codice, r.desc, r.giacenza, r.prezzo, double(r.record)}});
    m_modello = new ui::RowsetModel(std::move(c));
    m_modello->setRows(std::move(righe));
    DTL_ARTICOLI->setGridModel(m_modello);
    DTL_ARTICOLI->setColumnVisible(3, p.giacenza);
    DTL_ARTICOLI->setColumnVisible(5, false);
    // An initial row outside the list, such as -1, is ignored. Column 1 is the code.
    if (p.riga_iniziale >= 0 && p.riga_iniziale < m_modello->rowCount())
        DTL_ARTICOLI->setCurrentIndex(m_modello->index(p.riga_iniziale, 1));
    DTL_ARTICOLI->setFocus();
    Risultato = 0;
}

void TFM_LISTAARTSUCPRE::Scegli()
{
    // Without a current row, as in an empty list, nothing happens and the window stays open.
    const QModelIndex i = DTL_ARTICOLI->currentIndex();
    if (!m_modello || !i.isValid())
        return;
    Risultato = int(m_modello->row(i.row()).recno);
    accept();
}

int Mostra_lista_sostituti(Parametri_lista_sostituti &p)
{
    delete FM_LISTAARTSUCPRE;
    FM_LISTAARTSUCPRE = nullptr;
    {
        ui::BusyCursor cursore;
        FM_LISTAARTSUCPRE = new TFM_LISTAARTSUCPRE(ui::uiOptions().mainWindow);
        FM_LISTAARTSUCPRE->Prepara(p);
        ui::prepareDialog(FM_LISTAARTSUCPRE, ui::uiOptions().setPosWin);
    }
    FM_LISTAARTSUCPRE->exec();
    // Still 0 if the window was closed by other means than a choice, since Scegli alone sets
    // another value.
    const int risultato = FM_LISTAARTSUCPRE->Risultato;
    delete FM_LISTAARTSUCPRE;
    FM_LISTAARTSUCPRE = nullptr;
    return risultato;
}

} // namespace vorn
