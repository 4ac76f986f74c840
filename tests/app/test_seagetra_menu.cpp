// " Agenti - Trasferimento Dati per Gestione Ordini" from the main menu: the
// agents listed by F10, a password typed in the grid kept protected, the
// packages sent to a real FTP server, the sent rows locked.

#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/u_menu.h"
#include "exchange/u_seagetra.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/ftp_peer.h"
#include "support/sito_prova.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture for the transfer of data to the agents. It prepares two agents that differ on purpose:
// the first has an address and a saved password, the second has neither, so the tests can follow
// both a row that is ready to send and one that must first be completed.
class MenuSeagetra : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Set before the agents are written, because the saved password of the first one is
        // protected a few lines below.
        Imposta_chiave_password(QByteArray(32, 'k'));
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // A folder of its own below the test area. It must exist and differ from the program's
        // other areas, or the form refuses to open, as the test on the areas shows.
        agenti_area = q(area->dir.path().toStdString()) + QStringLiteral("/agenti");
        QDir().mkpath(agenti_area);
        Sessione_corrente().Area_agenti = agenti_area;
        Imposta_password_pacchetto_agenti(QStringLiteral("Pk7x2qzA"));

        Tabella agenti, articoli;
        apriTabella(agenti, QStringLiteral("AGENTI"));
        // Address in mixed case and password in lower case, so that the changes of case made by
        // the form can be seen in its work table.
        aggiungi(agenti, {{"NOMINATIVO", "Bianchi Mario"},
                          {"CODICE", 1},
                          {"EMAIL", "Mario@Esempio.it"},
                          {"PSWAGE", Cifra_password_salvata(QStringLiteral("ab12"))}});
        aggiungi(agenti, {{"NOMINATIVO", "Verdi Anna"}, {"CODICE", 2}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "VITE8"}, {"PREZZO_1", 2.5}});
    }
    void TearDown() override
    {
        // The pointer is null in the test where the form is refused, and after a test has closed
        // it.
        if (FM_SEAGETRA)
            FM_SEAGETRA->close();
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    // Writes the site settings for an FTP server on the given port. Call it before opening the
    // form. A failed ASSERT in here leaves this function, not the test that called it.
    void sito(int porta)
    {
        ASSERT_TRUE(Scrivi_sito_prova(area->aree.common2, porta, QStringLiteral("Agenti"), QStringLiteral("agenti")));
    }
    // Besides being compared, this text is added to failed checks, so that a form that did not
    // open reports the message that stopped it.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Created after the base SetUp and released before the base TearDown, once the form is closed.
    std::unique_ptr<TFM_MENU> menu;
    QString agenti_area;
};

