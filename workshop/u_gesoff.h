#pragma once
// TFM_GESOFF: " Gestione Schede Officina". A customer document on the
// document frame: five pages (" F2 - Dati Iniziali" header with causal,
// customer, payment, list, deposit and mechanic; "F5 - Dati Scheda" vehicle,
// kind of work and checklists; "F6 - Altri Dati" complaint, works and parts;
// "CTRL + F9 - Tempi di lavorazione" the labour-time grid DBG_ORE; "F9 -
// dettaglio" the line grid DBG_OFF with its running totals). The sheet itself
// (lines priced by the customer pricing, save, deletion, commitment, state)
// is Scheda_lavoro's. F10 saves; F11, " Scarico" and " Vendita" save and hand
// the sheet to the invoice or stock-movement form through the main menu.

#include "workshop/documento_officina_form.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;

namespace vorn {

class DocumentLineGrid;
class Scheda_lavoro;
enum class Consegna_scheda;

class TFM_GESOFF : public WorkshopDocumentForm
{
public:
    explicit TFM_GESOFF(QWidget *owner = nullptr);
    ~TFM_GESOFF() override;

    // Tool bar beyond the frame's.
    ui::ToolButton *TB_FATTURA = nullptr, *TB_RICEVUTA = nullptr, *TB_VENDITA = nullptr, *TB_SCARICO = nullptr,
                   *TB_ATTIVASTAMPA = nullptr;
    // Pages (dxTS_DATI and dxTS_FATTURA are the frame's header and lines).
    QWidget *dxTS_SCHEDA = nullptr, *dxTS_ALTRI = nullptr, *dxTS_TEMPI = nullptr;
    // " F2 - Dati Iniziali"
    ui::AlignEdit *AE_CODCAUSA = nullptr, *AE_MECCANICO = nullptr;
    QLineEdit *ED_SIGLA = nullptr;
    QLabel *PN_D_CAUSALE = nullptr, *PN_D_STATO = nullptr, *LB_D_MECCANICO = nullptr, *PN_D_NUMDOC = nullptr,
           *PN_D_DATADOC = nullptr, *PN_D_INDICEPA = nullptr;
    QCheckBox *RB_ANNCHI = nullptr;
    ui::ComboBox *CB_RICFAT = nullptr, *CB_DEPUSCITA = nullptr;
    QWidget *BTR_NUMERO = nullptr, *BTR_CAUSALE = nullptr, *BTR_CLIENTE = nullptr, *BTR_CLITEL = nullptr,
            *BTR_CLICON = nullptr, *BTR_PAGAMENTO = nullptr, *BTR_MECCANICO = nullptr, *BTR_TELAIO = nullptr,
            *BTR_TELAIOMAG = nullptr, *BTR_TELAIOINT = nullptr;
    // "F5 - Dati Scheda"
    ui::DateEdit *ME_DATACAR = nullptr, *ME_DATACON = nullptr, *ME_DATAINIGAR = nullptr, *ME_DATAREV = nullptr;
    QLineEdit *ED_ORACAR = nullptr, *ED_ORACON = nullptr, *ED_TELAIO = nullptr, *ED_TELAIOINT = nullptr,
              *ED_MARCA = nullptr, *ED_MODELLO = nullptr, *ED_COLORE = nullptr, *ED_MOTORE = nullptr,
              *ED_TARGA = nullptr, *ED_CONDIZIONI = nullptr, *ED_NUMCARD = nullptr, *ED_ALTRO = nullptr,
              *ED_INT_ALT = nullptr;
    ui::AlignEdit *AE_ANNO = nullptr, *AE_KM = nullptr, *AE_T_ANNOGAR = nullptr, *AE_T_TAG = nullptr;
    ui::ComboBox *CB_T_LAV = nullptr;
    QCheckBox *CK_DOC_LIB = nullptr, *CK_DOC_CDP = nullptr, *CK_DOC_BOL = nullptr, *CK_DOC_ASS = nullptr,
              *CK_INT_MEC = nullptr, *CK_INT_ELE = nullptr, *CK_INT_CAR = nullptr;
    // RB_01_S .. RB_15_R: item n, ticks S, C, R.
    std::array<std::array<QCheckBox *, 3>, 15> RB_LAVORI{};
    // "F6 - Altri Dati"
    std::array<QLineEdit *, 3> ED_INCONVE{}, ED_LAVORI{}, ED_SOSTIT{};
    // The labour times and their footer.
    DocumentLineGrid *DBG_ORE = nullptr;
    // The panel of the current line (the shared labels; the workshop's own
    // commitment besides them).
    QLabel *LB_D_IMPE_PROD = nullptr;
    void CAMARTClick();

