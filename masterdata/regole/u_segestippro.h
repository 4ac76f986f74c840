/*
 * Declares a form that adds only its constructor to TFM_ANAGRAFICA and overrides nothing.
 */
#pragma once
// Product types (TIPOPROD).

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_SEGESTIPPRO : public TFM_ANAGRAFICA
{
public:
    explicit TFM_SEGESTIPPRO(QWidget *owner = nullptr);

protected:
};

extern TFM_SEGESTIPPRO *FM_SEGESTIPPRO;

} // namespace vorn
