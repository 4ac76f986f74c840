/*
 * Supports index tests by keeping the expected entries in a sorted in-memory set beside the real
 * index file. A test can apply the same inserts and erases to both and compare the walks and seeks
 * of the index with the model's answers; EntryLess supplies the order the two must share. The
 * little-endian accessors work on a whole file read into a string, which can be changed and
 * written back.
 */
#pragma once
// Helpers of the NTX tests: a temporary folder, an in-memory sorted model of
// an index, walks and raw byte access.

#include "platform/table/collation.h"
#include "platform/table/ntx.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vorn::ntxtesting {

struct TempDir
{
    std::filesystem::path path;
    TempDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vorn-ntx-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct EntryLess
{
    bool operator()(const NtxEntry &a, const NtxEntry &b) const
    {
        // Equal keys fall through to the record number, so several records with one key are
        // separate entries in a fixed order.
        if (int c = collateCompare(a.key, b.key))
            return c < 0;
        return a.recno < b.recno;
    }
};

// The expected content of an index.
class Model
{
public:
    void insert(const NtxEntry &e) { set_.insert(e); }
    void erase(const NtxEntry &e) { set_.erase(e); }
    bool contains(const NtxEntry &e) const { return set_.count(e) != 0; }
    size_t size() const { return set_.size(); }
    NtxEntry at(size_t i) const { return *std::next(set_.begin(), long(i)); }
    std::vector<NtxEntry> entries() const { return {set_.begin(), set_.end()}; }

    // First entry whose leading bytes are >= prefix.
    const NtxEntry *seekFirst(const std::string &prefix) const
    {
        for (const NtxEntry &e : set_)
            if (collateCompare(e.key.data(), prefix.data(), std::min(prefix.size(), e.key.size())) >= 0)
                return &e;
        return nullptr;
    }
    // Last entry whose leading bytes are <= prefix.
    const NtxEntry *seekLast(const std::string &prefix) const
    {
        const NtxEntry *found = nullptr;
        // No early stop: the set is sorted, so the last entry that passes is the answer, and
        // entries starting with the prefix itself pass as equal.
        for (const NtxEntry &e : set_)
            if (collateCompare(e.key.data(), prefix.data(), std::min(prefix.size(), e.key.size())) <= 0)
                found = &e;
        return found;
    }
    const NtxEntry *after(const NtxEntry &from) const
    {
        // The search goes by order, so from need not be in the set and may be an entry already
        // erased.
        auto it = set_.upper_bound(from);
        return it == set_.end() ? nullptr : &*it;
    }
    const NtxEntry *before(const NtxEntry &from) const
    {
        auto it = set_.lower_bound(from);
        return it == set_.begin() ? nullptr : &*std::prev(it);
    }

private:
    std::set<NtxEntry, EntryLess> set_;
};

inline std::vector<NtxEntry> walkForward(NtxIndex &ntx)
{
    std::vector<NtxEntry> out;
    NtxEntry e;
    // next() gets the stored copy as its start and e for the result, so input and output are
    // separate objects.
    for (bool ok = ntx.first(e); ok; ok = ntx.next(out.back(), e))
        out.push_back(e);
    return out;
}

inline std::vector<NtxEntry> walkBackward(NtxIndex &ntx)
{
    std::vector<NtxEntry> out;
    NtxEntry e;
    for (bool ok = ntx.last(e); ok; ok = ntx.prev(out.back(), e))
        out.push_back(e);
    return out;
}

inline std::string readBytes(const std::filesystem::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path &p, const std::string &bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline uint16_t le16(const std::string &s, size_t at)
{
    // The casts matter where char is signed: a byte such as 0x82 would otherwise extend to a
    // negative number and spoil the other half.
    return uint16_t(uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8));
}
inline uint32_t le32(const std::string &s, size_t at)
{
    return le16(s, at) | (uint32_t(le16(s, at + 2)) << 16);
}
inline void setLe16(std::string &s, size_t at, uint32_t v)
{
    s[at] = char(v & 0xFF);
    s[at + 1] = char((v >> 8) & 0xFF);
}
inline void setLe32(std::string &s, size_t at, uint32_t v)
{
    setLe16(s, at, v & 0xFFFF);
    setLe16(s, at + 2, v >> 16);
}

// Returns what the command prints on standard output; the exit status is dropped, and a failed
// popen gives an empty string.
inline std::string runCommand(const std::string &cmd)
{
    std::string out;
    if (FILE *p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

} // namespace vorn::ntxtesting
