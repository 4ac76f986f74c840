// The invoice check on a small year of documents with one fault planted in
// each kind of check (a missing instalment, VAT off by a cent, an unknown
// VAT code, a commission out of step, an instalment missing from an index,
// a missing customer, a gap and a date going backwards in the numbering):
// each is found once, with its text, and the sound documents give nothing.
// The counters' rule on its own cases.

#include "lib/ripristini/verifica_fatture.h"

#include "lib/archivi/archivi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Fatture_prova
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella fatture, fatmov, clienti, causamag, condpag, agenti, artvar, tab_iva, tab_mag, tab_agg, piacon, totfat,
        effetti, maturato;

    Fatture_prova()
    {
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&fatture, "FATTURE"},
                                                                                     {&fatmov, "FATMOV"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&causamag, "CAUSAMAG"},
                                                                                     {&condpag, "CONDPAG"},
                                                                                     {&agenti, "AGENTI"},
                                                                                     {&artvar, "ARTVAR"},
                                                                                     {&tab_iva, "TAB_IVA"},
                                                                                     {&tab_mag, "TAB_MAG"},
                                                                                     {&tab_agg, "TAB_AGG"},
                                                                                     {&piacon, "PIACON"},
                                                                                     {&totfat, "TOTFAT"},
                                                                                     {&effetti, "EFFETTI"},
                                                                                     {&maturato, "MATURATO"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("E15")}, {"ALIQUOTA", 0}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}});
        aggiungi(
            clienti,
            {{"MMCC", 1}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("Bianchi spa")}, {"ESE_IVA", QStringLiteral("E15")}});
        aggiungi(causamag, {{"CODICE", 1},
                            {"DESC", QStringLiteral("FATTURA VENDITA")},
                            {"CONTA_DC", 1},
                            {"AGG_MAT", QStringLiteral("S")}});
        aggiungi(causamag, {{"CODICE", 2},
                            {"DESC", QStringLiteral("NOTA CREDITO")},
                            {"CONTA_DC", 2},
                            {"AGG_MAT", QStringLiteral("S")}});
        // 1 cash; 2 two bank receipts at 30 and 60 days.
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}, {"TIPO1", 1}});
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RI.BA. 30/60")},
                           {"TIPO1", 3},
                           {"INTERVA1", 30},
                           {"TIPO2", 3},
                           {"INTERVA2", 60}});
        aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("VERDI")}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("TRASP")}, {"TIPOCODICE", 1}});
        aggiungi(tab_mag, {});
        aggiungi(tab_agg, {});
    }

    struct Riga
    {
        const char *tipo, *articolo;
        double qta, prezzo, sconto1, importo;
        const char *iva;
    };
    void documento(int numero, int giorno, int causale, const char *tipo, int mmcc, int ssss, int pagamento, int agente,
                   double tprov, double timp, double tiva, std::vector<Riga> righe)
    {
        const QDate data(2025, 3, giorno);
        aggiungi(fatture, {{"NUMERO", numero},
                           {"DATA", data},
                           {"CODCAUSA", causale},
                           {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                           {"MMCC", mmcc},
                           {"SSSS", ssss},
                           {"PAGAMENTO", pagamento},
                           {"CODAGE", agente},
                           {"TPROV", tprov},
                           {"TIMP", timp},
                           {"TIVA", tiva},
                           {"TGEN", timp + tiva}});
        aggiungi(totfat, {{"NUMERO", numero}, {"DATA", data}, {"CAUSAM", causale}});
        for (const Riga &r : righe)
            aggiungi(fatmov, {{"NUMERO", numero},
                              {"DATA", data},
                              {"CODCAUSA", causale},
                              {"MMCC", mmcc},
                              {"SSSS", ssss},
                              {"TIPO", QString::fromLatin1(r.tipo)},
                              {"ARTICOLO", QString::fromLatin1(r.articolo)},
                              {"QTA", r.qta},
                              {"PREZZO", r.prezzo},
                              {"SCONTO1", r.sconto1},
                              {"IMPORTO", r.importo},
                              {"IVA", QString::fromLatin1(r.iva)}});
    }
    void effetto(int numero, int giorno, int rata, const QDate &scadenza, double importo)
    {
        aggiungi(effetti, {{"NUMERO", numero},
                           {"DATA", QDate(2025, 3, giorno)},
                           {"CAUSAM", 1},
                           {"MMCC_CLI", 1},
                           {"SSSS_CLI", 1},
                           {"N_RATA", rata},
                           {"SCADENZA", scadenza},
                           {"T_RATA", importo},
                           {"TIPOEFFE", 3}});
    }
    void quota(int numero, int giorno, int rata, const QDate &scadenza, double provvigione)
    {
        aggiungi(maturato, {{"AGENTE", 1},
                            {"NUMERO", numero},
                            {"DATA", QDate(2025, 3, giorno)},
                            {"CAUSAM", 1},
                            {"MMCC_CLI", 1},
                            {"SSSS_CLI", 1},
                            {"N_RATA", rata},
                            {"SCADENZA", scadenza},
                            {"INCASSO", scadenza},
                            {"T_PROVRATA", provvigione}});
    }

    // "number: note" for every finding, in the order met.
    QStringList verifica(Selezione_verifica_fatture s = {}, Esito_verifica_fatture *esito = nullptr)
    {
        QStringList trovate;
        const Esito_verifica_fatture e = Verifica_fatture(
            {&fatture, &fatmov, &clienti, &causamag, &condpag, &agenti, &artvar, &tab_iva, &tab_mag, &tab_agg, &piacon,
             &totfat, &effetti, &maturato},
            s,
            [&trovate](const Anomalia_fattura &a) {
                trovate << QString::number(a.numero) + u'/' + QString::number(a.contatore) + QStringLiteral(": ") +
                               a.nota;
            },
            {}, [](const QString &, const QString &, bool) { return true; });
        if (esito)
            *esito = e;
        return trovate;
    }
};

