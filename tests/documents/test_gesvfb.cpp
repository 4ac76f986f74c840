// " Vendita Banco" driven as the cashier does: a code typed, a scale bar
// code, a panel touched, the quantity keys, a line deleted, the discount and
// the rounding through the calculator, the confirmation; what is stored is
// read back from the tables.

#include "documents/banco/u_cassa.h"
#include "documents/banco/u_gesvfb.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/dialoghi_documenti.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/touch.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/documenti/conferma_fixture.h"
#include "lib/tabelle_prova.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

class VenditaBancoForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&tab_mag, "TAB_MAG"},
                                                                                     {&causali, "CAUSAMAG"},
                                                                                     {&articoli, "ARTICOLI"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&artvar, "ARTVAR"},
                                                                                     {&bancotip, "BANCOTIP"},
                                                                                     {&bancoart, "BANCOART"},
                                                                                     {&movmag, "MOVMAG"},
                                                                                     {&movdet, "MOVDET"},
                                                                                     {&tab_auv, "TAB_AUV"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&piacon, "PIACON"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(tab_mag, {{"N_SCONTRI", 41}, {"DEPOSITI", QStringLiteral("N")}});
        aggiungi(piacon, {{"PC_MMCC", 70}, {"PC_SSSS", 90}, {"PC_DESCRIZ", QStringLiteral("ARROTONDAMENTI")}});
        piacon.Unlock(0);
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("ES")}, {"ALIQUOTA", 0}});
        const uint32_t banco = aggiungi(causali, {{"DESC", QStringLiteral("VENDITA BANCO")},
                                                  {"TIPO", QStringLiteral("V")},
                                                  {"CLI_FOR", QStringLiteral("C")},
                                                  {"SCA_QTA", QStringLiteral("+")},
                                                  {"GIACENZA", QStringLiteral("-")}});
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("CAF")},
                                 {"DESC", QStringLiteral("CAFFE IN GRANI 1KG")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"PREZZO_1", 10}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("40")},
                                 {"DESC", QStringLiteral("FORMAGGIO A PESO")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"CODICEBAR", QStringLiteral("1487740000007")},
                                 {"PREZZO_1", 1}});
        arrotondamento = aggiungi(artvar, {{"CODICE", QStringLiteral("ARR")},
                                           {"DESC", QStringLiteral("ARROTONDAMENTO")},
                                           {"ALIQUOTA", QStringLiteral("ES")},
                                           {"TIPOCODICE", 1},
                                           {"TIPOINP", 1},
                                           {"MMCC_RICAV", 70},
                                           {"SSSS_RICAV", 90}});
        aggiungi(bancotip, {{"CODICE", QStringLiteral("G01")}, {"DESC", QStringLiteral("BAR")}});
        aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G01")},
                            {"NPOS", 1},
                            {"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QStringLiteral("CAF")},
                            {"DESCMENU", QStringLiteral("CAFFE")},
                            {"COLORE", QStringLiteral("FF0000")},
                            {"QTADEF", 2}});
        // The counters of the year a new sale starts in, and the walk-in customer.
        aggiungi(tab_auv, {{"ANNO", QDate::currentDate().year()}});
        occasionale =
            aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 99}, {"RAG_SOC", QStringLiteral("CLIENTE OCCASIONALE")}});
        for (Tabella *t : {&tab_mag, &causali, &articoli, &tab_iva, &artvar, &bancotip, &bancoart, &tab_auv, &clienti})
            t->Unlock(0);

        Sessione_corrente().Cartella_programma = programma.path();
        Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
        QDir(programma.path()).mkpath(QStringLiteral("CONTROLLI"));
        QFile ini(TFM_GESVFB::File_impostazioni());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DATI]\r\nLISTINO=1\r\nCODICEARR=ARR\r\nP_COD=14877\r\nP_LEN=5\r\nP_PIM=8\r\nP_PLE=5\r\n"
                  "MMCC_OCC=1\r\nSSSS_OCC=99\r\n[MARIO]\r\nPREZZO=1\r\nN_CAUVEN=" +
                  QByteArray::number(banco) + "\r\n");
        ini.close();
        ui::openForm(FM_GESVFB);
        ASSERT_NE(FM_GESVFB, nullptr);
        f = FM_GESVFB;
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESVFB) {
            FM_GESVFB->close();
            pump();
        }
        area.reset();
    }
    void codice(const QString &testo)
    {
        focusOn(f->ED_ARTICOLO);
        type(f->ED_ARTICOLO, testo);
        press(f->ED_ARTICOLO, Qt::Key_Return);
        pump();
    }
    void calcolatrice(QPushButton *apri, const QString &tasti)
    {
        apri->click();
        ASSERT_TRUE(f->PN_CALCOLA->isVisible());
        for (QChar c : tasti)
            f->PN_CALCOLA->press(QString(c));
        f->PN_CALCOLA->findChild<QPushButton *>(QStringLiteral("PN_CAL_OK"))->click();
        pump();
    }
    QString cella(int riga, int colonna) const { return f->DBG_FAT->item(riga, colonna)->text(); }
    // The cells of a row of the group page.
    QStringList rigaGruppo(int r) const
    {
        QStringList x;
        for (int c = 0; c < f->DBG_PRO->columnCount(); ++c)
            x << f->DBG_PRO->item(r, c)->text();
        return x;
    }
    // A command of the group page's popup: a right click on the current
    // cell, then a click on the item, both through their windows.
    void voceGruppo(const char *nome)
    {
        QTableWidget *g = f->DBG_PRO;
        QWidget *top = g->window();
        QWindow *win = top->windowHandle();
        const QPoint local = g->viewport()->mapTo(top, g->visualRect(g->currentIndex()).center());
        const QPointF globale = win->mapToGlobal(local);
        qt_handleMouseEvent(win, local, globale, Qt::RightButton, Qt::RightButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, 1);
        qt_handleMouseEvent(win, local, globale, Qt::NoButton, Qt::RightButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, 2);
        pump();
        ASSERT_TRUE(f->MENU_GRUPPI->isVisible());
        QAction *a = f->MENU_GRUPPI->findChild<QAction *>(QString::fromLatin1(nome));
        ASSERT_NE(a, nullptr) << nome;
        if (!a->isEnabled()) {
            f->MENU_GRUPPI->close();
            pump();
            return;
        }
        windowClick(f->MENU_GRUPPI, f->MENU_GRUPPI->actionGeometry(a).center());
        pump();
    }
    // The stored positions of a group: NPOS to TIPO, ARTICOLO, DESCMENU, COLORE, QTADEF.
    std::map<int, QStringList> posizioniSalvate(const QString &gruppo)
    {
        std::map<int, QStringList> g;
        bancoart.Refresh();
        for (uint32_t r = 1; r <= bancoart.RecCount(); ++r) {
            bancoart.Go(r);
            if (!bancoart.IsDeleted() && bancoart.GetTrimString("TIPOPRO") == gruppo)
                g[bancoart.GetInteger("NPOS")] = {bancoart.GetTrimString("TIPO"), bancoart.GetTrimString("ARTICOLO"),
                                                  bancoart.GetTrimString("DESCMENU"), bancoart.GetTrimString("COLORE"),
                                                  QString::number(bancoart.GetDouble("QTADEF"))};
        }
        return g;
    }
    // Keys typed through the window into the focused widget ("\n" Enter).
    static void tastiFinestra(const QString &testo)
    {
        for (QChar c : testo) {
            if (c == u'\n')
                windowKey(nullptr, Qt::Key_Return);
            else
                windowKey(nullptr, keyOf(c), Qt::NoModifier, QString(c));
        }
    }
    // The user's cash register on the folder CASSA, its departments N1 and
    // N2 selling VAT 22 and 10, the retail causal printing receipts; more
    // M_GESMOV.ini sections before. The form opened again on them.
    QString registratore(const QByteArray &altre = {})
    {
        QDir(programma.path()).mkpath(QStringLiteral("CASSA"));
        const QString cartella = QDir(programma.path()).filePath(QStringLiteral("CASSA"));
        QFile lic(QDir(cartella).filePath(QStringLiteral("LIC.TXT")));
        EXPECT_TRUE(lic.open(QIODevice::WriteOnly));
        lic.write("GO");
        lic.close();
        const QByteArray c = QDir::toNativeSeparators(cartella).toUtf8();
        QFile ini(QDir(programma.path()).filePath(QStringLiteral("CONTROLLI/M_GESMOV.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(altre + "[MARIO]\r\n_REGISTRATORE=1\r\n_NOMEFILE=SCONTR.TXT\r\n_CARTELLA=" + c +
                  "\r\n_FILEXLIC=START.TXT\r\n_DAFILEXLIC=LIC.TXT\r\n_CARTELLALIC=" + c +
                  "\r\n[ECR]\r\n_REPARTON1=22\r\n_REPARTON2=10\r\n");
        ini.close();
        modifica(causali, 1, {{"SCONTRINO", 1}});
        causali.Unlock(0);
        riapriGesmov();
        return cartella;
    }
    // The form opened again on the present M_GESMOV.ini.
    void riapriGesmov()
    {
        FM_GESVFB->close();
        pump();
        ui::openForm(FM_GESVFB);
        ASSERT_NE(FM_GESVFB, nullptr);
        f = FM_GESVFB;
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        showActive(f);
    }
    // A file of the register's folder, taken away as the driver does.
    static QByteArray prendi(const QString &cartella, const char *nome)
    {
        QFile file(QDir(cartella).filePath(QString::fromLatin1(nome)));
        if (!file.open(QIODevice::ReadOnly))
            return QByteArrayLiteral("<missing>");
        const QByteArray b = file.readAll();
        file.close();
        file.remove();
        return b;
    }
    // The form opened again on settings with the user's keys given (the
    // retail causal kept unless given) and more [DATI] keys.
    void riapri(const QByteArray &utente, const QByteArray &dati = {})
    {
        FM_GESVFB->close();
        pump();
        QFile ini(TFM_GESVFB::File_impostazioni());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DATI]\r\nLISTINO=1\r\nCODICEARR=ARR\r\nMMCC_OCC=1\r\nSSSS_OCC=99\r\n" + dati + "[MARIO]\r\n" +
                  (utente.contains("N_CAUVEN") ? QByteArray() : "N_CAUVEN=1\r\n") + utente);
        ini.close();
        ui::openForm(FM_GESVFB);
        ASSERT_NE(FM_GESVFB, nullptr);
        f = FM_GESVFB;
        showActive(f);
    }

    std::unique_ptr<AreaDiLavoro> area;
    QTemporaryDir programma;
    ui::ScriptedServices servizi;
    Tabella tab_mag, causali, articoli, tab_iva, artvar, bancotip, bancoart, movmag, movdet, tab_auv, clienti, piacon;
    uint32_t arrotondamento = 0; // the ARTVAR record of the rounding code
    uint32_t a1 = 0, a2 = 0, occasionale = 0;
    TFM_GESVFB *f = nullptr;
};

} // namespace

TEST_F(VenditaBancoForm, SaleFromCodesPanelsAndCalculatorIsPostedAsTyped)
{
    // The panels of group 1: the caption, its colour and its VAT-inclusive price.
    QPushButton *caffe = f->PN_PRODOTTI->button(0);
    EXPECT_EQ(caffe->text(), QStringLiteral("CAFFE\n12,20"));
    EXPECT_TRUE(caffe->styleSheet().contains(QStringLiteral("#ff0000")));
    // An empty panel is white and can be touched; the group shown is money green.
    EXPECT_TRUE(f->PN_PRODOTTI->button(1)->isEnabled());
    EXPECT_TRUE(f->PN_PRODOTTI->button(1)->styleSheet().contains(QStringLiteral("#ffffff")));
    EXPECT_EQ(f->PN_GRUPPI->button(0)->text(), QStringLiteral("BAR"));
    EXPECT_TRUE(f->PN_GRUPPI->button(0)->styleSheet().contains(QStringLiteral("#c0dcc0")));
    EXPECT_TRUE(f->PN_GRUPPI->button(1)->styleSheet().isEmpty());

    codice(QStringLiteral("caf"));           // 12,20
    codice(QStringLiteral("1487740005301")); // scale: 5,30 of article 40
    codice(QStringLiteral("NONCE"));         // not found: nothing added, nothing told
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join("|").toStdString();
    caffe->click(); // two at a touch: 24,40
    pump();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 3);
    EXPECT_EQ(cella(1, 0), QStringLiteral("FORMAGGIO A PESO"));
    EXPECT_EQ(cella(1, 4), QStringLiteral("5,30"));
    EXPECT_EQ(cella(2, 1), QStringLiteral("2"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 41,90"));

    // The keys now step by the panel's two: the first line 1 + 2 = 3 pieces,
    // 36,60 + 5,30 + 24,40; then the line deleted.
    EXPECT_EQ(f->PN_QTA_INC->text(), QStringLiteral("qtà  2"));
    f->DBG_FAT->selectRow(0);
    f->PN_QTA_INC->click();
    EXPECT_EQ(cella(0, 1), QStringLiteral("3"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 66,30"));
    f->DBG_FAT->selectRow(0);
    f->PN_ELIMINA->click();
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 29,70"));

    // 10 % off 29,70: 26,73; then 0,73 rounded off.
    calcolatrice(f->PN_SCO_PER, QStringLiteral("100"));
    EXPECT_EQ(servizi.prompts.texts().value(0), QStringLiteral("ATTENZIONE !\n\nValore consentito : 0,00 - 99,99"));
    ASSERT_TRUE(f->PN_CALCOLA->isVisible()) << "a refused value keeps the calculator open";
    for (QChar c : QStringLiteral("C10"))
        f->PN_CALCOLA->press(QString(c));
    f->PN_CALCOLA->findChild<QPushButton *>(QStringLiteral("PN_CAL_OK"))->click();
    EXPECT_FALSE(f->PN_CALCOLA->isVisible());
    EXPECT_EQ(f->LB_SCONTO->text(), QStringLiteral("10%  € 2,97"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 26,73"));
    calcolatrice(f->PN_ARROTONDA, QStringLiteral("±0,73"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 26,00"));

    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts().size(), 1) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0) << "cleared for the next sale";
    EXPECT_EQ(f->PN_TOTGEN->text(), QString());

    // Stored: a retail movement with receipt 42, the live lines and the rounding line.
    movmag.Refresh();
    ASSERT_EQ(Record_vivi(movmag), 1);
    movmag.Go(1);
    EXPECT_EQ(movmag.GetTrimString("TIPO"), QStringLiteral("V"));
    EXPECT_EQ(movmag.GetLong("N_DOCUMENT"), 42);
    EXPECT_EQ(movmag.GetLong("MMCC"), 1);
    EXPECT_EQ(movmag.GetLong("SSSS"), 99);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("SCONTO1"), 10);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TGEN"), 26.00);
    movdet.Refresh();
    QStringList codici;
    for (uint32_t r = 1; r <= movdet.RecCount(); ++r) {
        movdet.Go(r);
        if (!movdet.IsDeleted())
            codici << movdet.GetTrimString("ARTICOLO") + QLatin1Char('x') + QString::number(movdet.GetDouble("QTA"));
    }
    codici.sort();
    EXPECT_EQ(codici, (QStringList{QStringLiteral("40x1"), QStringLiteral("ARRx0"), QStringLiteral("CAFx2")}));
    tab_mag.Refresh();
    tab_mag.Go(1);
    EXPECT_EQ(tab_mag.GetLong("N_SCONTRI"), 42);
    EXPECT_DOUBLE_EQ(tab_mag.GetDouble("N_REGISTRA"), 1);
    articoli.Refresh();
    articoli.Go(a1);
    EXPECT_DOUBLE_EQ(articoli.GetDouble("GIACENZA"), -2);
}

// "arrotonda importo" only with a rounding code that can post: a charge
// given as an amount, with a VAT code of rate 0 and a revenue account of
// the chart; any rule broken (or no such code) refuses, the rounding stays 0.
// A panel click sets the keys' step on both keys; a miscellaneous code of
// goods comes in once with its discounts and unit; the keys go below zero
// and stop at 99999.
TEST_F(VenditaBancoForm, PanelStepMiscellaneousGoodsAndQuantityKeys)
{
    aggiungi(artvar, {{"CODICE", QStringLiteral("SACCH")},
                      {"DESC", QStringLiteral("SACCHETTO")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"UNITA_MISU", QStringLiteral("pz")},
                      {"PREZZO", 1},
                      {"SCONTO1", 10},
                      {"SCONTO2", 5},
                      {"SCONTO3", 2}});
    aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G01")},
                        {"NPOS", 2},
                        {"TIPO", QStringLiteral("V")},
                        {"ARTICOLO", QStringLiteral("SACCH")},
                        {"DESCMENU", QStringLiteral("BUSTA")},
                        {"QTADEF", 3}});
    for (Tabella *t : {&artvar, &bancoart})
        t->Unlock(0);
    riapri({});
    f->PN_PRODOTTI->button(1)->click();
    pump();
    for (QPushButton *b : {f->PN_QTA_INC, f->PN_QTA_DEC}) {
        EXPECT_EQ(b->text(), QStringLiteral("qtà  3"));
        EXPECT_EQ(b->toolTip(), QStringLiteral("3"));
    }
    EXPECT_EQ(f->focusWidget(), f->ED_ARTICOLO);
    ASSERT_EQ(f->Vendita().Righe().size(), 1u);
    const Riga_banco &r = f->Vendita().Righe()[0];
    EXPECT_DOUBLE_EQ(r.qta, 1) << "a miscellaneous code once, whatever the step";
    EXPECT_EQ(r.um, QStringLiteral("PZ"));
    EXPECT_DOUBLE_EQ(r.sconto1, 10);
    EXPECT_DOUBLE_EQ(r.sconto2, 5);
    EXPECT_DOUBLE_EQ(r.scontolist, 2);

    // Down by 3: 1 - 3 = -2, then -5; a step past 99999 is refused.
    f->DBG_FAT->selectRow(0);
    f->PN_QTA_DEC->click();
    EXPECT_DOUBLE_EQ(f->Vendita().Righe()[0].qta, -2);
    f->DBG_FAT->selectRow(0);
    f->PN_QTA_DEC->click();
    EXPECT_DOUBLE_EQ(f->Vendita().Righe()[0].qta, -5);
    EXPECT_EQ(f->focusWidget(), f->ED_ARTICOLO);
    f->DBG_FAT->selectRow(0);
    f->PN_MODIFICA->click();
    f->AE_QTA->setValue(99997);
    f->PN_SALVA_MOD->click();
    ASSERT_DOUBLE_EQ(f->Vendita().Righe()[0].qta, 99997);
    f->DBG_FAT->selectRow(0);
    f->PN_QTA_INC->click();
    EXPECT_DOUBLE_EQ(f->Vendita().Righe()[0].qta, 99997);

    // A panel without colour is pale yellow; an empty one only sets step 1.
    EXPECT_TRUE(f->PN_PRODOTTI->button(1)->styleSheet().contains(QStringLiteral("#ffffd2")));
    f->PN_PRODOTTI->button(5)->click();
    pump();
    EXPECT_EQ(f->PN_QTA_INC->text(), QStringLiteral("qtà  "));
    EXPECT_EQ(f->Vendita().Righe().size(), 1u);
}

// A code whose VAT code is missing, or in split payment, is told and adds
// nothing: no line at a rate of 0, no further search.
TEST_F(VenditaBancoForm, CodeWithAWrongVatCodeIsRefused)
{
    aggiungi(tab_iva, {{"CODICE", QStringLiteral("SP")}, {"ALIQUOTA", 22}, {"IVANO", 1}});
    aggiungi(articoli, {{"CODICE", QStringLiteral("VITE")},
                        {"DESC", QStringLiteral("VITE M6")},
                        {"ALIQUOTA", QStringLiteral("99")},
                        {"PREZZO_1", 1}});
    aggiungi(artvar, {{"CODICE", QStringLiteral("NOLO")},
                      {"DESC", QStringLiteral("NOLEGGIO")},
                      {"ALIQUOTA", QStringLiteral("SP")},
                      {"PREZZO", 5}});
    aggiungi(artvar, {{"CODICE", QStringLiteral("POSA")},
                      {"DESC", QStringLiteral("POSA IN OPERA")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"MMCC_RICAV", 70},
                      {"SSSS_RICAV", 12},
                      {"PREZZO", 5}});
    // The miscellaneous codes on panels: a typed code is sought among the
    // articles only.
    for (const auto &[n, vario] : {std::pair{2, "NOLO"}, {3, "POSA"}})
        aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G01")},
                            {"NPOS", n},
                            {"TIPO", QStringLiteral("V")},
                            {"ARTICOLO", QString::fromLatin1(vario)},
                            {"QTADEF", 1}});
    for (Tabella *t : {&tab_iva, &articoli, &artvar, &bancoart})
        t->Unlock(0);
    riapri({});
    int liste = 0;
    const auto lista_prima = Ganci_lib().liste.articoli;
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    servizi.prompts.calls.clear();
    codice(QStringLiteral("NOLO"));
    EXPECT_EQ(liste, 1) << "not an article: the articles list";
    EXPECT_TRUE(servizi.prompts.calls.empty());
    codice(QStringLiteral("VITE"));
    f->PN_PRODOTTI->button(1)->click();
    f->PN_PRODOTTI->button(2)->click(); // its revenue account is not in the chart
    pump();
    Ganci_lib().liste.articoli = lista_prima;
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(f->Vendita().Righe().empty());
    EXPECT_EQ(servizi.prompts.texts(),
              (QStringList{QStringLiteral("ATTENZIONE !\n\nARTICOLO : VITE\nDESCRIZIONE : VITE M6\n\nIl Codice IVA "
                                          "\"99\" dell'Articolo è errato o inesistente.\n\nImpossibile da "
                                          "selezionare."),
                           QStringLiteral("ATTENZIONE !\n\nARTICOLO : NOLO\nDESCRIZIONE : NOLEGGIO\n\nIl Codice IVA "
                                          "\"SP\" del Codice VARI è soggetto a Split Payment.\n\nImpossibile da "
                                          "selezionare."),
                           QStringLiteral("ATTENZIONE !\n\nARTICOLO : POSA\nDESCRIZIONE : POSA IN OPERA\n\nIl Codice "
                                          "Ricavo \"0070/0012\" del Codice VARI è errato o inesistente.\n\nImpossibile "
                                          "da selezionare.")}));
}

