// A counter sale of kind V posted through the stock movement: what it
// writes, two workstations selling at once, and a kill at every write; a
// stored sale loaded back and deleted.

#include "lib/registrazioni/vendita_banco.h"
#include "lib/vendite/vendita_banco_memorizzata.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/registrazioni/base/file_cassa.h"
#include "tests/platform/table/crash_files.h"

#include "../documenti/conferma_fixture.h"
#include "../documenti/movimento_fixture.h"
#include "../documenti/numeri_vivi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Lock-wait window for the forked workstations, installed through Ganci_lib().finestra_blocco. It
// draws nothing and takes no input. Attendi only sleeps and returns false, so a process that finds
// a record locked by the other one goes on waiting for it with nobody at the screen.
class Attesa : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int ms) override
    {
        // The sleep lasts at least 5 ms: a request of 0 waits 5, a request of 200 waits 200.
        // Without the lower limit a caller asking for 0 would retry in a busy loop while the other
        // process holds the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 5)));
        return false;
    }
};

// The movement fixture extended with what a counter sale needs: the variable codes for rounding
// and transport, a zero-rate VAT code and a causal of kind V. banco keeps the causal's record
// number, which parametri() passes on as the causal of the sale.
struct Ambiente_banco : Ambiente_movimenti
{
    Tabella artvar;
    uint32_t banco = 0;
    Ambiente_banco()
    {
        apriTabella(artvar, QStringLiteral("ARTVAR"));
        // ARR points at this zero-rate code, so a rounding line changes the document total and
        // leaves the VAT alone: 25.00 + 4.90 - 0.40 = 29.50, with TIVA still 4.90.
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("ES")}, {"ALIQUOTA", 0}});
        // ARR comes before TRASP both in order of insertion and by code. The test on the
        // rounding's VAT code and account reaches it with GoTop, so a new code must not be placed
        // ahead of it.
        aggiungi(artvar, {{"CODICE", QStringLiteral("ARR")},
                          {"DESC", QStringLiteral("ARROTONDAMENTO")},
                          {"ALIQUOTA", QStringLiteral("ES")},
                          {"TIPOCODICE", 1},
                          {"TIPOINP", 1},
                          {"MMCC_RICAV", 70},
                          {"SSSS_RICAV", 9}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")},
                          {"DESC", QStringLiteral("TRASPORTO")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"TIPOCODICE", 1},
                          {"TIPOINP", 1},
                          {"MMCC_RICAV", 70},
                          {"SSSS_RICAV", 8}});
        // The minus in GIACENZA makes the sale take its pieces off the stock. MERCI and SCONTRINO
        // are left unset: the tests that need goods accounts or a printed receipt set them on this
        // record themselves.
        banco = aggiungi(causali, {{"DESC", QStringLiteral("VENDITA BANCO")},
                                   {"TIPO", QStringLiteral("V")},
                                   {"CLI_FOR", QStringLiteral("C")},
                                   {"SCA_QTA", QStringLiteral("+")},
                                   {"GIACENZA", QStringLiteral("-")},
                                   {"SCA_VALORE", QStringLiteral("+")},
                                   {"AGG_TF", QStringLiteral("S")}});
    }

    // Snapshot of the live values, taken before and after an operation that must leave no trace.
    // tab_mag is in the list because it holds N_REGISTRA and N_SCONTRI: a refused or undone
    // posting that used up a number shows as a difference even when no document is left.
    std::map<std::string, double> statoConContatori()
    {
        return vive({&articoli, &depositi, &totfat, &movmag, &movdet, &tab_mag});
    }
};

// Builds a goods line with the same VAT-inclusive price before and after discounts, so it starts
// with no line discount. The amounts stay unset because the sale works them out when the line is
// added. A caller that wants a discount has to set sconto1 before that.
Riga_banco riga(const char *codice, double qta, double prezzo, double preiva, double aliquota, const char *iva)
{
    Riga_banco r;
    r.tipo = QStringLiteral("A");
    r.articolo = QString::fromLatin1(codice);
    r.iva = QString::fromLatin1(iva);
    r.qta = qta;
    r.prezzo = prezzo;
    r.preiva = preiva;
    r.prezzoiva = preiva;
    r.aliquota = aliquota;
    return r;
}

// A1 twice at 12,20 (22 %), A2 once at 5,50 (10 %), 0,40 rounded off: the
// customer pays 29,50.
Vendita_banco vendita()
{
    Vendita_banco v(QLatin1Char('V'));
    // EXPECT is used here, not ASSERT, because the fatal gtest macros return without a value and
    // do not compile in a function that returns one.
    EXPECT_TRUE(v.Aggiungi_riga(riga("A1", 2, 10, 12.2, 22, "22")));
    EXPECT_TRUE(v.Aggiungi_riga(riga("A2", 1, 5, 5.5, 10, "10")));
    v.Arrotondamento(-0.4);
    return v;
}

// The smallest set of parameters that lets vendita() be posted. Tests copy it and change a field
// to provoke one refusal. The date matters: the tests that set today to 1 April 2025 rely on 2
// April being a future date.
Conferma_banco parametri(const Ambiente_banco &e)
{
    Conferma_banco p;
    p.causale = int(e.banco);
    p.data = QDate(2025, 4, 2);
    p.mmcc = 1;
    p.ssss = 7;
    p.deposito = 1;
    p.codice_arrotondamento = QStringLiteral("ARR");
    return p;
}

} // namespace

TEST(VenditaBancoConferma, RetailSalePostsMovementLinesRoundingAndNumbers)
{
    Ambiente_banco e;
    const Vendita_banco v = vendita();
    ASSERT_DOUBLE_EQ(v.Totali().totale_vendita, 29.50);
    Esito_banco esito;
    // A refusal is told through prompts, so the collected texts are printed when the confirmation
    // fails. The same pattern is used throughout these tests.
    ASSERT_TRUE(Conferma_vendita_banco(v, parametri(e), &esito)) << e.servizi.prompts.texts().join("|").toStdString();
    // The fixture's counters stand at 0 for movements and 500 for receipts. The posting takes the
    // next number of each, 1 and 501, and stores them back in tab_mag.
    EXPECT_EQ(esito.movimento, 1);
    EXPECT_EQ(esito.scontrino, 501);
    EXPECT_FALSE(esito.scontrino_emesso);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 501);

    // The confirmation receives only the sale and its parameters and writes through tables of its
    // own. The fixture's handles must be refreshed before they show the new records.
    e.movmag.Refresh();
    ASSERT_EQ(Record_vivi(e.movmag), 1);
    e.movmag.Go(1);
    EXPECT_EQ(e.movmag.GetTrimString("TIPO"), QStringLiteral("V"));
    EXPECT_EQ(e.movmag.GetLong("N_DOCUMENT"), 501);
    EXPECT_EQ(e.movmag.GetInteger("DEP_ESCE"), 1);
    // 20,00 + 4,40 VAT, 5,00 + 0,50 VAT, -0,40 outside VAT.
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TGEN"), 29.50);
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TIVA"), 4.90);

    e.movdet.Refresh();
    // Two articles plus the rounding, which is stored as a movement line of its own under the code
    // ARR.
    ASSERT_EQ(Record_vivi(e.movdet), 3);
    std::map<QString, std::pair<double, double>> righe; // code -> quantity, net amount
    for (uint32_t r = 1; r <= e.movdet.RecCount(); ++r) {
        e.movdet.Go(r);
        righe[e.movdet.GetTrimString("ARTICOLO")] = {e.movdet.GetDouble("QTA"), e.movdet.GetDouble("IMPORTO")};
        EXPECT_EQ(e.movdet.GetLong("N_REGISTRA"), 1);
    }
    EXPECT_DOUBLE_EQ(righe[QStringLiteral("A1")].first, 2);
    EXPECT_DOUBLE_EQ(righe[QStringLiteral("A1")].second, 20.00);
    EXPECT_DOUBLE_EQ(righe[QStringLiteral("A2")].second, 5.00);
    EXPECT_DOUBLE_EQ(righe[QStringLiteral("ARR")].second, -0.40);

    // A1 starts with no stock and ends at -2, so a counter sale is posted even when it takes the
    // stock below zero. A2 goes from 5 to 4.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), -2);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 4);
    e.totfat.Refresh();
    ASSERT_EQ(Record_vivi(e.totfat), 1);
    e.totfat.Go(1);
    // The hand-over record carries the receipt number 501 as its NUMERO, not the movement number
    // 1.
    EXPECT_EQ(e.totfat.GetTrimString("TIPO"), QStringLiteral("VE"));
    EXPECT_EQ(e.totfat.GetInteger("NUMERO"), 501);
}

// Tries three sales that must be refused on the same environment, then compares one snapshot taken
// before the first with one taken after the last. The prompts pile up across the attempts, so text
// 0 belongs to the first refusal and text 1 to the second.
TEST(VenditaBancoConferma, RefusalsPostNothing)
{
    Ambiente_banco e;
    const auto prima = e.statoConContatori();
    // All lines deleted.
    Vendita_banco vuota = vendita();
    // Deleted lines stay in Righe() and only stop counting. The sale therefore still has two
    // entries and a rounding of -0.40, yet the confirmation treats it as a document without
    // details.
    vuota.Segna_eliminata(0, true);
    vuota.Segna_eliminata(1, true);
    EXPECT_FALSE(Conferma_vendita_banco(vuota, parametri(e)));
    // A rounding without its code.
    Conferma_banco senza = parametri(e);
    senza.codice_arrotondamento.clear();
    EXPECT_FALSE(Conferma_vendita_banco(vendita(), senza));
    // An invoice is not a retail sale.
    Vendita_banco fattura(QLatin1Char('F'));
    EXPECT_FALSE(Conferma_vendita_banco(fattura, parametri(e)));
    EXPECT_EQ(e.servizi.prompts.texts().value(0), QStringLiteral("ATTENZIONE ! Documento senza dettagli."));
    EXPECT_TRUE(e.servizi.prompts.texts().value(1).startsWith(
        QStringLiteral("ATTENZIONE !\n\nCodice VARI per arrotondamento errato o non definito.")));
    const auto dopo = e.statoConContatori();
    // The sizes are compared as well, so a value that appeared or vanished is noticed and not only
    // one that changed.
    EXPECT_EQ(dopo.size(), prima.size());
    confrontaFotografie(prima, dopo);
}

