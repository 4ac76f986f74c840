// The reset and the rebuild of the article progressives reached from the
// main menu: the ticks and their defaults, the checks and the question, the
// figures read back from the articles and their deposit row after each job,
// the lines left out named, and the end messages.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_progressivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>

using namespace vorn;
using namespace vorn::test;

namespace {

// Gives each test the menu, six open tables and a small set of movements whose totals can be
// worked out by hand. The tests run a job from the menu and read the figures back through these
// same tables.
class MenuProgressivi : public AppFixture
{
protected:
    // Held by pointer so that TearDown() can destroy the menu at a chosen point, after the forms
    // and before the base fixture.
    std::unique_ptr<TFM_MENU> m;
    Tabella articoli, depositi, causali, movdet, movmag, tab_mag;
    // Record numbers of the articles A1 and A2, used to read their figures back.
    uint32_t a1 = 0, a2 = 0;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // The first pair spells out its type and the braces after it are converted to the same
        // one.
        for (auto [t, n] : {std::pair{&articoli, "ARTICOLI"},
                            {&depositi, "DEPOSITI"},
                            {&causali, "CAUSAMAG"},
                            {&movdet, "MOVDET"},
                            {&movmag, "MOVMAG"},
                            {&tab_mag, "TAB_MAG"}})
            apriTabella(*t, QString::fromLatin1(n));
        // The settings table may come with or without a record; in both cases its first record
        // ends up with DEPOSITI set to S.
        if (tab_mag.RecCount() == 0)
            aggiungi(tab_mag, {{"DEPOSITI", QStringLiteral("S")}});
        else
            modifica(tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
        tab_mag.Unlock(0);
        // Causal 1: a load; 2: an unload.
        aggiungi(causali, {{"CODICE", 1},
                           {"TIPO", QStringLiteral("C")},
                           {"CAR_QTA", QStringLiteral("+")},
                           {"GIACENZA", QStringLiteral("+")},
                           {"CAR_VALORE", QStringLiteral("+")},
                           {"DATA_CAR", QStringLiteral("S")}});
        // The signs tell what a line does to each figure: an unload of 3 adds 3 to the quantity
        // unloaded, takes 3 from the stock and counts one in the rotation.
        aggiungi(causali, {{"CODICE", 2},
                           {"TIPO", QStringLiteral("S")},
                           {"SCA_QTA", QStringLiteral("+")},
                           {"GIACENZA", QStringLiteral("-")},
                           {"ROTAZIONE", QStringLiteral("+")}});
        // The figures start above zero so that a reset can be seen, and so can a field that a
        // reset must leave alone.
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"GIACENZA", 7},
                                 {"PRO_CAR_QU", 9},
                                 {"IMPEGNATO", 2},
                                 {"MEDIASETT", 30},
                                 {"COSTO_ULT", 4},
                                 {"DATA_U_CAR", QDate(2024, 1, 2)},
                                 {"DATA_U_COS", QDate(2024, 1, 2)}});
        // A2 has stock but no movement lines. It shows what happens to an article outside the
        // range of the reset, and to one with nothing to post in the rebuild.
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"GIACENZA", 3}});
        // The first deposit row, for A1, with its stock of 7 in the column of deposit 1.
        aggiungi(depositi, {{"TIPO", QStringLiteral("A")}, {"CODICE", QStringLiteral("A1")}, {"QTA1", 7}});
        // A1: load 10 for 40.00 and 5 for 25.00 into deposit 1, unload 3 from
        // deposit 2; a line of causal 99 is left out.
        const QDate g(2025, 2, 3), f(2025, 2, 20);
        // The deposits are given on the registration, not on its lines. Registration 1 enters
        // deposit 1, registration 2 leaves deposit 2.
        aggiungi(movmag, {{"N_REGISTRA", 1}, {"DATA_REG", g}, {"DEP_ENTRA", 1}});
        aggiungi(movmag, {{"N_REGISTRA", 2}, {"DATA_REG", f}, {"DEP_ESCE", 2}});
        // Each tuple is registration, date, causal, quantity and value. The movement type follows
        // from the causal: 1 gives C, 2 and 99 give S.
        for (auto [n, d, c, q, v] :
             {std::tuple{1, g, 1, 10.0, 40.0}, {1, g, 1, 5.0, 25.0}, {2, f, 2, 3.0, 0.0}, {2, f, 99, 8.0, 0.0}})
            aggiungi(movdet, {{"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QStringLiteral("A1")},
                              {"TIPOMOV", c == 1 ? QStringLiteral("C") : QStringLiteral("S")},
                              {"N_REGISTRA", n},
                              {"DATA_REG", d},
                              {"DATACOS", d},
                              {"CAUSALE", c},
                              {"QTA", q},
                              {"IMPORTONET", v}});
    }
    void TearDown() override
    {
        // Forms first, then their pending events, then the menu they were opened from, and the
        // base fixture last.
        for (QWidget *w : std::initializer_list<QWidget *>{FM_SEARTAZZPRO, FM_SEARTAGP, FM_SEMEZAZZPRO, FM_SEMEZAGP})
            if (w)
                w->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    double numero(Tabella &t, uint32_t r, const char *f)
    {
        // The job changes the records outside this table object, so the view is refreshed before
        // the record is read; without it an old figure could be compared.
        t.Refresh();
        t.Go(r);
        return t.GetDouble(f);
    }
    // The same reading for a date, on the articles only. A blank date comes back as an invalid
    // QDate, which is how the reset is checked.
    QDate data(uint32_t r, const char *f)
    {
        articoli.Refresh();
        articoli.Go(r);
        return articoli.GetDate(f);
    }
    QString ultimo() const
    {
        // Guards last(), which may not be called on an empty list; with no prompt the comparison
        // fails on an empty string.
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST_F(MenuProgressivi, TheResetZeroesTheTickedFieldsOfTheRange)
{
    m->Clic_voce(QStringLiteral("SEARTAZZPRO"));
    pump();
    TFM_SEARTAZZPRO *f = FM_SEARTAZZPRO;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli - Azzeramento Progressivi"));
    // The reset offers all five orders.
    ASSERT_EQ(f->Pannello().CB_TIPOORD->count(), 5);
    EXPECT_EQ(f->Pannello().CB_TIPOORD->itemText(4), QStringLiteral("per codice EAN"));
    // Of the 21 ticks 19 are on by default; the two left off are the ones checked by name below.
    ASSERT_EQ(f->spunte.size(), 21u);
    int spuntate = 0;
    for (QCheckBox *c : f->spunte)
        spuntate += c->isChecked();
    EXPECT_EQ(spuntate, 19);
    EXPECT_FALSE(f->Spunta("MEDIASETT")->isChecked());
    EXPECT_FALSE(f->Spunta("DATAAGG")->isChecked());

    // With no tick on, F10 must stop at the message and move the focus to the first tick, without
    // asking for confirmation.
    for (QCheckBox *c : f->spunte)
        c->setChecked(false);
    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare almeno un dato da azzerare"));
    EXPECT_TRUE(f->Spunta("GIACENZA_I")->hasFocus());
    // F4 ticks the defaults again.
    press(f->Pannello().CB_TIPOORD, Qt::Key_F4);
    EXPECT_TRUE(f->Spunta("GIACENZA")->isChecked());

    // Only A1; answered No, the selection and the ticks stay.
    enterField(f->Pannello().ED_CODICEFIN, QStringLiteral("A1"));
    // Taken off after F4 has put the defaults back, as F4 would tick it again.
    f->Spunta("IMPEGNATO")->setChecked(false);
    servizi.prompts.answers = {ui::IDNO};
    // Esegui() is called directly, and the No must leave both the data and the user's choices as
    // they were.
    f->Esegui(0);
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("ATTENZIONE !\n\nAzzeramento Progressivi. Confermi ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Articoli "));
    EXPECT_EQ(numero(articoli, a1, "GIACENZA"), 7);
    EXPECT_EQ(f->Pannello().ED_CODICEFIN->text(), QStringLiteral("A1"));
    EXPECT_FALSE(f->Spunta("IMPEGNATO")->isChecked());

    // Yes to the question, then OK to the end message. The range and ticks were not entered again:
    // they are those kept after the No.
    servizi.prompts.answers = {ui::IDYES, ui::IDOK};
    f->Esegui(0);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Operazione terminata."));
    EXPECT_EQ(numero(articoli, a1, "GIACENZA"), 0);
    EXPECT_EQ(numero(articoli, a1, "PRO_CAR_QU"), 0);
    EXPECT_FALSE(data(a1, "DATA_U_CAR").isValid());
    EXPECT_FALSE(data(a1, "DATA_U_COS").isValid());
    // Not ticked: kept; outside the range: kept.
    EXPECT_EQ(numero(articoli, a1, "IMPEGNATO"), 2);
    // MEDIASETT is off by default and was not ticked by hand, so its 30 stays.
    EXPECT_EQ(numero(articoli, a1, "MEDIASETT"), 30);
    EXPECT_EQ(numero(articoli, a1, "COSTO_ULT"), 4);
    EXPECT_EQ(numero(articoli, a2, "GIACENZA"), 3);
    // The reset reaches the deposit row of the article too: the 7 set up for deposit 1 becomes 0.
    EXPECT_EQ(numero(depositi, 1, "QTA1"), 0);
    // The reset put the form back.
    EXPECT_TRUE(f->Spunta("IMPEGNATO")->isChecked());
    EXPECT_TRUE(f->SB_INFO->simpleText().isEmpty());
}

TEST_F(MenuProgressivi, TheRebuildPostsTheLinesOfEachArticle)
{
    // Does by hand what the reset would do to the figures checked here, so that those expected
    // below come from the movement lines alone.
    modifica(articoli, a1, {{"GIACENZA", 0}, {"PRO_CAR_QU", 0}, {"DATA_U_CAR", QDate()}});
    // Locks are given up before the form works on the same records.
    articoli.Unlock(0);
    modifica(depositi, 1, {{"QTA1", 0}});
    depositi.Unlock(0);
    m->Clic_voce(QStringLiteral("SEARTAGP"));
    pump();
    TFM_SEARTAGP *f = FM_SEARTAGP;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli - Aggiornamento Progressivi"));
    EXPECT_EQ(f->TB_CONF->toolTip(), QStringLiteral("F10 - Conferma Aggiornamento"));
    // The rebuild walks by code, description or the supplier's code only.
    const QComboBox *ordini = f->Pannello().CB_TIPOORD;
    ASSERT_EQ(ordini->count(), 3);
    EXPECT_EQ(ordini->itemText(0), QStringLiteral("per codice articolo"));
    EXPECT_EQ(ordini->itemText(1), QStringLiteral("per descrizione"));
    EXPECT_EQ(ordini->itemText(2), QStringLiteral("per codice articolo fornitore"));

    // The reminder, then No: nothing.
    servizi.prompts.answers = {ui::IDOK, ui::IDNO};
    // The first run takes two answers: OK to the reminder, No to the question. No prompt was
    // cleared before, so a count of two also shows that opening the form raised none.
    press(f->Pannello().CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_EQ(servizi.prompts.calls.size(), 2u);
    EXPECT_EQ(servizi.prompts.calls[0].text,
              QStringLiteral("ATTENZIONE !\n\nPrima di effettuare l'aggiornamento dei progressivi degli articoli,\n"
                             "ricordarsi di effettuare l'azzeramento dei progressivi altrimenti\ni dati potrebbero "
                             "essere duplicati"));
    EXPECT_EQ(numero(articoli, a1, "GIACENZA"), 0);

    // One answer for each prompt in order: the reminder, the question, the message on causal 99
    // and the end message.
    servizi.prompts.answers = {ui::IDOK, ui::IDYES, ui::IDOK, ui::IDOK};
    f->Esegui(0);
    pump();
    const QStringList t = servizi.prompts.texts();
    ASSERT_GE(t.size(), 5);
    // Counted from the end, because the prompts of the first run are still in the list. The
    // message on the missing causal comes just before the closing one.
    EXPECT_EQ(t[t.size() - 2],
              QStringLiteral("ATTENZIONE ! Causale 99 della Registrazione n° 2 del 20.02.2025 inesistente o errata"));
    // A2 has no lines: one article updated.
    EXPECT_EQ(ultimo(), QStringLiteral("Aggiornamento Progressivi Terminato. Articoli aggiornati : 1"));
    // 10 + 5 - 3 = 12; loads 15 for 65.00; one unload counted in the rotation.
    EXPECT_EQ(numero(articoli, a1, "GIACENZA"), 12);
    EXPECT_EQ(numero(articoli, a1, "PRO_CAR_QU"), 15);
    EXPECT_EQ(numero(articoli, a1, "PRO_CAR_VA"), 65);
    // 3 and not 11: the 8 pieces on the line of causal 99 are left out of the figures, not just
    // reported.
    EXPECT_EQ(numero(articoli, a1, "PRO_SCA_QU"), 3);
    EXPECT_EQ(numero(articoli, a1, "ROTAZIONE"), 1);
    // The date of the last load, 3 February. The unload of the 20th is later but does not touch
    // it.
    EXPECT_EQ(data(a1, "DATA_U_CAR"), QDate(2025, 2, 3));
    // Without lines A2 is not posted and keeps the stock it had.
    EXPECT_EQ(numero(articoli, a2, "GIACENZA"), 3);
    // Both loads went into deposit 1, 10 + 5 = 15.
    EXPECT_EQ(numero(depositi, 1, "QTA1"), 15);
    // Deposit 2 had no load, so its unload takes it below zero. The two columns together give 15 -
    // 3 = 12, the stock of the article.
    EXPECT_EQ(numero(depositi, 1, "QTA2"), -3);
}

TEST_F(MenuProgressivi, TheVehicleFormsResetAndRebuildTheModels)
{
    Tabella mezzi, telai;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(telai, QStringLiteral("MEZZITEL"));
    // A vehicle has its figures in two places, the model in MEZZI and the single frame in
    // MEZZITEL. Both start at 9, a figure the movements do not support, so the jobs must correct
    // both.
    const uint32_t m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")}, {"GIACENZA", 9}, {"ORDINATO", 2}});
    aggiungi(telai, {{"CODICE", QStringLiteral("M1")}, {"TELAIO", QStringLiteral("F1")}, {"GIACENZA", 9}});
    mezzi.Unlock(0);
    telai.Unlock(0);
    // One load of M1 on frame F1 into deposit 1.
    aggiungi(movmag, {{"N_REGISTRA", 4}, {"DATA_REG", QDate(2025, 3, 1)}, {"DEP_ENTRA", 1}});
    // Type M marks the line as a vehicle's, where the articles use A. It carries the frame as
    // well, and uses the same causal 1 as the article loads.
    aggiungi(movdet, {{"TIPO", QStringLiteral("M")},
                      {"ARTICOLO", QStringLiteral("M1")},
                      {"TELAIO", QStringLiteral("F1")},
                      {"TIPOMOV", QStringLiteral("C")},
                      {"N_REGISTRA", 4},
                      {"DATA_REG", QDate(2025, 3, 1)},
                      {"CAUSALE", 1},
                      {"QTA", 1},
                      {"IMPORTONET", 7000}});

    // The reset comes first and the rebuild second, as the figures expected at the end start from
    // zero.
    m->Clic_voce(QStringLiteral("SEMEZAZZPRO"));
    pump();
    TFM_SEMEZAZZPRO *z = FM_SEMEZAZZPRO;
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->windowTitle(), QStringLiteral("Mezzi - Azzeramento Progressivi"));
    EXPECT_EQ(z->TB_PULIZIA->text(), QStringLiteral(" F4 Pulizia"));
    EXPECT_EQ(z->TB_CONF->text(), QStringLiteral(" F10 Conferma"));
    // Unlike the articles, no tick is off by default here. The count is asserted before front() is
    // called on the list.
    ASSERT_EQ(z->spunte.size(), 17u);
    for (QCheckBox *c : z->spunte)
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(z->spunte.front()->objectName(), QStringLiteral("RB_GIACENZA_I"));
    // Two answers are enough: the question and the end message.
    servizi.prompts.answers = {ui::IDYES, ui::IDOK};
    z->Esegui(0);
    pump();
    EXPECT_EQ(servizi.prompts.calls.at(0).text, QStringLiteral("Azzeramento Progressivi. Confermi ?"));
    EXPECT_EQ(servizi.prompts.calls.at(0).caption, QStringLiteral(" Mezzi "));
    EXPECT_EQ(ultimo(), QStringLiteral("Azzeramento Progressivi terminato."));
    EXPECT_EQ(numero(mezzi, m1, "GIACENZA"), 0);
    EXPECT_EQ(numero(mezzi, m1, "ORDINATO"), 0);
    // The frame is reset together with its model, though the range is chosen on models.
    EXPECT_EQ(numero(telai, 1, "GIACENZA"), 0);

    m->Clic_voce(QStringLiteral("SEMEZAGP"));
    pump();
    TFM_SEMEZAGP *a = FM_SEMEZAGP;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle(), QStringLiteral(" Mezzi - Aggiornamento Progressivi"));
    // The reminder, the question and the end message; no causal is missing this time, so no other
    // prompt comes between them.
    servizi.prompts.answers = {ui::IDOK, ui::IDYES, ui::IDOK};
    a->Esegui(0);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Aggiornamento Progressivi Terminato. Mezzi aggiornati : 1"));
    // One load of one piece gives 1, so nothing of the former 9 is left.
    EXPECT_EQ(numero(mezzi, m1, "GIACENZA"), 1);
    EXPECT_EQ(numero(mezzi, m1, "PRO_CAR_VA"), 7000);
    EXPECT_EQ(numero(telai, 1, "GIACENZA"), 1);
    // The frame also takes its deposit from the registration, which enters deposit 1.
    EXPECT_EQ(numero(telai, 1, "DEPOSITO"), 1);
}

