#pragma once
// TFM_GESDDT: " Gestione Documenti di Trasporto". The document frame with a
// header page (document panel, party, and the inner pages " dati
// documento ", " destinatario ", " dati trasporto - vettore - ritiro
// merce ", " altri dati ") and the line grid DBG_BOL over _BOLMOV; the
// document itself (numbering, posting, deletion, print) is
// Documento_trasporto's.

#include "documents/documento_form.h"

#include <memory>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace vorn {

class DocumentLineGrid;
class Documento_trasporto;
class Email_pagina_documento;
class Pagina_ordini;
struct Stato_prelievo;

class TFM_GESDDT : public DocumentForm
{
public:
    explicit TFM_GESDDT(QWidget *owner = nullptr);
    ~TFM_GESDDT() override;

    // Document panel.
    ui::AlignEdit *AE_NUMERO = nullptr, *AE_COMMESSA = nullptr, *AE_CODCAUSA = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QLineEdit *ED_SIGLA = nullptr;
    QLabel *PN_D_CAUSALE = nullptr, *PN_D_STATO = nullptr;
    ui::ComboBox *CB_DEPUSCITA = nullptr, *CB_DEPENTRATA = nullptr;
    // Party.
    QWidget *PN_CLIENTE = nullptr;
    QLabel *PN_SECLIFOR = nullptr, *LB_D_RAGIONE = nullptr;
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    // " dati documento "
    QLineEdit *ED_RIFEORD = nullptr, *ED_ESEIVA = nullptr, *ED_DICINT = nullptr, *ED_NOTE = nullptr,
              *ED_REFERENTE = nullptr;
    ui::AlignEdit *AE_PAGAMENTO = nullptr, *AE_SCONTO1 = nullptr, *AE_SCONTO2 = nullptr, *AE_SCONTOPAG = nullptr,
                  *AE_ACCONTO = nullptr, *AE_CODAGE = nullptr, *AE_PROVAGE = nullptr, *AE_NCARD = nullptr;
    ui::DateEdit *ME_DICINT = nullptr;
    ui::ComboBox *CB_LISTINO = nullptr;
    QLabel *LB_D_PAGAMENTO = nullptr, *LB_D_AGENTE = nullptr;
    // " destinatario "
    QLineEdit *ED_DESTINATAR = nullptr, *ED_CONS_INDIR = nullptr, *ED_CONS_LOCAL = nullptr;
    ui::ComboBox *CB_CONSEGNA = nullptr;
    // " dati trasporto - vettore - ritiro merce "
    QLineEdit *ED_CAUSALE = nullptr, *ED_ORAINIZIO = nullptr, *ED_VETTORE = nullptr, *ED_VET_INDIR = nullptr,
              *ED_VET_LOCAL = nullptr, *ED_VET_PROVI = nullptr, *ED_VET_CAP = nullptr, *ED_ORARITIRO = nullptr;
    ui::DateEdit *ME_DATAINIZIO = nullptr, *ME_DATARITIRO = nullptr;
    ui::ComboBox *CB_ASPETTO = nullptr, *CB_PORTO = nullptr;
    ui::AlignEdit *AE_COLLI = nullptr, *AE_PESO = nullptr, *AE_CODVET = nullptr;
    // Lines.
    DocumentLineGrid *DBG_BOL = nullptr;
    QLabel *LB_TMER = nullptr, *LB_TGEN = nullptr;
    ui::ToolButton *TB_ABILITA = nullptr, *TB_COSTI = nullptr;
    // Lookup buttons.
    QPushButton *BTR_NUMERO = nullptr, *BTR_CAUSALE = nullptr, *BTR_CLIENTE = nullptr, *BTR_PAGAMENTO = nullptr,
                *BTR_AGENTE = nullptr;
    // "Gruppi" page: quantity and amount by product group.
    QWidget *TS_GRUPPI = nullptr;
    QTreeWidget *DTL_GRUPPI = nullptr;
    ui::ToolButton *TB_GRUPPI = nullptr;
    void TB_GRUPPIClick();
    // "Email" page.
    QWidget *TS_EMAIL = nullptr;
    QLineEdit *ED_EMAIL[5] = {}, *ED_EMAIL_PEC = nullptr, *ED_CORATT = nullptr;
    QCheckBox *CY_EMA_1 = nullptr, *CY_EMA_2 = nullptr;
    // "Ordini" (F5): the lines of an open order of the party.
    QWidget *dxTS_ORDINE = nullptr;
    ui::WorkGrid *DBG_ORD = nullptr;
    ui::ToolButton *TB_ORDINI = nullptr;
    Pagina_ordini *Pagina_ordini_documento() const { return m_pagina_ordini; }
    void TB_ORDINIClick();
    // The availability-check switch every line check reads.
    bool Controllo_giacenza = true;
    Stato_prelievo Stato_prelievi() const;
    // The address buttons of the "Email" page; the "PDF" link of a stored
    // document whose copy exists.
    Email_pagina_documento &Email_pagina();
    ui::ToolButton *PN_PDF = nullptr;
    QString File_pdf_documento() const;
    void PN_PDFClick();
    // Double click on the causal: the state of a stored document changed
    // behind the administrator password.
    void PN_D_CAUSALEDblClick();
    // The user's rights (Tags of TB_CONF and TB_ELIMINA): 1 forbidden, 2
    // allowed for the document on screen after " Abilita".
    int Tag_salva = 0, Tag_elimina = 0;

    Documento_trasporto &Documento();
    // Applies a causal typed or handed over; false when refused.
    bool Dati_causale(int codice);
    // Applies the party of the current causal; false when refused.
    bool Dati_CliFor(bool interattivo);
    // Loads a stored document (the list and the main menu hand it over).
    bool Carica_dati(uint32_t record);
    // F10 (email false) or F11.
    void TB_CONFClick(bool email);
    // F8 on the lines: the articles' additional costs as lines.
    void TB_COSTIClick();
    // " Abilita": the administrator password unlocks saving and deletion.
    void TB_ABILITAClick();
    void Totale_documento();
    void Aggiorna_totali();
    QString Testo_stato;

protected:
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override;
    void Salva() override { TB_CONFClick(false); }
    void Elimina() override;
    void Totale() override { Totale_documento(); }
    bool Puo_entrare_corpo() override;
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    void Leggi_testata();
    void Mostra_testata();
    void Mostra_stato();
    void Pulisci_cliente();
    void Mostra_pulsanti();
    bool Controllo_email_pagina(bool &invia, bool &invia_pec);
    bool Controllo_scaduto();
    void Crea_pagina_ordini();
    void Chiudi_pagina_ordini();
    void Azzera_pagina_ordini();
    bool Tasti_ordini(QWidget *w, QKeyEvent *e);
    bool Accetta_testata_ordine(Tabella &testata, bool primo);
    void Applica_testata_ordine(Tabella &testata);
    Pagina_ordini *m_pagina_ordini = nullptr;
    void Crea_strumenti();
    void Mostra_pdf();
    Email_pagina_documento *m_email = nullptr;
    bool m_lotto_da_ordine = false;
    std::unique_ptr<Documento_trasporto> m_doc;
    bool m_genera_pdf = false;
    int m_saldo_ec = 0;
    int m_giorni_scaduto = 0; // GGAOLFATDAINC
};

extern TFM_GESDDT *FM_GESDDT;

} // namespace vorn
