// The opening stock movements of a new year, worked out by hand: the
// previous year's stock as inventory loads at the chosen cost, the VAT
// slots of the header, an unknown article imported or left out, negatives
// on request, deposits each their own movement, 500 lines a movement, the
// sold quantity carried; an abandon or a kill leaves the area as it was.

#include "lib/ripristini/apertura_giacenze.h"

#include "lib/archivi/archivi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

#include <QDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// The current area's tables and the previous year's ARTICOLI and DEPOSITI,
// opened anew (a killed child must not share the parent's files).
struct Tabelle_apertura
{
    // Apart from artpre and depopre, these belong to the current area and are built without a
    // name, since apriTabella is given it when the constructor runs. Ownership stays here: what
    // tabelle() hands out is used while this struct lives, and the tables close with it.
    Tabella articoli, causali, depositi, ditta, movdet, movmag, tab_iva, tab_mag, areedit;
    Tabella artpre{QStringLiteral("ARTICOLI")}, depopre{QStringLiteral("DEPOSITI")};
    explicit Tabelle_apertura(const QString &precedente)
    {
        // The list holds pointers because an initializer_list hands out const copies of its
        // elements, so a table put in by value could not be opened in place. A table added to the
        // struct needs its own pair here.
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&articoli, "ARTICOLI"},
                                                                                     {&causali, "CAUSAMAG"},
                                                                                     {&depositi, "DEPOSITI"},
                                                                                     {&ditta, "DITTA"},
                                                                                     {&movdet, "MOVDET"},
                                                                                     {&movmag, "MOVMAG"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&tab_mag, "TAB_MAG"},
                                                                                     {&areedit, "AREEDIT"}})
            apriTabella(*t, QString::fromLatin1(n));
        // These checks are EXPECT because gtest's ASSERT macros return from the function, which a
        // constructor does not allow. A failed open is therefore reported and the test still goes
        // on, with later failures following from it. Both files are looked for under precedente,
        // not in the current area.
        EXPECT_TRUE(Apri_file_tabella(artpre, false, QStringLiteral("ARTICOLI.DBF"), QStringLiteral("ARTCOD.NTX"),
                                      precedente, true));
        EXPECT_TRUE(Apri_file_tabella(depopre, false, QStringLiteral("DEPOSITI.DBF"), QStringLiteral("DEPOART.NTX"),
                                      precedente, true));
    }
    // The values are matched to the members of Tabelle_apertura_giacenze by position, and nearly
    // all are of the same type, so two swapped tables would still compile. Without deposits the
    // last one is null, and depopre is not passed even though it is open.
    Tabelle_apertura_giacenze tabelle(bool con_depositi)
    {
        return {articoli,
                causali,
                depositi,
                ditta,
                movdet,
                movmag,
                tab_iva,
                tab_mag,
                areedit,
                artpre,
                con_depositi ? &depopre : nullptr};
    }
};

