// The customer classification over the demo company, as the program's own
// saves wrote its customers and invoices: the working year's customers are
// listed, those with counted invoices in the year or the one before are
// invoicing (counted by hand from the tables), and the count per region
// finds the demo's two customer categories (the rest as "other").
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "lib/statistiche/fatturati/classificazione_clienti.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"
#include "sessione_demo.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <set>

using namespace vorn;
namespace fs = std::filesystem;

namespace {

// The customers with counted invoices in one year's area.
void Fatturanti_demo(const fs::path &area, std::set<std::pair<int, int>> &clienti)
{
    // A year without these tables adds nothing and is no error, so the caller can ask for the
    // previous year without checking it first.
    if (!fs::exists(area / "FATTURE.DBF") || !fs::exists(area / "CAUSAMAG.DBF"))
        return;
    // Maps a causal's code to whether its invoices count as turnover. Deleted causals are left
    // out, and if a code appears twice the later live record wins.
    std::map<int, bool> conta;
    Table cau;
    cau.Open(area / "CAUSAMAG.DBF");
    for (cau.GoTop(); !cau.Eof(); cau.Skip())
        if (!cau.IsDeleted())
            conta[cau.GetInteger("CODICE")] =
                cau.GetTrimString("FATTURATO1") == u"S" || cau.GetTrimString("FATTURATO2") == u"S";
    Table fat;
    fat.Open(area / "FATTURE.DBF");
    for (fat.GoTop(); !fat.Eof(); fat.Skip()) {
        // Uses find, since indexing would add an entry for an unknown code. An invoice whose
        // causal is not in the map is skipped.
        const auto c = conta.find(fat.GetInteger("CODCAUSA"));
        if (!fat.IsDeleted() && c != conta.end() && c->second)
            clienti.insert({fat.GetInteger("MMCC"), fat.GetInteger("SSSS")});
    }
}

} // namespace

// Takes the expected counts first, with plain Table reads on explicit paths and before the session
// is set up. It then runs the classification's SQL phases and compares both the list and the
// counts by region with them.
TEST(VornDemo, ClassificationListsTheDemoCustomers)
{
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    QProcess p;
    p.start(QStringLiteral(VORN_BINARY_DIR "/demo/vorndemo"), {QString::fromStdString(home.string())});
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const InstallAreas areas = readInstallAreas(home);
    const int anno = QDate::currentDate().year();
    const fs::path area = areas.data / "BELLINI" / std::to_string(anno);
    ASSERT_TRUE(fs::exists(area / "CLIENTI.DBF"));

    // By hand: the year's customers, those invoicing in the year or the one before.
    std::set<std::pair<int, int>> fatturanti;
    // Both years fill the same set, so a customer with three invoices over the two years is held
    // once.
    Fatturanti_demo(area, fatturanti);
    Fatturanti_demo(areas.data / "BELLINI" / std::to_string(anno - 1), fatturanti);
    int clienti = 0, attivi = 0, categorie = 0;
    Table cli;
    cli.Open(area / "CLIENTI.DBF");
    for (cli.GoTop(); !cli.Eof(); cli.Skip()) {
        const int mmcc = cli.GetInteger("MMCC"), ssss = cli.GetInteger("SSSS");
        // These conditions decide what clienti means, and the list's row count must equal it
        // exactly. Changing them shifts every comparison at the end.
        if (cli.IsDeleted() || mmcc <= 0 || ssss <= 0)
            continue;
        ++clienti;
        // The bool adds 1 when the customer's MMCC and SSSS pair is in the set, otherwise 0.
        attivi += fatturanti.contains({mmcc, ssss});
        categorie += cli.GetTrimString("CATEGORIA") == u"IM" || cli.GetTrimString("CATEGORIA") == u"PR";
    }
    // With no customers at all, the equalities below could hold as zero against zero.
    ASSERT_GT(clienti, 0);
    EXPECT_GT(attivi, 0);
    EXPECT_GT(categorie, 0);

    test::Sessione_prova sessione;
    ui::ScriptedServices servizi;
    test::Sessione_demo(home, anno);
    Richiesta_classificazione r;
    r.categorie = {QStringLiteral("IM"), QStringLiteral("PR")};
    r.clienti = Percorso_tabella_sql(QString::fromStdString(area.string()), QStringLiteral("CLIENTI"));
    for (int a : {anno, anno - 1}) {
        const QString c = QString::fromStdString((areas.data / "BELLINI" / std::to_string(a)).string());
        const QString f = Tabella_anno_sql(QStringLiteral("FATTURE"), c),
                      k = Tabella_anno_sql(QStringLiteral("CAUSAMAG"), c);
        // Invoices and causals go in as a pair, so a year lacking either one is left out whole.
        if (!f.isEmpty() && !k.isEmpty())
            r.fatture.emplace_back(f, k);
    }
    // The work table that ties the steps together: the list and the counts by region are both
    // given this path.
    r.risultato = Percorso_tabella_sql(Sessione_corrente().Area_comune_2, QStringLiteral("__CLFTCL"));
    std::vector<Fase_fatturati> fasi = Fasi_classificazione(r);
    // Added last on purpose: the loop below reuses one row set, so the rows left in lista at its
    // end are those of this statement.
    fasi.push_back(Istruzione_lista_classificazione(r.risultato, 11, false));
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    ASSERT_TRUE(sql.connect()) << sql.lastError().toStdString();
    SqlRowSet lista, conteggi;
    for (const Fase_fatturati &f : fasi) {
        // Phases marked solo_stato are passed over without opening anything.
        if (f.solo_stato)
            continue;
        lista.clear();
        ASSERT_TRUE(sql.open(f.righe, lista, f.valori)) << f.fase << " " << sql.lastError().toStdString();
    }
    // Summing C_ST1 works as a count, because it has to equal the number of invoicing customers
    // found by hand.
    int stato1 = 0;
    for (lista.first(); !lista.eof(); lista.next())
        stato1 += int(lista.getInteger("C_ST1"));
    EXPECT_EQ(lista.recordCount(), clienti);
    EXPECT_EQ(stato1, attivi);
    // Has to follow the loop above, since it is given the result table that the phases work on.
    const Fase_fatturati c = Istruzione_conteggi_classificazione(r.risultato, 1, r.categorie);
    ASSERT_TRUE(sql.open(c.righe, conteggi, c.valori)) << sql.lastError().toStdString();
    int nelle_categorie = 0, altri = 0, tutti = 0;
    for (conteggi.first(); !conteggi.eof(); conteggi.next()) {
        // Totals over all the rows returned. With ten customers, six of them in IM or PR, the
        // first two columns must add up to 6, CLA6T to 4 and CLATOT to 10.
        nelle_categorie += int(conteggi.getInteger("CLA1T") + conteggi.getInteger("CLA2T"));
        altri += int(conteggi.getInteger("CLA6T"));
        tutti += int(conteggi.getInteger("CLATOT"));
    }
    EXPECT_GT(conteggi.recordCount(), 0);
    EXPECT_EQ(nelle_categorie, categorie);
    EXPECT_EQ(altri, clienti - categorie);
    EXPECT_EQ(tutti, clienti);
}
