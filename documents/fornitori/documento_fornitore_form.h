#pragma once
// SupplierDocumentForm: the frame supplier orders (TFM_GESORF) and supplier
// quotes (TFM_GESFOF) share on the line document form
// (documento_righe_form.h).
//
// What it builds and runs:
//  - the header both carry (Crea_testata): number with its list button
//    BTR_NUMERO, date, sigla (its control name given), the hidden state combo
//    and its panel PN_D_STATO, job with BTR_COMMESSA; the supplier block
//    (Crea_pannello_fornitore: AE_MMCC, AE_SSSS, ED_FORNITORE with
//    BTR_FORNITORE, BTR_INFOFOR, BTR_NEWFOR, BTR_MODFOR and the five
//    description lines); the inner page " dati documento "
//    (Crea_dati_documento: payment, payment discount, VAT exemption, note and
//    references; the member adds its own rows to the page it returns);
//  - the current supplier, payment and job as last accepted, the exit checks
//    of their controls (Uscita_testata) and their lookups; dati_fornitore;
//  - the line grid (Crea_colonne after LineDocumentForm::Crea_righe): its
//    columns and bands by Regole().ordine (the order's QTACONS, CONSEGNA,
//    NOTE, COLORE, TAGLIA; the quantity field is the document's
//    Campo_quantita), which cells may be edited, the line colours, the
//    column checks, Enter's moves, the first band's code-kind choice, the Ctrl
//    keys at rest and the popup menu (Crea_menu_righe), the line panel
//    (Crea_pannello_riga);
//  - the article data of a line (dati_articolo: Documento_fornitore's
//    Dati_articolo, i.e. the purchase cost of Prezzi_ordine::Acquisto, then a
//    translation's second line, the NOTEART notes, a code's extra lines) and
//    the job warning Verifica_codice (TAB_MAG LIMITEOFF, read at each use);
//  - the settings of TAB_MAG read at each clear (Leggi_impostazioni), the
//    board, clipboard and terminal imports (ImportaLavagna, with the
//    supplier's questions);
//  - the tools of the lines page (documento_fornitore_strumenti.cpp): the
//    terminal choice, " Riordino" of a new order, the code and description
//    headings, the line's quantities opening their summaries and the article
//    card, the supplier's sheet and form, the order's inner header pages;
//  - the outputs both documents share (documento_fornitore_uscite.cpp):
//    the totals of the lines, the F8 summary, the print with its PDF copy
//    through a print model of TAB_MAG.
//
// What a member answers (virtuals below): its document (Documento, a
// Documento_fornitore: "QTAORD"/"AMV" for orders, "QTA"/"AV" for quotes),
// Regole (ordine false on the quote form: its grid, messages and tables),
// BTR_NUMEROClick, Documento_caricato, and LineDocumentForm's own (Archivio,
// Stampa, Numero_documento, Data_documento, Leggi_opzioni...).
//
// Hooks, empty here: Fornitore_scelto (the order drops its quote link),
// Strumenti_articolo, Verifica_fornitore (the order's "già in ordine"
// warning), Cambio (the order's exchange rate).

#include "documents/comune/documento_righe_form.h"

#include <QString>

#include <functional>
#include <vector>

class QPushButton;

namespace vorn {

class Documento_fornitore;
struct Documento_stampa;
struct Modello_cliente;
struct Totali_ordine;

class SupplierDocumentForm : public LineDocumentForm
{
public:
    SupplierDocumentForm(QWidget *owner, const QString &nome, const QString &titolo);
    ~SupplierDocumentForm() override;

