/*
 * Runs the carrier export from seeded tables to finished archive: document headers and lines are
 * filtered into a work table, that table is written as fixed-width text, and the text is zipped.
 * The fixture opens the three source tables, creates the work table and stores four documents that
 * differ in causal, series and customer. The tests change only the selection criteria and compare
 * counts, messages and bytes. The writer reads the table the collector filled, so collecting comes
 * before writing, and writing before compressing.
 */
#include "lib/area_fixture.h"
#include "lib/scambio/ddt_vettore.h"
#include "lib/tabelle_prova.h"
#include "platform/ui/scripted_services.h"
#include "platform/zip/zip_archive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

// googletest builds a new object for each TEST_F, so a test cannot see the rows another one
// collected. Members are destroyed in reverse order, so the tables go before area does.
struct Vettore : ::testing::Test
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella bolle, bolmov, clienti, righe{QStringLiteral("_DDTXVET")};
    const QDate d{2025, 3, 5};

    void SetUp() override
    {
        apriTabella(bolle, QStringLiteral("BOLLE"));
        apriTabella(bolmov, QStringLiteral("BOLMOV"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        // The table file has to exist before it can be opened, hence create first and open second.
        // A fatal failure inside SetUp makes googletest skip the test body, so no test runs on a
        // half-made fixture.
        ASSERT_TRUE(Crea_tabella_lavoro(
            righe, Struttura_ddt_vettore(Sessione_corrente().Area_comune_2, QStringLiteral("_DDTXVET.DBF"))));
        ASSERT_TRUE(Apri_file_tabella(righe, true, QStringLiteral("_DDTXVET.DBF"), {},
                                      Sessione_corrente().Area_comune_2, true));
        // A name with a line break, a telephone longer than the file's 15.
        aggiungi(clienti, {{"MMCC", 501},
                           {"SSSS", 3},
                           {"RAG_SOC", QStringLiteral("ROSSI\r\nSRL")},
                           {"INDIRIZZO", QStringLiteral("VIA ROMA 1")},
                           {"CAP", QStringLiteral("20100")},
                           {"LOCALITA", QStringLiteral("MILANO")},
                           {"PROVINCIA", QStringLiteral("MI")},
                           {"COD_PARTIV", QStringLiteral("01234567890")},
                           {"TELUFF", QStringLiteral("02 123456789012345")}});
        // The initials are stored in lower case while the first test selects "A": the match must
        // ignore case, and the file must show "A".
        ddt(17, d, 2, 501, 3, "a");
        riga(17, d, 2, "A", "x1", "VITE M6", 2.5, 1);
        // This line stands between two article lines, so leaving it out must not end the scan of
        // the document: X2 after it is still expected.
        riga(17, d, 2, "D", "", "SOLO DESCRIZIONE", 0, 0);
        riga(17, d, 2, "A", "X2", "DADO M6", 10, 2);
        ddt(18, d.addDays(1), 2, 999, 9, ""); // customer missing
        ddt(19, d.addDays(1), 3, 501, 3, ""); // another causal
        riga(19, d.addDays(1), 3, "A", "X1", "VITE M6", 1, 1);
        ddt(20, d.addDays(2), 2, 501, 3, "B"); // another series
        riga(20, d.addDays(2), 2, "A", "X1", "VITE M6", 1, 1);
    }
    // Number, date and causal are the values a header shares with its lines; riga must be given
    // the same three, or the line belongs to no header.
    void ddt(int numero, const QDate &data, int causa, int mmcc, int ssss, const char *sigla)
    {
        aggiungi(bolle, {{"NUMERO", numero},
                         {"DATA", data},
                         {"CODCAUSA", causa},
                         {"MMCC", mmcc},
                         {"SSSS", ssss},
                         {"SIGLA", QString::fromLatin1(sigla)},
                         {"DESTINATAR", QStringLiteral("CANTIERE NORD")},
                         {"CONS_INDIR", QStringLiteral("VIA DEI CANTIERI 12")},
                         {"PORTO", QStringLiteral("FRANCO")}});
    }
    void riga(int numero, const QDate &data, int causa, const char *tipo, const char *articolo, const char *desc,
              double qta, double colli)
    {
        aggiungi(bolmov, {{"NUMERO", numero},
                          {"DATA", data},
                          {"CODCAUSA", causa},
                          {"TIPO", QString::fromLatin1(tipo)},
                          {"ARTICOLO", QString::fromLatin1(articolo)},
                          {"DESC", QString::fromLatin1(desc)},
                          {"IVA", QStringLiteral("22")},
                          {"QTA", qta},
                          {"COLLI", colli}});
    }
};

} // namespace

