// Invoices confirmed, changed and deleted: the header, lines, charge lines,
// extra data, accounting record, bank receipts, commissions and turnover
// written, worked out by hand for mixed VAT rates with a document discount,
// split payment, withholding tax, stamp duty, a credit note and a
// self-billing invoice; numbering and its refusals; a change reversed and
// applied again; a deletion that gives the number back; and the save and
// deletion under kills and under two workstations.

#include "lib/ganci.h"
#include "lib/registrazioni/base/fattura_ddt.h"
#include "lib/registrazioni/fattura_registrazione.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/liste/liste.h"
#include "lib/registrazioni/base/totali_fattura.h"
#include "platform/table/fields.h"
#include "tests/platform/table/crash_files.h"

#include "../documenti/conferma_fixture.h"
#include "../documenti/numeri_vivi.h"
#include "../documenti/ordini_fixture.h"

#include <QDir>

#include <functional>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The invoice of most tests: A1 10 x 9.50 (22 %) and A2 3 x 20.00 less 5 %
// (10 %), 10 % document discount, bank receipts 30/60, agent at 10 % on
// the lines.
void fatturaTipo(Documento_fattura &d, Dati_fattura &e)
{
    // The header must be started before anything else is set: the tests call this helper again on
    // a form that has already saved an invoice, and the lines added below have to belong to the
    // new document. The totals, stock and turnover expected by many tests come from the figures
    // here, so a changed quantity, price or rate moves them together. One example is the stock
    // left after a save: A1 goes from 20 to 10 and A2 from 5 to 2.
    nuova(d, e.fattura);
    d.testata.pagamento = int(e.ricevute);
    d.testata.sconto1 = 10;
    d.testata.codage = int(e.agente);
    riga(d, "A1", 10, 9.5);
    riga(d, "A2", 3, 20, 5);
    // The commission rate belongs to the line, so it can be set only once riga has added that
    // line. Both lines carry 10 %, which makes the commission of the whole invoice 10 % of its
    // goods after the document discount, 13.68 on 136.80. A test that wants no commission sets
    // PROVV back to 0 on the line.
    cambiaRiga(d, "A1", "PROVV", 10);
    cambiaRiga(d, "A2", "PROVV", 10);
}

// Withholding: A1 20 x 10.00 = 200.00 subject at 100 %, rate 20 %.
void fatturaRitenuta(Documento_fattura &d, Dati_fattura &e, const char *causale_pagamento = "A")
{
    // The withholding invoice uses its own causal, and the rates go into the header afterwards.
    // The reason code is a parameter with the accepted "A" as default, so that the refusal test
    // can pass "ZZ" and leave the rest of the document identical. With the default the sums are
    // 200.00 x 100 % x 20 % = 40.00 withheld.
    nuova(d, e.ritenuta);
    d.testata.pagamento = int(e.ricevute);
    d.testata.ra_alqc = 100;
    d.testata.ra_alqr = 20;
    d.testata.ra_cspa = QString::fromLatin1(causale_pagamento);
    riga(d, "A1", 20, 10);
    // The buffer must stand on the A1 line before the two writes that follow, as they change the
    // record the buffer is on. RITENUTA "S" marks this line as subject to withholding, and Commit
    // closes the change before the caller saves or loads anything else.
    vaiRiga(d, "A1");
    d.Buffer().ReplaceString("RITENUTA", QStringLiteral("S"));
    d.Buffer().Commit();
}

// Returnable packaging managed: crates C01 on A1, pallets P02 on A2, the
// invoice and credit-note causals moving packaging for customer 1/7; the
// movement counter at 120 with movement 121 already taken.
struct Imballi_prova
{
    // These handles belong to the test and are separate from the form under test. The two record
    // numbers below are filled in by the constructor and stay valid for the whole test, which lets
    // a check go straight to the crate or the pallet record without looking up its code.
    Tabella imballi, imbcli, imbmov, imbdet;
    uint32_t cassa = 0, pallet = 0;

    explicit Imballi_prova(Dati_fattura &e)
    {
        // The pairs bind each handle to its file name. The first element spells out std::pair, and
        // the bare braces after it take their type from there; without that first type the list
        // could not be deduced.
        for (auto [t, nome] :
             {std::pair{&imballi, "IMBALLI"}, {&imbcli, "IMBCLI"}, {&imbmov, "IMBMOV"}, {&imbdet, "IMBDET"}})
            apriTabella(*t, QString::fromLatin1(nome));
        cassa = aggiungi(imballi, {{"CODICE", QStringLiteral("C01")}, {"IMBALLO", QStringLiteral("CASSA VERDE")}});
        pallet = aggiungi(imballi, {{"CODICE", QStringLiteral("P02")}, {"IMBALLO", QStringLiteral("PALLET EPAL")}});
        aggiungi(imbmov, {{"NUMERO", 121}, {"DATA", QDate(2025, 3, 1)}, {"TIPO", QStringLiteral("E")}});
        modifica(e.tab_mag, 1, {{"N_MOVIMB", 120}});
        // Three settings work together before packaging moves: the causal has IMBALLI at 1, the
        // customer has GESIMB at 1, and the article names a returnable code in IMBVUO_1. The
        // packaging test later sets GESIMB to 0 and expects the codes to be dropped from the line,
        // with the counter left alone.
        modifica(e.causali, e.fattura, {{"IMBALLI", 1}});
        modifica(e.causali, e.nota, {{"IMBALLI", 1}});
        modifica(e.clienti, 1, {{"GESIMB", 1}});
        modifica(e.articoli, 1, {{"IMBVUO_1", QStringLiteral("C01")}});
        modifica(e.articoli, 2, {{"IMBVUO_1", QStringLiteral("P02")}});
        // Unlock(0) lets go of the locks held on these tables through the fixture's own handles.
        // The save under test takes locks on the same records, so nothing may stay held here when
        // the constructor returns.
        for (Tabella *t : {&e.tab_mag, &e.causali, &e.clienti, &e.articoli})
            t->Unlock(0);
    }

    double giacenza(uint32_t r)
    {
        // Refresh comes before the read because the balance may have been written elsewhere: in
        // the tests that kill a save, a forked child does the writing while this handle stays open
        // in the parent. The record number is the one kept in cassa or pallet.
        imballi.Refresh();
        imballi.Go(r);
        return imballi.GetDouble("GIACENZA");
    }
    // The balance of customer 1/7 for a code (0 without a row).
    double saldo(const char *codice)
    {
        imbcli.Refresh();
        // Balances are added up over the live rows of the code instead of being read from the
        // first match. A customer with two rows for one crate would therefore show their sum, and
        // one without a row gives 0, which is also what a balance brought back to nothing gives.
        double v = 0;
        for (uint32_t r = 1; r <= imbcli.RecCount(); ++r) {
            imbcli.Go(r);
            // The loop runs over physical record numbers, deleted records included, so IsDeleted
            // has to be tested here. Account and code must match together: the same crate code may
            // be held by another customer.
            if (!imbcli.IsDeleted() && imbcli.GetInteger("MMCC") == 1 && imbcli.GetInteger("SSSS") == 7 &&
                imbcli.GetTrimString("IMBALLO") == QLatin1String(codice))
                v += imbcli.GetDouble("GIACENZA");
        }
        return v;
    }
    // Live movement lines of number n: code and quantity, in record order.
    std::vector<std::pair<QString, double>> righe(int n, std::vector<uint32_t> *record = nullptr)
    {
        // When the caller passes a vector in record, it receives the record numbers in the same
        // order as the returned pairs. The packaging test keeps them from the first save and
        // compares them after a change, to show that the crate's line was rewritten in its old
        // record and not appended again.
        std::vector<std::pair<QString, double>> v;
        imbdet.Refresh();
        for (uint32_t r = 1; r <= imbdet.RecCount(); ++r) {
            imbdet.Go(r);
            if (imbdet.IsDeleted() || imbdet.GetLong("NUMERO") != n)
                continue;
            v.emplace_back(imbdet.GetTrimString("IMBALLO"), imbdet.GetDouble("QTA"));
            if (record)
                record->push_back(r);
        }
        return v;
    }
};

void conImballi(Documento_fattura &d, Conferma_fattura &c)
{
    // The form and the save each hold a flag of their own, and both are set so that entry and
    // confirmation agree. The tests call this before they enter the lines, as the packaging code
    // of an article has to reach the line when the line is made.
    d.imballi = true;
    c.imballi.imballi = true;
}

// The session's working year for one block.
struct Anno_di_lavoro
{
    // The initialiser reads the old year before the constructor body overwrites it, so the order
    // of these two steps is fixed by the language. The destructor puts the old year back even when
    // an ASSERT leaves the test early. The object needs a name: an unnamed temporary would restore
    // the year at the end of its own statement.
    int prima = Sessione_corrente().Anno_lavoro;
    explicit Anno_di_lavoro(int anno) { Sessione_corrente().Anno_lavoro = anno; }
    ~Anno_di_lavoro() { Sessione_corrente().Anno_lavoro = prima; }
};

} // namespace

// Mixed VAT rates with a 10 % document discount. By hand:
//   A1 10 x 9.50 = 95.00 - 10 % = 85.50, VAT 22 % 18.81
//   A2 3 x 20.00 - 5 % = 57.00 - 10 % = 51.30, VAT 10 % 5.13
//   goods 152.00, discount 15.20, taxable 136.80, VAT 23.94, total 160.74
//   two bank receipts of 80.37; commission 10 % of each line's value after
//   the document discount: 8.55 + 5.13 = 13.68 on article goods of 136.80,
//   13.68 x 80.37 / 160.74 = 6.84 on each receipt.
TEST(ConfermaFatture, MixedRatesWithDocumentDiscountWriteEveryRecord)
{
    // The fixture is declared before the form and the confirmation, and so is destroyed after
    // them. Both work on the tables it sets up, and the confirmation holds on to the form it was
    // built with: fields set in d after that point are what Salva sees.
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    fatturaTipo(d, e);
    d.testata.commessa = 17;
    // On failure the prompts shown so far are printed, joined by a bar. A refused save explains
    // itself only through such a message, so this text is the quickest way to learn which check
    // stopped it. The same tail is used on most saves in these tests.
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(c.numero, 121);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 121);

    const uint32_t t = p.testata(121);
    // Record 0 stands for an invoice that was not found, since record numbers start at 1. The
    // ASSERT stops the test here because the reads below go to this record.
    ASSERT_GT(t, 0u);
    struct Campo
    {
        const char *nome;
        double atteso;
    };
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the stored amounts must
    // already be rounded to cents. An unrounded 18.81 + 5.13 with a stray fraction would fail even
    // if it printed as 23.94. Goods and net differ by the discount, 152.00 - 15.20 = 136.80, and
    // the total adds the VAT, 136.80 + 23.94 = 160.74.
    for (const Campo &x : {Campo{"TMER", 152.00},
                           {"TSCO", 15.20},
                           {"TNET", 136.80},
                           {"TIMP", 136.80},
                           {"TIVA", 23.94},
                           {"TGEN", 160.74},
                           {"ACCONTO", 0},
                           {"SCONTO1", 10},
                           {"DEPUSCITA", 2},
                           {"CONTADOC", 1},
                           {"TPROV", 13.68},
                           {"TMERA", 136.80},
                           {"IVA17TER", 0}})
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, x.nome), x.atteso) << x.nome;
    // No Go is needed before this read: valore has just moved the table to record t and leaves it
    // there. Many checks in this document read a second field in this way, so swapping such lines,
    // or putting a read of another record between them, would change what is tested.
    EXPECT_EQ(e.fatture.GetTrimString("TIPO_CAUSA"), QStringLiteral("F"));

    // Lines with their value after the document discount.
    EXPECT_EQ(p.di(e.fatmov, 121).size(), 2u);
    // The line values after the discount must add up to the net of the header: 85.50 + 51.30 =
    // 136.80. They are also the base of the VAT slots and of the commission, so an error here
    // would show up again in the accounting record and in the shares.
    EXPECT_DOUBLE_EQ(p.valore(e.fatmov, p.riga(121, "A1"), "IMPXFAT"), 85.50);
    EXPECT_DOUBLE_EQ(p.valore(e.fatmov, p.riga(121, "A2"), "IMPXFAT"), 51.30);
    // Stock out of deposit 2.
    EXPECT_DOUBLE_EQ(p.giacenza(1), 10);
    // Stock starts at 20 for A1 and 5 for A2, so quantities of 10 and 3 leave 10 and 2. The
    // deletion tests expect the starting figures again.
    EXPECT_DOUBLE_EQ(p.giacenza(2), 2);
    // No extra data to keep.
    EXPECT_TRUE(p.di(e.fatalt, 121).empty());

    // Accounting record.
    const auto tf = p.di(e.totfat, 121);
    // The size is asserted before front() is used, because front() on an empty vector is
    // undefined. It also proves that the save made a single accounting record for this number.
    ASSERT_EQ(tf.size(), 1u);
    Tabella &T = e.totfat;
    T.Go(tf.front());
    EXPECT_EQ(T.GetTrimString("TIPO"), QStringLiteral("FC"));
    EXPECT_EQ(T.GetTrimString("C_IVA1"), QStringLiteral("22"));
    EXPECT_EQ(T.GetTrimString("C_IVA2"), QStringLiteral("10"));
    // Code and amounts share a slot number: C_IVA1 "22" goes with 85.50 and 18.81, C_IVA2 "10"
    // with 51.30 and 5.13. Slot 3 and instalment 3 are checked for 0 to show that nothing spills
    // past the two in use. The instalments cover the full total, 2 x 80.37 = 160.74.
    for (const Campo &x : {Campo{"T_FATTURA", 160.74},
                           {"T_IVA", 23.94},
                           {"T_IMP1", 85.50},
                           {"T_IVA1", 18.81},
                           {"T_IMP2", 51.30},
                           {"T_IVA2", 5.13},
                           {"T_IMP3", 0},
                           {"SCA_TIPO1", 3},
                           {"SCA_IMPO1", 80.37},
                           {"SCA_IMPO2", 80.37},
                           {"SCA_IMPO3", 0},
                           {"T_ACCONTO", 0},
                           {"COMMESSA", 17}})
        EXPECT_DOUBLE_EQ(T.GetDouble(x.nome), x.atteso) << x.nome;

    // Bank receipts and commissions.
    const auto ef = p.di(p.effetti, 121);
    ASSERT_EQ(ef.size(), 2u);
    // The index is tied to the instalment number: the record at index 0 must hold N_RATA 1 and the
    // one at index 1 must hold N_RATA 2, so the bills have to be written in the order of the
    // terms. Each bill also repeats the invoice total beside its own part. For the due date only
    // validity is checked.
    for (int k = 0; k < 2; ++k) {
        EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef[k], "N_RATA"), k + 1);
        EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef[k], "T_RATA"), 80.37);
        EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef[k], "T_FATTURA"), 160.74);
        EXPECT_TRUE(p.effetti.GetDate("SCADENZA").isValid());
    }
    const auto mt = p.di(p.maturato, 121);
    ASSERT_EQ(mt.size(), 2u);
    // The sum is checked as well as one share. Two shares could each look right to the cent while
    // their total missed the commission; here 6.84 + 6.84 gives 13.68 exactly.
    EXPECT_DOUBLE_EQ(p.valore(p.maturato, mt[0], "T_PROVRATA") + p.valore(p.maturato, mt[1], "T_PROVRATA"), 13.68);
    EXPECT_DOUBLE_EQ(p.valore(p.maturato, mt[0], "T_PROVRATA"), 6.84);

    // Turnover of March, series 1: the net and the total.
    EXPECT_DOUBLE_EQ(p.valore(p.clstofat, 1, "MAR_1"), 136.80);
    // The two fields count different things: the month of March takes the net of 136.80, while the
    // general total takes 160.74 with the VAT. The later tests on change and deletion follow the
    // monthly figure.
    EXPECT_DOUBLE_EQ(p.valore(p.clstofat, 1, "TOTGEN"), 160.74);
}

// Each save reads the VAT and payment records again: a rate another
// workstation changes and payment terms it adds between two saves of one
// form go into the next invoice, and a VAT record read once for several
// lines of its code serves them all.
TEST(ConfermaFatture, VatAndPaymentChangedBetweenSavesGoIntoTheNextInvoice)
{
    // One form and one confirmation serve both saves on purpose. A rate or payment record kept
    // from the first save would give 22 % in the second and fail the figures below; opening a new
    // form in between would hide that.
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    fatturaTipo(d, e);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(c.numero, 121);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, p.testata(121), "TIVA"), 23.94);
    EXPECT_EQ(p.di(p.effetti, 121).size(), 2u);

    // 22 % becomes 20 %; new terms with one bank receipt at 30 days.
    modifica(e.tab_iva, 1, {{"ALIQUOTA", 20}});
    e.tab_iva.Unlock(0);
    // The terms are added while the form is already open, so their record did not exist when Apri
    // ran. The returned record number is what the header and, later, the bills store as PAGAMENTO.
    const uint32_t riba30 =
        aggiungi(e.condpag, {{"PAGAMENTO", QStringLiteral("RIBA 30")}, {"TIPO1", 3}, {"INTERVA1", 30}});

    // A1 twice: 85.50 + 17.10 at 20 %, A2 51.30 at 10 %.
    fatturaTipo(d, e);
    // This replaces the two-receipt terms that fatturaTipo has just set. The extra A1 line after
    // it adds 2 x 9.50 = 19.00, less 10 % = 17.10, to the 85.50 already under the same VAT code.
    d.testata.pagamento = int(riba30);
    riga(d, "A1", 2, 9.5);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(c.numero, 122);
    const uint32_t t = p.testata(122);
    ASSERT_GT(t, 0u);
    struct Campo
    {
        const char *nome;
        double atteso;
    };
    // Taxable is 85.50 + 17.10 + 51.30 = 153.90. VAT is 20.52 on the 102.60 now at 20 % plus 5.13,
    // giving 25.65, and the two add up to 179.55. At the old rate the VAT would have been 22.57 +
    // 5.13, so a stale rate cannot pass.
    for (const Campo &x : {Campo{"TIMP", 153.90}, {"TIVA", 25.65}, {"TGEN", 179.55}})
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, x.nome), x.atteso) << x.nome;
    const auto tf = p.di(e.totfat, 122);
    ASSERT_EQ(tf.size(), 1u);
    e.totfat.Go(tf.front());
    // The code stays "22" although its rate is now 20 %. It is the key of the VAT record and not
    // the rate itself, so both A1 lines fall into one slot with the rate read from the record.
    EXPECT_EQ(e.totfat.GetTrimString("C_IVA1"), QStringLiteral("22"));
    for (const Campo &x : {Campo{"T_IMP1", 102.60}, {"T_IVA1", 20.52}, {"T_IMP2", 51.30}, {"T_IVA2", 5.13}})
        EXPECT_DOUBLE_EQ(e.totfat.GetDouble(x.nome), x.atteso) << x.nome;
    const auto ef = p.di(p.effetti, 122);
    ASSERT_EQ(ef.size(), 1u);
    EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef.front(), "T_RATA"), 179.55);
    EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef.front(), "PAGAMENTO"), riba30);
    // The first invoice is as it was stored.
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, p.testata(121), "TIVA"), 23.94);
}

