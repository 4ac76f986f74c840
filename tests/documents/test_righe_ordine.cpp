// The customer order's line grid rules without widgets: which cells open on
// which kind of line, where Enter goes, the cell texts, the row colours and
// the row panel's figures.

#include "documents/ordini/righe_ordine.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// Tests the customer order's line rules as plain functions, from tables of cases. riga() gives a
// starting line with a description filled in and recart at 1, which a test copies and changes in
// the fields it is about. Columns appear as bare positions, from COL_ORD_TIPO at 0 up to
// COL_ORD_TAGLIA: 1 is ARTICOLO, 5 IVA, 6 QTAORD and 7 PREZZO. The expected strings and numbers
// therefore depend on the order of those constants.
Stato_riga_ordine riga(const char *tipo, const char *articolo, double recart = 1)
{
    Stato_riga_ordine s;
    s.tipo = QString::fromLatin1(tipo);
    s.articolo = QString::fromLatin1(articolo);
    s.desc = QStringLiteral("DESCRIZIONE");
    s.recart = recart;
    return s;
}

// The columns that open, as a string of positions ("0 1 2 ...").
QString aperte(const Stato_riga_ordine &s)
{
    QStringList v;
    for (int c = COL_ORD_TIPO; c <= COL_ORD_TAGLIA; ++c)
        if (Cella_riga_ordine_modificabile(s, c))
            v << QString::number(c);
    return v.join(u' ');
}

} // namespace

