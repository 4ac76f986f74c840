// The invoice lines driven on the real widgets: the environmental
// contribution that follows the quantity, the packaging code and revenue
// account looked up, the below-cost warning after a typed amount, Ctrl+B
// alternatives, Ctrl+O removing an order's lines, and new lines starting
// on the article code with DISCOTRA.
#include "gesfat_menu_fixture.h"

#include "documents/vendite/gesfat_cliente.h"
#include "documents/vendite/gesfat_comandi.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"

#include "../lib/documenti/fattura_fixture.h"

#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

class RigheGesfat : public MenuGesfat
{
protected:
    std::unique_ptr<TFM_MENU> menu;
    std::unique_ptr<Dati_fattura> e;
    Tabella artvar, imballi, piacon, artalt;
    TFM_GESFAT *f = nullptr;

    void SetUp() override
    {
        MenuGesfat::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
        e = std::make_unique<Dati_fattura>();
        for (auto [t, nome] :
             {std::pair{&artvar, "ARTVAR"}, {&imballi, "IMBALLI"}, {&piacon, "PIACON"}, {&artalt, "ARTALT"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(artvar, {{"CODICE", QStringLiteral("ECO")},
                          {"DESC", QStringLiteral("CONTRIBUTO AMBIENTALE")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"PREZZO", 0.15}});
        modifica(e->tab_mag, 1, {{"CODICEECO", QStringLiteral("ECO")}});
        e->tab_mag.Unlock(0);
        modifica(e->clienti, 1, {{"GRUPPO", QStringLiteral("EC")}});
        e->clienti.Unlock(0);
        aggiungi(imballi, {{"CODICE", QStringLiteral("PAL")}, {"IMBALLO", QStringLiteral("PALLET EPAL")}});
        aggiungi(piacon, {{"PC_MMCC", 70}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("MERCI C/VENDITE")}});
        aggiungi(artalt, {{"ARTICOLO", QStringLiteral("A1")}, {"CODICEALT", QStringLiteral("A2")}});
    }
    void TearDown() override
    {
        if (f)
            chiudi(f);
        menu.reset();
        MenuGesfat::TearDown();
    }
    void righe(uint32_t causale, int ssss = 7)
    {
        f = apri(*menu);
        ASSERT_NE(f, nullptr);
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_CODCAUSA, QString::number(causale));
        campo(f->AE_MMCC, QStringLiteral("1"));
        campo(f->AE_SSSS, QString::number(ssss));
        press(f->AE_SCONTO1, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
    }
    double buffer(int riga, const char *campo)
    {
        Tabella &b = f->Documento().Buffer();
        b.Go(uint32_t(riga + 1));
        return b.GetDouble(campo);
    }
};

} // namespace

// 0.15 a piece: 7 pieces 1.05, on a credit note too; a customer outside
// the contribution, a miscellaneous line and a contribution code without
// VAT code pay none.
TEST_F(RigheGesfat, TheEnvironmentalContributionFollowsTheQuantity)
{
    righe(e->fattura);
    EXPECT_FALSE(f->DBG_FAT->isColumnHidden(f->DBG_FAT->columnByName(QStringLiteral("DBG_FATIMPOECO"))));
    int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("7")));
    EXPECT_EQ(testoCella(f, r, "IMPOECO"), QStringLiteral("1,05"));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(buffer(r, "IMPOECO"), 0.45);
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("0")));
    EXPECT_DOUBLE_EQ(buffer(r, "IMPOECO"), 0);
    chiudi(f);

    righe(e->nota);
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    EXPECT_DOUBLE_EQ(buffer(r, "IMPOECO"), 0.30);
    chiudi(f);

    righe(e->fattura, 8);
    EXPECT_TRUE(f->DBG_FAT->isColumnHidden(f->DBG_FAT->columnByName(QStringLiteral("DBG_FATIMPOECO"))));
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("7")));
    EXPECT_DOUBLE_EQ(buffer(r, "IMPOECO"), 0);
    chiudi(f);

    // A contribution code without a VAT code charges nothing, and its
    // column stays hidden.
    modifica(artvar, 1, {{"ALIQUOTA", QString()}});
    artvar.Unlock(0);
    righe(e->fattura);
    EXPECT_TRUE(f->DBG_FAT->isColumnHidden(f->DBG_FAT->columnByName(QStringLiteral("DBG_FATIMPOECO"))));
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("7")));
    EXPECT_DOUBLE_EQ(buffer(r, "IMPOECO"), 0);
}

// " Articoli in ordine" shows on the lines of a new invoice of every kind
// but credit notes and self-invoices.
TEST_F(RigheGesfat, ArticlesInOrderOnEveryKindButCreditNotesAndSelfInvoices)
{
    for (auto [tipo, visibile] :
         {std::pair{"F", true}, std::pair{"R", true}, std::pair{"L", true}, std::pair{"N", false}}) {
        SCOPED_TRACE(tipo);
        const uint32_t causale = aggiungi(e->causali, {{"DESC", QStringLiteral("TIPO ") + QString::fromLatin1(tipo)},
                                                       {"TIPO", QString::fromLatin1(tipo)},
                                                       {"CLI_FOR", QStringLiteral("C")},
                                                       {"CONTA_DC", 7},
                                                       {"SELARTICO", QStringLiteral("A")}});
        e->causali.Unlock(0);
        righe(causale);
        EXPECT_EQ(f->TB_ARTINORD->isVisible(), visibile);
        chiudi(f);
        f = nullptr;
    }
}

