#pragma once
// " Agenti - Modifica Provvigioni su Articoli fatturati": the invoiced
// article lines of the agents chosen, agent by agent, with the net unit
// price, the cost and the cost plus commission; the percentages corrected
// in the grid gather in _AGPRMV until " Aggiorna le variazioni" writes them
// with each invoice's total and accrued commission in step
// (lib/ripristini/variazione_provvigioni.h).

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;

namespace vorn {

class Selezione_agenti;
class Tabella;

class TFM_SEAGEMPA : public Lavoro_base
{
public:
    explicit TFM_SEAGEMPA(QWidget *owner);
    ~TFM_SEAGEMPA() override;

    void Azzera_variabili() override;
    // F10: the selection.
    void Lavoro(int tag) override;
    // The next (passo 1), the previous (-1) or the first (0) agent.
    void TB_NEXTClick(int passo);
    // " Seleziona agente": the agents with lines in code order, the one
    // chosen shown; F5 and F6 then follow the code order.
    void TB_CERCAClick();
    void TB_AGGIORNAClick();

    ui::CodeEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    ui::DescLabel *LB_D_CLIENTE = nullptr;
    QComboBox *CB_COSTO = nullptr, *CB_FILTRO = nullptr;
    QLabel *PN_INTESTA = nullptr;
    ui::WorkGrid *DBG_LIS = nullptr;
    ui::ToolButton *TB_PREV = nullptr, *TB_NEXT = nullptr, *TB_CERCA = nullptr, *TB_AGGIORNA = nullptr,
                   *TB_EXCEL = nullptr;
    QWidget *Pannello_selezione = nullptr;
    Tabella &Righe_agente() { return *m_agprvs; }
    Tabella &Agenti_lista() { return *m_agplis; }
    int Agenti_in_lista() const { return int(m_agenti.size()); }

protected:
    bool formShow() override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    bool DBG_LISPROVVValidate(uint32_t record, QString &testo);
    double Costo_articolo(const QString &codice);
    void Mostra_lista(bool lista);
    void Mostra_agente(int k);
    // Back on the list after an update not made: the grid's first column.
    void Torna_alla_griglia();

    std::unique_ptr<Tabella> m_agenti_t, m_articoli, m_causamag, m_clienti, m_fatmov, m_fatture, m_maturato, m_agprmv,
        m_agprvs, m_agplis;
    std::unique_ptr<Selezione_agenti> m_intervallo; // the agents' names from and to
    std::vector<std::pair<int, QString>> m_agenti;  // with lines, by name (by code after a choice)
    int m_agente = -1;
};

extern TFM_SEAGEMPA *FM_SEAGEMPA;

} // namespace vorn
