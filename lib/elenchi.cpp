/*
 * Fills a price-list combo from the DESCLIST table and flattens a tree into a list. The combo
 * first gets plain numbers, then those with a name are relabelled in place, so an early return at
 * any point still leaves a usable list.
 */
#include "lib/elenchi.h"

#include "lib/archivi.h"

#include <QComboBox>
#include <QTreeWidgetItem>

#include <cstdio>
#include <memory>

namespace vorn {

void Carica_combo_listini(QComboBox *combo, int listini, bool vuoto_iniziale, Tabella *desclist)
{
    if (!combo)
        return;
    combo->clear();
    if (vuoto_iniziale)
        combo->addItem(QString());
    for (int k = 1; k <= listini; ++k)
        combo->addItem(QString::number(k));

    // Owns the table opened here until the function returns; t only borrows it, or the caller's.
    std::unique_ptr<Tabella> propria;
    Tabella *t = desclist;
    if (!t) {
        propria = std::make_unique<Tabella>(QStringLiteral("DESCLIST"));
        Tabella catalogo(QStringLiteral("TABM2"));
        try {
            if (!Apri_archivi(false, {propria.get()}, {}, catalogo, true))
                return;
        } catch (const std::exception &) {
            return;
        }
        t = propria.get();
    }
    if (!t->IsOpen())
        return;
    // Names come from the first record alone; the caller's table is left positioned there.
    t->Refresh();
    t->GoTop();
    if (t->Eof())
        return;
    // Shifts the item index past the empty entry: list 3 is item 3 with it, item 2 without.
    const int primo = vuoto_iniziale ? 1 : 0;
    // The field name holds two digits, so lists above 99 keep their number.
    for (int k = 1; k <= listini && k <= 99; ++k) {
        char campo[16];
        std::snprintf(campo, sizeof campo, "LISTINO_%02d", k);
        if (t->FieldNum(campo) < 0)
            continue;
        QString nome = t->GetString(campo);
        while (nome.endsWith(u' '))
            nome.chop(1);
        if (!nome.trimmed().isEmpty())
            combo->setItemText(primo + k - 1, QString::number(k) + QStringLiteral(" - ") + nome);
    }
}

void Aggiungi_nodi_figli(QTreeWidgetItem *nodo, QList<QTreeWidgetItem *> &nodi)
{
    if (!nodo)
        return;
    // Appends without clearing, so several roots can be gathered in one list.
    nodi.append(nodo);
    for (int i = 0; i < nodo->childCount(); ++i)
        Aggiungi_nodi_figli(nodo->child(i), nodi);
}

} // namespace vorn
