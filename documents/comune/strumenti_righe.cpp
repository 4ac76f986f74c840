/*
 * Builds and fills the groups page of a document, finds a line of the document's buffer for its
 * grid, and hands back the alternative article or the quote chosen from a list. For the groups
 * page, Crea_pagina_gruppi makes the tree, Gruppi_ordinabili wires its heading and Mostra_gruppi
 * refills it; the sort column lives in the heading's indicator, which the last two share, so a
 * refill can repeat the user's order. The line search takes the table away from the grid while the
 * lookup runs, then gives it back before placing the cursor. The list functions report a refusal
 * with an empty code or record 0.
 */
#include "documents/comune/strumenti_righe.h"

#include "lib/documenti/base/trova_riga.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/documento_base.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/registrazioni/righe_caricamento.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"

#include "lib/documenti/riepilogo_righe.h"
#include "platform/ui/page_control.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

namespace {

// A click on the groups' band runs its action.
class Clic_banda_gruppi : public QObject
{
public:
    Clic_banda_gruppi(QObject *padre, std::function<void()> azione) : QObject(padre), m_azione(std::move(azione)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Acts on the release of the left button and consumes it; other events go on to the label,
        // so it still paints and resizes normally.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            m_azione();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_azione;
};

// A group's row: quantity and amount sort by their values.
class Nodo_riepilogo_gruppo : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &altro) const override
    {
        // Columns 2 and 3 compare the numbers kept under UserRole, because their texts are
        // formatted: as text "10,000" would come before "9,000". The other columns compare their
        // text.
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (c == 2 || c == 3)
            return data(c, Qt::UserRole).toDouble() < altro.data(c, Qt::UserRole).toDouble();
        return QTreeWidgetItem::operator<(altro);
    }
};

} // namespace

QTreeWidget *Crea_pagina_gruppi(ui::PageControl &pagine, const char *pagina, QWidget *&contenitore,
                                std::function<void()> clic_banda)
{
    contenitore = new QWidget;
    contenitore->setObjectName(QString::fromLatin1(pagina));
    pagine.addPage(contenitore, QStringLiteral("Gruppi"));
    auto *l = new QVBoxLayout(contenitore);
    auto *albero = new QTreeWidget(contenitore);
    albero->setObjectName(QStringLiteral("DTL_GRUPPI"));
    albero->setRootIsDecorated(false);
    albero->setHeaderLabels(
        {QStringLiteral("Gruppo"), QStringLiteral("Descrizione"), QStringLiteral("Qtà"), QStringLiteral("Importo")});
    auto *banda = new QLabel(QStringLiteral(" Riepilogo per Gruppi - Premere ESC per uscire"), contenitore);
    banda->setObjectName(QStringLiteral("DTL_GRUPPI_BANDA"));
    // The label is the filter's parent and deletes it with itself. Without an action no filter is
    // installed and the band is plain text.
    if (clic_banda)
        banda->installEventFilter(new Clic_banda_gruppi(banda, std::move(clic_banda)));
    l->addWidget(banda);
    l->addWidget(albero, 1);
    pagine.keepFocusAfterRefusal(contenitore, albero);
    return albero;
}

void Gruppi_ordinabili(QTreeWidget &albero)
{
    // The heading turns its indicator at the click: up for a new column,
    // the other way on the same one.
    QHeaderView *h = albero.header();
    for (int c = 0; c < albero.columnCount(); ++c)
        albero.headerItem()->setData(c, Qt::InitialSortOrderRole, int(Qt::AscendingOrder));
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(true);
    // Section -1 means no column chosen yet: until the first click Mostra_gruppi leaves the groups
    // in the order received.
    h->setSortIndicator(-1, Qt::AscendingOrder);
    QObject::connect(h, &QHeaderView::sectionClicked, &albero,
                     [&albero, h](int c) { albero.sortItems(c, h->sortIndicatorOrder()); });
}

