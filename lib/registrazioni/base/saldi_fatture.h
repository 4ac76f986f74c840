#pragma once
// The balance register FATEST: one row per document header (number, date
// and causal), with its total, down payment and collected amount. Written by
// the invoice save, the collection postings and the balances rebuild,
// always through Scrivi_riga_saldo inside the caller's posting bracket.

#include <QDate>
#include <QString>

#include <cstdint>

namespace vorn {

class Registrazione;
class Tabella;

struct Riga_saldo
{
    int numero = 0;
    QDate data{};
    int causale = 0;
    QString tipo{}; // TIPO_CAUSA, upper case
    int mmcc = 0, ssss = 0;
    double totale = 0;    // TGEN as stored
    double acconto = 0;   // TACC
    double incassato = 0; // TINC
    QDate data_incasso{};
    int agente = 0;
    QString sigla{};
};

// The live row of the document (order 1 on number, date and causal), 0 when
// none. The table is refreshed first.
uint32_t Trova_riga_saldo(Tabella &fatest, int numero, const QDate &data, int causale);

// Writes the row: record > 0 rewrites that record (its before-image kept by
// the bracket), 0 appends one. Every field of r is written, or on a record
// with solo_incasso only TINC, DATAINC and CODAGE (a collection); the record
// is committed and stays current. Throws TableError.
void Scrivi_riga_saldo(Registrazione &reg, Tabella &fatest, uint32_t record, const Riga_saldo &r,
                       bool solo_incasso = false);

// The row of the current FATTURE record.
Riga_saldo Riga_saldo_da_fattura(const Tabella &fatture);

} // namespace vorn
