// " Gestione Preventivi Fornitore" driven as the user does: header,
// supplier with its payment, head and tail notes (one saved for later and
// recalled), lines in the grid, F10, read back from OFFFOR, OFFFMOV and
// OFFFDES; the quote loaded again by its number and date, F3. A quote taken
// into an order loads without its save and delete buttons. The form fits the
// screen.

#include "documents/griglia_righe.h"
#include "documents/u_gesfof.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/preventivi_fornitori.h"
#include "lib/documenti/righe_documento.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

class GestionePreventiviFornitore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&tab_mag, "TAB_MAG"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&articoli, "ARTICOLI"},
                                                                                     {&fornitor, "FORNITOR"},
                                                                                     {&condpag, "CONDPAG"},
                                                                                     {&offfor, "OFFFOR"},
                                                                                     {&offfmov, "OFFFMOV"},
                                                                                     {&offfdes, "OFFFDES"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(tab_mag, {{"N_OFFFOR", 8}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}});
        aggiungi(fornitor, {{"MMCC", 40},
                            {"SSSS", 12},
                            {"RAG_SOC", QStringLiteral("FERRAMENTA ROSSI")},
                            {"COD_PARTIV", QStringLiteral("00743110157")},
                            {"PAGAMENTO", 1},
                            {"EMAIL", QStringLiteral("ordini@rossi.it")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                            {"DESC", QStringLiteral("VITE 6X40")},
                            {"ALIQUOTA", QStringLiteral("22")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                            {"DESC", QStringLiteral("DADO M8")},
                            {"ALIQUOTA", QStringLiteral("22")}});
        for (Tabella *t : {&tab_mag, &tab_iva, &articoli, &fornitor, &condpag, &offfor, &offfmov, &offfdes})
            t->Unlock(0);
        ui::openForm(FM_GESFOF);
        ASSERT_NE(FM_GESFOF, nullptr);
        f = FM_GESFOF;
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESFOF) {
            FM_GESFOF->Domanda_uscita_attiva = false;
            FM_GESFOF->close();
            pump();
        }
        area.reset();
    }
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
    }
    bool cella(int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_OFF") + QString::fromLatin1(colonna));
        EXPECT_GE(c, 0) << colonna;
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    int nuovaRiga()
    {
        f->DBG_ORD->setFocus();
        f->DBG_ORD->appendRow();
        pump();
        return f->DBG_ORD->rowCount() - 1;
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // The quote typed: supplier 40/12 with its payment, the notes, A1 x10
    // at 8.00 less 10% (72.00) and A2 x4 at 2.50 (10.00).
    void preventivo()
    {
        f->ME_DATA->setDate(QDate(2025, 4, 7));
        campo(f->ED_SIGLA, QStringLiteral("rdo"));
        campo(f->AE_MMCC, QStringLiteral("40"));
        campo(f->AE_SSSS, QStringLiteral("12"));
        ASSERT_EQ(f->ED_FORNITORE->text(), QStringLiteral("FERRAMENTA ROSSI")) << ultimo().toStdString();
        EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
        f->ED_NOTE->setText(QStringLiteral("Sig. Bianchi"));
        f->ED_VSRIF->setText(QStringLiteral("OFF. 9"));
        f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_CONT"));
        focusOn(f->ED_NOTET1);
        type(f->ED_NOTET1, QStringLiteral("Vi preghiamo di quotare"));
        f->ED_NOTET2->setText(QStringLiteral("gli articoli seguenti"));
        focusOn(f->ED_NOTEC3);
        type(f->ED_NOTEC3, QStringLiteral("Distinti saluti"));
        // Enter from the last tail line: back to the payment.
        press(f->ED_NOTEC3, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f->AE_PAGAMENTO);
        press(f->ED_SIGLA, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
        int r = nuovaRiga();
        ASSERT_EQ(r, 0);
        EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("A")));
        EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
        EXPECT_TRUE(cella(r, "QTA", QStringLiteral("10")));
        EXPECT_TRUE(cella(r, "PREZZO", QStringLiteral("8")));
        EXPECT_TRUE(cella(r, "SCONTO1", QStringLiteral("10")));
        r = nuovaRiga();
        ASSERT_EQ(r, 1);
        EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("A")));
        EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a2")));
        EXPECT_TRUE(cella(r, "QTA", QStringLiteral("4")));
        EXPECT_TRUE(cella(r, "PREZZO", QStringLiteral("2,5")));
        press(f->DBG_ORD, Qt::Key_F9);
        ASSERT_FALSE(f->Nel_corpo());
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, tab_iva, articoli, fornitor, condpag, offfor, offfmov, offfdes;
    TFM_GESFOF *f = nullptr;
};

