// Workshop acceptance coupons: numbering with typed and automatic numbers;
// the workshop commitment of the articles by the state stored and saved;
// the line amounts, the VAT summary and the stored TIMP, TIVA, TGEN worked
// out by hand; the header checks of a walk-in person and a customer; a
// protected and a held coupon; the save, change and deletion killed at
// every write; two workstations typing the same number.

#include "lib/ganci.h"
#include "lib/officina/tagliando.h"

#include "lib/documenti/registrazione.h"
#include "tests/platform/table/crash_files.h"

#include "../documenti/numeri_vivi.h"
#include "../documenti/ordini_fixture.h"
#include "lib/archivi/sessione.h"

#include <QDir>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// The date of the new coupons. The progress text expected in the Numbering test spells it out as
// 10.03.2025, so the two change together.
const QDate Data_tagliando(2025, 3, 10);
// The date of stored coupon 7. The status text checked at the end of the held coupon test spells
// it out as 01.03.2025.
const QDate Data_vecchia(2025, 3, 1);

// LAVORAZION at 20; VAT 22; customer 1/7; articles A1 (committed 13, of
// which 3 by coupon 7), A2; coupon 7 of 01.03.2025 in state "L" with A1 x3,
// coupon 21 of 02.03.2025 (a number above the counter, typed elsewhere).
struct Dati_tagliando
{
    // Handles of the fixture, apart from those a Tagliando opens for itself with Apri(): what a
    // save writes is checked through a second view of the archives.
    Tabella tab_mag, tab_iva, clienti, articoli, artvar, tagliand, taglidet;
    // Record numbers as aggiungi() returned them, not codes: they go to valore(), impegno() and
    // Applica_cliente().
    uint32_t cliente = 0, a1 = 0, a2 = 0, sette = 0;

    Dati_tagliando()
    {
        // The first element alone names std::pair; it fixes the element type, and the other braces
        // convert to it.
        for (auto [t, nome] : {std::pair{&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&clienti, "CLIENTI"},
                               {&articoli, "ARTICOLI"},
                               {&artvar, "ARTVAR"},
                               {&tagliand, "TAGLIAND"},
                               {&taglidet, "TAGLIDET"}})
            apriTabella(*t, QString::fromLatin1(nome));
        // This must stay the first record of TAB_MAG, since contatore() reads record 1. From 20
        // the next number is 21, which a stored coupon already has, so an automatic number comes
        // out as 22.
        aggiungi(tab_mag, {{"LAVORAZION", 20}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        cliente = aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}});
        // The 13 is typed in, not summed up: 3 belong to coupon 7 below and 10 to nothing in these
        // tables. When coupon 7 releases its quantity, 10 must remain.
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("FILTRO OLIO")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"IMPE_PROD", 13}});
        // No IMPE_PROD is given, and the tests count the commitment of A2 from 0.
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"DESC", QStringLiteral("CANDELA")},
                                 {"ALIQUOTA", QStringLiteral("22")}});
        // MANOD and TRASF differ in TIPOINP. With 0 the save wants a quantity, with 1 a typed
        // amount is enough; the LineChecks cases rest on this difference.
        aggiungi(artvar, {{"CODICE", QStringLiteral("MANOD")},
                          {"DESC", QStringLiteral("MANODOPERA")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"TIPOCODICE", 1},
                          {"TIPOINP", 0}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("TRASF")},
                          {"DESC", QStringLiteral("TRASFERTA")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"TIPOCODICE", 1},
                          {"TIPOINP", 1}});
        // The order matters: coupon 7 becomes record 1 of TAGLIAND and coupon 21 record 2, and the
        // test of the two workstations takes the records from 3 on as the new ones.
        sette = memorizzato(7, Data_vecchia, QStringLiteral("L"), 3);
        memorizzato(21, Data_vecchia.addDays(1), QStringLiteral("I"), 0);
    }

    // Writes a coupon straight into the tables, past the checks of Tagliando: neither the counter
    // nor IMPE_PROD moves, so the constructor has to give figures that agree with the coupons it
    // stores.
    uint32_t memorizzato(int numero, const QDate &data, const QString &stato, double qta)
    {
        const uint32_t r = aggiungi(tagliand, {{"NUMERO", numero},
                                               {"DATA", data},
                                               {"STATO", stato},
                                               {"NOMINATIVO", QStringLiteral("LUCA VERDI")},
                                               {"TELEFONO", QStringLiteral("0511234")},
                                               {"OGGETTO", QStringLiteral("BICICLETTA")},
                                               {"LISTINO", 1}});
        // With a quantity of 0 the coupon is a header without lines, as number 21 is. Coupon 7
        // gets one line of A1, 3 x 12 = 36.
        if (qta > 0)
            aggiungi(taglidet, {{"NUMERO", numero},
                                {"DATA", data},
                                {"TIPO", QStringLiteral("A")},
                                {"ARTICOLO", QStringLiteral("A1")},
                                {"IVA", QStringLiteral("22")},
                                {"QTA", qta},
                                {"PREZZO", 12},
                                {"IMPORTO", 12 * qta}});
        return r;
    }

    // Refresh() comes before the read because the value may have been written through another
    // handle or by another process. The table is left on the record read, and callers may go on
    // reading fields of it without a Go().
    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    double impegno(uint32_t a) { return valore(articoli, a, "IMPE_PROD"); }
    int contatore() { return int(valore(tab_mag, 1, "LAVORAZION")); }
    // Scans the whole table and gives the live records of a coupon in record order, so the index
    // in the result follows the order in which the lines were stored. Deleted records are skipped:
    // an empty result means that the coupon or its lines are gone.
    std::vector<uint32_t> record(Tabella &t, int numero)
    {
        std::vector<uint32_t> r;
        t.Refresh();
        // Records count from 1, and RecCount() itself is the last one.
        for (uint32_t i = 1; i <= t.RecCount(); ++i) {
            t.Go(i);
            if (!t.IsDeleted() && t.GetLong("NUMERO") == numero)
                r.push_back(i);
        }
        return r;
    }
};

