#pragma once
// TFM_FILTRO: the filter form of the archive browser. The user composes a
// condition on the fields of the browsed table, picks the fields to show
// and their order, and gets back one SELECT whose first column is ROWID.
// Every quoted value of the condition (typed in the value editors or by
// hand in the memo) is handed back as a bound parameter of the statement,
// never as text of it.

#include "admin/filtro_campi.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <vector>

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorn {

class Tabella;

// What the filter form reads of the browser and what it hands back.
struct Richiesta_filtro
{
    Table *tabella = nullptr;
    std::vector<Colonna_griglia> colonne; // of the sheet grid
    bool file_esterno = false;
    QString cartella_file_esterno;
    QString descrizione_tabella;
    SqlConnection *connessione = nullptr;

    // Handed back: the statement (empty = no filter) with its values, and
    // the band caption and columns of the filtered grid.
    QString istruzione;
    std::vector<SqlValue> parametri;
    QString banda;
    std::vector<Campo_tabella> colonne_filtro;
};

// A field name as SQL text: DESC (any case) as [DESC].
QString Nome_campo_sql(const QString &nome);

// Connection settings of the statements the browser builds from a user's
// condition: read only, the free-SQL guard, the data folders (and the
// folder of an outside file) only.
void Imposta_connessione_filtro(SqlConnection &c, const QString &cartella_esterna);

class TFM_FILTRO : public Dialogo_campi
{
public:
    explicit TFM_FILTRO(QWidget *owner = nullptr);
    ~TFM_FILTRO() override;

    // Created with the request (not yet shown); Apri shows it modally.
    static TFM_FILTRO *Crea(QWidget *owner, Richiesta_filtro &richiesta);
    static void Apri(QWidget *owner, Richiesta_filtro &richiesta);

    ui::PageControl *dxPC_DATI;
    QWidget *dxTS_FILTRO;
    QWidget *dxTS_SELEZIONA;
    ui::Memo *MEMO_FILTRO;
    QListWidget *LBOX_ALTRO, *LBOX_DATI, *LBOX_CAMPI, *LBOX_FILTRI, *LBOX_AGGUINGE;
    ui::ToolButton *TB_EXIT, *TB_APPLICA, *TB_PULISCE, *ToolButton2, *ToolButton5;
    QTreeWidget *dxTL_CAMPI, *dxTL_ORDINE;
    ui::StatusBar *SB_INFO;

    QString Clausola_filtro;

    // Picks (double click or Enter on the lists).
    void LBOX_ALTRODblClick();
    void LBOX_DATIDblClick();
    void LBOX_FILTRIDblClick();
    void LBOX_AGGUINGEDblClick();
    void Aggiungi_valore() override;
    void TB_APPLICAClick();
    void TB_PULISCEClick();
    void TB_EXITClick();
    // Field page.
    void dxTL_CAMPIDblClick();
    void dxTL_CAMPISelezioneClick(); // header of "Sel."
    void dxTL_ORDINEDblClick();
    void ToolButton5Click();

protected:
    bool formShow() override;
    bool Scegli(QWidget *w) override;

private:
    void Aggiungi_testo(const QString &testo);
    void Fuoco_campi();
    int Campo_corrente() const;

    Richiesta_filtro *m_richiesta = nullptr;
    std::vector<Campo_tabella> m_campi;
    std::vector<SqlValue> m_parametri_clausola;
};

extern TFM_FILTRO *FM_FILTRO;

} // namespace vorn
