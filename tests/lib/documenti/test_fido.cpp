/*
 * Checks the customer credit limit: Controllo_fido_cliente compares a customer's balance with the
 * FIDO stored in CLIENTI, and either warns or, on confirmation, asks and may refuse. The balance
 * comes from one of several sources (invoices, invoice register, yearly turnover, accounting
 * totals), and the functions that compute it are also tested directly. The tests write a few rows
 * by hand into tables of a work area, run the check, then compare amounts, the label text and the
 * prompts recorded by the scripted services. Rows of a neighbouring account, or of other years,
 * are there to be left out of the sums. Where the clock is fixed with Imposta_oggi, the test sets
 * it back at its end.
 */
#include "lib/anagrafiche/saldi_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/fido.h"

#include "lib/area_fixture.h"
#include "lib/avanzamento_prova.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

// Work area, scripted prompts and one customer, account 1/7, whose invoices leave a balance of
// 490. The member order matters: the area is built before the table that is opened in it, and
// destroyed after it.
struct Cliente
{
    // Must stay the first member, since the constructor body opens CLIENTI and FATTURE in this
    // area.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella clienti;
    uint32_t rec = 0;
    // The credit limit is the only thing that varies between fixtures; the invoices are the same
    // each time, so a test picks a limit relative to 490.
    Cliente(double fido)
    {
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        rec = aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", "ROSSI"}, {"FIDO", fido}});
        // Local to the constructor: Saldo_cliente_fatture is given no table, so it has to reach
        // FATTURE by itself.
        Tabella f;
        apriTabella(f, QStringLiteral("FATTURE"));
        // Leaves 1000 - 300 - 100 = 600 to pay.
        aggiungi(f, {{"NUMERO", 1},
                     {"DATA", QDate(2025, 2, 1)},
                     {"MMCC", 1},
                     {"SSSS", 7},
                     {"TGEN", 1000},
                     {"INCASSO", 300},
                     {"ACCONTO", 100}});
        // On a credit note the collected amount adds to the total and the advance lowers it,
        // before the sign is turned: -(100 + 20 - 10) = -110.
        aggiungi(f, {{"NUMERO", 2},
                     {"DATA", QDate(2025, 3, 1)},
                     {"MMCC", 1},
                     {"SSSS", 7},
                     {"TGEN", 100},
                     {"INCASSO", 20},
                     {"ACCONTO", 10},
                     {"TIPO_CAUSA", "N"}}); // credit note: -110
        // Same MMCC but another SSSS: matching on MMCC alone would lift the balance from 490 to
        // 5490.
        aggiungi(f, {{"NUMERO", 3}, {"DATA", QDate(2025, 3, 1)}, {"MMCC", 1}, {"SSSS", 8}, {"TGEN", 5000}});
    }
    // Runs the check on the fixture's customer with fonte_saldo 1, which together with mode F
    // takes the balance from the invoices. The result carries both the refusal and the label text.
    Esito_fido esito(double totale, bool conferma, bool mostra_saldo = false, QString modo = QStringLiteral("F"))
    {
        return Controllo_fido_cliente({.clienti = &clienti,
                                       .record = int(rec),
                                       .totale_documento = totale,
                                       .anno_lavoro = 2025,
                                       .data_riferimento = QStringLiteral("10.03.2025"),
                                       .modo = modo,
                                       .conferma = conferma,
                                       .fonte_saldo = 1,
                                       .mostra_saldo = mostra_saldo});
    }
    // True means refused, not passed: a test that expects the document to be accepted expects
    // false here.
    bool controlla(double totale, bool conferma) { return esito(totale, conferma).rifiutato; }
};

} // namespace