// An article line takes the article's deposit row where deposits are
// managed; an amount-only miscellaneous code (TIPOCODICE 1, TIPOINP 1)
// gives its price as the amount, with no unit and no discounts.
TEST_F(RigheGesfat, DepositRowAndAnAmountOnlyCode)
{
    Tabella depositi;
    apriTabella(depositi, QStringLiteral("DEPOSITI"));
    aggiungi(depositi, {{"TIPO", QStringLiteral("M")}, {"CODICE", QStringLiteral("A1")}});
    const uint32_t riga_a1 = aggiungi(depositi, {{"TIPO", QStringLiteral("A")}, {"CODICE", QStringLiteral("A1")}});
    depositi.Unlock(0);
    modifica(e->tab_mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")},
                      {"DESC", QStringLiteral("TRASPORTO A FORFAIT")},
                      {"UNITA_MISU", QStringLiteral("NR")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PREZZO", 12},
                      {"SCONTO1", 5},
                      {"TIPOCODICE", 1},
                      {"TIPOINP", 1}});
    artvar.Unlock(0);
    righe(e->fattura);
    int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_DOUBLE_EQ(buffer(r, "DEPART"), riga_a1);
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "TIPO", QStringLiteral("V")));
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("TRASP")));
    EXPECT_DOUBLE_EQ(buffer(r, "IMPORTO"), 12);
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 0);
    EXPECT_DOUBLE_EQ(buffer(r, "SCONTO1"), 0);
    EXPECT_DOUBLE_EQ(buffer(r, "DEPART"), 0);
    EXPECT_TRUE(testoCella(f, r, "UM").isEmpty());
}

// Returnable packaging on in its settings: the packaging columns show on an
// invoice whose causal manages packaging, for a customer who has it.
TEST_F(RigheGesfat, PackagingColumnsFollowTheCausalAndTheCustomer)
{
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/GESIMB.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ATTIVA]\r\nIMBALLI=1\r\n");
    ini.close();
    modifica(e->causali, e->fattura, {{"IMBALLI", 1}});
    e->causali.Unlock(0);
    for (const int gesimb : {0, 1}) {
        SCOPED_TRACE(gesimb);
        modifica(e->clienti, 1, {{"GESIMB", gesimb}});
        e->clienti.Unlock(0);
        righe(e->fattura);
        for (const char *c : {"IMBVUO_1", "IMBVUO_D_1", "IMBVUO_2", "IMBVUO_D_2"})
            EXPECT_EQ(f->DBG_FAT->isColumnHidden(
                          f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(c))),
                      gesimb == 0)
                << c;
        EXPECT_EQ(f->Documento().imballi, gesimb == 1);
        chiudi(f);
        f = nullptr;
    }
}

// Codes looked up: the packaging (the list when unknown, Esc leaving none
// and no quantity) and the revenue account (refused when missing and none
// is chosen).
TEST_F(RigheGesfat, PackagingCodeAndRevenueAccountAreLookedUp)
{
    righe(e->fattura);
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    ASSERT_TRUE(cella(f, r, "IMBVUO_1", QStringLiteral("pal")));
    EXPECT_EQ(testoCella(f, r, "IMBVUO_1"), QStringLiteral("PAL"));
    EXPECT_EQ(testoCella(f, r, "IMBVUO_D_1"), QStringLiteral("PALLET EPAL"));
    EXPECT_EQ(buffer(r, "PIMB1"), 1);
    ASSERT_TRUE(cella(f, r, "QTAIMBVUO1", QStringLiteral("2")));
    // The packaging's description whole, all of its 50 characters.
    const QString lunga = QStringLiteral("PALLET EPAL IN LEGNO 80X120 CON CERTIFICAZIONE ISP");
    ASSERT_EQ(lunga.size(), 50);
    aggiungi(imballi, {{"CODICE", QStringLiteral("PLL")}, {"IMBALLO", lunga}});
    ASSERT_TRUE(cella(f, r, "IMBVUO_2", QStringLiteral("PLL")));
    EXPECT_EQ(testoCella(f, r, "IMBVUO_D_2"), lunga);
    QString lista;
    Ganci_lib().liste.lista = [&lista](Tabella &t, const Parametri_lista &) {
        lista = t.Nome();
        return 0;
    };
    ASSERT_TRUE(cella(f, r, "IMBVUO_1", QStringLiteral("XX")));
    EXPECT_EQ(lista, QStringLiteral("IMBALLI"));
    EXPECT_TRUE(testoCella(f, r, "IMBVUO_1").isEmpty());
    EXPECT_TRUE(testoCella(f, r, "IMBVUO_D_1").isEmpty());
    EXPECT_EQ(buffer(r, "QTAIMBVUO1"), 0);
    EXPECT_EQ(buffer(r, "PIMB1"), 0);

    ASSERT_TRUE(cella(f, r, "MMCC_MERCI", QStringLiteral("70")));
    ASSERT_TRUE(cella(f, r, "SSSS_MERCI", QStringLiteral("1")));
    EXPECT_EQ(buffer(r, "SSSS_MERCI"), 1);
    Ganci_lib().lista_codici_contabili = {}; // the accounts list left with Esc
    EXPECT_FALSE(cella(f, r, "SSSS_MERCI", QStringLiteral("9")));
    EXPECT_EQ(buffer(r, "SSSS_MERCI"), 1);
    EXPECT_EQ(buffer(r, "MMCC_MERCI"), 70);
    // The line panel names the revenue account.
    f->DBG_FAT->goToRow(r, 2);
    pump();
    EXPECT_TRUE(f->LB_D_MERCI->text().startsWith(QStringLiteral("70/1 "))) << f->LB_D_MERCI->text().toStdString();
    EXPECT_FALSE(f->LB_D_MERCI->text().contains(QStringLiteral("INESISTENTE")));
}

