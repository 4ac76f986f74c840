#pragma once
// " Clienti - Situazione ": for each customer of a range its open orders
// with their down payments, DDT to invoice, invoices to post and its
// accounting balance; "riepilogativa" one line per customer in a grid with
// the forecast total (printed and exported from there), "dettagliata"
// every row printed at once. Both lists print through their templates.

#include "platform/ui/widgets_fwd.h"
#include "statistics/comune/analisi_base.h"

#include <memory>

class QCheckBox;
class QLabel;

namespace vorn {

class Lista_selezione;
class Selezione_partner;

class TFM_SSCLISIT : public Analisi_base
{
public:
    explicit TFM_SSCLISIT(QWidget *owner);
    ~TFM_SSCLISIT() override;

    void Azzera_variabili() override;
    void Esegui() override;
    void TB_STAMPAClick();
    void TB_EXCELClick() override;
    void CB_TIPOLISTAChange();

    Selezione_partner *Clienti = nullptr;
    ui::ComboBox *CB_TIPOLISTA = nullptr, *CB_SALDO = nullptr, *CB_DATIVORN = nullptr;
    QLabel *LB_SALDO = nullptr, *LB_DDT = nullptr;
    QCheckBox *CC_ORDEVA = nullptr, *CC_DDTFAT = nullptr, *CC_DDTNOF = nullptr, *CC_FATCON = nullptr;
    ui::ToolButton *TB_ESEGUI_LISTA = nullptr, *TB_ESPORTA = nullptr;
    std::unique_ptr<Lista_selezione> DBG_LIS;
    QWidget *dxTS_LISTA = nullptr;

protected:
    bool formShow() override;
    Esito Elabora(Avanzamento *avanzamento) override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    QWidget *Primo_campo() const override;

private:
    bool Riepilogo() const;
    void Chiudi_precedenti();
    std::unique_ptr<Tabella> m_piapro, m_propre, m_dittapre, m_bolpre, m_fatpre, m_caupre, m_totpre;
    bool m_saldo_precedente = false, m_documenti_precedenti = false;
};

extern TFM_SSCLISIT *FM_SSCLISIT;

} // namespace vorn
