#pragma once
// TFM_FILTROSTA: prints the browsed table (or the filter result) as a
// columnar list without a prepared template. The ticked columns, in the
// order they were ticked, are laid out at run time on an A4 page in one or
// more rows of captions and values; the designer then opens on its preview.

#include "admin/filtro_campi.h"
#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <memory>
#include <vector>

class QTreeWidget;

namespace vorn {

class SqlRowSet;

namespace report {
class Pipeline;
class Report;
} // namespace report

struct Richiesta_stampa
{
    Table *tabella = nullptr;             // field types and widths; the data without a filter
    std::vector<Colonna_griglia> colonne; // of the grid in use, in its column order
    SqlRowSet *righe = nullptr;           // the filter result while a filter is in use
    QString titolo;                       // the sheet title
};

class TFM_FILTROSTA : public ui::FunctionForm
{
public:
    explicit TFM_FILTROSTA(QWidget *owner = nullptr);
    ~TFM_FILTROSTA() override;

    static TFM_FILTROSTA *Crea(QWidget *owner, Richiesta_stampa &richiesta);
    static void Apri(QWidget *owner, Richiesta_stampa &richiesta);

    QTreeWidget *dxTL_CAMPI, *dxTL_ORDINE;
    ui::ToolButton *BT_CHIUDI, *ToolButton5, *ToolButton1;
    ui::StatusBar *SB_INFO;

    // The report and its pipeline PP_STAMPA.
    report::Report &RP_STAMPA() { return *m_report; }

    void dxTL_CAMPIDblClick(); // also Enter: inverts the tick of the focused row
    void dxTL_CAMPISelezioneClick();
    void ToolButton1Click(); // " Ripristina le selezioni"
    void ToolButton5Click(); // " Confema la Lista": builds it, the designer on its preview
    // Builds the columns in print order (ToolButton5Click then opens the designer).
    void Costruisci_lista();

    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

protected:
    bool formShow() override;

private:
    void Inverti(int riga);
    void Disponi_colonne();

    Richiesta_stampa *m_richiesta = nullptr;
    std::unique_ptr<report::Report> m_report;
    std::unique_ptr<report::Pipeline> m_pipeline;
};

extern TFM_FILTROSTA *FM_FILTROSTA;

} // namespace vorn
