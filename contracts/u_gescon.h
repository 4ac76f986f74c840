#pragma once
// TFM_GESCON: " Gestione Contratti", the vehicle sale contract. The
// document frame with the header on inner pages ("F2 - Contratto", "F12 -
// Dati cliente", "F7 - Importi", "Acconti", "F6 - Permuta", "F8 -
// Finanziamento", "F5 - Assicurazione", "F11 - Altro") and the accessory
// lines on "F9 - Accessori" (DBG_CON over _ACCMOV). The contract itself is
// Contratto_vendita's: a loaded contract is held (record lock) until the
// form is cleared, one held elsewhere is shown read-only.
//
// Every stored field has the control named after it with the prefix of its
// kind (AE_ numbers, ED_ texts, ME_ dates): loading fills them by name, the
// totals read them by name.

#include "documents/comune/documento_form.h"
#include "lib/contratti/registrazione_contratto.h"
#include "lib/contratti/stampa_contratto.h"

#include <QHash>
#include <QVariant>

#include <functional>

#include <initializer_list>
#include <memory>

class QCheckBox;
class QMenu;
class QGroupBox;

namespace vorn {

class Contratto_vendita;
struct Parametri_lista_articoli;
struct Voce_contratto;
class DocumentLineGrid;

class TFM_GESCON : public DocumentForm
{
public:
    explicit TFM_GESCON(QWidget *owner = nullptr);
    ~TFM_GESCON() override;

    // Header.
    ui::AlignEdit *AE_NUMERO = nullptr, *AE_CODCAUSA = nullptr, *AE_COMMESSA = nullptr, *AE_MMCC = nullptr,
                  *AE_SSSS = nullptr, *AE_PAGAMENTO = nullptr, *AE_IMPARR = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QLineEdit *ED_SIGLA = nullptr, *ED_CLIENTE = nullptr, *ED_MEZZO = nullptr, *ED_TELAIO = nullptr,
              *ED_MTARGA = nullptr, *ED_MMOTORE = nullptr;
    ui::ComboBox *CB_LISTINO = nullptr, *CB_SESSO = nullptr, *CB_PERSONA_FG = nullptr, *CB_CVEND = nullptr;
    QLabel *LB_D_CAUSALE = nullptr, *LB_D_STATO = nullptr, *LB_D_PAGAMENTO = nullptr, *LB_D_DTELAIO = nullptr,
           *LB_D_ESE_IVA = nullptr, *LB_D_IVA_P = nullptr;
    QGroupBox *LMDGB_MEZZO = nullptr;
    QWidget *BTR_NUMERO = nullptr, *BTR_CAUSALE = nullptr, *BTR_CLIENTE = nullptr, *BTR_MEZZO = nullptr,
            *BTR_TELAIO = nullptr;
    QCheckBox *BC_TAR = nullptr, *BC_PAS = nullptr;
    ui::ToolButton *TB_FATTURA = nullptr, *TB_CONFMOD = nullptr, *TB_STAMPA = nullptr, *TB_ATTIVASTAMPA = nullptr;
    DocumentLineGrid *DBG_CON = nullptr;

    Contratto_vendita &Contratto();

    // A control of the form by its name (null for none).
    QWidget *Controllo(const QString &nome) const;
    QString Testo(const QString &nome) const;
    void Imposta_testo(const QString &nome, const QString &testo);

