// The letter mailing forms reached from the main menu, sending to a real
// local SMTP server: one letter per customer with its heading, attention
// line and text escaped, one mail for all in blind-copy batches of 50 with
// nobody in To or Cc, the grid's selection rules and the addresses written
// back to the customer, and the agents' and suppliers' twins.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_seartemail.h"
#include "batch/u_ssinvlet.h"
#include "lib/anagrafiche/codici_barre.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/work_grid.h"
#include "selezioni/intervallo_nominativi.h"
#include "selezioni/selezione_partner.h"
#include "support/altra_postazione.h"
#include "support/oggi_prova.h"
#include "support/smtp_raccolta.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Opens the mailing forms from a real menu over tables that each test fills, and collects what
// they send in a local server. The table handles are the tests' own, separate from those of the
// forms, so they have to be refreshed before reading what a form has written.
class MenuLettere : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    Tabella clienti, agenti, fornitor, ditta;
    Raccolta_smtp server;
    // Kept from the session as it was found, so that TearDown can put it back even after a test
    // has pointed the folder elsewhere.
    QString modelli_prima;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        modelli_prima = Sessione_corrente().Area_modelli;
        // The letters are built from the templates in the source tree, so the HTML expected in the
        // tests depends on the wording of those files.
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        for (auto [t, n] :
             {std::pair{&clienti, "CLIENTI"}, {&agenti, "AGENTI"}, {&fornitor, "FORNITOR"}, {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        const Valori d{{"DI_RAGIONE", QStringLiteral("Bellini & C.")}, {"DI_PARTITA", QStringLiteral("01234567890")}};
        // Record 1 is appended or overwritten, whichever the area needs, so that the company in
        // the letters is known. Its name contains an ampersand on purpose, to see it escaped.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, d);
        else
            modifica(ditta, 1, d);
        // Writes the mail account afresh for each test with the port the server was given. A test
        // that needs another account overwrites this file before confirming a form. The text is
        // flushed when the file object goes out of scope.
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Smtp]\r\nServer=127.0.0.1\r\nPorta=%1\r\nEmail=ufficio@bellini.it\r\n"
                                 "Nome=Ferramenta Bellini\r\n")
                      .arg(server.porta)
                      .toUtf8());
    }
    void TearDown() override
    {
        for (QWidget *f :
             std::initializer_list<QWidget *>{FM_SSCLIINVLET, FM_SSAGEINVLET, FM_SSFORINVLET, FM_SEARTEMAIL})
            if (f)
                f->close();
        // The forms must be gone before the menu that opened them is destroyed, and both before
        // the base fixture takes the areas away.
        pump();
        m.reset();
        Sessione_corrente().Area_modelli = modelli_prima;
        AppFixture::TearDown();
    }
    // Opens a form by its menu entry. The slot is a reference to the form's global pointer, so
    // reading it after the pump gives the form just created. If it is still null, the failure
    // lists the prompts shown, which usually tell why, and null is returned for the caller to
    // assert on.
    template <class F> F *apri(const char *voce, F *&slot)
    {
        EXPECT_TRUE(m->Voce(QString::fromLatin1(voce))->isEnabled()) << voce;
        m->Clic_voce(QString::fromLatin1(voce));
        pump();
        if (slot)
            showActive(slot);
        else
            ADD_FAILURE() << voce << " not opened: " << servizi.prompts.texts().join(u'|').toStdString();
        return slot;
    }
    // Text of the latest prompt, or an empty string when there was none, so a comparison fails
    // plainly instead of reading past the list.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // A field of row n (0 first) of the work table.
    static Tabella &riga(Lettere_base *f, int n)
    {
        // Rows are counted from 0 and records from 1. The reference is to the form's own work
        // table, left standing on that record, so the next call moves it for earlier holders too.
        Tabella &w = f->Lavoro_email();
        w.Go(uint32_t(n + 1));
        return w;
    }
    static QString testo(Lettere_base *f, int n, const char *nome) { return riga(f, n).GetTrimString(nome); }
    static bool logico(Lettere_base *f, int n, const char *nome) { return riga(f, n).GetLogical(nome); }
    static int intero(Lettere_base *f, int n, const char *nome) { return riga(f, n).GetInteger(nome); }
    // The HTML part of a message received, decoded.
    QString html(int n) const
    {
        // The body is cut from the end of the part's headers to the next boundary line, its line
        // breaks are removed and the rest is decoded. The part headers have to match to the
        // letter, charset and encoding included.
        const QByteArray msg = server.messaggio(n);
        const QByteArray inizio = "text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        const qsizetype a = msg.indexOf(inizio) + inizio.size(), b = msg.indexOf("\r\n--", a);
        return QString::fromUtf8(QByteArray::fromBase64(msg.mid(a, b - a).replace("\r\n", "")));
    }
    // Ends at the first blank line, so a text found here is in the message headers and not in a
    // part of the body.
    static QByteArray testata(const QByteArray &msg) { return msg.left(msg.indexOf("\r\n\r\n")); }
};