// The year: documents 1..11 of counter 1 without number 5, a credit note of
// counter 2, each sound but for its one planted fault.
struct Anno_prova : Fatture_prova
{
    Anno_prova()
    {
        // 1: 2 x 50 at 22 %: 100 + 22, cash. Sound.
        documento(1, 3, 1, "F", 1, 1, 1, 0, 0, 100, 22, {{"A", "ART1", 2, 50, 0, 100, "22"}});
        // 2: 200 + 44 = 244 over two bank receipts of 122.00 (04.04 and
        // 04.05.2025), commission 10.00 in two shares: the second receipt
        // is missing.
        documento(2, 5, 1, "F", 1, 1, 2, 1, 10, 200, 44, {{"A", "ART1", 1, 200, 0, 200, "22"}});
        effetto(2, 5, 1, QDate(2025, 4, 4), 122);
        quota(2, 5, 1, QDate(2025, 4, 4), 5);
        quota(2, 5, 2, QDate(2025, 5, 4), 5);
        // 3: 3 x 10 less 10 % = 27.00, VAT 5.94; stored VAT 5.95 with the
        // total 32.94 still right.
        documento(3, 7, 1, "F", 1, 1, 1, 0, 0, 27, 5.95, {{"A", "ART1", 3, 10, 10, 27, "22"}});
        modifica(fatture, fatture.RecCount(), {{"TGEN", 32.94}});
        fatture.Unlock(0);
        // 4: an exempt customer: 80 at 22 % and the fixed transport line of
        // 5 both under E15, no VAT; a special line ".7" of 2 at 22 %, no
        // miscellaneous code, also under E15. Sound.
        documento(4, 10, 1, "F", 1, 2, 1, 0, 0, 87, 0,
                  {{"A", "ART1", 1, 80, 0, 80, "22"}, {"V", "TRASP", 1, 5, 0, 5, "22"}, {"V", ".7", 1, 2, 0, 2, "22"}});
        // 6 (5 is missing): a zero line of an unknown VAT code.
        documento(6, 12, 1, "F", 1, 1, 1, 0, 0, 100, 22,
                  {{"A", "ART1", 1, 100, 0, 100, "22"}, {"A", "ART2", 0, 0, 0, 0, "99"}});
        // 7: dated before 6. Sound otherwise.
        documento(7, 11, 1, "F", 1, 1, 1, 0, 0, 10, 2.2, {{"A", "ART1", 1, 10, 0, 10, "22"}});
        // 8: 100 + 22 over two receipts of 61.00 (12.04 and 12.05), the
        // commission 4.00 stored as 2.00 + 1.50.
        documento(8, 13, 1, "F", 1, 1, 2, 1, 4, 100, 22, {{"A", "ART1", 1, 100, 0, 100, "22"}});
        effetto(8, 13, 1, QDate(2025, 4, 12), 61);
        effetto(8, 13, 2, QDate(2025, 5, 12), 61);
        quota(8, 13, 1, QDate(2025, 4, 12), 2);
        quota(8, 13, 2, QDate(2025, 5, 12), 1.5);
        // 9: 50 + 11 over two receipts of 30.50; the second one written
        // past the customer and due-date indexes.
        documento(9, 14, 1, "F", 1, 1, 2, 0, 0, 50, 11, {{"A", "ART1", 1, 50, 0, 50, "22"}});
        effetto(9, 14, 1, QDate(2025, 4, 13), 30.5);
        effetto_senza_indici(9, 14, 2, QDate(2025, 5, 13), 30.5);
        // A credit note of 20 + 4.40 without payment terms. Sound.
        documento(1, 15, 2, "N", 1, 1, 0, 0, 0, 20, 4.4, {{"A", "ART1", 1, 20, 0, 20, "22"}});
        // 10: a customer that does not exist.
        documento(10, 16, 1, "F", 9, 9, 1, 0, 0, 10, 2.2, {{"A", "ART1", 1, 10, 0, 10, "22"}});
        // 11: a miscellaneous code that does not exist, taken as goods:
        // 1 x 10 at 22 %, the totals right.
        documento(11, 17, 1, "F", 1, 1, 1, 0, 0, 10, 2.2, {{"V", "NOLO", 1, 10, 0, 10, "22"}});
    }
    // The instalment written, then its due date changed in the file's bytes
    // behind the engine: the orders keyed by due date still hold the old one.
    void effetto_senza_indici(int numero, int giorno, int rata, const QDate &scadenza, double importo)
    {
        effetto(numero, giorno, rata, scadenza.addDays(-1), importo);
        const uint32_t record = effetti.RecCount();
        const QString file = QDir(effetti.Cartella()).filePath(effetti.NomeFile());
        effetti.Close();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray testa = f.read(32);
        const auto u16 = [&testa](int i) { return int(uint8_t(testa[i])) | int(uint8_t(testa[i + 1])) << 8; };
        const int inizio = u16(8), lunghezza = u16(10);
        int posizione = 1;
        for (int campo = 32; campo + 32 <= inizio; campo += 32) {
            f.seek(campo);
            const QByteArray d = f.read(32);
            if (d[0] == '\r')
                break;
            if (QByteArray(d.constData()).left(11) == "SCADENZA") {
                f.seek(inizio + qint64(record - 1) * lunghezza + posizione);
                f.write(scadenza.toString(QStringLiteral("yyyyMMdd")).toLatin1());
                break;
            }
            posizione += uint8_t(d[16]);
        }
        f.close();
        apriTabella(effetti, QStringLiteral("EFFETTI"));
    }
};

} // namespace

