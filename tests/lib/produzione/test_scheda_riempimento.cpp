/*
 * Runs the filling sheet against tables in a temporary work area, from product choice through
 * confirmation, reload and deletion, and checks stored records, stock and message texts. Two tests
 * call the spreading and costing functions directly on hand-made rows; the others build their own
 * Ambiente_riempimento, whose starting counters decide the numbers they expect. Numeric snapshots
 * taken before and after an operation show that a refused or interrupted one left the data as it
 * was. Forked child processes stand for a second workstation or for a program that dies in the
 * middle of its writes.
 */
#include "lib/produzione/scheda_riempimento.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../documenti/magazzino_fixture.h"
#include "../tabelle_prova.h"
#include "platform/table/crash_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The date is part of the RIEMPIME search key: the number padded to six characters, then yyyymmdd,
// so sheet 8 is found as "     820250402".
const QDate Giorno(2025, 4, 2);

// Builds three rows with the given available quantities, selected in list order (1, 2, 3). Unit
// costs are left for the caller to set.
std::vector<Produzione_disponibile> tre(double a, double b, double c)
{
    std::vector<Produzione_disponibile> v(3);
    const double dis[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        v[size_t(i)].qtadis = dis[i];
        v[size_t(i)].selezione = i + 1;
    }
    return v;
}

// Bulk product SF made by production sheets 1 (40 kg at 2,50), 2 (60 kg at
// 3,00) and 3 (50 kg at 2,00); filled into FL1 (5 kg packs, in boxes BX of
// 10 kg) with a lid LID each.
struct Ambiente_riempimento
{
    // Declared before the tables, so it is destroyed after them: members are torn down in reverse
    // order and the area outlives the tables opened in it.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, causali, articoli, tab_iva, produzio, riempime, movmag, movdet, depositi, artcom;
    // Record numbers, not codes. The causals are referred to by these numbers in TAB_MAG, and
    // valore() takes them to reach a record.
    uint32_t carico = 0, scarico = 0, imballi = 0, sf = 0, fl1 = 0, bx = 0, lid = 0;
    uint32_t p1 = 0, p2 = 0, p3 = 0;

