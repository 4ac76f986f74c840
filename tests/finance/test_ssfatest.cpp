// The statement of account form on the real widgets: the run in print mode
// with its footers, the statements printed with the page numbering of each
// customer, the list print, the status choice and the entry on a customer;
// in e-mail mode the mailing against a real SMTP server on 127.0.0.1, the
// attachment read back, the refusals before any connection, a refused
// log-in and a statement file that cannot be written.

#include "finance/u_ssfatest.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/incassi/estratto_conto_posta.h"
#include "lib/interfaccia/esporta_excel.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/work_grid.h"
#include "support/smtp_raccolta.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/incassi/incassi_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

// ROSSI SPA 1/7 (both years, no address) with 1000 (2025, 500 still due)
// and 250 (2024) open; BIANCHI SRL 2/3 (2024 only, invoices' address) with
// 120 open.
struct Estratto_form : Incassi_prova
{
    QTemporaryDir stampe;
    QString modelli_prima;
    Estratto_form()
    {
        modelli_prima = Sessione_corrente().Area_modelli;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Imposta_oggi(QDate(2025, 6, 30));
        Sessione &s = Sessione_corrente();
        s.Ragione_sociale_ditta = QStringLiteral("FERRAMENTA BELLINI SRL");
        s.Indirizzo_ditta = QStringLiteral("VIA EMILIA 112");
        s.Cap_citta_ditta = QStringLiteral("47121 FORLI'");
        fattura(1, QDate(2025, 3, 10), 1, "F", 1000, 300, 200);
        fattura(7, QDate(2024, 11, 5), 1, "F", 250, 0, 0, true);
        const uint32_t b = fattura(8, QDate(2024, 12, 1), 1, "F", 120, 0, 0, true);
        modifica(fatture24, b, {{"MMCC", 2}, {"SSSS", 3}});
        aggiungi(clienti24, {{"MMCC", 2},
                             {"SSSS", 3},
                             {"RAG_SOC", QStringLiteral("BIANCHI SRL")},
                             {"EMAILFT", QStringLiteral("fatture@bianchi.it")},
                             {"CORTESEFT", QStringLiteral("Sig. Neri")}});
    }
    ~Estratto_form()
    {
        if (FM_SSFATEST)
            FM_SSFATEST->close();
        pump();
        Imposta_oggi({});
        Sessione_corrente().Area_modelli = modelli_prima;
        Sessione_corrente().Posta_smtp = Impostazioni_posta();
    }
    TFM_SSFATEST *apri()
    {
        ui::openForm(FM_SSFATEST);
        pump();
        if (FM_SSFATEST)
            showActive(FM_SSFATEST);
        return FM_SSFATEST;
    }
    void posta(int porta)
    {
        Impostazioni_posta &p = Sessione_corrente().Posta_smtp;
        p = Impostazioni_posta();
        p.Server = QStringLiteral("127.0.0.1");
        p.Porta = porta;
        p.Email = QStringLiteral("amministrazione@bellini.it");
        p.Nome = QStringLiteral("Ferramenta Bellini");
    }
    QString ultimo() const { return servizi.prompts.calls.empty() ? QString() : servizi.prompts.calls.back().text; }
    static QString cella(ui::WorkGrid *g, int riga, const char *campo)
    {
        const int c = g->columnByName(QStringLiteral("DBG_CLI") + QLatin1String(campo));
        return g->model()->index(riga, c).data(Qt::DisplayRole).toString();
    }
    static uint32_t record(ui::WorkGrid *g, int riga)
    {
        return g->model()->index(riga, 0).data(ui::RecNoRole).toUInt();
    }
    static bool scrivi(ui::WorkGrid *g, int riga, const char *campo, const QString &valore)
    {
        const QModelIndex i =
            g->model()->index(riga, g->columnByName(QStringLiteral("DBG_CLI") + QLatin1String(campo)));
        if (!(g->model()->flags(i) & Qt::ItemIsEditable))
            return false;
        g->setCurrentIndex(i);
        const bool ok = g->model()->setData(i, valore, Qt::EditRole);
        pump();
        return ok;
    }
};

