// " Gestione Documenti di Trasporto" opened from the main menu and driven as
// the user does: causal and party (defaults, a blocked customer), lines
// through the grid checks with their running totals, F8, F10 with the PDF
// copy, recall by number, change, F3; the effects checked on disk.
#include "app_fixture.h"

#include "app/u_menu.h"
#include "documents/comune/griglia_righe.h"
#include "documents/vendite/u_gesddt.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "support/riepilogo_totali_prova.h"
#include "support/ui_helpers.h"

#include "../lib/documenti/ddt_fixture.h"
#include "lib/archivi/sessione.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the real form with simulated keys and reads the results back from labels, archives and
// recorded prompts. The form is reached through the global FM_GESDDT, which the menu entry fills
// and closing empties again. Prompts never wait for a person: servizi.prompts records each text
// and supplies queued answers.
class MenuGesddt : public AppFixture
{
protected:
    // Enters a header field as a user would. Return is what confirms the value and triggers the
    // field's checks, so the order in which a test calls this matters.
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        // Typed keys would otherwise join the text already in the editor: a default of 7 followed
        // by a typed 1 must not become 71. Other kinds of widget are left as they are.
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
        pump();
    }
    // Writes through the model with EditRole, so the grid's own checks run as after a real edit,
    // and returns their verdict: false means the value was refused. The column is given without
    // its DBG_BOL prefix, so "QTA" addresses DBG_BOLQTA.
    bool cella(TFM_GESDDT *f, int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_BOL->model();
        const int c = f->DBG_BOL->columnByName(QStringLiteral("DBG_BOL") + QString::fromLatin1(colonna));
        // The verdict is taken before the queued events run, since these may still add rows or
        // refresh totals.
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    // Opens a line with Return and gives back its zero-based index. On an empty grid Return alone
    // creates row 0; otherwise the cursor must first stand on the price column of the last row.
    int nuovaRiga(TFM_GESDDT *f)
    {
        f->DBG_BOL->setFocus();
        const int n = f->DBG_BOL->rowCount();
        if (n > 0)
            f->DBG_BOL->goToRow(n - 1,
                                f->DBG_BOL->columnByName(QStringLiteral("DBG_BOLPREZZO"))); // ends an article line
        press(f->DBG_BOL, Qt::Key_Return);
        pump();
        return f->DBG_BOL->rowCount() - 1;
    }
    // Text of the latest prompt, or an empty string when none has appeared, because last() may not
    // be called on an empty list.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

// One document, number 42 and record 1, passes through its whole life here. Each stage starts from
// the stock, counter and totals left by the one before, so the stages can't be reordered or run
// alone.
TEST_F(MenuGesddt, EnteredSavedPrintedRecalledChangedAndDeleted)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_ddt e;
    // The PDF area, the company's folder name and the print model.
    const QString xmlpdf = q(area->home / "xmlpdf");
    QDir().mkpath(xmlpdf);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile opzioni(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESDDT.ini")));
    ASSERT_TRUE(opzioni.open(QIODevice::WriteOnly));
    opzioni.write("[ATTIVA]\r\nGENERAPDF=1\r\n");
    // Closing flushes the buffered text to disk; the form reads the options through its own access
    // to the file.
    opzioni.close();
    QFile modello(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("DDT.ini")));
    ASSERT_TRUE(modello.open(QIODevice::WriteOnly));
    modello.write(
        QStringLiteral("[Modello]\r\nModulo=%1/models/DDT.rtm\r\n").arg(QStringLiteral(VORN_SOURCE_DIR)).toUtf8());
    modello.close();
    int stampe = 0;
    // Replaces the output device with a counter, so nothing reaches a printer. Returning true
    // reports the job as done. The earlier hook is kept to be put back at the end.
    auto vecchio = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
        ++stampe;
        return true;
    });

    // Gives A1 the EAN code searched for later. The lock is released afterwards so that the form
    // can work on the same archive.
    modifica(e.articoli, e.a1, {{"CODICEBAR", QStringLiteral("8001234567895")}});
    e.articoli.Unlock(0);
    m->Clic_voce(QStringLiteral("gesddt"));
    ASSERT_NE(FM_GESDDT, nullptr);
    TFM_GESDDT *f = FM_GESDDT;
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Documenti di Trasporto"));

    // The lines page waits for the causal.
    press(f->AE_CODCAUSA, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere al dettaglio del "
                                       "documento"));
    EXPECT_FALSE(f->Nel_corpo());

    // The date is fixed rather than left at today's: it decides the year and month folders of the
    // PDF and is part of the key used for the recall.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.vendita));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("DDT VENDITA"));
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* Emesso *"));
    // A sale only takes goods out, so the causal opens the outgoing deposit, already chosen, and
    // keeps the incoming one closed.
    EXPECT_TRUE(f->CB_DEPUSCITA->isEnabled());
    EXPECT_FALSE(f->CB_DEPENTRATA->isEnabled());
    EXPECT_EQ(f->CB_DEPUSCITA->currentIndex(), 1);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° DDT disponibile : 42"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));

    // A blocked customer is refused; the good one brings its defaults.
    campo(f->AE_MMCC, QStringLiteral("1"));
    // The customer code is split over two fields, and the lookup runs once the second is
    // confirmed. After a refusal both parts are typed again.
    campo(f->AE_SSSS, QStringLiteral("9"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile emettere un Documento per questo cliente"));
    EXPECT_TRUE(f->LB_D_RAGIONE->text().isEmpty());
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->LB_D_RAGIONE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e.ricevute));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIBA 30/60"));
    // This is the document discount. It enters the F8 totals but not the running goods total shown
    // under the grid.
    campo(f->AE_SCONTO1, QStringLiteral("5"));

    // Lines: 3 x A1 at 9.50 less 10 %, 2 x A2 at 20.00.
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuovaRiga(f);
    ASSERT_EQ(r, 0);
    // A code not found opens the articles list; nothing chosen, nothing taken.
    int liste = 0;
    const auto articoli = Ganci_lib().liste.articoli;
    // Stands in for the articles list: it counts the openings and returns 0, meaning nothing was
    // chosen. The counter is what later proves that the EAN search found its article without
    // falling back to the list.
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    EXPECT_FALSE(cella(f, r, "ARTICOLO", QStringLiteral("ZZ")));
    EXPECT_EQ(liste, 1);
    // The EAN code of the search mode finds the article without the list.
    f->Modo_ricerca_articolo = 3;
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("8001234567895")));
    EXPECT_EQ(liste, 1);
    // Back to the search by code, with the real list restored. The next entry replaces the article
    // on the same row, and "a1" shows that lower case is accepted.
    f->Modo_ricerca_articolo = 1;
    Ganci_lib().liste.articoli = articoli;
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("a1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("3")));
    ASSERT_TRUE(cella(f, r, "SCONTO1", QStringLiteral("10")));
    r = nuovaRiga(f);
    ASSERT_EQ(r, 1);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    // Packages are typed after both lines exist, also on a row that is no longer the last: 2 + 1
    // must give 3 in the header.
    ASSERT_TRUE(cella(f, 0, "COLLI", QStringLiteral("2")));
    ASSERT_TRUE(cella(f, 1, "COLLI", QStringLiteral("1")));
    // 3 x 9.50 = 28.50, less 10 % = 25.65; with 2 x 20.00 = 40.00 this makes 65.65.
    EXPECT_EQ(f->LB_TMER->text().simplified(), QStringLiteral("Merce : 65,65"));

    // F8 totals; the lines' packages reach the header.
    press(f->DBG_BOL, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    EXPECT_EQ(int(f->AE_COLLI->value()), 3);
    // The key press is passed as a callback so the helper can collect the rows of the window that
    // F8 opens.
    const QString totali = Righe_finestra_totali([&] { press(f->AE_SCONTO1, Qt::Key_F8); }).join(u'\n');
    EXPECT_TRUE(totali.contains(QStringLiteral("Totale Sconto (% 5)")));
    // 65.65 less 5 % = 62.37; with 9.16 of VAT the document comes to 71.53. The pattern allows any
    // padding before the amount.
    EXPECT_TRUE(totali.contains(QRegularExpression(QStringLiteral("TOTALE DOCUMENTO\\t *71,53"))));
    EXPECT_TRUE(totali.contains(QRegularExpression(QStringLiteral("TOTALE IVA\\t *9,16"))));

    // F10: saved, numbered, posted, printed, the PDF copy in March.
    press(f->AE_SCONTO1, Qt::Key_F10);
    // A successful save also empties the form, which is why the later stages have to recall the
    // document.
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(stampe, 1);
    // The path is built from the company's VAT number, the year, and the month name in Italian;
    // the file name carries a two-digit year and the number padded to six digits.
    const QString pdf = xmlpdf + QStringLiteral("/01234567890/2025/PDF/DDT/Marzo/25_000042_01_ddt.pdf");
    EXPECT_TRUE(QFile::exists(pdf));
    // Stock starts at 20 for A1 and 5 for A2; the sale of 3 and 2 leaves 17 and 3.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 17);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 3);
    // The counter now holds the number just used, the same 42 offered as available before the
    // save.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "CONTA1"), 42);
    EXPECT_DOUBLE_EQ(e.valore(e.bolle, 1, "TGEN"), 71.53);
    EXPECT_EQ(e.bolle.GetInteger("PAGAMENTO"), int(e.ricevute));
    EXPECT_EQ(e.bolle.GetLong("COLLI"), 3);

    // Recalled by causal, date and number.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.vendita));
    // Confirming the number starts the search, so date and causal must already be in place.
    campo(f->AE_NUMERO, QStringLiteral("42"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Documento n° 42 del 10.03.2025"));
    // The number identifies the stored document, so it can't be edited during a change.
    EXPECT_FALSE(f->AE_NUMERO->isEnabled());
    EXPECT_EQ(f->LB_D_RAGIONE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->DBG_BOL->rowCount(), 2);

    // Changed: A1 down to 1; the reprint is refused, the PDF renewed.
    press(f->ED_RIFEORD, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    // Only the quantity changes; the 10 % line discount stays, so the line becomes 9.50 less 10 %
    // = 8.55.
    ASSERT_TRUE(cella(f, 0, "QTA", QStringLiteral("1")));
    press(f->DBG_BOL, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato);
    // No answer was queued for this question, and the save takes that as a refusal: the print
    // count stays at 1.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Documento ?"));
    EXPECT_EQ(stampe, 1);
    // The change replaces the earlier movement instead of adding to it: 20 - 1 = 19, not 17 - 1 =
    // 16.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 19);
    // 8.55 less 5 % = 8.12; 38.00; VAT 1.79 + 3.80.
    EXPECT_DOUBLE_EQ(e.valore(e.bolle, 1, "TGEN"), 51.71);

    // Deleted with F3: everything back.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.vendita));
    campo(f->AE_NUMERO, QStringLiteral("42"));
    ASSERT_TRUE(f->Caricato);
    // The answer has to be queued before F3, because the confirmation is asked while the key is
    // being handled.
    servizi.prompts.answers.push_back(6);
    press(f->ED_RIFEORD, Qt::Key_F3);
    EXPECT_FALSE(f->Caricato);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 20);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    // The fixture holds its own view of the archive and must reread it to see the form's work.
    // Deletion marks the record, so number 1 can still be reached and tested.
    e.bolle.Refresh();
    e.bolle.Go(1);
    EXPECT_TRUE(e.bolle.IsDeleted());

    // Turns off the question on leaving, which would otherwise come up during close().
    f->Domanda_uscita_attiva = false;
    f->close();
    // The form is released through queued events, so FM_GESDDT becomes null only after they have
    // run.
    pump();
    EXPECT_EQ(FM_GESDDT, nullptr);
    // The counting hook refers to the local stampe and must not outlive it. The session values are
    // shared beyond this test, so they are cleared as well.
    report::Report::setDeviceHook(vecchio);
    Sessione_corrente().Area_xmlpdf.clear();
    Sessione_corrente().Partita_iva_ditta.clear();
}

// An invoiced document opens read-only: no save, no deletion.
TEST_F(MenuGesddt, InvoicedDocumentOpensReadOnly)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_ddt e;
    {
        // The document lives in its own block, so it is destroyed before the form opens the same
        // archives.
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Dati_ddt::vendita_a1_a2(d, e);
        ASSERT_TRUE(d.Salva());
    }
    modifica(e.bolle, 1, {{"STATO", QStringLiteral("F")}, {"NUMFAT", 9}, {"DATAFAT", QDate(2025, 3, 31)}});
    e.bolle.Unlock(0);
    m->Clic_voce(QStringLiteral("gesddt"));
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    // Loads by record number, without going through date, causal and number.
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("Fattura n° 9 del 31.03.2025"));
    EXPECT_FALSE(f->AE_PAGAMENTO->isEnabled());
    EXPECT_TRUE(f->BTR_PAGAMENTO->isHidden());
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(f->TB_RISTAMPA->isVisible());
    // Counting the calls shows that each refused key raises exactly one message, which comparing
    // the latest text alone could not prove.
    const size_t prima = servizi.prompts.calls.size();
    // F10 reaches the hidden " F10 - Salva": the save refuses it itself.
    press(f->ED_RIFEORD, Qt::Key_F10);
    ASSERT_EQ(servizi.prompts.calls.size(), prima + 1);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Documento Fatturato, impossibile effettuare variazioni"));
    press(f->ED_RIFEORD, Qt::Key_F3);
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(servizi.prompts.calls.size(), prima + 2);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Documento Fatturato. Impossibile effettuare modifiche"));
    // Still 20 - 3 from the stored sale: neither refused key moved any stock.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 17);
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
}

// NOTEART: an article typed on the grid's last line brings after it the
// notes the option names, in lower case, as descriptive lines; an article
// typed on a line above the last, or one without notes, brings none.
TEST_F(MenuGesddt, ArticleNotesFollowAnArticleTypedOnTheLastLine)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_ddt e;
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile opzioni(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESDDT.ini")));
    ASSERT_TRUE(opzioni.open(QIODevice::WriteOnly));
    // Each letter selects the note field with that ending: A and C are copied, while NOTE_B is
    // filled in precisely to show that it is skipped.
    opzioni.write("[ATTIVA]\r\nNOTEART=AC\r\n");
    opzioni.close();
    Tabella note(QStringLiteral("ARTNOTE"));
    apriTabella(note, QStringLiteral("ARTNOTE"));
    aggiungi(note, {{"CODICE", QStringLiteral("A1")},
                    {"NOTE_A", QStringLiteral("MONTARE CON VITI INOX")},
                    {"NOTE_B", QStringLiteral("NON COPIATA")},
                    {"NOTE_C", QStringLiteral("Garanzia 2 anni")}});
    note.Close();
    m->Clic_voce(QStringLiteral("gesddt"));
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.vendita));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    // Lists the document's lines as TIPO|ARTICOLO|DESC straight from its buffer, whose records
    // count from 1. Reading moves the buffer's position and leaves it on the last record.
    const auto righe = [&] {
        QStringList r;
        Tabella &b = f->Documento().Buffer();
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            r << b.GetTrimString("TIPO") + u'|' + b.GetTrimString("ARTICOLO") + u'|' + b.GetTrimString("DESC");
        }
        return r;
    };
    int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    EXPECT_EQ(righe().size(), 1); // A2 has no notes
    // A1 on the line above the last: no notes either.
    ASSERT_TRUE(cella(f, nuovaRiga(f), "ARTICOLO", QStringLiteral("A2")));
    // Row 0 of two is not the last, so the count must stay at 2 although A1 has notes.
    ASSERT_TRUE(cella(f, 0, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_EQ(righe().size(), 2);
    // A1 on the last line: notes A and C after it.
    ASSERT_TRUE(cella(f, 1, "ARTICOLO", QStringLiteral("A1")));
    // Row 0 is skipped. The article's description is taken from the actual row, so only its type
    // and code are tested; the two note lines are compared in full, including their order.
    EXPECT_EQ(righe().mid(1),
              (QStringList{QStringLiteral("A|A1|") + righe().value(1).section(u'|', 2),
                           QStringLiteral("V|.3|montare con viti inox"), QStringLiteral("V|.3|garanzia 2 anni")}));
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
}

// The user's rights from the option file: a stored document can be neither
// saved nor deleted; " Abilita" is offered. F11 checks the "Email" page.
TEST_F(MenuGesddt, UserRightsAndTheEmailPage)
{
    auto m = std::make_unique<TFM_MENU>();
    m->Mostra();
    Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
    Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
    Dati_ddt e;
    modifica(e.clienti, 1, {{"EMAIL", QStringLiteral("mario@bianchi.it")}});
    e.clienti.Unlock(0);
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Dati_ddt::vendita_a1_a2(d, e);
        ASSERT_TRUE(d.Salva());
    }
    const QString utente = Sessione_corrente().Codice_utente;
    // The user is changed before the form opens, and the code must match the section name in the
    // option file.
    Sessione_corrente().Codice_utente = QStringLiteral("MAGAZZ");
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile opzioni(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESDDT.ini")));
    ASSERT_TRUE(opzioni.open(QIODevice::WriteOnly));
    // In the user's section a 1 takes the right away: Salva=1 forbids saving a stored document and
    // Elimina=1 forbids deleting it.
    opzioni.write("[ATTIVA]\r\nGENERAPDF=0\r\n[MAGAZZ]\r\nSalva=1\r\nElimina=1\r\n");
    opzioni.close();
    const QString xmlpdf = q(area->home / "xmlpdf");
    QDir().mkpath(xmlpdf);
    Sessione_corrente().Area_xmlpdf = xmlpdf;

    m->Clic_voce(QStringLiteral("gesddt"));
    TFM_GESDDT *f = FM_GESDDT;
    ASSERT_NE(f, nullptr);
    showActive(f);
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(f->TB_ABILITA->isVisible());
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("mario@bianchi.it"));
    // The button is hidden, so its handler is called directly to show that the save checks the
    // right itself.
    f->TB_CONFClick(false);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla modifica di un documento."));
    press(f->ED_RIFEORD, Qt::Key_F3);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla cancellazione di un documento."));
    EXPECT_TRUE(f->Caricato);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 17);

    // A new document: F11 with an address that could break a mail header.
    press(f->ED_RIFEORD, Qt::Key_F4);
    pump();
    // The restriction covers stored documents only; a new one gets as far as the address checks.
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.vendita));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->Email.CY_EMA_1->setChecked(true);
    f->Email.ED_EMAIL[1]->setText(QStringLiteral("x@y.it\r\nBcc: z@w.it"));
    f->TB_CONFClick(true);
    // The box and editor with index 1 are the second address, hence "n° 2" in the message.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nEmail n° 2 errata."));
    EXPECT_EQ(f->PC_DOCUMENTO->currentWidget(), f->Email.TS_EMAIL);
    // The faulty text stays in its editor, but an address that isn't ticked is not checked; with
    // none selected, the other message appears.
    f->Email.CY_EMA_1->setChecked(false);
    f->TB_CONFClick(true);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nEmail non specificata o non selezionata."));
    // The document stored at the start took number 42; a save from the form would have moved the
    // counter on.
    EXPECT_EQ(e.valore(e.tab_mag, 1, "CONTA1"), 42); // nothing saved

    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    // The session outlives the test, so the previous user is put back for those that follow.
    Sessione_corrente().Codice_utente = utente;
    Sessione_corrente().Area_xmlpdf.clear();
}
