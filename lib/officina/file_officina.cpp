/*
 * Builds the fixed-width line of a job sheet and appends bytes to a file that several workstations
 * share. Riga_file_officina only formats; Accoda_file_condiviso takes any bytes and handles
 * opening, locking and writing, so the whole line must be ready before the lock is taken.
 */
#include "lib/officina/file_officina.h"

#include "platform/table/codepage.h"
#include "platform/table/osfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn {

namespace {

// Negative values become 0, and the result has exactly larghezza characters: 42 in 6 gives
// "000042".
std::string cifreOfficina(int valore, int larghezza)
{
    QString t = QString::number(std::max(0, valore)).rightJustified(larghezza, QLatin1Char('0'), true);
    return t.toStdString();
}

// The lock belongs to this opening of the file, not to the process, so two openings within one
// program also exclude each other. The call does not wait; it fails at once when the lock is held.
bool bloccoFileIntero(int fd, short tipo)
{
    struct flock l
    {
    };
    l.l_type = tipo;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 0; // to the end, however long the file grows
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

} // namespace

std::string Riga_file_officina(const Dati_riga_officina &d)
{
    std::string r;
    r.reserve(63);
    r += cifreOfficina(d.numero, 6);
    // An invalid date becomes 8 blanks, so the columns after it do not move.
    r += d.data.isValid() ? d.data.toString(QStringLiteral("yyyyMMdd")).toStdString() : std::string(8, ' ');
    r += cifreOfficina(d.mmcc, 4);
    r += cifreOfficina(d.ssss, 4);
    r += encodeCodePage(CodePage::Cp1252, d.cliente.left(30).leftJustified(30, QLatin1Char(' ')));
    r += '1';
    r += std::string(8, ' ');
    r += "\r\n";
    return r;
}

bool Accoda_file_condiviso(const QString &file, const std::string &bytes, QString &errore)
{
    const QByteArray nome = file.toLocal8Bit();
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        errore = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The holders only append one line: the wait is short.
    LockBackoff attesa;
    bool bloccato = false;
    for (int tentativo = 0; tentativo < 20000 && !(bloccato = bloccoFileIntero(fd, F_WRLCK)); ++tentativo) {
        // Only these two errors mean that another holder has the lock; after any other, trying
        // again is pointless.
        if (errno != EACCES && errno != EAGAIN)
            break;
        attesa.pause();
    }
    if (!bloccato) {
        errore = QStringLiteral("file in uso da un altro utente");
        ::close(fd);
        return false;
    }
    struct stat st
    {
    };
    // The size is read only once the lock is held, because another workstation may have lengthened
    // the file during the wait.
    bool ok = ::fstat(fd, &st) == 0 && writeFullAt(fd, uint64_t(st.st_size), bytes.data(), bytes.size());
    // errno is read here, before unlocking and closing can change it.
    if (!ok)
        errore = QString::fromLocal8Bit(std::strerror(errno));
    bloccoFileIntero(fd, F_UNLCK);
    ::close(fd);
    return ok;
}

} // namespace vorn
