// " Gestione Campagne" driven as the user does: the period and the customer
// typed, two lines typed in DBG_CAM with the information box and the
// running total worked by hand, F10; the campaign recalled by its number, a
// line marked with Delete and another changed, saved again, then F3.
// Everything read back from CAMPAGNE, CAMPADET and TAB_MAG. Also the checks
// before saving, a customer that takes no campaigns, the quantity rules and
// the question on leaving.

#include "documents/magazzino/u_gescam.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/magazzino/campagne.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "support/griglie_prova.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <filesystem>

#include <gtest/gtest.h>

static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace vorn;
using namespace vorn::test;

namespace {

// Customers 3/12 and 2/1 (NOTE2 "**": no campaigns); VITE10 with stock 500,
// committed 30 + 5 in production, ordered 100; DADO8 without figures;
// N_CAMPAGNA 4.
class CampagneForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&campagne, "CAMPAGNE"},
                                                                                     {&campadet, "CAMPADET"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&tab_mag, "TAB_MAG"},
                                                                                     {&articoli, "ARTICOLI"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(clienti, {{"MMCC", 3},
                           {"SSSS", 12},
                           {"RAG_SOC", "Ferramenta Lodi"},
                           {"TELEFONO", "0371 1234"},
                           {"CELLULARE", "333 5566"}});
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", "Bazar Alfa"}, {"NOTE2", "**"}});
        aggiungi(tab_mag, {{"N_CAMPAGNA", 4}});
        aggiungi(articoli, {{"CODICE", "VITE10"},
                            {"DESC", "Vite 10 mm"},
                            {"GIACENZA", 500},
                            {"IMPEGNATO", 30},
                            {"IMPE_PROD", 5},
                            {"ORDINATO", 100}});
        aggiungi(articoli, {{"CODICE", "DADO8"}, {"DESC", "Dado 8 mm"}});
        apri();
    }
    void TearDown() override
    {
        chiudi();
        area.reset();
    }
    void apri()
    {
        ui::openForm(FM_GESCAM);
        ASSERT_NE(FM_GESCAM, nullptr);
        f = FM_GESCAM;
        showActive(f);
    }
    void chiudi()
    {
        if (FM_GESCAM) {
            FM_GESCAM->close();
            pump();
        }
        f = nullptr;
    }
    QString messaggi() const { return servizi.prompts.texts().join(u'|'); }
    // A cell of DBG_CAM typed through its editor and confirmed with Enter.
    void digita(int riga, const char *campo, const QString &valore)
    {
        digitaCella(f->DBG_CAM, riga, QString::fromLatin1(campo), valore);
    }
    void testata()
    {
        enterField(f->ME_DATAINI, QStringLiteral("01032025"));
        enterField(f->ME_DATAFIN, QStringLiteral("31052025"));
        enterField(f->AE_MMCC, QStringLiteral("3"));
        enterField(f->AE_SSSS, QStringLiteral("12"));
        enterField(f->ED_NOTE1, QStringLiteral("Listino primavera"));
    }
    int contatore()
    {
        tab_mag.Refresh();
        tab_mag.Go(1);
        return tab_mag.GetLong("N_CAMPAGNA");
    }
    // The live CAMPADET records as "number article quantity start-end mmcc/ssss".
    QStringList righe()
    {
        QStringList r;
        campadet.Refresh();
        for (uint32_t i = 1; i <= campadet.RecCount(); ++i) {
            campadet.Go(i);
            if (!campadet.IsDeleted())
                r << QStringLiteral("%1 %2 %3 %4-%5 %6/%7")
                         .arg(campadet.GetLong("NUMERO"))
                         .arg(campadet.GetTrimString("ARTICOLO"))
                         .arg(campadet.GetDouble("QTA"), 0, 'f', 3)
                         .arg(campadet.GetDate("DATAINI").toString(QStringLiteral("dd.MM.yyyy")),
                              campadet.GetDate("DATAFIN").toString(QStringLiteral("dd.MM.yyyy")))
                         .arg(campadet.GetLong("MMCC"))
                         .arg(campadet.GetLong("SSSS"));
        }
        return r;
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    Tabella campagne, campadet, clienti, tab_mag, articoli;
    TFM_GESCAM *f = nullptr;
};

} // namespace

