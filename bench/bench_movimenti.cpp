// Stock movements through the movement form's own routines
// (Movimento_magazzino): the save and the reload of one movement of many
// lines, and the posting throughput of movements of 20 lines.
//
//   bench_movimenti [lines of the big movement] [folder]
//
// The area is generated from schema/ in a temporary folder (or the folder
// given, emptied first). The reference is the floor: the same table updates
// (MOVDET lines, the article progressives with the last and previous cost
// found on MOVDCOS, the supplier's cost row in FORNALT, the deposit and lot
// rows, the MOVMAG header) made directly through the engine in one process, without
// validation, the save's locks and the shared routines, each line's
// article found by its code (the line entry needs its record), with the
// posting journal's writes a save makes (its lines, marks and in-doubt
// slot, in its format); the rows "_senza_giornale" give the floor without
// them. For the reload, the lines read by a seek and a walk of MOVDET,
// each line's article row found by its code (the load needs its record).
// Lines:
//   movimento_salva: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
//   movimento_salva_senza_giornale: (the same)
//   movimento_carica: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines=<n>
//   movimenti_registrazione: ours=<s> ref=<s> ratio=<r> peak_mb=<MB> lines_per_s=<n> ref_lines_per_s=<n>
//   movimenti_registrazione_senza_giornale: (the same)
// each followed by calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per line).

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "misure.h"
#include "platform/table/osfile.h"
#include "platform/table/table_error.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using vorn::bench::peakMb;

namespace {

constexpr int kArticoli = 2000;
constexpr int kRigheMovimento = 20;

using vorn::bench::chiamateDa;
using vorn::bench::Orologio;
using vorn::bench::secondi;

struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, cau{QStringLiteral("CAUSAMAG")}, dep{QStringLiteral("DEPOSITI")},
        lot{QStringLiteral("ARTLOT")}, mag{QStringLiteral("TAB_MAG")}, iva{QStringLiteral("TAB_IVA")},
        righe{QStringLiteral("MOVDET")}, testate{QStringLiteral("MOVMAG")}, forn{QStringLiteral("FORNALT")};
    int causale = 0;

    explicit Area(const fs::path &radice)
    {
        std::vector<fs::path> anni;
        if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &cau, &dep, &lot, &mag, &iva, &righe, &testate, &forn}, {}, catalogo, true))
            std::exit(1);
        mag.AppendBlank();
        mag.ReplaceString("DEPOSITI", QStringLiteral("S"));
        mag.ReplaceString("GES_LOTTI", QStringLiteral("S"));
        mag.Commit();
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        cau.AppendBlank();
        for (auto [campo, segno] : {std::pair{"TIPO", "C"},
                                    {"CLI_FOR", "F"},
                                    {"CAR_QTA", "+"},
                                    {"GIACENZA", "+"},
                                    {"CAR_VALORE", "+"},
                                    {"CAR_QTA_CO", "+"},
                                    {"COSTO_MED", "S"},
                                    {"COSTO_ULT", "S"}})
            cau.ReplaceString(campo, QString::fromLatin1(segno));
        cau.Commit();
        causale = int(cau.RecNo());
        for (int i = 0; i < kArticoli; ++i) {
            art.AppendBlank();
            art.ReplaceString("CODICE", QStringLiteral("ART-%1").arg(i * 7 + 11, 6, 10, QLatin1Char('0')));
            art.ReplaceString("ALIQUOTA", QStringLiteral("22"));
            art.Commit();
        }
        for (Tabella *t : {&art, &cau, &mag, &iva})
            t->Unlock(0);
    }

    QString codice(long n) const
    {
        return QStringLiteral("ART-%1").arg((n % kArticoli) * 7 + 11, 6, 10, QLatin1Char('0'));
    }
};

void somma(Tabella &t, std::string_view campo, double delta)
{
    t.ReplaceDouble(campo, t.GetDouble(campo) + delta);
}

// The posting journal's writes as a save makes them (the format of
// registrazione.h), without its checks: the journal created and locked, a
// slot of the in-doubt file taken, an announcement before each append and
// the appended record after it, each row's before and after values before
// its commit with the commit mark going out with the next line, then the
// slot freed and the journal removed.
struct Giornale_floor
{
    fs::path cartella;
    fs::path nome;
    OsFile file, sospese;
    uint64_t fine = 0, voci = 0;
    std::string attesa; // the commit mark held back for the next line
    std::map<const Tabella *, std::string> dichiarate;
    std::map<const Tabella *, bool> annunciate;
    int contatore = 0;
    static constexpr uint64_t kNomi = 4096, kBlocchi = 1048576;

