/*
 * Sets up the supplier article residual summary purely by passing a form name, a title, a model
 * file name and one settings record to Riepilogo_residui, which does the work.
 */
#include "reports/ordini/u_ssordfresra.h"

namespace vorn {

TFM_SSORDFRESRA *FM_SSORDFRESRA = nullptr;

// Static, because the constructor calls it while the base is still to be built. The local static
// also outlives the call, so the returned reference stays valid.
const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDFRESRA::Riepilogo()
{
    static const Impostazioni_riepilogo r{.cliente = false,
                                          .mezzi = false,
                                          .titolo = QStringLiteral("ORDINI FORNITORI - RESIDUO ARTICOLI"),
                                          .residuo = true};
    return r;
}

TFM_SSORDFRESRA::TFM_SSORDFRESRA(QWidget *owner)
    : Riepilogo_residui(owner, QStringLiteral("FM_SSORDFRESRA"),
                        QStringLiteral(" Ordini Fornitori - Residuo - Riepilogo per Articoli"),
                        QStringLiteral("Ordini Fornitori - Residuo Riepilogo Articoli.RTM"), Riepilogo())
{
}

TFM_SSORDFRESRA::~TFM_SSORDFRESRA() = default;

} // namespace vorn
