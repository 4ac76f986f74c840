/*
 * Provides the customer and supplier forms of one order summary, which differ only in the flag
 * passed to Riepilogo_ordini: true for customers, false for suppliers.
 */
#include "reports/ordini/u_ssordctot.h"

namespace vorn {

TFM_SSORDCTOT *FM_SSORDCTOT = nullptr;
TFM_SSORDFTOT *FM_SSORDFTOT = nullptr;

TFM_SSORDCTOT::TFM_SSORDCTOT(QWidget *owner) : Riepilogo_ordini(owner, true) {}

TFM_SSORDCTOT::~TFM_SSORDCTOT()
{
    // The global pointer is cleared only if it refers to this form, so destroying a second
    // instance leaves the registered one reachable.
    if (FM_SSORDCTOT == this)
        FM_SSORDCTOT = nullptr;
}

TFM_SSORDFTOT::TFM_SSORDFTOT(QWidget *owner) : Riepilogo_ordini(owner, false) {}

TFM_SSORDFTOT::~TFM_SSORDFTOT()
{
    if (FM_SSORDFTOT == this)
        FM_SSORDFTOT = nullptr;
}

} // namespace vorn