// Members are built in the order written, and that order matters: the area must exist before
// precedente can be read from it, and precedente before the tables are opened from it. Destruction
// goes the other way, so the tables are closed before the area goes.
struct Apertura_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    QString precedente = AreaDiLavoro::q(area.anni.at(0));
    Tabelle_apertura t{precedente};
    QStringList importati_chiesti;

    Apertura_prova()
    {
        // This is the reason code 1 that the tests pass as .causale. Its GIACENZA sign is plus, so
        // a line of 5 raises the stock by 5 and one of -2 lowers it by 2.
        aggiungi(t.causali, {{"CODICE", 1},
                             {"DESC", QStringLiteral("Inventario iniziale")},
                             {"TIPO", QStringLiteral("M")},
                             {"SELARTICO", QStringLiteral("A")},
                             {"GIACENZA", QStringLiteral("+")}});
        // The counter starts at 10, so the first movement written must be number 11. Where nothing
        // may be written, the tests look for 10 again.
        aggiungi(t.tab_mag, {{"N_REGISTRA", 10}});
        // The two rates give slots that can be told apart in the totals. The code XX is left out
        // on purpose, so that P4 has a VAT code that finds no row.
        aggiungi(t.tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}, {"RIGA1", QStringLiteral("IVA 22%")}});
        aggiungi(t.tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}, {"RIGA1", QStringLiteral("IVA 10%")}});
    }
    Domande_apertura_giacenze domande(bool importa = true)
    {
        Domande_apertura_giacenze d;
        // Each question is noted before it is answered, so a test can check which articles were
        // asked about and in which order. P6 is refused even when importa is true, while false
        // refuses P5 too. The lambda keeps this, so the answers must not be used after the fixture
        // is gone.
        d.importa = [this, importa](const QString &codice, const QString &) {
            importati_chiesti << codice;
            return importa && codice != u"P6";
        };
        return d;
    }
    // Reads one field of an article as it now stands in the file, or -999 when the article is
    // absent or deleted, a value no stock or sold quantity takes in these tests. It leaves the
    // table in order 1 and on the record sought, so a caller must not count on its earlier
    // position.
    double campo(Tabella &tab, const QString &codice, const char *nome)
    {
        tab.Refresh();
        tab.SetOrder(1);
        // The key is padded with blanks to 20 characters, so that P1 is sought as a whole code and
        // not as the start of a longer one. IsDeleted is asked after a successful Seek, when there
        // is a record to ask about.
        if (!tab.Seek(codice.leftJustified(20, u' ')) || tab.IsDeleted())
            return -999;
        return tab.GetDouble(nome);
    }
};

// Previous year: P1 5 (average 2, last 3, sold 7), P2 -2 (last 4), P3 0
// (sold -1), P4 3 at no cost with a VAT code missing from TAB_IVA, P5 4
// (last 2,50, at 10 %) and P6 1 only there. The current area has P1..P4.
void Anno_semplice(Apertura_prova &p)
{
    const struct
    {
        const char *codice;
        double giacenza, medio, ultimo, venduto;
        const char *iva;
    } pre[] = {{"P1", 5, 2, 3, 7, "22"}, {"P2", -2, 0, 4, 1, "22"},  {"P3", 0, 1, 1, -1, "22"},
               {"P4", 3, 0, 0, 0, "XX"}, {"P5", 4, 0, 2.5, 6, "10"}, {"P6", 1, 1, 1, 0, "22"}};
    // The starting values are chosen to show where a result came from: Vecchio in a description
    // marks the previous year, and a PRO_CAR_QU of 9 would show up in P5 if its progressives were
    // copied over with it.
    for (const auto &a : pre)
        aggiungi(p.t.artpre, {{"CODICE", QString::fromLatin1(a.codice)},
                              {"DESC", QStringLiteral("Vecchio ") + QString::fromLatin1(a.codice)},
                              {"UNITA_MISU", QStringLiteral("PZ")},
                              {"ALIQUOTA", QString::fromLatin1(a.iva)},
                              {"GIACENZA", a.giacenza},
                              {"COS_MED_PO", a.medio},
                              {"COSTO_ULT", a.ultimo},
                              {"SCA_ULT_PE", a.venduto},
                              {"PRO_CAR_QU", 9}});
    // MEDIASETT starts at 99, so an article whose sold quantity was skipped can be told from one
    // set to 0. P5 and P6 are missing here and so call for the import question. The comparison
    // goes through std::string because two char pointers would compare addresses, not text.
    for (const char *c : {"P1", "P2", "P3", "P4"})
        aggiungi(p.t.articoli, {{"CODICE", QString::fromLatin1(c)},
                                {"DESC", QStringLiteral("Nuovo ") + QString::fromLatin1(c)},
                                {"ALIQUOTA", QString::fromLatin1(c == std::string("P4") ? "XX" : "22")},
                                {"MEDIASETT", 99}});
}

} // namespace

