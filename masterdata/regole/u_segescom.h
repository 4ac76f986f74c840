#pragma once
// Job descriptions (DESCCOM): numeric typed codes, list print in new entry.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_SEGESCOM : public TFM_ANAGRAFICA
{
public:
    explicit TFM_SEGESCOM(QWidget *owner = nullptr);

protected:
    bool Controlli_salvataggio(bool nuovo) override;
    int Ricerca_codice(bool con_lista) override;
};

extern TFM_SEGESCOM *FM_SEGESCOM;

} // namespace vorn