TEST_F(VenditaBancoForm, RoundingNeedsAUsableRoundingCode)
{
    const QString rifiuto = QStringLiteral(
        "ATTENZIONE !\n\nCodice VARI per arrotondamento errato o non definito.\n\nDeve essere specificato in "
        "M_GESVFB.INI\n\ned impostato in Tabella Articoli VARI con :\n\n- codice IVA non soggetto ad "
        "aliquota\n- tipo codice (SPESA)\n- tipo richiesta (IMPORTO)\n- codice contabile specificato ed "
        "esistente");
    struct Caso
    {
        const char *nome;
        Valori codice;
    };
    const std::vector<Caso> casi{
        {"goods code", {{"TIPOCODICE", 0}}},
        {"quantity and price", {{"TIPOINP", 0}}},
        {"VAT with a rate", {{"ALIQUOTA", QStringLiteral("22")}}},
        {"VAT code missing", {{"ALIQUOTA", QStringLiteral("XX")}}},
        {"account not in the chart", {{"SSSS_RICAV", 91}}},
        {"no account", {{"MMCC_RICAV", 0}, {"SSSS_RICAV", 0}}},
        {"code not in ARTVAR", {{"CODICE", QStringLiteral("ARR2")}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        modifica(artvar, arrotondamento,
                 {{"CODICE", QStringLiteral("ARR")},
                  {"TIPOCODICE", 1},
                  {"TIPOINP", 1},
                  {"ALIQUOTA", QStringLiteral("ES")},
                  {"MMCC_RICAV", 70},
                  {"SSSS_RICAV", 90}});
        modifica(artvar, arrotondamento, c.codice);
        artvar.Unlock(0);
        riapri("PREZZO=1\r\n");
        codice(QStringLiteral("caf")); // 12,20
        servizi.prompts.calls.clear();
        f->PN_ARROTONDA->click();
        EXPECT_FALSE(f->PN_CALCOLA->isVisible());
        EXPECT_EQ(servizi.prompts.texts(), QStringList{rifiuto});
        EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 12,20"));
    }
    // All rules kept: the calculator opens.
    modifica(artvar, arrotondamento, {{"CODICE", QStringLiteral("ARR")}});
    artvar.Unlock(0);
    riapri("PREZZO=1\r\n");
    codice(QStringLiteral("caf"));
    calcolatrice(f->PN_ARROTONDA, QStringLiteral("±0,20"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 12,00"));

    // Stored with its rounding line; the code unusable since, that line
    // comes back as an ordinary line of the sale.
    f->PN_CONFERMA->click();
    pump();
    movmag.Refresh();
    ASSERT_EQ(Record_vivi(movmag), 1) << servizi.prompts.texts().join(u'|').toStdString();
    modifica(artvar, arrotondamento, {{"ALIQUOTA", QStringLiteral("22")}});
    artvar.Unlock(0);
    riapri("PREZZO=1\r\n");
    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = [](Parametri_lista_documenti &p) {
        p.testate->Go(1);
        return 1;
    };
    f->PN_CERCA->click();
    pump();
    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = {};
    ASSERT_TRUE(f->Memorizzata().Caricata()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2);
    EXPECT_DOUBLE_EQ(f->Vendita().Totali().arrotondamento, 0);
}

// A stored sale brought back: its lines and rounding on screen, kind and
// confirmation fixed; F3 asks, and on Yes reverses the stock and removes
// every stored line, the rounding line too.
TEST_F(VenditaBancoForm, StoredSaleLoadedAndDeletedWithF3)
{
    codice(QStringLiteral("caf")); // 12,20
    calcolatrice(f->PN_ARROTONDA, QStringLiteral("±0,20"));
    f->PN_CONFERMA->click();
    pump();
    movmag.Refresh();
    ASSERT_EQ(Record_vivi(movmag), 1);

    ASSERT_TRUE(f->Carica_dati(1)) << servizi.prompts.texts().join("|").toStdString();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 1) << "the rounding line is not a line";
    EXPECT_EQ(cella(0, 0), QStringLiteral("CAFFE IN GRANI 1KG"));
    EXPECT_EQ(f->LB_ARROTONDA->text(), QStringLiteral("€ -0,20"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 12,00"));
    EXPECT_FALSE(f->PN_TIPO_V->isEnabled());
    EXPECT_FALSE(f->PN_TIPO_F->isEnabled());
    EXPECT_TRUE(f->PN_CONFERMA->isEnabled()) << "a loaded sale is confirmed again";
    // Its number and date shown and fixed.
    EXPECT_EQ(f->AE_NUMERO->text().trimmed(), QStringLiteral("42"));
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 3, 10));
    EXPECT_FALSE(f->ME_DATA->isEnabled());
    EXPECT_EQ(f->LB_NUMDATA->text(), QStringLiteral("numero e data VENDITA"));

    servizi.prompts.answers = {7}; // No
    press(f->ED_ARTICOLO, Qt::Key_F3);
    pump();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE !\n\nSi vuole eliminare il documento ?"));
    movmag.Refresh();
    EXPECT_EQ(Record_vivi(movmag), 1);
    EXPECT_TRUE(f->Memorizzata().Caricata());

    servizi.prompts.answers = {6}; // Yes
    press(f->ED_ARTICOLO, Qt::Key_F3);
    pump();
    movmag.Refresh();
    movdet.Refresh();
    EXPECT_EQ(Record_vivi(movmag), 0);
    EXPECT_EQ(Record_vivi(movdet), 0);
    articoli.Refresh();
    articoli.Go(a1);
    EXPECT_DOUBLE_EQ(articoli.GetDouble("GIACENZA"), 0);
    EXPECT_FALSE(f->Memorizzata().Caricata());
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0);
    EXPECT_TRUE(f->PN_TIPO_V->isEnabled());
    EXPECT_TRUE(f->PN_CONFERMA->isEnabled());
}

// A line whose VAT code is a split-payment one (IVANO 1) stops the sale;
// the code turned split-payment after the line was typed (a typed one is
// refused at once).
TEST_F(VenditaBancoForm, SplitPaymentVatStopsTheSale)
{
    const uint32_t sp = aggiungi(tab_iva, {{"CODICE", QStringLiteral("SP")}, {"ALIQUOTA", 22}});
    tab_iva.Unlock(0);
    modifica(articoli, a1, {{"ALIQUOTA", QStringLiteral("SP")}});
    articoli.Unlock(0);
    codice(QStringLiteral("caf"));
    ASSERT_EQ(f->DBG_FAT->rowCount(), 1) << servizi.prompts.texts().join("|").toStdString();
    modifica(tab_iva, sp, {{"IVANO", 1}});
    tab_iva.Unlock(0);
    servizi.prompts.calls.clear();
    f->PN_CONFERMA->click();
    pump();
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nDocumento con Iva Art. 17/TER DPR 633/72 (Split Payment)\n\nImpossibile "
                       "emettere documenti da questa gestione.")))
        << servizi.prompts.texts().join("|").toStdString();
    movmag.Refresh();
    EXPECT_EQ(Record_vivi(movmag), 0);
}

// A stored sale is loaded only under a live causal of its kind, each refusal
// with its word; a cash kind gone from the table is said, the sale loaded.
TEST_F(VenditaBancoForm, StoredSaleNeedsItsCausalAndNamesAMissingCashKind)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Banco - Vendita al Dettaglio e Fattura"));
    codice(QStringLiteral("caf"));
    f->PN_CONFERMA->click();
    pump();
    ASSERT_EQ(Record_vivi(movmag), 1);
    movmag.Refresh();
    movmag.Go(1);
    const int propria = movmag.GetInteger("CAUSALE");
    const uint32_t fattura = aggiungi(causali, {{"DESC", QStringLiteral("FATTURA")}, {"TIPO", QStringLiteral("F")}});
    causali.Unlock(0);
    const QString impossibile = QStringLiteral("\n\nImpossibile caricare il Documento.");
    const struct
    {
        int causale;
        QString messaggio;
    } casi[] = {
        {0, QStringLiteral("ATTENZIONE !\n\nIl codice Causale riferito al documento non è specificato.\nImpossibile "
                           "caricare il Documento.")},
        {999, QStringLiteral("ATTENZIONE !\n\nLa Causale n° 999 è inesistente in Tabella.") + impossibile},
        {int(fattura), QStringLiteral("ATTENZIONE !\n\nNella Causale n° ") + QString::number(fattura) +
                           QStringLiteral(" il Tipo Documento è\nincongruente con quello già specificato.") +
                           impossibile},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.causale);
        modifica(movmag, 1, {{"CAUSALE", c.causale}});
        movmag.Unlock(0);
        servizi.prompts.calls.clear();
        EXPECT_FALSE(f->Carica_dati(1));
        EXPECT_EQ(servizi.prompts.texts(), QStringList{c.messaggio});
        EXPECT_FALSE(f->Memorizzata().Caricata());
    }
    modifica(movmag, 1, {{"CAUSALE", propria}, {"TIPOPAGCAS", QStringLiteral("ZZ")}});
    movmag.Unlock(0);
    servizi.prompts.calls.clear();
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE ! Tipo di Pagamento \"ZZ\" inesistente.")});

    // Under a customer causal a sale stored without an account names the
    // missing 0000 - 0000; its two discounts and payment discount make one.
    f->Azzera_variabili();
    modifica(movmag, 1,
             {{"TIPOPAGCAS", QString()}, {"MMCC", 0}, {"SSSS", 0}, {"SCONTO1", 10}, {"SCONTO2", 5}, {"SCONTOPAG", 2}});
    movmag.Unlock(0);
    servizi.prompts.calls.clear();
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nCliente 0000 - 0000 inesistente")});
    EXPECT_DOUBLE_EQ(f->Vendita().Totali().sconto_documento, 16.21);
}

// A stored sale found through the search, its totals summary, one more
// piece and Conferma: the same sale rewritten, not a second one.
TEST_F(VenditaBancoForm, StoredSaleFoundSummarisedAndConfirmedAgain)
{
    codice(QStringLiteral("caf")); // 12,20
    f->PN_CONFERMA->click();
    pump();
    movmag.Refresh();
    ASSERT_EQ(Record_vivi(movmag), 1);
    movdet.Refresh();
    ASSERT_EQ(Record_vivi(movdet), 1);

    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = [](Parametri_lista_documenti &p) {
        p.testate->Go(1);
        return 1;
    };
    f->PN_CERCA->click();
    pump();
    ASSERT_TRUE(f->Memorizzata().Caricata()) << servizi.prompts.texts().join("|").toStdString();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 1);
    // The first line is current and in the line editor.
    EXPECT_EQ(f->DBG_FAT->currentRow(), 0);
    EXPECT_FALSE(f->ED_DESC->text().isEmpty());

    // 12,20 at 22 %: 10,00 taxable and 2,20 VAT.
    f->PN_TOTGENClick();
    ASSERT_FALSE(servizi.prompts.calls.empty());
    const ui::PromptCall &riepilogo = servizi.prompts.calls.back();
    EXPECT_EQ(riepilogo.kind, ui::PromptCall::Information);
    const QStringList righe = riepilogo.text.split(u'\n');
    ASSERT_GE(righe.size(), 7);
    auto riga = [](const QString &r) { return r.split(u'\t').replaceInStrings(QStringLiteral(" "), QString()); };
    EXPECT_EQ(riga(righe[0]),
              (QStringList{QStringLiteral("TOTALEIMPONIBILE"), QStringLiteral("10,00"), QStringLiteral("+")}));
    EXPECT_EQ(riga(righe[1]), (QStringList{QStringLiteral("TOTALEIVA"), QStringLiteral("2,20"), QStringLiteral("+")}));
    EXPECT_EQ(riga(righe[2]),
              (QStringList{QStringLiteral("TOTALEDOCUMENTO"), QStringLiteral("12,20"), QStringLiteral("=")}));
    EXPECT_EQ(righe[4], QStringLiteral("* RIEPILOGO PER CODICI IVA *\t\tC"));
    EXPECT_EQ(riga(righe[6]).mid(0, 2), (QStringList{QStringLiteral("22,00"), QStringLiteral("12,20")}));

    f->DBG_FAT->selectRow(0);
    f->PN_QTA_INC->click();
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 24,40"));
    f->PN_CONFERMA->click();
    pump();
    EXPECT_FALSE(f->Memorizzata().Caricata()) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0);
    movmag.Refresh();
    EXPECT_EQ(Record_vivi(movmag), 1);
    movmag.Go(1);
    EXPECT_EQ(movmag.GetLong("N_DOCUMENT"), 42);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TGEN"), 24.40);
    movdet.Refresh();
    EXPECT_EQ(Record_vivi(movdet), 1);
    movdet.Go(1);
    EXPECT_FALSE(movdet.IsDeleted()) << "the line is rewritten on its record";
    EXPECT_DOUBLE_EQ(movdet.GetDouble("QTA"), 2);
    articoli.Refresh();
    articoli.Go(a1);
    EXPECT_DOUBLE_EQ(articoli.GetDouble("GIACENZA"), -2);
    tab_mag.Refresh();
    tab_mag.Go(1);
    EXPECT_DOUBLE_EQ(tab_mag.GetDouble("N_SCONTRI"), 42);
}

// A line deleted leaves the grid and the totals, the next line current, the
// last one deleted the one before; a stored sale's deleted line is taken out
// of the stored sale and its stock given back.
TEST_F(VenditaBancoForm, DeletedLineLeavesTheGridAndItsStoredLine)
{
    codice(QStringLiteral("caf"));
    codice(QStringLiteral("caf"));
    f->PN_CONFERMA->click();
    pump();
    movdet.Refresh();
    ASSERT_EQ(Record_vivi(movdet), 2);
    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = [](Parametri_lista_documenti &p) {
        p.testate->Go(1);
        return 1;
    };
    f->PN_CERCA->click();
    pump();
    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = {};
    ASSERT_TRUE(f->Memorizzata().Caricata()) << servizi.prompts.texts().join("|").toStdString();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2);
    codice(QStringLiteral("caf"));
    ASSERT_EQ(f->DBG_FAT->rowCount(), 3);
    f->DBG_FAT->selectRow(2);
    f->PN_ELIMINA->click();
    EXPECT_TRUE(f->DBG_FAT->isRowHidden(2));
    EXPECT_EQ(f->DBG_FAT->currentRow(), 1) << "the last line deleted: the one before";
    f->DBG_FAT->selectRow(0);
    f->PN_ELIMINA->click();
    EXPECT_TRUE(f->DBG_FAT->isRowHidden(0));
    EXPECT_FALSE(f->DBG_FAT->isRowHidden(1));
    EXPECT_EQ(f->DBG_FAT->currentRow(), 1);
    // The line keys pass over the deleted lines.
    f->PN_ART_SU->click();
    EXPECT_EQ(f->DBG_FAT->currentRow(), 1);
    f->PN_ART_GIU->click();
    EXPECT_EQ(f->DBG_FAT->currentRow(), 1);
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 12,20"));
    f->PN_CONFERMA->click();
    pump();
    EXPECT_FALSE(f->Memorizzata().Caricata()) << servizi.prompts.texts().join("|").toStdString();
    movmag.Refresh();
    ASSERT_EQ(Record_vivi(movmag), 1);
    movmag.Go(1);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TGEN"), 12.20);
    movdet.Refresh();
    EXPECT_EQ(Record_vivi(movdet), 1);
    articoli.Refresh();
    articoli.Go(a1);
    EXPECT_DOUBLE_EQ(articoli.GetDouble("GIACENZA"), -1);
}

// "Cerca" takes a customer from the list with its discounts, a customer
// marked "**" is refused and cleared, "Ripristina" brings the walk-in
// customer back.
TEST_F(VenditaBancoForm, CustomerFromTheListAndTheWalkInCustomerBack)
{
    const uint32_t rossi = aggiungi(clienti, {{"MMCC", 1},
                                              {"SSSS", 7},
                                              {"RAG_SOC", QStringLiteral("ROSSI")},
                                              {"DE_AGG1", QStringLiteral("MARIO")},
                                              {"SCONTO_1", 10}});
    const uint32_t bloccato = aggiungi(
        clienti, {{"MMCC", 1}, {"SSSS", 8}, {"RAG_SOC", QStringLiteral("BIANCHI")}, {"NOTE2", QStringLiteral("**")}});
    clienti.Unlock(0);
    uint32_t scelto = rossi;
    Ganci_lib().liste.clienti = [&](Tabella &t) {
        t.Go(scelto);
        return int(scelto);
    };
    codice(QStringLiteral("caf")); // 12,20
    f->TB_CLI_SEA->click();
    EXPECT_EQ(f->AE_MMCC->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_SSSS->text().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(f->LB_CLIENTE->text(), QStringLiteral("ROSSI MARIO"));
    // 12,20 less 10 %.
    EXPECT_TRUE(f->LB_SCONTO->text().startsWith(QStringLiteral("10%")));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 10,98"));

    // A customer taken closes the search until "Ripristina" gives the
    // walk-in customer back.
    EXPECT_FALSE(f->TB_CLI_SEA->isEnabled());
    EXPECT_TRUE(f->TB_CLI_RIP->isEnabled());
    f->TB_CLI_RIP->click();
    EXPECT_EQ(f->LB_CLIENTE->text(), QStringLiteral("CLIENTE OCCASIONALE"));
    ASSERT_TRUE(f->TB_CLI_SEA->isEnabled());
    scelto = bloccato;
    f->TB_CLI_SEA->click();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Cliente non selezionabile"));
    EXPECT_TRUE(f->AE_MMCC->text().trimmed().isEmpty());
    EXPECT_TRUE(f->LB_CLIENTE->text().isEmpty());

    f->TB_CLI_RIP->click();
    EXPECT_EQ(f->AE_SSSS->text().trimmed(), QStringLiteral("99"));
    EXPECT_EQ(f->LB_CLIENTE->text(), QStringLiteral("CLIENTE OCCASIONALE"));

    scelto = rossi;
    f->TB_CLI_SEA->click();
    f->PN_CONFERMA->click();
    pump();
    movmag.Refresh();
    ASSERT_EQ(Record_vivi(movmag), 1) << servizi.prompts.texts().join("|").toStdString();
    movmag.Go(1);
    EXPECT_EQ(movmag.GetInteger("MMCC"), 1);
    EXPECT_EQ(movmag.GetInteger("SSSS"), 7);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("SCONTO1"), 10);
}

// A customer put into split payment after it was chosen stops the sale.
TEST_F(VenditaBancoForm, CustomerGoneIntoSplitPaymentStopsTheSale)
{
    const uint32_t rossi = aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("ROSSI")}});
    clienti.Unlock(0);
    Ganci_lib().liste.clienti = [&](Tabella &t) {
        t.Go(rossi);
        return int(rossi);
    };
    codice(QStringLiteral("caf"));
    f->TB_CLI_SEA->click();
    ASSERT_TRUE(f->LB_CLIENTE->text().startsWith(QStringLiteral("ROSSI")));
    modifica(clienti, rossi, {{"SPLITPAY", 1}});
    clienti.Unlock(0);
    f->PN_CONFERMA->click();
    pump();
    ASSERT_FALSE(servizi.prompts.texts().isEmpty());
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Cliente in Split Payment.\n\nImpossibile emettere documenti da questa "
                             "gestione."));
    movmag.Refresh();
    EXPECT_EQ(Record_vivi(movmag), 0);
}

namespace {

struct Riga_lavagna
{
    const char *codice, *tipo, *articolo, *desc;
    double qta, prezzo, sconto1;
    int seleziona;
};

void scriviLavagna(const std::vector<Riga_lavagna> &righe)
{
    Tabella lav(QStringLiteral("_LAVDET"));
    ASSERT_TRUE(Crea_tabella_lavdet(lav));
    lav.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
    for (const Riga_lavagna &r : righe)
        aggiungi(lav, {{"CODICE", QString::fromLatin1(r.codice)},
                       {"TIPO", QString::fromLatin1(r.tipo)},
                       {"ARTICOLO", QString::fromLatin1(r.articolo)},
                       {"DESC", QString::fromLatin1(r.desc)},
                       {"IVA", QStringLiteral("22")},
                       {"QTA", r.qta},
                       {"PREZZO", r.prezzo},
                       {"SCONTO1", r.sconto1},
                       {"SELEZIONA", r.seleziona}});
    lav.Close();
}

} // namespace

// Board and terminal rows through the documents' board import: the rows
// chosen (or all), the board's question (No keeps the row's values), the
// transport row left out, a description line, an unknown code told and
// skipped, a terminal row without price priced by the list; the lines
// posted as shown.
TEST_F(VenditaBancoForm, BoardAndTerminalRowsBecomeSaleLines)
{
    const std::vector<Riga_lavagna> lavagna{{"B01", "A", "CAF", "DA LAVAGNA", 3, 8, 10, 1},
                                            {"B01", "V", ".1", "TRASPORTO", 1, 5, 0, 1},
                                            {"B01", "V", ".3", "NOTA BANCO", 0, 0, 0, 1},
                                            {"B01", "A", "CAF", "NON SCELTA", 1, 8, 0, 0},
                                            {"B01", "A", "ZZZ", "SCONOSCIUTO", 1, 1, 0, 1}};
    scriviLavagna(lavagna);
    servizi.prompts.answers = {7}; // No: the row's values
    // 3 x (8,00 + 22 % = 9,76) = 29,28 less 10 % = 26,35.
    EXPECT_DOUBLE_EQ(f->ImportaLavagna(), 26.35);
    const QStringList testi = servizi.prompts.texts();
    ASSERT_EQ(testi.size(), 2) << testi.join("|").toStdString();
    EXPECT_EQ(testi[0], QStringLiteral("ATTENZIONE !\n\nSi vogliono ricalcolare in base alla tipologia del movimento "
                                       "ed al\nlistino applicato il Prezzo e gli Sconti ?"));
    EXPECT_EQ(testi[1], QStringLiteral("ATTENZIONE !\n\nARTICOLO : ZZZ / SCONOSCIUTO\n\nCodice inesistente in "
                                       "archivio Articoli.\nCodice non importato."));
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2);
    EXPECT_EQ(cella(0, 0), QStringLiteral("CAFFE IN GRANI 1KG"));
    EXPECT_EQ(cella(0, 1), QStringLiteral("3"));
    EXPECT_EQ(cella(0, 4).trimmed(), QStringLiteral("26,35"));
    // The line's discounts as one, "% sc."; none on a description.
    EXPECT_EQ(f->DBG_FAT->horizontalHeaderItem(3)->text(), QStringLiteral("% sc."));
    EXPECT_EQ(cella(0, 3), QStringLiteral("10,00"));
    EXPECT_EQ(cella(1, 0), QStringLiteral("NOTA BANCO"));
    EXPECT_TRUE(cella(1, 3).isEmpty());

    // Every row with the all-rows flag: no question, the unchosen row too.
    scriviLavagna(lavagna);
    const size_t prima = servizi.prompts.calls.size();
    // 26,35 + 9,76.
    EXPECT_DOUBLE_EQ(f->ImportaLavagna(true), 36.11);
    EXPECT_EQ(servizi.prompts.calls.size(), prima + 1) << "only the unknown code is told";
    EXPECT_EQ(f->DBG_FAT->rowCount(), 5);

    // A terminal row without a price: priced by the list, 2 x 12,20.
    scriviLavagna({{"//", "A", "CAF", "", 2, 0, 0, 1}});
    EXPECT_DOUBLE_EQ(f->ImportaLavagna(), 24.40);
    ASSERT_EQ(f->DBG_FAT->rowCount(), 6);
    EXPECT_EQ(cella(5, 4).trimmed(), QStringLiteral("24,40"));

    f->PN_CONFERMA->click();
    pump();
    movdet.Refresh();
    std::vector<std::pair<double, double>> caffe; // quantity, net amount
    int descrizioni = 0;
    for (uint32_t r = 1; r <= movdet.RecCount(); ++r) {
        movdet.Go(r);
        if (movdet.IsDeleted())
            continue;
        if (movdet.GetTrimString("ARTICOLO") == u"CAF")
            caffe.emplace_back(movdet.GetDouble("QTA"), movdet.GetDouble("IMPORTO"));
        else if (movdet.GetTrimString("ARTICOLO") == u".3")
            ++descrizioni;
    }
    ASSERT_EQ(caffe.size(), 4u) << servizi.prompts.texts().join("|").toStdString();
    // 3 x 8,00 less 10 %; 1 x 8,00; 2 x 10,00.
    EXPECT_DOUBLE_EQ(caffe[0].first, 3);
    EXPECT_DOUBLE_EQ(caffe[0].second, 21.60);
    EXPECT_DOUBLE_EQ(caffe[2].second, 8.00);
    EXPECT_DOUBLE_EQ(caffe[3].second, 20.00);
    EXPECT_EQ(descrizioni, 2);
}

