#pragma once
// New year areas (TFM_NEWCOP) and new two-level company structures
// (TFM_COPDIT), both made by copying the current area.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

class QLineEdit;
class QLabel;

namespace vorn {

class TFM_NEWCOP : public ui::FunctionForm
{
public:
    explicit TFM_NEWCOP(QWidget *owner = nullptr, bool struttura = false);
    QLineEdit *ED_NEWDIR, *ED_NEWAREA = nullptr, *ED_DI_RAGIONE, *AE_DI_ANNOLAV;
    ui::DateEdit *ME_DI_DATAILA, *ME_DI_DATAFLA;
    QLabel *LB_AREAPRI, *LB_AREACOM, *LB_AREA;
    ui::StatusBar *SB_NEWCOP; // SB_COPDIT on the structure form
    void Azzera_variabili();
    void Exit_campo(QWidget *w);
    bool Conferma(); // true when the area was created

protected:
    bool formShow() override;
    void exitEdit(QWidget *w) override { Exit_campo(w); }
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    bool m_struttura;
    int m_anno = 0;
    QString m_inizio, m_fine;
};

class TFM_COPDIT : public TFM_NEWCOP
{
public:
    explicit TFM_COPDIT(QWidget *owner = nullptr) : TFM_NEWCOP(owner, true) {}
};

extern TFM_NEWCOP *FM_NEWCOP;
extern TFM_COPDIT *FM_COPDIT;

// Folder names: letters, digits and "-_." only; trailing blanks dropped.
bool Nome_cartella_valido(const QString &nome);

} // namespace vorn
