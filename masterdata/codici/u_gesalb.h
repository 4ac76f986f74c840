#pragma once
// Hotels (TRU_ALBE): typed codes; a hotel used by a business trip stays.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_GESALB : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESALB(QWidget *owner = nullptr);

protected:
    bool Eliminazione_ammessa() override;
    int Ricerca_codice(bool con_lista) override;
    QWidget *Fuoco_caricamento() const override;
};

extern TFM_GESALB *FM_GESALB;

} // namespace vorn
