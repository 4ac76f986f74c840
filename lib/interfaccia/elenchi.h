#pragma once
// Visual lists filled from the data: the tree of work areas (saved in
// DITTE.MAG), the price-list combo with the list names, the deposit combos
// with the named deposits, and the depth-first walk of a tree node.

#include <QList>
#include <QStringList>

class QComboBox;
class QString;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorn {

class Tabella;

// Columns of the work-area tree.
enum Colonna_ditte { DITTE_ORDINE, DITTE_DITTA, DITTE_ANNO, DITTE_AREA, DITTE_PERCORSO };

// A folder holding FATTURE.DBF and DITTA.DBF (names in any case).
bool Area_di_lavoro(const QString &cartella);

// Fills the five-column tree with the work areas under Area_dati (folders
// holding FATTURE.DBF and DITTA.DBF): per company folder one node per
// company name (DI_RAGIONE) with its year folders below, or a single node
// when the company folder itself is the only area; then saves the tree in
// <Area_comune_2>/DITTE.MAG. Does nothing without an existing Area_dati.
void Carica_elenco_ditte(QTreeWidget *albero);
// The tree's save file in Area_comune_2; false when it cannot be written or
// read (the tree is left as it was when it cannot be read).
bool Salva_elenco_ditte(const QTreeWidget *albero);
bool Leggi_elenco_ditte(QTreeWidget *albero);

// Items "1".."n" (after an empty one with vuoto_iniziale); a list with a
// name in DESCLIST reads "k - name". Without a table DESCLIST is opened
// through the catalogue and closed; when it cannot be read the items stay
// as numbers.
void Carica_combo_listini(QComboBox *combo, int listini, bool vuoto_iniziale, Tabella *desclist);

// A deposit combo (a blank item, then the items of deposits 1..32, the item
// index being the deposit number) offers only the deposits that TAB_DEP
// (on its record) names: the others stay in their place, hidden and not
// selectable, so the index still is the number and a stored deposit
// without a name still shows. Without any name every number is offered.
void Solo_depositi_con_nome(QComboBox *combo, Tabella &tab_dep);
// The same with the names of deposits 1..32 in order.
void Solo_depositi_con_nome(QComboBox *combo, const QStringList &nomi);

// The node and every node below it, each before its children.
void Aggiungi_nodi_figli(QTreeWidgetItem *nodo, QList<QTreeWidgetItem *> &nodi);

} // namespace vorn
