#pragma once
// Whether an account (customer or supplier) is still named anywhere, over
// every working year of the company: documents, alternative suppliers,
// articles, models and frames naming it as their usual supplier. Guards
// the deletion of a party, whose records would otherwise point nowhere.

#include <QString>

#include <vector>

namespace vorn {

// A table and the pair of fields that hold an account in it.
struct Uso_conto
{
    const char *tabella;
    const char *campo_mmcc;
    const char *campo_ssss;
    const char *descrizione; // "ordini fornitori", for the message
};

// The places a supplier is named.
const std::vector<Uso_conto> &Usi_fornitore();
// The places a customer is named (the accounting tables where present).
const std::vector<Uso_conto> &Usi_cliente();

// True when the query ran; usato tells whether some row names the account,
// dove the description of the first table found (and the year). errore is
// the SQL error when false.
bool Conto_usato_negli_anni(int mmcc, int ssss, const std::vector<Uso_conto> &usi, bool &usato, QString &dove,
                            QString &errore);

} // namespace vorn
