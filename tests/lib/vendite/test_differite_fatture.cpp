// Deferred invoicing: the generation run turns the ticked transport
// documents of each group into one invoice, posted by the invoice's own
// confirmation, and marks the documents in the same bracket.
//
// The fixture, by hand (invoice date 10.03.2025, counter 1 at 120):
//   MARIO BIANCHI 1/7, bank receipts 30/60, one invoice per document:
//     DDT 10 of 10.02.2025: A1 2 x 10.00 VAT 22 = 20.00
//     DDT 11 of 20.02.2025: A2 1 x 30.00 VAT 10 = 30.00
//     invoice 121: taxable 50.00, VAT 4.40 + 3.00 = 7.40, total 57.40,
//     two receipts of 28.70 due 09.04.2025 and 09.05.2025; VAT date
//     20.02.2025 (the last document's, of an earlier month).
//   ROSSI SRL 1/11, cash, summary invoice:
//     DDT 12 of 12.02.2025: A1 3 x 10.00; DDT 13 of 01.03.2025: A1 1 x 10.00
//     DDT 14 of 03.03.2025 not ticked
//     invoice 122: A1 4 x 10.00 = 40.00, VAT 8.80, total 48.80, all of it
//     the cash down payment; no VAT date (the last document is of March).

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/vendite/differite_fatture.h"
#include "lib/vendite/differite_tabelle.h"
#include "tests/platform/table/crash_files.h"

#include "../documenti/conferma_fixture.h"
#include "../documenti/ordini_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Riga_ddt
{
    const char *articolo, *desc;
    uint32_t recart;
    double qta, prezzo;
    const char *iva;
};

struct Ddt_prova
{
    int numero;
    QDate data;
    int ssss;
    int irb;
    bool selezione;
    std::vector<Riga_ddt> righe;
    const char *eseiva = ""; // the document's VAT exemption
};

const std::vector<Ddt_prova> &ddtProva()
{
    static const std::vector<Ddt_prova> v = {
        {10, QDate(2025, 2, 10), 7, 0, true, {{"A1", "VITE 6X40", 1, 2, 10, "22"}}},
        {11, QDate(2025, 2, 20), 7, 0, true, {{"A2", "BULLONE M8", 2, 1, 30, "10"}}},
        {12, QDate(2025, 2, 12), 11, 1, true, {{"A1", "VITE 6X40", 1, 3, 10, "22"}}},
        {13, QDate(2025, 3, 1), 11, 1, true, {{"A1", "VITE 6X40", 1, 1, 10, "22"}}},
        {14, QDate(2025, 3, 3), 11, 1, false, {{"A1", "VITE 6X40", 1, 5, 10, "22"}}},
    };
    return v;
}

struct Differite_prova : Conferma_prova
{
    Tabella bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")};
    uint32_t differita = 0;
    std::map<int, uint32_t> record; // BOLLE record of each document number
    int primo = 0;                  // the first number typed on the form
    // MARIO BIANCHI takes EDI files, written into this folder.
    bool edi = false;
    QString cartella_edi;
    std::function<void(int)> fase; // told as each phase of the run begins
    double acconto = 0;            // MARIO BIANCHI's down payment
    std::vector<Ddt_prova> documenti;
    Tabella *bolalt = nullptr;                      // the documents' extra data, when a case has them
    std::function<void(Tabelle_differite &)> prima; // on the work tables before the run

    explicit Differite_prova(std::vector<Ddt_prova> v = ddtProva()) : documenti(std::move(v))
    {
        apriTabella(bolle, bolle.Nome());
        apriTabella(bolmov, bolmov.Nome());
        differita = aggiungi(e.causali, {{"DESC", QStringLiteral("FATTURA DIFFERITA")},
                                         {"TIPO", QStringLiteral("R")},
                                         {"CLI_FOR", QStringLiteral("C")},
                                         {"CONTA_DC", 1},
                                         {"MODULO", QStringLiteral("FATTURA")},
                                         {"TIPOCAU", QStringLiteral("TD24")},
                                         {"AGG_TF", QStringLiteral("S")},
                                         {"FATTURATO1", QStringLiteral("S")}});
        e.causali.Unlock(0);
        aggiungi(e.clienti, {{"MMCC", 1},
                             {"SSSS", 11},
                             {"RAG_SOC", QStringLiteral("ROSSI SRL")},
                             {"COD_PAG", double(e.contanti)},
                             {"CODISO", QStringLiteral("IT")},
                             {"COD_PARTIV", QStringLiteral("12345678903")},
                             {"INDIRIZZO", QStringLiteral("VIA PO 3")},
                             {"CAP", QStringLiteral("10100")},
                             {"LOCALITA", QStringLiteral("TORINO")},
                             {"PROVINCIA", QStringLiteral("TO")},
                             {"INDICEPA", QStringLiteral("KRRH6B9")}});
        for (const Ddt_prova &x : documenti)
            record[x.numero] = aggiungi(bolle, {{"NUMERO", x.numero},
                                                {"DATA", x.data},
                                                {"CODCAUSA", double(e.ddt)},
                                                {"MMCC", 1},
                                                {"SSSS", x.ssss},
                                                {"PAGAMENTO", double(x.ssss == 7 ? e.ricevute : e.contanti)},
                                                {"STATO", QStringLiteral("E")}});
        bolle.Unlock(0);
    }

