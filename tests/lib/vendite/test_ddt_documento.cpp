// Transport documents: totals worked out by hand, numbering, posting,
// change and deletion exact to the cent and unit, the extra data, the
// read-only rule, and the save and deletion under kills and under two
// workstations.

#include "lib/documenti/riepilogo_righe.h"
#include "lib/ganci.h"
#include "lib/vendite/ddt_documento.h"

#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "platform/report/report.h"
#include "platform/ui/services.h"
#include "support/pad_firma_prova.h"
#include "support/ui_helpers.h"
#include "tests/platform/table/crash_files.h"

#include "../documenti/campi_buffer.h"
#include "../documenti/ddt_fixture.h"
#include "../documenti/numeri_vivi.h"
#include "lib/archivi/sessione.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QVariant>

#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// contatori: TAB_MAG too (the document and packaging counters).
std::map<std::string, double> statoVivo(Ambiente_ddt &e, bool contatori = false)
{
    auto m = vive({&e.articoli, &e.depositi, &e.artlot, &e.bolle, &e.bolmov, &e.bolalt, &e.clicard, &e.clidepar,
                   &e.ordcli, &e.ordmovc, &e.imballi, &e.imbcli, &e.imbmov, &e.imbdet});
    if (contatori)
        m.merge(vive({&e.tab_mag}));
    return m;
}

void rigaBuffer(Documento_trasporto &d, const char *codice)
{
    Tabella &b = d.Buffer();
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.GetTrimString("ARTICOLO") == QLatin1String(codice))
            return;
    }
    ADD_FAILURE() << "no line " << codice;
}

class Attesa : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int ms) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 5)));
        return false;
    }
};

QString ultimo(const Ambiente_ddt &e)
{
    const QStringList t = e.servizi.prompts.texts();
    return t.isEmpty() ? QString() : t.last();
}

} // namespace

// The buffer: BOLMOV's fields, then the work fields in this order.
TEST(DocumentiTrasporto, LineBufferFieldsInOrder)
{
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    const std::vector<std::string> attesi = {
        "RECART N 6.0",      "RECTEL N 6.0",      "RECOCF N 6.0",    "TIPOCODICE N 1.0", "TIPOINP N 1.0",
        "DETTANEW N 4.0",    "DEPART N 6.0",      "QTAPRE N 13.3",   "GRUPPO C 10.0",    "CLASSE C 10.0",
        "MCCOLLO N 11.3",    "PESOCOLLO N 11.3",  "DESCSTA C 90.0",  "CLIART C 20.0",    "UBICAZIONE C 20.0",
        "IMBVUO_D_1 C 40.0", "IMBVUO_D_2 C 40.0", "PIMB1 N 6.0",     "PIMB2 N 6.0",      "CIMB1 N 6.0",
        "CIMB2 N 6.0",       "TIPOPRE C 1.0",     "RECARTPRE N 6.0", "RECTELPRE N 6.0",  "RECOCFPRE N 6.0",
        "DEPARTPRE N 6.0",   "PIMB1PRE N 6.0",    "PIMB2PRE N 6.0",  "CIMB1PRE N 6.0",   "CIMB2PRE N 6.0",
        "SELEZIONA N 1.0",   "PUNTA N 6.0",       "ELIMINATO N 1.0",
    };
    EXPECT_EQ(campi_dopo_righe(d.Buffer(), d.Tabella_di(QStringLiteral("BOLMOV"))), attesi);
}

// Totals of one document as a case table; every figure worked out by hand.
TEST(DocumentiTrasporto, TotalsWorkedOutByHand)
{
    Ambiente_ddt e;
    struct Riga
    {
        const char *codice, *um;
        double qta, prezzo, sconto1;
    };
    struct Caso
    {
        const char *nome;
        std::vector<Riga> righe;
        double sc1, sc2, scp;
        int mmcc_ssss;
        double tmer, tsco, tspe, tnet, timp, tiva, tgen, omaggi, non_detraibile, acconto;
        bool split;
    };
    const Caso casi[] = {
        // A1: 3 x 9.50 less 10 % = 25.65, less 5 % = 24.37 (VAT 22 %: 5.36);
        // A2: 2 x 20.00 = 40.00, less 5 % = 38.00 (VAT 10 %: 3.80).
        {"mixed rates, one document discount",
         {{"A1", "", 3, 9.5, 10}, {"A2", "", 2, 20, 0}},
         5,
         0,
         0,
         7,
         65.65,
         3.28,
         0,
         62.37,
         62.37,
         9.16,
         71.53,
         0,
         0,
         0,
         false},
        // 100.00 less 10 % then 5 % = 85.50; charge ".1" 10.00 not discounted;
        // VAT 22 % of 95.50 = 21.01.
        {"three document discounts and a charge",
         {{"A1", "", 1, 100, 0}, {".1", "", 1, 10, 0}},
         10,
         5,
         0,
         7,
         100,
         14.5,
         10,
         85.5,
         95.5,
         21.01,
         116.51,
         0,
         0,
         0,
         false},
        // A gift (OM) of 9.50 carries its VAT 2.09; a gift at the firm's cost
        // (IM) 20.00 adds VAT 4.40 that the customer does not deduct.
        {"gifts",
         {{"A1", "", 2, 10, 0}, {"A1", "OM", 1, 9.5, 0}, {"A1", "IM", 2, 10, 0}},
         0,
         0,
         0,
         7,
         20,
         0,
         0,
         20,
         20,
         10.89,
         30.89,
         29.5,
         4.4,
         0,
         false},
        // Split payment: 2 x 100.00 less 2.5 % = 195.00, VAT 42.90 paid by the
        // public body, so the down payment becomes the VAT.
        {"split payment", {{"A3", "", 2, 100, 0}}, 0, 0, 2.5, 8, 200, 5, 0, 195, 195, 42.9, 237.9, 0, 0, 42.9, true},
    };
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        d.Nuovo();
        ASSERT_TRUE(d.Applica_causale(int(e.vendita)));
        d.testata.data = QDate(2025, 3, 10);
        d.testata.mmcc = 1;
        d.testata.ssss = c.mmcc_ssss;
        d.testata.sconto1 = c.sc1;
        d.testata.sconto2 = c.sc2;
        d.testata.scontopag = c.scp;
        for (const Riga &r : c.righe) {
            Nuova_riga_ddt n;
            n.articolo = QString::fromLatin1(r.codice);
            n.um = QString::fromLatin1(r.um);
            n.qta = r.qta;
            n.prezzo = r.prezzo;
            n.prezzo_dato = true;
            n.sconto1 = r.sconto1;
            if (n.articolo == u".1") { // a charge carries its amount, no quantity or price
                n.iva = QStringLiteral("22");
                n.importo = r.prezzo;
                n.qta = n.prezzo = 0;
            }
            ASSERT_TRUE(d.Aggiungi_riga(n));
        }
        d.Calcola_totali(true);
        const Totali_ddt &t = d.totali;
        EXPECT_DOUBLE_EQ(t.tmer, c.tmer);
        EXPECT_DOUBLE_EQ(t.tsco, c.tsco);
        EXPECT_DOUBLE_EQ(t.tspe, c.tspe);
        EXPECT_DOUBLE_EQ(t.tnet, c.tnet);
        EXPECT_DOUBLE_EQ(t.timp, c.timp);
        EXPECT_DOUBLE_EQ(t.tiva, c.tiva);
        EXPECT_DOUBLE_EQ(t.tgen, c.tgen);
        EXPECT_DOUBLE_EQ(t.omaggi, c.omaggi);
        EXPECT_DOUBLE_EQ(t.iva_non_detraibile, c.non_detraibile);
        EXPECT_DOUBLE_EQ(t.acconto, c.acconto);
        EXPECT_EQ(t.split_payment, c.split);
    }
}

// Two bank receipts split the total; the first takes the rounded half.
TEST(DocumentiTrasporto, InstalmentsSplitTheTotalToTheCent)
{
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    d.Calcola_totali(true);
    ASSERT_DOUBLE_EQ(d.totali.tgen, 71.53);
    EXPECT_DOUBLE_EQ(d.totali.rate[0], 35.77);
    EXPECT_DOUBLE_EQ(d.totali.rate[1], 35.76);
    EXPECT_TRUE(d.totali.etichette[0].startsWith(QStringLiteral("35,77/")));
    EXPECT_TRUE(d.totali.etichette[2].isEmpty());
}

// A sale saved, changed and deleted: stock, deposits, header, lines and the
// counter, worked out by hand.
TEST(DocumentiTrasporto, SaveChangeAndDeleteMoveStockExactly)
{
    Ambiente_ddt e;
    const auto iniziale = statoVivo(e);
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    d.testata.sigla = QStringLiteral("AB");
    d.testata.notecau[0] = QStringLiteral("CONSEGNA AL PIANO");
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_EQ(d.testata.numero, 42);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "CONTA1"), 42);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 17);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 3);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A1"), 1, e.depositi, true), -3);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A2"), 1, e.depositi, true), -2);
    e.bolle.Refresh();
    e.bolle.Go(1);
    EXPECT_EQ(e.bolle.GetLong("NUMERO"), 42);
    EXPECT_EQ(e.bolle.GetTrimString("STATO"), QStringLiteral("E"));
    EXPECT_EQ(e.bolle.GetTrimString("TIPO_CAUSA"), QStringLiteral("B"));
    EXPECT_EQ(e.bolle.GetTrimString("SIGLA"), QStringLiteral("AB"));
    EXPECT_DOUBLE_EQ(e.bolle.GetDouble("TMER"), 65.65);
    EXPECT_DOUBLE_EQ(e.bolle.GetDouble("TSCO"), 3.28);
    EXPECT_DOUBLE_EQ(e.bolle.GetDouble("TIMP"), 62.37);
    EXPECT_DOUBLE_EQ(e.bolle.GetDouble("TIVA"), 9.16);
    EXPECT_DOUBLE_EQ(e.bolle.GetDouble("TGEN"), 71.53);
    EXPECT_DOUBLE_EQ(e.bolle.GetDouble("DEPUSCITA"), 1);
    EXPECT_EQ(Record_vivi(e.bolmov), 2);
    e.bolmov.Go(1);
    EXPECT_EQ(e.bolmov.GetLong("NUMERO"), 42);
    EXPECT_EQ(e.bolmov.GetInteger("MMCC"), 1);
    EXPECT_EQ(e.bolmov.GetInteger("SSSS"), 7);
    EXPECT_DOUBLE_EQ(e.bolmov.GetDouble("IMPORTO"), 25.65);
    EXPECT_DOUBLE_EQ(e.bolmov.GetDouble("IMPNETTO"), 24.37);
    EXPECT_EQ(Record_vivi(e.bolalt), 1);

    // Change: A1 down to 1, A2 removed, A3 added; the notes go, so does BOLALT.
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    EXPECT_FALSE(d.Sola_lettura());
    EXPECT_EQ(d.testata.notecau[0], QStringLiteral("CONSEGNA AL PIANO"));
    rigaBuffer(d, "A1");
    d.Buffer().ReplaceDouble("QTA", 1);
    d.Buffer().Commit();
    d.Calcola_importo_riga();
    rigaBuffer(d, "A2");
    d.Buffer().ReplaceDouble("ELIMINATO", 1);
    d.Buffer().Commit();
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 4;
    r.tipo = QStringLiteral("A");
    d.testata.notecau[0].clear();
    ASSERT_TRUE(d.Aggiungi_riga(r));
    e.servizi.prompts.answers.push_back(3); // "Accetta tutti": A1 twice
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "CONTA1"), 42);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 15);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A2"), 1, e.depositi, true), 0);
    EXPECT_EQ(Record_vivi(e.bolmov), 2);
    EXPECT_EQ(Record_vivi(e.bolalt), 0);
    // 9.50 less 10 % = 8.55 and 4 x 9.50 = 38.00, less 5 %: 8.12 + 36.10.
    EXPECT_DOUBLE_EQ(e.valore(e.bolle, 1, "TIMP"), 44.22);

    // Deletion puts everything back.
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    ASSERT_TRUE(d.Elimina());
    confrontaFotografie(iniziale, statoVivo(e));
    EXPECT_EQ(Record_vivi(e.bolle), 0);
    EXPECT_EQ(Record_vivi(e.bolmov), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "CONTA1"), 42); // a number taken stays taken
}

