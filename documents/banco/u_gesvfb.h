#pragma once
// TFM_GESVFB: " Vendita Banco", the touch-screen counter sale. Lines come
// from the code field (article code, bar code, scale bar code), from the
// forty product panels of the group chosen, or from a miscellaneous code;
// the sale's arithmetic is Vendita_banco's, the panels Pannelli_banco's,
// and a retail sale is posted by Conferma_vendita_banco (stock movement,
// receipt numbers, register command file). The calculator gives the
// document discount by percentage or by value, the rounding and a line's
// price.

#include "lib/registrazioni/vendita_banco.h"
#include "lib/vendite/pannelli_banco.h"
#include "lib/vendite/vendita_banco_memorizzata.h"
#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace vorn {

class Movimento_magazzino;
class Pannelli_banco;
struct Impostazioni_cassa;
class Tabella;

class TFM_GESVFB : public ui::FunctionForm
{
public:
    explicit TFM_GESVFB(QWidget *owner = nullptr);
    ~TFM_GESVFB() override;

    QLineEdit *ED_ARTICOLO = nullptr;
    ui::AlignEdit *AE_MMCC = nullptr, *AE_SSSS = nullptr; // the customer (the walk-in one proposed)
    QTableWidget *DBG_FAT = nullptr;
    ui::ButtonGrid *PN_GRUPPI = nullptr, *PN_PRODOTTI = nullptr;
    // The six cash payment kinds (filled with _TIPOPAGCAS of M_GESMOV.ini).
    ui::ButtonGrid *PN_PAGAMENTI = nullptr;
    ui::Calculator *PN_CALCOLA = nullptr;
    QLabel *LB_TOTMERCE = nullptr, *LB_TOTSPESE = nullptr, *LB_SCONTO = nullptr, *LB_ARROTONDA = nullptr,
           *PN_TOTGEN = nullptr, *LB_TIPO = nullptr;
    // The kind buttons and their ticks (shown while the kind is selected).
    QPushButton *PN_SPUNTA_V = nullptr, *PN_SPUNTA_F = nullptr;
    QPushButton *PN_TIPO_V = nullptr, *PN_TIPO_F = nullptr, *PN_SCO_PER = nullptr, *PN_SCO_VAL = nullptr,
                *PN_ARROTONDA = nullptr, *PN_PREZZO = nullptr, *PN_QTA_INC = nullptr, *PN_QTA_DEC = nullptr,
                *PN_ELIMINA = nullptr, *PN_CONFERMA = nullptr, *PN_PULIZIA = nullptr, *PN_MODGRU_PRO = nullptr,
                *PN_CONFIGURA = nullptr, *PN_ART_SU = nullptr, *PN_ART_GIU = nullptr, *PN_EXIT = nullptr;
    // The pages: products, the group page, the settings page.
    // The pages "Prodotti", "Dati Cliente" (an invoice only), "Gestione"
    // and "Configurazione", each of the last two shown alone while open.
    ui::PageControl *dxPC_DATI = nullptr;
    QWidget *dxTS_PRO = nullptr, *dxTS_MOD = nullptr, *dxTS_CONF = nullptr;
    QLineEdit *ED_GRUPPO = nullptr, *ED_CODICEARR = nullptr, *ED_P_COD = nullptr;
    // The group page's forty positions ("pos", "T", "articolo",
    // "descrizione" read only; caption, quantity and colour typed) and its
    // popup: the product choice, the panel clipboard, the colour.
    QTableWidget *DBG_PRO = nullptr;
    QMenu *MENU_GRUPPI = nullptr;
    // 0: the product's kind asked at each choice; 1 article, 2
    // miscellaneous code, 3 board once a popup command chose it.
    int Tipo_selezione_prodotto() const { return m_tipo_selezione; }
    // The base and the table-service lists of the settings, by their names.
    QComboBox *CB_LISDEF = nullptr, *CB_LISSUP = nullptr;
    ui::AlignEdit *AE_PAGAMENTO = nullptr, *AE_MMCC_OCC = nullptr, *AE_SSSS_OCC = nullptr, *AE_P_LEN = nullptr,
                  *AE_P_PIM = nullptr, *AE_P_PLE = nullptr, *AE_N_CAUFAT = nullptr, *AE_N_CAUVEN = nullptr;
    QComboBox *CB_MODIFICALISTINO = nullptr, *CB_NOTECLIENTE = nullptr, *CB_OFFCON = nullptr, *CB_PREZZO = nullptr;
    QLabel *LB_UTENTE = nullptr;
    // Beside the codes: BTR_PAGAMENTO, BTR_CODICEARR, BTR_CLIENTE,
    // BTR_N_CAUFAT, BTR_N_CAUVEN open their lookups (the only way in).
    ui::DescPanel *PN_D_PAGAMENTO = nullptr, *PN_D_CLIENTE = nullptr, *PN_D_N_CAUFAT = nullptr,
                  *PN_D_N_CAUVEN = nullptr;
    // The customer's name, its list ("Cerca") and the walk-in customer back
    // ("Ripristina"); the deposit the goods leave from (deposits managed);
    // the search of a stored sale beside the kind.
    QLabel *LB_CLIENTE = nullptr;
    QPushButton *TB_CLI_SEA = nullptr, *TB_CLI_RIP = nullptr, *PN_CERCA = nullptr;
    ui::ComboBox *CB_DEPOSITO = nullptr;

