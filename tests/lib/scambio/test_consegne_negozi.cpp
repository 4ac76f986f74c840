/*
 * Exercises the transfer of transport documents from a head office to its shops, on real tables
 * under temporary folders. One fixture plays the head office and leaves a zipped package in a
 * folder. The other plays the shop, which checks the package and then loads it as a stock
 * movement. The check unpacks the archive, so it comes before a load that is meant to succeed, and
 * a load that succeeds removes the package. One test sends the package through a local FTP peer,
 * and two others fork processes to try competing and killed loads. Where both fixtures appear, the
 * head office's scope ends before the shop's begins.
 */
#include "lib/area_fixture.h"
#include "lib/documenti/registrazione.h"
#include "lib/ripristini/uccisioni_tabelle.h"
#include "lib/scambio/consegne_negozi.h"
#include "lib/scambio/trasporto_agenti.h"
#include "lib/tabelle_prova.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"
#include "platform/zip/zip_archive.h"
#include "support/ftp_peer.h"
#include "tests/platform/table/crash_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

namespace fs = std::filesystem;

// The name encodes shop 3, document 17 and 5 March 2025, which are the values of the first
// document the Sede fixture writes. Change one and the other must follow, or the tests look for a
// file nobody made.
const QString kNome = QStringLiteral("03 DDT 000017 DEL 05.03.2025");

// The tables both sides use, opened through the catalogue.
struct Tabelle_area
{
    Tabella bolle, bolmov, causamag, articoli, listini, gruppi, tipostma, tipoprod, classi, negozi, movmag, movdet,
        depositi, tab_mag, fornitor;

    Tabelle_area()
    {
        // Pairs each handle with its catalogue name. A table added as a member but not listed here
        // would stay unopened and fail at its first use.
        const std::pair<Tabella *, const char *> tabelle[] = {
            {&bolle, "BOLLE"},       {&bolmov, "BOLMOV"},   {&causamag, "CAUSAMAG"}, {&articoli, "ARTICOLI"},
            {&listini, "LISTINI"},   {&gruppi, "GRUPPI"},   {&tipostma, "TIPOSTMA"}, {&tipoprod, "TIPOPROD"},
            {&classi, "CLASSI"},     {&negozi, "NEGOZI"},   {&movmag, "MOVMAG"},     {&movdet, "MOVDET"},
            {&depositi, "DEPOSITI"}, {&tab_mag, "TAB_MAG"}, {&fornitor, "FORNITOR"},
        };
        for (const auto &[t, nome] : tabelle)
            apriTabella(*t, QString::fromLatin1(nome));
    }
    // The initialiser is positional and its entries share the type Tabella, so two of them swapped
    // would still compile and send rows to the wrong table. Keep the order of the target struct's
    // fields.
    Tabelle_sede_negozi sede()
    {
        return {bolle, bolmov, causamag, articoli, listini, gruppi, tipostma, tipoprod, classi};
    }
    // The same positional rule holds here, but the order differs from the head office's: articles
    // follow the movements, and CAUSAMAG comes next to last.
    Tabelle_negozio negozio()
    {
        return {movmag,   movdet,   articoli, listini, gruppi,   classi,
                tipostma, tipoprod, depositi, tab_mag, causamag, fornitor};
    }
    // Causal 1 the head office's DDT, causal 2 the shop's load.
    void causali()
    {
        // The rows carry no number of their own. Their position gives it: the documents refer to
        // causal 1 and shop 3 to causal 2, so these two insertions must keep their order and come
        // first in the table.
        aggiungi(causamag, {{"DESC", QStringLiteral("DDT A NEGOZI")},
                            {"TIPO", QStringLiteral("B")},
                            {"CLI_FOR", QStringLiteral("C")},
                            {"SELARTICO", QStringLiteral("A")}});
        aggiungi(causamag, {{"DESC", QStringLiteral("CARICO DA SEDE")},
                            {"TIPO", QStringLiteral("C")},
                            {"CLI_FOR", QStringLiteral("F")},
                            {"SELARTICO", QStringLiteral("A")},
                            {"CAR_QTA", QStringLiteral("+")},
                            {"GIACENZA", QStringLiteral("+")},
                            {"CAR_VALORE", QStringLiteral("+")},
                            {"COSTO_ULT", QStringLiteral("S")}});
    }
    // Both sides use this same row. Account 501/3 is the shop as the head office's customer, by
    // which its documents are found; 401/1 is the head office as the shop's supplier, which the
    // package carries instead.
    void negozio_3(const QString &cartella)
    {
        aggiungi(negozi, {{"NUMERO", 3},
                          {"DESC", QStringLiteral("NEGOZIO CENTRO")},
                          {"MMCC_CLI", 501},
                          {"SSSS_CLI", 3},
                          {"MMCC_FOR", 401},
                          {"SSSS_FOR", 1},
                          {"NEDISCOARC", QStringLiteral("C")},
                          {"NEAREAARC", cartella},
                          {"CAUSACARIC", 2}});
    }
};