// Esc during the walk of the vehicle reset: the question comes up over the
// model being read (" Azzeramento in corso ...    Codice : M1"); answered
// Yes at the first model nothing is reset and no end message is shown.
TEST_F(MenuProgressivi, EscInTheVehicleResetWalk)
{
    Tabella mezzi;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    const uint32_t m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")}, {"GIACENZA", 9}});
    // A second model keeps the walk from ending with M1, the one being read when the question
    // comes up.
    aggiungi(mezzi, {{"CODICE", QStringLiteral("M2")}, {"GIACENZA", 4}});
    mezzi.Unlock(0);
    m->Clic_voce(QStringLiteral("SEMEZAZZPRO"));
    pump();
    TFM_SEMEZAZZPRO *z = FM_SEMEZAZZPRO;
    ASSERT_NE(z, nullptr);
    QString stato;
    // The status text is caught while the question is on screen, since it may change once the walk
    // stops.
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text == u"Si vuole abbandonare ?")
            stato = z->SB_INFO->simpleText();
    };
    // The first Yes starts the reset, the second leaves it.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    // Posted before the job starts, the key stays in the queue until events are handled. The order
    // of the prompts checked below shows that this happens after the confirmation, during the
    // walk.
    QApplication::postEvent(z->TB_EXIT, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    z->Esegui(0);
    pump();
    // The hook refers to a local and to the form, so it is removed before TearDown() closes the
    // form.
    servizi.prompts.onCall = {};
    EXPECT_EQ(servizi.prompts.texts(), (QStringList{QStringLiteral("Azzeramento Progressivi. Confermi ?"),
                                                    QStringLiteral("Si vuole abbandonare ?")}));
    EXPECT_TRUE(stato.startsWith(QStringLiteral(" Azzeramento in corso ...    Codice : M1"))) << stato.toStdString();
    // M1 had been read but not yet written, so its stock is unchanged.
    EXPECT_EQ(numero(mezzi, m1, "GIACENZA"), 9);
}

