// The collection form with the hand-over to the accounting program on the
// real widgets: the option that opens it, the proposed causal and payment
// kind, a kind whose account is not in the chart refused, the row's kind
// given by the amount, a posting read back from FATTURE and FATMIN, and the
// reversal of the operation it made.

#include "finance/u_sefatinc.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "platform/report/designer.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/contabilita_prova.h"
#include "support/oggi_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/incassi/incassi_fixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>
#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Date of most invoices here. It falls inside the 01.01.2025 to 31.12.2025 selection and before
// the registration date of 01.04.2025; the hand-written FATMIN rows repeat it so that they match
// invoice 1.
const QDate Marzo(2025, 3, 10);

// Adds what the hand-over needs to the collections fixture: causals, payment kinds, chart of
// accounts and print templates. A test sets its options and invoices first, then calls apri(), and
// checks the form through its widgets, the recorded prompts and the tables. The record order built
// here matters, because options and list hooks pick rows by number.
struct Passaggio_form : Incassi_prova
{
    QTemporaryDir stampe;
    // The session object outlives the fixture, so the previous template folder is kept here and
    // put back by the destructor; without that, later tests would inherit this one.
    QString modelli_prima;
    Tabella tab_tpa, piacon, causali{QStringLiteral("CAUSALI")};
    Passaggio_form()
    {
        // Saved before the next line overwrites it. The new value joins two string literals, so
        // VORN_SOURCE_DIR must itself be defined as a quoted literal.
        modelli_prima = Sessione_corrente().Area_modelli;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Crea_catalogo_contabilita();
        Tabella tab2(QStringLiteral("TAB2"));
        const QString cartella_tab2 = Cerca_cartella_file(QStringLiteral("TAB2.DBF"));
        EXPECT_TRUE(Apri_file_tabella(tab2, false, QStringLiteral("TAB2.DBF"), {}, cartella_tab2, false));
        // CAUSALI gets its row in the TAB2 catalogue before the table itself is created below, in
        // the folder that area.anno() gives.
        aggiungi(tab2, {{"NOME_FILE", QStringLiteral("CAUSALI")}});
        tab2.Close();
        Crea_causali_contabili(causali, QString::fromStdString(area.anno().string()));
        // The order of these two rows is relied on: CAUSALEINC=2 proposes INCASSO FATTURE, and the
        // list hook that moves to record 2 expects the same row. A causal inserted before them
        // would shift both.
        aggiungi(causali, {{"CA_DESCRIZ", QStringLiteral("VENDITA")}, {"CA_DAREAVE", 1}});
        aggiungi(causali, {{"CA_DESCRIZ", QStringLiteral("INCASSO FATTURE")}, {"CA_DAREAVE", 3}});
        apriTabella(tab_tpa, QStringLiteral("TAB_TPA"));
        apriTabella(piacon, QStringLiteral("PIACON"));
        // Three kinds for three cases: CO has an account in the chart, PE has one and also the
        // asterisk in INCASSA, XX points to 9/9, which the chart lacks. Hooks choose them by
        // record number, PE as 2 and XX as 3, so new kinds belong at the end.
        const struct
        {
            const char *codice, *desc;
            int mmcc, ssss;
            const char *incassa;
        } tipi[] = {{"CO", "CONTANTI", 5, 1, ""}, {"PE", "PERDITA", 6, 2, "*"}, {"XX", "SENZA CONTO", 9, 9, ""}};
        for (const auto &t : tipi)
            aggiungi(tab_tpa, {{"CODICE", QString::fromLatin1(t.codice)},
                               {"DESC", QString::fromLatin1(t.desc)},
                               {"TIPO", QStringLiteral("+")},
                               {"GESTOK", QStringLiteral("F")},
                               {"MMCC", t.mmcc},
                               {"SSSS", t.ssss},
                               {"INCASSA", QString::fromLatin1(t.incassa)}});
        // The chart receives 5/1 and 6/2, the accounts of CO and PE. Adding 9/9 would make XX a
        // usable kind and break the refusals expected further down.
        aggiungi(piacon, {{"PC_MMCC", 5}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("CASSA")}});
        aggiungi(piacon, {{"PC_MMCC", 6}, {"PC_SSSS", 2}, {"PC_DESCRIZ", QStringLiteral("PERDITE")}});
    }
    // Runs also when an ASSERT leaves the test early. The form is closed and pending events are
    // processed while the fixture's tables still exist, since members are destroyed after this
    // body; the pointer is null when the form refused to open.
    ~Passaggio_form()
    {
        if (FM_SEFATINRE)
            FM_SEFATINRE->close();
        pump();
        Sessione_corrente().Area_modelli = modelli_prima;
    }
    // Returns null when the form refuses to open, with the reason left in the prompts. The pointer
    // is tested after the events are processed, so a form that closes itself while opening counts
    // as refused. The window is made active because the hasFocus() checks need an active window.
    TFM_SEFATINRE *apri()
    {
        ui::openForm(FM_SEFATINRE);
        pump();
        if (FM_SEFATINRE)
            showActive(FM_SEFATINRE);
        return FM_SEFATINRE;
    }
    // Column names are the grid's object name plus the field, so "IMPORTO" on DBG_FAT becomes
    // "DBG_FATIMPORTO". The result is the displayed text: an amount of 1000 reads "1.000,00", not
    // the raw number.
    QString cella(ui::WorkGrid *g, int riga, const char *campo)
    {
        const int c = g->columnByName(g->objectName() + QString::fromLatin1(campo));
        return g->model()->index(riga, c).data(Qt::DisplayRole).toString();
    }
    // Returns false in two cases: the cell is not editable, or the model turns the value down. The
    // flag is tested here because calling setData() directly bypasses the view, which would
    // otherwise keep a user out of a read-only cell.
    bool scrivi(ui::WorkGrid *g, int riga, const char *campo, const QString &valore)
    {
        const int c = g->columnByName(g->objectName() + QString::fromLatin1(campo));
        const QModelIndex i = g->model()->index(riga, c);
        if (!(g->model()->flags(i) & Qt::ItemIsEditable))
            return false;
        g->setCurrentIndex(i);
        const bool ok = g->model()->setData(i, valore, Qt::EditRole);
        pump();
        return ok;
    }
    // Emits the signal with the SALDO cell made current first, as a real double click would leave
    // it. The column name is fixed to the DBG_FAT grid, so unlike cella() this does not suit
    // another one.
    void doppio_clic(ui::WorkGrid *g, int riga)
    {
        const QModelIndex i = g->model()->index(riga, g->columnByName(QStringLiteral("DBG_FATSALDO")));
        g->setCurrentIndex(i);
        emit g->doubleClicked(i);
        pump();
    }
    // Gives an empty string when nothing was prompted, so a comparison fails cleanly instead of
    // reading the back of an empty list. A step that prompts nothing leaves the earlier message
    // here; to prove silence, compare the number of prompts.
    QString ultimo() const { return servizi.prompts.calls.empty() ? QString() : servizi.prompts.calls.back().text; }
};

