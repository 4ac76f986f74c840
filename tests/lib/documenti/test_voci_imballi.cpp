// The packaging hand-over items byte by byte (worked from their layout), cut
// to width, and read back by the readers the invoice and the movement use.
#include "lib/documenti/base/voci_imballi.h"

#include "lib/documenti/imballi_liste.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// "CASSA IN LEGNO DI ABETE PER FRUTTA E VERDURA 60X40" and "X": 51 characters.
const QString k51 = QStringLiteral("CASSA IN LEGNO DI ABETE PER FRUTTA E VERDURA 60X40X");

TEST(VociImballi, ItemsHaveTheirWidthsAndTheirFieldsInPlace)
{
    ASSERT_EQ(k51.size(), 51);
    const Voce_imballo cassa{.codice = QStringLiteral("CAS"),
                             .descrizione = k51,
                             .um = QStringLiteral("NR"),
                             .iva = QStringLiteral("22"),
                             .quantita = 6,
                             .prezzo = 2.505};
    // 2.505 rounded half-up to 2.51, right-aligned in 12 with a comma.
    const QString fattura = QStringLiteral("CAS") + k51.left(50) + QStringLiteral("NR") + QStringLiteral("22  ") +
                            QStringLiteral("000000006") + QStringLiteral("        2,51");
    EXPECT_EQ(Voce_fattura_imballo(cassa), fattura);
    EXPECT_EQ(Voce_movimento_imballo(cassa), QStringLiteral("CAS") + k51.left(50) + QStringLiteral("000000006"));

    // A code of four and a unit of three are cut; control characters of a
    // description become blanks; a price of 0 is twelve blanks.
    const Voce_imballo pallet{.codice = QStringLiteral("PALX"),
                              .descrizione = QStringLiteral("EUR\r\nPAL"),
                              .um = QStringLiteral("PZZ"),
                              .iva = QStringLiteral("4"),
                              .quantita = 120,
                              .prezzo = 0};
    const QString p = Voce_fattura_imballo(pallet);
    ASSERT_EQ(p.size(), 80);
    EXPECT_EQ(p, QStringLiteral("PAL") + QStringLiteral("EUR  PAL").leftJustified(50, u' ') + QStringLiteral("PZ") +
                     QStringLiteral("4   ") + QStringLiteral("000000120") + QString(12, u' '));
    EXPECT_EQ(Voce_movimento_imballo(pallet).size(), 62);
    // A thousand euros keeps no thousands point.
    EXPECT_EQ(
        Voce_fattura_imballo(
            {.codice = QStringLiteral("F"), .descrizione = QStringLiteral("FUSTO"), .quantita = 1, .prezzo = 1234.5})
            .right(12),
        QStringLiteral("     1234,50"));

    // Two codes: 160 and 124 characters.
    EXPECT_EQ((Voce_fattura_imballo(cassa) + Voce_fattura_imballo(pallet)).size(), 160);
    EXPECT_EQ((Voce_movimento_imballo(cassa) + Voce_movimento_imballo(pallet)).size(), 124);
}

TEST(VociImballi, ReadersTakeTheItemsWithACodeADescriptionAndAQuantity)
{
    const Voce_imballo cassa{.codice = QStringLiteral("CAS"),
                             .descrizione = k51,
                             .um = QStringLiteral("NR"),
                             .iva = QStringLiteral("22"),
                             .quantita = 6,
                             .prezzo = 2.5};
    const Voce_imballo zero{.codice = QStringLiteral("ZER"), .descrizione = QStringLiteral("ZERO"), .quantita = 0};
    const Voce_imballo senza{.codice = QString(), .descrizione = QStringLiteral("SENZA CODICE"), .quantita = 3};
    const Voce_imballo bancale{
        .codice = QStringLiteral("BAN"), .descrizione = QStringLiteral("BANCALE"), .quantita = 2, .prezzo = 9};
    const QString f = Voce_fattura_imballo(cassa) + Voce_fattura_imballo(zero) + Voce_fattura_imballo(senza) +
                      Voce_fattura_imballo(bancale) + QStringLiteral("TRONCO");
    const std::vector<Voce_imballo> lette = Leggi_voci_fattura(f);
    ASSERT_EQ(lette.size(), 2u);
    EXPECT_EQ(lette[0].codice, QStringLiteral("CAS"));
    EXPECT_EQ(lette[0].descrizione, k51.left(50));
    EXPECT_EQ(lette[0].um, QStringLiteral("NR"));
    EXPECT_EQ(lette[0].iva, QStringLiteral("22"));
    EXPECT_EQ(lette[0].quantita, 6);
    EXPECT_DOUBLE_EQ(lette[0].prezzo, 2.5);
    EXPECT_EQ(lette[1].codice, QStringLiteral("BAN"));
    EXPECT_DOUBLE_EQ(lette[1].prezzo, 9);
    // The text ends inside the last item: its missing price reads as empty.
    const std::vector<Voce_imballo> tronca =
        Leggi_voci_fattura(Voce_fattura_imballo(cassa) + Voce_fattura_imballo(bancale).left(68));
    ASSERT_EQ(tronca.size(), 2u);
    EXPECT_EQ(tronca[1].codice, QStringLiteral("BAN"));
    EXPECT_EQ(tronca[1].quantita, 2);
    EXPECT_DOUBLE_EQ(tronca[1].prezzo, 0);

    const std::vector<Voce_imballo> mov = Leggi_voci_movimento(
        Voce_movimento_imballo(cassa) + Voce_movimento_imballo(zero) + Voce_movimento_imballo(bancale));
    ASSERT_EQ(mov.size(), 2u);
    EXPECT_EQ(mov[0].descrizione, k51.left(50));
    EXPECT_EQ(mov[1].quantita, 2);
}

