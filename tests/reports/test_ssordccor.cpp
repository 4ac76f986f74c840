// The customer order confirmations on the real widgets: the selection into
// the list with each order's check (customer, lines, model) and its
// recipient, the marks and their colours, the reprint through the causal's
// model (three lines of 0,10 at 22 %: 0,07 on their sum), the PDF files
// named and filed by order date, the mail through a real SMTP server sent
// once over two runs (an invalid address skipped, a courtesy name carrying
// a header left in the body), the recipient popup and the orders handed
// over by the web-orders import.

#include "reports/ordini/u_ssordccor.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/posta/posta.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/smtp_raccolta.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// The one date of the orders and of their lines. The test paths depend on it: year 2025 gives the
// "2025" folder and the "25_" file prefix, March gives the folder "Marzo". Another date needs
// cartella_pdf() and pdf() changed with it.
const QDate kData(2025, 3, 5);

// One complete environment per test: work area, scripted answers, temporary folders and the form.
// The form is declared last and so is destroyed first, while the area, the prompts and the folders
// still exist.
struct Ambiente_conferme
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    QTemporaryDir stampe, documenti;
    Modelli_prova modelli{{QStringLiteral("ORDINE CLIENTE EMAIL.htm")}};
    // Empty after release(): conferma(), cella(), valore() and vai() all go through it and cannot
    // be called from then on.
    std::unique_ptr<TFM_SSORDCCOR> f;

    // The order of the steps counts: the tables are filled first, then the session is set, and
    // only then is the form created and shown, so that it starts on complete data.
    Ambiente_conferme()
    {
        Tabella ditta, clienti, condpag, causamag, modelli_t, ordcli, ordmovc, tab_iva;
        apriTabella(ditta, QStringLiteral("DITTA"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(condpag, QStringLiteral("CONDPAG"));
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(modelli_t, QStringLiteral("MODELLI"));
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        apriTabella(tab_iva, QStringLiteral("TAB_IVA"));
        aggiungi(ditta, {{"DI_RAGIONE", "ROSSI SRL"}, {"DI_ANNOLAV", 2025}});
        aggiungi(tab_iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}, {"DESCRIZION", "IVA 22%"}});
        aggiungi(condpag, {{"PAGAMENTO", "RIMESSA DIRETTA"}});
        // The causal names its model in lower case while MODELLI holds "ORDCLI"; its orders are
        // still selected and printed, so the lookup must go on ignoring case.
        aggiungi(causamag, {{"CODICE", 1}, {"DESC", "ORDINE CLIENTE"}, {"TIPO", "O"}, {"MODULO", "ordcli"}});
        aggiungi(causamag, {{"CODICE", 2}, {"DESC", "ORDINE WEB"}, {"TIPO", "O"}});
        aggiungi(modelli_t, {{"NOME", "ORDCLI"}, {"DESC", "Conferma ordine cliente"}});
        // The four customers keep their address in different ways: EMAIL with capitals, EMAILPR
        // with a courtesy name, a text that is no address, EMAILFT with a courtesy name. The
        // expected recipients, popup entries and mails in the tests follow from these rows.
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", "Rossi srl"}, {"EMAIL", "Info@Rossi.it"}});
        aggiungi(clienti, {{"MMCC", 40},
                           {"SSSS", 2},
                           {"RAG_SOC", "Bianchi spa"},
                           {"EMAILPR", "pr@bianchi.it"},
                           {"CORTESEPR", "Ufficio acquisti"}});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 3}, {"RAG_SOC", "Neri sas"}, {"EMAIL", "neri at neri"}});
        // A CR LF in a mail header starts a new header line, so this name copied there as it
        // stands would add a second recipient. The mail test looks for that.
        aggiungi(clienti, {{"MMCC", 40},
                           {"SSSS", 4},
                           {"RAG_SOC", "Gialli snc"},
                           {"EMAILFT", "gialli@gialli.it"},
                           {"CORTESEFT", "Mario\r\nBcc: spia@altro.it"}});
        // Writes one order header and as many equal lines as asked, none for 0. Orders are created
        // in number order, so record n of ORDCLI is order n and record 1 of ORDMOVC is the first
        // line of order 1; later tests address the records by these numbers.
        auto ordine = [&](int n, int ssss, int causale, int righe) {
            aggiungi(ordcli, {{"NUMERO", n},
                              {"DATA", kData},
                              {"CODCAUSA", causale},
                              {"MMCC", 40},
                              {"SSSS", ssss},
                              {"PAGAMENTO", 1},
                              {"DESTI_CONS", "Magazzino"}});
            for (int d = 1; d <= righe; ++d)
                aggiungi(ordmovc, {{"NUMERO", n},
                                   {"DATA", kData},
                                   {"DETTAGLIO", d},
                                   {"TIPO", "A"},
                                   {"ARTICOLO", "VITE"},
                                   {"DESC", "Vite zincata"},
                                   {"UM", "PZ"},
                                   {"IVA", "22"},
                                   {"QTAORD", 1},
                                   {"PREZZO", 0.10},
                                   {"IMPORTO", 0.10}});
        };
        // Arguments are number, customer, causal and lines: order 1 is for customer 1 with causal
        // 1 and three lines, 0,30 in all before VAT.
        ordine(1, 1, 1, 3);
        ordine(2, 2, 1, 1);
        ordine(3, 9, 1, 0); // no customer and no lines: the later check is told
        ordine(4, 3, 1, 1);
        ordine(5, 4, 1, 1);
        ordine(6, 1, 2, 1); // its causal names no model
        // EXPECT and not ASSERT: the fatal GoogleTest macros return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(Modello_stampa(QStringLiteral("ORDCLI"), QStringLiteral("ORDINE_CLIENTE.rtm")));
        Sessione &s = Sessione_corrente();
        // The PDF files go under this folder, in a subfolder named by the VAT number set on the
        // next line; cartella_pdf() builds the same path.
        s.Area_xmlpdf = documenti.path();
        s.Partita_iva_ditta = QStringLiteral("01234567890");
        f = std::make_unique<TFM_SSORDCCOR>();
        f->show();
        pump();
    }
    // The session outlives the test, so what the constructor and posta() put there is taken out
    // again for the next one. This body runs before the members are destroyed, with the form still
    // alive unless a test released it.
    ~Ambiente_conferme()
    {
        Sessione &s = Sessione_corrente();
        s.Posta_smtp = Impostazioni_posta();
        s.Area_xmlpdf.clear();
        s.Partita_iva_ditta.clear();
    }
    // Points the session's mail settings at a local port: a collecting server's, or a closed one
    // to make sending fail. The settings are first put back to their defaults, so nothing is left
    // of an earlier setup. To be called before the run that mails.
    void posta(int porta)
    {
        Impostazioni_posta &p = Sessione_corrente().Posta_smtp;
        p = Impostazioni_posta();
        p.Server = QStringLiteral("127.0.0.1");
        p.Porta = porta;
        p.Email = QStringLiteral("ordini@rossi.it");
        p.Nome = QStringLiteral("Rossi srl");
    }
    // Starts the selection as the user does, with F10 from the first date field, then lets the
    // pending events run. It does not check the outcome: the caller looks at Risultato() or at the
    // last message.
    void conferma()
    {
        press(f->ME_DATAINI, Qt::Key_F10);
        pump();
    }
    // The text of the latest prompt, or an empty string when there was none, so that a failed
    // comparison reports a difference instead of reading past an empty list.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Reads a cell as the grid shows it, without the blanks around it; valore() instead takes the
    // value held in the row, which is what the logical fields need.
    QString cella(int riga, const char *campo) const
    {
        Lista_selezione *l = f->Lista();
        return l->griglia->gridModel()->index(riga, l->Colonna(QString::fromLatin1(campo))).data().toString().trimmed();
    }
    QVariant valore(int riga, const char *campo) const
    {
        Lista_selezione *l = f->Lista();
        return l->Righe().row(riga).values.at(size_t(l->Colonna(QString::fromLatin1(campo))));
    }
    // Makes a row current. The double click and the recipient popup take no row argument and work
    // on the current one, so this comes before them.
    void vai(int riga)
    {
        ui::DataGrid *g = f->Lista()->griglia;
        g->setCurrentIndex(g->gridModel()->index(riga, 1));
    }
    QString cartella_pdf() const
    {
        return QDir(documenti.path()).filePath(QStringLiteral("01234567890/2025/PDF/ORDINI_CLIENTI/Marzo"));
    }
    // The number is padded with zeros to six digits: order 1 is looked for as
    // "25_000001_ordine_cliente.pdf". A missing file or folder gives false.
    bool pdf(int numero) const
    {
        return QFileInfo(QDir(cartella_pdf())
                             .filePath(QStringLiteral("25_%1_ordine_cliente.pdf").arg(numero, 6, 10, QLatin1Char('0'))))
            .isFile();
    }
};

