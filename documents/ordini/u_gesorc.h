#pragma once
// TFM_GESORC: " Gestione Ordini Clienti". The document frame with a header
// page (document panel, customer, and the inner pages " dati documento "
// and " destinatario ") and the line grid DBG_ORD over _ORDMOVC with the
// running totals; the order itself (pricing, check, numbering, saving with
// the commitments, deletion) is Ordine_cliente's.

#include "documents/ordini/documento_ordine_form.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace vorn {

class Ordine_cliente;

// An order to build from a business trip (the trips form fills it, the main
// menu hands it over): CAUSAMAG, CLIENTI, AGENTI, ARTICOLI and CONDPAG
// records, the trip's number and the price (0: the article's).
struct Ordine_trasferta
{
    int causale = 0, cliente = 0, agente = 0, articolo = 0, pagamento = 0, trasferta = 0;
    double prezzo = 0;
};

class TFM_GESORC : public OrderDocumentForm
{
public:
    explicit TFM_GESORC(QWidget *owner = nullptr);
    ~TFM_GESORC() override;
    // CB_STATO and PN_D_STATO from the ordered and delivered quantities of
    // the live lines.
    void Stato_dalle_righe();

    // Document panel.
    ui::AlignEdit *AE_CODCAUSA = nullptr;
    QLineEdit *ED_SIGLA_ORD = nullptr;
    QLabel *PN_D_CAUSALE = nullptr, *PN_D_STATO = nullptr;
    ui::ComboBox *CB_STATO = nullptr;
    // " dati documento "
    ui::AlignEdit *AE_NUMRFOR = nullptr, *AE_NUMTRA = nullptr, *AE_OFFNUM = nullptr;
    ui::DateEdit *ME_DATRFOR = nullptr, *ME_DATACON = nullptr, *ME_DATAULT = nullptr, *ME_OFFDAT = nullptr;
    // " destinatario "
    QLineEdit *ED_REFERENTE = nullptr;
    ui::ToolButton *TB_IMPORTA = nullptr;
    // "Gruppi": quantity and amount of the lines per product group (F6).
    QWidget *TS_GRUPPI = nullptr;
    QTreeWidget *DTL_GRUPPI = nullptr;
    ui::ToolButton *TB_GRUPPI = nullptr;
    // "F7 - Acconti": the down payments and their totals under the columns.
    QWidget *dxTS_ACCONTI = nullptr;
    ui::WorkGrid *DBG_ACC = nullptr;
    QLabel *LB_ACC_RIGA = nullptr, *LB_ACC_IMPORTO = nullptr, *LB_ACC_STATUS = nullptr, *LB_ACC_FATTURATO = nullptr,
           *LB_ACC_IMPUTI = nullptr, *LB_ACC_DIFFERENZA = nullptr;

    // Header lookups and the customer's hand-overs (gesorc_testata.cpp).
    QWidget *BTR_NUMERO = nullptr, *BTR_CAUSALE = nullptr, *BTR_CLIENTE = nullptr, *BTR_PAGAMENTO = nullptr,
            *BTR_AGENTE = nullptr, *BTR_COMMESSA = nullptr, *BTR_NUMTRA = nullptr;
    void BTR_NUMEROClick();
    void BTR_CAUSALEClick();
    void BTR_CLIENTEClick();
    void BTR_PAGAMENTOClick();
    void BTR_AGENTEClick();
    void BTR_COMMESSAClick();
    void BTR_DESTIClick();
    void BTR_NUMTRAClick();
    // "card fidelity (F2)": the customer by his card.
    void Uscita_trasferta();
    // The customer form on a new customer prefilled with the fifteen texts
    // of the menu's hand-over: the record saved there, 0 when none.
    std::function<int(const QStringList &dati)> Apri_nuovo_cliente;

    Ordine_cliente &Ordine();
    // At a change of page: the Excel import and the release of a locked
    // order are offered on the header only.
    void Pulsanti_testata(bool testata);
    // F4's reset: a new, empty order, every lock released.
    void Nuovo_ordine() { Azzera_variabili(true); }