    // One list serves closing, opening and reopening, so a table added here takes part in all of
    // them. The pointers refer to members and are valid only while the fixture lives.
    std::vector<std::pair<Tabella *, const char *>> tabelle()
    {
        return {{&tab_mag, "TAB_MAG"},   {&causali, "CAUSAMAG"},  {&articoli, "ARTICOLI"}, {&tab_iva, "TAB_IVA"},
                {&produzio, "PRODUZIO"}, {&riempime, "RIEMPIME"}, {&movmag, "MOVMAG"},     {&movdet, "MOVDET"},
                {&depositi, "DEPOSITI"}, {&artcom, "ARTCOM"}};
    }
    void chiudi()
    {
        for (auto [t, n] : tabelle())
            t->Close();
    }
    void riapri()
    {
        for (auto [t, n] : tabelle())
            apriTabella(*t, QString::fromLatin1(n));
    }
    // Copies the tables that the snapshots read, plus ARTCOM and the _SOSPREG files, from one
    // folder to another. The tables must be closed first, because the files are replaced
    // underneath them. CAUSAMAG and TAB_IVA match no pattern and stay as they are.
    static void copiaFile(const QString &da, const QString &a)
    {
        QDir().mkpath(a);
        // Recording files left by a killed run go first; otherwise they would sit beside freshly
        // restored tables they do not belong to.
        for (const QString &f : QDir(a).entryList({QStringLiteral("_REG*")}, QDir::Files))
            QFile::remove(QDir(a).filePath(f));
        const QStringList nomi = {QStringLiteral("PRODU*"),   QStringLiteral("RIEMP*"),   QStringLiteral("MOVM*"),
                                  QStringLiteral("MOVD*"),    QStringLiteral("ART*"),     QStringLiteral("DEPO*"),
                                  QStringLiteral("TAB_MAG*"), QStringLiteral("_SOSPREG*")};
        for (const QString &f : QDir(da).entryList(nomi, QDir::Files)) {
            // QFile::copy refuses to overwrite, so the target has to be removed beforehand.
            QFile::remove(QDir(a).filePath(f));
            EXPECT_TRUE(QFile::copy(QDir(da).filePath(f), QDir(a).filePath(f))) << f.toStdString();
        }
    }
    // Takes a snapshot of the numeric fields of seven tables, keyed by table, record and field,
    // such as "TAB_MAG.DBF#1.N_RIEMPI". Text and date fields are not recorded. A deleted record
    // leaves no keys, so its loss shows as missing entries and not as zeros.
    std::map<std::string, double> stato()
    {
        std::map<std::string, double> m;
        for (Tabella *t : {&tab_mag, &articoli, &produzio, &riempime, &movmag, &movdet, &depositi}) {
            // The sheet under test is not given these table objects, so they are refreshed before
            // the record count is read, to see what it wrote.
            t->Refresh();
            t->SetOrder(0);
            for (uint32_t r = 1; r <= t->RecCount(); ++r) {
                t->Go(r);
                if (t->IsDeleted())
                    continue;
                for (const DbfField &f : t->Fields())
                    if (f.type == 'N')
                        m[t->TableName().toStdString() + "#" + std::to_string(r) + "." + f.name] = t->GetDouble(f.name);
            }
        }
        return m;
    }
    // Adds an article and returns its record number. The rate code 22 must match the row put in
    // TAB_IVA; qtaxconf is what one pack or box holds, 5 for FL1 and 10 for BX.
    uint32_t articolo(const char *codice, const char *um, double giacenza, double qtaxconf, double costo)
    {
        return aggiungi(articoli, {{"CODICE", QString::fromLatin1(codice)},
                                   {"DESC", QStringLiteral("Articolo ") + QString::fromLatin1(codice)},
                                   {"UNITA_MISU", QString::fromLatin1(um)},
                                   {"ALIQUOTA", QStringLiteral("22")},
                                   {"GIACENZA", giacenza},
                                   {"QTAXCONF", qtaxconf},
                                   {"COSTO_ULT", costo}});
    }
    // The number doubles as the day in March 2025, so it must be a valid day; sheet 2 is dated
    // 02.03.2025, which a loading message later repeats. The unit cost comes from totale / qta:
    // 180 / 60 = 3,00.
    uint32_t produzione(int numero, double qta, double totale)
    {
        return aggiungi(produzio, {{"NUMERO", numero},
                                   {"DATA", QDate(2025, 3, numero)},
                                   {"PRODOTTO", QStringLiteral("SF")},
                                   {"QTA", qta},
                                   {"TOTALE", totale}});
    }
    Ambiente_riempimento()
    {
        riapri();
        // The causals are added before TAB_MAG, whose row stores the record numbers returned here.
        carico = aggiungi(causali, {{"TIPO", QStringLiteral("C")},
                                    {"CAR_QTA", QStringLiteral("+")},
                                    {"COSTO_ULT", QStringLiteral("S")},
                                    {"GIACENZA", QStringLiteral("+")}});
        scarico = aggiungi(
            causali,
            {{"TIPO", QStringLiteral("S")}, {"SCA_QTA", QStringLiteral("+")}, {"GIACENZA", QStringLiteral("-")}});
        // Same content as the unload causal but a record of its own, so a test can spoil the
        // packaging causal without touching the main unload.
        imballi = aggiungi(
            causali,
            {{"TIPO", QStringLiteral("S")}, {"SCA_QTA", QStringLiteral("+")}, {"GIACENZA", QStringLiteral("-")}});
        // With these counters the next sheet is number 8 and the next movements are 21, 22 and 23.
        aggiungi(tab_mag, {{"N_REGISTRA", 20},
                           {"N_RIEMPI", 7},
                           {"CS_RIE_CA", int(carico)},
                           {"CS_RIE_SC", int(scarico)},
                           {"CS_SCA_IM", int(imballi)}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        // The stock of 150 equals what the three production sheets made: 40 + 60 + 50.
        sf = articolo("SF", "KG", 150, 0, 0);
        fl1 = articolo("FL1", "PZ", 0, 5, 0);
        bx = articolo("BX", "PZ", 100, 10, 0.5);
        lid = articolo("LID", "PZ", 100, 0, 0.1);
        p1 = produzione(1, 40, 100);
        p2 = produzione(2, 60, 180);
        p3 = produzione(3, 50, 100);
        // SF is a composite article; FL1 is not.
        aggiungi(artcom, {{"CODICEPRO", QStringLiteral("SF")}, {"CODICECOM", QStringLiteral("BX")}, {"QTACOM", 1}});
    }
    // Reads one numeric field after a refresh, so it returns what was stored last. It leaves the
    // table positioned on that record.
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    // 20 packs of FL1 (100 kg) from sheets 1 and 2.
    void prepara(Scheda_riempimento &s)
    {
        // The sheet must already be open. An ASSERT that fails in this helper returns only from
        // the helper, not from the test that called it.
        s.data = Giorno;
        // The product comes first: choosing it fills the list of productions that Seleziona
        // indexes from 0.
        ASSERT_TRUE(s.Scegli_prodotto(QStringLiteral("SF")));
        ASSERT_EQ(s.produzioni.size(), 3u);
        ASSERT_TRUE(s.Seleziona(0));
        ASSERT_TRUE(s.Seleziona(1));
        // Without a third argument the call sets the article of the line; 1 and 2 set its two
        // packagings.
        ASSERT_TRUE(s.Scegli_articolo(0, QStringLiteral("FL1")));
        ASSERT_TRUE(s.Scegli_articolo(0, QStringLiteral("BX"), 1));
        ASSERT_TRUE(s.Scegli_articolo(0, QStringLiteral("LID"), 2));
        s.righe[0].totcon = 20;
        s.righe[0].totimb = 20;
        // Totals follow the typed quantities only after this call: 20 packs of 5 kg give 100 kg.
        s.Calcola_righe();
    }
};

// Counts the records not deleted, refreshing first so that writes made through other table objects
// are seen.
int vivi(Tabella &t)
{
    t.Refresh();
    return Record_vivi(t);
}

} // namespace

TEST(SchedaRiempimento, SpreadFollowsTheSelectionOrder)
{
    struct Caso
    {
        const char *nome;
        std::vector<Produzione_disponibile> righe;
        double kg;
        double attesi[3];
        double ripartito;
    };
    // A selezione of 0 means not selected. Of the 100 kg, 30 and 50 find a place, so 80 is
    // returned and 20 kg stay unassigned.
    auto senza_prima = tre(40, 30, 50);
    senza_prima[0].selezione = 0;
    senza_prima[1].selezione = 1;
    senza_prima[2].selezione = 2;
    // The third row is selected first and gives its 50 kg, the second gives the remaining 10 of
    // the 60, and the first gives nothing.
    auto ordine_inverso = tre(40, 30, 50);
    ordine_inverso[0].selezione = 3;
    ordine_inverso[2].selezione = 1;
    // In the third case the request exceeds what is available: the shares stop at 40 and 30, and
    // the returned 70 tells the caller how much was really covered.
    const Caso casi[] = {
        {"40/30/50 filled with 100", tre(40, 30, 50), 100, {40, 30, 30}, 100},
        {"the first deselected", senza_prima, 100, {0, 30, 50}, 80},
        {"120 against 70", tre(40, 30, 0), 120, {40, 30, 0}, 70},
        {"less than the first", tre(40, 30, 50), 25.5, {25.5, 0, 0}, 25.5},
        {"selection order, not list order", ordine_inverso, 60, {0, 10, 50}, 60},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Works on a copy, since the shares are written into the rows themselves.
        auto r = c.righe;
        EXPECT_DOUBLE_EQ(Ripartisci_quantita(r, c.kg), c.ripartito);
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(r[size_t(i)].qtarip, c.attesi[i]) << i;
    }
}

TEST(SchedaRiempimento, KilogramsValuedWeightedBySpread)
{
    // 40 kg at 2,5000 and 60 kg at 3,0000: (100 + 180) / 100 = 2,8000.
    auto r = tre(40, 60, 0);
    // The third row needs no cost: it has nothing available, so its share is 0.
    r[0].cosuni = 2.5;
    r[1].cosuni = 3;
    Ripartisci_quantita(r, 100);
    // The cost is weighted by the shares left by the latest spread, so each check must be preceded
    // by its own call to Ripartisci_quantita.
    EXPECT_DOUBLE_EQ(Costo_kg_ponderato(r), 2.8);
    // Only 10 kg: all from the first, 2,5000.
    Ripartisci_quantita(r, 10);
    EXPECT_DOUBLE_EQ(Costo_kg_ponderato(r), 2.5);
    // 70 kg: 40 at 2,5 + 30 at 3,0 = 190 / 70 = 2,714285... -> 2,7143.
    Ripartisci_quantita(r, 70);
    EXPECT_DOUBLE_EQ(Costo_kg_ponderato(r), 2.7143);
    // With nothing spread there is no weight to divide by, and the cost must come out as 0.
    Ripartisci_quantita(r, 0);
    EXPECT_DOUBLE_EQ(Costo_kg_ponderato(r), 0);
}

// 100 kg from sheets 1 (40 at 2,50) and 2 (60 at 3,00): 2,80 a kilogram.
// Load: 20 packs of 5 kg at 14,00 = 280,00. Unload: 100 kg at 2,80 =
// 280,00. Packagings: 10 boxes (100 / 10) at 0,50 and 20 lids at 0,10.
TEST(SchedaRiempimento, ConfirmWritesThreeMovementsAndRaisesUsedQuantities)
{
    Ambiente_riempimento e;
    Scheda_riempimento s;
    ASSERT_TRUE(s.Apri());
    e.prepara(s);
    EXPECT_DOUBLE_EQ(s.totale_kg, 100);
    EXPECT_DOUBLE_EQ(s.totale_selezionato, 100);
    ASSERT_TRUE(s.Conferma()) << e.servizi.prompts.texts().join("|").toStdString();
    // No number was typed, so the sheet takes the counter plus one: 7 + 1 = 8.
    EXPECT_EQ(s.numero_salvato, 8);
    EXPECT_EQ(s.movimento_carico, 21);
    EXPECT_EQ(s.movimento_scarico, 22);
    EXPECT_EQ(s.movimento_imballi, 23);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_RIEMPI"), 8);
    EXPECT_DOUBLE_EQ(e.valore(e.produzio, e.p1, "QTAUTI"), 40);
    EXPECT_DOUBLE_EQ(e.valore(e.produzio, e.p2, "QTAUTI"), 60);
    EXPECT_DOUBLE_EQ(e.valore(e.produzio, e.p3, "QTAUTI"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.fl1, "GIACENZA"), 20);
    // The load causal updates the last cost, which becomes the value of one pack: 5 kg at 2,80 =
    // 14,00.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.fl1, "COSTO_ULT"), 14);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.sf, "GIACENZA"), 50);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.bx, "GIACENZA"), 90);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.lid, "GIACENZA"), 80);
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, Testata_movimento_vivo(e.movmag, 21, Giorno), "TIMP"), 280);
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, Testata_movimento_vivo(e.movmag, 22, Giorno), "TIMP"), 280);
    // The total with tax: 280,00 plus 22 per cent, 61,60, makes 341,60.
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, Testata_movimento_vivo(e.movmag, 22, Giorno), "TGEN"), 341.6);
    // Ten boxes at 0,50 and twenty lids at 0,10: 5,00 + 2,00 = 7,00.
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, Testata_movimento_vivo(e.movmag, 23, Giorno), "TIMP"), 7);
    // The load movement carries the number of the filling sheet as its document number, which ties
    // the two together.
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, Testata_movimento_vivo(e.movmag, 21, Giorno), "N_DOCUMENT"), 8);

    e.riempime.Refresh();
    e.riempime.SetOrder(1);
    ASSERT_TRUE(e.riempime.Seek(QStringLiteral("     820250402")));
    // The drawn production sheets sit in numbered slots of the same record; a slot not used holds
    // 0.
    EXPECT_EQ(e.riempime.GetInteger("NUMPAR"), 1);
    EXPECT_DOUBLE_EQ(e.riempime.GetDouble("QTARIP"), 40);
    EXPECT_EQ(e.riempime.GetInteger("NUMPAR2"), 2);
    EXPECT_DOUBLE_EQ(e.riempime.GetDouble("QTARIP2"), 60);
    EXPECT_EQ(e.riempime.GetInteger("NUMPAR3"), 0);
    EXPECT_DOUBLE_EQ(e.riempime.GetDouble("TOTALEKG"), 100);
    EXPECT_EQ(e.riempime.GetInteger("NREGIMB"), 23);
    EXPECT_EQ(e.riempime.GetTrimString("IMBALLO11"), QStringLiteral("LID"));

    // Sheets 1 and 2 are used up: only sheet 3 is offered now.
    Scheda_riempimento t;
    ASSERT_TRUE(t.Apri());
    ASSERT_TRUE(t.Scegli_prodotto(QStringLiteral("SF")));
    ASSERT_EQ(t.produzioni.size(), 1u);
    EXPECT_EQ(t.produzioni[0].numero, 3);
}

