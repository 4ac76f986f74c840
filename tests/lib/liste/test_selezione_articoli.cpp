// The article selection: the walk in each order over articles inside and
// outside the range and the filters, the same records from the SQL
// conditions, an emptied range that takes nothing, the supplier rules of
// the two paths, and a walk stopped from its step.

#include "lib/liste/selezione_articoli.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

using namespace vorn;
using namespace vorn::test;

namespace {

class SelezioneArticoli : public ::testing::Test
{
protected:
    AreaDiLavoro area;
    Tabella articoli;

    void SetUp() override
    {
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        const struct
        {
            const char *codice, *desc, *forn, *gruppo, *status, *statusb;
            int mmcc, ssss;
        } righe[] = {
            {"A100", "vite testa piana", "F-9", "FERRO", "NU", "", 40, 7},
            {"A200", "Dado esagonale", "F-1", "FERRO", "", "X", 40, 0},
            {"A300", "Rondella", "F-5", "OTTONE", "NU", "", 40, 7},
            {"A3000", "Vite autofilettante", "F-2", "FERRO", "NU", "", 0, 0},
            {"B100", "Bullone d'acciaio", "F-3", "FERRO", "NU", "", 41, 7},
        };
        for (const auto &r : righe)
            aggiungi(articoli, {{"CODICE", QString::fromLatin1(r.codice)},
                                {"DESC", QString::fromLatin1(r.desc)},
                                {"COD_ART_FO", QString::fromLatin1(r.forn)},
                                {"GRUPPO", QString::fromLatin1(r.gruppo)},
                                {"STATUS", QString::fromLatin1(r.status)},
                                {"STATUSB", QString::fromLatin1(r.statusb)},
                                {"MMCC_FORAB", r.mmcc},
                                {"SSSS_FORAB", r.ssss}});
    }
    QStringList cammina(const Valori_selezione_articoli &v)
    {
        QStringList c;
        Scorri_articoli(articoli, v, [&c](Tabella &t) {
            c << t.GetTrimString("CODICE");
            return true;
        });
        return c;
    }
    QStringList interroga(const Valori_selezione_articoli &v)
    {
        Parametri_sql p;
        Condizioni_sql c(p);
        Condizioni_articoli(c, v, QStringLiteral("A"));
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        SqlRowSet r;
        EXPECT_TRUE(sql.connect());
        EXPECT_TRUE(sql.open(QStringLiteral("SELECT A.CODICE FROM ARTICOLI A ") + c.Where() +
                                 QStringLiteral(" ORDER BY A.CODICE"),
                             r, p.Valori()))
            << sql.lastError().toStdString();
        QStringList codici;
        for (bool ok = r.first(); ok && !r.eof(); ok = r.next())
            codici << r.getString("CODICE").trimmed();
        return codici;
    }
};

} // namespace

TEST_F(SelezioneArticoli, WalkAndStatementTakeTheSameRecords)
{
    auto per = [](int ordine, const char *campo, const char *da, const char *a) {
        Valori_selezione_articoli v;
        v.ordine = ordine;
        v.campo = QString::fromLatin1(campo);
        v.da = QString::fromLatin1(da);
        v.a = QString::fromLatin1(a);
        return v;
    };
    struct Caso
    {
        const char *nome;
        Valori_selezione_articoli v;
        QStringList attesi; // in code order
    };
    Valori_selezione_articoli gruppo = per(1, "CODICE", "A100", "B100");
    gruppo.gruppo = QStringLiteral("FERRO");
    gruppo.status = QStringLiteral("NU");
    Valori_selezione_articoli stato_b = per(1, "CODICE", "A100", "B100");
    stato_b.statusb = QStringLiteral("X");
    Valori_selezione_articoli fornitore = per(1, "CODICE", "A100", "B100");
    fornitore.mmcc = 40;
    fornitore.ssss = 7;
    const Caso casi[] = {
        {"whole table", per(1, "CODICE", "A100", "B100"), {"A100", "A200", "A300", "A3000", "B100"}},
        // A3000 is above A300 although its first bytes are within it.
        {"code range", per(1, "CODICE", "A200", "A300"), {"A200", "A300"}},
        {"description range, typed in lower case",
         per(2, "DESC", "dado", "vite testa piana"),
         {"A100", "A200", "A300", "A3000"}},
        {"description range excludes past the end",
         per(2, "DESC", "BULLONE D'ACCIAIO", "RONDELLA"),
         {"A200", "A300", "B100"}},
        {"supplier's code", per(3, "COD_ART_FO", "F-2", "F-5"), {"A300", "A3000", "B100"}},
        {"group and status", gruppo, {"A100", "A3000", "B100"}},
        {"status B", stato_b, {"A200"}},
        {"usual supplier", fornitore, {"A100", "A300"}},
        {"emptied range", per(1, "CODICE", "", ""), {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Valori_selezione_articoli v = c.v;
        v.da = v.da.toUpper();
        v.a = v.a.toUpper();
        QStringList camminati = cammina(v);
        camminati.sort();
        EXPECT_EQ(camminati, c.attesi);
        EXPECT_EQ(interroga(v), c.attesi);
    }
}

TEST_F(SelezioneArticoli, AMasterCodeAloneFiltersOnlyTheWalk)
{
    Valori_selezione_articoli v;
    v.da = QStringLiteral("A100");
    v.a = QStringLiteral("B100");
    v.mmcc = 40;
    // The walk: master 40 with sub-account 0 only.
    EXPECT_EQ(cammina(v), QStringList{QStringLiteral("A200")});
    // The statement: no supplier condition without both numbers.
    EXPECT_EQ(interroga(v).size(), 5);
}

TEST_F(SelezioneArticoli, TheWalkGoesInKeyOrderAndStopsWhenAsked)
{
    Valori_selezione_articoli v;
    v.ordine = 2;
    v.campo = QStringLiteral("DESC");
    v.da = QStringLiteral("A");
    v.a = QStringLiteral("Z");
    QStringList chiavi;
    EXPECT_EQ(Scorri_articoli(
                  articoli, v, [](Tabella &) { return true; },
                  [&chiavi](const QString &k) {
                      chiavi << k;
                      return true;
                  }),
              5);
    EXPECT_EQ(chiavi, (QStringList{QStringLiteral("BULLONE D'ACCIAIO"), QStringLiteral("DADO ESAGONALE"),
                                   QStringLiteral("RONDELLA"), QStringLiteral("VITE AUTOFILETTANTE"),
                                   QStringLiteral("VITE TESTA PIANA")}));
    EXPECT_FALSE(articoli.Scoped());

    int letti = 0;
    EXPECT_EQ(Scorri_articoli(
                  articoli, v, [](Tabella &) { return true; }, [&letti](const QString &) { return ++letti < 3; }),
              -1);
    EXPECT_EQ(letti, 3);
}