    // Header.
    ui::AlignEdit *AE_NUMERO = nullptr, *AE_COMMESSA = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QLineEdit *ED_SIGLA = nullptr; // "ED_SIGLA_ORD" on orders, "ED_SIGLA" on quotes
    ui::ComboBox *CB_STATO = nullptr;
    QLabel *PN_D_STATO = nullptr;
    QWidget *BTR_NUMERO = nullptr, *BTR_COMMESSA = nullptr;
    // Supplier.
    QWidget *PN_FORNITORE = nullptr;
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    QLineEdit *ED_FORNITORE = nullptr;
    QWidget *BTR_FORNITORE = nullptr, *BTR_INFOFOR = nullptr, *BTR_NEWFOR = nullptr, *BTR_MODFOR = nullptr;
    QLabel *LB_D_RAGIONE = nullptr, *LB_D_INDIRIZZO = nullptr, *LB_D_TELEFONI = nullptr, *LB_D_RESPONSABILE = nullptr,
           *LB_D_RAPPRESENTANTE = nullptr;
    // " dati documento "
    ui::AlignEdit *AE_PAGAMENTO = nullptr, *AE_SCONTOPAG = nullptr;
    QLineEdit *ED_ESENZIONE = nullptr, *ED_NOTE = nullptr, *ED_NSRIF = nullptr, *ED_VSRIF = nullptr;
    QLabel *LB_D_PAGAMENTO = nullptr, *LB_D_ESENZIONE = nullptr;
    QWidget *BTR_PAGAMENTO = nullptr, *BTR_ESENZIONE = nullptr;
    // The line panel under the grid.
    QLabel *LB_D_ELIMINATO = nullptr, *LB_D_DESCRIZIONE = nullptr, *LB_D_CLASCONTI = nullptr,
           *LB_D_COD_ART_FO = nullptr, *LB_D_GIACENZA = nullptr, *LB_D_IMPEGNATO = nullptr, *LB_D_ORDINATO = nullptr,
           *LB_D_QTACAM = nullptr, *LB_D_QTADIS = nullptr, *LB_D_SCONTI = nullptr, *LB_D_SCONTOMEDIO = nullptr,
           *LB_D_RIGA = nullptr, *LB_D_CONSEGNA = nullptr, *LB_D_NOTE = nullptr;
    QWidget *PN_QTADIS = nullptr;             // green with some availability, red without
    ui::ToolButton *JvImageSquare1 = nullptr; // the report designer on the print model
    QLabel *PN_TITOLO = nullptr;              // "ORDINE FORNITORE", "PREVENTIVO FORNITORE"

    // The supplier, payment and job as last accepted (record 0: none).
    struct Fornitore_documento
    {
        uint32_t record = 0;
        int mmcc = 0, ssss = 0;
        QString nome; // upper case
    };
    Fornitore_documento fornitore;
    int pagamento = 0; // CONDPAG record, 0: none
    int commessa = 0;

    // The search-code kind of the code column: 1 code, 2 supplier's code,
    // 3 EAN, 4 all (TAB_MAG CAR_CODI, the first band's click).
    int Codice_ricerca = 1;
    // A cell editor is open in the grid.
    bool Editor_aperto() const;

    // Tools of the lines page (documento_fornitore_strumenti.cpp): the
    // terminal of the file import, the reorder proposal of a new order, the
    // find and the description language of the grid's headings, the
    // summaries and the article card of the line's quantities (set by the
    // main menu: genere 1 committed, 2 ordered, 3 campaigns; the card for a
    // supplier, 0 none).
    QPushButton *PN_TERMINALE = nullptr;
    ui::ToolButton *TB_RIORDINA = nullptr; // orders only
    QString Lingua_descrizioni, Nome_lingua;
    std::function<void(const QString &codice, const QString &tipo, const QString &data, int genere)> Apri_riepilogo;
    std::function<void(const QString &codice, int mmcc, int ssss)> Apri_scheda_articolo;
    // The supplier form on a record (-1 a new one), modal: the record it
    // saved, 0 none (set by the main menu).
    std::function<int(int record)> Apri_fornitore;
    void PN_TERMINALEClick();
    void TB_RIORDINAClick();
    void DBG_ORDColumnClick(int colonna);
    void IMPARTClick();
    void ORDARTClick();
    void CAMARTClick();
    void ARTSTAMOVClick();
    void FORARTSTAMOV();
    // Orders: an inner header page made active puts the focus on its first
    // field (" dati documento " the payment, " dati contabili " the down
    // payment).
    void dxTE_DOCUMENTOChange(QWidget *pagina);

    // The supplier of FORNITOR record as the document's; nuovo: chosen by
    // the user (fiscal codes checked, the supplier's payment taken).
    void dati_fornitore(uint32_t record, bool nuovo);
    // The current line filled from the current record of ARTICOLI, MEZZI or
    // ARTVAR (tipo: blank or "A", "M", "V"); interattivo: typed in the grid
    // (notes, extra lines, the duplicate warnings). False: nothing written.
    bool dati_articolo(bool interattivo, const QString &tipo);

    // F10 (email false) or F11: the document checked, saved and printed.
    virtual void TB_CONFClick(bool) {}
    // F8 from the header: the summary of the totals.
    virtual void Totale_documento() {}
    // The report designer on the document's print model (JvImageSquare1).
    virtual void Image3DblClick() {}

protected:
    virtual Documento_fornitore &Documento() const = 0;

