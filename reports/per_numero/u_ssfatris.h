#pragma once
// " Documenti - Ristampa": the stored customer documents printed again
// through their print models (the reprint frame on FATTURE); its own line
// buffer _FATMRS.

#include "reports/per_numero/form_ristampa.h"

#include <memory>

namespace vorn {

class Documento_fattura;

class TFM_SSFATRIS : public Form_ristampa
{
public:
    explicit TFM_SSFATRIS(QWidget *owner);
    ~TFM_SSFATRIS() override;

protected:
    bool Apri_documento() override;
    void Chiudi_documento() override;
    Genere_ristampa Genere(const Selezione_ristampa &s) override;

private:
    std::unique_ptr<Documento_fattura> m_fattura;
};

extern TFM_SSFATRIS *FM_SSFATRIS;

} // namespace vorn
