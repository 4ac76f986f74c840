// The quotes by number, the suppliers' and the customers', reached from the
// main menu: the selections and orders against quotes worked out by hand,
// the state texts of each list, the payment description by CONDPAG's
// record number, the lines of the current quote, the agent's filter and
// grouping, the detailed and summary print read back from the PDF.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "reports/per_numero/u_ssprenum.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"
#include "support/cartella_excel.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// CONDPAG in physical order: 1 RIMESSA DIRETTA, 2 RIBA 30 GG, 3 RIBA 60 GG.
// Supplier quotes (number, date, sigla, state, supplier, payment, taxable, VAT):
//   1  01.03.2025  AA  D  40/7 ACME SPA  3  1000,00  220,00   lines VITE 10 x 1,5 = 15; RONDELLA 2,5 SM
//   2  10.03.2025  BB  C  40/8 (gone)    9   250,50   55,11   line DADO
//   3  05.02.2025  AA  A  40/7           1    80,00   17,60
//   5  no date     aa  S  40/7           0    10,00    2,20
// Customer quotes (number, date, state, customer, agent, document total):
//   1  02.03.2025  A  2/1 BAZAR ALFA  2 BIANCHI   122,00
//   2  03.03.2025  D  2/1             1 ROSSI      61,00
//   3  04.03.2025  C  3/12 LODI       2 BIANCHI   244,00
class ListePreventivi : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // Declared before stampe, so the folder outlives the object that works in it; QTemporaryDir
    // deletes its contents when destroyed.
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella condpag, fornitori, clienti, agenti, articoli, offfor, offfmov, preventi, prevemov, ditta;
        apriTabella(condpag, QStringLiteral("CONDPAG"));
        // The record numbers come from the order of these appends, and the quotes refer to them by
        // number. A new condition belongs at the end: put first, it would turn payment 3 from RIBA
        // 60 GG into RIBA 30 GG.
        for (const char *p : {"RIMESSA DIRETTA", "RIBA 30 GG", "RIBA 60 GG"})
            aggiungi(condpag, {{"PAGAMENTO", QString::fromLatin1(p)}});
        apriTabella(fornitori, QStringLiteral("FORNITOR"));
        // Only 40/7 is added. Quote 2 points to 40/8, which stays without a record to test a
        // supplier that cannot be found.
        aggiungi(fornitori, {{"MMCC", 40}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("Acme Spa")}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Bazar Alfa")}});
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 12}, {"RAG_SOC", QStringLiteral("Lodi")}});
        apriTabella(agenti, QStringLiteral("AGENTI"));
        aggiungi(agenti, {{"CODICE", 1}, {"NOMINATIVO", QStringLiteral("Rossi")}});
        aggiungi(agenti, {{"CODICE", 2}, {"NOMINATIVO", QStringLiteral("Bianchi")}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", QStringLiteral("VITE")}, {"DESC", QStringLiteral("Vite testa piana")}});
        apriTabella(offfor, QStringLiteral("OFFFOR"));
        // The quotes are stored as 3, 1, 5, 2, so a list in number order proves that it was sorted
        // and not read in physical order. Quote 1 has its state in lower case and must still count
        // as D; payment 9 lies beyond the three CONDPAG records and 0 names none.
        const struct
        {
            int numero;
            QDate data;
            const char *sigla, *stato;
            int ssss, pagamento;
            double imponibile, iva;
        } offerte[] = {{3, QDate(2025, 2, 5), "AA", "A", 7, 1, 80, 17.6},
                       {1, QDate(2025, 3, 1), "AA", "d", 7, 3, 1000, 220},
                       {5, QDate(), "aa", "S", 7, 0, 10, 2.2},
                       {2, QDate(2025, 3, 10), "BB", "C", 8, 9, 250.5, 55.11}};
        for (const auto &o : offerte)
            aggiungi(offfor, {{"NUMERO", o.numero},
                              {"DATA", o.data},
                              {"SIGLA", QString::fromLatin1(o.sigla)},
                              {"STATO", QString::fromLatin1(o.stato)},
                              {"MMCC", 40},
                              {"SSSS", o.ssss},
                              {"PAGAMENTO", o.pagamento},
                              {"TOTIMPO", o.imponibile},
                              {"TOTIVA", o.iva}});
        apriTabella(offfmov, QStringLiteral("OFFFMOV"));
        // The line of quote 2 is stored between the two of quote 1, so the detail must pick lines
        // by their quote and cannot rely on them being adjacent.
        aggiungi(offfmov, {{"NUMERO", 1},
                           {"DATA", QDate(2025, 3, 1)},
                           {"ARTICOLO", QStringLiteral("VITE")},
                           {"DESC", QStringLiteral("Vite testa piana")},
                           {"QTA", 10},
                           {"PREZZO", 1.5},
                           {"IMPORTO", 15}});
        aggiungi(offfmov, {{"NUMERO", 2}, {"DATA", QDate(2025, 3, 10)}, {"ARTICOLO", QStringLiteral("DADO")}});
        // A line with UM SM and no amount: the detail grid shows the words Sconto merce where the
        // amount would be.
        aggiungi(offfmov, {{"NUMERO", 1},
                           {"DATA", QDate(2025, 3, 1)},
                           {"ARTICOLO", QStringLiteral("RONDELLA")},
                           {"UM", QStringLiteral("SM")},
                           {"QTA", 2.5}});
        apriTabella(preventi, QStringLiteral("PREVENTI"));
        // The day is in March 2025. Quotes 1 and 3 share agent 2 but have different customers,
        // which lets the agent filter be told apart from a customer filter.
        const struct
        {
            int numero, giorno;
            const char *stato;
            int mmcc, ssss, agente;
            double totale;
        } preventivi[] = {{1, 2, "A", 2, 1, 2, 122}, {2, 3, "D", 2, 1, 1, 61}, {3, 4, "C", 3, 12, 2, 244}};
        // Taxable and VAT are derived from the total at 22%: 122 gives 100 and 22, 61 gives 50 and
        // 11, 244 gives 200 and 44.
        for (const auto &p : preventivi)
            aggiungi(preventi, {{"NUMERO", p.numero},
                                {"DATA", QDate(2025, 3, p.giorno)},
                                {"STATO", QString::fromLatin1(p.stato)},
                                {"MMCC", p.mmcc},
                                {"SSSS", p.ssss},
                                {"CODAGE", p.agente},
                                {"TGEN", p.totale},
                                {"TIMP", p.totale / 1.22},
                                {"TIVA", p.totale - p.totale / 1.22}});
        apriTabella(prevemov, QStringLiteral("PREVEMOV"));
        // Only quote 3 has a line, so the customer test has to move to that row to see any detail.
        aggiungi(prevemov, {{"NUMERO", 3},
                            {"DATA", QDate(2025, 3, 4)},
                            {"ARTICOLO", QStringLiteral("VITE")},
                            {"QTA", 4},
                            {"PROVV", 5}});
        apriTabella(ditta, QStringLiteral("DITTA"));
        // The area may already hold a company record. It is then changed in place instead of a
        // second one being added, so the name looked for in the print is in record 1 either way.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        else
            modifica(ditta, 1, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // The tests leave their form open, and a failed ASSERT can leave one open at any point, so
        // both are closed here if they exist.
        if (FM_SSPRENUM)
            FM_SSPRENUM->close();
        if (FM_SSPRECLINUM)
            FM_SSPRECLINUM->close();
        // The closing events are handled while the menu still exists; only then are the print
        // catcher and the menu destroyed.
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    // The slot is taken by reference because the click is what fills it: a copy made at the call
    // would still hold the value from before the form opened. The result is null if the item
    // opened nothing, so callers assert on it.
    template <class T> T *apri(const char *voce, T *&slot)
    {
        m->Clic_voce(QString::fromLatin1(voce));
        pump();
        if (slot)
            showActive(slot);
        return slot;
    }
    // The latest prompt, or an empty string when there was none. It serves both as the expected
    // refusal and as the explanation attached to failed asserts.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Cells are trimmed because shown texts may carry the blanks of their field's width.
    static QString cella(ui::DataGrid *g, int riga, int colonna)
    {
        return g->gridModel()->index(riga, colonna).data().toString().trimmed();
    }
    // A column's cells in row order (group rows included as they show).
    static QStringList colonna(Lista_preventivi *f, const char *campo)
    {
        QStringList c;
        ui::DataGrid *g = f->Lista()->griglia;
        const int k = f->Lista()->Colonna(QString::fromLatin1(campo));
        // rowCount() without a parent counts top-level rows, which are the quotes as long as the
        // list is not grouped.
        for (int r = 0; r < g->gridModel()->rowCount(); ++r)
            c << cella(g, r, k);
        return c;
    }
    // Makes a row current as a user would. The pump lets the detail grid follow before the caller
    // reads it.
    static void vai(Lista_preventivi *f, int riga)
    {
        ui::DataGrid *g = f->Lista()->griglia;
        g->setCurrentIndex(g->gridModel()->index(riga, 0));
        pump();
    }
};

} // namespace

// The supplier list: each selection and order against the four quotes.
TEST_F(ListePreventivi, SupplierSelectionsAndOrdersListTheQuotesWorkedOut)
{
    TFM_SSPRENUM *f = apri("SSPRENUM", FM_SSPRENUM);
    ASSERT_NE(f, nullptr);
    // Both layout checks must come back empty; the faults found are printed, so a failure names
    // them.
    const QStringList difetti = ui::layoutFaults(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Preventivi Fornitori - Lista per Numero"));
    // The form proposes the lowest and highest supplier quote numbers, 1 and 5, and today as the
    // last date.
    EXPECT_EQ(f->Documenti().AE_NUMEROINI->text(), QStringLiteral("1"));
    EXPECT_EQ(f->Documenti().AE_NUMEROFIN->text(), QStringLiteral("5"));
    EXPECT_EQ(f->Documenti().ME_DATAFIN->date(), QDate::currentDate());
    EXPECT_TRUE(f->ME_DATAELAB->hasFocus());
    EXPECT_NE(f->findChild<QWidget *>(QStringLiteral("BTR_FORNITORE")), nullptr);
    // Return on the sort order, the last selection, must bring the focus back to the date field,
    // where F10 starts the list.
    f->CB_ORDINAMENTO->setFocus();
    press(f->CB_ORDINAMENTO, Qt::Key_Return);
    EXPECT_TRUE(f->ME_DATAELAB->hasFocus());

    // One selection and its outcome. The lambdas capture the form and its document selections,
    // which both stay alive for the whole loop.
    struct Caso
    {
        const char *nome;
        std::function<void()> imposta;
        QStringList attesi; // numbers; empty: the message
        QString messaggio{};
    };
    Selezione_documenti &d = f->Documenti();
    // Each case changes only what it tests and counts on the others being at their defaults. The
    // state order follows the shown text, not the letter: Confermata (2), Da confermare (1),
    // Errato (3), Sospesa (5), where the letters would put A, quote 3, first. By date the undated
    // quote 5 comes first.
    const std::vector<Caso> casi = {
        {"defaults, the undated quote too", [] {}, {"1", "2", "3", "5"}},
        {"to be confirmed", [f] { f->CB_STATO->setCurrentIndex(1); }, {"1"}},
        {"confirmed", [f] { f->CB_STATO->setCurrentIndex(2); }, {"2"}},
        {"suspended", [f] { f->CB_STATO->setCurrentIndex(3); }, {"5"}},
        {"sigla in lower case", [f] { f->ED_SIGLA->setText(QStringLiteral("aa")); }, {"1", "3", "5"}},
        {"March only",
         [&d] {
             // A typed range leaves out quote 5, which has no date, though the defaults list it;
             // quote 3 is of February.
             d.ME_DATAINI->setDate(QDate(2025, 3, 1));
             d.ME_DATAFIN->setDate(QDate(2025, 3, 31));
         },
         {"1", "2"}},
        {"numbers 2 to 3",
         [&d] {
             // Both ends are included: quotes 2 and 3 are listed, 1 and 5 are not.
             d.AE_NUMEROINI->setText(QStringLiteral("2"));
             d.AE_NUMEROFIN->setText(QStringLiteral("3"));
         },
         {"2", "3"}},
        {"supplier 40/7",
         [f] {
             // The two parts of the supplier code are entered in order, as a user would. Quote 2
             // belongs to 40/8 and drops out.
             enterField(f->AE_MMCC, QStringLiteral("40"));
             enterField(f->AE_SSSS, QStringLiteral("7"));
         },
         {"1", "3", "5"}},
        {"by date", [f] { f->CB_ORDINAMENTO->setCurrentIndex(1); }, {"5", "3", "1", "2"}},
        {"by state", [f] { f->CB_ORDINAMENTO->setCurrentIndex(3); }, {"2", "1", "3", "5"}},
        {"by taxable, descending", [f] { f->CB_ORDINAMENTO->setCurrentIndex(7); }, {"1", "2", "3", "5"}},
        {"by taxable, ascending", [f] { f->CB_ORDINAMENTO->setCurrentIndex(6); }, {"5", "3", "2", "1"}},
        {"dates reversed",
         [&d] {
             // The start lies after the end, so the form must refuse with its message and build no
             // list.
             d.ME_DATAINI->setDate(QDate(2025, 4, 1));
             d.ME_DATAFIN->setDate(QDate(2025, 3, 1));
         },
         {},
         QStringLiteral("ATTENZIONE ! Selezione date errata.")},
        {"numbers reversed",
         [&d] {
             d.AE_NUMEROINI->setText(QStringLiteral("3"));
             d.AE_NUMEROFIN->setText(QStringLiteral("2"));
         },
         {},
         QStringLiteral("ATTENZIONE ! Selezione numeri errata.")},
        {"nothing there",
         [f] { f->ED_SIGLA->setText(QStringLiteral("ZZ")); },
         {},
         QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.")},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        // Cleared for each case, so that ultimo() cannot return the message of an earlier one.
        servizi.prompts.calls.clear();
        k.imposta();
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
        // After a refusal the selections are still on screen, so F4 goes to the date field; after
        // a list it goes to the grid. Both ways must lead back to empty selections.
        if (k.attesi.isEmpty()) {
            EXPECT_FALSE(f->Risultato());
            EXPECT_EQ(ultimo(), k.messaggio);
            press(f->ME_DATAELAB, Qt::Key_F4);
            pump();
        } else {
            ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
            EXPECT_EQ(colonna(f, "NUMERO"), k.attesi);
            // The footer of the first column counts the quotes, for example 4 with the defaults.
            EXPECT_EQ(f->Lista()->griglia->footerText(0).trimmed(), QString::number(k.attesi.size()));
            press(f->Lista()->griglia, Qt::Key_F4);
            pump();
        }
        // The next case relies on this reset. The ranges are covered by the order of the cases: if
        // the March dates stayed set, "numbers 2 to 3" would lose quote 3, dated 5 February.
        EXPECT_FALSE(f->Risultato());
        EXPECT_EQ(f->CB_STATO->currentIndex(), 0);
        EXPECT_TRUE(f->ED_SIGLA->text().isEmpty());
    }
}

// The grid's texts: states, supplier, payment by CONDPAG's record number,
// the totals' sums; the lines of the current quote; the print.
TEST_F(ListePreventivi, SupplierGridLinesAndPrint)
{
    TFM_SSPRENUM *f = apri("SSPRENUM", FM_SSPRENUM);
    ASSERT_NE(f, nullptr);
    // A fixed date, so that the print can be searched for 30.06.2025 whatever the day of the run.
    f->ME_DATAELAB->setDate(QDate(2025, 6, 30));
    // Index 1 asks for the detailed print, with the lines under their quote.
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // In number order the stored states are d, C, A and S. A is not a supplier state and shows as
    // Errato, while the customer list reads it as Aperta.
    EXPECT_EQ(colonna(f, "STATOOFFERTA"), (QStringList{"Da confermare", "Confermata", "Errato", "Sospesa"}));
    // Quote 2 is listed even though its supplier 40/8 has no record; only the name stays empty.
    EXPECT_EQ(colonna(f, "RAG_SOC"), (QStringList{"ACME SPA", "", "ACME SPA", "ACME SPA"}));
    // Payments 3, 9, 1 and 0 in turn: a number with no CONDPAG record behind it gives an empty
    // description, not an error.
    EXPECT_EQ(colonna(f, "DESCCOND"), (QStringList{"RIBA 60 GG", "", "RIMESSA DIRETTA", ""}));
    ui::DataGrid *g = f->Lista()->griglia;
    // 1000 + 250,50 + 80 + 10 and 220 + 55,11 + 17,60 + 2,20.
    EXPECT_EQ(g->footerText(f->Lista()->Colonna(QStringLiteral("TOTIMPO"))).trimmed(), QStringLiteral("1.340,50"));
    EXPECT_EQ(g->footerText(f->Lista()->Colonna(QStringLiteral("TOTIVA"))).trimmed(), QStringLiteral("294,91"));

    // The detail grid and its column numbers are looked up once and used for the rest of the test,
    // while its rows change with the current quote.
    ui::DataGrid *r = f->Dettaglio()->griglia;
    const int articolo = f->Dettaglio()->Colonna(QStringLiteral("ARTICOLO")),
              importo = f->Dettaglio()->Colonna(QStringLiteral("IMPORTO")),
              qta = f->Dettaglio()->Colonna(QStringLiteral("QTA"));
    // No row was chosen yet: the list opens on its first quote, and its two lines are already
    // loaded.
    ASSERT_EQ(r->gridModel()->rowCount(), 2);
    EXPECT_EQ(cella(r, 0, articolo), QStringLiteral("VITE"));
    EXPECT_EQ(cella(r, 0, importo), QStringLiteral("15,00"));
    EXPECT_EQ(cella(r, 1, articolo), QStringLiteral("RONDELLA"));
    // Quantities show only the decimals they need, 2,5, whereas amounts have two, 15,00.
    EXPECT_EQ(cella(r, 1, qta), QStringLiteral("2,5"));
    EXPECT_EQ(cella(r, 1, importo), QStringLiteral("Sconto merce"));
    vai(f, 1);
    ASSERT_EQ(r->gridModel()->rowCount(), 1);
    EXPECT_EQ(cella(r, 0, articolo), QStringLiteral("DADO"));
    // Quote 3 has no lines, so the grid must be emptied and not keep DADO from the quote before.
    vai(f, 2);
    EXPECT_EQ(r->gridModel()->rowCount(), 0);
    vai(f, 0);
    g->setFocus();
    // Return moves from the quotes to their lines, and Return there moves back.
    press(g, Qt::Key_Return);
    EXPECT_TRUE(r->hasFocus());
    press(r, Qt::Key_Return);
    EXPECT_TRUE(g->hasFocus());

    f->TB_PRINT->click();
    pump();
    // An ASSERT, since the text of the first print is read next. The prompts tell why if nothing
    // was printed.
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA PREVENTIVI FORNITORI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ROSSI SRL")));
    // simplified() reduces runs of blanks to one, so the caption matches whatever spacing the PDF
    // text has between its parts.
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Stato : Tutte Tipo ordinamento : Numero e Data")));
    EXPECT_TRUE(t.contains(QStringLiteral("30.06.2025")));
    const auto pos = [&t](const char *s) { return t.indexOf(QString::fromLatin1(s)); };
    // indexOf gives -1 for a missing text, which would pass as coming before all others, so VITE
    // must be found before positions are compared with it.
    ASSERT_GE(pos("VITE"), 0);
    // The order proves the nesting: the state of quote 1, its two lines, then the state of quote 2
    // and its line. The search is case-sensitive, so Confermata does not match inside "Da
    // confermare".
    EXPECT_LT(pos("Da confermare"), pos("VITE"));
    EXPECT_LT(pos("VITE"), pos("Sconto merce"));
    EXPECT_LT(pos("Sconto merce"), pos("Confermata"));
    EXPECT_LT(pos("Confermata"), pos("DADO"));
    EXPECT_TRUE(t.contains(QStringLiteral("RIBA 60 GG")));
    // The headings of the quotes and of their lines, the summary's caption.
    for (const char *titolo : {"PREVENTIVO", "Fornitore", "Pagamento", "ragione sociale", "imponibile", "Codice",
                               "Qta'", "% Sc.1", "% Sc.2", "% Sc.L", "Totale"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(titolo))) << titolo;

    // The grid's workbook: bands, captions, the four quotes as shown (the
    // states without the blanks of their width), the sums 1.340,50 and
    // 294,91 worked out above.
    const QString file = QDir(cartella.path()).filePath(QStringLiteral("preventivi.xlsx"));
    // The answer to the file request has to be ready before the click, because the export asks for
    // its path at once.
    servizi.files.answers = {file};
    f->TB_EXCEL->click();
    pump();
    // Empty cells leave no entry in the joined text: quote 2 goes from 8 straight to 250.5 for
    // want of a name, and quote 5 has neither date nor payment. Numbers and dates are stored as
    // values, hence 250.5 and not 250,50. The closing 4 is the count of quotes.
    EXPECT_EQ(Celle_cartella_excel(file),
              QStringLiteral("Lista PREVENTIVI|FORNITORE|TOTALI|PAGAMENTO|numero|sigla|data|stato|mc|ss|"
                             "ragione sociale|imponibile|IVA|codice|descrizione|% sconto|esenzione|commessa|"
                             "alla cortese ...|ns. riferimento|vs. riferimento|"
                             "1|AA|2025-03-01 00:00:00|Da confermare|40|7|ACME SPA|1000|220|3|RIBA 60 GG|"
                             "2|BB|2025-03-10 00:00:00|Confermata|40|8|250.5|55.11|9|"
                             "3|AA|2025-02-05 00:00:00|Errato|40|7|ACME SPA|80|17.6|1|RIMESSA DIRETTA|"
                             "5|aa|Sospesa|40|7|ACME SPA|10|2.2|4|1340.5|294.91"));

    // Summary: one line a quote.
    press(g, Qt::Key_F4);
    pump();
    // F4 has also put the list type back to its default, so the same steps now give the summary
    // although nothing chose it here.
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 2);
    // The article of quote 1 must be gone, while the state of the last quote shows that the list
    // was still printed to its end.
    EXPECT_FALSE(stampe->testi.at(1).contains(QStringLiteral("VITE")));
    EXPECT_TRUE(stampe->testi.at(1).contains(QStringLiteral("Sospesa")));
}

// The customer list: its own state texts, the agent typed alone filters,
// the agent order groups by the agent's name, the commission column.
TEST_F(ListePreventivi, CustomerStatesAgentFilterAndGrouping)
{
    TFM_SSPRECLINUM *f = apri("SSPRECLINUM", FM_SSPRECLINUM);
    ASSERT_NE(f, nullptr);
    const QStringList difetti = ui::layoutFaults(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Preventivi Clienti - Lista per Numero"));
    // Nine sort orders, so the last index is 8, the order by agent used further down.
    EXPECT_EQ(f->CB_ORDINAMENTO->count(), 9);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // The customer states differ from the suppliers': A is Aperta here and D, valid there, shows
    // as Errato.
    EXPECT_EQ(colonna(f, "STATOOFFERTA"), (QStringList{"Aperta", "Errato", "Confermata"}));
    EXPECT_EQ(colonna(f, "NOMINATIVO"), (QStringList{"BIANCHI", "ROSSI", "BIANCHI"}));
    // 122 + 61 + 244.
    EXPECT_EQ(f->Lista()->griglia->footerText(f->Lista()->Colonna(QStringLiteral("TGEN"))).trimmed(),
              QStringLiteral("427,00"));
    // The third row is quote 3, the only customer quote with a line.
    vai(f, 2);
    ui::DataGrid *r = f->Dettaglio()->griglia;
    ASSERT_EQ(r->gridModel()->rowCount(), 1);
    EXPECT_EQ(cella(r, 0, f->Dettaglio()->Colonna(QStringLiteral("PROVV"))), QStringLiteral("5"));
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();

    // Open quotes only.
    f->CB_STATO->setCurrentIndex(1);
    // State index 1 selects the open quotes on this form; on the supplier form the same index
    // means still to be confirmed.
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    EXPECT_EQ(colonna(f, "NUMERO"), QStringList{"1"});
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();

    // The agent without a customer.
    enterField(f->AE_COD_AGE, QStringLiteral("2"));
    // The label shows the name as stored, while the grid has it in capitals.
    EXPECT_EQ(f->LB_D_COD_AGE->text().trimmed(), QStringLiteral("Bianchi"));
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // Agent 2 has quotes 1 and 3, for customers 2/1 and 3/12, so the filter works with no customer
    // typed.
    EXPECT_EQ(colonna(f, "NUMERO"), (QStringList{"1", "3"}));
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    EXPECT_TRUE(stampe->testi.at(0).contains(QStringLiteral("LISTA OFFERTE CLIENTI")));
    // The print states the filter in its heading, as code and name.
    EXPECT_TRUE(stampe->testi.at(0).contains(QStringLiteral("Agente : 2/Bianchi")));
    for (const char *titolo : {"OFFERTA", "Cliente", "Pagamento", "imponibile", "generale"})
        EXPECT_TRUE(stampe->testi.at(0).contains(QString::fromUtf8(titolo))) << titolo;
    // Going back also drops the agent filter. Without that the grouped list below would lack
    // ROSSI.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();

    // By agent: grouped on the name, the groups open.
    f->CB_ORDINAMENTO->setCurrentIndex(8);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // A single grouping column, compared by the position that Colonna gives for NOMINATIVO.
    EXPECT_EQ(f->Lista()->griglia->groupColumns(), std::vector<int>{f->Lista()->Colonna(QStringLiteral("NOMINATIVO"))});
    // Group BIANCHI (1, 3) before ROSSI (2), both open.
    ui::DataGrid *g = f->Lista()->griglia;
    // Once grouped the model is a tree: the groups are its top-level rows and the quotes are
    // children of their group's index.
    QAbstractItemModel *gm = g->gridModel();
    ASSERT_EQ(gm->rowCount(), 2);
    EXPECT_EQ(gm->rowCount(gm->index(0, 0)), 2);
    EXPECT_EQ(gm->rowCount(gm->index(1, 0)), 1);
    EXPECT_TRUE(g->isExpanded(gm->index(0, 0)));
    EXPECT_TRUE(g->isExpanded(gm->index(1, 0)));
    // On a group row the lines are emptied; on quote 3 its line is loaded.
    vai(f, 0);
    EXPECT_EQ(r->gridModel()->rowCount(), 0);
    // The second child of group 0 is quote 3. The group has to be given as the parent: index(1, 0)
    // alone would be the ROSSI group row.
    g->setCurrentIndex(gm->index(1, 0, gm->index(0, 0)));
    pump();
    EXPECT_EQ(r->gridModel()->rowCount(), 1);
}

TEST(ModelliPreventivi, ShippedTemplatesAreTheBuiltInLayouts)
{
    // An empty string means no difference; anything else is printed by the failed check. No form
    // or archive is involved, so this test does without the fixture.
    EXPECT_EQ(Differenza_modello(QStringLiteral("Offerte Fornitori - Lista per numero.RTM"),
                                 Lista_preventivi::Layout_fornitori()),
              QString());
    EXPECT_EQ(Differenza_modello(QStringLiteral("Offerte Clienti - Lista per numero.RTM"),
                                 Lista_preventivi::Layout_clienti()),
              QString());
}

// The customer quotes' agent lookup: the agents by name alone; cancelled,
// the code and the name are emptied.
TEST_F(ListePreventivi, CustomerAgentLookupByNameAlone)
{
    TFM_SSPRECLINUM *f = apri("SSPRECLINUM", FM_SSPRECLINUM);
    ASSERT_NE(f, nullptr);
    QString visto;
    // The hook in place is copied, so it can be put back after the test has replaced it.
    const auto prima = Ganci_lib().liste.lista;
    // Stands in for the list window: it writes down the title and, for each column, the field,
    // caption, width and key, then returns 0, which the form takes as a cancelled choice.
    Ganci_lib().liste.lista = [&visto](Tabella &, const Parametri_lista &p) {
        QStringList t;
        for (const Colonna_lista_generica &k : p.colonne)
            t << k.campo + u' ' + k.didascalia + u' ' + QString::number(k.larghezza) + u' ' + k.chiave;
        visto = p.titolo + QStringLiteral(": ") + t.join(u'|');
        return 0;
    };
    // Puts the hook back on leaving the test, even through a failed ASSERT. That matters because
    // the replacement refers to the local visto. Being declared last, this object is destroyed
    // first, while prima is still valid.
    const struct Ripristino
    {
        decltype(prima) &gancio;
        ~Ripristino() { Ganci_lib().liste.lista = gancio; }
    } ripristino{prima};
    // An agent is entered first, so there is a code and a name for the cancelled lookup to empty.
    enterField(f->AE_COD_AGE, QStringLiteral("2"));
    ASSERT_EQ(f->LB_D_COD_AGE->text().trimmed(), QStringLiteral("Bianchi"));
    f->BTR_AGENTE->click();
    pump();
    // One column only: the lookup offers the agents by name and no column for the code.
    EXPECT_EQ(visto, QStringLiteral("Agenti: NOMINATIVO Agente 300 UPPER(\"°\")"));
    EXPECT_EQ(f->AE_COD_AGE->text(), QString());
    EXPECT_EQ(f->LB_D_COD_AGE->text(), QString());
}
