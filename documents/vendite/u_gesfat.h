#pragma once
// TFM_GESFAT: " Gestione Fatture e Note di Credito". The document frame
// with a header page (document panel, customer, and the inner pages
// " dati documento ", " altri dati ", " dati ritenuta ", " dati trasporto ")
// and the line grid DBG_FAT over _FATMOV; the document's values, lines and
// totals are Documento_fattura's. F10 confirms through Conferma_fattura
// (checks, number, posting) and F3 deletes a loaded invoice
// (u_gesfat_conferma.cpp).

#include "documents/comune/dati_cliente_documento.h"
#include "documents/comune/documento_vendita_form.h"
#include "documents/comune/pagina_email.h"

#include <memory>

namespace vorn {

class Cliente_gesfat;
class Comandi_fattura;
class Caricamenti_fattura;
class Conferma_fattura;
class DocumentLineGrid;
class Documento_fattura;
class Fonti_gesfat;
class Pagina_articoli_ordine;
class Pagine_file_fattura;
struct Stato_prelievo;
struct Voce_riga_cercata;

class TFM_GESFAT : public SalesDocumentForm<Documento_fattura>
{
public:
    explicit TFM_GESFAT(QWidget *owner = nullptr);
    ~TFM_GESFAT() override;

    // Document panel.
    ui::AlignEdit *AE_COMMESSA = nullptr;
    QLineEdit *ED_SIGLA = nullptr, *ED_RIFBOLLE = nullptr;
    QLabel *PN_D_CAUSALE = nullptr, *PN_D_SEZIONALE = nullptr, *PN_D_FILE_PA = nullptr;
    QLabel *PN_D_UTENTE = nullptr; // the user who saved a loaded invoice
    ui::ComboBox *CB_DEPUSCITA = nullptr;
    // Customer.
    QWidget *PN_CLIENTE = nullptr;
    QLineEdit *ED_CLIENTE = nullptr;
    QLabel *LB_D_RAGIONE = nullptr, *LB_D_INDIRIZZO = nullptr, *LB_D_TELEFONI = nullptr, *LB_D_SCADUTO = nullptr,
           *LB_D_OLDFATDAINC = nullptr, *PN_D_INDICEPA = nullptr;
    QLineEdit *ED_CFIDELITY = nullptr;
    QLabel *LB_D_COMMESSA = nullptr, *LB_D_ESEIVA = nullptr;
    // " dati trasporto ": the carrier.
    ui::AlignEdit *AE_CODVET = nullptr;
    QLineEdit *ED_VETTORE = nullptr, *ED_VET_INDIR = nullptr, *ED_VET_LOCAL = nullptr, *ED_VET_PROVI = nullptr,
              *ED_VET_CAP = nullptr, *ED_ORARITIRO = nullptr;
    ui::DateEdit *ME_DATARITIRO = nullptr;
    ui::ComboBox *CB_PORTO = nullptr, *CB_ASPETTO = nullptr;
    // Lookup buttons.
    QWidget *BTR_COMMESSA = nullptr, *BTR_DESTI = nullptr, *BTR_VETTORE = nullptr, *BTR_NUMERO = nullptr,
            *BTR_CAUSALE = nullptr, *BTR_CLIENTE = nullptr, *BTR_PAGAMENTO = nullptr, *BTR_AGENTE = nullptr,
            *BTR_ESEIVA = nullptr;
    // "Email": the addresses from the customer.
    Pagina_email Email;
    // " dati documento " beyond the frame's
    ui::AlignEdit *AE_PAGAMENTO = nullptr, *AE_SPESECLI = nullptr, *AE_NUMRIFFAT = nullptr;
    ui::DateEdit *ME_DATARIFIVA = nullptr;
    QLabel *LB_D_PAGAMENTO = nullptr, *LB_D_AGENTE = nullptr;
    // " altri dati " beyond the frame's
    ui::ComboBox *CB_BOLLO_VIR = nullptr;
    QLineEdit *ED_NFATFOR = nullptr, *ED_IDSDI = nullptr;
    ui::DateEdit *ME_DFATFOR = nullptr;
    ui::AlignEdit *AE_BOLLO_IMP = nullptr;
    QWidget *PN_FATFOR = nullptr;
    // " dati ritenuta "
    QWidget *dxTE_RITENUTA = nullptr;
    ui::ComboBox *CB_RA_TIPO = nullptr;
    ui::AlignEdit *AE_RA_ALQR = nullptr, *AE_RA_ALQC = nullptr;
    QLineEdit *ED_RA_CSPA = nullptr;
    // " scontrino "
    QWidget *dxTE_SCONTRINO = nullptr;
    QLineEdit *ED_SC_NUMERO = nullptr, *ED_SC_MATRICO = nullptr;
    ui::DateEdit *ME_SC_DATA = nullptr;
    // Lines and their figures.
    DocumentLineGrid *DBG_FAT = nullptr;
    QLabel *LB_D_VTOTALE = nullptr, *LB_D_VSPESE = nullptr, *LB_D_VTOTQTA = nullptr, *LB_D_MCUBI = nullptr,
           *LB_D_PCOLLI = nullptr, *LB_D_COSTOTRA = nullptr, *LB_D_VTOTPUN = nullptr, *LB_D_TOTPRO = nullptr,
           *LB_D_SCONTI = nullptr, *LB_D_ELIMINATO = nullptr, *LB_D_RIGA = nullptr, *LB_D_DESCRIZIONE = nullptr;
    // The current line's panel.
    QLabel *LB_D_PROVV = nullptr, *LB_D_UBICAZIONE = nullptr, *LB_D_UBICAZIO_2 = nullptr, *LB_D_ORDINE = nullptr,
           *LB_D_CLASCONTI = nullptr, *LB_D_SCONTOMEDIO = nullptr, *LB_D_NLOTTO = nullptr, *LB_D_GIAATT = nullptr,
           *LB_D_IMPEGNATO = nullptr, *LB_D_ORDINATO = nullptr, *LB_D_QTADIS = nullptr, *LB_D_GIATOT = nullptr,
           *LB_D_QTACAM = nullptr, *LB_D_MERCI = nullptr;
    QWidget *PN_QTADIS = nullptr;