// The text of the PDF attached to a received message.
QString testoAllegato(const QByteArray &eml, const QString &nome, const QString &cartella)
{
    const QByteArray segno = "filename=\"" + nome.toLatin1() + "\"\r\n\r\n";
    const qsizetype i = eml.indexOf(segno);
    if (i < 0)
        return {};
    const qsizetype inizio = i + segno.size(), fine = eml.indexOf("\r\n--", inizio);
    QByteArray dati = eml.mid(inizio, fine - inizio);
    dati.replace("\r\n", "");
    const QString file = QDir(cartella).filePath(QStringLiteral("allegato.pdf"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QByteArray::fromBase64(dati));
    f.close();
    return Testo_pdf(file);
}

} // namespace

TEST(FormEstrattoConto, PrintModeStatementsAndList)
{
    Estratto_form p;
    TFM_SSFATEST *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    EXPECT_EQ(f->ME_DATAELAB->date(), QDate(2025, 6, 30));
    EXPECT_TRUE(f->TB_EMAIL->isVisible());
    // An initial number with no final one is refused.
    enterField(f->AE_NUMEROINI, QStringLiteral("5"));
    press(f->AE_NUMEROINI, Qt::Key_F10);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
    EXPECT_FALSE(f->Risultato());
    enterField(f->AE_NUMEROINI, QString());
    // The run moves the progress bar over its customers, back at 0 after.
    int massimo = 0, arrivato = 0;
    QObject::connect(f->ProgressBar, &QProgressBar::valueChanged, [&](int v) {
        massimo = std::max(massimo, f->ProgressBar->maximum());
        arrivato = std::max(arrivato, v);
    });
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    EXPECT_EQ(massimo, 2);
    EXPECT_EQ(arrivato, 2);
    EXPECT_EQ(f->ProgressBar->value(), 0);
    EXPECT_FALSE(f->TB_EMAIL->isVisible());
    EXPECT_TRUE(f->TB_ESTRATTO->isVisible());
    EXPECT_FALSE(f->TB_INVIO->isVisible());
    ui::WorkGrid *g = f->DBG_CLI;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(p.cella(g, 0, "RAG_SOC"), QStringLiteral("BIANCHI SRL"));
    EXPECT_EQ(p.cella(g, 1, "TGEN"), QStringLiteral("1.250,00"));
    EXPECT_EQ(p.cella(g, 1, "INCASSO"), QStringLiteral("500,00"));
    EXPECT_EQ(g->footerText(g->columnByName(QStringLiteral("DBG_CLISALDO"))), QStringLiteral("870,00"));
    EXPECT_EQ(g->footerText(g->columnByName(QStringLiteral("DBG_CLIRAG_SOC"))), QStringLiteral(" Totale Clienti n° 2"));
    // The footers' colours: green under the name and the document amounts,
    // pink under "a scadere", straw under "SALDO".
    struct Piede
    {
        const char *colonna;
        QColor colore;
    } piedi[] = {{"RAG_SOC", QColor(192, 220, 192)},  {"TGEN", QColor(192, 220, 192)},
                 {"INCASSO", QColor(192, 220, 192)},  {"SALDO", QColor(192, 220, 192)},
                 {"ASCADERE", QColor(255, 215, 215)}, {"SALDOTOT", QColor(255, 255, 234)}};
    for (const Piede &x : piedi)
        EXPECT_EQ(g->footerColor(g->columnByName(QStringLiteral("DBG_CLI") + QLatin1String(x.colonna))), x.colore)
            << x.colonna;
    EXPECT_FALSE(g->columnVisible(g->columnByName(QStringLiteral("DBG_CLIEMAILSEL"))));

    // Two customers in one print, each on its own pages numbered from 1;
    // the collection of their documents moves the bar too.
    Stampe_pdf pdf(p.stampe.path());
    massimo = arrivato = 0;
    ASSERT_TRUE(f->TB_ESTRATTOClick());
    EXPECT_GT(massimo, 2);
    EXPECT_EQ(arrivato, massimo);
    EXPECT_EQ(f->ProgressBar->value(), 0);
    ASSERT_EQ(pdf.testi.size(), 1);
    const QString t = pdf.testi[0];
    SCOPED_TRACE(t.toStdString());
    EXPECT_EQ(t.count(QStringLiteral("ESTRATTO CONTO AL 30.06.2025")), 2);
    EXPECT_EQ(t.count(QStringLiteral("Pagina 1 di 1")), 2);
    EXPECT_FALSE(t.contains(QStringLiteral("Pagina 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("BIANCHI SRL")));
    EXPECT_TRUE(t.contains(QStringLiteral("Codice : 1/7")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.250,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Gentile Cliente, Vi preghiamo di controllare")));
    EXPECT_EQ(g->rowCount(), 2); // the list is back

    // One customer switched off: only the other one prints; the header
    // click then switches every row on again (the first was off).
    g->goToRow(0, g->columnByName(QStringLiteral("DBG_CLISELEZIONA")));
    press(g, Qt::Key_Return);
    p.clienti.Refresh();
    Tabella &l = f->Clienti_lista();
    l.Go(p.record(g, 0));
    EXPECT_FALSE(l.GetLogical("SELEZIONA"));
    ASSERT_TRUE(f->TB_ESTRATTOClick());
    ASSERT_EQ(pdf.testi.size(), 2);
    EXPECT_FALSE(pdf.testi[1].contains(QStringLiteral("BIANCHI SRL")));
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("ROSSI SPA")));
    // The select-all under the hourglass with its status texts.
    QStringList stato;
    bool clessidra = false;
    const QMetaObject::Connection ricarica = QObject::connect(g->model(), &QAbstractItemModel::modelReset, [&] {
        if (stato.isEmpty())
            stato << f->SB_INFO->panelText(0) << f->SB_INFO->panelText(1);
        clessidra = clessidra || QGuiApplication::overrideCursor() != nullptr;
    });
    f->Seleziona_tutti();
    QObject::disconnect(ricarica);
    EXPECT_EQ(stato, (QStringList{QStringLiteral(" Selezione in corso."), QStringLiteral(" Attendere ...")}));
    EXPECT_TRUE(clessidra);
    l.Go(p.record(g, 0));
    EXPECT_TRUE(l.GetLogical("SELEZIONA"));

    // Nothing selected: the check says so and the button comes back.
    f->Seleziona_tutti();
    p.servizi.prompts.calls.clear();
    EXPECT_FALSE(f->TB_ESTRATTOClick());
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Clienti non selezionati. Impossibile proseguire."));
    EXPECT_TRUE(f->TB_ESTRATTO->isVisible());
    EXPECT_EQ(g->rowCount(), 2);
    f->Seleziona_tutti();

    // The customer list; the grid given back under the hourglass.
    QString ripristino;
    bool clessidra_lista = false;
    g->clearFocus();
    EventSpy entrata(g, QEvent::FocusIn, [&] {
        ripristino = f->SB_INFO->panelText(0);
        clessidra_lista = QGuiApplication::overrideCursor() != nullptr;
    });
    ASSERT_TRUE(f->TB_LISTAClick());
    EXPECT_EQ(ripristino, QStringLiteral(" Ripristino griglia in corso ..."));
    EXPECT_TRUE(clessidra_lista);
    ASSERT_EQ(pdf.testi.size(), 3);
    EXPECT_TRUE(pdf.testi[2].contains(QStringLiteral("ESTRATTO CONTO CLIENTI - LISTA")));
    EXPECT_TRUE(pdf.testi[2].contains(QStringLiteral("1.370,00")));

    // F4: back to the selection.
    press(g, Qt::Key_F4);
    EXPECT_FALSE(f->Risultato());
    EXPECT_EQ(l.RecCount(), 0u);
}

TEST(FormEstrattoConto, StatusChoiceAndEntryOnACustomer)
{
    Estratto_form p;
    Tabella tipostat;
    apriTabella(tipostat, QStringLiteral("TIPOSTAT"));
    aggiungi(tipostat, {{"CODICE", QStringLiteral("A")}, {"DESC", QStringLiteral("Attivo")}});
    modifica(p.clienti24, 2, {{"STATUS", QStringLiteral("A")}});
    TFM_SSFATEST *f = p.apri();
    ASSERT_NE(f, nullptr);
    f->BTR_STATUSClick(1);
    QTreeWidget *t = f->dxTL_STA;
    // The band caption says what is chosen; the tick column keeps its own.
    EXPECT_EQ(f->LB_BANDA_STA->text(), QStringLiteral("selezione STATUS"));
    EXPECT_EQ(t->headerItem()->text(0), QStringLiteral("sel."));
    ASSERT_EQ(t->topLevelItemCount(), 3);
    EXPECT_EQ(t->topLevelItem(2)->text(2), QStringLiteral("ATTIVO"));
    EXPECT_EQ(t->topLevelItem(0)->checkState(0), Qt::Checked);
    // A click on a node's description ticks it and unticks "tutti"; Enter
    // on "senza codice" ticks it, a second Enter unticks it again.
    ASSERT_TRUE(t->hasFocus());
    windowClick(t->viewport(), t->visualItemRect(t->topLevelItem(2)).center());
    EXPECT_EQ(t->topLevelItem(2)->checkState(0), Qt::Checked);
    EXPECT_EQ(t->topLevelItem(0)->checkState(0), Qt::Unchecked);
    t->setCurrentItem(t->topLevelItem(1));
    windowKey(t, Qt::Key_Return);
    EXPECT_EQ(t->topLevelItem(1)->checkState(0), Qt::Checked);
    windowKey(t, Qt::Key_Return);
    EXPECT_EQ(t->topLevelItem(1)->checkState(0), Qt::Unchecked);
    // Leaving the tree confirms the choice.
    focusOn(f->TB_ESCSTA);
    pump();
    EXPECT_FALSE(f->dxTS_STACAT->isVisible());
    EXPECT_EQ(f->ED_STATUS->text(), QStringLiteral("A |"));
    EXPECT_TRUE(f->ED_STATUS->hasFocus());
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    ASSERT_EQ(f->DBG_CLI->rowCount(), 1);
    EXPECT_EQ(p.cella(f->DBG_CLI, 0, "RAG_SOC"), QStringLiteral("BIANCHI SRL"));

    // From a document form: that customer's open documents at once.
    f->Apri_cliente(1, 7);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    ASSERT_EQ(f->DBG_CLI->rowCount(), 1);
    EXPECT_EQ(p.cella(f->DBG_CLI, 0, "SALDOTOT"), QStringLiteral("750,00"));
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("LB_D_CLIENTE"))->text(), QStringLiteral("ROSSI SPA"));
}

// The agent by its record: a live one shows its name, a deleted one opens
// the agents' list on the first agent; the list's choice fills both.
TEST(FormEstrattoConto, AgentByItsRecordNumber)
{
    Estratto_form p;
    Tabella agenti;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    aggiungi(agenti, {{"CODICE", 1}, {"NOMINATIVO", QStringLiteral("ANTONELLI MARIO")}});
    aggiungi(agenti, {{"CODICE", 2}, {"NOMINATIVO", QStringLiteral("BIANCHI LUCA")}});
    aggiungi(agenti, {{"CODICE", 3}, {"NOMINATIVO", QStringLiteral("ZANON ANNA")}});
    agenti.Go(2);
    ASSERT_TRUE(agenti.Rlock(2));
    agenti.Delete();
    agenti.Commit();
    agenti.Unlock(2);
    int liste = 0;
    uint32_t posizione = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &l) {
        ++liste;
        EXPECT_EQ(l.titolo, QStringLiteral("Agenti"));
        posizione = t.Eof() ? 0 : t.RecNo();
        t.Go(3);
        return 3;
    };
    TFM_SSFATEST *f = p.apri();
    ASSERT_NE(f, nullptr);
    enterField(f->AE_COD_AGE, QStringLiteral("1"));
    EXPECT_EQ(f->LB_D_COD_AGE->text(), QStringLiteral("ANTONELLI MARIO"));
    EXPECT_EQ(liste, 0);
    // The deleted 2: the list on the first agent, not past the deleted one.
    enterField(f->AE_COD_AGE, QStringLiteral("2"));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(posizione, 1u);
    EXPECT_EQ(f->AE_COD_AGE->text(), QStringLiteral("3"));
    EXPECT_EQ(f->LB_D_COD_AGE->text(), QStringLiteral("ZANON ANNA"));
    Ganci_lib().liste.lista = nullptr;
}

