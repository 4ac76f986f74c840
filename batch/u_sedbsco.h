#pragma once
// " Distinta Base - Sostituzione Componenti": F10 lists in _DBSCO every
// bill-of-materials row that names the component, all ticked; " Conferma
// la sostituzione" gives the ticked rows the new component, under ARTCOM
// locked whole and in one bracket (lib/ripristini/sostituzione_componenti.h).

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

namespace vorn {

class Tabella;

class TFM_SEDBSCO : public Lavoro_base
{
public:
    explicit TFM_SEDBSCO(QWidget *owner);
    ~TFM_SEDBSCO() override;

    void Azzera_variabili() override;
    // F10: the first phase, or the second while the list is shown.
    void Lavoro(int tag) override;
    void TB_GENERAClick();
    // The tick of the current row (on the selection column).
    void DBG_SCOClick();
    // The header of the selection column: every row the opposite of the first.
    void DBG_SCOColumnClick(int colonna);
    void BTR_CODICEClick(bool nuovo);

    ui::CodeEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr;
    ui::LookupButton *BTR_CODICEINI = nullptr, *BTR_CODICEFIN = nullptr;
    ui::WorkGrid *DBG_SCO = nullptr;
    ui::ToolButton *TB_GENERA = nullptr;
    QWidget *Pannello_input = nullptr;
    Tabella &Lavoro_dbsco() { return *m_lavoro; }

protected:
    bool formShow() override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    void Mostra_lista(bool lista);

    std::unique_ptr<Tabella> m_artcom, m_articoli, m_lavoro;
    QString m_vecchio, m_nuovo;
    bool m_azzeramento = false;
};

extern TFM_SEDBSCO *FM_SEDBSCO;

} // namespace vorn