TEST(SchedaRiempimento, DeleteGivesEverythingBackAndRefusesAnUnreversibleMovement)
{
    Ambiente_riempimento e;
    // Taken before any confirmation, as the yardstick for stock and used quantities after the
    // deletion.
    const auto iniziale = e.stato();
    {
        // Confirmation, refused deletion and final deletion use separate sheet objects, so the
        // later ones work from what was stored and not from values still in memory.
        Scheda_riempimento s;
        ASSERT_TRUE(s.Apri());
        e.prepara(s);
        ASSERT_TRUE(s.Conferma());
    }
    // The packaging causal made unfit: the deletion is refused, nothing moves.
    modifica(e.causali, e.imballi, {{"TIPO", QStringLiteral("C")}});
    // Taken after the causal was changed, so the comparison below covers only what the refused
    // deletion might have touched.
    const auto confermato = e.stato();
    {
        Scheda_riempimento s;
        ASSERT_TRUE(s.Apri(false));
        ASSERT_TRUE(s.Carica(8, Giorno));
        ASSERT_EQ(s.produzioni.size(), 2u);
        EXPECT_DOUBLE_EQ(s.produzioni[1].qtarip, 60);
        // Elimina asks before acting, so the answer has to be queued before the call.
        e.servizi.prompts.answers.push_back(Si);
        EXPECT_FALSE(s.Elimina());
        EXPECT_TRUE(e.servizi.prompts.texts().last().startsWith(QStringLiteral(
            "ATTENZIONE ! Causale di scarico imballi 3 errata.\nImpossibile eliminare il Movimento n° 23")));
    }
    // The refusal concerns the third movement, yet the first two must be intact too: no partial
    // deletion may remain.
    confrontaFotografie(confermato, e.stato());
    modifica(e.causali, e.imballi, {{"TIPO", QStringLiteral("S")}});
    Scheda_riempimento s;
    ASSERT_TRUE(s.Apri());
    ASSERT_TRUE(s.Carica(8, Giorno));
    e.servizi.prompts.answers.push_back(Si);
    ASSERT_TRUE(s.Elimina()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(vivi(e.riempime), 0);
    EXPECT_EQ(vivi(e.movmag), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.produzio, e.p1, "QTAUTI"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.produzio, e.p2, "QTAUTI"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.fl1, "COSTO_ULT"), 0); // its only load is gone
    // Stock and used quantities as before; the sheet and movement numbers
    // stay taken.
    auto dopo = e.stato();
    // Deletion does not hand the two counters back, so they are taken out of both snapshots.
    for (const char *k : {"TAB_MAG.DBF#1.N_RIEMPI", "TAB_MAG.DBF#1.N_REGISTRA"})
        dopo.erase(k);
    auto prima = iniziale;
    for (const char *k : {"TAB_MAG.DBF#1.N_RIEMPI", "TAB_MAG.DBF#1.N_REGISTRA"})
        prima.erase(k);
    // Only stock and used quantities are compared. The tolerance allows for rounding when an
    // amount is added to a double and taken away again.
    for (auto &[k, v] : prima)
        if (k.find(".GIACENZA") != std::string::npos || k.find(".QTAUTI") != std::string::npos) {
            EXPECT_NEAR(dopo[k], v, 1e-9) << k;
        }
}

