// Batch writers killed at every write of their bracket, and right after its
// journal is removed, with their tables opened as their forms open them
// (the year openings hold theirs exclusive): after the next start's
// recovery the area is the old one or the new one whole, every index opens
// and verifies, and no file holds a record past its count.

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/provvigioni/periodi_provvigioni.h"
#include "lib/ripristini/apertura_giacenze.h"
#include "lib/ripristini/apertura_imballi.h"
#include "lib/ripristini/apertura_mezzi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"
#include "uccisioni_tabelle.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Tables of an area opened through the catalogue, shared or exclusive.
bool Apri(const std::vector<Tabella *> &tabelle, bool esclusivo, const QString &cartella = {})
{
    // The catalogue is a table of its own, needed only while the others are opened. Callers leave
    // the folder out for the current year's tables and pass the previous year's folder for its
    // tables, so one list never mixes the two years.
    Tabella catalogo(QStringLiteral("TABM2"));
    return Apri_archivi(esclusivo, tabelle, {}, catalogo, true, cartella);
}

// One case of the test. The preparation runs once on a fresh area; the job must open its tables
// itself, since the preparation's are gone by then, and returns true only when they all opened and
// the work was reported as done.
struct Scrittore
{
    // Shown in the trace of a failed check, the only place where the cases of the loop can be told
    // apart.
    const char *nome;
    // Fills the areas (the previous year's folder given).
    std::function<void(const QString &)> prepara;
    // The job as its form runs it, in the child.
    std::function<bool(const QString &)> lavoro;
    // The tables compared: of the previous year (true) or the current one.
    std::vector<std::pair<bool, const char *>> tabelle;
    // Progressive tables whose rows an undone posting may leave at zero.
    std::vector<std::string> a_zero{};
};

// Shared by the three year openings; it has to fall in 2025, the working year the test gives to
// its area.
const QDate kApertura{2025, 1, 2};

// Previous year: A1 5 (3 + 2 in deposits 1 and 2), A2 4 (4 in deposit 1),
// N1 1 in deposit 3, unknown here and imported. Deposits on.
void Prepara_giacenze(const QString &precedente)
{
    // Two handles bear the name ARTICOLI: articoli is opened in the current area and artpre in the
    // previous year's folder. Filling the wrong one would move the stock to the wrong year without
    // any error.
    Tabella causali(QStringLiteral("CAUSAMAG")), tab_mag(QStringLiteral("TAB_MAG")), tab_iva(QStringLiteral("TAB_IVA")),
        articoli(QStringLiteral("ARTICOLI")), artpre(QStringLiteral("ARTICOLI")), depopre(QStringLiteral("DEPOSITI"));
    // Shared is enough for filling. The handles are local to this function, which ends before the
    // job asks for the same tables exclusive.
    ASSERT_TRUE(Apri({&causali, &tab_mag, &tab_iva, &articoli}, false));
    ASSERT_TRUE(Apri({&artpre, &depopre}, false, precedente));
    // The code must stay 1, the value the job passes as .causale. The vehicle opening has a reason
    // of its own, with SELARTICO M in place of A.
    aggiungi(causali, {{"CODICE", 1},
                       {"DESC", QStringLiteral("Inventario iniziale")},
                       {"TIPO", QStringLiteral("M")},
                       {"SELARTICO", QStringLiteral("A")},
                       {"GIACENZA", QStringLiteral("+")}});
    aggiungi(tab_mag, {{"N_REGISTRA", 10}, {"DEPOSITI", QStringLiteral("S")}});
    aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}, {"RIGA1", QStringLiteral("IVA 22%")}});
    // Each stock equals the sum of its deposits (3 + 2 = 5, 4 = 4, 1 = 1). Keep the two in step
    // when changing a figure, or the opening starts from a difference between them.
    const struct
    {
        const char *codice;
        double giacenza;
        std::vector<std::pair<const char *, double>> depositi;
    } pre[] = {{"A1", 5, {{"QTA1", 3}, {"QTA2", 2}}}, {"A2", 4, {{"QTA1", 4}}}, {"N1", 1, {{"QTA3", 1}}}};
    for (const auto &a : pre) {
        const QString codice = QString::fromLatin1(a.codice);
        aggiungi(artpre, {{"CODICE", codice},
                          {"DESC", QStringLiteral("Articolo ") + codice},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"GIACENZA", a.giacenza},
                          {"COSTO_ULT", 2},
                          {"SCA_ULT_PE", 3}});
        // The key fields come first, then one pair for each deposit listed: A1 gets QTA1 3 and
        // QTA2 2. Deposits not listed are not set at all.
        Valori v{{"TIPO", QStringLiteral("A")}, {"CODICE", codice}};
        for (const auto &[campo, q] : a.depositi)
            v.push_back({campo, q});
        aggiungi(depopre, v);
    }
    // N1 is left out on purpose: it exists only in the previous year, which is what makes the job
    // import an article.
    for (const char *c : {"A1", "A2"})
        aggiungi(articoli, {{"CODICE", QString::fromLatin1(c)}, {"ALIQUOTA", QStringLiteral("22")}, {"MEDIASETT", 99}});
}

