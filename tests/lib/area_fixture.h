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

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>
#include <vector>

namespace vorn::test {

class AreaDiLavoro
{
public:
    // utente: the user, year and rights of the area's session (its folders
    // are the area's own).
    explicit AreaDiLavoro(Area_sessione utente = {})
    {
        QString error;
        std::vector<TableSchema> tables;
        EXPECT_TRUE(readSchemaFolder(std::filesystem::path(VORN_SOURCE_DIR) / "schema", tables, &error))
            << error.toStdString();
        home = std::filesystem::path(dir.path().toStdString()) / "vorn";
        EXPECT_TRUE(createInstallation(tables, home, {}, &error)) << error.toStdString();
        aree = readInstallAreas(home);
        EXPECT_TRUE(createCompany(tables, aree, "ROSSI", {2024, 2025}, &anni, &error)) << error.toStdString();
        ditta = aree.data / "ROSSI";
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
