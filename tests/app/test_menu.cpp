#include "app_fixture.h"

#include "app/aggiornamento.h"
#include "app/apertura_form.h"
#include "app/ganci_programma.h"
#include "app/menu_voci.h"
#include "app/u_menu.h"
#include "app/u_selezionaditta.h"
#include "app/u_setupemail.h"
#include "app/u_splash.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/posta/posta.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/ui/app_hooks.h"
#include "platform/ui/column_menu.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu_keys.h"
#include "platform/ui/message_dialogs.h"
#include "platform/ui/side_bar.h"
#include "support/smtp_raccolta.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace vorn;
using namespace vorn::test;

namespace {

// A counted function form standing for any form the menu opens.
class Form_prova : public ui::FunctionForm
{
public:
    explicit Form_prova(QWidget *owner) : ui::FunctionForm(owner, QStringLiteral("FM_PROVA")) {}
};
Form_prova *FM_PROVA = nullptr;

} // namespace

class Menu : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> crea()
    {
        auto m = std::make_unique<TFM_MENU>();
        m->Mostra();
        return m;
    }
};

TEST_F(Menu, BuildsEveryItemOfTheTableAndEnablesOnlyBuiltForms)
{
    auto m = crea();
    int voci = 0, sottomenu = 0;
    for (int i = 0; i < kNumero_voci_menu; ++i) {
        const Voce_menu &v = kVoci_menu[i];
        if (v.tipo == Voce_menu::Voce)
            ++voci;
        else if (v.tipo == Voce_menu::Menu && v.livello > 0)
            ++sottomenu;
    }
    EXPECT_EQ(voci, 278);
    EXPECT_EQ(sottomenu, 35);
    EXPECT_EQ(m->menuBar()->actions().size(), 11);
    ASSERT_TRUE(m->Voce(QStringLiteral("GESFAT")));
    EXPECT_EQ(ui::withoutMnemonic(m->Voce(QStringLiteral("gesfat"))->text()), QLatin1String("  Inserimento/Modifica"));
    EXPECT_TRUE(m->Voce(QStringLiteral("gesfat"))->isEnabled());
    EXPECT_TRUE(m->Voce(QStringLiteral("gesric"))->isEnabled());
    EXPECT_FALSE(m->Voce(QStringLiteral("sslisart"))->isEnabled()); // its form is not built yet
    EXPECT_TRUE(m->Voce(QStringLiteral("GESVFB"))->isEnabled());
    EXPECT_TRUE(m->Voce(QStringLiteral("sceltaditta"))->isEnabled());
    EXPECT_TRUE(m->Voce(QStringLiteral("SE_NEWCOP"))->isEnabled());
    // Mario is no administrator: the ADMIN menu is hidden.
    EXPECT_FALSE(m->Voce_visibile(QStringLiteral("ADMIN")));
}

TEST_F(Menu, MenusAreInCalibri11)
{
    auto m = crea();
    QMenu *archivi = m->menuBar()->actions().first()->menu();
    ASSERT_TRUE(archivi);
    for (QWidget *w : {static_cast<QWidget *>(m->menuBar()), static_cast<QWidget *>(archivi)}) {
        w->ensurePolished(); // as when it is shown
        EXPECT_EQ(w->font().family(), QLatin1String("Calibri")) << w->metaObject()->className();
        EXPECT_EQ(w->font().pointSize(), 11) << w->metaObject()->className();
    }
}

TEST_F(Menu, HiddenItemsOfTheUserGoWithTheirSideBarEntries)
{
    Sessione_corrente().Attiva_utente = QStringLiteral("|SSFATEST|GESFAT|NONESISTE|SSARTLPR|N1|");
    auto m = crea();
    EXPECT_FALSE(m->Voce_visibile(QStringLiteral("SSFATEST")));
    // A hidden separator leaves no line between its neighbours.
    QStringList carico;
    for (const QAction *a : m->findChild<QMenu *>(QStringLiteral("CaricoScarico"))->actions())
        if (a->isVisible())
            carico << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(carico.mid(0, 4).join(' '), QStringLiteral("gesmov SSMOVXNUM Riepilogopercommessa1 SSMOVXGIO"));
    EXPECT_EQ(carico.count(QStringLiteral("-")), 4);
    EXPECT_FALSE(m->Voce_visibile(QStringLiteral("gesfat")));
    EXPECT_TRUE(m->Voce_visibile(QStringLiteral("gesddt")));
    EXPECT_TRUE(Sessione_corrente().Attiva_utente.isEmpty());
    QStringList azioni;
    for (int g = 0; g < m->Barra()->groupCount(); ++g)
        for (int i = 0; i < m->Barra()->itemCount(g); ++i)
            azioni << m->Barra()->itemData(g, i);
    EXPECT_FALSE(azioni.contains(QStringLiteral("menu_gesfat")));
    EXPECT_FALSE(azioni.contains(QStringLiteral("menu_listino")));
    EXPECT_TRUE(azioni.contains(QStringLiteral("menu_gesddt")));
}

TEST_F(Menu, AllSideBarItemsHiddenHidesTheBar)
{
    Sessione_corrente().Attiva_utente =
        QStringLiteral("|DOCUMENTI|CODICI|ANAGRAFICHE|MENU_MAGESCAU|PAGAMENTI|SERVIZI|"
                       "gesmov|gestag|gesoff|gescon|GESVFB|gesart|VA_GESTIONE|segesstamag|segestippro|"
                       "gescli|gesfor|gesvet|gesage|gespag|gescau|segeslav|gestar|gesmez|gesmec|gesgru|"
                       "sslisart|SSARTLPR|SSARTINV|SSMOVSART|SSFATXNUM|SSDDTXNUM|SSORDCNUM|SSORDFNUM|"
                       "SSMOVXNUM|sslismez|ssliscli|sslisfor|sslisage|sceltaditta|adatta|rigene|"
                       "SA_COPIADITTA|SEREMOTO|gesfat|gesric|gesddt|gesorc|gespre|gesorf|gesofffor|gesftr|");
    auto m = crea();
    EXPECT_EQ(m->Barra()->groupCount(), 0);
    EXPECT_FALSE(m->findChild<QWidget *>(QStringLiteral("PANEL_BAR"))->isVisibleTo(m.get()));
}

// A user who cannot read the installation's key file is stopped at the
// start with what to ask; once he can, the program starts on that key.
TEST_F(Menu, AKeyFileTheUserCannotReadStopsTheStart)
{
    Impostazioni_password &psw = Impostazioni_password_correnti();
    const Impostazioni_password salvate = psw;
    psw = {};
    psw.cartellaProgramma = area->home;
    Imposta_chiave_password({});
    const std::filesystem::path chiave = area->home / "VORN.KEY";
    std::filesystem::remove(chiave);
    std::filesystem::create_directory(chiave); // opens, but reads nothing, even for root
    {
        TFM_MENU m;
        EXPECT_FALSE(m.Creazione_riuscita());
        EXPECT_EQ(m.Errore_creazione(),
                  QStringLiteral("ATTENZIONE !\n\nImpossibile leggere il file della chiave dell'installazione\n") +
                      QString::fromStdString(chiave.string()) +
                      QStringLiteral("\n\nSenza di esso le password salvate non si possono leggere né salvare.\n"
                                     "Chiedere all'amministratore di dare a questo utente il diritto di lettura sul "
                                     "file."));
    }
    std::filesystem::remove(chiave);
    {
        TFM_MENU m;
        EXPECT_TRUE(m.Creazione_riuscita()) << m.Errore_creazione().toStdString();
        EXPECT_EQ(std::filesystem::file_size(chiave), 32u);
    }
    psw = salvate;
}

TEST_F(Menu, OpeningCheckAndTheCounter)
{
    auto m = crea();
    // No work area chosen.
    EXPECT_FALSE(Apertura_comune(FM_PROVA));
    EXPECT_EQ(servizi.prompts.texts().value(0), QLatin1String("ATTENZIONE ! Selezionare la Ditta di lavoro"));
    EXPECT_EQ(Form_aperte(), 0);
    // With the area and an older data revision: refused, but a backup opens.
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QStringLiteral("2.95A");
    EXPECT_FALSE(Apertura_comune(FM_PROVA));
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(QLatin1String("ATTENZIONE !\n\nEffettuare l'adattamento")));
    Sessione_corrente().Revisione_archivi = QStringLiteral("2.96C");
    Form_prova *f = Apertura_comune(FM_PROVA);
    ASSERT_TRUE(f);
    EXPECT_EQ(Form_aperte(), 1);
    // A second request shows the same form, the counter stays.
    EXPECT_EQ(Apertura_comune(FM_PROVA), f);
    EXPECT_EQ(Form_aperte(), 1);

    // While it is open: company choice and backups are refused.
    servizi.prompts.calls.clear();
    m->Clic_voce(QStringLiteral("sceltaditta"));
    Form_prova *altro = nullptr;
    EXPECT_FALSE(Apertura_copia(altro));
    m->Clic_voce(QStringLiteral("SE_NEWCOP"));
    EXPECT_EQ(servizi.prompts.texts(),
              (QStringList{"ATTENZIONE ! Chiudere tutte le applicazioni prima di selezionare la Ditta",
                           "ATTENZIONE ! Chiudere prima tutte le applicazioni aperte",
                           "ATTENZIONE ! Chiudere tutte le applicazioni prima di eseguire l'operazione"}));
    EXPECT_FALSE(FM_SELEZIONADITTA);
    f->close();
    EXPECT_EQ(Form_aperte(), 0);
    EXPECT_FALSE(FM_PROVA);
}

