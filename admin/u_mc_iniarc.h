#pragma once
// TFM_MC_INIARC: initialisation of the data of a work area for a new year.
// Every catalogued table whose name occurs in the list of treated tables is
// emptied, loses the chosen year's records, or gets its progressives and
// counters set to zero, by a rule of its own. Cannot be undone.

#include "lib/archivi/archivi.h"
#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <functional>

class QComboBox;
class QProgressBar;

namespace vorn {

// The list of treated tables: a table is treated when its name occurs in it.
extern const char *const kTabelle_inizializzate;

class TFM_MC_INIARC : public ui::FunctionForm
{
public:
    explicit TFM_MC_INIARC(QWidget *owner = nullptr);
    ~TFM_MC_INIARC() override;

    void TB_Click();
    void TB_EXITClick();
    void Azzera(const QString &nome, bool intera, bool in_area_anno);

    int Anno_da_inizializzare = 0;
    QComboBox *Anni() const { return CB_ANNO; }

protected:
    bool formShow() override;

private:
    bool Apri(const QStringList &nomi);
    void Chiudi_tabelle();
    // Every record in natural order, the gauge counting them.
    void Scorri(const std::function<void()> &riga);
    bool Azzera_tabelle_chieste(const QString &nome, bool in_area_anno);

    Tabella TABM1{QStringLiteral("TABM1")}, TABM2{QStringLiteral("TABM2")}, TABELLA{QStringLiteral("TABELLA")};
    Tabella TABE[5];
    QComboBox *CB_ANNO;
    QWidget *TB_TASTI;
    QProgressBar *Gauge;
};

extern TFM_MC_INIARC *FM_MC_INIARC;

} // namespace vorn