// The below-cost warning after a typed amount comes only when the amount
// changed the price: A1 costs 12.00 and sells at 9.50. 8.00 is a discount
// (price kept, no warning); above 9.50 the price becomes the amount.
TEST_F(RigheGesfat, ATypedAmountWarnsBelowCostWhenItChangesThePrice)
{
    modifica(e->articoli, 1, {{"COSTO_ULT", 12}});
    e->articoli.Unlock(0);
    righe(e->fattura);
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    const struct
    {
        const char *importo;
        double prezzo;
        const char *avviso; // "" none
    } casi[] = {{"8", 9.5, ""},
                {"11", 11, "ATTENZIONE ! Articolo Sotto Costo."},
                {"12", 12, "ATTENZIONE ! Articolo a Prezzo di Costo."},
                {"13", 13, ""}};
    for (const auto &c : casi) {
        servizi.prompts.calls.clear();
        servizi.prompts.answers.push_back(7); // not gross of VAT
        ASSERT_TRUE(cella(f, r, "IMPORTO", QString::fromLatin1(c.importo))) << c.importo;
        EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), c.prezzo) << c.importo;
        const QStringList testi = servizi.prompts.texts();
        if (*c.avviso)
            EXPECT_EQ(testi.last(), QString::fromUtf8(c.avviso)) << c.importo;
        else
            EXPECT_FALSE(testi.join(u'|').contains(QStringLiteral("Costo"))) << c.importo;
    }
    EXPECT_EQ(testoCella(f, r, "IMPORTO"), QStringLiteral("13,00"));
}

// Ctrl+B puts the chosen alternative into the code cell for the user to
// confirm; Ctrl+O takes out every line of the line's order after Yes.
TEST_F(RigheGesfat, AlternativesAndAnOrdersLinesFromTheKeys)
{
    righe(e->fattura);
    int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    Ganci_lib().liste.alternativi = [](Parametri_lista_alternativi &p) {
        p.artalt->GoTop();
        return int(p.artalt->RecNo());
    };
    f->DBG_FAT->goToRow(r, f->DBG_FAT->columnByName(QStringLiteral("DBG_FATDESC")));
    press(f->DBG_FAT, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(f->DBG_FAT->editorOpen());
    QLineEdit *editor = nullptr;
    for (QLineEdit *l : f->DBG_FAT->viewport()->findChildren<QLineEdit *>())
        if (l->isVisible())
            editor = l;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("A2"));
    press(editor, Qt::Key_Escape);
    EXPECT_EQ(testoCella(f, r, "ARTICOLO"), QStringLiteral("A1"));

    // Lines 1 and 2 from order 5, line 3 not: 2 x 9.50 + 1 x 20.00 leave,
    // 1 x 9.50 stays.
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("48,50"));
    Tabella &b = f->Documento().Buffer();
    for (uint32_t i : {1u, 2u}) {
        b.Go(i);
        b.ReplaceDouble("ORDINE", 5);
        b.ReplaceDate("DATAORD", QDate(2025, 2, 20));
        b.Commit();
    }
    f->DBG_FAT->reload();
    f->DBG_FAT->goToRow(0, f->DBG_FAT->columnByName(QStringLiteral("DBG_FATDESC")));
    servizi.prompts.answers.push_back(7);
    press(f->DBG_FAT, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vogliono eliminare dal corpo del Documento tutte le "
                                       "righe\nriferite all'ordine 5 del 20.02.2025 ?"));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("48,50"));
    servizi.prompts.answers.push_back(6);
    press(f->DBG_FAT, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("9,50"));
    int vive = 0;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (!b.IsDeleted()) {
            ++vive;
            EXPECT_EQ(b.GetInteger("ORDINE"), 0);
        }
    }
    EXPECT_EQ(vive, 1);
}