    const Vendita_banco &Vendita() const { return m_vendita; }
    // The number offered (or of the stored sale) and the date of the sale;
    // the date is today at every new sale.
    ui::AlignEdit *AE_NUMERO = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QLabel *LB_NUMDATA = nullptr;
    // "PRODOTTI IN VENDITA  -  LISTINO N° ..." over the product panels.
    QLabel *LB_PRODOTTI = nullptr;
    // "V", "F", or "" when the kind asked for was refused.
    QString Tipo_documento() const;
    int Causale_documento() const { return m_causale; }
    int Numero_documento() const { return m_numero; }
    // The page "Dati Cliente" (shown for invoices): VAT number and fiscal
    // code looked up, the name, address and recipient code, "Modifica" and
    // "Nuovo" through the customers form; the card input beside the name.
    QWidget *dxTS_CLI = nullptr;
    QPushButton *PN_DATICLI = nullptr, *PN_PRODOTTI_PAG = nullptr, *TB_CLI_GES = nullptr, *TB_CLI_NEW = nullptr;
    QLineEdit *ED_PARTIVA = nullptr, *ED_CODFIS = nullptr, *ED_CARD = nullptr;
    QLabel *LB_RAGSOC = nullptr, *LB_INDIRIZZO = nullptr, *PN_CODDEST = nullptr;
    // The invoice by e-mail: ticked, to the five addresses (the first
    // proposed from the customer's).
    QWidget *PN_EMAIL = nullptr;
    QCheckBox *CY_EMA_1 = nullptr;
    std::array<QLineEdit *, 5> ED_EMAIL{};
    // Beside each address: BTR_EMA_1, JvImgBtn1..JvImgBtn4 (tags 1..5), the
    // customer's addresses in MENUEMAIL.
    std::array<QPushButton *, 5> BTR_EMA{};
    QMenu *MENUEMAIL = nullptr;
    void BTR_EMAClick(int tag);
    void EMAIL_MENUClick(int i);
    // The list of the lines: shown by CB_LISTINO, changed through the menu
    // "Variazione Listino" (TB_LISTINO, items MENU_01..MENU_30) and the
    // table-service label LB_LISSUP.
    QComboBox *CB_LISTINO = nullptr;
    QPushButton *TB_LISTINO = nullptr, *LB_LISSUP = nullptr;
    QMenu *MENU_LISTINO = nullptr;
    int Listino_corrente() const { return m_listino; }
    int Listino_richiesto() const { return m_listino_richiesto; }
    // The sale moved from one list to another: article lines (not those of
    // a board with its prices, nor of a scale bar code) priced again, all
    // or only the current one (then the list goes back); chiedi: the
    // customer's question first.
    void VariazioneListino(int vecchio, int nuovo, bool forza, bool solo_corrente, bool chiedi);
    // An item of the list menu (1..30): the current line or all lines.
    void Scelta_listino(int listino);
    void LB_LISSUPClick();
    QString Codice_destinatario() const { return m_destinatario; }
    QString Codice_iso() const { return m_iso; }
    void Mostra_dati_cliente();
    // The customers form on a record (-1 new); the record it saved, 0 none.
    std::function<int(int record)> Apri_cliente;
    // The articles form on a record (Ctrl+A on an article line).
    std::function<void(int record)> Apri_articolo;
    const Impostazioni_banco &Impostazioni() const { return m_impostazioni; }
    int Gruppo_corrente() const { return m_gruppo; }
    // The settings are read from this file (M_GESVFB.ini of CONTROLLI).
    static QString File_impostazioni();