// Closing the menu asks only while another form is open; No keeps both.
TEST_F(Menu, ClosingAsksOnlyWithAnotherFormOpen)
{
    {
        auto m = crea();
        EXPECT_TRUE(m->close());
        EXPECT_TRUE(servizi.prompts.calls.empty());
        EXPECT_TRUE(Sessione_corrente().Chiusura_programma);
    }
    auto m = crea();
    EXPECT_FALSE(Sessione_corrente().Chiusura_programma);
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QStringLiteral("2.96C");
    ASSERT_TRUE(Apertura_comune(FM_PROVA));
    servizi.prompts.answers = {ui::IDNO};
    EXPECT_FALSE(m->close());
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls[0].text,
              QStringLiteral("ATTENZIONE ! Si è sicuri di voler abbandonare il programma ?"));
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Uscita "));
    EXPECT_TRUE(FM_PROVA);
    EXPECT_FALSE(Sessione_corrente().Chiusura_programma);
    servizi.prompts.answers = {ui::IDYES};
    EXPECT_TRUE(m->close());
    EXPECT_FALSE(FM_PROVA);
    EXPECT_TRUE(Sessione_corrente().Chiusura_programma);
}

// The closing leaves no table open, whoever opened it.
TEST_F(Menu, ClosingClosesEveryOpenTable)
{
    auto m = crea();
    Tabella condizioni(QStringLiteral("CONDVEND"));
    condizioni.Open(area->anno() / "CONDVEND.DBF");
    Tabella depositi(QStringLiteral("TAB_DEP"));
    depositi.Open(area->anno() / "TAB_DEP.DBF");
    ASSERT_TRUE(condizioni.IsOpen() && depositi.IsOpen());
    EXPECT_TRUE(m->close());
    EXPECT_FALSE(condizioni.IsOpen());
    EXPECT_FALSE(depositi.IsOpen());
}

// A message on its way when the program closes, one-shot or over a kept
// connection: the closing cuts it (nothing reaches the server), drops the
// kept connections, waits 100 ms, and the menu closes.
TEST_F(Menu, ClosingCutsTheMailBeingSent)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    net::Messaggio_posta posta;
    posta.mittente = QStringLiteral("ufficio@bellini.it");
    posta.destinatari = {QStringLiteral("rossi@rossi.it")};
    posta.oggetto = QStringLiteral("Fattura 12");
    posta.testo = QStringLiteral("In allegato la fattura.");
    Impostazioni_posta account;
    account.Server = QStringLiteral("127.0.0.1");
    account.Porta = server.porta;
    for (const bool mantenuta : {false, true}) {
        SCOPED_TRACE(mantenuta ? "kept connection" : "one-shot");
        auto m = crea();
        // Another mailing, idle but connected.
        Spedizione_posta ferma(account, 10, 0);
        QString errore;
        ASSERT_EQ(ferma.Invia(posta, 1, errore), net::SmtpResult::Ok) << errore.toStdString();
        ASSERT_TRUE(ferma.Connessa());
        const int ricevuti = server.ricevuti();

        net::SmtpSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = server.porta;
        bool chiuso = false;
        qint64 attesa = -1;
        s.progress = [&](long long, long long) {
            if (attesa >= 0)
                return;
            QElapsedTimer t;
            t.start();
            chiuso = m->close();
            attesa = t.elapsed();
        };
        net::Invio_smtp kept(s);
        const net::SmtpResult r = mantenuta ? kept.invia(posta, &errore) : net::sendSmtp(s, posta, &errore);
        EXPECT_TRUE(chiuso);
        EXPECT_FALSE(m->isVisible());
        EXPECT_TRUE(Sessione_corrente().Chiusura_programma);
        EXPECT_GE(attesa, 100);
        EXPECT_EQ(r, net::SmtpResult::Error);
        EXPECT_EQ(server.ricevuti(), ricevuti);
        EXPECT_FALSE(ferma.Connessa());
        if (mantenuta) {
            EXPECT_TRUE(kept.interrotto());
            EXPECT_FALSE(kept.connesso());
        }
    }
    // Only the messages going at the close were cut.
    QString errore;
    EXPECT_EQ(net::sendSmtp(Connessione_posta(account), posta, &errore), net::SmtpResult::Ok) << errore.toStdString();
}

// F1 help is the menu's from its creation; its closing takes it away before
// the other windows are closed.
TEST_F(Menu, HelpKeyEndsWithTheClosing)
{
    const auto aiuto = ui::appHooks().help;
    QStringList chieste;
    ui::appHooks().help = [&chieste](QWidget *w) { chieste << w->objectName(); };
    auto m = crea();
    QWidget altra;
    altra.setObjectName(QStringLiteral("ALTRA"));
    altra.resize(200, 100);
    showActive(&altra);
    press(&altra, Qt::Key_F1);
    EXPECT_EQ(chieste, QStringList{QStringLiteral("ALTRA")});

    servizi.prompts.answers = {ui::IDYES};
    EXPECT_TRUE(m->close());
    EXPECT_FALSE(altra.isVisible()); // closed by the closing
    showActive(&altra);
    press(&altra, Qt::Key_F1);
    EXPECT_EQ(chieste.size(), 1);
    ui::appHooks().help = aiuto;
}

// The items refused while another form is open, each with its own words,
// and a company whose main data folder is not set.
TEST_F(Menu, ExclusiveItemsAndTheMissingDataFolder)
{
    auto m = crea();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    const QString dati = Sessione_corrente().Area_dati;
    Sessione_corrente().Area_dati = QStringLiteral("  ");
    servizi.prompts.calls.clear();
    EXPECT_FALSE(Apertura_comune(FM_PROVA));
    m->Clic_voce(QStringLiteral("adatta"));
    EXPECT_EQ(servizi.prompts.texts(), (QStringList{"ATTENZIONE ! Area dati principale non inizializzata",
                                                    "ATTENZIONE ! Area dati principale non inizializzata"}));
    EXPECT_EQ(Form_aperte(), 0);
    Sessione_corrente().Area_dati = dati;
    Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;

    Form_prova *f = Apertura_comune(FM_PROVA);
    ASSERT_TRUE(f) << servizi.prompts.texts().join(u'|').toStdString();
    servizi.prompts.calls.clear();
    const struct
    {
        const char *voce, *messaggio;
    } casi[] = {
        {"AM_UTENTI", "ATTENZIONE ! Chiudere tutte le applicazioni prima di inizializzare la procedura"},
        {"Inizializzaprocedura1", "ATTENZIONE ! Chiudere tutte le applicazioni prima di inizializzare la procedura"},
        {"CAINIARC", "ATTENZIONE ! Chiudere tutte le applicazioni prima di eseguire l'operazione"},
        {"SE_COPDIT", "ATTENZIONE ! Chiudere tutte le applicazioni prima di eseguire l'operazione"},
        {"SA_COPIATOTALE", "ATTENZIONE ! Chiudere prima tutte le applicazioni aperte"},
    };
    for (const auto &c : casi) {
        servizi.prompts.calls.clear();
        m->Clic_voce(QString::fromLatin1(c.voce));
        EXPECT_EQ(servizi.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)}) << c.voce;
        EXPECT_EQ(Form_aperte(), 1) << c.voce;
    }
    // The built-in administrator has no password of his own to change.
    servizi.prompts.calls.clear();
    Sessione_corrente().Record_utente = 0;
    m->Clic_voce(QStringLiteral("PSWUTENTE"));
    EXPECT_TRUE(servizi.prompts.calls.empty());
    EXPECT_EQ(Form_aperte(), 1);
    f->close();
    EXPECT_EQ(Form_aperte(), 0);
}

TEST_F(Menu, CompanyAndYearSelection)
{
    Sessione_corrente().Revisione_programma = QStringLiteral("2.96A");
    scrivi_ditta(area->anni.at(0), 2024);
    scrivi_ditta(area->anni.at(1), 2025);
    TFM_SELEZIONADITTA *raw = ui::openUncounted(FM_SELEZIONADITTA);
    raw->Azzera_variabili();
    QTreeWidget *t = raw->DTL_DITTE;
    ASSERT_EQ(t->topLevelItemCount(), 1);
    QTreeWidgetItem *ditta = t->topLevelItem(0);
    ASSERT_EQ(ditta->childCount(), 2);
    EXPECT_EQ(ditta->child(0)->text(2), QLatin1String("2024"));
    EXPECT_EQ(ditta->child(1)->text(3), QLatin1String("ROSSI\\2025 -"));
    EXPECT_TRUE(std::filesystem::exists(area->aree.common2 / "DITTE.MAG"));
    // A company node with years chooses nothing.
    t->setCurrentItem(ditta);
    EXPECT_FALSE(raw->Scegli());
    t->setCurrentItem(ditta->child(0));
    ASSERT_TRUE(raw->Scegli());
    pump();
    EXPECT_EQ(std::filesystem::path(Sessione_corrente().Area_1.toStdString()), area->anni.at(0));
    EXPECT_EQ(std::filesystem::path(Sessione_corrente().Area_2.toStdString()), area->ditta);
    EXPECT_EQ(Sessione_corrente().Anno_lavoro, 2024);
    const IniFile ini(area->aree.common2 / "DITTAMAG.INI");
    EXPECT_EQ(ini.readString("Vornwin", "AREA 1"), Sessione_corrente().Area_1);
    EXPECT_EQ(ini.readString("Vornwin", "AREA 2"), Sessione_corrente().Area_2);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()); // revision equal: no warning
    EXPECT_FALSE(FM_SELEZIONADITTA);

    // The saved list comes back with the focus on the current area.
    auto again = std::make_unique<TFM_SELEZIONADITTA>();
    again->Azzera_variabili();
    ASSERT_TRUE(again->DTL_DITTE->currentItem());
    EXPECT_EQ(again->DTL_DITTE->currentItem()->text(2), QLatin1String("2024"));
}

