/*
 * Writes one PIAPRO balance row per customer account, computed from the FATTURE table.
 * annoContabilita first sums the invoice totals in a map keyed by account, then turns each sum
 * into a debit and a credit figure. The public function hands it to Riempi_anni_demo together with
 * the folders and the years.
 */
#include "demo/contabilita_demo.h"
#include "demo/documenti_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"

#include <map>
#include <utility>

namespace vorn::demo {

namespace {

bool annoContabilita(int anno, QString *e)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella fatture(QStringLiteral("FATTURE")), piapro(QStringLiteral("PIAPRO"));
    if (!Apri_archivi(false, {&fatture, &piapro}, {}, catalogo, true)) {
        *e = QStringLiteral("PIAPRO o FATTURE non apribili (%1)").arg(anno);
        return false;
    }
    // Debit of every customer: its invoices less its credit notes.
    std::map<std::pair<int, int>, double> dare;
    fatture.SetOrder(0);
    for (fatture.GoTop(); !fatture.Eof(); fatture.Skip()) {
        const QString tipo = fatture.GetTrimString("TIPO_CAUSA").toUpper();
        const double tgen = fatture.GetDouble("TGEN");
        dare[{fatture.GetInteger("MMCC"), fatture.GetInteger("SSSS")}] += tipo == u"N" || tipo == u"Z" ? -tgen : tgen;
    }
    // Counts only the accounts that get a row. The map is sorted by account, so the same invoices
    // give the same customers the full credit: the third, the sixth and so on. With a debit of
    // 100.00 the third is credited 100.00, the first 66.67.
    int n = 0;
    for (const auto &[conto, importo] : dare) {
        if (conto.first <= 0 || conto.second <= 0)
            continue;
        // Collected: two thirds, a third of the customers all of it.
        const double avere = ++n % 3 == 0 ? importo : Arrotonda(2, importo * 2 / 3);
        piapro.AppendBlank();
        piapro.ReplaceLong("PC_MMCC", conto.first);
        piapro.ReplaceLong("PC_SSSS", conto.second);
        piapro.ReplaceLong("ANNO", anno);
        piapro.ReplaceDouble("PC_DARE", Arrotonda(2, importo));
        piapro.ReplaceDouble("PC_AVERE", avere);
        piapro.Commit();
    }
    piapro.Unlock(0);
    return true;
}

} // namespace

bool Riempi_contabilita_demo(const InstallAreas &areas, const std::filesystem::path &company,
                             const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                             QString *error)
{
    return Riempi_anni_demo(
        areas, company, cartelle, anni, error,
        [](const std::filesystem::path &, int anno, QString *e) { return annoContabilita(anno, e); });
}

} // namespace vorn::demo
