// " Articoli - Analisi qtà fatturata ultimi 2 anni" on the real widgets:
// F10 sums the two years into the grid (both years by this year's causals),
// the numbers shown as the form shows them, the previous year missing or
// of another year told and left out, the description order, the print read
// back from its PDF, F4 back to the selection.

#include "statistics/analisi/u_ssartsof.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_sof
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<TFM_SSARTSOF> f;
    QString a24, a25;

    static void apri(Tabella &t, const QString &c)
    {
        ASSERT_TRUE(Apri_file_tabella(t, false, t.Nome() + QStringLiteral(".DBF"), {}, c, true));
    }
    static void ditta(const QString &c, int anno)
    {
        Tabella t(QStringLiteral("DITTA"));
        apri(t, c);
        t.GoTop();
        if (t.Eof())
            aggiungi(t, {{"DI_ANNOLAV", anno}, {"DI_RAGIONE", "ROSSI SRL"}});
        else
            modifica(t, t.RecNo(), {{"DI_ANNOLAV", anno}, {"DI_RAGIONE", "ROSSI SRL"}});
        t.Unlock(0);
    }
    static void causali(const QString &c, std::vector<Valori> righe)
    {
        Tabella t(QStringLiteral("CAUSAMAG"));
        apri(t, c);
        for (const Valori &v : righe) {
            const uint32_t n = aggiungi(t, v);
            modifica(t, n, {{"CODICE", double(n)}});
        }
    }
    static void riga(const QString &c, const char *tabella, const char *causale, int codice, const char *art,
                     double qta, const QDate &d = {})
    {
        Tabella t(QString::fromLatin1(tabella));
        apri(t, c);
        Valori v{{"TIPO", "A"}, {causale, codice}, {"ARTICOLO", art}, {"QTA", qta}};
        if (d.isValid())
            v.emplace_back("DATA_REG", d);
        aggiungi(t, v);
    }

    Ambiente_sof()
    {
        Sessione_corrente().Anno_lavoro = 2025;
        Sessione_corrente().Area_modelli = cartella.path();
        a24 = AreaDiLavoro::q(area.anni.at(0));
        a25 = AreaDiLavoro::q(area.anni.at(1));
        ditta(a25, 2025);
        ditta(a24, 2024);
        // 2025: 1 invoice, 2 credit note, 3 retail sale, 4 load; they judge
        // the 2024 lines too, whose own causals (1 load, 2 invoice) do not.
        causali(a25, {{{"TIPO", "F"}, {"FATTURATO1", "S"}},
                      {{"TIPO", "N"}, {"FATTURATO1", "S"}},
                      {{"TIPO", "V"}, {"GIACENZA", "-"}},
                      {{"TIPO", "C"}, {"DATA_CAR", "S"}}});
        causali(a24, {{{"TIPO", "C"}, {"DATA_CAR", "S"}}, {{"TIPO", "F"}, {"FATTURATO2", "S"}}});
        Tabella articoli, artcom;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "B1"}, {"DESC", "VITE"}, {"GIACENZA", 1234.5}, {"ORDINATO", 5}});
        aggiungi(articoli, {{"CODICE", "A1"}, {"DESC", "DADO"}, {"GIACENZA", 0}, {"IMPEGNATO", 2}});
        aggiungi(articoli, {{"CODICE", "P1"}, {"DESC", "KIT"}});
        apriTabella(artcom, QStringLiteral("ARTCOM"));
        aggiungi(artcom, {{"CODICEPRO", "P1"}, {"CODICECOM", "B1"}, {"QTACOM", 0.5}});
        // A1: 2025 invoiced 10, credited 3; 2024 invoiced 5.
        riga(a25, "FATMOV", "CODCAUSA", 1, "A1", 10);
        riga(a25, "FATMOV", "CODCAUSA", 2, "A1", 3);
        riga(a24, "FATMOV", "CODCAUSA", 1, "A1", 5);
        // B1: a retail sale of 2 and a load in 2025, a receipt of 1,25 in
        // 2024; inside P1 (sold 3) for 0,5 each.
        riga(a25, "MOVDET", "CAUSALE", 3, "B1", 2, QDate(2025, 5, 2));
        riga(a25, "MOVDET", "CAUSALE", 4, "B1", 40, QDate(2025, 4, 30));
        riga(a24, "RICMOV", "CODCAUSA", 1, "B1", 1.25);
        riga(a25, "FATMOV", "CODCAUSA", 1, "P1", 3);
    }
    void apri_form()
    {
        f = std::make_unique<TFM_SSARTSOF>(nullptr);
        f->show();
        pump();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    ui::GridModel &modello() const { return *f->Lista()->griglia->gridModel(); }
    QString cella(int riga, const char *campo) const
    {
        return modello().index(riga, modello().columnIndex(QString::fromLatin1(campo))).data().toString().trimmed();
    }
    QString riga_griglia(int r) const
    {
        QStringList s;
        for (const char *c :
             {"CODICE", "DESCART", "GIACENZA", "TOTSCA", "TOTCOM", "TOTGEN", "IMPEGNATO", "ORDINATO", "DATA_U_CAR"})
            s << cella(r, c);
        return s.join(u'|');
    }
};

