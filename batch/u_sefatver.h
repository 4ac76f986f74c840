#pragma once
// " Documenti - Verifica": the invoices, credit notes and other documents
// of a range of dates and numbers checked again (lib/ripristini/
// verifica_fatture.h), every finding a record of _XVERIF, printed at the
// end, or "Fine Verifica. Documenti OK." when there is none. Nothing is
// corrected.

#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Selezione_documenti;

class TFM_SEFATVER : public Lista_stampa
{
public:
    explicit TFM_SEFATVER(QWidget *owner = nullptr);
    ~TFM_SEFATVER() override;

    bool formShow() override;
    void Azzera_variabili() override;

    Selezione_documenti &Documenti() { return *m_documenti; }
    static QByteArray Layout_interno();

protected:
    bool Controlli() override;
    bool Interroga() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;

private:
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Selezione_documenti> m_documenti;
};

extern TFM_SEFATVER *FM_SEFATVER;

} // namespace vorn
