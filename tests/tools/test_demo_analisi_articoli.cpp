// The article analyses over the demo company's year with data: the
// turnover walk sums what the turnover causals' invoice lines hold, the
// reorder and urgency chains list articles that customers ordered, the
// vehicle turnover lists the frames sold.
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/analisi/analisi_riordino.h"
#include "lib/statistiche/fatturati/fatturati_articoli.h"
#include "lib/statistiche/fatturati/fatturato_articoli.h"
#include "lib/statistiche/fatturati/fatturato_mezzi.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/scripted_services.h"
#include "sessione_demo.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>

using namespace vorn;
namespace fs = std::filesystem;

// Runs the vorndemo program into a temporary folder, points the session at last year's area and
// computes several article statistics from the files it wrote. The first half works on opened
// Tabella objects and work tables; the second sends SQL chains over one connection, dropped and
// reopened between runs. Session_demo's call has to come before any archive is opened, because the
// areas used later are read from the current session. Expected values come from a direct scan of
// the invoice lines or from adding partial runs; the other checks only ask for at least one row or
// amount above zero.
TEST(VornDemo, TheArticleAnalysesListTheDemoYear)
{
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    QProcess p;
    p.start(QStringLiteral(VORN_BINARY_DIR "/demo/vorndemo"), {QString::fromStdString(home.string())});
    // Waits up to ten minutes. The wait also returns false when the program could not start, so
    // the exit code is read only after a real end.
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Last year is already complete, so the ranges from 1 January to 31 December below hold no
    // future days: a run in 2030 looks at 2029.
    const int anno = QDate::currentDate().year() - 1;
    test::Sessione_prova sessione;
    ui::ScriptedServices servizi;
    const fs::path area = test::Sessione_demo(home, anno);

    // The turnover of the year: every article, invoices only, against the
    // invoice lines of turnover causals summed straight from the table.
    std::vector<std::unique_ptr<Tabella>> t;
    // The order matters: t[1] and t[3] are picked by position below, and all fourteen go to
    // Elabora_fatturato by position. A name inserted in the middle would hand over the wrong
    // tables.
    const char *nomi[] = {"ARTICOLI", "FATMOV",   "FATTURE", "CAUSAMAG", "MOVDET",   "RICMOV",  "RICEVUTE",
                          "CLIENTI",  "TIPOPROD", "GRUPPI",  "FORNITOR", "TIPOSTMA", "TAB_CLS", "TAB_IVA"};
    // Borrowed pointers to the tables that t owns. When t grows it moves its unique_ptrs, not the
    // tables, so these stay valid.
    std::vector<Tabella *> aperte;
    for (const char *n : nomi) {
        t.push_back(std::make_unique<Tabella>(QString::fromLatin1(n)));
        aperte.push_back(t.back().get());
    }
    Tabella catalogo(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, aperte, {}, catalogo, true)) << servizi.prompts.texts().join(u'|').toStdString();
    double atteso = 0;
    Tabella &fatmov = *t[1], &causali = *t[3];
    for (fatmov.SetOrder(0), fatmov.GoTop(); !fatmov.Eof(); fatmov.Skip()) {
        const int c = fatmov.GetInteger("CODCAUSA");
        // The causal's code serves as its record number in CAUSAMAG. A code of zero, below zero or
        // past the last record has no causal to go to, so the line is left out.
        if (fatmov.GetTrimString("TIPO") != u"A" || c <= 0 || uint32_t(c) > causali.RecCount())
            continue;
        causali.Go(uint32_t(c));
        // One of the two flags is enough: a line is skipped only when neither is S.
        if (causali.GetTrimString("FATTURATO1").toUpper() != u"S" &&
            causali.GetTrimString("FATTURATO2").toUpper() != u"S")
            continue;
        // Causals of type N subtract: a line of 100 and an N line of 30 leave 70.
        atteso += (causali.GetTrimString("TIPO").toUpper() == u"N" ? -1 : 1) * fatmov.GetDouble("IMPXFAT");
    }
    std::vector<std::unique_ptr<Tabella>> lavoro;
    ASSERT_TRUE(Crea_tabelle_analisi({Tabella_artxfat()}, Sessione_corrente().Area_comune_2, lavoro));
    Selezione_fatturato s;
    s.da = QDate(anno, 1, 1);
    s.a = QDate(anno, 12, 31);
    // Must stay on invoices, since atteso was summed from FATMOV alone.
    s.documenti = Documenti_fatturato::Fatture;
    s.costo = Scelta_costo::Ultimo_o_medio;
    const Esito_fatturato e =
        Elabora_fatturato({t[0].get(), t[1].get(), t[2].get(), t[3].get(), t[4].get(), t[5].get(), t[6].get(),
                           t[7].get(), t[8].get(), t[9].get(), t[10].get(), t[11].get(), t[12].get(), t[13].get()},
                          s, *lavoro.front(), nullptr, {});
    EXPECT_GT(e.articoli, 0);
    EXPECT_GT(e.totale, 0);
    // Both totals add many doubles, perhaps in a different order, so they are compared to within a
    // hundredth rather than exactly.
    EXPECT_NEAR(e.totale, atteso, 0.01);

    // The vehicles invoiced in the year, each line a row.
    {
        std::vector<std::unique_ptr<Tabella>> v;
        std::vector<Tabella *> aperti;
        QStringList nomi_mezzi;
        for (const char *n : {"MEZZI", "FATMOV", "FATMOVB", "FATTURE", "MEZZITEL", "OFFICINA", "CLIENTI", "FORNITOR",
                              "GRUPPI", "TIPOPROD", "TIPOSTMA", "TAB_CON"}) {
            v.push_back(std::make_unique<Tabella>(QString::fromLatin1(n)));
            aperti.push_back(v.back().get());
            // Runs parallel to aperti, one entry for each table. FATMOVB is given the name FATMOV,
            // so the calculation gets two separate Tabella objects for the invoice lines. The
            // QByteArray makes the comparison one of text; two plain char pointers would compare
            // addresses.
            nomi_mezzi << (QByteArray(n) == "FATMOVB" ? QStringLiteral("FATMOV") : QString());
        }
        Tabella cat(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, aperti, nomi_mezzi, cat, true));
        std::vector<std::unique_ptr<Tabella>> mezzi_lavoro;
        ASSERT_TRUE(Crea_tabelle_analisi(Tabelle_fatturato_mezzi(), Sessione_corrente().Area_comune_2, mezzi_lavoro));
        Selezione_fatturato_mezzi sm;
        sm.modelli.a = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ");
        sm.da = QDate(anno, 1, 1);
        sm.a = QDate(anno, 12, 31);
        const Esito_fatturato_mezzi em =
            Calcola_fatturato_mezzi({v[0].get(), v[1].get(), v[2].get(), v[3].get(), v[4].get(), v[5].get(), v[6].get(),
                                     v[7].get(), v[8].get(), v[9].get(), v[10].get(), v[11].get()},
                                    sm, *mezzi_lavoro[0], *mezzi_lavoro[1], nullptr);
        EXPECT_GT(em.righe, 0);
        // The prompts are not cleared after the turnover part, so one raised there fails this
        // check too.
        EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    }

    // The reorder and urgency chains over the year's customer orders.
    SqlConnection c;
    c.setConnectPath(area);
    Prepara_connessione_archivi(c);
    ASSERT_TRUE(c.connect());
    const QString cartella = QString::fromStdString(area.string());
    Tabelle_riordino r;
    r.articoli = Percorso_tabella_sql(Cerca_cartella_file(QStringLiteral("ARTICOLI.DBF")), QStringLiteral("ARTICOLI"));
    r.fornitori = Percorso_tabella_sql(Cerca_cartella_file(QStringLiteral("FORNITOR.DBF")), QStringLiteral("FORNITOR"));
    // Only the first orders entry is filled, so the chains are given the orders of this one year.
    r.ordini[0] = Percorso_tabella_sql(cartella, QStringLiteral("ORDMOVC"));
    Selezione_riordino sr;
    sr.inizio = QDate(anno, 1, 1);
    sr.fine = QDate(anno, 12, 31);
    sr.articoli.a = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ");
    SqlRowSet righe;
    {
        // The chain lives in its own block and is gone before the connection is dropped; righe is
        // declared outside so that the rows outlive it.
        Catena_sql k(c);
        Catena_riordino(k, sr, r);
        ASSERT_EQ(k.Esegui(righe), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
    }
    // Counts rows, not quantities: TOTORD values of 5, 0 and 3 give 2.
    int ordinati = 0;
    for (righe.first(); !righe.eof(); righe.next())
        ordinati += righe.getDouble("TOTORD") > 0;
    EXPECT_GT(ordinati, 0) << righe.recordCount();
    c.disconnect(); // the "#" tables go with the connection, as at a form's clearing
    ASSERT_TRUE(c.connect());
    {
        Catena_sql k(c);
        ASSERT_TRUE(Catena_urgenze(k, sr, 0, r));
        ASSERT_EQ(k.Esegui(righe), Catena_sql::Esito::Fatto) << k.Messaggio().toStdString();
    }
    int urgenti = 0;
    for (righe.first(); !righe.eof(); righe.next())
        urgenti += righe.getDouble("TOTORD1") > 0;
    EXPECT_GT(urgenti, 0) << righe.recordCount();

    // The line-level turnover by article: the retail sales and the
    // receipts the demo saved each give their own, and all the documents
    // give the three together, each line once.
    auto fatturato = [&c](Documenti_fatturato d, int anno_run) {
        Richiesta_fatturati_articoli a;
        a.periodo = {.inizio = QDate(anno_run, 1, 1), .fine = QDate(anno_run, 12, 31)};
        a.anni = {anno_run};
        a.documenti = d;
        const Catena_fatturati k = Catena_fatturati_articoli(a);
        // Starts each of the four runs on a new connection, so no temporary table of the previous
        // run is still there.
        c.disconnect();
        // An ASSERT would not compile here, as it returns nothing from a lambda that returns
        // double. The same holds for the failure branch below, which reports and returns 0.0.
        EXPECT_TRUE(c.connect());
        SqlRowSet rs;
        for (const Fase_fatturati &f : k.fasi) {
            // The phases share one row set, cleared before each, so after the loop it holds the
            // last phase's rows, and those are summed.
            rs.clear();
            if (!c.open(f.righe, rs, f.valori)) {
                ADD_FAILURE() << f.fase << " " << c.lastError().toStdString();
                return 0.0;
            }
        }
        double t = 0;
        for (rs.first(); !rs.eof(); rs.next())
            t += rs.getDouble("IMPFAT1");
        return t;
    };
    const double fatture = fatturato(Documenti_fatturato::Fatture, anno),
                 banco = fatturato(Documenti_fatturato::Vendite_dettaglio, anno),
                 ricevute = fatturato(Documenti_fatturato::Ricevute, anno),
                 tutti = fatturato(Documenti_fatturato::Tutti, anno);
    // Each kind must be above zero on its own; otherwise the sum below could agree while a kind is
    // missing. With 100, 20 and 5 the run over all documents must give 125.
    EXPECT_GT(fatture, 0);
    EXPECT_GT(banco, 0);
    EXPECT_GT(ricevute, 0);
    EXPECT_NEAR(tutti, fatture + banco + ricevute, 0.01);
}
