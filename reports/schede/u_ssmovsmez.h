#pragma once
// " Movimenti - Schede Mezzi": for every vehicle model of a range, the
// lines of kind "M" of the year (stock movements, invoices, DDTs), of one
// frame when asked, with an opening balance, by customer, supplier,
// deposit and job; one vehicle at a time with F5/F6 and the year arrows, or
// one summary row per vehicle; the prints and Excel.

#include "reports/schede/schede_voci.h"

#include <memory>

namespace vorn {

class Selezione_articoli;

class TFM_SSMOVSMEZ : public Scheda_voci
{
public:
    explicit TFM_SSMOVSMEZ(QWidget *owner = nullptr);
    ~TFM_SSMOVSMEZ() override;

    bool formShow() override;
    Selezione_articoli &Mezzi() { return *m_mezzi; }
    ui::CodeEdit *ED_TELAIO = nullptr;
    ui::LookupButton *BTR_TELAIO = nullptr;
    void BTR_TELAIOClick();

protected:
    void Selezione(Richiesta_scheda &r) const override;
    void Dopo_scelta_anno() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    QString Periodo_stampa() const override;
    QString Selezioni_stampa_1() const override;
    QString Selezioni_stampa_2() const override;
    QString Selezioni_stampa_3() const override;
    QString Selezioni_stampa_4() const override;

private:
    bool Apri_telai();
    std::unique_ptr<Selezione_articoli> m_mezzi;
    std::unique_ptr<Tabella> m_telai;
    int m_anno_telai = -1;
};

extern TFM_SSMOVSMEZ *FM_SSMOVSMEZ;

} // namespace vorn
