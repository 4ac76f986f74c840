// The EAN code assignment from the main menu: the list of the articles
// without a code, a typed code with a wrong check digit refused and then
// taken, the automatic mark, the assignment read back from the articles,
// the counter of TAB_MAG and the change log; the empty selection.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_seartacean.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/work_grid.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuEan : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    Tabella articoli{QStringLiteral("ARTICOLI")}, tab_mag{QStringLiteral("TAB_MAG")};
    std::vector<uint32_t> rec;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESART.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[IMPOSTAZIONI]\r\nEANEMAIL=1\r\n");
        ini.close();
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        const Valori mag{{"BARRE_PRE", QStringLiteral("80012345")},
                         {"BARRE_LUN", 13},
                         {"BARRE_AUT", QStringLiteral("S")},
                         {"BARRE_CON", 7}};
        if (tab_mag.RecCount() == 0)
            aggiungi(tab_mag, mag);
        else
            modifica(tab_mag, 1, mag);
        for (const char *c : {"A1", "A2", "A3"})
            rec.push_back(aggiungi(articoli, {{"CODICE", QString::fromLatin1(c)},
                                              {"DESC", QStringLiteral("ARTICOLO ") + QString::fromLatin1(c)}}));
        aggiungi(articoli, {{"CODICE", QStringLiteral("B1")}, {"CODICEBAR", QStringLiteral("8001234500092")}});
    }
    void TearDown() override
    {
        if (FM_SEARTACEAN)
            FM_SEARTACEAN->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    QString codice(uint32_t r)
    {
        articoli.Refresh();
        articoli.Go(r);
        return articoli.GetTrimString("CODICEBAR");
    }
};

} // namespace

