#pragma once
// FTP download of one file to a local path (libcurl).

#include <QString>

#include <functional>

namespace vorn::net {

struct FtpSettings
{
    QString host;  // name or address, optionally "host:port"
    int port = 21; // used when the host names no port
    QString user, password;
    bool passive = true;
    int connectTimeoutMs = 20000;
    int readTimeoutMs = 30000; // longest wait for data once connected
    // Polled while the transfer runs (user interface, Esc); true stops it.
    std::function<bool()> cancelled;
};

// Blocking. Fetches remotePath (relative to the login folder; a leading "/"
// makes it absolute) into localPath. The local file is replaced only when the
// whole file arrived; on failure it stays as it was and error gets an Italian
// text that names the server or the file (never the password).
bool ftpDownload(const FtpSettings &settings, const QString &remotePath, const QString &localPath,
                 QString *error = nullptr);

} // namespace vorn::net
