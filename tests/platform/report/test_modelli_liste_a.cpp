// The list templates shipped in models/ that their forms cannot print
// without: each loads, prints a few rows to PDF and its text shows the
// title, the headings, a detail value and the totals.

#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/table/expr.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

using namespace vorn;
using namespace vorn::report;

namespace {

const QString kModelli = QStringLiteral(VORN_SOURCE_DIR "/models");

XValue t(const char *s)
{
    return XValue::text(QString::fromUtf8(s));
}
XValue n(double v)
{
    return XValue::number(v);
}
XValue d(int y, int m, int g)
{
    return XValue::date(QDate(y, m, g));
}

using Pipelines = std::vector<std::unique_ptr<MemoryPipeline>>;

MemoryPipeline &nuova(Pipelines &p, const char *nome, const QStringList &campi)
{
    p.push_back(std::make_unique<MemoryPipeline>(QString::fromLatin1(nome), campi));
    return *p.back();
}

void ditta(Pipelines &p)
{
    nuova(p, "PP_DITTA", {"DI_RAGIONE", "DI_INDIRIZ", "DI_CAPCITT", "DI_PARTITA"})
        .addRow({t("Rossi Imballaggi S.r.l."), t("Via Emilia 12"), t("40100 Bologna BO"), t("01234567890")});
}

// Packaging movements: three movements, the second with two lines.
void movimenti_imballi(Pipelines &p)
{
    ditta(p);
    auto &m = nuova(p, "PP_STAMPA",
                    {"ROWID", "TIPO_M", "NUMERO", "DATA", "CAUSALE", "TIPO", "MMCC", "SSSS", "NUMDOC", "DATDOC", "NOTE",
                     "DESCTIPO", "RAG_SOC"});
    m.addRow({n(1), t("M"), n(101), d(2024, 3, 4), n(0), t("E"), n(1), n(7), n(0), XValue::date(QDate()), t(""),
              t("Carico Cliente"), t("BIANCHI MARIO")});
    m.addRow({n(2), t("M"), n(102), d(2024, 3, 9), n(0), t("B"), n(1), n(8), n(345), d(2024, 3, 9), t("urgente"),
              t("DDT"), t("VERDI E FIGLI SNC")});
    m.addRow({n(3), t("M"), n(103), d(2024, 4, 2), n(0), t("U"), n(1), n(7), n(0), XValue::date(QDate()), t(""),
              t("Scarico Cliente"), t("BIANCHI MARIO")});
    auto &r = nuova(p, "PP_IMBDET", {"NUMERO", "DATA", "CAUSALE", "TIPO", "MMCC", "SSSS", "IMBALLO", "DESCIMB", "QTA"});
    r.addRow({n(101), d(2024, 3, 4), n(0), t("E"), n(1), n(7), t("PAL"), t("Pallet EPAL 80x120"), n(12)});
    r.addRow({n(102), d(2024, 3, 9), n(0), t("B"), n(1), n(8), t("PAL"), t("Pallet EPAL 80x120"), n(30)});
    r.addRow({n(102), d(2024, 3, 9), n(0), t("B"), n(1), n(8), t("CAS"), t("Cassa in plastica"), n(1250)});
    r.addRow({n(103), d(2024, 4, 2), n(0), t("U"), n(1), n(7), t("CAS"), t("Cassa in plastica"), n(5)});
}

// Order summary by value: one row per partner, months, count, taxable
// amount and, for customers, commission.
void riepilogo_ordini(Pipelines &p, bool clienti)
{
    ditta(p);
    QStringList campi{"MMCC", "SSSS", "RAG_SOC", "TGEN", "TFEB", "TMAR", "TAPR", "TMAG", "TGIU",
                      "TLUG", "TAGO", "TSET",    "TOTT", "TNOV", "TDIC", "TTOT", "TIMP"};
    if (clienti)
        campi << QStringLiteral("TPRO");
    auto &m = nuova(p, "PP_STAMPA", campi);
    // partner, name, the twelve months, count, taxable, commission
    auto riga = [&](int mc, int ss, const char *nome, std::vector<double> mesi, int num, double imp, double pro) {
        std::vector<XValue> r{n(mc), n(ss), t(nome)};
        for (double v : mesi)
            r.push_back(n(v));
        r.push_back(n(num));
        r.push_back(n(imp));
        if (clienti)
            r.push_back(n(pro));
        m.addRow(r);
    };
    if (clienti) {
        riga(1, 7, "BIANCHI MARIO", {0, 0, 1500, 0, 0, 320.40, 0, 0, 0, 0, 0, 0}, 3, 1820.40, 91.02);
        riga(1, 8, "VERDI E FIGLI SNC", {12000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 250.25}, 2, 12250.25, 612.51);
        riga(2, 1, "ROSSI ANNA", {0, 0, 499.60, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 499.60, 0);
    } else {
        riga(3, 1, "ALFA FORNITURE SPA", {0, 800, 0, 0, 0, 0, 0, 0, 0, 0, 1200.10, 0}, 2, 2000.10, 0);
        riga(3, 2, "BETA SRL", {0, 99.99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 99.99, 0);
    }
}

// Campaigns with their lines; each line positions the articles pipeline
// on its article as the form does, a missing article leaves it disabled.
void campagne(Pipelines &p)
{
    ditta(p);
    auto &m =
        nuova(p, "PP_STAMPA", {"NUMERO", "DATAINI", "DATAFIN", "MMCC", "SSSS", "NOTE1", "NOTE2", "NOTE3", "RAG_SOC"});
    m.addRow(
        {n(1), d(2024, 5, 1), d(2024, 6, 30), n(1), n(7), t("consegna"), t(""), t("a domicilio"), t("BIANCHI MARIO")});
    m.addRow({n(2), d(2024, 9, 1), XValue::date(QDate()), n(0), n(0), t(""), t(""), t(""), t("")});
    auto &r = nuova(p, "PP_CAMPADET", {"NUMERO", "ARTICOLO", "DATAINI", "DATAFIN", "QTA", "MMCC", "SSSS"});
    r.addRow({n(1), t("VITE10"), d(2024, 5, 1), d(2024, 6, 30), n(1250.5), n(1), n(7)});
    r.addRow({n(1), t("DADO10"), d(2024, 5, 1), d(2024, 6, 30), n(40), n(1), n(7)});
    r.addRow({n(2), t("OLDART"), d(2024, 9, 1), XValue::date(QDate()), n(3.125), n(0), n(0)});
    auto &a = nuova(p, "PP_ARTICOLI", {"CODICE", "DESC"});
    r.traversal = [&a](Pipeline &riga) {
        const QString codice = QString::fromStdString(riga.value(QStringLiteral("ARTICOLO")).s).trimmed();
        const QMap<QString, QString> articoli{{"VITE10", "Vite zincata 10 mm"}, {"DADO10", "Dado esagonale 10 mm"}};
        a.clear();
        a.enabled = articoli.contains(codice);
        if (a.enabled)
            a.addRow({XValue::text(codice), XValue::text(articoli.value(codice))});
        a.first();
    };
}

// Accrued commissions by instalment, as the list selects them: agent,
// kind, date of relevance. Agent 5 has an invoice with one instalment
// accrued and one not, a credit note and a paid invoice; agent 7 one row.
void maturato(Pipelines &p)
{
    ditta(p);
    auto &m =
        nuova(p, "PP_STAMPA", {"AGENTE",   "NOMINATIVO", "MMCC_CLI", "SSSS_CLI",  "RAG_SOC", "NUMERO",  "DATA",
                               "SCADENZA", "DESCTIPO",   "T_RATA",   "T_FATTURA", "T_PROV",  "INCASSO", "STAMPARE",
                               "PAGATA",   "DATAPAG",    "PESOPRO",  "TIPO",      "IMPMAT",  "IMPDMA",  "IMPPAG"});
    const XValue nessuna = XValue::date(QDate());
    m.addRow({n(5),
              t("ROSSI LUIGI"),
              n(1),
              n(7),
              t("BIANCHI MARIO"),
              n(15),
              d(2024, 1, 10),
              d(2024, 2, 29),
              t("Ricevuta bancaria"),
              n(610),
              n(1220),
              n(50),
              d(2024, 2, 29),
              t("*"),
              t(""),
              nessuna,
              n(5),
              t("DA MATURARE"),
              n(0),
              n(25),
              n(0)});
    m.addRow({n(5),
              t("ROSSI LUIGI"),
              n(1),
              n(7),
              t("BIANCHI MARIO"),
              n(15),
              d(2024, 1, 10),
              d(2024, 1, 31),
              t("Ricevuta bancaria"),
              n(610),
              n(1220),
              n(50),
              d(2024, 1, 31),
              t(""),
              t(""),
              nessuna,
              n(5),
              t("MATURATE"),
              n(25),
              n(0),
              n(0)});
    m.addRow({n(5),
              t("ROSSI LUIGI"),
              n(1),
              n(7),
              t("BIANCHI MARIO"),
              n(3),
              d(2024, 1, 20),
              d(2024, 1, 20),
              t("Rimessa diretta"),
              n(-244),
              n(-244),
              n(-10),
              d(2024, 1, 20),
              t(""),
              t(""),
              nessuna,
              n(5),
              t("MATURATE"),
              n(-10),
              n(0),
              n(0)});
    m.addRow({n(5),
              t("ROSSI LUIGI"),
              n(1),
              n(8),
              t("VERDI E FIGLI SNC"),
              n(2),
              d(2024, 1, 5),
              d(2024, 1, 5),
              t("Rimessa diretta"),
              n(500),
              n(500),
              n(20),
              d(2024, 1, 5),
              t(""),
              t("S"),
              d(2024, 2, 15),
              n(4),
              t("PAGATE"),
              n(0),
              n(0),
              n(20)});
    m.addRow({n(7),
              t("VERDI ANNA"),
              n(2),
              n(1),
              t("ROSSI ANNA"),
              n(21),
              d(2024, 2, 1),
              d(2024, 2, 1),
              t("Rimessa diretta"),
              n(246.80),
              n(246.80),
              n(12.34),
              d(2024, 2, 1),
              t(""),
              t(""),
              nessuna,
              n(5),
              t("MATURATE"),
              n(12.34),
              n(0),
              n(0)});
}

void maturato_riepilogo(Pipelines &p)
{
    ditta(p);
    auto &m = nuova(p, "PP_STAMPA", {"AGENTE", "NOMINATIVO", "TFAT", "TPRO", "PESOPRO", "TMAT", "TDMA", "TPAG"});
    m.addRow({n(5), t("ROSSI LUIGI"), n(1476), n(60), n(4.67), n(15), n(25), n(20)});
    m.addRow({n(7), t("VERDI ANNA"), n(246.80), n(12.34), n(5), n(12.34), n(0), n(0)});
}

// Commission statement: one row per agent, then the documents of the
// agents (the credit note negated as the computation stores it).
void provvigioni_agenti(Pipelines &p)
{
    ditta(p);
    auto &m = nuova(p, "PP_STAMPA",
                    {"CODICE", "NOMINATIVO", "NDOC", "TDOC", "TNET", "TPRO", "TPRM", "TG_PRO", "TRPR", "TSSP", "TG_PRN",
                     "TPAG", "TRES"});
    m.addRow(
        {n(5), t("ROSSI LUIGI"), n(3), n(1476), n(1210), n(60.50), n(5), n(60.50), n(0), n(0), n(60.50), n(0), n(0)});
    m.addRow({n(7), t("VERDI ANNA"), n(1), n(246.80), n(202.30), n(10.12), n(5), n(10.12), n(4), n(1.50), n(12.62),
              n(0), n(0)});
}

void provvigioni_documenti(Pipelines &p)
{
    ditta(p);
    auto &m = nuova(p, "PP_STAMPA",
                    {"NOMINATIVO", "CODICE", "TGEN", "TNET", "TPROV", "PERPROV", "NUMERO", "DATA", "MMCCFAT", "SSSSFAT",
                     "RAG_SOC", "TIPO_CAUSA", "DATAPAG"});
    const XValue nessuna = XValue::date(QDate());
    m.addRow({t("ROSSI LUIGI - 5"), n(5), n(1220), n(1000), n(50), n(5), n(15), d(2024, 1, 10), n(1), n(7),
              t("BIANCHI MARIO"), t("F"), nessuna});
    m.addRow({t("ROSSI LUIGI - 5"), n(5), n(-244), n(-200), n(-10), n(-5), n(3), d(2024, 1, 20), n(1), n(7),
              t("BIANCHI MARIO"), t("N"), nessuna});
    m.addRow({t("ROSSI LUIGI - 5"), n(5), n(500), n(410), n(20.50), n(5), n(2), d(2024, 1, 5), n(1), n(8),
              t("VERDI E FIGLI SNC"), t("F"), d(2024, 2, 15)});
    m.addRow({t("VERDI ANNA - 7"), n(7), n(246.80), n(202.30), n(10.12), n(5), n(21), d(2024, 2, 1), n(2), n(1),
              t("ROSSI ANNA"), t("F"), nessuna});
}

// Consolidated months of the agents; by agent for the progressives, by
// month for their summary.
void provvigioni_mesi(Pipelines &p, bool per_mese)
{
    ditta(p);
    auto &m = nuova(p, "PP_STAMPA",
                    {"CODICE", "NOMINATIVO", "ANNO", "NUMMESE", "DESCMESE", "NDOC", "TDOC", "TNET", "TPRO", "TG_PRO",
                     "TRPR", "TGEN", "TSSP", "TG_PRN", "TPAG", "TRES"});
    const std::vector<XValue> rossi1{n(5),         t("ROSSI LUIGI"),
                                     n(2024),      t("01 - gennaio"),
                                     t("gennaio"), n(2),
                                     n(976),       n(800),
                                     n(40),        n(40),
                                     n(0),         n(40),
                                     n(0),         n(40),
                                     n(30),        n(10)};
    const std::vector<XValue> rossi2{
        n(5),     t("ROSSI LUIGI"), n(2024), t("02 - febbraio"), t("febbraio"), n(1),     n(500),   n(410),
        n(20.50), n(20.50),         n(10),   n(30.50),           n(2),          n(28.50), n(28.50), n(0)};
    const std::vector<XValue> verdi1{n(7),      t("VERDI ANNA"), n(2024),  t("01 - gennaio"), t("gennaio"), n(1),
                                     n(246.80), n(202.30),       n(10.12), n(10.12),          n(0),         n(10.12),
                                     n(0),      n(10.12),        n(0),     n(10.12)};
    if (per_mese) {
        m.addRow(rossi1);
        m.addRow(verdi1);
        m.addRow(rossi2);
    } else {
        m.addRow(rossi1);
        m.addRow(rossi2);
        m.addRow(verdi1);
    }
}

// Overdue items of the agents' customers.
void scaduto_clienti(Pipelines &p)
{
    ditta(p);
    auto &m = nuova(p, "PP_STAMPA",
                    {"SCADENZA", "CAUSALE", "NUMDOC", "DATADOC", "SCADUTO", "PARTITA", "GRUPPO", "NOMINATIVO"});
    m.addRow({d(2023, 12, 31), t("Fattura n. 120"), n(120), d(2023, 11, 1), n(300), n(88),
              t("BIANCHI MARIO     1/   7"), t("ROSSI LUIGI - 5")});
    m.addRow({d(2024, 1, 31), t("Fattura n. 15"), n(15), d(2024, 1, 10), n(610), n(95), t("BIANCHI MARIO     1/   7"),
              t("ROSSI LUIGI - 5")});
    m.addRow({d(2024, 1, 15), t("Fattura n. 9"), n(9), d(2023, 12, 15), n(99.99), n(91),
              t("VERDI E FIGLI SNC     1/   8"), t("ROSSI LUIGI - 5")});
    m.addRow({d(2023, 12, 20), t("Fattura n. 101"), n(101), d(2023, 10, 20), n(45.50), n(80),
              t("ROSSI ANNA     2/   1"), t("VERDI ANNA - 7")});
}

// Statement rows: the documents with their commission (PROXTOT, with
// the supplement in its kind) and, on each agent's first row, the
// agent's consolidated totals.
void estratto_conto(Pipelines &p, bool supplemento)
{
    ditta(p);
    auto &m = nuova(p, "PP_STAMPA", {"NOMINATIVO", "CODICE",  "TGEN",    "TNET",    "TPROV",      "PERPROV", "NUMERO",
                                     "DATA",       "MMCCFAT", "SSSSFAT", "RAG_SOC", "TIPO_CAUSA", "DATAPAG", "FATCAL",
                                     "PERCAL",     "PROCAL",  "PROXTOT", "T_TRPR",  "T_TSSP",     "T_TG_PRN"});
    const XValue nessuna = XValue::date(QDate());
    const double procal = supplemento ? 10.10 : 0;
    m.addRow({t("ROSSI LUIGI - 5"),
              n(5),
              n(1220),
              n(1000),
              n(50),
              n(5),
              n(15),
              d(2024, 1, 10),
              n(1),
              n(7),
              t("BIANCHI MARIO"),
              t("F"),
              nessuna,
              n(supplemento ? 1010 : 0),
              n(supplemento ? 1 : 0),
              n(procal),
              n(50 + procal),
              n(10.10),
              n(2),
              n(68.80)});
    m.addRow({t("ROSSI LUIGI - 5"), n(5),   n(-244), n(-200), n(-10), n(-5), n(3),   d(2024, 1, 20), n(1), n(7),
              t("BIANCHI MARIO"),   t("N"), nessuna, n(0),    n(0),   n(0),  n(-10), n(0),           n(0), n(0)});
    m.addRow({t("ROSSI LUIGI - 5"),   n(5),   n(500),  n(414), n(20.70), n(5), n(2),     d(2024, 1, 5), n(1), n(8),
              t("VERDI E FIGLI SNC"), t("F"), nessuna, n(0),   n(0),     n(0), n(20.70), n(0),          n(0), n(0)});
    m.addRow(
        {t("VERDI ANNA - 7"), n(7),   n(246.80), n(202.30), n(10.12), n(5), n(21),    d(2024, 2, 1), n(2), n(1),
         t("ROSSI ANNA"),     t("F"), nessuna,   n(0),      n(0),     n(0), n(10.12), n(0),          n(0), n(10.12)});
}

struct Caso
{
    const char *modello;
    std::function<void(Pipelines &)> dati;
    int tag;
    QStringList attesi;
    QStringList assenti;
    // Labels the form fills before printing.
    std::vector<std::pair<QString, QString>> etichette = {};
};

// IVA 22 %, Enasarco 8,5 %, withholding 23 % on half the commission.
const std::vector<std::pair<QString, QString>> kAliquoteAgenti{
    {"LV_IVA", "22"}, {"LV_ENASARCO", "8,5"}, {"LV_RITENUTA", "23"}};

std::vector<Caso> casi()
{
    return {
        // The pipeline's tag is the year shown.
        {"Imballi Movimenti - Lista.RTM",
         [](Pipelines &p) {
             movimenti_imballi(p);
             p[1]->tag = 2024;
         },
         1,
         {"Anno 2024", "Rossi Imballaggi S.r.l.", "P.IVA 01234567890", "LISTA MOVIMENTI IMBALLI", "ragione sociale",
          "MOVIMENTO", "CLIENTE", "DOCUMENTO", "NOTE", "IMBALLO", "QTA'", "VERDI E FIGLI SNC", "09.03.2024",
          "Scarico Cliente", "Cassa in plastica", "1.250", "re:Totale movimento +1\\.280\\n",
          "re:Totale movimenti +3\\n", "Pag. 1 di 1"},
         {" . ."}},
        {"Imballi Movimenti - Lista.RTM",
         movimenti_imballi,
         0,
         {"LISTA MOVIMENTI IMBALLI", "VERDI E FIGLI SNC", "Totale movimenti"},
         {"Cassa in plastica", "Totale movimento "}},
        // Months without decimals, zero months blank; totals worked by hand:
        // March 1.500 + 499,60 = 1.999,60 shows 2.000; taxable 14.570,25;
        // commission 703,53; six orders.
        {"Ordini Clienti - Riepilogo per valore.RTM",
         [](Pipelines &p) { riepilogo_ordini(p, true); },
         0,
         {"RIEPILOGO ORDINI CLIENTI PER VALORE", "per codice", "P.IVA 01234567890", "ragione sociale", "Gen", "Dic",
          "Provvigione", "re:BIANCHI MARIO +1\\.500 +320 +3 +1\\.820,40 +91,02\\n",
          "re:VERDI E FIGLI SNC +12\\.000 +250 +2 +12\\.250,25 +612,51\\n", "re:ROSSI ANNA +500 +1 +499,60\\n",
          "re:Totale +12\\.000 +2\\.000 +320 +250 +6 +14\\.570,25 +703,53\\n", "Pag. 1 di 1"},
         {}},
        // Suppliers: no commission; February 800 + 99,99 shows 900; taxable 2.100,09.
        {"Ordini Fornitori - Riepilogo per valore.RTM",
         [](Pipelines &p) { riepilogo_ordini(p, false); },
         1,
         {"RIEPILOGO ORDINI FORNITORI PER VALORE", "per ragione sociale", "FORNITORE", "Nov",
          "re:ALFA FORNITURE SPA +800 +1\\.200 +2 +2\\.000,10\\n", "re:BETA SRL +100 +1 +99,99\\n",
          "re:Totale +900 +1\\.200 +3 +2\\.100,09\\n"},
         {"Provvigione", "per codice"}},
        // Detailed: the lines under each campaign, quantities with up to
        // three decimals; two campaigns counted.
        {"Campagne - Lista.RTM",
         campagne,
         1,
         {"CAMPAGNE - Lista", "Via Emilia 12 40100 Bologna BO P.IVA 01234567890", "ragione sociale", "PERIODO",
          "re:1 +01\\.05\\.2024 +30\\.06\\.2024 +1 +7 +BIANCHI MARIO +consegna a domicilio\\n",
          "re:VITE10 +Vite zincata 10 mm +1250,5\\n", "re:DADO10 +Dado esagonale 10 mm +40\\n", "re:OLDART +3,125\\n",
          "Pag. 1 di 1"},
         {" . .", "Totale campagne"}},
        // Per agent and kind: sums of the kind, of the agent and of all;
        // the collection date left out on an instalment not yet accrued.
        {"Agenti - maturato.rtm",
         maturato,
         0,
         {"MATURATO PROVVIGIONI AGENTE", "P.IVA 01234567890", "SCADENZA", "da maturare", "Agente : 5 ROSSI LUIGI",
          "P R O V V I G I O N I",
          "re:FT +15 +10\\.01\\.2024 +7 +BIANCHI MARIO +1\\.220,00 +Ricevuta bancaria "
          "+29\\.02\\.2024 +610,00 +50,00 +5 +25,00\\n",
          "re:NC +3 +20\\.01\\.2024 +7 +BIANCHI MARIO +-244,00 .*20\\.01\\.2024 +-10,00 +5 +-10,00\\n",
          "re:20,00 +15\\.02\\.2024\\n", "re:Totale DA MATURARE +25,00\\n", "re:Totale MATURATE +15,00\\n",
          "re:Totale PAGATE +20,00\\n", "re:Totale generale +15,00 +25,00 +20,00\\n", "re:Totale generale +12,34\\n",
          "re:Totale agenti +27,34 +25,00 +20,00\\n"},
         {}},
        // Ordered by date and number (pipeline tag 1): no groups by kind.
        {"Agenti - maturato.rtm",
         [](Pipelines &p) {
             maturato(p);
             p[1]->tag = 1;
         },
         0,
         {"Agente : 7 VERDI ANNA", "re:Totale generale +15,00 +25,00 +20,00\\n"},
         {"P R O V V I G I O N I", "Totale MATURATE"}},
        {"Agenti - maturato riepilogativa.rtm",
         maturato_riepilogo,
         0,
         {"MATURATO PROVVIGIONI AGENTI - RIEPILOGO", "nominativo", "provvigione",
          "re:5 +ROSSI LUIGI +1\\.476,00 +60,00 +4,67 +15,00 +25,00 +20,00\\n",
          "re:Totale generale +1\\.722,80 +72,34 +27,34 +25,00 +20,00\\n", "Pag. 1 di 1"},
         {}},
        {"Agenti - provvigioni RIEPILOGO.RTM",
         provvigioni_agenti,
         0,
         {"AGENTI - LISTA PROVVIGIONI * RIEPILOGO *", "nominativo", "7. da corr.",
          "re:5 +ROSSI LUIGI +3 +1\\.476,00 +1\\.210,00 +60,50 +5 +60,50 +60,50\\n",
          "re:7 +VERDI ANNA +1 +246,80 +202,30 +10,12 +5 +10,12 +4,00 +1,50 +12,62\\n",
          "re:Totale generale +4 +1\\.722,80 +1\\.412,30 +70,62 +70,62 +4,00 +1,50 +73,12\\n"},
         {}},
        {"Agenti - provvigioni.RTM",
         provvigioni_documenti,
         0,
         {"AGENTI - LISTA PROVVIGIONI", "Agente : ROSSI LUIGI - 5", "provvigione",
          "re:NC +3 +20\\.01\\.2024 +1 +7 +BIANCHI MARIO +-244,00 +-200,00 +-5 +-10,00 *\\n",
          "re:FT +2 +05\\.01\\.2024 +1 +8 +VERDI E FIGLI SNC +500,00 +410,00 +5 +20,50 +15\\.02\\.2024\\n",
          "re:Totale agente +1\\.476,00 +1\\.210,00 +60,50\\n", "re:Totale agente +246,80 +202,30 +10,12\\n",
          "re:Totale generale +1\\.722,80 +1\\.412,30 +70,62\\n"},
         {" . ."}},
        {"Agenti - provvigioni PROGRESSIVI.RTM",
         [](Pipelines &p) { provvigioni_mesi(p, false); },
         0,
         {"AGENTI - LISTA PROVVIGIONI * PROGRESSIVI *", "Agente : 5 ROSSI LUIGI", "5. provvigione",
          "re:02 - febbraio +1 +500,00 +410,00 +20,50 +20,50 +10,00 +30,50 +2,00 +28,50 +28,50\\n",
          "re:Totale agente +3 +1\\.476,00 +1\\.210,00 +60,50 +60,50 +10,00 +70,50 +2,00 +68,50 +58,50 +10,00\\n",
          "re:Totale agente +1 +246,80 +202,30 +10,12 +10,12 +10,12 +10,12 +10,12\\n",
          "re:Totale generale +4 +1\\.722,80 +1\\.412,30 +70,62 +70,62 +10,00 +80,62 +2,00 +78,62 +58,50 "
          "+20,12\\n"},
         {}},
        {"Agenti - provvigioni PROGRESSIVI RIEPILOGO.RTM",
         [](Pipelines &p) { provvigioni_mesi(p, true); },
         0,
         {"AGENTI - LISTA PROVVIGIONI * PROGRESSIVI RIEPILOGO *", "Mese : 01 - gennaio 2024", "7 VERDI ANNA",
          "re:Totale gennaio 2024 +3 +1\\.222,80 +1\\.002,30 +50,12 +50,12 +50,12 +50,12 +30,00 +20,12\\n",
          "re:Totale febbraio 2024 +1 +500,00 +410,00 +20,50 +20,50 +10,00 +30,50 +2,00 +28,50 +28,50\\n",
          "re:Totale generale +4 +1\\.722,80 +1\\.412,30 +70,62 +70,62 +10,00 +80,62 +2,00 +78,62 +58,50 "
          "+20,12\\n"},
         {}},
        {"Agenti - SCADUTO Clienti.RTM",
         scaduto_clienti,
         0,
         {"AGENTI - LISTA SCADUTO CLIENTI", "Agente : ROSSI LUIGI - 5", "re:Cliente : BIANCHI MARIO +1/ +7\\n",
          "importo scaduto", "re:31\\.01\\.2024 +Fattura n\\. 15 +15 +10\\.01\\.2024 +95 +610,00\\n",
          "re:Totale cliente +910,00\\n", "re:Totale cliente +99,99\\n", "re:Totale agente +1\\.009,99\\n",
          "re:Totale agente +45,50\\n", "re:Totale scaduto +1\\.055,49\\n"},
         {}},
        // Supplement columns; agent totals 60,70 + 10,10 = 70,80 and
        // 10,12, all 80,92.
        {"Agenti - provvigioni con supplemento.RTM",
         [](Pipelines &p) { estratto_conto(p, true); },
         0,
         {"AGENTI - LISTA PROVVIGIONI", "% suppl.", "re:1\\.010,00 +1 +10,10 +60,10\\n",
          "re:Totale agente +1\\.214,00 +60,70 +1\\.010,00 +10,10 +70,80\\n",
          "re:Totale agente +202,30 +10,12 +10,12\\n",
          "re:Totale generale +1\\.416,30 +70,82 +1\\.010,00 +10,10 +80,92\\n"},
         {}},
        // 50 - 10 + 20,70 = 60,70: IVA 13,35, Enasarco 5,16, withholding
        // 6,98 (23 % of 30,35), to pay 61,91; the second agent 10,12:
        // 2,23, 0,86, 1,16, 10,33.
        {"Agenti - Estratto Conto.RTM",
         [](Pipelines &p) { estratto_conto(p, false); },
         0,
         {"AGENTI - ESTRATTO CONTO", "Agente : ROSSI LUIGI - 5", "re:Totale provvigioni +60,70\\n",
          "re:Imponibile +60,70\\n", "re:IVA 22 % +13,35\\n", "re:Enasarco 8,5 % +-5,16\\n",
          "re:Ritenuta d'acconto 23 % sul 50 % +-6,98\\n", "re:NETTO A PAGARE +61,91\\n", "re:Imponibile +10,12\\n",
          "re:NETTO A PAGARE +10,33\\n"},
         {},
         kAliquoteAgenti},
        // Supplement 10,10 on the first invoice: 70,80, IVA 15,58, Enasarco
        // 6,02, withholding 8,14, to pay 72,22.
        {"Agenti - Estratto Conto con supplemento.RTM",
         [](Pipelines &p) { estratto_conto(p, true); },
         0,
         {"supplemento", "re:1\\.010,00 +1 +10,10 +60,10\\n", "re:Totale provvigioni +70,80\\n",
          "re:IVA 22 % +15,58\\n", "re:Enasarco 8,5 % +-6,02\\n", "re:Ritenuta d'acconto 23 % sul 50 % +-8,14\\n",
          "re:NETTO A PAGARE +72,22\\n"},
         {},
         kAliquoteAgenti},
        // Consolidated: 60,70 + 10,10 carried - 2,00 reversed = 68,80; IVA
        // 15,14, Enasarco 5,85, withholding 7,91, to pay 70,18.
        {"Agenti - Estratto Conto CONSOLIDATO.RTM",
         [](Pipelines &p) { estratto_conto(p, false); },
         0,
         {"re:Provvigioni del periodo +60,70\\n", "re:Residuo periodo precedente +10,10\\n",
          "re:Storno su scaduto +-2,00\\n", "re:Imponibile +68,80\\n", "re:IVA 22 % +15,14\\n",
          "re:Enasarco 8,5 % +-5,85\\n", "re:Ritenuta d'acconto 23 % sul 50 % +-7,91\\n", "re:NETTO A PAGARE +70,18\\n",
          "re:NETTO A PAGARE +10,33\\n"},
         {},
         kAliquoteAgenti},
        {"Agenti - Estratto Conto CONSOLIDATO con supplemento.RTM",
         [](Pipelines &p) { estratto_conto(p, true); },
         0,
         {"supplemento", "re:Provvigioni del periodo +70,80\\n", "re:Imponibile +68,80\\n",
          "re:NETTO A PAGARE +70,18\\n"},
         {},
         kAliquoteAgenti},
        // Summary: the campaigns without their lines.
        {"Campagne - Lista.RTM", campagne, 0, {"CAMPAGNE - Lista", "BIANCHI MARIO"}, {"VITE10", "Totale campagne"}},
    };
}

QString testo_pdf(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(ModelliListeA, OgniModelloStampaTitoloIntestazioniRigheETotali)
{
    QTemporaryDir dir;
    int i = 0;
    for (const Caso &c : casi()) {
        SCOPED_TRACE(std::string(c.modello) + " tag " + std::to_string(c.tag));
        Pipelines p;
        c.dati(p);
        Report r;
        QString err;
        ASSERT_TRUE(r.loadFromFile(kModelli + QLatin1Char('/') + QString::fromUtf8(c.modello), &err))
            << err.toStdString();
        for (auto &pp : p)
            r.attach(pp.get());
        r.layout().tag = c.tag;
        for (const auto &[nome, testo] : c.etichette)
            for (Element *e : r.elements(nome, ElementKind::Label))
                e->text = testo;
        const QString pdf = dir.filePath(QStringLiteral("m%1.pdf").arg(i++));
        ASSERT_TRUE(r.writePdf(pdf, &err)) << err.toStdString();
        const QString testo = testo_pdf(pdf);
        // "re:" marks a pattern: a total on the line of its label.
        for (const QString &s : c.attesi) {
            const bool ok =
                s.startsWith(QLatin1String("re:")) ? testo.contains(QRegularExpression(s.mid(3))) : testo.contains(s);
            EXPECT_TRUE(ok) << s.toStdString() << "\n" << testo.toStdString();
        }
        for (const QString &s : c.assenti)
            EXPECT_FALSE(testo.contains(s)) << s.toStdString();
    }
}