TEST_F(MenuEan, ListsTheArticlesWithoutCodeAndAssigns)
{
    // The program's day, not the system's, dates the change log.
    Imposta_oggi(QDate(2031, 2, 3));
    struct Ripristina
    {
        ~Ripristina() { Imposta_oggi({}); }
    } ripristina;
    ASSERT_TRUE(m->Voce(QStringLiteral("SEARTACEAN"))->isEnabled());
    m->Clic_voce(QStringLiteral("SEARTACEAN"));
    pump();
    TFM_SEARTACEAN *f = FM_SEARTACEAN;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli - Assegnazione Codici Ean"));
    EXPECT_TRUE(f->Log_attivo());
    EXPECT_EQ(f->Pannello().CB_TIPOORD->count(), 2);
    EXPECT_FALSE(f->DBG_CVA->isVisible());
    EXPECT_FALSE(f->TB_GENERA->isVisible());

    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->DBG_CVA->isVisible()) << ultimo().toStdString();
    EXPECT_TRUE(f->TB_GENERA->isVisible());
    EXPECT_FALSE(f->Pagina_selezioni->isVisible());
    // B1 has a code: three rows, the "A" column offered.
    ASSERT_EQ(f->DBG_CVA->rowCount(), 3);
    EXPECT_FALSE(f->DBG_CVA->isColumnHidden(2));

    // A2: a wrong check digit (400638133393 gives 1), refused, then the right one.
    f->DBG_CVA->goToRow(1, 3);
    servizi.prompts.answers = {ui::IDNO};
    uint32_t r2 = 0;
    {
        f->Lavoro_ean().Go(2);
        r2 = f->Lavoro_ean().RecNo();
    }
    QString t = QStringLiteral("4006381333930");
    EXPECT_FALSE(f->DBG_CVA->validate(r2, QStringLiteral("CODICEBAR"), t));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl check digit del Codice a Barre è errato.\nIl check digit "
                                       "calcolato è 1.\nConfermi lo stesso ?"));
    // The code of B1 asks whether to give it twice.
    servizi.prompts.answers = {ui::IDNO};
    t = QStringLiteral("8001234500092");
    EXPECT_FALSE(f->DBG_CVA->validate(r2, QStringLiteral("CODICEBAR"), t));
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Codice a barre già caricato all'articolo B1. Confermi lo stesso?"));
    focusOn(f->DBG_CVA);
    f->DBG_CVA->goToRow(1, 3);
    press(f->DBG_CVA, Qt::Key_Space);
    type(nullptr, QStringLiteral("4006381333931"));
    press(nullptr, Qt::Key_Return);
    pump();
    f->Lavoro_ean().Go(2);
    EXPECT_EQ(f->Lavoro_ean().GetTrimString("CODICEBAR"), QStringLiteral("4006381333931"));

    // A1 and A3 automatic: the mark clears a typed code.
    for (int riga : {0, 2}) {
        f->DBG_CVA->goToRow(riga, 2);
        f->DBG_CVAEANAUTOToggle();
    }
    f->Lavoro_ean().Go(1);
    EXPECT_TRUE(f->Lavoro_ean().GetLogical("EANAUTO"));

    // The list printed with the codes typed so far.
    {
        QTemporaryDir cartella;
        Stampe_pdf stampe(cartella.path());
        ASSERT_TRUE(f->TB_STAMPA->isVisible());
        f->TB_STAMPA->click();
        pump();
        ASSERT_EQ(stampe.testi.size(), 1) << ultimo().toStdString();
        const QString t = stampe.testi.at(0);
        for (const char *atteso : {"ASSEGNAZIONE CODICI EAN", "Codice EAN", "A1", "ARTICOLO A2", "4006381333931", "A3"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
        EXPECT_EQ(Differenza_modello(QStringLiteral("Articoli - Assegnazione Codici Ean.RTM"),
                                     TFM_SEARTACEAN::Layout_interno()),
                  QString());
    }

    // Confirmed, with the log: 8 gives 8001234500085; 9 gives B1's code; 10
    // gives 8001234500108 (41 + 1 = 42, check 8).
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    const int prima = int(servizi.prompts.texts().size());
    f->TB_GENERA->click();
    pump();
    const QStringList testi = servizi.prompts.texts().mid(prima);
    ASSERT_EQ(testi.size(), 3) << testi.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(testi[0], QStringLiteral("Attenzione !\n\nAssegnazione codici Ean. Confermi ?"));
    EXPECT_EQ(testi[2], QStringLiteral("Assegnazione Codici Ean terminata."));
    EXPECT_EQ(codice(rec[0]), QStringLiteral("8001234500085"));
    EXPECT_EQ(codice(rec[1]), QStringLiteral("4006381333931"));
    EXPECT_EQ(codice(rec[2]), QStringLiteral("8001234500108"));
    tab_mag.Refresh();
    tab_mag.Go(1);
    EXPECT_EQ(tab_mag.GetDouble("BARRE_CON"), 10);
    Tabella log(QStringLiteral("_EANMOD"));
    log.Apri_in(Sessione_corrente().Area_2, QStringLiteral("_EANMOD.DBF"), {}, false, false);
    QStringList righe;
    for (uint32_t r = 1; r <= log.RecCount(); ++r) {
        log.Go(r);
        righe << log.GetTrimString("CODICE") + QLatin1Char(' ') + log.GetTrimString("EANNEW");
        EXPECT_EQ(log.GetDate("DATA"), QDate(2031, 2, 3)) << r;
    }
    EXPECT_EQ(righe, (QStringList{QStringLiteral("A1 8001234500085"), QStringLiteral("A2 4006381333931"),
                                  QStringLiteral("A3 8001234500108")}));
    // Back on the selection page; every article has a code now.
    EXPECT_FALSE(f->DBG_CVA->isVisible());
    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."));
}

// A typed code is kept as typed; the print and the designer take the
// template of the models folder and never a personal copy; without the
// template the designer does not open.
TEST_F(MenuEan, TypedCodeAsTypedAndTheTemplateWithoutPersonalCopy)
{
    QTemporaryDir modelli;
    const QString prima_modelli = Sessione_corrente().Area_modelli;
    struct Ripristina
    {
        QString area;
        ~Ripristina() { Sessione_corrente().Area_modelli = area; }
    } ripristina{prima_modelli};
    Sessione_corrente().Area_modelli = modelli.path();
    m->Clic_voce(QStringLiteral("SEARTACEAN"));
    pump();
    TFM_SEARTACEAN *f = FM_SEARTACEAN;
    ASSERT_NE(f, nullptr);
    showActive(f);
    // No template yet: nothing to design.
    EXPECT_FALSE(closeModalOf([f] { f->Image4->click(); }));
    const QString nome = QStringLiteral("Articoli - Assegnazione Codici Ean.RTM");
    QFile modello(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome);
    ASSERT_TRUE(modello.open(QIODevice::ReadOnly));
    const QByteArray testo = modello.readAll();
    QFile copia(QDir(modelli.path()).filePath(nome)),
        personale(QDir(modelli.path()).filePath(QStringLiteral("PER_") + nome));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly) && personale.open(QIODevice::WriteOnly));
    copia.write(testo);
    personale.write(QByteArray(testo).replace("ASSEGNAZIONE CODICI EAN", "COPIA PERSONALE"));
    copia.close();
    personale.close();
    {
        auto visto = Guarda_disegnatore();
        f->Image4->click();
        pump();
        EXPECT_TRUE(visto->aperto);
        EXPECT_TRUE(visto->campi.join(u' ').contains(QStringLiteral("CODICEBAR")))
            << visto->campi.join(u' ').toStdString();
    }

    showActive(f);
    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->DBG_CVA->isVisible()) << ultimo().toStdString();
    // Not 13 long: asked, taken as typed.
    servizi.prompts.answers = {ui::IDYES};
    focusOn(f->DBG_CVA);
    f->DBG_CVA->goToRow(0, 3);
    press(f->DBG_CVA, Qt::Key_Space);
    type(nullptr, QStringLiteral("ab12"));
    press(nullptr, Qt::Key_Return);
    pump();
    f->Lavoro_ean().Go(1);
    EXPECT_EQ(f->Lavoro_ean().GetTrimString("CODICEBAR"), QStringLiteral("ab12"));

    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    f->TB_STAMPA->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << ultimo().toStdString();
    EXPECT_TRUE(stampe.testi.at(0).contains(QStringLiteral("ASSEGNAZIONE CODICI EAN")));
    EXPECT_FALSE(stampe.testi.at(0).contains(QStringLiteral("COPIA PERSONALE")));
    EXPECT_TRUE(stampe.testi.at(0).contains(QStringLiteral("ab12")));

    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    f->TB_GENERA->click();
    pump();
    EXPECT_EQ(codice(rec[0]), QStringLiteral("ab12"));
}