// The rounding code changed elsewhere after the form found it usable: its
// VAT code gone, or, under a causal posting to goods accounts, its revenue
// account not set or not in the chart. Each is said and nothing is posted;
// the account in the chart lets the rounding through.
TEST(VenditaBancoConferma, TheRoundingsVatCodeAndAccountAreCheckedAtPosting)
{
    // One row per state of the rounding code at posting time. aliquota and mmcc overwrite the ARR
    // record, merci switches the causal to goods accounts, and in_piano puts account 70/9 in the
    // chart.
    struct Caso
    {
        const char *nome;
        const char *aliquota;
        bool merci;
        int mmcc;
        bool in_piano;
        const char *messaggio; // none: no rounding message
    };
    // The first row leaves merci off, so only the VAT code can be at fault. The other three have a
    // valid VAT code and differ in the account alone: 0 is not specified, 70/9 without a chart
    // record does not exist, and 70/9 with one is accepted.
    const Caso casi[] = {
        {"iva", "XX", false, 70, false, "ATTENZIONE !\n\nCodice Iva XX per ARROTONDAMENTO inesistente in TABELLA IVA"},
        {"conto", "ES", true, 0, false, "ATTENZIONE ! Codice Contabile per ARROTONDAMENTO non specificato."},
        {"piano", "ES", true, 70, false, "ATTENZIONE ! Codice Contabile per Arrotondamento inesistente."},
        {"presente", "ES", true, 70, true, nullptr},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_banco e;
        // The chart table is opened in every case, so it is there and empty when the account is
        // meant to be absent. It is closed again before the posting uses it.
        Tabella piacon;
        apriTabella(piacon, QStringLiteral("PIACON"));
        if (c.in_piano)
            aggiungi(piacon, {{"PC_MMCC", 70}, {"PC_SSSS", 9}, {"PC_DESCRIZ", QStringLiteral("ARROTONDAMENTI")}});
        piacon.Close();
        // GoTop lands on ARR, the first code of the fixture. The record is unlocked after the
        // change so that the posting does not find it held by the test.
        e.artvar.GoTop();
        modifica(e.artvar, e.artvar.RecNo(), {{"ALIQUOTA", QString::fromLatin1(c.aliquota)}, {"MMCC_RICAV", c.mmcc}});
        e.artvar.Unlock(0);
        if (c.merci) {
            modifica(e.causali, e.banco, {{"MERCI", QStringLiteral("S")}});
            e.causali.Unlock(0);
        }
        const bool postata = Conferma_vendita_banco(vendita(), parametri(e));
        const QStringList testi = e.servizi.prompts.texts();
        // Looks for rounding messages that do not belong to the case. The comparison is
        // case-sensitive, and that is what tells "per ARROTONDAMENTO inesistente", the VAT code
        // message, from "per Arrotondamento inesistente", the account message. In the last row
        // messaggio is null, so none of the three may appear.
        for (const char *t :
             {"per ARROTONDAMENTO inesistente", "per ARROTONDAMENTO non specificato", "per Arrotondamento inesistente"})
            if (!c.messaggio || !QString::fromUtf8(c.messaggio).contains(QString::fromLatin1(t))) {
                EXPECT_TRUE(testi.filter(QString::fromLatin1(t)).isEmpty()) << testi.join(u'|').toStdString();
            }
        // The accepted row ends here: what it shows is that the rounding check raises no message.
        // The checks below are for the refused rows, which must leave no movement and the counter
        // at 0.
        if (!c.messaggio)
            continue;
        EXPECT_FALSE(postata);
        EXPECT_EQ(testi.value(0), QString::fromUtf8(c.messaggio)) << testi.join(u'|').toStdString();
        e.movmag.Refresh();
        EXPECT_EQ(Record_vivi(e.movmag), 0);
        EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 0);
    }
}

// The invoice of the counter takes the same check: a rounding code whose VAT
// code is gone posts nothing, the counter unchanged.
TEST(VenditaBancoConferma, AnInvoicesRoundingWithoutItsVatCodeIsRefused)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Tabella artvar;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    // XX is not in the VAT table, which is the only thing wrong with this code. The sale itself is
    // sound: 12.20 less 0.20 gives 12.00.
    aggiungi(artvar, {{"CODICE", QStringLiteral("ARR")},
                      {"DESC", QStringLiteral("ARROTONDAMENTO")},
                      {"ALIQUOTA", QStringLiteral("XX")},
                      {"TIPOCODICE", 1},
                      {"TIPOINP", 1}});
    artvar.Close();
    Vendita_banco v(QLatin1Char('F'));
    ASSERT_TRUE(v.Aggiungi_riga(riga("A1", 1, 10, 12.2, 22, "22")));
    v.Arrotondamento(-0.2);
    Conferma_banco_fattura c;
    c.causale = int(e.fattura);
    c.data = QDate(2025, 3, 10);
    c.mmcc = 1;
    c.ssss = 7;
    c.pagamento = int(e.contanti);
    c.deposito = 2;
    c.codice_arrotondamento = QStringLiteral("ARR");
    EXPECT_FALSE(Conferma_fattura_banco(v, c));
    EXPECT_EQ(p.servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE !\n\nCodice Iva XX per ARROTONDAMENTO inesistente in TABELLA IVA"))
        << p.servizi.prompts.texts().join(u'|').toStdString();
    // The invoice counter still reads 120, and testata() returns 0 for 121, the number the invoice
    // would have taken.
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 120);
    EXPECT_EQ(p.testata(121), 0u);
}