    bool Dati_causale(int codice);
    // The customer of CLIENTI record; completo: chosen by the user.
    bool Dati_Cliente(uint32_t record, bool completo) override;
    // Loads a stored order (the list and the main menu hand it over).
    bool Carica_dati(uint32_t record);
    // A new order from a trip: causal, customer, agent, payment, the trip
    // and one unit of the article; nothing while an order is loaded (said).
    // False when the block is incomplete or a step is refused.
    bool Ordine_da_trasferta(const Ordine_trasferta &t);
    // F10 (email false) or F11.
    void TB_CONFClick(bool email) override;
    void TB_ABILITAClick();
    // " Ristampa ordine": the stored order through Ristampa (number, causal).
    void TB_RISTAMPAClick();
    std::function<void(int numero, int causale)> Ristampa;
    // " Importa da Excel": a spreadsheet order as the new order on screen.
    void TB_IMPORTAClick();
    void Totale_documento();
    // Header, customer and totals after a quote was taken into the order.
    void Mostra_preventivo();

    // " F12 - Prodotti Cliente" (gesorc_prodotti.cpp): the articles invoiced
    // to the customer on the page "Articoli Fatturati" (DBG_ART over
    // __O_CAF); the quantities typed there become priced lines.
    ui::ToolButton *TB_CLIART = nullptr;
    QWidget *dxTS_SELEZIONE = nullptr;
    ui::WorkGrid *DBG_ART = nullptr;
    QPushButton *TB_ART_GEN = nullptr, *TB_ART_ESC = nullptr, *TB_ART_ORD = nullptr;
    // Shown while the invoiced quantities are summed.
    QProgressBar *PB_PRODOTTI = nullptr;
    int Articoli_fatturati = 0; // ARTFAT: 1 this year, 2 with the previous one
    void TB_CLIARTClick();
    void TB_ART_GENClick();
    void TB_ART_ESCClick();
    void TB_ART_ORDClick();
    bool Selezione_non_in_modifica() const;

protected:
    Documento_cliente &Documento() const override;
    void Leggi_testata() override;
    bool Controlla_cella(uint32_t riga, const QString &campo, QString &valore) override;
    void Telaio_riga(uint32_t r, QString &valore);
    bool Descrizione_riga(uint32_t r, QString &valore);
    QString Sigla_documento() const override;
    QString Tipi_riga_griglia() const override;
    void Ripristina_descrizioni() override;
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    void Elimina() override { TB_ELIMINAClick(); }
    void TB_ELIMINAClick();
    void Totale() override;
    bool Puo_entrare_corpo() override;
    QWidget *Primo_campo(QWidget *pagina) const override;
    void exitEdit(QWidget *w) override;
    void Uscita_campo(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool Tasto_righe(QKeyEvent *e) override;
    // The order confirmation after the save, with its PDF copy.
    void Stampa(bool nuovo, bool email) override;
    Archivio_copie Archivio() const override;
    Modello_cliente Modello_documento() override;

private:
    // A delivered order's customer: codes and name read-only, its list,
    // change button and card disabled.
    void Blocca_cliente_caricato(bool bloccato);
    void Imposta_griglia();
    void Imposta_ricerche();
    QString Campo_dopo_invio(QWidget *w) const;
    void Imposta_colori_taglie();
    bool m_importa_excel = false;
    bool m_area_pdf = false, m_salva_con_email = false, m_invia_email = false, m_invia_pec = false;
    bool m_genera_pdf = false, m_firma = false;
    bool Cella_modificabile(uint32_t riga, const QString &campo);
    int Colonna_successiva(uint32_t riga, int colonna);
    void Sblocca_riga();
    void Componenti_riga(double quantita);
    void Avvisi_quantita(uint32_t riga, double quantita);
    bool m_componenti = false;
    bool m_componenti_msg = false, m_pezzi_minimi = false;
    void Mostra_testata();
    void Mostra_stato();
    std::unique_ptr<Ordine_cliente> m_ord;
    bool m_utesig = false;
    // The selection page of the customer's products.
    void Crea_pagina_prodotti();
    bool Tasto_prodotti(QKeyEvent *e);
    void Chiudi_prodotti();
    std::unique_ptr<Tabella> m_caf;
    std::vector<QWidget *> m_nascosti_prodotti;
};

extern TFM_GESORC *FM_GESORC;

} // namespace vorn
