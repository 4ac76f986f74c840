// The requirement-calculation form driven through its fields: the checks,
// the run with its print read back from the PDF, the movements it writes,
// a cycle that stops before anything is printed or written, and the fit on
// the target screen.

#include "production/u_ssdbcfa.h"

#include "production/u_gesscp_movimenti.h"

#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/report/designer.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/distinta/distinta_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Calcolo : Ambiente_distinta
{
    QTemporaryDir pdf;
    Stampe_pdf stampe{pdf.path()};
    TFM_SSDBCFA *f = nullptr;

    Calcolo()
    {
        ui::openForm(FM_SSDBCFA);
        f = FM_SSDBCFA;
        showActive(f);
    }
    ~Calcolo()
    {
        if (FM_SSDBCFA)
            FM_SSDBCFA->close();
        pump();
    }
    void compila(const QString &codice, const QString &qta)
    {
        enterField(f->ED_CODICE, codice);
        enterField(f->AE_QTA, qta);
    }
    QStringList messaggi() const { return servizi.prompts.texts(); }
};

} // namespace

// The default causals come from the warehouse settings; P x 2 is developed,
// printed with its rolled-up costs and posted as an unload (9) and a load
// (10); the reset empties the work table.
TEST(CalcoloFabbisogni, RunPrintsTheTreeAndWritesBothMovements)
{
    Calcolo c;
    EXPECT_EQ(c.f->AE_CODCAUSAS->text(), QString::number(c.scarico));
    EXPECT_EQ(c.f->LB_D_CAUSALES->text(), u"SCARICO PRODUZIONE");
    EXPECT_EQ(c.f->LB_D_CAUSALEC->text(), u"CARICO PRODUZIONE");
    EXPECT_FALSE(c.f->CB_DEPUSCITA->isEnabled()); // no deposit management
    c.compila(QStringLiteral("p"), QStringLiteral("2"));
    EXPECT_EQ(c.f->LB_D_CODICE->text(), u"CREMA MANI 500");
    // Yes to the run, yes to the movements, no to their print.
    c.servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDNO};
    ASSERT_TRUE(c.f->Conferma());
    ASSERT_EQ(c.stampe.testi.size(), 1);
    const QString t = c.stampe.testi[0];
    EXPECT_TRUE(t.contains(u"CALCOLO FABBISOGNI"));
    EXPECT_TRUE(t.contains(u"Valorizzazione per : Costo ultimo"));
    EXPECT_TRUE(t.contains(u"Quantita'"));
    EXPECT_TRUE(t.contains(u"Unitaria"));
    EXPECT_TRUE(t.contains(u"ACQUA DEMINERALIZZATA"));
    // The product: 10,5000 a unit, 21,00 for two; the semi-finished 3,0000
    // and 12,00; the leaves' total 4,00 + 8,00 + 9,00 = 21,00.
    EXPECT_TRUE(t.contains(u"10,5000")) << t.toStdString();
    EXPECT_TRUE(t.contains(u"12,00"));
    EXPECT_EQ(t.count(u"21,00"), 2);
    // "COMPONENTI" once, between the product and its components; each row
    // printed once whether it is in bold or not.
    EXPECT_EQ(t.count(u"COMPONENTI"), 1) << t.toStdString();
    EXPECT_EQ(t.count(u"CREMA MANI 500"), 1);
    EXPECT_EQ(t.count(u"ACQUA DEMINERALIZZATA"), 1);
    EXPECT_LT(t.indexOf(u"CREMA MANI 500"), t.indexOf(u"COMPONENTI"));
    EXPECT_LT(t.indexOf(u"COMPONENTI"), t.indexOf(u"ACQUA DEMINERALIZZATA"));
    EXPECT_EQ(c.f->Primo_movimento(), 9);
    EXPECT_EQ(c.f->Ultimo_movimento(), 10);
    EXPECT_EQ(Ambiente_distinta::vivi(c.movmag), 3);
    EXPECT_EQ(Ambiente_distinta::vivi(c.movdet), 6);
    EXPECT_DOUBLE_EQ(c.valore(c.articoli, c.p, "GIACENZA"), 2);
    EXPECT_DOUBLE_EQ(c.valore(c.articoli, c.r2, "GIACENZA"), 84);
    // Reset: the field is empty again, the run left its question texts.
    EXPECT_TRUE(c.f->ED_CODICE->text().isEmpty());
    EXPECT_TRUE(c.messaggi().contains(u"Calcolo Fabbisogni. Confermi ?"));
    EXPECT_TRUE(c.messaggi().contains(u"Si vuole effettuare la stampa dei Movimenti generati ?"));
}