// Nothing here asks the user: the questions of the opening are answered by fixed functions, so the
// job runs alike at every kill.
bool Apri_giacenze(const QString &precedente)
{
    Tabella areedit(QStringLiteral("AREEDIT")), articoli(QStringLiteral("ARTICOLI")),
        causamag(QStringLiteral("CAUSAMAG")), depositi(QStringLiteral("DEPOSITI")), ditta(QStringLiteral("DITTA")),
        movdet(QStringLiteral("MOVDET")), movmag(QStringLiteral("MOVMAG")), tab_iva(QStringLiteral("TAB_IVA")),
        tab_mag(QStringLiteral("TAB_MAG")), artpre(QStringLiteral("ARTICOLI")), depopre(QStringLiteral("DEPOSITI"));
    // The conditions are tried in order and the first failure ends the function before the job
    // starts, so a table that cannot be opened gives false and no movement. The previous year's
    // files are opened by file and index name.
    if (!Apri({&areedit, &articoli, &causamag, &depositi, &ditta, &movdet, &movmag, &tab_iva, &tab_mag}, true) ||
        !Apri_file_tabella(artpre, true, QStringLiteral("ARTICOLI.DBF"), QStringLiteral("ARTCOD.NTX"), precedente,
                           true) ||
        !Apri_file_tabella(depopre, true, QStringLiteral("DEPOSITI.DBF"), QStringLiteral("DEPOART.NTX"), precedente,
                           true))
        return false;
    // Yes to importing an article, which lets N1 in, and deposit 1 for a difference between stock
    // and deposits. Both answers are constant, so the result of a run depends only on the area.
    Domande_apertura_giacenze d;
    d.importa = [](const QString &, const QString &) { return true; };
    d.differenza = [](const QString &, const QString &, double, double) { return Scelta_differenza::Deposito_1; };
    // Named initializers must follow the order in which the members are declared. The tables are
    // locals of this function, so the call has to finish with them before it returns.
    return Genera_apertura_giacenze({.articoli = articoli,
                                     .causali = causamag,
                                     .depositi = depositi,
                                     .ditta = ditta,
                                     .movdet = movdet,
                                     .movmag = movmag,
                                     .tab_iva = tab_iva,
                                     .tab_mag = tab_mag,
                                     .areedit = areedit,
                                     .artpre = artpre,
                                     .depopre = &depopre},
                                    {.data = kApertura, .causale = 1, .depositi = true}, d)
               .stato == Esito_apertura_giacenze::Stato::Scritto;
}