// The account is shown with each part padded to four digits, so 9/9 reads 0009/0009. The text is
// read with fromUtf8() wherever it is compared.
const char *const kSenza_conto = "ATTENZIONE !\n\nTipo Incasso : XX - SENZA CONTO\n\nCodice Contabile 0009/0009 "
                                 "inesistente in tabella Piano dei Conti.\n\nTipo non selezionabile";

} // namespace

TEST(FormIncassiPassaggio, OpensOnlyWithTheHandOverOption)
{
    Passaggio_form p;
    // Counted before the attempt and compared after it: a null pointer alone would not show that a
    // window stayed open. This fixture sets no options, which is why the form refuses.
    const int aperte = ui::formsOpen();
    EXPECT_EQ(p.apri(), nullptr);
    pump();
    EXPECT_EQ(ui::formsOpen(), aperte);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Programma non abilitato."));
}

// The accounting program's chart is its own: opened through its catalogue
// TAB2, so a TAB2 without PIACON keeps the form closed.
TEST(FormIncassiPassaggio, TheChartIsOpenedThroughTheAccountingCatalogue)
{
    Passaggio_form p;
    p.opzioni("GENQEL=1\r\nFATEST=1\r\n");
    Tabella tab2(QStringLiteral("TAB2"));
    ASSERT_TRUE(Apri_file_tabella(tab2, false, QStringLiteral("TAB2.DBF"), {},
                                  Cerca_cartella_file(QStringLiteral("TAB2.DBF")), false));
    // Zero means not found, as record numbers start at 1, and it also ends the loop. Skip() still
    // runs after the match, leaving the cursor one row further on, so the record number is kept
    // rather than the position.
    uint32_t riga = 0;
    for (tab2.GoTop(); !tab2.Eof() && riga == 0; tab2.Skip())
        if (tab2.GetTrimString("NOME_FILE") == u"PIACON")
            riga = tab2.RecNo();
    ASSERT_GT(riga, 0u);
    // Renames that one catalogue row. The lock is released straight after the change, so this
    // handle holds none while the form reads the same catalogue.
    const auto nome = [&](const char *n) {
        modifica(tab2, riga, {{"NOME_FILE", QString::fromLatin1(n)}});
        tab2.Unlock(0);
    };
    // PIACON.DBF stays on disk and just its catalogue name changes to PIACONQ, so the refusal must
    // come from the lookup in TAB2 and not from a missing file.
    nome("PIACONQ");
    const int aperte = ui::formsOpen();
    EXPECT_EQ(p.apri(), nullptr);
    pump();
    // The name is put back before the checks, so the last apri() runs on the same data with that
    // row restored. Its success shows that the row alone kept the form closed.
    nome("PIACON");
    EXPECT_EQ(ui::formsOpen(), aperte);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE !\n\nFile PIACON.DBF inesistente in tabella"));
    ASSERT_NE(p.apri(), nullptr);
}

