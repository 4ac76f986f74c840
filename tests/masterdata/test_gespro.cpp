// Vehicle promotions: the header with its miscellaneous codes, accessory and
// model lines kept in buffers filled when their page is entered, written
// back only for the promotion they belong to, removed lines deleted, a
// duplicate code refused, and the deletion of the lines with the promotion.

#include "anagrafiche_fixture.h"
#include "lib/liste/liste.h"
#include "lib/tabelle_prova.h"

#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "masterdata/regole/u_gespro.h"
#include "platform/ui/work_grid.h"
#include "tests/platform/table/crash_files.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QTabWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

class Promozioni : public AnagraficheFixture
{
protected:
    void SetUp() override
    {
        AnagraficheFixture::SetUp();
        Tabella var{QStringLiteral("ARTVAR")}, art{QStringLiteral("ARTICOLI")}, iva{QStringLiteral("TAB_IVA")},
            mag{QStringLiteral("TAB_MAG")}, mez{QStringLiteral("MEZZI")};
        apriTabella(var, QStringLiteral("ARTVAR"));
        apriTabella(art, QStringLiteral("ARTICOLI"));
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        apriTabella(mez, QStringLiteral("MEZZI"));
        aggiungi(var, {{"CODICE", "PROMO1"}, {"DESC", "Sconto concessionario"}});
        aggiungi(var, {{"CODICE", "BLOC"}, {"DESC", "Bloccato"}, {"STATUS", "BL"}});
        aggiungi(var, {{"CODICE", "SPENTO"}, {"DESC", "Disattivato"}, {"ATTIVO", 1}});
        aggiungi(art, {{"CODICE", "CASCO"},
                       {"DESC", "Casco integrale"},
                       {"UNITA_MISU", "NR"},
                       {"ALIQUOTA", "22"},
                       {"PREZZO_1", 122}});
        aggiungi(iva, {{"CODICE", "22"}, {"DESCRIZION", "Iva 22%"}, {"ALIQUOTA", 22}, {"ACC4", "V"}});
        aggiungi(iva, {{"CODICE", "ESM"}, {"DESCRIZION", "Sconto merce"}, {"ESENZIONE", "Art. 15"}});
        aggiungi(mag, {{"SCORPORO", "S"}, {"SCO_MERCE", "ESM"}});
        aggiungi(mez, {{"CODICE", "SH125"}, {"DESC", "Scooter 125"}});
        f = apri(FM_GESPRO);
    }
    void TearDown() override
    {
        if (FM_GESPRO)
            FM_GESPRO->close();
        AnagraficheFixture::TearDown();
    }
    void digita(const char *nome, const QString &valore)
    {
        auto *e = child<QLineEdit>(f, nome);
        ASSERT_TRUE(e) << nome;
        focusOn(e);
        e->setText(valore);
        focusOn(child<QLineEdit>(f, "ED_DESC1"));
        pump();
    }
    void pagina(int i)
    {
        f->findChild<QTabWidget *>()->setCurrentIndex(i);
        pump();
    }
    bool cella(ui::WorkGrid *g, int riga, const char *campo, const QString &valore)
    {
        QAbstractItemModel *m = g->model();
        return m->setData(m->index(riga, g->columnByName(g->objectName() + QLatin1String(campo))), valore,
                          Qt::EditRole);
    }
    // A new row at the end of a grid, as Enter past the last cell gives it.
    void nuova_riga(ui::WorkGrid *g)
    {
        g->setFocus();
        if (g->rowCount() > 0)
            g->goToRow(g->rowCount() - 1, 0);
        const int prima = g->rowCount();
        for (int i = 0; i < 12 && g->rowCount() == prima; ++i)
            press(g, Qt::Key_Return);
    }

    TFM_GESPRO *f = nullptr;
};

} // namespace

