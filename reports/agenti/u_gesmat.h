#pragma once
// " Agenti - Gestione Maturato": the agents' instalments of a selection
// (lib/provvigioni/gestione_maturato.h) in a grid where the office corrects
// the collection date, the unpaid bank-receipt mark, the accrued mark, the
// paid mark and the payment date, then saves the changed rows into
// MATURATO or prints the selection.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/form_selezione.h"

#include <memory>

class QComboBox;
class QLabel;

namespace vorn {

class TFM_GESMAT : public Form_selezione
{
public:
    explicit TFM_GESMAT(QWidget *owner);
    ~TFM_GESMAT() override;

    void Azzera_variabili() override;
    // F10 in the selection: the run.
    void Esegui() override;
    // F10 in the grid: the save.
    void TB_MODIFICAClick();
    void TB_AIUTOClick();
    // The print of the selection; false when nothing printed.
    bool TB_STAMPAClick();
    void JvImageSquare44Click();
    // Enter on a mark of the current row.
    void Segna(const QString &campo);
    // A typed date of INCASSO or DATAPAG; false when refused.
    bool Valida_data(const QString &campo, QString &testo);
    // A click on a column's header: the sort.
    void DBG_LISColumnClick(int colonna);
    void _MATURAAfterScroll();

    Tabella &Lavoro();

    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATASCAINI = nullptr, *ME_DATASCAFIN = nullptr;
    QComboBox *CB_TIPO = nullptr;
    ui::ToolButton *TB_MODIFICA = nullptr, *TB_AIUTO = nullptr, *TB_STAMPA = nullptr, *JvImageSquare44 = nullptr;
    ui::WorkGrid *DBG_LIS = nullptr;
    QWidget *PN_INFO = nullptr, *dxTS_LISTA = nullptr;
    QLabel *LB_D_MAGENTE = nullptr, *LB_D_MCLIENTE = nullptr, *LB_D_TOTALE = nullptr;

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

extern TFM_GESMAT *FM_GESMAT;

} // namespace vorn
