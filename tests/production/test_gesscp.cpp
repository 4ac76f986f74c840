// " Distinta Base - Scheda Produzione" driven as the user does: product and
// quantity typed, the lines exploded on F9, cells edited and lines taken
// out with Del, F10; recalled by number and date, enabled with the
// administrator password, deleted; the sheet, its lines, the movements and
// the stock read back from the tables.

#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/produzione/scheda_produzione.h"
#include "platform/report/designer.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "production/u_gesscp.h"
#include "production/u_gesscp_movimenti.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTabBar>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate Giorno(2025, 3, 10);

// P1 made of C1 (0,5), C2 (0,25) and C3 (0,25), all in stock; last costs
// 2,50, 4,00 and 1,00.
class SchedaProduzioneForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        stampe = std::make_unique<Stampe_pdf>(Sessione_corrente().Area_comune_2);
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&tab_mag, "TAB_MAG"},
                                                                                     {&causali, "CAUSAMAG"},
                                                                                     {&articoli, "ARTICOLI"},
                                                                                     {&artcom, "ARTCOM"},
                                                                                     {&artdbase, "ARTDBASE"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&produzio, "PRODUZIO"},
                                                                                     {&produmov, "PRODUMOV"},
                                                                                     {&movmag, "MOVMAG"},
                                                                                     {&movdet, "MOVDET"}})
            apriTabella(*t, QString::fromLatin1(n));
        const uint32_t carico = aggiungi(causali, {{"DESC", QStringLiteral("CARICO PRODUZIONE")},
                                                   {"TIPO", QStringLiteral("C")},
                                                   {"CAR_QTA", QStringLiteral("+")},
                                                   {"GIACENZA", QStringLiteral("+")}});
        const uint32_t scarico = aggiungi(causali, {{"DESC", QStringLiteral("SCARICO PRODUZIONE")},
                                                    {"TIPO", QStringLiteral("S")},
                                                    {"SCA_QTA", QStringLiteral("+")},
                                                    {"GIACENZA", QStringLiteral("-")}});
        aggiungi(tab_mag,
                 {{"N_REGISTRA", 5}, {"N_PRODUZ", 41}, {"CS_PRO_CA", int(carico)}, {"CS_PRO_SC", int(scarico)}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        p1 = articolo("P1", 0, 0);
        c1 = articolo("C1", 100, 2.5);
        c2 = articolo("C2", 100, 4);
        c3 = articolo("C3", 100, 1);
        for (auto [c, q] : {std::pair{"C1", 0.5}, std::pair{"C2", 0.25}, std::pair{"C3", 0.25}})
            aggiungi(artcom,
                     {{"CODICEPRO", QStringLiteral("P1")}, {"CODICECOM", QString::fromLatin1(c)}, {"QTACOM", q}});
        // Sheet 42 of another date: the next number skips it.
        aggiungi(produzio, {{"NUMERO", 42}, {"DATA", QDate(2025, 1, 5)}, {"PRODOTTO", QStringLiteral("P1")}});
        QFile::remove(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("MezziProtezione.ini")));
        ui::openForm(FM_GESSCP);
        ASSERT_NE(FM_GESSCP, nullptr);
        f = FM_GESSCP;
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESSCP) {
            FM_GESSCP->close();
            pump();
        }
        stampe.reset();
        area.reset();
    }
    uint32_t articolo(const char *codice, double giacenza, double costo)
    {
        return aggiungi(articoli, {{"CODICE", QString::fromLatin1(codice)},
                                   {"DESC", QStringLiteral("Articolo ") + QString::fromLatin1(codice)},
                                   {"UNITA_MISU", QStringLiteral("KG")},
                                   {"ALIQUOTA", QStringLiteral("22")},
                                   {"GIACENZA", giacenza},
                                   {"COSTO_ULT", costo}});
    }
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    QColor colore(int riga, const char *colonna)
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna));
        return m->index(riga, c).data(Qt::BackgroundRole).value<QColor>();
    }
    QString info(const char *nome) { return f->Etichetta_info(QString::fromLatin1(nome))->text(); }
    bool cella(int riga, const char *colonna, const QString &testo)
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, c), testo, Qt::EditRole);
        pump();
        return ok;
    }
    QString testo(int riga, const char *colonna)
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna));
        return m->index(riga, c).data(Qt::DisplayRole).toString();
    }
    // The record of sheet n, 0 when there is none alive.
    uint32_t scheda(int n)
    {
        produzio.Refresh();
        for (uint32_t r = 1; r <= produzio.RecCount(); ++r) {
            produzio.Go(r);
            if (!produzio.IsDeleted() && produzio.GetInteger("NUMERO") == n)
                return r;
        }
        return 0;
    }
    // A new sheet of 100 of P1 on its detail page.
    void nuova()
    {
        f->ME_DATA->setDate(Giorno);
        enterField(f->ED_CODICE, QStringLiteral("P1"));
        enterField(f->AE_QTA, QStringLiteral("100"));
        press(f->AE_QTA, Qt::Key_F9);
        pump();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Sheet 43 of Giorno recalled by its number and date.
    void richiama()
    {
        f->ME_DATA->setDate(Giorno);
        enterField(f->AE_NUMERO, QStringLiteral("43"));
        focusOn(f->ME_DATA);
        press(f->ME_DATA, Qt::Key_Return);
        pump();
    }

    std::unique_ptr<AreaDiLavoro> area;
    std::unique_ptr<Stampe_pdf> stampe;
    ui::ScriptedServices servizi;
    Tabella tab_mag, causali, articoli, artcom, artdbase, tab_iva, produzio, produmov, movmag, movdet;
    uint32_t p1 = 0, c1 = 0, c2 = 0, c3 = 0;
    TFM_GESSCP *f = nullptr;
};

