// The vehicle turnover: the rows of the vehicle lines (credit notes with
// the opposite sign, the discount line found past a second frame, a frame
// without cost listed once), the frame's cost by the four choices, the
// kinds of a frame, and the cost typed back into the frame: under its lock
// (a second workstation holding it is told and nothing is written, then
// written once free) and whole when killed at any write.

#include "lib/statistiche/fatturati/fatturato_mezzi.h"

#include "lib/area_fixture.h"
#include "lib/ripristini/uccisioni.h"
#include "lib/statistiche/fatturato_mezzi_prova.h"
#include "support/altra_postazione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"
#include "lib/statistiche/piattaforma/tipo_mezzo.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <QDir>

#include <map>
#include <memory>

using namespace vorn;
using namespace vorn::test;

namespace {

TEST(TipoMezzo, LettersAndTextsInTheTableOrder)
{
    const struct
    {
        bool u, c, e, z;
        const char *lettere, *testo;
    } casi[] = {{false, false, false, false, "N", "Nuovo"},
                {true, false, false, false, "U", "Usati - "},
                {true, true, false, false, "UC", "Usati - C/Vendita - "},
                {false, false, true, true, "EZ", "C/Esposizione - Km Zero"},
                {true, true, true, true, "UCEZ", "Usati - C/Vendita - C/Esposizione - Km Zero"}};
    for (const auto &c : casi) {
        const Tipo_mezzo t = Tipo_del_mezzo(c.u, c.c, c.e, c.z);
        EXPECT_EQ(t.lettere, QString::fromLatin1(c.lettere));
        EXPECT_EQ(t.testo, QString::fromLatin1(c.testo));
    }
}

TEST(CostoTelaioFatturato, EachChoiceAndNoCost)
{
    // Cost 1200, other 300, job sheets 150 of which 50 labour.
    EXPECT_DOUBLE_EQ(Costo_telaio_fatturato(1200, 300, 50, 150, 0), 1200);
    EXPECT_DOUBLE_EQ(Costo_telaio_fatturato(1200, 300, 50, 150, 1), 1500);
    EXPECT_DOUBLE_EQ(Costo_telaio_fatturato(1200, 300, 50, 150, 2), 1350);
    EXPECT_DOUBLE_EQ(Costo_telaio_fatturato(1200, 300, 50, 150, 3), 1650);
    // No cost of the frame: none whatever else it has.
    EXPECT_DOUBLE_EQ(Costo_telaio_fatturato(0, 300, 50, 150, 3), 0);
}

struct Fatturato_mezzi_prova
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Telai_prova telai;
    Tabella catalogo{QStringLiteral("TABM2")};
    std::map<QString, std::unique_ptr<Tabella>> t;
    std::vector<std::unique_ptr<Tabella>> lavoro;

    Fatturato_mezzi_prova()
    {
        telai = Prepara_fatturato_mezzi();
        std::vector<Tabella *> v;
        QStringList nomi;
        for (const char *n : {"MEZZI", "FATMOV", "FATMOVB", "FATTURE", "MEZZITEL", "OFFICINA", "CLIENTI", "FORNITOR",
                              "GRUPPI", "TIPOPROD", "TIPOSTMA", "TAB_CON"}) {
            auto x = std::make_unique<Tabella>(QString::fromLatin1(n));
            v.push_back(x.get());
            nomi << (QByteArray(n) == "FATMOVB" ? QStringLiteral("FATMOV") : QString());
            t[QString::fromLatin1(n)] = std::move(x);
        }
        EXPECT_TRUE(Apri_archivi(false, v, nomi, catalogo, true));
        EXPECT_TRUE(Crea_tabelle_analisi(Tabelle_fatturato_mezzi(), Sessione_corrente().Area_comune_2, lavoro));
    }
    Tabella &operator[](const char *n) { return *t.at(QString::fromLatin1(n)); }
    Esito_fatturato_mezzi calcola(const Selezione_fatturato_mezzi &s)
    {
        return Calcola_fatturato_mezzi({&(*this)["MEZZI"], &(*this)["FATMOV"], &(*this)["FATMOVB"], &(*this)["FATTURE"],
                                        &(*this)["MEZZITEL"], &(*this)["OFFICINA"], &(*this)["CLIENTI"],
                                        &(*this)["FORNITOR"], &(*this)["GRUPPI"], &(*this)["TIPOPROD"],
                                        &(*this)["TIPOSTMA"], &(*this)["TAB_CON"]},
                                       s, *lavoro[0], *lavoro[1], nullptr);
    }
    static Selezione_fatturato_mezzi selezione()
    {
        Selezione_fatturato_mezzi s;
        s.modelli.da = QStringLiteral("PANDA");
        s.modelli.a = QStringLiteral("UNO");
        s.da = QDate(2025, 1, 1);
        s.a = QDate(2025, 12, 31);
        return s;
    }
};

