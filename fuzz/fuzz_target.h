#pragma once
// Fuzz targets: one function per reader, fed arbitrary bytes. scripts/fuzz
// builds each file of fuzz/ alone with libFuzzer (VORN_FUZZ_MAIN defined);
// the normal build compiles them all into test_fuzz, which replays the
// inputs kept under fuzz/corpus/<name>/ so a fixed input stays fixed.
//
// A target returns 0; it crashes (assert, sanitizer, uncaught exception)
// only on a fault of ours. Errors a hostile file may rightly cause are
// caught by their expected types.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {
struct TableOpenOptions;
}

namespace vorn::fuzz {

using TargetFn = int (*)(const uint8_t *data, size_t size);
struct Target
{
    const char *name;
    TargetFn run;
};
bool registerTarget(const char *name, TargetFn run);
const std::vector<Target> &targets();

// A folder of this process for the target's files (created once, emptied
// by the target as it needs).
const std::filesystem::path &workFolder();
// Writes bytes to a file, replacing it.
void writeFile(const std::filesystem::path &file, std::string_view bytes);
std::string readFile(const std::filesystem::path &file);
// Removes everything inside folder.
void emptyFolder(const std::filesystem::path &folder);
// Input split in two at a little-endian 16-bit length prefix: the first
// part (at most the rest), then the remainder.
std::pair<std::string_view, std::string_view> splitInput(const uint8_t *data, size_t size);
std::string joinInput(std::string_view first, std::string_view second);
// Stops the process loudly: a broken invariant found by a target.
[[noreturn]] void fail(const char *what);

// Options opening a table read-only.
TableOpenOptions readOnly();

// The small table the NTX, expression and SQL targets work on (ARTICOLI.DBF
// with C, N, D, L and M fields and a few records), created in folder.
void makeSampleTable(const std::filesystem::path &folder);

} // namespace vorn::fuzz

#ifdef VORN_FUZZ_MAIN
int vornFuzzInit();
#define VORN_FUZZ_TARGET(name)                                                                                         \
    static int vornFuzz_##name(const uint8_t *data, size_t size);                                                      \
    extern "C" int LLVMFuzzerInitialize(int *, char ***)                                                               \
    {                                                                                                                  \
        return vornFuzzInit();                                                                                         \
    }                                                                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)                                            \
    {                                                                                                                  \
        return vornFuzz_##name(data, size);                                                                            \
    }                                                                                                                  \
    static int vornFuzz_##name(const uint8_t *data, size_t size)
#else
#define VORN_FUZZ_TARGET(name)                                                                                         \
    static int vornFuzz_##name(const uint8_t *data, size_t size);                                                      \
    [[maybe_unused]] static const bool vornFuzzRegistered_##name = vorn::fuzz::registerTarget(#name, vornFuzz_##name); \
    static int vornFuzz_##name(const uint8_t *data, size_t size)
#endif