    explicit Giornale_floor(const fs::path &c) : cartella(c)
    {
        OsFile f;
        const std::string zeri(size_t(kNomi + 64 * 64), '\0');
        if (!f.create(cartella / "_SOSPREG.DAT") || !f.writeAt(0, zeri.data(), zeri.size()))
            std::exit(1);
    }

    static std::string numero(double v)
    {
        char b[32];
        return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
    }
    static std::string esa(const std::string &v)
    {
        static const char cifre[] = "0123456789ABCDEF";
        std::string r;
        for (unsigned char c : v) {
            r += cifre[c >> 4];
            r += cifre[c & 15];
        }
        return r;
    }
    // A field's value as a before-image item has it: "" blank.
    static std::string valore(const Tabella &t, std::string_view campo, char tipo)
    {
        if (t.IsBlank(campo))
            return {};
        if (tipo == 'D')
            return t.GetDate(campo).toString(QStringLiteral("yyyyMMdd")).toStdString();
        return numero(t.GetDouble(campo));
    }

    void scrivi(std::string riga)
    {
        if (!attesa.empty()) {
            riga.insert(0, attesa);
            attesa.clear();
        }
        if (!file.writeAt(fine, riga.data(), riga.size()))
            std::exit(1);
        fine += riga.size();
    }
    // The table's path, its declaration (with its indexes) put before riga
    // the first time in the journal.
    const std::string &tabella(const Tabella &t, std::string &riga)
    {
        auto [it, nuova] = dichiarate.try_emplace(&t, t.FilePath().string());
        if (nuova) {
            riga += "T\t" + it->second + "\t";
            for (int n = 1; n <= t.IndexCount(); ++n)
                riga += (n > 1 ? "|" : "") + t.IndexFile(n).toStdString();
            riga += '\n';
        }
        return it->second;
    }

    void inizia(int numero_movimento)
    {
        nome = cartella / ("_REGfloor_" + std::to_string(++contatore) + ".JRN");
        if (!file.create(nome) || !file.tryLock(0, 1, true) || !sospese.open(cartella / "_SOSPREG.DAT", true) ||
            !sospese.tryLock(kBlocchi, 1, true))
            std::exit(1);
        char slot[64] = {};
        std::snprintf(slot, sizeof slot, "%s", nome.filename().string().c_str());
        const uint32_t aperta[6] = {4, 0, 0, 0, 0, 0};
        sospese.writeAt(kNomi, slot, sizeof slot);
        sospese.writeAt(0, aperta, sizeof aperta);
        scrivi("H\tMovimento n\u00b0 " + std::to_string(numero_movimento) + " del 10.03.2025\nS\t0\n");
    }

    // AppendBlank between its announcement and its record.
    void accoda(Tabella &t)
    {
        std::string riga;
        const std::string &p = tabella(t, riga);
        if (!annunciate[&t]) {
            riga += "P\t" + p + "\t" + std::to_string(t.RecCount()) + "\n";
            scrivi(riga);
            riga.clear();
            ++voci;
        }
        t.AppendBlank();
        const std::string r = std::to_string(t.RecNo());
        scrivi(riga + "A\t" + p + "\t" + r + "\nP\t" + p + "\t" + r + "\n");
        voci += 2;
        annunciate[&t] = true;
    }

    // The row write's line, before its commit (items without the tab
    // before the first); its mark after the commit.
    void scrittura(const Tabella &t, const std::string &items)
    {
        std::string riga;
        const std::string &p = tabella(t, riga);
        scrivi(riga + "W\t" + p + "\t" + std::to_string(t.RecNo()) + "\t" + items + "\n");
    }
    void scritta() { attesa = "C\t" + std::to_string(voci++) + "\n"; }

    void termina()
    {
        if (!attesa.empty())
            scrivi({});
        const uint32_t libero = 0;
        sospese.writeAt(0, &libero, sizeof libero);
        sospese.unlock(kBlocchi, 1);
        sospese.close();
        removeFile(nome);
        file.close();
        fine = voci = 0;
        dichiarate.clear();
        annunciate.clear();
    }
};

// Items of a row write.
std::string voce_delta(std::string_view campo, double prima, double dopo)
{
    return "D " + std::string(campo) + " " + Giornale_floor::numero(prima) + " " + Giornale_floor::numero(dopo);
}
std::string voce_valore(std::string_view campo, char tipo, const std::string &prima, const std::string &dopo)
{
    return "V " + std::string(campo) + " " + tipo + " " + Giornale_floor::esa(prima) + " " + Giornale_floor::esa(dopo);
}

