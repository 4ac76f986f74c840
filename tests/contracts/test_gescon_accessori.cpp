// The accessory lines of " Gestione Contratti" typed in DBG_CON: the causal
// asked for first, articles priced by the customer's conditions or the price
// list, the revenue account from the article or the warehouse settings, the
// unit, colour and quantity checks, the running totals, and the lines saved
// with F10 and read back from CONTRAAC.

#include "contracts/u_gescon.h"
#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate Data_contratto(2026, 3, 14);

// Causal 2 sells new vehicles; contract 12 of 14.03.2026 for customer 1/7,
// 10.000,00 less 500,00 at 22 %. Articles: mats at 50,00 on list 1 with
// their own revenue account 41/2; a roof rack at 200,00 that customer 1/7
// buys at 180,00 less 10 % and 5 %, without account (the warehouse's
// 40/1). Colours shown, sizes not; goods discounts at VAT code "SM".
class AccessoriContratto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&causali, "CAUSAMAG"},
                                                                                     {&tab_con, "TAB_CON"},
                                                                                     {&tab_mag, "TAB_MAG"},
                                                                                     {&condpag, "CONDPAG"},
                                                                                     {&iva, "TAB_IVA"},
                                                                                     {&mezzi, "MEZZI"},
                                                                                     {&mezzitel, "MEZZITEL"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&contratt, "CONTRATT"},
                                                                                     {&contraac, "CONTRAAC"},
                                                                                     {&articoli, "ARTICOLI"},
                                                                                     {&condvend, "CONDVEND"},
                                                                                     {&tab_agg, "TAB_AGG"},
                                                                                     {&piacon, "PIACON"},
                                                                                     {&artvar, "ARTVAR"},
                                                                                     {&artnote, "ARTNOTE"},
                                                                                     {&tab_dep, "TAB_DEP"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(causali, {{"DESC", "FATTURA"}, {"TIPO", "F"}});
        aggiungi(causali, {{"DESC", "VENDITA MEZZI NUOVI"}, {"TIPO", "Q"}});
        aggiungi(tab_con, {{"N_CONTRA", 11}, {"SIGLA", "AB"}});
        aggiungi(tab_mag, {{"CODPAGAME", 1},
                           {"MMCC_VEND", 40},
                           {"SSSS_VEND", 1},
                           {"COLORI", "S"},
                           {"TAGLIE", "N"},
                           {"SCO_MERCE", "SM"}});
        aggiungi(condpag, {{"PAGAMENTO", "Rimessa diretta"}});
        aggiungi(tab_agg, {{"TA_MCSPEVA", 45}, {"TA_SSSPEVA", 3}});
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}, {"ACC4", "V"}});
        aggiungi(iva, {{"CODICE", "SM"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Sconto merce"}});
        aggiungi(mezzi, {{"CODICE", "PANDA"},
                         {"DESC", "Fiat Panda 1.2"},
                         {"UNITA_MISU", "NR"},
                         {"ALIQUOTA", "22"},
                         {"PREZZOLOR", 15000.00}});
        aggiungi(mezzitel, {{"CODICE", "PANDA"}, {"TELAIO", "ZFA1"}, {"GIACENZA", 1}, {"IMPECONTR", 1}});
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 7},
                           {"RAG_SOC", "Rossi Mario"},
                           {"COD_FISCAL", "RSSMRA70A01H501S"},
                           {"LOCALITA", "Padova"}});
        aggiungi(articoli, {{"CODICE", "TAPPETI"},
                            {"CODICEBAR", "8001234567890"},
                            {"DESC", "Tappetini in gomma"},
                            {"UNITA_MISU", "NR"},
                            {"ALIQUOTA", "22"},
                            {"PREZZO_1", 50.00},
                            {"COSTO_ULT", 30.00},
                            {"GIACENZA", 10},
                            {"MMCC_RICAV", 41},
                            {"SSSS_RICAV", 2}});
        aggiungi(articoli, {{"CODICE", "PORTAPACCHI"},
                            {"DESC", "Portapacchi"},
                            {"UNITA_MISU", "NR"},
                            {"ALIQUOTA", "22"},
                            {"PREZZO_1", 200.00},
                            {"SCONTO_1", 3},
                            {"GIACENZA", 1}});
        aggiungi(condvend, {{"MMCC", 1},
                            {"SSSS", 7},
                            {"ARTICOLO", "PORTAPACCHI"},
                            {"PREZZO", 180.00},
                            {"SCONTO1", 10},
                            {"SCONTO2", 5}});
        aggiungi(contratt, {{"NUMERO", 12},
                            {"DATA", Data_contratto},
                            {"CODCAUSA", 2},
                            {"MMCC", 1},
                            {"SSSS", 7},
                            {"PAGAMENTO", 1},
                            {"MEZZO", "PANDA"},
                            {"TELAIO", "ZFA1"},
                            {"PREZZO", 10000.00},
                            {"ALQLIS", "22"},
                            {"IMPSCO", 500.00},
                            {"ALQSCO", "22"},
                            {"SIGLA", "AB"}});
        aggiungi(iva, {{"CODICE", "4"}, {"ALIQUOTA", 4}, {"ACC4", "V"}});
        for (auto [mmcc, ssss, nome] : {std::tuple{40, 0, "RICAVI"}, std::tuple{40, 1, "Vendite di merci"},
                                        std::tuple{40, 5, "Vendite accessori"}, std::tuple{41, 2, "Vendite tappeti"}})
            aggiungi(piacon, {{"PC_MMCC", mmcc}, {"PC_SSSS", ssss}, {"PC_DESCRIZ", nome}});
        // A safety kit of miscellaneous code with two further descriptions.
        aggiungi(artvar, {{"CODICE", "KITSICUR"},
                          {"DESC", "Kit di sicurezza"},
                          {"DESC1", "Giubbotto catarifrangente"},
                          {"DESC2", "Triangolo di emergenza"},
                          {"UNITA_MISU", "NR"},
                          {"ALIQUOTA", "22"},
                          {"PREZZO", 25.00},
                          {"MMCC_RICAV", 40},
                          {"SSSS_RICAV", 5}});
        aggiungi(artnote, {{"CODICE", "TAPPETI"}, {"NOTE_A", "Posa compresa nel prezzo"}});
        aggiungi(tab_dep, {{"DESCOL3", "ROSSO"}});
        ui::openForm(FM_GESCON);
        ASSERT_NE(FM_GESCON, nullptr);
        f = FM_GESCON;
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESCON) {
            FM_GESCON->Domanda_uscita_attiva = false;
            FM_GESCON->close();
            pump();
        }
        area.reset();
    }
    void carica()
    {
        enterField(f->AE_CODCAUSA, QStringLiteral("2"));
        enterField(f->AE_NUMERO, QStringLiteral("12"));
        f->ME_DATA->setDate(Data_contratto);
        f->Dati_causale(true);
        ASSERT_TRUE(f->Contratto().Caricato()) << servizi.prompts.texts().join(u'|').toStdString();
    }
    // Types a cell of a line of DBG_CON; false when the editor did not open.
    bool digita(int riga, const char *campo, const QString &valore)
    {
        ui::WorkGrid *g = f->DBG_CON;
        g->setFocus();
        if (riga >= g->rowCount())
            g->appendRow();
        g->goToRow(riga, g->columnByName(QStringLiteral("DBG_CON") + QString::fromLatin1(campo)));
        press(g, Qt::Key_Space);
        if (!g->editorOpen())
            return false;
        auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!le)
            return false;
        le->clear();
        type(le, valore);
        press(le, Qt::Key_Return);
        pump(5);
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
        return true;
    }
    // The form opened again with the options NOTEART (the article's notes
    // after a new article line).
    void riapri(const char *noteart)
    {
        const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
        QDir().mkpath(controlli.path());
        QFile ini(controlli.filePath(QStringLiteral("M_GESCON.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[ATTIVA]\r\nNOTEART=") + noteart + "\r\n");
        ini.close();
        FM_GESCON->close();
        pump();
        ui::openForm(FM_GESCON);
        ASSERT_NE(FM_GESCON, nullptr);
        f = FM_GESCON;
        showActive(f);
    }
    // Chooses item n of a pick-list cell with the keyboard; false when no
    // pick list opened.
    bool scegli(int riga, const char *campo, int n)
    {
        ui::WorkGrid *g = f->DBG_CON;
        g->setFocus();
        g->goToRow(riga, g->columnByName(QStringLiteral("DBG_CON") + QString::fromLatin1(campo)));
        press(g, Qt::Key_Space);
        auto *b = qobject_cast<QComboBox *>(QApplication::focusWidget());
        if (!g->editorOpen() || !b)
            return false;
        b->setCurrentIndex(n);
        press(b, Qt::Key_Return);
        pump(5);
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
        return true;
    }
    Tabella &riga(int n)
    {
        Tabella &b = f->Contratto().Buffer();
        b.Go(uint32_t(n));
        return b;
    }
    QString etichetta(const char *nome) { return f->findChild<QLabel *>(QString::fromLatin1(nome))->text(); }
    QString ultimo() const { return servizi.prompts.texts().isEmpty() ? QString() : servizi.prompts.texts().last(); }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    Tabella causali, tab_con, tab_mag, condpag, iva, mezzi, mezzitel, clienti, contratt, contraac, articoli, condvend,
        tab_agg, piacon, artvar, artnote, tab_dep;
    TFM_GESCON *f = nullptr;
};

} // namespace