    void Salva() override { TB_CONFClick(false); }
    void Totale() override { Totale_documento(); }
    // With the warehouse setting the question comes on every closing, the
    // form empty or not.
    bool canClose() override;
    // The line grid's keys at rest: Ctrl commands, Down at the end, F9 back
    // to the header (the order on the payment, the quote on its note), Esc,
    // F4.
    bool Tasto_righe(QKeyEvent *e) override;
    // The toolbar, the side tabs and the status hint by the page shown: the
    // lines page hides what acts on the whole document and the other tabs;
    // the header page shows them again (Mostra_pulsanti_dati the member's).
    void Pulsanti_pagina(QWidget *pagina);
    virtual void Mostra_pulsanti_dati();
    // What the lines page hides besides the common buttons and the e-mail tab.
    virtual std::vector<QWidget *> Pulsanti_propri() const { return {}; }
    virtual std::vector<QWidget *> Pagine_laterali() const { return {}; }
    // The job numero into AE_COMMESSA (silently, no list) and its record
    // into commessa (0 when there is none).
    void Prendi_commessa(int numero);
    // The lines page only for the supplier accepted (Fornitore_pronto).
    bool Puo_entrare_corpo() override;
    // Del of a loaded document (documento: "Ordine", "Preventivo"), the
    // member's own checks passed: Conferma_eliminazione with the suppliers'
    // question; done, the files removed and the form cleared.
    void Elimina_documento(const QString &documento, const QString &campo_sigla, const std::function<bool()> &elimina);

    // How the member's grid and checks differ.
    struct Regole_fornitore
    {
        bool ordine = true;                           // order: exchange rate, vehicles, delivered qty, dates, notes
        QString documento = QStringLiteral("Ordine"); // "Ordine", "Preventivo"
    };
    virtual Regole_fornitore Regole() const = 0;

    // The header's checks of a save as the header shows it (date, supplier
    // typed and accepted, payment), before the e-mail and configurable ones;
    // false: shown, the control in Campo_errore.
    bool Controlli_testata_salva();
    // JvImageSquare1 in its row of the header.
    void Pulsante_modello(QFormLayout *f);
    // Building blocks of the member's constructor, in this order.
    void Crea_testata(QFormLayout *f, const char *sigla);
    void Crea_pannello_fornitore();
    std::pair<QWidget *, QFormLayout *> Crea_dati_documento();
    // The grid's columns (after Crea_righe's grid exists) and its rules.
    void Crea_colonne();
    void Crea_pannello_riga();
    // The tools above, made at the end of Crea_pannello_riga.
    void Crea_strumenti_righe();
    // BTR_NEWFOR / BTR_MODFOR: the supplier form, its saved supplier the
    // document's.
    void Scheda_fornitore(bool nuovo);
    // The summary (genere) or the card of the current posted line.
    void Vista_impegnato(int genere);
    void Vista_scheda(bool fornitore);
    void Crea_menu_righe();

    // TAB_MAG at each clear: the proposed number's counter is the member's.
    void Leggi_impostazioni();
    // A new document's screen: state, supplier, payment and job cleared,
    // the supplier's controls enabled again.
    void Azzera_fornitore();
    // The exit checks of the shared header controls; true when w was one.
    bool Uscita_testata(QWidget *w);
    // The lookups.
    void BTR_FORNITOREClick();
    void BTR_PAGAMENTOClick();
    void BTR_COMMESSAClick();
    void BTR_ESENZIONEClick();
    virtual void BTR_NUMEROClick() = 0;
    // The supplier accepted and the codes on screen equal to it.
    bool Fornitore_pronto() const;
    // The payment code shown with its description and discount (0: none).
    void Mostra_pagamento(int codice);
    // The exemption's description (Cerca_codice_iva, no list).
    void Mostra_esenzione();

