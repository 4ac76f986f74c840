// The article import from a spreadsheet: a workbook of N rows (code,
// description with a variant after "|", list price, unit of measure and
// list 8) read whole, mapped and imported into an empty ARTICOLI/LISTINI
// in one posting bracket, the tables held exclusive; then the same sheet again,
// every row an update. The floor does the same writes bare: the sheet read,
// then the records appended (or sought and rewritten) through the table
// engine with its indexes and flushed, no bracket, no locks, no conversion
// rules.
//
//   bench_import_articoli [rows] [depth]
//
// Each installation's data folder stands at least depth characters deep
// (60 by default), as a real installation's does: the journal's lines carry
// the table's path.
//
// Two lines, with peak memory and the file-layer calls per row:
//   import_articoli_nuovi: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> ...
//   import_articoli_aggiornati: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> ...

#include "area_bench.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/scambio/import_articoli.h"
#include "misure.h"
#include "platform/ui/scripted_services.h"
#include "platform/xlsx/sheet_reader.h"
#include "platform/xlsx/workbook.h"

#include <QCoreApplication>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using vorn::bench::campiChiamate;
using vorn::bench::chiamateDa;
using vorn::bench::Orologio;
using vorn::bench::peakMb;
using vorn::bench::secondi;

namespace {

// The mapping the user types: A code, B description, C list price, D unit,
// E list 8.
std::vector<Campo_importazione> mappatura(const xlsx::SheetBlock &foglio, Tabella &articoli, Tabella &listini,
                                          Tabella &artnote, Tabella &tabm1)
{
    std::vector<Campo_importazione> r =
        Righe_importazione(Interruttori_importazione(0), &articoli, &listini, &artnote, nullptr, tabm1);
    for (Campo_importazione &c : r) {
        const QString l = c.quale == Campo_importazione::Articoli && c.nome == u"CODICE"       ? QStringLiteral("A")
                          : c.quale == Campo_importazione::Articoli && c.nome == u"DESC"       ? QStringLiteral("B")
                          : c.quale == Campo_importazione::Articoli && c.nome == u"PREZZO_1"   ? QStringLiteral("C")
                          : c.quale == Campo_importazione::Articoli && c.nome == u"UNITA_MISU" ? QStringLiteral("D")
                          : c.quale == Campo_importazione::Listini && c.nome == u"PREZZO_8"    ? QStringLiteral("E")
                                                                                               : QString();
        if (!l.isEmpty())
            Imposta_colonna(c, l, foglio, 2);
    }
    return r;
}

struct Misura
{
    double secondi = 0;
    FileCallCounts chiamate{};
};

// Ours: the sheet read, mapped and imported.
bool nostro(const QString &file, Esito_importazione &esito, Misura &m)
{
    const FileCallCounts prima = fileCallCounts();
    const auto t0 = Orologio::now();
    xlsx::SheetBlock foglio;
    QString errore;
    if (!xlsx::readSheet(file, foglio, &errore)) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return false;
    }
    Tabella articoli(QStringLiteral("ARTICOLI")), listini(QStringLiteral("LISTINI")),
        artnote(QStringLiteral("ARTNOTE")), tabm1(QStringLiteral("TABM1")), tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&articoli, &listini, &artnote, &tabm1}, {}, tabm2, true))
        return false;
    const std::vector<Campo_importazione> campi = mappatura(foglio, articoli, listini, artnote, tabm1);
    if (!Importa_articoli({&articoli, &listini, &artnote, nullptr}, {.tipo = 0, .riga = 2}, foglio, campi, esito)) {
        std::fprintf(stderr, "%s\n", qPrintable(esito.errore));
        return false;
    }
    m.secondi = secondi(t0);
    m.chiamate = chiamateDa(prima);
    return true;
}

