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

// Arrotonda_testo into buf (no Qt, no allocation): returns the length.
// Decimal rounding, half away from zero, of the value as it prints (the
// shortest decimal text that reads back to the same double), so 1.005
// gives 1.01 and 0.004949 gives 0.00; above six decimals the digits are cut.
int arrotondaBuffer(int n, double x, char *buf, size_t size)
{
    const bool neg = x < 0;
    n = std::clamp(n, 0, 15);
    char t[400];
    const auto r = std::to_chars(t, t + sizeof t, std::fabs(x), std::chars_format::fixed);
    if (r.ec != std::errc() || size < 2)
        return 0;
    const std::string_view testo(t, size_t(r.ptr - t));
    const size_t punto = testo.find('.');
    std::string_view intero = testo.substr(0, punto), fraz;
    if (punto != std::string_view::npos)
        fraz = testo.substr(punto + 1);
    // Digits kept: the whole part and n decimals (zeros after the text),
    // with room for one more digit in front for a carry.
    char cifre[420];
    size_t k = 0;
    cifre[k++] = '0';
    for (char c : intero)
        cifre[k++] = c;
    for (int i = 0; i < n; ++i)
        cifre[k++] = size_t(i) < fraz.size() ? fraz[size_t(i)] : '0';
    if (n <= 6 && size_t(n) < fraz.size() && fraz[size_t(n)] >= '5') {
        size_t i = k;
        while (i-- > 0) {
            if (cifre[i] == '9') {
                cifre[i] = '0';
                continue;
            }
            ++cifre[i];
            break;
        }
    }
    const size_t interi = k - size_t(n);
    size_t inizio = 0;
    while (inizio + 1 < interi && cifre[inizio] == '0')
        ++inizio;
    size_t o = 0;
    auto metti = [&](char c) {
        if (o + 1 < size)
            buf[o++] = c;
    };
    if (neg)
        metti('-');
    for (size_t i = inizio; i < interi; ++i)
        metti(cifre[i]);
    if (n > 0) {
        metti(',');
        for (size_t i = interi; i < k; ++i)
            metti(cifre[i]);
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
    // Fast path: the value scaled to its decimals, rounded half away from
    // zero. Away from a tie by more than the scaling's error and the gap
    // between the value and its printed digits, the printed digits round
    // the same way; the integer over a power of ten is then the double the
    // text below reads back. Near a tie the printed digits decide.
    static constexpr double kPotenze[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    const int n = std::max(decimali, 0);
    if (n <= 6 && std::isfinite(x)) {
        const double scalato = std::fabs(x) * kPotenze[n];
        if (scalato < 1e15) {
            const double intero = std::floor(scalato);
            const double resto = scalato - intero;
            if (std::fabs(resto - 0.5) > 1e-9 + scalato * 4e-15) {
                const double v = (intero + (resto > 0.5 ? 1 : 0)) / kPotenze[n];
                return x < 0 ? -v : v;
            }
        }
    }
    char buf[400];
    const int len = std::min(arrotondaBuffer(decimali, x, buf, sizeof buf), int(sizeof buf) - 1);
    for (int i = 0; i < len; ++i)
        if (buf[i] == ',')
            buf[i] = '.';
    double v = 0;
    const char *b = buf[0] == '+' ? buf + 1 : buf;
    std::from_chars(b, buf + len, v);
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