// The head office with its documents ready to be sent. Members are built in the order declared, so
// the work area exists before the tables are opened in it, and it is destroyed after them.
struct Sede
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabelle_area t;
    Tabella lavoro{QStringLiteral("_NEGDDT")};

    explicit Sede(const QString &cartella_negozio)
    {
        t.causali();
        t.negozio_3(cartella_negozio);
        // Not offered: the folder is missing, an account is 0.
        aggiungi(t.negozi, {{"NUMERO", 4},
                            {"MMCC_CLI", 501},
                            {"SSSS_CLI", 4},
                            {"MMCC_FOR", 401},
                            {"SSSS_FOR", 1},
                            {"NEDISCOARC", QStringLiteral("C")},
                            {"NEAREAARC", cartella_negozio + QStringLiteral("/manca")}});
        // The folder is the valid one here and the supplier account alone is zero, so leaving shop
        // 5 out can be due to nothing but that zero.
        aggiungi(t.negozi, {{"NUMERO", 5},
                            {"MMCC_CLI", 501},
                            {"SSSS_CLI", 5},
                            {"MMCC_FOR", 0},
                            {"SSSS_FOR", 1},
                            {"NEDISCOARC", QStringLiteral("C")},
                            {"NEAREAARC", cartella_negozio}});
        // The group stores its status as "s1" while TIPOSTMA holds "S1". The package must keep
        // "s1" as stored and still find the description ATTIVO, so the lookup has to bridge the
        // difference in case.
        aggiungi(t.gruppi, {{"CODICE", QStringLiteral("G1")},
                            {"DESC", QStringLiteral("FERRAMENTA")},
                            {"STATUS", QStringLiteral("s1")},
                            {"CLASSE", QStringLiteral("C1")},
                            {"UNITA_MISU", QStringLiteral("PZ")}});
        aggiungi(t.tipostma, {{"CODICE", QStringLiteral("S1")}, {"DESC", QStringLiteral("ATTIVO")}});
        aggiungi(t.classi, {{"CODICE", QStringLiteral("C1")}, {"DESC", QStringLiteral("MINUTERIA")}});
        aggiungi(t.articoli, {{"CODICE", QStringLiteral("X1")},
                              {"DESC", QStringLiteral("VITE M6")},
                              {"GRUPPO", QStringLiteral("G1")},
                              {"STATUS", QStringLiteral("S1")},
                              {"CLASSE", QStringLiteral("C1")},
                              {"UNITA_MISU", QStringLiteral("PZ")},
                              {"ALIQUOTA", QStringLiteral("22")},
                              {"PREZZO_1", 10.0},
                              {"SCONTOL_1", 2.0},
                              {"COSTO_ULT", 7.0},
                              {"CODICEBAR", QStringLiteral("8001234567890")}});
        // X2 has no group, class, status or LISTINI row. It shows that the package fields taken
        // from those tables stay empty or zero, and do not keep the values of X1 from the row
        // before.
        aggiungi(t.articoli, {{"CODICE", QStringLiteral("X2")},
                              {"DESC", QStringLiteral("DADO M6")},
                              {"UNITA_MISU", QStringLiteral("PZ")},
                              {"ALIQUOTA", QStringLiteral("22")},
                              {"PREZZO_1", 25.0}});
        aggiungi(t.listini, {{"CODICE", QStringLiteral("X1")}, {"PREZZO_12", 11.5}, {"SCONTOL_12", 5.0}});
        const QDate d(2025, 3, 5);
        // DDT 17 to shop 3: two article lines and a descriptive one.
        ddt(17, d, 501, 3, 150, 33, 183);
        riga(17, d, "A", "X1", "22", 12.5, 8, 10, 90);
        riga(17, d, "D", "", "", 0, 0, 0, 0);
        // The amounts add up: 12.5 x 8 less 10 % is 90, 3 x 20 is 60, together 150; VAT at 22 % is
        // 33 and the total 183. The tests expect these figures in the package and in the shop's
        // movement.
        riga(17, d, "A", "X2", "22", 3, 20, 0, 60);
        // DDT 18 to another customer; DDT 19 to shop 3 with a line without VAT code.
        ddt(18, d, 502, 1, 10, 2.2, 12.2);
        riga(18, d, "A", "X1", "22", 1, 10, 0, 10);
        ddt(19, d.addDays(1), 501, 3, 10, 2.2, 12.2);
        riga(19, d.addDays(1), "A", "X1", "", 1, 10, 0, 10);
        creaLavoro();
    }
    // Kept out of the constructor because a failed ASSERT returns from its function, which
    // GoogleTest allows just in functions returning void. A failure here ends this method, not the
    // test.
    void creaLavoro()
    {
        ASSERT_TRUE(Crea_tabella_lavoro(
            lavoro, Struttura_pacchetto_negozio(Sessione_corrente().Area_comune_2, QStringLiteral("_NEGDDT.DBF"))));
        ASSERT_TRUE(Apri_file_tabella(lavoro, true, QStringLiteral("_NEGDDT.DBF"), {},
                                      Sessione_corrente().Area_comune_2, true));
    }
    void ddt(int numero, const QDate &d, int mmcc, int ssss, double timp, double tiva, double tgen)
    {
        aggiungi(t.bolle, {{"NUMERO", numero},
                           {"DATA", d},
                           {"CODCAUSA", 1},
                           {"MMCC", mmcc},
                           {"SSSS", ssss},
                           {"TIMP", timp},
                           {"TIVA", tiva},
                           {"TGEN", tgen}});
    }
    // A line belongs to its document by number, date and causal, so the date passed must be the
    // header's. DDT 19 shifts both by one day for that reason.
    void riga(int numero, const QDate &d, const char *tipo, const char *articolo, const char *iva, double qta,
              double prezzo, double sconto1, double importo)
    {
        aggiungi(t.bolmov, {{"NUMERO", numero},
                            {"DATA", d},
                            {"CODCAUSA", 1},
                            {"TIPO", QString::fromLatin1(tipo)},
                            {"ARTICOLO", QString::fromLatin1(articolo)},
                            {"UM", QStringLiteral("PZ")},
                            {"IVA", QString::fromLatin1(iva)},
                            {"QTA", qta},
                            {"PREZZO", prezzo},
                            {"SCONTO1", sconto1},
                            {"IMPORTO", importo}});
    }
    // Packages of shop 3 written and zipped into its folder.
    std::vector<Ddt_negozio> trasferisci()
    {
        Negozio n;
        // EXPECT and not ASSERT, since this method returns a value. A failure is recorded and the
        // run goes on with whatever was read.
        EXPECT_TRUE(Trova_negozio(t.negozi, 3, n));
        std::vector<Ddt_negozio> esiti;
        EXPECT_TRUE(Scrivi_pacchetti_negozio(t.sede(), lavoro, n, {}, esiti));
        // Refused documents are in the list too, with their error and no package to compress.
        // Zipping them as well would report a second failure for a file that was never written.
        for (const Ddt_negozio &e : esiti)
            if (e.trasferito) {
                QString errore;
                EXPECT_TRUE(Comprimi_pacchetto_negozio(n.Cartella(), e.filegen, errore)) << errore.toStdString();
            }
        return esiti;
    }
};

// The shop that receives the packages, with one earlier movement, the head office as a supplier
// and one article already in stock. As in Sede, the work area must stay declared before the
// tables.
struct Negozio_area
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabelle_area t;
    // The NEGOZI row read once and handed to both the check and the load. The folder to work in is
    // passed to those calls separately and may differ from the one in this row.
    Negozio negozio;

    explicit Negozio_area(const QString &cartella)
    {
        t.causali();
        t.negozio_3(cartella);
        EXPECT_TRUE(Trova_negozio(t.negozi, 3, negozio));
        // The counter says 120 while a movement 121 already exists. The next load must get past
        // both and take 122; trusting the counter alone would give 121 twice.
        aggiungi(t.tab_mag, {{"N_REGISTRA", 120}, {"CODPAGAME", 7}});
        aggiungi(t.movmag, {{"N_REGISTRA", 121}, {"DATA_REG", QDate(2025, 2, 1)}, {"CAUSALE", 2}});
        aggiungi(t.fornitor, {{"MMCC", 401}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("SEDE SPA")}});
        // X1 known at the shop with its own description and 5 in stock.
        aggiungi(t.articoli, {{"CODICE", QStringLiteral("X1")},
                              {"DESC", QStringLiteral("VITE VECCHIA")},
                              {"GIACENZA", 5.0},
                              {"CODICEBAR", QStringLiteral("2000000000017")}});
    }
};

// Puts the same content under each of the given entry names, which are passed on unchanged, so
// names such as "../x" can be produced on purpose. An empty list gives an archive without entries.
// A failed ASSERT returns from this helper alone and the caller goes on.
void scriviZip(const QString &archivio, const QString &contenuto, const std::vector<std::string> &voci)
{
    zip::ZipWriter w;
    ASSERT_TRUE(w.create(fs::path(archivio.toStdString())));
    for (const std::string &v : voci)
        ASSERT_TRUE(w.addFile(fs::path(contenuto.toStdString()), v));
    ASSERT_TRUE(w.close());
}

// Counts by walking the whole table. It leaves the table at its end and in order 0, so a caller
// that wants to Seek afterwards must set the order again.
int conta(Tabella &t)
{
    int n = 0;
    t.SetOrder(0);
    for (t.GoTop(); !t.Eof(); t.Skip())
        ++n;
    return n;
}

} // namespace

