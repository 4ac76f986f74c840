/*
 * Computes margins and shares for turnover rows, groups and totals, as SQL text and as C++ values,
 * then builds the matching ORDER BY and the printed percent texts. The row margin is truncated
 * after a small addition, while the total margin is rounded and treats zero amounts differently.
 * No state is kept between calls.
 */
#include "lib/statistiche/piattaforma/quote_fatturato.h"

#include "lib/controlli/conversioni.h"

#include <QStringList>

#include <algorithm>

namespace vorn {

double Margine_quote(double fatturato, double costo)
{
    // Only the divisor is tested for zero, so a one-sided amount still counts: 0 on a cost of 50
    // gives -100, and 50 on a cost of 0 gives 100.
    if (fatturato < costo && costo != 0)
        return -(100 - fatturato / costo * 100);
    if (fatturato > costo && fatturato != 0)
        return 100 - costo / fatturato * 100;
    return 0;
}

QString Margine_quote_sql(const QString &fatturato, const QString &costo)
{
    // No IS NULL test on the two: a cost of 0 would read as missing.
    return QStringLiteral("Truncate(IIF((%1<%2) AND (%2<>0),-(100-(%1/%2*100)),IIF((%1>%2) AND (%1<>0),"
                          "(100-(%2/%1*100)),0))+0.0049,2)")
        .arg(fatturato, costo);
}

double Margine_quote_troncato(double fatturato, double costo)
{
    return Tronca_sql(Margine_quote(fatturato, costo) + 0.0049, 2);
}

double Margine_totale_quote(double fatturato, double costo)
{
    // Unlike the row margin, a total with either amount at zero shows 0, not 100 or -100.
    if (fatturato == 0 || costo == 0)
        return 0;
    const double m = Margine_quote(fatturato, costo);
    // Rounding the magnitude and restoring the sign keeps gains and losses symmetrical.
    return m < 0 ? -Arrotonda(2, -m) : Arrotonda(2, m);
}

QString Arrotonda_quote_sql(const QString &valore, int decimali)
{
    const QString mezzo = QStringLiteral("0.") + QString(decimali, u'0') + u'5';
    // Half a unit is added away from zero before the cut: with 2 decimals, -1.236 becomes -1.241,
    // then -1.24. The second arg call fills the lowest marker left, so valore must not contain one
    // itself.
    return QStringLiteral("Truncate(%1+IIF(%1<0,-%2,%2),%3)").arg(valore, mezzo).arg(decimali);
}

QString Quota_righe_sql(const QString &valore, const QString &base)
{
    // "x=x" is false for a missing x only; IS NULL would take 0 for missing.
    return QStringLiteral("IIF((%2<>0) AND (%1=%1),(%1+0.00001)/%2*100,0)").arg(valore, base);
}

double Quota_righe(double valore, double base)
{
    return base == 0 ? 0.0 : (valore + 0.00001) / base * 100;
}

double Quota_gruppo(double parte, double base)
{
    // No 0.00001 is added here, unlike the row share.
    return parte == 0 || base == 0 ? 0.0 : parte / base * 100;
}

QString Quota_gruppo_sql(const QString &parte, const QString &base)
{
    return QStringLiteral("IIF((%1<>0) AND (%2<>0),%1/%2*100,0)").arg(parte, base);
}

QString Ordine_quote_sql(int livelli, bool per_margine)
{
    static const char *const gruppi[] = {"A", "B", "C"};
    QStringList o;
    // The upper limit of 4 keeps k within the three entries of gruppi.
    const int n = std::clamp(livelli, 1, 4);
    for (int k = 0; k < n - 1; ++k) {
        const QString g = QString::fromLatin1(gruppi[k]);
        if (per_margine)
            o << QStringLiteral("F.%1M DESC").arg(g);
        // The group value after its total keeps groups with equal totals apart. Two levels without
        // margin give "ORDER BY F.AF DESC,F.GR1,F.IMPFAT1 DESC".
        o << QStringLiteral("F.%1F DESC").arg(g) << QStringLiteral("F.GR%1").arg(k + 1);
    }
    if (per_margine)
        o << QStringLiteral("F.MARGINE1 DESC");
    o << QStringLiteral("F.IMPFAT1 DESC");
    return QStringLiteral("ORDER BY ") + o.join(u',');
}

namespace {

// Zero blank, the trailing zero decimals (and a lone comma) dropped, "%" after.
QString Testo_percento_quote(double x, const char *picture, int decimali)
{
    const QString t =
        Formatta_picture(x,
                         Formato_picture{.picture = QString::fromLatin1(picture), .decimali = decimali, .strip = true})
            .trimmed();
    // A blanked zero stays empty, otherwise a lone percent sign would print.
    return t.isEmpty() ? t : t + u'%';
}

} // namespace

QString Testo_quota(double x)
{
    return Testo_percento_quote(x, "@ZE 999,999", 3);
}

QString Testo_margine_quota(double x)
{
    return Testo_percento_quote(x, "@ZE 99999,99", 2);
}

} // namespace vorn
