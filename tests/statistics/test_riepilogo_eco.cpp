// " Documenti - Riepilogo Eco Contributi" over four documents: an invoice
// of which one line of two carries a contribution, a credit note (negative),
// an invoice without contributions (left out) and one of another series.
// The print read back with pdftotext; the series filter, the number check,
// an empty selection.

#include "statistics/fatturati/u_ssfatxeco.h"

#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Seeds a small archive for each test: one customer, two causals and four invoice headers with
// their lines. It is declared before the form in each test, so the tables are filled when the form
// reads its defaults and the environment outlives the form.
struct Ambiente_eco
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir modelli, cartella;
    // Built from cartella.path(), so cartella has to stay declared above it: members are
    // initialised in declaration order, and destroyed in reverse, which removes the folder last.
    Stampe_pdf stampe{cartella.path()};

    Ambiente_eco()
    {
        // Points the session's templates at an empty temporary folder, so a test starts with no
        // template file there. This comes before any form is built.
        Sessione_corrente().Area_modelli = modelli.path();
        // These tables are local to the constructor and are gone before a test opens its form,
        // which then reads what was stored.
        Tabella ditta, causali, clienti, fatture, fatmov;
        apriTabella(ditta, QStringLiteral("DITTA"));
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        // The type follows from the first letter of the description: "FATTURA" gives F, "NOTA DI
        // CREDITO" gives N. The order of the list matters, because the codes below are the record
        // numbers.
        for (const char *d : {"FATTURA", "NOTA DI CREDITO"})
            aggiungi(causali, {{"DESC", QString::fromLatin1(d)},
                               {"TIPO", QString::fromLatin1(d[0] == 'F' ? "F" : "N")},
                               {"CLI_FOR", QStringLiteral("C")},
                               {"CONTA_DC", 1}});
        // Gives each causal its own record number as code, 1 for the invoice and 2 for the credit
        // note. The documents refer to these through CODCAUSA.
        for (uint32_t r : {1u, 2u})
            modifica(causali, r, {{"CODICE", int(r)}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("Mario Bianchi")}});
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        // Adds a header for customer 1/7. Amounts are stored positive for the credit note too:
        // document 2 holds 61, and the minus sign seen in the print is the report's doing.
        const auto documento = [&](int n, int giorno, int causa, const char *tipo, const char *sigla, double tgen,
                                   double timp, double tiva, double teco) {
            aggiungi(fatture, {{"NUMERO", n},
                               {"DATA", QDate(2025, 3, giorno)},
                               {"CODCAUSA", causa},
                               {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                               {"SIGLA", QString::fromLatin1(sigla)},
                               {"MMCC", 1},
                               {"SSSS", 7},
                               {"TGEN", tgen},
                               {"TIMP", timp},
                               {"TIVA", tiva},
                               {"TECO", teco}});
        };
        // Adds an article line, tied to its header by number, date, causal and customer, so these
        // must be repeated exactly as given to documento.
        const auto riga = [&](int n, int giorno, int causa, double qta, double peso, double eco) {
            aggiungi(fatmov, {{"NUMERO", n},
                              {"DATA", QDate(2025, 3, giorno)},
                              {"CODCAUSA", causa},
                              {"MMCC", 1},
                              {"SSSS", 7},
                              {"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QStringLiteral("A1")},
                              {"QTA", qta},
                              {"PESO", peso},
                              {"IMPOECO", eco}});
        };
        // The figures hold together: TGEN is TIMP plus TIVA (100 + 22 = 122) and TECO is quantity
        // times IMPOECO over the lines (2 x 1 + 3 x 0 = 2). Keep both when changing a document.
        documento(1, 1, 1, "F", "A", 122, 100, 22, 2);
        riga(1, 1, 1, 2, 1.5, 1);
        riga(1, 1, 1, 3, 4, 0); // no contribution: not in the sums
        documento(2, 2, 2, "N", "A", 61, 50, 11, 1);
        riga(2, 2, 2, 1, 0.75, 1);
        documento(3, 3, 1, "F", "A", 10, 8.20, 1.80, 0);
        riga(3, 3, 1, 1, 1, 0);
        // Same pattern in series B: 5 x 0,10 = 0,50. It is the one document that tells the series
        // filter from no filter.
        documento(4, 4, 1, "F", "B", 24.40, 20, 4.40, 0.50);
        riga(4, 4, 1, 5, 2, 0.10);
    }
    // Text of the latest prompt, or an empty string when none was shown. The assertions append it,
    // so a form that refuses to open or print says why in the failure.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

// The printed line of a document: its number at the start of the line.
QString riga_documento(const QString &testo, int numero)
{
    // The date after the number keeps other lines that begin with a figure from matching.
    // MultilineOption lets ^ and $ work on each line of the text. Only dates of March 2025 match,
    // as all the seeded ones are.
    const QRegularExpression r(QStringLiteral("^\\s*%1\\s+\\d\\d\\.03\\.2025.*$").arg(numero),
                               QRegularExpression::MultilineOption);
    // Without a match the result is an empty string, which the tests use as "not printed".
    // simplified() reduces the column gaps to one space, so expectations do not depend on the page
    // layout.
    return r.match(testo).captured(0).simplified();
}

} // namespace