TEST(FatturatoMezzi, RowsOfTheVehicleLines)
{
    Fatturato_mezzi_prova p;
    Selezione_fatturato_mezzi s = Fatturato_mezzi_prova::selezione();
    s.note_credito = true;
    s.raggruppa = 2; // "Fornitore"
    const Esito_fatturato_mezzi e = p.calcola(s);
    EXPECT_FALSE(e.abbandonato);
    ASSERT_EQ(e.righe, 4);
    // F2 is sold twice and listed once.
    ASSERT_EQ(e.senza_costo, 1);
    Tabella &x = *p.lavoro[0];
    struct Attesa
    {
        const char *telaio, *codsta, *descsta;
        double totfat, totsco, totnet, totqta, totcos, totfatcos, tnimp, tnnet;
        int senza;
    };
    // Ordered by model, then date: F1, F2 (invoice 1), F2 (invoice 3), F3.
    const Attesa attese[] = {{"F1", "401/1", "AUTO SPA", 1100, -100, 1000, 1, 1200, 1000, 0, 0, 0},
                             // The discount line after the second frame counts for both.
                             {"F2", "0/0", "", 9000, -100, 8900, 1, 0, 0, 0, 0, 1},
                             {"F2", "0/0", "", 8000, 0, 8000, 1, 0, 0, 0, 0, 1},
                             {"F3", "0/0", "", -500, 0, -500, -1, -800, -500, 500, 500, 0}};
    std::map<QString, int> visti;
    x.SetOrder(0);
    x.GoTop();
    for (const Attesa &a : attese) {
        SCOPED_TRACE(a.telaio);
        ASSERT_FALSE(x.Eof());
        EXPECT_EQ(x.GetTrimString("TELAIO"), QString::fromLatin1(a.telaio));
        EXPECT_EQ(x.GetTrimString("CODSTA"), QString::fromLatin1(a.codsta));
        EXPECT_EQ(x.GetTrimString("DESCSTA"), QString::fromLatin1(a.descsta));
        EXPECT_EQ(x.GetTrimString("GRUPPO"),
                  QString::fromLatin1(a.descsta) + QStringLiteral(" - ") + QString::fromLatin1(a.codsta));
        EXPECT_DOUBLE_EQ(x.GetDouble("TOTFAT"), a.totfat);
        EXPECT_DOUBLE_EQ(x.GetDouble("TOTSCO"), a.totsco);
        EXPECT_DOUBLE_EQ(x.GetDouble("TOTNET"), a.totnet);
        EXPECT_DOUBLE_EQ(x.GetDouble("TOTQTA"), a.totqta);
        EXPECT_DOUBLE_EQ(x.GetDouble("TOTCOS"), a.totcos);
        EXPECT_DOUBLE_EQ(x.GetDouble("TOTFATCOS"), a.totfatcos);
        EXPECT_DOUBLE_EQ(x.GetDouble("TNIMP"), a.tnimp);
        EXPECT_DOUBLE_EQ(x.GetDouble("TNNET"), a.tnnet);
        EXPECT_EQ(x.GetInteger("SENZACOSTO"), a.senza);
        x.Skip(1);
    }
    Tabella &sco = *p.lavoro[1];
    sco.GoTop();
    EXPECT_EQ(sco.GetTrimString("CODICE"), QStringLiteral("F2"));
    EXPECT_DOUBLE_EQ(sco.GetDouble("PREZZO"), 9000);
    EXPECT_EQ(uint32_t(sco.GetInteger("PUNTA")), p.telai.f2);
}

