#pragma once
// "Articoli - Variazione Listini": up to eight price lists or the last cost
// of the articles of the selection varied at once. F10 computes the new
// values into the work table _ARTXVLI (the articles untouched); the page
// "Lista" shows it for review (new values, percentages and, after the
// administrator password, the source values edited; lines chosen with
// "sel."), and " Conferma la variazione" writes the chosen lines under the
// whole-table locks of ARTICOLI and LISTINI in one posting bracket. The
// list comparison shows the difference of two lists with and without VAT,
// prints it and exports it into a workbook made from a template.

#include "batch/lavoro_articoli.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>

#include <array>
#include <memory>

class QComboBox;

namespace vorn {

namespace report {
class Pipeline;
class Report;
} // namespace report

class TFM_SEARTVLI : public Lavoro_articoli
{
public:
    explicit TFM_SEARTVLI(QWidget *owner);
    ~TFM_SEARTVLI() override;

    void Lavoro(int tag) override;
    void Azzera_variabili() override;

    ui::CodeEdit *ED_ALQIVA = nullptr;
    ui::LookupButton *BTR_ALQIVA = nullptr;
    ui::DateEdit *ME_DATAAGG = nullptr, *ME_DATAVAR = nullptr;
    static constexpr int kRighe = 8;
    std::array<QComboBox *, kRighe> CB_AGGIORNA{}, CB_LISTINO{}, CB_TIPORIC{}, CB_DECIMALI{}, CB_ARROTONDA{},
        CB_RICAUT{};
    std::array<ui::AlignEdit *, kRighe> AE_LISTINO{}, AE_RICARICO{};

    ui::PageControl *PC_PAGINE = nullptr;
    QWidget *dxTS_SELEZIONI = nullptr, *dxTS_LISTA = nullptr, *dxTS_DIFFERENZE = nullptr;
    ui::WorkGrid *DBG_ART = nullptr, *DBG_DIF = nullptr;
    ui::ToolButton *TB_CONLIS = nullptr, *TB_ABILITA = nullptr, *TB_DELART = nullptr, *TB_LISDEF = nullptr;
    ui::ToolButton *ToolButton4 = nullptr, *ToolButton6 = nullptr, *TB_CARTELLA = nullptr;
    ui::ToolButton *Image4 = nullptr; // the template's designer, on the selection page

    // The review's buttons and keys.
    void TB_CONLISClick();
    void TB_ABILITAClick();
    void TB_DELARTClick();
    void TB_LISDEFClick();
    void DBG_ARTSelezionaClick(); // the "sel." column header
    void ToolButton4Click();      // " Lista"
    void ToolButton6Click();      // " Esporta in Excel"
    void TB_CARTELLAClick();
    void Image4Click();
    void CB_AGGIORNAChange(int riga);
    void CB_TIPORICChange(int riga);

    // The work table (the review's and the comparison's rows).
    Tabella &Lavoro_tabella();

protected:
    std::vector<Tabella *> Tabelle() override;
    bool formShow() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Dati;
    std::unique_ptr<Dati> d;
    bool m_dimensionata = false;
    void Apri_lista();
    void Colonne_lista();
    bool Cella_valida(uint32_t rec, const QString &campo, QString &testo);
    void Selezione_tutti(bool seleziona);
    // The comparison's template loaded (a missing one shown: null) and the
    // work table's rows for it.
    std::unique_ptr<report::Pipeline> Modello(report::Report &r);
};

extern TFM_SEARTVLI *FM_SEARTVLI;

} // namespace vorn