TEST(Fido, InvoiceBalanceAndCreditLimit)
{
    Cliente c(490);
    EXPECT_DOUBLE_EQ(Saldo_cliente_fatture(1, 7, 2025, nullptr), 490.0); // 600 - 110
    // Both invoices of the account are dated 2025, so another working year finds nothing to add
    // up.
    EXPECT_DOUBLE_EQ(Saldo_cliente_fatture(1, 7, 2005, nullptr), 0.0);

    // Exactly at the limit: no warning; a document over it asks (No = stop).
    EXPECT_FALSE(c.controlla(0, false));
    // The comparison is strict: a balance of 490 against a limit of 490 is still within it.
    EXPECT_TRUE(c.servizi.prompts.calls.empty());
    // Answers are queued before the call that asks. Here 490 + 0.01 passes the limit by one cent,
    // and No makes the check return refused.
    c.servizi.prompts.answers.push_back(ui::IDNO);
    EXPECT_TRUE(c.controlla(0.01, true));
    ASSERT_EQ(c.servizi.prompts.calls.size(), 1u);
    EXPECT_TRUE(c.servizi.prompts.texts().first().contains(QStringLiteral("Nuovo Saldo Documenti € 490,01")));
    // 490 + 100 = 590 is over the limit again, but Yes lets the document through.
    c.servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_FALSE(c.controlla(100, true));
    EXPECT_FALSE(c.controlla(0, true)); // nothing to check at confirmation with no total

    // A second fixture while the first is still alive: from here on the prompts reach the services
    // built last, so d starts with none recorded.
    Cliente d(400);
    // Without confirmation, being over the limit only warns: a message is shown, yet the result is
    // not a refusal and no answer had to be queued.
    EXPECT_FALSE(d.controlla(0, false));
    ASSERT_EQ(d.servizi.prompts.calls.size(), 1u);
    // The whole text is compared, down to the point after the euro sign: the warning on a document
    // balance has it on its three amounts, the confirmation question does not.
    EXPECT_EQ(d.servizi.prompts.texts().first(),
              QStringLiteral("ATTENZIONE !\n\nCliente fuori Fido.\n\nSaldo Documenti €. 490,00\nFido €. 400,00\n\n"
                             "Differenza €. 90,00"));

    Cliente senza(0); // no limit: never a warning
    EXPECT_FALSE(senza.controlla(0, false));
    // A limit of 0 read as a real one would ask here, as 490 + 1000000 is far above it.
    EXPECT_FALSE(senza.controlla(1e6, true));
    EXPECT_TRUE(senza.servizi.prompts.calls.empty());
}

TEST(Fido, LabelTextComesBackInTheResult)
{
    // Invoice balance 1000 - 300 - 100 - (100 + 20 - 10) = 490, under the limit.
    Cliente c(1000);
    struct Caso
    {
        double totale;
        bool conferma, mostra_saldo;
        // Three outcomes: no value leaves the label on screen as it is, an empty text clears it,
        // any other text replaces it. Collapsing the first two would wipe the label on
        // confirmation.
        std::optional<QString> etichetta;
    } casi[] = {
        {0, false, true, QStringLiteral("Saldo € 490,00")},
        {0, false, false, QString()},     // chosen without the balance: the label is emptied
        {0, true, true, std::nullopt},    // confirmation with no total: the label stays
        {100, true, false, std::nullopt}, // 490 + 100 within 1000: no question either
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(testing::Message() << k.totale << ' ' << k.conferma << ' ' << k.mostra_saldo);
        const Esito_fido e = c.esito(k.totale, k.conferma, k.mostra_saldo);
        EXPECT_FALSE(e.rifiutato);
        EXPECT_EQ(e.etichetta, k.etichetta);
    }
    // Checked once after the loop, because the recorded calls add up over the four cases.
    EXPECT_TRUE(c.servizi.prompts.calls.empty());
}

