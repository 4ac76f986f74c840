// The article turnover scan: every article in code order, its invoice
// lines sought by FATMOV order 2 from the period's first day, each line's
// causal by record number and its header sought, the totals written into
// _ARTXFAT; against two floors measured in the same run:
//  - ref: the same walk over the same lines with neither the headers nor
//    the work-table writes (the floor of reading the lines);
//  - ref_full: a plain loop over the same engine doing the whole walk's
//    work without the form's machinery (no progress or Esc poll, no walk
//    object): the same lines, each line's causal (read once per run by
//    record number), its header sought in FATTURE (kept while consecutive
//    lines share it), the article's cost, texts and totals, and one
//    _ARTXFAT row appended whole per article, in a table of its own. What
//    ref leaves out and ref_full does: the header seeks, the causals, the
//    cost and texts of each article and the row writes. Its rows must equal
//    ours byte for byte.
//
//   bench_analisi_articoli [articles]   (default 100000, five lines each)
// Output:
//   analisi_fatturato: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> articles=<n> lines=<n> calls...
//     ... ref_full=<s> ratio_full=<ours/ref_full> ref_full_peak_mb=<MB> ref_full_calls_per_line=<n>
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "area_bench.h"
#include "misure.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/statistiche/fatturati/fatturato_articoli.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace vorn;
using namespace vorn::bench;

namespace {

QString codiceBench(uint32_t i)
{
    return QStringLiteral("A%1").arg(i, 7, 10, QLatin1Char('0'));
}

// The whole walk as a plain loop for the bench's selection ("Ultimo" cost,
// invoices only, no article, prefix, agent or customer filter, no grouping,
// code order). Returns the sum of TOTFAT; lines gets the lines read.
double giroIntero(Tabella &art, Tabella &mov, Tabella &fat, Tabella &cau, Tabella &lavoro, const QDate &da,
                  const QDate &a, long &lines)
{
    const FieldRef codiceA{"CODICE"}, descA{"DESC"}, costoA{"COSTO_ULT"};
    const FieldRef tipoM{"TIPO"}, articoloM{"ARTICOLO"}, dataM{"DATA"}, numeroM{"NUMERO"}, causaM{"CODCAUSA"},
        impM{"IMPXFAT"}, qtaM{"QTA"}, prezzoM{"PREZZO"}, provvM{"PROVV"};
    const FieldRef numeroF{"NUMERO"}, dataF{"DATA"}, causaF{"CODCAUSA"};
    const FieldRef fat1C{"FATTURATO1"}, fat2C{"FATTURATO2"}, tipoC{"TIPO"};
    const FieldRef gr1L{"GR1"}, gr2L{"GR2"}, ultimaL{"DATAULTIMA"}, totfatL{"TOTFAT"}, totqtaL{"TOTQTA"},
        totcosL{"TOTCOS"}, totfatcosL{"TOTFATCOS"}, senzacostoL{"SENZACOSTO"}, totproL{"TOTPRO"}, totlorL{"TOTLOR"};
    // By record number: 0 unknown, 1 not turnover, 2 turnover, 3 credit note.
    std::vector<char> causali;
    const auto causale = [&](int cc) -> char {
        if (cc <= 0)
            return 1;
        if (size_t(cc) >= causali.size())
            causali.resize(size_t(cc) + 1, 0);
        char &c = causali[size_t(cc)];
        if (c == 0) {
            c = 1;
            if (uint32_t(cc) <= cau.RecCount()) {
                cau.Go(uint32_t(cc));
                if (!cau.Eof() && !cau.IsDeleted() &&
                    (cau.GetTrimString(fat1C).toUpper() == u"S" || cau.GetTrimString(fat2C).toUpper() == u"S"))
                    c = cau.GetTrimString(tipoC).toUpper() == u"N" ? 3 : 2;
            }
        }
        return c;
    };
    int numeroH = -1, causaH = -1;
    QDate dataH;
    const QString chiaveDa = da.toString(u"yyyyMMdd");
    double totale = 0;
    art.SetOrder(1);
    mov.SetOrder(2);
    fat.SetOrder(1);
    for (art.GoTop(); !art.Eof(); art.Skip()) {
        const QString codice = art.GetTrimString(codiceA).toUpper();
        const double cos = std::max(0.0, art.GetDouble(costoA));
        QDate ultima;
        double tf = 0, tq = 0, tc = 0, tfc = 0, tp = 0, tl = 0;
        mov.SetSoftSeek(true);
        mov.Seek(QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' ')) + chiaveDa);
        mov.SetSoftSeek(false);
        for (; !mov.Eof(); mov.Skip(), ++lines) {
            if (mov.GetTrimString(tipoM) != u"A" || mov.GetTrimString(articoloM).toUpper() != codice)
                break;
            const QDate d = mov.GetDate(dataM);
            if (d > a)
                break;
            const int numero = mov.GetInteger(numeroM), cc = mov.GetInteger(causaM);
            const char c = causale(cc);
            if (c == 1 || d < da)
                continue;
            if (numero != numeroH || cc != causaH || d != dataH) {
                numeroH = numero;
                causaH = cc;
                dataH = d;
                // Sought and checked as the walk does; the selection has no
                // prefix, agent or customer filter that reads its fields.
                [[maybe_unused]] const bool trovata =
                    fat.Seek(Numero_con_spazi(numero, 6) + d.toString(u"yyyyMMdd") + Numero_con_spazi(cc, 3)) &&
                    fat.GetInteger(numeroF) == numero && fat.GetDate(dataF) == d && fat.GetInteger(causaF) == cc;
            }
            const double segno = c == 3 ? -1 : 1;
            const double v = mov.GetDouble(impM), q = mov.GetDouble(qtaM), provv = mov.GetDouble(provvM);
            tf = Arrotonda(2, tf + segno * v);
            tq += segno * q;
            tl = Arrotonda(2, tl + segno * Arrotonda(2, mov.GetDouble(prezzoM) * q));
            if (cos != 0) {
                tc += segno * cos * q;
                tfc = Arrotonda(2, tfc + segno * v);
            }
            if (d > ultima)
                ultima = d;
            if (provv > 0 && v != 0)
                tp = Arrotonda(2, tp + Arrotonda(2, Calcola_percentuale(2, segno * v, provv)));
        }
        QString desc = art.GetString(descA);
        while (desc.endsWith(u' '))
            desc.chop(1);
        lavoro.AppendBlank();
        lavoro.ReplaceString(gr1L, QStringLiteral("***"));
        lavoro.ReplaceString(gr2L, (codice.isEmpty() ? QStringLiteral("***") : codice) + QStringLiteral(" / ") +
                                       (desc.isEmpty() ? QStringLiteral("***") : desc));
        if (tf != 0 || tq != 0) {
            if (ultima.isValid())
                lavoro.ReplaceDate(ultimaL, ultima);
            lavoro.ReplaceDouble(totfatL, tf);
            lavoro.ReplaceDouble(totqtaL, tq);
            lavoro.ReplaceDouble(totcosL, tc);
            lavoro.ReplaceDouble(totfatcosL, tfc);
            lavoro.ReplaceDouble(senzacostoL, cos == 0 ? 1 : 0);
            lavoro.ReplaceDouble(totproL, tp);
            lavoro.ReplaceDouble(totlorL, tl);
            totale = Arrotonda(2, totale + tf);
        }
        lavoro.Commit();
    }
    return totale;
}

