// " Importazione Ordini da Agenti" from the main menu: the settings with
// the one order causal preselected, F10 listing the package of the orders
// area, Enter unpacking it into the orders grid, the selection rules, the
// verification print, the import (read back from ORDCLI) with its print,
// and the package leaving the list.

#include "../lib/documenti/ordini_fixture.h"
#include "../lib/scambio/ritorno_prova.h"
#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/u_menu.h"
#include "exchange/u_seordcage.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/ini/ini_file.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <filesystem>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuSeordcage : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Imposta_chiave_password(QByteArray(32, 'k'));
        Imposta_password_pacchetto_agenti(QStringLiteral("Pk7x2qzA"));
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        ordini = q(area->dir.path().toStdString()) + QStringLiteral("/ordini");
        QDir().mkpath(ordini);
        Sessione_corrente().Area_ordini = ordini;
        e.emplace();
        Tabella aut;
        apriTabella(aut, QStringLiteral("TAB_AUT"));
        aggiungi(aut, {{"AU_MCC1", 1}, {"AU_PROMCC1", 9}});
        Tabella piacon;
        apriTabella(piacon, QStringLiteral("PIACON"));
        Scrivi_pacchetto_ritorno_prova(ordini);
    }
    void TearDown() override
    {
        if (FM_SEORDCAGE)
            FM_SEORDCAGE->close();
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
    std::unique_ptr<TFM_MENU> menu;
    std::optional<Dati_ordini> e;
    QString ordini;
};