TEST(Ssordccor, SelectionChecksAndMarks)
{
    Ambiente_conferme a;
    TFM_SSORDCCOR &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // The buttons follow the page: only the confirm button before the selection, print and mail
    // once the list is there. F4 at the end of the test brings the first state back.
    EXPECT_FALSE(f.TB_STAMPA->isVisible());
    EXPECT_TRUE(f.TB_CONF->isVisible());
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.dxTS_LISTA);
    EXPECT_FALSE(f.DX_DOCUMENTO->isTabVisible(0));
    EXPECT_TRUE(f.TB_STAMPA->isVisible());
    EXPECT_TRUE(f.TB_EMAIL->isVisible());
    EXPECT_FALSE(f.TB_CONF->isVisible());
    // Order 6 has no model: not selected.
    ASSERT_EQ(f.Lista()->Righe().rowCount(), 5);
    QStringList numeri, errori, email, cortesi;
    for (int r = 0; r < 5; ++r) {
        numeri << a.cella(r, "NUMERO");
        errori << a.cella(r, "ERRORE");
        email << a.cella(r, "EMAIL");
        cortesi << a.cella(r, "CORTESE");
    }
    EXPECT_EQ(numeri, (QStringList{"1", "2", "3", "4", "5"}));
    // Row r holds order r + 1, so the refused order 3 is row 2 here and in the loops below. Order
    // 4's unusable address is not an error at this point: the order can still be printed.
    EXPECT_EQ(errori, (QStringList{"", "", "ordine senza dettagli", "", ""}));
    EXPECT_EQ(email, (QStringList{"info@rossi.it", "pr@bianchi.it", "", "neri at neri", "gialli@gialli.it"}));
    EXPECT_EQ(cortesi.value(1), QStringLiteral("Ufficio acquisti"));
    EXPECT_EQ(a.cella(0, "DESCCLI"), QStringLiteral("Rossi srl"));
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(a.valore(r, "SELEZIONA").toBool(), r != 2) << r;
    // The refused order light red in its first columns, the others plain.
    ui::DataGrid *g = f.Lista()->griglia;
    // A row without a colour of its own returns an empty variant, which converts to an invalid
    // QColor; that is how "plain" is recognised below.
    EXPECT_EQ(g->gridModel()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(251, 213, 202));
    EXPECT_FALSE(g->gridModel()->index(0, 1).data(Qt::BackgroundRole).value<QColor>().isValid());

    // A refused order cannot be marked; another is switched, stored in the list.
    a.vai(2);
    f.DBG_ORDDblClick();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare Ordini con errori."));
    a.vai(1);
    f.DBG_ORDDblClick();
    EXPECT_FALSE(a.valore(1, "SELEZIONA").toBool());
    {
        // The list's work table is opened again from disk: the mark must have been written there
        // and not only changed in the grid. Record 2 is order 2, and its lock must be gone after
        // the switch.
        Tabella l;
        ASSERT_TRUE(
            Apri_file_tabella(l, false, QStringLiteral("_ORCSTA.DBF"), {}, Sessione_corrente().Area_comune_2, true));
        l.Go(2);
        EXPECT_EQ(l.GetInteger("NUMERO"), 2);
        EXPECT_FALSE(l.GetLogical("SELEZIONA"));
        EXPECT_FALSE(l.Locked(2));
    }
    // "Diseleziona tutti", then "Seleziona tutti": the refused one stays out.
    a.servizi.prompts.answers = {2};
    f.TB_SELORDClick();
    for (int r = 0; r < 5; ++r)
        EXPECT_FALSE(a.valore(r, "SELEZIONA").toBool()) << r;
    a.servizi.prompts.answers = {1};
    f.TB_SELORDClick();
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(a.valore(r, "SELEZIONA").toBool(), r != 2) << r;
    // F4 back to the selection.
    press(g, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(f.TB_CONF->isVisible());
}

