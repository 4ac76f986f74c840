// The frames' own cost: a list-and-print form and a batch-job form opened
// (created, shown with their tables, closed) and run once each over a
// generated area, each against its floor, the same table and SQL operations
// made directly:
//   - list opening: the company table opened through the catalogue, closed;
//   - list run (F10 to the grid over every article): the same bound
//     statement opened and its fields read into rows;
//   - batch opening: the master table opened through the catalogue, closed;
//   - batch run (restore of the committed quantity): the same statement, the
//     table locked whole, walked in natural order and each changed record
//     written and committed, without the posting bracket's journal.
//
//   bench_lavori [articles] [order lines] [openings] [folder]
//
// Lines (NAME: ours ref ratio peak_mb, then the sizes and the file-layer
// calls per article of the runs):
//   lista_apertura / lista_esecuzione / lavoro_apertura / lavoro_esecuzione

#include "area_bench.h"
#include "batch/u_seordcagimar.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "misure.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/lista_stampa.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

namespace fs = std::filesystem;
using namespace vorn;
using namespace vorn::bench;

namespace {

// ?1 is the start code. Form and floor both run this text, so their times differ by the form's own
// work and not by the query.
const char *const kElenco = "SELECT CODICE, DESC, GIACENZA, IMPEGNATO FROM ARTICOLI WHERE CODICE>=?1 ORDER BY CODICE";
// Sums what is still to deliver per article. A line with 10 ordered and 4 delivered adds 6; one
// delivered in full is filtered out, so an article with no open line has no row at all.
const char *const kResidui = "SELECT ARTICOLO AS CODICE, SUM(QTAORD-QTACONS) AS TOTALE FROM ORDMOVC "
                             "WHERE (TIPO='A') AND (QTAORD>QTACONS) AND (QTAORD>0) GROUP BY 1 ORDER BY 1";

// Seven padded digits, 42 giving ART0000042. The limit of 9999999 articles in main keeps every
// code at that width, so text order is number order.
QString codiceArticolo(long n)
{
    return QStringLiteral("ART%1").arg(n, 7, 10, QLatin1Char('0'));
}

// A list of the articles from a code on, to the grid.
class Lista_articoli : public Lista_stampa
{
public:
    Lista_articoli()
        : Lista_stampa(nullptr,
                       {.nome = QStringLiteral("FM_BENCH"),
                        .titolo = QStringLiteral(" Lista Articoli"),
                        .esegui = QStringLiteral(" F10 - Visualizza")},
                       {.modello = QStringLiteral("Articoli - Lista.RTM"),
                        .stampa = QStringLiteral(" F9 - Stampa"),
                        .attesa = QStringLiteral(" Selezione Articoli in corso ...")})
    {
        ED_DA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_DA"), 20);
        Riga(QStringLiteral("Dal codice"), {ED_DA, Image4});
        // The field names must be the ones kElenco selects.
        std::vector<ui::GridColumn> colonne{
            Colonna_lista(QStringLiteral("DBG_LIS"), "CODICE", QStringLiteral("Codice"), 0, 'C', 120),
            Colonna_lista(QStringLiteral("DBG_LIS"), "DESC", QStringLiteral("Descrizione"), 0, 'C', 300),
            Colonna_lista(QStringLiteral("DBG_LIS"), "GIACENZA", QStringLiteral("Giacenza"), 0, 'N', 80),
            Colonna_lista(QStringLiteral("DBG_LIS"), "IMPEGNATO", QStringLiteral("Impegnato"), 0, 'N', 80)};
        QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
        auto lista = std::make_unique<Lista_selezione>(v->parentWidget(), QStringLiteral("DBG_LIS"), std::move(colonne),
                                                       std::vector<ui::GridBand>{});
        // The grid goes into the layout before the move below, which leaves lista null.
        v->addWidget(lista->griglia);
        Imposta_griglia(std::move(lista), v->parentWidget());
    }
    // The catalogue is local and opened anew at every showing, as apreTabella does for the floor.
    // A failed opening returns false before the variables are cleared.
    bool formShow() override
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&Ditta()}, {}, catalogo, true))
            return false;
        Azzera_variabili();
        return true;
    }
    QWidget *Primo_campo() const override { return ED_DA; }
    // The typed code travels as a bound value in the position of ?1 and is never spliced into the
    // text, so a quote in it stays plain data.
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override
    {
        sql = QString::fromLatin1(kElenco);
        valori = {SqlValue::text(ED_DA->text().toStdString())};
    }
    std::vector<std::pair<QString, QString>> Etichette() const override { return {}; }
    // Null until the constructor's body creates it, and Primo_campo returns null until then.
    ui::CodeEdit *ED_DA = nullptr;
};

