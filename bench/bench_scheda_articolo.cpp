// Article card benchmark: an area made from schema/ with N generated
// articles. Measures
//   - the save of a new article with 30 price lists and 200 side-grid rows
//     (journaled, with the table locks), against the same records appended
//     directly through the table engine;
//   - the building of the card (its widgets and their arrangement, done
//     ahead for the spare the program keeps) against the opening's floor;
//   - the opening of the card from its spare (tables, work copies, reset,
//     show) against opening the same tables through the catalogue;
//   - the load of an article with its 200 side rows into the work copies,
//     against reading the same records through the engine.
//
//   bench_scheda_articolo [articles] [saves] [openings]   (default 100000, 20, 5)
// Output, one line per operation (seconds per operation):
//   NAME: ours=<seconds> ref=<seconds> ratio=<ours/ref> peak_mb=<MB>
//     calls_ours=<n> calls_ref=<n> calls_ratio=<r> kinds_ours=<r/w/l/s/o/y> kinds_ref=<...>
// (file-layer system calls per operation).
#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "masterdata/articoli_mezzi/articolo_archivi.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "misure.h"
#include "platform/table/fields.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

using vorn::bench::chiamateDa;
using vorn::bench::peakMb;
using vorn::bench::sommaChiamate;
using namespace vorn;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double secondi(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void riga(const char *nome, double ours, double ref, const FileCallCounts &c_ours, const FileCallCounts &c_ref,
          int operazioni)
{
    std::printf("%s: ours=%.6f ref=%.6f ratio=%.2f peak_mb=%.1f%s\n", nome, ours, ref, ref > 0 ? ours / ref : 0.0,
                peakMb(), vorn::bench::campiChiamate(c_ours, c_ref, operazioni).c_str());
    std::fflush(stdout);
}

QString Codice(uint32_t i)
{
    return QStringLiteral("A%1").arg(i * 7919u % 1000003u, 7, 10, QLatin1Char('0'));
}

// 200 rows over the grids: 60 customer conditions, 40 supplier costs, 40
// alternatives, 30 components, 20 translations, 10 additional codes.
void Righe(Archivi_articolo &a)
{
    auto righe = [&a](Griglia_articolo g, int n, const std::function<void(Table &, int)> &riempi) {
        Tabella &b = a.buffer(g);
        b.Zap();
        for (int i = 0; i < n; ++i) {
            b.AppendBlank();
            riempi(b, i);
            b.Commit();
        }
    };
    righe(Griglia_articolo::Clienti, 60, [](Table &b, int i) {
        b.ReplaceDouble("MMCC", 10);
        b.ReplaceDouble("SSSS", i + 1);
        b.ReplaceDouble("PREZZO", 10 + i);
        b.ReplaceDouble("SCONTO1", 5);
    });
    righe(Griglia_articolo::Fornitori, 40, [](Table &b, int i) {
        b.ReplaceDouble("MMCC", 40);
        b.ReplaceDouble("SSSS", i + 1);
        b.ReplaceDouble("COSTO", 5 + i);
    });
    righe(Griglia_articolo::Alternativi, 40,
          [](Table &b, int i) { b.ReplaceString("CODICEALT", Codice(uint32_t(i))); });
    righe(Griglia_articolo::Componenti, 30, [](Table &b, int i) {
        b.ReplaceString("CODICECOM", Codice(uint32_t(i + 100)));
        b.ReplaceDouble("QTACOM", 1);
        b.ReplaceDouble("COSTOCOM", 2);
    });
    righe(Griglia_articolo::Traduzioni, 20, [](Table &b, int i) {
        b.ReplaceString("CODLIN", QStringLiteral("L%1").arg(i));
        b.ReplaceString("DESC1", QStringLiteral("Descrizione tradotta"));
    });
    righe(Griglia_articolo::Aggiuntivi, 10,
          [](Table &b, int i) { b.ReplaceString("CODAGG", QStringLiteral("AGG%1").arg(i)); });
}

// Fields a work copy adds to its side table's, as the card creates them.
struct Campo_copia
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};
std::vector<Campo_copia> Campi_copia(Griglia_articolo g)
{
    std::vector<Campo_copia> campi;
    const Descrizione_griglia &d = Griglia(g);
    if (*d.extra)
        campi.push_back({d.extra, 'C', d.larghezza_extra, 0});
    if (g == Griglia_articolo::Alternativi)
        campi.insert(campi.end(), {{"GIACENZA", 'N', 13, 3}, {"PREZZO", 'N', 15, 4}, {"COSTO", 'N', 15, 4}});
    else if (g == Griglia_articolo::Clienti)
        campi.insert(campi.end(), {{"LISTINO", 'N', 2, 0}, {"VARPERC", 'N', 12, 2}, {"VARIMP", 'N', 15, 4}});
    campi.insert(campi.end(), {{"PUNTA", 'N', 6, 0}, {"ELIMINATO", 'N', 1, 0}});
    return campi;
}