TEST(Ssordccor, SelectionChecksOfTheFields)
{
    Ambiente_conferme a;
    TFM_SSORDCCOR &f = *a.f;
    // From 4 to 2 is a reversed range. Azzera_variabili() comes before each following case,
    // otherwise the wrong value left in a field would stop the next selection with the earlier
    // message.
    f.AE_NUMEROINI->setText(QStringLiteral("4"));
    f.AE_NUMEROFIN->setText(QStringLiteral("2"));
    a.conferma();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
    f.Azzera_variabili();
    f.ME_DATAFIN->setDateText(ui::DateEdit::kEmpty);
    a.conferma();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    f.Azzera_variabili();
    // The fields are valid here but no order matches, so the refusal comes from the search and
    // Risultato() stays false.
    f.ED_SIGLA->setText(QStringLiteral("ZZ"));
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nOrdini inesistenti con le selezioni impostate."));
    // A customer chosen: only that customer's orders.
    f.Azzera_variabili();
    f.AE_MMCC->setText(QStringLiteral("40"));
    f.AE_SSSS->setText(QStringLiteral("2"));
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    EXPECT_EQ(f.Lista()->Righe().rowCount(), 1);
    EXPECT_EQ(a.cella(0, "NUMERO"), QStringLiteral("2"));
}