TEST_F(SchedaProduzioneForm, ExplodedEditedConfirmedAndReadBack)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Distinta Base - Scheda Produzione"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Scheda disponibile : 42"));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_FALSE(f->TB_ABILITA->isVisible());
    f->ME_DATA->setDate(Giorno);
    enterField(f->ED_CODICE, QStringLiteral("P1"));
    enterField(f->ED_SIGLA, QStringLiteral("abc"));
    EXPECT_EQ(f->ED_SIGLA->text(), QStringLiteral("ABC")); // typed in capitals
    enterField(f->ED_NOTE[0], QStringLiteral("Lotto di prova"));
    // F5: the defaults, written to a new file of twelve keys.
    press(f->ED_NOTE[0], Qt::Key_F5);
    EXPECT_EQ(f->ED_MEZZO[0]->text(), QStringLiteral("COPRICAPO"));
    EXPECT_EQ(f->ED_MEZZO[7]->text(), QStringLiteral("OCCHIALI"));
    EXPECT_TRUE(f->ED_MEZZO[8]->text().isEmpty());
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("MezziProtezione.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString contenuto = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(contenuto.contains(QStringLiteral("[Protezioni]")));
    EXPECT_TRUE(contenuto.contains(QStringLiteral("3=MASCHERA SEMIFACCIALE")));
    EXPECT_TRUE(contenuto.contains(QStringLiteral("12=")));

    enterField(f->AE_QTA, QStringLiteral("100"));
    press(f->AE_QTA, Qt::Key_F9);
    pump();
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3);
    EXPECT_EQ(testo(0, "PRODOTTO"), QStringLiteral("C1"));
    EXPECT_EQ(testo(0, "QTAOCC"), QStringLiteral("50"));
    EXPECT_EQ(testo(1, "QTA"), QStringLiteral("0,25"));
    EXPECT_EQ(testo(0, "TOTCOS"), QStringLiteral("125,00"));
    EXPECT_EQ(testo(0, "PESO"), QStringLiteral("50"));
    // 125,00 + 100,00 + 25,00.
    EXPECT_DOUBLE_EQ(f->Scheda().totale_costo, 250);
    EXPECT_FALSE(f->TB_CONF->isVisible());

    // C3 at 2,00: 50,00, the sheet 275,00.
    f->DBG_ORD->goToRow(2, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDCOSTO")));
    ASSERT_TRUE(cella(2, "COSTO", QStringLiteral("2")));
    pump();
    EXPECT_EQ(testo(2, "TOTCOS"), QStringLiteral("50,00"));
    EXPECT_DOUBLE_EQ(f->Scheda().totale_costo, 275);
    // A negative cost is refused and changes nothing.
    EXPECT_FALSE(cella(2, "COSTO", QStringLiteral("-1")));
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Impossibile inserire un importo minore di zero")));
    EXPECT_DOUBLE_EQ(f->Scheda().righe[2].costo, 2);

    // Del twice on C1: out of the totals and the weights, then back.
    f->DBG_ORD->goToRow(0, 0);
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(f->Scheda().totale_costo, 150);
    EXPECT_TRUE(f->Scheda().righe[0].eliminato);
    EXPECT_EQ(testo(0, "PESO"), QString());
    EXPECT_EQ(testo(1, "PESO"), QStringLiteral("50")); // 25 of 50 kg
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(f->Scheda().totale_costo, 275);
    EXPECT_FALSE(f->Scheda().righe[0].eliminato);

    // " Lista": the development list with stock and costs.
    ASSERT_TRUE(f->TB_LISTA->isVisible());
    f->TB_LISTA->click();
    ASSERT_EQ(stampe->testi.size(), 1);
    const QString lista = stampe->testi[0];
    EXPECT_TRUE(lista.contains(QStringLiteral("SVILUPPO SCHEDA PRODUZIONE"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("ARTICOLO P1 / Articolo P1")));
    EXPECT_TRUE(lista.contains(QStringLiteral("Costo ultimo")));
    EXPECT_TRUE(lista.contains(QStringLiteral("275,00"))) << lista.toStdString();
    // Totals of the unit and total quantities and of the costs.
    EXPECT_TRUE(lista.contains(QRegularExpression(QStringLiteral("\\nTotale +1,000 +100,000 +275,00\\n"))))
        << lista.toStdString();
    // The columns keep their own captions.
    EXPECT_TRUE(lista.contains(QRegularExpression(QStringLiteral("DESCRIZIONE +Unitaria +Totale"))));
    EXPECT_TRUE(lista.contains(QRegularExpression(QStringLiteral("Minima +Costo +Totale"))));

    // F10 and Esc in the grid do nothing.
    press(f->DBG_ORD, Qt::Key_F10);
    press(f->DBG_ORD, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(scheda(43), 0u);

    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_TRUE(f->TB_CONF->isVisible());
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    // The sheet printed for the shop floor, quantities only.
    ASSERT_EQ(stampe->testi.size(), 2);
    const QString foglio = stampe->testi[1];
    EXPECT_TRUE(foglio.contains(QStringLiteral("SCHEDA DI PRODUZIONE"))) << foglio.toStdString();
    EXPECT_TRUE(foglio.contains(QStringLiteral("Lavorazione n. 43 del 10.03.2025")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("Articolo C3")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("COPRICAPO")));
    EXPECT_FALSE(foglio.contains(QStringLiteral("COSTO")));
    // The footer: the safety line, the means, the attendants and the notes.
    EXPECT_TRUE(foglio.contains(
        QStringLiteral("MEZZI DI PROTEZIONE INDIVIDUALI CHE L'OPERATORE DEVE OBBLIGATORIAMENTE INDOSSARE\n")))
        << foglio.toStdString();
    EXPECT_TRUE(foglio.contains(QStringLiteral("ADDETTO ALLA PRODUZIONE")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("Lotto di prova")));
    // Totals of 50 + 25 + 25 kg, 50 + 25 + 25 % and 0,5 + 0,25 + 0,25 per unit.
    EXPECT_TRUE(foglio.contains(QRegularExpression(QStringLiteral("\\nTotale +100,000 +100,00 +1,000\\n"))))
        << foglio.toStdString();
    // Each line numbered.
    EXPECT_TRUE(foglio.contains(QRegularExpression(QStringLiteral("\\n +3 Articolo C3 "))));
    EXPECT_TRUE(foglio.contains(QStringLiteral("OCCHIALI")));
    // Saved as 43 (42 is taken) and the form ready for the next one.
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Scheda disponibile : 44"))
        << ultimo().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Scheda Produzione n° 43 del 10.03.2025 registrata"));
    const uint32_t r = scheda(43);
    ASSERT_NE(r, 0u);
    produzio.Go(r);
    EXPECT_EQ(produzio.GetDate("DATA"), Giorno);
    EXPECT_EQ(produzio.GetTrimString("PRODOTTO"), QStringLiteral("P1"));
    EXPECT_EQ(produzio.GetTrimString("SIGLA"), QStringLiteral("ABC"));
    EXPECT_EQ(produzio.GetTrimString("NOTE1"), QStringLiteral("Lotto di prova"));
    EXPECT_EQ(produzio.GetTrimString("MEZZO3"), QStringLiteral("MASCHERA SEMIFACCIALE"));
    EXPECT_DOUBLE_EQ(produzio.GetDouble("QTA"), 100);
    EXPECT_DOUBLE_EQ(produzio.GetDouble("TOTALE"), 275);
    EXPECT_EQ(produzio.GetInteger("NREGCAR"), 6);
    EXPECT_EQ(produzio.GetInteger("NREGSCA"), 7);
    produmov.Refresh();
    EXPECT_EQ(Record_vivi(produmov), 3);
    for (produmov.GoTop(); !produmov.Eof(); produmov.Skip(1))
        if (produmov.GetTrimString("PRODOTTO") == u"C3") {
            EXPECT_DOUBLE_EQ(produmov.GetDouble("COSTO"), 2);
            EXPECT_DOUBLE_EQ(produmov.GetDouble("TOTCOS"), 50);
        }
    EXPECT_DOUBLE_EQ(valore(articoli, p1, "GIACENZA"), 100);
    EXPECT_DOUBLE_EQ(valore(articoli, c1, "GIACENZA"), 50);
    EXPECT_DOUBLE_EQ(valore(articoli, c3, "GIACENZA"), 75);
    EXPECT_NE(Testata_movimento_vivo(movmag, 6, Giorno), 0u);
    EXPECT_NE(Testata_movimento_vivo(movmag, 7, Giorno), 0u);
}

// The sheet stays on top: every window it opens (the product lookup, the
// previews of the development list and of the sheet, the question about
// the movements' print) belongs to it, modal, and above it.
TEST_F(SchedaProduzioneForm, ItsDialogsBelongToTheSheetAndComeAboveIt)
{
    ASSERT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    stampe.reset(); // the real previews
    struct Visto
    {
        QWidget *padre = nullptr;
        bool modale = false, sopra = false;
    };
    auto guarda = [](Visto &v) {
        driveModal({[&v](QWidget *d) {
            v.padre = d->parentWidget();
            v.modale = d->isModal();
            v.sopra = d->windowFlags() & Qt::WindowStaysOnTopHint;
            static_cast<QDialog *>(d)->reject();
        }});
    };
    auto verifica = [this](const Visto &v, const char *quale) {
        SCOPED_TRACE(quale);
        EXPECT_EQ(v.padre, f);
        EXPECT_TRUE(v.modale);
        EXPECT_TRUE(v.sopra);
    };

    Visto lista;
    guarda(lista);
    auto *ricerca = qobject_cast<QAbstractButton *>(f->BTR_CODICE);
    ASSERT_NE(ricerca, nullptr);
    ricerca->click();
    showActive(f);
    verifica(lista, "lookup");

    nuova();
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    Visto sviluppo;
    guarda(sviluppo);
    f->TB_LISTA->click();
    showActive(f);
    verifica(sviluppo, "development list");

    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    Visto foglio;
    guarda(foglio);
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    verifica(foglio, "sheet");
    const auto &domande = servizi.prompts.calls;
    ASSERT_FALSE(domande.empty());
    EXPECT_EQ(domande.back().text, QStringLiteral("Si vuole effettuare la stampa dei Movimenti generati ?"));
    EXPECT_EQ(domande.back().parent, f);
}

// A quantity-mode formula that does not add up to a power of ten asks; the
// production quantity then becomes the lines' total, which the save keeps.
TEST_F(SchedaProduzioneForm, FormulaCheckOnLeavingTheLines)
{
    nuova();
    ASSERT_TRUE(f->Nel_corpo());
    f->DBG_ORD->goToRow(2, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDQTAOCC")));
    ASSERT_TRUE(cella(2, "QTAOCC", QStringLiteral("30")));
    EXPECT_DOUBLE_EQ(f->Scheda().righe[2].qta, 0.3);
    EXPECT_DOUBLE_EQ(f->Scheda().totale_costo, 255); // 125 + 100 + 30
    servizi.prompts.answers = {ui::IDNO};
    press(f->DBG_ORD, Qt::Key_F9);
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_TRUE(ultimo().contains(QStringLiteral("La qtà della formula è errata")));
    servizi.prompts.answers = {Si};
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_DOUBLE_EQ(f->AE_QTA->value(), 105);
    // "Qtà e Costi": the sheet prints the line costs in its last column.
    servizi.prompts.answers = {2};
    f->TB_ATTIVASTAMPA->click();
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1);
    EXPECT_TRUE(stampe->testi[0].contains(QStringLiteral("COSTO"))) << stampe->testi[0].toStdString();
    EXPECT_TRUE(stampe->testi[0].contains(QStringLiteral("30,00")));
    EXPECT_TRUE(stampe->testi[0].contains(QStringLiteral("125,00")));
    const uint32_t r = scheda(43);
    ASSERT_NE(r, 0u) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(valore(produzio, r, "QTA"), 105);
    EXPECT_DOUBLE_EQ(valore(produzio, r, "TOTALE"), 255);
    EXPECT_DOUBLE_EQ(valore(articoli, c3, "GIACENZA"), 70);
}

// F4 from the lines clears the form without the formula question.
TEST_F(SchedaProduzioneForm, ClearFromTheLinesAsksNothing)
{
    nuova();
    ASSERT_TRUE(cella(2, "QTAOCC", QStringLiteral("30")));
    const size_t domande = servizi.prompts.calls.size();
    press(f->DBG_ORD, Qt::Key_F4);
    pump();
    EXPECT_EQ(servizi.prompts.calls.size(), domande) << ultimo().toStdString();
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_TRUE(f->Scheda().righe.empty());
    EXPECT_TRUE(f->ED_CODICE->text().isEmpty());
    EXPECT_EQ(Record_vivi(produzio), 1);
}

// A double click on the status bar weighs the lines by cost instead of
// quantity: C2, 25 of 100 kg, is 100,00 of 250,00.
TEST_F(SchedaProduzioneForm, StatusBarDoubleClickWeighsByCost)
{
    nuova();
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(testo(1, "PESO"), QStringLiteral("25"));
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(f->SB_INFO, &doppio);
    pump();
    EXPECT_TRUE(f->Scheda().condisfor);
    EXPECT_EQ(testo(1, "PESO"), QStringLiteral("40"));
    EXPECT_EQ(testo(2, "PESO"), QStringLiteral("10")); // 25,00 of 250,00
    QCoreApplication::sendEvent(f->SB_INFO, &doppio);
    pump();
    EXPECT_EQ(testo(1, "PESO"), QStringLiteral("25"));
}

// Missing product or quantity keeps the header page with the message.
// The explosion runs under the hourglass with its status text: a component
// missing from the articles is said while it runs and skipped.
TEST_F(SchedaProduzioneForm, ExplosionShowsItsStatusAndSkipsAMissingComponent)
{
    aggiungi(artcom, {{"CODICEPRO", QStringLiteral("P1")}, {"CODICECOM", QStringLiteral("CX")}, {"QTACOM", 0.1}});
    QString stato;
    bool attesa = false;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(u"CX")) {
            stato = f->SB_INFO->panelText(0);
            attesa = QApplication::overrideCursor() != nullptr;
        }
    };
    nuova();
    servizi.prompts.onCall = {};
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl componente \"CX\" è inesistente in archivio articoli.\n"
                                       "Componente non considerato."));
    EXPECT_EQ(stato, QStringLiteral(" Sviluppo dettagli in corso ..."));
    EXPECT_TRUE(attesa);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 3);
    EXPECT_NE(f->SB_INFO->panelText(0), QStringLiteral(" Sviluppo dettagli in corso ..."));
}

