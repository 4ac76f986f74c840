// Virtual-table module "dbf": one DBF file as an SQLite table for the length
// of one statement.
//
// Reads go straight to a read-only mapping of the file (records are fixed
// size; the table's shared open lock keeps packs and zaps away while it is
// mapped); encrypted tables are read record by record through DbfFile.
// Equality constraints on any column set are answered from a hash index
// built on first use in one pass: a sorted vector of (hash, record) pairs
// with the start of each run of its top hash bits.
// Constraints are never "omitted", so SQLite re-checks every row and hash
// collisions cost nothing but a comparison. Every plan gives the records in
// file order (ORDER BY RECNO sorts nothing). SQLite asks only the columns a
// statement reads; the text of a mapped record is handed without a copy (the
// mapping outlives the statement). Writes (UPDATE, DELETE, INSERT) go through
// a Table with record locks and index maintenance.

#include "platform/sql/rowid.h"
#include "platform/sql/sql_internal.h"

#include "platform/table/dbf.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn::sqlint {
namespace {

// What a column is when it isn't a plain field of the file: the row's text id, its record number,
// its deletion mark, or a text field in upper case.
enum class Hidden { None, Rowid, Recno, Deleted, Upper };

struct Col
{
    int field = -1; // index into fields, -1 for hidden columns
    Hidden hidden = Hidden::None;
    int upperOf = -1; // Upper: the text field it upper-cases
};

// The field a column reads (the text field of an upper-case column).
inline int fieldOf(const Col &c)
{
    return c.hidden == Hidden::Upper ? c.upperOf : c.field;
}

// Ordered by hash and then by record number, so entries with one hash stay in file order.
// naturalOrder promises SQLite that order.
struct HashEntry
{
    uint64_t h;
    uint32_t recno;
    bool operator<(const HashEntry &o) const { return h != o.h ? h < o.h : recno < o.recno; }
};

// The entries sorted by hash, and where each run of entries with the same
// top bits of the hash starts: a lookup reads about one entry.
struct HashIndex
{
    std::vector<HashEntry> entries;
    std::vector<uint32_t> starts; // 2^bits + 1
    int shift = 64;

    void build()
    {
        std::sort(entries.begin(), entries.end());
        // Takes the fewest bits that give at least one bucket per entry, up to 24. For 1000
        // entries that is 10 bits: 1024 buckets and a shift of 54.
        int bits = 0;
        while (bits < 24 && (size_t(1) << bits) < entries.size())
            ++bits;
        shift = 64 - bits;
        // The extra last element holds the end of the last bucket, so find can read starts[b + 1]
        // for every bucket.
        starts.assign((size_t(1) << bits) + 1, 0);
        size_t e = 0;
        for (size_t b = 0; b + 1 < starts.size(); ++b) {
            starts[b] = uint32_t(e);
            while (e < entries.size() && bucket(entries[e].h) == b)
                ++e;
        }
        starts.back() = uint32_t(entries.size());
    }
    // With zero or one entry there are no bucket bits and the shift is 64, which C++ leaves
    // undefined for a 64-bit value; the single bucket 0 is returned instead.
    size_t bucket(uint64_t h) const { return shift >= 64 ? 0 : size_t(h >> shift); }
    // The entries of hash h.
    std::pair<const HashEntry *, const HashEntry *> find(uint64_t h) const
    {
        // Needs build to have run, as starts is empty before. The entries of a bucket are sorted,
        // so the first loop stops at the first hash not below h and the second at the end of its
        // run. An absent hash gives an empty range.
        const size_t b = bucket(h);
        const HashEntry *lo = entries.data() + starts[b], *hi = entries.data() + starts[b + 1];
        while (lo != hi && lo->h < h)
            ++lo;
        const HashEntry *end = lo;
        while (end != hi && end->h == h)
            ++end;
        return {lo, end};
    }
};

// One connected table. The mapping, the descriptor and the file stay open until xDisconnect, since
// cursors and results handed to SQLite point into the mapping. showDeleted is copied from the host
// at connect and the indexes are built by it, so it must not change afterwards.
struct Vtab : sqlite3_vtab
{
    VtabHost *host = nullptr;
    std::filesystem::path path;
    DbfFile file;
    std::vector<DbfField> fields;
    std::vector<Col> cols;
    bool showDeleted = false;
    bool encrypted = false;
    // Fixed in xConnect and used as the upper bound by scans, lookups and index builds: records
    // appended later are not visited through this table object.
    uint32_t count = 0;
    uint32_t headerLen = 0;
    uint32_t recLen = 0;
    int fd = -1;
    const char *map = nullptr;
    size_t mapLen = 0;
    // Keyed by the column list of the plan, such as "2,5". Cursors keep pointers to the values,
    // which std::map leaves in place when other indexes are added; an entry must not be erased or
    // rebuilt while a cursor uses it.
    std::map<std::string, HashIndex> indexes;
    // Opened by the first xUpdate call and kept for the following ones.
    std::unique_ptr<Table> writer;
};

// The position of one walk over the table. it and end are the rest of the hash run in mode 1;
// recno and rec describe the current row in every mode and mean something only while eof is false.
struct Cursor : sqlite3_vtab_cursor
{
    int mode = 0; // 0 scan, 1 hash list, 2 single record
    uint32_t recno = 0;
    bool eof = true;
    const HashEntry *it = nullptr;
    const HashEntry *end = nullptr;
    // Points into the mapping, or into buf when the table is not mapped. In the second case the
    // next record read through this cursor overwrites it.
    const char *rec = nullptr;
    std::vector<char> buf;
    // The hash plan of the last lookup: SQLite hands the same idxStr for
    // every lookup of one plan.
    const char *planStr = nullptr;
    std::vector<int> planCols;
    const HashIndex *planIndex = nullptr;
    std::string keyBuf;
};

// Joins the hash of one column to those before it. The result depends on the order, so recordKey
// and argumentKey must both walk the columns as the plan lists them.
inline uint64_t mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
}

