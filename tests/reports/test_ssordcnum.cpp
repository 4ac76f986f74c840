// The customer orders by number on the real widgets: the state texts and
// filters, the delivery range with its empty dates, the lines of the order
// in focus (residual, notes, the frame column of the vehicle causals), the
// arrived mark written under its lock, the down payments with their
// footers, the printout in its four levels.

#include "reports/per_numero/u_ssordcnum.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Test bed shared by the tests below: it fills a working area with a small, fixed set of customer
// orders, lines, notes and down payments, then opens the list form on it. The expected values are
// computed from these records, so a change to one amount, date or causal here reaches several
// tests at once.
struct Ambiente_ordini : Lista_numero_prova<TFM_SSORDCNUM>
{
    // Built after the base class but before the constructor body, so the tables can be opened only
    // from that body on. The year is 2025 because the seeded orders are dated in April 2025.
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    // Record numbers of the order lines, as returned when they are added. Tests use them to go
    // straight to a line's record and reread or change it.
    uint32_t vite = 0, dado = 0, servizio = 0, furgone = 0;

    // The callback runs after the standard records are written and before the form opens, so a
    // test can add records, alter them or write the options file in time for the opening. It is
    // called at most once and is not kept.
    explicit Ambiente_ordini(const std::function<void()> &prima = {})
    {
        Tabella causamag, clienti, ordcli, ordmovc, ordnotc, ordaccc;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        apriTabella(ordnotc, QStringLiteral("ORDNOTC"));
        apriTabella(ordaccc, QStringLiteral("ORDACCC"));
        // The two causals differ in SELARTICO: "A" leaves the frame column of the lines hidden,
        // "M" shows it. Order 3 is the one with causal 2.
        aggiungi(causamag, {{"CODICE", 1},
                            {"DESC", QStringLiteral("ORDINE CLIENTE")},
                            {"TIPO", QStringLiteral("O")},
                            {"SELARTICO", QStringLiteral("A")}});
        aggiungi(causamag, {{"CODICE", 2},
                            {"DESC", QStringLiteral("ORDINE VEICOLI")},
                            {"TIPO", QStringLiteral("O")},
                            {"SELARTICO", QStringLiteral("M")}});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("Bianchi spa")}});
        // Writes an order header. The general total is derived as taxable plus tax, so order 1
        // gets 100 + 22 = 122. An invalid date leaves DATACON out altogether, which gives the
        // delivery filters orders that have no date at all.
        auto ordine = [&](int n, int giorno, int causale, const char *stato, int ssss, double timp, double tiva,
                          QDate consegna) {
            Valori v{{"NUMERO", n},         {"DATA", QDate(2025, 4, giorno)},
                     {"CODCAUSA", causale}, {"STATO", QString::fromLatin1(stato)},
                     {"MMCC", 40},          {"SSSS", ssss},
                     {"TIMP", timp},        {"TIVA", tiva},
                     {"TGEN", timp + tiva}};
            if (consegna.isValid())
                v.emplace_back("DATACON", consegna);
            // The header repeats sums that also follow from the down payment rows added further
            // down: 50 plain, 30 + 15 = 45 invoiced, 10 deducted. Nothing here computes one from
            // the other, so both places must be changed together.
            if (n == 1)
                v.insert(v.end(), {{"TACC", 50}, {"TACCFAT", 45}, {"TACCUTI", 10}});
            aggiungi(ordcli, v);
        };
        // Totals are 122, 244, 61 and 10, in sum 437. Each order has a different state, and order
        // 1 alone has a delivery date. The orders are appended in number order, so record and
        // order number coincide.
        ordine(1, 2, 1, "I", 1, 100, 22, QDate(2025, 4, 10));
        ordine(2, 3, 1, "P", 2, 200, 44, {});
        ordine(3, 4, 2, "E", 1, 50, 11, {});
        ordine(4, 5, 1, " ", 1, 10, 0, {});
        // Adds an order line and returns its record number. Number and day must repeat those of
        // the order header, as in 1 with day 2 or 3 with day 4. The amount is quantity by 2.5, so
        // 10 pieces of VITE make 25.00.
        auto riga = [&](int n, int giorno, int det, const char *tipo, const char *articolo, double ord, double cons) {
            return aggiungi(ordmovc, {{"NUMERO", n},
                                      {"DATA", QDate(2025, 4, giorno)},
                                      {"DETTAGLIO", det},
                                      {"TIPO", QString::fromLatin1(tipo)},
                                      {"ARTICOLO", QString::fromLatin1(articolo)},
                                      {"DESC", QString::fromLatin1(articolo) + QStringLiteral(" DESCR")},
                                      {"QTAORD", ord},
                                      {"QTACONS", cons},
                                      {"PREZZO", 2.5},
                                      {"IMPORTO", ord * 2.5}});
        };
        // The three lines of order 1 cover the cases of the residual: partly delivered (10 and 4),
        // fully delivered (5 and 5), and a service line with nothing delivered (2 and 0).
        vite = riga(1, 2, 1, "A", "VITE", 10, 4);
        dado = riga(1, 2, 2, "A", "DADO", 5, 5);
        servizio = riga(1, 2, 3, "V", ".2", 2, 0);
        furgone = riga(3, 4, 1, "A", "FURGONE", 1, 1);
        aggiungi(ordnotc, {{"NUMERO", 1},
                           {"DATA", QDate(2025, 4, 2)},
                           {"DETTAGLIO", 1},
                           {"NOTE", QStringLiteral("Consegnare al mattino")}});
        // Normal 50, posted 20, invoiced 30 of which 10 deducted, posted and
        // invoiced 15 (counted as invoiced only).
        auto acconto = [&](const char *nota, double importo, int status, int fatturato, double imputi) {
            // STATUS and FATTURATO are independent flags, so the four calls below cover each
            // combination of the two. IMPUTI is the part of an invoiced amount already deducted.
            aggiungi(ordaccc, {{"NUMERO", 1},
                               {"DATA", QDate(2025, 4, 2)},
                               {"NOTE", QString::fromLatin1(nota)},
                               {"DATAINC", QDate(2025, 4, 2)},
                               {"IMPORTO", importo},
                               {"STATUS", status},
                               {"FATTURATO", fatturato},
                               {"IMPUTI", imputi}});
        };
        acconto("caparra", 50, 0, 0, 0);
        acconto("contabilizzato", 20, 1, 0, 0);
        acconto("fatturato", 30, 0, 1, 10);
        acconto("tutti e due", 15, 1, 1, 0);
        // An empty std::function throws when called, hence the test for the default argument.
        if (prima)
            prima();
        // Must stay last: the form is opened on data that is already complete.
        apri();
    }
    QStringList stati() const { return valori("STATOORDINE", true); }
    QString cella(Lista_selezione *l, int riga, const char *campo) const
    {
        // Returns the text as the grid shows it, not the stored value, so a zero the grid leaves
        // blank comes back as an empty string. The column is looked up by field name and does not
        // depend on the column order.
        return l->griglia->gridModel()->index(riga, l->Colonna(QString::fromLatin1(campo))).data().toString();
    }
};

} // namespace

