// " Gestione Movimenti Imballi" driven as the user does: kind, customer,
// lines in the grid on the same page (F9), F10; recalled by number and
// date, changed, deleted; the balances checked on disk.

#include "documents/comune/griglia_righe.h"
#include "documents/magazzino/u_gesmovimb.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/tabelle_prova.h"

#include <QBrush>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

class GestioneImballi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{
                 {&tab_mag, "TAB_MAG"}, {&clienti, "CLIENTI"}, {&imballi, "IMBALLI"}, {&imbcli, "IMBCLI"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(tab_mag, {{"N_MOVIMB", 0}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}, {"GESIMB", 1}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 9}, {"RAG_SOC", QStringLiteral("NON GESTITO")}});
        cas = aggiungi(imballi, {{"CODICE", QStringLiteral("CAS")}, {"IMBALLO", QStringLiteral("CASSA")}});
        QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
        QFile o(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESIMB.ini")));
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write("[ATTIVA]\r\nIMBALLI=1\r\n");
        o.close();
        ui::openForm(FM_GESMOVIMB);
        ASSERT_NE(FM_GESMOVIMB, nullptr);
        f = FM_GESMOVIMB;
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESMOVIMB) {
            FM_GESMOVIMB->close();
            pump();
        }
        area.reset();
    }
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
    }
    bool cella(int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_MOV->model();
        const int c = f->DBG_MOV->columnByName(QStringLiteral("DBG_MOV") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    double giacenza()
    {
        imballi.Refresh();
        imballi.Go(cas);
        return imballi.GetDouble("GIACENZA");
    }
    double saldo()
    {
        const uint32_t r = Trova_imballo_cliente(1, 7, QStringLiteral("CAS"), imbcli, true);
        if (!r)
            return 0;
        imbcli.Go(r);
        return imbcli.GetDouble("GIACENZA");
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, clienti, imballi, imbcli;
    uint32_t cas = 0;
    TFM_GESMOVIMB *f = nullptr;
};

TEST_F(GestioneImballi, EnteredChangedAndDeleted)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Movimenti Imballi"));
    EXPECT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 1")));
    // Document kinds are not chosen by hand.
    f->CB_TIPO->setCurrentIndex(4);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nTipo movimento non selezionabile."));
    EXPECT_EQ(f->CB_TIPO->currentIndex(), 0);
    f->ME_DATA->setDate(QDate::currentDate());

    // A customer outside packaging management is refused.
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("9"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Cliente non abilitato alla Gestione Imballi."));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_TRUE(f->DATI_CLI->toPlainText().contains(QStringLiteral("MARIO BIANCHI")));

    // F9 goes to the grid on the same page.
    press(f->AE_SSSS, Qt::Key_F9);
    EXPECT_TRUE(f->DBG_MOV->hasFocus());
    EXPECT_FALSE(f->TB_CONF->isVisible());
    press(f->DBG_MOV, Qt::Key_Return);
    ASSERT_EQ(f->DBG_MOV->rowCount(), 1);
    EXPECT_TRUE(cella(0, "IMBALLO", QStringLiteral("cas")));
    EXPECT_FALSE(cella(0, "QTA", QStringLiteral("-3")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
    EXPECT_TRUE(cella(0, "QTA", QStringLiteral("12")));
    press(f->DBG_MOV, Qt::Key_F9);
    EXPECT_TRUE(f->TB_CONF->isVisible());
    press(f->ED_NOTE, Qt::Key_F10);
    pump();
    EXPECT_DOUBLE_EQ(giacenza(), 12) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_DOUBLE_EQ(saldo(), 12);
    EXPECT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 2")));

    // Recalled by number and date, changed to 5.
    campo(f->AE_NUMERO, QStringLiteral("1"));
    ASSERT_TRUE(f->Movimento().Caricato());
    EXPECT_FALSE(f->AE_NUMERO->isEnabled());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(cella(0, "QTA", QStringLiteral("5")));
    press(f->ED_NOTE, Qt::Key_F10);
    pump();
    EXPECT_DOUBLE_EQ(giacenza(), 5);
    EXPECT_DOUBLE_EQ(saldo(), 5);

    // Deleted.
    campo(f->AE_NUMERO, QStringLiteral("1"));
    ASSERT_TRUE(f->Movimento().Caricato());
    servizi.prompts.answers.push_back(Si);
    press(f->ED_NOTE, Qt::Key_F3);
    pump();
    EXPECT_DOUBLE_EQ(giacenza(), 0);
    EXPECT_DOUBLE_EQ(saldo(), 0);
    EXPECT_FALSE(f->Movimento().Caricato());
}

// F10 checks the date before the customer, the customer in the edits
// against the one loaded, then each line with its status text; a stored
// movement cannot be turned into a document kind either.
TEST_F(GestioneImballi, ConfirmationChecksInTheirOrder)
{
    // A customer typed but never looked up (not left with Enter).
    f->AE_MMCC->setValue(1);
    f->AE_SSSS->setValue(7);
    f->ME_DATA->setDate(QDate());
    press(f->ED_NOTE, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Inserire la data del movimento"));
    EXPECT_TRUE(f->ME_DATA->hasFocus());
    f->ME_DATA->setDate(QDate::currentDate());
    press(f->ED_NOTE, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Cliente errato"));
    f->AE_SSSS->setValue(0);
    press(f->ED_NOTE, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il cliente"));
    EXPECT_TRUE(f->AE_MMCC->hasFocus());
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->AE_SSSS->setValue(9); // typed, not left with Enter
    press(f->ED_NOTE, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Cliente errato"));
    EXPECT_TRUE(f->AE_MMCC->hasFocus());
    f->AE_SSSS->setValue(7);

    press(f->AE_SSSS, Qt::Key_F9);
    press(f->DBG_MOV, Qt::Key_Return);
    ASSERT_TRUE(cella(0, "IMBALLO", QStringLiteral("CAS")));
    press(f->DBG_MOV, Qt::Key_F9);
    press(f->ED_NOTE, Qt::Key_F10);
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Imballo \"CAS/CASSA\" con qtà non specificata o errata, alla Riga N° 1"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Riga 1 di 1 ..."));

    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(cella(0, "QTA", QStringLiteral("4")));
    press(f->DBG_MOV, Qt::Key_F9);
    press(f->ED_NOTE, Qt::Key_F10);
    pump();
    ASSERT_DOUBLE_EQ(giacenza(), 4) << servizi.prompts.texts().join("|").toStdString();
    campo(f->AE_NUMERO, QStringLiteral("1"));
    ASSERT_TRUE(f->Movimento().Caricato());
    f->CB_TIPO->setCurrentIndex(6);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nTipo movimento non selezionabile."));
    EXPECT_EQ(f->CB_TIPO->currentIndex(), 0);
}

// A movement written by an invoice opens read-only: no F10, no Elimina;
// F9 still shows its lines, which take no edit, and F9 comes back.
TEST_F(GestioneImballi, AnInvoicesMovementIsOnlyLookedAt)
{
    Tabella imbmov, imbdet;
    apriTabella(imbmov, QStringLiteral("IMBMOV"));
    apriTabella(imbdet, QStringLiteral("IMBDET"));
    const QDate d(2025, 3, 10);
    aggiungi(imbmov, {{"NUMERO", 7}, {"DATA", d}, {"TIPO", QStringLiteral("F")}, {"MMCC", 1}, {"SSSS", 7}});
    aggiungi(imbdet, {{"NUMERO", 7},
                      {"DATA", d},
                      {"TIPO", QStringLiteral("F")},
                      {"MMCC", 1},
                      {"SSSS", 7},
                      {"IMBALLO", QStringLiteral("CAS")},
                      {"QTA", 3}});
    f->ME_DATA->setDate(d);
    campo(f->AE_NUMERO, QStringLiteral("7"));
    ASSERT_TRUE(f->Movimento().Caricato());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Movimento non modificabile."));
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    press(f->ED_NOTE, Qt::Key_F9);
    EXPECT_TRUE(f->DBG_MOV->hasFocus());
    EXPECT_EQ(f->DBG_MOV->rowCount(), 1);
    EXPECT_FALSE(cella(0, "QTA", QStringLiteral("5")));
    press(f->DBG_MOV, Qt::Key_F9);
    EXPECT_TRUE(f->ED_NOTE->hasFocus());
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(f->TB_PULIZIA->isVisible());
}

// Enter on a line's code goes straight to its quantity, and from the
// quantity of the last line to the code of a new one.
TEST_F(GestioneImballi, EnterGoesFromTheCodeToTheQuantity)
{
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F9);
    press(f->DBG_MOV, Qt::Key_Return);
    ASSERT_TRUE(cella(0, "IMBALLO", QStringLiteral("CAS")));
    ASSERT_TRUE(cella(0, "QTA", QStringLiteral("3")));
    const int codice = f->DBG_MOV->columnByName(QStringLiteral("DBG_MOVIMBALLO")),
              qta = f->DBG_MOV->columnByName(QStringLiteral("DBG_MOVQTA"));
    f->DBG_MOV->goToRow(0, codice);
    press(f->DBG_MOV, Qt::Key_Return);
    EXPECT_EQ(f->DBG_MOV->currentIndex().column(), qta);
    press(f->DBG_MOV, Qt::Key_Return);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);
    EXPECT_EQ(f->DBG_MOV->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_MOV->currentIndex().column(), codice);
}

// Enter on the notes goes back to the customer, not on to the grid.
TEST_F(GestioneImballi, EnterOnTheNotesGoesBackToTheCustomer)
{
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_TRUE(f->ED_NOTE->hasFocus());
    press(f->ED_NOTE, Qt::Key_Return);
    EXPECT_TRUE(f->AE_MMCC->hasFocus());
}

// In the grid "." marks a line deleted and back, like Delete; the quantity
// takes digits only; the selected row is money green while the grid has
// the focus, a marked one in its own colour.
TEST_F(GestioneImballi, ThePeriodMarksALineAndTheQuantityTakesDigits)
{
    f->ME_DATA->setDate(QDate::currentDate());
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F9);
    press(f->DBG_MOV, Qt::Key_Return);
    ASSERT_TRUE(cella(0, "IMBALLO", QStringLiteral("CAS")));
    const int qta = f->DBG_MOV->columnByName(QStringLiteral("DBG_MOVQTA"));
    f->DBG_MOV->goToRow(0, qta);
    f->DBG_MOV->setFocus();
    pump();
    type(nullptr, QStringLiteral("1a2,-"));
    focusOn(f->DBG_MOV); // the cell is stored, no line added
    pump();
    Tabella &b = f->Movimento().Buffer();
    b.Go(1);
    EXPECT_EQ(b.GetInteger("QTA"), 12);

    f->DBG_MOV->goToRow(0, 0);
    f->DBG_MOV->setFocus();
    pump();
    const QModelIndex descrizione = f->DBG_MOV->model()->index(0, 1);
    EXPECT_EQ(descrizione.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 220, 192));
    press(f->DBG_MOV, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    b.Go(1);
    EXPECT_EQ(b.GetInteger("ELIMINATO"), 1);
    press(f->DBG_MOV, Qt::Key_F9); // the row no longer selected
    EXPECT_EQ(descrizione.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(251, 212, 202));
    press(f->ED_NOTE, Qt::Key_F9);
    ASSERT_TRUE(f->DBG_MOV->hasFocus());
    f->DBG_MOV->goToRow(0, 0);
    press(f->DBG_MOV, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    b.Go(1);
    EXPECT_EQ(b.GetInteger("ELIMINATO"), 0);
    press(f->DBG_MOV, Qt::Key_F9);
    press(f->ED_NOTE, Qt::Key_F10);
    pump();
    EXPECT_DOUBLE_EQ(giacenza(), 12) << servizi.prompts.texts().join("|").toStdString();
}

} // namespace
