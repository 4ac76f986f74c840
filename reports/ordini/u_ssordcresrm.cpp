/*
 * Configures the per-model residual summary of customer order vehicle lines by passing name,
 * title, model file and one fixed settings object to Riepilogo_residui, adding no behaviour of its
 * own.
 */
#include "reports/ordini/u_ssordcresrm.h"

namespace vorn {

TFM_SSORDCRESRM *FM_SSORDCRESRM = nullptr;

const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDCRESRM::Riepilogo()
{
    // With cliente and residuo set as in the article summary, mezzi is the switch that turns this
    // one to vehicles.
    static const Impostazioni_riepilogo r{
        .cliente = true, .mezzi = true, .titolo = QStringLiteral("ORDINI CLIENTI - RESIDUO MEZZI"), .residuo = true};
    return r;
}

TFM_SSORDCRESRM::TFM_SSORDCRESRM(QWidget *owner)
    : Riepilogo_residui(owner, QStringLiteral("FM_SSORDCRESRM"),
                        QStringLiteral(" Ordini Clienti - Residuo - Riepilogo per Mezzi"),
                        QStringLiteral("Ordini Clienti - Residuo Riepilogo Mezzi.RTM"), Riepilogo())
{
}

TFM_SSORDCRESRM::~TFM_SSORDCRESRM() = default;

} // namespace vorn
