/*
 * Sets up the shared Schede_imballi form for cards by packaging code, with the customer mode off.
 * Unlike the customer form it also passes modello_completo, a third print template; the behaviour
 * itself comes from the base class.
 */
#include "reports/imballi_officina/u_ssmovsimb.h"

namespace vorn {

TFM_SSMOVSIMB *FM_SSMOVSIMB = nullptr;

TFM_SSMOVSIMB::TFM_SSMOVSIMB(QWidget *owner)
    : Schede_imballi(owner, {.clienti = false,
                             .nome = QStringLiteral("FM_SSMOVSIMB"),
                             .titolo = QStringLiteral(" Imballi - Schede"),
                             .modello_scheda = QStringLiteral("Imballi - Schede Imballi Tipologia.RTM"),
                             .modello_riepilogo = QStringLiteral("Imballi - Schede Imballi RIEPILOGO.RTM"),
                             .modello_completo = QStringLiteral("Imballi - Schede Imballi.RTM")})
{
}

TFM_SSMOVSIMB::~TFM_SSMOVSIMB() = default;

} // namespace vorn
