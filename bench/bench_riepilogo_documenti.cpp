// The documents summary of a year: an area made from schema/ with N
// invoices and credit notes (default 60,000) each with its hand-over record
// and one instalment, N/6 receipts and N/6 retail sales of three lines each,
// a thousand customers; the form's chain of statements (invoices, receipts,
// retail sales, instalments, the union, the retail lines per account, the
// account summary and the detailed list) run as F10 runs it, with every kind
// and the account summary ticked, against the bare reads the chain cannot
// do without: the invoices with their hand-over records, the receipts and
// the retail lines. Prints the time, the peak memory and the file-layer
// calls per document.
//
// The bare reads leave out work the list must do: its rows carry every
// column the list, its print and its workbook show (the document's fields,
// the six VAT slots and twelve account slots of the hand-over record, the
// causal's name, the customer's name, the instalments' total), the retail
// sales' headers, the instalments summed per invoice, the list's order
// across the kinds and the accounts summed from every slot. floor= is
// those reads done natively in one statement each, with no work table and
// none of the chain's sign arithmetic, the rows packed as the list holds
// them; floor_ratio= ours over it.
//
//   bench_riepilogo_documenti [invoices]
// Output:
//   bench_riepilogo_documenti: ours=<s> ref=<s> ratio=<x> floor=<s> floor_ratio=<x> peak_mb=<MB> calls_ours=..
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).
#include "area_bench.h"
#include "chiamate.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/osfile.h"
#include "reports/riepiloghi/u_ssfatrie.h"
#include "support/ganci_prova.h"

#include <QApplication>
#include <QCheckBox>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

using namespace vorn;
namespace fs = std::filesystem;

