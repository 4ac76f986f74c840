// The one writer of the accounting hand-over record (TOTFAT): the record a
// receipt, an invoice and a stock movement hand it, read back field by
// field as stored (a field a document does not write stays blank), a
// rewrite that keeps what it does not name, and an undone bracket.

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/registrazioni/base/totali_fattura.h"

#include "lib/documenti/magazzino_fixture.h"
#include "lib/tabelle_prova.h"

#include <QDate>

#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

// Builds three sample documents and checks how Scrivi_totali_contabili lays them out in the flat,
// numbered fields of TOTFAT. Each write runs inside a Registrazione bracket that is opened with
// Inizia and closed with Termina or undone with Annulla. The table is then refreshed and
// repositioned before its fields are compared as text. One test appends new records; the other
// rewrites an existing one and rolls it back.
struct Atteso
{
    const char *campo;
    const char *testo; // the stored text, trimmed; "" blank
};

// Receipt 14 of 05.03.2025, causal 5 (accounting 61), customer 1/20, two
// VAT codes and two revenue accounts, paid by card.
Totali_contabili ricevuta()
{
    // The payment terms are left unset, which is why PAGAMENTO is expected blank in a new record
    // and untouched in a rewrite.
    Totali_contabili v;
    v.stato = 0;
    v.tipo = QStringLiteral("IC");
    v.data = QDate(2025, 3, 5);
    v.numero = 14;
    v.causale_magazzino = 5;
    v.causale_contabile = 61;
    v.mmcc = 1;
    v.ssss = 20;
    v.totale = 80.60; // 40,00 + 4,00 and 30,00 + 6,60
    v.iva = 10.60;
    v.righe_iva = {{QStringLiteral("10"), 40.00, 4.00}, {QStringLiteral("22"), 30.00, 6.60}};
    // The revenue amounts add up to the taxable amounts, 40,00 + 30,00 = 70,00, and the VAT of
    // 10,60 brings the total to 80,60. Order matters: the first entry goes to MMCC1, SSSS1 and
    // I_IMP1, the second to slot 2.
    v.ricavi = {{70, 2, 40.00}, {70, 1, 30.00}};
    v.commessa = 12;
    v.tipo_pagamento_cassa = QStringLiteral("CC");
    return v;
}

// Invoice 121 of 08.03.2025 on 30/60 days: 136,80 + 23,94 in two
// instalments of 80,37.
Totali_contabili fattura()
{
    Totali_contabili v;
    v.stato = 0;
    v.tipo = QStringLiteral("FC");
    v.data = QDate(2025, 3, 8);
    v.numero = 121;
    v.causale_magazzino = 1;
    v.causale_contabile = 1;
    v.mmcc = 1;
    v.ssss = 7;
    v.pagamento = 3;
    v.totale = 160.74;
    v.iva = 23.94;
    // The taxable amounts 85,50 + 51,30 give the 136,80 of the single revenue row, and 18,81 +
    // 5,13 give the VAT of 23,94.
    v.righe_iva = {{QStringLiteral("22"), 85.50, 18.81}, {QStringLiteral("10"), 51.30, 5.13}};
    v.ricavi = {{7001, 1, 136.80}};
    // The invoice-only part is filled first and then assigned as a whole. The receipt and the
    // movement never set it, and their deposit, due date and reference fields are expected blank
    // rather than zero.
    Totali_contabili::Fattura f;
    f.acconto = 10.00;
    f.rif_fattura = 98;
    f.data_rif_iva = QDate(2025, 2, 28);
    f.bene_usato = QStringLiteral("FIAT PANDA");
    f.rate = {{3, QDate(2025, 4, 30), 80.37}, {3, QDate(2025, 5, 31), 80.37}};
    v.fattura = f;
    return v;
}

// A supplier load 88 of 08.03.2025: no state written, the payment terms
// and no cash payment kind.
Totali_contabili movimento()
{
    Totali_contabili v;
    v.tipo = QStringLiteral("CF");
    v.data = QDate(2025, 3, 8);
    v.numero = 88;
    v.causale_magazzino = 2;
    v.causale_contabile = 7;
    v.mmcc = 40;
    v.ssss = 3;
    v.pagamento = 4;
    v.totale = 89.01; // 40,50 + 8,91 and 36,00 + 3,60
    v.iva = 12.51;
    v.righe_iva = {{QStringLiteral("22"), 40.50, 8.91}, {QStringLiteral("10"), 36.00, 3.60}};
    // Adds four empty rows to the two real ones, six in all. They must be stored like slots that
    // were not supplied: C_IVA6 blank and T_IMP6 at 0.00.
    for (int k = 2; k < 6; ++k)
        v.righe_iva.push_back({});
    v.ricavi = {{6001, 10, 76.50}};
    return v;
}

