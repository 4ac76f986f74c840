#pragma once
// The free SQL page of the archive browser ("Filtro libero"), behind the
// service access code: one statement at a time on the DBF files of a chosen
// data folder, through the SQL layer's guard (no ATTACH, PRAGMA, schema
// statements or second statement, nothing outside the data folders).
// Statements are kept in scripts of the program's scriptSQL folder.

#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QWidget>

#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace vorn {

class TFM_GESTAR;

class Gestar_libero : public QWidget
{
public:
    // Builds the page inside the browser's dxTS_LIBERO.
    explicit Gestar_libero(TFM_GESTAR &browser);
    ~Gestar_libero() override;
    static Gestar_libero *Di(const TFM_GESTAR &browser);

    QToolButton *TB_FL_USCITA, *TB_SQL_SALVA, *TB_SQL_APRE;
    QPlainTextEdit *MEMO_LIBERO, *MEMO_RISPOSTA;
    QLineEdit *AREA_DATI;
    QToolButton *BT_AREA_DATI; // folder picker of AREA_DATI
    QToolButton *TB_FL_VERIFICA, *TB_FL_ESEGUI, *TB_FL_DISCONNETTE, *ToolButton3;
    QCheckBox *MO_DELETATI;
    QTabWidget *PC_RISPOSTA;
    QWidget *TS_MESSAGGI, *TS_DATI;
    ui::DataGrid *DBG_LIBERO;

    // The script folder: <program folder>/scriptSQL.
    static QString Cartella_script();

    void TB_FILTROLIBEROClick(); // " Filtro SQL" of the sheet
    bool salvadato();
    void TB_FL_VERIFICAClick();
    void TB_FL_ESEGUIClick();
    void TB_FL_DISCONNETTEClick();
    void TB_SQL_SALVAClick();
    void TB_SQL_APREClick();
    void ToolButton3Click(); // " Esporta in Excel"
    void MO_DELETATIClick();
    void TB_AC_EXITClick(); // " Uscita" of this page

    // Rows of the result whose record carries the delete mark.
    bool Riga_deletata(int riga) const;

private:
    bool Connetti();
    void Mostra_risultato();
    void Svuota_griglia();

    TFM_GESTAR &g;
    ui::ResultSetModel *m_modello = nullptr;
    std::vector<bool> m_deletate;
    bool m_query_aperta = false; // the last run opened a query that may be read again
};

} // namespace vorn