namespace {

// The columns of a source's rows for the wide floor: the document's fields
// (a = its alias, m = whether it has the invoice's own ones), the
// hand-over record's slots (t = whether it is joined), the causal's and
// the customer's names, the instalments' total.
QString colonneLarghe(const char *a, bool m, bool t, bool effetti)
{
    const QString x = QString::fromLatin1(a) + QLatin1Char('.');
    QStringList c;
    for (const char *f : {"NUMERO", "DATA", "CODCAUSA", "MMCC", "SSSS", "COMMESSA", "SCONTO1", "SCONTO2", "SCONTOPAG",
                          "TMER", "TSCO", "TSPE", "TNET", "TIMP", "TIVA", "TGEN"})
        c << x + QString::fromLatin1(f) + QStringLiteral(" AS ") + QString::fromLatin1(f);
    for (const char *f : {"SIGLA", "TIPO_CAUSA", "COLLI", "PESO", "N_LAVOFFIC", "DATARIFIVA", "NCONTRA", "DCONTRA",
                          "TPROV", "TCONTRASSE", "TCOSTOTRA", "PESOCOLLI", "METRICUBI"})
        c << (m ? x + QString::fromLatin1(f) : QStringLiteral("0")) + QStringLiteral(" AS ") + QString::fromLatin1(f);
    for (int n = 1; n <= 6; ++n)
        for (const char *f : {"C_IVA", "T_IMP", "T_IVA"})
            c << (t ? QStringLiteral("T.%1%2").arg(QString::fromLatin1(f)).arg(n) : QStringLiteral("0")) +
                     QStringLiteral(" AS %1%2").arg(QString::fromLatin1(f)).arg(n);
    for (int n = 1; n <= 12; ++n)
        for (const char *f : {"MMCC", "SSSS", "I_IMP"})
            c << (t ? QStringLiteral("T.%1%2").arg(QString::fromLatin1(f)).arg(n) : QStringLiteral("0")) +
                     QStringLiteral(" AS %1_%2").arg(QString::fromLatin1(f)).arg(n);
    c << (t ? QStringLiteral("T.STATUS") : QStringLiteral("0")) + QStringLiteral(" AS STATUS")
      << QStringLiteral("C.[DESC] AS DCAUSALE") << QStringLiteral("N.RAG_SOC AS RAG_SOC")
      << (effetti ? QStringLiteral("E.TEFF") : QStringLiteral("0")) + QStringLiteral(" AS TEFF");
    return c.join(QLatin1Char(','));
}

// The wide floor's statements (see the head of the file).
std::vector<QString> lettureLarghe()
{
    const QString clienti = QStringLiteral(" LEFT OUTER JOIN CLIENTI N ON (%1.MMCC=N.MMCC AND %1.SSSS=N.SSSS)");
    const QString righe =
        QStringLiteral("SELECT ") + colonneLarghe("F", true, true, true) +
        QStringLiteral(" FROM FATTURE F LEFT OUTER JOIN CAUSAMAG C ON (F.CODCAUSA=C.CODICE) LEFT OUTER JOIN TOTFAT T "
                       "ON (T.NUMERO=F.NUMERO AND T.DATA=F.DATA AND T.CAUSAM=F.CODCAUSA)") +
        clienti.arg(QLatin1Char('F')) +
        QStringLiteral(" LEFT OUTER JOIN (SELECT NUMERO,DATA,CAUSAM,SUM(T_RATA) AS TEFF FROM EFFETTI GROUP BY 1,2,3) E "
                       "ON (E.NUMERO=F.NUMERO AND E.DATA=F.DATA AND E.CAUSAM=F.CODCAUSA) WHERE F.NUMERO>0"
                       " UNION ALL SELECT ") +
        colonneLarghe("R", false, true, false) +
        QStringLiteral(" FROM RICEVUTE R LEFT OUTER JOIN CAUSAMAG C ON (R.CODCAUSA=C.CODICE) LEFT OUTER JOIN TOTFAT T "
                       "ON (T.NUMERO=R.NUMERO AND T.DATA=R.DATA AND T.CAUSAM=R.CODCAUSA)") +
        clienti.arg(QLatin1Char('R')) + QStringLiteral(" WHERE R.NUMERO>0 UNION ALL SELECT ") +
        colonneLarghe("M", false, false, false)
            .replace(QStringLiteral("M.NUMERO AS"), QStringLiteral("M.N_REGISTRA AS"))
            .replace(QStringLiteral("M.DATA AS"), QStringLiteral("M.DATA_REG AS"))
            .replace(QStringLiteral("M.CODCAUSA AS"), QStringLiteral("M.CAUSALE AS")) +
        QStringLiteral(" FROM MOVMAG M LEFT OUTER JOIN CAUSAMAG C ON (M.CAUSALE=C.CODICE)") +
        clienti.arg(QLatin1Char('M')) + QStringLiteral(" WHERE M.N_REGISTRA>0 ORDER BY 3,1,2");
    QStringList slot;
    for (int n = 1; n <= 12; ++n)
        slot << QStringLiteral("SELECT MMCC%1 AS MMCC,SSSS%1 AS SSSS,I_IMP%1 AS TPAR FROM TOTFAT WHERE I_IMP%1<>0")
                    .arg(n);
    slot << QStringLiteral("SELECT MMCC_MERCI,SSSS_MERCI,IMPORTONET FROM MOVDET WHERE N_REGISTRA>0");
    const QString conti = QStringLiteral("SELECT P.MMCC,P.SSSS,N.PC_DESCRIZ,SUM(P.TPAR) FROM (") +
                          slot.join(QStringLiteral(" UNION ALL ")) +
                          QStringLiteral(") P LEFT OUTER JOIN PIACON N ON (P.MMCC=N.PC_MMCC AND P.SSSS=N.PC_SSSS) "
                                         "GROUP BY 1,2,3 ORDER BY 1,2,3");
    return {righe, conti};
}

// The chain without the print.
struct Riepilogo_bench : TFM_SSFATRIE
{
    using Lista_stampa::Righe_esecuzione;
    using TFM_SSFATRIE::Interroga;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t fatture = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 60000u;
    const uint32_t ricevute = fatture / 6 + 1, vendite = fatture / 6 + 1;
    constexpr uint32_t kClienti = 1000, kRighePerVendita = 3;
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_riepilogo_doc_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    Sessione_corrente().Anno_lavoro = 2025;
    vorn::test::Installa_ganci_collegati();

