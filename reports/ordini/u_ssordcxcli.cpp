/*
 * Builds two forms on the shared Ordini_partner base, passing true for customers and false for
 * suppliers; each sets its global pointer and clears it only while still its own.
 */
#include "reports/ordini/u_ssordcxcli.h"

namespace vorn {

TFM_SSORDCXCLI *FM_SSORDCXCLI = nullptr;
TFM_SSORDFXFOR *FM_SSORDFXFOR = nullptr;

TFM_SSORDCXCLI::TFM_SSORDCXCLI(QWidget *owner) : Ordini_partner(owner, true)
{
    FM_SSORDCXCLI = this;
}

TFM_SSORDCXCLI::~TFM_SSORDCXCLI()
{
    if (FM_SSORDCXCLI == this)
        FM_SSORDCXCLI = nullptr;
}

TFM_SSORDFXFOR::TFM_SSORDFXFOR(QWidget *owner) : Ordini_partner(owner, false)
{
    FM_SSORDFXFOR = this;
}

TFM_SSORDFXFOR::~TFM_SSORDFXFOR()
{
    if (FM_SSORDFXFOR == this)
        FM_SSORDFXFOR = nullptr;
}

} // namespace vorn