// Ctrl+Delete drops a node from the saved list only; a node whose folder
// lost its tables is refused; Enter chooses, and an area without its
// revision file is chosen with the version warning.
TEST_F(Menu, AreaListKeysAStaleNodeAndAMissingRevision)
{
    Sessione_corrente().Revisione_programma = QStringLiteral("2.96A");
    scrivi_ditta(area->anni.at(0), 2024);
    scrivi_ditta(area->anni.at(1), 2025);
    TFM_SELEZIONADITTA *raw = ui::openUncounted(FM_SELEZIONADITTA);
    showActive(raw);
    raw->Azzera_variabili();
    QTreeWidget *t = raw->DTL_DITTE;
    ASSERT_EQ(t->topLevelItemCount(), 1);
    QTreeWidgetItem *ditta = t->topLevelItem(0);
    ASSERT_EQ(ditta->childCount(), 2);
    const QString prima1 = Sessione_corrente().Area_1, prima2 = Sessione_corrente().Area_2;

    // A node naming a folder without the two tables changes nothing.
    auto *vecchio = new QTreeWidgetItem(t);
    vecchio->setText(DITTE_AREA, QStringLiteral("SPARITA -"));
    t->setCurrentItem(vecchio);
    servizi.prompts.calls.clear();
    EXPECT_FALSE(raw->Scegli());
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nTabelle principali inesistenti.\n\n"
                                                                  "Effettuare la riselezione delle aree.")});
    EXPECT_EQ(Sessione_corrente().Area_1, prima1);
    EXPECT_EQ(Sessione_corrente().Area_2, prima2);

    // Ctrl+Delete on it: gone from DITTE.MAG, no folder touched.
    t->setFocus();
    press(t, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(t->topLevelItemCount(), 1);
    t->setCurrentItem(ditta->child(0));
    press(t, Qt::Key_Delete, Qt::ControlModifier);
    QTreeWidget letto;
    letto.setColumnCount(5);
    ASSERT_TRUE(Leggi_elenco_ditte(&letto));
    ASSERT_EQ(letto.topLevelItemCount(), 1);
    ASSERT_EQ(letto.topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(letto.topLevelItem(0)->child(0)->text(2), QLatin1String("2025"));
    EXPECT_TRUE(std::filesystem::exists(area->anni.at(0) / "DITTA.DBF"));

    // Enter on the 2025 year, whose RevVorn.ini is missing.
    std::filesystem::remove(area->anni.at(1) / "RevVorn.ini");
    t->setCurrentItem(ditta->child(0));
    servizi.prompts.calls.clear();
    press(t, Qt::Key_Return);
    pump();
    EXPECT_EQ(std::filesystem::path(Sessione_corrente().Area_1.toStdString()), area->anni.at(1));
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nN° VERSIONE TABELLE\n\nAREA SELEZIONATA : \n"
                                         "VERSIONE PROGRAMMA : 2.96\n\nEffettuare l'adattamento delle tabelle "
                                         "alla versione del\nprogramma prima  di iniziare  a lavorare con l'area "
                                         "selezionata.")});
    EXPECT_FALSE(FM_SELEZIONADITTA);
}

// A node without children is the current area in the same way as a year
// child: its folder makes Area_1, its part up to the backslash Area_2.
TEST_F(Menu, TheCurrentAreaIsFocusedAlsoOnANodeWithoutChildren)
{
    TFM_SELEZIONADITTA *raw = ui::openUncounted(FM_SELEZIONADITTA);
    QTreeWidget *t = raw->DTL_DITTE;
    t->clear();
    const char *aree[] = {"ALTRA -", "ACME\\2024 -"};
    for (int i = 0; i < 2; ++i) {
        auto *n = new QTreeWidgetItem(t);
        n->setText(DITTE_ORDINE, QString::number(i));
        n->setText(DITTE_AREA, QLatin1String(aree[i]));
    }
    ASSERT_TRUE(Salva_elenco_ditte(t));
    const QString dati = Sessione_corrente().Area_dati;
    Sessione_corrente().Imposta_area_corrente(dati + QStringLiteral("/ACME/2024"), dati + QStringLiteral("/ACME"));
    raw->Azzera_variabili();
    ASSERT_TRUE(t->currentItem());
    EXPECT_EQ(t->currentItem()->text(DITTE_AREA), QLatin1String("ACME\\2024 -"));
    raw->close();
}

TEST_F(Menu, ShowLoadsTheCompanyAndAStartupIniLocalLayerOverrides)
{
    // Local layer without AREA COPIE empties it even when the common one has it.
    IniFile::write(area->home / "Vorn.ini", "Vornwin", "AREA COPIE", q(area->home / "copie"));
    IniFile::write(area->aree.common2 / "Vorn.ini", "Vornwin", "AREA DATI", q(area->aree.data) + "\\");
    IniFile::write(area->aree.common2 / "Vorn.ini", "TOPMOST", "ABILITA", " S ");
    Sessione_corrente().Area_comune_2 = q(area->aree.common2);
    Scrivi_area_corrente(q(area->anno()), q(area->ditta));
    scrivi_ditta(area->anno(), 2025);
    auto m = crea();
    EXPECT_TRUE(Sessione_corrente().Area_copie.isEmpty());
    EXPECT_EQ(Sessione_corrente().Area_dati, q(area->aree.data));
    EXPECT_TRUE(Opzione_topmost);
    EXPECT_EQ(std::filesystem::path(Sessione_corrente().Area_1.toStdString()),
              area->anno()); // DITTAMAG.INI of the fixture
    EXPECT_EQ(Sessione_corrente().Anno_lavoro, 2025);
    EXPECT_TRUE(m->windowTitle().endsWith(QLatin1String(" - Operatore : Mario Rossi")));
    EXPECT_EQ(Sessione_corrente().Margine_alto, QLatin1String("6,35"));
}

TEST_F(Menu, MainWindowRendersItsMenuAndSideBar)
{
    auto m = crea();
    m->resize(1024, 700);
    showActive(m.get());
    const QImage img = m->grab().toImage();
    ASSERT_EQ(img.size(), QSize(1024, 700));
    // Not a blank image: the side bar, the menu bar and the picture differ.
    QSet<QRgb> colori;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            colori.insert(img.pixel(x, y));
    EXPECT_GT(colori.size(), 20);
    EXPECT_GT(m->menuBar()->height(), 10);
    EXPECT_GT(m->Barra()->width(), 100);
    if (qEnvironmentVariableIsSet("VORN_SCREENSHOT"))
        img.save(qEnvironmentVariable("VORN_SCREENSHOT"));
    m->close();
}

TEST_F(Menu, PerUserLookIsSavedPerWorkArea)
{
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    auto m = crea();
    m->Barra()->setColors(QColor(255, 0, 0), QColor(0, 0, 255));
    ASSERT_TRUE(m->Salva_impostazioni_menu());
    const IniFile ini(area->home / "CONFIG" / "MARIO_MENU.INI");
    const QString sez = Sessione_corrente().Area_1.toLower();
    EXPECT_EQ(ini.readString(sez, "COLORE INIZIALE"), QLatin1String("FF0000"));
    m->Ripristina_impostazioni_menu();
    EXPECT_NE(m->Barra()->startColor(), QColor(255, 0, 0));
    m->CaricaImpostazioniMenu();
    EXPECT_EQ(m->Barra()->startColor(), QColor(255, 0, 0));
    // Another area keeps the design look.
    Sessione_corrente().Area_1 = q(area->anni.at(0));
    m->CaricaImpostazioniMenu();
    EXPECT_NE(m->Barra()->startColor(), QColor(255, 0, 0));
}

