#pragma once
// A test's own session: built for a work area (folders, user, year, rights)
// and in use for the life of the object; the session in use before (the
// test program's, or an outer fixture's) comes back after. A test changes
// the session only through one of these, never the test program's own.

#include "lib/archivi/sessione.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <utility>

namespace vorn::test {

// What a test's session is made of; what is left out stays as a new
// session has it.
struct Area_sessione
{
    std::filesystem::path programma{};                  // Cartella_programma
    std::filesystem::path dati{}, comune1{}, comune2{}; // Area_dati, Area_comune_1, Area_comune_2
    std::filesystem::path anno{}, ditta{};              // Area_1 (the company's year), Area_2 (the company)
    QString utente{};                                   // Codice_utente
    int anno_lavoro = 0;                                // Anno_lavoro, its financial year 1 January - 31 December
    bool amministratore = false;                        // Amministratore
};

inline Sessione Sessione_area(const Area_sessione &a)
{
    auto q = [](const std::filesystem::path &p) { return QString::fromStdString(p.string()); };
    Sessione s;
    s.Cartella_programma = q(a.programma);
    Aree_lavoro aree;
    aree.dati = q(a.dati);
    aree.comune1 = q(a.comune1);
    aree.comune2 = q(a.comune2);
    s.Imposta_aree_lavoro(aree);
    s.Imposta_area_corrente(q(a.anno), q(a.ditta));
    s.Codice_utente = a.utente;
    s.Amministratore = a.amministratore;
    if (a.anno_lavoro > 0) {
        s.Anno_lavoro = a.anno_lavoro;
        s.Data_inizio_esercizio = QStringLiteral("01.01.%1").arg(a.anno_lavoro);
        s.Data_fine_esercizio = QStringLiteral("31.12.%1").arg(a.anno_lavoro);
    }
    return s;
}

class Sessione_prova
{
public:
    explicit Sessione_prova(Sessione valori = {}) : s(std::move(valori)), m_uso(s) {}
    explicit Sessione_prova(const Area_sessione &area) : Sessione_prova(Sessione_area(area)) {}
    Sessione_prova(const Sessione_prova &) = delete;
    Sessione_prova &operator=(const Sessione_prova &) = delete;

    Sessione s;

private:
    Sessione_in_uso m_uso;
};

// Keeps the test program's own session as new: a test that changes the
// session builds its own (a Sessione_prova). One that wrote the program's
// instead, or left a session of its own in use, fails; the next test starts
// from a new session again. Owned by the listeners of the test program.
class Guardia_sessione : public ::testing::EmptyTestEventListener
{
public:
    explicit Guardia_sessione(Sessione &programma) : m_programma(programma) {}

private:
    void OnTestEnd(const ::testing::TestInfo &test) override
    {
        const bool propria = &Sessione_corrente() == &m_programma;
        if (propria && m_programma == Sessione{})
            return;
        // Still the test's own result: the failure is its.
        ADD_FAILURE() << test.test_suite_name() << '.' << test.name()
                      << (propria ? " changed the test program's session instead of a Sessione_prova of its own"
                                  : " left a session of its own in use");
        m_programma = Sessione{};
    }

    Sessione &m_programma;
};

} // namespace vorn::test