// The floor: the same sheet read, the same records written bare.
bool pavimento(const QString &file, bool aggiorna, Misura &m)
{
    const FileCallCounts prima = fileCallCounts();
    const auto t0 = Orologio::now();
    xlsx::SheetBlock foglio;
    if (!xlsx::readSheet(file, foglio))
        return false;
    Tabella articoli(QStringLiteral("ARTICOLI")), listini(QStringLiteral("LISTINI")), tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(true, {&articoli, &listini}, {}, tabm2, true))
        return false;
    articoli.SetOrder(1);
    listini.SetOrder(1);
    for (int r = 2; r <= foglio.rows; ++r) {
        const QString codice = foglio.at(r, 1).asText().trimmed().toUpper();
        if (!aggiorna || !articoli.Seek(codice.leftJustified(20, u' ')))
            articoli.AppendBlank();
        articoli.ReplaceString("CODICE", codice);
        articoli.ReplaceString("DESC", foglio.at(r, 2).asText().section(u'|', 0, 0).trimmed().toUpper());
        articoli.ReplaceDouble("PREZZO_1", foglio.at(r, 3).asNumber());
        articoli.ReplaceString("UNITA_MISU", foglio.at(r, 4).asText());
        articoli.Commit();
        if (!aggiorna || !listini.Seek(codice.leftJustified(20, u' ')))
            listini.AppendBlank();
        listini.ReplaceString("CODICE", codice);
        listini.ReplaceDouble("PREZZO_8", foglio.at(r, 5).asNumber());
        listini.Commit();
    }
    // What the exclusive opens keep in memory reaches the files, as the
    // import's bracket writes it before its journal goes.
    articoli.Flush();
    listini.Flush();
    m.secondi = secondi(t0);
    m.chiamate = chiamateDa(prima);
    return true;
}

// An installation under radice whose data folder (the current area) is at
// least profondita characters long: a folder of the right length between.
bool areaProfonda(const fs::path &radice, size_t profondita, std::vector<fs::path> &anni)
{
    if (!vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
        return false;
    const size_t lunga = anni.back().string().size();
    if (lunga >= profondita)
        return true;
    fs::remove_all(radice);
    std::string nome = "Gestionale_magazzino_sede";
    nome.resize(std::max<size_t>(1, profondita - lunga - 1), '_');
    return vorn::bench::creaAreaBench(VORN_SCHEMA_DIR, radice / nome, {2025}, anni) &&
           anni.back().string().size() >= profondita;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ui::ScriptedServices servizi;
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const int righe = argc > 1 ? std::atoi(argv[1]) : 100000;
    const size_t profondita = argc > 2 ? size_t(std::max(1, std::atoi(argv[2]))) : 60;
    const fs::path base = fs::temp_directory_path() / ("vorn_bench_impart_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);

    const QString file = QString::fromStdString((base / "articoli.xlsx").string());
    {
        xlsx::Workbook libro;
        xlsx::Sheet &s = libro.addSheet(QStringLiteral("Articoli"));
        s.setRow(1, 1,
                 {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Prezzo"),
                  QStringLiteral("UM"), QStringLiteral("Listino 8")});
        for (int i = 0; i < righe; ++i)
            s.setRow(i + 2, 1,
                     {QStringLiteral("IMP%1").arg(i * 7919 % righe, 7, 10, QLatin1Char('0')),
                      QStringLiteral("Articolo importato %1|variante").arg(i), 10.0 + (i % 1000) * 0.25,
                      QStringLiteral("PZ"), 12.5 + (i % 100)});
        QString errore;
        if (!libro.saveXlsx(file, &errore)) {
            std::fprintf(stderr, "%s\n", qPrintable(errore));
            return 1;
        }
    }

    // Ours and the floor each in an installation of its own.
    std::vector<fs::path> anni;
    Misura nuovi, aggiornati, rif_nuovi, rif_aggiornati;
    Esito_importazione e1, e2;
    if (!areaProfonda(base / "nostra", profondita, anni) || !nostro(file, e1, nuovi) || !nostro(file, e2, aggiornati))
        return 1;
    const size_t cartella = anni.back().string().size();
    if (e1.articoli_nuovi != righe || e2.articoli_aggiornati != righe) {
        std::fprintf(stderr, "righe diverse: nuovi %d, aggiornati %d\n", e1.articoli_nuovi, e2.articoli_aggiornati);
        return 1;
    }
    if (!areaProfonda(base / "pavimento", profondita, anni) || !pavimento(file, false, rif_nuovi) ||
        !pavimento(file, true, rif_aggiornati))
        return 1;
    std::printf("import_articoli_nuovi: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f rows=%d folder_chars=%zu %s\n",
                nuovi.secondi, rif_nuovi.secondi, nuovi.secondi / rif_nuovi.secondi, peakMb(), righe, cartella,
                campiChiamate(nuovi.chiamate, rif_nuovi.chiamate, righe).c_str());
    std::printf("import_articoli_aggiornati: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f rows=%d folder_chars=%zu %s\n",
                aggiornati.secondi, rif_aggiornati.secondi, aggiornati.secondi / rif_aggiornati.secondi, peakMb(),
                righe, cartella, campiChiamate(aggiornati.chiamate, rif_aggiornati.chiamate, righe).c_str());
    fs::remove_all(base);
    return 0;
}
