#pragma once
// " Articoli - Importazione": articles, or the items of the supplier
// catalogue, created and updated from the first sheet of a workbook or a
// CSV file. "Selezioni" takes the kind of update, the start row, the
// supplier and the values of new records, and F10 reads the whole sheet
// into memory; "Lista" maps the sheet's columns to the fields, and F10
// imports the rows in one posting bracket after a safety copy of the
// article files.

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <vector>

class QComboBox;
class QTabWidget;

namespace vorn {

struct Campo_importazione;

class TFM_SEARTIMPORT : public Lavoro_base
{
public:
    explicit TFM_SEARTIMPORT(QWidget *owner);
    ~TFM_SEARTIMPORT() override;

    void Lavoro(int tag) override;
    void Azzera_variabili() override;
    void CB_SELEZIONEChange();
    // F10 on each page.
    void TB_CONFClick() { Esegui(0); }
    void TB_IMPORTAClick() { Esegui(1); }
    void BTR_ZFORNClick();
    void BTR_MCSSFORABClick();
    // The lookup of a code field (ED_CATEGORIA ...).
    void BTR_CodiceClick(QWidget *campo);

    // The mapping list: its rows (the work table _ARTIMP).
    Tabella &Mappatura();
    std::vector<Campo_importazione> Campi() const;

    QTabWidget *DX_DOCUMENTO = nullptr;
    QWidget *dxTS_DATI = nullptr, *dxTS_LISTA = nullptr;
    ui::ToolButton *TB_IMPORTA = nullptr;
    QComboBox *CB_SELEZIONE = nullptr;
    ui::AlignEdit *AE_RIGA = nullptr, *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    ui::CodeEdit *ED_ZFORN = nullptr, *ED_UNITA_MISU = nullptr, *ED_ALIQUOTA = nullptr, *ED_CLASCONTI = nullptr,
                 *ED_CATEGORIA = nullptr, *ED_TIPO_PROD = nullptr, *ED_GRUPPO = nullptr;
    ui::CodeEdit *ED_STATUS[5] = {};
    ui::DescLabel *LB_D_FORNITORE = nullptr, *LB_D_MCSS = nullptr, *LB_D_ALIQUOTA = nullptr;
    ui::WorkGrid *DTL_ARTICOLI = nullptr;

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    void Primo_passo();
    void Importazione();
    bool Uscita_codice(QWidget *campo, bool lista);
    void Uscita_sigla();
    void Uscita_fornitore(bool sottoconto);
    struct Impl;
    std::unique_ptr<Impl> m;
};

extern TFM_SEARTIMPORT *FM_SEARTIMPORT;

} // namespace vorn
