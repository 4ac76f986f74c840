// Vehicle models list and silent search over the caller's MEZZI table of a
// fresh work area: the opener's direct hit, seeking and choosing, the
// refusal of blocked and deactivated models, the Ctrl+S result painted for
// deactivated models, the supplier column and the per-user layout.

#include "lib/documenti/base/mezzi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "liste_fixture.h"
#include "lists/u_filtroricerche.h"
#include "lists/u_listamezzi.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>

#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fills a MEZZI table with five vehicle models and checks how one of them is found and chosen, or
// refused. Apri_lista_mezzi is tried in two ways: with its list replaced by a hook, to see whether
// and where the list would open, and with the real form driven by steps queued through nella_lista
// before the call. Trova_mezzo is tested with no form at all. The list works on the caller's own
// table, so the tests follow the user's position by reading that table, and a chosen model comes
// back as its record number, with 0 for none.
struct Mezzo
{
    const char *codice, *desc, *marca;
    double giacenza;
    // "bl" marks a blocked model. BLO1 is both blocked and deactivated, so it can raise two
    // messages, while DIS1 is only deactivated and raises one.
    const char *statusd;
    // The sense of attivo is reversed: 0 is an active model, shown as "Si", and 1 a deactivated
    // one, shown as "No". The pair mmcc and ssss is the key of the supplier, zero when there is
    // none.
    int attivo, mmcc, ssss;
};

// Record numbers follow this order.
const Mezzo kMezzi[] = {
    {"ABC", "SCOOTER 125", "PIAGGIO", 2.5, "", 0, 40, 1},  {"ABCD", "SCOOTER 150", "PIAGGIO", 3, "", 0, 0, 0},
    {"BLO1", "MOTO BLOCCATA", "DUCATI", 0, "bl", 1, 0, 0}, {"DIS1", "MOTO SPENTA", "DUCATI", 1, "", 1, 0, 0},
    {"ZETA", "QUAD 500", "POLARIS", 0, "", 0, 0, 0},
};

class ListaMezzi : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        apri(mezzi);
        // Appending in array order gives record numbers 1 to 5, which the tests compare with
        // directly: ABC is 1 and ZETA is 5.
        for (const Mezzo &m : kMezzi) {
            mezzi.AppendBlank();
            mezzi.ReplaceString("CODICE", QString::fromLatin1(m.codice));
            mezzi.ReplaceString("DESC", QString::fromLatin1(m.desc));
            mezzi.ReplaceString("MARCA", QString::fromLatin1(m.marca));
            mezzi.ReplaceDouble("GIACENZA", m.giacenza);
            mezzi.ReplaceString("STATUSD", QString::fromLatin1(m.statusd));
            mezzi.ReplaceLong("ATTIVO", m.attivo);
            mezzi.ReplaceLong("MMCC_FORAB", m.mmcc);
            mezzi.ReplaceLong("SSSS_FORAB", m.ssss);
            mezzi.Commit();
        }
        mezzi.Unlock(0);
    }
    // Valid only inside a queued step: the form pointer is null once the list has closed.
    static ui::DataGrid *griglia() { return FM_LISTAMEZZI->DBG_LIS; }
    static ui::DataGrid *risultato() { return FM_LISTAMEZZI->DBG_SQL; }
    // Changes column without leaving the current row. With no current row the index gives -1,
    // which max turns into row 0. The focus then goes to the grid, so that the keys typed next
    // reach it.
    static void su_colonna(const char *nome)
    {
        ui::DataGrid *g = griglia();
        g->setCurrentIndex(
            g->model()->index(std::max(0, g->currentIndex().row()), g->columnByName(QString::fromLatin1(nome))));
        focusOn(g);
    }
    static QString cella(ui::DataGrid *g, int riga, const char *colonna)
    {
        return g->model()->index(riga, g->columnByName(QString::fromLatin1(colonna))).data().toString();
    }
    static QString cella_corrente(const char *colonna)
    {
        return cella(griglia(), griglia()->currentIndex().row(), colonna);
    }
    // Reads the caller's table and not the grid, so it shows that moving in the list moves the
    // table too.
    QString codice() { return mezzi.GetTrimString("CODICE"); }

    Tabella mezzi{QStringLiteral("MEZZI")};
    // Opened only by the supplier test; in the others the list has to work with this table closed.
    Tabella fornitori{QStringLiteral("FORNITOR")};
};

} // namespace