// Runs one form through a long series of selections. Each block starts from Azzera_variabili, so
// that it carries only its own filter and nothing from the one before.
TEST(Ssordcnum, StatiFiltriEOrdinamenti)
{
    Ambiente_ordini a;
    TFM_SSORDCNUM &f = *a.f;
    // Taken before any input, on the form as it opens; the faults are joined into the failure text
    // so that one run shows them all.
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    a.conferma();
    // A fatal check, since the values read below mean nothing if the selection was refused. The
    // last message is printed as the likely reason.
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{"1", "2", "3", "4"}));
    // A blank state reads "Errato".
    EXPECT_EQ(a.stati(), (QStringList{"Inserito", "Parz. evaso", "Evaso", "Errato"}));
    // 122 + 244 + 61 + 10.
    EXPECT_EQ(a.piede("TGEN"), QStringLiteral("437,00"));
    // The footer under the number counts the orders: a sum of the numbers would give 10.
    EXPECT_EQ(a.piede("NUMERO"), QStringLiteral("4"));
    // Invoiced 45 less 10 deducted.
    EXPECT_EQ(a.piede("TACCDIF"), QStringLiteral("35,00"));
    EXPECT_EQ(f.BTR_COMMESSA->toolTip(), QStringLiteral("Ricerca la commessa"));
    EXPECT_EQ(f.Lista()->griglia->shownGroupPanelHint(),
              QStringLiteral("Trascina le colonne con la freccia per raggruppare gli ordini"));
    EXPECT_EQ(a.valori("CAUSALE", true).at(2), QStringLiteral("ORDINE VEICOLI"));
    // The list only reads: no editing button beside print and Excel.
    EXPECT_FALSE(f.TB_MODIFICA->isVisible());

    // One selection and the order numbers it must list, in that sequence, so the same table checks
    // both filters and sortings. The name only serves to tell the cases apart in a failure.
    struct Caso
    {
        const char *nome;
        std::function<void(TFM_SSORDCNUM &)> imposta;
        QStringList numeri;
    };
    // The combo boxes are set by position, so inserting or moving an entry in them changes what
    // these cases select.
    const std::vector<Caso> casi{
        // Inserted or partly delivered: the blank state is not among them.
        {"aperti", [](TFM_SSORDCNUM &x) { x.CB_STATO->setCurrentIndex(3); }, {"1", "2"}},
        {"evasi", [](TFM_SSORDCNUM &x) { x.CB_STATO->setCurrentIndex(4); }, {"3"}},
        // By the state's text: Errato, Evaso, Inserito, Parz. evaso.
        {"per stato", [](TFM_SSORDCNUM &x) { x.CB_ORDINAMENTO->setCurrentIndex(3); }, {"4", "3", "1", "2"}},
        {"totale discendente", [](TFM_SSORDCNUM &x) { x.CB_ORDINAMENTO->setCurrentIndex(7); }, {"2", "1", "3", "4"}},
        // No start: the orders without a delivery date too.
        {"consegna fino al",
         [](TFM_SSORDCNUM &x) { x.ME_DATACONFIN->setDate(QDate(2025, 4, 30)); },
         {"1", "2", "3", "4"}},
        {"consegna dal",
         [](TFM_SSORDCNUM &x) {
             // With a start given, an order without a delivery date falls below it: orders 2, 3
             // and 4 drop out and only order 1, due on 10 April, remains.
             x.ME_DATACONINI->setDate(QDate(2025, 4, 1));
             x.ME_DATACONFIN->setDate(QDate(2025, 4, 30));
         },
         {"1"}},
        // One part of the customer alone filters nothing.
        {"cliente intero",
         [](TFM_SSORDCNUM &x) {
             x.AE_MMCC->setText(QStringLiteral("40"));
             x.AE_SSSS->setText(QStringLiteral("2"));
         },
         {"2"}},
        {"mezzo cliente", [](TFM_SSORDCNUM &x) { x.AE_MMCC->setText(QStringLiteral("40")); }, {"1", "2", "3", "4"}},
        {"numeri",
         [](TFM_SSORDCNUM &x) {
             x.AE_NUMEROINI->setText(QStringLiteral("2"));
             x.AE_NUMEROFIN->setText(QStringLiteral("3"));
         },
         {"2", "3"}},
    };
    for (const Caso &c : casi) {
        // The reset must come before the case's own setting, or it would wipe it out.
        f.Azzera_variabili();
        c.imposta(f);
        a.conferma();
        ASSERT_TRUE(f.Risultato()) << c.nome << ": " << a.ultimo().toStdString();
        EXPECT_EQ(a.valori("NUMERO"), c.numeri) << c.nome;
    }

    // The causal typed and checked on leaving it through Enter (left with
    // the mouse it is not checked): the vehicles' order.
    f.Azzera_variabili();
    // The focus is moved by code, with no key pressed, to stand for leaving the field with the
    // mouse: the description stays empty even though causal 2 exists.
    f.AE_CODCAUSA->setFocus();
    f.AE_CODCAUSA->setText(QStringLiteral("2"));
    f.AE_COMMESSA->setFocus();
    pump();
    EXPECT_EQ(f.LB_D_CAUSA->text(), QString());
    f.AE_CODCAUSA->setFocus();
    // Enter on the same text does check it: the description appears and the focus goes on to the
    // next field.
    press(f.AE_CODCAUSA, Qt::Key_Return);
    pump();
    EXPECT_EQ(f.LB_D_CAUSA->text(), QStringLiteral("ORDINE VEICOLI"));
    EXPECT_EQ(QApplication::focusWidget(), f.AE_COMMESSA);
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    EXPECT_EQ(a.valori("NUMERO"), QStringList{"3"});

    // Delivery dates out of order: refused, the focus on the start.
    f.Azzera_variabili();
    // The start of 10 April is later than the end of 1 April, so the selection stops at this check
    // and no list is produced.
    f.ME_DATACONINI->setDate(QDate(2025, 4, 10));
    f.ME_DATACONFIN->setDate(QDate(2025, 4, 1));
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezione date di consegna errata."));

    // The customers' list by name from its first customer, whatever is
    // typed; the choice fills the pair and the name.
    f.Azzera_variabili();
    // The pair typed is 40/1, Rossi, while the list is expected to start on Bianchi: this shows
    // that the typed customer does not position the list.
    f.AE_MMCC->setText(QStringLiteral("40"));
    f.AE_SSSS->setText(QStringLiteral("1"));
    int ordine = 0;
    QString primo;
    // Replaces the customers' list with a function that notes the active index and the first name,
    // then returns the current record number as the user's choice. Choosing Bianchi turns the
    // typed 40/1 into 40/2.
    Ganci_lib().liste.clienti = [&](Tabella &t) {
        ordine = t.IndexOrd();
        primo = t.GetTrimString("RAG_SOC");
        return int(t.RecNo());
    };
    f.BTR_CLIENTE->click();
    pump();
    EXPECT_EQ(ordine, 2);
    EXPECT_EQ(primo, QStringLiteral("Bianchi spa"));
    EXPECT_EQ(f.AE_SSSS->text(), QStringLiteral("2"));
    EXPECT_EQ(f.LB_D_CLIENTE->text().trimmed(), QStringLiteral("Bianchi spa"));

    // The job's list left without a choice: the field empty, focused.
    f.Azzera_variabili();
    f.AE_COMMESSA->setText(QStringLiteral("5"));
    // A return of 0 stands for leaving the list without choosing. The "5" typed before makes it
    // visible that the field is really emptied.
    Ganci_lib().liste.lista = [](Tabella &, const Parametri_lista &) { return 0; };
    f.BTR_COMMESSA->click();
    pump();
    EXPECT_EQ(f.AE_COMMESSA->text(), QString());
    EXPECT_EQ(f.LB_D_COMME->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f.AE_COMMESSA);

    // The ranges compared as keys: an empty end is below any start.
    struct Intervallo
    {
        // One range to check. An accepted case has an empty message and no widget to focus; a
        // refused one names the message and the field that must receive the focus, here the start
        // of the range.
        const char *nome;
        std::function<void(TFM_SSORDCNUM &)> imposta;
        QString messaggio; // empty: accepted
        QWidget *fuoco;
    };
    // Each case touches one range and leaves the others as the reset sets them. After it the
    // delivery end is empty, so filling in the start of 1 April is enough to be refused, while
    // clearing both numbers leaves two equal keys and is accepted.
    const std::vector<Intervallo> intervalli{
        {"data senza fine", [](TFM_SSORDCNUM &x) { x.ME_DATAFIN->clear(); },
         QStringLiteral("ATTENZIONE ! Selezione date errata."), f.ME_DATAINI},
        {"data senza inizio", [](TFM_SSORDCNUM &x) { x.ME_DATAINI->clear(); }, QString(), nullptr},
        {"consegna senza fine", [](TFM_SSORDCNUM &x) { x.ME_DATACONINI->setDate(QDate(2025, 4, 1)); },
         QStringLiteral("ATTENZIONE ! Selezione date di consegna errata."), f.ME_DATACONINI},
        {"numero senza fine", [](TFM_SSORDCNUM &x) { x.AE_NUMEROFIN->clear(); },
         QStringLiteral("ATTENZIONE ! Selezione numeri errata."), f.AE_NUMEROINI},
        {"numeri vuoti",
         [](TFM_SSORDCNUM &x) {
             x.AE_NUMEROINI->clear();
             x.AE_NUMEROFIN->clear();
         },
         QString(), nullptr},
    };
    for (const Intervallo &c : intervalli) {
        f.Azzera_variabili();
        c.imposta(f);
        // Counted before confirming so that a refusal can be checked to raise exactly one message,
        // not a chain of them.
        const size_t prima = a.servizi.prompts.calls.size();
        a.conferma();
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(f.Risultato()) << c.nome << ": " << a.ultimo().toStdString();
            EXPECT_EQ(a.valori("NUMERO"), (QStringList{"1", "2", "3", "4"})) << c.nome;
        } else {
            EXPECT_FALSE(f.Risultato()) << c.nome;
            EXPECT_EQ(a.servizi.prompts.calls.size(), prima + 1) << c.nome;
            EXPECT_EQ(a.ultimo(), c.messaggio) << c.nome;
            EXPECT_EQ(QApplication::focusWidget(), c.fuoco) << c.nome;
        }
    }

    // Nothing found: its message, the selection again.
    f.Azzera_variabili();
    // No seeded order carries an abbreviation, so any text here finds nothing. The ranges
    // themselves are valid, which makes the message the one for an empty result.
    f.ED_SIGLA->setText(QStringLiteral("ZZ"));
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."));
}

