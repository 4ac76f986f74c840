#pragma once
// " Agenti - Lista Maturato": the agents' commissions per document
// instalment (lib/provvigioni/maturato_provvigioni.h) in two linked grids,
// the agents above their instalments, printed as a summary or a complete
// list. With "Maturate" and a payment date the list opens in payment mode:
// agents or single instalments are marked (running totals in the title of
// the agents' grid), the selection confirmed, then the payment.

#include "selezioni/form_agenti.h"

#include <memory>

namespace vorn {

class TFM_SSAGEMAT : public Form_agenti
{
public:
    explicit TFM_SSAGEMAT(QWidget *owner);
    ~TFM_SSAGEMAT() override;

    void Azzera_variabili() override;
    void Esegui() override;
    void CB_TIPOLISTAChange();
    // The detail of the focused agent.
    void DBG_AGEChangeNode();
    // Payment mode: the marks of a whole agent and of one instalment.
    void DBG_AGEClick();
    void DBG_LISClick();
    void TB_OKSELClick();
    void TB_CONFPAGClick();
    bool TB_LISTAClick(); // summary
    bool TB_PRINTClick(); // complete
    void TB_EXCELClick();
    // " tipo dettaglio": the focused agent's instalments or every agent's.
    void TB_TIPOVISClick();
    void Image4DblClick() override;
    // "Preparazione Email": the mark of the current agent, of every agent
    // (the header of "sel."), and the sending of each marked agent's
    // instalments as a PDF to his address.
    void DBG_EMAClick();
    void DBG_EMAColumnClick();
    void TB_EMAILClick();
    // The mail settings allow sending.
    bool Posta_possibile() const;

    bool Pagamento() const;
    double Totale_maturato_selezionato() const;
    double Totale_documenti_selezionati() const;
    double Totale_provvigioni_selezionate() const;
    Tabella &Dettaglio();
    Tabella &Agenti_lista();

    QComboBox *CB_TIPOLISTA = nullptr, *CB_SCADENZE = nullptr, *CB_ORDINE = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATASCAINI = nullptr, *ME_DATASCAFIN = nullptr,
                 *ME_DATAPAG = nullptr, *ME_DATAPAGINI = nullptr, *ME_DATAPAGFIN = nullptr;
    ui::ToolButton *TB_LISTA = nullptr, *TB_PRINT = nullptr, *TB_EXCEL = nullptr, *TB_OKSEL = nullptr,
                   *TB_CONFPAG = nullptr, *TB_EMAIL = nullptr, *TB_TIPOVIS = nullptr;
    ui::WorkGrid *DBG_AGE = nullptr, *DBG_LIS = nullptr, *DBG_EMA = nullptr;
    QWidget *dxTS_LISTA = nullptr, *dxTS_EMAIL = nullptr;

protected:
private:
    // The instalments grouped as the detail mode and the list ask.
    void Gruppi_dettaglio();
    // The summary or the complete list; into the PDF file pdf (only that
    // agent's instalments with agente) instead of the preview when given.
    bool Stampa_maturato(bool completa, const QString &pdf = {}, int agente = 0);
    void Mostra_posta(bool visibile);
    struct Impl;
    std::unique_ptr<Impl> d;
};

extern TFM_SSAGEMAT *FM_SSAGEMAT;

} // namespace vorn