    // The work tables as the selection and the review leave them (solo:
    // the documents still to invoice, when not all).
    void seleziona(Tabelle_differite &lavoro, const std::set<int> &solo)
    {
        ASSERT_TRUE(lavoro.Crea(e.fatture, e.fatmov, bolmov));
        for (const Ddt_prova &x : documenti) {
            if (!solo.empty() && !solo.count(x.numero))
                continue;
            const QString cliente =
                x.ssss == 7 ? QStringLiteral("MARIO BIANCHI 0001-0007") : QStringLiteral("ROSSI SRL 0001-0011");
            const uint32_t r =
                aggiungi(*lavoro.bolftr, {{"CHIAVE", cliente + QString::number(x.irb == 1 ? 0 : x.numero)},
                                          {"CLIENTE", cliente},
                                          {"FATTURA", 1},
                                          {"NUMERO", x.numero},
                                          {"DATA", x.data},
                                          {"CODCAUSA", double(e.ddt)},
                                          {"PUNTA", double(record[x.numero])},
                                          {"IRB", x.irb},
                                          {"MMCC", 1},
                                          {"SSSS", x.ssss},
                                          {"PAGAMENTO", double(x.ssss == 7 ? e.ricevute : e.contanti)},
                                          {"ACCONTO", x.ssss == 7 ? acconto : 0.0},
                                          {"ESEIVA", QString::fromLatin1(x.eseiva)}});
            lavoro.bolftr->Go(r);
            lavoro.bolftr->ReplaceLogical("SELEZIONE", x.selezione);
            if (edi && x.ssss == 7) {
                lavoro.bolftr->ReplaceLogical("CLI_EDI", true);
                lavoro.bolftr->ReplaceString("EDI_FID", QStringLiteral("FORN01"));
                lavoro.bolftr->ReplaceString("EDI_FTI", QStringLiteral("91"));
                lavoro.bolftr->ReplaceString("EDI_CID", QStringLiteral("DEST01"));
                lavoro.bolftr->ReplaceString("EDI_CTI", QStringLiteral("ZZ"));
                lavoro.bolftr->ReplaceString("EDI_INT", QStringLiteral("INT01"));
                lavoro.bolftr->ReplaceString("EDI_ITI", QStringLiteral("92"));
            }
            lavoro.bolftr->Commit();
            for (const Riga_ddt &l : x.righe)
                aggiungi(*lavoro.bolmov, {{"NUMERO", x.numero},
                                          {"DATA", x.data},
                                          {"CODCAUSA", double(e.ddt)},
                                          {"TIPO", QStringLiteral("A")},
                                          {"ARTICOLO", QString::fromLatin1(l.articolo)},
                                          {"DESC", QString::fromLatin1(l.desc)},
                                          {"UM", QStringLiteral("PZ")},
                                          {"IVA", QString::fromLatin1(l.iva)},
                                          {"QTA", l.qta},
                                          {"PREZZO", l.prezzo},
                                          {"IMPORTO", l.qta * l.prezzo},
                                          {"RECART", double(l.recart)},
                                          {"CODXEDI", QStringLiteral("S")},
                                          {"ALIIVA", QString::fromLatin1(l.iva).toDouble()},
                                          {"NDDT", x.numero},
                                          {"DDDT", x.data}});
        }
    }

    // One run, as the form starts it.
    bool genera(Generazione_differite *fuori = nullptr, const std::set<int> &solo = {},
                std::function<bool()> abbandona = {}, const std::function<void(Tabelle_differite &)> &dopo = {})
    {
        Tabelle_differite lavoro;
        seleziona(lavoro, solo);
        if (prima)
            prima(lavoro);
        Documento_fattura d(QStringLiteral("_FATGEN"));
        if (!d.Apri())
            return false;
        // The run's own tables, as a workstation opens them.
        Tabella b{QStringLiteral("BOLLE")}, m{QStringLiteral("MEZZI")};
        apriTabella(b, b.Nome());
        apriTabella(m, m.Nome());
        Generazione_differite g;
        g.lavoro = &lavoro;
        g.documento = &d;
        g.bolle = &b;
        g.mezzi = &m;
        g.bolalt = bolalt;
        g.causale = int(differita);
        g.data = QDate(2025, 3, 10);
        g.operatore = 4;
        g.abbandona = std::move(abbandona);
        g.fase = fase;
        g.primo = primo;
        g.edi_mittente = QStringLiteral("MITT01");
        g.edi_tipo = QStringLiteral("ZZ");
        g.cartella_edi = cartella_edi;
        const bool ok = Genera_fatture_differite(g);
        if (fuori)
            *fuori = g;
        if (dopo)
            dopo(lavoro);
        d.Chiudi();
        lavoro.Chiudi();
        return ok;
    }

    struct Stato_ddt
    {
        QString stato;
        int numfat;
        QDate datafat;
        bool operator==(const Stato_ddt &) const = default;
    };
    Stato_ddt ddt(int numero)
    {
        bolle.Refresh();
        bolle.Go(record[numero]);
        return {bolle.GetTrimString("STATO"), int(bolle.GetLong("NUMFAT")), bolle.GetDate("DATAFAT")};
    }
    static Stato_ddt fatturato(int n) { return {QStringLiteral("F"), n, QDate(2025, 3, 10)}; }
    static Stato_ddt libero() { return {QStringLiteral("E"), 0, QDate()}; }
    int contatore() { return int(valore(e.tab_auv, 1, "AU_NUM1")); }
    // Back to the state before any run.
    void azzera()
    {
        for (Tabella *t : {&e.fatture, &e.fatmov, &e.fatalt, &e.totfat, &effetti, &maturato, &clstofat})
            for (uint32_t r = 1; r <= t->RecCount(); ++r) {
                t->Go(r);
                if (t->IsDeleted())
                    continue;
                ASSERT_TRUE(t->Rlock(r));
                t->Delete();
                t->Commit();
                t->Unlock(r);
            }
        for (int n : {10, 11, 12, 13, 14})
            modifica(bolle, record[n], {{"STATO", QStringLiteral("E")}, {"NUMFAT", 0}, {"DATAFAT", QDate()}});
        bolle.Unlock(0);
        modifica(e.tab_auv, 1, {{"AU_NUM1", 120}});
        e.tab_auv.Unlock(0);
    }
    // Live records of a table.
    size_t vivi(Tabella &t)
    {
        size_t n = 0;
        t.Refresh();
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            n += t.IsDeleted() ? 0 : 1;
        }
        return n;
    }
};

void PrintTo(const Differite_prova::Stato_ddt &s, std::ostream *os)
{
    *os << s.stato.toStdString() << "/" << s.numfat << "/" << s.datafat.toString(Qt::ISODate).toStdString();
}

