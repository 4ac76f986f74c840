#pragma once
// Ready-made comments of the special document lines (COMMENTI): the list of
// the comments of one code, from which a document line takes its texts,
// VAT code, amounts and goods account.

#include <QString>

namespace vorn {

// The list's argument and, after a choice, the chosen comment.
struct Parametri_lista_commenti
{
    QString codice = {};                       // the special line code listed
    QString desc = {}, desc1 = {}, desc2 = {}; // right-trimmed
    QString aliquota = {};                     // right-trimmed, upper case
    double qta = 0, prezzo = 0, importo = 0;
    int mmcc_merci = 0, ssss_merci = 0;
};

// Shows the comments of commento.codice (COMMENTI opened by the list).
// True when one was chosen: the comment's fields are written into
// commento, the texts trimmed at both ends. False after Esc or when the
// table cannot be opened; commento untouched.
bool Apri_lista_commenti(Parametri_lista_commenti &commento);

} // namespace vorn