// The other worked kinds, each from a fresh area.
TEST(ConfermaFatture, SplitPaymentWithholdingStampCreditNoteAndSelfBilling)
{
    // Split payment: A3 2 x 100.00 = 200.00, VAT 22 % 44.00 paid by the
    // customer to the State; the header holds it as paid, the accounting
    // record takes it off again.
    {
        // Every kind sits in a block of its own, so its fixture, form and confirmation are gone
        // before the next ones are built. Counters and stock therefore start again from the same
        // figures, and a failure in one kind cannot shift the numbers of the next.
        Conferma_prova p;
        Dati_fattura &e = p.e;
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        // The last two arguments choose the customer account, here 1/8 in place of the usual 1/7.
        // Article A3 carries the split-payment VAT code, seen as "22S" in the test on derived
        // totals.
        nuova(d, e.fattura, 1, 8);
        d.testata.pagamento = int(e.ricevute);
        riga(d, "A3", 2, 100);
        ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
        const uint32_t t = p.testata(c.numero);
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "TGEN"), 244.00);
        // ACCONTO is used here for the VAT that the customer does not pay to the issuer: 244.00 -
        // 44.00 = 200.00, which is what the two receipts share. The accounting record must not
        // show it as a down payment, so there it moves out of T_ACCONTO, left at 0, into
        // T_IVA17TER.
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "ACCONTO"), 44.00);
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "IVA17TER"), 1);
        const uint32_t tf = p.di(e.totfat, c.numero).front();
        EXPECT_DOUBLE_EQ(p.valore(e.totfat, tf, "T_ACCONTO"), 0);
        EXPECT_DOUBLE_EQ(p.valore(e.totfat, tf, "T_IVA17TER"), 44.00);
        // The receipts carry the taxable only: 100.00 each.
        const auto ef = p.di(p.effetti, c.numero);
        ASSERT_EQ(ef.size(), 2u);
        EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef[0], "T_RATA"), 100.00);
        EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef[1], "T_RATA"), 100.00);
    }
    // Withholding: A1 20 x 10.00 = 200.00 subject at 100 %, rate 20 %:
    // 40.00 withheld; VAT 44.00, total 244.00; 204.00 due in two receipts.
    {
        Conferma_prova p;
        Dati_fattura &e = p.e;
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        fatturaRitenuta(d, e);
        ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
        // The totals worked out by the save stay readable in c after it returns. They are compared
        // first, then the stored records, so a failure tells a wrong sum from a wrong write.
        EXPECT_DOUBLE_EQ(c.totali.ritenuta, 40.00);
        EXPECT_DOUBLE_EQ(c.totali.netto_a_pagare, 204.00);
        const auto alt = p.di(e.fatalt, c.numero);
        ASSERT_EQ(alt.size(), 1u);
        EXPECT_DOUBLE_EQ(p.valore(e.fatalt, alt[0], "RA_IMPO"), 40.00);
        EXPECT_EQ(e.fatalt.GetTrimString("RA_TIPO"), QStringLiteral("RT01"));
        // The withheld amount travels to accounting in T_SPEINCAS. The header total stays at the
        // full 244.00; only the amount due drops to 204.00, and the two receipts are cut from
        // that, 102.00 each.
        EXPECT_DOUBLE_EQ(p.valore(e.totfat, p.di(e.totfat, c.numero).front(), "T_SPEINCAS"), 40.00);
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, p.testata(c.numero), "TGEN"), 244.00);
        const auto ef = p.di(p.effetti, c.numero);
        ASSERT_EQ(ef.size(), 2u);
        EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef[0], "T_RATA"), 102.00);
        EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef[1], "T_RATA"), 102.00);
    }
    // Stamp duty: A4 1 x 100.00 exempt, above 77.47: a ".9" line of 2.00;
    // total 102.00 and the stamp in the extra data.
    {
        Conferma_prova p;
        Dati_fattura &e = p.e;
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        nuova(d, e.fattura);
        d.testata.pagamento = int(e.contanti);
        // One exempt line of 100.00 is above the 77.47 threshold, so the save adds the stamp by
        // itself: neither stamp field is set in the header. The added line is found below by its
        // ".9" code, and the extra-data record exists because of it.
        riga(d, "A4", 1, 100);
        ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, p.testata(c.numero), "TGEN"), 102.00);
        const uint32_t bollo = p.riga(c.numero, ".9");
        ASSERT_GT(bollo, 0u);
        EXPECT_DOUBLE_EQ(p.valore(e.fatmov, bollo, "IMPORTO"), 2.00);
        EXPECT_EQ(e.fatmov.GetTrimString("IVA"), QStringLiteral("E15"));
        EXPECT_DOUBLE_EQ(e.fatmov.GetDouble("MMCC_MERCI"), 70);
        const auto alt = p.di(e.fatalt, c.numero);
        ASSERT_EQ(alt.size(), 1u);
        EXPECT_DOUBLE_EQ(p.valore(e.fatalt, alt[0], "BOLLO_VIR"), 1);
        EXPECT_DOUBLE_EQ(e.fatalt.GetDouble("BOLLO_IMP"), 2.00);
        // The stamp's revenue account is handed over with its amount.
        Tabella &T = e.totfat;
        T.Go(p.di(T, c.numero).front());
        // The slot that holds the stamp's account depends on how many accounts come before it, so
        // the twelve slots are searched for 70/5 and none is taken for granted. The field names
        // are built from the slot number. The amount is compared in the same step: an account
        // found with another amount leaves trovato false.
        bool trovato = false;
        for (int k = 1; k <= 12; ++k)
            if (T.GetDouble("MMCC" + std::to_string(k)) == 70 && T.GetDouble("SSSS" + std::to_string(k)) == 5)
                trovato = T.GetDouble("I_IMP" + std::to_string(k)) == 2.00;
        EXPECT_TRUE(trovato);
    }
    // Credit note: A1 2 x 9.50 = 19.00, VAT 4.18, total 23.18; the goods
    // come back into deposit 1, counter 3 gives 4, commissions negative.
    {
        Conferma_prova p;
        Dati_fattura &e = p.e;
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        // The credit note draws from counter 3, which stands at 3 and so gives 4, and the invoice
        // counter plays no part. No payment terms are set, which leads to the single general
        // commission share checked further down.
        nuova(d, e.nota);
        d.testata.codage = int(e.agente);
        riga(d, "A1", 2, 9.5);
        cambiaRiga(d, "A1", "PROVV", 10);
        ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(c.numero, 4);
        EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM3"), 4);
        // Stock rises from 20 to 22, as the goods come back. The sign is turned in stock, in
        // turnover and in the commission records, while the header keeps a positive total of 23.18
        // and is told apart by its type.
        EXPECT_DOUBLE_EQ(p.giacenza(1), 22);
        const uint32_t t = p.testata(4);
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "TGEN"), 23.18);
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "DEPENTRATA"), 1);
        e.totfat.Go(p.di(e.totfat, 4).front());
        EXPECT_EQ(e.totfat.GetTrimString("TIPO"), QStringLiteral("NC"));
        const auto mt = p.di(p.maturato, 4);
        ASSERT_EQ(mt.size(), 1u);
        // The share is 10 % of the goods, 19.00 x 10 % = 1.90, taken on the taxable and not on the
        // total of 23.18. Amount and total of the invoice are stored as negatives too, so an
        // agent's statement that adds up the records nets the credit note off.
        EXPECT_DOUBLE_EQ(p.valore(p.maturato, mt[0], "T_PROVRATA"), -1.90);
        EXPECT_DOUBLE_EQ(p.valore(p.maturato, mt[0], "T_FATTURA"), -23.18);
        // No terms: one general share of the whole commission.
        EXPECT_DOUBLE_EQ(p.maturato.GetDouble("T_RATA"), -23.18);
        EXPECT_DOUBLE_EQ(p.maturato.GetDouble("N_RATA"), 1);
        EXPECT_DOUBLE_EQ(p.maturato.GetDouble("TIPOSCAD"), 10);
        EXPECT_EQ(p.maturato.GetTrimString("DESCTIPO"), QStringLiteral("Generico"));
        EXPECT_EQ(p.maturato.GetTrimString("STAMPARE"), QStringLiteral("*"));
        // With no terms to work out a due date from, the share is due on the date of the document
        // itself, and the same day is stored as the collection date.
        EXPECT_EQ(p.maturato.GetDate("SCADENZA"), QDate(2025, 3, 10));
        EXPECT_EQ(p.maturato.GetDate("INCASSO"), QDate(2025, 3, 10));
        EXPECT_TRUE(p.di(p.effetti, 4).empty());
        EXPECT_DOUBLE_EQ(p.valore(p.clstofat, 1, "MAR_1"), -19.00);
    }
    // Self-billing (TD17): the supplier invoice is kept; from 2021 the
    // accounting record hands over the customer for the total and the
    // transfer account for minus the VAT. A2 5 x 20.00 = 100.00, VAT 10.00.
    {
        Conferma_prova p;
        const Anno_di_lavoro anno(2025);
        Dati_fattura &e = p.e;
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        nuova(d, e.autofattura, 1, 10);
        riga(d, "A2", 5, 20);
        EXPECT_FALSE(c.Salva());
        EXPECT_EQ(p.servizi.prompts.texts().last(),
                  QStringLiteral("ATTENZIONE !\n\nRIFERIMENTO DOCUMENTO FORNITORE PER AUTOFATTURA\n\nDati incompleti o "
                                 "errati."));
        EXPECT_EQ(c.campo_errore, QStringLiteral("ED_NFATFOR"));
        // The same form is completed and saved again after the refusal. That works only if the
        // refused save left the document and its lines as they were, so the line A2 is not entered
        // a second time.
        d.testata.nfatfor = QStringLiteral("FT 58");
        d.testata.dfatfor = QDate(2025, 3, 1);
        ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(c.numero, 1);
        const auto alt = p.di(e.fatalt, 1);
        ASSERT_EQ(alt.size(), 1u);
        e.fatalt.Go(alt[0]);
        EXPECT_EQ(e.fatalt.GetTrimString("NFATFOR"), QStringLiteral("FT 58"));
        Tabella &T = e.totfat;
        T.Refresh();
        T.Go(p.di(T, 1).front());
        EXPECT_EQ(T.GetTrimString("TIPO"), QStringLiteral("FC"));
        // The two amounts add up to the taxable: 110.00 on the customer's account 1/10 and -10.00
        // on the transfer account give 100.00. A split by revenue account would have put the
        // 100.00 on the goods account, as the TD28 case of the next test shows.
        EXPECT_DOUBLE_EQ(T.GetDouble("MMCC1"), 1);
        EXPECT_DOUBLE_EQ(T.GetDouble("SSSS1"), 10);
        EXPECT_DOUBLE_EQ(T.GetDouble("I_IMP1"), 110.00);
        EXPECT_DOUBLE_EQ(T.GetDouble("MMCC2"), 46);
        EXPECT_DOUBLE_EQ(T.GetDouble("I_IMP2"), -10.00);
    }
}

// The customer and transfer accounts replace the revenue split only for
// the self-billing types TD16-TD20 and TD22, from working year 2021
// whatever the document's date (up to 2020 the checks refuse a self-billing
// type); TD28 keeps the split and is handed over as "XX". A2 5 x 20.00 = 100.00, VAT 10 % 10.00, total 110.00.
TEST(ConfermaFatture, SelfBillingHandOverFollowsTypeAndWorkingYear)
{
    struct Caso
    {
        const char *tipo;
        int anno;
        bool giro;
        const char *record;
    };
    // The rows for 2020 end at the refusal, so the other two columns matter for 2021 and 2025.
    // TD22 in 2021 fixes the first year that is let through. TD28 shows that the type decides as
    // well as the year: the save is accepted, but the revenue split stays and the record type
    // becomes "XX".
    for (const Caso &k : {Caso{"TD17", 2020, false, "FC"},
                          {"TD22", 2021, true, "FC"},
                          {"TD28", 2025, false, "XX"},
                          {"TD28", 2020, false, "XX"}}) {
        SCOPED_TRACE(std::string(k.tipo) + " " + std::to_string(k.anno));
        Conferma_prova p;
        const Anno_di_lavoro anno(k.anno);
        Dati_fattura &e = p.e;
        // The type is changed on the causal record before the form is opened and the document
        // started, so the form reads the new value when nuova picks the causal. A change made
        // after that would have to be repeated in the form's own copy.
        modifica(e.causali, e.autofattura, {{"TIPOCAU", QString::fromLatin1(k.tipo)}});
        e.causali.Unlock(0);
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        nuova(d, e.autofattura, 1, 10);
        d.testata.nfatfor = QStringLiteral("FT 58");
        d.testata.dfatfor = QDate(2025, 3, 1);
        riga(d, "A2", 5, 20);
        // Up to the working year 2020 a self-billing type is not saved at all.
        if (k.anno <= 2020) {
            EXPECT_FALSE(c.Salva());
            // value() returns an empty string for an index out of range, so with no prompt at all,
            // where the index is -1, the check fails cleanly. last() on an empty list would not be
            // allowed.
            EXPECT_EQ(p.servizi.prompts.texts().value(p.servizi.prompts.texts().size() - 1),
                      QStringLiteral("ATTENZIONE ! Tipo Causale XML e Anno Documento incongruente."));
            continue;
        }
        ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
        Tabella &T = e.totfat;
        T.Refresh();
        T.Go(p.di(T, c.numero).front());
        EXPECT_EQ(T.GetTrimString("TIPO"), QString::fromLatin1(k.record));
        if (k.giro) {
            EXPECT_DOUBLE_EQ(T.GetDouble("MMCC1"), 1);
            EXPECT_DOUBLE_EQ(T.GetDouble("SSSS1"), 10);
            EXPECT_DOUBLE_EQ(T.GetDouble("I_IMP1"), 110.00);
            EXPECT_DOUBLE_EQ(T.GetDouble("MMCC2"), 46);
            EXPECT_DOUBLE_EQ(T.GetDouble("SSSS2"), 2);
            EXPECT_DOUBLE_EQ(T.GetDouble("I_IMP2"), -10.00);
        } else {
            // The one goods account with the taxable.
            EXPECT_DOUBLE_EQ(T.GetDouble("I_IMP1"), 100.00);
            EXPECT_DOUBLE_EQ(T.GetDouble("MMCC2"), 0);
            EXPECT_DOUBLE_EQ(T.GetDouble("I_IMP2"), 0);
        }
    }
}

// The causal's e-invoice type is read against the working year and the
// kind (each kind's list of types), and a customer without recipient code
// and PEC is refused only within the e-invoice period (else warned).
TEST(ConfermaFatture, CausalTypeAgainstWorkingYearKindAndEInvoicePeriod)
{
    // The first letter of kind selects the causal and the way the document is filled in. An empty
    // messaggio stands for a save that must go through, so the list can hold accepted and refused
    // cases side by side.
    struct Caso
    {
        const char *nome;
        int anno;
        const char *kind; // "K" self-billing, "F" invoice, "L" pro forma
        const char *tipo;
        const char *messaggio; // "" when saved
    };
    // Neighbouring rows change one thing at a time. TD17 with a self-billing causal is refused for
    // 2020 and accepted for 2021; an empty type on an invoice is refused for 2025 and accepted for
    // 2020; "XXXX" goes through for both the invoice and the pro forma, whereas TD01 is right for
    // the first and wrong for the second.
    const Caso casi[] = {
        {"self-billing in working year 2020", 2020, "K", "TD17",
         "ATTENZIONE ! Tipo Causale XML e Anno Documento incongruente."},
        {"self-billing in 2021", 2021, "K", "TD17", ""},
        {"invoice with a self-billing type", 2021, "F", "TD17",
         "ATTENZIONE !\n\nCAUSALE N. 1 - FATTURA IMMEDIATA\n\nTipo Documento : F\nTipo Documento XML : TD17\n\n"
         "Dati incongruenti tra i due riferimenti."},
        {"invoice without a type", 2025, "F", "",
         "ATTENZIONE !\n\nCAUSALE N. 1 - FATTURA IMMEDIATA\n\nTipo Documento : F\nTipo Documento XML : \n\n"
         "Dati incongruenti tra i due riferimenti."},
        {"invoice TD01", 2025, "F", "TD01", ""},
        {"invoice without e-invoice", 2025, "F", "XXXX", ""},
        {"pro forma XXXX", 2025, "L", "XXXX", ""},
        {"pro forma TD01", 2025, "L", "TD01",
         "ATTENZIONE !\n\nCAUSALE N. 6 - PROFORMA\n\nTipo Documento : L\nTipo Documento XML : TD01\n\n"
         "Dati incongruenti tra i due riferimenti."},
        {"invoice without a type in 2020", 2020, "F", "", ""},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Conferma_prova p;
        const Anno_di_lavoro anno(k.anno);
        Dati_fattura &e = p.e;
        const uint32_t causale = *k.kind == 'K' ? e.autofattura : *k.kind == 'L' ? e.proforma : e.fattura;
        modifica(e.causali, causale, {{"TIPOCAU", QString::fromLatin1(k.tipo)}});
        e.causali.Unlock(0);
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        // Self-billing needs the supplier's document number and date, and without them it would be
        // refused for that reason instead of the one under test. It also goes to account 1/10. The
        // other two kinds share one plain invoice with bank receipts.
        if (*k.kind == 'K') {
            nuova(d, causale, 1, 10);
            d.testata.nfatfor = QStringLiteral("FT 58");
            d.testata.dfatfor = QDate(2025, 3, 1);
            riga(d, "A2", 5, 20);
        } else {
            nuova(d, causale);
            d.testata.pagamento = int(e.ricevute);
            riga(d, "A1", 10, 9.5);
        }
        const bool salvata = c.Salva();
        if (!*k.messaggio) {
            EXPECT_TRUE(salvata) << p.servizi.prompts.texts().join(u'|').toStdString();
            continue;
        }
        EXPECT_FALSE(salvata);
        EXPECT_EQ(p.servizi.prompts.texts().value(p.servizi.prompts.texts().size() - 1).toStdString(), k.messaggio);
        EXPECT_EQ(c.campo_errore, QStringLiteral("AE_CODCAUSA"));
        // RecCount counts physical records, deleted ones included. A value of 0 therefore means
        // that no header was ever appended, which is stronger than finding no live invoice.
        EXPECT_EQ(e.fatture.RecCount(), 0u);
    }

    // Recipient code "0000000" and no PEC for a company customer.
    const QString messaggio = QStringLiteral(
        "ATTENZIONE !\n\nCLIENTE : MARIO BIANCHI\n\nTIPO PERSONA : Giuridica\n\nCliente senza la specifica del "
        "Codice Destinatario e Indirizzo Email PEC.\n\nPer la tipologia di Cliente è obbligatorio specificare almeno "
        "un riferimento.\n\n");
    // The start date is global to the session and is changed inside the loop, so the value found
    // here is kept and put back after the last pass. Later tests in the same process would
    // otherwise run with the empty date of the last case.
    const QString inizio = Sessione_corrente().Data_inizio_fatture_elettroniche;
    // The three dates sit around the invoice's own, 10.03.2025. A start in 2019 puts it inside the
    // period, a start one day later, on 11.03.2025, leaves it outside, and an empty string means
    // that there is no period. The first case refuses, the other two warn and save.
    for (const char *dal : {"01.01.2019", "11.03.2025", ""}) {
        SCOPED_TRACE(dal);
        Conferma_prova p;
        Sessione_corrente().Data_inizio_fatture_elettroniche = QString::fromLatin1(dal);
        modifica(p.e.clienti, 1, {{"INDICEPA", QStringLiteral("0000000")}, {"EMAILPEC", QString()}});
        p.e.clienti.Unlock(0);
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        fatturaTipo(d, p.e);
        const bool nel_periodo = QByteArray(dal) == "01.01.2019"; // the invoice is dated 10.03.2025
        EXPECT_EQ(c.Salva(), !nel_periodo);
        EXPECT_TRUE(p.servizi.prompts.texts().contains(
            messaggio + (nel_periodo ? QStringLiteral("Impossibile confermare il documento.")
                                     : QStringLiteral("Eventuali Fatture Elettroniche emesse per questo Cliente\n"
                                                      "potrebbero essere Motivo di Scarto da parte del SDI - "
                                                      "Sistema di Interscambio."))))
            << p.servizi.prompts.texts().join(u'|').toStdString();
        // The counts follow the outcome of Salva: a refusal leaves the table empty, a warning
        // still stores one header. The message shares its beginning in both cases and only the
        // closing sentence tells them apart.
        EXPECT_EQ(p.e.fatture.RecCount(), nel_periodo ? 0u : 1u);
    }
    Sessione_corrente().Data_inizio_fatture_elettroniche = inizio;
}

// Without a hand-over record the e-invoice takes the VAT slots and the
// instalments derived from the stored invoice: they equal what the save
// handed over. By hand: the mixed-rate invoice's two receipts of 80.37;
// split payment, 2 x 100.00 on the taxable only; withholding, 244.00 less
// 40.00 in two of 102.00; cash with a stamp line, no instalment.
TEST(ConfermaFatture, TotalsDerivedWithoutTheHandOverRecordEqualIt)
{
    // The rates list the instalments expected by hand, and the taxables list the leading VAT slots
    // with their codes. An empty rate list, as for cash, means that none of the eight instalments
    // may hold an amount.
    struct Caso
    {
        const char *nome;
        std::function<void(Documento_fattura &, Dati_fattura &)> prepara;
        std::vector<double> rate;
        std::vector<std::pair<const char *, double>> imponibili;
    };
    const Caso casi[] = {
        {"mixed rates",
         [](Documento_fattura &d, Dati_fattura &e) { fatturaTipo(d, e); },
         {80.37, 80.37},
         {{"22", 85.50}, {"10", 51.30}}},
        {"split payment",
         [](Documento_fattura &d, Dati_fattura &e) {
             nuova(d, e.fattura, 1, 8);
             d.testata.pagamento = int(e.ricevute);
             riga(d, "A3", 2, 100);
         },
         {100.00, 100.00},
         {{"22S", 200.00}}},
        {"withholding",
         [](Documento_fattura &d, Dati_fattura &e) { fatturaRitenuta(d, e); },
         {102.00, 102.00},
         {{"22", 200.00}}},
        {"cash with stamp duty",
         [](Documento_fattura &d, Dati_fattura &e) {
             nuova(d, e.fattura);
             d.testata.pagamento = int(e.contanti);
             riga(d, "A4", 1, 100);
         },
         {},
         {{"E10", 100.00}, {"E15", 2.00}}},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Conferma_prova p;
        Dati_fattura &e = p.e;
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        k.prepara(d, e);
        ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
        e.fatture.Refresh();
        // The reader gets tables and no record number, so the header table has to stand on the
        // invoice before it is called. Refresh comes first to make sure the record just saved is
        // visible.
        e.fatture.Go(p.testata(c.numero));
        // The structure holds plain pointers to tables owned by the fixture, so it must not
        // outlive them. The pointer to the accounting records decides the path: with it set the
        // stored figures are read, with nullptr they are worked out from the invoice. da_totfat
        // reports which of the two was taken.
        Archivi_totali_fattura a;
        a.fatture = &e.fatture;
        a.fatmov = &e.fatmov;
        a.fatalt = &e.fatalt;
        a.totfat = &e.totfat;
        a.condpag = &e.condpag;
        a.tab_iva = &e.tab_iva;
        a.tab_agg = &p.tab_agg;
        Totali_fattura_salvata consegnati, derivati;
        ASSERT_TRUE(Leggi_totali_fattura(a, consegnati));
        EXPECT_TRUE(consegnati.da_totfat);
        a.totfat = nullptr;
        ASSERT_TRUE(Leggi_totali_fattura(a, derivati));
        EXPECT_FALSE(derivati.da_totfat);
        // The whole set of six slots is compared, unused ones included, so an extra slot in one of
        // the two results would show. The instalments below are treated in the same way, with type
        // and due date beside the amount.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(derivati.iva[i].codice, consegnati.iva[i].codice) << i;
            EXPECT_DOUBLE_EQ(derivati.iva[i].imponibile, consegnati.iva[i].imponibile) << i;
            EXPECT_DOUBLE_EQ(derivati.iva[i].iva, consegnati.iva[i].iva) << i;
        }
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(derivati.rate[i].tipo, consegnati.rate[i].tipo) << i;
            EXPECT_EQ(derivati.rate[i].scadenza, consegnati.rate[i].scadenza) << i;
            EXPECT_DOUBLE_EQ(derivati.rate[i].importo, consegnati.rate[i].importo) << i;
        }
        EXPECT_DOUBLE_EQ(derivati.documento, consegnati.documento);
        EXPECT_DOUBLE_EQ(derivati.ritenuta, consegnati.ritenuta);
        // And by hand.
        for (size_t i = 0; i < 8; ++i)
            EXPECT_DOUBLE_EQ(derivati.rate[i].importo, i < k.rate.size() ? k.rate[i] : 0.0) << i;
        // This comparison with figures worked out by hand guards against both paths being wrong in
        // the same way. For the cash case the two slots are 100.00 under the article's code E10
        // and 2.00 under E15, the code of the stamp line.
        for (size_t i = 0; i < k.imponibili.size(); ++i) {
            EXPECT_EQ(derivati.iva[i].codice.toStdString(), k.imponibili[i].first);
            EXPECT_DOUBLE_EQ(derivati.iva[i].imponibile, k.imponibili[i].second);
        }
    }
}