// The type texts of the three lists and the sign of each type in a
// customer's balance, the posting's.
TEST(ImballiListe, TypeTextsAndTheBalanceSign)
{
    struct Caso
    {
        const char *tipo, *maiuscoli, *misti, *minuscoli;
    };
    for (const Caso &c :
         {Caso{"E", "Carico Cliente", "carico cliente", "carico cliente"},
          Caso{"U", "Scarico Cliente", "scarico cliente", "scarico cliente"},
          Caso{"V", "Vendita", "vendita", "vendita"}, Caso{"I", "Iniziale", "iniziale", "iniziale"},
          Caso{"F", "Fattura", "Fattura", "fattura"}, Caso{"N", "Nota Credito", "Nota Credito", "nota credito"},
          Caso{"B", "DDT", "DDT", "ddt"}, Caso{"X", "Errato", "errato", "errato"}}) {
        const QString t = QString::fromLatin1(c.tipo);
        EXPECT_EQ(Testo_tipo_imballo(t, Testi_tipo_imballo::Maiuscoli), QString::fromLatin1(c.maiuscoli)) << c.tipo;
        EXPECT_EQ(Testo_tipo_imballo(t, Testi_tipo_imballo::Misti), QString::fromLatin1(c.misti)) << c.tipo;
        EXPECT_EQ(Testo_tipo_imballo(t, Testi_tipo_imballo::Minuscoli), QString::fromLatin1(c.minuscoli)) << c.tipo;
    }
    EXPECT_EQ(Quantita_giacenza_sql(QStringLiteral("M")),
              QStringLiteral("IIF((M.TIPO='E') OR (M.TIPO='I') OR (M.TIPO='F') OR (M.TIPO='B'), M.QTA, "
                             "IIF((M.TIPO='U') OR (M.TIPO='V') OR (M.TIPO='N'), -M.QTA, 0))"));
}

} // namespace

namespace {

// The first statement binds every value of the selection, in the order of
// its places: a code with a quote, the numbers, the dates (start before
// end), the customer and the document.
TEST(ImballiListe, TheFirstStatementBindsItsValuesInOrder)
{
    Selezione_imballi s;
    s.imbdet = QStringLiteral("[/a/IMBDET]");
    s.imbmov = QStringLiteral("[/a/IMBMOV]");
    s.imballi = QStringLiteral("[/a/IMBALLI]");
    s.tipi = QStringLiteral("EV");
    s.codice_da = QStringLiteral("A'B");
    s.codice_a = QStringLiteral("Z");
    s.numero_da = 1;
    s.numero_a = 999999;
    s.data_da = QDate(2025, 1, 1);
    s.data_a = QDate(2025, 12, 31);
    s.mmcc = 1;
    s.ssss = 7;
    s.numdoc = 15;
    Parametri_sql p;
    const QString sql = Istruzione_imballi(s, QStringLiteral("[/w/_IMBXINI]"), p);
    EXPECT_FALSE(sql.contains(QStringLiteral("A'B"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("(M.TIPO='E' OR M.TIPO='V')"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral(" INTO [/w/_IMBXINI] FROM [/a/IMBDET] M LEFT OUTER JOIN [/a/IMBMOV] T")));
    QStringList valori;
    for (const SqlValue &v : p.Valori())
        valori << (v.type == SqlValue::Text ? QString::fromStdString(v.s) : QString::number(v.i));
    EXPECT_EQ(valori, (QStringList{"A'B", "Z", "1", "999999", "2025-01-01", "2025-12-31", "1", "7", "15"}));
    EXPECT_EQ(sql.count(u'?'), valori.size());

    // No type ticked: nothing taken.
    s.tipi.clear();
    Parametri_sql q;
    EXPECT_TRUE(Istruzione_imballi(s, QStringLiteral("#X"), q).contains(QStringLiteral("(1=0)")));
}

} // namespace