// A loaded document's lines are the stored ones, and its totals read each
// VAT code once per walk: a rate another workstation changes reaches the
// next reload and the next totals of the document on screen.
TEST(DocumentiTrasporto, LoadedLinesAndTotalsFollowTheStoredRecords)
{
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    Tabella &b = d.Buffer();
    ASSERT_EQ(b.RecCount(), 2u);
    e.bolmov.Refresh();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        e.bolmov.Go(uint32_t(b.GetLong("PUNTA")));
        for (const char *campo : {"ARTICOLO", "TIPO", "IVA", "UM"})
            EXPECT_EQ(b.GetString(campo), e.bolmov.GetString(campo)) << campo;
        for (const char *campo : {"NUMERO", "QTA", "PREZZO", "SCONTO1", "IMPORTO", "IMPNETTO", "MMCC", "SSSS"})
            EXPECT_DOUBLE_EQ(b.GetDouble(campo), e.bolmov.GetDouble(campo)) << campo;
        EXPECT_EQ(b.GetDate("DATA"), QDate(2025, 3, 10));
    }
    EXPECT_DOUBLE_EQ(d.totali.tiva, 9.16);

    // The article's own data, read again at the load: class, packs, the
    // description of the article it prints under, the customer's code for
    // it and its deposit row.
    modifica(
        e.articoli, e.a1,
        {{"CLASSE", QStringLiteral("fe")}, {"MCCOLLO", 6}, {"PESOCOLLO", 2.5}, {"CODICESTAM", QStringLiteral("a2")}});
    e.articoli.Unlock(0);
    Tabella condvend;
    apriTabella(condvend, QStringLiteral("CONDVEND"));
    aggiungi(condvend,
             {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A1")}, {"CLIART", QStringLiteral("V-640")}});
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    rigaBuffer(d, "A1");
    EXPECT_EQ(b.GetTrimString("CLASSE"), QStringLiteral("FE"));
    EXPECT_DOUBLE_EQ(b.GetDouble("MCCOLLO"), 6);
    EXPECT_DOUBLE_EQ(b.GetDouble("PESOCOLLO"), 2.5);
    EXPECT_EQ(b.GetTrimString("DESCSTA"), QStringLiteral("BULLONE M8"));
    EXPECT_EQ(b.GetTrimString("CLIART"), QStringLiteral("V-640"));
    EXPECT_GT(b.GetInteger("DEPART"), 0);
    EXPECT_EQ(b.GetInteger("DEPARTPRE"), b.GetInteger("DEPART"));
    rigaBuffer(d, "A2");
    EXPECT_EQ(b.GetTrimString("DESCSTA"), QString());
    EXPECT_EQ(b.GetTrimString("CLIART"), QString());

    // Code 22 becomes 20 %: 24.37 at 20 % = 4.87, with 3.80 at 10 %.
    ASSERT_TRUE(e.tab_iva.Rlock(1));
    e.tab_iva.Go(1);
    ASSERT_EQ(e.tab_iva.GetTrimString("CODICE"), QStringLiteral("22"));
    e.tab_iva.ReplaceDouble("ALIQUOTA", 20);
    e.tab_iva.Commit();
    e.tab_iva.Unlock(1);
    d.Calcola_totali(false);
    EXPECT_DOUBLE_EQ(d.totali.tiva, 8.67);
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    EXPECT_DOUBLE_EQ(d.totali.tiva, 8.67);
    EXPECT_DOUBLE_EQ(d.totali.timp, 62.37);
}

// Numbering: the counter of the causal, typed numbers filling gaps, the
// conflict rule by year and counter, counter 6 for inserted documents.
// A price another workstation changes reaches the next line of the same
// article and the repricing of the lines already entered.
TEST(DocumentiTrasporto, PricesChangedElsewhereReachNewAndRepricedLines)
{
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    rigaBuffer(d, "A1");
    EXPECT_DOUBLE_EQ(d.Buffer().GetDouble("PREZZO"), 9.5);

    const auto altrove = [&e](double prezzo) {
        ASSERT_TRUE(e.articoli.Rlock(e.a1));
        e.articoli.Go(e.a1);
        e.articoli.ReplaceDouble("PREZZO_1", prezzo);
        e.articoli.Commit();
        e.articoli.Unlock(e.a1);
    };
    altrove(12.25);
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 1;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    Tabella &b = d.Buffer();
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 12.25);

    // The document's ARTICOLI still stands on A1 from that line.
    altrove(13.5);
    EXPECT_EQ(d.Righe_da_listino(true), 3);
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), b.GetTrimString("ARTICOLO") == u"A1" ? 13.5 : 20.0) << i;
    }
}

namespace {

// Another workstation's change to one field of a record.
void cambiaAltrove(Tabella &t, uint32_t rec, const char *campo, const QVariant &v)
{
    ASSERT_TRUE(t.Rlock(rec));
    t.Go(rec);
    if (v.typeId() == QMetaType::QString)
        t.ReplaceString(campo, v.toString());
    else
        t.ReplaceDouble(campo, v.toDouble());
    t.Commit();
    t.Unlock(rec);
}

void cancellaAltrove(Tabella &t, uint32_t rec)
{
    ASSERT_TRUE(t.Rlock(rec));
    t.Go(rec);
    t.Delete();
    t.Commit();
    t.Unlock(rec);
}

} // namespace

// The line pricing remembers where the customer and the VAT codes were
// found, never what they held: the settings row, a VAT rate, the
// customer's rules changed elsewhere, or their records deleted and written
// again, reach the next line.
TEST(DocumentiTrasporto, LinePricingSeesSettingsVatAndCustomerChangedElsewhere)
{
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    const auto prezzoA1 = [&d]() -> double {
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A1");
        r.qta = 1;
        return d.Aggiungi_riga(r) ? d.Buffer().GetDouble("PREZZO") : -1.0;
    };
    const uint32_t iva22 = 1, cliente = 1;

    // List prices with VAT included: the rate as it stands takes it out.
    cambiaAltrove(e.tab_mag, 1, "SCORPORO", QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(prezzoA1(), 7.7869); // 9.50 / 1.22
    cambiaAltrove(e.tab_iva, iva22, "ALIQUOTA", 10);
    EXPECT_DOUBLE_EQ(prezzoA1(), 8.6364); // 9.50 / 1.10
    cancellaAltrove(e.tab_iva, iva22);
    aggiungi(e.tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 4}});
    EXPECT_DOUBLE_EQ(prezzoA1(), 9.1347); // 9.50 / 1.04
    cambiaAltrove(e.tab_mag, 1, "SCORPORO", QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(prezzoA1(), 9.5);

    // The customer now buys only under his conditions: asked, refused.
    cambiaAltrove(e.clienti, cliente, "ARTSOLOCV", 1);
    size_t domande = e.servizi.prompts.calls.size();
    e.servizi.prompts.answers.push_back(7); // No
    EXPECT_EQ(prezzoA1(), -1.0);
    EXPECT_EQ(e.servizi.prompts.calls.size(), domande + 1);
    // His record deleted and written again without the rule: not asked.
    cancellaAltrove(e.clienti, cliente);
    aggiungi(e.clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}});
    domande = e.servizi.prompts.calls.size();
    EXPECT_DOUBLE_EQ(prezzoA1(), 9.5);
    EXPECT_EQ(e.servizi.prompts.calls.size(), domande);
}

// Consignment stock at the customer follows the article's flag as stored
// when the document is saved (set elsewhere after the lines were entered),
// through the change and the deletion.
TEST(DocumentiTrasporto, ConsignmentStockFollowsTheArticleAsSaved)
{
    Ambiente_ddt e;
    cambiaAltrove(e.tab_mag, 1, "CLIDEP", QStringLiteral("S"));
    cambiaAltrove(e.causali, e.vendita, "AGG_PRE3", QStringLiteral("+"));
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    cambiaAltrove(e.articoli, e.a1, "ATTMAGCLI", 1);
    const auto presso = [&e]() {
        std::map<QString, double> q;
        e.clidepar.Refresh();
        for (uint32_t r = 1; r <= e.clidepar.RecCount(); ++r) {
            e.clidepar.Go(r);
            if (!e.clidepar.IsDeleted())
                q[QString::number(e.clidepar.GetInteger("MMCC")) + u'/' +
                  QString::number(e.clidepar.GetInteger("SSSS")) + u' ' + e.clidepar.GetTrimString("ARTICOLO")] +=
                    e.clidepar.GetDouble("QTACAR");
        }
        return q;
    };
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_EQ(presso(), (std::map<QString, double>{{QStringLiteral("1/7 A1"), 3}}));

    ASSERT_TRUE(d.Carica(d.testata.numero, QDate(2025, 3, 10), int(e.vendita)));
    rigaBuffer(d, "A1");
    d.Buffer().ReplaceDouble("QTA", 5);
    d.Buffer().Commit();
    d.Calcola_importo_riga();
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_EQ(presso(), (std::map<QString, double>{{QStringLiteral("1/7 A1"), 5}}));

    ASSERT_TRUE(d.Carica(d.testata.numero, QDate(2025, 3, 10), int(e.vendita)));
    ASSERT_TRUE(d.Elimina());
    EXPECT_EQ(presso(), (std::map<QString, double>{{QStringLiteral("1/7 A1"), 0}}));
}

// Stock at customers kept or not (TAB_MAG CLIDEP): without it a customer
// document neither moves CLIDEPAR nor waits for it, at the save and at the
// deletion; with it both wait for the table held elsewhere.
TEST(DocumentiTrasporto, ConsignmentStockOnlyWhereItIsKept)
{
    struct Attesa_contata : Finestra_blocco
    {
        int &attese;
        explicit Attesa_contata(int &a) : attese(a) {}
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override { return true; }
        bool Attendi(int) override
        {
            ++attese;
            return true; // given up
        }
    };
    struct Caso
    {
        const char *clidep;
        bool tenuto;
    };
    for (const Caso &c : {Caso{"", false}, Caso{"X", false}, Caso{"S", true}, Caso{"ST", true}}) {
        SCOPED_TRACE(c.clidep);
        Ambiente_ddt e;
        cambiaAltrove(e.tab_mag, 1, "CLIDEP", QString::fromLatin1(c.clidep));
        cambiaAltrove(e.causali, e.vendita, "AGG_PRE3", QStringLiteral("+"));
        cambiaAltrove(e.articoli, e.a1, "ATTMAGCLI", 1);
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Tabella altra;
        apriTabella(altra, QStringLiteral("CLIDEPAR"));
        int attese = 0;
        Ganci_lib().finestra_blocco = [&] { return std::make_unique<Attesa_contata>(attese); };
        // The save with CLIDEPAR held whole elsewhere.
        ASSERT_TRUE(altra.Flock());
        Ambiente_ddt::vendita_a1_a2(d, e);
        EXPECT_EQ(d.Salva(), !c.tenuto) << ultimo(e).toStdString();
        EXPECT_EQ(attese > 0, c.tenuto);
        altra.Unlock(0);
        if (c.tenuto) {
            attese = 0;
            ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
            EXPECT_EQ(attese, 0);
        }
        e.clidepar.Refresh();
        EXPECT_EQ(e.clidepar.RecCount(), c.tenuto ? 1u : 0u);
        if (c.tenuto) {
            e.clidepar.Go(1);
            EXPECT_DOUBLE_EQ(e.clidepar.GetDouble("QTACAR"), 3);
        }
        // The deletion likewise.
        const int numero = d.testata.numero;
        ASSERT_TRUE(d.Carica(numero, QDate(2025, 3, 10), int(e.vendita)));
        ASSERT_TRUE(altra.Flock());
        attese = 0;
        EXPECT_EQ(d.Elimina(), !c.tenuto) << ultimo(e).toStdString();
        EXPECT_EQ(attese > 0, c.tenuto);
        altra.Unlock(0);
        if (c.tenuto) {
            d.Nuovo();
            ASSERT_TRUE(d.Carica(numero, QDate(2025, 3, 10), int(e.vendita)));
            ASSERT_TRUE(d.Elimina()) << ultimo(e).toStdString();
            e.clidepar.Refresh();
            e.clidepar.Go(1);
            EXPECT_DOUBLE_EQ(e.clidepar.GetDouble("QTACAR"), 0);
        } else {
            e.clidepar.Refresh();
            EXPECT_EQ(e.clidepar.RecCount(), 0u);
        }
        Ganci_lib().finestra_blocco = {};
    }
}

