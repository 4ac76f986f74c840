// Table functions: one eponymous virtual table per registered function. Its
// columns are the function's, then one hidden column per argument; a plan
// that does not give every argument by equality is refused, so SQLite
// evaluates the arguments (subqueries included) before the rows are asked.

#include "platform/sql/sql_internal.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace vorn {

namespace sqlint {
namespace {

// Process-wide list of functions, guarded by m. Shared pointers let a connection keep using a
// function after a later registration replaces it here.
struct TableFunctionRegistry
{
    std::mutex m;
    std::vector<std::shared_ptr<const SqlTableFunction>> functions;
};

// Built on first use, so a registration made during static initialisation works whatever the order
// of the source files.
TableFunctionRegistry &tableFunctionRegistry()
{
    static TableFunctionRegistry r;
    return r;
}

// Ignores ASCII case, as SQLite does for module names. Sizes are compared first because a
// string_view has no terminator to stop at.
bool sameFunctionName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), int(a.size())) == 0;
}

// One per function and database. SQLite owns it and deletes it through the callback given at
// registration; host is only borrowed and must outlive the module.
struct FunctionAux
{
    std::shared_ptr<const SqlTableFunction> f;
    VtabHost *host = nullptr;
};

struct FunctionVtab : sqlite3_vtab
{
    FunctionAux *aux = nullptr;
};

// State of one scan. The arguments are kept after the call because the hidden columns must give
// them back.
struct FunctionCursor : sqlite3_vtab_cursor
{
    std::unique_ptr<SqlTableRows> rows;
    std::vector<SqlValue> arguments;
    bool done = true;
    sqlite3_int64 row = 0;
};

// SQLite releases zErrMsg with sqlite3_free, so the text must come from its own allocator. The
// "%s" keeps a percent sign in the message from being read as a format.
void setFunctionError(sqlite3_vtab *vt, const std::string &msg)
{
    sqlite3_free(vt->zErrMsg);
    vt->zErrMsg = sqlite3_mprintf("%s", msg.c_str());
}

SqlValue argumentValue(sqlite3_value *a)
{
    switch (sqlite3_value_type(a)) {
    case SQLITE_INTEGER:
        return SqlValue::integer(sqlite3_value_int64(a));
    case SQLITE_FLOAT:
        return SqlValue::real(sqlite3_value_double(a));
    case SQLITE_NULL:
        return {};
    default: {
        // Text before size: asking for the text may convert the value to UTF-8, and the byte count
        // must be that of the converted form. Blobs take this path too.
        const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(a));
        return SqlValue::text(std::string(t ? t : "", size_t(sqlite3_value_bytes(a))));
    }
    }
}

void resultValue(sqlite3_context *ctx, const SqlValue &v)
{
    switch (v.type) {
    case SqlValue::Null:
        sqlite3_result_null(ctx);
        break;
    case SqlValue::Integer:
        sqlite3_result_int64(ctx, v.i);
        break;
    case SqlValue::Real:
        sqlite3_result_double(ctx, v.r);
        break;
    case SqlValue::Text:
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since v may change or go when the cursor
        // moves.
        sqlite3_result_text(ctx, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT);
        break;
    }
}

int fnConnect(sqlite3 *db, void *aux, int, const char *const *, sqlite3_vtab **out, char **err)
{
    auto *a = static_cast<FunctionAux *>(aux);
    std::string decl = "CREATE TABLE x(";
    for (const SqlColumn &c : a->f->columns)
        // Numbers too: the program's ORDER BY gives every term COLLATE XB,
        // which on a number changes nothing but lets the function's own
        // order stand.
        decl +=
            quoteIdent(c.name) + " " + declaredType(c) + (c.type == 'C' || c.type == 'N' ? " COLLATE XB" : "") + ",";
    for (int i = 0; i < a->f->arguments; ++i)
        decl += quoteIdent("ARG$" + std::to_string(i + 1)) + " HIDDEN,";
    // Every item ends in a comma; the last one becomes the closing bracket. Columns A and B with
    // one argument declare "A", "B" and a hidden "ARG$1".
    decl.back() = ')';
    const int rc = sqlite3_declare_vtab(db, decl.c_str());
    if (rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s: %s", a->f->name.c_str(), sqlite3_errmsg(db));
        return rc;
    }
    // The parentheses zero the SQLite base as well, so zErrMsg starts null and setFunctionError
    // can free it.
    auto *v = new FunctionVtab();
    v->aux = a;
    *out = v;
    return SQLITE_OK;
}