// A partial sum would be misleading, so a run stopped at whichever step returns 0, not what it had
// added so far.
TEST(Fido, AbandonedBalanceCountsAsZero)
{
    // Over the limit (490 > 400) unless the balance run is abandoned.
    Cliente c(400);
    // Step 0 never abandons and gives the full balance as a reference; 1 and 2 stop the run at
    // different points.
    for (int al_passo : {0, 1, 2}) {
        SCOPED_TRACE(al_passo);
        Avanzamento_prova a;
        a.abbandona_al_passo = al_passo;
        EXPECT_DOUBLE_EQ(Saldo_cliente_fatture(1, 7, 2025, &a), al_passo == 0 ? 490.0 : 0.0);
        EXPECT_EQ(a.operazioni, QStringList{QStringLiteral(" Saldo Cliente |si|")});
        // Each entry is the panel number and the text set on it, with -1 for a bar without panels.
        // The closing "-1:" puts back the earlier text, empty here, and it must come even when the
        // run is abandoned.
        EXPECT_EQ(a.testi, (QStringList{QStringLiteral("-1: Calcolo Saldo Cliente. Elaborazione in corso ..."),
                                        QStringLiteral("-1:")}));
        // Counts progress displays still open: each one opened has to be closed on the abandoned
        // path too.
        EXPECT_EQ(a.aperte, 0);
    }
    // The same abandonment seen through the credit check: the balance of 0 is under the limit of
    // 400, so the warning that 490 would raise does not appear.
    Avanzamento_prova a;
    a.abbandona_al_passo = 1;
    const Esito_fido e = Controllo_fido_cliente({.clienti = &c.clienti,
                                                 .record = int(c.rec),
                                                 .anno_lavoro = 2025,
                                                 .modo = QStringLiteral("F"),
                                                 .fonte_saldo = 1,
                                                 .mostra_saldo = true,
                                                 .avanzamento = &a});
    EXPECT_TRUE(c.servizi.prompts.calls.empty()); // no "Cliente fuori Fido."
    // The optional must hold a value, an empty text: the label is cleared and does not show a
    // balance of 0,00 that was never computed.
    EXPECT_EQ(e.etichetta, QString());
    EXPECT_EQ(a.aperte, 0);
}

TEST(Fido, BothBalanceRunsShowTheirProgressAndPutTheBarBack)
{
    Cliente c(0);
    Tabella f;
    apriTabella(f, QStringLiteral("FATEST"));
    // The expected sequence for a bar without panels and for one with two. With panels the message
    // is split over 0 and 1, and each panel gets its own former text back.
    struct Caso
    {
        int pannelli;
        QStringList testi;
    } casi[] = {
        {0, {QStringLiteral("-1: Calcolo Saldo Cliente. Elaborazione in corso ..."), QStringLiteral("-1:Pronto")}},
        {2,
         {QStringLiteral("0: Calcolo Saldo Cliente"), QStringLiteral("1: Elaborazione in corso ..."),
          QStringLiteral("0:Ditta"), QStringLiteral("1:Pronto")}},
    };
    // Both balance functions must leave the same trace, so each bar layout is run with either of
    // them.
    for (const Caso &k : casi)
        for (bool estratto : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.pannelli << ' ' << estratto);
            Avanzamento_prova a;
            a.pannelli_barra = k.pannelli;
            // What the bar shows before the run, and so what has to be there afterwards. The entry
            // for -1 serves the bar without panels, the other two the bar with panels.
            a.iniziali = {{-1, QStringLiteral("Pronto")}, {0, QStringLiteral("Ditta")}, {1, QStringLiteral("Pronto")}};
            double da_incassare = 0;
            QString testo;
            int giorni = 0;
            // No rows were added to FATEST, so the progress is shown and put back even when there
            // is nothing to sum.
            if (estratto)
                Saldo_cliente_estratto_conto(1, 7, da_incassare, testo, &a, giorni, &f);
            else
                Saldo_cliente_fatture(1, 7, 2025, &a);
            EXPECT_EQ(a.testi, k.testi);
            EXPECT_EQ(a.aperte, 0);
        }
}