// The sheet number: a typed number above N_RIEMPI, one another sheet has
// (whatever its date) and the counter at 999999 are refused with nothing
// written; a free number below the counter is taken and leaves it alone.
// Without packagings only two movements are written, NREGIMB stays 0 and
// CAUSAIMB still holds the packaging causal.
TEST(SchedaRiempimento, TypedNumbersCounterLimitAndNoPackaging)
{
    Ambiente_riempimento e;
    // Dated differently from the sheet under test, so the later refusal of number 4 can come only
    // from the number.
    aggiungi(e.riempime, {{"NUMERO", 4}, {"DATA", QDate(2024, 12, 30)}});
    Scheda_riempimento s;
    ASSERT_TRUE(s.Apri());
    e.prepara(s);
    // The line without its two packagings.
    s.Scegli_articolo(0, QString(), 1);
    s.Scegli_articolo(0, QString(), 2);
    s.righe[0].totimb = 0;
    s.Calcola_righe();
    // Includes the counter at 7, so each case below has to put that value back before comparing.
    const auto iniziale = e.stato();
    const struct
    {
        int numero, contatore;
        const char *messaggio;
    } rifiuti[] = {{9, 7, "ATTENZIONE ! N° Scheda maggiore di quello esistente in tabella"},
                   {4, 7, "ATTENZIONE ! Scheda Riempimento già presente in archivio. Impossibile confermare i dati."},
                   {0, 999999,
                    "ATTENZIONE !\n\nE'stato superato il limite di 999999 per il N° Scheda Riempimento.\nImpossibile "
                    "proseguire."}};
    for (const auto &r : rifiuti) {
        SCOPED_TRACE(r.messaggio);
        modifica(e.tab_mag, 1, {{"N_RIEMPI", r.contatore}});
        // Unlocked after the change so that the sheet can work on the counter record itself.
        e.tab_mag.Unlock(0);
        // The same sheet object goes through all refusals and is confirmed at the end, so a
        // refusal must leave its entries usable.
        s.numero = r.numero;
        EXPECT_FALSE(s.Conferma());
        ASSERT_FALSE(e.servizi.prompts.texts().isEmpty());
        EXPECT_EQ(e.servizi.prompts.texts().last(), QString::fromUtf8(r.messaggio));
        modifica(e.tab_mag, 1, {{"N_RIEMPI", 7}});
        e.tab_mag.Unlock(0);
        confrontaFotografie(iniziale, e.stato());
    }
    // The typed number is checked before the lines: a taken number is said
    // although the line has no packs either.
    s.numero = 4;
    s.righe[0].totcon = 0;
    EXPECT_FALSE(s.Conferma());
    EXPECT_EQ(
        e.servizi.prompts.texts().last(),
        QStringLiteral("ATTENZIONE ! Scheda Riempimento già presente in archivio. Impossibile confermare i dati."));
    EXPECT_EQ(s.campo_errore, QStringLiteral("AE_NUMERO"));
    // Number 5 is free and not above the counter, so the check goes on to the lines and now stops
    // at the missing packs.
    s.numero = 5;
    EXPECT_FALSE(s.Conferma());
    EXPECT_EQ(e.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Selezionare il N° Confezioni per il codice FL1"));
    // The field name ends with the line number, counted from 1, while righe is indexed from 0.
    EXPECT_EQ(s.campo_errore, QStringLiteral("AE_TOTCON1"));
    confrontaFotografie(iniziale, e.stato());
    s.righe[0].totcon = 20;
    s.Calcola_righe();

    s.numero = 5;
    ASSERT_TRUE(s.Conferma()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(s.numero_salvato, 5);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_RIEMPI"), 7);
    // Only the load and the unload, since no packaging is left on the line.
    EXPECT_EQ(vivi(e.movmag), 2);
    e.riempime.Refresh();
    e.riempime.SetOrder(1);
    ASSERT_TRUE(e.riempime.Seek(QStringLiteral("     520250402")));
    EXPECT_EQ(e.riempime.GetInteger("NREGCAR"), 21);
    EXPECT_EQ(e.riempime.GetInteger("NREGSCA"), 22);
    EXPECT_EQ(e.riempime.GetInteger("NREGIMB"), 0);
    EXPECT_EQ(e.riempime.GetInteger("CAUSAIMB"), int(e.imballi));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.bx, "GIACENZA"), 100);
}

