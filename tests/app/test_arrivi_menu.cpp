// The arrivals list from the main menu: a stored row of a vanished article
// not loaded, an article typed by code and by supplier code (its lot's
// whole part proposed), a negative quantity refused, a row marked with
// Delete, F10 read back from the articles' lots and the stored rows, F4
// and the exit asking while edits are pending, F3 emptying everything.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_seargear.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuArrivi : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    std::vector<uint32_t> rec;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella articoli, artarriv;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(artarriv, QStringLiteral("ARTARRIV"));
        rec.push_back(aggiungi(
            articoli,
            {{"CODICE", QStringLiteral("A1")}, {"DESC", QStringLiteral("ARTICOLO A1")}, {"LOTTO_ECON", 12.5}}));
        rec.push_back(
            aggiungi(articoli,
                     {{"CODICE", QStringLiteral("A2")}, {"DESC", QStringLiteral("ARTICOLO A2")}, {"LOTTO_ECON", 6.3}}));
        rec.push_back(aggiungi(articoli, {{"CODICE", QStringLiteral("A3")},
                                          {"DESC", QStringLiteral("ARTICOLO A3")},
                                          {"COD_ART_FO", QStringLiteral("F-3")},
                                          {"LOTTO_ECON", 5}}));
        aggiungi(artarriv, {{"ARTICOLO", QStringLiteral("A2")},
                            {"DESC", QStringLiteral("ARTICOLO A2")},
                            {"QTA", 6},
                            {"GRUPPO", QStringLiteral("3")},
                            {"LOTTO_PRE", 2.0}});
        aggiungi(artarriv, {{"ARTICOLO", QStringLiteral("XX")}, {"QTA", 2}, {"GRUPPO", QStringLiteral("1")}});
    }
    void TearDown() override
    {
        servizi.prompts.answers = {ui::IDYES};
        if (FM_SEARGEAR)
            FM_SEARGEAR->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    TFM_SEARGEAR *apri()
    {
        EXPECT_TRUE(m->Voce(QStringLiteral("SEARGEAR"))->isEnabled());
        m->Clic_voce(QStringLiteral("SEARGEAR"));
        pump();
        TFM_SEARGEAR *f = FM_SEARGEAR;
        if (f)
            showActive(f);
        return f;
    }
    // Types over a cell of a row and stores it with Enter.
    void cella(TFM_SEARGEAR *f, int riga, int colonna, const QString &testo)
    {
        focusOn(f->DBG_ART);
        f->DBG_ART->goToRow(riga, colonna);
        press(f->DBG_ART, Qt::Key_Space);
        press(nullptr, Qt::Key_A, Qt::ControlModifier);
        type(nullptr, testo);
        press(nullptr, Qt::Key_Return);
        pump();
    }
    QString lotti()
    {
        Tabella a;
        apriTabella(a, QStringLiteral("ARTICOLI"));
        QStringList s;
        for (uint32_t r : rec) {
            a.Go(r);
            s << QString::number(a.GetDouble("LOTTO_ECON"), 'f', 3);
        }
        return s.join(QLatin1Char(' '));
    }
    QString lavoro(TFM_SEARGEAR *f)
    {
        Tabella &t = f->Lavoro_arrivi();
        QStringList s;
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            if (t.IsDeleted())
                continue;
            s << t.GetTrimString("ARTICOLO") + QLatin1Char('/') + QString::number(t.GetDouble("QTA")) +
                     QLatin1Char('/') + t.GetTrimString("GRUPPO") + QLatin1Char('/') +
                     QString::number(t.GetDouble("ELIMINATO"));
        }
        return s.join(QLatin1Char('|'));
    }
};

} // namespace