TEST(RiepilogoEco, TheDocumentsWithContributionsPrintedWithCreditNotesNegative)
{
    Ambiente_eco a;
    TFM_SSFATXECO f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << a.ultimo().toStdString();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Documenti - Riepilogo Eco Contributi"));
    // The defaults: the invoices' first and last dates and numbers.
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("01.03.2025"));
    EXPECT_EQ(f.ME_DATAFIN->text(), QStringLiteral("04.03.2025"));
    EXPECT_EQ(f.AE_NUMEROINI->text(), QStringLiteral("1"));
    EXPECT_EQ(f.AE_NUMEROFIN->text(), QStringLiteral("4"));

    // F10 in this field starts the print, with the default selection left untouched.
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    // An assertion and not an expectation, since front() below needs at least one printed text.
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = a.stampe.testi.front();
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA DOCUMENTI - RIEPILOGO ECOCONTRIBUTI")));
    EXPECT_TRUE(t.contains(QStringLiteral("Da Data : 01.03.2025 a Data : 04.03.2025")));
    // Quantity 2 and weight 1,5 come from the first line alone; the line without contribution
    // would have made them 5 and 5,5. The weight is summed as stored, not multiplied by the
    // quantity. The customer's name is printed in capitals.
    EXPECT_EQ(riga_documento(t, 1).toStdString(),
              "1 01.03.2025 A 1 FATTURA 122,00 100,00 22,00 2,00 2 1,5 1 7 MARIO BIANCHI");
    EXPECT_EQ(riga_documento(t, 2).toStdString(),
              "2 02.03.2025 A 2 NOTA DI CREDITO -61,00 -50,00 -11,00 -1,00 -1 -0,75 1 7 MARIO BIANCHI");
    // Document 3 lies within the dates and numbers chosen, so its zero contribution is what leaves
    // it out. Document 4 shows that an empty series field lets every series through.
    EXPECT_TRUE(riga_documento(t, 3).isEmpty());
    EXPECT_FALSE(riga_documento(t, 4).isEmpty());
    // 122 - 61 + 24,40; 100 - 50 + 20; 22 - 11 + 4,40; 2 - 1 + 0,50.
    const QString totale = t.section(QStringLiteral("Totale"), -1).section(u'\n', 0, 0).simplified();
    // Taken from the last "Totale" of the text up to the end of its line. The two final figures
    // are the signed quantities and weights: 2 - 1 + 5 = 6 and 1,5 - 0,75 + 2 = 2,75.
    EXPECT_EQ(totale.toStdString(), "85,40 70,00 15,40 1,50 6 2,75");
    // Cleared afterwards.
    EXPECT_EQ(f.AE_NUMEROFIN->text(), QStringLiteral("4"));
}