TEST(FattureDifferite, EachGroupBecomesOnePostedInvoiceWithItsDocumentsMarked)
{
    Differite_prova p;
    Dati_fattura &e = p.e;
    Generazione_differite g;
    // The print and mail page's rows: each invoice with its customer and
    // record, its lines beside.
    QStringList fatte_lavoro;
    int righe_lavoro = 0;
    auto lavoro = [&](Tabelle_differite &l) {
        for (l.fatture->GoTop(); !l.fatture->Eof(); l.fatture->Skip())
            fatte_lavoro << QStringLiteral("%1|%2|%3|%4")
                                .arg(l.fatture->GetLong("NUMERO"))
                                .arg(l.fatture->GetTrimString("CLIENTE"))
                                .arg(l.fatture->GetLong("PUNTAFAT"))
                                .arg(l.fatture->GetDouble("TGEN"));
        righe_lavoro = int(l.fatdet->RecCount());
    };
    ASSERT_TRUE(p.genera(&g, {}, {}, lavoro)) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(g.fatte.size(), 2u);
    EXPECT_EQ(fatte_lavoro, (QStringList{QStringLiteral("121|MARIO BIANCHI|%1|57.4").arg(g.fatte[0].record),
                                         QStringLiteral("122|ROSSI SRL|%1|48.8").arg(g.fatte[1].record)}));
    EXPECT_EQ(righe_lavoro, 7);
    EXPECT_EQ(g.fatte[0].numero, 121);
    EXPECT_EQ(g.fatte[1].numero, 122);
    EXPECT_EQ(p.contatore(), 122);

    // The headers.
    const uint32_t f121 = p.testata(121), f122 = p.testata(122);
    ASSERT_GT(f121, 0u);
    ASSERT_GT(f122, 0u);
    EXPECT_EQ(g.fatte[0].record, f121);
    e.fatture.Go(f121);
    EXPECT_EQ(e.fatture.GetTrimString("TIPO_CAUSA"), "R");
    EXPECT_EQ(e.fatture.GetInteger("SSSS"), 7);
    EXPECT_EQ(e.fatture.GetLong("N_REGISTRA"), 4);
    EXPECT_EQ(e.fatture.GetInteger("PAGAMENTO"), int(e.ricevute));
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("SCONTO1"), 0); // the customer's 5 % is not the document's
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TIMP"), 50.00);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TIVA"), 7.40);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TGEN"), 57.40);
    EXPECT_EQ(e.fatture.GetDate("DATARIFIVA"), QDate(2025, 2, 20));
    e.fatture.Go(f122);
    EXPECT_EQ(e.fatture.GetInteger("SSSS"), 11);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TIMP"), 40.00);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TGEN"), 48.80);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("ACCONTO"), 48.80);
    EXPECT_TRUE(e.fatture.GetDate("DATARIFIVA").isNull());

    // The lines, with the document each came from.
    auto righe = [&](int n) {
        QStringList out;
        for (uint32_t r : p.di(e.fatmov, n)) {
            e.fatmov.Go(r);
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(e.fatmov.GetTrimString("ARTICOLO"), e.fatmov.GetTrimString("DESC"))
                       .arg(e.fatmov.GetDouble("QTA"))
                       .arg(e.fatmov.GetDouble("IMPORTO"))
                       .arg(e.fatmov.GetLong("N_BOL"))
                       .arg(e.fatmov.GetDate("D_BOL").toString(QStringLiteral("dd.MM.yyyy")));
        }
        return out;
    };
    EXPECT_EQ(righe(121), (QStringList{".3|DDT N. 10 DEL 10.02.2025|0|0|0|", "A1|VITE 6X40|2|20|10|10.02.2025",
                                       ".3|DDT N. 11 DEL 20.02.2025|0|0|0|", "A2|BULLONE M8|1|30|11|20.02.2025"}));
    EXPECT_EQ(righe(122), (QStringList{"A1|VITE 6X40|4|40|0|", ".3|RIFERIMENTI N. DDT :|0|0|0|", ".3|12-13|0|0|0|"}));

    // Accounting hand-over of a deferred invoice.
    std::vector<uint32_t> tf = p.di(e.totfat, 121);
    ASSERT_EQ(tf.size(), 1u);
    e.totfat.Go(tf[0]);
    EXPECT_EQ(e.totfat.GetTrimString("TIPO"), "RC");
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_FATTURA"), 57.40);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IVA"), 7.40);
    EXPECT_EQ(e.totfat.GetTrimString("C_IVA1"), "22");
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IMP1"), 20.00);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IVA1"), 4.40);
    EXPECT_EQ(e.totfat.GetTrimString("C_IVA2"), "10");
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IMP2"), 30.00);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IVA2"), 3.00);
    EXPECT_EQ(p.di(e.totfat, 122).size(), 1u);

    // Bank receipts of invoice 121; the cash invoice has none.
    std::vector<uint32_t> ef = p.di(p.effetti, 121);
    ASSERT_EQ(ef.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        p.effetti.Go(ef[size_t(i)]);
        EXPECT_EQ(p.effetti.GetInteger("N_RATA"), i + 1);
        EXPECT_DOUBLE_EQ(p.effetti.GetDouble("T_RATA"), 28.70);
        EXPECT_EQ(p.effetti.GetDate("SCADENZA"), i == 0 ? QDate(2025, 4, 9) : QDate(2025, 5, 9));
        EXPECT_DOUBLE_EQ(p.effetti.GetDouble("T_FATTURA"), 57.40);
    }
    EXPECT_TRUE(p.di(p.effetti, 122).empty());

    // The documents: invoiced with the invoice's number and date; the
    // unticked one stays free. The documents already unloaded the stock.
    EXPECT_EQ(p.ddt(10), p.fatturato(121));
    EXPECT_EQ(p.ddt(11), p.fatturato(121));
    EXPECT_EQ(p.ddt(12), p.fatturato(122));
    EXPECT_EQ(p.ddt(13), p.fatturato(122));
    EXPECT_EQ(p.ddt(14), p.libero());
    EXPECT_DOUBLE_EQ(p.giacenza(1), 20);
    EXPECT_DOUBLE_EQ(p.giacenza(2), 5);
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());

    // A second run over the same selection finds its documents invoiced
    // and makes nothing.
    p.servizi.prompts.calls.clear();
    EXPECT_FALSE(p.genera());
    EXPECT_EQ(p.vivi(e.fatture), 2u);
    EXPECT_EQ(p.contatore(), 122);
}

