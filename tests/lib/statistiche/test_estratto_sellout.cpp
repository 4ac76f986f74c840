// The sell-out extract: a golden file byte for byte (header, own and
// competing rows, credit notes, a zero hectolitre article, the footer,
// CR LF, Windows code page), the numbers and unit names, the option file
// checks and the file name made safe from the VAT number.

#include "lib/statistiche/estratto_sellout.h"
#include "tests/platform/table/dbf_fixture.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace vorn;

namespace {

Cliente_sellout bar()
{
    Cliente_sellout c;
    c.mmcc = 12;
    c.ssss = 7;
    c.rag_soc = QStringLiteral("  BAR | CENTRALE ");
    c.de_agg2 = QStringLiteral("DI VERDI\r\nLUCA");
    c.indirizzo = QStringLiteral("VIA ROMA 1 ");
    c.cap = QStringLiteral("20100");
    c.localita = QStringLiteral("CANT\u00D9");
    c.provincia = QStringLiteral("CO");
    return c;
}

Cliente_sellout pub()
{
    Cliente_sellout c;
    c.mmcc = 1;
    c.ssss = 2;
    c.rag_soc = QStringLiteral("PUB CENTRO");
    c.indirizzo = QStringLiteral("PIAZZA DUOMO 3");
    c.cap = QStringLiteral("20121");
    c.localita = QStringLiteral("MILANO");
    c.provincia = QStringLiteral("MI");
    c.partita_iva = QStringLiteral("09876543210");
    c.codice_fiscale = QStringLiteral("VRDLCU80A01F205X");
    return c;
}

Riga_sellout riga(QDate d, bool propria, const char *art, const char *desc, const char *um, double imppunto, double qta,
                  double importo, double ettolitri)
{
    Riga_sellout r;
    r.data = d;
    r.propria = propria;
    r.articolo = QString::fromLatin1(art);
    r.descrizione = QString::fromLatin1(desc);
    r.um = QString::fromLatin1(um);
    r.imppunto = imppunto;
    r.quantita = qta;
    r.importo = importo;
    r.ettolitri = ettolitri;
    return r;
}

TEST(EstrattoSellout, GoldenFile)
{
    const QString nome = Nome_file_sellout(QStringLiteral("01234567890"), QDate(2026, 3, 31), QTime(9, 5, 7));
    ASSERT_EQ(nome, QStringLiteral("WHS_01234567890_20260331_090507.txt"));
    Estratto_sellout e(Testata_sellout(QDate(2026, 3, 31), QDate(2026, 1, 15), QDate(2026, 3, 20),
                                       QStringLiteral("01234567890"), QStringLiteral("BIRRERIA ROSSI SRL   "), nome));
    const QDate feb3(2026, 2, 3), mar10(2026, 3, 10);
    // 24 bottles of 0.33 l: 0.0792 hl; credit notes of 6: -0.0198 hl.
    e.Aggiungi(riga(feb3, true, "BIR33", "BIRRA CHIARA 33 CL", "pz", 0.33, 24, 30.5, 24 * 0.33 * 0.01), bar());
    e.Aggiungi(riga(feb3, false, "X", "X", "FU", 0, 0, 0, 1.2), pub());
    e.Aggiungi(riga(mar10, true, "BIR33", "BIRRA CHIARA 33 CL", "PZ", 0.33, -6, -7.5, -6 * 0.33 * 0.01), bar());
    e.Aggiungi(riga(mar10, true, "FUSTO-LAGER-30-LITRI-EXTRA",
                    "FUSTO LAGER 30 LITRI EXTRA CON IMPIANTO DI SPILLATURA A NOLO", "FU", 0, 2, 180, 0),
               pub());
    e.Chiudi();
    EXPECT_EQ(e.Propri(), 3);
    EXPECT_EQ(e.Concorrenti(), 1);

    const QByteArray atteso =
        "H|20260331|202601|202603|01234567890|BIRRERIA ROSSI SRL|WHS_01234567890_20260331_090507.txt|\r\n"
        "B|01|Pezzi|24,00|0|0,0792000|0|30,50|000000000120007|BAR   CENTRALE DI VERDI  LUCA||||VIA ROMA 1||20100|"
        "CANT\xD9|CO||ND|ND|ND||||||000000000000000BIR33|BIRRA CHIARA 33 CL|ND|ND||ND|1,00|0,33|20260203|\r\n"
        "B|02|Numero|0|0|1,2000000|0|0|000000000010002|PUB CENTRO||||PIAZZA DUOMO 3||20121|MILANO|MI||ND|09876543210|"
        "VRDLCU80A01F205X||||||000000000CONCORRENZA|CONCORRENZA|ND|ND||ND|9999|9999|20260203|\r\n"
        "B|01|Pezzi|-6,00|0|-0,0198000|0|-7,50|000000000120007|BAR   CENTRALE DI VERDI  LUCA||||VIA ROMA 1||20100|"
        "CANT\xD9|CO||ND|ND|ND||||||000000000000000BIR33|BIRRA CHIARA 33 CL|ND|ND||ND|1,00|0,33|20260310|\r\n"
        "B|01|Fusti|2,00|0|0|0|180,00|000000000010002|PUB CENTRO||||PIAZZA DUOMO 3||20121|MILANO|MI||ND|09876543210|"
        "VRDLCU80A01F205X||||||LAGER-30-LITRI-EXTRA|FUSTO LAGER 30 LITRI EXTRA CON IMPIANTO DI SPILLAT|ND|ND||ND|"
        "1,00|0|20260310|\r\n"
        "F|4|3|1|\r\n";
    EXPECT_EQ(e.Dati(), atteso);

    // Every body record has 36 fields, each closed by "|".
    for (const QByteArray &r : e.Dati().split('\n')) {
        if (r.startsWith("B|")) {
            EXPECT_EQ(r.count('|'), 36) << r.toStdString();
        }
    }

    test::TempFolder dir;
    const QString cartella = QString::fromStdString(dir.path().string());
    QString errore;
    ASSERT_TRUE(e.Scrivi(cartella, nome, errore)) << errore.toStdString();
    QFile f(QDir(cartella).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), atteso);
    // Nothing else is left in the folder (no temporary file).
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{nome});
}

