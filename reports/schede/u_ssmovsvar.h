#pragma once
// " Movimenti - Schede Articoli Vari": for every miscellaneous code of a
// range (ARTVAR), or for the special line codes (".1" .. ".9" without
// ".3"), the lines of kind "V" of the year with loaded and unloaded
// quantities and values: a "Spesa" code and the special codes at their
// gross amount, the others net.

#include "reports/schede/schede_voci.h"

namespace vorn {

class TFM_SSMOVSVAR : public Scheda_voci
{
public:
    explicit TFM_SSMOVSVAR(QWidget *owner = nullptr);
    ~TFM_SSMOVSVAR() override;

    bool formShow() override;
    void Azzera_variabili() override;
    QComboBox *CB_PUNTO = nullptr;

protected:
    void Selezione(Richiesta_scheda &r) const override;
    QString Periodo_stampa() const override;
    QString Selezioni_stampa_1() const override;
    QString Selezioni_stampa_2() const override;
    QString Selezioni_stampa_3() const override;
    QString Selezioni_stampa_4() const override;
};

extern TFM_SSMOVSVAR *FM_SSMOVSVAR;

// " Movimenti - Schede Gruppi": for every commodity group of a range
// (GRUPPI), the lines of its articles summed on the group, each row naming
// its article; by status and the group's usual supplier.
class TFM_SSMOVSGRU : public Scheda_voci
{
public:
    explicit TFM_SSMOVSGRU(QWidget *owner = nullptr);
    ~TFM_SSMOVSGRU() override;

    bool formShow() override;
    ui::AlignEdit *AE_MMCC_ART = nullptr, *AE_SSSS_ART = nullptr;
    ui::DescLabel *LB_D_FORNITART = nullptr;
    ui::LookupButton *BTR_FORNITART = nullptr;
    void BTR_FORNITARTClick();

protected:
    void Selezione(Richiesta_scheda &r) const override;
    QString Periodo_stampa() const override;
    QString Selezioni_stampa_1() const override;
    QString Selezioni_stampa_2() const override;
    QString Selezioni_stampa_3() const override;
    QString Selezioni_stampa_4() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    void Nome_fornitore();
};

extern TFM_SSMOVSGRU *FM_SSMOVSGRU;

} // namespace vorn
