#pragma once
// Client of the web-orders database (MySQL / MariaDB protocol, libmariadb).
//
// Statements are always prepared: values reach the server as bound
// parameters ("?" in the text), never spliced into it. Rows come back typed
// (integers as qlonglong, decimals and floats as double, dates as QDate,
// date-times as QDateTime, text as QString, SQL NULL as an invalid QVariant).
// Every call blocks; time-outs bound the connection and each read or write.
// Errors are Italian texts naming the server and the database, never the
// password.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct st_mysql;

namespace vorn::webdb {

struct Settings
{
    QString host; // name or address
    int port = 0; // 0: the client's default (3306)
    QString user, password, database;
    int connectTimeoutSec = 10;
    int readTimeoutSec = 30;
    int writeTimeoutSec = 30;
};

struct Result
{
    QStringList columns; // names as the statement gives them
    std::vector<std::vector<QVariant>> rows;
    qulonglong affectedRows = 0; // statements without a result set

    int column(const QString &name) const; // case-insensitive, -1 when missing
    // The value of a named column of row r (invalid QVariant when missing).
    QVariant value(size_t r, const QString &name) const;
};

class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Closes an earlier connection first. False with an Italian message.
    bool open(const Settings &settings, QString *error = nullptr);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // Prepares sql, binds params in order (QString, integers, double, bool,
    // QDate, QDateTime; an invalid QVariant binds NULL) and runs it.
    bool exec(const QString &sql, const std::vector<QVariant> &params, Result &out, QString *error = nullptr);
    bool exec(const QString &sql, const std::vector<QVariant> &params = {}, QString *error = nullptr);

private:
    QString where() const; // "server host:port, database db" for messages

    st_mysql *db_ = nullptr;
    Settings settings_;
};

} // namespace vorn::webdb
