#pragma once
// Article descriptions of a document's line buffer in a translation
// language (ARTTRA): the first translated line takes the place of the
// description, a second one goes on a descriptive line (TIPO "V", ARTICOLO
// ".3") right after the article's, the lines below moved down by one.
// Shared by the customer order and the transport document.

#include <QString>
#include <QStringList>

#include <functional>

namespace vorn {

class Tabella;

// The current buffer line (an article of code codice) in lingua. tradotta
// runs with the new description before it is written (the document's own
// fields of the line); copiati: fields of the article line the descriptive
// line takes too. -1 no translation, 0 translated, 1 with a descriptive
// line. The buffer is left on the article line.
int Traduci_riga_documento(Tabella &b, Tabella &arttra, const QString &codice, const QString &lingua,
                           const std::function<void(const QString &desc)> &tradotta = {},
                           const QStringList &copiati = {});

// Every live article line (not deleted, not ELIMINATO, kind "A", with a
// code) described again: in lingua, or with the article's own description
// when lingua is empty. descritta(codice, desc, statusa) runs on each line
// before its new description is written. The number of lines changed.
int Ripristina_descrizioni_righe(
    Tabella &b, Tabella &articoli, Tabella &arttra, const QString &lingua,
    const std::function<void(const QString &codice, const QString &desc, const QString &statusa)> &descritta = {},
    const QStringList &copiati = {});

} // namespace vorn
