#pragma once
// Two workstations on one folder, each a child process: A posts inside a
// bracket and stops; B posts and completes its own bracket; then A's
// bracket is undone, in A's own process (Annulla) or, A killed, by the
// recovery of the next start. The postings open their own tables.

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {

inline void dueStazioni(const std::function<void()> &a, const std::function<void()> &b, bool recupero)
{
    int pa[2], pb[2];
    ASSERT_EQ(::pipe(pa), 0);
    ASSERT_EQ(::pipe(pb), 0);
    const pid_t figlioA = ::fork();
    if (figlioA == 0) {
        char c = 'a';
        {
            Registrazione reg;
            if (!reg.Inizia(QStringLiteral("Documento A"), Sessione_corrente().Area_1))
                ::_exit(3);
            a();
            // A waits as a workstation does (for its user or a lock).
            Prima_di_attendere();
            if (::write(pa[1], &c, 1) != 1 || ::read(pb[0], &c, 1) != 1)
                ::_exit(4);
            if (recupero)
                ::kill(::getpid(), SIGKILL);
            reg.Annulla(false);
        }
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(pa[0], &c, 1), 1);
    const pid_t figlioB = ::fork();
    if (figlioB == 0) {
        Registrazione reg;
        if (!reg.Inizia(QStringLiteral("Documento B"), Sessione_corrente().Area_1))
            ::_exit(3);
        b();
        reg.Termina();
        ::_exit(0);
    }
    int st = 0;
    ::waitpid(figlioB, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_EQ(::write(pb[1], &c, 1), 1);
    ::waitpid(figlioA, &st, 0);
    if (recupero) {
        EXPECT_TRUE(WIFSIGNALED(st)) << st;
        EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 1);
        EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
    } else {
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    for (int f : {pa[0], pa[1], pb[0], pb[1]})
        ::close(f);
}

} // namespace vorn::test
