#pragma once
// The description heading of a document's line grid: the translation
// language of the article descriptions chosen from its list.

#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <functional>

namespace vorn {

// Chooses the language (codice and nome empty for none; apri may refuse a
// chosen one, which is then cleared), shows it in the caption of the
// grid's column and, when the document has lines it may change (righe),
// asks whether they are to be described again. True on Yes. Without
// rifilata the caption keeps its blank after "descrizione" when no
// language is set.
bool Scegli_lingua_righe(ui::WorkGrid *griglia, int colonna, bool righe, QString &codice, QString &nome,
                         const std::function<bool(const QString &codice)> &apri = {}, bool rifilata = true);

} // namespace vorn
