#pragma once
// The customer panel of the deposit jobs and list on the partner kit:
// "Tipo selezione", the start and end customers, and the filters Codice
// Iso, Gruppo, Zona, Regione, Categoria, Status, Agente.

#include "lib/documenti/depositi_clienti.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

class QWidget;

namespace vorn {

class Selezione_partner;

using Riga_pannello = std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)>;

// pagina: the parent of the controls; form: where the filters' lookups
// find them by name.
std::unique_ptr<Selezione_partner> Pannello_clienti(QWidget *pagina, QWidget *form, const Riga_pannello &riga);
Selezione_clienti_deposito Selezione_deposito(const Selezione_partner &p);

} // namespace vorn
