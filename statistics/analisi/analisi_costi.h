#pragma once
// An analysis form with the missing-cost grid: after a run that found
// articles or frames without a cost, the question; Yes shows the list in
// place of the selection, each cost typed written back to the article's
// last cost or the frame's cost; F10 in the grid runs the period again.

#include "platform/ui/widgets_fwd.h"
#include "statistics/comune/analisi_base.h"

#include <memory>

namespace vorn {

class Costi_mancanti;
struct Esito_analisi;

namespace report {
class Report;
}

class Analisi_costi : public Analisi_base
{
public:
    // lista: the component name of the missing-cost work table.
    Analisi_costi(QWidget *owner, Configurazione_analisi configurazione, QString lista);
    ~Analisi_costi() override;

    void Azzera_variabili() override;

    ui::WorkGrid *DBG_MOD = nullptr;
    QWidget *dxTS_COSTI = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::ComboBox *CB_COSTO = nullptr;

protected:
    // The rows every costed analysis opens with: the two dates of the
    // period and the cost rule, with the toolbar's captions.
    void Campi_periodo_costo();
    // The run's outcome; missing costs offered (Yes: the grid is shown).
    Esito Esito_costi(const Esito_analisi &e);
    // Shows or hides the subreports of a name.
    static void Mostra_sottoreport(report::Report &r, const char *nome, bool si);
    // Asks the question; Yes shows the grid (true: the run shows it).
    bool Offri_costi_mancanti();
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    QString m_lista;
    std::unique_ptr<Costi_mancanti> m_costi;
};

} // namespace vorn
