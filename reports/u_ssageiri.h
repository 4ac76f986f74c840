#pragma once
// " Agenti - Lista Insoluti/Rimesse Dirette da incassare": the agents'
// instalments of MATURATO still to collect, not yet accrued and not paid to
// the agent, either direct remittances or unpaid items, in a range of due
// dates; in a grid grouped by agent (F10) or printed at once (F9).

#include "reports/lista_stampa.h"

#include <memory>

class QComboBox;

namespace vorn {

class Selezione_agenti;

class TFM_SSAGEIRI : public Lista_stampa
{
public:
    explicit TFM_SSAGEIRI(QWidget *owner);
    ~TFM_SSAGEIRI() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();

    Selezione_agenti *Agenti = nullptr;
    QComboBox *CB_ATTIVI = nullptr, *CB_SCADENZE = nullptr;
    ui::DateEdit *ME_DATASCAINI = nullptr, *ME_DATASCAFIN = nullptr;

protected:
    bool formShow() override;
    QWidget *Primo_campo() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;

private:
    std::unique_ptr<Tabella> m_catalogo, m_agenti;
};

extern TFM_SSAGEIRI *FM_SSAGEIRI;

} // namespace vorn
