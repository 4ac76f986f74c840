// The cash closing of a busy day (Calcola_chiusura_cassa) and the customer
// order analysis of a year (Calcola_analisi_ordini), each against its floor.
// The area is generated from schema/ in a temporary folder: retail
// movements of one day with their lines (two VAT codes, a transport line
// now and then), and a year of orders over 2,000 articles with a cost. The
// floors read what the runs read (headers by record number or on the date
// index, lines by seek, the fields the computation takes) and write no
// work table. One line each:
//   chiusura_cassa: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> movements=<n> lines=<n> rows=<n>
//   analisi_ordini_anno: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> orders=<n> lines=<n> rows=<n>
// followed by the calls per line of ours and of the floor, and
//   chiusura_cassa_con_copia: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> movements=<n> lines=<n>
// against the floor that also copies the lines into _MOVDET and reads them back.
//
//   bench_chiusura_ordini [movements of the day] [order lines of the year]
//
// Lines with a reference end with ours_peak_mb= and ref_peak_mb= (the memory each side added
// at its peak over what was resident before it) and ours_calls_per_line= and ref_calls_per_line=
// (file-layer calls per line read).

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"
#include "lib/statistiche/analisi/chiusura_cassa.h"
#include "misure.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

constexpr int kArticoli = 2000;
constexpr int kRighe_movimento = 5, kRighe_ordine = 5;
const QDate kGiorno(2025, 6, 12);

const char *kNomi[] = {"ARTICOLI", "ARTVAR",  "CAUSAMAG", "CLIENTI", "MEZZI",    "MEZZITEL",
                       "MOVDET",   "MOVMAG",  "ORDCLI",   "ORDMOVC", "PIACON",   "TAB_AGG",
                       "TAB_CLS",  "TAB_IVA", "TAB_MAG",  "TAB_TPA", "TIPOPROD", "TIPOSTMA"};

QString codice(long n)
{
    return QStringLiteral("ART%1").arg(n % kArticoli, 5, 10, QLatin1Char('0'));
}

struct Area : Tabelle_bench
{
    std::vector<std::unique_ptr<Tabella>> chiusura, ordini;
    long movimenti = 0, ordini_anno = 0;