struct Area
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella art{QStringLiteral("ARTICOLI")}, ordmovc{QStringLiteral("ORDMOVC")}, ditta{QStringLiteral("DITTA")};
    long articoli;

    // Builds the whole area before anything is timed and ends the process if it cannot be made or
    // opened. The three tables then stay open for as long as the object lives, beside the forms'
    // own.
    Area(const fs::path &radice, long n_articoli, long righe) : articoli(n_articoli)
    {
        std::vector<fs::path> anni;
        if (!creaAreaBench(VORN_SCHEMA_DIR, radice, {2025}, anni))
            std::exit(1);
        if (!Apri_archivi(false, {&art, &ordmovc, &ditta}, {}, catalogo, true))
            std::exit(1);
        for (long k = 0; k < n_articoli; ++k) {
            art.AppendBlank();
            art.ReplaceString("CODICE", codiceArticolo(k));
            art.ReplaceString("DESC", QStringLiteral("Articolo di prova %1").arg(k));
            art.ReplaceDouble("GIACENZA", double(k % 17));
            art.Commit();
        }
        // One article in four has open lines; one line in three is delivered.
        for (long r = 0; r < righe; ++r) {
            ordmovc.AppendBlank();
            ordmovc.ReplaceDouble("NUMERO", double(r / 10 + 1));
            ordmovc.ReplaceDouble("DETTAGLIO", double(r % 10 + 1));
            ordmovc.ReplaceString("TIPO", QStringLiteral("A"));
            // With 100000 articles the step of four reaches 25000 of them, so a million lines give
            // 40 to each. Since n_articoli is the divisor, it must not be zero; main checks that.
            ordmovc.ReplaceString("ARTICOLO", codiceArticolo((r * 4) % n_articoli));
            ordmovc.ReplaceDouble("QTAORD", 10);
            // Delivered lines drop out of kResidui and the others leave 6. By default article 0
            // has 14 delivered and 26 open lines, a committed quantity of 156.
            ordmovc.ReplaceDouble("QTACONS", r % 3 == 0 ? 10 : 4);
            ordmovc.Commit();
        }
        // Adds a row just when the table is empty, so one already there is kept.
        if (ditta.RecCount() == 0) {
            ditta.AppendBlank();
            ditta.ReplaceString("DI_RAGIONE", QStringLiteral("BENCH SRL"));
            ditta.Commit();
        }
        // Locks left by the appends would stand in the way of the batch run, which takes the whole
        // article table.
        for (Tabella *t : {&art, &ordmovc, &ditta})
            t->Unlock(0);
    }
    // Every committed quantity stale again (not timed).
    void sporca()
    {
        // Open lines leave 6 each, so every right total is a multiple of 6 and 999 never is one.
        // Each record therefore has to be rewritten, articles without orders going back to 0, and
        // form and floor start from the same work.
        art.Flock();
        for (art.GoTop(); !art.Eof(); art.Skip(1)) {
            art.ReplaceDouble("IMPEGNATO", 999);
            art.Commit();
        }
        art.Unlock(0);
    }
    double somma_impegnato()
    {
        // The form writes through its own table object, so this one is refreshed before its values
        // are read back.
        art.Refresh();
        double s = 0;
        for (art.GoTop(); !art.Eof(); art.Skip(1))
            s += art.GetDouble("IMPEGNATO");
        return s;
    }
};

