/*
 * Shows the records of an already selected table in a modal grid and returns the record number of
 * the row chosen. Mostra_lista_codici_aggiuntivi creates the dialog, has Prepara link table,
 * cursor, model and grid, and reads Risultato once the dialog closes. CursoreAggiuntivi adds
 * article columns that the searched table lacks. The grid browses the caller's own table, so that
 * table's current record moves along, and it must stay open until the call returns.
 */
#include "lists/u_listaaggiuntivi.h"

#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/services.h"
#include "platform/ui/table_cursor.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

TFM_LISTAAGGIUNTIVI *FM_LISTAAGGIUNTIVI = nullptr;

namespace {

// Cannot be mistaken for a choice, which is a record number above 0, nor for 0, which means
// nothing chosen.
constexpr int kEsc = -1000;

// The searched table's rows, with the article's description and supplier
// looked up by code in a second handle of ARTICOLI.
class CursoreAggiuntivi : public ui::TableCursor
{
public:
    // The article table is borrowed and may be null; the two article columns are then empty.
    CursoreAggiuntivi(Tabella &cercata, Tabella *artsel) : TableCursor(cercata), m_artsel(artsel) {}
    QVariant value(const QString &field) const override
    {
        if (field == QLatin1String("CODICE"))
            return TableCursor::value(field).toString().toUpper();
        if (field != QLatin1String("ARTDESC") && field != QLatin1String("ARTZFORN"))
            return TableCursor::value(field);
        if (!m_artsel || !m_artsel->IsOpen())
            return QString();
        // Codes are compared trimmed and in capitals. The record found by Seek counts only if its
        // own CODICE equals the one sought; otherwise the cell stays empty and does not show
        // another article's data.
        const QString codice = TableCursor::value(QStringLiteral("CODICE")).toString().trimmed().toUpper();
        try {
            if (!m_artsel->Seek(Chiave_articolo(codice, ART_CODICE)) ||
                m_artsel->GetTrimString("CODICE").trimmed().toUpper() != codice)
                return QString();
            return m_artsel->GetTrimString(field == QLatin1String("ARTDESC") ? "DESC" : "ZFORN");
        } catch (const TableError &e) {
            // Locked, corrupt and I/O errors give an empty cell without a message, since value()
            // serves single cells and one such fault could bring up a message for each of them.
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
            return QString();
        }
    }

private:
    Tabella *m_artsel;
};

ui::GridColumn colonna(const QString &campo, const char *nome, const char *titolo, int larghezza)
{
    ui::GridColumn c;
    c.field = campo;
    c.name = QString::fromLatin1(nome);
    c.caption = QString::fromUtf8(titolo);
    c.width = larghezza;
    c.readOnly = true;
    return c;
}

} // namespace

// cursore is declared after artsel and so is destroyed before it, which matters because it keeps a
// pointer to that table. cercata belongs to the caller.
struct TFM_LISTAAGGIUNTIVI::Stato
{
    Tabella *cercata = nullptr;
    std::unique_ptr<Tabella> artsel;
    std::unique_ptr<CursoreAggiuntivi> cursore;
    ui::BrowseModel *modello = nullptr;
};

TFM_LISTAAGGIUNTIVI::TFM_LISTAAGGIUNTIVI(QWidget *parent) : QDialog(parent), m(std::make_unique<Stato>())
{
    setObjectName(QStringLiteral("TFM_LISTAAGGIUNTIVI"));
    setWindowTitle(QStringLiteral(" Articoli - Codici Aggiuntivi"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DBG_LIS = new ui::DataGrid(this, QStringLiteral("DBG_LIS"));
    // Automatic widths: the columns take the grid's whole width.
    DBG_LIS->setLastColumnFills(true);
    layout->addWidget(DBG_LIS);
    SB_INFO = new ui::StatusBar(this);
    SB_INFO->setSimpleText(QStringLiteral(" [ Enter ] Seleziona       [ Esc ] Abbandona"));
    layout->addWidget(SB_INFO);
    resize(640, 300);
    DBG_LIS->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_F10:
        case Qt::Key_Insert:
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is consumed in either case, but chooses a row only while the grid itself has
            // the focus.
            if (DBG_LIS->hasFocus())
                Scegli();
            return true;
        case Qt::Key_Escape:
            Esci();
            return true;
        default:
            return false;
        }
    };
    connect(DBG_LIS, &QAbstractItemView::doubleClicked, this, [this] { Scegli(); });
}