// With DISCOTRA a new line opens on the article code.
TEST_F(RigheGesfat, DiscotraStartsNewLinesOnTheArticle)
{
    modifica(e->tab_mag, 1, {{"DISCOTRA", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    righe(e->fattura);
    const int r = nuovaRiga(f);
    ASSERT_EQ(r, 0);
    EXPECT_EQ(f->DBG_FAT->currentIndex().column(), f->DBG_FAT->columnByName(QStringLiteral("DBG_FATARTICOLO")));
}

// Enter on an empty article code stays there; on an empty kind it takes
// the causal's kind and moves on.
TEST_F(RigheGesfat, EnterOnAnEmptyCodeOrKind)
{
    righe(e->fattura);
    const int r = nuovaRiga(f);
    const auto colonna = [this](const char *c) {
        return f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(c));
    };
    f->DBG_FAT->goToRow(r, colonna("ARTICOLO"));
    const size_t messaggi = servizi.prompts.calls.size();
    press(f->DBG_FAT, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->DBG_FAT->currentIndex().column(), colonna("ARTICOLO"));
    EXPECT_EQ(f->DBG_FAT->rowCount(), r + 1);
    EXPECT_EQ(servizi.prompts.calls.size(), messaggi) << servizi.prompts.texts().join(u'|').toStdString();
    Tabella &b = f->Documento().Buffer();
    b.Go(uint32_t(r + 1));
    b.ReplaceString("TIPO", QString());
    b.Commit();
    f->DBG_FAT->reload();
    f->DBG_FAT->goToRow(r, colonna("TIPO"));
    ASSERT_TRUE(testoCella(f, r, "TIPO").isEmpty());
    press(f->DBG_FAT, Qt::Key_Return);
    pump();
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("A"));
    EXPECT_GT(f->DBG_FAT->currentIndex().column(), colonna("TIPO"));
}

// Delete marks a line out of the totals and back; Ctrl+Delete removes it,
// out of the totals unless it was marked already. A1 9.50, A2 20.00.
TEST_F(RigheGesfat, DeleteMarksAndCtrlDeleteRemovesALine)
{
    righe(e->fattura);
    int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    ASSERT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("39,00"));
    const int desc = f->DBG_FAT->columnByName(QStringLiteral("DBG_FATDESC"));
    f->DBG_FAT->setFocus();
    f->DBG_FAT->goToRow(0, desc);
    press(f->DBG_FAT, Qt::Key_Delete);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("20,00"));
    EXPECT_EQ(f->LB_D_ELIMINATO->text(), QStringLiteral("**** ELIMINATO ****"));
    press(f->DBG_FAT, Qt::Key_Delete);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("39,00"));
    EXPECT_TRUE(f->LB_D_ELIMINATO->text().isEmpty());
    f->DBG_FAT->goToRow(1, desc);
    press(f->DBG_FAT, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("19,00"));
    f->DBG_FAT->goToRow(0, desc);
    press(f->DBG_FAT, Qt::Key_Delete);
    press(f->DBG_FAT, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f->DBG_FAT->rowCount(), 0);
    EXPECT_TRUE(f->LB_D_VTOTALE->text().isEmpty()) << f->LB_D_VTOTALE->text().toStdString();
}

// F9 from the lines shows the document's data on the references to the
// DDTs, whichever header page was left open; not while a cell is edited.
TEST_F(RigheGesfat, F9FromTheLinesGoesToTheDdtReferences)
{
    righe(e->fattura);
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    press(f->DBG_FAT, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DEST"));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    press(f->DBG_FAT, Qt::Key_F9);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(f->dxTE_DOCUMENTO->currentPageName(), QStringLiteral("dxTE_DATI"));
    EXPECT_TRUE(f->ED_RIFBOLLE->hasFocus());
}

// The status bar follows the pages: the lines' hint, the groups' summary,
// the form's standing text again on the lines, the header's hint.
TEST_F(RigheGesfat, TheStatusBarFollowsThePages)
{
    righe(e->fattura);
    const QString stato = f->Testo_stato;
    ASSERT_FALSE(stato.isEmpty());
    EXPECT_EQ(f->SB_INFO->panelText(0), stato);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    press(f->DBG_FAT, Qt::Key_F6);
    ASSERT_EQ(f->PC_DOCUMENTO->currentWidget(), f->Comandi().dxTS_GRUPPI);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Riepilogo per Gruppi Merceologici"));
    press(f->Comandi().DTL_GRUPPI, Qt::Key_Escape);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(f->SB_INFO->panelText(0), stato);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    press(f->DBG_FAT, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_EQ(f->SB_INFO->panelText(0), stato);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
}

// The focused cell is money green, above an eliminated line's salmon; the
// other cells of the current line keep their line's colour.
TEST_F(RigheGesfat, FocusedCellAndEliminatedLineColours)
{
    righe(e->fattura);
    const int a = nuovaRiga(f);
    ASSERT_TRUE(cella(f, a, "ARTICOLO", QStringLiteral("A1")));
    const int b = nuovaRiga(f);
    ASSERT_TRUE(cella(f, b, "ARTICOLO", QStringLiteral("A1")));
    const auto colonna = [this](const char *c) {
        return f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(c));
    };
    const auto fondo = [&](int riga, const char *c) {
        return f->DBG_FAT->model()->index(riga, colonna(c)).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    f->DBG_FAT->setFocus();
    f->DBG_FAT->goToRow(a, colonna("DESC"));
    press(f->DBG_FAT, Qt::Key_Delete);
    ASSERT_EQ(int(buffer(a, "ELIMINATO")), 1);
    f->DBG_FAT->goToRow(a, colonna("DESC"));
    pump();
    EXPECT_EQ(fondo(a, "DESC"), QColor(192, 220, 192));
    EXPECT_EQ(fondo(a, "UM"), QColor(251, 213, 202));
    f->DBG_FAT->goToRow(b, colonna("QTA"));
    pump();
    EXPECT_EQ(fondo(b, "QTA"), QColor(192, 220, 192));
    EXPECT_EQ(fondo(a, "DESC"), QColor(251, 213, 202));
    // An ordinary line's amount has the grid's own colour, as its price.
    EXPECT_EQ(fondo(b, "IMPORTO"), fondo(b, "PREZZO"));
}

// A discount cell takes five characters, also when pasted.
TEST_F(RigheGesfat, ADiscountCellTakesFiveCharacters)
{
    righe(e->fattura);
    const int a = nuovaRiga(f);
    ASSERT_TRUE(cella(f, a, "ARTICOLO", QStringLiteral("A1")));
    for (const char *campo : {"SCONTO1", "SCONTO2", "SCONTOLIST"}) {
        SCOPED_TRACE(campo);
        f->DBG_FAT->setFocus();
        f->DBG_FAT->goToRow(a, f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(campo)));
        press(f->DBG_FAT, Qt::Key_Space);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("12,345"));
        press(editor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor->text(), QStringLiteral("12,34"));
        press(editor, Qt::Key_Escape);
    }
}