// The floor of the restore: the statement into memory, the table locked
// whole, walked, each changed record written.
bool ripristinoDiretto(Area &a)
{
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    SqlRowSet righe;
    if (!sql.connect() || !sql.open(QString::fromLatin1(kResidui), righe))
        return false;
    std::map<QString, double> nuovi;
    // Codes are trimmed here because the lookup below uses the trimmed field; a padded key would
    // never match.
    for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next())
        nuovi[righe.getString("CODICE").trimmed()] = righe.getDouble("TOTALE");
    Tabella &t = a.art;
    if (!t.Flock())
        return false;
    // Refreshed once the lock is held, so the walk compares values that nobody else can change
    // meanwhile. Order 0 then reads the records as they lie in the file, without an index.
    t.Refresh();
    t.SetOrder(0);
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        auto it = nuovi.find(t.GetTrimString("CODICE"));
        // An article missing from the totals gets 0, which clears quantities whose orders have all
        // been delivered.
        const double nuovo = it != nuovi.end() && it->second > 0 ? it->second : 0;
        // The tolerance keeps rounding noise from causing a write. After sporca every record
        // differs by far more, so all are written.
        if (std::fabs(t.GetDouble("IMPEGNATO") - nuovo) > 1e-9) {
            t.ReplaceDouble("IMPEGNATO", nuovo);
            t.Commit();
        }
    }
    t.Unlock(0);
    return true;
}

// The floor of the list: the same bound statement, its fields read.
long elencoDiretto()
{
    // Returns the number of rows read, or -1 on failure, which the comparison with the article
    // count in main then rejects.
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    SqlRowSet righe;
    if (!sql.connect() || !sql.open(QString::fromLatin1(kElenco), righe, {SqlValue::text(std::string())}))
        return -1;
    long n = 0;
    std::vector<std::vector<QVariant>> tutte;
    tutte.reserve(size_t(righe.recordCount()));
    for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next()) {
        // The rows are kept, not just read, so the floor also pays for holding the list in memory.
        tutte.push_back({righe.getString("CODICE"), righe.getString("DESC"), righe.getDouble("GIACENZA"),
                         righe.getDouble("IMPEGNATO")});
        ++n;
    }
    return n;
}

// Several rounds, because handling one event may post others that a single round would leave
// waiting.
void pompa()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Returns the seconds for all the openings together, from creation to destruction of the form.
// crea must return a new form at each call, as the form has to be gone by the end of its round.
template <class F> double apreEChiude(long volte, F crea)
{
    const auto t = Orologio::now();
    for (long i = 0; i < volte; ++i) {
        QPointer<QWidget> f = crea();
        f->show();
        pompa();
        // A form that is not visible by now did not open, and timing it would make the figure
        // meaningless.
        if (!f->isVisible())
            std::exit(1);
        f->close();
        pompa();
        // With no event loop running, processEvents does not deliver deferred deletions, so they
        // are sent explicitly. The QPointer turns null when the form is destroyed; a form still
        // alive ends the run.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (f)
            std::exit(1);
    }
    return secondi(t);
}

