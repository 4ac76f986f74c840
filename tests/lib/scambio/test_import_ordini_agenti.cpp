// The agents' orders of a return package made customer orders: through
// the order's own writer (numbers, totals, commitments), a new party
// created once, the package moved when done, and the run under kills and
// under two workstations importing the same package.

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/scambio/import_ordini_agenti.h"
#include "lib/scambio/pacchetto_agenti.h"
#include "lib/scambio/ritorni_agenti.h"
#include "platform/zip/zip_archive.h"
#include "tests/lib/documenti/ordini_fixture.h"
#include "tests/lib/scambio/ritorno_prova.h"
#include "tests/platform/table/crash_files.h"
#include "tests/support/altra_postazione.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {
namespace {

// The agents' program's return package of agent 1 (ROSSI LUCA).
//   order 11: the known MARIO BIANCHI (by VAT number): A1 5 + 1 gift at
//             10.00 less 10 %, A2 2 at 20.00, an unknown code XYZ 1 at 5.00;
//   order 12: a new party NUOVI SPA: A1 only 2 gifts;
//   order 13: NUOVI SPA again: A2 1 at 20.00.
class Import_agenti
{
public:
    Import_agenti()
    {
        Imposta_chiave_password(QByteArray(32, 'k'));
        Imposta_password_pacchetto_agenti(QStringLiteral("Pk7x2qzA"));
        area_ordini = AreaDiLavoro::q(a.area.dir.path().toStdString()) + QStringLiteral("/ordini");
        QDir().mkpath(area_ordini);
        apriTabella(tab_aut, QStringLiteral("TAB_AUT"));
        aggiungi(tab_aut, {{"AU_MCC1", 1}, {"AU_PROMCC1", 9}});
        apriTabella(piacon, QStringLiteral("PIACON"));
    }

    void pacchetto(const std::vector<int> &ordini = {11, 12, 13}, const std::vector<Riga_ritorno_prova> &altre = {})
    {
        Scrivi_pacchetto_ritorno_prova(area_ordini, ordini, altre);
    }

    // Unpacks the package into this workstation's folder and imports what
    // the list selected; false when the package could not be opened.
    bool importa(Esito_import_agenti *esito = nullptr, int listino = 0)
    {
        Pacchetto_ritorno p;
        p.file = QString::fromLatin1(kPacchetto);
        p.agente = 1;
        p.agente_testo = QStringLiteral("0001-rossi luca");
        if (!Apri_ritorno_agente(area_ordini, p, a.e.clienti, a.e.ordcli))
            return false;
        const QString dati = Cartella_dati_ritorni(area_ordini);
        Tabella w;
        if (!Apri_file_tabella(w, true, QStringLiteral("W_ORDCLI.DBF"), QString(), dati, true))
            return false;
        Impostazioni_import_agenti imp;
        imp.area_ordini = area_ordini;
        imp.causale = int(a.e.causale);
        imp.agente = 1;
        imp.listino = listino;
        imp.nome_zip = p.descrizione();
        imp.file_pacchetto = p.file;
        a.servizi.prompts.answers.push_back(ui::IDYES);
        const Esito_import_agenti e = Importa_ordini_agenti(imp, dati, w);
        if (esito)
            *esito = e;
        return true;
    }

