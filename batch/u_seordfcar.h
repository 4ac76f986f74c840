#pragma once
// " Ordini Fornitori - Verifica su carico magazzino": for the supplier
// orders of a range of order dates, every stock load that refers to one of
// them, the order's totals beside the load's, printed for a comparison on
// paper. Nothing is computed or written.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Selezione_partner;

class TFM_SEORDFCAR : public Lista_stampa
{
public:
    explicit TFM_SEORDFCAR(QWidget *owner = nullptr);
    ~TFM_SEORDFCAR() override;

    bool formShow() override;
    void Azzera_variabili() override;

    Selezione_partner &Fornitori() { return *m_partner; }
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;

    static QByteArray Layout_interno();

protected:
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;

private:
    std::unique_ptr<Tabella> m_fornitori, m_ordfor, m_tipostat, m_tab_iso;
    std::unique_ptr<Selezione_partner> m_partner;
};

extern TFM_SEORDFCAR *FM_SEORDFCAR;

} // namespace vorn