// The catalogue is opened and closed in each round together with the table. Like apreEChiude it
// returns the total, so the two divide directly.
double apreTabella(long volte, const QString &nome)
{
    const auto t = Orologio::now();
    for (long i = 0; i < volte; ++i) {
        Tabella catalogo(QStringLiteral("TABM2")), tabella(nome);
        if (!Apri_archivi(false, {&tabella}, {}, catalogo, true))
            std::exit(1);
        tabella.Close();
        catalogo.Close();
    }
    return secondi(t);
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    ui::ScriptedServices servizi;
    const long articoli = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    const long righe = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1000000;
    const long aperture = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 50;
    // Text that is not a number reads as 0, so it is refused for articles and openings; zero order
    // lines are allowed.
    if (articoli <= 0 || articoli > 9999999 || righe < 0 || aperture <= 0) {
        std::fprintf(stderr, "uso: bench_lavori [articoli] [righe d'ordine] [aperture] [cartella]\n");
        return 2;
    }
    // Declared outside the try block, so it outlives the area: the tables are closed before the
    // folder is removed.
    QTemporaryDir temporanea;
    fs::path radice = argc > 4 ? fs::path(argv[4]) : fs::path(temporanea.path().toStdString());
    // A folder given as fourth argument is deleted with all its contents and made again, so it
    // must hold nothing worth keeping.
    if (argc > 4) {
        std::error_code ec;
        fs::remove_all(radice, ec);
        fs::create_directories(radice, ec);
    }
    try {
        Area a(radice / "area", articoli, righe);

        // Openings.
        const double lista_ours = apreEChiude(aperture, [] { return new Lista_articoli(); });
        const double lista_ref = apreTabella(aperture, QStringLiteral("DITTA"));
        std::printf("lista_apertura: ours=%.4f ref=%.4f ratio=%.2f peak_mb=%.1f openings=%ld\n", lista_ours, lista_ref,
                    lista_ours / lista_ref, peakMb(), aperture);
        // Creating, showing and destroying the batch form, without running it; its floor opens the
        // article table.
        const double lavoro_ours = apreEChiude(aperture, [] { return new TFM_SEORDCAGIMAR(nullptr); });
        const double lavoro_ref = apreTabella(aperture, QStringLiteral("ARTICOLI"));
        std::printf("lavoro_apertura: ours=%.4f ref=%.4f ratio=%.2f peak_mb=%.1f openings=%ld\n", lavoro_ours,
                    lavoro_ref, lavoro_ours / lavoro_ref, peakMb(), aperture);

        // The list run: F10 to the grid over every article.
        {
            QPointer<Lista_articoli> f = new Lista_articoli();
            f->show();
            pompa();
            // Clock and call counts start after the form is up, so its opening is not charged to
            // the run.
            auto t = Orologio::now();
            auto conta = fileCallCounts();
            f->Esegui();
            const double ours = secondi(t);
            const FileCallCounts c_ours = chiamateDa(conta);
            // Read before the close, after which the form and its grid may be gone.
            const long mostrate = f->Lista()->griglia->gridModel()->rowCount();
            f->close();
            pompa();
            t = Orologio::now();
            conta = fileCallCounts();
            const long lette = elencoDiretto();
            const double ref = secondi(t);
            const FileCallCounts c_ref = chiamateDa(conta);
            // Unless both sides delivered every article, the ratio would compare different amounts
            // of work.
            if (mostrate != articoli || lette != articoli) {
                std::fprintf(stderr, "righe %ld e %ld, attese %ld\n", mostrate, lette, articoli);
                return 1;
            }
            std::printf("lista_esecuzione: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f rows=%ld%s\n", ours, ref,
                        ours / ref, peakMb(), articoli, campiChiamate(c_ours, c_ref, double(articoli)).c_str());
        }

        // The batch run: the restore of the committed quantity.
        {
            a.sporca();
            QPointer<TFM_SEORDCAGIMAR> f = new TFM_SEORDCAGIMAR(nullptr);
            f->show();
            pompa();
            // The confirmation is answered from this script, so the answer must be in place before
            // Esegui asks.
            servizi.prompts.answers = {ui::IDYES};
            auto t = Orologio::now();
            auto conta = fileCallCounts();
            f->Esegui(1);
            const double ours = secondi(t);
            const FileCallCounts c_ours = chiamateDa(conta);
            const QStringList testi = servizi.prompts.texts();
            f->close();
            pompa();
            // The total left by the form, kept to check the floor's result against it after the
            // table has been made stale again.
            const double atteso = a.somma_impegnato();
            // The last message tells whether the batch reached its end. Any other text means it
            // stopped early, and all the messages are printed.
            if (testi.isEmpty() || (testi.last() != QStringLiteral("ATTENZIONE ! Ripristino terminato.") &&
                                    testi.last() != QStringLiteral("ATTENZIONE ! Dati da ripristinare inesistenti."))) {
                std::fprintf(stderr, "%s\n", qPrintable(testi.join(QLatin1Char('|'))));
                return 1;
            }
            a.sporca();
            t = Orologio::now();
            conta = fileCallCounts();
            if (!ripristinoDiretto(a))
                return 1;
            const double ref = secondi(t);
            const FileCallCounts c_ref = chiamateDa(conta);
            // Equal totals show that form and floor restored the same quantities; otherwise no
            // ratio is printed.
            if (std::fabs(a.somma_impegnato() - atteso) > 1e-6) {
                std::fprintf(stderr, "totali diversi: %.3f e %.3f\n", atteso, a.somma_impegnato());
                return 1;
            }
            std::printf("lavoro_esecuzione: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.1f articles=%ld lines=%ld%s\n",
                        ours, ref, ours / ref, peakMb(), articoli, righe,
                        campiChiamate(c_ours, c_ref, double(articoli)).c_str());
        }
    } catch (const TableError &e) {
        std::fprintf(stderr, "%s: %s\n", e.file().c_str(), e.what());
        return 1;
    }
    return 0;
}
