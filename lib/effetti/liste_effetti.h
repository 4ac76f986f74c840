#pragma once
// The read-only lists of bank receipts (kind 3 of EFFETTI, presented or
// not) with the customer's address and bank: by due date grouped by month
// (PERIODO), and the presented bills list. Typed values are bound
// parameters of the query.

#include <QDate>
#include <QString>

namespace vorn {

class SqlRowSet;

// Ranges as the lists read them: a date kept only when valid, a number as
// typed (0 when empty).
struct Intervalli_effetti
{
    QDate da_data{}, a_data{};
    int da_numero = 0, a_numero = 0;
    QDate da_scadenza{}, a_scadenza{};
};

// Year of the due date and " - 03  Marzo"; empty without a date.
QString Periodo_effetto(const QDate &scadenza);

// Every field of EFFETTI, PERIODO (with periodo) and the customer's name,
// address and bank fields (empty when the customer is missing), ordered by
// due date. False with the engine's message.
bool Leggi_effetti(const Intervalli_effetti &intervalli, bool periodo, SqlRowSet &righe, QString &errore);

// The print headings LBS_INTE1 (due dates) and LBS_INTE2 (documents).
QString Intestazione_scadenze(const Intervalli_effetti &intervalli);
QString Intestazione_documenti(const Intervalli_effetti &intervalli);

} // namespace vorn
