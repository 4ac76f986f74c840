#pragma once
// " Generazione effetti per trasferimento dati": F10 lists into _EFXDKT the
// bank receipts not yet presented within the invoice date, number and due
// date ranges, marking those whose customer lacks bank data (red due date,
// not tickable); the ticked bills go into the bank collection-order file
// for the chosen company account (" Generazione effetti", trial or final:
// a final run marks them presented), or onto the presentation list
// (" Stampa presentazione effetti").

#include "platform/ui/widgets_fwd.h"
#include "selezioni/form_selezione.h"

#include <memory>

class QComboBox;
class QProgressBar;

namespace vorn {

class TFM_EFXDKT : public Form_selezione
{
public:
    explicit TFM_EFXDKT(QWidget *owner);
    ~TFM_EFXDKT() override;

    void Azzera_variabili() override;
    // F10: the selection.
    void Esegui() override;
    // " Generazione effetti": true when a file was written.
    bool TB_GENERAClick();
    // " Stampa presentazione effetti": true when printed.
    bool TB_STAMPAClick();
    // The designer on the template (none loaded: false); the form is
    // cleared after it.
    bool JvImageSquare13Click();
    // Ticks or unticks a row (refused on a row in error).
    void Spunta(uint32_t record);
    // The question of the tick column's heading.
    void Spunta_tutti();
    void BTR_BANCAClick();

    Tabella &Lavoro();
    int Spuntati() const { return m_spuntati; }
    double Totale_spuntati() const { return m_totale; }
    uint32_t Conto_scelto() const { return m_conto_record; }

    ui::DateEdit *ME_DATAELA = nullptr, *ME_DADATA = nullptr, *ME_ADATA = nullptr, *ME_DADATASCA = nullptr,
                 *ME_ADATASCA = nullptr;
    ui::AlignEdit *AE_DANUMERO = nullptr, *AE_ANUMERO = nullptr;
    ui::CodeEdit *ED_AZIENDA = nullptr, *ED_NUM_CC = nullptr;
    ui::LookupButton *BTR_BANCA = nullptr;
    ui::DescLabel *LB_D_BANCA = nullptr;
    QComboBox *CB_CONTROLLO = nullptr, *CB_TIPO = nullptr;
    ui::ToolButton *TB_GENERA = nullptr, *TB_STAMPA = nullptr, *JvImageSquare13 = nullptr;
    ui::WorkGrid *DBG_EFF = nullptr;
    QProgressBar *ProgressBar = nullptr; // the generation's progress
    QWidget *dxTS_LISTA = nullptr;

protected:
    bool formShow() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    void Ricollega_griglia();
    void Scegli_conto(uint32_t record);

    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_conto{};
    uint32_t m_conto_record = 0;
    int m_spuntati = 0;
    double m_totale = 0;
    bool m_note = false;
};

extern TFM_EFXDKT *FM_EFXDKT;

} // namespace vorn