// The window opens sized for the selections: the list of the run takes
// the room its rows need, as far as the screen goes, without maximising.
TEST(FormEstrattoConto, TheListGrowsTheWindowForItsRows)
{
    Estratto_form p;
    for (int n = 1; n <= 17; ++n) {
        const uint32_t r = p.fattura(100 + n, QDate(2025, 4, 1), 1, "F", 10.0 * n, 0);
        modifica(p.fatture, r, {{"MMCC", 3}, {"SSSS", n}});
        aggiungi(p.clienti,
                 {{"MMCC", 3}, {"SSSS", n}, {"RAG_SOC", QStringLiteral("CLIENTE %1").arg(n, 2, 10, QLatin1Char('0'))}});
    }
    TFM_SSFATEST *f = p.apri();
    ASSERT_NE(f, nullptr);
    const int prima = f->height();
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    pump();
    ui::WorkGrid *g = f->DBG_CLI;
    ASSERT_EQ(g->rowCount(), 19);
    EXPECT_FALSE(f->isMaximized());
    const int righe_viste = g->viewport()->height() / g->sizeHintForRow(0);
    const int spazio = f->screen()->availableGeometry().height();
    // Every row in sight, or the window as tall as the screen allows.
    EXPECT_TRUE(righe_viste >= 19 || f->frameGeometry().height() >= spazio)
        << righe_viste << " rows in " << f->frameGeometry().height() << " of " << spazio;
    EXPECT_GT(f->height(), prima);
}