TEST(RiepilogoEco, SeriesFilterNumberCheckAndEmptySelection)
{
    Ambiente_eco a;
    TFM_SSFATXECO f(nullptr);
    f.show();
    pump();
    // Typed in lower case while the document is stored under "B": the filter finds it all the
    // same, and the heading repeats the text as typed.
    f.ED_SIGLA->setText(QStringLiteral("b"));
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    EXPECT_TRUE(a.stampe.testi[0].contains(QStringLiteral("Sigla : b")));
    EXPECT_TRUE(riga_documento(a.stampe.testi[0], 1).isEmpty());
    EXPECT_FALSE(riga_documento(a.stampe.testi[0], 4).isEmpty());

    // A first number above the last one stops the run before printing and puts the focus back on
    // the first number.
    f.AE_NUMEROINI->setText(QStringLiteral("3"));
    f.AE_NUMEROFIN->setText(QStringLiteral("2"));
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
    EXPECT_EQ(QApplication::focusWidget(), f.AE_NUMEROINI);

    // A valid range that selects nothing: document 3 has no contribution and belongs to series A,
    // while "b" is still in the series field.
    f.AE_NUMEROINI->setText(QStringLiteral("3"));
    f.AE_NUMEROFIN->setText(QStringLiteral("3"));
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
    // Still the one print of the first run, so neither refused selection produced a page.
    EXPECT_EQ(a.stampe.testi.size(), 1);
}

// A causal and a customer typed: their names shown on leaving the codes,
// the print of that causal's documents only, both named in the heading.
TEST(RiepilogoEco, ATypedCausalAndCustomerChooseTheirDocuments)
{
    Ambiente_eco a;
    TFM_SSFATXECO f(nullptr);
    f.show();
    pump();
    // Imitates typing: enters the field, sets its text and moves the focus to another control. The
    // names are looked up on leaving a field, so setText alone would not fill the labels; pump()
    // lets each focus change be handled.
    const auto scrivi = [](QLineEdit *campo, const char *testo, QWidget *dopo) {
        campo->setFocus();
        pump();
        campo->setText(QString::fromLatin1(testo));
        dopo->setFocus();
        pump();
    };
    scrivi(f.AE_CODCAUSA, "2", f.ME_DATAELAB);
    EXPECT_EQ(f.LB_D_CAUSALE->text(), QStringLiteral("NOTA DI CREDITO"));
    // The customer code is a pair, so the name is checked only after both halves have been entered
    // and left.
    scrivi(f.AE_MMCC, "1", f.AE_SSSS);
    scrivi(f.AE_SSSS, "7", f.ME_DATAELAB);
    EXPECT_EQ(f.LB_D_CLIENTE->text(), QStringLiteral("Mario Bianchi"));
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = a.stampe.testi.front();
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente : Mario Bianchi Causale : 2/NOTA DI CREDITO"))) << t.toStdString();
    // All the seeded documents belong to customer 1/7, so it is the causal that drops 1 and 4
    // here.
    EXPECT_TRUE(riga_documento(t, 1).isEmpty());
    EXPECT_FALSE(riga_documento(t, 2).isEmpty());
    EXPECT_TRUE(riga_documento(t, 4).isEmpty());
}

