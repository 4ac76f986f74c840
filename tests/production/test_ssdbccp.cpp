// The price recalculation form: the product sheet read back from the PDF,
// the proposals grid toggled by click and key, and the update into the
// article (list 1) and a new price-list row (list 12).

#include "production/u_ssdbccp.h"

#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/distinta/distinta_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <iterator>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ricalcolo : Ambiente_distinta
{
    QTemporaryDir pdf;
    Stampe_pdf stampe{pdf.path()};
    Tabella artcon, listini;
    uint32_t k5 = 0;
    TFM_SSDBCCP *f = nullptr;
    Ricalcolo()
    {
        apriTabella(artcon, QStringLiteral("ARTCON"));
        apriTabella(listini, QStringLiteral("LISTINI"));
        // P costs 10.50 a unit; K5 holds 5 kg: 52.50 + 0.50 packaging.
        k5 = aggiungi(articoli, {{"CODICE", QStringLiteral("K5")},
                                 {"DESC", QStringLiteral("CREMA MANI 5 KG")},
                                 {"QTAXCONF", 5},
                                 {"COSTO_ALT", 0.5},
                                 {"RICARICO1", 40},
                                 {"PREZZO_1", 70}});
        aggiungi(artcon, {{"ARTICOLO", QStringLiteral("P")},
                          {"CODICECON", QStringLiteral("K5")},
                          {"BASE", QStringLiteral("S")},
                          {"QTARIF", 5}});
        ui::openForm(FM_SSDBCCP);
        f = FM_SSDBCCP;
        showActive(f);
    }
    ~Ricalcolo()
    {
        if (FM_SSDBCCP)
            FM_SSDBCCP->close();
        pump();
    }
};

// Model columns of DBG_PRE: product, tick, package, the four new prices,
// the four current ones, code, description.
enum { kSel = 1, kConf = 2, kPubblico = 3, kPubblicoPrec = 7, kArticolo = 11 };

ui::GroupModel &proposte(TFM_SSDBCCP *f)
{
    return *static_cast<ui::GroupModel *>(f->DBG_PRE->gridModel());
}
QModelIndex cellaPre(TFM_SSDBCCP *f, int gruppo, int riga, int colonna)
{
    ui::GroupModel &m = proposte(f);
    return m.index(riga, colonna, m.index(gruppo, 0));
}
QString testoPre(TFM_SSDBCCP *f, int gruppo, int riga, int colonna)
{
    return proposte(f).data(cellaPre(f, gruppo, riga, colonna), Qt::DisplayRole).toString();
}

} // namespace

