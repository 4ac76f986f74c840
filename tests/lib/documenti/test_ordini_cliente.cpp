// Customer orders: totals worked out by hand, numbering with its skips,
// the commitments of a save, a change and a deletion exact to the unit,
// the delivered quantity written from the line, the notes, the check's
// refusals, the lock of a loaded order, and the save and deletion under
// kills and under two workstations.

#include "lib/documenti/ordini_cliente.h"
#include "lib/ganci.h"

#include "lib/documenti/registrazione.h"
#include "platform/table/fields.h"
#include "platform/table/osfile.h"
#include "platform/ui/message_flags.h"
#include "tests/platform/table/crash_files.h"

#include "lib/archivi/sessione.h"
#include "numeri_vivi.h"
#include "ordini_fixture.h"

#include <QDir>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

std::map<std::string, double> statoVivo(Dati_ordini &e)
{
    return vive({&e.articoli, &e.mezzi, &e.mezzitel, &e.ordcli, &e.ordmovc, &e.ordnotc, &e.ordaccc});
}

void rigaBuffer(Ordine_cliente &o, const char *codice)
{
    Tabella &b = o.Buffer();
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.GetTrimString("ARTICOLO") == QLatin1String(codice))
            return;
    }
    ADD_FAILURE() << "no line " << codice;
}

uint32_t rigaSalvata(Dati_ordini &e, int numero, const char *codice)
{
    Tabella &m = e.ordmovc;
    m.Refresh();
    for (uint32_t r = 1; r <= m.RecCount(); ++r) {
        m.Go(r);
        if (!m.IsDeleted() && m.GetLong("NUMERO") == numero && m.GetTrimString("ARTICOLO") == QLatin1String(codice))
            return r;
    }
    return 0;
}

// The order used by most tests: A1 x10 at 9.50 (with a note), the vehicle
// M1 with frame T123 at 2000, a transport line of 15.
void ordineTipo(Ordine_cliente &o, Dati_ordini &e)
{
    e.testata(o);
    Nuova_riga_ordine r = Dati_ordini::riga("A1", 10);
    r.nota = QStringLiteral("CONSEGNA AL MAGAZZINO 2");
    ASSERT_TRUE(o.Aggiungi_riga(r));
    r = Dati_ordini::riga("M1", 1, -1, "M");
    r.telaio = QStringLiteral("t123");
    ASSERT_TRUE(o.Aggiungi_riga(r));
    r = Dati_ordini::riga(".1", 0);
    r.iva = QStringLiteral("22");
    r.importo = 15;
    ASSERT_TRUE(o.Aggiungi_riga(r));
}

} // namespace