// A sale dated after today is asked about as the document's date: No posts
// nothing, Yes posts it.
TEST(VenditaBancoConferma, FutureDateAsksAboutTheDocument)
{
    Ambiente_banco e;
    Imposta_oggi(QDate(2025, 4, 1));
    struct Ripristina
    {
        // The test date is set outside the fixture, so it would outlast this test. Resetting it in
        // a destructor also covers the early return of a failed ASSERT.
        ~Ripristina() { Imposta_oggi(QDate()); }
    } ripristina;
    const auto prima = e.statoConContatori();
    // The queued answers are message box results: 7 is IDNO and 6 is IDYES.
    e.servizi.prompts.answers = {7}; // No
    EXPECT_FALSE(Conferma_vendita_banco(vendita(), parametri(e)));
    ASSERT_EQ(e.servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(e.servizi.prompts.calls[0].text,
              QStringLiteral("ATTENZIONE !\n\nLa Data del Documento è superiore alla data del giorno.\n\nSi è sicuri "
                             "di emettere il documento con questa data ?"));
    EXPECT_EQ(e.servizi.prompts.calls[0].caption, QStringLiteral("Documento"));
    confrontaFotografie(prima, e.statoConContatori());

    // The same sale is confirmed again after the refusal. The stored date must be the 2 April that
    // was asked about, not the 1 April set as today.
    e.servizi.prompts.answers = {6}; // Yes
    ASSERT_TRUE(Conferma_vendita_banco(vendita(), parametri(e)));
    e.movmag.Refresh();
    ASSERT_EQ(Record_vivi(e.movmag), 1);
    e.movmag.Go(1);
    EXPECT_EQ(e.movmag.GetDate("DATA_DOC"), QDate(2025, 4, 2));
}

// The save's checks in the counter sale's order and words: the date and
// the customer before the cash payment kind and before a sale without lines;
// the lines and a zero total told as the counter sale tells them.
TEST(VenditaBancoConferma, ChecksComeInTheCounterSalesOrderAndWords)
{
    // Goes through the checks by giving the confirmation several faults at once and looking at
    // which one is told. The snapshot taken at the start is compared only at the end, so it covers
    // every attempt made in this test.
    Ambiente_banco e;
    Imposta_oggi(QDate(2025, 4, 1));
    struct Ripristina
    {
        ~Ripristina() { Imposta_oggi(QDate()); }
    } ripristina;
    const auto prima = e.statoConContatori();
    Conferma_banco p = parametri(e); // dated the day after today
    // Asks for a payment kind without supplying one. The list of texts is compared whole: the date
    // question has to come first, and the payment message has to follow once the date is accepted.
    p.tipi_pagamento = true;
    e.servizi.prompts.answers = {6}; // Yes to the date
    EXPECT_FALSE(Conferma_vendita_banco(vendita(), p));
    EXPECT_EQ(e.servizi.prompts.texts(),
              (QStringList{QStringLiteral("ATTENZIONE !\n\nLa Data del Documento è superiore alla data del giorno."
                                          "\n\nSi è sicuri di emettere il documento con questa data ?"),
                           QStringLiteral("ATTENZIONE ! Selezionare il Tipo di Pagamento.")}));

    // Now dated today, so no question about the date comes up. The customer, the payment kind and
    // the lines are all missing, and only the customer may be reported, which fixes its place
    // ahead of the other two.
    p.data = QDate(2025, 4, 1);
    p.mmcc = p.ssss = 0;
    Vendita_banco vuota = vendita();
    vuota.Segna_eliminata(0, true);
    vuota.Segna_eliminata(1, true);
    e.servizi.prompts.calls.clear();
    EXPECT_FALSE(Conferma_vendita_banco(vuota, p));
    EXPECT_EQ(e.servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Selezionare il Cliente.")});

    // Starting again from parametri() restores the customer and drops the request for a payment
    // kind. With the date set to today, the first text is then the message about the line.
    p = parametri(e);
    p.data = QDate(2025, 4, 1);
    Riga_banco spesa;
    spesa.tipo = QStringLiteral("V");
    spesa.articolo = QStringLiteral("TRASP");
    spesa.iva = QStringLiteral("22");
    spesa.aliquota = 22;
    spesa.tipocodice = spesa.tipoinp = 1;
    spesa.importo = 0;
    struct Caso
    {
        const char *nome;
        Riga_banco riga;
        QString messaggio;
    };
    // The sale accepts both lines when they are added. They are refused only at confirmation, and
    // the message counts lines from 1.
    const std::vector<Caso> casi{
        {"price below zero", riga("A1", 1, -10, -12.2, 22, "22"),
         QStringLiteral("ATTENZIONE ! Codice \"A1\" con prezzo minore di zero., alla Riga N° 1")},
        {"charge without amount", spesa,
         QStringLiteral("ATTENZIONE ! Codice \"TRASP\" con importo non specificato, alla Riga N° 1")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Vendita_banco v(QLatin1Char('V'));
        ASSERT_TRUE(v.Aggiungi_riga(c.riga));
        e.servizi.prompts.calls.clear();
        EXPECT_FALSE(Conferma_vendita_banco(v, p));
        EXPECT_EQ(e.servizi.prompts.texts().value(0), c.messaggio);
    }

    // A total of zero is asked about, No preselected; No posts nothing.
    Vendita_banco zero(QLatin1Char('V'));
    ASSERT_TRUE(zero.Aggiungi_riga(riga("A1", 1, 10, 12.2, 22, "22")));
    // 12.20 of goods less 12.20 of rounding gives a total of exactly zero, with a valid line still
    // in the sale.
    zero.Arrotondamento(-12.2);
    e.servizi.prompts.calls.clear();
    e.servizi.prompts.answers = {7};
    EXPECT_FALSE(Conferma_vendita_banco(zero, p));
    ASSERT_EQ(e.servizi.prompts.calls.size(), 1u) << e.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(e.servizi.prompts.calls[0].text,
              QStringLiteral("ATTENZIONE !\n\nIl Totale del Documento è uguale "
                             "Zero.\n\nSi è sicuri di emettere il documento a Zero ?"));
    EXPECT_EQ(e.servizi.prompts.calls[0].caption, QStringLiteral("Documento"));
    // In message box flags the 0x100 bit makes the second button the default, and in a Yes/No box
    // that button is No. The 0x300 mask leaves the buttons and the icon out of the comparison.
    EXPECT_EQ(e.servizi.prompts.calls[0].flags & 0x300, 0x100) << "No preselected";
    confrontaFotografie(prima, e.statoConContatori());
}

// The save tells what it does in the counter sale's words, and each line
// it walks through.
TEST(VenditaBancoConferma, SaveTellsTheDocumentAndItsLines)
{
    Ambiente_banco e;
    // The test opens a movement of its own and hands it over in p.movimento. That way its two
    // callbacks are in place while the confirmation runs, and the texts and the progress can be
    // collected.
    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    QStringList stati, righe;
    m.stato = [&stati](const QString &t) { stati << t; };
    m.avanzamento = [&righe](uint32_t i, uint32_t n) { righe << QStringLiteral("%1/%2").arg(i).arg(n); };
    Conferma_banco p = parametri(e);
    p.movimento = &m;
    ASSERT_TRUE(Conferma_vendita_banco(vendita(), p)) << e.servizi.prompts.texts().join("|").toStdString();
    // The text already contains 501, so it is sent after the receipt number has been assigned.
    // Only its presence is checked, which leaves room for other status texts around it.
    EXPECT_TRUE(stati.contains(QStringLiteral(" Aggiornamento Documento n° 501 del 02.04.2025 in corso...")))
        << stati.join(u'|').toStdString();
    EXPECT_TRUE(righe.contains(QStringLiteral("3/3"))) << righe.join(u'|').toStdString(); // two lines and the rounding
}

// Two workstations confirm at the same moment: one waits for the other's
// counter record and reads N_SCONTRI again; the numbers follow each other.
TEST(VenditaBancoConferma, TwoWorkstationsGetConsecutiveReceiptNumbers)
{
    // Each workstation is a forked process, so the record locks are contended for real. The pipe
    // holds both children back until the parent writes, which makes them start the confirmation
    // together.
    Ambiente_banco e;
    int via[2];
    ASSERT_EQ(::pipe(via), 0);
    std::vector<pid_t> figli;
    for (int i = 0; i < 2; ++i) {
        // The child leaves through _exit, so neither the test framework nor the destructors of the
        // parent's objects run in it. The exit code carries the result: 10 for receipt 501, 11 for
        // 502, 5 for another number, 4 for a refusal and 3 if the start signal failed.
        const pid_t f = ::fork();
        if (f == 0) {
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa>(); };
            // Each workstation has work tables of its own.
            Sessione_corrente().Area_comune_2 += QStringLiteral("/st%1").arg(i);
            QDir().mkpath(Sessione_corrente().Area_comune_2);
            char c = 0;
            if (::read(via[0], &c, 1) != 1)
                ::_exit(3);
            Esito_banco esito;
            if (!Conferma_vendita_banco(vendita(), parametri(e), &esito))
                ::_exit(4);
            ::_exit(esito.scontrino == 501 ? 10 : esito.scontrino == 502 ? 11 : 5);
        }
        figli.push_back(f);
    }
    // One byte for each child, since each reads exactly one.
    const char via_libera[2] = {'x', 'x'};
    ASSERT_EQ(::write(via[1], via_libera, 2), 2);
    std::set<int> esiti;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st)) << st;
        esiti.insert(WEXITSTATUS(st));
    }
    ::close(via[0]);
    ::close(via[1]);
    // A set drops duplicates. Had both processes been given 501, it would hold a single element
    // and the comparison would fail.
    EXPECT_EQ(esiti, (std::set<int>{10, 11}));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 502);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 2);
    // Both sales took two pieces of A1, so neither stock update was lost to the other.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), -4);
    std::set<long> documenti;
    e.movmag.Refresh();
    for (uint32_t r = 1; r <= e.movmag.RecCount(); ++r) {
        e.movmag.Go(r);
        documenti.insert(e.movmag.GetLong("N_DOCUMENT"));
    }
    EXPECT_EQ(documenti, (std::set<long>{501, 502}));
}

// Killed at every write of the posting: the next start gives back the
// state before, counters included; the completed run has the next numbers.
TEST(VenditaBancoConferma, KilledAtEveryWriteIsUndoneAtTheNextStart)
{
    // Repeats the posting in a child process that is killed at write 1, then 2, and so on, with a
    // recovery after each kill. Since a successful recovery gives back the starting state, each
    // round begins from the same data and the kill point moves one write further.
    Ambiente_banco e;
    bool completa = false;
    int uccisioni = 0;
    // The limit of 5000 only ends the loop if the posting never completes; the check on completa
    // after the loop then fails.
    for (long k = 1; k < 5000 && !completa; ++k) {
        const auto prima = e.statoConContatori();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            const Vendita_banco v = vendita();
            // Armed after the sale has been built, so that k counts the writes of the
            // confirmation. The value -1 disarms it again before the child exits.
            crashsim::killAtWrite(k);
            const bool ok = Conferma_vendita_banco(v, parametri(e));
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        // A normal exit means that the posting finished before reaching write k, so every earlier
        // kill point has been tried. The exit code must be 0: a refusal here would otherwise pass
        // for completion.
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        // Does what the next start of the program does. Afterwards no _REG* entry may be left in
        // the data folder, or a later start would find an interrupted posting again.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        // Killed after the posting ended (closing its work tables): the
        // sale is whole.
        e.movmag.Refresh();
        // A live movement after recovery means that the kill came when the posting was already
        // final. There is nothing to undo, and the totals below are checked on this sale.
        if (Record_vivi(e.movmag) == 1) {
            completa = true;
            break;
        }
        const auto dopo = e.statoConContatori();
        confrontaFotografie(prima, dopo);
        // Names the values missing after the recovery, together with the write at which the
        // process was killed.
        for (auto &[chiave, valore] : prima)
            if (!dopo.count(chiave))
                ADD_FAILURE() << chiave << " gone after a kill at write " << k;
        // Stops at the first bad recovery. Further rounds would start from damaged data and report
        // errors that are only its consequences.
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    // Guards the test itself: if the kills stopped reaching the posting, the loop would end at
    // once and prove nothing.
    EXPECT_GT(uccisioni, 10);
    // Many attempts were killed, yet the completed sale has receipt 501 and movement 1, so none of
    // them used up a number.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 501);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 4);
}

// A counter-sale invoice through the invoice's confirmation: A1 10 x 9,50
// (22 %) and A2 3 x 20,00 less 5 % (10 %) with 10 % off the document: the
// sale's own total 85,50 + 18,81 + 51,30 + 5,13 = 160,74 is the invoice's.
TEST(VenditaBancoConferma, InvoicePostsThroughTheInvoiceConfirmation)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Vendita_banco v(QLatin1Char('F'));
    Riga_banco a1 = riga("A1", 10, 9.5, 11.59, 22, "22");
    Riga_banco a2 = riga("A2", 3, 20, 22, 10, "10");
    // The line discount is set before the line is added, since adding it computes the amounts: 3 x
    // 20.00 = 60.00, less 5 % is 57.00, less the document's 10 % is 51.30.
    a2.sconto1 = 5;
    ASSERT_TRUE(v.Aggiungi_riga(a1));
    ASSERT_TRUE(v.Aggiungi_riga(a2));
    QString errore;
    ASSERT_TRUE(v.Sconto_percentuale(10, &errore));
    ASSERT_DOUBLE_EQ(v.Totali().totale_fattura, 160.74);

    Conferma_banco_fattura c;
    c.causale = int(e.fattura);
    c.data = QDate(2025, 3, 10);
    c.mmcc = 1;
    c.ssss = 7;
    c.pagamento = int(e.contanti); // one instalment, as a counter-sale invoice is paid
    c.deposito = 2;
    int uscite = 0;
    // Counts how often the confirmation calls the output step. One posted invoice must call it
    // once.
    c.uscite = [&uscite](Documento_fattura &, Conferma_fattura &) { ++uscite; };
    int numero = 0;
    ASSERT_TRUE(Conferma_fattura_banco(v, c, &numero)) << p.servizi.prompts.texts().join(u'|').toStdString();
    // The fixture's invoice counter stands at 120, so the new invoice is 121 and the counter moves
    // to the same number.
    EXPECT_EQ(numero, 121);
    EXPECT_EQ(uscite, 1);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 121);
    const uint32_t t = p.testata(121);
    ASSERT_GT(t, 0u);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "TGEN"), 160.74);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "SCONTO1"), 10);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "ACCONTO"), 160.74) << "paid at the counter";
    // There is no Go before this read: it relies on the valore() calls above having left the table
    // on record t.
    EXPECT_EQ(e.fatture.GetTrimString("TIPO_CAUSA"), QStringLiteral("F"));
    EXPECT_EQ(p.di(e.fatmov, 121).size(), 2u);
    // 10 pieces of A1 and 3 of A2 come off stocks of 20 and 5.
    EXPECT_DOUBLE_EQ(p.giacenza(1), 10);
    EXPECT_DOUBLE_EQ(p.giacenza(2), 2);
    const auto tf = p.di(e.totfat, 121);
    ASSERT_EQ(tf.size(), 1u);
    e.totfat.Go(tf.front());
    EXPECT_EQ(e.totfat.GetTrimString("TIPO"), QStringLiteral("FC"));
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_FATTURA"), 160.74);
}

