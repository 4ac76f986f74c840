#pragma once
// " Documenti - Ristampa": the stored customer documents printed again
// through their print models, selected by date and number range, causal,
// customer, job, "sigla" and agent. The form writes nothing but its own
// line buffer (_FATMRS); the run itself is Ristampa_documenti.

#include "platform/ui/form.h"

#include <memory>

class QComboBox;

namespace vorn {

class Documento_fattura;
struct Selezione_ristampa;

namespace ui {
class AlignEdit;
class DateEdit;
class CodeEdit;
class DescLabel;
class StatusBar;
class ToolButton;
} // namespace ui

class TFM_SSFATRIS : public ui::FunctionForm
{
public:
    explicit TFM_SSFATRIS(QWidget *owner);
    ~TFM_SSFATRIS() override;

    // F4: the archive's whole range, every filter cleared.
    void Azzera_variabili();
    // F10: the selection and the print; then the reset. The documents
    // printed.
    int TB_ELABORAClick();
    // The reprint of one document asked by a document form: number and
    // causal over the archive's whole date range, run, form closed.
    void Ristampa_documento(int numero, int causale);
    // The selection as the fields give it.
    Selezione_ristampa Selezione() const;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr, *AE_CODCAUSA = nullptr, *AE_MMCC = nullptr,
                  *AE_SSSS = nullptr, *AE_COMMESSA = nullptr, *AE_CODAGE = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr, *LB_D_CLIENTE = nullptr, *LB_D_COMMESSA = nullptr, *LB_D_AGENTE = nullptr;
    QComboBox *CB_COPIAUSO = nullptr;
    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_CONF = nullptr;
    ui::StatusBar *SB_INFO = nullptr;

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    void BTR_CAUSALEClick();
    void BTR_CLIENTEClick();
    void BTR_AGENTEClick();
    void BTR_COMMESSAClick();
    void Uscita_causale();
    void Uscita_cliente();
    void Uscita_agente(bool cambiato);
    void Uscita_commessa();

    std::unique_ptr<Documento_fattura> m_doc;
    QString m_testo_entrata;
    int m_causale = 0, m_mmcc = 0, m_ssss = 0, m_agente = 0, m_commessa = 0;
};

extern TFM_SSFATRIS *FM_SSFATRIS;

} // namespace vorn