// Totals of one order as a case table; every figure worked out by hand.
TEST(OrdiniClienti, TotalsWorkedOutByHand)
{
    struct Riga
    {
        const char *codice, *um, *iva;
        double qta, prezzo, importo, provv;
    };
    struct Caso
    {
        const char *nome;
        std::vector<Riga> righe;
        double sc1, sc2;
        double tmer, tsco, tnet, tspe, timp, tiva, tgen, omaggi, non_detraibile, sconto_merce, tmera, tprov;
    };
    const Caso casi[] = {
        // 100 less 10 % = 90, less 5 % = 85.50; VAT 22 % = 18.81; commission
        // 5 % of 85.50 = 4.275 -> 4.28.
        {"header discounts",
         {{"A1", "", "22", 1, 100, 0, 5}},
         10,
         5,
         100,
         14.5,
         85.5,
         0,
         85.5,
         18.81,
         104.31,
         0,
         0,
         0,
         85.5,
         4.28},
        // Two taxables of 10.03: VAT on 20.06 = 4.4132 -> 4.41, not 2.21 + 2.21.
        {"VAT on the slot",
         {{"A1", "", "22", 1, 10.03, 0, 0}, {"A2", "", "22", 1, 10.03, 0, 0}},
         0,
         0,
         20.06,
         0,
         20.06,
         0,
         20.06,
         4.41,
         24.47,
         0,
         0,
         0,
         20.06,
         0},
        // A transport line of 15 is a charge; VAT 22 % of 115 = 25.30.
        {"transport",
         {{"A1", "", "22", 1, 100, 0, 0}, {".1", "", "22", 0, 0, 15, 0}},
         0,
         0,
         100,
         0,
         100,
         15,
         115,
         25.3,
         140.3,
         0,
         0,
         0,
         100,
         0},
        // A gift of 50 at 22 %: its VAT 11 is charged, it is no goods.
        {"gift OM",
         {{"A1", "", "22", 1, 100, 0, 0}, {"A2", "OM", "22", 2, 25, 0, 0}},
         0,
         0,
         100,
         0,
         100,
         0,
         100,
         33,
         133,
         50,
         0,
         0,
         100,
         0},
        // A gift at cost: the same VAT, not deductible.
        {"gift IM",
         {{"A1", "", "22", 1, 100, 0, 0}, {"A2", "IM", "22", 2, 25, 0, 0}},
         0,
         0,
         100,
         0,
         100,
         0,
         100,
         33,
         133,
         50,
         11,
         0,
         100,
         0},
        // Goods given as discount: outside the VAT summary.
        {"goods discount SM",
         {{"A1", "", "22", 1, 100, 0, 0}, {"A2", "SM", "22", 3, 10, 0, 0}},
         0,
         0,
         100,
         0,
         100,
         0,
         100,
         22,
         122,
         0,
         0,
         30,
         100,
         0},
        // 10 % on 20.00 and 22 % on 9.50 x 3 = 28.50 (6.27): 48.50 + 8.27.
        {"two rates",
         {{"A1", "", "22", 3, 9.5, 0, 0}, {"A2", "", "10", 1, 20, 0, 0}},
         0,
         0,
         48.5,
         0,
         48.5,
         0,
         48.5,
         8.27,
         56.77,
         0,
         0,
         0,
         48.5,
         0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_ordini a;
        Dati_ordini &e = a.e;
        Ordine_cliente o;
        ASSERT_TRUE(o.Apri());
        e.testata(o);
        o.testata.sconto1 = c.sc1;
        o.testata.sconto2 = c.sc2;
        o.testata.scontopag = 0;
        o.testata.provage = 0; // the lines' own commissions only
        for (const Riga &r : c.righe) {
            Nuova_riga_ordine n = Dati_ordini::riga(r.codice, r.qta, r.prezzo);
            n.importo = r.importo;
            n.um = QString::fromLatin1(r.um);
            n.iva = QString::fromLatin1(r.iva);
            ASSERT_TRUE(o.Aggiungi_riga(n));
            o.Buffer().ReplaceDouble("PROVV", r.provv);
            o.Buffer().Commit();
        }
        o.Calcola_totali(true);
        const Totali_ordine &t = o.totali;
        EXPECT_DOUBLE_EQ(t.tmer, c.tmer);
        EXPECT_DOUBLE_EQ(t.tsco, c.tsco);
        EXPECT_DOUBLE_EQ(t.tnet, c.tnet);
        EXPECT_DOUBLE_EQ(t.tspe, c.tspe);
        EXPECT_DOUBLE_EQ(t.timp, c.timp);
        EXPECT_DOUBLE_EQ(t.tiva, c.tiva);
        EXPECT_DOUBLE_EQ(t.tgen, c.tgen);
        EXPECT_DOUBLE_EQ(t.omaggi, c.omaggi);
        EXPECT_DOUBLE_EQ(t.iva_non_detraibile, c.non_detraibile);
        EXPECT_DOUBLE_EQ(t.sconto_merce, c.sconto_merce);
        EXPECT_DOUBLE_EQ(t.tmera, c.tmera);
        EXPECT_DOUBLE_EQ(t.tprov, c.tprov);
    }
}

// The totals walk reads each VAT record once, as it stands when the walk
// starts: a rate another workstation changed before it is what it uses.
TEST(OrdiniClienti, TheTotalsReadEachVatCodeOnceAsItIsNow)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    // Reads of a totals walk over three lines of the given codes.
    const auto letture = [&](std::initializer_list<const char *> codici, double *iva) {
        Ordine_cliente o;
        EXPECT_TRUE(o.Apri());
        e.testata(o);
        for (const char *codice : codici) {
            Nuova_riga_ordine n = Dati_ordini::riga("A1", 1, 100);
            n.iva = QString::fromLatin1(codice);
            EXPECT_TRUE(o.Aggiungi_riga(n));
        }
        o.Calcola_totali(true);
        const uint64_t prima = fileCallCounts().reads;
        o.Calcola_totali(true);
        *iva = o.totali.tiva;
        return fileCallCounts().reads - prima;
    };
    double iva = 0;
    const uint64_t un_codice = letture({"22", "22", "22"}, &iva);
    EXPECT_DOUBLE_EQ(iva, 66); // 22 % of 300
    // Three codes cost three times one code's reads: a code's later lines
    // read nothing.
    EXPECT_EQ(letture({"22", "10", "22S"}, &iva), 3 * un_codice);

    Tabella altra(QStringLiteral("TAB_IVA"));
    ASSERT_TRUE(Apri_tabella(altra, false));
    ASSERT_TRUE(altra.Rlock(1));
    altra.Go(1);
    ASSERT_EQ(altra.GetTrimString("CODICE"), QStringLiteral("22"));
    altra.ReplaceDouble("ALIQUOTA", 21);
    altra.Commit();
    altra.Unlock(0);
    letture({"22", "22", "22"}, &iva);
    EXPECT_DOUBLE_EQ(iva, 63); // 21 % of 300
}