TEST_F(AccessoriContratto, TheCausalComesFirst)
{
    press(f->AE_CODCAUSA, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere agli Accessori"));
    EXPECT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_DATI"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);
    EXPECT_EQ(f->DBG_CON->table(), nullptr);

    enterField(f->AE_CODCAUSA, QStringLiteral("2"));
    press(f->AE_CODCAUSA, Qt::Key_F9);
    EXPECT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_ACCESSORI"));
    EXPECT_EQ(f->DBG_CON->table(), &f->Contratto().Buffer());
}

// Two lines typed on the stored contract, priced and accounted, saved by
// F10 and read back.
TEST_F(AccessoriContratto, LinesPricedTotalledAndSaved)
{
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_ACCESSORI"));

    // A code fills the line afresh: no quantity yet, so no amount.
    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("portapacchi")));
    ASSERT_TRUE(digita(0, "QTA", QStringLiteral("2")));
    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("tappeti")));
    EXPECT_DOUBLE_EQ(riga(1).GetDouble("QTA"), 0);
    EXPECT_DOUBLE_EQ(riga(1).GetDouble("IMPORTO"), 0);
    ASSERT_TRUE(digita(0, "QTA", QStringLiteral("2")));
    ASSERT_TRUE(digita(1, "ARTICOLO", QStringLiteral("portapacchi")));
    ASSERT_TRUE(digita(1, "QTA", QStringLiteral("1")));
    ASSERT_TRUE(scegli(1, "COLORE", 3));

    // Case table worked by hand: list 1 price without conditions; the
    // customer's condition price and both discounts, no list discount.
    struct Caso
    {
        const char *articolo;
        double qta, prezzo, sconto1, sconto2, importo;
        int mmcc, ssss, colore;
    };
    const Caso casi[] = {
        {"TAPPETI", 2, 50.00, 0, 0, 100.00, 41, 2, 0},       // 2 x 50,00
        {"PORTAPACCHI", 1, 180.00, 10, 5, 153.90, 40, 1, 3}, // 180,00 - 10 % = 162,00 - 5 % = 153,90
    };
    for (int i = 0; i < 2; ++i) {
        const Caso &c = casi[i];
        Tabella &b = riga(i + 1);
        SCOPED_TRACE(c.articolo);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QString::fromLatin1(c.articolo));
        EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("A"));
        EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22"));
        EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), c.qta);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), c.prezzo);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), c.sconto1);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO2"), c.sconto2);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTOLIST"), 0);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), c.importo);
        EXPECT_EQ(b.GetInteger("MMCC_MERCI"), c.mmcc);
        EXPECT_EQ(b.GetInteger("SSSS_MERCI"), c.ssss);
        EXPECT_EQ(b.GetInteger("COLORE"), c.colore) << servizi.prompts.texts().join(u'|').toStdString();
    }
    // 100,00 + 153,90 goods, 3 pieces.
    EXPECT_DOUBLE_EQ(f->Contratto().Totale_merci_accessori(), 253.90);
    EXPECT_DOUBLE_EQ(f->Contratto().Totale_quantita_accessori(), 3);
    EXPECT_EQ(etichetta("LB_D_VTOTALE"), QStringLiteral("253,90"));
    EXPECT_EQ(etichetta("LB_D_VTOTQTA"), QStringLiteral("3,000"));

    // The amount of an article line never opens; an amount typed is not
    // possible.
    EXPECT_FALSE(digita(0, "IMPORTO", QStringLiteral("999")));

    press(f->DBG_CON, Qt::Key_F9);
    ASSERT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_DATI"))
        << f->DBG_CON->editorOpen() << servizi.prompts.texts().join(u'|').toStdString();
    press(f->ED_MEZZO, Qt::Key_F10);
    contraac.Refresh();
    ASSERT_EQ(contraac.RecCount(), 2u) << servizi.prompts.texts().join(u'|').toStdString();
    for (int i = 0; i < 2; ++i) {
        const Caso &c = casi[i];
        contraac.Go(uint32_t(i + 1));
        SCOPED_TRACE(c.articolo);
        EXPECT_EQ(contraac.GetLong("NUMERO"), 12);
        EXPECT_EQ(contraac.GetTrimString("ARTICOLO"), QString::fromLatin1(c.articolo));
        EXPECT_DOUBLE_EQ(contraac.GetDouble("PREZZO"), c.prezzo);
        EXPECT_DOUBLE_EQ(contraac.GetDouble("IMPORTO"), c.importo);
        EXPECT_EQ(contraac.GetInteger("MMCC_MERCI"), c.mmcc);
        EXPECT_EQ(contraac.GetInteger("SSSS_MERCI"), c.ssss);
        EXPECT_EQ(contraac.GetInteger("COLORE"), c.colore);
    }
    // 9.500,00 + 253,90 = 9.753,90 at 22 % (2.145,86): 11.899,76.
    contratt.Refresh();
    contratt.Go(1);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPACC"), 253.90);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPTOT"), 11899.76);
}

