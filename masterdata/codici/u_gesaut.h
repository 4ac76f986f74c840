/*
 * Declares the drivers' window over the shared master-data form, adding its own check before a
 * save.
 */
#pragma once
// Drivers (AUTISTI): record-number codes.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_GESAUT : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESAUT(QWidget *owner = nullptr);

protected:
    bool Controlli_salvataggio(bool nuovo) override;
};

extern TFM_GESAUT *FM_GESAUT;

} // namespace vorn
