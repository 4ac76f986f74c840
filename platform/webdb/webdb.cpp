#include "platform/webdb/webdb.h"

#include <QDate>
#include <QDateTime>

#include <mysql.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace vorn::webdb {

int Result::column(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Result::value(size_t r, const QString &name) const
{
    const int c = column(name);
    if (c < 0 || r >= rows.size() || size_t(c) >= rows[r].size())
        return {};
    return rows[r][size_t(c)];
}

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

void Connection::close()
{
    if (db_) {
        mysql_close(db_);
        db_ = nullptr;
    }
}

QString Connection::where() const
{
    QString s = QStringLiteral("server ") + settings_.host;
    if (settings_.port > 0)
        s += QLatin1Char(':') + QString::number(settings_.port);
    if (!settings_.database.isEmpty())
        s += QStringLiteral(", database ") + settings_.database;
    return s;
}

static void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool Connection::open(const Settings &settings, QString *error)
{
    close();
    settings_ = settings;
    if (settings.host.trimmed().isEmpty()) {
        setError(error, QStringLiteral("Server del database web non specificato."));
        return false;
    }
    MYSQL *db = mysql_init(nullptr);
    if (!db) {
        setError(error, QStringLiteral("Memoria insufficiente per il collegamento al database web."));
        return false;
    }
    const unsigned int connectTimeout = unsigned(std::max(1, settings.connectTimeoutSec));
    const unsigned int readTimeout = unsigned(std::max(1, settings.readTimeoutSec));
    const unsigned int writeTimeout = unsigned(std::max(1, settings.writeTimeoutSec));
    mysql_options(db, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_options(db, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_options(db, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
    mysql_options(db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // No option files: the settings come from the program's own ini only.
    const QByteArray host = settings.host.trimmed().toUtf8(), user = settings.user.toUtf8(),
                     password = settings.password.toUtf8(), database = settings.database.trimmed().toUtf8();
    if (!mysql_real_connect(db, host.constData(), user.constData(), password.constData(),
                            database.isEmpty() ? nullptr : database.constData(), unsigned(std::max(0, settings.port)),
                            nullptr, 0)) {
        setError(error, QStringLiteral("Impossibile collegarsi al database web (") + where() + QStringLiteral("): ") +
                            QString::fromUtf8(mysql_error(db)));
        mysql_close(db);
        return false;
    }
    db_ = db;
    return true;
}

namespace {

// Storage of one bound parameter: the MYSQL_BIND points into it.
struct ParamBuffer
{
    long long integer = 0;
    double real = 0;
    MYSQL_TIME time{};
    QByteArray text;
    unsigned long length = 0;
};

void bindParam(MYSQL_BIND &b, ParamBuffer &p, const QVariant &v)
{
    std::memset(&b, 0, sizeof b);
    if (!v.isValid() || v.isNull()) {
        b.buffer_type = MYSQL_TYPE_NULL;
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        p.integer = v.toLongLong();
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &p.integer;
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        p.integer = static_cast<long long>(v.toULongLong());
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &p.integer;
        b.is_unsigned = 1;
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        p.real = v.toDouble();
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = &p.real;
        return;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        p.time.year = unsigned(d.year());
        p.time.month = unsigned(d.month());
        p.time.day = unsigned(d.day());
        p.time.time_type = MYSQL_TIMESTAMP_DATE;
        b.buffer_type = MYSQL_TYPE_DATE;
        b.buffer = &p.time;
        return;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        p.time.year = unsigned(dt.date().year());
        p.time.month = unsigned(dt.date().month());
        p.time.day = unsigned(dt.date().day());
        p.time.hour = unsigned(dt.time().hour());
        p.time.minute = unsigned(dt.time().minute());
        p.time.second = unsigned(dt.time().second());
        p.time.time_type = MYSQL_TIMESTAMP_DATETIME;
        b.buffer_type = MYSQL_TYPE_DATETIME;
        b.buffer = &p.time;
        return;
    }
    case QMetaType::QByteArray:
        p.text = v.toByteArray();
        b.buffer_type = MYSQL_TYPE_BLOB;
        break;
    default:
        p.text = v.toString().toUtf8();
        b.buffer_type = MYSQL_TYPE_STRING;
        break;
    }
    p.length = static_cast<unsigned long>(p.text.size());
    b.buffer = p.text.data();
    b.buffer_length = p.length;
    b.length = &p.length;
}

enum class Kind { Integer, Real, Decimal, Date, DateTime, Bytes, Text };

Kind kindOf(const MYSQL_FIELD &f)
{
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return Kind::Integer;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return Kind::Real;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return Kind::Decimal;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return Kind::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return Kind::DateTime;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
        return f.charsetnr == 63 ? Kind::Bytes : Kind::Text; // 63: binary
    default:
        return Kind::Text;
    }
}

struct ColumnBuffer
{
    Kind kind = Kind::Text;
    bool isUnsigned = false;
    long long integer = 0;
    double real = 0;
    QByteArray text;
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool truncated = 0;
};

QVariant columnValue(const ColumnBuffer &c)
{
    if (c.isNull)
        return {};
    const QByteArray raw = c.text.left(int(c.length));
    switch (c.kind) {
    case Kind::Integer:
        return c.isUnsigned ? QVariant(qulonglong(c.integer)) : QVariant(qlonglong(c.integer));
    case Kind::Real:
        return c.real;
    case Kind::Decimal:
        return raw.toDouble();
    case Kind::Date:
        return QDate::fromString(QString::fromLatin1(raw), Qt::ISODate);
    case Kind::DateTime:
        return QDateTime::fromString(QString::fromLatin1(raw.left(19)), Qt::ISODate);
    case Kind::Bytes:
        return raw;
    case Kind::Text:
        break;
    }
    return QString::fromUtf8(raw);
}

struct StmtCloser
{
    void operator()(MYSQL_STMT *s) const { mysql_stmt_close(s); }
};
struct MetaFree
{
    void operator()(MYSQL_RES *r) const { mysql_free_result(r); }
};

} // namespace

bool Connection::exec(const QString &sql, const std::vector<QVariant> &params, QString *error)
{
    Result ignored;
    return exec(sql, params, ignored, error);
}

bool Connection::exec(const QString &sql, const std::vector<QVariant> &params, Result &out, QString *error)
{
    out = Result{};
    if (!db_) {
        setError(error, QStringLiteral("Database web non collegato."));
        return false;
    }
    std::unique_ptr<MYSQL_STMT, StmtCloser> stmt(mysql_stmt_init(db_));
    if (!stmt) {
        setError(error, QStringLiteral("Database web (") + where() + QStringLiteral("): ") +
                            QString::fromUtf8(mysql_error(db_)));
        return false;
    }
    auto stmtError = [&](const QString &what) {
        setError(error, what + QStringLiteral(" (") + where() + QStringLiteral("): ") +
                            QString::fromUtf8(mysql_stmt_error(stmt.get())));
        // A lost server: the next open() connects again.
        const unsigned int n = mysql_stmt_errno(stmt.get());
        if (n == 2006 || n == 2013) { // CR_SERVER_GONE_ERROR, CR_SERVER_LOST
            stmt.reset();
            close();
        }
        return false;
    };
    const QByteArray text = sql.toUtf8();
    if (mysql_stmt_prepare(stmt.get(), text.constData(), static_cast<unsigned long>(text.size())) != 0)
        return stmtError(QStringLiteral("Istruzione non valida sul database web"));

    const unsigned long expected = mysql_stmt_param_count(stmt.get());
    if (expected != params.size()) {
        setError(error, QStringLiteral("Istruzione sul database web: attesi ") + QString::number(expected) +
                            QStringLiteral(" parametri, ricevuti ") + QString::number(params.size()) +
                            QLatin1Char('.'));
        return false;
    }
    std::vector<MYSQL_BIND> binds(params.size());
    std::vector<ParamBuffer> buffers(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        bindParam(binds[i], buffers[i], params[i]);
    if (!binds.empty() && mysql_stmt_bind_param(stmt.get(), binds.data()) != 0)
        return stmtError(QStringLiteral("Parametri non validi sul database web"));

    if (mysql_stmt_execute(stmt.get()) != 0)
        return stmtError(QStringLiteral("Errore del database web"));

    std::unique_ptr<MYSQL_RES, MetaFree> meta(mysql_stmt_result_metadata(stmt.get()));
    if (!meta) {
        if (mysql_stmt_field_count(stmt.get()) != 0)
            return stmtError(QStringLiteral("Errore del database web"));
        out.affectedRows = mysql_stmt_affected_rows(stmt.get());
        return true;
    }

    my_bool updateMax = 1;
    mysql_stmt_attr_set(stmt.get(), STMT_ATTR_UPDATE_MAX_LENGTH, &updateMax);
    if (mysql_stmt_store_result(stmt.get()) != 0)
        return stmtError(QStringLiteral("Errore nella lettura dal database web"));

    const unsigned int n = mysql_num_fields(meta.get());
    const MYSQL_FIELD *fields = mysql_fetch_fields(meta.get());
    std::vector<ColumnBuffer> cols(n);
    std::vector<MYSQL_BIND> res(n);
    for (unsigned int i = 0; i < n; ++i) {
        const MYSQL_FIELD &f = fields[i];
        out.columns << QString::fromUtf8(f.name, int(f.name_length));
        ColumnBuffer &c = cols[i];
        MYSQL_BIND &b = res[i];
        std::memset(&b, 0, sizeof b);
        c.kind = kindOf(f);
        c.isUnsigned = (f.flags & UNSIGNED_FLAG) != 0;
        b.is_null = &c.isNull;
        b.error = &c.truncated;
        b.length = &c.length;
        if (c.kind == Kind::Integer) {
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &c.integer;
            b.is_unsigned = c.isUnsigned;
        } else if (c.kind == Kind::Real) {
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &c.real;
        } else {
            c.text.resize(int(std::max<unsigned long>(f.max_length, 1)) + 1);
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = c.text.data();
            b.buffer_length = static_cast<unsigned long>(c.text.size());
        }
    }
    if (n > 0 && mysql_stmt_bind_result(stmt.get(), res.data()) != 0)
        return stmtError(QStringLiteral("Errore nella lettura dal database web"));

    for (;;) {
        const int rc = mysql_stmt_fetch(stmt.get());
        if (rc == MYSQL_NO_DATA)
            break;
        if (rc == 1)
            return stmtError(QStringLiteral("Errore nella lettura dal database web"));
        std::vector<QVariant> row;
        row.reserve(n);
        for (unsigned int i = 0; i < n; ++i) {
            ColumnBuffer &c = cols[i];
            if (rc == MYSQL_DATA_TRUNCATED && c.truncated && !c.isNull && c.length > 0) {
                // max_length was short: fetch the whole value again.
                QByteArray whole(int(c.length), '\0');
                MYSQL_BIND one;
                std::memset(&one, 0, sizeof one);
                one.buffer_type = MYSQL_TYPE_STRING;
                one.buffer = whole.data();
                one.buffer_length = c.length;
                mysql_stmt_fetch_column(stmt.get(), &one, i, 0);
                ColumnBuffer copy = c;
                copy.text = whole;
                row.push_back(columnValue(copy));
                continue;
            }
            row.push_back(columnValue(c));
        }
        out.rows.push_back(std::move(row));
    }
    return true;
}

} // namespace vorn::webdb