// By hand: "solo con email specificata" keeps ROSSI (general address) and
// BIANCHI (only the statements' address, the secondary kind); VERDI has
// none. In name order BIANCHI comes first.
TEST_F(MenuLettere, OneLetterPerCustomerWithHeadingAndEscapedText)
{
    ASSERT_GT(server.porta, 0);
    // The address has capitals and blanks around it, and the other texts hold characters that HTML
    // must escape. The checks below look for the cleaned address and the escaped texts.
    aggiungi(clienti, {{"MMCC", 1101},
                       {"SSSS", 1},
                       {"RAG_SOC", QStringLiteral("ROSSI & FIGLI")},
                       {"DE_AGG2", QStringLiteral("Reparto <vendite>")},
                       {"EMAIL", QStringLiteral(" Info@Rossi.it ")},
                       {"RESPONSABI", QStringLiteral("Anna \"Rossi\"")}});
    aggiungi(clienti, {{"MMCC", 1101},
                       {"SSSS", 2},
                       {"RAG_SOC", QStringLiteral("BIANCHI")},
                       {"EMAILEC", QStringLiteral("conti@bianchi.it")}});
    aggiungi(clienti, {{"MMCC", 1101}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("VERDI")}});
    TFM_SSCLIINVLET *f = apri("SSCLIINVLET", FM_SSCLIINVLET);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Clienti - Invio EMAIL"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    // The account range is already filled when the form opens, from the first to the last customer
    // on file.
    EXPECT_EQ(f->Partner->AE_DASSSS->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(f->Partner->AE_ASSSS->text().trimmed(), QStringLiteral("3"));
    f->CB_EMAILALTRA->setCurrentIndex(1);
    f->ED_OGGETTO->setText(QStringLiteral("Listino 2025"));
    f->RC_CORPOTXT->setPlainText(QStringLiteral("Prezzi <nuovi>\nda gennaio"));

    // Answers are used up one per prompt. For a question with buttons of its own, the number is
    // the button's position from 1.
    servizi.prompts.answers = {1}; // "Una per cliente"
    press(f->Partner->CB_TIPOORD, Qt::Key_F10);
    ASSERT_TRUE(f->Griglia_in_vista()) << servizi.prompts.texts().join(u'|').toStdString();
    // This refers into the list of recorded calls, so it must not be used after the list is
    // cleared further down.
    const ui::PromptCall &modo = servizi.prompts.calls.back();
    EXPECT_EQ(modo.caption, QStringLiteral("Seleziona"));
    EXPECT_EQ(modo.captions,
              (QStringList{QStringLiteral("Una per cliente"), QStringLiteral("Una per tutti i clienti")}));
    EXPECT_TRUE(modo.text.contains(QStringLiteral("1° - ci interessa intestare il messaggio con i dati del cliente.")));
    EXPECT_TRUE(f->Una_per_destinatario);
    ASSERT_EQ(f->Griglia->rowCount(), 2);
    EXPECT_EQ(testo(f, 0, "RAGIONE"), QStringLiteral("BIANCHI"));
    // This customer has no general address, so the row takes the one of the statements.
    EXPECT_EQ(testo(f, 0, "EMAILSEL"), QStringLiteral("conti@bianchi.it"));
    EXPECT_EQ(testo(f, 1, "EMAILSEL"), QStringLiteral("info@rossi.it"));
    EXPECT_EQ(testo(f, 1, "CORTESESEL"), QStringLiteral("Anna \"Rossi\""));
    // The value follows the customer and not the grid: the record appended first is in the second
    // row because the rows are in name order.
    EXPECT_EQ(intero(f, 1, "PUNTA"), 1);
    EXPECT_TRUE(logico(f, 0, "SELEZIONA"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::gridFitFaults(f), QStringList());

    // Cleared so that position 0 below is the first prompt of the sending and not one from the
    // selection page.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    press(f->Griglia, Qt::Key_F10);
    EXPECT_EQ(servizi.prompts.texts().value(0), QStringLiteral("Invio Email. Confermi ?"));
    EXPECT_EQ(ultimo(), QStringLiteral("Invio Email Terminato."));
    ASSERT_EQ(server.ricevuti(), 2);
    // The server numbers messages from 1 in order of arrival, and they arrive in grid order.
    EXPECT_EQ(server.destinatari(1), QStringList{QStringLiteral("conti@bianchi.it")});
    EXPECT_EQ(server.destinatari(2), QStringList{QStringLiteral("info@rossi.it")});
    EXPECT_TRUE(testata(server.messaggio(2)).contains("To: <info@rossi.it>\r\n"));
    EXPECT_TRUE(testata(server.messaggio(2)).contains("Subject: Listino 2025"));
    const QString rossi = html(2), bianchi = html(1);
    // The heading shown with the name and its second further line, the
    // attention line, the text and the company, every value escaped.
    EXPECT_TRUE(rossi.contains(QStringLiteral("<b>ROSSI &amp; FIGLI<BR>Reparto &lt;vendite&gt;</b>")))
        << rossi.toStdString();
    EXPECT_TRUE(rossi.contains(QStringLiteral("Gentile ROSSI &amp; FIGLI,")));
    EXPECT_TRUE(rossi.contains(QStringLiteral("Alla c.a. Anna &quot;Rossi&quot;")));
    // The marker disappears once the heading is filled in, which turns the commented block of the
    // template into visible text.
    EXPECT_FALSE(rossi.contains(QStringLiteral("iniziocliente")));
    EXPECT_TRUE(rossi.contains(QStringLiteral("<p>Prezzi &lt;nuovi&gt;<BR>da gennaio</p>")));
    // The template names the company in two places, and both must be filled and escaped.
    EXPECT_EQ(rossi.count(QStringLiteral("Bellini &amp; C.")), 2);
    EXPECT_TRUE(rossi.contains(QStringLiteral("P.Iva 01234567890")));
    // No attention name: its line stays a comment, unfilled.
    EXPECT_TRUE(bianchi.contains(QStringLiteral("<!-- iniziocortese")));
    EXPECT_TRUE(bianchi.contains(QStringLiteral("__VCORTESE")));
    EXPECT_TRUE(bianchi.contains(QStringLiteral("<b>BIANCHI</b>")));
    for (int n : {0, 1}) {
        // A successful sending marks the row as sent and deselects it, so repeating the run cannot
        // send the letter twice.
        EXPECT_TRUE(logico(f, n, "INVIATA")) << n;
        EXPECT_FALSE(logico(f, n, "SELEZIONA")) << n;
    }
    // A second run finds nothing selected; a sent row cannot be selected.
    f->Griglia->goToRow(0, f->Griglia->columnByName(QStringLiteral("DBG_CLISELEZIONA")));
    press(f->Griglia, Qt::Key_Return);
    EXPECT_FALSE(logico(f, 0, "SELEZIONA"));
    press(f->Griglia, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Clienti non selezionati. Impossibile proseguire."));
    EXPECT_EQ(server.ricevuti(), 2);
    // F4 empties the grid and its marks.
    press(f->Griglia, Qt::Key_F4);
    EXPECT_FALSE(f->Griglia_in_vista());
    // Going back to the selections empties the work table as well as leaving the grid.
    EXPECT_EQ(f->Lavoro_email().RecCount(), 0u);
}

// 120 customers with an address, one mail for all: three messages of 50,
// 50 and 20 blind copies, none named in the header; every row marked sent.
// A customer without address is listed with "tutti" but not selected.
TEST_F(MenuLettere, OneMailForAllInBatchesOfFiftyBlindCopies)
{
    ASSERT_GT(server.porta, 0);
    // The number in the name is padded to three digits so that name order equals numeric order.
    // Without it CLIENTE 10 would come before CLIENTE 2 and the first address of each batch could
    // not be foretold.
    for (int i = 1; i <= 120; ++i)
        aggiungi(clienti, {{"MMCC", 1101},
                           {"SSSS", i},
                           {"RAG_SOC", QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0'))},
                           {"EMAIL", QStringLiteral("c%1@esempio.it").arg(i)}});
    aggiungi(clienti, {{"MMCC", 1101}, {"SSSS", 121}, {"RAG_SOC", QStringLiteral("SENZA EMAIL")}});
    TFM_SSCLIINVLET *f = apri("SSCLIINVLET", FM_SSCLIINVLET);
    ASSERT_NE(f, nullptr);
    f->CB_SELEZIONE->setCurrentIndex(1); // "tutti"
    // Closing the mode question is one mail for all, which needs a subject.
    servizi.prompts.answers = {0};
    // The text is given but the subject is still empty, so the confirm has to stop on the subject.
    f->RC_CORPOTXT->setPlainText(QStringLiteral("Chiusura per ferie"));
    press(f->Partner->CB_TIPOORD, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Specificare l'Oggetto del messaggio."));
    EXPECT_FALSE(f->Griglia_in_vista());
    f->ED_OGGETTO->setText(QStringLiteral("Avviso"));
    servizi.prompts.answers = {2};
    press(f->Partner->CB_TIPOORD, Qt::Key_F10);
    ASSERT_TRUE(f->Griglia_in_vista()) << ultimo().toStdString();
    EXPECT_FALSE(f->Una_per_destinatario);
    // The 120 customers with an address and the one without.
    ASSERT_EQ(f->Griglia->rowCount(), 121);
    // By name "SENZA EMAIL" is last: listed, not selected, and refused.
    EXPECT_FALSE(logico(f, 120, "SELEZIONA"));
    f->Griglia->goToRow(120, f->Griglia->columnByName(QStringLiteral("DBG_CLISELEZIONA")));
    press(f->Griglia, Qt::Key_Return);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Email errata o non specificata. Impossibile selezionare il "
                                       "Cliente."));
    EXPECT_FALSE(logico(f, 120, "SELEZIONA"));

    // Esc as the sending starts, answered Yes: nothing goes, the rows stay
    // selected for the next run.
    servizi.prompts.onCall = [f](const ui::PromptCall &c) {
        // The key is posted while the confirmation is being asked, so it waits in the queue until
        // the sending handles events. That puts Esc inside the run, before the first message
        // leaves.
        if (c.text == QStringLiteral("Invio Email. Confermi ?"))
            QApplication::postEvent(f->Griglia, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    // The first Yes starts the sending and the second answers the question that Esc brings up.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    press(f->Griglia, Qt::Key_F10);
    // Taken off so that the next run is not interrupted in the same way.
    servizi.prompts.onCall = nullptr;
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("Si è sicuri di abbandonare l'operazione ?")))
        << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(ultimo(), QStringLiteral("Invio Email Terminato."));
    EXPECT_EQ(server.ricevuti(), 0);
    EXPECT_TRUE(logico(f, 0, "SELEZIONA"));

    servizi.prompts.answers = {ui::IDYES};
    press(f->Griglia, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("Invio Email Terminato."));
    ASSERT_EQ(server.ricevuti(), 3);
    // The first recipient moves on by the size of each batch: customer 1, then 51, then 101.
    const int misure[] = {50, 50, 20};
    int primo = 1;
    for (int n = 1; n <= 3; ++n) {
        const QStringList r = server.destinatari(n);
        ASSERT_EQ(r.size(), misure[n - 1]) << n;
        EXPECT_EQ(r.first(), QStringLiteral("c%1@esempio.it").arg(primo)) << n;
        primo += misure[n - 1];
        const QByteArray msg = server.messaggio(n);
        EXPECT_TRUE(testata(msg).contains("To: undisclosed-recipients:;\r\n")) << n;
        EXPECT_FALSE(testata(msg).contains("Cc:")) << n;
        // The whole message is searched and not just the headers: blind copies must exist only as
        // recipients in the SMTP dialogue.
        EXPECT_FALSE(msg.contains("@esempio.it")) << n;
        EXPECT_TRUE(testata(msg).contains("Subject: Avviso")) << n;
        const QString h = html(n);
        EXPECT_TRUE(h.contains(QStringLiteral("<p>Chiusura per ferie</p>"))) << n;
        // Nobody's name: the heading stays a comment.
        EXPECT_TRUE(h.contains(QStringLiteral("<!-- iniziocliente"))) << n;
        EXPECT_FALSE(h.contains(QStringLiteral("CLIENTE 0"))) << n;
    }
    for (int n = 0; n < 120; ++n)
        ASSERT_TRUE(logico(f, n, "INVIATA")) << n;
    // The row that could not be selected has taken no part in the sending and stays unmarked.
    EXPECT_FALSE(logico(f, 120, "INVIATA"));
}

// A message the server refuses shows its error and then the question; one
// whose server cannot be reached shows only the question. "Passa al cliente
// successivo" and "Abbandona l'invio delle Email" leave the row selected and
// unsent, "Riprova" tries it again; the others go out and are marked.
TEST_F(MenuLettere, FailedMessagesAskAndStaySelected)
{
    ASSERT_GT(server.porta, 0);
    int ssss = 0;
    // Three customers already in name order, with addresses made from their names so that each
    // message can be traced to its row.
    for (const char *nome : {"ALFA", "BETA", "GAMMA"})
        aggiungi(clienti, {{"MMCC", 1101},
                           {"SSSS", ++ssss},
                           {"RAG_SOC", QString::fromLatin1(nome)},
                           {"EMAIL", QString::fromLatin1(nome).toLower() + QStringLiteral("@esempio.it")}});
    TFM_SSCLIINVLET *f = apri("SSCLIINVLET", FM_SSCLIINVLET);
    ASSERT_NE(f, nullptr);
    // No waiting between attempts, which would only slow the test down.
    f->Pausa_tentativi_ms = 0;
    f->ED_OGGETTO->setText(QStringLiteral("Avviso"));
    f->RC_CORPOTXT->setPlainText(QStringLiteral("Testo"));
    servizi.prompts.answers = {1}; // "Una per cliente"
    press(f->Partner->CB_TIPOORD, Qt::Key_F10);
    ASSERT_TRUE(f->Griglia_in_vista()) << ultimo().toStdString();
    ASSERT_EQ(f->Griglia->rowCount(), 3);
    const QString domanda =
        QStringLiteral("ATTENZIONE !\n\nCliente ALFA\n\nErrore nell'invio dell'email.\n\nCosa fare ?");
    const QStringList pulsanti{QStringLiteral("Riprova"), QStringLiteral("Passa al cliente successivo"),
                               QStringLiteral("Abbandona l'invio delle Email")};

    // ALFA's message refused: its error, the question, passed over.
    server.rifiuta(1);
    servizi.prompts.calls.clear();
    // Yes to the confirmation, OK to the error text, then the second button, which passes on to
    // the next customer.
    servizi.prompts.answers = {ui::IDYES, ui::IDOK, 2};
    press(f->Griglia, Qt::Key_F10);
    QStringList testi = servizi.prompts.texts();
    // Confirmation, server error, question and closing message, in that order.
    ASSERT_EQ(testi.size(), 4) << testi.join(u'|').toStdString();
    // Only the beginning is compared, as the remainder is not fixed by this test.
    EXPECT_TRUE(testi[1].startsWith(QStringLiteral("2 Errore : "))) << testi[1].toStdString();
    EXPECT_EQ(testi[2], domanda);
    EXPECT_EQ(servizi.prompts.calls[2].caption, QStringLiteral(" Invio Email "));
    EXPECT_EQ(servizi.prompts.calls[2].captions, pulsanti);
    EXPECT_EQ(testi[3], QStringLiteral("Invio Email Terminato."));
    // The refused message is not among those received, so the first one counted is BETA's.
    ASSERT_EQ(server.ricevuti(), 2);
    EXPECT_EQ(server.destinatari(1), QStringList{QStringLiteral("beta@esempio.it")});
    EXPECT_EQ(server.destinatari(2), QStringList{QStringLiteral("gamma@esempio.it")});
    // The failed row keeps its selection and is the one the next run starts from, with no need to
    // select it again.
    EXPECT_TRUE(logico(f, 0, "SELEZIONA"));
    EXPECT_FALSE(logico(f, 0, "INVIATA"));
    for (int n : {1, 2}) {
        EXPECT_TRUE(logico(f, n, "INVIATA")) << n;
        EXPECT_FALSE(logico(f, n, "SELEZIONA")) << n;
    }

    // No server at all: no error text, only the question, asked again after
    // "Riprova"; abandoning still ends with the closing message.
    Ferma_peer_smtp(server.proc);
    servizi.prompts.calls.clear();
    // Yes to the confirmation, then button 1 to try again and button 3 to give up. ALFA is the one
    // row still selected, so both questions name it.
    servizi.prompts.answers = {ui::IDYES, 1, 3};
    press(f->Griglia, Qt::Key_F10);
    testi = servizi.prompts.texts();
    EXPECT_EQ(testi, (QStringList{QStringLiteral("Invio Email. Confermi ?"), domanda, domanda,
                                  QStringLiteral("Invio Email Terminato.")}));
    EXPECT_TRUE(logico(f, 0, "SELEZIONA"));
    EXPECT_FALSE(logico(f, 0, "INVIATA"));
    // After an abandoned run the send button is in view again, so another attempt is possible.
    EXPECT_TRUE(f->TB_INVIO->isVisible());
}

// The grid writes a customer's addresses and attention names back at once,
// one field on the record read again under its lock (a second process's
// change stays), refuses a wrong address and a row whose record changed
// meanwhile, and
// the address menu chooses another kind without touching the selection.
TEST_F(MenuLettere, GridWritesAddressesBackToTheCustomer)
{
    aggiungi(clienti, {{"MMCC", 1101},
                       {"SSSS", 1},
                       {"RAG_SOC", QStringLiteral("ROSSI")},
                       {"EMAIL", QStringLiteral("info@rossi.it")},
                       {"EMAILFT", QStringLiteral("fatture@rossi.it")},
                       {"CORTESEFT", QStringLiteral("Ufficio fatture")}});
    aggiungi(
        clienti,
        {{"MMCC", 1101}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("VERDI")}, {"EMAIL", QStringLiteral("v@verdi.it")}});
    TFM_SSCLIINVLET *f = apri("SSCLIINVLET", FM_SSCLIINVLET);
    ASSERT_NE(f, nullptr);
    f->ED_OGGETTO->setText(QStringLiteral("Avviso"));
    servizi.prompts.answers = {1};
    press(f->Partner->CB_TIPOORD, Qt::Key_F10);
    ASSERT_TRUE(f->Griglia_in_vista()) << ultimo().toStdString();
    ui::WorkGrid *g = f->Griglia;
    // Another workstation changes ROSSI's general address after the grid
    // was filled: the grid's change of another field keeps it.
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        // The child reports through its exit code: 0 when the change is written, 1 when the table
        // could not be opened, 2 on an exception. It leaves with _exit so that it runs neither the
        // parent's destructors nor its exit handlers on the copied process.
        int esito = 1;
        try {
            Tabella altro{QStringLiteral("CLIENTI")};
            if (Apri_tabella(altro, false)) {
                modifica(altro, 1, {{"EMAIL", QStringLiteral("altro@rossi.it")}});
                // Given up before leaving, so that the refusals tested later have causes of their
                // own.
                altro.Unlock(0);
                esito = 0;
            }
        } catch (...) {
            esito = 2;
        }
        ::_exit(esito);
    }
    // Waiting for the child puts its change in the file before the grid writes to the same record.
    int st = -1;
    ::waitpid(figlio, &st, 0);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    QString t = QStringLiteral(" Nuova@Rossi.it ");
    // Here the row is given as a record number from 1, unlike the helper riga. The text goes in by
    // reference and comes back trimmed and in lower case.
    EXPECT_TRUE(g->validate(1, QStringLiteral("EMAILEC"), t));
    EXPECT_EQ(t, QStringLiteral("nuova@rossi.it"));
    t = QStringLiteral("Sig. Neri");
    EXPECT_TRUE(g->validate(1, QStringLiteral("CORTESEEC"), t));
    // The form writes through another handle, so the test's own is refreshed before it goes to the
    // record.
    clienti.Refresh();
    clienti.Go(1);
    EXPECT_EQ(clienti.GetTrimString("EMAILEC"), QStringLiteral("nuova@rossi.it"));
    EXPECT_EQ(clienti.GetTrimString("CORTESEEC"), QStringLiteral("Sig. Neri"));
    // The other process's address is still there: the grid wrote its one field on the record as
    // read again, not on the copy from when the grid was filled.
    EXPECT_EQ(clienti.GetTrimString("EMAIL"), QStringLiteral("altro@rossi.it"));
    t = QStringLiteral("rossi.it");
    EXPECT_FALSE(g->validate(1, QStringLiteral("EMAIL"), t));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Email errata, non specificata oppure Cliente non modificabile."));
    // The address chosen for the row has a shorter message, which says nothing about a customer
    // that cannot be changed.
    t = QStringLiteral("verdi");
    EXPECT_FALSE(g->validate(2, QStringLiteral("EMAILSEL"), t));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Email errata o non specificata."));
    // VERDI's record now holds another customer: nothing is written.
    modifica(clienti, 2, {{"SSSS", 9}});
    // The lock is released so that the refusal below comes from the changed account and not from a
    // busy record.
    clienti.Unlock(0);
    t = QStringLiteral("Sig. Blu");
    EXPECT_FALSE(g->validate(2, QStringLiteral("RESPONSABI"), t));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Cliente non modificabile."));
    clienti.Refresh();
    clienti.Go(2);
    EXPECT_TRUE(clienti.GetTrimString("RESPONSABI").isEmpty());
    // Another workstation holds ROSSI's record and the user gives up the
    // wait: refused and told, nothing written.
    {
        // Holds the lock on record 1 until the end of this block. The assertion makes sure that
        // the refusal really meets a locked record.
        Altra_postazione altra(clienti.FilePath(), 1);
        ASSERT_TRUE(altra.bloccato);
        // The window that waits for a lock is replaced by one that gives up, so the call returns
        // without a user. The previous hook is put back straight after the call, before anything
        // else can need it.
        const auto finestra = Ganci_lib().finestra_blocco;
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
        const qsizetype messaggi = servizi.prompts.texts().size();
        t = QStringLiteral("pratiche@rossi.it");
        EXPECT_FALSE(g->validate(1, QStringLiteral("EMAILPR"), t));
        Ganci_lib().finestra_blocco = finestra;
        // One message for one refusal: giving up the wait adds no second prompt.
        EXPECT_EQ(servizi.prompts.texts().size(), messaggi + 1);
        EXPECT_EQ(ultimo(),
                  QStringLiteral("ATTENZIONE ! Email errata, non specificata oppure Cliente non modificabile."));
    }
    // Read after the block has ended, when the other holder of the record is gone.
    clienti.Refresh();
    clienti.Go(1);
    EXPECT_TRUE(clienti.GetTrimString("EMAILPR").isEmpty());

    // A selected row whose attachment is gone stops the test pass: nothing is sent.
    Tabella &w = riga(f, 0);
    // The path is put straight into the work table, because it stands for a file that was attached
    // and has vanished since. The commit makes it part of the row that the sending reads.
    w.ReplaceMemo("ALLEGATI", QStringLiteral("/non/esiste.pdf"));
    w.Commit();
    servizi.prompts.answers = {ui::IDYES};
    press(g, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCliente : ROSSI  1101/1\n\nAllegato : /non/esiste.pdf\n\n"
                                       "Allegato inesistente o errato. Impossibile proseguire."));
    EXPECT_EQ(server.ricevuti(), 0);
    // Emptied again, or the row would stop later sendings in the same way.
    riga(f, 0).ReplaceMemo("ALLEGATI", QString());
    riga(f, 0).Commit();

    // The row's own text, in the memo window of its cell: Enter is a new
    // line, Ctrl+Enter keeps the text, Esc drops it.
    const auto memo = [&](const QString &testo, Qt::KeyboardModifiers chiusura, Qt::Key tasto) {
        // Edits the memo cell of the second row by keyboard. The closing key and its modifier come
        // from the caller, so one routine covers both keeping and dropping the text.
        g->setFocus();
        g->goToRow(1, g->columnByName(QStringLiteral("DBG_CLIMESSAGGIO")));
        press(g, Qt::Key_Space);
        pump();
        ASSERT_TRUE(g->editorOpen());
        // The memo window takes the focus when it opens, so it is found through the focus and
        // recognised by its name.
        auto *mz = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
        ASSERT_NE(mz, nullptr);
        EXPECT_EQ(mz->objectName(), QStringLiteral("MZ_MEMO"));
        // The old text is selected so that typing replaces it; the text to be dropped would
        // otherwise be added to the kept one.
        mz->selectAll();
        const QStringList righe = testo.split(u'\n');
        // Line breaks are entered with the Enter key between one line and the next, which also
        // shows that Enter does not close the window.
        for (qsizetype i = 0; i < righe.size(); ++i) {
            if (i > 0)
                press(mz, Qt::Key_Return);
            type(mz, righe[i]);
        }
        press(mz, tasto, chiusura);
        pump();
        EXPECT_FALSE(g->editorOpen());
    };
    memo(QStringLiteral("Solo per Verdi\nseconda riga"), Qt::ControlModifier, Qt::Key_Return);
    EXPECT_EQ(riga(f, 1).GetMemo("MESSAGGIO"), QStringLiteral("Solo per Verdi\nseconda riga"));
    // Esc throws away what was typed, and the text kept by the first call is still in the row.
    memo(QStringLiteral("scartato"), Qt::NoModifier, Qt::Key_Escape);
    EXPECT_EQ(riga(f, 1).GetMemo("MESSAGGIO"), QStringLiteral("Solo per Verdi\nseconda riga"));

    // The attachments through the cell's button: the editor only shows
    // them; a cancelled dialog changes nothing.
    {
        QTemporaryDir cartella;
        // No file is created at this path: the scripted dialog just returns the name.
        const QString listino = cartella.filePath(QStringLiteral("listino.pdf"));
        const auto pulsante = [&] {
            // Opens the cell's editor with Space and presses the button inside it. The editor
            // itself is read only, so the list of files can change only through the dialog.
            g->setFocus();
            g->goToRow(1, g->columnByName(QStringLiteral("DBG_CLIALLEGATI")));
            press(g, Qt::Key_Space);
            pump();
            EXPECT_TRUE(g->editorOpen());
            auto *cella = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            EXPECT_TRUE(cella && cella->isReadOnly());
            auto *b = cella ? cella->findChild<QToolButton *>(QStringLiteral("CELLBUTTON")) : nullptr;
            EXPECT_NE(b, nullptr);
            if (b)
                b->click();
            pump();
        };
        servizi.files.answers = {listino};
        pulsante();
        EXPECT_EQ(riga(f, 1).GetMemo("ALLEGATI"), listino);
        // An empty answer stands for a cancelled dialog.
        servizi.files.answers = {QString()};
        pulsante();
        EXPECT_EQ(riga(f, 1).GetMemo("ALLEGATI"), listino);
        riga(f, 1).ReplaceMemo("ALLEGATI", QString());
        riga(f, 1).Commit();
        // The work table was changed directly, so the grid has to be told to read it again.
        g->reload();
    }

    // The same button stands painted in every cell of the column: clicked
    // in the grid with no editor open and another row current, it opens
    // the dialog for its own row; on a row already sent it does nothing.
    {
        QTemporaryDir cartella;
        const QString listino = cartella.filePath(QStringLiteral("listino.pdf"));
        const int allegati = g->columnByName(QStringLiteral("DBG_CLIALLEGATI"));
        const auto clic = [&](int r) {
            g->setFocus();
            // Row 0 is made current first, in another column. A dialog that followed the current
            // row instead of the clicked cell would then write to the wrong row.
            g->goToRow(0, g->columnByName(QStringLiteral("DBG_CLIOGGETTO")));
            pump();
            ASSERT_FALSE(g->editorOpen());
            // The click lands 3 pixels inside the right edge of the cell at half its height, where
            // the button is painted.
            const QRect cella = g->visualRect(g->model()->index(r, allegati));
            windowClick(g->viewport(), QPoint(cella.right() - 3, cella.center().y()));
            pump();
        };
        // The number of dialogs so far; the two clicks together must add exactly one.
        const qsizetype dialoghi = servizi.files.captions.size();
        servizi.files.answers = {listino};
        clic(1);
        ASSERT_EQ(servizi.files.captions.size(), dialoghi + 1);
        EXPECT_EQ(servizi.files.captions.last(), QStringLiteral("Allegati"));
        EXPECT_EQ(riga(f, 1).GetMemo("ALLEGATI"), listino);
        EXPECT_TRUE(riga(f, 0).GetMemo("ALLEGATI").isEmpty());
        EXPECT_FALSE(g->editorOpen());
        // Sent: no dialog, nothing changed.
        riga(f, 1).ReplaceLogical("INVIATA", true);
        riga(f, 1).Commit();
        g->reload();
        // This answer is there to be left unused: if the click on the sent row opened a dialog,
        // the path would end up in the row.
        servizi.files.answers = {cartella.filePath(QStringLiteral("altro.pdf"))};
        clic(1);
        EXPECT_EQ(servizi.files.captions.size(), dialoghi + 1);
        EXPECT_EQ(riga(f, 1).GetMemo("ALLEGATI"), listino);
        servizi.files.answers.clear();
        // The row goes back to unsent with no attachment, because the select-all at the end must
        // be able to take it.
        riga(f, 1).ReplaceLogical("INVIATA", false);
        riga(f, 1).ReplaceMemo("ALLEGATI", QString());
        riga(f, 1).Commit();
        g->reload();
    }

    // The address menu of ROSSI: the general and the documents' address.
    g->goToRow(0, g->columnByName(QStringLiteral("DBG_CLIEMAILSEL")));
    press(g, Qt::Key_Return);
    ASSERT_TRUE(f->MENUEMAIL->isVisible());
    const QList<QAction *> voci = f->MENUEMAIL->actions();
    EXPECT_TRUE(voci.at(0)->isVisible());
    // A hidden entry keeps its place in the menu, so the position of each kind of address is fixed
    // and entry 2 is the documents' one whether or not entry 1 shows.
    EXPECT_FALSE(voci.at(1)->isVisible());
    EXPECT_EQ(voci.at(2)->text(), QStringLiteral("fatture@rossi.it  < alla c.a. Ufficio fatture >"));
    f->MENUEMAIL->hide();
    // The action is triggered directly after the menu is put away. The address and its attention
    // name change together.
    voci.at(2)->trigger();
    EXPECT_EQ(testo(f, 0, "EMAILSEL"), QStringLiteral("fatture@rossi.it"));
    EXPECT_EQ(testo(f, 0, "CORTESESEL"), QStringLiteral("Ufficio fatture"));
    EXPECT_TRUE(logico(f, 0, "SELEZIONA"));
    // Deselect all, then select all: only valid addresses come back.
    servizi.prompts.answers = {2};
    f->Seleziona_tutti();
    EXPECT_FALSE(logico(f, 0, "SELEZIONA"));
    EXPECT_FALSE(logico(f, 1, "SELEZIONA"));
    // Button 1 selects and button 2, used above, deselects. Both rows have a valid address by now,
    // so both come back.
    servizi.prompts.answers = {1};
    f->Seleziona_tutti();
    EXPECT_TRUE(logico(f, 0, "SELEZIONA"));
    EXPECT_TRUE(logico(f, 1, "SELEZIONA"));
}