// The 37 presets: each shows its picture from CONFIG, stretched and not
// centred, with the side bar's and the status bar's colours of its row; the
// pictures ship with the program. A preset whose picture is not installed
// changes nothing.
TEST_F(Menu, PresetsShowTheirPictureAndColours)
{
    const struct
    {
        const char *file, *inizio, *fine, *banda;
    } casi[] = {{"A_007.JPG", "FFFFB9", "D1D1D1", "FFFFD5"}, {"F_001.JPG", "CAFFE4", "D1D1D1", "FFFFD5"},
                {"F_002.JPG", "BBBB00", "F8F8F8", "E2E2E2"}, {"F_003.JPG", "FFCCFF", "F8F8F8", "F8F8F8"},
                {"N_011.JPG", "FEFFFF", "F8F8F8", "FEFFFF"}, {"N_012.JPG", "FFFFFE", "C0C0C0", "DBDBDB"},
                {"M_006.JPG", "FFBFBF", "FFBBBB", "FFCACA"}, {"V_002.JPG", "80FFFF", "F8F8F8", "F8F8F8"},
                {"V_003.JPG", "F8F8F8", "E1FFFF", "D7FFFF"}, {"V_005.JPG", "DCDDB9", "E1FFFF", "D5D2B5"},
                {"D_006.JPG", "FFFF00", "E1FFFF", "E1FFE1"}, {"D_010.JPG", "F8F8F8", "FFE4CA", "D5D2B5"},
                {"N_001.JPG", "F8F8F8", "C0C0C0", "E1FFE1"}, {"N_002.JPG", "FF8040", "F8F8F8", "F8F8F8"},
                {"N_003.JPG", "F8F8F8", "C1FFC1", "D5FFD5"}, {"N_004.JPG", "FFDDEE", "C1FFC1", "FFD7EB"},
                {"N_005.JPG", "F8F8F8", "FFFF80", "FFFFDD"}, {"N_006.JPG", "FFECF5", "F3F3F3", "EAEAEA"},
                {"N_007.JPG", "C0C0C0", "FBFBFB", "FFDFDF"}, {"F_004.JPG", "CAFFE4", "D1D1D1", "FFFFD5"},
                {"N_008.JPG", "515151", "FFBBBB", "7F7F7F"}, {"N_009.JPG", "D1D1A5", "F8F8F8", "E6E6CC"},
                {"N_010.JPG", "0080FF", "FFFF00", "BFFFBF"}, {"N_019.JPG", "D1D1A5", "F8F8F8", "E6E6CC"},
                {"N_013.JPG", "FEFFFF", "CAFFFF", "D7FFFF"}, {"N_014.JPG", "FFFFCA", "D7FFD7", "FFFFD5"},
                {"N_015.JPG", "E7CBD8", "FFFFFE", "E7CBD8"}, {"N_016.JPG", "FFFEFF", "804000", "FFDFBF"},
                {"N_017.JPG", "C0C0C0", "FEFFFF", "CDCDCD"}, {"N_018.JPG", "FFFEFF", "FFFFFE", "FEFFFF"},
                {"V_010.JPG", "D2FFE9", "FFFFFE", "EAEAEA"}, {"V_011.JPG", "FFFFFF", "BBFFFF", "FEFFFF"},
                {"V_012.JPG", "C0C0C0", "FFFFFF", "FEFFFF"}, {"V_013.JPG", "C0C0C0", "FFFFFF", "FEFFFF"},
                {"V_014.JPG", "C0C0C0", "FFFFFF", "FEFFFF"}, {"V_015.JPG", "DCFCF9", "FFFFFF", "EAE9ED"},
                {"V_016.JPG", "EDF3E4", "FFFFFF", "EAE9ED"}};
    ASSERT_EQ(std::size(casi), 37u);
    const QDir spedite(QStringLiteral(VORN_SOURCE_DIR "/app/config"));
    const QDir config(q(area->home / "CONFIG"));
    for (const auto &c : casi) {
        const QString file = QString::fromLatin1(c.file);
        ASSERT_TRUE(QImage(spedite.filePath(file)).width() > 0) << c.file;
        QFile::remove(config.filePath(file));
        ASSERT_TRUE(QFile::copy(spedite.filePath(file), config.filePath(file))) << c.file;
    }
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    auto m = crea();
    const auto colore = [](const char *rgb) { return QColor(QLatin1Char('#') + QLatin1String(rgb)); };
    for (int i = 0; i < 37; ++i) {
        SCOPED_TRACE(i + 1);
        m->Ripristina_impostazioni_menu();
        QAction *voce = m->Menu_formato()->findChild<QAction *>(QStringLiteral("MF_S%1").arg(i + 1));
        ASSERT_NE(voce, nullptr);
        voce->trigger();
        const TFM_MENU::Aspetto a = m->Aspetto_menu();
        EXPECT_TRUE(a.immagine_propria);
        EXPECT_TRUE(a.estesa);
        EXPECT_FALSE(a.centrata);
        EXPECT_EQ(a.inizio, colore(casi[i].inizio));
        EXPECT_EQ(a.fine, colore(casi[i].fine));
        EXPECT_EQ(a.banda, colore(casi[i].banda));
        EXPECT_EQ(QFileInfo(Sessione_corrente().Immagine_sfondo).fileName(), QString::fromLatin1(casi[i].file));
    }
    // Saved, the preset is the user's look.
    ASSERT_TRUE(m->Salva_impostazioni_menu());
    const IniFile ini(area->home / "CONFIG" / "MARIO_MENU.INI");
    const QString sez = Sessione_corrente().Area_1.toLower();
    EXPECT_EQ(ini.readString(sez, "COLORE BANDA"), QLatin1String("EAE9ED"));
    EXPECT_EQ(ini.readString(sez, "DIMENSIONE"), QLatin1String("1"));
    EXPECT_EQ(ini.readString(sez, "CENTRO"), QLatin1String("0"));
    EXPECT_EQ(QFileInfo(ini.readString(sez, "IMMAGINE")).fileName(), QLatin1String("V_016.JPG"));

    // Its picture gone: nothing changes.
    m->Ripristina_impostazioni_menu();
    const TFM_MENU::Aspetto prima = m->Aspetto_menu();
    ASSERT_TRUE(QFile::remove(config.filePath(QStringLiteral("A_007.JPG"))));
    m->Menu_formato()->findChild<QAction *>(QStringLiteral("MF_S1"))->trigger();
    const TFM_MENU::Aspetto dopo = m->Aspetto_menu();
    EXPECT_FALSE(dopo.immagine_propria);
    EXPECT_EQ(dopo.inizio, prima.inizio);
    EXPECT_EQ(dopo.fine, prima.fine);
    EXPECT_EQ(dopo.banda, prima.banda);
    EXPECT_TRUE(Sessione_corrente().Immagine_sfondo.isEmpty());
}

// "Immagine" takes a picture from any folder; the save copies it into CONFIG
// and names the copy. A picture that does not load shows the message and
// reloads the saved look; one named by the saved look that does not load
// leaves the look as it was. The revision link opens LEGGIMIM.HTM.
TEST_F(Menu, APictureFromAnotherFolderIsCopiedOnSaveAndABrokenOneChangesNothing)
{
    QTemporaryDir altrove;
    const QString buona = QDir(altrove.path()).filePath(QStringLiteral("MIA.PNG"));
    const QString rotta = QDir(altrove.path()).filePath(QStringLiteral("ROTTA.PNG"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(buona, "PNG"));
    {
        std::ofstream(rotta.toStdString()) << "non e' un'immagine";
    }
    std::ofstream(area->home / "LEGGIMIM.HTM") << "<html></html>";
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    auto m = crea();
    showActive(m.get());
    QAction *immagine = m->Menu_formato()->findChild<QAction *>(QStringLiteral("MF_IMM"));
    ASSERT_TRUE(immagine);
    servizi.files.answers.push_back(buona);
    immagine->trigger();
    EXPECT_TRUE(m->Aspetto_menu().immagine_propria);
    EXPECT_EQ(Sessione_corrente().Immagine_sfondo, buona);
    EXPECT_EQ(servizi.files.proposals.value(0), q(area->home / "CONFIG"));

    ASSERT_TRUE(m->Salva_impostazioni_menu());
    const QString copia = q(area->home / "CONFIG" / "MIA.PNG");
    EXPECT_TRUE(QFileInfo::exists(copia));
    EXPECT_EQ(Sessione_corrente().Immagine_sfondo, copia);
    const QString sez = Sessione_corrente().Area_1.toLower();
    EXPECT_EQ(IniFile(area->home / "CONFIG" / "MARIO_MENU.INI").readString(sez, "IMMAGINE"), copia);

    // A broken picture chosen: the message, then the saved look again.
    m->Ripristina_impostazioni_menu();
    servizi.files.answers.push_back(rotta);
    immagine->trigger();
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nErrore nel caricamento dell'immagine"
                                                                  "\n\nLe impostazioni verranno ripristinate.")});
    EXPECT_TRUE(m->Aspetto_menu().immagine_propria);
    EXPECT_EQ(Sessione_corrente().Immagine_sfondo, copia);

    // The saved look names a file that does not load: the look stays.
    IniFile::write(area->home / "CONFIG" / "MARIO_MENU.INI", sez, "IMMAGINE", rotta);
    IniFile::write(area->home / "CONFIG" / "MARIO_MENU.INI", sez, "DIMENSIONE", "0");
    m->Menu_formato()->findChild<QAction *>(QStringLiteral("MF_EST"))->trigger();
    m->CaricaImpostazioniMenu();
    EXPECT_TRUE(m->Aspetto_menu().immagine_propria);
    EXPECT_TRUE(m->Aspetto_menu().estesa);
    EXPECT_EQ(Sessione_corrente().Immagine_sfondo, copia);

    QLabel *link = m->findChild<QLabel *>(QStringLiteral("HOTLINK"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->text(), QStringLiteral("Revisione ") + Sessione_corrente().Revisione_programma);
    windowClick(link);
    EXPECT_EQ(servizi.desktop.opened, QStringList{QStringLiteral("file:") + q(area->home / "LEGGIMIM.HTM")});
    m->close();
}

