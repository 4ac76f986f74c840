#pragma once
// The built-in layouts of the residual lists (A4 landscape): the head up to
// the page header's selection headings, and the three sums of the residual
// value under orders, partners and the whole list.

#include <QString>

namespace vorn {

struct Testa_residui
{
    QString report;                                              // the report's title
    QString pipeline;                                            // the member's pipelines and groups, as XML lines
    QString altezza;                                             // of the page header
    QString lista;                                               // the title text in the page header
    QString intestazione{};                                      // the text under it
    QString x = QStringLiteral("150"), w = QStringLiteral("90"); // the title's box
    bool periodo = false;                                        // a third line of title (LBS_INTEPER)
    int selezioni = 3;                                           // the selection headings LBS_INTE1 ...
};

// The XML head, PP_DITTA and the member's pipelines, then the page header
// open: the company, the title, the processing date, the page and the
// selection headings; the member adds its own elements and the band's end.
QString Testa_layout_residui(const Testa_residui &t);

// The customer's heading over its orders: code, name and address, notes,
// phones (under the caption recapito), status and account balance.
QString Cliente_layout_residui(const QString &recapito);

struct Somme_residui
{
    QString ordine;  // the order's sum label ("Totale Ordine")
    QString sigla;   // of the partner's elements ("CLI": LN_TOTCLI ...)
    QString conto;   // "Cliente", "Fornitore"
    QString linea;   // the lines' width
    QString calcolo; // the sums' x
};

// The order's, the partner's and the grand sum of VALRES, and the report's end.
QString Somme_layout_residui(const Somme_residui &s);

} // namespace vorn
