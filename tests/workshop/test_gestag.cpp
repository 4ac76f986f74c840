// " Gestione Tagliandi di Accettazione" driven as the user does: a walk-in
// person's coupon typed in the header, refused without a phone, two lines
// typed into the grid (one under warranty), F10; the stored coupon, its
// lines and the article's workshop commitment read back; the receipt's and
// the work sheet's PDF text; the coupon loaded by its number, collected
// ("R"), reprints refused, the commitment released; the collected coupon
// protected until enabled; the older option file renamed; the screen fit.
// Figures worked out by hand.

#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/officina/tagliando.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "workshop/u_gestag.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate Data_tagliando(2025, 3, 10);

// LAVORAZION at 20; VAT 22; A1 listed at 50,00 (committed 13 elsewhere),
// A2 at 30,00; the customer 1/7.
struct Dati_gestag
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, tab_iva, clienti, articoli, tagliand, taglidet;
    uint32_t a1 = 0, a2 = 0;

    Dati_gestag()
    {
        for (auto [t, nome] : {std::pair{&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&clienti, "CLIENTI"},
                               {&articoli, "ARTICOLI"},
                               {&tagliand, "TAGLIAND"},
                               {&taglidet, "TAGLIDET"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_mag, {{"LAVORAZION", 20}, {"ATTESCMOV", QStringLiteral("Z")}});
        aggiungi(tab_iva,
                 {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}, {"DESCRIZION", QStringLiteral("IVA 22%")}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}});
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("FILTRO ARIA")},
                                 {"UNITA_MISU", QStringLiteral("PZ")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"PREZZO_1", 50},
                                 {"IMPE_PROD", 13}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"DESC", QStringLiteral("CANDELA")},
                                 {"UNITA_MISU", QStringLiteral("PZ")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"PREZZO_1", 30}});
    }
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    std::vector<uint32_t> vivi(Tabella &t)
    {
        std::vector<uint32_t> r;
        t.Refresh();
        for (uint32_t i = 1; i <= t.RecCount(); ++i) {
            t.Go(i);
            if (!t.IsDeleted())
                r.push_back(i);
        }
        return r;
    }
};

class GestioneTagliandi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        e = std::make_unique<Dati_gestag>();
        ASSERT_TRUE(m_pdf.isValid());
        m_stampe = std::make_unique<Stampe_pdf>(m_pdf.path());
        ASSERT_TRUE(Modello_stampa(QStringLiteral("TAGLIANDO"), QStringLiteral("TAGLIANDO.rtm")));
        ASSERT_TRUE(Modello_stampa(QStringLiteral("TAGLIAFOG"), QStringLiteral("TAGLIAFOG.rtm")));
    }
    void apri()
    {
        ui::openForm(FM_GESTAG);
        ASSERT_NE(FM_GESTAG, nullptr);
        f = FM_GESTAG;
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESTAG) {
            FM_GESTAG->Domanda_uscita_attiva = false;
            FM_GESTAG->close();
            pump();
        }
        m_stampe.reset();
        e.reset();
    }

    void campo(QWidget *w, const QString &testo) { enterField(w, testo); }
    void digita(int riga, const char *colonna, const QString &valore)
    {
        ui::WorkGrid *g = f->DBG_ORD;
        g->setFocus();
        g->goToRow(riga, g->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna)));
        press(g, Qt::Key_Space);
        ASSERT_TRUE(g->editorOpen()) << colonna;
        auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(le, nullptr);
        le->clear();
        type(le, valore);
        press(le, Qt::Key_Return);
        pump(5);
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
    }
    int nuova_riga()
    {
        ui::WorkGrid *g = f->DBG_ORD;
        g->setFocus();
        g->appendRow();
        pump();
        return g->rowCount() - 1;
    }
    QString ultimo() const
    {
        const QStringList t = e->servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }

    std::unique_ptr<Dati_gestag> e;
    TFM_GESTAG *f = nullptr;
    QTemporaryDir m_pdf;
    std::unique_ptr<Stampe_pdf> m_stampe;
};

