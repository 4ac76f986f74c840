#pragma once
// The filtered page of the archive browser ("Tabella filtrata"): the
// statement of the filter form runs on the browser's connection and its
// rows are shown read-only; from here the selected records can be deleted
// all at once, changed with the replacement form, printed or exported.

#include "admin/filtro_campi.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QToolButton;

namespace vorn {

class TFM_GESTAR;

class Gestar_filtro : public QWidget
{
public:
    // Builds the page inside the browser's dxTS_FILTRO_FOGLIO and sets its DB_FILTRO.
    explicit Gestar_filtro(TFM_GESTAR &browser);
    ~Gestar_filtro() override;
    // The page of a browser.
    static Gestar_filtro *Di(const TFM_GESTAR &browser);

    QToolButton *TB_FI_EXIT, *TB_FI_FIRST, *TB_FI_LAST, *TB_FI_EXCEL, *TB_FINEFILTRO, *TB_SOSTITUZIONE,
        *TB_ELIMINARECSEL, *TB_FI_STAMPA;
    QLabel *PN_FI_RECCOR, *PN_NC_FI_FOGLIO, *PN_FI_ELIMINATO;

    // The values bound to the statement's parameters, the columns and the
    // band caption of the filtered grid (all from the filter form).
    std::vector<SqlValue> Parametri_filtro;
    std::vector<Campo_tabella> Colonne_filtro;
    QString Banda_filtro;

    void TB_FILTROClick(); // " Filtro" of the sheet
    bool esegueilfiltro();
    void TB_FINEFILTROClick();
    void TB_ELIMINARECSELClick();
    void TB_SOSTITUZIONEClick();
    void Primo();
    void Ultimo();
    void Pannelli(); // after a scroll or a column change
    // DS_FILTRO bound to the query (the grid shows its rows) or detached.
    void Collega(bool collegato);
    // " Stampa" of the sheet and of this page: the print settings form on
    // the grid in use.
    void Stampa();

private:
    void Mostra_filtrati();

    TFM_GESTAR &g;
    std::vector<Colonna_griglia> m_colonne_foglio; // every field, as the sheet showed them
    ui::DataGrid *DB_FILTRO;
    ui::ResultSetModel *m_modello = nullptr;
};

} // namespace vorn
