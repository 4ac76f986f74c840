#pragma once
// " Clienti - Lista Deposito Articoli": customer by customer and article by
// article, the goods kept in deposit at the customers over a period (the
// opening, what entered and left, the final quantity, the last entry and
// exit), from the document lines through the walk the postings and the
// rebuild share. The grid is grouped by customer; printed (one customer
// per page if wanted) and exported to Excel.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Selezione_partner;

class TFM_SSCLIDEPART : public Lista_stampa
{
public:
    explicit TFM_SSCLIDEPART(QWidget *owner);
    ~TFM_SSCLIDEPART() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();

    Selezione_partner &Pannello() { return *m_pannello; }
    ui::DateEdit *ME_DADATA = nullptr, *ME_ADATA = nullptr;
    ui::ComboBox *CB_GIACENZA = nullptr, *CB_TIPOLISTA = nullptr;
    ui::ToolButton *TB_RAGGRUPPA = nullptr, *TB_ESPANDE = nullptr;
    // Every customer group collapsed (false) or expanded.
    void Raggruppa(bool espandi);

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Prepara_stampa(report::Report &r) override;

private:
    std::unique_ptr<Tabella> m_catalogo, m_clienti, m_articoli, m_causamag, m_movdet, m_fatmov, m_bolmov, m_clidepar,
        m_tab_mag, m_lavoro;
    std::unique_ptr<Selezione_partner> m_pannello;
};

extern TFM_SSCLIDEPART *FM_SSCLIDEPART;

} // namespace vorn
