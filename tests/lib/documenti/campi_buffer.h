#pragma once
// The fields a line buffer has besides its line table's, as "NAME T W.D",
// in the buffer's order; the line table's own must lead, unchanged.

#include "lib/archivi/archivi.h"
#include "platform/table/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::vector<std::string> campi_dopo_righe(const vorn::Table &buffer, const vorn::Table &righe)
{
    const std::vector<vorn::DbfField> &b = buffer.Fields();
    const std::vector<vorn::DbfField> &r = righe.Fields();
    std::vector<std::string> altri;
    for (size_t i = 0; i < b.size(); ++i) {
        const vorn::DbfField &f = b[i];
        if (i < r.size()) {
            EXPECT_EQ(f.name, r[i].name) << "field " << i;
            EXPECT_EQ(f.type, r[i].type) << f.name;
            EXPECT_EQ(f.width, r[i].width) << f.name;
            continue;
        }
        altri.push_back(f.name + ' ' + f.type + ' ' + std::to_string(f.width) + '.' + std::to_string(f.decimals));
    }
    return altri;
}