// The cells' checks: a refused value keeps the line as it was.
TEST_F(AccessoriContratto, CellChecksRefuseWithTheirMessages)
{
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("TAPPETI")));
    struct Caso
    {
        const char *campo, *valore, *messaggio;
    };
    const Caso casi[] = {
        {"UM", "IM", "ATTENZIONE ! Unità di misura non selezionabile"},
        {"QTA", "-1", "ATTENZIONE ! Impossibile inserire una Qtà minore di zero"},
        {"SCONTO1", "-5", "ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"},
        {"QTA", "20", "ATTENZIONE ! Controllare la Giacenza"},  // taken all the same
        {"PREZZO", "25", "ATTENZIONE ! Articolo Sotto Costo."}, // below the cost of 30,00, taken
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.campo);
        ASSERT_TRUE(digita(0, c.campo, QString::fromLatin1(c.valore)));
        EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
    }
    // A colour outside 0 to 32 reaching the cell (as a pasted value would)
    // is refused.
    QAbstractItemModel *m = f->DBG_CON->model();
    EXPECT_FALSE(m->setData(m->index(0, f->DBG_CON->columnByName(QStringLiteral("DBG_CONCOLORE"))),
                            QStringLiteral("40"), Qt::EditRole));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice Colore disponibile da Zero a 32"));
    // A text that reads as no number is colour 0, taken without a word.
    const int colore = f->DBG_CON->columnByName(QStringLiteral("DBG_CONCOLORE"));
    ASSERT_TRUE(m->setData(m->index(0, colore), QStringLiteral("5"), Qt::EditRole));
    pump();
    ASSERT_EQ(riga(1).GetInteger("COLORE"), 5);
    const qsizetype messaggi = servizi.prompts.texts().size();
    EXPECT_TRUE(m->setData(m->index(0, colore), QStringLiteral("xx"), Qt::EditRole));
    pump();
    EXPECT_EQ(servizi.prompts.texts().size(), messaggi);
    Tabella &b = riga(1);
    EXPECT_EQ(b.GetTrimString("UM"), QStringLiteral("NR"));
    EXPECT_EQ(b.GetInteger("COLORE"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 20);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 25);

    // A goods discount takes the warehouse's VAT code, shows its words in
    // the amount and leaves the goods total: only its quantity counts.
    ASSERT_TRUE(digita(0, "UM", QStringLiteral("sm")));
    EXPECT_EQ(riga(1).GetTrimString("UM"), QStringLiteral("SM"));
    EXPECT_EQ(riga(1).GetTrimString("IVA"), QStringLiteral("SM"));
    EXPECT_DOUBLE_EQ(f->Contratto().Totale_merci_accessori(), 0);
    EXPECT_DOUBLE_EQ(f->Contratto().Totale_quantita_accessori(), 20);
    const QModelIndex i = f->DBG_CON->model()->index(0, f->DBG_CON->columnByName(QStringLiteral("DBG_CONIMPORTO")));
    EXPECT_EQ(i.data().toString(), QStringLiteral("Sconto merce"));
}

// Enter on an article line runs from the list discount through the revenue
// account and the colour to the next line (sizes are hidden); a ".1" code
// typed with more text makes a charge line with the transport account,
// whose typed amount stays and goes to the charges.
TEST_F(AccessoriContratto, EnterRouteAndChargeLine)
{
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("TAPPETI")));
    ASSERT_TRUE(digita(0, "QTA", QStringLiteral("1")));
    ui::WorkGrid *g = f->DBG_CON;
    auto colonna = [g](const char *c) { return g->columnByName(QStringLiteral("DBG_CON") + QString::fromLatin1(c)); };
    g->setFocus();
    g->goToRow(0, colonna("SCONTOLIST"));
    for (const char *c : {"MMCC_MERCI", "SSSS_MERCI", "COLORE"}) {
        press(g, Qt::Key_Return);
        EXPECT_EQ(g->currentIndex().column(), colonna(c)) << c;
    }
    press(g, Qt::Key_Return);
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), colonna("TIPO"));

    ASSERT_TRUE(digita(1, "ARTICOLO", QStringLiteral(".1 trasporto")));
    ASSERT_TRUE(digita(1, "DESC", QStringLiteral("Spese di consegna")));
    ASSERT_TRUE(digita(1, "IVA", QStringLiteral("22")));
    ASSERT_TRUE(digita(1, "IMPORTO", QStringLiteral("50")));
    EXPECT_FALSE(digita(1, "QTA", QStringLiteral("1")));
    Tabella &b = riga(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".1"));
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("V"));
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 45);
    EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 3);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 50.00);
    // The mats (1 x 50,00) are goods, the delivery a charge.
    EXPECT_DOUBLE_EQ(f->Contratto().Totale_merci_accessori(), 50.00);
    EXPECT_DOUBLE_EQ(f->Contratto().Totale_spese_accessori(), 50.00);
    EXPECT_EQ(etichetta("LB_D_VSPESE"), QStringLiteral("50,00"));
}

// The code column follows the search mode: CAR_CODI at the reset, then a
// click on the codes band; an article typed by its EAN code fills its line.
// The colour pick list names the deposits' colours, sizes have none.
TEST_F(AccessoriContratto, CodeColumnSearchModeAndColourPickList)
{
    modifica(tab_mag, 1, {{"CAR_CODI", 2}});
    tab_mag.Unlock(0);
    press(f->AE_CODCAUSA, Qt::Key_F4);
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_ACCESSORI"));
    ui::WorkGrid *g = f->DBG_CON;
    const int c = g->columnByName(QStringLiteral("DBG_CONARTICOLO"));
    const auto titolo = [&] { return g->model()->headerData(c, Qt::Horizontal).toString(); };
    EXPECT_EQ(titolo(), QStringLiteral("Articolo/Fornitore"));

    QHeaderView *h = g->header();
    const auto clic_banda = [&](int colonna) {
        const QPointF p(h->sectionViewportPosition(colonna) + 4, 2);
        QMouseEvent e(QEvent::MouseButtonPress, p, h->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &e);
        pump();
    };
    servizi.prompts.answers.assign({3});
    clic_banda(c);
    EXPECT_EQ(titolo(), QStringLiteral("Articolo/Ean"));
    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("8001234567890")));
    EXPECT_EQ(riga(1).GetTrimString("ARTICOLO"), QStringLiteral("TAPPETI"));
    EXPECT_DOUBLE_EQ(riga(1).GetDouble("PREZZO"), 50.00);
    servizi.prompts.answers.assign({0});
    clic_banda(c);
    EXPECT_EQ(titolo(), QStringLiteral("Articolo"));

    const ui::GridModel *m = g->gridModel();
    const QStringList colori = m->columns()[size_t(g->columnByName(QStringLiteral("DBG_CONCOLORE")))].pickItems;
    ASSERT_EQ(colori.size(), 33);
    EXPECT_EQ(colori.at(0).trimmed(), QStringLiteral("0"));
    EXPECT_EQ(colori.at(3), QStringLiteral("3 ROSSO"));
    EXPECT_TRUE(m->columns()[size_t(g->columnByName(QStringLiteral("DBG_CONTAGLIA")))].pickItems.isEmpty());
    ASSERT_TRUE(scegli(0, "COLORE", 3));
    EXPECT_EQ(riga(1).GetInteger("COLORE"), 3);
}