// Previous year: frames F1 (model M1, deposit 2) and F2 (M2, deposit 3) in
// stock, F3 (M1) not; the models and frames known here. Deposits on.
void Prepara_mezzi(const QString &precedente)
{
    // Of the previous year only the frames are needed; the models are filled in the current area
    // alone.
    Tabella causali(QStringLiteral("CAUSAMAG")), tab_mag(QStringLiteral("TAB_MAG")), tab_iva(QStringLiteral("TAB_IVA")),
        mezzi(QStringLiteral("MEZZI")), mezzitel(QStringLiteral("MEZZITEL")), telpre(QStringLiteral("MEZZITEL"));
    ASSERT_TRUE(Apri({&causali, &tab_mag, &tab_iva, &mezzi, &mezzitel}, false));
    ASSERT_TRUE(Apri({&telpre}, false, precedente));
    aggiungi(causali, {{"CODICE", 1},
                       {"DESC", QStringLiteral("Inventario iniziale mezzi")},
                       {"TIPO", QStringLiteral("M")},
                       {"SELARTICO", QStringLiteral("M")},
                       {"GIACENZA", QStringLiteral("+")},
                       {"CAR_QTA", QStringLiteral("+")}});
    aggiungi(tab_mag, {{"N_REGISTRA", 10}, {"DEPOSITI", QStringLiteral("S")}});
    aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}, {"RIGA1", QStringLiteral("IVA 22%")}});
    for (const char *m : {"M1", "M2"})
        aggiungi(mezzi, {{"CODICE", QString::fromLatin1(m)},
                         {"DESC", QStringLiteral("Modello ") + QString::fromLatin1(m)},
                         {"ALIQUOTA", QStringLiteral("22")}});
    // The two frames in stock lie in different deposits and belong to different models, so neither
    // figure can stand in for the other. F3 has a cost and a deposit but stock 0.
    const struct
    {
        const char *codice, *telaio;
        double giacenza, costo;
        int deposito;
    } telai[] = {{"M1", "F1", 1, 100, 2}, {"M2", "F2", 1, 200, 3}, {"M1", "F3", 0, 90, 1}};
    for (const auto &f : telai) {
        // The current record gets only its key. Stock, cost and deposit are written to the
        // previous year alone, so the job has to take them from there.
        aggiungi(mezzitel, {{"CODICE", QString::fromLatin1(f.codice)}, {"TELAIO", QString::fromLatin1(f.telaio)}});
        aggiungi(telpre, {{"CODICE", QString::fromLatin1(f.codice)},
                          {"TELAIO", QString::fromLatin1(f.telaio)},
                          {"GIACENZA", f.giacenza},
                          {"COSTO", f.costo},
                          {"DEPOSITO", f.deposito}});
    }
}

bool Apri_mezzi(const QString &precedente)
{
    Tabella areedit(QStringLiteral("AREEDIT")), causamag(QStringLiteral("CAUSAMAG")),
        depositi(QStringLiteral("DEPOSITI")), ditta(QStringLiteral("DITTA")), gruppi(QStringLiteral("GRUPPI")),
        mezzi(QStringLiteral("MEZZI")), mezzitel(QStringLiteral("MEZZITEL")), movdet(QStringLiteral("MOVDET")),
        movmag(QStringLiteral("MOVMAG")), tab_iva(QStringLiteral("TAB_IVA")), tab_mag(QStringLiteral("TAB_MAG")),
        telpre(QStringLiteral("MEZZITEL"));
    // The previous year's frames are opened with both flags false and without an index name,
    // unlike the previous tables of the other two openings. They are not among the tables compared
    // for this writer either.
    if (!Apri(
            {&areedit, &causamag, &depositi, &ditta, &gruppi, &mezzi, &mezzitel, &movdet, &movmag, &tab_iva, &tab_mag},
            true) ||
        !Apri_file_tabella(telpre, false, QStringLiteral("MEZZITEL.DBF"), QString(), precedente, false))
        return false;
    // Created only once every table is open, and destroyed before them because it is declared
    // last.
    Operazione_lunga op(nullptr, QStringLiteral(" Generazione Movimenti di Apertura "));
    return Genera_apertura_mezzi({.mezzi = mezzi,
                                  .mezzitel = mezzitel,
                                  .gruppi = gruppi,
                                  .causali = causamag,
                                  .depositi = depositi,
                                  .ditta = ditta,
                                  .movdet = movdet,
                                  .movmag = movmag,
                                  .tab_iva = tab_iva,
                                  .tab_mag = tab_mag,
                                  .areedit = areedit,
                                  .telpre = telpre},
                                 {.data = kApertura, .causale = 1, .depositi = true}, op)
               .stato == Esito_apertura_mezzi::Stato::Scritto;
}