// The customer button opens the list "Cliente" of code, name and town; a
// choice fills the pair and the name, Esc empties them.
TEST(RiepilogoEco, TheCustomerButtonOpensItsList)
{
    Ambiente_eco a;
    TFM_SSFATXECO f(nullptr);
    f.show();
    pump();
    QString visto;
    bool scegli = true;
    // Copies of the hooks in force, taken before any is replaced. The hooks are global and would
    // otherwise carry over into later tests.
    const auto prima = Ganci_lib().liste.lista;
    const auto prima_clienti = Ganci_lib().liste.clienti;
    const auto prima_fornitori = Ganci_lib().liste.fornitori;
    // Stands in for the list window: it notes the title and columns it was asked for, then answers
    // with the record number of customer 1/7, or with 0 for a list left without a choice.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        QStringList c;
        for (const Colonna_lista_generica &k : p.colonne)
            c << k.campo + u' ' + k.didascalia + u' ' + QString::number(k.larghezza) + u' ' +
                     QString::number(k.ordine) + u' ' + k.chiave;
        visto = p.titolo + QStringLiteral(": ") + c.join(u'|');
        // With scegli false the loop body is not entered and 0 is returned, which plays the part
        // of Esc.
        for (t.GoTop(); scegli && !t.Eof(); t.Skip())
            if (t.GetInteger("MMCC") == 1 && t.GetInteger("SSSS") == 7)
                return int(t.RecNo());
        return 0;
    };
    // Puts the hooks back on every way out of the test. The replacements capture visto and scegli
    // by reference, so they must not outlive them; being declared later, this object is destroyed
    // before those variables and before the form.
    const struct Ripristino
    {
        decltype(prima) &gancio;
        decltype(prima_clienti) &clienti;
        decltype(prima_fornitori) &fornitori;
        ~Ripristino()
        {
            Ganci_lib().liste.lista = gancio;
            Ganci_lib().liste.clienti = clienti;
            Ganci_lib().liste.fornitori = fornitori;
        }
    } ripristino{prima, prima_clienti, prima_fornitori};
    // The account list forms are not the lists asked for.
    Ganci_lib().liste.clienti = [&](Tabella &) {
        visto = QStringLiteral("lista clienti");
        return 0;
    };
    Ganci_lib().liste.fornitori = [&](Tabella &) {
        visto = QStringLiteral("lista fornitori");
        return 0;
    };
    showActive(&f);
    f.BTR_CLIENTE->click();
    pump();
    // Each column reads field, caption, width, order and key. LOCALITA has order 0 and an empty
    // key, hence the space that ends the text. fromUtf8 is needed for the degree sign and the
    // accented letter.
    EXPECT_EQ(visto, QString::fromUtf8("Cliente: MMCC MMCC 40 1 STR(°,4)|SSSS SSSS 40 1 STR([1],4)+STR(°,4)|"
                                       "RAG_SOC Cliente 230 2 UPPER(\"°\")|LOCALITA Località 150 0 "));
    EXPECT_EQ(f.AE_MMCC->text(), QStringLiteral("1"));
    EXPECT_EQ(f.AE_SSSS->text(), QStringLiteral("7"));
    EXPECT_EQ(f.LB_D_CLIENTE->text(), QStringLiteral("Mario Bianchi"));
    EXPECT_EQ(QApplication::focusWidget(), f.AE_SSSS);
    // The second click starts with the pair already filled, so it shows that leaving the list
    // empties the fields and does not merely keep them. The focus then goes to the first half of
    // the code, not the second.
    scegli = false;
    f.BTR_CLIENTE->click();
    pump();
    EXPECT_EQ(f.AE_MMCC->text(), QString());
    EXPECT_EQ(f.AE_SSSS->text(), QString());
    EXPECT_EQ(f.LB_D_CLIENTE->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f.AE_MMCC);
    // The causals' list: code 70, description 300.
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
        QStringList c;
        for (const Colonna_lista_generica &k : p.colonne)
            c << k.campo + u' ' + k.didascalia + u' ' + QString::number(k.larghezza);
        visto = p.titolo + QStringLiteral(": ") + c.join(u'|');
        return 0;
    };
    // The handler is called directly, and the hook answers 0, so only the request for the list is
    // checked. The replaced hook is still covered by ripristino.
    f.BTR_CAUSALEClick();
    pump();
    EXPECT_EQ(visto, QStringLiteral("Causali: RECORD Codice 70|DESC Descrizione 300"));
    f.close();
}