TEST(Fido, BalanceFromTheInvoiceRegister)
{
    Cliente c(0);
    Tabella f;
    apriTabella(f, QStringLiteral("FATEST"));
    // Dates are taken relative to the current day, because the expected text counts days: 40 late
    // for the old invoice, 5 to wait for the card payment.
    const QDate oggi = QDate::currentDate();
    const QDate vecchia = oggi.addDays(-40), recente = oggi.addDays(-3);
    aggiungi(f,
             {{"MMCC", 1}, {"SSSS", 7}, {"NUMERO", 1}, {"DATA", vecchia}, {"TGEN", 100}, {"TINC", 30}, {"TACC", 10}});
    // Collected by card in five days: out of the balance, reported as to come.
    aggiungi(f, {{"MMCC", 1},
                 {"SSSS", 7},
                 {"NUMERO", 2},
                 {"DATA", recente},
                 {"TGEN", 50},
                 {"TINC", 50},
                 {"DATAINC", oggi.addDays(5)}});
    aggiungi(f, {{"MMCC", 1},
                 {"SSSS", 7},
                 {"NUMERO", 3},
                 {"DATA", recente},
                 {"TIPO", "N"},
                 {"TGEN", 20},
                 {"TINC", 5},
                 {"TACC", 2}}); // credit note: -23
    // Another account in the same register: its 999 must reach neither the balance nor the text.
    aggiungi(f, {{"MMCC", 1}, {"SSSS", 8}, {"NUMERO", 4}, {"DATA", recente}, {"TGEN", 999}});

    // The outputs start from -1, a value no correct run leaves, so an output that was not written
    // is noticed.
    double da_incassare = -1;
    QString testo;
    int giorni = -1;
    // 60 + 50 - 23 = 87: the returned balance still contains the 50 collected by card but not yet
    // due. That part is also reported apart in da_incassare, so a caller wanting the net figure
    // subtracts it: 87 - 50 = 37.
    EXPECT_DOUBLE_EQ(Saldo_cliente_estratto_conto(1, 7, da_incassare, testo, nullptr, giorni, &f), 87.0);
    EXPECT_DOUBLE_EQ(da_incassare, 50.0);
    // Comes from invoice 1, the only one reported as late.
    EXPECT_EQ(giorni, 40);
    const QString d = QStringLiteral("dd.MM.yyyy");
    // One entry per open invoice, separated by line feed then carriage return in that order. The
    // credit note counts in the balance but has no entry of its own.
    EXPECT_EQ(testo, QStringLiteral("Fattura n° 1 del ") + vecchia.toString(d) +
                         QStringLiteral("  Saldo € 60,00 (40 gg di ritardo)\n\rFattura n° 2 del ") +
                         recente.toString(d) + QStringLiteral("  Saldo € 50,00 (POS - Incasso tra 5 gg)"));
    // A closed table is opened for the run and closed again; no account gives 0.
    f.Close();
    EXPECT_DOUBLE_EQ(Saldo_cliente_estratto_conto(1, 7, da_incassare, testo, nullptr, giorni, &f), 87.0);
    EXPECT_FALSE(f.IsOpen());
    // With MMCC 0 there is no account to look up: the result is 0 even without a table, and the
    // text and days left by the previous call are cleared.
    EXPECT_DOUBLE_EQ(Saldo_cliente_estratto_conto(0, 7, da_incassare, testo, nullptr, giorni, nullptr), 0.0);
    EXPECT_TRUE(testo.isEmpty());
    EXPECT_EQ(giorni, 0);
}