TEST_F(ListaMezzi, OpenerHitsExactKeysAndOpensTheListWhereItsSeekLands)
{
    struct Caso
    {
        const char *testo;
        int ordine;
        bool sempre;
        // With the hook always answering 0, a number other than 0 can only come from a direct hit
        // that skipped the list.
        int risultato;     // with the list left by Esc
        const char *lista; // record shown by the list ("" = not shown)
    };
    const Caso casi[] = {
        {"ABC", 1, false, 1, ""},                // exact code: no list
        {"AB", 1, false, 0, "ABC"},              // beginning of a code
        {"ABC", 1, true, 0, "ABC"},              // list forced
        {"SCOOTER 150", 2, false, 2, ""},        // the whole description
        {"SCOOTER", 2, false, 0, "SCOOTER 125"}, // partial description
        {"ZZZ", 1, false, 0, "ABC"},             // past every code: the first
        {"C", 1, false, 0, "ABC"},               // begins no code: the first
        {"", 1, false, 0, "ABC"},
    };
    for (const Caso &c : casi) {
        // Starts empty at each pass, so it is still empty after the call if the list was never
        // asked for.
        QString visto;
        // Replaces the form: it notes the record on which the list would open and answers 0, as
        // Esc does. For "AB" no code is equal, the seek lands on ABC, the hook sees "ABC" and the
        // result is 0.
        Ganci_lib().liste.mezzi = [&](Tabella &t, Parametri_lista_mezzi &) {
            // Reads the field that the case searches, so the expected text can be a code in order
            // 1 and a description in order 2.
            visto = t.GetTrimString(c.ordine == 2 ? "DESC" : "CODICE");
            return 0;
        };
        EXPECT_EQ(Apri_lista_mezzi(mezzi, nullptr, QString::fromLatin1(c.testo), c.ordine, c.sempre, false),
                  c.risultato)
            << c.testo;
        EXPECT_EQ(visto, QString::fromLatin1(c.lista)) << c.testo;
    }
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

TEST_F(ListaMezzi, BlockedAndDeactivatedModelsFoundDirectlyAreRefusedUnlessChecksAreOff)
{
    // Should the list be opened after a refusal, it chooses nothing, so the 0 below is not
    // affected by it.
    Ganci_lib().liste.mezzi = [](Tabella &, Parametri_lista_mezzi &) { return 0; };
    EXPECT_EQ(Apri_lista_mezzi(mezzi, nullptr, QStringLiteral("BLO1"), 1, false, false), 0);
    // A direct hit reports every reason for the refusal: BLO1 gives the blocked message and then
    // the deactivated one.
    EXPECT_EQ(messaggi(), (QStringList{QStringLiteral("ATTENZIONE ! Mezzo non selezionabile"),
                                       QStringLiteral("ATTENZIONE ! Mezzo disattivato")}));
    EXPECT_EQ(codice(), QStringLiteral("BLO1")); // left on the refused model
    // The last argument switches the checks off: the same model is now accepted as record 3, and
    // DIS1 as record 4. The message count below stays at 2, so nothing new was shown.
    EXPECT_EQ(Apri_lista_mezzi(mezzi, nullptr, QStringLiteral("BLO1"), 1, false, true), 3);
    EXPECT_EQ(Apri_lista_mezzi(mezzi, nullptr, QStringLiteral("DIS1"), 1, false, true), 4);
    EXPECT_EQ(messaggi().size(), 2);
}

TEST_F(ListaMezzi, UserSeeksTheDescriptionAndChoosesWithEnterAndQuantitiesShowTrimmed)
{
    QString stato, titolo, aperta;
    nella_lista({[&](QWidget *m) {
        // Title, status bar and position are copied out during the step, since the form no longer
        // exists when the call returns.
        titolo = m->windowTitle();
        stato = FM_LISTAMEZZI->SB_INFO->simpleText();
        // The list opened in order 2 puts the focus on the description, so the text typed next
        // searches descriptions.
        EXPECT_EQ(griglia()->focusedColumn(), griglia()->columnByName(QStringLiteral("DBG_LISDESC")));
        aperta = codice();
        type(nullptr, QStringLiteral("quad"));
        press(nullptr, Qt::Key_Return); // keeps the record reached
        EXPECT_EQ(codice(), QStringLiteral("ZETA"));
        press(nullptr, Qt::Key_Return); // chooses it
    }});
    // "MOTO" is not a whole description, so the list opens. Of the two that begin with it, MOTO
    // BLOCCATA comes before MOTO SPENTA, hence BLO1 as the starting record.
    EXPECT_EQ(Apri_lista_mezzi(mezzi, nullptr, QStringLiteral("MOTO"), 2, false, false), 5);
    EXPECT_EQ(titolo, QStringLiteral(" Mezzi"));
    EXPECT_EQ(stato, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata"));
    EXPECT_EQ(aperta, QStringLiteral("BLO1")); // MOTO BLOCCATA, first from MOTO
    EXPECT_EQ(mezzi.RecNo(), 5u);
    EXPECT_EQ(FM_LISTAMEZZI, nullptr);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

TEST_F(ListaMezzi, QuantitiesDropZeroDecimalsAndZeroShowsNothing)
{
    std::map<QString, QString> giacenza, attivo;
    nella_lista({[&](QWidget *) {
        // Moves through the rows one by one because cella_corrente reads the current row. The
        // values are stored by code, so the checks do not depend on the order of the rows.
        for (int i = 0; i < 5; ++i) {
            griglia()->setCurrentIndex(griglia()->model()->index(i, 0));
            giacenza[cella_corrente("DBG_LISCODICE")] = cella_corrente("DBG_LISGIACENZA");
            attivo[cella_corrente("DBG_LISCODICE")] = cella_corrente("DBG_LISATTIVO");
        }
        press(nullptr, Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_mezzi(mezzi, nullptr, {}, 1, true, true), 0);
    EXPECT_EQ(giacenza[QStringLiteral("ABC")], QStringLiteral("2,5"));
    EXPECT_EQ(giacenza[QStringLiteral("ABCD")], QStringLiteral("3"));
    EXPECT_EQ(giacenza[QStringLiteral("ZETA")], QString());
    // ABC holds 0 in ATTIVO and shows "Si", DIS1 holds 1 and shows "No".
    EXPECT_EQ(attivo[QStringLiteral("ABC")], QStringLiteral("Si"));
    EXPECT_EQ(attivo[QStringLiteral("DIS1")], QStringLiteral("No"));
}

TEST_F(ListaMezzi, InTheListABlockedModelShowsOnlyItsFirstMessageAndTheListStays)
{
    bool aperta = false;
    QString dopo;
    QColor colore_bloccato, colore_attivo;
    nella_lista({[&](QWidget *m) {
        su_colonna("DBG_LISCODICE");
        type(nullptr, QStringLiteral("blo"));
        press(nullptr, Qt::Key_Return);
        // Taken while BLO1 is the current row; row 0 is ABC, an active model, which must have no
        // colour of its own.
        colore_bloccato = FM_LISTAMEZZI->Colore_riga(griglia(), griglia()->currentIndex().row());
        colore_attivo = FM_LISTAMEZZI->Colore_riga(griglia(), 0);
        // The first Enter only closed the seek box on BLO1; this one tries to choose it. The list
        // must stay open on the same record, which is what the next two lines note down.
        press(nullptr, Qt::Key_Return); // refused
        aperta = m->isVisible();
        dopo = codice();
        press(nullptr, Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_mezzi(mezzi, nullptr, QStringLiteral("A"), 1, true, false), 0);
    EXPECT_TRUE(aperta);
    EXPECT_EQ(dopo, QStringLiteral("BLO1"));
    // Inside the list the first reason is enough, whereas the opener's direct hit on the same
    // model gives both messages.
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE ! Mezzo non selezionabile")});
    EXPECT_EQ(colore_bloccato, QColor(255, 225, 225)); // deactivated too
    EXPECT_FALSE(colore_attivo.isValid());
    EXPECT_TRUE(mezzi.Eof()); // Esc: where the list's close left it
}

TEST_F(ListaMezzi, CtrlSResultPaintsDeactivatedModelsAndRefusesThemKeepingTheResultOpen)
{
    QStringList righe;
    QString giacenza_sql, stato_sql;
    QColor colore;
    bool ancora_risultato = false;
    nella_lista({[&](QWidget *) {
        su_colonna("DBG_LISDESC");
        // The key event carries the control character that a real keyboard sends with Ctrl+S, so
        // the grid sees the same event as from a user.
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // The search runs on the focused column, the description, and so finds the two models
        // whose description contains "moto".
        type(nullptr, QStringLiteral("moto"));
        press(nullptr, Qt::Key_Return);
        ASSERT_TRUE(FM_LISTAMEZZI->Risultato_visibile());
        stato_sql = FM_LISTAMEZZI->SB_INFO->simpleText();
        for (int i = 0; i < risultato()->model()->rowCount(); ++i)
            righe << cella(risultato(), i, "DBG_LISCODICE");
        // MOTO SPENTA, second by description.
        risultato()->setCurrentIndex(risultato()->model()->index(1, 0));
        colore = FM_LISTAMEZZI->Colore_riga(risultato(), 1);
        giacenza_sql = cella(risultato(), 1, "DBG_LISGIACENZA");
        // DIS1 is refused, and the result must keep both its place and the focus so that the user
        // can pick another row.
        press(risultato(), Qt::Key_Return);
        ancora_risultato = FM_LISTAMEZZI->Risultato_visibile() && risultato()->hasFocus();
        // Esc goes back one level at a time: the first closes the result, the one sent to the grid
        // below closes the list.
        press(risultato(), Qt::Key_Escape); // back to the list
        EXPECT_FALSE(FM_LISTAMEZZI->Risultato_visibile());
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_mezzi(mezzi, nullptr, {}, 2, true, false), 0);
    // Sorted by the searched description: MOTO BLOCCATA, then MOTO SPENTA.
    EXPECT_EQ(righe, (QStringList{QStringLiteral("BLO1"), QStringLiteral("DIS1")}));
    EXPECT_EQ(stato_sql, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona"));
    EXPECT_EQ(colore, QColor(255, 225, 225));
    // DIS1 has a stock of 1, so the empty cell cannot be a hidden zero: the value is missing from
    // the result.
    EXPECT_EQ(giacenza_sql, QString()); // stock is not selected
    EXPECT_TRUE(ancora_risultato);
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE ! Mezzo disattivato")});
}

// The advanced filter copies only the shown columns: with "Attivo" hidden
// its result has no deactivation mark to paint.
TEST_F(ListaMezzi, AdvancedFilterResultPaintsDeactivatedModelsOnlyWithAttivoShown)
{
    QColor colore;
    nella_lista({[&](QWidget *) {
        // The steps for the dialog are registered before the menu entry is triggered, because the
        // trigger does not return until the modal dialog has closed.
        driveModal({[&](QWidget *d) {
            auto *f = static_cast<TFM_FILTRORICERCHE *>(d);
            // The condition picks one deactivated model, so a missing colour cannot come from
            // having landed on an active one.
            f->MEMO_FILTRO->setPlainText(QStringLiteral("CODICE='DIS1'"));
            ASSERT_TRUE(f->Applica_condizione());
            f->Cambia_posizione(0);
            f->Conferma();
        }});
        FM_LISTAMEZZI->Voce_menu(QStringLiteral("MENU_FILAVA"))->trigger();
        ASSERT_TRUE(FM_LISTAMEZZI->Risultato_visibile());
        ASSERT_EQ(risultato()->model()->rowCount(), 1);
        colore = FM_LISTAMEZZI->Colore_riga(risultato(), 0);
        press(risultato(), Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_mezzi(mezzi, nullptr, {}, 1, true, false), 0);
    // The same model is painted in the Ctrl+S result; here the mark was not copied, so the row has
    // nothing to be coloured by.
    EXPECT_FALSE(colore.isValid());
}

TEST_F(ListaMezzi, SupplierColumnShownFromTheLayoutReadsTheSupplierAndLayoutIsRestored)
{
    apri(fornitori);
    fornitori.AppendBlank();
    // 40 and 1 are the supplier key held by ABC, the first model. ABCD has zeros there and must
    // show an empty supplier.
    fornitori.ReplaceLong("MMCC", 40);
    fornitori.ReplaceLong("SSSS", 1);
    fornitori.ReplaceString("RAG_SOC", QStringLiteral("MOTO FORNITURE SPA"));
    fornitori.Commit();
    fornitori.Unlock(0);
    // Closed again so that the list finds the table as it would in use, not already open in the
    // test.
    fornitori.Close();

    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        g->setColumnVisible(g->columnByName(QStringLiteral("DBG_LISRAG_SOC")), true);
        g->setColumnVisible(g->columnByName(QStringLiteral("DBG_LISCODICE")), false); // cannot be hidden
        g->header()->resizeSection(g->columnByName(QStringLiteral("DBG_LISMARCA")), 222);
        // Saves the three changes made above; the second opening of the list must read them back
        // from the file.
        FM_LISTAMEZZI->Voce_menu(QStringLiteral("MENU_SALVA"))->trigger();
        press(nullptr, Qt::Key_Escape);
    }});
    Apri_lista_mezzi(mezzi, nullptr, {}, 1, true, false);
    const QString file = config(QStringLiteral("_DBMEZ.INI"));
    ASSERT_TRUE(QFile::exists(file));

    QString fornitore, vuoto;
    bool codice_visibile = false;
    int larghezza = 0;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        // The layout was saved after an attempt to hide the code, yet the column must be visible
        // when the list opens again.
        codice_visibile = g->columnVisible(g->columnByName(QStringLiteral("DBG_LISCODICE")));
        larghezza = g->header()->sectionSize(g->columnByName(QStringLiteral("DBG_LISMARCA")));
        // Rows 0 and 1 are ABC and ABCD in code order: one has a supplier, the other has none.
        fornitore = cella(g, 0, "DBG_LISRAG_SOC");
        vuoto = cella(g, 1, "DBG_LISRAG_SOC");
        press(nullptr, Qt::Key_Escape);
    }});
    Apri_lista_mezzi(mezzi, nullptr, {}, 1, true, false);
    EXPECT_TRUE(codice_visibile);
    EXPECT_EQ(larghezza, 222);
    EXPECT_EQ(fornitore, QStringLiteral("MOTO FORNITURE SPA"));
    EXPECT_EQ(vuoto, QString());

    // Without the supplier table the column hides and the list works.
    std::filesystem::remove(area->anno() / "FORNITOR.DBF");
    // Starts as true so that the final check fails if the step never runs. The saved layout still
    // asks for the supplier column, and the missing table must win over it.
    bool visibile = true;
    nella_lista({[&](QWidget *) {
        visibile = griglia()->columnVisible(griglia()->columnByName(QStringLiteral("DBG_LISRAG_SOC")));
        press(nullptr, Qt::Key_Return);
    }});
    // The list is forced open but already stands on ZETA, so a single Enter chooses record 5.
    EXPECT_EQ(Apri_lista_mezzi(mezzi, nullptr, QStringLiteral("ZETA"), 1, true, false), 5);
    EXPECT_FALSE(visibile);
}

TEST_F(ListaMezzi, SilentSearchNeedsTheWholeKey)
{
    struct Caso
    {
        const char *testo;
        int ordine;
        int risultato;
        const char *codice;
    };
    // Letter case and trailing blanks do not matter, so "abc " finds ABC. The beginning of a key
    // is not enough, unlike in the opener, and order 3 finds nothing even with an existing code.
    const Caso casi[] = {
        {"abc ", 1, 1, "ABC"}, {"AB", 1, 0, ""},  {"scooter 150", 2, 2, "ABCD"},
        {"SCOOTER", 2, 0, ""}, {"ABC", 3, 0, ""}, {"", 1, 0, ""},
    };
    // Each case runs twice: on the caller's table, then with a null pointer, where the search has
    // to manage without it.
    for (bool propria : {false, true}) {
        for (const Caso &c : casi) {
            // The code and the description start from dummy values. On a failed search the code
            // must come back empty, so leaving "y" in place would be caught.
            Mezzo_cercato cercato{.testo = QString::fromLatin1(c.testo),
                                  .ordine = c.ordine,
                                  .mezzi = propria ? nullptr : &mezzi,
                                  .ripristina = true,
                                  .codice = QStringLiteral("y"),
                                  .descrizione = QStringLiteral("x")};
            mezzi.SetOrder(1);
            // Placed on the last record, which none of the cases looks for, so that a position
            // left unrestored would show.
            mezzi.Go(5);
            const int r = Trova_mezzo(cercato);
            EXPECT_EQ(r, c.risultato) << c.testo << " " << propria;
            EXPECT_EQ(cercato.codice, QString::fromLatin1(c.codice)) << c.testo;
            if (r == 2) {
                EXPECT_EQ(cercato.descrizione, QStringLiteral("SCOOTER 150"));
            }
            // Only the search on the caller's table can disturb its record and order, so these two
            // checks apply to that run alone.
            if (!propria) {
                EXPECT_EQ(mezzi.RecNo(), 5u); // position restored
                EXPECT_EQ(mezzi.IndexOrd(), 1);
            }
        }
    }
}

// The column chooser of the vehicle list keeps the three menus enabled.
TEST_F(ListaMezzi, TheColumnChooserLeavesTheMenusEnabled)
{
    QStringList spente;
    int menu = 0;
    QString stato;
    nella_lista({[&](QWidget *) {
        FM_LISTAMEZZI->Voce_menu(QStringLiteral("MENU_COLONNE"))->trigger();
        for (QAction *a : FM_LISTAMEZZI->MENU_GRIGLIA->actions()) {
            // Counts the menus as well, since an empty menu bar would otherwise pass the check
            // that none is disabled.
            ++menu;
            if (!a->isEnabled())
                spente << a->text();
        }
        stato = FM_LISTAMEZZI->SB_INFO->simpleText();
        // The first Esc goes to the column chooser and closes it; only then does the second, sent
        // to the grid, close the list.
        press(FM_LISTAMEZZI->TTLC_GRIGLIA, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    Apri_lista_mezzi(mezzi, nullptr, {}, 1, true, false);
    EXPECT_EQ(menu, 3);
    EXPECT_TRUE(spente.isEmpty()) << spente.join(u' ').toStdString();
    EXPECT_EQ(stato, QStringLiteral(" [Esc] Abbandona"));
}
