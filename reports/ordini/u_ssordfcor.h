#pragma once
// " Ordini Fornitori - Conferma d'Ordine": the confirmations of a range of
// supplier orders printed in one run through the print model of the
// warehouse settings (TAB_MAG MOD_CON1). Every selected order is checked
// first and the first one refused stops the run before anything prints;
// each order's lines then go into the work table _ORDMOVFC (the supplier
// order form keeps _ORDMOVF) with its VAT summary on the supplier's rules.

#include "platform/ui/widgets_fwd.h"
#include "reports/comune/conferme_stampa.h"

#include <QDate>

#include <memory>
#include <vector>

namespace vorn {

class TFM_SSORDFCOR : public Form_conferma
{
public:
    explicit TFM_SSORDFCOR(QWidget *owner = nullptr);
    ~TFM_SSORDFCOR() override;

    bool formShow() override;
    void Azzera_variabili() override;
    // F10: the selection, the checks, the print; then the reset.
    void Esegui() override;

    ui::AlignEdit *AE_COMMESSA = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;
    ui::DescLabel *LB_D_COMMESSA = nullptr;
    ui::LookupButton *BTR_COMMESSA = nullptr;

    // The print model of the run (upper-case MOD_CON1, read at every reset).
    const QString &Modello_stampa() const { return m_modello; }

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;
    // The generic list titled "Fornitore".
    int Lista_clienti(Tabella &t) override;

private:
    // The orders of the selection (ORDFOR records in number and date
    // order); false with the message shown.
    bool Seleziona(std::vector<uint32_t> &ordini);
    void Stampa_documenti(const std::vector<uint32_t> &ordini);

    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
    QString m_modello, m_iva_merce;
};

extern TFM_SSORDFCOR *FM_SSORDFCOR;

} // namespace vorn