    // A code typed (Enter in ED_ARTICOLO); false when unknown (shown).
    bool Aggiungi_codice(const QString &codice);
    void Tocca_prodotto(int posizione); // 1..40
    void SelezionaTIPO(int gruppo);     // 1..12
    void SelezionaPAGA(int pannello);   // 1..6, 0 = none
    int Pagamento_selezionato() const { return m_pagamento; }
    void PN_CONFERMAClick();
    // The group page of the group shown, its save (BANCOTIP, BANCOART),
    // the settings page and its save (M_GESVFB.ini; the form closes).
    void Apri_gruppo();
    bool Salva_gruppo();
    void Apri_configurazione();
    // A lookup of the settings page: 1 payment terms, 2 rounding code, 3
    // walk-in customer, 4 invoice causal, 5 sale causal.
    void Scegli_configurazione(int campo);
    bool Salva_configurazione();
    void Mostra_prodotti();
    // The price, discount and rounding keys: on with the user's PREZZO
    // setting, or for the sale in progress by the administrator (double
    // click on the grand total).
    void Abilita_valori(bool on);
    // "V" counter sale, "F" invoice asked for: the causal of the kind is
    // checked (refused: shown, no kind); the discount goes, the totals
    // follow, the number is offered and the customer follows the causal.
    void Cambia_tipo(QChar tipo);
    void Azzera_variabili();
    // A stored sale brought back: a MOVMAG record for "V", a FATTURE record
    // for "F" (the kind shown decides). False: refused (shown), a new sale.
    bool Carica_dati(uint32_t record);
    // F3 on a loaded sale: asked, then reversed and deleted.
    void EliminaDocumento();
    // The list of stored sales of the kind shown, then Carica_dati.
    void PN_CERCAClick();
    // Takes the CLIENTI record (0 clears): a customer marked "**", exempt
    // or in split payment is refused (shown) and cleared. A new sale takes
    // the customer's discounts when taken with its exemption (chosen by
    // the operator; the walk-in customer is not). False: refused or cleared.
    bool DatiCliente(uint32_t record, bool esenzione = true);
    void TB_CLI_SEAClick();
    void TB_CLI_RIPClick();
    void TB_CLI_GESClick(); // "Modifica"
    void TB_CLI_NEWClick(); // "Nuovo"
    // The VAT number or the fiscal code left changed; the card left.
    void Cerca_codice_fiscale(const QString &codice);
    void Leggi_carta();
    // The totals summary (a click on the grand total).
    void PN_TOTGENClick();
    int Deposito() const; // 1..32, 0 none

    // The rows of _LAVDET (a board, a terminal's file) as lines of the sale
    // through the documents' one board import: the chosen rows (tutte: every
    // row, no question), ".1", ".2", ".5" left out, "((" rows with their
    // price and discounts. The total amount of the lines added.
    // appunti: the articles chosen several at once in the list, each at
    // the quantity keys' step and priced by the list.
    double ImportaLavagna(bool tutte = false, bool appunti = false);
    // " Dati Terminale" (F5): the terminal's file, then ImportaLavagna.
    void TB_TERMINALEClick();
    // " - T1 -": the terminal the file import reads.
    void TB_LETTOREClick();
    // " Lavagna": a board's rows into the sale, or the sale's lines onto a board.
    void TB_LAVAGNAClick();
    // " Preventivi": the lines of a quote of the customer, with their own
    // price and discounts, the quote's discount on the sale; with OFFCON
    // the state choice and the quote confirmed. The lines added.
    int TB_OFFERTEClick();
    // The articles list (a typed text not found, or "Ricerca Prodotto"): the
    // code of the article chosen, "" for none; piu, when given, is set when
    // further articles chosen went to the clipboard.
    QString Scegli_articolo(const QString &testo, bool *piu = nullptr);
    void TB_RICPROClick();
    QPushButton *TB_RICPRO = nullptr;
    // The line keys: editor, comment line, free goods, warranty; the line
    // editor with its values part; a click on the VAT cell changes the
    // line's register department.
    QPushButton *PN_MODIFICA = nullptr, *PN_LIBERA = nullptr, *PN_SCONTOMERCE = nullptr, *PN_GARANZIA = nullptr,
                *PN_SALVA_MOD = nullptr;
    QWidget *PN_ARTICOLO = nullptr, *PN_VALORI = nullptr;
    QLineEdit *ED_DESC = nullptr;
    ui::DescPanel *PN_CODICE = nullptr;
    ui::AlignEdit *AE_QTA = nullptr, *AE_PREZZO_RIGA = nullptr, *AE_IMPORTO_RIGA = nullptr, *AE_SCONTO1 = nullptr,
                  *AE_SCONTO2 = nullptr, *AE_SCONTOL = nullptr;
    void PN_MODIFICAClick();
    void PN_SALVA_MODClick();
    void salvaRigaEditore();
    void PN_LIBERAClick();
    void PN_SCONTOMERCEClick();
    void PN_GARANZIAClick();
    // The VAT code of a register department (1..5) on the current line.
    void Reparto_iva(int riga);
    QPushButton *TB_TERMINALE = nullptr, *TB_LETTORE = nullptr, *TB_LAVAGNA = nullptr, *TB_OFFERTE = nullptr;
    const Vendita_banco_memorizzata &Memorizzata() const { return *m_memorizzata; }

protected:
    bool formShow() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    enum class Modo_calcolatrice { Nessuno, Sconto_percentuale, Sconto_valore, Arrotondamento, Prezzo };
    void apriCalcolatrice(Modo_calcolatrice modo);
    void confermaCalcolatrice();
    void aggiungiRiga(const Riga_banco &r);
    void cambiaQuantita(double delta);
    void eliminaRiga();
    void mostra();
    void abilitaVendita(bool on);
    void depositoCausale();
    // "Scontrino", "Fattura" and "Conferma" coloured by the kind selected.
    void coloriTipo();
    // The work table of the lines a board import or export goes through.
    bool apriRigheLavagna(Tabella &b);
    // A line priced by the article step takes the values given (quantity,
    // net price or amount, three discounts, a VAT code replacing its own).
    // Ctrl+A, Ctrl+N, Ctrl+Y on an article line of the grid.
    void tastoRiga(int tasto);
    // The editor filled from the current line and closed.
    void riempiEditore();
    void coloraRighe();
    struct Valori_editore
    {
        double prezzo = 0, importo = 0;
    } m_editore;
    void valoriRiga(Riga_banco &r, double qta, double prezzo, double importo, double sconto1, double sconto2,
                    double scontolist, const QString &iva);
    bool m_depositi = false;
    double m_passo = 1;                 // the quantity keys' step
    std::unique_ptr<Tabella> m_fatture; // the invoices list, opened when first shown
    std::unique_ptr<Tabella> m_artagg;  // the additional codes, opened when first searched
    Tabella *artagg();
    QVBoxLayout *m_sinistra = nullptr;
    bool m_valori = false;
    bool m_caricata = false; // a stored sale on screen
    // The kind's causal (0: no kind), its customer flag, the number offered.
    int m_causale = 0, m_numero = 0;
    int m_listino = 1, m_listino_richiesto = 1, m_listino_etichetta = 1;
    void etichettaListino();
    bool m_causale_cliente = false;
    bool m_causale_merci = false; // the causal's MERCI "S": a cash kind's account must exist
    QString m_destinatario, m_iso;
    uint32_t m_rec_cliente = 0;
    int m_tag_email = 1;                // the address field the menu fills
    std::unique_ptr<Tabella> m_tab_auv; // the yearly counters
    // The TAB_AUV record of a year, 0 when the year has none.
    uint32_t ricercaTabella(int anno);
    // The customer block enabled (no customer) or shown (a customer).
    void statoCliente(bool cliente);
    void clienteOccasionale();
    void testataProdotti();
    int rigaCorrente() const;