// The mail program's account without a server: no program is driven here,
// so it is refused; set to show each mail, every letter becomes a draft of
// the desktop's mail program and counts as sent. Choosing a listed file
// again takes it off the attachments.
TEST_F(MenuLettere, MailProgramAccountAndAttachmentList)
{
    aggiungi(clienti, {{"MMCC", 1101},
                       {"SSSS", 1},
                       {"RAG_SOC", QStringLiteral("ROSSI")},
                       {"EMAIL", QStringLiteral("info@rossi.it")}});
    // Rewrites the whole account file, so the SMTP section of the fixture is gone and only the
    // mail program's section is left. The sending type is what the two calls vary.
    const auto account = [](int tipo) {
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Outlook]\r\nSessione=Ufficio\r\nTipo invio=%1\r\n").arg(tipo).toUtf8());
    };
    account(0);
    TFM_SSCLIINVLET *f = apri("SSCLIINVLET", FM_SSCLIINVLET);
    ASSERT_NE(f, nullptr);
    QTemporaryDir dir;
    const QString listino = dir.filePath(QStringLiteral("listino.pdf")),
                  foto = dir.filePath(QStringLiteral("foto.jpg"));
    for (const QString &n : {listino, foto}) {
        QFile a(n);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("x");
    }
    // The same file again, in other letters, is taken off.
    servizi.files.answers = {listino, foto, listino.toUpper()};
    // Each click takes the next answer: the first two files are added, and the third, the first
    // path in capitals, matches it without regard to case and removes it. One file is left.
    for (int i = 0; i < 3; ++i)
        f->BTR_ALLEGATO->click();
    EXPECT_EQ(f->RC_ALLEGATI->toPlainText(), foto);
    f->ED_OGGETTO->setText(QStringLiteral("Listino"));
    servizi.prompts.answers = {1};
    press(f->Partner->CB_TIPOORD, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nOUTLOOK non installato nel sistema.\n\nImpossibile inviare "
                                       "documenti."));
    // The refusal comes at the confirm, so the form stays on its selection page.
    EXPECT_FALSE(f->Griglia_in_vista());

    // The account is read again at the next confirm; the form need not be reopened.
    account(1);
    servizi.prompts.answers = {1};
    press(f->Partner->CB_TIPOORD, Qt::Key_F10);
    ASSERT_TRUE(f->Griglia_in_vista()) << ultimo().toStdString();
    // No letter text: accepted for the whole run.
    servizi.prompts.calls.clear();
    // The question about the empty text comes before the confirmation: answer 1 accepts it, and
    // then Yes starts the sending.
    servizi.prompts.answers = {1, ui::IDYES};
    press(f->Griglia, Qt::Key_F10);
    EXPECT_EQ(
        servizi.prompts.texts().value(0),
        QStringLiteral("ATTENZIONE !\n\nCliente : ROSSI  1101/1\n\nCorpo del Messaggio non specificato. Cosa fare ?"));
    EXPECT_EQ(ultimo(), QStringLiteral("Invio Email Terminato."));
    // The scripted desktop records the draft with its recipient and subject instead of opening a
    // program.
    EXPECT_EQ(servizi.desktop.opened, QStringList{QStringLiteral("mail:info@rossi.it|Listino")});
    EXPECT_TRUE(logico(f, 0, "INVIATA"));
    // Nothing went through the SMTP server, although the row counts as sent.
    EXPECT_EQ(server.ricevuti(), 0);
}

