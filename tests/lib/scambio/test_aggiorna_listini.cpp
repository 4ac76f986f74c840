// The price-list and blackboard packages applied at the receiving end: the
// round trip of the lists, the variation records of the watched list, the
// shape of the packages, a kill at any write and the workbook of the
// differences.

#include "lib/area_fixture.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/ripristini/uccisioni.h"
#include "lib/scambio/aggiorna_listini.h"
#include "lib/scambio/aumenti_listini.h"
#include "lib/scambio/pacchetto_listini.h"
#include "lib/tabelle_prova.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"
#include "platform/zip/zip_archive.h"
#include "tests/platform/table/crash_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

namespace fs = std::filesystem;

// The order counts: the tables are handed to the update by position, the first ten of them, while
// the two blackboard tables at the end are reached by name.
const char *const kMaster[] = {"ARTICOLI", "LISTINI", "GRUPPI",  "TIPOSTMA", "TIPOPROD", "CLASSI",
                               "ARTNOTE",  "ARTAGG",  "TAB_IVA", "TAB_MAG",  "LAVAGNA",  "LAVADET"};

// The installation's masters, opened shared as the update form holds them.
struct Masters
{
    // t[i] is the table named kMaster[i], so the size must match that list.
    Tabella t[12];
    Tabella artmod{QStringLiteral("_ARTMOD")};
    explicit Masters(bool esclusive = false)
    {
        // Needed only while the archives are opened; it ends with the constructor.
        Tabella catalogo(QStringLiteral("TABM2"));
        std::vector<Tabella *> tutte;
        for (int i = 0; i < 12; ++i) {
            t[i].Imposta_nome(QString::fromLatin1(kMaster[i]));
            tutte.push_back(&t[i]);
        }
        EXPECT_TRUE(Apri_archivi(esclusive, tutte, {}, catalogo, true));
        const QString comune = Sessione_corrente().Area_comune_2;
        // Each new Masters creates the work table of the variations again, so the records of an
        // update must be read through the same object that ran it.
        EXPECT_TRUE(Crea_tabella_lavoro(artmod, Struttura_artmod(comune)));
        EXPECT_TRUE(Apri_file_tabella(artmod, true, QStringLiteral("_ARTMOD.DBF"), {}, comune, true));
    }
    Tabella &operator[](const char *nome)
    {
        // Looks the name up in kMaster. A name that is not there gives t[0], the articles.
        for (int i = 0; i < 12; ++i)
            if (qstrcmp(kMaster[i], nome) == 0)
                return t[i];
        return t[0];
    }
    // The first ten follow kMaster; the work table comes last.
    Tabelle_aggiorna_listini tabelle() { return {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], artmod}; }
};

// Sets a record's fields (numbers and texts) in place.
void poni(Tabella &t, const QString &codice, int larghezza, Valori valori)
{
    // The code is padded to the full width of the key, so the search for "A1" cannot stop at a
    // longer code that begins with A1. Order 1 must be set first, because the search runs on the
    // index in use.
    t.SetOrder(1);
    ASSERT_TRUE(t.Seek(codice.leftJustified(larghezza, u' '))) << codice.toStdString();
    for (const auto &[campo, v] : valori) {
        // Only a QString is stored as text; a value of another type is written as a number.
        if (v.typeId() == QMetaType::QString)
            t.ReplaceString(campo, v.toString());
        else
            t.ReplaceDouble(campo, v.toDouble());
    }
    t.Commit();
}

void cancellaTutti(Tabella &t)
{
    // Delete marks the record and leaves it in its place, so Skip can move on from it. Whoever
    // counts afterwards has to leave out the marked records.
    for (t.GoTop(); !t.Eof(); t.Skip())
        t.Delete();
    t.Commit();
}

// Lock window that gives up at once.
class Rinuncia : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

