#pragma once
// The customer panel of the deposit jobs and list on the partner kit:
// "Tipo selezione", the start and end customers, and the filters Codice
// Iso, Gruppo, Zona, Regione, Categoria, Status, Agente.

#include "lib/documenti/depositi_clienti.h"
#include "selezioni/selezione_partner.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

namespace vorn {

using Riga_pannello = std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)>;

// The panel's inputs (codes, numbers, descriptions) and look, for a form
// that lays out the partner kit with other filters or in another order.
Selezione_partner::Costruttori Costruttori_pannello(QWidget *pagina, const Riga_pannello &riga);
Aspetto_partner Aspetto_pannello(const QString &titolo_ordinamento);

// pagina: the parent of the controls; form: where the filters' lookups
// find them by name.
std::unique_ptr<Selezione_partner> Pannello_clienti(QWidget *pagina, QWidget *form, const Riga_pannello &riga);
Selezione_clienti_deposito Selezione_deposito(const Selezione_partner &p);

} // namespace vorn
