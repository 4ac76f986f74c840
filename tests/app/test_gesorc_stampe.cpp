// The order form's prints driven on the real widgets, their text read back
// with pdftotext: " Lista prelievo" (the lines still to deliver, by shelf
// location or by code, with its heading) and the print-type question of
// the order confirmation (its choices and what each prints).
#include "ordini_menu_fixture.h"

#include "documents/ordini/u_gesorc.h"
#include "documents/ordini/u_gespre.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/ordini_cliente.h"
#include "platform/ui/controls.h"
#include "reports/ordini/u_ssordccor.h"
#include "support/stampe_pdf.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

class StampeOrdine : public MenuDocumentiCliente
{
protected:
    // The menu on the orders' area; every print read back into m_stampe.
    void SetUp() override
    {
        MenuDocumentiCliente::SetUp();
        m_menu = menu();
        m_dati = std::make_unique<Dati_ordini>();
        m_stampe = std::make_unique<Stampe_pdf>(m_cartella.path());
    }
    void TearDown() override
    {
        chiudi_forme();
        m_stampe.reset();
        m_dati.reset();
        m_menu.reset();
        MenuDocumentiCliente::TearDown();
    }
    // The order form from the menu on a new order of MARIO BIANCHI.
    TFM_GESORC *nuovo_ordine()
    {
        TFM_GESORC *f = apri(*m_menu, "gesorc", FM_GESORC);
        if (f)
            testata_ordine(f, *m_dati);
        return f;
    }
    void righe(TFM_GESORC *f, const std::vector<std::tuple<const char *, const char *, const char *>> &righe)
    {
        press(f->AE_PAGAMENTO, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
        for (const auto &[codice, qta, provv] : righe) {
            const int r = nuovaRiga(f);
            if (QLatin1String(codice).startsWith(QLatin1Char('T'))) {
                ASSERT_TRUE(cella(f, r, "TIPO", QStringLiteral("V")));
            }
            ASSERT_TRUE(cella(f, r, "ARTICOLO", QString::fromLatin1(codice)));
            if (*qta) {
                ASSERT_TRUE(cella(f, r, "QTAORD", QString::fromLatin1(qta)));
            }
            if (*provv) {
                ASSERT_TRUE(cella(f, r, "PROVV", QString::fromLatin1(provv)));
            }
        }
    }
    void carica(TFM_GESORC *f, int numero)
    {
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_NUMERO, QString::number(numero));
        ASSERT_TRUE(f->Caricato);
    }
    // Where each text first stands in the print (-1 when not at all).
    static std::vector<qsizetype> posizioni(const QString &stampa, const QStringList &testi)
    {
        std::vector<qsizetype> p;
        for (const QString &t : testi)
            p.push_back(stampa.indexOf(t));
        return p;
    }

    std::unique_ptr<TFM_MENU> m_menu;
    std::unique_ptr<Dati_ordini> m_dati;
    QTemporaryDir m_cartella;
    std::unique_ptr<Stampe_pdf> m_stampe;
};

} // namespace

