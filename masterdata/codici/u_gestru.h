#pragma once
// Make-up artists (TRU_NOMI): typed codes; one used by a business trip stays.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_GESTRU : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESTRU(QWidget *owner = nullptr);

protected:
    bool Eliminazione_ammessa() override;
    int Ricerca_codice(bool con_lista) override;
    QWidget *Fuoco_caricamento() const override;
};

extern TFM_GESTRU *FM_GESTRU;

} // namespace vorn