TEST_F(CampagneForm, TypedSavedReloadedChangedAndDeleted)
{
    const QStringList difetti = ui::layoutFaults(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Campagna disponibile : 5"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per pagina DETTAGLIO"));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(f->ME_DATAINI->hasFocus());
    testata();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Ferramenta Lodi"));
    EXPECT_EQ(f->LB_D_TELEFONI->text(), QStringLiteral("Tel. 0371 1234 - Cell. 333 5566 - "));

    press(f->ED_NOTE1, Qt::Key_F9);
    ASSERT_TRUE(f->DBG_CAM->hasFocus());
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per pagina DATI"));
    EXPECT_FALSE(f->TB_CONF->isVisible());
    digita(0, "ARTICOLO", QStringLiteral("vite10"));
    digita(0, "QTA", QStringLiteral("120,5"));
    digita(1, "ARTICOLO", QStringLiteral("DADO8"));
    digita(1, "QTA", QStringLiteral("40"));
    // Enter after the last quantity waits on a new, empty line.
    ASSERT_EQ(f->DBG_CAM->rowCount(), 3) << messaggi().toStdString();
    // 120,5 + 40; VITE10: committed 30 + 5, available 100 + 500 - 35.
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("160,5"));
    f->DBG_CAM->goToRow(0, 0);
    pump();
    EXPECT_EQ(f->LB_D_IMPEGNATO->text(), QStringLiteral("35"));
    EXPECT_EQ(f->LB_D_ORDINATO->text(), QStringLiteral("100"));
    EXPECT_EQ(f->LB_D_GIACENZA->text(), QStringLiteral("500"));
    EXPECT_EQ(f->LB_D_QTADIS->text(), QStringLiteral("565"));
    EXPECT_EQ(f->LB_D_RIGA->text(), QStringLiteral("   1 di    3"));
    press(f->DBG_CAM, Qt::Key_F9);
    EXPECT_TRUE(f->ME_DATAINI->hasFocus());
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(messaggi(), QString());
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Campagna disponibile : 6"));
    EXPECT_EQ(contatore(), 5);
    campagne.Refresh();
    ASSERT_EQ(Record_vivi(campagne), 1);
    campagne.Go(1);
    EXPECT_EQ(campagne.GetLong("NUMERO"), 5);
    EXPECT_EQ(campagne.GetTrimString("NOTE1"), QStringLiteral("Listino primavera"));
    EXPECT_EQ(righe(), (QStringList{QStringLiteral("5 VITE10 120.500 01.03.2025-31.05.2025 3/12"),
                                    QStringLiteral("5 DADO8 40.000 01.03.2025-31.05.2025 3/12")}));

    // Recalled by its number: the lines back, the first marked, the second
    // changed, the period moved.
    enterField(f->AE_NUMERO, QStringLiteral("5"));
    pump();
    ASSERT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Campagna n° 5")) << messaggi().toStdString();
    EXPECT_TRUE(f->AE_NUMERO->isReadOnly());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_FALSE(f->BTR_NUMERO->isVisible());
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Ferramenta Lodi"));
    enterField(f->ME_DATAFIN, QStringLiteral("30062025"));
    press(f->ME_DATAFIN, Qt::Key_F9);
    ASSERT_EQ(f->DBG_CAM->rowCount(), 2);
    f->DBG_CAM->goToRow(0, 0);
    press(f->DBG_CAM, Qt::Key_Delete);
    pump();
    EXPECT_EQ(f->LB_D_ELIMINATO->text(), QStringLiteral("**** ELIMINATO ****"));
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("40"));
    digita(1, "QTA", QStringLiteral("45"));
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("45"));
    press(f->DBG_CAM, Qt::Key_F9);
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(messaggi(), QString());
    EXPECT_EQ(righe(), QStringList{QStringLiteral("5 DADO8 45.000 01.03.2025-30.06.2025 3/12")});
    EXPECT_EQ(contatore(), 5);

    // Deleted after the question.
    enterField(f->AE_NUMERO, QStringLiteral("5"));
    pump();
    ASSERT_TRUE(f->TB_ELIMINA->isVisible());
    servizi.prompts.answers = {ui::IDYES};
    press(f->ME_DATAINI, Qt::Key_F3);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE !\n\nEliminazione Campagna. Confermi ?"));
    EXPECT_EQ(Record_vivi(campagne), 0);
    EXPECT_TRUE(righe().isEmpty());
    EXPECT_EQ(contatore(), 5);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Campagna disponibile : 6"));
}