// A counter-sale invoice's lines in the counter sale's words: a quantity of
// zero or below and a negative price refused, an article on two lines taken
// without a question.
TEST(VenditaBancoConferma, InvoiceLinesAreCheckedInTheCounterSalesWords)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Conferma_banco_fattura c;
    c.causale = int(e.fattura);
    c.data = QDate(2025, 3, 10);
    c.mmcc = 1;
    c.ssss = 7;
    c.pagamento = int(e.contanti);
    c.deposito = 2;
    struct Caso
    {
        const char *nome;
        Riga_banco riga;
        QString messaggio;
    };
    // The two quantity messages and the price message differ in layout and ending, so each text is
    // compared in full.
    const std::vector<Caso> casi{
        {"quantity zero", riga("A1", 0, 9.5, 11.59, 22, "22"),
         QStringLiteral("ATTENZIONE !\n\nCodice \"A1\" con qtà non specificata, alla Riga N° 1\n\nImpossibile "
                        "confermare")},
        {"quantity below zero", riga("A1", -1, 9.5, 11.59, 22, "22"),
         QStringLiteral("ATTENZIONE !\n\nCodice \"A1\" con qtà minore di zero, alla Riga N° 1\n\nImpossibile "
                        "confermare")},
        {"price below zero", riga("A1", 1, -9.5, -11.59, 22, "22"),
         QStringLiteral("ATTENZIONE ! Codice \"A1\" con prezzo minore di zero., alla Riga N° 1")},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Vendita_banco v(QLatin1Char('F'));
        // A wrong quantity or price does not stop the line from entering the sale. The refusal
        // belongs to the confirmation.
        ASSERT_TRUE(v.Aggiungi_riga(k.riga));
        // Clears the previous case's prompts, otherwise text 0 would still be the first message of
        // the first case.
        p.servizi.prompts.calls.clear();
        EXPECT_FALSE(Conferma_fattura_banco(v, c));
        EXPECT_EQ(p.servizi.prompts.texts().value(0), k.messaggio);
    }
    EXPECT_TRUE(p.di(e.fatmov, 121).empty());
    Vendita_banco due(QLatin1Char('F'));
    ASSERT_TRUE(due.Aggiungi_riga(riga("A1", 1, 9.5, 11.59, 22, "22")));
    ASSERT_TRUE(due.Aggiungi_riga(riga("A1", 2, 9.5, 11.59, 22, "22")));
    p.servizi.prompts.calls.clear();
    ASSERT_TRUE(Conferma_fattura_banco(due, c)) << p.servizi.prompts.texts().join(u'|').toStdString();
    // The same article on two lines must raise no prompt at all, and the two lines are stored
    // separately, not merged into one of 3 pieces.
    EXPECT_TRUE(p.servizi.prompts.calls.empty()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p.di(e.fatmov, 121).size(), 2u);
}

// A counter-sale invoice whose counter stands below zero is refused with
// the invoice's words; the counter stays as it was.
TEST(VenditaBancoConferma, AnInvoiceCounterBelowZeroIsRefused)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    // From -1 the next number would be 0, which the invoice does not accept. That is also why the
    // last check looks for a header numbered 0.
    modifica(e.tab_auv, 1, {{"AU_NUM1", -1}});
    e.tab_auv.Unlock(0);
    Vendita_banco v(QLatin1Char('F'));
    ASSERT_TRUE(v.Aggiungi_riga(riga("A1", 1, 10, 12.2, 22, "22")));
    Conferma_banco_fattura c;
    c.causale = int(e.fattura);
    c.data = QDate(2025, 3, 10);
    c.mmcc = 1;
    c.ssss = 7;
    c.pagamento = int(e.contanti);
    c.deposito = 2;
    EXPECT_FALSE(Conferma_fattura_banco(v, c));
    // Reads the last text, as other prompts may come before it. With no prompts the index is -1
    // and value() returns an empty string, so the comparison fails without an out-of-range access.
    EXPECT_EQ(p.servizi.prompts.texts().value(p.servizi.prompts.texts().size() - 1),
              QStringLiteral("ATTENZIONE !\n\nIl Numero Documento assegnato in automatico è inferiore o uguale a "
                             "zero.\n\nImpossibile proseguire."))
        << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), -1);
    EXPECT_EQ(p.testata(0), 0u);
}

// A customer's doubtful VAT number: refused under the strict setting
// (PIVACFIS "S"); the counter sale's tolerant switch asks instead, and Yes
// posts the invoice.
TEST(VenditaBancoConferma, TolerantSwitchAsksAboutTheCustomersCodes)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    // This VAT number has the right length but a wrong check digit: the odd positions add up to 20
    // and the doubled even ones to 23, so the total of 43 asks for a final 7, not 0.
    modifica(e.clienti, 1,
             {{"CODISO", QStringLiteral("IT")},
              {"COD_PARTIV", QStringLiteral("01234567890")},
              {"INDICEPA", QStringLiteral("KRRH6B9")}});
    e.clienti.Unlock(0);
    modifica(e.tab_mag, 1, {{"PIVACFIS", QStringLiteral("S")}});
    e.tab_mag.Unlock(0);
    Vendita_banco v(QLatin1Char('F'));
    ASSERT_TRUE(v.Aggiungi_riga(riga("A1", 1, 10, 12.2, 22, "22")));
    Conferma_banco_fattura c;
    c.causale = int(e.fattura);
    c.data = QDate(2025, 3, 10);
    c.mmcc = 1;
    c.ssss = 7;
    c.pagamento = int(e.contanti);
    c.deposito = 2;
    const QString domanda = QStringLiteral("Considerare corretti i dati del Cliente ?");
    // codici_tolleranti is still at its default here. The invoice is refused without the question
    // being asked, and no number is used, so the second attempt can still become 121.
    EXPECT_FALSE(Conferma_fattura_banco(v, c));
    EXPECT_TRUE(p.servizi.prompts.texts().filter(domanda).isEmpty())
        << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p.testata(121), 0u);
    p.servizi.prompts.calls.clear();
    p.servizi.prompts.answers = {ui::IDYES};
    c.codici_tolleranti = true;
    EXPECT_TRUE(Conferma_fattura_banco(v, c)) << p.servizi.prompts.texts().join(u'|').toStdString();
    // Counts only the texts containing the question, so other prompts do not disturb the check. It
    // must be asked exactly once.
    EXPECT_EQ(p.servizi.prompts.texts().filter(domanda).size(), 1)
        << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_GT(p.testata(121), 0u);
}

