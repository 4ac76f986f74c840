#pragma once
// The program's clock fixed on one day for the life of the object, then the
// system's again.

#include "lib/controlli/orologio.h"

#include <QDate>

namespace vorn::test {

struct Oggi_prova
{
    explicit Oggi_prova(const QDate &giorno) { Imposta_oggi(giorno); }
    ~Oggi_prova() { Imposta_oggi({}); }
    Oggi_prova(const Oggi_prova &) = delete;
    Oggi_prova &operator=(const Oggi_prova &) = delete;
};

} // namespace vorn::test