TEST(FormEstrattoConto, MailsOneStatementPerCustomer)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Estratto_form p;
    p.posta(server.porta);
    TFM_SSFATEST *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(QFile::exists(File_mail_estratto())); // written with its defaults at show
    press(f->ME_DATAELAB, Qt::Key_F11);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    ASSERT_TRUE(f->Modo_email());
    EXPECT_TRUE(f->TB_INVIO->isVisible());
    ui::WorkGrid *g = f->DBG_CLI;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(p.cella(g, 0, "EMAILSEL"), QStringLiteral("fatture@bianchi.it"));
    EXPECT_EQ(p.cella(g, 0, "ALTRE"), QStringLiteral("*"));
    Tabella &l = f->Clienti_lista();
    // ROSSI has no address: it cannot be switched on until one is typed.
    f->Commuta_selezione(p.record(g, 1));
    EXPECT_EQ(p.ultimo(),
              QStringLiteral("ATTENZIONE ! Email errata o non specificata. Impossibile selezionare il Cliente."));
    EXPECT_FALSE(p.scrivi(g, 1, "EMAILSEL", QStringLiteral("rossi@rossi.it\r\nBcc: spia@altrove.it")));
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Email errata o non specificata."));
    EXPECT_TRUE(p.scrivi(g, 1, "EMAILSEL", QStringLiteral(" Rossi@Rossi.it ")));
    EXPECT_TRUE(p.scrivi(g, 1, "CORTESESEL", QStringLiteral("Dott. Rossi")));
    l.Go(p.record(g, 1));
    EXPECT_EQ(l.GetTrimString("EMAILSEL"), QStringLiteral("rossi@rossi.it"));
    f->Commuta_selezione(p.record(g, 1));
    l.Go(p.record(g, 1));
    ASSERT_TRUE(l.GetLogical("SELEZIONA"));

    p.servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->TB_INVIOClick()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p.ultimo(), QStringLiteral("Invio E-Mail Terminato."));
    ASSERT_EQ(server.ricevuti(), 2);
    const QByteArray m1 = server.messaggio(1), m2 = server.messaggio(2);
    EXPECT_EQ(server.destinatari(1), QStringList{QStringLiteral("fatture@bianchi.it")});
    EXPECT_TRUE(m1.contains("Subject: Estratto Conto\r\n")) << m1.left(800).toStdString();
    EXPECT_TRUE(m1.contains("Alla cortese attenzione di Sig. Neri\r\n\r\nEstratto Conto.\r\n"));
    EXPECT_TRUE(m1.contains("FERRAMENTA BELLINI SRL\r\nVIA EMILIA 112\r\n47121 FORLI'\r\n"));
    // Each PDF holds its own customer's statement only.
    const QString a1 = testoAllegato(m1, QStringLiteral("Estratto Conto 00020003.PDF"), p.stampe.path());
    EXPECT_TRUE(a1.contains(QStringLiteral("BIANCHI SRL"))) << a1.toStdString();
    EXPECT_TRUE(a1.contains(QStringLiteral("120,00")));
    EXPECT_FALSE(a1.contains(QStringLiteral("ROSSI")));
    const QString a2 = testoAllegato(m2, QStringLiteral("Estratto Conto 00010007.PDF"), p.stampe.path());
    EXPECT_TRUE(a2.contains(QStringLiteral("ROSSI SPA"))) << a2.toStdString();
    EXPECT_TRUE(a2.contains(QStringLiteral("750,00")));
    EXPECT_TRUE(m2.contains("Alla cortese attenzione di Dott. Rossi\r\n"));
    // Sent rows: marked, off, and locked against changes.
    for (int r = 0; r < 2; ++r) {
        l.Go(p.record(g, r));
        EXPECT_TRUE(l.GetLogical("INVIATA"));
        EXPECT_FALSE(l.GetLogical("SELEZIONA"));
    }
    f->Commuta_selezione(p.record(g, 0));
    l.Go(p.record(g, 0));
    EXPECT_FALSE(l.GetLogical("SELEZIONA"));
    EXPECT_FALSE(p.scrivi(g, 0, "EMAILSEL", QStringLiteral("altro@bianchi.it")));
}