// Previous year: customer 1/1 holds 5 CAS and 2 PAL, 1/2 3 BOT (a type
// only there, copied in). Current stock: CAS 10, PAL 0.
void Prepara_imballi(const QString &precedente)
{
    // The current IMBCLI is not filled here: its customer balances start empty, and the job works
    // from those in clipre.
    Tabella tab_mag(QStringLiteral("TAB_MAG")), imballi(QStringLiteral("IMBALLI")), imbpre(QStringLiteral("IMBALLI")),
        clipre(QStringLiteral("IMBCLI"));
    ASSERT_TRUE(Apri({&tab_mag, &imballi}, false));
    ASSERT_TRUE(Apri({&imbpre, &clipre}, false, precedente));
    aggiungi(tab_mag, {{"N_MOVIMB", 7}});
    // BOT is missing from the current types, while the previous year has all three; this is the
    // type to be copied in.
    aggiungi(imballi, {{"CODICE", QStringLiteral("CAS")}, {"GIACENZA", 10}});
    aggiungi(imballi, {{"CODICE", QStringLiteral("PAL")}});
    for (const char *c : {"CAS", "PAL", "BOT"})
        aggiungi(imbpre, {{"CODICE", QString::fromLatin1(c)}, {"GIACENZA", 50}});
    // MMCC is 1 for every row, so ssss alone tells the customers apart: the first has two
    // balances, the second one.
    const struct
    {
        int ssss;
        const char *imballo;
        int giacenza;
    } saldi[] = {{1, "CAS", 5}, {1, "PAL", 2}, {2, "BOT", 3}};
    for (const auto &s : saldi)
        aggiungi(
            clipre,
            {{"MMCC", 1}, {"SSSS", s.ssss}, {"IMBALLO", QString::fromLatin1(s.imballo)}, {"GIACENZA", s.giacenza}});
}

bool Apri_imballi(const QString &precedente)
{
    Tabella areedit(QStringLiteral("AREEDIT")), imballi(QStringLiteral("IMBALLI")), imbcli(QStringLiteral("IMBCLI")),
        imbdet(QStringLiteral("IMBDET")), imbmov(QStringLiteral("IMBMOV")), tab_mag(QStringLiteral("TAB_MAG")),
        imbpre(QStringLiteral("IMBALLI")), clipre(QStringLiteral("IMBCLI"));
    // AREEDIT is opened exclusive with the others although the job below does not receive it: the
    // set is the one held while the job runs, not just the tables it is given.
    if (!Apri({&areedit, &imballi, &imbcli, &imbdet, &imbmov, &tab_mag}, true) ||
        !Apri_file_tabella(imbpre, true, QStringLiteral("IMBALLI.DBF"), QStringLiteral("IMBCOD.NTX"), precedente,
                           true) ||
        !Apri_file_tabella(clipre, true, QStringLiteral("IMBCLI.DBF"), QStringLiteral("IMBCLIC.NTX"), precedente, true))
        return false;
    // These tables are passed by position and all have the same type. Swapping imballi with
    // imbpre, or imbcli with clipre, would still compile and exchange the two years.
    return Genera_apertura_imballi({imballi, imbcli, imbdet, imbmov, tab_mag, imbpre, clipre}, kApertura).stato ==
           Esito_apertura_imballi::Stato::Scritto;
}

// Agent 1's March, consolidated at 40 paid; the job pays it 65 and
// consolidates April.
Periodo_provvigioni Mese_agente(int mese, double pagato)
{
    // Only the month and the paid amount vary. March at 40 in the preparation and March at 65 in
    // the job are therefore the same period with a different payment, while April is new to the
    // table.
    Periodo_provvigioni p;
    p.agente = 1;
    p.anno = 2025;
    p.mese = mese;
    p.ndoc = 2;
    p.tdoc = 976;
    p.tnet = 800;
    p.tpro = 40;
    p.tpag = pagato;
    return p;
}