// Comparing text rather than numbers keeps a blank field distinct from a stored zero; trimming
// removes only the padding.
QString testo(Tabella &t, const char *campo)
{
    return t.GetString(campo).trimmed();
}

} // namespace

TEST(TotaliContabili, EachDocumentsRecordReadBackAsStored)
{
    Magazzino m;
    Tabella tf;
    apriTabella(tf, QStringLiteral("TOTFAT"));
    struct Caso
    {
        const char *nome;
        Totali_contabili valori;
        std::vector<Atteso> attesi;
    };
    // Blank and zero carry different meanings here. An unused slot in a written group has an empty
    // code and a zero amount, as with C_IVA3 and T_IMP3 of the receipt, while a field the document
    // does not write is blank. T_BOLLI is therefore 0.00 for the invoice and blank for the
    // movement.
    const std::vector<Caso> casi{
        {"ricevuta",
         ricevuta(),
         {{"STATUS", "0"},        {"TIPO", "IC"},      {"DATA", "20250305"}, {"NUMERO", "14"},    {"CAUSAM", "5"},
          {"CAUSALE", "61"},      {"MMCC_CLI", "1"},   {"SSSS_CLI", "20"},   {"PAGAMENTO", ""},   {"TIPOPAGCAS", "CC"},
          {"T_FATTURA", "80.60"}, {"T_IVA", "10.60"},  {"C_IVA1", "10"},     {"T_IMP1", "40.00"}, {"T_IVA1", "4.00"},
          {"C_IVA2", "22"},       {"T_IMP2", "30.00"}, {"T_IVA2", "6.60"},   {"C_IVA3", ""},      {"T_IMP3", "0.00"},
          {"MMCC1", "70"},        {"SSSS1", "2"},      {"I_IMP1", "40.00"},  {"SSSS2", "1"},      {"I_IMP2", "30.00"},
          {"MMCC3", "0"},         {"I_IMP12", "0.00"}, {"COMMESSA", "12"},   {"T_ACCONTO", ""},   {"SCA_TIPO1", ""},
          {"SCA_DATA1", ""},      {"N_RIF_FAT", ""}}},
        {"fattura",
         fattura(),
         {{"STATUS", "0"},
          {"TIPO", "FC"},
          {"NUMERO", "121"},
          {"PAGAMENTO", "3"},
          {"TIPOPAGCAS", ""},
          {"T_FATTURA", "160.74"},
          {"T_IMP1", "85.50"},
          {"T_IVA2", "5.13"},
          {"MMCC1", "7001"},
          {"I_IMP1", "136.80"},
          {"MMCC2", "0"},
          {"COMMESSA", "0"},
          {"T_BOLLI", "0.00"},
          {"T_ACCONTO", "10.00"},
          {"N_RIF_FAT", "98"},
          {"DATARIFIVA", "20250228"},
          {"DESCBENE", "FIAT PANDA"},
          {"SCA_TIPO1", "3"},
          {"SCA_DATA1", "20250430"},
          {"SCA_IMPO1", "80.37"},
          {"SCA_DATA2", "20250531"},
          {"SCA_IMPO2", "80.37"},
          {"SCA_TIPO3", "0"},
          {"SCA_DATA3", ""},
          {"SCA_IMPO8", "0.00"},
          {"T_SPEINCAS", "0.00"},
          {"MMCC_SPL", "0"}}},
        {"movimento",
         movimento(),
         {{"STATUS", ""},
          {"TIPO", "CF"},
          {"NUMERO", "88"},
          {"CAUSALE", "7"},
          {"MMCC_CLI", "40"},
          {"PAGAMENTO", "4"},
          {"TIPOPAGCAS", ""},
          {"T_FATTURA", "89.01"},
          {"C_IVA2", "10"},
          {"T_IVA2", "3.60"},
          {"C_IVA6", ""},
          {"T_IMP6", "0.00"},
          {"MMCC1", "6001"},
          {"SSSS1", "10"},
          {"I_IMP1", "76.50"},
          {"I_IMP2", "0.00"},
          {"COMMESSA", "0"},
          {"T_BOLLI", ""},
          {"SCA_IMPO1", ""}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QString::fromLatin1(c.nome), Sessione_corrente().Area_1));
        // Record number 0 asks for a new record, and the number actually used comes back.
        const uint32_t r = Scrivi_totali_contabili(reg, tf, 0, c.valori);
        ASSERT_TRUE(reg.Termina());
        ASSERT_GT(r, 0u);
        // The write is read back through the table only after a refresh and an explicit move to
        // the record.
        tf.Refresh();
        tf.Go(r);
        for (const Atteso &a : c.attesi)
            EXPECT_EQ(testo(tf, a.campo).toStdString(), a.testo) << a.campo;
    }
    // One record for each of the three documents, so no write landed on an earlier one.
    EXPECT_EQ(tf.RecCount(), 3u);
}

