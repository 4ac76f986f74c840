#pragma once
// The reprint forms' frame: stored documents printed again through their
// print models, selected by date and number range, causal, account, job,
// "sigla" (and agent for the invoices). A form writes nothing but its own
// line buffer; the run itself is Ristampa_documenti on the member's kind.
// The invoices (" Documenti - Ristampa") and the transport documents of
// customers or suppliers (" DDT - Ristampa") are its members.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QComboBox;
class QLabel;

namespace vorn {

class Documento_base;
struct Genere_ristampa;
struct Selezione_ristampa;

class Form_ristampa : public ui::FunctionForm
{
public:
    struct Impostazioni
    {
        QString nome, titolo, pulizia;
        QString testate;        // the header table: its whole range after the reset
        int ordine_data = 3;    // its order by date
        bool agente = true;     // the agent and "Copia uso amministrativo" fields
        bool selezione = false; // "Selezione": customers or suppliers
        QString filtro_causali, filtro_causali_sql;
    };
    Form_ristampa(QWidget *owner, Impostazioni impostazioni);
    ~Form_ristampa() override;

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
    // "Fornitori" chosen (the selection field).
    bool Fornitori() const;
    void CB_SELEZIONEChange();

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr, *AE_CODCAUSA = nullptr, *AE_MMCC = nullptr,
                  *AE_SSSS = nullptr, *AE_COMMESSA = nullptr, *AE_CODAGE = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr, *LB_D_CLIENTE = nullptr, *LB_D_COMMESSA = nullptr, *LB_D_AGENTE = nullptr;
    QLabel *LB_CLIFOR = nullptr;
    QComboBox *CB_COPIAUSO = nullptr, *CB_SELEZIONE = nullptr;
    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_CONF = nullptr;
    ui::StatusBar *SB_INFO = nullptr;

protected:
    // The member's document, given by its constructor; opened, closed (the
    // member's destructor calls finishClose); its kind for a run.
    void Usa_documento(Documento_base &doc) { m_doc = &doc; }
    virtual bool Apri_documento() = 0;
    virtual void Chiudi_documento() = 0;
    virtual Genere_ristampa Genere(const Selezione_ristampa &s) = 0;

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

    Impostazioni m_imp;
    Documento_base *m_doc = nullptr;
    QString m_testo_entrata;
    int m_causale = 0, m_mmcc = 0, m_ssss = 0, m_agente = 0, m_commessa = 0;
};

} // namespace vorn
