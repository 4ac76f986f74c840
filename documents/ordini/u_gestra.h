#pragma once
// TFM_GESTRA: " Gestione Trasferte", the business trips. The document frame
// on one page: number, date and state, the agent, the period, and the page
// control dxPC_DATI with the customer (invoice reference, payment,
// promotions), the make-up artist (reason, travel, hotel, the expense note
// DBG_COS over _TRUCOST with the fee, the products sold DBG_ART over
// _TRUARVE) and the notes. The trip itself is Trasferta's: a loaded trip is
// held until the form is cleared, one held elsewhere is read-only.
// " Genera Ordine" hands a confirmed trip to the customer-order form.

#include "documents/comune/documento_form.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace vorn {

class Trasferta;

class TFM_GESTRA : public DocumentForm
{
public:
    explicit TFM_GESTRA(QWidget *owner = nullptr);
    ~TFM_GESTRA() override;

    ui::AlignEdit *AE_NUMERO = nullptr, *AE_NFAT = nullptr, *AE_PAGAMENTO = nullptr, *AE_IMPDAFAT = nullptr,
                  *AE_IMPNOFAT = nullptr, *AE_COSTOTRA = nullptr, *AE_NOTTI = nullptr, *AE_COSTOALB = nullptr,
                  *AE_IMPRIC = nullptr, *AE_IMPTRA = nullptr;
    ui::DateEdit *ME_DATA = nullptr, *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DFAT = nullptr;
    QLineEdit *ED_AGENTE = nullptr, *ED_NOTEAGE = nullptr, *ED_CLIENTE = nullptr, *ED_ARTICOLO = nullptr,
              *ED_ARTOMA = nullptr, *ED_NOMETRU = nullptr, *ED_NOTETRA = nullptr, *ED_NOMEALB = nullptr,
              *ED_NOTEALB = nullptr;
    ui::ComboBox *CB_STATO = nullptr, *CB_MKDAGE = nullptr, *CB_MKDTRU = nullptr, *CB_TIPOTRA = nullptr,
                 *CB_PRENOTATRA = nullptr, *CB_RICTRA = nullptr, *CB_RICALB = nullptr, *CB_PRENOTAALB = nullptr,
                 *CB_SEPAGATO = nullptr;
    QComboBox *CB_MOTIVO = nullptr;
    QLabel *LB_D_CODAGE = nullptr, *LB_D_MCSS = nullptr, *LB_D_INDIRIZZO = nullptr, *LB_D_TELEFONI = nullptr,
           *LB_D_PAGAMENTO = nullptr, *LB_D_ARTICOLO = nullptr, *LB_D_ARTOMA = nullptr, *LB_D_CODTRU = nullptr,
           *LB_D_TEL_TRU = nullptr, *LB_D_ALBERGO = nullptr, *LB_D_IND_ALB = nullptr, *PN_DAPAGARE = nullptr,
           *LB_D_SCADUTO = nullptr, *LB_D_TEL_ALB = nullptr;
    QPlainTextEdit *MZ_NOTE = nullptr;
    ui::PageControl *dxPC_DATI = nullptr, *dxTS_TRUDATI = nullptr;
    QWidget *dxTS_CL = nullptr, *dxTS_TR = nullptr, *dxTS_NO = nullptr, *dxTS_VI = nullptr, *dxTS_AL = nullptr,
            *dxTS_CO = nullptr, *dxTS_CB = nullptr;
    ui::WorkGrid *DBG_COS = nullptr, *DBG_ART = nullptr;
    ui::ToolButton *TB_GENERA = nullptr;

    // The order hand-over through the main menu: the order causal, the
    // customer's, agent's, article's and payment's records, the trip and the
    // price; set by the menu when the order form may be opened.
    std::function<void(int causale, int cliente, int agente, int articolo, int pagamento, int trasferta, double prezzo)>
        Genera_ordine;

    Trasferta &Viaggio();
    Tabella &Prodotti();
    QString Testo_modo() const;
    double Totale_spese() const;

    void Carica_dati(uint32_t record);
    void TB_CONFClick();
    void TB_ELIMINAClick();
    void TB_GENERAClick();
    void BTR_NUMEROClick();
    void BTR_AGENTEClick();
    void BTR_CLIENTEClick();
    void BTR_CODTRUClick();
    void BTR_CODALBClick();
    void BTR_PAGAMENTOClick();
    void BTR_ARTICOLOClick(bool omaggio);

    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

protected:
    bool Crea_tabelle_lavoro() override;
    bool Apri_tabelle() override;
    void Leggi_opzioni() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override { return false; }
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;
    void Salva() override { TB_CONFClick(); }
    void Elimina() override { TB_ELIMINAClick(); }
    void Scorri(int verso) override;
    bool Tasto_righe(QKeyEvent *e) override;
    // F10 inside the expense grid does not save.
    bool Salva_dalle_righe() const override { return false; }

private:
    struct Stato;
    void Costruisci();
    void Costruisci_griglie();
    void Mostra_trasferta();
    void Dati_cliente(uint32_t record, bool interattiva);
    void Dati_agente(uint32_t record);
    void Dati_truccatore(uint32_t record);
    void Dati_albergo(uint32_t record);
    void Dati_articolo(bool omaggio, uint32_t record);
    void Aggiorna_totali();
    bool Tasti_griglia(ui::WorkGrid *g, QKeyEvent *e);
    void Fuoco_esito(const QString &campo);
    std::unique_ptr<Stato> m;
};

extern TFM_GESTRA *FM_GESTRA;

} // namespace vorn