// A walk-in person's coupon: 2 x A1 at 50,00 = 100,00 (VAT 22 % 22,00) and
// A2 under warranty (out of the amounts): total 122,00; A1 and A2 both
// committed.
TEST_F(GestioneTagliandi, WalkInCouponTypedSavedPrintedCollectedAndProtected)
{
    apri();
    Dati_gestag &d = *e;
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Tagliandi di Accettazione"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Tagliando disponibile : 21"));
    EXPECT_EQ(f->CB_STATO->currentText(), QStringLiteral("I - inserito"));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());

    f->ME_DATA->setDate(Data_tagliando);
    f->ED_NOMINATIVO->setText(QStringLiteral("ANNA NERI"));
    f->ED_OGGETTO->setText(QStringLiteral("TOSAERBA"));
    f->ED_PROBLEMI1->setText(QStringLiteral("NON PARTE"));
    f->ME_DATACON->setDate(Data_tagliando.addDays(5));
    campo(f->ED_ADDETTO, QStringLiteral("MARCO"));
    EXPECT_EQ(f->PN_D_GIORNI->text(), QStringLiteral("5 giorni"));

    // Without a customer the lines page opens; the phone is asked at F10.
    press(f->ED_OGGETTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuova_riga();
    digita(r, "ARTICOLO", QStringLiteral("a1"));
    digita(r, "QTA", QStringLiteral("2"));
    r = nuova_riga();
    digita(r, "ARTICOLO", QStringLiteral("A2"));
    digita(r, "QTA", QStringLiteral("1"));
    digita(r, "GARANZIA", QStringLiteral("s"));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("3"));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_EQ(f->PN_D_TOTALE->text(), QStringLiteral("€ 122,00"));

    press(f->ED_OGGETTO, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Recapito Telefonico non specificato."));
    EXPECT_TRUE(d.vivi(d.tagliand).empty());
    EXPECT_TRUE(m_stampe->testi.isEmpty());
    f->ED_TELEFONO->setText(QStringLiteral("333 1234567"));
    press(f->ED_OGGETTO, Qt::Key_F10);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Tagliando disponibile : 22"))
        << ultimo().toStdString();

    const auto testate = d.vivi(d.tagliand);
    ASSERT_EQ(testate.size(), 1u);
    Tabella &t = d.tagliand;
    t.Go(testate[0]);
    EXPECT_EQ(t.GetLong("NUMERO"), 21);
    EXPECT_EQ(t.GetDate("DATA"), Data_tagliando);
    EXPECT_EQ(t.GetTrimString("STATO"), QStringLiteral("I"));
    EXPECT_EQ(t.GetInteger("SSSS"), 0);
    EXPECT_EQ(t.GetTrimString("NOMINATIVO"), QStringLiteral("ANNA NERI"));
    EXPECT_EQ(t.GetTrimString("TELEFONO"), QStringLiteral("333 1234567"));
    EXPECT_EQ(t.GetTrimString("OGGETTO"), QStringLiteral("TOSAERBA"));
    EXPECT_EQ(t.GetTrimString("ADDETTO"), QStringLiteral("MARCO"));
    EXPECT_EQ(t.GetDate("DATACON"), Data_tagliando.addDays(5));
    EXPECT_DOUBLE_EQ(t.GetDouble("TIMP"), 100);
    EXPECT_DOUBLE_EQ(t.GetDouble("TIVA"), 22);
    EXPECT_DOUBLE_EQ(t.GetDouble("TGEN"), 122);
    const auto righe = d.vivi(d.taglidet);
    ASSERT_EQ(righe.size(), 2u);
    d.taglidet.Go(righe[0]);
    EXPECT_EQ(d.taglidet.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(d.taglidet.GetDouble("PREZZO"), 50);
    EXPECT_DOUBLE_EQ(d.taglidet.GetDouble("IMPORTO"), 100);
    d.taglidet.Go(righe[1]);
    EXPECT_EQ(d.taglidet.GetTrimString("GARANZIA"), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), 15);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a2, "IMPE_PROD"), 1);

    // The receipt, then the work sheet with its lines and totals.
    ASSERT_EQ(m_stampe->testi.size(), 2);
    const QString ricevuta = m_stampe->testi[0].simplified();
    EXPECT_TRUE(ricevuta.contains(QStringLiteral("TAGLIANDO DI ACCETTAZIONE N. 21 DEL 10.03.2025")))
        << ricevuta.toStdString();
    EXPECT_TRUE(ricevuta.contains(QStringLiteral("ANNA NERI")));
    EXPECT_TRUE(ricevuta.contains(QStringLiteral("NON PARTE")));
    EXPECT_TRUE(ricevuta.contains(QStringLiteral("5 giorni")));
    const QString foglio = m_stampe->testi[1].simplified();
    EXPECT_TRUE(foglio.contains(QStringLiteral("FOGLIO DI LAVORO - TAGLIANDO N. 21"))) << foglio.toStdString();
    EXPECT_TRUE(foglio.contains(QStringLiteral("FILTRO ARIA")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("Garanzia")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("Totale tagliando 122,00"))) << foglio.toStdString();

    // Loaded by its number and collected: the prints asked and refused,
    // the commitment released.
    campo(f->AE_NUMERO, QStringLiteral("21"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Tagliando n° 21 del 10.03.2025"));
    EXPECT_EQ(f->ED_NOMINATIVO->text(), QStringLiteral("ANNA NERI"));
    EXPECT_EQ(f->PN_D_TOTALE->text(), QStringLiteral("€ 122,00"));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_FALSE(f->AE_NUMERO->isEnabled());
    f->CB_STATO->setCurrentIndex(4);
    e->servizi.prompts.answers = {ui::IDNO, ui::IDNO};
    press(f->ED_OGGETTO, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(m_stampe->testi.size(), 2);
    EXPECT_EQ(e->servizi.prompts.texts().mid(e->servizi.prompts.texts().size() - 2),
              QStringList({QStringLiteral("Si vuole ristampare il Tagliando ?"),
                           QStringLiteral("Si vuole ristampare il Foglio di Lavoro ?")}));
    t.Refresh();
    t.Go(testate[0]);
    EXPECT_EQ(t.GetTrimString("STATO"), QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), 13);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a2, "IMPE_PROD"), 0);

    // Collected: protected until the administrator enables changes.
    campo(f->AE_NUMERO, QStringLiteral("21"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->CB_STATO->currentText(), QStringLiteral("R - ritirato"));
    EXPECT_TRUE(f->TB_ABILITA->isVisible());
    EXPECT_TRUE(f->AE_MMCC->isReadOnly());
    // No new customer on a loaded coupon, no customer change on a protected one.
    EXPECT_FALSE(f->BTR_NEWCLI->isEnabled());
    EXPECT_FALSE(f->BTR_MODCLI->isEnabled());
    press(f->ED_OGGETTO, Qt::Key_F10);
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Tagliando Ritirato/Annullato. Impossibile confermare le modifiche."));
    press(f->ED_OGGETTO, Qt::Key_F3);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Tagliando Ritirato/Annullato. Impossibile eliminarlo."));
    Sessione_corrente().Amministratore = true;
    f->TB_ABILITA->click();
    pump();
    EXPECT_FALSE(f->TB_ABILITA->isVisible());
    EXPECT_TRUE(f->AE_MMCC->isReadOnly());
    e->servizi.prompts.answers = {ui::IDYES};
    press(f->ED_OGGETTO, Qt::Key_F3);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    Sessione_corrente().Amministratore = false;
    EXPECT_TRUE(d.vivi(d.tagliand).empty());
    EXPECT_TRUE(d.vivi(d.taglidet).empty());
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), 13);
}

