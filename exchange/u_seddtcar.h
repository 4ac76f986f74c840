#pragma once
// " Carico - Carico automatico DDT": the shop fetches the delivery packages
// the head office left on the firm's site for it, checks each one and lists
// them with their lines; the ticked packages become stock load movements
// (each in its own posting bracket, see consegne_negozi.h) and the lines of
// the ticked and loaded ones can be printed.

#include "exchange/tasti_scambi.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QStackedWidget;

namespace vorn {

class Tabella;

class TFM_SEDDTCAR : public Form_scambi
{
public:
    explicit TFM_SEDDTCAR(QWidget *owner);
    ~TFM_SEDDTCAR() override;

    void Azzera_variabili();
    // F10: download and listing; true when the list is shown.
    bool TB_ELABORAClick();
    // The tick of the current package row toggled (with its refusals).
    void DBG_ZIPClick();
    // The load of the ticked packages.
    void TB_GENERAClick();
    // The lines of the ticked and loaded packages printed.
    void TB_STAMPAClick();
    // The designer on the print's template (Image5, beside AE_NUMERO).
    void Image5DblClick();
    // The print without a template: the document's number, date and
    // supplier on its first line, a grey rule under each document.
    static QByteArray Layout_interno();

    Tabella &Pacchetti(); // _FILEZIP
    Tabella &Righe();     // _NEGDDTC

    ui::AlignEdit *AE_NUMERO = nullptr, *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    ui::DateEdit *ME_DATA = nullptr, *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::WorkGrid *DBG_ZIP = nullptr, *DBG_DET = nullptr;
    QStackedWidget *DX_PAGINE = nullptr;
    QWidget *dxTS_SELEZIONI = nullptr, *dxTS_LISTA = nullptr;
    ui::ToolButton *TB_STAMPA = nullptr, *Image5 = nullptr;

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Impl;
    bool Controlla_negozio();
    void Mostra_righe();
    void Stato_lista();
    bool Riapri_archivi();
    std::unique_ptr<Impl> m;
};

extern TFM_SEDDTCAR *FM_SEDDTCAR;

} // namespace vorn