// With the unload causal unset the sheet is saved without movements: its
// movement numbers and its three causals stay 0, no stock moves, and the
// production sheets are still drawn on.
TEST(SchedaRiempimento, WithoutAMainCausalNoMovementAndNoCausalKept)
{
    Ambiente_riempimento e;
    modifica(e.tab_mag, 1, {{"CS_RIE_SC", 0}});
    e.tab_mag.Unlock(0);
    Scheda_riempimento s;
    ASSERT_TRUE(s.Apri(false));
    e.prepara(s);
    ASSERT_TRUE(s.Conferma()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(vivi(e.movmag), 0);
    EXPECT_EQ(vivi(e.movdet), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.fl1, "GIACENZA"), 0);
    // The shares are booked on the production sheets independently of the movements.
    EXPECT_DOUBLE_EQ(e.valore(e.produzio, e.p1, "QTAUTI"), 40);
    e.riempime.Refresh();
    e.riempime.SetOrder(1);
    // The sheet still takes number 8 from the counter.
    ASSERT_TRUE(e.riempime.Seek(QStringLiteral("     820250402")));
    for (const char *campo : {"NREGCAR", "NREGSCA", "NREGIMB", "CAUSACAR", "CAUSASCA", "CAUSAIMB"})
        EXPECT_EQ(e.riempime.GetInteger(campo), 0) << campo;
}

