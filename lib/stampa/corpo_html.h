#pragma once
// HTML mail bodies: the title emptied, pictures of IMG tags turned into
// "cid:" references with the files listed for inline parts, and picture
// data of word-processor markup given the caller's prefix.

#include <QString>
#include <QStringList>

namespace vorn {

class Avanzamento;

inline constexpr int Massimo_immagini_html = 21;

// False (with its message shown, or after an abandonment by Esc) when the
// body and the list are not usable.
bool Controllo_corpo_html(const QString &file, QString &corpo, int &immagini, QStringList &elenco,
                          Avanzamento *avanzamento, const QString &prefisso);

} // namespace vorn