// The presets run in two columns, the second beginning with MF_S37, on any
// screen; a click there or Right from MF_S36 and Enter takes that preset.
TEST_F(Menu, PresetsBreakIntoASecondColumnAtTheLastOne)
{
    const QDir config(q(area->home / "CONFIG"));
    QFile::remove(config.filePath(QStringLiteral("V_016.JPG")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/app/config/V_016.JPG"),
                            config.filePath(QStringLiteral("V_016.JPG"))));
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    auto m = crea();
    showActive(m.get());
    auto *pre = dynamic_cast<ui::ColumnMenu *>(m->Menu_formato()->findChild<QMenu *>(QStringLiteral("MF_SETTAGGI")));
    ASSERT_NE(pre, nullptr);
    auto voce = [&](int i) { return pre->findChild<QAction *>(QStringLiteral("MF_S%1").arg(i)); };
    for (int i = 1; i <= 37; ++i) {
        ASSERT_NE(voce(i), nullptr) << i;
        EXPECT_EQ(pre->itemColumn(voce(i)), i < 37 ? 0 : 1) << i;
    }
    const QRect primo = pre->itemGeometry(voce(1)), ultimo36 = pre->itemGeometry(voce(36)),
                ultimo = pre->itemGeometry(voce(37));
    EXPECT_EQ(ultimo.top(), primo.top());
    EXPECT_GT(ultimo.left(), ultimo36.right());
    EXPECT_GT(ultimo36.top(), primo.top());

    const auto preso = [&] {
        return QFileInfo(Sessione_corrente().Immagine_sfondo).fileName() == QLatin1String("V_016.JPG");
    };
    // The mouse on the second column.
    pre->popup(QPoint(0, 0));
    pump();
    ASSERT_TRUE(pre->isVisible());
    EXPECT_TRUE(pre->rect().contains(ultimo));
    windowClick(pre, ultimo.center());
    pump();
    EXPECT_FALSE(pre->isVisible());
    EXPECT_TRUE(preso());

    // The keys: Right from the last of the first column, then Enter.
    m->Ripristina_impostazioni_menu();
    ASSERT_FALSE(preso());
    pre->popup(QPoint(0, 0));
    pump();
    pre->setActiveAction(voce(36));
    windowKey(pre, Qt::Key_Right);
    EXPECT_EQ(pre->activeAction(), voce(37));
    windowKey(pre, Qt::Key_Return);
    pump();
    EXPECT_TRUE(preso());
}

// "Disattiva" hides the picture; a double click on the background leaves it
// hidden, a double click on the logo shows it again.
TEST_F(Menu, OnlyTheLogosDoubleClickShowsTheHiddenPicture)
{
    auto m = crea();
    showActive(m.get());
    QWidget *sfondo = m->findChild<QWidget *>(QStringLiteral("Image1"));
    QWidget *logo = m->findChild<QWidget *>(QStringLiteral("IMG_LOGO"));
    ASSERT_TRUE(sfondo && logo);
    EXPECT_TRUE(logo->isVisible());
    m->Menu_formato()->findChild<QAction *>(QStringLiteral("Disattiva1"))->trigger();
    EXPECT_TRUE(m->Aspetto_menu().nascosta);
    ASSERT_EQ(sfondo->childAt(sfondo->rect().center()), nullptr);
    windowDoubleClick(sfondo);
    EXPECT_TRUE(m->Aspetto_menu().nascosta);
    // Restoring the design look does not show it either.
    m->Menu_formato()->findChild<QAction *>(QStringLiteral("MF_RIP"))->trigger();
    EXPECT_TRUE(m->Aspetto_menu().nascosta);
    EXPECT_FALSE(m->Aspetto_menu().immagine_propria);
    windowDoubleClick(logo);
    EXPECT_FALSE(m->Aspetto_menu().nascosta);
}

TEST_F(Menu, ShowReadsMailAccountsDepositNameAndTheThreeStatusPanels)
{
    // Without a local folder no MailVorn.ini is read, not even the working folder's.
    QTemporaryDir cartellaLavoro;
    const QString prima = QDir::currentPath();
    QDir::setCurrent(cartellaLavoro.path());
    IniFile::write(std::filesystem::path(cartellaLavoro.path().toStdString()) / "MailVorn.ini", "Smtp", "Server",
                   "smtp.sbagliato.it");
    Sessione_corrente().Area_comune_2.clear();
    EXPECT_TRUE(Leggi_impostazioni_posta(false).Server.isEmpty());
    QDir::setCurrent(prima);

    IniFile::write(area->aree.common2 / "MailVorn.ini", "Smtp", "Server", "smtp.rossi.it");
    IniFile::write(area->aree.common2 / "MailVorn.ini", "Cert", "Server", "pec.rossi.it");
    Sessione_corrente().Area_comune_2 = q(area->aree.common2);
    Scrivi_area_corrente(q(area->anno()), q(area->ditta));
    scrivi_ditta(area->anno(), 2025);
    {
        Table::OpenOptions o;
        o.exclusive = true;
        Table t;
        t.Open(area->anno() / "TAB_DEP.DBF", {}, o);
        t.AppendBlank();
        t.ReplaceString("DESC3", QStringLiteral("Magazzino Nord"));
        t.Commit();
        t.Close();
    }
    Sessione_corrente().Posta_smtp = {};
    Sessione_corrente().Posta_pec = {};
    Sessione_corrente().Deposito_utente = 3;
    auto m = crea();
    Sessione_corrente().Deposito_utente = 0;
    EXPECT_EQ(Sessione_corrente().Posta_smtp.Server, QLatin1String("smtp.rossi.it"));
    EXPECT_EQ(Sessione_corrente().Posta_pec.Server, QLatin1String("pec.rossi.it"));
    EXPECT_EQ(Sessione_corrente().Descrizione_deposito_utente, QLatin1String("Magazzino Nord"));
    ui::StatusBar *sb = m->Barra_stato();
    ASSERT_EQ(sb->panelCount(), 3);
    EXPECT_EQ(sb->panelText(0).trimmed(), QLatin1String("DITTA : ROSSI S.R.L."));
    EXPECT_EQ(sb->panelText(1), QLatin1String(" ANNO : 2025"));
    EXPECT_EQ(sb->panelText(2), QStringLiteral(" AREA : ") + Sessione_corrente().Area_1);
}

TEST_F(Menu, AWaitingUpdateProgramReplacesTheOldOneAtStart)
{
    IniFile::write(area->home / "Vorn.ini", "Programmi", "AGGIORNAMENTO", "DIDOVA");
    auto scrivi = [](const std::filesystem::path &p, const char *testo) {
        QFile f(q(p));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    };
    scrivi(area->home / "DIDOVA", "vecchio");
    scrivi(area->home / "DIDOVA.NEW", "nuovo");
    auto m = crea();
    QFile f(q(area->home / "DIDOVA"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("nuovo"));
    EXPECT_FALSE(std::filesystem::exists(area->home / "DIDOVA.NEW"));
}

TEST_F(Menu, OnlineUpdateHandsOverOnlyToAPresentUpdateProgram)
{
    auto scrivi = [](const std::filesystem::path &p, const char *testo) {
        QFile f(q(p));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    };
    auto leggi = [](const std::filesystem::path &p) {
        QFile f(q(p));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QStringList avviati;
    const auto avvio_prima = Ganci_app().avvio_programma;
    Ganci_app().avvio_programma = [&avviati](const QString &programma, const QStringList &argomenti) {
        avviati << QFileInfo(programma).fileName() + QLatin1Char(' ') + argomenti.join(QLatin1Char(' '));
        return true;
    };
    Sessione_corrente().Amministratore = true; // no password asked
    Sessione_corrente().Revisione_programma = QStringLiteral("2.96A");
    // No update program named, or named and missing: nothing visible.
    ON_AGGIORNAMENTOClick();
    IniFile::write(area->home / "Vorn.ini", "Programmi", "AGGIORNAMENTO", "DIDOVA");
    ON_AGGIORNAMENTOClick();
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    EXPECT_TRUE(avviati.isEmpty());
    // A waiting copy replaces it even when the user then says No; it stays.
    scrivi(area->home / "DIDOVA", "vecchio");
    scrivi(area->home / "DIDOVA.NEW", "nuovo");
    servizi.prompts.answers.push_back(ui::IDNO);
    ON_AGGIORNAMENTOClick();
    EXPECT_EQ(leggi(area->home / "DIDOVA"), QByteArray("nuovo"));
    EXPECT_TRUE(std::filesystem::exists(area->home / "DIDOVA.NEW"));
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" VornWin "));
    EXPECT_TRUE(avviati.isEmpty());
    EXPECT_FALSE(Sessione_corrente().Uscita_forzata);
    // Yes: handed over with its parameter text, and the program closes unasked.
    servizi.prompts.answers.push_back(ui::IDYES);
    ON_AGGIORNAMENTOClick();
    EXPECT_EQ(avviati, QStringList{QStringLiteral("DIDOVA KQ 2.96A VORN REVVORN")});
    EXPECT_TRUE(Sessione_corrente().Uscita_forzata);
    Sessione_corrente().Uscita_forzata = false;
    Ganci_app().avvio_programma = avvio_prima;
}