TEST(ConsegneNegozi, PackageNamesReadBackAndForeignNamesAreRefused)
{
    EXPECT_EQ(Nome_pacchetto_negozio(3, 125, QDate(2024, 3, 15)), QStringLiteral("03 DDT 000125 DEL 15.03.2024"));
    int n = 0, numero = 0;
    QDate d;
    ASSERT_TRUE(Leggi_nome_pacchetto_negozio(QStringLiteral("03 DDT 000125 DEL 15.03.2024"), n, numero, d));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(numero, 125);
    EXPECT_EQ(d, QDate(2024, 3, 15));
    // Each name breaks one rule: a date that does not exist, a shop number of one digit, a path
    // before or after the name, lower case, a trailing space. The path cases matter because the
    // name is later joined to a folder.
    for (const char *cattivo :
         {"03 DDT 000125 DEL 31.02.2024", "3 DDT 000125 DEL 15.03.2024", "../03 DDT 000125 DEL 15.03.2024",
          "03 DDT 000125 DEL 15.03.2024/x", "03 ddt 000125 del 15.03.2024", "03 DDT 000125 DEL 15.03.2024 "})
        EXPECT_FALSE(Leggi_nome_pacchetto_negozio(QString::fromLatin1(cattivo), n, numero, d)) << cattivo;
    // The positions are checked along with the names because both sides share this layout. Index
    // 121 is the last of the 122 fields, so a field added or dropped before it shows up here.
    EXPECT_EQ(Campi_pacchetto_negozio().size(), 122u);
    EXPECT_EQ(Campi_pacchetto_negozio()[44].nome, "APREZZO_1");
    EXPECT_EQ(Campi_pacchetto_negozio()[121].nome, "ASSSS_FORA");
}

TEST(ConsegneNegozi, HeadOfficeWritesOnePackagePerDocumentOfTheShop)
{
    QTemporaryDir cartella;
    Sede sede(cartella.path());
    // The second argument is the number of the company's own shop. With 0 no shop is excluded on
    // that ground and shop 3 is offered; with 3 the list becomes empty.
    const std::vector<Negozio> offerti = Negozi_destinazione(sede.t.negozi, 0);
    ASSERT_EQ(offerti.size(), 1u) << "shop 4 has no folder, shop 5 a zero account";
    EXPECT_EQ(offerti[0].numero, 3);
    EXPECT_TRUE(Negozi_destinazione(sede.t.negozi, 3).empty()) << "the company's own shop is never a destination";

    // The error of DDT 19 is told when met, before DDT 20 (the next by date,
    // another customer's) is asked about.
    sede.ddt(20, QDate(2025, 3, 7), 502, 1, 10, 2.2, 12.2);
    {
        Negozio n;
        ASSERT_TRUE(Trova_negozio(sede.t.negozi, 3, n));
        QStringList passi;
        std::vector<Ddt_negozio> di_nuovo;
        // The first callback is asked about each document before the customer is looked at, which
        // is why 18 and 20 appear in the list as well. Returning false lets the run continue. The
        // second callback receives the error text when it arises, not at the end.
        ASSERT_TRUE(Scrivi_pacchetti_negozio(
            sede.t.sede(), sede.lavoro, n, {}, di_nuovo,
            [&](int numero) {
                passi << QString::number(numero);
                return false;
            },
            [&](const QString &m) { passi << m.section(u'\n', 2, 2); }));
        // The message begins with a title and an empty line, so its third part between line
        // breaks, index 2, is the one naming the document. It must stand between 19 and 20.
        EXPECT_EQ(passi, (QStringList{QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"),
                                      QStringLiteral("DDT N° 19 del 06.03.2025"), QStringLiteral("20")}));
    }

    // The same documents go through a second time with the same work table, so what the first run
    // left behind must not get in the way. DDT 20 adds nothing to the result, being another
    // customer's.
    const std::vector<Ddt_negozio> esiti = sede.trasferisci();
    ASSERT_EQ(esiti.size(), 2u);
    EXPECT_EQ(esiti[0].numero, 17);
    EXPECT_TRUE(esiti[0].trasferito);
    EXPECT_EQ(esiti[0].filegen, kNome);
    EXPECT_DOUBLE_EQ(esiti[0].tgen, 183);
    EXPECT_EQ(esiti[1].numero, 19);
    EXPECT_FALSE(esiti[1].trasferito);
    EXPECT_EQ(esiti[1].errore, QStringLiteral("ATTENZIONE !\n\nDDT N° 19 del 06.03.2025\n\nArticolo X1\n\n"
                                              "Codice IVA non specificato.\n\nDocumento non trasferito."));

    // The archive holds the table alone; the table left the folder.
    const QString zip = cartella.filePath(kNome + QStringLiteral(".ZIP"));
    std::vector<std::string> voci;
    ASSERT_TRUE(zip::listEntries(fs::path(zip.toStdString()), voci));
    ASSERT_EQ(voci.size(), 1u);
    // The entry is stored with a folder in front of its name. Extraction has to drop that folder,
    // or the table would not land directly in the destination.
    EXPECT_TRUE(QString::fromStdString(voci[0]).endsWith(QStringLiteral("/") + kNome + QStringLiteral(".DBF")));
    EXPECT_FALSE(QFile::exists(cartella.filePath(kNome + QStringLiteral(".DBF"))));

    QTemporaryDir fuori;
    QString errore;
    ASSERT_TRUE(Estrai_archivio_controllato(zip, fuori.path(), {kNome + QStringLiteral(".DBF")},
                                            Limite_pacchetto_negozio, errore))
        << errore.toStdString();
    Table p;
    p.Open(fs::path(fuori.filePath(kNome + QStringLiteral(".DBF")).toStdString()));
    // The same count as Campi_pacchetto_negozio(): the file on disk must have the full layout, not
    // just the fields that happen to be filled.
    ASSERT_EQ(p.FieldCount(), 122);
    p.GoTop();
    EXPECT_EQ(p.GetTrimString("ARTICOLO"), QStringLiteral("X1"));
    EXPECT_EQ(p.GetInteger("NUMERO"), 17);
    EXPECT_EQ(p.GetDate("DATA"), QDate(2025, 3, 5));
    // The document was made out to customer 501/3. The writer replaces that with the supplier
    // account from the NEGOZI row, as 501 would mean nothing in the shop's accounts.
    EXPECT_EQ(p.GetInteger("MMCC"), 401) << "the head office as the shop's supplier";
    EXPECT_EQ(p.GetInteger("SSSS"), 1);
    EXPECT_DOUBLE_EQ(p.GetDouble("QTA"), 12.5);
    EXPECT_DOUBLE_EQ(p.GetDouble("IMPORTO"), 90);
    EXPECT_EQ(p.GetTrimString("ADESC"), QStringLiteral("VITE M6"));
    EXPECT_EQ(p.GetTrimString("GDESC"), QStringLiteral("FERRAMENTA"));
    EXPECT_EQ(p.GetTrimString("GSTATUS"), QStringLiteral("s1")) << "the group's fields as stored";
    EXPECT_EQ(p.GetTrimString("SSDESC"), QStringLiteral("ATTIVO"));
    EXPECT_EQ(p.GetTrimString("GSSDESC"), QStringLiteral("ATTIVO"));
    EXPECT_EQ(p.GetTrimString("CLDESC"), QStringLiteral("MINUTERIA"));
    EXPECT_DOUBLE_EQ(p.GetDouble("APREZZO_1"), 10);
    EXPECT_DOUBLE_EQ(p.GetDouble("ASCONTOL1"), 2);
    EXPECT_DOUBLE_EQ(p.GetDouble("APREZZO_12"), 11.5);
    EXPECT_DOUBLE_EQ(p.GetDouble("ASCONTOL12"), 5);
    // The document's total is carried on the article rows, as the package has no separate header
    // record.
    EXPECT_DOUBLE_EQ(p.GetDouble("TGEN"), 183);
    p.Skip();
    EXPECT_EQ(p.GetTrimString("ARTICOLO"), QStringLiteral("X2")) << "the descriptive line is left out";
    EXPECT_DOUBLE_EQ(p.GetDouble("APREZZO_12"), 0) << "no LISTINI row";
    EXPECT_EQ(p.GetTrimString("GDESC"), QString());
    p.Skip();
    EXPECT_TRUE(p.Eof());
}