inline uint64_t hashBytes(const char *p, size_t n)
{
    uint64_t h = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < n; ++i) {
        h ^= uint8_t(p[i]);
        h *= 0x100000001B3ull;
    }
    return h;
}

inline uint64_t hashDouble(double d)
{
    // The hash is taken from the bits, so numbers that compare equal need equal bits first; the
    // two zeros compare equal but differ in the sign bit.
    if (d == 0)
        d = 0; // -0 and +0 alike
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b * 0x9E3779B97F4A7C15ull;
}

inline std::string_view trimmedField(const char *rec, const DbfField &f)
{
    // Strips trailing blanks and NULs without copying. The view lives only as long as the record
    // it points into, and a field of blanks gives an empty view.
    size_t n = f.width;
    const char *p = rec + f.offset;
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    return {p, n};
}

// An empty or impossible date has no value (NULL, no key).
inline bool emptyDate(const char *rec, const DbfField &f)
{
    return readDateJulian(fieldBytes(rec, f)) == 0;
}

void setError(sqlite3_vtab *vt, const std::string &msg)
{
    // SQLite frees zErrMsg with its own allocator, so the text must come from sqlite3_mprintf and
    // the former message is released first. Passing msg through "%s" keeps a percent sign in a
    // path from being read as a format.
    sqlite3_free(vt->zErrMsg);
    vt->zErrMsg = sqlite3_mprintf("%s", msg.c_str());
}

std::string fileLabel(const std::filesystem::path &p)
{
    return p.string();
}

const char *record(Vtab *v, uint32_t recno, std::vector<char> &buf)
{
    // Record numbers start at 1. Zero, a number past the count and a failed read all give null,
    // and callers decide whether that is an error or no row.
    if (recno < 1 || recno > v->count)
        return nullptr;
    // With a header of 97 bytes and records of 20, record 3 starts at 97 + 2 * 20 = 137. Its first
    // byte is the deletion mark, '*' for a deleted record.
    if (v->map)
        return v->map + v->headerLen + size_t(recno - 1) * v->recLen;
    buf.resize(v->recLen);
    try {
        if (!v->file.readRecord(recno, buf.data()))
            return nullptr;
    } catch (const std::exception &) {
        return nullptr;
    }
    return buf.data();
}

// Hash of the key columns of a record; false when the record has no key
// (an empty date equals nothing).
bool recordKey(const Vtab *v, const std::vector<int> &cols, const char *rec, uint64_t &h)
{
    // Each case has to hash exactly what argumentKey hashes for an equal SQL value. A difference
    // between the two loses rows without an error, because SQLite only re-checks the rows it is
    // given.
    h = 0;
    std::string up;
    for (int c : cols) {
        const Col &cc = v->cols[size_t(c)];
        const DbfField &f = v->fields[size_t(fieldOf(cc))];
        uint64_t k = 0;
        switch (f.type) {
        case 'C': {
            const std::string_view s = trimmedField(rec, f);
            // Upper-cased in the code page of the file, while xColumn upper-cases the decoded
            // text. Both must agree on a letter, or the lookup misses rows that a scan would find.
            if (cc.hidden == Hidden::Upper) {
                up.assign(s);
                for (char &ch : up)
                    ch = char(upperCp850(uint8_t(ch)));
                k = hashBytes(up.data(), up.size());
            } else {
                k = hashBytes(s.data(), s.size());
            }
            break;
        }
        case 'N':
        case 'F':
            k = hashDouble(fieldNumber(rec, f));
            break;
        case 'D':
            if (emptyDate(rec, f))
                return false;
            k = hashBytes(rec + f.offset, 8);
            break;
        case 'L':
            // The values 2 and 1 are only a convention shared with argumentKey, where any number
            // other than zero counts as true.
            k = fieldLogical(rec, f) ? 2 : 1;
            break;
        default:
            return false;
        }
        h = mix(h, k);
    }
    return true;
}

// Ok: the hash can be looked up. NoMatch: the value is NULL or an empty date, which equals
// nothing, so the result is empty. Fallback: the index can't answer for a value of this type, and
// xFilter scans the table instead.
enum class ArgKey { Ok, NoMatch, Fallback };

