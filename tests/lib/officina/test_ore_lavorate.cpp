// The mechanics' hours over a period, worked by hand on a small workshop:
// two mechanics, three days, a sheet worked by both and on two days, a
// sheet without working-time rows, one not invoiced, attendance above the
// schedule, leave, a holiday and a working day without sheets.
#include "lib/officina/ore_lavorate.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <cmath>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Officina_ore
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella meccani, mecpre, permessi, offtempo, officina, festivi, interve, riepilogo;
    Officina_ore()
    {
        for (auto [t, n] : {std::pair{&meccani, "MECCANI"},
                            {&mecpre, "MECPRE"},
                            {&permessi, "PERMESSI"},
                            {&offtempo, "OFFTEMPO"},
                            {&officina, "OFFICINA"},
                            {&festivi, "FESTIVI"}})
            apriTabella(*t, QString::fromLatin1(n));
        // Record 1 and 2 are the mechanics' codes.
        for (const char *nome : {"BIANCHI LUCA", "ROSSI MARIO"})
            aggiungi(meccani, {{"NOMINATIVO", QString::fromLatin1(nome)},
                               {"ORELUN", 8},
                               {"OREMAR", 8},
                               {"OREMER", 8},
                               {"OREGIO", 8},
                               {"OREVEN", 8}});
        // Stored labour times in decimal hours (TIPOMAN not "M").
        struct Scheda
        {
            int numero, giorno;
            const char *stato;
            int meccanico;
            const char *tipo;
            double timp, tmd, toremd, torelav;
            int toreman, tminman;
        } schede[] = {{21, 3, "F", 1, "R", 300, 120, 3.00, 0, 4, 0},
                      {22, 4, "F", 2, "G", 100, 100, 1.50, 0, 1, 30},
                      {23, 5, "A", 1, "T", 50, 20, 1.00, 1.00, 0, 0},
                      {24, 5, "F", 1, "T", 80, 50, 2.00, 2.25, 0, 0}};
        for (const Scheda &s : schede)
            aggiungi(officina, {{"NUMERO", s.numero},
                                {"DATA", QDate(2025, 3, s.giorno)},
                                {"STATO", QString::fromLatin1(s.stato)},
                                {"MECCANICO", s.meccanico},
                                {"T_LAV", QString::fromLatin1(s.tipo)},
                                {"TIMP", s.timp},
                                {"TMD", s.tmd},
                                {"TOREMD", s.toremd},
                                {"TORELAV", s.torelav},
                                {"TOREMAN", s.toreman},
                                {"TMINMAN", s.tminman}});
        struct Tempo
        {
            int numero, giorno, meccanico, ore;
        } tempi[] = {{21, 3, 1, 3}, {21, 4, 1, 2}, {21, 4, 2, 1}, {22, 4, 2, 2}, {23, 5, 1, 1}};
        for (const Tempo &t : tempi)
            aggiungi(
                offtempo,
                {{"NUMERO", t.numero}, {"DATA", QDate(2025, 3, t.giorno)}, {"MECCANICO", t.meccanico}, {"ORE", t.ore}});
        aggiungi(mecpre, {{"CODICE", 1}, {"DATA", QDate(2025, 3, 3)}, {"ORE", 9}});
        aggiungi(mecpre, {{"CODICE", 2}, {"DATA", QDate(2025, 3, 4)}, {"ORE", 6}});
        aggiungi(permessi, {{"MECCANICO", 2}, {"DATAPER", QDate(2025, 3, 4)}, {"ORE", 2}});
        aggiungi(festivi, {{"GIORNO_F", 5}, {"MESE_F", 3}});
        for (auto [t, n] : {std::pair{&interve, Tracciato_interventi_ore()}, {&riepilogo, Tracciato_riepilogo_ore()}}) {
            EXPECT_TRUE(Crea_tabella_lavoro(*t, n));
            EXPECT_TRUE(Apri_file_tabella(*t, true, n.file, {}, n.cartella, true));
        }
    }
    Esito_ore_lavorate calcola(Selezione_ore_lavorate s)
    {
        Tabelle_ore_lavorate t{&meccani, &mecpre, &permessi, &offtempo, &officina, &festivi};
        return Calcola_ore_lavorate(t, s, interve, riepilogo, [](const QString &) { return true; });
    }
    static Selezione_ore_lavorate marzo()
    {
        return {.da_nome = QStringLiteral("BIANCHI LUCA"),
                .a_nome = QStringLiteral("ROSSI MARIO"),
                .dal = QDate(2025, 3, 1),
                .al = QDate(2025, 3, 31)};
    }
    // The values of a field, row by row.
    static std::vector<double> colonna(Tabella &t, const char *campo)
    {
        std::vector<double> v;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            v.push_back(std::round(t.GetDouble(campo) * 100) / 100);
        return v;
    }
};

} // namespace

