#pragma once
// The prints of the exchange forms: a work table printed on the template
// of Area_modelli when the installation has one, else on built-in columns,
// with the company heading and the workstation's margins.

#include <QString>

#include <functional>
#include <vector>

namespace vorn {

class Tabella;
struct Layout_stampa;

namespace report {
class Pipeline;
}

// False (with the engine's message shown) when the print failed; an
// abandoned print dialog is no failure. altre: further sources the
// template reads, attached for the print; per_riga runs on each row of the
// work table before its bands (it positions those sources).
bool Stampa_lavoro_scambi(Tabella &righe, const Layout_stampa &layout, const QString &modello,
                          const QString &intestazione, const QString &documento,
                          const std::vector<report::Pipeline *> &altre = {},
                          const std::function<void()> &per_riga = {});

} // namespace vorn
