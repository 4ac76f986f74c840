#pragma once
// " Movimenti - Schede Personale": the article lines of the stock movements
// that carry a member of staff, grouped by member, each quantity in the
// "uscita" or "entrata" column by its causal (each year's own), over the
// working year and up to five earlier years; the print and Excel.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class TFM_SSMOVSPER : public Lista_stampa
{
public:
    explicit TFM_SSMOVSPER(QWidget *owner = nullptr);
    ~TFM_SSMOVSPER() override;

    bool formShow() override;
    void Azzera_variabili() override;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::ComboBox *CB_ANNI = nullptr, *CB_DEPOSITO = nullptr, *CB_ORDINAMENTO = nullptr;
    ui::AlignEdit *AE_COMMESSA = nullptr;
    ui::DescLabel *LB_D_COMMESSA = nullptr;
    ui::LookupButton *BTR_COMMESSA = nullptr;
    ui::ToolButton *TB_ESPAND = nullptr, *TB_COLLAP = nullptr;

    static QByteArray Layout_interno();

protected:
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    void Carica_griglia() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
};

extern TFM_SSMOVSPER *FM_SSMOVSPER;

} // namespace vorn
