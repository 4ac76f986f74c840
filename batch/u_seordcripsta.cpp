/*
 * Sets up the shared order state form for customers; the behaviour is all in the base class.
 */
#include "batch/u_seordcripsta.h"

namespace vorn {

TFM_SEORDCRIPSTA *FM_SEORDCRIPSTA = nullptr;

TFM_SEORDCRIPSTA::TFM_SEORDCRIPSTA(QWidget *owner)
    : Ripristino_stato_base(owner, QStringLiteral("FM_SEORDCRIPSTA"),
                            QStringLiteral(" Ordini Clienti - Ripristino Stato"), false, true)
{
}

} // namespace vorn
