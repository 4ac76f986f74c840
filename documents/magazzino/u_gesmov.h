#pragma once
// TFM_GESMOV: " Gestione Movimenti", the stock-movement form. The document
// frame with a header page (number, date, causal, partner, deposits,
// document, discounts, card) and the line grid DBG_MOV over _MOVDET; the
// movement itself (posting, loading, deletion) is Movimento_magazzino's.

#include "documents/comune/documento_form.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QFrame;
class QTreeWidget;
class QFormLayout;
class QPushButton;
class QAbstractButton;

namespace vorn {

class DocumentLineGrid;
class Tabella;
class Movimento_magazzino;
class Pagina_articoli_ordine;
class Pagina_ordini;
struct Stato_prelievo;
struct Telaio_scelto;

class TFM_GESMOV : public DocumentForm
{
public:
    explicit TFM_GESMOV(QWidget *owner = nullptr);
    ~TFM_GESMOV() override;

    ui::AlignEdit *AE_N_REGISTRA = nullptr, *AE_CAUSALE = nullptr, *AE_MMCC = nullptr, *AE_SSSS = nullptr,
                  *AE_N_DOCUMENT = nullptr, *AE_SCONTO1 = nullptr, *AE_SCONTO2 = nullptr, *AE_SCONTOPAG = nullptr,
                  *AE_NCARD = nullptr, *AE_COMMESSA = nullptr, *AE_PAGAMENTO = nullptr, *AE_N_LAVOFFIC = nullptr,
                  *AE_CODPER = nullptr;
    ui::DateEdit *ME_DATA_REG = nullptr, *ME_DATA_DOC = nullptr, *ME_SCO_D = nullptr;
    // "ALTRO DOCUMENTO": the supplier's invoice of a load (number, date).
    ui::AlignEdit *AE_NUMFAT = nullptr;
    // Exchange rate of a load priced in a foreign currency (kind C only).
    ui::AlignEdit *AE_CAMBIO = nullptr;
    ui::DateEdit *ME_DATFAT = nullptr;
    // The partner's caption: "Cliente" or "Fornitore" by the causal.
    QLabel *PN_SECLIFOR = nullptr;
    // Print switches of the tool bar and the picking list.
    QAbstractButton *TB_ATTIVASTAMPA = nullptr, *TB_ATTIVASTAMPAMOV = nullptr, *TB_PRELIEVO = nullptr;
    // The designer on the print templates: the retail document (beside the
    // number), the registration (the date), the picking list (the causal).
    QAbstractButton *Image3 = nullptr, *Image5 = nullptr, *Image11 = nullptr;
    QLineEdit *ED_SCO_N = nullptr, *ED_CFIDELITY = nullptr, *ED_CLIFOR = nullptr;
    QLabel *PN_D_COMMESSA = nullptr, *LB_D_PERSONA = nullptr;
    // The cash payment kind of a stored retail movement.
    QLabel *PN_D_TIPOPAGCAS = nullptr;
    // Information panel of the current line.
    QLabel *LB_D_ELIMINATO = nullptr, *LB_D_DESCRIZIONE = nullptr, *LB_D_GIATOT = nullptr, *LB_D_IMPEGNATO = nullptr,
           *LB_D_ORDINATO = nullptr, *LB_D_QTADIS = nullptr, *LB_D_SCONTI = nullptr, *LB_D_SCONTOMEDIO = nullptr,
           *LB_D_RIGA = nullptr, *LB_D_ORDINE = nullptr, *LB_D_PREIVA = nullptr, *LB_D_UBICAZIONE = nullptr,
           *LB_D_VTOTQTA = nullptr, *LB_D_UBICAZIO_2 = nullptr, *LB_D_CLASCONTI = nullptr, *LB_D_MERCI = nullptr,
           *LB_D_NOTE = nullptr, *LB_D_FATTURATA = nullptr, *LB_D_QTACAM = nullptr;
    QLabel *LB_D_GIAATT[5] = {};
    QLabel *LB_GIAATT[5] = {};   // their captions: the deposit shown, its number kept
    QLabel *PN_GIADEP = nullptr; // the caption of the deposits' stock
    QFrame *PN_QTADIS = nullptr; // coloured by the availability
    QLabel *LB_D_PAGAMENTO = nullptr, *PN_SCHEDA = nullptr, *PN_TOTVEN = nullptr, *PN_D_TOTVEN = nullptr;
    ui::ComboBox *CB_DEP_ENTRA = nullptr, *CB_DEP_ESCE = nullptr;
    // The price list (item i: list i + 1); a change re-prices the article
    // lines of an outgoing movement after a question.
    ui::ComboBox *CB_LISTINO = nullptr;
    void CB_LISTINOChange();
    QLabel *LB_D_INDIRIZZO = nullptr, *LB_D_TELEFONI = nullptr;
    QLabel *PN_D_CAUSALE = nullptr, *LB_D_CLIFOR = nullptr;
    // Running totals under the grid: goods, document discount, charges.
    QLabel *LB_D_TOTSUB = nullptr, *LB_D_TOTSCO = nullptr, *LB_D_TOTSPE = nullptr;
    DocumentLineGrid *DBG_MOV = nullptr;
    QPushButton *BTR_NUMERO = nullptr;
    QPushButton *BTR_CAUSALE = nullptr, *BTR_CLIENTE = nullptr, *BTR_PAGAMENTO = nullptr, *BTR_COMMESSA = nullptr,
                *BTR_PERSONA = nullptr, *BTR_INFOCLI = nullptr, *BTR_NEWCLI = nullptr, *BTR_MODCLI = nullptr;
    // Buttons of the lines page: orders (F5), quotes (F12).
    QPushButton *TB_ORDINI = nullptr, *TB_OFFERTE = nullptr, *TB_DDT = nullptr;
    // The page of a supplier's loads for a deferred invoice (" Preleva i DDT").
    QWidget *dxTS_DDT = nullptr;
    QTreeWidget *TL_DDT = nullptr;
    // The order page: the pick-up buffer _ORDMAG of the order chosen by F5.
    QWidget *dxTS_ORDINE = nullptr;
    ui::WorkGrid *DBG_ORD = nullptr;
    QLabel *PN_ORDINT = nullptr, *PN_ORDRES = nullptr;
    QPushButton *TB_ORD_PRE = nullptr, *TB_ORD_ESC = nullptr, *TB_ORD_SEL = nullptr;
    // " Articoli in ordine": the residuals of every open order of the
    // partner on their own page, a quantity typed per order line; F9 takes
    // them, " Abbandona" drops the choice.
    QPushButton *TB_ARTINORD = nullptr, *TB_GENORD = nullptr, *TB_ORDORD = nullptr, *TB_ESCEORD = nullptr;
    QWidget *dxTS_SELEZIONE = nullptr;
    ui::WorkGrid *DBG_ART = nullptr;
    void TB_ARTINORDClick();
    void TB_GENORDClick();
    void TB_ORDORDClick();
    void TB_ESCEORDClick();
    // The frame page (F7 on a vehicle line): the frame record edited and
    // written at once by " Conferma".
    QPushButton *TB_TELAIO = nullptr, *BT_CONFERMATEL = nullptr, *BT_ESCETEL = nullptr;
    QWidget *dxTS_TELAIO = nullptr;
    QLineEdit *ED_MTELAIO = nullptr, *ED_MDESC = nullptr, *ED_NOTE = nullptr, *ED_MPROPRIETA = nullptr,
              *ED_MINDIRIZZO = nullptr, *ED_MCAP = nullptr, *ED_MLOCALITA = nullptr, *ED_MPROVINCIA = nullptr,
              *ED_MCOD_PARTIV = nullptr, *ED_MCOD_FISCAL = nullptr, *ED_MDOCUMENTO = nullptr, *ED_MCITTADINAN = nullptr,
              *ED_MNATOA = nullptr, *ED_MMARCA = nullptr, *ED_MMODELLO = nullptr, *ED_MCOLORE = nullptr,
              *ED_MTARGA = nullptr, *ED_MMOTORE = nullptr, *ED_ALIQUOTA = nullptr;
    ui::AlignEdit *AE_MMMCC = nullptr, *AE_MSSSS = nullptr, *AE_MPREZZORIC = nullptr, *AE_MPREZZOTRA = nullptr,
                  *AE_MPREZZOLOR = nullptr, *AE_MPREZZO = nullptr, *AE_MCOSTOALT = nullptr, *AE_MCILINDRATA = nullptr,
                  *AE_MANNO = nullptr, *AE_MKM = nullptr, *AE_MMCC_FOR = nullptr, *AE_SSSS_FOR = nullptr,
                  *AE_MMCC_RICAV = nullptr, *AE_SSSS_RICAV = nullptr;
    ui::DateEdit *ME_MNATOIL = nullptr, *ME_MDATAINCINI = nullptr, *ME_MDATAINCFIN = nullptr;
    ui::ComboBox *CB_USATO = nullptr, *CB_KMZERO = nullptr, *CB_CESPO = nullptr, *CB_CVEND = nullptr;
    QLabel *LB_D_ALIQUOTA = nullptr, *LB_D_MCSS_FOR = nullptr, *LB_D_MCSS_RICAV = nullptr;
    // Lookups of the frame page: owner, supplier, revenue account, VAT code.
    QPushButton *BTR_CLIENTETEL = nullptr, *BTR_MCSSFOR = nullptr, *BTR_MCSSRICAV = nullptr, *BTR_ALIQUOTA = nullptr;
    void Ricerca_telaio(QPushButton *b);
    void TB_TELAIOClick();
    void BT_CONFERMATELClick();
    void BT_ESCETELClick();
    // The frame's owner taken from a customer record.
    void Dati_ClienteTelaio(uint32_t record);