TEST_F(Promozioni, HeaderAccessoriesAndModelsAreSavedAndOnlyTouchedLinesChange)
{
    scrivi(f, "ED_CODICE", QStringLiteral("P1"));
    scrivi(f, "ED_DESC", QStringLiteral("Promo estate"));
    digita("ED_CODPRO1", QStringLiteral("promo1"));
    EXPECT_EQ(child<ui::DescLabel>(f, "LB_D_PRO1")->text(), QStringLiteral("Sconto concessionario"));

    pagina(1);
    nuova_riga(f->DBG_ACC);
    ASSERT_EQ(f->DBG_ACC->rowCount(), 1);
    // The article gives unit, VAT code and its price net of VAT (122 at 22 %).
    ASSERT_TRUE(cella(f->DBG_ACC, 0, "CODART", QStringLiteral("casco")));
    Table &buf = *f->DBG_ACC->table();
    buf.Go(1);
    EXPECT_EQ(buf.GetTrimString("CODART"), QStringLiteral("CASCO"));
    EXPECT_EQ(buf.GetTrimString("DESC"), QStringLiteral("Casco integrale"));
    EXPECT_EQ(buf.GetTrimString("ALIQUOTA"), QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(buf.GetDouble("PREZZO"), 100.0);
    // Cell checks.
    EXPECT_FALSE(cella(f->DBG_ACC, 0, "UM", QStringLiteral("IM")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Unità di misura non selezionabile"));
    ASSERT_TRUE(cella(f->DBG_ACC, 0, "UM", QStringLiteral("sm")));
    buf.Go(1);
    EXPECT_EQ(buf.GetTrimString("UM"), QStringLiteral("SM"));
    EXPECT_EQ(buf.GetTrimString("ALIQUOTA"), QStringLiteral("ESM"));
    EXPECT_FALSE(cella(f->DBG_ACC, 0, "QTA", QStringLiteral("-1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
    EXPECT_FALSE(cella(f->DBG_ACC, 0, "SCONTO1", QStringLiteral("-1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
    // N 5.2 could not store it.
    EXPECT_FALSE(cella(f->DBG_ACC, 0, "SCONTO1", QStringLiteral("150")));
    EXPECT_FALSE(cella(f->DBG_ACC, 0, "COLORE", QStringLiteral("33 Viola")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice Colore disponibile da Zero a 32"));
    ASSERT_TRUE(cella(f->DBG_ACC, 0, "COLORE", QStringLiteral("12 Rosso")));
    ASSERT_TRUE(cella(f->DBG_ACC, 0, "QTA", QStringLiteral("2")));

    pagina(2);
    nuova_riga(f->DBG_MEZ);
    ASSERT_TRUE(cella(f->DBG_MEZ, 0, "CODMEZ", QStringLiteral("sh125")));
    pagina(0);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();

    Table pro, acc, mez;
    pro.Open(anno("PROMOZIO.DBF"));
    acc.Open(anno("PROMOACC.DBF"));
    mez.Open(anno("PROMOMEZ.DBF"));
    ASSERT_EQ(pro.RecCount(), 1u);
    pro.Go(1);
    EXPECT_EQ(pro.GetTrimString("CODICE"), QStringLiteral("P1"));
    EXPECT_EQ(pro.GetTrimString("CODPRO1"), QStringLiteral("PROMO1"));
    ASSERT_EQ(acc.RecCount(), 1u);
    acc.Go(1);
    EXPECT_EQ(acc.GetTrimString("CODICE"), QStringLiteral("P1"));
    EXPECT_EQ(acc.GetTrimString("CODART"), QStringLiteral("CASCO"));
    EXPECT_EQ(acc.GetTrimString("UM"), QStringLiteral("SM"));
    EXPECT_DOUBLE_EQ(acc.GetDouble("QTA"), 2);
    EXPECT_DOUBLE_EQ(acc.GetDouble("PREZZO"), 100);
    EXPECT_EQ(acc.GetInteger("COLORE"), 12);
    ASSERT_EQ(mez.RecCount(), 1u);
    mez.Go(1);
    EXPECT_EQ(mez.GetTrimString("CODMEZ"), QStringLiteral("SH125"));

    // Saved without entering "Accessori": its lines are not touched, even
    // when another workstation changed them meanwhile.
    acc.Close();
    {
        Tabella righe{QStringLiteral("PROMOACC")};
        apriTabella(righe, QStringLiteral("PROMOACC"));
        modifica(righe, 1, {{"PREZZO", 95}});
    }
    digita("ED_CODICE", QStringLiteral("P1"));
    ASSERT_TRUE(f->Record_caricato);
    scrivi(f, "ED_DESC", QStringLiteral("Promo estate 2025"));
    ASSERT_TRUE(f->TB_CONFClick());
    acc.Open(anno("PROMOACC.DBF"));
    acc.Go(1);
    EXPECT_DOUBLE_EQ(acc.GetDouble("PREZZO"), 95);

    // A changed price rewrites the line; a row added and removed before the
    // save leaves nothing.
    digita("ED_CODICE", QStringLiteral("P1"));
    pagina(1);
    ASSERT_EQ(f->DBG_ACC->rowCount(), 1);
    ASSERT_TRUE(cella(f->DBG_ACC, 0, "PREZZO", QStringLiteral("90")));
    nuova_riga(f->DBG_ACC);
    ASSERT_EQ(f->DBG_ACC->rowCount(), 2);
    ASSERT_TRUE(cella(f->DBG_ACC, 1, "CODART", QStringLiteral("CASCO")));
    f->DBG_ACC->goToRow(1, 0);
    press(f->DBG_ACC, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f->DBG_ACC->rowCount(), 1);
    pagina(0);
    ASSERT_TRUE(f->TB_CONFClick());
    acc.Refresh();
    EXPECT_EQ(acc.RecCount(), 1u);
    acc.Go(1);
    EXPECT_DOUBLE_EQ(acc.GetDouble("PREZZO"), 90);
    EXPECT_DOUBLE_EQ(acc.GetDouble("QTA"), 2);

    // Removing the stored line deletes its record.
    digita("ED_CODICE", QStringLiteral("P1"));
    pagina(1);
    f->DBG_ACC->goToRow(0, 0);
    press(f->DBG_ACC, Qt::Key_Delete, Qt::ControlModifier);
    pagina(0);
    ASSERT_TRUE(f->TB_CONFClick());
    acc.Go(1);
    EXPECT_TRUE(acc.IsDeleted());

    // The same code typed again and saved before the field is left is refused.
    scrivi(f, "ED_CODICE", QStringLiteral("P1"));
    scrivi(f, "ED_DESC", QStringLiteral("Doppione"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Codice Promozione già presente in archivio. Promozione non confermata"));
    pro.Refresh();
    EXPECT_EQ(pro.RecCount(), 1u);

    // Deleting the promotion deletes its model lines too.
    f->TB_PULIZIAClick();
    digita("ED_CODICE", QStringLiteral("P1"));
    ASSERT_TRUE(f->Record_caricato);
    servizi.prompts.answers.push_back(ui::IDYES);
    ASSERT_TRUE(f->TB_DELClick());
    pro.Go(1);
    EXPECT_TRUE(pro.IsDeleted());
    mez.Go(1);
    EXPECT_TRUE(mez.IsDeleted());
}

// F10 inside a grid is taken by the grid; on the header it saves. The
// cells show their decimals; a price is posted as typed.
TEST_F(Promozioni, F10InAGridSavesNothingAndCellsShowTheirDecimals)
{
    for (const char *nome : {"ME_DATAINI", "ME_DATAFIN"}) {
        auto *box = qobject_cast<QGroupBox *>(child<QWidget>(f, nome)->parentWidget());
        ASSERT_TRUE(box) << nome;
        EXPECT_EQ(box->title(), QStringLiteral(" Periodo di Validtà "));
    }
    scrivi(f, "ED_CODICE", QStringLiteral("P9"));
    scrivi(f, "ED_DESC", QStringLiteral("Promo inverno"));
    pagina(1);
    nuova_riga(f->DBG_ACC);
    ASSERT_TRUE(cella(f->DBG_ACC, 0, "CODART", QStringLiteral("CASCO")));
    ASSERT_TRUE(cella(f->DBG_ACC, 0, "QTA", QStringLiteral("1234,5")));
    ASSERT_TRUE(cella(f->DBG_ACC, 0, "PREZZO", QStringLiteral("-12,3456")));
    ASSERT_TRUE(cella(f->DBG_ACC, 0, "SCONTO1", QStringLiteral("7,5")));
    auto mostrato = [this](const char *campo) {
        const int c = f->DBG_ACC->columnByName(QStringLiteral("DBG_ACC") + QLatin1String(campo));
        return f->DBG_ACC->model()->index(0, c).data(Qt::DisplayRole).toString();
    };
    EXPECT_EQ(mostrato("QTA"), QStringLiteral("1.234,500"));
    EXPECT_EQ(mostrato("PREZZO"), QStringLiteral("-12,3456"));
    EXPECT_EQ(mostrato("SCONTO1"), QStringLiteral("7,50"));

    Table pro, acc;
    pro.Open(anno("PROMOZIO.DBF"));
    acc.Open(anno("PROMOACC.DBF"));
    f->DBG_ACC->setFocus();
    windowKey(f->DBG_ACC, Qt::Key_F10);
    windowKey(f->DBG_ACC, Qt::Key_Insert);
    EXPECT_EQ(f->DBG_ACC->rowCount(), 1);
    pro.Refresh();
    EXPECT_EQ(pro.RecCount(), 0u);
    EXPECT_FALSE(f->Record_caricato);

    pagina(0);
    auto *desc = child<QLineEdit>(f, "ED_DESC");
    focusOn(desc);
    windowKey(desc, Qt::Key_F10);
    pro.Refresh();
    acc.Refresh();
    ASSERT_EQ(pro.RecCount(), 1u);
    ASSERT_EQ(acc.RecCount(), 1u);
    acc.Go(1);
    EXPECT_DOUBLE_EQ(acc.GetDouble("QTA"), 1234.5);
    EXPECT_DOUBLE_EQ(acc.GetDouble("PREZZO"), -12.3456);
    EXPECT_DOUBLE_EQ(acc.GetDouble("SCONTO1"), 7.5);
}

TEST_F(Promozioni, MiscellaneousCodesBlockedDeactivatedOrMissing)
{
    int scelto = 0;
    Ganci_lib().liste.lista = [&scelto](Tabella &t, const Parametri_lista &p) {
        EXPECT_EQ(p.titolo, QStringLiteral("Codici Vari"));
        t.Go(uint32_t(scelto));
        return scelto;
    };
    auto *codice = child<QLineEdit>(f, "ED_CODPRO2");
    scelto = 2;
    f->BTR_ARTVARClick(codice);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice Vari non selezionabile"));
    EXPECT_EQ(codice->text(), QString());
    scelto = 3;
    f->BTR_ARTVARClick(codice);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice Vari disattivato"));
    EXPECT_EQ(codice->text(), QString());
    scelto = 1;
    f->BTR_ARTVARClick(codice);
    EXPECT_EQ(codice->text(), QStringLiteral("PROMO1"));
    EXPECT_EQ(child<ui::DescLabel>(f, "LB_D_PRO2")->text(), QStringLiteral("Sconto concessionario"));

    // A stored code no longer in the table is named when the promotion loads.
    aggiungi(QStringLiteral("PROMOZIO"), {{"CODICE", "P9"}, {"DESC", "Vecchia"}, {"CODROT2", "SPARITO"}});
    digita("ED_CODICE", QStringLiteral("P9"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_TRUE(messaggi().contains(QStringLiteral("ATTENZIONE ! Codice \"SPARITO\" inesistente")));
    EXPECT_EQ(testo(f, "ED_CODROT2"), QStringLiteral("SPARITO"));
}

// Colour and size come from pick lists of the numbered names; Enter jumps
// from the article to the quantity (the article brings its VAT code), and
// in the models' grid one Enter on an empty code picks a model and opens
// the next row.
TEST_F(Promozioni, ColourAndSizeArePickedAndEnterFollowsTheLines)
{
    {
        Tabella mag{QStringLiteral("TAB_MAG")};
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        modifica(mag, 1, {{"COLORI", "S"}, {"TAGLIE", "s"}});
    }
    aggiungi(QStringLiteral("TAB_DEP"), {{"DESCOL12", "Rosso"}, {"DESTAG3", "Media"}});
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.Go(1);
        return 1;
    };
    f->TB_PULIZIAClick();
    scrivi(f, "ED_CODICE", QStringLiteral("P2"));
    scrivi(f, "ED_DESC", QStringLiteral("Promo inverno"));
    pagina(1);
    ui::WorkGrid *g = f->DBG_ACC;
    nuova_riga(g);
    ASSERT_EQ(g->rowCount(), 1);
    g->goToRow(0, g->columnByName(QStringLiteral("DBG_ACCCODART")));
    press(g, Qt::Key_Return); // empty code: the list, then on to the quantity
    Table &buf = *g->table();
    buf.Go(1);
    EXPECT_EQ(buf.GetTrimString("CODART"), QStringLiteral("CASCO"));
    EXPECT_EQ(g->focusedColumn(), g->columnByName(QStringLiteral("DBG_ACCQTA")));

    const int colore = g->columnByName(QStringLiteral("DBG_ACCCOLORE"));
    ASSERT_TRUE(g->columnVisible(colore));
    g->goToRow(0, colore);
    press(g, Qt::Key_Space);
    auto *lista = g->findChild<QComboBox *>(QStringLiteral("PICKLIST"));
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->count(), 33);
    EXPECT_EQ(lista->itemText(12), QStringLiteral("12 Rosso"));
    EXPECT_EQ(lista->currentIndex(), 0);
    for (int i = 0; i < 12; ++i)
        press(lista, Qt::Key_Down);
    press(lista, Qt::Key_Return);
    pump();
    buf.Go(1);
    EXPECT_EQ(buf.GetInteger("COLORE"), 12);
    EXPECT_EQ(g->model()->index(0, colore).data(Qt::DisplayRole).toString(), QStringLiteral("12"));
    EXPECT_EQ(g->focusedColumn(), g->columnByName(QStringLiteral("DBG_ACCTAGLIA"))); // Enter went on

    // The size with the mouse: an item picked, then a click elsewhere takes
    // it; the list opens on the stored value.
    const int taglia = g->columnByName(QStringLiteral("DBG_ACCTAGLIA"));
    g->goToRow(0, taglia);
    press(g, Qt::Key_Space);
    lista = g->findChild<QComboBox *>(QStringLiteral("PICKLIST"));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->itemText(3), QStringLiteral("3 Media"));
    lista->setCurrentIndex(3);
    focusOn(g);
    pump();
    buf.Go(1);
    EXPECT_EQ(buf.GetInteger("TAGLIA"), 3);
    g->goToRow(0, colore);
    press(g, Qt::Key_Space);
    lista = g->findChild<QComboBox *>(QStringLiteral("PICKLIST"));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->currentText(), QStringLiteral("12 Rosso"));
    press(lista, Qt::Key_Escape);
    pump();

    pagina(2);
    ui::WorkGrid *m = f->DBG_MEZ;
    nuova_riga(m);
    ASSERT_EQ(m->rowCount(), 1);
    press(m, Qt::Key_Return);
    ASSERT_EQ(m->rowCount(), 2);
    m->table()->Go(1);
    EXPECT_EQ(m->table()->GetTrimString("CODMEZ"), QStringLiteral("SH125"));
    EXPECT_EQ(m->currentIndex().row(), 1);
    EXPECT_EQ(m->focusedColumn(), m->columnByName(QStringLiteral("DBG_MEZCODMEZ")));

    pagina(0);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table acc;
    acc.Open(anno("PROMOACC.DBF"));
    ASSERT_EQ(acc.RecCount(), 1u);
    acc.Go(1);
    EXPECT_EQ(acc.GetInteger("COLORE"), 12);
    EXPECT_EQ(acc.GetInteger("TAGLIA"), 3);
}

// A new promotion with an accessory and a model line, saved with the disk
// failing from its n-th write on, for every write of the save; F10 again
// stores the promotion once with each line once.
TEST_F(Promozioni, ASaveFailingAtAnyWriteIsAllOrNothing)
{
    for (long n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "failing from write " << n);
        const QString codice = QStringLiteral("P%1").arg(n);
        f->TB_PULIZIAClick();
        scrivi(f, "ED_CODICE", codice);
        scrivi(f, "ED_DESC", QStringLiteral("Promo"));
        pagina(1);
        nuova_riga(f->DBG_ACC);
        ASSERT_TRUE(cella(f->DBG_ACC, 0, "CODART", QStringLiteral("CASCO")));
        ASSERT_TRUE(cella(f->DBG_ACC, 0, "QTA", QStringLiteral("2")));
        pagina(2);
        nuova_riga(f->DBG_MEZ);
        ASSERT_TRUE(cella(f->DBG_MEZ, 0, "CODMEZ", QStringLiteral("SH125")));
        pagina(0);
        servizi.prompts.calls.clear();
        crashsim::failWritesFrom(n);
        bool salvata = false;
        EXPECT_NO_THROW(salvata = f->TB_CONFClick());
        const long scritture = crashsim::writeCount();
        crashsim::failWritesFrom(-1);
        if (!salvata) {
            EXPECT_FALSE(messaggi().isEmpty());
            EXPECT_NO_THROW(salvata = f->TB_CONFClick());
            ASSERT_TRUE(salvata) << ultimo().toStdString();
        }
        Table pro, acc, mez;
        pro.Open(anno("PROMOZIO.DBF"));
        acc.Open(anno("PROMOACC.DBF"));
        mez.Open(anno("PROMOMEZ.DBF"));
        auto vive = [&codice](Table &t, const char *campo, const char *valore) {
            int k = 0;
            for (t.GoTop(); !t.Eof(); t.Skip())
                k += !t.IsDeleted() && t.GetTrimString("CODICE") == codice &&
                     (!campo || t.GetTrimString(campo) == QLatin1String(valore));
            return k;
        };
        EXPECT_EQ(vive(pro, nullptr, nullptr), 1);
        EXPECT_EQ(vive(acc, "CODART", "CASCO"), 1);
        EXPECT_EQ(vive(acc, nullptr, nullptr), 1);
        EXPECT_EQ(vive(mez, "CODMEZ", "SH125"), 1);
        EXPECT_EQ(vive(mez, nullptr, nullptr), 1);
        if (HasFailure())
            return;
        if (scritture < n)
            break;
    }
}

// Saved from a line page without a code: the message, and the code's page in
// front with the focus on the code.
TEST_F(Promozioni, ASaveWithoutCodeBringsTheCodeForward)
{
    pagina(1);
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Inserire il codice"));
    EXPECT_EQ(f->findChild<QTabWidget *>()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "ED_CODICE"));
}

// Lookup buttons without a hint of their own: "Ricerca " and their row's
// caption.
TEST_F(Promozioni, LookupHintsFromTheirCaptions)
{
    for (const auto &[pulsante, suggerimento] :
         {std::pair{"BTR_CODICE", "Ricerca Codice"}, std::pair{"BTR_CODPRO1", "Ricerca Codice (Parte Concessionario)"},
          std::pair{"BTR_CODPRO2", "Ricerca Codice (Parte Casa Madre)"},
          std::pair{"BTR_CODROT2", "Ricerca Codice (Parte Statale)"},
          std::pair{"BTR_CODROT3", "Ricerca Codice (Parte Comunale)"}})
        EXPECT_EQ(child<QWidget>(f, pulsante)->toolTip(), QString::fromLatin1(suggerimento)) << pulsante;
}

// The lists of the window: the miscellaneous codes open on the typed code
// when it is there, else on the first code; the VAT list of the accessory
// lines shows code and description under its own caption.
TEST_F(Promozioni, ListsOpenOnTheTypedCodeOrTheFirstAndTheVatListHasItsColumns)
{
    EXPECT_TRUE(child<QTabWidget>(f, "dxPROMOZIONI"));
    QString titolo;
    std::vector<Colonna_lista_generica> colonne;
    uint32_t partenza = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        colonne = p.colonne;
        partenza = t.RecNo();
        return 0;
    };
    auto *codice = child<QLineEdit>(f, "ED_CODPRO1");
    // ARTVAR in code order: BLOC (2), PROMO1 (1), SPENTO (3).
    for (const auto &[digitato, record] : {std::pair{"PROMO1", 1u}, std::pair{"Q", 2u}, std::pair{"", 2u}}) {
        SCOPED_TRACE(digitato);
        codice->setText(QString::fromLatin1(digitato));
        partenza = 0;
        f->BTR_ARTVARClick(codice);
        EXPECT_EQ(titolo, QStringLiteral("Codici Vari"));
        EXPECT_EQ(partenza, record);
    }

    pagina(1);
    nuova_riga(f->DBG_ACC);
    ASSERT_TRUE(cella(f->DBG_ACC, 0, "CODART", QStringLiteral("CASCO")));
    titolo.clear();
    EXPECT_FALSE(cella(f->DBG_ACC, 0, "ALIQUOTA", QStringLiteral("99")));
    EXPECT_EQ(titolo, QStringLiteral("Codice Iva"));
    ASSERT_EQ(colonne.size(), 2u);
    EXPECT_EQ(colonne[0].campo, QStringLiteral("CODICE"));
    EXPECT_EQ(colonne[0].didascalia, QStringLiteral("Codice"));
    EXPECT_EQ(colonne[0].larghezza, 50);
    EXPECT_EQ(colonne[1].campo, QStringLiteral("DESCRIZION"));
    EXPECT_EQ(colonne[1].didascalia, QStringLiteral("Descrizione"));
    EXPECT_EQ(colonne[1].larghezza, 200);
}

// A line table held by another workstation: the lock window waits with the
// normal cursor; abandoned, nothing is written and nothing is said.
TEST_F(Promozioni, AnAbandonedLineLockWritesNothingSilently)
{
    Table altro;
    altro.Open(anno("PROMOACC.DBF"));
    ASSERT_TRUE(altro.Flock());
    struct Rinuncia_righe : Finestra_blocco
    {
        std::vector<bool> *clessidra;
        explicit Rinuncia_righe(std::vector<bool> *c) : clessidra(c) {}
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override { return true; }
        bool Attendi(int) override
        {
            clessidra->push_back(QApplication::overrideCursor() &&
                                 QApplication::overrideCursor()->shape() == Qt::WaitCursor);
            return true;
        }
    };
    std::vector<bool> clessidra;
    Ganci_lib().finestra_blocco = [&clessidra] { return std::make_unique<Rinuncia_righe>(&clessidra); };
    scrivi(f, "ED_CODICE", QStringLiteral("P7"));
    scrivi(f, "ED_DESC", QStringLiteral("Promo"));
    servizi.prompts.calls.clear();
    const bool salvata = f->TB_CONFClick();
    Ganci_lib().finestra_blocco = nullptr;
    EXPECT_FALSE(salvata);
    EXPECT_TRUE(servizi.prompts.calls.empty());
    ASSERT_FALSE(clessidra.empty());
    EXPECT_EQ(clessidra, std::vector<bool>(clessidra.size(), false));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Table pro;
    pro.Open(anno("PROMOZIO.DBF"));
    EXPECT_EQ(pro.RecCount(), 0u);
    altro.Unlock(0);
    EXPECT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
}