TEST(Fido, AccountingBalances)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    {
        // The block ends the life of p before Saldo_conto_contabile, which is given no table, runs
        // on the same data.
        Tabella p;
        apriTabella(p, QStringLiteral("PIAPRO"));
        aggiungi(p,
                 {{"PC_MMCC", 1}, {"PC_SSSS", 7}, {"ANNO", 2025}, {"PC_DARE", 100}, {"PC_AVERE", 30}, {"CH_DARE", 5}});
        aggiungi(p, {{"PC_MMCC", 1}, {"PC_SSSS", 7}, {"ANNO", 2025}, {"CEFF", 1}, {"PC_DARE", 10}, {"CH_AVERE", 4}});
        // Equal debit and credit: this year changes the totals over all years, but nets to nothing
        // by itself.
        aggiungi(p, {{"PC_MMCC", 1}, {"PC_SSSS", 7}, {"ANNO", 2024}, {"PC_DARE", 50}, {"PC_AVERE", 50}});
        // The structure is both request and answer: account, year and options go in, dare and
        // avere come back in it.
        Progressivi_richiesti anno{.mmcc = 1, .ssss = 7, .anno = 2025};
        EXPECT_TRUE(Progressivi_conto(p, anno));
        // 100 + 10. The closing debit of 5 on the first row is left out because that row has no
        // CEFF.
        EXPECT_DOUBLE_EQ(anno.dare, 110.0);
        EXPECT_DOUBLE_EQ(anno.avere, 34.0); // closing amounts only where CEFF is 1
        // Netting puts the difference on the larger side and zeroes the other: 110 - 34 = 76 in
        // debit.
        Progressivi_richiesti netto{.mmcc = 1, .ssss = 7, .anno = 2025, .netto = true};
        EXPECT_TRUE(Progressivi_conto(p, netto));
        EXPECT_DOUBLE_EQ(netto.dare, 76.0);
        EXPECT_DOUBLE_EQ(netto.avere, 0.0);
        // Over all years the 50 of 2024 joins in: 100 + 10 + 50 = 160, still without the closing
        // 5.
        Progressivi_richiesti totali{.mmcc = 1, .ssss = 7, .anno = 2025, .tutti_gli_anni = true, .totali = true};
        EXPECT_TRUE(Progressivi_conto(p, totali));
        EXPECT_DOUBLE_EQ(totali.dare, 160.0);
        Progressivi_richiesti pari{.mmcc = 1, .ssss = 7, .anno = 2024, .netto = true};
        EXPECT_FALSE(Progressivi_conto(p, pari)); // nets to 0
        // An account with no rows gives false as well, so false means nothing to report, not an
        // error.
        Progressivi_richiesti altro{.mmcc = 1, .ssss = 8, .anno = 2025};
        EXPECT_FALSE(Progressivi_conto(p, altro));
    }
    double saldo = -1;
    Saldo_conto_contabile(1, 7, 2025, false, saldo);
    EXPECT_DOUBLE_EQ(saldo, 76.0);
    // With no account the output is set to 0; the 76 of the call before must not survive.
    Saldo_conto_contabile(0, 7, 2025, false, saldo);
    EXPECT_DOUBLE_EQ(saldo, 0.0);
}

