// The document lists from the main menu: the movement forms' number
// buttons open the stock-movement and packaging-movement lists, which hand
// the chosen movement back to the form.

#include "app/u_menu.h"
#include "app_fixture.h"
#include "documents/magazzino/u_gesmov.h"
#include "documents/magazzino/u_gesmovimb.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "lists/u_listacampagne.h"
#include "support/ui_helpers.h"

#include "../lib/tabelle_prova.h"
#include "lib/archivi/sessione.h"

#include <QPushButton>
#include <QToolButton>

using namespace vorn;
using namespace vorn::test;

namespace {

// The menu is a local of each test, not a member. The fixture only sets the working area and
// closes the two movement forms if they are still open.
class MenuListeDocumenti : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    }
    void TearDown() override
    {
        for (QWidget *w : {static_cast<QWidget *>(FM_GESMOV), static_cast<QWidget *>(FM_GESMOVIMB)})
            if (w)
                w->close();
        pump();
        AppFixture::TearDown();
    }
    static QString q(const std::filesystem::path &p) { return QString::fromStdString(p.string()); }
};

TEST_F(MenuListeDocumenti, NumberButtonsOpenTheMovementLists)
{
    {
        // One row per table is enough: whichever list opens, its only row is the one that gets
        // chosen. The tables are closed with the block, before the forms use them.
        Tabella imbmov, movmag;
        apriTabella(imbmov, QStringLiteral("IMBMOV"));
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        aggiungi(imbmov, {{"NUMERO", 4}, {"DATA", QDate(2025, 3, 1)}, {"TIPO", "E"}});
        aggiungi(movmag, {{"N_REGISTRA", 9}, {"DATA_REG", QDate(2025, 3, 1)}});
    }
    TFM_MENU m;
    m.Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    // Matching revisions must be in place before the first click, as the menu checks them when an
    // item is chosen.
    Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
    for (const char *voce : {"gesmov", "GESMOVIMB"}) {
        // Voce returns a pointer that the next line dereferences, so a missing item has to end the
        // test here.
        ASSERT_TRUE(m.Voce(QString::fromLatin1(voce)));
        EXPECT_TRUE(m.Voce(QString::fromLatin1(voce))->isEnabled()) << voce;
        m.Clic_voce(QString::fromLatin1(voce));
        pump();
    }
    ASSERT_TRUE(FM_GESMOV) << servizi.prompts.texts().join("|").toStdString();
    ASSERT_TRUE(FM_GESMOVIMB) << servizi.prompts.texts().join("|").toStdString();

    struct Caso
    {
        QAbstractButton *pulsante;
        const char *lista;
    };
    // The buttons are read from the forms, so this array can be built only after both assertions
    // above have passed. Each button is paired with the object name of the list it must open.
    for (const Caso &c :
         {Caso{FM_GESMOV->BTR_NUMERO, "TFM_LISTADOCMOV"}, Caso{FM_GESMOVIMB->BTR_NUMERO, "TFM_LISTADOCIMBA"}}) {
        QString nome;
        // The handler is set up before the click, because a modal list holds up click() until it
        // is closed. It notes the list's name and presses Return on the focused widget, which
        // takes the current row and ends the list.
        driveModal({[&](QWidget *l) {
            nome = l->objectName();
            press(QApplication::focusWidget(), Qt::Key_Return);
        }});
        c.pulsante->click();
        pump();
        EXPECT_EQ(nome, QString::fromLatin1(c.lista));
    }
    // The names only show that the right lists opened; these two checks show that the chosen
    // movement came back and was loaded by each form.
    EXPECT_TRUE(FM_GESMOV->Caricato);
    EXPECT_TRUE(FM_GESMOVIMB->Movimento().Caricato());
}

// A stored movement and a job sheet handed over together: the movement is
// loaded first, so the sheet finds the form busy and is refused; both
// requests are cleared.
TEST_F(MenuListeDocumenti, StoredMovementServedBeforeAJobSheet)
{
    {
        Tabella movmag;
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        aggiungi(movmag, {{"N_REGISTRA", 9}, {"DATA_REG", QDate(2025, 3, 1)}});
    }
    TFM_MENU m;
    m.Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
    Richieste_menu &r = m.Richieste;
    // This is the record number of the only row, not its N_REGISTRA, which is 9.
    r.Rec_documento = 1;
    r.Num_scheda_officina = 1;
    r.Causale_scheda_officina = 5;
    m.Clic_voce(QStringLiteral("gesmov"));
    pump();
    ASSERT_TRUE(FM_GESMOV) << servizi.prompts.texts().join("|").toStdString();
    // The order of serving shows in the result: the movement is loaded although the last prompt is
    // a refusal. Had the sheet been served first, the form would have been free for it.
    EXPECT_TRUE(FM_GESMOV->Caricato);
    EXPECT_EQ(servizi.prompts.texts().value(servizi.prompts.texts().size() - 1),
              QStringLiteral("ATTENZIONE !\n\nLa Gestione dei Movimenti è già aperta\nin modifica di un'altro "
                             "documento.\n\nImpossibile eseguire l'operazione richiesta."));
    EXPECT_EQ(r.Rec_documento, 0);
    EXPECT_EQ(r.Num_scheda_officina, 0);
    EXPECT_EQ(r.Causale_scheda_officina, 0);
}

} // namespace