// Save, change with a delivery in between, delete: the stored rows, the
// notes, the counter and the commitments, exact to the unit.
TEST(OrdiniClienti, SaveChangeAndDeletionMoveTheCommitmentsExactly)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    // Another order already carries number 41 (another date): it is skipped.
    aggiungi(e.ordcli, {{"NUMERO", 41}, {"DATA", QDate(2025, 1, 2)}, {"MMCC", 1}, {"SSSS", 7}});
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    EXPECT_EQ(o.Numero_disponibile(), 41);
    ordineTipo(o, e);
    EXPECT_DOUBLE_EQ(o.correnti.merce, 2095); // 95 + 2000
    EXPECT_DOUBLE_EQ(o.correnti.spese, 15);
    EXPECT_DOUBLE_EQ(o.correnti.quantita, 10);
    ASSERT_TRUE(o.Salva());
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("Assegnazione Ordine n° 42"));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_ORDCLI"), 42);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 10);
    EXPECT_DOUBLE_EQ(e.valore(e.mezzi, e.m1, "IMPEGNATO"), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.mezzitel, e.t1, "IMPEGNATO"), 1);
    const uint32_t testata = o.Record_testata();
    e.ordcli.Refresh();
    e.ordcli.Go(testata);
    EXPECT_EQ(e.ordcli.GetLong("NUMERO"), 42);
    EXPECT_EQ(e.ordcli.GetTrimString("STATO"), QStringLiteral("I"));
    // 95.00 + 2000.00 + 15.00 = 2110.00; VAT 22 % = 464.20.
    EXPECT_DOUBLE_EQ(e.ordcli.GetDouble("TIMP"), 2110);
    EXPECT_DOUBLE_EQ(e.ordcli.GetDouble("TIVA"), 464.2);
    EXPECT_DOUBLE_EQ(e.ordcli.GetDouble("TGEN"), 2574.2);
    EXPECT_EQ(e.ordcli.GetLong("PAGAMENTO"), long(e.rimessa));
    EXPECT_EQ(e.ordcli.GetTrimString("DESTI_CONS"), QStringLiteral("IDEM"));
    const uint32_t riga_a1 = rigaSalvata(e, 42, "A1");
    ASSERT_GT(riga_a1, 0u);
    e.ordmovc.Go(riga_a1);
    EXPECT_EQ(e.ordmovc.GetInteger("DETTAGLIO"), 1);
    EXPECT_DOUBLE_EQ(e.ordmovc.GetDouble("IMPNETTO"), 95);
    EXPECT_EQ(e.ordmovc.GetInteger("MMCC"), 1);
    e.ordmovc.Go(rigaSalvata(e, 42, ".1"));
    EXPECT_EQ(e.ordmovc.GetInteger("DETTAGLIO"), 3);
    e.ordnotc.Refresh();
    ASSERT_EQ(Record_vivi(e.ordnotc), 1);
    e.ordnotc.Go(1);
    EXPECT_EQ(e.ordnotc.GetMemo("NOTE"), QStringLiteral("CONSEGNA AL MAGAZZINO 2"));
    e.clstofat.Refresh();
    e.clstofat.GoTop();
    EXPECT_EQ(e.clstofat.GetDate("DATA_U_ORD"), QDate(2025, 3, 10));

    // A transport document delivers 4 (its own posting lowers the commitment).
    modifica(e.ordmovc, riga_a1, {{"QTACONS", 4}});
    modifica(e.articoli, e.a1, {{"IMPEGNATO", 6}});
    ASSERT_TRUE(o.Carica(42, QDate(2025, 3, 10)));
    EXPECT_EQ(o.testata.stato, QStringLiteral("P"));
    EXPECT_TRUE(o.Modifica_bloccata());
    rigaBuffer(o, "A1");
    EXPECT_DOUBLE_EQ(o.Buffer().GetDouble("QTACONPRE"), 4);
    EXPECT_EQ(o.Buffer().GetMemo("NOTE"), QStringLiteral("CONSEGNA AL MAGAZZINO 2"));
    // Ordered 6 instead of 10; meanwhile one more unit is delivered.
    // Ordered 6 instead of 10, delivered 5 on the line (the row's figure is
    // the one written: the loaded header's lock keeps deliveries out).
    o.Importo_dettaglio('-');
    o.Buffer().ReplaceDouble("QTAORD", 6);
    o.Buffer().ReplaceDouble("QTACONS", 5);
    o.Buffer().ReplaceMemo("NOTE", QString());
    o.Buffer().Commit();
    o.Importo_dettaglio('+');
    rigaBuffer(o, "M1");
    o.Buffer().ReplaceDouble("ELIMINATO", 1);
    o.Buffer().Commit();
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A2", 3)));
    ASSERT_TRUE(o.Salva());
    // Stored residual 10 - 4 taken back, the row's 6 - 5 added: 6 - 6 + 1.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPEGNATO"), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.mezzi, e.m1, "IMPEGNATO"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.mezzitel, e.t1, "IMPEGNATO"), 0);
    e.ordmovc.Refresh();
    e.ordmovc.Go(riga_a1);
    EXPECT_DOUBLE_EQ(e.ordmovc.GetDouble("QTACONS"), 5);
    EXPECT_DOUBLE_EQ(e.ordmovc.GetDouble("QTAORD"), 6);
    EXPECT_EQ(rigaSalvata(e, 42, "M1"), 0u);
    e.ordmovc.Go(rigaSalvata(e, 42, "A2"));
    EXPECT_EQ(e.ordmovc.GetInteger("DETTAGLIO"), 4); // after the highest stored
    EXPECT_EQ(Record_vivi(e.ordnotc), 0);
    e.ordcli.Refresh();
    e.ordcli.Go(testata);
    EXPECT_EQ(e.ordcli.GetTrimString("STATO"), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_ORDCLI"), 42);

    // Deletion: only the residuals go back.
    ASSERT_TRUE(o.Carica(42, QDate(2025, 3, 10)));
    ASSERT_TRUE(o.Elimina());
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPEGNATO"), 0);
    EXPECT_EQ(Record_vivi(e.ordmovc), 0);
    EXPECT_EQ(Record_vivi(e.ordcli), 1); // the other order 41
    e.clstofat.Refresh();
    e.clstofat.GoTop();
    EXPECT_EQ(e.clstofat.GetDate("DATA_U_ORD"), QDate(2025, 3, 10));
}

// A loaded order's lines are the stored ones; the customer's own article
// code comes from the customer's conditions as they stand at each load
// (another customer's conditions never count).
TEST(OrdiniClienti, LoadedLinesCarryTheCustomersCodesAsTheyStand)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    aggiungi(e.condvend, {{"MMCC", 1}, {"SSSS", 8}, {"ARTICOLO", QStringLiteral("A1")}, {"CLIART", "ALTRO-A1"}});
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    ordineTipo(o, e);
    ASSERT_TRUE(o.Salva());
    const int numero = o.testata.numero;
    ASSERT_TRUE(o.Carica(numero, QDate(2025, 3, 10)));
    Tabella &b = o.Buffer();
    ASSERT_EQ(b.RecCount(), 3u);
    e.ordmovc.Refresh();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        e.ordmovc.Go(uint32_t(b.GetLong("PUNTA")));
        for (const char *campo : {"ARTICOLO", "TIPO", "IVA", "TELAIO"})
            EXPECT_EQ(b.GetString(campo), e.ordmovc.GetString(campo)) << campo;
        for (const char *campo : {"NUMERO", "DETTAGLIO", "QTAORD", "PREZZO", "IMPORTO", "IMPNETTO", "MMCC", "SSSS"})
            EXPECT_DOUBLE_EQ(b.GetDouble(campo), e.ordmovc.GetDouble(campo)) << campo;
        EXPECT_EQ(b.GetDate("DATA"), QDate(2025, 3, 10));
    }
    rigaBuffer(o, "A1");
    EXPECT_EQ(b.GetTrimString("CLIART"), QString());

    aggiungi(e.condvend, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A1")}, {"CLIART", "BIA-A1"}});
    ASSERT_TRUE(o.Carica(numero, QDate(2025, 3, 10)));
    rigaBuffer(o, "A1");
    EXPECT_EQ(b.GetTrimString("CLIART"), QStringLiteral("BIA-A1"));
    rigaBuffer(o, "M1");
    EXPECT_EQ(b.GetTrimString("CLIART"), QString());
}

