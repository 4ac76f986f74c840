#pragma once
// " Articoli - Variazione Codici IVA": one sales VAT code replaced by
// another on the articles of the selection, written all together or not at
// all.

#include "batch/lavoro_articoli.h"
#include "platform/ui/widgets_fwd.h"

namespace vorn {

class TFM_SEARTVCI : public Lavoro_articoli
{
public:
    explicit TFM_SEARTVCI(QWidget *owner);
    ~TFM_SEARTVCI() override;

    void Lavoro(int tag) override;

    ui::CodeEdit *ED_ALQOLD = nullptr, *ED_ALQNEW = nullptr;
    ui::LookupButton *BTR_ALQOLD = nullptr, *BTR_ALQNEW = nullptr;

    // The filter of the sales VAT codes (xBase and SQL forms).
    static QString Filtro_iva_vendite();
    static QString Filtro_iva_vendite_sql();

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    void BTR_ALQClick(int tag);
};

extern TFM_SEARTVCI *FM_SEARTVCI;

} // namespace vorn