    Vendita_banco m_vendita;
    Impostazioni_banco m_impostazioni;
    bool m_arrotondamento_usabile = false; // the settings' rounding code can post
    std::unique_ptr<Pannelli_banco> m_pannelli;
    // The rows of the group page, the panel clipboard and its group.
    struct Riga_gruppo
    {
        QString tipo, articolo, desc, descmenu, colore;
        double qtadef = 0;
        uint32_t recart = 0;
    };
    std::array<Riga_gruppo, Posizioni_banco> m_righe_gruppo{};
    struct Appunti_pannello
    {
        Riga_gruppo riga;
        int npos = 0, gruppo = 0;
    } m_appunti;
    int m_tipo_selezione = 0;
    bool m_riempie_gruppo = false; // the grid filled by the code, not typed
    void mostraRigaGruppo(int riga);
    void cellaGruppo(int riga, int colonna);
    void scegliProdottoGruppo(int tipo); // 0: the question
    void comandoGruppo(int comando);
    bool tastoGruppo(QKeyEvent *k);
    void coloreGruppo();
    void pagina(QWidget *attiva);
    // Caption, hint (its code) and tag (1) of a group button from BANCOTIP.
    void pulsanteGruppo(int gruppo);
    void descrizioneConfigurazione(int campo);
    std::unique_ptr<Movimento_magazzino> m_movimento;
    std::unique_ptr<Vendita_banco_memorizzata> m_memorizzata = std::make_unique<Vendita_banco_memorizzata>();
    ui::StatusBar *m_stato = nullptr;
    int m_gruppo = 1;
    Pagamenti_banco m_pagamenti;
    bool m_tipi_pagamento = false; // M_GESMOV.ini [ATTIVA] _TIPOPAGCAS 1
    bool m_genera_pdf = false;     // M_GESFAT.ini [ATTIVA] GENERAPDF 1
    // The register settings read at show; m_registratore: configured and
    // checked, on for the life of the form.
    std::unique_ptr<Impostazioni_cassa> m_cassa;
    bool m_registratore = false;
    bool m_codici_tolleranti = false; // "PARTITA IVA" double-clicked
    int m_pagamento = 0;
    Modo_calcolatrice m_modo = Modo_calcolatrice::Nessuno;
};

extern TFM_GESVFB *FM_GESVFB;

} // namespace vorn