// The agents' twin: a range of names, one letter per agent with its name,
// the address written back to AGENTI. The suppliers' twin with "PEC" asks
// no mode and sends one per supplier from the certified account.
// A log-in the server refuses stops the confirm on the selection page; the
// message names the document, the connection's one the documents.
TEST_F(MenuLettere, RefusedLogInStopsTheConfirm)
{
    aggiungi(agenti,
             {{"CODICE", 1}, {"NOMINATIVO", QStringLiteral("NERI LUCA")}, {"EMAIL", QStringLiteral("n@neri.it")}});
    // A server that wants a log-in and accepts one pair of credentials. The file written below
    // gives it the right account with another password.
    Smtp_con_accesso peer(QStringLiteral("mario"), QStringLiteral("giusta"));
    const int porta = peer.porta;
    ASSERT_GT(porta, 0);
    QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("MailVorn.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Smtp]\r\nServer=127.0.0.1\r\nPorta=%1\r\nEmail=ufficio@bellini.it\r\n"
                             "Nome=Ferramenta Bellini\r\nAutenticazione=1\r\nAccount=mario\r\nPassword=sbagliata\r\n")
                  .arg(porta)
                  .toUtf8());
    // Closed by hand so that the text is on disk before the form reads the account; here the file
    // object lives on to the end of the test.
    ini.close();
    TFM_SSAGEINVLET *a = apri("SSAGEINVLET", FM_SSAGEINVLET);
    ASSERT_NE(a, nullptr);
    a->ED_OGGETTO->setText(QStringLiteral("Riunione"));
    a->RC_CORPOTXT->setPlainText(QStringLiteral("Lunedì alle 9"));
    servizi.prompts.answers = {1};
    press(a->Agenti->ED_CODICEINI, Qt::Key_F10);
    // The log-in is tried before the list is built, so the user is told before choosing any rows.
    EXPECT_FALSE(a->Griglia_in_vista());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nMessaggio di errore dal server di posta : \n\nUtente non "
                                       "autenticato.\n\nImpossibile inviare il documento."));
}

