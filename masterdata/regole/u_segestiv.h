#pragma once
// VAT codes (TAB_IVA): rates and exemptions with the coupled rules between
// rate, side, exemption text, nature and the accounting flags.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_SEGESTIV : public TFM_ANAGRAFICA
{
public:
    explicit TFM_SEGESTIV(QWidget *owner = nullptr);
    // The code last confirmed by leaving ED_CODICE (or loaded).
    const QString &Codice_validato() const { return m_validato; }
    void enterEdit(QWidget *w) override;

protected:
    bool Controlli_salvataggio(bool nuovo) override;
    void Scrivi_altri_campi(bool nuovo) override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    bool Eliminazione_ammessa() override;
    int Ricerca_codice(bool con_lista) override;

private:
    QString m_validato;
    QString m_natura_memorizzata;
};

extern TFM_SEGESTIV *FM_SEGESTIV;

} // namespace vorn