TEST(FatturatoMezzi, CreditNotesOnlyOnRequestAndTheFilters)
{
    Fatturato_mezzi_prova p;
    Selezione_fatturato_mezzi s = Fatturato_mezzi_prova::selezione();
    // Without credit notes, no message.
    EXPECT_EQ(p.calcola(s).righe, 3);
    EXPECT_TRUE(p.servizi.prompts.texts().isEmpty());
    // Used frames only: F3, a credit note.
    s.note_credito = true;
    s.usato = 2;
    EXPECT_EQ(p.calcola(s).righe, 1);
    // The frame's supplier.
    s.usato = 0;
    s.mmcc_for = 401;
    s.ssss_for = 1;
    EXPECT_EQ(p.calcola(s).righe, 1);
    // A status list takes the customer A, and the line without customer.
    s.mmcc_for = s.ssss_for = 0;
    s.status_uguale = QStringLiteral("|B|+");
    EXPECT_EQ(p.calcola(s).righe, 2);
    s.status_uguale = QStringLiteral("|A|+");
    EXPECT_EQ(p.calcola(s).righe, 4);
    // "Telaio + altro + officina" on F1: 1200 + 300 + 100 + 50.
    s.status_uguale.clear();
    s.costo = 3;
    s.modelli.a = QStringLiteral("PANDA");
    p.calcola(s);
    Tabella &x = *p.lavoro[0];
    x.SetOrder(0);
    x.GoTop();
    EXPECT_DOUBLE_EQ(x.GetDouble("TOTCOS"), 1650);
}

TEST(FatturatoMezzi, TheStatementSumsByGroupWithTheVehicleMargin)
{
    const Istruzione_fatturato_mezzi q = Istruzione_fatturato_mezzi_sql(false, true, 3);
    EXPECT_TRUE(q.colonne.contains(QStringLiteral("SUM(TOTNET) AS TOTNET")));
    EXPECT_TRUE(q.resto.startsWith(QStringLiteral("WHERE (TFIMP<>0 OR TFQTA<>0 OR TNIMP<>0 OR TNQTA<>0) ")));
    EXPECT_TRUE(q.resto.endsWith(QStringLiteral("GROUP BY 2,1,4,3,5 ORDER BY 22 DESC ")));
    const Istruzione_fatturato_mezzi t = Istruzione_fatturato_mezzi_sql(true, false, 0);
    EXPECT_EQ(t.resto, QStringLiteral("ORDER BY 2,1,4,3 "));
}