// The same invoice rounded down by 0,74: a line of the rounding code outside
// VAT, the invoice and its down payment 160,00; without the code nothing
// is posted.
TEST(VenditaBancoConferma, InvoiceWithRoundingPostsTheRoundingLine)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Tabella artvar;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(e.tab_iva, {{"CODICE", QStringLiteral("ES")}, {"ALIQUOTA", 0}, {"NATNEW", QStringLiteral("N2.2")}});
    aggiungi(artvar, {{"CODICE", QStringLiteral("ARR")},
                      {"DESC", QStringLiteral("ARROTONDAMENTO")},
                      {"ALIQUOTA", QStringLiteral("ES")},
                      {"TIPOCODICE", 1},
                      {"TIPOINP", 1}});
    e.tab_iva.Unlock(0);
    artvar.Unlock(0);
    Vendita_banco v(QLatin1Char('F'));
    Riga_banco a1 = riga("A1", 10, 9.5, 11.59, 22, "22");
    Riga_banco a2 = riga("A2", 3, 20, 22, 10, "10");
    a2.sconto1 = 5;
    ASSERT_TRUE(v.Aggiungi_riga(a1));
    ASSERT_TRUE(v.Aggiungi_riga(a2));
    QString errore;
    ASSERT_TRUE(v.Sconto_percentuale(10, &errore));
    v.Arrotondamento(-0.74);
    ASSERT_DOUBLE_EQ(v.Totali().totale_fattura, 160.00);

    Conferma_banco_fattura c;
    c.causale = int(e.fattura);
    c.data = QDate(2025, 3, 10);
    c.mmcc = 1;
    c.ssss = 7;
    c.pagamento = int(e.contanti); // one instalment, as a counter-sale invoice is paid
    c.deposito = 2;
    // The first attempt runs without codice_arrotondamento. It must fail before a number is taken:
    // the counter stays at 120, and the second attempt gets 121.
    EXPECT_FALSE(Conferma_fattura_banco(v, c));
    EXPECT_TRUE(p.servizi.prompts.texts().value(0).startsWith(
        QStringLiteral("ATTENZIONE !\n\nCodice VARI per arrotondamento errato o non definito.")));
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 120);

    c.codice_arrotondamento = QStringLiteral("ARR");
    int numero = 0;
    ASSERT_TRUE(Conferma_fattura_banco(v, c, &numero)) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(numero, 121);
    const uint32_t t = p.testata(121);
    ASSERT_GT(t, 0u);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "TGEN"), 160.00);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "ACCONTO"), 160.00);
    const uint32_t arr = p.riga(121, "ARR");
    ASSERT_GT(arr, 0u);
    EXPECT_DOUBLE_EQ(p.valore(e.fatmov, arr, "IMPORTO"), -0.74);
    EXPECT_EQ(p.di(e.fatmov, 121).size(), 3u);
    const auto tf = p.di(e.totfat, 121);
    ASSERT_EQ(tf.size(), 1u);
    EXPECT_DOUBLE_EQ(p.valore(e.totfat, tf.front(), "T_FATTURA"), 160.00);

    // Loaded back: the rounding is the sale's again; deleted with the rest.
    Vendita_banco letta;
    // Carica_fattura needs the rounding code to recognise the stored line. It takes that line out
    // of the list and turns its -0.74 into the sale's rounding, so three stored lines come back as
    // two.
    Vendita_banco_memorizzata s;
    ASSERT_TRUE(s.Carica_fattura(t, QStringLiteral("ARR"), letta))
        << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(letta.Righe().size(), 2u);
    EXPECT_DOUBLE_EQ(letta.Totali().arrotondamento, -0.74);
    EXPECT_DOUBLE_EQ(letta.Totali().totale_fattura, 160.00);
    ASSERT_TRUE(s.Elimina()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(p.di(e.fatmov, 121).empty()) << "the rounding line goes too";
}

// The VAT rows of a retail sale come from the VAT-inclusive amounts: the
// charges take 0.0049 before rounding, the goods do not, and the cent the
// split loses goes on the goods.
TEST(VenditaBancoConferma, RetailVatRowsFromTheGrossAmounts)
{
    // The goods price and the charge are given VAT-inclusive and the expected columns are the
    // header totals. In both rows tmer + tspe = timp and timp + tiva = tgen, the sum the customer
    // paid.
    struct Caso
    {
        const char *nome;
        double preiva, spesa_netta, spesa_lorda;
        double tmer, tspe, timp, tiva, tgen;
    } casi[] = {
        // 10,01 / 1,22 = 8,2049 -> 8,20; 10,02 / 1,22 = 8,2131 + 0,0049 ->
        // 8,22; 16,42 at 22 % = 3,61; 20,03 as paid.
        {"adjustment", 10.01, 8.21, 10.02, 8.20, 8.22, 16.42, 3.61, 20.03},
        // 1,03 gives 0,84 + 0,18 = 1,02: the cent goes to the goods.
        {"absorbed", 1.03, 0, 0, 0.85, 0, 0.85, 0.18, 1.03},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Ambiente_banco e;
        Vendita_banco v(QLatin1Char('V'));
        // The net price is derived from the gross one at 4 decimals, for example 10.01 / 1.22 =
        // 8.2049.
        ASSERT_TRUE(v.Aggiungi_riga(riga("A1", 1, Arrotonda(4, k.preiva / 1.22), k.preiva, 22, "22")));
        if (k.spesa_lorda > 0) {
            Riga_banco t;
            t.tipo = QStringLiteral("V");
            t.articolo = QStringLiteral("TRASP");
            t.iva = QStringLiteral("22");
            t.aliquota = 22;
            t.tipocodice = t.tipoinp = 1;
            // The line states 8.21 net, while the stored TSPE must be 8.22. The difference shows
            // that the posting works from the gross 10.02 and does not add up the net amounts of
            // the lines.
            t.importo = k.spesa_netta;
            t.impiva = t.importoiva = k.spesa_lorda;
            ASSERT_TRUE(v.Aggiungi_riga(t));
        }
        ASSERT_DOUBLE_EQ(v.Totali().totale_vendita, k.tgen);
        ASSERT_TRUE(Conferma_vendita_banco(v, parametri(e))) << e.servizi.prompts.texts().join("|").toStdString();
        e.movmag.Refresh();
        e.movmag.Go(1);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TMER"), k.tmer);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TSPE"), k.tspe);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TIMP"), k.timp);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TIVA"), k.tiva);
        EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TGEN"), k.tgen);
    }
}

namespace {

// The sale of vendita() posted; its MOVMAG record.
uint32_t venditaPostata(Ambiente_banco &e)
{
    EXPECT_TRUE(Conferma_vendita_banco(vendita(), parametri(e)));
    e.movmag.Refresh();
    // The record count stands for the record just appended. This holds because the helper is
    // called once on a fresh environment, where the sale is the first and only movement.
    return e.movmag.RecCount();
}

} // namespace

// Loaded back, the rounding line is the sale's rounding, not a line; the
// deletion reverses the stock of every line and removes the rounding line.
TEST(VenditaBancoMemorizzata, RetailSaleLoadsBackAndDeletesEveryLine)
{
    Ambiente_banco e;
    const uint32_t record = venditaPostata(e);
    ASSERT_EQ(record, 1u);
    Vendita_banco v;
    Vendita_banco_memorizzata s;
    ASSERT_TRUE(s.Carica_vendita(record, QStringLiteral("ARR"), v))
        << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(s.Tipo(), QLatin1Char('V'));
    EXPECT_EQ(s.Numero(), 501);
    // Movement 1 and receipt 501 come from the stored header. The load itself takes no new
    // numbers.
    EXPECT_EQ(s.Movimento(), 1);
    EXPECT_EQ(s.Data(), QDate(2025, 4, 2));
    EXPECT_EQ(s.deposito, 1);
    EXPECT_FALSE(s.Sola_lettura());
    // The fixture's causal does not have SCONTRINO set, so this sale has no receipt to cancel when
    // it is deleted.
    EXPECT_FALSE(s.Scontrino_stampato());
    ASSERT_EQ(v.Righe().size(), 2u);
    EXPECT_EQ(v.Righe()[0].articolo, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(v.Righe()[0].qta, 2);
    EXPECT_DOUBLE_EQ(v.Righe()[0].preiva, 12.20);
    EXPECT_DOUBLE_EQ(v.Totali().arrotondamento, -0.40);
    // 24,40 + 5,50 - 0,40.
    EXPECT_DOUBLE_EQ(v.Totali().totale_vendita, 29.50);

    ASSERT_TRUE(s.Elimina()) << e.servizi.prompts.texts().join("|").toStdString();
    // A successful deletion also releases the loaded sale, so the object has to load another one
    // before it can be used again.
    EXPECT_FALSE(s.Caricata());
    e.movmag.Refresh();
    e.movdet.Refresh();
    e.totfat.Refresh();
    EXPECT_EQ(Record_vivi(e.movmag), 0);
    EXPECT_EQ(Record_vivi(e.movdet), 0) << "the rounding line goes too";
    EXPECT_EQ(Record_vivi(e.totfat), 0);
    // The deletion gives back what the sale took: A1 goes from -2 to 0 and A2 from 4 to 5.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
}

// Marks one line of a posted sale as a gift and checks that the load is refused before it touches
// the caller's sale. The refusal has to be complete: no document is held, and the sale on screen
// is unchanged.
TEST(VenditaBancoMemorizzata, LoadRefusesWhatTheCounterCannotShow)
{
    Ambiente_banco e;
    const uint32_t record = venditaPostata(e);
    // A free-gift line in the stored sale.
    e.movdet.Refresh();
    e.movdet.Go(2);
    ASSERT_TRUE(e.movdet.Rlock(2));
    e.movdet.ReplaceString("UM", QStringLiteral("OM"));
    e.movdet.Commit();
    e.movdet.Unlock(2);
    Vendita_banco v;
    // The target already holds a line that the stored sale does not have. Without it, a load that
    // cleared the target and then failed could not be told from one that left it alone.
    ASSERT_TRUE(v.Aggiungi_riga(riga("A3", 1, 1, 1.22, 22, "22")));
    Vendita_banco_memorizzata s;
    EXPECT_FALSE(s.Carica_vendita(record, QStringLiteral("ARR"), v));
    EXPECT_FALSE(s.Caricata());
    EXPECT_EQ(v.Righe().size(), 1u) << "the sale on screen is kept";
    EXPECT_EQ(e.servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE !\n\nDocumento con Omaggi non gestibili da Vendita Banco.\n\nImpossibile "
                             "modificare il Documento."));
}