TEST(ConsegneNegozi, ArchiveFromOutsideIsRefusedByItsShape)
{
    QTemporaryDir cartella;
    const QString dbf = kNome + QStringLiteral(".DBF");
    const QString contenuto = cartella.filePath(QStringLiteral("dati.bin"));
    {
        QFile f(contenuto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenuto");
    }
    const std::string d = dbf.toStdString();
    // The refusals share this beginning, so each case below spells out just its own reason.
    const QString inizio = QStringLiteral("ATTENZIONE ! Archivio ") + kNome + QStringLiteral(".ZIP rifiutato : ");
    struct Caso
    {
        std::vector<std::string> voci;
        QString messaggio;
    };
    // The second case enters a folder first and then climbs out past it, so looking at the start
    // of the name is not enough. A drive letter counts as absolute on this platform too. In "a/"
    // and "b/" the same file name counts as repeated, since folders are dropped and both would
    // become one file. The last case is an archive without entries.
    const Caso casi[] = {
        {{"../" + d}, inizio + QStringLiteral("il nome ../") + dbf + QStringLiteral(" esce dalla cartella.")},
        {{"a/../../" + d}, inizio + QStringLiteral("il nome a/../../") + dbf + QStringLiteral(" esce dalla cartella.")},
        {{"/etc/" + d}, inizio + QStringLiteral("il nome /etc/") + dbf + QStringLiteral(" è assoluto.")},
        {{"C:/x/" + d}, inizio + QStringLiteral("il nome C:/x/") + dbf + QStringLiteral(" è assoluto.")},
        {{"a/" + d, "a/ALTRO.DBF"}, inizio + QStringLiteral("il file a/ALTRO.DBF non è previsto.")},
        {{"a/" + d, "b/" + d}, inizio + QStringLiteral("il file ") + dbf + QStringLiteral(" compare più volte.")},
        {{"ALTRO.DBF"}, inizio + QStringLiteral("il file ALTRO.DBF non è previsto.")},
        {{}, inizio + QStringLiteral("manca il file ") + dbf + QStringLiteral(".")},
    };
    // Each case gets folders of its own. With a shared destination, a file left by one case would
    // make the emptiness check of the next one meaningless.
    for (const Caso &c : casi) {
        QTemporaryDir dentro;
        const QString zip = dentro.filePath(kNome + QStringLiteral(".ZIP"));
        scriviZip(zip, contenuto, c.voci);
        QTemporaryDir destinazione;
        QString errore;
        EXPECT_FALSE(Estrai_archivio_controllato(zip, destinazione.path(), {dbf}, Limite_pacchetto_negozio, errore));
        EXPECT_EQ(errore, c.messaggio);
        EXPECT_TRUE(QDir(destinazione.path()).isEmpty()) << "nothing written for " << errore.toStdString();
    }
    // A file that is no archive: its name and the reason, in Italian.
    QTemporaryDir dentro, destinazione;
    const QString zip = dentro.filePath(kNome + QStringLiteral(".ZIP"));
    {
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("non un archivio");
    }
    QString illeggibile;
    EXPECT_FALSE(Estrai_archivio_controllato(zip, destinazione.path(), {dbf}, 1024, illeggibile));
    EXPECT_EQ(illeggibile, QStringLiteral("ATTENZIONE ! Archivio ") + kNome +
                               QStringLiteral(".ZIP non leggibile.\n\nArchivio ") + zip +
                               QStringLiteral(" non valido: non è un archivio ZIP."));
    // The stored folder is disregarded; too large an entry is refused.
    scriviZip(zip, contenuto, {"sede/uscita/" + d});
    QString errore;
    // The content is 9 bytes long, so a limit of 4 refuses it and 1024 lets it through. The
    // refusal is tried first, while the destination is still empty, so that a partly written file
    // would be noticed.
    EXPECT_FALSE(Estrai_archivio_controllato(zip, destinazione.path(), {dbf}, 4, errore));
    EXPECT_TRUE(QDir(destinazione.path()).isEmpty());
    ASSERT_TRUE(Estrai_archivio_controllato(zip, destinazione.path(), {dbf}, 1024, errore)) << errore.toStdString();
    // Opened directly under the destination although the entry was stored as sede/uscita/, which
    // proves that the stored folders were not recreated.
    QFile f(destinazione.filePath(dbf));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("contenuto"));
}

