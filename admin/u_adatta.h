#pragma once
// TFM_ADATTA: adaptation of the work areas under AREA DATI to the program's
// data revision. Lists every area (company folder or company/year folder)
// with its company and year; the marked ones are adapted in turn.

#include "admin/adattamento.h"
#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorn {

class TFM_ADATTA : public ui::FunctionForm, private Adattamento::Vista
{
public:
    explicit TFM_ADATTA(QWidget *owner = nullptr);
    ~TFM_ADATTA() override;

    // Columns of DTL_DITTE.
    enum Colonna { ORDINE, SELEZIONA, DITTA, ESERCIZIO, NOME, AREA };

    void Azzera_variabili();
    void Leggeleditte();
    void TB_CONFClick();
    void TB_DISATTIVAClick();
    void TB_TASTIDblClick();
    void DTL_DITTEClick(); // toggles the focused row
    void TB_EXITClick();

    QTreeWidget *Lista() const { return DTL_DITTE; }
    bool Adattamento_forzato = false;
    Adattamento &Motore() { return m_motore; }

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    void Stato(const QString &t) override;
    void Pannello_ditta(const QString &t) override;
    void Pannello_exp(const QString &t) override;
    void Pannello_indice(const QString &t) override;
    QProgressBar *Gauge() override { return m_gauge; }
    void Colora(QTreeWidgetItem *riga);
    void Abilita(bool si);

    Adattamento m_motore;
    Tabella TABM1W{QStringLiteral("TABM1W")}, TABM2W{QStringLiteral("TABM2W")};
    QWidget *TB_TASTI;
    ui::ToolButton *TB_CONF, *TB_DISATTIVA;
    QTreeWidget *DTL_DITTE;
    QLabel *PN_D_DITTA, *PN_D_EXP, *PN_D_INDICE;
    QProgressBar *m_gauge;
};

extern TFM_ADATTA *FM_ADATTA;

} // namespace vorn
