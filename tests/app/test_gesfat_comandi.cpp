// The invoice form's smaller commands on the real widgets: article lines
// priced by the customer's conditions and the payment surcharge, the
// groups page (F6, Esc back), the language of the descriptions (a click
// on the heading), the search in the lines, the terminal choice, the
// switch of the stock check, the popup menu and the Ctrl keys that hand
// the article over.
#include "gesfat_menu_fixture.h"

#include "documents/vendite/gesfat_comandi.h"
#include "documents/vendite/u_gesfat_pagine.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/ganci.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"

#include "../lib/documenti/fattura_fixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

class ComandiGesfat : public MenuGesfat
{
protected:
    std::unique_ptr<TFM_MENU> menu;
    std::unique_ptr<Dati_fattura> e;
    Tabella condvend, gruppi, tab_tra;
    TFM_GESFAT *f = nullptr;

    void SetUp() override
    {
        MenuGesfat::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
        e = std::make_unique<Dati_fattura>();
        for (auto [t, nome] : {std::pair{&condvend, "CONDVEND"}, {&gruppi, "GRUPPI"}, {&tab_tra, "TAB_TRA"}})
            apriTabella(*t, QString::fromLatin1(nome));
    }
    void TearDown() override
    {
        if (f)
            chiudi(f);
        menu.reset();
        MenuGesfat::TearDown();
    }
    void righe()
    {
        f = apri(*menu);
        ASSERT_NE(f, nullptr);
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_CODCAUSA, QString::number(e->fattura));
        campo(f->AE_MMCC, QStringLiteral("1"));
        campo(f->AE_SSSS, QStringLiteral("7"));
        press(f->AE_SCONTO1, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
    }
    int articolo(const char *codice, const char *qta)
    {
        const int r = nuovaRiga(f);
        EXPECT_TRUE(cella(f, r, "ARTICOLO", QString::fromLatin1(codice)));
        EXPECT_TRUE(cella(f, r, "QTA", QString::fromLatin1(qta)));
        return r;
    }
    Tabella &riga(uint32_t r)
    {
        Tabella &b = f->Documento().Buffer();
        b.Go(r);
        return b;
    }
    void clicTitolo(const char *colonna)
    {
        emit f->DBG_FAT->header()->sectionClicked(
            f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(colonna)));
        pump();
    }
};

} // namespace

// Customer 1/7 pays with terms that raise prices by 2 %. A1 lists at 9.50
// but the customer's condition sells it at 8.00 less 10 % with 4 %
// commission: 8.00 x 1.02 = 8.16, two pieces 16.32 less 10 % = 14.69. A2
// has no condition: 20.00 x 1.02 = 20.40, no commission (99.99 %).
TEST_F(ComandiGesfat, CustomerConditionsAndThePaymentSurchargePriceTheLine)
{
    const uint32_t maggiorato =
        aggiungi(e->condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}, {"TIPO1", 2}, {"MAGGIORAZI", 2}});
    modifica(e->clienti, 1, {{"COD_PAG", double(maggiorato)}});
    e->clienti.Unlock(0);
    aggiungi(condvend, {{"MMCC", 1},
                        {"SSSS", 7},
                        {"ARTICOLO", QStringLiteral("A1")},
                        {"CLIART", QStringLiteral("CL-77")},
                        {"PREZZO", 8},
                        {"SCONTO1", 10},
                        {"PROVVI", 4}});
    righe();
    const int r = articolo("A1", "2");
    EXPECT_TRUE(servizi.prompts.texts().join(u'|').contains(
        QStringLiteral("Differenza Prezzo tra Listino 1 e Condizione di Vendita")));
    Tabella &b = riga(uint32_t(r + 1));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 8.16);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 10);
    EXPECT_DOUBLE_EQ(b.GetDouble("PROVV"), 4);
    EXPECT_EQ(b.GetTrimString("CLIART"), QStringLiteral("CL-77"));
    EXPECT_EQ(testoCella(f, r, "IMPORTO"), QStringLiteral("14,69"));
    const int r2 = articolo("A2", "1");
    Tabella &b2 = riga(uint32_t(r2 + 1));
    EXPECT_DOUBLE_EQ(b2.GetDouble("PREZZO"), 20.40);
    EXPECT_DOUBLE_EQ(b2.GetDouble("PROVV"), 0);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("35,09"));
}