// A production sheet selected on one workstation cannot be selected on
// another until the first lets it go.
// The number is told once known, before anything is written.
TEST(SchedaRiempimento, ConfirmTellsTheNumberBeforeTheWrites)
{
    Ambiente_riempimento e;
    Scheda_riempimento s;
    ASSERT_TRUE(s.Apri(false));
    e.prepara(s);
    // The locks are announced once the checks passed, before the number.
    s.righe[0].totcon = 0;
    int annunci = 0;
    // The first callback is left empty here. With no packs the checks fail, so the lock
    // announcement must not be made.
    EXPECT_FALSE(s.Conferma({}, [&] { ++annunci; }));
    EXPECT_EQ(annunci, 0);
    s.righe[0].totcon = 20;
    s.Calcola_righe();
    // Starting at -1 separates a callback that never ran from one that counted zero sheets.
    int detto = 0, schede = -1;
    ASSERT_TRUE(s.Conferma(
        [&](int n) {
            // Checks the order from inside the number callback: the locks were already announced,
            // and the count below shows that no sheet has been written yet.
            EXPECT_EQ(annunci, 1);
            detto = n;
            schede = vivi(e.riempime);
        },
        [&] { ++annunci; }));
    EXPECT_EQ(annunci, 1);
    EXPECT_EQ(detto, 8);
    EXPECT_EQ(schede, 0);
    EXPECT_EQ(vivi(e.riempime), 1);
}

// The lock window of a user who gives up at once.
class Rinuncia_blocco_riempimento : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    // Returning at once matters in the forked children: the parent holds the lock and is itself
    // waiting for the child to end, so a real wait would never finish.
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