// Two workstations load the same sale and both delete it: one deletes, the
// other is refused, and the stock comes back once.
TEST(VenditaBancoMemorizzata, TwoWorkstationsDeletingOneSaleReverseItOnce)
{
    // Uses two pipes: caricate reports from the children that the sale is loaded, via gives them
    // the start. Both must have loaded before either deletes, otherwise the slower one could fail
    // at the load and the clash between two deletions would not be tested.
    Ambiente_banco e;
    const uint32_t record = venditaPostata(e);
    int caricate[2], via[2];
    ASSERT_EQ(::pipe(caricate), 0);
    ASSERT_EQ(::pipe(via), 0);
    std::vector<pid_t> figli;
    for (int i = 0; i < 2; ++i) {
        const pid_t f = ::fork();
        if (f == 0) {
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa>(); };
            Sessione_corrente().Area_comune_2 += QStringLiteral("/st%1").arg(i);
            QDir().mkpath(Sessione_corrente().Area_comune_2);
            Vendita_banco v;
            Vendita_banco_memorizzata s;
            const bool caricata = s.Carica_vendita(record, QStringLiteral("ARR"), v);
            const char c = caricata ? 'y' : 'n';
            // The report is written even when the load failed, so the parent reads an n and fails
            // at once; it is not left waiting for a byte.
            if (::write(caricate[1], &c, 1) != 1 || !caricata)
                ::_exit(3);
            char g = 0;
            if (::read(via[0], &g, 1) != 1)
                ::_exit(3);
            ::_exit(s.Elimina() ? 10 : 11);
        }
        figli.push_back(f);
    }
    for (int i = 0; i < 2; ++i) {
        char c = 0;
        ASSERT_EQ(::read(caricate[0], &c, 1), 1);
        ASSERT_EQ(c, 'y');
    }
    const char via_libera[2] = {'x', 'x'};
    ASSERT_EQ(::write(via[1], via_libera, 2), 2);
    // A multiset keeps equal codes apart: two successful deletions would give {10, 10} and fail
    // the comparison.
    std::multiset<int> esiti;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st)) << st;
        esiti.insert(WEXITSTATUS(st));
    }
    for (int fd : {caricate[0], caricate[1], via[0], via[1]})
        ::close(fd);
    EXPECT_EQ(esiti, (std::multiset<int>{10, 11}));
    // Reversing the sale twice would leave A1 at 2 and A2 at 6.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    e.movdet.Refresh();
    EXPECT_EQ(Record_vivi(e.movdet), 0);
}

// The deletion killed at every write: the next start gives back the stored
// sale whole, counters included, or the deletion is complete.
TEST(VenditaBancoMemorizzata, DeletionKilledAtEveryWriteIsUndoneAtTheNextStart)
{
    // Works like the kill test of the posting, but starts from a stored sale. Each round loads it
    // again in the child, so the deletion acts on what the previous recovery gave back.
    Ambiente_banco e;
    const uint32_t record = venditaPostata(e);
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 5000 && !completa; ++k) {
        const auto prima = e.statoConContatori();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Vendita_banco v;
            Vendita_banco_memorizzata s;
            if (!s.Carica_vendita(record, QStringLiteral("ARR"), v))
                ::_exit(4);
            // Armed only after the load, so that k counts the writes of the deletion.
            crashsim::killAtWrite(k);
            const bool ok = s.Elimina();
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        e.movmag.Refresh();
        // No live movement means that the deletion was already final when the kill came.
        if (Record_vivi(e.movmag) == 0) {
            completa = true;
            break;
        }
        const auto dopo = e.statoConContatori();
        confrontaFotografie(prima, dopo);
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 5);
    e.movdet.Refresh();
    EXPECT_EQ(Record_vivi(e.movdet), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    // The receipt number is not given back: the counter stays at 501 after the sale is gone. The
    // deletion of an invoice does the opposite and takes AU_NUM1 back to 120.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 501);
}

namespace {

// A1 2 x 10,00 (22 %) invoiced at the counter; its FATTURE record.
uint32_t fatturaPostata(Conferma_prova &p)
{
    Dati_fattura &e = p.e;
    Vendita_banco v(QLatin1Char('F'));
    EXPECT_TRUE(v.Aggiungi_riga(riga("A1", 2, 10, 12.2, 22, "22")));
    Conferma_banco_fattura c;
    c.causale = int(e.fattura);
    c.data = QDate(2025, 3, 10);
    c.mmcc = 1;
    c.ssss = 7;
    c.pagamento = int(e.contanti); // one instalment, as a counter-sale invoice is paid
    c.deposito = 2;
    int numero = 0;
    EXPECT_TRUE(Conferma_fattura_banco(v, c, &numero)) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(numero, 121);
    // The header is looked up by the fixed number 121, so the helper fits only an environment
    // whose counter still stands at 120, and only one call on it.
    return p.testata(121);
}

} // namespace

// An invoice loaded back and deleted: its lines, hand-over record and stock
// go, and its counter comes back.
TEST(VenditaBancoMemorizzata, InvoiceLoadsBackAndIsDeleted)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    // Read before the invoice is posted, so the final comparison shows that the deletion restores
    // the stock in full.
    const double giacenza = p.giacenza(1);
    const uint32_t record = fatturaPostata(p);
    ASSERT_GT(record, 0u);
    ASSERT_DOUBLE_EQ(p.giacenza(1), giacenza - 2);
    Vendita_banco v;
    Vendita_banco_memorizzata s;
    ASSERT_TRUE(s.Carica_fattura(record, QStringLiteral("ARR"), v))
        << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(s.Tipo(), QLatin1Char('F'));
    EXPECT_EQ(s.Numero(), 121);
    EXPECT_FALSE(s.Sola_lettura()) << s.Motivo().toStdString();
    ASSERT_EQ(v.Righe().size(), 1u);
    // 20,00 + 4,40.
    EXPECT_DOUBLE_EQ(v.Totali().totale_fattura, 24.40);
    ASSERT_TRUE(s.Elimina()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p.testata(121), 0u);
    EXPECT_TRUE(p.di(e.fatmov, 121).empty());
    EXPECT_TRUE(p.di(e.totfat, 121).empty());
    EXPECT_DOUBLE_EQ(p.giacenza(1), giacenza);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 120);
}

// A sent invoice loads read-only and cannot be deleted.
TEST(VenditaBancoMemorizzata, SentInvoiceIsReadOnly)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    const uint32_t record = fatturaPostata(p);
    e.fatture.Refresh();
    e.fatture.Go(record);
    ASSERT_TRUE(e.fatture.Rlock(record));
    // Writes the sent flag straight into the stored header, under a record lock as another program
    // would. It must be in place before the load, which decides whether the document is read-only.
    e.fatture.ReplaceString("INVIATA", QStringLiteral("1"));
    e.fatture.Commit();
    e.fatture.Unlock(record);
    const double giacenza = p.giacenza(1);
    Vendita_banco v;
    Vendita_banco_memorizzata s;
    // Being sent does not stop the load: the invoice can be shown, with Motivo() giving the reason
    // why it cannot be changed.
    ASSERT_TRUE(s.Carica_fattura(record, QStringLiteral("ARR"), v));
    EXPECT_TRUE(s.Sola_lettura());
    EXPECT_TRUE(s.Motivo().contains(QStringLiteral("INVIATO AL SISTEMA DI INTERSCAMBIO")));
    EXPECT_FALSE(s.Elimina());
    // Unlike a completed deletion, a refused one keeps the document loaded.
    EXPECT_TRUE(s.Caricata());
    EXPECT_EQ(p.testata(121), record);
    EXPECT_EQ(p.di(e.fatmov, 121).size(), 1u);
    EXPECT_DOUBLE_EQ(p.giacenza(1), giacenza);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 121);
}

// The receipt of a retail sale cancelled on the register at its deletion:
// "DELD" with the sale number; a register that cannot take the file keeps
// the sale and its stock.
TEST(VenditaBancoMemorizzata, DeletionCancelsTheReceiptOnTheRegister)
{
    Ambiente_banco e;
    // The flag must be on the causal before the sale is posted, so that the loaded sale counts as
    // having a printed receipt.
    e.causali.Go(e.banco);
    ASSERT_TRUE(e.causali.Rlock(e.banco));
    e.causali.ReplaceDouble("SCONTRINO", 1);
    e.causali.Commit();
    e.causali.Unlock(e.banco);
    const uint32_t record = venditaPostata(e);
    QTemporaryDir cartella;
    Impostazioni_cassa c;
    c.registratore = 1;
    c.nome_file = QStringLiteral("SCONTR.TXT");
    c.matricola = QStringLiteral("99MEX012345");

    Vendita_banco v;
    Vendita_banco_memorizzata s;
    ASSERT_TRUE(s.Carica_vendita(record, QStringLiteral("ARR"), v));
    ASSERT_TRUE(s.Scontrino_stampato());
    // This folder does not exist, so the command file cannot be written. The deletion must then
    // stop with the movement and the stock as they were: removing the sale first would leave a
    // receipt on the register with no sale behind it.
    c.cartella = cartella.path() + QStringLiteral("/manca");
    EXPECT_FALSE(s.Elimina(true, &c));
    EXPECT_TRUE(s.Caricata());
    e.movmag.Refresh();
    EXPECT_EQ(Record_vivi(e.movmag), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), -2);

    c.cartella = cartella.path();
    // The second attempt uses the same object without a new load, which works because the failed
    // one left the sale loaded.
    ASSERT_TRUE(s.Elimina(true, &c)) << e.servizi.prompts.texts().join("|").toStdString();
    QFile f(Percorso_file_comandi(c));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Receipt 501 is padded to eight digits and 2 April 2025 is written as 020425. The register's
    // serial number follows the > sign.
    EXPECT_EQ(f.readAll(), QByteArray("DELD,N00000501,D020425,>99MEX012345;\r\n"));
    e.movmag.Refresh();
    EXPECT_EQ(Record_vivi(e.movmag), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 0);
}