// Each value column refuses what it cannot take with its own message and
// leaves the line as it was; a wrong warranty mark is told and cleared.
TEST_F(RigheGesfat, ValueColumnsRefuseWithTheirMessages)
{
    righe(e->fattura);
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    struct Caso
    {
        const char *colonna, *valore, *messaggio;
    };
    const Caso casi[] = {
        {"COLLI", "-1", "ATTENZIONE ! Impossibile inserire un numero colli minore di zero"},
        {"PESO", "-1", "ATTENZIONE ! Impossibile inserire un peso minore di zero"},
        {"PACCO", "-1", "ATTENZIONE ! Impossibile inserire un valore minore di zero"},
        {"PROVV", "-1", "ATTENZIONE ! Impossibile inserire una % provvigione minore di zero"},
        {"SCONTO2", "-1", "ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"},
        {"IMPOECO", "-1", "ATTENZIONE ! Impossibile inserire un importo minore di zero"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.colonna);
        const double prima = buffer(r, c.colonna);
        servizi.prompts.calls.clear();
        EXPECT_FALSE(cella(f, r, c.colonna, QString::fromLatin1(c.valore)));
        EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
        EXPECT_DOUBLE_EQ(buffer(r, c.colonna), prima);
    }
    // Totals untouched by the refusals: 2 x 9,50.
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("19,00"));

    servizi.prompts.calls.clear();
    EXPECT_TRUE(cella(f, r, "GARANZIA", QStringLiteral("X")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice errato. Digitare S per attivare la garanzia."));
    Tabella &b = f->Documento().Buffer();
    b.Go(uint32_t(r + 1));
    EXPECT_TRUE(b.GetTrimString("GARANZIA").isEmpty());
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("19,00"));
}

// A description is stored as typed; the codes are upper-cased.
TEST_F(RigheGesfat, TheDescriptionKeepsItsCase)
{
    righe(e->fattura);
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("a1")));
    ASSERT_TRUE(cella(f, r, "DESC", QStringLiteral("Vite zincata M6")));
    Tabella &b = f->Documento().Buffer();
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Vite zincata M6"));
}

// The figures of the current line open the article's views: its committed
// and ordered quantities, its card on the exit deposit (stock), on all
// deposits (total stock) or for the invoice's customer (availability); a
// descriptive line opens none.
TEST_F(RigheGesfat, TheLinesFiguresOpenTheArticlesViews)
{
    righe(e->fattura);
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    Cliente_gesfat &c = f->Cliente();
    std::vector<std::tuple<QString, QString, int>> riepiloghi;
    std::vector<std::tuple<QString, int, int, int>> schede;
    c.Apri_riepilogo = [&](const QString &codice, const QString &tipo, int genere) {
        riepiloghi.emplace_back(codice, tipo, genere);
    };
    c.Apri_scheda_articolo = [&](const QString &codice, int deposito, int mmcc, int ssss) {
        schede.emplace_back(codice, deposito, mmcc, ssss);
    };
    f->DBG_FAT->goToRow(r, 1);
    pump();
    clic(f->LB_D_IMPEGNATO);
    clic(f->findChild<QLabel *>(QStringLiteral("LB_T_ORDINATO")));
    clic(f->LB_D_GIAATT);
    clic(f->findChild<QLabel *>(QStringLiteral("LB_T_GIATOT")));
    clic(f->PN_QTADIS);
    clic(f->LB_D_QTACAM);
    using R = std::tuple<QString, QString, int>;
    using S = std::tuple<QString, int, int, int>;
    EXPECT_EQ(riepiloghi, (std::vector<R>{{QStringLiteral("A1"), QStringLiteral("A"), 1},
                                          {QStringLiteral("A1"), QStringLiteral("A"), 2},
                                          {QStringLiteral("A1"), QStringLiteral("A"), 3}}));
    // The causal's exit deposit is 2.
    EXPECT_EQ(schede,
              (std::vector<S>{
                  {QStringLiteral("A1"), 2, 0, 0}, {QStringLiteral("A1"), 0, 0, 0}, {QStringLiteral("A1"), 0, 1, 7}}));

    const int d = nuovaRiga(f);
    ASSERT_TRUE(cella(f, d, "ARTICOLO", QStringLiteral(".3")));
    f->DBG_FAT->goToRow(d, 1);
    pump();
    for (QWidget *w :
         std::initializer_list<QWidget *>{f->LB_D_IMPEGNATO, f->LB_D_GIAATT, f->LB_D_GIATOT, f->LB_D_QTADIS})
        clic(w);
    EXPECT_EQ(riepiloghi.size(), 3u);
    EXPECT_EQ(schede.size(), 3u);
}

