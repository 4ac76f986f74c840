/*
 * Sets up the summary of vehicles on order from suppliers by passing Riepilogo_residui its names
 * and a settings record, with no logic of its own.
 */
#include "reports/ordini/u_ssordfrorme.h"

namespace vorn {

TFM_SSORDFRORME *FM_SSORDFRORME = nullptr;

// Differs from the article version in mezzi and the title; residuo is again left at its default.
// No object is needed to call it.
const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDFRORME::Riepilogo()
{
    static const Impostazioni_riepilogo r{
        .cliente = false, .mezzi = true, .titolo = QStringLiteral("ORDINI FORNITORI - RIEPILOGO ORDINATO MEZZI")};
    return r;
}

TFM_SSORDFRORME::TFM_SSORDFRORME(QWidget *owner)
    : Riepilogo_residui(owner, QStringLiteral("FM_SSORDFRORME"),
                        QStringLiteral(" Ordini Fornitori - Residuo - Riepilogo Ordinato Mezzi"),
                        QStringLiteral("Ordini Fornitori - Riepilogo Ordinato Mezzi.RTM"), Riepilogo())
{
}

TFM_SSORDFRORME::~TFM_SSORDFRORME() = default;

} // namespace vorn
