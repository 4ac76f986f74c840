#pragma once
// Every number of every live record of the tables, keyed "TABLE#rec.FIELD"
// (appended rows holding only zeros and keys compare equal to no row): the
// state a killed save must give back exactly.

#include "lib/archivi/archivi.h"
#include "platform/table/fields.h"

#include <initializer_list>
#include <map>
#include <string>

inline std::map<std::string, double> vive(std::initializer_list<vorn::Tabella *> tabelle)
{
    std::map<std::string, double> m;
    for (vorn::Tabella *t : tabelle) {
        t->Refresh();
        const std::string nome = t->TableName().toStdString();
        const int ord = t->IndexOrd();
        t->SetOrder(0);
        for (uint32_t r = 1; r <= t->RecCount(); ++r) {
            t->Go(r);
            if (t->IsDeleted())
                continue;
            for (const vorn::DbfField &f : t->Fields())
                if (f.type == 'N')
                    m[nome + "#" + std::to_string(r) + "." + f.name] = t->GetDouble(f.name);
        }
        t->SetOrder(ord);
    }
    return m;
}