// The e-mail menu on Enter in the "email" cell: the customer's addresses,
// the first highlighted; the one chosen is stored as the record holds it,
// with its person.
TEST(FormEstrattoConto, TheMailMenuStoresTheChosenAddressAsItStands)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Estratto_form p;
    modifica(p.clienti24, 2,
             {{"EMAILPR", QStringLiteral("Pratiche@Bianchi.IT")}, {"CORTESEPR", QStringLiteral("Avv. Verdi")}});
    p.posta(server.porta);
    TFM_SSFATEST *f = p.apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F11);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    ui::WorkGrid *g = f->DBG_CLI;
    ASSERT_EQ(p.cella(g, 0, "EMAILSEL"), QStringLiteral("fatture@bianchi.it"));
    Tabella &l = f->Clienti_lista();
    l.Go(p.record(g, 0));
    const bool selezionata = l.GetLogical("SELEZIONA");
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, g->columnByName(QStringLiteral("DBG_CLIEMAILSEL"))));
    QStringList voci;
    QString evidenziata;
    QTimer::singleShot(0, [&] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!m)
            return;
        for (QAction *a : m->actions())
            voci << a->text();
        if (m->activeAction())
            evidenziata = m->activeAction()->text();
        press(m, Qt::Key_Down);
        press(m, Qt::Key_Return);
    });
    press(g, Qt::Key_Return);
    pump();
    const QStringList attese = {QStringLiteral("fatture@bianchi.it  < alla c.a. Sig. Neri >"),
                                QStringLiteral("Pratiche@Bianchi.IT  < alla c.a. Avv. Verdi >")};
    EXPECT_EQ(voci, attese);
    EXPECT_EQ(evidenziata, attese.at(0));
    l.Go(p.record(g, 0));
    EXPECT_EQ(l.GetTrimString("EMAILSEL"), QStringLiteral("Pratiche@Bianchi.IT"));
    EXPECT_EQ(l.GetTrimString("CORTESESEL"), QStringLiteral("Avv. Verdi"));
    EXPECT_EQ(l.GetLogical("SELEZIONA"), selezionata); // the mark is left as it was
}