// A product panel of a board adds all its rows with the board's values.
TEST_F(VenditaBancoForm, BoardPanelAddsEveryRowOfItsBoard)
{
    Tabella lavagne, lavadet;
    apriTabella(lavagne, QStringLiteral("LAVAGNA"));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    aggiungi(lavagne, {{"CODICE", QStringLiteral("B02")}, {"DESCRIZION", QStringLiteral("COLAZIONE")}});
    aggiungi(lavadet, {{"CODICE", QStringLiteral("B02")},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("CAF")},
                       {"IVA", QStringLiteral("22")},
                       {"QTA", 2},
                       {"PREZZO", 9}});
    aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G01")},
                        {"NPOS", 2},
                        {"TIPO", QStringLiteral("L")},
                        {"ARTICOLO", QStringLiteral("B02")},
                        {"DESCMENU", QStringLiteral("COLAZIONE")}});
    for (Tabella *t : {&lavagne, &lavadet, &bancoart})
        t->Unlock(0);
    f->findChild<QPushButton *>(QStringLiteral("PN_RIPRISTINA"))->click();
    f->Tocca_prodotto(2);
    pump();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 1) << servizi.prompts.texts().join("|").toStdString();
    // 2 x (9,00 + 22 % = 10,98), no question.
    EXPECT_EQ(cella(0, 1), QStringLiteral("2"));
    EXPECT_EQ(cella(0, 4).trimmed(), QStringLiteral("21,96"));
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join("|").toStdString();
}

// A quote of the customer: its lines with their own prices and discounts,
// its discounts (10 and 5, 14,5 % together) on the sale; with OFFCON the
// state choice and the quote confirmed.
TEST_F(VenditaBancoForm, QuoteOfTheCustomerBecomesSaleLines)
{
    Tabella preventi, prevemov;
    apriTabella(preventi, QStringLiteral("PREVENTI"));
    apriTabella(prevemov, QStringLiteral("PREVEMOV"));
    const uint32_t q = aggiungi(preventi, {{"NUMERO", 7},
                                           {"DATA", QDate(2025, 3, 1)},
                                           {"MMCC", 1},
                                           {"SSSS", 99},
                                           {"STATO", QStringLiteral("A")},
                                           {"SCONTO1", 10},
                                           {"SCONTO2", 5}});
    aggiungi(prevemov, {{"NUMERO", 7},
                        {"DATA", QDate(2025, 3, 1)},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("CAF")},
                        {"IVA", QStringLiteral("22")},
                        {"QTA", 4},
                        {"PREZZO", 9},
                        {"SCONTO1", 50}});
    aggiungi(prevemov, {{"NUMERO", 7},
                        {"DATA", QDate(2025, 3, 1)},
                        {"TIPO", QStringLiteral("V")},
                        {"ARTICOLO", QStringLiteral(".3")},
                        {"DESC", QStringLiteral("CONSEGNA IN SEDE")}});
    for (Tabella *t : {&preventi, &prevemov})
        t->Unlock(0);
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = [q](Parametri_lista_documenti &p) {
        p.testate->Go(q);
        return int(q);
    };
    // OFFCON on: "Aperti", then Yes to the confirmed state.
    QFile ini(TFM_GESVFB::File_impostazioni());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray testo = ini.readAll();
    ini.close();
    testo.replace("[DATI]\r\n", "[DATI]\r\nOFFCON=1\r\n");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(testo);
    ini.close();
    f->close();
    pump();
    ui::openForm(FM_GESVFB);
    f = FM_GESVFB;
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    showActive(f);
    servizi.prompts.answers = {1, 6};
    EXPECT_EQ(f->TB_OFFERTEClick(), 2) << servizi.prompts.texts().join("|").toStdString();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2);
    // 4 x (9,00 + 22 % = 10,98) = 43,92 less 50 % = 21,96; less 14,5 % = 18,78.
    EXPECT_EQ(cella(0, 4).trimmed(), QStringLiteral("21,96"));
    EXPECT_EQ(cella(1, 0), QStringLiteral("CONSEGNA IN SEDE"));
    EXPECT_TRUE(f->LB_SCONTO->text().startsWith(QStringLiteral("14,5%")));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 18,78"));
    preventi.Refresh();
    preventi.Go(q);
    EXPECT_EQ(preventi.GetTrimString("STATO"), QStringLiteral("C"));
    EXPECT_EQ(servizi.prompts.calls.front().captions.value(1), QStringLiteral("Confermati"));
}

// A typed text no code matches goes to the articles list; the article
// chosen there is added. "Ricerca Prodotto" opens the list without text.
TEST_F(VenditaBancoForm, UnknownTextGoesToTheArticlesList)
{
    QStringList cercati;
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &p) {
        cercati << p.codice;
        t.Go(a1);
        return int(a1);
    };
    codice(QStringLiteral("GRANI"));
    ASSERT_EQ(f->DBG_FAT->rowCount(), 1) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(cella(0, 0), QStringLiteral("CAFFE IN GRANI 1KG"));
    f->TB_RICPRO->click();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2);
    EXPECT_EQ(cercati, (QStringList{QStringLiteral("GRANI"), QString()}));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 24,40"));
}

// The terminal choice: " - T" and the number; a closed box gives 0.
TEST_F(VenditaBancoForm, TerminalChoiceOnItsButton)
{
    EXPECT_EQ(f->TB_LETTORE->text(), QStringLiteral(" - T1 -"));
    servizi.prompts.answers = {3};
    f->TB_LETTORE->click();
    EXPECT_EQ(servizi.prompts.calls.back().captions,
              (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4"),
                           QStringLiteral("T5")}));
    EXPECT_EQ(f->TB_LETTORE->text(), QStringLiteral(" - T3 -"));
    servizi.prompts.answers = {0};
    f->TB_LETTORE->click();
    EXPECT_EQ(f->TB_LETTORE->text(), QStringLiteral(" - T0 -"));
    EXPECT_EQ(Sessione_corrente().Terminale_import, 0);
    Sessione_corrente().Terminale_import = 1;
}

// With the payment kinds on, the six panels show the kinds; the first is
// chosen at each new sale, a touch chooses another, and the sale stores it.
TEST_F(VenditaBancoForm, PaymentPanelsChooseTheCashKind)
{
    Tabella tpa;
    apriTabella(tpa, QStringLiteral("TAB_TPA"));
    aggiungi(tpa, {{"CODICE", QStringLiteral("CO")},
                   {"DESC", QStringLiteral("CONTANTI")},
                   {"GESTOK", QStringLiteral("V")},
                   {"N_POS", 1}});
    aggiungi(tpa, {{"CODICE", QStringLiteral("BA")},
                   {"DESC", QStringLiteral("BANCOMAT")},
                   {"GESTOK", QStringLiteral("V")},
                   {"N_POS", 3},
                   {"SCONTRIN_C", 2}});
    aggiungi(tpa, {{"CODICE", QStringLiteral("AS")},
                   {"DESC", QStringLiteral("ASSEGNO")},
                   {"GESTOK", QStringLiteral("V")},
                   {"N_POS", 4},
                   {"MMCC", 99},
                   {"SSSS", 9}});
    tpa.Unlock(0);
    QFile ini(QDir(programma.path()).filePath(QStringLiteral("CONTROLLI/M_GESMOV.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ATTIVA]\r\n_TIPOPAGCAS=1\r\n");
    ini.close();
    FM_GESVFB->close();
    pump();
    ui::openForm(FM_GESVFB);
    ASSERT_NE(FM_GESVFB, nullptr);
    f = FM_GESVFB;
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    showActive(f);

    EXPECT_TRUE(f->PN_PAGAMENTI->isVisible());
    EXPECT_LE(f->minimumSizeHint().height(), ui::kTargetScreen.height());
    EXPECT_EQ(f->PN_PAGAMENTI->button(0)->text(), QStringLiteral("CONTANTI"));
    EXPECT_FALSE(f->PN_PAGAMENTI->button(1)->isEnabled());
    EXPECT_EQ(f->Pagamento_selezionato(), 1);
    f->PN_PAGAMENTI->button(2)->click();
    EXPECT_EQ(f->Pagamento_selezionato(), 3);
    // Its account is not in the chart: a causal posting no goods takes it.
    f->PN_PAGAMENTI->button(3)->click();
    EXPECT_EQ(f->Pagamento_selezionato(), 4);
    f->PN_PAGAMENTI->button(2)->click();
    codice(QStringLiteral("caf"));
    f->PN_CONFERMA->click();
    pump();
    movmag.Refresh();
    ASSERT_EQ(Record_vivi(movmag), 1);
    movmag.Go(1);
    EXPECT_EQ(movmag.GetTrimString("TIPOPAGCAS"), QStringLiteral("BA"));
    EXPECT_EQ(f->Pagamento_selezionato(), 1) << "a new sale starts on the default";
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_EQ(f->Pagamento_selezionato(), 3) << "a stored sale brings its kind";
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join("|").toStdString();

    // A causal that posts the goods refuses a kind whose account is missing.
    modifica(causali, 1, {{"MERCI", QStringLiteral("S")}});
    causali.Unlock(0);
    f->PN_PULIZIA->click();
    pump();
    EXPECT_EQ(f->Pagamento_selezionato(), 1);
    f->PN_PAGAMENTI->button(3)->click();
    EXPECT_EQ(f->Pagamento_selezionato(), 0);
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nIl Codice Contabile \"0099/0009\" relativo all'Incasso è "
                                         "inesistente.\n\nImpossibile da selezionare.")});
}

// A retail sale on the cash register: the departments of the register's
// settings reach the check of the lines, the cash dialog takes the money,
// and the command file goes out as the driver reads it.
TEST_F(VenditaBancoForm, RegisterSaleWritesTheCommandFileAndIsPosted)
{
    aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
    tab_iva.Unlock(0);
    aggiungi(articoli, {{"CODICE", QStringLiteral("PANE")},
                        {"DESC", QStringLiteral("PANE DI GRANO, FRESCO")},
                        {"ALIQUOTA", QStringLiteral("10")},
                        {"PREZZO_1", 2}});
    articoli.Unlock(0);
    const QString cassa = registratore();
    const auto dialogo = Ganci_lib().dialogo_cassa;
    Ganci_lib().dialogo_cassa = Mostra_dialogo_cassa;

    codice(QStringLiteral("CAF"));  // 10,00 + 22 % = 12,20
    codice(QStringLiteral("PANE")); // 2,00 + 10 % = 2,20
    f->DBG_FAT->selectRow(1);
    f->PN_QTA_INC->click(); // two loaves: 4,40
    ASSERT_EQ(cella(1, 1), QStringLiteral("2"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 16,60"));
    QString totale;
    driveModal({[&](QWidget *d) {
        auto *contanti = child<QLineEdit>(d, "AE_CASH");
        totale = contanti->text();
        contanti->setFocus();
        contanti->selectAll();
        type(contanti, QStringLiteral("20"));
        child<QPushButton>(d, "PN_EMETTI")->click();
    }});
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(totale, QStringLiteral("16,6")) << "the dialog offers the sale total";
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    // Prices in cents, quantities with three decimals, the comma of the
    // description blanked; 20,00 given in cash.
    EXPECT_EQ(prendi(cassa, "SCONTR.TXT"), QByteArray("PLUD,C1,N1,P1220,:CAFFE IN GRANI 1KG,Q1.000;\r\n"
                                                      "PLUD,C1,N2,P220,:PANE DI GRANO  FRESCO,Q2.000;\r\n"
                                                      "CASH,V2000;\r\n"
                                                      "OPEN,N1;\r\n"));
    EXPECT_EQ(prendi(cassa, "START.TXT"), QByteArray("GO"));
    movmag.Refresh();
    ASSERT_EQ(Record_vivi(movmag), 1);
    movmag.Go(1);
    EXPECT_EQ(movmag.GetTrimString("TIPO"), QStringLiteral("V"));
    EXPECT_EQ(movmag.GetLong("N_DOCUMENT"), 42);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TGEN"), 16.60);

    // Confirmed again: the receipt is not issued twice (confirmed without
    // it), the sale is posted again.
    ASSERT_TRUE(f->Carica_dati(1));
    driveModal({[](QWidget *d) { child<QPushButton>(d, "PN_SENZA")->click(); }});
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(prendi(cassa, "SCONTR.TXT"), QByteArrayLiteral("<missing>"));
    movmag.Refresh();
    EXPECT_EQ(Record_vivi(movmag), 1);
    Ganci_lib().dialogo_cassa = dialogo;
}

// With the payment kinds in use a sale needs one; on the register the cash
// dialog keeps the kind of the panel chosen, and its card record names it.
TEST_F(VenditaBancoForm, PaymentKindIsNeededAndTheRegisterKeepsIt)
{
    Tabella tpa;
    apriTabella(tpa, QStringLiteral("TAB_TPA"));
    // Its revenue account is not in the chart: it cannot be chosen.
    aggiungi(tpa, {{"CODICE", QStringLiteral("CO")},
                   {"DESC", QStringLiteral("CONTANTI")},
                   {"GESTOK", QStringLiteral("V")},
                   {"N_POS", 1},
                   {"MMCC", 99},
                   {"SSSS", 99}});
    tpa.Unlock(0);
    {
        QFile ini(QDir(programma.path()).filePath(QStringLiteral("CONTROLLI/M_GESMOV.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ATTIVA]\r\n_TIPOPAGCAS=1\r\n");
    }
    riapriGesmov();
    EXPECT_EQ(f->Pagamento_selezionato(), 0);
    codice(QStringLiteral("CAF"));
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts().value(0), QStringLiteral("ATTENZIONE ! Selezionare il Tipo di Pagamento."))
        << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1) << "the sale stays on screen";
    movmag.Refresh();
    EXPECT_EQ(Record_vivi(movmag), 0);

    aggiungi(tpa, {{"CODICE", QStringLiteral("BA")},
                   {"DESC", QStringLiteral("Bancomat")},
                   {"GESTOK", QStringLiteral("V")},
                   {"N_POS", 2},
                   {"SCONTRIN_C", 2}});
    tpa.Unlock(0);
    const QString cassa = registratore("[ATTIVA]\r\n_TIPOPAGCAS=1\r\n");
    ASSERT_EQ(f->Pagamento_selezionato(), 2);
    const auto dialogo = Ganci_lib().dialogo_cassa;
    Ganci_lib().dialogo_cassa = Mostra_dialogo_cassa;
    codice(QStringLiteral("CAF"));
    QStringList attive;
    driveModal({[&](QWidget *d) {
        for (const char *n : {"CY_CONTANTI", "CY_CARTA", "CY_ASSEGNO", "CY_TICKET"})
            if (child<QWidget>(d, n)->isEnabled())
                attive << QString::fromLatin1(n);
        EXPECT_TRUE(child<QCheckBox>(d, "CY_CARTA")->isChecked());
        child<QPushButton>(d, "PN_EMETTI")->click();
    }});
    f->PN_CONFERMA->click();
    pump();
    Ganci_lib().dialogo_cassa = dialogo;
    EXPECT_EQ(attive, QStringList{QStringLiteral("CY_CARTA")}) << "the kind cannot be changed";
    EXPECT_EQ(prendi(cassa, "SCONTR.TXT"), QByteArray("PLUD,C1,N1,P1220,:CAFFE IN GRANI 1KG,Q1.000;\r\n"
                                                      "CARD,:CARTA BANCOMAT;\r\n"
                                                      "OPEN,N1;\r\n"));
    movmag.Refresh();
    ASSERT_EQ(Record_vivi(movmag), 1);
    movmag.Go(1);
    EXPECT_EQ(movmag.GetTrimString("TIPOPAGCAS"), QStringLiteral("BA"));
}

// The header shows each value whole: the widest number, date, account and
// customer name fit the width of their field.
TEST_F(VenditaBancoForm, HeaderFieldsShowTheirWidestValues)
{
    f->resize(ui::kTargetScreen);
    pump();
    auto spazio = [](QWidget *w) {
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            QStyleOptionFrame o;
            o.initFrom(e);
            o.rect = e->rect();
            o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
            // The line edit keeps two pixels each side inside its contents.
            return e->style()
                       ->subElementRect(QStyle::SE_LineEditContents, &o, e)
                       .marginsRemoved(e->textMargins())
                       .width() -
                   4;
        }
        auto *l = static_cast<QLabel *>(w);
        return l->contentsRect().width() - 2 * l->margin();
    };
    struct Caso
    {
        QWidget *campo;
        QString testo;
    } casi[] = {
        {f->AE_NUMERO, QStringLiteral("999999")},
        {f->AE_NUMERO, QStringLiteral("1201")},
        {f->ME_DATA, QStringLiteral("28.08.2028")},
        {f->AE_MMCC, QStringLiteral("9999")},
        {f->AE_SSSS, QStringLiteral("9999")},
        {f->LB_CLIENTE, QStringLiteral("CLIENTE OCCASIONALE")},
        {f->LB_CLIENTE, QStringLiteral("MOBILIFICIO MARCHIGIANO WAGNER")}, // 30 characters
        {f->LB_TIPO, QStringLiteral("SCONTRINO")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.campo->objectName().toStdString() + " " + c.testo.toStdString());
        EXPECT_LE(QFontMetrics(c.campo->font()).horizontalAdvance(c.testo), spazio(c.campo))
            << "width " << c.campo->width();
    }
    EXPECT_LE(f->minimumSizeHint().width(), ui::kTargetScreen.width());
}

TEST_F(VenditaBancoForm, FitsTheScreenAndRefusesWithoutLines)
{
    EXPECT_LE(f->minimumSizeHint().width(), ui::kTargetScreen.width());
    EXPECT_LE(f->minimumSizeHint().height(), ui::kTargetScreen.height());
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(f->findChildren<QPushButton *>(QStringLiteral("PN_CONFERMA")).size(), 1);
    EXPECT_EQ(f->PN_PRODOTTI->count(), 40);
    EXPECT_EQ(f->PN_GRUPPI->count(), 12);
    f->PN_CONFERMA->click();
    EXPECT_EQ(servizi.prompts.texts().value(0), QStringLiteral("ATTENZIONE ! Documento senza dettagli."));
    movmag.Refresh();
    EXPECT_EQ(Record_vivi(movmag), 0);
}

// The kind asked for is checked against its causal: each refusal is told,
// leaves the sale without a kind and nothing can be confirmed; a kind that
// passes offers its number from its own counter.
TEST_F(VenditaBancoForm, KindSwitchChecksTheCausalOfEachKind)
{
    const int anno = QDate::currentDate().year();
    const uint32_t fattura = aggiungi(causali, {{"DESC", QStringLiteral("FATTURA BANCO")},
                                                {"TIPO", QStringLiteral("F")},
                                                {"CLI_FOR", QStringLiteral("C")},
                                                {"CONTA_DC", 2},
                                                {"TIPOCAU", QStringLiteral("TD01")}});
    modifica(tab_auv, 1, {{"AU_NUM2", 57}});
    tab_auv.Unlock(0);
    riapri("N_CAUFAT=" + QByteArray::number(fattura) + "\r\n");
    const int anno_lavoro = Sessione_corrente().Anno_lavoro;
    const QString n = QString::number(fattura);
    struct Caso
    {
        const char *nome;
        Valori causale;
        int anno_lavoro;
        int anno_data;
        QString messaggio; // "" passes
    };
    const QString tipo_errato = QStringLiteral("ATTENZIONE !\n\nCAUSALE N. ") + n +
                                QStringLiteral(" - FATTURA BANCO\n\nTipo Documento : F\nTipo Documento XML : ");
    const std::vector<Caso> casi{
        {"TD01 passes", {}, 2025, anno, {}},
        {"XXXX passes", {{"TIPOCAU", QStringLiteral("XXXX")}}, 2025, anno, {}},
        {"any type before 2021", {{"TIPOCAU", QStringLiteral("TD24")}}, 2020, anno, {}},
        {"TD24 from 2021",
         {{"TIPOCAU", QStringLiteral("TD24")}},
         2025,
         anno,
         tipo_errato + QStringLiteral("TD24\n\nDati incongruenti tra i due riferimenti.")},
        {"blank type from 2021",
         {{"TIPOCAU", QString()}},
         2021,
         anno,
         tipo_errato + QStringLiteral("\n\nDati incongruenti tra i due riferimenti.")},
        {"retail causal",
         {{"TIPO", QStringLiteral("V")}},
         2025,
         anno,
         QStringLiteral("ATTENZIONE !\n\nLa Causale Fattura n° ") + n +
             QStringLiteral(" associata al tipo Documento\n\nselezionato è incongruente.\n\nImpossibile emettere il "
                            "Documento.")},
        {"no counter",
         {{"CONTA_DC", 0}},
         2025,
         anno,
         QStringLiteral("ATTENZIONE !\n\nNella Causale Fattura n° ") + n +
             QStringLiteral("\n\nil Contatore Documento non è stato inizializzato.\n\nImpossibile emettere il "
                            "Documento.")},
        {"year without counters",
         {},
         2025,
         anno - 1,
         QStringLiteral("ATTENZIONE !\n\nNella Tabella Contatori non è stato inizializzato l'anno ") +
             QString::number(anno - 1) + QStringLiteral("\n\nImpossibile emettere il Documento.")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        modifica(causali, fattura,
                 {{"TIPO", QStringLiteral("F")}, {"CONTA_DC", 2}, {"TIPOCAU", QStringLiteral("TD01")}});
        modifica(causali, fattura, c.causale);
        causali.Unlock(0);
        Sessione_corrente().Anno_lavoro = c.anno_lavoro;
        f->Azzera_variabili();
        ASSERT_EQ(f->Tipo_documento(), QStringLiteral("V"));
        EXPECT_TRUE(f->PN_SPUNTA_V->isVisible());
        EXPECT_FALSE(f->PN_SPUNTA_F->isVisible());
        EXPECT_EQ(f->AE_NUMERO->text().trimmed(), QStringLiteral("42")) << "N_SCONTRI + 1";
        EXPECT_EQ(f->AE_SSSS->text().trimmed(), QStringLiteral("99")) << "the walk-in customer";
        f->ME_DATA->setDate(QDate(c.anno_data, 3, 10));
        const qsizetype prima = servizi.prompts.texts().size();
        f->PN_TIPO_F->click();
        EXPECT_TRUE(f->PN_DATICLI->isVisible());
        EXPECT_TRUE(f->AE_SSSS->text().trimmed().isEmpty()) << "an invoice drops the walk-in customer";
        // The tick of the kind taken only; none when refused.
        EXPECT_FALSE(f->PN_SPUNTA_V->isVisible());
        EXPECT_EQ(f->PN_SPUNTA_F->isVisible(), c.messaggio.isEmpty());
        if (c.messaggio.isEmpty()) {
            EXPECT_EQ(servizi.prompts.texts().size(), prima) << servizi.prompts.texts().join(u'|').toStdString();
            EXPECT_EQ(f->Tipo_documento(), QStringLiteral("F"));
            // A tap on the invoice's tick is the way back to the counter sale.
            f->PN_SPUNTA_F->click();
            EXPECT_EQ(f->Tipo_documento(), QStringLiteral("V"));
            EXPECT_TRUE(f->PN_SPUNTA_V->isVisible());
            EXPECT_FALSE(f->PN_SPUNTA_F->isVisible());
            EXPECT_EQ(f->AE_NUMERO->text().trimmed(), QStringLiteral("42"));
            f->PN_SPUNTA_V->click(); // the kind selected: nothing
            EXPECT_EQ(f->Tipo_documento(), QStringLiteral("V"));
            EXPECT_EQ(servizi.prompts.texts().size(), prima) << servizi.prompts.texts().join(u'|').toStdString();
            f->PN_TIPO_F->click();
            ASSERT_EQ(f->Tipo_documento(), QStringLiteral("F"));
            EXPECT_EQ(f->AE_NUMERO->text().trimmed(), QStringLiteral("58")) << "AU_NUM2 + 1";
            EXPECT_EQ(f->LB_NUMDATA->text(), QStringLiteral("numero e data DOCUMENTO"));
            EXPECT_TRUE(f->ED_PARTIVA->isEnabled());
            continue;
        }
        EXPECT_EQ(servizi.prompts.texts().value(prima), c.messaggio);
        EXPECT_EQ(f->Tipo_documento(), QString());
        EXPECT_EQ(f->AE_NUMERO->text().trimmed(), QStringLiteral("42")) << "a refused kind leaves the number";
        EXPECT_FALSE(f->ED_PARTIVA->isEnabled());
        EXPECT_FALSE(f->TB_CLI_SEA->isEnabled());
    }
    // Without a kind the search of stored sales opens nothing.
    int liste = 0;
    for (Lista_documenti l : {Lista_documenti::Fatture, Lista_documenti::Movimenti})
        Ganci_lib().liste_documenti[l] = [&liste](Parametri_lista_documenti &) {
            ++liste;
            return 0;
        };
    f->PN_CERCA->click();
    pump();
    EXPECT_EQ(liste, 0);
    Ganci_lib().liste_documenti[Lista_documenti::Fatture] = {};
    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = {};
    // Without a kind a sale with lines is not confirmed; back to the receipt
    // the walk-in customer comes again.
    codice(QStringLiteral("CAF"));
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Selezionare il Tipo Documento : FATTURA o SCONTRINO"));
    EXPECT_EQ(Record_vivi(movmag), 0);
    f->ME_DATA->setDate(QDate(anno, 3, 10));
    f->PN_TIPO_V->click();
    EXPECT_EQ(f->Tipo_documento(), QStringLiteral("V"));
    EXPECT_EQ(f->LB_NUMDATA->text(), QStringLiteral("numero e data VENDITA"));
    EXPECT_EQ(f->AE_SSSS->text().trimmed(), QStringLiteral("99"));
    EXPECT_FALSE(f->PN_DATICLI->isVisible());
    EXPECT_FALSE(f->PN_EMAIL->isEnabled()) << "no mail for a retail sale";
    Sessione_corrente().Anno_lavoro = anno_lavoro;
}

// A retail sale whose causal is missing tells it at the start and has no
// kind; a causal deleted since is told as missing.
TEST_F(VenditaBancoForm, MissingCausalsAreToldAtTheStart)
{
    riapri("N_CAUVEN=0\r\n");
    EXPECT_EQ(servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE !\n\nIl codice Causale riferito al documento Scontrino Vendita al Dettaglio "
                             "non è specificata\nin M_GESVFB.INI.\n\nImpossibile emettere il Documento."));
    EXPECT_EQ(f->Tipo_documento(), QString());
    servizi.prompts.calls.clear();
    causali.Go(1);
    causali.Delete();
    causali.Commit();
    causali.Unlock(0);
    riapri("N_CAUVEN=1\r\n");
    EXPECT_EQ(servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE !\n\nLa Causale Scontrino Vendita al Dettaglio n° 1 è inesistente in "
                             "Tabella\n\nImpossibile emettere il Documento."));
    EXPECT_EQ(f->Tipo_documento(), QString());
}