ArgKey argumentKey(const Vtab *v, const std::vector<int> &cols, sqlite3_value **argv, uint64_t &h, std::string &tmp)
{
    // argv[i] belongs to cols[i]: xBestIndex numbers the arguments in the order in which it writes
    // the columns to idxStr.
    h = 0;
    for (size_t i = 0; i < cols.size(); ++i) {
        const DbfField &f = v->fields[size_t(fieldOf(v->cols[size_t(cols[i])]))];
        sqlite3_value *a = argv[i];
        const int t = sqlite3_value_type(a);
        if (t == SQLITE_NULL)
            return ArgKey::NoMatch;
        uint64_t k = 0;
        switch (f.type) {
        case 'C': {
            if (t != SQLITE_TEXT)
                return ArgKey::Fallback;
            std::string_view s(reinterpret_cast<const char *>(sqlite3_value_text(a)), size_t(sqlite3_value_bytes(a)));
            // SQL text is UTF-8 and the file is CP850, so text beyond ASCII is converted before
            // hashing. s then points into tmp, which must not change until the hash is taken.
            if (!isAscii(s)) {
                tmp.clear();
                utf8ToCp850(s, tmp);
                s = tmp;
            }
            // Trailing blanks go, as trimmedField drops them from the record: "ABC  " and "ABC"
            // get the same hash.
            while (!s.empty() && s.back() == ' ')
                s.remove_suffix(1);
            k = hashBytes(s.data(), s.size());
            break;
        }
        case 'N':
        case 'F':
            if (t != SQLITE_INTEGER && t != SQLITE_FLOAT)
                return ArgKey::Fallback;
            k = hashDouble(sqlite3_value_double(a));
            break;
        case 'D': {
            if (t != SQLITE_TEXT)
                return ArgKey::Fallback;
            std::string iso;
            const std::string_view s(reinterpret_cast<const char *>(sqlite3_value_text(a)),
                                     size_t(sqlite3_value_bytes(a)));
            if (!parseDateText(s, iso))
                return ArgKey::Fallback;
            if (iso.empty())
                return ArgKey::NoMatch;
            // Back to the eight digits stored in the file: "2024-03-05" becomes "20240305", the
            // bytes recordKey hashes.
            const std::string key = iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
            k = hashBytes(key.data(), 8);
            break;
        }
        case 'L':
            if (t != SQLITE_INTEGER && t != SQLITE_FLOAT)
                return ArgKey::Fallback;
            k = sqlite3_value_double(a) != 0 ? 2 : 1;
            break;
        default:
            return ArgKey::Fallback;
        }
        h = mix(h, k);
    }
    return ArgKey::Ok;
}

// Reads back the list written by xBestIndex: "2,5" gives columns 2 and 5, a null string gives
// none.
std::vector<int> parseCols(const char *idxStr)
{
    std::vector<int> cols;
    const char *p = idxStr ? idxStr : "";
    while (*p) {
        cols.push_back(std::atoi(p));
        while (*p && *p != ',')
            ++p;
        if (*p == ',')
            ++p;
    }
    return cols;
}

const HashIndex *hashIndex(Vtab *v, const char *idxStr, const std::vector<int> &cols)
{
    // An index built by one cursor serves the others on the same columns. A read error returns
    // null before anything is stored, so the next lookup tries the whole pass again.
    auto found = v->indexes.find(idxStr);
    if (found != v->indexes.end())
        return &found->second;
    HashIndex index;
    index.entries.reserve(v->count);
    std::vector<char> buf;
    for (uint32_t r = 1; r <= v->count; ++r) {
        const char *rec = record(v, r, buf);
        if (!rec)
            return nullptr;
        // Deleted records are left out here when they are hidden, which is why listNext doesn't
        // look at the mark again.
        if (!v->showDeleted && rec[0] == '*')
            continue;
        uint64_t h;
        // A record without a key, such as one with an empty date, can't satisfy an equality and is
        // not entered.
        if (recordKey(v, cols, rec, h))
            index.entries.push_back({h, r});
    }
    index.build();
    return &v->indexes.emplace(idxStr, std::move(index)).first->second;
}

// ---- module callbacks ----