TEST_F(StampeOrdine, PickingListShowsWhatIsLeftToDeliverByLocationOrCode)
{
    opzioni("M_GESORC.ini", "[ATTIVA]\r\nLISTA PRELIEVO=1\r\n");
    Dati_ordini &e = *m_dati;
    modifica(e.articoli, e.a1, {{"UBICAZIONE", QStringLiteral("B-02")}});
    modifica(e.articoli, e.a2, {{"UBICAZIONE", QStringLiteral("A-07")}});
    e.articoli.Unlock(0);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELORDC"), QStringLiteral("PRELORDC.rtm")));
    Stampe_pdf &stampe = *m_stampe;

    TFM_GESORC *f = nuovo_ordine();
    ASSERT_NE(f, nullptr);
    auto *prelievo = f->findChild<QAbstractButton *>(QStringLiteral("TB_PRELIEVO"));
    ASSERT_NE(prelievo, nullptr);
    f->ED_DESTI_CONS->setText(QStringLiteral("MAGAZZINO BIANCHI"));
    f->ED_INDIR_CONS->setText(QStringLiteral("VIA ROMA 1"));
    f->ED_CAPLO_CONS->setText(QStringLiteral("20100 MILANO"));
    // 3 x A1, 2 x A2, a transport charge, then 4 x A1 marked removed.
    righe(f, {{"A1", "3", ""}, {"A2", "2", ""}, {"TRASP", "", ""}, {"A1", "4", ""}});
    ASSERT_EQ(f->DBG_ORD->rowCount(), 4);
    f->DBG_ORD->goToRow(3, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC")));
    press(f->DBG_ORD, Qt::Key_Delete);
    pump();
    Tabella &b = f->Ordine().Buffer();
    b.Go(4);
    ASSERT_EQ(b.GetInteger("ELIMINATO"), 1);
    // The list is a command of the header, not of the lines.
    EXPECT_FALSE(prelievo->isVisible());
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_TRUE(prelievo->isVisible());

    // By location: A2 before A1 (B-02); neither the charge nor the
    // removed line; a new order's heading has no number.
    prelievo->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << ultimo().toStdString();
    const QString &ubicazione = stampe.testi[0];
    EXPECT_TRUE(ubicazione.contains(QRegularExpression(QStringLiteral("LISTA PRELIEVO - Ordine +del 10\\.03\\.2025"))))
        << ubicazione.toStdString();
    EXPECT_TRUE(ubicazione.contains(QStringLiteral("in ordine di Ubicazione Articolo")));
    EXPECT_TRUE(ubicazione.contains(QStringLiteral("MARIO BIANCHI")));
    EXPECT_TRUE(
        ubicazione.contains(QStringLiteral(" - Destinatario : MAGAZZINO BIANCHI - VIA ROMA 1 - 20100 MILANO -")));
    EXPECT_TRUE(ubicazione.contains(QStringLiteral("MARIO - Mario Rossi")));
    const auto p = posizioni(ubicazione, {QStringLiteral("A-07"), QStringLiteral("BULLONE M8"), QStringLiteral("B-02"),
                                          QStringLiteral("VITE 6X40")});
    EXPECT_TRUE(p[0] >= 0 && p[0] < p[1] && p[1] < p[2] && p[2] < p[3]) << ubicazione.toStdString();
    EXPECT_EQ(ubicazione.count(QStringLiteral("VITE 6X40")), 1);
    EXPECT_TRUE(ubicazione.contains(QStringLiteral("3,000")));
    EXPECT_TRUE(ubicazione.contains(QStringLiteral("2,000")));
    EXPECT_FALSE(ubicazione.contains(QStringLiteral("4,000")));
    EXPECT_FALSE(ubicazione.contains(QStringLiteral("TRASP")));
    // The grid is back in its own order, on the same lines.
    ASSERT_EQ(f->DBG_ORD->rowCount(), 4);
    EXPECT_EQ(f->DBG_ORD->model()
                  ->index(0, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDARTICOLO")))
                  .data()
                  .toString()
                  .trimmed(),
              QStringLiteral("A1"));

    // By code: A1 first.
    opzioni("M_GESORC.ini", "[ATTIVA]\r\nLISTA PRELIEVO=2\r\n");
    prelievo->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 2);
    const QString &codice = stampe.testi[1];
    EXPECT_TRUE(codice.contains(QStringLiteral("in ordine di Codice Articolo")));
    const auto c = posizioni(codice, {QStringLiteral("VITE 6X40"), QStringLiteral("BULLONE M8")});
    EXPECT_TRUE(c[0] >= 0 && c[0] < c[1]) << codice.toStdString();

    // Saved as order 41; A2 delivered meanwhile: only A1 is left, under the
    // order's number.
    press(f->AE_SCONTO1, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    e.ordmovc.Refresh();
    for (uint32_t r = 1; r <= e.ordmovc.RecCount(); ++r) {
        e.ordmovc.Go(r);
        if (e.ordmovc.GetTrimString("ARTICOLO") == u"A2") {
            modifica(e.ordmovc, r, {{"QTACONS", 2}});
            e.ordmovc.Unlock(0);
        }
    }
    carica(f, 41);
    prelievo->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 3);
    const QString &salvato = stampe.testi[2];
    EXPECT_TRUE(salvato.contains(QStringLiteral("LISTA PRELIEVO - Ordine n. 41 del 10.03.2025")))
        << salvato.toStdString();
    EXPECT_TRUE(salvato.contains(QStringLiteral("VITE 6X40")));
    EXPECT_FALSE(salvato.contains(QStringLiteral("BULLONE M8")));

    // Without the print model nothing is printed and nothing said.
    ASSERT_TRUE(QFile::remove(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("PRELORDC.ini"))));
    const auto messaggi = servizi.prompts.calls.size();
    prelievo->click();
    pump();
    EXPECT_EQ(stampe.testi.size(), 3);
    EXPECT_EQ(servizi.prompts.calls.size(), messaggi);
    press(f->AE_PAGAMENTO, Qt::Key_F4);

    // A new order with nothing to pick.
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELORDC"), QStringLiteral("PRELORDC.rtm")));
    testata_ordine(f, e);
    righe(f, {{"TRASP", "", ""}});
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    prelievo->click();
    pump();
    EXPECT_EQ(stampe.testi.size(), 3);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati da prelevare inesistenti."));
}

