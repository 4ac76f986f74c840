// The agents' list on the real widgets: the year refused when missing, the
// values grid of one year over both year areas (one row per agent) and its
// print, and the master-data list printed at once.

#include "reports/agenti/u_ssageana.h"

#include "selezioni/intervallo_nominativi.h"

#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ageana_form : Provvigioni_prova
{
    QTemporaryDir stampe;
    QString modelli_prima;
    Ageana_form()
    {
        modelli_prima = Sessione_corrente().Area_modelli;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        for (Tabella *c : {&causamag, &causamag24})
            for (c->GoTop(); !c->Eof(); c->Skip(1)) {
                c->ReplaceDouble("CODICE", c->RecNo());
                c->Commit();
            }
        documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
        documento(1, 90, QDate(2025, 1, 15), "F", 488, 400, 20, 1, true);
        agenti.Go(1);
        agenti.ReplaceString("LOCALITA", QStringLiteral("FORLI'"));
        agenti.ReplaceString("TELEFONO", QStringLiteral("0543 123456"));
        agenti.Commit();
    }
    ~Ageana_form()
    {
        if (FM_SSAGEANA)
            FM_SSAGEANA->close();
        pump();
        Sessione_corrente().Area_modelli = modelli_prima;
    }
    static QString cella(ui::WorkGrid *g, int riga, const char *campo)
    {
        const int c = g->columnByName(g->objectName() + QLatin1String(campo));
        return g->model()->index(riga, c).data(Qt::DisplayRole).toString().trimmed();
    }
};

} // namespace

TEST(FormAgentiLista, ValuesOfTheYearAndTheMasterList)
{
    Ageana_form p;
    ui::openForm(FM_SSAGEANA);
    pump();
    TFM_SSAGEANA *f = FM_SSAGEANA;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    EXPECT_EQ(f->AE_ANNO->text(), QStringLiteral("2025"));
    f->CB_TIPOLISTA->setCurrentIndex(1);
    enterField(f->AE_ANNO, QString());
    press(f->AE_ANNO, Qt::Key_F10);
    EXPECT_EQ(p.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE !\n\nSelezionare l'Anno da elaborare."));
    enterField(f->AE_ANNO, QStringLiteral("2025"));
    press(f->AE_ANNO, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ui::WorkGrid *g = f->DBG_LIS;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(p.cella(g, 0, "NOMINATIVO"), QStringLiteral("BIANCHI MARCO"));
    EXPECT_EQ(p.cella(g, 0, "PROVVI1"), QStringLiteral("20,00"));
    EXPECT_EQ(p.cella(g, 0, "PROVVI3"), QStringLiteral("50,00"));
    EXPECT_EQ(p.cella(g, 0, "TOTPRO"), QStringLiteral("70,00"));
    EXPECT_EQ(p.cella(g, 0, "TOTFAT"), QStringLiteral("1.400,00"));
    EXPECT_EQ(p.cella(g, 1, "TOTPRO"), QString());
    // Each row carries the agent's own fields for the template.
    Tabella &v = f->Valori();
    v.GoTop();
    ASSERT_FALSE(v.Eof());
    EXPECT_EQ(v.GetTrimString("NOMINATIVO"), QStringLiteral("BIANCHI MARCO"));
    EXPECT_EQ(v.GetTrimString("LOCALITA"), QStringLiteral("FORLI'"));
    EXPECT_EQ(v.GetTrimString("TELEFONO"), QStringLiteral("0543 123456"));
    EXPECT_EQ(v.GetDouble("TOTPRO"), 70.0);
    Stampe_pdf pdf(p.stampe.path());
    ASSERT_TRUE(f->TB_PRINTClick());
    ASSERT_EQ(pdf.testi.size(), 1);
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("LISTA AGENTI CON VALORI"))) << pdf.testi[0].toStdString();
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("1.400,00")));
    // The agents' range alone, the year from the report's tag.
    const QString valori = pdf.testi[0].simplified();
    EXPECT_TRUE(valori.contains(QStringLiteral("Agente iniziale : BIANCHI MARCO - Agente Finale : VERDI LUCA")))
        << valori.toStdString();
    EXPECT_FALSE(valori.contains(QStringLiteral("VERDI LUCA - Anno")));
    EXPECT_TRUE(valori.contains(QStringLiteral("Anno 2025")));

    // The master data, printed at once; back to the selection.
    press(g, Qt::Key_F4);
    f->CB_TIPOLISTA->setCurrentIndex(0);
    press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 2);
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("LISTA AGENTI")));
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("FORLI'")));
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("VERDI LUCA")));
    EXPECT_FALSE(f->Risultato());
}