// A causal whose counter was taken away still loads and saves the
// documents stored on it; a new document on it is refused.
TEST(DocumentiTrasporto, ACausalWithoutCounterStillLoadsItsStoredDocuments)
{
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    const int numero = d.testata.numero;
    cambiaAltrove(e.causali, e.vendita, "CONTA_BL", 0);

    ASSERT_TRUE(d.Carica(numero, QDate(2025, 3, 10), int(e.vendita))) << ultimo(e).toStdString();
    EXPECT_EQ(d.causale.codice, int(e.vendita));
    rigaBuffer(d, "A1");
    d.Buffer().ReplaceDouble("QTA", 5);
    d.Buffer().Commit();
    d.Calcola_importo_riga();
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    e.bolmov.Refresh();
    e.bolmov.Go(1);
    EXPECT_EQ(e.bolmov.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(e.bolmov.GetDouble("QTA"), 5);

    d.Nuovo();
    EXPECT_FALSE(d.Applica_causale(int(e.vendita)));
    EXPECT_EQ(ultimo(e), QStringLiteral("ATTENZIONE ! Causale senza contatore del documento. Impossibile proseguire"));
}

TEST(DocumentiTrasporto, NumbersFollowTheCounterAndRefuseConflicts)
{
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    auto salva = [&](uint32_t causale, int numero, const QDate &data) {
        d.Nuovo();
        EXPECT_TRUE(d.Applica_causale(int(causale)));
        d.testata.numero = numero;
        d.testata.data = data;
        d.testata.mmcc = causale == e.reso ? 40 : 1;
        d.testata.ssss = causale == e.reso ? 3 : 7;
        d.testata.pagamento = causale == e.reso ? 0 : int(e.ricevute);
        d.testata.depuscita = 1;
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A2");
        r.qta = 1;
        r.prezzo = 20;
        EXPECT_TRUE(d.Aggiungi_riga(r));
        return d.Salva();
    };
    ASSERT_TRUE(salva(e.vendita, 0, QDate(2025, 4, 1)));
    EXPECT_EQ(d.testata.numero, 42);
    // A typed free number below the counter: used, the counter stays.
    ASSERT_TRUE(salva(e.vendita, 12, QDate(2025, 4, 2)));
    EXPECT_EQ(d.testata.numero, 12);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "CONTA1"), 42);
    // Above the counter: refused.
    EXPECT_FALSE(salva(e.vendita, 45, QDate(2025, 4, 2)));
    EXPECT_EQ(ultimo(e), QStringLiteral("ATTENZIONE ! N° Documento maggiore di quello esistente in tabella"));
    // The same number in the same year on the same counter: refused.
    EXPECT_FALSE(salva(e.vendita, 12, QDate(2025, 5, 2)));
    EXPECT_TRUE(ultimo(e).startsWith(QStringLiteral(
        "ATTENZIONE !\n\nNumero Documento già presente in archivio.\n\nControllare il n° 12 del 02.04.2025\n"
        "Causale n° 1/DDT VENDITA")));
    // Another counter (the supplier return) may use 7, and its counter moves.
    ASSERT_TRUE(salva(e.reso, 0, QDate(2025, 4, 3))) << ultimo(e).toStdString();
    EXPECT_EQ(d.testata.numero, 8);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "CONTA2"), 8);
    // An inserted document numbers on counter 6 and moves no stock.
    const double prima = e.valore(e.articoli, e.a2, "GIACENZA");
    ASSERT_TRUE(salva(e.inserito, 0, QDate(2025, 4, 4)));
    EXPECT_EQ(d.testata.numero, 4);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "CONTA6"), 4);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), prima);
    // A counter that points to a used number is reported, not moved.
    modifica(e.tab_mag, 1, {{"CONTA1", 11}});
    EXPECT_FALSE(salva(e.vendita, 0, QDate(2025, 6, 1)));
    EXPECT_TRUE(
        ultimo(e).contains(QStringLiteral("Verificare e ripristinare il contatore n° 1 in Tabella Magazzino.")));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "CONTA1"), 11);
}

