/*
 * Gives a DBF test a folder of its own on disk and short ways to build records, look up fields and
 * catch errors. A test creates its table inside the folder, starts from a blank record and fills
 * it through the field descriptors of the open table. The raw file bytes can be read or replaced
 * to check or damage what is on disk.
 */
#pragma once
// Helpers of the DBF tests: a temporary folder and record buffers.

#include "platform/table/dbf.h"
#include "platform/table/table_error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vorn::test {

class TempFolder
{
public:
    TempFolder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vorn-dbf-XXXXXX").string();
        char *p = ::mkdtemp(tmpl.data());
        path_ = p ? std::filesystem::path(p) : std::filesystem::path();
    }
    ~TempFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path operator/(const std::string &name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path &p, const std::string &bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A blank record of the table (delete mark and every field blank).
inline std::vector<char> blankRecord(const DbfFile &t)
{
    return std::vector<char>(t.recordLength(), ' ');
}

inline const DbfField &field(const DbfFile &t, const char *name)
{
    const int i = t.fieldIndex(name);
    // EXPECT_GE does not stop the test; an index of -1 becomes a huge size_t below, which at()
    // refuses by throwing.
    EXPECT_GE(i, 0) << name;
    return t.fields().at(static_cast<size_t>(i));
}

inline DbfFile::OpenOptions shared()
{
    return {};
}
inline DbfFile::OpenOptions exclusive()
{
    // In order: exclusive, read-only, password.
    return {true, false, {}};
}

template <typename F> TableError::Kind errorKind(F &&f, std::string *message = nullptr)
{
    try {
        f();
    } catch (const TableError &e) {
        if (message)
            *message = e.what();
        return e.kind();
    }
    // An exception of another type is not caught here and passes on to the test.
    ADD_FAILURE() << "no TableError";
    return TableError::Kind::Invalid;
}

} // namespace vorn::test