// The save refused on the form, the fields kept: dates, customer, no lines,
// a period backwards.
TEST_F(CampagneForm, TheChecksKeepWhatWasTyped)
{
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Inserire la Data di Inizio Campagna"));
    EXPECT_TRUE(f->ME_DATAINI->hasFocus());
    servizi.prompts.calls.clear();
    enterField(f->ME_DATAINI, QStringLiteral("01032025"));
    enterField(f->ME_DATAFIN, QStringLiteral("31052025"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Selezionare il Cliente"));
    EXPECT_TRUE(f->AE_MMCC->hasFocus());
    servizi.prompts.calls.clear();
    enterField(f->AE_MMCC, QStringLiteral("3"));
    enterField(f->AE_SSSS, QStringLiteral("12"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Campagna senza dettagli"));
    EXPECT_TRUE(f->DBG_CAM->hasFocus());
    servizi.prompts.calls.clear();
    press(f->DBG_CAM, Qt::Key_F9);
    enterField(f->ME_DATAFIN, QStringLiteral("28022025"));
    press(f->ME_DATAINI, Qt::Key_F9);
    digita(0, "ARTICOLO", QStringLiteral("DADO8"));
    digita(0, "QTA", QStringLiteral("3"));
    press(f->DBG_CAM, Qt::Key_F9);
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(messaggi(),
              QStringLiteral("ATTENZIONE ! La Data di Fine Campagna è precedente alla Data di Inizio Campagna."));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Ferramenta Lodi"));
    EXPECT_EQ(f->DBG_CAM->rowCount(), 2);
    EXPECT_EQ(Record_vivi(campagne), 0);
    EXPECT_EQ(contatore(), 4);

    // The counter at its end: the numbering stage in the status bar, the
    // campaign kept; then a blank line inserted above a line without
    // quantity, the check naming the line's record.
    modifica(tab_mag, 1, {{"N_CAMPAGNA", 999999}});
    enterField(f->ME_DATAFIN, QStringLiteral("31052025"));
    servizi.prompts.calls.clear();
    QString stato;
    servizi.prompts.onCall = [&](const ui::PromptCall &) { stato = f->SB_INFO->panelText(0); };
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    servizi.prompts.onCall = {};
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE !\n\nIl numero assegnato (1000000) è inferiore o superiore al "
                                         "massimo consentito.\nImpossibile confermare la Campagna."));
    EXPECT_EQ(stato, QStringLiteral(" Assegnazione numero in corso ..."));
    EXPECT_EQ(Record_vivi(campagne), 0);
    servizi.prompts.calls.clear();
    press(f->ME_DATAINI, Qt::Key_F9);
    digita(1, "ARTICOLO", QStringLiteral("VITE10"));
    f->DBG_CAM->goToRow(0, 0);
    press(f->DBG_CAM, Qt::Key_Insert, Qt::ControlModifier);
    pump();
    press(f->DBG_CAM, Qt::Key_F9);
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Codice \"VITE10\" con qtà non specificata o minore di zero, "
                                         "alla Riga N° 3"));
}

// The lock window names what it waits for: the lines table and the
// warehouse settings of a save, the campaign being recalled.
TEST_F(CampagneForm, TheLockWindowNamesWhatItWaitsFor)
{
    struct Finestra : Finestra_blocco
    {
        QStringList *righe;
        explicit Finestra(QStringList *r) : righe(r) {}
        void Imposta_righe(const QStringList &r) override { *righe << r; }
        bool Mostra() override { return true; }
        bool Attendi(int) override { return true; }
    };
    QStringList righe;
    Ganci_lib().finestra_blocco = [&righe] { return std::make_unique<Finestra>(&righe); };
    testata();
    press(f->ED_NOTE1, Qt::Key_F9);
    digita(0, "ARTICOLO", QStringLiteral("DADO8"));
    digita(0, "QTA", QStringLiteral("4"));
    press(f->DBG_CAM, Qt::Key_F9);
    const auto salva_con = [&](const char *file, bool intera) {
        righe.clear();
        Table altro;
        altro.Open(area->anno() / file);
        ASSERT_TRUE(intera ? altro.Flock() : altro.Rlock(1));
        press(f->ME_DATAINI, Qt::Key_F10);
        pump();
    };
    salva_con("CAMPADET.DBF", true);
    EXPECT_TRUE(righe.contains(QStringLiteral("Tabella Dettagli Campagna"))) << righe.join(u'|').toStdString();
    salva_con("TAB_MAG.DBF", false);
    EXPECT_TRUE(righe.contains(QStringLiteral("Tabella Magazzino"))) << righe.join(u'|').toStdString();
    EXPECT_EQ(Record_vivi(campagne), 0);
    EXPECT_TRUE(f->ME_DATAINI->hasFocus());
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(Record_vivi(campagne), 1) << messaggi().toStdString();

    righe.clear();
    {
        Table altro;
        altro.Open(area->anno() / "CAMPAGNE.DBF");
        ASSERT_TRUE(altro.Rlock(1));
        enterField(f->AE_NUMERO, QStringLiteral("5"));
        pump();
    }
    Ganci_lib().finestra_blocco = nullptr;
    EXPECT_TRUE(righe.contains(QStringLiteral("Campagna n. 5"))) << righe.join(u'|').toStdString();
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
}

