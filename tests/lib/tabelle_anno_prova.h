#pragma once
// The tables of one year's folder of the test area, opened shared through
// the catalogue and found by name.

#include "lib/archivi/archivi.h"

#include <gtest/gtest.h>

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

namespace vorn::test {

struct Tabelle_anno_prova
{
    std::vector<std::unique_ptr<Tabella>> tabelle;

    Tabelle_anno_prova(const QString &cartella, std::initializer_list<const char *> nomi)
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        for (const char *n : nomi) {
            auto t = std::make_unique<Tabella>(QString::fromLatin1(n));
            EXPECT_TRUE(Apri_archivi(false, {t.get()}, {QString::fromLatin1(n)}, catalogo, true, cartella)) << n;
            tabelle.push_back(std::move(t));
        }
    }
    Tabella &t(const char *nome)
    {
        for (const auto &x : tabelle)
            if (x->Nome() == QLatin1String(nome))
                return *x;
        ADD_FAILURE() << nome;
        return *tabelle.front();
    }
};

} // namespace vorn::test