// The payment kind of the panel goes on the sale and its hand-over record
// without the list being shown.
TEST(VenditaBancoConferma, PaymentPanelKindIsStored)
{
    Ambiente_banco e;
    Conferma_banco p = parametri(e);
    // Given in lower case and expected as CA in both tables, so the code is normalised before it
    // is stored.
    p.tipopagcas = QStringLiteral("ca");
    p.registratore_pagamento = 2;
    ASSERT_TRUE(Conferma_vendita_banco(vendita(), p)) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_TRUE(e.servizi.prompts.calls.empty());
    e.movmag.Refresh();
    e.movmag.Go(1);
    EXPECT_EQ(e.movmag.GetTrimString("TIPOPAGCAS"), QStringLiteral("CA"));
    e.totfat.Refresh();
    e.totfat.Go(1);
    EXPECT_EQ(e.totfat.GetTrimString("TIPOPAGCAS"), QStringLiteral("CA"));
}

namespace {

// MOVDET's live lines: code -> record, quantity, net amount.
struct Riga_salvata
{
    // The record number is kept so that a rewrite in place can be told from a deletion followed by
    // a new record with the same content.
    uint32_t record = 0;
    double qta = 0, importo = 0;
};
// RecCount also counts deleted records, hence the test on IsDeleted. The map is keyed by article,
// so it suits sales in which no code appears twice, as in vendita().
std::map<QString, Riga_salvata> righeSalvate(Ambiente_banco &e)
{
    std::map<QString, Riga_salvata> r;
    e.movdet.Refresh();
    for (uint32_t i = 1; i <= e.movdet.RecCount(); ++i) {
        e.movdet.Go(i);
        if (!e.movdet.IsDeleted())
            r[e.movdet.GetTrimString("ARTICOLO")] = {i, e.movdet.GetDouble("QTA"), e.movdet.GetDouble("IMPORTO")};
    }
    return r;
}

// The stored sale of vendita() changed on screen: A1 from 2 to qta pieces,
// A2 taken out, the rounding -0,60.
void cambiaVendita(Vendita_banco &v, double qta)
{
    ASSERT_EQ(v.Righe().size(), 2u);
    // The line is taken out while it still has its old quantity, so that its old share leaves the
    // totals, and is put back with the new one. With 3 pieces the sale comes to 36.60 - 0.60 =
    // 36.00, with 4 pieces to 48.80 - 0.60 = 48.20.
    v.Togli(0);
    v.Righe()[0].qta = qta;
    ASSERT_TRUE(v.Metti(0));
    ASSERT_TRUE(v.Segna_eliminata(1, true));
    v.Arrotondamento(-0.6);
}

} // namespace

// Confirmed again, the stored sale is reversed and the new version written
// in its place: same movement and receipt numbers, the kept line and the
// rounding line on their own records, the line taken out gone, stock and
// totals of the new version only, the counters untouched.
TEST(VenditaBancoMemorizzata, StoredSaleConfirmedAgainIsRewrittenInPlace)
{
    Ambiente_banco e;
    const uint32_t record = venditaPostata(e);
    const auto prima = righeSalvate(e);
    ASSERT_EQ(prima.size(), 3u);
    Vendita_banco v;
    Vendita_banco_memorizzata s;
    ASSERT_TRUE(s.Carica_vendita(record, QStringLiteral("ARR"), v));
    cambiaVendita(v, 3);
    // 3 x 12,20 - 0,60.
    ASSERT_DOUBLE_EQ(v.Totali().totale_vendita, 36.00);
    Esito_banco esito;
    ASSERT_TRUE(s.Riscrivi_vendita(v, parametri(e), &esito)) << e.servizi.prompts.texts().join("|").toStdString();
    // A completed rewrite releases the sale, so the second half of this test has to load it again
    // before changing it.
    EXPECT_FALSE(s.Caricata());
    EXPECT_EQ(esito.movimento, 1);
    EXPECT_EQ(esito.scontrino, 501);

    e.movmag.Refresh();
    ASSERT_EQ(Record_vivi(e.movmag), 1);
    e.movmag.Go(record);
    EXPECT_EQ(e.movmag.GetLong("N_REGISTRA"), 1);
    EXPECT_EQ(e.movmag.GetLong("N_DOCUMENT"), 501);
    EXPECT_EQ(e.movmag.GetDate("DATA_REG"), QDate(2025, 4, 2));
    // 30,00 + 6,60 VAT - 0,60 outside VAT.
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TGEN"), 36.00);
    EXPECT_DOUBLE_EQ(e.movmag.GetDouble("TIVA"), 6.60);
    const auto dopo = righeSalvate(e);
    // A1 and the rounding are left. A2 was marked deleted on screen, so its stored line is removed
    // and its piece goes back to stock.
    ASSERT_EQ(dopo.size(), 2u);
    ASSERT_TRUE(dopo.count(QStringLiteral("A1")) && dopo.count(QStringLiteral("ARR")));
    EXPECT_EQ(dopo.at(QStringLiteral("A1")).record, prima.at(QStringLiteral("A1")).record);
    EXPECT_DOUBLE_EQ(dopo.at(QStringLiteral("A1")).qta, 3);
    EXPECT_DOUBLE_EQ(dopo.at(QStringLiteral("A1")).importo, 30.00);
    EXPECT_EQ(dopo.at(QStringLiteral("ARR")).record, prima.at(QStringLiteral("ARR")).record);
    EXPECT_DOUBLE_EQ(dopo.at(QStringLiteral("ARR")).importo, -0.60);
    // The old version gives back 2 pieces and the new one takes 3: -2 + 2 - 3 = -3. Applying the
    // new version without the reversal would give -5.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), -3);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 501);
    e.totfat.Refresh();
    ASSERT_EQ(Record_vivi(e.totfat), 1);
    e.totfat.Go(1);
    EXPECT_EQ(e.totfat.GetInteger("NUMERO"), 501);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_FATTURA"), 36.00);

    // Without a rounding any more, the stored rounding line goes.
    Vendita_banco w;
    ASSERT_TRUE(s.Carica_vendita(record, QStringLiteral("ARR"), w));
    ASSERT_DOUBLE_EQ(w.Totali().arrotondamento, -0.60);
    // With the rounding at 0 there is nothing to store under ARR, and its old record must not
    // survive, or the next load would read the -0.60 again.
    w.Arrotondamento(0);
    ASSERT_TRUE(s.Riscrivi_vendita(w, parametri(e))) << e.servizi.prompts.texts().join("|").toStdString();
    const auto senza = righeSalvate(e);
    EXPECT_EQ(senza.size(), 1u);
    EXPECT_FALSE(senza.count(QStringLiteral("ARR")));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), -3) << "reversed and applied again";
}

// A stored sale with three header discounts comes back with their one
// equivalent discount and is written again with that one alone.
TEST(VenditaBancoMemorizzata, StoredDiscountsAreRewrittenAsOne)
{
    Ambiente_banco e;
    const uint32_t record = venditaPostata(e);
    // Puts the discounts straight into the stored header, since a counter sale itself writes only
    // one.
    modifica(e.movmag, record, {{"SCONTO1", 10}, {"SCONTO2", 10}, {"SCONTOPAG", 0}});
    e.movmag.Unlock(0);
    Vendita_banco v;
    Vendita_banco_memorizzata s;
    ASSERT_TRUE(s.Carica_vendita(record, QStringLiteral("ARR"), v));
    ASSERT_DOUBLE_EQ(v.Totali().sconto_documento, 19); // 1 - 0,90 x 0,90
    ASSERT_TRUE(s.Riscrivi_vendita(v, parametri(e))) << e.servizi.prompts.texts().join("|").toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, record, "SCONTO1"), 19);
    // The second discount must be cleared. Left at 10, it would be combined with the 19 at the
    // next load, giving 1 - 0.81 x 0.90 = 27.1 %.
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, record, "SCONTO2"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, record, "SCONTOPAG"), 0);
    // 24,40 + 5,50 less 19 %: 24,22; less 0,40.
    EXPECT_DOUBLE_EQ(e.valore(e.movmag, record, "TGEN"), 23.82);
}

// A stored copy changed since the load (here straight in the file, as
// another workstation would) is refused under the save locks: nothing
// written, and the sale is to be loaded again.
TEST(VenditaBancoMemorizzata, RewriteOfACopyChangedElsewhereIsRefused)
{
    Ambiente_banco e;
    const uint32_t record = venditaPostata(e);
    Vendita_banco v;
    Vendita_banco_memorizzata s;
    ASSERT_TRUE(s.Carica_vendita(record, QStringLiteral("ARR"), v));
    // The record of A2 is changed after the load, from 1 piece to 2, so the copy held by s no
    // longer matches the file.
    const uint32_t a2 = righeSalvate(e).at(QStringLiteral("A2")).record;
    e.movdet.Go(a2);
    ASSERT_TRUE(e.movdet.Rlock(a2));
    e.movdet.ReplaceDouble("QTA", 2);
    e.movdet.Commit();
    e.movdet.Unlock(a2);
    // Taken after the foreign change, so the comparison also shows that the refused rewrite did
    // not overwrite the other workstation's quantity.
    const auto prima = e.statoConContatori();
    cambiaVendita(v, 3);
    EXPECT_FALSE(s.Riscrivi_vendita(v, parametri(e)));
    // The refusal drops the loaded copy but keeps its record number, which lets the caller load
    // the current version again.
    EXPECT_TRUE(s.Da_ricaricare());
    EXPECT_FALSE(s.Caricata());
    EXPECT_EQ(s.Record(), record);
    EXPECT_TRUE(e.servizi.prompts.texts().join("|").contains(QStringLiteral("modificato da altro utente")))
        << e.servizi.prompts.texts().join("|").toStdString();
    confrontaFotografie(prima, e.statoConContatori());
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), -2);
}