    // The stored orders by agent's number: their number, customer, totals
    // and lines (code, quantity, amount).
    struct Ordine
    {
        int numero, mmcc, ssss;
        double tmer, tiva, tgen;
        std::multiset<std::tuple<QString, double, double>> righe;
    };
    std::map<int, std::vector<Ordine>> ordini()
    {
        std::map<int, std::vector<Ordine>> m;
        Tabella &o = a.e.ordcli, &r = a.e.ordmovc;
        o.Refresh();
        r.Refresh();
        o.SetOrder(0);
        r.SetOrder(0);
        for (uint32_t i = 1; i <= o.RecCount(); ++i) {
            o.Go(i);
            if (o.IsDeleted())
                continue;
            Ordine x{o.GetInteger("NUMERO"),
                     o.GetInteger("MMCC"),
                     o.GetInteger("SSSS"),
                     o.GetDouble("TMER"),
                     o.GetDouble("TIVA"),
                     o.GetDouble("TGEN"),
                     {}};
            for (uint32_t j = 1; j <= r.RecCount(); ++j) {
                r.Go(j);
                if (!r.IsDeleted() && r.GetInteger("NUMERO") == x.numero && r.GetDate("DATA") == o.GetDate("DATA"))
                    x.righe.insert({r.GetTrimString("ARTICOLO"), r.GetDouble("QTAORD"), r.GetDouble("IMPORTO")});
            }
            m[o.GetInteger("NUMRFOR")].push_back(x);
        }
        return m;
    }
    std::vector<uint32_t> clienti_nuovi()
    {
        std::vector<uint32_t> v;
        Tabella &c = a.e.clienti;
        c.Refresh();
        for (uint32_t i = 1; i <= c.RecCount(); ++i) {
            c.Go(i);
            if (!c.IsDeleted() && c.GetTrimString("RAG_SOC") == u"Nuovi Spa")
                v.push_back(i);
        }
        return v;
    }

    Ambiente_ordini a;
    Tabella tab_aut, piacon;
    QString area_ordini;
};

} // namespace