TEST_F(MenuSeagetra, AgentsListedPasswordKeptProtectedPackagesSent)
{
    QTemporaryDir remoto;
    QDir(remoto.path()).mkpath(QStringLiteral("agenti"));
    // The server works on the temporary folder, so what is uploaded can be looked for directly on
    // disk. The folder agenti must already be there, as it is the one named in the site settings.
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"), {QStringLiteral("--write")});
    ASSERT_GT(peer.port, 0);
    sito(peer.port);

    menu->Clic_voce(QStringLiteral("SEAGETRA"));
    pump();
    TFM_SEAGETRA *f = FM_SEAGETRA;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    // The form opens with the range already filled, from the first to the last agent by name.
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("Bianchi Mario"));
    EXPECT_EQ(f->ED_CODICEFIN->text(), QStringLiteral("Verdi Anna"));
    EXPECT_FALSE(f->TB_INVIOFTP->isVisible());
    EXPECT_EQ(f->Omaggi().RecCount(), 30u);
    // Here the layout is checked at the full target size; the screen test below checks the window
    // as it opens.
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();

    servizi.prompts.answers = {ui::IDYES}; // the FTP server speaks no TLS: go on in clear
    // Called directly instead of through a click because its return value tells whether the list
    // was built.
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    ASSERT_EQ(f->DBG_AGE->rowCount(), 2);
    EXPECT_TRUE(f->TB_INVIOFTP->isVisible());
    EXPECT_TRUE(f->TB_INVIOFTP->isEnabled());
    EXPECT_FALSE(f->TB_INVIOEMA->isEnabled());
    // A reference to the form's own work table: each Go moves the record the form itself is on.
    Tabella &w = f->Lavoro();
    w.Go(1);
    // The work table holds a mask in place of the password and the address turned to lower case.
    EXPECT_EQ(w.GetTrimString("PSWAGE"), QStringLiteral("****"));
    EXPECT_EQ(w.GetTrimString("EMAIL"), QStringLiteral("mario@esempio.it"));
    EXPECT_TRUE(w.GetLogical("SELEZIONA"));
    w.Go(2);
    EXPECT_FALSE(w.GetLogical("SELEZIONA")) << "no password: not selected";
    // The password is available from the form by row, in upper case although it was saved in lower
    // case.
    EXPECT_EQ(f->Password_riga(1), QStringLiteral("AB12"));
    // The file is read as raw bytes, so a clear password would be found wherever it had been
    // written, whatever the field.
    QFile lavoro(Sessione_corrente().Area_comune_2 + QStringLiteral("/_INVIOAI.DBF"));
    ASSERT_TRUE(lavoro.open(QIODevice::ReadOnly));
    EXPECT_FALSE(lavoro.readAll().contains("AB12")) << "the work table holds no clear password";
    // Building the list also saves the selections to the ini file; the check is on the presence of
    // the key, not on its value.
    EXPECT_TRUE(
        IniFile(std::filesystem::path(Sessione_corrente().Cartella_programma.toStdString()) / "AgentiOrdini.ini")
            .hasKey(QStringLiteral("Selezioni"), QStringLiteral("Listino Fisso")));

    // Row 2 cannot be selected before its password is typed.
    f->DBG_AGE->setFocus();
    // Grid rows count from 0 and records from 1, so grid row 1 is record 2, the agent without a
    // password.
    f->DBG_AGE->goToRow(1, 0);
    f->Seleziona_agente();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Password non specificata. Impossibile selezionare l'Agente."));
    QAbstractItemModel *mod = f->DBG_AGE->model();
    const int colonna = f->DBG_AGE->columnByName(QStringLiteral("DBG_AGEPSWAGE"));
    // Writing through the model with EditRole stores the value as an edit in the grid would; a
    // refusal would return false.
    ASSERT_TRUE(mod->setData(mod->index(1, colonna), QStringLiteral("zz9"), Qt::EditRole));
    pump();
    Tabella &a = f->Agenti();
    // Moves to the second agent in the archive itself, not in the work table, and rereads the
    // record to see what the edit stored.
    a.Go(2);
    a.Refresh();
    // Two separate checks: the archive holds the protected form, and reading it back gives the
    // typed password in upper case.
    EXPECT_TRUE(Password_in_forma_protetta(a.GetTrimString("PSWAGE")));
    EXPECT_EQ(Leggi_password_salvata(a.GetTrimString("PSWAGE"), Forma_password::Chiaro), QStringLiteral("ZZ9"));
    // The same row that was refused before is now accepted, since its password exists.
    f->DBG_AGE->goToRow(1, 0);
    f->Seleziona_agente();
    w.Go(2);
    EXPECT_TRUE(w.GetLogical("SELEZIONA"));

    // Clears the earlier messages, so that a failure below lists just those of the sending.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDYES, ui::IDYES, ui::IDYES};
    f->TB_INVIOClick(true);
    EXPECT_EQ(ultimo(), QStringLiteral("Operazione completata.")) << servizi.prompts.texts().join('|').toStdString();
    // One package per agent, named after the code padded to four digits, so codes 1 and 2 give
    // 0001 and 0002, plus the mail configuration.
    EXPECT_TRUE(QFile::exists(remoto.filePath(QStringLiteral("agenti/0001.Zip"))));
    EXPECT_TRUE(QFile::exists(remoto.filePath(QStringLiteral("agenti/0002.Zip"))));
    EXPECT_TRUE(QFile::exists(remoto.filePath(QStringLiteral("agenti/mailconf.zip"))));
    // A copy stays in the local agents area, in a folder named after code and name in upper case.
    EXPECT_TRUE(QFile::exists(agenti_area + QStringLiteral("/0002-VERDI ANNA/0002.ZIP")));
    // Sending marks the row as sent and takes its selection away, which is what closes it to later
    // changes.
    for (uint32_t r : {1u, 2u}) {
        w.Go(r);
        EXPECT_TRUE(w.GetLogical("INVIATA")) << r;
        EXPECT_FALSE(w.GetLogical("SELEZIONA")) << r;
    }
    // A sent row is no longer edited or selected.
    EXPECT_FALSE(mod->setData(mod->index(0, colonna), QStringLiteral("nuova"), Qt::EditRole));
    // Asking to select a sent row must leave it unselected.
    f->DBG_AGE->goToRow(0, 0);
    f->Seleziona_agente();
    w.Go(1);
    EXPECT_FALSE(w.GetLogical("SELEZIONA"));
}

