/*
 * Configures the per-model summary of vehicles committed to customers by passing its texts and one
 * fixed settings object to Riepilogo_residui, adding no behaviour of its own.
 */
#include "reports/ordini/u_ssordcrimme.h"

namespace vorn {

TFM_SSORDCRIMME *FM_SSORDCRIMME = nullptr;

const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDCRIMME::Riepilogo()
{
    // Unlike the residual summary of vehicles, residuo is not named here and keeps its default
    // value; title aside, that is the only setting written differently.
    static const Impostazioni_riepilogo r{
        .cliente = true, .mezzi = true, .titolo = QStringLiteral("ORDINI CLIENTI - RIEPILOGO IMPEGNATO MEZZI")};
    return r;
}

TFM_SSORDCRIMME::TFM_SSORDCRIMME(QWidget *owner)
    : Riepilogo_residui(owner, QStringLiteral("FM_SSORDCRIMME"),
                        QStringLiteral(" Ordini Clienti - Residuo - Riepilogo Impegnato Mezzi"),
                        QStringLiteral("Ordini Clienti - Riepilogo Impegnato Mezzi.RTM"), Riepilogo())
{
}

TFM_SSORDCRIMME::~TFM_SSORDCRIMME() = default;

} // namespace vorn
