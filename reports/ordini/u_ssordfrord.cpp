/*
 * Sets up the summary of articles on order from suppliers by passing Riepilogo_residui its names
 * and a settings record, with no logic of its own.
 */
#include "reports/ordini/u_ssordfrord.h"

namespace vorn {

TFM_SSORDFRORD *FM_SSORDFRORD = nullptr;

// residuo is not named in the initialiser and so keeps its default, unlike in the residual
// summaries, which set it to true.
const Riepilogo_residui::Impostazioni_riepilogo &TFM_SSORDFRORD::Riepilogo()
{
    static const Impostazioni_riepilogo r{
        .cliente = false, .mezzi = false, .titolo = QStringLiteral("ORDINI FORNITORI - RIEPILOGO ORDINATO ARTICOLI")};
    return r;
}

TFM_SSORDFRORD::TFM_SSORDFRORD(QWidget *owner)
    : Riepilogo_residui(owner, QStringLiteral("FM_SSORDFRORD"),
                        QStringLiteral(" Ordini Fornitori - Residuo - Riepilogo Ordinato Articoli"),
                        QStringLiteral("Ordini Fornitori - Riepilogo Ordinato Articoli.RTM"), Riepilogo())
{
}

TFM_SSORDFRORD::~TFM_SSORDFRORD() = default;

} // namespace vorn