// The sender's data, its package in trasferimento/listini.zip, and then
// the receiver's own, older data in the same tables.
class AggiornaListini : public ::testing::Test
{
protected:
    void SetUp() override
    {
        {
            // The block closes these tables before a test opens its own. The round trip needs
            // this, as it expects the update to be the only one holding them.
            Masters m(false);
            aggiungi(m["TAB_IVA"], {{"CODICE", "22"}, {"ALIQUOTA", 22.0}});
            // STA_CON1 3 makes list 3 the watched one, whose changes are recorded with a
            // difference. With SCORPORO N the prices count as net, so VAT is added to them: 90
            // gives 109.80.
            aggiungi(m["TAB_MAG"], {{"STA_CON1", 3.0}, {"SCORPORO", "N"}});
            aggiungi(m["GRUPPI"], {{"CODICE", "G1"}, {"DESC", "FERRAMENTA"}});
            aggiungi(m["TIPOSTMA"], {{"CODICE", "S1"}, {"DESC", "ATTIVO"}});
            aggiungi(m["ARTICOLI"], {{"CODICE", "A1"},
                                     {"DESC", "VITE"},
                                     {"ALIQUOTA", "22"},
                                     {"GRUPPO", "G1"},
                                     {"STATUS", "S1"},
                                     {"PREZZO_1", 10.0},
                                     {"PREZZO_3", 100.0},
                                     {"PREZZO_5", 50.0}});
            // A2 has no LISTINI record even at the sender, so the update must create one for it at
            // the receiver.
            aggiungi(m["ARTICOLI"], {{"CODICE", "A2"}, {"DESC", "DADO"}, {"ALIQUOTA", "22"}, {"PREZZO_3", 20.0}});
            aggiungi(m["LISTINI"], {{"CODICE", "A1"}, {"PREZZO_8", 8.5}, {"PREZZO_30", 30.25}, {"SCONTOL_12", 4.0}});
            aggiungi(m["ARTAGG"], {{"CODICE", "A1"}, {"CODAGG", "8001"}});
            // An additional code left empty, which the update has to pass over.
            aggiungi(m["ARTAGG"], {{"CODICE", "A1"}, {"CODAGG", ""}});
            aggiungi(m["ARTNOTE"], {{"CODICE", "A1"}, {"NOTE_A", "NOTA DI A1"}});
            aggiungi(m["LAVAGNA"], {{"CODICE", "L1"}, {"DESCRIZION", "BANCO FRIGO"}});
            aggiungi(m["LAVADET"], {{"CODICE", "L1"}, {"ARTICOLO", "A1"}});
            Esito_pacchetto_listini e;
            // The package must be written before the changes below, which turn these same tables
            // into the receiver's. This list has an order of its own, not that of kMaster.
            ASSERT_TRUE(Scrivi_pacchetto_listini({m["ARTICOLI"], m["LISTINI"], m["ARTAGG"], m["ARTNOTE"], m["GRUPPI"],
                                                  m["TIPOSTMA"], m["TIPOPROD"], m["CLASSI"]},
                                                 {.da = QStringLiteral("A"), .a = QStringLiteral("Z")}, pacchetto(),
                                                 archivio(), e))
                << e.errore.toStdString();
            QString errore;
            // Uses the same working folder as the lists, which is why a later test finds
            // _LAVAGNA.DBF there.
            ASSERT_TRUE(Scrivi_pacchetto_lavagna(pacchetto(), lavagna(), errore)) << errore.toStdString();
            // The receiver: list 3 and 5 of A1 differ, its lists 8 and 30
            // are older, A2 and the additional code are missing, the group
            // has another description, the blackboard another line.
            poni(m["ARTICOLI"], QStringLiteral("A1"), 20, {{"PREZZO_3", 90.0}, {"PREZZO_5", 55.0}, {"GIACENZA", 7.0}});
            // The discount of list 12 is not changed, so it is equal on both sides.
            poni(m["LISTINI"], QStringLiteral("A1"), 20, {{"PREZZO_8", 1.0}, {"PREZZO_30", 2.0}});
            poni(m["GRUPPI"], QStringLiteral("G1"), 10, {{"DESC", "VECCHIA"}});
            m["ARTICOLI"].SetOrder(1);
            ASSERT_TRUE(m["ARTICOLI"].Seek(QStringLiteral("A2")));
            m["ARTICOLI"].Delete();
            m["ARTICOLI"].Commit();
            cancellaTutti(m["ARTAGG"]);
            cancellaTutti(m["LAVADET"]);
            // Two old lines against one in the package, so that the count alone tells the old
            // board from the new.
            aggiungi(m["LAVADET"], {{"CODICE", "L1"}, {"ARTICOLO", "VECCHIO"}});
            aggiungi(m["LAVADET"], {{"CODICE", "L1"}, {"ARTICOLO", "VECCHIO2"}});
        }
        // Only the path is set; each test extracts the package it needs into it.
        cartella = trasferimento.filePath(QStringLiteral("ARRIVO"));
    }
    QString pacchetto() const { return trasferimento.filePath(QStringLiteral("LISTINI")); }
    QString archivio() const { return trasferimento.filePath(QStringLiteral("listini.zip")); }
    QString lavagna() const { return trasferimento.filePath(QStringLiteral("lavagna.zip")); }

    // Declared first, so it is built before the other members and destroyed after them.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir trasferimento;
    QString cartella;
};

