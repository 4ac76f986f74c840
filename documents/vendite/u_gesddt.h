#pragma once
// TFM_GESDDT: " Gestione Documenti di Trasporto". The document frame with a
// header page (document panel, party, and the inner pages " dati
// documento ", " destinatario ", " dati trasporto - vettore - ritiro
// merce ", " altri dati ") and the line grid DBG_BOL over _BOLMOV; the
// document itself (numbering, posting, deletion, print) is
// Documento_trasporto's.

#include "documents/comune/dati_cliente_documento.h"
#include "documents/comune/documento_vendita_form.h"
#include "documents/comune/pagina_email.h"

#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace vorn {

struct Testata_confronto;
class DocumentLineGrid;
class Documento_trasporto;
class Pagina_articoli_ordine;
class Pagina_ordini;
struct Stato_prelievo;

class TFM_GESDDT : public SalesDocumentForm<Documento_trasporto>
{
public:
    explicit TFM_GESDDT(QWidget *owner = nullptr);
    ~TFM_GESDDT() override;

    // Document panel.
    ui::AlignEdit *AE_COMMESSA = nullptr;
    QLineEdit *ED_SIGLA = nullptr;
    QLabel *PN_D_CAUSALE = nullptr, *PN_D_STATO = nullptr;
    ui::ComboBox *CB_DEPUSCITA = nullptr, *CB_DEPENTRATA = nullptr;
    // Party.
    QWidget *PN_CLIENTE = nullptr;
    QLabel *PN_SECLIFOR = nullptr, *LB_D_RAGIONE = nullptr, *LB_D_INDIRIZZO = nullptr, *LB_D_TELEFONI = nullptr,
           *PN_D_INDICEPA = nullptr;
    // The customer's overdue figures (credit check); a double click opens
    // the statement of account when TAB_MAG.SCADUTO is "X" or "D".
    QLabel *LB_D_SCADUTO = nullptr, *LB_D_OLDFATDAINC = nullptr;
    // The party's name (searched by exact name) and the fidelity-card
    // reader (F2): the card's customer becomes the party.
    QLineEdit *ED_CLIFOR = nullptr, *ED_CFIDELITY = nullptr;
    std::function<void(int mmcc, int ssss)> Apri_estratto_conto;
    void LB_D_SCADUTODblClick();
    // " dati documento " beyond the frame's
    ui::AlignEdit *AE_PAGAMENTO = nullptr, *AE_NCARD = nullptr;
    QLabel *LB_D_PAGAMENTO = nullptr, *LB_D_AGENTE = nullptr, *LB_D_ESEIVA = nullptr;
    // " destinatario "
    ui::ComboBox *CB_CONSEGNA = nullptr;
    // " dati trasporto - vettore - ritiro merce "
    QLineEdit *ED_VETTORE = nullptr, *ED_VET_INDIR = nullptr, *ED_VET_LOCAL = nullptr, *ED_VET_PROVI = nullptr,
              *ED_VET_CAP = nullptr, *ED_ORARITIRO = nullptr;
    ui::DateEdit *ME_DATARITIRO = nullptr;
    ui::ComboBox *CB_ASPETTO = nullptr, *CB_PORTO = nullptr;
    ui::AlignEdit *AE_CODVET = nullptr;
    // Lines.
    DocumentLineGrid *DBG_BOL = nullptr;
    QLabel *LB_TMER = nullptr, *LB_TGEN = nullptr;
    // Running quantity, volume, package weight and agent's commission.
    QLabel *LB_D_VTOTQTA = nullptr, *LB_D_MCUBI = nullptr, *LB_D_PCOLLI = nullptr, *LB_D_TOTPRO = nullptr;
    // The information panel of the current line (_BOLMOVAfterScroll): it
    // follows the line while Pannello_riga_attivo (set on entering the
    // lines, off while bulk operations run). Its figures open the
    // committed, ordered and campaign lists and the article card.
    QLabel *LB_D_DESCRIZIONE = nullptr, *LB_D_ELIMINATO = nullptr, *LB_D_SCONTI = nullptr, *LB_D_SCONTOMEDIO = nullptr,
           *LB_D_PROVV = nullptr, *LB_D_UBICAZIONE = nullptr, *LB_D_UBICAZIO_2 = nullptr, *LB_D_ORDINE = nullptr,
           *LB_D_CLASCONTI = nullptr, *LB_D_MERCI = nullptr, *LB_D_GIATOT = nullptr, *LB_D_IMPEGNATO = nullptr,
           *LB_D_ORDINATO = nullptr, *LB_D_QTADIS = nullptr, *LB_D_QTACAM = nullptr, *LB_D_RIGA = nullptr,
           *LB_D_VTOTALE = nullptr, *LB_D_VSPESE = nullptr;
    QLabel *LB_GIAATT[5] = {}, *LB_D_GIAATT[5] = {};
    QWidget *PN_QTADIS = nullptr;
    // Over the deposit figures: "GIACENZA DEPOSITI" while deposits are managed.
    QLabel *PN_GIADEP = nullptr;
    bool Pannello_riga_attivo = false;
    void _BOLMOVAfterScroll();
    void IMPARTClick();
    void ORDARTClick();
    void CAMARTClick();
    void ARTSTAMOVClick(int deposito = 0); // deposito: the label's (1..5), 0 none
    void CLIARTSTAMOVClick();
    std::function<void(const QString &codice, const QString &tipo, const QString &data, int genere)> Apri_riepilogo;
    // The article card (SSMOVSART) of a code, on a deposit, for a party.
    std::function<void(const QString &codice, int deposito, int mmcc, int ssss)> Apri_scheda_articolo;
    ui::ToolButton *TB_ABILITA = nullptr, *TB_COSTI = nullptr;
    // Lookup buttons.
    QPushButton *BTR_NUMERO = nullptr, *BTR_CAUSALE = nullptr, *BTR_CLIENTE = nullptr, *BTR_PAGAMENTO = nullptr,
                *BTR_AGENTE = nullptr;
    QWidget *BTR_COMMESSA = nullptr, *BTR_DESTI = nullptr, *BTR_VETTORE = nullptr, *BTR_ESEIVA = nullptr,
            *BTR_NCARD = nullptr;
    void BTR_CAUSALEClick();
    void BTR_COMMESSAClick();
    void BTR_DESTIClick();
    void BTR_VETTOREClick();
    void BTR_ESEIVAClick();
    void BTR_NCARDClick();
    // The causals a new document may take, for seeks and for the list.
    static const QString Filtro_causali_ddt, Filtro_causali_ddt_sql;
    // "Gruppi" page: quantity and amount by product group.
    QWidget *TS_GRUPPI = nullptr;
    QTreeWidget *DTL_GRUPPI = nullptr;
    ui::ToolButton *TB_GRUPPI = nullptr;
    void TB_GRUPPIClick();
    // "Email" page, with the buttons offering the party's addresses.
    Pagina_email Email;
    // "Ordini" (F5): the lines of an open order of the party.
    QWidget *dxTS_ORDINE = nullptr;
    ui::WorkGrid *DBG_ORD = nullptr;
    ui::ToolButton *TB_ORDINI = nullptr;
    Pagina_ordini *Pagina_ordini_documento() const { return m_pagina_ordini; }
    void TB_ORDINIClick();
    // " Articoli in ordine": every open line of the customer's orders on
    // the selection page (new customer documents only).
    ui::ToolButton *TB_ARTINORD = nullptr;
    QWidget *dxTS_SELEZIONE = nullptr;
    ui::WorkGrid *DBG_ART = nullptr;
    Pagina_articoli_ordine *Pagina_articoli_ordine_documento() const { return m_articoli_ordine; }
    void TB_ARTINORDClick();
    // Headings of the line grid: a click on the code finds a line, on the
    // description chooses the language of the descriptions.
    void DBG_BOLColumnClick(int colonna);
    // How a typed article code is searched (1 code, 2 supplier's code, 3
    // EAN, 4 all): TAB_MAG.CAR_CODI, then a click on the codes band.
    int Modo_ricerca_articolo = 1;
    QString Lingua_descrizioni, Nome_lingua; // empty: no translation
    // " F12 - Preventivi": the lines of a quote of the customer.
    ui::ToolButton *TB_OFFERTE = nullptr;
    void TB_OFFERTEClick();
    // The availability-check switch every line check reads: a double click
    // on "Totale qtà" turns it off behind the administrator password, or on.
    bool Controllo_giacenza = true;
    QLabel *PN_QTA = nullptr;
    void PN_QTADblClick();
    // A new price list re-prices the article lines not taken from orders,
    // after a question; Listino_applicato is the index last applied.
    int Listino_applicato = 0;
    void CB_LISTINOChange();
    // The terminal the file import (Ctrl+F) reads.
    QPushButton *PN_TERMINALE = nullptr;
    void PN_TERMINALEClick();
    Stato_prelievo Stato_prelievi() const;
    // " Lista prelievo": the picking list of the article lines, shown on
    // the header page when the option LISTA PRELIEVO is above 0 (2: by
    // article code, else by location and code).
    ui::ToolButton *TB_PRELIEVO = nullptr;
    int Lista_prelievo_opzione = 0;
    void TB_PRELIEVOClick();
    // Ctrl+I (a board), Ctrl+W (the clipboard), Ctrl+F (the terminal's
    // file) on the lines: the chosen rows become lines (ImportaLavagna).
    bool Importa_righe(int tasto);
    int ImportaLavagna();
    bool Tasto_righe(QKeyEvent *e) override;
    // Ctrl+K: an article of the suppliers' catalogue into the code cell;
    // Ctrl+B: one of the line article's alternatives.
    void Cerca_catalogo();
    void RicercaAlternativo();
    // Ctrl+L: the price lists of the current line's article; Ctrl+O: the
    // lines of the current line's order leave the document.
    void DBG_BOLPREZZOButtonClick();
    void EliminaRigheOrdine();
    // Ctrl+A: the article form on a line's article (record).
    std::function<void(int record)> Apri_articolo;
    // The stored document printed again by the main menu's reprint (number,
    // causal); without it the form prints the stored document itself.
    std::function<void(int numero, int causale)> Ristampa;
    // Party tools: information, a new or changed customer or supplier
    // (Apri_anagrafica opens its form on record, -1 new, and gives back
    // the record saved, 0 none), the lenient tax-code check.
    ui::ToolButton *BTR_INFOCLI = nullptr, *BTR_NEWCLI = nullptr, *BTR_MODCLI = nullptr, *JvImageSquare36 = nullptr;
    std::function<int(bool cliente, int record)> Apri_anagrafica;
    void BTR_INFOCLIClick();
    void BTR_NEWMODCLIClick(bool nuovo);
    // The document's customer or supplier record, null without one.
    Tabella *Anagrafica_documento();
    // The "PDF" link of a stored document whose copy exists.
    ui::ToolButton *PN_PDF = nullptr;
    // The designer on the causal's print template.
    ui::ToolButton *JvImageSquare20 = nullptr;
    void Image3DblClick();
    // The designer on the picking list's template.
    ui::ToolButton *JvImageSquare68 = nullptr;
    void Image11DblClick();
    QString File_pdf_documento() const;
    void PN_PDFClick();
    // Double click on the causal: the state of a stored document changed
    // behind the administrator password.
    void PN_D_CAUSALEDblClick();
    // The user's rights (Tags of TB_CONF and TB_ELIMINA): 1 forbidden, 2
    // allowed for the document on screen after " Abilita".
    int Tag_salva = 0, Tag_elimina = 0;