TEST(FormIncassiPassaggio, PostAnOperationAndReverseIt)
{
    // Today becomes 15 April 2025, the date the reversal page later proposes. Declared before the
    // fixture, it is destroyed after it, so the form opens and closes under the same day.
    const Oggi_prova oggi(QDate(2025, 4, 15));
    Passaggio_form p;
    p.opzioni("GENQEL=1\r\nFATEST=1\r\nCAUSALEINC=2\r\nTIPOINC=CO\r\n");
    // fattura() returns the record number in fatture, used below with Go() and campo() to read the
    // same invoice back after posting and after reversal.
    const uint32_t f1 = p.fattura(1, Marzo, 1, "F", 1000, 0);
    const uint32_t f2 = p.fattura(2, QDate(2025, 3, 11), 1, "F", 400, 0);
    p.fatture.Go(f2);
    // A non-zero agent code on the second invoice lets the check after the posting see it change:
    // 4 here, 0 once the invoice is collected with PE.
    p.fatture.ReplaceDouble("CODAGE", 4);
    p.fatture.Commit();
    TFM_SEFATINRE *f = p.apri();
    ASSERT_NE(f, nullptr) << p.ultimo().toStdString();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    // The options' causal and kind, validated.
    EXPECT_EQ(f->AE_CAUSALE->text(), QStringLiteral("2"));
    EXPECT_EQ(f->ED_DESCINC->text(), QStringLiteral("INCASSO FATTURE"));
    EXPECT_EQ(f->LB_D_TIPOINC->text(), QStringLiteral("CONTANTI"));
    // The total follows CB_TIPOREG: disabled at index 0, enabled at index 1. Going back to index 0
    // must also empty it, so that a typed 1000,50 does not linger in a mode that does not use it.
    EXPECT_FALSE(f->AE_TOTINC->isEnabled());
    // The customer's whole payment takes its cents, typed as the user types.
    f->CB_TIPOREG->setCurrentIndex(1);
    ASSERT_TRUE(f->AE_TOTINC->isEnabled());
    enterField(f->AE_TOTINC, QStringLiteral("1000,50"));
    EXPECT_EQ(f->AE_TOTINC->text(), QStringLiteral("1000,50"));
    f->CB_TIPOREG->setCurrentIndex(0);
    EXPECT_TRUE(f->AE_TOTINC->text().isEmpty());

    // A typed kind without its account in the chart opens the list; chosen
    // there it is refused by name and cleared.
    int liste = 0;
    // Takes the place of the list window: it moves the table to the chosen record and returns that
    // number. The check inside fixes the order of events: typing XX opens the list without a
    // message, and the refusal comes after XX is chosen there.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        ++liste;
        EXPECT_FALSE(p.servizi.prompts.texts().contains(QString::fromUtf8(kSenza_conto)));
        t.Go(3); // XX
        return 3;
    };
    enterField(f->ED_TIPOINC, QStringLiteral("XX"));
    // The hook outlives this block and captures local variables by reference, so it is removed
    // before they go out of scope.
    Ganci_lib().liste.lista = nullptr;
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(p.servizi.prompts.texts().contains(QString::fromUtf8(kSenza_conto)))
        << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(f->ED_TIPOINC->text().isEmpty());
    // The refusal emptied the field. A valid kind has to be there again before F10, because the
    // double click further down copies it to the row.
    enterField(f->ED_TIPOINC, QStringLiteral("CO"));
    EXPECT_EQ(f->LB_D_TIPOINC->text(), QStringLiteral("CONTANTI"));

    enterField(f->ME_DATAINI, QStringLiteral("01.01.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("31.12.2025"));
    // Chosen apart from today's 15 April, so that reading 1 April back from FATMIN and from the
    // printed list proves that this field was used.
    enterField(f->ME_DATAREG, QStringLiteral("01.04.2025"));
    press(f->ME_DATAREG, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    ui::WorkGrid *g = f->DBG_FAT;
    ASSERT_EQ(g->rowCount(), 2);
    // The hand-over list's bands, in order; the customer's name second.
    auto bande = [g] {
        QStringList b;
        // Hidden bands are skipped, so the same lambda serves the collection list and, later, the
        // reversal list, where the grid shows fewer of them. The last visible band has an empty
        // caption.
        for (const ui::GridBand &x : g->bands())
            if (x.visible)
                b << x.caption;
        return b;
    };
    EXPECT_EQ(bande(), (QStringList{QStringLiteral(" Documento"), QStringLiteral("Cliente"), QStringLiteral("Totale"),
                                    QStringLiteral("Nuovo INCASSO"), QStringLiteral("Tipo Incasso"),
                                    QStringLiteral("INCASSO GIA' EFFETTUATO"), QStringLiteral("Pagamento"),
                                    QStringLiteral("Agente"), QString()}));
    auto colonna = [g](const char *campo) { return g->columnByName(QStringLiteral("DBG_FAT") + QLatin1String(campo)); };
    EXPECT_LT(colonna("RAG_SOC"), colonna("INCTOT"));
    EXPECT_LT(colonna("SALDO"), colonna("IMPORTO"));
    EXPECT_LT(colonna("DESCINC"), colonna("INCASSO"));
    EXPECT_EQ(g->model()->headerData(colonna("TIPOINC"), Qt::Horizontal).toString(), QStringLiteral("cod"));
    // Footers without colour; the heading of the ordering column (data,
    // order 1) in 13424609 (BGR: red 225, green 215, blue 204), another heading click moves it.
    EXPECT_FALSE(g->footerColor(colonna("IMPORTO")).isValid());
    // Fits just a heading that has a background: a missing value would convert to a default brush,
    // whose colour is black. Headings without one are therefore checked with isValid() on the raw
    // value.
    auto titolo = [g](int c) {
        return g->model()->headerData(c, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(titolo(colonna("DATA")), QColor(225, 215, 204));
    EXPECT_FALSE(g->model()->headerData(colonna("RAG_SOC"), Qt::Horizontal, Qt::BackgroundRole).isValid());
    emit g->header()->sectionClicked(colonna("RAG_SOC"));
    EXPECT_EQ(titolo(colonna("RAG_SOC")), QColor(225, 215, 204));
    EXPECT_FALSE(g->model()->headerData(colonna("DATA"), Qt::Horizontal, Qt::BackgroundRole).isValid());
    // Ordering by date is restored because the steps below address rows by position: row 0 is the
    // invoice of 10 March for 1000, row 1 that of 11 March for 400.
    emit g->header()->sectionClicked(colonna("DATA"));
    // Enter walks amount, date, description, kind and its description, then
    // the next row's amount; from a column left of the amount, to it.
    g->setFocus();
    g->goToRow(0, colonna("TGEN"));
    QStringList giro;
    // Six presses cover the five stops on row 0 and the first on row 1. The heading "descrizione"
    // appears twice: first the movement's description, then that of the payment kind after "cod".
    for (int i = 0; i < 6; ++i) {
        press(g, Qt::Key_Return);
        pump();
        giro << QString::number(g->currentIndex().row()) + u':' +
                    g->model()->headerData(g->currentIndex().column(), Qt::Horizontal).toString();
    }
    EXPECT_EQ(giro, (QStringList{QStringLiteral("0:importo"), QStringLiteral("0:data finale"),
                                 QStringLiteral("0:descrizione"), QStringLiteral("0:cod"),
                                 QStringLiteral("0:descrizione"), QStringLiteral("1:importo")}))
        << giro.join(u'|').toStdString();
    // The balance taken: the row gets the form's kind and description.
    p.doppio_clic(g, 0);
    EXPECT_EQ(p.cella(g, 0, "IMPORTO"), QStringLiteral("1.000,00"));
    EXPECT_EQ(p.cella(g, 0, "TIPOINC"), QStringLiteral("CO"));
    EXPECT_EQ(p.cella(g, 0, "DESCCAU"), QStringLiteral("INCASSO FATTURE"));
    // A partial payment typed by hand, 100 of 400. With the full 1000 taken on row 0 it makes the
    // 1.100,00 and the two documents named in the confirmation.
    EXPECT_TRUE(p.scrivi(g, 1, "IMPORTO", QStringLiteral("100")));
    EXPECT_FALSE(p.scrivi(g, 1, "TIPOINC", QStringLiteral("XX")));
    EXPECT_EQ(p.ultimo(), QString::fromUtf8(kSenza_conto));
    // A refused kind does not block the row: PE is accepted right after XX. The two rows now
    // differ in kind, which gives each movement its own account below.
    EXPECT_TRUE(p.scrivi(g, 1, "TIPOINC", QStringLiteral("PE")));
    EXPECT_TRUE(p.scrivi(g, 1, "DESCCAU", QStringLiteral("  Perdita su crediti  ")));

    // Must exist before the confirmation, as it collects the text of what gets printed. It lives
    // to the end of the test, so the posting's list is entry 0 and the reversal's is entry 1.
    Stampe_pdf pdf(p.stampe.path());
    // The confirmation asks one question, so one answer is queued before the call. The reversal
    // queues its own.
    p.servizi.prompts.answers = {ui::IDYES};
    EXPECT_TRUE(f->TB_CONFERMAClick()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const QStringList testi = p.servizi.prompts.texts();
    EXPECT_TRUE(testi.contains(QStringLiteral("ATTENZIONE !\n\nINCASSO DOCUMENTI.\n\nTotale incasso selezionato : "
                                              "1.100,00\n\nDocumenti selezionati : 2\n\nConfermi la Generazione "
                                              "Incasso ?")))
        << testi.join(u'|').toStdString();
    EXPECT_TRUE(testi.contains(QStringLiteral("ATTENZIONE ! Operazione effettuata.")));
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, f1, "INCASSO"), 1000);
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, f2, "INCASSO"), 100);
    // There is no Go() here: the value comes from the record fatture stands on after the campo()
    // call for f2, so keep these lines in this order.
    EXPECT_EQ(p.fatture.GetInteger("CODAGE"), 0); // the loss kind
    p.fatmin.Refresh();
    // One confirmation makes one movement per invoice, each with its own operation number. That is
    // what lets operation 1 be reversed below while operation 2 stays. MMCCDA comes from the
    // kind's account: 5 for CO, 6 for PE.
    ASSERT_EQ(p.fatmin.RecCount(), 2u);
    p.fatmin.Go(1);
    EXPECT_EQ(p.fatmin.GetLong("NUMOPE"), 1);
    EXPECT_EQ(p.fatmin.GetDate("DATAREG"), QDate(2025, 4, 1));
    EXPECT_EQ(p.fatmin.GetInteger("CAUSAMC"), 2);
    EXPECT_EQ(p.fatmin.GetTrimString("TIPOINC"), QStringLiteral("CO"));
    EXPECT_EQ(p.fatmin.GetInteger("MMCCDA"), 5);
    EXPECT_DOUBLE_EQ(p.fatmin.GetDouble("TREG"), 1000);
    p.fatmin.Go(2);
    EXPECT_EQ(p.fatmin.GetLong("NUMOPE"), 2);
    EXPECT_EQ(p.fatmin.GetTrimString("DESCMOV"), QStringLiteral("Perdita su crediti"));
    EXPECT_EQ(p.fatmin.GetInteger("MMCCDA"), 6);
    // The list printed after the posting, with the operation numbers.
    ASSERT_EQ(pdf.testi.size(), 1);
    {
        // Puts the whole printed text in the output if a check fails. The surrounding braces end
        // the trace here, so later failures do not carry it.
        SCOPED_TRACE(pdf.testi[0].toStdString());
        EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("INCASSI E GENERAZIONE PER SCRITTURE CONTABILI")));
        EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("Incasso del 01.04.2025")));
        EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("Perdita su crediti")));
        EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("1.100,00")));
    }
    EXPECT_FALSE(f->Risultato());
    // The registration date is proposed again.
    EXPECT_EQ(f->ME_DATAREG->date(), QDate(2025, 4, 1));

    // Reversal of operation 1, from its own page: only shown, then taken
    // back. Enter goes round the page's two fields.
    QStringList pagine;
    for (int i = 0; i < f->DX_DOCUMENTO->count(); ++i)
        pagine << f->DX_DOCUMENTO->tabText(i);
    EXPECT_EQ(pagine, (QStringList{QStringLiteral("Selezioni per INCASSO"), QStringLiteral("Selezione per STORNO")}));
    // F10 acts for the page in front: the key that selected invoices above now looks up the
    // operation, so the page must be changed before it is pressed.
    f->DX_DOCUMENTO->setCurrentWidget(f->dxTS_STORNO);
    pump();
    EXPECT_EQ(f->ME_DATAELAB_STORNO->date(), QDate(2025, 4, 15));
    enterField(f->AE_NUMOPE, QStringLiteral("1"));
    EXPECT_TRUE(f->ME_DATAELAB_STORNO->hasFocus());
    press(f->AE_NUMOPE, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    // The list alone replaces both selection pages.
    EXPECT_EQ(f->DX_DOCUMENTO->indexOf(f->dxTS_STORNO), -1);
    // The two pages leave in different ways: the reversal page is taken out of the tab widget,
    // hence the index of -1, while the data page stays in it with its tab hidden.
    EXPECT_FALSE(f->DX_DOCUMENTO->isTabVisible(f->DX_DOCUMENTO->indexOf(f->dxTS_DATI)));
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(p.cella(g, 0, "IMPORTO"), QStringLiteral("1.000,00"));
    EXPECT_FALSE(p.scrivi(g, 0, "IMPORTO", QStringLiteral("10")));
    // A reversal shows only what is taken back, under "STORNO"; Enter stays.
    EXPECT_EQ(bande(), (QStringList{QStringLiteral(" Documento"), QStringLiteral("Cliente"), QStringLiteral("STORNO"),
                                    QStringLiteral("INCASSO GIA' EFFETTUATO"), QStringLiteral("Pagamento"),
                                    QStringLiteral("Agente"), QString()}));
    for (const char *campo : {"INCTOT", "SALDO", "TIPOINC", "DESCINC", "DATAINCEC", "DESCCAU"})
        EXPECT_FALSE(g->columnVisible(colonna(campo))) << campo;
    g->setFocus();
    // In collection mode Enter went from the amount to the date, and from a column on its left to
    // the amount. Both starting points must now stay put, and no row may be added.
    for (const char *campo : {"IMPORTO", "NUMERO"}) {
        g->goToRow(0, colonna(campo));
        press(g, Qt::Key_Return);
        pump();
        EXPECT_EQ(g->currentIndex().row(), 0) << campo;
        EXPECT_EQ(g->currentIndex().column(), colonna(campo)) << campo;
        EXPECT_EQ(g->rowCount(), 1) << campo;
    }
    // The grid below shows the document's FATMIN rows of that operation.
    {
        Lista_selezione *det = f->Dettaglio_righe();
        ASSERT_NE(det, nullptr);
        g->setCurrentIndex(g->model()->index(0, 0));
        // The detail is filled for the record number passed in, so this call has to come before
        // its rows are read.
        f->Dettaglio(g->currentRecNo());
        ASSERT_EQ(det->Righe().rows().size(), 1u);
        const auto &v = det->Righe().rows()[0].values;
        EXPECT_EQ(v[size_t(det->Colonna(QStringLiteral("NUMOPE")))].toInt(), 1);
        EXPECT_DOUBLE_EQ(v[size_t(det->Colonna(QStringLiteral("INCASSO")))].toDouble(), 1000);
        EXPECT_EQ(v[size_t(det->Colonna(QStringLiteral("TIPOINC")))].toString(), QStringLiteral("CO"));
        EXPECT_EQ(v[size_t(det->Colonna(QStringLiteral("DESCINC")))].toString(), QStringLiteral("CONTANTI"));
    }
    // Those rows are the detail work table's, FATMIN row 1 named by PUNTA.
    {
        Tabella &r = f->Righe_passate();
        ASSERT_TRUE(r.IsOpen());
        ASSERT_EQ(r.RecCount(), 1u);
        r.Go(1);
        EXPECT_EQ(r.GetLong("PUNTA"), 1);
        EXPECT_EQ(r.GetLong("NUMOPE"), 1);
        EXPECT_EQ(r.GetTrimString("DESCINC"), QStringLiteral("CONTANTI"));
    }
    p.servizi.prompts.answers = {ui::IDYES};
    EXPECT_TRUE(f->TB_CONFERMAClick()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(p.servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nSTORNO OPERAZIONE.\n\nN° Operazione : 1\n\nImporto da stornare : 1.000,00\n\n"
                       "NB\nVerranno ripristinate eventuali DATE FINALI.\n\nConfermi l'Operazione di Storno ?")));
    // The reversal subtracts what the operation had added, 1000 - 1000 = 0, and leaves the 100 of
    // operation 2 on the other invoice.
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, f1, "INCASSO"), 0);
    EXPECT_DOUBLE_EQ(p.campo(p.fatture, f2, "INCASSO"), 100);
    ASSERT_EQ(pdf.testi.size(), 2);
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("STORNO OPERAZIONE N° 1"))) << pdf.testi[1].toStdString();
    p.fatmin.Refresh();
    p.fatmin.Go(1);
    // The reversed movement is marked as deleted and keeps its place, so Go(1) still reaches it
    // and the other movement is still record 2.
    EXPECT_TRUE(p.fatmin.IsDeleted());
    p.fatmin.Go(2);
    EXPECT_FALSE(p.fatmin.IsDeleted());
    // The reset after the posting empties it.
    EXPECT_EQ(f->Righe_passate().RecCount(), 0u);
}

