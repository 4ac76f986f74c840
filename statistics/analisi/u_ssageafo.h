#pragma once
// " Agenti - Analisi Fatturato/Ordinato": per agent and customer the
// current year's invoiced, ordered and goods to ship against the previous
// year to the same day, and the contacts list; both lists grouped by
// agent, printed through their templates and exported to Excel.

#include "statistics/analisi/analisi_agenti.h"

#include "lib/statistiche/fatturati/fatturato_agenti.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QProgressBar;

namespace vorn {

class Lista_selezione;

class TFM_SSAGEAFO : public Analisi_agenti
{
public:
    explicit TFM_SSAGEAFO(QWidget *owner);
    ~TFM_SSAGEAFO() override;

    void Azzera_variabili() override;
    void Image4DblClick() override;

    // Tag 0/1 collapse/expand the contacts, 2/3 the analysis list.
    void TB_RAG_ESPClick(int tag);
    // Tag 0 the analysis list, 1 the contacts.
    void TB_PRINTClick(int tag);
    void TB_EXCEL_LISClick();
    void JvImageSquare8Click();
    // The analysis list and the contacts list.
    Tabella &Agfaor();
    Tabella &Agchek();

    ui::ComboBox *CB_TIPOLISTA = nullptr, *CB_SELCLI = nullptr, *CB_RESIDUO = nullptr, *CB_FATTURATO = nullptr;
    ui::DateEdit *ME_DATALIM = nullptr;
    ui::AlignEdit *AE_LIMITE = nullptr;
    QProgressBar *ProgressBar = nullptr; // the contacts step of the run
    ui::ToolButton *JvImageSquare8 = nullptr;
    std::unique_ptr<Lista_selezione> DBG_LIS, DBG_INF;
    QWidget *dxTS_LISTA = nullptr, *dxTS_CONTATTI = nullptr;

protected:
    bool Controlli() override;
    Esito Elabora(Avanzamento *avanzamento) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    std::unique_ptr<report::Pipeline> Pipeline_designer() override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;

private:
    void Mostra_liste();
    Richiesta_fatturato_agenti m_richiesta;
    bool m_precedente = false;
    int m_stampa = 0; // the list being printed
};

extern TFM_SSAGEAFO *FM_SSAGEAFO;

} // namespace vorn