    Area(const fs::path &radice, long n_movimenti, long righe_ordini)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        Apri({std::begin(kNomi), std::end(kNomi)});
        Tabella &iva = t("TAB_IVA");
        for (const auto &[c, a] : {std::pair{"22", 22.0}, std::pair{"10", 10.0}}) {
            iva.AppendBlank();
            iva.ReplaceString("CODICE", QString::fromLatin1(c));
            iva.ReplaceDouble("ALIQUOTA", a);
            iva.Commit();
        }
        Tabella &cau = t("CAUSAMAG");
        cau.AppendBlank();
        cau.ReplaceString("DESC", QStringLiteral("VENDITA BANCO"));
        cau.ReplaceString("TIPO", QStringLiteral("V"));
        cau.Commit();
        Tabella &tpa = t("TAB_TPA");
        for (const char *c : {"CO", "BA"}) {
            tpa.AppendBlank();
            tpa.ReplaceString("CODICE", QString::fromLatin1(c));
            tpa.ReplaceString("DESC", QString::fromLatin1(c[0] == 'C' ? "CONTANTI" : "BANCOMAT"));
            tpa.Commit();
        }
        Tabella &art = t("ARTICOLI");
        for (long k = 0; k < kArticoli; ++k) {
            art.AppendBlank();
            art.ReplaceString("CODICE", codice(k));
            art.ReplaceString("DESC", QStringLiteral("ARTICOLO %1").arg(k));
            art.ReplaceDouble("COSTO_ULT", double(k % 50 + 1));
            art.ReplaceString("TIPO_PROD", QStringLiteral("P%1").arg(k % 10));
            art.Commit();
        }
        // The day: each movement 4 goods lines of 10,00 + VAT and a
        // transport line of 5,00 every third; its stored totals match.
        Tabella &mm = t("MOVMAG"), &md = t("MOVDET");
        movimenti = n_movimenti;
        for (long n = 1; n <= n_movimenti; ++n) {
            const bool trasporto = n % 3 == 0;
            double timp = 0, tiva = 0;
            for (int r = 0; r < kRighe_movimento; ++r) {
                const bool riga_trasporto = r == kRighe_movimento - 1;
                if (riga_trasporto && !trasporto)
                    continue;
                const bool dieci = r % 2 == 1;
                const double imponibile = riga_trasporto ? 5 : 10;
                md.AppendBlank();
                md.ReplaceDouble("N_REGISTRA", double(n));
                md.ReplaceDate("DATA_REG", kGiorno);
                md.ReplaceString("TIPO", QStringLiteral("A"));
                md.ReplaceString("ARTICOLO", riga_trasporto ? QStringLiteral(".1") : codice(n * 7 + r));
                md.ReplaceString("IVA", QString::fromLatin1(dieci && !riga_trasporto ? "10" : "22"));
                md.ReplaceDouble("QTA", 1);
                md.ReplaceDouble("PREZZO", imponibile);
                md.ReplaceDouble("IMPORTO", imponibile);
                md.Commit();
                timp += imponibile;
                tiva += imponibile * (dieci && !riga_trasporto ? 0.10 : 0.22);
            }
            mm.AppendBlank();
            mm.ReplaceDouble("N_REGISTRA", double(n));
            mm.ReplaceDate("DATA_REG", kGiorno);
            mm.ReplaceString("TIPO", QStringLiteral("V"));
            mm.ReplaceDouble("CAUSALE", 1);
            mm.ReplaceString("TIPOPAGCAS", QString::fromLatin1(n % 2 ? "CO" : "BA"));
            mm.ReplaceDouble("TIMP", timp);
            mm.ReplaceDouble("TIVA", Arrotonda(2, tiva));
            mm.ReplaceDouble("TGEN", Arrotonda(2, timp + tiva));
            mm.Commit();
        }
        // The year of orders: spread over 250 working days.
        Tabella &oc = t("ORDCLI"), &om = t("ORDMOVC");
        ordini_anno = righe_ordini / kRighe_ordine;
        for (long n = 1; n <= ordini_anno; ++n) {
            const QDate data = QDate(2025, 1, 2).addDays(int(n * 360 / (ordini_anno + 1)));
            oc.AppendBlank();
            oc.ReplaceDouble("NUMERO", double(n));
            oc.ReplaceDate("DATA", data);
            oc.ReplaceDouble("MMCC", 1);
            oc.ReplaceDouble("SSSS", double(n % 100 + 1));
            oc.ReplaceDouble("TMER", 250);
            oc.ReplaceDouble("TNET", 250);
            oc.Commit();
            for (int r = 0; r < kRighe_ordine; ++r) {
                om.AppendBlank();
                om.ReplaceDouble("NUMERO", double(n));
                om.ReplaceDate("DATA", data);
                om.ReplaceString("TIPO", QStringLiteral("A"));
                om.ReplaceString("ARTICOLO", codice(n * 11 + r));
                om.ReplaceString("UM", QStringLiteral("PZ"));
                om.ReplaceDouble("QTAORD", double(r % 4 + 1));
                om.ReplaceDouble("IMPNETTO", 50);
                om.Commit();
            }
        }
        for (const auto &x : tabelle)
            x->Unlock(0);
        const QString lavoro = Sessione_corrente().Area_comune_2;
        if (!Crea_tabelle_analisi(Tabelle_chiusura_cassa(), lavoro, chiusura, {&t("MOVDET")}) ||
            !Crea_tabelle_analisi(Tabelle_analisi_ordini(), lavoro, ordini))
            std::exit(1);
    }

    Archivi_chiusura archivi_chiusura()
    {
        return {&t("MOVMAG"), &t("MOVDET"),  &t("CAUSAMAG"),    &t("TAB_IVA"),
                &t("ARTVAR"), &t("TAB_TPA"), chiusura[1].get(), chiusura[2].get()};
    }

    Archivi_ordini archivi_ordini()
    {
        return Archivi_ordini_per_nome([this](const char *nome) { return &t(nome); });
    }
};

