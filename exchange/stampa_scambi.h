#pragma once
// The prints of the exchange forms: a work table printed on the template
// of Area_modelli when the installation has one, else on built-in columns,
// with the company heading and the workstation's margins.

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace vorn {

class Tabella;
struct Layout_stampa;

namespace report {
class Pipeline;
}

struct Stampa_scambi
{
    Tabella &righe;
    const Layout_stampa &layout; // when the template is missing
    QString modello, intestazione, documento;
    // Further sources the template reads, attached for the print; per_riga
    // runs on each row of the work table before its bands (it positions
    // those sources).
    std::vector<report::Pipeline *> altre{};
    std::function<void()> per_riga{};
    // The designer (modal, over finestra) on the template with the same
    // sources instead of the print; nothing without a template file.
    bool disegno = false;
    QWidget *finestra = nullptr;
    // Further labels of the layout set by name (caption).
    std::vector<std::pair<QString, QString>> etichette{};
    // A built-in layout of its own (report XML) instead of layout's
    // columns; layout still names the rows' pipeline.
    QByteArray proprio{};
    // The company record the form holds open (else DITTA is opened shared
    // for the print).
    Tabella *ditta = nullptr;
};

// False (with the engine's message shown) when the print failed; an
// abandoned print dialog is no failure.
bool Stampa_lavoro_scambi(const Stampa_scambi &s);

} // namespace vorn
