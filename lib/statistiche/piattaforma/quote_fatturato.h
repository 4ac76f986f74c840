#pragma once
// The rules of the turnover share lists (by article and by customer): the
// percentage margin of turnover with cost N on cost C, as SQL for the
// statement chains and as C++ for the grand totals and the workbooks; the
// share of a group in an enclosing one; the sort line of the result by
// turnover or by margin; the display texts of the grids. The row shares of
// the statements are Quota_sql (percentuali.h).
//
// Invariants:
//  1. A cost of 0 is a cost in the SQL margins: turnover above it gives a
//     margin of 100 (the grand total's margin is 0 then).
//  2. No division by zero reaches the engine: a zero divisor gives 0.
//  3. The SQL margin is truncated after adding 0.0049, the grand total's
//     is rounded half up.

#include <QString>

namespace vorn {

// N < C: -(100 - N/C*100); N > C: 100 - C/N*100; else (or a zero divisor) 0. Unrounded.
double Margine_quote(double fatturato, double costo);
// "Truncate(" + the rule on the two expressions + "+0.0049,2)".
QString Margine_quote_sql(const QString &fatturato, const QString &costo);
// The statement's value: Truncate(margin + 0.0049, 2).
double Margine_quote_troncato(double fatturato, double costo);
// The margin of the grand totals: the rule rounded half up to 2 decimals,
// 0 unless both totals are non-zero.
double Margine_totale_quote(double fatturato, double costo);
// An SQL number rounded half up (away from zero) to 2 (or decimali)
// decimals, as Arrotonda_testo writes it.
QString Arrotonda_quote_sql(const QString &valore, int decimali = 2);

// The share of a row's value in a base: (valore + 0.00001) / base * 100,
// 0 when the base is 0 or either is missing (a value of 0 is a value: it
// gives a tiny share, not 0).
QString Quota_righe_sql(const QString &valore, const QString &base);
double Quota_righe(double valore, double base);

// The share of a group's value in an enclosing group or the grand total:
// parte / base * 100, 0 when either is 0.
double Quota_gruppo(double parte, double base);
QString Quota_gruppo_sql(const QString &parte, const QString &base);

// The ORDER BY of the share result (alias F) for 1 .. 4 levels: the groups
// by falling turnover (per_margine: falling margin, then turnover), ties by
// the group's value, the rows of the innermost group by falling turnover
// (or margin, then turnover).
QString Ordine_quote_sql(int livelli, bool per_margine);

// Grid texts, zero blank: a share "@ZE 999,999" + "%" (12,5% 50%), a
// margin "@ZE 99999,99" + "%", the trailing zero decimals dropped.
QString Testo_quota(double x);
QString Testo_margine_quota(double x);

} // namespace vorn