void Mostra_gruppi(QTreeWidget &albero, const std::vector<Riga_gruppo> &righe, ui::StatusBar *stato)
{
    // Deletes the old rows but not the heading, so the indicator survives the refill.
    albero.clear();
    for (const Riga_gruppo &r : righe) {
        auto *riga = new Nodo_riepilogo_gruppo(
            {r.codice, r.descrizione,
             Formatta_picture(r.qta, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3}).trimmed(),
             Formatta_picture(r.importo, {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2})
                 .trimmed()});
        // Quantity and amount right-aligned.
        for (int c : {2, 3})
            riga->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // The unformatted values that Nodo_riepilogo_gruppo compares; without them both columns
        // would compare as 0.
        riga->setData(2, Qt::UserRole, r.qta);
        riga->setData(3, Qt::UserRole, r.importo);
        albero.addTopLevelItem(riga);
    }
    // The column the user chose keeps its order.
    if (const QHeaderView *h = albero.header(); h->isSortIndicatorShown() && h->sortIndicatorSection() >= 0)
        albero.sortItems(h->sortIndicatorSection(), h->sortIndicatorOrder());
    if (stato) {
        stato->setPanelText(0, QStringLiteral(" Riepilogo per Gruppi Merceologici"));
        stato->setPanelText(1, QStringLiteral(" Premere ESC per uscire"));
    }
}

uint32_t Trova_riga_dettaglio(ui::WorkGrid &griglia, Tabella &b, const QString &prefisso, int colonna,
                              ui::StatusBar *stato)
{
    const QString prima = stato ? stato->panelText(0) : QString();
    // Row and panel text are read before the grid loses its table, since both are needed again at
    // the end.
    const int corrente = griglia.currentIndex().row();
    // The lookup works on this same buffer, so the grid must not follow it meanwhile.
    griglia.attachTable(nullptr);
    if (stato)
        stato->setPanelText(0, QStringLiteral(" Ordinamento in corso. Attendere ..."));
    const uint32_t scelta = Trova_riga_dettaglio(b, prefisso);
    griglia.attachTable(&b);
    // The chosen line, else the one it stood on (the first when none).
    int riga = corrente >= 0 && corrente < griglia.rowCount() ? corrente : 0;
    // A record number is not a row number, so the rows are searched for it: if record 7 stands on
    // row 4, riga becomes 4. With scelta 0 the loop never runs.
    for (int i = 0; scelta > 0 && i < griglia.rowCount(); ++i)
        if (griglia.model()->index(i, 0).data(ui::RecNoRole).toUInt() == scelta)
            riga = i;
    griglia.goToRow(riga, colonna);
    if (stato)
        stato->setPanelText(0, prima);
    return scelta;
}

QString Alternativo_riga(Documento_base &doc, int listino, bool fornitori)
{
    // Goes in as the line's article and comes back as the code chosen; a result of 0 or less
    // discards it.
    QString codice = doc.Buffer().GetTrimString("ARTICOLO");
    if (Apri_lista_alternativi({.articoli = &doc.Tabella_di(QStringLiteral("ARTICOLI")),
                                .listini = &doc.Tabella_di(QStringLiteral("LISTINI")),
                                .tab_cls = &doc.Tabella_di(QStringLiteral("TAB_CLS")),
                                .fornitor = fornitori ? &doc.Tabella_di(QStringLiteral("FORNITOR")) : nullptr,
                                .listino = listino},
                               codice) <= 0)
        return {};
    return codice.trimmed();
}

uint32_t Preventivo_scelto(Tabella &preventi, Documento_base &doc, int mmcc, int ssss, bool offcon,
                           const std::function<void()> &prima_della_lista)
{
    const uint32_t scelto =
        Scegli_preventivo(preventi, doc.Tabella_di(QStringLiteral("CLIENTI")), mmcc, ssss, offcon, prima_della_lista);
    // With nothing chosen no move is made here, as 0 is not a record.
    if (scelto != 0)
        preventi.Go(scelto);
    return scelto;
}

} // namespace vorn