// The price window while the price is being typed shows the list prices
// raised by the payment's 2 % (A2's 20.00 offered as 20.40), and the cell
// editor closes on the price chosen.
TEST_F(ComandiGesfat, ThePriceWindowTakesTheTypedPriceAndThePaymentSurcharge)
{
    const uint32_t maggiorato =
        aggiungi(e->condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}, {"TIPO1", 2}, {"MAGGIORAZI", 2}});
    modifica(e->clienti, 1, {{"COD_PAG", double(maggiorato)}});
    e->clienti.Unlock(0);
    righe();
    const int r = articolo("A2", "1");
    QStringList prezzi;
    const auto gancio = Ganci_lib().liste.listini;
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &righe) {
        int scelta = -1;
        for (size_t i = 0; i < righe.size(); ++i) {
            prezzi << righe[i].prezzo.trimmed();
            if (righe[i].listino_articolo && righe[i].prezzo.trimmed().startsWith(QStringLiteral("20,4")))
                scelta = int(i);
        }
        return scelta;
    };
    f->DBG_FAT->setFocus();
    f->DBG_FAT->goToRow(r, f->DBG_FAT->columnByName(QStringLiteral("DBG_FATPREZZO")));
    f->DBG_FAT->edit(f->DBG_FAT->currentIndex());
    pump();
    ASSERT_TRUE(f->DBG_FAT->editorOpen());
    f->DBG_FATPREZZOButtonClick();
    pump();
    Ganci_lib().liste.listini = gancio;
    EXPECT_TRUE(prezzi.join(u'|').contains(QStringLiteral("20,4"))) << prezzi.join(u'|').toStdString();
    EXPECT_FALSE(f->DBG_FAT->editorOpen());
    EXPECT_DOUBLE_EQ(riga(uint32_t(r + 1)).GetDouble("PREZZO"), 20.40);
}

// The tool bar's captions, and the rows menu in its order: Ctrl+L there
// opens the price lists of the current row's article.
TEST_F(ComandiGesfat, ToolbarCaptionsAndTheRowsMenuInOrder)
{
    righe();
    const struct
    {
        const char *nome, *testo;
    } pulsanti[] = {
        {"TB_EXIT", " Uscita"},      {"TB_PULIZIA", " F4 - Nuovo"},
        {"TB_CONF", " F10 - Salva"}, {"TB_EMAIL", " F11 - Salva+Email"},
        {"TB_ELIMINA", " Elimina"},  {"TB_TOTALE", " F8 - Totali"},
        {"TB_ABILITA", " Abilita"},  {"TB_RISTAMPA", " Ristampa documento"},
    };
    for (const auto &p : pulsanti) {
        auto *b = f->findChild<QAbstractButton *>(QString::fromLatin1(p.nome));
        ASSERT_NE(b, nullptr) << p.nome;
        EXPECT_EQ(b->text(), QString::fromUtf8(p.testo)) << p.nome;
    }

    QStringList nomi;
    for (QAction *a : f->MENU_RIGHE->actions())
        if (!a->isSeparator())
            nomi << a->objectName();
    // The frame's "INS - Nuova Riga" stands before them all.
    EXPECT_EQ(nomi.join(u' ').toStdString(),
              std::string("MENU_00 MENU_01 MENU_02 MENU_03 MENU_04 MENU_05 MENU_06 MENU_07 MENU_08 "
                          "MENU_10 MENU_61 MENU_62 MENU_63 MENU_65 MENU_20 MENU_21 MENU_22 "
                          "MENU_24 MENU_80 MENU_81 MENU_82 MENU_83 MENU_84 MENU_95 MENU_96 "
                          "ESCAnnulla1"));
    auto *listini = f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_08"));
    ASSERT_NE(listini, nullptr);
    EXPECT_EQ(listini->text(), QStringLiteral("CTRL+L - Visualizza i Listini"));

    articolo("A2", "1");
    pump();
    int aperti = 0;
    const auto gancio = Ganci_lib().liste.listini;
    Ganci_lib().liste.listini = [&aperti](const std::vector<Riga_listino> &) {
        ++aperti;
        return -1;
    };
    f->DBG_FAT->setFocus();
    ASSERT_FALSE(f->DBG_FAT->editorOpen());
    listini->trigger();
    pump();
    Ganci_lib().liste.listini = gancio;
    EXPECT_EQ(aperti, 1);
}

