/*
 * Builds and shows a modal window that compares an article's monthly figures year by year in two
 * grids of the same shape, a general one and one for a single partner. Mostra_statistica_articolo
 * creates the window, has Carica fill it, runs it and frees it. Colonne and Righe_griglia form a
 * pair: values meet their columns by position alone, so a change to one needs the same change to
 * the other. The m_vendite flag set by Carica decides titles, captions and, through a pointer held
 * by the cell delegate, the colours.
 */
#include "lists/u_listaartstat.h"

#include "lib/statistiche/analisi/statistica_articolo.h"
#include "lists/colonne_liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/services.h"

#include <QKeyEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vorn {

// Null except while Mostra_statistica_articolo has a window.
TFM_LISTAARTSTAT *FM_LISTAARTSTAT = nullptr;

namespace {

// Captions of bands 1 to 12. Band 0 is the year, so month n sits at band n.
const char *const kMesi[12] = {"GENNAIO", "FEBBRAIO", "MARZO",     "APRILE",  "MAGGIO",   "GIUGNO",
                               "LUGLIO",  "AGOSTO",   "SETTEMBRE", "OTTOBRE", "NOVEMBRE", "DICEMBRE"};

// Column n of a month family ("P", "X", "Q") in the grid's columns.
ui::GridColumn Colonna_mese(const QString &griglia, const char *famiglia, int n, const char *didascalia,
                            const QString &picture, bool strip, int larghezza)
{
    // With griglia DBG_PRE, famiglia X and n 2, the name is DBG_PREX_2 and the field X_2. The
    // field's prefix matters elsewhere: Carica looks for P_ to set captions, and Celle_statistica
    // looks for X_ to colour changes.
    ui::GridColumn c;
    c.name = griglia + QLatin1String(famiglia) + QLatin1Char('_') + QString::number(n);
    c.field = QLatin1String(famiglia) + QLatin1Char('_') + QString::number(n);
    c.caption = QString::fromUtf8(didascalia);
    c.width = larghezza;
    c.band = n;
    c.bandRow = famiglia[0] == 'Q' ? 1 : 0; // the quantity under the price and the change
    c.type = 'N';
    c.readOnly = true;
    c.canGroup = false;
    return Colonna_picture(c, picture, famiglia[0] == 'Q' ? 3 : 2, strip);
}

// Gives 36 columns: the year, two for January and three for each later month, as January has no
// change column. So index 0 is ANNO, 1 and 2 are P_1 and Q_1, and 3 to 5 are P_2, X_2 and Q_2.
std::vector<ui::GridColumn> Colonne(const QString &griglia)
{
    std::vector<ui::GridColumn> colonne;
    ui::GridColumn anno;
    anno.name = griglia + QStringLiteral("ANNO");
    anno.field = QStringLiteral("ANNO");
    anno.caption = QStringLiteral("-");
    anno.width = 50;
    anno.type = 'N';
    anno.readOnly = true;
    anno.canHide = false;
    anno.canGroup = false;
    anno.alignment = Qt::AlignCenter;
    colonne.push_back(anno);
    const QString prezzi = QStringLiteral("@ZE 999.999.999.999,99");
    for (int n = 1; n <= 12; ++n) {
        colonne.push_back(Colonna_mese(griglia, "P", n, "prezzo", prezzi, false, 75));
        if (n > 1)
            colonne.push_back(Colonna_mese(griglia, "X", n, "%", QStringLiteral("@ZE 99999,99"), false, 55));
        colonne.push_back(Colonna_mese(griglia, "Q", n, "qtà", QStringLiteral("@ZE 999.999.999.999,999"), true, 70));
    }
    return colonne;
}

// Flattens the yearly records in the column order of Colonne. Months count from 0 here and from 1
// in the field names: s.x[1] feeds X_2, and s.x[0] is left out.
std::vector<ui::RowsetModel::Row> Righe_griglia(const std::vector<Riga_statistica> &righe)
{
    std::vector<ui::RowsetModel::Row> r;
    for (const Riga_statistica &s : righe) {
        ui::RowsetModel::Row row;
        row.values.push_back(s.anno);
        for (int m = 0; m < 12; ++m) {
            row.values.push_back(s.p[m]);
            if (m > 0)
                row.values.push_back(s.x[m]);
            row.values.push_back(s.q[m]);
        }
        r.push_back(std::move(row));
    }
    return r;
}

// The focused cell black with white bold text; a change cell coloured by
// its sign.
class Celle_statistica : public QStyledItemDelegate
{
public:
    // Takes the flag by pointer because the grids are built before Carica knows the kind of
    // figures; painting then reads the current value. The flag must live as long as the grid
    // paints.
    Celle_statistica(ui::DataGrid *griglia, const bool *vendite)
        : QStyledItemDelegate(griglia), m_griglia(griglia), m_vendite(vendite)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The focused cell returns early, so a change colour can't replace its black. Both the
        // highlight and the plain text colours are set, since a cell may be drawn as selected or
        // not.
        if (index == m_griglia->currentIndex()) {
            option->backgroundBrush = QBrush(Qt::black);
            option->palette.setColor(QPalette::Highlight, Qt::black);
            option->palette.setColor(QPalette::HighlightedText, Qt::white);
            option->palette.setColor(QPalette::Text, Qt::white);
            option->font.setBold(true);
            return;
        }
        const ui::GridModel *m = m_griglia->gridModel();
        if (!m || index.column() < 0 || size_t(index.column()) >= m->columns().size())
            return;
        if (m->columns()[size_t(index.column())].field.startsWith(QLatin1String("X_"))) {
            // An empty value converts to 0, which gives an invalid colour and leaves the
            // background as it was.
            const QColor c = TFM_LISTAARTSTAT::Colore_variazione(index.data(ui::ValueRole).toDouble(), *m_vendite);
            if (c.isValid())
                option->backgroundBrush = QBrush(c);
        }
    }

private:
    ui::DataGrid *m_griglia;
    const bool *m_vendite;
};

