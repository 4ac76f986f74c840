// The payment reminder form on the real widgets: the instalments selected
// from MATURATO by kind and due date, the day counts, the ticks, and the
// letters printed with their placeholders filled (read back from the PDF).

#include "finance/u_ssagesol.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/ganci.h"
#include "lib/incassi/solleciti.h"
#include "lib/liste/liste.h"
#include "platform/report/designer.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/incassi/incassi_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Processing date 30.06.2025: yesterday is 29.06.2025.
struct Solleciti_form : Incassi_prova
{
    // Members are destroyed after the destructor body, so this folder and the open table outlive
    // the form that is closed there.
    QTemporaryDir stampe;
    // The templates path belongs to the global session, so the value found at the start is kept
    // here and put back by the destructor; otherwise it would leak into later tests.
    QString modelli_prima;
    // Kept open for the whole test, so that a test can add rows with rata() before it confirms a
    // selection.
    Tabella maturato;
    // Fills MATURATO with five instalments. With the default dates only the first and the third
    // can be listed; each of the others fails a single condition (paid, due too late, not to
    // print), so a wrong row count points at one rule.
    Solleciti_form()
    {
        modelli_prima = Sessione_corrente().Area_modelli;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        // Has to come before apri(): the form's default final due date is the day before this one.
        Imposta_oggi(QDate(2025, 6, 30));
        apriTabella(maturato, QStringLiteral("MATURATO"));
        // First of two equal instalments of invoice 12: 2469 / 2 = 1234.5. Total and instalment
        // differ on purpose, so a letter that printed the wrong one would show it.
        rata(1, 7, 12, QDate(2025, 3, 15), 1, QDate(2025, 4, 15), 2469, 1234.5, 2, "", "");
        rata(1, 7, 12, QDate(2025, 3, 15), 2, QDate(2025, 5, 15), 2469, 1234.5, 2, "S", ""); // paid
        rata(9, 9, 20, QDate(2025, 2, 1), 1, QDate(2025, 5, 1), 80, 80, 5, "", "S");         // customer missing
        rata(1, 7, 30, QDate(2025, 6, 1), 1, QDate(2025, 7, 10), 500, 500, 2, "", "");       // not due yet
        rata(1, 7, 31, QDate(2025, 6, 1), 1, QDate(2025, 6, 5), 100, 100, 2, "", "", "");    // not to print
    }
    // Closes the form while the test's date and templates folder are still in force, then lets the
    // pending events run so the form is really gone before the global state is put back.
    ~Solleciti_form()
    {
        if (FM_SSAGESOL)
            FM_SSAGESOL->close();
        pump();
        Imposta_oggi({});
        Sessione_corrente().Area_modelli = modelli_prima;
    }
    // Adds one instalment of agent 1. The flags are plain text, so a test can pass "s" as well as
    // "S"; stampare defaults to "S", and an empty one keeps the row out of the selection.
    void rata(int mmcc, int ssss, int numero, const QDate &data, int n, const QDate &scadenza, double totale,
              double importo, int tipo, const char *pagata, const char *insoluto, const char *stampare = "S")
    {
        aggiungi(maturato, {{"AGENTE", 1},
                            {"MMCC_CLI", mmcc},
                            {"SSSS_CLI", ssss},
                            {"NUMERO", numero},
                            {"DATA", data},
                            {"N_RATA", n},
                            {"SCADENZA", scadenza},
                            {"TIPOSCAD", tipo},
                            {"T_FATTURA", totale},
                            {"T_RATA", importo},
                            {"PAGATA", QString::fromLatin1(pagata)},
                            {"INSOLUTO", QString::fromLatin1(insoluto)},
                            {"STAMPARE", QString::fromLatin1(stampare)}});
    }
    // Returns the global form pointer after the events have run. It can be null if the form did
    // not open, so callers assert on it before use.
    TFM_SSAGESOL *apri()
    {
        ui::openForm(FM_SSAGESOL);
        pump();
        if (FM_SSAGESOL)
            showActive(FM_SSAGESOL);
        return FM_SSAGESOL;
    }
    // Text of the last message shown. Calling back() on an empty list is undefined, hence the
    // empty string when nothing has been asked yet.
    QString ultimo() const { return servizi.prompts.calls.empty() ? QString() : servizi.prompts.calls.back().text; }
    // Reads a cell as displayed, so amounts come back formatted: 1234.5 is "1.234,50". Grid
    // columns are named with the grid's name before the field, as in DBG_LETGIORNI.
    static QString cella(ui::WorkGrid *g, int riga, const char *campo)
    {
        const int c = g->columnByName(QStringLiteral("DBG_LET") + QLatin1String(campo));
        return g->model()->index(riga, c).data(Qt::DisplayRole).toString();
    }
};

} // namespace

