#pragma once
// The fiscal-receipt reference of an invoice (" scontrino " page: register
// serial, receipt number of 8 digits, date) taken from a stored receipt of
// RICEVUTE.

#include <QDate>
#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

struct Riferimento_ricevuta
{
    QString numero; // the receipt's NUMERO with zeros in 8
    QDate data;
    bool annullata = false; // STATO above 0
};

// The reference of the RICEVUTE record (the table is left on it).
Riferimento_ricevuta Riferimento_da_ricevuta(Tabella &ricevute, uint32_t record);

} // namespace vorn