// One package: two orders of a new party make one customer; prices,
// gifts and totals as the agent sent them, worked out by hand.
TEST(ImportOrdiniAgenti, OrdersOfAPackageThroughTheOrderWriter)
{
    Import_agenti x;
    x.pacchetto();
    Esito_import_agenti esito;
    ASSERT_TRUE(x.importa(&esito));
    EXPECT_TRUE(esito.eseguito);
    EXPECT_EQ(esito.selezionati, 3);
    EXPECT_EQ(esito.importati, 3);
    EXPECT_TRUE(x.a.servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nOrdini Totali : 3\nOrdini Selezionati : 3\nOrdini Errati : 0\n"
                       "Ordini Esclusi : 0\n\nNuovi Clienti : 2\n\nConfermi l'Importazione degli Ordini "
                       "selezionati ?")));
    EXPECT_TRUE(x.a.servizi.prompts.texts().contains(QStringLiteral("Importazione Ordini effettuata.")));

    // One new customer 1/10 (the counter stood at 9), with its chart row.
    const auto nuovi = x.clienti_nuovi();
    ASSERT_EQ(nuovi.size(), 1u);
    Tabella &c = x.a.e.clienti;
    c.Go(nuovi[0]);
    EXPECT_EQ(c.GetInteger("MMCC"), 1);
    EXPECT_EQ(c.GetInteger("SSSS"), 10);
    EXPECT_EQ(c.GetInteger("COD_AGE"), 1);
    EXPECT_EQ(c.GetTrimString("COD_PARTIV"), u"09876543217");
    EXPECT_EQ(c.GetTrimString("LOCALITA"), u"VERONA");
    x.piacon.Refresh();
    ASSERT_EQ(Record_vivi(x.piacon), 1);
    x.piacon.Go(1);
    EXPECT_EQ(x.piacon.GetInteger("PC_SSSS"), 10);
    EXPECT_EQ(x.piacon.GetTrimString("PC_DESCRIZ"), u"Nuovi Spa");

    // Order 11: A1 6 (5 + 1 gift: 16.67 % and 10 % make 25.00 %) = 45.00;
    // A2 2 x 20.00 = 40.00; XYZ as ".2" 5.00. VAT 22 % on 50.00 = 11.00,
    // 10 % on 40.00 = 4.00; total 105.00.
    auto o = x.ordini();
    ASSERT_EQ(o.size(), 3u);
    for (auto &[n, v] : o)
        ASSERT_EQ(v.size(), 1u) << n;
    const auto &o11 = o[11][0];
    EXPECT_EQ(o11.numero, 41);
    EXPECT_EQ(o11.ssss, 7);
    EXPECT_DOUBLE_EQ(o11.tmer, 90.00);
    EXPECT_DOUBLE_EQ(o11.tiva, 15.00);
    EXPECT_DOUBLE_EQ(o11.tgen, 105.00);
    const std::multiset<std::tuple<QString, double, double>> righe11 = {
        {QStringLiteral("A1"), 6, 45.00}, {QStringLiteral("A2"), 2, 40.00}, {QStringLiteral(".2"), 1, 5.00}};
    EXPECT_EQ(o11.righe, righe11);
    x.a.e.ordmovc.Refresh();
    for (uint32_t r = 1; r <= x.a.e.ordmovc.RecCount(); ++r) {
        x.a.e.ordmovc.Go(r);
        if (x.a.e.ordmovc.GetTrimString("ARTICOLO") == u".2") {
            EXPECT_EQ(x.a.e.ordmovc.GetTrimString("DESC"), u"XYZ/MOLLA");
        }
        if (x.a.e.ordmovc.GetInteger("NUMERO") == 41 && x.a.e.ordmovc.GetTrimString("ARTICOLO") == u"A1") {
            EXPECT_DOUBLE_EQ(x.a.e.ordmovc.GetDouble("SCONTO1"), 25.00);
            EXPECT_DOUBLE_EQ(x.a.e.ordmovc.GetDouble("PROVV"), 3);
        }
    }
    // Orders 12 and 13 on the new customer; 12 holds its two gifts at no charge.
    EXPECT_EQ(o[12][0].numero, 42);
    EXPECT_EQ(o[13][0].numero, 43);
    EXPECT_EQ(o[12][0].ssss, 10);
    EXPECT_EQ(o[13][0].ssss, 10);
    EXPECT_DOUBLE_EQ(o[12][0].tgen, 0);
    EXPECT_DOUBLE_EQ(o[13][0].tgen, 22.00);
    EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.tab_mag, 1, "N_ORDCLI"), 43);
    // Commitments: A1 6 + 2, A2 2 + 1.
    EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.articoli, x.a.e.a1, "IMPEGNATO"), 8);
    EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.articoli, x.a.e.a2, "IMPEGNATO"), 3);

    // The list marks every order imported, the log holds them, the package moved.
    const QString dati = Cartella_dati_ritorni(x.area_ordini);
    Tabella w, z;
    ASSERT_TRUE(Apri_file_tabella(w, false, QStringLiteral("W_ORDCLI.DBF"), QString(), dati, true));
    ASSERT_TRUE(Apri_file_tabella(z, false, QStringLiteral("Z_ORDCLI.DBF"), QString(), dati, true));
    for (uint32_t r = 1; r <= w.RecCount(); ++r) {
        w.Go(r);
        EXPECT_EQ(w.GetInteger("ERRORE"), 3);
        EXPECT_FALSE(w.GetLogical("SELEZIONE"));
        EXPECT_EQ(w.GetInteger("NUMFOR"), 40 + int(r));
    }
    ASSERT_EQ(z.RecCount(), 3u);
    z.Go(2);
    EXPECT_EQ(z.GetInteger("NUMFOR"), 42);
    EXPECT_EQ(z.GetTrimString("NEWCLIENTE"), u"Nuovi Spa");
    EXPECT_EQ(z.GetTrimString("NSIGLA_ORD"), u"AG");
    EXPECT_TRUE(esito.archiviato);
    EXPECT_FALSE(QFileInfo::exists(x.area_ordini + QLatin1Char('/') + QLatin1String(kPacchetto)));
    EXPECT_TRUE(QFileInfo::exists(x.area_ordini + QStringLiteral("/IMPORT/") + QLatin1String(kPacchetto)));
}