TEST_F(MenuSeordcage, PackageListedOrdersSelectedPrintedAndImported)
{
    int stampe = 0;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
        ++stampe;
        return true;
    });
    menu->Clic_voce(QStringLiteral("SEORDCAGE"));
    pump();
    TFM_SEORDCAGE *f = FM_SEORDCAGE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();
    // The only causal of kind "O" is preselected; the list buttons hidden.
    EXPECT_EQ(f->Causale(), int(e->causale));
    EXPECT_EQ(f->AE_CODCAUSA->text(), QString::number(e->causale));
    EXPECT_EQ(f->LB_D_CAUSALE->text(), QStringLiteral("ORDINE CLIENTE"));
    EXPECT_EQ(f->CB_LISTINO->count(), 31);
    EXPECT_FALSE(f->TB_CONFAUT->isVisible());

    // A date not in its complete form, or no date at all, is refused by F10.
    f->ME_DATAORD->setDateText(QStringLiteral("5.3.25"));
    EXPECT_FALSE(f->TB_ELABORAClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! La data ordini selezionata è errata."));
    f->ME_DATAORD->setDateText(QStringLiteral("31.02.2025"));
    EXPECT_FALSE(f->TB_ELABORAClick());
    EXPECT_EQ(f->DTL_FILE->topLevelItemCount(), 0);
    f->ME_DATAORD->setDateText(ui::DateEdit::kEmpty);
    f->ED_SIGLA->setText(QStringLiteral("web"));

    // No site configured: no fetch question, the package of the area listed.
    ASSERT_TRUE(f->TB_ELABORAClick()) << ultimo().toStdString();
    ASSERT_EQ(f->DTL_FILE->topLevelItemCount(), 1);
    EXPECT_EQ(f->DTL_FILE->topLevelItem(0)->text(1), QStringLiteral("0001-rossi luca"));
    EXPECT_EQ(f->DTL_FILE->topLevelItem(0)->text(2), QStringLiteral("05 Marzo 2025"));
    EXPECT_EQ(f->DTL_FILE->topLevelItem(0)->text(3), QStringLiteral("09.30.00"));
    EXPECT_EQ(f->SB_INFO->simpleText(), QStringLiteral(" Selezionare il Trasferimento Ordini da Importare"));
    // The list under its band.
    ASSERT_TRUE(f->DTL_FILE->isVisible());
    const QStringList bande = [f] {
        QStringList t;
        for (const QLabel *l : f->findChildren<QLabel *>())
            if (l->isVisible())
                t << l->text();
        return t;
    }();
    EXPECT_TRUE(bande.contains(
        QStringLiteral(" Lista Trasferimenti Ordini  - [ENTER] o doppio Click del Mouse per selezionare")))
        << bande.join(u'|').toStdString();

    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->DTL_FILEDblClick()) << ultimo().toStdString();
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nAgente : 0001-ROSSI LUCA\n\nTrasferimento Ordini del 05 Marzo 2025 alle ore "
                       "09.30.00\n\nConfermi l'elaborazione degli Ordini ?")));
    ASSERT_EQ(f->DBG_LIS->rowCount(), 3);
    EXPECT_TRUE(f->TB_CONFAUT->isVisible());
    EXPECT_EQ(f->LB_D_CLIENTE->text(), QStringLiteral("1/7 MARIO BIANCHI"));
    EXPECT_EQ(f->LB_D_NOTE->text(), QStringLiteral("CLIENTE PRESENTE IN ARCHIVIO"));
    f->DBG_LIS->goToRow(1, 0);
    pump();
    EXPECT_EQ(f->LB_D_CLIENTE->text(), QStringLiteral("*** NUOVO CLIENTE ***"));

    // Enter inverts the row; the "Sel." header inverts every row after the first.
    Tabella &w = f->Ordini_agente();
    f->DBG_LISDblClick();
    w.Go(2);
    EXPECT_FALSE(w.GetLogical("SELEZIONE"));
    f->DBG_LISColumnClick(); // the first row was selected: all off
    for (uint32_t r = 1; r <= 3; ++r) {
        w.Go(r);
        EXPECT_FALSE(w.GetLogical("SELEZIONE")) << r;
    }
    f->DBG_LISColumnClick();
    for (uint32_t r = 1; r <= 3; ++r) {
        w.Go(r);
        EXPECT_TRUE(w.GetLogical("SELEZIONE")) << r;
    }

    // The verification print of every order.
    f->TB_STAORDClick(true);
    EXPECT_EQ(stampe, 1) << ultimo().toStdString();

    servizi.prompts.answers = {ui::IDYES};
    f->TB_CONFAUTClick();
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("Importazione Ordini effettuata.")))
        << ultimo().toStdString();
    EXPECT_EQ(stampe, 2) << "the import's own print";
    // Read back: three orders with the typed sigla, numbered from the counter.
    Tabella &o = e->ordcli;
    o.Refresh();
    ASSERT_EQ(Record_vivi(o), 3);
    for (uint32_t r = 1; r <= 3; ++r) {
        o.Go(r);
        EXPECT_EQ(o.GetInteger("NUMERO"), 40 + int(r));
        EXPECT_EQ(o.GetTrimString("SIGLA_ORD"), QStringLiteral("WEB"));
        EXPECT_EQ(o.GetInteger("NUMRFOR"), 10 + int(r));
        EXPECT_EQ(o.GetInteger("CODAGE"), 1);
    }
    // The package consumed: moved, the list empty, the form back to its settings.
    EXPECT_TRUE(QFileInfo::exists(ordini + QStringLiteral("/IMPORT/") + QLatin1String(kPacchetto)));
    EXPECT_TRUE(f->LMDGB_INIZIALE->isVisible());
    EXPECT_FALSE(f->TB_CONFAUT->isVisible());
    report::Report::setDeviceHook(vecchio);
}

