#pragma once
// " Articoli - Analisi Urgenze": for the selected articles, today's
// committed quantity, stock, arrivals and supplier orders against what
// customers ordered in a window of year N and of N-1: the urgency of each
// year, what is still missing after the supplier orders, today's urgency;
// a threshold keeps the articles whose urgency reaches it.

#include "statistics/analisi/riordino_base.h"

#include "lib/statistiche/analisi/analisi_riordino.h"
#include "platform/ui/widgets_fwd.h"

class QComboBox;

namespace vorn {

class TFM_SSARTURGENZE : public Riordino_base
{
public:
    explicit TFM_SSARTURGENZE(QWidget *owner);
    ~TFM_SSARTURGENZE() override;

    void Azzera_variabili() override;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    QLabel *LB_DATAI = nullptr, *LB_DATAF = nullptr;
    ui::AlignEdit *AE_URGENZE = nullptr;
    QComboBox *CB_SELEZIONE = nullptr;

    const Selezione_riordino &Selezione() const { return m_sel; }
    double Soglia() const { return m_soglia; }
    static QByteArray Layout_interno();

protected:
    bool Controlli() override;
    bool Interroga() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void Carica_griglia() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override { return m_anno; }
    void Prepara_stampa(report::Report &r) override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    Piano_cartella_analisi Piano_cartella() const override;

private:
    Selezione_riordino m_sel;
    double m_soglia = 0;
};

extern TFM_SSARTURGENZE *FM_SSARTURGENZE;

} // namespace vorn
