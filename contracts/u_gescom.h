#pragma once
// TFM_GESCOM: " Gestione Contratti di Comodato", the loan-for-use contract.
// The document frame without pages: the contract's fields in two groups,
// the customer's documents with cost and margin (DBG_FAT over _FATCOM,
// entered with F8) and the interventions (DBG_INT over _COMDET, entered
// with F9) beside them. The contract itself is Contratto_comodato's: a
// loaded contract is held (record lock) until the form is cleared, one
// held elsewhere is shown read-only. Closing asks nothing.

#include "documents/comune/documento_form.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <cstdint>
#include <memory>

class QGroupBox;
class QLabel;

namespace vorn::ui {
class MemoPopup;
}

namespace vorn {

class Contratto_comodato;

class TFM_GESCOM : public DocumentForm
{
public:
    explicit TFM_GESCOM(QWidget *owner = nullptr);
    ~TFM_GESCOM() override;

    ui::AlignEdit *AE_NUMERO = nullptr, *AE_MMCC = nullptr, *AE_SSSS = nullptr, *AE_COSTOBEN = nullptr,
                  *AE_COSTOINS = nullptr, *AE_GGORDINI = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    QLineEdit *ED_CLIENTE = nullptr, *ED_DURATA = nullptr, *ED_CONTRATTO = nullptr;
    ui::MemoPopup *BE_PENALI = nullptr, *BE_NOTE = nullptr;
    QWidget *BTR_NUMERO = nullptr, *BTR_NUMEROCLI = nullptr, *BTR_CLIENTE = nullptr, *BTR_INFOCLI = nullptr,
            *BTR_CONTRATTO = nullptr, *BTR_APRECONTRATTO = nullptr;
    QGroupBox *GB_ESTREMI = nullptr, *GB_DATI = nullptr;
    QLabel *LB_BANDA_FAT = nullptr, *LB_BANDA_INT = nullptr; // the grids' band captions
    ui::WorkGrid *DBG_FAT = nullptr, *DBG_INT = nullptr;

    Contratto_comodato &Contratto();
    // _FATCOM: one row per document of the current customer.
    Tabella &Documenti();
    // The text of the first status panel for the contract on the form.
    QString Testo_modo() const;
    int Cliente_mmcc() const;
    int Cliente_ssss() const;

    // Loads the contract of the number and date on the form, when stored.
    void Carica_dati();
    // Loads the contract of that COMODATO record.
    void legge_dati(uint32_t record);
    // The customer at that CLIENTI record becomes current, its documents
    // listed (nothing when it is current already); fuoco: then ED_CLIENTE.
    void Dati_Cliente(uint32_t record, bool fuoco);
    void BTR_NUMEROClick();
    void BTR_NUMEROCLIClick();
    void BTR_CLIENTEClick();
    void BTR_INFOCLIClick();
    void BTR_CONTRATTOClick();
    // Opens the contract's document through the desktop, only an existing
    // regular file that is no program; messaggi: say why it is not opened
    // (the button), else only for what is refused (the link's click).
    void BTR_APRECONTRATTOClick();
    void Apri_collegamento();
    void TB_CONFClick();
    void TB_ELIMINAClick();
    // The documents grid (F8) or the interventions grid (F9) entered or left.
    void Pagina_documenti(bool entra);
    void Pagina_interventi(bool entra);

    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

protected:
    bool Crea_tabelle_lavoro() override;
    bool Apri_tabelle() override;
    void Azzera_variabili(bool completo) override;
    bool Righe_presenti() override { return false; }
    ui::WorkGrid *Griglia() const override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto_righe(QKeyEvent *e) override;
    void Salva() override { TB_CONFClick(); }
    void Elimina() override { TB_ELIMINAClick(); }
    void Scorri(int verso) override;

private:
    struct Stato;
    void Costruisci();
    void Mostra_contratto();
    void Riempi_interventi();
    void Banda(QLabel *banda, bool attiva, const QString &testo);
    // The documents grid's band, status and highlight as it has the focus.
    void Documenti_attivi(bool entra);
    bool Controlla_documento(QString &percorso, bool avvisa_vuoto);
    void Fuoco_esito(const QString &campo);
    std::unique_ptr<Stato> m;
};

extern TFM_GESCOM *FM_GESCOM;

} // namespace vorn