// Covers the default dates, the refusal of a half-typed range, the order of the rows, the filter
// by kind and the filter by customer, all on one open form.
TEST(FormSolleciti, SelectionByKindAndDueDate)
{
    Solleciti_form p;
    TFM_SSAGESOL *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    EXPECT_EQ(f->ME_DATAFIN->date(), QDate(2025, 6, 29));
    EXPECT_EQ(f->CB_TIPOSCAD->currentText(), QStringLiteral("Entrambe"));

    // An initial due date with the final one blanked.
    enterField(f->ME_DATAINI, QStringLiteral("01.01.2025"));
    enterField(f->ME_DATAFIN, QString());
    press(f->ME_DATAINI, Qt::Key_F10);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    // F4 brings back the default dates after the refused range; the F10 that follows succeeds
    // without typing them again.
    press(f->ME_DATAINI, Qt::Key_F4);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    ui::WorkGrid *g = f->DBG_LET;
    // Left out: the paid instalment, the one due 10.07.2025 (after 29.06.2025) and the one with an
    // empty STAMPARE.
    ASSERT_EQ(g->rowCount(), 2);
    // By name: the missing customer's "**" first.
    EXPECT_EQ(p.cella(g, 0, "RAG_SOC"), QStringLiteral("** Inesistente **"));
    // From 01.05.2025 to the processing date 30.06.2025: 30 days to the end of May and 30 of June.
    EXPECT_EQ(p.cella(g, 0, "GIORNI"), QStringLiteral("60"));
    EXPECT_EQ(p.cella(g, 1, "RAG_SOC"), QStringLiteral("ROSSI SPA"));
    EXPECT_EQ(p.cella(g, 1, "T_RATA"), QStringLiteral("1.234,50"));
    // From 15.04.2025 to 30.06.2025: 15 + 31 + 30 = 76.
    EXPECT_EQ(p.cella(g, 1, "GIORNI"), QStringLiteral("76"));

    struct Caso
    {
        int tipo;
        int righe;
    };
    // The two rows found with "Entrambe" split one to each kind: index 0 takes the row with
    // INSOLUTO "S", index 1 the one without it.
    for (const Caso c : {Caso{0, 1}, Caso{1, 1}}) {
        // F4 goes before the choice of the kind, because it resets what was entered in the form.
        press(g, Qt::Key_F4);
        f->CB_TIPOSCAD->setCurrentIndex(c.tipo);
        press(f->ME_DATAELAB, Qt::Key_F10);
        ASSERT_TRUE(f->Risultato());
        EXPECT_EQ(g->rowCount(), c.righe);
        EXPECT_EQ(p.cella(g, 0, "RAG_SOC"),
                  c.tipo == 0 ? QStringLiteral("** Inesistente **") : QStringLiteral("ROSSI SPA"));
    }
    // A due date later than the processing date counts positive days too.
    press(g, Qt::Key_F4);
    enterField(f->ME_DATAFIN, QStringLiteral("31.07.2025"));
    // With customer 1/7 the missing customer 9/9 drops out, and the wider range lets in the
    // instalment due 10.07.2025: still two rows, but not the same two.
    enterField(f->findChild<QLineEdit *>(QStringLiteral("AE_MMCC")), QStringLiteral("1"));
    enterField(f->findChild<QLineEdit *>(QStringLiteral("AE_SSSS")), QStringLiteral("7"));
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_EQ(g->rowCount(), 2);
    // 30.06.2025 to 10.07.2025 is 10 days, shown without a minus sign although the due date is
    // still to come.
    EXPECT_EQ(p.cella(g, 1, "GIORNI"), QStringLiteral("10"));
}

// Only "S" marks an instalment paid; the unpaid-bill flag is read in any
// case.
TEST(FormSolleciti, PaidAndUnpaidBillFlags)
{
    Solleciti_form p;
    // A lower-case "s" in both flags: as PAGATA it does not count as paid, as INSOLUTO it does
    // count, so the row must be listed. It is added before the form opens.
    p.rata(1, 7, 40, QDate(2025, 3, 20), 1, QDate(2025, 6, 10), 300, 300, 5, "s", "s");
    TFM_SSAGESOL *f = p.apri();
    ASSERT_NE(f, nullptr);
    f->CB_TIPOSCAD->setCurrentIndex(0); // "Insoluto"
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    ui::WorkGrid *g = f->DBG_LET;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(p.cella(g, 0, "RAG_SOC"), QStringLiteral("** Inesistente **"));
    EXPECT_EQ(p.cella(g, 1, "NUMERO"), QStringLiteral("40"));
}

