#pragma once
// " DDT - Trasferimento documenti a negozi": the head office's transport
// documents made out to its shops become shop delivery packages. F10 lists
// the shops a package can go to; the ticked shops get one package per
// document of the selection in their transfer folder, the report of the
// transfer, the archives and, when asked, the upload to the firm's site.

#include "exchange/tasti_scambi.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QStackedWidget;

namespace vorn {

class Selezione_documenti;
struct Layout_stampa;
class Tabella;

class TFM_SEDDTTDN : public Form_scambi
{
public:
    explicit TFM_SEDDTTDN(QWidget *owner);
    ~TFM_SEDDTTDN() override;

    void Azzera_variabili();
    // F10: the shops offered, in the grid.
    bool TB_ELABORAClick();
    // The tick of the current shop toggled.
    void DBG_NEGClick();
    // The transfer of the ticked shops.
    void TB_GENERAClick();

    // The report's built-in layout (the template "DDT - Trasferimento.RTM"
    // of Area_modelli comes first).
    static Layout_stampa Layout_trasferimento();

    Tabella &Negozi_offerti(); // _NEGTRA
    Tabella &Rapporto();       // _NEGREP

    std::unique_ptr<Selezione_documenti> selezione;
    ui::CodeEdit *ED_SIGLA = nullptr;
    ui::WorkGrid *DBG_NEG = nullptr;
    QStackedWidget *PN_PAGINE = nullptr;
    QWidget *PN_SELEZIONE = nullptr;

protected:
    bool formShow() override;

private:
    struct Impl;
    void Stampa();
    // False when the site could not be reached (its message shown).
    bool ZipDati();
    std::unique_ptr<Impl> m;
};

extern TFM_SEDDTTDN *FM_SEDDTTDN;

} // namespace vorn