// Refusals with their own words; nothing written.
TEST(DocumentiTrasporto, RefusedSavesWriteNothing)
{
    Ambiente_ddt e;
    const auto prima = statoVivo(e);
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    struct Caso
    {
        const char *nome;
        std::function<void(Documento_trasporto &)> cambia;
        QString messaggio;
    };
    const Caso casi[] = {
        {"no payment terms", [](Documento_trasporto &x) { x.testata.pagamento = 0; },
         QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento")},
        {"exemption not the customer's", [](Documento_trasporto &x) { x.testata.eseiva = QStringLiteral("N4"); },
         QStringLiteral("ATTENZIONE ! Esenzione IVA non selezionata in modo corretto.")},
        {"protocol without receipt date",
         [](Documento_trasporto &x) { x.testata.dicint_protocollo = QStringLiteral("12345678901234567-000001"); },
         QStringLiteral("ATTENZIONE !\n\nDICHIARAZIONE DI INTENTO\n\nIncongruenza tra il N° Protocollo-Progressivo "
                        "e\nla Data di Ricevuta Telematica.")},
        {"down payment above the total", [](Documento_trasporto &x) { x.testata.acconto = 71.54; },
         QStringLiteral("ATTENZIONE !\n\nImporto Acconto : 71,54\nTotale del Documento : 71,53"
                        "\n\nImporto Acconto superiore al Totale del Documento. Impossibile confermare.")},
        {"order data without kind", [](Documento_trasporto &x) { x.testata.ord_id = QStringLiteral("X1"); },
         QStringLiteral("ATTENZIONE !\n\nDATI ORDINE DI ACQUISTO - CONTRATTO - CONVENZIONE\n\nSpecificare la "
                        "Tipologia del documento.")},
        {"only descriptive lines",
         [](Documento_trasporto &x) {
             x.Buffer().Zap();
             Nuova_riga_ddt r;
             r.articolo = QStringLiteral(".3");
             r.desc = QStringLiteral("SOLO TESTO");
             x.Aggiungi_riga(r);
         },
         QStringLiteral("ATTENZIONE ! Documento senza dettagli.")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_ddt::vendita_a1_a2(d, e);
        c.cambia(d);
        EXPECT_FALSE(d.Salva());
        EXPECT_EQ(ultimo(e).toStdString(), c.messaggio.toStdString());
        confrontaFotografie(prima, statoVivo(e));
    }
    // Over the customer's credit limit the user's No stops the save.
    modifica(e.clienti, 1, {{"FIDO", 50}});
    e.clienti.Unlock(0);
    Ambiente_ddt::vendita_a1_a2(d, e);
    const size_t domande = e.servizi.prompts.calls.size();
    EXPECT_FALSE(d.Salva());
    EXPECT_EQ(e.servizi.prompts.calls.size(), domande + 1);
    confrontaFotografie(prima, statoVivo(e));
    modifica(e.clienti, 1, {{"FIDO", 0}});
    e.clienti.Unlock(0);
    // A down payment equal to the total is accepted.
    Ambiente_ddt::vendita_a1_a2(d, e);
    d.testata.acconto = 71.53;
    EXPECT_TRUE(d.Salva()) << ultimo(e).toStdString();
}

// A ".4" line is never stored; BOLALT only while it holds something; the
// declaration of intent stored padded to 25 with its date.
TEST(DocumentiTrasporto, CollectionChargesAndExtraDataStoreOnlyWhatTheyShould)
{
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral(".4");
    r.prezzo = 2.5;
    r.importo = 2.5;
    r.qta = 1;
    r.iva = QStringLiteral("22");
    ASSERT_TRUE(d.Aggiungi_riga(r));
    d.testata.dicint_protocollo = QStringLiteral("12345678901234567-000001");
    d.testata.dicint_data = QDate(2025, 1, 15);
    d.testata.tipodoc_id = 1;
    d.testata.ord_id = QStringLiteral("ORD-7");
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_EQ(Record_vivi(e.bolmov), 2);
    e.bolmov.SetOrder(0);
    for (uint32_t i = 1; i <= e.bolmov.RecCount(); ++i) {
        e.bolmov.Go(i);
        EXPECT_NE(e.bolmov.GetTrimString("ARTICOLO"), QStringLiteral(".4"));
    }
    e.bolle.Refresh();
    e.bolle.Go(1);
    EXPECT_EQ(e.bolle.GetString("DICINT"), QStringLiteral("12345678901234567-000001 15.01.2025"));
    // Charges 2.50 with VAT 22 % enter the stored totals: 62.37 + 2.50.
    EXPECT_DOUBLE_EQ(e.bolle.GetDouble("TIMP"), 64.87);
    e.bolalt.Refresh();
    e.bolalt.Go(1);
    EXPECT_EQ(e.bolalt.GetTrimString("ORD_ID"), QStringLiteral("ORD-7"));
    EXPECT_EQ(Testo_dichiarazione_intento(QStringLiteral("ABC"), QDate()), QStringLiteral("ABC").leftJustified(25));
    EXPECT_EQ(Testo_dichiarazione_intento(QString(), QDate(2025, 1, 15)),
              QString(25, QLatin1Char(' ')) + QStringLiteral("15.01.2025"));
}

// Lines ".4", ".6" and ".9" that an earlier version stored are not loaded,
// count in no total and go at the next save, or with the document.
TEST(DocumentiTrasporto, StoredCollectionStampAndDutyLinesAreDroppedOnSaveAndDeletion)
{
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    const auto vecchie = [&] {
        for (const char *codice : {".4", ".6", ".9"})
            aggiungi(e.bolmov, {{"NUMERO", 42},
                                {"DATA", QDate(2025, 3, 10)},
                                {"CODCAUSA", int(e.vendita)},
                                {"MMCC", 1},
                                {"SSSS", 7},
                                {"TIPO", QStringLiteral("V")},
                                {"ARTICOLO", QString::fromLatin1(codice)},
                                {"IVA", QStringLiteral("22")},
                                {"QTA", 1},
                                {"PREZZO", 3},
                                {"IMPORTO", 3}});
        e.bolmov.Unlock(0);
    };
    const auto codici = [&] {
        QStringList c;
        Tabella &b = d.Buffer();
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            c << b.GetTrimString("ARTICOLO");
        }
        return c;
    };
    vecchie();
    ASSERT_EQ(Record_vivi(e.bolmov), 5);
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    EXPECT_EQ(codici(), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_EQ(Record_vivi(e.bolmov), 2);
    EXPECT_DOUBLE_EQ(e.valore(e.bolle, 1, "TIMP"), 62.37); // the goods alone, as first saved

    vecchie();
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    ASSERT_TRUE(d.Elimina()) << ultimo(e).toStdString();
    EXPECT_EQ(Record_vivi(e.bolmov), 0);
    EXPECT_EQ(Record_vivi(e.bolle), 0);
}

// A document another workstation holds is read-only; an invoiced one too.
TEST(DocumentiTrasporto, HeldOrInvoicedDocumentsAreReadOnly)
{
    Ambiente_ddt e;
    Documento_trasporto a, b;
    ASSERT_TRUE(a.Apri());
    // The other workstation keeps its line buffer in its own work area.
    const QString propria = AreaDiLavoro::q(e.area.aree.common2) + QStringLiteral("/st2");
    QDir().mkpath(propria);
    Aree_lavoro aree;
    aree.dati = AreaDiLavoro::q(e.area.aree.data);
    aree.comune1 = AreaDiLavoro::q(e.area.aree.common1);
    aree.comune2 = propria;
    Sessione_corrente().Imposta_aree_lavoro(aree);
    Sessione_corrente().Imposta_area_corrente(AreaDiLavoro::q(e.area.anno()), AreaDiLavoro::q(e.area.ditta));
    ASSERT_TRUE(b.Apri());
    Ambiente_ddt::vendita_a1_a2(a, e);
    ASSERT_TRUE(a.Salva());
    ASSERT_TRUE(a.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    EXPECT_FALSE(a.Sola_lettura());
    ASSERT_TRUE(b.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    EXPECT_TRUE(b.Sola_lettura());
    EXPECT_FALSE(b.Salva());
    EXPECT_FALSE(b.Elimina());
    EXPECT_EQ(
        ultimo(e),
        QStringLiteral("ATTENZIONE !\n\nDocumento in uso da altro utente.\n\nImpossibile effettuare variazioni."));
    // A refused save keeps the document held.
    a.testata.pagamento = 0;
    EXPECT_FALSE(a.Salva());
    ASSERT_TRUE(b.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    EXPECT_TRUE(b.Sola_lettura());
    a.Nuovo(); // releases the record
    ASSERT_TRUE(b.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    EXPECT_FALSE(b.Sola_lettura());
    b.Nuovo();
    modifica(e.bolle, 1, {{"STATO", QStringLiteral("F")}, {"NUMFAT", 5}});
    e.bolle.Unlock(0);
    ASSERT_TRUE(b.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    EXPECT_TRUE(b.Sola_lettura());
    EXPECT_FALSE(b.Elimina());
    EXPECT_EQ(ultimo(e), QStringLiteral("ATTENZIONE ! Documento Fatturato. Impossibile effettuare modifiche"));
    EXPECT_FALSE(b.Salva());
    EXPECT_EQ(ultimo(e), QStringLiteral("ATTENZIONE ! Documento Fatturato, impossibile effettuare variazioni"));
    EXPECT_EQ(Record_vivi(e.bolle), 1);
}

// The PDF copy lands in the month folder under the company identifier.
TEST(DocumentiTrasporto, PrintWritesThePdfCopyInTheMonthFolder)
{
    Ambiente_ddt e;
    const QString xmlpdf = AreaDiLavoro::q(e.area.home / "xmlpdf");
    QDir().mkpath(xmlpdf);
    Aree_lavoro a;
    a.dati = AreaDiLavoro::q(e.area.aree.data);
    a.comune1 = AreaDiLavoro::q(e.area.aree.common1);
    a.comune2 = AreaDiLavoro::q(e.area.aree.common2);
    a.xmlpdf = xmlpdf;
    Sessione_corrente().Imposta_aree_lavoro(a);
    Sessione_corrente().Imposta_area_corrente(AreaDiLavoro::q(e.area.anno()), AreaDiLavoro::q(e.area.ditta));
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("DDT.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Modello]\r\nModulo=%1\r\n")
                  .arg(QStringLiteral(VORN_SOURCE_DIR) + QStringLiteral("/models/DDT.rtm"))
                  .toUtf8());
    ini.close();
    int stampe = 0;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &, const report::PageList &, const QString &) {
        ++stampe;
        return true;
    });
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    d.genera_pdf = true;
    Ambiente_ddt::vendita_a1_a2(d, e);
    ASSERT_TRUE(d.Salva());
    EXPECT_TRUE(d.Stampa_documento(true));
    EXPECT_EQ(stampe, 1);
    const QString atteso = xmlpdf + QStringLiteral("/01234567890/2025/PDF/DDT/Marzo/25_000042_01_ddt.pdf");
    EXPECT_EQ(d.file_pdf, atteso);
    EXPECT_TRUE(QFile::exists(atteso));
    EXPECT_FALSE(
        QFile::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("25_000042_01_ddt.pdf"))));
    // A reprint refused by the user still renews the copy.
    QFile::remove(atteso);
    QFile(atteso).open(QIODevice::WriteOnly);
    e.servizi.prompts.answers.push_back(7);
    EXPECT_TRUE(d.Stampa_documento(false));
    EXPECT_EQ(stampe, 1);
    EXPECT_GT(QFileInfo(atteso).size(), 0);
    // A company identifier that would leave the area names no folder; a
    // company with neither VAT number nor tax code has no level of its own.
    Sessione &sessione = Sessione_corrente();
    const QString codice_fiscale = sessione.Codice_fiscale_ditta,
                  identificativo = sessione.Identificativo_fiscale_ditta;
    sessione.Partita_iva_ditta = QStringLiteral("../fuori");
    EXPECT_TRUE(Cartella_documenti(QDate(2025, 3, 10), QStringLiteral("DDT"), false).isEmpty());
    sessione.Partita_iva_ditta.clear();
    sessione.Codice_fiscale_ditta.clear();
    sessione.Identificativo_fiscale_ditta.clear();
    EXPECT_EQ(Cartella_documenti(QDate(2025, 3, 10), QStringLiteral("DDT"), false),
              xmlpdf + QStringLiteral("/2025/PDF/DDT/Marzo"));
    EXPECT_TRUE(QFileInfo(xmlpdf + QStringLiteral("/2025/PDF/DDT/Marzo/ALLEGATI")).isDir());
    sessione.Codice_fiscale_ditta = codice_fiscale;
    sessione.Identificativo_fiscale_ditta = identificativo;
    report::Report::setDeviceHook(vecchio);
}

// The print fills the agent's name and the job's description, takes the
// workstation's margins, offers the signature pad (a signed document gets
// its PDF copy even without the PDF option) and tells its phases.
TEST(DocumentiTrasporto, PrintFillsAgentJobMarginsAndTheSignature)
{
    Ambiente_ddt e;
    const QString xmlpdf = AreaDiLavoro::q(e.area.home / "xmlpdf");
    QDir().mkpath(xmlpdf);
    Aree_lavoro a;
    a.dati = AreaDiLavoro::q(e.area.aree.data);
    a.comune1 = AreaDiLavoro::q(e.area.aree.common1);
    a.comune2 = AreaDiLavoro::q(e.area.aree.common2);
    a.xmlpdf = xmlpdf;
    Sessione_corrente().Imposta_aree_lavoro(a);
    Sessione_corrente().Imposta_area_corrente(AreaDiLavoro::q(e.area.anno()), AreaDiLavoro::q(e.area.ditta));
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    const QString comune2 = Sessione_corrente().Area_comune_2;
    const QString modello = QDir(comune2).filePath(QStringLiteral("DDTFIRMA.rtm"));
    {
        QFile out(modello);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<report title=\"DDT\"><band kind=\"title\" height=\"30\">"
                  "<label name=\"LBS_DESCAGE\" w=\"80\"><text>x</text></label>"
                  "<label name=\"LBS_DESCCOM\" y=\"5\" w=\"80\"><text>x</text></label>"
                  "<image name=\"LBS_IMGFIRMA\" x=\"100\" w=\"60\" h=\"20\"/></band></report>");
    }
    QFile ini(QDir(comune2).filePath(QStringLiteral("DDT.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Modello]\r\nModulo=%1\r\n").arg(modello).toUtf8());
    ini.close();
    Tabella agenti, commesse;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    aggiungi(agenti, {{"NOMINATIVO", QStringLiteral("LUCA VERDI")}});
    agenti.Close();
    apriTabella(commesse, QStringLiteral("DESCCOM"));
    aggiungi(commesse, {{"COMMESSA", 12}, {"DESCRIZION", QStringLiteral("CANTIERE NORD")}});
    commesse.Close();
    Sessione_corrente().Margine_alto = QStringLiteral("12");
    Sessione_corrente().Margine_sinistro = QStringLiteral("7,5");
    Sessione_corrente().Firma_pad = true;
    auto vecchio_pad = ui::setSignaturePad(std::make_unique<PadDiProva>());
    QString agente, commessa, firma;
    double alto = 0, sinistro = 0;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &r, const report::PageList &, const QString &) {
        agente = r.element(QStringLiteral("LBS_DESCAGE"))->text;
        commessa = r.element(QStringLiteral("LBS_DESCCOM"))->text;
        firma = r.element(QStringLiteral("LBS_IMGFIRMA"))->text;
        alto = r.layout().marginTop;
        sinistro = r.layout().marginLeft;
        return true;
    });
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    d.firma = true;
    QStringList fasi;
    d.stato_stampa = [&fasi](const QString &t) { fasi << t; };
    Ambiente_ddt::vendita_a1_a2(d, e);
    d.testata.codage = 1;
    d.testata.commessa = 12;
    ASSERT_TRUE(d.Salva());
    e.servizi.prompts.answers = {ui::IDYES};
    EXPECT_TRUE(d.Stampa_documento(true));
    EXPECT_EQ(e.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nFirmare il Documento in digitale ?")});
    EXPECT_EQ(agente, QStringLiteral("LUCA VERDI"));
    EXPECT_EQ(commessa, QStringLiteral("CANTIERE NORD"));
    EXPECT_EQ(firma, QDir(comune2).filePath(QStringLiteral("FIRMA.PNG")));
    EXPECT_DOUBLE_EQ(alto, 12);
    EXPECT_DOUBLE_EQ(sinistro, 7.5);
    EXPECT_FALSE(d.file_pdf.isEmpty());
    EXPECT_EQ(fasi, (QStringList{QStringLiteral(" preparazione per la stampa ..."),
                                 QStringLiteral(" preparazione file di stampa PDF ..."),
                                 QStringLiteral(" preparazione di stampa ...")}));
    report::Report::setDeviceHook(vecchio);
    ui::setSignaturePad(std::move(vecchio_pad));
    Sessione_corrente().Firma_pad = false;
    Sessione_corrente().Margine_alto.clear();
    Sessione_corrente().Margine_sinistro.clear();
    Sessione_corrente().Partita_iva_ditta.clear();
}

// A save (new and changed) and a deletion killed at every write of the
// posting: the next start's recovery gives back the exact state before.
TEST(DocumentiTrasporto, SaveAndDeletionKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    Ambiente_ddt e;
    e.prepara_ordine_imballi();
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Ambiente_ddt::vendita_da_ordine(d, e);
        ASSERT_TRUE(d.Salva());
    }
    enum Operazione { Nuovo, Modifica, Elimina };
    for (Operazione op : {Nuovo, Modifica, Elimina}) {
        SCOPED_TRACE(op == Nuovo ? "new" : op == Modifica ? "change" : "delete");
        bool completa = false;
        int uccisioni = 0;
        for (long k = 1; k < 5000 && !completa; ++k) {
            const auto prima = statoVivo(e, true);
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Documento_trasporto d;
                if (!d.Apri())
                    ::_exit(3);
                d.opzioni.imballi = true;
                if (op == Nuovo) {
                    Ambiente_ddt::vendita_da_ordine(d, e);
                    d.testata.notecau[1] = QStringLiteral("NOTA");
                } else if (!d.Carica(42, QDate(2025, 3, 10), int(e.vendita))) {
                    ::_exit(4);
                }
                if (op == Modifica) {
                    rigaBuffer(d, "A1");
                    d.Buffer().ReplaceDouble("QTA", 2);
                    d.Buffer().Commit();
                    rigaBuffer(d, "A2");
                    d.Buffer().ReplaceDouble("ELIMINATO", 1);
                    d.Buffer().Commit();
                }
                crashsim::killAtWrite(k);
                const bool ok = op == Elimina ? d.Elimina() : d.Salva();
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
            const auto dopo = statoVivo(e, true);
            confrontaFotografie(prima, dopo);
            for (auto &[chiave, v] : prima)
                if (!dopo.count(chiave))
                    ADD_FAILURE() << chiave << " gone after a kill at write " << k;
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        EXPECT_GT(uccisioni, 10);
        const double attesa = op == Nuovo ? 14 : op == Modifica ? 15 : 17;
        EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), attesa);
        // Order line 1 delivered by both documents; the crates with them.
        EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a1, "QTACONS"), op == Nuovo ? 6 : op == Modifica ? 5 : 3);
        EXPECT_EQ(Record_vivi(e.imbmov), op == Elimina ? 1 : 2);
        EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_MOVIMB"), 2); // the new document's crates: movement 2
    }
}

