// The accessory lines of " Gestione Contratti" typed in DBG_CON: the causal
// asked for first, articles priced by the customer's conditions or the price
// list, the revenue account from the article or the warehouse settings, the
// unit, colour and quantity checks, the running totals, and the lines saved
// with F10 and read back from CONTRAAC.

#include "contracts/u_gescon.h"
#include "documents/griglia_righe.h"
#include "lib/archivi/archivi.h"
#include "lib/contratti/contratto_vendita.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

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
                                                                                     {&tab_agg, "TAB_AGG"}})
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
                            {"DESC", "Tappetini in gomma"},
                            {"UNITA_MISU", "NR"},
                            {"ALIQUOTA", "22"},
                            {"PREZZO_1", 50.00},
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
        ui::openForm(FM_GESCON);
        ASSERT_NE(FM_GESCON, nullptr);
        f = FM_GESCON;
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESCON) {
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
        tab_agg;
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

    ASSERT_TRUE(digita(0, "ARTICOLO", QStringLiteral("tappeti")));
    ASSERT_TRUE(digita(0, "QTA", QStringLiteral("2")));
    ASSERT_TRUE(digita(1, "ARTICOLO", QStringLiteral("portapacchi")));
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
        {"QTA", "20", "ATTENZIONE ! Controllare la Giacenza"}, // taken all the same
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
    Tabella &b = riga(1);
    EXPECT_EQ(b.GetTrimString("UM"), QStringLiteral("NR"));
    EXPECT_EQ(b.GetInteger("COLORE"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 20);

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