TEST(EstrattoSellout, Numbers)
{
    struct Caso
    {
        double x;
        int decimali;
        const char *testo;
    } casi[] = {
        {0, 2, "0"},
        {0, 7, "0"},
        {1234567.125, 2, "1234567,13"},
        {-7.5, 2, "-7,50"},
        {0.123456789, 7, "0,1234567"},         // cut, not rounded
        {28.999999999999996, 7, "29,0000000"}, // a binary sum, not 28,9999999
        {-0.0198, 7, "-0,0198000"},
        {1.2, 7, "1,2000000"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Numero_sellout(c.x, c.decimali), QString::fromLatin1(c.testo)) << c.x;
}

TEST(EstrattoSellout, UnitNames)
{
    const char *casi[][2] = {{"N", "Numero"},   {"NU", "Numero"}, {"n.", "Numero"},  {"P", "Pezzi"},  {"PE", "Pezzi"},
                             {"CA", "Cartoni"}, {"C", "Cartoni"}, {"CR", "Cartoni"}, {"FS", "Fusti"}, {"L", "Litri"},
                             {"L.", "Litri"},   {"LI", "Litri"},  {"LT", "Litri"},   {" KG ", "KG"},  {"", ""}};
    for (const auto &c : casi)
        EXPECT_EQ(Unita_sellout(QString::fromLatin1(c[0])), QString::fromLatin1(c[1])) << c[0];
}

TEST(EstrattoSellout, FileNameNeverLeavesTheFolder)
{
    const QDate d(2026, 1, 2);
    const QTime t(23, 59, 1);
    EXPECT_EQ(Nome_file_sellout(QStringLiteral("123"), d, t), QStringLiteral("WHS_123        _20260102_235901.txt"));
    EXPECT_EQ(Nome_file_sellout(QStringLiteral("IT012345678901"), d, t),
              QStringLiteral("WHS_IT012345678_20260102_235901.txt"));
    EXPECT_EQ(Nome_file_sellout(QStringLiteral("../../etc/x"), d, t),
              QStringLiteral("WHS_______etc_x_20260102_235901.txt"));
    EXPECT_EQ(Nome_file_sellout(QStringLiteral("a\\b:c"), d, t), QStringLiteral("WHS_a_b_c      _20260102_235901.txt"));
}

TEST(EstrattoSellout, OptionFile)
{
    test::TempFolder dir;
    const QString cartella = QString::fromStdString(dir.path().string());
    const QString ini = QDir(cartella).filePath(QStringLiteral("SSARTAFA.INI"));
    auto scrivi = [&](const QString &testo) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo.toUtf8());
    };
    EXPECT_FALSE(Leggi_opzioni_sellout(ini).attivo); // no file
    struct Caso
    {
        QString testo;
        bool attivo;
    } casi[] = {
        {QStringLiteral("[DATI]\nATTIVA=1\nAREAFILE=%1\nSTATUS_PER=ZB\nSTATUS_CON=CO\n").arg(cartella), true},
        {QStringLiteral("[DATI]\nATTIVA=2\nAREAFILE=%1\nSTATUS_PER=ZB\nSTATUS_CON=CO\n").arg(cartella), false},
        {QStringLiteral("[DATI]\nATTIVA=1\nAREAFILE=%1/manca\nSTATUS_PER=ZB\nSTATUS_CON=CO\n").arg(cartella), false},
        {QStringLiteral("[DATI]\nATTIVA=1\nAREAFILE=%1\nSTATUS_PER=ZB\nSTATUS_CON=\n").arg(cartella), false},
        {QStringLiteral("[DATI]\nATTIVA=1\nAREAFILE=\nSTATUS_PER=ZB\nSTATUS_CON=CO\n"), false},
    };
    for (const Caso &c : casi) {
        scrivi(c.testo);
        const Opzioni_sellout o = Leggi_opzioni_sellout(ini);
        EXPECT_EQ(o.attivo, c.attivo) << c.testo.toStdString();
    }
    scrivi(casi[0].testo);
    const Opzioni_sellout o = Leggi_opzioni_sellout(ini);
    EXPECT_EQ(o.status_per, QStringLiteral("ZB"));
    EXPECT_EQ(o.status_con, QStringLiteral("CO"));
}

} // namespace
