// The article data of a supplier document line: what a chosen article,
// vehicle model or miscellaneous code writes into the current buffer line,
// with the purchase cost proposed (class purchase discounts, the supplier's
// own cost, the last cost), the units and VAT codes the settings turn, and
// the fields a changed line loses; the kinds a line is added with.

#include "lib/ordini/ordini_fornitori.h"
#include "lib/ordini/preventivi_fornitori.h"

#include "lib/archivi/sessione.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Righe_fornitore
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, tab_cls, fornalt, articoli, mezzi, artvar;
    Ordine_fornitore o;

    Righe_fornitore()
    {
        for (auto [t, nome] : {std::pair{&tab_mag, "TAB_MAG"},
                               {&tab_cls, "TAB_CLS"},
                               {&fornalt, "FORNALT"},
                               {&articoli, "ARTICOLI"},
                               {&mezzi, "MEZZI"},
                               {&artvar, "ARTVAR"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_mag, {{"ESECARUSA", QStringLiteral("E41")}, {"ESESCAUSA", QStringLiteral("E74")}});
        aggiungi(tab_cls, {{"CODICE", QStringLiteral("CL2")}, {"SCONTOA_1", 10}, {"SCONTOA_3", 5}});
        aggiungi(tab_cls, {{"CODICE", QStringLiteral("CL5")},
                           {"SCONTOA_1", 10},
                           {"SCONTOA_2", 10},
                           {"SCONTOA_3", 10},
                           {"SCONTOA_4", 10},
                           {"SCONTOA_5", 10}});
        aggiungi(tab_cls, {{"CODICE", QStringLiteral("CL0")}});
        aggiungi(fornalt, {{"ARTICOLO", QStringLiteral("NETTO")}, {"MMCC", 40}, {"SSSS", 3}, {"COSTO", 8}});
        aggiungi(fornalt, {{"ARTICOLO", QStringLiteral("LORDO")},
                           {"MMCC", 40},
                           {"SSSS", 3},
                           {"COSTO", 9},
                           {"COSTOLORDO", 10},
                           {"SCONTO1", 20}});
        for (Tabella *t : {&tab_mag, &tab_cls, &fornalt})
            t->Unlock(0);
        EXPECT_TRUE(o.Apri());
    }
    uint32_t articolo(const char *codice, std::initializer_list<std::pair<const char *, QVariant>> campi)
    {
        const uint32_t r = aggiungi(articoli, {{"CODICE", QString::fromLatin1(codice)},
                                               {"DESC", QStringLiteral("ARTICOLO ") + QString::fromLatin1(codice)},
                                               {"ALIQUOTA", QStringLiteral("22")},
                                               {"COSTO_ULT", 6}});
        modifica(articoli, r, campi);
        articoli.Unlock(0);
        return r;
    }
    // A buffer line of kind tipo holding a typed quantity, filled from
    // record r of its table.
    bool riempi(Tabella &t, uint32_t r, const char *tipo, bool costo_da_fornitore = true)
    {
        Tabella &b = o.Buffer();
        b.AppendBlank();
        b.ReplaceString("TIPO", QString::fromLatin1(tipo));
        b.ReplaceDouble("QTAORD", 5);
        b.ReplaceDouble("PUNTA", 77);
        b.Commit();
        Tabella &x = o.Tabella_di(t.Nome());
        x.Refresh();
        x.Go(r);
        return o.Dati_articolo(QString::fromLatin1(tipo),
                               {.mmcc = 40, .ssss = 3, .costo_da_fornitore = costo_da_fornitore});
    }
};

TEST(DocumentoFornitore, ArticlesTakeTheirPurchaseCost)
{
    Righe_fornitore r;
    const uint32_t classe = r.articolo("CLASSE", {{"CLASCONTI", QStringLiteral("CL2")}, {"PREZZO_1", 20}});
    const uint32_t cinque = r.articolo("CINQUE", {{"CLASCONTI", QStringLiteral("CL5")}, {"PREZZO_1", 20}});
    const uint32_t netto = r.articolo("NETTO", {{"CLASCONTI", QStringLiteral("CL0")}, {"PREZZO_1", 20}});
    const uint32_t lordo = r.articolo("LORDO", {});
    const uint32_t ultimo = r.articolo("ULTIMO", {});
    struct Caso
    {
        uint32_t articolo;
        bool costo_da_fornitore;
        double prezzo, s1, s2, s3;
    };
    const Caso casi[] = {
        // List price 1 less the class's purchase discounts, in their order.
        {classe, true, 20, 10, 5, 0},
        // Five discounts of 10: one equivalent, 1 - 0.9^5 = 40.951 %.
        {cinque, true, 20, 40.95, 0, 0},
        // A class without purchase discounts counts as none: the supplier's
        // net cost, then his gross cost with its discount.
        {netto, true, 8, 0, 0, 0},
        {lordo, true, 10, 20, 0, 0},
        // COSTODAFOR "N": the supplier's cost is left out, the last cost.
        {lordo, false, 6, 0, 0, 0},
        {ultimo, true, 6, 0, 0, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::to_string(c.articolo) + (c.costo_da_fornitore ? "" : " COSTODAFOR N"));
        ASSERT_TRUE(r.riempi(r.articoli, c.articolo, "A", c.costo_da_fornitore));
        r.articoli.Go(c.articolo);
        Tabella &b = r.o.Buffer();
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), r.articoli.GetTrimString("CODICE"));
        EXPECT_EQ(b.GetTrimString("DESC"), r.articoli.GetTrimString("DESC"));
        EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("A"));
        EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22"));
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), c.prezzo);
        EXPECT_NEAR(b.GetDouble("SCONTO1"), c.s1, 0.005);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO2"), c.s2);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTOLIST"), c.s3);
        EXPECT_EQ(b.GetInteger("RECART"), int(c.articolo));
        // The typed quantity is lost with the change; the stored line's
        // pointer stays.
        EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 0);
        EXPECT_EQ(b.GetInteger("PUNTA"), 77);
    }
}

