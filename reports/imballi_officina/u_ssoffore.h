#pragma once
// " Schede Officina - Report Ore Lavorate": the workshop mechanics over a
// period, day by day, the time available against the time worked on the job
// sheets and the labour time sold, by kind of intervention, with
// productivity, efficiency and yield per mechanic and overall. A day grid
// grouped by mechanic and month, a summary grid per mechanic, the print
// with its closing summary, the Excel export of the grid in focus.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Intervallo_nominativi;

class TFM_SSOFFORE : public Lista_stampa
{
public:
    explicit TFM_SSOFFORE(QWidget *owner);
    ~TFM_SSOFFORE() override;

    void Azzera_variabili() override;
    void TB_EXCELClick() override;
    static QByteArray Layout_interno();

    ui::CodeEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr;
    ui::LookupButton *BTR_CODICEINI = nullptr, *BTR_CODICEFIN = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::ComboBox *CB_SELEZIONE = nullptr, *CB_GIORNI = nullptr, *CB_TIPOSCHEDE = nullptr;
    // The summary grid (DBG_RIE); the day grid is Lista().
    Lista_selezione *Riepilogo() const { return m_riepilogo.get(); }

protected:
    bool formShow() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool Interroga() override;
    void Carica_griglia() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    std::unique_ptr<report::Pipeline> Pipeline_designer() override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Intervallo_nominativi> m_intervallo;
    std::unique_ptr<Lista_selezione> m_riepilogo;
    bool m_minuti = false;
};

extern TFM_SSOFFORE *FM_SSOFFORE;

} // namespace vorn