ui::DataGrid *Griglia(QWidget *parent, const QString &nome, const bool *vendite)
{
    auto *g = new ui::DataGrid(parent, nome);
    auto *model = new ui::RowsetModel(Colonne(nome), g);
    g->setGridModel(model);
    // The order must match the numbers given by Colonna_mese: the year first, then the months.
    std::vector<ui::GridBand> bande{{QStringLiteral("ANNO"), true, true}};
    for (const char *m : kMesi)
        bande.push_back({QLatin1String(m), false, true});
    g->setBands(std::move(bande));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSeekAsYouType(false);
    g->setItemDelegate(new Celle_statistica(g, vendite));
    return g;
}

ui::DescPanel *Pannello(QWidget *parent, const char *nome)
{
    auto *p = new ui::DescPanel(parent);
    p->setObjectName(QLatin1String(nome));
    return p;
}

} // namespace

TFM_LISTAARTSTAT::TFM_LISTAARTSTAT(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_LISTAARTSTAT"));
    setWindowTitle(QStringLiteral(" Statistica Articolo"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PN_ART = Pannello(this, "PN_ART");
    layout->addWidget(PN_ART);

    SPLITTER_IP = new QSplitter(Qt::Vertical, this);
    SPLITTER_IP->setObjectName(QStringLiteral("SPLITTER_IP"));
    SPLITTER_IP->setChildrenCollapsible(false);
    auto *sopra = new QWidget(SPLITTER_IP);
    auto *vs = new QVBoxLayout(sopra);
    vs->setContentsMargins(0, 0, 0, 0);
    vs->setSpacing(0);
    Panel1 = Pannello(sopra, "Panel1");
    DBG_PRE = Griglia(sopra, QStringLiteral("DBG_PRE"), &m_vendite);
    vs->addWidget(Panel1);
    vs->addWidget(DBG_PRE);
    PN_CLIFOR = new QWidget(SPLITTER_IP);
    PN_CLIFOR->setObjectName(QStringLiteral("PN_CLIFOR"));
    auto *vc = new QVBoxLayout(PN_CLIFOR);
    vc->setContentsMargins(0, 0, 0, 0);
    vc->setSpacing(0);
    PN_CLI = Pannello(PN_CLIFOR, "PN_CLI");
    Panel2 = Pannello(PN_CLIFOR, "Panel2");
    DBG_CLI = Griglia(PN_CLIFOR, QStringLiteral("DBG_CLI"), &m_vendite);
    vc->addWidget(PN_CLI);
    vc->addWidget(Panel2);
    vc->addWidget(DBG_CLI);
    layout->addWidget(SPLITTER_IP, 1);
    layout->addWidget(new ui::StatusBar(this));

    for (ui::DataGrid *g : {DBG_PRE, DBG_CLI}) {
        // Esc is taken here together with Enter, so both end the window through accept.
        g->onKeyDown = [this](QKeyEvent *e) {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
                accept();
                return true;
            }
            return false;
        };
        ui::DataGrid *altra = g == DBG_PRE ? DBG_CLI : DBG_PRE;
        // Connected only now that Griglia has set the model: a Qt view gets a new selection model
        // when its model is replaced, and a connection to the old one would be lost.
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, g, altra](const QModelIndex &, const QModelIndex &) { Allinea_colonna(g, altra); });
    }
    resize(1000, 420);
}

QColor TFM_LISTAARTSTAT::Colore_variazione(double variazione, bool vendite)
{
    const QColor verde(218, 235, 218), rosso(255, 215, 215);
    if (variazione > 0)
        return vendite ? verde : rosso;
    if (variazione < 0)
        return vendite ? rosso : verde;
    return {};
}

