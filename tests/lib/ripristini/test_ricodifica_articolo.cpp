// The recoding of an article code: one row per place that holds the code
// (a filling sheet with it in all eleven fields), beside rows that must
// keep it (lines of another kind, another code). Variazione leaves no old
// code in any table and makes no duplicate; Sostituzione changes only the
// places of the documents; a taken new code stops both before any write;
// Esc or a killed process leaves every table old or every one new.

#include "lib/ripristini/ricodifica_articolo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../avanzamento_prova.h"
#include "../tabelle_prova.h"
#include "uccisioni.h"

#include <QDir>

#include <map>
#include <memory>

using namespace vorn;
using namespace vorn::test;

namespace {

std::string testo(const QStringList &l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

const QString kVecchio = QStringLiteral("AB'1"), kNuovo = QStringLiteral("AB'2");

struct Cella
{
    QString tabella;
    uint32_t record;
    QString campo;
    QString dopo_variazione, dopo_sostituzione;
};

struct Ricodifica_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    std::map<QString, std::unique_ptr<Tabella>> tabelle;
    std::vector<Cella> celle;

    Tabella &t(const QString &nome)
    {
        auto &p = tabelle[nome];
        if (!p) {
            p = std::make_unique<Tabella>(nome);
            apriTabella(*p, nome);
        }
        return *p;
    }
    // A row with the code in one field: what the field holds after each mode.
    void riga(const char *tabella, Valori valori, const char *campo, const QString &var, const QString &sos)
    {
        const QString n = QString::fromLatin1(tabella);
        const uint32_t rec = aggiungi(t(n), std::move(valori));
        celle.push_back({n, rec, QString::fromLatin1(campo), var, sos});
    }

    Ricodifica_prova()
    {
        const QString v = kVecchio, n = kNuovo;
        // Tables of the article: rewritten in Variazione only.
        for (const auto &[tab, campo] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"ARTICOLI", "CODICE"},
                 {"ARTALT", "ARTICOLO"},
                 {"ARTARRIV", "ARTICOLO"},
                 {"ARTAGG", "CODICE"},
                 {"ARTCOM", "CODICEPRO"},
                 {"CONDVEND", "ARTICOLO"},
                 {"ARTCON", "ARTICOLO"},
                 {"ARTDBASE", "CODICE"},
                 {"ARTFIL", "CODICE"},
                 {"LISTINI", "CODICE"},
                 {"ARTLOT", "CODICE"},
                 {"ARTTRA", "ARTICOLO"},
                 {"CLIDEPAR", "ARTICOLO"},
             })
            riga(tab, {{campo, v}}, campo, n, v);
        riga("BANCOART", {{"ARTICOLO", v}, {"TIPO", QStringLiteral("A")}}, "ARTICOLO", n, v);
        riga("DEPOSITI", {{"CODICE", v}, {"TIPO", QStringLiteral("A")}}, "CODICE", n, v);
        // The notes compared trimmed and in upper case.
        riga("ARTNOTE", {{"CODICE", QStringLiteral(" ab'1")}}, "CODICE", n, QStringLiteral(" ab'1"));
        // Document lines and parts: both modes.
        for (const char *tab : {"CONTRAAC", "BOLMOV", "FATMOV", "LAVADET", "MOVDET", "PREVEMOV", "OFFFMOV", "OFFMOV",
                                "ORDMOVC", "ORDMOVF", "RICMOV"})
            riga(tab, {{"ARTICOLO", v}, {"TIPO", QStringLiteral("A")}}, "ARTICOLO", n, n);
        riga("CAMPADET", {{"ARTICOLO", v}}, "ARTICOLO", n, n);
        riga("RESIMOV", {{"ARTICOLO", v}}, "ARTICOLO", n, n);
        riga("PRODUZIO", {{"PRODOTTO", v}}, "PRODOTTO", n, n);
        riga("PRODUMOV", {{"PRODOTTO", v}}, "PRODOTTO", n, n);
        riga("ARTALT", {{"ARTICOLO", QStringLiteral("X1")}, {"CODICEALT", v}}, "CODICEALT", n, n);
        riga("ARTCOM", {{"CODICEPRO", QStringLiteral("X1")}, {"CODICECOM", v}}, "CODICECOM", n, n);
        riga("PROMOACC", {{"CODART", v}}, "CODART", n, n);
        // A filling sheet naming the code in its eleven fields (and lower
        // case with blanks in one).
        Valori foglio{{"PRODOTTO", v}};
        for (const char *c :
             {"CODICE1", "CODICE2", "CODICE3", "CODICE4", "CODICE5", "IMBALLO1", "IMBALLO2", "IMBALLO3", "IMBALLO4"})
            foglio.emplace_back(c, v);
        foglio.emplace_back("IMBALLO5", QStringLiteral("ab'1 "));
        const uint32_t rf = aggiungi(t(QStringLiteral("RIEMPIME")), foglio);
        for (const auto &[c, x] : foglio)
            celle.push_back({QStringLiteral("RIEMPIME"), rf, QString::fromLatin1(c), n, n});
        // Rows that keep the code: another kind of line, another code.
        for (const char *tab : {"BOLMOV", "FATMOV", "MOVDET", "DEPOSITI", "BANCOART"})
            riga(tab, {{tab == std::string("DEPOSITI") ? "CODICE" : "ARTICOLO", v}, {"TIPO", QStringLiteral("M")}},
                 tab == std::string("DEPOSITI") ? "CODICE" : "ARTICOLO", v, v);
        riga("FATMOV", {{"ARTICOLO", QStringLiteral("AB'10")}, {"TIPO", QStringLiteral("A")}}, "ARTICOLO",
             QStringLiteral("AB'10"), QStringLiteral("AB'10"));
        riga("ARTICOLI", {{"CODICE", QStringLiteral("AB'3")}}, "CODICE", QStringLiteral("AB'3"),
             QStringLiteral("AB'3"));
        for (const QString &nome : Tabelle_ricodifica(Modo_ricodifica::Variazione))
            t(nome);
    }

    // Every cell as it is, "TABLE rec FIELD=value".
    QStringList stato()
    {
        QStringList s;
        for (const Cella &c : celle) {
            Tabella &x = t(c.tabella);
            x.Refresh();
            x.Go(c.record);
            s << c.tabella + QLatin1Char(' ') + QString::number(c.record) + QLatin1Char(' ') + c.campo +
                     QLatin1Char('=') + x.GetString(c.campo.toLatin1().constData()).trimmed();
        }
        return s;
    }
    QStringList atteso(int quale)
    {
        QStringList s;
        for (const Cella &c : celle) {
            Tabella &x = t(c.tabella);
            x.Go(c.record);
            const QString prima = x.GetString(c.campo.toLatin1().constData()).trimmed();
            const QString v = quale == 0 ? prima : quale == 1 ? c.dopo_variazione : c.dopo_sostituzione;
            s << c.tabella + QLatin1Char(' ') + QString::number(c.record) + QLatin1Char(' ') + c.campo +
                     QLatin1Char('=') + v.trimmed();
        }
        return s;
    }
    Esito_ricodifica ricodifica(Modo_ricodifica modo, const QString &nuovo = kNuovo, Avanzamento *a = nullptr)
    {
        return Ricodifica_articolo({.modo = modo,
                                    .vecchio = kVecchio,
                                    .nuovo = nuovo,
                                    .tabella = [this](const QString &n) { return &t(n); },
                                    .titolo = QStringLiteral(" Articoli "),
                                    .stato_calcolo = QStringLiteral(" Elaborazione dati in corso. Attendere ..."),
                                    .stato_scrittura = QStringLiteral(" Variazione dati in corso. Attendere ..."),
                                    .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                   a);
    }
    // Records of a table whose field holds the code (trimmed, upper case),
    // only article lines when solo_articoli.
    int con_codice(const Posto_codice &p, const QString &codice)
    {
        Tabella &x = t(QString::fromLatin1(p.tabella));
        x.Refresh();
        int k = 0;
        for (uint32_t r = 1; r <= x.RecCount(); ++r) {
            x.Go(r);
            if (p.solo_articoli && x.GetTrimString("TIPO") != QLatin1String("A"))
                continue;
            k += x.GetString(p.campo).trimmed().toUpper() == codice ? 1 : 0;
        }
        return k;
    }
};

} // namespace