TEST(OrdiniClienti, DeletionRemovesEveryStoredRowOfTheOrder)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    const uint32_t preventivo =
        aggiungi(e.preventi, {{"NUMERO", 12}, {"DATA", QDate(2025, 3, 1)}, {"STATO", QStringLiteral("A")}});
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    ordineTipo(o, e);
    o.testata.offnum = 12;
    o.testata.offdat = QDate(2025, 3, 1);
    ASSERT_TRUE(o.Salva());
    ASSERT_TRUE(o.Carica(41, QDate(2025, 3, 10)));
    ASSERT_TRUE(o.Salva()); // the quote is linked at the load, "C" at the save
    e.preventi.Refresh();
    e.preventi.Go(preventivo);
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("C"));
    EXPECT_EQ(e.preventi.GetLong("NUMORD"), 41);
    ASSERT_TRUE(o.Carica(41, QDate(2025, 3, 10)));
    // A line removed on screen and a note and down payment stored: all go.
    rigaBuffer(o, "A1");
    o.Buffer().ReplaceDouble("ELIMINATO", 1);
    o.Buffer().Commit();
    aggiungi(e.ordaccc, {{"NUMERO", 41}, {"DATA", QDate(2025, 3, 10)}, {"IMPORTO", 50}});
    aggiungi(e.ordnotc, {{"NUMERO", 41}, {"DATA", QDate(2025, 3, 10)}, {"DETTAGLIO", 9}});
    ASSERT_TRUE(o.Elimina());
    EXPECT_EQ(Record_vivi(e.ordmovc), 0);
    EXPECT_EQ(Record_vivi(e.ordnotc), 0);
    EXPECT_EQ(Record_vivi(e.ordaccc), 0);
    EXPECT_EQ(Record_vivi(e.ordcli), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.mezzi, e.m1, "IMPEGNATO"), 0);
    e.preventi.Refresh();
    e.preventi.Go(preventivo);
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("A"));
    EXPECT_EQ(e.preventi.GetLong("NUMORD"), 0);
}

// A customer without a payment takes the settings' default as it stands
// when he is chosen, not as it stood when the form was cleared; a default
// that does not exist gives none.
TEST(OrdiniClienti, ACustomerWithoutPaymentTakesTheDefaultAsItStandsNow)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    const uint32_t senza =
        aggiungi(e.clienti, {{"MMCC", 1}, {"SSSS", 11}, {"RAG_SOC", QStringLiteral("SENZA PAGAMENTO")}});
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    e.testata(o);
    modifica(e.tab_mag, 1, {{"CODPAGAME", double(e.maggiorato)}});
    ASSERT_TRUE(o.Applica_cliente(senza, true));
    EXPECT_EQ(o.testata.pagamento, int(e.maggiorato));
    modifica(e.tab_mag, 1, {{"CODPAGAME", 99}});
    ASSERT_TRUE(o.Applica_cliente(senza, true));
    EXPECT_EQ(o.testata.pagamento, 0);
}

TEST(OrdiniClienti, TheCheckRefusesWhatCannotBeSaved)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    auto ultimo = [&] { return a.servizi.prompts.texts().last(); };

    // A blocked customer is refused when chosen.
    e.testata(o);
    e.clienti.SetOrder(1);
    ASSERT_TRUE(e.clienti.Seek(QStringLiteral("   1   9")));
    EXPECT_FALSE(o.Applica_cliente(e.clienti.RecNo(), true));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile emettere ordini per questo cliente"));

    // Only a transport line and a descriptive line: no goods.
    e.testata(o);
    Nuova_riga_ordine r = Dati_ordini::riga(".1", 0);
    r.iva = QStringLiteral("22");
    r.importo = 10;
    ASSERT_TRUE(o.Aggiungi_riga(r));
    r = Dati_ordini::riga(".3", 0);
    r.desc = QStringLiteral("NOTA");
    ASSERT_TRUE(o.Aggiungi_riga(r));
    QStringList righe; // every row of the walk is announced
    o.avanzamento_righe = [&](const QString &testo) { righe << testo; };
    EXPECT_FALSE(o.Salva());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Ordine senza dettagli"));
    EXPECT_EQ(righe, QStringList({QStringLiteral(" Riga 1 di 2 ..."), QStringLiteral(" Riga 2 di 2 ...")}));
    o.avanzamento_righe = nullptr;

    // A frame on two lines stops at the second, before a later line's fault.
    e.testata(o);
    for (int i = 0; i < 2; ++i) {
        Nuova_riga_ordine m = Dati_ordini::riga("M1", 1, -1, "M");
        m.telaio = QStringLiteral("T123");
        ASSERT_TRUE(o.Aggiungi_riga(m));
    }
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 1)));
    rigaBuffer(o, "A1");
    o.Buffer().ReplaceString("IVA", QString());
    o.Buffer().Commit();
    EXPECT_FALSE(o.Salva());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nTelaio T123 movimentato più volte.\n\nRiga n° 2. Impossibile "
                                       "confermare"));
    e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 1)));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 2)));
    a.servizi.prompts.answers.push_back(2); // Annulla
    EXPECT_FALSE(o.Salva());
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Articolo movimentato più volte.")));

    // A VAT code not in the table: the check's own text, with the row.
    e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 1)));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 2)));
    rigaBuffer(o, "A1");
    o.Buffer().Go(2);
    o.Buffer().ReplaceString("IVA", QStringLiteral("ZZ"));
    o.Buffer().Commit();
    a.servizi.prompts.calls.clear();
    a.servizi.prompts.answers.push_back(1); // the article twice: go on
    EXPECT_FALSE(o.Salva());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCodice Iva ZZ, alla Riga N° 2 inesistente in TABELLA IVA"))
        << a.servizi.prompts.texts().join(u'|').toStdString();

    // A typed number above the counter, then one below it that is free.
    e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 1)));
    o.testata.numero = 50;
    EXPECT_FALSE(o.Salva());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! N° Ordine maggiore di quello esistente in tabella"));
    EXPECT_EQ(o.campo_errore, QStringLiteral("AE_NUMERO"));
    o.testata.numero = 35;
    ASSERT_TRUE(o.Salva());
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_ORDCLI"), 40);
    // The same number and date again.
    e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 1)));
    o.testata.numero = 35;
    EXPECT_FALSE(o.Salva());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Ordine già presente in archivio"));
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 1);
}