TEST_F(MenuArrivi, EditsConfirmsAndRebuildsTheLots)
{
    TFM_SEARGEAR *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli - Gestione Arrivi"));
    // The band navy with bold white captions.
    EXPECT_EQ(f->DBG_ART->bandColor(), QColor(0, 0, 128));
    EXPECT_EQ(f->DBG_ART->bandTextColor(), QColor(Qt::white));
    // XX is no article: only A2's row.
    ASSERT_EQ(f->DBG_ART->rowCount(), 1);
    EXPECT_EQ(lavoro(f), QStringLiteral("A2/6/3/0"));

    cella(f, 0, 2, QStringLiteral("8"));
    EXPECT_TRUE(f->Modificato());
    // A negative quantity is refused with its message.
    QString t = QStringLiteral("-2");
    f->Lavoro_arrivi().Go(1);
    EXPECT_FALSE(f->DBG_ART->validate(1, QStringLiteral("QTA"), t));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una qtà minore di zero"));

    // A1 by its code: not listed, so its lot 12,5 is its own and 0 is
    // proposed; then 10 in group 25.
    f->DBG_ART->appendRow();
    cella(f, 1, 0, QStringLiteral("a1"));
    EXPECT_EQ(lavoro(f), QStringLiteral("A2/8/3/0|A1/0//0"));
    cella(f, 1, 2, QStringLiteral("10"));
    cella(f, 1, 3, QStringLiteral("25"));
    // A3 by its supplier code, takes the last group typed; then marked.
    f->DBG_ART->appendRow();
    cella(f, 2, 0, QStringLiteral("+F-3"));
    // A1 again, 4 in group 99.
    f->DBG_ART->appendRow();
    cella(f, 3, 0, QStringLiteral("A1"));
    cella(f, 3, 2, QStringLiteral("4"));
    cella(f, 3, 3, QStringLiteral("99"));
    focusOn(f->DBG_ART);
    f->DBG_ART->goToRow(2, 0);
    press(f->DBG_ART, Qt::Key_Delete);
    pump();
    ASSERT_EQ(lavoro(f), QStringLiteral("A2/8/3/0|A1/10/25/0|A3/0/25/1|A1/4/99/0"));
    // The description of a row with an article is not editable.
    EXPECT_FALSE(f->DBG_ART->canEdit(2, QStringLiteral("DESC")));

    // F4 with changes asks; No keeps them.
    servizi.prompts.answers = {ui::IDNO};
    press(f->DBG_ART, Qt::Key_F4);
    pump();
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nEffettuando la pulizia dei dati")));
    EXPECT_TRUE(f->Modificato());

    // F10: A1 10 + 4 with group 25 gives 14.25; A2 8 in group 3, 8.3; A3
    // marked and never listed keeps its own 5. The row of XX is gone for good.
    servizi.prompts.answers = {ui::IDYES};
    const int prima = int(servizi.prompts.texts().size());
    press(f->DBG_ART, Qt::Key_F10);
    pump();
    const QStringList testi = servizi.prompts.texts().mid(prima);
    ASSERT_EQ(testi.size(), 2) << testi.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(testi[0], QStringLiteral("ATTENZIONE !\n\nVerranno aggiornati i dati per le schede Articoli "
                                       "selezionate.\n\nSi è sicuri di continuare ?"));
    EXPECT_EQ(testi[1], QStringLiteral("Conferma Terminata."));
    EXPECT_EQ(lotti(), QStringLiteral("14.250 8.300 5.000"));
    // Reloaded from the stored list.
    EXPECT_FALSE(f->Modificato());
    EXPECT_EQ(lavoro(f), QStringLiteral("A2/8/3/0|A1/10/25/0|A1/4/99/0"));
    f->close();
    pump();
    Tabella artarriv;
    apriTabella(artarriv, QStringLiteral("ARTARRIV"));
    QStringList righe;
    for (artarriv.GoTop(); !artarriv.Eof(); artarriv.Skip(1))
        if (!artarriv.IsDeleted())
            righe << artarriv.GetTrimString("ARTICOLO") + QLatin1Char('/') + artarriv.GetTrimString("DESC") +
                         QLatin1Char('/') + QString::number(artarriv.GetDouble("LOTTO_PRE"));
    // Each row keeps its article's own lot: A2's 2 from before, A1's 12,5.
    EXPECT_EQ(righe, (QStringList{QStringLiteral("A2/ARTICOLO A2/2"), QStringLiteral("A1/ARTICOLO A1/12.5"),
                                  QStringLiteral("A1/ARTICOLO A1/12.5")}));
}