// A header append the engine refuses, and warehouse settings that cannot be
// opened again for the check, each with its own words; the latter ends the
// form.
TEST_F(CampagneForm, RefusedAppendAndSettingsThatCannotBeReopened)
{
    testata();
    press(f->ED_NOTE1, Qt::Key_F9);
    digita(0, "ARTICOLO", QStringLiteral("DADO8"));
    digita(0, "QTA", QStringLiteral("4"));
    press(f->DBG_CAM, Qt::Key_F9);
    {
        Table altro;
        altro.Open(area->anno() / "CAMPAGNE.DBF");
        ASSERT_TRUE(altro.Flock());
        press(f->ME_DATAINI, Qt::Key_F10);
        pump();
    }
    // Then the bracket tells it was abandoned.
    ASSERT_FALSE(servizi.prompts.texts().isEmpty());
    EXPECT_EQ(
        servizi.prompts.texts().first(),
        QStringLiteral("ATTENZIONE !\n\nLa Tabella Campagne è bloccata da altro utente.\nImpossibile confermare."))
        << messaggi().toStdString();
    EXPECT_TRUE(f->ME_DATAINI->hasFocus());
    EXPECT_EQ(Record_vivi(campagne), 0);
    EXPECT_EQ(contatore(), 4);
    EXPECT_EQ(f->ED_NOTE1->text(), QStringLiteral("Listino primavera"));

    servizi.prompts.calls.clear();
    const std::filesystem::path tab = area->anno() / "TAB_MAG.DBF", via = area->anno() / "TAB_MAG.VIA";
    std::filesystem::rename(tab, via);
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    std::filesystem::rename(via, tab);
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"))
        << messaggi().toStdString();
    EXPECT_EQ(FM_GESCAM, nullptr);
    EXPECT_EQ(Record_vivi(campagne), 0);
}

// A customer marked "**" takes no campaign; quantities below zero, and with
// MOD_CON2 "N" fractional ones, are refused in the cell.
TEST_F(CampagneForm, RefusedCustomerAndQuantities)
{
    enterField(f->AE_MMCC, QStringLiteral("2"));
    enterField(f->AE_SSSS, QStringLiteral("1"));
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE !\n\nImpossibile emettere Campagne per questo Cliente."));
    EXPECT_TRUE(f->AE_MMCC->text().isEmpty());
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());

    chiudi();
    modifica(tab_mag, 1, {{"MOD_CON2", "N"}});
    apri();
    servizi.prompts.calls.clear();
    press(f->ME_DATAINI, Qt::Key_F9);
    digita(0, "ARTICOLO", QStringLiteral("DADO8"));
    digita(0, "QTA", QStringLiteral("-2"));
    digita(0, "QTA", QStringLiteral("2,5"));
    digita(0, "QTA", QStringLiteral("3"));
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà Ordinata minore di zero|"
                                         "ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("3"));
}

// With ATTESCMOV "U" leaving asks; No keeps the form.
TEST_F(CampagneForm, LeavingAsksWhenTheSettingSaysSo)
{
    chiudi();
    modifica(tab_mag, 1, {{"ATTESCMOV", "U"}});
    apri();
    servizi.prompts.answers = {ui::IDNO};
    f->close();
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?"));
    ASSERT_EQ(FM_GESCAM, f);
    servizi.prompts.answers = {ui::IDYES};
    f->close();
    pump();
    EXPECT_EQ(FM_GESCAM, nullptr);
    f = nullptr;
}