// Number 0 is below the first number and a delivery after 2099 beyond the
// last date: neither is listed, also with every field empty. The list has
// no year of its own: the working year's orders, no year row, no year in
// the band.
TEST(Ssordcnum, NumeroZeroEConsegnaOltreIl2099)
{
    // Both orders are added before the form opens. Apart from the number 0 and the delivery in
    // 2100 they are ordinary orders of the working year, so nothing else explains their absence.
    Ambiente_ordini a([] {
        Tabella ordcli;
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        aggiungi(ordcli, {{"NUMERO", 0}, {"DATA", QDate(2025, 4, 6)}, {"CODCAUSA", 1}, {"STATO", QStringLiteral("I")}});
        aggiungi(ordcli, {{"NUMERO", 5},
                          {"DATA", QDate(2025, 4, 7)},
                          {"CODCAUSA", 1},
                          {"STATO", QStringLiteral("I")},
                          {"DATACON", QDate(2100, 1, 10)}});
    });
    TFM_SSORDCNUM &f = *a.f;
    EXPECT_FALSE(f.CBX_ANNO->isVisible());
    EXPECT_TRUE(f.Image4->isVisible());
    for (const bool vuoti : {false, true}) {
        f.Azzera_variabili();
        // Both ends of each range are cleared together: an empty end with a start still filled in
        // would be refused before the search.
        if (vuoti)
            for (QLineEdit *e :
                 std::initializer_list<QLineEdit *>{f.AE_NUMEROINI, f.AE_NUMEROFIN, f.ME_DATAINI, f.ME_DATAFIN})
                e->clear();
        a.conferma();
        ASSERT_TRUE(f.Risultato()) << vuoti << ": " << a.ultimo().toStdString();
        EXPECT_EQ(a.valori("NUMERO"), (QStringList{"1", "2", "3", "4"})) << vuoti;
    }
    EXPECT_EQ(f.Lista()->griglia->bands().at(0).caption, QStringLiteral(" Lista ORDINI"));
}

