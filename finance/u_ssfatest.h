#pragma once
// " Documenti - Estratto Conto Clienti": the statements of account. F10
// (" F10 - Prepara la stampa") runs the selection in print mode, F11
// (" F11 - Prepara le Email") in e-mail mode; the page "Lista" shows one row
// per customer (_CLIXEST) with the run's totals in the footers; there the
// customers are chosen, the address corrected, and the statements printed
// (one report, a group and page numbering per customer) or mailed (one PDF
// per customer, Estratto Conto MMMMSSSS.PDF in AREA COMUNE 2), the list
// printed and the grid exported. "Selezione Status" and "Selezione
// Categoria" choose the customer status and category filters on their own
// page. A document form opens it on a customer through the menu globals.

#include "lib/incassi/estratto_conto.h"
#include "platform/ui/widgets_fwd.h"
#include "selezioni/form_selezione.h"

#include <memory>

class QComboBox;
class QLabel;
class QTreeWidget;

namespace vorn {

class TFM_SSFATEST : public Form_selezione
{
public:
    explicit TFM_SSFATEST(QWidget *owner);
    ~TFM_SSFATEST() override;

    void Azzera_variabili() override;
    // F10: the run in print mode; TB_ELABORAClick(false) in e-mail mode.
    void Esegui() override;
    void TB_ELABORAClick(bool stampa);
    // The statement of one customer's open documents at today's date, in
    // print mode (entry from the document forms).
    void Apri_cliente(int mmcc, int ssss);

    // The list's commands; false when nothing was printed or sent.
    bool TB_ESTRATTOClick();
    bool TB_INVIOClick();
    bool TB_LISTAClick();
    void TB_EXCELClick();
    // The designer on the statement's template; the form is cleared after it.
    void JvImageSquare1Click();
    // Toggles SELEZIONA of a row (double click or Enter on "sel.").
    void Commuta_selezione(uint32_t record);
    // The "sel." header: every row on or off.
    void Seleziona_tutti();
    // The e-mail menu's entry (1 EMAIL, 2 EMAILEC, 3 EMAILFT, 4 EMAILPR) on a row.
    void Scegli_email(uint32_t record, int voce);
    // The status (1) or category (2) page; its confirmation.
    void BTR_STATUSClick(int quale);
    void TB_ESCSTAClick();

    Tabella &Clienti_lista();
    const Totali_estratto &Totali() const { return m_totali; }
    bool Modo_email() const { return !m_stampa; }
    int Inviate() const { return m_inviate; }

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr, *ED_STATUS = nullptr, *ED_CATEGORIA = nullptr;
    ui::LookupButton *BTR_STATUS = nullptr, *BTR_CATEGORIA = nullptr;
    QComboBox *CB_SELEZIONE = nullptr;
    ui::ToolButton *TB_EMAIL = nullptr, *TB_INVIO = nullptr, *TB_ESTRATTO = nullptr, *TB_EXCEL = nullptr,
                   *TB_LISTA = nullptr, *TB_ESCSTA = nullptr, *JvImageSquare1 = nullptr;
    QWidget *dxTS_LISTA = nullptr, *dxTS_STACAT = nullptr;
    QTreeWidget *dxTL_STA = nullptr;
    QLabel *LB_BANDA_STA = nullptr; // the chooser's band caption
    ui::WorkGrid *DBG_CLI = nullptr;
    QProgressBar *ProgressCLI = nullptr;
    QProgressBar *ProgressBar = nullptr; // the runs' and prints' progress

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The work rows emptied, the status cleared, the customers' list shown
    // again from its top.
    void Lista_di_nuovo();
    Criteri_estratto Criteri() const;
    void Mostra_lista();
    bool Valida_cella(uint32_t record, const QString &campo, QString &testo);
    void Ricarica_griglia(uint32_t record);
    // The reports' data: the statement's documents of the groups chosen.
    bool Raccogli_documenti(bool email, int solo_gruppo);
    bool Invia_estratti();
    void Menu_email(uint32_t record, const QPoint &dove);
    // A node of the status tree toggled; "tutti" and the codes exclude each other.
    void Spunta_nodo(int riga);

    struct Impl;
    std::unique_ptr<Impl> d;
    Totali_estratto m_totali;
    bool m_stampa = true;
    int m_stato_pagina = 0; // 1 status, 2 category
    int m_inviate = 0;
};

extern TFM_SSFATEST *FM_SSFATEST;

} // namespace vorn