TEST(RicodificaArticolo, EveryPlaceOfTheModeRewritten)
{
    const struct
    {
        Modo_ricodifica modo;
        int quale, righe, campi;
    } casi[] = {
        // 16 rows of the article, 11 lines and 7 parts, one sheet of 11 fields.
        {Modo_ricodifica::Variazione, 1, 16 + 18 + 1, 16 + 18 + 11},
        {Modo_ricodifica::Sostituzione, 2, 18 + 1, 18 + 11},
    };
    for (const auto &c : casi) {
        Ricodifica_prova p;
        const QStringList atteso = p.atteso(c.quale);
        const Esito_ricodifica e = p.ricodifica(c.modo);
        EXPECT_FALSE(e.errore || e.abbandonato || e.articolo_presente);
        EXPECT_TRUE(e.occupate.isEmpty());
        EXPECT_EQ(e.righe, c.righe);
        EXPECT_EQ(e.campi, c.campi);
        EXPECT_EQ(testo(p.stato()), testo(atteso));
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
    }
}

TEST(RicodificaArticolo, VariationLeavesNoOldCodeAndNoDuplicate)
{
    Ricodifica_prova p;
    ASSERT_FALSE(p.ricodifica(Modo_ricodifica::Variazione).errore);
    // No old code left in any table of the article, and the new code once
    // in each (ARTALT twice: as article and as alternative).
    for (const Posto_codice &x : Posti_codice_articolo()) {
        if (x.entrambi)
            continue;
        SCOPED_TRACE(std::string(x.tabella) + "." + x.campo);
        EXPECT_EQ(p.con_codice(x, kVecchio), 0);
        EXPECT_EQ(p.con_codice(x, kNuovo), 1);
    }
    // Found again by the indexes: the article on order 1, its price list.
    Tabella &art = p.t(QStringLiteral("ARTICOLI"));
    art.SetOrder(1);
    EXPECT_TRUE(art.Seek(kNuovo.leftJustified(20)));
    EXPECT_FALSE(art.Seek(kVecchio.leftJustified(20)));
    Tabella &lis = p.t(QStringLiteral("LISTINI"));
    lis.SetOrder(1);
    EXPECT_TRUE(lis.Seek(kNuovo.leftJustified(20)));
}