// A field is checked when left with Enter or Tab, not by the mouse.
TEST(Ssordccor, FieldsAreCheckedWhenLeftWithEnterOrTab)
{
    Ambiente_conferme a;
    TFM_SSORDCCOR &f = *a.f;
    // How the field is left and the description then expected: empty for the mouse, the causal's
    // text for the two keys.
    struct Caso
    {
        int tasto; // 0: the focus moved by the mouse
        const char *descrizione;
    };
    for (const Caso &c : {Caso{0, ""}, Caso{Qt::Key_Tab, "ORDINE CLIENTE"}, Caso{Qt::Key_Return, "ORDINE CLIENTE"}}) {
        // Clears the field and the description left by the previous case; without it the Return
        // case would pass on the text found by Tab.
        f.Azzera_variabili();
        pump();
        focusOn(f.AE_CODCAUSA);
        type(f.AE_CODCAUSA, QStringLiteral("1"));
        // Focus is moved directly with the mouse reason and no key event, so a check tied to the
        // keys has nothing to start it.
        if (c.tasto == 0)
            f.ED_SIGLA->setFocus(Qt::MouseFocusReason);
        else
            press(f.AE_CODCAUSA, c.tasto);
        pump();
        EXPECT_EQ(f.LB_D_CAUSALE->text(), QString::fromLatin1(c.descrizione)) << c.tasto;
    }
}

TEST(Ssordccor, EscDuringTheCheckAsks)
{
    // No goes on to the list; Yes leaves it and resets.
    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(risposta);
        Ambiente_conferme a;
        a.servizi.prompts.answers = {risposta};
        // The key is posted, not sent, so that it waits in the queue until events are processed
        // and reaches the form once the check is running. Qt takes ownership of the event and
        // deletes it.
        QApplication::postEvent(a.f->ME_DATAINI, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        a.conferma();
        ASSERT_FALSE(a.servizi.prompts.calls.empty());
        EXPECT_EQ(a.servizi.prompts.calls.at(0).text, QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
        EXPECT_EQ(a.f->Risultato(), risposta == ui::IDNO);
    }
}

TEST(Ssordccor, ReprintOfTheMarkedOrders)
{
    Ambiente_conferme a;
    TFM_SSORDCCOR &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    a.vai(1);
    f.DBG_ORDDblClick(); // order 2 out
    // Collects the text of the prints made from here on, one entry per print and not per order:
    // the three marked orders give a single entry.
    Stampe_pdf stampe(a.stampe.path());
    f.TB_STAMPAClick();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    // Orders 1, 4 and 5 in one print; order 1's three lines of 0,10: VAT
    // 0,07 on 0,30 (each line's 0,022 would sum 0,06).
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("22,00%\\s+0,30\\s+0,07")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("0,06")));
    EXPECT_EQ(t.count(QStringLiteral("Rossi srl")) >= 1, true);
    // Bianchi is the customer of order 2, the one just unmarked.
    EXPECT_FALSE(t.contains(QStringLiteral("Bianchi spa")));
    EXPECT_TRUE(t.contains(QStringLiteral("Gialli snc")));

    // Nothing marked: told.
    a.servizi.prompts.answers = {2};
    f.TB_SELORDClick();
    f.TB_STAMPAClick();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un Ordine."));
    // The count is still that of the first print: the message came in place of a second one.
    EXPECT_EQ(stampe.testi.size(), 1);
}