    Conferma_fattura &Conferma();
    // The "Email" and " allegati " pages and the outputs of a save.
    Pagine_file_fattura &File_documento() { return *m_file; }
    // Job sheet, coupon, contract, trade-in page and packaging invoice.
    Fonti_gesfat &Fonti() { return *m_fonti; }
    // The groups page, the popup menu and the smaller commands.
    Comandi_fattura &Comandi() { return *m_comandi; }
    // Applies a causal; false when refused (the form is then a new invoice).
    bool Dati_causale(int codice, bool caricamento = false);
    // A job sheet handed over: a new invoice under the causal, with the
    // sheet's lines when the causal is accepted.
    void Consegna_scheda_officina(int causale, uint32_t scheda);
    // Applies the customer of AE_MMCC/AE_SSSS; false when refused. With
    // caricamento only its identity and addresses are shown (a stored
    // invoice keeps its conditions, a blocked customer too).
    bool Dati_Cliente(bool caricamento);
    // Lookups of the header (the generic list): the job, the customer's
    // other destinations, the carrier.
    void BTR_COMMESSAClick();
    void BTR_DESTIClick();
    void BTR_VETTOREClick();
    // The lists of stored invoices, causals, customers, payment terms,
    // agents and VAT exemptions; the choice goes into the header.
    void BTR_NUMEROClick();
    void BTR_CAUSALEClick();
    void BTR_CLIENTEClick();
    void BTR_PAGAMENTOClick();
    void BTR_AGENTEClick();
    void BTR_ESEIVAClick();
    // A customer record chosen or saved, applied as if typed.
    void Cliente_scelto(uint32_t record);
    static const QString Filtro_causali_fattura, Filtro_causali_fattura_sql;
    // The causal lookup's filter: the invoice causals after every reset; a
    // contract handed over may narrow it (kept by its causal).
    QString Filtro_causali = Filtro_causali_fattura, Filtro_causali_sql = Filtro_causali_fattura_sql;
    // Ctrl+B: an alternative of the line's article into its code cell.
    void RicercaAlternativo();
    // Ctrl+O: every line of the current line's order out of the invoice.
    void EliminaRigheOrdine();
    // Loads a stored invoice (lists, the main menu, the modal opening).
    bool Carica_dati(uint32_t record) override;
    // F8.
    void Totale_documento();
    void Aggiorna_totali();
    // The panel of the current line (discounts, mark, position).
    void Pannello_riga();
    // The price lists of the current line (Ctrl+L): the chosen row gives
    // its price and, on article lines, discounts and commission.
    void DBG_FATPREZZOButtonClick();
    // The stored invoice loaded when the form is shown (0 none).
    uint32_t Rec_da_caricare = 0;
    // The header panel, coloured when another form asks for the invoice.
    QWidget *PANEL_FAT = nullptr;
    QString Testo_stato;
    // Double-click on the e-invoice code of a loaded invoice: after the
    // administrator password, the invoice's next save makes a new file.
    void PN_D_FILE_PADblClick();
    // How a typed article code is searched: 1 code, 2 supplier's code,
    // 3 EAN, 4 all.
    int Modo_ricerca_articolo = 1;
    // " Articoli in ordine": every open line of the customer's orders on
    // the selection page; the orders taken stay locked with the invoice.
    ui::ToolButton *TB_ARTINORD = nullptr;
    QWidget *dxTS_SELEZIONE = nullptr;
    ui::WorkGrid *DBG_ART = nullptr;
    Pagina_articoli_ordine *Pagina_articoli_ordine_documento() const { return m_articoli_ordine; }
    void TB_ARTINORDClick();
    QString Ordini_prelevati() const;
    Stato_prelievo Stato_prelievi() const;
    // The loading tools: orders (F5), quotes (F12), board rows, charge rows.
    Caricamenti_fattura &Caricamenti() { return *m_caricamenti; }
    // The customer form's buttons, the side views of the figures, " Abilita".
    Cliente_gesfat &Cliente() { return *m_cliente; }

protected:
    bool formShow() override;
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    void Salva() override;
    void Elimina() override;
    void Totale() override { Totale_documento(); }
    bool Puo_entrare_corpo() override;
    QWidget *Primo_campo(QWidget *pagina) const override;
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto_righe(QKeyEvent *e) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    void Crea_testata_cliente(QFormLayout *documento, QFormLayout *cliente, QFormLayout *dati, QFormLayout *trasporto);
    void Mostra_cliente();
    void Avvisi_cliente();
    void Mostra_esenzione(const QString &codice, bool segna);
    void Condizioni_cliente();
    bool Controllo_scaduto();
    void Commessa(bool lista);
    // The job looked up silently: false when none, its description.
    static bool Descrizione_commessa(int numero, QString &descrizione);
    void Carta_fedelta();
    Controlli_vettore Vettore() const;
    uint32_t Riga_corrente();
    bool Tasti_riga(QKeyEvent *e);
    bool Controlla_imballo(QString &valore);
    void Dati_imballo(const QString &campo);
    bool Controlla_conto(QString &valore);
    friend class Pagine_file_fattura;
    friend class Fonti_gesfat;
    friend class Comandi_fattura;
    friend class Caricamenti_fattura;
    friend class Cliente_gesfat;
    std::unique_ptr<Cliente_gesfat> m_cliente;
    std::unique_ptr<Caricamenti_fattura> m_caricamenti;
    void Leggi_testata();
    void Impostazioni_righe();
    void Mostra_testata();
    void Pulisci_cliente() override;
    void Pagamento(bool messaggio);
    // The counters' year of the document date; another year starts a new
    // invoice keeping the typed number and date, one not initialised empties
    // the form (false).
    bool RicercaTabella(int anno);
    void Testata_bloccata(bool bloccata);
    bool m_fuoco_azzeramento = true; // the reset moves the focus
    // Packaging settings (GESIMB.ini): on, for every customer.
    bool m_imballi_attivi = false, m_imballi_tutti = false;
    // The packaging columns by whether this invoice manages packaging.
    void Colonne_imballi();
    enum class Mancante { Silenzio, Messaggio, Lista };
    void Agente(Mancante modo);
    bool Controlla_cella(uint32_t r, const QString &campo, QString &valore);
    // The item of a line's code or description, its list when not found.
    Voce_riga_cercata Cerca_voce_riga(QString &tipo, const QString &testo, bool per_descrizione);
    bool Controlla_descrizione(uint32_t r, QString &valore);
    bool Controlla_telaio(uint32_t r, QString &valore);
    void Nota_riga(const QString &testo);
    bool m_altri_scelti = false;                  // several articles chosen: the others on the clipboard
    bool m_da_descrizione = false;                // the line's item chosen by its description
    bool m_righe_aggiunte = false;                // lines added after the current one
    std::unique_ptr<Conferma_fattura> m_conferma; // over m_doc, gone first
    std::unique_ptr<Pagine_file_fattura> m_file;
    std::unique_ptr<Fonti_gesfat> m_fonti;
    std::unique_ptr<Comandi_fattura> m_comandi;
    bool m_pagamento_nc = false;
    bool m_modifica_prezzi = false;
    bool m_quantita_intere = false;
    double m_colli_riga = 0, m_peso_riga = 0; // from the quantity's stock check
    bool Controllo_giacenza = true;
    int m_listino_predefinito = 1; // [ATTIVA] LISDEF
    bool m_nolistino = false;      // the price lists are shown, their choice not applied
    bool m_qta_campagna = false;   // QTACAMPAGNA: campaign quantities on the line panel
    double m_prezzo_prima = 0;     // the price before a typed amount
    int m_giorni_scaduto = 0;      // GGAOLFATDAINC
    int m_saldo_ec = 0;            // SALDOEC
    bool m_solo_scadenze = false;  // SOLOSCADENZE: no balance when nothing is overdue
    void Crea_pagina_articoli_ordine();
    void Chiudi_pagina_articoli_ordine();
    void Azzera_articoli_ordine();
    // Around a save: the taken orders' locks go to the save and come back
    // when it is refused.
    Pagina_articoli_ordine *m_articoli_ordine = nullptr;
};

extern TFM_GESFAT *FM_GESFAT;

} // namespace vorn