// With AREASTADO "S" a composite article given a quantity on the last line
// offers its components: each gets the typed quantity times its own (0
// counts as 1). Ctrl+W takes the clipboard's lines after the question; a
// code that is no article gives no line.
TEST_F(CampagneForm, ComponentsAndClipboardLines)
{
    chiudi();
    modifica(tab_mag, 1, {{"AREASTADO", "S"}});
    Tabella artcom;
    apriTabella(artcom, QStringLiteral("ARTCOM"));
    aggiungi(articoli, {{"CODICE", "KIT1"}, {"DESC", "Kit fissaggio"}});
    aggiungi(artcom, {{"CODICEPRO", "KIT1"}, {"CODICECOM", "VITE10"}, {"QTACOM", 4}});
    aggiungi(artcom, {{"CODICEPRO", "KIT1"}, {"CODICECOM", "DADO8"}, {"QTACOM", 0}});
    apri();
    press(f->ME_DATAINI, Qt::Key_F9);
    digita(0, "ARTICOLO", QStringLiteral("KIT1"));
    servizi.prompts.answers = {ui::IDYES};
    digita(0, "QTA", QStringLiteral("2"));
    pump(5);
    EXPECT_EQ(messaggi(),
              QStringLiteral("ATTENZIONE !\n\nArticolo Composto.\n\nSi vogliono considerare anche i componenti ?"));
    const auto linee = [this] {
        QStringList r;
        Tabella &b = f->Campagna().Buffer();
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (!b.IsDeleted() && !b.GetTrimString("ARTICOLO").isEmpty())
                r << b.GetTrimString("ARTICOLO") + u' ' + QString::number(b.GetDouble("QTA"));
        }
        return r;
    };
    EXPECT_EQ(linee(), (QStringList{QStringLiteral("KIT1 2"), QStringLiteral("VITE10 8"), QStringLiteral("DADO8 2")}));
    // 2 + 2 x 4 + 2 x 1.
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("12"));

    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    QApplication::clipboard()->setText(QStringLiteral("DADO8\t5\r\nNOPE\t1\r\n"));
    f->DBG_CAM->setFocus();
    press(f->DBG_CAM, Qt::Key_W, Qt::ControlModifier);
    pump();
    EXPECT_EQ(linee(), (QStringList{QStringLiteral("KIT1 2"), QStringLiteral("VITE10 8"), QStringLiteral("DADO8 2"),
                                    QStringLiteral("DADO8 5")}))
        << messaggi().toStdString();
    EXPECT_TRUE(
        messaggi().startsWith(QStringLiteral("ATTENZIONE !\n\nImportazione dati dalla ClipBoard\n\nConfermi ?")))
        << messaggi().toStdString();
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("17"));
}

// Enter on the description of an empty line opens the article list by
// description and goes on to the quantity; a typed description is sought
// by description; the first band asks the code kind, which the list is
// given and the code column's caption shows; PN_TERMINALE takes the
// terminal chosen.
TEST_F(CampagneForm, ArticleListByDescriptionAndCodeKind)
{
    struct Richiesta
    {
        QString codice;
        int ordine, tipo;
    };
    std::vector<Richiesta> richieste;
    const auto prima = Ganci_lib().liste.articoli;
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &p) {
        richieste.push_back({p.codice, p.ordine, p.tipo_chiave});
        t.Go(2); // DADO8
        return 2;
    };
    press(f->ME_DATAINI, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_CAM;
    g->appendRow();
    g->goToRow(0, 1);
    press(g, Qt::Key_Return);
    pump();
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].ordine, 2);
    Tabella &b = f->Campagna().Buffer();
    b.Go(g->currentRecNo());
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("DADO8"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Dado 8 mm"));
    EXPECT_EQ(g->currentIndex().column(), 2);

    digita(1, "DESC", QStringLiteral("dado"));
    ASSERT_EQ(richieste.size(), 2u);
    EXPECT_EQ(richieste[1].codice, QStringLiteral("DADO"));
    EXPECT_EQ(richieste[1].ordine, 2);

    servizi.prompts.answers = {3};
    g->onBandClick(0);
    EXPECT_EQ(servizi.prompts.calls.back().captions,
              (QStringList{QStringLiteral("Codice Articolo"), QStringLiteral("Codice Articolo Fornitore"),
                           QStringLiteral("Codice Ean"), QStringLiteral("Tutti")}));
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("codice ean"));
    digita(2, "ARTICOLO", QStringLiteral("8001234"));
    ASSERT_EQ(richieste.size(), 3u);
    EXPECT_EQ(richieste[2].codice, QStringLiteral("8001234"));
    EXPECT_EQ(richieste[2].tipo, 3);

    servizi.prompts.answers = {4};
    f->PN_TERMINALE->click();
    EXPECT_EQ(f->PN_TERMINALE->text(), QStringLiteral("T4"));
    Ganci_lib().liste.articoli = prima;
}

