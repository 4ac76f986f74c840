// Every master-data window and service list opens from its menu item.

#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/u_menu.h"
#include "platform/table/table.h"

#include "lib/archivi/sessione.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "masterdata/articoli_mezzi/u_gesartvar.h"
#include "masterdata/articoli_mezzi/u_gesimb.h"
#include "masterdata/clienti_fornitori/u_gesage.h"
#include "masterdata/clienti_fornitori/u_gescli.h"
#include "masterdata/clienti_fornitori/u_gesfor.h"
#include "masterdata/codici/u_gesalb.h"
#include "masterdata/codici/u_gesaut.h"
#include "masterdata/codici/u_gesban.h"
#include "masterdata/codici/u_gesgru.h"
#include "masterdata/codici/u_gesmec.h"
#include "masterdata/codici/u_gestru.h"
#include "masterdata/codici/u_gesvet.h"
#include "masterdata/comune/u_liste_servizio.h"
#include "masterdata/regole/u_gesclasco.h"
#include "masterdata/regole/u_gespro.h"
#include "masterdata/regole/u_segescom.h"
#include "masterdata/regole/u_segeslav.h"
#include "masterdata/regole/u_segesstacf.h"
#include "masterdata/regole/u_segesstamag.h"
#include "masterdata/regole/u_segestippro.h"
#include "platform/report/report.h"
#include "support/ui_helpers.h"
#include "workshop/u_semecpre.h"
#include <QLineEdit>
#include <QPointer>
#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Gives each test its own shown menu, bound to the fixture's working area, with report output
// diverted to a counter. Setup and teardown mirror each other: what SetUp replaces outside the
// fixture, the report hook, TearDown puts back before the fixture goes.
class MenuAnagrafiche : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        // The items need a working area: with Area_1 empty they answer with a prompt to select the
        // company and open nothing, as the refusal test below shows.
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // Archives and program are put on the same revision, so no item is held back by a revision
        // difference.
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // setDeviceHook returns the hook it replaces, kept for TearDown. The new one draws
        // nothing: it adds one to stampe and returns true, so a list can run to its end without a
        // printer.
        vecchio = report::Report::setDeviceHook([this](report::Report &, const report::PageList &, const QString &) {
            ++stampe;
            return true;
        });
    }
    void TearDown() override
    {
        // The installed hook captures this, so it must be gone before the fixture is destroyed.
        // The pump then handles pending events while the menu still exists, and only after that is
        // the menu destroyed.
        report::Report::setDeviceHook(vecchio);
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<TFM_MENU> menu;
    report::Report::DeviceHook vecchio;
    int stampe = 0;
};

// Turns a form pointer of whatever class into a QWidget pointer, so that one table can hold
// lookups for unrelated form classes. A null slot stays null. It needs the full class definition
// of T for the conversion, hence a header for each form.
template <class T> QWidget *aperta(T *&slot)
{
    return slot;
}

TEST_F(MenuAnagrafiche, EachWindowOpensFromItsItemOnce)
{
    // Each entry pairs an item name, spelled with the case the menu is asked for, with a lookup of
    // the global form pointer. The lookup is a function and not a stored pointer because the
    // global changes between the calls: set after the click, null after the close.
    const std::vector<std::pair<const char *, std::function<QWidget *()>>> voci{
        {"gesvet", [] { return aperta(FM_GESVET); }},           {"gesage", [] { return aperta(FM_GESAGE); }},
        {"MAGESAUT", [] { return aperta(FM_GESAUT); }},         {"GESALB", [] { return aperta(FM_GESALB); }},
        {"GESTRU", [] { return aperta(FM_GESTRU); }},           {"SEGESCOM", [] { return aperta(FM_SEGESCOM); }},
        {"SEGESSTACF", [] { return aperta(FM_SEGESSTACF); }},   {"MAGESBAN", [] { return aperta(FM_GESBAN); }},
        {"GESCLASCO", [] { return aperta(FM_GESCLASCO); }},     {"VA_GESTIONE", [] { return aperta(FM_GESARTVAR); }},
        {"GESIMB", [] { return aperta(FM_GESIMB); }},           {"SEGESLAV", [] { return aperta(FM_SEGESLAV); }},
        {"SEGESTIPPRO", [] { return aperta(FM_SEGESTIPPRO); }}, {"SEGESSTAMAG", [] { return aperta(FM_SEGESSTAMAG); }},
        {"gesgru", [] { return aperta(FM_GESGRU); }},           {"gesmec", [] { return aperta(FM_GESMEC); }},
        {"gesart", [] { return aperta(FM_GESART); }},           {"menu_magespro", [] { return aperta(FM_GESPRO); }},
        {"SEMECPRE", [] { return aperta(FM_SEMECPRE); }},
    };
    for (const auto &[voce, forma] : voci) {
        menu->Clic_voce(QString::fromLatin1(voce));
        pump();
        QWidget *f = forma();
        // A null form ends the test here, since the next lines dereference it. The prompt texts go
        // into the message because a refused item explains itself there.
        ASSERT_TRUE(f) << voce << " " << servizi.prompts.texts().join('|').toStdString();
        EXPECT_TRUE(f->isVisible()) << voce;
        EXPECT_EQ(Form_aperte(), 1) << voce;
        // The item of an open window brings it forward, nothing more.
        menu->Clic_voce(QString::fromLatin1(voce));
        EXPECT_EQ(Form_aperte(), 1) << voce;
        f->close();
        pump();
        // The close is complete once events have run: the global is null again and the count is
        // back to 0. The next entry relies on this, as it expects exactly one open form after its
        // own click.
        EXPECT_EQ(forma(), nullptr) << voce;
        EXPECT_EQ(Form_aperte(), 0) << voce;
    }
    // The prompts are not cleared inside the loop, so a message raised by any of the windows, on
    // opening or closing, is still in the list here.
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join('|').toStdString();
}