// The customer's page: taken by its VAT number, fiscal code or card, its
// name, address and recipient code shown and the inputs closed; "Modifica"
// and "Nuovo" go through the customers form; the information sheet opens
// with NOTECLIENTE.
TEST_F(VenditaBancoForm, CustomerPageTakesTheCustomerByItsCodesAndCard)
{
    const uint32_t fattura = aggiungi(causali, {{"DESC", QStringLiteral("FATTURA BANCO")},
                                                {"TIPO", QStringLiteral("F")},
                                                {"CLI_FOR", QStringLiteral("C")},
                                                {"CONTA_DC", 1}});
    const uint32_t verdi = aggiungi(clienti, {{"MMCC", 1},
                                              {"SSSS", 20},
                                              {"RAG_SOC", QStringLiteral("VERDI SNC")},
                                              {"DE_AGG1", QStringLiteral("DI LUCA")},
                                              {"INDIRIZZO", QStringLiteral("VIA ROMA 1")},
                                              {"CAP", QStringLiteral("47890")},
                                              {"LOCALITA", QStringLiteral("SAN MARINO")},
                                              {"TELEFONO", QStringLiteral("0549 111")},
                                              {"CODISO", QStringLiteral("sm")},
                                              {"COD_PARTIV", QStringLiteral("SM12345")},
                                              {"EMAIL", QStringLiteral("verdi@example.it")},
                                              {"EMAILEC", QStringLiteral("estratti@example.it")},
                                              {"NOTE1", QStringLiteral("PAGA SEMPRE IN CONTANTI")}});
    const uint32_t neri = aggiungi(clienti, {{"MMCC", 1},
                                             {"SSSS", 21},
                                             {"RAG_SOC", QStringLiteral("NERI ANNA")},
                                             {"COD_FISCAL", QStringLiteral("NRENNA80A41H294X")}});
    Tabella carte;
    apriTabella(carte, QStringLiteral("CLICARD"));
    aggiungi(carte, {{"CFIDELITY", QStringLiteral("CARD77")}, {"MMCC", 1}, {"SSSS", 21}});
    aggiungi(carte, {{"CFIDELITY", QStringLiteral("CARD78")}, {"MMCC", 1}, {"SSSS", 55}});
    for (Tabella *t : {&causali, &clienti, &carte})
        t->Unlock(0);
    riapri("N_CAUFAT=" + QByteArray::number(fattura) + "\r\n");
    f->PN_TIPO_F->click();
    ASSERT_EQ(f->Tipo_documento(), QStringLiteral("F"));
    f->PN_DATICLI->click();
    ASSERT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_CLI);

    focusOn(f->ED_PARTIVA);
    type(f->ED_PARTIVA, QStringLiteral("SM12345"));
    press(f->ED_PARTIVA, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->AE_SSSS->text().trimmed(), QStringLiteral("20"));
    EXPECT_EQ(f->LB_RAGSOC->text(), QStringLiteral("VERDI SNC DI LUCA"));
    EXPECT_EQ(f->LB_INDIRIZZO->text(), QStringLiteral("VIA ROMA 1 - 47890 - SAN MARINO\nTel. 0549 111"));
    // A foreign customer without a recipient code.
    EXPECT_EQ(f->PN_CODDEST->text(), QStringLiteral("XXXXXXX"));
    EXPECT_EQ(f->Codice_iso(), QStringLiteral("SM"));
    EXPECT_FALSE(f->ED_PARTIVA->isEnabled());
    EXPECT_FALSE(f->TB_CLI_NEW->isEnabled());
    // The invoice proposes the customer's first address, not ticked.
    EXPECT_TRUE(f->PN_EMAIL->isEnabled());
    EXPECT_EQ(f->ED_EMAIL[0]->text(), QStringLiteral("verdi@example.it"));
    EXPECT_FALSE(f->CY_EMA_1->isChecked());

    // "Modifica" opens the customers form on it and reads it again.
    int aperto = 0;
    uint32_t salvato = 0;
    f->Apri_cliente = [&](int record) {
        aperto = record;
        if (record > 0) {
            modifica(clienti, uint32_t(record), {{"RAG_SOC", QStringLiteral("VERDI SRL")}});
            clienti.Unlock(0);
        }
        return int(salvato);
    };
    f->TB_CLI_GES->click();
    EXPECT_EQ(aperto, int(verdi));
    EXPECT_EQ(f->LB_RAGSOC->text(), QStringLiteral("VERDI SRL DI LUCA"));

    // A card of the customer shown only empties the input; one without its
    // customer is told; another takes its customer.
    f->TB_CLI_RIP->click();
    EXPECT_TRUE(f->AE_SSSS->text().trimmed().isEmpty()) << "an invoice has no walk-in customer";
    EXPECT_TRUE(f->ED_PARTIVA->isEnabled());
    auto carta = [&](const QString &testo) {
        focusOn(f->ED_CARD);
        type(f->ED_CARD, testo);
        press(f->ED_CARD, Qt::Key_Return);
        pump();
    };
    carta(QStringLiteral("card78"));
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nCard Fidelity n° CARD78\n\nCodice Cliente associato : 0001 / 0055\n\n"
                             "Cliente inesistente in tabella."));
    EXPECT_TRUE(f->ED_CARD->text().isEmpty());
    carta(QStringLiteral("card77"));
    EXPECT_EQ(f->AE_SSSS->text().trimmed(), QStringLiteral("21"));
    EXPECT_EQ(f->PN_CODDEST->text(), QStringLiteral("0000000"));
    EXPECT_EQ(f->Codice_iso(), QStringLiteral("IT"));

    // "Nuovo" takes the customer the form saved.
    f->TB_CLI_RIP->click();
    salvato = neri;
    f->TB_CLI_NEW->click();
    EXPECT_EQ(aperto, -1);
    EXPECT_EQ(f->LB_RAGSOC->text(), QStringLiteral("NERI ANNA"));

    // With NOTECLIENTE the information sheet opens when a customer is taken.
    riapri("N_CAUFAT=" + QByteArray::number(fattura) + "\r\n", "NOTECLIENTE=1\r\n");
    f->PN_TIPO_F->click();
    const size_t prima = servizi.prompts.calls.size();
    focusOn(f->ED_CODFIS);
    type(f->ED_CODFIS, QStringLiteral("NRENNA80A41H294X"));
    press(f->ED_CODFIS, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->AE_SSSS->text().trimmed(), QStringLiteral("21"));
    ASSERT_EQ(servizi.prompts.calls.size(), prima + 1);
    EXPECT_EQ(servizi.prompts.calls.back().kind, ui::PromptCall::Information);
    EXPECT_TRUE(servizi.prompts.calls.back().text.contains(QStringLiteral("NERI ANNA")));
}

// The buttons beside the invoice's address fields offer the customer's
// addresses; the one chosen goes into the field of the button pressed.
TEST_F(VenditaBancoForm, AddressButtonsOfferTheCustomersAddresses)
{
    const uint32_t fattura = aggiungi(causali, {{"DESC", QStringLiteral("FATTURA BANCO")},
                                                {"TIPO", QStringLiteral("F")},
                                                {"CLI_FOR", QStringLiteral("C")},
                                                {"CONTA_DC", 1}});
    aggiungi(clienti, {{"MMCC", 1},
                       {"SSSS", 20},
                       {"RAG_SOC", QStringLiteral("VERDI SNC")},
                       {"COD_PARTIV", QStringLiteral("01234567897")},
                       {"EMAILEC", QStringLiteral("Estratti@Example.it")},
                       {"CORTESEEC", QStringLiteral("Ufficio")},
                       {"EMAILPEC", QStringLiteral("verdi@pec.it")}});
    aggiungi(clienti, {{"MMCC", 1},
                       {"SSSS", 21},
                       {"RAG_SOC", QStringLiteral("NERI ANNA")},
                       {"COD_PARTIV", QStringLiteral("12345678903")}});
    for (Tabella *t : {&causali, &clienti})
        t->Unlock(0);
    riapri("N_CAUFAT=" + QByteArray::number(fattura) + "\r\n");
    f->PN_TIPO_F->click();
    f->PN_DATICLI->click();
    auto cliente = [&](const QString &piva) {
        f->TB_CLI_RIP->click();
        focusOn(f->ED_PARTIVA);
        type(f->ED_PARTIVA, piva);
        press(f->ED_PARTIVA, Qt::Key_Return);
        pump();
    };
    cliente(QStringLiteral("01234567897"));
    ASSERT_EQ(f->AE_SSSS->text().trimmed(), QStringLiteral("20"));
    const char *nomi[] = {"BTR_EMA_1", "JvImgBtn1", "JvImgBtn2", "JvImgBtn3", "JvImgBtn4"};
    for (const char *n : nomi)
        EXPECT_EQ(child<QPushButton>(f, n)->toolTip(), QStringLiteral("Email Cliente")) << n;
    child<QPushButton>(f, "JvImgBtn2")->click(); // tag 3
    auto *menu = child<QMenu>(f, "MENUEMAIL");
    QStringList voci;
    for (QAction *a : menu->actions())
        if (a->isVisible())
            voci << a->text();
    EXPECT_EQ(voci,
              (QStringList{QStringLiteral("Estratti@Example.it  < Ufficio >"), QStringLiteral("verdi@pec.it  < >")}));
    menu->actions()[0]->trigger();
    menu->hide();
    EXPECT_EQ(f->ED_EMAIL[2]->text(), QStringLiteral("estratti@example.it"));
    EXPECT_EQ(f->focusWidget(), f->ED_EMAIL[2]);
    EXPECT_EQ(f->ED_EMAIL[0]->maxLength(), 100);

    // A customer without addresses: told, the first field focused.
    cliente(QStringLiteral("12345678903"));
    ASSERT_EQ(f->AE_SSSS->text().trimmed(), QStringLiteral("21"));
    servizi.prompts.calls.clear();
    child<QPushButton>(f, "BTR_EMA_1")->click();
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in anagrafica Cliente.")});
    EXPECT_EQ(f->focusWidget(), f->ED_EMAIL[0]);
}

// The date field completes what is typed and blanks a wrong date.
TEST_F(VenditaBancoForm, DateFieldIsCompletedAndChecked)
{
    f->PN_PULIZIA->click();
    EXPECT_EQ(f->ME_DATA->date(), QDate::currentDate()) << "a new sale is dated today";
    focusOn(f->ME_DATA);
    f->ME_DATA->setText(QStringLiteral("31.02.2025"));
    press(f->ME_DATA, Qt::Key_Return);
    pump();
    EXPECT_TRUE(f->ME_DATA->isEmptyDate());
    EXPECT_FALSE(servizi.prompts.texts().isEmpty());
    codice(QStringLiteral("CAF"));
    const qsizetype prima = servizi.prompts.texts().size();
    f->PN_CONFERMA->click();
    pump();
    EXPECT_GT(servizi.prompts.texts().size(), prima) << "no sale without a date";
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Inserire la data del Documento"));
    EXPECT_TRUE(f->ME_DATA->hasFocus());
    EXPECT_EQ(Record_vivi(movmag), 0);
}

// The number field: the offered number is the counter's next at the save;
// a typed one already used or above the counter is refused with nothing
// stored; a number skipped earlier is kept as typed, the counter untouched.
TEST_F(VenditaBancoForm, TypedReceiptNumberIsKeptOrRefused)
{
    EXPECT_EQ(f->AE_NUMERO->text(), QStringLiteral("42"));
    EXPECT_FALSE(f->AE_NUMERO->isReadOnly());
    codice(QStringLiteral("CAF"));
    f->PN_CONFERMA->click();
    pump();
    ASSERT_EQ(Record_vivi(movmag), 1);
    EXPECT_EQ(f->AE_NUMERO->text(), QStringLiteral("43"));

    codice(QStringLiteral("CAF")); // 12,20
    struct Caso
    {
        const char *numero;
        QString messaggio;
    };
    const Caso casi[] = {
        {"42", QStringLiteral("ATTENZIONE !\n\nIl n° documento selezionato, relativo alla Vendita al Dettaglio, è "
                              "stato\ngià caricato in archivio.\n\nControllare il Movimento n° 1 del 10.03.2025")},
        {"44", QStringLiteral("ATTENZIONE ! N° Documento maggiore di quello esistente in tabella")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.numero);
        servizi.prompts.calls.clear();
        f->ME_DATA->setDate(QDate(2025, 3, 11));
        f->AE_NUMERO->setText(QLatin1String(c.numero));
        f->PN_CONFERMA->click();
        pump();
        EXPECT_EQ(servizi.prompts.texts(), QStringList{c.messaggio});
        EXPECT_EQ(Record_vivi(movmag), 1);
        EXPECT_EQ(f->DBG_FAT->rowCount(), 1) << "the sale stays on screen";
        EXPECT_EQ(QApplication::focusWidget(), f->AE_NUMERO);
    }

    servizi.prompts.calls.clear();
    f->ME_DATA->setDate(QDate(2025, 3, 11));
    f->AE_NUMERO->setText(QStringLiteral("7"));
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(), QStringList());
    movmag.Refresh();
    ASSERT_EQ(Record_vivi(movmag), 2);
    movmag.Go(2);
    EXPECT_EQ(movmag.GetLong("N_DOCUMENT"), 7);
    EXPECT_EQ(movmag.GetLong("N_REGISTRA"), 2);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("TGEN"), 12.20);
    tab_mag.Refresh();
    tab_mag.Go(1);
    EXPECT_EQ(tab_mag.GetLong("N_SCONTRI"), 42);
    EXPECT_EQ(tab_mag.GetLong("N_REGISTRA"), 2);
    EXPECT_EQ(f->AE_NUMERO->text(), QStringLiteral("43"));
}

// Enter and Tab in the inputs: Tab acts as Enter (dropped in the date);
// the line editor goes back to the description where its values end, and
// the description keeps the focus while the values are shut.
TEST_F(VenditaBancoForm, EnterAndTabMoveThroughTheLineEditor)
{
    focusOn(f->ME_DATA);
    press(f->ME_DATA, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATA);

    codice(QStringLiteral("CAF"));
    f->DBG_FAT->selectRow(0);
    f->PN_MODIFICA->click();
    ASSERT_EQ(QApplication::focusWidget(), f->ED_DESC);
    struct Passo
    {
        QWidget *da;
        int tasto;
        QWidget *a;
    };
    const Passo passi[] = {
        {f->ED_DESC, Qt::Key_Return, f->AE_QTA},
        {f->AE_QTA, Qt::Key_Tab, f->AE_PREZZO_RIGA},
        {f->AE_SCONTO2, Qt::Key_Return, f->AE_SCONTOL},
        {f->AE_SCONTOL, Qt::Key_Return, f->ED_DESC}, // the amount is shut on an article line
    };
    for (const Passo &p : passi) {
        SCOPED_TRACE(p.da->objectName().toStdString());
        focusOn(p.da);
        press(p.da, p.tasto);
        EXPECT_EQ(QApplication::focusWidget(), p.a);
    }
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1) << "Tab in the editor adds no line";

    // A comment line: no values, the description keeps the focus.
    f->PN_LIBERA->click();
    pump();
    ASSERT_EQ(QApplication::focusWidget(), f->ED_DESC);
    press(f->ED_DESC, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_DESC);

    // Without the price input the quantity goes back to the description.
    riapri("PREZZO=0\r\n");
    codice(QStringLiteral("CAF"));
    f->DBG_FAT->selectRow(0);
    f->PN_MODIFICA->click();
    ASSERT_FALSE(f->AE_PREZZO_RIGA->isEnabled());
    focusOn(f->AE_QTA);
    press(f->AE_QTA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_DESC);
}