TEST(FormEstrattoConto, RefusalsBeforeAnyConnection)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Estratto_form p;
    p.posta(server.porta);
    TFM_SSFATEST *f = p.apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F11);
    ASSERT_TRUE(f->Risultato());
    Tabella &l = f->Clienti_lista();
    // An address with a comma that reached the row some other way.
    l.Go(f->DBG_CLI->model()->index(1, 0).data(ui::RecNoRole).toUInt());
    l.ReplaceString("EMAILSEL", QStringLiteral("rossi@rossi.it,spia@altrove.it"));
    l.ReplaceLogical("SELEZIONA", true);
    l.Commit();
    EXPECT_FALSE(f->TB_INVIOClick());
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE !\n\nCliente : ROSSI SPA  1/7\n\nEmail non specificata o errata. "
                                         "Impossibile proseguire."));
    EXPECT_EQ(server.ricevuti(), 0);

    // The mail texts file deleted while the form is open.
    l.Go(f->DBG_CLI->model()->index(1, 0).data(ui::RecNoRole).toUInt());
    l.ReplaceLogical("SELEZIONA", false);
    l.Commit();
    ASSERT_TRUE(QFile::remove(File_mail_estratto()));
    p.servizi.prompts.answers = {ui::IDYES};
    EXPECT_FALSE(f->TB_INVIOClick());
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE !\n\nFile \"MailECVorn.ini\" per generazione messaggio Email non "
                                         "inizializzato.\n\nImpossibile inviare i documenti."));
    EXPECT_EQ(server.ricevuti(), 0);

    // An incomplete account.
    Crea_mail_estratto();
    Sessione_corrente().Posta_smtp.Nome.clear();
    p.servizi.prompts.answers = {ui::IDYES};
    EXPECT_FALSE(f->TB_INVIOClick());
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Dati setup Email incompleti"));
    EXPECT_EQ(server.ricevuti(), 0);
}

