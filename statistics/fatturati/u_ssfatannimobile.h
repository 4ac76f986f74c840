#pragma once
// " Fatturati - Anni a confronto - Mobile": the invoiced turnover of each
// month of the working year and of the year before, the progressive of the
// year before and the rolling twelve months of the working year, in whole
// euros, on one page with their chart; customers by attributes, articles
// by codes, one agent. The run prints at once and clears; the chart of the
// last run stays on the form.

#include "statistics/comune/statistica_base.h"

#include "lib/statistiche/piattaforma/anno_mobile.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

namespace vorn {

class Filtri_conti;
struct Serie_grafico;

class TFM_SSFATANNIMOBILE : public Statistica_base
{
public:
    explicit TFM_SSFATANNIMOBILE(QWidget *owner);
    ~TFM_SSFATANNIMOBILE() override;

    void Azzera_variabili() override;
    // "Regione da prov.": the region of the province chosen in the list.
    void BTR_REGPROVClick();
    // An article code field's list (ED_ACATEGORIA ...).
    void Lista_articolo(QLineEdit *campo);

    // The figures of the last run.
    const Anno_mobile &Valori() const { return m_valori; }
    int Anno() const { return m_anno; }

    QLineEdit *ED_CODISO = nullptr, *ED_STATUS = nullptr, *AE_COD_REG = nullptr, *AE_COD_AGE = nullptr,
              *ED_CATEGORIA = nullptr, *AE_COD_ZON = nullptr, *ED_PROV = nullptr;
    ui::CodeEdit *ED_GRUPPO = nullptr, *ED_REGIONE = nullptr, *ED_DACAP = nullptr, *ED_ACAP = nullptr;
    ui::LookupButton *BTR_REGPROV = nullptr;
    ui::CodeEdit *ED_ACATEGORIA = nullptr, *ED_TIPO_PROD = nullptr, *ED_AGRUPPO = nullptr, *ED_CLASSE = nullptr,
                 *ED_ARTSTATUS = nullptr, *ED_ARTSTATUSA = nullptr, *ED_ARTSTATUSB = nullptr, *ED_ARTSTATUSC = nullptr,
                 *ED_ARTSTATUSD = nullptr;

protected:
    QWidget *Primo_campo() const override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    bool Interroga() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override { return m_anno; }
    void Prepara_stampa(report::Report &r) override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;

private:
    std::vector<QLineEdit *> Campi_articolo() const;
    bool Cerca_articolo(QLineEdit *campo, bool lista);
    std::vector<Serie_grafico> Serie() const;

    std::unique_ptr<Filtri_conti> m_filtri;
    Anno_mobile m_valori;
    int m_anno = 0;
    QStringList m_province; // the provinces of "Regione da prov."
};

extern TFM_SSFATANNIMOBILE *FM_SSFATANNIMOBILE;

// The chart series of the figures: the monthly values (labels "gen 2024",
// "feb" .. "gen 2025" ..) and the progressive then rolling values.
std::vector<Serie_grafico> Serie_anno_mobile(const Anno_mobile &valori, int anno);

} // namespace vorn