int xConnect(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **out, char **err)
{
    auto *host = static_cast<VtabHost *>(aux);
    // SQLite passes the module, database and table names first; the path is the first argument of
    // the module itself, argv[3].
    if (argc < 4) {
        *err = sqlite3_mprintf("dbf: percorso della tabella mancante");
        return SQLITE_ERROR;
    }
    std::string arg = argv[3];
    // Takes off the outer quotes and turns each doubled quote into one: 'D''A.dbf' becomes
    // D'A.dbf.
    if (arg.size() >= 2 && (arg.front() == '\'' || arg.front() == '"')) {
        const char q = arg.front();
        arg = arg.substr(1, arg.size() - 2);
        std::string un;
        for (size_t i = 0; i < arg.size(); ++i) {
            un += arg[i];
            if (arg[i] == q && i + 1 < arg.size() && arg[i + 1] == q)
                ++i;
        }
        arg = un;
    }
    auto v = std::make_unique<Vtab>();
    v->host = host;
    v->path = arg;
    v->showDeleted = host->showDeleted;
    try {
        DbfFile::OpenOptions o;
        o.readOnly = true;
        v->file.open(v->path, o);
    } catch (const TableError &e) {
        // The kind of the error is left in the host next to the message, as SQLite itself carries
        // back only a code and a text.
        std::string msg;
        switch (e.kind()) {
        case TableError::Kind::InUse:
        case TableError::Kind::Locked:
            host->errorKind = SqlConnection::ErrorKind::InUse;
            msg = "ATTENZIONE ! Tabella " + fileLabel(v->path) + " utilizzata in esclusivo da un altro utente.";
            break;
        case TableError::Kind::NotFound:
            host->errorKind = SqlConnection::ErrorKind::NotFound;
            msg = "Tabella inesistente: " + fileLabel(v->path);
            break;
        default:
            host->errorKind = SqlConnection::ErrorKind::Statement;
            msg = e.what();
        }
        *err = sqlite3_mprintf("%s", msg.c_str());
        return SQLITE_ERROR;
    } catch (const std::exception &e) {
        *err = sqlite3_mprintf("%s: %s", fileLabel(v->path).c_str(), e.what());
        return SQLITE_ERROR;
    }
    v->fields = v->file.fields();
    v->headerLen = v->file.headerLength();
    v->recLen = v->file.recordLength();
    v->encrypted = v->file.encrypted();
    v->count = v->file.recordCount(true);
    // An encrypted table can't be mapped, since its bytes would reach the readers still encrypted.
    // When the mapping is not made, map stays null and record() reads through DbfFile.
    if (!v->encrypted && v->recLen > 0) {
        v->fd = ::open(v->path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        // A file no longer than its header has no records to map; the test also keeps the
        // subtraction below from wrapping.
        if (v->fd >= 0 && ::fstat(v->fd, &st) == 0 && uint64_t(st.st_size) > v->headerLen) {
            v->mapLen = size_t(st.st_size);
            void *m = ::mmap(nullptr, v->mapLen, PROT_READ, MAP_SHARED, v->fd, 0);
            if (m != MAP_FAILED) {
                v->map = static_cast<const char *>(m);
                ::madvise(m, v->mapLen, MADV_SEQUENTIAL);
                // The header may announce more records than the file holds. With a header of 97
                // bytes, records of 20 and 2057 bytes mapped, the count is at most 98, so record()
                // can't point past the end of the mapping.
                v->count = std::min<uint32_t>(v->count, uint32_t((v->mapLen - v->headerLen) / v->recLen));
            } else {
                v->mapLen = 0;
            }
        }
    }

    // Columns are declared and pushed to cols in step. SQLite speaks of a column by its position
    // in this declaration, and xBestIndex, xColumn and xUpdate use that position as an index into
    // cols.
    std::string decl = "CREATE TABLE x(";
    bool hasRowid = false, hasRecno = false, hasDeleted = false;
    for (size_t i = 0; i < v->fields.size(); ++i) {
        const DbfField &f = v->fields[i];
        SqlColumn c;
        c.name = f.name;
        c.type = f.type == 'F' ? 'N' : f.type;
        c.width = f.width;
        c.decimals = f.decimals;
        if (c.type == 'C' && f.width > 255)
            c.decimals = 0; // extended length
        decl += quoteIdent(f.name) + " " + declaredType(c) + (c.type == 'C' ? " COLLATE XB" : "") + ",";
        v->cols.push_back({int(i), Hidden::None});
        hasRowid |= f.name == "ROWID";
        hasRecno |= f.name == "RECNO";
        hasDeleted |= f.name == "DELETED";
    }
    // A field of the file with one of the three reserved names wins: it stays an ordinary column
    // and the hidden one is not added, as the declaration can't hold the same name twice.
    if (!hasRowid) {
        decl += "ROWID HIDDEN CHAR(18),";
        v->cols.push_back({-1, Hidden::Rowid});
    }
    if (!hasRecno) {
        decl += "RECNO HIDDEN INTEGER,";
        v->cols.push_back({-1, Hidden::Recno});
    }
    if (!hasDeleted) {
        decl += "DELETED HIDDEN LOGICAL,";
        v->cols.push_back({-1, Hidden::Deleted});
    }
    // One upper-case column for each text field, after all the others, so the positions of the
    // real fields equal their index in the file.
    for (size_t i = 0; i < v->fields.size(); ++i) {
        const DbfField &f = v->fields[i];
        if (f.type != 'C')
            continue;
        decl += quoteIdent(upperColumnName(f.name)) + " HIDDEN CHAR(" + std::to_string(std::max<int>(1, f.width)) +
                ") COLLATE XB,";
        v->cols.push_back({-1, Hidden::Upper, int(i)});
    }
    // Turns the last comma into the closing parenthesis. There is always one, because a table
    // without fields still gets the three hidden columns.
    decl.back() = ')';
    const int rc = sqlite3_declare_vtab(db, decl.c_str());
    if (rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s: %s", fileLabel(v->path).c_str(), sqlite3_errmsg(db));
        return rc;
    }
    *out = v.release();
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab *vt)
{
    auto *v = static_cast<Vtab *>(vt);
    // Exceptions stop here, as this is called from C code in SQLite. A failing close doesn't keep
    // the remaining resources from being released.
    if (v->writer) {
        try {
            v->writer->Close();
        } catch (...) {
        }
    }
    if (v->map)
        ::munmap(const_cast<char *>(v->map), v->mapLen);
    if (v->fd >= 0)
        ::close(v->fd);
    try {
        v->file.close();
    } catch (...) {
    }
    delete v;
    return SQLITE_OK;
}

// Every plan gives the records in ascending record number (a hash list
// keeps its records in file order): an ORDER BY RECNO needs no sort.
void naturalOrder(const Vtab *v, sqlite3_index_info *info)
{
    // Only a single ascending term can be met by file order; for a descending or longer ORDER BY
    // the flag stays unset and SQLite sorts. A negative column is the rowid, which xRowid reports
    // as the record number.
    if (info->nOrderBy != 1 || info->aOrderBy[0].desc)
        return;
    const int col = info->aOrderBy[0].iColumn;
    if (col < 0 || (size_t(col) < v->cols.size() && v->cols[size_t(col)].hidden == Hidden::Recno))
        info->orderByConsumed = 1;
}

int xBestIndex(sqlite3_vtab *vt, sqlite3_index_info *info)
{
    // Chooses one of three plans and passes it to xFilter as idxNum: 2 reads one record by number
    // or row id, 1 looks up a hash index, 0 scans. A direct record beats any set of equalities,
    // whose conditions SQLite then checks on that one row.
    auto *v = static_cast<Vtab *>(vt);
    naturalOrder(v, info);
    int direct = -1;
    std::vector<std::pair<int, int>> eqs; // column, constraint
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        const int col = c.iColumn;
        if (col < 0) {
            direct = i;
            continue;
        }
        const Col &cc = v->cols[size_t(col)];
        if (cc.hidden == Hidden::Recno || cc.hidden == Hidden::Rowid) {
            direct = i;
            continue;
        }
        if (fieldOf(cc) < 0)
            continue;
        const char t = v->fields[size_t(fieldOf(cc))].type;
        if (t != 'C' && t != 'N' && t != 'F' && t != 'D' && t != 'L')
            continue;
        // The hash stands for byte equality without trailing blanks. A collation such as NOCASE
        // also equates texts with different hashes, so a constraint using it is left to SQLite.
        if (t == 'C') {
            const char *coll = sqlite3_vtab_collation(info, i);
            if (coll && sqlite3_stricmp(coll, "BINARY") != 0 && sqlite3_stricmp(coll, kCollation) != 0)
                continue;
        }
        // A column enters the key once. A second equality on it is not passed on and is checked by
        // SQLite.
        if (std::none_of(eqs.begin(), eqs.end(), [&](auto &e) { return e.first == col; }))
            eqs.push_back({col, i});
    }
    const double n = std::max<double>(1, v->count);
    if (direct >= 0) {
        info->idxNum = 2;
        const int col = info->aConstraint[direct].iColumn;
        info->idxStr = sqlite3_mprintf("%d", col);
        info->needToFreeIdxStr = 1;
        // argvIndex counts from 1; this value arrives in xFilter as argv[0].
        info->aConstraintUsage[direct].argvIndex = 1;
        info->estimatedCost = 1;
        info->estimatedRows = 1;
        info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
        return SQLITE_OK;
    }
    if (!eqs.empty()) {
        // Sorting makes the plan independent of the order in the WHERE clause: conditions on
        // columns 5 and 2 give "2,5" either way and share an index, with argv[0] holding the value
        // for column 2.
        std::sort(eqs.begin(), eqs.end());
        std::string s;
        for (size_t k = 0; k < eqs.size(); ++k) {
            if (k)
                s += ',';
            s += std::to_string(eqs[k].first);
            info->aConstraintUsage[eqs[k].second].argvIndex = int(k + 1);
        }
        info->idxNum = 1;
        info->idxStr = sqlite3_mprintf("%s", s.c_str());
        info->needToFreeIdxStr = 1;
        // Each equality is assumed to keep one row in 50. For 100000 records and one column the
        // estimate is a cost of about 18.6 and 2000 rows, against 100010 for the scan.
        info->estimatedCost = 2 + std::log2(n);
        info->estimatedRows = std::max<sqlite3_int64>(1, sqlite3_int64(n / std::pow(50.0, double(eqs.size()))));
        return SQLITE_OK;
    }
    info->idxNum = 0;
    info->estimatedCost = 10 + n;
    info->estimatedRows = sqlite3_int64(n);
    return SQLITE_OK;
}