TEST_F(StampeOrdine, PrintTypeChosenOnTheDialogDecidesTheCopy)
{
    Dati_ordini &e = *m_dati;
    modifica(e.tab_mag, 1, {{"CAUSARICNC", 1}});
    e.tab_mag.Unlock(0);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("ORDINE"), QStringLiteral("ORDINE_CLIENTE.rtm")));
    Stampe_pdf &stampe = *m_stampe;

    TFM_GESORC *f = nuovo_ordine();
    ASSERT_NE(f, nullptr);
    righe(f, {{"A1", "2", "5"}, {"A2", "1", "7,5"}});

    // A new order: the question with its three choices; "Con Provvigione"
    // prints the commission of each line.
    servizi.prompts.answers.push_back(3);
    press(f->DBG_ORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    const ui::PromptCall &domanda = servizi.prompts.calls.back();
    EXPECT_EQ(domanda.kind, ui::PromptCall::Buttons);
    EXPECT_EQ(domanda.text, QStringLiteral("ATTENZIONE !\n\nSelezionare il tipo di stampa per la Conferma Ordine"));
    EXPECT_EQ(domanda.caption, QStringLiteral("Tipo Stampa"));
    EXPECT_EQ(domanda.captions, (QStringList{QStringLiteral("per il Cliente"), QStringLiteral("Uso Interno"),
                                             QStringLiteral("Con Provvigione")}));
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("COPIA CON PROVVIGIONI")));
    EXPECT_TRUE(stampe.testi[0].contains(QStringLiteral("Provv.")));
    EXPECT_TRUE(stampe.testi[0].contains(QRegularExpression(QStringLiteral("VITE 6X40 +5,00 +PZ"))))
        << stampe.testi[0].toStdString();
    EXPECT_TRUE(stampe.testi[0].contains(QRegularExpression(QStringLiteral("BULLONE M8 +7,50"))));

    // Reprinted as asked: "Uso Interno", "per il Cliente", and the dialog
    // closed without a button (type 0), each without the commissions.
    struct Caso
    {
        int tipo;
        const char *copia;
    } casi[] = {{2, "COPIA PER USO INTERNO"}, {1, nullptr}, {-1, nullptr}};
    for (const Caso &k : casi) {
        carica(f, 41);
        servizi.prompts.answers.push_back(6);
        if (k.tipo >= 0)
            servizi.prompts.answers.push_back(k.tipo);
        const auto prima = servizi.prompts.calls.size();
        const auto stampate = stampe.testi.size();
        press(f->AE_PAGAMENTO, Qt::Key_F10);
        ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
        ASSERT_EQ(servizi.prompts.calls.size(), prima + 2) << k.tipo;
        EXPECT_EQ(servizi.prompts.calls[prima].text, QStringLiteral("Si vuole ristampare l'Ordine di Vendita?"));
        EXPECT_EQ(servizi.prompts.calls[prima + 1].kind, ui::PromptCall::Buttons);
        ASSERT_EQ(stampe.testi.size(), stampate + 1) << k.tipo;
        const QString &t = stampe.testi.back();
        EXPECT_TRUE(t.contains(QStringLiteral("VITE 6X40"))) << k.tipo;
        EXPECT_FALSE(t.contains(QStringLiteral("Provv."))) << k.tipo;
        EXPECT_FALSE(t.contains(QStringLiteral("PROVVIGIONI"))) << k.tipo;
        EXPECT_EQ(t.contains(QStringLiteral("COPIA PER USO INTERNO")), k.copia != nullptr) << k.tipo;
    }
    EXPECT_EQ(stampe.testi.size(), 4);

    // No to the reprint: no type asked, nothing printed.
    carica(f, 41);
    servizi.prompts.answers.push_back(7);
    auto prima = servizi.prompts.calls.size();
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato);
    EXPECT_EQ(servizi.prompts.calls.size(), prima + 1);
    EXPECT_EQ(stampe.testi.size(), 4);

    // CAUSARICNC off: printed for the customer without the question.
    modifica(e.tab_mag, 1, {{"CAUSARICNC", 0}});
    e.tab_mag.Unlock(0);
    carica(f, 41);
    servizi.prompts.answers.push_back(6);
    prima = servizi.prompts.calls.size();
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato);
    EXPECT_EQ(servizi.prompts.calls.size(), prima + 1);
    ASSERT_EQ(stampe.testi.size(), 5);
    EXPECT_FALSE(stampe.testi.back().contains(QStringLiteral("COPIA")));
    EXPECT_FALSE(stampe.testi.back().contains(QStringLiteral("Provv.")));
}

