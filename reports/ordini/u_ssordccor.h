#pragma once
// " Ordini Clienti - Ristampa Conferme": customer orders selected, checked
// one by one into the list _ORCSTA (an order refused keeps its reason and
// cannot be marked), marked, and their confirmations printed through the
// print model of each order's causal, one run per model; from the same
// list one PDF file per marked order in the documents area, and the mail
// of each to its customer. Each order's lines go into _ORDMCRS for its
// print. Opened from the main menu, for one order by the order form
// (printed, then the form closes) and for the orders the web-orders import
// left in _WEBOSTA.
//
// Invariants:
//  1. Every write to a row of the list (the check, a mark, the recipient,
//     the mailed flag) is made under the row's lock in a posting bracket,
//     only while the row is still the order and the value it showed.
//  2. An order is mailed at most once per list: the mailed flag is set
//     only after the server took the message, and a mail run skips it.
//  3. Nothing typed reaches a statement's text.

#include "platform/ui/widgets_fwd.h"
#include "reports/comune/conferme_stampa.h"

#include <QDate>

#include <memory>

class QComboBox;
class QMenu;

namespace vorn {

class Lista_selezione;

namespace report {
struct PageList;
} // namespace report

class TFM_SSORDCCOR : public Form_conferma
{
public:
    explicit TFM_SSORDCCOR(QWidget *owner = nullptr);
    ~TFM_SSORDCCOR() override;

    bool formShow() override;
    void Azzera_variabili() override;
    // F10 (TB_CONF): the selection, its check and the list page.
    void Esegui() override;
    // The hand-overs of the main menu: the orders of _WEBOSTA listed; one
    // order printed again, the form then closed.
    void Ordini_web();
    void Ristampa_ordine(int numero, int causale);

    // " Ristampa": the marked orders printed, one run per print model.
    void TB_STAMPAClick();
    // " Genera PDF" (0) and " Invio Email" (1).
    void TB_GENERAClick(int tag);
    // The mark of the row in focus switched.
    void DBG_ORDDblClick();
    void TB_SELORDClick();
    // The recipient popup: its items for the row in focus; an item chosen.
    void MENUEMAILPopup();
    void EMAILMENUClick(int voce);

    ui::AlignEdit *AE_CODCAUSA = nullptr, *AE_COMMESSA = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr, *LB_D_COMMESSA = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr, *BTR_COMMESSA = nullptr;
    ui::ComboBox *CB_TIPOLISTA = nullptr;
    ui::ToolButton *TB_STAMPA = nullptr, *TB_GENERA = nullptr, *TB_EMAIL = nullptr, *TB_SELORD = nullptr;
    QWidget *dxTS_LISTA = nullptr;
    QMenu *MENUEMAIL = nullptr;

    Lista_selezione *Lista() const { return m_lista.get(); }
    bool Da_ordini_web() const { return m_web; }

protected:
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    struct Tabelle;
    bool Seleziona();
    bool Controlla_ordini();
    void Carica_lista(int riga = 0);
    uint32_t Record_corrente() const;
    void Uscita_causale(bool lista);
    // One run of the report: printed (modo 0, pagine collecting), or the
    // current order into the PDF file pdf (modo 1). False ends the run.
    bool Stampa_documenti(report::Report &rep, int modo, const QString &modello, const QString &pdf, int numero);
    // The loop of TB_GENERAClick over the marked orders.
    void Genera_pdf_email(bool email);
    // The order of the list's current row made ready for its print.
    void Prepara_ordine(report::Report &rep);

    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Lista_selezione> m_lista;
    bool m_web = false;
    int m_causale = 0;
    QString m_iva_merce;
};

extern TFM_SSORDCCOR *FM_SSORDCCOR;

} // namespace vorn
