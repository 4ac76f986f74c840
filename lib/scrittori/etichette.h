#pragma once
// Label sheets printed through a report whose detail band is one label:
// how many labels a sheet holds and the position of the first label to use
// on a sheet already partly used (1 = top left, left to right, then down).

#include <QString>

namespace vorn::report {
class Report;
struct ReportTemplate;
} // namespace vorn::report

namespace vorn {

// Labels of one sheet: columns × the detail rows that fit under the title,
// page header and page footer; 0 without a detail band.
int Etichette_per_foglio(const report::ReportTemplate &t);

// Sets the first label's position for the next print; false with an
// Italian message (the layout unchanged) when the position is not on the
// sheet.
bool Imposta_inizio_etichette(report::Report &r, int posizione, QString &errore);

} // namespace vorn