TEST_F(GestionePreventiviFornitore, TypedSavedLoadedAndDeleted)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Preventivi Fornitore"));
    EXPECT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 9")));
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* da confermare *"));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    // No print of the quote here yet: no mail of it either.
    EXPECT_FALSE(f->TB_EMAIL->isVisible());
    // Without an option file the print is the one without prices.
    EXPECT_EQ(f->Tipo_stampa, 2);

    // The lines wait for the supplier.
    press(f->ED_SIGLA, Qt::Key_F9);
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Selezionare il fornitore prima di accedere al dettaglio del documento"));
    EXPECT_FALSE(f->Nel_corpo());

    preventivo();
    if (HasFatalFailure())
        return;
    // The head notes saved for later: code T1.
    servizi.prompts.answers = {6};
    static_cast<QAbstractButton *>(f->BTR_CODTESSAL)->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Salvataggio Effettuato."));

    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 10")))
        << servizi.prompts.texts().join(u'|').toStdString();
    offfor.Refresh();
    offfor.SetOrder(1);
    ASSERT_TRUE(offfor.Seek(Chiave_numero_data(9, QDate(2025, 4, 7))));
    const uint32_t h = offfor.RecNo();
    EXPECT_EQ(offfor.GetTrimString("SIGLA"), QStringLiteral("RDO"));
    EXPECT_EQ(offfor.GetTrimString("STATO"), QStringLiteral("D"));
    EXPECT_EQ(offfor.GetInteger("MMCC"), 40);
    EXPECT_EQ(offfor.GetInteger("SSSS"), 12);
    EXPECT_EQ(offfor.GetInteger("PAGAMENTO"), 1);
    EXPECT_EQ(offfor.GetTrimString("NOTE"), QStringLiteral("Sig. Bianchi"));
    EXPECT_EQ(offfor.GetTrimString("VSRIF"), QStringLiteral("OFF. 9"));
    EXPECT_EQ(offfor.GetTrimString("NOTET1"), QStringLiteral("Vi preghiamo di quotare"));
    EXPECT_EQ(offfor.GetTrimString("NOTET2"), QStringLiteral("gli articoli seguenti"));
    EXPECT_EQ(offfor.GetTrimString("NOTEC3"), QStringLiteral("Distinti saluti"));
    // 72.00 + 10.00 taxable, 22% VAT 18.04.
    EXPECT_DOUBLE_EQ(offfor.GetDouble("TOTIMPO"), 82.00);
    EXPECT_DOUBLE_EQ(offfor.GetDouble("TOTIVA"), 18.04);
    tab_mag.Refresh();
    tab_mag.Go(1);
    EXPECT_EQ(tab_mag.GetLong("N_OFFFOR"), 9);
    offfmov.Refresh();
    std::vector<std::tuple<QString, double, double, double, double>> righe;
    for (uint32_t r = 1; r <= offfmov.RecCount(); ++r) {
        offfmov.Go(r);
        if (!offfmov.IsDeleted() && offfmov.GetLong("NUMERO") == 9)
            righe.emplace_back(offfmov.GetTrimString("ARTICOLO"), offfmov.GetDouble("QTA"), offfmov.GetDouble("PREZZO"),
                               offfmov.GetDouble("SCONTO1"), offfmov.GetDouble("IMPORTO"));
    }
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0], std::make_tuple(QStringLiteral("A1"), 10.0, 8.0, 10.0, 72.0));
    EXPECT_EQ(righe[1], std::make_tuple(QStringLiteral("A2"), 4.0, 2.5, 0.0, 10.0));
    offfdes.Refresh();
    ASSERT_EQ(offfdes.RecCount(), 1u);
    offfdes.Go(1);
    EXPECT_EQ(offfdes.GetTrimString("CODICE"), QStringLiteral("T1"));
    EXPECT_EQ(offfdes.GetTrimString("DESC1"), QStringLiteral("Vi preghiamo di quotare"));

    // Loaded by its number and date: read-only number, the notes back, the
    // saved head notes recalled over the typed ones.
    f->ME_DATA->setDate(QDate(2025, 4, 7));
    campo(f->AE_NUMERO, QStringLiteral("9"));
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    EXPECT_FALSE(f->AE_NUMERO->isEnabled());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_EQ(f->ED_NOTEC3->text(), QStringLiteral("Distinti saluti"));
    EXPECT_EQ(f->ED_FORNITORE->text(), QStringLiteral("FERRAMENTA ROSSI"));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_TRUE(offfor.LockedByAnyone(h));
    auto lista = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.GoTop();
        return int(t.RecNo());
    };
    f->ED_NOTET1->setText(QStringLiteral("ALTRO"));
    static_cast<QAbstractButton *>(f->BTR_CODTES)->click();
    pump();
    Ganci_lib().liste.lista = lista;
    EXPECT_EQ(f->ED_NOTET1->text(), QStringLiteral("Vi preghiamo di quotare"));

    // F3: header and lines gone, the lock released, the counter kept.
    servizi.prompts.answers = {6};
    press(f->ED_SIGLA, Qt::Key_F3);
    pump();
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nEliminazione Documento. Confermi ?")));
    EXPECT_FALSE(f->Caricato);
    offfor.Refresh();
    offfor.Go(h);
    EXPECT_TRUE(offfor.IsDeleted());
    offfmov.Refresh();
    for (uint32_t r = 1; r <= offfmov.RecCount(); ++r) {
        offfmov.Go(r);
        EXPECT_TRUE(offfmov.IsDeleted());
    }
    EXPECT_FALSE(offfor.LockedByAnyone(h));
    tab_mag.Refresh();
    tab_mag.Go(1);
    EXPECT_EQ(tab_mag.GetLong("N_OFFFOR"), 9);
}