// Each value column sums its agents in the footer, blank where the sum is 0.
TEST(FormAgentiLista, ValueColumnsSumTheirAgentsInTheFooter)
{
    Ageana_form p;
    p.documento(2, 11, QDate(2025, 3, 10), "F", 366, 300, 30);
    ui::openForm(FM_SSAGEANA);
    pump();
    TFM_SSAGEANA *f = FM_SSAGEANA;
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->AE_ANNO, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ui::WorkGrid *g = f->DBG_LIS;
    ASSERT_EQ(g->rowCount(), 2);
    const auto piede = [g](const char *campo) {
        return g->footerText(g->columnByName(g->objectName() + QLatin1String(campo))).trimmed();
    };
    // BIANCHI: 20 in January, 50 in March (goods 400 + 1000); VERDI: 30 in
    // March (goods 300).
    const std::pair<const char *, const char *> attesi[] = {
        {"PROVVI1", "20,00"},   {"PROVVI3", "80,00"}, {"TOTPRO", "100,00"}, {"FATTURA3", "1.300,00"},
        {"TOTFAT", "1.700,00"}, {"PROVVI2", ""},      {"ORDINE1", ""},      {"TOTORD", ""}};
    for (const auto &[campo, atteso] : attesi)
        EXPECT_EQ(piede(campo), QString::fromUtf8(atteso)) << campo;
}

// A year listed twice stops the values list, unless the second row's folder
// does not exist: that row is passed over.
TEST(FormAgentiLista, YearListedTwiceStopsUnlessItsFolderIsMissing)
{
    Ageana_form p;
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    areedit.SetOrder(0);
    areedit.GoTop();
    const int anno = areedit.GetInteger("ANNO");
    const QString area = areedit.GetTrimString("AREA");
    aggiungi(areedit, {{"ANNO", anno}, {"AREA", QStringLiteral("NESSUNA")}});
    ui::openForm(FM_SSAGEANA);
    pump();
    TFM_SSAGEANA *f = FM_SSAGEANA;
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->AE_ANNO, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p.cella(f->DBG_LIS, 0, "TOTPRO"), QStringLiteral("70,00"));

    press(f->DBG_LIS, Qt::Key_F4);
    aggiungi(areedit, {{"ANNO", anno}, {"AREA", area}});
    areedit.Close();
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->AE_ANNO, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Risultato());
    EXPECT_TRUE(p.servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : ") + QString::number(anno)))
        << p.servizi.prompts.texts().join(u'|').toStdString();
}

// A second row of a year whose folder holds neither table is passed over
// with a warning in each phase, invoices first, before the duplicate check.
TEST(FormAgentiLista, AYearWithoutItsTablesIsPassedOverBeforeTheDuplicateCheck)
{
    Ageana_form p;
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    areedit.SetOrder(0);
    areedit.GoTop();
    const int anno = areedit.GetInteger("ANNO");
    const QString sopra = QFileInfo(areedit.GetTrimString("AREA")).path();
    const QString vuota = sopra == u"." ? QStringLiteral("VUOTA") : sopra + QStringLiteral("/VUOTA");
    ASSERT_TRUE(QDir(Sessione_corrente().Area_dati).mkpath(vuota));
    aggiungi(areedit, {{"ANNO", anno}, {"AREA", vuota}});
    areedit.Close();
    ui::openForm(FM_SSAGEANA);
    pump();
    TFM_SSAGEANA *f = FM_SSAGEANA;
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->AE_ANNO, Qt::Key_F10);
    pump();
    const QStringList testi = p.servizi.prompts.texts();
    ASSERT_TRUE(f->Risultato()) << testi.join(u'|').toStdString();
    EXPECT_EQ(p.cella(f->DBG_LIS, 0, "TOTPRO"), QStringLiteral("70,00"));
    const QString inizio = QStringLiteral("ATTENZIONE !\n\nIl file ");
    const QString resto =
        QStringLiteral(" riferito all'anno ") + QString::number(anno) + QStringLiteral(" è inesistente in");
    ASSERT_EQ(testi.size(), 2) << testi.join(u'|').toStdString();
    EXPECT_TRUE(testi[0].startsWith(inizio + QStringLiteral("Fatture") + resto)) << testi[0].toStdString();
    EXPECT_TRUE(testi[1].startsWith(inizio + QStringLiteral("Ordini clienti") + resto)) << testi[1].toStdString();
}