// The bottom edge of a control on the screen, and whether it lies inside
// the 1366x768 screen with the window where it opened.
bool sullo_schermo(const QWidget *w)
{
    // Position in screen coordinates with the widget's own size, since geometry() would be
    // relative to its parent.
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    // QRect::right() and bottom() are the last pixel inside, hence the strict comparison: a widget
    // 1366 wide at the left edge has right 1365 and still fits.
    return w->isVisible() && r.left() >= 0 && r.top() >= 0 && r.right() < ui::kTargetScreen.width() &&
           r.bottom() < ui::kTargetScreen.height();
}

TEST_F(MenuSeagetra, FitsTheScreenAlsoWhileSending)
{
    QTemporaryDir remoto;
    QDir(remoto.path()).mkpath(QStringLiteral("agenti"));
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"), {QStringLiteral("--write")});
    ASSERT_GT(peer.port, 0);
    sito(peer.port);
    menu->Clic_voce(QStringLiteral("SEAGETRA"));
    pump();
    TFM_SEAGETRA *f = FM_SEAGETRA;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    // As it opens, without being resized.
    EXPECT_LE(f->frameGeometry().width(), ui::kTargetScreen.width());
    // frameGeometry() includes the title bar and borders, which also have to fit on the screen.
    EXPECT_LE(f->frameGeometry().height(), ui::kTargetScreen.height()) << f->height();
    // A larger minimum would stop the window from ever being reduced to the screen's height.
    EXPECT_LE(f->minimumSizeHint().height(), ui::kTargetScreen.height());
    EXPECT_TRUE(sullo_schermo(f->SB_INFO));
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();

    servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // While the run is up (its last message): the sending panel and the
    // status bar inside the screen, the window no taller than it.
    bool visto = false;
    // The hook runs inside the prompt, while TB_INVIOClick is still working and the sending panel
    // is still up; after the call returns that state could no longer be observed.
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text != QStringLiteral("Operazione completata."))
            return;
        // Without this flag the test would pass even if the final message never came and none of
        // the checks below had run.
        visto = true;
        EXPECT_TRUE(f->PN_INVIO->isVisible());
        EXPECT_TRUE(sullo_schermo(f->PN_INVIO)) << f->PN_INVIO->mapToGlobal(QPoint(0, f->PN_INVIO->height())).y();
        EXPECT_TRUE(sullo_schermo(f->SB_INFO)) << f->SB_INFO->mapToGlobal(QPoint(0, f->SB_INFO->height())).y();
        EXPECT_LE(f->frameGeometry().height(), ui::kTargetScreen.height());
        EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();
    };
    servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDYES};
    f->TB_INVIOClick(true);
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    servizi.prompts.onCall = nullptr;
    EXPECT_TRUE(visto) << servizi.prompts.texts().join('|').toStdString();
}

