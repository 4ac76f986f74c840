// " Gestione Preventivi Clienti" opened from the main menu and driven as the
// user does: the page checks (customer, sigla), the customer, lines through
// the grid with their running totals, F8, F10 with the number, recall by
// number and date, the chosen state, a confirmed quote locked until the
// release, F3; the effects checked on disk.
#include "app_fixture.h"

#include "app/u_menu.h"
#include "documents/griglia_righe.h"
#include "documents/u_gespre.h"
#include "lib/documenti/preventivi_cliente.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "support/ui_helpers.h"

#include "../lib/documenti/ordini_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuGespre : public AppFixture
{
protected:
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
        pump();
    }
    bool cella(TFM_GESPRE *f, int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    int nuovaRiga(TFM_GESPRE *f)
    {
        f->DBG_ORD->setFocus();
        const int n = f->DBG_ORD->rowCount();
        if (n > 0)
            f->DBG_ORD->goToRow(n - 1, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDTAGLIA")));
        press(f->DBG_ORD, Qt::Key_Return);
        pump();
        return f->DBG_ORD->rowCount() - 1;
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST_F(MenuGespre, EnteredSavedRecalledConfirmedAndDeleted)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Revisione_archivi = QLatin1String(kDataRevision);
    Dati_ordini e;
    modifica(e.tab_mag, 1, {{"N_PREVENTI", 11}, {"SIGLAORDIN", QStringLiteral("S")}});
    e.tab_mag.Unlock(0);
    Tabella prevemov;
    apriTabella(prevemov, QStringLiteral("PREVEMOV"));
    m->Clic_voce(QStringLiteral("GESPRE"));
    ASSERT_NE(FM_GESPRE, nullptr);
    TFM_GESPRE *f = FM_GESPRE;
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Preventivi Clienti"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Preventivo disponibile : 12"));
    EXPECT_EQ(f->CB_STATO->currentText(), QStringLiteral("Aperta"));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());

    // The lines page waits for the customer, then for the sigla.
    press(f->ED_SIGLA, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere al dettaglio del "
                                       "documento"));
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
    // A new master code alone keeps the customer's name.
    campo(f->AE_MMCC, QStringLiteral("2"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la sigla prima di accedere al dettaglio del "
                                       "documento"));
    campo(f->ED_SIGLA, QStringLiteral("ab"));
    campo(f->AE_SCONTO1, QStringLiteral("10"));
    campo(f->AE_SCONTO2, QStringLiteral("5"));
    f->ED_CORTESE->setText(QStringLiteral("SIG. VERDI"));
    f->ED_NOTEC1->setText(QStringLiteral("VALIDITA' 30 GIORNI"));

    // Lines: 4 x A1 at 25.00, 2 x A2 at 20.00; a vehicle kind is refused.
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuovaRiga(f);
    ASSERT_EQ(r, 0);
    EXPECT_FALSE(cella(f, r, "TIPO", QStringLiteral("M")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Tipo riga errato.\n\nA = Articolo di magazzino\nV = Varie"));
    EXPECT_FALSE(cella(f, r, "ARTICOLO", QStringLiteral("ZZ")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice inesistente : ZZ"));
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("a1")));
    EXPECT_FALSE(cella(f, r, "QTA", QStringLiteral("-1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("4")));
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("25")));
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    ASSERT_TRUE(cella(f, r, "PREZZO", QStringLiteral("20")));
    EXPECT_EQ(f->LB_D_TOTMERCE->text().simplified(), QStringLiteral("Merce : 140,00"));
    EXPECT_EQ(f->LB_D_TOTQTA->text().simplified(), QStringLiteral("Quantità : 6"));

    // F8: 100 less 10 % and 5 % = 85.50 (VAT 18.81), 40 -> 34.20 (VAT 3.42):
    // taxable 119.70, total 141.93; the discounts keep their decimals.
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    press(f->AE_SCONTO1, Qt::Key_F8);
    const ui::PromptCall &totali = servizi.prompts.calls.back();
    EXPECT_EQ(totali.kind, ui::PromptCall::Information);
    EXPECT_TRUE(totali.text.contains(QStringLiteral("Totale Sconto (% 10,00+5,00)"))) << totali.text.toStdString();
    EXPECT_TRUE(totali.text.contains(QRegularExpression(QStringLiteral("Totale Imponibile\\t *119,70"))));
    EXPECT_TRUE(totali.text.contains(QRegularExpression(QStringLiteral("TOTALE DOCUMENTO\\t *141,93"))));

    // F10: number 12, the form empty again.
    press(f->AE_SCONTO1, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Preventivo disponibile : 13"));
    e.preventi.Refresh();
    ASSERT_EQ(e.preventi.RecCount(), 1u);
    e.preventi.Go(1);
    EXPECT_EQ(e.preventi.GetLong("NUMERO"), 12);
    EXPECT_EQ(e.preventi.GetTrimString("SIGLA"), QStringLiteral("AB"));
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("A"));
    EXPECT_EQ(e.preventi.GetTrimString("CORTESE"), QStringLiteral("SIG. VERDI"));
    EXPECT_EQ(e.preventi.GetTrimString("NOTEC1"), QStringLiteral("VALIDITA' 30 GIORNI"));
    EXPECT_DOUBLE_EQ(e.preventi.GetDouble("TGEN"), 141.93);
    prevemov.Refresh();
    EXPECT_EQ(prevemov.RecCount(), 2u);

    // A number and date of no quote load nothing and say nothing.
    const auto messaggi = servizi.prompts.calls.size();
    f->ME_DATA->setDate(QDate(2025, 3, 11));
    campo(f->AE_NUMERO, QStringLiteral("12"));
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(servizi.prompts.calls.size(), messaggi);

    // Recalled and confirmed by the user.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("12"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Preventivo n° 12 del 10.03.2025"));
    EXPECT_EQ(f->ED_CORTESE->text(), QStringLiteral("SIG. VERDI"));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(f->LB_D_TOTMERCE->text().simplified(), QStringLiteral("Merce : 140,00"));
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_FALSE(f->TB_ABILITA->isVisible());
    EXPECT_FALSE(f->AE_MMCC->isReadOnly());
    f->CB_STATO->setCurrentIndex(1);
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato);
    e.preventi.Refresh();
    e.preventi.Go(1);
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("C"));

    // A confirmed quote: customer locked, neither saved nor deleted.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("12"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->CB_STATO->currentText(), QStringLiteral("Confermato"));
    EXPECT_TRUE(f->TB_ABILITA->isVisible());
    EXPECT_TRUE(f->AE_MMCC->isReadOnly());
    EXPECT_TRUE(f->AE_PAGAMENTO->isReadOnly());
    press(f->AE_SCONTO1, Qt::Key_F10);
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Preventivo già utilizzato. Impossibile confermare le modifiche."));
    press(f->AE_SCONTO1, Qt::Key_F3);
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Preventivo già utilizzato. Impossibile eliminarlo."));

    // Released by the administrator: the customer stays locked, F3 deletes.
    Amministratore = true;
    f->TB_ABILITA->click();
    pump();
    EXPECT_FALSE(f->TB_ABILITA->isVisible());
    EXPECT_TRUE(f->AE_MMCC->isReadOnly());
    servizi.prompts.answers.push_back(6);
    press(f->AE_SCONTO1, Qt::Key_F3);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(servizi.prompts.calls[servizi.prompts.calls.size() - 1].text,
              QStringLiteral("ATTENZIONE ! Eliminazione Preventivo. Confermi ?"));
    e.preventi.Refresh();
    e.preventi.Go(1);
    EXPECT_TRUE(e.preventi.IsDeleted());
    prevemov.Refresh();
    for (uint32_t i = 1; i <= prevemov.RecCount(); ++i) {
        prevemov.Go(i);
        EXPECT_TRUE(prevemov.IsDeleted());
    }

    Amministratore = false;
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    EXPECT_EQ(FM_GESPRE, nullptr);
}