// "N. operazione": its button opens the collection movements by operation
// with the customers, payment kinds and causals; a typed number that no
// movement holds opens the same list; an operation already handed over is
// told, "alla Registrazione" when chosen from the list; no choice clears.
// The causal and the payment kind have their lookup buttons, which open
// their lists at once; the toolbar says what F10 and " Conferma" do; a
// customer pair typed but not looked up is refused.
TEST(FormIncassiPassaggio, LookupButtonsHintsAndTheCustomerCheck)
{
    Passaggio_form p;
    p.opzioni("GENQEL=1\r\nCAUSALEINC=2\r\nTIPOINC=CO\r\n");
    p.fattura(1, Marzo, 1, "F", 1000, 0);
    QStringList titoli;
    // One hook serves both lists; the number of titles collected tells how many times a list was
    // opened.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &l) {
        titoli << l.titolo;
        // The second of each: the causal INCASSO FATTURE, the kind PE.
        t.Go(2);
        return 2;
    };
    TFM_SEFATINRE *f = p.apri();
    ASSERT_NE(f, nullptr) << p.ultimo().toStdString();
    EXPECT_EQ(f->TB_CONF->toolTip(), QStringLiteral("F10 - Conferma se selezioni"));
    EXPECT_EQ(f->TB_CONFERMA->toolTip(), QStringLiteral("Conferma l'operazione"));
    ASSERT_NE(f->BTR_CAUSALE, nullptr);
    ASSERT_NE(f->BTR_TIPOINC, nullptr);
    EXPECT_EQ(f->BTR_CAUSALE->toolTip(), QStringLiteral("Ricerca la causale"));
    EXPECT_EQ(f->BTR_TIPOINC->toolTip(), QStringLiteral("Ricerca il codice"));
    // Both fields hold valid codes: the buttons open the lists all the same.
    f->BTR_CAUSALE->click();
    EXPECT_EQ(titoli.size(), 1);
    // Record 2 is the causal already in the field, so the text stays "2" and the title count is
    // what shows that the list opened. The payment kind, going from CO to PE, shows that a choice
    // is applied.
    EXPECT_EQ(f->AE_CAUSALE->text(), QStringLiteral("2"));
    EXPECT_EQ(f->ED_DESCINC->text(), QStringLiteral("INCASSO FATTURE"));
    f->BTR_TIPOINC->click();
    EXPECT_EQ(titoli.size(), 2);
    EXPECT_EQ(f->ED_TIPOINC->text(), QStringLiteral("PE"));
    EXPECT_EQ(f->LB_D_TIPOINC->text(), QStringLiteral("PERDITA"));
    Ganci_lib().liste.lista = nullptr;

    enterField(f->ME_DATAREG, QStringLiteral("01.04.2025"));
    // setText() does not run what leaving the field would, so the pair stays typed but not looked
    // up. With enterField() the lookup could run and the refusal checked here would not be
    // reached.
    f->AE_MMCC->setText(QStringLiteral("1"));
    f->AE_SSSS->setText(QStringLiteral("7"));
    press(f->ME_DATAREG, Qt::Key_F10);
    EXPECT_FALSE(f->Risultato());
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il cliente in modo corretto."));
    EXPECT_TRUE(f->AE_MMCC->hasFocus());
}

