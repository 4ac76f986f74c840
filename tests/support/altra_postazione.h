#pragma once
// A second workstation holding one record lock of a table (a child process)
// until the object goes, and the lock window of a user who gives up at the
// first wait.

#include "lib/interfaccia/blocchi.h"
#include "platform/table/table.h"

#include <QStringList>

#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {

// The lock window: the user gives up at the first wait.
class Rinuncia : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

// A second workstation holding one record lock of a table until destroyed.
class Altra_postazione
{
public:
    Altra_postazione(const std::filesystem::path &dbf, uint32_t record)
    {
        if (::pipe(m_fine) != 0 || ::pipe(m_pronto) != 0)
            std::abort();
        m_pid = ::fork();
        if (m_pid == 0) {
            Table t;
            t.Open(dbf);
            const char c = t.Rlock(record) ? 'k' : 'n';
            if (::write(m_pronto[1], &c, 1) != 1)
                ::_exit(2);
            char x = 0;
            (void)!::read(m_fine[0], &x, 1);
            ::_exit(0);
        }
        char c = 0;
        bloccato = ::read(m_pronto[0], &c, 1) == 1 && c == 'k';
    }
    ~Altra_postazione()
    {
        const char c = 'Q';
        (void)!::write(m_fine[1], &c, 1);
        int st = 0;
        ::waitpid(m_pid, &st, 0);
        for (int fd : {m_fine[0], m_fine[1], m_pronto[0], m_pronto[1]})
            ::close(fd);
    }
    bool bloccato = false;

private:
    int m_fine[2], m_pronto[2];
    pid_t m_pid = -1;
};

} // namespace vorn::test