// The list type reaches the shipped template: "Uso Interno" prints the
// internal copy, "con Provvigione" the commission column; each prints the
// header discounts 10 and 5 as the VAT summary's text, "10+5".
TEST(Ssordccor, TheListTypeAndTheDiscountsReachTheShippedTemplate)
{
    Ambiente_conferme a;
    {
        Tabella ordcli, ordmovc;
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        // Changed before the selection, so that list and print both start from these values.
        // Record 1 is order 1 and, among the lines, its first line alone: only that one carries
        // the 4,50 commission.
        modifica(ordcli, 1, {{"SCONTO1", 10}, {"SCONTO2", 5}});
        modifica(ordmovc, 1, {{"PROVV", 4.5}});
    }
    TFM_SSORDCCOR &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Takes all the marks off, then the double click on row 0 puts back order 1 alone. The double
    // click is a switch: without the first step it would unmark the order instead.
    a.servizi.prompts.answers = {2};
    f.TB_SELORDClick();
    a.vai(0);
    f.DBG_ORDDblClick();
    Stampe_pdf stampe(a.stampe.path());
    // For each list type, the copy heading expected and whether commissions are printed. A null
    // heading means that the word "COPIA" must not appear at all.
    const struct
    {
        int tipo;
        const char *copia;
        bool provvigioni;
    } casi[] = {{0, nullptr, false}, {1, "COPIA PER USO INTERNO", false}, {2, "COPIA CON PROVVIGIONI", true}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.tipo);
        f.CB_TIPOLISTA->setCurrentIndex(k.tipo);
        // The prints add up over the three cases, so each one is checked as one more than before
        // and the last text is the one read.
        const auto prima = stampe.testi.size();
        f.TB_STAMPAClick();
        ASSERT_EQ(stampe.testi.size(), prima + 1) << a.ultimo().toStdString();
        const QString t = stampe.testi.back();
        EXPECT_TRUE(t.contains(QStringLiteral("Rossi srl"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Gialli snc")));
        EXPECT_EQ(t.contains(QStringLiteral("COPIA")), k.copia != nullptr) << t.toStdString();
        if (k.copia) {
            EXPECT_TRUE(t.contains(QString::fromLatin1(k.copia))) << t.toStdString();
        }
        EXPECT_EQ(t.contains(QStringLiteral("Provv.")), k.provvigioni) << t.toStdString();
        EXPECT_EQ(t.contains(QRegularExpression(QStringLiteral("Vite zincata +4,50"))), k.provvigioni)
            << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Sconti +10\\+5")))) << t.toStdString();
    }
}

TEST(Ssordccor, OneRunPerModelInTheOrderOfTheList)
{
    Ambiente_conferme a;
    {
        // Order 6's causal gets a model of its own: "ORDCLI2" after "ORDCLI".
        Tabella causamag, modelli_t;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(modelli_t, QStringLiteral("MODELLI"));
        // Record 2 is the web causal. The record is locked before the change and committed before
        // the lock is released.
        causamag.Go(2);
        ASSERT_TRUE(causamag.Rlock(2));
        causamag.ReplaceString("MODULO", QStringLiteral("ORDCLI2"));
        causamag.Commit();
        causamag.Unlock(0);
        aggiungi(modelli_t, {{"NOME", "ORDCLI2"}, {"DESC", "Conferma web"}});
        ASSERT_TRUE(Modello_stampa(QStringLiteral("ORDCLI2"), QStringLiteral("ORDINE_CLIENTE.rtm")));
    }
    TFM_SSORDCCOR &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    // With a model for its causal order 6 enters the list too: six rows where the other tests have
    // five.
    ASSERT_EQ(f.Lista()->Righe().rowCount(), 6);
    Stampe_pdf stampe(a.stampe.path());
    // The list message, then Yes to the first model and No to the second.
    a.servizi.prompts.answers = {ui::IDOK, Si, ui::IDNO};
    f.TB_STAMPAClick();
    const QStringList t = a.servizi.prompts.texts();
    ASSERT_GE(t.size(), 3);
    EXPECT_TRUE(t.at(0).startsWith(QStringLiteral(
        "ATTENZIONE !\n\nNella selezione dei documenti sono stati riscontrati modelli di stampa diversi.\n\n"
        "Verranno ristampati i documenti nel seguente ordine :\n\nConferma ordine cliente\nConferma web\n\n")))
        << t.at(0).toStdString();
    EXPECT_EQ(t.at(1), QStringLiteral("ATTENZIONE !\n\nRistampa documenti per il modello : Conferma ordine cliente."
                                      "\n\nConfermi ?"));
    EXPECT_EQ(t.at(2),
              QStringLiteral("ATTENZIONE !\n\nRistampa documenti per il modello : Conferma web.\n\nConfermi ?"));
    // One print: the first model's four orders, without order 6.
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_TRUE(stampe.testi.at(0).contains(QStringLiteral("Bianchi spa")));
}

TEST(Ssordccor, PdfFilesAndMailSentOnceOverTwoRuns)
{
    Ambiente_conferme a;
    TFM_SSORDCCOR &f = *a.f;
    // Started before the settings are written, because its port is known only then.
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    a.posta(server.porta);
    a.conferma();
    ASSERT_TRUE(f.Risultato());

    // Mail: orders 1, 2 and 5; order 4's address is no address, order 3 is
    // not marked. No PDF for those two.
    a.servizi.prompts.answers = {Si};
    f.TB_GENERAClick(1);
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nOperazione terminata"));
    ASSERT_EQ(server.ricevuti(), 3);
    // Messages are numbered from 1. The recipients are sorted before comparing, so the test does
    // not depend on the order in which they were sent.
    QStringList destinatari;
    for (int i = 1; i <= 3; ++i)
        destinatari << server.destinatari(i);
    destinatari.sort();
    EXPECT_EQ(destinatari, (QStringList{"gialli@gialli.it", "info@rossi.it", "pr@bianchi.it"}));
    for (int n : {1, 2, 5})
        EXPECT_TRUE(a.pdf(n)) << n;
    EXPECT_FALSE(a.pdf(3));
    EXPECT_FALSE(a.pdf(4));
    // The courtesy name's "Bcc:" stays in the body: no header, no recipient.
    for (int i = 1; i <= 3; ++i) {
        const QByteArray m = server.messaggio(i);
        // The first empty line ends the headers; only what comes before it is searched.
        const qsizetype fine = m.indexOf("\r\n\r\n");
        EXPECT_FALSE(m.left(fine).contains("spia@altro.it")) << i;
    }
    // Rows 0, 1 and 4 are orders 1, 2 and 5. Row 3 stays unsent although it is marked, and a row
    // already mailed turns green.
    for (int r : {0, 1, 4})
        EXPECT_TRUE(a.valore(r, "INVIATA").toBool()) << r;
    EXPECT_FALSE(a.valore(3, "INVIATA").toBool());
    EXPECT_EQ(f.Lista()->griglia->gridModel()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(),
              QColor(192, 220, 192));
    // The PDF holds the order.
    EXPECT_TRUE(Testo_pdf(QDir(a.cartella_pdf()).filePath(QStringLiteral("25_000001_ordine_cliente.pdf")))
                    .contains(QStringLiteral("Rossi srl")));

    // Again: nothing more is mailed.
    a.servizi.prompts.answers = {Si};
    f.TB_GENERAClick(1);
    EXPECT_EQ(server.ricevuti(), 3);
    // "Genera PDF" writes order 4's file too.
    a.servizi.prompts.answers = {Si};
    f.TB_GENERAClick(0);
    EXPECT_TRUE(a.pdf(4));
    EXPECT_FALSE(a.pdf(3));
    EXPECT_EQ(server.ricevuti(), 3);
}

TEST(Ssordccor, NoDocumentsAreaStopsBeforeAnything)
{
    Ambiente_conferme a;
    TFM_SSORDCCOR &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    // A folder that does not exist. The run stops with the message and asks for no confirmation,
    // so no answer is prepared.
    Sessione_corrente().Area_xmlpdf = QDir(a.documenti.path()).filePath(QStringLiteral("manca"));
    f.TB_GENERAClick(0);
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nArea Documenti XML - PDF non inizializzata.\n\nImpossibile "
                                         "generare i file di stampa in PDF,\ne l'invio delle Email."));
    // Answered No: nothing written, the list page put back as after a run.
    Sessione_corrente().Area_xmlpdf = a.documenti.path();
    // Panel text and focus are disturbed by hand, because on an untouched page the two last checks
    // would pass even if the refused run put nothing back.
    f.SB_INFO->setPanelText(1, QStringLiteral("Ordine n. 1"));
    f.Lista()->griglia->clearFocus();
    // 7 is the Windows value of IDNO.
    a.servizi.prompts.answers = {7};
    f.TB_GENERAClick(0);
    EXPECT_FALSE(a.pdf(1));
    EXPECT_TRUE(f.SB_INFO->panelText(1).isEmpty());
    EXPECT_TRUE(f.Lista()->griglia->hasFocus());
}