TEST(FormEstrattoConto, AStatementFileThatCannotBeWrittenThenTheNextCustomer)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Estratto_form p;
    modifica(p.clienti, 1, {{"EMAILEC", QStringLiteral("rossi@rossi.it")}});
    p.posta(server.porta);
    TFM_SSFATEST *f = p.apri();
    ASSERT_NE(f, nullptr);
    // A folder where BIANCHI's statement file should go.
    const QString bloccato =
        QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("Estratto Conto 00020003.PDF"));
    ASSERT_TRUE(QDir().mkpath(bloccato));
    press(f->ME_DATAELAB, Qt::Key_F11);
    ASSERT_TRUE(f->Risultato());
    p.servizi.prompts.answers = {ui::IDYES, 2}; // send; "Passa al cliente successivo"
    EXPECT_TRUE(f->TB_INVIOClick());
    const QStringList testi = p.servizi.prompts.texts();
    EXPECT_TRUE(testi.contains(QStringLiteral("ATTENZIONE !\n\nCliente BIANCHI SRL\n\nErrore nella creazione del "
                                              "documento da inviare.\n\nCosa fare ?")))
        << testi.join(u'|').toStdString();
    EXPECT_EQ(server.ricevuti(), 1);
    EXPECT_EQ(server.destinatari(1), QStringList{QStringLiteral("rossi@rossi.it")});
    Tabella &l = f->Clienti_lista();
    l.Go(p.record(f->DBG_CLI, 0));
    EXPECT_FALSE(l.GetLogical("INVIATA")); // BIANCHI stays chosen and unmarked
    EXPECT_TRUE(l.GetLogical("SELEZIONA"));
    QDir(bloccato).removeRecursively();
}

