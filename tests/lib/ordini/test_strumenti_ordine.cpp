// The side tools of an order being entered: components summed over the
// composite lines and refused a second time, the group summary, and the
// picking list printed in location or code order without the lines
// already delivered or removed.

#include "lib/ordini/strumenti_ordine.h"

#include "platform/report/page_list.h"
#include "platform/report/report.h"

#include "../documenti/ordini_fixture.h"
#include "lib/archivi/sessione.h"
#include "support/stampe_pdf.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>

using namespace vorn;
using namespace vorn::test;

namespace {

// The order fixture with a third and fourth article, components and groups.
struct Ambiente_strumenti : Ambiente_ordini
{
    Tabella artcom, gruppi;
    uint32_t a3 = 0, a4 = 0;
    Ambiente_strumenti()
    {
        apriTabella(artcom, QStringLiteral("ARTCOM"));
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        aggiungi(gruppi, {{"CODICE", QStringLiteral("FERR")}, {"DESC", QStringLiteral("FERRAMENTA")}});
        modifica(e.articoli, e.a1, {{"GRUPPO", QStringLiteral("FERR")}, {"UBICAZIONE", QStringLiteral("B2")}});
        modifica(e.articoli, e.a2, {{"UBICAZIONE", QStringLiteral("A1")}});
        e.articoli.Unlock(0);
        a3 = aggiungi(e.articoli, {{"CODICE", QStringLiteral("A3")},
                                   {"DESC", QStringLiteral("RONDELLA 8")},
                                   {"ALIQUOTA", QStringLiteral("22")},
                                   {"PREZZO_1", 0.5}});
        a4 = aggiungi(e.articoli, {{"CODICE", QStringLiteral("A4")},
                                   {"DESC", QStringLiteral("KIT FISSAGGIO")},
                                   {"ALIQUOTA", QStringLiteral("22")},
                                   {"PREZZO_1", 30}});
    }
    void componente(const char *prodotto, const char *componente, double qta)
    {
        aggiungi(artcom, {{"CODICEPRO", QString::fromLatin1(prodotto)},
                          {"CODICECOM", QString::fromLatin1(componente)},
                          {"QTACOM", qta}});
    }
};

std::vector<std::pair<QString, double>> righe(Ordine_cliente &o)
{
    std::vector<std::pair<QString, double>> r;
    Tabella &b = o.Buffer();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (!b.IsDeleted())
            r.emplace_back(b.GetTrimString("ARTICOLO"), b.GetDouble("QTAORD"));
    }
    return r;
}

} // namespace

// A1 x 3 needs A2 x 2 and A3 (quantity 0: one each); A4 x 5 needs A2 x 1:
// A2 = 3 x 2 + 5 x 1 = 11, A3 = 3.
TEST(StrumentiOrdine, ComponentsSummedOverTheCompositeLines)
{
    Ambiente_strumenti a;
    a.componente("A1", "A2", 2);
    a.componente("A1", "A3", 0);
    a.componente("A4", "A2", 1);
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    a.e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 3)));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A4", 5)));
    EXPECT_TRUE(Aggiungi_componenti_ordine(o));
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("Calcolo Componenti effettuato."));
    using R = std::vector<std::pair<QString, double>>;
    EXPECT_EQ(righe(o), (R{{"A1", 3}, {"A4", 5}, {"A2", 11}, {"A3", 3}}));
    // A1 9.50 x 3 + A4 30 x 5 + A2 20 x 11 + A3 0.50 x 3 = 28.50 + 150 + 220 + 1.50.
    EXPECT_DOUBLE_EQ(o.correnti.merce, 400);
    EXPECT_DOUBLE_EQ(o.correnti.quantita, 22);
    // The totals stay in the work table until the next F5.
    using T = std::vector<std::pair<int, double>>;
    const auto totali = [&o] {
        Tabella &c = o.Tabella_di(QStringLiteral("_ORDCOS"));
        T t;
        for (uint32_t i = 1; i <= c.RecCount(); ++i) {
            c.Go(i);
            if (!c.IsDeleted())
                t.emplace_back(c.GetInteger("PUNTA"), c.GetDouble("QTA"));
        }
        return t;
    };
    EXPECT_EQ(totali(), (T{{int(a.e.a2), 11}, {int(a.a3), 3}}));

    // A second F5 adds nothing; the totals are made again, not added up.
    EXPECT_FALSE(Aggiungi_componenti_ordine(o));
    EXPECT_TRUE(a.servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nComponenti già presenti nel Documento.")));
    EXPECT_EQ(righe(o).size(), 4u);
    EXPECT_EQ(totali(), (T{{int(a.e.a2), 11}, {int(a.a3), 3}}));
}

TEST(StrumentiOrdine, AMissingComponentStopsEveryAddition)
{
    Ambiente_strumenti a;
    a.componente("A1", "ZZ", 1);
    a.componente("A4", "A3", 2);
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    a.e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 1)));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A4", 1)));
    EXPECT_FALSE(Aggiungi_componenti_ordine(o));
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nComponente \"ZZ\", presente nel codice \"A1\"\nma inesistente nella "
                             "Tabella Articoli. Impossibile Proseguire."));
    EXPECT_EQ(righe(o).size(), 2u);

    // No composites at all.
    a.e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A2", 1)));
    EXPECT_FALSE(Aggiungi_componenti_ordine(o));
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("Componenti su Articoli inesistenti."));
}