// Without the models of the list the master data print in the built-in
// design: the company heading, the title, one line per agent with the postal
// code, town and province joined.
TEST(FormAgentiLista, WithoutItsTemplateTheMasterListPrintsTheBuiltInDesign)
{
    Ageana_form p;
    QTemporaryDir vuota;
    Sessione_corrente().Area_modelli = vuota.path();
    p.agenti.Go(1);
    p.agenti.ReplaceString("CAP", QStringLiteral("47121"));
    p.agenti.ReplaceString("PROVINCIA", QStringLiteral("FC"));
    p.agenti.Commit();
    ui::openForm(FM_SSAGEANA);
    pump();
    TFM_SSAGEANA *f = FM_SSAGEANA;
    ASSERT_NE(f, nullptr);
    showActive(f);
    Stampe_pdf pdf(p.stampe.path());
    Layout_stampe stampati;
    f->CB_TIPOLISTA->setCurrentIndex(0);
    f->AE_ANNO->setText(QStringLiteral("2023"));
    press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << p.servizi.prompts.texts().join(u'|').toStdString();
    // The year typed reaches the template as the report's tag.
    ASSERT_EQ(stampati.layout.size(), 1u);
    EXPECT_EQ(stampati.layout[0].tag, 2023);
    const QString t = pdf.testi[0].simplified();
    for (const char *atteso : {"LISTA AGENTI", "Cod.", "Nominativo", "C.a.p. - Localita' - Provincia", "Partita IVA",
                               "Codice Fiscale", "Fax", "BIANCHI MARCO", "47121 FORLI' FC", "0543 123456"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << " in " << t.toStdString();
    // The designer needs a template file: none here, nothing opens.
    f->Image4DblClick();
    EXPECT_TRUE(f->isVisible());
}

// The template of the list kind is read only when it is not the one held;
// with its file gone the template held stays, but the other kind without a
// template of its own prints the built-in design, not this one.
TEST(FormAgentiLista, EachKindKeepsItsTemplateAndTheOtherPrintsTheBuiltInDesign)
{
    Ageana_form p;
    const Modelli_prova modelli({QStringLiteral("Agenti - Lista con valori.rtm")});
    ASSERT_TRUE(modelli.copiati);
    ui::openForm(FM_SSAGEANA);
    pump();
    TFM_SSAGEANA *f = FM_SSAGEANA;
    ASSERT_NE(f, nullptr);
    showActive(f);
    Stampe_pdf pdf(p.stampe.path());
    const struct
    {
        int tipo;
        bool togli;
        bool valori; // the template with values, else the built-in master list
    } casi[] = {{1, false, true}, {1, true, true}, {0, false, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tipo * 10 + c.togli);
        if (c.togli) {
            ASSERT_TRUE(QFile::remove(modelli.file(QStringLiteral("Agenti - Lista con valori.rtm"))));
        }
        const qsizetype prima = pdf.testi.size();
        f->CB_TIPOLISTA->setCurrentIndex(c.tipo);
        enterField(f->AE_ANNO, QStringLiteral("2025"));
        press(f->AE_ANNO, Qt::Key_F10);
        pump();
        if (c.tipo == 1) {
            ASSERT_TRUE(f->Risultato()) << p.servizi.prompts.texts().join(u'|').toStdString();
            ASSERT_TRUE(f->TB_PRINTClick());
            press(f->DBG_LIS, Qt::Key_F4);
            pump();
        }
        ASSERT_EQ(pdf.testi.size(), prima + 1) << p.servizi.prompts.texts().join(u'|').toStdString();
        const QString t = pdf.testi.last();
        EXPECT_EQ(t.contains(QStringLiteral("LISTA AGENTI CON VALORI")), c.valori) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("LISTA AGENTI"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("BIANCHI MARCO"))) << t.toStdString();
    }
}