TEST(RicodificaArticolo, TakenNewCodeStopsBeforeAnyWrite)
{
    {
        Ricodifica_prova p;
        const QStringList prima = p.atteso(0);
        Esito_ricodifica e = p.ricodifica(Modo_ricodifica::Variazione, QStringLiteral("AB'3"));
        EXPECT_TRUE(e.articolo_presente);
        EXPECT_EQ(e.righe, 0);
        EXPECT_EQ(testo(p.stato()), testo(prima));
    }
    {
        // Rows left from an earlier article with the new code.
        Ricodifica_prova p;
        aggiungi(p.t(QStringLiteral("LISTINI")), {{"CODICE", kNuovo}});
        aggiungi(p.t(QStringLiteral("DEPOSITI")), {{"CODICE", kNuovo}, {"TIPO", QStringLiteral("A")}});
        const QStringList prima = p.atteso(0);
        Esito_ricodifica e = p.ricodifica(Modo_ricodifica::Variazione);
        EXPECT_FALSE(e.articolo_presente);
        EXPECT_EQ(e.occupate, (QStringList{QStringLiteral("LISTINI"), QStringLiteral("DEPOSITI")}));
        EXPECT_EQ(e.righe, 0);
        EXPECT_EQ(testo(p.stato()), testo(prima));
        // Sostituzione puts the code of an existing article in documents.
        e = p.ricodifica(Modo_ricodifica::Sostituzione);
        EXPECT_TRUE(e.occupate.isEmpty());
        EXPECT_EQ(testo(p.stato()), testo(p.atteso(2)));
    }
}

// Once confirmed the recoding has no abandon: an Esc while finding or
// while writing asks nothing and the job runs to its end.
TEST(RicodificaArticolo, EscDoesNotStopIt)
{
    for (int passo : {3, 45}) {
        Ricodifica_prova p;
        Avanzamento_prova a;
        a.abbandona_al_passo = passo;
        const Esito_ricodifica e = p.ricodifica(Modo_ricodifica::Variazione, kNuovo, &a);
        EXPECT_FALSE(e.abbandonato) << passo;
        EXPECT_TRUE(a.senza_esc);
        EXPECT_EQ(testo(p.stato()), testo(p.atteso(1))) << passo;
    }
}

// Killed at any write: after the next start's recovery every table has the
// old code or every one the new.
TEST(RicodificaArticolo, KilledAtEveryWriteLeavesOldOrNewCodes)
{
    Ricodifica_prova p;
    const QStringList prima = p.atteso(0), dopo = p.atteso(1);
    // The recovery opens the files itself: nothing is held open here.
    p.tabelle.clear();
    const int uccisioni = Uccidi_a_ogni_scrittura(
        [&p, &dopo] {
            // A kill after the bracket's end: the job is done.
            if (p.stato() == dopo)
                return true;
            const Esito_ricodifica e = p.ricodifica(Modo_ricodifica::Variazione);
            return !e.errore && e.righe == 35;
        },
        [&](long k) {
            const QStringList s = p.stato();
            p.tabelle.clear();
            ASSERT_TRUE(s == prima || s == dopo) << "after a kill at write " << k;
            ASSERT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty())
                << k << " " << testo(p.servizi.prompts.texts());
        });
    EXPECT_GT(uccisioni, 35);
    EXPECT_EQ(testo(p.stato()), testo(dopo));
}
