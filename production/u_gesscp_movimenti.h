#pragma once
// The list of the movements a sheet's confirmation generated (production
// and filling sheets): each header of one date with its causal and, in the
// sub-report PSR_DETTAGLIO, its lines.

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace vorn {

namespace report {
class Report;
}

// The template nome of the models area into r, else the built-in layout:
// the production sheets' (scheda), or the requirement calculation's without
// the document columns and with each header's colour changed by a click in
// the preview. True when the template was loaded.
bool Carica_modello_movimenti_scheda(report::Report &r, const QString &nome, bool scheda = true);

// Prints the movements numeri of the date (numbers of 0 skipped) with the
// company, LBS_DATAELAB = the date. False: nothing to print or the print
// failed (shown).
bool Stampa_movimenti_scheda(report::Report &r, const std::vector<int64_t> &numeri, const QDate &data,
                             const QString &documento);

// The designer (modal) on the movements' template with the company, every
// movement header, its lines and its causal as data; without data it opens
// modeless on the template alone.
void Disegna_movimenti_scheda(report::Report &r, QWidget *proprietario, bool con_dati = true);

} // namespace vorn