// A new invoice from a job sheet marks it invoiced and takes its parts out
// of the workshop commitment; from a coupon it collects the coupon for the
// customer; a contract is marked invoiced. The deletion gives everything
// back. A number that names no free sheet or contract is refused, also
// the second invoice of the same sheet.
TEST(ConfermaFatture, JobSheetCouponAndContractAreTakenAndGivenBack)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Tabella officina{QStringLiteral("OFFICINA")}, offmov{QStringLiteral("OFFMOV")},
        tagliand{QStringLiteral("TAGLIAND")}, taglidet{QStringLiteral("TAGLIDET")},
        contratt{QStringLiteral("CONTRATT")};
    for (Tabella *t : {&officina, &offmov, &tagliand, &taglidet, &contratt})
        apriTabella(*t, t->Nome());
    // The OFFICINA letter of the causal decides what the number in n_lavoffic refers to. With "S"
    // it is a job sheet, with "T" a coupon, so the same header field holds 15 for the first
    // invoice and 8 for the second.
    const uint32_t scheda_causale = aggiungi(e.causali, {{"DESC", QStringLiteral("FATTURA OFFICINA")},
                                                         {"TIPO", QStringLiteral("F")},
                                                         {"CLI_FOR", QStringLiteral("C")},
                                                         {"CONTA_DC", 1},
                                                         {"OFFICINA", QStringLiteral("S")}});
    const uint32_t tagliando_causale = aggiungi(e.causali, {{"DESC", QStringLiteral("FATTURA TAGLIANDI")},
                                                            {"TIPO", QStringLiteral("F")},
                                                            {"CLI_FOR", QStringLiteral("C")},
                                                            {"CONTA_DC", 1},
                                                            {"OFFICINA", QStringLiteral("T")}});
    e.causali.Unlock(0);
    // These are the quantities committed to the workshop before anything is invoiced. The sheet
    // uses 2 of A1, so 5 becomes 3; the coupon uses 1 of A2, so 4 becomes 3; deleting the invoices
    // must lead back to 5 and 4.
    modifica(e.articoli, 1, {{"IMPE_PROD", 5}});
    modifica(e.articoli, 2, {{"IMPE_PROD", 4}});
    e.articoli.Unlock(0);
    const QDate il(2025, 3, 1);
    const uint32_t scheda = aggiungi(
        officina,
        {{"NUMERO", 15}, {"DATA", il}, {"CODCAUSA", 1}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("A")}});
    aggiungi(offmov, {{"NUMERO", 15},
                      {"DATA", il},
                      {"CODCAUSA", 1},
                      {"TIPO", QStringLiteral("A")},
                      {"ARTICOLO", QStringLiteral("A1")},
                      {"QTA", 2}});
    // A ".8" line of the sheet is no part for the invoice, even when an
    // article bears that code.
    const uint32_t bolli = aggiungi(e.articoli, {{"CODICE", QStringLiteral(".8")}, {"IMPE_PROD", 6}});
    e.articoli.Unlock(0);
    aggiungi(offmov, {{"NUMERO", 15},
                      {"DATA", il},
                      {"CODCAUSA", 1},
                      {"TIPO", QStringLiteral("A")},
                      {"ARTICOLO", QStringLiteral(".8")},
                      {"QTA", 1}});
    // The coupon starts in state "L" with account 0/0, belonging to no customer. Collecting it has
    // to write the customer 1/7 as well as the state, and the deletion has to return it to "L".
    const uint32_t coupon =
        aggiungi(tagliand, {{"NUMERO", 8}, {"DATA", il}, {"STATO", QStringLiteral("L")}, {"MMCC", 0}, {"SSSS", 0}});
    aggiungi(
        taglidet,
        {{"NUMERO", 8}, {"DATA", il}, {"TIPO", QStringLiteral("A")}, {"ARTICOLO", QStringLiteral("A2")}, {"QTA", 1}});
    const uint32_t contratto = aggiungi(contratt, {{"NUMERO", 3}, {"DATA", QDate(2025, 2, 1)}, {"CODCAUSA", 1}});
    for (Tabella *t : {&officina, &offmov, &tagliand, &taglidet, &contratt})
        t->Unlock(0);

    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    // The closure refreshes, moves to the record and returns the text as a std::string, which
    // GoogleTest prints readably. It leaves the table on that record, a position that the date
    // checks further down rely on.
    auto testo = [&](Tabella &t, uint32_t r, const char *campo) {
        t.Refresh();
        t.Go(r);
        return t.GetTrimString(campo).toStdString();
    };
    auto ultimo = [&] { return p.servizi.prompts.texts().last().toStdString(); };

    // Refusals: no such sheet, no such contract.
    nuova(d, scheda_causale);
    d.testata.pagamento = int(e.contanti);
    d.testata.n_lavoffic = 99;
    riga(d, "A1", 2, 9.5);
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(ultimo(), "ATTENZIONE ! Selezionare il n° Scheda Officina");
    EXPECT_EQ(c.campo_errore, QStringLiteral("AE_N_LAVOFFIC"));
    // One refusal is put right and the next one is provoked: sheet 15 exists, so the save now gets
    // as far as contract 77, which does not. Both attempts use the same form, which shows that a
    // refusal leaves the document ready for another try.
    d.testata.n_lavoffic = 15;
    d.testata.ncontra = 77;
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(ultimo(), "ATTENZIONE ! Selezionare il n° contratto in modo corretto");
    EXPECT_TRUE(p.di(e.fatture, 121).empty());

    // The sheet and the contract taken by invoice 121.
    d.testata.ncontra = 3;
    d.testata.dcontra = QDate(2025, 2, 1);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(c.numero, 121);
    EXPECT_EQ(testo(officina, scheda, "STATO"), "F");
    EXPECT_DOUBLE_EQ(p.valore(officina, scheda, "NUMDOC"), 121);
    // The sheet stores the date of the invoice beside its number, 10.03.2025, not its own date of
    // 01.03. The commitment on the ".8" article stays at 6 while A1 drops by the 2 pieces on the
    // sheet.
    EXPECT_EQ(officina.GetDate("DATADOC"), QDate(2025, 3, 10));
    EXPECT_DOUBLE_EQ(p.valore(e.articoli, 1, "IMPE_PROD"), 3);
    EXPECT_DOUBLE_EQ(p.valore(e.articoli, bolli, "IMPE_PROD"), 6);
    EXPECT_EQ(testo(contratt, contratto, "STATO"), "F");
    EXPECT_DOUBLE_EQ(p.valore(contratt, contratto, "NUMFAT"), 121);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("CAUFAT"), scheda_causale);

    // The same sheet again: refused, nothing taken twice.
    nuova(d, scheda_causale);
    // The sheet is now in state "F", so it no longer counts as free and gives the same message as
    // a sheet that does not exist. The commitment staying at 3 shows that the refusal came before
    // any part was taken off.
    d.testata.pagamento = int(e.contanti);
    d.testata.n_lavoffic = 15;
    riga(d, "A1", 1, 9.5);
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(ultimo(), "ATTENZIONE ! Selezionare il n° Scheda Officina");
    EXPECT_DOUBLE_EQ(p.valore(e.articoli, 1, "IMPE_PROD"), 3);

    // A coupon collected for the customer by invoice 122.
    nuova(d, tagliando_causale);
    d.testata.pagamento = int(e.contanti);
    d.testata.n_lavoffic = 8;
    riga(d, "A2", 1, 20);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(c.numero, 122);
    EXPECT_EQ(testo(tagliand, coupon, "STATO"), "R");
    EXPECT_EQ(testo(tagliand, coupon, "TDOC"), "F");
    EXPECT_DOUBLE_EQ(p.valore(tagliand, coupon, "NDOC"), 122);
    EXPECT_DOUBLE_EQ(tagliand.GetDouble("MMCC"), 1);
    EXPECT_DOUBLE_EQ(tagliand.GetDouble("SSSS"), 7);
    EXPECT_DOUBLE_EQ(p.valore(e.articoli, 2, "IMPE_PROD"), 3);

    // Deleting both gives everything back.
    for (int n : {121, 122}) {
        // The form is cleared before each load, so nothing of the document handled before is left
        // in it. Elimina works on the invoice the form holds; loading therefore has to succeed
        // first, which is why the step is asserted.
        d.Nuovo();
        ASSERT_TRUE(d.Carica_record(p.testata(n)));
        ASSERT_TRUE(c.Elimina()) << p.servizi.prompts.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(testo(officina, scheda, "STATO"), "A");
    EXPECT_DOUBLE_EQ(p.valore(officina, scheda, "NUMDOC"), 0);
    // Giving the sheet back means clearing the link too: state "A", number 0 and an empty date. If
    // the number stayed, the sheet would look free and still point at an invoice that is gone.
    EXPECT_FALSE(officina.GetDate("DATADOC").isValid());
    EXPECT_DOUBLE_EQ(p.valore(e.articoli, 1, "IMPE_PROD"), 5);
    EXPECT_EQ(testo(tagliand, coupon, "STATO"), "L");
    EXPECT_DOUBLE_EQ(p.valore(tagliand, coupon, "NDOC"), 0);
    EXPECT_DOUBLE_EQ(p.valore(e.articoli, 2, "IMPE_PROD"), 4);
    EXPECT_EQ(testo(contratt, contratto, "STATO"), "");
    EXPECT_DOUBLE_EQ(p.valore(contratt, contratto, "NUMFAT"), 0);
}

// Numbering: the counter's next number, a typed number beyond the counter,
// a free gap, a taken number and the date order.
TEST(ConfermaFatture, NumbersFollowTheCounterAndTheDates)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    // 119 on 01.03 and 121 on 20.03 stored; the counter says 121.
    e.salva_fattura(119, QDate(2025, 3, 1), e.fattura, "F", 1, {});
    e.salva_fattura(121, QDate(2025, 3, 20), e.fattura, "F", 1, {});
    // The counter is set by hand because the two headers above are stored directly, without the
    // confirmation that would have moved it. With 119 and 121 present and the counter at 121,
    // number 120 is a gap and 122 is the next automatic number.
    modifica(e.tab_auv, 1, {{"AU_NUM1", 121}});
    e.tab_auv.Unlock(0);
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    struct Caso
    {
        int numero;
        QDate data;
        bool ok;
        const char *messaggio;
    };
    // A numero of 0 asks for the automatic number. Typing 122 is refused even though it would come
    // next, as it is above the counter. 120 fits between 01.03 and 20.03, so the 25th is too late
    // and the 10th is accepted. The automatic 122 must not be dated before 121, so the 5th fails
    // and the 25th passes.
    const Caso casi[] = {
        {122, QDate(2025, 3, 25), false, "ATTENZIONE ! N° Documento maggiore di quello esistente in tabella"},
        {119, QDate(2025, 3, 10), false, "ATTENZIONE !\n\nNumero Documento già presente in archivio."},
        {120, QDate(2025, 3, 25), false, "Numero e data non sono consecutivi ai documenti già inseriti."},
        {0, QDate(2025, 3, 5), false, "Numero e data non sono consecutivi ai documenti già inseriti."},
        {120, QDate(2025, 3, 10), true, nullptr},
        {0, QDate(2025, 3, 25), true, nullptr},
    };
    for (const Caso &x : casi) {
        SCOPED_TRACE(x.numero);
        nuova(d, e.fattura);
        d.testata.numero = x.numero;
        d.testata.data = x.data;
        d.testata.pagamento = int(e.contanti);
        riga(d, "A1", 1, 10);
        // Prompts are cleared after the document is filled in and before the save, so the texts
        // read below come from this Salva alone. Without this, a message of an earlier case could
        // satisfy the next one.
        p.servizi.prompts.calls.clear();
        EXPECT_EQ(c.Salva(), x.ok);
        const QString testi = p.servizi.prompts.texts().join(u'|');
        if (x.messaggio) {
            EXPECT_TRUE(testi.contains(QString::fromUtf8(x.messaggio))) << testi.toStdString();
        }
    }
    // The typed 120 left the counter; the automatic one took 122.
    EXPECT_GT(p.testata(120), 0u);
    EXPECT_GT(p.testata(122), 0u);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 122);
}

// A stored invoice changed: each stored line reversed with its stored
// values, the new version applied, side records rebuilt; then deleted
// with every effect reversed and the number given back.
TEST(ConfermaFatture, ChangeReversesAndDeletionGivesTheNumberBack)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    fatturaTipo(d, e);
    ASSERT_TRUE(c.Salva());
    // The header's record number is kept because a change must rewrite this record in place. It
    // serves to load the invoice twice and to check after the change that number 121 is still
    // found at the same record.
    const uint32_t t = p.testata(121);

    // A1 down to 4, A2 removed, A4 added. By hand: A1 38.00 - 10 % = 34.20
    // (VAT 7.52), A4 100.00 - 10 % = 90.00 exempt, above the stamp limit:
    // stamp 2.00. Total 34.20 + 7.52 + 90.00 + 2.00 = 133.72.
    ASSERT_TRUE(d.Carica_record(t));
    ASSERT_FALSE(d.Sola_lettura());
    cambiaRiga(d, "A1", "QTA", 4);
    // Removing a line takes fixed steps: move to it, call Importo_dettaglio with '-' while the
    // line still holds its values, then mark it ELIMINATO and commit. The same sequence is used
    // wherever these tests drop a line.
    vaiRiga(d, "A2");
    d.Importo_dettaglio('-', false);
    d.Buffer().ReplaceDouble("ELIMINATO", 1);
    d.Buffer().Commit();
    riga(d, "A4", 1, 100);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p.testata(121), t);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "TGEN"), 133.72);
    // The change first gives back the 10 pieces stored for A1 and then takes 4, so 20 - 4 = 16
    // remain; taking 4 off the 10 left before would give 6. A2 returns to 5 because its line is
    // gone, and A4 loses the piece just added, from 3 to 2.
    EXPECT_DOUBLE_EQ(p.giacenza(1), 16);
    EXPECT_DOUBLE_EQ(p.giacenza(2), 5);
    EXPECT_DOUBLE_EQ(p.giacenza(p.a4), 2);
    EXPECT_EQ(p.riga(121, "A2"), 0u);
    EXPECT_GT(p.riga(121, ".9"), 0u);
    // The three lines are A1, A4 and the stamp line ".9", which appears only now: the first
    // version had no exempt goods. The accounting record is still a single one, rewritten and not
    // added to.
    EXPECT_EQ(p.di(e.fatmov, 121).size(), 3u);
    EXPECT_EQ(p.di(e.totfat, 121).size(), 1u);
    // Net 124.20 (34.20 + 90.00) in place of 136.80.
    EXPECT_DOUBLE_EQ(p.valore(p.clstofat, 1, "MAR_1"), 124.20);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 121);

    // Deleted: stock, turnover and the counter back; no record left.
    ASSERT_TRUE(d.Carica_record(t));
    ASSERT_TRUE(c.Elimina());
    EXPECT_DOUBLE_EQ(p.giacenza(1), 20);
    EXPECT_DOUBLE_EQ(p.giacenza(2), 5);
    EXPECT_DOUBLE_EQ(p.giacenza(p.a4), 3);
    EXPECT_DOUBLE_EQ(p.valore(p.clstofat, 1, "MAR_1"), 0);
    for (Tabella *tab : {&e.fatture, &e.fatmov, &e.fatalt, &e.totfat, &p.effetti, &p.maturato})
        EXPECT_TRUE(p.di(*tab, 121).empty()) << tab->TableName().toStdString();
    // The counter goes back from 121 to 120 because the deleted invoice was the last one numbered,
    // so the next save can use 121 again.
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 120);
}

// The deletion locks only the invoice's own balance-register row: another
// row held elsewhere stops nothing.
TEST(ConfermaFatture, TheDeletionLocksOnlyItsBalanceRow)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Tabella fatest{QStringLiteral("FATEST")};
    apriTabella(fatest, fatest.Nome());
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    c.opzioni.fatest = true;
    fatturaTipo(d, e);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(p.di(fatest, 121).size(), 1u);
    // A second row of the register, unrelated to the invoice, is added only to be locked.
    // Unlock(0) then frees the fixture's own handle, as the lock has to be held by the other one.
    const uint32_t altra = aggiungi(fatest, {{"NUMERO", 5}});
    fatest.Unlock(0);
    // A separate Table opened on the same file plays the part of another workstation: its lock
    // stands against the handles the deletion uses, although both are in one process.
    Table altrove;
    altrove.Open(p.area.anno() / "FATEST.DBF");
    ASSERT_TRUE(altrove.Rlock(altra));
    // The hook that supplies the wait for a busy lock is global, so the old one is kept and put
    // back straight after the deletion. The replacement is built with 0, which keeps a deletion
    // that meets the foreign lock from holding up the test. The result is checked with EXPECT so
    // that the lines that restore and unlock still run.
    const auto finestra = Ganci_lib().finestra_blocco;
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(0); };
    ASSERT_TRUE(d.Carica_record(p.testata(121)));
    EXPECT_TRUE(c.Elimina()) << p.servizi.prompts.texts().join(u'|').toStdString();
    Ganci_lib().finestra_blocco = finestra;
    altrove.Unlock(0);
    altrove.Close();
    EXPECT_TRUE(p.di(fatest, 121).empty());
    EXPECT_TRUE(p.di(e.fatture, 121).empty());
}

// The deletion locks no table the invoice has no record in: the extra-data
// table without its FATALT record, the packaging lines without a packaging
// movement, the hand-over records without one of its own, the customers'
// turnover for a causal with no series; a record of them held elsewhere
// stops nothing.
TEST(ConfermaFatture, TheDeletionLocksNoTableTheInvoiceHasNothingIn)
{
    // Each pass builds a fresh fixture and holds a foreign record in one table, so a failure names
    // the table that was locked without need. Three of the files are kept per year; the customers'
    // turnover lies in the company's directory and is keyed by account.
    for (const char *nome : {"FATALT", "IMBDET", "TOTFAT", "CLSTOFAT"}) {
        SCOPED_TRACE(nome);
        Conferma_prova p;
        Dati_fattura &e = p.e;
        Imballi_prova im(e);
        // The turnover: an invoice of a causal that posts none.
        const bool fatturato = QLatin1String(nome) == u"CLSTOFAT";
        if (fatturato) {
            modifica(e.causali, e.fattura, {{"FATTURATO1", QString()}});
            e.causali.Unlock(0);
        }
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        conImballi(d, c);
        // The document is chosen to leave the side tables empty. A4 at 50.00 is exempt but under
        // 77.47, so there is no stamp and no extra data, and A4 names no packaging code, so no
        // movement is written. The two asserts after the save confirm this before the locks are
        // tried.
        nuova(d, e.fattura);
        d.testata.pagamento = int(e.contanti);
        riga(d, "A4", 1, 50);
        ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
        ASSERT_TRUE(p.di(e.fatalt, 121).empty());
        ASSERT_TRUE(im.righe(121).empty());
        Tabella clstofat{QStringLiteral("CLSTOFAT")};
        apriTabella(clstofat, clstofat.Nome());
        const std::map<QString, Tabella *> tabelle{{QStringLiteral("FATALT"), &e.fatalt},
                                                   {QStringLiteral("IMBDET"), &im.imbdet},
                                                   {QStringLiteral("TOTFAT"), &e.totfat},
                                                   {QStringLiteral("CLSTOFAT"), &clstofat}};
        Tabella &tabella = *tabelle.at(QString::fromLatin1(nome));
        // The foreign record gets a key that cannot match the invoice: number 5 instead of 121, or
        // account group 5 in the turnover table, which has no document number to go by.
        const uint32_t altra = aggiungi(tabella, fatturato ? Valori{{"MMCC", 5}} : Valori{{"NUMERO", 5}});
        tabella.Unlock(0);
        Table altrove;
        // Both the directory and the name depend on the table. The handle is opened directly on
        // the file, not through the fixture, so its lock counts as someone else's.
        altrove.Open((fatturato ? p.area.ditta : p.area.anno()) / (std::string(nome) + ".DBF"));
        ASSERT_TRUE(altrove.Rlock(altra));
        const auto finestra = Ganci_lib().finestra_blocco;
        Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(0); };
        ASSERT_TRUE(d.Carica_record(p.testata(121)));
        EXPECT_TRUE(c.Elimina()) << p.servizi.prompts.texts().join(u'|').toStdString();
        Ganci_lib().finestra_blocco = finestra;
        altrove.Unlock(0);
        altrove.Close();
        EXPECT_TRUE(p.di(e.fatture, 121).empty());
    }
}

