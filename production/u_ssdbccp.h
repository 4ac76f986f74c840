#pragma once
// " Distinta Base - Ricalcolo Listini": the cost of a range of products from
// their bills of materials, the cost and the new prices of their packages on
// four lists, printed as product sheets and offered in a grid from which the
// chosen prices are written into the price lists.

#include "lib/distinta/ricalcolo_listini.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;

namespace vorn {

class TFM_SSDBCCP : public Stampa_selezione
{
public:
    explicit TFM_SSDBCCP(QWidget *owner);
    ~TFM_SSDBCCP() override;

    bool Conferma() override; // TB_ELABORAClick
    void Pulizia() override;  // Azzera_variabili
    bool TB_GENERAClick();
    // Image4DblClick: the designer on the product sheets of the last run
    // (_RSPDB) with the company record, when a template is loaded; then the
    // reset.
    void Disegna();
    // Toggles the selection of the package row of the grid.
    void Cambia_selezione(int proposta);
    // The lookups by the button's name: BTR_CODICEINI, BTR_CODICEFIN,
    // BTR_COMPONENTE, BTR_TIPO_PROD, BTR_STATUS .. BTR_STATUSD.
    void Ricerca(const QString &pulsante);

    QComboBox *CB_TIPOORD = nullptr, *CB_COSTO = nullptr, *CB_DECIMALI = nullptr;
    QComboBox *CB_LISTINO[kListini_ricalcolo] = {}; // P, R, C, E
    QLineEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr, *ED_COMPONENTE = nullptr, *ED_TIPO_PROD = nullptr;
    QLineEdit *ED_STATUS[5] = {};
    ui::DateEdit *ME_DATA = nullptr;
    ui::AlignEdit *AE_LIVELLO = nullptr;
    // The proposals grouped by product: band "Sel.", the new prices over
    // the current ones, band "Prodotto".
    ui::DataGrid *DBG_PRE = nullptr;
    ui::ToolButton *TB_GENERA = nullptr;
    const std::vector<Proposta_listino> &Proposte() const { return m_proposte; }
    Tabella *Tabella_proposte() const { return m_predb.get(); }
    Tabella *Tabella_calcolo() const { return m_calccp.get(); }
    Tabella *Tabella_schede() const { return m_rspdb.get(); }

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    void Cambia_ordine();
    void Mostra_griglia();
    // The grid's rows from the proposals, the focus on proposal corrente
    // (-1: the first package).
    void Righe_griglia(int corrente);
    std::array<int, kListini_ricalcolo> Listini_usati() const;

    std::vector<Proposta_listino> m_proposte;
    std::unique_ptr<Tabella> m_predb;  // the proposals' work table _PREDB, open while the grid shows
    std::unique_ptr<Tabella> m_calccp; // _CALCCP: the tree of the product in hand, open with the form
    std::unique_ptr<Tabella> m_rspdb;  // _RSPDB: the product sheets printed, open with the form
    QWidget *m_pannello = nullptr;
    QString m_entrata; // the field's text on entry
    std::unique_ptr<ui::RowsetModel> m_righe;
    std::unique_ptr<ui::GroupModel> m_gruppi;
};

inline TFM_SSDBCCP *FM_SSDBCCP = nullptr;

} // namespace vorn
