#pragma once
// Stock statuses and categories (TIPOSTMA): the kind says which article
// field a code serves.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_SEGESSTAMAG : public TFM_ANAGRAFICA
{
public:
    explicit TFM_SEGESSTAMAG(QWidget *owner = nullptr);

protected:
    bool Controlli_salvataggio(bool nuovo) override;
    int Ricerca_codice(bool con_lista) override;
};

extern TFM_SEGESSTAMAG *FM_SEGESSTAMAG;

} // namespace vorn