TEST(DocumentoFornitore, UnitsAndVatCodesAsTheSettingsTurnThem)
{
    Righe_fornitore r;
    // An article at "IM" gets a blank unit; its VAT code ESESCAUSA none.
    const uint32_t a = r.articolo("GIFT", {{"UNITA_MISU", QStringLiteral("im")}, {"ALIQUOTA", QStringLiteral("E74")}});
    ASSERT_TRUE(r.riempi(r.articoli, a, "A"));
    Tabella &b = r.o.Buffer();
    EXPECT_EQ(b.GetTrimString("UM"), QString());
    EXPECT_EQ(b.GetTrimString("IVA"), QString());

    // A vehicle model at ESESCAUSA takes ESECARUSA, its cost as price.
    const uint32_t m = aggiungi(r.mezzi, {{"CODICE", QStringLiteral("M1")},
                                          {"DESC", QStringLiteral("SCOOTER 125")},
                                          {"UNITA_MISU", QStringLiteral("NR")},
                                          {"COSTO", 1500},
                                          {"ALIQUOTA", QStringLiteral("E74")}});
    r.mezzi.Unlock(0);
    ASSERT_TRUE(r.riempi(r.mezzi, m, "M"));
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("M"));
    EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("E41"));
    EXPECT_EQ(b.GetTrimString("UM"), QStringLiteral("NR"));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 1500);
    EXPECT_EQ(b.GetInteger("RECART"), int(m));

    // A charge typed as an amount keeps no unit and no price; an ordinary
    // code keeps its unit.
    struct Caso
    {
        const char *codice;
        int tipocodice, tipoinp;
        const char *um;
    } casi[] = {{"TRASP", 1, 1, ""}, {"IMBALLO", 1, 0, "NR"}, {"VARIO", 0, 0, "NR"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice);
        const uint32_t v = aggiungi(r.artvar, {{"CODICE", QString::fromLatin1(c.codice)},
                                               {"DESC", QStringLiteral("CODICE VARIO")},
                                               {"UNITA_MISU", QStringLiteral("NR")},
                                               {"ALIQUOTA", QStringLiteral("22")},
                                               {"TIPOCODICE", c.tipocodice},
                                               {"TIPOINP", c.tipoinp}});
        r.artvar.Unlock(0);
        ASSERT_TRUE(r.riempi(r.artvar, v, "V"));
        EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("V"));
        EXPECT_EQ(b.GetTrimString("UM"), QString::fromLatin1(c.um));
        EXPECT_EQ(b.GetInteger("TIPOCODICE"), c.tipocodice);
        EXPECT_EQ(b.GetInteger("TIPOINP"), c.tipoinp);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 0);
        EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22"));
    }
}

} // namespace