// The folder is ignored, as commissions use the current area only; the parameter stays so that the
// function fits the type of prepara.
void Prepara_provvigioni(const QString &)
{
    Tabella agetot(QStringLiteral("AGETOT"));
    ASSERT_TRUE(Apri({&agetot}, false));
    QString errore;
    // The result is the number of periods consolidated, here one. The error text is read only
    // after the call, when the check fails.
    ASSERT_EQ(Consolida_periodi(agetot, {Mese_agente(3, 40)}, errore), 1) << errore.toStdString();
}

// The table is opened shared here, unlike the year openings. Consolidation is tried only if it
// opened, and anything but 2, one for March and one for April, counts as a job not done.
bool Consolida_provvigioni(const QString &)
{
    Tabella agetot(QStringLiteral("AGETOT"));
    QString errore;
    return Apri({&agetot}, false) && Consolida_periodi(agetot, {Mese_agente(3, 65), Mese_agente(4, 10)}, errore) == 2;
}

// Only the stock opening fills the last member, so its DEPOSITI may keep rows at zero after an
// undone posting. The vehicle opening compares DEPOSITI too, but without that allowance. A table
// written by a job but not listed here goes uncompared.
const Scrittore kScrittori[] = {
    {"year opening of stock",
     Prepara_giacenze,
     Apri_giacenze,
     {{false, "ARTICOLI"},
      {false, "DEPOSITI"},
      {false, "MOVMAG"},
      {false, "MOVDET"},
      {false, "TAB_MAG"},
      {true, "ARTICOLI"},
      {true, "DEPOSITI"}},
     {"DEPOSITI"}},
    {"year opening of vehicles",
     Prepara_mezzi,
     Apri_mezzi,
     {{false, "MEZZI"},
      {false, "MEZZITEL"},
      {false, "DEPOSITI"},
      {false, "MOVMAG"},
      {false, "MOVDET"},
      {false, "TAB_MAG"}}},
    {"year opening of packaging",
     Prepara_imballi,
     Apri_imballi,
     {{false, "IMBALLI"},
      {false, "IMBCLI"},
      {false, "IMBDET"},
      {false, "IMBMOV"},
      {false, "TAB_MAG"},
      {true, "IMBCLI"}}},
    {"commission consolidation", Prepara_provvigioni, Consolida_provvigioni, {{false, "AGETOT"}}},
};

} // namespace

TEST(ScrittureUccise, EveryWriterKilledAnywhereLeavesTheOldAreaOrTheNewWholeWithUsableIndexes)
{
    for (const Scrittore &s : kScrittori) {
        SCOPED_TRACE(s.nome);
        // A new area for each writer, so no records or journals of one case reach the next.
        AreaDiLavoro area{{.anno_lavoro = 2025}};
        ui::ScriptedServices servizi;
        const QString precedente = AreaDiLavoro::q(area.anni.at(0));
        s.prepara(precedente);
        // A fatal check inside prepara only leaves that function, not the test. Without this line
        // the kills would run on an area half filled.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // The flags become folders only now, because the paths exist once the area has been made,
        // while the list of writers is constant.
        std::vector<Tabella_scritta> tabelle;
        for (const auto &[pre, nome] : s.tabelle)
            tabelle.push_back({pre ? precedente : Sessione_corrente().Area_1, nome});
        // Built after the preparation, so the filled area is the old state that the kills start
        // from.
        Uccisioni_tabelle u(tabelle, s.a_zero);
        const int uccisioni = u.Esegui([&s, precedente] { return s.lavoro(precedente); });
        // More than three kills show that the job was really struck while writing. With none, the
        // comparisons would pass without having tested a recovery.
        EXPECT_GT(uccisioni, 3);
        // Any failure counts here, fatal or not: the test ends at the first writer that fails, and
        // the later ones are not tried.
        if (::testing::Test::HasFailure())
            return;
    }
}