TEST(ArticoliQtaDueAnni, BothYearsIntoTheGridAndThePrint)
{
    Ambiente_sof a;
    a.apri_form();
    TFM_SSARTSOF &f = *a.f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Articoli - Analisi qtà fatturata ultimi 2 anni"));
    EXPECT_TRUE(f.Esercizio_precedente_aperto());
    EXPECT_EQ(f.Pannello->CB_TIPOORD->count(), 2);
    // The band captions on money green.
    EXPECT_EQ(f.Lista()->griglia->bandColor(), QColor(192, 220, 192));
    EXPECT_EQ(f.Pannello->ED_CODICEINI->text(), QStringLiteral("A1"));
    EXPECT_EQ(f.Pannello->ED_CODICEFIN->text(), QStringLiteral("P1"));
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.ultimo().toStdString();
    // A1 10 - 3 + 5 = 12; B1 2 + 1,25 direct, 3 x 0,5 inside P1; P1 is a
    // product. Zero shows blank, decimals without trailing zeros.
    ASSERT_EQ(a.modello().rowCount(), 2);
    EXPECT_EQ(a.riga_griglia(0), QStringLiteral("A1|DADO||12||12|2||"));
    EXPECT_EQ(a.riga_griglia(1), QStringLiteral("B1|VITE|1.234,5|3,25|1,5|4,75||5|30.04.2025"));

    // The grid comes back quietly: no restoring text on the status bar.
    QStringList stati;
    EventSpy dipinto(f.SB_INFO, QEvent::Paint, [&] { stati << f.SB_INFO->panelText(0); });
    f.TB_PRINT->click();
    pump();
    EXPECT_FALSE(stati.contains(QStringLiteral(" Ripristino griglia in corso ..."))) << stati.join(u'|').toStdString();
    EXPECT_TRUE(f.SB_INFO->panelText(0).isEmpty());
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString pdf = a.stampe.testi.last();
    for (const char *t : {"ROSSI SRL", "Articoli - Analisi Qtà Fatturata ultimi due anni", "QTA' SCARICATA",
                          "da componente", "DADO", "VITE", "1.234,5", "4,75", "30.04.2025", "Pagina 1 di 1"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();

    // F4: the selection again, the work table empty.
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
}

// The grid shows a code's commas as points.
TEST(ArticoliQtaDueAnni, TheCodeShowsItsCommasAsPoints)
{
    Ambiente_sof a;
    {
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "C,1"}, {"DESC", "RONDELLA"}});
    }
    Ambiente_sof::riga(a.a25, "FATMOV", "CODCAUSA", 1, "C,1", 4);
    a.apri_form();
    press(a.f->Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(a.f->Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(a.modello().rowCount(), 3);
    EXPECT_EQ(a.riga_griglia(2), QStringLiteral("C.1|RONDELLA||4||4|||"));
}

TEST(ArticoliQtaDueAnni, APreviousYearOfAnotherYearIsToldAndLeftOut)
{
    Ambiente_sof a;
    Ambiente_sof::ditta(a.a24, 2023);
    a.apri_form();
    TFM_SSARTSOF &f = *a.f;
    // By description: DADO before VITE either way; only 2025's figures.
    f.Pannello->CB_TIPOORD->setCurrentIndex(1);
    pump();
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nAnomalia tra esercizio corrente e precedente\n\nDati "
                                         "esercizio precedente non considerati.")});
    ASSERT_EQ(a.modello().rowCount(), 2);
    EXPECT_EQ(a.riga_griglia(0), QStringLiteral("A1|DADO||7||7|2||"));
    EXPECT_EQ(a.riga_griglia(1), QStringLiteral("B1|VITE|1.234,5|2|1,5|3,5||5|30.04.2025"));
}