// A mail refused by the server asks what to do: "Riprova" sends the same
// order again, "Abbandona" ends the run; the order stays unmailed.
TEST(Ssordccor, MailThatCannotBeSentAsksAndStaysUnmailed)
{
    Ambiente_conferme a;
    TFM_SSORDCCOR &f = *a.f;
    const int chiusa = Porta_chiusa();
    ASSERT_GT(chiusa, 0);
    a.posta(chiusa);
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    const QString errore = QStringLiteral("ATTENZIONE !\n\nErrore nell'invio dell'email.\n\nCosa fare ?");
    // Counts how often the failure question is asked, and so the attempts at sending.
    int domande = 0;
    // Called at each prompt before its answer is taken, so the answer can be chosen there: other
    // prompts are let through, the first failure gets 1 (Riprova), the second 2 (Abbandona). It
    // goes to the front of the queue to be the next one used.
    a.servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text != errore)
            return;
        EXPECT_EQ(c.caption, QStringLiteral(" Invio Email "));
        EXPECT_EQ(c.captions, (QStringList{QStringLiteral("Riprova"), QStringLiteral("Abbandona")}));
        a.servizi.prompts.answers.push_front(++domande == 1 ? 1 : 2);
    };
    a.servizi.prompts.answers = {Si};
    f.TB_GENERAClick(1);
    // The callback refers to local variables that are destroyed before the environment, so it is
    // removed before they go.
    a.servizi.prompts.onCall = nullptr;
    // Twice for order 1, none for orders 2 and 5.
    EXPECT_EQ(domande, 2);
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nOperazione terminata"));
    // Order 1's file is written before its mail is tried and stays there after the failure. Order
    // 2 has none, because the run ended before reaching it.
    EXPECT_TRUE(a.pdf(1));
    EXPECT_FALSE(a.pdf(2));
    for (int r : {0, 1, 4})
        EXPECT_FALSE(a.valore(r, "INVIATA").toBool()) << r;
}

