/*
 * Builds a work area on disk for each test, with a five-row PROVA.DBF that stays open in tabella
 * while the test runs. SetUp fills the file through a table of its own and closes it before
 * opening the shared one; TearDown closes tabella before the area is destroyed. Record_che reads
 * the file again through a separate Table and Record_di walks an SQL result; both give a set of
 * record numbers, so a test can compare what a filter found with what the file holds.
 */
#pragma once
// A fresh area with a small table PROVA.DBF in the current year folder, as
// the browser's filter, replacement and print dialogs see it, and helpers
// that read the records back from the file.

#include "admin/filtro_campi.h"
#include "lib/archivi/archivi.h"
#include "lib/area_fixture.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <set>

namespace vorn::test {

struct Riga_filtri
{
    const char *codice, *desc;
    double qta, prezzo;
    QDate data;
    bool attivo;
};

class FiltriTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        dbf = area->anno() / "PROVA.DBF";
        DbfFile::create(dbf, {{"CODICE", 'C', 10, 0},
                              {"DESC", 'C', 20, 0},
                              {"QTA", 'N', 6, 0},
                              {"PREZZO", 'N', 10, 2},
                              {"DATA", 'D', 8, 0},
                              {"ATTIVO", 'L', 1, 0},
                              {"NOTA", 'C', 40, 0},
                              {"COSTO", 'N', 10, 2},
                              {"PESO", 'N', 4, 0}});
        // The values cover the edge cases of a filter: an apostrophe inside DESC in records 2 and
        // 5, an empty DESC in 4, zero numbers and no date in 3, and one date shared by 4 and 5.
        const Riga_filtri righe[] = {
            {"A001", "vite", 5, 1.5, QDate(2024, 1, 10), true},
            {"A002", "l'ago", 3, 12.5, QDate(2024, 2, 15), false},
            {"B001", "chiodo", 0, 0, QDate(), true},
            {"B002", "", 8, 7, QDate(2024, 3, 1), false},
            {"C001", "l'ago", 1, 2.25, QDate(2024, 3, 1), true},
        };
        Table t;
        t.Open(dbf);
        for (const Riga_filtri &r : righe) {
            t.AppendBlank();
            t.ReplaceString("CODICE", QString::fromUtf8(r.codice));
            t.ReplaceString("DESC", QString::fromUtf8(r.desc));
            t.ReplaceDouble("QTA", r.qta);
            t.ReplaceDouble("PREZZO", r.prezzo);
            t.ReplaceDate("DATA", r.data);
            t.ReplaceLogical("ATTIVO", r.attivo);
            t.ReplaceString("NOTA", QStringLiteral("nota ") + QString::fromUtf8(r.codice));
            // COSTO and PESO follow from the row, so a test can work them out: record 1 has 1.5 /
            // 2 = 0.75 and 5 * 10 = 50.
            t.ReplaceDouble("COSTO", r.prezzo / 2);
            t.ReplaceDouble("PESO", r.qta * 10);
            t.Commit();
            t.Unlock(0);
        }
        t.Close();
        tabella.Open(dbf);
    }
    void TearDown() override
    {
        tabella.Close();
        area.reset();
    }

    // Records of the file (deleted ones too) whose values meet the test.
    std::set<uint32_t> Record_che(const std::function<bool(Table &)> &test)
    {
        std::set<uint32_t> out;
        Table t;
        t.Open(dbf);
        // As in xBase, false stops the hiding of marked records; without it the walk would pass
        // them over.
        t.SetDeleted(false);
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (test(t))
                out.insert(t.RecNo());
        return out;
    }

    // Record numbers of a result, by its ROWID column.
    static std::set<uint32_t> Record_di(SqlRowSet &rs)
    {
        std::set<uint32_t> out;
        for (rs.first(); !rs.eof(); rs.next())
            out.insert(rs.recordNumber());
        return out;
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices services;
    std::filesystem::path dbf;
    Table tabella;
};

} // namespace vorn::test
