#pragma once
// Pieces of the analysis forms' built-in layouts: labels, fields and calcs
// in millimetres, a table's two heading lines and its detail line from one
// column list, the margin of two (or three) figures as a report expression.

#include "platform/report/report_model.h"

#include <QString>

#include <vector>

namespace vorn::layout_analisi {

constexpr double kRiga = 4;
constexpr double kCorpo = 7; // points
inline const QString kImporto = QStringLiteral("#,0.00");

report::Element Etichetta(const QString &nome, double x, double y, double w, double h, const QString &testo,
                          double punti = kCorpo, bool grassetto = false, report::Align a = report::Align::Left);
report::Element Campo(const QString &nome, double x, double y, double w, const QString &pipeline, const QString &campo,
                      const QString &formato, bool zero_vuoto, report::Align a);

// A column: two heading lines, its field, width and format; text columns
// keep a little space from the figures before them.
struct Colonna
{
    QString titolo1, titolo2, campo;
    double larghezza;
    QString formato{};
    bool testo = false;
    bool somma = false; // summed on the totals lines
};
double Margine_testo(const Colonna &c);
void Intestazioni(report::Band &b, const std::vector<Colonna> &colonne, double y, const QString &prefisso);
void Righe(report::Band &b, const std::vector<Colonna> &colonne, const QString &pipeline, const QString &prefisso);

// The markup of revenue r on cost c plus p: 0 unless r > 0 and c > 0 (c + p
// > 0 with su_totale); r > c + p gives 100 - (c + p) / r x 100, less gives
// -(100 - r / (c + p) x 100).
QString Margine(const QString &r, const QString &c, const QString &p = {}, bool su_totale = false);

report::Element Linea(const QString &nome, double y, double w);

} // namespace vorn::layout_analisi