Dati_articolo Scheda(const QString &codice)
{
    Dati_articolo s;
    s.articolo.insert(QStringLiteral("CODICE"), codice);
    s.articolo.insert(QStringLiteral("DESC"), QStringLiteral("Articolo del benchmark"));
    s.articolo.insert(QStringLiteral("UNITA_MISU"), QStringLiteral("PZ"));
    for (int n = 1; n <= 30; ++n) {
        auto &m = n <= 7 ? s.articolo : s.listini;
        m.insert(QStringLiteral("PREZZO_") + QString::number(n), QString::number(10 + n) + QStringLiteral(",5"));
        m.insert(QStringLiteral("SCONTOL_") + QString::number(n), QStringLiteral("2"));
        m.insert(QStringLiteral("RICARICO") + QString::number(n), QStringLiteral("30"));
    }
    s.note.insert(QStringLiteral("NOTE_A"), QStringLiteral("Nota"));
    return s;
}

// Apart, so that an instruction count can be taken of it alone.
[[gnu::noinline]] void Apri_scheda()
{
    ui::openForm(FM_GESART);
    FM_GESART->show();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's style, as its main sets it.
    ui::installApplicationStyle();
    // The benchmark's session: creaAreaBench points it at the area.
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t articoli = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    const int salvataggi = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_scheda_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::vector<fs::path> anni;
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, base, {2025}, anni))
        return 1;
    Sessione_corrente().Codice_utente = QStringLiteral("BENCH");
    {
        Tabella t(QStringLiteral("ARTICOLI"));
        Tabella tabm2(QStringLiteral("TABM2"));
        if (!Apri_archivi(true, {&t}, {}, tabm2, false))
            return 1;
        for (uint32_t i = 0; i < articoli; ++i) {
            t.AppendBlank();
            t.ReplaceString("CODICE", Codice(i));
            t.ReplaceString("DESC", QStringLiteral("Articolo di prova %1").arg(i * 31u % articoli));
            t.ReplaceString("CODICEBAR", QStringLiteral("80%1").arg(i, 11, 10, QLatin1Char('0')));
        }
        t.Close();
        Tabella x(QStringLiteral("ARTICOLI"));
        if (!Apri_archivi(true, {&x}, {}, tabm2, true))
            return 1;
        x.Reindex();
    }

    // Save: ours through the card's routine.
    double salva = 0;
    FileCallCounts c_salva, c_salva_ref;
    uint32_t ultimo = 0;
    {
        Archivi_articolo a;
        if (!a.Apri())
            return 1;
        Opzioni_articolo o;
        for (int k = 0; k < salvataggi; ++k) {
            Righe(a);
            Dati_articolo s = Scheda(QStringLiteral("NUOVO%1").arg(k));
            const auto t0 = Clock::now();
            const auto c0 = fileCallCounts();
            if (!Salva_articolo(a, s, o)) {
                std::fprintf(stderr, "salvataggio non riuscito\n");
                return 1;
            }
            salva += secondi(t0, Clock::now());
            sommaChiamate(c_salva, chiamateDa(c0));
            ultimo = s.rec_articolo;
            a.Sblocca_tabelle(true);
        }
    }
    // The floor: the same appends through the engine alone.
    double salva_ref = 0;
    {
        Archivi_articolo a;
        if (!a.Apri())
            return 1;
        for (int k = 0; k < salvataggi; ++k) {
            Righe(a);
            const Dati_articolo s = Scheda(QStringLiteral("MOTORE%1").arg(k));
            const auto t0 = Clock::now();
            const auto c0 = fileCallCounts();
            Tabella &art = a.articoli();
            art.AppendBlank();
            for (auto it = s.articolo.begin(); it != s.articolo.end(); ++it)
                art.Replace(it.key().toStdString(), 0, it.value());
            art.Commit();
            for (Tabella *t : {&a.listini(), &a.note()}) {
                t->AppendBlank();
                t->ReplaceString("CODICE", s.Codice());
                for (auto it = (t == &a.listini() ? s.listini : s.note).begin();
                     it != (t == &a.listini() ? s.listini : s.note).end(); ++it)
                    t->Replace(it.key().toStdString(), 0, it.value());
                t->Commit();
            }
            for (int g = 0; g < kGriglie_articolo; ++g) {
                Tabella &b = a.buffer(Griglia_articolo(g));
                Tabella &l = a.laterale(Griglia_articolo(g));
                for (uint32_t r = 1; r <= b.RecCount(); ++r) {
                    b.Go(r);
                    l.AppendBlank();
                    for (const DbfField &f : l.Fields())
                        if (b.FieldNum(f.name) > 0)
                            l.Replace(f.name, 0, b.GetString(f.name));
                    l.ReplaceString(Griglia(Griglia_articolo(g)).campo, s.Codice());
                    l.Commit();
                }
            }
            salva_ref += secondi(t0, Clock::now());
            sommaChiamate(c_salva_ref, chiamateDa(c0));
            for (Tabella *t : {&a.articoli(), &a.listini(), &a.note()})
                t->Unlock(0);
            for (int g = 0; g < kGriglie_articolo; ++g)
                a.laterale(Griglia_articolo(g)).Unlock(0);
        }
    }
    riga("scheda_articolo_salva_30_listini_200_righe", salva / salvataggi, salva_ref / salvataggi, c_salva, c_salva_ref,
         salvataggi);

    // Opening: the card against its tables through the catalogue. As in the
    // program, the card's spare is built while the program waits (after the
    // menu shows and after each close); its building is timed on its own.
    const int aperture = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    double apri = 0, apri_ref = 0, carica = 0, carica_ref = 0, costruisci = 0;
    FileCallCounts c_apri, c_apri_ref, c_carica, c_carica_ref, c_costruisci;
    QWidget principale;
    ui::uiOptions().mainWindow = &principale;
    ui::spareDelayMs() = 0;
    ui::keepSpare<TFM_GESART>();
    // Round -1 is not counted: the program's first card opens after its menu
    // has loaded Qt's fonts and styles, which this process does only here.
    for (int k = -1; k < aperture; ++k) {
        const bool conta = k >= 0;
        auto t0 = Clock::now();
        auto c0 = fileCallCounts();
        {
            auto *costruita = new TFM_GESART(&principale);
            costruita->arrangeOnce();
            if (conta) {
                costruisci += secondi(t0, Clock::now());
                sommaChiamate(c_costruisci, chiamateDa(c0));
            }
            delete costruita;
        }
        ui::scheduleSpares();
        QApplication::processEvents();
        if (!ui::spareOf<TFM_GESART>()) {
            std::fprintf(stderr, "scheda di riserva non costruita\n");
            return 1;
        }
        t0 = Clock::now();
        c0 = fileCallCounts();
        Apri_scheda();
        if (conta) {
            apri += secondi(t0, Clock::now());
            sommaChiamate(c_apri, chiamateDa(c0));
        }
        t0 = Clock::now();
        c0 = fileCallCounts();
        FM_GESART->Carica_scheda_articolo(ultimo, false);
        if (conta) {
            carica += secondi(t0, Clock::now());
            sommaChiamate(c_carica, chiamateDa(c0));
        }
        FM_GESART->close();
        QApplication::processEvents();

        // The floor opens what the card opens: its tables, the caption
        // tables read at the opening, and the work copies of the grids
        // created empty and opened exclusive.
        t0 = Clock::now();
        c0 = fileCallCounts();
        std::vector<std::unique_ptr<Tabella>> proprie;
        std::vector<Tabella *> tabelle;
        for (const char *n : {"ARTICOLI", "LISTINI", "ARTNOTE", "DEPOSITI", "TAB_MAG", "CLIENTI", "FORNITOR",
                              "ARTDBASE", "ARTFIL", "TAB_FIL", "TAB_DEP", "DESCLIST"})
            proprie.push_back(std::make_unique<Tabella>(QString::fromLatin1(n)));
        const size_t kLaterali = proprie.size();
        for (int g = 0; g < kGriglie_articolo; ++g)
            proprie.push_back(std::make_unique<Tabella>(QString::fromLatin1(Griglia(Griglia_articolo(g)).tabella)));
        for (auto &t : proprie)
            tabelle.push_back(t.get());
        Tabella tabm2(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, tabelle, {}, tabm2, true))
            return 1;
        std::vector<std::unique_ptr<Table>> copie;
        for (int g = 0; g < kGriglie_articolo; ++g) {
            const Table &l = *proprie[kLaterali + size_t(g)];
            auto c = std::make_unique<Table>();
            const fs::path file = fs::path(Sessione_corrente().Area_comune_2.toStdString()) /
                                  ("_R" + std::string(Griglia(Griglia_articolo(g)).buffer) + ".DBF");
            c->CreateNew(file);
            for (int f = 1; f <= l.FieldCount(); ++f)
                c->CreateField(l.FieldName(f), l.FieldType(f), l.FieldWidth(f), l.FieldDecimals(f));
            for (const Campo_copia &e : Campi_copia(Griglia_articolo(g)))
                c->CreateField(QString::fromLatin1(e.nome), e.tipo, e.larghezza, e.decimali);
            c->CreateExec();
            Table::OpenOptions o;
            o.exclusive = true;
            c->Open(file, {}, o);
            copie.push_back(std::move(c));
        }
        if (conta) {
            apri_ref += secondi(t0, Clock::now());
            sommaChiamate(c_apri_ref, chiamateDa(c0));
        }
        // The floor of the load: the article and its companion records, each
        // grid's rows copied into its work copy with the descriptions the
        // grids show (the other article, the supplier or customer), and the
        // products using the article in their formula.
        t0 = Clock::now();
        c0 = fileCallCounts();
        Tabella &art = *proprie[0];
        art.Go(ultimo);
        const QString codice = art.GetString("CODICE");
        const QString chiave = codice.trimmed().toUpper().leftJustified(20, QLatin1Char(' '), true);
        double somma = 0;
        for (size_t c = 1; c <= 8; ++c) {
            if (c == 4 || c == 5 || c == 6)
                continue;
            Tabella &t = *proprie[c];
            t.SetOrder(1);
            if (t.Seek((c == 3 ? QStringLiteral("A") : QString()) + chiave))
                somma += t.RecNo();
        }
        for (int g = 0; g < kGriglie_articolo; ++g) {
            const Griglia_articolo gg = Griglia_articolo(g);
            const Descrizione_griglia &d = Griglia(gg);
            Tabella &l = *proprie[kLaterali + size_t(g)];
            Table &c = *copie[size_t(g)];
            std::vector<std::string> comuni;
            for (const DbfField &f : c.Fields())
                if (l.FieldNum(f.name) > 0)
                    comuni.push_back(f.name);
            const char *altro = gg == Griglia_articolo::Alternativi  ? "CODICEALT"
                                : gg == Griglia_articolo::Componenti ? "CODICECOM"
                                : gg == Griglia_articolo::Confezioni ? "CODICECON"
                                                                     : nullptr;
            Tabella *conti = gg == Griglia_articolo::Fornitori ? proprie[6].get()
                             : gg == Griglia_articolo::Clienti ? proprie[5].get()
                                                               : nullptr;
            l.SetOrder(d.ordine);
            for (bool ok = l.Seek(chiave); ok && !l.Eof() && l.GetTrimString(d.campo) == codice.trimmed(); l.Skip(1)) {
                c.AppendBlank();
                for (const std::string &f : comuni)
                    c.Replace(f, 0, l.GetString(f));
                c.ReplaceLong("PUNTA", l.RecNo());
                if (altro) {
                    art.SetOrder(1);
                    if (art.Seek(l.GetString(altro)))
                        c.ReplaceString("DESC", art.GetTrimString("DESC"));
                } else if (conti) {
                    conti->SetOrder(1);
                    if (conti->Seek(QStringLiteral("%1%2").arg(l.GetInteger("MMCC"), 4).arg(l.GetInteger("SSSS"), 4)))
                        c.ReplaceString("DESC", conti->GetTrimString("RAG_SOC"));
                }
                c.Commit();
            }
        }
        {
            Tabella &com = *proprie[kLaterali + size_t(Griglia_articolo::Componenti)];
            com.SetOrder(2);
            for (bool ok = com.Seek(chiave); ok && !com.Eof() && com.GetTrimString("CODICECOM") == codice.trimmed();
                 com.Skip(1))
                somma += com.RecNo();
        }
        if (conta) {
            carica_ref += secondi(t0, Clock::now());
            sommaChiamate(c_carica_ref, chiamateDa(c0));
        }
        for (auto &c : copie)
            c->Close();
        if (somma < 0)
            std::printf("%f\n", somma);
    }
    riga("scheda_articolo_costruzione", costruisci / aperture, apri_ref / aperture, c_costruisci, c_apri_ref, aperture);
    riga("scheda_articolo_apertura", apri / aperture, apri_ref / aperture, c_apri, c_apri_ref, aperture);
    riga("scheda_articolo_carica_200_righe", carica / aperture, carica_ref / aperture, c_carica, c_carica_ref,
         aperture);
    fs::remove_all(base);
    return 0;
}
