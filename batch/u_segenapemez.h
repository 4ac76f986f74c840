#pragma once
// "Generazione Movimenti di Apertura Giacenze Mezzi": the vehicle frames in
// stock in the previous year's area carried into the current one as opening
// inventory movements (lib/ripristini/apertura_mezzi.h). The tables stay
// exclusive while the form is open.

#include "batch/lavoro_base.h"

#include <memory>

class QLineEdit;

namespace vorn {

namespace ui {
class AlignEdit;
class ComboBox;
class DateEdit;
class DescLabel;
class LookupButton;
} // namespace ui

class TFM_SEGENAPEMEZ : public Lavoro_base
{
public:
    explicit TFM_SEGENAPEMEZ(QWidget *owner = nullptr);
    ~TFM_SEGENAPEMEZ() override;

    void Azzera_variabili() override;
    // The generation (TB_CONF, F10).
    void Lavoro(int tag) override;
    void BTR_CAUSALEClick();
    void BTR_AREAPREClick();
    int Causale() const { return m_causale; }

    ui::DateEdit *ME_DATA = nullptr;
    ui::AlignEdit *AE_CODCAUSA = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr, *BTR_AREAPRE = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr;
    QLineEdit *DE_AREAPRE = nullptr;
    ui::ComboBox *CB_COSTO = nullptr;

protected:
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    int m_causale = 0;
    bool m_depositi = false;
    bool m_azzeramento = false;
    QString m_testo_entrata;
};

extern TFM_SEGENAPEMEZ *FM_SEGENAPEMEZ;

} // namespace vorn
