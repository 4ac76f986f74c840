#pragma once
// The attachments list of a document form, DTL_ALL: one row a file with
// its name, folder, source path and stored copy (empty until the document
// is saved). Rows are added from the open dialog, removed and opened.

#include <QStringList>

class QTreeWidget;

namespace vorn {

struct Riga_allegato;

// A row appended and made current.
void Riga_elenco_allegati(QTreeWidget *l, const Riga_allegato &r);
// The file chosen in the open dialog as a new row: a name over 44
// characters or an extension over 4 is refused with the message; a name
// already listed or stored is not added twice. minuscolo: the name lower
// case.
void Aggiungi_allegato(QTreeWidget *l, bool minuscolo);
// The current row removed; its stored copy goes to rimossi when the
// document is a stored one (caricato), for the save to delete.
void Rimuovi_allegato(QTreeWidget *l, bool caricato, QStringList &rimossi);
// The current row's stored copy, else its source, opened.
void Apri_allegato(const QTreeWidget *l);

} // namespace vorn