TEST(ConsegneNegozi, TransportDocumentReachesTheShopThroughTheSiteAndLoadsOnce)
{
    QTemporaryDir remoto, uscita, arrivo;
    QDir(remoto.path()).mkpath(QStringLiteral("pacchetti"));
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"), {QStringLiteral("--write")});
    // Without a port the peer did not start and nothing below could work, hence an ASSERT before
    // the address is put together from it.
    ASSERT_GT(peer.port, 0);
    Impostazioni_trasporto_agenti imp;
    imp.account = QStringLiteral("sito");
    imp.password = QStringLiteral("ftp.Pw9");
    imp.host = QStringLiteral("127.0.0.1:%1").arg(peer.port);
    imp.area = QStringLiteral("pacchetti");
    {
        Sede sede(uscita.path());
        sede.trasferisci();
        sede.servizi.prompts.answers = {ui::IDYES}; // the peer offers no TLS
        QString errore;
        ASSERT_TRUE(Invia_pacchetti_negozi(imp, {uscita.filePath(kNome + QStringLiteral(".ZIP"))}, errore))
            << errore.toStdString();
    }
    // The name on the site ends in ".Zip" while the local file ends in ".ZIP". On a file system
    // that tells case apart these are two different names, so the check must use the site's
    // spelling.
    ASSERT_TRUE(QFile::exists(remoto.filePath(QStringLiteral("pacchetti/") + kNome + QStringLiteral(".Zip"))));
    {
        // Esc before an archive stops the sending; a site that does not
        // answer is told apart.
        QFile::remove(remoto.filePath(QStringLiteral("pacchetti/") + kNome + QStringLiteral(".Zip")));
        Sede sede(uscita.path());
        // One answer for each of the two sends that reach the peer. The attempt on port 1 makes no
        // connection.
        sede.servizi.prompts.answers = {ui::IDYES, ui::IDYES};
        QString errore;
        bool connesso = false;
        // The callback is asked before the archive is sent but after the connection is made, so
        // the call fails with connesso true. That flag is how a caller tells an interrupted
        // sending from a site that does not answer.
        EXPECT_FALSE(Invia_pacchetti_negozi(
            imp, {uscita.filePath(kNome + QStringLiteral(".ZIP"))}, errore, [] { return false; }, &connesso));
        EXPECT_TRUE(connesso);
        EXPECT_EQ(errore, QStringLiteral("ATTENZIONE ! Non tutti i documenti sono stati inviati al sito."));
        EXPECT_FALSE(QFile::exists(remoto.filePath(QStringLiteral("pacchetti/") + kNome + QStringLiteral(".Zip"))));
        Impostazioni_trasporto_agenti spento = imp;
        spento.host = QStringLiteral("127.0.0.1:1");
        EXPECT_FALSE(
            Invia_pacchetti_negozi(spento, {uscita.filePath(kNome + QStringLiteral(".ZIP"))}, errore, {}, &connesso));
        EXPECT_FALSE(connesso);
        EXPECT_FALSE(errore.isEmpty());
        // Sent again because the shop's half of the test has to find the package on the site.
        ASSERT_TRUE(Invia_pacchetti_negozi(imp, {uscita.filePath(kNome + QStringLiteral(".ZIP"))}, errore))
            << errore.toStdString();
    }
    // Not this shop's, and not a package name: never fetched.
    for (const char *altro : {"pacchetti/04 DDT 000017 DEL 05.03.2025.Zip", "pacchetti/note.zip"}) {
        QFile f(remoto.filePath(QString::fromLatin1(altro)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    // This shop's name, but nothing to fetch: listed as not fetched whole.
    ASSERT_TRUE(QDir(remoto.path()).mkpath(QStringLiteral("pacchetti/03 DDT 000099 DEL 06.03.2025.Zip")));

    Negozio_area negozio(arrivo.path());
    negozio.servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDYES, ui::IDYES};
    std::vector<Pacchetto_scaricato> presi;
    QString errore;
    QStringList visti;
    int totale = 0;
    // The callback gets the position, the number of packages to fetch and the name, before each
    // one. Returning true goes on, and false gives up the whole download.
    Scarico_negozio scarico{.prima = [&](int posizione, int di, const QString &nome) {
        visti << QString::number(posizione) + QLatin1Char(' ') + nome;
        totale = di;
        return true;
    }};
    ASSERT_EQ(Scarica_pacchetti_negozio(imp, 3, arrivo.path(), scarico, presi, errore), Esito_scarico::Fatto)
        << errore.toStdString();
    // Four names are on the site, but shop 04's package and note.zip are not counted. Documents 17
    // and 99 make the 2. On failure the names seen are printed.
    EXPECT_EQ(totale, 2) << visti.join('|').toStdString();
    ASSERT_EQ(presi.size(), 2u);
    // The test does not rely on the order in which the site lists its files, so it sorts by
    // document number before using positions.
    std::sort(presi.begin(), presi.end(), [](const auto &x, const auto &y) { return x.numero < y.numero; });
    EXPECT_EQ(presi[0].nome, kNome);
    EXPECT_TRUE(presi[0].completo);
    EXPECT_EQ(presi[1].numero, 99);
    // Document 99 is a folder with a package's name, so there is no content to fetch. It is
    // returned as incomplete and the call still ends with Fatto: one bad package does not keep the
    // others from arriving.
    EXPECT_FALSE(presi[1].completo);
    // Esc at the first name; a single package the site lacks; no site.
    scarico.prima = [](int, int, const QString &) { return false; };
    EXPECT_EQ(Scarica_pacchetti_negozio(imp, 3, arrivo.path(), scarico, presi, errore), Esito_scarico::Abbandonato);
    // Here the callback is left empty, and an unset one must be accepted. A name the site lacks
    // gives a result of its own, distinct from a missing connection.
    EXPECT_EQ(Scarica_pacchetti_negozio(imp, 3, arrivo.path(),
                                        {.singolo = QStringLiteral("03 DDT 000050 DEL 01.01.2025")}, presi, errore),
              Esito_scarico::Mancante);
    Impostazioni_trasporto_agenti spento = imp;
    spento.host = QStringLiteral("127.0.0.1:1");
    EXPECT_EQ(Scarica_pacchetti_negozio(spento, 3, arrivo.path(), {}, presi, errore), Esito_scarico::Senza_connessione);
    EXPECT_FALSE(errore.isEmpty());
    negozio.servizi.prompts.answers = {ui::IDYES};
    // The same vector held two packages before and must now hold one, so the function replaces its
    // content and does not append to it.
    ASSERT_EQ(Scarica_pacchetti_negozio(imp, 3, arrivo.path(), {.singolo = kNome}, presi, errore),
              Esito_scarico::Fatto);
    ASSERT_EQ(presi.size(), 1u);
    EXPECT_TRUE(presi[0].completo);

    Tabelle_negozio t = negozio.t.negozio();
    Pacchetto_negozio p;
    // This call unpacks the archive in the folder and fills p. An empty note means that the
    // document has not been loaded yet.
    ASSERT_TRUE(Controlla_pacchetto_negozio(t, negozio.negozio, arrivo.path(), kNome, p, errore))
        << errore.toStdString();
    EXPECT_EQ(p.nota, QString());
    EXPECT_EQ(p.fornitore, QStringLiteral("SEDE SPA"));
    EXPECT_EQ(p.numero, 17);

    Esito_carico_negozio esito;
    // The false leaves the barcodes of articles already known untouched. The test with two
    // workstations passes true and finds the head office's barcode instead.
    ASSERT_TRUE(Carica_pacchetto_negozio(t, negozio.negozio, arrivo.path(), kNome, false, esito))
        << esito.errore.toStdString();
    // Counter 120 and movement 121 present: the load takes 122.
    EXPECT_EQ(esito.registrazione, 122);
    Tabella &movmag = negozio.t.movmag;
    movmag.SetOrder(1);
    // The key is the number right-aligned in six places: three spaces and 122. A key without the
    // spaces would not match.
    ASSERT_TRUE(movmag.Seek(QStringLiteral("   122")));
    EXPECT_EQ(movmag.GetInteger("CAUSALE"), 2);
    EXPECT_EQ(movmag.GetTrimString("TIPO"), QStringLiteral("C"));
    EXPECT_EQ(movmag.GetTrimString("SCELTACF"), QStringLiteral("F"));
    EXPECT_EQ(movmag.GetInteger("MMCC"), 401);
    EXPECT_EQ(movmag.GetInteger("SSSS"), 1);
    // The payment code is not in the package; it comes from the 7 stored in the shop's TAB_MAG
    // row.
    EXPECT_EQ(movmag.GetInteger("PAGAMENTO"), 7);
    EXPECT_EQ(movmag.GetInteger("N_DOCUMENT"), 17);
    EXPECT_EQ(movmag.GetDate("DATA_DOC"), QDate(2025, 3, 5));
    // The registration takes the document's date and not the day of the load, so the result does
    // not depend on when the test runs.
    EXPECT_EQ(movmag.GetDate("DATA_REG"), QDate(2025, 3, 5));
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TIMP"), 150);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TGEN"), 183);

    Tabella &movdet = negozio.t.movdet;
    movdet.SetOrder(0);
    movdet.GoTop();
    ASSERT_FALSE(movdet.Eof());
    EXPECT_EQ(movdet.GetTrimString("ARTICOLO"), QStringLiteral("X1"));
    EXPECT_EQ(movdet.GetInteger("N_REGISTRA"), 122);
    EXPECT_DOUBLE_EQ(movdet.GetDouble("QTA"), 12.5);
    EXPECT_DOUBLE_EQ(movdet.GetDouble("IMPORTONET"), 90);
    EXPECT_DOUBLE_EQ(movdet.GetDouble("COSTONET"), 7.2) << "8 less 10 %";
    EXPECT_EQ(movdet.GetTrimString("DESC"), QStringLiteral("VITE M6"));
    EXPECT_EQ(movdet.GetTrimString("GRUPPO"), QStringLiteral("G1"));
    EXPECT_EQ(movdet.GetInteger("MMCC"), 401);
    movdet.Skip();
    EXPECT_EQ(movdet.GetTrimString("ARTICOLO"), QStringLiteral("X2"));
    EXPECT_DOUBLE_EQ(movdet.GetDouble("COSTONET"), 20);
    movdet.Skip();
    EXPECT_TRUE(movdet.Eof());

    // Articles: X1 rewritten (barcode kept: not asked), X2 created; stock moved.
    Tabella &art = negozio.t.articoli;
    art.SetOrder(1);
    ASSERT_TRUE(art.Seek(QStringLiteral("X1")));
    EXPECT_EQ(art.GetTrimString("DESC"), QStringLiteral("VITE M6"));
    EXPECT_EQ(art.GetTrimString("CODICEBAR"), QStringLiteral("2000000000017"));
    EXPECT_DOUBLE_EQ(art.GetDouble("GIACENZA"), 17.5) << "5 + 12.5";
    EXPECT_DOUBLE_EQ(art.GetDouble("PREZZO_1"), 10);
    ASSERT_TRUE(art.Seek(QStringLiteral("X2")));
    EXPECT_EQ(art.GetTrimString("DESC"), QStringLiteral("DADO M6"));
    EXPECT_DOUBLE_EQ(art.GetDouble("GIACENZA"), 3);
    EXPECT_DOUBLE_EQ(art.GetDouble("PREZZO_1"), 25);
    Tabella &listini = negozio.t.listini;
    listini.SetOrder(1);
    ASSERT_TRUE(listini.Seek(QStringLiteral("X1")));
    // The shop had no LISTINI row for X1, nor the group and class checked next. The load must
    // create them from the package's copies, so that the article does not refer to codes the shop
    // lacks.
    EXPECT_DOUBLE_EQ(listini.GetDouble("PREZZO_12"), 11.5);
    EXPECT_DOUBLE_EQ(listini.GetDouble("SCONTOL_12"), 5);
    Tabella &gruppi = negozio.t.gruppi;
    gruppi.SetOrder(1);
    ASSERT_TRUE(gruppi.Seek(QStringLiteral("G1")));
    EXPECT_EQ(gruppi.GetTrimString("DESC"), QStringLiteral("FERRAMENTA"));
    EXPECT_EQ(gruppi.GetTrimString("CLASSE"), QStringLiteral("C1"));
    negozio.t.classi.SetOrder(1);
    ASSERT_TRUE(negozio.t.classi.Seek(QStringLiteral("C1")));
    EXPECT_EQ(negozio.t.classi.GetTrimString("DESC"), QStringLiteral("MINUTERIA"));
    // The counter jumps from 120 to 122 and skips the existing 121. It is read again from the
    // table because the load has just changed it.
    negozio.t.tab_mag.Refresh();
    negozio.t.tab_mag.Go(1);
    EXPECT_EQ(negozio.t.tab_mag.GetInteger("N_REGISTRA"), 122);
    // After a successful load both forms of the package are gone, the archive and the table
    // unpacked from it.
    EXPECT_FALSE(QFile::exists(arrivo.filePath(kNome + QStringLiteral(".ZIP"))));
    EXPECT_FALSE(QFile::exists(arrivo.filePath(kNome + QStringLiteral(".DBF"))));

    // Fetched again from the site, the package is known as loaded.
    negozio.servizi.prompts.answers = {ui::IDYES};
    // Nothing in the folder tells any more that the package was loaded. It is recognised by the
    // movement in the shop's tables.
    ASSERT_EQ(Scarica_pacchetti_negozio(imp, 3, arrivo.path(), {}, presi, errore), Esito_scarico::Fatto)
        << errore.toStdString();
    ASSERT_TRUE(Controlla_pacchetto_negozio(t, negozio.negozio, arrivo.path(), kNome, p, errore));
    EXPECT_EQ(p.nota, QStringLiteral("Documento già caricato. Registrazione n. 122 del 05.03.2025"));
    // The check still succeeds and gives just a note, but the load refuses by itself. It does not
    // depend on the caller having read that note. The 2 movements below are the 121 already there
    // and the 122 of the first load.
    EXPECT_FALSE(Carica_pacchetto_negozio(t, negozio.negozio, arrivo.path(), kNome, false, esito));
    EXPECT_TRUE(esito.gia_caricato);
    EXPECT_EQ(conta(movmag), 2);
}

