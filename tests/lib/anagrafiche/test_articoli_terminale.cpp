// Article lines from a terminal file or the clipboard: line layouts, the
// settings checks, and the import into _LAVDET over a small article table.

#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/ftp_peer.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

using namespace vorn;

// Each case splits one raw line with one of four layouts and compares every field of the result,
// the error text included. A field that can't be read as a number sets errore and stays 0, while
// the fields before it keep their values: "A100\t2\t1,2,3" still gives code A100 and quantity 2.
TEST(ArticoliTerminale, LineLayouts)
{
    // Fixed columns, counted from 1: the code takes columns 1 to 13 and the quantity 14 to 18, so
    // "800123456789000003" splits into 8001234567890 and 00003, that is 3. A line that ends before
    // column 14 gives quantity 0 and no error.
    Impostazioni_terminale fisso;
    fisso.codice = {1, 13, 0};
    fisso.qta = {14, 5, 0};
    // With a delimiter, posizione is the number of the field, so the order in the line is free:
    // here quantity, code, description. "4;X1 ;vite" gives quantity 4 and code X1 without its
    // blank; "4" alone leaves code and description empty, again with no error.
    Impostazioni_terminale delim;
    delim.delimiter = QStringLiteral(";");
    delim.codice.posizione = 2;
    delim.qta.posizione = 1;
    delim.descrizione.posizione = 3;
    // With solodelimiter set, quotes protect the delimiter and a doubled quote stands for one, so
    // "vite, dado" stays a single field. A blank separates fields too, as "X9 desc 3" shows, and
    // two commas in a row keep an empty field between them.
    Impostazioni_terminale testo = delim;
    testo.solodelimiter = 1;
    testo.delimiter = QStringLiteral(",");
    testo.codice.posizione = 1;
    testo.qta.posizione = 3;
    testo.descrizione.posizione = 2;
    // The clipboard layout is separated by tabs: code, quantity, price, amount. Decimals take a
    // comma, and the blanks that pad a field are ignored. An empty third field leaves the price at
    // 0, so that "A100\t2\t\t50" fills only the amount.
    const Impostazioni_terminale appunti = Impostazioni_appunti();

    struct Case
    {
        const Impostazioni_terminale *imp;
        const char *riga;
        const char *codice, *descrizione;
        double qta, prezzo, importo;
        const char *errore;
    } cases[] = {
        {&appunti, "A100\t2,5", "A100", "", 2.5, 0, 0, ""},
        {&appunti, "A100\t2\t10", "A100", "", 2, 10, 0, ""},
        {&appunti, "A100\t2\t\t50", "A100", "", 2, 0, 50, ""},
        {&appunti, "A100              \t        2,000", "A100", "", 2, 0, 0, ""},
        {&appunti, "A100\tdue", "A100", "", 0, 0, 0, "quantità non valido \"due\""},
        {&appunti, "A100\t2\t1,2,3", "A100", "", 2, 0, 0, "prezzo non valido \"1,2,3\""},
        {&fisso, "800123456789000003", "8001234567890", "", 3, 0, 0, ""},
        {&fisso, "80012345", "80012345", "", 0, 0, 0, ""},
        {&delim, "4;X1 ;vite", "X1", "vite", 4, 0, 0, ""},
        {&delim, "4", "", "", 4, 0, 0, ""},
        {&testo, "\"A \"\"B\"\"\" , \"vite, dado\",7", "A \"B\"", "vite, dado", 7, 0, 0, ""},
        {&testo, "X9 desc 3", "X9", "desc", 3, 0, 0, ""},
        {&testo, "X9,,", "X9", "", 0, 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.riga);
        const Riga_terminale r = Dividi_riga_terminale(*c.imp, QString::fromUtf8(c.riga));
        EXPECT_EQ(r.codice, QString::fromUtf8(c.codice));
        EXPECT_EQ(r.descrizione, QString::fromUtf8(c.descrizione));
        EXPECT_DOUBLE_EQ(r.qta, c.qta);
        EXPECT_DOUBLE_EQ(r.prezzo, c.prezzo);
        EXPECT_DOUBLE_EQ(r.importo, c.importo);
        EXPECT_EQ(r.errore, QString::fromUtf8(c.errore));
    }
}

