/*
 * Sets up the shared Schede_imballi form for customers: the constructor only passes it the
 * settings, and the rest of the behaviour comes from that base class. modello_completo is not set
 * for this form.
 */
#include "reports/imballi_officina/u_ssmovscliimb.h"

namespace vorn {

TFM_SSMOVSCLIIMB *FM_SSMOVSCLIIMB = nullptr;

TFM_SSMOVSCLIIMB::TFM_SSMOVSCLIIMB(QWidget *owner)
    : Schede_imballi(owner, {.clienti = true,
                             .nome = QStringLiteral("FM_SSMOVSCLIIMB"),
                             .titolo = QStringLiteral(" Clienti - Schede Imballi"),
                             .modello_scheda = QStringLiteral("Clienti - Schede Imballi.RTM"),
                             .modello_riepilogo = QStringLiteral("Clienti - Schede Imballi RIEPILOGO.RTM")})
{
}

TFM_SSMOVSCLIIMB::~TFM_SSMOVSCLIIMB() = default;

} // namespace vorn