// A stored receipt changed to one VAT code: the second slot and account are
// emptied, the fields it does not write (the payment terms of an earlier
// writer) stay; a bracket undone puts the record back whole.
TEST(TotaliContabili, RewriteEmptiesUnusedSlotsKeepsTheRestAndIsUndone)
{
    Magazzino m;
    Tabella tf;
    apriTabella(tf, QStringLiteral("TOTFAT"));
    // Becomes record 1, holding two values that the receipt does not write; both must survive the
    // rewrites below.
    aggiungi(tf, {{"PAGAMENTO", 9}, {"T_BOLLI", 2}});
    uint32_t r = 0;
    {
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QStringLiteral("prima"), Sessione_corrente().Area_1));
        // An existing record is locked before it is rewritten, and released only once the bracket
        // is closed.
        ASSERT_TRUE(tf.Rlock(1));
        // Passing 1 instead of 0 rewrites that record, so the same number must be returned.
        r = Scrivi_totali_contabili(reg, tf, 1, ricevuta());
        ASSERT_TRUE(reg.Termina());
        tf.Unlock(1);
    }
    ASSERT_EQ(r, 1u);
    // Kept untrimmed, so the comparison after the undo also covers the padding.
    const QString scritto = tf.GetString("T_FATTURA");
    Totali_contabili una = ricevuta();
    // Keeps only the 10% row and its account, hence the new totals: 40,00 + 4,00 = 44,00.
    una.righe_iva.resize(1);
    una.ricavi.resize(1);
    una.totale = 44.00;
    una.iva = 4.00;
    {
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QStringLiteral("seconda"), Sessione_corrente().Area_1));
        ASSERT_TRUE(tf.Rlock(1));
        Scrivi_totali_contabili(reg, tf, 1, una);
        // These reads happen while the bracket is still open, to prove that the change really
        // reached the record before it is undone.
        tf.Refresh();
        tf.Go(1);
        EXPECT_EQ(testo(tf, "T_FATTURA"), QStringLiteral("44.00"));
        // The slot held 22, 30.00 and account 70/1 from the first write, so a writer that filled
        // only the rows it was given would leave them behind.
        EXPECT_EQ(testo(tf, "C_IVA2"), QString());
        EXPECT_EQ(testo(tf, "T_IMP2"), QStringLiteral("0.00"));
        EXPECT_EQ(testo(tf, "SSSS2"), QStringLiteral("0"));
        EXPECT_EQ(testo(tf, "PAGAMENTO"), QStringLiteral("9"));
        EXPECT_EQ(testo(tf, "T_BOLLI"), QStringLiteral("2.00"));
        // The undo runs while the record is still locked; the lock is released afterwards.
        reg.Annulla(false);
        tf.Unlock(1);
    }
    // Refreshed again because the record was last read with the values now undone. The expected
    // state is the one the first bracket left, with its second VAT code and account, not the bare
    // row added at the start.
    tf.Refresh();
    tf.Go(1);
    EXPECT_EQ(tf.GetString("T_FATTURA"), scritto);
    EXPECT_EQ(testo(tf, "C_IVA2"), QStringLiteral("22"));
    EXPECT_EQ(testo(tf, "I_IMP2"), QStringLiteral("30.00"));
    EXPECT_EQ(tf.RecCount(), 1u);
}