// Two workstations saving at once, automatic numbers and one typed number
// each: distinct numbers, no stock update lost.
TEST(DocumentiTrasporto, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    Ambiente_ddt e;
    constexpr int per_stazione = 10;
    modifica(e.tab_mag, 1, {{"CONTA1", 100}});
    pid_t figli[2];
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            e.area.Postazione(s);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa>(); };
            Documento_trasporto d;
            if (!d.Apri())
                ::_exit(3);
            int salvati = 0;
            for (int i = 0; i < per_stazione + 1; ++i) {
                d.Nuovo();
                if (!d.Applica_causale(int(e.vendita)))
                    ::_exit(4);
                // The last save of each types the same free number 50.
                d.testata.numero = i == per_stazione ? 50 : 0;
                d.testata.data = QDate(2025, 5, 2);
                d.testata.mmcc = 1;
                d.testata.ssss = 7;
                d.testata.pagamento = int(e.ricevute);
                d.testata.depuscita = 1;
                Nuova_riga_ddt r;
                r.articolo = QStringLiteral("A1");
                r.qta = 1;
                if (!d.Aggiungi_riga(r))
                    ::_exit(5);
                if (d.Salva())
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
    EXPECT_EQ(tipizzati, 1); // one workstation got 50, the other was refused
    std::set<int> numeri;
    e.bolle.Refresh();
    for (uint32_t r = 1; r <= e.bolle.RecCount(); ++r) {
        e.bolle.Go(r);
        numeri.insert(e.bolle.GetLong("NUMERO"));
    }
    const int totale = 2 * per_stazione + 1;
    EXPECT_EQ(numeri.size(), size_t(totale));
    EXPECT_EQ(*numeri.rbegin(), 100 + 2 * per_stazione);
    EXPECT_TRUE(numeri.count(50));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "CONTA1"), 100 + 2 * per_stazione);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 20.0 - totale);
    EXPECT_EQ(Record_vivi(e.bolmov), totale);
}

// Order lines delivered by a document: quantities and states on disk after
// save, change and deletion; the order's header held while the document is
// on screen.
TEST(DocumentiTrasporto, OrdersFollowSaveChangeAndDelete)
{
    Ambiente_ddt e;
    e.prepara_ordine_imballi();
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_da_ordine(d, e);
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    auto stato = [&] {
        e.ordcli.Refresh();
        e.ordcli.Go(e.ordine);
        return e.ordcli.GetTrimString("STATO").toStdString();
    };
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a1, "QTACONS"), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a2, "QTACONS"), 0);
    EXPECT_EQ(stato(), "P");
    EXPECT_EQ(e.ordcli.GetDate("DATAULT"), QDate(2025, 3, 10));
    e.bolmov.Refresh();
    e.bolmov.Go(1);
    EXPECT_EQ(e.bolmov.GetLong("ORDINE"), 15);
    EXPECT_EQ(e.bolmov.GetDate("DATAORD"), QDate(2025, 3, 1));
    EXPECT_EQ(e.bolmov.GetInteger("DETTAGLIO"), 1);

    // The order's header stays held while the document is on screen.
    EXPECT_FALSE(e.ordcli.Rlock(e.ordine));

    // Change: all five of line 1 and both of line 2 delivered.
    d.Nuovo();
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    EXPECT_EQ(d.ordini_caricati.size(), 22);
    rigaBuffer(d, "A1");
    EXPECT_DOUBLE_EQ(d.Buffer().GetDouble("RECOCFPRE"), e.riga_a1);
    d.Buffer().ReplaceDouble("QTA", 5);
    d.Buffer().Commit();
    rigaBuffer(d, "A2");
    d.Buffer().ReplaceDouble("ELIMINATO", 1);
    d.Buffer().Commit();
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A2");
    r.qta = 2;
    r.riga_ordine = e.riga_a2;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a1, "QTACONS"), 5);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a2, "QTACONS"), 2);
    EXPECT_EQ(stato(), "E");
    // Saving again unchanged changes nothing.
    d.Nuovo();
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    ASSERT_TRUE(d.Salva());
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a1, "QTACONS"), 5);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a2, "QTACONS"), 2);

    // Deletion gives every delivery back: the order is open again.
    d.Nuovo();
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    ASSERT_TRUE(d.Elimina());
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a1, "QTACONS"), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a2, "QTACONS"), 0);
    EXPECT_EQ(stato(), "I");
}

// A return to the supplier takes its lines off what the supplier order
// received; a change reverses the stored quantity first, the deletion gives
// it all back.
TEST(DocumentiTrasporto, SupplierReturnsTakeBackWhatTheOrderReceived)
{
    Ambiente_ddt e;
    Tabella ordfor, ordmovf;
    apriTabella(ordfor, QStringLiteral("ORDFOR"));
    apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
    const QDate data_ordine(2025, 3, 1);
    const uint32_t ordine = aggiungi(
        ordfor, {{"NUMERO", 4}, {"DATA", data_ordine}, {"MMCC", 40}, {"SSSS", 3}, {"STATO", QStringLiteral("E")}});
    const uint32_t riga = aggiungi(ordmovf, {{"NUMERO", 4},
                                             {"DATA", data_ordine},
                                             {"DETTAGLIO", 1},
                                             {"MMCC", 40},
                                             {"SSSS", 3},
                                             {"TIPO", QStringLiteral("A")},
                                             {"ARTICOLO", QStringLiteral("A2")},
                                             {"QTAORD", 5},
                                             {"QTACONS", 5}});
    ordfor.Unlock(0);
    ordmovf.Unlock(0);
    auto stato = [&] {
        ordfor.Refresh();
        ordfor.Go(ordine);
        return ordfor.GetTrimString("STATO").toStdString();
    };
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    d.Nuovo();
    ASSERT_TRUE(d.Applica_causale(int(e.reso)));
    d.testata.data = QDate(2025, 3, 10);
    d.testata.mmcc = 40;
    d.testata.ssss = 3;
    d.testata.depuscita = 1;
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A2");
    r.qta = 2;
    r.prezzo = 20;
    r.riga_ordine = riga;
    ASSERT_TRUE(d.Aggiungi_riga(r)) << ultimo(e).toStdString();
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    const int numero = d.testata.numero;
    EXPECT_DOUBLE_EQ(e.valore(ordmovf, riga, "QTACONS"), 3); // 5 received, 2 sent back
    EXPECT_EQ(stato(), "P");

    d.Nuovo();
    ASSERT_TRUE(d.Carica(numero, QDate(2025, 3, 10), int(e.reso)));
    rigaBuffer(d, "A2");
    d.Buffer().ReplaceDouble("QTA", 1);
    d.Buffer().Commit();
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_DOUBLE_EQ(e.valore(ordmovf, riga, "QTACONS"), 4);

    d.Nuovo();
    ASSERT_TRUE(d.Carica(numero, QDate(2025, 3, 10), int(e.reso)));
    ASSERT_TRUE(d.Elimina()) << ultimo(e).toStdString();
    EXPECT_DOUBLE_EQ(e.valore(ordmovf, riga, "QTACONS"), 5);
    EXPECT_EQ(stato(), "E");
}

// The deletion holds every row its reversal moves before it writes: the
// article's deposit row, the crate's packaging type and the customer's
// crate balance, each held elsewhere, are waited for ahead of the posting,
// and giving up there changes nothing.
TEST(DocumentiTrasporto, DeletionWaitsForTheRowsItMovesBeforeWriting)
{
    Ambiente_ddt e;
    e.prepara_ordine_imballi();
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_da_ordine(d, e);
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    const auto primo = [](Tabella &t, const std::function<bool()> &vale) {
        t.Refresh();
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (vale())
                return t.RecNo();
        return uint32_t(0);
    };
    const uint32_t deposito = primo(e.depositi, [&] { return e.depositi.GetTrimString("CODICE") == u"A1"; });
    const uint32_t saldo = primo(e.imbcli, [&] { return e.imbcli.GetTrimString("IMBALLO") == u"C01"; });
    ASSERT_GT(deposito, 0u);
    ASSERT_GT(saldo, 0u);
    struct Attesa_fuori : Finestra_blocco
    {
        int &attese;
        bool &fuori;
        Attesa_fuori(int &a, bool &f) : attese(a), fuori(f) {}
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override { return true; }
        bool Attendi(int) override
        {
            ++attese;
            fuori = fuori && Registrazione_corrente() == nullptr;
            return true; // given up
        }
    };
    for (auto [nome, record] : {std::pair{"DEPOSITI", deposito}, {"IMBALLI", e.cassa}, {"IMBCLI", saldo}}) {
        SCOPED_TRACE(nome);
        Tabella altra;
        apriTabella(altra, QString::fromLatin1(nome));
        ASSERT_TRUE(altra.Rlock(record));
        d.Nuovo();
        ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
        int attese = 0;
        bool fuori = true;
        Ganci_lib().finestra_blocco = [&] { return std::make_unique<Attesa_fuori>(attese, fuori); };
        const auto prima = statoVivo(e);
        EXPECT_FALSE(d.Elimina());
        Ganci_lib().finestra_blocco = {};
        EXPECT_GT(attese, 0);
        EXPECT_TRUE(fuori);
        EXPECT_EQ(statoVivo(e), prima);
        altra.Unlock(0);
    }
    d.Nuovo();
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    ASSERT_TRUE(d.Elimina()) << ultimo(e).toStdString();
}

// The stock value a line moves: none for a gift unit (its quantity moves
// all the same), the net of the line and document discounts for goods; the
// deletion takes back exactly that.
TEST(DocumentiTrasporto, GiftLinesMoveStockWithoutValue)
{
    Ambiente_ddt e;
    const auto valore = [&](uint32_t a) { return e.valore(e.articoli, a, "PRO_SCA_VA"); };
    const double giacenza_a1 = e.valore(e.articoli, e.a1, "GIACENZA");
    const double valore_a1 = valore(e.a1), valore_a2 = valore(e.a2);
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    // The sale of vendita_a1_a2 with its three screws given as a gift.
    Ambiente_ddt::vendita_a1_a2(d, e);
    rigaBuffer(d, "A1");
    d.Buffer().ReplaceString("UM", QStringLiteral("OM"));
    d.Buffer().Commit();
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), giacenza_a1 - 3);
    EXPECT_DOUBLE_EQ(valore(e.a1), valore_a1);
    EXPECT_DOUBLE_EQ(valore(e.a2), valore_a2 + 38); // 2 x 20,00 - 5 %

    d.Nuovo();
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    ASSERT_TRUE(d.Elimina()) << ultimo(e).toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), giacenza_a1);
    EXPECT_DOUBLE_EQ(valore(e.a1), valore_a1);
    EXPECT_DOUBLE_EQ(valore(e.a2), valore_a2);
}