// A customer who buys only under his conditions is asked before an article
// without one is taken, and so is an article the option file excludes for
// him; No leaves the line as it was, and each question comes once.
TEST_F(RigheGesfat, TheCustomersQuestionsComeBeforeTheCodeIsTaken)
{
    modifica(e->clienti, 1, {{"ARTSOLOCV", 1}});
    e->clienti.Unlock(0);
    Tabella condvend;
    apriTabella(condvend, QStringLiteral("CONDVEND"));
    aggiungi(condvend, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A1")}, {"PREZZO", 8}});
    modifica(e->articoli, 2, {{"GRUPPO", QStringLiteral("G9")}});
    e->articoli.Unlock(0);
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESFAT.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ESCLUDI]\nCOND_ART=GRUPPO=\"G9\"\nCOND_CLI=LISTINO=1\n");
    ini.close();
    righe(e->fattura);
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 8);
    const QString fuori = QStringLiteral("Il prodotto non è presente nelle Condizioni di Vendita del Cliente.");
    const QString escluso = QStringLiteral("Il prodotto non è commerciabile per il Cliente.");
    const auto quante = [this](const QString &testo) {
        int n = 0;
        for (const QString &t : servizi.prompts.texts())
            n += t.contains(testo) ? 1 : 0;
        return n;
    };

    servizi.prompts.answers.push_back(7);
    EXPECT_FALSE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(ultimo().contains(fuori));
    EXPECT_EQ(testoCella(f, r, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 8);

    servizi.prompts.answers.push_back(6);
    servizi.prompts.answers.push_back(7);
    EXPECT_FALSE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(ultimo().contains(escluso));
    EXPECT_EQ(testoCella(f, r, "ARTICOLO"), QStringLiteral("A1"));

    servizi.prompts.calls.clear();
    servizi.prompts.answers.push_back(6);
    servizi.prompts.answers.push_back(6);
    EXPECT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_EQ(testoCella(f, r, "ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 20);
    EXPECT_EQ(quante(fuori), 1);
    EXPECT_EQ(quante(escluso), 1);
}

// The revenue account of an article line: the article's own, else the
// customer's when whole, else the default sales account of TAB_MAG.
TEST_F(RigheGesfat, RevenueAccountOfTheArticleTheCustomerOrTheDefault)
{
    modifica(e->tab_mag, 1, {{"MMCC_VEND", 60}, {"SSSS_VEND", 1}});
    e->tab_mag.Unlock(0);
    modifica(e->articoli, 2, {{"MMCC_RICAV", 61}, {"SSSS_RICAV", 2}});
    e->articoli.Unlock(0);
    // Half an account is none.
    modifica(e->clienti, 1, {{"MMCC_RICAV", 62}, {"SSSS_RICAV", 0}});
    e->clienti.Unlock(0);
    righe(e->fattura);
    int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_EQ(buffer(r, "MMCC_MERCI"), 60);
    EXPECT_EQ(buffer(r, "SSSS_MERCI"), 1);
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_EQ(buffer(r, "MMCC_MERCI"), 61);
    EXPECT_EQ(buffer(r, "SSSS_MERCI"), 2);
    chiudi(f);

    modifica(e->clienti, 1, {{"SSSS_RICAV", 3}});
    e->clienti.Unlock(0);
    righe(e->fattura);
    r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_EQ(buffer(r, "MMCC_MERCI"), 62);
    EXPECT_EQ(buffer(r, "SSSS_MERCI"), 3);
}

// A code not found opens its kind's list: the articles for an article
// line, the miscellaneous codes for a "V" line; nothing chosen takes
// nothing and says nothing. A miscellaneous code typed last offers its
// further descriptions as descriptive lines.
TEST_F(RigheGesfat, AnUnknownCodeOpensItsListAndAMiscellaneousCodeItsDescriptions)
{
    modifica(artvar, 1, {{"DESC1", QStringLiteral("SMALTIMENTO")}, {"DESC3", QStringLiteral("DM 49/2014")}});
    artvar.Unlock(0);
    righe(e->fattura);
    int articoli = 0;
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) {
        ++articoli;
        return 0;
    };
    QStringList liste;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        liste << t.Nome();
        return 0;
    };
    int r = nuovaRiga(f);
    servizi.prompts.calls.clear();
    EXPECT_FALSE(cella(f, r, "ARTICOLO", QStringLiteral("ZZ")));
    EXPECT_EQ(articoli, 1);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << ultimo().toStdString();
    ASSERT_TRUE(cella(f, r, "TIPO", QStringLiteral("V")));
    EXPECT_FALSE(cella(f, r, "ARTICOLO", QStringLiteral("ZZ")));
    EXPECT_EQ(liste, QStringList{QStringLiteral("ARTVAR")});
    EXPECT_EQ(articoli, 1);

    servizi.prompts.answers = {6};
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("eco")));
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("Attenzione ! Si vogliono riportare le descrizioni aggiuntive ?")));
    ASSERT_EQ(f->DBG_FAT->rowCount(), 3);
    EXPECT_EQ(testoCella(f, r, "DESC"), QStringLiteral("CONTRIBUTO AMBIENTALE"));
    for (auto [riga, testo] : {std::pair{1, "SMALTIMENTO"}, {2, "DM 49/2014"}}) {
        EXPECT_EQ(testoCella(f, riga, "ARTICOLO"), QStringLiteral(".3"));
        EXPECT_EQ(testoCella(f, riga, "DESC"), QString::fromLatin1(testo));
    }
}

