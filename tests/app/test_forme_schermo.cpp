// Every form of the main menu, with each page of its page controls, on a
// 1366x768 screen: it fits, nothing lies outside its window or over another
// control, every tool-bar button can be reached, Tab follows the reading
// order.

#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/giro_form.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/report.h"
#include "platform/ui/form.h"
#include "platform/ui/layout_kit.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

class FormeSchermo : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Amministratore = true;
        // An agents' area of its own, so the agents' transfer form opens.
        const QString agenti = q(area->dir.path().toStdString()) + QStringLiteral("/agenti");
        QDir().mkpath(agenti);
        Sessione_corrente().Area_agenti = agenti;
        // The master codes of customers and suppliers: without them their
        // forms close at once.
        Tabella aut;
        apriTabella(aut, QStringLiteral("TAB_AUT"));
        aggiungi(aut, {{"AU_MCC1", 1101}, {"AU_MCF1", 4001}});
        aut.Close();
        vecchio = report::Report::setDeviceHook(
            [](report::Report &, const report::PageList &, const QString &) { return true; });
    }
    void TearDown() override
    {
        report::Report::setDeviceHook(vecchio);
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<TFM_MENU> menu;
    report::Report::DeviceHook vecchio;
};

TEST_F(FormeSchermo, EveryFormOfTheMenuFitsTheScreen)
{
    QStringList errori, tab;
    // Windows are told apart by item and name: a form freed by the tour may
    // leave its address to the next one.
    QSet<QString> misurate, voci, viste;
    QHash<QString, QString> didascalie;
    Giro_form(*menu, [&](const Tappa_giro &t) {
        QWidget *w = t.finestra;
        didascalie.insert(t.voce, t.didascalia);
        const QString dove = t.voce + QLatin1Char(' ') + (t.pagina.isEmpty() ? QStringLiteral("-") : t.pagina);
        const QString finestra = t.voce + QLatin1Char('|') + w->objectName();
        if (!misurate.contains(finestra)) {
            misurate.insert(finestra);
            voci.insert(t.voce);
            // Maximised on the screen (a window larger than its minimum
            // fails above).
            w->resize(ui::kTargetScreen.expandedTo(w->minimumSizeHint()));
            pump();
        }
        // Each fault once, on the first page that shows it.
        const auto annota = [&](QStringList &elenco, const QStringList &trovati) {
            for (const QString &e : trovati)
                if (!viste.contains(t.voce + e)) {
                    viste.insert(t.voce + e);
                    elenco << dove + QStringLiteral(": ") + e;
                }
        };
        annota(errori, ui::layoutFaults(w));
        annota(tab, ui::tabOrderFaults(w));
    });
    // The tour reached the forms of the documents and the master data.
    EXPECT_EQ(didascalie.value(QStringLiteral("gesfat")),
              QStringLiteral("Documenti - Fatture/Note di Credito - Inserimento/Modifica"));
    EXPECT_EQ(didascalie.value(QStringLiteral("SSDBARCO")), QStringLiteral("Distinta base - Elenco materie prime"));
    for (const char *voce :
         {"gesfat",   "gesric", "gesddt",        "gesorc",   "GESPRE",    "gesorf",    "gesofffor", "gesmov",
          "gesoff",   "GESTAG", "GESVFB",        "gesart",   "gesvet",    "MAGESBAN",  "gescli",    "gesfor",
          "SEAGETRA", "gescon", "menu_magesscp", "MAGESSCR", "SSSCRXNUM", "SSSCPXNUM", "GESCOM"})
        EXPECT_TRUE(voci.contains(QString::fromLatin1(voce)))
            << voce << " " << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    // The list-and-print and batch-job frames.
    for (const char *voce : {"SSIMBLIS", "SSVETANA", "SEORDCAGIMAR", "SEORDFAGORAR", "SEOFFAGIMAR", "SEORDCAGIMME",
                             "SEORDFAGORME", "SECONAGIM", "SEARTVCI", "SEMEZVCI"})
        EXPECT_TRUE(voci.contains(QString::fromLatin1(voce))) << voce;
    EXPECT_TRUE(errori.isEmpty()) << errori.size() << " faults:\n" << errori.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tab.isEmpty()) << tab.size() << " faults:\n" << tab.join(QLatin1Char('\n')).toStdString();
}

