/*
 * Supplier-order form of the state rebuild, which Ripristino_stato_base carries out with the flags
 * passed here.
 */
#include "batch/u_seordfripsta.h"

namespace vorn {

TFM_SEORDFRIPSTA *FM_SEORDFRIPSTA = nullptr;

TFM_SEORDFRIPSTA::TFM_SEORDFRIPSTA(QWidget *owner)
    : Ripristino_stato_base(owner, QStringLiteral("FM_SEORDFRIPSTA"),
                            QStringLiteral(" Ordini Fornitori - Ripristino Stato"), true, true)
{
}

} // namespace vorn