namespace {

// Two workstations (the second with work tables of its own); the first
// saves the usual order (41 of 10.03.2025) and keeps it loaded.
void ordineSullaPrima(Ordine_cliente &o1, Ordine_cliente &o2, Dati_ordini &e)
{
    ASSERT_TRUE(o1.Apri());
    const QString comune = Sessione_corrente().Area_comune_2;
    Sessione_corrente().Area_comune_2 = comune + QStringLiteral("/st2");
    QDir().mkpath(Sessione_corrente().Area_comune_2);
    const bool aperto = o2.Apri();
    Sessione_corrente().Area_comune_2 = comune;
    ASSERT_TRUE(aperto);
    ordineTipo(o1, e);
    ASSERT_TRUE(o1.Salva());
    ASSERT_TRUE(o1.Carica(41, QDate(2025, 3, 10)));
}

} // namespace

// A loaded order is held: a second workstation waits, and gives up.
TEST(OrdiniClienti, ALoadedOrderIsNotLoadedTwice)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(3); };
    Ordine_cliente o1, o2;
    ASSERT_NO_FATAL_FAILURE(ordineSullaPrima(o1, o2, e));
    EXPECT_FALSE(o2.Carica(41, QDate(2025, 3, 10)));
    EXPECT_FALSE(o2.Caricato());
    // A failed save keeps the lock.
    o1.testata.pagamento = 0;
    EXPECT_FALSE(o1.Salva());
    EXPECT_FALSE(o2.Carica(41, QDate(2025, 3, 10)));
    o1.Nuovo();
    EXPECT_TRUE(o2.Carica(41, QDate(2025, 3, 10)));
}

// An order the first workstation deletes while a second one waits for its
// lock is not loaded there once the lock is free.
TEST(OrdiniClienti, AnOrderDeletedDuringTheWaitIsNotLoaded)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    Ordine_cliente o1, o2;
    ASSERT_NO_FATAL_FAILURE(ordineSullaPrima(o1, o2, e));
    e.ordcli.Refresh();
    const uint32_t record = e.ordcli.RecCount();
    // The wait's first round deletes the order on the first workstation;
    // the wait goes on until the lock is taken (given up after 50 rounds).
    class Elimina_durante : public Finestra_blocco
    {
    public:
        Elimina_durante(Ordine_cliente &o, bool &eliminato, int &giri) : m_o(o), m_eliminato(eliminato), m_giri(giri) {}
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override { return true; }
        bool Attendi(int) override
        {
            if (!m_eliminato) {
                m_eliminato = true;
                EXPECT_TRUE(m_o.Elimina());
            }
            return ++m_giri > 50;
        }

    private:
        Ordine_cliente &m_o;
        bool &m_eliminato;
        int &m_giri;
    };
    bool eliminato = false;
    int giri = 0;
    Ganci_lib().finestra_blocco = [&] { return std::make_unique<Elimina_durante>(o1, eliminato, giri); };
    EXPECT_FALSE(o2.Carica(41, QDate(2025, 3, 10)));
    EXPECT_TRUE(eliminato);
    EXPECT_LE(giri, 50); // the lock was taken, not given up
    EXPECT_FALSE(o2.Caricato());
    EXPECT_EQ(o2.testata.numero, 0);
    EXPECT_EQ(o2.Buffer().RecCount(), 0u);
    e.ordcli.Refresh();
    e.ordcli.Go(record);
    EXPECT_TRUE(e.ordcli.IsDeleted());
}

// A save (new and changed) and a deletion killed at every write: the next
// start's recovery gives back the exact state before.
TEST(OrdiniClienti, SaveAndDeletionKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    {
        Ordine_cliente o;
        ASSERT_TRUE(o.Apri());
        ordineTipo(o, e);
        ASSERT_TRUE(o.Salva());
    }
    enum Operazione { Nuovo, Modifica, Elimina };
    for (Operazione op : {Nuovo, Modifica, Elimina}) {
        SCOPED_TRACE(op == Nuovo ? "new" : op == Modifica ? "change" : "delete");
        bool completa = false;
        int uccisioni = 0;
        for (long k = 1; k < 5000 && !completa; ++k) {
            const auto prima = statoVivo(e);
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Ordine_cliente o;
                if (!o.Apri())
                    ::_exit(3);
                if (op == Nuovo) {
                    ordineTipo(o, e);
                } else if (!o.Carica(41, QDate(2025, 3, 10))) {
                    ::_exit(4);
                }
                if (op == Modifica) {
                    rigaBuffer(o, "A1");
                    o.Buffer().ReplaceDouble("QTAORD", 7);
                    o.Buffer().ReplaceMemo("NOTE", QStringLiteral("ALTRA NOTA"));
                    o.Buffer().Commit();
                    rigaBuffer(o, "M1");
                    o.Buffer().ReplaceDouble("ELIMINATO", 1);
                    o.Buffer().Commit();
                    if (!o.Aggiungi_riga(Dati_ordini::riga("A2", 2)))
                        ::_exit(6);
                }
                crashsim::killAtWrite(k);
                const bool ok = op == Elimina ? o.Elimina() : o.Salva();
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
            const auto dopo = statoVivo(e);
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
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        EXPECT_GT(uccisioni, 10);
        const double a1 = op == Nuovo ? 20 : op == Modifica ? 17 : 10;
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), a1);
    }
}

