// Table engine against SQLite on a stock-movement table (20 fields, 3 orders).
//
//   bench_table [records] [folder] [--shared=N] [--seeks=N]
//
// Every measurement runs in a forked child, so each side's peak memory is its
// own. The ours side works on MOV.DBF with three NTX files, the reference on
// an SQLite file with the same columns and the same three indexes (WAL,
// synchronous=OFF, default cache). One line per operation:
//   NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<ours MB> ref_peak_mb=<MB>
//         calls_ours=<per op> calls_ref=<per op> ours_rwl=<r/w/l per op> ref_rwl=<...>
// System calls are the file layer's own counts; SQLite's go through a
// counting VFS (chiamate.h). The shared rows (appends, key updates, the
// shared ordered skip) also print the time of their file calls made alone
// (solo_chiamate.h):
//   NAME_solo_chiamate: calls_alone=<s> engine=<s> share=<calls_alone/engine> calls=<per op>
// and the same calls per operation by file and kind:
//   NAME_calls: total=<n> dbf_header_reads=<n> dbf_record_reads=<n> dbf_writes=<n> ntx_header_reads=<n>
//         ntx_page_reads=<n> ntx_header_writes=<n> ntx_header_bytes=<bytes of header writes> ntx_page_writes=<n>
//         page_rewrites=<n> header_rewrites=<n> locks=<n> stats=<n>
// (a rewrite: an index page or header written again before the index lock is let go),
// and per index file the share of its changes that wrote 1, 2, 3, 4, 5 or more pages:
//   NAME_pages FILE.NTX: 1=<%> 2=<%> 3=<%> 4=<%> 5+=<%>

#include "chiamate.h"
#include "platform/table/dbf.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "solo_chiamate.h"

#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vorn::Table;