// F6 shows quantity and amount per group in the order of first use; Esc
// goes back to the lines. VITI: 3 + 1 pieces of A1 at 9.50 = 38.00;
// BULLONI: 2 pieces of A2 at 20.00 = 40.00.
TEST_F(ComandiGesfat, GroupsPageSumsTheLinesPerGroup)
{
    modifica(e->articoli, 1, {{"GRUPPO", QStringLiteral("VITI")}});
    modifica(e->articoli, 2, {{"GRUPPO", QStringLiteral("BULLONI")}});
    e->articoli.Unlock(0);
    aggiungi(gruppi, {{"CODICE", QStringLiteral("VITI")}, {"DESC", QStringLiteral("VITERIA")}});
    aggiungi(gruppi, {{"CODICE", QStringLiteral("BULLONI")}, {"DESC", QStringLiteral("BULLONERIA")}});
    righe();
    articolo("A1", "3");
    articolo("A2", "2");
    articolo("A1", "1");
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_F6);
    Comandi_fattura &c = f->Comandi();
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), c.dxTS_GRUPPI);
    ASSERT_EQ(c.DTL_GRUPPI->topLevelItemCount(), 2);
    const QStringList attese[] = {{"VITI", "VITERIA", "4,000", "38,00"}, {"BULLONI", "BULLONERIA", "2,000", "40,00"}};
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(c.DTL_GRUPPI->topLevelItem(i)->text(k), attese[i][k]) << i << " " << k;
    press(c.DTL_GRUPPI, Qt::Key_Escape);
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_CORPO);
    // A click on the band goes back to the lines as well.
    press(f->DBG_FAT, Qt::Key_F6);
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), c.dxTS_GRUPPI);
    auto *banda = c.dxTS_GRUPPI->findChild<QWidget *>(QStringLiteral("DTL_GRUPPI_BANDA"));
    ASSERT_NE(banda, nullptr);
    windowClick(banda);
    pump();
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->TS_CORPO);
}

// The document commands belong to the header: the lines and the groups
// show none of them, F4 from the lines still starts a new invoice, and the
// header brings them back with the reprint.
TEST_F(ComandiGesfat, TheToolbarFollowsThePage)
{
    righe();
    const std::initializer_list<QWidget *> comandi = {f->TB_CONF,
                                                      f->TB_EMAIL,
                                                      f->TB_ELIMINA,
                                                      f->TB_PULIZIA,
                                                      f->TB_TOTALE,
                                                      f->TB_RISTAMPA,
                                                      f->File_documento().TB_PRELIEVO};
    auto nascosti = [&](const char *pagina) {
        for (QWidget *b : comandi)
            EXPECT_TRUE(b->isHidden()) << pagina << " " << b->objectName().toStdString();
    };
    nascosti("righe");
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->Email.TS_EMAIL));
    // No returnable packaging managed here: no packaging bands.
    for (const char *c : {"IMBVUO_1", "IMBVUO_D_1", "QTAIMBVUO1", "IMBVUO_2", "IMBVUO_D_2", "QTAIMBVUO2"})
        EXPECT_TRUE(
            f->DBG_FAT->isColumnHidden(f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(c))))
            << c;
    const int gruppi = f->PC_DOCUMENTO->indexOf(f->Comandi().dxTS_GRUPPI);
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(gruppi), QStringLiteral("Gruppi"));
    articolo("A1", "1");
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_F6);
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->Comandi().dxTS_GRUPPI);
    nascosti("gruppi");
    press(f->Comandi().DTL_GRUPPI, Qt::Key_Escape);
    ASSERT_TRUE(f->Nel_corpo());
    press(f->DBG_FAT, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    for (QWidget *b : {f->TB_CONF, f->TB_EMAIL, f->TB_PULIZIA, f->TB_TOTALE, f->TB_RISTAMPA})
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_TRUE(f->TB_ELIMINA->isHidden());
    EXPECT_TRUE(f->PC_DOCUMENTO->tabText(gruppi).isEmpty());
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(f->Email.TS_EMAIL));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    servizi.prompts.answers = {6, 6};
    press(f->DBG_FAT, Qt::Key_F4);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(f->Documento().Buffer().RecCount(), 0u);
    EXPECT_TRUE(f->TB_RISTAMPA->isHidden());
}

