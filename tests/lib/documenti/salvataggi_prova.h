#pragma once
// Two trials every numbered document of its own takes (a campaign, a trip):
// its save or deletion killed at every write in turn, each kill undone by
// the recovery of the next start; and two workstations, each a child
// process, saving at the same moment.

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"

#include "lib/area_fixture.h"
#include "tests/platform/table/crash_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {

// esegui runs in a child process: it opens what it needs, calls arma(true)
// just before the operation and arma(false) after it, and says whether the
// operation went through. The child is killed at its k-th write, k = 1, 2,
// ... until a run completes; after each kill the recovery must give back
// exactly stato() as it was. The number of kills made.
inline int Uccidi_a_ogni_scrittura(const std::function<std::map<std::string, double>()> &stato,
                                   const std::function<bool(const std::function<void(bool)> &arma)> &esegui)
{
    int uccisioni = 0;
    for (long k = 1; k < 5000; ++k) {
        const auto prima = stato();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            const bool ok = esegui([k](bool attiva) { crashsim::killAtWrite(attiva ? k : -1); });
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            EXPECT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            return uccisioni;
        }
        EXPECT_TRUE(WIFSIGNALED(st)) << st;
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_EQ(stato(), prima) << "after a kill at write " << k;
        if (::testing::Test::HasFailure())
            return uccisioni;
    }
    ADD_FAILURE() << "the operation never completed";
    return uccisioni;
}

// Two workstations (child processes 1 and 2 of area) each prepare a save
// (prepara opens the document and gives the save, or nothing when it could
// not), wait for each other and save at once. The number of saves that went
// through; -1 when a child failed otherwise.
inline int Due_salvataggi_insieme(AreaDiLavoro &area,
                                  const std::function<std::function<bool()>(int postazione)> &prepara)
{
    pid_t figli[2];
    int pronto[2], via[2];
    if (::pipe(pronto) != 0 || ::pipe(via) != 0)
        return -1;
    for (int n = 0; n < 2; ++n) {
        figli[n] = ::fork();
        if (figli[n] == 0) {
            area.Postazione(n + 1);
            const std::function<bool()> salva = prepara(n + 1);
            if (!salva)
                ::_exit(3);
            char k = 'x';
            if (::write(pronto[1], &k, 1) != 1 || ::read(via[0], &k, 1) != 1)
                ::_exit(4);
            ::_exit(salva() ? 0 : 5);
        }
    }
    // The parent's own ends closed: a child that stops early ends the wait.
    ::close(pronto[1]);
    ::close(via[0]);
    char k = 0;
    const bool pronti = ::read(pronto[0], &k, 1) == 1 && ::read(pronto[0], &k, 1) == 1;
    if (pronti && ::write(via[1], "xx", 2) != 2)
        return -1;
    int riusciti = 0;
    bool guasto = !pronti;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        if (!WIFEXITED(st) || (WEXITSTATUS(st) != 0 && WEXITSTATUS(st) != 5))
            guasto = true;
        else
            riusciti += WEXITSTATUS(st) == 0;
    }
    ::close(pronto[0]);
    ::close(via[1]);
    return guasto ? -1 : riusciti;
}

} // namespace vorn::test