// The product's factor: shown with its three decimals, and dividing the
// bill's quantity (0,5 of C1 for 100: 50 without a factor, 25 with 2).
TEST_F(SchedaProduzioneForm, TheFactorDividesTheBillsQuantities)
{
    for (auto [fattore, testo, richiesto] : {std::tuple{0.0, "", 50.0}, {2.0, "2,000", 25.0}}) {
        SCOPED_TRACE(fattore);
        press(f->ED_CODICE, Qt::Key_F4);
        if (fattore > 0) // the product's record added after the first run
            aggiungi(artdbase, {{"CODICE", QStringLiteral("P1")}, {"FATTORE", fattore}});
        nuova();
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("LB_D_FATTORE"))->text(), QString::fromLatin1(testo));
        ASSERT_FALSE(f->Scheda().righe.empty());
        EXPECT_DOUBLE_EQ(f->Scheda().righe[0].qta, 0.5);
        EXPECT_DOUBLE_EQ(f->Scheda().righe[0].qtaocc, richiesto);
        press(f->DBG_ORD, Qt::Key_F4);
    }
}

// A lock given up at the confirmation: nothing written, the focus on the
// initials.
TEST_F(SchedaProduzioneForm, ALockGivenUpSendsBackToTheInitials)
{
    struct Rinuncia : Finestra_blocco
    {
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override { return true; }
        bool Attendi(int) override { return true; }
    };
    nuova();
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    Tabella altra;
    apriTabella(altra, QStringLiteral("PRODUMOV"));
    ASSERT_TRUE(altra.Flock());
    const auto finestra = Ganci_lib().finestra_blocco;
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
    focusOn(f->ED_NOTE[0]);
    press(f->ED_NOTE[0], Qt::Key_F10);
    pump();
    Ganci_lib().finestra_blocco = finestra;
    altra.Close();
    EXPECT_EQ(scheda(43), 0u);
    EXPECT_TRUE(f->ED_SIGLA->hasFocus());
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_TRUE(f->TB_CONF->isEnabled());
}

