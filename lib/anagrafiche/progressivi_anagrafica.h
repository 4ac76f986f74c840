#pragma once
// The accounting and VAT progressives that the customer and supplier
// windows show for an account: the working year's debit and credit from
// PIAPRO, the previous year's balance from that year's PIAPRO, and the VAT
// totals of PROCFIVA for a year. Nothing is written; table errors throw.

namespace vorn {

class Tabella;

struct Progressivi_contabili
{
    // Working year: the year's rows, closing amounts added on closed rows.
    double dare = 0, avere = 0;
    // Previous year: its rows with their closing amounts, netted into one side.
    double dare_precedente = 0, avere_precedente = 0;
    // Some amount in any year of piapro.
    bool movimentato = false;
};

// propre: the previous year's PIAPRO, null when that year is not available.
Progressivi_contabili Leggi_progressivi_contabili(Tabella &piapro, Tabella *propre, int mmcc, int ssss, int anno);

struct Progressivi_iva
{
    bool trovato = false;
    double fatture = 0, imponibile = 0, non_imponibile = 0, iva_non_esposta = 0, esente = 0, imposta = 0;
};

// The row of PROCFIVA (order 1 = STR(ANNO,4)+STR(MMCC,4)+STR(SSSS,4)) of the
// account and year.
Progressivi_iva Leggi_progressivi_iva(Tabella &procfiva, int anno, int mmcc, int ssss);

} // namespace vorn