// The floor: one movement of righe lines written straight to the tables,
// with the posting journal's writes when g is given.
void movimentoDiretto(Area &a, int numero, long prima, long righe, Giornale_floor *g = nullptr)
{
    const QDate data(2025, 3, 10);
    if (g)
        g->inizia(numero);
    for (long i = 0; i < righe; ++i) {
        const long n = prima + i;
        const QString codice = a.codice(n);
        const double qta = double(1 + n % 9), prezzo = double(5 + n % 40);
        // The line's article is found by its code, as the line entry does.
        if (!a.art.Seek(codice))
            std::exit(1);
        const uint32_t r = a.art.RecNo();
        if (g)
            g->accoda(a.righe);
        else
            a.righe.AppendBlank();
        a.righe.ReplaceDouble("N_REGISTRA", numero);
        a.righe.ReplaceDate("DATA_REG", data);
        a.righe.ReplaceDouble("CAUSALE", a.causale);
        a.righe.ReplaceString("TIPO", QStringLiteral("A"));
        a.righe.ReplaceString("ARTICOLO", codice);
        a.righe.ReplaceDouble("QTA", qta);
        a.righe.ReplaceDouble("PREZZO", prezzo);
        a.righe.ReplaceDouble("IMPORTO", qta * prezzo);
        a.righe.ReplaceString("TIPOMOV", QStringLiteral("C"));
        a.righe.ReplaceDate("DATACOS", data);
        a.righe.ReplaceDouble("COSTONET", prezzo);
        a.righe.ReplaceDouble("MMCC", 40);
        a.righe.ReplaceDouble("SSSS", 3);
        a.righe.Commit();
        a.righe.Unlock(0);
        // The last two loads of the article, newest first, on MOVDCOS.
        const QString costi = QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' ')) + QLatin1Char('C');
        a.righe.SetOrder(4);
        a.righe.SetScope(costi, costi);
        double costo[2] = {0, 0};
        QDate data_costo[2];
        int trovati = 0;
        for (a.righe.GoBottom(); trovati < 2 && !a.righe.Eof() && !a.righe.Bof(); a.righe.Skip(-1)) {
            costo[trovati] = a.righe.GetDouble("COSTONET");
            data_costo[trovati++] = a.righe.GetDate("DATACOS");
        }
        a.righe.ClearScope();
        a.righe.SetOrder(0);
        a.art.Rlock(r);
        a.art.Go(r);
        constexpr std::pair<const char *, char> ultimi[] = {
            {"COSTO_ULT", 'N'}, {"DATA_U_COS", 'D'}, {"COSTO_OLD", 'N'}, {"DATA_C_OLD", 'D'}};
        std::string prima_art[4];
        const double progressivi[4] = {a.art.GetDouble("PRO_CAR_QU"), a.art.GetDouble("GIACENZA"),
                                       a.art.GetDouble("PRO_CAR_VA"), a.art.GetDouble("PRO_CAR_QC")};
        if (g)
            for (int k = 0; k < 4; ++k)
                prima_art[k] = Giornale_floor::valore(a.art, ultimi[k].first, ultimi[k].second);
        somma(a.art, "PRO_CAR_QU", qta);
        somma(a.art, "GIACENZA", qta);
        somma(a.art, "PRO_CAR_VA", qta * prezzo);
        somma(a.art, "PRO_CAR_QC", qta);
        a.art.ReplaceDouble("COSTO_ULT", costo[0]);
        a.art.ReplaceDate("DATA_U_COS", data_costo[0]);
        a.art.ReplaceDouble("COSTO_OLD", costo[1]);
        a.art.ReplaceDate("DATA_C_OLD", data_costo[1]);
        if (g) {
            // The line a save journals for the row, its average cost item
            // with it.
            std::string items = voce_delta("PRO_CAR_QU", progressivi[0], progressivi[0] + qta) + "\t" +
                                voce_delta("GIACENZA", progressivi[1], progressivi[1] + qta) + "\t" +
                                voce_delta("PRO_CAR_VA", progressivi[2], progressivi[2] + qta * prezzo) + "\t" +
                                voce_delta("PRO_CAR_QC", progressivi[3], progressivi[3] + qta) +
                                "\tR COS_MED_PO MEDIA ";
            for (int k = 0; k < 4; ++k)
                items += "\t" + voce_valore(ultimi[k].first, ultimi[k].second, prima_art[k],
                                            Giornale_floor::valore(a.art, ultimi[k].first, ultimi[k].second));
            g->scrittura(a.art, items);
        }
        a.art.Commit();
        if (g)
            g->scritta();
        a.art.Unlock(r);
        // The supplier's cost row of the article.
        if (!a.forn.Seek(codice.leftJustified(20, QLatin1Char(' ')) + Numero_con_spazi(40, 4) +
                         Numero_con_spazi(3, 4))) {
            a.forn.AppendBlank();
            a.forn.ReplaceString("ARTICOLO", codice);
            a.forn.ReplaceDouble("MMCC", 40);
            a.forn.ReplaceDouble("SSSS", 3);
        } else {
            a.forn.Rlock(a.forn.RecNo());
        }
        constexpr std::pair<const char *, char> costi_forn[] = {{"COSTO", 'N'},   {"COSTOLORDO", 'N'},
                                                                {"SCONTO1", 'N'}, {"SCONTO2", 'N'},
                                                                {"SCONTO3", 'N'}, {"DATA_U_COS", 'D'}};
        std::string prima_forn[6];
        if (g)
            for (int k = 0; k < 6; ++k)
                prima_forn[k] = Giornale_floor::valore(a.forn, costi_forn[k].first, costi_forn[k].second);
        a.forn.ReplaceDouble("COSTO", costo[0]);
        a.forn.ReplaceDouble("COSTOLORDO", prezzo);
        a.forn.ReplaceDate("DATA_U_COS", data_costo[0]);
        if (g) {
            // A save writes the discounts too.
            for (const char *sconto : {"SCONTO1", "SCONTO2", "SCONTO3"})
                a.forn.ReplaceDouble(sconto, 0);
            std::string items;
            for (int k = 0; k < 6; ++k)
                items += (k ? "\t" : "") +
                         voce_valore(costi_forn[k].first, costi_forn[k].second, prima_forn[k],
                                     Giornale_floor::valore(a.forn, costi_forn[k].first, costi_forn[k].second));
            g->scrittura(a.forn, items);
        }
        a.forn.Commit();
        if (g)
            g->scritta();
        a.forn.Unlock(0);
        const QString k = QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' '));
        if (!a.dep.Seek(k)) {
            a.dep.AppendBlank();
            a.dep.ReplaceString("TIPO", QStringLiteral("A"));
            a.dep.ReplaceString("CODICE", codice);
            a.dep.Commit();
            a.dep.Unlock(0);
        }
        a.dep.Rlock(a.dep.RecNo());
        const double qta1 = a.dep.GetDouble("QTA1");
        somma(a.dep, "QTA1", qta);
        if (g)
            g->scrittura(a.dep, voce_delta("QTA1", qta1, qta1 + qta));
        a.dep.Commit();
        if (g)
            g->scritta();
        a.dep.Unlock(0);
    }
    if (g)
        g->accoda(a.testate);
    else
        a.testate.AppendBlank();
    a.testate.ReplaceDouble("N_REGISTRA", numero);
    a.testate.ReplaceDate("DATA_REG", data);
    a.testate.Commit();
    a.testate.Unlock(0);
    if (g)
        g->termina();
}