// A basis chosen before the lines are developed costs them and is saved.
TEST_F(SchedaProduzioneForm, TheBasisChosenBeforeTheExplosionCostsItsLines)
{
    for (auto [rec, medio] : {std::pair{c1, 3.0}, {c2, 5.0}, {c3, 1.5}}) {
        articoli.Go(rec);
        articoli.ReplaceDouble("COS_MED_PO", medio);
        articoli.Commit();
    }
    f->ME_DATA->setDate(Giorno);
    enterField(f->ED_CODICE, QStringLiteral("P1"));
    enterField(f->AE_QTA, QStringLiteral("100"));
    focusOn(f->CB_COSTO);
    press(f->CB_COSTO, Qt::Key_Down);
    ASSERT_EQ(f->CB_COSTO->currentText(), QStringLiteral("Costo medio"));
    press(f->CB_COSTO, Qt::Key_F9);
    pump();
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    // 50 x 3,00 + 25 x 5,00 + 25 x 1,50.
    EXPECT_EQ(testo(0, "TOTCOS"), QStringLiteral("150,00"));
    EXPECT_DOUBLE_EQ(f->Scheda().totale_costo, 312.5);
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    const uint32_t r = scheda(43);
    ASSERT_NE(r, 0u) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(valore(produzio, r, "TIPOVAL"), 1);
    EXPECT_DOUBLE_EQ(valore(produzio, r, "TOTALE"), 312.5);
}

// Back on the header by F9 or by a click on its tab: the header's tool bar
// and hint. On a stored sheet the quantity left to package follows the
// packaged quantity typed.
TEST_F(SchedaProduzioneForm, TheHeaderPageComesBackWithItsToolBarAndHint)
{
    QTabBar *schede = f->PC_DOCUMENTO->tabBar();
    const int dati = f->PC_DOCUMENTO->indexOf(f->TS_DATI);
    for (const bool clic : {false, true}) {
        SCOPED_TRACE(clic);
        press(f->ED_CODICE, Qt::Key_F4);
        nuova();
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        EXPECT_FALSE(f->TB_CONF->isVisible());
        EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
        if (clic)
            windowClick(schede, schede->tabRect(dati).center());
        else
            press(f->DBG_ORD, Qt::Key_F9);
        pump();
        ASSERT_FALSE(f->Nel_corpo());
        EXPECT_TRUE(f->TB_CONF->isVisible());
        EXPECT_TRUE(f->TB_PULIZIA->isVisible());
        EXPECT_TRUE(f->TB_ATTIVASTAMPA->isVisible());
        EXPECT_FALSE(f->TB_LISTA->isVisible());
        EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
        EXPECT_TRUE(f->ED_SIGLA->hasFocus());
    }
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_NE(scheda(43), 0u) << ultimo().toStdString();
    EXPECT_TRUE(f->LB_D_QTADIF->text().isEmpty());
    richiama();
    ASSERT_TRUE(f->Scheda().Caricata()) << ultimo().toStdString();
    EXPECT_EQ(f->LB_D_QTADIF->text(), QStringLiteral("100"));
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(f->LB_D_QTAUTI, &clic);
    ASSERT_TRUE(f->AE_QTAUTI->hasFocus());
    f->AE_QTAUTI->selectAll();
    type(f->AE_QTAUTI, QStringLiteral("30"));
    press(f->AE_QTAUTI, Qt::Key_Return);
    EXPECT_EQ(f->LB_D_QTADIF->text(), QStringLiteral("70"));
}