TEST(OreLavorate, Conversions)
{
    EXPECT_DOUBLE_EQ(Minuti_in_ore(135), 2.15);
    EXPECT_DOUBLE_EQ(Minuti_in_ore(-5), 0);
    EXPECT_EQ(Ore_in_minuti(7.30), 450);
    EXPECT_DOUBLE_EQ(NV_ORE(1.50), 1.30);
    EXPECT_DOUBLE_EQ(NV_ORE(2.25), 2.15);
    EXPECT_DOUBLE_EQ(NV_ORE(0.99), 0.59);
    EXPECT_EQ(Minuti_scheda(1.50, false), 90);
    EXPECT_EQ(Minuti_scheda(90, true), 90);
    EXPECT_TRUE(Ore_giornaliere_valide(0));
    EXPECT_TRUE(Ore_giornaliere_valide(12));
    EXPECT_FALSE(Ore_giornaliere_valide(12.30));
    EXPECT_FALSE(Ore_giornaliere_valide(7.60));
    EXPECT_FALSE(Ore_giornaliere_valide(-1));
    EXPECT_EQ(Indice_tipo_intervento(QStringLiteral("g")), 0);
    EXPECT_EQ(Indice_tipo_intervento(QStringLiteral("P")), 5);
}

// Mechanic 1, BIANCHI (schedule 8.00 a day):
//   03.03 attendance 9.00 above the schedule: available 9.00; sheet 21 (R,
//         own labour 4h) worked 3h: sold 3h x 180/240 = 2.15.
//   04.03 available 8.00; sheet 21 again 2h: sold 3h x 120/240 = 1.30.
//   05.03 sheet 23 not invoiced; sheet 24 (T) without working time:
//         worked TORELAV 2.25 = 2.15, sold 2.00.
//   period: available 25.00, worked 7.15, sold 5.45; productivity
//   435/1500 = 29 %, efficiency 345/435 = 79.31 %, yield 345/1500 = 23 %.
// Mechanic 2, ROSSI:
//   03.03 no sheet, a working day: available 8.00, nothing worked.
//   04.03 attendance 6.00, leave 2.00: available 8.00; sheet 21 1h: sold
//         3h x 60/240 = 0.45; sheet 22 (G, own 1.30) 2h: the whole 1.30.
//   05.03 a holiday without sheets: no row.
//   period: available 16.00, leave 2.00, worked 3.00, sold 2.15;
//   productivity 180/840 = 21.43 %, efficiency 135/180 = 75 %, yield
//   135/840 = 16.07 %.
// Grand: available 41.00, leave 2.00, worked 10.15, sold 8.00;
//   615/2340 = 26.28 %, 480/615 = 78.05 %, 480/2340 = 20.51 %.
TEST(OreLavorate, RatiosWorkedByHand)
{
    Officina_ore o;
    ASSERT_EQ(o.calcola(Officina_ore::marzo()), Esito_ore_lavorate::Fatto);
    Tabella &w = o.interve;
    EXPECT_EQ(w.RecCount(), 5u);
    EXPECT_EQ(Officina_ore::colonna(w, "TOREPRE"), (std::vector<double>{9, 8, 8, 8, 8}));
    EXPECT_EQ(Officina_ore::colonna(w, "TORELAV"), (std::vector<double>{3, 2, 2.15, 0, 3}));
    EXPECT_EQ(Officina_ore::colonna(w, "TOREVEN"), (std::vector<double>{2.15, 1.30, 2, 0, 2.15}));
    EXPECT_EQ(Officina_ore::colonna(w, "TOTN"), (std::vector<double>{1, 1, 1, 0, 2}));
    // Left over: 9.00 - 3.00 = 6.00 ... 8.00 - 3.00 - 2.00 leave = 3.00.
    EXPECT_EQ(Officina_ore::colonna(w, "TOREDIF"), (std::vector<double>{-6, -6, -5.45, -8, -3}));
    EXPECT_EQ(Officina_ore::colonna(w, "TOTOR"), (std::vector<double>{2.15, 1.30, 0, 0, 0.45}));
    EXPECT_EQ(Officina_ore::colonna(w, "TOTOG"), (std::vector<double>{0, 0, 0, 0, 1.30}));
    EXPECT_EQ(Officina_ore::colonna(w, "TOTIR"), (std::vector<double>{180, 180, 0, 0, 180}));
    w.GoTop();
    EXPECT_EQ(w.GetTrimString("MECCANICO"), QStringLiteral("BIANCHI LUCA / 1"));
    EXPECT_EQ(w.GetTrimString("DESCGIO"), QStringLiteral("03 Lunedi"));
    EXPECT_EQ(w.GetTrimString("DESCMES"), QStringLiteral("2025.03 Marzo"));
    // The mechanic's totals in his last day only.
    EXPECT_EQ(Officina_ore::colonna(w, "PPRO"), (std::vector<double>{0, 0, 29, 0, 21.43}));
    EXPECT_EQ(Officina_ore::colonna(w, "STORELAV"), (std::vector<double>{0, 0, 7.15, 0, 3}));

    Tabella &r = o.riepilogo;
    ASSERT_EQ(r.RecCount(), 2u);
    EXPECT_EQ(Officina_ore::colonna(r, "OREPRE"), (std::vector<double>{25, 16}));
    EXPECT_EQ(Officina_ore::colonna(r, "ORELAV"), (std::vector<double>{7.15, 3}));
    EXPECT_EQ(Officina_ore::colonna(r, "OREVEN"), (std::vector<double>{5.45, 2.15}));
    EXPECT_EQ(Officina_ore::colonna(r, "OREPER"), (std::vector<double>{0, 2}));
    EXPECT_EQ(Officina_ore::colonna(r, "OREDIF"), (std::vector<double>{-17.45, -11}));
    EXPECT_EQ(Officina_ore::colonna(r, "TOTIN"), (std::vector<double>{3, 2}));
    EXPECT_EQ(Officina_ore::colonna(r, "PER_PROD"), (std::vector<double>{29, 21.43}));
    EXPECT_EQ(Officina_ore::colonna(r, "PER_EFFI"), (std::vector<double>{79.31, 75}));
    EXPECT_EQ(Officina_ore::colonna(r, "PER_REND"), (std::vector<double>{23, 16.07}));
    EXPECT_EQ(Officina_ore::colonna(r, "IMPRIC"), (std::vector<double>{390, 180}));
    EXPECT_EQ(Officina_ore::colonna(r, "IMPMAN"), (std::vector<double>{290, 220}));
    // Average worked per sheet: repairs (3h + 2h) / 2 = 2.30.
    EXPECT_EQ(Officina_ore::colonna(r, "M_RIP"), (std::vector<double>{2.30, 1}));
    EXPECT_EQ(Officina_ore::colonna(r, "M_TAG"), (std::vector<double>{2.15, 0}));
    // The grand totals in the last row.
    r.GoBottom();
    EXPECT_DOUBLE_EQ(r.GetDouble("TOREPRE"), 41);
    EXPECT_DOUBLE_EQ(r.GetDouble("TORELAV"), 10.15);
    EXPECT_DOUBLE_EQ(r.GetDouble("TOREVEN"), 8);
    EXPECT_DOUBLE_EQ(r.GetDouble("TOREPER"), 2);
    EXPECT_DOUBLE_EQ(r.GetDouble("TOREDIF"), -28.45);
    EXPECT_DOUBLE_EQ(r.GetDouble("TPPRO"), 26.28);
    EXPECT_DOUBLE_EQ(r.GetDouble("TPEFF"), 78.05);
    EXPECT_DOUBLE_EQ(r.GetDouble("TPREN"), 20.51);
    EXPECT_DOUBLE_EQ(r.GetDouble("TM_RIP"), 2);
}