// Deleting a deferred invoice gives its transport documents back to
// invoicing (state "E", no invoice number or date) in the deletion's own
// bracket, under its locks; while another workstation holds one the
// deletion is refused, naming it; a transport document of another invoice
// with the same number is left alone.
TEST(ConfermaFatture, DeletingADeferredInvoiceGivesItsTransportDocumentsBack)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    const uint32_t differita = aggiungi(e.causali, {{"DESC", QStringLiteral("FATTURA DIFFERITA")},
                                                    {"TIPO", QStringLiteral("R")},
                                                    {"CLI_FOR", QStringLiteral("C")},
                                                    {"CONTA_DC", 1},
                                                    {"MODULO", QStringLiteral("FATTURA")}});
    e.causali.Unlock(0);
    // The invoice takes its line from document 40; 41 and 43 name it too,
    // 42 names an invoice 121 of the year before.
    Tabella bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")};
    apriTabella(bolle, bolle.Nome());
    apriTabella(bolmov, bolmov.Nome());
    // Document 40 starts in state "E", open for invoicing, and has a real line to take over. Its
    // customer 1/7 is the one the invoice is made out to. The other documents are added later
    // without lines, as they serve only the deletion.
    const uint32_t b40 = aggiungi(bolle, {{"NUMERO", 40},
                                          {"DATA", QDate(2025, 3, 3)},
                                          {"CODCAUSA", double(e.ddt)},
                                          {"MMCC", 1},
                                          {"SSSS", 7},
                                          {"PAGAMENTO", double(e.contanti)},
                                          {"STATO", QStringLiteral("E")}});
    aggiungi(bolmov, {{"NUMERO", 40},
                      {"DATA", QDate(2025, 3, 3)},
                      {"CODCAUSA", double(e.ddt)},
                      {"TIPO", QStringLiteral("A")},
                      {"ARTICOLO", QStringLiteral("A1")},
                      {"UM", QStringLiteral("PZ")},
                      {"IVA", QStringLiteral("22")},
                      {"QTA", 2},
                      {"PREZZO", 10},
                      {"IMPORTO", 20}});
    bolle.Unlock(0);
    bolmov.Unlock(0);
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    nuova(d, differita);
    d.testata.pagamento = int(e.contanti);
    // This fills the form from document 40 and its line, so no line is entered by hand. The save
    // then marks that document "F" with number 121 and the invoice date, which is the state the
    // first check on the four documents expects.
    ASSERT_TRUE(Preleva_ddt_fattura(d, bolle, bolmov, b40)) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(c.numero, 121);
    // Such a document is stored as already invoiced, without going through a save. Number and date
    // together point to the invoice: document 42 also says 121 but is dated 2024, so a search by
    // number alone would wrongly free it.
    auto ddt = [&](int numero, int giorno, const QDate &datafat) {
        return aggiungi(bolle, {{"NUMERO", numero},
                                {"DATA", QDate(2025, 3, giorno)},
                                {"STATO", QStringLiteral("F")},
                                {"NUMFAT", 121},
                                {"DATAFAT", datafat}});
    };
    const uint32_t b41 = ddt(41, 4, QDate(2025, 3, 10)), altra_fattura = ddt(42, 4, QDate(2024, 3, 10)),
                   b43 = ddt(43, 5, QDate(2025, 3, 10));
    bolle.Unlock(0);
    Tabella altra_stazione{QStringLiteral("BOLLE")};
    apriTabella(altra_stazione, altra_stazione.Nome());
    ASSERT_TRUE(altra_stazione.Rlock(b43));
    const auto finestra = Ganci_lib().finestra_blocco;
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(0); };

    // One of its documents held elsewhere: the deletion is refused, naming
    // it, and nothing moves.
    auto stati = [&](std::initializer_list<std::tuple<uint32_t, const char *, int, QDate>> attesi) {
        // Refresh comes first because the deletion writes through other handles. A number of 0
        // with a null date stands for a document open again; the record number printed on failure
        // tells which of the four is wrong.
        bolle.Refresh();
        for (auto [r, stato, numfat, datafat] : attesi) {
            bolle.Go(r);
            EXPECT_EQ(bolle.GetTrimString("STATO"), QString::fromLatin1(stato)) << r;
            EXPECT_EQ(bolle.GetLong("NUMFAT"), numfat) << r;
            EXPECT_EQ(bolle.GetDate("DATAFAT"), datafat) << r;
        }
    };
    ASSERT_TRUE(d.Carica_record(c.record));
    p.servizi.prompts.calls.clear();
    // The held document is the last of the three that belong to the invoice. Documents 40 and 41
    // must still be untouched afterwards, so the deletion has to gather its locks before it
    // writes, or undo what it wrote. The lock on 40 must be gone as well, or the refusal would
    // block others.
    EXPECT_FALSE(c.Elimina());
    EXPECT_EQ(
        p.servizi.prompts.texts(),
        QStringList{QStringLiteral("ATTENZIONE !\n\nNon è stato possibile ripristinare il DDT n° 43 del 05.03.2025")});
    EXPECT_EQ(p.testata(121), c.record);
    stati({{b40, "F", 121, QDate(2025, 3, 10)},
           {b41, "F", 121, QDate(2025, 3, 10)},
           {altra_fattura, "F", 121, QDate(2024, 3, 10)},
           {b43, "F", 121, QDate(2025, 3, 10)}});
    EXPECT_FALSE(bolle.Locked(b40));

    // Free again: the deletion gives back every document of this invoice in
    // its own bracket; the other invoice's stays.
    altra_stazione.Unlock(b43);
    ASSERT_TRUE(d.Carica_record(c.record));
    p.servizi.prompts.calls.clear();
    QStringList testi_stato;
    c.stato = [&](const QString &t) { testi_stato << t; };
    // The result is stored first and asserted only after the callback and the lock hook are reset.
    // The callback refers to the local list of texts, and the hook is global; neither may stay in
    // place if the test stops at the ASSERT.
    const bool eliminata = c.Elimina();
    c.stato = nullptr;
    Ganci_lib().finestra_blocco = finestra;
    ASSERT_TRUE(eliminata) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(testi_stato, QStringList{QStringLiteral(" Ripristino STATO DDT FATTURATI in corso")});
    EXPECT_TRUE(p.servizi.prompts.texts().isEmpty());
    EXPECT_EQ(p.testata(121), 0u);
    stati({{b40, "E", 0, QDate()},
           {b41, "E", 0, QDate()},
           {altra_fattura, "F", 121, QDate(2024, 3, 10)},
           {b43, "E", 0, QDate()}});
    EXPECT_FALSE(bolle.Locked(b40));
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

// A stamp typed by hand where the stamp rule applies (2.00 above 77.47 of
// exempt taxable). By hand:
//   taxed A1 10 x 9.50 = 95.00 + VAT 20.90 = 115.90, nothing subject to the
//     stamp: "SI" 2.00 is asked about; "No" saves nothing, "Si" charges it:
//     117.90;
//   exempt A4 1 x 100.00, above the threshold, 4.00 typed: "Calcolato" gives
//     2.00 (102.00); "Manuale" and "Si" 4.00 (104.00); "Manuale" and "No"
//     declares 4.00 and charges nothing (100.00); 2.00 typed asks nothing.
TEST(ConfermaFatture, AStampTypedByHandIsAskedAbout)
{
    const QString sotto = QStringLiteral("ATTENZIONE !\n\nBollo Virtuale impostato manualmente € 2,00\n\nSi sta "
                                         "applicando il Bollo Virtuale ad un documento che non\nprevede tale "
                                         "assegnazione.\n\nSi è sicuri ?");
    const QString quale = QStringLiteral("ATTENZIONE !\n\nBollo Virtuale impostato manualmente € 4,00\nBollo Virtuale "
                                         "calcolato € 2,00\n\nQuale importo Bollo applicare al Documento ?");
    const QString cliente =
        QStringLiteral("ATTENZIONE !\n\nSi vuole applicare al Cliente l'importo del Bollo Virtuale impostato ?");
    // risposte holds the answers in the order the questions come up, and domande the exact texts
    // expected. The last three figures are kept apart because the amount charged on the line and
    // the amount declared in the extra data can differ.
    struct Caso
    {
        const char *nome;
        const char *articolo;
        double prezzo, qta, manuale;
        std::vector<int> risposte;
        QStringList domande;
        bool salvata;
        double riga_bollo, totale, bollo_dichiarato;
    };
    // The answers are button positions, and their meaning depends on the question. In the first
    // question 1 is "No" and 2 is "Si"; in the choice of amount 1 is "Calcolato" and 2 is
    // "Manuale"; in the question about charging the customer 1 is "Si" and 2 is "No". Hence {2, 2}
    // means typed amount, not charged.
    const Caso casi[] = {
        {"taxed, refused", "A1", 9.5, 10, 2, {1}, {sotto}, false, 0, 0, 0},
        {"taxed, confirmed", "A1", 9.5, 10, 2, {2}, {sotto}, true, 2, 117.90, 2},
        {"exempt, computed", "A4", 100, 1, 4, {1}, {quale}, true, 2, 102.00, 2},
        {"exempt, typed and charged", "A4", 100, 1, 4, {2, 1}, {quale, cliente}, true, 4, 104.00, 4},
        {"exempt, typed not charged", "A4", 100, 1, 4, {2, 2}, {quale, cliente}, true, 0, 100.00, 4},
        {"exempt, typed as computed", "A4", 100, 1, 2, {}, {}, true, 2, 102.00, 2},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Conferma_prova p;
        Dati_fattura &e = p.e;
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        nuova(d, e.fattura);
        d.testata.pagamento = int(e.contanti);
        d.testata.bollo_vir = 1;
        d.testata.bollo_imp = k.manuale;
        riga(d, k.articolo, k.qta, k.prezzo);
        p.servizi.prompts.answers.assign(k.risposte.begin(), k.risposte.end());
        EXPECT_EQ(c.Salva(), k.salvata) << p.servizi.prompts.texts().join(u'|').toStdString();
        // Comparing the whole list also proves that nothing else was asked. For 2.00 typed on the
        // exempt goods the list is empty, since the typed amount and the computed one agree.
        EXPECT_EQ(p.servizi.prompts.texts(), k.domande);
        if (!k.salvata) {
            EXPECT_EQ(c.campo_errore, QStringLiteral("AE_BOLLO_IMP"));
            EXPECT_TRUE(p.di(e.fatture, 121).empty());
            EXPECT_TRUE(p.di(e.fatmov, 121).empty());
            continue;
        }
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, p.testata(121), "TGEN"), k.totale);
        const uint32_t bollo = p.riga(121, ".9");
        // The stamp line has to exist exactly when something is charged. In the case typed but not
        // charged there is no ".9" line and the total stays at 100.00, yet the extra data below
        // still declares 4.00.
        EXPECT_EQ(bollo > 0, k.riga_bollo > 0);
        if (bollo > 0) {
            EXPECT_DOUBLE_EQ(p.valore(e.fatmov, bollo, "IMPORTO"), k.riga_bollo);
        }
        const auto alt = p.di(e.fatalt, 121);
        ASSERT_EQ(alt.size(), 1u);
        EXPECT_DOUBLE_EQ(p.valore(e.fatalt, alt[0], "BOLLO_VIR"), 1);
        EXPECT_DOUBLE_EQ(p.valore(e.fatalt, alt[0], "BOLLO_IMP"), k.bollo_dichiarato);
    }
}

// The stamp the check set (A4 100.00 exempt, over the 77.47 threshold:
// 2.00) stays on the document when a later check refuses the save (a down
// payment of 500.00 over the 102.00 payable); the next save, the stamp now
// the one set, asks nothing.
TEST(ConfermaFatture, TheStampSetStaysWhenALaterCheckRefuses)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    nuova(d, e.fattura);
    d.testata.pagamento = int(e.ricevute);
    // The oversized down payment serves to make the save fail at a check that comes after the
    // stamp has been set. The single prompt shows that the stamp itself raised no question.
    d.testata.acconto = 500;
    riga(d, "A4", 1, 100);
    EXPECT_FALSE(c.Salva());
    ASSERT_EQ(p.servizi.prompts.texts().size(), 1);
    EXPECT_TRUE(p.servizi.prompts.texts()[0].contains(QStringLiteral("Importo Acconto superiore")));
    // The refused save has changed the form: the stamp fields hold 1 and 2.00 although nobody
    // typed them. On the next attempt they look like a stamp entered by hand, and no question
    // follows because 2.00 equals the computed amount.
    EXPECT_EQ(d.testata.bollo_vir, 1);
    EXPECT_DOUBLE_EQ(d.testata.bollo_imp, 2);
    p.servizi.prompts.calls.clear();
    d.testata.acconto = 0;
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(p.servizi.prompts.texts().isEmpty());
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, p.testata(121), "TGEN"), 102.00);
}

// The stamp line (A4 100.00 exempt, over 77.47: 2.00) takes its VAT code
// through the customer's code and charges its VAT: ESENZ_CLI at 22 % makes
// the stamp 2.00 + 0.44 = 2.44 of the payable (102.44), a customer with an
// exemption of its own keeps it exempt (102.00).
TEST(ConfermaFatture, TheStampLineTakesTheCustomersCodeAndItsVat)
{
    // iva_cliente is the customer's own exemption code, blank for none, and iva_riga is the code
    // that must end up on the stamp line. The third row shows which one wins: the general code is
    // "22" but the customer's E15 takes its place.
    struct Caso
    {
        const char *nome, *esenz, *iva_cliente, *iva_riga;
        double totale;
        const char *a_pagare;
    } casi[] = {
        {"exempt stamp code", "E15", "", "E15", 102.00, "102,00"},
        {"stamp code with a rate", "22", "", "22", 102.44, "102,44"},
        {"customer's exemption", "22", "E15", "E15", 102.00, "102,00"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Conferma_prova p;
        Dati_fattura &e = p.e;
        modifica(e.tab_mag, 1, {{"ESENZ_CLI", QString::fromLatin1(k.esenz)}});
        e.tab_mag.Unlock(0);
        modifica(e.clienti, 1, {{"IVA_AGE", QString::fromLatin1(k.iva_cliente)}});
        e.clienti.Unlock(0);
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        nuova(d, e.fattura);
        d.testata.pagamento = int(e.ricevute);
        // The down payment of 500.00 is a probe. The refusal quotes the net payable, so the figure
        // used by the check can be read before anything is saved and later compared with the
        // stored total.
        d.testata.acconto = 500;
        riga(d, "A4", 1, 100);
        EXPECT_FALSE(c.Salva());
        ASSERT_EQ(p.servizi.prompts.texts().size(), 1);
        const QString testo = p.servizi.prompts.texts()[0];
        const QString netto = QStringLiteral("Netto a Pagare del Documento : ");
        ASSERT_TRUE(testo.contains(netto)) << testo.toStdString();
        // The amount is cut out between the end of the label and the end of its line, then
        // trimmed. It is compared as text in the Italian form, with a comma, so 102.44 is looked
        // for as "102,44".
        const qsizetype da = testo.indexOf(netto) + netto.size();
        EXPECT_EQ(testo.mid(da, testo.indexOf(u'\n', da) - da).trimmed(), QString::fromLatin1(k.a_pagare));

        p.servizi.prompts.calls.clear();
        d.testata.acconto = 0;
        ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
        // The stored total must equal the figure quoted in the refusal: 100.00 + 2.00 + 0.44 where
        // the stamp is taxed at 22 %. The line itself keeps 2.00 without the VAT, as checked
        // below.
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, p.testata(121), "TGEN"), k.totale);
        const uint32_t bollo = p.riga(121, ".9");
        ASSERT_GT(bollo, 0u);
        EXPECT_DOUBLE_EQ(p.valore(e.fatmov, bollo, "IMPORTO"), 2);
        e.fatmov.Go(bollo);
        EXPECT_EQ(e.fatmov.GetTrimString("IVA"), QString::fromLatin1(k.iva_riga));
    }
}

// The eco contribution comes before the stamp. Its 0.30 under an exempt
// code that counts for the stamp lifts A4 77.40 (not above 77.47) to a base
// of 77.70, so the save adds the 2.00 stamp (77.70 + 2.00 = 79.70). An eco
// code missing from the VAT table stops the save before the stamp typed by
// hand (4.00 on a base of 100.30) is asked about.
TEST(ConfermaFatture, TheEcoContributionComesBeforeTheStamp)
{
    struct Caso
    {
        const char *nome, *iva_eco;
        double prezzo, manuale;
        QStringList domande;
        double totale;
    } casi[] = {
        {"eco lifts the stamp base", "E10", 77.40, 0, {}, 79.70},
        {"eco code missing",
         "X99",
         100,
         4,
         {QStringLiteral("ATTENZIONE !\n\nCodice Iva X99 per ECO CONTRIBUTO inesistente in TABELLA IVA")},
         0},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Conferma_prova p;
        Dati_fattura &e = p.e;
        Tabella artvar;
        apriTabella(artvar, QStringLiteral("ARTVAR"));
        // The ALIQUOTA field of this variant holds the VAT code given to the eco contribution;
        // with "X99" it names a code that the VAT table does not have. The handle is closed before
        // the form opens, so it holds nothing when the save reads the record.
        aggiungi(artvar, {{"CODICE", QStringLiteral("ECO")},
                          {"DESC", QStringLiteral("CONTRIBUTO AMBIENTALE")},
                          {"ALIQUOTA", QString::fromLatin1(k.iva_eco)},
                          {"PREZZO", 0.15}});
        artvar.Close();
        modifica(e.tab_mag, 1, {{"CODICEECO", QStringLiteral("ECO")}});
        e.tab_mag.Unlock(0);
        modifica(e.clienti, 1, {{"GRUPPO", QStringLiteral("EC")}});
        e.clienti.Unlock(0);
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        nuova(d, e.fattura);
        d.testata.pagamento = int(e.ricevute);
        d.testata.bollo_vir = k.manuale > 0 ? 1 : 0;
        d.testata.bollo_imp = k.manuale;
        riga(d, "A4", 1, k.prezzo);
        // The contribution is written straight into the only line of the buffer, so GoTop is
        // enough to reach it. The 0.30 is what counts in the sums: 77.40 + 0.30 = 77.70, just past
        // the threshold of 77.47, which 77.40 alone would not reach.
        Tabella &b = d.Buffer();
        b.GoTop();
        b.ReplaceDouble("IMPOECO", 0.30);
        b.Commit();
        const bool salvata = c.Salva();
        EXPECT_EQ(p.servizi.prompts.texts(), k.domande) << p.servizi.prompts.texts().join(u'|').toStdString();
        // A total of 0 marks the row that must be refused. Its list of questions holds only the
        // message on the VAT code, which shows that the typed stamp of 4.00 was not asked about.
        if (k.totale == 0) {
            EXPECT_FALSE(salvata);
            EXPECT_TRUE(p.di(e.fatture, 121).empty());
            continue;
        }
        ASSERT_TRUE(salvata);
        EXPECT_GT(p.riga(121, ".7"), 0u);
        const uint32_t bollo = p.riga(121, ".9");
        ASSERT_GT(bollo, 0u);
        EXPECT_DOUBLE_EQ(p.valore(e.fatmov, bollo, "IMPORTO"), 2);
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, p.testata(121), "TGEN"), k.totale);
    }
}

