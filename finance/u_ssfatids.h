#pragma once
// " Documenti - Incasso Fatture da scedenze": month by month, what the
// accounting program's open items record as collected on the sales
// documents of every year of the company, with the matured net share;
// filtered by payment period, customer, agent, customer status and
// category (chosen in a tick list). Grouped by year and month with sums.
// Print and workbook export. Read only.

#include "finance/lista_incassi.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QLabel;
class QTreeWidget;

namespace vorn {

class TFM_SSFATIDS : public Lista_incassi
{
public:
    explicit TFM_SSFATIDS(QWidget *owner);
    ~TFM_SSFATIDS() override;

    void Azzera_variabili() override;
    void Esegui() override;
    bool TB_LISTAClick() override;
    // " Raggruppa" / " Espande": every group collapsed or expanded.
    void Raggruppa(bool espandi);
    // The code chooser on ED_CLISTA (categoria false) or ED_CLICAT.
    void Apri_scelta(bool categoria);
    // Toggles the tick of a row of the chooser (0 is "TUTTI").
    void Spunta(int riga);
    // Leaves the chooser: the ticked codes into the target field.
    void Chiudi_scelta();

    ui::CodeEdit *ED_CLISTA = nullptr, *ED_CLICAT = nullptr;
    ui::LookupButton *BTR_CLISTA = nullptr, *BTR_CLICAT = nullptr;
    QTreeWidget *dxTL_STA = nullptr;
    QLabel *LB_BANDA_STA = nullptr; // the chooser's band caption
    ui::ToolButton *TB_RAGGRUPPA = nullptr, *TB_ESPANDE = nullptr;

protected:
    bool formShow() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

extern TFM_SSFATIDS *FM_SSFATIDS;

} // namespace vorn
