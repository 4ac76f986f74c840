#pragma once
// " Tagliandi - Lista per Numero": the service coupons by number, dates,
// state, customer, operator, name and subject, with the lines of the
// current one below; a coupon's state changed from the list (Enter or a
// double click on "stato": the working states among themselves, the final
// ones among themselves), written only when the coupon still has the state
// the list shows; printed summary or detailed, exported to Excel.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_griglie.h"

#include <memory>

class QMenu;

namespace vorn {

class Selezione_documenti;

class TFM_SSTAGNUM : public Lista_griglie
{
public:
    explicit TFM_SSTAGNUM(QWidget *owner);
    ~TFM_SSTAGNUM() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();

    Selezione_documenti &Documenti() { return *m_documenti; }
    QComboBox *CB_STATO = nullptr, *CB_TIPOLISTA = nullptr, *CB_ORDINAMENTO = nullptr;
    ui::CodeEdit *ED_NOMINATIVO = nullptr, *ED_OGGETTO = nullptr;
    ui::DateEdit *ME_DATACONINI = nullptr, *ME_DATACONFIN = nullptr;
    // The state menu of the focused coupon (shown by MENU_STATOPopup).
    QMenu *MENU_STATO = nullptr;
    // Opens the state menu on the focused coupon row; false on a group row
    // or while the grid is grouped.
    bool MENU_STATOPopup();
    // The state chosen: the letter of the item.
    void MENU_STATOClick(const QString &lettera);

protected:
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    bool Dettaglio_aperto() const override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    bool Su_stato() const;

    std::unique_ptr<Tabella> m_catalogo, m_articoli, m_clienti, m_taglidet, m_tagliand;
    std::unique_ptr<Selezione_documenti> m_documenti;
};

extern TFM_SSTAGNUM *FM_SSTAGNUM;

} // namespace vorn
