#pragma once
// " Campagne - Lista per Numero": the sales campaigns of a range of numbers,
// start and end dates and a customer, with their lines below the current
// campaign; printed summary or detailed, exported to Excel. The paged kind
// of the list frame.

#include "selezioni/lista_griglie.h"

#include <memory>

namespace vorn {

class TFM_SSCAMNUM : public Lista_griglie
{
public:
    explicit TFM_SSCAMNUM(QWidget *owner);
    ~TFM_SSCAMNUM() override;

    void Azzera_variabili() override;

    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    ui::DateEdit *ME_DATAIINI = nullptr, *ME_DATAIFIN = nullptr, *ME_DATAFINI = nullptr, *ME_DATAFFIN = nullptr;
    QComboBox *CB_TIPOLISTA = nullptr, *CB_ORDINAMENTO = nullptr;

protected:
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    bool Dettaglio_aperto() const override;
    std::vector<ui::RowsetModel::Row> Righe_dettaglio(const ui::RowsetModel::Row &riga) override;

private:
    std::unique_ptr<Tabella> m_catalogo, m_campagne, m_campadet, m_clienti, m_articoli;
};

extern TFM_SSCAMNUM *FM_SSCAMNUM;

} // namespace vorn