// The free-goods units: only on article lines; "SM" needs the discount
// goods VAT code (then the line's), "IM" on a goods causal the gift's cost
// account.
TEST_F(RigheGesfat, FreeGoodsUnitsAndTheirRequisites)
{
    Tabella tab_agg;
    apriTabella(tab_agg, QStringLiteral("TAB_AGG"));
    aggiungi(tab_agg, {{"TA_MMCCCOS", 0}});
    modifica(e->causali, e->fattura, {{"MERCI", QStringLiteral("S")}});
    e->causali.Unlock(0);
    righe(e->fattura);
    const int a = nuovaRiga(f);
    ASSERT_TRUE(cella(f, a, "ARTICOLO", QStringLiteral("A1")));
    const int v = nuovaRiga(f);
    ASSERT_TRUE(cella(f, v, "TIPO", QStringLiteral("V")));
    ASSERT_TRUE(cella(f, v, "ARTICOLO", QStringLiteral("ECO")));
    const QString omaggi =
        QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice");
    const struct
    {
        int riga;
        const char *um;
        bool preso;
        QString messaggio;
    } casi[] = {
        {v, "OM", false, omaggi},
        {a, "sm", false,
         QStringLiteral("ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella Magazzino.")},
        {a, "IM", false,
         QStringLiteral("ATTENZIONE !\n\nCodice Contabile per il giroconto del Costo Iva Omaggio\nnon specificato in "
                        "Tabella di Aggancio")},
        {a, "om", true, QString()},
    };
    for (const auto &c : casi) {
        servizi.prompts.calls.clear();
        EXPECT_EQ(cella(f, c.riga, "UM", QString::fromLatin1(c.um)), c.preso) << c.um;
        EXPECT_EQ(ultimo(), c.messaggio) << c.um;
    }
    EXPECT_EQ(testoCella(f, a, "UM"), QStringLiteral("OM"));
    modifica(e->tab_mag, 1, {{"SCO_MERCE", QStringLiteral("04")}});
    e->tab_mag.Unlock(0);
    ASSERT_TRUE(cella(f, a, "UM", QStringLiteral("SM")));
    EXPECT_EQ(testoCella(f, a, "IVA"), QStringLiteral("04"));
}

// An empty description on a transport line opens its comments: the
// description, VAT code and amount are kept (not the quantity and price of
// a free line), the two more texts follow as descriptive lines.
TEST_F(RigheGesfat, TheCommentOfASpecialLine)
{
    righe(e->fattura);
    Ganci_lib().liste.commenti = [](Parametri_lista_commenti &c) {
        c.desc = QStringLiteral("TRASPORTO CON CORRIERE");
        c.desc1 = QStringLiteral("CONSEGNA AL PIANO");
        c.aliquota = QStringLiteral("22");
        c.qta = 4;
        c.prezzo = 3;
        c.importo = 12.5;
        return 1;
    };
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral(".1")));
    ASSERT_TRUE(cella(f, r, "DESC", QString()));
    EXPECT_EQ(testoCella(f, r, "DESC"), QStringLiteral("TRASPORTO CON CORRIERE"));
    EXPECT_EQ(testoCella(f, r, "IVA"), QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(buffer(r, "IMPORTO"), 12.5);
    EXPECT_DOUBLE_EQ(buffer(r, "QTA"), 0);
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 0);
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2);
    EXPECT_EQ(testoCella(f, 1, "ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(testoCella(f, 1, "DESC"), QStringLiteral("CONSEGNA AL PIANO"));
}

// A miscellaneous line on a withholding causal is subject to it, like an
// article line, and takes no margin-scheme VAT code of its own.
TEST_F(RigheGesfat, AMiscellaneousLineTakesTheWithholdingAndNoMarginCode)
{
    modifica(e->tab_mag, 1, {{"ESESCAUSA", QStringLiteral("MV")}, {"ESECARUSA", QStringLiteral("MA")}});
    e->tab_mag.Unlock(0);
    modifica(artvar, 1, {{"ALIQUOTA", QStringLiteral("MA")}});
    artvar.Unlock(0);
    righe(e->ritenuta);
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "TIPO", QStringLiteral("V")));
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("ECO")));
    Tabella &b = f->Documento().Buffer();
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetTrimString("RITENUTA"), QStringLiteral("S"));
    EXPECT_TRUE(b.GetTrimString("IVA").isEmpty()) << b.GetTrimString("IVA").toStdString();
}