namespace {

// ---------------------------------------------------------------- data

uint64_t mix(uint64_t x)
{
    // Adding the constant first keeps input 0 from giving output 0, since the shifts and
    // multiplications that follow would leave zero unchanged. The unsigned arithmetic wraps by
    // definition, so a given input has the same output on every run.
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A counter run through mix(), so the seed alone fixes the whole sequence. The two sides of a row
// start from equal seeds and must draw the same number of values in the same order, otherwise they
// would work on different records.
struct Rng
{
    uint64_t s;
    uint64_t next() { return mix(s++); }
    // Gives 0 to n-1, so n must not be zero. Callers add 1 where they need a record number,
    // because records are counted from 1.
    uint32_t below(uint32_t n) { return uint32_t(next() % n); }
};

// These sizes bound the lookup vectors in Texts, and makeLine() reduces its indexes by the same
// constants, so the two must change together.
constexpr int kArticles = 20000;
constexpr int kDays = 730;
constexpr int kLots = 1000;

// Lookup texts, built once in the parent (shared by both sides' children).
struct Texts
{
    // The std::string forms are bound to SQLite without a copy, so they have to stay alive and
    // unmoved while a statement uses them. The QString and QDate forms below hold the same values
    // for the table engine, converted beforehand so that conversion stays out of the timings.
    std::vector<std::string> art, desc, date, lot;
    std::vector<QString> qart, qdesc, qlot;
    std::vector<QDate> qdate;
    const char *tipo[2] = {"C", "S"};
    const char *dep[5] = {"01", "02", "03", "04", "05"};
    const char *um[4] = {"PZ", "KG", "MT", "LT"};
    const char *iva[4] = {"22", "10", "4", "ES"};
    const char *note[4] = {"", "Consegna urgente", "Reso da cliente", "Merce in conto visione"};
    QString qtipo[2], qdep[5], qum[4], qiva[4], qnote[4], qtipomov;

    Texts()
    {
        char b[64];
        for (int i = 0; i < kArticles; ++i) {
            // The codes rise with i and keep six digits: i=0 gives ART-000011 and the last,
            // i=19999, gives ART-140004. Every code is therefore ten characters long and text
            // order equals index order.
            std::snprintf(b, sizeof b, "ART-%06d", i * 7 + 11);
            art.emplace_back(b);
            std::snprintf(b, sizeof b, "Articolo di magazzino n. %06d", i * 7 + 11);
            desc.emplace_back(b);
        }
        // 730 days from here run from 2023-01-01 to 2024-12-30, as 2024 is a leap year.
        const QDate base(2023, 1, 1);
        for (int i = 0; i < kDays; ++i) {
            QDate d = base.addDays(i);
            qdate.push_back(d);
            // Year, month, day without separators sorts by text in date order, the same form DTOS
            // gives in the index keys.
            std::snprintf(b, sizeof b, "%04d%02d%02d", d.year(), d.month(), d.day());
            date.emplace_back(b);
        }
        for (int i = 0; i < kLots; ++i) {
            // Lot codes go from L00000 to L12987 (999 * 13).
            std::snprintf(b, sizeof b, "L%05d", i * 13);
            lot.emplace_back(b);
        }
        for (auto &s : art)
            qart.push_back(QString::fromLatin1(s));
        for (auto &s : desc)
            qdesc.push_back(QString::fromLatin1(s));
        for (auto &s : lot)
            qlot.push_back(QString::fromLatin1(s));
        for (int i = 0; i < 2; ++i)
            qtipo[i] = QString::fromLatin1(tipo[i]);
        for (int i = 0; i < 5; ++i)
            qdep[i] = QString::fromLatin1(dep[i]);
        for (int i = 0; i < 4; ++i) {
            qum[i] = QString::fromLatin1(um[i]);
            qiva[i] = QString::fromLatin1(iva[i]);
            qnote[i] = QString::fromLatin1(note[i]);
        }
        qtipomov = QStringLiteral("N");
    }
};

// Set once in main before the first fork, so each child inherits a valid pointer to its own copy
// of the texts. key3(), appendOurs() and insertRef() dereference it without a check.
const Texts *T = nullptr;

// Fields read record after record, found by name once per open.
const vorn::FieldRef kQuantita("QUANTITA");
const vorn::FieldRef kImporto("IMPORTO");

// One movement line, a pure function of its record number and a salt.
struct Line
{
    // dreg, ddoc, tipo, art, dep, lot, um, iva and note are indexes into the arrays of Texts,
    // while nreg, mmcc, ssss, ndoc and caus are the stored values themselves.
    int nreg, dreg, tipo, art, mmcc, ssss, ndoc, ddoc, caus, dep, lot, um, iva, note;
    double qta, prezzo, sconto, importo;
};

double round2(double x)
{
    // std::round takes halves away from zero, so with two decimals kept 117.2775 becomes 117.28.
    return std::round(x * 100.0) / 100.0;
}

// Both sides and the seek keys rebuild a line from its number instead of storing it, so recno,
// total and salt must be the same wherever the same line is meant. recno runs from 1 to total; a
// larger one could push the date index past the end of the date table.
Line makeLine(uint64_t recno, uint64_t total, uint64_t salt = 0)
{
    // One hash feeds all the random fields through different shifts. The salt gives another set of
    // lines for the same numbers: MOV is filled with 0 and MOVS with 7.
    const uint64_t h = mix(recno * 1000003ULL + salt);
    Line l;
    // Four consecutive records share one registration number: records 1 to 4 get 1, record 5 gets
    // 2. The first index therefore receives its keys in ascending order.
    l.nreg = int((recno - 1) / 4 + 1);
    // Dates rise slowly with the record number. With total 1000000, record 500001 gives 500000 *
    // 730 / 1000001 = 364, and dividing by total + 1 keeps the last record below 730.
    l.dreg = int((recno - 1) * kDays / (total + 1));
    // About one line in three gets index 1, "S"; the others get "C".
    l.tipo = int(h % 3 == 0);
    l.art = int((h >> 8) % kArticles);
    l.mmcc = int(1 + (h >> 24) % 40);
    l.ssss = int(1 + (h >> 32) % 250);
    // Follows the registration number but wraps after 999999, so it stays within the six digits of
    // N_DOCUMENT.
    l.ndoc = int((recno - 1) / 4 % 999999 + 1);
    // The document is dated up to four days before the registration. The first four days take the
    // registration date itself, which keeps the index from going negative.
    l.ddoc = l.dreg >= 4 ? l.dreg - int(h % 5) : l.dreg;
    l.caus = int(1 + (h >> 40) % 30);
    l.dep = int((h >> 44) % 5);
    l.lot = int((h >> 47) % kLots);
    l.um = int((h >> 50) % 4);
    l.iva = int((h >> 52) % 4);
    // About one line in ten has a note, with index 1 to 3. Index 0 is the empty text and means no
    // note.
    l.note = (h >> 54) % 10 == 0 ? int(1 + (h >> 58) % 3) : 0;
    // Quantity has three decimals and price four, as many as their DBF fields hold, so the fixed
    // decimals of the fields do not cut the value and the sums of the two sides can match.
    l.qta = double((h >> 12) % 100000) / 1000.0;
    l.prezzo = double((h >> 20) % 1000000) / 10000.0;
    l.sconto = double((h >> 36) % 5) * 2.5;
    // A quantity of 12.345 at price 10 with 5% discount gives 117.2775, stored as 117.28 to fit
    // the two decimals of IMPORTO.
    l.importo = round2(l.qta * l.prezzo * (1.0 - l.sconto / 100.0));
    return l;
}

// Third order's key as the NTX holds it: STR(MMCC,4)+STR(SSSS,4)+TIPO+ARTICOLO.
int key3(const Line &l, char *out)
{
    // The numbers are right-aligned on 4 characters and the article is padded with blanks to its
    // field width of 20, as in the stored key. The length is 4+4+1+20 = 29 bytes, within the 40
    // allowed here; MMCC 7, SSSS 120, type S gives "   7 120SART-000011" plus ten blanks.
    return std::snprintf(out, 40, "%4d%4d%s%-20s", l.mmcc, l.ssss, T->tipo[l.tipo], T->art[l.art].c_str());
}

// The position counts: entry i goes with the i-th NTX path and with kSqlIndexes[i], and
// SetOrder(3) selects the last one. A change to the third expression also needs a change in
// key3().
const char *const kKeys[3] = {"STR(N_REGISTRA,6)+DTOS(DATA_REG)", "TIPO+ARTICOLO+DTOS(DATA_REG)",
                              "STR(MMCC,4)+STR(SSSS,4)+TIPO+ARTICOLO"};

std::vector<vorn::DbfFieldDef> movFields()
{
    // Each entry is name, type, length and decimals. The lengths of TIPO, ARTICOLO, MMCC and SSSS
    // also set the layout of the keys, and the order of the fields is the order of the columns in
    // kSqlCreate.
    return {{"N_REGISTRA", 'N', 6, 0}, {"DATA_REG", 'D', 8, 0},  {"TIPO", 'C', 1, 0},       {"ARTICOLO", 'C', 20, 0},
            {"MMCC", 'N', 4, 0},       {"SSSS", 'N', 4, 0},      {"N_DOCUMENT", 'N', 6, 0}, {"DATA_DOC", 'D', 8, 0},
            {"CAUSALE", 'N', 3, 0},    {"QUANTITA", 'N', 12, 3}, {"PREZZO", 'N', 15, 4},    {"SCONTO1", 'N', 5, 2},
            {"IMPORTO", 'N', 15, 2},   {"DEPOSITO", 'C', 2, 0},  {"LOTTO", 'C', 10, 0},     {"DESCRIZ", 'C', 40, 0},
            {"UM", 'C', 2, 0},         {"IVA", 'C', 4, 0},       {"TIPOMOV", 'C', 1, 0},    {"NOTE", 'C', 30, 0}};
}

const char *const kSqlCreate =
    "CREATE TABLE mov(N_REGISTRA INTEGER, DATA_REG TEXT, TIPO TEXT, ARTICOLO TEXT, MMCC INTEGER, SSSS INTEGER,"
    " N_DOCUMENT INTEGER, DATA_DOC TEXT, CAUSALE INTEGER, QUANTITA REAL, PREZZO REAL, SCONTO1 REAL, IMPORTO REAL,"
    " DEPOSITO TEXT, LOTTO TEXT, DESCRIZ TEXT, UM TEXT, IVA TEXT, TIPOMOV TEXT, NOTE TEXT)";
// Same columns and order as kKeys. The names matter too: the ordered queries name mov3 in INDEXED
// BY, and index_build_3 drops all three by name.
const char *const kSqlIndexes[3] = {"CREATE INDEX mov1 ON mov(N_REGISTRA, DATA_REG)",
                                    "CREATE INDEX mov2 ON mov(TIPO, ARTICOLO, DATA_REG)",
                                    "CREATE INDEX mov3 ON mov(MMCC, SSSS, TIPO, ARTICOLO)"};
// Parameter ?n is the n-th column of kSqlCreate; insertRef() binds by these positions.
const char *const kSqlInsert =
    "INSERT INTO mov VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20)";

// ---------------------------------------------------------------- sides

struct Paths
{
    fs::path dir;
    fs::path dbf(const char *base) const { return dir / (std::string(base) + ".DBF"); }
    // Returns the index paths in the order of kKeys: for "MOV" they are MOV1.NTX, MOV2.NTX and
    // MOV3.NTX.
    std::vector<fs::path> ntx(const char *base) const
    {
        std::vector<fs::path> v;
        for (int i = 1; i <= 3; ++i)
            v.push_back(dir / (std::string(base) + std::to_string(i) + ".NTX"));
        return v;
    }
    fs::path db(const char *base) const { return dir / (std::string(base) + ".db"); }
};

// Writes the line that insertRef() inserts for the same arguments. Releasing the record is left to
// the caller: the shared append calls Unlock after it, the exclusive bulk append does not.
void appendOurs(Table &t, uint64_t recno, uint64_t total, uint64_t salt)
{
    const Line l = makeLine(recno, total, salt);
    t.AppendBlank();
    t.ReplaceLong("N_REGISTRA", l.nreg);
    t.ReplaceDate("DATA_REG", T->qdate[l.dreg]);
    t.ReplaceString("TIPO", T->qtipo[l.tipo]);
    t.ReplaceString("ARTICOLO", T->qart[l.art]);
    t.ReplaceLong("MMCC", l.mmcc);
    t.ReplaceLong("SSSS", l.ssss);
    t.ReplaceLong("N_DOCUMENT", l.ndoc);
    t.ReplaceDate("DATA_DOC", T->qdate[l.ddoc]);
    t.ReplaceLong("CAUSALE", l.caus);
    t.ReplaceDouble("QUANTITA", l.qta);
    t.ReplaceDouble("PREZZO", l.prezzo);
    t.ReplaceDouble("SCONTO1", l.sconto);
    t.ReplaceDouble("IMPORTO", l.importo);
    t.ReplaceString("DEPOSITO", T->qdep[l.dep]);
    t.ReplaceString("LOTTO", T->qlot[l.lot]);
    t.ReplaceString("DESCRIZ", T->qdesc[l.art]);
    t.ReplaceString("UM", T->qum[l.um]);
    t.ReplaceString("IVA", T->qiva[l.iva]);
    t.ReplaceString("TIPOMOV", T->qtipomov);
    // Nine lines in ten or so have no note and skip this write, leaving the field as AppendBlank
    // made it.
    if (l.note)
        t.ReplaceString("NOTE", T->qnote[l.note]);
    t.Commit();
}

// Throws with SQLite's text for the last error on the connection. Inside a measurement the
// exception is caught in inChild() and reaches the parent as the error of that side.
[[noreturn]] void sqlFail(sqlite3 *db, const char *what)
{
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Owns one SQLite connection for the length of a measurement. Statements are declared after it in
// each user, so they are destroyed first and the connection closes with nothing left open.
struct Db
{
    sqlite3 *h = nullptr;
    explicit Db(const fs::path &p)
    {
        if (sqlite3_open(p.c_str(), &h) != SQLITE_OK)
            sqlFail(h, "open");
        // The journal mode is stored in the database file, but synchronous belongs to the
        // connection, so both are set again at every open.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=OFF");
    }
    ~Db() { sqlite3_close_v2(h); }
    void exec(const char *sql)
    {
        char *err = nullptr;
        // sqlite3_exec runs every statement in the text, separated by semicolons, which
        // index_build_3 uses to drop three indexes in one call.
        if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            // The message is copied before it is freed, because err is memory that SQLite
            // allocated and the caller must release.
            std::string m = std::string(sql) + ": " + (err ? err : "?");
            sqlite3_free(err);
            throw std::runtime_error(m);
        }
    }
};

// Owns one prepared statement. It is prepared once before the clock starts and then reset and
// reused, so parsing the SQL stays out of the timings.
struct Stmt
{
    sqlite3_stmt *s = nullptr;
    Stmt(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            sqlFail(db, sql);
    }
    ~Stmt() { sqlite3_finalize(s); }
};

void bindText(sqlite3_stmt *s, int i, const std::string &v)
{
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must stay
    // unchanged until the statement has been stepped. The callers pass entries of Texts or local
    // buffers that outlive the step.
    sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_STATIC);
}
void bindText(sqlite3_stmt *s, int i, const char *v)
{
    // A length of -1 lets SQLite measure the text up to its terminating zero.
    sqlite3_bind_text(s, i, v, -1, SQLITE_STATIC);
}

void insertRef(sqlite3 *db, sqlite3_stmt *s, uint64_t recno, uint64_t total, uint64_t salt)
{
    const Line l = makeLine(recno, total, salt);
    sqlite3_bind_int(s, 1, l.nreg);
    bindText(s, 2, T->date[l.dreg]);
    bindText(s, 3, T->tipo[l.tipo]);
    bindText(s, 4, T->art[l.art]);
    sqlite3_bind_int(s, 5, l.mmcc);
    sqlite3_bind_int(s, 6, l.ssss);
    sqlite3_bind_int(s, 7, l.ndoc);
    bindText(s, 8, T->date[l.ddoc]);
    sqlite3_bind_int(s, 9, l.caus);
    sqlite3_bind_double(s, 10, l.qta);
    sqlite3_bind_double(s, 11, l.prezzo);
    sqlite3_bind_double(s, 12, l.sconto);
    sqlite3_bind_double(s, 13, l.importo);
    bindText(s, 14, T->dep[l.dep]);
    bindText(s, 15, T->lot[l.lot]);
    bindText(s, 16, T->desc[l.art]);
    bindText(s, 17, T->um[l.um]);
    bindText(s, 18, T->iva[l.iva]);
    bindText(s, 19, "N");
    bindText(s, 20, T->note[l.note]);
    if (sqlite3_step(s) != SQLITE_DONE)
        sqlFail(db, "insert");
    // A stepped statement must be reset before its parameters can be bound again for the next
    // record.
    sqlite3_reset(s);
}

// ---------------------------------------------------------------- runner

using Clock = std::chrono::steady_clock;

// The result of one measurement. It crosses from child to parent as text, so a field added here
// also has to be added to the snprintf and the sscanf in inChild().
struct Timed
{
    double secs = 0;
    double check = 0; // a value both sides must agree on (sum, count...)
    double ops = 0;   // operations timed, for the calls per operation
    vorn::FileCallCounts calls{};
};

// Starts the clock and the call counters of one timed stretch.
struct Span
{
    // Members are initialised in declaration order, so the counters are read before the clock
    // starts. done() reads the clock first, which keeps the counter work out of the time.
    vorn::FileCallCounts from = vorn::fileCallCounts();
    Clock::time_point t0 = Clock::now();
    Timed done(double check, double ops) const
    {
        Timed t;
        t.secs = std::chrono::duration<double>(Clock::now() - t0).count();
        t.calls = vorn::bench::chiamateDa(from);
        t.check = check;
        t.ops = ops;
        return t;
    }
};

// Either ok is true and t is filled, or error says why not. peakMb is set in both cases once the
// child has been waited for.
struct Outcome
{
    bool ok = false;
    Timed t;
    double peakMb = 0;
    std::string error;
};

// Runs fn in a child; its result comes back through a pipe, its peak RSS
// through wait4.
Outcome inChild(const std::function<Timed()> &fn)
{
    Outcome o;
    int fds[2];
    if (pipe(fds) != 0) {
        o.error = "pipe";
        return o;
    }
    // Empties the buffer before fork. Otherwise the child would inherit pending text, and a child
    // that flushes stdout itself, as in reportCallsAlone(), would print it a second time.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) {
        o.error = "fork";
        return o;
    }
    if (pid == 0) {
        close(fds[0]);
        char buf[1024];
        int n;
        try {
            // Done in each child before fn opens any database, so that the connections opened
            // there are counted.
            vorn::bench::countSqliteCalls();
            const Timed t = fn();
            const vorn::FileCallCounts &c = t.calls;
            // 17 significant digits bring a double back exactly, so the check value compared in
            // the parent is the one the child computed.
            n = std::snprintf(buf, sizeof buf, "OK %.9f %.17g %.17g %llu %llu %llu %llu %llu %llu", t.secs, t.check,
                              t.ops, (unsigned long long)c.reads, (unsigned long long)c.writes,
                              (unsigned long long)c.locks, (unsigned long long)c.stats, (unsigned long long)c.opens,
                              (unsigned long long)c.syncs);
        } catch (const std::exception &e) {
            n = std::snprintf(buf, sizeof buf, "ERR %s", e.what());
        }
        // snprintf returns the length the full text would have had, so a long error message is cut
        // to the 1023 characters really in the buffer.
        if (n > int(sizeof buf) - 1)
            n = int(sizeof buf) - 1;
        if (write(fds[1], buf, size_t(n)) < 0)
            _exit(2);
        // _exit leaves without running the static destructors and exit handlers inherited from the
        // parent, and without flushing stdout, so a child that prints has to flush by itself.
        _exit(0);
    }
    // The parent must give up its own write end, or the read loop below would never see the end of
    // the pipe.
    close(fds[1]);
    std::string msg;
    char buf[512];
    ssize_t r;
    // Reads to the end of the pipe before waiting. The end comes when the child exits, even if it
    // died without writing, in which case msg stays empty.
    while ((r = read(fds[0], buf, sizeof buf)) > 0)
        msg.append(buf, size_t(r));
    close(fds[0]);
    int status = 0;
    struct rusage ru
    {
    };
    // Unlike getrusage for all children, wait4 reports the usage of this one child, so the peak of
    // one side does not hide in that of the other.
    wait4(pid, &status, 0, &ru);
    // Linux gives ru_maxrss in kilobytes; dividing by 1024 makes it megabytes.
    o.peakMb = double(ru.ru_maxrss) / 1024.0;
    unsigned long long c[6] = {};
    // Skips the three characters of "OK " and accepts the message only if all nine values are
    // read.
    if (msg.rfind("OK ", 0) == 0 && std::sscanf(msg.c_str() + 3, "%lf %lf %lf %llu %llu %llu %llu %llu %llu", &o.t.secs,
                                                &o.t.check, &o.t.ops, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]) == 9) {
        o.ok = true;
        // The values fill the struct by position, so the order in which the child prints them has
        // to follow the order of its members.
        o.t.calls = {c[0], c[1], c[2], c[3], c[4], c[5]};
    } else if (msg.rfind("ERR ", 0) == 0) {
        o.error = msg.substr(4);
    } else {
        // Covers a child that was killed or could not write. The number is the raw wait status,
        // not the exit code: an exit with code 2 shows as 512.
        o.error = "child ended abnormally (status " + std::to_string(status) + ")";
    }
    return o;
}