int fnDisconnect(sqlite3_vtab *vt)
{
    delete static_cast<FunctionVtab *>(vt);
    return SQLITE_OK;
}

int fnBestIndex(sqlite3_vtab *vt, sqlite3_index_info *info)
{
    const SqlTableFunction &f = *static_cast<FunctionVtab *>(vt)->aux->f;
    const int first = int(f.columns.size());
    std::vector<int> constraint(size_t(f.arguments), -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        // Argument number of the constrained column: with 3 result columns, columns 3 and 4 are
        // arguments 0 and 1, and a result column comes out negative.
        const int k = c.iColumn - first;
        if (k >= 0 && k < f.arguments && c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
            // The value depends on a table not yet read in this join order. SQLITE_CONSTRAINT
            // rejects just this plan, and the planner tries others.
            if (!c.usable)
                return SQLITE_CONSTRAINT;
            constraint[size_t(k)] = i;
        }
    }
    for (int k = 0; k < f.arguments; ++k) {
        if (constraint[size_t(k)] < 0)
            return SQLITE_CONSTRAINT;
        // argvIndex counts from 1, so fnFilter receives the arguments in declared order, however
        // the statement lists them. If an argument is equated twice, the last constraint is passed
        // and SQLite checks the other against fnColumn.
        info->aConstraintUsage[constraint[size_t(k)]].argvIndex = k + 1;
        info->aConstraintUsage[constraint[size_t(k)]].omit = 1;
    }
    // Rows already in the order asked for.
    bool ordinate = info->nOrderBy > 0 && info->nOrderBy <= int(f.order.size());
    for (int i = 0; ordinate && i < info->nOrderBy; ++i)
        ordinate = !info->aOrderBy[i].desc && info->aOrderBy[i].iColumn == f.order[size_t(i)];
    if (ordinate)
        info->orderByConsumed = 1;
    info->estimatedCost = 1e6;
    info->estimatedRows = 100000;
    return SQLITE_OK;
}

int fnOpen(sqlite3_vtab *, sqlite3_vtab_cursor **out)
{
    *out = new FunctionCursor();
    return SQLITE_OK;
}

int fnClose(sqlite3_vtab_cursor *cur)
{
    delete static_cast<FunctionCursor *>(cur);
    return SQLITE_OK;
}

// The kind goes to the host because the SQLite code tells only an interruption from other errors.
int failCall(sqlite3_vtab *vt, VtabHost *host, const SqlTableFailure &f)
{
    host->errorKind = f.kind;
    setFunctionError(vt, f.message);
    return f.kind == SqlConnection::ErrorKind::Interrupted ? SQLITE_INTERRUPT : SQLITE_ERROR;
}

// Moves to the next row for both fnFilter and fnNext. A false from next() means either the end or
// a failure, and only f.kind tells them apart, so it is set to None beforehand. Exceptions stop
// here: they must not pass through SQLite's C code.
int step(FunctionCursor *c)
{
    auto *v = static_cast<FunctionVtab *>(c->pVtab);
    SqlTableFailure f;
    f.kind = SqlConnection::ErrorKind::None;
    try {
        c->done = !c->rows->next(f);
    } catch (const std::exception &e) {
        f = {SqlConnection::ErrorKind::Statement, e.what()};
        c->done = true;
    }
    if (c->done && f.kind != SqlConnection::ErrorKind::None)
        return failCall(v, v->aux->host, f);
    ++c->row;
    return SQLITE_OK;
}

// Starts a scan, and may run many times on one cursor, for instance once per outer row of a join.
// Each run opens new rows and reads the host's settings again.
int fnFilter(sqlite3_vtab_cursor *cur, int, const char *, int argc, sqlite3_value **argv)
{
    auto *c = static_cast<FunctionCursor *>(cur);
    auto *v = static_cast<FunctionVtab *>(cur->pVtab);
    VtabHost *host = v->aux->host;
    SqlTableCall call;
    for (int i = 0; i < argc; ++i)
        call.arguments.push_back(argumentValue(argv[i]));
    c->arguments = call.arguments;
    call.showDeleted = host->showDeleted;
    call.progress = host->poll;
    call.allowed = host->allowed;
    SqlTableFailure f;
    c->row = 0;
    // Until the first row is reached the cursor counts as ended, so a failed open leaves no row to
    // read.
    c->done = true;
    try {
        c->rows = v->aux->f->open(call, f);
    } catch (const std::exception &e) {
        c->rows.reset();
        f = {SqlConnection::ErrorKind::Statement, e.what()};
    }
    if (!c->rows)
        return failCall(v, host, f);
    // SQLite expects xFilter to leave the cursor on the first row, or at the end when there is
    // none.
    return step(c);
}

