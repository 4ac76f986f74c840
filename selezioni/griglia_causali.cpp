/*
 * Shows a list of causals with a tick on each row and turns the ticked ones into a code list or an
 * SQL condition. The rows live in a model owned here; handlers read them out with Righe, change
 * the ticks and put the whole set back through Imposta. When a table is linked with Collega, it
 * supplies the rows and ticks are written back to it; without one they stay in the grid.
 */
#include "selezioni/griglia_causali.h"

#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

namespace vorn {

namespace {

// These values index both the column definitions and each row's value list, so all three must keep
// the same order.
enum Colonna_causale { Col_seleziona, Col_codice, Col_descrizione, Col_tipo };

} // namespace

Griglia_causali::Griglia_causali(QWidget *parent, const Didascalie &d)
{
    auto colonna = [](const char *campo, const QString &titolo, char tipo, int larghezza) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_CAU") + QLatin1String(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = titolo;
        c.type = tipo;
        c.width = larghezza;
        // Ticks change only through the grid's own handlers.
        c.readOnly = true;
        c.canGroup = false;
        return c;
    };
    std::vector<ui::GridColumn> colonne{colonna("SELEZIONA", d.seleziona, 'L', 36),
                                        colonna("CODICE", d.numero, 'N', 40),
                                        colonna("DESCCAU", d.descrizione, 'C', 220), colonna("TIPO", d.tipo, 'C', 40)};
    colonne[Col_seleziona].checkColumn = true;
    // The causal's number and description as CAUSAMAG holds them.
    colonne[Col_codice].fieldWidth = 3;
    colonne[Col_descrizione].fieldWidth = 40;
    colonne[Col_tipo].fieldWidth = 1;
    colonne[Col_codice].alignment = Qt::AlignRight | Qt::AlignVCenter;
    // An empty type caption hides the column, but its values stay in the rows, so Segna_tipi still
    // works.
    colonne[Col_tipo].visible = !d.tipo.isEmpty();
    m_righe = std::make_unique<ui::RowsetModel>(std::move(colonne));
    DBG_CAU = new ui::DataGrid(parent, QStringLiteral("DBG_CAU"));
    DBG_CAU->setGridModel(m_righe.get());
    DBG_CAU->setBands({{d.banda}});
    DBG_CAU->onBandClick = [this](int) { DBG_CAUBandClick(); };
    DBG_CAU->onKeyDown = [this](QKeyEvent *e) { return DBG_CAUKeyDown(e); };
    QObject::connect(DBG_CAU, &QAbstractItemView::clicked, DBG_CAU, [this] { DBG_CAUClick(); });
}

Griglia_causali::~Griglia_causali()
{
    // The grid must let go of the model before m_righe destroys it.
    DBG_CAU->setGridModel(nullptr);
}

// Replaces all rows and makes the first one current, so the user's position is lost. With scrivi
// false the linked table is left untouched, as when the rows have just been read from it.
void Griglia_causali::Imposta(const std::vector<Causale_griglia> &righe, bool scrivi)
{
    if (m_tabella && scrivi)
        Segna_causali_tabella(*m_tabella, righe);
    std::vector<ui::RowsetModel::Row> r;
    r.reserve(righe.size());
    for (const Causale_griglia &c : righe)
        r.push_back({uint32_t(c.codice), {c.seleziona, double(c.codice), c.descrizione, c.tipo}});
    m_righe->setRows(std::move(r));
    if (m_righe->rowCount() > 0) {
        DBG_CAU->setCurrentIndex(m_righe->index(0, Col_descrizione));
        // The tick and code columns stay in sight in a narrow grid.
        DBG_CAU->horizontalScrollBar()->setValue(0);
        // Repeated once pending events are handled, since later layout may scroll again; the grid
        // as context cancels the call if it is destroyed first.
        QTimer::singleShot(0, DBG_CAU, [g = DBG_CAU] { g->horizontalScrollBar()->setValue(0); });
    }
}

void Griglia_causali::Carica(Tabella &causamag, const QString &tipi, const std::function<bool(Tabella &)> &ammessa)
{
    Imposta(Causali_per_griglia(causamag, tipi, ammessa));
}

// The table is not owned and must stay valid while linked. Passing null unlinks it and leaves the
// current rows in place.
void Griglia_causali::Collega(Tabella *tabella)
{
    m_tabella = tabella;
    if (m_tabella)
        Imposta(Causali_tabella(*m_tabella), false);
}

// Empties only the grid; a linked table is not written.
void Griglia_causali::Svuota()
{
    m_righe->setRows({});
}

std::vector<Causale_griglia> Griglia_causali::Righe() const
{
    std::vector<Causale_griglia> righe;
    for (const ui::RowsetModel::Row &r : m_righe->rows())
        righe.push_back({int(r.values[Col_codice].toDouble()), r.values[Col_descrizione].toString(),
                         r.values[Col_seleziona].toBool(), r.values[Col_tipo].toString()});
    return righe;
}

// Toggles the current row whichever column was clicked; Enter comes here too.
void Griglia_causali::DBG_CAUClick()
{
    const QModelIndex i = DBG_CAU->currentIndex();
    if (m_righe->rowCount() == 0 || !i.isValid())
        return;
    const QModelIndex cella = m_righe->index(i.row(), Col_seleziona);
    const bool spuntata = m_righe->data(cella, ui::ValueRole).toBool();
    m_righe->setData(cella, spuntata ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    if (m_tabella)
        Segna_causali_tabella(*m_tabella, Righe());
}

bool Griglia_causali::DBG_CAUKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        DBG_CAUClick();
        return true;
    default:
        return Tasto_ignorato_griglia(e->key());
    }
}

void Griglia_causali::DBG_CAUBandClick()
{
    const int scelta = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Causali "),
                                          {QStringLiteral("Seleziona tutte"), QStringLiteral("Diseleziona tutte")});
    // The first button ticks all; the second, or the box closed, unticks all.
    std::vector<Causale_griglia> righe = Righe();
    for (Causale_griglia &r : righe)
        r.seleziona = scelta == 1;
    Imposta(righe);
}

// Each type is searched for within tipi: with "CF", rows of type "C" or "F" change and "V" stays
// as it was. An empty type is excluded because every string contains it.
void Griglia_causali::Segna_tipi(const QString &tipi, bool segna)
{
    std::vector<Causale_griglia> righe = Righe();
    for (Causale_griglia &r : righe)
        if (!r.tipo.isEmpty() && tipi.contains(r.tipo))
            r.seleziona = segna;
    Imposta(righe);
}

QString Griglia_causali::Causali_selezionate() const
{
    // The qualifier is needed because this method hides the namespace function of the same name.
    return vorn::Causali_selezionate(Righe());
}

void Griglia_causali::Condizione(Condizioni_sql &c, const QString &campo) const
{
    const std::vector<int64_t> codici = Codici_causali_selezionate(Righe());
    // With nothing ticked the condition matches no record, instead of leaving the query
    // unfiltered.
    if (codici.empty())
        c.Fissa(QStringLiteral("1 = 0"));
    else
        c.In_interi(campo, codici);
}

} // namespace vorn