// Rows in error cannot be selected, each with its reason; Esc goes back
// to the package list, Del moves the package away.
TEST_F(MenuSeordcage, ErrorRowsAndThePackageList)
{
    menu->Clic_voce(QStringLiteral("SEORDCAGE"));
    pump();
    TFM_SEORDCAGE *f = FM_SEORDCAGE;
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->TB_ELABORAClick());
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->DTL_FILEDblClick());
    Tabella &w = f->Ordini_agente();
    struct Caso
    {
        int errore;
        const char *messaggio;
    } const casi[] = {
        {1, "ATTENZIONE ! Impossibile importare un Ordine con Cliente non specificato."},
        {2, "ATTENZIONE ! Impossibile importare un Ordine con Cliente senza P.Iva e/o Cod.Fiscale."},
        {3, "ATTENZIONE ! Impossibile importare un Ordine già presente in archivio."},
    };
    for (const Caso &c : casi) {
        w.Go(1);
        w.ReplaceLong("ERRORE", c.errore);
        w.ReplaceLogical("SELEZIONE", false);
        w.Commit();
        f->DBG_LIS->reload();
        f->DBG_LIS->goToRow(0, 0);
        f->DBG_LISDblClick();
        EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
        w.Go(1);
        EXPECT_FALSE(w.GetLogical("SELEZIONE"));
    }
    f->Torna_ai_pacchetti();
    EXPECT_FALSE(f->TB_CONFAUT->isVisible());
    EXPECT_EQ(f->DTL_FILE->topLevelItemCount(), 1);
    servizi.prompts.answers = {ui::IDYES};
    f->Elimina_pacchetto();
    EXPECT_TRUE(QFileInfo::exists(ordini + QStringLiteral("/IMPORT/") + QLatin1String(kPacchetto)));
    EXPECT_FALSE(QFileInfo::exists(ordini + QLatin1Char('/') + QLatin1String(kPacchetto)));
    EXPECT_TRUE(f->LMDGB_INIZIALE->isVisible()) << "an empty list returns to the settings";
    e->ordcli.Refresh();
    EXPECT_EQ(Record_vivi(e->ordcli), 0);
}

// The form opens on every table of the import: without one of them it
// does not stay open.
TEST_F(MenuSeordcage, ClosesWhenATableOfTheImportCannotBeOpened)
{
    for (const char *tabella : {"ARTICOLI", "ORDMOVC", "TAB_AUT"}) {
        const QString file = QString::fromLatin1(tabella) + QStringLiteral(".DBF");
        const QString percorso = QDir(Cerca_cartella_file(file)).filePath(file);
        ASSERT_TRUE(QFile::rename(percorso, percorso + QStringLiteral(".via"))) << tabella;
        servizi.prompts.calls.clear();
        menu->Clic_voce(QStringLiteral("SEORDCAGE"));
        pump();
        EXPECT_EQ(FM_SEORDCAGE, nullptr) << tabella;
        EXPECT_FALSE(servizi.prompts.texts().isEmpty()) << tabella;
        if (FM_SEORDCAGE) {
            FM_SEORDCAGE->close();
            pump();
        }
        ASSERT_TRUE(QFile::rename(percorso + QStringLiteral(".via"), percorso)) << tabella;
    }
    menu->Clic_voce(QStringLiteral("SEORDCAGE"));
    pump();
    EXPECT_NE(FM_SEORDCAGE, nullptr) << ultimo().toStdString();
}