TEST_F(MenuSeagetra, OpensOnlyOnAnAgentsAreaOfItsOwn)
{
    // The agents' transfer area and the orders area of the two imports.
    const QString manca = agenti_area + QStringLiteral("/manca");
    // Each case holds a pointer to the session field it changes, so one loop covers both the
    // agents' area and the orders area.
    struct Caso
    {
        const char *voce;
        QString *area;
        QString valore;
        const char *messaggio;
    } casi[] = {
        {"SEAGETRA", &Sessione_corrente().Area_agenti, QStringLiteral("  "),
         "ATTENZIONE ! Area di trasferimento dati per Ordini Agenti non inizializzata"},
        {"SEAGETRA", &Sessione_corrente().Area_agenti, manca,
         "ATTENZIONE ! Area di trasferimento dati per Ordini Agenti inesistente"},
        {"SEAGETRA", &Sessione_corrente().Area_agenti, Sessione_corrente().Area_2,
         "ATTENZIONE ! Area di trasferimento dati per Ordini Agenti errata"},
        {"SEORDCAGE", &Sessione_corrente().Area_ordini, QString(), "ATTENZIONE ! Area Ordini Agenti non inizializzata"},
        {"SEORDWAGE", &Sessione_corrente().Area_ordini, manca, "ATTENZIONE ! Area Ordini Agenti inesistente"},
        {"SEORDWAGE", &Sessione_corrente().Area_ordini, Sessione_corrente().Area_1,
         "ATTENZIONE ! Area Ordini Agenti errata"},
    };
    for (const Caso &c : casi) {
        // The previous value is put back at the end of the pass, so each case starts from the
        // fixture's settings and one wrong area cannot influence the next.
        const QString prima = *c.area;
        *c.area = c.valore;
        servizi.prompts.calls.clear();
        menu->Clic_voce(QString::fromLatin1(c.voce));
        pump();
        EXPECT_EQ(FM_SEAGETRA, nullptr);
        // The whole list is compared: the refusal must be a single message, with nothing before or
        // after it.
        EXPECT_EQ(servizi.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)}) << c.voce;
        *c.area = prima;
    }
}

TEST_F(MenuSeagetra, NoChannelOrAnEmptyRangeListsNobody)
{
    // sito() has not been called yet, so there is no configured channel: the form opens, but
    // confirming is refused.
    menu->Clic_voce(QStringLiteral("SEAGETRA"));
    pump();
    TFM_SEAGETRA *f = FM_SEAGETRA;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati Setup FTP o E-Mail incompleti. Impossibile continuare."));
    // Closed and pumped so that the next click makes the form open again, now with the site
    // settings present. The pointer is then read again, as the old one must not be used.
    f->close();
    pump();

    QTemporaryDir remoto;
    // Started without the write option, since this test sends nothing.
    FtpPeer peer(remoto.path(), QStringLiteral("sito"), QStringLiteral("ftp.Pw9"));
    sito(peer.port);
    menu->Clic_voce(QStringLiteral("SEAGETRA"));
    pump();
    f = FM_SEAGETRA;
    ASSERT_NE(f, nullptr);
    // The range is reversed on purpose, the last agent first, so no name can fall within it.
    f->ED_CODICEINI->setText(QStringLiteral("VERDI ANNA"));
    f->ED_CODICEFIN->setText(QStringLiteral("BIANCHI MARIO"));
    servizi.prompts.answers = {ui::IDYES};
    EXPECT_FALSE(f->TB_CONFClick());
    // value() returns an empty string for an index out of range, so with no prompts at all the
    // comparison fails instead of reading outside the list.
    EXPECT_EQ(servizi.prompts.texts().value(servizi.prompts.texts().size() - 1),
              QStringLiteral("ATTENZIONE ! Agenti inesistenti con le selezioni impostate."));
    EXPECT_EQ(f->Lavoro().RecCount(), 0u);
    // The range returns to the one proposed at opening: the reversed names are gone and the first
    // agent is back.
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("Bianchi Mario")) << "the form is cleared";
}

