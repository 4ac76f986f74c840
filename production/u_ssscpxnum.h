#pragma once
// TFM_SSSCPXNUM: " Schede Produzione - Lista per Numero". The production
// sheets within a range of dates and numbers, of one sigla and one product
// when given, in one of seven states, by number, product code or product
// description (the order is the report's tag); or their sums per product.
// F10 shows them in a grid (a sheet's raw materials on Enter or a double
// click), F9 prints them.

#include "production/schede_numero.h"

#include "platform/sql/sql_connection.h"
#include "platform/ui/widgets_fwd.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QStackedWidget;

namespace vorn {

// The rows of a statement's result as grid rows over the columns' fields
// (numbers as numbers, dates as dd.mm.yyyy).
std::vector<std::vector<QVariant>> Valori_risultato_schede(SqlRowSet &righe,
                                                           const std::vector<ui::GridColumn> &colonne);

// A read-only column of the sheet lists (name griglia + campo); decimali
// >= 0 makes it numeric, shown blank for 0 with that many decimals.
ui::GridColumn Colonna_lista_schede(const QString &griglia, const char *campo, const char *titolo, int larghezza,
                                    int banda = 0, int decimali = -1, bool migliaia = true);

// The small picture of the panel that opens the designer.
QLabel *Icona_disegno_lista(QWidget *pannello, class QFormLayout *f, std::function<void()> disegna);

class TFM_SSSCPXNUM : public Lista_schede_numero
{
public:
    explicit TFM_SSSCPXNUM(QWidget *owner = nullptr);
    ~TFM_SSSCPXNUM() override;

    QLineEdit *ED_ARTICOLO = nullptr;
    QLabel *LB_D_ARTICOLO = nullptr;
    QWidget *BTR_ARTICOLO = nullptr;
    ui::ComboBox *CB_TIPOLISTA = nullptr, *CB_RAGGRUPPA = nullptr, *CB_SELEZIONE = nullptr, *CB_ORDINE = nullptr;
    // The sheets, the sums per product and one sheet's raw materials.
    ui::DataGrid *DBG_LIS = nullptr, *DBG_ART = nullptr, *DBG_ORD = nullptr;

    bool TB_ELABORAClick(bool stampa) override;
    void Pulizia() override;
    void TB_PRINTClick() override;
    void BTR_ARTICOLOClick();
    // The raw materials of the sheet on the focused row of the grid, and
    // back to the sheets.
    void DBG_LISDblClick();
    void Torna_alla_lista();

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void Campo_lasciato(QWidget *w) override;

private:
    bool Esegui_stampa() override;
    struct Stato;
    std::unique_ptr<Stato> m;
};

inline TFM_SSSCPXNUM *FM_SSSCPXNUM = nullptr;

} // namespace vorn
