#pragma once
// FTP transfers (libcurl): download, upload, name list, size and deletion
// over one control connection kept by an FtpClient.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vorn::net {

enum class FtpTls {
    None,     // plain FTP, as the terminals' servers speak it
    IfOffered // explicit TLS (AUTH TLS) for control and data; a server that
              // refuses it is used in clear only after confirmPlain agrees
};

struct FtpSettings
{
    QString host;  // name or address, optionally "host:port"
    int port = 21; // used when the host names no port
    QString user, password;
    bool passive = true;
    int connectTimeoutMs = 20000;
    int readTimeoutMs = 30000; // longest wait for data once connected
    FtpTls tls = FtpTls::None;
    // Asked once per client before credentials would travel in clear;
    // missing or false: the operation fails.
    std::function<bool()> confirmPlain;
    // Certificate authorities to trust besides the system's (a file of PEM
    // certificates); the server's certificate and name are always checked.
    QString caFile;
    // Polled while the transfer runs (user interface, Esc); true stops it.
    std::function<bool()> cancelled;
    // Bytes moved so far of total (0 when the size is not known).
    std::function<void(qint64 done, qint64 total)> onBytes;
};

// One FTP session. Every call is blocking; error gets an Italian text that
// names the server or the file, never the password.
class FtpClient
{
public:
    explicit FtpClient(FtpSettings settings);
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    // Logs in (and lists the login folder): the connection check.
    bool connect(QString *error = nullptr);
    // Fetches remotePath (relative to the login folder; a leading "/" makes
    // it absolute) into localPath, replaced only when the whole file arrived.
    bool download(const QString &remotePath, const QString &localPath, QString *error = nullptr);
    // Stores localPath as remotePath in binary mode, replacing it.
    bool upload(const QString &localPath, const QString &remotePath, QString *error = nullptr);
    // Names in remoteFolder ("" the login folder), as the server lists them.
    bool list(const QString &remoteFolder, QStringList &names, QString *error = nullptr);
    // Size in bytes of remotePath; -1 on failure.
    qint64 size(const QString &remotePath, QString *error = nullptr);
    bool remove(const QString &remotePath, QString *error = nullptr);
    // The last operation ran under TLS.
    bool secure() const;
    void disconnect();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// One download with its own session (see FtpClient::download).
bool ftpDownload(const FtpSettings &settings, const QString &remotePath, const QString &localPath,
                 QString *error = nullptr);

} // namespace vorn::net