// The cells' lookup lists: an article code not found opens the articles
// list, a VAT code not found the sales VAT codes, an empty sub-account the
// chart of accounts (a group refused, a list closed empties the account),
// an empty description of a charge line the comments.
TEST_F(AccessoriContratto, LookupListsOfTheCells)
{
    QString cercato;
    Ganci_lib().liste.articoli = [&](Tabella &a, Parametri_lista_articoli &p) {
        cercato = p.codice;
        a.Go(2);
        return 2;
    };
    std::deque<std::pair<QString, int>> scelte; // table alias and record chosen
    QStringList aperte;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        aperte << t.Alias().toUpper() + u'|' + p.titolo;
        if (scelte.empty())
            return 0;
        const int r = scelte.front().second;
        scelte.pop_front();
        if (r > 0)
            t.Go(uint32_t(r));
        return r;
    };
    Ganci_lib().liste.commenti = [](Parametri_lista_commenti &p) {
        p.desc = QStringLiteral("Consegna a domicilio");
        p.aliquota = QStringLiteral("22");
        p.importo = 35.00;
        p.mmcc_merci = 45;
        p.ssss_merci = 9;
        return 1;
    };
    struct Ripristino
    {
        ~Ripristino()
        {
            Ganci_lib().liste.articoli = {};
            Ganci_lib().liste.lista = {};
            Ganci_lib().liste.commenti = {};
        }
    } ripristino;
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);

    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("porta")));
    EXPECT_EQ(cercato, QStringLiteral("PORTA"));
    EXPECT_EQ(riga(1).GetTrimString("ARTICOLO"), QStringLiteral("PORTAPACCHI"));
    ASSERT_TRUE(digita(0, "QTA", QStringLiteral("1")));
    // 180,00 less 10 % and 5 %.
    EXPECT_DOUBLE_EQ(riga(1).GetDouble("IMPORTO"), 153.90);

    scelte = {{QStringLiteral("TAB_IVA"), 2}}; // "SM" chosen for the unknown "99"
    ASSERT_TRUE(digita(0, "IVA", QStringLiteral("99")));
    EXPECT_EQ(riga(1).GetTrimString("IVA"), QStringLiteral("SM"));
    ASSERT_EQ(aperte.size(), 1);
    EXPECT_TRUE(aperte.first().startsWith(u"TAB_IVA|")) << aperte.first().toStdString();

    // A new group empties the warehouse's 40/1; Enter on the sub-account
    // opens the chart: the group 40/0 is refused, then 40/5 is taken.
    ASSERT_TRUE(digita(0, "MMCC_MERCI", QStringLiteral("41")));
    EXPECT_EQ(riga(1).GetInteger("SSSS_MERCI"), 0);
    scelte = {{QStringLiteral("PIACON"), 1}, {QStringLiteral("PIACON"), 3}};
    ui::WorkGrid *g = f->DBG_CON;
    g->setFocus();
    g->goToRow(0, g->columnByName(QStringLiteral("DBG_CONSSSS_MERCI")));
    press(g, Qt::Key_Return);
    pump(5);
    EXPECT_TRUE(
        servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nSi possono selezionare solo i sottoconti")));
    ASSERT_EQ(aperte.size(), 3) << aperte.join(u'#').toStdString() << " / "
                                << servizi.prompts.texts().join(u'#').toStdString();
    EXPECT_EQ(aperte.last(), QStringLiteral("PIACON|Selezionare il codice contabile"));
    EXPECT_EQ(riga(1).GetInteger("MMCC_MERCI"), 40);
    EXPECT_EQ(riga(1).GetInteger("SSSS_MERCI"), 5);
    // An account not in the chart, the list closed: no account at all.
    ASSERT_TRUE(digita(0, "SSSS_MERCI", QStringLiteral("77")));
    EXPECT_EQ(riga(1).GetInteger("MMCC_MERCI"), 0);
    EXPECT_EQ(riga(1).GetInteger("SSSS_MERCI"), 0);

    // A charge line's empty description: the comment with its amount and
    // account.
    ASSERT_TRUE(digita(1, "ARTICOLO", QStringLiteral(".1")));
    g->setFocus();
    g->goToRow(1, g->columnByName(QStringLiteral("DBG_CONDESC")));
    press(g, Qt::Key_Return);
    pump(5);
    Tabella &b = riga(2);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Consegna a domicilio"));
    EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 35.00);
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 45);
    EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 9);
    // The roof rack 153,90 goods, the delivery 35,00 charges.
    EXPECT_DOUBLE_EQ(f->Contratto().Totale_merci_accessori(), 153.90);
    EXPECT_DOUBLE_EQ(f->Contratto().Totale_spese_accessori(), 35.00);
}

// A miscellaneous code takes the customer's concessional VAT code and,
// after the question, its further descriptions as ".3" lines; an article
// typed on the last line brings its notes (NOTEART "A"). Saved and read
// back from CONTRAAC.
TEST_F(AccessoriContratto, MiscellaneousCodeAndArticleNotesAddLines)
{
    riapri("A");
    modifica(clienti, 1, {{"IVA_AGE", "4"}});
    clienti.Unlock(0);
    carica();
    ASSERT_EQ(f->Testo(QStringLiteral("ED_IVA_AGE")).trimmed(), QStringLiteral("4"));
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_TRUE(digita(0, "TIPO", QStringLiteral("V")));
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("kitsicur")));
    ASSERT_EQ(f->DBG_CON->rowCount(), 3);
    ASSERT_TRUE(digita(3, "ARTICOLO", QStringLiteral("tappeti")));
    ASSERT_EQ(f->DBG_CON->rowCount(), 5);
    ASSERT_TRUE(digita(3, "QTA", QStringLiteral("1")));

    struct Caso
    {
        const char *tipo, *articolo, *desc, *iva;
        double importo;
    };
    const Caso casi[] = {
        {"V", "KITSICUR", "Kit di sicurezza", "4", 0}, // 22 % turned into the customer's 4 %
        {"V", ".3", "Giubbotto catarifrangente", "", 0},    {"V", ".3", "Triangolo di emergenza", "", 0},
        {"A", "TAPPETI", "Tappetini in gomma", "4", 50.00}, // 1 x 50,00
        {"V", ".3", "posa compresa nel prezzo", "", 0},
    };
    for (int i = 0; i < 5; ++i) {
        const Caso &k = casi[i];
        SCOPED_TRACE(i);
        Tabella &b = riga(i + 1);
        EXPECT_EQ(b.GetTrimString("TIPO"), QString::fromLatin1(k.tipo));
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QString::fromLatin1(k.articolo));
        EXPECT_EQ(b.GetTrimString("DESC"), QString::fromUtf8(k.desc));
        EXPECT_EQ(b.GetTrimString("IVA"), QString::fromLatin1(k.iva));
    }
    // The kit is priced per unit: 25,00 with no quantity typed yet.
    EXPECT_DOUBLE_EQ(riga(1).GetDouble("PREZZO"), 25.00);
    EXPECT_EQ(riga(1).GetInteger("MMCC_MERCI"), 40);
    EXPECT_EQ(riga(1).GetInteger("SSSS_MERCI"), 5);
    ASSERT_TRUE(digita(0, "QTA", QStringLiteral("2")));
    // 2 x 25,00 + 50,00.
    EXPECT_DOUBLE_EQ(f->Contratto().Totale_merci_accessori(), 100.00);

    press(f->DBG_CON, Qt::Key_F9);
    press(f->ED_MEZZO, Qt::Key_F10);
    contraac.Refresh();
    ASSERT_EQ(contraac.RecCount(), 5u) << servizi.prompts.texts().join(u'|').toStdString();
    for (int i = 0; i < 5; ++i) {
        contraac.Go(uint32_t(i + 1));
        SCOPED_TRACE(i);
        EXPECT_EQ(contraac.GetTrimString("ARTICOLO"), QString::fromLatin1(casi[i].articolo));
        EXPECT_EQ(contraac.GetTrimString("DESC"), QString::fromUtf8(casi[i].desc));
    }
    contraac.Go(1);
    EXPECT_DOUBLE_EQ(contraac.GetDouble("IMPORTO"), 50.00);
    EXPECT_EQ(contraac.GetTrimString("IVA"), QStringLiteral("4"));
}