    // Takes the causal typed in AE_CODCAUSA; loads the contract of the
    // number, date and causal on the form when there is one.
    void Dati_causale(bool completo);
    bool Carica_dati();
    // The customer at that CLIENTI record (full: chosen by the user, its
    // checks and terms).
    void Dati_Cliente(uint32_t record, bool completo);
    // The model at that MEZZI record into the contract (0: cleared).
    void Carica_mezzo(uint32_t record);
    void BTR_TELAIOClick();
    void BTR_MEZZOClick();
    void BTR_CLIENTEClick();
    void BTR_NUMEROClick();
    void Totali_contratto();
    void calcolivari();
    // The kind of sale decides which amount rows can be used.
    void Attiva_campi();
    // The page of an F-key ("dxTS_IMPORTI", ...) in front.
    void Mostra_pagina(const QString &nome);
    QString Pagina_corrente() const;

    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

protected:
    bool Crea_tabelle_lavoro() override;
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override;
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;
    // The setting's exit question (ATTESCMOV "X" or "C") whatever the form
    // holds; without the setting, the same question for a contract with
    // unsaved data.
    bool canClose() override;
    // F4 and " Nuovo" clear the contract without a question.
    bool Ok_Pulizia() override { return true; }

private:
    struct Stato;
    // Unsaved: a new contract with a customer, a vehicle or accessories
    // taken; an open stored one typed into since it was loaded.
    bool Contratto_modificato();
    void Costruisci_pagine();
    void Mostra_contratto();
    // An invoiced or cancelled contract: job, vehicle and frame read-only,
    // their lookups hidden, the pages of its data disabled; false opens
    // them again.
    void Chiudi_pagine(bool chiuso);
    QHash<QString, QVariant> Valori_controlli() const;
    void Uscita_importi(QWidget *w);
    // The header, customer, trade-in, financing and down-payment fields;
    // true when the field was one of them.
    bool Uscita_testata(QWidget *w);
    void Svuota_cliente();
    void Torna_al_codice(const QString &campo, const QString &codice);
    void Proponi_codice_fiscale();
    void Telaio_scritto(const QString &testo);
    bool Indice_telai();

public:
    // The options of M_GESCON.ini and the rounding settings read at show.
    bool Opzione_officina() const;
    bool Opzione_aggiorna_targa() const;
    QString Note_articolo() const;
    QString Iva_arrotondamento() const;

private:
    void Prendi_telaio(uint32_t record);
    void Iva_telaio_errata();
    // The charge rows (their index in the form's table of rows).
    void Leggi_voce(int riga, Voce_contratto &v) const;
    // da_codice: the amounts were priced from the row's code and show as
    // computed; esente_due: an exempt amount so priced keeps two decimals.
    void Mostra_voce(int riga, const Voce_contratto &v, bool da_codice = false, bool esente_due = false);
    // The defaults of TAB_CON for registration or booklet, plate, transfer.
    void Voci_predefinite(const char *gruppo);
    // No trade-in (code, frame and description blank, no amount): its
    // details, the consignment and the owner's mandate are dropped.
    void Togli_permuta_assente();
    void Svuota_voci(std::initializer_list<int> righe);
    void BTR_IMPORTIClick(int riga);
    void BTR_ALQClick(QLineEdit *campo);
    void BC_Click(QCheckBox *casella);
    void Mostra_prezzo();
    std::unique_ptr<Stato> m;

public:
    // The save (gescon_salva.cpp): TB_CONF, TB_CONFMOD or TB_FATTURA ran it.
    void TB_CONFClick(QWidget *pulsante);
    // The deletion (or cancellation) of the loaded contract.
    void TB_ELIMINAClick();
    // Opens the invoice form on the saved contract: its CONTRATT record, the
    // one invoice causal that fits (0 with none or several: the invoice waits
    // for the user's choice) and the invoice causals' filter (xBase and SQL);
    // installed by the main menu. False when no invoice form could be opened.
    std::function<bool(uint32_t record, int causale, const QString &filtro, const QString &filtro_sql)> Apri_fattura;

protected:
    void Salva() override;

private:
    void Collega_salvataggio();
    QHash<QString, QVariant> Valori_salvataggio() const;
    // The state the form accepted, as the save wants it.
    Stato_contratto Stato_salvataggio() const;
    QString Regola_sigla() const;
    double Percentuale_sconto() const;

public:
    // Browsing the stored contracts (gescon_promozioni.cpp): TB_PREV and
    // TB_NEXT, Ctrl+F5 and Ctrl+F6 while a contract is loaded; past either
    // end it wraps round.
    void TB_PREVClick();
    void TB_NEXTClick();
    // The promotions valid for the model at the contract date (BTR_PROMOZIONI).
    void BTR_PROMOZIONIClick();
    // The squares beside "P.Iva" and "C.Fisc.": wrong fiscal codes are only
    // asked until the next reset. The square beside "Sigla": ED_SIGLA open.
    void Image14DblClick();
    void Image17DblClick();
    // An invoiced or cancelled contract's "Acconti" page enabled by the
    // administrator password.
    void SB_INFODblClick();
    // The page shown changed: the main page refreshes the totals; on an
    // invoiced or cancelled contract the focus goes to the field still open
    // on that page.
    void DX_DOCUMENTOChange();
    // The concessional code of ED_IVA_AGE applied to every price row and
    // accessory line (false), or the codes of the master data back (true).
    void ModificaCodiciIva(bool indietro);

protected:
    void Scorri(int verso) override;

private:
    // The state of the loaded contract cleared, the controls left as they are.
    void Azzera_variabili_np();
    void Scorri_contratto(int verso);
    void Costruisci_promozioni();
    // PROMOZIO, PROMOMEZ or the work table _PROMOZ of the form.
    Tabella &Tabella_promozioni(const char *nome);
    // The list price's VAT code of the master data (blank: none).
    QString Iva_standard_listino();
    // The applied price and the discount to be entered again, at that code.
    void Azzera_prezzo_applicato(const QString &iva);

