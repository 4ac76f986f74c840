#pragma once
// " DDT - Ristampa": the stored transport documents of customers or of
// suppliers printed again through their print models (the reprint frame
// on BOLLE); its own line buffer _BOLMRS and summary table _CLIDARDB, so
// the transport-document form and the invoices' reprint may stay open.

#include "reports/per_numero/form_ristampa.h"

#include <memory>

namespace vorn {

class Documento_trasporto;

class TFM_SSDDTRIS : public Form_ristampa
{
public:
    explicit TFM_SSDDTRIS(QWidget *owner);
    ~TFM_SSDDTRIS() override;

protected:
    bool Apri_documento() override;
    void Chiudi_documento() override;
    Genere_ristampa Genere(const Selezione_ristampa &s) override;

private:
    std::unique_ptr<Documento_trasporto> m_ddt;
};

extern TFM_SSDDTRIS *FM_SSDDTRIS;

} // namespace vorn