// A causal posting to accounts needs the giro account of split-payment VAT
// (TAB_AGG TA_MMCCSPL/TA_SSSSSPL) in the chart for a split-payment invoice;
// an ordinary invoice does not.
TEST(ConfermaFatture, SplitPaymentPostedToAccountsNeedsItsGiroAccount)
{
    const QString manca = QStringLiteral("ATTENZIONE !\n\nCodice Contabile per il giroconto IVA art. 17-Ter DPR "
                                         "633/72\nnon specificato in Tabella di Aggancio");
    // The chart of accounts holds the single account 50/1, and the four split-payment rows
    // approach it step by step: nothing set, group without account, an account that is not in the
    // chart, and the right one. The last row leaves the account empty for ordinary VAT, where it
    // is not needed.
    struct Caso
    {
        const char *nome;
        int ssss_cliente;
        const char *articolo;
        int mmcc, ssss;
        bool salvata;
    } casi[] = {
        {"no account", 8, "A3", 0, 0, false},
        {"half an account", 8, "A3", 50, 0, false},
        {"not in the chart", 8, "A3", 50, 2, false},
        {"in the chart", 8, "A3", 50, 1, true},
        {"ordinary VAT, no account", 7, "A1", 0, 0, true},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Conferma_prova p;
        Dati_fattura &e = p.e;
        Tabella piacon{QStringLiteral("PIACON")};
        apriTabella(piacon, QStringLiteral("PIACON"));
        aggiungi(piacon, {{"PC_MMCC", 50}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("IVA SPLIT")}});
        modifica(p.tab_agg, 1, {{"TA_MMCCSPL", k.mmcc}, {"TA_SSSSSPL", k.ssss}});
        p.tab_agg.Unlock(0);
        // MERCI "S" makes the causal post to accounts, which brings the check into play. The
        // earlier split-payment test leaves this field as the fixture has it and saves without
        // setting up any giro account.
        modifica(e.causali, e.fattura, {{"MERCI", QStringLiteral("S")}});
        e.causali.Unlock(0);
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        nuova(d, e.fattura, 1, k.ssss_cliente);
        d.testata.pagamento = int(e.ricevute);
        riga(d, k.articolo, 2, 100);
        EXPECT_EQ(c.Salva(), k.salvata) << p.servizi.prompts.texts().join(u'|').toStdString();
        if (k.salvata) {
            EXPECT_EQ(p.testata(121) > 0, true);
            continue;
        }
        EXPECT_EQ(p.servizi.prompts.texts(), QStringList{manca});
        EXPECT_TRUE(p.di(e.fatture, 121).empty());
        EXPECT_TRUE(p.di(e.fatmov, 121).empty());
    }
}

// The stamp charges of the bank receipts go into the invoice as a ".8" line
// under TA_CODIVAB; a blank or unknown code refuses the save, where the
// preview leaves the line out. A down payment above the amount to pay is
// refused before the instalment charges are looked at.
TEST(ConfermaFatture, InstalmentStampsNeedTheirVatCode)
{
    // acconto has a default, so the rows that need no down payment can leave it out. The "ZZ" code
    // appears twice: alone it gives the message on the VAT code, and with 900.00 down it gives the
    // message on the down payment, which fixes the order of the two checks.
    struct Caso
    {
        const char *codice;
        bool salvata;
        const char *messaggio;
        double acconto = 0;
    } casi[] = {
        {"", false, "ATTENZIONE !\n\nCodice Iva  per BOLLI RIBA inesistente in TABELLA IVA"},
        {"ZZ", false, "ATTENZIONE !\n\nCodice Iva ZZ per BOLLI RIBA inesistente in TABELLA IVA"},
        {"ZZ", false, "Importo Acconto superiore al Netto a Pagare del Documento. Impossibile confermare.", 900},
        {"E15", true, ""},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.codice);
        Conferma_prova p;
        Dati_fattura &e = p.e;
        modifica(e.condpag, e.ricevute, {{"SPESE", 1}, {"BOLLI1", 1}, {"BOLLI2", 1}});
        e.condpag.Unlock(0);
        // The five stamp amounts are equal, so the result does not depend on which one applies to
        // an instalment of this size. Each of the two receipts costs 1.00, and the line has to
        // carry 2.00.
        modifica(p.tab_agg, 1,
                 {{"IMP_BOLLO1", 1.0},
                  {"IMP_BOLLO2", 1.0},
                  {"IMP_BOLLO3", 1.0},
                  {"IMP_BOLLO4", 1.0},
                  {"IMP_BOLLO5", 1.0},
                  {"TA_CODIVAB", QString::fromLatin1(k.codice)},
                  {"TA_MCBOLLI", 70},
                  {"TA_SSBOLLI", 3}});
        p.tab_agg.Unlock(0);
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        nuova(d, e.fattura);
        d.testata.pagamento = int(e.ricevute);
        // Two pieces at 100.00 plus 22 % VAT make 244.00, so 900.00 is well above anything
        // payable.
        d.testata.acconto = k.acconto;
        riga(d, "A1", 2, 100);
        // The preview shows the charge only with a known code.
        if (k.acconto == 0) {
            EXPECT_EQ(d.Totale_documento().bolli_rate, k.salvata ? 2.0 : 0.0);
        }
        EXPECT_EQ(c.Salva(), k.salvata) << p.servizi.prompts.texts().join(u'|').toStdString();
        if (!k.salvata) {
            ASSERT_FALSE(p.servizi.prompts.texts().isEmpty());
            // Only the end of the text is compared, because the row on the down payment gives just
            // the closing sentence of its message. The complete messages of the other rows pass
            // the same test.
            EXPECT_TRUE(p.servizi.prompts.texts().last().endsWith(QString::fromUtf8(k.messaggio)))
                << p.servizi.prompts.texts().last().toStdString();
            EXPECT_TRUE(p.di(e.fatture, 121).empty());
            continue;
        }
        // Two receipts of 1.00 each, exempt: the line carries 2.00.
        const uint32_t r = p.riga(121, ".8");
        ASSERT_GT(r, 0u);
        EXPECT_EQ(e.fatmov.GetTrimString("IVA"), QStringLiteral("E15"));
        EXPECT_DOUBLE_EQ(e.fatmov.GetDouble("IMPORTO"), 2.0);
    }
}

// With TAB_MAG NOTECLIFAT "F" the save shows the customer's sheet and then
// asks to go on; a sheet not shown asks nothing, and a credit note shows
// none.
TEST(ConfermaFatture, TheCustomersNotesAreShownBeforeTheSave)
{
    const QString domanda = QStringLiteral("Confermi il documento ?");
    struct Caso
    {
        // mostrata is what the callback answers, chiamata whether it has to be called at all. The
        // credit-note row has the first true and the second false: the sheet could be shown, but
        // the save must not ask for it.
        const char *nome;
        bool nota, mostrata;
        std::vector<int> risposte;
        bool chiamata, salvata;
        QStringList domande;
    } casi[] = {
        {"shown, Yes", false, true, {6}, true, true, {domanda}},
        {"shown, No", false, true, {7}, true, false, {domanda}},
        {"nothing to show", false, false, {}, true, true, {}},
        {"credit note", true, true, {}, false, true, {}},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Conferma_prova p;
        Dati_fattura &e = p.e;
        // The setting is written as "xf" to show that the letter counts in lower case and among
        // other letters. A comparison with "F" alone would miss it.
        modifica(e.tab_mag, 1, {{"NOTECLIFAT", QStringLiteral("xf")}});
        e.tab_mag.Unlock(0);
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        std::vector<uint32_t> schede;
        // The closure notes the record it is given and returns the answer of the row. Comparing
        // the noted records with a list of one element checks both the customer passed and that
        // the sheet is shown once.
        c.informazioni_cliente = [&](uint32_t record) {
            schede.push_back(record);
            return k.mostrata;
        };
        nuova(d, k.nota ? e.nota : e.fattura);
        d.testata.pagamento = k.nota ? 0 : int(e.contanti);
        riga(d, "A1", 2, 9.5);
        const uint32_t cliente = d.cliente.record;
        p.servizi.prompts.answers.assign(k.risposte.begin(), k.risposte.end());
        EXPECT_EQ(c.Salva(), k.salvata) << p.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(p.servizi.prompts.texts(), k.domande);
        EXPECT_EQ(schede, k.chiamata ? std::vector<uint32_t>{cliente} : std::vector<uint32_t>{});
        if (!k.domande.isEmpty()) {
            EXPECT_EQ(p.servizi.prompts.calls.back().caption, QStringLiteral(" Conferma "));
        }
        if (!k.salvata) {
            EXPECT_EQ(c.campo_errore, QStringLiteral("ED_SIGLA"));
            EXPECT_TRUE(p.di(e.fatture, 121).empty());
        }
    }
}

// Returnable packaging: the save moves the packaging stock and the
// customer's balances and writes the packaging movement, a change reverses
// and rewrites it reusing its lines, a deletion takes it all back, a credit
// note moves it the other way. By hand: 4 crates and 1 pallet out, then 6
// crates and no pallet, then nothing; a credit note of 2 crates brings the
// customer's balance to -2.
TEST(ConfermaFatture, ReturnablePackagingMovesWithTheInvoice)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Imballi_prova im(e);
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    conImballi(d, c);
    fatturaTipo(d, e);

    // A code without its quantity: refused, nothing written.
    ASSERT_FALSE(c.Salva());
    // The line got its code C01 from the article, while its quantity is still 0, and that mismatch
    // is refused. The counter still at 120 shows that no movement number was drawn for the failed
    // attempt.
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Imballo 1 - incongruenza tra codice e qtà, alla Riga N° 1"));
    EXPECT_EQ(p.testata(121), 0u);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_mag, 1, "N_MOVIMB"), 120);

    cambiaRiga(d, "A1", "QTAIMBVUO1", 4);
    cambiaRiga(d, "A2", "QTAIMBVUO1", 1);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    // Movement 121 is taken: the next free number is 122.
    EXPECT_DOUBLE_EQ(p.valore(e.tab_mag, 1, "N_MOVIMB"), 122);
    const auto testate = p.di(im.imbmov, 122);
    ASSERT_EQ(testate.size(), 1u);
    // valore is not used here, so the table is moved to the record by hand and the checks after it
    // read the same record. The movement keeps the number, date and causal of the invoice, which
    // is how a change or a deletion can find it again.
    im.imbmov.Go(testate[0]);
    EXPECT_EQ(im.imbmov.GetTrimString("TIPO"), QStringLiteral("F"));
    EXPECT_EQ(im.imbmov.GetLong("NUMDOC"), 121);
    EXPECT_EQ(im.imbmov.GetDate("DATDOC"), QDate(2025, 3, 10));
    EXPECT_EQ(im.imbmov.GetDate("DATA"), QDate(2025, 3, 10));
    EXPECT_EQ(im.imbmov.GetInteger("CAUDOC"), int(e.fattura));
    // Account group and account are joined into one figure, 1 x 10000 + 7 = 10007, so a single
    // comparison covers both parts.
    EXPECT_EQ(im.imbmov.GetInteger("MMCC") * 10000 + im.imbmov.GetInteger("SSSS"), 10007);
    std::vector<uint32_t> righe_prima;
    using Righe = std::vector<std::pair<QString, double>>;
    // The record numbers of both lines are collected here for the check after the change. The
    // lines come in the order of the invoice: crates from A1, then the pallet from A2.
    EXPECT_EQ(im.righe(122, &righe_prima), (Righe{{QStringLiteral("C01"), 4}, {QStringLiteral("P02"), 1}}));
    EXPECT_DOUBLE_EQ(im.giacenza(im.cassa), 4);
    EXPECT_DOUBLE_EQ(im.giacenza(im.pallet), 1);
    EXPECT_DOUBLE_EQ(im.saldo("C01"), 4);
    EXPECT_DOUBLE_EQ(im.saldo("P02"), 1);

    // Changed: 6 crates, the pallet's line gone.
    const uint32_t t = p.testata(121);
    ASSERT_TRUE(d.Carica_record(t));
    // The change has to take back the 4 crates stored before it adds 6. A balance of 10 afterwards
    // would mean that the old movement was not reversed.
    cambiaRiga(d, "A1", "QTAIMBVUO1", 6);
    vaiRiga(d, "A2");
    d.Importo_dettaglio('-', false);
    d.Buffer().ReplaceDouble("ELIMINATO", 1);
    d.Buffer().Commit();
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    // Header record and counter are the same as before, so the change keeps movement 122. The
    // crate line is found in its first record and the pallet line is gone, instead of two new
    // lines beside the old ones.
    EXPECT_EQ(p.di(im.imbmov, 122), testate);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_mag, 1, "N_MOVIMB"), 122);
    std::vector<uint32_t> righe_dopo;
    EXPECT_EQ(im.righe(122, &righe_dopo), (Righe{{QStringLiteral("C01"), 6}}));
    EXPECT_EQ(righe_dopo, std::vector<uint32_t>{righe_prima.front()});
    EXPECT_DOUBLE_EQ(im.giacenza(im.cassa), 6);
    EXPECT_DOUBLE_EQ(im.giacenza(im.pallet), 0);
    EXPECT_DOUBLE_EQ(im.saldo("C01"), 6);
    EXPECT_DOUBLE_EQ(im.saldo("P02"), 0);

    // Deleted: everything back, no movement left.
    ASSERT_TRUE(d.Carica_record(t));
    ASSERT_TRUE(c.Elimina());
    EXPECT_DOUBLE_EQ(im.giacenza(im.cassa), 0);
    EXPECT_DOUBLE_EQ(im.saldo("C01"), 0);
    EXPECT_TRUE(p.di(im.imbmov, 122).empty());
    EXPECT_TRUE(im.righe(122).empty());

    // A credit note takes crates back: kind N, the balance below zero.
    nuova(d, e.nota);
    // The stock of crates is back at 0 here, so a credit note of 2 leads to -2 in the stock and in
    // the customer's balance alike. The movement takes number 123: the deletion above did not give
    // 122 back.
    riga(d, "A1", 2, 9.5);
    cambiaRiga(d, "A1", "QTAIMBVUO1", 2);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const auto nota = p.di(im.imbmov, 123);
    ASSERT_EQ(nota.size(), 1u);
    im.imbmov.Go(nota[0]);
    EXPECT_EQ(im.imbmov.GetTrimString("TIPO"), QStringLiteral("N"));
    EXPECT_EQ(im.imbmov.GetLong("NUMDOC"), 4);
    EXPECT_DOUBLE_EQ(im.giacenza(im.cassa), -2);
    EXPECT_DOUBLE_EQ(im.saldo("C01"), -2);

    // A customer outside packaging: the codes are dropped, nothing moves.
    modifica(e.clienti, 1, {{"GESIMB", 0}});
    e.clienti.Unlock(0);
    fatturaTipo(d, e);
    // The quantity is entered although the customer no longer manages packaging. It must be stored
    // as 0 on the line, and both the counter at 123 and the stock at -2 must stay as the credit
    // note left them.
    cambiaRiga(d, "A1", "QTAIMBVUO1", 4);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(im.giacenza(im.cassa), -2);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_mag, 1, "N_MOVIMB"), 123);
    EXPECT_DOUBLE_EQ(p.valore(e.fatmov, p.riga(c.numero, "A1"), "QTAIMBVUO1"), 0);
}

// Refusals before anything is written: a user without the right to change,
// a document without lines, a split-payment document with a down payment.
TEST(ConfermaFatture, RefusalsWriteNothing)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    nuova(d, e.fattura);
    d.testata.pagamento = int(e.ricevute);
    // Terms are set but no line has been entered, so the refusal can only come from the missing
    // detail. The two attempts are followed by one check on the tables and the counter, which
    // covers both.
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(p.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Documento senza dettagli."));
    nuova(d, e.fattura, 1, 8);
    d.testata.pagamento = int(e.ricevute);
    d.testata.acconto = 10;
    riga(d, "A3", 1, 100);
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(
        p.servizi.prompts.texts().last(),
        QStringLiteral("ATTENZIONE !\n\nImpossibile impostare per il documento con Iva Art. 17/TER DPR 633/72\nil "
                       "dato relativo all'Acconto."));
    EXPECT_EQ(e.fatture.RecCount(), 0u);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 120);

    fatturaTipo(d, e);
    ASSERT_TRUE(c.Salva());
    ASSERT_TRUE(d.Carica_record(p.testata(121)));
    // The two rights are taken away after the first save, as they concern documents already
    // stored. The invoice loaded here is 121, and it must still be there after both attempts.
    c.opzioni.salva_negato = true;
    c.opzioni.elimina_negato = true;
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla modifica di un documento."));
    EXPECT_FALSE(c.Elimina());
    EXPECT_EQ(p.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla cancellazione di un documento."));
    EXPECT_GT(p.testata(121), 0u);
}

// A causal that loads trade-ins checks the page before the save: each
// field the page must hold (the purchase
// document's only when it is asked), then the vehicle and frame chosen
// against what the page shows; a frame in stock asks.
TEST(ConfermaFatture, TheTradeInPageIsCheckedBeforeTheSave)
{
    // cambia receives a page that is complete and spoils one thing in it, so a row fails for its
    // own reason. messaggio and campo give the text shown and the control that has to receive the
    // focus.
    struct Caso
    {
        const char *nome;
        std::function<void(Permuta_fattura &)> cambia;
        QString messaggio, campo;
        double giacenza = 0;
    };
    const QString m = QStringLiteral("ATTENZIONE ! ");
    const Caso casi[] = {
        {"no vehicle", [](Permuta_fattura &u) { u = {}; }, m + QStringLiteral("Selezionare il Mezzo per la Permuta"),
         QStringLiteral("ED_P_CODICE")},
        {"vehicle after a blank", [](Permuta_fattura &u) { u.codice_con_spazi = true; },
         m + QStringLiteral("Il Codice Mezzo per la Permuta non può contenere spazi all'inizio"),
         QStringLiteral("ED_P_CODICE")},
        {"no frame", [](Permuta_fattura &u) { u.telaio.clear(); },
         m + QStringLiteral("Selezionare il Telaio per la Permuta"), QStringLiteral("ED_P_TELAIO")},
        {"frame after a blank", [](Permuta_fattura &u) { u.telaio_con_spazi = true; },
         m + QStringLiteral("Il Telaio per la Permuta non può contenere spazi all'inizio"),
         QStringLiteral("ED_P_TELAIO")},
        {"no purchase VAT", [](Permuta_fattura &u) { u.iva_acquisto.clear(); },
         m + QStringLiteral("Selezionare il Codice Iva di Acquisto per la Permuta"), QStringLiteral("ED_P_CIVAACQ")},
        {"no sale VAT", [](Permuta_fattura &u) { u.iva_vendita.clear(); },
         m + QStringLiteral("Selezionare il Codice Iva di Vendita per la Permuta"), QStringLiteral("ED_P_CIVAVEN")},
        {"no cost", [](Permuta_fattura &u) { u.costo = 0; }, m + QStringLiteral("Selezionare il Costo per la Permuta"),
         QStringLiteral("AE_P_COSTO")},
        {"no margin VAT", [](Permuta_fattura &u) { u.iva_margine.clear(); },
         m + QStringLiteral("Selezionare il Codice Iva per il Margine"), QStringLiteral("ED_P_CIVAMAR")},
        {"no purchase number", [](Permuta_fattura &u) { u.numero_documento = 0; },
         m + QStringLiteral("Selezionare il N° Fattura per la Permuta"), QStringLiteral("AE_P_NUMERO")},
        {"no purchase date", [](Permuta_fattura &u) { u.data_documento = {}; },
         m + QStringLiteral("Inserire la Data Fattura per la Permuta"), QStringLiteral("ME_P_DATA")},
        {"another vehicle's code", [](Permuta_fattura &u) { u.codice = QStringLiteral("PUNTO"); },
         m + QStringLiteral("Codice Mezzo per la Permuta incongruente"), QStringLiteral("ED_P_CODICE")},
        {"another frame", [](Permuta_fattura &u) { u.telaio = QStringLiteral("ZFA31200000999999"); },
         m + QStringLiteral("Codice Telaio per la Permuta incongruente"), QStringLiteral("ED_P_TELAIO")},
        {"a frame of another vehicle", [](Permuta_fattura &u) { u.telaio = QStringLiteral("ZFA18800000654321"); },
         m + QStringLiteral("Il telaio è già presente in archivio, ma è caricato al Mezzo \"PUNTO\""),
         QStringLiteral("ED_P_TELAIO")},
        {"a frame in stock, No", [](Permuta_fattura &) {},
         m + QStringLiteral("Il telaio per la permuta è già in giacenza. Confermi lo stesso ?"),
         QStringLiteral("ED_P_TELAIO"), 1},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Conferma_prova p;
        Dati_fattura &e = p.e;
        Tabella mezzi{QStringLiteral("MEZZI")}, mezzitel{QStringLiteral("MEZZITEL")};
        for (Tabella *t : {&mezzi, &mezzitel})
            apriTabella(*t, t->Nome());
        // The sale causal asks for the trade-in with USATO "S" and names the load causals to use.
        // Here both fields point to the same one, since the checks end before anything is loaded.
        const uint32_t carico = aggiungi(e.causali, {{"DESC", QStringLiteral("CARICO USATO")},
                                                     {"TIPO", QStringLiteral("C")},
                                                     {"CLI_FOR", QStringLiteral("F")},
                                                     {"GIACENZA", QStringLiteral("+")}});
        const uint32_t vendita = aggiungi(e.causali, {{"DESC", QStringLiteral("VENDITA CON PERMUTA")},
                                                      {"TIPO", QStringLiteral("F")},
                                                      {"CLI_FOR", QStringLiteral("C")},
                                                      {"GIACENZA", QStringLiteral("-")},
                                                      {"CONTA_DC", 1},
                                                      {"USATO", QStringLiteral("S")},
                                                      {"USATO_CAR", double(carico)},
                                                      {"USATO_CARN", double(carico)},
                                                      {"SELARTICO", QStringLiteral("A")}});
        e.causali.Unlock(0);
        const uint32_t panda = aggiungi(mezzi, {{"CODICE", QStringLiteral("PANDA")}, {"USATO", 1}});
        // Two vehicles with one frame each are stored. The second pair lets a row name a frame
        // that exists but belongs to another model, a case that a single vehicle could not show.
        aggiungi(mezzi, {{"CODICE", QStringLiteral("PUNTO")}, {"USATO", 1}});
        const uint32_t telaio = aggiungi(mezzitel, {{"CODICE", QStringLiteral("PANDA")},
                                                    {"TELAIO", QStringLiteral("ZFA31200000123456")},
                                                    {"GIACENZA", k.giacenza}});
        const uint32_t altro =
            aggiungi(mezzitel, {{"CODICE", QStringLiteral("PUNTO")}, {"TELAIO", QStringLiteral("ZFA18800000654321")}});
        for (Tabella *t : {&mezzi, &mezzitel})
            t->Unlock(0);
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        nuova(d, vendita);
        d.testata.pagamento = int(e.contanti);
        riga(d, "A1", 1, 9.5);
        Permuta_fattura u;
        u.presente = true;
        u.record_mezzo = panda;
        u.record_telaio = telaio;
        u.codice = QStringLiteral("PANDA");
        u.telaio = QStringLiteral("ZFA31200000123456");
        u.costo = 3000;
        u.iva_acquisto = QStringLiteral("N5");
        u.iva_vendita = QStringLiteral("22");
        u.iva_margine = QStringLiteral("22");
        // With this flag on, the page must also hold number and date of the purchase document, so
        // the two rows that clear them are refused. The load test leaves the flag as it is by
        // default.
        u.documento_acquisto = true;
        u.numero_documento = 1;
        u.data_documento = QDate(2025, 3, 10);
        k.cambia(u);
        // Text and record must agree for the save to reach the check on the owner of the frame, so
        // this row switches the record too. In the row "another frame" the record stays the same,
        // and the difference between text and record is what gets refused as "incongruente".
        if (u.telaio == QStringLiteral("ZFA18800000654321"))
            u.record_telaio = altro;
        c.permuta = u;
        // The answer 7, No, is used by the row with a frame in stock, the one that asks. The other
        // rows show a plain refusal, and the comparison with a list of one text proves that no
        // question follows it.
        p.servizi.prompts.answers = {7};
        EXPECT_FALSE(c.Salva());
        EXPECT_EQ(p.servizi.prompts.texts(), QStringList{k.messaggio});
        EXPECT_EQ(c.campo_errore, k.campo);
        if (k.giacenza != 0) {
            EXPECT_EQ(p.servizi.prompts.calls.back().caption, QStringLiteral("Permuta"));
        }
        EXPECT_TRUE(p.di(e.fatture, 121).empty());
    }
}

