// Comments list: the ready-made comments of one special line code, chosen
// with Enter or left with Esc, the chosen comment's values handed back.

#include "lib/anagrafiche/commenti.h"
#include "liste_fixture.h"
#include "lists/u_listacommenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Fills the comments table on disk and closes it, because the list opens it by itself. The tests
// then call apri_lista and compare the fields below with their starting values.
class ListaCommenti : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        Tabella commenti(QStringLiteral("COMMENTI"));
        apri(commenti);
        struct Riga
        {
            const char *codice, *desc, *desc1, *aliquota;
            double importo;
        };
        // The codes are near misses of each other: ".3 " and ".3" count as the same code, ".31"
        // merely begins with it, and ".a" and ".A" differ in case. The rate "iv4" is in lower case
        // to show that the list hands it back as IV4.
        const Riga righe[] = {
            {".1", "TRASPORTO", "", "22", 10},        {".3 ", "IMBALLO STANDARD", "cartone", "iv4", 5.5},
            {".3", "IMBALLO SPECIALE", "", "22", 12}, {".31", "ALTRO", "", "22", 1},
            {".a", "CODICE MINUSCOLO", "", "22", 2},  {".A", "CODICE MAIUSCOLO", "", "22", 3},
        };
        for (const Riga &r : righe) {
            commenti.AppendBlank();
            commenti.ReplaceString("CODICE", QString::fromLatin1(r.codice));
            commenti.ReplaceString("DESC", QString::fromLatin1(r.desc));
            commenti.ReplaceString("DESC1", QString::fromLatin1(r.desc1));
            commenti.ReplaceString("ALIQUOTA", QString::fromLatin1(r.aliquota));
            commenti.ReplaceDouble("QTA", 1);
            commenti.ReplaceDouble("PREZZO", r.importo);
            commenti.ReplaceDouble("IMPORTO", r.importo);
            commenti.ReplaceLong("MMCC_MERCI", 70);
            commenti.ReplaceLong("SSSS_MERCI", 3);
            commenti.Commit();
        }
        commenti.Unlock(0);
        commenti.Close();
        // commenti is local and ends with this function, so nothing noted in aperte about it may
        // remain.
        aperte.clear();
    }
    // Reads the model of the open list, so rows scrolled out of view are included. Rows with an
    // empty description are skipped, which leaves an empty result when the code has no comments.
    static QStringList descrizioni()
    {
        ui::DataGrid *g = FM_LISTACOMMENTI->DBG_LIS;
        QStringList r;
        const int c = g->columnByName(QStringLiteral("DBG_LISDESC"));
        for (int i = 0; i < g->model()->rowCount(); ++i)
            if (const QString t = g->model()->index(i, c).data().toString(); !t.isEmpty())
                r << t;
        return r;
    }

    // Starting values that no record holds. A test can thus tell a field left alone from one
    // overwritten, even when it is overwritten with an empty text, as desc2 is.
    QString desc = QStringLiteral("d"), desc1 = QStringLiteral("d1"), desc2 = QStringLiteral("d2"),
            aliquota = QStringLiteral("a");
    double qta = -1, prezzo = -1, importo = -1;
    int mmcc = -1, ssss = -1;
    // Copies the parameters back whatever the result is, so that a value changed on Esc would show
    // up in the tests. The designated initialisers must keep the order in which the structure
    // declares its members.
    bool apri_lista(const char *codice)
    {
        Parametri_lista_commenti c{.codice = QString::fromLatin1(codice),
                                   .desc = desc,
                                   .desc1 = desc1,
                                   .desc2 = desc2,
                                   .aliquota = aliquota,
                                   .qta = qta,
                                   .prezzo = prezzo,
                                   .importo = importo,
                                   .mmcc_merci = mmcc,
                                   .ssss_merci = ssss};
        const bool scelto = Apri_lista_commenti(c);
        desc = c.desc, desc1 = c.desc1, desc2 = c.desc2, aliquota = c.aliquota;
        qta = c.qta, prezzo = c.prezzo, importo = c.importo;
        mmcc = c.mmcc_merci, ssss = c.ssss_merci;
        return scelto;
    }
};

} // namespace