// The shipped template is the built-in layout.
// The designer is modal; what was typed stays after it.
TEST(RiepilogoEco, TheDesignerLeavesTheSelectionAsTyped)
{
    Ambiente_eco a;
    Modelli_prova modelli({QStringLiteral("Documenti - Riepilogo EcoContributi.RTM")});
    ASSERT_TRUE(modelli.copiati);
    TFM_SSFATXECO f(nullptr);
    f.show();
    pump();
    // Set before the designer opens, so that a selection cleared or reloaded by it would show in
    // the comparison below.
    f.ED_SIGLA->setText(QStringLiteral("b"));
    const Disegnatore_cliccato d = Clicca_disegnatore(f.Image4, f.Report());
    EXPECT_TRUE(d.modale);
    EXPECT_EQ(f.ED_SIGLA->text(), QStringLiteral("b"));
    f.close();
}

TEST(RiepilogoEcoModello, TheShippedTemplateIsTheBuiltInLayout)
{
    // The comparison is byte for byte, and a file that cannot be opened counts as different. In
    // either case the built-in layout is written to the build folder, ready to be compared or
    // copied, and the test fails.
    QFile f(QStringLiteral(VORN_SOURCE_DIR "/models/Documenti - Riepilogo EcoContributi.RTM"));
    const QByteArray interno = TFM_SSFATXECO::Layout_interno();
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != interno) {
        QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/Documenti - Riepilogo EcoContributi.RTM"));
        if (nuovo.open(QIODevice::WriteOnly))
            nuovo.write(interno);
        ADD_FAILURE() << "models/ differs from the built-in layout; the layout is in "
                      << nuovo.fileName().toStdString();
    }
}

namespace {

// The using-declarations make these members public, so that Righe_eco can run the form's checks
// and query and read the rows without printing.
struct Eco_due_vie : TFM_SSFATXECO
{
    Eco_due_vie() : TFM_SSFATXECO(nullptr) {}
    using Lista_stampa::Righe_esecuzione;
    using TFM_SSFATXECO::Controlli;
    using TFM_SSFATXECO::Interroga;
};

// The rows of one run, each value with its column's type.
std::vector<std::string> Righe_eco(Eco_due_vie &f, bool in_lettura)
{
    // Chooses the way of summing and must be set before Interroga: true adds up the lines while
    // they are read, false uses the grouped statement.
    f.somme_in_lettura = in_lettura;
    std::vector<std::string> r;
    // The query runs only if the checks pass. A failure gives an empty vector, whereas a query
    // without rows still gives one element, the column description.
    if (!f.Controlli() || !f.Interroga())
        return r;
    SqlRowSet &rs = f.Righe_esecuzione();
    std::string colonne;
    for (const SqlColumn &c : rs.columns())
        colonne += c.name + ':' + c.type + std::to_string(c.width) + '.' + std::to_string(c.decimals) + ' ';
    // Names, types, widths and decimals go in as the first element, so two runs with equal values
    // but different columns do not compare equal.
    r.push_back(colonne);
    for (int i = 0; i < rs.recordCount(); ++i) {
        std::string riga;
        for (int k = 0; k < int(rs.columns().size()); ++k) {
            // The type's number precedes each value, which keeps a null apart from an empty text
            // and an integer 1 from a decimal 1. Numbers are written with six decimals, so the
            // tiny rounding differences of sums such as 0.1 + 0.2 do not count.
            const SqlValue &v = rs.valueAt(i, k);
            riga += std::to_string(int(v.type)) + '=' +
                    (v.type == SqlValue::Text   ? v.s
                     : v.type == SqlValue::Null ? ""
                                                : std::to_string(v.toDouble())) +
                    '|';
        }
        r.push_back(riga);
    }
    return r;
}

} // namespace

