#pragma once
// The list-and-print forms over a range of agents (commissions by
// customer, instalments to collect): the list frame with the agents' range
// first (the designer's button beside it) and "Selezione agenti", over
// AGENTI and DITTA opened at show.

#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Selezione_agenti;

class Lista_agenti : public Lista_stampa
{
public:
    Lista_agenti(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_lista lista);
    ~Lista_agenti() override;

    void Azzera_variabili() override;

    Selezione_agenti *Agenti = nullptr;
    QComboBox *CB_ATTIVI = nullptr;

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Solo_attivi() const;

private:
    std::unique_ptr<Tabella> m_catalogo, m_agenti;
};

} // namespace vorn
