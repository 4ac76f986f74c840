#pragma once
// Movement causals (CAUSAMAG): the rule set of every document kind. The code
// is the record number; a deleted causal stays as a blank record. A causal
// that documents already use keeps its posting fields unless the
// administrator switches the usage check off.

#include "masterdata/comune/anagrafica_base.h"

#include <QMap>

class QCheckBox;
class QProgressBar;
class QToolButton;

namespace vorn {

class TFM_GESCAU : public TFM_ANAGRAFICA
{
public:
    explicit TFM_GESCAU(QWidget *owner = nullptr);
    ~TFM_GESCAU() override;

    // F11: saves, shows the saved causal again and "Dati Salvati.".
    bool TB_CONFCONClick();
    // The small picture before "Descrizione": the usage check goes off until
    // the next reset, after the administrator password.
    void IM_VERIFICAClick();
    bool Verifica_spenta() const { return m_verifica_spenta; }
    bool Collegamento_contabile() const { return m_contabile; }
    // Enables the controls the kind uses (the kind list's letter).
    void Abilita_per_tipo();

    ui::ComboBox *CB_TIPO = nullptr, *CB_TIPOCAU = nullptr, *CB_DEPOSITO = nullptr;
    ui::ToolButton *TB_CONFCON = nullptr;
    QToolButton *IM_VERIFICA = nullptr;
    QProgressBar *PB_VERIFICA = nullptr;

protected:
    bool formShow() override;
    bool Controlli_salvataggio(bool nuovo) override;
    void Scrivi_altri_campi(bool nuovo) override;
    bool Dopo_la_scrittura(bool nuovo) override;
    void Dopo_caricamento() override;
    void Dopo_azzeramento() override;
    bool Eliminazione_ammessa() override;
    void Uscita_campo(QWidget *w) override;
    bool Tasto(QWidget *w, QKeyEvent *e) override;
    bool Righe_stampa(std::vector<QStringList> &righe) override;

private:
    QChar Tipo() const;
    QString Valore_controllo(const QString &campo) const;
    bool Uso_ammesso(bool eliminazione);
    void Tipo_cambiato();
    // Accounting causal of Qel: valid for the kind (acquisto: the used-goods
    // purchase rule); fills the description and, for CS_CONTAB, the counter
    // and section.
    bool Causale_contabile_valida(int numero, bool acquisto, QString *descrizione, int *contatore, QString *sezionale);
    void Causale_contabile(QLineEdit *codice, bool acquisto, bool apri_lista);
    bool Causale_permuta_valida(int numero, bool nuovo_usato);
    void Causale_permuta(QLineEdit *codice, bool nuovo_usato, bool apri_lista);
    void Modello(bool apri_lista);
    void Commessa(bool apri_lista);
    std::vector<Tabella *> Documenti() const;

    QMap<QString, QString> m_memorizzati; // posting fields as loaded
    bool m_verifica_spenta = false;
    bool m_contabile = false;
    bool m_in_cambio_tipo = false;
    uint32_t m_salvato = 0;
    std::shared_ptr<Tabella> m_causali, m_registri;
    std::vector<std::shared_ptr<Tabella>> m_documenti; // BOLLE, FATTURE, MOVMAG for the usage scan
    std::vector<QCheckBox *> m_caselle;
};

extern TFM_GESCAU *FM_GESCAU;

} // namespace vorn
