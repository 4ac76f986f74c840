#pragma once
// TFM_RIGENE: index revision (mode 1), emptying of a table (mode 2, zap) and
// compression of tables (mode 3, pack) over the tables of the catalogue, one
// table or, for index revision and pack, every listed table. A complete pack
// first writes a ZIP safety copy of the company's folders, a single pack a
// copy of the table's files (_Z_<name><n>.DBF/.DBT in AREA COMUNE 2).

#include "lib/archivi/archivi.h"
#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QDateTime>

class QGroupBox;
class QLabel;
class QProgressBar;
class QTreeWidget;

namespace vorn {

class TFM_RIGENE : public ui::FunctionForm
{
public:
    enum Modo { REVISIONE = 1, AZZERAMENTO = 2, COMPRESSIONE = 3 };
    explicit TFM_RIGENE(QWidget *owner = nullptr);
    ~TFM_RIGENE() override;

    // The mode of the next form created (the menu sets it first).
    static int Modo_richiesto;
    int Modo_operazione;
    static QString Titolo(int modo);

    void Azzera_variabili();
    void DTL_TAB1DblClick(); // the focused row
    void TB_COMPLETAClick();
    void TB_EXITClick();
    bool Esegueoperazione(const QString &nome, const QString &descrizione, bool singola);
    bool EsegueSalvataggio();

    QTreeWidget *Lista() const { return DTL_TAB1; }
    // The moment the ZIP name is built from (tests fix it; null = now).
    QDateTime Momento;
    QString Ultimo_archivio; // the last ZIP safety copy written

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    void Esegui(bool completa);
    bool Copia_salvataggio(const QString &nome, const QString &cartella, const QString &descrizione);
    bool Reindex_tabella(const QString &nome, const QString &descrizione);
    bool Rifiuto(const QString &nome, const QString &descrizione, const QString &motivo, bool singola);

    Tabella TABM1{QStringLiteral("TABM1")}, TABM2{QStringLiteral("TABM2")}, TABELLA{QStringLiteral("TABELLA")},
        DITTA{QStringLiteral("DITTA")};
    QString m_ragione;
    bool m_completa = false, m_fallito = false, m_parziale = false, m_abbandonato = false;
    QWidget *TB_TASTI;
    ui::ToolButton *TB_COMPLETA;
    QTreeWidget *DTL_TAB1;
    QGroupBox *LMDGB_EXP;
    QLabel *LB_INDICE;
    QProgressBar *gFile, *Gauge;
};

extern TFM_RIGENE *FM_RIGENE;

} // namespace vorn
