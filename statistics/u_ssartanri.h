#pragma once
// " Articoli - Analisi Riordino": for the selected articles, what customers
// ordered in the windows of three years (by size class), the committed
// quantity, the urgency and the reorder quantity of each year, and the
// return shares of the year before; one SQL chain, the result in the grid.

#include "reports/lista_stampa.h"

#include "lib/statistiche/analisi_riordino.h"

#include <memory>

namespace vorn {

class Selezione_articoli;

namespace ui {
class AlignEdit;
class CodeEdit;
class DateEdit;
class DescLabel;
} // namespace ui

class TFM_SSARTANRI : public Lista_stampa
{
public:
    explicit TFM_SSARTANRI(QWidget *owner);
    ~TFM_SSARTANRI() override;

    void Azzera_variabili() override;

    std::unique_ptr<Selezione_articoli> Pannello;
    ui::CodeEdit *ED_TIPOCAU1 = nullptr, *ED_TIPOCAU2 = nullptr;
    ui::DescLabel *LB_D_TIPOCAU1 = nullptr, *LB_D_TIPOCAU2 = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATAINIPRE = nullptr, *ME_DATAFINPRE = nullptr,
                 *ME_DATAIMP = nullptr;
    ui::AlignEdit *AE_PERORD = nullptr, *AE_PERURG = nullptr, *AE_PERRIO = nullptr, *AE_PERRIO1 = nullptr,
                  *AE_PERRIO2 = nullptr;
    QLabel *LB_PERRIO = nullptr, *LB_PERRIO1 = nullptr, *LB_PERRIO2 = nullptr;

    // The run's selection (after the checks).
    const Selezione_riordino &Selezione() const { return m_sel; }

protected:
    bool formShow() override;
    QWidget *Primo_campo() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    bool Interroga() override;
    void Istruzione(QString &, std::vector<SqlValue> &) const override {}
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    void Causa(ui::CodeEdit *e, ui::DescLabel *l);

    std::unique_ptr<Tabella> m_catalogo, m_articoli, m_fornitori, m_cause;
    std::unique_ptr<SqlConnection> m_sql;
    Selezione_riordino m_sel;
};

extern TFM_SSARTANRI *FM_SSARTANRI;

} // namespace vorn
