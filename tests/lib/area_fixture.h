#pragma once
// A fresh installation made from schema/ in a temporary folder, with one
// company (ROSSI, years 2024 and 2025) selected as the current work area:
// a session of its own points into it for the life of the object.

#include "lib/archivi/sessione.h"
#include "lib/schema/catalogue.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace vorn::test {

// Making an installation creates and syncs every table and index of
// schema/: the first area of a test run makes one in the temporary folder,
// the others copy it. The copy's name follows the schema and the libraries
// that write it, so a changed schema or engine makes a new one.
class Modello_area
{
public:
    static constexpr const char *kDitta = "ROSSI";
    static constexpr int kAnni[] = {2024, 2025};

    // The folder holding the made installation (vorn/) and the root it was
    // made under (radice.txt); empty after a failure, with *error set.
    static std::filesystem::path Cartella(QString *error)
    {
        static std::filesystem::path cartella;
        static QString errore;
        static bool fatto = false;
        if (!fatto) {
            fatto = true;
            cartella = crea(errore);
        }
        if (error)
            *error = errore;
        return cartella;
    }

    // Copies the installation to home, its areas pointing into the copy.
    static bool Copia(const std::filesystem::path &home, QString *error)
    {
        const std::filesystem::path modello = Cartella(error);
        if (modello.empty())
            return false;
        std::error_code ec;
        std::filesystem::copy(modello / "vorn", home, std::filesystem::copy_options::recursive, ec);
        if (ec) {
            *error = QString::fromStdString(ec.message());
            return false;
        }
        QFile radice(QString::fromStdString((modello / "radice.txt").string()));
        if (!radice.open(QIODevice::ReadOnly)) {
            *error = radice.errorString();
            return false;
        }
        const QByteArray vecchia = radice.readAll();
        QFile ini(QString::fromStdString((home / "Vorn.ini").string()));
        if (!ini.open(QIODevice::ReadOnly)) {
            *error = ini.errorString();
            return false;
        }
        QByteArray testo = ini.readAll();
        ini.close();
        testo.replace(vecchia, QByteArray::fromStdString(std::filesystem::absolute(home).string()));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(testo) != testo.size()) {
            *error = ini.errorString();
            return false;
        }
        return true;
    }

private:
    static QByteArray chiave()
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        const std::filesystem::path schema = std::filesystem::path(VORN_SOURCE_DIR) / "schema";
        std::vector<std::filesystem::path> file;
        for (const auto &e : std::filesystem::directory_iterator(schema))
            file.push_back(e.path());
        std::sort(file.begin(), file.end());
        for (const auto &f : file) {
            QFile in(QString::fromStdString(f.string()));
            if (in.open(QIODevice::ReadOnly)) {
                h.addData(QByteArray::fromStdString(f.filename().string()));
                h.addData(in.readAll());
            }
        }
        for (const char *lib : {"libvorn_lib.a", "libvorn_platform.a"}) {
            const QFileInfo fi(QStringLiteral(VORN_BINARY_DIR "/") + QLatin1String(lib));
            h.addData(QByteArray::number(fi.size()) + QByteArray::number(fi.lastModified().toMSecsSinceEpoch()));
        }
        return h.result().toHex().left(16);
    }

    static std::filesystem::path crea(QString &error)
    {
        const std::filesystem::path tmp(QDir::tempPath().toStdString());
        const std::filesystem::path cartella = tmp / ("vorn-area-" + chiave().toStdString());
        // One process makes it; the others wait for it on the lock.
        const std::string blocco = cartella.string() + ".lock";
        const int fd = ::open(blocco.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
            error = QStringLiteral("Blocco non ottenuto: ") + QString::fromStdString(blocco);
            if (fd >= 0)
                ::close(fd);
            return {};
        }
        std::error_code ec;
        if (!std::filesystem::exists(cartella / "radice.txt", ec)) {
            std::filesystem::remove_all(cartella, ec);
            const std::filesystem::path home = cartella / "vorn";
            std::vector<TableSchema> tables;
            std::vector<std::filesystem::path> anni;
            InstallAreas aree;
            bool ok = readSchemaFolder(std::filesystem::path(VORN_SOURCE_DIR) / "schema", tables, &error) &&
                      createInstallation(tables, home, {}, &error);
            if (ok) {
                aree = readInstallAreas(home);
                ok = createCompany(tables, aree, QLatin1String(kDitta), {std::begin(kAnni), std::end(kAnni)}, &anni,
                                   &error);
            }
            QFile radice(QString::fromStdString((cartella / "radice.txt.tmp").string()));
            ok = ok && radice.open(QIODevice::WriteOnly) &&
                 radice.write(QByteArray::fromStdString(std::filesystem::absolute(home).string())) > 0;
            radice.close();
            ok = ok && QFile::rename(radice.fileName(), QString::fromStdString((cartella / "radice.txt").string()));
            if (!ok) {
                std::filesystem::remove_all(cartella, ec);
                ::close(fd);
                return {};
            }
        }
        ::close(fd);
        return cartella;
    }
};

class AreaDiLavoro
{
public:
    // utente: the user, year and rights of the area's session (its folders
    // are the area's own).
    explicit AreaDiLavoro(Area_sessione utente = {})
    {
        QString error;
        home = std::filesystem::path(dir.path().toStdString()) / "vorn";
        EXPECT_TRUE(Modello_area::Copia(home, &error)) << error.toStdString();
        aree = readInstallAreas(home);
        ditta = aree.data / Modello_area::kDitta;
        for (int a : Modello_area::kAnni)
            anni.push_back(ditta / std::to_string(a));
        utente.programma = home;
        utente.dati = aree.data;
        utente.comune1 = aree.common1;
        utente.comune2 = aree.common2;
        utente.anno = anni.at(1);
        utente.ditta = ditta;
        m_sessione.emplace(utente);
    }
    AreaDiLavoro(const AreaDiLavoro &) = delete;
    AreaDiLavoro &operator=(const AreaDiLavoro &) = delete;

    static QString q(const std::filesystem::path &p) { return QString::fromStdString(p.string()); }
    std::filesystem::path anno() const { return anni.at(1); } // Area_1
    // The area's session, in use while no other goes on top of it.
    Sessione &sessione() { return m_sessione->s; }
    // In a child process: puts in use the session of workstation n, sharing
    // the data and the first common area, with its own second common area
    // (work tables), the rest as in the session in use; until the area
    // ends.
    void Postazione(int n)
    {
        const QString propria = q(aree.common2) + QStringLiteral("/st") + QString::number(n);
        QDir().mkpath(propria);
        Aree_lavoro a;
        a.dati = q(aree.data);
        a.comune1 = q(aree.common1);
        a.comune2 = propria;
        Sessione s = Sessione_corrente();
        s.Imposta_aree_lavoro(a);
        s.Imposta_area_corrente(q(anno()), q(ditta));
        m_postazione.emplace(std::move(s));
    }

    QTemporaryDir dir;
    std::filesystem::path home, ditta;
    InstallAreas aree;
    std::vector<std::filesystem::path> anni;

private:
    std::optional<Sessione_prova> m_sessione;   // ends before the folders go
    std::optional<Sessione_prova> m_postazione; // a workstation's, on top of it
};

} // namespace vorn::test