TEST(VerificaFatture, EachPlantedFaultIsFoundOnceWithItsText)
{
    Anno_prova p;
    Esito_verifica_fatture e;
    const QStringList trovate = p.verifica({}, &e);
    EXPECT_FALSE(e.abbandonato);
    EXPECT_EQ(e.documenti, 11);
    EXPECT_EQ(
        trovate,
        (QStringList{"2/1: Numero EFFETTI diverso dal ricalcolo", "2/1: Importo EFFETTI diverso dal ricalcolo",
                     "3/1: Totale IVA diverso dal ricalcolo", "6/1: Codice Iva 99 inesistente in TABELLA IVA",
                     "8/1: Importo Provvigione Maturato diverso dal ricalcolo",
                     "9/1: Anomalia nel File EFFETTI. Effettuare la Revisione Indici.", "10/0: Cliente inesistente",
                     "11/1: Codice Vari \"NOLO\" inesistente", "0/99: Contatore n. 1 - Documento n. 5 inesistente",
                     "7/99: Data Documento non consecutiva."}))
        << trovate.join(u'\n').toStdString();
    EXPECT_EQ(e.anomalie, trovate.size());
}

TEST(VerificaFatture, FindingsCarryTheStoredFiguresAndTheRangeBounds)
{
    Anno_prova p;
    std::vector<Anomalia_fattura> a;
    Verifica_fatture(
        {&p.fatture, &p.fatmov, &p.clienti, &p.causamag, &p.condpag, &p.agenti, &p.artvar, &p.tab_iva, &p.tab_mag,
         &p.tab_agg, &p.piacon, &p.totfat, &p.effetti, &p.maturato},
        {.dal = QDate(2025, 3, 7), .al = QDate(2025, 3, 7)}, [&a](const Anomalia_fattura &x) { a.push_back(x); }, {},
        [](const QString &, const QString &, bool) { return true; });
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].numero, 3);
    EXPECT_EQ(a[0].data, QDate(2025, 3, 7));
    EXPECT_EQ(a[0].rag_soc, u"ROSSI SRL");
    EXPECT_EQ(a[0].desccau, u"FATTURA VENDITA");
    EXPECT_EQ(a[0].contatore, 1);
    EXPECT_DOUBLE_EQ(a[0].timp, 27);
    EXPECT_DOUBLE_EQ(a[0].tiva, 5.95);
    EXPECT_DOUBLE_EQ(a[0].tgen, 32.94);

    // Numbers 1..4 only, bounds included: the missing instalment and the
    // VAT cent; numbers are not checked before the first of the range.
    EXPECT_EQ(p.verifica({.da_numero = 2, .a_numero = 4}),
              (QStringList{"2/1: Numero EFFETTI diverso dal ricalcolo", "2/1: Importo EFFETTI diverso dal ricalcolo",
                           "3/1: Totale IVA diverso dal ricalcolo"}));
    // A range without documents finds nothing.
    EXPECT_TRUE(p.verifica({.dal = QDate(2025, 6, 1), .al = QDate(2025, 6, 30)}).isEmpty());
}