// A ".7" line carrying an article (one coded ".7") moves it in stock at quantity times price with both
// discounts, not at the amount the grid shows. By hand: 3 x 9.50 less 10 %
// = 25.65 shown; less the document's 5 %: 24.37.
TEST(DocumentiTrasporto, ASevenLineMovesItsArticleAtItsNetValue)
{
    Ambiente_ddt e;
    const double giacenza_a1 = e.valore(e.articoli, e.a1, "GIACENZA");
    const double valore_a1 = e.valore(e.articoli, e.a1, "PRO_SCA_VA");
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    modifica(e.articoli, e.a1, {{"CODICE", QStringLiteral(".7")}});
    e.articoli.Unlock(0);
    rigaBuffer(d, "A1");
    ASSERT_DOUBLE_EQ(d.Buffer().GetDouble("IMPORTO"), 25.65);
    d.Buffer().ReplaceString("ARTICOLO", QStringLiteral(".7"));
    d.Buffer().Commit();
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), giacenza_a1 - 3);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "PRO_SCA_VA"), valore_a1 + 24.37);

    // Loaded again, the line knows its article: deleting the document gives
    // the quantity and the value back.
    d.Nuovo();
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    rigaBuffer(d, ".7");
    EXPECT_EQ(d.Buffer().GetInteger("RECART"), int(e.a1));
    EXPECT_EQ(d.Buffer().GetInteger("RECARTPRE"), int(e.a1));
    ASSERT_TRUE(d.Elimina()) << ultimo(e).toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), giacenza_a1);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "PRO_SCA_VA"), valore_a1);
}

// The totals window values a ".7" line like an article line (3 x 9.50
// less 10 % and the document's 5 %: 24.37, with A2's 38.00: 62.37); the
// other totals take its amount as typed (25.65 + 38.00 = 63.65).
TEST(DocumentiTrasporto, TheTotalsWindowValuesASevenLineFromItsPrice)
{
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    rigaBuffer(d, "A1");
    ASSERT_DOUBLE_EQ(d.Buffer().GetDouble("IMPORTO"), 25.65);
    d.Buffer().ReplaceString("ARTICOLO", QStringLiteral(".7"));
    d.Buffer().Commit();
    d.Calcola_totali(false, nullptr, nullptr, false, true);
    EXPECT_DOUBLE_EQ(d.totali.tnet, 62.37);
    EXPECT_DOUBLE_EQ(d.totali.timp, 62.37);
    d.Calcola_totali(false);
    EXPECT_DOUBLE_EQ(d.totali.timp, 63.65);
}

// A vehicle line gives its frame the unit price less the line discounts
// under a causal keeping the last cost (1,000.00 less 10 % and 5 %: 855.00;
// the document discount stays out), and a line from an order takes the
// frame out of the commitment unless it delivers a new order line.
TEST(DocumentiTrasporto, AVehicleLineGivesItsFrameTheUnitNetAndItsCommitment)
{
    Ambiente_ddt e;
    Tabella mezzi, mezzitel;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    const uint32_t modello = aggiungi(mezzi, {{"CODICE", QStringLiteral("MOTO125")},
                                              {"DESC", QStringLiteral("MOTO 125")},
                                              {"ALIQUOTA", QStringLiteral("22")},
                                              {"GIACENZA", 2}});
    modifica(e.causali, e.vendita, {{"COSTO_ULT", QStringLiteral("S")}, {"IMPEGNATO", QStringLiteral("-")}});
    e.causali.Unlock(0);
    struct Caso
    {
        const char *telaio, *um;
        int dettanew;
        double costo, impegnato;
    };
    const Caso casi[] = {{"ZAPM1", "", 0, 855, 0}, {"ZAPM2", "", 2, 855, 1}, {"ZAPM3", "OM", 0, 50, 0}};
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.telaio);
        const uint32_t telaio = aggiungi(mezzitel, {{"CODICE", QStringLiteral("MOTO125")},
                                                    {"TELAIO", QString::fromLatin1(k.telaio)},
                                                    {"COSTO", 50},
                                                    {"GIACENZA", 1},
                                                    {"IMPEGNATO", 1}});
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        d.Nuovo();
        ASSERT_TRUE(d.Applica_causale(int(e.vendita)));
        Testata_ddt &t = d.testata;
        t.data = QDate(2025, 3, 10);
        t.mmcc = 1;
        t.ssss = 7;
        t.pagamento = int(e.ricevute);
        t.depuscita = 1;
        t.sconto1 = 5;
        Nuova_riga_ddt r;
        r.tipo = QStringLiteral("M");
        r.articolo = QStringLiteral("MOTO125");
        r.telaio = QString::fromLatin1(k.telaio);
        r.um = QString::fromLatin1(k.um);
        r.qta = 1;
        r.prezzo = 1000;
        r.prezzo_dato = true;
        r.sconto1 = 10;
        r.sconto2 = 5;
        ASSERT_TRUE(d.Aggiungi_riga(r));
        Tabella &b = d.Buffer();
        b.ReplaceDouble("RECART", modello);
        b.ReplaceDouble("RECTEL", telaio);
        b.ReplaceLong("ORDINE", 16);
        b.ReplaceDouble("DETTANEW", k.dettanew);
        b.Commit();
        ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
        EXPECT_DOUBLE_EQ(e.valore(mezzitel, telaio, "COSTO"), k.costo);
        EXPECT_DOUBLE_EQ(e.valore(mezzitel, telaio, "IMPEGNATO"), k.impegnato);
        EXPECT_DOUBLE_EQ(e.valore(mezzitel, telaio, "GIACENZA"), 0);
    }
}

// A document in state "I" moves no stock, but its order lines are delivered.
TEST(DocumentiTrasporto, InsertedDocumentsDeliverOrdersWithoutStock)
{
    Ambiente_ddt e;
    e.prepara_ordine_imballi();
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    d.Nuovo();
    ASSERT_TRUE(d.Applica_causale(int(e.inserito)));
    d.testata.data = QDate(2025, 3, 10);
    d.testata.mmcc = 1;
    d.testata.ssss = 7;
    d.testata.pagamento = int(e.ricevute);
    d.testata.depuscita = 1;
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A2");
    r.qta = 2;
    r.riga_ordine = e.riga_a2;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_a2, "QTACONS"), 2);
    EXPECT_EQ(Record_vivi(e.imbmov), 0); // no packaging in state "I"
}

// Returnable crates: the customer's balance, the packaging movement and its
// lines follow save, change and deletion; a code without a quantity stops.
TEST(DocumentiTrasporto, ReturnablePackagingFollowsTheDocument)
{
    Ambiente_ddt e;
    e.prepara_ordine_imballi();
    auto saldo = [&] {
        e.imbcli.Refresh();
        e.imbcli.SetOrder(1);
        return e.imbcli.Seek(QStringLiteral("   1   7C01")) ? e.imbcli.GetLong("GIACENZA") : -999;
    };
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_da_ordine(d, e);
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_EQ(saldo(), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_MOVIMB"), 1);
    ASSERT_EQ(Record_vivi(e.imbmov), 1);
    e.imbmov.Go(1);
    EXPECT_EQ(e.imbmov.GetLong("NUMERO"), 1);
    EXPECT_EQ(e.imbmov.GetLong("NUMDOC"), 42);
    EXPECT_EQ(e.imbmov.GetInteger("CAUDOC"), int(e.vendita));
    EXPECT_EQ(e.imbmov.GetTrimString("TIPO"), QStringLiteral("B"));
    ASSERT_EQ(Record_vivi(e.imbdet), 1);
    e.imbdet.Go(1);
    EXPECT_EQ(e.imbdet.GetTrimString("IMBALLO"), QStringLiteral("C01"));
    EXPECT_EQ(e.imbdet.GetLong("QTA"), 3);

    // A crate code without its quantity is refused.
    d.Nuovo();
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    rigaBuffer(d, "A1");
    d.Buffer().ReplaceDouble("QTAIMBVUO1", 0);
    d.Buffer().Commit();
    const auto prima = statoVivo(e);
    EXPECT_FALSE(d.Salva());
    EXPECT_EQ(ultimo(e).toStdString(), "ATTENZIONE ! Imballo 1 - incongruenza tra codice e qtà, alla Riga N° 1");
    confrontaFotografie(prima, statoVivo(e));

    // Two crates instead of three: the same movement, one line.
    rigaBuffer(d, "A1");
    d.Buffer().ReplaceDouble("QTAIMBVUO1", 2);
    d.Buffer().Commit();
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    EXPECT_EQ(saldo(), 2);
    EXPECT_EQ(Record_vivi(e.imbmov), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_MOVIMB"), 1);
    ASSERT_EQ(Record_vivi(e.imbdet), 1);
    e.imbdet.Go(1);
    EXPECT_EQ(e.imbdet.GetLong("QTA"), 2);

    d.Nuovo();
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    ASSERT_TRUE(d.Elimina());
    EXPECT_EQ(saldo(), 0);
    EXPECT_EQ(Record_vivi(e.imbmov), 0);
    EXPECT_EQ(Record_vivi(e.imbdet), 0);
}

// Deleting with the unload option generates the stock movement of the
// unload causal from the deleted lines.
TEST(DocumentiTrasporto, DeletionCanGenerateTheUnloadMovement)
{
    Ambiente_ddt e;
    const uint32_t scarico = aggiungi(e.causali, {{"DESC", QStringLiteral("SCARICO")},
                                                  {"TIPO", QStringLiteral("S")},
                                                  {"CLI_FOR", QStringLiteral("C")},
                                                  {"SCA_QTA", QStringLiteral("+")},
                                                  {"GIACENZA", QStringLiteral("-")}});
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    ASSERT_TRUE(d.Salva());
    d.Nuovo();
    d.opzioni.causale_scarico = int(scarico);
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    ASSERT_TRUE(d.Elimina(true)) << ultimo(e).toStdString();
    Tabella movmag(QStringLiteral("MOVMAG"));
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    EXPECT_EQ(Record_vivi(movmag), 1);
    EXPECT_EQ(Record_vivi(e.bolle), 0);
}

// The deletion and its unload movement are one posting: killed at any
// write, the next start gives back the document, no movement and the
// movement counter as it was; run to its end, the movement is there.
TEST(DocumentiTrasporto, DeletionWithItsUnloadMovementKilledAtEveryWriteLeavesNeither)
{
    Ambiente_ddt e;
    const uint32_t scarico = aggiungi(e.causali, {{"DESC", QStringLiteral("SCARICO")},
                                                  {"TIPO", QStringLiteral("S")},
                                                  {"CLI_FOR", QStringLiteral("C")},
                                                  {"SCA_QTA", QStringLiteral("+")},
                                                  {"GIACENZA", QStringLiteral("-")}});
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Ambiente_ddt::vendita_a1_a2(d, e);
        ASSERT_TRUE(d.Salva());
    }
    Tabella movmag(QStringLiteral("MOVMAG")), movdet(QStringLiteral("MOVDET"));
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    apriTabella(movdet, QStringLiteral("MOVDET"));
    const double contatore = e.valore(e.tab_mag, 1, "N_REGISTRA");
    bool completa = false;
    int uccisioni = 0;
    for (long k = 1; k < 5000 && !completa; ++k) {
        auto prima = statoVivo(e, true);
        prima.merge(vive({&movmag, &movdet}));
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            Documento_trasporto d;
            if (!d.Apri())
                ::_exit(3);
            d.opzioni.causale_scarico = int(scarico);
            if (!d.Carica(42, QDate(2025, 3, 10), int(e.vendita)))
                ::_exit(4);
            crashsim::killAtWrite(k);
            const bool ok = d.Elimina(true);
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
        auto dopo = statoVivo(e, true);
        dopo.merge(vive({&movmag, &movdet}));
        confrontaFotografie(prima, dopo);
        for (auto &[chiave, v] : prima)
            if (!dopo.count(chiave))
                ADD_FAILURE() << chiave << " gone after a kill at write " << k;
        EXPECT_EQ(Record_vivi(movmag), 0) << "at write " << k;
        EXPECT_EQ(Record_vivi(e.bolle), 1) << "at write " << k;
        EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), contatore) << "at write " << k;
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(uccisioni, 10);
    EXPECT_EQ(Record_vivi(e.bolle), 0);
    EXPECT_EQ(Record_vivi(movmag), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_mag, 1, "N_REGISTRA"), contatore + 1);
}