// What opens depends on the line's state as well as its kind. With prices locked an article loses
// column 7 alone; once delivered it keeps 6, 15, 16 and 17; marked deleted it opens nothing.
TEST(RigheOrdine, CellsOpenByLineKind)
{
    auto a = riga("A", "A1");
    auto novalori = a;
    novalori.novalori = true;
    auto bloccati = a;
    bloccati.prezzi_bloccati = true;
    auto consegnata = a;
    consegnata.consegnata = true;
    auto eliminata = a;
    eliminata.eliminato = true;
    auto senza_tipo = riga("", "A1");
    auto vuota = riga("A", "");
    // riga() fills in a description, which has to go too: with neither code nor text just columns
    // 0 to 2 open.
    vuota.desc.clear();
    auto mezzo = riga("M", "M1");
    auto mezzo_telaio = mezzo;
    mezzo_telaio.telaio = QStringLiteral("T123");
    // recart 0 leaves the vehicle not chosen, and nothing past column 2 opens.
    auto mezzo_nuovo = riga("M", "M1", 0);
    auto importo = riga("V", "TRASP");
    importo.tipocodice = 1;
    // tipoinp 1 trades quantity and price for the amount in column 8; spesa, left at the default,
    // opens 6 and 7 instead.
    importo.tipoinp = 1;
    auto spesa = riga("V", "IMBAL");
    spesa.tipocodice = 1;
    auto merce = riga("V", "VARIE");
    struct Caso
    {
        const char *nome;
        Stato_riga_ordine s;
        const char *colonne;
    } casi[] = {
        {"article", a, "0 1 2 4 5 6 7 9 10 11 12 13 14 15 16 17 18 19"},
        {"article, user without values", novalori, "0 1 2 6 9 14 15 16 17 18 19"},
        {"article, prices locked", bloccati, "0 1 2 4 5 6 9 10 11 12 13 14 15 16 17 18 19"},
        {"delivered stored line", consegnata, "6 15 16 17"},
        {"marked deleted", eliminata, ""},
        {"no kind", senza_tipo, "0 1 2"},
        {"no code nor description", vuota, "0 1 2"},
        {"vehicle", mezzo, "0 1 2 3 4 5 6 7 9 10 11 12"},
        {"vehicle with frame", mezzo_telaio, "0 1 2 3 4 5 7 9 10 11 12"},
        {"vehicle not chosen", mezzo_nuovo, "0 1 2"},
        {"charge as amount", importo, "0 1 2 5 8"},
        {"charge with quantity", spesa, "0 1 2 4 5 6 7 9"},
        {"goods code", merce, "0 1 2 4 5 6 7 9 10 11 12"},
        {"transport .1", riga("V", ".1"), "0 1 2 5 8"},
        {"packing .5", riga("V", ".5"), "0 1 2 5 8"},
        {"free line .2", riga("V", ".2"), "0 1 2 4 5 6 7 9 10 11 12 17"},
        {"descriptive .3", riga("V", ".3"), "0 1 2"},
        {"other special .4", riga("V", ".4"), "0 1 2 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(aperte(c.s), QString::fromLatin1(c.colonne)) << c.nome;
}

// Checks where Enter goes from column da. A result of 0 ends the line and leads to the next one,
// so an article ends at 7 even though columns 9 to 19 can open; started from 10 it still goes on
// to 11.
TEST(RigheOrdine, EnterMovesByLineKind)
{
    auto a = riga("A", "A1");
    auto a_iva = a;
    // With a VAT code present Enter goes from 1 to 6; left empty it stops at 5 first.
    a_iva.iva = QStringLiteral("22");
    auto m = riga("M", "M1");
    m.iva = QStringLiteral("22");
    auto m_telaio = m;
    m_telaio.telaio = QStringLiteral("T123");
    auto importo = riga("V", "TRASP");
    importo.tipocodice = 1;
    importo.tipoinp = 1;
    importo.iva = QStringLiteral("22");
    auto spesa = importo;
    spesa.tipoinp = 0;
    auto merce = riga("V", "VARIE");
    merce.iva = QStringLiteral("22");
    // A code kind of 2 gives back the same column, 4 to 4.
    auto strana = riga("V", "X");
    strana.tipocodice = 2;
    auto nessuno = riga("", "");
    struct Caso
    {
        const char *nome;
        Stato_riga_ordine s;
        int da, a;
    } casi[] = {
        // An article: TIPO, ARTICOLO, (IVA when empty), QTAORD, PREZZO, next line.
        {"article kind", a_iva, 0, 1},
        {"article code, no VAT", a, 1, 5},
        {"article code", a_iva, 1, 6},
        {"article VAT", a_iva, 5, 6},
        {"article quantity", a_iva, 6, 7},
        {"article price ends", a_iva, 7, 0},
        {"article discount", a_iva, 10, 11},
        {"vehicle code, no frame", m, 1, 3},
        {"vehicle code with frame", m_telaio, 1, 6},
        {"vehicle price", m_telaio, 7, 9},
        {"vehicle list discount ends", m_telaio, 12, 0},
        {"amount charge description", importo, 2, 8},
        {"amount charge ends", importo, 8, 0},
        {"priced charge price", spesa, 7, 9},
        {"priced charge delivered ends", spesa, 9, 0},
        {"goods price", merce, 7, 9},
        {"goods discount", merce, 10, 11},
        {"goods list discount ends", merce, 12, 0},
        {"unknown code kind stays", strana, 4, 4},
        {".1 description", riga("V", ".1"), 2, 5},
        {".1 VAT", riga("V", ".1"), 5, 8},
        {".1 amount ends", riga("V", ".1"), 8, 0},
        {".2 description", riga("V", ".2"), 2, 4},
        {".2 price", riga("V", ".2"), 7, 9},
        {".2 commission ends", riga("V", ".2"), 13, 0},
        {".3 description ends", riga("V", ".3"), 2, 0},
        {".3 kind", riga("V", ".3"), 0, 1},
        {".4 goes on", riga("V", ".4"), 8, 9},
        {"empty kind price", nessuno, 7, 9},
        {"empty kind", nessuno, 3, 4},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Colonna_successiva_riga_ordine(c.s, c.da), c.a) << c.nome;
}

// The text follows the field: IMPORTO keeps two decimals, 1.234,50, while QTAORD drops the idle
// zero, 1.234,5. A zero is left blank, and SM, OM or IM as unit replace the amount with a wording.
TEST(RigheOrdine, CellTexts)
{
    struct Caso
    {
        const char *campo;
        double valore;
        const char *um, *testo;
    } casi[] = {
        {"QTAORD", 2.5, "PZ", "2,5"},
        {"QTAORD", 0, "PZ", ""},
        {"QTAORD", 1234.5, "", "1.234,5"},
        {"QTACONS", 3, "", "3"},
        {"GIACENZA", 40, "", "40"},
        {"QTAFAT", -2.25, "", "-2,25"},
        {"ORDINATO", 1500, "", "1.500"},
        {"IMPEGNATO", 0, "", ""},
        {"PREZZO", 10, "", "10"},
        {"PREZZO", 10.1234, "", "10,1234"},
        {"SCONTO1", 12.5, "", "12,5"},
        {"PROVV", 0, "", ""},
        {"IMPORTO", 1234.5, "", "1.234,50"},
        {"IMPORTO", 0, "", ""},
        {"IMPORTO", 99, "SM", "Sconto merce"},
        {"IMPORTO", 99, "OM", "Omaggio solo IVA"},
        {"IMPORTO", 99, "IM", "Omaggio a costo"},
        {"LOTTO", 123, "", "123"},
        {"COLORE", 7, "", "7"},
        {"TAGLIA", 0, "", ""},
    };
    for (const Caso &c : casi) {
        const auto t = Testo_cella_riga_ordine(QString::fromLatin1(c.campo), c.valore, QString::fromLatin1(c.um));
        // An ASSERT because t is dereferenced next; it ends the test at the first field without a
        // text.
        ASSERT_TRUE(t.has_value()) << c.campo;
        EXPECT_EQ(t->trimmed(), QString::fromUtf8(c.testo)) << c.campo << " " << c.valore;
    }
    // No value means the function has no text of its own for the field, which differs from the
    // empty text of a zero.
    EXPECT_FALSE(Testo_cella_riga_ordine(QStringLiteral("DESC"), QStringLiteral("VITE"), QString()).has_value());
}

// The order of the rules shows where a row meets two of them: 2 delivered out of 5 wins over
// SELEZIONA, and SELEZIONA wins over TIPOCODICE 1. An arrived row with 5 of 5 gets no colour.
TEST(RigheOrdine, RowColoursFirstRuleWins)
{
    struct Caso
    {
        const char *nome;
        QVariantMap riga;
        bool modifica;
        QColor colore;
    } casi[] = {
        {"arrived short",
         {{"ARRIVATO", "S"}, {"QTAORD", 5}, {"QTACONS", 2}, {"SELEZIONA", 1}},
         false,
         QColor(223, 221, 249)},
        {"arrived complete", {{"ARRIVATO", "S"}, {"QTAORD", 5}, {"QTACONS", 5}}, false, QColor()},
        {"delivered on a loaded order", {{"QTACONPRE", 2}, {"SELEZIONA", 1}}, true, QColor(255, 255, 221)},
        {"delivered on a new order", {{"QTACONPRE", 2}}, false, QColor()},
        {"selected", {{"SELEZIONA", 1}, {"TIPOCODICE", 1}}, false, QColor(227, 240, 227)},
        {"charge code", {{"TIPOCODICE", 1}}, false, QColor(255, 232, 198)},
        {"transport line", {{"ARTICOLO", ".1"}}, false, QColor(255, 232, 198)},
        {"packing line", {{"ARTICOLO", ".5"}}, false, QColor(255, 232, 198)},
        {"plain", {{"ARTICOLO", "A1"}}, true, QColor()},
    };
    for (const Caso &c : casi) {
        // A field missing from the map comes back as an invalid QVariant, which converts to 0 or
        // an empty string, so a case lists just the fields it needs.
        const QColor v =
            Colore_riga_ordine([&](const char *campo) { return c.riga.value(QString::fromLatin1(campo)); }, c.modifica);
        EXPECT_EQ(v, c.colore) << c.nome;
    }
}