TEST_F(Menu, RemoteAssistanceStartsOnlyAPresentProgramAfterItsWaitingCopy)
{
    QStringList avviati;
    const auto avvio_prima = Ganci_app().avvio_programma;
    Ganci_app().avvio_programma = [&avviati](const QString &programma, const QStringList &argomenti) {
        avviati << QFileInfo(programma).fileName() + QLatin1Char('|') + argomenti.join(QLatin1Char(' '));
        return true;
    };
    const QString manca = QStringLiteral("ATTENZIONE ! Il programma di Assistenza Telematica non è installato.");
    // Not named, then named and missing.
    SEREMOTOClick();
    IniFile::write(area->home / "Vorn.ini", "Programmi", "ASSISTENZA", "NORVELCR");
    SEREMOTOClick();
    EXPECT_EQ(servizi.prompts.texts(), (QStringList{manca, manca}));
    EXPECT_TRUE(avviati.isEmpty());
    // A waiting copy replaces it and stays; the program starts with no parameter,
    // beside open forms.
    for (const auto &[nome, testo] : {std::pair{"NORVELCR", "vecchio"}, {"NORVELCR.NEW", "nuovo"}}) {
        QFile f(q(area->home / nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    servizi.prompts.calls.clear();
    auto m = crea();
    Form_prova *aperta = ui::openForm(FM_PROVA, m.get());
    ASSERT_NE(aperta, nullptr);
    SEREMOTOClick();
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(avviati, QStringList{QStringLiteral("NORVELCR|")});
    QFile f(q(area->home / "NORVELCR"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("nuovo"));
    EXPECT_TRUE(std::filesystem::exists(area->home / "NORVELCR.NEW"));
    EXPECT_TRUE(m->windowState() & Qt::WindowMinimized);
    aperta->close();
    pump();
    Ganci_app().avvio_programma = avvio_prima;
}

TEST_F(Menu, UsersTableServiceDecryptsAndEncryptsBehindItsCode)
{
    Impostazioni_password &psw = Impostazioni_password_correnti();
    const Impostazioni_password prima = psw;
    psw.codiceServizioUtenti = QStringLiteral("UTX");
    const auto file = area->home / "UTENTIMA.DBF";
    ASSERT_TRUE(Table::IsEncrypted(file));
    // The service code typed in the administrator window, then the button
    // of the question "Cosa fare ?".
    const auto servizio = [&](const char *codice, int bottone) {
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {bottone};
        driveModal({[codice](QWidget *m) {
            auto *e = child<QLineEdit>(m, "ED_PSW");
            e->setFocus();
            type(e, QLatin1String(codice));
            press(e, Qt::Key_Return);
            if (QApplication::activeModalWidget() == m) // refused: left with Esc
                press(e, Qt::Key_Escape);
        }});
        LBS_INFOFILEDblClick();
    };
    servizio("UTX", 3); // Annulla
    ASSERT_EQ(servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(servizi.prompts.calls[0].text, QStringLiteral("Cosa fare ?"));
    EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral("Utenti"));
    EXPECT_EQ(servizi.prompts.calls[0].captions,
              (QStringList{QStringLiteral("Decripta"), QStringLiteral("Cripta"), QStringLiteral("Annulla")}));
    EXPECT_TRUE(Table::IsEncrypted(file));
    servizio("UTX", 1); // Decripta: readable without the table password
    EXPECT_FALSE(Table::IsEncrypted(file));
    Table chiara;
    EXPECT_NO_THROW(chiara.Open(file));
    chiara.Close();
    servizio("SBAGLIATO", 2); // a wrong code asks nothing and changes nothing
    EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Password errata.")});
    EXPECT_FALSE(Table::IsEncrypted(file));
    servizio("UTX", 0); // the question closed without a button: encrypts
    EXPECT_TRUE(Table::IsEncrypted(file));
    servizio("UTX", 2); // Cripta on an encrypted table changes nothing
    Table cifrata;
    EXPECT_THROW(cifrata.Open(file), TableError);
    EXPECT_TRUE(Verifica_accesso(QStringLiteral("ANNA"), QStringLiteral("A2")));
    psw = prima;
}

TEST_F(Menu, SideBarEntriesFollowTheirMenuItemsState)
{
    auto m = crea();
    ui::SideBar *barra = m->Barra();
    auto bottone = [barra](const char *azione) -> QToolButton * {
        for (int g = 0; g < barra->groupCount(); ++g)
            for (int i = 0; i < barra->itemCount(g); ++i)
                if (barra->itemData(g, i) == QLatin1String(azione))
                    return barra->itemButton(g, i);
        return nullptr;
    };
    QToolButton *fatture = bottone("menu_sslisart"); // its form is not built: item disabled
    QToolButton *scelta = bottone("menu_sceltaditta");
    ASSERT_TRUE(fatture && scelta);
    EXPECT_FALSE(m->Voce(QStringLiteral("sslisart"))->isEnabled());
    EXPECT_FALSE(fatture->isEnabled());
    EXPECT_TRUE(scelta->isEnabled());
    // The entry changes with its item.
    int eseguito = 0;
    m->Registra_gestore(QStringLiteral("sslisart"), [&eseguito] { ++eseguito; });
    EXPECT_TRUE(fatture->isEnabled());
    fatture->click();
    EXPECT_EQ(eseguito, 1);
    m->Voce(QStringLiteral("sslisart"))->setEnabled(false);
    EXPECT_FALSE(fatture->isEnabled());
    fatture->click();
    EXPECT_EQ(eseguito, 1);
}

// An action runs by its name, whatever the case; an item's own name or a
// "menu_" name that is no action of the list runs nothing.
TEST_F(Menu, OnlyTheActionsOfTheListRunByName)
{
    auto m = crea();
    int listino = 0, fatture = 0;
    m->Registra_gestore(QStringLiteral("SSARTLPR"), [&listino] { ++listino; });
    m->Registra_gestore(QStringLiteral("SSFATEST"), [&fatture] { ++fatture; });
    const struct
    {
        const char *nome;
        int risultato, listino;
    } casi[] = {
        {"menu_listino", 1, 1}, {"MENU_LISTINO", 1, 2}, {"SSARTLPR", 0, 2}, {"menu_SSARTLPR", 0, 2}, {"", 0, 2}};
    for (const auto &c : casi) {
        EXPECT_EQ(m->Esegui_azione_menu(QString::fromLatin1(c.nome)), c.risultato) << c.nome;
        EXPECT_EQ(listino, c.listino) << c.nome;
    }
    EXPECT_EQ(m->Esegui_azione_menu(QStringLiteral("menu_SSFATEST")), 0);
    EXPECT_EQ(fatture, 0);
}

TEST_F(Menu, ACollapsedCompanyOpensByItsMarker)
{
    scrivi_ditta(area->anni.at(0), 2024);
    scrivi_ditta(area->anni.at(1), 2025);
    Sessione_corrente().Area_1.clear(); // no current area: every company stays collapsed
    Sessione_corrente().Area_2.clear();
    TFM_SELEZIONADITTA *raw = ui::openUncounted(FM_SELEZIONADITTA);
    raw->resize(640, 480);
    showActive(raw);
    raw->Azzera_variabili();
    QTreeWidget *t = raw->DTL_DITTE;
    ASSERT_EQ(t->topLevelItemCount(), 1);
    QTreeWidgetItem *ditta = t->topLevelItem(0);
    ASSERT_FALSE(ditta->isExpanded());
    // A click left of the company's name, where the marker is drawn.
    const QRect testo = t->visualRect(t->indexFromItem(ditta, 1));
    ASSERT_GE(testo.left() - t->header()->sectionViewportPosition(1), t->indentation()); // room for the marker
    const QPoint marcatore(testo.left() - t->indentation() / 2, testo.center().y());
    QMouseEvent giu(QEvent::MouseButtonPress, marcatore, t->viewport()->mapToGlobal(marcatore), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &giu);
    QMouseEvent su(QEvent::MouseButtonRelease, marcatore, t->viewport()->mapToGlobal(marcatore), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &su);
    pump();
    EXPECT_TRUE(ditta->isExpanded());
    raw->close();
}

namespace {

// Each text the status bar paints, with the hourglass on or off.
class Stati_dipinti : public QObject
{
public:
    QStringList stati;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            const QCursor *c = QApplication::overrideCursor();
            const QString s = static_cast<ui::StatusBar *>(o)->simpleText() +
                              (c && c->shape() == Qt::WaitCursor ? QStringLiteral(" [clessidra]") : QString());
            if (stati.isEmpty() || stati.last() != s)
                stati << s;
        }
        return false;
    }
};

} // namespace

// Building the list and sorting it each show their status under the
// hourglass, then the data folder.
TEST_F(Menu, TheAreaListShowsItsStepsWhileItIsBuiltAndSorted)
{
    scrivi_ditta(area->anni.at(0), 2024);
    const QString dati = QStringLiteral(" area dati : ") + Sessione_corrente().Area_dati;
    const QString ordinamento = QStringLiteral(" Ordinamento in corso ... [clessidra]");
    TFM_SELEZIONADITTA *raw = ui::openUncounted(FM_SELEZIONADITTA);
    showActive(raw);
    std::filesystem::remove(area->aree.common2 / "DITTE.MAG"); // saved by the show
    for (const bool salvata : {false, true}) {
        SCOPED_TRACE(salvata ? "saved list" : "list built");
        EXPECT_EQ(std::filesystem::exists(area->aree.common2 / "DITTE.MAG"), salvata);
        Stati_dipinti spia;
        raw->statusBar()->installEventFilter(&spia);
        raw->Azzera_variabili();
        raw->statusBar()->removeEventFilter(&spia);
        EXPECT_EQ(spia.stati, salvata ? QStringList({ordinamento, dati})
                                      : QStringList({QStringLiteral(" Selezione aree in corso ... [clessidra]"), dati,
                                                     ordinamento, dati}));
        EXPECT_FALSE(QApplication::overrideCursor());
    }
    raw->close();
}

TEST_F(Menu, AggiornaAppliesThePendingPricesDueByToday)
{
    Scrivi_area_corrente(q(area->anno()), q(area->ditta));
    const QDate oggi = QDate::currentDate();
    struct Riga
    {
        QDate data;
        double nuovo;
        double prezzo_dopo;
    } righe[] = {
        {oggi, 12.5, 12.5},        // due today: applied
        {oggi.addDays(1), 13, 10}, // tomorrow: not yet
        {oggi.addDays(-3), 0, 10}, // no new price: left
        {QDate(), 0, 10},          // nothing pending
    };
    {
        Table::OpenOptions o;
        o.exclusive = true;
        Table t;
        t.Open(area->anno() / "CONDVEND.DBF", {}, o);
        for (const Riga &r : righe) {
            t.AppendBlank();
            t.ReplaceLong("MMCC", 1);
            t.ReplaceDouble("PREZZO", 10);
            t.ReplaceDouble("PREZZONEW", r.nuovo);
            t.ReplaceDate("DATAAGG", r.data);
            t.Commit();
        }
        t.Close();
    }
    auto m = crea();
    servizi.prompts.answers = {ui::IDYES};
    m->findChild<QPushButton *>(QStringLiteral("Panel1"))->click();
    EXPECT_EQ(servizi.prompts.texts().last(), QLatin1String("ATTENZIONE ! Aggiornamento dati completato."));
    Table t;
    t.Open(area->anno() / "CONDVEND.DBF");
    for (uint32_t i = 0; i < 4; ++i) {
        t.Go(i + 1);
        EXPECT_DOUBLE_EQ(t.GetDouble("PREZZO"), righe[i].prezzo_dopo) << i;
        EXPECT_EQ(t.IsBlank("DATAAGG"), i == 0 || !righe[i].data.isValid()) << i;
    }
}

// About a second after the start, a user with the price-list option is told
// how many customers have a sale condition whose new price is due by today.
TEST_F(Menu, TheStartCountsTheCustomersWithPricesDue)
{
    Scrivi_area_corrente(q(area->anno()), q(area->ditta));
    const QDate oggi(2025, 3, 14);
    Imposta_oggi(oggi);
    struct Condizione
    {
        int mmcc;
        QDate data;
        double nuovo;
    };
    struct Caso
    {
        std::vector<Condizione> righe;
        const char *testo; // empty: no panel
    } casi[] = {
        {{{1, oggi.addDays(1), 5}, {2, QDate(), 5}}, ""},
        // Three pending articles of one customer (a new price of 0 counts).
        {{{1, oggi, 5}, {1, oggi.addDays(-3), 0}, {1, oggi.addDays(-1), 7}, {2, oggi.addDays(1), 5}},
         "VERIFICATO 1 CLIENTE CON LISTINI SU CONDIZIONI DI VENDITA DA AGGIORNARE"},
        {{{1, oggi, 5}, {2, oggi.addDays(-1), 5}, {3, QDate(), 5}},
         "VERIFICATI 2 CLIENTI CON LISTINI SU CONDIZIONI DI VENDITA DA AGGIORNARE"},
    };
    // The user's price-list option of the start-up settings.
    const QString utente = Sessione_corrente().Codice_utente;
    Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
    IniFile::write(area->home / "Vorn.ini", "MARIO", "LISTINICV", "S");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        {
            Table::OpenOptions o;
            o.exclusive = true;
            Table t;
            t.Open(area->anno() / "CONDVEND.DBF", {}, o);
            t.Zap();
            for (const Condizione &r : c.righe) {
                t.AppendBlank();
                t.ReplaceLong("MMCC", r.mmcc);
                t.ReplaceLong("SSSS", 1);
                t.ReplaceDouble("PREZZONEW", r.nuovo);
                t.ReplaceDate("DATAAGG", r.data);
                t.Commit();
            }
            t.Close();
        }
        auto m = crea();
        auto *pannello = m->findChild<QWidget *>(QStringLiteral("PN_INFO"));
        auto *memo = m->findChild<QPlainTextEdit *>(QStringLiteral("MEMO_SERV"));
        ASSERT_TRUE(pannello && memo);
        {
            // The check runs about a second after the start.
            QEventLoop attesa;
            QTimer::singleShot(1300, &attesa, &QEventLoop::quit);
            attesa.exec();
        }
        EXPECT_EQ(!pannello->isHidden(), *c.testo != 0);
        EXPECT_EQ(memo->toPlainText(), QString::fromUtf8(c.testo));
        // The X hides the panel.
        m->findChild<QPushButton *>(QStringLiteral("Panel3"))->click();
        EXPECT_TRUE(pannello->isHidden());
    }
    Sessione_corrente().Codice_utente = utente;
    Imposta_oggi({});
    EXPECT_TRUE(servizi.prompts.calls.empty());
}

// The start registers the program's built-in schema: the tables of schema/
// with their fields, every one. With it, a company table whose header lost
// a field the program reads (one bit flipped in its name), like one with a
// name byte no field name has, is refused when the menu opens the company,
// with a message naming the table and the field; the menu goes on without
// a company. The sound table opens.
TEST_F(Menu, TheStartsSchemaRefusesADamagedCompanyTableAtOpen)
{
    struct Dimentica
    {
        ~Dimentica() { setProgramSchema({}); }
    } dimentica;
    QString errore;
    ASSERT_TRUE(Registra_schema_programma(&errore)) << errore.toStdString();
    std::vector<TableSchema> cartella;
    ASSERT_TRUE(readSchemaFolder(std::filesystem::path(VORN_SOURCE_DIR) / "schema", cartella, &errore))
        << errore.toStdString();
    for (const TableSchema &t : cartella) {
        const TableSchema *p = programSchema(t.name);
        ASSERT_TRUE(p) << t.name.toStdString();
        ASSERT_EQ(p->fields.size(), t.fields.size()) << t.name.toStdString();
        for (size_t i = 0; i < t.fields.size(); ++i)
            EXPECT_EQ(p->fields[i].name, t.fields[i].name) << t.name.toStdString();
    }

    Scrivi_area_corrente(q(area->anno()), q(area->ditta));
    IniFile::write(area->anno() / "RevVorn.ini", "Vornwin", "REVISIONE", QLatin1String(kDataRevision));
    scrivi_ditta(area->anno(), 2025);
    const std::filesystem::path ditta = area->anno() / "DITTA.DBF";
    const std::string originale = [&] {
        std::ifstream in(ditta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // DI_RAGIONE is the first field: its name's last byte is byte 32 + 9.
    struct Caso
    {
        const char *cosa;
        unsigned char byte;
        const char *messaggio;
    } casi[] = {
        {"bit invertito", 'E' ^ 0x01, "ATTENZIONE !\n\nCampo DI_RAGIONE inesistente nella tabella DITTA.DBF."},
        {"byte non ASCII", 0xD4,
         "ATTENZIONE !\n\nTabella DITTA.DBF danneggiata: nome del campo 1 non valido (DI_RAGIONÈ)."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cosa);
        std::string danneggiato = originale;
        ASSERT_EQ(danneggiato[32 + 9], 'E');
        danneggiato[32 + 9] = char(c.byte);
        std::ofstream(ditta, std::ios::binary | std::ios::trunc) << danneggiato;
        servizi.prompts.calls.clear();
        auto m = crea();
        EXPECT_EQ(servizi.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_TRUE(Sessione_corrente().Area_1.isEmpty());
        Scrivi_area_corrente(q(area->anno()), q(area->ditta));
    }
    std::ofstream(ditta, std::ios::binary | std::ios::trunc) << originale;
    servizi.prompts.calls.clear();
    auto m = crea();
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join('|').toStdString();
    EXPECT_EQ(std::filesystem::path(Sessione_corrente().Area_1.toStdString()), area->anno());
    EXPECT_EQ(Sessione_corrente().Anno_lavoro, 2025);
}

// The items with no form stay greyed, and the README's "What it does not do"
// lists exactly them, each by its menus' captions, in menu order.
TEST_F(Menu, ItemsWithoutAFormAreGreyedAndTheReadmeListsExactlyThem)
{
    auto m = crea();
    QStringList grigie, percorso;
    for (int i = 0; i < kNumero_voci_menu; ++i) {
        const Voce_menu &v = kVoci_menu[i];
        if (v.tipo == Voce_menu::Separatore)
            continue;
        const QString didascalia = QString::fromUtf16(v.caption).simplified(); // as the README's text reads
        percorso.resize(v.livello);
        if (v.tipo == Voce_menu::Menu) {
            percorso << didascalia;
            continue;
        }
        const QString nome = QString::fromUtf16(v.nome);
        QAction *a = m->Voce(nome);
        ASSERT_TRUE(a) << nome.toStdString();
        if (m->Voce_con_form(nome))
            continue;
        EXPECT_FALSE(a->isEnabled()) << nome.toStdString();
        grigie
            << (percorso + QStringList{QLatin1Char('"') + didascalia + QLatin1Char('"')}).join(QStringLiteral(" > "));
    }
    QFile readme(QStringLiteral(VORN_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(readme.readAll());
    const qsizetype sezione = testo.indexOf(QStringLiteral("## What it does not do"));
    const qsizetype inizio = testo.indexOf(QStringLiteral("shown greyed and open nothing"), sezione);
    ASSERT_GE(sezione, 0);
    ASSERT_GT(inizio, sezione);
    // The list: the indented entries after its bullet, up to the next bullet.
    QStringList nel_readme;
    const QStringList righe = testo.mid(inizio).split(QLatin1Char('\n'));
    for (qsizetype r = 1; r < righe.size() && righe.at(r).startsWith(QLatin1String("  - ")); ++r)
        nel_readme << righe.at(r).mid(4).simplified();
    EXPECT_EQ(nel_readme, grigie) << "README:\n"
                                  << nel_readme.join(QLatin1Char('\n')).toStdString() << "\nmenu:\n"
                                  << grigie.join(QLatin1Char('\n')).toStdString();
    // It speaks of the program itself.
    for (const char *altro : {"replaces", "original maker"})
        EXPECT_FALSE(testo.contains(QLatin1String(altro), Qt::CaseInsensitive)) << altro;
}

// The main menu by keys, as a keyboard user reaches it: every menu and item
// has its letter, Alt enters the bar, Alt+letter opens a menu, F10 the first.
class Menu_tastiera : public Menu
{
protected:
    void SetUp() override
    {
        Menu::SetUp();
        ui::installApplicationStyle(); // the program's style, as main sets it
        m = crea();
        // Two items open a form standing for theirs.
        for (const char *voce : {"gesmov", "gesfat"})
            m->Registra_gestore(QString::fromLatin1(voce), [this, voce] {
                aperta_da = QString::fromLatin1(voce);
                Apertura_comune(FM_PROVA);
            });
        m->resize(1024, 700);
        showActive(m.get());
        // A work area chosen: the forms pass the opening check.
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QStringLiteral("2.96C");
    }
    void TearDown() override
    {
        while (QWidget *p = QApplication::activePopupWidget())
            p->close();
        if (FM_PROVA)
            FM_PROVA->close();
        m.reset();
        Menu::TearDown();
    }
    // A key event on the window that has the keyboard: the open menu, else
    // the main window.
    void evento(QEvent::Type tipo, int k, Qt::KeyboardModifiers mod, const QString &testo = {})
    {
        QWidget *popup = QApplication::activePopupWidget();
        QPointer<QWindow> w = (popup ? popup : m.get())->windowHandle();
        ASSERT_TRUE(w);
        qt_handleKeyEvent(w, tipo, k, mod, testo, false, 1);
        pump();
    }
    void tasto(int k, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString &testo = {})
    {
        evento(QEvent::KeyPress, k, mod, testo);
        evento(QEvent::KeyRelease, k, mod, testo);
    }
    // The Alt key itself, with the modifiers held before it, as the window
    // system gives them: none when pressed, Alt when released.
    void alt(QEvent::Type tipo)
    {
        evento(tipo, Qt::Key_Alt, tipo == QEvent::KeyPress ? Qt::NoModifier : Qt::AltModifier);
    }
    // The letter of an entry (the character after its '&').
    static QChar lettera(const QAction *a)
    {
        const QString t = a->text();
        for (qsizetype i = 0; i + 1 < t.size(); ++i) {
            if (t.at(i) != QLatin1Char('&'))
                continue;
            if (t.at(i + 1) != QLatin1Char('&'))
                return t.at(i + 1).toUpper();
            ++i;
        }
        return {};
    }
    // The entry's letter, alone or with Alt held (Alt pressed first and
    // released last, as a keyboard sends them).
    void premi_lettera(const QAction *a, bool con_alt = false)
    {
        const QChar c = lettera(a);
        ASSERT_FALSE(c.isNull()) << a->text().toStdString();
        const Qt::KeyboardModifiers mod = con_alt ? Qt::AltModifier : Qt::NoModifier;
        if (con_alt)
            alt(QEvent::KeyPress);
        tasto(keyOf(c), mod, QString(c.toLower()));
        if (con_alt)
            alt(QEvent::KeyRelease);
    }
    QMenu *menu(const char *nome) const { return m->findChild<QMenu *>(QString::fromLatin1(nome)); }

    std::unique_ptr<TFM_MENU> m;
    QString aperta_da;
};

TEST_F(Menu_tastiera, EveryMenuAndItemHasItsLetterAndKeepsItsCaption)
{
    for (int i = 0; i < kNumero_voci_menu; ++i) {
        const Voce_menu &v = kVoci_menu[i];
        if (v.tipo == Voce_menu::Separatore)
            continue;
        const QAction *a = m->Voce(QString::fromUtf16(v.nome));
        ASSERT_TRUE(a) << i;
        EXPECT_EQ(ui::withoutMnemonic(a->text()), QString::fromUtf16(v.caption));
        EXPECT_FALSE(lettera(a).isNull()) << a->text().toStdString();
    }
    // One letter per entry of a menu, as far as its captions hold letters
    // enough; where they do not, every letter they hold is in use.
    QList<QList<QAction *>> menus{m->menuBar()->actions()};
    for (QMenu *sotto : m->menuBar()->findChildren<QMenu *>())
        menus << sotto->actions();
    for (const QList<QAction *> &azioni : menus) {
        QSet<QChar> lettere, disponibili;
        int voci = 0;
        for (const QAction *a : azioni) {
            if (a->isSeparator())
                continue;
            ++voci;
            lettere.insert(lettera(a));
            for (QChar c : ui::withoutMnemonic(a->text()))
                if (c.unicode() < 128 && c.isLetterOrNumber())
                    disponibili.insert(c.toUpper());
        }
        EXPECT_EQ(lettere.size(), std::min(voci, int(disponibili.size())))
            << ui::withoutMnemonic(azioni.value(0)->text()).toStdString();
    }
}

TEST_F(Menu_tastiera, AltThenArrowsAndEnterOpenAForm)
{
    // Alt pressed and released alone: the bar takes the keys.
    alt(QEvent::KeyPress);
    alt(QEvent::KeyRelease);
    EXPECT_TRUE(m->menuBar()->hasFocus());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The first menu shows as chosen, the others not.
    const QImage barra = m->menuBar()->grab().toImage();
    auto colore = [&](const char *voce) {
        const QRect r = m->menuBar()->actionGeometry(m->Voce(QString::fromLatin1(voce)));
        return barra.pixelColor(r.left() + 3, r.center().y());
    };
    const QColor evidenza = m->menuBar()->palette().color(QPalette::Highlight);
    EXPECT_EQ(colore("CaricoScarico"), evidenza);
    EXPECT_NE(colore("Documenti"), evidenza);
    tasto(Qt::Key_Right); // Carico/Scarico -> Documenti
    tasto(Qt::Key_Down);
    ASSERT_EQ(QApplication::activePopupWidget(), menu("Documenti"));
    EXPECT_EQ(menu("Documenti")->activeAction(), m->Voce(QStringLiteral("FattureNotediCredito1")));
    tasto(Qt::Key_Right);
    ASSERT_EQ(QApplication::activePopupWidget(), menu("FattureNotediCredito1"));
    EXPECT_EQ(menu("FattureNotediCredito1")->activeAction(), m->Voce(QStringLiteral("gesfat")));
    tasto(Qt::Key_Return);
    EXPECT_EQ(aperta_da, QStringLiteral("gesfat"));
    ASSERT_TRUE(FM_PROVA) << servizi.prompts.texts().join('|').toStdString();
    EXPECT_TRUE(FM_PROVA->isVisible());
    EXPECT_EQ(Form_aperte(), 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Menu_tastiera, AltAndALetterOpensItsMenuAndLettersPickInside)
{
    // Each menu of the bar by its letter; Esc closes it again.
    int aperti = 0;
    for (QAction *a : m->menuBar()->actions()) {
        if (!a->isVisible())
            continue;
        premi_lettera(a, true);
        EXPECT_EQ(QApplication::activePopupWidget(), a->menu()) << a->text().toStdString();
        ++aperti;
        tasto(Qt::Key_Escape);
        tasto(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_EQ(aperti, 10); // the administrator's menu is hidden for Mario
    // Down to an item by letters only.
    premi_lettera(m->Voce(QStringLiteral("Documenti")), true);
    premi_lettera(m->Voce(QStringLiteral("FattureNotediCredito1")));
    ASSERT_EQ(QApplication::activePopupWidget(), menu("FattureNotediCredito1"));
    premi_lettera(m->Voce(QStringLiteral("gesfat")));
    EXPECT_EQ(aperta_da, QStringLiteral("gesfat"));
    EXPECT_TRUE(FM_PROVA);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Menu_tastiera, F10OpensTheFirstMenu)
{
    tasto(Qt::Key_F10);
    ASSERT_EQ(QApplication::activePopupWidget(), menu("CaricoScarico"));
    tasto(Qt::Key_Down);
    EXPECT_EQ(menu("CaricoScarico")->activeAction(), m->Voce(QStringLiteral("gesmov")));
    tasto(Qt::Key_Return);
    EXPECT_EQ(aperta_da, QStringLiteral("gesmov"));
    EXPECT_TRUE(FM_PROVA);
}
