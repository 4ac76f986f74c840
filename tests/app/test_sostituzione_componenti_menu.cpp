// The bill-of-materials component replacement from the main menu: the
// checks of the two codes, the list of the rows naming the component (a
// product twice, a product that is no article), the ticks by Space and by
// the header, the replacement read back from ARTCOM, and nothing ticked.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_sedbsco.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>

#include <optional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Opens ARTICOLI and ARTCOM beside the form, so that a test can prepare records and read back what
// the form wrote. The tests rely on the record numbers that SetUp produces.
class MenuSostituzioneComponenti : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    Tabella articoli{QStringLiteral("ARTICOLI")}, artcom{QStringLiteral("ARTCOM")};

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(artcom, QStringLiteral("ARTCOM"));
        // P2, P3 and DADO are left out on purpose: ARTCOM names them, but they are no articles.
        // BULLONE comes first in code order, which the list tests count on.
        for (const char *c : {"P1", "VITE", "BULLONE"})
            aggiungi(articoli,
                     {{"CODICE", QString::fromLatin1(c)}, {"DESC", QStringLiteral("DESC ") + QString::fromLatin1(c)}});
        // The order fixes the record numbers: VITE is the component in records 1, 3 and 4, while
        // record 2 holds DADO and must come through every replacement unchanged.
        const struct
        {
            const char *p, *c;
            double q;
        } righe[] = {{"P1", "VITE", 2}, {"P3", "DADO", 4}, {"P1", "VITE", 3}, {"P2", "VITE", 1}};
        for (const auto &r : righe)
            aggiungi(
                artcom,
                {{"CODICEPRO", QString::fromLatin1(r.p)}, {"CODICECOM", QString::fromLatin1(r.c)}, {"QTACOM", r.q}});
    }
    // The form is closed and its events are run while the menu that opened it still exists.
    void TearDown() override
    {
        if (FM_SEDBSCO)
            FM_SEDBSCO->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // ARTCOM in record order, one "product component quantity" for each record, such as "P1 VITE
    // 2|P3 DADO 4". The Refresh comes first because the form writes through a table object of its
    // own.
    QString componenti()
    {
        QStringList s;
        artcom.Refresh();
        for (uint32_t r = 1; r <= artcom.RecCount(); ++r) {
            artcom.Go(r);
            s << artcom.GetTrimString("CODICEPRO") + QLatin1Char(' ') + artcom.GetTrimString("CODICECOM") +
                     QLatin1Char(' ') + QString::number(artcom.GetDouble("QTACOM"));
        }
        return s.join(QLatin1Char('|'));
    }
    // The form from the menu, shown and active; null when it did not open.
    TFM_SEDBSCO *apri()
    {
        m->Clic_voce(QStringLiteral("SEDBSCO"));
        pump();
        if (FM_SEDBSCO)
            showActive(FM_SEDBSCO);
        return FM_SEDBSCO;
    }
    // One letter for each work row, S when ticked: "SS-" means that only the third is unticked.
    // Reading them moves the current record of the form's own work table to its last row.
    static QString spunte(TFM_SEDBSCO *f)
    {
        QString s;
        Tabella &t = f->Lavoro_dbsco();
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            s += t.GetLogical("SELEZIONE") ? QLatin1Char('S') : QLatin1Char('-');
        }
        return s;
    }
};

} // namespace