// The chosen cost counts when it is above zero, otherwise the other one is tried, and failing both
// the cost is 0. An average of -1 with a last cost of 3 gives 3, and -2 with -1 gives 0, so a
// negative cost never reaches a line.
TEST(AperturaGiacenze, TheCostIsTheAverageOrTheLastAsChosen)
{
    const struct
    {
        double medio, ultimo;
        bool medio_prima;
        double atteso;
    } casi[] = {{2, 3, true, 2},  {0, 3, true, 3}, {-1, 3, true, 3},  {2, 3, false, 3},
                {2, 0, false, 2}, {0, 0, true, 0}, {-2, -1, false, 0}};
    for (const auto &c : casi)
        EXPECT_EQ(Costo_apertura(c.medio, c.ultimo, c.medio_prima), c.atteso) << c.medio << " " << c.ultimo;
}

TEST(AperturaGiacenze, OneMovementWithoutDepositsAndItsVatSlots)
{
    Apertura_prova p;
    Anno_semplice(p);
    const auto e = Genera_apertura_giacenze(p.t.tabelle(false), {.data = QDate(2025, 1, 2), .causale = 1}, p.domande());
    ASSERT_EQ(e.stato, Esito_apertura_giacenze::Stato::Scritto) << e.messaggio.toStdString();
    // Of the six articles, P2 is negative, P3 is zero and P6 is refused, which leaves P1, P4 and
    // P5. An article without a cost still gets its line, because its quantity has to be loaded.
    EXPECT_EQ(e.righe, 3);
    EXPECT_EQ(e.movimenti, 1);
    EXPECT_EQ(e.primo, 11);
    // Asked only for the counting articles missing here.
    EXPECT_EQ(p.importati_chiesti, QStringList({QStringLiteral("P5"), QStringLiteral("P6")}));

    // P1 5 at 2,00 = 10,00 (22 %), P4 3 at 0 (no slot), P5 4 at 2,50 = 10,00
    // (10 %): taxable 20,00, VAT 2,20 + 1,00.
    p.t.movmag.Refresh();
    ASSERT_EQ(p.t.movmag.RecCount(), 1u);
    p.t.movmag.Go(1);
    EXPECT_EQ(p.t.movmag.GetInteger("N_REGISTRA"), 11);
    EXPECT_EQ(p.t.movmag.GetTrimString("TIPO"), u"M");
    EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIMP"), 20);
    EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TMER"), 20);
    // The totals are compared with EXPECT_DOUBLE_EQ, which allows a few units of rounding, since
    // 2.2, 1.0 and their sum 3.2 are not all exact in binary.
    EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIVA"), 3.2);
    EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TGEN"), 23.2);
    p.t.movdet.Refresh();
    p.t.movdet.SetOrder(0);
    ASSERT_EQ(p.t.movdet.RecCount(), 3u);
    // P1 and P4 carry the description of the current area. P5 has the old one because its record
    // was imported from the previous year just before.
    const struct
    {
        const char *codice, *desc;
        double qta, prezzo, importo;
    } righe[] = {{"P1", "Nuovo P1", 5, 2, 10}, {"P4", "Nuovo P4", 3, 0, 0}, {"P5", "Vecchio P5", 4, 2.5, 10}};
    // The lines are read by record number, so this also checks the order in which they were
    // written, which follows the article codes.
    for (uint32_t r = 1; r <= 3; ++r) {
        const auto &x = righe[r - 1];
        p.t.movdet.Go(r);
        EXPECT_EQ(p.t.movdet.GetTrimString("ARTICOLO"), QString::fromLatin1(x.codice));
        EXPECT_EQ(p.t.movdet.GetTrimString("DESC"), QString::fromLatin1(x.desc));
        EXPECT_DOUBLE_EQ(p.t.movdet.GetDouble("QTA"), x.qta);
        EXPECT_DOUBLE_EQ(p.t.movdet.GetDouble("PREZZO"), x.prezzo);
        EXPECT_DOUBLE_EQ(p.t.movdet.GetDouble("IMPORTO"), x.importo);
        EXPECT_EQ(p.t.movdet.GetTrimString("TIPOMOV"), u"C");
        EXPECT_EQ(p.t.movdet.GetInteger("N_REGISTRA"), 11);
    }
    // Posted, the sold quantity carried (0 for a negative one), P5 imported
    // with its progressives at zero before its load, P6 left out.
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("P1"), "GIACENZA"), 5);
    // The 7 replaces the 99 set at the start. P2 below has no line in the movement and still gets
    // its 1: the sold quantity is carried whether or not the stock is opened.
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("P1"), "MEDIASETT"), 7);
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("P2"), "GIACENZA"), 0);
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("P2"), "MEDIASETT"), 1);
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("P3"), "MEDIASETT"), 0);
    // Had the import kept the old stock of 4, loading another 4 would have given 8.
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("P5"), "GIACENZA"), 4);
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("P5"), "PRO_CAR_QU"), 0);
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("P5"), "MEDIASETT"), 6);
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("P5"), "COSTO_ULT"), 2.5);
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("P6"), "GIACENZA"), -999);
    p.t.tab_mag.Refresh();
    p.t.tab_mag.Go(1);
    EXPECT_EQ(p.t.tab_mag.GetInteger("N_REGISTRA"), 11);
}

