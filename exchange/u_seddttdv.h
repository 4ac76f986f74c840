#pragma once
// " DDT - Trasferimento documenti a vettore": the transport documents of a
// period and causal go to the carrier as the fixed-width file DDTTRA.TXT
// (see ddt_vettore.h), printed first and then zipped where the user says.

#include "exchange/tasti_scambi.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

namespace vorn {

class Selezione_documenti;
class Tabella;

class TFM_SEDDTTDV : public Form_scambi
{
public:
    explicit TFM_SEDDTTDV(QWidget *owner);
    ~TFM_SEDDTTDV() override;

    void Azzera_variabili();
    // F10: the run.
    void TB_GENERAClick();
    void BTR_CAUSALEClick();

    Tabella &Righe(); // _DDTXVET

    // The causals a carrier's file is made of (document kind B or Y,
    // customer, issued, counter 1 to 5).
    static const QString Filtro_causali, Filtro_causali_sql;
    // The print without a template: one line per row, the document's
    // number, date and customer on its first line, a rule under each.
    static QByteArray Layout_interno();

    ui::DateEdit *ME_DATAELAB = nullptr;
    std::unique_ptr<Selezione_documenti> selezione;
    ui::CodeEdit *ED_SIGLA = nullptr;
    ui::AlignEdit *AE_CODCAUSA = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr;

protected:
    bool formShow() override;
    void exitEdit(QWidget *w) override;

private:
    struct Impl;
    void Uscita_causale();
    std::unique_ptr<Impl> m;
};

extern TFM_SEDDTTDV *FM_SEDDTTDV;

} // namespace vorn