// A list chosen on the form prices the lines from it (A1's list 1 is 9.50,
// the agent sent 10.00 less 10 %); nothing selected changes nothing.
TEST(ImportOrdiniAgenti, AChosenListAndNothingSelected)
{
    Import_agenti x;
    x.pacchetto({13, 11});
    Esito_import_agenti esito;
    ASSERT_TRUE(x.importa(&esito, 1));
    auto o = x.ordini();
    ASSERT_EQ(o[11].size(), 1u);
    // A1 6 x 9.50 less 16.67 % (the gift alone) = 47.4981 -> 47.50.
    EXPECT_TRUE(o[11][0].righe.count({QStringLiteral("A1"), 6, 47.50})) << o[11][0].righe.size();

    // The package moved: back to the folder, with every order already imported.
    ASSERT_TRUE(QFile::rename(x.area_ordini + QStringLiteral("/IMPORT/") + QLatin1String(kPacchetto),
                              x.area_ordini + QLatin1Char('/') + QLatin1String(kPacchetto)));
    x.a.servizi.prompts.calls.clear();
    x.a.servizi.prompts.answers.clear();
    ASSERT_TRUE(x.importa(&esito));
    EXPECT_EQ(esito.selezionati, 0);
    EXPECT_TRUE(x.a.servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE ! Selezionare almeno un Ordine da Importare.")));
    EXPECT_EQ(x.ordini().size(), 2u);
}

// Gifts of any line kind: with a quantity they are folded into it (the
// gift share as first discount); without one they go on a line of their
// own at no charge (the writer takes no line at quantity 0).
TEST(ImportOrdiniAgenti, GiftsOfEveryLineKind)
{
    Import_agenti x;
    x.pacchetto({12, 13}, {{13, ".2", "CESTO", "22", 3, 1, 4, 0, "V"},
                           {13, ".2", "CALENDARIO", "22", 0, 2, 4, 0, "V"},
                           {13, "A2", "BULLONE", "10", 0, 1, 20, 0}});
    ASSERT_TRUE(x.importa());
    auto o = x.ordini();
    ASSERT_EQ(o[12].size(), 1u) << x.a.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(o[13].size(), 1u) << x.a.servizi.prompts.texts().join(u'|').toStdString();
    const std::multiset<std::tuple<QString, double, double>> righe12 = {{QStringLiteral("A1"), 2, 0}};
    EXPECT_EQ(o[12][0].righe, righe12);
    // ".2" 3 + 1 gift at 4.00: 4 less 25 % = 12.00; ".2" and A2 with gifts
    // alone: their gift lines.
    const std::multiset<std::tuple<QString, double, double>> righe13 = {{QStringLiteral("A2"), 1, 20.00},
                                                                        {QStringLiteral(".2"), 4, 12.00},
                                                                        {QStringLiteral(".2"), 2, 0},
                                                                        {QStringLiteral("A2"), 1, 0}};
    EXPECT_EQ(o[13][0].righe, righe13);
    Tabella &r = x.a.e.ordmovc;
    r.Refresh();
    for (uint32_t i = 1; i <= r.RecCount(); ++i) {
        r.Go(i);
        if (r.IsDeleted())
            continue;
        const QString desc = r.GetTrimString("DESC");
        if (desc == u"CESTO") {
            EXPECT_DOUBLE_EQ(r.GetDouble("SCONTO1"), 25.00);
        } else if (r.GetDouble("IMPORTO") == 0) {
            EXPECT_DOUBLE_EQ(r.GetDouble("PREZZO"), 0) << desc.toStdString();
            EXPECT_DOUBLE_EQ(r.GetDouble("PROVV"), 0) << desc.toStdString();
        }
    }
    // Commitments: the gifts count (A1 2; A2 1 + 1).
    EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.articoli, x.a.e.a1, "IMPEGNATO"), 2);
    EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.articoli, x.a.e.a2, "IMPEGNATO"), 2);
}

// The next free number past the stored ones above 999999 stops the run
// before the order, with nothing written.
TEST(ImportOrdiniAgenti, NoOrderNumberLeftStopsTheRun)
{
    Import_agenti x;
    modifica(x.a.e.tab_mag, 1, {{"N_ORDCLI", 999998}});
    x.a.e.tab_mag.Unlock(0);
    aggiungi(x.a.e.ordcli, {{"NUMERO", 999999}, {"DATA", QDate(2025, 1, 2)}, {"MMCC", 1}, {"SSSS", 7}});
    x.a.e.ordcli.Unlock(0);
    x.pacchetto({11});
    const int righe_prima = Record_vivi(x.a.e.ordmovc);
    Esito_import_agenti esito;
    ASSERT_TRUE(x.importa(&esito));
    EXPECT_TRUE(x.a.servizi.prompts.texts().contains(QStringLiteral(
        "ATTENZIONE !\n\nSuperato il limite alla numerazione Ordini (999999).\n\nImpossibile Proseguire.")))
        << x.a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(esito.importati, 0);
    EXPECT_EQ(x.ordini().size(), 1u); // the stored 999999 alone
    EXPECT_EQ(Record_vivi(x.a.e.ordmovc), righe_prima);
}

