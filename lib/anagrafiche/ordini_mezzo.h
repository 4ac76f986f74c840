#pragma once
// The open order lines of a vehicle model: customer orders that commit it
// (ORDMOVC/ORDCLI, names from PIACON) and supplier orders for it
// (ORDMOVF/ORDFOR, names from FORNITOR), with their residual total, to
// compare with the model's IMPEGNATO and ORDINATO.

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace vorn {

class Tabella;

struct Riga_ordine_mezzo
{
    int mmcc = 0, ssss = 0;
    QString nome;   // "** Inesistente **" when the account is missing
    double qta = 0; // ordered less delivered
    QString note;   // of the order header
    QDate data;
    int numero = 0;
    QString gruppo; // upper-case name, blank, MMCC "/" SSSS
    QString telaio;
};

struct Richiesta_ordini_mezzo
{
    Tabella *righe = nullptr;   // ORDMOVC or ORDMOVF, open, order 2 = TIPO+UPPER(ARTICOLO)+...
    Tabella *testate = nullptr; // ORDCLI or ORDFOR, open, order 1 = STR(NUMERO,6)+DTOS(DATA)
    Tabella *conti = nullptr;   // PIACON (customers) or FORNITOR (suppliers), open, order 1
    bool clienti = true;
    QString codice;                          // the model
    std::function<void()> ad_ogni_riga = {}; // at each line walked (the window repaints)
};

// Lines with a residual other than 0, in the lines' order; totale is their
// sum, rounded to 3 decimals at each step. Throws TableError.
double Ordini_aperti_mezzo(const Richiesta_ordini_mezzo &r, std::vector<Riga_ordine_mezzo> &righe);

} // namespace vorn