// A trade-in with an automatic load: the customer becomes supplier 40/12
// (40/11 is taken in the chart of accounts), the frame is written, load
// movement 56 moves the model in at 3,000.00 and the margin purchase is
// handed over. A change to 3,200.00 rewrites the same records; the
// deletion takes the vehicle out again. On consignment the other causal
// loads it and nothing is handed over. A save killed anywhere gives its
// movement number back.
TEST(ConfermaFatture, TradeInIsLoadedChangedAndDeleted)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Tabella fornitor{QStringLiteral("FORNITOR")}, piacon{QStringLiteral("PIACON")}, tab_aut{QStringLiteral("TAB_AUT")},
        mezzi{QStringLiteral("MEZZI")}, mezzitel{QStringLiteral("MEZZITEL")}, movmag{QStringLiteral("MOVMAG")},
        movdet{QStringLiteral("MOVDET")};
    for (Tabella *t : {&fornitor, &piacon, &tab_aut, &mezzi, &mezzitel, &movmag, &movdet})
        apriTabella(*t, t->Nome());
    auto carico = [&](const char *desc) {
        return aggiungi(e.causali, {{"DESC", QString::fromLatin1(desc)},
                                    {"TIPO", QStringLiteral("C")},
                                    {"CLI_FOR", QStringLiteral("F")},
                                    {"GIACENZA", QStringLiteral("+")}});
    };
    // The two load causals are alike in every field except the description. What tells them apart
    // in the checks is their record number, stored as CAUSALE on the movement line: the first for
    // a purchase, the second for consignment.
    const uint32_t acquisto = carico("CARICO USATO"), conto_vendita = carico("CARICO USATO C/VENDITA");
    const uint32_t vendita = aggiungi(e.causali, {{"DESC", QStringLiteral("VENDITA CON PERMUTA")},
                                                  {"TIPO", QStringLiteral("F")},
                                                  {"CLI_FOR", QStringLiteral("C")},
                                                  {"GIACENZA", QStringLiteral("-")},
                                                  {"CONTA_DC", 1},
                                                  {"USATO", QStringLiteral("S")},
                                                  {"USATO_CAR", double(acquisto)},
                                                  {"USATO_CARN", double(conto_vendita)},
                                                  {"AGG_TF", QStringLiteral("S")},
                                                  {"CS_ACQ", 12},
                                                  {"SELARTICO", QStringLiteral("A")}});
    e.causali.Unlock(0);
    // The progressive for supplier accounts stands at 10, so 40/11 would be next. That account is
    // already in the chart of accounts without being one of the suppliers, so the save has to go
    // on to 40/12 and leave the progressive at 12.
    aggiungi(tab_aut, {{"AU_MCF1", 40}, {"AU_PROMCF1", 10}});
    aggiungi(piacon, {{"PC_MMCC", 40}, {"PC_SSSS", 11}, {"PC_DESCRIZ", QStringLiteral("ALTRO FORNITORE")}});
    const uint32_t conti_prima = piacon.RecCount();
    const uint32_t panda = aggiungi(mezzi, {{"CODICE", QStringLiteral("PANDA")},
                                            {"DESC", QStringLiteral("FIAT PANDA")},
                                            {"GRUPPO", QStringLiteral("auto")},
                                            {"USATO", 1}});
    modifica(e.tab_mag, 1, {{"N_REGISTRA", 55}});
    e.tab_mag.Unlock(0);
    for (Tabella *t : {&fornitor, &piacon, &tab_aut, &mezzi, &mezzitel, &movmag, &movdet})
        t->Unlock(0);

    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    // This page leaves out the record of the frame, as at the first save the frame is not yet in
    // the archive. The later calls set record_telaio to 1, the record which that first save
    // creates.
    auto permuta = [&](double costo) {
        Permuta_fattura u;
        u.presente = true;
        u.record_mezzo = panda;
        u.codice = QStringLiteral("PANDA");
        u.telaio = QStringLiteral("ZFA31200000123456");
        u.desc = QStringLiteral("FIAT PANDA 1.2");
        u.targa = QStringLiteral("AB123CD");
        u.anno = 2016;
        u.km = 98000;
        u.costo = costo;
        u.iva_acquisto = QStringLiteral("N5");
        u.iva_vendita = QStringLiteral("22");
        u.iva_margine = QStringLiteral("22");
        u.deposito = 1;
        u.numero_documento = 1;
        u.data_documento = QDate(2025, 3, 10);
        return u;
    };
    // The invoice comes from a vehicle-sale contract: its previous owner
    // goes on the frame the load makes.
    Tabella contratt{QStringLiteral("CONTRATT")};
    apriTabella(contratt, contratt.Nome());
    aggiungi(contratt, {{"NUMERO", 9},
                        {"DATA", QDate(2025, 3, 1)},
                        {"PROPRIETA", QStringLiteral("LUIGI NERI")},
                        {"INDIRIZZO", QStringLiteral("VIA PO 3")},
                        {"LOCALITA", QStringLiteral("TORINO")},
                        {"CAP", QStringLiteral("10100")},
                        {"PROVINCIA", QStringLiteral("TO")},
                        {"COD_FISCAL", QStringLiteral("NRELGU70A01L219X")},
                        {"DOCUMENTO", QStringLiteral("CI AB1234567")},
                        {"NATOA", QStringLiteral("ASTI")},
                        {"NATOIL", QDate(1970, 1, 1)},
                        {"CITTADINAN", QStringLiteral("ITALIANA")},
                        {"PREZZOTRA", 500},
                        {"MMCCINC", 41},
                        {"SSSSINC", 3},
                        {"DATAINCINI", QDate(2025, 3, 1)},
                        {"DATAINCFIN", QDate(2025, 6, 30)}});
    contratt.Unlock(0);
    nuova(d, vendita);
    d.testata.pagamento = int(e.contanti);
    // The contract is named by its number only. Owner, address and dates checked on the frame
    // further down come from the contract's record; the customer of the invoice is someone else,
    // which makes a mix-up visible.
    d.testata.ncontra = 9;
    riga(d, "A1", 1, 9.5);
    c.permuta = permuta(3000);
    c.permuta.prezzo_lordo = 4500;
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const uint32_t t = p.testata(c.numero);
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, "N_REGUSA"), 56);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("NUMEROUSA"), 1);
    EXPECT_EQ(e.fatture.GetDate("DATAUSA"), QDate(2025, 3, 10));
    EXPECT_DOUBLE_EQ(p.valore(e.tab_mag, 1, "N_REGISTRA"), 56);
    // The supplier and its account.
    auto quanti = [](Tabella &t) {
        t.Refresh();
        return t.RecCount();
    };
    // Live movement records numbered n.
    auto movimento = [](Tabella &t, int n) {
        // The movement tables are searched by N_REGISTRA. SetOrder(0) leaves any index aside so
        // that the loop meets the records in physical order, and deleted ones are skipped.
        std::vector<uint32_t> v;
        t.Refresh();
        t.SetOrder(0);
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            if (!t.IsDeleted() && t.GetLong("N_REGISTRA") == n)
                v.push_back(r);
        }
        return v;
    };
    ASSERT_EQ(quanti(fornitor), 1u);
    EXPECT_DOUBLE_EQ(p.valore(fornitor, 1, "MMCC"), 40);
    EXPECT_DOUBLE_EQ(fornitor.GetDouble("SSSS"), 12);
    // The supplier is made from the customer of the invoice: name and VAT number are the same, the
    // account is new. Each later save in this test must find it again by these data, so the count
    // stays at 1.
    EXPECT_EQ(fornitor.GetTrimString("COD_PARTIV"), QStringLiteral("12345678903"));
    EXPECT_EQ(fornitor.GetTrimString("RAG_SOC"), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(quanti(piacon), conti_prima + 1); // the new supplier's account
    EXPECT_DOUBLE_EQ(p.valore(tab_aut, 1, "AU_PROMCF1"), 12);
    // The frame, the movement and the model's stock.
    ASSERT_EQ(quanti(mezzitel), 1u);
    mezzitel.Refresh();
    mezzitel.Go(1);
    EXPECT_EQ(mezzitel.GetTrimString("TARGA"), QStringLiteral("AB123CD"));
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("USATO"), 1);
    for (auto [campo, atteso] : {std::pair{"PROPRIETA", "LUIGI NERI"},
                                 {"INDIRIZZO", "VIA PO 3"},
                                 {"LOCALITA", "TORINO"},
                                 {"CAP", "10100"},
                                 {"PROVINCIA", "TO"},
                                 {"COD_FISCAL", "NRELGU70A01L219X"},
                                 {"DOCUMENTO", "CI AB1234567"},
                                 {"NATOA", "ASTI"},
                                 {"CITTADINAN", "ITALIANA"}})
        EXPECT_EQ(mezzitel.GetTrimString(campo), QString::fromLatin1(atteso)) << campo;
    EXPECT_EQ(mezzitel.GetDate("NATOIL"), QDate(1970, 1, 1));
    EXPECT_EQ(mezzitel.GetDate("DATAINCINI"), QDate(2025, 3, 1));
    EXPECT_EQ(mezzitel.GetDate("DATAINCFIN"), QDate(2025, 6, 30));
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("PREZZORIC"), 4500);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("PREZZOTRA"), 500);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("MMCC"), 41);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("SSSS"), 3);
    ASSERT_EQ(quanti(movdet), 1u);
    EXPECT_DOUBLE_EQ(p.valore(movdet, 1, "N_REGISTRA"), 56);
    EXPECT_DOUBLE_EQ(movdet.GetDouble("CAUSALE"), acquisto);
    EXPECT_DOUBLE_EQ(movdet.GetDouble("PREZZO"), 3000);
    EXPECT_DOUBLE_EQ(movdet.GetDouble("SSSS"), 12);
    // The group is stored as "auto" on the vehicle and must arrive as "AUTO" on the movement line,
    // so the load turns it into capitals.
    EXPECT_EQ(movdet.GetTrimString("GRUPPO"), QStringLiteral("AUTO"));
    ASSERT_EQ(quanti(movmag), 1u);
    EXPECT_DOUBLE_EQ(p.valore(movmag, 1, "TGEN"), 3000);
    EXPECT_EQ(movmag.GetTrimString("SCELTACF"), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(p.valore(mezzi, panda, "GIACENZA"), 1);
    // The margin purchase handed over beside the invoice's record.
    auto acquisti = [&] {
        // The purchase is filed under number 1, the numero_documento of the page, and not under
        // the number of the sale. The type "CF" is checked as well, since another kind of record
        // may bear the same number.
        std::vector<uint32_t> v;
        for (uint32_t r : p.di(e.totfat, 1)) {
            e.totfat.Go(r);
            if (e.totfat.GetTrimString("TIPO") == u"CF")
                v.push_back(r);
        }
        return v;
    };
    ASSERT_EQ(acquisti().size(), 1u);
    e.totfat.Go(acquisti().front());
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_FATTURA"), 3000);
    // Two different causals are involved: the movement line above bears the load causal, while the
    // accounting record takes the 12 that the sale causal holds in CS_ACQ.
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("CAUSALE"), 12);
    EXPECT_EQ(e.totfat.GetTrimString("C_IVA6"), QStringLiteral("22"));
    EXPECT_EQ(e.totfat.GetTrimString("DESCBENE"), QStringLiteral("ZFA31200000123456/FIAT PANDA 1.2"));

    // Changed to 3,200.00: the same records, the vehicle still in once.
    ASSERT_TRUE(d.Carica_record(t));
    // The page is filled in again after the load and names the frame now on file. A save that did
    // not reverse the first load would leave the stock of the model at 2 and a second movement
    // line; the checks below expect one of each under number 56.
    c.permuta = permuta(3200);
    c.permuta.record_telaio = 1;
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(quanti(fornitor), 1u);
    EXPECT_EQ(quanti(mezzitel), 1u);
    EXPECT_EQ(movimento(movdet, 56).size(), 1u);
    EXPECT_DOUBLE_EQ(p.valore(movdet, 1, "PREZZO"), 3200);
    EXPECT_EQ(movimento(movmag, 56).size(), 1u);
    EXPECT_DOUBLE_EQ(p.valore(mezzi, panda, "GIACENZA"), 1);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_mag, 1, "N_REGISTRA"), 56);
    ASSERT_EQ(acquisti().size(), 1u);
    EXPECT_DOUBLE_EQ(p.valore(e.totfat, acquisti().front(), "T_FATTURA"), 3200);

    // Turned into consignment: the purchase handed over stays while the
    // consignment load causal hands over too, and goes once it does not.
    auto in_conto_vendita = [&](const char *agg_tf) {
        // The consignment causal's AGG_TF is changed between the two calls, the sale causal's
        // stays "S". With "S" the purchase handed over earlier is kept, with "N" it has to
        // disappear. An ASSERT that fails in this closure leaves the closure and not the whole
        // test.
        modifica(e.causali, conto_vendita, {{"AGG_TF", QString::fromLatin1(agg_tf)}});
        e.causali.Unlock(0);
        ASSERT_TRUE(d.Carica_record(t));
        c.permuta = permuta(3200);
        c.permuta.conto_vendita = true;
        c.permuta.record_telaio = 1;
        ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(p.valore(movdet, 1, "CAUSALE"), conto_vendita);
    };
    in_conto_vendita("S");
    EXPECT_EQ(acquisti().size(), 1u);
    in_conto_vendita("N");
    EXPECT_TRUE(acquisti().empty());
    EXPECT_DOUBLE_EQ(p.valore(mezzi, panda, "GIACENZA"), 1);
    ASSERT_TRUE(d.Carica_record(t));
    // The invoice is turned back into a plain purchase so that the deletion has an accounting
    // record to remove. Without this step the check for no purchases after the deletion would be
    // true from the start.
    c.permuta = permuta(3200);
    c.permuta.record_telaio = 1;
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(acquisti().size(), 1u);

    // Deleted: the load goes, the supplier stays. The deletion locks only
    // the load's own MOVDET line: another line held elsewhere stops nothing.
    const uint32_t altra = aggiungi(movdet, {{"N_REGISTRA", 40}});
    movdet.Unlock(0);
    Table altrove;
    altrove.Open(p.area.anno() / "MOVDET.DBF");
    ASSERT_TRUE(altrove.Rlock(altra));
    const auto finestra = Ganci_lib().finestra_blocco;
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(0); };
    ASSERT_TRUE(d.Carica_record(t));
    EXPECT_TRUE(c.Elimina()) << p.servizi.prompts.texts().join(u'|').toStdString();
    Ganci_lib().finestra_blocco = finestra;
    altrove.Unlock(0);
    altrove.Close();
    EXPECT_TRUE(movimento(movdet, 56).empty());
    EXPECT_TRUE(movimento(movmag, 56).empty());
    EXPECT_TRUE(acquisti().empty());
    EXPECT_DOUBLE_EQ(p.valore(mezzi, panda, "GIACENZA"), 0);
    EXPECT_EQ(quanti(fornitor), 1u);

    // On consignment: the other load causal, the same supplier, nothing handed over.
    nuova(d, vendita);
    d.testata.pagamento = int(e.contanti);
    riga(d, "A1", 1, 9.5);
    // This is a new sale with the same vehicle, whose stock the deletion brought to 0. It draws
    // movement number 57, as 56 was not given back, and finds the supplier 40/12 already there.
    c.permuta = permuta(2500);
    c.permuta.conto_vendita = true;
    c.permuta.record_telaio = 1;
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const auto cv = movimento(movdet, 57);
    ASSERT_EQ(cv.size(), 1u);
    EXPECT_DOUBLE_EQ(p.valore(movdet, cv.front(), "CAUSALE"), conto_vendita);
    EXPECT_DOUBLE_EQ(movdet.GetDouble("SSSS"), 12);
    EXPECT_EQ(quanti(fornitor), 1u);
    EXPECT_TRUE(acquisti().empty());
    EXPECT_DOUBLE_EQ(p.valore(mezzi, panda, "GIACENZA"), 1);

    // Its movement line gone: the invoice holds no load any more, and the
    // change loads the vehicle under a new movement number, on the header
    // left behind.
    const uint32_t in_conto = p.testata(c.numero);
    // The movement line is deleted by hand, leaving the header of movement 57 without a line. The
    // change that follows cannot reverse a line that is gone, so it loads the vehicle under 58 and
    // turns the header found into that of 58.
    movdet.Go(cv.front());
    movdet.Delete();
    movdet.Commit();
    movdet.Unlock(0);
    ASSERT_TRUE(d.Carica_record(in_conto));
    c.permuta = permuta(2500);
    c.permuta.conto_vendita = true;
    c.permuta.record_telaio = 1;
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(p.valore(e.fatture, in_conto, "N_REGUSA"), 58);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_mag, 1, "N_REGISTRA"), 58);
    EXPECT_EQ(movimento(movdet, 58).size(), 1u);
    EXPECT_EQ(movimento(movmag, 58).size(), 1u);
    EXPECT_TRUE(movimento(movmag, 57).empty());

    // Another trade-in killed at every write of its save: the next start
    // gives the movement number back with everything else.
    d.Chiudi(); // its work tables are the workstation's own
    bool completa = false;
    int uccisioni = 0;
    // Run k stops the save at its k-th write, so going up by one covers each write in turn. The
    // loop ends at the first run that finishes, where k is past the last write. The limit of 5000
    // only keeps a save that never finishes from looping on. Each run starts from the state the
    // recovery has restored.
    for (long k = 1; k < 5000 && !completa; ++k) {
        const auto prima = vive({&e.tab_mag, &e.tab_auv, &movmag, &movdet, &mezzitel});
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            // The child opens a form of its own and leaves through _exit, so neither the parent's
            // destructors nor the test framework's closing work run twice. The codes tell the
            // cause apart: 3 when the form does not open, 5 when the save is refused.
            Documento_fattura df;
            if (!df.Apri())
                ::_exit(3);
            Conferma_fattura cf(df);
            nuova(df, vendita);
            df.testata.pagamento = int(e.contanti);
            riga(df, "A1", 1, 9.5);
            cf.permuta = permuta(2000);
            cf.permuta.telaio = QStringLiteral("ZFA31200000999999");
            // The count is armed after the document is filled in, so only writes made by Salva are
            // counted, and -1 switches it off once the save has returned.
            crashsim::killAtWrite(k);
            const bool ok = cf.Salva();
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
        // Calling the recovery from the parent stands for the next start of the program after the
        // crash. It must run before the second snapshot and before the next pass, which needs the
        // tables as they were.
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        const auto dopo = vive({&e.tab_mag, &e.tab_auv, &movmag, &movdet, &mezzitel});
        for (auto &[chiave, v] : prima) {
            auto it = dopo.find(chiave);
            if (it == dopo.end())
                ADD_FAILURE() << chiave << " gone after a kill at write " << k;
            else if (it->second != v)
                ADD_FAILURE() << chiave << " " << v << " -> " << it->second << " after a kill at write " << k;
        }
        // ADD_FAILURE does not stop the test, so all differences of one kill are listed first. The
        // test then returns, because the passes after it would start from a wrong state and only
        // repeat the same failure.
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    // The lower bound shows that the save was really interrupted many times. If no kill had taken
    // effect, the first pass would have finished and the loop would have proved nothing.
    EXPECT_GT(uccisioni, 10);
    // The last number before the loop was 58, so the one completed save must get 59. Any killed
    // attempt that kept its number would push this figure higher.
    EXPECT_DOUBLE_EQ(p.valore(e.tab_mag, 1, "N_REGISTRA"), 59);
    EXPECT_EQ(movimento(movdet, 59).size(), 1u);
}

