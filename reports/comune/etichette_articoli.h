#pragma once
// The rules of the article labels: the label price rounded to the decimals
// chosen (to the nearest, up or down), and the raw label text filled from a
// template whose placeholders "[NV]" take 55 characters each (field,
// source, type, width, decimals, picture). The template's first line
// "LPT..." names the port; the other lines each end in a line feed.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vorn {

enum class Arrotondamento_etichetta { Matematico, Per_eccesso, Per_difetto };

// p rounded to decimali (2, 1 or 0): half up, up or down; a value that
// already has no more decimals stays as it is.
double Arrotonda_etichetta(double p, int decimali, Arrotondamento_etichetta modo);

struct Modello_etichetta
{
    QString porta{}; // the first line when it starts with "LPT" (upper case)
    QString testo{}; // the other lines, each followed by "\n"
};
Modello_etichetta Leggi_modello_etichetta(const QStringList &righe);

// A placeholder's value: source ("_ARTXBAR", "CLIENTI", "FATTURE",
// "ARTICOLI") and field; null for a source the labels do not know.
using Valore_etichetta = std::function<std::optional<QString>(const QString &fonte, const QString &campo)>;

// The text with every placeholder replaced; false with the Italian message
// (unknown source, unknown type, a picture outside "@ Z E 9 , ." and blanks),
// or with an empty one when abbandona, asked before each search, says so.
bool Compila_etichetta(const QString &modello, const Valore_etichetta &valore, QString &testo, QString &errore,
                       const std::function<bool()> &abbandona = {});

} // namespace vorn
