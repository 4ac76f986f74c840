#pragma once
// A second workstation holding one record lock of a table (a child process)
// until the object goes, the lock window of a user who gives up at the
// first wait, and workstations run at once that retry until the others end.

#include "lib/interfaccia/blocchi.h"
#include "platform/table/table.h"

#include <QStringList>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include <poll.h>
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

// Workstations run at once, each a child process exiting with what its
// body returns. Each knows whether the others still run: a workstation
// alone holds the write end of a pipe of its own, which reads as ended
// when its process ends. A retry then waits for the real event (what the
// others hold is free once they have ended), not for a guessed time.
class Stazioni_insieme
{
public:
    using Corpo = std::function<int(int stazione, const Stazioni_insieme &)>;
    Stazioni_insieme(int quante, const Corpo &corpo)
    {
        m_fine.resize(size_t(quante));
        for (auto &f : m_fine)
            if (::pipe(f.data()) != 0)
                std::abort();
        for (int s = 0; s < quante; ++s) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                m_io = s;
                for (int k = 0; k < quante; ++k)
                    ::close(k == s ? m_fine[size_t(k)][0] : m_fine[size_t(k)][1]);
                ::_exit(corpo(s, *this));
            }
            m_pid.push_back(pid);
        }
        for (auto &f : m_fine)
            ::close(f[1]);
    }
    ~Stazioni_insieme() { Attendi(); }
    Stazioni_insieme(const Stazioni_insieme &) = delete;
    Stazioni_insieme &operator=(const Stazioni_insieme &) = delete;

    // In the test: the waitpid status of each workstation, once all ended.
    std::vector<int> Attendi()
    {
        for (pid_t p : m_pid) {
            int st = 0;
            ::waitpid(p, &st, 0);
            m_stati.push_back(st);
        }
        m_pid.clear();
        for (auto &f : m_fine)
            ::close(f[0]);
        m_fine.clear();
        return m_stati;
    }

    // In a workstation: another one still runs.
    bool Altre_attive() const
    {
        for (size_t k = 0; k < m_fine.size(); ++k) {
            if (int(k) == m_io)
                continue;
            pollfd p{m_fine[k][0], POLLIN, 0};
            if (::poll(&p, 1, 0) == 0)
                return true;
        }
        return false;
    }

    // In a workstation: prova until it succeeds, a pause between tries.
    // False when it failed once more after the others ended, or when it
    // still fails after a minute (the workstations are stuck).
    bool Riprova(const std::function<bool()> &prova, std::chrono::microseconds pausa) const
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (;;) {
            const bool ultima = !Altre_attive();
            if (prova())
                return true;
            if (ultima || std::chrono::steady_clock::now() > limite)
                return false;
            std::this_thread::sleep_for(pausa);
        }
    }

private:
    std::vector<std::array<int, 2>> m_fine;
    std::vector<pid_t> m_pid;
    std::vector<int> m_stati;
    int m_io = -1;
};

} // namespace vorn::test