TEST_F(MenuArrivi, DeletionEmptiesTheListAndGivesTheLotsBack)
{
    TFM_SEARGEAR *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    // No keeps everything.
    servizi.prompts.answers = {ui::IDNO};
    f->TB_ELIMINA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nEffettuando l'eliminazione totale dei dati, verranno "
                                       "ripristinati tutti gli Articoli.\n\nSi è sicuri di continuare ?"));
    EXPECT_EQ(lotti(), QStringLiteral("12.500 6.300 5.000"));
    servizi.prompts.answers = {ui::IDYES};
    f->TB_ELIMINA->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Eliminazione Terminata."));
    // A2 gets its own lot back; A1 and A3, never listed, keep theirs.
    EXPECT_EQ(lotti(), QStringLiteral("12.500 2.000 5.000"));
    EXPECT_EQ(f->DBG_ART->rowCount(), 0);
}

TEST_F(MenuArrivi, ExitWithChangesAsks)
{
    TFM_SEARGEAR *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    cella(f, 0, 4, QStringLiteral("NAVE"));
    ASSERT_TRUE(f->Modificato());
    servizi.prompts.answers = {ui::IDNO};
    f->close();
    pump();
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nDati non confermati.")));
    ASSERT_TRUE(f->isVisible());
    servizi.prompts.answers = {ui::IDYES};
    f->close();
    pump();
    EXPECT_EQ(lotti(), QStringLiteral("12.500 6.300 5.000"));
}

// An unknown code, supplier code or description opens the generic list
// "Articoli" with its own columns, where a soft seek leaves the table; no
// choice keeps the cell in edit.
TEST_F(MenuArrivi, UnknownTextsOpenTheArticleLists)
{
    TFM_SEARGEAR *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    const Ganci_liste salvati = Ganci_lib().liste;
    struct Caso
    {
        const char *nome;
        int colonna;
        QString testo;
        QString colonne;   // caption/field/width/order of each column
        QString posizione; // the code the list opened on
        int scelta;        // the record chosen, 0 none
        QString riga;      // the row afterwards
    };
    const QString codice = QStringLiteral("Codice/CODICE/180/1|Descrizione/DESC/250/2|Ubicazione/UBICAZIONE/80/4|"
                                          "Codice Fornitore/COD_ART_FO/130/3|Codice Ean/CODICEBAR/100/6");
    const std::vector<Caso> casi{
        {"code past the last", 0, QStringLiteral("ZZ"), codice, QStringLiteral("A1"), 2, QStringLiteral("A2/6//0")},
        {"code between", 0, QStringLiteral("A25"), codice, QStringLiteral("A3"), 3, QStringLiteral("A3/0//0")},
        {"supplier code", 0, QStringLiteral("+E"),
         QStringLiteral("Codice Fornitore/COD_ART_FO/180/3|Descrizione/DESC/250/2|Codice/CODICE/130/1|"
                        "Codice Ean/CODICEBAR/100/6|Ubicazione/UBICAZIONE/80/4"),
         QStringLiteral("A3"), 3, QStringLiteral("A3/0//0")},
        {"description", 1, QStringLiteral("articolo a"),
         QStringLiteral("Descrizione/DESC/400/2|Codice/CODICE/150/1|Codice Fornitore/COD_ART_FO/150/3|"
                        "Ubicazione/UBICAZIONE/150/4"),
         QStringLiteral("A1"), 1, QStringLiteral("A1/0//0")},
        {"nothing chosen", 0, QStringLiteral("ZZ"), codice, QStringLiteral("A1"), 0, QStringLiteral("/0//0")},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        QStringList titoli, colonne, posizioni;
        Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
            titoli << p.titolo;
            QStringList c;
            for (const Colonna_lista_generica &x : p.colonne) {
                c << x.didascalia + u'/' + x.campo + u'/' + QString::number(x.larghezza) + u'/' +
                         QString::number(x.ordine);
                EXPECT_EQ(x.chiave, QStringLiteral("UPPER(\"°\")"));
            }
            colonne << c.join(u'|');
            posizioni << (t.Eof() ? QString() : t.GetTrimString("CODICE"));
            if (k.scelta > 0)
                t.Go(uint32_t(k.scelta));
            return k.scelta;
        };
        f->DBG_ART->appendRow();
        const int riga = f->DBG_ART->rowCount() - 1;
        cella(f, riga, k.colonna, k.testo);
        EXPECT_EQ(titoli, QStringList{QStringLiteral("Articoli")});
        EXPECT_EQ(colonne, QStringList{k.colonne});
        EXPECT_EQ(posizioni, QStringList{k.posizione});
        EXPECT_EQ(lavoro(f).split(u'|').last(), k.riga);
        EXPECT_EQ(f->DBG_ART->editorOpen(), k.scelta == 0);
        if (f->DBG_ART->editorOpen())
            press(nullptr, Qt::Key_Escape);
        pump();
    }
    Ganci_lib().liste = salvati;
}