// F10 checks the dates and numbers before the hand-over fields; each fix
// brings up the next refusal with the focus on its field.
TEST(FormIncassiPassaggio, TheSelectionChecksComeInTheirOrder)
{
    Passaggio_form p;
    // The proposed kind lacks its account: left out without a word.
    p.opzioni("GENQEL=1\r\nTIPOINC=XX\r\n");
    p.fattura(1, Marzo, 1, "F", 1000, 0);
    TFM_SEFATINRE *f = p.apri();
    ASSERT_NE(f, nullptr) << p.ultimo().toStdString();
    // A proposed kind without an account is dropped silently, unlike one chosen from the list,
    // which is refused by name. No causal is proposed either, so that field starts empty and
    // provides the third refusal below.
    EXPECT_TRUE(p.servizi.prompts.calls.empty()) << p.ultimo().toStdString();
    EXPECT_TRUE(f->ED_TIPOINC->text().isEmpty());
    enterField(f->ME_DATAINI, QStringLiteral("10.03.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("01.03.2025"));
    enterField(f->AE_NUMINI, QStringLiteral("5"));
    enterField(f->AE_NUMFIN, QStringLiteral("3"));
    // Set directly, so the unknown code stays in place without opening the list. By now all the
    // faults are present together: start date after end date, 5 above 3, no causal, kind ZZ and a
    // null registration date.
    f->ED_TIPOINC->setText(QStringLiteral("ZZ"));
    f->ME_DATAREG->setDate(QDate());
    // Entries follow the order of the checks. Each correction removes the fault just reported, so
    // the next F10 stops one check further on; a new check needs its entry at the matching
    // position.
    const struct
    {
        const char *messaggio;
        QWidget *campo;
        std::function<void()> correggi;
    } passi[] = {
        {"ATTENZIONE ! Selezione date errata.", f->ME_DATAINI,
         [&] { enterField(f->ME_DATAFIN, QStringLiteral("31.03.2025")); }},
        {"ATTENZIONE ! Selezione numeri errata.", f->AE_NUMFIN, [&] { enterField(f->AE_NUMFIN, QStringLiteral("9")); }},
        {"ATTENZIONE ! Selezionare la Causale Contabile in modo corretto.", f->AE_CAUSALE,
         [&] {
             enterField(f->AE_CAUSALE, QStringLiteral("2"));
             // Entering causal 2 also fills in its description, INCASSO FATTURE. It is emptied
             // again, otherwise the next refusal, for a missing description, would never appear.
             f->ED_DESCINC->clear();
         }},
        {"ATTENZIONE ! Selezionare la Descrizione del Movimento Contabile.", f->ED_DESCINC,
         [&] { f->ED_DESCINC->setText(QStringLiteral("INCASSO")); }},
        {"ATTENZIONE ! Selezionare il Tipo Incasso in modo corretto.", f->ED_TIPOINC, [&] { f->ED_TIPOINC->clear(); }},
        {"ATTENZIONE ! Selezionare la Data Registrazione.", f->ME_DATAREG, [] {}},
    };
    // The key goes to the registration date whatever field has the focus, so the focus found
    // afterwards was set by the refusal. After the fifth pass the kind is empty and the check
    // moves on to the date: an empty kind is accepted, an unknown one is not.
    for (const auto &x : passi) {
        press(f->ME_DATAREG, Qt::Key_F10);
        EXPECT_FALSE(f->Risultato());
        EXPECT_EQ(p.ultimo().toStdString(), x.messaggio);
        EXPECT_TRUE(x.campo->hasFocus()) << x.messaggio;
        x.correggi();
    }
}

TEST(FormIncassiPassaggio, TheOperationNumberOpensTheCollectionsList)
{
    Passaggio_form p;
    p.opzioni("GENQEL=1\r\nCAUSALEINC=2\r\nTIPOINC=CO\r\n");
    p.fattura(1, Marzo, 1, "F", 1000, 500);
    // Operation 3 carries a registration number and date, which is what makes it count as already
    // handed over; operation 4 below has neither. Their 300 and 200 add up to the 500 already
    // collected on the invoice.
    aggiungi(p.fatmin, {{"NUMOPE", 3},
                        {"NUMERO", 1},
                        {"DATA", Marzo},
                        {"CODCAUSA", 1},
                        {"MMCC", 1},
                        {"SSSS", 7},
                        {"INCASSO", 300},
                        {"NUMREG", 17},
                        {"DATAREG", QDate(2025, 4, 1)}});
    aggiungi(
        p.fatmin,
        {{"NUMOPE", 4}, {"NUMERO", 1}, {"DATA", Marzo}, {"CODCAUSA", 1}, {"MMCC", 1}, {"SSSS", 7}, {"INCASSO", 200}});
    std::vector<Parametri_lista_documenti> aperte;
    // Record number that the simulated list will choose: 0 stands for leaving without a choice, 1
    // is operation 3, 2 is operation 4.
    uint32_t scelta = 0;
    Ganci_lib().liste_documenti[Lista_documenti::Incassi] = [&](Parametri_lista_documenti &l) {
        // Keeps a copy of the parameters, but the tables inside are pointers followed after the
        // list has returned, so they must stay open until the checks below.
        aperte.push_back(l);
        if (scelta > 0)
            l.testate->Go(scelta);
        return int(scelta);
    };
    TFM_SEFATINRE *f = p.apri();
    ASSERT_NE(f, nullptr) << p.ultimo().toStdString();
    f->DX_DOCUMENTO->setCurrentWidget(f->dxTS_STORNO);
    pump();
    ASSERT_TRUE(f->BTR_NUMOPE && f->BTR_NUMOPE->isVisible());
    // The two warnings differ in the middle phrase alone: one for a typed number, the other for a
    // choice from the list. Number 17 and the date come from operation 3's row.
    const auto registrata = [](const char *verifica) {
        return QStringLiteral("ATTENZIONE !\n\nL'Operazione n° 3 è stata già contabilizzata.\n\n") +
               QString::fromUtf8(verifica) +
               QStringLiteral(" n° 17 del 01.04.2025.\n\nNB. L'EVENTUALE STORNO IN PRIMA NOTA DOVRA' ESSERE "
                              "EFFETTUATO MANUALMENTE.");
    };

    // Typed and found: no list, the warning of a typed number.
    enterField(f->AE_NUMOPE, QStringLiteral("3"));
    EXPECT_TRUE(aperte.empty());
    EXPECT_EQ(p.ultimo(), registrata("Verificare la Registrazione"));
    // The message is a warning and not a refusal: the number stays in the field.
    EXPECT_EQ(f->AE_NUMOPE->text(), QStringLiteral("3"));

    // Typed and not found: the list, by operation, with its tables; Esc
    // clears the field.
    enterField(f->AE_NUMOPE, QStringLiteral("9"));
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].ordine, 4);
    EXPECT_EQ(aperte[0].testate->Nome(), QStringLiteral("FATMIN"));
    EXPECT_NE(aperte[0].clienti, nullptr);
    EXPECT_NE(aperte[0].tipi_pagamento, nullptr);
    EXPECT_NE(aperte[0].causali, nullptr);
    EXPECT_TRUE(f->AE_NUMOPE->text().isEmpty());
    for (const QString &t : p.servizi.prompts.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("inesistente"))) << t.toStdString();

    // Typed 9 again, operation 3 chosen: taken, the list's warning.
    scelta = 1;
    enterField(f->AE_NUMOPE, QStringLiteral("9"));
    ASSERT_EQ(aperte.size(), 2u);
    EXPECT_EQ(f->AE_NUMOPE->text(), QStringLiteral("3"));
    EXPECT_EQ(p.ultimo(), registrata("Verificare alla Registrazione"));

    // The button: operation 4, not handed over, taken without a message.
    scelta = 2;
    // Counted beforehand because ultimo() would still return the previous warning; an unchanged
    // count shows that operation 4 raised nothing.
    const auto messaggi = p.servizi.prompts.texts().size();
    f->BTR_NUMOPE->click();
    pump();
    ASSERT_EQ(aperte.size(), 3u);
    EXPECT_EQ(f->AE_NUMOPE->text(), QStringLiteral("4"));
    EXPECT_EQ(p.servizi.prompts.texts().size(), messaggi);
    scelta = 0;
    f->BTR_NUMOPE->click();
    pump();
    EXPECT_TRUE(f->AE_NUMOPE->text().isEmpty());
    Ganci_lib().liste_documenti[Lista_documenti::Incassi] = {};
}