TEST(ConsegneNegozi, TwoWorkstationsLoadingOnePackageLoadItOnce)
{
    // Each workstation fetched the package into its own folder: the second
    // to get the locks finds the movement of the first.
    QTemporaryDir uscita, prima, seconda;
    {
        Sede sede(uscita.path());
        sede.trasferisci();
    }
    for (const QTemporaryDir *d : {&prima, &seconda})
        ASSERT_TRUE(
            QFile::copy(uscita.filePath(kNome + QStringLiteral(".ZIP")), d->filePath(kNome + QStringLiteral(".ZIP"))));
    Negozio_area negozio(uscita.path());
    for (const QTemporaryDir *d : {&prima, &seconda}) {
        Pacchetto_negozio p;
        QString errore;
        // Both checks run before either load, so both find the document not loaded yet. What stops
        // the second load can then be nothing but the test repeated inside
        // Carica_pacchetto_negozio.
        ASSERT_TRUE(Controlla_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, d->path(), kNome, p, errore));
        ASSERT_EQ(p.nota, QString());
    }

    pid_t figli[2];
    const QString cartelle[2] = {prima.path(), seconda.path()};
    for (int k = 0; k < 2; ++k) {
        figli[k] = ::fork();
        if (figli[k] == 0) {
            // Each child takes a workstation number of its own, 1 or 2, so that the two act as
            // separate workstations on the same shop's tables.
            negozio.area.Postazione(k + 1);
            ui::ScriptedServices servizi;
            // The child opens the tables anew. Files inherited through fork share their position
            // with the parent and the sibling, so reads and writes on them would disturb one
            // another.
            Tabelle_area mie;
            Esito_carico_negozio esito;
            // The exit code carries the result to the parent: 10 loaded, 11 refused as already
            // loaded, 12 any other failure. Leaving through _exit skips the destructors, which
            // would otherwise remove the parent's temporary folders while they are still in use.
            const bool ok = Carica_pacchetto_negozio(mie.negozio(), negozio.negozio, cartelle[k], kNome, true, esito);
            ::_exit(ok ? 10 : (esito.gia_caricato ? 11 : 12));
        }
    }
    int caricati = 0, gia = 0, cartella_caricata = -1;
    // Either child may win, so the test counts the outcomes and remembers whose folder was loaded.
    // It must not assume that the first one started is also the first to finish.
    for (int k = 0; k < 2; ++k) {
        int st = 0;
        ::waitpid(figli[k], &st, 0);
        ASSERT_TRUE(WIFEXITED(st));
        if (WEXITSTATUS(st) == 10) {
            ++caricati;
            cartella_caricata = k;
        }
        gia += WEXITSTATUS(st) == 11;
    }
    EXPECT_EQ(caricati, 1);
    EXPECT_EQ(gia, 1) << "the second load refused as already loaded";
    // Opened after both children have ended, so the counts come from the tables as they left them
    // and not from handles opened before the fork.
    Tabelle_area dopo;
    EXPECT_EQ(conta(dopo.movmag), 2) << "the movement present before and one load";
    EXPECT_EQ(conta(dopo.movdet), 2);
    dopo.articoli.SetOrder(1);
    ASSERT_TRUE(dopo.articoli.Seek(QStringLiteral("X1")));
    EXPECT_DOUBLE_EQ(dopo.articoli.GetDouble("GIACENZA"), 17.5) << "5 + 12.5, once";
    EXPECT_EQ(dopo.articoli.GetTrimString("CODICEBAR"), QStringLiteral("8001234567890")) << "barcode asked for";
    // The loader's package is gone, the other one's stays to be looked at.
    ASSERT_GE(cartella_caricata, 0);
    EXPECT_FALSE(QFile::exists(cartelle[cartella_caricata] + QLatin1Char('/') + kNome + QStringLiteral(".DBF")));
    // With two folders, 1 - k is the other one. Its table was unpacked by the check and is still
    // there because a refused load removes nothing.
    EXPECT_TRUE(QFile::exists(cartelle[1 - cartella_caricata] + QLatin1Char('/') + kNome + QStringLiteral(".DBF")));
}