    // The accessory lines (gescon_accessori.cpp).
public:
    // The typed account's lines may be entered only with the causal chosen.
    bool Puo_entrare_corpo() override;
    // The tables of the accessory lines: those of the form at show, with
    // anche_righe those only the lines use too.
    bool Apri_tabelle_accessori(bool anche_righe = false);

private:
    struct Accessori;
    void Collega_accessori();
    QString Testo_impostazione(const char *campo);
    // The status text of the contract on the form (" Inserimento. ...",
    // " Modifica Contratto n° ..."); blank before a causal is taken.
    QString Testo_stato() const;
    bool Controlla_accessorio(uint32_t recno, const QString &campo, QString &testo);
    bool Riempi_accessorio(uint32_t recno, const QString &tipo, QString &codice);
    void Totali_accessori();
    void Togli_righe_vuote();
    std::shared_ptr<Accessori> m_acc;

    // The accessory grid's lookups, keys and line panel.
    Tabella &Tabella_accessori(const QString &nome);
    void Azzera_accessori();
    void Entrata_accessori();
    void Uscita_accessori();
    bool Tasto_accessori(QKeyEvent *e);
    void Comando_accessori(int tasto);
    void Importa_accessori(int tasto);
    void Esporta_accessori();
    void Conto_speciale_accessorio(const QString &speciale, int &mmcc, int &ssss);
    void Mostra_riga_accessorio();
    bool Codice_accessorio(uint32_t recno, QString &testo);
    bool Descrizione_accessorio(uint32_t recno, QString &testo);
    bool Conto_accessorio(uint32_t recno, QString &testo);
    void Dopo_codice_accessorio(uint32_t recno);
    void Ricalcola_accessorio(uint32_t recno);
    Parametri_lista_articoli Ricerca_accessori(const QString &testo, int ordine);

    // The prints (gescon_stampe.cpp).
public:
    QMenu *PM_STAMPA = nullptr;
    // On at opening; " Tipo stampa" asks.
    bool Stampa_attiva = true;
    void TB_ATTIVASTAMPAClick();
    // An item of PM_STAMPA by its name (PERMESSO ... RITIRO, RISTAMPA).
    void STAMPEClick(const QString &voce);
    // The contract at that CONTRATT record through its causal's print
    // model; ristampa: a stored one, asked first.
    void Stampa_documento(uint32_t record_contratto, bool ristampa);
    // The report designer on the contract print's layout, and on the last
    // attached form's (Ultimo_modulo).
    void Image3DblClick();
    void Image11DblClick();
    QString Ultimo_modulo;

private:
    void Costruisci_stampe();
    Posizioni_stampa_contratto Posizioni_stampa(uint32_t record_contratto) const;

public:
    // Opens the job-sheet form on a new sheet filled from the contract at
    // that CONTRATT record; installed by the main menu.
    std::function<void(uint32_t record)> Apri_scheda_officina;
};

extern TFM_GESCON *FM_GESCON;

} // namespace vorn