// The opening runs under the hourglass to its end (Esc asks nothing), the
// progress over the previous articles, then over the lines written.
TEST(AperturaGiacenze, TheProgressRunsOverTheArticlesThenTheLines)
{
    Apertura_prova p;
    Anno_semplice(p);
    Avanzamento_prova a;
    Domande_apertura_giacenze d = p.domande();
    d.avanzamento = &a;
    const auto e = Genera_apertura_giacenze(p.t.tabelle(false), {.data = QDate(2025, 1, 2), .causale = 1}, d);
    ASSERT_EQ(e.stato, Esito_apertura_giacenze::Stato::Scritto) << e.messaggio.toStdString();
    EXPECT_TRUE(a.senza_esc);
    ASSERT_FALSE(a.operazioni.isEmpty());
    EXPECT_TRUE(a.operazioni.last().startsWith(QStringLiteral(" Articoli |si|"))) << a.operazioni.last().toStdString();
    // The previous year has six articles, so the sixth position must read 6/6. The last three
    // belong to the three lines written. Positions in between are left free, which is why the size
    // is checked as a minimum, and before at() is used.
    const int n = int(p.t.artpre.RecCount());
    ASSERT_GE(a.posizioni.size(), n + 3);
    EXPECT_EQ(a.posizioni.at(n - 1), QStringLiteral("%1/%1").arg(n));
    EXPECT_EQ(a.posizioni.mid(a.posizioni.size() - 3),
              (QStringList{QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
}

// Ten VAT codes fill the ten slots of a movement; an eleventh would count
// in no total, so the opening is refused and nothing is written (a document
// stops at six).
TEST(AperturaGiacenze, TenVatSlotsAMovementAndAnEleventhRefused)
{
    // Both sides of the limit are tried, each on a fresh area. The codes 22 and 10 from the
    // fixture are also in TAB_IVA but no article here uses them, so what counts is the codes met
    // in the movement and not the rows of the table.
    for (const int codici : {10, 11}) {
        Apertura_prova p;
        for (int i = 1; i <= codici; ++i) {
            const QString iva = QStringLiteral("V%1").arg(i);
            aggiungi(p.t.tab_iva, {{"CODICE", iva}, {"ALIQUOTA", 10}, {"RIGA1", iva}});
            // Two digits keep the codes in numeric order when sorted as text, so C11 comes last
            // and is the one that finds no free slot. The previous year's row has no VAT code: the
            // one used is that of the current article.
            const QString codice = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
            aggiungi(p.t.artpre, {{"CODICE", codice}, {"GIACENZA", 1}, {"COSTO_ULT", 1}});
            aggiungi(p.t.articoli, {{"CODICE", codice}, {"ALIQUOTA", iva}});
        }
        const auto e =
            Genera_apertura_giacenze(p.t.tabelle(false), {.data = QDate(2025, 1, 2), .causale = 1}, p.domande());
        if (codici == 10) {
            ASSERT_EQ(e.stato, Esito_apertura_giacenze::Stato::Scritto);
            p.t.movmag.Refresh();
            p.t.movmag.Go(1);
            // Ten articles of one piece at cost 1 give a taxable total of 10, and ten slots of
            // 0.10 give VAT of 1. A slot lost on the way would lower one of these sums.
            EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIMP"), 10);
            EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIVA"), 1);
            EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TGEN"), 11);
            continue;
        }
        EXPECT_EQ(e.stato, Esito_apertura_giacenze::Stato::Errore);
        EXPECT_EQ(e.messaggio, QStringLiteral("ATTENZIONE ! Superato il numero massimo (10) di ripartizione IVA in un "
                                              "movimento.\n\nCodice C11, codice IVA V11.\n\nMovimenti di apertura "
                                              "non generati."));
        EXPECT_EQ(Record_vivi(p.t.movmag), 0);
        EXPECT_EQ(Record_vivi(p.t.movdet), 0);
        // C01 to C10 would have fitted, yet even the first of them has no stock: the refusal comes
        // before anything is posted.
        EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("C01"), "GIACENZA"), 0);
        p.t.tab_mag.Refresh();
        p.t.tab_mag.Go(1);
        EXPECT_EQ(p.t.tab_mag.GetInteger("N_REGISTRA"), 10);
    }
}

TEST(AperturaGiacenze, NegativesOnRequestAndNothingToOpen)
{
    {
        Apertura_prova p;
        Anno_semplice(p);
        // With every import refused P5 drops out, and P2 takes its place among the three lines.
        // Its average cost is 0, so it goes in at the last cost: -2 at 4.00 is -8.00.
        const auto e = Genera_apertura_giacenze(
            p.t.tabelle(false), {.data = QDate(2025, 1, 2), .causale = 1, .negative = true}, p.domande(false));
        ASSERT_EQ(e.stato, Esito_apertura_giacenze::Stato::Scritto);
        EXPECT_EQ(e.righe, 3); // P1, P2 at -2, P4
        EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("P2"), "GIACENZA"), -2);
        p.t.movmag.Refresh();
        p.t.movmag.Go(1);
        EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIMP"), 2); // 10,00 - 8,00
    }
    {
        // Only zero stock: the sold quantity is carried, no movement, the
        // counter unchanged.
        Apertura_prova p;
        aggiungi(p.t.artpre, {{"CODICE", QStringLiteral("Z1")}, {"SCA_ULT_PE", 3}});
        aggiungi(p.t.articoli, {{"CODICE", QStringLiteral("Z1")}});
        const auto e =
            Genera_apertura_giacenze(p.t.tabelle(false), {.data = QDate(2025, 1, 2), .causale = 1}, p.domande());
        // Nulla means that no movement was due, not that the area is unchanged: the sold quantity
        // of Z1 has been written all the same.
        EXPECT_EQ(e.stato, Esito_apertura_giacenze::Stato::Nulla);
        EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("Z1"), "MEDIASETT"), 3);
        p.t.tab_mag.Refresh();
        p.t.tab_mag.Go(1);
        EXPECT_EQ(p.t.tab_mag.GetInteger("N_REGISTRA"), 10);
        EXPECT_EQ(Record_vivi(p.t.movmag), 0);
    }
}