TEST_F(MenuAnagrafiche, AnArticleHandedOverOpensInViewMode)
{
    {
        // The table lives in its own block, so it is gone before the menu opens the article
        // window. Append order fixes the record numbers: PRIMO is record 1 and SECONDO is record
        // 2.
        Table t;
        t.Open(area->anno() / "ARTICOLI.DBF");
        for (const char *c : {"PRIMO", "SECONDO"}) {
            t.AppendBlank();
            t.ReplaceString("CODICE", QString::fromLatin1(c));
            t.ReplaceString("DESC", QStringLiteral("Articolo ") + QString::fromLatin1(c));
            t.Commit();
        }
    }
    // The request carries a record number, not a code: 2 must bring up SECONDO. A window that
    // ignored the request or took the first record would fail the code check below.
    menu->Richieste.Rec_articolo = 2;
    menu->Clic_voce(QStringLiteral("gesart"));
    pump();
    ASSERT_TRUE(FM_GESART);
    EXPECT_EQ(FM_GESART->findChild<QLineEdit *>(QStringLiteral("ED_CODICE"))->text(), QStringLiteral("SECONDO"));
    EXPECT_TRUE(FM_GESART->Record_caricato);
    EXPECT_FALSE(FM_GESART->Scheda_modificabile);
    // The request is used up by the opening: back at 0, it cannot be served a second time by a
    // later click.
    EXPECT_EQ(menu->Richieste.Rec_articolo, 0);
    FM_GESART->close();
    pump();
}