int xOpen(sqlite3_vtab *, sqlite3_vtab_cursor **out)
{
    *out = new Cursor();
    return SQLITE_OK;
}

int xClose(sqlite3_vtab_cursor *cur)
{
    auto *c = static_cast<Cursor *>(cur);
    auto *v = static_cast<Vtab *>(cur->pVtab);
    // Gives up the progress slot, so the host holds no pointer to a deleted cursor and a later
    // scan can take it.
    if (v->host->progressCursor == c)
        v->host->progressCursor = nullptr;
    delete c;
    return SQLITE_OK;
}

int scanTo(Cursor *c, Vtab *v, uint32_t from)
{
    // Stops at the first visible record from the given number on. Running out of records is a
    // normal end with eof set, an unreadable record ends the statement with an error.
    for (uint32_t r = from; r <= v->count; ++r) {
        const char *rec = record(v, r, c->buf);
        if (!rec) {
            setError(v, "Errore di lettura del record " + std::to_string(r) + " di " + fileLabel(v->path));
            return SQLITE_ERROR;
        }
        if (!v->showDeleted && rec[0] == '*')
            continue;
        c->recno = r;
        c->rec = rec;
        c->eof = false;
        // Only the cursor that took the slot in xFilter moves the progress, so an inner scan of a
        // join doesn't make it jump.
        if (v->host->progressCursor == c)
            v->host->progressPos = r;
        return SQLITE_OK;
    }
    c->eof = true;
    return SQLITE_OK;
}

int listNext(Cursor *c, Vtab *v)
{
    while (c->it != c->end) {
        // The iterator moves on before the record is read, so the next call continues after this
        // entry.
        const uint32_t r = (c->it++)->recno;
        const char *rec = record(v, r, c->buf);
        if (!rec)
            continue;
        c->recno = r;
        c->rec = rec;
        c->eof = false;
        return SQLITE_OK;
    }
    c->eof = true;
    return SQLITE_OK;
}