// A description longer than its column goes on in the lines below it,
// whole, and runs over neither the unit nor the quantity.
TEST_F(StampeOrdine, ALongDescriptionWrapsInsideItsColumn)
{
    ASSERT_TRUE(Modello_stampa(QStringLiteral("ORDINE"), QStringLiteral("ORDINE_CLIENTE.rtm")));
    Stampe_pdf &stampe = *m_stampe;
    TFM_GESORC *f = nuovo_ordine();
    ASSERT_NE(f, nullptr);
    righe(f, {{"A1", "2", ""}});
    const QString lunga = QStringLiteral("VITE AUTOFILETTANTE TESTA SVASATA ACCIAIO INOX A2 CONFEZIONE DA CENTO");
    ASSERT_TRUE(cella(f, 0, "DESC", lunga));
    servizi.prompts.answers.push_back(1);
    press(f->DBG_ORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    ASSERT_EQ(stampe.testi.size(), 1);
    QStringList parole;
    for (const Parola_pdf &p : Parole_pdf(stampe.file(0)))
        parole << p.testo;
    EXPECT_TRUE(parole.join(u' ').contains(lunga)) << parole.join(u' ').toStdString();
    EXPECT_EQ(Parole_sovrapposte(stampe.file(0)), QStringList());
}

// " Ristampa ordine" on a stored order: the form starts a new order and the
// menu's confirmation reprint prints the order as stored, for the customer,
// then closes; the hand-over fields are cleared.
TEST_F(StampeOrdine, ReprintButtonPrintsTheStoredOrderThroughTheMenu)
{
    Dati_ordini &e = *m_dati;
    modifica(e.tab_mag, 1, {{"CAUSARICNC", 1}});
    e.tab_mag.Unlock(0);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("ORDINE"), QStringLiteral("ORDINE_CLIENTE.rtm")));
    {
        // The confirmations list the orders whose causal names a print model.
        Tabella modelli;
        apriTabella(modelli, QStringLiteral("MODELLI"));
        aggiungi(modelli, {{"NOME", QStringLiteral("ORDINE")}, {"DESC", QStringLiteral("Conferma ordine cliente")}});
        // The orders name their causal by CODICE.
        modifica(e.causali, e.causale, {{"CODICE", int(e.causale)}});
        e.causali.Unlock(0);
    }
    Stampe_pdf &stampe = *m_stampe;
    TFM_GESORC *f = nuovo_ordine();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->TB_RISTAMPA->isVisible());
    righe(f, {{"A1", "2", ""}, {"A2", "1", ""}});
    servizi.prompts.answers.push_back(1);
    press(f->DBG_ORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    ASSERT_EQ(stampe.testi.size(), 1);

    carica(f, 41);
    ASSERT_TRUE(f->TB_RISTAMPA->isVisible());
    ASSERT_TRUE(f->TB_RISTAMPA->isEnabled());
    f->TB_RISTAMPA->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 2) << servizi.prompts.texts().join(u'|').toStdString();
    const QString &t = stampe.testi.back();
    EXPECT_TRUE(t.contains(QStringLiteral("CONFERMA D'ORDINE N. 41 DEL 10.03.2025"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("VITE 6X40")));
    EXPECT_TRUE(t.contains(QStringLiteral("BULLONE M8")));
    EXPECT_FALSE(t.contains(QStringLiteral("COPIA")));
    EXPECT_FALSE(f->Caricato);
    EXPECT_TRUE(f->AE_NUMERO->text().trimmed().isEmpty());
    EXPECT_EQ(f->focusWidget(), f->AE_CODCAUSA);
    EXPECT_EQ(m_menu->Richieste.Num_ristampa, 0);
    EXPECT_EQ(m_menu->Richieste.Causale_ristampa, 0);
    pump();
    EXPECT_TRUE(FM_SSORDCCOR == nullptr || !FM_SSORDCCOR->isVisible());
}

