#pragma once
// Percentages of the turnover statistics, as SQL text for the statement
// chains and as C++ for footers, workbooks and record loops. The two forms
// of a rule give the same value: the SQL deviation is truncated after adding
// 0.0049, the share adds 0.00001 to the value before dividing.

#include "lib/controlli/conversioni.h"

#include <QString>

namespace vorn {

// The deviation of a against b: 0 when either is 0 or they are equal;
// a > b gives 100 - b/a*100, a < b gives -(100 - a/b*100). Unrounded.
double Scostamento_percentuale(double a, double b);
// "IIF(a<b AND a<>0 AND b<>0,-(100-(a/b*100)),IIF(a>b AND ...,(100-(b/a*100)),0))".
QString Scostamento_sql(const QString &a, const QString &b);
// "Truncate(" + deviation + "+0.0049,2)" and its twin.
QString Percentuale_sql(const QString &a, const QString &b);
double Percentuale_troncata(double a, double b);

// Share of a value in a base: (valore + 0.00001) / base * 100, 0 when the
// base is 0 or either is missing.
QString Quota_sql(const QString &valore, const QString &base);
double Quota_su_base(double valore, double base);

// Deviation ratio of a current value against the previous one (-1 .. 1):
// 0 when either is 0; a decline current/previous - 1; else 1 - previous/current.
double Scostamento_relativo(double corrente, double precedente);

// Share of a returned (or partial) quantity r in f: both above 0, r <= f
// gives r/f*100, r > f gives -(f/r*100); else 0.
double Quota_percentuale(double r, double f);
QString Quota_percentuale_sql(const QString &r, const QString &f);

// Markup margin of revenue R on cost C plus an addition P (K = C + P): 0
// unless R and C (or K, with su_totale) are above 0; R > K gives
// 100 - K/R*100, R < K gives -(100 - R/K*100). Unrounded.
double Margine_ricarico(double ricavo, double costo, double aggiunta = 0, bool su_totale = false);

// Vehicle margin, never negative for positive amounts: F above C gives
// (F - C)/F*100, below (C - F)/C*100; 0 when either is 0 or they are equal.
double Margine_mezzi(double fatturato, double costo);
QString Margine_mezzi_sql(const QString &fatturato, const QString &costo);

} // namespace vorn