// The new-customer button hands over to the customer form and takes the
// customer saved there; the change button hands over the chosen one and,
// with nothing saved, keeps it. A loaded campaign disables the new one.
TEST_F(CampagneForm, CustomerFormHandOver)
{
    std::vector<int> chiesti;
    int salvato = 0;
    f->Apri_cliente = [&](int record) {
        chiesti.push_back(record);
        return salvato;
    };
    salvato = 1; // Ferramenta Lodi
    f->BTR_NEWCLI->click();
    pump();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Ferramenta Lodi"));
    EXPECT_EQ(f->AE_SSSS->text(), QStringLiteral("12"));
    salvato = 0;
    f->BTR_MODCLI->click();
    pump();
    EXPECT_EQ(chiesti, (std::vector<int>{-1, 1}));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Ferramenta Lodi"));

    // Saved, then loaded: no new customer while a campaign is loaded.
    enterField(f->ME_DATAINI, QStringLiteral("01032025"));
    enterField(f->ME_DATAFIN, QStringLiteral("31052025"));
    press(f->ME_DATAINI, Qt::Key_F9);
    digita(0, "ARTICOLO", QStringLiteral("DADO8"));
    digita(0, "QTA", QStringLiteral("1"));
    press(f->DBG_CAM, Qt::Key_F9);
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(messaggi(), QString());
    enterField(f->AE_NUMERO, QStringLiteral("5"));
    pump();
    EXPECT_FALSE(f->BTR_NEWCLI->isEnabled());
    f->BTR_NEWCLI->click();
    pump();
    EXPECT_EQ(chiesti.size(), 2u);
}

// A click on each of the information box's four panels: committed and
// ordered open the article's summary of that kind, stock and availability
// the article card, the second with the campaign's customer; a blank line
// opens nothing.
TEST_F(CampagneForm, TheFourPanelsOfTheInformationBox)
{
    QStringList aperti;
    f->Apri_riepilogo = [&](const QString &codice, int genere) {
        aperti << QStringLiteral("riepilogo %1 %2").arg(codice).arg(genere);
    };
    f->Apri_scheda_articolo = [&](const QString &codice, int mmcc, int ssss) {
        aperti << QStringLiteral("scheda %1 %2/%3").arg(codice).arg(mmcc).arg(ssss);
    };
    testata();
    press(f->ED_NOTE1, Qt::Key_F9);
    digita(0, "ARTICOLO", QStringLiteral("VITE10"));
    digita(0, "QTA", QStringLiteral("10"));
    const auto clic = [](QWidget *w) {
        QMouseEvent su(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &su);
        pump();
    };
    f->DBG_CAM->goToRow(0, 0);
    pump();
    for (QLabel *l : {f->LB_D_IMPEGNATO, f->LB_D_ORDINATO, f->LB_D_GIACENZA, f->LB_D_QTADIS})
        clic(l);
    EXPECT_EQ(aperti, QStringList({QStringLiteral("riepilogo VITE10 1"), QStringLiteral("riepilogo VITE10 2"),
                                   QStringLiteral("scheda VITE10 0/0"), QStringLiteral("scheda VITE10 3/12")}));
    // The new line Enter left after the quantity has no article.
    aperti.clear();
    f->DBG_CAM->goToRow(1, 0);
    pump();
    clic(f->LB_D_IMPEGNATO);
    clic(f->LB_D_QTADIS);
    EXPECT_TRUE(aperti.isEmpty());
}

// The quantity cell takes the keys of a number of 13 with 3 decimals: a
// letter is dropped, the point becomes the decimal comma, a fourth decimal
// and a second comma are refused, a minus only in front.
TEST_F(CampagneForm, TheQuantityCellFiltersItsKeys)
{
    testata();
    press(f->ED_NOTE1, Qt::Key_F9);
    digita(0, "ARTICOLO", QStringLiteral("VITE10"));
    const struct
    {
        const char *digitato;
        const char *quantita;
    } casi[] = {{"12a.5678", "12.567"}, {"7,2,5", "7.250"}, {"3-1", "31.000"}, {"123456789012", "123456789.000"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato);
        digita(0, "QTA", QString::fromLatin1(c.digitato));
        Tabella &b = f->Campagna().Buffer();
        b.Go(1);
        EXPECT_EQ(QString::number(b.GetDouble("QTA"), 'f', 3), QString::fromLatin1(c.quantita));
    }
}