// A component not on file opens "Articoli" where the soft seek of the text
// lands; the button without a choice empties the edit.
TEST_F(MenuSostituzioneComponenti, UnknownCodeOpensTheArticlesList)
{
    TFM_SEDBSCO *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->BTR_CODICEINI->toolTip(), QStringLiteral("Ricerca Componente da sostituire"));
    EXPECT_EQ(f->BTR_CODICEFIN->toolTip(), QStringLiteral("Ricerca Nuovo componente"));
    QString titolo, colonne, partenza;
    bool sceglie = true;
    // The hook is global to the library, so the previous one is kept here and put back at the end
    // of the test.
    const auto prima = Ganci_lib().liste.lista;
    // Stands in for the list window. It notes the title, the columns and the record the table is
    // on when the list opens, then returns that record's number as the choice, or 0 for none.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        colonne.clear();
        for (const Colonna_lista_generica &c : p.colonne)
            colonne += c.campo + QLatin1Char(' ') + c.didascalia + QLatin1Char(' ') + QString::number(c.larghezza) +
                       QLatin1Char(' ') + QString::number(c.ordine) + QLatin1Char('|');
        partenza = t.Eof() ? QString() : t.GetTrimString("CODICE");
        return sceglie && !t.Eof() ? int(t.RecNo()) : 0;
    };
    enterField(f->ED_CODICEINI, QStringLiteral("VI"));
    EXPECT_EQ(titolo, QStringLiteral("Articoli"));
    EXPECT_EQ(colonne, QStringLiteral("CODICE Codice 180 1|DESC Descrizione 300 2|UBICAZIONE Ubicazione 130 4|"
                                      "COD_ART_FO Codice Fornitore 130 3|"));
    EXPECT_EQ(partenza, QStringLiteral("VITE"));
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("VITE"));

    titolo.clear();
    // From here on the list closes without a choice. "BU" still positions it on BULLONE, but the
    // edit is emptied and keeps the focus.
    sceglie = false;
    f->ED_CODICEFIN->setText(QStringLiteral("BU"));
    f->BTR_CODICEFIN->click();
    EXPECT_EQ(titolo, QStringLiteral("Articoli"));
    EXPECT_EQ(partenza, QStringLiteral("BULLONE"));
    EXPECT_EQ(f->ED_CODICEFIN->text(), QString());
    EXPECT_TRUE(f->ED_CODICEFIN->hasFocus());

    // An emptied code is no article either: the list again, from the top.
    titolo.clear();
    enterField(f->ED_CODICEINI, QString());
    EXPECT_EQ(titolo, QStringLiteral("Articoli"));
    EXPECT_EQ(partenza, QStringLiteral("BULLONE"));
    EXPECT_EQ(f->ED_CODICEINI->text(), QString());
    Ganci_lib().liste.lista = prima;
}