// A customer that takes EDI files gets the file of its invoice once the
// invoice is posted: its two documents each open with the delivery point
// (the customer itself, no destination), its two bank receipts of 28.70,
// its two VAT codes and its totals; the other customer gets none.
TEST(FattureDifferite, EdiCustomerGetsTheFileOfItsInvoice)
{
    Differite_prova p;
    Dati_fattura &e = p.e;
    for (uint32_t r : {1u, 2u})
        modifica(e.tab_iva, r, {{"XEDI", QStringLiteral("S")}});
    e.tab_iva.Unlock(0);
    QTemporaryDir cartella;
    p.edi = true;
    p.cartella_edi = cartella.filePath(QStringLiteral("FATTURE"));
    ASSERT_TRUE(p.genera()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(p.servizi.prompts.texts().isEmpty()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(QDir(p.cartella_edi).entryList(QDir::Files), QStringList{"FT_2025_01_000121.txt"});
    QFile f(QDir(p.cartella_edi).filePath(QStringLiteral("FT_2025_01_000121.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> righe = f.readAll().split('\n');
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_TRUE(righe.takeLast().isEmpty());
    QList<QByteArray> segmenti;
    for (QByteArray &r : righe) {
        EXPECT_TRUE(r.endsWith('\r'));
        r.chop(1);
        segmenti << r.left(3);
    }
    EXPECT_EQ(segmenti, (QList<QByteArray>{"BGM", "NAS", "NAI", "FTX", "PAT", "PAT", "DET", "DES", "TAX", "NAD", "FTL",
                                           "DET", "DES", "TAX", "NAD", "IVA", "IVA", "TMA"}));
    EXPECT_EQ(righe[0].mid(3 + 35 + 4 + 14 + 35 + 4 + 14),
              "INVOIC121" + QByteArray(32, ' ') + "20250310" + QByteArray(10, ' '));
    const QByteArray pat = "2025040966 " + QByteArray(9, ' ') + "+000000000028700" + QByteArray(10, ' ') +
                           QByteArray("RIBA 30/60").leftJustified(35, ' ') + QByteArray(111, ' ');
    EXPECT_EQ(righe[4], "PAT21 " + pat);
    EXPECT_EQ(righe[5], "PAT21 " + QByteArray(pat).replace(4, 2, "05")); // a month later
    // Each document's first line names it, after the invoicee's identifier.
    for (auto [i, numero, data] : {std::tuple{9, "10", "20250210"}, {14, "11", "20250220"}}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(righe[i].mid(3, 20), "INT01            92 ");
        EXPECT_EQ(righe[i].mid(3 + 17 + 3, 13), "MARIO BIANCHI");
        EXPECT_EQ(righe[i].mid(3 + 17 + 3 + 70 + 70 + 35 + 9 + 9 + 3),
                  QByteArray(numero).leftJustified(35, ' ') + data + QByteArray(43, ' '));
    }
    EXPECT_EQ(righe[17], "TMA+000000000057400+000000000007400+000000000050000+000000000050000" + QByteArray(166, ' '));
    EXPECT_EQ(p.ddt(10), p.fatturato(121));
}

// What the invoice form takes from the customer, the run takes too: its
// charges percent (a ".6" line where the settings give one) and a public
// body's stamp (recorded, no ".9" line); a down payment above the total is
// dropped. Invoice 121 without them: 50.00 + 7.40 VAT = 57.40.
TEST(FattureDifferite, CustomerChargesPublicBodyStampAndExcessDownPayment)
{
    const Valori spese = {{"DESC_SPESE", QStringLiteral("SPESE DOCUMENTO")},
                          {"ALQSPECLI", QStringLiteral("22")},
                          {"MMCC_SPECL", 70},
                          {"SSSS_SPECL", 6}};
    struct Caso
    {
        const char *nome;
        Valori cliente, magazzino;
        double acconto;
        double timp, tiva, tgen, acconto_fattura, spesecli;
        QStringList speciali; // ARTICOLO|IMPORTO of the automatic lines
        int bollo_vir;
        double bollo_imp;
    };
    const std::vector<Caso> casi = {
        // 10 % of 50.00 = 5.00 at 22 %: VAT 4.40 + 3.00 + 1.10.
        {"charges", {{"SPESE_CLI", 10}}, spese, 0, 55.00, 8.50, 63.50, 0, 10, {".6|5"}, 0, 0},
        {"charges without settings", {{"SPESE_CLI", 10}}, {}, 0, 50.00, 7.40, 57.40, 0, 0, {}, 0, 0},
        // Nothing exempt: the public body's own stamp all the same.
        {"public body",
         {{"INDICEPA", QStringLiteral("UFABCD")}, {"IMPBOL", 2}},
         {},
         0,
         50.00,
         7.40,
         57.40,
         0,
         0,
         {},
         1,
         2},
        {"private customer's IMPBOL", {{"IMPBOL", 2}}, {}, 0, 50.00, 7.40, 57.40, 0, 0, {}, 0, 0},
        {"down payment above the total", {}, {}, 500, 50.00, 7.40, 57.40, 0, 0, {}, 0, 0},
        {"down payment within it", {}, {}, 20, 50.00, 7.40, 57.40, 20, 0, {}, 0, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Differite_prova p;
        Dati_fattura &e = p.e;
        if (!c.cliente.empty()) {
            modifica(e.clienti, 1, c.cliente);
            e.clienti.Unlock(0);
        }
        if (!c.magazzino.empty()) {
            modifica(e.tab_mag, 1, c.magazzino);
            e.tab_mag.Unlock(0);
        }
        p.acconto = c.acconto;
        ASSERT_TRUE(p.genera({}, {10, 11})) << p.servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_TRUE(p.servizi.prompts.texts().isEmpty()) << p.servizi.prompts.texts().join(u'|').toStdString();
        const uint32_t f = p.testata(121);
        ASSERT_GT(f, 0u);
        e.fatture.Go(f);
        EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TIMP"), c.timp);
        EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TIVA"), c.tiva);
        EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TGEN"), c.tgen);
        EXPECT_DOUBLE_EQ(e.fatture.GetDouble("ACCONTO"), c.acconto_fattura);
        EXPECT_DOUBLE_EQ(e.fatture.GetDouble("SPESECLI"), c.spesecli);
        QStringList speciali;
        for (uint32_t r : p.di(e.fatmov, 121)) {
            e.fatmov.Go(r);
            const QString a = e.fatmov.GetTrimString("ARTICOLO");
            if (a.startsWith(u'.') && a != u".3")
                speciali << a + u'|' + QString::number(e.fatmov.GetDouble("IMPORTO"));
        }
        EXPECT_EQ(speciali, c.speciali);
        // The extra data record is written only when something needs it.
        const std::vector<uint32_t> alt = p.di(e.fatalt, 121);
        ASSERT_LE(alt.size(), 1u);
        if (!alt.empty())
            e.fatalt.Go(alt.front());
        EXPECT_EQ(alt.empty() ? 0 : e.fatalt.GetInteger("BOLLO_VIR"), c.bollo_vir);
        EXPECT_DOUBLE_EQ(alt.empty() ? 0.0 : e.fatalt.GetDouble("BOLLO_IMP"), c.bollo_imp);
        EXPECT_EQ(p.ddt(10), p.fatturato(121));
    }
}

// The invoice takes its documents' exemption, whatever the customer's is
// now: DDT 10 made under E15 for MARIO BIANCHI (no exemption today) gives
// invoice 121 of 20.00 with no VAT, E15 in the VAT summary handed over.
// Nothing is asked.
TEST(FattureDifferite, AnInvoiceTakesItsDocumentsExemption)
{
    std::vector<Ddt_prova> v = ddtProva();
    v[0].eseiva = "E15";
    Differite_prova p(v);
    aggiungi(p.e.tab_iva, {{"CODICE", QStringLiteral("E15")},
                           {"NATNEW", QStringLiteral("N1")},
                           {"ESENZIONE", QStringLiteral("ESCLUSO ART. 15")}});
    p.e.tab_iva.Unlock(0);
    Generazione_differite g;
    ASSERT_TRUE(p.genera(&g, {10})) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(p.servizi.prompts.texts().isEmpty()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(g.fatte.size(), 1u);
    const uint32_t f = p.testata(121);
    ASSERT_GT(f, 0u);
    p.e.fatture.Go(f);
    EXPECT_EQ(p.e.fatture.GetTrimString("ESEIVA"), "E15");
    EXPECT_DOUBLE_EQ(p.e.fatture.GetDouble("TIMP"), 20.00);
    EXPECT_DOUBLE_EQ(p.e.fatture.GetDouble("TIVA"), 0);
    EXPECT_DOUBLE_EQ(p.e.fatture.GetDouble("TGEN"), 20.00);
    const std::vector<uint32_t> tf = p.di(p.e.totfat, 121);
    ASSERT_EQ(tf.size(), 1u);
    p.e.totfat.Go(tf[0]);
    EXPECT_EQ(p.e.totfat.GetTrimString("C_IVA1"), "E15");
    EXPECT_DOUBLE_EQ(p.e.totfat.GetDouble("T_IMP1"), 20.00);
    EXPECT_EQ(p.ddt(10), p.fatturato(121));
}

// Stamp charges on the bank receipts (1.50 each): a ".8" line of 3.00 with
// their VAT code and account; without the account none at all, neither on
// the line nor on the receipts, and the run goes on.
// The extra data of a group's first document (a public body's order) reach
// the invoice's FATALT record, with no virtual stamp.
TEST(FattureDifferite, ExtraDataOfTheFirstDocumentReachTheInvoice)
{
    Differite_prova p;
    Dati_fattura &e = p.e;
    Tabella bolalt{QStringLiteral("BOLALT")};
    apriTabella(bolalt, bolalt.Nome());
    const uint32_t alt = aggiungi(bolalt, {{"NUMERO", 10},
                                           {"DATA", QDate(2025, 2, 10)},
                                           {"CODCAUSA", double(e.ddt)},
                                           {"TIPODOC_ID", 1},
                                           {"ORD_ID", QStringLiteral("OA-77")},
                                           {"ORD_DATA", QDate(2025, 1, 30)},
                                           {"ORD_CUP", QStringLiteral("J12B345")},
                                           {"ORD_CIG", QStringLiteral("Z1234567")},
                                           {"ORD_COM", QStringLiteral("LOTTO 3")},
                                           {"NOTECAU1", QStringLiteral("CONSEGNA AL MAGAZZINO B")}});
    bolalt.Unlock(0);
    p.bolalt = &bolalt;
    p.prima = [alt](Tabelle_differite &l) {
        Tabella &b = *l.bolftr;
        for (b.GoTop(); !b.Eof(); b.Skip())
            if (b.GetLong("NUMERO") == 10) {
                b.ReplaceLong("PUNTAALT", alt);
                b.Commit();
            }
    };
    ASSERT_TRUE(p.genera({}, {10, 11})) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(p.vivi(e.fatalt), 1u);
    e.fatalt.GoTop();
    while (!e.fatalt.Eof() && e.fatalt.IsDeleted())
        e.fatalt.Skip();
    EXPECT_EQ(e.fatalt.GetLong("NUMERO"), 121);
    EXPECT_EQ(e.fatalt.GetDate("DATA"), QDate(2025, 3, 10));
    EXPECT_EQ(e.fatalt.GetInteger("CODCAUSA"), int(p.differita));
    EXPECT_EQ(e.fatalt.GetInteger("TIPODOC_ID"), 1);
    EXPECT_EQ(e.fatalt.GetTrimString("ORD_ID"), "OA-77");
    EXPECT_EQ(e.fatalt.GetDate("ORD_DATA"), QDate(2025, 1, 30));
    EXPECT_EQ(e.fatalt.GetTrimString("ORD_CUP"), "J12B345");
    EXPECT_EQ(e.fatalt.GetTrimString("ORD_CIG"), "Z1234567");
    EXPECT_EQ(e.fatalt.GetTrimString("ORD_COM"), "LOTTO 3");
    EXPECT_EQ(e.fatalt.GetTrimString("NOTECAU1"), "CONSEGNA AL MAGAZZINO B");
    EXPECT_EQ(e.fatalt.GetInteger("BOLLO_VIR"), 0);
}

TEST(FattureDifferite, StampChargesNeedTheirAccount)
{
    struct Caso
    {
        const char *nome;
        int mmcc, ssss;
        QStringList speciali;
        double rata;
    };
    for (const Caso &c :
         {Caso{"account", 60, 5, {QStringLiteral(".8|3")}, 30.20}, Caso{"no account", 0, 0, {}, 28.70}}) {
        SCOPED_TRACE(c.nome);
        Differite_prova p;
        Dati_fattura &e = p.e;
        modifica(e.condpag, e.ricevute, {{"BOLLI1", 1}, {"BOLLI2", 1}, {"SPESE", 1}});
        e.condpag.Unlock(0);
        modifica(p.tab_agg, 1,
                 {{"IMP_BOLLO1", 1.5},
                  {"TA_CODIVAB", QStringLiteral("22")},
                  {"TA_MCBOLLI", c.mmcc},
                  {"TA_SSBOLLI", c.ssss}});
        p.tab_agg.Unlock(0);
        ASSERT_TRUE(p.genera({}, {10, 11})) << p.servizi.prompts.texts().join(u'|').toStdString();
        const uint32_t f = p.testata(121);
        ASSERT_GT(f, 0u);
        QStringList speciali;
        for (uint32_t r : p.di(e.fatmov, 121)) {
            e.fatmov.Go(r);
            const QString a = e.fatmov.GetTrimString("ARTICOLO");
            if (a.startsWith(u'.') && a != u".3")
                speciali << a + u'|' + QString::number(e.fatmov.GetDouble("IMPORTO"));
        }
        EXPECT_EQ(speciali, c.speciali);
        // Each receipt carries its share and, with the line, its stamp.
        std::vector<double> rate;
        for (uint32_t r : p.di(p.effetti, 121)) {
            p.effetti.Go(r);
            rate.push_back(p.effetti.GetDouble("T_RATA"));
        }
        ASSERT_EQ(rate.size(), 2u);
        EXPECT_DOUBLE_EQ(rate[0], c.rata);
    }
}

// An EDI file that cannot be saved is told; the invoice stays posted with
// its documents marked and the run goes on to the next invoice.
TEST(FattureDifferite, EdiFileNotSavedLeavesTheInvoiceAndTheRunGoesOn)
{
    Differite_prova p;
    QTemporaryDir cartella;
    QFile blocco(cartella.filePath(QStringLiteral("DOCUMENTI_EDI")));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocco.close();
    p.edi = true;
    p.cartella_edi = cartella.filePath(QStringLiteral("DOCUMENTI_EDI/FATTURE"));
    Generazione_differite g;
    ASSERT_TRUE(p.genera(&g));
    EXPECT_EQ(p.servizi.prompts.texts(), QStringList{"ATTENZIONE !\n\nFile EDI FT_2025_01_000121.txt non generato."});
    ASSERT_EQ(g.fatte.size(), 2u);
    EXPECT_GT(p.testata(121), 0u);
    EXPECT_GT(p.testata(122), 0u);
    EXPECT_EQ(p.ddt(10), p.fatturato(121));
    EXPECT_EQ(p.ddt(13), p.fatturato(122));
    EXPECT_EQ(p.contatore(), 122);
}

// A document another workstation invoiced, changed or deleted after the
// selection is refused under its lock: that invoice is not made and the
// run stops there, nothing written.
TEST(FattureDifferite, ADocumentInvoicedChangedOrDeletedSinceTheSelectionIsRefused)
{
    struct Caso
    {
        const char *nome;
        std::function<void(Tabella &, uint32_t)> cambia;
    };
    const Caso casi[] = {
        {"invoiced",
         [](Tabella &b, uint32_t r) {
             modifica(b, r, {{"STATO", QStringLiteral("F")}, {"NUMFAT", 300}, {"DATAFAT", QDate(2025, 3, 9)}});
         }},
        {"payment terms changed",
         [](Tabella &b, uint32_t r) {
             modifica(b, r, {{"PAGAMENTO", 9}});
         }},
        {"discount changed",
         [](Tabella &b, uint32_t r) {
             modifica(b, r, {{"SCONTO1", 3}});
         }},
        {"deleted",
         [](Tabella &b, uint32_t r) {
             b.Go(r);
             ASSERT_TRUE(b.Rlock(r));
             b.Delete();
             b.Commit();
         }},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        Differite_prova p;
        k.cambia(p.bolle, p.record[11]);
        p.bolle.Unlock(0);
        EXPECT_FALSE(p.genera());
        EXPECT_EQ(p.servizi.prompts.texts().last().toStdString(),
                  "ATTENZIONE !\n\nIl DDT n° 11 del 20.02.2025 è stato fatturato, variato o eliminato da altro "
                  "utente.\n\nFattura non generata.");
        EXPECT_EQ(p.vivi(p.e.fatture), 0u);
        EXPECT_EQ(p.vivi(p.e.fatmov), 0u);
        EXPECT_EQ(p.vivi(p.e.totfat), 0u);
        EXPECT_EQ(p.contatore(), 120);
        EXPECT_EQ(p.ddt(10), p.libero());
        EXPECT_EQ(p.ddt(12), p.libero());
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
    }
}

// The run killed at every write: after the next start's recovery the
// invoices are whole or absent, n of them numbered 121.. in order, the
// counter at the last one kept and exactly their documents marked.
TEST(FattureDifferite, RunKilledAtEveryWriteLeavesWholeInvoicesAndTheirDocumentsMarked)
{
    Differite_prova p;
    Dati_fattura &e = p.e;
    std::set<size_t> visti;
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 20000 && !completa; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            crashsim::killAtWrite(k);
            const bool ok = p.genera();
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        }
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty())
            << "at write " << k;
        const size_t n = p.vivi(e.fatture);
        visti.insert(n);
        ASSERT_LE(n, 2u) << "at write " << k;
        EXPECT_EQ(p.contatore(), 120 + int(n)) << "at write " << k;
        EXPECT_EQ(p.vivi(e.fatmov), n == 0 ? 0u : n == 1 ? 4u : 7u) << "at write " << k;
        EXPECT_EQ(p.vivi(e.totfat), n) << "at write " << k;
        EXPECT_EQ(p.vivi(p.effetti), n == 0 ? 0u : 2u) << "at write " << k;
        if (n >= 1) {
            ASSERT_GT(p.testata(121), 0u) << "at write " << k;
            EXPECT_DOUBLE_EQ(p.valore(e.fatture, p.testata(121), "TGEN"), 57.40);
        }
        if (n == 2) {
            EXPECT_DOUBLE_EQ(p.valore(e.fatture, p.testata(122), "TGEN"), 48.80);
        }
        EXPECT_EQ(p.ddt(10), n >= 1 ? p.fatturato(121) : p.libero()) << "at write " << k;
        EXPECT_EQ(p.ddt(11), n >= 1 ? p.fatturato(121) : p.libero()) << "at write " << k;
        EXPECT_EQ(p.ddt(12), n == 2 ? p.fatturato(122) : p.libero()) << "at write " << k;
        EXPECT_EQ(p.ddt(13), n == 2 ? p.fatturato(122) : p.libero()) << "at write " << k;
        EXPECT_EQ(p.ddt(14), p.libero());
        if (HasFailure())
            return;
        p.azzera();
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 20);
    EXPECT_EQ(visti, (std::set<size_t>{0, 1, 2}));
}

// Two workstations running the same selection at once: every document is
// invoiced once, the invoices take 121 and 122, nothing is left half-done.
TEST(FattureDifferite, TwoWorkstationsWithOverlappingSelectionsNeverInvoiceADocumentTwice)
{
    Differite_prova p;
    Dati_fattura &e = p.e;
    for (int giro = 0; giro < 3; ++giro) {
        SCOPED_TRACE(giro);
        pid_t figli[2];
        for (int s = 0; s < 2; ++s) {
            figli[s] = ::fork();
            if (figli[s] == 0) {
                p.area.Postazione(s);
                Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
                p.genera();
                ::_exit(0);
            }
        }
        for (pid_t f : figli) {
            int st = 0;
            ::waitpid(f, &st, 0);
            EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
        }
        EXPECT_EQ(p.vivi(e.fatture), 2u);
        EXPECT_EQ(p.vivi(e.fatmov), 7u);
        EXPECT_EQ(p.vivi(e.totfat), 2u);
        EXPECT_EQ(p.contatore(), 122);
        EXPECT_EQ(p.ddt(10), p.fatturato(121));
        EXPECT_EQ(p.ddt(11), p.fatturato(121));
        EXPECT_EQ(p.ddt(12), p.fatturato(122));
        EXPECT_EQ(p.ddt(13), p.fatturato(122));
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        if (HasFailure())
            return;
        p.azzera();
    }
}

// The deletion of an invoice the run made gives its documents back; the
// other invoice's stay.
TEST(FattureDifferite, DeletingAGeneratedInvoiceGivesItsDocumentsBack)
{
    Differite_prova p;
    ASSERT_TRUE(p.genera());
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    ASSERT_TRUE(d.Carica_record(p.testata(122)));
    ASSERT_TRUE(c.Elimina()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p.testata(122), 0u);
    EXPECT_EQ(p.ddt(10), p.fatturato(121));
    EXPECT_EQ(p.ddt(11), p.fatturato(121));
    EXPECT_EQ(p.ddt(12), p.libero());
    EXPECT_EQ(p.ddt(13), p.libero());
    EXPECT_EQ(p.contatore(), 121); // the last number goes back
    d.Chiudi();
    // They can be invoiced again, with the number given back.
    Generazione_differite g;
    EXPECT_TRUE(p.genera(&g, {12, 13, 14})) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(g.fatte.size(), 1u);
    EXPECT_EQ(g.fatte[0].numero, 122);
    EXPECT_EQ(p.ddt(12), p.fatturato(122));
}

} // namespace

namespace {

// Stopped by the user before its second invoice: the first stays whole,
// the second group's documents stay free and its number untaken.
TEST(FattureDifferite, StoppedBeforeAnInvoiceKeepsTheInvoicesMadeSoFar)
{
    Differite_prova p;
    int chiesto = 0;
    bool invoices = false;
    p.fase = [&invoices](int fase) { invoices = fase == 2; };
    Generazione_differite g;
    // Esc confirmed before the second invoice.
    ASSERT_TRUE(p.genera(&g, {}, [&] { return invoices && ++chiesto == 2; }));
    EXPECT_TRUE(g.abbandonata);
    ASSERT_EQ(g.fatte.size(), 1u);
    EXPECT_EQ(p.contatore(), 121);
    EXPECT_EQ(p.ddt(11), p.fatturato(121));
    EXPECT_EQ(p.ddt(12), p.libero());
    EXPECT_EQ(p.ddt(13), p.libero());
    EXPECT_EQ(p.vivi(p.e.fatture), 1u);
}

// Esc confirmed while the numbers are checked: back to the review, no
// invoice, no counter moved, every document free, nothing said.
TEST(FattureDifferite, EscConfirmedDuringTheNumberCheckWritesNothing)
{
    Differite_prova p;
    int fase = 0;
    p.fase = [&fase](int f) { fase = f; };
    Generazione_differite g;
    EXPECT_FALSE(p.genera(&g, {}, [] { return true; }));
    EXPECT_EQ(fase, 1);
    EXPECT_FALSE(g.abbandonata);
    EXPECT_TRUE(g.fatte.empty());
    EXPECT_EQ(p.contatore(), 120);
    for (int n : {10, 11, 12, 13})
        EXPECT_EQ(p.ddt(n), p.libero()) << n;
    EXPECT_EQ(p.vivi(p.e.fatture), 0u);
}

// Lines the invoice form would ask about go through a run without a
// question: an article on two documents of one invoice, an article at two
// prices in a summary invoice, a line at price 0. By hand:
//   MARIO BIANCHI, one reference line per document, bank receipts 30/60:
//     DDT 10: A1 2 x 10.00 = 20.00 (VAT 22)
//     DDT 11: A1 1 x 10.00 = 10.00 (VAT 22), A2 1 x 0.00 (VAT 10)
//     invoice 121: taxable 30.00, VAT 22 % 6.60, total 36.60,
//     two receipts of 18.30
//   ROSSI SRL, summary invoice, cash:
//     DDT 12: A1 3 x 10.00 = 30.00; DDT 13: A1 1 x 12.00 = 12.00
//     invoice 122: two A1 lines, taxable 42.00, VAT 9.24, total 51.24
TEST(FattureDifferite, RepeatedArticlesAndZeroPricesAskNothing)
{
    Differite_prova p({
        {10, QDate(2025, 2, 10), 7, 0, true, {{"A1", "VITE 6X40", 1, 2, 10, "22"}}},
        {11,
         QDate(2025, 2, 20),
         7,
         0,
         true,
         {{"A1", "VITE 6X40", 1, 1, 10, "22"}, {"A2", "BULLONE M8", 2, 1, 0, "10"}}},
        {12, QDate(2025, 2, 12), 11, 1, true, {{"A1", "VITE 6X40", 1, 3, 10, "22"}}},
        {13, QDate(2025, 3, 1), 11, 1, true, {{"A1", "VITE 6X40", 1, 1, 12, "22"}}},
    });
    Generazione_differite g;
    ASSERT_TRUE(p.genera(&g)) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(p.servizi.prompts.texts().isEmpty()) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(g.fatte.size(), 2u);
    Dati_fattura &e = p.e;
    const uint32_t f121 = p.testata(121), f122 = p.testata(122);
    ASSERT_GT(f121, 0u);
    ASSERT_GT(f122, 0u);
    e.fatture.Go(f121);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TIMP"), 30.00);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TIVA"), 6.60);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TGEN"), 36.60);
    e.fatture.Go(f122);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TIMP"), 42.00);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TIVA"), 9.24);
    EXPECT_DOUBLE_EQ(e.fatture.GetDouble("TGEN"), 51.24);
    auto articoli = [&](int n) {
        QStringList out;
        for (uint32_t r : p.di(e.fatmov, n)) {
            e.fatmov.Go(r);
            if (e.fatmov.GetTrimString("ARTICOLO") != u".3")
                out << QStringLiteral("%1|%2|%3")
                           .arg(e.fatmov.GetTrimString("ARTICOLO"))
                           .arg(e.fatmov.GetDouble("QTA"))
                           .arg(e.fatmov.GetDouble("PREZZO"));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(articoli(121), (QStringList{"A1|1|10", "A1|2|10", "A2|1|0"}));
    EXPECT_EQ(articoli(122), (QStringList{"A1|1|12", "A1|3|10"}));
    std::vector<uint32_t> ef = p.di(p.effetti, 121);
    ASSERT_EQ(ef.size(), 2u);
    for (uint32_t r : ef) {
        p.effetti.Go(r);
        EXPECT_DOUBLE_EQ(p.effetti.GetDouble("T_RATA"), 18.30);
    }
    for (int n : {10, 11})
        EXPECT_EQ(p.ddt(n), p.fatturato(121));
    for (int n : {12, 13})
        EXPECT_EQ(p.ddt(n), p.fatturato(122));
}

// Customers beyond their credit limit: the run asks nothing and invoices
// them all.
TEST(FattureDifferite, CustomersOverTheirCreditLimitAreInvoicedWithoutAQuestion)
{
    Differite_prova p;
    for (uint32_t r = 1; r <= p.e.clienti.RecCount(); ++r)
        modifica(p.e.clienti, r, {{"FIDO", 10.0}});
    p.e.clienti.Unlock(0);
    Generazione_differite g;
    ASSERT_TRUE(p.genera(&g)) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(g.fatte.size(), 2u);
    EXPECT_TRUE(p.servizi.prompts.texts().isEmpty()) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p.ddt(13), p.fatturato(122));
}

// A first number typed below the counter: the invoices take it and the
// next; the counter, already beyond them, stays.
TEST(FattureDifferite, ATypedFirstNumberNeverLowersTheCounter)
{
    Differite_prova p;
    p.primo = 50;
    Generazione_differite g;
    ASSERT_TRUE(p.genera(&g)) << p.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(g.fatte.size(), 2u);
    EXPECT_EQ(g.fatte[0].numero, 50);
    EXPECT_EQ(g.fatte[1].numero, 51);
    EXPECT_EQ(p.contatore(), 120);
    EXPECT_EQ(p.ddt(13), p.fatturato(51));
}

// The deletion of a generated invoice killed at every write: after the
// recovery the invoice and its documents' marks are there, or neither.
TEST(FattureDifferite, DeletionKilledAtEveryWriteKeepsInvoiceAndMarksTogether)
{
    Differite_prova p;
    ASSERT_TRUE(p.genera());
    const uint32_t f = p.testata(122);
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 5000 && !completa; ++k) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Documento_fattura d;
            if (!d.Apri() || !d.Carica_record(f))
                ::_exit(3);
            Conferma_fattura c(d);
            crashsim::killAtWrite(k);
            const bool ok = c.Elimina();
            crashsim::killAtWrite(-1);
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        if (WIFEXITED(st)) {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        }
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty())
            << "at write " << k;
        const bool viva = p.testata(122) != 0;
        EXPECT_EQ(viva, !completa) << "at write " << k;
        EXPECT_EQ(p.ddt(12), viva ? p.fatturato(122) : p.libero()) << "at write " << k;
        EXPECT_EQ(p.ddt(13), viva ? p.fatturato(122) : p.libero()) << "at write " << k;
        EXPECT_EQ(p.contatore(), viva ? 122 : 121) << "at write " << k;
        EXPECT_EQ(p.di(p.e.fatmov, 122).size(), viva ? 3u : 0u) << "at write " << k;
        EXPECT_EQ(p.ddt(10), p.fatturato(121));
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 5);
}

} // namespace

