#pragma once
// " Ordini Clienti - Residuo per Data di Consegna ": the open customer order
// lines (articles and ".2" lines) printed by the delivery date of their
// order, orders without one in a group of their own, with the residual
// quantity coloured by the article's stock and the residual value after the
// order's discounts in cascade, per date and in all. One statement with its
// values bound feeds the report; nothing is written.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class TFM_SSORDCXCCA : public Lista_stampa
{
public:
    explicit TFM_SSORDCXCCA(QWidget *owner);
    ~TFM_SSORDCXCCA() override;

    ui::ComboBox *CB_TIPOORD = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;

    // The layout printed when "Ordini Clienti - Residuo per data consegna.RTM"
    // is not in the models area.
    static QByteArray Layout_interno();

protected:
    bool formShow() override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;

private:
    std::unique_ptr<Tabella> m_catalogo, m_clienti, m_agenti;
};

extern TFM_SSORDCXCCA *FM_SSORDCXCCA;

} // namespace vorn
