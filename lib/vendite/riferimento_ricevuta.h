#pragma once
// The fiscal-receipt reference of an invoice (" scontrino " page: register
// serial, receipt number of 8 digits, date) taken from a stored receipt of
// RICEVUTE, and the check of a number typed by hand.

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

// The record of a valid (not cancelled) receipt with that number and, when
// data is valid, that date; 0 when there is none. A text that is not a
// number of 1..999999 finds nothing. The table's order and record are kept.
uint32_t Cerca_ricevuta_riferimento(Tabella &ricevute, const QString &numero, const QDate &data);

// The warning for a typed number that names no stored receipt.
QString Avviso_ricevuta_inesistente(const QString &numero, const QDate &data);

} // namespace vorn
