/*
 * Declares the product group window: public edits and labels that the constructor creates, and
 * overrides that look up descriptions and guard deletion.
 */
#pragma once
// Product groups (GRUPPI): the model of the typed-code windows.

#include "masterdata/comune/anagrafica_base.h"

namespace vorn {

class TFM_GESGRU : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESGRU(QWidget *owner = nullptr);
    QLineEdit *ED_CODICE = nullptr, *ED_DESC = nullptr, *ED_STATUS = nullptr, *ED_CLASSE = nullptr;
    QLineEdit *AE_MMCC_UFORN = nullptr, *AE_SSSS_UFORN = nullptr;
    ui::DescLabel *LB_D_STATUS = nullptr, *LB_D_CLASSE = nullptr, *LB_D_MCSS_UFORN = nullptr;

protected:
    void Dopo_caricamento() override;
    void Uscita_campo(QWidget *w) override;
    bool Eliminazione_ammessa() override;
    // Takes the place of the inherited supplier list. True only if a supplier was chosen: a list
    // left, a missing table and a table error give false.
    bool Lista_fornitori(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta) override;

private:
    void Fornitore(bool apri_lista);
    void BTR_MCSSUFORNClick();
};

extern TFM_GESGRU *FM_GESGRU;

} // namespace vorn