    Scheda_lavoro &Scheda();
    // Set by the main menu: may the item be used; the hand-over of the saved
    // sheet (its OFFICINA record) to the item with the target causal.
    std::function<bool(const QString &voce)> Voce_attiva;
    std::function<void(const QString &voce, uint32_t scheda, int causale)> Consegna;
    // The hand-over buttons again after Voce_attiva was set.
    void Aggiorna_consegne();
    bool Stampa_attiva = true;

    // The causal (a CAUSAMAG record of kind "T"): taken for a new sheet or
    // for loading; false when missing or of another kind (shown).
    bool Dati_causale(int record, bool caricamento);
    bool Dati_Cliente(uint32_t record, bool interattivo) override;
    // Loads the stored sheet at OFFICINA record.
    bool Carica_dati(uint32_t record, bool interattivo = true);
    // F10 and the hand-over buttons.
    void TB_CONFClick(Consegna_scheda consegna);
    // F8: the summary shown; the document total.
    double Totale_documento(bool mostra = true);
    // The administrator's state change of the loaded sheet.
    void Image41DblClick();
    void TB_ATTIVASTAMPAClick();
    // The customer found by a frame or plate of his sheets, with that vehicle.
    void BTR_CLITELClick();
    void BTR_CLICONClick();
    // The attendance line of an edited sheet on or off; the line's folder.
    void Image17DblClick();
    void Image11DblClick();
    // The hand-over of a vehicle sale contract (its CONTRATT record): a new
    // sheet filled from it, refused while a stored sheet is on the form.
    void Scheda_da_contratto(uint32_t record_contratto);
    void carica_contratto(uint32_t record_contratto);

protected:
    bool Comando_ctrl(int tasto) override;
    Documento_cliente &Documento() const override;
    void Leggi_testata() override;
    bool Controlla_cella(uint32_t riga, const QString &campo, QString &valore) override;
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    void Salva() override;
    void Elimina() override;
    void Totale() override;
    bool Puo_entrare_corpo() override;
    void Uscita_campo(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool Tasto_righe(QKeyEvent *e) override;
    void Mostra_riga_corrente() override { Pannello_riga(); }
    // Ctrl+E exports the lines as kind "T", without a note.
    QString Tipo_lavagna() const override { return QStringLiteral("T"); }
    Tasti_righe_documento Tasti_comuni() override;

private:
    void Crea_testata();
    void Crea_pagine();
    void Crea_tempi();
    void Crea_pannello_riga();
    void Pannello_riga();
    // The lookups with the additional codes and the exit deposit.
    Ricerca_riga_officina Ricerca_righe() override;
    int Deposito_righe() const override;
    bool Depositi_righe() const override { return m_depositi; }
    bool Campagna_righe() const override { return m_campagna; }
    uint32_t Cliente_dopo_scheda(bool nuovo, uint32_t corrente, int salvato) override;
    void Mostra_testata();
    void Mostra_veicolo_telai();
    // The vehicle fields emptied (interno: the internal frame too); filled
    // from the MEZZITEL record (interno: as the internal frame); the list of
    // the frames in stock.
    void Svuota_veicolo(bool interno);
    void Mostra_telaio_magazzino(bool interno);
    void Lista_telai_magazzino(bool interno);
    void Mostra_stato();
    void Aggiorna_tempi();
    void Abilita_testata(bool abilita);
    // The hand-over buttons: shown when their causal and menu item exist.
    void Pulsanti_consegna(bool abilita);
    // The toolbar of a page: the grid pages keep only " Uscita"; a header
    // page shows the commands the sheet allows and its status text.
    void Barra_pagina(QWidget *pagina);
    bool Dati_meccanico(int codice);
    // The mechanics' list on the typed record (the first when missing or
    // deleted): the one chosen taken, none clearing it; focus on the code.
    void Lista_meccanici();
    void Stampa(bool nuovo, bool email) override;
    Archivio_copie Archivio() const override;
    Modello_cliente Modello_documento() override;
    void Prepara_lavagna(Documento_lavagna &d) override;
    void Cambia_listino_righe(int listino) override;
    // The tools of the line page: the terminal choice, the article panels.
    void Crea_strumenti_righe();
    QString Sigla_documento() const override;
    // The hand-over causals found at show (0: that button unavailable).
    int m_causale_fattura = 0, m_causale_ricevuta = 0, m_causale_scarico = 0, m_causale_vendita = 0;
    int m_causale_predefinita = 0;
    QString m_modulo;
    bool m_depositi = false, m_in_azzera = false;
    bool m_campagna = false;      // option QTACAMPAGNA 1
    double m_prezzo_digitato = 0; // the line's price before a typed amount
    std::unique_ptr<Scheda_lavoro> m_sch;
};

extern TFM_GESOFF *FM_GESOFF;

} // namespace vorn
