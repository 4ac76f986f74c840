/*
 * Keeps a document's attachments as rows of a tree widget: picked files are added, rows removed or
 * opened. The rows are the only state, four texts each, and an empty fourth text marks a file not
 * yet stored. No file is copied or deleted here; the paths of removed copies are handed back to
 * the caller.
 */
#include "documents/comune/elenco_allegati.h"

#include "lib/documenti/allegati_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/services.h"

#include <QFileInfo>
#include <QTreeWidget>

#include <exception>

namespace vorn {

void Riga_elenco_allegati(QTreeWidget *l, const Riga_allegato &r)
{
    auto *i = new QTreeWidgetItem(l, {r.nome, r.cartella, r.percorso, r.archiviato});
    // The new row becomes the current one, on which Rimuovi_allegato and Apri_allegato act.
    l->setCurrentItem(i);
}

namespace {

void Aggiungi_file_allegato(QTreeWidget *l, bool minuscolo)
{
    const QString file = ui::fileDialogs().openFile(QStringLiteral("Allegato"), QString(), QString(), nullptr);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    const QFileInfo i(file);
    const QString nome = minuscolo ? i.fileName().toLower().trimmed() : i.fileName();
    // 44 is 39 characters, the dot and 4 of extension; a suffix of 5 is refused even in a short
    // name.
    if (nome.size() > 44 || i.suffix().size() > 4) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare file con il nome superiore a 39 "
                                        "caratteri\noppure l'estensione superiore a 4 caratteri."));
        return;
    }
    for (int k = 0; k < l->topLevelItemCount(); ++k) {
        const QTreeWidgetItem *r = l->topLevelItem(k);
        // A stored copy's file name can differ from the name shown, so both are compared; a
        // duplicate is dropped without a message.
        if (r->text(0).compare(nome, Qt::CaseInsensitive) == 0 ||
            (!r->text(3).isEmpty() && QFileInfo(r->text(3)).fileName().compare(nome, Qt::CaseInsensitive) == 0))
            return;
    }
    // The folder and the path keep their case: the file system tells cases
    // apart, and a lower-case path would name no file at the save's copy.
    Riga_elenco_allegati(l, {nome, i.absolutePath(), i.absoluteFilePath(), {}});
    l->setFocus();
}

} // namespace

void Aggiungi_allegato(QTreeWidget *l, bool minuscolo)
{
    try {
        Aggiungi_file_allegato(l, minuscolo);
    } catch (const std::exception &) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di importazione allegato"));
    }
}

void Rimuovi_allegato(QTreeWidget *l, bool caricato, QStringList &rimossi)
{
    QTreeWidgetItem *r = l->currentItem();
    if (!r)
        return;
    try {
        // A stored copy goes from disk only when the document is saved.
        const QString archiviato = r->text(3).trimmed();
        if (caricato && !archiviato.isEmpty())
            rimossi << archiviato;
        // Deleting the item also takes it out of the tree.
        delete r;
    } catch (const std::exception &) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile eliminare la riga di dettaglio allegato"));
    }
}

void Apri_allegato(const QTreeWidget *l)
{
    const QTreeWidgetItem *r = l->currentItem();
    if (!r)
        return;
    // The stored copy comes first; a row not yet saved opens from its source path.
    const QString file = r->text(3).isEmpty() ? r->text(2) : r->text(3);
    if (QFileInfo(file).isFile())
        ui::desktop().openFile(file);
}

} // namespace vorn