namespace {

// The run on one workstation while another saves immediate invoices on the
// same counter: neither waits on the other for good, no number is given
// twice or skipped, and every document is marked with its invoice.
TEST(FattureDifferite, RunBesideAnInvoiceFormOnTheSameCounterBothFinish)
{
    Differite_prova p;
    Dati_fattura &e = p.e;
    modifica(e.articoli, 1, {{"GIACENZA", 100}});
    e.articoli.Unlock(0);
    pid_t figli[2];
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            p.area.Postazione(s);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_ordini>(); };
            if (s == 0) {
                // The run's check of the numbers may meet one the other saved
                // after the run read the counter: it then stops, making nothing.
                if (p.genera())
                    ::_exit(0);
                const bool preso = p.servizi.prompts.texts().join(u'|').contains(
                    QStringLiteral("assegnato automaticamente\nè già presente in archivio."));
                ::_exit(preso ? 8 : 7);
            }
            Documento_fattura d;
            if (!d.Apri())
                ::_exit(3);
            Conferma_fattura c(d);
            for (int i = 0; i < 4; ++i) {
                nuova(d, e.fattura);
                d.testata.pagamento = int(e.contanti);
                riga(d, "A1", 1, 10);
                if (!c.Salva())
                    ::_exit(6);
            }
            ::_exit(0);
        }
    }
    bool fermata = false;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        fermata = fermata || (f == figli[0] && WIFEXITED(st) && WEXITSTATUS(st) == 8);
        EXPECT_TRUE(WIFEXITED(st) && (WEXITSTATUS(st) == 0 || (f == figli[0] && WEXITSTATUS(st) == 8))) << st;
    }
    // Four immediate invoices, and the deferred ones the run could number.
    std::set<int> numeri;
    std::map<int, QString> tipo;
    e.fatture.Refresh();
    for (uint32_t r = 1; r <= e.fatture.RecCount(); ++r) {
        e.fatture.Go(r);
        if (e.fatture.IsDeleted())
            continue;
        const int n = int(e.fatture.GetLong("NUMERO"));
        EXPECT_TRUE(numeri.insert(n).second) << "number " << n << " twice";
        tipo[n] = e.fatture.GetTrimString("TIPO_CAUSA");
    }
    EXPECT_EQ(std::count_if(tipo.begin(), tipo.end(), [](const auto &t) { return t.second == u"F"; }), 4);
    // Numbered from the counter, the run passes over a number the other
    // took meanwhile: both its invoices are made (none when its check stopped it).
    EXPECT_EQ(std::count_if(tipo.begin(), tipo.end(), [](const auto &t) { return t.second == u"R"; }), fermata ? 0 : 2);
    EXPECT_EQ(numeri, fermata ? (std::set<int>{121, 122, 123, 124}) : (std::set<int>{121, 122, 123, 124, 125, 126}));
    ASSERT_FALSE(numeri.empty());
    EXPECT_EQ(p.contatore(), *numeri.rbegin());
    for (int d : {10, 11, 12, 13}) {
        const Differite_prova::Stato_ddt s = p.ddt(d);
        if (s.stato == u"F") {
            ASSERT_TRUE(tipo.count(s.numfat)) << d;
            EXPECT_EQ(tipo[s.numfat], "R") << d;
        } else {
            EXPECT_EQ(s, p.libero()) << d;
        }
    }
    // Documents of one group share their fate.
    EXPECT_EQ(p.ddt(10), p.ddt(11));
    EXPECT_EQ(p.ddt(12), p.ddt(13));
    EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
}

} // namespace