TEST_F(Vettore, TheFileHasOneFixedWidthLinePerArticleLine)
{
    // Document 18 has blank initials and no lines, yet its message is expected under series A: the
    // customer check does not wait for a line to be collected.
    const Esito_ddt_vettore e =
        Raccogli_ddt_vettore({bolle, bolmov, clienti}, righe, {.sigla = QStringLiteral("A"), .causale = 2});
    EXPECT_EQ(e.righe, 2) << "the descriptive line, causal 3 and series B stay out";
    ASSERT_EQ(e.clienti_mancanti.size(), 1);
    EXPECT_EQ(e.clienti_mancanti[0], QStringLiteral("ATTENZIONE !\n\nDDT N° 18 del 06.03.2025.\n\nCliente 999/9 "
                                                    "inesistente in archivio.\nDDT non trasferito."));

    const QString file = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("DDTTRA.TXT"));
    QString errore;
    ASSERT_TRUE(Scrivi_file_ddt_vettore(righe, file, errore)) << errore.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    ASSERT_EQ(dati.size(), 2 * 559) << "two lines of 557 characters and CR LF, no end mark";
    const QByteArray prima = dati.left(557);
    EXPECT_EQ(dati.mid(557, 2), QByteArray("\r\n"));
    // Positions are 1-based and include both ends, as in a record layout: campo(7, 9) becomes
    // mid(6, 3).
    auto campo = [&prima](int da, int a) { return prima.mid(da - 1, a - da + 1); };
    EXPECT_EQ(campo(1, 6), QByteArray("    17"));
    EXPECT_EQ(campo(7, 9), QByteArray("A  "));
    EXPECT_EQ(campo(10, 17), QByteArray("20250305"));
    EXPECT_EQ(campo(18, 21), QByteArray(" 501"));
    EXPECT_EQ(campo(22, 25), QByteArray("   3"));
    // CR and LF turn into one blank each, so the name keeps its 10 characters and the columns
    // after it do not shift; 20 more blanks fill the 30.
    EXPECT_EQ(campo(26, 55), QByteArray("ROSSI  SRL").leftJustified(30, ' ')) << "the line break is blanks";
    EXPECT_EQ(campo(116, 155), QByteArray("VIA ROMA 1").leftJustified(40, ' '));
    EXPECT_EQ(campo(156, 160), QByteArray("20100"));
    EXPECT_EQ(campo(219, 234), QByteArray("01234567890").leftJustified(16, ' '));
    EXPECT_EQ(campo(235, 249), QByteArray("02 123456789012")) << "the office telephone cut to 15";
    EXPECT_EQ(campo(250, 279), QByteArray("CANTIERE NORD").leftJustified(30, ' '));
    EXPECT_EQ(campo(280, 339), QByteArray("VIA DEI CANTIERI 12").leftJustified(60, ' '));
    EXPECT_EQ(campo(420, 434), QByteArray("FRANCO").leftJustified(15, ' '));
    EXPECT_EQ(campo(470, 489), QByteArray("X1").leftJustified(20, ' ')) << "upper case";
    EXPECT_EQ(campo(490, 534), QByteArray("VITE M6").leftJustified(45, ' '));
    EXPECT_EQ(campo(535, 538), QByteArray("22  "));
    EXPECT_EQ(campo(539, 551), QByteArray("        2.500"));
    EXPECT_EQ(campo(552, 557), QByteArray("     1"));
    // The second line starts after 557 characters and CR LF, at offset 559. Here mid is used
    // directly and counts from 0, so position 470 is written 469.
    const QByteArray seconda = dati.mid(559, 557);
    EXPECT_EQ(seconda.mid(469, 20), QByteArray("X2").leftJustified(20, ' '));
    EXPECT_EQ(seconda.mid(538, 13), QByteArray("       10.000"));
    EXPECT_EQ(seconda.mid(551, 6), QByteArray("     2"));

    const QString zip = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("uscita.zip"));
    ASSERT_TRUE(Comprimi_file_ddt_vettore(file, zip, errore));
    std::vector<std::string> voci;
    ASSERT_TRUE(zip::listEntries(std::filesystem::path(zip.toStdString()), voci));
    // The entry carries the bare file name, without the folder that was part of the path passed
    // in.
    EXPECT_EQ(voci, std::vector<std::string>{"DDTTRA.TXT"});
}

TEST_F(Vettore, EmptyBoundsTakeEveryDocumentAndTheMissingCustomerIsToldWhateverItsCausal)
{
    // Blank numbers and dates: 1..999999 up to 31.12.2099; causal 3 alone.
    const Esito_ddt_vettore e = Raccogli_ddt_vettore({bolle, bolmov, clienti}, righe, {.causale = 3});
    // Document 19 is the only one of causal 3 and has one line. The work table is the same object
    // in all three calls.
    EXPECT_EQ(e.righe, 1);
    EXPECT_EQ(e.clienti_mancanti.size(), 1) << "DDT 18 of causal 2 is still told";
    // A number range that leaves DDT 17 out.
    const Esito_ddt_vettore f =
        Raccogli_ddt_vettore({bolle, bolmov, clienti}, righe, {.numero_da = 18, .numero_a = 999999, .causale = 2});
    // Document 18 is in range but gives no line and 19 has causal 3. Blank initials select all
    // series, so 20 of series B counts.
    EXPECT_EQ(f.righe, 1) << "DDT 20 only";
    // Abandoned at once: nothing collected.
    const Esito_ddt_vettore g =
        Raccogli_ddt_vettore({bolle, bolmov, clienti}, righe, {.causale = 2}, [] { return true; });
    // The callback answers true the first time it is asked, so the run must ask before it collects
    // its first line.
    EXPECT_TRUE(g.abbandonato);
    EXPECT_EQ(g.righe, 0);
}
