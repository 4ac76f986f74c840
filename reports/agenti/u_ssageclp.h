#pragma once
// " Agenti - Clienti Provvigioni": for a range of agents and a period, each
// agent's customers with the totals of the agent's commissioned documents
// (document, net goods, commission; credit notes negative), in a grid
// grouped by agent, printed and exported to Excel. One statement, nothing
// written.

#include "reports/agenti/lista_agenti.h"

#include <memory>

namespace vorn {

class TFM_SSAGECLP : public Lista_agenti
{
public:
    explicit TFM_SSAGECLP(QWidget *owner);
    ~TFM_SSAGECLP() override;

    void Azzera_variabili() override;
    // The built-in print; with salto each agent on pages of his own,
    // numbered from 1, without the grand total and the agents' range.
    static QByteArray Layout_interno(bool salto = false);

    QComboBox *CB_TIPOLISTA = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;

protected:
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;
};

extern TFM_SSAGECLP *FM_SSAGECLP;

} // namespace vorn