// Moves grid a to the focused column of grid da and keeps a on its own row. If da goes to column 5
// while a stands at row 1, column 3, a moves to row 1, column 5.
void TFM_LISTAARTSTAT::Allinea_colonna(ui::DataGrid *da, ui::DataGrid *a)
{
    // Moving a fires its own currentChanged, which calls back here with the grids swapped; the
    // flag raised around setCurrentIndex stops that second call.
    if (m_allineamento)
        return;
    const int colonna = da->focusedColumn();
    const QModelIndex corrente = a->currentIndex();
    if (colonna < 0 || (corrente.isValid() && corrente.column() == colonna))
        return;
    // A grid with no current cell starts from row 0. If it is also empty, the next test returns,
    // as 0 is not below its row count.
    const int riga = corrente.isValid() ? corrente.row() : 0;
    if (riga >= a->model()->rowCount())
        return;
    m_allineamento = true;
    a->setCurrentIndex(a->model()->index(riga, colonna));
    m_allineamento = false;
}

void TFM_LISTAARTSTAT::Carica(const Statistica_articolo &s)
{
    // Set first, because the titles and captions below depend on it. A tipo other than 1 counts as
    // costs.
    m_vendite = s.tipo == 1;
    const QString titolo = m_vendite ? QStringLiteral("PREZZI MEDI (Fatture / Vendite al Dettaglio) e QUANTITA'")
                                     : QStringLiteral("COSTI MEDI e QUANTITA'");
    Panel1->setText(titolo);
    Panel2->setText(titolo);
    for (ui::DataGrid *g : {DBG_PRE, DBG_CLI}) {
        // The model stays in place and gets new captions and rows, so the connections made in the
        // constructor still hold.
        auto *model = static_cast<ui::RowsetModel *>(g->gridModel());
        for (ui::GridColumn &c : model->columns())
            if (c.field.startsWith(QLatin1String("P_")))
                c.caption = m_vendite ? QStringLiteral("prezzo") : QStringLiteral("costo");
        model->setRows(Righe_griglia(g == DBG_PRE ? s.generale : s.partner));
        if (model->rowCount() > 0)
            g->setCurrentIndex(model->index(0, 0));
    }
    PN_ART->setText(QLatin1Char(' ') + s.codice + QStringLiteral(" / ") + s.descrizione.trimmed());
    // The account is padded with zeros to four digits a part: mmcc 12 and ssss 345 print as
    // 0012-0345.
    PN_CLI->setText(QLatin1Char(' ') + s.nominativo.trimmed() + QStringLiteral(" / ") +
                    QStringLiteral("%1").arg(s.mmcc, 4, 10, QLatin1Char('0')) + QLatin1Char('-') +
                    QStringLiteral("%1").arg(s.ssss, 4, 10, QLatin1Char('0')));
    // The lower grid is filled in either case and just hidden when there is no partner.
    // resizeEvent relies on this state.
    PN_CLIFOR->setVisible(s.con_partner());
}

void TFM_LISTAARTSTAT::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Through the second column and back, so the first cell is focused.
    if (DBG_PRE->model()->rowCount() > 0) {
        // Carica has already made cell 0, 0 current, and setting the same index again would signal
        // no change. Passing by column 1 makes it a real move.
        DBG_PRE->setCurrentIndex(DBG_PRE->model()->index(0, 1));
        DBG_PRE->setCurrentIndex(DBG_PRE->model()->index(0, 0));
    }
    DBG_PRE->setFocus();
}

void TFM_LISTAARTSTAT::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // isHidden tells an explicit hide, whereas isVisible would also be false while the window
    // itself is not yet on screen.
    if (PN_CLIFOR->isHidden())
        return;
    const int totale = SPLITTER_IP->height();
    // The lower half takes the odd pixel. With a height of 401 and a handle of 5, sotto is 201 and
    // the upper part 195; with the handle they add up to 401.
    const int sotto = (totale + 1) / 2;
    SPLITTER_IP->setSizes({totale - SPLITTER_IP->handleWidth() - sotto, sotto});
}

void Mostra_statistica_articolo(const Statistica_articolo &statistica)
{
    delete FM_LISTAARTSTAT;
    FM_LISTAARTSTAT = nullptr;
    {
        // The inner block ends the busy cursor before exec starts waiting for the user. Carica
        // comes before prepareDialog, so the window is prepared with its content and with the
        // partner half already shown or hidden.
        ui::BusyCursor cursore;
        FM_LISTAARTSTAT = new TFM_LISTAARTSTAT(ui::uiOptions().mainWindow);
        FM_LISTAARTSTAT->Carica(statistica);
        ui::prepareDialog(FM_LISTAARTSTAT, ui::uiOptions().setPosWin);
    }
    FM_LISTAARTSTAT->exec();
    delete FM_LISTAARTSTAT;
    FM_LISTAARTSTAT = nullptr;
}

} // namespace vorn
