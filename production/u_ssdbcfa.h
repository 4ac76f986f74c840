#pragma once
// " Distinta Base - Calcolo Fabbisogni": one product developed over its
// levels into _CALCOLO (quantities needed against the stock, costs rolled
// up), printed, then optionally turned into unload and load movements or a
// transfer between deposits.

#include "lib/distinta/sviluppo_distinta.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace vorn {

namespace report {
class Report;
}

class TFM_SSDBCFA : public Stampa_selezione
{
public:
    explicit TFM_SSDBCFA(QWidget *owner);
    ~TFM_SSDBCFA() override;

    bool Conferma() override; // TB_ELABORAClick
    void Pulizia() override;  // Azzera_variabili

    QLineEdit *ED_CODICE = nullptr;
    QComboBox *CB_COSTO = nullptr, *CB_DEPUSCITA = nullptr, *CB_DEPENTRATA = nullptr, *CB_ENTRATA = nullptr,
              *CB_USCITA = nullptr;
    ui::DateEdit *ME_DATA = nullptr;
    ui::AlignEdit *AE_QTA = nullptr, *AE_LIVELLO = nullptr, *AE_CODCAUSAS = nullptr, *AE_CODCAUSAC = nullptr,
                  *AE_CODCAUSAT = nullptr, *AE_COMMESSA = nullptr;
    ui::DescLabel *LB_D_CODICE = nullptr, *LB_D_CAUSALES = nullptr, *LB_D_CAUSALEC = nullptr, *LB_D_CAUSALET = nullptr,
                  *LB_D_COMMESSA = nullptr;
    QGroupBox *GB_TRASFERIMENTO = nullptr;

    // Lookups.
    void BTR_CODICEClick();
    void BTR_CAUSALEClick(int quale); // 0 unload, 1 load, 2 transfer
    void BTR_COMMESSAClick();

    // The designer (not modal) on the calculation's or the movements'
    // template (IM_CALCOLO, IM_MOVIMENTI); nothing without a template file.
    void Disegna(bool movimenti);

    // The first and last movement numbers of the last run (0 none).
    int Primo_movimento() const { return m_primo; }
    int Ultimo_movimento() const { return m_ultimo; }

protected:
    bool formShow() override;
    void exitEdit(QWidget *w) override;

private:
    bool Crea_calcolo();
    void Scrivi_calcolo(const Sviluppo_distinta &s);
    bool Prodotto_valido(const QString &codice);
    void Esci_causale(int quale);
    bool Causale_valida(int numero, int quale, QString *descrizione) const;
    void Genera_movimenti(const Sviluppo_distinta &s);
    void Stampa_calcolo();
    void Stampa_movimenti();

    std::unique_ptr<Tabella> m_calcolo;
    QString m_prodotto; // the validated product
    int m_causale[3] = {0, 0, 0};
    bool m_depositi = false;
    int m_primo = 0, m_ultimo = 0;
    std::unique_ptr<report::Report> m_movimenti; // the movements' print
    bool m_modello_calcolo = false, m_modello_movimenti = false;
};

inline TFM_SSDBCFA *FM_SSDBCFA = nullptr;

} // namespace vorn