TEST(FormEstrattoConto, ARefusedLoginSendsNothing)
{
    Raccolta_smtp server; // a free port for the refusing server below
    Estratto_form p;
    Smtp_con_accesso peer(QStringLiteral("mario"), QStringLiteral("giusta"));
    const int porta = peer.porta;
    ASSERT_GT(porta, 0);
    p.posta(porta);
    Impostazioni_posta &a = Sessione_corrente().Posta_smtp;
    a.Autenticazione = 1;
    a.Account = QStringLiteral("mario");
    a.Password = QStringLiteral("sbagliata");
    TFM_SSFATEST *f = p.apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F11);
    ASSERT_TRUE(f->Risultato());
    p.servizi.prompts.answers = {ui::IDYES};
    EXPECT_FALSE(f->TB_INVIOClick());
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE !\n\nMessaggio di errore dal server di posta : \n\nUtente non "
                                         "autenticato.\n\nImpossibile inviare il documento."));
    Tabella &l = f->Clienti_lista();
    l.Go(p.record(f->DBG_CLI, 0));
    EXPECT_FALSE(l.GetLogical("INVIATA"));
}

// Esc during a transfer: the send stops and the server gets nothing.
TEST(FormEstrattoConto, EscDuringTheTransferStopsIt)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Estratto_form p;
    p.posta(server.porta);
    QFile pdf(p.stampe.filePath(QStringLiteral("Estratto Conto 00010007.PDF")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(QByteArray(200000, 'x'));
    pdf.close();
    Crea_mail_estratto();
    Mail_estratto m;
    ASSERT_TRUE(Leggi_mail_estratto(m));
    QString errato, errore;
    const net::Messaggio_posta msg = Messaggio_estratto(m, Sessione_corrente().Posta_smtp, QStringLiteral("r@rossi.it"),
                                                        QString(), pdf.fileName(), errato);
    ASSERT_TRUE(errato.isEmpty());
    Invio_estratto invio;
    long long ultimo_totale = 0;
    invio.previsto = 202000;
    invio.avanzamento = [&](long long, long long totale) { ultimo_totale = totale; };
    invio.abbandona = [] { return true; };
    EXPECT_NE(Invia_messaggio_estratto(Sessione_corrente().Posta_smtp, msg, invio, errore), net::SmtpResult::Ok);
    EXPECT_EQ(server.ricevuti(), 0);
    invio.abbandona = [] { return false; };
    EXPECT_EQ(Invia_messaggio_estratto(Sessione_corrente().Posta_smtp, msg, invio, errore), net::SmtpResult::Ok)
        << errore.toStdString();
    EXPECT_EQ(server.ricevuti(), 1);
    EXPECT_GT(ultimo_totale, 0);
    // A sender with a line break never reaches a header.
    Impostazioni_posta cattivo = Sessione_corrente().Posta_smtp;
    cattivo.Email = QStringLiteral("a@b.it\r\nBcc: spia@altrove.it");
    Messaggio_estratto(m, cattivo, QStringLiteral("r@rossi.it"), QString(), pdf.fileName(), errato);
    EXPECT_EQ(errato, cattivo.Email);
}

// Esc while the selected rows are checked asks to leave, and Yes prints
// nothing; the designer on the statement's template clears the form.
TEST(FormEstrattoConto, EscDuringTheCheckAndTheDesigner)
{
    Estratto_form p;
    TFM_SSFATEST *f = p.apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    Stampe_pdf pdf(p.stampe.path());
    QApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    p.servizi.prompts.answers = {ui::IDYES};
    EXPECT_FALSE(f->TB_ESTRATTOClick());
    EXPECT_EQ(p.ultimo(), QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
    EXPECT_EQ(p.servizi.prompts.calls.back().caption, QStringLiteral(" Estratto Conto "));
    EXPECT_TRUE(pdf.testi.isEmpty());
    EXPECT_TRUE(f->TB_ESTRATTO->isVisible());
    // Answered No: the print goes on.
    QApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    p.servizi.prompts.answers = {ui::IDNO};
    EXPECT_TRUE(f->TB_ESTRATTOClick());
    EXPECT_EQ(pdf.testi.size(), 1);

    ASSERT_FALSE(f->JvImageSquare1->isHidden());
    driveModal({[](QWidget *m) { m->close(); }});
    f->JvImageSquare1Click();
    EXPECT_FALSE(f->Risultato());
}