// The vehicle forms' range and status lookups are the generic lists: a
// code not on file opens "Mezzi" (its columns in the order chosen) or
// "Status"; leaving them without a choice empties the field.
TEST_F(MenuProgressivi, VehicleCodesNotFoundOpenTheGenericLists)
{
    Tabella mezzi;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")}, {"DESC", QStringLiteral("Panda")}});
    mezzi.Unlock(0);
    m->Clic_voce(QStringLiteral("SEMEZAZZPRO"));
    pump();
    TFM_SEMEZAZZPRO *z = FM_SEMEZAZZPRO;
    ASSERT_NE(z, nullptr);
    Selezione_articoli &p = z->Pannello();
    const QStringList codice_descrizione{QStringLiteral("codice"), QStringLiteral("descrizione")};
    Lista_vista lista;
    // Queued before the field is filled in: the list is modal and holds up enterField() until it
    // closes, so its title and columns have to be noted from inside.
    driveModal({vistaLista(lista)});
    enterField(p.ED_CODICEINI, QStringLiteral("ZZ"));
    EXPECT_EQ(lista.titolo, QStringLiteral("Mezzi"));
    EXPECT_EQ(lista.colonne, codice_descrizione);
    EXPECT_EQ(p.ED_CODICEINI->text(), QString());

    // The form is made active again after the modal list, so that the next field can take the
    // focus.
    showActive(z);
    // The second order is by description, and the list follows it by putting that column first.
    p.CB_TIPOORD->setCurrentIndex(1);
    // Emptied so that the title from the first list cannot satisfy the check on the second.
    lista = {};
    driveModal({vistaLista(lista)});
    enterField(p.ED_CODICEFIN, QStringLiteral("ZZ"));
    EXPECT_EQ(lista.titolo, QStringLiteral("Mezzi"));
    EXPECT_EQ(lista.colonne, (QStringList{QStringLiteral("descrizione"), QStringLiteral("codice")}));

    showActive(z);
    lista = {};
    driveModal({vistaLista(lista)});
    // The status field is looked up by name among the filters of the panel. It opens a list of its
    // own, whatever order is chosen for the models.
    enterField(p.Filtro(QStringLiteral("ED_STATUS")), QStringLiteral("QQ"));
    EXPECT_EQ(lista.titolo, QStringLiteral("Status"));
    EXPECT_EQ(p.Filtro(QStringLiteral("ED_STATUS"))->text(), QString());
}