    // The stock-check switch every availability check of a line reads.
    bool Controllo_giacenza = true;
    // Double click on the quantity total: the switch off (administrator) or on.
    void PN_QTADblClick();

    Movimento_magazzino &Movimento();
    // Applies a causal typed or handed over; false when refused.
    bool Dati_causale(int codice, bool nuovo);
    // A saved job sheet (its OFFICINA record) handed over with the unload or
    // retail-sale causal: taken into a new movement; false when refused.
    bool Carica_scheda_officina(int causale, uint32_t scheda);
    // Loads a stored movement (the list and the main menu hand it over).
    // completo: the full clearing first (browsing keeps the header fields).
    bool Carica_dati(uint32_t record, bool completo = true);
    void Aggiorna_totali();
    // The information panel of the current buffer line (recno 0: none).
    void Informazioni_riga(uint32_t recno);
    // The captions of the five deposit stocks: the movement's deposit, then
    // the others (each keeps its number).
    void Didascalie_depositi();
    // The code of a line's kind typed in its code cell (ordine 1) or found
    // by its description (2): found, or chosen in the list of articles,
    // vehicles or miscellaneous codes; empty when nothing was chosen.
    QString Cerca_codice_riga(uint32_t r, const QString &testo, int ordine);
    // The description cell: a charge line's comment from its list, a line
    // without code the code found by the description; false: none chosen.
    bool Controlla_descrizione(uint32_t r, QString &testo);
    // The line filled from the code written in it (a line that had another
    // code first blanked; a charge line on the account of its kind).
    void Riempi_riga(uint32_t r);
    void Accoda_commenti();
    // Clicks on the line panel's figures (the current line, no cell edited).
    bool Riga_del_pannello(QString &codice, QString &tipo);
    void IMPARTClick(int genere);
    void ARTSTAMOVClick(int deposito);
    void CLIARTSTAMOVClick();
    // The movement list ("Ricerca i Movimenti"): a chosen movement is loaded.
    void BTR_NUMEROClick();
    // The list of the open job sheets or of the coupons, by the causal.
    QPushButton *BTR_OFFICINA = nullptr;
    void BTR_OFFICINAClick();
    // F5: an open order of the partner into the order page; F9 there takes
    // the selected rows, Esc leaves them.
    void TB_ORDINIClick();
    void TB_ORD_PREClick();
    void TB_ORD_ESCClick();
    void TB_ORD_SELClick();
    // F12: the lines of a customer quote appended to the movement.
    void TB_OFFERTEClick();
    // " Preleva i DDT": the supplier's loads ticked on their page, F9 takes
    // their lines into this value load.
    void TB_DDTClick();
    void TL_DDTPreleva();
    // Ticks or unticks the focused load (a load referred to an invoice warns).
    void TL_DDTClick();
    // Ctrl+I (blackboard), Ctrl+W (clipboard), Ctrl+F (terminal file).
    void Importa_righe(int tasto, bool chiedi = true);
    // The terminal whose file Ctrl+F imports (shared by the document forms).
    QPushButton *PN_TERMINALE = nullptr;
    void PN_TERMINALEClick();
    // What the pick-ups and imports read of the form.
    Stato_prelievo Stato_prelievi() const;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

