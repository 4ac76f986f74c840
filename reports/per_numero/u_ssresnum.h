#pragma once
// " Resi - Lista per Numero": the lines of the customer returns of a range
// of numbers and dates, by return and document series, customer, defect,
// cause and carrier, printed by date with each return's own fields once.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Selezione_documenti;

class TFM_SSRESNUM : public Lista_stampa
{
public:
    explicit TFM_SSRESNUM(QWidget *owner);
    ~TFM_SSRESNUM() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();

    Selezione_documenti &Documenti() { return *m_documenti; }
    ui::CodeEdit *ED_SIGLAR = nullptr, *ED_SIGLA = nullptr, *ED_TIPODIF = nullptr, *ED_TIPOCAU = nullptr;
    ui::AlignEdit *AE_CODVET = nullptr;
    ui::DescLabel *LB_D_TIPODIF = nullptr, *LB_D_TIPOCAU = nullptr, *LB_D_CODVET = nullptr;
    ui::LookupButton *BTR_TIPODIF = nullptr, *BTR_TIPOCAU = nullptr, *BTR_CODVET = nullptr;

    // The lookups of the defect, the cause and the carrier.
    void BTR_TIPODIFClick() { Cerca_difetto(true, true); }
    void BTR_TIPOCAUClick() { Cerca_difetto(false, true); }
    void BTR_CODVETClick() { Cerca_vettore_campo(true); }

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;

private:
    void Cerca_difetto(bool difetto, bool lista);
    void Cerca_vettore_campo(bool lista);
    int Vettore() const;

    std::unique_ptr<Tabella> m_catalogo, m_clienti, m_resi, m_resicau, m_residif, m_vettori;
    std::unique_ptr<Selezione_documenti> m_documenti;
};

extern TFM_SSRESNUM *FM_SSRESNUM;

} // namespace vorn