// The table-service label and the list menu move the article lines to
// another list; a scale line keeps its price; the list of the sale is stored.
TEST_F(VenditaBancoForm, PriceListOfTheSaleChangesThroughLabelAndMenu)
{
    modifica(articoli, a1, {{"PREZZO_2", 15}});
    articoli.Unlock(0);
    riapri({}, "LISTSUP=2\r\nP_COD=14877\r\nP_LEN=5\r\nP_PIM=8\r\nP_PLE=5\r\n");
    ASSERT_TRUE(f->LB_LISSUP->isVisible());
    EXPECT_EQ(f->LB_LISSUP->text(), QStringLiteral("supplemento listino servizio al tavolo"));
    EXPECT_TRUE(f->LB_PRODOTTI->text().startsWith(QStringLiteral("PRODOTTI IN VENDITA  -  LISTINO N° 1")));
    EXPECT_TRUE(f->LB_PRODOTTI->text().endsWith(QStringLiteral("( prezzi ivati )")));
    // Without MODIFICALISTINO only the base and the table-service lists.
    auto voce = [&](int n) {
        return f->MENU_LISTINO->findChild<QAction *>(QStringLiteral("MENU_%1").arg(n, 2, 10, QLatin1Char('0')));
    };
    ASSERT_NE(voce(1), nullptr);
    EXPECT_TRUE(voce(1)->isEnabled());
    EXPECT_TRUE(voce(2)->isEnabled());
    EXPECT_FALSE(voce(3)->isEnabled());

    codice(QStringLiteral("CAF"));           // 10,00 + 22 % = 12,20
    codice(QStringLiteral("1487740005301")); // 5,30 from the bar code
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 17,50"));
    f->LB_LISSUP->click();
    // 15,00 + 22 % = 18,30; with the scale line 23,60.
    EXPECT_EQ(f->Listino_corrente(), 2);
    EXPECT_EQ(cella(0, 2), QStringLiteral("18,30"));
    EXPECT_EQ(cella(1, 4), QStringLiteral("5,30"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 23,60"));
    EXPECT_EQ(f->LB_LISSUP->text(), QStringLiteral("ripristino listino base"));
    EXPECT_TRUE(f->LB_PRODOTTI->text().startsWith(QStringLiteral("PRODOTTI IN VENDITA  -  LISTINO N° 2")));

    // List 1 on the current line only: the sale stays on list 2.
    f->DBG_FAT->selectRow(0);
    servizi.prompts.answers = {1};
    voce(1)->trigger();
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Dcoumento "));
    EXPECT_EQ(cella(0, 2), QStringLiteral("12,20"));
    EXPECT_EQ(f->Listino_corrente(), 2);
    // "Annulla selezione" changes nothing.
    servizi.prompts.answers = {3};
    voce(1)->trigger();
    EXPECT_EQ(cella(0, 2), QStringLiteral("12,20"));
    // List 2 on every line again, then confirmed.
    servizi.prompts.answers = {2};
    voce(2)->trigger();
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 23,60"));
    f->PN_CONFERMA->click();
    pump();
    ASSERT_EQ(Record_vivi(movmag), 1) << servizi.prompts.texts().join(u'|').toStdString();
    movmag.Go(1);
    EXPECT_EQ(movmag.GetInteger("LISTINO"), 2);
    movdet.Refresh();
    movdet.Go(1);
    EXPECT_EQ(movdet.GetTrimString("ARTICOLO"), QStringLiteral("CAF"));
    EXPECT_DOUBLE_EQ(movdet.GetDouble("PREZZO"), 15);
    // A new sale is back on the base list; a stored one keeps its list
    // and refuses a change.
    EXPECT_EQ(f->Listino_corrente(), 1);
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_EQ(f->Listino_corrente(), 2);
    f->LB_LISSUP->click();
    EXPECT_EQ(f->Listino_corrente(), 2);
}

// The line keys: free goods and warranty leave the totals and exclude each
// other, the editor changes description, quantity, price or amount, a
// comment line stores only its text; what is confirmed is read back.
TEST_F(VenditaBancoForm, LineKeysEditorCommentFreeGoodsAndWarranty)
{
    codice(QStringLiteral("CAF")); // 12,20
    codice(QStringLiteral("CAF")); // 12,20
    ASSERT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 24,40"));
    f->DBG_FAT->selectRow(0);
    f->PN_SCONTOMERCE->click();
    EXPECT_EQ(cella(0, 4), QStringLiteral("sconto merce"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 12,20"));
    f->PN_GARANZIA->click(); // not on free goods
    EXPECT_EQ(cella(0, 4), QStringLiteral("sconto merce"));
    f->PN_SCONTOMERCE->click(); // twice: the line as it was
    EXPECT_EQ(cella(0, 4), QStringLiteral("12,20"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 24,40"));
    f->PN_GARANZIA->click();
    EXPECT_EQ(cella(0, 4), QStringLiteral("garanzia"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 12,20"));
    f->PN_SCONTOMERCE->click(); // not under warranty
    EXPECT_EQ(cella(0, 4), QStringLiteral("garanzia"));
    f->PN_GARANZIA->click();
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 24,40"));

    // The editor is closed until "modifica riga".
    f->DBG_FAT->selectRow(1);
    EXPECT_FALSE(f->PN_ARTICOLO->isEnabled());
    EXPECT_EQ(f->AE_PREZZO_RIGA->text().trimmed(), QStringLiteral("12,20"));
    auto salva = [&](const QString &desc, const QString &qta, const QString &prezzo, const QString &importo) {
        f->PN_MODIFICA->click();
        EXPECT_TRUE(f->PN_ARTICOLO->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), f->ED_DESC);
        if (!desc.isEmpty())
            f->ED_DESC->setText(desc);
        if (!qta.isEmpty())
            f->AE_QTA->setText(qta);
        if (!prezzo.isEmpty())
            f->AE_PREZZO_RIGA->setText(prezzo);
        if (!importo.isEmpty())
            f->AE_IMPORTO_RIGA->setText(importo);
        f->PN_SALVA_MOD->click();
        pump();
    };
    // Three at 12,20 = 36,60.
    salva(QStringLiteral("CAFFE MACINATO"), QStringLiteral("3"), {}, {});
    EXPECT_EQ(cella(1, 0), QStringLiteral("CAFFE MACINATO"));
    EXPECT_EQ(cella(1, 4), QStringLiteral("36,60"));
    EXPECT_FALSE(f->PN_ARTICOLO->isEnabled());
    // 11,00 with VAT: net 11,00 / 1,22 = 9,0164, 3 x 11,00 = 33,00.
    salva({}, {}, QStringLiteral("11,00"), {});
    EXPECT_EQ(cella(1, 2), QStringLiteral("11,00"));
    EXPECT_EQ(cella(1, 4), QStringLiteral("33,00"));
    // The amount alone: 30,00 / 3 = 10,00 each, net 10,00 / 1,22 = 8,1967.
    salva({}, {}, {}, QStringLiteral("30,00"));
    EXPECT_EQ(cella(1, 2), QStringLiteral("10,00"));
    EXPECT_EQ(cella(1, 4), QStringLiteral("30,00"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 42,20"));
    // Quantity 0 is refused and nothing changes.
    salva({}, QStringLiteral("0"), {}, {});
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE !\n\nSpecificare la QTA'."));
    EXPECT_EQ(cella(1, 4), QStringLiteral("30,00"));

    // A comment line: the values closed, its text only.
    f->PN_LIBERA->click();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 3);
    EXPECT_TRUE(f->PN_ARTICOLO->isEnabled());
    EXPECT_FALSE(f->PN_VALORI->isEnabled());
    f->ED_DESC->setText(QStringLiteral("CONSEGNA A DOMICILIO"));
    f->PN_SALVA_MOD->click();
    pump();
    EXPECT_EQ(cella(2, 0), QStringLiteral("CONSEGNA A DOMICILIO"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 42,20"));

    f->PN_CONFERMA->click();
    pump();
    ASSERT_EQ(Record_vivi(movmag), 1) << servizi.prompts.texts().join(u'|').toStdString();
    movdet.Refresh();
    QStringList righe;
    for (uint32_t r = 1; r <= movdet.RecCount(); ++r) {
        movdet.Go(r);
        if (!movdet.IsDeleted())
            righe << movdet.GetTrimString("ARTICOLO") + QLatin1Char('|') + movdet.GetTrimString("DESC") +
                         QLatin1Char('|') + QString::number(movdet.GetDouble("QTA")) + QLatin1Char('|') +
                         QString::number(movdet.GetDouble("PREZZO"));
    }
    EXPECT_EQ(righe,
              (QStringList{QStringLiteral("CAF|CAFFE IN GRANI 1KG|1|10"), QStringLiteral("CAF|CAFFE MACINATO|3|8.1967"),
                           QStringLiteral(".3|CONSEGNA A DOMICILIO|0|0")}));
}

// The current line in the editor: its code and bar code, the price
// button's caption, the delete button's colour; the grid's colours of the
// current row and of deleted and comment lines.
TEST_F(VenditaBancoForm, LineEditorAndGridColoursFollowTheCurrentLine)
{
    // The rounding charge comes from a panel (a typed code is an article).
    aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G01")},
                        {"NPOS", 2},
                        {"TIPO", QStringLiteral("V")},
                        {"ARTICOLO", QStringLiteral("ARR")},
                        {"QTADEF", 1}});
    bancoart.Unlock(0);
    riapri({});
    codice(QStringLiteral("40"));
    codice(QStringLiteral("CAF"));
    f->PN_PRODOTTI->button(1)->click();
    pump();
    f->PN_LIBERA->click();
    f->ED_DESC->setText(QStringLiteral("NOTA"));
    f->PN_SALVA_MOD->click();
    pump();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 4);
    f->DBG_FAT->selectRow(1);
    f->PN_ELIMINA->click();
    pump();
    EXPECT_TRUE(f->DBG_FAT->isRowHidden(1)) << "a deleted line leaves the grid";
    EXPECT_EQ(f->DBG_FAT->currentRow(), 2) << "the next line becomes current";

    const QColor giallo(255, 255, 187), grigio(234, 234, 234), rosa(255, 196, 225), verde(194, 254, 180);
    auto sfondo = [&](int riga, int colonna) { return f->DBG_FAT->item(riga, colonna)->background().color(); };
    auto stileElimina = [&] { return f->PN_ELIMINA->styleSheet(); };
    struct Caso
    {
        int riga;
        const char *pannello, *pulsante;
        const char *elimina; // colour of "elimina riga"
    } casi[] = {
        {0, "  40 - 1487740000007", "modifica prezzo", "#fca7a9"},
        {1, "  CAF - ", "modifica prezzo", "#c8dbd0"},  // deleted
        {2, "  ARR - ", "modifica importo", "#fca7a9"}, // charge by amount
        {3, "  .3 - ", "modifica prezzo", "#fca7a9"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.riga);
        f->DBG_FAT->setCurrentCell(c.riga, 2);
        EXPECT_EQ(f->PN_CODICE->text(), QString::fromLatin1(c.pannello));
        EXPECT_EQ(f->PN_PREZZO->text(), QString::fromLatin1(c.pulsante));
        EXPECT_TRUE(stileElimina().contains(QLatin1String(c.elimina))) << stileElimina().toStdString();
    }
    // Current row 3 (the comment), focused cell in column 2.
    EXPECT_EQ(sfondo(3, 2), grigio);
    EXPECT_EQ(sfondo(3, 0), giallo);
    EXPECT_EQ(sfondo(3, 1), verde);
    EXPECT_EQ(sfondo(1, 0), rosa);
    EXPECT_EQ(f->DBG_FAT->item(0, 1)->background().style(), Qt::NoBrush);
    // The deleted line current: pink but for its first column and focused cell.
    f->DBG_FAT->setCurrentCell(1, 3);
    EXPECT_EQ(sfondo(1, 0), giallo);
    EXPECT_EQ(sfondo(1, 2), rosa);
    EXPECT_EQ(sfondo(1, 3), grigio);
    EXPECT_EQ(sfondo(3, 0), verde);
    EXPECT_EQ(sfondo(3, 2), verde);
    EXPECT_EQ(f->DBG_FAT->item(2, 2)->background().style(), Qt::NoBrush);
}

// An invoice shows the net price with its decimal zeros dropped; the price
// key opens the calculator at two decimals, as for a counter sale.
TEST_F(VenditaBancoForm, InvoicePriceInTheGridAndInTheCalculator)
{
    const uint32_t fattura = aggiungi(causali, {{"DESC", QStringLiteral("FATTURA BANCO")},
                                                {"TIPO", QStringLiteral("F")},
                                                {"CLI_FOR", QStringLiteral("C")},
                                                {"CONTA_DC", 2},
                                                {"TIPOCAU", QStringLiteral("TD01")}});
    causali.Unlock(0);
    aggiungi(articoli, {{"CODICE", QStringLiteral("NET")},
                        {"DESC", QStringLiteral("ARTICOLO NETTO")},
                        {"ALIQUOTA", QStringLiteral("22")},
                        {"PREZZO_1", 12.5}});
    articoli.Unlock(0);
    riapri("PREZZO=1\r\nN_CAUFAT=" + QByteArray::number(fattura) + "\r\n");
    const int anno_lavoro = Sessione_corrente().Anno_lavoro;
    Sessione_corrente().Anno_lavoro = 2025;
    f->Azzera_variabili();
    f->ME_DATA->setDate(QDate(QDate::currentDate().year(), 3, 10));
    f->PN_TIPO_F->click();
    ASSERT_EQ(f->Tipo_documento(), QStringLiteral("F")) << servizi.prompts.texts().join(u'|').toStdString();
    codice(QStringLiteral("NET"));
    codice(QStringLiteral("CAF"));
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2);
    EXPECT_EQ(cella(0, 2), QStringLiteral("12,5"));
    EXPECT_EQ(cella(1, 2), QStringLiteral("10"));
    f->DBG_FAT->setCurrentCell(0, 2);
    f->PN_PREZZO->click();
    ASSERT_TRUE(f->PN_CALCOLA->isVisible());
    EXPECT_EQ(f->PN_CALCOLA->text(), QStringLiteral("12,50"));
    f->PN_CALCOLA->findChild<QPushButton *>(QStringLiteral("PN_CAL_NO"))->click();
    EXPECT_DOUBLE_EQ(f->AE_PREZZO_RIGA->value(), 12.5);
    // Back to the counter sale, the editor shows the line's VAT-inclusive price.
    f->PN_SPUNTA_F->click();
    ASSERT_EQ(f->Tipo_documento(), QStringLiteral("V"));
    EXPECT_EQ(f->DBG_FAT->currentRow(), 0);
    EXPECT_DOUBLE_EQ(f->AE_PREZZO_RIGA->value(), 15.25);
    Sessione_corrente().Anno_lavoro = anno_lavoro;
}

// A counter sale's price key takes a VAT-inclusive price; 0 is refused and
// the calculator stays open.
TEST_F(VenditaBancoForm, CalculatorPriceOfACounterSaleLine)
{
    codice(QStringLiteral("CAF")); // 12,20 at 22 %
    codice(QStringLiteral("CAF"));
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2);
    f->DBG_FAT->setCurrentCell(1, 2);
    calcolatrice(f->PN_PREZZO, QStringLiteral("0"));
    EXPECT_EQ(servizi.prompts.texts().value(0), QStringLiteral("ATTENZIONE ! Specificare il Prezzo."));
    ASSERT_TRUE(f->PN_CALCOLA->isVisible());
    for (QChar c : QStringLiteral("C15"))
        f->PN_CALCOLA->press(QString(c));
    f->PN_CALCOLA->findChild<QPushButton *>(QStringLiteral("PN_CAL_OK"))->click();
    pump();
    EXPECT_FALSE(f->PN_CALCOLA->isVisible());
    EXPECT_EQ(cella(1, 2), QStringLiteral("15,00"));
    EXPECT_EQ(cella(1, 4), QStringLiteral("15,00"));
    EXPECT_EQ(cella(0, 4), QStringLiteral("12,20")) << "the other line untouched";
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 27,20"));
}

// The calculator's value goes through the line editor: on an invoice a
// charge given as an amount takes it as its net amount.
TEST_F(VenditaBancoForm, InvoiceChargeAmountFromTheCalculatorIsNet)
{
    const uint32_t fattura = aggiungi(causali, {{"DESC", QStringLiteral("FATTURA BANCO")},
                                                {"TIPO", QStringLiteral("F")},
                                                {"CLI_FOR", QStringLiteral("C")},
                                                {"CONTA_DC", 2},
                                                {"TIPOCAU", QStringLiteral("TD01")}});
    causali.Unlock(0);
    // The rounding code as a charge of rate 22, on a panel (a typed code is
    // an article).
    modifica(artvar, arrotondamento, {{"ALIQUOTA", QStringLiteral("22")}});
    aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G01")},
                        {"NPOS", 2},
                        {"TIPO", QStringLiteral("V")},
                        {"ARTICOLO", QStringLiteral("ARR")},
                        {"QTADEF", 1}});
    bancoart.Unlock(0);
    riapri("PREZZO=1\r\nN_CAUFAT=" + QByteArray::number(fattura) + "\r\n");
    const int anno_lavoro = Sessione_corrente().Anno_lavoro;
    Sessione_corrente().Anno_lavoro = 2025;
    f->Azzera_variabili();
    f->ME_DATA->setDate(QDate(QDate::currentDate().year(), 3, 10));
    f->PN_TIPO_F->click();
    ASSERT_EQ(f->Tipo_documento(), QStringLiteral("F")) << servizi.prompts.texts().join(u'|').toStdString();
    f->PN_PRODOTTI->button(1)->click();
    pump();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    f->DBG_FAT->setCurrentCell(0, 2);
    EXPECT_EQ(f->PN_PREZZO->text(), QStringLiteral("modifica importo"));
    calcolatrice(f->PN_PREZZO, QStringLiteral("10"));
    EXPECT_FALSE(f->PN_CALCOLA->isVisible());
    // 10,00 net, 12,20 with VAT: the invoice's total.
    EXPECT_EQ(cella(0, 4), QStringLiteral("10,00"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 12,20"));
    Sessione_corrente().Anno_lavoro = anno_lavoro;
}

// A click on the VAT cell offers the register departments' codes: the
// VAT-inclusive price stays, the net one follows the new rate.
TEST_F(VenditaBancoForm, VatCellChangesTheLinesDepartment)
{
    aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
    tab_iva.Unlock(0);
    QFile ini(QDir(programma.path()).filePath(QStringLiteral("CONTROLLI/M_GESMOV.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ECR]\r\n_REPARTON1=22\r\n_REPARTON3=10\r\n");
    ini.close();
    riapriGesmov();                // the register's keys are read at show
    codice(QStringLiteral("CAF")); // 12,20 at 22 %
    auto clicIva = [&] {
        const QRect cella_iva = f->DBG_FAT->visualItemRect(f->DBG_FAT->item(0, 5));
        QMouseEvent giu(QEvent::MouseButtonPress, cella_iva.center(),
                        f->DBG_FAT->viewport()->mapToGlobal(cella_iva.center()), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QMouseEvent su(QEvent::MouseButtonRelease, cella_iva.center(),
                       f->DBG_FAT->viewport()->mapToGlobal(cella_iva.center()), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(f->DBG_FAT->viewport(), &giu);
        QApplication::sendEvent(f->DBG_FAT->viewport(), &su);
        pump();
    };
    servizi.prompts.answers = {1}; // " annulla "
    clicIva();
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("ATTENZIONE ! VARIAZIONE REPARTO IVA"));
    EXPECT_EQ(servizi.prompts.calls.back().captions,
              (QStringList{QStringLiteral(" annulla "), QStringLiteral(" Codice 22 "), QStringLiteral(" Codice 10 ")}));
    EXPECT_EQ(cella(0, 5), QStringLiteral("22"));
    servizi.prompts.answers = {3}; // " Codice 10 "
    clicIva();
    EXPECT_EQ(cella(0, 5), QStringLiteral("10"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 12,20"));
    f->PN_CONFERMA->click();
    pump();
    movdet.Refresh();
    movdet.Go(1);
    EXPECT_EQ(movdet.GetTrimString("IVA"), QStringLiteral("10"));
    // 12,20 / 1,10 = 11,0909.
    EXPECT_DOUBLE_EQ(movdet.GetDouble("PREZZO"), 11.0909);
}

// Several articles chosen in the list: the one it rests on first, the
// others through the clipboard at the quantity keys' step, priced by the
// list; the grid goes back to the first.
TEST_F(VenditaBancoForm, SeveralArticlesChosenInTheList)
{
    f->Tocca_prodotto(1); // CAFFE at its panel's quantity 2: the step is 2
    ASSERT_EQ(f->DBG_FAT->rowCount(), 1);
    // The list rests on CAF with 40 chosen too.
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &p) {
        p.codici_scelti = QStringLiteral("CAF").leftJustified(22) + QStringLiteral("40").leftJustified(22);
        p.record_scelti = QStringLiteral("%1  %2  ").arg(a1, 6, 10, QLatin1Char('0')).arg(a2, 6, 10, QLatin1Char('0'));
        t.Go(a1);
        return int(a1);
    };
    f->TB_RICPRO->click();
    pump();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 3) << servizi.prompts.texts().join(u'|').toStdString();
    // CAF once from the list (1 x 12,20), 40 at the step (2 x 1,22).
    EXPECT_EQ(cella(1, 0), QStringLiteral("CAFFE IN GRANI 1KG"));
    EXPECT_EQ(cella(1, 1), QStringLiteral("1"));
    EXPECT_EQ(cella(2, 0), QStringLiteral("FORMAGGIO A PESO"));
    EXPECT_EQ(cella(2, 1), QStringLiteral("2"));
    EXPECT_EQ(cella(2, 4), QStringLiteral("2,44"));
    EXPECT_EQ(f->DBG_FAT->currentRow(), 1);
    // 24,40 + 12,20 + 2,44.
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 39,04"));
}

// Keys of the sale grid on an article line: Ctrl+A the articles form on
// its record, Ctrl+N its notes; a comment line takes neither.
TEST_F(VenditaBancoForm, GridKeysOpenTheArticleAndItsNotes)
{
    Tabella note;
    apriTabella(note, QStringLiteral("ARTNOTE"));
    aggiungi(note, {{"CODICE", QStringLiteral("CAF")}, {"NOTE_A", QStringLiteral("TOSTATURA MEDIA")}});
    note.Unlock(0);
    int aperto = 0;
    f->Apri_articolo = [&](int record) { aperto = record; };
    codice(QStringLiteral("CAF"));
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(aperto, int(a1));
    press(f->DBG_FAT, Qt::Key_N, Qt::ControlModifier);
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.back().kind, ui::PromptCall::Information);
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("TOSTATURA MEDIA"));
    f->PN_LIBERA->click();
    aperto = 0;
    const size_t chiamate = servizi.prompts.calls.size();
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_A, Qt::ControlModifier);
    press(f->DBG_FAT, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(aperto, 0);
    EXPECT_EQ(servizi.prompts.calls.size(), chiamate);
}

TEST_F(VenditaBancoForm, GroupPageAndSettingsPageSave)
{
    f->PN_MODGRU_PRO->click();
    ASSERT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_MOD);
    EXPECT_FALSE(f->PN_CONFERMA->isEnabled()) << "the sale waits while the page is open";
    EXPECT_EQ(f->ED_GRUPPO->text(), QStringLiteral("BAR"));
    EXPECT_EQ(f->DBG_PRO->item(0, 2)->text(), QStringLiteral("CAF"));
    f->ED_GRUPPO->setText(QStringLiteral("CAFFETTERIA"));
    // The second position takes 40 from the articles list, half a unit a touch.
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &) {
        t.Go(a2);
        return int(a2);
    };
    servizi.prompts.answers = {1};
    f->DBG_PRO->setFocus();
    f->DBG_PRO->setCurrentCell(1, 2);
    windowKey(f->DBG_PRO, Qt::Key_Return);
    f->DBG_PRO->setCurrentCell(1, 4);
    tastiFinestra(QStringLiteral("FORMAGGIO\n0,5\n"));
    f->dxTS_MOD->findChild<QPushButton *>(QStringLiteral("PN_SALVA_GRU"))->click();
    pump();
    ASSERT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_PRO);
    EXPECT_TRUE(f->PN_CONFERMA->isEnabled());
    EXPECT_EQ(f->PN_GRUPPI->button(0)->text(), QStringLiteral("CAFFETTERIA"));
    EXPECT_TRUE(f->PN_PRODOTTI->button(1)->text().startsWith(QStringLiteral("FORMAGGIO\n")));
    EXPECT_FALSE(f->PN_PRODOTTI->button(1)->text().section(u'\n', 1).isEmpty());
    // Stored: forty positions of G01 (no two of one), the caption.
    bancoart.Refresh();
    std::map<int, QString> g;
    for (uint32_t r = 1; r <= bancoart.RecCount(); ++r) {
        bancoart.Go(r);
        if (!bancoart.IsDeleted() && bancoart.GetTrimString("TIPOPRO") == u"G01") {
            EXPECT_EQ(g.count(bancoart.GetInteger("NPOS")), 0u);
            g[bancoart.GetInteger("NPOS")] = bancoart.GetTrimString("ARTICOLO");
            if (bancoart.GetInteger("NPOS") == 2) {
                EXPECT_DOUBLE_EQ(bancoart.GetDouble("QTADEF"), 0.5);
            }
        }
    }
    EXPECT_EQ(g.size(), 40u);
    EXPECT_EQ(g[1], QStringLiteral("CAF"));
    EXPECT_EQ(g[2], QStringLiteral("40"));
    bancotip.Refresh();
    bancotip.Go(1);
    EXPECT_EQ(bancotip.GetTrimString("DESC"), QStringLiteral("CAFFETTERIA"));

    // The settings page shows the file and writes it back; the form closes.
    f->PN_CONFIGURA->click();
    ASSERT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_CONF);
    EXPECT_EQ(f->ED_CODICEARR->text(), QStringLiteral("ARR"));
    EXPECT_EQ(f->ED_P_COD->text(), QStringLiteral("14877"));
    EXPECT_EQ(f->LB_UTENTE->text(), QStringLiteral("Dati Utente  -  MARIO"));
    // The invoice causal through its lookup.
    const uint32_t fattura = aggiungi(causali, {{"DESC", QStringLiteral("FATTURA BANCO")},
                                                {"TIPO", QStringLiteral("F")},
                                                {"CLI_FOR", QStringLiteral("C")},
                                                {"CONTA_DC", 1}});
    modifica(causali, fattura, {{"CODICE", int(fattura)}});
    causali.Unlock(0);
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        t.Go(fattura);
        return int(fattura);
    };
    auto *causale = f->dxTS_CONF->findChild<QToolButton *>(QStringLiteral("BTR_N_CAUFAT"));
    ASSERT_NE(causale, nullptr);
    windowClick(causale, causale->rect().center());
    pump();
    f->CB_PREZZO->setCurrentIndex(1);
    f->dxTS_CONF->findChild<QPushButton *>(QStringLiteral("PN_SALVA_CONF"))->click();
    pump();
    EXPECT_EQ(FM_GESVFB, nullptr);
    const Impostazioni_banco s = Leggi_impostazioni_banco(TFM_GESVFB::File_impostazioni(), QStringLiteral("MARIO"));
    EXPECT_EQ(s.causale_fattura, int(fattura));
    EXPECT_TRUE(s.modifica_valori);
    EXPECT_EQ(s.codice_arrotondamento, QStringLiteral("ARR"));
    EXPECT_EQ(s.mmcc_occasionale, 1);
    EXPECT_EQ(s.ssss_occasionale, 99);
}

// The group buttons follow BANCOTIP: a group without its record has no
// caption, hint nor tag and can still be touched; the group of the first
// record of a group is shown first. The header "GRUPPI" opens the group page.
TEST_F(VenditaBancoForm, GroupButtonsFollowTheGroupRecords)
{
    modifica(bancotip, 1, {{"CODICE", QStringLiteral("G13")}});
    aggiungi(bancotip, {{"CODICE", QStringLiteral("G04")}, {"DESC", QStringLiteral("VINI")}});
    aggiungi(bancotip, {{"CODICE", QStringLiteral("G02")}, {"DESC", QStringLiteral("DOLCI")}});
    bancotip.Unlock(0);
    riapri({});
    EXPECT_EQ(f->Gruppo_corrente(), 4);
    struct Atteso
    {
        int gruppo;
        const char *testo, *hint;
        int tag;
    };
    for (const Atteso a :
         {Atteso{1, "", "", 0}, Atteso{2, "DOLCI", "G02", 1}, Atteso{4, "VINI", "G04", 1}, Atteso{12, "", "", 0}}) {
        QPushButton *b = f->PN_GRUPPI->button(a.gruppo - 1);
        EXPECT_EQ(b->text(), QString::fromLatin1(a.testo)) << a.gruppo;
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(a.hint)) << a.gruppo;
        EXPECT_EQ(b->property("tag").toInt(), a.tag) << a.gruppo;
    }
    // G01 has no record: its panels are still shown on a touch.
    windowClick(f->PN_GRUPPI->button(0), f->PN_GRUPPI->button(0)->rect().center());
    pump();
    EXPECT_EQ(f->Gruppo_corrente(), 1);
    EXPECT_TRUE(f->PN_PRODOTTI->button(0)->text().startsWith(QStringLiteral("CAFFE")));
    // A panel's hint is its kind and quantity per touch, its tag the article's record.
    QPushButton *caffe = f->PN_PRODOTTI->button(0), *vuoto = f->PN_PRODOTTI->button(1);
    EXPECT_EQ(caffe->toolTip(), QStringLiteral("A-2"));
    EXPECT_EQ(caffe->property("tag").toInt(), int(a1));
    EXPECT_EQ(vuoto->toolTip(), QStringLiteral("1"));
    EXPECT_EQ(vuoto->property("tag").toInt(), 0);
    // White while pressed, its own colour again when released.
    QWindow *win = f->windowHandle();
    const QPoint punto = caffe->mapTo(f, caffe->rect().center());
    qt_handleMouseEvent(win, punto, win->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, 1);
    pump();
    EXPECT_TRUE(caffe->styleSheet().contains(QStringLiteral("#ffffff"))) << caffe->styleSheet().toStdString();
    qt_handleMouseEvent(win, punto, win->mapToGlobal(punto), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, 2);
    pump();
    EXPECT_TRUE(caffe->styleSheet().contains(QStringLiteral("#ff0000"))) << caffe->styleSheet().toStdString();
    EXPECT_EQ(f->PN_MODGRU_PRO->text(), QStringLiteral("GRUPPI"));
    windowClick(f->PN_MODGRU_PRO, f->PN_MODGRU_PRO->rect().center());
    pump();
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_MOD);
    EXPECT_EQ(f->ED_GRUPPO->text(), QString());
}