// A product without a bill of materials is refused; a saved sheet whose
// linked production sheet, product or line article is gone does not load,
// each with its message; one held elsewhere is waited for and given up.
TEST(SchedaRiempimento, ProductAndLoadingRefusals)
{
    Ambiente_riempimento e;
    {
        Scheda_riempimento s;
        ASSERT_TRUE(s.Apri(false));
        // FL1 has no row in ARTCOM, so it does not count as a composite product.
        EXPECT_FALSE(s.Scegli_prodotto(QStringLiteral("FL1")));
        EXPECT_EQ(e.servizi.prompts.texts().last(),
                  QStringLiteral("ATTENZIONE ! L'articolo selezionato non è un codice composto"));
        e.prepara(s);
        ASSERT_TRUE(s.Conferma()) << e.servizi.prompts.texts().join("|").toStdString();
    }
    // Overwrites one field of the only sheet, record 1, and returns the former value as trimmed
    // text so that it can be put back.
    const auto stored = [&](const char *campo, const QVariant &valore) {
        e.riempime.Refresh();
        e.riempime.Go(1);
        const QVariant prima = e.riempime.GetTrimString(campo);
        modifica(e.riempime, 1, {{campo, valore}});
        return prima;
    };
    struct Caso
    {
        const char *campo;
        QVariant valore;
        const char *messaggio;
    };
    // Only the number of the second link changes to 9; its date stays that of sheet 2, which is
    // why the message names 02.03.2025.
    const Caso casi[] = {
        {"NUMPAR2", 9, "ATTENZIONE ! Produzione N° 9 del 02.03.2025 inesistente. Impossibile proseguire"},
        {"PRODOTTO", QStringLiteral("NOSF"),
         "ATTENZIONE ! Prodotto NOSF inesistente in archivio. Impossibile proseguire."},
        {"CODICE1", QStringLiteral("NOFL"), "ATTENZIONE ! Codice NOFL inesistente. Impossibile proseguire."},
        {"IMBALLO11", QStringLiteral("NOLID"), "ATTENZIONE ! Codice ImballoNOLID inesistente. Impossibile proseguire."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.campo);
        const QVariant prima = stored(c.campo, c.valore);
        Scheda_riempimento s;
        ASSERT_TRUE(s.Apri(false));
        EXPECT_FALSE(s.Carica(8, Giorno));
        // A failed load must not leave the sheet looking loaded.
        EXPECT_FALSE(s.Caricata());
        EXPECT_EQ(e.servizi.prompts.texts().last(), QString::fromUtf8(c.messaggio));
        // NUMPAR2 is numeric and goes back as the integer 2, while the other fields take back the
        // text saved earlier.
        stored(c.campo, c.campo == std::string("NUMPAR2") ? QVariant(2) : prima);
    }
    Scheda_riempimento s;
    ASSERT_TRUE(s.Apri(false));
    ASSERT_TRUE(s.Carica(8, Giorno)) << e.servizi.prompts.texts().join("|").toStdString();
    // The links as stored: produced, used before this sheet, available.
    ASSERT_EQ(s.produzioni.size(), 2u);
    EXPECT_DOUBLE_EQ(s.produzioni[0].qta, 40);
    // PRODUZIO already holds 40 as used, but that is the share of this very sheet. Loading leaves
    // it out, so 40 - 40 = 0 was used by others, and the second link likewise shows its full 60 as
    // available.
    EXPECT_DOUBLE_EQ(s.produzioni[0].qtauti, 0);
    EXPECT_DOUBLE_EQ(s.produzioni[1].qtadis, 60);
    EXPECT_DOUBLE_EQ(s.produzioni[1].qtarip, 60);
    EXPECT_DOUBLE_EQ(s.totale_selezionato, 100);
    // The sheet loaded above stays open in the parent, so the child meets it as held by another
    // process.
    const pid_t f = ::fork();
    if (f == 0) {
        // Set after the fork, so only the child's copy of the hooks changes.
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_blocco_riempimento>(); };
        Scheda_riempimento t;
        // The child leaves through _exit, which skips destructors and exit handlers; otherwise it
        // would tear down the fixture the parent is still using.
        if (!t.Apri(false))
            ::_exit(3);
        const bool caricata = t.Carica(8, Giorno);
        ::_exit(!caricata && e.servizi.prompts.texts().last() ==
                                 QStringLiteral("ATTENZIONE ! Scheda Riempimento bloccata da altro utente. "
                                                "Impossibile Proseguire.")
                    ? 0
                    : 4);
    }
    int st = 0;
    ::waitpid(f, &st, 0);
    // Death by a signal counts as a failure too, not just a wrong exit code.
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
}