// With deposits: D1 3 + 2 in deposits 1 and 2; D2 5 against deposits of 4
// (asked: into deposit 1); 1001 articles of 1 in deposit 3 (imported):
// movements by deposit, 500 lines at most.
TEST(AperturaGiacenze, EachDepositItsMovementsOfAtMost500Lines)
{
    Apertura_prova p;
    auto riga_pre = [&p](const QString &codice, double giacenza, std::vector<std::pair<int, double>> qta) {
        aggiungi(p.t.artpre, {{"CODICE", codice}, {"GIACENZA", giacenza}, {"COSTO_ULT", 1}});
        // Keeps the row's field names in nomi, because the values take plain char pointers to
        // them.
        Valori v{{"TIPO", QStringLiteral("A")}, {"CODICE", codice}};
        std::vector<std::string> nomi;
        for (const auto &[n, q] : qta)
            nomi.push_back("QTA" + std::to_string(n));
        // The pointers are taken in a second loop, once nomi has stopped growing. Taken while
        // names were still being added, they could be left dangling when the vector moved its
        // strings.
        for (size_t i = 0; i < qta.size(); ++i)
            v.push_back({nomi[i].c_str(), qta[i].second});
        aggiungi(p.t.depopre, v);
    };
    modifica(p.t.tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
    riga_pre(QStringLiteral("D1"), 5, {{1, 3}, {2, 2}});
    riga_pre(QStringLiteral("D2"), 5, {{1, 4}});
    // 1001 is the smallest number that fills two movements of 500 and starts a third. These
    // articles are missing from the current area, so they also go through the import question.
    for (int i = 0; i < 1001; ++i)
        riga_pre(QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0')), 1, {{3, 1}});
    for (const char *c : {"D1", "D2"})
        aggiungi(p.t.articoli, {{"CODICE", QString::fromLatin1(c)}});
    QStringList differenze;
    Domande_apertura_giacenze d = p.domande();
    // The question comes with the article's stock and the sum of its deposits. D1 is not asked
    // about, since 3 + 2 makes its 5. D2 has 5 against 4, and the answer puts the missing piece in
    // deposit 1.
    d.differenza = [&differenze](const QString &codice, const QString &, double giacenza, double somma) {
        differenze << QStringLiteral("%1 %2 %3").arg(codice).arg(giacenza).arg(somma);
        return Scelta_differenza::Deposito_1;
    };
    const auto e =
        Genera_apertura_giacenze(p.t.tabelle(true), {.data = QDate(2025, 1, 2), .causale = 1, .depositi = true}, d);
    ASSERT_EQ(e.stato, Esito_apertura_giacenze::Stato::Scritto) << e.messaggio.toStdString();
    EXPECT_EQ(differenze, QStringList{QStringLiteral("D2 5 4")});
    // D1 gives two lines, one for each deposit, D2 gives one, and the others 1001.
    EXPECT_EQ(e.righe, 1004);
    EXPECT_EQ(e.movimenti, 5); // deposit 1, 2, then 3 in 500 + 500 + 1
    p.t.movmag.Refresh();
    ASSERT_EQ(p.t.movmag.RecCount(), 5u);
    const struct
    {
        int numero, deposito;
        double totale;
    } testate[] = {{11, 1, 8}, {12, 2, 2}, {13, 3, 500}, {14, 3, 500}, {15, 3, 1}};
    for (uint32_t r = 1; r <= 5; ++r) {
        p.t.movmag.Go(r);
        EXPECT_EQ(p.t.movmag.GetInteger("N_REGISTRA"), testate[r - 1].numero);
        EXPECT_EQ(p.t.movmag.GetInteger("DEP_ENTRA"), testate[r - 1].deposito);
        EXPECT_DOUBLE_EQ(p.t.movmag.GetDouble("TIMP"), 0); // no VAT code on these articles
    }
    // Indexed by movement number. The counter starts at 10 and five movements take 11 to 15, so 16
    // places are enough; a test with more movements needs a larger array.
    int per_numero[16] = {};
    p.t.movdet.Refresh();
    for (p.t.movdet.GoTop(); !p.t.movdet.Eof(); p.t.movdet.Skip(1))
        ++per_numero[p.t.movdet.GetInteger("N_REGISTRA")];
    EXPECT_EQ(per_numero[11], 2); // D1 3, D2 5
    EXPECT_EQ(per_numero[12], 1);
    EXPECT_EQ(per_numero[13], 500);
    EXPECT_EQ(per_numero[14], 500);
    EXPECT_EQ(per_numero[15], 1);
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("D1"), "GIACENZA"), 5);
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("D2"), "GIACENZA"), 5);
    p.t.depositi.Refresh();
    p.t.depositi.SetOrder(1);
    // The key is the TIPO letter followed by the article code, here A and D1.
    ASSERT_TRUE(p.t.depositi.Seek(QStringLiteral("AD1")));
    EXPECT_EQ(p.t.depositi.GetDouble("QTA1"), 3);
    EXPECT_EQ(p.t.depositi.GetDouble("QTA2"), 2);
    // M1000 is the last of the 1001 articles, the one left alone in movement 15, so this shows
    // that the deposits are posted through to the final movement.
    ASSERT_TRUE(p.t.depositi.Seek(QStringLiteral("AM1000")));
    EXPECT_EQ(p.t.depositi.GetDouble("QTA3"), 1);
    p.t.tab_mag.Refresh();
    p.t.tab_mag.Go(1);
    EXPECT_EQ(p.t.tab_mag.GetInteger("N_REGISTRA"), 15);
}