TEST_F(SchedaProduzioneForm, ExplosionPreconditions)
{
    focusOn(f->ED_SIGLA);
    press(f->ED_SIGLA, Qt::Key_F9);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il prodotto"));
    EXPECT_TRUE(f->ED_CODICE->hasFocus()); // on the product's field
    enterField(f->ED_CODICE, QStringLiteral("P1"));
    EXPECT_EQ(f->LB_D_DESCPRO->text(), QStringLiteral("Articolo P1"));
    press(f->AE_QTA, Qt::Key_F9);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la quantità di produzione"));
    EXPECT_EQ(Record_vivi(produzio), 1);
}

// Recalled by number and date: locked until "Abilita"; deleted.
// A refused confirmation puts the status text back; a deletion failing
// after its Yes shows the two buttons again, clears the status and goes to
// the initials.
TEST_F(SchedaProduzioneForm, RefusedConfirmAndFailedDeletionGiveTheFormBack)
{
    nuova();
    press(f->DBG_ORD, Qt::Key_F9);
    enterField(f->AE_NUMERO, QStringLiteral("50"));
    const QString prima = f->SB_INFO->panelText(0);
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! N° Scheda maggiore di quello esistente in tabella"));
    EXPECT_EQ(f->SB_INFO->panelText(0), prima);
    f->AE_NUMERO->clear();
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_NE(scheda(43), 0u) << ultimo().toStdString();
    richiama();
    ASSERT_TRUE(f->Scheda().Caricata());
    // Gone meanwhile: the deletion stops under its locks.
    produzio.Go(scheda(43));
    produzio.Delete();
    produzio.Commit();
    QString stato;
    bool pulsanti = true;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(u"eliminata da altro utente")) {
            stato = f->SB_INFO->panelText(0);
            pulsanti = f->TB_CONF->isVisible() || f->TB_ELIMINA->isVisible();
        }
    };
    servizi.prompts.answers = {Si};
    press(f->ED_SIGLA, Qt::Key_F3);
    pump();
    servizi.prompts.onCall = {};
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nScheda eliminata da altro utente."));
    EXPECT_EQ(stato, QStringLiteral(" Verifica Lock File in corso ..."));
    EXPECT_FALSE(pulsanti);
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_EQ(f->SB_INFO->panelText(0), QString());
    EXPECT_TRUE(f->ED_SIGLA->hasFocus());
}

TEST_F(SchedaProduzioneForm, LoadedEnabledAndDeleted)
{
    nuova();
    press(f->DBG_ORD, Qt::Key_F9);
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_NE(scheda(43), 0u) << ultimo().toStdString();

    richiama();
    ASSERT_TRUE(f->Scheda().Caricata()) << ultimo().toStdString();
    EXPECT_EQ(f->ED_CODICE->text(), QStringLiteral("P1"));
    EXPECT_FALSE(f->ED_CODICE->isEnabled());
    EXPECT_FALSE(f->AE_QTA->isEnabled());
    EXPECT_TRUE(f->TB_ABILITA->isVisible());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_EQ(f->LB_D_NUMCAR->text(), QStringLiteral("6"));
    // A click on the packaged quantity reveals its edit.
    EXPECT_FALSE(f->AE_QTAUTI->isVisible());
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(f->LB_D_QTAUTI, &clic);
    EXPECT_TRUE(f->AE_QTAUTI->isVisible());
    EXPECT_TRUE(f->AE_QTAUTI->hasFocus());
    // Enter from it goes to the initials (no deposits); from the last
    // attendant to the first equipment.
    press(f->AE_QTAUTI, Qt::Key_Return);
    EXPECT_TRUE(f->ED_SIGLA->hasFocus());
    focusOn(f->ED_ADDPRO);
    press(f->ED_ADDPRO, Qt::Key_Return);
    EXPECT_TRUE(f->ED_MEZZO[0]->hasFocus());

    // The administrator password given up: still locked.
    Impostazioni_password &psw = Impostazioni_password_correnti();
    const Impostazioni_password salvate = psw;
    psw = {};
    psw.cartellaProgramma = Sessione_corrente().Cartella_programma.toStdString();
    psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    const bool amministratore = Sessione_corrente().Amministratore;
    Sessione_corrente().Amministratore = false;
    QString richiesta;
    driveModal({[&](QWidget *w) {
        for (QLabel *l : w->findChildren<QLabel *>())
            richiesta += l->text();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    }});
    f->TB_ABILITAClick();
    EXPECT_TRUE(richiesta.contains(QStringLiteral("Per modificare i dati della scheda"))) << richiesta.toStdString();
    EXPECT_FALSE(f->Scheda().Abilitata());
    EXPECT_FALSE(f->AE_QTA->isEnabled());
    driveModal({[](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("ED_PSW"));
        ASSERT_NE(ed, nullptr);
        ed->setFocus();
        type(ed, QStringLiteral("INIZIALE"));
        press(ed, Qt::Key_Return);
    }});
    f->TB_ABILITAClick();
    Impostazioni_password_correnti() = salvate;
    Sessione_corrente().Amministratore = amministratore;
    EXPECT_TRUE(f->Scheda().Abilitata());
    EXPECT_TRUE(f->AE_QTA->isEnabled());
    EXPECT_FALSE(f->ED_CODICE->isEnabled()); // the product stays
    EXPECT_FALSE(f->TB_ABILITA->isVisible());

    servizi.prompts.answers = {Si};
    press(f->ED_SIGLA, Qt::Key_F3);
    pump();
    EXPECT_EQ(scheda(43), 0u) << ultimo().toStdString();
    produmov.Refresh();
    movmag.Refresh();
    EXPECT_EQ(Record_vivi(produmov), 0);
    EXPECT_EQ(Record_vivi(movmag), 0);
    EXPECT_DOUBLE_EQ(valore(articoli, p1, "GIACENZA"), 0);
    EXPECT_DOUBLE_EQ(valore(articoli, c1, "GIACENZA"), 100);
    EXPECT_FALSE(f->Scheda().Caricata());
}