TEST(RicalcoloListiniForm, SheetGridAndUpdate)
{
    Ricalcolo e;
    EXPECT_EQ(e.f->CB_LISTINO[0]->currentIndex(), 1);
    EXPECT_EQ(e.f->CB_LISTINO[3]->currentIndex(), 4);
    e.f->ED_CODICEINI->setText(QStringLiteral("P"));
    e.f->ED_CODICEFIN->setText(QStringLiteral("P"));
    e.f->CB_LISTINO[1]->setCurrentIndex(12); // retailer on list 12
    e.f->CB_LISTINO[2]->setCurrentIndex(0);
    e.f->CB_LISTINO[3]->setCurrentIndex(0);
    ASSERT_TRUE(e.f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(e.stampe.testi.size(), 1);
    const QString t = e.stampe.testi[0];
    EXPECT_TRUE(t.contains(u"SCHEDA PRODOTTO"));
    EXPECT_TRUE(t.contains(u"BASE EMULSIONE"));
    // The package: cost 53,0000, public 53.00 + 40 % = 74,20; retailer on a
    // list without markup: 53,00.
    EXPECT_TRUE(t.contains(u"74,20")) << t.toStdString();
    // Under the formula the package's details: the retailer 100 - 53,00 /
    // 74,20 x 100 = 28,571 % under the public price, the public
    // (74,20 - 53,00) / 53,00 = 40 % over it, the costs, the reference.
    for (const char *atteso : {"Aggiornata al", "28,571", "40,000", "52,50", "0,5000", "Costo precedente",
                               "Ricarico su confezioni da Kg. 5", "Note :"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso;
    ASSERT_TRUE(e.f->DBG_PRE->isVisible());
    EXPECT_TRUE(e.f->TB_GENERA->isVisible());
    EXPECT_FALSE(e.f->TB_CONF->isVisible());
    ASSERT_EQ(e.f->Proposte().size(), 1u);
    ASSERT_EQ(proposte(e.f).rowCount(), 1);
    EXPECT_EQ(proposte(e.f).groupText(proposte(e.f).index(0, 0)), u"P - CREMA MANI 500");
    EXPECT_EQ(testoPre(e.f, 0, 0, kPubblico), u"74,20");
    EXPECT_EQ(testoPre(e.f, 0, 0, kPubblicoPrec), u"70,00");
    // The bands, the current prices on the second line of the row.
    ASSERT_EQ(e.f->DBG_PRE->bands().size(), 3u);
    EXPECT_EQ(e.f->DBG_PRE->bands()[0].caption, u"Sel.");
    EXPECT_EQ(e.f->DBG_PRE->bands()[1].caption, u"Prezzi Confezioni Calcolati e Precedenti");
    EXPECT_EQ(e.f->DBG_PRE->bands()[2].caption, u"Prodotto");
    EXPECT_TRUE(e.f->DBG_PRE->twoLineBands());
    EXPECT_EQ(proposte(e.f).columns()[kPubblicoPrec].caption, u"Pubblico prec.");
    EXPECT_EQ(proposte(e.f).columns()[kPubblicoPrec].bandRow, 1);
    EXPECT_EQ(proposte(e.f).columns()[kPubblico].bandRow, 0);

    // Nothing ticked: the message, the grid stays.
    e.servizi.prompts.answers = {ui::IDYES};
    EXPECT_FALSE(e.f->TB_GENERAClick());
    EXPECT_EQ(e.servizi.prompts.texts().last(),
              u"ATTENZIONE ! Selezionare almeno un articolo se si vuole effettuare la variazione listini.");
    // Ticked twice is not ticked; Space ticks it again.
    e.f->Cambia_selezione(0);
    e.f->Cambia_selezione(0);
    EXPECT_FALSE(e.f->Proposte()[0].selezione);
    e.f->DBG_PRE->setCurrentIndex(cellaPre(e.f, 0, 0, kConf));
    press(e.f->DBG_PRE, Qt::Key_Space);
    ASSERT_TRUE(e.f->Proposte()[0].selezione);
    // The proposals' work table holds the package row and its choice.
    Tabella *predb = e.f->Tabella_proposte();
    ASSERT_NE(predb, nullptr);
    ASSERT_EQ(predb->RecCount(), 1u);
    predb->Go(1);
    EXPECT_EQ(predb->GetTrimString("PRODOTTO"), u"P - CREMA MANI 500");
    EXPECT_EQ(predb->GetTrimString("CODICECON"), u"K5");
    EXPECT_EQ(predb->GetTrimString("CONFEZ"), u"5");
    EXPECT_EQ(predb->GetInteger("PUNTA"), int(e.k5));
    EXPECT_EQ(predb->GetInteger("RECPOS"), 1);
    EXPECT_TRUE(predb->GetLogical("SELEZIONE"));
    EXPECT_DOUBLE_EQ(predb->GetDouble("PREZZOP"), 74.2);
    EXPECT_DOUBLE_EQ(predb->GetDouble("PREZZOR"), 53);
    EXPECT_DOUBLE_EQ(predb->GetDouble("PREZZOPV"), 70);
    EXPECT_DOUBLE_EQ(predb->GetDouble("PREZZOC"), 0);
    EXPECT_TRUE(proposte(e.f).data(cellaPre(e.f, 0, 0, kSel), ui::ValueRole).toBool());
    e.servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(e.f->TB_GENERAClick());
    EXPECT_EQ(e.servizi.prompts.texts().last(), u"ATTENZIONE ! Aggiornamento Listini terminato.");
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.k5, "PREZZO_1"), 74.2);
    ASSERT_EQ(Ambiente_distinta::vivi(e.listini), 1);
    e.listini.Go(1);
    EXPECT_EQ(e.listini.GetTrimString("CODICE"), u"K5");
    EXPECT_DOUBLE_EQ(e.listini.GetDouble("PREZZO_12"), 53);
    // Back on the selection panel.
    EXPECT_FALSE(e.f->DBG_PRE->isVisible());
}

// Groups ascend by product whatever the run's order (here by description:
// CREMA before ZETA); a click toggles a package row and a double-click
// toggles it twice.
TEST(RicalcoloListiniForm, GroupsAscendAndClicksToggle)
{
    Ricalcolo e;
    e.articolo("A", "ZETA", 2, 0);
    e.componente("A", "R1", 1);
    aggiungi(e.articoli, {{"CODICE", QStringLiteral("K1")}, {"DESC", QStringLiteral("ZETA 1 KG")}, {"QTAXCONF", 1}});
    aggiungi(e.artcon, {{"ARTICOLO", QStringLiteral("A")},
                        {"CODICECON", QStringLiteral("K1")},
                        {"BASE", QStringLiteral("S")},
                        {"QTARIF", 1}});
    e.f->CB_TIPOORD->setCurrentIndex(1);
    ASSERT_TRUE(e.f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(proposte(e.f).rowCount(), 2);
    EXPECT_EQ(proposte(e.f).groupText(proposte(e.f).index(0, 0)), u"A - ZETA");
    EXPECT_EQ(proposte(e.f).groupText(proposte(e.f).index(1, 0)), u"P - CREMA MANI 500");

    e.f->DBG_PRE->scrollTo(cellaPre(e.f, 1, 0, kConf));
    pump();
    const QPoint punto = e.f->DBG_PRE->visualRect(cellaPre(e.f, 1, 0, kConf)).center();
    ASSERT_EQ(proposte(e.f).recNoAt(e.f->DBG_PRE->indexAt(punto)), proposte(e.f).recNoAt(cellaPre(e.f, 1, 0, kConf)));
    const auto selezionata = [&] {
        for (const Proposta_listino &x : e.f->Proposte())
            if (x.codice == u"K5")
                return x.selezione;
        return false;
    };
    windowClick(e.f->DBG_PRE->viewport(), punto);
    EXPECT_TRUE(selezionata());
    windowDoubleClick(e.f->DBG_PRE->viewport(), punto);
    EXPECT_TRUE(selezionata()) << "a double-click toggles twice";
    EXPECT_EQ(proposte(e.f).data(e.f->DBG_PRE->currentIndex().siblingAtColumn(kArticolo), Qt::DisplayRole).toString(),
              u"K5");
    // A click on a group row changes nothing.
    e.f->DBG_PRE->scrollTo(proposte(e.f).index(1, 0));
    pump();
    windowClick(e.f->DBG_PRE->viewport(), e.f->DBG_PRE->visualRect(proposte(e.f).index(1, 0)).center());
    EXPECT_TRUE(selezionata());
}

// The product's tree goes through its work table: P = 2 S + 3 R1, S = 4 R2
// + 1 R3. Rolled up S costs 4 x 0,25 + 1 x 2,00 = 3,0000 (6,0000 for the 2
// in P), R1 1,50 (4,5000 for 3); the formula weighs 2 + 3 = 5, so S is 40 %
// and R1 60 %. The root and the rows under S are left marked deleted.
TEST(RicalcoloListiniForm, ProductTreeInItsWorkTable)
{
    Ricalcolo e;
    const QDir comune(Sessione_corrente().Area_comune_2);
    for (const char *file : {"_CALCCP.DBF", "_CALCPA.NTX", "_CALCPB.NTX"})
        EXPECT_TRUE(comune.exists(QString::fromLatin1(file))) << file;
    Tabella *c = e.f->Tabella_calcolo();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->RecCount(), 0u);
    e.f->ED_CODICEINI->setText(QStringLiteral("P"));
    e.f->ED_CODICEFIN->setText(QStringLiteral("P"));
    ASSERT_TRUE(e.f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
    struct Riga
    {
        const char *posizione, *codice;
        bool cancellata;
        double qtaocco, costo, totale, qtareal;
        const char *primario, *primo;
        int numero;
        uint32_t recart;
    };
    const Riga attese[] = {
        {"", "P", true, 0, 0, 0, 0, "*", "S", 0, e.p},         {"01", "S", false, 2, 3, 6, 40, "*", "", 1, e.s},
        {"02", "R1", false, 3, 1.5, 4.5, 60, "", "", 2, e.r1}, {"0101", "R2", true, 4, 0.25, 1, 0, "", "", 0, e.r2},
        {"0102", "R3", true, 1, 2, 2, 0, "", "", 0, e.r3},
    };
    ASSERT_EQ(c->RecCount(), std::size(attese));
    for (uint32_t n = 1; n <= c->RecCount(); ++n) {
        const Riga &a = attese[n - 1];
        SCOPED_TRACE(a.codice);
        c->Go(n);
        EXPECT_EQ(c->IsDeleted(), a.cancellata);
        EXPECT_EQ(c->GetTrimString("ORDPOS_"), QString::fromLatin1(a.posizione));
        EXPECT_EQ(c->GetTrimString("CODICE"), QString::fromLatin1(a.codice));
        EXPECT_EQ(c->GetTrimString("PRIMARIO"), QString::fromLatin1(a.primario));
        EXPECT_EQ(c->GetTrimString("PRIMO"), QString::fromLatin1(a.primo));
        EXPECT_EQ(c->GetInteger("NUMERO"), a.numero);
        EXPECT_EQ(uint32_t(c->GetInteger("RECART")), a.recart);
        if (n == 1)
            continue;
        EXPECT_DOUBLE_EQ(c->GetDouble("QTAOCCO"), a.qtaocco);
        EXPECT_DOUBLE_EQ(c->GetDouble("COSTO"), a.costo);
        EXPECT_DOUBLE_EQ(c->GetDouble("TOTALE"), a.totale);
        EXPECT_DOUBLE_EQ(c->GetDouble("QTAREAL"), a.qtareal);
    }
    // The reset empties it.
    e.f->Pulizia();
    EXPECT_EQ(c->RecCount(), 0u);
}

// Esc during the walk asks under " Riepilogo "; Yes leaves with nothing
// printed or proposed, the prices untouched and the form reset.
TEST(RicalcoloListiniForm, EscYesLeavesWithoutPrintOrProposals)
{
    Ricalcolo e;
    e.f->ED_CODICEINI->setText(QStringLiteral("P"));
    e.f->ED_CODICEFIN->setText(QStringLiteral("P"));
    e.servizi.prompts.calls.clear();
    e.servizi.prompts.answers = {ui::IDYES};
    e.f->CB_TIPOORD->setFocus();
    QApplication::postEvent(e.f->CB_TIPOORD, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(e.f->Conferma());
    ASSERT_EQ(e.servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(e.servizi.prompts.calls[0].text, u"Si vuole abbandonare ?");
    EXPECT_TRUE(e.stampe.testi.isEmpty());
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.k5, "PREZZO_1"), 70);
    EXPECT_NE(e.f->ED_CODICEFIN->text(), u"P"); // reset to the full range
}

// Each selection field sought on leaving it: a known status shows its
// description, an unknown code opens its list (title and columns as the
// lookup of its button) and the row taken comes in.
TEST(RicalcoloListiniForm, SelectionFieldsSoughtOrListed)
{
    Ricalcolo e;
    Tabella tipostma, tipoprod;
    apriTabella(tipostma, QStringLiteral("TIPOSTMA"));
    apriTabella(tipoprod, QStringLiteral("TIPOPROD"));
    aggiungi(tipostma, {{"CODICE", QStringLiteral("AT")}, {"DESC", QStringLiteral("ATTIVO")}});
    aggiungi(tipoprod, {{"CODICE", QStringLiteral("CR")}, {"DESC", QStringLiteral("CREME")}});
    tipostma.Close();
    tipoprod.Close();
    const Ganci_liste salvati = Ganci_lib().liste;
    QString titolo;
    QStringList colonne;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        colonne.clear();
        for (const Colonna_lista_generica &c : p.colonne)
            colonne << c.didascalia + QLatin1Char(' ') + QString::number(c.larghezza);
        return int(t.RecNo());
    };
    const struct
    {
        const char *campo, *digitato, *titolo, *colonne, *scelto, *descrizione;
    } casi[] = {
        {"ED_STATUSA", "AT", "", "", "AT", "ATTIVO"},
        {"ED_STATUSB", "XX", "Status", "Codice 80|Descrizione 230", "AT", "ATTIVO"},
        {"ED_TIPO_PROD", "ZZ", "Tipo Prodotti", "Codice 80|Descrizione 230", "CR", "CREME"},
        {"ED_CODICEINI", "ZZZ", "Articoli", "Codice 180|Descrizione 300|Ubicazione 130|Codice Fornitore 130", "", ""},
        {"ED_COMPONENTE", "ZZZ", "Articoli", "Codice 180|Descrizione 300", "K5", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo);
        titolo.clear();
        colonne.clear();
        auto *campo = child<QLineEdit>(e.f, c.campo);
        enterField(campo, QString::fromLatin1(c.digitato));
        EXPECT_EQ(titolo, QString::fromLatin1(c.titolo));
        EXPECT_EQ(colonne.join(u'|'), QString::fromLatin1(c.colonne));
        if (*c.scelto) {
            EXPECT_EQ(campo->text(), QString::fromLatin1(c.scelto));
        }
        if (*c.descrizione) {
            const QString etichetta = QStringLiteral("LB_D_") + QString::fromLatin1(c.campo).mid(3);
            EXPECT_EQ(child<QLabel>(e.f, etichetta.toUtf8().constData())->text(), QString::fromLatin1(c.descrizione));
        }
    }
    Ganci_lib().liste = salvati;
    // The reset clears the descriptions.
    e.f->Pulizia();
    EXPECT_TRUE(child<QLabel>(e.f, "LB_D_STATUSA")->text().isEmpty());
    // The row captions stay.
    QStringList didascalie;
    for (const QLabel *l : e.f->findChildren<QLabel *>())
        if (l->isVisible())
            didascalie << l->text();
    for (const char *d : {"Componente", "Status A", "Tipo prodotto"})
        EXPECT_TRUE(didascalie.contains(QString::fromUtf8(d))) << d;
}

TEST(RicalcoloListiniForm, FitsTheTargetScreen)
{
    Ricalcolo e;
    EXPECT_EQ(ui::layoutFaults(e.f), QStringList());
}

// With the shipped template the icon opens the designer on the product
// sheets of the run just made and the company record; its preview prints
// them (P's package K5 at 74,20). The form is reset afterwards.
TEST(RicalcoloListiniForm, DesignerOpensOnTheSheetsOfTheRun)
{
    Ricalcolo e;
    const Modelli_prova modelli({QStringLiteral("Distinta - Riepilogo scheda prodotto.rtm")});
    ASSERT_TRUE(modelli.copiati);
    e.f->close();
    pump();
    ui::openForm(FM_SSDBCCP);
    ASSERT_NE(FM_SSDBCCP, nullptr);
    e.f = FM_SSDBCCP;
    showActive(e.f);
    ASSERT_FALSE(e.f->Report().templateFileName.isEmpty());
    e.f->ED_CODICEINI->setText(QStringLiteral("P"));
    e.f->ED_CODICEFIN->setText(QStringLiteral("P"));
    ASSERT_TRUE(e.f->Conferma()) << e.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_NE(e.f->Tabella_schede(), nullptr);
    ASSERT_GT(e.f->Tabella_schede()->RecCount(), 0u);

    const auto visto = Guarda_disegnatore();
    e.f->findChild<QAbstractButton *>(QStringLiteral("IM_DISEGNA"))->click();
    pump();
    ASSERT_TRUE(visto->aperto);
    EXPECT_EQ(visto->genitore, e.f);
    ASSERT_TRUE(visto->anteprima) << visto->errore.toStdString();
    for (const char *c : {"PP_DITTA.DI_RAGIONE", "PP_STAMPA.PREZZOP1", "PP_STAMPA.COSTOC1"})
        EXPECT_TRUE(visto->campi.contains(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(visto->pagine.find(QStringLiteral("CREMA MANI 500")).empty());
    EXPECT_FALSE(visto->pagine.find(QStringLiteral("74,20")).empty());
    // The reset: the panel back, the sheets gone, the report without data.
    EXPECT_FALSE(e.f->DBG_PRE->isVisible());
    EXPECT_EQ(e.f->Tabella_schede()->RecCount(), 0u);
    EXPECT_TRUE(e.f->Report().pipelines().empty());
}
