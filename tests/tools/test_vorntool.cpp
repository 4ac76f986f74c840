// vorntool and vorndemo run as the user runs them: output and exit codes.

#include "demo/vendite_banco_demo.h"
#include "documents/banco/u_gesvfb.h"
#include "lib/anagrafiche/dati_fattura_elettronica.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/contratti/telai_contratto.h"
#include "lib/controlli/controlli.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/provvigioni/opzioni_provvigioni.h"
#include "lib/provvigioni/scaduto_provvigioni.h"
#include "lib/registrazioni/vendita_banco.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema_fixture.h"
#include "lib/statistiche/fatturati/fatturati_clienti.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/touch.h"
#include "sessione_demo.h"
#include "support/sessione_prova.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

using namespace vorn;
using namespace vorn::test;
namespace fs = std::filesystem;

namespace {

// A working year the demo has filled: every earlier year, the current one
// after its first days (before them it may hold nothing yet).
bool Anno_avviato(int anno)
{
    // On 5 January a past year gives true and the current one false; from 11 January (day 11) the
    // current year gives true as well. The tests put this before expectations of the "at least
    // one" sort, which the current year can't meet in its first days.
    return anno < QDate::currentDate().year() || QDate::currentDate().dayOfYear() > 10;
}

// What a finished program left behind. The default code of -1 stands for "no normal end", so a
// test that expects 0, 1 or 2 fails by itself after a crash or a timeout, without a separate
// check.
struct Result
{
    int code = -1;
    QString out, err;
};

Result run(const char *program, const QStringList &args)
{
    QProcess p;
    // The path is built from the binary folder, so program may carry a subfolder, as
    // "tools/vorntool" does. Environment and working directory are those of the test process; the
    // tests therefore hand over absolute paths.
    p.start(QString::fromLatin1(VORN_BINARY_DIR) + "/" + program, args);
    Result r;
    // False after two minutes, and also when the program could not be started. The Result then
    // goes back with its defaults, -1 and empty texts, and the QProcess destructor kills a child
    // that still runs.
    if (!p.waitForFinished(120000))
        return r;
    // exitCode means something only after a normal exit, so a crashed program is turned into -1
    // rather than read as if it had returned a code.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

Result tool(const QStringList &args)
{
    return run("tools/vorntool", args);
}

QString text(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// Records (and lines) of a year's documents per kind of their causal.
struct Documenti
{
    // The keys are the TIPO letters of the causals, or "*" for lines without one. A key exists
    // only once a record was counted under it, so the tests can ask count() > 0 for "there is at
    // least one". The map's order also keeps the printed lists stable.
    std::map<QString, int> testate, righe;
};

// causale_righe null: the lines carry no causal and count under "*".
Documenti perTipo(const fs::path &year, const char *testate, const char *righe, const char *causale,
                  const char *causale_righe)
{
    // Causal number to kind. The record number serves as the code, which holds because the tests
    // check elsewhere that CODICE equals RecNo in CAUSAMAG. Deleted causals are kept in the map,
    // so a document that still points at one is counted under its kind.
    std::map<int, QString> tipi;
    Table cau;
    cau.Open(year / "CAUSAMAG.DBF");
    for (cau.GoTop(); !cau.Eof(); cau.Skip())
        tipi[int(cau.RecNo())] = cau.GetTrimString("TIPO");
    cau.Close();
    Documenti d;
    // The same scan serves heads and lines: each pair couples a table name with the address of the
    // map to fill, so conta writes straight into d.
    for (const auto &[tabella, conta] : {std::pair{testate, &d.testate}, std::pair{righe, &d.righe}}) {
        Table t;
        t.Open(year / (std::string(tabella) + ".DBF"));
        // The comparison is between pointers, not texts: tabella is the very pointer passed as
        // testate in the first round. Further down, a causal number that CAUSAMAG lacks gets an
        // empty kind from tipi[], so its document is still counted, under the empty key that
        // elenco prints as "-".
        const char *campo = tabella == testate ? causale : causale_righe;
        for (t.GoTop(); !t.Eof(); t.Skip())
            if (!t.IsDeleted())
                ++(*conta)[campo ? tipi[t.GetInteger(campo)] : QStringLiteral("*")];
        t.Close();
    }
    return d;
}

QString elenco(const std::map<QString, int> &m)
{
    // Gives for example "B=3 F=12": kinds in the map's order, an empty one as "-". Two maps with
    // the same content give the same text, so it serves for comparisons as well as for messages.
    QStringList v;
    for (const auto &[k, n] : m)
        v << QStringLiteral("%1=%2").arg(k.isEmpty() ? QStringLiteral("-") : k).arg(n);
    return v.join(QLatin1Char(' '));
}

// xmllint against the official schema: empty when valid, else its words.
QString validaXml(const QString &file)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The catalogue points xmllint to local copies of what the schema refers to. It is needed
    // because --nonet below forbids fetching anything, which keeps the test independent of a
    // network.
    env.insert(QStringLiteral("XML_CATALOG_FILES"), QStringLiteral(VORN_SOURCE_DIR "/../shared/fatturapa/catalog.xml"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
             QStringLiteral(VORN_SOURCE_DIR "/../shared/fatturapa/Schema_del_file_xml_FatturaPA_v1.2.2.xsd"), file});
    p.waitForFinished(-1);
    // The exit code decides, not the presence of words: xmllint writes a "validates" line to
    // standard error for a good file too. Callers compare the result with an empty string, so a
    // failure prints xmllint's own explanation.
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

} // namespace

TEST(VornDemo, CreatesTheDemoInstallationThatInfoShows)
{
    QTemporaryDir dir;
    // A folder that does not exist yet, inside the temporary one: vorndemo has to create it. The
    // last step of this test runs the program again on the same path and relies on finding it
    // taken.
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    const Result demo = run("demo/vorndemo", {text(home)});
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    // Its secrets are the demo value the README gives.
    for (const char *segreto : {kSecretAdministrator, kSecretInitialAdministrator, kSecretSecondLevel,
                                kSecretSqlService, kSecretUsersService})
        EXPECT_TRUE(verifyInstallPassword(home, QLatin1String(segreto), QStringLiteral("DEMO"))) << segreto;

    // The installation is read back through the other program, vorntool, so the demo's files are
    // judged by a separate process. The expected texts include the runs of blanks between name and
    // count, so a change of column width in info's output breaks them.
    const Result info = tool({"info", text(home)});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    for (const char *expected :
         {"AREA DATI", "Password tabella utenti: impostata", "UTENTIMA.DBF   2 record", "TABM1W.DBF", "Ditta BELLINI",
          "AREEDIT.DBF    2 record", "Ferramenta Bellini S.r.l.", "DITTA.DBF      1 record", "(revisione 2.96A)"})
        EXPECT_TRUE(info.out.contains(QString::fromUtf8(expected))) << expected << "\n" << info.out.toStdString();

    // The report templates the program ships are in the models area.
    EXPECT_TRUE(fs::exists(home / "modelli" / "FATTURA.rtm"));
    // And our e-invoice style sheet is where the browser looks for it.
    EXPECT_TRUE(fs::exists(home / "CONTROLLI" / "FatturaNV.xsl"));
    // The price-list packages and a supplier's list wait in the transfer
    // folder; the differences workbook has its template and settings.
    for (const char *f : {"Listini.Zip", "lavagna.Zip", "Listino fornitore.xlsx"})
        EXPECT_TRUE(fs::exists(home / "trasferimento" / f)) << f;
    EXPECT_TRUE(fs::exists(home / "CONTROLLI" / "SEARTAGLI.INI"));
    EXPECT_TRUE(fs::exists(home / "CONTROLLI" / "Differenze aumenti.xlsx"));
    // And the list comparison of the price-list variation has its own.
    EXPECT_TRUE(fs::exists(home / "CONTROLLI" / "SEARTVLI.INI"));
    EXPECT_TRUE(fs::exists(home / "CONTROLLI" / "Differenze listini.xlsx"));
    // The package carries the head office's raised public prices (8 %, to
    // the cent), the shop's articles the old ones.
    {
        const fs::path area = home / "dati" / "BELLINI" / std::to_string(QDate::currentDate().year());
        Table articoli, pacchetto;
        articoli.Open(area / "ARTICOLI.DBF");
        pacchetto.Open(home / "trasferimento" / "LISTINI" / "_ARTTRA.DBF");
        // Public prices by upper-case code, since the package is matched against the shop's table
        // without regard to case. A package code the shop lacks gets 0 from prezzi[] below; a
        // price other than 0 then misses the expected value and the test fails with that code.
        std::map<QString, double> prezzi;
        for (articoli.GoTop(); !articoli.Eof(); articoli.Skip())
            if (!articoli.IsDeleted())
                prezzi[articoli.GetTrimString("CODICE").toUpper()] = articoli.GetDouble("PREZZO_1");
        int aumentati = 0;
        for (pacchetto.GoTop(); !pacchetto.Eof(); pacchetto.Skip()) {
            const double vecchio = prezzi[pacchetto.GetTrimString("CODICE").toUpper()];
            const double nuovo = pacchetto.GetDouble("PREZZO_1");
            // Exact comparison on purpose: a price that was not raised has to be the same number
            // in both tables. Anything else counts as a raise and must then be exactly the 8 %
            // one.
            if (nuovo == vecchio)
                continue;
            ++aumentati;
            // The product is in cents, so rounding it and dividing by 100 gives the price to the
            // cent. An old price of 3,99 becomes 3,99 x 108 = 430,92, rounded to 431, so 4,31.
            EXPECT_NEAR(nuovo, std::round(vecchio * 108) / 100, 0.005)
                << pacchetto.GetTrimString("CODICE").toStdString();
        }
        // The lower bound keeps the loop from passing when no price differs; the upper one keeps
        // the raised articles a small part of the list.
        EXPECT_GT(aumentati, 0);
        EXPECT_LE(aumentati, 12);
    }

    // The users table is listed through the installation's password.
    const Result list = tool({"list", text(home / "UTENTIMA.DBF")});
    EXPECT_EQ(list.code, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains("2 record, 8 campi, cifrata")) << list.out.toStdString();
    const Result users = tool({"dump", text(home / "UTENTIMA.DBF")});
    EXPECT_EQ(users.code, 0) << users.err.toStdString();
    EXPECT_TRUE(users.out.contains("     1  | DEMO | ******** | Amministratore demo ** |")) << users.out.toStdString();

    // Master data for the lookup lists, in the current year, with sound indexes.
    const fs::path year = home / "dati" / "BELLINI" / std::to_string(QDate::currentDate().year());
    for (const char *t : {"ARTICOLI", "CLIENTI", "FORNITOR", "MEZZI", "MEZZITEL", "ARTAGG"}) {
        const fs::path dbf = year / (std::string(t) + ".DBF");
        const Result v = tool({"verify", text(dbf), "--schema", QStringLiteral(VORN_SOURCE_DIR "/schema")});
        EXPECT_EQ(v.code, 0) << t << v.out.toStdString() << v.err.toStdString();
        const Result l = tool({"list", text(dbf)});
        // Takes the count out of list's line: the text after the first ": " up to the next blank,
        // so "CLIENTI.DBF: 57 record, ..." gives 57. If the wording changes, toInt returns 0 and
        // the expectation fails instead of passing unnoticed.
        const int righe = l.out.section(QStringLiteral(": "), 1).section(QLatin1Char(' '), 0, 0).toInt();
        EXPECT_GE(righe, 20) << t << l.out.toStdString();
    }

    // Every indexed table of both years, written by the program's own saves,
    // has every index in step with its records.
    std::vector<TableSchema> schema;
    // The schema in the source folder says which tables belong to a year and which index files go
    // with them; the loop takes its work from there, so a table added to the schema is checked
    // without touching this test.
    QString errore;
    ASSERT_TRUE(readSchemaFolder(fs::path(VORN_SOURCE_DIR) / "schema", schema, &errore)) << errore.toStdString();
    int verificate = 0;
    for (const int y : {QDate::currentDate().year() - 1, QDate::currentDate().year()}) {
        const fs::path cartella = home / "dati" / "BELLINI" / std::to_string(y);
        for (const TableSchema &s : schema) {
            const fs::path dbf = cartella / (s.name.toStdString() + ".DBF");
            // Left out are tables that do not live in a year's folder, tables without indexes and
            // tables the demo did not create in this year. The count after the loops makes sure
            // these exits do not swallow the whole check.
            if (s.scope != TableScope::Year || s.indexes.empty() || !fs::exists(dbf))
                continue;
            // All the indexes of a table are opened together, in the order of the schema, so that
            // verifyIndexes can hold the whole set against the records in one pass.
            std::vector<fs::path> ntx;
            for (const SchemaIndex &i : s.indexes)
                ntx.push_back(cartella / (i.file.toStdString() + ".NTX"));
            Table t;
            t.Open(dbf, ntx);
            std::vector<std::string> difetti;
            // The streamed message is evaluated only when the expectation fails, so
            // difetti.front() is not touched for a table in order, whose list of defects is empty.
            EXPECT_TRUE(t.verifyIndexes(difetti)) << y << " " << s.name.toStdString() << ": " << difetti.front();
            ++verificate;
        }
    }
    EXPECT_GT(verificate, 100);

    // The code tables a shop needs, entered through their windows.
    const struct
    {
        const char *tabella;
        int righe;
    } codici[] = {{"VETTORI", 3}, {"AGENTI", 2},  {"BANCHE", 1},   {"TAB_CLS", 2},  {"GRUPPI", 9},
                  {"IMBALLI", 2}, {"MECCANI", 2}, {"TIPOSTAT", 5}, {"TIPOSTMA", 4}, {"TIPOPROD", 3}};
    // These counts are exact, unlike the minimum of 20 above: the demo enters a fixed handful of
    // codes, and a window that silently refused one would show here as a count one too low.
    for (const auto &c : codici) {
        const fs::path dbf = year / (std::string(c.tabella) + ".DBF");
        const Result v = tool({"verify", text(dbf), "--schema", QStringLiteral(VORN_SOURCE_DIR "/schema")});
        EXPECT_EQ(v.code, 0) << c.tabella << v.out.toStdString() << v.err.toStdString();
        const Result l = tool({"list", text(dbf)});
        const int righe = l.out.section(QStringLiteral(": "), 1).section(QLatin1Char(' '), 0, 0).toInt();
        EXPECT_EQ(righe, c.righe) << c.tabella << l.out.toStdString();
    }
    // The mechanics' days of the last weeks, written through the attendance
    // routine: sound indexes, attendance from the first week of the year on.
    for (const char *t : {"MECPRE", "PERMESSI"}) {
        const fs::path dbf = year / (std::string(t) + ".DBF");
        const Result v = tool({"verify", text(dbf), "--schema", QStringLiteral(VORN_SOURCE_DIR "/schema")});
        EXPECT_EQ(v.code, 0) << t << v.out.toStdString() << v.err.toStdString();
    }
    // From 8 January on. Earlier in the year the attendance table may still be empty, so only its
    // indexes are checked, by the loop above.
    if (QDate::currentDate().dayOfYear() > 7) {
        const Result l = tool({"list", text(year / "MECPRE.DBF")});
        EXPECT_GT(l.out.section(QStringLiteral(": "), 1).section(QLatin1Char(' '), 0, 0).toInt(), 0)
            << l.out.toStdString();
    }
    // Statements join causals by their code, which is their record number.
    for (const int y : {QDate::currentDate().year() - 1, QDate::currentDate().year()}) {
        Tabella cau;
        cau.Apri_in(text(home / "dati" / "BELLINI" / std::to_string(y)), QStringLiteral("CAUSAMAG.DBF"), {}, false,
                    false);
        for (cau.GoTop(); !cau.Eof(); cau.Skip()) {
            if (!cau.IsDeleted()) {
                EXPECT_EQ(cau.GetInteger("CODICE"), int(cau.RecNo()))
                    << y << " " << cau.GetTrimString("DESC").toStdString();
            }
        }
    }
    const Result agenti = tool({"dump", text(year / "AGENTI.DBF")});
    // The whole output of the dump is searched, not one column, so the text may not turn up under
    // any field.
    EXPECT_FALSE(agenti.out.contains("FERRI01")) << agenti.out.toStdString();

    // Both years run along the main road: stock loaded from suppliers,
    // orders, transport documents picked from them, invoices from those.
    // Every invoice left its e-invoice, valid offline, and its PDF copy.
    const int corrente = QDate::currentDate().year();
    // Collects the e-invoices of both years, sent copies left out; the list of cases after this
    // loop searches them together, since a case need not occur in both years.
    QStringList xml_tutti;
    for (const int y : {corrente - 1, corrente}) {
        const fs::path area = home / "dati" / "BELLINI" / std::to_string(y);
        const Documenti fatture = perTipo(area, "FATTURE", "FATMOV", "CODCAUSA", "CODCAUSA");
        const Documenti ddt = perTipo(area, "BOLLE", "BOLMOV", "CODCAUSA", "CODCAUSA");
        // The order lines carry no causal field, hence the null: they are all counted under "*"
        // and only the order heads are split by kind.
        const Documenti ordini = perTipo(area, "ORDCLI", "ORDMOVC", "CODCAUSA", nullptr);
        const Documenti movimenti = perTipo(area, "MOVMAG", "MOVDET", "CAUSALE", "CAUSALE");
        std::printf("Demo %d: fatture %s, righe %s; ddt %s, righe %s; ordini %s, righe %s; movimenti %s\n", y,
                    qPrintable(elenco(fatture.testate)), qPrintable(elenco(fatture.righe)),
                    qPrintable(elenco(ddt.testate)), qPrintable(elenco(ddt.righe)), qPrintable(elenco(ordini.testate)),
                    qPrintable(elenco(ordini.righe)), qPrintable(elenco(movimenti.testate)));
        // All invoices and credit notes of the year, whatever their kind. The counts of XML files,
        // PDF copies and sent copies further down are held against this number.
        int n = 0;
        for (const auto &[tipo, quante] : fatture.testate)
            n += quante;
        if (Anno_avviato(y)) {
            EXPECT_GT(n, 0) << y;
        }
        if (y < corrente) { // a whole year: every kind of the road
            // F, R and N are the TIPO letters of the causals, not a field of the invoice. count()
            // is used rather than [] because the map is meant to be read, not to gain empty
            // entries.
            for (const char *tipo : {"F", "R", "N"})
                EXPECT_GT(fatture.testate.count(QString::fromLatin1(tipo)), 0u) << y << tipo;
            EXPECT_GT(ddt.testate.count(QStringLiteral("B")), 0u) << y;
            // Returns to suppliers too, for the suppliers' side of the lists.
            {
                Table cau, bolle;
                cau.Open(area / "CAUSAMAG.DBF");
                bolle.Open(area / "BOLLE.DBF");
                int resi = 0;
                for (bolle.GoTop(); !bolle.Eof(); bolle.Skip()) {
                    if (bolle.IsDeleted())
                        continue;
                    // The document's causal code is used directly as a record number, which needs
                    // no index. CLI_FOR equal to "F" marks a causal on the suppliers' side; the
                    // comparison adds 1 or 0.
                    cau.Go(uint32_t(bolle.GetInteger("CODCAUSA")));
                    resi += cau.GetTrimString("CLI_FOR") == u"F";
                }
                EXPECT_EQ(resi, 6) << y;
            }
            EXPECT_GT(ordini.testate.count(QStringLiteral("O")), 0u) << y;
            EXPECT_GT(movimenti.testate.count(QStringLiteral("C")), 0u) << y;
            // The installers' invoices carry the environmental contribution
            // on their article lines, weighed, and in their totals.
            Table fm, ft;
            fm.Open(area / "FATMOV.DBF");
            // Two counts over the same lines, article lines with a contribution above 0: eco
            // counts them, pesate those that also have a weight. Equal counts mean that no such
            // line lacks its weight, and eco > 0 keeps the equality from being 0 = 0.
            int eco = 0, pesate = 0;
            for (fm.GoTop(); !fm.Eof(); fm.Skip())
                if (!fm.IsDeleted() && fm.GetTrimString("TIPO") == u"A" && fm.GetDouble("IMPOECO") > 0) {
                    ++eco;
                    pesate += fm.GetDouble("PESO") > 0;
                }
            EXPECT_GT(eco, 0) << y;
            EXPECT_EQ(pesate, eco) << y;
            ft.Open(area / "FATTURE.DBF");
            // The lines alone are not enough: the contribution has to reach the invoice heads as
            // well, so TECO is summed over the year's invoices.
            double teco = 0;
            for (ft.GoTop(); !ft.Eof(); ft.Skip())
                if (!ft.IsDeleted())
                    teco += ft.GetDouble("TECO");
            EXPECT_GT(teco, 0) << y;
        }
        // A deferred invoice's transport document is marked with its number.
        std::map<int, QDate> differite;
        {
            // First the kinds by causal number, then number and date of the invoices of kind R.
            // The inner block closes both tables before the transport documents are read against
            // the map.
            std::map<int, QString> tipi;
            Table cau, f;
            cau.Open(area / "CAUSAMAG.DBF");
            for (cau.GoTop(); !cau.Eof(); cau.Skip())
                tipi[int(cau.RecNo())] = cau.GetTrimString("TIPO");
            f.Open(area / "FATTURE.DBF");
            for (f.GoTop(); !f.Eof(); f.Skip())
                if (!f.IsDeleted() && tipi[f.GetInteger("CODCAUSA")] == u"R")
                    differite[f.GetInteger("NUMERO")] = f.GetDate("DATA");
        }
        Table bolle;
        bolle.Open(area / "BOLLE.DBF");
        int fatturati = 0;
        for (bolle.GoTop(); !bolle.Eof(); bolle.Skip())
            if (!bolle.IsDeleted() && bolle.GetTrimString("STATO") == u"F") {
                ++fatturati;
                // An assertion, because the next line would otherwise insert an empty date under
                // the missing number and so change the size that is compared after the loop.
                ASSERT_TRUE(differite.count(bolle.GetInteger("NUMFAT"))) << y << " " << bolle.GetInteger("NUMFAT");
                EXPECT_EQ(differite[bolle.GetInteger("NUMFAT")], bolle.GetDate("DATAFAT"));
            }
        // As many invoiced transport documents as deferred invoices: with the check in the loop, a
        // deferred invoice beyond those the documents account for shows up as a difference.
        EXPECT_EQ(fatturati, int(differite.size())) << y;
        // Orders delivered by transport documents and invoices left their
        // states: delivered, and every third month partly delivered.
        Table ordcli;
        ordcli.Open(area / "ORDCLI.DBF");
        std::map<QString, int> stati;
        for (ordcli.GoTop(); !ordcli.Eof(); ordcli.Skip())
            ++stati[ordcli.GetTrimString("STATO")];
        // Delivered orders may be missing in the first days of the current year, and partly
        // delivered ones at any time of it, since they come only every third month; so the second
        // state is asked of the past year alone.
        if (Anno_avviato(y)) {
            EXPECT_GT(stati[QStringLiteral("E")], 0) << y;
        }
        if (y < corrente) {
            EXPECT_GT(stati[QStringLiteral("P")], 0) << y;
        }
        // Committed quantities are the open residuals of the year's orders,
        // article by article; no vehicle is committed without an order.
        {
            std::map<QString, double> aperti;
            Table righe;
            righe.Open(area / "ORDMOVC.DBF");
            for (righe.GoTop(); !righe.Eof(); righe.Skip())
                if (!righe.IsDeleted() && righe.GetTrimString("TIPO").toUpper() == u"A") {
                    // Ordered 10 and delivered 4 leave 6 to add. Lines delivered in full or beyond
                    // are passed over, so a negative rest can't lower what another order of the
                    // same article still commits.
                    const double resto = righe.GetDouble("QTAORD") - righe.GetDouble("QTACONS");
                    if (resto > 0)
                        aperti[righe.GetTrimString("ARTICOLO").toUpper()] += resto;
                }
            Table articoli;
            articoli.Open(area / "ARTICOLI.DBF");
            // The differences are gathered and reported together: "CODE 5/3" reads as 5 committed
            // in the article, 3 open in the orders. One failure then shows all the articles
            // concerned.
            QStringList diversi;
            int impegnati = 0;
            for (articoli.GoTop(); !articoli.Eof(); articoli.Skip()) {
                if (articoli.IsDeleted())
                    continue;
                const QString codice = articoli.GetTrimString("CODICE").toUpper();
                // count() comes before [] so that the lookup does not add the article to aperti.
                // The size of that map is compared below with the number of committed articles,
                // and each inserted code would inflate it.
                const double atteso = aperti.count(codice) ? aperti[codice] : 0;
                const double impegnato = articoli.GetDouble("IMPEGNATO");
                impegnati += impegnato != 0;
                if (std::abs(impegnato - atteso) > 0.0005)
                    diversi << codice + QStringLiteral(" %1/%2").arg(impegnato).arg(atteso);
            }
            EXPECT_TRUE(diversi.isEmpty()) << y << " " << diversi.join(u' ').toStdString();
            // The loop above runs over the articles, so an open order line whose code is in no
            // article would escape it. Comparing the number of committed articles with the number
            // of open codes catches that case.
            EXPECT_EQ(impegnati, int(aperti.size())) << y;
            for (const char *tabella : {"MEZZI.DBF", "MEZZITEL.DBF"}) {
                Table m;
                m.Open(area / tabella);
                int n = 0;
                for (m.GoTop(); !m.Eof(); m.Skip())
                    n += !m.IsDeleted() && m.GetDouble("IMPEGNATO") != 0;
                EXPECT_EQ(n, 0) << y << tabella;
            }
        }
        // The workshop's job sheet of September was invoiced ("F"), its
        // coupon of October collected ("R"), April's used-vehicle contract
        // invoiced ("F").
        if (y < corrente) {
            for (const auto &[tabella, stato] :
                 {std::pair{"OFFICINA.DBF", "F"}, std::pair{"TAGLIAND.DBF", "R"}, std::pair{"CONTRATT.DBF", "F"}}) {
                Table t;
                t.Open(area / tabella);
                // Just the first record of each table is read. The assertion before the comparison
                // tells an empty table apart from a wrong state.
                t.GoTop();
                ASSERT_FALSE(t.Eof()) << y << tabella;
                EXPECT_EQ(t.GetTrimString("STATO"), QString::fromLatin1(stato)) << y << tabella;
            }
            // Every contract is invoiced; the used vehicle's twice: the
            // vehicle under a used-vehicle causal, then its transfer of
            // ownership and accessory under the warehouse's remainder causal
            // (CAUCONACC), whose number the contract keeps.
            Table mag, cau, contratti, fatture;
            mag.Open(area / "TAB_MAG.DBF");
            mag.GoTop();
            // The warehouse settings are one record, the first. resto is the causal of the second
            // invoice of a used-vehicle contract; were it 0, the comparisons with it below would
            // mean nothing, hence the check.
            const int resto = mag.GetInteger("CAUCONACC");
            EXPECT_GT(resto, 0) << y;
            cau.Open(area / "CAUSAMAG.DBF");
            fatture.Open(area / "FATTURE.DBF");
            contratti.Open(area / "CONTRATT.DBF");
            int usati = 0;
            for (contratti.GoTop(); !contratti.Eof(); contratti.Skip()) {
                EXPECT_EQ(contratti.GetTrimString("STATO"), QStringLiteral("F")) << y;
                if (contratti.GetTrimString("USATO") != u"S")
                    continue;
                ++usati;
                // Collects the USATO mark of the causal of each invoice that names this contract,
                // in the order of the file. The expected list, "S" and then an empty text, thus
                // checks three things at once: two invoices, the vehicle's first, the remainder's
                // second.
                QStringList causali;
                int differenza = 0;
                for (fatture.GoTop(); !fatture.Eof(); fatture.Skip())
                    if (!fatture.IsDeleted() && fatture.GetInteger("NCONTRA") == contratti.GetInteger("NUMERO")) {
                        cau.Go(uint32_t(fatture.GetInteger("CODCAUSA")));
                        causali << cau.GetTrimString("USATO");
                        // Keeps the number of the remainder invoice. It stays 0 when none is
                        // found, and the comparison with the contract's NUMFAT then fails unless
                        // that is 0 too.
                        if (fatture.GetInteger("CODCAUSA") == resto)
                            differenza = fatture.GetInteger("NUMERO");
                    }
                EXPECT_EQ(causali, (QStringList{QStringLiteral("S"), QString()})) << y;
                EXPECT_EQ(contratti.GetInteger("NUMFAT"), differenza) << y;
                EXPECT_EQ(contratti.GetInteger("CAUFAT"), resto) << y;
            }
            EXPECT_EQ(usati, 1) << y;
            // They were numbered by the year's counter, their frames freed
            // by the invoice, their invoices on the contract's payment term
            // and the used vehicle's accessory stored under its number.
            Table con, tel, contraac;
            con.Open(area / "TAB_CON.DBF");
            tel.Open(area / "MEZZITEL.DBF");
            contraac.Open(area / "CONTRAAC.DBF");
            std::vector<long> numeri;
            for (contratti.GoTop(); !contratti.Eof(); contratti.Skip()) {
                numeri.push_back(contratti.GetLong("NUMERO"));
                // MEZZITEL is opened without an index, so the frame is looked for by a full scan
                // for each contract; with the two contracts expected here that costs little.
                // Invoices and accessories are searched the same way, and these inner loops move
                // their own tables, never contratti.
                for (tel.GoTop(); !tel.Eof(); tel.Skip())
                    if (tel.GetTrimString("TELAIO") == contratti.GetTrimString("TELAIO")) {
                        EXPECT_EQ(tel.GetInteger("IMPECONTR"), 0) << y << " " << contratti.GetLong("NUMERO");
                    }
                for (fatture.GoTop(); !fatture.Eof(); fatture.Skip())
                    if (!fatture.IsDeleted() && fatture.GetInteger("NCONTRA") == contratti.GetInteger("NUMERO")) {
                        EXPECT_EQ(fatture.GetInteger("PAGAMENTO"), contratti.GetInteger("PAGAMENTO")) << y;
                    }
                if (contratti.GetTrimString("USATO") == u"S") {
                    int righe = 0;
                    for (contraac.GoTop(); !contraac.Eof(); contraac.Skip())
                        righe += !contraac.IsDeleted() && contraac.GetLong("NUMERO") == contratti.GetLong("NUMERO");
                    EXPECT_EQ(righe, 1) << y;
                }
            }
            std::sort(numeri.begin(), numeri.end());
            // Sorted first, so the check does not depend on the order of saving. The counter
            // N_CONTRA must then be 2, the last number given and not the next one free.
            EXPECT_EQ(numeri, (std::vector<long>{1, 2})) << y;
            con.GoTop();
            ASSERT_FALSE(con.Eof()) << y;
            EXPECT_EQ(con.GetLong("N_CONTRA"), 2) << y;
        }

        // The e-invoice archive is ordered by year below the installation, with XML and PDF side
        // by side. The three counters are compared with n, the year's invoices found in the table.
        const QString documenti = text(home / "xmlpdf" / "01987654322") + QLatin1Char('/') + QString::number(y);
        int xml = 0, pdf = 0, inviati = 0;
        for (QDirIterator it(documenti + QStringLiteral("/XML"), {QStringLiteral("IT*.xml")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString file = it.next();
            // The sent copies lie inside the XML folder, so the recursive walk meets them too.
            // They are counted apart and left out of validation; without this exit a sent invoice
            // would count twice in xml.
            if (file.contains(QStringLiteral("/INVIATI/"))) {
                ++inviati;
                continue;
            }
            ++xml;
            xml_tutti << file;
            EXPECT_EQ(validaXml(file), QString()) << file.toStdString();
        }
        for (QDirIterator it(documenti + QStringLiteral("/PDF/FATTURE"), {QStringLiteral("*.PDF")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++pdf;
        // One XML and one PDF for each invoice in the table: a save that failed to write its file,
        // or wrote a second one under another name, shows as a difference here.
        EXPECT_EQ(xml, n) << y;
        EXPECT_EQ(pdf, n) << y;
        std::printf("Demo %d: %d fatture elettroniche valide, %d copie inviate\n", y, xml, inviati);
        // The earlier ones were sent from the check-and-send form, with their
        // summary; the current year's last months wait to be sent.
        QStringList riepiloghi;
        for (QDirIterator it(documenti + QStringLiteral("/XML/INVIATI"), {QStringLiteral("RiepilogoFatture.PDF")},
                             QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
            riepiloghi << it.next();
        if (y < corrente) {
            // (In January its December is not two months old yet.)
            if (QDate::currentDate().month() >= 2) {
                EXPECT_EQ(inviati, n) << y;
            } else {
                EXPECT_GT(inviati, 0) << y;
            }
            EXPECT_EQ(riepiloghi.size(), 1) << y;
        } else if (Anno_avviato(y)) {
            // At least one invoice of the current year has to be left unsent, so that the
            // check-and-send form of the demo has something to offer.
            EXPECT_LT(inviati, n);
            // (From March on: before, the year has nothing two months old.)
            if (QDate::currentDate().month() >= 3) {
                EXPECT_GT(inviati, 0);
                EXPECT_EQ(riepiloghi.size(), 1);
            }
        }
    }
    // The e-invoices of the road's cases, over the two years.
    struct Caso
    {
        const char *caso;
        // Texts that must all occur in the same file. Some are cut on purpose: "<Natura>N3."
        // accepts whichever subcode follows the point, while the "<" after the recipient code
        // UFH7ZR shuts out a longer code that merely begins like it.
        QStringList testi;
    } casi[] = {
        {"fattura immediata", {"<TipoDocumento>TD01</TipoDocumento>"}},
        {"fattura differita", {"<TipoDocumento>TD24</TipoDocumento>", "<DatiDDT>", "DDT N. "}},
        {"nota di credito", {"<TipoDocumento>TD04</TipoDocumento>"}},
        {"scissione dei pagamenti", {"<EsigibilitaIVA>S</EsigibilitaIVA>"}},
        {"ente pubblico", {"<FormatoTrasmissione>FPA12</FormatoTrasmissione>", "<CodiceDestinatario>UFH7ZR<"}},
        {"vendita esente", {"<Natura>N4</Natura>"}},
        {"cliente estero", {"<CodiceDestinatario>XXXXXXX</CodiceDestinatario>", "<Natura>N3."}},
        {"fattura da ordine", {"<DatiOrdineAcquisto>"}},
    };
    for (const Caso &c : casi) {
        // Counts the files that hold all the texts of the case. tutti starts true and falls at the
        // first missing text; the bool then adds 1 or 0. One matching file in either year is
        // enough.
        int trovate = 0;
        for (const QString &file : xml_tutti) {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            const QString xml = QString::fromUtf8(f.readAll());
            bool tutti = true;
            for (const QString &t : c.testi)
                tutti = tutti && xml.contains(t);
            trovate += tutti;
        }
        EXPECT_GT(trovate, 0) << c.caso;
        std::printf("Demo: %s, %d fatture elettroniche\n", c.caso, trovate);
    }

    // Collections handed over to the accounting program: one operation per
    // document, numbered from 1, every row with its document and amount.
    {
        Table fatmin;
        fatmin.Open(home / "dati" / "BELLINI" / "FATMIN.DBF");
        std::set<long> operazioni;
        int righe = 0;
        for (fatmin.GoTop(); !fatmin.Eof(); fatmin.Skip())
            if (!fatmin.IsDeleted()) {
                ++righe;
                operazioni.insert(fatmin.GetLong("NUMOPE"));
                EXPECT_GT(fatmin.GetLong("NUMERO"), 0);
                EXPECT_GT(fatmin.GetDouble("INCASSO"), 0);
                EXPECT_EQ(fatmin.GetTrimString("TIPOINC"), QStringLiteral("CO"));
            }
        fatmin.Close();
        EXPECT_GE(righe, 6);
        // The set drops duplicates, so equal sizes mean that no operation number is used twice.
        // With the smallest at 1 and the largest equal to the number of rows, the numbers run from
        // 1 without gaps.
        EXPECT_EQ(int(operazioni.size()), righe);
        EXPECT_EQ(*operazioni.begin(), 1);
        EXPECT_EQ(*operazioni.rbegin(), righe);
    }

    // A second run on the same folder has to stop with an error instead of filling the
    // installation again; the message must say that it is already there.
    const Result again = run("demo/vorndemo", {text(home)});
    EXPECT_NE(again.code, 0);
    EXPECT_TRUE(again.err.contains("già presente")) << again.err.toStdString();
}

// The demo keeps the rules a user sees: every customer and supplier has its
// chart row and valid codes, every customer the e-invoice data an invoice
// needs; every article's stock is the sum of its deposits.
TEST(VornDemo, ReducedDemoKeepsTheProgramsOwnRules)
{
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    // The option asks for the reduced demo, which the tests below also use. This test runs its
    // rules over both years of it, so its expectations are minimums where the full demo may hold
    // more.
    const Result demo = run("demo/vorndemo", {text(home), QStringLiteral("--ridotta")});
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    // The windows it fills offscreen leave no platform chatter behind.
    EXPECT_FALSE(demo.err.contains(QLatin1String("propagateSizeHints"))) << demo.err.toStdString();
    const int corrente = QDate::currentDate().year();
    for (const int y : {corrente - 1, corrente}) {
        const QString area = text(home / "dati" / "BELLINI" / std::to_string(y));
        Tabella cli, piacon, art, dep;
        // The list of indexes is empty, so the table is read in the order of its records. That is
        // enough here, since these tables are scanned from top to end.
        cli.Apri_in(area, QStringLiteral("CLIENTI.DBF"), {}, false, false);
        piacon.Apri_in(area, QStringLiteral("PIACON.DBF"), {}, false, false);
        art.Apri_in(area, QStringLiteral("ARTICOLI.DBF"), {}, false, false);
        dep.Apri_in(area, QStringLiteral("DEPOSITI.DBF"), {}, false, false);
        // The DDT saves loaded the deposits at the customers.
        Tabella clidepar;
        clidepar.Apri_in(area, QStringLiteral("CLIDEPAR.DBF"), {}, false, false);
        if (Anno_avviato(y)) {
            EXPECT_GT(clidepar.RecCount(), 0u) << y;
        }
        // The job sheets of every year carry their mechanic and his hours,
        // so the workshop lists and the hours report have work to show.
        {
            Tabella officina, offtempo;
            officina.Apri_in(area, QStringLiteral("OFFICINA.DBF"), {}, false, false);
            offtempo.Apri_in(area, QStringLiteral("OFFTEMPO.DBF"), {}, false, false);
            // Pairs of job sheet and mechanic found in the hours table. Looking up the pair, not
            // the sheet number alone, makes sure that the hours belong to the mechanic named on
            // the sheet.
            std::set<std::pair<int, int>> tempi;
            for (offtempo.GoTop(); !offtempo.Eof(); offtempo.Skip())
                if (!offtempo.IsDeleted())
                    tempi.emplace(offtempo.GetLong("NUMERO"), offtempo.GetLong("MECCANICO"));
            int schede = 0;
            for (officina.GoTop(); !officina.Eof(); officina.Skip()) {
                if (officina.IsDeleted())
                    continue;
                ++schede;
                const int numero = int(officina.GetLong("NUMERO")), meccanico = int(officina.GetLong("MECCANICO"));
                EXPECT_GT(meccanico, 0) << y << " " << numero;
                EXPECT_TRUE(tempi.count({numero, meccanico})) << y << " " << numero;
            }
            if (y == corrente) {
                EXPECT_GE(schede, 4);
            }
        }
        // The fidelity cards of the list of cards, saved by the customer form.
        Tabella clicard;
        // The cards lie in the company's folder, above the years, so both rounds of the loop read
        // the same table; the year in the message only tells the round.
        clicard.Apri_in(text(home / "dati" / "BELLINI"), QStringLiteral("CLICARD.DBF"), {}, false, false);
        EXPECT_GE(clicard.RecCount(), 2u) << y;
        for (clicard.GoTop(); !clicard.Eof(); clicard.Skip())
            EXPECT_DOUBLE_EQ(clicard.GetDouble("TOTRES"), clicard.GetDouble("TOTCAR") - clicard.GetDouble("TOTUTI"));
        // Statements join causals by their code, which is their record number.
        Tabella cau;
        cau.Apri_in(area, QStringLiteral("CAUSAMAG.DBF"), {}, false, false);
        for (cau.GoTop(); !cau.Eof(); cau.Skip()) {
            if (!cau.IsDeleted()) {
                EXPECT_EQ(cau.GetInteger("CODICE"), int(cau.RecNo()))
                    << y << " " << cau.GetTrimString("DESC").toStdString();
            }
        }
        // The accounts of the chart as pairs of PC_MMCC and PC_SSSS. Customers and, further down,
        // suppliers are looked up here by their own MMCC and SSSS, so the set is built once before
        // both loops.
        std::set<std::pair<int, int>> conti;
        for (piacon.GoTop(); !piacon.Eof(); piacon.Skip())
            if (!piacon.IsDeleted())
                conti.insert({piacon.GetInteger("PC_MMCC"), piacon.GetInteger("PC_SSSS")});
        int clienti = 0;
        for (cli.GoTop(); !cli.Eof(); cli.Skip()) {
            if (cli.IsDeleted())
                continue;
            ++clienti;
            const QString chi = QStringLiteral("%1 %2/%3 %4")
                                    .arg(y)
                                    .arg(cli.GetInteger("MMCC"))
                                    .arg(cli.GetInteger("SSSS"))
                                    .arg(cli.GetTrimString("RAG_SOC"));
            EXPECT_TRUE(conti.count({cli.GetInteger("MMCC"), cli.GetInteger("SSSS")}))
                << "senza riga nel piano dei conti: " << chi.toStdString();
            const QString paese = cli.GetTrimString("CODISO").toUpper();
            // An empty country counts as Italy. Customers from elsewhere skip the checks of
            // Italian numbers but still go through the e-invoice check below.
            if (paese.isEmpty() || paese == u"IT") {
                // One of the two numbers may be missing, not both. Each is passed to
                // Controllo_piva_cf even when empty, so that function has to accept an empty text
                // for the demo to pass.
                const QString piva = cli.GetTrimString("COD_PARTIV"), cf = cli.GetTrimString("COD_FISCAL");
                EXPECT_FALSE(piva.isEmpty() && cf.isEmpty()) << chi.toStdString();
                EXPECT_TRUE(Controllo_piva_cf(piva, false)) << chi.toStdString() << " " << piva.toStdString();
                // isEmpty has to come first: at(0) on an empty string is not allowed. The first
                // digit of a VAT number is held to the range 0 to 7.
                EXPECT_TRUE(piva.isEmpty() || (piva.at(0) >= u'0' && piva.at(0) <= u'7')) << chi.toStdString();
                EXPECT_TRUE(Controllo_piva_cf(cf, false)) << chi.toStdString() << " " << cf.toStdString();
            }
            // As an invoice's F10 checks it within the e-invoice period.
            Verifica_fattura_elettronica v;
            v.clienti = &cli;
            // The check works on cli itself, the table this loop is walking, and takes the record
            // by number. An empty answer means that nothing is missing; otherwise the text it
            // returns is shown by the failed comparison.
            v.record_cliente = cli.RecNo();
            v.periodo = true;
            v.silenzioso = true;
            EXPECT_EQ(Controllo_dati_fattura_elettronica(v), QString()) << chi.toStdString();
            // Back to the customer of this round: the check received the table by pointer and may
            // have moved it, and Skip would then go on from the wrong record.
            cli.Go(v.record_cliente);
        }
        EXPECT_GE(clienti, 40) << y;
        // Suppliers too: each with its chart row and a valid VAT number.
        Tabella forn;
        forn.Apri_in(area, QStringLiteral("FORNITOR.DBF"), {}, false, false);
        int fornitori = 0;
        for (forn.GoTop(); !forn.Eof(); forn.Skip()) {
            if (forn.IsDeleted())
                continue;
            ++fornitori;
            const QString chi =
                QStringLiteral("%1 %2/%3").arg(y).arg(forn.GetInteger("MMCC")).arg(forn.GetInteger("SSSS"));
            EXPECT_TRUE(conti.count({forn.GetInteger("MMCC"), forn.GetInteger("SSSS")}))
                << "fornitore senza riga nel piano dei conti: " << chi.toStdString();
            EXPECT_TRUE(Controllo_piva_cf(forn.GetTrimString("COD_PARTIV"), false)) << chi.toStdString();
            EXPECT_TRUE(Controllo_piva_cf(forn.GetTrimString("COD_FISCAL"), false)) << chi.toStdString();
        }
        EXPECT_GE(fornitori, 40) << y;
        // Stock by article, summed over the 32 quantity fields QTA1 to QTA32 of each deposit row.
        // Rows of the same code add up, and rows whose TIPO is not "A" are left out.
        std::map<QString, double> depositi;
        for (dep.GoTop(); !dep.Eof(); dep.Skip()) {
            if (dep.IsDeleted() || dep.GetTrimString("TIPO") != u"A")
                continue;
            double somma = 0;
            for (int d = 1; d <= 32; ++d)
                somma += dep.GetDouble(("QTA" + std::to_string(d)).c_str());
            depositi[dep.GetTrimString("CODICE").toUpper()] += somma;
        }
        int articoli = 0, in_giacenza = 0;
        for (art.GoTop(); !art.Eof(); art.Skip()) {
            if (art.IsDeleted())
                continue;
            ++articoli;
            const QString codice = art.GetTrimString("CODICE");
            const double giacenza = art.GetDouble("GIACENZA");
            in_giacenza += giacenza != 0;
            // An article without a deposit row gets 0 from the map, so it passes only if its own
            // stock is 0 as well. The tolerance of 0.0005 absorbs the rounding of the sums.
            EXPECT_NEAR(giacenza, depositi[codice.toUpper()], 0.0005) << y << " " << codice.toStdString();
        }
        EXPECT_GT(articoli, 400) << y;
        // More than half of the articles must have stock, so the comparison above can't be met by
        // a demo in which everything is 0.
        EXPECT_GT(in_giacenza, articoli / 2) << y;

        // The ordered quantity of every article and vehicle model is what
        // its supplier order lines still await.
        Tabella ordfor, ordmovf, mezzi;
        ordfor.Apri_in(area, QStringLiteral("ORDFOR.DBF"), {}, false, false);
        ordmovf.Apri_in(area, QStringLiteral("ORDMOVF.DBF"), {}, false, false);
        mezzi.Apri_in(area, QStringLiteral("MEZZI.DBF"), {}, false, false);
        // The key is the kind followed by the code: article X1 becomes "AX1" and vehicle model X1
        // "MX1", so equal codes of the two tables stay apart. Deleted lines, other kinds and codes
        // beginning with a point do not take part.
        std::map<QString, double> residui;
        for (ordmovf.GoTop(); !ordmovf.Eof(); ordmovf.Skip()) {
            const QString tipo = ordmovf.GetTrimString("TIPO").toUpper(),
                          codice = ordmovf.GetTrimString("ARTICOLO").toUpper();
            if (!ordmovf.IsDeleted() && (tipo == u"A" || tipo == u"M") && !codice.startsWith(u'.'))
                residui[tipo + codice] += ordmovf.GetDouble("QTAORD") - ordmovf.GetDouble("QTACONS");
        }
        // The pairs hold the address of the table, so one loop serves articles and vehicle models
        // without copying a table object. A code that no supplier order names must show 0 as its
        // ordered quantity.
        for (auto [t, tipo] : {std::pair{&art, "A"}, std::pair{&mezzi, "M"}})
            for (t->GoTop(); !t->Eof(); t->Skip())
                if (!t->IsDeleted()) {
                    const QString chiave = QString::fromLatin1(tipo) + t->GetTrimString("CODICE").toUpper();
                    EXPECT_NEAR(t->GetDouble("ORDINATO"), residui[chiave], 0.0005) << y << " " << chiave.toStdString();
                }
        std::map<QString, int> stati;
        for (ordfor.GoTop(); !ordfor.Eof(); ordfor.Skip())
            if (!ordfor.IsDeleted())
                ++stati[ordfor.GetTrimString("STATO")];
        if (y == corrente) {
            // Open, partly and wholly received orders.
            EXPECT_GE(stati[QStringLiteral("I")], 2) << elenco(stati).toStdString();
            EXPECT_GE(stati[QStringLiteral("P")], 1) << elenco(stati).toStdString();
            EXPECT_GE(stati[QStringLiteral("E")], 1) << elenco(stati).toStdString();
        }
        // A confirmed supplier quote names the order that took it, and that
        // order names it back; the others wait to be confirmed.
        Tabella offfor;
        offfor.Apri_in(area, QStringLiteral("OFFFOR.DBF"), {}, false, false);
        std::map<QString, int> preventivi;
        for (offfor.GoTop(); !offfor.Eof(); offfor.Skip()) {
            if (offfor.IsDeleted())
                continue;
            const QString stato = offfor.GetTrimString("STATO");
            ++preventivi[stato];
            // Both directions of the link are in one condition: the order names the quote by
            // OFFNUM and OFFDAT, the quote names the order by NUMORD and DATORD. Numbers are
            // paired with dates, so a number that occurs under another date does not match.
            int ordini = 0;
            for (ordfor.GoTop(); !ordfor.Eof(); ordfor.Skip())
                ordini += !ordfor.IsDeleted() && ordfor.GetLong("OFFNUM") == offfor.GetLong("NUMERO") &&
                          ordfor.GetDate("OFFDAT") == offfor.GetDate("DATA") &&
                          ordfor.GetLong("NUMERO") == offfor.GetLong("NUMORD") &&
                          ordfor.GetDate("DATA") == offfor.GetDate("DATORD");
            // Exactly one order for a confirmed quote, none for the others: a quote converted
            // twice fails here just as one whose order was never written.
            EXPECT_EQ(ordini, stato == u"C" ? 1 : 0) << y << " " << offfor.GetLong("NUMERO");
        }
        if (y == corrente) {
            EXPECT_GE(preventivi[QStringLiteral("C")], 1) << elenco(preventivi).toStdString();
            EXPECT_GE(preventivi[QStringLiteral("D")], 1) << elenco(preventivi).toStdString();
        }
    }

    // The vehicle contracts: the settings name charge codes that exist, a
    // new-vehicle and a used-vehicle contract causal, and each kind of sale
    // sees the frames in stock it may take (the used frame only on the used
    // sale, under the margin-scheme code of the warehouse settings).
    {
        const QString area = text(home / "dati" / "BELLINI" / std::to_string(corrente));
        Tabella con, artvar, cau, mag, tel, dep, iva;
        con.Apri_in(area, QStringLiteral("TAB_CON.DBF"), {}, false, false);
        artvar.Apri_in(area, QStringLiteral("ARTVAR.DBF"), {}, false, false);
        cau.Apri_in(area, QStringLiteral("CAUSAMAG.DBF"), {}, false, false);
        mag.Apri_in(area, QStringLiteral("TAB_MAG.DBF"), {}, false, false);
        tel.Apri_in(area, QStringLiteral("MEZZITEL.DBF"), {QStringLiteral("MEZTCOD.NTX"), QStringLiteral("MEZTEL.NTX")},
                    false, false);
        dep.Apri_in(area, QStringLiteral("TAB_DEP.DBF"), {}, false, false);
        iva.Apri_in(area, QStringLiteral("TAB_IVA.DBF"), {QStringLiteral("TABIVA.NTX")}, false, false);
        // The existing charge codes in upper case. Each of the nine settings is then checked
        // twice, for being filled in and for naming one of these codes, so a failure tells an
        // empty setting from a wrong one.
        std::set<QString> codici;
        for (artvar.GoTop(); !artvar.Eof(); artvar.Skip())
            if (!artvar.IsDeleted())
                codici.insert(artvar.GetTrimString("CODICE").toUpper());
        con.GoTop();
        ASSERT_FALSE(con.Eof());
        for (const char *campo : {"CODICESCOM", "CODICEIMM1", "CODICEIMM2", "CODICELIB1", "CODICELIB2", "CODICETC1",
                                  "CODICETC2", "CODICEPP", "CODICEPPE"}) {
            const QString codice = con.GetTrimString(campo).toUpper();
            EXPECT_FALSE(codice.isEmpty()) << campo;
            EXPECT_TRUE(codici.count(codice)) << campo << " " << codice.toStdString();
        }
        // The USATO marks of the causals of kind Q. An empty mark stands for the sale of new
        // vehicles and "S" for that of used ones; a set holding both means that each sale can find
        // its causal.
        std::set<QString> causali;
        for (cau.GoTop(); !cau.Eof(); cau.Skip())
            if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"Q")
                causali.insert(cau.GetTrimString("USATO").toUpper());
        EXPECT_TRUE(causali.count(QString())) << "contratto di vendita del nuovo";
        EXPECT_TRUE(causali.count(QStringLiteral("S"))) << "contratto di vendita dell'usato";
        mag.GoTop();
        const QString margine = mag.GetTrimString("ESESCAUSA").toUpper();
        auto telai = [&](const char *modello, bool usato) {
            QStringList v;
            // The rules differ by sale: a used one asks for frames under the margin-scheme code
            // read from the settings, a new one for those at the 22 % code. The same model can
            // thus give different frames, as BEVERLY300 does below.
            const Regole_telaio_contratto r{.vendita_usato = usato,
                                            .iva_listino = usato ? margine : QStringLiteral("22")};
            // Flattens the answer to "frame|deposit" entries parted by blanks, in the order the
            // function returns them. The comparisons below therefore check order and deposit too,
            // and an empty text means that no frame is free.
            for (const Riga_telaio_libero &x : Telai_liberi_contratto(tel, dep, iva, QString::fromLatin1(modello), r))
                v << x.telaio + u'|' + x.deposito;
            return v.join(u' ');
        };
        EXPECT_EQ(telai("SH125ABS", false).toStdString(),
                  "ZDCJF7700R5100231|Sede Forlì ZDCJF7700R5100232|Sede Forlì "
                  "ZDCJF7700R5100245|Magazzino Cesena ZDCJF7700R5100263|Magazzino Cesena");
        EXPECT_EQ(telai("BEVERLY300", false).toStdString(),
                  "ZAPMD3100P5004417|Sede Forlì ZAPMD3100P5004422|Sede Forlì");
        EXPECT_EQ(telai("BEVERLY300", true).toStdString(), "ZAPMD3100K5001178|Magazzino Cesena");
        EXPECT_EQ(telai("SH125ABS", true).toStdString(), "");
    }

    // The sale contracts: numbered one after the other up to the counter,
    // each on a frame in stock that it commits, paid in one sum, its
    // accessory lines stored under its number; totals of two worked by hand.
    {
        const QString area = text(home / "dati" / "BELLINI" / std::to_string(corrente));
        Tabella con, contratt, contraac, tel, pag;
        con.Apri_in(area, QStringLiteral("TAB_CON.DBF"), {}, false, false);
        contratt.Apri_in(area, QStringLiteral("CONTRATT.DBF"), {}, false, false);
        contraac.Apri_in(area, QStringLiteral("CONTRAAC.DBF"), {}, false, false);
        tel.Apri_in(area, QStringLiteral("MEZZITEL.DBF"), {}, false, false);
        pag.Apri_in(area, QStringLiteral("CONDPAG.DBF"), {}, false, false);
        // Frames marked as committed to a contract; each has to be in stock as a single piece. The
        // set is later compared with the frames of the open contracts, in both directions.
        std::set<QString> impegnati;
        for (tel.GoTop(); !tel.Eof(); tel.Skip())
            if (!tel.IsDeleted() && tel.GetInteger("IMPECONTR") == 1) {
                impegnati.insert(tel.GetTrimString("TELAIO"));
                EXPECT_EQ(tel.GetDouble("GIACENZA"), 1) << tel.GetTrimString("TELAIO").toStdString();
            }
        std::vector<long> numeri;
        std::set<QString> telai;
        int aperti = 0, usati = 0, permute = 0;
        for (contratt.GoTop(); !contratt.Eof(); contratt.Skip()) {
            if (contratt.IsDeleted())
                continue;
            // The number is noted before the state is looked at, because the sequence runs through
            // all the contracts, while the checks that follow concern those still open, whose
            // STATO is empty.
            numeri.push_back(contratt.GetLong("NUMERO"));
            if (!contratt.GetTrimString("STATO").isEmpty())
                continue;
            ++aperti;
            const QString telaio = contratt.GetTrimString("TELAIO");
            telai.insert(telaio);
            EXPECT_TRUE(impegnati.count(telaio)) << telaio.toStdString();
            // PAGAMENTO is used as the record number of the payment term. Senza_rate then reads
            // the record on which pag stands, so the Go has to come first.
            pag.Go(uint32_t(contratt.GetInteger("PAGAMENTO")));
            EXPECT_TRUE(Senza_rate(pag)) << contratt.GetLong("NUMERO");
            usati += contratt.GetTrimString("USATO") == u"S";
            permute += !contratt.GetTrimString("CODICE_P").isEmpty();
            // The last six characters of the frame pick out the two contracts whose amounts were
            // worked by hand; the others pass through without a check of their totals.
            const QString chiave = telaio.right(6);
            // 3.770,49 - 204,92 + 122,95 + 40,98 + 2 x 9,36 = 3.748,22 at
            // 22 % (824,61) + 92,00 exempt = 4.664,83; 500,00 paid.
            if (chiave == u"100271") {
                EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPACC"), 18.72);
                EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPIVA"), 824.61);
                EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPTOT"), 4664.83);
                EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPSAL"), 4164.83);
            }
            // 5.327,87 + 122,95 + 40,98 + 60,00 delivery = 5.551,80 at 22 %
            // (1.221,40) + 92,00 = 6.865,20; less 900,00 trade-in and
            // 1.000,00 paid: 4.965,20.
            if (chiave == u"004431") {
                EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPSPE"), 60.00);
                EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPTOT"), 6865.20);
                EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPPER"), 900.00);
                EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPSAL"), 4965.20);
            }
        }
        // Equality of the sets works both ways: no open contract without a committed frame, and no
        // frame left committed without an open contract.
        EXPECT_EQ(telai, impegnati);
        EXPECT_GE(aperti, 5);
        EXPECT_EQ(usati, 1);
        EXPECT_EQ(permute, 1);
        std::sort(numeri.begin(), numeri.end());
        // After sorting, position 0 must hold 1, position 1 must hold 2 and so on. A gap or a
        // number used twice shifts the rest and fails from there on.
        for (size_t i = 0; i < numeri.size(); ++i)
            EXPECT_EQ(numeri[i], long(i + 1));
        con.GoTop();
        EXPECT_EQ(con.GetLong("N_CONTRA"), numeri.empty() ? 0 : numeri.back());
        int righe = 0;
        for (contraac.GoTop(); !contraac.Eof(); contraac.Skip())
            if (!contraac.IsDeleted()) {
                ++righe;
                // count serves as a membership test: an accessory line must belong to a contract
                // that exists, closed ones included, since numeri holds them all.
                EXPECT_TRUE(std::count(numeri.begin(), numeri.end(), contraac.GetLong("NUMERO")))
                    << contraac.GetLong("NUMERO");
                EXPECT_GT(contraac.GetDouble("IMPORTO"), 0);
            }
        EXPECT_GE(righe, 5);
    }

    // The loan-for-use contracts signed by today (3 February and 10 March):
    // numbered from the counter, each with a customer that exists and
    // interventions of its own.
    const QDate oggi = QDate::currentDate();
    {
        const QString area = text(home / "dati" / "BELLINI" / std::to_string(corrente));
        Tabella com, inte, mag, cli;
        com.Apri_in(area, QStringLiteral("COMODATO.DBF"), {}, false, false);
        inte.Apri_in(area, QStringLiteral("COMOINTE.DBF"), {}, false, false);
        mag.Apri_in(area, QStringLiteral("TAB_MAG.DBF"), {}, false, false);
        cli.Apri_in(area, QStringLiteral("CLIENTI.DBF"), {}, false, false);
        std::set<std::pair<int, int>> conti;
        for (cli.GoTop(); !cli.Eof(); cli.Skip())
            if (!cli.IsDeleted())
                conti.emplace(cli.GetLong("MMCC"), cli.GetLong("SSSS"));
        int contratti = 0, massimo = 0;
        for (com.GoTop(); !com.Eof(); com.Skip()) {
            if (com.IsDeleted())
                continue;
            ++contratti;
            // The highest number in the table, to be compared with the counter N_GARANZIE. Before
            // the first contract of the year both are expected to be 0.
            massimo = std::max(massimo, int(com.GetLong("NUMERO")));
            EXPECT_TRUE(conti.count({com.GetLong("MMCC"), com.GetLong("SSSS")})) << com.GetLong("NUMERO");
            // An intervention belongs to a contract through number and date together, so one that
            // carries the number with another date does not count.
            int interventi = 0;
            for (inte.GoTop(); !inte.Eof(); inte.Skip())
                interventi += !inte.IsDeleted() && inte.GetLong("NUMERO") == com.GetLong("NUMERO") &&
                              inte.GetDate("DATA") == com.GetDate("DATA");
            EXPECT_GE(interventi, 1) << com.GetLong("NUMERO");
        }
        // Each comparison gives 0 or 1: on 20 February one contract is expected, from 10 March
        // two. The test follows the calendar in this way and can run on any day of the year.
        EXPECT_EQ(contratti, int(QDate(corrente, 2, 3) <= oggi) + int(QDate(corrente, 3, 10) <= oggi));
        mag.GoTop();
        EXPECT_EQ(mag.GetLong("N_GARANZIE"), massimo);
    }

    // The sales campaigns: numbered 1 to 3 by the counter, each with a
    // customer that exists and lines carrying its period and customer.
    {
        const QString area = text(home / "dati" / "BELLINI" / std::to_string(corrente));
        Tabella cam, det, mag;
        cam.Apri_in(area, QStringLiteral("CAMPAGNE.DBF"), {}, false, false);
        det.Apri_in(area, QStringLiteral("CAMPADET.DBF"), {}, false, false);
        mag.Apri_in(area, QStringLiteral("TAB_MAG.DBF"), {}, false, false);
        std::vector<long> numeri;
        for (cam.GoTop(); !cam.Eof(); cam.Skip()) {
            if (cam.IsDeleted())
                continue;
            numeri.push_back(cam.GetLong("NUMERO"));
            EXPECT_GT(cam.GetLong("MMCC"), 0);
            // The lines repeat the period and the customer of their campaign. They are tied to it
            // by number, and the copied fields are then compared one by one, so a line saved
            // before a change of the head would show.
            int righe = 0;
            for (det.GoTop(); !det.Eof(); det.Skip())
                if (!det.IsDeleted() && det.GetLong("NUMERO") == cam.GetLong("NUMERO")) {
                    ++righe;
                    EXPECT_EQ(det.GetDate("DATAINI"), cam.GetDate("DATAINI"));
                    EXPECT_EQ(det.GetDate("DATAFIN"), cam.GetDate("DATAFIN"));
                    EXPECT_EQ(det.GetLong("MMCC"), cam.GetLong("MMCC"));
                    EXPECT_GT(det.GetDouble("QTA"), 0);
                }
            EXPECT_GE(righe, 2) << cam.GetLong("NUMERO");
        }
        // Not sorted here: the campaigns must stand in the table in the order of their numbers,
        // and the counter must rest on the last one.
        EXPECT_EQ(numeri, (std::vector<long>{1, 2, 3}));
        mag.GoTop();
        EXPECT_EQ(mag.GetLong("N_CAMPAGNA"), 3);
    }

    // The business trips booked by today (10 February, 2 April, 1 and 15
    // June; early in the year the first is booked today): numbered from 1,
    // one of each state; the first with its two expenses of 3 and 4 March,
    // IMPRIC 18,50 + 32,00, once made; the artists and hotels named.
    {
        const QString area = text(home / "dati" / "BELLINI" / std::to_string(corrente));
        Tabella tras, cost, nomi, albe, mag;
        tras.Apri_in(area, QStringLiteral("TRU_TRAS.DBF"), {}, false, false);
        cost.Apri_in(area, QStringLiteral("TRU_COST.DBF"), {}, false, false);
        nomi.Apri_in(area, QStringLiteral("TRU_NOMI.DBF"), {}, false, false);
        albe.Apri_in(area, QStringLiteral("TRU_ALBE.DBF"), {}, false, false);
        mag.Apri_in(area, QStringLiteral("TAB_MAG.DBF"), {}, false, false);
        // The states are strung together in the order of the file, one letter for each trip, so
        // that one comparison covers their number, their values and their sequence.
        QString stati;
        std::vector<long> numeri;
        for (tras.GoTop(); !tras.Eof(); tras.Skip())
            if (!tras.IsDeleted()) {
                numeri.push_back(tras.GetLong("NUMERO"));
                stati += tras.GetTrimString("STATO");
                EXPECT_GT(tras.GetLong("CODAGE"), 0);
            }
        long prenotate = 0;
        for (const QDate &d :
             {QDate(corrente, 2, 10), QDate(corrente, 4, 2), QDate(corrente, 6, 1), QDate(corrente, 6, 15)})
            prenotate += d <= oggi;
        // Before 10 February the sum is 0, yet one trip is expected, since the demo then books the
        // first one today.
        prenotate = std::max(prenotate, 1L);
        std::vector<long> attesi(static_cast<size_t>(prenotate));
        std::iota(attesi.begin(), attesi.end(), 1L);
        EXPECT_EQ(numeri, attesi);
        // The text is cut to the trips booked so far: on 5 April prenotate is 2 and the expected
        // states are "CA".
        EXPECT_EQ(stati, QStringLiteral("CASX").left(prenotate));
        const bool spesa1 = QDate(corrente, 3, 3) <= oggi, spesa2 = QDate(corrente, 3, 4) <= oggi;
        // The first record is trip number 1, the one with the expenses. Its IMPRIC is 0 up to 2
        // March, 18,50 on the 3rd and 50,50 from the 4th on.
        tras.GoTop();
        EXPECT_DOUBLE_EQ(tras.GetDouble("IMPRIC"), (spesa1 ? 18.50 : 0) + (spesa2 ? 32.00 : 0));
        int spese = 0;
        for (cost.GoTop(); !cost.Eof(); cost.Skip())
            spese += !cost.IsDeleted() && cost.GetLong("NUMERO") == 1;
        EXPECT_EQ(spese, int(spesa1) + int(spesa2));
        // Counts the records that are not deleted; RecCount would include the deleted ones. It
        // leaves the table past its last record.
        const auto vivi = [](Tabella &t) {
            int n = 0;
            for (t.GoTop(); !t.Eof(); t.Skip())
                n += !t.IsDeleted();
            return n;
        };
        EXPECT_EQ(vivi(nomi), 2);
        EXPECT_EQ(vivi(albe), 2);
        mag.GoTop();
        EXPECT_EQ(mag.GetLong("N_TRAS"), prenotate);
    }

    // Cheques of both sections, those of the first half-year due by today
    // collected on their own date; one presentation of the first quarter's
    // bank receipts: the bills marked and the bank file of 120-character
    // records.
    {
        const QString area = text(home / "dati" / "BELLINI" / std::to_string(corrente));
        Tabella ass, eff;
        ass.Apri_in(area, QStringLiteral("ASSEGNI.DBF"), {}, false, false);
        // The keys join the section with the state: "C1" is a customer's cheque collected, "F0" a
        // supplier's not collected. One map is counted from the table, the other worked out from
        // the calendar.
        std::map<QString, int> assegni, attesi;
        // Due on the 10th of January, March, May, July, September, November
        // (customers), on 28 February and 30 April (suppliers).
        for (int i = 0; i < 6; ++i) {
            // i from 0 to 5 gives the months 1, 3, 5, 7, 9 and 11. On 15 March the cheques of 10
            // January and 10 March are collected, so C1 is 2 and C0 is 4; the supplier's of 28
            // February makes F1 1 and F0 1.
            const QDate d(corrente, 2 * i + 1, 10);
            ++attesi[d.month() <= 6 && d <= oggi ? QStringLiteral("C1") : QStringLiteral("C0")];
        }
        for (const QDate &d : {QDate(corrente, 2, 28), QDate(corrente, 4, 30)})
            ++attesi[d <= oggi ? QStringLiteral("F1") : QStringLiteral("F0")];
        for (ass.GoTop(); !ass.Eof(); ass.Skip()) {
            if (ass.IsDeleted())
                continue;
            const bool incassato = ass.GetInteger("INCASSATO") == 1;
            const QDate scadenza = ass.GetDate("SCADENZA");
            ++assegni[ass.GetTrimString("TIPO") + (incassato ? u'1' : u'0')];
            EXPECT_EQ(incassato, scadenza.month() <= 6 && scadenza <= oggi)
                << ass.GetTrimString("NUMERO").toStdString();
            // A cheque not collected must have an empty date, which reads as an invalid QDate and
            // equals QDate().
            EXPECT_EQ(ass.GetDate("DATAINC"), incassato ? scadenza : QDate());
        }
        // Compared as texts, so that a failure shows both lists in full. A state with no cheques
        // has no key in either map and does not disturb the comparison.
        EXPECT_EQ(elenco(assegni), elenco(attesi));
        eff.Apri_in(area, QStringLiteral("EFFETTI.DBF"), {}, false, false);
        int presentati = 0;
        for (eff.GoTop(); !eff.Eof(); eff.Skip())
            if (!eff.IsDeleted() && eff.GetInteger("STATUS") == 1) {
                ++presentati;
                EXPECT_EQ(eff.GetInteger("TIPOEFFE"), 3);
                EXPECT_LE(eff.GetDate("SCADENZA"), QDate(corrente, 3, 31));
            }
        // (Nothing is due to present in the year's first days.)
        if (Anno_avviato(corrente)) {
            EXPECT_GE(presentati, 1);
            QFile riba(text(home / "locale" / "RB 000012345678"));
            ASSERT_TRUE(riba.open(QIODevice::ReadOnly));
            // The split leaves an empty piece after the last newline. With two bills the file has
            // 1 + 14 + 1 = 16 records, so 17 pieces are expected.
            const QList<QByteArray> record = riba.readAll().split('\n');
            // IB, seven records a bill, EF; the last split is empty.
            ASSERT_EQ(record.size(), 2 + 7 * presentati + 1);
            // The bound i + 1 < size leaves out that empty last piece. Each record measures 121
            // bytes here: its 120 characters and one more byte that stays in front of the newline.
            for (qsizetype i = 0; i + 1 < record.size(); ++i)
                EXPECT_EQ(record[i].size(), 121) << i;
            EXPECT_TRUE(record.front().startsWith(" IB"));
            EXPECT_TRUE(record[record.size() - 2].startsWith(" EF"));
        }
    }

    // The invoices of the customers an agent follows carry his commission,
    // and its instalments' shares in MATURATO add up to it (a credit note's
    // taken back).
    {
        // The commission shares summed by invoice number, date and agent. The date belongs in the
        // key because the table lies in the company's folder and holds both years, in which
        // invoice numbers can recur.
        std::map<std::tuple<int, QDate, int>, double> quote;
        Tabella mat;
        mat.Apri_in(text(home / "dati" / "BELLINI"), QStringLiteral("MATURATO.DBF"), {}, false, false);
        for (mat.GoTop(); !mat.Eof(); mat.Skip())
            if (!mat.IsDeleted())
                quote[{int(mat.GetLong("NUMERO")), mat.GetDate("DATA"), mat.GetInteger("AGENTE")}] +=
                    mat.GetDouble("T_PROVRATA");
        int con_agente = 0;
        std::set<int> agenti;
        for (const int y : {corrente - 1, corrente}) {
            Tabella fat;
            fat.Apri_in(text(home / "dati" / "BELLINI" / std::to_string(y)), QStringLiteral("FATTURE.DBF"), {}, false,
                        false);
            for (fat.GoTop(); !fat.Eof(); fat.Skip()) {
                // Invoices without an agent, or whose commission is 0, have nothing to hand out
                // and are passed over; the count after the loop makes sure that enough are left to
                // check.
                if (fat.IsDeleted() || fat.GetInteger("CODAGE") == 0 || fat.GetDouble("TPROV") == 0)
                    continue;
                ++con_agente;
                agenti.insert(fat.GetInteger("CODAGE"));
                const auto k = std::tuple{int(fat.GetLong("NUMERO")), fat.GetDate("DATA"), fat.GetInteger("CODAGE")};
                // The head of a credit note carries its commission as a positive amount while its
                // shares are negative: with TPROV 12,40 the shares must add up to -12,40.
                const double segno = fat.GetTrimString("TIPO_CAUSA").toUpper() == u"N" ? -1 : 1;
                EXPECT_NEAR(quote[k], segno * fat.GetDouble("TPROV"), 0.005) << y << " " << std::get<0>(k);
            }
        }
        EXPECT_GT(con_agente, 10);
        EXPECT_EQ(agenti, (std::set<int>{1, 2}));
    }

    // Each agent's first two months consolidated (of the working year, else
    // of the one before): the first paid in half,
    // what is left of it carried into the second as the earlier residual.
    {
        Tabella agetot;
        agetot.Apri_in(text(home / "dati" / "BELLINI"), QStringLiteral("AGETOT.DBF"), {}, false, false);
        // Year and month are joined into one number, March 2024 giving 202403, so the inner map is
        // sorted by time even across a change of year. The four amounts are reached by position, 0
        // for TRPR to 3 for TRES.
        std::map<int, std::map<int, std::array<double, 4>>> mesi; // agent, yyyymm: TRPR TGEN TPAG TRES
        for (agetot.GoTop(); !agetot.Eof(); agetot.Skip())
            if (!agetot.IsDeleted())
                mesi[agetot.GetInteger("AGENTE")][agetot.GetInteger("ANNO") * 100 + agetot.GetInteger("MESE")] = {
                    agetot.GetDouble("TRPR"), agetot.GetDouble("TGEN"), agetot.GetDouble("TPAG"),
                    agetot.GetDouble("TRES")};
        EXPECT_EQ(mesi.size(), 2u);
        for (const auto &[agente, m] : mesi) {
            ASSERT_EQ(m.size(), 2u) << agente;
            // The first two entries of the sorted map are the earlier and the later month.
            // std::next needs the second to exist, which the assertion on the size has just made
            // sure of.
            const auto &primo = m.begin()->second, &secondo = std::next(m.begin())->second;
            EXPECT_GT(primo[2], 0) << agente;
            EXPECT_NEAR(primo[3], primo[1] - primo[2], 0.005) << agente;
            EXPECT_GT(primo[3], 0) << agente;
            EXPECT_NEAR(secondo[0], primo[3], 0.005) << agente;
        }
    }
    // The overdue page of that year's statement: each agent's customers owe
    // the whole of their first invoice, due a month after it; and the
    // statements' folder is named inside the installation, so a moved
    // demo keeps its consolidation.
    {
        // The year is taken from the consolidated rows themselves, so the tables opened next are
        // those of the year the demo really consolidated, whichever it chose.
        int anno = 0;
        {
            Tabella agetot;
            agetot.Apri_in(text(home / "dati" / "BELLINI"), QStringLiteral("AGETOT.DBF"), {}, false, false);
            for (agetot.GoTop(); !agetot.Eof(); agetot.Skip())
                if (!agetot.IsDeleted())
                    anno = agetot.GetInteger("ANNO");
        }
        ASSERT_GT(anno, 0);
        const QString area = text(home / "dati" / "BELLINI" / std::to_string(anno));
        Tabella scadenze, clienti, fat;
        scadenze.Apri_in(area, QStringLiteral("SCADENZE.DBF"), {QStringLiteral("SCADENZE.NTX")}, false, false);
        clienti.Apri_in(area, QStringLiteral("CLIENTI.DBF"), {}, false, false);
        fat.Apri_in(area, QStringLiteral("FATTURE.DBF"), {}, false, false);
        // Totals of the invoices of kind F by number and date, read straight from the table. They
        // are the amounts the overdue rows are compared with later.
        std::map<std::pair<int, QDate>, double> totale; // invoice number and date: TGEN
        for (fat.GoTop(); !fat.Eof(); fat.Skip())
            if (!fat.IsDeleted() && fat.GetTrimString("TIPO_CAUSA") == u"F")
                totale[{int(fat.GetLong("NUMERO")), fat.GetDate("DATA")}] = fat.GetDouble("TGEN");
        // The result of a commission run built by hand with just the two agents, in place of
        // running the whole calculation. The function gets it as its input and also writes to it:
        // tsca of each agent is read from r after the call.
        Risultato_provvigioni r;
        for (const int agente : {1, 2}) {
            Agente_provvigioni a;
            a.agente = agente;
            a.nomecodi = QStringLiteral("AGENTE - %1").arg(agente);
            a.tgen = 1e6;
            r.agenti.push_back(a);
        }
        std::vector<Scaduto_agente> righe;
        ASSERT_TRUE(Calcola_scaduto_provvigioni(r, {&scadenze, &clienti, 1, QDate(anno, 12, 31), 0}, righe));
        if (Anno_avviato(anno)) {
            std::set<QString> con_scaduto;
            for (const Scaduto_agente &x : righe) {
                con_scaduto.insert(x.nominativo);
                // The due date is worked out from the document's own date with addMonths, which
                // takes the last day when the month is shorter: 31 January gives 28 or 29
                // February.
                EXPECT_EQ(x.scadenza, x.datadoc.addMonths(1)) << x.numdoc;
                // An overdue row whose invoice is not among those of kind F would be compared with
                // 0, and the check that follows asks for more than 0, so such a row can't pass.
                EXPECT_NEAR(x.scaduto, (totale[{x.numdoc, x.datadoc}]), 0.005) << x.numdoc;
                EXPECT_GT(x.scaduto, 0) << x.numdoc;
            }
            EXPECT_EQ(con_scaduto.size(), 2u);
            for (const Agente_provvigioni &a : r.agenti)
                EXPECT_GT(a.tsca, 0) << a.agente;
        }

        // The setting itself must hold a relative path. Were it absolute, it would still name the
        // old place once the installation is moved, which the next step does for real.
        const IniFile ini(home / "CONTROLLI" / "SSAGEPRO.ini");
        EXPECT_EQ(ini.readString(QStringLiteral("CONSOLIDA"), QStringLiteral("AREAREPORT")),
                  QStringLiteral("locale/REPORT AGENTI"));
        // The whole installation is renamed and the options are read from its new place: the
        // relative folder has to come out as a full path below "spostata".
        const fs::path altrove = fs::path(dir.path().toStdString()) / "spostata";
        fs::rename(home, altrove);
        {
            // The session lives in this block alone, so it has ended before the folder gets its
            // first name back. The move back is needed too, because the checks that follow read
            // from home again.
            test::Sessione_prova sessione;
            Sessione_corrente().Cartella_programma = text(altrove);
            const Opzioni_provvigioni o = Leggi_opzioni_provvigioni(anno);
            EXPECT_TRUE(o.consolida);
            EXPECT_EQ(o.area_report, text(altrove / "locale" / "REPORT AGENTI"));
        }
        fs::rename(altrove, home);
    }
    // The partner files are offered: the settings with their folders, a
    // customer of the TEMRA exchange whose deferred invoices name each
    // transport document before its goods, as the export reads them, and a
    // customer of GORLAT's who bought its products.
    {
        for (const char *ini : {"filtemra.ini", "CONTROLLI/GORLAT.ini", "Packinglist.ini"})
            EXPECT_TRUE(fs::exists(home / ini)) << ini;
        EXPECT_TRUE(fs::is_directory(home / "EXPORT" / "GORLAT"));
        // The year's first deferred invoices come at the end of January.
        if (QDate::currentDate().dayOfYear() <= 40)
            return;
        // Reached from 10 February on, day 41 of the year; before that the return above ends the
        // test, and these partner checks, the last of it, do not run.
        const QString area = text(home / "dati" / "BELLINI" / std::to_string(corrente));
        Tabella cli, fat, mov;
        cli.Apri_in(area, QStringLiteral("CLIENTI.DBF"), {}, false, false);
        fat.Apri_in(area, QStringLiteral("FATTURE.DBF"), {}, false, false);
        mov.Apri_in(area, QStringLiteral("FATMOV.DBF"), {}, false, false);
        std::set<std::pair<int, int>> temra;
        for (cli.GoTop(); !cli.Eof(); cli.Skip())
            if (!cli.IsDeleted() && cli.GetTrimString("GRUPPO") == u"TE0417")
                temra.insert({cli.GetInteger("MMCC"), cli.GetInteger("SSSS")});
        ASSERT_EQ(temra.size(), 1u);
        // Number, date and causal together identify an invoice in FATTURE as in FATMOV, so the
        // lines are tied to their head by this triple.
        std::set<std::tuple<int, QDate, int>> differite;
        for (fat.GoTop(); !fat.Eof(); fat.Skip())
            if (!fat.IsDeleted() && temra.count({fat.GetInteger("MMCC"), fat.GetInteger("SSSS")}) &&
                fat.GetTrimString("TIPO_CAUSA") == u"R")
                differite.insert({int(fat.GetLong("NUMERO")), fat.GetDate("DATA"), fat.GetInteger("CODCAUSA")});
        EXPECT_GE(differite.size(), 2u);
        // The check depends on the order of reading. FATMOV is read in the order of its records,
        // and a goods line passes only if a line with code ".3" and a text beginning "DDT N. " was
        // met earlier for the same invoice. An invoice not yet in the map reads as false.
        std::map<std::tuple<int, QDate, int>, bool> riferito; // a DDT named before the goods so far
        int merci = 0;
        for (mov.GoTop(); !mov.Eof(); mov.Skip()) {
            const auto k = std::tuple{int(mov.GetLong("NUMERO")), mov.GetDate("DATA"), mov.GetInteger("CODCAUSA")};
            if (mov.IsDeleted() || !differite.count(k))
                continue;
            if (mov.GetTrimString("ARTICOLO") == u".3" && mov.GetTrimString("DESC").startsWith(u"DDT N. "))
                riferito[k] = true;
            if (mov.GetTrimString("TIPO") == u"A") {
                ++merci;
                EXPECT_TRUE(riferito[k]) << std::get<0>(k);
            }
        }
        EXPECT_GT(merci, 0);
        // GORLAT: a customer taking part bought the producer's products.
        Tabella art;
        art.Apri_in(area, QStringLiteral("ARTICOLI.DBF"), {}, false, false);
        // The producer's articles, recognised by TIPO_PROD and STATUSC together. Codes are kept in
        // upper case, as are those of the invoice lines compared with them below.
        std::set<QString> prodotti;
        for (art.GoTop(); !art.Eof(); art.Skip())
            if (!art.IsDeleted() && art.GetTrimString("TIPO_PROD") == u"L" && art.GetTrimString("STATUSC") == u"GOR")
                prodotti.insert(art.GetTrimString("CODICE").toUpper());
        EXPECT_FALSE(prodotti.empty());
        // cli and mov are walked a second time, from GoTop, for another question. The assertion on
        // exactly one taking part keeps the count of sales tied to a single customer.
        std::set<std::pair<int, int>> aderenti;
        for (cli.GoTop(); !cli.Eof(); cli.Skip())
            if (!cli.IsDeleted() && cli.GetTrimString("SWIFT") == u"GORLAT")
                aderenti.insert({cli.GetInteger("MMCC"), cli.GetInteger("SSSS")});
        ASSERT_EQ(aderenti.size(), 1u);
        int vendute = 0;
        for (mov.GoTop(); !mov.Eof(); mov.Skip())
            if (!mov.IsDeleted() && aderenti.count({mov.GetInteger("MMCC"), mov.GetInteger("SSSS")}) &&
                prodotti.count(mov.GetTrimString("ARTICOLO").toUpper()))
                ++vendute;
        EXPECT_GT(vendute, 0);
    }
}

TEST(VornTool, VerifyFindsAStaleIndexAndReindexMendsIt)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    const fs::path dbf = folder / "GRUPPI.DBF", ntx = folder / "GRUPPI.NTX";
    {
        Table t;
        t.CreateNew(dbf);
        t.CreateField("CODICE", 'C', 10);
        t.CreateField("DESC", 'C', 30);
        t.CreateExec();
        // The table is opened for exclusive use, since an index is built and records are added;
        // the same options serve for the second opening below.
        Table::OpenOptions excl;
        excl.exclusive = true;
        t.Open(dbf, {}, excl);
        // The index is made while the table is still empty and stays open, so VITI and BULL enter
        // it as they are written. It is thus correct up to the Close.
        t.Index(ntx, "CODICE");
        for (const char *code : {"VITI", "BULL"}) {
            t.AppendBlank();
            t.ReplaceString("CODICE", code);
            t.Commit();
        }
        t.Close();
        // A record written without the index: the NTX is now stale.
        t.Open(dbf, {}, excl);
        t.AppendBlank();
        t.ReplaceString("CODICE", "DADI");
        t.Commit();
        t.Close();
    }

    // A defect gives exit code 1 with the name of the index on standard error. The same command
    // after reindex must give 0 and report the index as correct on standard output.
    const Result bad = tool({"verify", text(dbf), text(ntx)});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.contains("GRUPPI.NTX")) << bad.err.toStdString();

    const Result fix = tool({"reindex", text(dbf), text(ntx)});
    EXPECT_EQ(fix.code, 0) << fix.err.toStdString();
    const Result good = tool({"verify", text(dbf), text(ntx)});
    EXPECT_EQ(good.code, 0) << good.err.toStdString();
    EXPECT_TRUE(good.out.contains("GRUPPI.NTX: corretto"));

    // The dump follows the records and not the index: VITI, written first, comes before BULL. The
    // limit of 2 leaves out DADI, the third record.
    const Result dump = tool({"dump", text(dbf), "--limit", "2"});
    EXPECT_EQ(dump.code, 0) << dump.err.toStdString();
    EXPECT_TRUE(dump.out.startsWith("Record  | CODICE | DESC\n")) << dump.out.toStdString();
    EXPECT_TRUE(dump.out.contains("     1  | VITI | \n     2  | BULL | \n")) << dump.out.toStdString();
    EXPECT_FALSE(dump.out.contains("DADI"));
}

// A damaged field name: the table is dumped as it is, after a warning that
// names the fields of its schema the file lacks.
TEST(VornTool, DumpNamesTheFieldsADamagedTableLacks)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    schematest::writeSmallSchema(folder / "schema");
    const fs::path dbf = folder / "GRUPPI.DBF";
    // One damaged byte and what the dump must say of it. In a DBF the 32-byte head is followed by
    // 32-byte field descriptors that begin with the name: offset 32 + 5 is the sixth letter of
    // CODICE, offset 64 the first of DESC. There 'D' ^ 0x10 is 0x44 ^ 0x10 = 0x54, a 'T', hence
    // TESC.
    struct Case
    {
        long offset;
        unsigned char byte;
        const char *header, *err;
    } cases[] = {
        {32 + 5, 0xD4, "Record  | CODICÈ | DESC\n", "ATTENZIONE: Campo CODICE inesistente nella tabella GRUPPI.DBF.\n"},
        {64 + 0, 'D' ^ 0x10, "Record  | CODICE | TESC\n",
         "ATTENZIONE: Campo DESC inesistente nella tabella GRUPPI.DBF.\n"},
    };
    for (const Case &c : cases) {
        {
            Table t;
            // The table is made anew in each round, so the damage of the first case is gone before
            // the second is applied.
            t.CreateNew(dbf);
            t.CreateField("CODICE", 'C', 10);
            t.CreateField("DESC", 'C', 40);
            t.CreateExec();
            t.Open(dbf);
            t.AppendBlank();
            t.ReplaceString("CODICE", "VITI");
            t.ReplaceString("DESC", "Viti inox");
            t.Commit();
            t.Close();
        }
        // "r+b" opens the file for changing without emptying it, so a single byte is overwritten
        // and the rest stays as the table wrote it.
        std::FILE *f = std::fopen(dbf.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fseek(f, c.offset, SEEK_SET);
        std::fputc(c.byte, f);
        std::fclose(f);
        const Result r = tool({"dump", text(dbf), "--schema", text(folder / "schema")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // Compared in full, not by a search: the warning must name the one missing field and say
        // nothing more. The exit code stays 0, because the dump itself succeeds.
        EXPECT_EQ(r.err, QString::fromUtf8(c.err));
        // The values come out whole under the altered heading: the damage is in a name, while
        // types and widths, which locate the data in the record, are untouched.
        EXPECT_EQ(r.out, QString::fromUtf8(c.header) + QStringLiteral("     1  | VITI | Viti inox\n"));
    }
}

TEST(VornTool, WrongUseAndBadFilesGiveItalianErrors)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    // A file with the right extension and a few bytes of text in it. It exists and can be opened,
    // unlike MANCA.DBF, so the two cases take different ways to an error that names the file.
    std::FILE *f = std::fopen((folder / "ROTTA.DBF").c_str(), "wb");
    std::fputs("non una tabella", f);
    std::fclose(f);

    // The two exit codes part the kinds of error: 2 when the command line itself is wrong, as with
    // an unknown command or a limit that is no number, and 1 when the command was understood but
    // its work could not be done.
    struct Case
    {
        QStringList args;
        int code;
        const char *err;
    } cases[] = {
        {{"sconosciuto"}, 2, "comando sconosciuto"},
        {{"dump", "x.dbf", "--limit", "tanti"}, 2, "valore non valido per --limit"},
        {{"info", text(folder)}, 1, "Vorn.ini inesistente"},
        {{"list", text(folder / "MANCA.DBF")}, 1, "MANCA.DBF"},
        {{"list", text(folder / "ROTTA.DBF")}, 1, "ROTTA.DBF"},
        {{"create-area", text(folder / "a"), "anno"}, 1, "tipo di area sconosciuto"},
    };
    for (const Case &c : cases) {
        const Result r = tool(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
}

TEST(VornTool, CreateInstallEndsWithAWayIn)
{
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "nuova";
    // The passwords appear in this output alone, so everything below is read from r.out and then
    // checked against the installation, which holds them in a form that can be verified.
    const Result r = tool({"create-install", text(home)});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The administrator's login password, printed once, is the one stored.
    const QRegularExpression riga(QStringLiteral("Primo accesso: utente ADMIN, password ([A-Z0-9]+)\\n"));
    // The pattern ends with the newline, so the capture is the whole password; a character outside
    // A-Z and 0-9 would keep it from matching at all.
    const QRegularExpressionMatch m = riga.match(r.out);
    ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
    const QString password = m.captured(1);
    EXPECT_LE(password.size(), 10); // the login edit takes 10 upper-case characters
    EXPECT_TRUE(verifyInstallPassword(home, QLatin1String(kSecretAdministrator), password));
    // The codes the administrator prompts ask are printed and stored (hashed) too.
    const std::pair<const char *, const char *> codici[] = {{"Password di amministratore", kSecretInitialAdministrator},
                                                            {"Password di secondo livello", kSecretSecondLevel},
                                                            {"Codice servizio SQL", kSecretSqlService},
                                                            {"Codice servizio utenti", kSecretUsersService}};
    for (const auto &[riga, segreto] : codici) {
        // The same reading for the other codes, with the label placed in front of the pattern.
        // Each label goes with the secret it must open, so two codes printed under each other's
        // label would fail the verification.
        const QRegularExpressionMatch c =
            QRegularExpression(QLatin1String(riga) + QStringLiteral(": ([A-Z0-9]+)\\n")).match(r.out);
        ASSERT_TRUE(c.hasMatch()) << riga;
        EXPECT_LE(c.captured(1).size(), 8) << riga; // the prompts' edit takes 8
        EXPECT_TRUE(verifyInstallPassword(home, QLatin1String(segreto), c.captured(1))) << segreto;
    }
}

// The demo user opens the counter sale: the settings the demo typed name the
// working year's causals, so the form is ready; a sale typed and confirmed
// is stored with the next receipt number.
TEST(VornDemo, CounterSaleOpensReadyAndConfirmsASale)
{
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    const Result demo = run("demo/vorndemo", {text(home), QStringLiteral("--ridotta")});
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    const int anno = QDate::currentDate().year();
    // Created before Sessione_demo, which points the program to the demo's folder for the current
    // year and returns the path of that year's tables.
    test::Sessione_prova sessione;
    const fs::path cartella = Sessione_demo(home, anno);

    // Every user has a retail causal of kind V and an invoice causal of kind F.
    Tabella cau, mag, movmag, movdet;
    cau.Apri_in(text(cartella), QStringLiteral("CAUSAMAG.DBF"), {}, false, false);
    int vendita = 0;
    for (const char *utente : {"DEMO", "MAGAZZINO", "ADMIN"}) {
        const Impostazioni_banco s = Leggi_impostazioni_banco(TFM_GESVFB::File_impostazioni(), QLatin1String(utente));
        ASSERT_GT(s.causale_vendita, 0) << utente;
        ASSERT_GT(s.causale_fattura, 0) << utente;
        // The causal's number in the settings is its record number, so Go reaches it without an
        // index. The same table object is moved twice, first to the retail causal and then to the
        // invoice one.
        cau.Go(uint32_t(s.causale_vendita));
        EXPECT_EQ(cau.GetTrimString("TIPO"), QStringLiteral("V")) << utente;
        cau.Go(uint32_t(s.causale_fattura));
        EXPECT_EQ(cau.GetTrimString("TIPO"), QStringLiteral("F")) << utente;
        EXPECT_EQ(cau.GetTrimString("TIPOCAU"), QStringLiteral("TD01")) << utente;
        EXPECT_GE(cau.GetInteger("CONTA_DC"), 1) << utente;
        // Overwritten in each round, so it ends with the causal of the last user listed. The sales
        // below are made as DEMO and compared with it, which asks that these users share the same
        // retail causal.
        vendita = s.causale_vendita;
    }
    cau.Close();
    mag.Apri_in(text(cartella), QStringLiteral("TAB_MAG.DBF"), {}, false, false);
    mag.GoTop();
    // The receipt counter before the form is used. The table is closed again and the number kept:
    // the form must propose this plus 1, and after two sales the counter must stand at this plus
    // 2.
    const int scontrini = mag.GetInteger("N_SCONTRI");
    mag.Close();

    // Takes the place of the message windows and records their texts. An empty list after a step
    // therefore means that the form raised no message, which the test asks after opening, after
    // each sale and after the change of kind.
    ui::ScriptedServices servizi;
    // The login's user and deposit (UTENTIMA).
    Sessione_corrente().Codice_utente = QStringLiteral("DEMO");
    Sessione_corrente().Deposito_utente = 1;
    TFM_GESVFB *f = ui::openForm(FM_GESVFB);
    ASSERT_NE(f, nullptr);
    showActive(f);
    pump();
    EXPECT_EQ(servizi.prompts.texts(), QStringList()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f->Tipo_documento(), QStringLiteral("V"));
    EXPECT_EQ(f->AE_NUMERO->text(), QString::number(scontrini + 1));
    // The first household article: 3,90 + 22 % = 4,76 a piece, two lines 9,52.
    for (int i = 0; i < 2; ++i) {
        // The code is typed and confirmed with Return as at the counter, and pump lets the pending
        // events run before the next piece. Doing it twice gives two lines of one piece, which the
        // stored sale is checked for.
        focusOn(f->ED_ARTICOLO);
        type(f->ED_ARTICOLO, QStringLiteral("CASA0001"));
        press(f->ED_ARTICOLO, Qt::Key_Return);
        pump();
    }
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 9,52"));
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(), QStringList()) << servizi.prompts.texts().join(u'|').toStdString();
    // The same two pieces again, the total rounded down to 9,50 with
    // "arrotonda importo": -0,02 on the demo's rounding code.
    for (int i = 0; i < 2; ++i) {
        focusOn(f->ED_ARTICOLO);
        type(f->ED_ARTICOLO, QStringLiteral("CASA0001"));
        press(f->ED_ARTICOLO, Qt::Key_Return);
        pump();
    }
    // The rounding button opens the on-screen keypad; the amount is keyed one character at a time,
    // the sign first, and confirmed with the keypad's own OK. The total becomes 9,52 - 0,02 = 9,50
    // before the sale is confirmed.
    ASSERT_TRUE(f->PN_ARROTONDA->isEnabled());
    f->PN_ARROTONDA->click();
    ASSERT_TRUE(f->PN_CALCOLA->isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    for (QChar c : QStringLiteral("±0,02"))
        f->PN_CALCOLA->press(QString(c));
    f->PN_CALCOLA->findChild<QPushButton *>(QStringLiteral("PN_CAL_OK"))->click();
    pump();
    EXPECT_EQ(f->LB_ARROTONDA->text(), QStringLiteral("€ -0,02"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 9,50"));
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(), QStringList()) << servizi.prompts.texts().join(u'|').toStdString();
    // The invoice kind passes too: its causal, its counter, the year's row.
    f->PN_TIPO_F->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(), QStringList()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f->Tipo_documento(), QStringLiteral("F"));
    // The form is closed before the tables are read, and the second sale was confirmed before the
    // change to the invoice kind, so nothing typed is left open.
    f->close();
    pump();

    movmag.Apri_in(text(cartella), QStringLiteral("MOVMAG.DBF"), {}, false, false);
    movdet.Apri_in(text(cartella), QStringLiteral("MOVDET.DBF"), {}, false, false);
    // Each sale's lines: CASA0001 pieces and the rounding amount.
    struct Righe_vendita
    {
        int pezzi = 0, arrotondamenti = 0;
        double arrotondamento = 0;
    };
    // Scans the detail lines of one movement, tied to it by N_REGISTRA, and returns a fresh count
    // at each call. Pieces are counted by line, so two lines of CASA0001 give 2.
    const auto righe_di = [&](int numero) {
        Righe_vendita r;
        for (movdet.GoTop(); !movdet.Eof(); movdet.Skip()) {
            if (movdet.IsDeleted() || movdet.GetInteger("N_REGISTRA") != numero)
                continue;
            if (movdet.GetTrimString("ARTICOLO") == u"CASA0001")
                ++r.pezzi;
            if (movdet.GetTrimString("ARTICOLO") == demo::Codice_arrotondamento_demo) {
                ++r.arrotondamenti;
                r.arrotondamento = movdet.GetDouble("IMPORTO");
                EXPECT_EQ(movdet.GetTrimString("TIPO"), QStringLiteral("V"));
            }
        }
        return r;
    };
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // The two sales are the last records of the table: with 20 records, k = 0 goes to 19 and k
        // = 1 to 20. This holds as long as nothing else writes a movement after them.
        movmag.Go(movmag.RecCount() - 1 + uint32_t(k));
        EXPECT_EQ(movmag.GetTrimString("TIPO"), QStringLiteral("V"));
        EXPECT_EQ(movmag.GetInteger("CAUSALE"), vendita);
        EXPECT_EQ(movmag.GetInteger("N_DOCUMENT"), scontrini + 1 + k);
        // 2 x 4,76 = 9,52; the second 9,52 - 0,02 = 9,50.
        EXPECT_DOUBLE_EQ(movmag.GetDouble("TGEN"), k == 0 ? 9.52 : 9.50);
        const Righe_vendita r = righe_di(movmag.GetInteger("N_REGISTRA"));
        EXPECT_EQ(r.pezzi, 2);
        // k doubles as the expected number of rounding lines: none in the first sale, one in the
        // second, with the amount -0,02.
        EXPECT_EQ(r.arrotondamenti, k);
        EXPECT_DOUBLE_EQ(r.arrotondamento, k == 0 ? 0 : -0.02);
    }
    mag.Apri_in(text(cartella), QStringLiteral("TAB_MAG.DBF"), {}, false, false);
    mag.GoTop();
    EXPECT_EQ(mag.GetInteger("N_SCONTRI"), scontrini + 2);
    // The rounding code as its form saved it.
    Tabella artvar;
    artvar.Apri_in(text(cartella), QStringLiteral("ARTVAR.DBF"), {}, false, false);
    bool trovato = false;
    // The scan ends at the first live record with the code; trovato then tells a missing code from
    // one saved with other values.
    for (artvar.GoTop(); !artvar.Eof() && !trovato; artvar.Skip()) {
        if (artvar.IsDeleted() || artvar.GetTrimString("CODICE") != demo::Codice_arrotondamento_demo)
            continue;
        trovato = true;
        EXPECT_EQ(artvar.GetInteger("TIPOCODICE"), 1);
        EXPECT_EQ(artvar.GetInteger("TIPOINP"), 1);
        EXPECT_EQ(artvar.GetTrimString("ALIQUOTA"), QStringLiteral("E15"));
    }
    EXPECT_TRUE(trovato);
}

// Customer turnover by years over the demo's two years, invoices alone:
// every customer's yearly sums are those of its counted invoices and
// credit notes, summed here straight from the tables.
TEST(VornDemo, CustomerTurnoverByYearsSumsTheDemoInvoices)
{
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    const Result demo = run("demo/vorndemo", {text(home), QStringLiteral("--ridotta")});
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    const int anno = QDate::currentDate().year();
    test::Sessione_prova sessione;
    ui::ScriptedServices servizi;
    const fs::path cartella = Sessione_demo(home, anno);

    // By hand: FATTURE of each year's area, causals counted for turnover,
    // credit notes (N, Z) negative, net goods not 0; a row goes to the year
    // of its own date.
    std::map<std::pair<int, int>, std::array<double, 6>> attesi;
    {
        for (int k = 0; k < 2; ++k) {
            // The year folders are siblings, so the earlier one is reached through the parent of
            // the current year's. A year without its invoices table is passed over and adds
            // nothing to the sums.
            const fs::path area = cartella.parent_path() / std::to_string(anno - k);
            if (!fs::exists(area / "FATTURE.DBF"))
                continue;
            // The year's own causals by their code (F.CODCAUSA = S.CODICE):
            // counted, credit note. The demo's codes differ between years.
            std::map<int, std::pair<bool, bool>> causali;
            Table cau;
            cau.Open(area / "CAUSAMAG.DBF");
            for (cau.GoTop(); !cau.Eof(); cau.Skip()) {
                const QString tipo = cau.GetTrimString("TIPO");
                // The first flag says that the causal counts for turnover, which either of the two
                // FATTURATO marks is enough for; the second that it is a credit note, kind N or Z.
                causali[cau.GetInteger("CODICE")] = {cau.GetTrimString("FATTURATO1") == u"S" ||
                                                         cau.GetTrimString("FATTURATO2") == u"S",
                                                     tipo == u"N" || tipo == u"Z"};
            }
            Table fat;
            fat.Open(area / "FATTURE.DBF");
            for (fat.GoTop(); !fat.Eof(); fat.Skip()) {
                const QDate d = fat.GetDate("DATA");
                const double netto = fat.GetDouble("TNET");
                const int anni = anno - d.year();
                // anni is the distance from the current year and also the place in the array of
                // six, so it has to lie between 0 and 5; a later date would give a negative index.
                // An invoice with no net goods is left out, so it can't create a customer with
                // empty sums.
                if (fat.IsDeleted() || anni < 0 || anni > 5 || netto == 0)
                    continue;
                const auto c = causali.find(fat.GetInteger("CODCAUSA"));
                if (c == causali.end() || !c->second.first)
                    continue;
                const double segno = c->second.second ? -1 : 1;
                // A customer met for the first time starts with six zeros. A credit note of 100,00
                // dated last year adds -100,00 at place 1, so a year's sum can also fall to zero
                // or below.
                attesi[{int(fat.GetLong("MMCC")), int(fat.GetLong("SSSS"))}][size_t(anni)] += segno * netto;
            }
        }
    }
    ASSERT_GE(attesi.size(), 3u);

    Richiesta_fatturati_clienti r;
    // The period is the whole current year, and the years asked for are this one and the one
    // before, newest first, the same order in which the sums by hand are placed.
    r.periodo = {.inizio = QDate(anno, 1, 1), .fine = QDate(anno, 12, 31)};
    r.anni = {anno, anno - 1};
    const Catena_fatturati c = Catena_fatturati_clienti(r);
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    ASSERT_TRUE(sql.connect()) << sql.lastError().toStdString();
    SqlRowSet righe;
    // The steps of the chain run in order on the same connection, each with its own values, and
    // all open into righe; after the loop it holds the rows of the last one, which are the result.
    for (const Fase_fatturati &f : c.fasi)
        ASSERT_TRUE(sql.open(f.righe, righe, f.valori)) << f.fase << " " << sql.lastError().toStdString();
    std::map<std::pair<int, int>, std::array<double, 6>> trovati;
    int anni_precedenti = 0;
    for (righe.first(); !righe.eof(); righe.next()) {
        std::array<double, 6> v{};
        // The columns are numbered from 1 and the array from 0: IMPFAT1 goes to place 0, the
        // current year, and IMPFAT2 to place 1, the year before.
        for (size_t k = 0; k < 6; ++k)
            v[k] = righe.getDouble("IMPFAT" + std::to_string(k + 1));
        trovati[{int(righe.getInteger("MMCC")), int(righe.getInteger("SSSS"))}] = v;
        anni_precedenti += v[1] != 0 ? 1 : 0;
    }
    for (const auto &[cliente, v] : trovati)
        EXPECT_TRUE(attesi.count(cliente)) << cliente.first << "/" << cliente.second << " " << v[1];
    // The loop above makes sure that no unexpected customer was returned; with equal numbers of
    // customers the two sets are then the same.
    ASSERT_EQ(trovati.size(), attesi.size());
    // At least one customer must have turnover in the earlier year; otherwise the comparison could
    // agree on a second column made of zeros alone.
    EXPECT_GT(anni_precedenti, 0);
    for (const auto &[cliente, v] : attesi) {
        ASSERT_TRUE(trovati.count(cliente)) << cliente.first << "/" << cliente.second;
        // All six places are compared, also the four years not asked for, which must be 0 on both
        // sides. The tolerance is half a cent.
        for (size_t k = 0; k < 6; ++k)
            EXPECT_NEAR(trovati[cliente][k], v[k], 0.005) << cliente.first << "/" << cliente.second << " " << k;
    }
}
