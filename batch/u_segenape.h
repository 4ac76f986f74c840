#pragma once
// " Generazione Movimenti di Apertura Giacenze Articoli": the previous
// year's stock of every article carried into the current area as opening
// inventory movements (lib/ripristini/apertura_giacenze.h), or, from the
// icon before "Area prelevamento", only the previous year's sold quantity.
// The tables stay exclusive while the form is open.

#include "batch/lavoro_base.h"

#include <memory>

class QLineEdit;

namespace vorn {

class Tabella;

namespace ui {
class AlignEdit;
class ComboBox;
class DateEdit;
class DescLabel;
class LookupButton;
} // namespace ui

class TFM_SEGENAPE : public Lavoro_base
{
public:
    explicit TFM_SEGENAPE(QWidget *owner = nullptr);
    ~TFM_SEGENAPE() override;

    void Azzera_variabili() override;
    // The generation (TB_CONF, F10).
    void Lavoro(int tag) override;
    // The sold-quantity carry-over.
    void JvImageSquare1Click();
    void BTR_CAUSALEClick();
    void BTR_AREAPREClick();
    int Causale() const { return m_causale; }

    ui::DateEdit *ME_DATA = nullptr;
    ui::AlignEdit *AE_CODCAUSA = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr, *BTR_AREAPRE = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr;
    QLineEdit *DE_AREAPRE = nullptr;
    ui::ComboBox *CB_COSTO = nullptr;
    ui::ToolButton *JvImageSquare1 = nullptr;

protected:
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    struct Tabelle;
    void Cerca_causale_campo(bool lista);
    bool Area_valida(bool depositi);
    std::unique_ptr<Tabelle> m_t;
    int m_causale = 0;
    bool m_depositi = false;
    bool m_azzeramento = false;
    QString m_testo_entrata;
};

extern TFM_SEGENAPE *FM_SEGENAPE;

// The causal of an opening typed in campo (kept when it is the accepted
// one, forgotten when 0, else looked up and the list opened when it does
// not pass the filter) or chosen from the list (lista): the record
// accepted, 0 for none, its description shown.
int Causale_apertura(ui::AlignEdit *campo, ui::DescLabel *descrizione, int accettata, Tabella &causamag,
                     const char *filtro_xbase, const char *filtro_sql, bool lista);

} // namespace vorn
