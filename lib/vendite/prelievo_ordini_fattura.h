#pragma once
// The invoice as the target of an order pick-up: what every way of taking
// order lines into it shares (its buffer, causal and VAT codes; the amount
// is written by the running totals, ".2" goods lines are taken too).

#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/prelievo_ordini.h"

namespace vorn {

class Prelievo_in_fattura_base : public Documento_prelievo_ordini
{
public:
    explicit Prelievo_in_fattura_base(Documento_fattura &fattura) : f(fattura) {}
    Tabella &Buffer() override { return f.Buffer(); }
    void Calcola_importo_riga() override {}
    bool Righe_merce() const override { return true; }
    // The invoice's causal, of a customer.
    Causale_prelievo Causale() override;
    // The order's code chosen for the invoice's customer (split payment,
    // reduced rate).
    QString Iva_riga(const QString &iva) override;

protected:
    Documento_fattura &f;
};

} // namespace vorn