    const QDate inizio(2025, 1, 1);
    auto giorno = [&inizio](uint32_t i, uint32_t n) { return inizio.addDays(int(uint64_t(i) * 365 / (n + 1))); };
    struct Causale
    {
        const char *desc, *tipo;
    };
    const Causale causali[] = {{"FATTURA", "F"}, {"NOTA DI CREDITO", "N"}, {"RICEVUTA", "I"}, {"VENDITA BANCO", "V"}};
    const bool ok =
        vorn::bench::generaTabella(QStringLiteral("DITTA"), 1,
                                   [](Tabella &t, uint32_t) {
                                       t.ReplaceString("DI_RAGIONE", QStringLiteral("DITTA DI PROVA"));
                                       t.ReplaceDate("DI_DATAILA", QDate(2025, 1, 1));
                                       t.ReplaceDate("DI_DATAFLA", QDate(2025, 12, 31));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("CAUSAMAG"), 4,
                                   [&causali](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("CODICE", i + 1);
                                       t.ReplaceString("DESC", QString::fromLatin1(causali[i].desc));
                                       t.ReplaceString("TIPO", QString::fromLatin1(causali[i].tipo));
                                       t.ReplaceString("AGG_TF", i < 3 ? QStringLiteral("S") : QString());
                                       t.ReplaceString("GIACENZA", i == 3 ? QStringLiteral("-") : QString());
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("CLIENTI"), kClienti,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i + 1);
                                       t.ReplaceString("RAG_SOC", QStringLiteral("CLIENTE DI PROVA %1").arg(i + 1));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("PIACON"), 2,
                                   [](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("PC_MMCC", 7001);
                                       t.ReplaceDouble("PC_SSSS", i + 1);
                                       t.ReplaceString("PC_DESCRIZ", QStringLiteral("RICAVI %1").arg(i + 1));
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("FATTURE"), fatture,
                                   [&](Tabella &t, uint32_t i) {
                                       const double imp = 100.0 + i % 900;
                                       t.ReplaceDouble("NUMERO", i + 1);
                                       t.ReplaceDate("DATA", giorno(i, fatture));
                                       t.ReplaceDouble("CODCAUSA", i % 10 == 0 ? 2 : 1);
                                       t.ReplaceString("TIPO_CAUSA",
                                                       i % 10 == 0 ? QStringLiteral("N") : QStringLiteral("F"));
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i % kClienti + 1);
                                       t.ReplaceDouble("TMER", imp);
                                       t.ReplaceDouble("TNET", imp);
                                       t.ReplaceDouble("TIMP", imp);
                                       t.ReplaceDouble("TIVA", imp * 0.22);
                                       t.ReplaceDouble("TGEN", imp * 1.22);
                                       t.ReplaceDouble("COLLI", 1 + i % 3);
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("TOTFAT"), fatture + ricevute,
                                   [&](Tabella &t, uint32_t i) {
                                       const bool ricevuta = i >= fatture;
                                       const uint32_t n = ricevuta ? i - fatture : i;
                                       const double imp = 100.0 + n % 900;
                                       t.ReplaceDouble("NUMERO", n + 1);
                                       t.ReplaceDate("DATA", ricevuta ? giorno(n, ricevute) : giorno(n, fatture));
                                       t.ReplaceDouble("CAUSAM", ricevuta ? 3 : (n % 10 == 0 ? 2 : 1));
                                       t.ReplaceDouble("STATUS", n % 2);
                                       t.ReplaceString("C_IVA1", QStringLiteral("22"));
                                       t.ReplaceDouble("T_IMP1", imp);
                                       t.ReplaceDouble("T_IVA1", imp * 0.22);
                                       t.ReplaceDouble("MMCC1", 7001);
                                       t.ReplaceDouble("SSSS1", 1 + n % 2);
                                       t.ReplaceDouble("I_IMP1", imp);
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("EFFETTI"), fatture,
                                   [&](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("NUMERO", i + 1);
                                       t.ReplaceDate("DATA", giorno(i, fatture));
                                       t.ReplaceDouble("CAUSAM", i % 10 == 0 ? 2 : 1);
                                       t.ReplaceDouble("T_RATA", 122.0 + i % 900);
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("RICEVUTE"), ricevute,
                                   [&](Tabella &t, uint32_t i) {
                                       const double imp = 100.0 + i % 900;
                                       t.ReplaceDouble("NUMERO", i + 1);
                                       t.ReplaceDate("DATA", giorno(i, ricevute));
                                       t.ReplaceDouble("CODCAUSA", 3);
                                       t.ReplaceDouble("MMCC", 4101);
                                       t.ReplaceDouble("SSSS", i % kClienti + 1);
                                       t.ReplaceDouble("TIMP", imp);
                                       t.ReplaceDouble("TIVA", imp * 0.22);
                                       t.ReplaceDouble("TGEN", imp * 1.22);
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("MOVMAG"), vendite,
                                   [&](Tabella &t, uint32_t i) {
                                       t.ReplaceDouble("N_REGISTRA", i + 1);
                                       t.ReplaceDate("DATA_REG", giorno(i, vendite));
                                       t.ReplaceDouble("CAUSALE", 4);
                                       t.ReplaceString("TIPO", QStringLiteral("V"));
                                       t.ReplaceDouble("TIMP", 30);
                                       t.ReplaceDouble("TIVA", 6.6);
                                       t.ReplaceDouble("TGEN", 36.6);
                                   }) &&
        vorn::bench::generaTabella(QStringLiteral("MOVDET"), vendite * kRighePerVendita, [&](Tabella &t, uint32_t i) {
            const uint32_t v = i / kRighePerVendita;
            t.ReplaceDouble("N_REGISTRA", v + 1);
            t.ReplaceDate("DATA_REG", giorno(v, vendite));
            t.ReplaceDouble("CAUSALE", 4);
            t.ReplaceString("TIPO", QStringLiteral("A"));
            t.ReplaceDouble("IMPORTONET", 10);
            t.ReplaceDouble("MMCC_MERCI", 7001);
            t.ReplaceDouble("SSSS_MERCI", 1 + i % 2);
        });
    if (!ok) {
        std::fprintf(stderr, "Archivi di prova non creati\n");
        return 1;
    }
    const double documenti = double(fatture + ricevute + vendite);

    // The bare reads: invoices with their hand-over records, receipts, the
    // retail lines per account.
    vorn::bench::Tratto riferimento;
    int righe_ref = 0;
    {
        SqlConnection c;
        Prepara_connessione_archivi(c);
        const char *letture[] = {
            "SELECT F.NUMERO,F.DATA,F.CODCAUSA,F.TGEN,F.TIMP,F.TIVA,T.STATUS,T.T_IMP1,T.I_IMP1 FROM FATTURE F "
            "LEFT OUTER JOIN TOTFAT T ON ((T.NUMERO=F.NUMERO) AND (T.DATA=F.DATA) AND (T.CAUSAM=F.CODCAUSA)) "
            "WHERE F.NUMERO>0 ORDER BY 1,2,3",
            "SELECT R.NUMERO,R.DATA,R.CODCAUSA,R.TGEN,R.TIMP,R.TIVA FROM RICEVUTE R WHERE R.NUMERO>0 ORDER BY 1,2,3",
            "SELECT MMCC_MERCI,SSSS_MERCI,SUM(IMPORTONET) FROM MOVDET WHERE N_REGISTRA>0 GROUP BY 1,2 ORDER BY 1,2"};
        if (!c.connect()) {
            std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
            return 1;
        }
        for (const char *sql : letture) {
            SqlRowSet r;
            if (!c.open(QString::fromLatin1(sql), r)) {
                std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
                return 1;
            }
            righe_ref += r.recordCount();
        }
    }
    riferimento.ferma();
    const double ref = riferimento.secondiTratto();
    const FileCallCounts &chiamate_ref = riferimento.chiamate();

    // The wide floor, its rows packed as the list's.
    double floor = 0;
    int righe_floor = 0;
    {
        vorn::bench::Tratto larghe;
        SqlConnection c;
        Prepara_connessione_archivi(c);
        if (!c.connect()) {
            std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
            return 1;
        }
        for (const QString &sql : lettureLarghe()) {
            SqlRowSet r;
            r.setCompact(true);
            if (!c.open(sql, r)) {
                std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
                return 1;
            }
            righe_floor += r.recordCount();
        }
        larghe.ferma();
        floor = larghe.secondiTratto();
    }

    Riepilogo_bench f;
    f.show();
    app.processEvents();
    f.RB_RICEVUTE->click();
    f.RB_VENDITE->click();
    f.RB_RIEPILOGO->setChecked(true);
    vorn::bench::Tratto nostro;
    const bool letto = f.Interroga();
    nostro.ferma();
    const double ours = nostro.secondiTratto();
    const FileCallCounts &chiamate = nostro.chiamate();
    const int righe = letto ? f.Righe_esecuzione().recordCount() : 0;
    if (!letto || righe != int(fatture + ricevute + vendite) || f.Partite().recordCount() != 2 || righe_ref == 0 ||
        righe_floor != righe + 2) {
        std::fprintf(stderr, "Righe: %d invece di %u, conti %d\n", righe, fatture + ricevute + vendite,
                     f.Partite().recordCount());
        return 1;
    }
    std::printf(
        "bench_riepilogo_documenti: ours=%.3f ref=%.3f ratio=%.2f floor=%.3f floor_ratio=%.2f peak_mb=%.1f%s\n", ours,
        ref, ref > 0 ? ours / ref : 0.0, floor, floor > 0 ? ours / floor : 0.0, vorn::bench::peakMb(),
        (vorn::bench::callFields(vorn::bench::PerOp(chiamate, documenti), vorn::bench::PerOp(chiamate_ref, documenti)) +
         vorn::bench::campiTratti(nostro, riferimento, documenti))
            .c_str());
    f.close();
    fs::remove_all(base);
    return 0;
}