TEST_F(MenuLettere, AgentsAndSuppliersTwins)
{
    ASSERT_GT(server.porta, 0);
    aggiungi(agenti,
             {{"CODICE", 1}, {"NOMINATIVO", QStringLiteral("NERI LUCA")}, {"EMAIL", QStringLiteral("n@neri.it")}});
    // The field reads the other way round from its name: the agent with 1 here is the one left out
    // when only active agents are asked for. A name with angle brackets is used to see it escaped
    // in the letter.
    aggiungi(agenti, {{"CODICE", 2},
                      {"NOMINATIVO", QStringLiteral("ROSA <ANNA>")},
                      {"ATTIVO", 1},
                      {"EMAIL", QStringLiteral("r@rosa.it")}});
    TFM_SSAGEINVLET *a = apri("SSAGEINVLET", FM_SSAGEINVLET);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle(), QStringLiteral(" Agenti - Invio EMAIL"));
    EXPECT_EQ(ui::layoutFaults(a), QStringList());
    EXPECT_EQ(rowCaption(*a, a->Agenti->ED_CODICEINI), QStringLiteral("Codice iniziale"));
    EXPECT_EQ(rowCaption(*a, a->Agenti->ED_CODICEFIN), QStringLiteral("Codice finale"));
    a->ED_OGGETTO->setText(QStringLiteral("Riunione"));
    a->RC_CORPOTXT->setPlainText(QStringLiteral("Lunedì alle 9"));
    // Active agents only: ROSA is not; F4 keeps the agents' letter text.
    servizi.prompts.answers = {1};
    press(a->Agenti->ED_CODICEINI, Qt::Key_F10);
    ASSERT_TRUE(a->Griglia_in_vista()) << ultimo().toStdString();
    EXPECT_EQ(a->Griglia->rowCount(), 1);
    press(a->Griglia, Qt::Key_F4);
    EXPECT_FALSE(a->Griglia_in_vista());
    EXPECT_TRUE(a->ED_OGGETTO->text().isEmpty());
    EXPECT_EQ(a->RC_CORPOTXT->toPlainText(), QStringLiteral("Lunedì alle 9"));
    // The return to the selections has emptied the subject, so it is typed again before the next
    // confirm.
    a->ED_OGGETTO->setText(QStringLiteral("Riunione"));
    a->CB_SELEZIONE->setCurrentIndex(1); // with address, active or not
    servizi.prompts.answers = {1};
    press(a->Agenti->ED_CODICEINI, Qt::Key_F10);
    ASSERT_TRUE(a->Griglia_in_vista()) << ultimo().toStdString();
    ASSERT_EQ(a->Griglia->rowCount(), 2);
    QString t = QStringLiteral("Luca@Neri.it");
    // For agents the chosen address is written back to the agent's own record, in lower case.
    EXPECT_TRUE(a->Griglia->validate(1, QStringLiteral("EMAILSEL"), t));
    agenti.Refresh();
    agenti.Go(1);
    EXPECT_EQ(agenti.GetTrimString("EMAIL"), QStringLiteral("luca@neri.it"));
    // The validation was called directly and not from an edit in the grid, so the work row is
    // given the new address here for the sending to use.
    Tabella &w = a->Lavoro_email();
    w.Go(1);
    w.ReplaceString("EMAILSEL", QStringLiteral("luca@neri.it"));
    w.Commit();
    servizi.prompts.answers = {ui::IDYES};
    press(a->Griglia, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("Invio Email Terminato."));
    // Both agents are written to, in name order, including the one that is not active.
    ASSERT_EQ(server.ricevuti(), 2);
    EXPECT_EQ(server.destinatari(1), QStringList{QStringLiteral("luca@neri.it")});
    EXPECT_TRUE(html(1).contains(QStringLiteral("Gentile NERI LUCA,")));
    EXPECT_TRUE(html(2).contains(QStringLiteral("Gentile ROSA &lt;ANNA&gt;,")));
    a->close();
    pump();

    aggiungi(fornitor, {{"MMCC", 4001},
                        {"SSSS", 1},
                        {"RAG_SOC", QStringLiteral("ACME")},
                        {"DE_AGG1", QStringLiteral("Divisione utensili")},
                        {"EMAIL", QStringLiteral("info@acme.it")},
                        {"EMAILPEC", QStringLiteral("acme@pec.it")}});
    // The certified account is set in the session and not in the account file. It points to the
    // same server, so the supplier's letter is the third message counted there.
    Impostazioni_posta pec;
    pec.Server = QStringLiteral("127.0.0.1");
    pec.Porta = server.porta;
    pec.Email = QStringLiteral("pec@bellini.it");
    pec.Nome = QStringLiteral("Ferramenta Bellini");
    Sessione_corrente().Posta_pec = pec;
    TFM_SSFORINVLET *s = apri("SSFORINVLET", FM_SSFORINVLET);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral(" Fornitori - Invio EMAIL"));
    // The suppliers' grid goes by the same object name that begins the customers' column names.
    EXPECT_EQ(s->Griglia->objectName(), QStringLiteral("DBG_CLI"));
    s->CB_TIPOEMA->setCurrentIndex(1);
    // A confirmation is chosen on purpose, so that the missing receipt header further down is due
    // to PEC and not to the form's settings.
    s->CB_CONFERMA->setCurrentIndex(1);
    s->ED_OGGETTO->setText(QStringLiteral("Ordine"));
    s->RC_CORPOTXT->setPlainText(QStringLiteral("In allegato"));
    // Cleared so that the empty list below speaks for this confirm alone.
    servizi.prompts.calls.clear();
    press(s->Partner->CB_TIPOORD, Qt::Key_F10);
    ASSERT_TRUE(s->Griglia_in_vista()) << ultimo().toStdString();
    EXPECT_TRUE(servizi.prompts.calls.empty()) << "no mode question with PEC";
    EXPECT_TRUE(s->Una_per_destinatario);
    servizi.prompts.answers = {ui::IDYES};
    press(s->Griglia, Qt::Key_F10);
    ASSERT_EQ(server.ricevuti(), 3);
    EXPECT_EQ(server.destinatari(3), QStringList{QStringLiteral("acme@pec.it")});
    // No read receipt with PEC.
    EXPECT_FALSE(testata(server.messaggio(3)).contains("Disposition-Notification-To"));
    EXPECT_TRUE(html(3).contains(QStringLiteral("<b>ACME<BR>Divisione utensili</b>")));
}