// Follows order 1, the one in focus once the list is shown, from its lines to the note and the
// arrived mark, then moves to order 3 for the frame column.
TEST(Ssordcnum, RigheNoteEArrivato)
{
    Ambiente_ordini a;
    TFM_SSORDCNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    Lista_selezione *d = f.Dettaglio();
    ASSERT_EQ(d->Righe().rowCount(), 3);
    // Residual 10 - 4, 5 - 5, 2 - 0; the note of the first line only.
    EXPECT_EQ(a.cella(d, 0, "RESIDUO"), QStringLiteral("6"));
    // A residual of 0 is shown as a blank cell, not as "0".
    EXPECT_EQ(a.cella(d, 1, "RESIDUO"), QString());
    EXPECT_EQ(a.cella(d, 2, "RESIDUO"), QStringLiteral("2"));
    EXPECT_EQ(a.cella(d, 0, "NOTA"), QStringLiteral("*"));
    EXPECT_EQ(a.cella(d, 1, "NOTA"), QString());
    // The articles' causal shows no frame column.
    EXPECT_FALSE(d->Righe().columns().at(size_t(d->Colonna(QStringLiteral("TELAIO")))).visible);

    // The note by a click on its cell.
    ui::DataGrid *g = d->griglia;
    // Looked up by name once, because the key presses below act on the cell in focus and must land
    // on exactly these columns.
    const int nota = d->Colonna(QStringLiteral("NOTA")), arrivato = d->Colonna(QStringLiteral("ARRIVATO"));
    f.Mostra_nota(g->gridModel()->index(0, nota));
    EXPECT_EQ(a.ultimo(), QStringLiteral("Consegnare al mattino"));

    // Enter on "A" of the first line: asked, written under the lock.
    g->setFocus();
    g->setCurrentIndex(g->gridModel()->index(0, arrivato));
    // The answer is queued before the key press, since the question is raised and answered while
    // the key is being handled.
    a.servizi.prompts.answers = {Si};
    press(g, Qt::Key_Return);
    pump();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vuole attivare la voce ARRIVATO ?"));
    {
        // The line is read back through a table opened here, by record number, so the check
        // concerns what was written to the archive and not what the grid holds. The block limits
        // the life of this table to the check.
        Tabella righe;
        apriTabella(righe, QStringLiteral("ORDMOVC"));
        righe.Go(a.vite);
        EXPECT_EQ(righe.GetTrimString("ARRIVATO"), QStringLiteral("S"));
    }
    EXPECT_EQ(a.cella(d, 0, "ARRIVATO"), QStringLiteral("S"));
    // An arrived line still to deliver in its colour.
    EXPECT_EQ(g->gridModel()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0xDF, 0xDD, 0xF9));

    // A line fully delivered is never asked about.
    const size_t chieste = a.servizi.prompts.calls.size();
    g->setCurrentIndex(g->gridModel()->index(1, arrivato));
    press(g, Qt::Key_Return);
    pump();
    EXPECT_EQ(a.servizi.prompts.calls.size(), chieste);

    // The service line ".2" may be marked; No leaves it.
    g->setCurrentIndex(g->gridModel()->index(2, arrivato));
    a.servizi.prompts.answers = {ui::IDNO};
    press(g, Qt::Key_Return);
    pump();
    // The question must have been asked, otherwise the empty mark checked below would prove
    // nothing about the answer No.
    EXPECT_EQ(a.servizi.prompts.calls.size(), chieste + 1);
    {
        Tabella righe;
        apriTabella(righe, QStringLiteral("ORDMOVC"));
        righe.Go(a.servizio);
        EXPECT_EQ(righe.GetTrimString("ARRIVATO"), QString());
    }

    // The vehicles' order shows the frame column.
    ui::DataGrid *lis = f.Lista()->griglia;
    // Row 2 is order 3, as the list is sorted by number. Moving the focus in the list is what
    // reloads the lines, so the events must be processed before they are read.
    lis->setCurrentIndex(lis->gridModel()->index(2, 0));
    pump();
    EXPECT_EQ(d->Righe().rowCount(), 1);
    EXPECT_TRUE(d->Righe().columns().at(size_t(d->Colonna(QStringLiteral("TELAIO")))).visible);
}