// The settings page reads the file again into the form, shows the codes
// with their descriptions and takes them only through their lookups: the
// payment terms of one instalment, a walk-in customer with both codes (none
// empties the fields), the invoice and the sale causals of their kinds. A
// supplement list of 0 is shown as list 1.
TEST_F(VenditaBancoForm, SettingsPageLookupsAndDescriptions)
{
    Tabella condpag;
    apriTabella(condpag, QStringLiteral("CONDPAG"));
    const uint32_t rimessa = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}, {"TIPO1", 1}});
    aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIBA 30 60")}, {"TIPO1", 2}, {"TIPO2", 2}});
    const uint32_t contanti = aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("CONTANTI")}, {"TIPO1", 0}});
    aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("CONTANTI E RIBA")}, {"TIPO1", 0}, {"TIPO2", 2}});
    condpag.Unlock(0);
    const auto causale = [&](const char *desc, const char *tipo, const char *cli_for, int conta) {
        const uint32_t r = aggiungi(causali, {{"DESC", QString::fromLatin1(desc)},
                                              {"TIPO", QString::fromLatin1(tipo)},
                                              {"CLI_FOR", QString::fromLatin1(cli_for)},
                                              {"CONTA_DC", conta}});
        modifica(causali, r, {{"CODICE", int(r)}});
        return r;
    };
    modifica(causali, 1, {{"CODICE", 1}});
    const uint32_t fattura = causale("FATTURA BANCO", "F", "C", 1);
    causale("FATTURA SENZA CONTABILE", "F", "C", 0);
    causale("FATTURA FORNITORE", "F", "F", 1);
    const uint32_t vendita2 = causale("VENDITA BAR", "V", "C", 0);
    causale("CARICO", "C", "F", 0);
    causali.Unlock(0);
    const uint32_t bianchi = aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("BIANCHI")}});
    const uint32_t mastro = aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 0}, {"RAG_SOC", QStringLiteral("MASTRO")}});
    clienti.Unlock(0);
    riapri("N_CAUFAT=" + QByteArray::number(fattura) + "\r\n", "PAGAMENTO=" + QByteArray::number(rimessa) + "\r\n");

    // The file changed since the show reaches the running form.
    IniFile conf;
    ASSERT_TRUE(conf.load(TFM_GESVFB::File_impostazioni().toStdString()));
    conf.writeString(QStringLiteral("DATI"), QStringLiteral("CODICEARR"), QStringLiteral("ARRX"));
    conf.writeString(QStringLiteral("DATI"), QStringLiteral("LISTINO"), QStringLiteral("3"));
    ASSERT_TRUE(conf.save());
    EXPECT_EQ(f->Impostazioni().codice_arrotondamento, QStringLiteral("ARR"));
    windowClick(f->PN_CONFIGURA, f->PN_CONFIGURA->rect().center());
    pump();
    ASSERT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_CONF);
    EXPECT_EQ(f->Impostazioni().codice_arrotondamento, QStringLiteral("ARRX"));
    EXPECT_EQ(f->Impostazioni().listino, 3);
    EXPECT_EQ(f->CB_LISDEF->currentIndex(), 2);
    EXPECT_EQ(f->CB_LISSUP->currentIndex(), 1) << "LISTSUP 0 shows list 1";
    EXPECT_EQ(f->PN_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
    EXPECT_EQ(f->PN_D_CLIENTE->text(), QStringLiteral("CLIENTE OCCASIONALE"));
    EXPECT_EQ(f->PN_D_N_CAUFAT->text(), QStringLiteral("FATTURA BANCO"));
    EXPECT_EQ(f->PN_D_N_CAUVEN->text(), QStringLiteral("VENDITA BANCO"));
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{f->AE_PAGAMENTO, f->ED_CODICEARR, f->AE_MMCC_OCC,
                                                           f->AE_SSSS_OCC, f->AE_N_CAUFAT, f->AE_N_CAUVEN})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();

    // Each list offers only its entries; the row chosen is taken.
    QStringList offerti;
    uint32_t scelto = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        offerti.clear();
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            offerti << t.GetTrimString(t.FieldNum("PAGAMENTO") > 0 ? "PAGAMENTO" : "DESC");
        if (scelto == 0)
            return 0;
        t.Go(scelto);
        return int(scelto);
    };
    const auto bottone = [&](const char *nome) {
        auto *b = f->dxTS_CONF->findChild<QToolButton *>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        windowClick(b, b->rect().center());
        pump();
    };
    scelto = contanti;
    bottone("BTR_PAGAMENTO");
    EXPECT_EQ(offerti, (QStringList{QStringLiteral("RIMESSA DIRETTA"), QStringLiteral("CONTANTI")}));
    EXPECT_EQ(f->AE_PAGAMENTO->text().trimmed(), QString::number(contanti));
    EXPECT_EQ(f->PN_D_PAGAMENTO->text(), QStringLiteral("CONTANTI"));
    scelto = fattura;
    bottone("BTR_N_CAUFAT");
    EXPECT_EQ(offerti, QStringList{QStringLiteral("FATTURA BANCO")});
    scelto = vendita2;
    bottone("BTR_N_CAUVEN");
    EXPECT_EQ(offerti, (QStringList{QStringLiteral("VENDITA BANCO"), QStringLiteral("VENDITA BAR")}));
    EXPECT_EQ(f->AE_N_CAUVEN->text().trimmed(), QString::number(vendita2));
    EXPECT_EQ(f->PN_D_N_CAUVEN->text(), QStringLiteral("VENDITA BAR"));
    scelto = 0;
    bottone("BTR_N_CAUVEN");
    EXPECT_EQ(f->AE_N_CAUVEN->text().trimmed(), QString::number(vendita2)) << "Esc keeps the causal";

    uint32_t cliente = bianchi;
    Ganci_lib().liste.clienti = [&](Tabella &t) {
        if (cliente)
            t.Go(cliente);
        return int(cliente);
    };
    bottone("BTR_CLIENTE");
    EXPECT_EQ(f->AE_MMCC_OCC->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_SSSS_OCC->text().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(f->PN_D_CLIENTE->text(), QStringLiteral("BIANCHI"));
    for (const uint32_t nessuno : {mastro, 0u}) {
        cliente = nessuno;
        bottone("BTR_CLIENTE");
        EXPECT_TRUE(f->AE_MMCC_OCC->text().trimmed().isEmpty()) << nessuno;
        EXPECT_TRUE(f->AE_SSSS_OCC->text().trimmed().isEmpty()) << nessuno;
        EXPECT_TRUE(f->PN_D_CLIENTE->text().isEmpty()) << nessuno;
    }

    // Saved untouched lists: the base as read, the supplement list 1.
    f->dxTS_CONF->findChild<QPushButton *>(QStringLiteral("PN_SALVA_CONF"))->click();
    pump();
    EXPECT_EQ(FM_GESVFB, nullptr);
    const Impostazioni_banco s = Leggi_impostazioni_banco(TFM_GESVFB::File_impostazioni(), QStringLiteral("MARIO"));
    EXPECT_EQ(s.listino, 3);
    EXPECT_EQ(s.listino_supplemento, 1);
    EXPECT_EQ(s.pagamento, int(contanti));
    EXPECT_EQ(s.causale_fattura, int(fattura));
    EXPECT_EQ(s.causale_vendita, int(vendita2));
    EXPECT_EQ(s.mmcc_occasionale, 0);
    EXPECT_EQ(s.ssss_occasionale, 0);
}

// The group page's grid: seven columns, the product's four read only;
// typed: the caption (stored trimmed), the quantity through the decimal key
// filter and never below zero, the colour; Enter moves on, Space edits
// with the caret after the text.
TEST_F(VenditaBancoForm, GroupGridShowsThePositionsAndTakesTypedValues)
{
    f->PN_MODGRU_PRO->click();
    pump();
    QStringList titoli;
    for (int c = 0; c < f->DBG_PRO->columnCount(); ++c)
        titoli << f->DBG_PRO->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titoli, (QStringList{"pos", "T", "articolo", "descrizione", "descrizione su gruppo",
                                   QStringLiteral("qtà + -"), "colore"}));
    EXPECT_EQ(rigaGruppo(0), (QStringList{"1", "A", "CAF", "CAFFE IN GRANI 1KG", "CAFFE", "2", "FF0000"}));
    EXPECT_EQ(rigaGruppo(39), (QStringList{"40", "", "", "", "", "", ""}));
    EXPECT_EQ(f->DBG_PRO->item(0, 0)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(f->DBG_PRO->item(1, 0)->background().color(), QColor(255, 255, 210));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_GRUPPO);

    f->DBG_PRO->setFocus();
    // The description is the product's: a key does not change it.
    f->DBG_PRO->setCurrentCell(0, 3);
    tastiFinestra(QStringLiteral("X"));
    EXPECT_EQ(f->DBG_PRO->item(0, 3)->text(), QStringLiteral("CAFFE IN GRANI 1KG"));
    EXPECT_EQ(f->DBG_PRO->indexWidget(f->DBG_PRO->currentIndex()), nullptr);
    // Space: the caption's editor with the caret after the text.
    f->DBG_PRO->setCurrentCell(0, 4);
    windowKey(nullptr, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    tastiFinestra(QStringLiteral(" LUNGO  \n"));
    EXPECT_EQ(f->DBG_PRO->item(0, 4)->text(), QStringLiteral("CAFFE LUNGO"));
    EXPECT_EQ(f->DBG_PRO->currentColumn(), 5) << "Enter goes to the next column";
    // The quantity: "." is the comma, no fourth decimal.
    windowKey(nullptr, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    windowKey(nullptr, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    tastiFinestra(QStringLiteral("1.5222\n"));
    EXPECT_EQ(f->DBG_PRO->item(0, 5)->text(), QStringLiteral("1,522"));
    tastiFinestra(QStringLiteral("00ff00\n"));
    EXPECT_EQ(f->DBG_PRO->item(0, 6)->text(), QStringLiteral("00FF00"));
    EXPECT_EQ(f->DBG_PRO->item(0, 0)->background().color(), QColor(0, 255, 0));
    EXPECT_EQ(f->DBG_PRO->currentRow(), 1) << "after the last column the next row";
    EXPECT_EQ(f->DBG_PRO->currentColumn(), 0);
    // Below zero: refused, the cell keeps its value.
    f->DBG_PRO->setCurrentCell(0, 5);
    windowKey(nullptr, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    for (int i = 0; i < 5; ++i)
        windowKey(nullptr, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    tastiFinestra(QStringLiteral("-3\n"));
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.back().text,
              QStringLiteral("ATTENZIONE ! Impossibile inserire un valore minore di zero"));
    EXPECT_EQ(f->DBG_PRO->item(0, 5)->text(), QStringLiteral("1,522"));

    f->dxTS_MOD->findChild<QPushButton *>(QStringLiteral("PN_SALVA_GRU"))->click();
    pump();
    const auto g = posizioniSalvate(QStringLiteral("G01"));
    ASSERT_EQ(g.size(), 40u);
    EXPECT_EQ(g.at(1), (QStringList{"A", "CAF", "CAFFE LUNGO", "00FF00", "1.522"}));
    EXPECT_EQ(g.at(2), (QStringList{"", "", "", "", "0"}));
    EXPECT_TRUE(f->PN_PRODOTTI->button(0)->text().startsWith(QStringLiteral("CAFFE LUNGO\n")));
}

// Two records for one position: the panel shows the later one, the group
// page the first of the index with its quantity as stored, and its save
// writes that first one.
TEST_F(VenditaBancoForm, GroupPageEditsTheFirstRecordOfAPosition)
{
    const uint32_t primo = aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G01")},
                                               {"NPOS", 3},
                                               {"TIPO", QStringLiteral("A")},
                                               {"ARTICOLO", QStringLiteral("CAF")},
                                               {"DESCMENU", QStringLiteral("PRIMO")}});
    const uint32_t secondo = aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G01")},
                                                 {"NPOS", 3},
                                                 {"TIPO", QStringLiteral("A")},
                                                 {"ARTICOLO", QStringLiteral("40")},
                                                 {"DESCMENU", QStringLiteral("SECONDO")}});
    bancoart.Unlock(0);
    f->findChild<QPushButton *>(QStringLiteral("PN_RIPRISTINA"))->click();
    pump();
    EXPECT_TRUE(f->PN_PRODOTTI->button(2)->text().startsWith(QStringLiteral("SECONDO\n")));
    f->PN_MODGRU_PRO->click();
    pump();
    EXPECT_EQ(rigaGruppo(2), (QStringList{"3", "A", "CAF", "CAFFE IN GRANI 1KG", "PRIMO", "", ""}));
    f->dxTS_MOD->findChild<QPushButton *>(QStringLiteral("PN_SALVA_GRU"))->click();
    pump();
    bancoart.Refresh();
    bancoart.Go(primo);
    EXPECT_EQ(bancoart.GetTrimString("ARTICOLO"), QStringLiteral("CAF"));
    EXPECT_EQ(bancoart.GetTrimString("DESCMENU"), QStringLiteral("PRIMO"));
    EXPECT_DOUBLE_EQ(bancoart.GetDouble("QTADEF"), 0);
    bancoart.Go(secondo);
    EXPECT_EQ(bancoart.GetTrimString("ARTICOLO"), QStringLiteral("40"));
}

// A row's product: asked on a double click ("Annulla" leaves the row), or
// of the kind a popup command chose, asked no more; Enter on the code
// chooses too. Each list gives its code, description and caption; the
// row's quantity and colour stay.
TEST_F(VenditaBancoForm, GroupRowTakesAnArticleAMiscellaneousCodeOrABoard)
{
    Tabella lavagne;
    apriTabella(lavagne, QStringLiteral("LAVAGNA"));
    aggiungi(lavagne, {{"CODICE", QStringLiteral("B01")}, {"DESCRIZION", QStringLiteral("PRANZO")}});
    const uint32_t colazione =
        aggiungi(lavagne, {{"CODICE", QStringLiteral("B02")}, {"DESCRIZION", QStringLiteral("COLAZIONE")}});
    lavagne.Unlock(0);
    const uint32_t coperto = aggiungi(artvar, {{"CODICE", QStringLiteral("COP")},
                                               {"DESC", QStringLiteral("COPERTO")},
                                               {"ALIQUOTA", QStringLiteral("22")},
                                               {"PREZZO", 2}});
    artvar.Unlock(0);
    int listino_lista = 0;
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &p) {
        listino_lista = p.listino;
        t.Go(a2);
        return int(a2);
    };
    std::vector<Colonna_lista_generica> colonne;
    QString titolo;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        colonne = p.colonne;
        titolo = p.titolo;
        const uint32_t r = t.TableName().startsWith(u"LAVAGNA", Qt::CaseInsensitive) ? colazione : coperto;
        t.Go(r);
        return int(r);
    };
    f->PN_MODGRU_PRO->click();
    pump();
    f->DBG_PRO->setFocus();
    f->DBG_PRO->setCurrentCell(1, 5);
    tastiFinestra(QStringLiteral("3\nabcdef\n"));
    auto doppio = [&](int r) {
        windowDoubleClick(f->DBG_PRO->viewport(), f->DBG_PRO->visualItemRect(f->DBG_PRO->item(r, 3)).center());
        pump();
    };
    servizi.prompts.answers = {4};
    doppio(1);
    ASSERT_FALSE(servizi.prompts.calls.empty());
    const ui::PromptCall domanda = servizi.prompts.calls.back();
    EXPECT_EQ(domanda.kind, ui::PromptCall::Buttons);
    EXPECT_EQ(domanda.text, QStringLiteral("Selezione Prodotto"));
    EXPECT_EQ(domanda.caption, QStringLiteral(" Seleziona "));
    EXPECT_EQ(domanda.captions, (QStringList{"Articolo", "Articolo vari", "Lavagna", "Annulla"}));
    EXPECT_EQ(domanda.parent, f);
    EXPECT_EQ(rigaGruppo(1), (QStringList{"2", "", "", "", "", "3", "ABCDEF"}));
    servizi.prompts.answers = {1};
    doppio(1);
    EXPECT_EQ(listino_lista, 1);
    EXPECT_EQ(rigaGruppo(1), (QStringList{"2", "A", "40", "FORMAGGIO A PESO", "FORMAGGIO A PESO", "3", "ABCDEF"}));

    // "Seleziona Lavagna": the boards list; later double clicks ask no more.
    f->DBG_PRO->setCurrentCell(2, 0);
    voceGruppo("MENU_SELLAV");
    ASSERT_EQ(colonne.size(), 2u);
    EXPECT_EQ(colonne[0].didascalia, QStringLiteral("Codice"));
    EXPECT_EQ(colonne[0].campo, QStringLiteral("CODICE"));
    EXPECT_EQ(colonne[0].larghezza, 100);
    EXPECT_EQ(colonne[0].ordine, 1);
    EXPECT_EQ(colonne[0].chiave, QStringLiteral("UPPER(\"°\")"));
    EXPECT_EQ(colonne[1].didascalia, QStringLiteral("Descrizione"));
    EXPECT_EQ(colonne[1].campo, QStringLiteral("DESCRIZION"));
    EXPECT_EQ(colonne[1].larghezza, 550);
    EXPECT_EQ(rigaGruppo(2), (QStringList{"3", "L", "B02", "COLAZIONE", "COLAZIONE", "", ""}));
    EXPECT_EQ(f->Tipo_selezione_prodotto(), 3);
    const size_t domande = servizi.prompts.calls.size();
    doppio(3);
    EXPECT_EQ(rigaGruppo(3)[2], QStringLiteral("B02"));
    EXPECT_EQ(servizi.prompts.calls.size(), domande);

    // "Seleziona Codice Vari": the miscellaneous codes; Enter on the code column.
    f->DBG_PRO->setCurrentCell(4, 0);
    voceGruppo("MENU_SELVAR");
    EXPECT_EQ(titolo, QStringLiteral("Articoli Vari"));
    EXPECT_EQ(rigaGruppo(4), (QStringList{"5", "V", "COP", "COPERTO", "COPERTO", "", ""}));
    f->DBG_PRO->setCurrentCell(5, 2);
    windowKey(nullptr, Qt::Key_Return);
    EXPECT_EQ(rigaGruppo(5)[1], QStringLiteral("V"));

    f->dxTS_MOD->findChild<QPushButton *>(QStringLiteral("PN_SALVA_GRU"))->click();
    pump();
    const auto g = posizioniSalvate(QStringLiteral("G01"));
    EXPECT_EQ(g.at(2), (QStringList{"A", "40", "FORMAGGIO A PESO", "ABCDEF", "3"}));
    EXPECT_EQ(g.at(3), (QStringList{"L", "B02", "COLAZIONE", "", "0"}));
    EXPECT_EQ(g.at(5), (QStringList{"V", "COP", "COPERTO", "", "0"}));
}

