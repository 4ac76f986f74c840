#pragma once
// Which transport documents of a customer make one deferred invoice: the
// grouping key of a document and the numbering pass over _BOLFTR.
//
// Key, 150 characters at most (cut beyond): customer label (upper case),
// period "yyyymm" (blank for one invoice per VAT period of the invoice),
// grouping mode in 1, payment in 3, discounts 1, 2 and payment discount in
// 5 each ("10,00"), agent in 4, commission in 5, job in 7, split payment
// "1"/"0", delivery address (mode 9 only), exemption + declaration of
// intent. Numbers right-aligned with blanks; a wider one is written whole.
//
// Modes: below 1 or above 9 one invoice per document; 1, 2, 9 one invoice
// per key; 3-8 one invoice every that many documents of the key. In every
// mode a document whose VAT codes do not fit among the invoice's six
// starts a new invoice, which begins with its own codes.

#include <QString>

namespace vorn {

class Tabella;

struct Dati_chiave_differite
{
    QString cliente{};    // the customer label
    QString periodo{};    // "yyyymm", or blank
    int raggruppamento{}; // the customer's RAGG_BOLLE
    bool da_solo{};       // gift-at-cost lines, a down payment or extra data: mode 0
    int pagamento{};
    double sconto1{}, sconto2{}, sconto_pagamento{};
    int agente{};
    double provvigione{};
    int commessa{};
    bool split_payment{};
    QString indirizzo_consegna{}; // BOLLE.CONS_INDIR
    QString esenzione{}, dichiarazione_intento{};
};

// The grouping mode the key carries.
int Modo_raggruppamento(const Dati_chiave_differite &d);
QString Chiave_raggruppamento(const Dati_chiave_differite &d);

// The numbering pass: reads _BOLFTR in its key order, numbers each
// customer's invoices from 1 into FATTURA, appends one _CLIFAT row per
// invoice (header of the key's first document) and sets PIUDIUNA on the
// _CLISEL row of a customer with more than one. Throws TableError.
void Numera_fatture_differite(Tabella &bolftr, Tabella &clifat, Tabella &clisel);

} // namespace vorn
