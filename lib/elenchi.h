#pragma once
// Visual lists filled from the data: the price-list combo with the list
// names, and the depth-first walk of a tree node.

#include <QList>

class QComboBox;
class QTreeWidgetItem;

namespace vorn {

class Tabella;

// Items "1".."n" (after an empty one with vuoto_iniziale); a list with a
// name in DESCLIST reads "k - name". Without a table DESCLIST is opened
// through the catalogue and closed; when it cannot be read the items stay
// as numbers.
void Carica_combo_listini(QComboBox *combo, int listini, bool vuoto_iniziale, Tabella *desclist);

// The node and every node below it, each before its children.
void Aggiungi_nodi_figli(QTreeWidgetItem *nodo, QList<QTreeWidgetItem *> &nodi);

} // namespace vorn
