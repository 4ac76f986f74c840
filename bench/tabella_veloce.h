/*
 * Creates an empty table with DbfFile, reads its layout back, then appends the records past the
 * header in blocks of 4096 and patches the record count last.
 */
#pragma once
// A generated DBF written fast for the benchmarks: the header through
// DbfFile::create, the records in one stream.

#include "platform/table/dbf.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vorn::bench {

// fill(i, record, fields) fills record i, blank on entry.
template <typename Fill>
void writeTable(const std::filesystem::path &path, const std::vector<DbfFieldDef> &defs, uint32_t count, Fill fill)
{
    DbfFile::create(path, defs);
    std::vector<DbfField> fields;
    uint32_t headerLen = 0, recLen = 0;
    {
        DbfFile f;
        DbfFile::OpenOptions o;
        o.exclusive = true;
        f.open(path, o);
        fields = f.fields();
        headerLen = f.headerLength();
        recLen = f.recordLength();
    }
    // Opening with both in and out keeps the header already written; out alone would truncate the
    // file.
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(headerLen);
    std::vector<char> chunk;
    chunk.reserve(size_t(recLen) * 4096);
    std::vector<char> rec(recLen);
    for (uint32_t i = 0; i < count; ++i) {
        std::fill(rec.begin(), rec.end(), ' ');
        fill(i, rec.data(), fields);
        chunk.insert(chunk.end(), rec.begin(), rec.end());
        if (chunk.size() >= size_t(recLen) * 4096) {
            out.write(chunk.data(), std::streamsize(chunk.size()));
            chunk.clear();
        }
    }
    chunk.push_back(0x1A);
    out.write(chunk.data(), std::streamsize(chunk.size()));
    // The record count sits at offset 4 of a DBF header, low byte first: 258 records give the
    // bytes 2, 1, 0, 0.
    const unsigned char n[4] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24)};
    out.seekp(4);
    out.write(reinterpret_cast<const char *>(n), 4);
}

} // namespace vorn::bench
