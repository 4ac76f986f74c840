// " Importazione Ordini Agenti WEB" from the main menu: the choices with
// the one order causal preselected, F10 listing the web orders, the
// current order's lines below, a row in error refused, a payment chosen
// on a row, the prints, the import read back from ORDCLI.

#include "../lib/documenti/ordini_fixture.h"
#include "../lib/scambio/ordini_web_prova.h"
#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/u_menu.h"
#include "exchange/u_seordwage.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ini/ini_file.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuSeordwage : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        e.emplace();
        Tabella aut, piacon;
        apriTabella(aut, QStringLiteral("TAB_AUT"));
        aggiungi(aut, {{"AU_MCC1", 1}, {"AU_PROMCC1", 9}});
        apriTabella(piacon, QStringLiteral("PIACON"));
        cartella = q(area->dir.path().toStdString()) + QStringLiteral("/web");
        QDir().mkpath(cartella);
        IniFile ini(area->anno() / "AREAORDINIAGENTI.ini");
        ini.writeString(QStringLiteral("AREA"), QStringLiteral("AREA WEBDBF"), cartella);
        ASSERT_TRUE(ini.save());
        Scrivi_file_web_prova(cartella, int(e->agente));
    }
    void TearDown() override
    {
        if (FM_SEORDWAGE)
            FM_SEORDWAGE->close();
        pump();
        e.reset();
        menu.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    uint32_t riga(Tabella &w, int numero)
    {
        for (uint32_t r = 1; r <= w.RecCount(); ++r) {
            w.Go(r);
            if (w.GetInteger("NUMERO") == numero)
                return r;
        }
        return 0;
    }
    // The list's current row made the record's.
    // The text of a cell of the line grid.
    static QString riga_det(TFM_SEORDWAGE *f, int riga, int colonna)
    {
        return f->DBG_DET->model()->index(riga, colonna).data().toString();
    }
    bool vai(TFM_SEORDWAGE *f, uint32_t rec)
    {
        for (int i = 0; i < f->DBG_LIS->rowCount(); ++i) {
            f->DBG_LIS->goToRow(i, 0);
            pump();
            if (f->DBG_LIS->currentRecNo() == rec)
                return true;
        }
        return false;
    }
    std::unique_ptr<TFM_MENU> menu;
    std::optional<Dati_ordini> e;
    QString cartella;
};