    // A supplier newly chosen (the order drops its quote link).
    virtual void Fornitore_scelto() {}
    // BTR_INFOFOR, BTR_NEWFOR, BTR_MODFOR: the supplier's card and form.
    virtual void Informazioni_fornitore();
    virtual void Nuovo_fornitore();
    virtual void Modifica_fornitore();
    // The panels of the line's quantities clicked: the article tools.
    virtual void Strumenti_articolo(const QString &) {}
    // The translation language of the descriptions ("" none).
    virtual QString Lingua_traduzione() const { return Lingua_descrizioni; }
    // The warning of an article already on order for the supplier (order
    // form only, LIMITEOFF not above zero).
    virtual void Verifica_fornitore(const QString &) {}
    // The job warning of the current line: an article priced above TAB_MAG
    // LIMITEOFF already on an order (a quote on the quote form) of the
    // document's job, the document on screen left out.
    void Verifica_codice();
    // The exchange rate of typed prices (order form; 0 none).
    virtual double Cambio() const { return 0; }
    // The article's quantity in sales campaigns at the document's date (the
    // order form with QTACAMPAGNA; else 0).
    virtual double Quantita_campagna(const QString &) { return 0; }
    // The document's number and whether it is loaded (the warnings skip it).
    virtual bool Documento_caricato() const = 0;

    // The totals of the live lines, from the header on screen: the save's
    // rule (conferma, a VAT refusal stops) or the summary's; stato: the VAT
    // split's outcome.
    void Totali_fornitore(Totali_ordine &t, bool conferma, int *stato);
    // F8: the fifteen rows of the summary of the lines on screen.
    void Riepilogo_totali();
    // The print model of TAB_MAG field campo (upper case), on the header
    // table testata (its pipeline PP_<testata>), the reprint question, the
    // archive folder and PDF name of Archivio().
    Modello_cliente Modello_fornitore(const char *campo, const QString &testata, const QString &domanda);
    // What the print and the designer are fed from: the buffer, the header
    // record, the supplier, the payment on screen.
    Documento_stampa Dati_stampa(uint32_t record_testata);
    // The print of the document just saved (header record record_testata,
    // the save's totals, its job); its archive PDF, "" when none.
    QString Stampa_fornitore(const Modello_cliente &m, uint32_t record_testata, const Totali_ordine &t,
                             int commessa_documento, bool nuovo, bool email, bool genera_pdf);

    // LineDocumentForm.
    Documento_base &Documento_righe() const override;
    Totali_correnti &Totali_righe() const override;
    void Importo_riga(char segno) override;
    QString Campo_errore() const override;
    bool Riapri_documento() override;
    Tabella *Anagrafica_email() override;
    bool Email_cliente() const override { return false; }
    bool Controlla_cella(uint32_t riga, const QString &campo, QString &valore) override;
    bool Comando_ctrl(int tasto) override;
    Tasti_righe_documento Tasti_comuni() override;
    int ImportaLavagna() override;
    QString Tipi_riga_griglia() const override;
    void Mostra_riga_corrente() override;

    // Settings of TAB_MAG.
    struct Impostazioni_fornitore
    {
        bool qta_intere = false;        // MOD_CON2 "N"
        bool costo_da_fornitore = true; // COSTODAFOR not "N"
        bool decimali = false;          // DECIMALI "S": the substitute chain offered by the articles list
        QString gruusati;               // GRUUSATI: characters cleaned out of a typed code
        QString esecarusa, esescausa;
        QString iva_sconto_merce; // SCO_MERCE found in TAB_IVA, else ""
        double limiteoff = 0;
    };
    Impostazioni_fornitore m_imp;
    QString m_note_articolo; // option NOTEART

    // Enter's move from column (model index) of the current line; -1 next.
    int Colonna_successiva(uint32_t riga, int colonna);
    // May the cell be edited.
    bool Cella_modificabile(uint32_t riga, const QString &campo);
    // A typed code resolved and the line filled (the ARTICOLO check).
    bool Risolvi_codice(const QString &codice);
    // A typed description searched (the DESC check of a line without code).
    bool Cerca_descrizione(const QString &testo);
    // The vehicles list from testo in order ordine; the code chosen kept.
    int Scegli_mezzo(const QString &testo, int ordine);
    // A list's choice (0 none, negative several) kept for the line's write,
    // the buffer back on riga; false when nothing was chosen.
    bool Tieni_scelta(uint32_t riga, int scelto, const QString &tipo);
    // The comments list on a special line's empty description.
    bool Commento_riga(const QString &speciale);
    // The current line blanked but for RECARTPRE, TIPOPRE, PUNTA, ELIMINATO
    // (out of the totals first).
    void Azzera_riga();
    // A descriptive line (".3") appended with testo.
    void Accoda_descrittiva(const QString &testo);

    // Between a code's check and its write: what the lists chose.
    bool m_articolo_scelto = false, m_scelta_multipla = false, m_ricarica = false, m_verifica_prezzo = false;
    QString m_tipo_scelto, m_codice_scelto;
};

} // namespace vorn