// The customers' agent filter keeps only that agent's customers; in the
// agents' form an emptied last name selects nobody.
TEST_F(MenuLettere, CustomersOfOneAgentAndAgentsRangeEmptied)
{
    ASSERT_GT(server.porta, 0);
    aggiungi(agenti,
             {{"CODICE", 1}, {"NOMINATIVO", QStringLiteral("NERI LUCA")}, {"EMAIL", QStringLiteral("n@neri.it")}});
    aggiungi(agenti,
             {{"CODICE", 2}, {"NOMINATIVO", QStringLiteral("ROSA ANNA")}, {"EMAIL", QStringLiteral("r@rosa.it")}});
    aggiungi(clienti, {{"MMCC", 1101},
                       {"SSSS", 1},
                       {"RAG_SOC", QStringLiteral("ROSSI")},
                       {"COD_AGE", 1},
                       {"EMAIL", QStringLiteral("info@rossi.it")}});
    aggiungi(clienti, {{"MMCC", 1101},
                       {"SSSS", 2},
                       {"RAG_SOC", QStringLiteral("BIANCHI")},
                       {"COD_AGE", 2},
                       {"EMAIL", QStringLiteral("info@bianchi.it")}});
    TFM_SSCLIINVLET *f = apri("SSCLIINVLET", FM_SSCLIINVLET);
    ASSERT_NE(f, nullptr);
    auto *agente = child<QLineEdit>(f, "AE_COD_AGE");
    ASSERT_NE(agente, nullptr);
    // The code is entered as a user would do it, and the label beside it must then show the
    // agent's name.
    enterField(agente, QStringLiteral("2"));
    EXPECT_EQ(child<QLabel>(f, "LB_D_COD_AGE")->text().trimmed(), QStringLiteral("ROSA ANNA"));
    f->ED_OGGETTO->setText(QStringLiteral("Listino"));
    servizi.prompts.answers = {1};
    press(f->Partner->CB_TIPOORD, Qt::Key_F10);
    ASSERT_TRUE(f->Griglia_in_vista()) << ultimo().toStdString();
    // The account range still covers both customers; it is the agent code that leaves one row.
    ASSERT_EQ(f->Griglia->rowCount(), 1);
    EXPECT_EQ(testo(f, 0, "RAGIONE"), QStringLiteral("BIANCHI"));
    f->close();
    pump();

    TFM_SSAGEINVLET *a = apri("SSAGEINVLET", FM_SSAGEINVLET);
    ASSERT_NE(a, nullptr);
    a->ED_OGGETTO->setText(QStringLiteral("Riunione"));
    a->Agenti->ED_CODICEFIN->clear();
    servizi.prompts.answers = {1};
    press(a->Agenti->ED_CODICEINI, Qt::Key_F10);
    // An empty upper bound is not taken as no limit: the confirm finds nobody and stays on the
    // selection page.
    EXPECT_FALSE(a->Griglia_in_vista());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Agenti inesistenti con le selezioni impostate"));
    EXPECT_EQ(a->Lavoro_email().RecCount(), 0u);
}