TEST_F(MenuSeordwage, WebOrdersListedCheckedPrintedAndImported)
{
    int stampe = 0;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
        ++stampe;
        return true;
    });
    menu->Clic_voce(QStringLiteral("SEORDWAGE"));
    pump();
    TFM_SEORDWAGE *f = FM_SEORDWAGE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();
    EXPECT_EQ(f->Causale(), int(e->causale));
    EXPECT_EQ(f->CB_LISTINO->itemText(0), QStringLiteral("Listino Cliente"));
    EXPECT_FALSE(f->TB_CONFAUT->isVisible());
    EXPECT_TRUE(f->CB_LISTINO->isVisible());
    EXPECT_TRUE(f->AE_PAGAMENTO->isVisible());

    // A payment typed but not chosen is refused.
    f->AE_PAGAMENTO->setText(QStringLiteral("1"));
    EXPECT_FALSE(f->TB_ELABORAClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezione Tipo di Pagamento errata"));
    f->AE_PAGAMENTO->clear();
    f->ED_SIGLA->setText(QStringLiteral("WEB"));

    ASSERT_TRUE(f->TB_ELABORAClick()) << ultimo().toStdString();
    EXPECT_TRUE(f->TB_CONFAUT->isVisible());
    Tabella &w = f->Lista();
    ASSERT_EQ(f->DBG_LIS->rowCount(), 5);
    // The new customer's orders wait for a payment: none was chosen for new customers.
    const uint32_t r502 = riga(w, 502);
    w.Go(r502);
    EXPECT_EQ(w.GetTrimString("ERRORE"), QStringLiteral("Tipo di pagamento non selezionato"));
    // An order's lines below the list.
    ASSERT_TRUE(vai(f, riga(w, 501)));
    ASSERT_EQ(f->DBG_DET->model()->rowCount(), 3);
    EXPECT_FALSE(f->DBG_DET->columnVisible(3)) << "no gifts outside the CSV mode";
    EXPECT_EQ(riga_det(f, 2, 0), QStringLiteral("a2"));
    EXPECT_EQ(riga_det(f, 0, 2), QStringLiteral("4,000"));
    EXPECT_EQ(riga_det(f, 0, 8), QString()) << "a discount of 0 shows blank";
    // The line grid's bands; Enter in it returns to the list.
    ASSERT_EQ(f->DBG_DET->bands().size(), 5u);
    EXPECT_EQ(f->DBG_DET->bands()[0].caption, QStringLiteral("Codici di magazzino"));
    EXPECT_EQ(f->DBG_DET->bands()[2].caption, QStringLiteral("Ordinato"));
    EXPECT_EQ(f->DBG_DET->bands()[4].caption, QStringLiteral("% Sconti"));
    focusOn(f->DBG_DET);
    windowKey(f->DBG_DET, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->DBG_LIS);
    // The new customer's order: no account code yet, shown blank; the
    // focused row in its own colour.
    ASSERT_TRUE(vai(f, r502));
    const QModelIndex mmcc =
        f->DBG_LIS->currentIndex().siblingAtColumn(f->DBG_LIS->columnByName(QStringLiteral("DBG_LISMMCC")));
    EXPECT_EQ(f->DBG_LIS->model()->data(mmcc, Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(f->DBG_LIS->currentRowColor, QColor(192, 220, 192));
    // A single click on "Sel." toggles it, through the window.
    ASSERT_TRUE(vai(f, riga(w, 501)));
    // The cell of the current row, read again after each change (the
    // grouped rows are laid out anew).
    const auto cella = [f](const char *colonna) {
        const QModelIndex i =
            f->DBG_LIS->currentIndex().siblingAtColumn(f->DBG_LIS->columnByName(QString::fromLatin1(colonna)));
        f->DBG_LIS->scrollTo(i);
        pump();
        return i;
    };
    for (bool atteso : {false, true}) {
        windowClick(f->DBG_LIS->viewport(), f->DBG_LIS->visualRect(cella("DBG_LISSELEZIONE")).center());
        w.Go(riga(w, 501));
        EXPECT_EQ(w.GetLogical("SELEZIONE"), atteso);
    }
    // A click on another column, or Enter there, leaves it as it is.
    const QModelIndex numero = cella("DBG_LISNUMERO");
    pump();
    windowClick(f->DBG_LIS->viewport(), f->DBG_LIS->visualRect(numero).center());
    w.Go(riga(w, 501));
    EXPECT_TRUE(w.GetLogical("SELEZIONE"));
    windowKey(f->DBG_LIS, Qt::Key_Return);
    w.Go(riga(w, 501));
    EXPECT_TRUE(w.GetLogical("SELEZIONE"));

    // "Sel." on a row in error is refused.
    ASSERT_TRUE(vai(f, riga(w, 505)));
    f->DBG_LISDblClick(QStringLiteral("SELEZIONE"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare Ordini con errori."));
    w.Go(riga(w, 505));
    EXPECT_FALSE(w.GetLogical("SELEZIONE"));
    ASSERT_TRUE(vai(f, riga(w, 501)));

    f->TB_STAORDClick(false);
    EXPECT_EQ(stampe, 1) << ultimo().toStdString();
    servizi.prompts.answers = {ui::IDNO};
    f->TB_STAORDClick(true);
    EXPECT_EQ(stampe, 2);

    servizi.prompts.answers = {ui::IDYES};
    f->TB_CONFAUTClick();
    EXPECT_EQ(ultimo(), QStringLiteral("Importazione Ordini effettuata.")) << ultimo().toStdString();
    EXPECT_EQ(stampe, 3) << "the import's print";
    Tabella &o = e->ordcli;
    o.Refresh();
    ASSERT_EQ(Record_vivi(o), 1);
    o.Go(1);
    EXPECT_EQ(o.GetInteger("NUMRFOR"), 501);
    EXPECT_EQ(o.GetInteger("NUMERO"), 41);
    EXPECT_EQ(o.GetTrimString("SIGLA_ORD"), QStringLiteral("WEB"));
    EXPECT_DOUBLE_EQ(o.GetDouble("TGEN"), 68.36);
    w.Go(riga(w, 501));
    EXPECT_EQ(w.GetInteger("IMPORTATO"), 1);
    report::Report::setDeviceHook(vecchio);
}

// The CSV mode: the gift merged into its line shows in "Omaggio" and the
// verification print lists each order's lines with their gifts.
// The checks run date, causal, payment, files, each putting the focus on
// the field to correct.
TEST_F(MenuSeordwage, ChecksRunInTheirOrderAndFocusTheFieldToCorrect)
{
    menu->Clic_voce(QStringLiteral("SEORDWAGE"));
    pump();
    TFM_SEORDWAGE *f = FM_SEORDWAGE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    struct Caso
    {
        const char *data, *pagamento; // pagamento null: left as the last case took it
        bool senza_ordini;
        QString inizio;
        QWidget *campo;
    };
    const Caso casi[] = {
        {"31.02.2025", "1", false, QStringLiteral("ATTENZIONE ! La data ordini selezionata è errata."), f->ME_DATAORD},
        {"", "1", false, QStringLiteral("ATTENZIONE ! Selezione Tipo di Pagamento errata"), f->AE_PAGAMENTO},
        {"", nullptr, true, QStringLiteral("ATTENZIONE !\n\nFile Ordini WEB inesistente in area \"\n\n"), f->ED_SIGLA},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.inizio.toStdString());
        // The values set with the focus elsewhere: no field exit takes them.
        f->CB_LISTINO->setFocus();
        pump();
        f->ME_DATAORD->setDateText(*c.data ? QString::fromLatin1(c.data) : ui::DateEdit::kEmpty);
        if (c.pagamento)
            f->AE_PAGAMENTO->setText(QString::fromLatin1(c.pagamento));
        if (c.senza_ordini) {
            ASSERT_TRUE(
                QFile::rename(cartella + QStringLiteral("/WEBORD.DBF"), cartella + QStringLiteral("/WEBORD.OLD")));
        }
        EXPECT_FALSE(f->TB_ELABORAClick());
        EXPECT_TRUE(ultimo().startsWith(c.inizio)) << ultimo().toStdString();
        pump();
        EXPECT_EQ(QApplication::focusWidget(), c.campo);
    }
}

TEST_F(MenuSeordwage, CsvModeShowsAndPrintsTheGifts)
{
    QTemporaryDir stampe_dir;
    Stampe_pdf stampe(stampe_dir.path());
    file_web_vuoti(cartella);
    configura_foglio(2);
    // CODICE;QTA;NUMERO;DATA;NOTE;MMCC;SSSS;CRAG;CPIV;CCFI;CIND;CCIT;CCAP;CPRO;CIBA;CAGE;SCOOMA
    const QString cliente =
        QStringLiteral(";;;NUOVA EDILIZIA;123;;VIA PO 3;PADOVA;187;PADOVA;;") + QString::number(e->agente);
    const QString csv = QStringLiteral("CODICE;QTA;NUMERO;DATA;NOTE\n") + QStringLiteral("A1;10;701;02.04.2025;") +
                        cliente + QStringLiteral(";0\n") + QStringLiteral("a1;2;701;02.04.2025;") + cliente +
                        QStringLiteral(";100\n");
    const QString file = cartella + QStringLiteral("/ordini.csv");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv.toUtf8());
    }
    servizi.files.answers = {file};
    menu->Clic_voce(QStringLiteral("SEORDWAGE"));
    pump();
    TFM_SEORDWAGE *f = FM_SEORDWAGE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    f->ED_SIGLA->setText(QStringLiteral("WEB"));
    ASSERT_TRUE(f->TB_ELABORAClick()) << ultimo().toStdString();
    Tabella &w = f->Lista();
    ASSERT_TRUE(vai(f, riga(w, 701)));
    EXPECT_TRUE(f->DBG_DET->columnVisible(3));
    ASSERT_EQ(f->DBG_DET->model()->rowCount(), 1);
    EXPECT_EQ(riga_det(f, 0, 0), QStringLiteral("A1"));
    EXPECT_EQ(riga_det(f, 0, 2), QStringLiteral("10,000"));
    EXPECT_EQ(riga_det(f, 0, 3), QStringLiteral("2,000"));

    f->TB_STAORDClick(false);
    ASSERT_EQ(stampe.testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    for (const char *atteso :
         {"VERIFICA ORDINI AGENTI WEB", "NUOVA EDILIZIA", "701", "omaggio", "A1", "10,000", "2,000", "VITE 6X40",
          "Ordine WEB", "CLIENTE WEB", "CLIENTE VORN", "ragione sociale", "ARTICOLO ORDINATO"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
}

// The status bar's two panels: the run's step and what it waits on; the
// orders under their agent's group row, where neither the lines nor the
// print of one order answer.
TEST_F(MenuSeordwage, TwoStatusPanelsAndOrdersGroupedByAgent)
{
    int stampe = 0;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
        ++stampe;
        return true;
    });
    menu->Clic_voce(QStringLiteral("SEORDWAGE"));
    pump();
    TFM_SEORDWAGE *f = FM_SEORDWAGE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    ASSERT_EQ(f->SB_INFO->panelCount(), 2);
    f->ED_SIGLA->setText(QStringLiteral("WEB"));
    {
        // The web lines held elsewhere: asked again under both panels' texts.
        Tabella tenuto;
        ASSERT_TRUE(Apri_file_tabella(tenuto, true, QStringLiteral("WEBORD.DBF"), QString(), cartella, true));
        QString primo, secondo;
        servizi.prompts.onCall = [&](const ui::PromptCall &c) {
            if (c.text.contains(u"bloccato da altro utente")) {
                primo = f->SB_INFO->panelText(0);
                secondo = f->SB_INFO->panelText(1);
            }
        };
        servizi.prompts.answers = {ui::IDNO};
        EXPECT_FALSE(f->TB_ELABORAClick());
        servizi.prompts.onCall = {};
        EXPECT_EQ(primo, QStringLiteral(" Apertura file in corso"));
        EXPECT_EQ(secondo, QStringLiteral(" Attendere ..."));
        // The run ended past its checks: the form as a new one.
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file WEBORD.DBF.\n\nFine Lavoro."));
        EXPECT_TRUE(f->ED_SIGLA->text().isEmpty());
        EXPECT_EQ(f->Causale(), int(e->causale));
        EXPECT_EQ(QApplication::focusWidget(), f->ME_DATAORD);
    }
    f->ED_SIGLA->setText(QStringLiteral("WEB"));
    ASSERT_TRUE(f->TB_ELABORAClick()) << ultimo().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(0), QString());
    EXPECT_EQ(f->SB_INFO->panelText(1), QString());
    ASSERT_TRUE(f->DBG_LIS->grouped());
    EXPECT_FALSE(f->DBG_LIS->columnVisible(f->DBG_LIS->columnByName(QStringLiteral("DBG_LISDESCAGE"))));
    // The first row of the view is the agent's group row.
    ASSERT_TRUE(vai(f, riga(f->Lista(), 501)));
    EXPECT_GT(f->DBG_DET->model()->rowCount(), 0);
    f->DBG_LIS->setCurrentIndex(f->DBG_LIS->model()->index(0, 0));
    pump();
    EXPECT_EQ(f->DBG_LIS->currentRecNo(), 0u);
    EXPECT_EQ(f->DBG_DET->model()->rowCount(), 0);
    f->TB_STAORDClick(false);
    EXPECT_EQ(stampe, 0);
}

// The icon beside the date, on the input panel: the designer on the
// verification print's layout when one is installed, then the form cleared.
TEST_F(MenuSeordwage, TheIconBesideTheDateOpensTheVerificationDesigner)
{
    int stampe = 0;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
        ++stampe;
        return true;
    });
    menu->Clic_voce(QStringLiteral("SEORDWAGE"));
    pump();
    TFM_SEORDWAGE *f = FM_SEORDWAGE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    ASSERT_TRUE(f->IM_DISEGNO->isVisible());
    {
        const Modelli_prova vuoto;
        const auto visto = Guarda_disegnatore();
        windowClick(f->IM_DISEGNO, QPoint(3, 3));
        pump();
        EXPECT_FALSE(visto->aperto) << "no layout installed";
    }
    const Modelli_prova modelli({QStringLiteral("ORDINI - Verifica Importazione Agenti WEB.RTM")});
    ASSERT_TRUE(modelli.copiati);
    f->ED_SIGLA->setText(QStringLiteral("WEB"));
    const auto visto = Guarda_disegnatore();
    windowClick(f->IM_DISEGNO, QPoint(3, 3));
    pump();
    ASSERT_TRUE(visto->aperto);
    EXPECT_EQ(visto->genitore, f);
    EXPECT_TRUE(visto->titolo.endsWith(QStringLiteral("ORDINI - Verifica Importazione Agenti WEB.RTM")))
        << visto->titolo.toStdString();
    EXPECT_EQ(stampe, 0) << "nothing printed";
    EXPECT_TRUE(f->ED_SIGLA->text().isEmpty()) << "the form cleared";
}

// A spreadsheet by account code takes the customer's own list and payment:
// the form does not offer them.
TEST_F(MenuSeordwage, AccountCodeSpreadsheetOffersNoListNorPayment)
{
    configura_foglio(1);
    menu->Clic_voce(QStringLiteral("SEORDWAGE"));
    pump();
    TFM_SEORDWAGE *f = FM_SEORDWAGE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_TRUE(f->ED_SIGLA->isVisible());
    EXPECT_FALSE(f->CB_LISTINO->isVisible());
    EXPECT_FALSE(f->AE_PAGAMENTO->isVisible());
    EXPECT_FALSE(f->LB_D_PAGAMENTO->isVisible());
    for (QLabel *l : f->PN_INPUT->findChildren<QLabel *>())
        EXPECT_FALSE(l->isVisible() &&
                     (l->text() == u"Listino" || l->text() == QStringLiteral("Pagamento (nuovi clienti)")))
            << l->text().toStdString();
}

} // namespace