// A request handed to an item whose opening is refused stays as it was
// written, for every handler that serves one but the statement of account;
// the next request of its kind writes it anew.
TEST_F(MenuAnagrafiche, ARefusedOpeningKeepsTheRequest)
{
    Richieste_menu &r = menu->Richieste;
    // All the values are nonzero or non-empty, so a handler that cleared one of them would be
    // noticed. Of Dati_nuovo_cliente, elements 0 and 14 stand in for the array.
    r.Rec_clifor = 5;
    r.Dati_nuovo_cliente[0] = QStringLiteral("ROSSI");
    r.Dati_nuovo_cliente[14] = QStringLiteral("3");
    r.Rec_documento = 7;
    r.Num_scheda_officina = 2;
    r.Causale_scheda_officina = 4;
    r.Num_contratto_officina = 9;
    r.Imballi_mmcc = 1;
    r.Imballi_ssss = 2;
    r.Imballi_lista = QStringLiteral("IMB");
    r.Num_ristampa = 125;
    r.Causale_ristampa = 3;
    // These four are globals outside Richieste_menu, so a new menu does not reset them; the end of
    // the test does it by hand.
    Scheda_articolo = QStringLiteral("VITE");
    Scheda_mmcc_cliente = 1;
    Scheda_ssss_cliente = 2;
    Scheda_deposito = 3;
    // From here on the name area means this saved string and hides the fixture's member. Clearing
    // Area_1 is what makes the items below refuse.
    const QString area = Sessione_corrente().Area_1;
    Sessione_corrente().Area_1.clear();
    // After each click the whole set of requests is compared, not just the one the item serves, so
    // an item that touched another's request would fail too.
    for (const char *voce : {"gescli", "gesfor", "gesfat", "gesmov", "gesddt", "gesric", "gesorc", "gesoff",
                             "GESMOVIMB", "SSFATRIS", "SSDDTRIS", "SSORDCCOR", "SSMOVSART"}) {
        SCOPED_TRACE(voce);
        // Without this the list would grow by one text per item, and the comparison with a list of
        // exactly one prompt would hold for the first item only.
        servizi.prompts.calls.clear();
        menu->Clic_voce(QString::fromLatin1(voce));
        pump();
        EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Selezionare la Ditta di lavoro")});
        EXPECT_EQ(Form_aperte(), 0);
        EXPECT_EQ(r.Rec_clifor, 5);
        EXPECT_EQ(r.Dati_nuovo_cliente[0], QStringLiteral("ROSSI"));
        EXPECT_EQ(r.Dati_nuovo_cliente[14], QStringLiteral("3"));
        EXPECT_EQ(r.Rec_documento, 7);
        EXPECT_EQ(r.Num_scheda_officina, 2);
        EXPECT_EQ(r.Causale_scheda_officina, 4);
        EXPECT_EQ(r.Num_contratto_officina, 9);
        EXPECT_EQ(r.Imballi_mmcc, 1);
        EXPECT_EQ(r.Imballi_ssss, 2);
        EXPECT_EQ(r.Imballi_lista, QStringLiteral("IMB"));
        EXPECT_EQ(r.Num_ristampa, 125);
        EXPECT_EQ(r.Causale_ristampa, 3);
        EXPECT_EQ(Scheda_articolo, QStringLiteral("VITE"));
        EXPECT_EQ(Scheda_mmcc_cliente, 1);
        EXPECT_EQ(Scheda_ssss_cliente, 2);
        EXPECT_EQ(Scheda_deposito, 3);
    }
    // The statement of account takes its customer in every case: refused,
    // the request is gone.
    servizi.prompts.calls.clear();
    menu->Clic_voce(QStringLiteral("SSFATEST"));
    pump();
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Selezionare la Ditta di lavoro")});
    EXPECT_EQ(Form_aperte(), 0);
    // Only the two customer codes are consumed by the refusal. They were still 1 and 2 after the
    // last pass of the loop, so it is this item that brings them to 0.
    EXPECT_EQ(Scheda_mmcc_cliente, 0);
    EXPECT_EQ(Scheda_ssss_cliente, 0);
    // The checks since the area was cleared are all EXPECT, which let the test go on after a
    // failure, so the restore is reached and the following tests find the session and the globals
    // as before.
    Sessione_corrente().Area_1 = area;
    Scheda_articolo.clear();
    Scheda_mmcc_cliente = Scheda_ssss_cliente = Scheda_deposito = 0;
}

// Once the menu has waited, the article card stands built: its item takes
// it, another is made after its close, and leaving the program neither asks
// about it nor leaves it behind.
TEST_F(MenuAnagrafiche, TheArticleCardIsBuiltAheadAndLeavingIgnoresIt)
{
    // spareDelayMs returns a reference to the shared setting, so the old value is kept and written
    // back at the end. With a delay of 0 the spare scheduled next is already built after one pump.
    const int attesa = ui::spareDelayMs();
    ui::spareDelayMs() = 0;
    ui::scheduleSpares();
    pump();
    TFM_GESART *riserva = ui::spareOf<TFM_GESART>();
    ASSERT_TRUE(riserva);
    EXPECT_EQ(riserva->parentWidget(), menu.get());
    // The count is taken with the spare already standing. The click must raise it by one, which
    // shows that a spare is not counted as open until its item takes it.
    const int aperte = ui::formsOpen();
    menu->Clic_voce(QStringLiteral("gesart"));
    pump();
    // Comparing the pointers proves that the window shown is the one built ahead and not a second
    // instance.
    EXPECT_EQ(FM_GESART, riserva);
    EXPECT_EQ(ui::formsOpen(), aperte + 1);
    FM_GESART->close();
    pump(5);
    // A QPointer turns null when its object is destroyed, so it can still be asked after the menu
    // has closed; a plain pointer would dangle.
    const QPointer<TFM_GESART> seconda = ui::spareOf<TFM_GESART>().data();
    ASSERT_TRUE(seconda);
    EXPECT_EQ(ui::formsOpen(), aperte);

    // The number of prompts is compared before and after, so earlier ones do not matter: closing
    // the menu with a spare standing must add none.
    const size_t domande = servizi.prompts.calls.size();
    menu->close();
    EXPECT_EQ(servizi.prompts.calls.size(), domande);
    EXPECT_TRUE(seconda.isNull());
    // The session is shared beyond this fixture, so the flag that marks the program as closing is
    // put back to false before teardown and later tests.
    Sessione_corrente().Chiusura_programma = false;
    ui::spareDelayMs() = attesa;
}