TEST(ArticoliQtaDueAnni, WithoutThePreviousYearOnlyTheCurrentOne)
{
    Ambiente_sof a;
    ASSERT_TRUE(QFile::remove(QDir(a.a24).filePath(QStringLiteral("RICMOV.DBF"))));
    a.apri_form();
    TFM_SSARTSOF &f = *a.f;
    EXPECT_FALSE(f.Esercizio_precedente_aperto());
    // Only B1: the range's last code typed.
    enterField(f.Pannello->ED_CODICEINI, QStringLiteral("B1"));
    enterField(f.Pannello->ED_CODICEFIN, QStringLiteral("B1"));
    press(f.Pannello->ED_CODICEFIN, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nEsercizio precedente non considerato.")});
    ASSERT_EQ(a.modello().rowCount(), 1);
    EXPECT_EQ(a.riga_griglia(0), QStringLiteral("B1|VITE|1.234,5|2|1,5|3,5||5|30.04.2025"));
}

// The previous year's tables need only the index each is read by; without
// it the year is left out, and nothing is said at the opening.
TEST(ArticoliQtaDueAnni, ThePreviousYearsTablesByTheirOwnIndex)
{
    for (const auto &[tolto, aperto] : {std::pair{"FATMOV.NTX", true}, std::pair{"MOVDCOS.NTX", false}}) {
        Ambiente_sof a;
        ASSERT_TRUE(QFile::remove(QDir(a.a24).filePath(QString::fromLatin1(tolto)))) << tolto;
        a.apri_form();
        TFM_SSARTSOF &f = *a.f;
        EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.ultimo().toStdString();
        EXPECT_EQ(f.Esercizio_precedente_aperto(), aperto) << tolto;
        if (!aperto)
            continue;
        press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
        pump();
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        ASSERT_EQ(a.modello().rowCount(), 2);
        EXPECT_EQ(a.riga_griglia(0), QStringLiteral("A1|DADO||12||12|2||"));
        EXPECT_EQ(a.riga_griglia(1), QStringLiteral("B1|VITE|1.234,5|3,25|1,5|4,75||5|30.04.2025"));
    }
}

TEST(ArticoliQtaDueAnni, NothingFoundSaysSo)
{
    Ambiente_sof a;
    a.apri_form();
    TFM_SSARTSOF &f = *a.f;
    enterField(f.Pannello->ED_CODICEINI, QStringLiteral("P1"));
    enterField(f.Pannello->ED_CODICEFIN, QStringLiteral("P1"));
    press(f.Pannello->ED_CODICEFIN, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
}

TEST(ArticoliQtaDueAnni, EnterOnTheLastFieldDoesNotGoBackToTheOrder)
{
    Ambiente_sof a;
    a.apri_form();
    TFM_SSARTSOF &f = *a.f;
    // Whichever field Enter leaves, it never lands on the code order (but
    // from the processing date just above it).
    for (QWidget *w : f.findChildren<QWidget *>()) {
        if (w == f.Pannello->CB_TIPOORD || w == f.ME_DATAELAB || !w->isVisible() || !w->isEnabled() ||
            !(qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) || qobject_cast<QLineEdit *>(w->parent()))
            continue;
        w->setFocus();
        pump();
        press(w, Qt::Key_Return);
        pump();
        EXPECT_NE(QApplication::focusWidget(), f.Pannello->CB_TIPOORD) << w->objectName().toStdString();
    }
}

// The progress bar runs over the articles; the supplier last accepted
// survives F4, so typing it again is no change: no lookup, no name; a
// field left unchanged is not examined.
TEST(ArticoliQtaDueAnni, TheSupplierAcceptedSurvivesTheResetAndTheBarCountsTheArticles)
{
    Ambiente_sof a;
    {
        Tabella fornitori;
        apriTabella(fornitori, QStringLiteral("FORNITOR"));
        aggiungi(fornitori, {{"MMCC", 402}, {"SSSS", 1}, {"RAG_SOC", "ACME SPA"}});
    }
    a.apri_form();
    TFM_SSARTSOF &f = *a.f;
    auto *barra = f.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
    ASSERT_TRUE(barra);
    EXPECT_EQ(barra->maximum(), 3);
    EXPECT_EQ(barra->value(), 0);

    Selezione_articoli &p = *f.Pannello;
    enterField(p.AE_MMCC, QStringLiteral("402"));
    enterField(p.AE_SSSS, QStringLiteral("1"));
    EXPECT_EQ(p.LB_D_FORNITORE->text(), QStringLiteral("ACME SPA"));
    press(p.AE_SSSS, Qt::Key_F4);
    pump();
    EXPECT_TRUE(p.AE_MMCC->text().isEmpty());
    EXPECT_TRUE(p.LB_D_FORNITORE->text().isEmpty());
    focusOn(p.AE_MMCC);
    press(p.AE_MMCC, Qt::Key_Return);
    pump();
    enterField(p.AE_MMCC, QStringLiteral("402"));
    enterField(p.AE_SSSS, QStringLiteral("1"));
    EXPECT_TRUE(p.LB_D_FORNITORE->text().isEmpty()) << p.LB_D_FORNITORE->text().toStdString();
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();

    // A run leaves the bar at 0.
    p.AE_MMCC->clear();
    p.AE_SSSS->clear();
    press(p.CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(barra->value(), 0);
}

TEST(ArticoliQtaDueAnni, TheShippedTemplateIsTheBuiltInLayout)
{
    EXPECT_EQ(Differenza_modello(QStringLiteral("Articoli - Analisi Qta Fatturate ultimi due anni.rtm"),
                                 TFM_SSARTSOF::Layout_interno()),
              QString());
}

} // namespace