// True when both tables hold the same records, byte for byte.
bool stesseRighe(Tabella &x, Tabella &y)
{
    if (x.RecCount() != y.RecCount() || x.RecordLength() != y.RecordLength())
        return false;
    x.SetOrder(0);
    y.SetOrder(0);
    for (uint32_t n = 1; n <= x.RecCount(); ++n) {
        x.Go(n);
        y.Go(n);
        if (std::memcmp(x.RecordBuffer(), y.RecordBuffer(), size_t(x.RecordLength())) != 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const uint32_t articoli = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    const uint32_t righe = articoli * 5;
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    QTemporaryDir dir;
    std::vector<std::filesystem::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {2025}, anni))
        return 1;
    const QDate inizio(2025, 1, 1);
    const bool ok = generaTabella(QStringLiteral("CAUSAMAG"), 1,
                                  [](Tabella &t, uint32_t) {
                                      t.ReplaceString("TIPO", QStringLiteral("F"));
                                      t.ReplaceString("FATTURATO1", QStringLiteral("S"));
                                  }) &&
                    generaTabella(QStringLiteral("ARTICOLI"), articoli,
                                  [](Tabella &t, uint32_t i) {
                                      t.ReplaceString("CODICE", codiceBench(i));
                                      t.ReplaceString("DESC", QStringLiteral("ARTICOLO ") + QString::number(i));
                                      t.ReplaceDouble("COSTO_ULT", 3 + i % 7);
                                  }) &&
                    generaTabella(QStringLiteral("FATTURE"), righe / 5,
                                  [&](Tabella &t, uint32_t i) {
                                      t.ReplaceDouble("NUMERO", i + 1);
                                      t.ReplaceDate("DATA", inizio.addDays(int(i % 360)));
                                      t.ReplaceDouble("CODCAUSA", 1);
                                      t.ReplaceDouble("MMCC", 1);
                                      t.ReplaceDouble("SSSS", 1 + i % 50);
                                  }) &&
                    generaTabella(QStringLiteral("FATMOV"), righe, [&](Tabella &t, uint32_t i) {
                        const uint32_t f = (i * 7919u) % (righe / 5);
                        t.ReplaceDouble("NUMERO", f + 1);
                        t.ReplaceDate("DATA", inizio.addDays(int(f % 360)));
                        t.ReplaceDouble("CODCAUSA", 1);
                        t.ReplaceString("TIPO", QStringLiteral("A"));
                        t.ReplaceString("ARTICOLO", codiceBench(i % articoli));
                        t.ReplaceDouble("QTA", 1 + i % 9);
                        t.ReplaceDouble("PREZZO", 10);
                        t.ReplaceDouble("IMPXFAT", 9 * (1 + i % 9));
                        t.ReplaceDouble("PROVV", i % 3);
                    });
    if (!ok)
        return 1;
    Tabelle_bench b;
    b.Apri({"ARTICOLI", "FATMOV", "FATTURE", "CAUSAMAG", "MOVDET", "RICMOV", "RICEVUTE", "CLIENTI", "TIPOPROD",
            "GRUPPI", "FORNITOR", "TIPOSTMA", "TAB_CLS", "TAB_IVA"});
    std::vector<std::unique_ptr<Tabella>> lavoro;
    std::vector<std::unique_ptr<Tabella>> lavoro_rif;
    const QString cartella_rif = QDir(dir.path()).filePath(QStringLiteral("rif"));
    if (!QDir().mkpath(cartella_rif) ||
        !Crea_tabelle_analisi({Tabella_artxfat()}, Sessione_corrente().Area_comune_2, lavoro) ||
        !Crea_tabelle_analisi({Tabella_artxfat()}, cartella_rif, lavoro_rif))
        return 1;
    const Tabelle_fatturato t{&b.t("ARTICOLI"), &b.t("FATMOV"),   &b.t("FATTURE"), &b.t("CAUSAMAG"), &b.t("MOVDET"),
                              &b.t("RICMOV"),   &b.t("RICEVUTE"), &b.t("CLIENTI"), &b.t("TIPOPROD"), &b.t("GRUPPI"),
                              &b.t("FORNITOR"), &b.t("TIPOSTMA"), &b.t("TAB_CLS"), &b.t("TAB_IVA")};
    Selezione_fatturato s;
    s.da = inizio;
    s.a = QDate(2025, 12, 31);
    s.costo = Scelta_costo::Ultimo;
    s.documenti = Documenti_fatturato::Fatture;

    // The floor: the same seeks and line reads, no headers, no writes.
    vorn::bench::Tratto riferimento;
    double somma = 0;
    long lette = 0;
    Tabella &art = b.t("ARTICOLI"), &mov = b.t("FATMOV");
    art.SetOrder(1);
    mov.SetOrder(2);
    for (art.GoTop(); !art.Eof(); art.Skip()) {
        const QString codice = art.GetTrimString("CODICE");
        mov.SetSoftSeek(true);
        mov.Seek(QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' ')) + s.da.toString(u"yyyyMMdd"));
        mov.SetSoftSeek(false);
        for (; !mov.Eof() && mov.GetTrimString("ARTICOLO") == codice; mov.Skip(), ++lette)
            somma += mov.GetDouble("IMPXFAT");
    }
    riferimento.ferma();
    const double ref = riferimento.secondiTratto();
    const FileCallCounts &c_ref = riferimento.chiamate();

    // The floor of the whole walk.
    long lette_intero = 0;
    vorn::bench::Tratto intero;
    const double totale_intero =
        giroIntero(art, mov, b.t("FATTURE"), b.t("CAUSAMAG"), *lavoro_rif.front(), s.da, s.a, lette_intero);
    intero.ferma();
    const double ref_full = intero.secondiTratto();

    vorn::bench::Tratto nostro;
    const Esito_fatturato e = Elabora_fatturato(t, s, *lavoro.front(), nullptr, {});
    nostro.ferma();
    const double ours = nostro.secondiTratto();
    const FileCallCounts &c_ours = nostro.chiamate();
    if (e.articoli != int(articoli) || std::abs(e.totale - somma) > 0.5) {
        std::fprintf(stderr, "mismatch: %d articles, %.2f against %.2f\n", e.articoli, e.totale, somma);
        return 1;
    }
    if (lette_intero != lette || e.totale != totale_intero || !stesseRighe(*lavoro.front(), *lavoro_rif.front())) {
        std::fprintf(stderr, "mismatch of the whole walk's floor: %ld lines, %.2f against %.2f\n", lette_intero,
                     totale_intero, e.totale);
        return 1;
    }
    char intero_campi[200];
    std::snprintf(intero_campi, sizeof intero_campi,
                  " ref_full=%.3f ratio_full=%.2f ref_full_peak_mb=%.1f ref_full_calls_per_line=%.4f", ref_full,
                  ref_full > 0 ? ours / ref_full : 0.0, intero.piccoMb(),
                  lette > 0 ? double(intero.chiamate().total()) / double(lette) : 0.0);
    std::printf("analisi_fatturato: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f articles=%u lines=%ld%s\n", ours, ref,
                ref > 0 ? ours / ref : 0.0, peakMb(), articoli, lette,
                (campiChiamate(c_ours, c_ref, double(lette)) +
                 vorn::bench::campiTratti(nostro, riferimento, double(lette)) + intero_campi)
                    .c_str());
    return 0;
}