// The closing's floor: each header by its record number, its lines by
// seek, the fields the recomputation reads.
long giroChiusura(Area &a)
{
    Tabella &h = a.t("MOVMAG"), &l = a.t("MOVDET");
    l.SetOrder(1);
    long righe = 0;
    double somma = 0;
    for (uint32_t r = 1; r <= uint32_t(a.movimenti); ++r) {
        h.Go(r);
        const int numero = h.GetInteger("N_REGISTRA");
        const QDate data = h.GetDate("DATA_REG");
        somma += h.GetDouble("TGEN") + h.GetDouble("SCONTO1") + h.GetTrimString("TIPOPAGCAS").size();
        if (!l.Seek(QString::number(numero).rightJustified(6) + data.toString(QStringLiteral("yyyyMMdd"))))
            continue;
        for (; !l.Eof() && l.GetInteger("N_REGISTRA") == numero && l.GetDate("DATA_REG") == data; l.Skip()) {
            somma += l.GetDouble("QTA") * l.GetDouble("PREZZO") + l.GetDouble("IMPORTO") +
                     l.GetTrimString("ARTICOLO").size() + l.GetTrimString("IVA").size() + l.GetDouble("SCONTO1");
            ++righe;
        }
    }
    return somma > 0 ? righe : 0;
}

// The closing's floor with the copy its lines take: the reads above, each
// line's record appended to _MOVDET as its bytes with the four values the
// closing stores, and the movement's copied lines read back by record
// number. What it leaves out is the closing's own arithmetic (amounts, the
// VAT split, the check, the row of _MOVXVRC).
long giroChiusuraCopia(Area &a)
{
    Tabella &h = a.t("MOVMAG"), &l = a.t("MOVDET"), &w = *a.chiusura[2];
    if (w.RecCount() > 0)
        w.Zap();
    std::vector<std::pair<int, uint32_t>> campi;
    for (const DbfField &f : l.Fields())
        if (const int n = w.FieldNum(f.name); n > 0)
            campi.emplace_back(n, f.offset);
    l.SetOrder(1);
    long righe = 0;
    double somma = 0;
    for (uint32_t r = 1; r <= uint32_t(a.movimenti); ++r) {
        h.Go(r);
        const int numero = h.GetInteger("N_REGISTRA");
        const QDate data = h.GetDate("DATA_REG");
        somma += h.GetDouble("TGEN") + h.GetDouble("SCONTO1") + h.GetTrimString("TIPOPAGCAS").size();
        const uint32_t primo = w.RecCount() + 1;
        if (!l.Seek(QString::number(numero).rightJustified(6) + data.toString(QStringLiteral("yyyyMMdd"))))
            continue;
        for (; !l.Eof() && l.GetInteger("N_REGISTRA") == numero && l.GetDate("DATA_REG") == data; l.Skip()) {
            const double preiva = l.GetDouble("PREZZO") * 1.22, impiva = l.GetDouble("IMPORTO") * 1.22;
            somma += l.GetTrimString("ARTICOLO").size() + l.GetTrimString("IVA").size();
            w.AppendBlank();
            w.ReplaceFieldsBytes(l.RecordBuffer(), campi);
            w.ReplaceDouble("PREIVA", preiva);
            w.ReplaceDouble("IMPIVA", impiva);
            w.ReplaceLong("TIPOCODICE", 0);
            w.ReplaceLong("TIPOINP", 0);
            w.Commit();
            ++righe;
        }
        for (w.Go(primo); !w.Eof(); w.Skip())
            somma += w.GetDouble("QTA") * w.GetDouble("PREIVA") + w.GetDouble("IMPIVA") +
                     w.GetTrimString("ARTICOLO").size() + w.GetTrimString("UM").size() + w.GetTrimString("IVA").size() +
                     w.GetTrimString("GARANZIA").size() + w.GetDouble("SCONTO1") + w.GetDouble("SCONTO2") +
                     w.GetDouble("SCONTOLIST") + w.GetInteger("TIPOCODICE") + w.GetInteger("TIPOINP");
    }
    return somma > 0 ? righe : 0;
}