TEST_F(AggiornaListini, RoundTripKeepsListsEightToThirtyAndRecordsTheWatchedList)
{
    QString errore;
    ASSERT_TRUE(Estrai_pacchetto_listini(archivio(), cartella, false, errore)) << errore.toStdString();
    Masters m;
    Esito_aggiorna_listini e;
    QStringList stati;
    // Held by the run alone, the indexes are rebuilt first: the product
    // types' file is a new one though the package brings none.
    const std::filesystem::path indice = m["TIPOPROD"].FilePath().parent_path() / "TIPOPROD.NTX";
    struct stat prima
    {
    };
    ASSERT_EQ(::stat(indice.c_str(), &prima), 0) << indice;
    // The callback collects the progress texts; its true lets the update go on.
    ASSERT_TRUE(Aggiorna_da_pacchetto_listini(m.tabelle(), cartella, e, [&stati](const QString &s) {
        stati << s;
        return true;
    })) << e.errore.toStdString();
    struct stat dopo
    {
    };
    ASSERT_EQ(::stat(indice.c_str(), &dopo), 0);
    // Writing into the same file would keep its inode number, so a different one shows that a new
    // file has taken the name.
    EXPECT_NE(prima.st_ino, dopo.st_ino);
    EXPECT_TRUE(stati.contains(QStringLiteral(" Aggiornamento in corso ... Articolo A1")));
    EXPECT_EQ(e.listino, 3);
    EXPECT_EQ(e.articoli_aggiornati, 1);
    EXPECT_EQ(e.articoli_nuovi, 1);
    EXPECT_EQ(e.listini_variati, 1) << "list 3 of A1; lists 8-30 are not watched";
    EXPECT_EQ(e.listini_nuovi, 1) << "A2 had no LISTINI record";
    EXPECT_EQ(e.gruppi_nuovi, 0);
    // A1 and A2 each leave a record whose PREZZO_D is not 0. List 5 of A1 changed as well but adds
    // no record of its own.
    EXPECT_EQ(e.differenze, 2);
    EXPECT_TRUE(e.fatto);

    Tabella &art = m["ARTICOLI"];
    art.SetOrder(1);
    ASSERT_TRUE(art.Seek(QStringLiteral("A1")));
    EXPECT_DOUBLE_EQ(art.GetDouble("PREZZO_3"), 100);
    EXPECT_DOUBLE_EQ(art.GetDouble("PREZZO_5"), 50);
    EXPECT_DOUBLE_EQ(art.GetDouble("GIACENZA"), 7) << "the stock is not in the package";
    ASSERT_TRUE(art.Seek(QStringLiteral("A2")));
    EXPECT_DOUBLE_EQ(art.GetDouble("PREZZO_3"), 20);
    // Lists 8 to 30 follow the package although list 3 is the watched one.
    Tabella &lis = m["LISTINI"];
    lis.SetOrder(1);
    ASSERT_TRUE(lis.Seek(QStringLiteral("A1")));
    EXPECT_DOUBLE_EQ(lis.GetDouble("PREZZO_8"), 8.5);
    EXPECT_DOUBLE_EQ(lis.GetDouble("PREZZO_30"), 30.25);
    EXPECT_DOUBLE_EQ(lis.GetDouble("SCONTOL_12"), 4);
    ASSERT_TRUE(lis.Seek(QStringLiteral("A2")));
    Tabella &gru = m["GRUPPI"];
    gru.SetOrder(1);
    ASSERT_TRUE(gru.Seek(QStringLiteral("G1")));
    EXPECT_EQ(gru.GetTrimString("DESC"), QStringLiteral("FERRAMENTA")) << "an existing group takes the package's";
    EXPECT_EQ(Record_vivi(m["ARTAGG"]), 1) << "8001 added, the empty code never";

    // A1: 90 -> 100 at 22 %: 109.80 -> 122.00, difference 12.20; lists 5
    // changed too (55 -> 50). A2 new: 20 -> 24.40.
    Tabella &mod = m.artmod;
    ASSERT_EQ(Record_vivi(mod), 2);
    mod.GoTop();
    EXPECT_EQ(mod.GetTrimString("CODICE"), QStringLiteral("A1"));
    // The plain field holds the receiver's old price and the one ending in V the new price. V
    // stays 0 for a list that did not change, as for list 1.
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_3"), 90);
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_3V"), 100);
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_5"), 55);
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_5V"), 50);
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_1V"), 0) << "list 1 did not change";
    // PREZZO_N is the old price with VAT, PREZZO_I the new one, and PREZZO_D is the second less
    // the first.
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_N"), 109.8);
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_I"), 122);
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_D"), 12.2);
    EXPECT_DOUBLE_EQ(mod.GetDouble("GIACENZA"), 7);
    EXPECT_EQ(mod.GetTrimString("CODIVA"), QStringLiteral("22"));
    mod.Skip();
    EXPECT_EQ(mod.GetTrimString("CODICE"), QStringLiteral("A2"));
    // A new article has no old price, so its whole price with VAT is the difference: 20 * 1.22 - 0
    // = 24.40.
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_3V"), 20);
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_N"), 0);
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_D"), 24.4);
}