// Two workstations saving at once, automatic numbers and one typed number
// each: distinct numbers, no commitment lost.
TEST(OrdiniClienti, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    constexpr int per_stazione = 8;
    pid_t figli[2];
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            a.area.Postazione(s);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
            Ordine_cliente o;
            if (!o.Apri())
                ::_exit(3);
            int salvati = 0;
            for (int i = 0; i < per_stazione + 1; ++i) {
                o.Nuovo();
                if (!o.Applica_causale(int(e.causale)) || !o.Applica_cliente(e.cliente, true))
                    ::_exit(4);
                // The last save of each types the same free number 30.
                o.testata.numero = i == per_stazione ? 30 : 0;
                o.testata.data = QDate(2025, 5, 2);
                if (!o.Aggiungi_riga(Dati_ordini::riga("A1", 1)))
                    ::_exit(5);
                if (o.Salva())
                    ++salvati;
                else if (i < per_stazione)
                    ::_exit(6);
            }
            ::_exit(salvati == per_stazione || salvati == per_stazione + 1 ? 10 + salvati - per_stazione : 7);
        }
    }
    int tipizzati = 0;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) >= 10) << st;
        tipizzati += WEXITSTATUS(st) - 10;
    }
    EXPECT_EQ(tipizzati, 1); // one workstation got 30, the other was refused
    std::set<int> numeri;
    e.ordcli.Refresh();
    for (uint32_t r = 1; r <= e.ordcli.RecCount(); ++r) {
        e.ordcli.Go(r);
        numeri.insert(e.ordcli.GetLong("NUMERO"));
    }
    const int totale = 2 * per_stazione + 1;
    EXPECT_EQ(numeri.size(), size_t(totale));
    EXPECT_EQ(*numeri.rbegin(), 40 + 2 * per_stazione);
    EXPECT_TRUE(numeri.count(30));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_ORDCLI"), 40 + 2 * per_stazione);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), totale);
    EXPECT_EQ(Record_vivi(e.ordmovc), totale);
}

TEST(OrdiniClienti, TranslationsAndNotesBecomeDescriptiveLines)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    Tabella arttra, artnote;
    apriTabella(arttra, QStringLiteral("ARTTRA"));
    apriTabella(artnote, QStringLiteral("ARTNOTE"));
    aggiungi(arttra, {{"ARTICOLO", QStringLiteral("A1")},
                      {"CODLIN", QStringLiteral("EN")},
                      {"DESC1", QStringLiteral("SCREW 6X40")},
                      {"DESC2", QStringLiteral("STAINLESS STEEL")}});
    aggiungi(artnote, {{"CODICE", QStringLiteral("A2")},
                       {"NOTE_A", QStringLiteral("SOLO SU ORDINAZIONE")},
                       {"NOTE_B", QStringLiteral("CONSEGNA 10 GG")}});
    arttra.Close();
    artnote.Close();
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    e.testata(o);
    o.lingua = QStringLiteral("EN");
    o.note_articolo = QStringLiteral("AB");
    o.ordina_righe = true;
    Tabella &b = o.Buffer();
    auto riga = [&](const char *tipo, const char *codice) {
        b.AppendBlank();
        b.ReplaceString("TIPO", QString::fromLatin1(tipo));
        b.ReplaceString("ARTICOLO", QString::fromLatin1(codice));
        b.Commit();
        return o.dati_articolo(false, true);
    };
    auto righe = [&] {
        QStringList v;
        for (uint32_t r = 1; r <= b.RecCount(); ++r) {
            b.Go(r);
            v << b.GetTrimString("ARTICOLO") + u'|' + b.GetTrimString("DESC") + u'|' + b.GetTrimString("ORDDET");
        }
        return v;
    };
    ASSERT_TRUE(riga("A", "A1"));
    ASSERT_TRUE(riga("A", "A2"));
    ASSERT_TRUE(riga("V", "TRASP"));
    // A1 in English with its second description after it; A2, untranslated,
    // brings its notes; a code line sorts after the articles.
    EXPECT_EQ(
        righe(),
        QStringList(
            {QStringLiteral("A1|SCREW 6X40|AA-SCREW 6X40"), QStringLiteral(".3|STAINLESS STEEL|AA-SCREW 6X40"),
             QStringLiteral("A2|BULLONE M8|AA-BULLONE M8"), QStringLiteral(".3|solo su ordinazione|AA-BULLONE M8"),
             QStringLiteral(".3|consegna 10 gg|AA-BULLONE M8"), QStringLiteral("TRASP|SPESE DI TRASPORTO|ZZ-TRASP")}));
    // Back to the standard descriptions.
    o.lingua.clear();
    EXPECT_EQ(o.Ripristina_descrizioni(), 2);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("VITE 6X40"));
}