// The popup's clipboard: "Incolla" only after a copy, which it empties;
// "Inverti" exchanges two rows' products (each row keeps its colour), or
// with a copy from another group saves the current group and opens the
// other. Delete clears a row, Ctrl+A opens its article, Esc is swallowed,
// "Colore pannello" stores the dialog's colour.
TEST_F(VenditaBancoForm, GroupPopupMovesProductsAndGridKeys)
{
    int aperto = 0;
    f->Apri_articolo = [&](int record) { aperto = record; };
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &) {
        t.Go(a2);
        return int(a2);
    };
    f->PN_MODGRU_PRO->click();
    pump();
    f->DBG_PRO->setFocus();
    f->DBG_PRO->setCurrentCell(2, 2);
    servizi.prompts.answers = {1};
    windowKey(nullptr, Qt::Key_Return); // row 3: 40
    ASSERT_EQ(rigaGruppo(2)[2], QStringLiteral("40"));
    // Nothing copied: "Incolla" is off.
    f->DBG_PRO->setCurrentCell(4, 2);
    voceGruppo("MENU_INCOLLA");
    EXPECT_EQ(rigaGruppo(4)[2], QString());
    f->DBG_PRO->setCurrentCell(0, 2);
    voceGruppo("MENU_COPIA");
    f->DBG_PRO->setCurrentCell(4, 2);
    voceGruppo("MENU_INCOLLA");
    EXPECT_EQ(rigaGruppo(4), (QStringList{"5", "A", "CAF", "CAFFE IN GRANI 1KG", "CAFFE", "2", ""}));
    f->DBG_PRO->setCurrentCell(5, 2);
    voceGruppo("MENU_INCOLLA"); // emptied by the paste
    EXPECT_EQ(rigaGruppo(5)[2], QString());
    // "Copia ed elimina" then "Inverti" on the row of 40.
    f->DBG_PRO->setCurrentCell(4, 2);
    voceGruppo("MENU_COPIAEL");
    EXPECT_EQ(rigaGruppo(4), (QStringList{"5", "", "", "", "", "", ""}));
    f->DBG_PRO->setCurrentCell(0, 2);
    voceGruppo("MENU_COPIA");
    f->DBG_PRO->setCurrentCell(2, 2);
    voceGruppo("MENU_INVERTI");
    EXPECT_EQ(rigaGruppo(2), (QStringList{"3", "A", "CAF", "CAFFE IN GRANI 1KG", "CAFFE", "2", ""}));
    EXPECT_EQ(rigaGruppo(0), (QStringList{"1", "A", "40", "FORMAGGIO A PESO", "FORMAGGIO A PESO", "", "FF0000"}));

    // The keys with no cell editor open.
    f->DBG_PRO->setCurrentCell(0, 2);
    windowKey(nullptr, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(aperto, int(a2));
    windowKey(nullptr, Qt::Key_Delete);
    EXPECT_EQ(rigaGruppo(0), (QStringList{"1", "", "", "", "", "", ""}));
    for (int k : {Qt::Key_Escape, Qt::Key_F10, Qt::Key_Insert})
        windowKey(nullptr, k);
    ASSERT_NE(FM_GESVFB, nullptr);
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_MOD);

    // The colour dialog on the row's colour (none: 255/255/210).
    f->DBG_PRO->setCurrentCell(2, 2);
    servizi.files.colours = {QColor(0x12, 0xAB, 0xEF)};
    voceGruppo("MENU_COLORE");
    ASSERT_FALSE(servizi.files.colourStarts.empty());
    EXPECT_EQ(servizi.files.colourStarts.back(), QColor(255, 255, 210));
    EXPECT_EQ(rigaGruppo(2)[6], QStringLiteral("12ABEF"));
    EXPECT_EQ(f->DBG_PRO->item(2, 0)->background().color(), QColor(0x12, 0xAB, 0xEF));

    // A copy from G01 swapped in G02: G02 saved, G01's page opened on the
    // copied position, which takes G02's product; G01 is not saved.
    voceGruppo("MENU_COPIA");
    f->dxTS_MOD->findChild<QPushButton *>(QStringLiteral("PN_ESCI_GRU"))->click();
    pump();
    windowClick(f->PN_GRUPPI->button(1));
    ASSERT_EQ(f->Gruppo_corrente(), 2);
    f->PN_MODGRU_PRO->click();
    pump();
    f->DBG_PRO->setFocus();
    f->DBG_PRO->setCurrentCell(0, 2);
    voceGruppo("MENU_INVERTI");
    const auto g2 = posizioniSalvate(QStringLiteral("G02"));
    ASSERT_EQ(g2.size(), 40u);
    EXPECT_EQ(g2.at(1), (QStringList{"A", "CAF", "CAFFE", "", "2"}));
    EXPECT_EQ(f->Gruppo_corrente(), 1);
    EXPECT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_MOD);
    EXPECT_EQ(f->DBG_PRO->currentRow(), 2);
    EXPECT_EQ(rigaGruppo(2), (QStringList{"3", "", "", "", "", "", ""}));
    EXPECT_EQ(posizioniSalvate(QStringLiteral("G01")).size(), 1u) << "G01 waits for its own save";
}

// The price strips: PREZZO1 at the base list, PREZZO2 with the supplement
// label on the table-service list; another list is priced when the group
// is shown (lists 8..30 from LISTINI), a board then has no price.
TEST_F(VenditaBancoForm, PanelStripsFollowTheListOfTheSale)
{
    modifica(articoli, a1, {{"PREZZO_2", 20}, {"PREZZO_3", 30}});
    Tabella listini, lavagne, lavadet;
    apriTabella(listini, QStringLiteral("LISTINI"));
    apriTabella(lavagne, QStringLiteral("LAVAGNA"));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    aggiungi(listini, {{"CODICE", QStringLiteral("CAF")}, {"PREZZO_8", 50}});
    aggiungi(lavagne, {{"CODICE", QStringLiteral("B02")}, {"DESCRIZION", QStringLiteral("COLAZIONE")}});
    aggiungi(lavadet, {{"CODICE", QStringLiteral("B02")},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("CAF")},
                       {"IVA", QStringLiteral("22")},
                       {"QTA", 2},
                       {"PREZZO", 9}});
    aggiungi(bancoart, {{"TIPOPRO", QStringLiteral("G01")},
                        {"NPOS", 2},
                        {"TIPO", QStringLiteral("L")},
                        {"ARTICOLO", QStringLiteral("B02")}});
    for (Tabella *t : {&articoli, &listini, &lavagne, &lavadet, &bancoart})
        t->Unlock(0);
    riapri({}, "LISTSUP=2\r\nMODIFICALISTINO=1\r\n");
    auto striscia = [&](int p) { return f->PN_PRODOTTI->button(p - 1)->text().section(u'\n', 1); };
    auto listino = [&](int n) {
        servizi.prompts.answers = {2}; // every line
        f->MENU_LISTINO->findChild<QAction *>(QStringLiteral("MENU_%1").arg(n, 2, 10, QLatin1Char('0')))->trigger();
        pump();
        ASSERT_EQ(f->Listino_corrente(), n);
    };
    // 10 + 22 % = 12,20; the board: 2 x (9 + 22 %) = 21,96.
    EXPECT_EQ(striscia(1), QStringLiteral("12,20"));
    EXPECT_EQ(striscia(2), QStringLiteral("21,96"));
    f->LB_LISSUP->click();
    pump();
    EXPECT_EQ(striscia(1), QStringLiteral("24,40"));
    EXPECT_EQ(striscia(2), QStringLiteral("21,96"));
    listino(3);
    EXPECT_EQ(striscia(1), QStringLiteral("36,60"));
    EXPECT_EQ(striscia(2), QString());
    listino(8);
    EXPECT_EQ(striscia(1), QStringLiteral("61,00"));
    // The panels built again keep their base prices; list 8 is priced again.
    f->findChild<QPushButton *>(QStringLiteral("PN_RIPRISTINA"))->click();
    pump();
    EXPECT_EQ(striscia(1), QStringLiteral("61,00"));
    listino(1);
    EXPECT_EQ(striscia(1), QStringLiteral("12,20"));
    EXPECT_EQ(striscia(2), QStringLiteral("21,96"));
}

TEST_F(VenditaBancoForm, SaleWithoutTheRegisterIsPrintedOnPaper)
{
    // The causal's print model: the shipped retail sale template.
    causali.Go(1);
    causali.Rlock(1);
    causali.ReplaceString("MODULO", QStringLiteral("VENDBANCO"));
    causali.Commit();
    causali.Unlock(0);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("VENDBANCO"), QStringLiteral("Vendita al dettaglio.rtm")));
    Stampe_pdf pdf(programma.path());
    codice(QStringLiteral("CAF"));
    f->PN_CONFERMA->click();
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("CAFFE IN GRANI 1KG"))) << pdf.testi[0].toStdString();
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("12,20"))) << pdf.testi[0].toStdString();

    // Confirmed again, a stored sale asks before printing again.
    ASSERT_TRUE(f->Carica_dati(1));
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDNO};
    f->PN_CONFERMA->click();
    pump();
    ASSERT_EQ(servizi.prompts.calls.size(), 1u) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(servizi.prompts.calls[0].text, QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Documento ?"));
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Stampa "));
    EXPECT_EQ(pdf.testi.size(), 1);
}

// The retail print fills the labels of a document paid at the counter as
// its invoice does: eco and stamp amounts 0, the total paid in full, the
// other amounts empty, the pictures folder; the signature picture cleared.
TEST_F(VenditaBancoForm, RetailPrintLabelsAreThoseOfADocumentPaidInFull)
{
    causali.Go(1);
    causali.Rlock(1);
    causali.ReplaceString("MODULO", QStringLiteral("VENDBANCO"));
    causali.Commit();
    causali.Unlock(0);
    const QStringList nomi = {
        QStringLiteral("LBS_TECO1"),      QStringLiteral("LBS_TECO6"),   QStringLiteral("LBS_TECO"),
        QStringLiteral("LBS_BOLLI"),      QStringLiteral("LBS_TOTGEN"),  QStringLiteral("LBS_ACCONTO"),
        QStringLiteral("LBS_RITENUTA"),   QStringLiteral("LBS_APAGARE"), QStringLiteral("LBS_SCADENZE14"),
        QStringLiteral("LBS_SCADENZE58"), QStringLiteral("LBS_DESCAGE"), QStringLiteral("LBS_AREAIMG")};
    QString xml = QStringLiteral("<report title=\"banco\"><band kind=\"title\" height=\"200\">");
    for (int k = 0; k < nomi.size(); ++k)
        xml += QStringLiteral("<label name=\"%1\" y=\"%2\" w=\"80\"><text>?</text></label>").arg(nomi[k]).arg(k * 5);
    xml += QStringLiteral("<image name=\"LBS_IMGFIRMA\" x=\"100\" w=\"60\" h=\"20\"><text>vecchia.png</text></image>"
                          "</band></report>");
    const QString modello = QDir(programma.path()).filePath(QStringLiteral("banco.rtm"));
    {
        QFile out(modello);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(xml.toUtf8());
    }
    ASSERT_TRUE(Modello_stampa(QStringLiteral("VENDBANCO"), modello));
    const QString immagini = Sessione_corrente().Area_immagini;
    Sessione_corrente().Area_immagini = QStringLiteral("C:\\VORN\\IMMAGINI");
    std::map<QString, QString> letti;
    int stampe = 0;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &r, const report::PageList &, const QString &) {
        ++stampe;
        for (const QString &n : nomi + QStringList{QStringLiteral("LBS_IMGFIRMA")})
            if (const report::Element *e = r.element(n))
                letti[n] = e->text;
        return true;
    });
    codice(QStringLiteral("CAF"));
    f->PN_CONFERMA->click();
    pump();
    report::Report::setDeviceHook(vecchio);
    Sessione_corrente().Area_immagini = immagini;
    ASSERT_EQ(stampe, 1) << servizi.prompts.texts().join("|").toStdString();
    // 10 + 22 % = 12,20; the pictures show 0 as blanks.
    const QString zero;
    const std::pair<const char *, QString> attesi[] = {
        {"LBS_TECO1", zero},
        {"LBS_TECO6", zero},
        {"LBS_TECO", zero},
        {"LBS_BOLLI", zero},
        {"LBS_TOTGEN", QStringLiteral("12,20")},
        {"LBS_ACCONTO", QStringLiteral("12,20")},
        {"LBS_RITENUTA", QString()},
        {"LBS_APAGARE", QString()},
        {"LBS_SCADENZE14", QString()},
        {"LBS_SCADENZE58", QString()},
        {"LBS_DESCAGE", QString()},
        {"LBS_AREAIMG", QStringLiteral("C:\\VORN\\IMMAGINI\\")},
        {"LBS_IMGFIRMA", QString()},
    };
    for (const auto &[nome, valore] : attesi)
        EXPECT_EQ(letti[QString::fromLatin1(nome)], valore) << nome;
}

// A retail sale whose customer is not in the archive prints on the first
// customer record rather than on none.
TEST_F(VenditaBancoForm, RetailPrintWithoutItsCustomerStandsOnTheFirstOne)
{
    causali.Go(1);
    causali.Rlock(1);
    causali.ReplaceString("MODULO", QStringLiteral("VENDBANCO"));
    causali.Commit();
    causali.Unlock(0);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("VENDBANCO"), QStringLiteral("Vendita al dettaglio.rtm")));
    // The walk-in customer 1/99 is no longer there; the first record is 1/98.
    modifica(clienti, occasionale, {{"SSSS", 98}, {"RAG_SOC", QStringLiteral("PRIMO CLIENTE")}});
    clienti.Unlock(0);
    QString ragione = QStringLiteral("<none>");
    auto vecchio = report::Report::setDeviceHook([&](report::Report &r, const report::PageList &, const QString &) {
        report::Pipeline *pc = r.pipeline(QStringLiteral("PP_CLIENTI"));
        ragione =
            pc && !pc->eof() ? QString::fromStdString(pc->value(QStringLiteral("RAG_SOC")).s).trimmed() : QString();
        return true;
    });
    codice(QStringLiteral("CAF"));
    f->PN_CONFERMA->click();
    pump();
    report::Report::setDeviceHook(vecchio);
    EXPECT_EQ(ragione, QStringLiteral("PRIMO CLIENTE")) << servizi.prompts.texts().join("|").toStdString();
}

// The register's configuration is checked when the form is shown: with
// _MSGERR its failure is told there, and the sale then goes on paper. A
// start file that cannot be made leaves the command file to the driver and
// prints nothing on paper.
TEST_F(VenditaBancoForm, RegisterConfigurationAtShowAndTheStartFileFailure)
{
    causali.Go(1);
    causali.Rlock(1);
    causali.ReplaceString("MODULO", QStringLiteral("VENDBANCO"));
    causali.Commit();
    causali.Unlock(0);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("VENDBANCO"), QStringLiteral("Vendita al dettaglio.rtm")));
    Stampe_pdf pdf(programma.path());
    const auto dialogo = Ganci_lib().dialogo_cassa;
    Ganci_lib().dialogo_cassa = Mostra_dialogo_cassa;
    const QString cassa = registratore();
    auto scriviIni = [&](const QByteArray &cartella, const QByteArray &msgerr) {
        QFile ini(QDir(programma.path()).filePath(QStringLiteral("CONTROLLI/M_GESMOV.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[MARIO]\r\n_REGISTRATORE=1\r\n_NOMEFILE=SCONTR.TXT\r\n_CARTELLA=" + cartella +
                  "\r\n_FILEXLIC=START.TXT\r\n_DAFILEXLIC=LIC.TXT\r\n_CARTELLALIC=" + cassa.toUtf8() +
                  "\r\n[ECR]\r\n_REPARTON1=22\r\n_MSGERR=" + msgerr + "\r\n");
    };
    const QString testo = QStringLiteral(
        "ATTENZIONE ! \n\nCONFIGURAZIONE PER IL REGISTRATORE DI CASSA E STAMPA SCONTRINO\n\nLa cartella di "
        "destinazione del file da generare è inesistente.\n\nStampa dello scontrino disattivata.");
    for (const QByteArray &msgerr : {QByteArray("1"), QByteArray("0")}) {
        scriviIni(cassa.toUtf8() + "/NESSUNA", msgerr);
        servizi.prompts.calls.clear();
        riapriGesmov();
        EXPECT_EQ(servizi.prompts.texts(), msgerr == "1" ? QStringList{testo} : QStringList{}) << msgerr.data();
    }
    // Off for the life of the form: no payment dialog, on paper.
    codice(QStringLiteral("CAF"));
    servizi.prompts.calls.clear();
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(pdf.testi.size(), 1);
    EXPECT_EQ(prendi(cassa, "SCONTR.TXT"), QByteArrayLiteral("<missing>"));

    // Configured; the start file's source gone after the show.
    scriviIni(cassa.toUtf8(), "1");
    riapriGesmov();
    ASSERT_TRUE(QFile::remove(QDir(cassa).filePath(QStringLiteral("LIC.TXT"))));
    codice(QStringLiteral("CAF"));
    servizi.prompts.calls.clear();
    driveModal({[](QWidget *d) { child<QPushButton>(d, "PN_EMETTI")->click(); }});
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0);
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE ! \n\nErrore nella copia del file Start (Registratore di "
                                         "Cassa).\n\nLo Scontrino Fiscale non verrà stampato.")});
    EXPECT_EQ(prendi(cassa, "SCONTR.TXT").left(5), QByteArray("PLUD,"));
    EXPECT_EQ(pdf.testi.size(), 1) << "no paper copy of a receipt left to the driver";
    movmag.Refresh();
    EXPECT_EQ(Record_vivi(movmag), 2);
    Ganci_lib().dialogo_cassa = dialogo;
}

// The invoice kind: the totals turn net, the customer is asked, and the
// invoice is posted with its own number.
class FatturaBancoForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p = std::make_unique<Conferma_prova>();
        Sessione_corrente().Cartella_programma = programma.path();
        Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
        QDir(programma.path()).mkpath(QStringLiteral("CONTROLLI"));
        QFile ini(TFM_GESVFB::File_impostazioni());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DATI]\r\nLISTINO=1\r\nPAGAMENTO=" + QByteArray::number(p->e.ricevute) +
                  "\r\n[MARIO]\r\nN_CAUFAT=" + QByteArray::number(p->e.fattura) + "\r\n");
        ini.close();
        vecchio = report::Report::setDeviceHook(
            [](report::Report &, const report::PageList &, const QString &) { return true; });
        ui::openForm(FM_GESVFB);
        ASSERT_NE(FM_GESVFB, nullptr);
        f = FM_GESVFB;
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESVFB) {
            FM_GESVFB->close();
            pump();
        }
        report::Report::setDeviceHook(vecchio);
        p.reset();
    }
    void codice(const QString &testo)
    {
        focusOn(f->ED_ARTICOLO);
        type(f->ED_ARTICOLO, testo);
        press(f->ED_ARTICOLO, Qt::Key_Return);
        pump();
    }
    // The invoice kind, and the customer by his VAT number on its page.
    void fatturaAlCliente()
    {
        f->PN_TIPO_F->click();
        f->PN_DATICLI->click();
        focusOn(f->ED_PARTIVA);
        type(f->ED_PARTIVA, QStringLiteral("01234567897"));
        press(f->ED_PARTIVA, Qt::Key_Return);
        pump();
    }
    // Invoice 121 of A1 to that customer, confirmed on the settings' terms;
    // its FATTURE record (0 when not stored).
    uint32_t fatturaA1()
    {
        modifica(p->e.clienti, 1, {{"COD_PARTIV", QStringLiteral("01234567897")}, {"SCONTO_1", 0}});
        p->e.clienti.Unlock(0);
        codice(QStringLiteral("A1"));
        fatturaAlCliente();
        f->PN_CONFERMA->click();
        pump();
        return p->testata(121);
    }
    std::unique_ptr<Conferma_prova> p;
    QTemporaryDir programma;
    report::Report::DeviceHook vecchio;
    TFM_GESVFB *f = nullptr;
};