TEST_F(MenuSostituzioneComponenti, ListsTicksAndReplaces)
{
    ASSERT_TRUE(m->Voce(QStringLiteral("SEDBSCO"))->isEnabled());
    TFM_SEDBSCO *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Distinta Base - Sostituzione Componenti"));
    EXPECT_FALSE(f->DBG_SCO->isVisible());

    // F10 runs the checks in order: the component to replace, the new one, then that the two
    // differ.
    press(f->ED_CODICEINI, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Specificare il componente da sostiture"));
    enterField(f->ED_CODICEINI, QStringLiteral("VITE"));
    press(f->ED_CODICEFIN, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Specificare il nuovo componente"));
    // The leading blank and the lower case are deliberate: the comparison ignores both, so this
    // still counts as VITE. setText is used so that leaving the field does not look the code up.
    f->ED_CODICEFIN->setText(QStringLiteral(" vite"));
    press(f->ED_CODICEFIN, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile sostituire lo stesso componente"));
    EXPECT_TRUE(f->ED_CODICEINI->hasFocus());
    f->ED_CODICEFIN->setText(QStringLiteral("BULLONE"));
    press(f->ED_CODICEFIN, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->DBG_SCO->isVisible()) << ultimo().toStdString();
    EXPECT_TRUE(f->TB_GENERA->isVisible());
    // P1 twice, P2 (no article: no description), all ticked.
    ASSERT_EQ(f->DBG_SCO->rowCount(), 3);
    Tabella &t = f->Lavoro_dbsco();
    QStringList elenco;
    // The work rows follow ARTCOM's records 1, 3 and 4: a product that uses the component twice is
    // listed twice, not merged.
    for (uint32_t r = 1; r <= t.RecCount(); ++r) {
        t.Go(r);
        elenco << t.GetTrimString("CODICE") + QLatin1Char('/') + t.GetTrimString("DESC");
    }
    EXPECT_EQ(elenco, (QStringList{QStringLiteral("P1/DESC P1"), QStringLiteral("P1/DESC P1"), QStringLiteral("P2/")}));
    EXPECT_EQ(spunte(f), QStringLiteral("SSS"));

    // Space on the tick of P2; the header: all the opposite of the first.
    f->DBG_SCO->goToRow(2, 0);
    press(f->DBG_SCO, Qt::Key_Space);
    EXPECT_EQ(spunte(f), QStringLiteral("SS-"));
    // The header toggles under the hourglass, given back afterwards.
    std::optional<Qt::CursorShape> cursore;
    // The cursor is already given back when the click returns, so it is sampled while the model
    // resets. Without a reset, or without an override cursor at that moment, cursore stays empty
    // and the comparison fails.
    const QMetaObject::Connection ricarica =
        QObject::connect(f->DBG_SCO->model(), &QAbstractItemModel::modelReset, [&cursore] {
            if (QApplication::overrideCursor())
                cursore = QApplication::overrideCursor()->shape();
        });
    // The first row is ticked, so all the rows become unticked, P2 included, which already was.
    emit f->DBG_SCO->header()->sectionClicked(0);
    // Ends the sampling, so that later resets cannot change the recorded shape.
    QObject::disconnect(ricarica);
    EXPECT_EQ(spunte(f), QStringLiteral("---"));
    EXPECT_EQ(cursore, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Nothing ticked: nothing replaced, the list stays.
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare almeno un articolo primario se si vuole effettuare "
                                       "la sostituzione."));
    EXPECT_TRUE(f->DBG_SCO->isVisible());
    // The first row is now unticked, so the header ticks all three; Space then removes P2 again.
    emit f->DBG_SCO->header()->sectionClicked(0);
    f->DBG_SCO->goToRow(2, 0);
    press(f->DBG_SCO, Qt::Key_Space);
    EXPECT_EQ(spunte(f), QStringLiteral("SS-"));

    // Answering No must leave ARTCOM exactly as it was seeded.
    servizi.prompts.answers = {ui::IDNO};
    press(f->DBG_SCO, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("Sostituzione Componenti. Confermi ?"));
    EXPECT_EQ(componenti(), QStringLiteral("P1 VITE 2|P3 DADO 4|P1 VITE 3|P2 VITE 1"));
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Sostituzione Componente terminato."));
    // Records 1 and 3 are rewritten in place with their quantities kept. P2 was unticked and keeps
    // VITE.
    EXPECT_EQ(componenti(), QStringLiteral("P1 BULLONE 2|P3 DADO 4|P1 BULLONE 3|P2 VITE 1"));
    EXPECT_FALSE(f->DBG_SCO->isVisible());
    EXPECT_EQ(f->ED_CODICEINI->text(), QString());

    // A component no row names.
    f->ED_CODICEINI->setText(QStringLiteral("CHIODO"));
    f->ED_CODICEFIN->setText(QStringLiteral("BULLONE"));
    press(f->ED_CODICEFIN, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Componente da sostituire inesistente."));
}

// Rows changed by another workstation between the list and the confirmation
// are left as they are and do not count; when none is left to rewrite the
// list stays with its message.
TEST_F(MenuSostituzioneComponenti, RowsChangedMeanwhileAreLeftAlone)
{
    // One change made behind the form's back, with the ARTCOM contents and the message expected
    // after confirming.
    struct Caso
    {
        const char *nome;
        std::vector<uint32_t> cambiate; // ARTCOM records set to DADO meanwhile
        const char *dopo, *messaggio;
    };
    // In the first case record 3 no longer names VITE, so only records 1 and 4 get BULLONE. In the
    // second nothing is left to rewrite, and the message is the one for an empty selection.
    const Caso casi[] = {
        {"one of three",
         {3},
         "P1 BULLONE 2|P3 DADO 4|P1 DADO 3|P2 BULLONE 1",
         "ATTENZIONE ! Sostituzione Componente terminato."},
        {"all three",
         {1, 3, 4},
         "P1 DADO 2|P3 DADO 4|P1 DADO 3|P2 DADO 1",
         "ATTENZIONE ! Selezionare almeno un articolo primario se si vuole effettuare la sostituzione."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The previous case left BULLONE or DADO in these records. Putting VITE back gives each
        // case the same three rows to list.
        for (uint32_t r : {1u, 3u, 4u})
            modifica(artcom, r, {{"CODICECOM", QStringLiteral("VITE")}});
        TFM_SEDBSCO *f = apri();
        ASSERT_NE(f, nullptr);
        f->ED_CODICEINI->setText(QStringLiteral("VITE"));
        f->ED_CODICEFIN->setText(QStringLiteral("BULLONE"));
        press(f->ED_CODICEFIN, Qt::Key_F10);
        pump();
        ASSERT_TRUE(f->DBG_SCO->isVisible()) << ultimo().toStdString();
        ASSERT_EQ(spunte(f), QStringLiteral("SSS"));
        {
            // A second table object on ARTCOM plays the other workstation. It goes out of scope
            // before the confirmation, so the form finds the changes already written.
            Tabella altra(QStringLiteral("ARTCOM"));
            apriTabella(altra, altra.Nome());
            for (uint32_t r : c.cambiate)
                modifica(altra, r, {{"CODICECOM", QStringLiteral("DADO")}});
        }
        servizi.prompts.answers = {ui::IDYES};
        // All three rows are still ticked in the work table, so the skipping depends on what
        // ARTCOM holds at this moment.
        f->TB_GENERA->click();
        pump();
        EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
        EXPECT_EQ(componenti(), QString::fromLatin1(c.dopo));
        // The form is closed within the loop so that the next case starts from its input fields;
        // in the second case the list would otherwise still be showing.
        f->close();
        pump();
    }
}