TEST(VerificaFatture, EscAbandonsAtOnce)
{
    Anno_prova p;
    int passi = 0;
    QStringList trovate;
    const Esito_verifica_fatture e = Verifica_fatture(
        {&p.fatture, &p.fatmov, &p.clienti, &p.causamag, &p.condpag, &p.agenti, &p.artvar, &p.tab_iva, &p.tab_mag,
         &p.tab_agg, &p.piacon, &p.totfat, &p.effetti, &p.maturato},
        {}, [&trovate](const Anomalia_fattura &a) { trovate << a.nota; }, {},
        [&passi](const QString &, const QString &documento, bool) {
            ++passi;
            return !documento.startsWith(u"Documento N° 3 ");
        });
    EXPECT_TRUE(e.abbandonato);
    // Documents 1 and 2 were checked (2 with its findings), nothing after.
    EXPECT_EQ(trovate.size(), 2);
    // One step per document and one per line, up to the third document.
    EXPECT_EQ(passi, 5);
}

TEST(VerificaFatture, CommissionsOfAnotherAgentAndDuplicatedInstalments)
{
    Fatture_prova p;
    // 100 + 22 over two receipts of 61.00, commission 4.00 in two shares.
    p.documento(1, 3, 1, "F", 1, 1, 2, 1, 4, 100, 22, {{"A", "ART1", 1, 100, 0, 100, "22"}});
    p.effetto(1, 3, 1, QDate(2025, 4, 2), 61);
    p.effetto(1, 3, 2, QDate(2025, 5, 2), 61);
    p.quota(1, 3, 1, QDate(2025, 4, 2), 2);
    p.quota(1, 3, 2, QDate(2025, 5, 2), 2);
    EXPECT_TRUE(p.verifica().isEmpty()) << p.verifica().join(u'\n').toStdString();

    // The second share moved to agent 2: not reached through the document's
    // agent.
    const uint32_t seconda = p.maturato.RecCount();
    modifica(p.maturato, seconda, {{"AGENTE", 2}});
    p.maturato.Unlock(0);
    EXPECT_EQ(p.verifica(), (QStringList{"1/1: Anomalia nel File MATURATO AGENTI. Effettuare la Revisione Indici."}));
    modifica(p.maturato, seconda, {{"AGENTE", 1}});
    p.maturato.Unlock(0);

    // An instalment stored twice: the indexes reach the first copy for
    // both, so the second is an index anomaly, and the count and the
    // amount tell too.
    p.effetto(1, 3, 2, QDate(2025, 5, 2), 61);
    EXPECT_EQ(p.verifica(),
              (QStringList{"1/1: Anomalia nel File EFFETTI. Effettuare la Revisione Indici.",
                           "1/1: Numero EFFETTI diverso dal ricalcolo", "1/1: Importo EFFETTI diverso dal ricalcolo"}));
    // A commission share stored twice: the same for the accrued file.
    p.quota(1, 3, 2, QDate(2025, 5, 2), 2);
    EXPECT_EQ(p.verifica(),
              (QStringList{"1/1: Anomalia nel File EFFETTI. Effettuare la Revisione Indici.",
                           "1/1: Numero EFFETTI diverso dal ricalcolo", "1/1: Importo EFFETTI diverso dal ricalcolo",
                           "1/1: Anomalia nel File MATURATO AGENTI. Effettuare la Revisione Indici.",
                           "1/1: Numero Scadenze Maturato diverso dal ricalcolo",
                           "1/1: Importo Provvigione Maturato diverso dal ricalcolo"}));
}