// Each case makes one change to settings that would pass and expects the exact message for it; an
// empty message means the settings are accepted. Clearing the delimiter gives the same message as
// a code position of 0, since the code then has neither a length nor a usable position.
TEST(ArticoliTerminale, SettingsChecks)
{
    QTemporaryDir dir;
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement. Without it the unchanged settings would fail the check that the file exists.
    QFile(dir.filePath(QStringLiteral("dati.txt"))).open(QIODevice::WriteOnly);
    // Returns new settings on each call, so that a change made by one case can't reach the next.
    auto base = [&dir]() {
        Impostazioni_terminale t;
        t.nome = QStringLiteral("dati.txt");
        t.posizione = dir.path();
        t.delimiter = QStringLiteral(";");
        t.codice.posizione = 1;
        t.qta.posizione = 2;
        return t;
    };
    const QString a = QStringLiteral("ATTENZIONE ! \n\n");
    const QString conf = QStringLiteral("\n\nConfigurazione errata.\n\nImpossibile proseguire.");
    struct Case
    {
        std::function<void(Impostazioni_terminale &)> change;
        QString message;
    } cases[] = {
        {[](Impostazioni_terminale &) {}, {}},
        {[](Impostazioni_terminale &t) { t.nome.clear(); },
         a + QStringLiteral("Il nome del file da importare non è stato configurato.\n\nImpossibile proseguire.")},
        {[](Impostazioni_terminale &t) { t.posizione.clear(); },
         a + QStringLiteral(
                 "La cartella da cui importare il file non è stata configurata.\n\nImpossibile proseguire.")},
        {[](Impostazioni_terminale &t) { t.posizione += QStringLiteral("/manca"); },
         a + QStringLiteral("Cartella di import : ") + dir.path() +
             QStringLiteral("/manca\n\nLa cartella è inesistente.\n\nImpossibile proseguire.")},
        {[](Impostazioni_terminale &t) { t.nome = QStringLiteral("altro.txt"); },
         a + QStringLiteral("File di import : altro.txt\n\nCartella di import : ") + dir.path() +
             QStringLiteral("\n\nIl file è inesistente.\n\nImpossibile proseguire.")},
        {[](Impostazioni_terminale &t) { t.codice.posizione = 0; },
         a +
             QStringLiteral("Non è stata definita la lunghezza del dato Codice\noppure in base al delimitatore la "
                            "posizione.") +
             conf},
        {[](Impostazioni_terminale &t) { t.delimiter.clear(); },
         a +
             QStringLiteral("Non è stata definita la lunghezza del dato Codice\noppure in base al delimitatore la "
                            "posizione.") +
             conf},
        {[](Impostazioni_terminale &t) { t.qta.posizione = 0; },
         a +
             QStringLiteral("Non è stata definita la lunghezza del dato Qtà\noppure in base al delimitatore la "
                            "posizione.") +
             conf},
        {[](Impostazioni_terminale &t) { t.qta.posizione = 1; },
         a + QStringLiteral("Le posizioni del Codice e Qta' nel file non possono essere uguali.") + conf},
        {[](Impostazioni_terminale &t) {
             // Both fields now have a start and a length, so the equal third values do no harm;
             // the case above, with positions alone, is refused for the same equality.
             t.codice = {1, 13, 1};
             t.qta = {14, 5, 1};
         },
         {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Impostazioni_terminale t = base();
        cases[i].change(t);
        EXPECT_EQ(Controlla_impostazioni_terminale(t), cases[i].message) << i;
    }
}

namespace {

// The stage for the import tests: a folder, a session over it, an article table with two rows and
// the scripted prompts. dir comes first because sessione takes its path while the members are
// being built, and because it is then destroyed last, after the tables that live in it.
struct Magazzino
{
    QTemporaryDir dir;
    // Both areas of the session point to the same folder, so that articles, settings and the
    // _LAVDET that the import writes are all found under dir.
    test::Sessione_prova sessione{
        test::Area_sessione{.programma = dir.path().toStdString(), .comune2 = dir.path().toStdString()}};
    Tabella articoli{QStringLiteral("ARTICOLI")};
    Tabella lavdet{QStringLiteral("_LAVDET")};
    // Tests put the replies in prompts.answers before the import starts, because the call doesn't
    // return until it has finished, and read afterwards what was shown.
    ui::ScriptedServices s;

    Magazzino()
    {
        const std::filesystem::path p = dir.path().toStdString();
        articoli.CreateNew(p / "ARTICOLI.DBF");
        articoli.CreateField(QStringLiteral("CODICE"), 'C', 20);
        articoli.CreateField(QStringLiteral("DESC"), 'C', 90);
        articoli.CreateField(QStringLiteral("COD_ART_FO"), 'C', 20);
        articoli.CreateField(QStringLiteral("CODICEBAR"), 'C', 13);
        articoli.CreateField(QStringLiteral("ALIQUOTA"), 'C', 4);
        articoli.CreateField(QStringLiteral("UNITA_MISU"), 'C', 2);
        articoli.CreateField(QStringLiteral("ZFORN"), 'C', 6);
        articoli.CreateExec();
        articoli.Open(p / "ARTICOLI.DBF");
        // Code, description and barcode. B/2 has no barcode, and COD_ART_FO stays empty in both
        // rows until a test fills it.
        const char *art[][3] = {{"A100", "VITE", "8001234567890"}, {"B/2", "DADO", ""}};
        for (auto &a : art) {
            articoli.AppendBlank();
            articoli.ReplaceString("CODICE", QString::fromLatin1(a[0]));
            articoli.ReplaceString("DESC", QString::fromLatin1(a[1]));
            articoli.ReplaceString("CODICEBAR", QString::fromLatin1(a[2]));
            articoli.Commit();
        }
        articoli.Unlock(0);
        // The place in this list gives the order number: 1 is the code, 2 the description, 3 the
        // supplier's code and 6 the barcode. CODICE is repeated at 4 and 5 so that CODICEBAR falls
        // on 6, the number that SEEK=6 and the barcode lookups use.
        const char *keys[] = {"CODICE", "DESC", "COD_ART_FO", "CODICE", "CODICE", "CODICEBAR"};
        for (int i = 0; i < 6; ++i)
            articoli.Index(p / QStringLiteral("ART%1.NTX").arg(i + 1).toStdString(), QString::fromLatin1(keys[i]));
        // The table is left on the description order, which is not the one for seeking codes, so
        // that a test can tell whether the code under test puts the order back.
        articoli.SetOrder(2);
        // QFile creates no folders, so ini() could not write its file without this one.
        QDir(dir.path()).mkpath(QStringLiteral("CONTROLLI"));
    }
    // Replaces the whole settings file, so that no key of an earlier configuration survives into
    // the next import.
    void ini(const QByteArray &text) { file(QStringLiteral("CONTROLLI/T01_IMPORT.INI"), text); }
    void file(const QString &name, const QByteArray &text)
    {
        QFile f(dir.filePath(name));
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and fails later on the absent file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // sorgente is 1 for the clipboard and 2 for the terminal file; chiedi turns on the
    // confirmation before the import. The progress object lives just for this call, and works
    // without a status bar too.
    bool importa(int sorgente, bool chiedi, ui::StatusBar *barra = nullptr)
    {
        Avanzamento_barra avanzamento(barra);
        return Importa_articoli_terminale({.sorgente = sorgente,
                                           .articoli = &articoli,
                                           .lavdet = &lavdet,
                                           .chiedi = chiedi,
                                           .avanzamento = &avanzamento});
    }
    // _LAVDET as "marker|article|qty|price" lines.
    QStringList lavoro()
    {
        // A separate table object reads the result, because the import closes lavdet before it
        // returns. With no index open the rows come in the order in which they were written.
        Tabella t;
        t.Open((dir.path() + QStringLiteral("/_LAVDET.DBF")).toStdString());
        QStringList out;
        for (t.GoTop(); !t.Eof(); t.Skip())
            out << t.GetTrimString("CODICE") + QLatin1Char('|') + t.GetTrimString("ARTICOLO") + QLatin1Char('|') +
                       QString::number(t.GetDouble("QTA")) + QLatin1Char('|') + QString::number(t.GetDouble("PREZZO"));
        return out;
    }
};

} // namespace

// Five lines give four rows: ZZZ is not an article and is skipped without a prompt. The price is
// worked out from the amount when only that is given, so b/2 with 2 and 50 becomes 25; with
// quantity 0 there is no division and the price stays 0. Lines that carry a price or an amount get
// the marker "((", the others "//".
TEST(ArticoliTerminale, ClipboardImport)
{
    Magazzino m;
    QApplication::clipboard()->setText(QStringLiteral("A100\t2,5\r\nb/2\t2\t\t50\r\nZZZ\t1\r\n"
                                                      "A100\t0\t\t50\r\nA100\t3\t10\r\n"));
    m.s.prompts.answers.push_back(ui::IDYES);
    // Kept to check that the import, which moves through the articles to find the codes, brings
    // the table back to the record and order it had.
    const uint32_t rec = m.articoli.RecNo();
    ASSERT_TRUE(m.importa(1, true)) << m.s.prompts.texts().join("|").toStdString();
    EXPECT_EQ(m.s.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nImportazione dati dalla ClipBoard\n\nConfermi ?")});
    EXPECT_EQ(m.lavoro(), QStringList({QStringLiteral("//|A100|2.5|0"), QStringLiteral("((|B/2|2|25"),
                                       QStringLiteral("((|A100|0|0"), QStringLiteral("((|A100|3|10")}));
    // A successful import empties the clipboard, so the same lines can't come in twice; the second
    // call below relies on this.
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(m.articoli.IndexOrd(), 2);
    EXPECT_EQ(m.articoli.RecNo(), rec);
    EXPECT_FALSE(m.lavdet.IsOpen());

    // Empty clipboard: nothing asked, false.
    EXPECT_FALSE(m.importa(1, true));
    EXPECT_EQ(m.s.prompts.calls.size(), 1u);
}

TEST(ArticoliTerminale, CodesFoundByTheirOtherKeys)
{
    Magazzino m;
    // Seek works on the current order, and the fixture leaves the description one active.
    m.articoli.SetOrder(1);
    ASSERT_TRUE(m.articoli.Seek(QStringLiteral("B/2")));
    m.articoli.Rlock(m.articoli.RecNo());
    m.articoli.ReplaceString("COD_ART_FO", QStringLiteral("F-9"));
    m.articoli.Commit();
    m.articoli.Unlock(0);
    // A barcode where the code is expected, and a supplier's code marked "+".
    QApplication::clipboard()->setText(QStringLiteral("8001234567890\t1\r\n+f-9\t2\r\n"));
    ASSERT_TRUE(m.importa(1, false)) << m.s.prompts.texts().join(QLatin1Char('|')).toStdString();
    // Whichever key found it, the row holds the article's own code: the barcode becomes A100, and
    // "+f-9" loses its sign, is matched in upper case and becomes B/2.
    EXPECT_EQ(m.lavoro(), QStringList({QStringLiteral("//|A100|1|0"), QStringLiteral("//|B/2|2|0")}));
}

// One bad line stops the whole import: the first line is valid, yet no _LAVDET is left on disk.
// The message counts lines from 1 and quotes the text that could not be read.
TEST(ArticoliTerminale, MalformedLineImportsNothing)
{
    Magazzino m;
    QApplication::clipboard()->setText(QStringLiteral("A100\t1\r\nA100\tuno\r\n"));
    EXPECT_FALSE(m.importa(1, false));
    ASSERT_EQ(m.s.prompts.texts().size(), 1);
    EXPECT_EQ(m.s.prompts.texts()[0], QStringLiteral("ATTENZIONE ! \n\nErrore in fase di lettura del file.\n\n"
                                                     "Impossibile proseguire.\n\nErrore : riga 2: quantità non "
                                                     "valido \"uno\""));
    EXPECT_FALSE(QFile::exists(m.dir.filePath(QStringLiteral("_LAVDET.DBF"))));
}

// Esc while reading asks whether to leave: No goes on, Yes gives false and,
// with nothing written, the closing message.
TEST(ArticoliTerminale, EscAsksWhetherToLeave)
{
    Magazzino m;
    QWidget bersaglio;
    // The key is posted, not sent: it waits in the event queue until the import processes events,
    // so it has to be posted before the call. Qt takes ownership of the event and deletes it.
    const auto esc = [&] {
        QApplication::postEvent(&bersaglio, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    const QString domanda = QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?");
    QApplication::clipboard()->setText(QStringLiteral("A100\t1\r\nB/2\t2\r\n"));
    esc();
    m.s.prompts.answers = {ui::IDNO};
    EXPECT_TRUE(m.importa(1, false));
    EXPECT_EQ(m.s.prompts.texts(), QStringList{domanda});
    EXPECT_EQ(m.lavoro(), QStringList({QStringLiteral("//|A100|1|0"), QStringLiteral("//|B/2|2|0")}));

    // Forgets the first run's question, so that the lists below hold only what the second run
    // shows. The clipboard has to be filled again as well, because the first import emptied it.
    m.s.prompts.calls.clear();
    QApplication::clipboard()->setText(QStringLiteral("A100\t1\r\nB/2\t2\r\n"));
    esc();
    m.s.prompts.answers = {ui::IDYES};
    EXPECT_FALSE(m.importa(1, false));
    EXPECT_EQ(m.s.prompts.texts(),
              QStringList({domanda, QStringLiteral("ATTENZIONE ! \n\nDati da importare inesistenti.")}));
    // Stops the test before front(), which is undefined on an empty list.
    ASSERT_FALSE(m.s.prompts.calls.empty());
    EXPECT_EQ(m.s.prompts.calls.front().caption, QStringLiteral(" Importazione codici "));
}

// Three configurations run one after the other on the same articles, so those created by the first
// are still there for the others. _LAVDET starts again each time: every check lists only the rows
// of the last import.
TEST(ArticoliTerminale, TerminalFileFixedColumnsAndCreation)
{
    Magazzino m;
    // No settings file.
    EXPECT_FALSE(m.importa(2, false));
    EXPECT_EQ(m.s.prompts.texts().back(),
              QStringLiteral("ATTENZIONE \n\nFile di configurazione per il Terminale T1 non impostato.\n\n"
                             "Impossibile importare dati."));

    m.ini("[FILE]\r\nNOME=lett.txt\r\nPOSIZIONE=" + m.dir.path().toUtf8() +
          "\r\nAI_ATTIVA=1\r\nIVA=22\r\nUM=PZ\r\nTIPOPRE=5\r\n[CODICE]\r\nPARTEDA=1\r\nLUNGO=13\r\nSEEK=2\r\n"
          "[QTA]\r\nPARTEDA=14\r\nLUNGO=5\r\n");
    m.file(QStringLiteral("lett.txt"), "A100         00003\r\nNUOVO1       00002\r\nNUOVO2       00001\r\n");
    // One Yes serves for all the missing codes. The last prompt is still the one about NUOVO1, so
    // NUOVO2 was created without a second question.
    m.s.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(m.importa(2, false));
    EXPECT_EQ(m.s.prompts.texts().back(),
              QStringLiteral("ATTENZIONE !\n\nCodice : NUOVO1\n\nIl codice è inesistente in tabella ARTICOLI\n\n"
                             "Si vogliono inserire i codici inesistenti assegnando\nad alcuni campi dei valori "
                             "fittizzi ?"));
    EXPECT_EQ(m.lavoro(), QStringList({QStringLiteral("//|A100|3|0"), QStringLiteral("//|NUOVO1|2|0"),
                                       QStringLiteral("//|NUOVO2|1|0")}));
    m.articoli.SetOrder(1);
    ASSERT_TRUE(m.articoli.Seek(QStringLiteral("NUOVO2")));
    // The description of a created article is made up around its code, and the rate comes from the
    // IVA key of the settings.
    EXPECT_EQ(m.articoli.GetTrimString("DESC"), QStringLiteral("*** - NUOVO2 - ARTICOLO INCOMPLETO (FILE)"));
    EXPECT_EQ(m.articoli.GetTrimString("ALIQUOTA"), QStringLiteral("22"));

    // By barcode (SEEK 6): found, and no article is ever created.
    m.ini("[FILE]\r\nNOME=lett.txt\r\nPOSIZIONE=" + m.dir.path().toUtf8() +
          "\r\nAI_ATTIVA=1\r\n[CODICE]\r\nPARTEDA=1\r\nLUNGO=13\r\nSEEK=6\r\n[QTA]\r\nPARTEDA=14\r\nLUNGO=5\r\n");
    m.file(QStringLiteral("lett.txt"), "800123456789000003\r\nXXXXX        00001\r\n");
    // The count must not change: the unknown XXXXX is dropped without the question, although
    // AI_ATTIVA is 1 as before.
    const size_t asked = m.s.prompts.calls.size();
    ASSERT_TRUE(m.importa(2, false));
    EXPECT_EQ(m.s.prompts.calls.size(), asked);
    EXPECT_EQ(m.lavoro(), QStringList{QStringLiteral("//|A100|3|0")});

    // Prices from the amount ("TIPOPRE" 2); a code not found goes on the
    // placeholder article with the line's description.
    m.ini("[FILE]\r\nNOME=lett.txt\r\nPOSIZIONE=" + m.dir.path().toUtf8() +
          "\r\nTIPOPRE=2\r\nCODNEW=b/2\r\n[CODICE]\r\nPARTEDA=1\r\nLUNGO=6\r\n[DESCRIZIONE]\r\nPARTEDA=7\r\n"
          "LUNGO=10\r\n[QTA]\r\nPARTEDA=17\r\nLUNGO=3\r\n[IMPORTO]\r\nPARTEDA=20\r\nLUNGO=6\r\n");
    m.file(QStringLiteral("lett.txt"), "A100  vite lunga004010,00\r\nZZZ9  bullone   002003,00\r\n");
    ASSERT_TRUE(m.importa(2, false)) << m.s.prompts.texts().join(QLatin1Char('|')).toStdString();
    // The columns are 6, 10, 3 and 6 wide, so the first line reads A100, "vite lunga", 4 and
    // 10,00, which gives 10 / 4 = 2.5. The second has 3,00 for 2 pieces, 1.5 each, and goes on
    // B/2, the article named by CODNEW.
    EXPECT_EQ(m.lavoro(), QStringList({QStringLiteral("((|A100|4|2.5"), QStringLiteral("((|B/2|2|1.5")}));
    Tabella t;
    t.Open((m.dir.path() + QStringLiteral("/_LAVDET.DBF")).toStdString());
    t.Go(2);
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("||bullone *** DA ASSOCIARE ***"));
    t.Go(1);
    // An article that was found keeps its own description; the "vite lunga" of the file is not
    // used.
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("VITE"));
}

// The import first fetches the file from a server run by the test, then reads it as a local one.
// Two good logins are followed by a refused one, which must leave the results of the last good run
// in place.
TEST(ArticoliTerminale, TerminalFileByFtp)
{
    Magazzino m;
    QTemporaryDir remoto;
    QDir(remoto.path()).mkpath(QStringLiteral("term1"));
    {
        QFile f(remoto.filePath(QStringLiteral("term1/lett.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("A100;4\r\nB/2;1\r\n");
    }
    // The peer serves remoto, so AREA=term1 names the folder made above. Its port is known only
    // now, which is why the settings are written after it has started.
    FtpPeer peer(remoto.path(), QStringLiteral("palmare"), QStringLiteral("Pw-1"));
    ASSERT_GT(peer.port, 0);
    // Set before the stored form of the password is made below, and still in place when the import
    // reads that form back.
    Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
    const QString locale = m.dir.filePath(QStringLiteral("lett.txt"));
    auto ini = [&](const QString &password, int tipo) {
        m.ini("[FILE]\r\nNOME=lett.txt\r\nPOSIZIONE=" + m.dir.path().toUtf8() +
              "\r\n[DELIMITA]\r\nDELIMITER=;\r\n[CODICE]\r\nPOSIZIONE=1\r\n[QTA]\r\nPOSIZIONE=2\r\n"
              "[FTP]\r\nATTIVA=1\r\nACCOUNT=palmare\r\nHOST=127.0.0.1:" +
              QByteArray::number(peer.port) + "\r\nAREA=term1\r\nTIPO=" + QByteArray::number(tipo) +
              "\r\nPASSWORD=" + password.toUtf8() + "\r\n");
    };
    ui::StatusBar barra;
    barra.setSimpleText(QStringLiteral("pronto"));

    // Protected password, passive; then a password in clear, active mode.
    for (const auto &[password, tipo] :
         {std::pair{Cifra_password_salvata(QStringLiteral("Pw-1")), 0}, std::pair{QStringLiteral("Pw-1"), 1}}) {
        SCOPED_TRACE(tipo);
        // Without this, the file left by the previous round would satisfy the check that the
        // download stays in the folder.
        QFile::remove(locale);
        ini(password, tipo);
        ASSERT_TRUE(m.importa(2, false, &barra)) << m.s.prompts.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m.lavoro(), QStringList({QStringLiteral("//|A100|4|0"), QStringLiteral("//|B/2|1|0")}));
        EXPECT_TRUE(QFile::exists(locale)) << "the downloaded file stays in POSIZIONE";
        EXPECT_EQ(barra.simpleText(), QStringLiteral("pronto"));
    }

    // A refused login stops before anything is asked or written; the local
    // copy of the last download stays as it was.
    ini(QStringLiteral("sbagliata"), 0);
    m.s.prompts.calls.clear();
    // This bar shows panels where the first showed a simple text; both panels must get their texts
    // back even though the import fails.
    ui::StatusBar pannelli;
    pannelli.setPanels({200, 100});
    pannelli.setSimple(false);
    pannelli.setPanelText(0, QStringLiteral("uno"));
    pannelli.setPanelText(1, QStringLiteral("due"));
    EXPECT_FALSE(m.importa(2, true, &pannelli));
    EXPECT_EQ(pannelli.panelText(0), QStringLiteral("uno"));
    EXPECT_EQ(pannelli.panelText(1), QStringLiteral("due"));
    // Confirmation was requested, yet the login error is the only prompt: the download comes
    // before the question.
    ASSERT_EQ(m.s.prompts.texts().size(), 1);
    EXPECT_TRUE(m.s.prompts.texts()[0].startsWith(
        QStringLiteral("ATTENZIONE !\n\nErrore di collegamento FTP.\nFine Lavoro.\n\nAccesso al server FTP "
                       "127.0.0.1 negato")))
        << m.s.prompts.texts()[0].toStdString();
    EXPECT_EQ(m.lavoro(), QStringList({QStringLiteral("//|A100|4|0"), QStringLiteral("//|B/2|1|0")}));
    EXPECT_TRUE(QFile::exists(locale));
}

TEST(ArticoliTerminale, CopyToClipboardAndCodeHelpers)
{
    Magazzino m;
    QString out;
    // The characters to remove are matched by case: "/" and "-" go, while the "a" in the list
    // leaves the capital A alone.
    Pulisci_codice_articolo(QStringLiteral("A/B-1"), QStringLiteral("/-a "), m.articoli, out);
    EXPECT_EQ(out, QStringLiteral("AB1"));
    Pulisci_codice_articolo(QStringLiteral("B/2"), QStringLiteral("/"), m.articoli, out);
    EXPECT_EQ(out, QStringLiteral("B/2")); // an article with that code exists
    EXPECT_EQ(m.articoli.IndexOrd(), 2);

    QString codice = QStringLiteral(" 8001234567890 ");
    // The code is both input and output: the barcode, trimmed of its blanks, is replaced by the
    // code of the article found.
    EXPECT_GT(Trova_articolo_per_campo(m.articoli, m.articoli, codice, false, 6, {}), 0);
    EXPECT_EQ(codice, QStringLiteral("A100"));
    codice = QStringLiteral("8001234567890");
    // Order 4 is built on CODICE, so the barcode isn't found there; the result is 0 and the text
    // is emptied, not left as typed.
    EXPECT_EQ(Trova_articolo_per_campo(m.articoli, m.articoli, codice, false, 4, {}), 0);
    EXPECT_TRUE(codice.isEmpty());

    // Lines: two selected article lines and a selected description line.
    QApplication::clipboard()->setText(QStringLiteral("A100\t2\r\nB/2\t1,5\r\n"));
    ASSERT_TRUE(m.importa(1, false));
    Tabella righe;
    righe.Open((m.dir.path() + QStringLiteral("/_LAVDET.DBF")).toStdString());
    righe.AppendBlank();
    righe.ReplaceString("TIPO", QStringLiteral("D"));
    righe.ReplaceLong("SELEZIONA", 1);
    righe.Commit();
    righe.Unlock(0);
    Copia_righe_negli_appunti(righe);
    // The description line, though selected, is not copied. The code fills the 20 characters of
    // its field and the quantity has three decimals with a comma, a form that the clipboard layout
    // can read back.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A100                \t        2,000\r\n"
                                                                "B/2                 \t        1,500\r\n"));
    EXPECT_EQ(m.s.prompts.texts().back(), QStringLiteral("Dati Trasferiti."));
    righe.GoTop();
    // Copying clears the selection, and so the second call finds nothing to transfer.
    EXPECT_EQ(righe.GetInteger("SELEZIONA"), 0);
    Copia_righe_negli_appunti(righe);
    EXPECT_EQ(m.s.prompts.texts().back(), QStringLiteral("Dati da trasferire inesistenti o non selezionati."));
}
