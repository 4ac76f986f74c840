/*
 * Runs the two writers of transfer archives, for price lists and for blackboards, on small
 * hand-filled tables and inspects what they leave on disk. A test fills the source tables, calls a
 * writer with a folder for the copied tables and a path for the zip, then checks the files in that
 * folder and the entry names in the archive. The second test gives both writers the same folder,
 * so the blackboard copies left there end up in the price-list archive too. Extraction is then
 * tried with and without the list of optional names.
 */
#include "lib/area_fixture.h"
#include "lib/scambio/pacchetto_listini.h"
#include "lib/tabelle_prova.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"
#include "platform/zip/zip_archive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

using namespace vorn;
using namespace vorn::test;

namespace {

namespace fs = std::filesystem;

// Walks the table from the top to Eof, so the caller's position is lost: whoever wants to read a
// row afterwards has to call GoTop again. An empty table gives 0.
int righe(Table &t)
{
    int n = 0;
    for (t.GoTop(); !t.Eof(); t.Skip())
        ++n;
    return n;
}

} // namespace

TEST(PacchettoListini, SelectedArticlesGoWithTheirListsAndTheCodesTheyUseOnce)
{
    // Declared before the tables and so destroyed after them, since locals go in reverse order.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella articoli, listini, artagg, artnote, gruppi, tipostma, tipoprod, classi;
    const std::pair<Tabella *, const char *> tab[] = {
        {&articoli, "ARTICOLI"}, {&listini, "LISTINI"},   {&artagg, "ARTAGG"},     {&artnote, "ARTNOTE"},
        {&gruppi, "GRUPPI"},     {&tipostma, "TIPOSTMA"}, {&tipoprod, "TIPOPROD"}, {&classi, "CLASSI"}};
    for (const auto &[t, nome] : tab)
        apriTabella(*t, QString::fromLatin1(nome));
    // G1 is used by A1 and A2, G2 just by B9, which the selection leaves out: the exported groups
    // must come down to one row.
    aggiungi(gruppi, {{"CODICE", "G1"}, {"DESC", "FERRAMENTA"}});
    aggiungi(gruppi, {{"CODICE", "G2"}, {"DESC", "NON USATO"}});
    aggiungi(tipostma, {{"CODICE", "S1"}, {"DESC", "ATTIVO"}});
    aggiungi(tipostma, {{"CODICE", "K1"}, {"DESC", "CATEGORIA UNO"}});
    // Prices 1 and 7 sit in the article itself, while 8 and 30 come from its LISTINI row below.
    // STATUS and CATEGORIA both point into TIPOSTMA, so A1 alone accounts for two rows of that
    // table.
    aggiungi(articoli, {{"CODICE", "A1"},
                        {"DESC", "VITE"},
                        {"GRUPPO", "G1"},
                        {"STATUS", "S1"},
                        {"CATEGORIA", "K1"},
                        {"PREZZO_1", 10.0},
                        {"PREZZO_7", 17.0},
                        {"PROVVI_AGE", 3.0}});
    aggiungi(articoli, {{"CODICE", "A2"}, {"DESC", "DADO"}, {"GRUPPO", "G1"}, {"STATUS", "S1"}});
    aggiungi(articoli, {{"CODICE", "B9"}, {"DESC", "FUORI"}, {"GRUPPO", "G2"}});
    aggiungi(listini,
             {{"CODICE", "A1"}, {"PREZZO_8", 8.5}, {"PREZZO_30", 30.25}, {"SCONTOL_12", 4.0}, {"PROV_12", 9.0}});
    aggiungi(artagg, {{"CODICE", "A1"}, {"CODAGG", "8001"}});
    aggiungi(artagg, {{"CODICE", "A1"}, {"CODAGG", "8002"}});
    aggiungi(artagg, {{"CODICE", "B9"}, {"CODAGG", "9999"}});
    aggiungi(artnote, {{"CODICE", "A1"}, {"NOTE_A", "NOTA DI A1"}});

    QTemporaryDir trasferimento;
    const QString cartella = trasferimento.filePath(QStringLiteral("LISTINI"));
    const QString zip = trasferimento.filePath(QStringLiteral("Listini.Zip"));
    Esito_pacchetto_listini esito;
    // The range compares codes as text: A1 and A2 fall between A and A9, B9 comes after it. Two
    // articles are therefore expected.
    ASSERT_TRUE(Scrivi_pacchetto_listini({articoli, listini, artagg, artnote, gruppi, tipostma, tipoprod, classi},
                                         {.da = QStringLiteral("A"), .a = QStringLiteral("A9")}, cartella, zip, esito))
        << esito.errore.toStdString();
    EXPECT_EQ(esito.articoli, 2);
    // An empty end code, or a start above the end, selects nothing and
    // leaves the archive as it was.
    for (const auto &[da, a] : {std::pair{"A", ""}, std::pair{"B", "A9"}}) {
        // A fresh result for each case, so the message checked below cannot be left over from an
        // earlier call.
        Esito_pacchetto_listini vuoto;
        EXPECT_FALSE(Scrivi_pacchetto_listini({articoli, listini, artagg, artnote, gruppi, tipostma, tipoprod, classi},
                                              {.da = QString::fromLatin1(da), .a = QString::fromLatin1(a)}, cartella,
                                              zip, vuoto));
        EXPECT_EQ(vuoto.errore, QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        EXPECT_TRUE(QFile::exists(zip));
    }
    // An archive that cannot be written names the package.
    Esito_pacchetto_listini fallito;
    // The selection is the valid one used above, and the folder "manca" is never created: the
    // failure can come from the archive alone.
    EXPECT_FALSE(Scrivi_pacchetto_listini({articoli, listini, artagg, artnote, gruppi, tipostma, tipoprod, classi},
                                          {.da = QStringLiteral("A"), .a = QStringLiteral("A9")}, cartella,
                                          trasferimento.filePath(QStringLiteral("manca/Listini.Zip")), fallito));
    EXPECT_EQ(fallito.errore, QStringLiteral("Attenzione ! Errore nella generazione del file listini. Fine Lavoro"));
    // The previous run's tables are gone with the next one: build again.
    ASSERT_TRUE(Scrivi_pacchetto_listini({articoli, listini, artagg, artnote, gruppi, tipostma, tipoprod, classi},
                                         {.da = QStringLiteral("A"), .a = QStringLiteral("A9")}, cartella, zip, esito));

    Table arttra;
    arttra.Open(fs::path(QDir(cartella).filePath(QStringLiteral("_ARTTRA.DBF")).toStdString()));
    // Field positions count from 1, so 118 is also the last field. From PREZZO_8 at 50 to
    // RICARICO30 at 118 there are 69 fields, which makes three for each of the 23 lists from 8 to
    // 30.
    ASSERT_EQ(arttra.FieldCount(), 118);
    EXPECT_EQ(arttra.FieldName(50), QStringLiteral("PREZZO_8"));
    EXPECT_EQ(arttra.FieldName(118), QStringLiteral("RICARICO30"));
    arttra.GoTop();
    EXPECT_EQ(arttra.GetTrimString("CODICE"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(arttra.GetDouble("PREZZO_1"), 10);
    EXPECT_DOUBLE_EQ(arttra.GetDouble("PREZZO_7"), 17);
    EXPECT_DOUBLE_EQ(arttra.GetDouble("PROVVI_AGE"), 3);
    EXPECT_DOUBLE_EQ(arttra.GetDouble("PREZZO_8"), 8.5) << "lists 8 to 30 from LISTINI";
    EXPECT_DOUBLE_EQ(arttra.GetDouble("PREZZO_30"), 30.25);
    EXPECT_DOUBLE_EQ(arttra.GetDouble("SCONTOL_12"), 4);
    // FieldNum gives less than 1 for a name the table lacks. The source row has 9.0 in PROV_12, so
    // the field is left out although it had a value.
    EXPECT_LT(arttra.FieldNum("PROV_12"), 1) << "the commissions of lists 8 to 30 stay out";
    arttra.Skip();
    EXPECT_EQ(arttra.GetTrimString("CODICE"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(arttra.GetDouble("PREZZO_8"), 0) << "no LISTINI row";
    arttra.Skip();
    EXPECT_TRUE(arttra.Eof()) << "B9 is out of the range";

    auto tabella = [&cartella](const char *file, Table &t) {
        t.Open(fs::path(QDir(cartella).filePath(QString::fromLatin1(file)).toStdString()));
    };
    Table gru, tst, agg, nota;
    tabella("_GRUTRA.DBF", gru);
    EXPECT_EQ(righe(gru), 1) << "G1 once for both articles, G2 unused";
    EXPECT_GE(gru.FieldNum("ELIMINATO"), 1);
    tabella("_TSTTRA.DBF", tst);
    // S1 is the status of both articles but is written once; K1 is added by the category of A1.
    EXPECT_EQ(righe(tst), 2) << "status S1 and category K1";
    tabella("_ARTAGG.DBF", agg);
    EXPECT_EQ(righe(agg), 2) << "both codes of A1, none of B9";
    tabella("_ARTNOT.DBF", nota);
    ASSERT_EQ(righe(nota), 1);
    nota.GoTop();
    EXPECT_EQ(nota.GetTrimString("NOTE_A"), QStringLiteral("NOTA DI A1"));

    // The archive: the tables and the notes memo, no index file; it is
    // read back only through its expected entries.
    std::vector<std::string> voci;
    ASSERT_TRUE(zip::listEntries(fs::path(zip.toStdString()), voci));
    QStringList nomi;
    // Keeps what follows the last slash, so the comparison holds whether or not the entries carry
    // a folder: "LISTINI/_ARTTRA.DBF" would become "_ARTTRA.DBF". Both lists are sorted because
    // the order of the entries is not under test.
    for (const std::string &v : voci)
        nomi << QString::fromStdString(v).section(u'/', -1);
    nomi.sort();
    QStringList attese = Voci_pacchetto_listini();
    attese.sort();
    EXPECT_EQ(nomi, attese);
    QTemporaryDir arrivo;
    QString errore;
    EXPECT_TRUE(Estrai_archivio_controllato(zip, arrivo.path(), Voci_pacchetto_listini(), 64 << 20, errore))
        << errore.toStdString();
}

TEST(PacchettoListini, BlackboardsTravelWholeAndTheNextPriceListPackageMayCarryThem)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella lavagna, lavadet;
    apriTabella(lavagna, QStringLiteral("LAVAGNA"));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    aggiungi(lavagna, {{"CODICE", "L1"}, {"DESCRIZION", "BANCO FRIGO"}});
    aggiungi(lavadet, {{"CODICE", "L1"}, {"ARTICOLO", "A1"}});
    // The value returned is the record number, needed to go back to this row and lock it before
    // deleting it.
    const uint32_t tolta = aggiungi(lavadet, {{"CODICE", "L1"}, {"ARTICOLO", "A2"}});
    lavadet.Go(tolta);
    ASSERT_TRUE(lavadet.Rlock(tolta));
    lavadet.Delete();
    // The comparison further down reads LAVADET from disk, so the deletion has to be written out
    // before the package is made.
    lavadet.Commit();
    lavadet.Unlock(0);

    QTemporaryDir trasferimento;
    const QString cartella = trasferimento.filePath(QStringLiteral("LISTINI"));
    QDir().mkpath(cartella);
    {
        // A foreign file in the folder, to show that the blackboard archive takes its own two
        // tables and not whatever lies there. The block closes it before the writer runs.
        QFile altro(QDir(cartella).filePath(QStringLiteral("ALTRO.DBF")));
        ASSERT_TRUE(altro.open(QIODevice::WriteOnly));
        altro.write("x");
    }
    const QString zip = trasferimento.filePath(QStringLiteral("lavagna.Zip"));
    QString errore;
    // No tables are passed: the writer finds LAVAGNA and LAVADET by itself, which is why a damaged
    // file can be put in place of one of them later on.
    EXPECT_FALSE(
        Scrivi_pacchetto_lavagna(cartella, trasferimento.filePath(QStringLiteral("manca/lavagna.Zip")), errore));
    EXPECT_EQ(errore, QStringLiteral("Attenzione ! Errore nella generazione del file lavagna.zip. Fine Lavoro"));
    ASSERT_TRUE(Scrivi_pacchetto_lavagna(cartella, zip, errore)) << errore.toStdString();
    std::vector<std::string> voci;
    ASSERT_TRUE(zip::listEntries(fs::path(zip.toStdString()), voci));
    QStringList nomi;
    for (const std::string &v : voci)
        nomi << QString::fromStdString(v).section(u'/', -1);
    nomi.sort();
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("_LAVADET.DBF"), QStringLiteral("_LAVAGNA.DBF")}));
    // Byte for byte: the deleted line travels too.
    auto byte = [](const QString &f) {
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // A file that does not open fails the test here and yields an empty array.
        QFile x(f);
        EXPECT_TRUE(x.open(QIODevice::ReadOnly)) << f.toStdString();
        return x.readAll();
    };
    // Deleting a DBF record just marks it, so a copy made row by row that skipped marked rows
    // would differ from the source here.
    EXPECT_EQ(byte(QDir(cartella).filePath(QStringLiteral("_LAVADET.DBF"))),
              byte(QString::fromStdString(lavadet.FilePath().string())));

    // A blackboard file there that is no table: said so, not "inesistente".
    {
        const QString vero = QString::fromStdString(lavadet.FilePath().string());
        // The path is taken before closing, and the table is closed before its file is renamed
        // under it.
        lavadet.Close();
        ASSERT_TRUE(QFile::rename(vero, vero + QStringLiteral(".via")));
        QFile rotto(vero);
        ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
        rotto.write("x");
        // Closed explicitly because the object lives until the end of the block: the byte must be
        // on disk when the writer tries to open the table.
        rotto.close();
        EXPECT_FALSE(Scrivi_pacchetto_lavagna(cartella, zip, errore));
        EXPECT_EQ(errore, QStringLiteral("ATTENZIONE ! Impossibile aprire il file LAVADET.DBF. Fine Lavoro"));
        // QFile::rename does not overwrite, so the damaged file has to go before the real one gets
        // its name back.
        ASSERT_TRUE(QFile::remove(vero));
        ASSERT_TRUE(QFile::rename(vero + QStringLiteral(".via"), vero));
        apriTabella(lavadet, QStringLiteral("LAVADET"));
    }

    // A price-list archive holding the copies: taken only when they are
    // allowed besides its tables.
    QFile::remove(QDir(cartella).filePath(QStringLiteral("ALTRO.DBF")));
    Tabella articoli, listini, artagg, artnote, gruppi, tipostma, tipoprod, classi;
    const std::pair<Tabella *, const char *> tab[] = {
        {&articoli, "ARTICOLI"}, {&listini, "LISTINI"},   {&artagg, "ARTAGG"},     {&artnote, "ARTNOTE"},
        {&gruppi, "GRUPPI"},     {&tipostma, "TIPOSTMA"}, {&tipoprod, "TIPOPROD"}, {&classi, "CLASSI"}};
    for (const auto &[t, nome] : tab)
        apriTabella(*t, QString::fromLatin1(nome));
    aggiungi(articoli, {{"CODICE", "A1"}, {"DESC", "VITE"}});
    const QString listini_zip = trasferimento.filePath(QStringLiteral("Listini.Zip"));
    Esito_pacchetto_listini esito;
    // Uses the folder where _LAVADET.DBF and _LAVAGNA.DBF were left by the blackboard writer.
    // Apart from the one article the source tables are empty, and the package is still made.
    ASSERT_TRUE(Scrivi_pacchetto_listini({articoli, listini, artagg, artnote, gruppi, tipostma, tipoprod, classi},
                                         {.da = QStringLiteral("A"), .a = QStringLiteral("Z")}, cartella, listini_zip,
                                         esito))
        << esito.errore.toStdString();
    QTemporaryDir arrivo;
    EXPECT_FALSE(Estrai_archivio_controllato(listini_zip, arrivo.path(), Voci_pacchetto_listini(), 64 << 20, errore));
    // Either name will do, since which one is met first depends on the order of the entries.
    EXPECT_TRUE(errore.endsWith(QStringLiteral("_LAVADET.DBF non è previsto.")) ||
                errore.endsWith(QStringLiteral("_LAVAGNA.DBF non è previsto.")))
        << errore.toStdString();
    EXPECT_TRUE(Estrai_archivio_controllato(listini_zip, arrivo.path(), Voci_pacchetto_listini(), 64 << 20, errore,
                                            Voci_facoltative_listini()))
        << errore.toStdString();
    // The optional table is really extracted, not just tolerated in the archive.
    EXPECT_TRUE(QFile::exists(QDir(arrivo.path()).filePath(QStringLiteral("_LAVAGNA.DBF"))));
}