// The EAN change letters: by hand, in the period 01.02-30.04 ART1 changed
// twice (05.03, 10.04) and ART2 once (20.03); ART3's change (15.01) is
// outside. ROSSI bought ART1 on two lines, BIANCHI ART2 and ART3, NERI ART2,
// VERDI ART1 but is no "Cliente EAN". The customers by key: BIANCHI 1101/2,
// NERI 1101/4 (no valid address: listed, not selected), ROSSI & FIGLI SEDE
// <NORD> 1101/1 (first valid address the invoices' one). Two letters go:
// BIANCHI's with ART2, ROSSI's with ART1's two changes in date order.
TEST_F(MenuLettere, EanChangeLettersToCustomersWhoBoughtTheArticle)
{
    ASSERT_GT(server.porta, 0);
    // Sets the working year for this test and puts the old one back when the scope is left, also
    // when an assertion returns early. The old value is read by the member initialiser, before the
    // constructor's body changes it.
    struct Anno
    {
        int prima = Sessione_corrente().Anno_lavoro;
        Anno() { Sessione_corrente().Anno_lavoro = 2026; }
        ~Anno() { Sessione_corrente().Anno_lavoro = prima; }
    } anno_lavoro;
    const int anno = 2026;
    // Takes day then month, in the order the dates are written in the expected texts, so
    // giorno(10, 4) is 10 April.
    const auto giorno = [anno](int g, int m) { return QDate(anno, m, g); };
    // The general address has no at sign and is not valid, so the choice has to move on to the
    // invoices' address.
    aggiungi(clienti, {{"MMCC", 1101},
                       {"SSSS", 1},
                       {"RAG_SOC", QStringLiteral("ROSSI & FIGLI")},
                       {"DE_AGG1", QStringLiteral("Sede <Nord>")},
                       {"EMAIL", QStringLiteral("rossi")},
                       {"EMAILFT", QStringLiteral(" Fatture@Rossi.it ")},
                       {"CHECKEAN", 1}});
    aggiungi(clienti, {{"MMCC", 1101},
                       {"SSSS", 2},
                       {"RAG_SOC", QStringLiteral("BIANCHI")},
                       {"EMAIL", QStringLiteral("b@bianchi.it")},
                       {"CHECKEAN", 1}});
    // Has a valid address and bought an article that changed, so the flag at 0 is what keeps this
    // customer out.
    aggiungi(clienti, {{"MMCC", 1101},
                       {"SSSS", 3},
                       {"RAG_SOC", QStringLiteral("VERDI")},
                       {"EMAIL", QStringLiteral("v@verdi.it")},
                       {"CHECKEAN", 0}});
    // Takes part in the mailing but has an incomplete address: the row must be listed, marked as
    // wrong and left unselected.
    aggiungi(clienti, {{"MMCC", 1101},
                       {"SSSS", 4},
                       {"RAG_SOC", QStringLiteral("NERI")},
                       {"EMAIL", QStringLiteral("neri@")},
                       {"CHECKEAN", 1}});
    Prepara_log_ean();
    {
        Tabella log;
        Apri_log_ean(log);
        // The changes are logged neither in code nor in date order, so the orders seen later are
        // the work of the run. The two of ART1 form a chain: the new code of March is the old code
        // of April.
        const std::vector<Valori> cambi{{{"CODICE", QStringLiteral("ART1")},
                                         {"DESC", QStringLiteral("VITE <M6>")},
                                         {"EANOLD", QStringLiteral("8001234567895")},
                                         {"EANNEW", QStringLiteral("8001234567901")},
                                         {"DATA", giorno(10, 4)}},
                                        {{"CODICE", QStringLiteral("ART2")},
                                         {"DESC", QStringLiteral("Dado M6")},
                                         {"EANOLD", QString()},
                                         {"EANNEW", QStringLiteral("8001234567918")},
                                         {"DATA", giorno(20, 3)}},
                                        {{"CODICE", QStringLiteral("ART1")},
                                         {"DESC", QStringLiteral("VITE <M6>")},
                                         {"EANOLD", QStringLiteral("8000000000001")},
                                         {"EANNEW", QStringLiteral("8001234567895")},
                                         {"DATA", giorno(5, 3)}},
                                        {{"CODICE", QStringLiteral("ART3")},
                                         {"DESC", QStringLiteral("Rondella")},
                                         {"EANOLD", QString()},
                                         {"EANNEW", QStringLiteral("8001234567925")},
                                         {"DATA", giorno(15, 1)}}};
        for (const Valori &v : cambi)
            aggiungi(log, v);
    }
    {
        Tabella fatmov;
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        // Six purchase lines, one of them repeated: the same customer bought ART1 twice and must
        // still get each change once.
        for (auto [art, ssss] : {std::pair{"ART1", 1}, {"ART1", 1}, {"ART2", 2}, {"ART3", 2}, {"ART2", 4}, {"ART1", 3}})
            aggiungi(fatmov, {{"ARTICOLO", QString::fromLatin1(art)}, {"MMCC", 1101}, {"SSSS", ssss}});
    }
    // The run's day is the program's today.
    const Oggi_prova oggi(giorno(15, 5));
    TFM_SEARTEMAIL *f = apri("SEARTEMAIL", FM_SEARTEMAIL);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Codici EAN - Invio Emaiil a Clienti per comunicazione variazione"));
    EXPECT_EQ(f->ED_OGGETTO->text(), QStringLiteral("Comunicazione variazione Codici EAN"));
    EXPECT_EQ(f->ME_DATAELAB->date(), giorno(15, 5));
    // The send button stays hidden until there is a list to send.
    EXPECT_FALSE(f->TB_EMAIL->isVisible());
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());

    // The checks, each on its field.
    press(f->ME_DATAELAB, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare la data iniziale."));
    // With the start date given, the next confirm gets one check further and asks for the end
    // date.
    f->ME_DATAINI->setDate(giorno(1, 2));
    press(f->ME_DATAINI, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare la data finale."));
    f->ME_DATAINI->setDate(giorno(1, 2));
    f->ME_DATAFIN->setDate(giorno(30, 4));
    // Blanks alone do not count as a subject. Both dates are filled in again just before, so the
    // subject is the one thing left to refuse.
    f->ED_OGGETTO->setText(QStringLiteral("  "));
    press(f->ME_DATAINI, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare l'oggetto del messaggio."));

    f->ME_DATAINI->setDate(giorno(1, 2));
    f->ME_DATAFIN->setDate(giorno(30, 4));
    f->ED_OGGETTO->setText(QStringLiteral("Nuovi codici EAN"));
    servizi.prompts.calls.clear();
    press(f->ME_DATAINI, Qt::Key_F10);
    ASSERT_TRUE(f->Lista_in_vista()) << servizi.prompts.texts().join(u'|').toStdString();
    // No previous year in the areas: skipped without a word.
    EXPECT_EQ(servizi.prompts.texts(), QStringList());
    EXPECT_TRUE(f->TB_EMAIL->isVisible());
    // Two work tables of the form: one record for each customer, and one for each change that
    // concerns a customer.
    Tabella &ema = f->Clienti_email();
    Tabella &ftw = f->Righe_email();
    // Four customers are on file, and the one without the EAN flag is missing.
    ASSERT_EQ(ema.RecCount(), 3u);
    // The final phase's progress over the three customers.
    EXPECT_EQ(f->ProgressBar->maximum(), 3);
    EXPECT_EQ(f->ProgressBar->value(), 3);
    struct Atteso
    {
        const char *gruppo, *ragione, *email;
        bool seleziona, errata;
    };
    // The group text is the name in capitals followed by the account, while the name shown keeps
    // its case and includes the further line. An invalid address is still shown, with its error
    // mark set and the selection off.
    const Atteso clienti_attesi[] = {
        {"BIANCHI 1101/2", "BIANCHI", "b@bianchi.it", true, false},
        {"NERI 1101/4", "NERI", "neri@", false, true},
        {"ROSSI & FIGLI SEDE <NORD> 1101/1", "ROSSI & FIGLI Sede <Nord>", "fatture@rossi.it", true, false}};
    for (uint32_t i = 0; i < 3; ++i) {
        ema.Go(i + 1);
        const Atteso &a = clienti_attesi[i];
        EXPECT_EQ(ema.GetTrimString("GRUPPO"), QString::fromLatin1(a.gruppo)) << i;
        EXPECT_EQ(ema.GetTrimString("RAGIONE"), QString::fromLatin1(a.ragione)) << i;
        EXPECT_EQ(ema.GetTrimString("EMAILSEL"), QString::fromLatin1(a.email)) << i;
        EXPECT_EQ(ema.GetLogical("SELEZIONA"), a.seleziona) << i;
        EXPECT_EQ(ema.GetLogical("ERRATA"), a.errata) << i;
        EXPECT_FALSE(ema.GetLogical("INVIATA")) << i;
    }
    // The intermediate files of the run: the changes of the period by code,
    // the customers marked by account, each article bought by each customer once.
    const auto file = [](const char *nome, std::initializer_list<const char *> campi) {
        // Turns an intermediate file into one string, fields joined by a slash and records by a
        // bar, so that content and order are compared at once. The file is opened without an index
        // and read by record number, and dates are shortened to day and month.
        Tabella t;
        t.Apri_in(Sessione_corrente().Area_comune_2, QString::fromLatin1(nome), {}, false, false);
        QStringList righe;
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            QStringList v;
            for (const char *c : campi)
                v << (t.FieldType(t.FieldNum(c)) == 'D' ? t.GetDate(c).toString(QStringLiteral("dd.MM"))
                                                        : t.GetTrimString(c).trimmed());
            righe << v.join(u'/');
        }
        return righe.join(u'|');
    };
    // Sorted by code alone: the two changes of ART1 keep the order of the log, April before March.
    // The January change falls before the first day of the period.
    EXPECT_EQ(file("_EANINV.DBF", {"CODICE", "EANNEW", "DATA"}),
              QStringLiteral("ART1/8001234567901/10.04|ART1/8001234567895/05.03|ART2/8001234567918/20.03"));
    // The address is still as the customer's record has it, capitals included; it is put in lower
    // case only in the final list.
    EXPECT_EQ(file("_CLIEAN.DBF", {"MMCC", "SSSS", "RAG_SOC", "EMAILFT"}),
              QStringLiteral("1101/1/ROSSI & FIGLI/Fatture@Rossi.it|1101/2/BIANCHI/|1101/4/NERI/"));
    // Five pairs from six lines. The customer without the flag and the article outside the period
    // are both still here, so they are filtered out when the files are joined.
    EXPECT_EQ(file("_FTXEAN.DBF", {"ARTICOLO", "MMCC", "SSSS"}),
              QStringLiteral("ART1/1101/1|ART1/1101/3|ART2/1101/2|ART2/1101/4|ART3/1101/2"));
    ASSERT_EQ(ftw.RecCount(), 4u);
    // Rows follow the customers' order, and within a customer the date: the two changes of ART1
    // now stand in date order, March first.
    const std::vector<std::tuple<const char *, int, QDate>> righe_attese{
        {"ART2", 2, giorno(20, 3)}, {"ART2", 4, giorno(20, 3)}, {"ART1", 1, giorno(5, 3)}, {"ART1", 1, giorno(10, 4)}};
    for (uint32_t i = 0; i < 4; ++i) {
        ftw.Go(i + 1);
        EXPECT_EQ(ftw.GetTrimString("CODICE"), QString::fromLatin1(std::get<0>(righe_attese[i]))) << i;
        EXPECT_EQ(ftw.GetInteger("SSSS"), std::get<1>(righe_attese[i])) << i;
        EXPECT_EQ(ftw.GetDate("DATA"), std::get<2>(righe_attese[i])) << i;
    }
    EXPECT_EQ(ui::gridFitFaults(f), QStringList());
    // The lower grid under each customer, in the upper grid's order.
    ASSERT_TRUE(f->DBG_LIS->grouped());
    {
        QStringList gruppi;
        // The grouped grid has a model with two levels: the rows without a parent are the groups,
        // and the row count under one of them is its number of changes.
        auto *g = dynamic_cast<ui::GroupModel *>(f->DBG_LIS->model());
        ASSERT_NE(g, nullptr);
        for (int r = 0; r < g->rowCount(); ++r)
            gruppi << g->groupText(g->index(r, 0)) + QStringLiteral(" (") +
                          QString::number(g->rowCount(g->index(r, 0))) + u')';
        EXPECT_EQ(gruppi, (QStringList{QStringLiteral("Cliente : BIANCHI 1101/2 (1)"),
                                       QStringLiteral("Cliente : NERI 1101/4 (1)"),
                                       QStringLiteral("Cliente : ROSSI & FIGLI SEDE <NORD> 1101/1 (2)")}));
    }

    // NERI cannot be selected with a wrong address.
    f->DBG_EMA->goToRow(1, f->DBG_EMA->columnByName(QStringLiteral("DBG_EMASELEZIONA")));
    press(f->DBG_EMA, Qt::Key_Return);
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Email errata o non specificata. Impossibile selezionare il Cliente."));
    // Read from the table and not from the grid: record 2 is the customer with the wrong address.
    ema.Go(2);
    EXPECT_FALSE(ema.GetLogical("SELEZIONA"));

    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_EMAILClick();
    EXPECT_EQ(servizi.prompts.texts().value(0), QStringLiteral("ATTENZIONE ! \n\nInvio Email. Confermi ?"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Operazione terminata."));
    // Three customers are listed but two letters leave, as the one that could not be selected is
    // passed over.
    ASSERT_EQ(server.ricevuti(), 2);
    EXPECT_EQ(server.destinatari(1), QStringList{QStringLiteral("b@bianchi.it")});
    EXPECT_EQ(server.destinatari(2), QStringList{QStringLiteral("fatture@rossi.it")});
    EXPECT_TRUE(testata(server.messaggio(2)).contains("Subject: Nuovi codici EAN"));
    const QString bianchi = html(1), rossi = html(2);
    const QString y = QString::number(anno);
    // The cells are code, description in lower case, new code, old code and date. The old code is
    // empty because the article had none before.
    EXPECT_TRUE(bianchi.contains(
        QStringLiteral("<tr><td>ART2</td><td>dado m6</td><td>8001234567918</td><td></td><td>20.03.") + y))
        << bianchi.toStdString();
    EXPECT_FALSE(bianchi.contains(QStringLiteral("ART1")));
    EXPECT_FALSE(bianchi.contains(QStringLiteral("ART3")));
    EXPECT_TRUE(rossi.contains(QStringLiteral("<b>ROSSI &amp; FIGLI<BR>Sede &lt;Nord&gt;</b>"))) << rossi.toStdString();
    // The positions of the two rows are compared to prove the date order. The new code of the
    // first row is the old code of the second.
    const qsizetype
        primo = rossi.indexOf(
            QStringLiteral(
                "<tr><td>ART1</td><td>vite &lt;m6&gt;</td><td>8001234567895</td><td>8000000000001</td><td>05.03.") +
            y),
        secondo = rossi.indexOf(
            QStringLiteral(
                "<tr><td>ART1</td><td>vite &lt;m6&gt;</td><td>8001234567901</td><td>8001234567895</td><td>10.04.") +
            y);
    EXPECT_GE(primo, 0);
    EXPECT_GT(secondo, primo);
    EXPECT_EQ(rossi.count(QStringLiteral("<tr><td>ART1")), 2);
    // Both markers are gone, so the commented blocks of the template have become visible text.
    EXPECT_FALSE(rossi.contains(QStringLiteral("inizioEAN")));
    EXPECT_FALSE(rossi.contains(QStringLiteral("iniziocliente")));
    EXPECT_EQ(rossi.count(QStringLiteral("Bellini &amp; C.")), 2);
    // The middle customer was never sent a letter and stays unmarked, and no row is left selected.
    const bool inviata[] = {true, false, true};
    for (uint32_t i = 0; i < 3; ++i) {
        ema.Go(i + 1);
        EXPECT_EQ(ema.GetLogical("INVIATA"), inviata[i]) << i;
        EXPECT_FALSE(ema.GetLogical("SELEZIONA")) << i;
    }
    // A second sending finds nobody to send; F4 goes back to the selections.
    f->TB_EMAILClick();
    // This is the check on an empty selection, met before any confirmation, so no answer has to be
    // queued.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Clienti non selezionati. Impossibile proseguire."));
    EXPECT_EQ(server.ricevuti(), 2);
    press(f->DBG_EMA, Qt::Key_F4);
    EXPECT_FALSE(f->Lista_in_vista());
    EXPECT_FALSE(f->TB_EMAIL->isVisible());

    // A new build marks nobody sent; the personal template comes first, and
    // one without the EAN block sends nothing; without any, the message.
    f->ME_DATAINI->setDate(giorno(1, 2));
    f->ME_DATAFIN->setDate(giorno(30, 4));
    press(f->ME_DATAINI, Qt::Key_F10);
    ASSERT_TRUE(f->Lista_in_vista());
    ema.Go(1);
    // The list is built anew, so the marks of the earlier sending are gone and the customer is
    // selected again.
    EXPECT_FALSE(ema.GetLogical("INVIATA"));
    EXPECT_TRUE(ema.GetLogical("SELEZIONA"));
    // An empty template folder of its own, so the test decides which letter templates can be
    // found. TearDown puts the session's folder back.
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    QFile per(QDir(modelli.path()).filePath(QStringLiteral("PER_Lettera Clienti per Codici EAN.htm")));
    ASSERT_TRUE(per.open(QIODevice::WriteOnly));
    // The text has the opening marker of the EAN block but nothing that closes the comment, so the
    // block cannot be repeated for each article.
    per.write("<html><body>__VCLICOM <!-- inizioEAN __VCODICE</body></html>");
    per.close();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_EMAILClick();
    // The message gives the standard template's name even though the personal file was the one
    // read.
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nModello : Lettera Clienti per Codici EAN.htm\n\nLe variabili di "
                             "controllo per la specifica dei codici EAN non sono presenti nel modello.\n\n"
                             "Conttatare l'assistenza.\n\nImpossibile inviare email."));
    // With the personal file removed the folder holds no template at all, which leads to the other
    // message.
    ASSERT_TRUE(per.remove());
    servizi.prompts.answers = {ui::IDYES};
    f->TB_EMAILClick();
    EXPECT_EQ(ultimo(),
              (QStringLiteral(
                  "ATTENZIONE !\n\nIl file \"Lettera Clienti per Codici EAN.htm\" per la preparazione del messaggio\nè "
                  "inesistente. Conttatare l'assistenza.\n\nImpossibile inviare email.")));
    // Neither failed attempt reached the server, and the row below is still not marked as sent.
    EXPECT_EQ(server.ricevuti(), 2);
    ema.Go(1);
    EXPECT_FALSE(ema.GetLogical("INVIATA"));
    // The accounts as whole numbers, blank when 0.
    ema.ReplaceLong("SSSS", 0);
    ema.Commit();
    // The record was changed behind the grid, so the grid reads the table again before its cells
    // are looked at.
    f->DBG_EMA->reload();
    // Reads the text as the grid displays it in the first row, and not the value in the table: the
    // blank for 0 exists only in the display.
    const auto cella = [f](const char *campo) {
        return f->DBG_EMA->gridModel()
            ->index(0, f->DBG_EMA->columnByName(QStringLiteral("DBG_EMA") + QString::fromLatin1(campo)))
            .data()
            .toString()
            .trimmed();
    };
    EXPECT_EQ(cella("MMCC"), QStringLiteral("1101"));
    EXPECT_EQ(cella("SSSS"), QString());
}

} // namespace
