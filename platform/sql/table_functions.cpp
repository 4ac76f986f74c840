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

struct Registro_funzioni_tabella
{
    std::mutex m;
    std::vector<std::shared_ptr<const SqlTableFunction>> funzioni;
};

Registro_funzioni_tabella &registroFunzioniTabella()
{
    static Registro_funzioni_tabella r;
    return r;
}

bool stessoNomeFunzione(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), int(a.size())) == 0;
}

struct Aux_funzione
{
    std::shared_ptr<const SqlTableFunction> f;
    VtabHost *host = nullptr;
};

struct Vtab_funzione : sqlite3_vtab
{
    Aux_funzione *aux = nullptr;
};

struct Cursore_funzione : sqlite3_vtab_cursor
{
    std::unique_ptr<SqlTableRows> righe;
    std::vector<SqlValue> argomenti;
    bool fine = true;
    sqlite3_int64 riga = 0;
};

void erroreFunzione(sqlite3_vtab *vt, const std::string &msg)
{
    sqlite3_free(vt->zErrMsg);
    vt->zErrMsg = sqlite3_mprintf("%s", msg.c_str());
}

SqlValue valoreArgomento(sqlite3_value *a)
{
    switch (sqlite3_value_type(a)) {
    case SQLITE_INTEGER:
        return SqlValue::integer(sqlite3_value_int64(a));
    case SQLITE_FLOAT:
        return SqlValue::real(sqlite3_value_double(a));
    case SQLITE_NULL:
        return {};
    default: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(a));
        return SqlValue::text(std::string(t ? t : "", size_t(sqlite3_value_bytes(a))));
    }
    }
}

void risultato(sqlite3_context *ctx, const SqlValue &v)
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
        sqlite3_result_text(ctx, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT);
        break;
    }
}

int xConnectFunzione(sqlite3 *db, void *aux, int, const char *const *, sqlite3_vtab **out, char **err)
{
    auto *a = static_cast<Aux_funzione *>(aux);
    std::string decl = "CREATE TABLE x(";
    for (const SqlColumn &c : a->f->columns)
        decl += quoteIdent(c.name) + " " + declaredType(c) + (c.type == 'C' ? " COLLATE XB" : "") + ",";
    for (int i = 0; i < a->f->arguments; ++i)
        decl += quoteIdent("ARG$" + std::to_string(i + 1)) + " HIDDEN,";
    decl.back() = ')';
    const int rc = sqlite3_declare_vtab(db, decl.c_str());
    if (rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s: %s", a->f->name.c_str(), sqlite3_errmsg(db));
        return rc;
    }
    auto *v = new Vtab_funzione();
    v->aux = a;
    *out = v;
    return SQLITE_OK;
}

int xDisconnectFunzione(sqlite3_vtab *vt)
{
    delete static_cast<Vtab_funzione *>(vt);
    return SQLITE_OK;
}

int xBestIndexFunzione(sqlite3_vtab *vt, sqlite3_index_info *info)
{
    const SqlTableFunction &f = *static_cast<Vtab_funzione *>(vt)->aux->f;
    const int primo = int(f.columns.size());
    std::vector<int> vincolo(size_t(f.arguments), -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        const int k = c.iColumn - primo;
        if (k >= 0 && k < f.arguments && c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
            if (!c.usable)
                return SQLITE_CONSTRAINT;
            vincolo[size_t(k)] = i;
        }
    }
    for (int k = 0; k < f.arguments; ++k) {
        if (vincolo[size_t(k)] < 0)
            return SQLITE_CONSTRAINT;
        info->aConstraintUsage[vincolo[size_t(k)]].argvIndex = k + 1;
        info->aConstraintUsage[vincolo[size_t(k)]].omit = 1;
    }
    info->estimatedCost = 1e6;
    info->estimatedRows = 100000;
    return SQLITE_OK;
}

int xOpenFunzione(sqlite3_vtab *, sqlite3_vtab_cursor **out)
{
    *out = new Cursore_funzione();
    return SQLITE_OK;
}

int xCloseFunzione(sqlite3_vtab_cursor *cur)
{
    delete static_cast<Cursore_funzione *>(cur);
    return SQLITE_OK;
}

int fallimento(sqlite3_vtab *vt, VtabHost *host, const SqlTableFailure &f)
{
    host->errorKind = f.kind;
    erroreFunzione(vt, f.message);
    return f.kind == SqlConnection::ErrorKind::Interrupted ? SQLITE_INTERRUPT : SQLITE_ERROR;
}