// The grid's keys and panel: Ctrl+S marks a line, F10 and F2 do nothing in
// the lines, the panel shows the current line; the save buttons are hidden
// while the lines have the focus. On an invoiced contract only F9 acts.
TEST_F(AccessoriContratto, KeysAndLinePanel)
{
    carica();
    // The status bar tells the contract's state again when the lines are
    // entered, whatever it showed meanwhile.
    const QString stato = f->SB_INFO->panelText(0);
    ASSERT_TRUE(stato.startsWith(QStringLiteral(" Modifica Contratto n° 12 del "))) << stato.toStdString();
    f->SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Contratto in corso ..."));
    press(f->ED_MEZZO, Qt::Key_F9);
    EXPECT_EQ(f->SB_INFO->panelText(0), stato);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    EXPECT_FALSE(f->TB_CONF->isVisibleTo(f));
    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("TAPPETI")));
    ASSERT_TRUE(digita(1, "ARTICOLO", QStringLiteral("PORTAPACCHI")));
    ui::WorkGrid *g = f->DBG_CON;
    g->setFocus();
    g->goToRow(1, g->columnByName(QStringLiteral("DBG_CONDESC")));
    pump();
    const QString a_testo[][2] = {
        {QStringLiteral("LB_D_DESCRIZIONE"), QStringLiteral("Portapacchi")},
        {QStringLiteral("LB_D_MERCI"), QStringLiteral("40/1 Vendite di merci")},
        {QStringLiteral("LB_D_SCONTI"), QStringLiteral("10,00/5,00/")},
        // 1 - 0,90 x 0,95 = 14,50 %.
        {QStringLiteral("LB_D_SCONTOMEDIO"), QStringLiteral("14,50")},
        {QStringLiteral("LB_D_GIACENZA"), QStringLiteral("1,000")},
        {QStringLiteral("LB_D_RIGA"), QStringLiteral("   2 di    2")},
    };
    for (const auto &[nome, testo] : a_testo)
        EXPECT_EQ(f->findChild<QLabel *>(nome)->text(), testo) << nome.toStdString();

    press(g, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(riga(2).GetInteger("SELEZIONA"), 1);
    EXPECT_EQ(g->model()->index(1, 8).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(227, 240, 227));
    press(g, Qt::Key_F10);
    press(g, Qt::Key_F2);
    EXPECT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_ACCESSORI"));
    contraac.Refresh();
    EXPECT_EQ(contraac.RecCount(), 0u);
    press(g, Qt::Key_F9);
    EXPECT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_DATI"));
    EXPECT_TRUE(f->TB_CONF->isVisibleTo(f));
    EXPECT_TRUE(f->TB_STAMPA->isVisibleTo(f));

    // F4 from the lines: after the question, a new contract with the
    // buttons a new one has.
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_FALSE(f->TB_STAMPA->isVisibleTo(f));
    servizi.prompts.answers = {ui::IDYES};
    press(g, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f->Contratto().Caricato());
    EXPECT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_DATI"));
    EXPECT_TRUE(f->TB_CONF->isVisibleTo(f));
    EXPECT_FALSE(f->TB_STAMPA->isVisibleTo(f));
}

TEST_F(AccessoriContratto, AnInvoicedContractsLinesOnlyShow)
{
    modifica(contratt, 1, {{"STATO", "F"}});
    contratt.Unlock(0);
    aggiungi(contraac, {{"NUMERO", 12},
                        {"DATA", Data_contratto},
                        {"CODCAUSA", 2},
                        {"ARTICOLO", "TAPPETI"},
                        {"DESC", "Tappetini in gomma"},
                        {"IVA", "22"},
                        {"QTA", 1},
                        {"PREZZO", 50.00},
                        {"IMPORTO", 50.00}});
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_ACCESSORI"));
    ui::WorkGrid *g = f->DBG_CON;
    ASSERT_EQ(g->rowCount(), 1);
    g->setFocus();
    g->goToRow(0, g->columnByName(QStringLiteral("DBG_CONQTA")));
    press(g, Qt::Key_Insert, Qt::ControlModifier);
    press(g, Qt::Key_Delete);
    press(g, Qt::Key_Space);
    EXPECT_FALSE(g->editorOpen());
    press(g, Qt::Key_F7);
    EXPECT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_ACCESSORI"));
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_EQ(riga(1).GetInteger("ELIMINATO"), 0);
    press(g, Qt::Key_F9);
    EXPECT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_DATI"));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_SIGLA);
}

// Ctrl+W: each clipboard line "code TAB quantity" ended by CR LF becomes
// an accessory line priced as a typed code (the customer's condition on the
// roof rack); a code that is not exactly an article's is named and
// skipped; a text after the last CR LF is not imported. Saved with F10 and
// read back.
TEST_F(AccessoriContratto, ClipboardRowsBecomePricedLines)
{
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    QApplication::clipboard()->setText(QStringLiteral("TAPPETI\t2\r\n  portapacchi \t1,5\r\nTAPPET\t1\r\nTAPPETI\t4"));
    f->DBG_CON->setFocus();
    press(f->DBG_CON, Qt::Key_W, Qt::ControlModifier);
    pump();
    // No question; one message, for the code that is only a prefix.
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nIl codice TAPPET è inesistente sia in Articoli che\nin "
                                         "Articoli Catalogo. Codice non importato.")});
    // 2 x 50,00; 1,5 x 180,00 = 270,00 less 10 % = 243,00 less 5 % = 230,85.
    const QStringList attese{QStringLiteral("TAPPETI 2 50.00 100.00 41/2 Tappetini in gomma"),
                             QStringLiteral("PORTAPACCHI 1.5 180.00 230.85 40/1 Portapacchi")};
    const auto righe = [](Tabella &t) {
        QStringList r;
        for (uint32_t i = 1; i <= t.RecCount(); ++i) {
            t.Go(i);
            if (!t.IsDeleted())
                r << t.GetTrimString("ARTICOLO") + u' ' + QString::number(t.GetDouble("QTA")) + u' ' +
                         QString::number(t.GetDouble("PREZZO"), 'f', 2) + u' ' +
                         QString::number(t.GetDouble("IMPORTO"), 'f', 2) + u' ' +
                         QString::number(t.GetInteger("MMCC_MERCI")) + u'/' +
                         QString::number(t.GetInteger("SSSS_MERCI")) + u' ' + t.GetTrimString("DESC");
        }
        return r;
    };
    EXPECT_EQ(righe(f->Contratto().Buffer()), attese);
    EXPECT_EQ(f->DBG_CON->rowCount(), 2);
    // 100,00 + 230,85.
    EXPECT_EQ(etichetta("LB_D_VTOTALE"), QStringLiteral("330,85"));

    // A line out of the layout (a second tab) ends the text at once.
    servizi.prompts.calls.clear();
    QApplication::clipboard()->setText(QStringLiteral("TAPPETI\t1\t50\r\nPORTAPACCHI\t1\r\n"));
    press(f->DBG_CON, Qt::Key_W, Qt::ControlModifier);
    pump();
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f->DBG_CON->rowCount(), 2);

    press(f->DBG_CON, Qt::Key_F9);
    press(f->ED_MEZZO, Qt::Key_F10);
    contraac.Refresh();
    EXPECT_EQ(righe(contraac), attese) << servizi.prompts.texts().join(u'|').toStdString();
}