TEST(AperturaGiacenze, AbandonAtADifferenceWritesNothing)
{
    Apertura_prova p;
    // No row is added to the previous year's DEPOSITI, so the deposits sum to 0 against a stock of
    // 5 and the question is asked.
    aggiungi(p.t.artpre, {{"CODICE", QStringLiteral("D2")}, {"GIACENZA", 5}, {"SCA_ULT_PE", 2}});
    aggiungi(p.t.articoli, {{"CODICE", QStringLiteral("D2")}});
    Domande_apertura_giacenze d = p.domande();
    d.differenza = [](const QString &, const QString &, double, double) { return Scelta_differenza::Abbandona; };
    const auto e =
        Genera_apertura_giacenze(p.t.tabelle(true), {.data = QDate(2025, 1, 2), .causale = 1, .depositi = true}, d);
    EXPECT_EQ(e.stato, Esito_apertura_giacenze::Stato::Abbandonato);
    EXPECT_EQ(Record_vivi(p.t.movmag), 0);
    // The 2 sold last year are not carried either, unlike an opening that ends with Nulla:
    // abandoning leaves out both the movements and the sold quantity.
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("D2"), "MEDIASETT"), 0);
}

TEST(AperturaGiacenze, AKilledOpeningLeavesTheAreaAsItWasOrOpenedWhole)
{
    Apertura_prova p;
    Anno_semplice(p);
    const QString precedente = p.precedente;
    // The first function does the opening on tables of its own, and the second is given the number
    // of the write and looks at the area through the parent's tables. Those may hold old data,
    // hence the Refresh calls before reading.
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&precedente] {
            Tabelle_apertura t(precedente);
            Domande_apertura_giacenze d;
            // Gives the same answers as the fixture would, P5 imported and P6 refused, without
            // touching the fixture's own list.
            d.importa = [](const QString &codice, const QString &) { return codice == u"P5"; };
            return Genera_apertura_giacenze(t.tabelle(false), {.data = QDate(2025, 1, 2), .causale = 1}, d).stato ==
                   Esito_apertura_giacenze::Stato::Scritto;
        },
        [&](long k) {
            const double p1 = p.campo(p.t.articoli, QStringLiteral("P1"), "GIACENZA");
            const double m1 = p.campo(p.t.articoli, QStringLiteral("P1"), "MEDIASETT");
            const double p5 = p.campo(p.t.articoli, QStringLiteral("P5"), "GIACENZA");
            p.t.tab_mag.Refresh();
            p.t.tab_mag.Go(1);
            const int contatore = p.t.tab_mag.GetInteger("N_REGISTRA");
            // The stock of P1 decides which of the two states to expect, and the other values must
            // then agree with it. A stock of 5 beside a counter still at 10, for instance, would
            // be an opening done by halves.
            const bool nuove = p1 == 5;
            if (nuove) {
                EXPECT_EQ(m1, 7) << "at write " << k;
                EXPECT_EQ(p5, 4) << "at write " << k;
                EXPECT_EQ(Record_vivi(p.t.movmag), 1) << "at write " << k;
                EXPECT_EQ(Record_vivi(p.t.movdet), 3) << "at write " << k;
                EXPECT_EQ(contatore, 11) << "at write " << k;
                // Back to the start for the next run.
                for (uint32_t r = 1; r <= 4; ++r)
                    modifica(p.t.articoli, r, {{"GIACENZA", 0}, {"MEDIASETT", 99}});
                // Records 1 to 4 are the fixture's own articles and have just been reset, so
                // deletion starts at 5 for ARTICOLI, where the imported P5 lies, and at 1 for the
                // movements. Deleted DBF records keep their place, which is why the checks count
                // with Record_vivi and not with RecCount.
                for (Tabella *x : {&p.t.articoli, &p.t.movmag, &p.t.movdet})
                    for (uint32_t r = x == &p.t.articoli ? 5 : 1; r <= x->RecCount(); ++r) {
                        x->Go(r);
                        x->Delete();
                        x->Commit();
                    }
                // Without this the next complete run would number its movement 12 and fail the
                // check on 11.
                modifica(p.t.tab_mag, 1, {{"N_REGISTRA", 10}});
                return;
            }
            EXPECT_EQ(p1, 0) << "at write " << k;
            EXPECT_EQ(m1, 99) << "at write " << k;
            EXPECT_EQ(p5, -999) << "at write " << k;
            EXPECT_EQ(Record_vivi(p.t.movmag), 0) << "at write " << k;
            EXPECT_EQ(Record_vivi(p.t.movdet), 0) << "at write " << k;
            EXPECT_EQ(contatore, 10) << "at write " << k;
        });
    // Guards against a test that passes because hardly any write was interrupted.
    EXPECT_GT(uccisioni, 5);
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