// A date typed with a short year is wrong, not missing; the lines are
// checked one by one with their VAT code, so a first line whose code has
// left TAB_IVA refuses the save before the second line's repeated article
// is asked about; nothing is written.
TEST_F(GestioneTagliandi, SaveChecksTheTypedDateAndEachLineInTurn)
{
    aggiungi(e->tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
    apri();
    f->ED_NOMINATIVO->setText(QStringLiteral("ANNA NERI"));
    f->ED_TELEFONO->setText(QStringLiteral("333 1234567"));
    f->ED_OGGETTO->setText(QStringLiteral("TOSAERBA"));
    f->ME_DATA->setDate(QDate());
    f->ME_DATA->setFocus();
    f->ME_DATA->setCursorPosition(0);
    type(f->ME_DATA, QStringLiteral("100325"));
    ASSERT_EQ(f->ME_DATA->dateText(), QStringLiteral("10.03.25  "));
    press(f->ED_OGGETTO, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! La data del Tagliando è errata."));
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATA);
    EXPECT_TRUE(e->vivi(e->tagliand).empty());

    f->ME_DATA->setDate(Data_tagliando);
    press(f->ED_OGGETTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuova_riga();
    digita(r, "ARTICOLO", QStringLiteral("A1"));
    digita(r, "QTA", QStringLiteral("1"));
    digita(r, "IVA", QStringLiteral("10"));
    r = nuova_riga();
    digita(r, "ARTICOLO", QStringLiteral("A1"));
    digita(r, "QTA", QStringLiteral("2"));
    ASSERT_EQ(f->Coupon().Buffer().RecCount(), 2u);
    // The code goes from TAB_IVA after the line took it.
    e->tab_iva.Refresh();
    e->tab_iva.Go(2);
    e->tab_iva.Rlock(2);
    e->tab_iva.Delete();
    e->tab_iva.Commit();
    e->tab_iva.Unlock(0);
    e->servizi.prompts.calls.clear();
    press(f->DBG_ORD, Qt::Key_F10);
    EXPECT_EQ(e->servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nCodice Iva 10, alla Riga N° 1 inesistente in TABELLA IVA")});
    EXPECT_TRUE(e->vivi(e->tagliand).empty());
    EXPECT_TRUE(e->vivi(e->taglidet).empty());
}

// No warehouse settings at the save: the message, and the form ends
// without its exit question.
TEST_F(GestioneTagliandi, SaveWithoutWarehouseSettingsEndsTheForm)
{
    apri();
    f->ME_DATA->setDate(Data_tagliando);
    f->ED_NOMINATIVO->setText(QStringLiteral("ANNA NERI"));
    f->ED_TELEFONO->setText(QStringLiteral("333 1234567"));
    f->ED_OGGETTO->setText(QStringLiteral("TOSAERBA"));
    e->tab_mag.Rlock(1);
    e->tab_mag.Go(1);
    e->tab_mag.Delete();
    e->tab_mag.Commit();
    e->tab_mag.Unlock(0);
    QPointer<TFM_GESTAG> forma(f);
    press(f->ED_OGGETTO, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
    EXPECT_TRUE(!forma || !forma->isVisible());
    EXPECT_TRUE(e->vivi(e->tagliand).empty());
}

// A customer's coupon: the customer's codes typed and confirmed, no name or
// phone needed; a typed number used on another date is refused.
TEST_F(GestioneTagliandi, CustomerCouponAndATypedNumberAlreadyUsed)
{
    aggiungi(e->tagliand, {{"NUMERO", 15}, {"DATA", QDate(2025, 1, 7)}, {"STATO", QStringLiteral("S")}});
    apri();
    Dati_gestag &d = *e;
    f->ME_DATA->setDate(Data_tagliando);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    f->ED_OGGETTO->setText(QStringLiteral("DECESPUGLIATORE"));
    f->AE_NUMERO->setValue(15);
    // The checks run under the hourglass; it is gone after the refusal.
    bool attesa = false;
    e->servizi.prompts.onCall = [&](const ui::PromptCall &) {
        attesa = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    press(f->ED_OGGETTO, Qt::Key_F10);
    e->servizi.prompts.onCall = nullptr;
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Tagliando già presente in archivio"));
    EXPECT_TRUE(attesa);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(d.vivi(d.tagliand).size(), 1u);
    f->AE_NUMERO->setValue(0);
    press(f->ED_OGGETTO, Qt::Key_F10);
    const auto testate = d.vivi(d.tagliand);
    ASSERT_EQ(testate.size(), 2u) << ultimo().toStdString();
    d.tagliand.Go(testate[1]);
    EXPECT_EQ(d.tagliand.GetLong("NUMERO"), 21);
    EXPECT_EQ(d.tagliand.GetInteger("MMCC"), 1);
    EXPECT_EQ(d.tagliand.GetInteger("SSSS"), 7);
    EXPECT_DOUBLE_EQ(d.valore(d.tab_mag, 1, "LAVORAZION"), 21);
}

// F5 and F6 walk the coupons in number order and stop at either end; a
// state letter outside "IPTLRAS" selects no item; CAR_CODI 3 captions the
// code column "codice ean".
TEST_F(GestioneTagliandi, PreviousAndNextAndAnUnknownState)
{
    modifica(e->tab_mag, 1, {{"CAR_CODI", 3}});
    e->tab_mag.Unlock(0);
    for (auto [numero, stato] : {std::pair{3, "I"}, std::pair{5, "X"}, std::pair{9, "L"}})
        aggiungi(e->tagliand, {{"NUMERO", numero}, {"DATA", Data_tagliando}, {"STATO", QString::fromLatin1(stato)}});
    apri();
    const int colonna = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO"));
    EXPECT_EQ(f->DBG_ORD->model()->headerData(colonna, Qt::Horizontal).toString(), QStringLiteral("codice ean"));
    campo(f->AE_NUMERO, QStringLiteral("5"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->CB_STATO->currentIndex(), -1);
    press(f->ED_OGGETTO, Qt::Key_F6);
    EXPECT_EQ(f->AE_NUMERO->value(), 9);
    press(f->ED_OGGETTO, Qt::Key_F6);
    EXPECT_EQ(ultimo(), QStringLiteral("Ultimo Tagliando."));
    EXPECT_EQ(f->AE_NUMERO->value(), 9);
    press(f->ED_OGGETTO, Qt::Key_F5);
    press(f->ED_OGGETTO, Qt::Key_F5);
    EXPECT_EQ(f->AE_NUMERO->value(), 3);
    press(f->ED_OGGETTO, Qt::Key_F5);
    EXPECT_EQ(ultimo(), QStringLiteral("Primo Tagliando."));
    EXPECT_EQ(f->CB_STATO->currentText(), QStringLiteral("I - inserito"));
}

// The number's search button opens the coupon list in number order with
// its seeks, search and filters on and no condition; the coupon picked is
// loaded.
TEST_F(GestioneTagliandi, NumberSearchOpensTheListWithItsSearchOn)
{
    aggiungi(e->tagliand, {{"NUMERO", 4}, {"DATA", Data_tagliando}, {"STATO", QStringLiteral("I")}});
    const uint32_t scelto =
        aggiungi(e->tagliand, {{"NUMERO", 8}, {"DATA", Data_tagliando}, {"STATO", QStringLiteral("P")}});
    apri();
    std::optional<Parametri_lista_documenti> aperta;
    Ganci_lib().liste_documenti[Lista_documenti::Tagliandi] = [&](Parametri_lista_documenti &p) {
        aperta = p;
        p.testate->Go(scelto);
        return int(scelto);
    };
    windowClick(f->BTR_NUMERO);
    Ganci_lib().liste_documenti[Lista_documenti::Tagliandi] = {};
    ASSERT_TRUE(aperta);
    EXPECT_TRUE(aperta->ricerca);
    EXPECT_EQ(aperta->ordine, 1);
    EXPECT_TRUE(aperta->condizione_xbase.isEmpty());
    EXPECT_TRUE(aperta->condizione_sql.isEmpty());
    EXPECT_NE(aperta->clienti, nullptr);
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->AE_NUMERO->value(), 8);
}

// A line marked deleted in the grid of a loaded coupon: its stored line
// removed, its commitment released, left out of the work sheet; with every
// line deleted only the receipt prints.
TEST_F(GestioneTagliandi, DeletedLinesLeaveTheWorkSheet)
{
    Dati_gestag &d = *e;
    aggiungi(d.tagliand, {{"NUMERO", 4},
                          {"DATA", Data_tagliando},
                          {"STATO", QStringLiteral("L")},
                          {"NOMINATIVO", QStringLiteral("ANNA NERI")},
                          {"TELEFONO", QStringLiteral("0511")},
                          {"OGGETTO", QStringLiteral("TOSAERBA")},
                          {"LISTINO", 1}});
    for (auto [codice, qta] : {std::pair{"A1", 2.0}, std::pair{"A2", 3.0}})
        aggiungi(d.taglidet, {{"NUMERO", 4},
                              {"DATA", Data_tagliando},
                              {"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QString::fromLatin1(codice)},
                              {"DESC", QString::fromLatin1(codice) + QStringLiteral(" RICAMBIO")},
                              {"IVA", QStringLiteral("22")},
                              {"QTA", qta},
                              {"PREZZO", 10},
                              {"IMPORTO", 10 * qta}});
    modifica(d.articoli, d.a1, {{"IMPE_PROD", 15}});
    modifica(d.articoli, d.a2, {{"IMPE_PROD", 3}});
    d.articoli.Unlock(0);
    apri();
    campo(f->AE_NUMERO, QStringLiteral("4"));
    ASSERT_TRUE(f->Caricato);
    press(f->ED_OGGETTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    f->DBG_ORD->goToRow(0);
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("30,00"));
    press(f->DBG_ORD, Qt::Key_F9);
    e->servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    press(f->ED_OGGETTO, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    ASSERT_EQ(m_stampe->testi.size(), 2);
    EXPECT_FALSE(m_stampe->testi[1].contains(QStringLiteral("A1 RICAMBIO")));
    EXPECT_TRUE(m_stampe->testi[1].contains(QStringLiteral("A2 RICAMBIO")));
    EXPECT_EQ(d.vivi(d.taglidet).size(), 1u);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "IMPE_PROD"), 13);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a2, "IMPE_PROD"), 3);

    campo(f->AE_NUMERO, QStringLiteral("4"));
    ASSERT_TRUE(f->Caricato);
    press(f->ED_OGGETTO, Qt::Key_F9);
    f->DBG_ORD->goToRow(0);
    press(f->DBG_ORD, Qt::Key_Delete);
    press(f->DBG_ORD, Qt::Key_F9);
    e->servizi.prompts.answers = {ui::IDYES};
    press(f->ED_OGGETTO, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(m_stampe->testi.size(), 3);
    EXPECT_TRUE(d.vivi(d.taglidet).empty());
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a2, "IMPE_PROD"), 0);
}

// F10 pressed in the line grid at rest saves as from the header: a walk-in
// coupon with A1 x 2 at 50,00 (100,00 and VAT 22,00) stored from its
// detail page, the form back on a new coupon.
TEST_F(GestioneTagliandi, F10SavesFromTheDetailPage)
{
    apri();
    Dati_gestag &d = *e;
    f->ME_DATA->setDate(Data_tagliando);
    f->ED_NOMINATIVO->setText(QStringLiteral("ANNA NERI"));
    f->ED_TELEFONO->setText(QStringLiteral("0511"));
    f->ED_OGGETTO->setText(QStringLiteral("TOSAERBA"));
    press(f->ED_OGGETTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    // The lines page hides the document's commands; F10 saves all the same.
    for (QWidget *b : {f->TB_CONF, f->TB_PULIZIA, f->TB_ELIMINA, f->TB_PREV, f->TB_NEXT})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    const int r = nuova_riga();
    digita(r, "ARTICOLO", QStringLiteral("A1"));
    digita(r, "QTA", QStringLiteral("2"));
    ASSERT_FALSE(f->DBG_ORD->editorOpen());
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F10);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Tagliando disponibile : 22"))
        << ultimo().toStdString();
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_TRUE(f->TB_PULIZIA->isVisible());
    const auto testate = d.vivi(d.tagliand);
    ASSERT_EQ(testate.size(), 1u);
    d.tagliand.Go(testate[0]);
    EXPECT_EQ(d.tagliand.GetLong("NUMERO"), 21);
    EXPECT_EQ(d.tagliand.GetTrimString("OGGETTO"), QStringLiteral("TOSAERBA"));
    EXPECT_DOUBLE_EQ(d.tagliand.GetDouble("TIMP"), 100);
    EXPECT_DOUBLE_EQ(d.tagliand.GetDouble("TGEN"), 122);
    const auto righe = d.vivi(d.taglidet);
    ASSERT_EQ(righe.size(), 1u);
    d.taglidet.Go(righe[0]);
    EXPECT_EQ(d.taglidet.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(d.taglidet.GetDouble("QTA"), 2);
    EXPECT_DOUBLE_EQ(d.taglidet.GetDouble("IMPORTO"), 100);
}

// The older option file becomes M_GESTAG.ini when the form opens.
TEST_F(GestioneTagliandi, OlderOptionFileRenamedAtOpening)
{
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    ASSERT_TRUE(QDir().mkpath(controlli.path()));
    QFile vecchio(controlli.filePath(QStringLiteral("TAGLIANDI.ini")));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("[ATTIVA]\r\nNOTEART=S\r\n");
    vecchio.close();
    apri();
    EXPECT_FALSE(QFile::exists(controlli.filePath(QStringLiteral("TAGLIANDI.ini"))));
    EXPECT_TRUE(QFile::exists(controlli.filePath(QStringLiteral("M_GESTAG.ini"))));
}

TEST_F(GestioneTagliandi, FitsTheScreen)
{
    apri();
    f->resize(ui::kTargetScreen.expandedTo(f->minimumSizeHint()));
    pump();
    EXPECT_LE(f->minimumSizeHint().width(), ui::kTargetScreen.width());
    EXPECT_LE(f->minimumSizeHint().height(), ui::kTargetScreen.height());
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    press(f->ED_OGGETTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    pump();
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
}

} // namespace

// Exit letter "V": closing asks whether to leave, also with no lines; No
// keeps the form open. Without the letter it closes at once.
TEST_F(GestioneTagliandi, ClosingAsksByTheExitLetterWithOrWithoutLines)
{
    modifica(e->tab_mag, 1, {{"ATTESCMOV", QStringLiteral("V")}});
    e->tab_mag.Unlock(0);
    apri();
    auto &servizi = e->servizi;
    servizi.prompts.answers = {ui::IDNO};
    f->close();
    pump();
    ASSERT_NE(FM_GESTAG, nullptr) << "No keeps the form open";
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Uscita "));
    servizi.prompts.answers = {ui::IDYES};
    f->close();
    pump();
    EXPECT_EQ(FM_GESTAG, nullptr);

    modifica(e->tab_mag, 1, {{"ATTESCMOV", QStringLiteral("")}});
    e->tab_mag.Unlock(0);
    const size_t prima = servizi.prompts.calls.size();
    apri();
    f->close();
    pump();
    EXPECT_EQ(FM_GESTAG, nullptr);
    EXPECT_EQ(servizi.prompts.calls.size(), prima);
}

// Option NOTEART "AC": an article typed on the last line brings its notes A
// and C as comment lines, in lower case; B is not chosen.
TEST_F(GestioneTagliandi, ArticleNotesFollowANewLastLine)
{
    Tabella artnote;
    apriTabella(artnote, QStringLiteral("ARTNOTE"));
    aggiungi(artnote, {{"CODICE", QStringLiteral("A1")},
                       {"NOTE_A", QStringLiteral("CAMBIARE OGNI 10000 KM")},
                       {"NOTE_B", QStringLiteral("NON MOSTRATA")},
                       {"NOTE_C", QStringLiteral("Coppia 25 Nm")}});
    artnote.Close();
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    ASSERT_TRUE(QDir().mkpath(controlli.path()));
    QFile ini(controlli.filePath(QStringLiteral("M_GESTAG.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[ATTIVA]\r\nNOTEART=AC\r\n");
    ini.close();
    apri();
    f->ME_DATA->setDate(Data_tagliando);
    f->ED_NOMINATIVO->setText(QStringLiteral("ANNA NERI"));
    press(f->ED_OGGETTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuova_riga();
    digita(r, "ARTICOLO", QStringLiteral("a1"));
    pump();
    Tabella &b = f->Coupon().Buffer();
    ASSERT_EQ(b.RecCount(), 3u);
    const std::vector<std::pair<QString, QString>> attese = {
        {QStringLiteral("A1"), QStringLiteral("FILTRO ARIA")},
        {QStringLiteral(".3"), QStringLiteral("cambiare ogni 10000 km")},
        {QStringLiteral(".3"), QStringLiteral("coppia 25 nm")}};
    for (uint32_t i = 0; i < attese.size(); ++i) {
        b.Go(i + 1);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), attese[i].first) << i;
        EXPECT_EQ(b.GetTrimString("DESC"), attese[i].second) << i;
    }
    EXPECT_EQ(f->DBG_ORD->rowCount(), 3);
}

// Lines typed by code, kind and comment on the coupon's grid: a code not
// found opens the article list on the typed text (A2 chosen); a kind
// other than A or V says which are allowed and takes A; a miscellaneous
// code on the last line offers its additional descriptions (two ".3"
// lines on Yes); a ".3" line with an empty description takes a comment
// from its list, its second text on a ".3" line after it. The buffer read
// back.
TEST_F(GestioneTagliandi, LinesTypedByCodeKindAndComment)
{
    Tabella artvar;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", QStringLiteral("MANOD")},
                      {"DESC", QStringLiteral("MANODOPERA")},
                      {"DESC1", QStringLiteral("SMONTAGGIO")},
                      {"DESC3", QStringLiteral("RIMONTAGGIO")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PREZZO", 40}});
    artvar.Close();
    QString cercato;
    Ganci_lib().liste.articoli = [&](Tabella &a, Parametri_lista_articoli &p) {
        cercato = p.codice;
        a.Go(e->a2);
        return int(e->a2);
    };
    QString commento;
    Ganci_lib().liste.commenti = [&](Parametri_lista_commenti &p) {
        commento = p.codice;
        p.desc = QStringLiteral("CONTROLLO GENERALE");
        p.desc1 = QStringLiteral("PNEUMATICI E FRENI");
        return 1;
    };
    struct Ripristino
    {
        ~Ripristino()
        {
            Ganci_lib().liste.articoli = {};
            Ganci_lib().liste.commenti = {};
        }
    } ripristino;
    apri();
    f->ME_DATA->setDate(Data_tagliando);
    f->ED_NOMINATIVO->setText(QStringLiteral("ANNA NERI"));
    press(f->ED_OGGETTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());

    int r = nuova_riga();
    digita(r, "ARTICOLO", QStringLiteral("cand"));
    EXPECT_EQ(cercato, QStringLiteral("CAND"));
    digita(r, "QTA", QStringLiteral("2"));

    r = nuova_riga();
    digita(r, "TIPO", QStringLiteral("x"));
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\nA = Articolo di magazzino\nV = Varie"));
    digita(r, "TIPO", QStringLiteral("v"));
    e->servizi.prompts.answers = {ui::IDYES};
    digita(r, "ARTICOLO", QStringLiteral("manod"));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Attenzione ! Si vogliono riportare le descrizioni aggiuntive ?"));

    r = nuova_riga();
    digita(r, "ARTICOLO", QStringLiteral(".3"));
    ui::WorkGrid *g = f->DBG_ORD;
    g->setFocus();
    g->goToRow(r, g->columnByName(QStringLiteral("DBG_ORDDESC")));
    press(g, Qt::Key_Return);
    pump(5);
    EXPECT_EQ(commento, QStringLiteral(".3"));

    Tabella &b = f->Coupon().Buffer();
    QStringList righe;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        righe << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(b.GetTrimString("TIPO"), b.GetTrimString("ARTICOLO"), b.GetTrimString("DESC"))
                     .arg(b.GetDouble("QTA"))
                     .arg(b.GetDouble("IMPORTO"));
    }
    EXPECT_EQ(righe, (QStringList{QStringLiteral("A A2 CANDELA 2 60"), QStringLiteral("V MANOD MANODOPERA 0 0"),
                                  QStringLiteral("V .3 SMONTAGGIO 0 0"), QStringLiteral("V .3 RIMONTAGGIO 0 0"),
                                  QStringLiteral("V .3 CONTROLLO GENERALE 0 0"),
                                  QStringLiteral("V .3 PNEUMATICI E FRENI 0 0")}));
    EXPECT_EQ(g->rowCount(), 6);
}

// Selling by the pack (TIPOVORN "S"): 8 of a pack of 6 shows the two
// multiples and stays 8. With MODPREZZI "C" a discount already set is
// changed only after the question: No keeps 10, Yes takes 15.
TEST_F(GestioneTagliandi, PackWarningAndDiscountChangeQuestion)
{
    modifica(e->tab_mag, 1, {{"TIPOVORN", QStringLiteral("S")}, {"MODPREZZI", QStringLiteral("C")}});
    modifica(e->articoli, e->a1, {{"PEZZIXCONF", 6}});
    e->tab_mag.Unlock(0);
    e->articoli.Unlock(0);
    apri();
    f->ME_DATA->setDate(Data_tagliando);
    f->ED_NOMINATIVO->setText(QStringLiteral("ANNA NERI"));
    press(f->ED_OGGETTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuova_riga();
    digita(r, "ARTICOLO", QStringLiteral("a1"));
    digita(r, "QTA", QStringLiteral("8"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Qtà errata. DIGITARE : 6 - 12"));
    Tabella &b = f->Coupon().Buffer();
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 8);

    const int domande = int(e->servizi.prompts.calls.size());
    digita(r, "SCONTO1", QStringLiteral("10"));
    EXPECT_EQ(int(e->servizi.prompts.calls.size()), domande); // nothing stored before: no question
    e->servizi.prompts.answers = {ui::IDNO};
    digita(r, "SCONTO1", QStringLiteral("15"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nConfermi la variazione della % di sconto ?\n\n% Sconto "
                                       "precedente : 10,00\n% Sconto impostato : 15,00"));
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 10);
    e->servizi.prompts.answers = {ui::IDYES};
    digita(r, "SCONTO1", QStringLiteral("15"));
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 15);
    // 8 x 50,00 less 15 % = 340,00.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 340);
}

// F9 from the lines goes back to the header's document data, on the price
// list; the header shows its commands again.
TEST_F(GestioneTagliandi, F9FromTheLinesBackToThePriceList)
{
    apri();
    press(f->ED_OGGETTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    f->DBG_ORD->setFocus();
    press(f->DBG_ORD, Qt::Key_F9);
    pump();
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(QApplication::focusWidget(), f->CB_LISTINO)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
}

// A new code typed over a coupon line starts it afresh: the old quantity,
// warranty and amount go, and the totals with them.
TEST_F(GestioneTagliandi, ANewCodeStartsTheLineAfresh)
{
    apri();
    f->ME_DATA->setDate(Data_tagliando);
    f->ED_NOMINATIVO->setText(QStringLiteral("ANNA NERI"));
    press(f->ED_OGGETTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuova_riga();
    digita(r, "ARTICOLO", QStringLiteral("A1"));
    digita(r, "QTA", QStringLiteral("3"));
    digita(r, "GARANZIA", QStringLiteral("S"));
    Tabella &b = f->Coupon().Buffer();
    b.Go(1);
    ASSERT_DOUBLE_EQ(b.GetDouble("QTA"), 3);
    ASSERT_DOUBLE_EQ(f->Coupon().correnti.quantita, 3);
    digita(r, "ARTICOLO", QStringLiteral("A2"));
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("CANDELA"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 0);
    EXPECT_EQ(b.GetTrimString("GARANZIA"), QString());
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 0);
    EXPECT_DOUBLE_EQ(f->Coupon().correnti.quantita, 0);
    EXPECT_DOUBLE_EQ(f->Coupon().correnti.merce, 0);
}