// Members are built in this order and destroyed in reverse: the area and the scripted services
// stand before the tables are opened and filled, and last until the table handles are gone.
struct Ambiente_tagliando
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Dati_tagliando e;
};

// A snapshot of headers, lines, articles and counter as comparable numbers. Taken before and after
// a refused or interrupted operation, two equal maps show that none of these four tables changed.
std::map<std::string, double> statoTagliandi(Dati_tagliando &e)
{
    return vive({&e.tagliand, &e.taglidet, &e.articoli, &e.tab_mag});
}

// The amount is left unset: it is to follow from quantity, price and discount, as 2 x 50 less 10 %
// gives 90. prezzo_dato keeps its default too, with which the price passed here stands, even a
// price of 0.
Riga_tagliando riga(const char *codice, double qta, double prezzo, double s1 = 0, const char *garanzia = "")
{
    Riga_tagliando r;
    r.tipo = QStringLiteral("A");
    r.articolo = QString::fromLatin1(codice);
    r.iva = QStringLiteral("22");
    r.qta = qta;
    r.prezzo = prezzo;
    r.sconto1 = s1;
    r.garanzia = QString::fromLatin1(garanzia);
    return r;
}

// A new coupon of a walk-in person dated 10.03.2025.
void testata(Tagliando &t)
{
    // Nuovo() comes first, so that the fields below stand on the new coupon. Number and state stay
    // as it leaves them; a test that wants others sets them after this call.
    t.Nuovo();
    t.testata.data = Data_tagliando;
    t.testata.nominativo = QStringLiteral("ANNA NERI");
    t.testata.telefono = QStringLiteral("333 1234567");
    t.testata.oggetto = QStringLiteral("TOSAERBA");
}

// Counts the prompts that contain the text, each once at most. The list of prompts grows over the
// whole test, so an expected 1 also shows that the message was not repeated by a later step.
int conta(const ui::ScriptedServices &s, const QString &testo)
{
    int n = 0;
    for (const QString &t : s.prompts.texts())
        n += t.contains(testo) ? 1 : 0;
    return n;
}

} // namespace

// A1 2 x 50,00 -10 % = 90,00 goods, quantity 2; A2 under warranty 1 x 30,00:
// quantity 1, no amount, out of the VAT summary; ".1" 100,00 charges.
// Taxable 190,00, VAT 22 % 41,80, total 231,80, stored on the header.
TEST(Tagliando, LineAmountsVatSummaryAndStoredTotals)
{
    Ambiente_tagliando a;
    Dati_tagliando &e = a.e;
    Tagliando t;
    ASSERT_TRUE(t.Apri());
    testata(t);
    ASSERT_TRUE(t.Aggiungi(riga("A1", 2, 50, 10)));
    ASSERT_TRUE(t.Aggiungi(riga("A2", 1, 30, 0, "S")));
    Riga_tagliando spesa;
    // Neither quantity nor price is given for this code: the amount typed is the whole charge.
    spesa.articolo = QStringLiteral(".1");
    spesa.desc = QStringLiteral("DIRITTO DI CHIAMATA");
    spesa.iva = QStringLiteral("22");
    spesa.importo = 100;
    ASSERT_TRUE(t.Aggiungi(spesa));
    // These totals already hold before the save. The 30 of the warranty line are missing from the
    // goods, while its piece is counted: 2 + 1 = 3, the charge adding no quantity.
    EXPECT_DOUBLE_EQ(t.correnti.merce, 90);
    EXPECT_DOUBLE_EQ(t.correnti.spese, 100);
    EXPECT_DOUBLE_EQ(t.correnti.quantita, 3);
    ASSERT_TRUE(t.Salva());
    EXPECT_EQ(t.numero_salvato, 22); // 21 is taken
    EXPECT_DOUBLE_EQ(t.totali_tagliando.timp, 190);
    EXPECT_DOUBLE_EQ(t.totali_tagliando.tiva, 41.8);
    EXPECT_DOUBLE_EQ(t.totali_tagliando.tgen, 231.8);
    const uint32_t r = t.record_salvato;
    EXPECT_DOUBLE_EQ(e.valore(e.tagliand, r, "TIMP"), 190);
    EXPECT_DOUBLE_EQ(e.valore(e.tagliand, r, "TIVA"), 41.8);
    EXPECT_DOUBLE_EQ(e.valore(e.tagliand, r, "TGEN"), 231.8);
    // No Go() is needed: the last valore() call left the table on the saved record.
    EXPECT_EQ(e.tagliand.GetTrimString("STATO"), QStringLiteral("I"));
    EXPECT_EQ(e.tagliand.GetTrimString("NOMINATIVO"), QStringLiteral("ANNA NERI"));
    const auto righe = e.record(e.taglidet, 22);
    ASSERT_EQ(righe.size(), 3u);
    // The second stored line is A2, the second one added.
    e.taglidet.Go(righe[1]);
    EXPECT_EQ(e.taglidet.GetTrimString("GARANZIA"), QStringLiteral("S"));
    // The warranty line commits its quantity like any other article line.
    EXPECT_DOUBLE_EQ(e.impegno(e.a1), 15);
    // A2 starts from 0 and takes the single piece under warranty; A1 goes from 13 to 13 + 2 = 15.
    EXPECT_DOUBLE_EQ(e.impegno(e.a2), 1);

    // Loaded again: the same running totals from the stored lines.
    ASSERT_TRUE(t.Carica(22));
    // The buffer now comes from the archive. A warranty mark lost on the way would show here as
    // goods of 120.
    EXPECT_DOUBLE_EQ(t.correnti.merce, 90);
    EXPECT_DOUBLE_EQ(t.correnti.spese, 100);
    EXPECT_DOUBLE_EQ(t.correnti.quantita, 3);
}

