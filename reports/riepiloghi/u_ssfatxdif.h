#pragma once
// " Documenti - Differenze importi da listino base": the article lines of
// invoices, credit notes and retail sales whose amount differs from their
// amount at the base price list, per document and VAT code or per line, with
// the difference, its VAT and the deviation in per cent; grouped grid over
// the work table _XDIF, print and Excel.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

// The deviation of an applied amount from its base: -100 for nothing
// applied, below the base -(100 - applied/base × 100), else (applied -
// base)/base × 100, rounded to 2; 0 on a zero base; held to ±9999,99.
double Scostamento_listino(double applicato, double base);

class TFM_SSFATXDIF : public Lista_stampa
{
public:
    explicit TFM_SSFATXDIF(QWidget *owner = nullptr);
    ~TFM_SSFATXDIF() override;

    void Azzera_variabili() override;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::ComboBox *CB_DOCUMENTI = nullptr, *CB_TIPOLISTA = nullptr;

    static QByteArray Layout_interno();

protected:
    bool formShow() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool Interroga() override;
    void Carica_griglia() override;
    // The chosen customer's name with its two extra lines.
    void Uscita_campo(QWidget *w, bool cambiato) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;

private:
    bool Gruppi_in_lavoro();
    std::unique_ptr<Tabella> m_catalogo, m_articoli, m_causamag, m_clienti, m_tab_iva, m_lavoro;
};

extern TFM_SSFATXDIF *FM_SSFATXDIF;

} // namespace vorn