// Follows one selection through three prints: single letters, statement, and a print with only one
// row ticked. The text list in Stampe_pdf grows by one for each print that succeeds.
TEST(FormSolleciti, LettersWithTheirPlaceholdersFilled)
{
    Solleciti_form p;
    TFM_SSAGESOL *f = p.apri();
    ASSERT_NE(f, nullptr);
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    Stampe_pdf pdf(p.stampe.path());
    ASSERT_TRUE(f->TB_PRINTClick());
    ASSERT_EQ(pdf.testi.size(), 1);
    QString t = pdf.testi[0];
    // The PDF text breaks where the lines wrap; with every run of blanks reduced to one, whole
    // sentences can be searched.
    t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    SCOPED_TRACE(t.toStdString());
    // The amount must be the instalment's 1.234,50 and not the invoice total of 2.469,00.
    EXPECT_TRUE(t.contains(QStringLiteral("Vi comunichiamo che ci risulta impagata la Scadenza del 15.04.2025 di €. "
                                          "1.234,50, relativa alla Fattura n° 12 del 15.03.2025.")));
    // The letter of a customer that does not exist is printed too, in the same document as the
    // other.
    EXPECT_TRUE(t.contains(QStringLiteral("la Scadenza del 01.05.2025 di €. 80,00, relativa alla Fattura n° 20")));
    EXPECT_FALSE(t.contains(QStringLiteral("[IMPORTO]")));

    // The statement kind: one group per customer with its total.
    f->CB_TIPOLISTA->setCurrentIndex(0);
    // No new F10 is needed: the kind of list is read when printing, and the rows already selected
    // are used again.
    ASSERT_TRUE(f->TB_PRINTClick());
    ASSERT_EQ(pdf.testi.size(), 2);
    // Page numbers start again for each customer, so two one-page groups give the text twice.
    EXPECT_EQ(pdf.testi[1].count(QStringLiteral("Pagina 1 di 1")), 2);
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("1.234,50")));

    // The heading click with the first row ticked unticks every row:
    // nothing prints.
    f->Seleziona_tutti();
    // This is the form's own work table, so the ticks are checked in the data and not only in the
    // grid.
    Tabella &l = f->Lavoro();
    for (l.GoTop(); !l.Eof(); l.Skip(1))
        EXPECT_FALSE(l.GetLogical("SELEZIONE"));
    // With no row ticked the print reports false and adds no document.
    EXPECT_FALSE(f->TB_PRINTClick());
    EXPECT_EQ(pdf.testi.size(), 2);
    // A click on one "S" ticks that row again.
    f->Commuta_selezione(f->DBG_LET->model()->index(1, 0).data(ui::RecNoRole).toUInt());
    ASSERT_TRUE(f->TB_PRINTClick());
    EXPECT_FALSE(pdf.testi[2].contains(QStringLiteral("Inesistente")));
}

// A template whose printed memo is a plain memo with a text of its own
// still prints each row's letter.
TEST(FormSolleciti, ThePrintedMemoOfAPlainTemplateTakesTheLetter)
{
    Solleciti_form p;
    QTemporaryDir modelli;
    const QString nome = QStringLiteral("Clienti - Lettere di Sollecito Pagamenti.rtm");
    QFile origine(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome);
    ASSERT_TRUE(origine.open(QIODevice::ReadOnly));
    QByteArray xml = origine.readAll();
    const QByteArray legato =
        R"(<memo name="LBS_TESTOSTA" x="0" y="70" w="180" h="40" pipeline="PP_STAMPA" field="TESTOSTA"/>)";
    // Without this check a changed template would make the replace below do nothing, and the test
    // would pass on the bound memo without trying the plain one.
    ASSERT_TRUE(xml.contains(legato));
    // Takes away the binding to the TESTOSTA field and gives the memo a fixed text; its name
    // stays, and the letter must still reach it.
    xml.replace(legato,
                R"(<memo name="LBS_TESTOSTA" x="0" y="70" w="180" h="40"><text>TESTO DEL MODELLO</text></memo>)");
    QFile copia(modelli.filePath(nome));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(xml);
    // Closing writes the buffered bytes to disk before the form reads the template.
    copia.close();
    // The fixture has already saved the first path, so its destructor restores that one and not
    // this temporary folder.
    Sessione_corrente().Area_modelli = modelli.path();
    TFM_SSAGESOL *f = p.apri();
    ASSERT_NE(f, nullptr);
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    Stampe_pdf pdf(p.stampe.path());
    ASSERT_TRUE(f->TB_PRINTClick());
    ASSERT_EQ(pdf.testi.size(), 1);
    QString t = pdf.testi[0];
    t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    SCOPED_TRACE(t.toStdString());
    EXPECT_TRUE(t.contains(QStringLiteral("la Scadenza del 15.04.2025 di €. 1.234,50, relativa alla Fattura n° 12")));
    EXPECT_FALSE(t.contains(QStringLiteral("TESTO DEL MODELLO")));
}

