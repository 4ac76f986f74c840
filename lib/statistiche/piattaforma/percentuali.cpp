/*
 * Builds percentages in two forms, IIF texts for a statement and plain functions on doubles; where
 * a rule has both, a change to one must be made in its twin. The rounded deviation wraps the
 * unrounded one in either form. Operand texts are pasted in without parentheses, so a compound
 * expression must bring its own.
 */
#include "lib/statistiche/piattaforma/percentuali.h"

#include <algorithm>
#include <cmath>

namespace vorn {

double Scostamento_percentuale(double a, double b)
{
    if (a == 0 || b == 0 || a == b)
        return 0;
    // For positive amounts the larger one divides, so the result stays within -100 and 100: 120
    // against 100 gives about 16.67, 100 against 120 about -16.67.
    return a > b ? 100 - b / a * 100 : -(100 - a / b * 100);
}

QString Scostamento_sql(const QString &a, const QString &b)
{
    return QStringLiteral(
               "IIF(%1<%2 AND %1<>0 AND %2<>0,-(100-(%1/%2*100)),IIF(%1>%2 AND %1<>0 AND %2<>0,(100-(%2/%1*100)),0))")
        .arg(a, b);
}

QString Percentuale_sql(const QString &a, const QString &b)
{
    return QStringLiteral("Truncate(") + Scostamento_sql(a, b) + QStringLiteral("+0.0049,2)");
}

double Percentuale_troncata(double a, double b)
{
    return Tronca_sql(Scostamento_percentuale(a, b) + 0.0049, 2);
}

QString Quota_sql(const QString &valore, const QString &base)
{
    // A base of 0 gives 0, not the engine's NULL of a division by zero.
    return QStringLiteral("IIF((%2 IS NOT NULL) AND (%2<>0) AND (%1 IS NOT NULL),(%1+0.00001)/%2*100,0)")
        .arg(valore, base);
}

double Quota_su_base(double valore, double base)
{
    return base == 0 ? 0.0 : (valore + 0.00001) / base * 100;
}

double Scostamento_relativo(double corrente, double precedente)
{
    if (corrente == 0 || precedente == 0)
        return 0;
    return corrente < precedente ? corrente / precedente - 1 : 1 - precedente / corrente;
}

double Quota_percentuale(double r, double f)
{
    if (r <= 0 || f <= 0)
        return 0;
    // The minus sign marks r above f: 30 of 40 gives 75, 40 of 30 gives -75.
    return r <= f ? r / f * 100 : -(f / r * 100);
}

QString Quota_percentuale_sql(const QString &r, const QString &f)
{
    return QStringLiteral("IIF((%1<=0) OR (%2<=0),0,IIF(%1<=%2,%1/%2*100,-(%2/%1*100)))").arg(r, f);
}

double Margine_ricarico(double ricavo, double costo, double aggiunta, bool su_totale)
{
    const double k = costo + aggiunta;
    // With costo 0, aggiunta 10 and ricavo 40 the result is 75 under su_totale and 0 without it. A
    // negative aggiunta can cancel costo, hence the separate test on k.
    if (ricavo <= 0 || (su_totale ? k : costo) <= 0 || k == 0 || ricavo == k)
        return 0;
    return ricavo > k ? 100 - k / ricavo * 100 : -(100 - ricavo / k * 100);
}

double Margine_mezzi(double fatturato, double costo)
{
    if (fatturato == 0 || costo == 0 || fatturato == costo)
        return 0;
    return fatturato > costo ? (fatturato - costo) / fatturato * 100 : (costo - fatturato) / costo * 100;
}

QString Margine_mezzi_sql(const QString &fatturato, const QString &costo)
{
    return QStringLiteral("IIF(%1<>0 AND %2<>0,IIF(%1>%2,((%1-%2)/%1)*100,((%2-%1)/%2)*100),0)").arg(fatturato, costo);
}

} // namespace vorn