int fnNext(sqlite3_vtab_cursor *cur)
{
    return step(static_cast<FunctionCursor *>(cur));
}

int fnEof(sqlite3_vtab_cursor *cur)
{
    return static_cast<FunctionCursor *>(cur)->done;
}

int fnColumn(sqlite3_vtab_cursor *cur, sqlite3_context *ctx, int col)
{
    auto *c = static_cast<FunctionCursor *>(cur);
    const int columns = int(static_cast<FunctionVtab *>(cur->pVtab)->aux->f->columns.size());
    if (col < columns)
        resultValue(ctx, c->rows->value(col));
    else if (size_t(col - columns) < c->arguments.size())
        resultValue(ctx, c->arguments[size_t(col - columns)]);
    else
        sqlite3_result_null(ctx);
    return SQLITE_OK;
}

// Position in the current scan, from 1; it restarts with every fnFilter and is no lasting key.
int fnRowid(sqlite3_vtab_cursor *cur, sqlite3_int64 *rowid)
{
    *rowid = static_cast<FunctionCursor *>(cur)->row;
    return SQLITE_OK;
}

sqlite3_module makeFunctionModule()
{
    // Members left null are features not offered; without xUpdate the tables are read-only.
    sqlite3_module m{};
    m.iVersion = 1;
    m.xCreate = nullptr; // eponymous only
    m.xConnect = fnConnect;
    m.xBestIndex = fnBestIndex;
    m.xDisconnect = fnDisconnect;
    m.xDestroy = fnDisconnect;
    m.xOpen = fnOpen;
    m.xClose = fnClose;
    m.xFilter = fnFilter;
    m.xNext = fnNext;
    m.xEof = fnEof;
    m.xColumn = fnColumn;
    m.xRowid = fnRowid;
    return m;
}

// SQLite keeps the pointer to this structure, so it needs static storage.
const sqlite3_module kFunctionModule = makeFunctionModule();

} // namespace

// Can be called repeatedly: names the host already lists are skipped, so a function replaced in
// the registry later does not reach this connection. The lock covers only the collecting, not the
// calls into SQLite.
bool addTableFunctions(sqlite3 *db, VtabHost *host)
{
    std::vector<std::shared_ptr<const SqlTableFunction>> added;
    {
        TableFunctionRegistry &r = tableFunctionRegistry();
        std::lock_guard<std::mutex> l(r.m);
        for (const auto &f : r.functions)
            if (std::none_of(host->tableFunctions.begin(), host->tableFunctions.end(),
                             [&](const auto &g) { return sameFunctionName(g->name, f->name); }))
                added.push_back(f);
    }
    for (const auto &f : added) {
        auto *aux = new FunctionAux{f, host};
        sqlite3_create_module_v2(db, f->name.c_str(), &kFunctionModule, aux,
                                 [](void *p) { delete static_cast<FunctionAux *>(p); });
        host->tableFunctions.push_back(f);
    }
    return !added.empty();
}

} // namespace sqlint

void registerSqlTableFunction(SqlTableFunction function)
{
    auto f = std::make_shared<const SqlTableFunction>(std::move(function));
    sqlint::TableFunctionRegistry &r = sqlint::tableFunctionRegistry();
    std::lock_guard<std::mutex> l(r.m);
    auto it = std::find_if(r.functions.begin(), r.functions.end(),
                           [&](const auto &g) { return sqlint::sameFunctionName(g->name, f->name); });
    // A name registered again, in whatever case, replaces the entry in place.
    if (it != r.functions.end())
        *it = std::move(f);
    else
        r.functions.push_back(std::move(f));
}

std::string sqlUpper(std::string_view utf8)
{
    // The helper appends, so it needs an empty string to start from.
    std::string out;
    sqlint::upperUtf8(utf8, out);
    return out;
}

std::string sqlText(std::string_view cp850)
{
    std::string out;
    sqlint::cp850ToUtf8(cp850, out);
    return out;
}

} // namespace vorn