// A reprint that selects nothing (the causal names no print model) tells so
// over the reprint window, not over the order form behind it.
TEST_F(StampeOrdine, ReprintFindingNothingTellsSoOverTheReprintWindow)
{
    TFM_GESORC *f = nuovo_ordine();
    ASSERT_NE(f, nullptr);
    righe(f, {{"A1", "2", ""}});
    servizi.prompts.answers.push_back(1);
    press(f->DBG_ORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    carica(f, 41);
    QWidget *padre = nullptr, *ristampa = nullptr;
    servizi.prompts.onCall = [&padre, &ristampa](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("Ordini inesistenti"))) {
            padre = c.parent;
            ristampa = FM_SSORDCCOR && FM_SSORDCCOR->isVisible() ? FM_SSORDCCOR->window() : nullptr;
        }
    };
    f->TB_RISTAMPA->click();
    pump();
    servizi.prompts.onCall = nullptr;
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nOrdini inesistenti con le selezioni impostate.")))
        << servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_NE(ristampa, nullptr);
    EXPECT_EQ(padre, ristampa);
    EXPECT_EQ(f->focusWidget(), f->AE_CODCAUSA);
}

// The small icons in the header's captions open the report designer on the order's
// template (its causal's model) and on the picking list's; the quote form
// has the first only, on its own template.
TEST_F(StampeOrdine, DesignersOpenOnTheDocumentsTemplates)
{
    for (const auto &[modello, file] :
         {std::pair{"ORDINE", "ORDINE_CLIENTE.rtm"}, {"PRELORDC", "PRELORDC.rtm"}, {"PREVENTIVI", "PREVENTIVI.rtm"}})
        ASSERT_TRUE(Modello_stampa(QString::fromLatin1(modello), QString::fromLatin1(file)));
    auto disegnatore = [](QAbstractButton *b) {
        QString titolo;
        driveModal({[&titolo](QWidget *d) {
            titolo = d->windowTitle();
            d->close();
        }});
        b->click();
        pump();
        return titolo;
    };
    TFM_GESORC *f = nuovo_ordine();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->Image3, nullptr);
    ASSERT_NE(f->JvImageSquare2, nullptr);
    // Each icon beside its field's caption: "numero", then "data".
    auto didascalia = [](QAbstractButton *b) {
        const QLabel *l = b->parentWidget() ? b->parentWidget()->findChild<QLabel *>() : nullptr;
        return l ? l->text() : QString();
    };
    EXPECT_EQ(didascalia(f->Image3), QStringLiteral("numero"));
    EXPECT_EQ(didascalia(f->JvImageSquare2), QStringLiteral("data"));
    EXPECT_TRUE(disegnatore(f->Image3).endsWith(QStringLiteral("ORDINE_CLIENTE.rtm")));
    EXPECT_TRUE(disegnatore(f->JvImageSquare2).endsWith(QStringLiteral("PRELORDC.rtm")));

    TFM_GESPRE *p = apri(*m_menu, "GESPRE", FM_GESPRE);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->JvImageSquare2, nullptr);
    ASSERT_NE(p->Image3, nullptr);
    EXPECT_TRUE(disegnatore(p->Image3).endsWith(QStringLiteral("PREVENTIVI.rtm")));
}