TEST(AperturaGiacenze, TheSoldQuantityAloneIsCarriedOver)
{
    Apertura_prova p;
    aggiungi(p.t.artpre, {{"CODICE", QStringLiteral("S1")}, {"SCA_ULT_PE", 4}});
    aggiungi(p.t.artpre, {{"CODICE", QStringLiteral("S2")}, {"SCA_ULT_PE", -4}});
    for (const char *c : {"S1", "S2", "S3"})
        aggiungi(p.t.articoli, {{"CODICE", QString::fromLatin1(c)}, {"MEDIASETT", 9}});
    Avanzamento_prova a;
    // The count is that of the current articles, including S3, which the previous year does not
    // have.
    EXPECT_EQ(Riporta_venduto(p.t.articoli, p.t.artpre, &a), 3);
    // Under the hourglass, the progress over the current articles.
    ASSERT_FALSE(a.operazioni.isEmpty());
    EXPECT_TRUE(a.operazioni.last().startsWith(QStringLiteral(" Articoli |si|")));
    ASSERT_GE(a.posizioni.size(), 3);
    EXPECT_EQ(a.posizioni.mid(0, 3),
              (QStringList{QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
    // All three started at 9: S1 takes the 4 sold, the negative S2 becomes 0, and S3 is set to 0
    // rather than left with its old value.
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("S1"), "MEDIASETT"), 4);
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("S2"), "MEDIASETT"), 0);
    EXPECT_EQ(p.campo(p.t.articoli, QStringLiteral("S3"), "MEDIASETT"), 0);
    EXPECT_EQ(Record_vivi(p.t.movmag), 0);
}