// A charge line marked "++" is the environmental contribution: 5,00 in
// the slot of its VAT code and in the total the work sheet prints.
TEST(Tagliando, MarkedChargeIsTheEnvironmentalContribution)
{
    Ambiente_tagliando a;
    Tagliando t;
    ASSERT_TRUE(t.Apri());
    testata(t);
    ASSERT_TRUE(t.Aggiungi(riga("A1", 1, 20)));
    Riga_tagliando contributo;
    contributo.tipo = QStringLiteral("V");
    contributo.articolo = QStringLiteral("TRASF");
    contributo.desc = QStringLiteral("CONTRIBUTO AMBIENTALE");
    // The mark sits in the unit of measure; the code TRASF alone would be an ordinary charge.
    contributo.um = QStringLiteral("++");
    contributo.iva = QStringLiteral("22");
    contributo.importo = 5;
    ASSERT_TRUE(t.Aggiungi(contributo));
    ASSERT_TRUE(t.Salva());
    // Taxable 20,00 + 5,00 = 25,00, VAT 5,50, total 30,50.
    EXPECT_DOUBLE_EQ(t.totali_tagliando.timp, 25);
    // The contribution is reported on its own and is also part of the taxable 25. The coupon has
    // one VAT code, so its slot is the first.
    EXPECT_DOUBLE_EQ(t.totali_tagliando.teco, 5);
    EXPECT_DOUBLE_EQ(t.totali_tagliando.eco[0], 5);
    EXPECT_DOUBLE_EQ(t.totali_tagliando.tgen, 30.5);
}

// Each case runs on archives of its own, so a coupon saved by one case can't influence the next.
// No line is added anywhere: the cases that pass also show that a header alone can be saved.
TEST(Tagliando, HeaderChecksForAWalkInPersonAndACustomer)
{
    struct Caso
    {
        const char *nome;
        bool cliente;
        const char *nominativo, *telefono, *oggetto;
        int giorni_consegna; // DATACON - DATA; 99: none
        // nullptr means that the save must go through; otherwise the text must be shown once,
        // campo must be the field reported, and the archives must stay as they were.
        const char *messaggio;
        const char *campo;
    };
    const Caso casi[] = {
        {"no name", false, "", "0511", "BICI", 99, "ATTENZIONE ! Cliente o Nominativo non specificato",
         "ED_NOMINATIVO"},
        {"no phone", false, "ANNA", "", "BICI", 99, "ATTENZIONE ! Recapito Telefonico non specificato.", "ED_TELEFONO"},
        {"no object", true, "", "", "", 99, "ATTENZIONE ! Oggetto non specificato", "ED_OGGETTO"},
        {"delivery a day earlier", false, "ANNA", "0511", "BICI", -1,
         "ATTENZIONE ! La Data di Consegna non può essere inferiore alla Data del Tagliando", "ME_DATACON"},
        {"delivery the same day", false, "ANNA", "0511", "BICI", 0, nullptr, ""},
        {"customer without name and phone", true, "", "", "BICI", 99, nullptr, ""},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Ambiente_tagliando a;
        Dati_tagliando &e = a.e;
        Tagliando t;
        ASSERT_TRUE(t.Apri());
        t.Nuovo();
        t.testata.data = Data_tagliando;
        // The customer is applied before the three fields are set, so the empty name and phone of
        // the case stand over whatever the customer's record filled in.
        if (k.cliente) {
            ASSERT_TRUE(t.Applica_cliente(e.cliente, true));
        }
        t.testata.nominativo = QString::fromUtf8(k.nominativo);
        t.testata.telefono = QString::fromUtf8(k.telefono);
        t.testata.oggetto = QString::fromUtf8(k.oggetto);
        if (k.giorni_consegna != 99)
            t.testata.datacon = Data_tagliando.addDays(k.giorni_consegna);
        // Taken right before Salva(), so a difference found afterwards comes from the save and not
        // from opening or filling the coupon.
        const auto prima = statoTagliandi(e);
        const bool ok = t.Salva();
        EXPECT_EQ(ok, k.messaggio == nullptr);
        if (k.messaggio) {
            EXPECT_EQ(conta(a.servizi, QString::fromUtf8(k.messaggio)), 1);
            EXPECT_EQ(t.campo_errore, QString::fromLatin1(k.campo));
            EXPECT_EQ(statoTagliandi(e), prima);
        } else {
            // The saved header carries the code of customer 1/7, or 0 for a walk-in person.
            EXPECT_EQ(e.valore(e.tagliand, t.record_salvato, "SSSS"), k.cliente ? 7 : 0);
        }
    }
}