// A category typed that is not in TIPOSTMA opens its list on the first
// code, not where the soft seek stopped; a remembered category deleted
// since comes back empty, with no list.
TEST_F(MenuSeagetra, AnUnknownCodeOpensItsListOnTheFirstRecord)
{
    Tabella tipostma;
    apriTabella(tipostma, QStringLiteral("TIPOSTMA"));
    // The two codes stand on either side of B5, which is typed later. A soft seek for B5 would
    // stop on C1, so a list that starts on A1 proves that it was moved to the first record.
    aggiungi(tipostma, {{"CODICE", "A1"}, {"DESC", "PRIMA"}});
    aggiungi(tipostma, {{"CODICE", "C1"}, {"DESC", "TERZA"}});
    tipostma.Close();
    // Written before the form opens, as the form reads its remembered selections then. ZZ is not
    // among the codes above.
    IniFile::write(std::filesystem::path(Sessione_corrente().Cartella_programma.toStdString()) / "AgentiOrdini.ini",
                   QStringLiteral("Selezioni"), QStringLiteral("Categoria"), QStringLiteral("ZZ"));
    // The hooks are shared by the whole program, so the current ones are kept and put back after
    // the field has been tried.
    const Ganci_liste salvati = Ganci_lib().liste;
    QStringList partenze;
    // Takes the place of the list window: it notes the record the list would start on and chooses
    // it by returning its number.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        partenze << t.GetTrimString("CODICE");
        return int(t.RecNo());
    };
    menu->Clic_voce(QStringLiteral("SEAGETRA"));
    pump();
    TFM_SEAGETRA *f = FM_SEAGETRA;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(f->ED_CATEGORIA->text(), QString());
    // Checked before typing, to show that the unknown remembered code was dropped without opening
    // a list.
    EXPECT_TRUE(partenze.isEmpty());
    // Typing the code and leaving the field triggers the lookup; the hook's choice then fills both
    // code and description.
    enterField(f->ED_CATEGORIA, QStringLiteral("B5"));
    Ganci_lib().liste = salvati;
    EXPECT_EQ(partenze, QStringList{QStringLiteral("A1")});
    EXPECT_EQ(f->ED_CATEGORIA->text(), QStringLiteral("A1"));
    EXPECT_EQ(f->LB_D_CATEGORIA->text(), QStringLiteral("PRIMA"));
}

// Each list searches its columns as they are meant to be searched: codes and
// names typed in any case, the groups also by description.
TEST_F(MenuSeagetra, ListsSearchTheirColumnsInUpperCase)
{
    menu->Clic_voce(QStringLiteral("SEAGETRA"));
    pump();
    TFM_SEAGETRA *f = FM_SEAGETRA;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    const QString maiuscolo = QStringLiteral("UPPER(\"°\")");
    // What each field's list is expected to ask for: title, width of the first column, search
    // order of the description (0 when it is not searched) and whether the code is searched in
    // upper case. Groups are the one case with a searchable description; product types are the one
    // case whose code is searched as typed.
    struct Caso
    {
        QLineEdit *campo;
        const char *titolo;
        int larghezza, ordine_descrizione;
        bool codice_maiuscolo;
    } const casi[] = {
        {f->ED_CATEGORIA, "Categoria", 80, 0, true}, {f->ED_STATUSB, "Status", 80, 0, true},
        {f->ED_GRUPPO, "Gruppi", 150, 2, true},      {f->ED_TIPO_PROD, "Tipo Prodotti", 80, 0, false},
        {f->ED_CODICEINI, "Agenti", 240, 0, true},
    };
    const Ganci_liste salvati = Ganci_lib().liste;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.titolo);
        std::optional<Parametri_lista> visti;
        // The parameters are copied, as the reference is valid only during the call. Returning 0
        // stands for closing the list without a choice.
        Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
            visti = p;
            return 0;
        };
        enterField(c.campo, QStringLiteral("zq9"));
        // Stops here if no list was opened, because the lines below read the copied parameters.
        ASSERT_TRUE(visti.has_value());
        EXPECT_EQ(visti->titolo, QString::fromLatin1(c.titolo));
        ASSERT_EQ(visti->colonne.size(), 2u);
        EXPECT_EQ(visti->colonne[0].larghezza, c.larghezza);
        EXPECT_EQ(visti->colonne[0].ordine, 1);
        EXPECT_EQ(visti->colonne[0].chiave, c.codice_maiuscolo ? maiuscolo : QString());
        // For agents just the first column and the number of columns are checked; the description
        // rules apply to the code tables.
        if (c.campo != f->ED_CODICEINI) {
            EXPECT_EQ(visti->colonne[1].larghezza, 230);
            EXPECT_EQ(visti->colonne[1].ordine, c.ordine_descrizione);
            EXPECT_EQ(visti->colonne[1].chiave, c.ordine_descrizione > 0 ? maiuscolo : QString());
        }
        EXPECT_EQ(c.campo->text(), QString()) << "no choice empties the field";
    }
    // The last hook refers to a variable local to the loop, so the original hooks must be back
    // before the form is used again.
    Ganci_lib().liste = salvati;
}

} // namespace