// The line checks that need settings: gift units, the goods accounts of a
// causal that requires them, and the price policy.
TEST(DocumentiTrasporto, LineChecksOfUnitsAccountsAndPolicies)
{
    Ambiente_ddt e;
    const auto prima = statoVivo(e);
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    struct Caso
    {
        const char *nome;
        std::function<void(Documento_trasporto &)> cambia;
        QString messaggio;
    };
    const Caso casi[] = {
        {"gift at cost without its account",
         [](Documento_trasporto &x) {
             rigaBuffer(x, "A1");
             x.Buffer().ReplaceString("UM", QStringLiteral("IM"));
             x.Buffer().Commit();
         },
         QStringLiteral("ATTENZIONE !\n\nCodice \"A1\", alla Riga N° 1\n\nCodice Contabile per il giroconto del "
                        "Costo Iva Omaggio\nnon specificato in Tabella di Aggancio")},
        {"discount in goods without its VAT code",
         [](Documento_trasporto &x) {
             rigaBuffer(x, "A2");
             x.Buffer().ReplaceString("UM", QStringLiteral("SM"));
             x.Buffer().Commit();
         },
         QStringLiteral("ATTENZIONE ! Codice \"A2\" con Unità di Misura SM errata, alla Riga N° 2")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_ddt::vendita_a1_a2(d, e);
        c.cambia(d);
        EXPECT_FALSE(d.Salva());
        EXPECT_EQ(ultimo(e).toStdString(), c.messaggio.toStdString());
        confrontaFotografie(prima, statoVivo(e));
    }
    // With both accounts configured, a gift-at-cost line next to a normal one is refused.
    Tabella piacon(QStringLiteral("PIACON")), tab_agg(QStringLiteral("TAB_AGG"));
    apriTabella(piacon, QStringLiteral("PIACON"));
    apriTabella(tab_agg, QStringLiteral("TAB_AGG"));
    aggiungi(piacon, {{"PC_MMCC", 60}, {"PC_SSSS", 5}, {"PC_DESCRIZ", QStringLiteral("COSTO IVA OMAGGI")}});
    aggiungi(tab_agg, {{"TA_MMCCCOS", 60}, {"TA_SSSSCOS", 5}});
    Ambiente_ddt::vendita_a1_a2(d, e);
    rigaBuffer(d, "A1");
    d.Buffer().ReplaceString("UM", QStringLiteral("IM"));
    d.Buffer().Commit();
    EXPECT_FALSE(d.Salva());
    EXPECT_EQ(ultimo(e).toStdString(), "ATTENZIONE ! Impossibile selezionare nello stesso documento Iva Omaggio a "
                                       "Costo e Normale");
    // The price policy 1 asks the administrator password; abandoned, no save.
    Ambiente_ddt::vendita_a1_a2(d, e);
    d.opzioni.prezzo = 1;
    rigaBuffer(d, "A2");
    d.Buffer().ReplaceDouble("PREZZO", 0);
    d.Buffer().Commit();
    bool chiesta = false;
    driveModal({[&chiesta](QWidget *m) {
        chiesta = true;
        press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape);
    }});
    EXPECT_FALSE(d.Salva());
    EXPECT_TRUE(chiesta);
    confrontaFotografie(prima, statoVivo(e));
}

// A line the VAT summary refuses stops the save with one message, the
// check's own, naming the line where the code is missing.
TEST(DocumentiTrasporto, VatSummaryRefusalsShowOneMessageOfTheCheck)
{
    Ambiente_ddt e;
    for (int aliquota : {4, 5, 6, 7, 8})
        aggiungi(e.tab_iva, {{"CODICE", QString::number(aliquota)}, {"ALIQUOTA", aliquota}});
    const auto prima = statoVivo(e);
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    struct Caso
    {
        const char *nome;
        QStringList codici; // the lines' VAT codes, in order
        QString messaggio;
    };
    const Caso casi[] = {
        {"a code missing from the VAT table",
         {QStringLiteral("22"), QStringLiteral("99")},
         QStringLiteral("ATTENZIONE !\n\nCodice Iva 99, alla Riga N° 2 inesistente in TABELLA IVA")},
        {"a seventh code", QStringLiteral("22|10|4|5|6|7|8").split(u'|'),
         QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\nImpossibile "
                        "confermare il Documento")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_ddt::vendita_a1_a2(d, e);
        Tabella &b = d.Buffer();
        while (b.RecCount() < uint32_t(c.codici.size())) {
            Nuova_riga_ddt r;
            r.articolo = QStringLiteral("A2");
            r.qta = 1;
            ASSERT_TRUE(d.Aggiungi_riga(r));
        }
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            b.ReplaceString("IVA", c.codici.at(int(i) - 1));
            b.Commit();
        }
        const bool ripetuti = c.codici.size() > 3; // A2 again: "Accetta tutti"
        if (ripetuti)
            e.servizi.prompts.answers.push_back(3);
        const qsizetype mostrati = e.servizi.prompts.texts().size();
        EXPECT_FALSE(d.Salva());
        QStringList dopo = e.servizi.prompts.texts().mid(mostrati);
        if (ripetuti && !dopo.isEmpty() && dopo.first().contains(QStringLiteral("Articolo movimentato più volte")))
            dopo.removeFirst();
        EXPECT_EQ(dopo.join(u'|').toStdString(), c.messaggio.toStdString());
        confrontaFotografie(prima, statoVivo(e));
    }
}

// F8 on the lines: per-unit charges summed by code, a percentage charge on
// the line amount, one line per code; a second run is refused.
TEST(DocumentiTrasporto, AdditionalCostsBecomeOneLinePerCode)
{
    Ambiente_ddt e;
    Tabella artvar(QStringLiteral("ARTVAR"));
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", QStringLiteral("TRA")},
                      {"DESC", QStringLiteral("TRASPORTO FORFETTARIO")},
                      {"UNITA_MISU", QStringLiteral("NR")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PREZZO", 0.5}});
    aggiungi(artvar, {{"CODICE", QStringLiteral("COB")},
                      {"DESC", QStringLiteral("TASSA COBAT")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PREZZO", 1.0}});
    aggiungi(artvar, {{"CODICE", QStringLiteral("PB")},
                      {"DESC", QStringLiteral("ADDIZIONALE PIOMBO")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PER_PREZZO", 2.0}});
    modifica(e.articoli, e.a1, {{"CODICETRA", QStringLiteral("TRA")}});
    modifica(e.articoli, e.a2,
             {{"CODICETRA", QStringLiteral("TRA")},
              {"CODICECOB", QStringLiteral("COB")},
              {"CODICEADD", QStringLiteral("PB")}});
    e.articoli.Unlock(0);
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e); // A1 x3, A2 x2 at 20.00 (40.00)
    ASSERT_TRUE(d.Calcola_costi()) << ultimo(e).toStdString();
    EXPECT_EQ(ultimo(e), QStringLiteral("Calcolo Costi effettuato."));
    struct Atteso
    {
        const char *codice;
        double qta, prezzo, importo;
    } attesi[] = {{"TRA", 5, 0.5, 2.5}, {"COB", 2, 1, 2}, {"PB", 2, 0.4, 0.8}};
    Tabella &b = d.Buffer();
    ASSERT_EQ(b.RecCount(), 5u);
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(attesi[i].codice);
        b.Go(3 + i);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QString::fromLatin1(attesi[i].codice));
        EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("V"));
        EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), attesi[i].qta);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), attesi[i].prezzo);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), attesi[i].importo);
        EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22"));
    }
    // The run's work table holds what was gathered, one row per code; the
    // refused second run gathers the same again.
    auto raccolti = [&] {
        SCOPED_TRACE("_BOLCOS");
        Tabella costi(QStringLiteral("_BOLCOS"));
        costi.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_BOLCOS.DBF"), {}, false, true);
        ASSERT_EQ(costi.RecCount(), 3u);
        for (uint32_t i = 0; i < 3; ++i) {
            costi.Go(i + 1);
            artvar.Go(uint32_t(costi.GetInteger("PUNTA")));
            EXPECT_EQ(artvar.GetTrimString("CODICE"), QString::fromLatin1(attesi[i].codice));
            EXPECT_DOUBLE_EQ(costi.GetDouble("QTA"), attesi[i].qta);
            EXPECT_DOUBLE_EQ(costi.GetDouble("PREZZO"), attesi[i].prezzo);
            EXPECT_DOUBLE_EQ(costi.GetDouble("IMPORTO"), attesi[i].importo);
        }
        costi.Close();
    };
    raccolti();
    EXPECT_FALSE(d.Calcola_costi());
    EXPECT_EQ(ultimo(e), QStringLiteral("ATTENZIONE !\n\nCosti già presenti nel Documento. Non è possibile "
                                        "aggiungere nuovi costi.\n\nPer effettuare nuovamente il calcolo eliminare "
                                        "le righe relative ai costi."));
    EXPECT_EQ(b.RecCount(), 5u);
    raccolti();
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
}