// Only the load, and the generated movement printed: its header with the
// causal and the taxable total, its lines below.
TEST(CalcoloFabbisogni, LoadOnlyWithTheMovementPrint)
{
    Calcolo c;
    enterField(c.f->AE_CODCAUSAS, QString());
    c.compila(QStringLiteral("P"), QStringLiteral("3"));
    c.servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDYES};
    ASSERT_TRUE(c.f->Conferma());
    EXPECT_TRUE(c.messaggi().contains(u"ATTENZIONE !\n\nGenerazione movimenti di magazzino per il solo carico del "
                                      u"prodotto finito.\n\nConfermi ?"));
    EXPECT_EQ(c.f->Primo_movimento(), 9);
    EXPECT_EQ(c.f->Ultimo_movimento(), 9);
    ASSERT_EQ(c.stampe.testi.size(), 2);
    const QString mov = c.stampe.testi[1];
    EXPECT_TRUE(mov.contains(u"LISTA MOVIMENTI"));
    // P x 3 at 10,5000 = 31,50; S x 6 at 3,0000 = 18,00.
    EXPECT_TRUE(mov.contains(u"CREMA MANI 500")) << mov.toStdString();
    EXPECT_TRUE(mov.contains(u"31,50"));
    EXPECT_TRUE(mov.contains(u"18,00"));
    EXPECT_FALSE(mov.contains(u"GLICERINA")); // nothing unloaded
    EXPECT_TRUE(mov.contains(u"totale imponibile"));
    EXPECT_TRUE(mov.contains(u"CARICO PRODUZIONE"));
    EXPECT_TRUE(mov.contains(u"49,50")); // 31,50 + 18,00
    EXPECT_FALSE(mov.contains(u"DOCUMENTO"));
    EXPECT_LT(mov.indexOf(u"CARICO PRODUZIONE"), mov.indexOf(u"CREMA MANI 500"));
}

// The built-in movements list of the calculation: a click on a movement's
// header in the preview moves it through white, money green, sky blue,
// grey, yellow, pink and cream; the production sheets' list has document
// columns and no such colours.
TEST(CalcoloFabbisogni, MovementHeadersChangeColourOnAClick)
{
    AreaDiLavoro area;
    report::Report calcolo, scheda;
    EXPECT_FALSE(Carica_modello_movimenti_scheda(calcolo, QStringLiteral("nessun modello.RTM"), false));
    EXPECT_FALSE(Carica_modello_movimenti_scheda(scheda, QStringLiteral("nessun modello.RTM")));
    const report::Element *testa = calcolo.element(QStringLiteral("SH_MOVIMENTO"));
    ASSERT_NE(testa, nullptr);
    EXPECT_TRUE(testa->visible);
    EXPECT_EQ(testa->clickColours.split(u','),
              (QStringList{"#ffffff", "#c0dcc0", "#a6caf0", "#808080", "#ffff00", "#ffc0cb", "#fffbf0"}));
    EXPECT_FALSE(calcolo.element(QStringLiteral("DB_N_DOCUMENT"))->visible);
    EXPECT_TRUE(scheda.element(QStringLiteral("DB_N_DOCUMENT"))->visible);
    EXPECT_TRUE(scheda.element(QStringLiteral("SH_MOVIMENTO"))->clickColours.isEmpty());
}

// The warehouse settings gone before the movements: their one message, and
// the work ends with the form; nothing is written.
TEST(CalcoloFabbisogni, MissingSettingsEndTheWorkWithOneMessage)
{
    Calcolo c;
    c.compila(QStringLiteral("P"), QStringLiteral("1"));
    ASSERT_TRUE(c.tab_mag.Rlock(1));
    c.tab_mag.Go(1);
    c.tab_mag.Delete();
    c.tab_mag.Commit();
    c.tab_mag.Unlock(0);
    c.servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDYES};
    c.f->Conferma();
    pump();
    EXPECT_EQ(c.messaggi().count(u"ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"), 1)
        << c.messaggi().join(u'|').toStdString();
    EXPECT_TRUE(FM_SSDBCFA == nullptr || !FM_SSDBCFA->isVisible());
    EXPECT_EQ(Ambiente_distinta::vivi(c.movmag), 1);
}