TEST(OreLavorate, ChoicesOfTheSelection)
{
    Officina_ore o;
    // Only the sheets with working time and only the days with sheets:
    // sheet 24 and ROSSI's 03.03 drop out.
    Selezione_ore_lavorate s = Officina_ore::marzo();
    s.anche_senza_tempi = false;
    s.giorni_lavorativi = false;
    ASSERT_EQ(o.calcola(s), Esito_ore_lavorate::Fatto);
    EXPECT_EQ(Officina_ore::colonna(o.interve, "TORELAV"), (std::vector<double>{3, 2, 3}));
    // Every sheet but "P": sheet 23 (1h worked, 1h sold) counts on 05.03.
    s = Officina_ore::marzo();
    s.tutte_le_schede = true;
    ASSERT_EQ(o.calcola(s), Esito_ore_lavorate::Fatto);
    EXPECT_EQ(Officina_ore::colonna(o.interve, "TORELAV"), (std::vector<double>{3, 2, 3.15, 0, 3}));
    // One mechanic by name; a period without data.
    s = Officina_ore::marzo();
    s.da_nome = s.a_nome = QStringLiteral("rossi mario");
    ASSERT_EQ(o.calcola(s), Esito_ore_lavorate::Fatto);
    EXPECT_EQ(o.riepilogo.RecCount(), 1u);
    s = Officina_ore::marzo();
    s.da_nome = s.a_nome = QStringLiteral("VERDI");
    EXPECT_EQ(o.calcola(s), Esito_ore_lavorate::Vuoto);
    EXPECT_EQ(o.interve.RecCount(), 0u);
}

// A mechanic who works far more than he was available: the ratio above
// 1000 % is stored whole.
TEST(OreLavorate, LargeRatiosFit)
{
    Officina_ore o;
    Tabella mec;
    apriTabella(mec, QStringLiteral("MECCANI"));
    mec.Go(1);
    mec.ReplaceDouble("ORELUN", 0.10);
    mec.Commit();
    mec.Unlock(0);
    o.mecpre.Go(1);
    o.mecpre.ReplaceLong("ORE", 0);
    o.mecpre.ReplaceLong("MINUTI", 10);
    o.mecpre.Commit();
    o.mecpre.Unlock(0);
    Selezione_ore_lavorate s = Officina_ore::marzo();
    s.al = QDate(2025, 3, 3);
    ASSERT_EQ(o.calcola(s), Esito_ore_lavorate::Fatto);
    o.riepilogo.GoTop();
    // 180 minutes worked over 10 available.
    EXPECT_DOUBLE_EQ(o.riepilogo.GetDouble("PER_PROD"), 1800);
}