// With the site set up, the fetch question comes under the hourglass that
// stays while the area is looked through; the list shown, it is gone.
TEST_F(MenuSeordcage, HourglassWhileTheSiteAndTheAreaAreLookedThrough)
{
    IniFile ini(std::filesystem::path(
        QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini")).toStdString()));
    ini.writeString(QStringLiteral("Sito"), QStringLiteral("Account"), QStringLiteral("agenti"));
    ini.writeString(QStringLiteral("Sito"), QStringLiteral("Password"), Cifra_password_salvata(QStringLiteral("x1")));
    ini.writeString(QStringLiteral("Sito"), QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
    ini.writeString(QStringLiteral("Sito"), QStringLiteral("Area"), QStringLiteral("ordini"));
    ASSERT_TRUE(ini.save());
    menu->Clic_voce(QStringLiteral("SEORDCAGE"));
    pump();
    TFM_SEORDCAGE *f = FM_SEORDCAGE;
    ASSERT_NE(f, nullptr);
    int forma = -1;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(u"Sito Web esistono file ordini"))
            forma = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -2;
    };
    servizi.prompts.answers = {ui::IDNO};
    ASSERT_TRUE(f->TB_ELABORAClick()) << ultimo().toStdString();
    servizi.prompts.onCall = {};
    EXPECT_EQ(forma, int(Qt::WaitCursor));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(f->DTL_FILE->topLevelItemCount(), 1);
}

// The verification print, built in and on the shipped template alike:
// under each order's heading its customer with the package's address, the
// delivery and the agent's own totals (merchandise, discounts, net,
// charges, taxable, VAT, order, commission) as the package holds them;
// then its lines. The designer opens on the template and the same sources.
TEST_F(MenuSeordcage, VerificationPrintShowsTheCustomerAndTheOrderTotals)
{
    const QString nome = QStringLiteral("ORDINI - Verifica Importazione Agenti.RTM");
    EXPECT_EQ(Differenza_modello(nome, TFM_SEORDCAGE::Layout_interno()), QString());
    QTemporaryDir pdf;
    Stampe_pdf stampe(pdf.path());
    menu->Clic_voce(QStringLiteral("SEORDCAGE"));
    pump();
    TFM_SEORDCAGE *f = FM_SEORDCAGE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    ASSERT_TRUE(f->TB_ELABORAClick()) << ultimo().toStdString();
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->DTL_FILEDblClick()) << ultimo().toStdString();
    ASSERT_EQ(f->DBG_LIS->rowCount(), 3);
    const auto verifica = [&](const QString &t) {
        SCOPED_TRACE(t.toStdString());
        // Each order's block, from its heading to the next.
        const auto blocco = [&t](int numero) {
            const QRegularExpression testa(QStringLiteral("ORDINE AGENTE N°\\s+%1\\b").arg(numero));
            const qsizetype da = t.indexOf(testa);
            if (da < 0)
                return QString();
            const qsizetype a = t.indexOf(QStringLiteral("ORDINE AGENTE N°"), da + 1);
            return t.mid(da, a < 0 ? -1 : a - da);
        };
        const QString b11 = blocco(11), b12 = blocco(12), b13 = blocco(13);
        ASSERT_FALSE(b11.isEmpty());
        ASSERT_FALSE(b12.isEmpty());
        ASSERT_FALSE(b13.isEmpty());
        EXPECT_TRUE(t.contains(QStringLiteral("VERIFICA ORDINI AGENTI")));
        EXPECT_TRUE(t.contains(QStringLiteral("per importazione")));
        for (const char *atteso : {"MARIO BIANCHI", "VIA VERDI 3", "20121 MILANO (MI)", "P.IVA 01234567897",
                                   "MAGAZZINO BIANCHI", "VIA DEL PORTO 8", "20.03.2025", "CONSEGNA AL MATTINO"})
            EXPECT_TRUE(b11.contains(QString::fromUtf8(atteso))) << atteso;
        const QString totali =
            QStringLiteral("Totale Merce\\s+Totale Sconti\\s+Totale Netto\\s+Totale Spese\\s+"
                           "Totale Imponibile\\s+Totale Iva\\s+Totale Ordine\\s+Totale Provv\\.\\s+");
        EXPECT_TRUE(b11.contains(QRegularExpression(
            totali + QStringLiteral("90,00\\s+0,00\\s+90,00\\s+0,00\\s+90,00\\s+15,00\\s+105,00\\s+2,70"))));
        EXPECT_TRUE(b11.contains(QStringLiteral("VITE")));
        // The firm's customer found for it; the new party has none.
        EXPECT_TRUE(b11.contains(QRegularExpression(QStringLiteral("In archivio 1\\s*/7"))));
        EXPECT_FALSE(b12.contains(QStringLiteral("In archivio")));
        EXPECT_TRUE(b12.contains(QStringLiteral("Nuovi Spa")));
        EXPECT_TRUE(b12.contains(QStringLiteral("VIA ROMA 1")));
        EXPECT_TRUE(b12.contains(QStringLiteral("VERONA")));
        EXPECT_TRUE(b12.contains(QStringLiteral("P.IVA 09876543217")));
        EXPECT_FALSE(b12.contains(QStringLiteral("MAGAZZINO BIANCHI")));
        EXPECT_TRUE(b13.contains(QRegularExpression(
            totali + QStringLiteral("20,00\\s+0,00\\s+20,00\\s+0,00\\s+20,00\\s+2,00\\s+22,00\\s+0,60"))));
        EXPECT_TRUE(b13.contains(QStringLiteral("BULLONE")));
    };
    // No template in the models' folder: the built-in layout.
    f->TB_STAORDClick(true);
    ASSERT_EQ(stampe.testi.size(), 1) << ultimo().toStdString();
    verifica(stampe.testi[0]);

    const Modelli_prova modelli({nome});
    ASSERT_TRUE(modelli.copiati);
    f->TB_STAORDClick(true);
    ASSERT_EQ(stampe.testi.size(), 2) << ultimo().toStdString();
    verifica(stampe.testi[1]);

    // A double click on the notes' label: the designer, modal over the form,
    // on the same template with every order and its sources.
    const auto visto = Guarda_disegnatore();
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), f->LB_D_NOTEFOR->mapToGlobal(QPointF(2, 2)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->LB_D_NOTEFOR, &doppio);
    pump();
    ASSERT_TRUE(visto->aperto);
    EXPECT_EQ(visto->genitore, f);
    EXPECT_TRUE(visto->titolo.endsWith(nome)) << visto->titolo.toStdString();
    ASSERT_TRUE(visto->anteprima) << visto->errore.toStdString();
    for (const char *c : {"PP_A_ORDINI.TGEN", "PP_A_CLIENT.INDIRIZZO", "PP_W_ORDCLI.NUMFOR", "PP_STAMPA.QTAORD"})
        EXPECT_TRUE(visto->campi.contains(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(visto->pagine.find(QStringLiteral("VIA VERDI 3")).empty());
    EXPECT_FALSE(visto->pagine.find(QStringLiteral("105,00")).empty());
    EXPECT_EQ(stampe.testi.size(), 2) << "nothing printed";
}

// The import's own print: per imported order the firm's order with its
// customer code (order 41, sigla WEB, customer 1/7 MARIO BIANCHI) and the
// agent's order it comes from (11 of 05.03.2025, sigla AG, customer 1/1).
TEST_F(MenuSeordcage, ImportPrintShowsBothOrdersWithTheirCustomers)
{
    QTemporaryDir pdf;
    Stampe_pdf stampe(pdf.path());
    menu->Clic_voce(QStringLiteral("SEORDCAGE"));
    pump();
    TFM_SEORDCAGE *f = FM_SEORDCAGE;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    f->ED_SIGLA->setText(QStringLiteral("web"));
    ASSERT_TRUE(f->TB_ELABORAClick()) << ultimo().toStdString();
    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->DTL_FILEDblClick()) << ultimo().toStdString();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_CONFAUTClick();
    ASSERT_EQ(stampe.testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe.testi[0];
    EXPECT_TRUE(t.contains(QStringLiteral("IMPORTAZIONE ORDINI AGENTI")));
    EXPECT_TRUE(t.contains(QRegularExpression(
        QStringLiteral("41\\s+\\S+\\s+WEB\\s+1\\s+7\\s+MARIO BIANCHI\\s+11\\s+05\\.03\\.2025\\s+AG\\s+1\\s+1\\b"))))
        << t.toStdString();
}

} // namespace