// The warehouse settings are read afresh first: when they cannot be
// opened the import says so, writes nothing and has the form closed.
TEST(ImportOrdiniAgenti, WithoutTheWarehouseSettingsTheFormCloses)
{
    Import_agenti x;
    x.pacchetto({11});
    const QString percorso =
        QDir(Cerca_cartella_file(QStringLiteral("TAB_MAG.DBF"))).filePath(QStringLiteral("TAB_MAG.DBF"));
    ASSERT_TRUE(QFile::rename(percorso, percorso + QStringLiteral(".via")));
    Esito_import_agenti esito;
    x.importa(&esito);
    ASSERT_TRUE(QFile::rename(percorso + QStringLiteral(".via"), percorso));
    EXPECT_TRUE(esito.chiudi);
    EXPECT_EQ(esito.importati, 0);
    EXPECT_EQ(x.a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
    EXPECT_TRUE(x.ordini().empty());
}

// With a chosen list, the customer's destination whose address is the
// agent's delivery address (in any case) gives its commission.
TEST(ImportOrdiniAgenti, TheDestinationOfTheDeliveryAddressGivesTheCommission)
{
    Import_agenti x;
    aggiungi(x.a.e.clidesti, {{"MMCC", 1},
                              {"SSSS", 7},
                              {"DESTI_CONS", QStringLiteral("ALTRO")},
                              {"INDIR_CONS", QStringLiteral("VIA ROMA 1")},
                              {"PROV_AGENT", 5}});
    aggiungi(x.a.e.clidesti, {{"MMCC", 1},
                              {"SSSS", 7},
                              {"DESTI_CONS", QStringLiteral("MAGAZZINO")},
                              {"INDIR_CONS", QStringLiteral("Via del Porto 8")},
                              {"PROV_AGENT", 7}});
    x.a.e.clidesti.Unlock(0);
    x.pacchetto({11});
    ASSERT_TRUE(x.importa(nullptr, 1));
    Tabella &r = x.a.e.ordmovc;
    r.Refresh();
    int viste = 0;
    for (uint32_t i = 1; i <= r.RecCount(); ++i) {
        r.Go(i);
        const QString codice = r.GetTrimString("ARTICOLO");
        if (r.IsDeleted() || (codice != u"A1" && codice != u"A2"))
            continue;
        ++viste;
        EXPECT_DOUBLE_EQ(r.GetDouble("PROVV"), 7) << codice.toStdString();
    }
    EXPECT_EQ(viste, 2);
    // The order's delivery fields stay the agent's.
    x.a.e.ordcli.Refresh();
    x.a.e.ordcli.Go(1);
    EXPECT_EQ(x.a.e.ordcli.GetTrimString("INDIR_CONS"), u"VIA DEL PORTO 8");
}

// Two new-party orders need two free sub-accounts: after AU_PROMCC1 9998
// only 9999 is left, and not even that one when the chart holds it; the
// run stops before any order with the counts.
TEST(ImportOrdiniAgenti, TooFewFreeSubAccountsStopBeforeAnyOrder)
{
    const struct
    {
        bool conto_9999;
        const char *messaggio;
    } casi[] = {{false, "ATTENZIONE !\n\nNumero nuovi Clienti da Importare : 2\nNumero Sottoconti disponibili : 1\n\n"
                        "Il numero dei nuovi Clienti da importare è superiore alla numerazione disponibile.\n\n"
                        "Impossibile Proseguire."},
                {true, "ATTENZIONE !\n\nNumero nuovi Clienti da Importare : 2\nNumero Sottoconti disponibili : 0\n\n"
                       "Il numero dei nuovi Clienti da importare è superiore alla numerazione disponibile.\n\n"
                       "Impossibile Proseguire."}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.conto_9999);
        Import_agenti x;
        modifica(x.tab_aut, 1, {{"AU_PROMCC1", 9998}});
        x.tab_aut.Unlock(0);
        if (c.conto_9999)
            aggiungi(x.piacon, {{"PC_MMCC", 1}, {"PC_SSSS", 9999}});
        x.pacchetto();
        ASSERT_TRUE(x.importa());
        EXPECT_EQ(x.a.servizi.prompts.texts().last(), QString::fromUtf8(c.messaggio));
        EXPECT_TRUE(x.ordini().empty());
        EXPECT_TRUE(x.clienti_nuovi().empty());
    }
}

