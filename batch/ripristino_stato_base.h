#pragma once
// The twin forms that recompute the delivery state of customer or supplier
// orders for the orders chosen by date, number and sigla.

#include "batch/lavoro_base.h"

class QFormLayout;

namespace vorn {

namespace ui {
class AlignEdit;
class CodeEdit;
class DateEdit;
} // namespace ui

class Ripristino_stato_base : public Lavoro_base
{
public:
    Ripristino_stato_base(QWidget *owner, const QString &nome, const QString &titolo, bool fornitori);
    void Azzera_variabili() override;
    void Lavoro(int tag) override;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;

private:
    bool m_fornitori;
};

} // namespace vorn