// Tests the replacement alone, on a row written straight into the work table, with no form open.
TEST(FormSolleciti, LetterTextPlaceholders)
{
    Solleciti_form p;
    Tabella l;
    ASSERT_TRUE(Apri_lavoro_solleciti(l));
    aggiungi(l, {{"NUMERO", 12},
                 {"DATA", QDate(2025, 3, 15)},
                 {"SCADENZA", QDate(2025, 4, 15)},
                 {"T_RATA", 1234.5},
                 {"T_FATTURA", 2469.0},
                 {"N_RATA", 2}});
    // The text is filled from the table's current record, so the table must stand on the row
    // first.
    l.Go(1);
    // Names match by case, so [numero] stays as typed, while a placeholder used twice is filled
    // both times. [IMPORTO] is the instalment, [TFATTURA] the invoice total.
    EXPECT_EQ(Testo_sollecito(QStringLiteral("[NUMERO]/[NRATA] [DATA] [SCADENZA] [IMPORTO] [TFATTURA] [numero] "
                                             "[NUMERO]"),
                              l),
              QStringLiteral("12/2 15.03.2025 15.04.2025 1.234,50 2.469,00 [numero] 12"));
    EXPECT_EQ(Testo_sollecito(QStringLiteral("Nessun segnaposto."), l), QStringLiteral("Nessun segnaposto."));
}

// The image opens the designer beside the form, on the letter's template
// for single letters and on the statement's otherwise; the form keeps its
// state and the window goes with the form.
TEST(FormSolleciti, TheImageOpensTheDesignerOnTheChosenTemplate)
{
    Solleciti_form p;
    TFM_SSAGESOL *f = p.apri();
    ASSERT_NE(f, nullptr);
    // Looks the windows up again at each call, since they come and go. Searching among the form's
    // children also proves that the form owns them, which is why they go with it.
    auto finestre = [f] {
        QStringList titoli;
        for (QDialog *w : f->findChildren<QDialog *>())
            if (dynamic_cast<report::DesignerWindow *>(w) && w->isVisible())
                titoli << w->windowTitle();
        return titoli;
    };
    f->CB_TIPOLISTA->setCurrentIndex(1);
    f->Image4DblClick();
    pump();
    ASSERT_EQ(finestre().size(), 1);
    EXPECT_TRUE(finestre().at(0).contains(QStringLiteral("Lettere di Sollecito"))) << finestre().at(0).toStdString();
    // No modal window is active, so the form can still be used while the designer is open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(f->CB_TIPOLISTA->currentIndex(), 1);
    f->CB_TIPOLISTA->setCurrentIndex(0);
    f->Image4DblClick();
    pump();
    // The first designer stays open when the second template is opened.
    ASSERT_EQ(finestre().size(), 2);
    EXPECT_TRUE(finestre().at(1).contains(QStringLiteral("Estratto Sollecito"))) << finestre().at(1).toStdString();
    f->close();
    pump();
    EXPECT_EQ(FM_SSAGESOL, nullptr);
}

// The customer's lookup is the form's own list titled "Cliente"; the
// toolbar reads as the form names it.
TEST(FormSolleciti, CustomerLookupAndToolbarCaptions)
{
    Solleciti_form p;
    QStringList colonne;
    QString titolo;
    // Stands in for the list window: it notes the title and columns, then picks customer 1/7 by
    // returning its record number. Both returns must be int because the lambda's return type is
    // deduced.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &l) {
        titolo = l.titolo;
        for (const Colonna_lista_generica &c : l.colonne)
            colonne << c.didascalia + QLatin1Char('/') + QString::number(c.larghezza);
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (t.GetInteger("MMCC") == 1 && t.GetInteger("SSSS") == 7)
                return int(t.RecNo());
        return 0;
    };
    TFM_SSAGESOL *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TB_EXIT->text(), QStringLiteral("Uscita"));
    EXPECT_EQ(f->TB_PULIZIA->text(), QStringLiteral("F4 - Pulizia video"));
    EXPECT_EQ(f->TB_CONF->text(), QStringLiteral("F10 - Conferma"));
    EXPECT_EQ(f->TB_PRINT->text(), QStringLiteral("Esegue la stampa"));
    enterField(f->AE_MMCC, QStringLiteral("5"));
    enterField(f->AE_SSSS, QStringLiteral("5"));
    // The hook is global and refers to this test's local variables, so it must be removed before
    // they go out of scope.
    Ganci_lib().liste.lista = nullptr;
    EXPECT_EQ(titolo, QStringLiteral("Cliente"));
    EXPECT_EQ(colonne, (QStringList{"MMCC/40", "SSSS/40", "Cliente/230", "Località/150"}));
    // The codes of the picked record replace the 5/5 that was typed.
    EXPECT_EQ(f->AE_MMCC->text(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_SSSS->text(), QStringLiteral("7"));
    EXPECT_FALSE(f->LB_D_CLIENTE->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->AE_SSSS);
}