// The grid and the model are children of the dialog and outlive m, whose cursor the model reads.
// Detaching the model here keeps the grid from reaching a cursor that is gone.
TFM_LISTAAGGIUNTIVI::~TFM_LISTAAGGIUNTIVI()
{
    DBG_LIS->setGridModel(nullptr);
}

// Without a table to search it stops with Risultato at 0 and no model; the other methods test for
// that.
void TFM_LISTAAGGIUNTIVI::Prepara(Parametri_codici_aggiuntivi &p)
{
    m->cercata = p.cercata;
    Risultato = 0;
    if (!p.cercata)
        return;
    // A second handle on the articles for the looked-up columns; when it
    // does not open those columns stay empty.
    m->artsel = std::make_unique<Tabella>(QStringLiteral("_ARTSEL"));
    Tabella catalogo(QStringLiteral("TABM2"));
    if (Apri_archivi(false, {m->artsel.get()}, {QStringLiteral("ARTICOLI")}, catalogo, true))
        m->artsel->SetOrder(ART_CODICE);
    else
        m->artsel.reset();
    m->cursore = std::make_unique<CursoreAggiuntivi>(*p.cercata, m->artsel.get());
    std::vector<ui::GridColumn> colonne{colonna(p.campo, "DBG_LISCODAGG", "codice multiplo", 150),
                                        colonna(QStringLiteral("CODICE"), "DBG_LISCODICE", "codice articolo", 150),
                                        colonna(QStringLiteral("ARTDESC"), "DBG_LISDESC", "descrizione", 260),
                                        colonna(QStringLiteral("ARTZFORN"), "DBG_LISZFORN", "sigla fornitore", 80)};
    m->modello = new ui::BrowseModel(*m->cursore, std::move(colonne), this);
    DBG_LIS->setGridModel(m->modello);
    // The table goes to its first record before the model loads, and a negative row from reload
    // leaves the grid without a selection.
    p.cercata->GoTop();
    const int riga = m->modello->reload();
    if (riga >= 0)
        DBG_LIS->setCurrentIndex(m->modello->index(riga, 0));
}

// Keeps the row selected by Prepara, or takes the first one if there is none.
void TFM_LISTAAGGIUNTIVI::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m->modello && m->modello->rowCount() > 0)
        DBG_LIS->setCurrentIndex(
            m->modello->index(DBG_LIS->currentIndex().isValid() ? DBG_LIS->currentIndex().row() : 0, 0));
    DBG_LIS->setFocus();
}

void TFM_LISTAAGGIUNTIVI::Scegli()
{
    const QModelIndex i = DBG_LIS->currentIndex();
    // moveTo must come before RecNo: it places the table on the row selected in the grid, and
    // RecNo then reads the number of that record.
    if (!m->modello || !i.isValid() || !m->modello->moveTo(i.row()))
        return;
    Risultato = int(m->cercata->RecNo());
    accept();
}

void TFM_LISTAAGGIUNTIVI::Esci()
{
    Risultato = kEsc;
    reject();
}

// Returns the chosen record number, or 0 if there is none; p.abbandonata tells whether the user
// left with Esc. A dialog left over from before is deleted first.
int Mostra_lista_codici_aggiuntivi(Parametri_codici_aggiuntivi &p)
{
    delete FM_LISTAAGGIUNTIVI;
    FM_LISTAAGGIUNTIVI = nullptr;
    {
        // The busy cursor covers the preparation and ends with this block, before exec waits for
        // the user.
        ui::BusyCursor cursore;
        FM_LISTAAGGIUNTIVI = new TFM_LISTAAGGIUNTIVI(ui::uiOptions().mainWindow);
        FM_LISTAAGGIUNTIVI->Prepara(p);
        ui::prepareDialog(FM_LISTAAGGIUNTIVI, ui::uiOptions().setPosWin);
    }
    FM_LISTAAGGIUNTIVI->exec();
    // Read before the dialog is deleted, as the value lives in it.
    const int risultato = FM_LISTAAGGIUNTIVI->Risultato;
    FM_LISTAAGGIUNTIVI->DBG_LIS->setGridModel(nullptr);
    delete FM_LISTAAGGIUNTIVI;
    FM_LISTAAGGIUNTIVI = nullptr;
    p.abbandonata = risultato == kEsc;
    return risultato > 0 ? risultato : 0;
}

} // namespace vorn