TEST_F(MenuAnagrafiche, ServiceListsPrintFromTheirItems)
{
    for (const char *voce : {"SE_SSBATO", "SE_SSCODE", "SE_SSTAIV", "SE_SSTACP"}) {
        menu->Clic_voce(QString::fromLatin1(voce));
        pump();
    }
    // Each of the four items must reach the print hook exactly once, which gives 4, and no window
    // or global form pointer may be left behind.
    EXPECT_EQ(stampe, 4);
    EXPECT_EQ(Form_aperte(), 0);
    EXPECT_FALSE(FM_SSBATO || FM_SSCODE || FM_SSTAIV || FM_SSTACP);
}

// A request while the open form shows a record, even one held elsewhere and
// so read-only, is refused: the shown record stays.
TEST_F(MenuAnagrafiche, ARequestIsRefusedWhileTheFormShowsARecord)
{
    {
        // The account codes tie the tables together: AU_MCC1 is 1101, the MMCC of both customers,
        // and AU_MCF1 is 4001, that of both suppliers. Two rows each give a record 1 to show and a
        // record 2 to request.
        Tabella aut, cli, forn;
        apriTabella(aut, QStringLiteral("TAB_AUT"));
        aggiungi(aut, {{"AU_MCC1", 1101}, {"AU_MCF1", 4001}});
        apriTabella(cli, QStringLiteral("CLIENTI"));
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 1}, {"RAG_SOC", "Bar Centrale"}});
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 2}, {"RAG_SOC", "Edilizia Monti"}});
        apriTabella(forn, QStringLiteral("FORNITOR"));
        aggiungi(forn, {{"MMCC", 4001}, {"SSSS", 1}, {"RAG_SOC", "Ferramenta Rossi"}});
        aggiungi(forn, {{"MMCC", 4001}, {"SSSS", 2}, {"RAG_SOC", "Legnami Bassi"}});
    }
    struct Caso
    {
        const char *voce, *tabella, *nome;
        // Both forms share the base TFM_ANAGRAFICA_CONTO, so one loop body serves them. The
        // function is called after the click, since the global is still null when the array is
        // built.
        std::function<TFM_ANAGRAFICA_CONTO *()> form;
    };
    const Caso casi[] = {
        {"gescli", "CLIENTI", "Clienti", [] { return static_cast<TFM_ANAGRAFICA_CONTO *>(FM_GESCLI); }},
        {"gesfor", "FORNITOR", "Fornitori", [] { return static_cast<TFM_ANAGRAFICA_CONTO *>(FM_GESFOR); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.voce);
        menu->Clic_voce(QString::fromLatin1(c.voce));
        pump();
        TFM_ANAGRAFICA_CONTO *form = c.form();
        ASSERT_TRUE(form) << servizi.prompts.texts().join('|').toStdString();
        Tabella altra;
        apriTabella(altra, QString::fromLatin1(c.tabella));
        // The lock is taken through a second table object before the form loads record 1. The form
        // therefore shows the record with saving disabled, which the two assertions below confirm
        // before the real check starts.
        ASSERT_TRUE(altra.Rlock(1)); // held by another workstation: shown read-only
        form->Carica_scheda(1);
        ASSERT_TRUE(form->Record_caricato);
        ASSERT_FALSE(form->Abilita_salvataggio);
        servizi.prompts.calls.clear();
        menu->Richieste.Rec_clifor = 2;
        menu->Clic_voce(QString::fromLatin1(c.voce));
        pump();
        EXPECT_EQ(servizi.prompts.texts(),
                  QStringList{QStringLiteral("ATTENZIONE !\n\nLa Gestione %1 è già aperta\nin modifica di "
                                             "un'altro codice.\n\nImpossibile eseguire l'operazione richiesta.")
                                  .arg(QString::fromLatin1(c.nome))});
        EXPECT_EQ(form->Record_corrente, 1u);
        // Unlike a refusal for want of a working area, this one uses up the request: record 1
        // stays on screen and the 2 is dropped, so it does not come back once the form is free.
        EXPECT_EQ(menu->Richieste.Rec_clifor, 0);
        altra.Unlock(0);
        form->close();
        pump();
    }
}

} // namespace
