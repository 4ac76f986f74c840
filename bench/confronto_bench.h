#pragma once
// The two year areas of the comparison benchmarks: causals (1 invoice, 2
// credit note), invoice lines of skewed customers and articles with their
// price and discounts, the customers and the articles with a last cost.

#include "area_bench.h"

#include "lib/archivi/archivi.h"

#include <QDate>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace vorn::bench {

constexpr int kClientiConfronto = 2000;
constexpr int kArticoliConfronto = 5000;

// One year's causals and invoice lines.
inline void righeAnnoConfronto(const std::filesystem::path &cartella, int anno, long righe)
{
    Tabella cau(QStringLiteral("CAUSAMAG")), mov(QStringLiteral("FATMOV"));
    apertaBench(cau, cartella);
    apertaBench(mov, cartella);
    causaliFatturatoBench(cau);
    Caso_bench caso(uint64_t(anno) * 104729);
    for (long n = 0; n < righe; ++n) {
        mov.AppendBlank();
        mov.ReplaceDouble("NUMERO", double(n / 5 + 1));
        mov.ReplaceDate("DATA", QDate(anno, 1 + int(caso() % 12), 1 + int(n % 28)));
        mov.ReplaceDouble("CODCAUSA", n % 10 == 9 ? 2 : 1);
        mov.ReplaceString("TIPO", QStringLiteral("A"));
        mov.ReplaceString("ARTICOLO",
                          QStringLiteral("ART-%1").arg(caso() % kArticoliConfronto, 6, 10, QLatin1Char('0')));
        mov.ReplaceDouble("MMCC", 1201);
        mov.ReplaceDouble("SSSS", 1 + double(caso() % kClientiConfronto));
        mov.ReplaceDouble("QTA", double(1 + caso() % 9));
        mov.ReplaceDouble("IMPXFAT", double(10 + caso() % 5000) / 4);
        mov.ReplaceDouble("IMPORTO", double(10 + caso() % 5000) / 4);
        mov.ReplaceDouble("PREZZO", double(10 + caso() % 9000) / 8);
        mov.ReplaceDouble("SCONTO1", double(caso() % 4) * 5);
        mov.Commit();
    }
    cau.Unlock(0);
    mov.Unlock(0);
}

// The customers (in the session's company) and the articles of the year.
inline void anagraficheConfronto(const std::filesystem::path &anno)
{
    Tabella c(QStringLiteral("CLIENTI")), tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&c}, {}, tabm2, false))
        std::exit(1);
    for (int i = 1; i <= kClientiConfronto; ++i) {
        c.AppendBlank();
        c.ReplaceDouble("MMCC", 1201);
        c.ReplaceDouble("SSSS", i);
        c.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE %1").arg(i));
        c.Commit();
    }
    c.Unlock(0);
    Tabella a(QStringLiteral("ARTICOLI"));
    apertaBench(a, anno);
    for (int i = 0; i < kArticoliConfronto; ++i) {
        a.AppendBlank();
        a.ReplaceString("CODICE", QStringLiteral("ART-%1").arg(i, 6, 10, QLatin1Char('0')));
        a.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(i));
        a.ReplaceDouble("COSTO_ULT", i % 7 == 0 ? 0 : double(1 + i % 400));
        a.Commit();
    }
    a.Unlock(0);
}

} // namespace vorn::bench
