// The batch-job frame on a small job of its own: the paired buttons run the
// job of their Tag and end in the reset, the progress bar repaints at most
// every tenth of a second while Esc is seen at every step, the end messages
// and those of a failed statement, the tables opened at show or for a job
// with their whole-table locks, the engine's gauge during a reindex.

#include "batch/lavoro_base.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>

using namespace vorn;
using namespace vorn::test;

namespace {

class Lavoro_prova : public Lavoro_base
{
public:
    Lavoro_prova()
        : Lavoro_base(nullptr, {.nome = QStringLiteral("FM_PROVA"),
                                .titolo = QStringLiteral(" Prova"),
                                .pulsanti = {{"TB_UNO", QStringLiteral(" UNO"), QString(), 1},
                                             {"TB_DUE", QStringLiteral(" DUE"), QString(), 2}}})
    {
    }
    // passi steps; an Esc arrives after each step of esc.
    void Lavoro(int tag) override
    {
        tag_lavori.push_back(tag);
        Operazione_lunga op(Barra(), QStringLiteral(" Prova "), false);
        op.mostra(QStringLiteral(" Fase in corso ..."));
        for (int i = 1; i <= passi; ++i) {
            if (op.abbandonato()) {
                fermato_a = i;
                break;
            }
            op.progresso(i, passi);
            if (std::find(esc.begin(), esc.end(), i) != esc.end())
                QApplication::postEvent(TB_EXIT, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        ridisegni = Ridisegni_barra();
        stato = SB_INFO->simpleText();
        posizione = ProgressBar->value();
    }
    std::vector<int> tag_lavori, esc;
    int passi = 0, fermato_a = 0, ridisegni = 0, posizione = 0;
    QString stato;
};

struct Ambiente_lavoro
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Lavoro_prova f;
    qint64 ora = 0;
    Ambiente_lavoro()
    {
        // Each reading of the clock is 10 ms later.
        f.Imposta_orologio([this] { return ora += 10; });
        f.show();
        pump();
    }
};

} // namespace

TEST(LavoroBase, PairedButtonsRunTheJobOfTheirTagAndEndInTheReset)
{
    Ambiente_lavoro a;
    a.f.passi = 5;
    child<ui::ToolButton>(&a.f, "TB_DUE")->click();
    child<ui::ToolButton>(&a.f, "TB_UNO")->click();
    EXPECT_EQ(a.f.tag_lavori, (std::vector<int>{2, 1}));
    // While it ran: the phase text and the bar at the end; afterwards idle.
    EXPECT_EQ(a.f.stato, QStringLiteral(" Fase in corso ..."));
    EXPECT_EQ(a.f.posizione, 5);
    EXPECT_TRUE(a.f.SB_INFO->simpleText().isEmpty());
    EXPECT_EQ(a.f.ProgressBar->value(), 0);
    EXPECT_EQ(a.f.TB_PULIZIA, nullptr);
    EXPECT_EQ(a.f.TB_CONF, nullptr);
}

TEST(LavoroBase, TheBarRepaintsEveryTenthOfASecondAndEscIsSeenAtEveryStep)
{
    Ambiente_lavoro a;
    a.f.passi = 100;
    a.f.Esegui(1);
    // Steps 1, 11, 21 ... 91 (100 ms apart) and the last one.
    EXPECT_EQ(a.f.ridisegni, 11);
    EXPECT_EQ(a.f.posizione, 100);
    EXPECT_EQ(a.f.fermato_a, 0);

    // Esc after step 20 answered No goes on; after step 50 answered Yes the
    // job stops at the very next step.
    a.f.esc = {20, 50};
    a.servizi.prompts.answers = {ui::IDNO, ui::IDYES};
    a.f.Esegui(1);
    EXPECT_EQ(a.f.fermato_a, 51);
    ASSERT_EQ(a.servizi.prompts.calls.size(), 2u);
    for (const ui::PromptCall &c : a.servizi.prompts.calls) {
        EXPECT_EQ(c.text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(c.caption, QStringLiteral(" Prova "));
        EXPECT_TRUE(c.flags & ui::MB_DEFBUTTON2);
    }
}

TEST(LavoroBase, EndMessagesOfARestoreAndOfAReset)
{
    using F = Lavoro_base::Fine;
    const struct
    {
        F fine;
        int righe;
        bool scritto, abbandonato;
        const char *testo;
    } casi[] = {
        {F::Ripristino, 0, false, false, "ATTENZIONE ! Dati da ripristinare inesistenti."},
        {F::Ripristino, 4, true, false, "ATTENZIONE ! Ripristino terminato."},
        {F::Ripristino, 4, true, true, "ATTENZIONE ! Ripristino parzialmente effettuato."},
        {F::Ripristino, 4, false, false, "ATTENZIONE ! Dati da ripristinare inesistenti."},
        {F::Ripristino, 4, false, true, ""},
        {F::Azzeramento, 0, true, false, "ATTENZIONE ! Azzeramento terminato."},
        {F::Azzeramento, 0, true, true, "ATTENZIONE ! Azzeramento parzialmente effettuato."},
        {F::Azzeramento, 0, false, false, "ATTENZIONE ! Dati da ripristinare inesistenti."},
        {F::Azzeramento, 0, false, true, ""},
    };
    for (const auto &c : casi)
        EXPECT_EQ(Lavoro_base::Messaggio_fine(c.fine, c.righe, c.scritto, c.abbandonato), QString::fromUtf8(c.testo))
            << int(c.fine) << " " << c.righe << c.scritto << c.abbandonato;
}

TEST(LavoroBase, EndMessagesWithTheNounsOfOtherJobs)
{
    const Lavoro_base::Testi_fine op = Lavoro_base::Testi_operazione();
    EXPECT_EQ(Lavoro_base::Messaggio_fine(op, -1, true, false), QStringLiteral("ATTENZIONE ! Operazione terminata."));
    EXPECT_EQ(Lavoro_base::Messaggio_fine(op, 7, true, true),
              QStringLiteral("ATTENZIONE ! Operazione parzialmente effettuata."));
    // No rows, or nothing written: the job's own text, here none.
    EXPECT_EQ(Lavoro_base::Messaggio_fine(op, 0, true, false), QString());
    EXPECT_EQ(Lavoro_base::Messaggio_fine(op, -1, false, false), QString());
    const Lavoro_base::Testi_fine el{QStringLiteral("ATTENZIONE ! Eliminazione terminata."),
                                     QStringLiteral("ATTENZIONE ! Eliminazione parzialmente effettuata."),
                                     QStringLiteral("ATTENZIONE ! Ordini da eliminare inesistenti.")};
    EXPECT_EQ(Lavoro_base::Messaggio_fine(el, 3, true, true),
              QStringLiteral("ATTENZIONE ! Eliminazione parzialmente effettuata."));
    EXPECT_EQ(Lavoro_base::Messaggio_fine(el, 0, false, false),
              QStringLiteral("ATTENZIONE ! Ordini da eliminare inesistenti."));
    EXPECT_EQ(Lavoro_base::Messaggio_fine(el, 3, false, true), QString());
}

TEST(LavoroBase, MessagesOfAFailedStatement)
{
    using E = Lavoro_base::Errore_sql;
    const QString ecc = QStringLiteral("no such column: X");
    EXPECT_EQ(Lavoro_base::Messaggio_sql(E::Apertura, ecc),
              QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\nno such column: X"));
    EXPECT_EQ(Lavoro_base::Messaggio_sql(E::Apertura, ecc, QStringLiteral("SELECT X FROM ARTICOLI")),
              QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\nSELECT X FROM ARTICOLI\n\n"
                             "no such column: X"));
    EXPECT_EQ(Lavoro_base::Messaggio_sql(E::Esecuzione, ecc),
              QStringLiteral("ATTENZIONE !\n\nErrore esecuzione SQL.\nFine Lavoro.\n\nno such column: X"));
    // The engine's text is not shown here.
    EXPECT_EQ(Lavoro_base::Messaggio_sql(E::Esclusivo, ecc),
              QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"));
}

namespace {

// A job over ARTICOLI: Tag 1 locks it whole (Ok_Lock) and notes whether
// another handle could lock it meanwhile; Tag 2 opens it exclusive for the
// job and reindexes it (Tag 3: packs it) with the gauge.
class Lavoro_tabelle : public Lavoro_base
{
public:
    explicit Lavoro_tabelle(Apertura apertura)
        : Lavoro_base(nullptr, {.nome = QStringLiteral("FM_PROVA"), .titolo = QStringLiteral(" Prova"), .gauge = true})
    {
        Imposta_tabelle(apertura, {&articoli}, {&articoli});
    }
    // Whether the table was still open when the form went.
    ~Lavoro_tabelle() override
    {
        if (aperta_alla_fine)
            *aperta_alla_fine = articoli.IsOpen();
    }
    bool *aperta_alla_fine = nullptr;
    void Lavoro(int tag) override
    {
        if (tag >= 2) {
            if (!articoli.IsOpen() && !Apri_tabelle_lavoro())
                return;
            esclusiva = articoli.Exclusive();
            Gauge_tabella g(*this, articoli, QStringLiteral(" Ricostruzione indici in corso ..."),
                            QStringLiteral(" Indici "), esc);
            stato = SB_INFO->simpleText();
            clessidra = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            try {
                if (tag == 2)
                    articoli.Reindex();
                else
                    articoli.Pack();
            } catch (const TableError &) {
                interrotto = true;
            }
            abbandonato = g.abbandonato();
            return;
        }
        bloccata = Ok_Lock(true);
        Tabella altra(QStringLiteral("ARTICOLI"));
        apriTabella(altra, QStringLiteral("ARTICOLI"));
        altra_blocca = altra.Flock();
        altra.Unlock(0);
    }
    Tabella articoli{QStringLiteral("ARTICOLI")};
    bool bloccata = false, altra_blocca = true, esclusiva = false, interrotto = false, abbandonato = false,
         clessidra = false, esc = true;
    QString stato;
};

} // namespace

TEST(LavoroBase, TablesOpenedAtShowAreLockedWholeForTheJobAndReleasedByTheReset)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    // The form frees itself when it closes.
    QPointer<Lavoro_tabelle> p = new Lavoro_tabelle(Lavoro_base::Apertura::Condivisa);
    Lavoro_tabelle &f = *p;
    EXPECT_FALSE(f.articoli.IsOpen());
    f.show();
    pump();
    ASSERT_TRUE(f.articoli.IsOpen());
    EXPECT_FALSE(f.articoli.Exclusive());
    f.Esegui(1);
    EXPECT_TRUE(f.bloccata);
    EXPECT_FALSE(f.altra_blocca);
    // After the reset another workstation may lock it.
    Tabella altra;
    apriTabella(altra, QStringLiteral("ARTICOLI"));
    EXPECT_TRUE(altra.Flock());
    altra.Unlock(0);
    bool aperta = true;
    f.aperta_alla_fine = &aperta;
    f.close();
    pump();
    EXPECT_TRUE(p.isNull());
    EXPECT_FALSE(aperta);
}

// Opened exclusive only for the job; the reindex shows its gauge up to the
// end, an Esc answered No lets it finish, answered Yes while the records
// are read stops it with the table and its indexes as they were.
TEST(LavoroBase, TablesOfTheJobAndTheEnginesGaugeDuringAReindex)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    {
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // Enough records for the engine to read them in several blocks.
        for (int i = 0; i < 4000; ++i)
            aggiungi(articoli, {{"CODICE", QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0'))}});
    }
    QPointer<Lavoro_tabelle> p = new Lavoro_tabelle(Lavoro_base::Apertura::Al_lavoro);
    Lavoro_tabelle &f = *p;
    f.show();
    pump();
    EXPECT_FALSE(f.articoli.IsOpen());
    int massimo = 0;
    QObject::connect(f.Gauge, &QProgressBar::valueChanged, [&massimo](int v) { massimo = std::max(massimo, v); });
    ASSERT_EQ(f.Gauge->objectName(), QStringLiteral("Gauge"));

    f.Esegui(2);
    EXPECT_TRUE(f.esclusiva);
    EXPECT_FALSE(f.interrotto);
    EXPECT_EQ(massimo, 100);
    EXPECT_EQ(f.stato, QStringLiteral(" Ricostruzione indici in corso ..."));
    EXPECT_TRUE(f.clessidra);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Closed again by the reset, the gauge back at 0.
    EXPECT_FALSE(f.articoli.IsOpen());
    EXPECT_EQ(f.Gauge->value(), 0);
    EXPECT_TRUE(f.SB_INFO->simpleText().isEmpty());

    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(risposta);
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {risposta};
        QApplication::postEvent(f.TB_EXIT, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        f.Esegui(2);
        ASSERT_EQ(servizi.prompts.calls.size(), 1u);
        EXPECT_EQ(servizi.prompts.calls.at(0).text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(servizi.prompts.calls.at(0).caption, QStringLiteral(" Indici "));
        EXPECT_EQ(f.interrotto, risposta == ui::IDYES);
        EXPECT_EQ(f.abbandonato, risposta == ui::IDYES);
        f.interrotto = f.abbandonato = false;
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        std::vector<std::string> errori;
        EXPECT_TRUE(articoli.verifyIndexes(errori)) << (errori.empty() ? std::string() : errori.front());
        EXPECT_EQ(articoli.RecCount(), 4000u);
        articoli.SetOrder(1);
        EXPECT_TRUE(articoli.Seek(QStringLiteral("A03999")));
    }
    // A job whose engine work cannot be left drops the Esc and runs to the end.
    servizi.prompts.calls.clear();
    f.esc = false;
    QApplication::postEvent(f.TB_EXIT, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    f.Esegui(2);
    pump();
    EXPECT_TRUE(servizi.prompts.calls.empty());
    EXPECT_FALSE(f.interrotto);
    EXPECT_FALSE(f.abbandonato);
    f.close();
    pump();
}

// The SQL phase: a typed value with an apostrophe bound, the three messages
// of a failure, the change statement.
TEST(LavoroBase, SqlPhaseBindsTheValuesAndShowsTheMessageOfItsVariant)
{
    Ambiente_lavoro a;
    Tabella articoli;
    apriTabella(articoli, QStringLiteral("ARTICOLI"));
    const uint32_t r = aggiungi(articoli, {{"CODICE", QStringLiteral("D'ANGELO")}, {"IMPEGNATO", 3}});
    const std::vector<SqlValue> codice{SqlValue::text(std::string("D'ANGELO"))};
    {
        SqlConnection sql;
        SqlRowSet righe;
        ASSERT_TRUE(a.f.Apri_sql(sql, QStringLiteral("SELECT IMPEGNATO FROM ARTICOLI WHERE CODICE=?1"), righe, codice));
        ASSERT_EQ(righe.recordCount(), 1);
        EXPECT_TRUE(a.servizi.prompts.calls.empty());
    }
    using E = Lavoro_base::Errore_sql;
    const QString rotta = QStringLiteral("SELECT NESSUNO FROM ARTICOLI");
    const struct
    {
        E errore;
        bool istruzione;
        const char *inizio;
    } casi[] = {{E::Apertura, false, "ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n"},
                {E::Apertura, true, "ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\nSELECT NESSUNO"},
                {E::Esclusivo, false, "ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti."}};
    for (const auto &c : casi) {
        a.servizi.prompts.calls.clear();
        SqlConnection sql;
        SqlRowSet righe;
        EXPECT_FALSE(a.f.Apri_sql(sql, rotta, righe, {}, c.errore, c.istruzione));
        ASSERT_EQ(a.servizi.prompts.calls.size(), 1u);
        const QString testo = a.servizi.prompts.calls.at(0).text;
        EXPECT_TRUE(testo.startsWith(QString::fromLatin1(c.inizio))) << testo.toStdString();
        // The engine's own text follows, except in the exclusive-use message.
        EXPECT_EQ(testo.contains(QStringLiteral("NESSUNO"), Qt::CaseInsensitive), c.errore != E::Esclusivo);
    }

    a.servizi.prompts.calls.clear();
    SqlConnection sql;
    int64_t cambiate = 0;
    ASSERT_TRUE(
        a.f.Esegui_sql(sql, QStringLiteral("UPDATE ARTICOLI SET IMPEGNATO=0 WHERE CODICE=?1"), codice, &cambiate));
    EXPECT_EQ(cambiate, 1);
    articoli.Refresh();
    articoli.Go(r);
    EXPECT_DOUBLE_EQ(articoli.GetDouble("IMPEGNATO"), 0);
    EXPECT_FALSE(a.f.Esegui_sql(sql, QStringLiteral("UPDATE ARTICOLI SET NESSUNO=0"), {}));
    ASSERT_EQ(a.servizi.prompts.calls.size(), 1u);
    EXPECT_TRUE(a.servizi.prompts.calls.at(0).text.startsWith(
        QStringLiteral("ATTENZIONE !\n\nErrore esecuzione SQL.\nFine Lavoro.\n\n")));
}

// A pack stopped by Esc while it copies leaves every record, the deleted
// ones too; answered No it drops them.
TEST(LavoroBase, APackStoppedWhileItCopiesLeavesTheTableAsItWas)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    {
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        for (int i = 0; i < 4000; ++i) {
            aggiungi(articoli, {{"CODICE", QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0'))}});
            if (i % 2 == 1) {
                articoli.Rlock(articoli.RecNo());
                articoli.Delete();
                articoli.Unlock(0);
            }
        }
    }
    QPointer<Lavoro_tabelle> p = new Lavoro_tabelle(Lavoro_base::Apertura::Al_lavoro);
    Lavoro_tabelle &f = *p;
    f.show();
    pump();
    for (const int risposta : {ui::IDYES, ui::IDNO}) {
        SCOPED_TRACE(risposta);
        servizi.prompts.answers = {risposta};
        QApplication::postEvent(f.TB_EXIT, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        f.Esegui(3);
        EXPECT_EQ(f.interrotto, risposta == ui::IDYES);
        f.interrotto = f.abbandonato = false;
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        EXPECT_EQ(articoli.RecCount(), risposta == ui::IDYES ? 4000u : 2000u);
        std::vector<std::string> errori;
        EXPECT_TRUE(articoli.verifyIndexes(errori)) << (errori.empty() ? std::string() : errori.front());
        articoli.SetOrder(1);
        EXPECT_TRUE(articoli.Seek(QStringLiteral("A03998")));
    }
    f.close();
    pump();
}
