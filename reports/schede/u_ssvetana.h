#pragma once
// " Vettori - Lista": the carriers of a range of names printed with their
// address, tax codes, phones and charges; a print-only list.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Intervallo_nominativi;

class TFM_SSVETANA : public Lista_stampa
{
public:
    explicit TFM_SSVETANA(QWidget *owner);
    ~TFM_SSVETANA() override;

    void Azzera_variabili() override;
    // The carriers list for one end of the range (true: the upper one).
    void BTR_CODICEClick(bool fine);

    ui::CodeEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr;
    ui::LookupButton *BTR_CODICEINI = nullptr, *BTR_CODICEFIN = nullptr;

    // The layout printed when "Vettori - Lista.RTM" is not in the models area.
    static QByteArray Layout_interno();

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;

private:
    std::unique_ptr<Tabella> m_catalogo, m_vettori;
    std::unique_ptr<Intervallo_nominativi> m_intervallo;
};

extern TFM_SSVETANA *FM_SSVETANA;

} // namespace vorn