// Counted in the parent only, since a change made in a child is lost with it. A side that fails
// and a pair of results that differ each add one, and main turns the total into the exit code.
int failures = 0;

// Runs our side, then the reference, each in its own child, and prints the line.
void report(const std::string &name, const std::function<Timed()> &oursFn, const std::function<Timed()> &refFn)
{
    // The sides run one after the other so they don't compete for the machine. Their memory ends
    // with the child but the files they change stay, so later rows start from what earlier rows
    // left.
    const Outcome ours = inChild(oursFn);
    const Outcome ref = inChild(refFn);
    // A side that failed keeps "-" in its columns, and the line is still printed so the output has
    // a row for every operation.
    char o[32] = "-", r[32] = "-", q[32] = "-", po[32] = "-", pr[32] = "-";
    if (ours.ok) {
        std::snprintf(o, sizeof o, "%.3f", ours.t.secs);
        std::snprintf(po, sizeof po, "%.1f", ours.peakMb);
    }
    if (ref.ok) {
        std::snprintf(r, sizeof r, "%.3f", ref.t.secs);
        std::snprintf(pr, sizeof pr, "%.1f", ref.peakMb);
    }
    if (ours.ok && ref.ok && ref.t.secs > 0)
        std::snprintf(q, sizeof q, "%.2f", ours.t.secs / ref.t.secs);
    const vorn::bench::PerOp co = ours.ok ? vorn::bench::PerOp(ours.t.calls, ours.t.ops) : vorn::bench::PerOp();
    const vorn::bench::PerOp cr = ref.ok ? vorn::bench::PerOp(ref.t.calls, ref.t.ops) : vorn::bench::PerOp();
    std::printf("%s: ours=%s ref=%s ratio=%s peak_mb=%s ref_peak_mb=%s%s\n", name.c_str(), o, r, q, po, pr,
                vorn::bench::callFields(co, cr).c_str());
    std::fflush(stdout);
    if (!ours.ok) {
        ++failures;
        std::fprintf(stderr, "%s: ours failed: %s\n", name.c_str(), ours.error.c_str());
    }
    if (!ref.ok) {
        ++failures;
        std::fprintf(stderr, "%s: ref failed: %s\n", name.c_str(), ref.error.c_str());
    }
    if (ours.ok && ref.ok) {
        const double a = ours.t.check, b = ref.t.check;
        // The tolerance is relative, with a floor of 1e-6 for small values: a result of 1000000
        // may differ by 1, one of 0.5 by 0.000001. Sums added in another order differ in their
        // last digits, so an exact comparison would fail without cause.
        if (std::fabs(a - b) > 1e-6 * std::max(1.0, std::fabs(b))) {
            ++failures;
            std::fprintf(stderr, "%s: results differ: ours %.17g, ref %.17g\n", name.c_str(), a, b);
        }
    }
}