TEST(Ssordccor, RecipientPopup)
{
    Ambiente_conferme a;
    TFM_SSORDCCOR &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    a.vai(1); // Bianchi: only EMAILPR
    f.MENUEMAILPopup();
    // The menu keeps its fixed actions and shows those whose address the current customer has, so
    // only the visible ones are compared. EMAIL_04 belongs to EMAILPR and EMAIL_01 to EMAIL.
    QStringList visibili;
    for (QAction *x : f.MENUEMAIL->actions())
        if (x->isVisible())
            visibili << x->objectName() + u' ' + x->text();
    EXPECT_EQ(visibili, QStringList{QStringLiteral("EMAIL_04 pr@bianchi.it  < alla c.a. Ufficio acquisti >")});
    a.vai(0); // Rossi: EMAIL, its courtesy name RESPONSABI (none)
    f.MENUEMAILPopup();
    visibili.clear();
    for (QAction *x : f.MENUEMAIL->actions())
        if (x->isVisible())
            visibili << x->objectName();
    EXPECT_EQ(visibili, QStringList{QStringLiteral("EMAIL_01")});
    // Choosing an entry copies the address as the customer record has it, capitals included, over
    // the lower-case one set by the selection.
    f.EMAILMENUClick(1);
    EXPECT_EQ(a.cella(0, "EMAIL"), QStringLiteral("Info@Rossi.it"));
    // Rossi given a second address: choosing it brings its courtesy name.
    {
        Tabella clienti;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        // Record 1 of CLIENTI is Rossi, the customer of row 0.
        ASSERT_TRUE(clienti.Rlock(1));
        clienti.Go(1);
        clienti.ReplaceString("EMAILEC", QStringLiteral("ec@rossi.it"));
        clienti.ReplaceString("CORTESEEC", QStringLiteral("Contabilità"));
        clienti.Commit();
        clienti.Unlock(0);
    }
    a.vai(0);
    // The popup is opened again after the change so that its entries are those of the updated
    // record; entry 3 is EMAILEC.
    f.MENUEMAILPopup();
    f.EMAILMENUClick(3);
    EXPECT_EQ(a.cella(0, "EMAIL"), QStringLiteral("ec@rossi.it"));
    EXPECT_EQ(a.cella(0, "CORTESE"), QStringLiteral("Contabilità"));
}