TEST_F(ListaCommenti, ListsOnlyTheCodesCommentsAndHandsBackTheChosenOne)
{
    QStringList visti;
    QString titolo, stato;
    nella_lista({[&](QWidget *m) {
        titolo = m->windowTitle();
        stato = FM_LISTACOMMENTI->SB_INFO->simpleText();
        visti = descrizioni();
        // The code in its band; the three texts stacked in the second band.
        ui::DataGrid *g = FM_LISTACOMMENTI->DBG_LIS;
        // One record takes three text lines. The code cell spans all of them, so its bottom is
        // that of the third text, while the texts share one left edge beside it.
        EXPECT_EQ(g->recordLines(), 3);
        auto cella = [g](const char *campo) {
            return g->visualRect(
                g->model()->index(0, g->columnByName(QStringLiteral("DBG_LIS") + QLatin1String(campo))));
        };
        const QRect codice = cella("CODICE"), d = cella("DESC"), d1 = cella("DESC1"), d2 = cella("DESC2");
        ASSERT_FALSE(codice.isEmpty() || d.isEmpty() || d1.isEmpty() || d2.isEmpty());
        // QRect::right() and bottom() give the last pixel inside the cell, so + 1 means that the
        // two cells touch with no gap.
        EXPECT_EQ(d.left(), codice.right() + 1);
        EXPECT_EQ(d1.top(), d.bottom() + 1);
        EXPECT_EQ(d2.top(), d1.bottom() + 1);
        EXPECT_EQ(d2.bottom(), codice.bottom());
        EXPECT_EQ(d1.left(), d.left());
        EXPECT_EQ(d2.width(), d.width());
        // No text search and no seek here.
        press(FM_LISTACOMMENTI->DBG_LIS, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // On other lists these keys would open a box for the text; a null inputBox() shows that
        // neither did.
        type(FM_LISTACOMMENTI->DBG_LIS, QStringLiteral("i"));
        EXPECT_EQ(FM_LISTACOMMENTI->DBG_LIS->inputBox(), nullptr);
        press(FM_LISTACOMMENTI->DBG_LIS, Qt::Key_Return);
    }});
    // Enter takes the first row, the one stored with the code ".3 ", so trailing spaces prevent
    // neither listing nor choosing it.
    EXPECT_TRUE(apri_lista(".3"));
    EXPECT_EQ(titolo, QStringLiteral(" Commenti"));
    EXPECT_EQ(stato, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona"));
    EXPECT_EQ(visti, (QStringList{QStringLiteral("IMBALLO STANDARD"), QStringLiteral("IMBALLO SPECIALE")}));
    EXPECT_EQ(desc, QStringLiteral("IMBALLO STANDARD"));
    EXPECT_EQ(desc1, QStringLiteral("cartone"));
    EXPECT_EQ(desc2, QString()); // empty, not left as it was
    EXPECT_EQ(aliquota, QStringLiteral("IV4"));
    EXPECT_EQ(qta, 1);
    EXPECT_EQ(prezzo, 5.5);
    EXPECT_EQ(importo, 5.5);
    EXPECT_EQ(mmcc, 70);
    EXPECT_EQ(ssss, 3);
    // The form pointer is back to null once the list has closed, so steps may use it but checks
    // after the call may not.
    EXPECT_EQ(FM_LISTACOMMENTI, nullptr);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

// The code is matched exactly: a code differing only in case is another one.
TEST_F(ListaCommenti, CodesDifferingInCaseAreListedApart)
{
    const struct
    {
        const char *codice, *visto;
    } casi[] = {{".a", "CODICE MINUSCOLO"}, {".A", "CODICE MAIUSCOLO"}};
    for (const auto &c : casi) {
        QStringList visti;
        nella_lista({[&](QWidget *) {
            visti = descrizioni();
            press(FM_LISTACOMMENTI->DBG_LIS, Qt::Key_Return);
        }});
        EXPECT_TRUE(apri_lista(c.codice)) << c.codice;
        EXPECT_EQ(visti, QStringList{QString::fromLatin1(c.visto)}) << c.codice;
        EXPECT_EQ(desc, QString::fromLatin1(c.visto)) << c.codice;
    }
}

// Code ".1" has one comment, left with Esc; ".9" has none, and there Enter must do nothing. In
// both cases the call returns false and the fields keep "d", "d2" and -1.
TEST_F(ListaCommenti, EscAndAnEmptyListLeaveTheCallersValues)
{
    for (const char *codice : {".1", ".9"}) {
        bool aperta = false;
        nella_lista({[&](QWidget *m) {
            if (QString::fromLatin1(codice) == QLatin1String(".9")) {
                // Enter is tried on the empty list alone, since on ".1" it would choose the
                // comment. The window still visible afterwards proves that Enter did not close it.
                press(FM_LISTACOMMENTI->DBG_LIS, Qt::Key_Return); // nothing to choose
                aperta = m->isVisible();
            } else {
                // Nothing to prove for ".1", so the flag is set to suit the check shared by both
                // codes.
                aperta = true;
            }
            press(FM_LISTACOMMENTI->DBG_LIS, Qt::Key_Escape);
        }});
        EXPECT_FALSE(apri_lista(codice)) << codice;
        EXPECT_TRUE(aperta) << codice;
        EXPECT_EQ(desc, QStringLiteral("d"));
        EXPECT_EQ(desc2, QStringLiteral("d2"));
        EXPECT_EQ(importo, -1);
        EXPECT_EQ(mmcc, -1);
    }
}

// No steps are given to nella_lista because no window is expected. The table was closed in SetUp,
// and the list, unable to open it, reports its name and returns false.
TEST_F(ListaCommenti, WithoutTheTableNothingIsShownAndNothingChosen)
{
    std::filesystem::remove(area->anno() / "COMMENTI.DBF");
    EXPECT_FALSE(apri_lista(".1"));
    EXPECT_EQ(desc, QStringLiteral("d"));
    ASSERT_FALSE(messaggi().isEmpty());
    EXPECT_TRUE(messaggi().join('|').contains(QStringLiteral("COMMENTI"))) << messaggi().join('|').toStdString();
}

namespace {
// The override cursor while the comments list adds its first child.
struct Cursore_creazione : QObject
{
    // -2 means that the form has not been seen yet and -1 that no override cursor was set; other
    // values are a cursor shape.
    int forma = -2;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Installed on the application, the filter sees the events of its objects and picks the
        // form by object name. The test on -2 keeps the first child's reading, so later children
        // do not replace it.
        if (forma == -2 && e->type() == QEvent::ChildAdded && o->objectName() == QLatin1String("TFM_LISTACOMMENTI"))
            forma = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
        // False lets the event go on to its receiver; the filter just watches.
        return false;
    }
};
} // namespace

// The form is created under the hourglass and shown with the default cursor.
TEST_F(ListaCommenti, TheFormIsCreatedUnderTheHourglass)
{
    Cursore_creazione spia;
    qApp->installEventFilter(&spia);
    // Starts at 0, which is the shape of the arrow, so the expected -1 can come only from the step
    // below.
    int mostrato = 0;
    nella_lista({[&](QWidget *) {
        mostrato = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
        press(FM_LISTACOMMENTI->DBG_LIS, Qt::Key_Escape);
    }});
    EXPECT_FALSE(apri_lista(".1"));
    qApp->removeEventFilter(&spia);
    EXPECT_EQ(spia.forma, int(Qt::WaitCursor));
    EXPECT_EQ(mostrato, -1);
}
