#pragma once
// The cash payment kind a document is paid with (TAB_TPA), chosen by the
// user: the list of the incoming kinds ("+") enabled for the function
// letter in GESTOK, an account that must exist in the chart when the
// document posts to goods accounts, and the confirmation of the choice.

#include <QString>

namespace vorn {

class Tabella;

struct Scelta_pagamento_cassa
{
    QString funzione;                                 // GESTOK letter: "V" retail sales, "F" invoices
    bool conti_merci = false;                         // the kind's account is checked in the chart
    Tabella *clienti = nullptr, *fornitori = nullptr; // for the account's check, may be null
};

// Whether TAB_TPA holds any incoming kind enabled for the function letter.
bool Pagamenti_cassa_presenti(Tabella &tab_tpa, const QString &funzione);

// Repeats the list (from codice) until a kind is confirmed: the record of
// TAB_TPA with codice and descrizione set, or 0 when the list was closed.
int Scegli_pagamento_cassa(const Scelta_pagamento_cassa &s, Tabella &tab_tpa, QString &codice, QString &descrizione);

} // namespace vorn
