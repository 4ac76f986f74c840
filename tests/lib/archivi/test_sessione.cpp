#include "lib/archivi/sessione.h"

#include "../area_fixture.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vorn;
using namespace vorn::test;

namespace {

// Sessions put in use on top of each other come back in any order they end:
// the current one is always the newest still in use.
TEST(Sessione, TheNewestSessionStillInUseIsTheCurrentOne)
{
    Sessione *programma = &Sessione_corrente();
    Sessione a, b, c;
    a.Codice_utente = QStringLiteral("A");
    b.Codice_utente = QStringLiteral("B");
    c.Codice_utente = QStringLiteral("C");
    {
        Sessione_in_uso uso_a(a);
        EXPECT_EQ(&Sessione_corrente(), &a);
        {
            Sessione_in_uso uso_b(b);
            EXPECT_EQ(Sessione_corrente().Codice_utente, QStringLiteral("B"));
        }
        EXPECT_EQ(&Sessione_corrente(), &a);

        // b then c on top of a; a and b end before c.
        auto uso_b = std::make_unique<Sessione_in_uso>(b);
        auto uso_c = std::make_unique<Sessione_in_uso>(c);
        uso_b.reset();
        EXPECT_EQ(&Sessione_corrente(), &c);
        {
            // The same session twice: ending the inner use keeps the outer.
            Sessione_in_uso ancora_c(c);
        }
        EXPECT_EQ(&Sessione_corrente(), &c);
        uso_c.reset();
        EXPECT_EQ(&Sessione_corrente(), &a);
    }
    EXPECT_EQ(&Sessione_corrente(), programma);
}

// Folder settings lose their trailing separators and blanks; a root keeps
// its only one.
TEST(Sessione, FolderSettingsLoseTheirTrailingSeparator)
{
    const struct
    {
        const char *scritta, *attesa;
    } casi[] = {
        {"  /vorn/dati/  ", "/vorn/dati"},
        {"/vorn/dati//", "/vorn/dati"},
        {"C:\\VORN\\DATI\\", "C:\\VORN\\DATI"},
        {"/", "/"},
        {"C:\\", "C:\\"},
        {"", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.scritta);
        Sessione s;
        Aree_lavoro a;
        a.dati = a.comune2 = a.xmlpdf = QString::fromLatin1(c.scritta);
        s.Imposta_aree_lavoro(a);
        s.Imposta_area_corrente(a.dati, a.dati);
        for (const QString *cartella : {&s.Area_dati, &s.Area_comune_2, &s.Area_xmlpdf, &s.Area_1, &s.Area_2})
            EXPECT_EQ(*cartella, QString::fromLatin1(c.attesa));
        EXPECT_TRUE(s.Area_comune_1.isEmpty());
    }
}

// A test's session is made of its area, user, year and rights, and the one
// in use before it comes back whole when it ends.
TEST(Sessione_prova, BuildsTheAreasSessionAndGivesBackTheOneBefore)
{
    Sessione_prova esterna(Area_sessione{.utente = QStringLiteral("MARIO")});
    esterna.s.Margine_alto = QStringLiteral("6,35");
    const Sessione prima = esterna.s;
    {
        Sessione_prova p(Area_sessione{.programma = "/vorn",
                                       .dati = "/vorn/dati/",
                                       .comune2 = "/vorn/comune2",
                                       .anno = "/vorn/dati/ROSSI/2025",
                                       .ditta = "/vorn/dati/ROSSI",
                                       .utente = QStringLiteral("ADMIN"),
                                       .anno_lavoro = 2025,
                                       .amministratore = true});
        Sessione &s = Sessione_corrente();
        EXPECT_EQ(&s, &p.s);
        EXPECT_EQ(s.Cartella_programma, QStringLiteral("/vorn"));
        EXPECT_EQ(s.Area_dati, QStringLiteral("/vorn/dati"));
        EXPECT_EQ(s.Area_1, QStringLiteral("/vorn/dati/ROSSI/2025"));
        EXPECT_EQ(s.Area_2, QStringLiteral("/vorn/dati/ROSSI"));
        EXPECT_EQ(s.Codice_utente, QStringLiteral("ADMIN"));
        EXPECT_TRUE(s.Amministratore);
        EXPECT_EQ(s.Anno_lavoro, 2025);
        EXPECT_EQ(s.Data_inizio_esercizio, QStringLiteral("01.01.2025"));
        EXPECT_EQ(s.Data_fine_esercizio, QStringLiteral("31.12.2025"));
        EXPECT_TRUE(s.Margine_alto.isEmpty()) << "nothing of the outer session";
        EXPECT_EQ(s.Terminale_import, 1);
        s.Codice_utente = QStringLiteral("ANNA");
    }
    EXPECT_EQ(&Sessione_corrente(), &esterna.s);
    EXPECT_TRUE(Sessione_corrente() == prima);
}

// A second workstation of the same area shares its data and first common
// area and keeps the rest of the session in use, with a second common area
// of its own.
TEST(Sessione_prova, AWorkstationOfTheAreaHasItsOwnWorkTablesFolder)
{
    AreaDiLavoro area(Area_sessione{.utente = QStringLiteral("MARIO"), .anno_lavoro = 2025});
    const Sessione &principale = area.sessione();
    area.Postazione(2);
    const Sessione &s = Sessione_corrente();
    EXPECT_NE(&s, &principale);
    EXPECT_EQ(s.Area_dati, principale.Area_dati);
    EXPECT_EQ(s.Area_comune_1, principale.Area_comune_1);
    EXPECT_EQ(s.Area_comune_2, principale.Area_comune_2 + QStringLiteral("/st2"));
    EXPECT_TRUE(QDir(s.Area_comune_2).exists());
    EXPECT_EQ(s.Area_1, principale.Area_1);
    EXPECT_EQ(s.Area_2, principale.Area_2);
    EXPECT_EQ(s.Codice_utente, QStringLiteral("MARIO"));
    EXPECT_EQ(s.Anno_lavoro, 2025);
}

} // namespace