// The lines summed per document while read give the rows of the one
// grouped statement, value for value and typed alike: several customers,
// days and causals, a number used by two causals, a lower-case series, a
// line without its header, a deleted line, lines of no contribution or of
// another kind; under each filter of the form.
TEST(RiepilogoEco, SummedWhileReadEqualsTheGroupedStatement)
{
    Ambiente_eco a;
    {
        // The inner block closes these tables before the form is built.
        Tabella fatture, fatmov, clienti;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 8}, {"RAG_SOC", QStringLiteral("Luigi Verdi")}});
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        // Same number and date as the credit note, but causal 1 and customer 8: grouping by number
        // and date alone would merge the two documents.
        aggiungi(fatture, {{"NUMERO", 2},
                           {"DATA", QDate(2025, 3, 2)},
                           {"CODCAUSA", 1},
                           {"TIPO_CAUSA", QStringLiteral("F")},
                           {"SIGLA", QStringLiteral("b")},
                           {"MMCC", 1},
                           {"SSSS", 8},
                           {"TGEN", 12.2},
                           {"TIMP", 10},
                           {"TIVA", 2.2},
                           {"TECO", 0.3}});
        const auto riga = [&](int n, int giorno, int causa, int ssss, const char *tipo, double qta, double peso,
                              double eco) {
            return aggiungi(fatmov, {{"NUMERO", n},
                                     {"DATA", QDate(2025, 3, giorno)},
                                     {"CODCAUSA", causa},
                                     {"MMCC", 1},
                                     {"SSSS", ssss},
                                     {"TIPO", QString::fromLatin1(tipo)},
                                     {"ARTICOLO", QStringLiteral("A2")},
                                     {"QTA", qta},
                                     {"PESO", peso},
                                     {"IMPOECO", eco}});
        };
        // Two lines of one document, so a sum is really needed: quantity 4 + 1.25 = 5.25 and
        // weight 0.5 + 0.1 = 0.6.
        riga(2, 2, 1, 8, "A", 4, 0.5, 0.2);
        riga(2, 2, 1, 8, "A", 1.25, 0.1, 0.1);
        riga(2, 2, 1, 7, "A", 3, 0.3, 0.1); // another customer on the same document
        riga(2, 2, 2, 7, "A", 7, 0.7, 0.4);
        riga(2, 2, 1, 8, "D", 9, 9, 9);     // not an article line
        riga(9, 3, 1, 8, "A", 2, 0.2, 0.2); // no header
        riga(1, 1, 1, 7, "A", 6, 0.6, 0.5);
        // Belongs to document 4, whose other line has quantity 5. If one way of reading counted
        // the deleted line, its 50 would make the two results differ.
        const uint32_t cancellata = riga(4, 4, 1, 7, "A", 50, 50, 5);
        fatmov.Go(cancellata);
        fatmov.Rlock(cancellata);
        fatmov.Delete();
        fatmov.Commit();
        fatmov.Unlock(0);
    }
    Eco_due_vie f;
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << a.ultimo().toStdString();
    // Filters of each case: series, causal and first date. The empty date in the second one tries
    // a selection without a lower limit.
    struct Caso
    {
        const char *sigla, *causale, *da;
    } casi[] = {{"", "", "01.03.2025"}, {"", "", ""}, {"b", "", "01.03.2025"}, {"", "2", "02.03.2025"}};
    for (const Caso &c : casi) {
        // Every field is written again for each case, so no filter carries over from the one
        // before. The range up to 9 takes in the line numbered 9 that has no header.
        f.AE_NUMEROINI->setText(QStringLiteral("1"));
        f.AE_NUMEROFIN->setText(QStringLiteral("9"));
        f.ED_SIGLA->setText(QString::fromLatin1(c.sigla));
        f.AE_CODCAUSA->setText(QString::fromLatin1(c.causale));
        f.ME_DATAINI->setText(QString::fromLatin1(c.da));
        // Both runs use the same form and selection; only the way of summing changes.
        const std::vector<std::string> vecchie = Righe_eco(f, false), nuove = Righe_eco(f, true);
        // More than one element means the columns and at least one row. Without this, two failed
        // or empty runs would be equal and the comparison would prove nothing.
        ASSERT_GT(vecchie.size(), 1u) << c.sigla << c.causale << c.da;
        EXPECT_EQ(nuove, vecchie) << c.sigla << c.causale << c.da;
    }
}
