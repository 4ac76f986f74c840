#pragma once
// " Agenti - Resoconto Produttività": for each agent the statement of the
// current year to a reference date (turnover by causal and order sigla,
// per inhabitant, change on the previous year, agent's cost, order and
// turnover shares, orders month by month), shown in a grid grouped by
// agent (F10) or printed one agent a page (F9).

#include "statistics/analisi/analisi_agenti.h"

#include "lib/statistiche/fatturati/resoconto_agenti.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

namespace vorn {

class Lista_selezione;

// The "Valore" cell of the grid: empty on headings and separators, a
// percentage on sections 4 .. 7, an amount otherwise.
QString Testo_valore_resoconto(const QString &descrizione, int tipo, double valore);

class TFM_SSAGERED : public Analisi_agenti
{
public:
    explicit TFM_SSAGERED(QWidget *owner);
    ~TFM_SSAGERED() override;

    void Azzera_variabili() override;
    void Esegui() override;
    void Image4DblClick() override;
    static QByteArray Layout_interno();
    // " Esegue la stampa": the statement shown, printed, the grid back.
    void TB_PRINTClick();
    // F9: the walk printed at once, then the clearing.
    void Esegui_stampa();
    // The statement rows of every agent.
    Tabella &Agaredt();

    ui::CodeEdit *ED_SIGLA = nullptr;
    ui::ComboBox *CB_NOTECREDITO = nullptr;
    ui::AlignEdit *AE_LIMITE = nullptr;
    ui::ToolButton *TB_ESEGUI = nullptr;
    std::unique_ptr<Lista_selezione> DBG_LIS;
    QWidget *dxTS_LISTA = nullptr;

protected:
    bool Controlli() override;
    Esito Elabora(Avanzamento *avanzamento) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    std::unique_ptr<report::Pipeline> Pipeline_designer() override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    Richiesta_resoconto_agenti m_richiesta;
    bool m_precedente = false, m_stampa = false;
};

extern TFM_SSAGERED *FM_SSAGERED;

} // namespace vorn
