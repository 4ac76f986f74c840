#pragma once
// " Agenti - Lista Provvigioni / Estratto Conto": the commissions of a
// range of agents over a period (lib/provvigioni), as a commission list or
// as the agents' statement. The list page shows one row per agent above
// the documents of the current agent, its consolidated months and the
// months of every agent; in monthly statement mode the agents are selected
// for payment ("sel.", "8. pagato") and their month consolidated into
// AGETOT with one PDF statement each in the report folder.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/form_agenti.h"

#include <memory>

class QResizeEvent;
class QSplitter;

namespace vorn {

struct Opzioni_provvigioni;

class TFM_SSAGEPRO : public Form_agenti
{
public:
    explicit TFM_SSAGEPRO(QWidget *owner);
    ~TFM_SSAGEPRO() override;

    void Azzera_variabili() override;
    // F10: the computation.
    void Esegui() override;

    void CB_TIPOSTAMPAChange();
    void CB_MATURATOChange();
    void CB_PERIODOChange();
    // The lower grids scoped to the current agent.
    void TOTAGEAfterScroll();
    // " Dettaglio Totale" / " Dettaglio Singolo" of the page in front
    // (documents, months, overdue items): every agent's rows grouped by
    // agent, or the current agent's.
    void TB_DETTOTClick();
    // " Raggruppa" (even tag) / " Espande" (odd tag): the groups of the
    // documents (0, 1), the months (2, 3), the summary (4, 5) or the overdue
    // items (6, 7) collapsed or expanded.
    void TB_RAG_ESPClick(int tag);
    // "sel.": selects or deselects the current agent for payment.
    void DBG_AGEDblClick();
    // A typed "8. pagato"; false when refused.
    bool DBG_AGETPAGValidate(const QString &testo);
    // Prints by tag: 0 agents, 5 selected agents, 1 documents as shown, 2
    // the monthly progressives, 3 their summary, 4 the overdue items, 6
    // selected agents' documents, 100 consolidated agents' documents; with pdf into that
    // file instead, with agente only that agent's documents. False: nothing
    // printed.
    bool TB_PRINTClick(int tag, const QString &pdf = {}, int agente = 0);
    // " Lista ed Invio Email" of the documents page: the current agent's
    // list printed, then as PDF to the agent's address. True when sent.
    bool TB_EMAILClick();
    void TB_EXCELClick(int tag);
    // The tag of the lower page in front: 1 documents, 2 monthly
    // progressives, 3 summary by month, 4 overdue items.
    int Tag_pagina() const;
    void TB_CONSOLIDAClick();
    void TB_ELIMINAClick();
    // " Pagamento documenti" (true) / " Ripristino documenti Pagati".
    void TB_PAGATOClick(bool pagamento);
    void Image4DblClick() override;
    // " Modifica Provvigioni": the current agent's documents to correct.
    void TB_MODPROClick();
    // A typed commission ("TPROV") or percentage ("PERPROV") of a
    // correction row; false when refused.
    bool DBG_MODValidate(const QString &campo, const QString &testo);
    // " Salva": the corrections into the invoices and the statement.
    void TB_SALVAClick();
    // " Ritorna alla lista".
    void TB_ESCEClick();
    // "Scaglioni fatturato": the band rows entered and left; a typed cell.
    void dxTS_SUPPROEnter();
    void dxTS_SUPPROExit();
    bool DBG_PROValidate(const QString &campo, QString &testo);

    const Opzioni_provvigioni &Opzioni() const;
    Tabella &Totali_agenti();
    Tabella &Dettaglio();
    Tabella &Mesi();
    Tabella &Scaduto();
    Tabella &Correzioni();
    QString Agenti_selezionati() const;
    QString Periodo_stampa() const;

    QComboBox *CB_PERIODO = nullptr, *CB_SCADUTO = nullptr, *CB_TIPOSTAMPA = nullptr, *CB_TIPOLISTA = nullptr,
              *CB_MATURATO = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATAFAT = nullptr, *ME_DATAPAG = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr, *ED_CODIVA = nullptr;
    ui::AlignEdit *AE_RITENUTA = nullptr, *AE_ENASARCO = nullptr;
    ui::LookupButton *BTR_CODIVA = nullptr;
    ui::DescLabel *LB_D_CODIVA = nullptr;
    ui::ToolButton *TB_PRINT_TOT = nullptr, *TB_PRINT = nullptr, *TB_PRINT_SEL = nullptr, *TB_EXCEL_AGE = nullptr,
                   *TB_EXCEL = nullptr, *TB_DETTOT = nullptr, *TB_CONSOLIDA = nullptr, *TB_ELIMINA = nullptr,
                   *TB_PAGATO = nullptr, *TB_RIPRISTINA = nullptr, *TB_EMAIL_DET = nullptr, *TB_MODPRO = nullptr,
                   *TB_SALVA = nullptr, *TB_ESCE = nullptr, *TB_PRINT_AGESEL = nullptr, *TB_RAGGRUPPA = nullptr,
                   *TB_ESPANDE = nullptr;
    ui::WorkGrid *DBG_AGE = nullptr, *DBG_LIS = nullptr, *DBG_MES = nullptr, *DBG_RIE = nullptr, *DBG_SCA = nullptr,
                 *DBG_MOD = nullptr, *DBG_PRO = nullptr;
    QTabWidget *dxPC_DATI = nullptr;
    QWidget *dxTS_LISTA = nullptr, *dxTS_MODPRO = nullptr, *dxTS_SUPPRO = nullptr;
    QSplitter *SPL_LISTA = nullptr;

protected:
    bool formShow() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    // The agents' grid takes half the list page at every resize.
    void resizeEvent(QResizeEvent *e) override;

private:
    // The overdue page is filled (consolidation, overdue mode, "Si").
    bool Con_scaduto() const;
    // The commands follow the page in front and its view.
    void Pagina_davanti();
    // The grouping of a lower page, for the whole detail or one agent's.
    void Raggruppa_pagina(ui::WorkGrid *g, bool tutto);
    struct Impl;
    std::unique_ptr<Impl> d;
};

extern TFM_SSAGEPRO *FM_SSAGEPRO;

} // namespace vorn