// A1 (FERR) 2 x 10.00, A2 (no group) 1 x 5.00, M1 (no group) 1 x 100.00,
// a removed A1 and a charge line left out.
TEST(StrumentiOrdine, GroupSummaryInTheOrderOfFirstUse)
{
    Ambiente_strumenti a;
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    a.e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A2", 1, 5)));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 2, 10)));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("M1", 1, 100, "M")));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 7, 10)));
    o.Buffer().ReplaceDouble("ELIMINATO", 1);
    o.Buffer().Commit();
    Nuova_riga_ordine spesa = Dati_ordini::riga(".1", 0);
    spesa.iva = QStringLiteral("22");
    spesa.importo = 15;
    ASSERT_TRUE(o.Aggiungi_riga(spesa));
    const auto g = Riepilogo_gruppi_ordine(o);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].codice, QStringLiteral("***"));
    EXPECT_EQ(g[0].descrizione, QStringLiteral(" *** INESISTENTE ***"));
    EXPECT_DOUBLE_EQ(g[0].qta, 2);
    EXPECT_DOUBLE_EQ(g[0].importo, 105);
    EXPECT_EQ(g[1].codice, QStringLiteral("FERR"));
    EXPECT_EQ(g[1].descrizione, QStringLiteral("FERRAMENTA"));
    EXPECT_DOUBLE_EQ(g[1].qta, 2);
    EXPECT_DOUBLE_EQ(g[1].importo, 20);
}

// The picking list read back from its PDF: A2 (location A1) before A1
// (location B2) by location, the other way by code; the removed line and
// the descriptive line are not there.
TEST(StrumentiOrdine, PickingListInLocationOrCodeOrder)
{
    Ambiente_strumenti a;
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELORDC"), QStringLiteral("PRELORDC.rtm")));
    Stampe_pdf pdf(Sessione_corrente().Area_comune_2);
    const QStringList &testi = pdf.testi;
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    a.e.testata(o);
    Lista_prelievo l;
    EXPECT_FALSE(Stampa_lista_prelievo(o, l));
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Dati da prelevare inesistenti."));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 4)));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A3", 9)));
    o.Buffer().ReplaceDouble("ELIMINATO", 1);
    o.Buffer().Commit();
    Nuova_riga_ordine nota = Dati_ordini::riga(".3", 0);
    nota.desc = QStringLiteral("CONSEGNA AL MATTINO");
    ASSERT_TRUE(o.Aggiungi_riga(nota));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A2", 2)));
    l.cliente = QStringLiteral("MARIO BIANCHI");
    for (bool per_codice : {false, true}) {
        SCOPED_TRACE(per_codice);
        l.per_codice = per_codice;
        ASSERT_TRUE(Stampa_lista_prelievo(o, l));
        const QString t = testi.last();
        // pdftotext shows the two blanks before "del" as one.
        EXPECT_TRUE(t.contains(QStringLiteral("LISTA PRELIEVO - Ordine del 10.03.2025"))) << t.toStdString();
        EXPECT_TRUE(t.contains(per_codice ? QStringLiteral("in ordine di Codice Articolo")
                                          : QStringLiteral("in ordine di Ubicazione Articolo")));
        EXPECT_TRUE(t.contains(QStringLiteral("MARIO BIANCHI")));
        const qsizetype vite = t.indexOf(QStringLiteral("VITE 6X40")),
                        bullone = t.indexOf(QStringLiteral("BULLONE M8"));
        ASSERT_GE(vite, 0);
        ASSERT_GE(bullone, 0);
        EXPECT_EQ(per_codice, vite < bullone);
        EXPECT_FALSE(t.contains(QStringLiteral("RONDELLA")));
        EXPECT_FALSE(t.contains(QStringLiteral("CONSEGNA AL MATTINO")));
        // The buffer is back on its own order for the grid.
        EXPECT_EQ(o.Buffer().IndexOrd(), 0);
        EXPECT_EQ(o.Buffer().RecCount(), 4u);
    }
}

// The picking list prints with the report's tag at 1, for the template to
// tell it from the order print.
TEST(StrumentiOrdine, PickingListPrintsWithTheReportTagAtOne)
{
    Ambiente_strumenti a;
    report::ReportTemplate t;
    QString errore;
    ASSERT_TRUE(report::loadTemplate(QStringLiteral(VORN_SOURCE_DIR "/models/PRELORDC.rtm"), t, &errore))
        << errore.toStdString();
    ASSERT_FALSE(t.bands.empty());
    report::Element segno;
    segno.kind = report::ElementKind::Field;
    segno.name = QStringLiteral("DB_TAGPROVA");
    segno.expression = QStringLiteral("IIF(REPORT.TAG = 1, \"ETICHETTA UNO\", \"ETICHETTA ALTRA\")");
    segno.w = 80;
    t.bands.front().elements.push_back(segno);
    const QString modello = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("PRELTAG.rtm"));
    ASSERT_TRUE(report::saveTemplate(modello, t, &errore)) << errore.toStdString();
    QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("PRELORDC.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Modello]\r\nModulo=" + modello + "\r\nDevice=0\r\nDialogo=1\r\n").toUtf8());
    ini.close();
    Stampe_pdf pdf(Sessione_corrente().Area_comune_2);
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    a.e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 4)));
    Lista_prelievo l;
    ASSERT_TRUE(Stampa_lista_prelievo(o, l));
    ASSERT_FALSE(pdf.testi.isEmpty());
    EXPECT_TRUE(pdf.testi.last().contains(QStringLiteral("ETICHETTA UNO"))) << pdf.testi.last().toStdString();
}