// TAB_MAG opened again for the assignment: when it cannot be, the message
// and the form closes, nothing written.
TEST_F(MenuEan, WarehouseTableMissingAtTheAssignmentClosesTheForm)
{
    m->Clic_voce(QStringLiteral("SEARTACEAN"));
    pump();
    TFM_SEARTACEAN *f = FM_SEARTACEAN;
    ASSERT_NE(f, nullptr);
    showActive(f);
    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->DBG_CVA->isVisible()) << ultimo().toStdString();
    f->DBG_CVA->goToRow(0, 2);
    f->DBG_CVAEANAUTOToggle();
    const QString file =
        QDir(Cerca_cartella_file(QStringLiteral("TAB_MAG.DBF"))).filePath(QStringLiteral("TAB_MAG.DBF"));
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".via")));
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    f->TB_GENERA->click();
    pump();
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".via"), file));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
    EXPECT_EQ(FM_SEARTACEAN, nullptr);
    EXPECT_EQ(codice(rec[0]), QString());
}

// The code range and the list go by the code in capitals: an article whose
// code holds small letters is inside the range up to the last key and
// stands where its capitals put it.
TEST_F(MenuEan, CodesWithSmallLettersAreListedByTheirCapitals)
{
    aggiungi(articoli, {{"CODICE", QStringLiteral("a25")}, {"DESC", QStringLiteral("MINUSCOLO")}});
    aggiungi(articoli, {{"CODICE", QStringLiteral("A9")}, {"DESC", QStringLiteral("ULTIMO")}});
    articoli.Unlock(0);
    m->Clic_voce(QStringLiteral("SEARTACEAN"));
    pump();
    TFM_SEARTACEAN *f = FM_SEARTACEAN;
    ASSERT_NE(f, nullptr);
    showActive(f);
    // The range A1 .. A9 in capitals.
    focusOn(f->Pannello().ED_CODICEFIN);
    f->Pannello().ED_CODICEFIN->selectAll();
    type(f->Pannello().ED_CODICEFIN, QStringLiteral("A9"));
    press(f->Pannello().ED_CODICEFIN, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->Pannello().ED_CODICEFIN->text(), QStringLiteral("A9"));
    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->DBG_CVA->isVisible()) << ultimo().toStdString();
    QStringList codici;
    Tabella &l = f->Lavoro_ean();
    for (uint32_t r = 1; r <= l.RecCount(); ++r) {
        l.Go(r);
        codici << l.GetTrimString("CODICE");
    }
    EXPECT_EQ(codici, (QStringList{"A1", "A2", "a25", "A3", "A9"}));
}