// The line checks: the first failing line refuses the save with its
// reference; nothing is written.
TEST(Tagliando, LineChecks)
{
    struct Caso
    {
        const char *nome;
        const char *tipo, *codice, *iva;
        double qta, prezzo, importo;
        // Queued for the prompts of the save in the order they are asked; empty where the case
        // expects no question to need an answer.
        std::vector<int> risposte; // the questions' answers
        const char *messaggio;     // nullptr: saved
    };
    const Caso casi[] = {
        {"a comment needs neither VAT nor quantity", "V", ".3", "", 0, 0, 0, {}, nullptr},
        {"a charge without amount",
         "V",
         ".1",
         "22",
         0,
         0,
         0,
         {},
         "ATTENZIONE ! Codice \".1\" con importo non specificato, alla Riga N° 2"},
        {"a charge typed as an amount", "V", "TRASF", "22", 0, 0, 40, {}, nullptr},
        {"a charge by quantity without quantity",
         "V",
         "MANOD",
         "22",
         0,
         30,
         0,
         {},
         "ATTENZIONE ! Codice \"MANOD\" con qtà non specificata o minore di zero, alla Riga N° 2"},
        {"an article without VAT code",
         "A",
         "A2",
         "",
         1,
         8,
         0,
         {},
         "ATTENZIONE ! Codice \"A2\" con codice IVA non specificato, alla Riga N° 2"},
        {"a VAT code missing from the table",
         "A",
         "A2",
         "99",
         1,
         8,
         0,
         {},
         "ATTENZIONE !\n\nCodice Iva 99, alla Riga N° 2 inesistente in TABELLA IVA"},
        {"a price of 0 refused",
         "A",
         "A2",
         "22",
         1,
         0,
         0,
         {ui::IDNO},
         "ATTENZIONE ! Codice \"A2\" con prezzo non specificato, alla Riga N° 2. Accetti ?"},
        {"a price of 0 accepted", "A", "A2", "22", 1, 0, 0, {ui::IDYES}, nullptr},
        {"the same article again, refused", "A", "A1", "22", 1, 8, 0, {2}, "Articolo movimentato più volte."},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Ambiente_tagliando a;
        Dati_tagliando &e = a.e;
        Tagliando t;
        ASSERT_TRUE(t.Apri());
        testata(t);
        ASSERT_TRUE(t.Aggiungi(riga("A1", 1, 12)));
        Riga_tagliando r;
        r.tipo = QString::fromLatin1(k.tipo);
        r.articolo = QString::fromLatin1(k.codice);
        r.desc = QStringLiteral("RIGA");
        r.qta = k.qta;
        r.prezzo = k.prezzo;
        r.importo = k.importo;
        // Adding must succeed even for a faulty line: the checks under test belong to Salva().
        ASSERT_TRUE(t.Aggiungi(r));
        // The VAT code as the case has it, also where the archive gives one.
        Tabella &b = t.Buffer();
        // Record 2 of the buffer is the line just added. The code is written straight into it,
        // since A2 has VAT code 22 in its article record and the case without a code needs the
        // field empty.
        b.Go(2);
        b.ReplaceString("IVA", QString::fromLatin1(k.iva));
        b.Commit();
        // Set after both lines are in, so that a question asked while adding can't use up an
        // answer meant for the save.
        a.servizi.prompts.answers.assign(k.risposte.begin(), k.risposte.end());
        const auto prima = statoTagliandi(e);
        EXPECT_EQ(t.Salva(), k.messaggio == nullptr);
        if (k.messaggio) {
            EXPECT_EQ(conta(a.servizi, QString::fromUtf8(k.messaggio)), 1)
                << a.servizi.prompts.texts().join(u'|').toStdString();
            // A refused line moves the focus nowhere.
            EXPECT_TRUE(t.campo_errore.isEmpty()) << t.campo_errore.toStdString();
            EXPECT_EQ(statoTagliandi(e), prima);
        }
    }
}

