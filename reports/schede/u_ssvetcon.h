#pragma once
// "Vettori - Lista Contrassegni": carrier by carrier, the invoices of the
// period a carrier delivers with cash on delivery, with the customer's
// address and telephones and the total to collect. Print only; one
// statement with every typed value bound, nothing written.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Intervallo_nominativi;
class Selezione_documenti;

class TFM_SSVETCON : public Lista_stampa
{
public:
    explicit TFM_SSVETCON(QWidget *owner);
    ~TFM_SSVETCON() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();

    Intervallo_nominativi &Vettori() { return *m_intervallo; }
    Selezione_documenti &Documenti() { return *m_documenti; }
    ui::ComboBox *CB_TIPOLISTA = nullptr;

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    // PP_CLIENTI, PP_CONDPAG and PP_VETTORI on the customer, the payment
    // terms and the carrier of each printed row, blank where none is there.
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;

private:
    std::unique_ptr<Tabella> m_catalogo, m_vettori, m_fatture, m_clienti, m_condpag;
    std::unique_ptr<Intervallo_nominativi> m_intervallo;
    std::unique_ptr<Selezione_documenti> m_documenti;
};

extern TFM_SSVETCON *FM_SSVETCON;

} // namespace vorn
