// The customer turnover lists over the demo company, as the program's own
// saves wrote its documents: in a year that holds invoices, the comparison
// with costs, the code types, the months and the list by customer and
// article each give rows, and their turnover is that of the year's
// invoice lines counted by hand.
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "lib/statistiche/fatturati/fatturato_prodotto.h"
#include "lib/statistiche/fatturati/liste_clienti_fatturato.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"
#include "sessione_demo.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <filesystem>
#include <map>

using namespace vorn;
namespace fs = std::filesystem;

namespace {

// The rows of a chain's result and the sum of one of its columns.
std::pair<int, double> Esegui_catena(const Catena_liste_clienti &c, const char *campo)
{
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    EXPECT_TRUE(sql.connect()) << sql.lastError().toStdString();
    SqlRowSet righe;
    for (const Fase_fatturati &f : c.fasi) {
        righe.clear();
        sql.setIntoHints(f.tipi);
        if (!sql.open(f.righe, righe, f.valori)) {
            ADD_FAILURE() << f.fase << " " << sql.lastError().toStdString();
            return {0, 0};
        }
    }
    double totale = 0;
    for (righe.first(); !righe.eof(); righe.next())
        totale += righe.getDouble(campo);
    return {righe.recordCount(), totale};
}

} // namespace

TEST(VornDemo, CustomerTurnoverListsShowTheDemoYear)
{
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    QProcess p;
    p.start(QStringLiteral(VORN_BINARY_DIR "/demo/vorndemo"), {QString::fromStdString(home.string())});
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const InstallAreas areas = readInstallAreas(home);
    int anni = 0;
    for (const int anno : {QDate::currentDate().year() - 1, QDate::currentDate().year()}) {
        const fs::path area = areas.data / "BELLINI" / std::to_string(anno);
        if (!fs::exists(area / "FATMOV.DBF"))
            continue;
        // By hand: the year's invoice lines of goods on counted causals
        // (articles, vehicles, miscellaneous codes neither of code type 1
        // nor charges), credit notes negative.
        std::map<int, std::pair<bool, bool>> causali;
        Table cau;
        cau.Open(area / "CAUSAMAG.DBF");
        for (cau.GoTop(); !cau.Eof(); cau.Skip())
            causali[cau.GetInteger("CODICE")] = {
                cau.GetTrimString("FATTURATO1") == u"S" || cau.GetTrimString("FATTURATO2") == u"S",
                cau.GetTrimString("TIPO") == u"N" || cau.GetTrimString("TIPO") == u"Z"};
        std::map<QString, int> tipi_codice;
        if (fs::exists(area / "ARTVAR.DBF")) {
            Table artvar;
            artvar.Open(area / "ARTVAR.DBF");
            for (artvar.GoTop(); !artvar.Eof(); artvar.Skip())
                tipi_codice[artvar.GetTrimString("CODICE")] = artvar.GetInteger("TIPOCODICE");
        }
        const QStringList spese{".1", ".3", ".4", ".5", ".6", ".7", ".8", ".9"};
        double atteso = 0, atteso_articoli = 0;
        Table mov;
        mov.Open(area / "FATMOV.DBF");
        for (mov.GoTop(); !mov.Eof(); mov.Skip()) {
            const auto c = causali.find(mov.GetInteger("CODCAUSA"));
            const QString tipo = mov.GetTrimString("TIPO");
            const QString codice = mov.GetTrimString("ARTICOLO");
            const bool merce = tipo == u"A" || tipo == u"M" ||
                               (tipo == u"V" && tipi_codice[codice] != 1 && !spese.contains(codice.toUpper()));
            if (mov.IsDeleted() || mov.GetDate("DATA").year() != anno || c == causali.end() || !c->second.first ||
                codice == u".3")
                continue;
            const double segnato = (c->second.second ? -1 : 1) * mov.GetDouble("IMPXFAT");
            // By customer and article: article lines and free codes.
            if (tipo == u"A" || (tipo == u"V" && codice == u".2"))
                atteso_articoli += segnato;
            if (merce)
                atteso += segnato;
        }
        if (atteso == 0)
            continue;
        ++anni;
        test::Sessione_prova sessione;
        ui::ScriptedServices servizi;
        test::Sessione_demo(home, anno);

        Richiesta_liste_clienti r;
        r.inizio = QDate(anno, 1, 1);
        r.fine = QDate(anno, 12, 31);
        r.inizio_esercizio = r.inizio;
        r.fine_esercizio = r.fine;
        r.anno_lavoro = anno;
        r.costo = Scelta_costo::Ultimo_o_medio;
        const auto [confronto, fatturato] = Esegui_catena(Catena_confronto_clienti(r), "IMPFAT1");
        EXPECT_GT(confronto, 0) << anno;
        EXPECT_NEAR(fatturato, atteso, 0.005) << anno;
        const auto [codici, articoli] = Esegui_catena(Catena_codici_clienti(r), "IMPFATA");
        EXPECT_GT(codici, 0) << anno;
        EXPECT_GT(articoli, 0) << anno;
        const auto [mesi, totale] = Esegui_catena(Catena_mensile_clienti(r), "TOTALE");
        EXPECT_GT(mesi, 0) << anno;
        EXPECT_GT(totale, 0) << anno;
        Richiesta_fatturato_prodotto p;
        p.inizio = r.inizio;
        p.fine = r.fine;
        p.costo = Scelta_costo::Ultimo_o_medio;
        const auto [prodotti, venduto] = Esegui_catena(Catena_fatturato_prodotto(p), "IMPFAT1");
        EXPECT_GT(prodotti, 0) << anno;
        EXPECT_NEAR(venduto, atteso_articoli, 0.005) << anno;
    }
    EXPECT_GT(anni, 0);
}
