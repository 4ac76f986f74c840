#pragma once
// The prints of the exchange forms: a work table printed on the template
// of Area_modelli when the installation has one, else on built-in columns,
// with the company heading and the workstation's margins.

#include <QString>

#include <utility>
#include <vector>

namespace vorn {

class Tabella;
struct Layout_stampa;

// False (with the engine's message shown) when the print failed; an
// abandoned print dialog is no failure.
// etichette: further labels of the layout set by name (caption).
bool Stampa_lavoro_scambi(Tabella &righe, const Layout_stampa &layout, const QString &modello,
                          const QString &intestazione, const QString &documento,
                          const std::vector<std::pair<QString, QString>> &etichette = {});

} // namespace vorn