// The lines typed by hand: a blank line inserted with Ctrl+Ins takes an
// article typed in its code, a ".3" line a free description, Ctrl+Del
// removes a line, Ctrl+A puts an alternative in place of the article; the
// sheet's own product is refused. The cells' colours and the information
// group follow the line. Saved with a job: the movements carry it with the
// sheet's number and date, and their list is printed on request.
TEST_F(SchedaProduzioneForm, LinesTypedByHandWithJobAndMovementsPrint)
{
    Tabella artalt, desccom;
    apriTabella(artalt, QStringLiteral("ARTALT"));
    apriTabella(desccom, QStringLiteral("DESCCOM"));
    aggiungi(desccom, {{"COMMESSA", 12}, {"DESCRIZION", QStringLiteral("Ordine fiera")}});
    const uint32_t c4 = articolo("C4", 5, 3);
    const uint32_t c5 = articolo("C5", 200, 2);
    aggiungi(artalt, {{"ARTICOLO", QStringLiteral("C1")}, {"CODICEALT", QStringLiteral("C5")}});
    Ganci_lib().liste.alternativi = [](Parametri_lista_alternativi &p) {
        p.artalt->GoTop();
        return int(p.artalt->RecNo());
    };
    f->ME_DATA->setDate(Giorno);
    enterField(f->ED_CODICE, QStringLiteral("P1"));
    enterField(f->AE_COMMESSA, QStringLiteral("12"));
    enterField(f->AE_QTA, QStringLiteral("100"));
    // The preview shows the lines only after the first visit of the detail.
    press(f->AE_QTA, Qt::Key_F9);
    pump();
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3);

    // Ctrl+Ins before C2, C4 typed: its cost 3,00, 10 kg of it 30,00.
    f->DBG_ORD->goToRow(1, 0);
    press(f->DBG_ORD, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f->DBG_ORD->rowCount(), 4);
    EXPECT_EQ(testo(1, "PRODOTTO"), QString());
    EXPECT_EQ(testo(2, "PRODOTTO"), QStringLiteral("C2"));
    EXPECT_EQ(info("LB_I_RIGA"), QStringLiteral("Nuovo"));
    // A blank line: only its code and description can be typed.
    EXPECT_FALSE(cella(1, "QTAOCC", QStringLiteral("3")));
    // The sheet's own product cannot be a component.
    EXPECT_FALSE(cella(1, "PRODOTTO", QStringLiteral("P1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Articolo non selezionabile"));
    ASSERT_TRUE(cella(1, "PRODOTTO", QStringLiteral("c4")));
    EXPECT_EQ(testo(1, "PRODOTTO"), QStringLiteral("C4"));
    EXPECT_EQ(testo(1, "DESC"), QStringLiteral("Articolo C4"));
    EXPECT_EQ(testo(1, "COSTO"), QStringLiteral("3"));
    ASSERT_TRUE(cella(1, "QTAOCC", QStringLiteral("10")));
    EXPECT_EQ(testo(1, "QTA"), QStringLiteral("0,1"));
    EXPECT_EQ(testo(1, "TOTCOS"), QStringLiteral("30,00"));
    EXPECT_DOUBLE_EQ(f->Scheda().totale_costo, 280); // 250 + 30
    // 5 in stock for 10 wanted: short (yellow); a removed line salmon.
    EXPECT_EQ(testo(1, "CHECK"), QStringLiteral("*"));
    EXPECT_EQ(colore(1, "QTADIS"), QColor(255, 255, 166));
    f->DBG_ORD->goToRow(1, 0);
    pump();
    EXPECT_EQ(info("LB_I_DESC"), QStringLiteral("Articolo C4"));
    EXPECT_EQ(info("LB_I_GIACENZA"), QStringLiteral("5"));
    EXPECT_EQ(info("LB_I_DIFFERENZA"), QStringLiteral("-5"));
    EXPECT_EQ(info("LB_I_COSTOTOT"), QStringLiteral("280,00"));
    EXPECT_EQ(info("LB_I_RIGA"), QStringLiteral("   2 di    4"));
    EXPECT_EQ(f->Etichetta_info(QStringLiteral("LB_I_DIFFERENZA"))->palette().color(QPalette::Window),
              QColor(255, 206, 206));
    EXPECT_EQ(f->Etichetta_info(QStringLiteral("LB_I_GIACENZA"))->palette().color(QPalette::Window),
              QColor(223, 238, 223));

    // C1 has C5 as alternative: Ctrl+A takes it, 50 kg at 2,00.
    f->DBG_ORD->goToRow(0, 0);
    pump();
    EXPECT_EQ(info("LB_I_ALTCODICE"), QStringLiteral("C5"));
    EXPECT_EQ(info("LB_I_ALTGIAC"), QStringLiteral("200"));
    press(f->DBG_ORD, Qt::Key_A, Qt::ControlModifier);
    pump();
    EXPECT_EQ(testo(0, "PRODOTTO"), QStringLiteral("C5"));
    EXPECT_EQ(testo(0, "QTAOCC"), QStringLiteral("50"));
    EXPECT_EQ(testo(0, "TOTCOS"), QStringLiteral("100,00"));
    EXPECT_DOUBLE_EQ(f->Scheda().totale_costo, 255); // 100 + 30 + 100 + 25

    // Ctrl+Del on C3 (the last line): gone, 25,00 with it.
    f->DBG_ORD->goToRow(3, 0);
    press(f->DBG_ORD, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3);
    EXPECT_DOUBLE_EQ(f->Scheda().totale_costo, 230);
    // Del marks a line: salmon, out of the totals; Del again puts it back.
    f->DBG_ORD->goToRow(2, 0);
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_EQ(colore(2, "DESC"), QColor(251, 213, 202));
    EXPECT_EQ(info("LB_I_ELIMINATO"), QStringLiteral("**** ELIMINATO ****"));
    EXPECT_DOUBLE_EQ(f->Scheda().totale_costo, 130);
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(f->Scheda().totale_costo, 230);

    // A ".3" line first: its description is free text; Enter from it
    // goes to the next line's code.
    f->DBG_ORD->goToRow(0, 0);
    press(f->DBG_ORD, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_TRUE(cella(0, "PRODOTTO", QStringLiteral(".3")));
    ASSERT_TRUE(cella(0, "DESC", QStringLiteral("IMPASTARE A FREDDO")));
    EXPECT_EQ(testo(0, "DESC"), QStringLiteral("IMPASTARE A FREDDO"));
    EXPECT_FALSE(cella(0, "QTA", QStringLiteral("1")));
    const int desc = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDDESC"));
    f->DBG_ORD->goToRow(0, desc);
    press(f->DBG_ORD, Qt::Key_Return);
    EXPECT_EQ(f->DBG_ORD->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_ORD->currentIndex().column(), 0);
    // A blank line at the end is not saved.
    f->DBG_ORD->goToRow(3, 0);
    press(f->DBG_ORD, Qt::Key_Down);
    press(f->DBG_ORD, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f->DBG_ORD->rowCount(), 5);

    // The formula (0,5 + 0,1 + 0,25 for 100) asks; the quantity becomes 85.
    servizi.prompts.answers = {Si};
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo()) << ultimo().toStdString();
    // The preview on the first page: the active lines with their costs.
    ASSERT_EQ(f->DTL_DETTAGLIO->model()->rowCount(), 4);
    EXPECT_EQ(f->DTL_DETTAGLIO->model()->index(0, 1).data().toString(), QStringLiteral("IMPASTARE A FREDDO"));
    EXPECT_EQ(f->DTL_DETTAGLIO->model()->index(1, 0).data().toString(), QStringLiteral("C5"));
    EXPECT_EQ(f->DTL_DETTAGLIO->model()->index(1, 3).data().toString(), QStringLiteral("100,00"));

    servizi.prompts.answers = {Si};
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    const uint32_t r = scheda(43);
    ASSERT_NE(r, 0u) << ultimo().toStdString();
    EXPECT_TRUE(
        servizi.prompts.texts().contains(QStringLiteral("Si vuole effettuare la stampa dei Movimenti generati ?")));
    produmov.Refresh();
    QStringList codici;
    for (produmov.GoTop(); !produmov.Eof(); produmov.Skip(1))
        if (!produmov.IsDeleted())
            codici << produmov.GetTrimString("PRODOTTO") + QLatin1Char('/') + produmov.GetTrimString("DESC");
    codici.sort();
    EXPECT_EQ(codici, (QStringList{QStringLiteral(".3/IMPASTARE A FREDDO"), QStringLiteral("C2/Articolo C2"),
                                   QStringLiteral("C4/Articolo C4"), QStringLiteral("C5/Articolo C5")}));
    EXPECT_DOUBLE_EQ(valore(articoli, c4, "GIACENZA"), -5);
    EXPECT_DOUBLE_EQ(valore(articoli, c5, "GIACENZA"), 150);
    EXPECT_DOUBLE_EQ(valore(articoli, c1, "GIACENZA"), 100);
    // Both movements carry the job and the sheet as their document.
    for (const int n : {6, 7}) {
        const uint32_t t = Testata_movimento_vivo(movmag, n, Giorno);
        ASSERT_NE(t, 0u);
        movmag.Go(t);
        EXPECT_EQ(movmag.GetInteger("COMMESSA"), 12);
        EXPECT_EQ(movmag.GetInteger("N_DOCUMENT"), 43);
        EXPECT_EQ(movmag.GetDate("DATA_DOC"), Giorno);
    }
    // The sheet, then the list of its two movements with their lines.
    ASSERT_EQ(stampe->testi.size(), 2);
    const QString lista = stampe->testi[1];
    EXPECT_TRUE(lista.contains(QStringLiteral("LISTA MOVIMENTI"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("CARICO PRODUZIONE")));
    EXPECT_TRUE(lista.contains(QStringLiteral("SCARICO PRODUZIONE")));
    EXPECT_TRUE(lista.contains(QStringLiteral("Articolo C4")));
    EXPECT_TRUE(lista.contains(QStringLiteral("10.03.2025")));
    EXPECT_TRUE(lista.contains(QStringLiteral("230,00"))) << lista.toStdString();

    // Loaded again: the job comes back from the movements.
    richiama();
    ASSERT_TRUE(f->Scheda().Caricata());
    EXPECT_EQ(f->AE_COMMESSA->text(), QStringLiteral("12"));
    EXPECT_FALSE(f->AE_COMMESSA->isEnabled());
}

// A job number that does not exist opens the jobs list; nothing chosen
// leaves no job.
TEST_F(SchedaProduzioneForm, UnknownJobOpensTheList)
{
    Tabella desccom;
    apriTabella(desccom, QStringLiteral("DESCCOM"));
    aggiungi(desccom, {{"COMMESSA", 12}, {"DESCRIZION", QStringLiteral("Ordine fiera")}});
    int liste = 0;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
        ++liste;
        EXPECT_EQ(p.titolo, QStringLiteral("Descrizioni Commesse"));
        return 0;
    };
    enterField(f->AE_COMMESSA, QStringLiteral("77"));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(f->Scheda().commessa, 0);
    EXPECT_TRUE(f->AE_COMMESSA->text().isEmpty());
}

