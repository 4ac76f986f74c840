#pragma once
// Tables of stock postings opened through the catalogue of a fresh area,
// with helpers to add reasons and articles.

#include "lib/archivi/archivi.h"
#include "platform/table/fields.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace vorn::test {

struct Magazzino
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella articoli{QStringLiteral("ARTICOLI")}, causali{QStringLiteral("CAUSAMAG")},
        depositi{QStringLiteral("DEPOSITI")}, clstofat{QStringLiteral("CLSTOFAT")},
        clidepar{QStringLiteral("CLIDEPAR")}, artlot{QStringLiteral("ARTLOT")}, imballi{QStringLiteral("IMBALLI")},
        imbcli{QStringLiteral("IMBCLI")}, movdet{QStringLiteral("MOVDET")};

    Magazzino()
    {
        EXPECT_TRUE(Apri_archivi(
            false, {&articoli, &causali, &depositi, &clstofat, &clidepar, &artlot, &imballi, &imbcli, &movdet}, {},
            catalogo, true));
    }

    // A reason with the given sign fields; returns its code (record number).
    uint32_t causale(std::initializer_list<std::pair<const char *, const char *>> campi)
    {
        causali.AppendBlank();
        for (auto &[f, v] : campi)
            causali.ReplaceString(f, QString::fromUtf8(v));
        causali.Commit();
        causali.Unlock(0);
        return causali.RecNo();
    }

    uint32_t articolo(const QString &codice, std::initializer_list<std::pair<const char *, double>> campi = {})
    {
        articoli.AppendBlank();
        articoli.ReplaceString("CODICE", codice);
        for (auto &[f, v] : campi)
            articoli.ReplaceDouble(f, v);
        articoli.Commit();
        articoli.Unlock(0);
        return articoli.RecNo();
    }

    double campo(Table &t, uint32_t rec, const char *f)
    {
        t.Go(rec);
        return t.GetDouble(f);
    }

    // Every numeric field of every record of the tables, for before/after comparisons.
    static std::map<std::string, double> fotografia(std::initializer_list<Table *> tabelle)
    {
        std::map<std::string, double> m;
        for (Table *t : tabelle) {
            const std::string nome = t->TableName().toStdString();
            const int ord = t->IndexOrd();
            t->SetOrder(0);
            for (uint32_t r = 1; r <= t->RecCount(); ++r) {
                t->Go(r);
                for (const DbfField &f : t->Fields())
                    if (f.type == 'N')
                        m[nome + "#" + std::to_string(r) + "." + f.name] = t->GetDouble(f.name);
                m[nome + "#" + std::to_string(r) + ".deleted"] = t->IsDeleted() ? 1 : 0;
            }
            t->SetOrder(ord);
        }
        return m;
    }
};

// Compares two snapshots, ignoring rows that exist only in the second one
// when they hold nothing but zeros (rows appended by a posting stay).
inline void confrontaFotografie(const std::map<std::string, double> &prima, const std::map<std::string, double> &dopo)
{
    for (auto &[k, v] : dopo) {
        auto it = prima.find(k);
        if (it == prima.end()) {
            const std::string campo = k.substr(k.rfind('.') + 1);
            if (campo == "MMCC" || campo == "SSSS" || campo == "ANNO" || campo == "DEPOSITO")
                continue; // key of an appended row
        }
        const double atteso = it == prima.end() ? 0.0 : it->second;
        EXPECT_NEAR(v, atteso, 1e-6) << k;
    }
}

} // namespace vorn::test
