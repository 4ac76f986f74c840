#pragma once
// Payment terms (CONDPAG): up to eight instalments with their kind, shares,
// days and stamp flag; the code is the record number, a deleted term stays
// as a blank record.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_GESPAG : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESPAG(QWidget *owner = nullptr);

protected:
    bool Controlli_salvataggio(bool nuovo) override;
    void Dopo_caricamento() override;
    bool Eliminazione_ammessa() override;
    void Uscita_campo(QWidget *w) override;
    bool Righe_stampa(std::vector<QStringList> &righe) override;
};

extern TFM_GESPAG *FM_GESPAG;

} // namespace vorn