// Ctrl+R asks the administrator's password unless the settings open it.
TEST_F(SchedaProduzioneForm, CostHistoryAsksTheAdministrator)
{
    nuova();
    ASSERT_TRUE(f->Nel_corpo());
    const bool amministratore = Sessione_corrente().Amministratore;
    Sessione_corrente().Amministratore = false;
    QString richiesta;
    driveModal({[&](QWidget *w) {
        for (QLabel *l : w->findChildren<QLabel *>())
            richiesta += l->text();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    }});
    f->DBG_ORD->goToRow(0, 0);
    press(f->DBG_ORD, Qt::Key_R, Qt::ControlModifier);
    Sessione_corrente().Amministratore = amministratore;
    EXPECT_TRUE(richiesta.contains(QStringLiteral("Operazione consentita solo all'Amministratore di Sistema")))
        << richiesta.toStdString();
}

// The shipped template of the movements list loads in place of the
// built-in layout.
TEST(SchedaMovimentiStampa, ShippedTemplateLoads)
{
    AreaDiLavoro area;
    const QString nome = QStringLiteral("Scheda produzione movimenti.RTM");
    // The templates in a models area of the test's own.
    QTemporaryDir cartella;
    struct Ripristina
    {
        QString prima = Sessione_corrente().Area_modelli;
        ~Ripristina() { Sessione_corrente().Area_modelli = prima; }
    } ripristina;
    Sessione_corrente().Area_modelli = cartella.path();
    QDir modelli(cartella.path());
    QFile::remove(modelli.filePath(nome));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome, modelli.filePath(nome)));
    report::Report r;
    EXPECT_TRUE(Carica_modello_movimenti_scheda(r, nome));
    EXPECT_FALSE(r.elements(QStringLiteral("PSR_DETTAGLIO"), report::ElementKind::Subreport).empty());
    report::Report senza;
    EXPECT_FALSE(Carica_modello_movimenti_scheda(senza, QStringLiteral("Scheda riempimento movimenti.RTM")));
    EXPECT_FALSE(senza.elements(QStringLiteral("LBS_DATAELAB"), report::ElementKind::Label).empty());
    QFile::remove(modelli.filePath(nome));
}