// The customer's lead-surcharge code (SIGLA5 "ADD") and revenue account, the
// gift lines left out of the percentages, and the errors that add nothing.
TEST(DocumentiTrasporto, AdditionalCostsCustomerCodeAndRefusals)
{
    const QString impossibile = QStringLiteral(" Impossibile Proseguire.");
    const QString a1_zz = QStringLiteral("ATTENZIONE !\n\nCodice Vari \"ZZ\" per il calcolo Costo, presente "
                                         "nell'articolo \"A1\"\n");
    struct Caso
    {
        const char *nome;
        const char *gruppo;     // the customer's GRUPPO
        const char *tra_a1;     // A1's CODICETRA
        const char *add_a2;     // A2's CODICEADD
        double qta_a1 = 3;      // A1's quantity on the line
        double importo_a2 = -1; // A2's line amount (-1: as computed)
        const char *um_a2 = "";
        QString messaggio;
        // The added line: code, quantity, price, amount, revenue account.
        const char *codice = nullptr;
        double qta = 0, prezzo = 0, importo = 0;
        int mmcc = 0, ssss = 0;
    };
    const Caso casi[] = {
        // 0.25 a unit over A2's 2; the code has no account: the customer's.
        {"customer's code replaces the article's", "pb2", "", "PB", 3, -1, "",
         QStringLiteral("Calcolo Costi effettuato."), "PB2", 2, 0.25, 0.5, 70, 3},
        // 2 % of A2's 40.00 = 0.80 over 2 units; the code's own account.
        {"unknown customer's code: the article's", "XX", "", "PB", 3, -1, "",
         QStringLiteral("ATTENZIONE !\n\nIl Codice Vari \"XX\" per il calcolo Costo Addizionale Piombo, "
                        "caricato\nnella scheda del Cliente è inesistente nella Tabella dei Codici Vari.\n\nVerrà "
                        "eventualmente considerato quello presente nella scheda dell'articolo."),
         "PB", 2, 0.4, 0.8, 71, 4},
        {"gift line left out of the percentages", "", "", "PB", 3, -1, "OM",
         QStringLiteral("Articoli con attivazione per calcolo costi inesistenti.")},
        {"line without quantity", "", "TRA", "", 0, -1, "",
         QStringLiteral("ATTENZIONE !\n\nArticolo \"A1\"\ncon quantità non specificata.") + impossibile},
        {"percentage on a line without amount", "", "", "PB", 3, 0, "",
         QStringLiteral("ATTENZIONE !\n\nArticolo \"A2\"\ncon quantità o importo non specificato.") + impossibile},
        {"code missing from the miscellaneous codes", "", "ZZ", "", 3, -1, "",
         a1_zz + QStringLiteral("ma inesistente nell'archivio dei Codici Vari.") + impossibile},
        // Neither a price nor a percentage above 0, but a price: neither
        // pass takes it, neither refuses it.
        {"negative price and percentage", "", "NEG", "", 3, -1, "",
         QStringLiteral("Articoli con attivazione per calcolo costi inesistenti.")},
        {"code without a charge", "", "NUL", "", 3, -1, "",
         QStringLiteral("ATTENZIONE !\n\nCodice Vari \"NUL\" per il calcolo Costo, presente nell'articolo "
                        "\"A1\"\nsenza specifica del costo o % di calcolo.") +
             impossibile},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_ddt e;
        Tabella artvar(QStringLiteral("ARTVAR"));
        apriTabella(artvar, QStringLiteral("ARTVAR"));
        aggiungi(artvar, {{"CODICE", QStringLiteral("TRA")},
                          {"DESC", QStringLiteral("TRASPORTO")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"PREZZO", 0.5}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("PB")},
                          {"DESC", QStringLiteral("ADDIZIONALE PIOMBO")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"PER_PREZZO", 2.0},
                          {"MMCC_RICAV", 71},
                          {"SSSS_RICAV", 4}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("PB2")},
                          {"DESC", QStringLiteral("PIOMBO CLIENTE")},
                          {"UNITA_MISU", QStringLiteral("n")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"PREZZO", 0.25}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("NUL")}, {"DESC", QStringLiteral("SENZA COSTO")}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("NEG")},
                          {"DESC", QStringLiteral("COSTO NEGATIVO")},
                          {"PREZZO", -1.0},
                          {"PER_PREZZO", -2.0}});
        modifica(e.tab_mag, 1, {{"SIGLA5", QStringLiteral("ADD")}});
        modifica(e.clienti, 1, {{"GRUPPO", QString::fromLatin1(c.gruppo)}, {"MMCC_RICAV", 70}, {"SSSS_RICAV", 3}});
        modifica(e.articoli, e.a1, {{"CODICETRA", QString::fromLatin1(c.tra_a1)}});
        modifica(e.articoli, e.a2, {{"CODICEADD", QString::fromLatin1(c.add_a2)}});
        e.articoli.Unlock(0);
        e.clienti.Unlock(0);
        e.tab_mag.Unlock(0);
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Ambiente_ddt::vendita_a1_a2(d, e);
        Tabella &b = d.Buffer();
        rigaBuffer(d, "A1");
        b.ReplaceDouble("QTA", c.qta_a1);
        b.Commit();
        rigaBuffer(d, "A2");
        b.ReplaceString("UM", QString::fromLatin1(c.um_a2));
        if (c.importo_a2 >= 0)
            b.ReplaceDouble("IMPORTO", c.importo_a2);
        b.Commit();
        e.servizi.prompts.calls.clear();
        EXPECT_EQ(d.Calcola_costi(), c.codice != nullptr);
        EXPECT_TRUE(e.servizi.prompts.texts().contains(c.messaggio)) << ultimo(e).toStdString();
        if (!c.codice) {
            EXPECT_EQ(b.RecCount(), 2u);
            continue;
        }
        EXPECT_EQ(ultimo(e), QStringLiteral("Calcolo Costi effettuato."));
        ASSERT_EQ(b.RecCount(), 3u);
        b.Go(3);
        EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("V"));
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QString::fromLatin1(c.codice));
        EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), c.qta);
        EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), c.prezzo);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), c.importo);
        EXPECT_EQ(b.GetInteger("MMCC_MERCI"), c.mmcc);
        EXPECT_EQ(b.GetInteger("SSSS_MERCI"), c.ssss);
    }
}

// A supplier's document has no additional costs: F8 adds nothing, says nothing.
TEST(DocumentiTrasporto, AdditionalCostsNotOnASupplierDocument)
{
    Ambiente_ddt e;
    Tabella artvar(QStringLiteral("ARTVAR"));
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", QStringLiteral("TRA")}, {"DESC", QStringLiteral("TRASPORTO")}, {"PREZZO", 0.5}});
    modifica(e.articoli, e.a1, {{"CODICETRA", QStringLiteral("TRA")}});
    e.articoli.Unlock(0);
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    d.Nuovo();
    ASSERT_TRUE(d.Applica_causale(int(e.reso)));
    d.testata.mmcc = 40;
    d.testata.ssss = 3;
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A1");
    r.qta = 3;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    e.servizi.prompts.calls.clear();
    EXPECT_FALSE(d.Calcola_costi());
    EXPECT_EQ(d.Buffer().RecCount(), 1u);
    EXPECT_TRUE(e.servizi.prompts.calls.empty()) << ultimo(e).toStdString();
}

// The summary by product group: groups written in any case meet in one
// node; lines whose group is missing from GRUPPI meet under "***".
TEST(DocumentiTrasporto, GroupSummaryTotalsByProductGroup)
{
    Ambiente_ddt e;
    Tabella gruppi(QStringLiteral("GRUPPI"));
    apriTabella(gruppi, QStringLiteral("GRUPPI"));
    aggiungi(gruppi, {{"CODICE", QStringLiteral("FER")}, {"DESC", QStringLiteral("FERRAMENTA")}});
    modifica(e.articoli, e.a1, {{"GRUPPO", QStringLiteral("fer")}});
    modifica(e.articoli, e.a2, {{"GRUPPO", QStringLiteral("XX")}});
    modifica(e.articoli, e.a3, {{"GRUPPO", QStringLiteral("FER")}});
    e.articoli.Unlock(0);
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e); // A1 x3 = 25.65, A2 x2 = 40.00
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral("A3");
    r.qta = 1;
    ASSERT_TRUE(d.Aggiungi_riga(r)); // 100.00
    std::vector<Riga_gruppo> righe;
    ASSERT_TRUE(d.Riepilogo_gruppi(righe));
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].codice, QStringLiteral("FER"));
    EXPECT_EQ(righe[0].descrizione, QStringLiteral("FERRAMENTA"));
    EXPECT_DOUBLE_EQ(righe[0].qta, 4);
    EXPECT_DOUBLE_EQ(righe[0].importo, 125.65);
    EXPECT_EQ(righe[1].codice, QStringLiteral("***"));
    EXPECT_EQ(righe[1].descrizione, QStringLiteral(" *** INESISTENTE ***"));
    EXPECT_DOUBLE_EQ(righe[1].importo, 40);
}

// A vehicle taken out of a line for several: the unit's amount is rounded
// and the line keeps the rest, so the order's total does not move a cent.
TEST(DocumentiTrasporto, VehicleSplitKeepsTheOrderTotal)
{
    Ambiente_ddt e;
    const uint32_t riga = aggiungi(e.ordmovc, {{"NUMERO", 16},
                                               {"DATA", QDate(2025, 3, 1)},
                                               {"DETTAGLIO", 1},
                                               {"TIPO", QStringLiteral("M")},
                                               {"ARTICOLO", QStringLiteral("MOTO125")},
                                               {"QTAORD", 4},
                                               {"IMPORTO", 0.10},
                                               {"IMPNETTO", 0.10}});
    e.ordmovc.Unlock(0);
    Tabelle_ordine t{e.ordcli, e.ordmovc, true};
    Consegna_ordine c;
    c.riga_ordine = riga;
    c.nuovo_dettaglio = 2;
    c.quantita = 1;
    c.articolo = QStringLiteral("MOTO125");
    c.telaio = QStringLiteral("ZAPM45");
    ASSERT_TRUE(Aggiorna_ordini(t, true, c));
    // 0.10 / 4 = 0.025, rounded half-up to 0.03; the line keeps 0.07.
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, riga, "QTAORD"), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, riga, "IMPORTO"), 0.07);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, riga, "IMPNETTO"), 0.07);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, riga + 1, "IMPORTO"), 0.03);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, riga + 1, "QTACONS"), 1);
}

// A stored document keeps its causal: one applied behind the form's back is
// refused by the save and the deletion, nothing reversed with its signs.
TEST(DocumentiTrasporto, TheCausalOfAStoredDocumentCannotChange)
{
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    d.Nuovo();
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    const auto prima = statoVivo(e, true);
    ASSERT_TRUE(d.Applica_causale(int(e.reso)));
    d.testata.causale = int(e.reso);
    EXPECT_FALSE(d.Salva());
    EXPECT_EQ(ultimo(e), QStringLiteral("ATTENZIONE ! La Causale di un Documento memorizzato non è modificabile."));
    EXPECT_FALSE(d.Elimina());
    EXPECT_EQ(ultimo(e), QStringLiteral("ATTENZIONE ! La Causale di un Documento memorizzato non è modificabile."));
    confrontaFotografie(prima, statoVivo(e, true));
}

// The card stored in a document: found, unknown, or on a causal that no
// longer manages cards (dropped, and its total given back on saving).
TEST(DocumentiTrasporto, LoadedCardIsCheckedAgainstTheCardsAndTheCausal)
{
    const QString senza_card = QStringLiteral(
        "ATTENZIONE !\n\nNel DDT esiste la specifica del n° card 1\nquando la causale non prevede tale gestione.\n\nSe "
        "il DDT viene confermato, verrà eliminato il riferimento\ne ripristinato il totale utilizzato.");
    struct Caso
    {
        int card_causale, ncard;
        QString messaggio;
        int ncard_caricato;
        bool carta_trovata;
    };
    const Caso casi[] = {
        {1, 1, QString(), 1, true},
        {1, 5, QStringLiteral("ATTENZIONE ! N° Card inesistente"), 5, false},
        {0, 1, senza_card, 0, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.ncard);
        Ambiente_ddt e;
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Ambiente_ddt::vendita_a1_a2(d, e);
        ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
        d.Nuovo();
        modifica(e.bolle, 1, {{"NCARD", c.ncard}, {"TIMP", 4}});
        modifica(e.causali, e.vendita, {{"CARD", c.card_causale}});
        const qsizetype prima = e.servizi.prompts.texts().size();
        ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
        const QStringList detti = e.servizi.prompts.texts().mid(prima);
        EXPECT_EQ(detti, c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        EXPECT_EQ(d.testata.ncard, c.ncard_caricato);
        EXPECT_EQ(d.testata.record_carta, c.carta_trovata ? e.carta : 0u);
    }

    // Saving the document whose card was dropped gives the card back the
    // 4.00 it had charged and stores no card.
    Ambiente_ddt e;
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    d.Nuovo();
    modifica(e.bolle, 1, {{"NCARD", 1}, {"TIMP", 4}});
    ASSERT_TRUE(d.Carica(42, QDate(2025, 3, 10), int(e.vendita)));
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    e.clicard.Refresh();
    e.clicard.Go(e.carta);
    EXPECT_DOUBLE_EQ(e.clicard.GetDouble("TOTUTI"), 6);
    e.bolle.Refresh();
    e.bolle.Go(1);
    EXPECT_EQ(e.bolle.GetInteger("NCARD"), 0);
}