int xFilter(sqlite3_vtab_cursor *cur, int idxNum, const char *idxStr, int, sqlite3_value **argv)
{
    auto *c = static_cast<Cursor *>(cur);
    auto *v = static_cast<Vtab *>(cur->pVtab);
    // Set first, so each early return below means an empty result. SQLite calls xFilter again on
    // the same cursor for every new lookup, and the former row must not show through.
    c->eof = true;
    c->mode = idxNum;
    if (idxNum == 2) {
        // Stays 0 for NULL, which record() answers with no row. Clamping keeps a number out of
        // range from wrapping to a real record: 4294967297 cast directly would read record 1.
        uint32_t r = 0;
        if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
            r = decodeRowid(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
        else if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
            r = uint32_t(std::clamp<sqlite3_int64>(sqlite3_value_int64(argv[0]), 0, 0xFFFFFFFF));
        const char *rec = record(v, r, c->buf);
        if (rec && (v->showDeleted || rec[0] != '*')) {
            c->recno = r;
            c->rec = rec;
            c->eof = false;
        }
        return SQLITE_OK;
    }
    if (idxNum == 1) {
        // Another plan: its columns are parsed and the remembered index is dropped, to be found
        // again through hashIndex. Repeated lookups of one plan skip both steps.
        if (c->planStr != idxStr || !idxStr) {
            c->planCols = parseCols(idxStr);
            c->planIndex = nullptr;
            c->planStr = idxStr;
        }
        const std::vector<int> &cols = c->planCols;
        uint64_t h;
        const ArgKey k = argumentKey(v, cols, argv, h, c->keyBuf);
        if (k == ArgKey::NoMatch)
            return SQLITE_OK;
        if (k == ArgKey::Ok) {
            // The index is asked for only once there is a usable key, so a lookup with NULL
            // doesn't cost a pass over the file.
            if (!c->planIndex)
                c->planIndex = hashIndex(v, idxStr, cols);
            const HashIndex *idx = c->planIndex;
            if (!idx) {
                setError(v, "Errore di lettura di " + fileLabel(v->path));
                return SQLITE_ERROR;
            }
            ++v->host->hashLookups;
            std::tie(c->it, c->end) = idx->find(h);
            return listNext(c, v);
        }
        // The mode has to change too, otherwise xNext would go on with the hash run instead of the
        // scan.
        c->mode = 0; // value of another type: scan, SQLite compares
    }
    // The first cursor to scan takes the progress slot of the host and keeps it until it is
    // closed.
    if (!v->host->progressCursor) {
        v->host->progressCursor = c;
        v->host->progressTotal = v->count;
        v->host->progressPos = 0;
    }
    return scanTo(c, v, 1);
}

int xNext(sqlite3_vtab_cursor *cur)
{
    auto *c = static_cast<Cursor *>(cur);
    auto *v = static_cast<Vtab *>(cur->pVtab);
    if (c->mode == 1)
        return listNext(c, v);
    if (c->mode == 2) {
        c->eof = true;
        return SQLITE_OK;
    }
    return scanTo(c, v, c->recno + 1);
}

int xEof(sqlite3_vtab_cursor *cur)
{
    return static_cast<Cursor *>(cur)->eof;
}

int xColumn(sqlite3_vtab_cursor *cur, sqlite3_context *ctx, int col)
{
    auto *c = static_cast<Cursor *>(cur);
    auto *v = static_cast<Vtab *>(cur->pVtab);
    // In an UPDATE SQLite asks here for columns that are not being set. Returning without a result
    // marks them as unchanged, which xUpdate sees through sqlite3_value_nochange.
    if (sqlite3_vtab_nochange(ctx))
        return SQLITE_OK;
    const Col &cc = v->cols[size_t(col)];
    const char *rec = c->rec;
    switch (cc.hidden) {
    case Hidden::Rowid: {
        char id[kRowidLength];
        encodeRowid(c->recno, id);
        sqlite3_result_text(ctx, id, kRowidLength, SQLITE_TRANSIENT);
        return SQLITE_OK;
    }
    case Hidden::Recno:
        sqlite3_result_int64(ctx, c->recno);
        return SQLITE_OK;
    case Hidden::Deleted:
        sqlite3_result_int(ctx, rec[0] == '*');
        return SQLITE_OK;
    case Hidden::Upper: {
        std::string u, up;
        cp850ToUtf8(trimmedField(rec, v->fields[size_t(cc.upperOf)]), u);
        upperUtf8(u, up);
        sqlite3_result_text(ctx, up.data(), int(up.size()), SQLITE_TRANSIENT);
        return SQLITE_OK;
    }
    case Hidden::None:
        break;
    }
    const DbfField &f = v->fields[size_t(cc.field)];
    switch (f.type) {
    case 'C': {
        const std::string_view s = trimmedField(rec, f);
        // ASCII bytes are the same in CP850 and UTF-8, so such text needs no conversion. From an
        // unmapped table it must still be copied, because buf is reused for the next record.
        if (isAscii(s)) {
            // A mapped record stays in place until the table is dropped,
            // after its statement: SQLite need not copy the text.
            sqlite3_result_text(ctx, s.data(), int(s.size()), v->map ? SQLITE_STATIC : SQLITE_TRANSIENT);
        } else {
            std::string u;
            u.reserve(s.size() + 8);
            cp850ToUtf8(s, u);
            sqlite3_result_text(ctx, u.data(), int(u.size()), SQLITE_TRANSIENT);
        }
        break;
    }
    case 'N':
    case 'F':
        sqlite3_result_double(ctx, fieldNumber(rec, f));
        break;
    case 'D': {
        const char *p = rec + f.offset;
        if (emptyDate(rec, f)) {
            sqlite3_result_null(ctx);
            break;
        }
        // Spreads the stored digits over the ISO form, "20240305" to "2024-03-05". The array has
        // no terminator, so the length goes with it.
        char iso[10] = {p[0], p[1], p[2], p[3], '-', p[4], p[5], '-', p[6], p[7]};
        sqlite3_result_text(ctx, iso, 10, SQLITE_TRANSIENT);
        break;
    }
    case 'L':
        sqlite3_result_int(ctx, fieldLogical(rec, f));
        break;
    case 'M': {
        const uint32_t block = fieldMemoBlock(rec, f);
        // Block 0 means that no memo was written; the column then gives empty text, not NULL.
        if (!block) {
            sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
            break;
        }
        try {
            const std::string raw = v->file.readMemo(block);
            std::string u;
            cp850ToUtf8(raw, u);
            sqlite3_result_text(ctx, u.data(), int(u.size()), SQLITE_TRANSIENT);
        } catch (const std::exception &e) {
            setError(v, e.what());
            return SQLITE_ERROR;
        }
        break;
    }
    default: {
        const std::string_view s = trimmedField(rec, f);
        sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_OK;
}

int xRowid(sqlite3_vtab_cursor *cur, sqlite3_int64 *rowid)
{
    *rowid = static_cast<Cursor *>(cur)->recno;
    return SQLITE_OK;
}

std::string valueText(sqlite3_value *a)
{
    switch (sqlite3_value_type(a)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_value_int64(a));
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(a));
    default:
        return std::string(reinterpret_cast<const char *>(sqlite3_value_text(a)), size_t(sqlite3_value_bytes(a)));
    }
}

void writeField(Table &t, const DbfField &f, sqlite3_value *a)
{
    // Stores one SQL value in the field of the current record. NULL blanks the field whatever its
    // type. A value that can't be converted throws, and xUpdate turns the exception into the error
    // of the statement.
    const int type = sqlite3_value_type(a);
    if (type == SQLITE_NULL) {
        t.ReplaceBlank(f.name);
        return;
    }
    switch (f.type) {
    case 'N':
    case 'F': {
        double d = sqlite3_value_double(a);
        // Text is read by readNumber instead of SQLite's own conversion, which stops at the first
        // character it doesn't know.
        if (type == SQLITE_TEXT)
            d = readNumber(valueText(a), true);
        t.ReplaceDouble(f.name, d);
        break;
    }
    case 'D': {
        std::string iso;
        if (!parseDateText(valueText(a), iso))
            throw TableError(TableError::Kind::Invalid, t.FilePath().string(),
                             "Data non valida per il campo " + f.name + ": " + valueText(a));
        if (iso.empty())
            t.ReplaceBlank(f.name);
        else
            t.ReplaceDate(f.name, QDate::fromString(QString::fromStdString(iso), Qt::ISODate));
        break;
    }
    case 'L':
        if (type == SQLITE_TEXT) {
            const std::string s = valueText(a);
            // Only the first letter counts: T, Y, S or 1 is true, anything else false, empty text
            // included.
            const char ch = s.empty() ? 'F' : char(std::toupper(uint8_t(s[0])));
            t.ReplaceLogical(f.name, ch == 'T' || ch == 'Y' || ch == 'S' || ch == '1');
        } else {
            t.ReplaceLogical(f.name, sqlite3_value_double(a) != 0);
        }
        break;
    case 'M':
        t.ReplaceMemo(f.name, QString::fromStdString(valueText(a)));
        break;
    default:
        t.ReplaceString(f.name, QString::fromStdString(valueText(a)));
    }
}

int xUpdate(sqlite3_vtab *vt, int argc, sqlite3_value **argv, sqlite3_int64 *rowid)
{
    // SQLite uses one callback for three jobs: a single argument deletes the record argv[0], a
    // NULL argv[0] inserts, otherwise argv[0] is updated. The new column values start at argv[2].
    auto *v = static_cast<Vtab *>(vt);
    if (v->host->readOnly) {
        setError(v, "Connessione in sola lettura: impossibile modificare " + fileLabel(v->path));
        v->host->errorKind = SqlConnection::ErrorKind::Refused;
        return SQLITE_READONLY;
    }
    uint32_t locked = 0;
    try {
        if (!v->writer) {
            // Held in a local until it is open, so a failed Open leaves writer null and the next
            // call starts afresh.
            auto w = std::make_unique<Table>();
            std::vector<std::filesystem::path> ntx;
            if (v->host->indexResolver)
                ntx = v->host->indexResolver(v->path);
            w->Open(v->path, ntx, {});
            w->SetDeleted(false);
            v->writer = std::move(w);
        }
        Table &t = *v->writer;
        if (argc == 1 || sqlite3_value_type(argv[0]) != SQLITE_NULL) {
            const uint32_t r = uint32_t(sqlite3_value_int64(argv[0]));
            // The rowid is the place of the record in the file, so an update that changes it is
            // refused.
            if (argc > 1 && sqlite3_value_int64(argv[1]) != sqlite3_value_int64(argv[0])) {
                setError(v, "Il numero di record non si può modificare");
                return SQLITE_CONSTRAINT;
            }
            t.Go(r);
            if (t.Eof()) {
                setError(v, "Record " + std::to_string(r) + " inesistente in " + fileLabel(v->path));
                return SQLITE_ERROR;
            }
            // A lock the table already holds is left alone. locked remembers only a lock gained by
            // this call, and only that one is released below.
            if (!t.Locked(r)) {
                if (!t.Rlock(r)) {
                    v->host->errorKind = SqlConnection::ErrorKind::Locked;
                    setError(v, "ATTENZIONE ! Record " + std::to_string(r) + " di " + fileLabel(v->path) +
                                    " bloccato da un altro utente.");
                    return SQLITE_BUSY;
                }
                locked = r;
            }
        } else {
            t.AppendBlank();
            locked = t.RecNo();
        }
        if (argc == 1) {
            t.Delete();
        } else {
            for (size_t i = 0; i < v->cols.size() && int(i) + 2 < argc; ++i) {
                sqlite3_value *a = argv[i + 2];
                if (sqlite3_value_nochange(a))
                    continue;
                const Col &cc = v->cols[i];
                // DELETED is written as the mark of the record. The other hidden columns have no
                // field of their own, so values given for them are ignored.
                if (cc.hidden == Hidden::Deleted) {
                    const bool del = sqlite3_value_double(a) != 0;
                    if (del != t.IsDeleted()) {
                        if (del)
                            t.Delete();
                        else
                            t.Recall();
                    }
                } else if (cc.field >= 0) {
                    writeField(t, v->fields[size_t(cc.field)], a);
                }
            }
            if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
                *rowid = t.RecNo();
        }
        // Commit comes before the unlock, so that no other user can lock the record while its
        // changes are still pending.
        t.Commit();
        if (locked)
            t.Unlock(locked);
    } catch (const std::exception &e) {
        // The record must not stay locked after a failure. An error of the unlock itself is
        // swallowed, so the message reported is that of the first problem.
        if (v->writer && locked) {
            try {
                v->writer->Unlock(locked);
            } catch (...) {
            }
        }
        if (const auto *te = dynamic_cast<const TableError *>(&e)) {
            if (te->kind() == TableError::Kind::Locked || te->kind() == TableError::Kind::InUse)
                v->host->errorKind = SqlConnection::ErrorKind::Locked;
        }
        setError(v, e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module m{};
    m.iVersion = 1;
    // Create and connect are the same because the file exists already, and dropping the table only
    // closes it. No transaction callbacks are set: each xUpdate call commits its own row.
    m.xCreate = xConnect;
    m.xConnect = xConnect;
    m.xBestIndex = xBestIndex;
    m.xDisconnect = xDisconnect;
    m.xDestroy = xDisconnect;
    m.xOpen = xOpen;
    m.xClose = xClose;
    m.xFilter = xFilter;
    m.xNext = xNext;
    m.xEof = xEof;
    m.xColumn = xColumn;
    m.xRowid = xRowid;
    m.xUpdate = xUpdate;
    return m;
}

const sqlite3_module kModule = makeModule();

} // namespace

int registerDbfModule(sqlite3 *db, VtabHost *host)
{
    // SQLite keeps the pointers to the module and to the host without owning them, so the host
    // must outlive the connection.
    return sqlite3_create_module_v2(db, "dbf", &kModule, host, nullptr);
}

std::string declaredType(const SqlColumn &c)
{
    // columnFromDeclType reads these texts back, so the two must change together. They also set
    // the affinity in SQLite: the word TEXT after MEMO gives the column text affinity, which MEMO
    // alone would not.
    switch (c.type) {
    case 'C':
        return "CHAR(" + std::to_string(std::max(1, c.width)) + ")";
    case 'N':
        return "DOUBLE(" + std::to_string(std::max(1, c.width)) + "," + std::to_string(c.decimals) + ")";
    case 'D':
        return "DATE";
    case 'L':
        return "LOGICAL";
    case 'M':
        return "MEMO TEXT";
    default:
        return "";
    }
}

SqlColumn columnFromDeclType(std::string_view name, const char *decl)
{
    SqlColumn c;
    c.name = name;
    // SQLite has no declared type for the result of an expression; the column then keeps the
    // defaults of SqlColumn.
    if (!decl)
        return c;
    std::string d(decl);
    for (char &ch : d)
        ch = char(std::toupper(uint8_t(ch)));
    // Reads the numbers in parentheses: "DOUBLE(10,2)" gives 10 and 2, "CHAR(18)" gives 18 and 0.
    // Without a parenthesis it returns false and the caller chooses the width.
    auto args = [&](int &a, int &b) {
        const size_t p = d.find('(');
        a = b = 0;
        if (p == std::string::npos)
            return false;
        a = std::atoi(d.c_str() + p + 1);
        const size_t q = d.find(',', p);
        if (q != std::string::npos)
            b = std::atoi(d.c_str() + q + 1);
        return true;
    };
    int a, b;
    if (d.rfind("CHAR", 0) == 0 || d.rfind("VARCHAR", 0) == 0) {
        c.type = 'C';
        c.width = args(a, b) ? std::max(1, a) : 0; // 0: width from the data
    } else if (d.rfind("DOUBLE", 0) == 0 || d.rfind("NUMERIC", 0) == 0 || d.rfind("DECIMAL", 0) == 0) {
        c.type = 'N';
        if (args(a, b)) {
            c.width = a;
            c.decimals = b;
        } else {
            c.width = 20;
            c.decimals = 4;
        }
    } else if (d == "DATE") {
        c.type = 'D';
        c.width = 8;
    } else if (d == "LOGICAL") {
        c.type = 'L';
        c.width = 1;
    } else if (d.rfind("MEMO", 0) == 0) {
        // Matched by prefix, since declaredType writes "MEMO TEXT".
        c.type = 'M';
        c.width = 10;
    } else if (d == "INTEGER") {
        c.type = 'N';
        c.width = 10;
    }
    return c;
}

} // namespace vorn::sqlint