// Two workstations confirm one loaded sale again at once: one rewrites it,
// the other is refused; the stock follows the one stored version.
TEST(VenditaBancoMemorizzata, TwoWorkstationsRewritingOneSaleWriteItOnce)
{
    Ambiente_banco e;
    const uint32_t record = venditaPostata(e);
    int caricate[2], via[2];
    ASSERT_EQ(::pipe(caricate), 0);
    ASSERT_EQ(::pipe(via), 0);
    std::vector<pid_t> figli;
    for (int i = 0; i < 2; ++i) {
        const pid_t f = ::fork();
        if (f == 0) {
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa>(); };
            Sessione_corrente().Area_comune_2 += QStringLiteral("/st%1").arg(i);
            QDir().mkpath(Sessione_corrente().Area_comune_2);
            Vendita_banco v;
            Vendita_banco_memorizzata s;
            const bool caricata = s.Carica_vendita(record, QStringLiteral("ARR"), v);
            const char c = caricata ? 'y' : 'n';
            if (::write(caricate[1], &c, 1) != 1 || !caricata)
                ::_exit(3);
            // The two versions differ on purpose, 3 pieces in one process and 4 in the other, so
            // the stored data show which one won. The exit code says the same: 10 or 11 for the
            // winner, 20 for the one refused.
            cambiaVendita(v, 3 + i);
            char g = 0;
            if (::read(via[0], &g, 1) != 1)
                ::_exit(3);
            ::_exit(s.Riscrivi_vendita(v, parametri(e)) ? 10 + i : 20);
        }
        figli.push_back(f);
    }
    for (int i = 0; i < 2; ++i) {
        char c = 0;
        ASSERT_EQ(::read(caricate[0], &c, 1), 1);
        ASSERT_EQ(c, 'y');
    }
    const char via_libera[2] = {'x', 'x'};
    ASSERT_EQ(::write(via[1], via_libera, 2), 2);
    std::multiset<int> esiti;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st)) << st;
        esiti.insert(WEXITSTATUS(st));
    }
    for (int fd : {caricate[0], caricate[1], via[0], via[1]})
        ::close(fd);
    ASSERT_EQ(esiti.size(), 2u);
    ASSERT_EQ(esiti.count(20), 1u) << "one of the two is refused";
    // Which process wins is not fixed, so the expected quantity is taken from the exit codes. The
    // stored line and the stock must both agree with it.
    const double qta = esiti.count(10) ? 3 : 4;
    const auto righe = righeSalvate(e);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_DOUBLE_EQ(righe.at(QStringLiteral("A1")).qta, qta);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), -qta);
    // A second reversal of the original sale would leave A2 at 6.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5) << "reversed once";
    e.totfat.Refresh();
    EXPECT_EQ(Record_vivi(e.totfat), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 501);
}

// The rewrite killed at every write: the next start gives back the stored
// sale as it was, counters included, or the new version is whole.
TEST(VenditaBancoMemorizzata, RewriteKilledAtEveryWriteIsUndoneAtTheNextStart)
{
    Ambiente_banco e;
    const uint32_t record = venditaPostata(e);
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 5000 && !completa; ++k) {
        const auto prima = e.statoConContatori();
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Vendita_banco v;
            Vendita_banco_memorizzata s;
            if (!s.Carica_vendita(record, QStringLiteral("ARR"), v))
                ::_exit(4);
            // The changes on screen are made before the kill is armed, so k counts the writes of
            // the rewrite alone.
            cambiaVendita(v, 3);
            crashsim::killAtWrite(k);
            const bool ok = s.Riscrivi_vendita(v, parametri(e));
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(st));
        ++uccisioni;
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        // Killed after the posting ended: the new version is whole.
        if (e.valore(e.articoli, e.a1, "GIACENZA") == -3) {
            // The stock of A1 is what tells the two versions apart: -2 for the stored sale, -3 for
            // the new one. The number of live movements would not help, as it is 1 in both.
            completa = true;
            break;
        }
        confrontaFotografie(prima, e.statoConContatori());
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 10);
    // The final state is that of a single rewrite however many attempts were killed: 3 pieces, one
    // rounding line of -0.60, A2 back in stock and both counters where the first posting left
    // them.
    const auto righe = righeSalvate(e);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_DOUBLE_EQ(righe.at(QStringLiteral("A1")).qta, 3);
    EXPECT_DOUBLE_EQ(righe.at(QStringLiteral("ARR")).importo, -0.60);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_SCONTRI"), 501);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), 1);
}

// A loaded invoice confirmed again: same number and record, its line
// rewritten in place with the new quantity, stock moved by the difference,
// the counter untouched; the panel's payment kind goes on the invoice and
// its hand-over record without the list.
// A stored invoice's two header discounts become the one equivalent
// discount of the rewritten invoice, its lines discounted once.
TEST(VenditaBancoMemorizzata, StoredInvoiceDiscountsAreRewrittenAsOne)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    const uint32_t record = fatturaPostata(p);
    modifica(e.fatture, record, {{"SCONTO1", 10}, {"SCONTO2", 10}, {"SCONTOPAG", 0}});
    e.fatture.Unlock(0);
    Vendita_banco v;
    Vendita_banco_memorizzata s;
    ASSERT_TRUE(s.Carica_fattura(record, QStringLiteral("ARR"), v));
    // The load already merges the two discounts, 1 - 0.90 x 0.90 = 19 %, and the rewrite stores
    // what the sale holds.
    ASSERT_DOUBLE_EQ(v.Totali().sconto_documento, 19);
    Conferma_banco_fattura c;
    c.causale = int(e.fattura);
    c.data = QDate(2025, 3, 10);
    c.mmcc = 1;
    c.ssss = 7;
    c.pagamento = int(e.contanti);
    c.deposito = 2;
    ASSERT_TRUE(s.Riscrivi_fattura(v, c)) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, record, "SCONTO1"), 19);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, record, "SCONTO2"), 0);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, record, "SCONTOPAG"), 0);
    // 2 x 10,00 less 19 % (not less 10 % once more): 16,20 + 3,56 VAT.
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, record, "TNET"), 16.20);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, record, "TGEN"), 19.76);
}

// Remembers the stock before the first posting and the records of the header and the line, then
// checks the rewrite against them. Equal record numbers show that nothing was deleted and appended
// anew.
TEST(VenditaBancoMemorizzata, InvoiceConfirmedAgainIsRewrittenInPlace)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    const double giacenza = p.giacenza(1);
    const uint32_t record = fatturaPostata(p);
    const std::vector<uint32_t> righe = p.di(e.fatmov, 121);
    ASSERT_EQ(righe.size(), 1u);
    Vendita_banco v;
    Vendita_banco_memorizzata s;
    ASSERT_TRUE(s.Carica_fattura(record, QStringLiteral("ARR"), v));
    v.Togli(0);
    v.Righe()[0].qta = 3;
    ASSERT_TRUE(v.Metti(0));
    // 30,00 + 6,60.
    ASSERT_DOUBLE_EQ(v.Totali().totale_fattura, 36.60);
    Conferma_banco_fattura c;
    c.causale = int(e.fattura);
    c.data = QDate(2025, 3, 10);
    c.mmcc = 1;
    c.ssss = 7;
    c.pagamento = int(e.contanti); // one instalment, as a counter-sale invoice is paid
    c.deposito = 2;
    c.tipopagcas = QStringLiteral("cc");
    // The earlier prompts are counted, not cleared, so an unchanged count shows that the rewrite
    // asked nothing.
    const int richieste = int(p.servizi.prompts.calls.size());
    ASSERT_TRUE(s.Riscrivi_fattura(v, c)) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(int(p.servizi.prompts.calls.size()), richieste) << "no list of payment kinds";
    EXPECT_FALSE(s.Caricata());
    EXPECT_EQ(p.testata(121), record);
    EXPECT_EQ(p.di(e.fatmov, 121), righe);
    EXPECT_DOUBLE_EQ(p.valore(e.fatmov, righe[0], "QTA"), 3);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, record, "TGEN"), 36.60);
    // The amount paid at the counter follows the new total; the 24.40 of the first version must
    // not remain.
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, record, "ACCONTO"), 36.60);
    e.fatture.Go(record);
    EXPECT_EQ(e.fatture.GetTrimString("TIPOPAGCAS"), QStringLiteral("CC"));
    const auto totfat = p.di(e.totfat, 121);
    ASSERT_EQ(totfat.size(), 1u);
    e.totfat.Go(totfat[0]);
    EXPECT_EQ(e.totfat.GetTrimString("TIPOPAGCAS"), QStringLiteral("CC"));
    // Measured from the stock before the first posting: only the 3 pieces of the new version are
    // off, not 2 + 3.
    EXPECT_DOUBLE_EQ(p.giacenza(1), giacenza - 3);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 121);
}