// Each check stops with its message and leaves the input and the archives.
TEST(CalcoloFabbisogni, ChecksStopBeforeTheRun)
{
    Calcolo c;
    const struct
    {
        const char *codice, *qta;
        bool senza_data;
        const char *messaggio;
    } casi[] = {{"P", "2", true, "ATTENZIONE ! Selezionare la data"},
                {"", "2", false, "ATTENZIONE ! Selezionare l'articolo da elaborare"},
                {"P", "0", false, "ATTENZIONE ! Selezionare la quantità da sviluppare"}};
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.messaggio);
        c.servizi.prompts.calls.clear();
        c.f->Pulizia();
        if (*caso.codice)
            c.compila(QString::fromLatin1(caso.codice), QString::fromLatin1(caso.qta));
        else
            enterField(c.f->AE_QTA, QString::fromLatin1(caso.qta));
        if (caso.senza_data)
            c.f->ME_DATA->setDateText(ui::DateEdit::kEmpty);
        EXPECT_FALSE(c.f->Conferma());
        ASSERT_FALSE(c.messaggi().isEmpty());
        EXPECT_EQ(c.messaggi().last(), QString::fromUtf8(caso.messaggio));
    }
    // A causal typed but not valid for its field (a load as the unload).
    c.servizi.prompts.calls.clear();
    c.f->Pulizia();
    c.compila(QStringLiteral("P"), QStringLiteral("1"));
    c.f->AE_CODCAUSAS->setText(QString::number(c.carico));
    EXPECT_FALSE(c.f->Conferma());
    EXPECT_EQ(c.messaggi().last(), u"ATTENZIONE ! Selezionare la causale di scarico");
    EXPECT_TRUE(c.stampe.testi.isEmpty());
    EXPECT_EQ(Ambiente_distinta::vivi(c.movmag), 1);
}

// The date left is completed; an impossible one goes back to the empty
// mask and keeps the focus.
TEST(CalcoloFabbisogni, DateCompletedOrEmptiedOnLeaving)
{
    Calcolo c;
    const struct
    {
        const char *digitato, *atteso;
        bool resta;
    } casi[] = {{"02.04.25", "02.04.2025", false}, {"31.02.2025", "  .  .    ", true}};
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.digitato);
        enterField(c.f->ME_DATA, QString::fromLatin1(caso.digitato));
        EXPECT_EQ(c.f->ME_DATA->dateText(), QString::fromLatin1(caso.atteso));
        EXPECT_EQ(QApplication::focusWidget() == c.f->ME_DATA, caso.resta);
    }
}

// An unknown job opens its list where the typed number would stand (the
// first job past the end); the job picked goes in with its description.
TEST(CalcoloFabbisogni, UnknownJobOpensItsListAtTheTypedNumber)
{
    Calcolo c;
    Tabella desccom;
    apriTabella(desccom, QStringLiteral("DESCCOM"));
    for (int n : {5, 12, 30})
        aggiungi(desccom, {{"COMMESSA", n}, {"DESCRIZION", QStringLiteral("Commessa %1").arg(n)}});
    desccom.Close();
    const Ganci_liste salvati = Ganci_lib().liste;
    QList<int> partenze;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        EXPECT_EQ(p.titolo, u"Descrizioni Commesse");
        partenze << int(t.GetInteger("COMMESSA"));
        return int(t.RecNo());
    };
    const struct
    {
        const char *digitato;
        int partenza;
    } casi[] = {{"20", 30}, {"99", 5}};
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.digitato);
        partenze.clear();
        enterField(c.f->AE_COMMESSA, QString::fromLatin1(caso.digitato));
        EXPECT_EQ(partenze, QList<int>{caso.partenza});
        EXPECT_EQ(c.f->AE_COMMESSA->text(), QString::number(caso.partenza));
        EXPECT_EQ(c.f->LB_D_COMMESSA->text(), QStringLiteral("Commessa %1").arg(caso.partenza));
    }
    Ganci_lib().liste = salvati;
}

// The two pictures open the designer, not modal, on the calculation's and
// the movements' templates, and nothing without a template file; the
// shipped calculation template heads the quantities with "Quantita'".
TEST(CalcoloFabbisogni, DesignersOnTheirTemplatesAndTheShippedTemplatePrints)
{
    const auto progettista = [] {
        report::DesignerWindow *d = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *x = dynamic_cast<report::DesignerWindow *>(w); x && x->isVisible())
                d = x;
        return d;
    };
    {
        Calcolo c;
        for (const char *nome : {"IM_CALCOLO", "IM_MOVIMENTI"}) {
            windowDoubleClick(child<QLabel>(c.f, nome));
            EXPECT_EQ(progettista(), nullptr) << nome;
        }
    }
    Calcolo c;
    // The shipped calculation template, and a movements' one; the form
    // opened again loads them.
    Modelli_prova modelli({QStringLiteral("Distinta - Calcolo fabbisogni.rtm")});
    ASSERT_TRUE(modelli.copiati);
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(VORN_SOURCE_DIR "/models/Scheda produzione movimenti.RTM"),
        QDir(modelli.cartella.path()).filePath(QStringLiteral("Distinta - Calcolo fabbisogni movimenti.RTM"))));
    c.f->close();
    pump();
    ui::openForm(FM_SSDBCFA);
    ASSERT_NE(FM_SSDBCFA, nullptr);
    c.f = FM_SSDBCFA;
    showActive(c.f);
    for (const char *nome : {"IM_CALCOLO", "IM_MOVIMENTI"}) {
        SCOPED_TRACE(nome);
        windowDoubleClick(child<QLabel>(c.f, nome));
        report::DesignerWindow *d = progettista();
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->isModal());
        d->close();
        pump();
    }
    showActive(c.f);
    c.compila(QStringLiteral("P"), QStringLiteral("2"));
    // Yes to the run, no to the movements.
    c.servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    ASSERT_TRUE(c.f->Conferma()) << c.messaggi().join(u'|').toStdString();
    ASSERT_EQ(c.stampe.testi.size(), 1);
    const QString t = c.stampe.testi[0];
    for (const char *testo : {"CALCOLO FABBISOGNI", "Quantita'", "Unitaria", "10,5000"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(testo))) << testo;
    EXPECT_FALSE(t.contains(u"Q.tà"));
}