TEST(Ssordccor, OrdersHandedOverByTheWebImport)
{
    Ambiente_conferme a;
    {
        // The import's copy of the created headers: order 6 (no model) and 1.
        Tabella ordcli, web;
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        web.Imposta_nome(QStringLiteral("_WEBOSTA"));
        // Creates the hand-over table with the fields of ORDCLI, in the shared area and under the
        // file name that the form looks for.
        ASSERT_TRUE(Crea_tabella_lavoro_punta(ordcli, web,
                                              {.cartella = Sessione_corrente().Area_comune_2,
                                               .file = QStringLiteral("_WEBOSTA.DBF"),
                                               .con_puntatori = false}));
        ASSERT_TRUE(
            Apri_file_tabella(web, true, QStringLiteral("_WEBOSTA.DBF"), {}, Sessione_corrente().Area_comune_2, true));
        // Record numbers of ORDCLI, equal to the order numbers. 6 comes before 1 on purpose: the
        // list must keep the order of the hand-over and not sort by number.
        for (uint32_t r : {6u, 1u}) {
            ordcli.Go(r);
            web.AppendBlank();
            Copia_record(web, ordcli);
        }
    }
    TFM_SSORDCCOR &f = *a.f;
    f.ED_SIGLA->setText(QStringLiteral("ZZ")); // ignored
    // Builds the list with no F10 and no selection fields. Unlike the normal selection, an order
    // without a model is listed here with its error instead of being left out.
    f.Ordini_web();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.Da_ordini_web());
    ASSERT_EQ(f.Lista()->Righe().rowCount(), 2);
    EXPECT_EQ(a.cella(0, "NUMERO"), QStringLiteral("6"));
    EXPECT_EQ(a.cella(0, "ERRORE"), QStringLiteral("modello di stampa non presente in causale o inesistente"));
    EXPECT_EQ(a.cella(1, "NUMERO"), QStringLiteral("1"));
    EXPECT_EQ(a.cella(1, "ERRORE"), QString());
    // F4 forgets the hand-over.
    f.Azzera_variabili();
    EXPECT_FALSE(f.Da_ordini_web());
}

TEST(Ssordccor, OneOrderPrintedAgainForTheOrderForm)
{
    Ambiente_conferme a;
    Stampe_pdf stampe(a.stampe.path());
    // The form closes itself (and goes) after the print.
    QPointer<TFM_SSORDCCOR> f(a.f.release());
    f->Ristampa_ordine(2, 1);
    pump();
    EXPECT_TRUE(f.isNull());
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    EXPECT_TRUE(stampe.testi.at(0).contains(QStringLiteral("Bianchi spa")));
    EXPECT_FALSE(stampe.testi.at(0).contains(QStringLiteral("Rossi srl")));
}

} // namespace