// Every form the menu opens, left standing together, goes with the menu:
// each one's close handlers run while it is whole (its tables closed before
// its own state is freed), its program-wide pointer is cleared and the count
// of open forms is back where it was.
TEST_F(FormeSchermo, EveryFormLeftOpenGoesWithTheMenu)
{
    const int prima = ui::formsOpen();
    std::vector<QPointer<QWidget>> aperte;
    QStringList nomi;
    // The restore of a copy wants the archives to itself: it waits on the
    // forms already standing.
    for (QWidget *w : Apri_tutte_form(*menu, {QStringLiteral("RIPCOPIA")})) {
        aperte.emplace_back(w);
        nomi << w->objectName();
    }
    // The documents, the master data, production and contracts among them.
    for (const char *nome :
         {"FM_GESFAT", "FM_GESRIC", "FM_GESDDT", "FM_GESART", "FM_GESCLI", "FM_GESCON", "FM_GESCOM", "FM_GESSCR"})
        EXPECT_TRUE(nomi.contains(QString::fromLatin1(nome))) << nome << ": " << nomi.join(' ').toStdString();
    int contate = 0;
    for (const QPointer<QWidget> &w : aperte)
        if (auto *f = dynamic_cast<ui::FunctionForm *>(w.data()); f && f->counted())
            ++contate;
    EXPECT_GT(contate, 0);
    EXPECT_EQ(ui::formsOpen(), prima + contate);
    menu.reset();
    for (size_t i = 0; i < aperte.size(); ++i)
        EXPECT_TRUE(aperte[i].isNull()) << nomi[qsizetype(i)].toStdString();
    EXPECT_EQ(ui::formsOpen(), prima);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<ui::FunctionForm *>(w), nullptr) << w->objectName().toStdString();
}

// A picture's name tells the item by its name and by the captions the user
// reads in the menus; accents and signs become plain letters and "_".
TEST(NomeFotografia, ItemNameCaptionsAndPage)
{
    const struct
    {
        int numero;
        const char *voce, *didascalia, *pagina, *atteso;
    } casi[] = {
        {12, "gesfat", "Documenti - Fatture/Note di Credito - Inserimento/Modifica", "PC_DOCUMENTO/Dettaglio",
         "012_gesfat_Documenti-Fatture_Note_di_Credito-Inserimento_Modifica_PC_DOCUMENTO_Dettaglio"},
        {7, "SSDBARCO", "Distinta base - Elenco materie prime", "", "007_SSDBARCO_Distinta_base-Elenco_materie_prime"},
        {140, "gescau", "Anagrafiche - Causali (qualità)", "", "140_gescau_Anagrafiche-Causali_qualita"},
        {3, "azzarc", "", "", "003_azzarc"},
    };
    for (const auto &c : casi) {
        Tappa_giro t;
        t.numero = c.numero;
        t.voce = QString::fromLatin1(c.voce);
        t.didascalia = QString::fromUtf8(c.didascalia);
        t.pagina = QString::fromUtf8(c.pagina);
        EXPECT_EQ(Nome_fotografia(t).toStdString(), c.atteso);
    }
}

// A window is taken from the screen with its frame only once the window
// manager has framed it: a frame still at its 1x1 placeholder would give a
// picture of one pixel.
TEST(RiquadroFotografia, TheFrameOnlyWhenItHoldsTheWindow)
{
    const struct
    {
        QRect cornice, finestra, atteso;
    } casi[] = {
        {QRect(132, 43, 1, 1), QRect(133, 70, 1100, 680), QRect()},
        {QRect(132, 43, 1102, 708), QRect(133, 70, 1100, 680), QRect(132, 43, 1102, 708)},
        {QRect(0, 0, 560, 130), QRect(0, 0, 560, 130), QRect(0, 0, 560, 130)},
        {QRect(500, 300, 562, 155), QRect(401, 323, 560, 130), QRect()},
        {QRect(), QRect(10, 10, 300, 200), QRect()},
    };
    for (const auto &c : casi)
        EXPECT_EQ(Riquadro_fotografia(c.cornice, c.finestra), c.atteso)
            << c.cornice.width() << "x" << c.cornice.height();
}

// The pictures of the tour (for review: VORN_SCREENSHOTS=FOLDER keeps
// them): each of the window's size, named by its item and captions.
TEST_F(FormeSchermo, PicturesForReview)
{
    QTemporaryDir temporanea;
    QString cartella = qEnvironmentVariable("VORN_SCREENSHOTS");
    if (cartella.isEmpty())
        cartella = temporanea.path();
    const int scritte = Fotografie_form(*menu, cartella);
    EXPECT_GT(scritte, 100);
    const QStringList file = QDir(cartella).entryList({QStringLiteral("*.png")}, QDir::Files);
    EXPECT_EQ(file.size(), scritte);
    for (const QString &f : file) {
        const QImage foto(QDir(cartella).filePath(f));
        EXPECT_GT(foto.width(), 100) << f.toStdString();
        EXPECT_GT(foto.height(), 50) << f.toStdString();
    }
    EXPECT_FALSE(
        file.filter(QStringLiteral("_gesfat_Documenti-Fatture_Note_di_Credito-Inserimento_Modifica.png")).isEmpty());
}

} // namespace