Table::OpenOptions mode(bool exclusive)
{
    Table::OpenOptions o;
    o.exclusive = exclusive;
    return o;
}

// Empty MOV table with its three (empty) orders.
void createOurs(const Paths &p, const char *base)
{
    // The DBF must exist before it can be opened, and it is opened with no index files because the
    // loop below creates them. The table is closed before returning, so the caller can open it
    // again in any mode.
    vorn::DbfFile::create(p.dbf(base), movFields());
    Table t;
    t.Open(p.dbf(base), {}, mode(true));
    const auto ntx = p.ntx(base);
    for (int i = 0; i < 3; ++i)
        t.Index(ntx[size_t(i)], QString::fromLatin1(kKeys[i]));
    t.Close();
}

// The file calls of work on MOV alone: the engine does the work on one copy
// of the files while its calls are recorded, and the calls are made again
// on another copy. Prints the NAME_solo_chiamate line (see the top). The
// table is MOV unless base names another.
void reportCallsAlone(const std::string &name, const Paths &p, const std::function<void(Table &)> &work, double ops,
                      const char *base = "MOV")
{
    // The child works on copies, so the files in p stay as they were and the row that follows
    // starts from the same state.
    const Outcome o = inChild([&] {
        vorn::bench::SoloChiamate solo;
        std::vector<fs::path> files = p.ntx(base);
        // The DBF goes first and the indexes after it in order; the open below counts on the
        // copies coming back in the same order.
        files.insert(files.begin(), p.dbf(base));
        const std::vector<fs::path> copy = solo.prepara(files, p.dir / "solo_chiamate");
        Table t;
        t.Open(copy[0], std::vector<fs::path>(copy.begin() + 1, copy.end()), mode(false));
        // Starts after the open and is read before Close, so the engine time and the calls cover
        // the work alone.
        const Span span;
        solo.inizia();
        work(t);
        solo.termina();
        Timed engine = span.done(0, ops);
        t.Close();
        const vorn::bench::SoloChiamate::PerTipo k = solo.perTipo();
        const auto per = [ops](uint64_t v) { return double(v) / ops; };
        // Printed straight from the child, because the pipe carries just one Timed. The fflush
        // further down is needed since the child ends with _exit.
        std::printf("%s_calls: total=%.2f dbf_header_reads=%.2f dbf_record_reads=%.2f dbf_writes=%.2f "
                    "ntx_header_reads=%.2f ntx_page_reads=%.2f ntx_header_writes=%.2f ntx_header_bytes=%.0f "
                    "ntx_page_writes=%.2f page_rewrites=%.2f header_rewrites=%.2f locks=%.2f stats=%.2f\n",
                    name.c_str(), per(solo.quante()), per(k.dbfHeaderReads), per(k.dbfRecordReads), per(k.dbfWrites),
                    per(k.ntxHeaderReads), per(k.ntxPageReads), per(k.ntxHeaderWrites), per(k.ntxHeaderBytes),
                    per(k.ntxPageWrites), per(k.pageRewrites), per(k.headerRewrites), per(k.locks), per(k.stats));
        for (const auto &[file, h] : solo.pagineTenute()) {
            const double all = double(h[0] + h[1] + h[2] + h[3] + h[4]);
            // An index that the work did not change has all counts at zero; skipping it avoids a
            // division by zero.
            if (all > 0)
                std::printf("%s_pages %s: 1=%.0f%% 2=%.0f%% 3=%.0f%% 4=%.0f%% 5+=%.0f%%\n", name.c_str(), file.c_str(),
                            100 * double(h[0]) / all, 100 * double(h[1]) / all, 100 * double(h[2]) / all,
                            100 * double(h[3]) / all, 100 * double(h[4]) / all);
        }
        std::fflush(stdout);
        // Here Timed has a second use: secs takes the time of the repeated calls and check the
        // engine time, while calls and ops stay those of the engine run. The parent reads them
        // that way below, and no comparison of check values is made.
        Timed alone = engine;
        alone.check = engine.secs;
        alone.secs = solo.ripeti();
        // Clears the folder so that the next use of this function begins without the copies of
        // this one.
        fs::remove_all(p.dir / "solo_chiamate");
        return alone;
    });
    if (!o.ok) {
        ++failures;
        std::fprintf(stderr, "%s: failed: %s\n", name.c_str(), o.error.c_str());
        return;
    }
    std::printf("%s_solo_chiamate: calls_alone=%.3f engine=%.3f share=%.2f calls=%.1f\n", name.c_str(), o.t.secs,
                o.t.check, o.t.check > 0 ? o.t.secs / o.t.check : 0.0, double(o.t.calls.total()) / ops);
    std::fflush(stdout);
}