// Enter on an empty article stays; on the empty description of an empty
// row it opens the description list and goes on to the quantity of the
// article chosen. Down on the last row goes to its first column; F10 and
// F4 while a cell is edited do nothing.
TEST_F(MenuArrivi, EnterOnEmptyCellsAndCommandsWhileEditing)
{
    TFM_SEARGEAR *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    const Ganci_liste salvati = Ganci_lib().liste;
    QStringList titoli;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titoli << p.titolo + u'/' + p.colonne.front().campo;
        t.Go(3);
        return 3;
    };
    f->DBG_ART->appendRow();
    ASSERT_EQ(f->DBG_ART->rowCount(), 2);
    focusOn(f->DBG_ART);
    f->DBG_ART->goToRow(1, 0);
    press(f->DBG_ART, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->DBG_ART->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_ART->currentIndex().column(), 0);
    EXPECT_TRUE(titoli.isEmpty());

    f->DBG_ART->goToRow(1, 1);
    press(f->DBG_ART, Qt::Key_Return);
    pump();
    EXPECT_EQ(titoli, QStringList{QStringLiteral("Articoli/DESC")});
    EXPECT_EQ(lavoro(f), QStringLiteral("A2/6/3/0|A3/0//0"));
    EXPECT_EQ(f->DBG_ART->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_ART->currentIndex().column(), 2);

    // Down on the last row: its first column.
    press(f->DBG_ART, Qt::Key_Down);
    EXPECT_EQ(f->DBG_ART->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_ART->currentIndex().column(), 0);
    f->DBG_ART->goToRow(1, 2);

    const int prima = int(servizi.prompts.texts().size());
    press(f->DBG_ART, Qt::Key_Space);
    ASSERT_TRUE(f->DBG_ART->editorOpen());
    press(nullptr, Qt::Key_F10);
    press(nullptr, Qt::Key_F4);
    pump();
    EXPECT_EQ(servizi.prompts.texts().size(), prima);
    EXPECT_TRUE(f->DBG_ART->editorOpen());
    // The quantity takes digits and a leading minus only.
    press(nullptr, Qt::Key_A, Qt::ControlModifier);
    type(nullptr, QStringLiteral("1a,2.-3"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("123"));
    press(nullptr, Qt::Key_Escape);
    pump();
    Ganci_lib().liste = salvati;
}