TEST_F(FatturaBancoForm, InvoiceOfTheCounterSale)
{
    // The customer's VAT number, and no discount of its own to follow.
    modifica(p->e.clienti, 1, {{"COD_PARTIV", QStringLiteral("01234567897")}, {"SCONTO_1", 0}});
    p->e.clienti.Unlock(0);
    // Without the user's PREZZO the price, discount and rounding keys are off.
    EXPECT_FALSE(f->PN_SCO_PER->isEnabled());
    EXPECT_FALSE(f->PN_PREZZO->isEnabled());
    EXPECT_TRUE(f->PN_QTA_INC->isEnabled());
    codice(QStringLiteral("A1")); // 9,50 + 22 % = 11,59
    codice(QStringLiteral("A2")); // 20,00 + 10 % = 22,00
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 33,59"));
    f->PN_TIPO_F->click();
    EXPECT_EQ(f->LB_TIPO->text(), QStringLiteral("FATTURA"));
    // Net 29,50 plus VAT 2,09 and 2,00.
    EXPECT_EQ(f->LB_TOTMERCE->text(), QStringLiteral("€ 29,50"));
    EXPECT_EQ(f->PN_TOTGEN->text(), QStringLiteral("€ 33,59"));
    // The documents' area not set up: told, and the confirmation goes on.
    const QString avviso =
        QStringLiteral("ATTENZIONE !\n\nArea Documenti XML - PDF non inizializzata.\n\nNon sarà "
                       "possibile generare il file di stampa in PDF,\ne la Fattura Elettronica XML.");
    const QString area = Sessione_corrente().Area_xmlpdf;
    Sessione_corrente().Area_xmlpdf.clear();
    f->PN_CONFERMA->click();
    EXPECT_EQ(p->servizi.prompts.texts().value(p->servizi.prompts.texts().size() - 2), avviso);
    EXPECT_EQ(p->servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezionare il Cliente."));
    Sessione_corrente().Area_xmlpdf = programma.path();
    // The customer by its VAT number on the page of the invoice.
    ASSERT_TRUE(f->PN_DATICLI->isVisible());
    f->PN_DATICLI->click();
    ASSERT_EQ(f->dxPC_DATI->currentWidget(), f->dxTS_CLI);
    focusOn(f->ED_PARTIVA);
    type(f->ED_PARTIVA, QStringLiteral("01234567897"));
    press(f->ED_PARTIVA, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->AE_SSSS->text().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(f->LB_RAGSOC->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_FALSE(f->ED_PARTIVA->isEnabled());
    EXPECT_TRUE(f->TB_CLI_GES->isEnabled());
    // The mail asked: with no PDF copy of the invoice it is told as not sent.
    f->CY_EMA_1->setChecked(true);
    f->ED_EMAIL[0]->setText(QStringLiteral("bianchi@example.it"));
    // Deposits are managed: the goods leave from the one chosen.
    ASSERT_TRUE(f->CB_DEPOSITO->isVisibleTo(f));
    f->CB_DEPOSITO->setCurrentIndex(2);
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0) << p->servizi.prompts.texts().join(u'|').toStdString();
    const uint32_t t = p->testata(121);
    ASSERT_GT(t, 0u);
    EXPECT_DOUBLE_EQ(p->valore(p->e.fatture, t, "DEPUSCITA"), 2);
    EXPECT_DOUBLE_EQ(p->valore(p->e.fatture, t, "TGEN"), 33.59);
    EXPECT_DOUBLE_EQ(p->valore(p->e.tab_auv, 1, "AU_NUM1"), 121);
    EXPECT_EQ(p->di(p->e.fatmov, 121).size(), 2u);
    EXPECT_EQ(p->servizi.prompts.texts().count(avviso), 1) << "an existing area is not told";
    EXPECT_EQ(p->servizi.prompts.texts().filter(QStringLiteral("Email non inviata.")).size(), 1)
        << p->servizi.prompts.texts().join(u'|').toStdString();
    Sessione_corrente().Area_xmlpdf = area;
}

// A stored invoice of the counter sale is loaded only on payment terms of
// one instalment.
// The pages shown: the sale "Prodotti" and, for an invoice, "Dati
// Cliente"; the group page and the settings page alone in their place,
// "Dati Cliente" staying beside the group page of an invoice.
// A causal of the other kind is refused once its values are read: the
// deposit it names stays shown.
TEST_F(FatturaBancoForm, ARefusedKindKeepsItsCausalsDeposit)
{
    modifica(p->e.causali, p->e.fattura, {{"TIPO", QStringLiteral("V")}, {"DEPOSITO", 3}});
    p->e.causali.Unlock(0);
    p->servizi.prompts.calls.clear();
    f->PN_TIPO_F->click();
    pump();
    EXPECT_EQ(f->Tipo_documento(), QString());
    EXPECT_EQ(p->servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE !\n\nLa Causale Fattura n° ") + QString::number(p->e.fattura) +
                  QStringLiteral(" associata al tipo Documento\n\nselezionato è incongruente.\n\nImpossibile "
                                 "emettere il Documento."));
    EXPECT_EQ(f->CB_DEPOSITO->currentIndex(), 3);
    // Refused, both kinds and "Conferma" are light red (8815610 = #FA8386);
    // accepted, the kind and "Conferma" turn light green (11861698 = #C2FEB4).
    for (QWidget *w : {static_cast<QWidget *>(f->PN_CONFERMA), static_cast<QWidget *>(f->PN_TIPO_F)})
        EXPECT_TRUE(w->styleSheet().contains(QStringLiteral("#fa8386"))) << w->styleSheet().toStdString();
    modifica(p->e.causali, p->e.fattura, {{"TIPO", QStringLiteral("F")}});
    p->e.causali.Unlock(0);
    f->PN_TIPO_F->click();
    pump();
    ASSERT_EQ(f->Tipo_documento(), QStringLiteral("F"));
    for (QWidget *w : {static_cast<QWidget *>(f->PN_CONFERMA), static_cast<QWidget *>(f->PN_TIPO_F)})
        EXPECT_TRUE(w->styleSheet().contains(QStringLiteral("#c2feb4"))) << w->styleSheet().toStdString();
    EXPECT_TRUE(f->PN_TIPO_V->styleSheet().contains(QStringLiteral("#fa8386")));
}

TEST_F(FatturaBancoForm, PagesShownFollowTheStateAndTheKind)
{
    ui::PageControl *pc = f->dxPC_DATI;
    auto visibili = [&] {
        QStringList x;
        for (QWidget *w : {f->dxTS_PRO, f->dxTS_CLI, f->dxTS_MOD, f->dxTS_CONF})
            if (pc->pageVisible(w))
                x << pc->tabText(pc->indexOf(w));
        return x;
    };
    auto esci = [&](const char *nome) {
        f->findChild<QPushButton *>(QString::fromLatin1(nome))->click();
        pump();
    };
    EXPECT_EQ(visibili(), (QStringList{"Prodotti"}));
    f->PN_MODGRU_PRO->click();
    EXPECT_EQ(visibili(), (QStringList{"Gestione"}));
    EXPECT_EQ(pc->currentWidget(), f->dxTS_MOD);
    esci("PN_ESCI_GRU");
    f->PN_TIPO_F->click();
    pump();
    ASSERT_EQ(f->Tipo_documento(), QStringLiteral("F"));
    EXPECT_EQ(visibili(), (QStringList{"Prodotti", "Dati Cliente"}));
    f->PN_MODGRU_PRO->click();
    EXPECT_EQ(visibili(), (QStringList{"Dati Cliente", "Gestione"}));
    esci("PN_ESCI_GRU");
    EXPECT_EQ(visibili(), (QStringList{"Prodotti", "Dati Cliente"}));
    EXPECT_EQ(pc->currentWidget(), f->dxTS_PRO);
    f->PN_CONFIGURA->click();
    EXPECT_EQ(visibili(), (QStringList{"Configurazione"}));
    esci("PN_ESCI_CONF");
    EXPECT_EQ(visibili(), (QStringList{"Prodotti", "Dati Cliente"}));
    f->PN_TIPO_V->click();
    pump();
    EXPECT_EQ(visibili(), (QStringList{"Prodotti"}));
}

TEST_F(FatturaBancoForm, StoredInvoiceNeedsPaymentTermsOfOneInstalment)
{
    const uint32_t t = fatturaA1();
    ASSERT_GT(t, 0u) << p->servizi.prompts.texts().join(u'|').toStdString();
    // Stored on the settings' terms, two bank receipts.
    f->ME_DATA->setDate(QDate(2025, 3, 10)); // the counters' year
    f->PN_TIPO_F->click();
    ASSERT_EQ(f->Tipo_documento(), QStringLiteral("F")) << p->servizi.prompts.texts().join(u'|').toStdString();
    p->servizi.prompts.calls.clear();
    EXPECT_FALSE(f->Carica_dati(t));
    // (The reset after the refusal tells this fixture's missing retail causal.)
    EXPECT_TRUE(p->servizi.prompts.texts().contains(QStringLiteral(
        "ATTENZIONE ! Condizione di pagamento non impostata o incongruente\n\nImpossibile modificare il Documento.")))
        << p->servizi.prompts.texts().join(u'|').toStdString();
    modifica(p->e.fatture, t, {{"PAGAMENTO", int(p->e.contanti)}});
    p->e.fatture.Unlock(0);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    f->PN_TIPO_F->click();
    EXPECT_TRUE(f->Carica_dati(t)) << p->servizi.prompts.texts().join(u'|').toStdString();
}

// A stored invoice takes the discount equivalent to its two discounts and
// its payment discount; it is refused without the counters of its year and
// once posted to the accounts.
TEST_F(FatturaBancoForm, StoredInvoiceDiscountCountersAndAccounting)
{
    const uint32_t t = fatturaA1();
    ASSERT_GT(t, 0u) << p->servizi.prompts.texts().join(u'|').toStdString();
    // 10 %, 5 % and 2 %: 1 - 0,90 x 0,95 x 0,98 = 16,21 %.
    modifica(p->e.fatture, t, {{"PAGAMENTO", int(p->e.contanti)}, {"SCONTO1", 10}, {"SCONTO2", 5}, {"SCONTOPAG", 2}});
    p->e.fatture.Unlock(0);
    const auto carica = [&] {
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        f->PN_TIPO_F->click();
        EXPECT_EQ(f->Tipo_documento(), QStringLiteral("F"));
        p->servizi.prompts.calls.clear();
        return f->Carica_dati(t);
    };
    ASSERT_TRUE(carica()) << p->servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(f->Vendita().Totali().sconto_documento, 16.21);
    EXPECT_FALSE(f->Memorizzata().Sola_lettura());
    // The screen of the invoice's kind: its tick, "Fattura" and "Conferma" green, "Scontrino" red.
    EXPECT_TRUE(f->PN_SPUNTA_F->isVisible());
    EXPECT_TRUE(f->PN_TIPO_F->styleSheet().contains(QStringLiteral("#c2feb4")))
        << f->PN_TIPO_F->styleSheet().toStdString();
    EXPECT_TRUE(f->PN_CONFERMA->styleSheet().contains(QStringLiteral("#c2feb4")));
    EXPECT_TRUE(f->PN_TIPO_V->styleSheet().contains(QStringLiteral("#fa8386")));

    // The invoice's year without its counters record (the kind chosen first).
    f->Azzera_variabili();
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    f->PN_TIPO_F->click();
    ASSERT_EQ(f->Tipo_documento(), QStringLiteral("F"));
    modifica(p->e.tab_auv, 1, {{"ANNO", 2026}});
    p->e.tab_auv.Unlock(0);
    p->servizi.prompts.calls.clear();
    EXPECT_FALSE(f->Carica_dati(t));
    EXPECT_TRUE(p->servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nNella Tabella Contatori non è stato inizializzato l'anno 2025\n\n"
                       "Impossibile caricare il Documento.")))
        << p->servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_FALSE(f->Memorizzata().Caricata());
    modifica(p->e.tab_auv, 1, {{"ANNO", 2025}});
    p->e.tab_auv.Unlock(0);
    // Its causal is checked first: with causal 0 and split payment, the causal
    // is the one word said.
    p->e.fatture.Refresh();
    p->e.fatture.Go(t);
    const int causale = p->e.fatture.GetInteger("CODCAUSA");
    modifica(p->e.fatture, t, {{"CODCAUSA", 0}, {"IVA17TER", 1}});
    p->e.fatture.Unlock(0);
    f->Azzera_variabili();
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    f->PN_TIPO_F->click();
    ASSERT_EQ(f->Tipo_documento(), QStringLiteral("F"));
    p->servizi.prompts.calls.clear();
    EXPECT_FALSE(f->Carica_dati(t));
    const QStringList detti = p->servizi.prompts.texts();
    EXPECT_TRUE(detti.contains(QStringLiteral("ATTENZIONE !\n\nIl codice Causale riferito al documento non è "
                                              "specificato.\nImpossibile caricare il Documento.")))
        << detti.join(u'|').toStdString();
    EXPECT_FALSE(detti.join(u'|').contains(QStringLiteral("Split Payment"))) << detti.join(u'|').toStdString();
    modifica(p->e.fatture, t, {{"CODCAUSA", causale}, {"IVA17TER", 0}});
    p->e.fatture.Unlock(0);

    // Posted to the accounts: refused, not loaded read-only.
    const std::vector<uint32_t> tf = p->di(p->e.totfat, 121);
    ASSERT_EQ(tf.size(), 1u);
    modifica(p->e.totfat, tf[0], {{"STATUS", 1}});
    p->e.totfat.Unlock(0);
    EXPECT_FALSE(carica());
    EXPECT_TRUE(p->servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE ! Documento già contabilizzato\n\nImpossibile modificare il Documento.")))
        << p->servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_FALSE(f->Memorizzata().Caricata());
    EXPECT_TRUE(f->PN_TIPO_F->isEnabled());
}

// An invoice number typed in place of the one offered: a free earlier
// number is kept and the counter stays; typed again, it is refused.
TEST_F(FatturaBancoForm, TypedInvoiceNumberIsKeptThenRefusedOnceUsed)
{
    modifica(p->e.clienti, 1, {{"COD_PARTIV", QStringLiteral("01234567897")}, {"SCONTO_1", 0}});
    p->e.clienti.Unlock(0);
    ASSERT_EQ(p->testata(115), 0u);
    auto fattura = [&](const QString &numero) {
        codice(QStringLiteral("A1"));            // 9,50 + 22 % = 11,59
        f->ME_DATA->setDate(QDate(2025, 3, 10)); // the counters' year
        fatturaAlCliente();
        ASSERT_EQ(f->AE_NUMERO->text(), QStringLiteral("121"));
        f->AE_NUMERO->setText(numero);
        p->servizi.prompts.calls.clear();
        f->PN_CONFERMA->click();
        pump();
    };
    fattura(QStringLiteral("115"));
    const uint32_t t = p->testata(115);
    ASSERT_GT(t, 0u) << p->servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(p->valore(p->e.fatture, t, "TGEN"), 11.59);
    EXPECT_DOUBLE_EQ(p->valore(p->e.tab_auv, 1, "AU_NUM1"), 120);
    EXPECT_EQ(p->testata(121), 0u);

    fattura(QStringLiteral("115"));
    ASSERT_FALSE(p->servizi.prompts.texts().isEmpty());
    EXPECT_TRUE(p->servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nNumero Documento già presente in archivio.\n\nControllare il n° 115 del "
                       "10.03.2025\nCausale n° ")))
        << p->servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1) << "the sale stays on screen";
    EXPECT_DOUBLE_EQ(p->valore(p->e.tab_auv, 1, "AU_NUM1"), 120);
}

// The invoice's archive PDF: made with GENERAPDF or when the company sends
// the PDF with the electronic invoice (DI_PDFXML "S"), through each shipped
// invoice template; neither: none.
TEST_F(FatturaBancoForm, InvoiceGetsItsArchivePdfFromEveryShippedTemplate)
{
    modifica(p->e.clienti, 1, {{"COD_PARTIV", QStringLiteral("01234567897")}, {"SCONTO_1", 0}});
    p->e.clienti.Unlock(0);
    // Terms of one instalment: a stored counter invoice loads again.
    modifica(p->e.condpag, p->e.ricevute, {{"TIPO2", 0}, {"INTERVA2", 0}});
    p->e.condpag.Unlock(0);
    QTemporaryDir documenti;
    const QString area = Sessione_corrente().Area_xmlpdf, partita = Sessione_corrente().Partita_iva_ditta;
    Sessione_corrente().Area_xmlpdf = documenti.path();
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01987654322"); // the company's folder
    struct Caso
    {
        const char *modello;
        int genera_pdf;
        const char *pdfxml;
        bool pdf;
    } casi[] = {
        {"FATTURA_CLIENTE.rtm", 1, "", true},  {"FATTURA.rtm", 1, "", true},
        {"FATTURA_CLIENTE.rtm", 0, "S", true}, {"FATTURA.rtm", 0, "S", true},
        {"FATTURA_CLIENTE.rtm", 0, "", false},
    };
    int numero = 121;
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.modello) + " GENERAPDF=" + std::to_string(c.genera_pdf) + " DI_PDFXML=" + c.pdfxml);
        ASSERT_TRUE(Modello_stampa(QStringLiteral("FATTURA"), QString::fromLatin1(c.modello)));
        modifica(p->ditta, 1, {{"DI_PDFXML", QString::fromLatin1(c.pdfxml)}});
        p->ditta.Unlock(0);
        {
            QFile ini(QDir(programma.path()).filePath(QStringLiteral("CONTROLLI/M_GESFAT.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[ATTIVA]\r\nGENERAPDF=" + QByteArray::number(c.genera_pdf) + "\r\n");
        }
        FM_GESVFB->close();
        pump();
        ui::openForm(FM_GESVFB);
        ASSERT_NE(FM_GESVFB, nullptr);
        f = FM_GESVFB;
        showActive(f);
        codice(QStringLiteral("A1"));
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        fatturaAlCliente();
        ASSERT_EQ(f->AE_NUMERO->text(), QString::number(numero));
        p->servizi.prompts.calls.clear();
        f->PN_CONFERMA->click();
        pump();
        ASSERT_GT(p->testata(numero), 0u) << p->servizi.prompts.texts().join(u'|').toStdString();
        QStringList pdf;
        for (QDirIterator it(documenti.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            if (const QString n = QFileInfo(it.next()).fileName();
                n.startsWith(QStringLiteral("25_000%1_01_fattura").arg(numero), Qt::CaseInsensitive))
                pdf << n;
        EXPECT_EQ(pdf.size(), c.pdf ? 1 : 0) << pdf.join(u'|').toStdString();
        if (c.pdf) {
            EXPECT_EQ(pdf, QStringList{QStringLiteral("25_000%1_01_fattura.pdf").arg(numero)});
        }
        const QString messaggi = p->servizi.prompts.texts().join(u'|');
        EXPECT_FALSE(messaggi.contains(QStringLiteral("Errore di creazione del documento in PDF")))
            << messaggi.toStdString();
        EXPECT_FALSE(messaggi.contains(QStringLiteral("inesistente"))) << messaggi.toStdString();
        EXPECT_FALSE(messaggi.contains(QStringLiteral("ristampare"))) << "a new invoice prints without asking";
        ++numero;
    }
    // Confirmed again, a stored invoice asks before its print (the counters
    // of the year a reset starts in).
    aggiungi(p->e.tab_auv, {{"ANNO", QDate::currentDate().year()}});
    p->e.tab_auv.Unlock(0);
    f->PN_TIPO_F->click();
    pump();
    ASSERT_TRUE(f->Carica_dati(p->testata(numero - 1))) << p->servizi.prompts.texts().join(u'|').toStdString();
    p->servizi.prompts.calls.clear();
    p->servizi.prompts.answers = {ui::IDNO};
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(p->servizi.prompts.texts().filter(QStringLiteral("ristampare")),
              QStringList{QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Documento ?")})
        << p->servizi.prompts.texts().join(u'|').toStdString();
    Sessione_corrente().Area_xmlpdf = area;
    Sessione_corrente().Partita_iva_ditta = partita;
}

// The counter invoice's own labels: the customer as the form shows it, the
// total paid in full, no instalments and nothing left to pay.
TEST_F(FatturaBancoForm, InvoiceLabelsTellTheCustomerAndThePaymentInFull)
{
    const QString modello = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("ETICHETTE_BANCO.rtm"));
    {
        QFile out(modello);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<report title=\"Fattura\" pipeline=\"PP_STAMPA\">"
                  "<pipeline name=\"PP_STAMPA\" fields=\"ARTICOLO\"/>"
                  "<band kind=\"title\" height=\"40\">"
                  "<label name=\"LBS_CLIENTE\" w=\"150\" h=\"5\"><text>x</text></label>"
                  "<label name=\"LBS_TOTGEN\" y=\"6\" w=\"150\" h=\"5\"><text>x</text></label>"
                  "<label name=\"LBS_ACCONTO\" y=\"12\" w=\"150\" h=\"5\"><text>x</text></label>"
                  "<label name=\"LBS_SCADENZE14\" y=\"18\" w=\"150\" h=\"5\"><text>x</text></label>"
                  "<label name=\"LBS_APAGARE\" y=\"24\" w=\"150\" h=\"5\"><text>x</text></label>"
                  "<label name=\"LBS_TIPOPAG\" y=\"30\" w=\"150\" h=\"5\"><text>x</text></label>"
                  "</band></report>");
    }
    {
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Modello]\r\nModulo=%1\r\n").arg(modello).toUtf8());
    }
    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    modifica(p->e.clienti, 1, {{"COD_PARTIV", QStringLiteral("01234567897")}, {"SCONTO_1", 0}});
    p->e.clienti.Unlock(0);
    codice(QStringLiteral("A1")); // 9,50 + 22 % = 11,59
    fatturaAlCliente();
    const QString cliente = f->LB_CLIENTE->text().trimmed();
    ASSERT_FALSE(cliente.isEmpty());
    f->PN_CONFERMA->click();
    pump();
    ASSERT_GT(p->testata(121), 0u) << p->servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(pdf.testi.size(), 1);
    QStringList righe;
    for (const QString &r : pdf.testi[0].split(u'\n'))
        if (!r.trimmed().isEmpty())
            righe << r.trimmed();
    EXPECT_EQ(righe, (QStringList{cliente, QStringLiteral("11,59"), QStringLiteral("11,59")}))
        << pdf.testi[0].toStdString();
}

// With the cash payment kinds in use an invoice too needs one.
TEST_F(FatturaBancoForm, InvoiceNeedsAPaymentKindWhenTheKindsAreInUse)
{
    modifica(p->e.clienti, 1, {{"COD_PARTIV", QStringLiteral("01234567897")}, {"SCONTO_1", 0}});
    p->e.clienti.Unlock(0);
    {
        QFile ini(QDir(programma.path()).filePath(QStringLiteral("CONTROLLI/M_GESMOV.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ATTIVA]\r\n_TIPOPAGCAS=1\r\n");
    }
    FM_GESVFB->close();
    pump();
    ui::openForm(FM_GESVFB);
    ASSERT_NE(FM_GESVFB, nullptr);
    f = FM_GESVFB;
    showActive(f);
    ASSERT_EQ(f->Pagamento_selezionato(), 0) << "no kind to choose";
    codice(QStringLiteral("A1"));
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    fatturaAlCliente();
    p->servizi.prompts.calls.clear();
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(p->servizi.prompts.texts().value(p->servizi.prompts.texts().size() - 1),
              QStringLiteral("ATTENZIONE ! Selezionare il Tipo di Pagamento."))
        << p->servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p->testata(121), 0u);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1) << "the sale stays on screen";
}

// The accounting record of the counter-sale invoice: A1 on its own revenue
// account 61/2 (9,50), A2 on the default sales account 60/1 (20,00).
TEST_F(FatturaBancoForm, HandOverRecordCarriesTheRevenueAccounts)
{
    modifica(p->e.clienti, 1, {{"COD_PARTIV", QStringLiteral("01234567897")}, {"SCONTO_1", 0}});
    p->e.clienti.Unlock(0);
    modifica(p->e.tab_mag, 1, {{"MMCC_VEND", 60}, {"SSSS_VEND", 1}});
    p->e.tab_mag.Unlock(0);
    modifica(p->e.articoli, 1, {{"MMCC_RICAV", 61}, {"SSSS_RICAV", 2}});
    p->e.articoli.Unlock(0);
    const QString area = Sessione_corrente().Area_xmlpdf;
    Sessione_corrente().Area_xmlpdf = programma.path();
    codice(QStringLiteral("A1"));
    codice(QStringLiteral("A2"));
    fatturaAlCliente();
    ASSERT_EQ(f->LB_RAGSOC->text(), QStringLiteral("MARIO BIANCHI"));
    f->PN_CONFERMA->click();
    pump();
    Sessione_corrente().Area_xmlpdf = area;
    ASSERT_EQ(f->DBG_FAT->rowCount(), 0) << p->servizi.prompts.texts().join(u'|').toStdString();
    const std::vector<uint32_t> tf = p->di(p->e.totfat, 121);
    ASSERT_EQ(tf.size(), 1u);
    Tabella &t = p->e.totfat;
    t.Go(tf.front());
    EXPECT_EQ(t.GetTrimString("TIPO"), QStringLiteral("FC"));
    EXPECT_DOUBLE_EQ(t.GetDouble("T_FATTURA"), 33.59);
    EXPECT_EQ(t.GetInteger("MMCC1"), 61);
    EXPECT_EQ(t.GetInteger("SSSS1"), 2);
    EXPECT_DOUBLE_EQ(t.GetDouble("I_IMP1"), 9.50);
    EXPECT_EQ(t.GetInteger("MMCC2"), 60);
    EXPECT_EQ(t.GetInteger("SSSS2"), 1);
    EXPECT_DOUBLE_EQ(t.GetDouble("I_IMP2"), 20.00);
    EXPECT_EQ(t.GetInteger("MMCC3"), 0);
}

// The invoice by e-mail: an address that is no address stops the save on it;
// ticked with no address the tick goes and the invoice is posted.
TEST_F(FatturaBancoForm, MailAddressesAreCheckedBeforeTheInvoiceIsPosted)
{
    modifica(p->e.clienti, 1, {{"COD_PARTIV", QStringLiteral("01234567897")}, {"SCONTO_1", 0}});
    p->e.clienti.Unlock(0);
    const QString area = Sessione_corrente().Area_xmlpdf;
    Sessione_corrente().Area_xmlpdf = programma.path();
    codice(QStringLiteral("A1"));
    fatturaAlCliente();
    f->CY_EMA_1->setChecked(true);
    for (QLineEdit *e : f->ED_EMAIL)
        e->clear();
    f->ED_EMAIL[0]->setText(QStringLiteral("mario@bianchi.it"));
    f->ED_EMAIL[1]->setText(QStringLiteral("mario.bianchi"));
    p->servizi.prompts.calls.clear();
    f->PN_CONFERMA->click();
    pump();
    EXPECT_EQ(p->servizi.prompts.texts().value(0), QStringLiteral("ATTENZIONE !\n\nEmail n° 2 errata."))
        << p->servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->ED_EMAIL[1]);
    EXPECT_EQ(p->testata(121), 0u);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1) << "the sale stays on screen";

    for (QLineEdit *e : f->ED_EMAIL)
        e->clear();
    p->servizi.prompts.calls.clear();
    f->PN_CONFERMA->click();
    pump();
    Sessione_corrente().Area_xmlpdf = area;
    EXPECT_GT(p->testata(121), 0u) << p->servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_FALSE(f->CY_EMA_1->isChecked());
}

// A new invoice whose year has lost its counters since the kind was taken is
// refused without a word, on the date; nothing is posted.
TEST_F(FatturaBancoForm, InvoiceWithoutTheCountersOfItsYearStopsOnTheDate)
{
    modifica(p->e.clienti, 1, {{"COD_PARTIV", QStringLiteral("01234567897")}, {"SCONTO_1", 0}});
    p->e.clienti.Unlock(0);
    codice(QStringLiteral("A1"));
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    fatturaAlCliente();
    ASSERT_EQ(f->Tipo_documento(), QStringLiteral("F"));
    modifica(p->e.tab_auv, 1, {{"ANNO", 2026}});
    p->e.tab_auv.Unlock(0);
    const QString area = Sessione_corrente().Area_xmlpdf;
    Sessione_corrente().Area_xmlpdf = programma.path();
    p->servizi.prompts.calls.clear();
    f->PN_CONFERMA->click();
    pump();
    Sessione_corrente().Area_xmlpdf = area;
    EXPECT_TRUE(p->servizi.prompts.calls.empty()) << p->servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATA);
    EXPECT_EQ(p->testata(121), 0u);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1);
    modifica(p->e.tab_auv, 1, {{"ANNO", 2025}});
    p->e.tab_auv.Unlock(0);
}