// No number: the counter + 1, skipping stored numbers; a typed number used
// on any date is refused (lines are found by number alone); above the
// counter refused; a free typed number below it kept, the counter unchanged.
TEST(Tagliando, Numbering)
{
    struct Caso
    {
        const char *nome;
        // 0 stands for no typed number, which asks for an automatic one.
        int digitato;
        int atteso; // 0: refused
        const char *messaggio;
        int contatore_dopo;
    };
    const Caso casi[] = {
        {"automatic skips 21", 0, 22, nullptr, 22},
        {"typed 7 of another date", 7, 0, "ATTENZIONE ! Tagliando già presente in archivio", 20},
        {"typed 21, above the counter but stored", 21, 0, "ATTENZIONE ! Tagliando già presente in archivio", 20},
        {"typed above the counter", 25, 0, "ATTENZIONE ! N° Tagliando maggiore di quello esistente in tabella", 20},
        {"typed free below the counter", 15, 15, nullptr, 20},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Ambiente_tagliando a;
        Dati_tagliando &e = a.e;
        Tagliando t;
        ASSERT_TRUE(t.Apri());
        testata(t);
        // The number proposed is the counter + 1 and takes no account of stored coupons: 21 is
        // shown although it is taken, and the save moves on to 22.
        EXPECT_EQ(t.numero_proposto, 21);
        t.testata.numero = k.digitato;
        ASSERT_TRUE(t.Aggiungi(riga("A1", 1, 12)));
        const auto prima = statoTagliandi(e);
        QStringList stati;
        // Hooked up just before Salva(), so the list holds the messages of the save alone.
        t.stato_salvataggio = [&](const QString &s) { stati << s; };
        EXPECT_EQ(t.Salva(), k.atteso != 0);
        if (k.atteso) {
            EXPECT_EQ(t.numero_salvato, k.atteso);
            // The status bar's progress: a number assigned only without one typed.
            QStringList attesi{
                QStringLiteral(" Aggiornamento Tagliando n° %1 del 10.03.2025 in corso...").arg(k.atteso)};
            // The number has to be known before the update message can name it, hence the order of
            // the two texts.
            if (k.digitato == 0)
                attesi.prepend(QStringLiteral(" Assegnazione numero in corso ..."));
            EXPECT_EQ(stati, attesi);
            // One header and one line under the number given, also for 15, which lies between the
            // stored coupons 7 and 21.
            EXPECT_EQ(e.record(e.tagliand, k.atteso).size(), 1u);
            EXPECT_EQ(e.record(e.taglidet, k.atteso).size(), 1u);
        } else {
            EXPECT_EQ(conta(a.servizi, QString::fromUtf8(k.messaggio)), 1);
            EXPECT_EQ(t.campo_errore, QStringLiteral("AE_NUMERO"));
            EXPECT_EQ(statoTagliandi(e), prima);
        }
        // The counter follows the number assigned, so the skipped 21 is counted too: 20 -> 22. A
        // refused save and the typed 15 leave it at 20.
        EXPECT_EQ(e.contatore(), k.contatore_dopo);
    }
}

// I, P, T and L commit the article lines; R, A and S commit nothing. A
// loaded coupon moves its stored quantity out by the state stored and the
// new quantity in by the state saved.
TEST(Tagliando, CommitmentFollowsTheStoredAndTheSavedState)
{
    // Both figures of a case start from the fixture's 13, as if the other step had not happened.
    // For "L" the new coupon gives 13 + 2 = 15 and the change 13 - 3 + 1 = 11; for "R" they are 13
    // and 13 - 3 = 10.
    struct Caso
    {
        const char *stato;
        double nuovo;  // A1 after a new coupon with A1 x2 (from 13)
        double cambio; // A1 after coupon 7 (L, A1 x3) saved in this state with A1 x1
    };
    const Caso casi[] = {{"I", 15, 11}, {"P", 15, 11}, {"T", 15, 11}, {"L", 15, 11},
                         {"R", 13, 10}, {"A", 13, 10}, {"S", 13, 10}};
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.stato);
        Ambiente_tagliando a;
        Dati_tagliando &e = a.e;
        Tagliando t;
        ASSERT_TRUE(t.Apri());
        testata(t);
        // Set after testata(), which starts a new coupon and would undo an earlier choice.
        t.testata.stato = QString::fromLatin1(k.stato);
        ASSERT_TRUE(t.Aggiungi(riga("A1", 2, 12)));
        ASSERT_TRUE(t.Salva());
        EXPECT_DOUBLE_EQ(e.impegno(e.a1), k.nuovo);
        e.tagliand.Go(t.record_salvato);
        EXPECT_EQ(e.tagliand.GetTrimString("STATO"), QString::fromLatin1(k.stato));

        ASSERT_TRUE(t.Carica(7));
        Tabella &b = t.Buffer();
        b.Go(1);
        // The two calls bracket the edit: '-' while the current line still holds the old quantity,
        // '+' once the new one is committed. Called after the change, '-' would work on 1 instead
        // of 3.
        t.Importo_dettaglio('-');
        b.ReplaceDouble("QTA", 1);
        b.Commit();
        t.Importo_dettaglio('+');
        t.testata.stato = QString::fromLatin1(k.stato);
        ASSERT_TRUE(t.Salva());
        // The two steps add up, as the new coupon has already moved A1 away from 13. For "L": 11 -
        // 13 + 15 = 13, that is 15 - 3 + 1; for "R": 10 - 13 + 13 = 10.
        EXPECT_DOUBLE_EQ(e.impegno(e.a1), k.cambio - 13 + k.nuovo);
        // The changed line takes the place of the stored one; a second record here would mean that
        // the old line stayed behind.
        ASSERT_EQ(e.record(e.taglidet, 7).size(), 1u);
        EXPECT_DOUBLE_EQ(e.valore(e.taglidet, e.record(e.taglidet, 7)[0], "QTA"), 1);
    }
}

