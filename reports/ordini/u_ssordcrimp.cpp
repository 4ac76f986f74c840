/*
 * Configures the per-article summary of stock committed to customers by passing its texts and one
 * fixed settings object to Riepilogo_residui, adding no behaviour of its own.
 */
#include "reports/ordini/u_ssordcrimp.h"

namespace vorn {

TFM_SSORDCRIMP *FM_SSORDCRIMP = nullptr;

const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDCRIMP::Riepilogo()
{
    // The settings match the vehicle version except for mezzi and the title; residuo is again left
    // at its default.
    static const Impostazioni_riepilogo r{
        .cliente = true, .mezzi = false, .titolo = QStringLiteral("ORDINI CLIENTI - RIEPILOGO IMPEGNATO ARTICOLI")};
    return r;
}

TFM_SSORDCRIMP::TFM_SSORDCRIMP(QWidget *owner)
    : Riepilogo_residui(owner, QStringLiteral("FM_SSORDCRIMP"),
                        QStringLiteral(" Ordini Clienti - Residuo - Riepilogo Impegnato Articoli"),
                        QStringLiteral("Ordini Clienti - Riepilogo Impegnato Articoli.RTM"), Riepilogo())
{
}

TFM_SSORDCRIMP::~TFM_SSORDCRIMP() = default;

} // namespace vorn