// Ctrl+Q: the selected article lines go to the clipboard as the code, a
// tab and the quantity with three decimals and a comma, each ended by CR
// LF, and lose their selection; nothing selected leaves the clipboard as
// it was.
TEST_F(AccessoriContratto, ExportPutsTheSelectedArticlesOnTheClipboard)
{
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_CON;
    press(g, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati da esportare non selezionati."));

    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("TAPPETI")));
    ASSERT_TRUE(digita(0, "QTA", QStringLiteral("2,5")));
    ASSERT_TRUE(digita(1, "ARTICOLO", QStringLiteral(".1")));
    ASSERT_TRUE(digita(2, "ARTICOLO", QStringLiteral("PORTAPACCHI")));
    ASSERT_TRUE(digita(2, "QTA", QStringLiteral("1")));
    QApplication::clipboard()->setText(QStringLiteral("prima"));
    g->setFocus();
    press(g, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(ultimo(), QStringLiteral("Dati da trasferire inesistenti o non selezionati."));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("prima"));

    // All three selected; the charge line is not an article.
    press(g, Qt::Key_T, Qt::ControlModifier);
    press(g, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(ultimo(), QStringLiteral("Dati Trasferiti."));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("TAPPETI\t2,500\r\nPORTAPACCHI\t1,000\r\n"));
    EXPECT_EQ(riga(1).GetInteger("SELEZIONA"), 0);
    EXPECT_EQ(riga(3).GetInteger("SELEZIONA"), 0);

    // What one contract exported another takes in with Ctrl+W.
    press(g, Qt::Key_W, Qt::ControlModifier);
    pump();
    Tabella &b = f->Contratto().Buffer();
    ASSERT_EQ(b.RecCount(), 5u);
    EXPECT_EQ(riga(4).GetTrimString("ARTICOLO"), QStringLiteral("TAPPETI"));
    EXPECT_DOUBLE_EQ(riga(4).GetDouble("QTA"), 2.5);
    EXPECT_EQ(riga(5).GetTrimString("ARTICOLO"), QStringLiteral("PORTAPACCHI"));
}

// Ctrl+I: the rows chosen on a board. Answered No, an article keeps the
// row's price, amount and discounts but its own unit and VAT code, the
// row's description; a miscellaneous code the same; a charge line keeps
// the row's VAT code and takes the revenue account of its kind; a code
// that is only a prefix of an article's is named and skipped. Answered Yes,
// the article is priced again by the contract.
TEST_F(AccessoriContratto, BoardRowsAsTheAnswerSays)
{
    Tabella lavagne, lavadet;
    apriTabella(lavagne, QStringLiteral("LAVAGNA"));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    aggiungi(lavagne, {{"CODICE", "B1"}, {"DESCRIZION", "BANCO"}});
    aggiungi(lavadet, {{"CODICE", "B1"},
                       {"TIPO", "A"},
                       {"ARTICOLO", "TAPPETI"},
                       {"DESC", "Tappeti neri"},
                       {"UM", "PZ"},
                       {"IVA", "4"},
                       {"QTA", 2},
                       {"PREZZO", 40.00},
                       {"IMPORTO", 76.00},
                       {"SCONTO1", 5}});
    aggiungi(lavadet, {{"CODICE", "B1"}, {"TIPO", "A"}, {"ARTICOLO", "TAPPET"}, {"DESC", "Tappeti"}, {"QTA", 1}});
    aggiungi(lavadet, {{"CODICE", "B1"},
                       {"TIPO", "V"},
                       {"ARTICOLO", ".1"},
                       {"DESC", "Trasporto"},
                       {"IVA", "4"},
                       {"QTA", 1},
                       {"PREZZO", 30.00},
                       {"IMPORTO", 30.00}});
    aggiungi(lavadet, {{"CODICE", "B1"},
                       {"TIPO", "V"},
                       {"ARTICOLO", "KITSICUR"},
                       {"DESC", "Kit"},
                       {"UM", "PZ"},
                       {"IVA", "4"},
                       {"QTA", 1},
                       {"PREZZO", 20.00},
                       {"IMPORTO", 20.00}});
    lavagne.Close();
    lavadet.Close();
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.GoTop();
        return int(t.RecNo());
    };
    Ganci_lib().liste.lavagna = [](Parametri_lista_lavagna &p) {
        for (p.tabella->GoTop(); !p.tabella->Eof(); p.tabella->Skip(1)) {
            p.tabella->ReplaceDouble("SELEZIONA", 1);
            p.tabella->Commit();
            ++p.selezionati;
        }
    };
    struct Ripristino
    {
        ~Ripristino()
        {
            Ganci_lib().liste.lista = {};
            Ganci_lib().liste.lavagna = {};
        }
    } ripristino;
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_CON;
    g->setFocus();
    // The board's rows stay on it (No), then the values as they are (No).
    servizi.prompts.answers = {ui::IDNO, ui::IDNO};
    press(g, Qt::Key_I, Qt::ControlModifier);
    pump();
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral(
        "ATTENZIONE !\n\nSi vogliono ricalcolare in base alla tipologia del movimento ed al\nlistino applicato il "
        "Prezzo e gli Sconti ?")))
        << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nARTICOLO : TAPPET / Tappeti\n\nCodice inesistente in "
                                       "archivio Articoli.\nCodice non importato."));
    const auto righe = [](Tabella &t) {
        QStringList r;
        for (uint32_t i = 1; i <= t.RecCount(); ++i) {
            t.Go(i);
            if (!t.IsDeleted())
                r << QStringList{t.GetTrimString("TIPO"),
                                 t.GetTrimString("ARTICOLO"),
                                 t.GetTrimString("DESC"),
                                 t.GetTrimString("UM"),
                                 t.GetTrimString("IVA"),
                                 QString::number(t.GetDouble("QTA")),
                                 QString::number(t.GetDouble("PREZZO"), 'f', 2),
                                 QString::number(t.GetDouble("SCONTO1")),
                                 QString::number(t.GetDouble("IMPORTO"), 'f', 2),
                                 QString::number(t.GetInteger("MMCC_MERCI")) + u'/' +
                                     QString::number(t.GetInteger("SSSS_MERCI"))}
                         .join(u'|');
        }
        return r;
    };
    // 2 x 40,00 less 5 % = 76,00; the kit's own unit, VAT and account.
    const QStringList senza{QStringLiteral("A|TAPPETI|Tappeti neri|NR|22|2|40.00|5|76.00|41/2"),
                            QStringLiteral("V|.1|Trasporto||4|1|30.00|0|30.00|45/3"),
                            QStringLiteral("V|KITSICUR|Kit|NR|22|1|20.00|0|20.00|40/5")};
    EXPECT_EQ(righe(f->Contratto().Buffer()), senza);
    // Goods 76,00 + 20,00, charges 30,00.
    EXPECT_EQ(etichetta("LB_D_VTOTALE"), QStringLiteral("96,00"));
    EXPECT_EQ(etichetta("LB_D_VSPESE"), QStringLiteral("30,00"));

    // Again, priced by the contract: the mats at list 1, 2 x 50,00.
    servizi.prompts.answers = {ui::IDNO, ui::IDYES};
    press(g, Qt::Key_I, Qt::ControlModifier);
    pump();
    Tabella &b = f->Contratto().Buffer();
    ASSERT_EQ(b.RecCount(), 6u);
    EXPECT_EQ(righe(b).at(3), QStringLiteral("A|TAPPETI|Tappeti neri|NR|22|2|50.00|0|100.00|41/2"));

    // The mats come twice: the save's check asks, Accetta.
    servizi.prompts.answers = {1};
    press(g, Qt::Key_F9);
    press(f->ED_MEZZO, Qt::Key_F10);
    contraac.Refresh();
    EXPECT_EQ(righe(contraac).mid(0, 3), senza) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(contraac.RecCount(), 6u);
}

