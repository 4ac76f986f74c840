#pragma once
// " Imballi - Generazione movimenti di apertura": the customers' packaging
// balances of the previous year carried into the current one as opening
// movements (lib/ripristini/apertura_imballi.h). The tables stay exclusive
// while the form is open.

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QLabel;

namespace vorn {

class TFM_SEIMBAPE : public Lavoro_base
{
public:
    explicit TFM_SEIMBAPE(QWidget *owner = nullptr);
    ~TFM_SEIMBAPE() override;

    void Azzera_variabili() override;
    void Lavoro(int tag) override;
    // The previous year's folder, found at show ("" when none).
    const QString &Area_precedente() const { return m_precedente; }

    ui::DateEdit *ME_DATA = nullptr;
    QLabel *LB_AREA = nullptr;

protected:
    bool formShow() override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    QString m_precedente;
    bool m_azzeramento = false;
};

extern TFM_SEIMBAPE *FM_SEIMBAPE;

} // namespace vorn