TEST(VerificaFatture, Numbering)
{
    struct Caso
    {
        const char *nome;
        std::vector<std::tuple<int, int, int>> documenti; // counter, number, day
        QStringList attese;
    } casi[] = {
        {"gap of three",
         {{1, 4, 1}, {1, 8, 2}},
         {"0: Contatore n. 1 - Documento n. 5 inesistente", "0: Contatore n. 1 - Documento n. 6 inesistente",
          "0: Contatore n. 1 - Documento n. 7 inesistente"}},
        {"repeated", {{1, 1, 1}, {1, 2, 2}, {1, 2, 2}}, {"0: Contatore n. 1 - Documento n. 2 presente piu' volte"}},
        {"equal dates pass", {{3, 1, 5}, {3, 2, 5}}, {}},
        {"backwards", {{1, 1, 9}, {1, 2, 8}}, {"2: Data Documento non consecutiva."}},
        {"counters apart", {{1, 1, 1}, {0, 7, 1}, {2, 3, 1}, {0, 8, 1}}, {}},
        {"first of a counter sets the date", {{1, 1, 20}, {2, 1, 2}}, {}},
        {"blank date after a dated one", {{1, 1, 9}, {1, 2, 0}}, {"2: Data Documento non consecutiva."}},
        {"dated after a blank one", {{1, 1, 0}, {1, 2, 9}}, {}},
    };
    for (const Caso &c : casi) {
        std::vector<Documento_verificato> d;
        for (const auto &[contatore, numero, giorno] : c.documenti)
            d.push_back({.numero = numero, .data = giorno ? QDate(2025, 1, giorno) : QDate(), .contatore = contatore});
        QStringList trovate;
        Verifica_numerazioni(d, [&trovate](const Anomalia_fattura &a) {
            EXPECT_EQ(a.contatore, 99);
            trovate << QString::number(a.numero) + QStringLiteral(": ") + a.nota;
        });
        EXPECT_EQ(trovate, c.attese) << c.nome;
    }
}