// Ctrl+L: the price chosen among the article's lists goes into the line,
// whose amount and the running totals follow.
TEST_F(AccessoriContratto, PriceListsWindowSetsTheLinePrice)
{
    modifica(articoli, 1, {{"PREZZO_2", 45.00}});
    articoli.Unlock(0);
    QStringList prezzi;
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &righe) {
        for (size_t i = 0; i < righe.size(); ++i) {
            prezzi << righe[i].prezzo.trimmed();
            if (Stringa_in_numero(righe[i].prezzo) == 45)
                return int(i);
        }
        return -1;
    };
    struct Ripristino
    {
        ~Ripristino() { Ganci_lib().liste.listini = {}; }
    } ripristino;
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("TAPPETI")));
    ASSERT_TRUE(digita(0, "QTA", QStringLiteral("2")));
    f->DBG_CON->setFocus();
    f->DBG_CON->goToRow(0, f->DBG_CON->columnByName(QStringLiteral("DBG_CONDESC")));
    press(f->DBG_CON, Qt::Key_L, Qt::ControlModifier);
    pump();
    ASSERT_FALSE(prezzi.isEmpty());
    EXPECT_DOUBLE_EQ(riga(1).GetDouble("PREZZO"), 45.00);
    // 2 x 45,00.
    EXPECT_DOUBLE_EQ(riga(1).GetDouble("IMPORTO"), 90.00);
    EXPECT_EQ(etichetta("LB_D_VTOTALE"), QStringLiteral("90,00"));
}

// The price cell's button opens the article's price lists while the price
// is being typed: a list closed without a choice leaves the editor on the
// typed text and the line as it was; a price chosen is written into the
// line, whose amount follows, and the editor closes on it. Only the price
// cell has the button.
TEST_F(AccessoriContratto, PriceCellButtonOpensThePriceLists)
{
    modifica(articoli, 1, {{"PREZZO_2", 45.00}});
    articoli.Unlock(0);
    int aperture = 0;
    bool sceglie = false;
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &righe) {
        ++aperture;
        for (size_t i = 0; sceglie && i < righe.size(); ++i)
            if (Stringa_in_numero(righe[i].prezzo) == 45)
                return int(i);
        return -1;
    };
    struct Ripristino
    {
        ~Ripristino() { Ganci_lib().liste.listini = {}; }
    } ripristino;
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("TAPPETI")));
    ASSERT_TRUE(digita(0, "QTA", QStringLiteral("2")));
    ui::WorkGrid *g = f->DBG_CON;
    const int prezzo = g->columnByName(QStringLiteral("DBG_CONPREZZO"));
    g->setFocus();
    g->goToRow(0, prezzo);
    press(g, Qt::Key_Space);
    ASSERT_TRUE(g->editorOpen());
    auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(le, nullptr);
    auto *pulsante = le->findChild<QToolButton *>(QStringLiteral("CELLBUTTON"));
    ASSERT_NE(pulsante, nullptr);
    EXPECT_TRUE(pulsante->isVisible());
    EXPECT_EQ(pulsante->geometry().right(), le->rect().right());
    EXPECT_EQ(pulsante->focusPolicy(), Qt::NoFocus);
    le->clear();
    type(le, QStringLiteral("47"));

    pulsante->click();
    pump();
    EXPECT_EQ(aperture, 1);
    ASSERT_TRUE(g->editorOpen());
    EXPECT_EQ(le->text(), QStringLiteral("47"));
    EXPECT_DOUBLE_EQ(riga(1).GetDouble("PREZZO"), 50.00);

    sceglie = true;
    pulsante->click();
    pump(5);
    EXPECT_EQ(aperture, 2);
    EXPECT_FALSE(g->editorOpen());
    EXPECT_DOUBLE_EQ(riga(1).GetDouble("PREZZO"), 45.00);
    // 2 x 45,00.
    EXPECT_DOUBLE_EQ(riga(1).GetDouble("IMPORTO"), 90.00);
    EXPECT_EQ(g->model()->index(0, prezzo).data(Qt::DisplayRole).toString(), QStringLiteral("45,0000"));
    EXPECT_EQ(etichetta("LB_D_VTOTALE"), QStringLiteral("90,00"));

    g->goToRow(0, g->columnByName(QStringLiteral("DBG_CONQTA")));
    press(g, Qt::Key_Space);
    ASSERT_TRUE(g->editorOpen());
    EXPECT_EQ(QApplication::focusWidget()->findChild<QToolButton *>(QStringLiteral("CELLBUTTON")), nullptr);
    press(QApplication::focusWidget(), Qt::Key_Escape);
}

// The colour cell's pick list shows 15 of its 33 items at a time.
TEST_F(AccessoriContratto, ColourPickListShowsFifteenRows)
{
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("TAPPETI")));
    ui::WorkGrid *g = f->DBG_CON;
    g->setFocus();
    g->goToRow(0, g->columnByName(QStringLiteral("DBG_CONCOLORE")));
    press(g, Qt::Key_Space);
    auto *b = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->count(), 33);
    EXPECT_EQ(b->maxVisibleItems(), 15);
    b->showPopup();
    pump();
    QAbstractItemView *v = b->view();
    ASSERT_TRUE(v->isVisible());
    int intere = 0;
    for (int i = 0; i < b->count(); ++i) {
        const QRect r = v->visualRect(v->model()->index(i, 0));
        if (r.top() >= 0 && r.bottom() < v->viewport()->height())
            ++intere;
    }
    EXPECT_EQ(intere, 15);
    b->hidePopup();
    press(b, Qt::Key_Escape);
}

