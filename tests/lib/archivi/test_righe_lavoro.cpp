// Writing a work copy back over the stored rows: every kind of row against
// the physical records it must leave, overwrite, delete or append.

#include "lib/archivi/archivi.h"
#include "lib/archivi/righe_lavoro.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "platform/ui/scripted_services.h"

#include "lib/area_fixture.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Stored absences of mechanic 1: four rows, hours 2, 3, 1, 4.
void righe_memorizzate(Tabella &permessi)
{
    const double ore[] = {2, 3, 1, 4};
    for (int i = 0; i < 4; ++i) {
        permessi.AppendBlank();
        permessi.Replace("MECCANICO", R_INTEGER, 1.0);
        permessi.ReplaceDate("DATAPER", QDate(2025, 3, 3 + i));
        permessi.Replace("ORE", R_DOUBLE, ore[i]);
        permessi.Commit();
    }
}

struct Riga_lavoro
{
    uint32_t punta;
    double ore;
    int eliminato;
    bool rimossa; // Ctrl+Delete: the engine's mark
};

// The work copy: stored rows 1..4 changed, flagged, removed, emptied, and
// three rows added (complete, flagged, incomplete).
const Riga_lavoro kLavoro[] = {
    {1, 5, 0, false}, // live, complete: overwrites its row
    {2, 3, 1, false}, // flagged
    {3, 1, 0, true},  // removed
    {4, 0, 0, false}, // incomplete
    {0, 6, 0, false}, // new, complete: appended
    {0, 7, 1, false}, // new, flagged: nothing
    {0, 0, 0, false}, // new, incomplete: nothing
};

struct Caso
{
    const char *nome;
    bool esistente, elimina_incomplete;
    // Expected stored rows 1..4 (-1 deleted, else hours) and rows appended.
    double attese[4];
    std::vector<double> aggiunte;
};

class RigheLavoro : public ::testing::TestWithParam<Caso>
{
};

TEST_P(RigheLavoro, EachRowKindAgainstThePhysicalRecords)
{
    const Caso &caso = GetParam();
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella permessi(QStringLiteral("PERMESSI"));
    Tabella tabm2(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&permessi}, {}, tabm2, true));
    righe_memorizzate(permessi);

    Tabella lavoro(QStringLiteral("_PERMES"));
    ASSERT_TRUE(Crea_tabella_lavoro_punta(
        permessi, lavoro, {.cartella = Sessione_corrente().Area_comune_2, .file = QStringLiteral("_PERMES.DBF")}));
    ASSERT_TRUE(Apri_tabella(lavoro, true, QStringLiteral("_PERMES")));
    for (const Riga_lavoro &r : kLavoro) {
        lavoro.AppendBlank();
        if (r.punta > 0) {
            permessi.Go(r.punta);
            Copia_record(lavoro, permessi);
        } else {
            lavoro.ReplaceDate("DATAPER", QDate(2025, 3, 20));
        }
        lavoro.Replace("ORE", R_DOUBLE, r.ore);
        lavoro.Replace("PUNTA", R_LONG, double(r.punta));
        lavoro.Replace("ELIMINATO", R_INTEGER, double(r.eliminato));
        lavoro.Commit();
        if (r.rimossa) {
            lavoro.Delete();
            lavoro.Commit();
        }
    }

    Scrittura_righe s;
    s.lavoro = &lavoro;
    s.reale = &permessi;
    s.proprietario_esistente = caso.esistente;
    s.elimina_incomplete = caso.elimina_incomplete;
    s.completa = [](Table &r) { return r.GetDouble("ORE") > 0; };
    s.timbra = [](Table &r) { r.Replace("MECCANICO", R_INTEGER, 9.0); };
    QString errore;
    ASSERT_TRUE(Scrivi_righe_lavoro(s, &errore)) << errore.toStdString();

    permessi.SetDeleted(false);
    for (uint32_t n = 1; n <= 4; ++n) {
        permessi.Go(n);
        if (caso.attese[n - 1] < 0) {
            EXPECT_TRUE(permessi.IsDeleted()) << caso.nome << " row " << n;
        } else {
            EXPECT_FALSE(permessi.IsDeleted()) << caso.nome << " row " << n;
            EXPECT_EQ(permessi.GetDouble("ORE"), caso.attese[n - 1]) << caso.nome << " row " << n;
        }
    }
    ASSERT_EQ(permessi.RecCount(), 4 + caso.aggiunte.size()) << caso.nome;
    for (size_t i = 0; i < caso.aggiunte.size(); ++i) {
        permessi.Go(uint32_t(5 + i));
        EXPECT_EQ(permessi.GetDouble("ORE"), caso.aggiunte[i]) << caso.nome;
        EXPECT_EQ(permessi.GetLong("MECCANICO"), 9) << caso.nome; // the owner's key stamped
        EXPECT_FALSE(permessi.IsDeleted());
    }
    // A written row now points at its stored record.
    lavoro.SetDeleted(false);
    lavoro.Go(5);
    EXPECT_EQ(lavoro.GetLong("PUNTA"), caso.esistente ? 5 : 6);
    lavoro.Close();
    permessi.Close();
}

INSTANTIATE_TEST_SUITE_P(Casi, RigheLavoro,
                         ::testing::Values(
                             // Owner existed: row 1 overwritten (stamped too), 2 and 3 deleted,
                             // 4 left alone, one new row appended.
                             Caso{"esistente", true, false, {5, -1, -1, 4}, {6}},
                             // The mechanics' rule: a row left without hours removes its record.
                             Caso{"esistente_incompleta", true, true, {5, -1, -1, -1}, {6}},
                             // A new owner (a copy): stored rows are never touched, every
                             // complete row is appended for the new owner.
                             Caso{"nuovo", false, true, {2, 3, 1, 4}, {5, 6}}),
                         [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

} // namespace
