#pragma once
// The generated articles the document benchmarks sell ("ART-" and six
// digits, VAT 22, prices 5 to 44) and the floor of one sale line: the
// article's progressives and its deposit row changed straight through the
// engine.

#include "lib/archivi/archivi.h"

#include <QString>

#include <string_view>

namespace vorn::bench {

constexpr int kArticoli = 2000;

inline QString codiceArticolo(long n)
{
    return QStringLiteral("ART-%1").arg((n % kArticoli) * 7 + 11, 6, 10, QLatin1Char('0'));
}

inline void creaArticoli(Tabella &art)
{
    for (int i = 0; i < kArticoli; ++i) {
        art.AppendBlank();
        art.ReplaceString("CODICE", codiceArticolo(i));
        art.ReplaceString("ALIQUOTA", QStringLiteral("22"));
        art.ReplaceDouble("PREZZO_1", 5 + i % 40);
        art.Commit();
    }
}

inline void somma(Tabella &t, std::string_view campo, double delta)
{
    t.ReplaceDouble(campo, t.GetDouble(campo) + delta);
}

// The record of article n, found by its code as a typed line finds it.
inline uint32_t recordArticolo(Tabella &art, long n)
{
    art.SetOrder(1);
    return art.Seek(codiceArticolo(n)) ? art.RecNo() : uint32_t(n % kArticoli) + 1;
}

// Article n sold: found by its code, quantity out of its progressives and
// of its deposit row (dep on its first order, appended when missing).
inline void scaricoDiretto(Tabella &art, Tabella &dep, long n, double qta)
{
    const QString codice = codiceArticolo(n);
    const uint32_t r = recordArticolo(art, n);
    art.Rlock(r);
    art.Go(r);
    somma(art, "PRO_SCA_QU", qta);
    somma(art, "GIACENZA", -qta);
    art.Commit();
    art.Unlock(r);
    const QString k = QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' '));
    if (!dep.Seek(k)) {
        dep.AppendBlank();
        dep.ReplaceString("TIPO", QStringLiteral("A"));
        dep.ReplaceString("CODICE", codice);
        dep.Commit();
        dep.Unlock(0);
    }
    dep.Rlock(dep.RecNo());
    somma(dep, "QTA1", -qta);
    dep.Commit();
    dep.Unlock(0);
}

} // namespace vorn::bench