void createRef(const Paths &p, const char *base, bool withIndexes)
{
    // Starts from a new file; fs::remove returns false, without an error, when there is nothing to
    // remove.
    fs::remove(p.db(base));
    Db db(p.db(base));
    db.exec(kSqlCreate);
    if (withIndexes)
        for (const char *ix : kSqlIndexes)
            db.exec(ix);
}

} // namespace

int main(int argc, char **argv)
{
    uint64_t n = 1000000;
    uint64_t shared = 0, seeks = 0;
    fs::path parent;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The offsets 9 and 8 are the lengths of "--shared=" and "--seeks=". A value that is not a
        // number reads as 0 and so falls back to the default below.
        if (a.rfind("--shared=", 0) == 0)
            shared = std::strtoull(a.c_str() + 9, nullptr, 10);
        else if (a.rfind("--seeks=", 0) == 0)
            seeks = std::strtoull(a.c_str() + 8, nullptr, 10);
        else if (!a.empty() && a[0] >= '0' && a[0] <= '9')
            n = std::strtoull(a.c_str(), nullptr, 10);
        else if (a == "-h" || a == "--help") {
            std::printf("uso: %s [record] [cartella] [--shared=N] [--seeks=N]\n", argv[0]);
            return 0;
        } else
            parent = a;
    }
    if (n < 10) {
        std::fprintf(stderr, "Numero di record troppo piccolo: %llu\n", (unsigned long long)n);
        return 2;
    }
    // Zero stands for "not given". With 1000000 records the defaults are 100000 shared operations
    // and 1000000 seeks.
    if (shared == 0)
        shared = std::max<uint64_t>(n / 10, 1);
    if (seeks == 0)
        seeks = n;

    // Built before any fork and alive until main returns, as every child reads it through T.
    Texts texts;
    T = &texts;

    Paths p;
    {
        const fs::path base = parent.empty() ? fs::temp_directory_path() : parent;
        std::string tmpl = (base / "bench_table.XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so the final name is read
        // back from tmpl. The folder is new for each run, so two runs at once do not share files.
        if (!mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "Impossibile creare la cartella di lavoro in %s\n", base.c_str());
            return 2;
        }
        p.dir = tmpl;
    }
    // Progress and errors go to stderr, which leaves stdout with the result lines alone.
    std::fprintf(stderr, "bench_table: %llu record, cartella %s\n", (unsigned long long)n, p.dir.c_str());
    const std::string N = std::to_string(n), K = std::to_string(shared), S = std::to_string(seeks);

    // Bulk append: exclusive table with its three orders kept up, against
    // INSERTs in one transaction.
    report(
        "bulk_append_excl_" + N,
        [&] {
            // Creating the files and opening them stay outside the Span; Close is inside it, so
            // work put off until closing is counted.
            createOurs(p, "MOV");
            Table t;
            t.Open(p.dbf("MOV"), p.ntx("MOV"), mode(true));
            const Span span;
            for (uint64_t r = 1; r <= n; ++r)
                appendOurs(t, r, n, 0);
            t.Close();
            return span.done(double(n), double(n));
        },
        [&] {
            createRef(p, "mov", true);
            Db db(p.db("mov"));
            Stmt ins(db.h, kSqlInsert);
            const Span span;
            // One transaction for all the inserts. Without it each INSERT would commit by itself,
            // which is what the shared append row measures instead.
            db.exec("BEGIN");
            for (uint64_t r = 1; r <= n; ++r)
                insertRef(db.h, ins.s, r, n, 0);
            db.exec("COMMIT");
            return span.done(double(n), double(n));
        });

    // Shared append: each record committed and visible at once, against
    // autocommit INSERTs.
    const auto appendEach = [&](Table &t) {
        for (uint64_t r = 1; r <= shared; ++r) {
            appendOurs(t, r, shared, 7);
            t.Unlock(0);
        }
    };
    // MOVS is a table apart, so these appends leave MOV with exactly n records for the rows that
    // follow.
    createOurs(p, "MOVS");
    reportCallsAlone("shared_append_" + K, p, appendEach, double(shared), "MOVS");
    report(
        "shared_append_" + K,
        [&] {
            createOurs(p, "MOVS");
            Table t;
            t.Open(p.dbf("MOVS"), p.ntx("MOVS"), mode(false));
            const Span span;
            appendEach(t);
            t.Close();
            return span.done(double(shared), double(shared));
        },
        [&] {
            createRef(p, "movs", true);
            Db db(p.db("movs"));
            Stmt ins(db.h, kSqlInsert);
            const Span span;
            for (uint64_t r = 1; r <= shared; ++r)
                insertRef(db.h, ins.s, r, shared, 7);
            return span.done(double(shared), double(shared));
        });
    {
        // The error_code form of remove does not throw when a file is missing, as the -wal and
        // -shm files may be after SQLite has closed the database.
        std::error_code ec;
        fs::remove(p.dbf("MOVS"), ec);
        for (const auto &x : p.ntx("MOVS"))
            fs::remove(x, ec);
        for (const char *suffix : {"", "-wal", "-shm"})
            fs::remove(p.dir / (std::string("movs.db") + suffix), ec);
    }

    // Building the three orders.
    report(
        "index_build_3",
        [&] {
            Table t;
            // Opened without its indexes, which are then built again from the n records at the
            // same paths. The later rows use these new files.
            t.Open(p.dbf("MOV"), {}, mode(true));
            const auto ntx = p.ntx("MOV");
            const Span span;
            for (int i = 0; i < 3; ++i)
                t.Index(ntx[size_t(i)], QString::fromLatin1(kKeys[i]));
            t.Close();
            return span.done(3, 3);
        },
        [&] {
            Db db(p.db("mov"));
            // The old indexes are dropped before the clock starts, so just the building is timed.
            db.exec("DROP INDEX mov1; DROP INDEX mov2; DROP INDEX mov3");
            const Span span;
            for (const char *ix : kSqlIndexes)
                db.exec(ix);
            return span.done(3, 3);
        });

    for (const bool excl : {false, true}) {
        const std::string m = excl ? "_excl" : "_shared";

        // Random exact seeks on the third order, reading a non-key field.
        report(
            "seek_order3_" + S + m,
            [&] {
                Table t;
                t.Open(p.dbf("MOV"), p.ntx("MOV"), mode(excl));
                // Orders count from 1, so 3 is kKeys[2].
                t.SetOrder(3);
                Rng rng{42};
                char key[40];
                double sum = 0;
                const Span span;
                for (uint64_t i = 0; i < seeks; ++i) {
                    // Rebuilds the key of a record that exists: the number is from 1 to n, and
                    // total and salt must be the ones of the bulk append, n and 0. The cost of
                    // makeLine() falls inside the timing on both sides alike.
                    const Line l = makeLine(1 + rng.below(uint32_t(n)), n);
                    const int len = key3(l, key);
                    if (t.SeekBytes(std::string_view(key, size_t(len))))
                        sum += t.GetDouble(kQuantita);
                }
                return span.done(sum, double(seeks));
            },
            [&] {
                Db db(p.db("mov"));
                // Several records can share a key. Ordering by rowid with LIMIT 1 picks the lowest
                // record number, so the sums agree when the seek also lands on the first of the
                // equal keys.
                Stmt q(db.h, "SELECT QUANTITA FROM mov WHERE MMCC=?1 AND SSSS=?2 AND TIPO=?3 AND ARTICOLO=?4"
                             " ORDER BY MMCC, SSSS, TIPO, ARTICOLO, rowid LIMIT 1");
                Rng rng{42};
                double sum = 0;
                const Span span;
                for (uint64_t i = 0; i < seeks; ++i) {
                    const Line l = makeLine(1 + rng.below(uint32_t(n)), n);
                    sqlite3_bind_int(q.s, 1, l.mmcc);
                    sqlite3_bind_int(q.s, 2, l.ssss);
                    bindText(q.s, 3, T->tipo[l.tipo]);
                    bindText(q.s, 4, T->art[l.art]);
                    if (sqlite3_step(q.s) == SQLITE_ROW)
                        sum += sqlite3_column_double(q.s, 0);
                    sqlite3_reset(q.s);
                }
                return span.done(sum, double(seeks));
            });

        // Whole third order, reading a non-key field at each record.
        if (!excl)
            reportCallsAlone(
                "skip_order3" + m, p,
                [](Table &t) {
                    t.SetOrder(3);
                    // Lives until the end of the lambda, so it covers the whole loop.
                    const vorn::SkipRun run(t);
                    for (t.GoTop(); !t.Eof(); t.Skip(1))
                        (void)t.GetDouble(kQuantita);
                },
                double(n));
        report(
            "skip_order3" + m,
            [&] {
                Table t;
                t.Open(p.dbf("MOV"), p.ntx("MOV"), mode(excl));
                t.SetOrder(3);
                double sum = 0;
                const Span span;
                // One list's read of the whole order: one run.
                const vorn::SkipRun run(t);
                for (t.GoTop(); !t.Eof(); t.Skip(1))
                    sum += t.GetDouble(kQuantita);
                return span.done(sum, double(n));
            },
            [&] {
                Db db(p.db("mov"));
                // INDEXED BY makes the prepare fail if mov3 cannot be used, so the row can't
                // quietly turn into a table scan and a sort.
                Stmt q(db.h, "SELECT QUANTITA FROM mov INDEXED BY mov3 ORDER BY MMCC, SSSS, TIPO, ARTICOLO");
                double sum = 0;
                const Span span;
                while (sqlite3_step(q.s) == SQLITE_ROW)
                    sum += sqlite3_column_double(q.s, 0);
                return span.done(sum, double(n));
            });

        // The same under the table's file lock (shared open).
        if (!excl)
            report(
                "skip_order3_flock",
                [&] {
                    Table t;
                    t.Open(p.dbf("MOV"), p.ntx("MOV"), mode(false));
                    t.SetOrder(3);
                    // Taken before the clock starts. A refusal is thrown so the side is reported
                    // as failed instead of being timed without the lock.
                    if (!t.Flock())
                        throw std::runtime_error("file lock refused");
                    double sum = 0;
                    const Span span;
                    for (t.GoTop(); !t.Eof(); t.Skip(1))
                        sum += t.GetDouble(kQuantita);
                    return span.done(sum, double(n));
                },
                [&] {
                    Db db(p.db("mov"));
                    Stmt q(db.h, "SELECT QUANTITA FROM mov INDEXED BY mov3 ORDER BY MMCC, SSSS, TIPO, ARTICOLO");
                    double sum = 0;
                    const Span span;
                    while (sqlite3_step(q.s) == SQLITE_ROW)
                        sum += sqlite3_column_double(q.s, 0);
                    return span.done(sum, double(n));
                });

        // Natural order, summing a field.
        report(
            "scan_sum_natural" + m,
            [&] {
                Table t;
                // The indexes are opened but no order is selected with SetOrder, unlike in the
                // rows above.
                t.Open(p.dbf("MOV"), p.ntx("MOV"), mode(excl));
                double sum = 0;
                const Span span;
                for (t.GoTop(); !t.Eof(); t.Skip(1))
                    sum += t.GetDouble(kImporto);
                return span.done(round2(sum), double(n));
            },
            [&] {
                Db db(p.db("mov"));
                // SQLite adds the values inside its own engine and returns a single row. IMPORTO
                // is in none of the three indexes, so it has to read the table itself.
                Stmt q(db.h, "SELECT SUM(IMPORTO) FROM mov");
                const Span span;
                double sum = sqlite3_step(q.s) == SQLITE_ROW ? sqlite3_column_double(q.s, 0) : 0;
                // Rounding to cents on both sides removes the last-digit noise of long sums before
                // the comparison.
                return span.done(round2(sum), double(n));
            });
    }

    // Random changes of a field of the third key, shared, one record at a time.
    const auto updateKey3 = [&](Table &t) {
        Rng rng{7};
        for (uint64_t i = 0; i < shared; ++i) {
            // The record is drawn first and the value second, in the same order as on the SQLite
            // side; swapping the two draws would change the data on one side and break the final
            // check.
            const uint32_t r = 1 + rng.below(uint32_t(n));
            const int v = int(1 + rng.below(250));
            t.Go(r);
            // The record has to be locked before it is changed in a shared table. A refused lock
            // ends the measurement with an error naming the record.
            if (!t.Rlock())
                throw std::runtime_error("record " + std::to_string(r) + " non bloccabile");
            t.ReplaceLong("SSSS", v);
            t.Commit();
            t.Unlock(r);
        }
    };
    reportCallsAlone("update_key3_shared_" + K, p, updateKey3, double(shared));
    report(
        "update_key3_shared_" + K,
        [&] {
            Table t;
            t.Open(p.dbf("MOV"), p.ntx("MOV"), mode(false));
            const Span span;
            updateKey3(t);
            t.Close();
            return span.done(double(shared), double(shared));
        },
        [&] {
            Db db(p.db("mov"));
            // SSSS is a column of mov3 alone, so each update changes one index, as on the other
            // side.
            Stmt u(db.h, "UPDATE mov SET SSSS=?1 WHERE rowid=?2");
            Rng rng{7};
            const Span span;
            for (uint64_t i = 0; i < shared; ++i) {
                const uint32_t r = 1 + rng.below(uint32_t(n));
                const int v = int(1 + rng.below(250));
                sqlite3_bind_int(u.s, 1, v);
                sqlite3_bind_int64(u.s, 2, r);
                if (sqlite3_step(u.s) != SQLITE_DONE)
                    sqlFail(db.h, "update");
                sqlite3_reset(u.s);
            }
            return span.done(double(shared), double(shared));
        });

    // Shared append of short records onto the full table: AppendBlank, four
    // fields with ascending keys, Unlock (each record visible at once).
    const QDate newDate(2026, 6, 30);
    const auto appendShared = [&](Table &t) {
        char art[16];
        for (uint64_t i = 1; i <= shared; ++i) {
            // Zero padding keeps text order equal to number order: NEW000009 comes before
            // NEW000010.
            std::snprintf(art, sizeof art, "NEW%06llu", (unsigned long long)i);
            t.AppendBlank();
            // With the default 100000 appends these run from 800001 to 900000, which fits the six
            // digits of the field and lies above the 250000 reached by the bulk append of 1000000
            // records.
            t.ReplaceLong("N_REGISTRA", int(800000 + i));
            t.ReplaceString("ARTICOLO", QString::fromLatin1(art));
            t.ReplaceDate("DATA_REG", newDate);
            t.ReplaceString("TIPO", QStringLiteral("A"));
            t.Unlock(0);
        }
    };
    // Shared key update: Go to a scattered record, Rlock, a new ascending
    // ARTICOLO (second and third keys), Unlock.
    const auto updateShared = [&](Table &t) {
        Rng rng{11};
        char art[16];
        for (uint64_t i = 1; i <= shared; ++i) {
            const uint32_t r = 1 + rng.below(uint32_t(n));
            // The values rise while the records are scattered, so the old keys leave from all over
            // the index. A record drawn twice keeps the later value.
            std::snprintf(art, sizeof art, "UPD%06llu", (unsigned long long)i);
            t.Go(r);
            if (!t.Rlock())
                throw std::runtime_error("record " + std::to_string(r) + " non bloccabile");
            t.ReplaceString("ARTICOLO", QString::fromLatin1(art));
            t.Unlock(r);
        }
    };
    // Before the row, on the files it starts from.
    reportCallsAlone("shared_append4_" + K, p, appendShared, double(shared));
    report(
        "shared_append4_" + K,
        [&] {
            Table t;
            t.Open(p.dbf("MOV"), p.ntx("MOV"), mode(false));
            const Span span;
            appendShared(t);
            t.Close();
            return span.done(double(shared), double(shared));
        },
        [&] {
            Db db(p.db("mov"));
            Stmt ins(db.h, "INSERT INTO mov(N_REGISTRA, ARTICOLO, DATA_REG, TIPO) VALUES(?1,?2,?3,'A')");
            // Declared outside the loop because the bound pointer must stay valid; each turn
            // rewrites the text and binds it again after the reset.
            char art[16];
            const std::string date = newDate.toString(Qt::ISODate).toStdString();
            const Span span;
            for (uint64_t i = 1; i <= shared; ++i) {
                std::snprintf(art, sizeof art, "NEW%06llu", (unsigned long long)i);
                sqlite3_bind_int(ins.s, 1, int(800000 + i));
                bindText(ins.s, 2, art);
                bindText(ins.s, 3, date);
                if (sqlite3_step(ins.s) != SQLITE_DONE)
                    sqlFail(db.h, "insert");
                sqlite3_reset(ins.s);
            }
            return span.done(double(shared), double(shared));
        });

    // Before the update row: on its files the same updates change nothing.
    reportCallsAlone("update_articolo_shared_" + K, p, updateShared, double(shared));
    report(
        "update_articolo_shared_" + K,
        [&] {
            Table t;
            t.Open(p.dbf("MOV"), p.ntx("MOV"), mode(false));
            const Span span;
            updateShared(t);
            t.Close();
            return span.done(double(shared), double(shared));
        },
        [&] {
            Db db(p.db("mov"));
            // ARTICOLO is part of mov2 and mov3, so each update moves entries in two indexes.
            Stmt u(db.h, "UPDATE mov SET ARTICOLO=?1 WHERE rowid=?2");
            Rng rng{11};
            char art[16];
            const Span span;
            for (uint64_t i = 1; i <= shared; ++i) {
                // Drawn from the first n records, so those added by shared_append4 are not
                // touched.
                const uint32_t r = 1 + rng.below(uint32_t(n));
                std::snprintf(art, sizeof art, "UPD%06llu", (unsigned long long)i);
                bindText(u.s, 1, art);
                sqlite3_bind_int64(u.s, 2, r);
                if (sqlite3_step(u.s) != SQLITE_DONE)
                    sqlFail(db.h, "update");
                sqlite3_reset(u.s);
            }
            return span.done(double(shared), double(shared));
        });

    // Both sides must still agree after the updates (the third order follows them).
    report(
        "verify_order3_after_update",
        [&] {
            Table t;
            t.Open(p.dbf("MOV"), p.ntx("MOV"), mode(true));
            t.SetOrder(3);
            double acc = 0, pos = 0;
            const Span span;
            // Each quantity is weighted by its position, so the result depends on the order and
            // not just on the contents: 2 then 3 gives 1*2 + 2*3 = 8, while 3 then 2 gives 7.
            for (t.GoTop(); !t.Eof(); t.Skip(1))
                acc += ++pos * t.GetDouble(kQuantita);
            // The n bulk records plus the short ones added by shared_append4; the first shared
            // append went to MOVS.
            return span.done(acc, double(n + shared));
        },
        [&] {
            Db db(p.db("mov"));
            // The rowid breaks ties between equal keys. The plain sums do without it, but here two
            // equal keys read in another order would change the result. Columns left NULL by the
            // short inserts read as 0 yet still advance the position.
            Stmt q(db.h, "SELECT QUANTITA FROM mov INDEXED BY mov3 ORDER BY MMCC, SSSS, TIPO, ARTICOLO, rowid");
            double acc = 0, pos = 0;
            const Span span;
            while (sqlite3_step(q.s) == SQLITE_ROW)
                acc += ++pos * sqlite3_column_double(q.s, 0);
            return span.done(acc, double(n + shared));
        });

    std::error_code ec;
    // A folder that cannot be removed does not turn a good run into a failed one, as the error
    // code is ignored.
    fs::remove_all(p.dir, ec);
    if (failures)
        std::fprintf(stderr, "bench_table: %d errori\n", failures);
    // Exit code 1 means some row failed or the sides disagreed; 2 is used above for a start that
    // was refused.
    return failures ? 1 : 0;
}