// The bands: money green with black normal text on the contract's page,
// navy with white bold text while the lines are edited, and back on
// leaving; the headings under them keep their colour.
TEST_F(AccessoriContratto, BandTextTellsWhetherTheLinesAreEdited)
{
    carica();
    ui::WorkGrid *g = f->DBG_CON;
    const QColor verde(192, 220, 192), blu(0, 0, 128);
    // Pixels of the second band's caption row: navy ones and white ones.
    const auto pixel = [g] {
        QHeaderView *h = g->header();
        const QImage img = h->viewport()->grab().toImage();
        const int x0 = h->sectionViewportPosition(g->columnByName(QStringLiteral("DBG_CONDESC")));
        const int alto = h->fontMetrics().height() + 4;
        int blu = 0, bianchi = 0;
        for (int y = 2; y < alto && y < img.height(); ++y)
            for (int x = x0 + 2; x < img.width() - 2; ++x) {
                const QColor c = img.pixelColor(x, y);
                blu += c.blue() > 90 && c.red() < 60 && c.green() < 60;
                bianchi += c.red() > 235 && c.green() > 235 && c.blue() > 235;
            }
        return std::pair{blu, bianchi};
    };
    struct Caso
    {
        const char *quando;
        QColor sfondo, testo;
        bool grassetto;
    };
    const auto verifica = [&](const Caso &c) {
        SCOPED_TRACE(c.quando);
        EXPECT_EQ(g->bandColor(), c.sfondo);
        EXPECT_EQ(g->bandTextColor(), c.testo);
        EXPECT_EQ(g->bandBold(), c.grassetto);
        EXPECT_EQ(g->headerColor(), verde);
        const auto [navy, bianchi] = pixel();
        if (c.sfondo == blu) {
            EXPECT_GT(navy, 0);
            EXPECT_GT(bianchi, 0);
        } else {
            EXPECT_EQ(navy, 0);
        }
    };
    verifica({"contract page", verde, QColor(Qt::black), false});
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_ACCESSORI"));
    pump();
    verifica({"lines edited", blu, QColor(Qt::white), true});
    press(g, Qt::Key_F9);
    ASSERT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_DATI"));
    verifica({"lines left", verde, QColor(Qt::black), false});
}

// Which cells a line opens and where Enter goes from each column, by the
// kind of line, its special code, its VAT code and the flags of a
// miscellaneous code, on lines stored in the work table. Colours are shown
// and sizes not, so a line reaching the size column ends there.
TEST_F(AccessoriContratto, CellsAndEnterByKindOfLine)
{
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_ACCESSORI"));
    struct Caso
    {
        const char *nome;
        const char *tipo, *articolo, *iva;
        int tipocodice, tipoinp, eliminato;
        const char *aperte; // columns 0 to 14: 'x' opens
        std::array<int, 15> invio;
    };
    // Columns: 0 T, 1 code, 2 description, 3 unit, 4 VAT, 5 quantity,
    // 6 price, 7 amount, 8-10 discounts, 11-12 revenue account, 13 colour,
    // 14 size (hidden).
    const Caso casi[] = {
        {"article",
         "A",
         "TAPPETI",
         "22",
         0,
         0,
         0,
         "xxxxxxx.xxxxxxx",
         {1, 5, 5, 5, 5, 6, 8, 8, 9, 10, 11, 12, 13, 0, 0}},
        {"article without VAT",
         "A",
         "TAPPETI",
         "",
         0,
         0,
         0,
         "xxxxxxx.xxxxxxx",
         {1, 4, 4, 4, 5, 6, 8, 8, 9, 10, 11, 12, 13, 0, 0}},
        {".1", "V", ".1", "22", 0, 0, 0, "xxx.x..x...xx..", {1, 2, 4, 4, 7, 7, 7, 11, 11, 11, 11, 12, 0, 0, 0}},
        {".5", "V", ".5", "22", 0, 0, 0, "xxx.x..x...xx..", {1, 2, 4, 4, 7, 7, 7, 11, 11, 11, 11, 12, 0, 0, 0}},
        {".2", "V", ".2", "22", 0, 0, 0, "xxxxxxx.xxxxx..", {1, 2, 3, 4, 5, 6, 8, 8, 9, 10, 11, 12, 0, 0, 0}},
        {".3", "V", ".3", "", 0, 0, 0, "xxx............", {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {".4", "V", ".4", "22", 0, 0, 0, "xxxxxxxxxxxxxxx", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 0}},
        {"amount only",
         "V",
         "BOLLO",
         "22",
         1,
         1,
         0,
         "xxx.x..x...xx..",
         {1, 7, 7, 7, 7, 7, 7, 11, 11, 11, 11, 12, 0, 0, 0}},
        {"amount only without VAT",
         "V",
         "BOLLO",
         "",
         1,
         1,
         0,
         "xxx.x..x...xx..",
         {1, 4, 4, 4, 5, 6, 7, 11, 11, 11, 11, 12, 0, 0, 0}},
        {"price, no discounts",
         "V",
         "MONTAGGIO",
         "22",
         1,
         0,
         0,
         "xxxxxxx....xx..",
         {1, 5, 5, 5, 5, 6, 11, 11, 11, 11, 11, 12, 0, 0, 0}},
        {"miscellaneous",
         "V",
         "KITSICUR",
         "22",
         0,
         0,
         0,
         "xxxxxxx.xxxxx..",
         {1, 5, 5, 5, 5, 6, 8, 8, 9, 10, 11, 12, 0, 0, 0}},
        {"other flags",
         "V",
         "ALTRO",
         "22",
         2,
         0,
         0,
         "xxxxxxxxxxxxxxx",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}},
        {"marked deleted",
         "A",
         "TAPPETI",
         "22",
         0,
         0,
         1,
         "...............",
         {1, 5, 5, 5, 5, 6, 8, 8, 9, 10, 11, 12, 13, 0, 0}},
        {"no kind", "", "TAPPETI", "22", 0, 0, 0, "xxx............", {1, 2, 3, 4, 5, 6, 8, 8, 9, 10, 11, 12, 13, 0, 0}},
    };
    Tabella &b = f->Contratto().Buffer();
    for (const Caso &c : casi)
        aggiungi(b, {{"TIPO", c.tipo},
                     {"ARTICOLO", c.articolo},
                     {"DESC", QStringLiteral("Riga ") + QString::fromLatin1(c.nome)},
                     {"IVA", c.iva},
                     {"TIPOCODICE", c.tipocodice},
                     {"TIPOINP", c.tipoinp},
                     {"ELIMINATO", c.eliminato}});
    ui::WorkGrid *g = f->DBG_CON;
    g->reload();
    ASSERT_EQ(g->rowCount(), int(std::size(casi)));
    for (int n = 0; n < int(std::size(casi)); ++n) {
        const Caso &c = casi[n];
        SCOPED_TRACE(c.nome);
        g->goToRow(n, 0);
        const uint32_t r = g->currentRecNo();
        ASSERT_EQ(riga(int(r)).GetTrimString("DESC"), QStringLiteral("Riga ") + QString::fromLatin1(c.nome));
        QString aperte;
        for (int a = 0; a < 15; ++a)
            aperte += (g->model()->index(n, a).flags() & Qt::ItemIsEditable) ? u'x' : u'.';
        EXPECT_EQ(aperte, QString::fromLatin1(c.aperte));
        for (int a = 0; a < 15; ++a)
            EXPECT_EQ(g->enterColumn(r, a), c.invio[size_t(a)]) << "from column " << a;
    }
}

// With the colours hidden and the sizes shown, Enter after the revenue
// account ends an article line: a column not shown ends it.
TEST_F(AccessoriContratto, AHiddenColourColumnEndsTheLine)
{
    modifica(tab_mag, 1, {{"COLORI", "N"}, {"TAGLIE", "S"}});
    riapri("");
    carica();
    press(f->ED_MEZZO, Qt::Key_F9);
    ASSERT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_ACCESSORI"));
    aggiungi(f->Contratto().Buffer(), {{"TIPO", "A"}, {"ARTICOLO", "TAPPETI"}, {"DESC", "Riga"}, {"IVA", "22"}});
    ui::WorkGrid *g = f->DBG_CON;
    g->reload();
    g->goToRow(0, 0);
    const uint32_t r = g->currentRecNo();
    EXPECT_EQ(g->enterColumn(r, 11), 12);
    EXPECT_EQ(g->enterColumn(r, 12), 0);
}
