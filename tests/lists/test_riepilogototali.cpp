// The totals summary window driven as a user would: the amounts and codes
// drawn, the hidden cost lines and their unlocking, the keys that close it.

#include "lib/interfaccia/password_amministratore.h"
#include "lists/u_riepilogototali.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs the totals window through its modal call and checks copies of what it drew. A test first
// queues its steps with driveModal, because Apri_riepilogo_totali returns after the window has
// closed; the steps then run against the live window and store its contents in a Vista. The last
// step closes the window, and the expectations run on the stored copies. The password settings are
// shared by the whole process, so the fixture replaces them before a test and puts them back
// afterwards.
class RiepilogoTotali : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are a reference to the shared object: assigning {} drops whatever was there
        // before the three fields are filled. INIZIALE is the password the unlocking test types.
        Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
        Impostazioni_password &s = Impostazioni_password_correnti();
        s = {};
        s.cartellaProgramma = dir.path().toStdString();
        s.codiceUtente = QStringLiteral("MARIO");
        s.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    }
    void TearDown() override { Impostazioni_password_correnti() = salvate; }

    // What the window showed, read just before the last step closes it.
    struct Vista
    {
        QStringList importi, importi2, segni;
        std::vector<QColor> colori_importo, colori_segno, fondi_segno, fondi_etichetta;
        std::vector<bool> grassetto;
        bool pulsante_visibile = false, terza_visibile = false;
        std::vector<int> larghezze;
        QString testata_terza;
    };
    // Copies values and not item pointers, since the items go with the window. A cell with no
    // brush set reads as black here, the colour of a default QBrush.
    static Vista leggi(QWidget *m)
    {
        Vista v;
        auto *lista = child<QTreeWidget>(m, "DTL_TOTALI");
        for (int r = 0; r < lista->topLevelItemCount(); ++r) {
            QTreeWidgetItem *i = lista->topLevelItem(r);
            v.importi << i->text(2);
            v.importi2 << i->text(3);
            v.segni << i->text(4);
            v.colori_importo.push_back(i->foreground(2).color());
            v.colori_segno.push_back(i->foreground(4).color());
            v.fondi_segno.push_back(i->background(4).color());
            v.fondi_etichetta.push_back(i->background(1).color());
            v.grassetto.push_back(i->font(1).bold());
        }
        // isHidden reports whether the button itself was hidden, whatever the state of its
        // parents.
        v.pulsante_visibile = !child<QToolButton>(m, "JCB_PCOSTI")->isHidden();
        v.terza_visibile = !lista->isColumnHidden(3);
        v.testata_terza = lista->headerItem()->text(3);
        // Starts at column 1, so larghezze[0] is the width of the label column. A hidden column
        // would report 0.
        for (int c = 1; c < lista->columnCount(); ++c)
            v.larghezze.push_back(lista->columnWidth(c));
        return v;
    }

    ui::ScriptedServices servizi;
    QTemporaryDir dir;
    // A copy taken when the fixture is built, so before SetUp overwrites the settings; as a
    // reference it would restore nothing.
    Impostazioni_password salvate = Impostazioni_password_correnti();
};

TEST_F(RiepilogoTotali, AmountsCodesAndColours)
{
    Vista v;
    driveModal({[&](QWidget *m) {
        v = leggi(m);
        press(child<QTreeWidget>(m, "DTL_TOTALI"), Qt::Key_Escape);
    }});
    // The rows pair up by position across labels, amounts and codes. The C row shows no amount
    // despite its 5, the row with neither label nor code shows none for its 0, and 1234.567 is
    // rounded to 1.234,57.
    Apri_riepilogo_totali({},
                          {QStringLiteral("*** RIEPILOGO ***"), QStringLiteral("Merce"), QStringLiteral("Sconto"),
                           QString(), QStringLiteral("Abbuono"), QStringLiteral("Netto"), QStringLiteral("Totale")},
                          {5, 1234.567, 100, 0, -3, 1131.57, 1380.52}, {"C", "+", "-", "", "+", "=", "T"}, {});
    EXPECT_EQ(v.importi, (QStringList{"", "1.234,57", "100,00", "", "-3,00", "1.131,57", "1.380,52"}));
    EXPECT_FALSE(v.terza_visibile);
    EXPECT_FALSE(v.pulsante_visibile);
    // Only "-" lines are red, with the sign cell pink; a negative "+" stays black.
    EXPECT_EQ(v.colori_importo[2], QColor(Qt::red));
    EXPECT_EQ(v.fondi_segno[2], QColor(251, 213, 202));
    EXPECT_NE(v.colori_importo[4], QColor(Qt::red));
    EXPECT_EQ(v.colori_segno[0], QColor(Qt::white));
    EXPECT_EQ(v.fondi_etichetta[6], QColor(192, 220, 192));
    // Bold marks the C, = and T rows, here the first and the last two.
    EXPECT_EQ(v.grassetto, (std::vector<bool>{true, false, false, false, false, true, true}));
    EXPECT_EQ(FM_RIEPILOGOTOTALI, nullptr);
}