// A line is added with one kind the document takes (orders A, M, V; quotes
// A, V), its item sought in that kind's table; a special code is a "V" line
// of any kind.
TEST(DocumentoFornitore, ALineIsAddedWithAKindTheDocumentTakes)
{
    Righe_fornitore r;
    const uint32_t a1 = r.articolo("A1", {});
    aggiungi(r.articoli, {{"CODICE", QStringLiteral("A2")}});
    const uint32_t m1 = aggiungi(r.mezzi, {{"CODICE", QStringLiteral("M1")}});
    const uint32_t v1 = aggiungi(r.artvar, {{"CODICE", QStringLiteral("V1")}, {"TIPOCODICE", 1}, {"TIPOINP", 1}});
    Preventivo_fornitore p;
    ASSERT_TRUE(p.Apri());
    struct Caso
    {
        const char *tipo, *codice;
        bool ordine, preventivo; // taken by each
        const char *scritto;     // the kind stored
        uint32_t recart;
        int tipocodice;
    };
    const Caso casi[] = {
        {"A", "a1", true, true, "A", a1, 0},
        {" m ", "M1", true, false, "M", m1, 0},
        {"V", "V1", true, true, "V", v1, 1},
        // Two kinds, no kind, a kind of neither.
        {"AM", "A1", false, false, "", 0, 0},
        {"AV", "A1", false, false, "", 0, 0},
        {"", "A1", false, false, "", 0, 0},
        {"X", "A1", false, false, "", 0, 0},
        // A code of another kind's table is unknown in this one.
        {"M", "A1", false, false, "", 0, 0},
        {"A", "ZZ9", false, false, "", 0, 0},
        {"M", ".3", true, true, "V", 0, 0},
        {"", ".1", true, true, "V", 0, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.codice);
        Riga_ordine_fornitore ro;
        ro.tipo = QString::fromLatin1(c.tipo);
        ro.articolo = QString::fromLatin1(c.codice);
        ro.iva = QStringLiteral("22");
        ro.prezzo = 4;
        ro.qtaord = 3;
        ro.qtacons = 1;
        ro.consegna = QDate(2025, 6, 30);
        Riga_preventivo_fornitore rp;
        rp.tipo = ro.tipo;
        rp.articolo = ro.articolo;
        rp.iva = ro.iva;
        rp.prezzo = 4;
        rp.qta = 2;
        for (const bool ordine : {true, false}) {
            SCOPED_TRACE(ordine ? "order" : "quote");
            Tabella &b = ordine ? r.o.Buffer() : p.Buffer();
            const uint32_t righe = b.RecCount();
            const bool preso = ordine ? r.o.Aggiungi_riga(ro) : p.Aggiungi_riga(rp);
            ASSERT_EQ(preso, ordine ? c.ordine : c.preventivo);
            if (!preso) {
                EXPECT_EQ(b.RecCount(), righe);
                continue;
            }
            ASSERT_EQ(b.RecCount(), righe + 1);
            b.Go(b.RecCount());
            EXPECT_EQ(b.GetTrimString("TIPO"), QString::fromLatin1(c.scritto));
            EXPECT_EQ(b.GetTrimString("ARTICOLO"), QString::fromLatin1(c.codice).toUpper());
            EXPECT_EQ(b.GetInteger("RECART"), int(c.recart));
            EXPECT_EQ(b.GetInteger("TIPOCODICE"), c.tipocodice);
            EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22"));
            EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 4);
            if (ordine) {
                EXPECT_DOUBLE_EQ(b.GetDouble("QTAORD"), 3);
                EXPECT_DOUBLE_EQ(b.GetDouble("QTACONS"), 1);
                EXPECT_EQ(b.GetDate("CONSEGNA"), QDate(2025, 6, 30));
            } else {
                EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2);
            }
        }
    }
}