// A quote taken into an order: no save, no delete, its order shown; a
// suspended one keeps supplier and payment but saves.
TEST_F(GestionePreventiviFornitore, ConfirmedQuoteLoadsWithoutSaveAndDelete)
{
    aggiungi(offfor, {{"NUMERO", 3},
                      {"DATA", QDate(2025, 2, 1)},
                      {"MMCC", 40},
                      {"SSSS", 12},
                      {"PAGAMENTO", 1},
                      {"STATO", QStringLiteral("C")},
                      {"NUMORD", 17},
                      {"DATORD", QDate(2025, 2, 5)}});
    aggiungi(offfor, {{"NUMERO", 4},
                      {"DATA", QDate(2025, 2, 1)},
                      {"MMCC", 40},
                      {"SSSS", 12},
                      {"PAGAMENTO", 1},
                      {"STATO", QStringLiteral("S")}});
    aggiungi(offfmov, {{"NUMERO", 4},
                       {"DATA", QDate(2025, 2, 1)},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("A1")},
                       {"IVA", QStringLiteral("22")},
                       {"QTA", 2},
                       {"PREZZO", 5},
                       {"IMPORTO", 10}});
    offfor.Unlock(0);
    offfmov.Unlock(0);
    f->ME_DATA->setDate(QDate(2025, 2, 1));
    campo(f->AE_NUMERO, QStringLiteral("3"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* confermato *"));
    EXPECT_EQ(f->AE_NUMORD->text(), QStringLiteral("17"));
    EXPECT_EQ(f->ME_DATORD->date(), QDate(2025, 2, 5));
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(f->AE_MMCC->isReadOnly());
    const QStringList prima = servizi.prompts.texts();
    press(f->ED_SIGLA, Qt::Key_F10);
    press(f->ED_SIGLA, Qt::Key_F3);
    pump();
    EXPECT_EQ(servizi.prompts.texts(), prima);
    EXPECT_TRUE(f->Caricato);

    press(f->ED_SIGLA, Qt::Key_F4);
    pump();
    f->ME_DATA->setDate(QDate(2025, 2, 1));
    campo(f->AE_NUMERO, QStringLiteral("4"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* sospeso *"));
    EXPECT_TRUE(f->AE_MMCC->isReadOnly());
    EXPECT_TRUE(f->TB_CONF->isVisible());
    f->ED_NSRIF->setText(QStringLiteral("RIF. 12"));
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Caricato) << servizi.prompts.texts().join(u'|').toStdString();
    offfor.Refresh();
    offfor.Go(2);
    EXPECT_EQ(offfor.GetTrimString("STATO"), QStringLiteral("S"));
    EXPECT_EQ(offfor.GetTrimString("NSRIF"), QStringLiteral("RIF. 12"));
    EXPECT_DOUBLE_EQ(offfor.GetDouble("TOTIMPO"), 10);
    EXPECT_DOUBLE_EQ(offfor.GetDouble("TOTIVA"), 2.2);
}

// The number lookup opens the quotes list; the form fits the screen.
TEST_F(GestionePreventiviFornitore, NumberLookupAndScreen)
{
    int chiamate = 0;
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviFornitori] = [&](Parametri_lista_documenti &) {
        ++chiamate;
        return 0;
    };
    static_cast<QAbstractButton *>(f->BTR_NUMERO)->click();
    pump();
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviFornitori] = nullptr;
    EXPECT_EQ(chiamate, 1);
    f->resize(ui::kTargetScreen.expandedTo(f->minimumSizeHint()));
    pump();
    EXPECT_LE(f->minimumSizeHint().width(), ui::kTargetScreen.width());
    EXPECT_LE(f->minimumSizeHint().height(), ui::kTargetScreen.height());
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_CONT"));
    pump();
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
}

} // namespace
