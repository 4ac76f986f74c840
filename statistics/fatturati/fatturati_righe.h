#pragma once
// The frame of the turnover-by-years forms over document lines (articles,
// customers and articles): "Documenti", "Calcolo Qtà", "Calcolo anni" (the
// span of the first n years), the article selection panel, the result grid
// of six yearly amounts and six yearly quantities, the quantity rule of the
// grid, the print and the workbook (quantities only on rows that do not
// mix articles, or on every row when the member carries them up), the
// year captions.

#include "statistics/comune/statistica_base.h"

#include "lib/statistiche/fatturati/fatturati_articoli.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>

class QProgressBar;

namespace vorn {

class Filtri_articoli_statistica;
struct Contratto_stampa_statistica;

class Fatturati_righe : public Statistica_base
{
public:
    Fatturati_righe(QWidget *owner, Configurazione_statistica configurazione);
    ~Fatturati_righe() override;

    void Azzera_variabili() override;
    void TB_EXCELClick() override;

    // The workbook's plan of the last run.
    virtual Piano_statistica Piano_cartella() const;

    ui::ComboBox *CB_DOC = nullptr, *CB_QTA = nullptr, *CB_ANNI = nullptr;
    Filtri_articoli_statistica &Articoli() { return *m_articoli; }
    const Filtri_articoli_statistica &Articoli() const { return *m_articoli; }

    // Set by the checks of a run.
    int Livello_articolo = 0;
    // Moved by each statement of a run (Barra_selezioni puts it).
    QProgressBar *ProgressBar1 = nullptr;

protected:
    // "Documenti", "Calcolo Qtà" (beside it when accanto), the member's
    // rows (dopo_qta), "Calcolo anni".
    void Campi_documenti(const std::function<void()> &dopo_qta = {}, bool accanto = false);
    void Campi_articoli();
    // The grid: the levels, "FATTURATO" and "QUANTITA'".
    // larghezza_livelli: pixels of each level column.
    // decimali_fissi: the quantities' group sums with three decimals
    // always, else trailing zeros dropped.
    void Griglia_anni(int larghezza_livelli, bool decimali_fissi = false);
    // ProgressBar1, the last row of the selections.
    void Barra_selezioni();

    bool Apri_tabelle() override;
    // The member's own tables, after the article tables.
    virtual bool Apri_tabelle_form() { return true; }
    // The date, level and period checks, the years read and the article level.
    bool Controlli() override;
    void Dopo_caricamento() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    int Tag() const override { return Anno_elaborazione; }
    void Prepara_stampa(report::Report &r) override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;

    Documenti_fatturato Documenti() const;
    // Quantities carried up to every level (the customer and article form's choice).
    virtual bool Riporto_quantita() const { return false; }
    // The quantities' sum in the grid's footer.
    virtual bool Piede_quantita() const { return false; }
    // The rounding of the workbook's quantity subtotals.
    virtual int Decimali_quantita_cartella() const { return 2; }
    // The level codes of the form's list (1 for its first item).
    virtual int Codice_livello(Livello l) const = 0;
    virtual QString Descrizione_livello(int codice) const = 0;
    virtual QString Prefisso_livello(int codice) const = 0;
    virtual QString Titolo_cartella_livello(Livello l) const;
    virtual QString Titolo_cartella() const = 0;
    virtual QString File_excel() const = 0;
    // The heading labels of the print; LBS_INTE1 is the member's.
    virtual QString Intestazione_1() const { return Articoli_intestazione(); }
    virtual QString Intestazione_2() const;
    QString Articoli_intestazione() const;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    Contratto_stampa_statistica Contratto() const;

    // The quantity columns shown on the group rows of level k and deeper (1
    // the outermost), 0 on every row; a level above the levels: never.
    int Quantita_da_livello() const;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_tab;
    std::unique_ptr<Filtri_articoli_statistica> m_articoli;
};

} // namespace vorn