// Bank and stamp charges enter the recomputation. Terms 3: one bank receipt
// at 30 days with stamps (SPESE 1): a receipt of more than 49.65 bears the
// second stamp, 2.00, under the stamps' code E15. The charges account 60/5
// holds 3.00 in the totals record: the charge per receipt, under the last
// code 22 (no code's taxable equals it, no 21 % or 20 % code).
//   1: 100 + 3.00 charges at 22 % = 103, VAT 22.66, stamp 2.00: 105 +
//      22.66 = 127.66; the receipt: 105 less the stamp = 103, + 22.66 =
//      125.66, with its stamp 127.66.
//   2: the same with a line ".4" of its own charges 3.00: the same figures,
//      no automatic charges.
//   3: charges posted but left out of the stored totals (102 + 22 = 124).
TEST(VerificaFatture, BankAndStampCharges)
{
    Fatture_prova p;
    aggiungi(p.condpag,
             {{"PAGAMENTO", QStringLiteral("RI.BA. 30")}, {"TIPO1", 3}, {"INTERVA1", 30}, {"BOLLI1", 1}, {"SPESE", 1}});
    p.tab_agg.GoTop();
    modifica(p.tab_agg, p.tab_agg.RecNo(),
             {{"IMP_BOLLO1", 1.0},
              {"IMP_BOLLO2", 2.0},
              {"TA_CODIVAB", QStringLiteral("E15")},
              {"TA_MCSPESE", 60},
              {"TA_SSSPESE", 5}});
    p.tab_agg.Unlock(0);
    aggiungi(p.piacon, {{"PC_MMCC", 60}, {"PC_SSSS", 5}, {"PC_DESCRIZ", QStringLiteral("SPESE INCASSO")}});
    const struct
    {
        int numero;
        bool proprie;
        double timp, tiva, rata;
    } doc[] = {{1, false, 105, 22.66, 127.66}, {2, true, 105, 22.66, 127.66}, {3, false, 102, 22, 124}};
    for (const auto &d : doc) {
        // The stamps' own line as the save writes it: no miscellaneous code,
        // and no amount of its own in the recomputation.
        std::vector<Fatture_prova::Riga> r{{"A", "ART1", 1, 100, 0, 100, "22"}, {"V", ".8", 0, 0, 0, 2, "E15"}};
        if (d.proprie)
            r.push_back({"V", ".4", 1, 3, 0, 3, "22"});
        p.documento(d.numero, 3, 1, "F", 1, 1, 3, 0, 0, d.timp, d.tiva, r);
        modifica(p.totfat, p.totfat.RecCount(),
                 {{"MMCC1", 60}, {"SSSS1", 5}, {"I_IMP1", d.proprie ? 0.0 : 3.0}, {"C_IVA1", QStringLiteral("22")}});
        p.totfat.Unlock(0);
        p.effetto(d.numero, 3, 1, QDate(2025, 4, 2), d.rata);
    }
    EXPECT_EQ(p.verifica(), (QStringList{"3/1: Totale documento diverso dal ricalcolo",
                                         "3/1: Importo EFFETTI diverso dal ricalcolo"}));
}

// The shares as the invoice's posting keeps them: a cash instalment has its
// own share, terms without instalments one "Generico" share; such an
// invoice without it is out of step.
TEST(VerificaFatture, CommissionSharesAsThePostingKeepsThem)
{
    Fatture_prova p;
    aggiungi(p.condpag, {{"PAGAMENTO", QStringLiteral("DA CONCORDARE")}});
    p.documento(1, 3, 1, "F", 1, 1, 1, 1, 3, 100, 22, {{"A", "ART1", 1, 100, 0, 100, "22"}});
    p.quota(1, 3, 1, QDate(2025, 3, 3), 3);
    p.documento(2, 4, 1, "F", 1, 1, 3, 1, 2, 50, 11, {{"A", "ART1", 1, 50, 0, 50, "22"}});
    p.quota(2, 4, 1, QDate(2025, 3, 4), 2);
    p.documento(3, 5, 1, "F", 1, 1, 3, 1, 3, 100, 22, {{"A", "ART1", 1, 100, 0, 100, "22"}});
    const QStringList trovate = p.verifica();
    EXPECT_EQ(trovate, (QStringList{"3/1: Numero Scadenze Maturato diverso dal ricalcolo",
                                    "3/1: Importo Provvigione Maturato diverso dal ricalcolo"}))
        << trovate.join(u'\n').toStdString();
}