// The later header checks, each on the usual invoice: a refusal writes
// nothing and names its field.
TEST(ConfermaFatture, ReceiptBankDataEInvoiceDataCustomAndAgentChecks)
{
    // prepara runs after fatturaTipo has filled in the usual invoice. A row can therefore alter
    // single fields, switch options of the confirmation, or start another document altogether with
    // nuova.
    struct Caso
    {
        const char *nome;
        std::function<void(Conferma_prova &, Documento_fattura &, Conferma_fattura &)> prepara;
        const char *messaggio; // "" when the refusal shows nothing of its own
        const char *campo;
    };
    const Caso casi[] = {
        {"receipt number of seven digits",
         [](Conferma_prova &, Documento_fattura &d, Conferma_fattura &) {
             // The serial number has the required 11 characters and the date is valid, so the
             // refusal can only come from the receipt number of 7 digits in place of 8. The
             // accepted receipt after the loop uses "00001234".
             d.testata.sc_matrico = QStringLiteral("72MU1234567");
             d.testata.sc_numero = QStringLiteral("1234567");
             d.testata.sc_data = QDate(2025, 3, 10);
         },
         "ATTENZIONE !\n\nDATI PER LA SPECIFICA DELLO SCONTRINO FISCALE\n\nDati incompleti o errati.\n\nSi ricorda "
         "che la matricola deve essere di 11 caratteri\ne il numero di 8 (solo numeri)",
         "ED_SC_MATRICO"},
        {"bank receipts to a customer without ABI and CAB, answered No",
         [](Conferma_prova &, Documento_fattura &, Conferma_fattura &c) { c.opzioni.abicab = true; },
         "ATTENZIONE ! Cliente con ABI e CAB non specificati. Accetti ?", "ED_SIGLA"},
        {"self-billing on goods accounts without the transfer account",
         [](Conferma_prova &p, Documento_fattura &d, Conferma_fattura &) {
             Sessione_corrente().Anno_lavoro = 2021; // self-billing types from 2021
             modifica(p.e.causali, p.e.autofattura, {{"MERCI", QStringLiteral("S")}});
             p.e.causali.Unlock(0);
             modifica(p.tab_agg, 1, {{"TA_MMCCAUF", 0}});
             p.tab_agg.Unlock(0);
             nuova(d, p.e.autofattura, 1, 10);
             d.testata.nfatfor = QStringLiteral("FT 58");
             d.testata.dfatfor = QDate(2025, 3, 1);
             riga(d, "A2", 5, 20);
         },
         "ATTENZIONE !\n\nCodice Contabile per il giroconto Cliente-Fornitore (Autofatture)\nnon specificato in "
         "Tabella di Aggancio",
         "ED_SIGLA"},
        {"recipient code of five characters (no e-invoice checked before)",
         [](Conferma_prova &p, Documento_fattura &d, Conferma_fattura &) {
             modifica(p.e.causali, p.e.fattura, {{"TIPOCAU", QStringLiteral("XXXX")}});
             p.e.causali.Unlock(0);
             // The form was filled in before this closure ran, so it already has its own copy of
             // the causal and of the customer. Those copies are changed here too, the type to
             // "XXXX" and the recipient code to five characters.
             d.causale.tipo_xml = QStringLiteral("XXXX");
             d.cliente.indice_pa = QStringLiteral("12345");
         },
         "ATTENZIONE ! Cliente con Indice PA/PRIVATO ERRATO !\n\nImpossibile confermare il documento.", "AE_MMCC"},
        {"configurable checks refuse",
         [](Conferma_prova &, Documento_fattura &, Conferma_fattura &c) {
             c.controlli_personalizzati = [] { return false; };
         },
         "", "ED_SIGLA"},
        {"company province in digits",
         [](Conferma_prova &p, Documento_fattura &, Conferma_fattura &) {
             modifica(p.ditta, 1, {{"DI_PROSEDE", QStringLiteral("47")}});
             p.ditta.Unlock(0);
         },
         "ATTENZIONE !\n\nDATI DITTA\n\nProvincia errata: deve contenere 2 lettere.\n\nImpossibile confermare il "
         "documento.",
         "ED_SIGLA"},
        {"customer province with a digit",
         [](Conferma_prova &p, Documento_fattura &, Conferma_fattura &) {
             modifica(p.e.clienti, 1, {{"PROVINCIA", QStringLiteral("M1")}});
             p.e.clienti.Unlock(0);
         },
         "ATTENZIONE !\n\nCLIENTE : MARIO BIANCHI\n\nProvincia errata: deve contenere 2 lettere.\n\nImpossibile "
         "confermare il documento.",
         "ED_SIGLA"},
        {"withholding reason outside the return's list",
         [](Conferma_prova &p, Documento_fattura &d, Conferma_fattura &) { fatturaRitenuta(d, p.e, "ZZ"); },
         "ATTENZIONE !\n\nDATI PER LA RITENUTA DI ACCONTO\n\nCausale di Pagamento (modello 770) errata.", "ED_RA_CSPA"},
        {"withholding account set but not in the chart",
         [](Conferma_prova &p, Documento_fattura &d, Conferma_fattura &) {
             modifica(p.tab_agg, 1, {{"TA_MMCCRA", 47}, {"TA_SSSSRA", 9}});
             p.tab_agg.Unlock(0);
             fatturaRitenuta(d, p.e);
         },
         "ATTENZIONE !\n\nDATI PER LA RITENUTA DI ACCONTO\n\nCondice Contabile non specificato in Tabella di "
         "Aggancio o errato.",
         "ED_RA_CSPA"},
        {"self-billing transfer account set but not in the chart",
         [](Conferma_prova &p, Documento_fattura &d, Conferma_fattura &) {
             Sessione_corrente().Anno_lavoro = 2021;
             modifica(p.e.causali, p.e.autofattura, {{"MERCI", QStringLiteral("S")}});
             p.e.causali.Unlock(0);
             // An account is given here, unlike in the row above that leaves it at 0. Both end in
             // the same message, which shows that a code not found in the chart counts as not
             // specified.
             modifica(p.tab_agg, 1, {{"TA_MMCCAUF", 48}, {"TA_SSSSAUF", 9}});
             p.tab_agg.Unlock(0);
             nuova(d, p.e.autofattura, 1, 10);
             d.testata.nfatfor = QStringLiteral("FT 58");
             d.testata.dfatfor = QDate(2025, 3, 1);
             riga(d, "A2", 5, 20);
         },
         "ATTENZIONE !\n\nCodice Contabile per il giroconto Cliente-Fornitore (Autofatture)\nnon specificato in "
         "Tabella di Aggancio",
         "ED_SIGLA"},
        {"stamp duty on goods accounts, its account not in the chart",
         [](Conferma_prova &p, Documento_fattura &d, Conferma_fattura &) {
             modifica(p.e.causali, p.e.fattura, {{"MERCI", QStringLiteral("S")}});
             p.e.causali.Unlock(0);
             nuova(d, p.e.fattura);
             d.testata.pagamento = int(p.e.contanti);
             riga(d, "A4", 1, 100);
         },
         "ATTENZIONE ! Codice Contabile per Bollo Virtuale inesistente.", "ED_SIGLA"},
        {"agent without a password",
         [](Conferma_prova &, Documento_fattura &, Conferma_fattura &c) { c.opzioni.utepsw = 2; },
         "ATTENZIONE ! Agente non selezionabile", "AE_CODAGE"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        // The object assigns the year its present value, so nothing changes at this point; its use
        // is the destructor. Two rows set 2021 directly, and the year found here comes back at the
        // end of their pass.
        const Anno_di_lavoro anno(Sessione_corrente().Anno_lavoro); // a case may change it
        Conferma_prova p;
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        fatturaTipo(d, p.e);
        k.prepara(p, d, c);
        // The number of prompts before the save is kept for the row without a message. There the
        // configurable check refuses on its own, and the count has to stay the same.
        const qsizetype prima = p.servizi.prompts.texts().size();
        EXPECT_FALSE(c.Salva());
        if (*k.messaggio)
            EXPECT_EQ(p.servizi.prompts.texts().last().toStdString(), k.messaggio);
        else
            EXPECT_EQ(p.servizi.prompts.texts().size(), prima);
        EXPECT_EQ(c.campo_errore.toStdString(), k.campo);
        EXPECT_EQ(p.e.fatture.RecCount(), 0u);
        EXPECT_EQ(p.e.fatmov.RecCount(), 0u);
    }
    // The receipt accepted is kept in the extra data.
    Conferma_prova p;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    fatturaTipo(d, p.e);
    d.testata.sc_matrico = QStringLiteral("72MU1234567");
    d.testata.sc_numero = QStringLiteral("00001234");
    d.testata.sc_data = QDate(2025, 3, 9);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const auto alt = p.di(p.e.fatalt, c.numero);
    ASSERT_EQ(alt.size(), 1u);
    p.e.fatalt.Go(alt[0]);
    EXPECT_EQ(p.e.fatalt.GetTrimString("SC_MATRICO"), QStringLiteral("72MU1234567"));
    EXPECT_EQ(p.e.fatalt.GetTrimString("SC_NUMERO"), QStringLiteral("00001234"));
    EXPECT_EQ(p.e.fatalt.GetDate("SC_DATA"), QDate(2025, 3, 9));
    // Loaded again, the invoice shows it for its " scontrino " page.
    ASSERT_TRUE(d.Carica_record(c.record));
    // The three fields are read back from the extra-data record into the header of the form. The
    // save after this relies on it: with the fields left empty by the load, saving unchanged would
    // remove the record.
    EXPECT_EQ(d.testata.sc_matrico, QStringLiteral("72MU1234567"));
    EXPECT_EQ(d.testata.sc_numero, QStringLiteral("00001234"));
    EXPECT_EQ(d.testata.sc_data, QDate(2025, 3, 9));
    // Changed and saved again it keeps it; with the receipt cleared the
    // invoice has no extra data left and the record goes.
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const auto ancora = p.di(p.e.fatalt, c.numero);
    ASSERT_EQ(ancora.size(), 1u);
    p.e.fatalt.Go(ancora[0]);
    EXPECT_EQ(p.e.fatalt.GetTrimString("SC_NUMERO"), QStringLiteral("00001234"));
    ASSERT_TRUE(d.Carica_record(c.record));
    d.testata.sc_matrico.clear();
    d.testata.sc_numero.clear();
    d.testata.sc_data = QDate();
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(p.di(p.e.fatalt, c.numero).empty());
}

// A save (new and changed) and a deletion killed at every write, with
// returnable packaging: the next start's recovery gives back the exact
// state before, the invoice and packaging counters included.
TEST(ConfermaFatture, SaveAndDeletionKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Imballi_prova im(e);
    auto fatturaConImballi = [&](Documento_fattura &d, Conferma_fattura &c) {
        conImballi(d, c);
        fatturaTipo(d, e);
        cambiaRiga(d, "A1", "QTAIMBVUO1", 4);
        cambiaRiga(d, "A2", "QTAIMBVUO1", 1);
    };
    {
        // The first invoice is saved inside a block so that its form is closed before any child is
        // forked. It stays as number 121 and is the one that is changed and deleted later on.
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        fatturaConImballi(d, c);
        ASSERT_TRUE(c.Salva());
    }
    const uint32_t t = p.testata(121);
    auto stato = [&] {
        // The snapshot spans the tables that a save or a deletion with packaging may write,
        // counters included. A table left out of this list could be changed by an interrupted save
        // without the comparison noticing.
        return vive({&e.articoli, &e.fatture, &e.fatmov, &e.fatalt, &e.totfat, &p.effetti, &p.maturato, &p.clstofat,
                     &p.depositi, &im.imballi, &im.imbcli, &im.imbmov, &im.imbdet, &e.tab_mag, &e.tab_auv});
    };
    enum Operazione { Nuovo, Modifica, Elimina };
    // The order of the operations matters, as each starts from what the completed one before it
    // left: first a new invoice 122 is added, then 121 is changed, then 121 is deleted. The
    // figures after the loop follow this sequence.
    for (Operazione op : {Nuovo, Modifica, Elimina}) {
        SCOPED_TRACE(op == Nuovo ? "new" : op == Modifica ? "change" : "delete");
        bool completa = false;
        int uccisioni = 0;
        for (long k = 1; k < 5000 && !completa; ++k) {
            const auto prima = stato();
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Documento_fattura d;
                if (!d.Apri())
                    ::_exit(3);
                Conferma_fattura c(d);
                conImballi(d, c);
                if (op == Nuovo) {
                    fatturaConImballi(d, c);
                } else if (!d.Carica_record(t)) {
                    ::_exit(4);
                }
                if (op == Modifica) {
                    cambiaRiga(d, "A1", "QTA", 4);
                    vaiRiga(d, "A2");
                    d.Importo_dettaglio('-', false);
                    d.Buffer().ReplaceDouble("ELIMINATO", 1);
                    d.Buffer().Commit();
                    riga(d, "A4", 1, 100);
                }
                // Loading and editing are done by now, so the count covers the confirmation alone.
                // For the change this means that the edits in the buffer are not among the writes
                // at which the child is killed.
                crashsim::killAtWrite(k);
                const bool ok = op == Elimina ? c.Elimina() : c.Salva();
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
            const auto dopo = stato();
            // Keys that existed before must exist again with the same value. The second loop looks
            // the other way, for records that appeared, and lets one pass if its value is 0.
            for (auto &[chiave, v] : prima) {
                auto it = dopo.find(chiave);
                if (it == dopo.end())
                    ADD_FAILURE() << chiave << " gone after a kill at write " << k;
                else if (it->second != v)
                    ADD_FAILURE() << chiave << " " << v << " -> " << it->second << " after a kill at write " << k;
            }
            // A progressive row found-or-appended stays, empty: another
            // workstation may post to it meanwhile.
            for (auto &[chiave, v] : dopo)
                if (!prima.count(chiave) && v != 0)
                    ADD_FAILURE() << chiave << " appeared after a kill at write " << k;
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        EXPECT_GT(uccisioni, 10);
        // 20 less 10 of each of the two invoices; 4 in place of 10; 4 back.
        const double a1 = op == Nuovo ? 0 : op == Modifica ? 6 : 10;
        // Traced for A1: invoice 121 leaves 10 of 20 and the new one 0. The change gives back 10
        // of 121 and takes 4, which makes 6. The deletion returns those 4, so 10 remain, still
        // held down by invoice 122.
        EXPECT_DOUBLE_EQ(p.giacenza(1), a1);
        // Crates: 4 of each invoice; the change keeps 4; the deletion takes them back.
        EXPECT_DOUBLE_EQ(im.giacenza(im.cassa), op == Elimina ? 4 : 8);
        // Two invoices hold one pallet each after the first operation. The change removes the A2
        // line of 121 and its pallet, leaving 1, and the deletion of 121 has no pallet left to
        // return, so the figure stays at 1.
        EXPECT_DOUBLE_EQ(im.giacenza(im.pallet), op == Nuovo ? 2 : 1);
        // The completed new invoice took number 122 and packaging movement 123.
        if (op == Nuovo) {
            // Movement 121 was taken from the start and 122 belongs to the first invoice, so 123
            // is right for the new one. The killed attempts before it must not have used up a
            // number.
            EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 122);
            EXPECT_DOUBLE_EQ(p.valore(e.tab_mag, 1, "N_MOVIMB"), 123);
        }
    }
}

// Two workstations saving new invoices at once: distinct numbers from the
// counter, no stock posting lost.
TEST(ConfermaFatture, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    // Stock is raised to 100 so that the twelve pieces sold by both stations together stay well
    // within it and the final balance, 88, shows at once whether a posting was overwritten.
    modifica(e.articoli, 1, {{"GIACENZA", 100}});
    e.articoli.Unlock(0);
    constexpr int per_stazione = 6;
    pid_t figli[2];
    // Both children are started before the parent waits for either, so that they run side by side.
    // Each saves six invoices in a row, which gives many chances for the two to meet at the
    // counter.
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            // The child takes on its own workstation before it opens the form, because the form's
            // work tables belong to the workstation. The lock hook set next changes only the
            // child's copy, as the two processes no longer share memory after the fork.
            p.area.Postazione(s);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
            Documento_fattura d;
            if (!d.Apri())
                ::_exit(3);
            Conferma_fattura c(d);
            for (int i = 0; i < per_stazione; ++i) {
                nuova(d, e.fattura);
                d.testata.pagamento = int(e.contanti);
                riga(d, "A1", 1, 10);
                if (!c.Salva())
                    ::_exit(6);
            }
            ::_exit(0);
        }
    }
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    // A set drops duplicates, so twelve elements mean twelve different numbers. With the lowest at
    // 121 and the highest at 132 the series has no gap either, and the counter must stand at the
    // last one.
    std::set<int> numeri;
    e.fatture.Refresh();
    for (uint32_t r = 1; r <= e.fatture.RecCount(); ++r) {
        e.fatture.Go(r);
        numeri.insert(e.fatture.GetLong("NUMERO"));
    }
    EXPECT_EQ(numeri.size(), size_t(2 * per_stazione));
    EXPECT_EQ(*numeri.begin(), 121);
    EXPECT_EQ(*numeri.rbegin(), 120 + 2 * per_stazione);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 120 + 2 * per_stazione);
    EXPECT_DOUBLE_EQ(p.giacenza(1), 100 - 2 * per_stazione);
}

// Two workstations deleting the same invoice at once, both with it loaded:
// it goes once, its stock and counter come back once.
TEST(ConfermaFatture, TwoWorkstationsDeletingOneInvoiceReverseItOnce)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    {
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        fatturaTipo(d, e);
        ASSERT_TRUE(c.Salva());
    }
    const uint32_t t = p.testata(121);
    ASSERT_GT(t, 0u);
    ASSERT_DOUBLE_EQ(p.giacenza(1), 10);
    int caricati[2], via[2];
    // Two pipes make the children start together. Through the first each one reports that it has
    // loaded the invoice; through the second the parent lets them go. Without this meeting point
    // one child could finish its deletion before the other had loaded anything, and the test would
    // not show two stations working on the same invoice.
    ASSERT_EQ(::pipe(caricati), 0);
    ASSERT_EQ(::pipe(via), 0);
    pid_t figli[2];
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            p.area.Postazione(s);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(50); };
            Documento_fattura d;
            if (!d.Apri())
                ::_exit(3);
            Conferma_fattura c(d);
            const bool caricato = d.Carica_record(t);
            char x = caricato ? 1 : 0;
            // The child writes its report and then blocks in read until the parent sends a byte. A
            // child that could not load the invoice reports 0 and still waits, so the parent
            // always receives its two reports before it goes on.
            if (::write(caricati[1], &x, 1) != 1 || ::read(via[0], &x, 1) != 1)
                ::_exit(4);
            if (!caricato)
                ::_exit(8);
            ::_exit(c.Elimina() ? 0 : 7);
        }
    }
    char x = 0;
    int letti = 0;
    for (int s = 0; s < 2; ++s)
        letti += ::read(caricati[0], &x, 1) == 1 && x == 1;
    EXPECT_EQ(letti, 2);
    // One byte per child is sent in a single write. Each child reads one byte only, so neither can
    // take the signal meant for the other.
    const char via_libera[2] = {1, 1};
    ASSERT_EQ(::write(via[1], via_libera, 2), 2);
    // Which station wins is left open, so the results are gathered in a multiset and compared
    // without order: one 0 for the deletion that went through and one 7 for the refused one. Two
    // zeros would mean that both believed they had deleted the invoice.
    std::multiset<int> esiti;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st)) << st;
        esiti.insert(WEXITSTATUS(st));
    }
    for (int fd : {caricati[0], caricati[1], via[0], via[1]})
        ::close(fd);
    EXPECT_EQ(esiti, (std::multiset<int>{0, 7}));
    // 20 in stock before the invoice took 10.
    EXPECT_DOUBLE_EQ(p.giacenza(1), 20);
    // Turnover and counter are checked beside the stock because each is reversed by a separate
    // posting. A second reversal would show as negative turnover of -136.80 or as stock of 30.
    EXPECT_DOUBLE_EQ(p.valore(p.clstofat, 1, "MAR_1"), 0);
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 120);
    for (Tabella *tab : {&e.fatture, &e.fatmov, &e.totfat, &p.effetti})
        EXPECT_TRUE(p.di(*tab, 121).empty()) << tab->TableName().toStdString();
}

