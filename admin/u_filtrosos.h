#pragma once
// TFM_FILTROSOS: mass replacement of field values in the records behind
// the rows of the browser's filter result. Each chosen field gets a typed
// value or the value of another field of the same record; the table is
// locked as a whole while the records are written one by one.

#include "admin/filtro_campi.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <functional>
#include <vector>

class QListWidget;

namespace vorn {

class SqlRowSet;

struct Richiesta_sostituzione
{
    Table *tabella = nullptr;
    std::vector<Colonna_griglia> colonne; // of the sheet grid: every field
    SqlRowSet *righe = nullptr;           // the filter result, ROWID first
    // Detaches (false) and re-attaches (true) the filtered grid.
    std::function<void(bool)> collega;
};

// Re-reads the values of the rows' records from the table (by their ROWID),
// so the result shows what was written; the rows stay the same.
void Rileggi_righe(SqlRowSet &righe, Table &tabella);

class TFM_FILTROSOS : public Dialogo_campi
{
public:
    explicit TFM_FILTROSOS(QWidget *owner = nullptr);
    ~TFM_FILTROSOS() override;

    static TFM_FILTROSOS *Crea(QWidget *owner, Richiesta_sostituzione &richiesta);
    static void Apri(QWidget *owner, Richiesta_sostituzione &richiesta);

    ui::Memo *MEMO_FILTRO;
    QListWidget *LBOX_DATI, *LBOX_CAMPI, *LBOX_SOSDATI, *LBOX_SOSCAMPI;
    ui::ToolButton *TB_EXIT, *TB_APPLICA, *TB_PULISCE;
    ui::StatusBar *SB_INFO;

    // The replacement list, one line per chosen field ending with CR LF.
    const QString &Lista() const { return m_lista; }

    void LBOX_DATIDblClick();
    void LBOX_SOSDATIDblClick();
    void Aggiungi_valore() override;
    void TB_PULISCEClick();
    void TB_APPLICAClick();

protected:
    bool formShow() override;
    bool Scegli(QWidget *w) override;

private:
    void Aggiungi(const QString &testo);
    void Fuoco_campi();
    bool Verifica();
    bool Applica_riga(const QString &riga);
    void Esegui();

    Richiesta_sostituzione *m_richiesta = nullptr;
    std::vector<Campo_tabella> m_campi;
    QString m_lista;
    int m_campo = -1; // field of the pending line
};

extern TFM_FILTROSOS *FM_FILTROSOS;

} // namespace vorn