// The frame of a vehicle line: one not in stock is refused with its reason
// and the available frames are offered; the one chosen gives the line its
// frame, description, one unit, price and plate; none chosen leaves the
// line without frame.
TEST_F(RigheGesfat, TheFrameOfAVehicleLine)
{
    Tabella mezzi, mezzitel;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")},
                     {"DESC", QStringLiteral("SCOOTER 125")},
                     {"ALIQUOTA", QStringLiteral("22")},
                     {"PREZZO", 2000}});
    const auto telaio = [&](const char *numero, const char *desc, double prezzo, int giacenza) {
        return aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")},
                                   {"TELAIO", QString::fromLatin1(numero)},
                                   {"DESC", QString::fromLatin1(desc)},
                                   {"ALIQUOTA", QStringLiteral("22")},
                                   {"PREZZO", prezzo},
                                   {"PREZZOLOR", 1},
                                   {"TARGA", QStringLiteral("AB123CD")},
                                   {"GIACENZA", giacenza}});
    };
    telaio("ZAPM0001", "SCOOTER ROSSO", 2100, 0);
    const uint32_t libero = telaio("ZAPM0002", "SCOOTER BLU", 2200, 1);
    int liste = 0;
    uint32_t scelta = 0;
    Ganci_lib().liste.telai_disponibili = [&](Tabella &t, Parametri_telai_disponibili &) {
        ++liste;
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    righe(e->fattura);
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "TIPO", QStringLiteral("M")));
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("M1")));
    servizi.prompts.calls.clear();
    EXPECT_FALSE(cella(f, r, "TELAIO", QStringLiteral("zapm0001")));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl Telaio esiste, ma non può essere selezionato per\nuno dei "
                                       "seguenti motivi :\n\n- non è in giacenza"));
    EXPECT_TRUE(testoCella(f, r, "TELAIO").isEmpty());
    EXPECT_DOUBLE_EQ(buffer(r, "QTA"), 0);

    scelta = libero;
    ASSERT_TRUE(cella(f, r, "TELAIO", QStringLiteral("zapm0001")));
    EXPECT_EQ(liste, 2);
    EXPECT_EQ(testoCella(f, r, "TELAIO"), QStringLiteral("ZAPM0002"));
    EXPECT_EQ(testoCella(f, r, "DESC"), QStringLiteral("SCOOTER BLU"));
    EXPECT_DOUBLE_EQ(buffer(r, "QTA"), 1);
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 2200);
    EXPECT_EQ(buffer(r, "RECTEL"), double(libero));
    Tabella &b = f->Documento().Buffer();
    b.Go(uint32_t(r + 1));
    EXPECT_EQ(b.GetTrimString("TARGA"), QStringLiteral("AB123CD"));
}

// Several articles chosen in the list: the first fills the line, the
// others come from the clipboard after it without a further question.
TEST_F(RigheGesfat, SeveralArticlesChosenInTheListComeFromTheClipboard)
{
    righe(e->fattura);
    Ganci_lib().liste.articoli = [](Tabella &t, Parametri_lista_articoli &p) {
        p.codici_scelti = QStringLiteral("A1").leftJustified(20) + QStringLiteral("||") +
                          QStringLiteral("A2").leftJustified(20) + QStringLiteral("||");
        p.record_scelti = QStringLiteral("000001||000002||");
        t.Go(1);
        return 1;
    };
    const int r = nuovaRiga(f);
    servizi.prompts.calls.clear();
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("VITE")));
    pump();
    EXPECT_FALSE(servizi.prompts.texts().join(u'|').contains(QStringLiteral("ClipBoard")))
        << servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(f->DBG_FAT->rowCount(), 2);
    EXPECT_EQ(testoCella(f, r, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(testoCella(f, r + 1, "ARTICOLO"), QStringLiteral("A2"));
}

// With prices to confirm (MODPREZZI "C"), an amount that changes the price
// asks as a typed price would: 2 x 9.50 typed as 20.00 is a price of 10.00;
// No leaves the line at 19.00, Yes takes it.
TEST_F(RigheGesfat, AnAmountThatChangesThePriceIsConfirmed)
{
    modifica(e->tab_mag, 1, {{"MODPREZZI", QStringLiteral("C")}});
    e->tab_mag.Unlock(0);
    righe(e->fattura);
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    const QString domanda = QStringLiteral("ATTENZIONE !\n\nConfermi la variazione del prezzo ?\n\nPrezzo precedente : "
                                           "9,5000\nPrezzo impostato : 10,0000");
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {7, 7}; // not gross of VAT; the price kept
    EXPECT_FALSE(cella(f, r, "IMPORTO", QStringLiteral("20")));
    EXPECT_EQ(ultimo(), domanda);
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 9.5);
    EXPECT_EQ(testoCella(f, r, "IMPORTO"), QStringLiteral("19,00"));
    servizi.prompts.answers = {7, 6};
    EXPECT_TRUE(cella(f, r, "IMPORTO", QStringLiteral("20")));
    EXPECT_DOUBLE_EQ(buffer(r, "PREZZO"), 10);
    EXPECT_EQ(testoCella(f, r, "IMPORTO"), QStringLiteral("20,00"));
}
