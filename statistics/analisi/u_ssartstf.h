#pragma once
// " Articoli - Statistica % Peso su Fatturato": how much each article or
// article grouping (up to four levels) weighs on the turnover and on the
// quantity sold in a period, against the grand total and each enclosing
// group, with the cost and the margin when asked; the grouped grid, the
// print and the workbook.

#include "platform/ui/widgets_fwd.h"
#include "statistics/comune/statistica_base.h"

#include <memory>

namespace vorn {

class Filtri_articoli_statistica;
struct Piano_statistica;

class TFM_SSARTSTF : public Statistica_base
{
public:
    explicit TFM_SSARTSTF(QWidget *owner);
    ~TFM_SSARTSTF() override;

    void Azzera_variabili() override;
    void TB_EXCELClick() override;

    // The workbook of the last run.
    Piano_statistica Piano_cartella() const;

    ui::ComboBox *CB_DOC = nullptr, *CB_TIPOLISTA = nullptr, *CB_QTA = nullptr, *CB_COSTO = nullptr,
                 *CB_ORDINA = nullptr;
    Filtri_articoli_statistica &Articoli() { return *m_articoli; }

    // TAB_MAG: list prices with VAT (SCORPORO "S", any case) and the margin
    // without password (ATINPTOT exactly "S").
    bool Prezzi_ivati = false, Margine_senza_password = false;
    // The last run: the period bounds ("" none) and the grand totals.
    QString Periodo_dal, Periodo_al;
    double Totale_fatturato = 0, Totale_quantita = 0, Totale_costo = 0, Totale_fatturato_con_costo = 0;
    int Totale_senza_costo = 0;
    double Margine_totale = 0;

protected:
    QWidget *Primo_campo() const override;
    bool Apri_tabelle() override;
    bool Controlli() override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    void Dopo_caricamento() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    int Tag() const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_tab;
    std::unique_ptr<Filtri_articoli_statistica> m_articoli;
    bool m_costo = false; // the last run asked a cost
};

extern TFM_SSARTSTF *FM_SSARTSTF;

// The built-in layout of the print.
QByteArray Layout_quota_articoli();

} // namespace vorn