// F7 leads from the list to the down payments of the order in focus, and F5 leads back. The print
// button must follow the page: hidden on the first, shown again on the second.
TEST(Ssordcnum, AccontiConIPiedi)
{
    Ambiente_ordini a;
    TFM_SSORDCNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    press(f.Lista()->griglia, Qt::Key_F7);
    pump();
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.dxTS_ACCONTI);
    EXPECT_EQ(f.LB_D_NUMERO_1->text(), QStringLiteral("1 del 02.04.2025"));
    Lista_selezione *acc = f.Acconti();
    ASSERT_EQ(acc->Righe().rowCount(), 4);
    // The footer text is trimmed because only the amount matters here, not any spacing around it.
    auto piede = [&](const char *c) {
        return acc->griglia->footerText(acc->Colonna(QString::fromLatin1(c))).trimmed();
    };
    EXPECT_EQ(piede("IMPORTO"), QStringLiteral("50,00"));
    // The fourth payment shows 15 in this column, yet the footer stays at 20: an amount both
    // posted and invoiced is summed only as invoiced, 30 + 15 = 45.
    EXPECT_EQ(piede("CONTABILIZ"), QStringLiteral("20,00"));
    EXPECT_EQ(piede("FATTURATO"), QStringLiteral("45,00"));
    EXPECT_EQ(piede("IMPUTI"), QStringLiteral("10,00"));
    // What is left of the invoiced payments: 30 - 10 = 20 on the third row and 15 on the fourth.
    EXPECT_EQ(piede("RIMANENZA"), QStringLiteral("35,00"));
    // Posted and invoiced: under both columns, no plain amount.
    EXPECT_EQ(a.cella(acc, 3, "IMPORTO"), QString());
    EXPECT_EQ(a.cella(acc, 3, "CONTABILIZ"), QStringLiteral("15,00"));
    EXPECT_EQ(a.cella(acc, 3, "FATTURATO"), QStringLiteral("15,00"));
    EXPECT_EQ(a.cella(acc, 2, "RIMANENZA"), QStringLiteral("20,00"));
    EXPECT_FALSE(f.TB_PRINT->isVisible());
    // F5 (or Enter) back to the list.
    press(acc->griglia, Qt::Key_F5);
    pump();
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.Pagina_griglie());
    EXPECT_TRUE(f.TB_PRINT->isVisible());
    // A group row empties both.
    f.Lista()->griglia->setCurrentIndex({});
}