// Esc while a document's lines are read for the discount: the question
// comes with the stop icon; "No" goes on and the run ends whole.
TEST(FatturatoMezzi, EscWhileTheDiscountIsSoughtAsksWithTheStopIcon)
{
    Fatturato_mezzi_prova p;
    // Invoice 4 of 01.02.2025: F1 and, after it, many lines to read through.
    const QDate d4(2025, 2, 1);
    aggiungi(p["FATTURE"], {{"NUMERO", 4}, {"DATA", d4}, {"CODCAUSA", 1}, {"TIPO_CAUSA", "F"}});
    aggiungi(p["FATMOV"], {{"NUMERO", 4},
                           {"DATA", d4},
                           {"CODCAUSA", 1},
                           {"TIPO", "M"},
                           {"ARTICOLO", "PANDA"},
                           {"TELAIO", "F1"},
                           {"QTA", 1},
                           {"PREZZO", 1000}});
    for (int i = 0; i < 150; ++i)
        aggiungi(p["FATMOV"], {{"NUMERO", 4},
                               {"DATA", d4},
                               {"CODCAUSA", 1},
                               {"TIPO", "A"},
                               {"ARTICOLO", "VITE"},
                               {"QTA", 1},
                               {"PREZZO", 1}});
    const int intervallo = Passo_operazione::Intervallo();
    Passo_operazione::Intervallo() = 0; // a poll every 64 steps
    p.servizi.prompts.answers = {int(ui::IDNO)};
    QObject bersaglio;
    QCoreApplication::postEvent(&bersaglio, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    const Esito_fatturato_mezzi e = p.calcola(Fatturato_mezzi_prova::selezione());
    Passo_operazione::Intervallo() = intervallo;
    EXPECT_FALSE(e.abbandonato);
    EXPECT_EQ(e.righe, 4); // invoice 4 and F1, F2 of invoice 1, F2 of invoice 3
    ASSERT_EQ(p.servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(p.servizi.prompts.calls.front().text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(p.servizi.prompts.calls.front().caption, QStringLiteral(" Analisi Fatturato "));
    EXPECT_EQ(p.servizi.prompts.calls.front().flags, ui::MB_YESNO | ui::MB_ICONHAND | ui::MB_DEFBUTTON2);
}

// The cost typed for F2 while a second workstation holds its record: the
// user is told, neither the frame nor the list gets it; free, it is written.
TEST(FatturatoMezzi, CostWrittenBackUnderTheFramesLock)
{
    Fatturato_mezzi_prova p;
    p.calcola(Fatturato_mezzi_prova::selezione());
    Tabella &lista = *p.lavoro[1];
    Tabella &telai = p["MEZZITEL"];
    lista.GoTop();
    const std::filesystem::path dbf = std::filesystem::path(Sessione_corrente().Area_1.toStdString()) / "MEZZITEL.DBF";
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
    {
        Altra_postazione altra(dbf, p.telai.f2);
        ASSERT_TRUE(altra.bloccato);
        EXPECT_FALSE(Scrivi_costo_record(lista, &telai, "TELAIO", "COSTO", 9500));
        EXPECT_EQ(p.servizi.prompts.texts().last(),
                  QStringLiteral("ATTENZIONE ! Record bloccato da altro utente. Costo non registrato."));
    }
    Ganci_lib().finestra_blocco = nullptr;
    const auto costo_telaio = [&] {
        Table t;
        t.Open(dbf);
        t.Go(p.telai.f2);
        return t.GetDouble("COSTO");
    };
    EXPECT_DOUBLE_EQ(costo_telaio(), 0);
    lista.GoTop();
    EXPECT_DOUBLE_EQ(lista.GetDouble("COSTO"), 0);
    // A negative cost is refused with its message.
    EXPECT_FALSE(Scrivi_costo_record(lista, &telai, "TELAIO", "COSTO", -1));
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Impossibile inserire una valore minore di zero"));
    EXPECT_TRUE(Scrivi_costo_record(lista, &telai, "TELAIO", "COSTO", 9500));
    EXPECT_DOUBLE_EQ(costo_telaio(), 9500);
    lista.GoTop();
    EXPECT_DOUBLE_EQ(lista.GetDouble("COSTO"), 9500);
    // The next run finds the frame's cost: no frame without cost.
    EXPECT_EQ(p.calcola(Fatturato_mezzi_prova::selezione()).senza_costo, 0);
}

TEST(FatturatoMezzi, CostWriteKilledAtAnyWriteLeavesTheOldCostOrTheNew)
{
    Fatturato_mezzi_prova p;
    p.calcola(Fatturato_mezzi_prova::selezione());
    const std::filesystem::path dbf = std::filesystem::path(Sessione_corrente().Area_1.toStdString()) / "MEZZITEL.DBF";
    const auto costo_telaio = [&] {
        Table t;
        t.Open(dbf);
        t.Go(p.telai.f2);
        return t.GetDouble("COSTO");
    };
    // The frames opened by each run itself: a lock of the killed run goes
    // with it.
    p["MEZZITEL"].Close();
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&] {
            Tabella telai;
            apriTabella(telai, QStringLiteral("MEZZITEL"));
            Tabella &lista = *p.lavoro[1];
            lista.GoTop();
            return Scrivi_costo_record(lista, &telai, "TELAIO", "COSTO", 9500);
        },
        [&](long k) {
            const double c = costo_telaio();
            ASSERT_TRUE(c == 0 || c == 9500) << "write " << k << ": " << c;
            ASSERT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        });
    EXPECT_GT(uccisioni, 0);
    EXPECT_DOUBLE_EQ(costo_telaio(), 9500);
}

} // namespace