TEST(SchedaRiempimento, ASelectedProductionSheetIsHeldAgainstAnotherWorkstation)
{
    Ambiente_riempimento e;
    Scheda_riempimento s;
    ASSERT_TRUE(s.Apri(false));
    ASSERT_TRUE(s.Scegli_prodotto(QStringLiteral("SF")));
    ASSERT_TRUE(s.Seleziona(0));
    // Tries the same selection from another process. Exit code 0 means it was taken, 1 refused
    // with the expected message, 2 refused with another message or none, 3 that the sheet or
    // product could not be opened.
    auto altra = [&](int atteso) {
        const pid_t f = ::fork();
        if (f == 0) {
            Scheda_riempimento t;
            if (!t.Apri(false) || !t.Scegli_prodotto(QStringLiteral("SF")))
                ::_exit(3);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_blocco_riempimento>(); };
            const bool presa = t.Seleziona(0);
            const bool messaggio = !e.servizi.prompts.texts().isEmpty() &&
                                   e.servizi.prompts.texts().last() ==
                                       QStringLiteral("ATTENZIONE !\n\nLa Produzione è bloccata da altro utente.\n\n"
                                                      "Impossibile selezionare la Produzione.");
            ::_exit(presa ? 0 : messaggio ? 1 : 2);
        }
        int st = 0;
        ::waitpid(f, &st, 0);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == atteso) << st;
    };
    altra(1);
    ASSERT_TRUE(s.Seleziona(0)); // deselected: released at once
    // The second attempt succeeds while the first sheet is still open, so releasing the production
    // depends on the deselection and not on closing the sheet.
    altra(0);
}

// Confirmation and deletion killed at every write: the next start's
// recovery gives back every record and counter.
TEST(SchedaRiempimento, KilledAtEveryWriteIsUndoneAtTheNextStart)
{
    for (bool elimina : {false, true}) {
        SCOPED_TRACE(elimina ? "delete" : "confirm");
        Ambiente_riempimento e;
        // The deletion round needs a confirmed sheet in the saved starting state.
        if (elimina) {
            Scheda_riempimento s;
            ASSERT_TRUE(s.Apri(false));
            e.prepara(s);
            ASSERT_TRUE(s.Conferma());
        }
        const QString copia = e.area.dir.filePath(QStringLiteral("copia"));
        // Closed before the copy, so the files are taken with no table of the fixture open on
        // them.
        e.chiudi();
        Ambiente_riempimento::copiaFile(Sessione_corrente().Area_1, copia);
        e.riapri();
        bool completa = false;
        int uccisioni = 0;
        // Round k dies at the k-th write, starting from the same saved files. The loop ends when a
        // child gets through before reaching its k-th write; the limit of 3000 turns an operation
        // that never completes into a failure.
        for (long k = 1; k < 3000 && !completa; ++k) {
            e.chiudi();
            Ambiente_riempimento::copiaFile(copia, Sessione_corrente().Area_1);
            e.riapri();
            const auto prima = e.stato();
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Scheda_riempimento s;
                if (!s.Apri(false))
                    ::_exit(3);
                if (elimina) {
                    if (!s.Carica(8, Giorno))
                        ::_exit(4);
                    e.servizi.prompts.answers.push_back(Si);
                } else {
                    s.data = Giorno;
                    s.Scegli_prodotto(QStringLiteral("SF"));
                    s.Seleziona(0);
                    s.Seleziona(1);
                    s.Scegli_articolo(0, QStringLiteral("FL1"));
                    s.Scegli_articolo(0, QStringLiteral("BX"), 1);
                    s.righe[0].totcon = 20;
                    s.Calcola_righe();
                }
                // Armed only after the preparation, so the countdown covers the writes of the
                // confirmation or deletion alone. The value -1 disarms it before the child exits.
                crashsim::killAtWrite(k);
                const bool ok = elimina ? s.Elimina() : s.Conferma();
                crashsim::killAtWrite(-1);
                ::_exit(ok ? 0 : 5);
            }
            int st = 0;
            ::waitpid(figlio, &st, 0);
            // A normal exit means the operation needed fewer than k writes, so there are no
            // further points to try; it must also have succeeded.
            if (WIFEXITED(st)) {
                ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
                completa = true;
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            // The parent runs the recovery itself, as the next start would, before reading the
            // tables again.
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            // Recovery must also clear its recording files, or a later start would find them
            // again.
            EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
            const auto dopo = e.stato();
            confrontaFotografie(prima, dopo);
            // Looks for records that vanished altogether, which show up as missing keys and not as
            // changed values.
            for (auto &[chiave, v] : prima)
                if (!dopo.count(chiave))
                    ADD_FAILURE() << chiave << " gone after a kill at write " << k;
            // Stops at the first kill point that fails, since later ones would probably repeat the
            // same messages.
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        // Guards against an empty success: if the kills never took effect, the first child would
        // complete and nothing would have been recovered.
        EXPECT_GT(uccisioni, 10);
    }
}
