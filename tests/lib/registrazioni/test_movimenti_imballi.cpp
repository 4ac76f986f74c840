// Packaging movements: entered, changed (customer, kind, quantity, a line
// removed) and deleted with the packaging stock and every customer balance
// exact; opening kinds; stored document kinds read-only; the hand-over
// list; the options.

#include "lib/registrazioni/base/movimenti_imballi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "platform/table/fields.h"
#include "platform/ui/scripted_services.h"
#include "tests/platform/table/crash_files.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// One date for the movements of these tests: a movement is found again by number and date
// together, so Trova(1, Giorno) must use the date it was entered with.
const QDate Giorno(2025, 4, 2);

// A work area with two packaging items and three customers, of which 7 and 8 have packaging
// management on and 9 has not. The fixture's own table handles stay open beside those of the
// movement, so the readers below refresh or search again before trusting a balance.
struct Ambiente_imballi
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, clienti, imballi, imbcli, imbmov, imbdet;
    uint32_t cas = 0, pal = 0;

    explicit Ambiente_imballi(const char *opzioni = "[ATTIVA]\r\nIMBALLI=1\r\n")
    {
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&tab_mag, "TAB_MAG"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&imballi, "IMBALLI"},
                                                                                     {&imbcli, "IMBCLI"},
                                                                                     {&imbmov, "IMBMOV"},
                                                                                     {&imbdet, "IMBDET"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(tab_mag, {{"N_MOVIMB", 0}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}, {"GESIMB", 1}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 8}, {"RAG_SOC", QStringLiteral("ANNA VERDI")}, {"GESIMB", 1}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 9}, {"RAG_SOC", QStringLiteral("NON GESTITO")}});
        cas = aggiungi(imballi, {{"CODICE", QStringLiteral("CAS")}, {"IMBALLO", QStringLiteral("CASSA")}});
        pal = aggiungi(imballi, {{"CODICE", QStringLiteral("PAL")}, {"IMBALLO", QStringLiteral("PALLET")}});
        // The options are written under the old file name before a movement is opened, because
        // Apri is what reads them and renames the file. A test that wants other options passes
        // them to the constructor.
        QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
        QFile f(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/GESIMB.ini")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(opzioni);
    }

    double imballo(uint32_t rec, const char *campo = "GIACENZA")
    {
        imballi.Refresh();
        imballi.Go(rec);
        return imballi.GetDouble(campo);
    }
    // A customer without a balance row for the item counts as 0, so a test can ask for a balance
    // before the first movement has created its row.
    double saldo(int ssss, const char *codice, const char *campo = "GIACENZA")
    {
        const uint32_t r = Trova_imballo_cliente(1, ssss, QString::fromLatin1(codice), imbcli, true);
        if (!r)
            return 0;
        imbcli.Go(r);
        return imbcli.GetDouble(campo);
    }
    // Nuovo comes first since it starts an empty movement; the header fields set before it would
    // be lost. The number is left alone, so the save assigns the next one from TAB_MAG.
    static void nuovo(Movimento_imballi &m, const char *tipo, int ssss)
    {
        m.Nuovo();
        m.testata.data = Giorno;
        m.testata.tipo = QString::fromLatin1(tipo);
        m.testata.mmcc = 1;
        m.testata.ssss = ssss;
    }
};

} // namespace

