/*
 * Counts the labels of one sheet from the heights of the report's bands, then uses that count to
 * check the chosen starting position before storing it in the report's layout as labels to skip.
 */
#include "lib/scrittori/etichette.h"

#include "platform/report/report.h"
#include "platform/report/report_model.h"

#include <cmath>

namespace vorn {

int Etichette_per_foglio(const report::ReportTemplate &t)
{
    const report::Band *dettaglio = t.band(report::BandKind::Detail);
    if (dettaglio == nullptr || dettaglio->height <= 0)
        return 0;
    // With 280 printable, a page header of 10 and a detail band of 45, 270.01 / 45 gives 6 rows,
    // so 18 labels in three columns.
    double altezza = t.printableHeight();
    for (report::BandKind k : {report::BandKind::Title, report::BandKind::PageHeader, report::BandKind::PageFooter})
        if (const report::Band *b = t.band(k))
            altezza -= b->height;
    // A hundredth of a millimetre of rounding does not lose a row.
    const int righe = int(std::floor((altezza + 0.01) / dettaglio->height));
    return std::max(0, righe) * std::max(1, t.columns);
}

bool Imposta_inizio_etichette(report::Report &r, int posizione, QString &errore)
{
    const int n = Etichette_per_foglio(r.layout());
    if (n <= 0) {
        errore = QStringLiteral("ATTENZIONE !\n\nIl modello di stampa non contiene etichette.");
        return false;
    }
    if (posizione < 1 || posizione > n) {
        errore = QStringLiteral("ATTENZIONE !\n\nPosizione di partenza errata.\n\nIndicare un valore da 1 a ") +
                 QString::number(n) + QStringLiteral(".");
        return false;
    }
    // Position 1 skips nothing, position 5 skips four.
    r.layout().skipLabels = posizione - 1;
    return true;
}

} // namespace vorn
