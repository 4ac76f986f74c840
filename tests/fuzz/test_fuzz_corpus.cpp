// Every input kept under fuzz/corpus/<target>/ (found by fuzzing, or made
// from a fault's report) runs through its target again: a fixed fault
// stays fixed. A fault crashes this program, as it crashed the target.

#include "fuzz/fuzz_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryKeptInputRunsThroughItsTarget)
{
    const fs::path corpus = fs::path(VORN_SOURCE_DIR) / "fuzz" / "corpus";
    const auto &targets = vorn::fuzz::targets();
    ASSERT_FALSE(targets.empty());
    int inputs = 0;
    for (const auto &folder : fs::directory_iterator(corpus)) {
        if (!folder.is_directory())
            continue;
        const std::string name = folder.path().filename().string();
        const auto t = std::find_if(targets.begin(), targets.end(), [&](const auto &x) { return name == x.name; });
        ASSERT_NE(t, targets.end()) << "no fuzz target named " << name;
        std::vector<fs::path> files;
        for (const auto &f : fs::directory_iterator(folder.path()))
            if (f.is_regular_file())
                files.push_back(f.path());
        std::sort(files.begin(), files.end());
        for (const fs::path &f : files) {
            SCOPED_TRACE(f.string());
            std::ifstream in(f, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(t->run(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()), 0);
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}
