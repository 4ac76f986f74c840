#pragma once
// A fresh installation made from schema/ in a temporary folder, with one
// company (ROSSI, years 2024 and 2025) selected as the current work area:
// the program-wide folders point into it for the life of the object.

#include "lib/archivi/sessione.h"
#include "lib/schema/catalogue.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <vector>

namespace vorn::test {

class AreaDiLavoro
{
public:
    AreaDiLavoro()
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

        Sessione_corrente().Cartella_programma = q(home);
        Aree_lavoro a;
        a.dati = q(aree.data);
        a.comune1 = q(aree.common1);
        a.comune2 = q(aree.common2);
        Sessione_corrente().Imposta_aree_lavoro(a);
        Sessione_corrente().Imposta_area_corrente(q(anni.at(1)), q(ditta));
        Sessione_corrente().Modo_scrittura_ditta = 0;
    }
    ~AreaDiLavoro()
    {
        Sessione_corrente().Cartella_programma.clear();
        Sessione_corrente().Imposta_aree_lavoro({});
        Sessione_corrente().Imposta_area_corrente({}, {});
        Sessione_corrente().Modo_scrittura_ditta = 0;
    }
    AreaDiLavoro(const AreaDiLavoro &) = delete;
    AreaDiLavoro &operator=(const AreaDiLavoro &) = delete;

    static QString q(const std::filesystem::path &p) { return QString::fromStdString(p.string()); }
    std::filesystem::path anno() const { return anni.at(1); } // Area_1
    // In a child process: the areas of workstation n, sharing the data and
    // the first common area, with its own second common area (work tables).
    void Postazione(int n) const
    {
        const QString propria = q(aree.common2) + QStringLiteral("/st") + QString::number(n);
        QDir().mkpath(propria);
        Aree_lavoro a;
        a.dati = q(aree.data);
        a.comune1 = q(aree.common1);
        a.comune2 = propria;
        Sessione_corrente().Imposta_aree_lavoro(a);
        Sessione_corrente().Imposta_area_corrente(q(anno()), q(ditta));
    }

    QTemporaryDir dir;
    std::filesystem::path home, ditta;
    InstallAreas aree;
    std::vector<std::filesystem::path> anni;
};

} // namespace vorn::test