TEST_F(RiepilogoTotali, ZeroWithLabelShowsAndThirdBand)
{
    Vista v;
    driveModal({[&](QWidget *m) {
        v = leggi(m);
        press(child<QTreeWidget>(m, "DTL_TOTALI"), Qt::Key_Return);
    }});
    // Both rows hold zero, but the one without a label stays blank, and so does its second amount
    // although that is 9.
    Apri_riepilogo_totali(QStringLiteral("Valuta"), {QStringLiteral("Spese"), QString()}, {0, 0}, {"+", "+"}, {2.5, 9});
    EXPECT_EQ(v.importi, (QStringList{"0,00", ""}));
    EXPECT_EQ(v.importi2, (QStringList{"2,50", ""}));
    EXPECT_TRUE(v.terza_visibile);
    EXPECT_EQ(v.testata_terza, QStringLiteral("Valuta"));
    EXPECT_EQ(v.larghezze, (std::vector<int>{130, 90, 90, 20}));
}

TEST_F(RiepilogoTotali, HiddenCostsUnlockWithThePassword)
{
    const QStringList etichette{QStringLiteral("Totale costo merce"), QStringLiteral("% di Ricarico"),
                                QStringLiteral("% di Margine")};
    Vista prima, errata, dopo;
    // The password is captured by value at both levels, because the steps run after tenta has
    // returned. The inner steps must be queued before the click, which opens the password dialog
    // and waits for it. After a correct password the dialog is gone, so the second step finds no
    // ED_PSW and presses nothing.
    auto tenta = [](const QString &psw) {
        return [psw](QWidget *m) {
            driveModal({[psw](QWidget *d) {
                            auto *e = child<QLineEdit>(d, "ED_PSW");
                            e->setFocus();
                            type(e, psw);
                            press(e, Qt::Key_Return);
                        },
                        [](QWidget *d) {
                            // A refused password leaves the dialog up: leave it.
                            if (auto *e = child<QLineEdit>(d, "ED_PSW"))
                                press(e, Qt::Key_Escape);
                        }});
            child<QToolButton>(m, "JCB_PCOSTI")->click();
        };
    };
    // All five steps act on one open window: read, wrong password, read, right password, read and
    // close.
    driveModal({[&](QWidget *m) { prima = leggi(m); }, tenta(QStringLiteral("SBAGLIATA")),
                [&](QWidget *m) { errata = leggi(m); }, tenta(QStringLiteral("INIZIALE")),
                [&](QWidget *m) {
                    dopo = leggi(m);
                    press(child<QTreeWidget>(m, "DTL_TOTALI"), Qt::Key_Escape);
                }});
    Apri_riepilogo_totali({}, etichette, {850, 20, 16.67}, {"ZF", "ZF", "ZF"}, {});
    EXPECT_EQ(prima.segni, (QStringList{"|", "|", "|"}));
    // The amounts are in the cells even while hidden; white text is what conceals them. The checks
    // therefore look at colours, not at empty strings.
    EXPECT_EQ(prima.importi, (QStringList{"850,00", "20,00", "16,67"}));
    EXPECT_EQ(prima.colori_importo[0], QColor(Qt::white));
    EXPECT_TRUE(prima.pulsante_visibile);
    EXPECT_EQ(errata.colori_importo[1], QColor(Qt::white));
    EXPECT_TRUE(errata.pulsante_visibile);
    EXPECT_NE(dopo.colori_importo[0], QColor(Qt::white));
    EXPECT_NE(dopo.colori_importo[2], QColor(Qt::white));
    // Unlocking recolours the amounts, while the | in the sign column stays white.
    EXPECT_EQ(dopo.colori_segno[0], QColor(Qt::white));
    EXPECT_FALSE(dopo.pulsante_visibile);
}

TEST_F(RiepilogoTotali, VisibleCostsNeedNoButtonAndAClickCloses)
{
    Vista v;
    driveModal({[&](QWidget *m) {
        v = leggi(m);
        auto *lista = child<QTreeWidget>(m, "DTL_TOTALI");
        // The release goes straight to the viewport, where a tree view receives its mouse events.
        // No key is pressed, so the null window pointer at the end shows that the click closed it.
        QMouseEvent su(QEvent::MouseButtonRelease, QPointF(5, 5), lista->viewport()->mapToGlobal(QPointF(5, 5)),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(lista->viewport(), &su);
    }});
    // ZT is the visible counterpart of ZF: same cost label, but a blank sign, a readable amount
    // and nothing to unlock.
    Apri_riepilogo_totali({}, {QStringLiteral("Totale costo merce")}, {850}, {"ZT"}, {});
    EXPECT_EQ(v.segni, QStringList{QString()});
    EXPECT_NE(v.colori_importo[0], QColor(Qt::white));
    EXPECT_FALSE(v.pulsante_visibile);
    EXPECT_EQ(FM_RIEPILOGOTOTALI, nullptr);
}

} // namespace