    // Where Enter moves from a column of a buffer line (grid columns; the
    // first column ends the line).
    int Colonna_invio(uint32_t recno, int colonna);
    // The price button and Ctrl+L: a price (and discounts) from the price
    // lists of the current line's article.
    void Prezzo_da_listini();
    // Ctrl+O: every line of the current line's order marked deleted, the
    // order dropped from the taken ones.
    void EliminaRigheOrdine();
    // Ctrl+B: an alternative of the current line's article typed into its
    // code cell.
    void RicercaAlternativo();
    // Ctrl+A: the article form on an article record (the main menu sets it).
    std::function<void(uint32_t record)> Apri_articolo;
    // The customers' (or suppliers') form on a record, -1 a new one: the
    // record saved there, 0 none.
    std::function<int(bool cliente, int record)> Apri_anagrafica;
    // The line panel's figures: the committed (1), ordered (2) or campaign
    // (3, with the date) summary of an article, and the article's card on a
    // deposit (0 all) for a customer or a supplier (codes 0: none).
    std::function<void(const QString &codice, const QString &tipo, const QString &data, int genere)> Apri_riepilogo;
    std::function<void(const QString &codice, int deposito, int mmcc, int ssss, bool fornitore)> Apri_scheda_articolo;

protected:
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override;
    QString Testo_uscita() const override;
    void Salva() override;
    void Elimina() override;
    void Scorri(int verso) override;
    void Totale() override;
    bool Puo_entrare_corpo() override;
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto_righe(QKeyEvent *e) override;
    bool Salva_dalle_righe() const override;

private:
    void Prepara_griglia();
    // The print switches and the picking list on the tool bar (gesmov_estensioni.cpp).
    void Crea_pulsanti_stampa();
    void Mostra_pulsanti_stampa();
    bool Tasti_articolo(QKeyEvent *e);
    // Down on the last row: the start column, a new line after a filled one.
    bool Giu_ultima_riga();
    // The buffer line of the grid's current row, the buffer on it (0: none).
    uint32_t Riga_corrente();
    // The code cell of the current line opened holding codice, so that the
    // article check runs when the user confirms it.
    void Codice_in_cella(const QString &codice);
    bool m_atinptot = false, m_nolistino = false;
    // [ATTIVA] QTACAMPAGNA: the articles' campaign quantities (CAMPADET) on
    // the line panel and in the availability of a typed quantity.
    bool m_qta_campagna = false;
    std::unique_ptr<Tabella> m_campadet;
    Tabella *Campagne();
    // The chart of accounts the line panel names the revenue account from
    // (opened at its first use).
    std::unique_ptr<Tabella> m_piacon;
    // [ATTIVA] _TOTALIIVA: a saved retail movement shows its VAT summary;
    // _PASSACORPO: a saved counter sale without partner keeps its causal.
    bool m_totaliiva = false, m_passacorpo = false;
    // _CARICOALIST: the list shown for the causals of _CAUSACAR.
    int m_caricoalist = 0;
    // The VAT-inclusive price of a bar code the code check read, for the
    // line it fills (0: none).
    double m_prezzo_codice = 0;
    // The code a line had before the one typed (empty: a new line).
    QString m_codice_precedente;
    bool m_riga_esistente = false;
    // A chosen comment's further texts, lines after the last one.
    QStringList m_testi_commento;
    // Several articles chosen in the list: the others, in the clipboard,
    // imported after the line is filled.
    bool m_scelta_multipla = false;
    // _ACAPO: after an article is filled, on to a new line, the quantity
    // or the unit by what the line already has.
    void Inserimento_rapido();
    // The customer's cards (the card button, a number that does not do):
    // the one chosen is refused with its reason or taken.
    QPushButton *BTR_NCARD = nullptr;
    void BTR_NCARDClick();
    void BTR_CAUSALEClick();
    void BTR_CLIENTEClick();
    void BTR_PAGAMENTOClick();
    // The payment list from the typed code: true when a term was chosen
    // (taken in), else the field emptied.
    bool Lista_pagamento();
    void BTR_INFOCLIClick();
    void BTR_NEWMODCLIClick(bool nuovo);
    uint32_t Record_partner();
    void Scegli_causale(int codice, bool lista);
    void Dati_commessa_persona(ui::AlignEdit *e, bool lista);
    bool Carta_selezionabile(Tabella &clicard, uint32_t record, bool messaggio);
    void Crea_dettaglio(QFormLayout &modulo);
    void Aggiorna_dettaglio();

public:
    // The data page's read-only list of the first lines.
    QTreeWidget *DTL_DETTAGLIO = nullptr;

private:
    void Mostra_testata();
    void Leggi_testata();
    bool Dati_CliFor(bool messaggio);
    // The partner of the typed code applied with its list, discounts and
    // payment terms; Lista_partner chooses one by name or by code.
    void Applica_partner();
    void Condizioni_partner();
    void Lista_partner(bool per_nome);
    bool Dati_pagamento(bool messaggio);
    void Dati_card();
    void Dati_cfidelity();
    // The party labels from the current record of its table.
    void Mostra_partner(const Tabella &conti, bool cliente);
    // A card's customer on a movement without customer: shown with his
    // list and discounts, not made the partner; a barred one is only told.
    void Cliente_della_carta(const Tabella &clienti);
    // The customer's price list (re-pricing the lines) and discounts.
    void Listino_e_sconti_cliente(const Tabella &clienti);
    // A stored movement without customer shows its card's customer.
    void Mostra_cliente_carta(const QString &codice);
    // A service coupon typed or chosen from its list taken into a new
    // movement of a coupon causal.
    void Scegli_tagliando(int numero);
    // The open job sheet with that number taken in, else (or for 0) the
    // list of the open ones.
    void Scegli_scheda_officina(int numero);
    // The open sheet at OFFICINA record taken in.
    void Prendi_scheda_officina(uint32_t scheda);
    // A sheet or coupon taken in: the causal applied afresh (the buffer
    // detached from the grid, to be attached again by the caller). False:
    // refused, the form cleared.
    bool Riapplica_causale();
    // CB_LISTINO on the header's price list (1..30, else the first).
    void Mostra_listino();
    bool m_cfidelity_da_griglia = false;
    QString m_nome_clifor;   // the applied partner's name, as searched
    int m_lisdef = 1;        // the default price list
    bool m_depositi = false; // TAB_MAG keeps deposits
    QString m_stato_corpo;   // the lines page's status while a side page is open
    // The status of a side page, and the lines page's back on leaving it.
    void Stato_pagina_laterale(const QString &stato);
    void Stato_ritorno_corpo();
    int m_commessa_applicata = 0, m_persona_applicata = 0;
    uint32_t m_carta_caricata = 0;
    // May the cell of the current buffer line be edited (line kind, special
    // code, order line, deleted line, value options).
    bool Cella_modificabile(const QString &campo) const;
    // The frame, unit and VAT code columns: the check of a typed value
    // (its messages, questions and lists), then what it puts into the line.
    bool Controlla_telaio_unita_iva(uint32_t recno, const QString &campo, QString &testo);
    void Scrivi_telaio_unita_iva(const QString &campo);
    std::unique_ptr<Telaio_scelto> m_telaio_riga; // the frame the check took
    bool m_novalori = false, m_modprezzi = true;
    // Search mode of the article column (1 code, 2 supplier code, 3 EAN, 4 all).
    int m_modo_ricerca = 1;

public:
    int Modo_ricerca() const { return m_modo_ricerca; }

private:
    void Crea_pagina_ordini();
    void Chiudi_pagina_ordini(bool rilascia);
    void Crea_pagina_ddt();
    void Crea_pagina_telaio();
    void Chiudi_pagina_telaio();
    // Exits of the frame page's fields; false for a field not on it.
    bool Uscita_campo_telaio(QWidget *w);
    // The frame page's text fields and their MEZZITEL fields (ED_MTELAIO
    // apart), read at opening and written by " Conferma".
    std::vector<std::pair<QLineEdit *, const char *>> Testi_telaio() const;
    bool m_lista_telaio = false; // a lookup button: the field's list at once
    // The net (1) or gross (2) price typed, or the VAT rate changed (3).
    void Prezzi_telaio(int modo);
    struct Stato_telaio
    {
        uint32_t record = 0, riga = 0; // the frame (locked) and its line
        QString descrizione;           // the line's description at opening
        int mmcc = 0, ssss = 0, mmcc_for = 0, ssss_for = 0, mmcc_ricav = 0, ssss_ricav = 0;
        double aliquota = 0, netto = 0, lordo = 0;
    } m_telaio;
    void Crea_pagina_articoli_ordine();
    void Chiudi_pagina_articoli_ordine();
    bool Tasto_articoli_ordine(QKeyEvent *e);
    Pagina_articoli_ordine *m_articoli_ordine = nullptr;
    void Chiudi_pagina_ddt();
    uint32_t m_ordine_scelto = 0; // the order header being picked (locked)
    Pagina_ordini *m_pagina_ordini = nullptr;
    bool m_lotto_da_ordine = false, m_lotto_da_preventivo = false, m_offcon = false;
    int m_registratore = 0;
    struct Configurazione_cassa
    {
        QString nomefile, cartella, filexlic, dafilexlic, cartellalic, matricola;
    } m_cassa;
    std::unique_ptr<Movimento_magazzino> m_mov;
};

extern TFM_GESMOV *FM_GESMOV;

} // namespace vorn
