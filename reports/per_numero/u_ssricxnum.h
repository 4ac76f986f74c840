#pragma once
// " Ricevute - Lista per Numero": the fiscal receipts of one year by
// number, date, abbreviation, accounting state, customer, status,
// category, job and causal, with their lines; an annulled receipt listed
// with its totals at 0; the other years by the year buttons, the receipt
// handed to the receipts form, the printout and Excel.

#include "reports/per_numero/lista_numero.h"

#include <memory>

namespace vorn {

class TFM_SSRICXNUM : public Lista_numero
{
public:
    explicit TFM_SSRICXNUM(QWidget *owner = nullptr);
    ~TFM_SSRICXNUM() override;

    bool formShow() override;
    void Azzera_variabili() override;

    static QByteArray Layout_interno();

protected:
    std::vector<Tabella *> Tabelle_anno() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
};

extern TFM_SSRICXNUM *FM_SSRICXNUM;

} // namespace vorn