// A cycle in the bill of materials: the message, nothing printed, no
// movement written, the counter untouched.
TEST(CalcoloFabbisogni, CycleStopsWithoutPrintOrMovements)
{
    Calcolo c;
    c.componente("R3", "S", 1); // S -> R3 -> S
    c.compila(QStringLiteral("P"), QStringLiteral("1"));
    c.servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDYES};
    EXPECT_FALSE(c.f->Conferma());
    EXPECT_TRUE(c.messaggi().last().contains(u"ciclo infinito di calcolo. IMPOSSIBILE PROSEGUIRE."));
    EXPECT_TRUE(c.stampe.testi.isEmpty());
    EXPECT_EQ(Ambiente_distinta::vivi(c.movmag), 1);
    EXPECT_DOUBLE_EQ(c.valore(c.tab_mag, 1, "N_REGISTRA"), 8);
}

// With deposits on: a transfer beside a load is refused; alone it writes one
// transfer movement between the chosen deposits.
TEST(CalcoloFabbisogni, TransferModeWithDeposits)
{
    Calcolo c;
    modifica(c.tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
    c.tab_mag.Unlock(0);
    c.f->Pulizia();
    ASSERT_TRUE(c.f->CB_ENTRATA->isEnabled());
    ASSERT_EQ(c.f->CB_ENTRATA->count(), 33);
    EXPECT_EQ(c.f->CB_USCITA->itemText(2), u"2 MAGAZZINO ESTERNO");
    c.compila(QStringLiteral("P"), QStringLiteral("1"));
    enterField(c.f->AE_CODCAUSAT, QString::number(c.trasferimento));
    EXPECT_EQ(c.f->LB_D_CAUSALET->text(), u"TRASFERIMENTO DEPOSITI");
    c.f->CB_DEPUSCITA->setCurrentIndex(1);
    c.f->CB_DEPENTRATA->setCurrentIndex(1);
    EXPECT_FALSE(c.f->Conferma());
    EXPECT_TRUE(c.messaggi().last().contains(u"Impossibile sviluppare nella stessa operazione movimenti di carico"));

    enterField(c.f->AE_CODCAUSAS, QString());
    enterField(c.f->AE_CODCAUSAC, QString());
    c.f->CB_DEPUSCITA->setCurrentIndex(0);
    c.f->CB_DEPENTRATA->setCurrentIndex(0);
    c.f->CB_ENTRATA->setCurrentIndex(2);
    c.f->CB_USCITA->setCurrentIndex(2);
    EXPECT_FALSE(c.f->Conferma());
    EXPECT_EQ(c.messaggi().last(),
              u"ATTENZIONE ! Impossibile che il Deposito di Entrata sia uguale al Deposito di uscita");
    c.f->CB_USCITA->setCurrentIndex(1);
    c.servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDNO};
    ASSERT_TRUE(c.f->Conferma());
    EXPECT_TRUE(c.messaggi().contains(
        u"ATTENZIONE !\n\nCausale 3 / TRASFERIMENTO DEPOSITI\nDeposito di Entrata : 2 MAGAZZINO ESTERNO\nDeposito di "
        u"Uscita : 1 SEDE\n\nGenerazione movimenti di magazzino tra depositi per il solo\nscarico dei "
        u"componenti.\n\nConfermi ?"));
    EXPECT_EQ(c.f->Primo_movimento(), 9);
    EXPECT_EQ(c.f->Ultimo_movimento(), 9);
    c.movmag.Refresh();
    c.movmag.Go(2);
    EXPECT_EQ(c.movmag.GetTrimString("TIPO"), u"M");
    EXPECT_EQ(c.movmag.GetInteger("DEP_ENTRA"), 2);
}

TEST(CalcoloFabbisogni, FitsTheTargetScreen)
{
    Calcolo c;
    EXPECT_EQ(ui::layoutFaults(c.f), QStringList());
}
