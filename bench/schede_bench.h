#pragma once
// The movement lines the card and inventory benchmarks share: a year with
// a load and an unload causal, articles, headers and their lines spread at
// random over the articles (an article's lines in record order are not in
// date order), and the bare walk of an article's lines that any card or
// inventory must make.

#include "area_bench.h"
#include "misure.h"

#include "lib/archivi/archivi.h"
#include "lib/statistiche/analisi/schede_movimenti.h"

#include <QDate>

#include <algorithm>
#include <random>
#include <vector>

namespace vorn::bench {

inline QString codice(uint32_t i)
{
    return QStringLiteral("ART%1").arg(i, 7, 10, QLatin1Char('0'));
}

struct Anno_schede
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, causamag{QStringLiteral("CAUSAMAG")},
        movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")}, clienti{QStringLiteral("CLIENTI")},
        fornitor{QStringLiteral("FORNITOR")}, depositi{QStringLiteral("DEPOSITI")};
    bool apri()
    {
        Tabella tabm2(QStringLiteral("TABM2"));
        return Apri_archivi(false, {&articoli, &causamag, &movdet, &movmag, &clienti, &fornitor, &depositi}, {}, tabm2,
                            true);
    }
    Tabelle_scheda scheda()
    {
        Tabelle_scheda t{.anno = 2025, .articoli = &articoli, .causali = &causamag, .depositi = &depositi};
        t.righe[0] = &movdet;
        t.testate[0] = &movmag;
        return t;
    }
};

// The order of a line table on its kind-and-article index, 0 when none.
inline int ordine_articolo(Tabella &t)
{
    for (int n = 1; n <= t.IndexCount(); ++n)
        if (t.IndexKey(n).startsWith(QStringLiteral("TIPO+UPPER(ARTICOLO)")))
            return n;
    return 0;
}

// Generates the causals, articles, headers and lines of the current area.
inline void generaMovimenti(uint32_t righe, uint32_t articoli, uint32_t testate)
{
    std::mt19937 caso(42);
    // 1 load (+), 2 unload (-).
    generaTabella(QStringLiteral("CAUSAMAG"), 2, [](Tabella &t, uint32_t i) {
        t.ReplaceString("DESC", i == 0 ? QStringLiteral("CARICO") : QStringLiteral("SCARICO"));
        t.ReplaceString("TIPO", i == 0 ? QStringLiteral("C") : QStringLiteral("S"));
        t.ReplaceString("GIACENZA", i == 0 ? QStringLiteral("+") : QStringLiteral("-"));
        t.ReplaceDouble("CODICE", i + 1);
    });
    generaTabella(QStringLiteral("ARTICOLI"), articoli, [](Tabella &t, uint32_t i) {
        t.ReplaceString("CODICE", codice(i));
        t.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(i));
    });
    const QDate inizio(2025, 1, 1);
    generaTabella(QStringLiteral("MOVMAG"), testate, [&](Tabella &t, uint32_t i) {
        t.ReplaceDouble("N_REGISTRA", i + 1);
        t.ReplaceDate("DATA_REG", inizio.addDays(int(i * 365ull / testate)));
    });
    // Each header's ten lines on random articles: an article's lines come
    // in record order, not in date order.
    std::vector<uint32_t> ordine(righe);
    for (uint32_t i = 0; i < righe; ++i)
        ordine[i] = i;
    std::shuffle(ordine.begin(), ordine.end(), caso);
    generaTabella(QStringLiteral("MOVDET"), righe, [&](Tabella &t, uint32_t k) {
        const uint32_t i = ordine[k], h = i / 10;
        t.ReplaceDouble("N_REGISTRA", h + 1);
        t.ReplaceDate("DATA_REG", inizio.addDays(int(h * 365ull / testate)));
        t.ReplaceDouble("CAUSALE", (i % 3 == 0) ? 1 : 2);
        t.ReplaceString("TIPO", QStringLiteral("A"));
        t.ReplaceString("ARTICOLO", codice(uint32_t(caso() % articoli)));
        t.ReplaceDouble("QTA", 1 + i % 7);
        t.ReplaceDouble("IMPORTONET", 10);
    });
}

// The floor: every line of the articles in [da, a) through the article
// index, its causal and its header.
inline double pavimento(Anno_schede &y, uint32_t da, uint32_t a, double &somma, Tabella *righe = nullptr)
{
    int ordine = 0;
    for (int n = 1; n <= y.movdet.IndexCount(); ++n)
        if (y.movdet.IndexKey(n).startsWith(QStringLiteral("TIPO+UPPER(ARTICOLO)")))
            ordine = n;
    y.movdet.SetOrder(ordine);
    y.movmag.SetOrder(1);
    y.movdet.SetSoftSeek(true);
    const auto t0 = Orologio::now();
    for (uint32_t i = da; i < a; ++i) {
        const QString prefisso = QStringLiteral("A") + codice(i).leftJustified(20);
        y.movdet.Seek(prefisso);
        for (; !y.movdet.Eof(); y.movdet.Skip(1)) {
            if (y.movdet.GetTrimString("ARTICOLO") != codice(i) || y.movdet.GetTrimString("TIPO") != u"A")
                break;
            y.causamag.Go(uint32_t(y.movdet.GetInteger("CAUSALE")));
            const QString segno = y.causamag.GetTrimString("GIACENZA");
            const int n = y.movdet.GetInteger("N_REGISTRA");
            y.movmag.Seek(QString::number(n).rightJustified(6) + y.movdet.GetDate("DATA_REG").toString(u"yyyyMMdd"));
            const double q = (segno == u"-" ? -1 : 1) * y.movdet.GetDouble("QTA");
            somma += q + y.movmag.GetInteger("N_REGISTRA") * 0;
            if (righe) {
                // The bare row: the line's key fields and its effect, committed.
                righe->AppendBlank();
                righe->ReplaceDouble("N_REGISTRA", n);
                righe->ReplaceDate("DATA_REG", y.movdet.GetDate("DATA_REG"));
                righe->ReplaceString("ARTICOLO", codice(i));
                righe->ReplaceDouble("QTA", y.movdet.GetDouble("QTA"));
                righe->ReplaceDouble("QTAGIA", q);
                righe->Commit();
            }
        }
    }
    return secondi(t0);
}

} // namespace vorn::bench
