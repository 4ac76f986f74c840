#include "einvoice/progressivo.h"

namespace vorn {

namespace {

const QString &alfabeto()
{
    static const QString a = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return a;
}

QString spelling(int64_t n)
{
    QString s;
    while (n > 0) {
        int64_t r = n % 35, q = n / 35;
        if (r == 0) {
            r = 35;
            q -= 1;
        }
        s.prepend(alfabeto().at(int(r - 1)));
        n = q;
    }
    return s;
}

bool haLettera(const QString &s)
{
    for (QChar c : s)
        if (c.isLetter())
            return true;
    return false;
}

QString codifica(int64_t &n)
{
    if (n < 1)
        n = 1;
    QString s = spelling(n);
    while (!haLettera(s)) {
        // The last symbol becomes "A": its value goes from d to 10.
        n += 10 - (s.back().unicode() - '0');
        s = spelling(n);
    }
    return s.size() < 5 ? QString(5 - s.size(), QLatin1Char('0')) + s : s;
}

// Value of a code, 0 when it is not one this encoding can give.
int64_t decodifica(const QString &codice)
{
    QString t = codice;
    while (t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    if (t.isEmpty() || t.size() > 5 || !haLettera(t))
        return 0;
    int64_t n = 0;
    for (QChar c : t) {
        const int i = int(alfabeto().indexOf(c));
        if (i < 0)
            return 0;
        n = n * 35 + i + 1;
    }
    return n <= kMassimo_progressivo && codice.size() == 5 ? n : 0;
}

} // namespace

void Progressivo_alfanumerico(int64_t &contatore, const QString &codice, QString &risultato)
{
    if (codice.isEmpty()) {
        risultato = codifica(contatore);
        return;
    }
    // The bijective spelling inverts directly; a text no encoding gives
    // (lower case, digits only, other lengths) matches no counter.
    contatore = decodifica(codice);
    risultato = contatore > 0 ? codice : QString();
}

} // namespace vorn
