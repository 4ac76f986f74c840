// Price tools of the article card: the rule table with worked prices, the
// base-list conversion and the net and VAT-inclusive prices.

#include "masterdata/articoli_mezzi/ricalcolo_listini.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QTimer>

using namespace vorn;

namespace {

struct Scheda
{
    QHash<QString, QString> v;
    Leggi_testo leggi()
    {
        return [this](const QString &c) { return v.value(c); };
    }
    Scrivi_testo scrivi()
    {
        return [this](const QString &c, const QString &t) { v.insert(c, t); };
    }
};

Regola_listino R(int ag, int pr, const char *tipo, double per, const char *arr, int dec, const char *iva = "")
{
    return {ag, pr, QString::fromLatin1(tipo), per, QString::fromLatin1(arr), dec, QString::fromLatin1(iva)};
}

TEST(RicalcoloListini, RulesGiveTheWorkedPrices)
{
    ui::ScriptedServices servizi;
    const struct
    {
        const char *nome;
        std::vector<std::pair<const char *, const char *>> prima;
        std::vector<Regola_listino> regole;
        const char *campo, *atteso;
    } casi[] = {
        // 80 + 80 x 25 / 75 = 106,6667 -> 106,67.
        {"margine", {{"COSTO_ULT", "80"}}, {R(1, 31, "R", 25, "M", 2)}, "PREZZO_1", "106,67"},
        {"percentuale", {{"COSTO_ULT", "80"}}, {R(1, 31, "P", 25, "M", 2)}, "PREZZO_1", "100"},
        {"percentuale in meno", {{"COSTO_ULT", "80"}}, {R(1, 31, "P", -25, "M", 2)}, "PREZZO_1", "60"},
        {"fattore su zero", {{"PREZZO_1", ""}}, {R(2, 1, "M", 1.2, "", 0)}, "PREZZO_2", ""},
        {"fattore", {{"PREZZO_1", "10"}}, {R(2, 1, "M", 1.2, "", 0)}, "PREZZO_2", "12"},
        {"divisore", {{"PREZZO_1", "10"}}, {R(2, 1, "D", 4, "", 0)}, "PREZZO_2", "2,5"},
        // List 3 from the list 2 just computed: 100 -> 110 -> 121.
        {"a catena", {{"PREZZO_1", "100"}}, {R(2, 1, "P", 10, "", 0), R(3, 2, "P", 10, "", 0)}, "PREZZO_3", "121"},
        {"su 12,34", {{"PREZZO_1", "12,34"}}, {R(2, 1, "", 0, "E", 1)}, "PREZZO_2", "12,4"},
        {"su 12,32", {{"PREZZO_1", "12,32"}}, {R(2, 1, "", 0, "E", 1)}, "PREZZO_2", "12,4"},
        {"su 12,3", {{"PREZZO_1", "12,3"}}, {R(2, 1, "", 0, "E", 1)}, "PREZZO_2", "12,3"},
        {"su 10,004", {{"PREZZO_1", "10,004"}}, {R(2, 1, "", 0, "E", 0)}, "PREZZO_2", "10"},
        {"su 10,01", {{"PREZZO_1", "10,01"}}, {R(2, 1, "", 0, "E", 0)}, "PREZZO_2", "11"},
        {"giu 12,7", {{"PREZZO_1", "12,7"}}, {R(2, 1, "", 0, "D", 0)}, "PREZZO_2", "12"},
        {"giu 12,99", {{"PREZZO_1", "12,99"}}, {R(2, 1, "", 0, "D", 0)}, "PREZZO_2", "13"},
        {"giu 12", {{"PREZZO_1", "12"}}, {R(2, 1, "", 0, "D", 0)}, "PREZZO_2", "12"},
        {"ultimo costo", {{"PREZZO_5", "7"}}, {R(31, 5, "", 0, "", 0)}, "COSTO_ULT", "7"},
        {"costo medio", {{"COS_MED_PO", "3,3333"}}, {R(4, 32, "", 0, "M", 2)}, "PREZZO_4", "3,33"},
        // Skipped rules leave the destination as it was.
        {"5 decimali", {{"PREZZO_1", "10"}, {"PREZZO_2", "9"}}, {R(2, 1, "P", 10, "M", 5)}, "PREZZO_2", "9"},
        {"sorgente 35", {{"PREZZO_1", "10"}, {"PREZZO_2", "9"}}, {R(2, 35, "P", 10, "M", 2)}, "PREZZO_2", "9"},
        {"tipo X", {{"PREZZO_1", "10"}, {"PREZZO_2", "9"}}, {R(2, 1, "X", 10, "M", 2)}, "PREZZO_2", "9"},
        {"altro codice IVA", {{"PREZZO_1", "10"}, {"PREZZO_2", "9"}}, {R(2, 1, "P", 10, "", 0, "4")}, "PREZZO_2", "9"},
        {"stesso codice IVA",
         {{"PREZZO_1", "10"}, {"PREZZO_2", "9"}},
         {R(2, 1, "P", 10, "", 0, "22")},
         "PREZZO_2",
         "11"},
    };
    for (const auto &c : casi) {
        Scheda s;
        for (const auto &[k, v] : c.prima)
            s.v.insert(QString::fromLatin1(k), QString::fromUtf8(v));
        Applica_regole_listini(c.regole, QStringLiteral("22"), false, s.leggi(), s.scrivi());
        EXPECT_EQ(s.v.value(QString::fromLatin1(c.campo)), QString::fromUtf8(c.atteso)) << c.nome;
    }
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
}

// The window's pending work runs before each rule: a chained rule still
// reads the list computed just before it.
TEST(RicalcoloListini, PendingWorkRunsBetweenTheRules)
{
    Scheda s;
    s.v = {{QStringLiteral("PREZZO_1"), QStringLiteral("100")}};
    QStringList visti;
    QTimer::singleShot(0, [&] { visti << s.v.value(QStringLiteral("PREZZO_2")); });
    Applica_regole_listini({R(2, 1, "P", 10, "", 0), R(3, 2, "P", 10, "", 0)}, {}, false, s.leggi(), s.scrivi());
    EXPECT_EQ(visti, QStringList{QString()}); // ran before the first rule
    EXPECT_EQ(s.v.value(QStringLiteral("PREZZO_2")), QStringLiteral("110"));
    EXPECT_EQ(s.v.value(QStringLiteral("PREZZO_3")), QStringLiteral("121"));
}

TEST(RicalcoloListini, NegativeRoundingAndMarkedListsAreSkipped)
{
    ui::ScriptedServices servizi;
    Scheda s;
    s.v = {{QStringLiteral("PREZZO_1"), QStringLiteral("10")},
           {QStringLiteral("PREZZO_2"), QStringLiteral("9")},
           {QStringLiteral("PREZZO_3"), QStringLiteral("8")},
           {QStringLiteral("RICARICO3"), QStringLiteral(" 0,01")}};
    Applica_regole_listini({R(2, 1, "P", 10, "M", -1), R(3, 1, "P", 10, "", 0)}, {}, true, s.leggi(), s.scrivi());
    EXPECT_EQ(s.v.value(QStringLiteral("PREZZO_2")), QStringLiteral("9"));
    EXPECT_EQ(s.v.value(QStringLiteral("PREZZO_3")), QStringLiteral("8"));
    ASSERT_EQ(servizi.prompts.texts().size(), 1);
    EXPECT_EQ(servizi.prompts.texts().first(),
              QStringLiteral("ATTENZIONE !\n\nRegola di ricalcolo del listino 2 con decimali di arrotondamento "
                             "negativi.\n\nRegola non applicata."));
    // Without ESCLISRIC the marker means nothing.
    Applica_regole_listini({R(3, 1, "P", 10, "", 0)}, {}, false, s.leggi(), s.scrivi());
    EXPECT_EQ(s.v.value(QStringLiteral("PREZZO_3")), QStringLiteral("11"));
}

TEST(RicalcoloListini, BaseListLessADiscount)
{
    Scheda s;
    s.v = {{QStringLiteral("PREZZO_1"), QStringLiteral("100")},
           {QStringLiteral("PREZZO_3"), QStringLiteral("80")},
           {QStringLiteral("PREZZO_4"), QStringLiteral("120")}};
    EXPECT_TRUE(Converti_in_listino_base(3, 1, s.leggi(), s.scrivi()));
    EXPECT_EQ(s.v.value(QStringLiteral("PREZZO_3")), QStringLiteral("100"));
    EXPECT_EQ(s.v.value(QStringLiteral("SCONTOL_3")), QStringLiteral("20"));
    EXPECT_FALSE(Converti_in_listino_base(4, 1, s.leggi(), s.scrivi()));
    EXPECT_EQ(s.v.value(QStringLiteral("PREZZO_4")), QStringLiteral("120"));
    EXPECT_FALSE(Converti_in_listino_base(3, 0, s.leggi(), s.scrivi()));
}

TEST(RicalcoloListini, NetAndVatInclusivePrices)
{
    EXPECT_EQ(Netto_ivato(122, 22, true), std::make_pair(100.0, 122.0));
    EXPECT_EQ(Netto_ivato(100, 22, false), std::make_pair(100.0, 122.0));
    // 9,99 + 22 % = 9,99 + 2,20 = 12,19.
    EXPECT_EQ(Netto_ivato(9.99, 22, false), std::make_pair(9.99, 12.19));
    EXPECT_EQ(Netto_ivato(0, 22, false), std::make_pair(0.0, 0.0));
    // No rate: the side worked out from the other stays 0.
    EXPECT_EQ(Netto_ivato(5, 0, true), std::make_pair(0.0, 5.0));
    EXPECT_EQ(Netto_ivato(5, 0, false), std::make_pair(5.0, 0.0));
    Scheda s;
    s.v = {{QStringLiteral("PREZZO_1"), QStringLiteral("122")}, {QStringLiteral("PREZZO_30"), QStringLiteral("1220")}};
    const QStringList scorporati = Voci_prezzi_iva(s.leggi(), 22, true);
    ASSERT_EQ(scorporati.size(), 30);
    EXPECT_EQ(scorporati[0], QStringLiteral("1° Scorporato -> € 100,00"));
    EXPECT_EQ(scorporati[1], QString());
    EXPECT_EQ(scorporati[29], QStringLiteral("30° Scorporato -> € 1.000,00"));
    s.v.insert(QStringLiteral("PREZZO_1"), QStringLiteral("100"));
    EXPECT_EQ(Voci_prezzi_iva(s.leggi(), 22, false)[0], QStringLiteral("1° Ivato -> € 122,00"));
}

} // namespace