int avanza(Cursore_funzione *c)
{
    auto *v = static_cast<Vtab_funzione *>(c->pVtab);
    SqlTableFailure f;
    f.kind = SqlConnection::ErrorKind::None;
    try {
        c->fine = !c->righe->next(f);
    } catch (const std::exception &e) {
        f = {SqlConnection::ErrorKind::Statement, e.what()};
        c->fine = true;
    }
    if (c->fine && f.kind != SqlConnection::ErrorKind::None)
        return fallimento(v, v->aux->host, f);
    ++c->riga;
    return SQLITE_OK;
}

int xFilterFunzione(sqlite3_vtab_cursor *cur, int, const char *, int argc, sqlite3_value **argv)
{
    auto *c = static_cast<Cursore_funzione *>(cur);
    auto *v = static_cast<Vtab_funzione *>(cur->pVtab);
    VtabHost *host = v->aux->host;
    SqlTableCall call;
    for (int i = 0; i < argc; ++i)
        call.arguments.push_back(valoreArgomento(argv[i]));
    c->argomenti = call.arguments;
    call.showDeleted = host->showDeleted;
    call.progress = host->poll;
    SqlTableFailure f;
    c->riga = 0;
    c->fine = true;
    try {
        c->righe = v->aux->f->open(call, f);
    } catch (const std::exception &e) {
        c->righe.reset();
        f = {SqlConnection::ErrorKind::Statement, e.what()};
    }
    if (!c->righe)
        return fallimento(v, host, f);
    return avanza(c);
}

int xNextFunzione(sqlite3_vtab_cursor *cur)
{
    return avanza(static_cast<Cursore_funzione *>(cur));
}

int xEofFunzione(sqlite3_vtab_cursor *cur)
{
    return static_cast<Cursore_funzione *>(cur)->fine;
}

int xColumnFunzione(sqlite3_vtab_cursor *cur, sqlite3_context *ctx, int col)
{
    auto *c = static_cast<Cursore_funzione *>(cur);
    const int colonne = int(static_cast<Vtab_funzione *>(cur->pVtab)->aux->f->columns.size());
    if (col < colonne)
        risultato(ctx, c->righe->value(col));
    else if (size_t(col - colonne) < c->argomenti.size())
        risultato(ctx, c->argomenti[size_t(col - colonne)]);
    else
        sqlite3_result_null(ctx);
    return SQLITE_OK;
}

int xRowidFunzione(sqlite3_vtab_cursor *cur, sqlite3_int64 *rowid)
{
    *rowid = static_cast<Cursore_funzione *>(cur)->riga;
    return SQLITE_OK;
}

sqlite3_module moduloFunzione()
{
    sqlite3_module m{};
    m.iVersion = 1;
    m.xCreate = nullptr; // eponymous only
    m.xConnect = xConnectFunzione;
    m.xBestIndex = xBestIndexFunzione;
    m.xDisconnect = xDisconnectFunzione;
    m.xDestroy = xDisconnectFunzione;
    m.xOpen = xOpenFunzione;
    m.xClose = xCloseFunzione;
    m.xFilter = xFilterFunzione;
    m.xNext = xNextFunzione;
    m.xEof = xEofFunzione;
    m.xColumn = xColumnFunzione;
    m.xRowid = xRowidFunzione;
    return m;
}

const sqlite3_module kModuloFunzione = moduloFunzione();

} // namespace

bool addTableFunctions(sqlite3 *db, VtabHost *host)
{
    std::vector<std::shared_ptr<const SqlTableFunction>> nuove;
    {
        Registro_funzioni_tabella &r = registroFunzioniTabella();
        std::lock_guard<std::mutex> l(r.m);
        for (const auto &f : r.funzioni)
            if (std::none_of(host->tableFunctions.begin(), host->tableFunctions.end(),
                             [&](const std::string &n) { return stessoNomeFunzione(n, f->name); }))
                nuove.push_back(f);
    }
    for (const auto &f : nuove) {
        auto *aux = new Aux_funzione{f, host};
        sqlite3_create_module_v2(db, f->name.c_str(), &kModuloFunzione, aux,
                                 [](void *p) { delete static_cast<Aux_funzione *>(p); });
        host->tableFunctions.push_back(f->name);
    }
    return !nuove.empty();
}

} // namespace sqlint

void registerSqlTableFunction(SqlTableFunction function)
{
    auto f = std::make_shared<const SqlTableFunction>(std::move(function));
    sqlint::Registro_funzioni_tabella &r = sqlint::registroFunzioniTabella();
    std::lock_guard<std::mutex> l(r.m);
    auto it = std::find_if(r.funzioni.begin(), r.funzioni.end(),
                           [&](const auto &g) { return sqlint::stessoNomeFunzione(g->name, f->name); });
    if (it != r.funzioni.end())
        *it = std::move(f);
    else
        r.funzioni.push_back(std::move(f));
}

std::string sqlUpper(std::string_view utf8)
{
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
