#pragma once
// Mechanics' attendance and leave by day: three month calendars (previous,
// current, next) marking the days with any record, and for the selected
// day a grid of the mechanics with their attendance (MECPRE) and leave
// (PERMESSI), typed in the grid and written on confirmation.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;

namespace vorn {

class Tabella;

class TFM_SEMECPRE : public ui::FunctionForm
{
public:
    explicit TFM_SEMECPRE(QWidget *owner = nullptr);
    ~TFM_SEMECPRE() override;

    // Today as the form takes it (empty: the system date).
    static inline std::function<QDate()> Orologio;

    ui::ToolButton *TB_EXIT = nullptr, *TB_CONF = nullptr, *TB_ANNULLA = nullptr, *TB_MODIFICA = nullptr;
    ui::StatusBar *SB_INFO = nullptr;
    ui::MonthCalendar *LMDGB_MESEP = nullptr, *LMDGB_MESEC = nullptr, *LMDGB_MESES = nullptr;
    // The spin button of the current month: its upper arrow goes a month
    // back, its lower one a month forward.
    QToolButton *SB_MESE_SU = nullptr, *SB_MESE_GIU = nullptr;
    QLabel *LB_OGGI = nullptr;
    ui::WorkGrid *DBG_ORE = nullptr;
    QLineEdit *ED_INPUT = nullptr;

    // The current month's reference date, one month before and after, and
    // the selected day.
    QDate Data_corrente, Data_precedente, Data_successiva, Giorno_selezionato;
    Tabella &Lavoro() { return *m_lavoro; }
    // MECCANI, MECPRE and PERMESSI as the form holds them.
    std::vector<Tabella *> Archivi() const { return {m_meccani.get(), m_mecpre.get(), m_permessi.get()}; }
    QString Testo_giorno() const { return m_testo_giorno; }

    void Azzera_variabili();
    void Calendario();
    void Visualizzainfo();
    void SB_MESEDownClick();
    void SB_MESEUpClick();
    void LB_OGGIClick();
    void LB_LABELClick(ui::MonthCalendar *calendario, int giorno);
    void TB_MODIFICAClick();
    // False when nothing was written (a cell being edited, a lock given
    // up, a failed write: the typed values stay in the grid).
    bool TB_CONFClick();
    void TB_ANNULLAClick();

protected:
    bool formShow() override;

private:
    QDate Oggi() const;
    void Imposta_mesi(const QDate &riferimento);
    void Fuoco(QWidget *ora);
    void Abilita_calendari(bool on);
    bool Tasto_griglia(QKeyEvent *e);
    std::shared_ptr<Tabella> m_meccani, m_mecpre, m_permessi, m_lavoro, m_tabm2;
    QString m_testo_giorno;
    bool m_in_griglia = false;
};

extern TFM_SEMECPRE *FM_SEMECPRE;

} // namespace vorn