// A miscellaneous code typed on the last line offers its further
// descriptions once: Yes brings the non-empty ones as descriptive lines
// sorted with the code; No, or the code not on the last line, none. A
// vehicle line gets no sorting text; an article on a vehicle causal's order
// is not filled.
TEST(OrdiniClienti, FurtherDescriptionsOfACodeOnTheLastLine)
{
    struct Caso
    {
        const char *nome;
        int risposta; // 0: no question expected
        bool in_mezzo;
        QStringList attese;
    };
    const QString a1 = QStringLiteral("A1|VITE 6X40|AA-VITE 6X40");
    const QString imbal = QStringLiteral("IMBAL|IMBALLO|ZZ-IMBAL");
    const Caso casi[] = {
        {"yes",
         ui::IDYES,
         false,
         {a1, imbal, QStringLiteral(".3|CARTONE RINFORZATO|ZZ-IMBAL"), QStringLiteral(".3|SU PALLET|ZZ-IMBAL")}},
        {"no", ui::IDNO, false, {a1, imbal}},
        {"not last", 0, true, {imbal, a1}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_ordini a;
        Dati_ordini &e = a.e;
        modifica(e.artvar, e.spesa,
                 {{"DESC1", QStringLiteral("CARTONE RINFORZATO")}, {"DESC3", QStringLiteral("SU PALLET")}});
        Ordine_cliente o;
        ASSERT_TRUE(o.Apri());
        e.testata(o);
        o.ordina_righe = true;
        Tabella &b = o.Buffer();
        auto riga = [&](const char *tipo, const char *codice) {
            b.AppendBlank();
            b.ReplaceString("TIPO", QString::fromLatin1(tipo));
            b.ReplaceString("ARTICOLO", QString::fromLatin1(codice));
            b.Commit();
            return o.dati_articolo(false, true);
        };
        if (c.risposta)
            a.servizi.prompts.answers.push_back(c.risposta);
        if (c.in_mezzo) {
            // The code typed again on the first line, with A1 after it.
            ASSERT_TRUE(riga("A", "A1"));
            b.Go(1);
            b.ReplaceString("TIPO", QStringLiteral("V"));
            b.ReplaceString("ARTICOLO", QStringLiteral("IMBAL"));
            b.Commit();
            ASSERT_TRUE(riga("A", "A1"));
            b.Go(1);
            ASSERT_TRUE(o.dati_articolo(false, true));
        } else {
            ASSERT_TRUE(riga("A", "A1"));
            ASSERT_TRUE(riga("V", "IMBAL"));
            EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("IMBAL")); // the code line is current again
        }
        const QStringList domande = a.servizi.prompts.texts();
        EXPECT_EQ(domande.count(QStringLiteral("Attenzione ! Si vogliono riportare le descrizioni aggiuntive ?")),
                  c.risposta ? 1 : 0);
        if (c.risposta) {
            EXPECT_EQ(a.servizi.prompts.calls.back().caption, QStringLiteral(" Codici Vari "));
        }
        QStringList v;
        for (uint32_t r = 1; r <= b.RecCount(); ++r) {
            b.Go(r);
            v << b.GetTrimString("ARTICOLO") + u'|' + b.GetTrimString("DESC") + u'|' + b.GetTrimString("ORDDET");
        }
        EXPECT_EQ(v, c.attese);
    }
    // The vehicle line: no sorting text.
    Ambiente_ordini a;
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    a.e.testata(o);
    o.ordina_righe = true;
    Tabella &b = o.Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("M"));
    b.ReplaceString("ARTICOLO", QStringLiteral("M1"));
    b.Commit();
    ASSERT_TRUE(o.dati_articolo(false, true));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("SCOOTER 125"));
    EXPECT_TRUE(b.GetTrimString("ORDDET").isEmpty());
    // On a vehicle causal's order an article line is left as it is.
    const uint32_t usato = aggiungi(a.e.causali, {{"DESC", QStringLiteral("ORDINE USATO")},
                                                  {"TIPO", QStringLiteral("O")},
                                                  {"CLI_FOR", QStringLiteral("C")},
                                                  {"USATO", QStringLiteral("S")}});
    ASSERT_TRUE(o.Applica_causale(int(usato)));
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("A"));
    b.ReplaceString("ARTICOLO", QStringLiteral("A1"));
    b.Commit();
    EXPECT_TRUE(o.dati_articolo(false, true));
    EXPECT_TRUE(b.GetTrimString("DESC").isEmpty());
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("RECART"), 0);
}

// With the agent's confirmation on, an order needs an agent who has a
// password before the password is asked.
TEST(OrdiniClienti, TheAgentMustBeAbleToConfirm)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 2)));
    o.conferma_agente = true;
    o.testata.codage = 0;
    EXPECT_FALSE(o.Ok_Documento());
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezionare il codice Agente"));
    EXPECT_EQ(o.campo_errore, QStringLiteral("AE_CODAGE"));
    o.testata.codage = int(e.agente); // no password stored
    EXPECT_FALSE(o.Ok_Documento());
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Agente non selezionabile"));
    o.conferma_agente = false;
    EXPECT_TRUE(o.Ok_Documento());
}

// A language chosen after the lines were entered: an article line in the
// middle gets its second description right after it, as the last one does.
TEST(OrdiniClienti, ALanguageChosenLaterTranslatesEveryArticleLine)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    Tabella arttra;
    apriTabella(arttra, QStringLiteral("ARTTRA"));
    for (const char *codice : {"A1", "A2"})
        aggiungi(arttra, {{"ARTICOLO", QString::fromLatin1(codice)},
                          {"CODLIN", QStringLiteral("EN")},
                          {"DESC1", QStringLiteral("ITEM ") + QString::fromLatin1(codice)},
                          {"DESC2", QStringLiteral("MORE ") + QString::fromLatin1(codice)}});
    arttra.Close();
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    e.testata(o);
    for (const char *codice : {"A1", "A2"}) {
        Nuova_riga_ordine r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = 1;
        ASSERT_TRUE(o.Aggiungi_riga(r));
    }
    o.lingua = QStringLiteral("EN");
    EXPECT_EQ(o.Ripristina_descrizioni(), 2);
    Tabella &b = o.Buffer();
    QStringList righe;
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        righe << b.GetTrimString("ARTICOLO") + u'|' + b.GetTrimString("DESC");
    }
    EXPECT_EQ(righe, QStringList({QStringLiteral("A1|ITEM A1"), QStringLiteral(".3|MORE A1"),
                                  QStringLiteral("A2|ITEM A2"), QStringLiteral(".3|MORE A2")}));
}

TEST(OrdiniClienti, SortingTextOfALine)
{
    struct Caso
    {
        const char *codice, *desc, *statusa, *testo;
    } casi[] = {
        {"LAMP1", "Lampada led", "", "ZL-LAMPADA LED"},
        {"V100", "vite", "NEW", "ZV-NEW-VITE"},
        {".3", "nota", "", ""},
        {"a1", "Vite 6x40", "", "AA-VITE 6X40"},
        {"B7", "", "", "AB-"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Testo_ordinamento_riga(QString::fromLatin1(c.codice), QString::fromLatin1(c.desc),
                                         QString::fromLatin1(c.statusa)),
                  QString::fromLatin1(c.testo))
            << c.codice;
    EXPECT_EQ(Testo_ordinamento_riga(QStringLiteral("A1"), QString(90, u'X'), QString()).size(), 70);
}

TEST(OrdiniClienti, ANewOrderWithTheSortingOptionIsSavedSorted)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    e.testata(o);
    o.ordina_righe = true;
    // Sorting texts: ZZ-TRASP, AA-VITE 6X40, AA-BULLONE M8.
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("TRASP", 1, -1, "V")));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 2)));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A2", 3)));
    ASSERT_TRUE(o.Salva());
    std::map<int, QString> righe;
    e.ordmovc.Refresh();
    e.ordmovc.SetOrder(0);
    for (e.ordmovc.GoTop(); !e.ordmovc.Eof(); e.ordmovc.Skip(1))
        righe[e.ordmovc.GetInteger("DETTAGLIO")] = e.ordmovc.GetTrimString("ARTICOLO");
    EXPECT_EQ(righe, (std::map<int, QString>{
                         {1, QStringLiteral("A2")}, {2, QStringLiteral("A1")}, {3, QStringLiteral("TRASP")}}));
}