// Prints the two ends of the scale, position 0 with the orders alone and position 3 with
// everything, and compares the texts of the two documents.
TEST(Ssordcnum, StampaNeiQuattroLivelli)
{
    Ambiente_ordini a;
    {
        Tabella righe;
        apriTabella(righe, QStringLiteral("ORDMOVC"));
        // Batch and frame are added to existing lines after the form is open but before the
        // selection is confirmed, so the list reads them already changed.
        modifica(righe, a.vite, {{"NLOTTO", QStringLiteral("L-77")}});
        modifica(righe, a.furgone, {{"TELAIO", QStringLiteral("ZFA123")}});
    }
    QTemporaryDir cartella;
    // Must exist before the print button is pressed, as it collects the text of each document
    // printed; the temporary folder is declared first and so outlives it.
    Stampe_pdf stampe(cartella.path());
    TFM_SSORDCNUM &f = *a.f;
    for (int livello : {0, 3}) {
        f.Azzera_variabili();
        f.CB_TIPOLISTA->setCurrentIndex(livello);
        a.conferma();
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        f.TB_PRINT->click();
        pump();
    }
    // Fatal because the two texts are then taken by position: first the short print, then the full
    // one.
    ASSERT_EQ(stampe.testi.size(), 2) << a.ultimo().toStdString();
    const QString sintesi = stampe.testi.at(0), tutto = stampe.testi.at(1);
    EXPECT_TRUE(sintesi.contains(QStringLiteral("LISTA ORDINI CLIENTI"))) << sintesi.toStdString();
    // The name is stored as "Rossi srl" and printed in capitals.
    EXPECT_TRUE(sintesi.contains(QStringLiteral("ROSSI SRL")));
    EXPECT_TRUE(sintesi.contains(QStringLiteral("437,00")));
    EXPECT_TRUE(sintesi.contains(QStringLiteral("Tipo ordinamento : Numero e Data")));
    EXPECT_FALSE(sintesi.contains(QStringLiteral("VITE DESCR")));
    EXPECT_FALSE(sintesi.contains(QStringLiteral("caparra")));
    // Lines and down payments; the delivered line's mark blank.
    EXPECT_TRUE(tutto.contains(QStringLiteral("VITE DESCR"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("caparra")));
    // The amount of the VITE line, 10 by 2.5.
    EXPECT_TRUE(tutto.contains(QStringLiteral("25,00")));
    // The batch, the frame under the description, the summary with the
    // down payments' sums (invoiced 45, to deduct 35).
    EXPECT_TRUE(tutto.contains(QStringLiteral("L-77")));
    EXPECT_TRUE(tutto.contains(QStringLiteral("Telaio : ZFA123")));
    // Only the vehicle's line has a frame, so the label must not be printed for lines where it is
    // empty.
    EXPECT_EQ(tutto.count(QStringLiteral("Telaio :")), 1);
    for (const QString &t : {sintesi, tutto}) {
        EXPECT_TRUE(t.contains(QStringLiteral("Totale"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Totali")));
        // Order 1's and the sum.
        EXPECT_EQ(t.count(QStringLiteral("45,00")), 2) << t.toStdString();
        EXPECT_EQ(t.count(QStringLiteral("35,00")), 2);
    }
}

namespace {

// Writes the options that switch the statistics on into the session's program folder. It must run
// before the form opens, hence its use inside the callback. The ASSERT checks need a function
// returning void, and they leave only this function, not the calling test. The file is closed, and
// so written out, on return.
void Opzioni_statistica(const char *testo)
{
    const QDir d(Sessione_corrente().Cartella_programma);
    ASSERT_TRUE(d.mkpath(QStringLiteral("CONTROLLI")));
    QFile f(d.filePath(QStringLiteral("CONTROLLI/SSORDCNUM.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
}

// Three years of orders of the abbreviations F, A, V; the turnover of the
// same years; two regions' customers.
void Dati_statistica()
{
    // These records are added to the four standard orders, which have neither agent nor
    // abbreviation and produce no row in the statistics.
    Tabella ordcli, clienti, agenti, prov, clstofat;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    apriTabella(agenti, QStringLiteral("AGENTI"));
    apriTabella(prov, QStringLiteral("TAB_PRV"));
    apriTabella(clstofat, QStringLiteral("CLSTOFAT"));
    clienti.SetOrder(1);
    for (int ssss : {1, 2}) {
        // The key joins the two parts of the customer code, each padded on the left to four
        // places: 40 and 1 give "  40   1". Without the padding the customer would not be found.
        ASSERT_TRUE(clienti.Seek(QStringLiteral("  40") + QString::number(ssss).rightJustified(4)));
        clienti.Rlock();
        // The lower-case "mi" must still match the province "MI" of the regions' table, while "XX"
        // has no entry there and leaves Bianchi without a region.
        clienti.ReplaceString("PROVINCIA", ssss == 1 ? QStringLiteral("mi") : QStringLiteral("XX"));
        clienti.Commit();
        clienti.Unlock(0);
    }
    aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("Verdi snc")}});
    aggiungi(prov, {{"PROV", QStringLiteral("MI")}, {"REGIONE", QStringLiteral("LOMBARDIA")}});
    aggiungi(agenti, {{"CODICE", 1}, {"NOMINATIVO", QStringLiteral("Neri Paolo")}});
    aggiungi(agenti, {{"CODICE", 2}, {"NOMINATIVO", QStringLiteral("Gialli Anna")}});
    // The counts depend on year, abbreviation, customer and agent only, so the orders carry no
    // amounts, causal or state.
    auto ordine = [&](int n, QDate data, const char *sigla, int mmcc, int ssss, int agente) {
        aggiungi(ordcli, {{"NUMERO", n},
                          {"DATA", data},
                          {"SIGLA_ORD", QString::fromLatin1(sigla)},
                          {"MMCC", mmcc},
                          {"SSSS", ssss},
                          {"CODAGE", agente}});
    };
    ordine(10, QDate(2025, 5, 1), "F", 40, 1, 1);
    ordine(11, QDate(2025, 6, 1), "F", 40, 1, 1);
    ordine(12, QDate(2024, 3, 1), "A", 40, 1, 1);
    ordine(13, QDate(2023, 2, 1), "V", 40, 1, 2);
    // "X" is none of the three abbreviations in the options: the order enters no count, but its
    // date still makes it the latest of its group.
    ordine(14, QDate(2025, 1, 10), "X", 40, 2, 1);
    ordine(15, QDate(2024, 7, 7), "V", 40, 2, 1);
    ordine(16, QDate(2025, 1, 1), "F", 0, 2, 1); // no account: never counted
    auto fatturato = [&](int ssss, int anno, double tot1, double tot2) {
        // The year's turnover is spread over several fields that are added up: 1000 + 200 gives
        // 1200 for Rossi in 2025.
        aggiungi(clstofat, {{"MMCC", 40}, {"SSSS", ssss}, {"ANNO", anno}, {"TOT_1", tot1}, {"TOT_2", tot2}});
    };
    fatturato(1, 2025, 1000, 200);
    fatturato(1, 2024, 500, 0);
    fatturato(2, 2023, 300, 0);
    fatturato(3, 2025, 5000, 0); // turnover alone lists nobody
}

} // namespace

TEST(Ssordcnum, StatisticaTreAnniPerSigla)
{
    Ambiente_ordini a([] {
        Opzioni_statistica("[ATTIVA]\r\nSTATISTICA=1\r\nSIGLA1=F\r\nSIGLA2=A\r\nSIGLA3=V\r\n");
        Dati_statistica();
    });
    TFM_SSORDCNUM &f = *a.f;
    ASSERT_TRUE(f.Statistica_attiva());
    EXPECT_TRUE(f.TB_STATISTICA->isVisible());
    // Taken before the statistics open, so that a grid created afterwards can show whether their
    // prompt leaked into the common one.
    const QString invito_comune = ui::DataGrid().shownGroupPanelHint();
    f.TB_STATISTICA->click();
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // The statistics' own prompt; the other grids keep theirs.
    EXPECT_EQ(f.Statistica()->griglia->shownGroupPanelHint(),
              QStringLiteral("Trascina le colonne con la freccia per raggruppare i dati"));
    EXPECT_EQ(ui::DataGrid().shownGroupPanelHint(), invito_comune);
    // Exit and F4 only.
    EXPECT_FALSE(f.TB_CONF->isVisible());
    EXPECT_FALSE(f.TB_STAMPA->isVisible());
    EXPECT_FALSE(f.TB_STATISTICA->isVisible());
    EXPECT_FALSE(f.TB_PRINT->isVisible());
    EXPECT_FALSE(f.TB_EXCEL->isVisible());
    EXPECT_TRUE(f.TB_PULIZIA->isVisible());
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.dxTS_STATISTICA);
    // While the statistics are shown, the page with the orders' grids is taken out of the tabs,
    // not merely left in the background.
    EXPECT_EQ(f.DX_DOCUMENTO->indexOf(f.Pagina_griglie()), -1);
    Lista_selezione *s = f.Statistica();
    // Reads the values held by the rows, not the text of the cells: zeros therefore appear as "0"
    // and turnover without separators. It goes through the list each time it is called, so it also
    // serves after the second run below.
    auto colonna = [&](const char *campo) {
        QStringList v;
        for (const auto &r : s->Righe().rows())
            v << r.values[size_t(s->Colonna(QString::fromLatin1(campo)))].toString().trimmed();
        return v;
    };
    // The customer without region first, then Lombardy by agent; Rossi
    // twice, once under each agent, each time with its whole turnover.
    EXPECT_EQ(colonna("CLIENTE"), (QStringList{"bianchi spa - 40/2", "rossi srl - 40/1", "rossi srl - 40/1"}));
    EXPECT_EQ(colonna("NOMINATIVO"), (QStringList{"neri paolo - 1", "gialli anna - 2", "neri paolo - 1"}));
    EXPECT_EQ(colonna("REGIONE"), (QStringList{"", "lombardia", "lombardia"}));
    // The suffix counts the years backwards: 1 is 2025, 2 is 2024, 3 is 2023. Orders 10 and 11
    // make the 2; order 16, also an F of 2025, is left out.
    EXPECT_EQ(colonna("F_1"), (QStringList{"0", "0", "2"}));
    EXPECT_EQ(colonna("A_2"), (QStringList{"0", "0", "1"}));
    EXPECT_EQ(colonna("V_2"), (QStringList{"1", "0", "0"}));
    EXPECT_EQ(colonna("V_3"), (QStringList{"0", "1", "0"}));
    EXPECT_EQ(colonna("TF_1"), (QStringList{"0", "1200", "1200"}));
    EXPECT_EQ(colonna("TF_3"), (QStringList{"300", "0", "0"}));
    // The latest order of the group, whatever its abbreviation.
    EXPECT_EQ(s->Righe().row(0).values[size_t(s->Colonna(QStringLiteral("D_MAX")))].toDate(), QDate(2025, 1, 10));
    auto piede = [&](const char *c) { return s->griglia->footerText(s->Colonna(QString::fromLatin1(c))).trimmed(); };
    EXPECT_EQ(piede("F_1"), QStringLiteral("2"));
    // The foot adds the rows as they stand, so Rossi's 1200 counts once under each agent: 2400. In
    // the same way 500 becomes 1000 for 2024.
    EXPECT_EQ(piede("TF_1"), QStringLiteral("2.400"));
    EXPECT_EQ(piede("TF_2"), QStringLiteral("1.000"));
    EXPECT_EQ(s->griglia->bands().at(2).caption, QStringLiteral("ORDINI - SIGLA 2025"));
    EXPECT_EQ(s->griglia->bands().at(7).caption, QStringLiteral("ANNO 2023"));
    // A count's group sums are written with thousands, the grid's foot without.
    {
        const ui::GridColumn &c = s->griglia->gridModel()->columns().at(size_t(s->Colonna(QStringLiteral("F_1"))));
        // Both are optional functions of the column and calling an empty one would throw, so their
        // presence is checked first.
        ASSERT_TRUE(c.summaryText && c.footerText);
        EXPECT_EQ(c.summaryText(1234), QStringLiteral("1.234"));
        EXPECT_EQ(c.footerText(1234), QStringLiteral("1234"));
        EXPECT_EQ(c.summaryText(0), QString());
    }

    // F4 back to the selection, the button again.
    press(s->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(f.TB_STATISTICA->isVisible());
    // The agent field is the statistics' only selection.
    f.AE_COD_AGE->setText(QStringLiteral("2"));
    f.TB_STATISTICA->click();
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(colonna("NOMINATIVO"), QStringList{"gialli anna - 2"});
}

TEST(Ssordcnum, StatisticaSpentaSenzaLeTreSigle)
{
    // The switch is set to 1 but SIGLA2 is left out: two abbreviations out of three are not
    // enough, and the button does not appear.
    Ambiente_ordini a([] { Opzioni_statistica("[ATTIVA]\r\nSTATISTICA=1\r\nSIGLA1=F\r\nSIGLA3=V\r\n"); });
    EXPECT_FALSE(a.f->Statistica_attiva());
    EXPECT_FALSE(a.f->TB_STATISTICA->isVisible());
}

// An order may carry a causal of another kind: the list shows its
// description and its codes' choice (which decides the "Telaio" column).
TEST(Ssordcnum, CausaleDiAltroTipo)
{
    Ambiente_ordini a([] {
        Tabella causamag, ordcli;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        aggiungi(causamag, {{"CODICE", 3},
                            {"DESC", QStringLiteral("VENDITA BANCO")},
                            {"TIPO", QStringLiteral("V")},
                            {"SELARTICO", QStringLiteral("E")}});
        // The 4 is a record number, not an order number; here it points to order 4 because the
        // orders were appended in sequence. Only its causal changes, so the other three rows must
        // read as before.
        modifica(ordcli, 4, {{"CODCAUSA", 3}});
    });
    a.conferma();
    ASSERT_TRUE(a.f->Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("CAUSALE", true),
              (QStringList{"ORDINE CLIENTE", "ORDINE CLIENTE", "ORDINE VEICOLI", "VENDITA BANCO"}));
    EXPECT_EQ(a.valori("SELARTICO", true), (QStringList{"A", "A", "M", "E"}));
}