TEST(ConsegneNegozi, ALoadKilledAtAnyWriteLeavesTheShopAsBeforeOrLoadedWhole)
{
    QTemporaryDir uscita;
    {
        Sede sede(uscita.path());
        sede.trasferisci();
    }
    Negozio_area negozio(uscita.path());
    {
        Pacchetto_negozio p;
        QString errore;
        // Called for its effect on the folder: it unpacks the table that the loads below read. It
        // runs once, as a killed load must leave that table in place for the next attempt.
        ASSERT_TRUE(Controlla_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, uscita.path(), kNome, p, errore));
    }
    const QString dbf = uscita.filePath(kNome + QStringLiteral(".DBF"));
    int uccisioni = 0;
    bool completa = false;
    // Each round kills the load one write later than the one before: k = 1 at the first write, k =
    // 2 at the second. Once k exceeds the number of writes the load runs to its end and the loop
    // stops. The 2000 merely keeps it from running forever.
    for (long k = 1; k < 2000 && !completa; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            ui::ScriptedServices servizi;
            Tabelle_area mie;
            Esito_carico_negozio esito;
            // Armed after the tables are opened, so that the count begins with the load itself. It
            // is disarmed as soon as the load returns.
            crashsim::killAtWrite(k);
            const bool ok =
                Carica_pacchetto_negozio(mie.negozio(), negozio.negozio, uscita.path(), kNome, false, esito);
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        Tabelle_area dopo;
        dopo.articoli.SetOrder(1);
        dopo.tab_mag.Go(1);
        // A normal exit means the load had fewer than k writes and was not killed. Code 5 would be
        // a load that failed without being killed, which is an error at any k.
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            EXPECT_EQ(conta(dopo.movmag), 2);
            EXPECT_EQ(conta(dopo.movdet), 2);
            EXPECT_EQ(dopo.tab_mag.GetInteger("N_REGISTRA"), 122);
            ASSERT_TRUE(dopo.articoli.Seek(QStringLiteral("X1")));
            EXPECT_DOUBLE_EQ(dopo.articoli.GetDouble("GIACENZA"), 17.5);
            EXPECT_FALSE(QFile::exists(dbf));
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        // The recovery has to run before the tables are judged, since a killed load may leave them
        // half written. It also gives the next round the same starting point as this one.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        Controlla_tabelle({{Sessione_corrente().Area_1, "ARTICOLI"},
                           {Sessione_corrente().Area_1, "MOVMAG"},
                           {Sessione_corrente().Area_1, "MOVDET"},
                           {Sessione_corrente().Area_1, "TAB_MAG"}},
                          "after a kill at write " + std::to_string(k));
        // These handles were opened before the recovery changed the files, so they are refreshed
        // before their rows are read.
        dopo.movmag.Refresh();
        dopo.tab_mag.Refresh();
        // The state expected is the one from before the load, whatever the write: one movement, no
        // lines, counter 120, stock 5. Finding just some of these would mean a load undone in
        // part.
        EXPECT_EQ(conta(dopo.movmag), 1) << "after a kill at write " << k;
        EXPECT_EQ(conta(dopo.movdet), 0) << "after a kill at write " << k;
        EXPECT_EQ(dopo.tab_mag.GetInteger("N_REGISTRA"), 120) << "after a kill at write " << k;
        ASSERT_TRUE(dopo.articoli.Seek(QStringLiteral("X1")));
        EXPECT_DOUBLE_EQ(dopo.articoli.GetDouble("GIACENZA"), 5) << "after a kill at write " << k;
        EXPECT_EQ(dopo.articoli.GetTrimString("DESC"), QStringLiteral("VITE VECCHIA")) << "after a kill at write " << k;
        EXPECT_FALSE(dopo.articoli.Seek(QStringLiteral("X2"))) << "after a kill at write " << k;
        EXPECT_TRUE(QFile::exists(dbf)) << "the package stays until the load is whole";
        // The EXPECT checks do not stop the loop. Without this exit one fault could be reported
        // again for each later write, and from a state already spoiled.
        if (HasFailure())
            break;
    }
    // These two keep the test from passing for no reason: the first proves that the loop ended
    // with a whole load and not at its bound, the second that kills really took place on the way.
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 10);
}

// The load is a supplier's whatever side the shop's causal names; a
// package without a valid line writes nothing and says nothing.
TEST(ConsegneNegozi, LoadedFromTheSupplierAndAPackageWithoutValidLinesLeftAsItIs)
{
    QTemporaryDir uscita;
    {
        Sede sede(uscita.path());
        sede.trasferisci();
    }
    Negozio_area negozio(uscita.path());
    {
        Pacchetto_negozio p;
        QString errore;
        ASSERT_TRUE(Controlla_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, uscita.path(), kNome, p, errore))
            << errore.toStdString();
    }
    const QString dbf = uscita.filePath(kNome + QStringLiteral(".DBF"));
    // Rewrites the quantity in each row of the unpacked package, working on the file itself. The
    // lock is released and the table closed on return, so the load that follows can open it.
    const auto quantita = [&dbf](double q) {
        Table p;
        p.Open(fs::path(dbf.toStdString()));
        ASSERT_TRUE(p.Flock());
        for (p.GoTop(); !p.Eof(); p.Skip()) {
            p.ReplaceDouble("QTA", q);
            p.Commit();
        }
        p.Unlock(0);
    };
    quantita(0);
    Esito_carico_negozio esito;
    EXPECT_FALSE(Carica_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, uscita.path(), kNome, false, esito));
    // The call returns false with an empty error text. A caller has to look at senza_righe to tell
    // this case from a real failure, as there is no message to show.
    EXPECT_TRUE(esito.senza_righe);
    EXPECT_EQ(esito.errore, QString());
    EXPECT_EQ(esito.registrazione, 0);
    EXPECT_EQ(conta(negozio.t.movmag), 1);
    EXPECT_EQ(conta(negozio.t.movdet), 0);
    EXPECT_TRUE(QFile::exists(dbf));

    // Any quantity other than zero will do to make the lines valid again; 2 differs from the
    // original 12.5, but this test does not look at stock.
    quantita(2);
    // Record 2 is the shop's load causal, now naming the customer side. The movement must still
    // get "F", so the side is not taken from this field.
    modifica(negozio.t.causamag, 2, {{"CLI_FOR", QStringLiteral("C")}});
    // Releases what modifica left locked, so that the load can take its own locks.
    negozio.t.causamag.Unlock(0);
    ASSERT_TRUE(Carica_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, uscita.path(), kNome, false, esito))
        << esito.errore.toStdString();
    Tabella &movmag = negozio.t.movmag;
    movmag.SetOrder(1);
    ASSERT_TRUE(movmag.Seek(QStringLiteral("   122")));
    EXPECT_EQ(movmag.GetTrimString("SCELTACF"), QStringLiteral("F"));
}

