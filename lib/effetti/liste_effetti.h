#pragma once
// The read-only lists of bank receipts (kind 3 of EFFETTI, presented or
// not) with the customer's address and bank: by due date grouped by month
// (PERIODO), and the presented bills list. Typed values are bound
// parameters of the query.

#include <QDate>
#include <QString>

#include <vector>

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

// The customers of the list by customer: by account code (master code ×
// 10000 + sub-account) or by name in capitals, both bounds included.
struct Intervallo_clienti
{
    bool per_nome = false;
    int da_mmcc = 0, da_ssss = 0, a_mmcc = 0, a_ssss = 0;
    QString da_nome{}, a_nome{};
};

// The list by customer as work tables of Area_comune_2, each file deleted
// first: _EFXCLI, the fields of Leggi_effetti (without PERIODO) with
// DE_AGG1, DE_AGG2 and GRUPPO (name in capitals, a blank, master code, "/",
// sub-account; "*** 0/0" for a missing customer, left out by name), ordered
// by GRUPPO and due date, and
// _GFXCLI, the distinct GRUPPO values of _EFXCLI ascending; gruppi gets
// them. False with the engine's message and fase the statement that failed
// (1 _EFXCLI, 2 _GFXCLI, 3 reading _GFXCLI).
bool Scrivi_effetti_clienti(const Intervalli_effetti &intervalli, const Intervallo_clienti &clienti,
                            std::vector<QString> &gruppi, QString &errore, int &fase);
// The rows of _EFXCLI in stored order: one customer's (its GRUPPO, bound),
// or all with an empty gruppo.
bool Leggi_effetti_clienti_lavoro(const QString &gruppo, SqlRowSet &righe, QString &errore);

// The print headings LBS_INTE1 (due dates) and LBS_INTE2 (documents).
QString Intestazione_scadenze(const Intervalli_effetti &intervalli);
QString Intestazione_documenti(const Intervalli_effetti &intervalli);

} // namespace vorn
