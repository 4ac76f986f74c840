#pragma once
// " Distinta Base - Lista": each selected product with its direct
// components, their stock figures, cost, price after VAT removal and
// margin, the totals of the product and, on request, the quantity sold over
// the last five working years; built in _ARTXCOM, shown grouped by product
// and printed.

#include "platform/ui/widgets_fwd.h"
#include "production/report_distinta.h"

#include <memory>

class QTabWidget;

namespace vorn {

class Tabella;

class TFM_SSDBLIS : public Report_distinta
{
public:
    explicit TFM_SSDBLIS(QWidget *owner);
    ~TFM_SSDBLIS() override;

    bool Conferma() override;
    void Pulizia() override;
    bool TB_PRINTClick(); // the page shown
    void TB_EXCELClick(); // the grid shown
    void TB_RAGClick();   // every product group collapsed
    void TB_ESPClick();   // every product group expanded

    QComboBox *CB_LISTINO = nullptr, *CB_COSTO = nullptr, *CB_QTA = nullptr;
    // "Lista Primario e Componenti" (component rows grouped by product) and
    // "Lista Gruppo Kit" (every row in written order).
    QTabWidget *PG_LISTE = nullptr;
    ui::DataGrid *DBG_ART = nullptr, *DBG_SAL = nullptr;
    Tabella &Lista() { return *m_lista; }
    bool Pagina_kit() const;
    // The designer, modal, on "Distinta - Lista.RTM" (else the built-in
    // layout) with the company and _ARTXCOM; then the reset.
    void Disegna() override;

protected:
    bool formShow() override;
    bool Istruzione(QString &sql, Parametri_sql &p, QString &errore) override;
    // Its print builds its rows in more steps: the designer gets the company only.
    bool Righe_nel_disegno() const override { return false; }

private:
    bool Crea_lista();
    // The built-in layout, then the template (its "PER_" copy first) when
    // there is one; false after the loader's message.
    bool Carica_lista(const QString &modello);
    void Apri_anni();
    void Mostra_lista();

    std::unique_ptr<Tabella> m_lista;
    std::unique_ptr<ui::RowsetModel> m_componenti, m_kit;
    std::unique_ptr<ui::GroupModel> m_gruppi;
    QByteArray m_layout; // built-in print layout
    std::vector<std::unique_ptr<Tabella>> m_fatture, m_movimenti;
    bool m_iva_inclusa = false;
};

inline TFM_SSDBLIS *FM_SSDBLIS = nullptr;

} // namespace vorn
