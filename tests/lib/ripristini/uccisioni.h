#pragma once
// A job run in a child process killed at its first, second, ... write until
// one run completes; after each kill the next start's recovery runs, the
// tables named (if any) are checked - every index verifies, no record past
// the count - and controlla checks (and may put back) the figures.

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "tests/platform/table/crash_files.h"
#include "uccisioni_tabelle.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {

// lavoro: true when the job ended well. The kills counted.
inline int Uccidi_a_ogni_scrittura(const std::function<bool()> &lavoro, const std::function<void(long)> &controlla,
                                   const std::vector<Tabella_scritta> &tabelle = {})
{
    int uccisioni = 0;
    for (long k = 1; k < 3000; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            crashsim::killAtWrite(k);
            const bool ok = lavoro();
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 3);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            EXPECT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            return uccisioni;
        }
        EXPECT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        Controlla_tabelle(tabelle, "at write " + std::to_string(k));
        controlla(k);
        if (::testing::Test::HasFatalFailure())
            return uccisioni;
    }
    ADD_FAILURE() << "the job never completed";
    return uccisioni;
}

} // namespace vorn::test