// The previous year's netted balance joins the current one only when its
// area holds PIAPRO with its index and a DITTA of the year before.
TEST(Fido, AccountingBalanceWithThePreviousYear)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    // Folder of the area that stands for the previous year. Its files have the same names as the
    // current ones, so the folder is what tells them apart.
    const QString precedente = AreaDiLavoro::q(area.anni.at(0));
    // Sets the year in the previous area's DITTA, whether or not it already has a record, so it
    // can be called again to change the year. ASSERT_TRUE needs a function returning void, and on
    // failure it leaves only this lambda.
    const auto anno_ditta = [&precedente](int anno) {
        Tabella ditta(QStringLiteral("DITTAPRE"));
        ASSERT_TRUE(Apri_file_tabella(ditta, false, QStringLiteral("DITTA.DBF"), QString(), precedente, true));
        ditta.GoTop();
        if (ditta.Eof()) {
            aggiungi(ditta, {{"DI_ANNOLAV", anno}});
            return;
        }
        // Lock, write, commit, then release: the new year is stored before the record is free for
        // others.
        ditta.Rlock(ditta.RecNo());
        ditta.ReplaceLong("DI_ANNOLAV", anno);
        ditta.Commit();
        ditta.Unlock(0);
    };
    {
        Tabella p;
        apriTabella(p, QStringLiteral("PIAPRO"));
        aggiungi(p, {{"PC_MMCC", 1}, {"PC_SSSS", 7}, {"ANNO", 2025}, {"PC_DARE", 100}, {"PC_AVERE", 30}});
        // Also a PIAPRO.DBF, but from the other folder; the table name PROPRE keeps it distinct
        // from p while both are open.
        Tabella pre(QStringLiteral("PROPRE"));
        ASSERT_TRUE(Apri_file_tabella(pre, false, QStringLiteral("PIAPRO.DBF"), QStringLiteral("PIAPRO.NTX"),
                                      precedente, true));
        // Closing amounts count on every row of the year before (CEFF 0 too).
        aggiungi(pre, {{"PC_MMCC", 1},
                       {"PC_SSSS", 7},
                       {"ANNO", 2024},
                       {"PC_DARE", 50},
                       {"CH_DARE", 10},
                       {"PC_AVERE", 20},
                       {"CH_AVERE", 5}});
        // Two rows that must stay out, one two years back and one of another account; either would
        // add 999.
        aggiungi(pre, {{"PC_MMCC", 1}, {"PC_SSSS", 7}, {"ANNO", 2023}, {"PC_DARE", 999}});
        aggiungi(pre, {{"PC_MMCC", 1}, {"PC_SSSS", 8}, {"ANNO", 2024}, {"PC_DARE", 999}});
    }
    anno_ditta(2024);
    double saldo = -1;
    Saldo_conto_contabile(1, 7, 2025, true, saldo);
    EXPECT_DOUBLE_EQ(saldo, 70.0 + 35.0); // 2025: 100 - 30; 2024: (50 + 10) - (20 + 5)
    // With the flag off the previous year is ignored, even though it is available and valid at
    // this point.
    Saldo_conto_contabile(1, 7, 2025, false, saldo);
    EXPECT_DOUBLE_EQ(saldo, 70.0);

    // A DITTA of another year: only the current year.
    anno_ditta(2023);
    Saldo_conto_contabile(1, 7, 2025, true, saldo);
    EXPECT_DOUBLE_EQ(saldo, 70.0);
    // Nor does a DITTA that cannot be read (here a file of another make,
    // without the year), with no message.
    const QString ditta_pre = QDir(precedente).filePath(QStringLiteral("DITTA.DBF"));
    const QString altra_ditta = QDir(precedente).filePath(QStringLiteral("ALTRA.DBF"));
    // Moved aside, not deleted, because the last part of the test puts it back.
    ASSERT_TRUE(QFile::rename(ditta_pre, ditta_pre + QStringLiteral(".OLD")));
    {
        // Built under another file name and renamed afterwards; the block ends the table's life
        // before the file is moved into the place of DITTA.DBF.
        Tabella altra(QStringLiteral("DITTAPRE"));
        altra.CreateNew(std::filesystem::path(altra_ditta.toStdString()));
        altra.CreateField(QStringLiteral("ALTRO"), 'N', 4);
        altra.CreateExec();
        ASSERT_TRUE(Apri_file_tabella(altra, false, QStringLiteral("ALTRA.DBF"), QString(), precedente, true));
        // The right year in the wrong field: the value 2024 must not be picked up just because it
        // is there.
        aggiungi(altra, {{"ALTRO", 2024}});
    }
    ASSERT_TRUE(QFile::rename(altra_ditta, ditta_pre));
    Saldo_conto_contabile(1, 7, 2025, true, saldo);
    EXPECT_DOUBLE_EQ(saldo, 70.0);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join('|').toStdString();
    // Without the index file the year before does not count either.
    ASSERT_TRUE(QFile::remove(ditta_pre));
    ASSERT_TRUE(QFile::rename(ditta_pre + QStringLiteral(".OLD"), ditta_pre));
    // Back to the year that counted at first, so the missing index is the only thing left that can
    // keep the 35 out.
    anno_ditta(2024);
    ASSERT_TRUE(QFile::remove(QDir(precedente).filePath(QStringLiteral("PIAPRO.NTX"))));
    Saldo_conto_contabile(1, 7, 2025, true, saldo);
    EXPECT_DOUBLE_EQ(saldo, 70.0);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join('|').toStdString();
}