// Each line keeps its own supplier account and gets the document date as
// its cost date, even without a cost; with no registration number left the
// load writes nothing and says why, so the caller stops there.
TEST(ConsegneNegozi, LinesKeepTheirAccountAndNumbersRunningOutStopTheLoad)
{
    QTemporaryDir uscita;
    {
        Sede sede(uscita.path());
        sede.trasferisci();
    }
    Negozio_area negozio(uscita.path());
    {
        Pacchetto_negozio p;
        QString errore;
        ASSERT_TRUE(Controlla_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, uscita.path(), kNome, p, errore))
            << errore.toStdString();
    }
    const QString dbf = uscita.filePath(kNome + QStringLiteral(".DBF"));
    {
        Table p;
        p.Open(fs::path(dbf.toStdString()));
        ASSERT_TRUE(p.Flock());
        p.GoTop();
        // Moves to the second row, the one of X2. The first keeps account 401/1, so the two lines
        // differ and copying one account to both would be noticed.
        p.Skip();
        ASSERT_FALSE(p.Eof());
        p.ReplaceDouble("SSSS", 2);
        p.ReplaceDouble("PREZZO", 0);
        p.Commit();
        p.Unlock(0);
    }
    // 999999 is the highest registration number allowed, so the next one no longer exists.
    modifica(negozio.t.tab_mag, 1, {{"N_REGISTRA", 999999}});
    negozio.t.tab_mag.Unlock(0);
    Esito_carico_negozio esito;
    int presi = 0;
    // The callback is counted to show that the load gets as far as holding its locks before the
    // numbers run out. That is why bloccato must stay false here: the locks were obtained.
    EXPECT_FALSE(Carica_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, uscita.path(), kNome, false, esito,
                                          [&presi] { ++presi; }));
    EXPECT_TRUE(esito.numeri_esauriti);
    EXPECT_FALSE(esito.bloccato);
    EXPECT_EQ(presi, 1) << "called once the locks are held";
    EXPECT_TRUE(negozio.servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nSuperato il limite di 999999 per il N° Registrazione.\n\n"
                       "Impossibile inserire nuove Registrazioni. FINE LAVORO")))
        << negozio.servizi.prompts.texts().join('|').toStdString();
    EXPECT_EQ(conta(negozio.t.movmag), 1);
    EXPECT_EQ(conta(negozio.t.movdet), 0);
    EXPECT_TRUE(QFile::exists(dbf));

    // With the counter put back, the same package loads. This works just because the refused
    // attempt wrote no movement and left the table in the folder.
    modifica(negozio.t.tab_mag, 1, {{"N_REGISTRA", 120}});
    negozio.t.tab_mag.Unlock(0);
    ASSERT_TRUE(Carica_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, uscita.path(), kNome, false, esito))
        << esito.errore.toStdString();
    // The same esito is used again, so the load has to clear the flag set by the previous attempt.
    EXPECT_FALSE(esito.numeri_esauriti);
    Tabella &movdet = negozio.t.movdet;
    movdet.SetOrder(0);
    movdet.GoTop();
    ASSERT_FALSE(movdet.Eof());
    EXPECT_EQ(movdet.GetInteger("MMCC"), 401);
    EXPECT_EQ(movdet.GetInteger("SSSS"), 1);
    EXPECT_EQ(movdet.GetDate("DATACOS"), QDate(2025, 3, 5));
    movdet.Skip();
    ASSERT_FALSE(movdet.Eof());
    EXPECT_EQ(movdet.GetInteger("MMCC"), 401);
    EXPECT_EQ(movdet.GetInteger("SSSS"), 2) << "the line's own account";
    EXPECT_DOUBLE_EQ(movdet.GetDouble("COSTONET"), 0);
    EXPECT_EQ(movdet.GetDate("DATACOS"), QDate(2025, 3, 5)) << "the document date without a cost too";
}

TEST(ConsegneNegozi, AMissingOrUnreadableDataFileIsTheRowsNote)
{
    QTemporaryDir cartella;
    Negozio_area negozio(cartella.path());
    Pacchetto_negozio p;
    QString errore;
    // Neither the archive nor the table in the folder.
    EXPECT_FALSE(Controlla_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, cartella.path(), kNome, p, errore));
    EXPECT_EQ(errore, QStringLiteral("File dati inesistente"));
    // A table file that is no table.
    QFile f(cartella.filePath(kNome + QStringLiteral(".DBF")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a table");
    // Closed before the check so that the text is really on disk when the file is opened as a
    // table.
    f.close();
    // No archive is present this time either. The unpacked table alone is enough for the check to
    // try opening it, which gives a different message from the one for a missing file.
    EXPECT_FALSE(Controlla_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, cartella.path(), kNome, p, errore));
    EXPECT_EQ(errore, QStringLiteral("Impossibile aprire il file"));
}

TEST(ConsegneNegozi, ATableWithoutThePackageLayoutIsAMessage)
{
    QTemporaryDir cartella;
    Negozio_area negozio(cartella.path());
    const QString dbf = cartella.filePath(kNome + QStringLiteral(".DBF"));
    {
        Table t;
        t.CreateNew(fs::path(dbf.toStdString()));
        // NUMERO has an acceptable type, while DATA is text where a date is expected. The message
        // must therefore name DATA, although many other fields are missing as well.
        t.CreateField(QStringLiteral("NUMERO"), 'N', 6);
        t.CreateField(QStringLiteral("DATA"), 'C', 8);
        t.CreateExec();
    }
    scriviZip(cartella.filePath(kNome + QStringLiteral(".ZIP")), dbf, {kNome.toStdString() + ".DBF"});
    Pacchetto_negozio p;
    QString errore;
    EXPECT_FALSE(Controlla_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, cartella.path(), kNome, p, errore));
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE ! File ") + kNome +
                          QStringLiteral(".DBF non valido : campo DATA mancante o di tipo errato."));
    Esito_carico_negozio esito;
    // Called in spite of the failed check: the load must refuse the wrong layout on its own,
    // before it writes a movement.
    EXPECT_FALSE(Carica_pacchetto_negozio(negozio.t.negozio(), negozio.negozio, cartella.path(), kNome, false, esito));
    EXPECT_EQ(conta(negozio.t.movmag), 1);
}