// Killed at every write of the run: after the recovery at the next start
// and a run to the end, each order is stored once, whole, with its lines
// and commitments, and the new party is one customer.
TEST(ImportOrdiniAgenti, KilledAtEveryWriteEachOrderIsImportedOnce)
{
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 3000 && !completa; ++k) {
        Import_agenti x;
        x.pacchetto({12, 13});
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            crashsim::killAtWrite(k);
            Esito_import_agenti e;
            const bool ok = x.importa(&e);
            crashsim::killAtWrite(-1);
            ::_exit(ok && e.importati == 2 ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            // The package is still there or already moved; the run goes on from it.
            if (QFileInfo::exists(x.area_ordini + QLatin1Char('/') + QLatin1String(kPacchetto))) {
                ASSERT_TRUE(x.importa()) << "at write " << k;
            }
        }
        auto o = x.ordini();
        ASSERT_EQ(o.size(), 2u) << "at write " << k;
        for (auto &[n, v] : o) {
            ASSERT_EQ(v.size(), 1u) << n << " at write " << k;
            EXPECT_EQ(v[0].righe.size(), 1u) << n << " at write " << k;
        }
        // The order writer keeps a number once taken (its counter never goes
        // back): a killed save may leave a gap, never a shared number.
        EXPECT_LT(o[12][0].numero, o[13][0].numero) << "at write " << k;
        EXPECT_EQ(x.clienti_nuovi().size(), 1u) << "at write " << k;
        EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.articoli, x.a.e.a1, "IMPEGNATO"), 2) << "at write " << k;
        EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.articoli, x.a.e.a2, "IMPEGNATO"), 1) << "at write " << k;
        EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.tab_mag, 1, "N_ORDCLI"), o[13][0].numero) << "at write " << k;
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 10);
}

// Two workstations importing the same package at once: every order once,
// one new customer, distinct numbers.
TEST(ImportOrdiniAgenti, TwoWorkstationsImportTheSamePackageOnce)
{
    Import_agenti x;
    x.pacchetto();
    // Each tries until its list holds nothing more to import, or fails once
    // more after the other ended (what it held is free then).
    Stazioni_insieme stazioni(2, [&x](int s, const Stazioni_insieme &insieme) {
        x.a.area.Postazione(s);
        Sessione_corrente().Codice_utente = QStringLiteral("U%1").arg(s);
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
        const bool fatto = insieme.Riprova(
            [&x] {
                Esito_import_agenti e;
                return !x.importa(&e) || (e.eseguito && e.importati + e.gia_importati == e.selezionati) ||
                       (!e.eseguito && e.selezionati == 0);
            },
            std::chrono::milliseconds(20));
        return fatto ? 0 : 7;
    });
    for (int st : stazioni.Attendi())
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    auto o = x.ordini();
    ASSERT_EQ(o.size(), 3u);
    std::set<int> numeri;
    for (auto &[n, v] : o) {
        ASSERT_EQ(v.size(), 1u) << n;
        numeri.insert(v[0].numero);
    }
    EXPECT_EQ(numeri, (std::set<int>{41, 42, 43}));
    EXPECT_EQ(x.clienti_nuovi().size(), 1u);
    EXPECT_DOUBLE_EQ(x.a.e.valore(x.a.e.articoli, x.a.e.a1, "IMPEGNATO"), 8);
}

} // namespace vorn::test
