#pragma once
// The frame of the two order-import forms (agents' packages and web
// orders): the bar and the settings of barra_ordini.h on a function form,
// the order causal held (a record of CAUSAMAG, 0 for none), and the
// settings' fields left: the colour back, the order date completed, the
// causal's code looked up (its list when no order causal has that code).

#include "exchange/barra_ordini.h"
#include "exchange/tasti_scambi.h"
#include "lib/archivi/archivi.h"

namespace vorn {

class Form_ordini : public Form_campi_scambi, public Comandi_ordini
{
public:
    // The order causal chosen.
    int Causale() const { return m_causale; }

protected:
    // filtro_causali: the causals' list filter; vuota_apre_lista: an empty
    // or zero code leaving the field opens the list too.
    Form_ordini(QWidget *owner, const QString &nome, const char *filtro_causali, bool vuota_apre_lista);

    // The order causal by record number into the settings (0 clears them).
    void Prendi_causale(int codice);
    // The causals' list; the focus back on the code.
    void Lista_causali();
    void exitEdit(QWidget *w) override;

    Tabella m_causali{QStringLiteral("CAUSAMAG")};
    int m_causale = 0;

private:
    const char *m_filtro;
    bool m_vuota_apre_lista;
};

} // namespace vorn