// A collected coupon: protected until enabled; then back to "L" commits
// again. A line marked deleted releases its quantity and its stored line.
// The deletion releases what the stored state commits.
TEST(Tagliando, ProtectedCoupon_RemovedLines_Deletion)
{
    Ambiente_tagliando a;
    Dati_tagliando &e = a.e;
    Tagliando t;
    ASSERT_TRUE(t.Apri());
    ASSERT_TRUE(t.Carica(7));
    t.testata.stato = QStringLiteral("R");
    ASSERT_TRUE(t.Salva());
    // Moving from "L" to "R" needs no enabling, since the coupon was loaded in a state still open.
    // Its 3 pieces are released: 13 - 3 = 10.
    EXPECT_DOUBLE_EQ(e.impegno(e.a1), 10);

    ASSERT_TRUE(t.Carica(7));
    EXPECT_TRUE(t.Protetto());
    const auto prima = statoTagliandi(e);
    // Protection goes by the state the coupon was loaded with: typing "L" over it does not open
    // it, and both the save and the deletion are refused.
    t.testata.stato = QStringLiteral("L");
    EXPECT_FALSE(t.Salva());
    EXPECT_FALSE(t.Elimina());
    EXPECT_EQ(conta(a.servizi, QStringLiteral("Tagliando Ritirato/Annullato. Impossibile confermare le modifiche.")),
              1);
    EXPECT_EQ(conta(a.servizi, QStringLiteral("Tagliando Ritirato/Annullato. Impossibile eliminarlo.")), 1);
    EXPECT_EQ(statoTagliandi(e), prima);
    // The header still holds the "L" typed above, so the save that follows now succeeds and takes
    // the coupon back to that state.
    t.Abilita_modifiche();
    ASSERT_TRUE(t.Aggiungi(riga("A2", 4, 8)));
    ASSERT_TRUE(t.Salva());
    // The stored "R" had nothing to release, so the whole quantity comes in anew: A1 10 + 3 = 13,
    // and A2 0 + 4 = 4.
    EXPECT_DOUBLE_EQ(e.impegno(e.a1), 13);
    EXPECT_DOUBLE_EQ(e.impegno(e.a2), 4);

    ASSERT_TRUE(t.Carica(7));
    Tabella &b = t.Buffer();
    b.Go(1); // A1 x3 marked deleted
    // No '+' follows this time: the line leaves the running totals for good.
    t.Importo_dettaglio('-');
    // The line stays in the buffer with its mark, and the save learns from it which stored line to
    // drop and which 3 pieces to release.
    b.ReplaceDouble("ELIMINATO", 1);
    b.Commit();
    ASSERT_TRUE(t.Salva());
    EXPECT_DOUBLE_EQ(e.impegno(e.a1), 10);
    EXPECT_DOUBLE_EQ(e.impegno(e.a2), 4);
    ASSERT_EQ(e.record(e.taglidet, 7).size(), 1u);

    ASSERT_TRUE(t.Carica(7));
    ASSERT_TRUE(t.Elimina());
    // The stored state is "L", so the deletion gives back the 4 pieces of A2. A1 was already
    // released with its line.
    EXPECT_DOUBLE_EQ(e.impegno(e.a2), 0);
    EXPECT_TRUE(e.record(e.tagliand, 7).empty());
    EXPECT_TRUE(e.record(e.taglidet, 7).empty());
}

// A coupon loaded on one workstation is held: a second one loads it
// read-only and may neither save nor delete it.
TEST(Tagliando, ACouponHeldElsewhereLoadsReadOnly)
{
    Ambiente_tagliando a;
    Dati_tagliando &e = a.e;
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    // The child gets a copy of the fixture and leaves by _exit() on every path: no destructor runs
    // there, so it can't tear down the area the parent is still using.
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        a.area.Postazione(1);
        Tagliando t;
        char c = 'x';
        // The exit codes tell the failed step apart: 3 for opening, loading or a coupon found
        // read-only, 4 for the pipes. The parent prints the status.
        if (!t.Apri() || !t.Carica(7) || t.Sola_lettura())
            ::_exit(3);
        // The byte sent says that the coupon is loaded and held; the read then keeps the process,
        // and with it the hold, alive until the parent answers.
        if (::write(pronto[1], &c, 1) != 1 || ::read(via[0], &c, 1) != 1)
            ::_exit(4);
        ::_exit(0);
    }
    ::close(pronto[1]);
    ::close(via[0]);
    char c = 0;
    // The parent has closed its own writing end, so if the child ends early this read returns 0
    // and the test fails instead of waiting forever.
    ASSERT_EQ(::read(pronto[0], &c, 1), 1);
    const auto prima = statoTagliandi(e);
    {
        Tagliando t;
        ASSERT_TRUE(t.Apri());
        // Loading a held coupon succeeds; the hold shows in Sola_lettura() and in the status text,
        // and later in the refusals.
        ASSERT_TRUE(t.Carica(7));
        EXPECT_TRUE(t.Sola_lettura());
        EXPECT_EQ(t.Testo_stato(), QStringLiteral(" Tagliando NON MODIFICABILE."));
        t.testata.oggetto = QStringLiteral("ALTRO");
        EXPECT_FALSE(t.Salva());
        EXPECT_FALSE(t.Elimina());
        EXPECT_EQ(statoTagliandi(e), prima);
    }
    // The child ends after this byte, and waitpid() below returns once it is gone. Without that
    // wait the next load could still find the coupon held.
    ASSERT_EQ(::write(via[1], &c, 1), 1);
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    Tagliando t;
    ASSERT_TRUE(t.Apri());
    ASSERT_TRUE(t.Carica(7));
    EXPECT_FALSE(t.Sola_lettura());
    EXPECT_EQ(t.Testo_stato(), QStringLiteral(" Modifica Tagliando n° 7 del 01.03.2025"));
    ::close(pronto[0]);
    ::close(via[1]);
}

