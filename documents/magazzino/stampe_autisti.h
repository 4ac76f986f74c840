#pragma once
// The prints of the drivers' forms: the day list ("Autisti - Distinta.RTM"),
// the outcome of an assignment ("Autisti - Assegna Documenti.RTM") and the
// route ("Autisti - Giro.RTM"), each from its template in the models area
// when present, else a built-in A4 layout. Rows reach the reports through
// the pipeline PP_STAMPA with the work tables' field names, the company
// through PP_DITTA.

#include <QString>

#include <vector>

namespace vorn {

class Tabella;
struct Dati_distinta;
struct Riga_distinta;
struct Riga_assegnazione;
struct Riga_giro;

inline const QString Modello_distinta_autisti = QStringLiteral("Autisti - Distinta.RTM");
inline const QString Modello_assegnazione_autisti = QStringLiteral("Autisti - Assegna Documenti.RTM");
inline const QString Modello_giro_autisti = QStringLiteral("Autisti - Giro.RTM");

// Each prints to the template's device; false: shown.
bool Stampa_distinta_autisti(Tabella &ditta, const Dati_distinta &dati, const std::vector<Riga_distinta> &righe);
bool Stampa_assegnazione_autisti(Tabella &ditta, const std::vector<Riga_assegnazione> &righe);
bool Stampa_giro_autisti(Tabella &ditta, const std::vector<Riga_giro> &giro);
// The designer on a template of the models area; false when there is none.
bool Disegna_modello_autisti(const QString &modello);

} // namespace vorn
