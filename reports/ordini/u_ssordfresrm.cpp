/*
 * Sets up the supplier vehicle residual summary by passing Riepilogo_residui its names and a
 * settings record; the behaviour itself comes from that base.
 */
#include "reports/ordini/u_ssordfresrm.h"

namespace vorn {

TFM_SSORDFRESRM *FM_SSORDFRESRM = nullptr;

// Here mezzi and residuo are both true. The record is built on the first call and then shared, so
// the reference can be kept.
const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDFRESRM::Riepilogo()
{
    static const Impostazioni_riepilogo r{
        .cliente = false, .mezzi = true, .titolo = QStringLiteral("ORDINI FORNITORI - RESIDUO MEZZI"), .residuo = true};
    return r;
}

TFM_SSORDFRESRM::TFM_SSORDFRESRM(QWidget *owner)
    : Riepilogo_residui(owner, QStringLiteral("FM_SSORDFRESRM"),
                        QStringLiteral(" Ordini Fornitori - Residuo - Riepilogo per Mezzi"),
                        QStringLiteral("Ordini Fornitori - Residuo Riepilogo Mezzi.RTM"), Riepilogo())
{
}

TFM_SSORDFRESRM::~TFM_SSORDFRESRM() = default;

} // namespace vorn