// The picture of the selection page opens the designer on the list's
// template; the form is cleared when it closes.
TEST(FormIncassiPassaggio, ThePictureOpensTheDesignerOnTheTemplate)
{
    Passaggio_form p;
    p.opzioni("GENQEL=1\r\nCAUSALEINC=2\r\nTIPOINC=CO\r\n");
    p.fattura(1, Marzo, 1, "F", 1000, 0);
    TFM_SEFATINRE *f = p.apri();
    ASSERT_NE(f, nullptr) << p.ultimo().toStdString();
    ASSERT_TRUE(f->JvImageSquare1 && f->JvImageSquare1->isVisible());
    // Beside "Data elaborazione", on its row.
    const QRect data(f->ME_DATAELAB->mapTo(f->dxTS_DATI, QPoint(0, 0)), f->ME_DATAELAB->size());
    // Both rectangles are mapped to the same page, since positions relative to different parents
    // could not be compared. The picture's centre must fall within the date field's height, and
    // its left edge beyond the field's right.
    const QRect immagine(f->JvImageSquare1->mapTo(f->dxTS_DATI, QPoint(0, 0)), f->JvImageSquare1->size());
    EXPECT_GE(immagine.center().y(), data.top());
    EXPECT_LE(immagine.center().y(), data.bottom());
    EXPECT_GT(immagine.left(), data.right());
    enterField(f->ME_DATAINI, QStringLiteral("01.01.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("31.12.2025"));
    enterField(f->ME_DATAREG, QStringLiteral("01.04.2025"));
    press(f->ME_DATAREG, Qt::Key_F10);
    // The list must be up before the picture is clicked, otherwise the final check that the form
    // was cleared would prove nothing.
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    bool designer = false;
    // Registered before the click because the designer is modal: click() does not return until it
    // closes. The callback notes the window's type and closes it.
    driveModal({[&designer](QWidget *m) {
        designer = dynamic_cast<report::DesignerWindow *>(m) != nullptr;
        m->close();
    }});
    f->JvImageSquare1->click();
    pump();
    EXPECT_TRUE(designer);
    // Compares the bare file name in lower case, so neither the template folder nor the letter
    // case affects the result.
    EXPECT_EQ(QFileInfo(f->Stampa().templateFileName).fileName().toLower(),
              QStringLiteral("documenti - incassi e scritture contabili.rtm"));
    EXPECT_FALSE(f->Risultato());
}