// A click on the description heading chooses the language: the heading
// names it and the user is asked whether the lines already there take it;
// no language chosen brings the standard description back, the heading
// "descrizione " with its blank.
TEST_F(ComandiGesfat, DescriptionsInTheChosenLanguage)
{
    const uint32_t inglese =
        aggiungi(tab_tra, {{"CODICE", QStringLiteral("EN")}, {"LINGUA", QStringLiteral("INGLESE")}});
    uint32_t scelta = inglese;
    Ganci_lib().liste.lista = [&scelta](Tabella &t, const Parametri_lista &) {
        if (t.Nome().compare(QStringLiteral("TAB_TRA"), Qt::CaseInsensitive) != 0 || scelta == 0)
            return 0;
        t.Go(scelta);
        return int(scelta);
    };
    righe();
    articolo("A1", "1");
    articolo("A2", "1");
    servizi.prompts.answers.push_back(7);
    clicTitolo("DESC");
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPer gli articoli di magazzino già caricati si vuole\n"
                                       "ripristinare la descrizione in INGLESE ?"));
    const int c = f->DBG_FAT->columnByName(QStringLiteral("DBG_FATDESC"));
    EXPECT_EQ(f->DBG_FAT->model()->headerData(c, Qt::Horizontal).toString(), QStringLiteral("descrizione in inglese"));
    EXPECT_EQ(f->Comandi().Lingua_traduzione, QStringLiteral("EN"));
    EXPECT_EQ(f->Documento().lingua, QStringLiteral("EN"));
    EXPECT_EQ(testoCella(f, 0, "DESC"), QStringLiteral("VITE 6X40"));

    scelta = 0;
    servizi.prompts.answers.push_back(6);
    clicTitolo("DESC");
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPer gli articoli di magazzino già caricati si vuole\n"
                                       "ripristinare la descrizione  standard ?"));
    EXPECT_EQ(f->DBG_FAT->model()->headerData(c, Qt::Horizontal).toString(), QStringLiteral("descrizione "));
    EXPECT_TRUE(f->Documento().lingua.isEmpty());
    EXPECT_EQ(testoCella(f, 0, "DESC"), QStringLiteral("VITE 6X40"));
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2);
}

// The smaller commands: the search in the lines goes to the line chosen,
// the terminal follows the button pressed, switching the stock check off
// needs the password, the popup names the line's order, Ctrl+A hands the
// article over.
TEST_F(ComandiGesfat, SearchTerminalStockCheckMenuAndArticleKeys)
{
    righe();
    articolo("A1", "1");
    articolo("A2", "1");
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &p) {
        if (p.titolo != u" Trova Codice nel Dettaglio del Documento ")
            return 0;
        t.Go(t.RecCount());
        return int(t.RecCount());
    };
    f->DBG_FAT->goToRow(0, 2);
    clicTitolo("ARTICOLO");
    EXPECT_EQ(f->DBG_FAT->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 2);

    // "T" alone until a terminal is chosen.
    Comandi_fattura &c = f->Comandi();
    EXPECT_EQ(c.PN_TERMINALE->text(), QStringLiteral("T"));
    servizi.prompts.answers.push_back(3);
    c.PN_TERMINALE->click();
    EXPECT_EQ(c.PN_TERMINALE->text(), QStringLiteral("T3"));
    EXPECT_EQ(Sessione_corrente().Terminale_import, 3);
    servizi.prompts.answers.push_back(0);
    c.PN_TERMINALE->click();
    EXPECT_EQ(c.PN_TERMINALE->text(), QStringLiteral("T0"));

    // Off only with the password; on again without.
    Impostazioni_password &psw = Impostazioni_password_correnti();
    const Impostazioni_password salvate = psw;
    psw.cartellaProgramma = area->home;
    psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    driveModal({[](QWidget *m) { press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape); }});
    doppioClic(f->LB_D_VTOTQTA);
    EXPECT_TRUE(f->LB_D_VTOTQTA->toolTip().isEmpty());
    driveModal({[](QWidget *m) {
        auto *p = child<QLineEdit>(m, "ED_PSW");
        p->setFocus();
        type(p, QStringLiteral("INIZIALE"));
        press(p, Qt::Key_Return);
    }});
    doppioClic(f->LB_D_VTOTQTA);
    EXPECT_FALSE(f->LB_D_VTOTQTA->toolTip().isEmpty());
    doppioClic(f->LB_D_VTOTQTA);
    EXPECT_TRUE(f->LB_D_VTOTQTA->toolTip().isEmpty());
    psw = salvate;

    Tabella &b = riga(2);
    b.ReplaceDouble("ORDINE", 12);
    b.Commit();
    f->DBG_FAT->reload();
    f->DBG_FAT->goToRow(1, 2);
    auto *ordine = f->MENU_RIGHE->findChild<QAction *>(QStringLiteral("MENU_83"));
    ASSERT_NE(ordine, nullptr);
    emit f->MENU_RIGHE->aboutToShow();
    EXPECT_TRUE(ordine->isVisible());
    EXPECT_EQ(ordine->text(), QStringLiteral("CTRL + O - Elimina le righe riferite all'Ordine n° 12"));
    f->DBG_FAT->goToRow(0, 2);
    emit f->MENU_RIGHE->aboutToShow();
    EXPECT_FALSE(ordine->isVisible());

    int aperto = 0;
    c.Apri_articolo = [&aperto](int record) { aperto = record; };
    f->DBG_FAT->setFocus();
    press(f->DBG_FAT, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(aperto, 1);
}
