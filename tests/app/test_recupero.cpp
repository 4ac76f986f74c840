// A workstation that died in the middle of a posting leaves its journal in
// the year folder; entering that work area (menu start or company choice)
// undoes the written records and names the document that was not saved.

#include "app_fixture.h"

#include "app/u_menu.h"
#include "app/u_selezionaditta.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "support/ui_helpers.h"

#include <QTreeWidget>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// One set of handles on the tables a posting touches. Setup, the child process and the final check
// each make their own, so the check opens the tables anew. The work area must be set before apri()
// is called.
struct Tavolo
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, testate{QStringLiteral("MOVMAG")}, righe{QStringLiteral("MOVDET")};
    bool apri() { return Apri_archivi(false, {&art, &testate, &righe}, {}, catalogo, true); }
};

} // namespace

// SetUp writes two years and one article with stock 10 and one header with total 10.
// lasciaGiornale() lets a child process die in mid-posting, the test enters the year its own way,
// and verificaAnnullata() checks that the old values are back.
class Recupero : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        scrivi_ditta(area->anni.at(0), 2024);
        scrivi_ditta(area->anno(), 2025);
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Tavolo t;
        ASSERT_TRUE(t.apri());
        t.art.AppendBlank();
        t.art.ReplaceString("CODICE", QStringLiteral("A1"));
        t.art.ReplaceDouble("GIACENZA", 10);
        t.art.Commit();
        t.testate.AppendBlank();
        t.testate.ReplaceDouble("TGEN", 10);
        t.testate.Commit();
        t.art.Unlock(0);
        t.testate.Unlock(0);
        // The session is left without an area, so that entering one is up to the code under test.
        Sessione_corrente().Area_1.clear();
        Sessione_corrente().Area_2.clear();
    }

    // A child process changes the header, appends a line and moves the
    // stock, then dies without ending its posting.
    void lasciaGiornale()
    {
        // A real process is needed so that the posting ends by death. The child leaves through
        // _exit, which runs no destructors, so reg cannot close its journal; codes 3 and 4 tell
        // which opening failed.
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
            Tavolo t;
            Registrazione reg;
            if (!t.apri() || !reg.Inizia(QStringLiteral("Fattura n° 7 del 10.03.2025"), Sessione_corrente().Area_1))
                ::_exit(3);
            t.testate.Go(1);
            // The header is handed to the posting before it is changed, while it still holds 10,
            // the value to be restored.
            reg.Prima_di_modificare(t.testate);
            t.testate.ReplaceDouble("TGEN", 999);
            t.testate.Commit();
            reg.Accoda(t.righe);
            t.righe.ReplaceDouble("QTA", 3);
            t.righe.Commit();
            t.righe.Unlock(0);
            Riga_progressivi r;
            if (!r.Apri(t.art, 1))
                ::_exit(4);
            // Brings the stock from 10 to 7 on disk; the undo must return it to 10.
            r.Somma("GIACENZA", -3);
            r.Chiudi();
            ::_exit(0);
        }
        int stato = 0;
        ::waitpid(figlio, &stato, 0);
        // Without this check, a child that failed early would look like a posting that had been
        // undone.
        ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << stato;
        ASSERT_EQ(giornali(), 1);
    }

    int giornali() const { return int(QDir(q(area->anno())).entryList({QStringLiteral("_REG*")}).size()); }

    void verificaAnnullata()
    {
        EXPECT_TRUE(servizi.prompts.texts().join(u'|').contains(
            QStringLiteral("Il documento Fattura n° 7 del 10.03.2025 non è stato registrato")))
            << servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(giornali(), 0);
        Tavolo t;
        ASSERT_TRUE(t.apri());
        t.art.Go(1);
        EXPECT_DOUBLE_EQ(t.art.GetDouble("GIACENZA"), 10);
        t.testate.Go(1);
        EXPECT_DOUBLE_EQ(t.testate.GetDouble("TGEN"), 10);
        t.righe.Go(1);
        // The appended line is not removed physically: its record is still there, marked as
        // deleted.
        EXPECT_TRUE(t.righe.IsDeleted());
    }
};

TEST_F(Recupero, MenuStartInTheWorkAreaUndoesTheDeadPosting)
{
    lasciaGiornale();
    Sessione_corrente().Area_comune_2 = q(area->aree.common2);
    // Records the area as the current one, which is where the menu then starts.
    Scrivi_area_corrente(q(area->anno()), q(area->ditta));
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    EXPECT_EQ(std::filesystem::path(Sessione_corrente().Area_1.toStdString()), area->anno());
    verificaAnnullata();
}

TEST_F(Recupero, CompanyChoiceUndoesTheDeadPostingOfTheChosenYear)
{
    Sessione_corrente().Revisione_programma = QStringLiteral("2.96A");
    lasciaGiornale();
    TFM_SELEZIONADITTA *scelta = ui::openUncounted(FM_SELEZIONADITTA);
    scelta->Azzera_variabili();
    QTreeWidget *t = scelta->DTL_DITTE;
    ASSERT_EQ(t->topLevelItemCount(), 1);
    ASSERT_EQ(t->topLevelItem(0)->childCount(), 2);
    // The other year has nothing to undo: its journal stays where it is.
    t->setCurrentItem(t->topLevelItem(0)->child(0));
    ASSERT_TRUE(scelta->Scegli());
    pump();
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    EXPECT_EQ(giornali(), 1);

    scelta = ui::openUncounted(FM_SELEZIONADITTA);
    scelta->Azzera_variabili();
    // Child 1 is the year holding the journal; the first choice, child 0, had left it untouched
    // and shown no message.
    scelta->DTL_DITTE->setCurrentItem(scelta->DTL_DITTE->topLevelItem(0)->child(1));
    ASSERT_TRUE(scelta->Scegli());
    pump();
    EXPECT_EQ(std::filesystem::path(Sessione_corrente().Area_1.toStdString()), area->anno());
    verificaAnnullata();
}
