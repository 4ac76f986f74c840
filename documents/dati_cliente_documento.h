#pragma once
// The customer panel of the document forms: name, address and telephone
// lines made from a CLIENTI record, blank parts left out.

#include <QString>

namespace vorn {

class Table;

struct Righe_cliente
{
    QString ragione, indirizzo, telefoni;
};

Righe_cliente Righe_dati_cliente(const Table &clienti);

} // namespace vorn