bool movimentoNostro(Movimento_magazzino &m, const Area &a, long prima, long righe)
{
    m.Nuovo();
    if (!m.Applica_causale(a.causale, false))
        return false;
    m.testata.data = QDate(2025, 3, 10);
    m.testata.mmcc = 40;
    m.testata.ssss = 3;
    m.testata.dep_entra = 1;
    static int documento = 0;
    m.testata.n_document = ++documento;
    m.testata.data_doc = QDate(2025, 3, 10);
    for (long i = 0; i < righe; ++i) {
        const long n = prima + i;
        Nuova_riga_movimento r;
        r.articolo = a.codice(n);
        r.qta = double(1 + n % 9);
        r.prezzo = double(5 + n % 40);
        if (!m.Aggiungi_riga(r))
            return false;
    }
    return m.Salva();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const long righe = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 500;
    if (righe <= 0) {
        std::fprintf(stderr, "uso: bench_movimenti [righe] [cartella]\n");
        return 2;
    }
    QTemporaryDir temporanea;
    fs::path radice = argc > 2 ? fs::path(argv[2]) : fs::path(temporanea.path().toStdString());
    if (argc > 2) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        const long totale = std::max<long>(righe * 4, kRigheMovimento);
        double salva = 0, carica = 0, flusso = 0;
        FileCallCounts c_salva, c_carica, c_flusso, c_salva_rif, c_carica_rif, c_flusso_rif;
        {
            Area a(radice / "nostro");
            Movimento_magazzino m;
            if (!m.Apri())
                return 1;
            auto t = Orologio::now();
            auto c = fileCallCounts();
            if (!movimentoNostro(m, a, 0, righe))
                return 1;
            salva = secondi(t);
            c_salva = chiamateDa(c);
            m.Nuovo();
            t = Orologio::now();
            c = fileCallCounts();
            if (!m.Carica(1, QDate(2025, 3, 10), false) || m.Righe_vive() != righe)
                return 1;
            carica = secondi(t);
            c_carica = chiamateDa(c);
            t = Orologio::now();
            c = fileCallCounts();
            for (long n = 0; n < totale; n += kRigheMovimento)
                if (!movimentoNostro(m, a, n, kRigheMovimento))
                    return 1;
            flusso = secondi(t);
            c_flusso = chiamateDa(c);
        }
        double salva_rif = 0, carica_rif = 0, flusso_rif = 0;
        {
            Area a(radice / "motore");
            a.art.SetOrder(1);
            a.dep.SetOrder(1);
            a.forn.SetOrder(1);
            auto t = Orologio::now();
            auto c = fileCallCounts();
            movimentoDiretto(a, 1, 0, righe);
            salva_rif = secondi(t);
            c_salva_rif = chiamateDa(c);
            t = Orologio::now();
            c = fileCallCounts();
            a.righe.SetOrder(1);
            a.righe.SetSoftSeek(true);
            a.righe.Seek(Numero_con_spazi(1, 6) + QStringLiteral("20250310"));
            long lette = 0, trovati = 0;
            double somma_qta = 0;
            // Each line's article row, as the load finds it by code.
            for (; !a.righe.Eof() && a.righe.GetLong("N_REGISTRA") == 1; a.righe.Skip(1)) {
                somma_qta += a.righe.GetDouble("QTA");
                if (a.art.Seek(a.righe.GetTrimString("ARTICOLO")))
                    ++trovati;
                ++lette;
            }
            carica_rif = secondi(t);
            c_carica_rif = chiamateDa(c);
            if (lette != righe || trovati != righe || somma_qta <= 0)
                return 1;
            t = Orologio::now();
            c = fileCallCounts();
            int numero = 2;
            for (long n = 0; n < totale; n += kRigheMovimento)
                movimentoDiretto(a, numero++, n, kRigheMovimento);
            flusso_rif = secondi(t);
            c_flusso_rif = chiamateDa(c);
        }
        // The floor again with the posting journal's writes, on an area of
        // its own in the same state.
        double salva_gio = 0, flusso_gio = 0;
        FileCallCounts c_salva_gio, c_flusso_gio;
        {
            Area a(radice / "giornale");
            a.art.SetOrder(1);
            a.dep.SetOrder(1);
            a.forn.SetOrder(1);
            Giornale_floor g(a.righe.FilePath().parent_path());
            auto t = Orologio::now();
            auto c = fileCallCounts();
            movimentoDiretto(a, 1, 0, righe, &g);
            salva_gio = secondi(t);
            c_salva_gio = chiamateDa(c);
            t = Orologio::now();
            c = fileCallCounts();
            int numero = 2;
            for (long n = 0; n < totale; n += kRigheMovimento)
                movimentoDiretto(a, numero++, n, kRigheMovimento, &g);
            flusso_gio = secondi(t);
            c_flusso_gio = chiamateDa(c);
        }
        using vorn::bench::campiChiamate;
        std::printf("movimento_salva: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", salva, salva_gio,
                    salva / salva_gio, peakMb(), righe, campiChiamate(c_salva, c_salva_gio, double(righe)).c_str());
        std::printf("movimento_salva_senza_giornale: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", salva,
                    salva_rif, salva / salva_rif, peakMb(), righe,
                    campiChiamate(c_salva, c_salva_rif, double(righe)).c_str());
        std::printf("movimento_carica: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines=%ld%s\n", carica, carica_rif,
                    carica / carica_rif, peakMb(), righe, campiChiamate(c_carica, c_carica_rif, double(righe)).c_str());
        std::printf("movimenti_registrazione: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f lines_per_s=%.0f "
                    "ref_lines_per_s=%.0f%s\n",
                    flusso, flusso_gio, flusso / flusso_gio, peakMb(), double(totale) / flusso,
                    double(totale) / flusso_gio, campiChiamate(c_flusso, c_flusso_gio, double(totale)).c_str());
        std::printf("movimenti_registrazione_senza_giornale: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f "
                    "lines_per_s=%.0f ref_lines_per_s=%.0f%s\n",
                    flusso, flusso_rif, flusso / flusso_rif, peakMb(), double(totale) / flusso,
                    double(totale) / flusso_rif, campiChiamate(c_flusso, c_flusso_rif, double(totale)).c_str());
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