// The accounting state of an invoice marked by hand: killed at any write
// it is as it was after the next start; a record deleted meanwhile is not
// written.
TEST(ConfermaFatture, TheAccountingStateWrittenByHandIsUndoneWhenKilled)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    {
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        fatturaTipo(d, e);
        ASSERT_TRUE(c.Salva());
    }
    ASSERT_EQ(p.di(e.totfat, 121).size(), 1u);
    const uint32_t r = p.di(e.totfat, 121).front();
    ASSERT_DOUBLE_EQ(p.valore(e.totfat, r, "STATUS"), 0);
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 200 && !completa; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            // Its own handle: a lock through the parent's would outlive the child.
            Tabella totfat;
            apriTabella(totfat, QStringLiteral("TOTFAT"));
            // The caller takes the lock on the record before calling Scrivi_campo_registrato. It
            // is done before the kill count starts, so only the writes of the function itself are
            // interrupted.
            if (!totfat.Rlock(r))
                ::_exit(3);
            crashsim::killAtWrite(k);
            const bool ok = Scrivi_campo_registrato(totfat, r, "STATUS", 1, QStringLiteral("Stato contabile"));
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
        // STATUS has to be 0 again after every kill, both because the recovery must undo the write
        // and because the next pass starts from it. ASSERT is used here so that the loop ends at
        // the first wrong state.
        ASSERT_DOUBLE_EQ(p.valore(e.totfat, r, "STATUS"), 0) << "after a kill at write " << k;
    }
    EXPECT_TRUE(completa);
    // Writing one field takes far fewer writes than saving an invoice, so the test asks for at
    // least one kill instead of more than ten.
    EXPECT_GT(uccisioni, 0);
    EXPECT_DOUBLE_EQ(p.valore(e.totfat, r, "STATUS"), 1);

    // Deleted by another workstation before the lock: left as it is.
    e.totfat.Go(r);
    e.totfat.Rlock(r);
    e.totfat.Delete();
    e.totfat.Commit();
    // The record is locked as required but has been deleted, so the function must notice this
    // itself and return false. STATUS still reading 1 afterwards shows that the 0 was not written,
    // and the record stays deleted.
    EXPECT_FALSE(Scrivi_campo_registrato(e.totfat, r, "STATUS", 0, QStringLiteral("Stato contabile")));
    e.totfat.Unlock(0);
    e.totfat.Go(r);
    EXPECT_TRUE(e.totfat.IsDeleted());
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("STATUS"), 1);
}

// A doubtful VAT number without PIVACFIS "S" is asked about (No stops);
// with the form's strict switch it is refused without a question.
TEST(ConfermaFatture, TheStrictSwitchRefusesADoubtfulVatNumberWithoutAsking)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    modifica(e.clienti, 1,
             {{"CODISO", QStringLiteral("IT")},
              {"COD_PARTIV", QStringLiteral("01234567890")},
              {"INDICEPA", QStringLiteral("KRRH6B9")}});
    e.clienti.Unlock(0);
    const QString domanda = QStringLiteral("Considerare corretti i dati del Cliente ?");
    // The same customer is tried with the switch off and on, each time with a new form. No is the
    // answer in both passes, but the strict pass must not use it: it refuses on its own.
    for (const bool rigorosi : {false, true}) {
        SCOPED_TRACE(rigorosi);
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        c.opzioni.codici_rigorosi = rigorosi;
        fatturaTipo(d, e);
        p.servizi.prompts.calls.clear();
        p.servizi.prompts.answers = {ui::IDNO};
        EXPECT_FALSE(c.Salva());
        // filter keeps the texts that contain the question, so its size counts how often it was
        // asked. The check after it requires some message in the strict pass too, as a refusal
        // without any text would leave the user without a reason.
        EXPECT_EQ(p.servizi.prompts.texts().filter(domanda).size(), rigorosi ? 0 : 1)
            << p.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_FALSE(p.servizi.prompts.texts().isEmpty());
        EXPECT_EQ(p.testata(121), 0u);
    }
}

// A sent invoice is saved again with only the fields it may still change:
// the note is rewritten, the marker and the stock stay, nothing is posted.
TEST(ConfermaFatture, ASentInvoiceRewritesOnlyWhatItMay)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    fatturaTipo(d, e);
    d.testata.sigla = QStringLiteral("IND");
    ASSERT_TRUE(c.Salva());
    const uint32_t t = p.testata(121);
    // The marker is set straight on the stored record, and the snapshot is taken after it. Loading
    // the invoice again then puts the form into read-only mode, which the ASSERT below makes sure
    // of before the fields are edited.
    modifica(e.fatture, t, {{"INVIATA", QStringLiteral("1")}});
    e.fatture.Unlock(0);
    const auto prima = vive({&e.articoli, &p.effetti, &p.clstofat, &e.totfat});
    ASSERT_TRUE(d.Carica_record(t));
    ASSERT_TRUE(d.Sola_lettura());
    // Two fields are changed in the form, one that may still be rewritten and one that may not.
    // After the save the note has the new text, while SIGLA keeps "IND" although the form says
    // "ANN".
    d.testata.note = QStringLiteral("CONSEGNA AL MATTINO");
    d.testata.sigla = QStringLiteral("ANN");
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    e.fatture.Refresh();
    e.fatture.Go(t);
    EXPECT_EQ(e.fatture.GetTrimString("NOTE"), QStringLiteral("CONSEGNA AL MATTINO"));
    EXPECT_EQ(e.fatture.GetTrimString("SIGLA"), QStringLiteral("IND"));
    EXPECT_EQ(vive({&e.articoli, &p.effetti, &p.clstofat, &e.totfat}), prima);
    EXPECT_EQ(p.di(e.fatmov, 121).size(), 2u);
}

// The cash payment kind of a down payment (here the cash instalment of the
// terms): the list offers the kinds for invoices, a kind not confirmed
// brings the list back, the one confirmed goes into the invoice and its
// accounting record; closing the list stops the save with nothing written;
// a credit note asks nothing.
TEST(ConfermaFatture, TheDownPaymentTakesACashPaymentKind)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Tabella tpa;
    apriTabella(tpa, QStringLiteral("TAB_TPA"));
    // GESTOK lists the kinds of document a payment kind is for. "V" alone has no F and is left out
    // by the expected filter, whereas "VF" and "F" are offered for invoices.
    aggiungi(tpa, {{"CODICE", QStringLiteral("AS")},
                   {"DESC", QStringLiteral("ASSEGNO")},
                   {"TIPO", QStringLiteral("+")},
                   {"GESTOK", QStringLiteral("V")}});
    const uint32_t bancomat = aggiungi(tpa, {{"CODICE", QStringLiteral("BA")},
                                             {"DESC", QStringLiteral("BANCOMAT")},
                                             {"TIPO", QStringLiteral("+")},
                                             {"GESTOK", QStringLiteral("VF")}});
    const uint32_t contanti = aggiungi(tpa, {{"CODICE", QStringLiteral("CO")},
                                             {"DESC", QStringLiteral("CONTANTI")},
                                             {"TIPO", QStringLiteral("+")},
                                             {"GESTOK", QStringLiteral("F")}});
    std::vector<uint32_t> scelte;
    QStringList filtri;
    // The hook stands in for the selection list. It returns 0, as when the list is closed, if
    // there is nothing left in scelte; otherwise it takes the next record, moves the table to it
    // and returns its number. The first save runs with scelte empty and so has to stop.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &par) {
        if (t.Nome().compare(QStringLiteral("TAB_TPA"), Qt::CaseInsensitive) != 0 || scelte.empty())
            return 0;
        filtri << par.filtro_sql;
        const uint32_t r = scelte.front();
        scelte.erase(scelte.begin());
        t.Go(r);
        return int(r);
    };
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    nuova(d, e.fattura);
    d.testata.pagamento = int(e.contanti);
    riga(d, "A1", 1, 9.5);
    // The comma expression refreshes the table before it counts, so both counts reflect the file
    // and not an older view of it. The two figures are equal if the stopped save appended no
    // header.
    const uint32_t testate = (e.fatture.Refresh(), e.fatture.RecCount());
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ((e.fatture.Refresh(), e.fatture.RecCount()), testate);

    // The two queues are read in step: BANCOMAT is chosen and answered with 7, No, which brings
    // the list back; then CONTANTI is chosen and answered with 6, Yes. The code "CO" must reach
    // both the header and the accounting record.
    scelte = {bancomat, contanti};
    p.servizi.prompts.answers = {7, 6};
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const QStringList testi = p.servizi.prompts.texts();
    EXPECT_TRUE(testi.contains(QStringLiteral("Pagamento : BANCOMAT. Confermi ?")));
    EXPECT_TRUE(testi.contains(QStringLiteral("Pagamento : CONTANTI. Confermi ?")));
    ASSERT_FALSE(filtri.isEmpty());
    EXPECT_EQ(filtri.first(), QStringLiteral("TIPO='+' AND (UPPER(GESTOK) LIKE '%F%')"));
    e.fatture.Refresh();
    e.fatture.Go(p.testata(c.numero));
    EXPECT_EQ(e.fatture.GetTrimString("TIPOPAGCAS"), QStringLiteral("CO"));
    e.totfat.Refresh();
    e.totfat.Go(p.di(e.totfat, c.numero).front());
    EXPECT_EQ(e.totfat.GetTrimString("TIPOPAGCAS"), QStringLiteral("CO"));

    // The prompts are cleared so that the last check sees only those of the credit note. scelte is
    // empty by now, so a list opened by mistake would be taken as closed and the save would fail.
    p.servizi.prompts.calls.clear();
    nuova(d, e.nota);
    riga(d, "A1", 1, 9.5);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_FALSE(p.servizi.prompts.texts().join(u'|').contains(QStringLiteral("Pagamento :")));
}

// Bills and commission shares rebuilt at every save. By hand: A1 10 x 10.00
// = 100.00, VAT 22.00, total 122.00 on terms "direct, receipt, receipt":
// 40.67, 40.67, 40.66; commission 10 % = 10.00, shares 3.33 each and the
// last one takes the remainder: 3.34.
TEST(ConfermaFatture, BillsAndCommissionSharesAreRebuiltAtEverySave)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    const uint32_t tre = aggiungi(e.condpag, {{"PAGAMENTO", QStringLiteral("RD RIBA RIBA")},
                                              {"TIPO1", 2},
                                              {"TIPO2", 3},
                                              {"INTERVA2", 30},
                                              {"TIPO3", 3},
                                              {"INTERVA3", 60}});
    const uint32_t una =
        aggiungi(e.condpag, {{"PAGAMENTO", QStringLiteral("RIBA 30")}, {"TIPO1", 3}, {"INTERVA1", 30}});
    e.condpag.Unlock(0);
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    // Terms on a credit note too, for its shares.
    auto scrivi = [&](int causale, int numero) {
        nuova(d, causale);
        // This flag lets a credit note carry payment terms. The earlier credit note had none and
        // gave one general share; here the shares follow the three instalments just as for an
        // invoice.
        d.pagamento_nc = true;
        d.testata.pagamento = int(tre);
        d.testata.codage = int(e.agente);
        riga(d, "A1", 10, 10);
        cambiaRiga(d, "A1", "PROVV", 10);
        ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
        ASSERT_EQ(c.numero, numero);
    };
    struct Quota
    {
        int n_rata, tiposcad;
        const char *desctipo, *stampare;
        double rata, quota;
    };
    // Rates and shares are rounded separately. 122.00 / 3 gives 40.67 twice and 40.66 for the
    // rest; the share is 10.00 x 40.67 / 122.00 = 3.33 twice, and 10.00 - 6.66 = 3.34 closes the
    // commission. The direct payment is marked "*" for printing at once, the two bank receipts are
    // not.
    const Quota attese[] = {{1, 2, "Rimessa Diretta", "*", 40.67, 3.33},
                            {2, 3, "Ric. Bancaria", "", 40.67, 3.33},
                            {3, 3, "Ric. Bancaria", "", 40.66, 3.34}};
    // One table of expected values serves both documents. segno turns the amounts negative for the
    // credit note, while instalment number, type and description stay the same for either kind.
    for (const auto &[causale, numero, segno] : {std::tuple{e.fattura, 121, 1.0}, {e.nota, 4, -1.0}}) {
        SCOPED_TRACE(numero);
        scrivi(int(causale), numero);
        const auto mt = p.di(p.maturato, numero);
        ASSERT_EQ(mt.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            const Quota &q = attese[k];
            EXPECT_DOUBLE_EQ(p.valore(p.maturato, mt[k], "N_RATA"), q.n_rata);
            EXPECT_DOUBLE_EQ(p.maturato.GetDouble("TIPOSCAD"), q.tiposcad);
            EXPECT_EQ(p.maturato.GetTrimString("DESCTIPO"), QLatin1String(q.desctipo));
            EXPECT_EQ(p.maturato.GetTrimString("STAMPARE"), QLatin1String(q.stampare));
            EXPECT_EQ(p.maturato.GetDate("INCASSO"), p.maturato.GetDate("SCADENZA"));
            EXPECT_DOUBLE_EQ(p.maturato.GetDouble("T_RATA"), segno * q.rata);
            EXPECT_DOUBLE_EQ(p.maturato.GetDouble("T_PROVRATA"), segno * q.quota);
            EXPECT_DOUBLE_EQ(p.maturato.GetDouble("T_PROV"), segno * 10.00);
            EXPECT_DOUBLE_EQ(p.maturato.GetDouble("T_FATTURA"), segno * 122.00);
            EXPECT_DOUBLE_EQ(p.maturato.GetDouble("T_MERA"), segno * 100.00);
        }
    }
    EXPECT_TRUE(p.di(p.effetti, 4).empty());

    // Only the bank receipts become bills, at their positions in the terms.
    const auto ef = p.di(p.effetti, 121);
    ASSERT_EQ(ef.size(), 2u);
    // The first instalment is a direct payment and gives no bill, so the bills start at N_RATA 2.
    // Numbering them from 1 would cut the link with the position in the terms.
    EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef[0], "N_RATA"), 2);
    EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef[1], "N_RATA"), 3);
    EXPECT_DOUBLE_EQ(p.effetti.GetDouble("T_RATA"), 40.66);
    EXPECT_DOUBLE_EQ(p.effetti.GetDouble("TIPOEFFE"), 3);
    EXPECT_DOUBLE_EQ(p.effetti.GetDouble("PAGAMENTO"), tre);

    // Re-saved on one receipt: the state of the bills stays, the extra one
    // goes; with no commission every share goes.
    for (uint32_t r : ef)
        modifica(p.effetti, r, {{"STATUS", 2}});
    p.effetti.Unlock(0);
    const uint32_t t = p.testata(121);
    ASSERT_TRUE(d.Carica_record(t));
    d.testata.pagamento = int(una);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const auto ef2 = p.di(p.effetti, 121);
    ASSERT_EQ(ef2.size(), 1u);
    // The bill that is left sits in the record of the first old one, and STATUS 2 set by hand
    // survives. Its number and amount are rewritten, to instalment 1 and the full 122.00, because
    // the new terms have a single receipt.
    EXPECT_EQ(ef2.front(), ef.front());
    EXPECT_DOUBLE_EQ(p.valore(p.effetti, ef2.front(), "STATUS"), 2);
    EXPECT_DOUBLE_EQ(p.effetti.GetDouble("N_RATA"), 1);
    EXPECT_DOUBLE_EQ(p.effetti.GetDouble("T_RATA"), 122.00);
    const auto mt = p.di(p.maturato, 121);
    ASSERT_EQ(mt.size(), 1u);
    EXPECT_DOUBLE_EQ(p.valore(p.maturato, mt.front(), "T_PROVRATA"), 10.00);

    ASSERT_TRUE(d.Carica_record(t));
    // With the rate at 0 there is no commission to share, so the records of the earlier save have
    // to be removed and not set to zero. The bill does not depend on the agent and remains.
    cambiaRiga(d, "A1", "PROVV", 0);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(p.di(p.maturato, 121).empty());
    EXPECT_EQ(p.di(p.effetti, 121).size(), 1u);

    // A down payment of 22.00 leaves 100.00 in 33.33, 33.33, 33.34: its own
    // share 10.00 x 22 / 122 = 1.80 in cash, then 2.73 each, the last 2.74.
    nuova(d, e.fattura);
    d.testata.pagamento = int(tre);
    d.testata.codage = int(e.agente);
    d.testata.acconto = 22;
    riga(d, "A1", 10, 10);
    cambiaRiga(d, "A1", "PROVV", 10);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const auto ac = p.di(p.maturato, c.numero);
    // Four shares come from three instalments, as the down payment has one of its own, stored
    // first with N_RATA 0 and type 1.
    ASSERT_EQ(ac.size(), 4u);
    EXPECT_DOUBLE_EQ(p.valore(p.maturato, ac[0], "T_PROVRATA"), 1.80);
    EXPECT_DOUBLE_EQ(p.maturato.GetDouble("T_RATA"), 22.00);
    EXPECT_DOUBLE_EQ(p.maturato.GetDouble("N_RATA"), 0);
    EXPECT_DOUBLE_EQ(p.maturato.GetDouble("TIPOSCAD"), 1);
    EXPECT_EQ(p.maturato.GetTrimString("DESCTIPO"), QStringLiteral("Contanti"));
    EXPECT_EQ(p.maturato.GetTrimString("STAMPARE"), QString());
    EXPECT_EQ(p.maturato.GetDate("SCADENZA"), QDate(2025, 3, 10));
    EXPECT_EQ(p.maturato.GetDate("INCASSO"), QDate(2025, 3, 10));
    // What is left of the commission is 10.00 - 1.80 = 8.20. Each instalment of 33.33 takes 10.00
    // x 33.33 / 122.00 = 2.73, and the last one gets 8.20 - 5.46 = 2.74, so the four shares add up
    // to 10.00 again.
    const double quote[] = {2.73, 2.73, 2.74};
    for (int k = 0; k < 3; ++k)
        EXPECT_DOUBLE_EQ(p.valore(p.maturato, ac[k + 1], "T_PROVRATA"), quote[k]) << k;
    EXPECT_DOUBLE_EQ(p.maturato.GetDouble("T_RATA"), 33.34);
}

// A vehicle sold from its frame under a causal that keeps the last cost:
// the frame takes the unit net, the price less the line discount (12,000.00
// less 10 % = 10,800.00), and moves out of stock.
TEST(ConfermaFatture, AVehicleRowGivesItsFrameTheUnitNet)
{
    Conferma_prova p;
    Dati_fattura &e = p.e;
    Tabella mezzi{QStringLiteral("MEZZI")}, mezzitel{QStringLiteral("MEZZITEL")};
    for (Tabella *t : {&mezzi, &mezzitel})
        apriTabella(*t, t->Nome());
    aggiungi(mezzi, {{"CODICE", QStringLiteral("PANDA")},
                     {"DESC", QStringLiteral("FIAT PANDA")},
                     {"ALIQUOTA", QStringLiteral("22")},
                     {"GIACENZA", 1}});
    // The frame starts with a cost of 9,000.00, different from both the price and the net, so that
    // the new value can only come from the sale.
    const uint32_t telaio = aggiungi(mezzitel, {{"CODICE", QStringLiteral("PANDA")},
                                                {"TELAIO", QStringLiteral("ZFA31200000123456")},
                                                {"GIACENZA", 1},
                                                {"COSTO", 9000}});
    for (Tabella *t : {&mezzi, &mezzitel})
        t->Unlock(0);
    // COSTO_ULT "S" makes the causal update the last cost, and SCA_QTA "+" makes it count the
    // quantity sold, which is checked at the end as 1 in PRO_SCA_QU.
    modifica(e.causali, e.fattura, {{"COSTO_ULT", QStringLiteral("S")}, {"SCA_QTA", QStringLiteral("+")}});
    e.causali.Unlock(0);
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    nuova(d, e.fattura);
    d.testata.pagamento = int(e.contanti);
    Nuova_riga_fattura r;
    // Type "M" makes this a vehicle line, where the lines added elsewhere are articles.
    // prezzo_dato tells the form that the price of 12,000.00 is given by the caller; the line
    // discount of 10 % then leads to the net of 10,800.00.
    r.tipo = QStringLiteral("M");
    r.articolo = QStringLiteral("PANDA");
    r.qta = 1;
    r.prezzo = 12000;
    r.prezzo_dato = true;
    r.sconto1 = 10;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    Tabella &b = d.Buffer();
    b.ReplaceString("TELAIO", QStringLiteral("ZFA31200000123456"));
    b.ReplaceDouble("RECTEL", telaio); // as the frame cell leaves it
    b.Commit();
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(p.valore(mezzitel, telaio, "COSTO"), 10800);
    EXPECT_DOUBLE_EQ(p.valore(mezzitel, telaio, "GIACENZA"), 0);
    EXPECT_DOUBLE_EQ(p.valore(mezzitel, telaio, "PRO_SCA_QU"), 1);
}