TEST(MovimentiImballi, EnteredChangedAndDeletedKeepEveryBalanceExact)
{
    Ambiente_imballi e;
    Movimento_imballi m;
    ASSERT_TRUE(m.Apri());
    // The old options file takes the new name.
    EXPECT_TRUE(
        QFile::exists(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESIMB.ini"))));
    EXPECT_TRUE(m.gestione_attiva);
    EXPECT_EQ(m.Prossimo_numero(), 1);

    // Delivered to the customer: 10 crates and 2 pallets taken back ("E").
    Ambiente_imballi::nuovo(m, "E", 7);
    // The code is typed in lower case on purpose: the line must still find item CAS, as the stock
    // of 10 checked after the save proves.
    ASSERT_TRUE(m.Aggiungi_riga(QStringLiteral("cas"), 10));
    ASSERT_TRUE(m.Aggiungi_riga(QStringLiteral("PAL"), 2));
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(m.testata.numero, 1);
    EXPECT_DOUBLE_EQ(e.imballo(e.cas), 10);
    EXPECT_DOUBLE_EQ(e.imballo(e.pal), 2);
    EXPECT_DOUBLE_EQ(e.saldo(7, "CAS"), 10);
    EXPECT_DOUBLE_EQ(e.saldo(7, "PAL"), 2);
    e.tab_mag.Refresh();
    // The counter is read from the settings row itself: the number 1 given to the movement has
    // also been stored there, so the next movement gets 2.
    e.tab_mag.Go(1);
    EXPECT_EQ(e.tab_mag.GetInteger("N_MOVIMB"), 1);

    // Changed: another customer, kind "U", 4 crates, the pallets removed.
    m.Chiudi();
    // A second object loads the movement from the tables, so the change works on what was really
    // stored and not on values left over in the first object. The first one is closed beforehand.
    Movimento_imballi c;
    ASSERT_TRUE(c.Apri());
    ASSERT_TRUE(c.Carica_record(c.Trova(1, Giorno)));
    EXPECT_TRUE(c.Modificabile());
    Tabella &b = c.Buffer();
    // A removed line stays in the buffer with ELIMINATO set to 1; the save needs it there to know
    // which stored quantity to take back. Deleting the buffer record would hide it.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.GetTrimString("IMBALLO") == u"CAS")
            b.ReplaceDouble("QTA", 4);
        else
            b.ReplaceDouble("ELIMINATO", 1);
        b.Commit();
    }
    c.testata.tipo = QStringLiteral("U");
    c.testata.ssss = 8;
    ASSERT_TRUE(c.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    // The old posting is reversed before the new one is applied: crates 10 - 10 - 4 = -4, pallets
    // 2 - 2 = 0. Customer 7 returns to 0 and customer 8 gets the -4, kind "U" having the opposite
    // sign of "E".
    EXPECT_DOUBLE_EQ(e.imballo(e.cas), -4);
    EXPECT_DOUBLE_EQ(e.imballo(e.pal), 0);
    EXPECT_DOUBLE_EQ(e.saldo(7, "CAS"), 0);
    EXPECT_DOUBLE_EQ(e.saldo(7, "PAL"), 0);
    EXPECT_DOUBLE_EQ(e.saldo(8, "CAS"), -4);
    e.imbdet.Refresh();
    int righe = 0;
    for (uint32_t r = 1; r <= e.imbdet.RecCount(); ++r) {
        e.imbdet.Go(r);
        // Records marked deleted still have a number in the table, so they are skipped by hand.
        // One live line must remain, with the kind and customer of the changed header copied on
        // it.
        if (!e.imbdet.IsDeleted()) {
            ++righe;
            EXPECT_EQ(e.imbdet.GetTrimString("TIPO"), QStringLiteral("U"));
            EXPECT_EQ(e.imbdet.GetInteger("SSSS"), 8);
        }
    }
    EXPECT_EQ(righe, 1);

    // Deleted: every balance back to zero.
    ASSERT_TRUE(c.Carica_record(c.Trova(1, Giorno)));
    ASSERT_TRUE(c.Elimina());
    EXPECT_DOUBLE_EQ(e.imballo(e.cas), 0);
    EXPECT_DOUBLE_EQ(e.saldo(8, "CAS"), 0);
    EXPECT_EQ(c.Trova(1, Giorno), 0u);
}

namespace {

// Workstation B, a child process with its own work area: it loads
// movement numero, says so on pronto, waits on via, then acts; exit 0 when
// the action was refused with parole, 1 when it went through.
pid_t stazioneImballi(Ambiente_imballi &e, int pronto, int via, int numero,
                      const std::function<bool(Movimento_imballi &)> &agisci, const QString &parole)
{
    // The parent gets the child's id back at once; the rest of the function runs in the child
    // alone and ends with _exit, so the child never returns into the test and runs no test
    // clean-up on files shared with the parent.
    const pid_t figlio = ::fork();
    if (figlio != 0)
        return figlio;
    e.area.Postazione(1);
    Movimento_imballi m;
    char c = 'r';
    // The byte on pronto is sent after the movement is loaded, which guarantees that the copy is
    // older than what workstation A does next. Reading via then blocks until A has finished. Exit
    // 3 marks a failed preparation, to tell it from a wrong refusal.
    if (!m.Apri() || !m.Carica_record(m.Trova(numero, Giorno)) || ::write(pronto, &c, 1) != 1 ||
        ::read(via, &c, 1) != 1)
        ::_exit(3);
    if (agisci(m))
        ::_exit(1);
    // The last prompt decides: exit 0 needs a refusal with the expected words, exit 2 is a refusal
    // for some other reason or without a message.
    const QStringList testi = e.servizi.prompts.texts();
    ::_exit(!testi.isEmpty() && testi.last().contains(parole) ? 0 : 2);
}

} // namespace

// B shows a stored movement; A deletes it or removes one of its lines;
// then B's stale copy is confirmed or deleted: refused under B's locks,
// nothing applied or reversed twice, A's result stands.
TEST(MovimentiImballi, AStaleCopyOfAnotherWorkstationIsRefusedUnderTheLocks)
{
    enum Azione { Elimina, Togli_pallet, Conferma };
    struct Caso
    {
        const char *nome;
        Azione a, b;
        const char *parole;
        double cassa, pallet;
        int testate;
    };
    // The movement: 10 crates and 2 pallets taken back ("E") from customer 7.
    const Caso casi[] = {
        {"deleted, then confirmed", Elimina, Conferma, "Movimento eliminato da altro utente", 0, 0, 0},
        {"deleted, then deleted", Elimina, Elimina, "Movimento eliminato da altro utente", 0, 0, 0},
        {"a line removed, then confirmed", Togli_pallet, Conferma, "Movimento modificato da altro utente", 10, 0, 1},
    };
    // The same helper acts for A and for B. Elimina deletes; Togli_pallet marks the PAL line as
    // removed; Conferma raises the crates to 12, a quantity that would show up in the balances if
    // the stale save were let through.
    const auto agisci = [](Movimento_imballi &m, Azione azione) {
        if (azione == Elimina)
            return m.Elimina();
        Tabella &b = m.Buffer();
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (azione == Togli_pallet ? b.GetTrimString("IMBALLO") == u"PAL" : b.GetTrimString("IMBALLO") == u"CAS") {
                b.ReplaceDouble(azione == Togli_pallet ? "ELIMINATO" : "QTA", azione == Togli_pallet ? 1 : 12);
                b.Commit();
            }
        }
        return m.Salva();
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        Ambiente_imballi e;
        {
            Movimento_imballi m;
            ASSERT_TRUE(m.Apri());
            Ambiente_imballi::nuovo(m, "E", 7);
            ASSERT_TRUE(m.Aggiungi_riga(QStringLiteral("CAS"), 10));
            ASSERT_TRUE(m.Aggiungi_riga(QStringLiteral("PAL"), 2));
            ASSERT_TRUE(m.Salva());
        }
        // One pipe for each direction: B reports on pronto that its copy is loaded, A gives the
        // turn back on via. Without them the two processes could run in either order and B might
        // load the movement after A's change.
        int pronto[2], via[2];
        ASSERT_EQ(::pipe(pronto), 0);
        ASSERT_EQ(::pipe(via), 0);
        const pid_t b = stazioneImballi(
            e, pronto[1], via[0], 1, [&](Movimento_imballi &m) { return agisci(m, caso.b); },
            QString::fromLatin1(caso.parole));
        char c = 0;
        // A starts only after B has its copy on screen; a failed read here means that B ended
        // before it was ready.
        ASSERT_EQ(::read(pronto[0], &c, 1), 1);
        {
            Movimento_imballi m;
            ASSERT_TRUE(m.Apri());
            ASSERT_TRUE(m.Carica_record(m.Trova(1, Giorno)));
            EXPECT_TRUE(agisci(m, caso.a)) << e.servizi.prompts.texts().join("|").toStdString();
        }
        ASSERT_EQ(::write(via[1], &c, 1), 1);
        int st = 0;
        ::waitpid(b, &st, 0);
        // Exit 0 is the refusal with the right words. The balances that follow are A's result
        // alone: 0 and 0 after a deletion, 10 crates and 0 pallets after the line was removed.
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
        EXPECT_DOUBLE_EQ(e.imballo(e.cas), caso.cassa);
        EXPECT_DOUBLE_EQ(e.imballo(e.pal), caso.pallet);
        EXPECT_DOUBLE_EQ(e.saldo(7, "CAS"), caso.cassa);
        EXPECT_DOUBLE_EQ(e.saldo(7, "PAL"), caso.pallet);
        EXPECT_EQ(Record_vivi(e.imbmov), caso.testate);
        for (int f : {pronto[0], pronto[1], via[0], via[1]})
            ::close(f);
    }
}

TEST(MovimentiImballi, AnOpeningMovesTheOpeningStockToo)
{
    Ambiente_imballi e;
    Movimento_imballi m;
    ASSERT_TRUE(m.Apri());
    // Kind "I" adds the 10 crates to the current stock and to GIAINI, on the item and on the
    // customer's row. The deletion must take both back, so both fields are read again afterwards.
    Ambiente_imballi::nuovo(m, "I", 7);
    ASSERT_TRUE(m.Aggiungi_riga(QStringLiteral("CAS"), 10));
    ASSERT_TRUE(m.Salva());
    EXPECT_DOUBLE_EQ(e.imballo(e.cas), 10);
    EXPECT_DOUBLE_EQ(e.imballo(e.cas, "GIAINI"), 10);
    EXPECT_DOUBLE_EQ(e.saldo(7, "CAS", "GIAINI"), 10);
    ASSERT_TRUE(m.Carica_record(m.Trova(1, Giorno)));
    ASSERT_TRUE(m.Elimina());
    EXPECT_DOUBLE_EQ(e.imballo(e.cas), 0);
    EXPECT_DOUBLE_EQ(e.imballo(e.cas, "GIAINI"), 0);
    EXPECT_DOUBLE_EQ(e.saldo(7, "CAS", "GIAINI"), 0);
}

// Movements written by invoices and transport documents open read-only;
// refused confirmations write nothing.
TEST(MovimentiImballi, RefusalsWriteNothing)
{
    Ambiente_imballi e;
    // The movement is put into IMBMOV directly, as a document would leave it: kind "F" makes it
    // read-only. Loading it works and shows a message; saving and deleting it are both refused.
    aggiungi(e.imbmov, {{"NUMERO", 50}, {"DATA", Giorno}, {"TIPO", QStringLiteral("F")}, {"MMCC", 1}, {"SSSS", 7}});
    Movimento_imballi m;
    ASSERT_TRUE(m.Apri());
    ASSERT_TRUE(m.Carica_record(m.Trova(50, Giorno)));
    EXPECT_FALSE(m.Modificabile());
    EXPECT_EQ(e.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Movimento non modificabile."));
    EXPECT_FALSE(m.Salva());
    EXPECT_FALSE(m.Elimina());

    struct Caso
    {
        const char *nome;
        std::function<void(Movimento_imballi &)> prepara;
        QString messaggio;
    };
    // Each case spoils one thing in a movement that is otherwise good, so the message can come
    // from that check alone. Number 50 is the stored movement's; 3 is free but above the counter,
    // which is still 0.
    const std::vector<Caso> casi = {
        {"date typed in part", [](Movimento_imballi &x) { x.data_digitata = QStringLiteral("10.3.2025"); },
         QStringLiteral("ATTENZIONE ! La data del movimento è errata.")},
        {"no customer", [](Movimento_imballi &x) { x.testata.ssss = 0; },
         QStringLiteral("ATTENZIONE ! Selezionare il cliente")},
        {"no lines",
         [](Movimento_imballi &x) {
             x.Buffer().GoTop();
             x.Buffer().ReplaceDouble("ELIMINATO", 1);
             x.Buffer().Commit();
         },
         QStringLiteral("ATTENZIONE ! Movimento senza dettagli")},
        {"quantity",
         [](Movimento_imballi &x) {
             x.Buffer().GoTop();
             x.Buffer().ReplaceDouble("QTA", 0);
             x.Buffer().Commit();
         },
         QStringLiteral("ATTENZIONE ! Imballo \"CAS/CASSA\" con qtà non specificata o errata, alla Riga N° 1")},
        {"number taken", [](Movimento_imballi &x) { x.testata.numero = 50; },
         QStringLiteral("ATTENZIONE ! Movimento già presente in archivio")},
        {"number above the counter", [](Movimento_imballi &x) { x.testata.numero = 3; },
         QStringLiteral("ATTENZIONE ! N° Movimento maggiore di quello esistente in tabella")},
    };
    // One movement object serves the whole table of cases: nuovo empties it at each turn, so the
    // fault of one case does not reach the next. The crates stay at 0 because no save goes
    // through.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_imballi::nuovo(m, "E", 7);
        ASSERT_TRUE(m.Aggiungi_riga(QStringLiteral("CAS"), 3));
        c.prepara(m);
        EXPECT_FALSE(m.Salva());
        EXPECT_EQ(e.servizi.prompts.texts().last(), c.messaggio);
        EXPECT_DOUBLE_EQ(e.imballo(e.cas), 0);
    }
    // A customer outside packaging management is refused when chosen.
    EXPECT_FALSE(m.Cliente_abilitato(1, 9, true));
    EXPECT_EQ(e.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Cliente non abilitato alla Gestione Imballi."));
    EXPECT_TRUE(m.Cliente_abilitato(1, 7, true));
}

TEST(MovimentiImballi, WithoutTheOptionNothingIsConfirmed)
{
    // The file has an [ATTIVA] section without the IMBALLI key, so management is off: choosing
    // customer 9 is allowed, lines can be entered, and the refusal comes at the save.
    Ambiente_imballi e("[ATTIVA]\r\nIMBCLI=1\r\n");
    Movimento_imballi m;
    ASSERT_TRUE(m.Apri());
    EXPECT_FALSE(m.gestione_attiva);
    EXPECT_TRUE(m.Cliente_abilitato(1, 9, true)); // every customer may be used
    Ambiente_imballi::nuovo(m, "E", 7);
    ASSERT_TRUE(m.Aggiungi_riga(QStringLiteral("CAS"), 3));
    EXPECT_FALSE(m.Salva());
    EXPECT_EQ(e.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Gestione Imballi non abilitata."));
}

TEST(MovimentiImballi, HandOverListSkipsEmptyAndUnknownItems)
{
    Ambiente_imballi e;
    Movimento_imballi m;
    ASSERT_TRUE(m.Apri());
    // A list entry has fixed columns: 3 characters of code, 50 of description, 9 digits of
    // quantity. The padding matters, as the entries follow one another with no separator and one
    // short field would shift the rest.
    auto voce = [](const char *codice, const char *desc, const char *qta) {
        return QString::fromLatin1(codice).leftJustified(3, u' ') + QString::fromLatin1(desc).leftJustified(50, u' ') +
               QString::fromLatin1(qta);
    };
    const QString lista = voce("CAS", "CASSA", "000000012") + voce("PAL", "PALLET", "000000000") +
                          voce("XYZ", "IGNOTO", "000000003") + voce("", "SENZA CODICE", "000000004") +
                          voce("PAL", "PALLET", "000000005");
    // Of five entries two become lines: the zero quantity, the unknown code and the blank code are
    // dropped. PAL therefore comes from its second entry, with quantity 5.
    EXPECT_EQ(m.Genera(lista), 2);
    Tabella &b = m.Buffer();
    b.GoTop();
    EXPECT_EQ(b.GetTrimString("IMBALLO"), QStringLiteral("CAS"));
    EXPECT_EQ(b.GetInteger("QTA"), 12);
    EXPECT_EQ(b.GetInteger("P_IMB"), int(e.cas));
    b.Skip();
    EXPECT_EQ(b.GetTrimString("DESCIMB"), QStringLiteral("PALLET"));
    EXPECT_EQ(b.GetInteger("QTA"), 5);
}

// A new movement's save killed at every write: the next start's recovery
// gives back every balance and the movement counter exactly.
TEST(MovimentiImballi, ASaveKilledAtEveryWriteGivesItsNumberBack)
{
    Ambiente_imballi e;
    // A picture of the numeric fields of the live records, keyed by table, record number and field
    // name. Physical order (SetOrder(0)) and explicit record numbers keep the keys the same from
    // one picture to the next.
    const auto stato = [&e] {
        std::map<std::string, double> m;
        for (Tabella *t : {&e.tab_mag, &e.imballi, &e.imbcli, &e.imbmov, &e.imbdet}) {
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
    };
    bool completa = false;
    int uccisioni = 0;
    // Each turn kills the child one write later than the turn before. The loop ends when k is
    // beyond the last write and the save completes; the limit of 3000 stops it if that never
    // happens.
    for (long k = 1; k < 3000 && !completa; ++k) {
        const auto prima = stato();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Movimento_imballi m;
            if (!m.Apri())
                ::_exit(3);
            Ambiente_imballi::nuovo(m, "E", 7);
            if (!m.Aggiungi_riga(QStringLiteral("CAS"), 10) || !m.Aggiungi_riga(QStringLiteral("PAL"), 2))
                ::_exit(4);
            // Armed after the lines are in, so the writes counted are those of the save and not
            // those of the buffer. The call with -1 disarms it before the child leaves.
            crashsim::killAtWrite(k);
            const bool ok = m.Salva();
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        // A normal exit means no write was left to be killed at: the save must then have
        // succeeded. Any other end has to be the signal of the simulated crash.
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        const auto dopo = stato();
        // The comparison goes through the values that existed before the save. Rows appended by
        // the killed save have no earlier value, so the header and detail tables are also checked
        // for live records.
        for (const auto &[chiave, v] : prima) {
            const auto it = dopo.find(chiave);
            if (it == dopo.end() || it->second != v)
                ADD_FAILURE() << chiave << " after a kill at write " << k;
        }
        EXPECT_EQ(Record_vivi(e.imbmov), 0) << "after a kill at write " << k;
        EXPECT_EQ(Record_vivi(e.imbdet), 0) << "after a kill at write " << k;
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    // Guards against an empty test: with no kills at all the loop would pass on its first turn
    // without having tried the recovery.
    EXPECT_GT(uccisioni, 3);
    EXPECT_DOUBLE_EQ(e.imballo(e.cas), 10);
    e.tab_mag.Refresh();
    e.tab_mag.Go(1);
    EXPECT_DOUBLE_EQ(e.tab_mag.GetDouble("N_MOVIMB"), 1);
}