TEST(Fido, MessagesOfEachExposureSource)
{
    // The clock is fixed because the register source compares payment dates with today: the card
    // payment of the 15th is still to come on the 10th.
    Imposta_oggi(QDate(2025, 3, 10));
    // The limit given here is replaced in each case. The fixture's invoice balance of 490 shows up
    // in no message, as no case uses that source.
    Cliente c(0);
    {
        // Accounting: 2025 debit 100 + 10, credit 30 + 4 (closing amounts where CEFF is 1) = 76.
        Tabella p;
        apriTabella(p, QStringLiteral("PIAPRO"));
        aggiungi(p, {{"PC_MMCC", 1}, {"PC_SSSS", 7}, {"ANNO", 2025}, {"PC_DARE", 100}, {"PC_AVERE", 30}});
        aggiungi(p, {{"PC_MMCC", 1}, {"PC_SSSS", 7}, {"ANNO", 2025}, {"CEFF", 1}, {"PC_DARE", 10}, {"CH_AVERE", 4}});
        // Yearly turnover: (500 - 200) + (300 - 50) = 550; the next account is not summed.
        Tabella t;
        apriTabella(t, QStringLiteral("CLSTOFAT"));
        aggiungi(t, {{"MMCC", 1}, {"SSSS", 7}, {"ANNO", 2024}, {"TOTGEN", 500}, {"TOTINC", 200}});
        aggiungi(t, {{"MMCC", 1}, {"SSSS", 7}, {"ANNO", 2025}, {"TOTGEN", 300}, {"TOTINC", 50}});
        aggiungi(t, {{"MMCC", 1}, {"SSSS", 8}, {"ANNO", 2025}, {"TOTGEN", 999}});
    }
    // Register: 100 - 30 - 10 = 60, 50 collected by card on the 15th (to come: out of the
    // balance), a credit note -(20 + 5 - 2) = -23: 87, of which 50 to come.
    Tabella f;
    apriTabella(f, QStringLiteral("FATEST"));
    aggiungi(f, {{"MMCC", 1},
                 {"SSSS", 7},
                 {"NUMERO", 1},
                 {"DATA", QDate(2025, 1, 29)},
                 {"TGEN", 100},
                 {"TINC", 30},
                 {"TACC", 10}});
    aggiungi(f, {{"MMCC", 1},
                 {"SSSS", 7},
                 {"NUMERO", 2},
                 {"DATA", QDate(2025, 3, 1)},
                 {"TGEN", 50},
                 {"TINC", 50},
                 {"DATAINC", QDate(2025, 3, 15)}});
    aggiungi(f, {{"MMCC", 1},
                 {"SSSS", 7},
                 {"NUMERO", 3},
                 {"DATA", QDate(2025, 3, 1)},
                 {"TIPO", "N"},
                 {"TGEN", 20},
                 {"TINC", 5},
                 {"TACC", 2}});
    const QString fuori = QStringLiteral("ATTENZIONE !\n\nCliente fuori Fido.\n\n");
    // Mode and source together choose the balance: empty with 0 gives accounting (76), D with 0
    // turnover (550), O or P with 2 the register (87). In the register texts, O shows 87 - 30 = 57
    // over and 57 - 50 = 7 without the card money; P shows 87 + 10 = 97, which is 7 over 90, and
    // 97 - 50 = 47.
    struct Caso
    {
        const char *modo;
        int fonte;
        double fido, totale;
        bool conferma;
        // An empty message means no prompt at all. The label is compared only in the cases without
        // confirmation.
        QString messaggio, etichetta;
    } casi[] = {
        {"", 0, 50, 0, false, fuori + QStringLiteral("Saldo Contabile € 76,00\nFido € 50,00\n\nDifferenza € 26,00"),
         QStringLiteral("Saldo € 76,00")},
        {"", 0, 76, 0, false, QString(), QStringLiteral("Saldo € 76,00")}, // at the limit
        {"", 0, 80, 10, true,
         fuori + QStringLiteral("Saldo Contabile € 76,00\nTotale Documento € 10,00\n\nNuovo Saldo Contabile € "
                                "86,00\nFido € 80,00\n\nDifferenza € 6,00\n\nAccetti lo stesso ?"),
         QString()},
        {"D", 0, 500, 0, false,
         fuori + QStringLiteral("Saldo Documenti €. 550,00\nFido €. 500,00\n\nDifferenza €. 50,00"),
         QStringLiteral("Saldo € 550,00")},
        {"O", 2, 30, 0, false,
         fuori + QStringLiteral("Saldo Documenti €. 87,00\nFido €. 30,00\n\nDifferenza €. 57,00\n\nNB\nTotale a "
                                "SCADERE € 50,00\nDIFFERENZA € 7,00"),
         QStringLiteral("Saldo € 87,00   (di cui POS € 50,00)   (NETTO € 37,00)")},
        {"P", 2, 90, 10, true,
         fuori + QStringLiteral("Saldo Documenti € 87,00\nTotale Documento € 10,00\n\nNuovo Saldo Documenti € "
                                "97,00\nFido € 90,00\n\nDifferenza € 7,00\n\nAccetti lo stesso ?\n\nNB\nTotale a "
                                "SCADERE € 50,00\nSALDO a SCADERE € 47,00"),
         QString()},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(testing::Message() << '"' << k.modo << "\" " << k.fonte << ' ' << k.fido << ' ' << k.conferma);
        c.clienti.Go(c.rec);
        // The check takes the limit from the customer's record, so each case stores its own there
        // first.
        c.clienti.ReplaceDouble("FIDO", k.fido);
        c.clienti.Commit();
        c.clienti.Unlock(0);
        // Calls pile up in the shared services; without this the texts of earlier cases would be
        // compared too.
        c.servizi.prompts.calls.clear();
        // Queued for every case, even those that only warn: there a No must not turn into a
        // refusal.
        c.servizi.prompts.answers.push_back(ui::IDNO);
        const Esito_fido e = Controllo_fido_cliente({.clienti = &c.clienti,
                                                     .fatest = &f,
                                                     .record = int(c.rec),
                                                     .totale_documento = k.totale,
                                                     .anno_lavoro = 2025,
                                                     .data_riferimento = QStringLiteral("10.03.2025"),
                                                     .modo = QLatin1String(k.modo),
                                                     .conferma = k.conferma,
                                                     .fonte_saldo = k.fonte,
                                                     .mostra_saldo = !k.conferma});
        // Drops an answer that no question used, so it cannot be consumed by the next case.
        c.servizi.prompts.answers.clear();
        EXPECT_EQ(c.servizi.prompts.texts(), k.messaggio.isEmpty() ? QStringList() : QStringList{k.messaggio});
        if (k.conferma) {
            EXPECT_TRUE(e.rifiutato) << "No stops the confirmation";
            ASSERT_EQ(c.servizi.prompts.calls.size(), 1u);
            EXPECT_EQ(c.servizi.prompts.calls[0].caption, QStringLiteral(" Controllo Fido "));
        } else {
            EXPECT_FALSE(e.rifiutato);
            EXPECT_EQ(e.etichetta, k.etichetta);
        }
    }
    // Releases the fixed date, which is shared state and would otherwise reach the tests that run
    // later.
    Imposta_oggi(QDate());
}