// The analysis' floor: the orders of the year on the date index, their
// lines by seek, each line's article by its code.
long giroOrdini(Area &a)
{
    Tabella &h = a.t("ORDCLI"), &l = a.t("ORDMOVC"), &art = a.t("ARTICOLI");
    h.SetOrder(3);
    l.SetOrder(1);
    art.SetOrder(1);
    long righe = 0;
    double somma = 0;
    for (h.GoTop(); !h.Eof(); h.Skip()) {
        const int numero = h.GetInteger("NUMERO");
        const QDate data = h.GetDate("DATA");
        somma += h.GetDouble("TMER");
        if (!l.Seek(QString::number(numero).rightJustified(6) + data.toString(QStringLiteral("yyyyMMdd"))))
            continue;
        for (; !l.Eof() && l.GetInteger("NUMERO") == numero && l.GetDate("DATA") == data; l.Skip()) {
            if (art.Seek(l.GetTrimString("ARTICOLO")))
                somma += art.GetDouble("COSTO_ULT") * l.GetDouble("QTAORD");
            somma += l.GetDouble("IMPNETTO") + l.GetTrimString("UM").size();
            ++righe;
        }
    }
    return somma > 0 ? righe : 0;
}

long righe_lavoro(const std::vector<std::unique_ptr<Tabella>> &lavoro)
{
    long n = 0;
    for (const auto &t : lavoro)
        n += long(t->RecCount());
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long movimenti = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    const long righe_ordini = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 200000;
    if (movimenti <= 0 || righe_ordini < kRighe_ordine) {
        std::fprintf(stderr, "uso: bench_chiusura_ordini [movimenti del giorno] [righe d'ordine dell'anno]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    try {
        Area a(fs::path(temporanea.path().toStdString()) / "area", movimenti, righe_ordini);

        std::vector<uint32_t> record;
        for (uint32_t r = 1; r <= uint32_t(movimenti); ++r)
            record.push_back(r);
        Tratto misura_ours;
        const Esito_chiusura c = Calcola_chiusura_cassa(a.archivi_chiusura(), record, nullptr);
        misura_ours.ferma();
        double ours = misura_ours.secondiTratto();
        FileCallCounts c_ours = misura_ours.chiamate();
        Tratto misura_ref;
        long lette = giroChiusura(a);
        misura_ref.ferma();
        double ref = misura_ref.secondiTratto();
        FileCallCounts c_ref = misura_ref.chiamate();
        if (c.righe != movimenti) {
            std::fprintf(stderr, "chiusura: %d righe di %ld movimenti\n", c.righe, movimenti);
            return 1;
        }
        std::printf("chiusura_cassa: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f movements=%ld lines=%ld rows=%d%s\n",
                    ours, ref, ref > 0 ? ours / ref : 0, peakMb(), movimenti, lette, c.righe,
                    (campiChiamate(c_ours, c_ref, double(lette)) + campiTratti(misura_ours, misura_ref, double(lette)))
                        .c_str());
        misura_ref.riparti();
        giroChiusuraCopia(a);
        misura_ref.ferma();
        const double ref_copia = misura_ref.secondiTratto();
        std::printf("chiusura_cassa_con_copia: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f movements=%ld lines=%ld\n",
                    ours, ref_copia, ref_copia > 0 ? ours / ref_copia : 0, peakMb(), movimenti, lette);

        Opzioni_ordini o;
        o.inizio = QDate(2025, 1, 1);
        o.fine = QDate(2025, 12, 31);
        misura_ours.riparti();
        const Esito_analisi e = Calcola_analisi_ordini(a.archivi_ordini(), a.ordini, o, nullptr);
        misura_ours.ferma();
        ours = misura_ours.secondiTratto();
        c_ours = misura_ours.chiamate();
        if (!e.trovati)
            return 1;
        const long prodotte = righe_lavoro(a.ordini);
        misura_ref.riparti();
        lette = giroOrdini(a);
        misura_ref.ferma();
        ref = misura_ref.secondiTratto();
        c_ref = misura_ref.chiamate();
        std::printf("analisi_ordini_anno: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f orders=%ld lines=%ld rows=%ld%s\n",
                    ours, ref, ref > 0 ? ours / ref : 0, peakMb(), a.ordini_anno, lette, prodotte,
                    (campiChiamate(c_ours, c_ref, double(lette)) + campiTratti(misura_ours, misura_ref, double(lette)))
                        .c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