// For k = 1, 2, 3 and so on a child repeats the same operation and is killed at its write k; the
// parent then recovers and compares. The first k past the last write lets the child finish, which
// ends the round and leaves the operation done: the next one starts from its result.
TEST(Tagliando, SaveChangeAndDeletionKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    Ambiente_tagliando a;
    Dati_tagliando &e = a.e;
    enum Operazione { Nuovo, Modifica, Elimina };
    for (Operazione op : {Nuovo, Modifica, Elimina}) {
        SCOPED_TRACE(op == Nuovo ? "new" : op == Modifica ? "change" : "delete");
        bool completa = false;
        int uccisioni = 0;
        // The bound just keeps the loop finite; reaching it leaves completa false, which fails
        // below.
        for (long k = 1; k < 5000 && !completa; ++k) {
            // Taken anew for each kill: the operation has been undone every time so far, so it has
            // to describe the same state again.
            const auto prima = statoTagliandi(e);
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                // The coupon is opened in the child, so its handles, locks and buffer vanish with
                // the killed process, as they would on a workstation that stops.
                Tagliando t;
                if (!t.Apri())
                    ::_exit(3);
                if (op == Nuovo) {
                    testata(t);
                    if (!t.Aggiungi(riga("A1", 2, 12)) || !t.Aggiungi(riga("A2", 1, 8)))
                        ::_exit(4);
                } else if (!t.Carica(7)) {
                    ::_exit(4);
                }
                if (op == Modifica) {
                    Tabella &b = t.Buffer();
                    b.Go(1);
                    t.Importo_dettaglio('-');
                    b.ReplaceDouble("QTA", 1);
                    b.Commit();
                    t.Importo_dettaglio('+');
                    if (!t.Aggiungi(riga("A2", 2, 8)))
                        ::_exit(4);
                }
                // Armed after loading and editing, so the writes counted are those of the save or
                // deletion and not those that fill the buffer.
                crashsim::killAtWrite(k);
                const bool ok = op == Elimina ? t.Elimina() : t.Salva();
                crashsim::killAtWrite(-1);
                ::_exit(ok ? 0 : 5);
            }
            int st = 0;
            ::waitpid(figlio, &st, 0);
            // The child ended by itself, so k lies beyond the last write. Any code but 0 is a
            // failed step, not an interrupted one.
            if (WIFEXITED(st)) {
                ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
                completa = true;
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            // The recovery a next start performs, run here by the parent. No _REG* file may remain
            // in the area afterwards.
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
            const auto dopo = statoTagliandi(e);
            // Two passes are needed: this one finds values lost or changed, the one below values
            // that were not there before. ADD_FAILURE() lets both run to the end, so the whole
            // damage is listed.
            for (auto &[chiave, v] : prima) {
                auto it = dopo.find(chiave);
                if (it == dopo.end())
                    ADD_FAILURE() << chiave << " gone after a kill at write " << k;
                else if (it->second != v)
                    ADD_FAILURE() << chiave << " " << v << " -> " << it->second << " after a kill at write " << k;
            }
            for (auto &[chiave, v] : dopo)
                if (!prima.count(chiave))
                    ADD_FAILURE() << chiave << " appeared after a kill at write " << k;
            // Going on would make a damaged state the reference for the next kill and bury the
            // first failure under others.
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        // Guards against a test that proves nothing: if the kills did not take effect, the first
        // child would finish and the count would be 0.
        EXPECT_GT(uccisioni, 5);
        // In turn: coupon 22 with A1 x2, A2 x1 (A1 13 -> 15); coupon 7 from
        // A1 x3 to A1 x1 and A2 x2 (15 -> 13); coupon 7 deleted (13 -> 12).
        EXPECT_EQ(e.contatore(), 22);
        EXPECT_DOUBLE_EQ(e.impegno(e.a1), op == Nuovo ? 15 : op == Modifica ? 13 : 12);
        // The new coupon brings A2 to 1, the change adds 2 and makes 3, and the deletion of coupon
        // 7 gives those 2 back.
        EXPECT_DOUBLE_EQ(e.impegno(e.a2), op == Nuovo ? 1 : op == Modifica ? 3 : 1);
        EXPECT_EQ(e.record(e.taglidet, 7).size(), op == Elimina ? 0u : op == Modifica ? 2u : 1u);
    }
}

// Two workstations saving new coupons at once, automatic numbers and the
// same typed free number 5 last: distinct numbers, one of the two typed
// saves refused, the counter at the highest, every commitment counted.
TEST(Tagliando, TwoWorkstationsNeverShareANumber)
{
    Ambiente_tagliando a;
    Dati_tagliando &e = a.e;
    constexpr int per_stazione = 6;
    pid_t figli[2];
    // Both children are started before the parent waits for either, so that their saves overlap.
    for (int n = 0; n < 2; ++n) {
        figli[n] = ::fork();
        if (figli[n] == 0) {
            a.area.Postazione(n);
            // Set in the child, so the parent's own hook stays as it was. A save that meets a lock
            // of the other station waits through this object, with no window for a user to answer.
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
            Tagliando t;
            if (!t.Apri())
                ::_exit(3);
            int salvati = 0;
            for (int i = 0; i < per_stazione + 1; ++i) {
                // Starts a fresh coupon each time round, so the lines of the one before are not
                // saved again.
                testata(t);
                t.testata.numero = i == per_stazione ? 5 : 0;
                if (!t.Aggiungi(riga("A1", 1, 12)))
                    ::_exit(5);
                // A refusal is allowed in the last round alone, where both stations type 5; an
                // automatic number that fails ends the child with code 6.
                if (t.Salva())
                    ++salvati;
                else if (i < per_stazione)
                    ::_exit(6);
            }
            ::_exit(salvati == per_stazione || salvati == per_stazione + 1 ? 10 + salvati - per_stazione : 7);
        }
    }
    int digitati = 0;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        // Codes from 10 on report success: 10 if the typed number was refused, 11 if it was saved.
        // Lower ones name the step that failed.
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) >= 10) << st;
        digitati += WEXITSTATUS(st) - 10;
    }
    // The sum over both stations is 1: 5 was saved by one and refused to the other. Both saved
    // would give 2, both refused 0.
    EXPECT_EQ(digitati, 1);
    std::set<int> numeri;
    int nuovi = 0;
    e.tagliand.Refresh();
    // Records 1 and 2 are the fixture's coupons 7 and 21; the rest come from the two children.
    for (uint32_t r = 3; r <= e.tagliand.RecCount(); ++r) {
        e.tagliand.Go(r);
        ASSERT_FALSE(e.tagliand.IsDeleted());
        numeri.insert(e.tagliand.GetLong("NUMERO"));
        ++nuovi;
    }
    EXPECT_EQ(nuovi, 2 * per_stazione + 1);
    // The set drops duplicates, so equal sizes mean that no number was given twice: 13 coupons, 13
    // numbers.
    EXPECT_EQ(int(numeri.size()), nuovi);
    EXPECT_TRUE(numeri.count(5));
    EXPECT_FALSE(numeri.count(21));
    // The 12 automatic numbers start at 22, as 21 is taken, and end at 33 = 21 + 12. The typed 5
    // lies below the counter and does not move it.
    EXPECT_EQ(e.contatore(), 21 + 2 * per_stazione);
    // One piece for each saved coupon: 13 + 12 + 1 = 26. An update lost between the two stations
    // would leave less.
    EXPECT_DOUBLE_EQ(e.impegno(e.a1), 13 + 2 * per_stazione + 1);
}