// With the shipped templates in the models area: the development list,
// the sheet with its costs and protective equipment, and the movements.
TEST_F(SchedaProduzioneForm, ShippedTemplatesPrinted)
{
    // The templates in a models area of the test's own.
    QTemporaryDir cartella;
    struct Ripristina
    {
        QString prima = Sessione_corrente().Area_modelli;
        ~Ripristina() { Sessione_corrente().Area_modelli = prima; }
    } ripristina;
    Sessione_corrente().Area_modelli = cartella.path();
    QDir modelli(cartella.path());
    for (const char *n : {"Scheda produzione.RTM", "Scheda produzione lista.RTM", "Scheda produzione movimenti.RTM"}) {
        const QString nome = QString::fromLatin1(n);
        QFile::remove(modelli.filePath(nome));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome, modelli.filePath(nome)));
    }
    f->close();
    pump();
    ui::openForm(FM_GESSCP);
    ASSERT_NE(FM_GESSCP, nullptr);
    f = FM_GESSCP;
    showActive(f);
    f->ME_DATA->setDate(Giorno);
    enterField(f->ED_CODICE, QStringLiteral("P1"));
    press(f->ED_CODICE, Qt::Key_F5);
    enterField(f->ED_ADDPRO, QStringLiteral("MARIO ROSSI"));
    enterField(f->AE_QTA, QStringLiteral("100"));
    press(f->AE_QTA, Qt::Key_F9);
    pump();
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    f->TB_LISTA->click();
    ASSERT_EQ(stampe->testi.size(), 1);
    const QString lista = stampe->testi[0];
    EXPECT_TRUE(lista.contains(QStringLiteral("SVILUPPO SCHEDA PRODUZIONE"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("P1 / Articolo P1")));
    EXPECT_TRUE(lista.contains(QStringLiteral("Costo ultimo")));
    EXPECT_TRUE(lista.contains(QStringLiteral("250,00")));
    EXPECT_TRUE(lista.contains(QStringLiteral("2,5000")));
    EXPECT_TRUE(lista.contains(QStringLiteral("Disponibile"))); // the template's caption
    press(f->DBG_ORD, Qt::Key_F9);
    servizi.prompts.answers = {2, Si};
    f->TB_ATTIVASTAMPA->click();
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 3) << ultimo().toStdString();
    const QString foglio = stampe->testi[1];
    EXPECT_TRUE(foglio.contains(QStringLiteral("SCHEDA DI PRODUZIONE"))) << foglio.toStdString();
    EXPECT_TRUE(foglio.contains(QStringLiteral("P1 / Articolo P1")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("Lavorazione n. 43 del 10.03.2025")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("Articolo C2")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("COSTO")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("125,00")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("250,00")));
    EXPECT_FALSE(foglio.contains(QStringLiteral("Unitaria")));
    EXPECT_TRUE(foglio.contains(QStringLiteral("MASCHERA SEMIFACCIALE")));
    EXPECT_FALSE(foglio.contains(QStringLiteral("COPRICAPO, GUANTI"))); // one field each, not joined
    EXPECT_TRUE(foglio.contains(QStringLiteral("MARIO ROSSI")));
    const QString movimenti = stampe->testi[2];
    EXPECT_TRUE(movimenti.contains(QStringLiteral("LISTA MOVIMENTI"))) << movimenti.toStdString();
    EXPECT_TRUE(movimenti.contains(QStringLiteral("Articolo C3")));
}

// With the shipped templates: the picture beside "Numero" opens the designer
// on the sheet with its lines, its record and each line's article, the one
// beside "Data" on the movements with their lines and causal; its preview
// prints them. The form is cleared after each.
TEST_F(SchedaProduzioneForm, DesignersOpenWithTheirData)
{
    QTemporaryDir cartella;
    struct Ripristina
    {
        QString prima = Sessione_corrente().Area_modelli;
        ~Ripristina() { Sessione_corrente().Area_modelli = prima; }
    } ripristina;
    Sessione_corrente().Area_modelli = cartella.path();
    QDir modelli(cartella.path());
    for (const char *n : {"Scheda produzione.RTM", "Scheda produzione movimenti.RTM"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + QString::fromLatin1(n),
                                modelli.filePath(QString::fromLatin1(n))));
    f->close();
    pump();
    ui::openForm(FM_GESSCP);
    ASSERT_NE(FM_GESSCP, nullptr);
    f = FM_GESSCP;
    showActive(f);
    QStringList campi;
    report::PageList pagine;
    const auto progetta = [&](bool movimenti) {
        campi.clear();
        pagine = {};
        driveModal({[&](QWidget *w) {
            if (auto *d = dynamic_cast<report::DesignerWindow *>(w)) {
                campi = d->model().fieldList();
                QString errore;
                EXPECT_TRUE(d->model().preview(pagine, &errore)) << errore.toStdString();
            }
            w->close();
        }});
        f->Disegna(movimenti);
        pump();
        showActive(f);
    };

    nuova();
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    progetta(false);
    // Fields beyond those the template declares: the tables themselves.
    for (const char *c : {"PP_DITTA.DI_CODFISC", "PP_STAMPA.RECART", "PP_PRODUZIO.PRODOTTO", "PP_ARTICOLI.GIACENZA"})
        EXPECT_TRUE(campi.contains(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(pagine.find(QStringLiteral("Articolo C2")).empty());
    EXPECT_TRUE(f->ED_CODICE->text().isEmpty());

    // A confirmed sheet leaves its two movements: the designer shows them.
    nuova();
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    press(f->DBG_ORD, Qt::Key_F9);
    servizi.prompts.answers = {Si};
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_GT(Record_vivi(movmag), 0) << ultimo().toStdString();
    progetta(true);
    for (const char *c : {"PP_DITTA.DI_CODFISC", "PP_MOVMAG.SCELTACF", "PP_MOVDET.TELAIO", "PP_CAUSAMAG.TIPO"})
        EXPECT_TRUE(campi.contains(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(pagine.find(QStringLiteral("Articolo C3")).empty());
    EXPECT_FALSE(pagine.find(QStringLiteral("SCARICO PRODUZIONE")).empty());
}

} // namespace
