#pragma once
// " Articoli - Analisi Riordino": for the selected articles, what customers
// ordered in the windows of three years (by size class), the committed
// quantity, the urgency and the reorder quantity of each year, and the
// return shares of the year before; one SQL chain, the result in the grid.

#include "statistics/analisi/riordino_base.h"

#include "lib/statistiche/analisi/analisi_riordino.h"
#include "platform/ui/widgets_fwd.h"

namespace vorn {

class TFM_SSARTANRI : public Riordino_base
{
public:
    explicit TFM_SSARTANRI(QWidget *owner);
    ~TFM_SSARTANRI() override;

    void Azzera_variabili() override;
    // The return-cause lookups ("Tabella Causa Difetto").
    void BTR_TIPOCAUClick(int n);

    ui::CodeEdit *ED_TIPOCAU1 = nullptr, *ED_TIPOCAU2 = nullptr;
    ui::LookupButton *BTR_TIPOCAU1 = nullptr, *BTR_TIPOCAU2 = nullptr;
    ui::DescLabel *LB_D_TIPOCAU1 = nullptr, *LB_D_TIPOCAU2 = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATAINIPRE = nullptr, *ME_DATAFINPRE = nullptr,
                 *ME_DATAIMP = nullptr;
    ui::AlignEdit *AE_PERORD = nullptr, *AE_PERURG = nullptr, *AE_PERRIO = nullptr, *AE_PERRIO1 = nullptr,
                  *AE_PERRIO2 = nullptr;
    QLabel *LB_PERRIO = nullptr, *LB_PERRIO1 = nullptr, *LB_PERRIO2 = nullptr;

    // The run's selection (after the checks).
    const Selezione_riordino &Selezione() const { return m_sel; }
    // The layout printed when no template file exists.
    static QByteArray Layout_interno();

protected:
    bool Apri_altre(Tabella &catalogo) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    bool Interroga() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void Carica_griglia() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override { return m_anno; }
    Piano_cartella_analisi Piano_cartella() const override;

private:
    void Causa(ui::CodeEdit *e, ui::DescLabel *l);

    std::unique_ptr<Tabella> m_cause;
    Selezione_riordino m_sel;
};

extern TFM_SSARTANRI *FM_SSARTANRI;

} // namespace vorn