// A customer's condition priced apart from the list: the line takes the
// condition's price after the difference message (list 50,00, condition
// 45,00: difference -5,00).
TEST(Tagliando, ConditionPricedApartFromTheListIsShownAndTaken)
{
    Ambiente_tagliando a;
    Dati_tagliando &e = a.e;
    modifica(e.articoli, e.a1, {{"PREZZO_1", 50}});
    e.articoli.Unlock(0);
    Tabella condvend;
    apriTabella(condvend, QStringLiteral("CONDVEND"));
    // The condition is bound to customer 1/7 and article A1, the pair used by the coupon below.
    aggiungi(condvend, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A1")}, {"PREZZO", 45}});
    condvend.Close();
    Tagliando t;
    ASSERT_TRUE(t.Apri());
    testata(t);
    // The customer has to be on the coupon before the line is added: the condition is looked up
    // for that customer.
    ASSERT_TRUE(t.Applica_cliente(e.cliente, true));
    Riga_tagliando r = riga("A1", 2, 0);
    // Marks the 0 passed to riga() as no price at all, so that adding the line has to find one.
    r.prezzo_dato = false;
    ASSERT_TRUE(t.Aggiungi(r));
    EXPECT_EQ(a.servizi.prompts.texts().last().toStdString(),
              QStringLiteral("ATTENZIONE !\n\nDifferenza Prezzo tra Listino 1 e Condizione di Vendita\n\n"
                             "Listino 1 : 50,0000\nCondizione di Vendita : 45,0000\n\n"
                             "differenza rispetto al listino : -5,0000")
                  .toStdString());
    // 2 x 45 = 90; the list price would have given 100.
    EXPECT_DOUBLE_EQ(t.correnti.merce, 90);
}
