#include "lib/controlli/conversioni.h"

#include "lib/controlli/controlli.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/expr.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vorn {

namespace {

// The rounding of |x| to n decimals: the whole part and the n decimal
// digits as one integer each.
struct Arrotondato
{
    bool neg = false;
    double intero = 0;  // a whole number, possibly beyond 2^53
    uint64_t cifre = 0; // the n decimals
    int n = 0;
};

constexpr double kPotenzeDieci[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                    1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
constexpr double kScarto[] = {0.5001, 0.05001, 0.005001, 0.0005001, 0.00005001, 0.000005001, 0.0000005001};

// The fraction gets 0.5001 units of the n-th decimal (n up to 6; beyond,
// the decimals are cut), is rounded to n + 2 decimals and its first n
// decimals are kept; a carry past the point goes to the whole part.
Arrotondato arrotondaCifre(int n, double x)
{
    Arrotondato r;
    r.n = std::clamp(n, 0, 15);
    if (!std::isfinite(x))
        return r;
    r.neg = x < 0;
    const double a = std::fabs(x);
    r.intero = std::trunc(a);
    double f = a - r.intero;
    if (r.n <= 6)
        f += kScarto[r.n];
    if (r.n == 0) {
        if (f >= 1)
            r.intero += 1;
        return r;
    }
    // f below 1.6 scaled to n + 2 decimals: exact but for one rounding, so
    // away from a half the nearest integer is the printed one.
    const double scalato = f * kPotenzeDieci[r.n + 2];
    const double giu = std::floor(scalato);
    uint64_t g = 0;
    if (r.n <= 6 && std::fabs(scalato - giu - 0.5) > 1e-6) {
        g = uint64_t(giu) + (scalato - giu > 0.5 ? 1 : 0);
    } else {
        char t[64];
        const int len = std::snprintf(t, sizeof t, "%.*f", r.n + 2, f);
        for (int i = 0; i < len; ++i)
            if (t[i] >= '0' && t[i] <= '9')
                g = g * 10 + uint64_t(t[i] - '0');
    }
    g /= 100;
    const uint64_t uno = uint64_t(kPotenzeDieci[r.n]);
    if (g >= uno) {
        r.intero += 1;
        g -= uno;
    }
    r.cifre = g;
    return r;
}

// Arrotonda_testo into buf (no Qt, no allocation): returns the length.
int arrotondaBuffer(int n, double x, char *buf, size_t size)
{
    const Arrotondato r = arrotondaCifre(n, x);
    if (size < 2)
        return 0;
    char intero[400];
    const int li = std::snprintf(intero, sizeof intero, "%.0f", r.intero);
    size_t o = 0;
    auto metti = [&](char c) {
        if (o + 1 < size)
            buf[o++] = c;
    };
    if (r.neg)
        metti('-');
    for (int i = 0; i < li; ++i)
        metti(intero[i]);
    if (r.n > 0) {
        metti(',');
        char d[24];
        std::snprintf(d, sizeof d, "%0*llu", r.n, static_cast<unsigned long long>(r.cifre));
        for (int i = 0; i < r.n; ++i)
            metti(d[i]);
    }
    buf[o] = '\0';
    return int(o);
}

// A plain decimal number ("-12.5", " 3 ", "7."): its value without the evaluator.
bool numeroSemplice(const char *b, const char *e, double &out)
{
    while (b < e && *b == ' ')
        ++b;
    while (e > b && e[-1] == ' ')
        --e;
    if (b == e)
        return false;
    const char *p = b;
    if (*p == '+' || *p == '-')
        ++p;
    bool cifre = false, punto = false;
    for (const char *q = p; q < e; ++q) {
        if (*q >= '0' && *q <= '9')
            cifre = true;
        else if (*q == '.' && !punto)
            punto = true;
        else
            return false;
    }
    if (!cifre)
        return false;
    if (*b == '+')
        ++b;
    const auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

} // namespace

namespace {

// The digits of n (a minus sign first) after enough riempi to fill
// larghezza, in one allocation: keys are built from these line after line.
QString numeroGiustificato(int64_t n, int larghezza, char riempi)
{
    char cifre[24];
    const int lunghezza = int(std::to_chars(cifre, cifre + sizeof cifre, n).ptr - cifre);
    const int davanti = std::max(0, larghezza - lunghezza);
    QString s(davanti + lunghezza, Qt::Uninitialized);
    QChar *d = s.data();
    std::fill(d, d + davanti, QLatin1Char(riempi));
    for (int i = 0; i < lunghezza; ++i)
        d[davanti + i] = QLatin1Char(cifre[i]);
    return s;
}

} // namespace

QString Numero_con_spazi(int64_t n, int larghezza)
{
    return numeroGiustificato(n, larghezza, ' ');
}

QString Numero_con_zeri(int64_t n, int larghezza)
{
    return numeroGiustificato(n, larghezza, '0');
}

QString Spazi(int n)
{
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

QString Intero_o_vuoto(int64_t n)
{
    return n == 0 ? QString() : QString::number(n);
}

QString Decimale_o_vuoto(double x)
{
    if (x == 0)
        return {};
    QString t = QString::number(x, 'g', 15);
    // Written out where 'g' would use an exponent (below 1e-4, from 1e15).
    if (const qsizetype e = t.indexOf(QLatin1Char('e')); e >= 0) {
        const bool negativo = t.startsWith(QLatin1Char('-'));
        const int intere = t.mid(e + 1).toInt() + 1; // digits before the point
        QString cifre = t.left(e).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
        if (intere <= 0)
            cifre = QStringLiteral("0.") + QString(-intere, QLatin1Char('0')) + cifre;
        else if (intere >= cifre.size())
            cifre += QString(intere - cifre.size(), QLatin1Char('0'));
        else
            cifre.insert(intere, QLatin1Char('.'));
        t = negativo ? QLatin1Char('-') + cifre : cifre;
    }
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

int Stringa_in_intero(const QString &testo)
{
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok ? n : 0;
}

double Stringa_in_numero(const QString &testo)
{
    QByteArray b = testo.toLatin1();
    b.replace(',', '.');
    double v = 0;
    if (numeroSemplice(b.constData(), b.constData() + b.size(), v))
        return v;
    try {
        return evalNumericFree(QString::fromLatin1(b));
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::BadExpression, TableError::Kind::Invalid}))
            Mostra_errore_tabella(e);
        return 0;
    }
}

QString Data_in_aaaammgg(const QString &data)
{
    const QString d = Completa_data(data);
    return d.mid(6, 4) + d.mid(3, 2) + d.mid(0, 2);
}

QString Nome_mese(int mese)
{
    static const char *const nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    return mese >= 1 && mese <= 12 ? QString::fromLatin1(nomi[mese - 1]) : QString();
}

QString Nome_giorno_settimana(int giorno)
{
    static const char *const nomi[] = {"Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato", "Domenica"};
    return giorno >= 1 && giorno <= 7 ? QString::fromLatin1(nomi[giorno - 1]) : QString();
}

QString Arrotonda_testo(int decimali, double x)
{
    char buf[400];
    const int len = arrotondaBuffer(decimali, x, buf, sizeof buf);
    return QString::fromLatin1(buf, std::min(len, int(sizeof buf) - 1));
}

double Tronca_sql(double x, int decimali)
{
    const double p = std::pow(10.0, decimali);
    const double v = x * p;
    double r = std::trunc(v);
    const double vicino = std::round(v);
    if (std::fabs(v - vicino) < 1e-9 * std::max(1.0, std::fabs(v)))
        r = vicino;
    return r / p;
}

double Arrotonda(int decimali, double x)
{
    // The whole part and the decimals as one integer over a power of ten:
    // the double the rounded text reads back as, without the text.
    const Arrotondato r = arrotondaCifre(decimali, x);
    const double p = kPotenzeDieci[r.n];
    if (r.intero < 9e15 / p) {
        const double v = (r.intero * p + double(r.cifre)) / p;
        return r.neg ? -v : v;
    }
    char buf[400];
    const int len = std::min(arrotondaBuffer(decimali, x, buf, sizeof buf), int(sizeof buf) - 1);
    for (int i = 0; i < len; ++i)
        if (buf[i] == ',')
            buf[i] = '.';
    double v = 0;
    std::from_chars(buf, buf + len, v);
    return v;
}

QString Formatta_picture(double valore, const Formato_picture &f)
{
    const bool trim = f.trim;
    const QString &suffisso = f.suffisso, &prefisso = f.prefisso;
    double v = valore;
    if (f.numero)
        v = Arrotonda(f.decimali, valore);
    QString t = QString::fromLatin1(xbaseTransform(v, f.picture.toLatin1().toStdString()));
    if (trim)
        t = t.trimmed();
    if (f.strip && t.contains(QLatin1Char(','))) {
        if (!suffisso.isEmpty())
            t.remove(suffisso);
        int tolti = 0;
        const int virgola = t.indexOf(QLatin1Char(','));
        while (t.size() > virgola + 1 && t.endsWith(QLatin1Char('0'))) {
            t.chop(1);
            ++tolti;
        }
        if (t.endsWith(QLatin1Char(','))) {
            t.chop(1);
            ++tolti;
        }
        if (!trim)
            t.prepend(QString(tolti, QLatin1Char(' ')));
        if (!suffisso.isEmpty() && !t.trimmed().isEmpty())
            t += suffisso;
    }
    if (!t.trimmed().isEmpty() && !prefisso.trimmed().isEmpty())
        t.prepend(prefisso);
    return t;
}

QString Lettere_colonna(int c)
{
    static const char lettere[] = "abcdefghijklmnopqrstuvwxyz";
    if (c < 1)
        return {};
    int r = c % 26, q = c / 26;
    if (r == 0) {
        r = 26;
        q -= 1;
    }
    QString s;
    if (q > 0 && q <= 26)
        s += QLatin1Char(lettere[q - 1]);
    s += QLatin1Char(lettere[r - 1]);
    return s;
}

int Numero_colonna(const QString &testo)
{
    const QString t = testo.trimmed().toUpper();
    // Letters beyond the int range give the largest number: a column past any sheet.
    qint64 n = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return 0;
        n = std::min<qint64>(n * 26 + (c.unicode() - 'A' + 1), std::numeric_limits<int>::max());
    }
    return int(n);
}

} // namespace vorn