// The turnover scan takes the input waiting in the queue off it at each row:
// a key typed meanwhile reaches no field.
TEST(Fido, TheTurnoverScanTakesThePendingInputOffTheQueue)
{
    Cliente c(0);
    Tabella t;
    apriTabella(t, QStringLiteral("CLSTOFAT"));
    // A single row is enough, since the input is taken off at each row read; it gives 300 - 50 =
    // 250.
    aggiungi(t, {{"MMCC", 1}, {"SSSS", 7}, {"ANNO", 2025}, {"TOTGEN", 300}, {"TOTINC", 50}});
    QWidget form;
    // Owned by the form, which deletes it.
    QLineEdit *campo = new QLineEdit(&form);
    showActive(&form);
    focusOn(campo);
    // The key only waits in the queue: it would reach the field as soon as events are processed.
    queueKey(campo, Qt::Key_5, QStringLiteral("5"));
    const Esito_fido e = Controllo_fido_cliente({.clienti = &c.clienti,
                                                 .clstofat = &t,
                                                 .record = int(c.rec),
                                                 .modo = QStringLiteral("D"),
                                                 .mostra_saldo = true});
    // Delivers whatever is still queued. Without this step the field would be empty simply because
    // the key had not arrived yet, and the check below would prove nothing.
    pump();
    EXPECT_TRUE(campo->text().isEmpty());
    EXPECT_EQ(e.etichetta, QStringLiteral("Saldo € 250,00"));
}