// A line without price asks what to do; "Accetta tutti" lets the later ones
// pass in that check only, "Annulla" stops. Gifts at cost and normal goods
// do not go into one order.
TEST(OrdiniClienti, ZeroPricesAskAndGiftsAtCostStayApart)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 1, 0)));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A2", 1, 0)));
    rigaBuffer(o, "A2");
    o.Buffer().ReplaceString("UM", QStringLiteral("IM"));
    o.Buffer().Commit();
    const QString domanda = QStringLiteral("ATTENZIONE !\n\nRiga n° 1\n\nCodice con Prezzo non specificato.\n\n"
                                           "Codice : A1\nDescrizione : VITE 6X40\n\nCosa fare ?");
    a.servizi.prompts.calls.clear();
    a.servizi.prompts.answers.push_back(3); // Accetta tutti
    EXPECT_FALSE(o.Salva());
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList({domanda, QStringLiteral("ATTENZIONE ! Impossibile selezionare nello stesso documento Iva "
                                                   "Omaggio a Costo e Normale")}));

    // The next check asks again.
    rigaBuffer(o, "A2");
    o.Buffer().ReplaceString("UM", QString());
    o.Buffer().Commit();
    a.servizi.prompts.calls.clear();
    a.servizi.prompts.answers.push_back(2); // Annulla
    EXPECT_FALSE(o.Salva());
    EXPECT_EQ(a.servizi.prompts.texts(), QStringList({domanda}));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_ORDCLI"), 40);
}

namespace {

// The lock window: keeps what it was told and gives up at the first wait.
class Finestra_letta : public Finestra_blocco
{
public:
    explicit Finestra_letta(QStringList &righe) : m_righe(righe) {}
    void Imposta_righe(const QStringList &righe) override { m_righe << righe; }
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }

private:
    QStringList &m_righe;
};

} // namespace

// Each lock of a save tells, while it waits, what it waits for; giving up
// writes nothing.
TEST(OrdiniClienti, ASaveWaitingForALockNamesWhatItWaitsFor)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    QStringList righe;
    Ganci_lib().finestra_blocco = [&] { return std::make_unique<Finestra_letta>(righe); };
    struct Caso
    {
        Tabella *tabella;
        uint32_t record; // 0: the whole table
        const char *testo;
    };
    const Caso casi[] = {
        {&e.ordmovc, 0, "Tabella Dettagli Ordini Clienti"},
        {&e.ordaccc, 0, "Tabella Dettagli Acconti Ordini Clienti"},
        {&e.ordnotc, 0, "Tabella Note Dettagli Ordini Clienti"},
        {&e.tab_mag, 1, "Tabella Magazzino"},
        {&e.clstofat, 0, "Tabella Fatturato Clienti"},
        {&e.articoli, e.a1, "Codice Articolo : A1"},
        {&e.mezzi, e.m1, "Codice Mezzo : M1"},
        {&e.mezzitel, e.t1, "Telaio : T123"},
    };
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    ordineTipo(o, e);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        righe.clear();
        ASSERT_TRUE(c.record == 0 ? c.tabella->Flock() : c.tabella->Rlock(c.record));
        EXPECT_FALSE(o.Salva());
        c.tabella->Unlock(0);
        EXPECT_TRUE(righe.contains(QString::fromUtf8(c.testo))) << righe.join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_ORDCLI"), 40);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 0);
    }
    Ganci_lib().finestra_blocco = {};
    ASSERT_TRUE(o.Salva());
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 10);
}

// A deletion waiting for one of the order's tables names it; giving up
// deletes nothing and takes no commitment back.
TEST(OrdiniClienti, ADeletionWaitingForATableNamesItAndDeletesNothing)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    ordineTipo(o, e);
    ASSERT_TRUE(o.Salva());
    ASSERT_TRUE(o.Carica(41, QDate(2025, 3, 10)));
    const double impegnato = e.valore(e.articoli, e.a1, "IMPEGNATO");
    ASSERT_GT(impegnato, 0);
    QStringList righe;
    Ganci_lib().finestra_blocco = [&] { return std::make_unique<Finestra_letta>(righe); };
    const std::pair<Tabella *, const char *> casi[] = {
        {&e.ordmovc, "Tabella Dettagli Ordini Clienti"},
        {&e.ordaccc, "Tabella Dettagli Acconti Ordini Clienti"},
        {&e.ordnotc, "Tabella Note Dettagli Ordini Clienti"},
    };
    for (auto [tabella, testo] : casi) {
        SCOPED_TRACE(testo);
        righe.clear();
        ASSERT_TRUE(tabella->Flock());
        EXPECT_FALSE(o.Elimina());
        tabella->Unlock(0);
        EXPECT_TRUE(righe.contains(QString::fromUtf8(testo))) << righe.join(u'|').toStdString();
        EXPECT_EQ(o.campo_errore, QStringLiteral("ED_SIGLA_ORD"));
        EXPECT_EQ(Record_vivi(e.ordcli), 1);
        EXPECT_GT(Record_vivi(e.ordmovc), 0);
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), impegnato);
    }
    Ganci_lib().finestra_blocco = {};
    ASSERT_TRUE(o.Elimina());
    EXPECT_EQ(Record_vivi(e.ordcli), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 0);
}