    // Applies a causal typed or handed over; false when refused.
    bool Dati_causale(int codice);
    // Applies the party of the current causal; false when refused.
    bool Dati_CliFor(bool interattivo);
    // Loads a stored document (the list and the main menu hand it over).
    bool Carica_dati(uint32_t record) override;
    // F10 (email false) or F11.
    void TB_CONFClick(bool email);
    // F8 on the lines: the articles' additional costs as lines.
    void TB_COSTIClick();
    // " Abilita": the administrator password unlocks saving and deletion.
    void TB_ABILITAClick();
    void Totale_documento();
    void Aggiorna_totali();
    QString Testo_stato;
    // The job of DESCCOM the document carries (0 none): AE_COMMESSA may show
    // a number DESCCOM lacks.
    int Codice_commessa = 0;

protected:
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    void Salva() override { TB_CONFClick(false); }
    void Elimina() override;
    void Totale() override { Totale_documento(); }
    bool Puo_entrare_corpo() override;
    ui::WorkGrid *Griglia() const override;
    QWidget *Primo_campo(QWidget *pagina) const override;
    void Uscita_campo(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    QWidget *Campo_dopo_invio(QWidget *w) const;

private:
    void Leggi_testata();
    void Mostra_testata();
    void Mostra_stato();
    void Pulisci_cliente() override;
    void Mostra_pulsanti();
    void Pulsanti_pagina(QWidget *pagina);
    void Titoli_depositi();
    void Codici_caricati(uint32_t record);
    Controlli_vettore Vettore() const;
    // LB_D_ESEIVA for ED_ESEIVA's code; false when the code is not an exemption.
    bool Descrizione_esenzione();
    // Whether the card at record of CLICARD may serve this document.
    bool Carta_utilizzabile(uint32_t record, bool messaggi);
    void Carta_fedelta();
    uint32_t m_carta_caricata = 0;                  // the card of the document as loaded
    int m_codice_pagamento = 0;                     // the payment terms last applied
    QString m_nome_clifor;                          // the party's name, upper case
    int m_mmcc_applicato = 0, m_ssss_applicato = 0; // the account of the party applied
    bool m_leggendo_testata = false;                // the header read for a save: no lists open
    bool Controllo_scaduto();
    bool Condizioni_cliente(Tabella &clienti);
    void Crea_pagina_ordini();
    void Crea_preventivi();
    // The header as an order or a quote is compared with.
    Testata_confronto Testata_per_confronto() const;
    void Chiudi_pagina_ordini();
    void Azzera_pagina_ordini();
    bool Tasti_ordini(QWidget *w, QKeyEvent *e);
    bool Accetta_testata_ordine(Tabella &testata, bool primo);
    void Applica_testata_ordine(Tabella &testata);
    Pagina_ordini *m_pagina_ordini = nullptr;
    void Crea_pagina_articoli_ordine();
    void Chiudi_pagina_articoli_ordine();
    void Azzera_articoli_ordine();
    Pagina_articoli_ordine *m_articoli_ordine = nullptr;
    // The posting under way: hourglass, input swallowed, events let through
    // once per status (line) so that the form keeps painting.
    std::unique_ptr<ui::LongOperation> m_registrazione;
    void Crea_intestazioni_righe();
    void Trova_riga();
    void Scegli_lingua();
    std::unique_ptr<Tabella> m_arttra; // ARTTRA while a language is chosen
    void Crea_strumenti();
    void Crea_pannello_riga();
    // The colour, size and packaging columns as the settings, the causal
    // and the party keep them.
    void Colonne_righe();
    bool Riga_pannello_valida();
    int m_depositi_pannello[5] = {};
    bool m_qta_campagna = false;                    // QTACAMPAGNA
    Tabella m_campadet{QStringLiteral("CAMPADET")}; // the campaign quantities, with QTACAMPAGNA
    bool m_calcolo_colli = true;                    // CALCOLO COLLI not 1: a line's packages counted
    bool m_solo_scadenze = false;                   // SOLOSCADENZE 1: no balance when nothing is overdue
    bool m_pezzi_minimi = false;                    // CONTROLLO PEZZI MINIMI 1: below one pack is told
    void Mostra_pdf();
    // The typed quantity of line r against the article's stock; its
    // packages and weight go to the line.
    bool Disponibilita_riga(uint32_t r, double qta);
    // The below-cost warning of a customer line's price.
    void Avviso_sotto_costo(uint32_t r);
    uint32_t Riga_modificabile();
    // The frame typed on vehicle line r: the frame's data onto the line, or,
    // with none taken, the line without frame; false when none was taken.
    bool Telaio_riga(uint32_t r, QString &valore);
    // Lines a cell's check appended: shown once the check is over.
    void Righe_aggiunte();
    // The article line r in the chosen language: its translated
    // description, and the second one as a descriptive line right after;
    // without that line, a typed article on the grid's last line gets the
    // article's notes chosen by NOTEART as descriptive lines after it.
    void Traduzione_riga(uint32_t r);
    // The item of line r's kind (tipo; empty: the causal's first kind,
    // which tipo then receives) by the code typed or, per_descrizione, by a
    // description: an article through its list (by the codes band's mode),
    // a miscellaneous code silently then in its list, a vehicle model in its
    // list. Its code, "" when none was chosen.
    QString Cerca_voce_riga(uint32_t r, QString &tipo, const QString &testo, bool per_descrizione);
    bool m_altri_scelti = false; // the articles' list gave several: the others are on the clipboard
    bool m_lotto_da_ordine = false;
    QString m_note_articolo;       // NOTEART: the article notes copied as lines
    bool m_novalori = false;       // NOVALORI: the article form is not offered
    int m_listino_predefinito = 1; // LISDEF
    bool m_nolistino = false;      // NOLISTINO: the price list stays, Ctrl+L only shows
    bool m_genera_pdf = false;
    int m_saldo_ec = 0;
    int m_giorni_scaduto = 0; // GGAOLFATDAINC
};

extern TFM_GESDDT *FM_GESDDT;

} // namespace vorn