TEST_F(AggiornaListini, EveryListWatchedRecordsEveryChangeWithoutDifferences)
{
    {
        // A block of its own, so the changed setting is committed and the tables are closed before
        // the update opens them again.
        Masters m;
        Tabella &mag = m["TAB_MAG"];
        mag.GoTop();
        // With 0 no single list is watched: changes in lists 1 to 30 are recorded, and there is no
        // list from which to work out a difference.
        mag.ReplaceDouble("STA_CON1", 0);
        mag.Commit();
    }
    QString errore;
    ASSERT_TRUE(Estrai_pacchetto_listini(archivio(), cartella, false, errore)) << errore.toStdString();
    Masters m;
    Esito_aggiorna_listini e;
    // Without a callback the run shows no progress and cannot be stopped.
    ASSERT_TRUE(Aggiorna_da_pacchetto_listini(m.tabelle(), cartella, e)) << e.errore.toStdString();
    EXPECT_EQ(e.listini_variati, 2) << "lists 1-7 and lists 8-30 of A1";
    EXPECT_EQ(e.differenze, 0);
    Tabella &mod = m.artmod;
    mod.GoTop();
    EXPECT_EQ(mod.GetTrimString("CODICE"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_8"), 1);
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_8V"), 8.5);
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_30V"), 30.25);
    // The name drops the L of SCONTOL because a DBF field name holds ten characters and
    // SCONTOL_12V would have eleven.
    EXPECT_DOUBLE_EQ(mod.GetDouble("SCONTO_12V"), 0) << "the discount of list 12 did not change";
    EXPECT_DOUBLE_EQ(mod.GetDouble("PREZZO_D"), 0);
}

TEST_F(AggiornaListini, PackagesOfAnotherShapeAreRefusedAndWriteNothing)
{
    // One real table serves as the content of each entry, so the names alone decide the outcome.
    const QString contenuto = QDir(pacchetto()).filePath(QStringLiteral("_ARTTRA.DBF"));
    struct Caso
    {
        std::vector<std::string> voci;
        QString messaggio;
    };
    const QString inizio = QStringLiteral("ATTENZIONE ! Archivio listini.zip rifiutato : ");
    std::vector<std::string> tutte;
    for (const QString &v : Voci_pacchetto_listini())
        tutte.push_back(v.toStdString());
    // Copies the full list of expected names and adds one, so that nothing is missing and the
    // added name is the only cause of the refusal.
    auto con = [&tutte](std::string extra) {
        std::vector<std::string> v = tutte;
        v.push_back(std::move(extra));
        return v;
    };
    // Three cases have one name too many. The fourth lacks the last expected name, _ARTNOT.DBT,
    // and gets the message for a missing file, without the common opening.
    const Caso casi[] = {
        {con("../x"), inizio + QStringLiteral("il nome ../x esce dalla cartella.")},
        {con("/etc/x.DBF"), inizio + QStringLiteral("il nome /etc/x.DBF è assoluto.")},
        {con("ALTRO.DBF"), inizio + QStringLiteral("il file ALTRO.DBF non è previsto.")},
        {std::vector<std::string>(tutte.begin(), tutte.end() - 1),
         QStringLiteral("ATTENZIONE ! File _ARTNOT.DBT inesistente. Fine Lavoro")},
    };
    // The messages quote the archive's file name, so this one must also be called listini.zip. The
    // folder of its own keeps it from replacing the good package.
    const QString zip = trasferimento.filePath(QStringLiteral("cattivo/listini.zip"));
    QDir().mkpath(QFileInfo(zip).path());
    for (const Caso &c : casi) {
        QFile::remove(zip);
        zip::ZipWriter w;
        ASSERT_TRUE(w.create(fs::path(zip.toStdString())));
        for (const std::string &v : c.voci)
            ASSERT_TRUE(w.addFile(fs::path(contenuto.toStdString()), v));
        ASSERT_TRUE(w.close());
        QString errore;
        EXPECT_FALSE(Estrai_pacchetto_listini(zip, cartella, false, errore));
        EXPECT_EQ(errore, c.messaggio);
        // The first table is checked after each refusal: an archive with one bad name must not
        // leave its good entries behind.
        EXPECT_FALSE(QFile::exists(QDir(cartella).filePath(QStringLiteral("_ARTTRA.DBF"))));
    }
    // A table of another layout under an expected name: a message.
    QString errore;
    ASSERT_TRUE(Estrai_pacchetto_listini(archivio(), cartella, false, errore));
    // QFile::copy does not overwrite, so the good table has to go first. The groups' table then
    // stands under the articles' name and lacks their fields.
    QFile::remove(QDir(cartella).filePath(QStringLiteral("_ARTTRA.DBF")));
    ASSERT_TRUE(QFile::copy(QDir(cartella).filePath(QStringLiteral("_GRUTRA.DBF")),
                            QDir(cartella).filePath(QStringLiteral("_ARTTRA.DBF"))));
    Masters m;
    Esito_aggiorna_listini e;
    EXPECT_FALSE(Aggiorna_da_pacchetto_listini(m.tabelle(), cartella, e));
    EXPECT_TRUE(e.errore.startsWith(QStringLiteral("ATTENZIONE ! File _ARTTRA.DBF non valido: manca il campo")))
        << e.errore.toStdString();
    m["ARTICOLI"].SetOrder(1);
    // A2 is only in the package, so finding it here would mean that the update had written before
    // it checked the layout.
    EXPECT_FALSE(m["ARTICOLI"].Seek(QStringLiteral("A2"))) << "nothing written";
}

TEST_F(AggiornaListini, BlackboardsReplacedWholeOrKeptOnEscAndOnABadPackage)
{
    QString errore;
    // A bad package: the blackboards stay.
    const QString cattivo = trasferimento.filePath(QStringLiteral("cattivo.zip"));
    {
        zip::ZipWriter w;
        ASSERT_TRUE(w.create(fs::path(cattivo.toStdString())));
        // Only the heads are packed; the missing lines' table must be enough to refuse the whole.
        ASSERT_TRUE(w.addFile(fs::path(QDir(pacchetto()).filePath(QStringLiteral("_LAVAGNA.DBF")).toStdString()),
                              "_LAVAGNA.DBF"));
        ASSERT_TRUE(w.close());
    }
    // The true asks for the blackboard package, where the other tests pass false for the lists.
    EXPECT_FALSE(Estrai_pacchetto_listini(cattivo, cartella, true, errore));
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE ! File _LAVADET.DBF inesistente. Fine Lavoro"));
    ASSERT_TRUE(Estrai_pacchetto_listini(lavagna(), cartella, true, errore)) << errore.toStdString();
    {
        Masters m;
        Esito_aggiorna_listini e;
        // The counter lives in the lambda: the first call gives 1 < 2, go on, and the second 2 <
        // 2, stop. The Esc thus comes when the work is already under way.
        EXPECT_FALSE(Aggiorna_da_pacchetto_lavagna(m["LAVAGNA"], m["LAVADET"], cartella, e,
                                                   [n = 0](const QString &) mutable { return ++n < 2; }));
        EXPECT_TRUE(e.abbandonato);
        EXPECT_EQ(Record_vivi(m["LAVADET"]), 2) << "Esc: the old lines stay";
        m["LAVADET"].GoTop();
        EXPECT_EQ(m["LAVADET"].GetTrimString("ARTICOLO"), QStringLiteral("VECCHIO"));
    }
    // The same extracted folder is used again, so an abandoned run must leave it fit for another
    // try.
    Masters m;
    Esito_aggiorna_listini e;
    ASSERT_TRUE(Aggiorna_da_pacchetto_lavagna(m["LAVAGNA"], m["LAVADET"], cartella, e)) << e.errore.toStdString();
    EXPECT_TRUE(e.fatto);
    ASSERT_EQ(Record_vivi(m["LAVADET"]), 1);
    m["LAVADET"].GoTop();
    EXPECT_EQ(m["LAVADET"].GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    ASSERT_EQ(Record_vivi(m["LAVAGNA"]), 1);
}

TEST_F(AggiornaListini, TablesHeldByAnotherWorkstationStopTheUpdateBeforeAnyWrite)
{
    QString errore;
    ASSERT_TRUE(Estrai_pacchetto_listini(archivio(), cartella, false, errore)) << errore.toStdString();
    // su carries the child's answer up to the test, giu the test's word to go down to the child.
    int su[2], giu[2];
    ASSERT_EQ(::pipe(su), 0);
    ASSERT_EQ(::pipe(giu), 0);
    // The lock needs an owner other than the test, hence a process. It leaves through _exit, so
    // the destructors of the copied fixture do not run there and delete the folders the test still
    // uses.
    const pid_t altra = ::fork();
    if (altra == 0) {
        // The other workstation holds LISTINI whole until told to go.
        ui::ScriptedServices s;
        Tabella listini;
        Tabella catalogo(QStringLiteral("TABM2"));
        listini.Imposta_nome(QStringLiteral("LISTINI"));
        const bool ok = Apri_archivi(false, {&listini}, {}, catalogo, true) && listini.Flock();
        // k says that the table is open and locked, x that one of the two failed. The child then
        // waits on its read, still holding the lock.
        char c = ok ? 'k' : 'x';
        (void)!::write(su[1], &c, 1);
        (void)!::read(giu[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has answered, so the update cannot start before the lock is in place.
    ASSERT_EQ(::read(su[0], &c, 1), 1);
    ASSERT_EQ(c, 'k');
    {
        // The lock window given up at once.
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
        // The shared opening succeeds beside the other's lock; it is the update that must be
        // turned away.
        Masters m;
        Esito_aggiorna_listini e;
        EXPECT_FALSE(Aggiorna_da_pacchetto_listini(m.tabelle(), cartella, e));
        // The hook is global to the process, so it is emptied again for what runs afterwards.
        Ganci_lib().finestra_blocco = {};
        EXPECT_EQ(e.errore, QStringLiteral("ATTENZIONE ! Archivi in uso da altri utenti. Impossibile proseguire."));
        m["ARTICOLI"].SetOrder(1);
        EXPECT_FALSE(m["ARTICOLI"].Seek(QStringLiteral("A2"))) << "nothing written";
    }
    // The value does not matter: one byte ends the child's read and with it the lock.
    c = 'v';
    ASSERT_EQ(::write(giu[1], &c, 1), 1);
    int st = 0;
    ::waitpid(altra, &st, 0);
    for (int f : {su[0], su[1], giu[0], giu[1]})
        ::close(f);
}

// Each round forks a child that dies at write k, one write later than the round before, and then
// examines what is on disk. The loop ends when a child gets through without being killed; 3000 is
// only a ceiling, and reaching it fails the test. If a kill comes so late that the recovery
// completes the update, the next rounds start from the new figures, which is why old or new is
// settled afresh in each.
TEST_F(AggiornaListini, AnUpdateKilledAtAnyWriteLeavesTheOldFiguresOrTheNewOnesWhole)
{
    QString errore;
    ASSERT_TRUE(Estrai_pacchetto_listini(archivio(), cartella, false, errore)) << errore.toStdString();
    int uccisioni = 0;
    bool completa = false;
    for (long k = 1; k < 3000 && !completa; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            ui::ScriptedServices s;
            bool ok = false;
            {
                Masters m;
                Esito_aggiorna_listini e;
                // Armed only when the tables are open, so the count starts with the update's own
                // writes, and disarmed before they are closed.
                crashsim::killAtWrite(k);
                ok = Aggiorna_da_pacchetto_listini(m.tabelle(), cartella, e);
                crashsim::killAtWrite(-1);
            }
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (!WIFEXITED(st)) {
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            // A killed child may leave a half-done registration. It is recovered before the tables
            // are opened, so the checks below see the state after the recovery.
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        }
        Masters m;
        Tabella &art = m["ARTICOLI"];
        Tabella &lis = m["LISTINI"];
        art.SetOrder(1);
        lis.SetOrder(1);
        ASSERT_TRUE(art.Seek(QStringLiteral("A1"))) << "at write " << k;
        // List 3 of A1 is the witness: 100 means the package is in, 90 that it is not. The other
        // tables must then agree with it.
        const bool nuovo = art.GetDouble("PREZZO_3") == 100;
        ASSERT_TRUE(lis.Seek(QStringLiteral("A1")));
        // A child that was not killed must have succeeded; the 5 it returns for a refused update
        // fails here.
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            EXPECT_TRUE(nuovo);
        }
        // Whole: all of the package or none of it.
        EXPECT_EQ(art.Seek(QStringLiteral("A2")), nuovo) << "at write " << k;
        ASSERT_TRUE(lis.Seek(QStringLiteral("A1")));
        EXPECT_DOUBLE_EQ(lis.GetDouble("PREZZO_8"), nuovo ? 8.5 : 1.0) << "at write " << k;
        EXPECT_EQ(Record_vivi(m["ARTAGG"]), nuovo ? 1 : 0) << "at write " << k;
        // The EXPECTs do not stop the loop, so the first bad round ends it here instead of
        // repeating the failure at each later write.
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(completa);
    // Shows that the kills really struck: without them the first round would end the loop and
    // prove nothing.
    EXPECT_GT(uccisioni, 10);
}

// Killed at any write of the blackboard replacement: the board keeps its
// two old lines or holds the package's one line, never a mix or none.
TEST_F(AggiornaListini, ABlackboardReplacementKilledAtAnyWriteLeavesTheOldLinesOrTheNewOnes)
{
    QString errore;
    ASSERT_TRUE(Estrai_pacchetto_listini(lavagna(), cartella, true, errore)) << errore.toStdString();
    // Opens the tables anew at each call, so it reads what is on disk. The lines are sorted, so
    // the order of the records does not affect the comparison.
    const auto righe = [] {
        Masters m;
        EXPECT_EQ(Record_vivi(m["LAVAGNA"]), 1);
        QStringList r;
        Tabella &det = m["LAVADET"];
        for (det.GoTop(); !det.Eof(); det.Skip())
            if (!det.IsDeleted())
                r << det.GetTrimString("CODICE") + QLatin1Char('|') + det.GetTrimString("ARTICOLO");
        r.sort();
        return r;
    };
    const QStringList vecchie{QStringLiteral("L1|VECCHIO"), QStringLiteral("L1|VECCHIO2")},
        nuove{QStringLiteral("L1|A1")};
    // The first lambda is the work to be killed, the second the check made after it, with the
    // number of the write.
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [this] {
            ui::ScriptedServices s;
            Masters m;
            Esito_aggiorna_listini e;
            return Aggiorna_da_pacchetto_lavagna(m["LAVAGNA"], m["LAVADET"], cartella, e);
        },
        [&](long k) {
            const QStringList r = righe();
            EXPECT_TRUE(r == vecchie || r == nuove) << "at write " << k << ": " << r.join(u' ').toStdString();
        });
    // After the last run, which nothing interrupts, only the new line may be there.
    EXPECT_EQ(righe(), nuove);
    EXPECT_GT(uccisioni, 2);
}

TEST_F(AggiornaListini, WorkbookOfTheDifferencesFromTheTemplate)
{
    QString errore;
    ASSERT_TRUE(Estrai_pacchetto_listini(archivio(), cartella, false, errore));
    Masters m;
    Esito_aggiorna_listini e;
    ASSERT_TRUE(Aggiorna_da_pacchetto_listini(m.tabelle(), cartella, e));
    // A third difference, and a record with none.
    Tabella &mod = m.artmod;
    // 11 less 10 with 22 % VAT gives the 1.22. The record has no VAT code and no prices with VAT,
    // which shows below in its row.
    aggiungi(mod, {{"CODICE", "A3"},
                   {"DESC", "VITE TESTA ESAGONALE ZINCATA"},
                   {"PREZZO_3", 10.0},
                   {"PREZZO_3V", 11.0},
                   {"PREZZO_D", 1.22}});
    // Only a discount changed here, so PREZZO_D is 0 and the article must get no row in the
    // workbook.
    aggiungi(mod, {{"CODICE", "A4"}, {"SCONTOL_1", 5.0}, {"SCONTOL_1V", 6.0}});

    const QString controlli = Cartella_controlli();
    QDir().mkpath(controlli);
    QTemporaryDir uscita;
    const QString modello = QDir(controlli).filePath(QStringLiteral("Aumenti.xlsx"));
    // A 14-point title, a 3-point spacer above the data whose wrapped
    // description column B is 10 digits wide: the inserted rows take the
    // spacer's height and must grow back to their text.
    const QString script = QStringLiteral("import openpyxl,sys\n"
                                          "from openpyxl.styles import Font,Alignment\n"
                                          "b=openpyxl.Workbook();s=b.active;s.title='DIFFERENZE'\n"
                                          "s['A1'].font=Font(size=14);s.column_dimensions['B'].width=10\n"
                                          "s['B4'].alignment=Alignment(wrap_text=True);s.row_dimensions[4].height=3\n"
                                          "s['A5']='PIEDE';b.save(sys.argv[1])\n");
    // The template is made by Python with openpyxl, so the test needs both on the machine.
    ASSERT_EQ(QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, modello}), 0);
    // Row 5 is where the template has its foot: the three rows go in there and push PIEDE down to
    // row 8.
    Impostazioni_aumenti imp{.file_aumenti = QStringLiteral("Aumenti.xlsx"),
                             .area_generazione = uscita.path(),
                             .sede = QStringLiteral("ROMA"),
                             .riga_iniziale = 5};
    // The checks in their order.
    EXPECT_EQ(Controlla_impostazioni_aumenti({}),
              QStringLiteral("ATTENZIONE ! File Differenze Aumenti Listini non specificato in file INI."));
    EXPECT_EQ(Controlla_impostazioni_aumenti({.file_aumenti = QStringLiteral("../Aumenti.xlsx")}),
              QStringLiteral("ATTENZIONE ! File Differenze Aumenti Listini inesistente in Area CONTROLLI."));
    // Each call adds one setting to those before it, so the next check is the one that speaks.
    // Here the text ROMA is given as the area, as it names no folder.
    EXPECT_EQ(Controlla_impostazioni_aumenti({.file_aumenti = imp.file_aumenti, .area_generazione = imp.sede}),
              QStringLiteral("ATTENZIONE ! Area di generazione del File Excel per Differenze Aumenti Listini "
                             "inesistente."));
    EXPECT_EQ(Controlla_impostazioni_aumenti(
                  {.file_aumenti = imp.file_aumenti, .area_generazione = imp.area_generazione, .sede = imp.sede}),
              QStringLiteral("ATTENZIONE ! Riga Iniziale non specificata in file INI."));

    // A fixed day, since it goes into both the file name and the title.
    const QDate oggi(2025, 3, 7);
    QString messaggio;
    ASSERT_EQ(Scrivi_file_aumenti(mod, imp, 3, oggi, messaggio), Esito_aumenti::Completato) << messaggio.toStdString();
    EXPECT_EQ(messaggio, QStringLiteral("ATTENZIONE ! Generazione File completata."));
    // The name is made of the seat, the date as year_month_day and the template's own name.
    const QString file = QDir(uscita.path()).filePath(QStringLiteral("ROMA_2025_03_07_Aumenti.xlsx"));
    ASSERT_TRUE(QFile::exists(file));
    QProcess py;
    // Reads the file with another library than the one that wrote it. The lines printed are three
    // headings, rows 5 to 8, and two lines of row heights.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\n"
                             "s=openpyxl.load_workbook(sys.argv[1])['DIFFERENZE']\n"
                             "print(s['A1'].value);print(s['E2'].value);print(s['H2'].value)\n"
                             "for r in range(5,9): print('|'.join(str(s.cell(r,c).value) for c in range(1,12)))\n"
                             "print(' '.join(str(s.row_dimensions[r].height) for r in (4,8,9)))\n"
                             "print(' '.join(str(s.row_dimensions[r].height) for r in (1,2,5,6,7)))\n"),
              file});
    ASSERT_TRUE(py.waitForFinished());
    const QStringList r = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(r.size(), 8) << py.readAllStandardError().toStdString();
    EXPECT_EQ(r[0], QStringLiteral(" CONTEGGIO PER DIFFERENZA AUMENTI AL 07.03.2025"));
    EXPECT_EQ(r[1], QStringLiteral("LISTINO N° 3 IMPONIBILE"));
    EXPECT_EQ(r[2], QStringLiteral("LISTINO N° 3 IVATO"));
    // Columns D to J are stock, old and new price, VAT, old and new price with VAT, and
    // difference. K multiplies the difference by C, which is written as 0.
    EXPECT_EQ(r[3], QStringLiteral("A1|VITE|0|7|90|100|22|109.8|122|12.2|=J5*C5"));
    EXPECT_EQ(r[4], QStringLiteral("A2|DADO|0|0|0|20|22|0|24.4|24.4|=J6*C6"));
    EXPECT_EQ(r[5], QStringLiteral("A3|VITE TESTA ESAGONALE ZINCATA|0|0|10|11||0|0|1.22|=J7*C7"));
    EXPECT_EQ(r[6], QStringLiteral("PIEDE|None|None|None|None|None|None|None|None|None|None"))
        << "the template's rows moved down by three";
    ASSERT_GE(r.size(), 9);
    EXPECT_EQ(r[7], QStringLiteral("3.0 3.0 3.75"));
    // Fitted: 15 points a line of the 11-point font; the title 15 * 14 / 11
    // = 19.09 up to a whole pixel, 19.5; "VITE TESTA" / "ESAGONALE" /
    // "ZINCATA" three lines in ten digits, 45.
    EXPECT_EQ(r[8], QStringLiteral("19.5 15.0 15.0 15.0 45.0"));

    // A reader that does not recalculate sees each formula's result:
    // the difference times the quantity, 0 while C is 0.
    QProcess valori;
    // With data_only openpyxl gives the result stored beside the formula, or None if the file has
    // none. The zeros therefore prove that results were written.
    valori.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl,sys\n"
                                 "s=openpyxl.load_workbook(sys.argv[1],data_only=True)['DIFFERENZE']\n"
                                 "print(' '.join(repr(s.cell(r,11).value) for r in (5,6,7)))\n"),
                  file});
    ASSERT_TRUE(valori.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(valori.readAllStandardOutput()).trimmed(), QStringLiteral("0 0 0"))
        << valori.readAllStandardError().toStdString();

    // Rows past the sheet's last: each cell error is told with its cell and
    // article, and the file is still written to its end.
    QFile::remove(file);
    // Emptied so that the list compared below holds the messages of this run alone.
    servizi.prompts.calls.clear();
    Impostazioni_aumenti in_fondo = imp;
    // The last row an xlsx sheet can have; the three articles would go to 1048576, 1048577 and
    // 1048578.
    in_fondo.riga_iniziale = 1048576;
    EXPECT_EQ(Scrivi_file_aumenti(mod, in_fondo, 3, oggi, messaggio), Esito_aumenti::Completato)
        << messaggio.toStdString();
    EXPECT_EQ(messaggio, QStringLiteral("ATTENZIONE ! Generazione File completata."));
    const QString cella = QStringLiteral("ATTENZIONE !\n\nErrore dato Cella.\n\nCella A");
    // One message an article, naming its cell in column A, and not one for each of its eleven
    // cells.
    EXPECT_EQ(servizi.prompts.texts(), QStringList({cella + QStringLiteral("1048576 non scrivibile (articolo A1)."),
                                                    cella + QStringLiteral("1048577 non scrivibile (articolo A2)."),
                                                    cella + QStringLiteral("1048578 non scrivibile (articolo A3).")}));
    EXPECT_TRUE(QFile::exists(file));

    // Esc: the copy stays, as copied.
    QFile::remove(file);
    // The callback refuses at its first call, after the template has been copied. The message must
    // come back empty, though the variable still held the text of the run before.
    EXPECT_EQ(Scrivi_file_aumenti(mod, imp, 3, oggi, messaggio, [](int, int) { return false; }),
              Esito_aumenti::Abbandonato);
    EXPECT_TRUE(messaggio.isEmpty());
    EXPECT_TRUE(QFile::exists(file));
}

} // namespace
