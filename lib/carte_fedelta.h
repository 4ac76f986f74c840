#pragma once
// Customers' fidelity (prepaid) cards in CLICARD: the use of a card by a
// document, the choice of a customer's card and the search by printed code.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace vorn {

class Tabella;

// Adds the amount (negative to take it back) to the card's used total.
// False only when the record lock was given up.
bool Aggiorna_utilizzo_carta(uint32_t record, Tabella &clicard, double importo);

// The card list: shows the scoped table with the caption and the columns
// ("FIELD|title|width"), leaves it on the chosen record; false when nothing
// was chosen. Installed by the user interface (tests script it); without
// one the list chooses nothing.
using Lista_carte = std::function<bool(Tabella &tabella, const QString &titolo, const QStringList &colonne)>;
Lista_carte Imposta_lista_carte(Lista_carte lista);

// Record of the customer's card, 0 when none.
uint32_t Seleziona_carta_fedelta(int mmcc, int ssss, int numero, bool lista, Tabella *clicard, bool rileggi);
uint32_t Trova_carta_fedelta(const QString &codice, int &mmcc, int &ssss, Tabella *clicard);

} // namespace vorn
