#include "platform/table/collation.h"
#include "platform/table/ntx.h"
#include "platform/table/osfile.h"
#include "platform/table/table_error.h"
#include "tests/platform/table/crash_files.h"
#include "tests/platform/table/ntx_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>

using namespace vorn;
using namespace vorn::ntxtesting;

namespace {

class NtxTest : public ::testing::Test
{
protected:
    TempDir dir;
    std::filesystem::path file(const char *name = "T.NTX") const { return dir.path / name; }
};

// Random keys from a small alphabet (accented CP850 bytes included) so that
// duplicates and shared prefixes are common.
std::string randomKey(std::mt19937 &rng, int keyLen)
{
    static const char alphabet[] = {'a', 'b', 'A', 'E', 'z', ' ', '0', '\x85', '\x90', '\x82'};
    std::string k(size_t(keyLen), ' ');
    const int used = std::min(keyLen, 3);
    for (int i = 0; i < used; ++i)
        k[size_t(i)] = alphabet[rng() % sizeof alphabet];
    if (keyLen > 3)
        k[size_t(keyLen - 1)] = char('a' + rng() % 3); // a difference in the last byte
    return k;
}

void expectSame(const std::vector<NtxEntry> &got, const std::vector<NtxEntry> &want, const char *what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].recno, want[i].recno) << what << " at " << i;
        ASSERT_EQ(got[i].key, want[i].key) << what << " at " << i;
    }
}

// Compares everything the index answers with the model.
void checkAgainstModel(NtxIndex &ntx, const Model &model, std::mt19937 &rng, int keyLen)
{
    const std::vector<NtxEntry> want = model.entries();
    expectSame(walkForward(ntx), want, "forward walk");
    expectSame(walkBackward(ntx), std::vector<NtxEntry>(want.rbegin(), want.rend()), "backward walk");
    EXPECT_EQ(ntx.count(), want.size());
    std::vector<std::string> errors;
    EXPECT_TRUE(ntx.verify(errors)) << (errors.empty() ? "" : errors.front());

    for (int i = 0; i < 20; ++i) {
        const std::string full = randomKey(rng, keyLen);
        const std::string prefix = full.substr(0, size_t(1 + rng() % std::min(keyLen, 4)));
        NtxEntry e;
        const NtxEntry *f = model.seekFirst(prefix);
        ASSERT_EQ(ntx.seekFirst(prefix, e), f != nullptr) << "seekFirst " << prefix;
        if (f) {
            EXPECT_TRUE(e.key == f->key && e.recno == f->recno) << "seekFirst " << prefix;
        }
        const NtxEntry *l = model.seekLast(prefix);
        ASSERT_EQ(ntx.seekLast(prefix, e), l != nullptr) << "seekLast " << prefix;
        if (l) {
            EXPECT_TRUE(e.key == l->key && e.recno == l->recno) << "seekLast " << prefix;
        }

        // next/prev from an entry that may not be in the index.
        const NtxEntry from{full, uint32_t(rng() % 400)};
        const NtxEntry *n = model.after(from);
        ASSERT_EQ(ntx.next(from, e), n != nullptr);
        if (n) {
            EXPECT_TRUE(e.key == n->key && e.recno == n->recno);
        }
        const NtxEntry *p = model.before(from);
        ASSERT_EQ(ntx.prev(from, e), p != nullptr);
        if (p) {
            EXPECT_TRUE(e.key == p->key && e.recno == p->recno);
        }
        EXPECT_EQ(ntx.contains(full, from.recno), model.contains(from));

        // Positions of prefixes (where seekFirst and seekLast land) and of
        // an entry that may be absent.
        auto position = [&](const NtxEntry &x) {
            return size_t(std::lower_bound(want.begin(), want.end(), x, EntryLess()) - want.begin());
        };
        EXPECT_EQ(ntx.rankBelow(prefix), f ? position(*f) : want.size()) << "rankBelow " << prefix;
        EXPECT_EQ(ntx.rankThrough(prefix), l ? position(*l) + 1 : 0u) << "rankThrough " << prefix;
        EXPECT_EQ(ntx.rank(from.key, from.recno), position(from)) << "rank";
    }

    // Every entry's position, the entry at every position, and walks on
    // from an entry reached by position.
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(ntx.rank(want[i].key, want[i].recno), i);
        NtxEntry e;
        ASSERT_TRUE(ntx.entryAt(i, e)) << i;
        ASSERT_TRUE(e.key == want[i].key && e.recno == want[i].recno) << "entry at " << i;
        if (i % 7 == 0) {
            NtxEntry n;
            ASSERT_EQ(ntx.next(e, n), i + 1 < want.size());
            if (i + 1 < want.size()) {
                EXPECT_TRUE(n.key == want[i + 1].key && n.recno == want[i + 1].recno) << "next after " << i;
            }
            ASSERT_TRUE(ntx.entryAt(i, e));
            ASSERT_EQ(ntx.prev(e, n), i > 0);
            if (i > 0) {
                EXPECT_TRUE(n.key == want[i - 1].key && n.recno == want[i - 1].recno) << "prev before " << i;
            }
        }
    }
    NtxEntry past;
    EXPECT_FALSE(ntx.entryAt(want.size(), past));
}

} // namespace

TEST_F(NtxTest, RandomChangesMatchASortedModel)
{
    struct Config
    {
        int keyLen;
        bool exclusive;
    };
    // Key lengths give 54, 18, 6 and 2 items per page: shallow and very deep trees.
    const Config configs[] = {{8, false}, {40, true}, {120, false}, {250, true}};
    for (const Config &c : configs) {
        SCOPED_TRACE("key length " + std::to_string(c.keyLen) + (c.exclusive ? " exclusive" : " shared"));
        std::mt19937 rng(unsigned(c.keyLen));
        const auto path = file();
        std::vector<NtxEntry> none;
        NtxIndex::build(path, "CODICE", "", c.keyLen, 0, none);
        NtxIndex ntx;
        ntx.open(path, c.exclusive, false);
        // In shared mode a second handle reads what the first one writes.
        NtxIndex reader;
        if (!c.exclusive)
            reader.open(path, false, true);
        Model model;
        uint32_t nextRec = 1;
        for (int step = 1; step <= 1600; ++step) {
            const unsigned op = rng() % 100;
            if (op < 55 || model.size() < 20) {
                const NtxEntry e{randomKey(rng, c.keyLen), nextRec++};
                ntx.insert(e.key, e.recno);
                model.insert(e);
            } else if (op < 85) {
                const NtxEntry e = model.at(rng() % model.size());
                ASSERT_TRUE(ntx.remove(e.key, e.recno));
                model.erase(e);
            } else if (op < 95) {
                const NtxEntry e = model.at(rng() % model.size());
                const std::string newKey = randomKey(rng, c.keyLen);
                ntx.update(e.key, newKey, e.recno);
                model.erase(e);
                model.insert({newKey, e.recno});
            } else if (op < 97) {
                // Absent entries: no change.
                EXPECT_FALSE(ntx.remove(randomKey(rng, c.keyLen), 999999));
                const NtxEntry e = model.at(rng() % model.size());
                ntx.insert(e.key, e.recno);
            } else if (op < 98) {
                ntx.close();
                std::vector<NtxEntry> all = model.entries();
                std::shuffle(all.begin(), all.end(), rng);
                NtxIndex::build(path, "CODICE", "", c.keyLen, 0, all);
                ntx.open(path, c.exclusive, false);
                if (!c.exclusive) {
                    reader.close();
                    reader.open(path, false, true);
                }
            } else {
                // Several changes in one write bracket.
                ntx.beginWrite();
                for (int i = 0; i < 5; ++i) {
                    const NtxEntry e{randomKey(rng, c.keyLen), nextRec++};
                    ntx.insert(e.key, e.recno);
                    model.insert(e);
                }
                const NtxEntry e = model.at(rng() % model.size());
                ntx.remove(e.key, e.recno);
                model.erase(e);
                ntx.endWrite();
            }
            if (step % 200 == 0) {
                if (c.exclusive) {
                    checkAgainstModel(ntx, model, rng, c.keyLen);
                    ntx.flush();
                } else {
                    checkAgainstModel(reader, model, rng, c.keyLen);
                }
                if (HasFatalFailure())
                    return;
            }
        }
        // What was written survives closing and reopening.
        ntx.close();
        ntx.open(path, false, true);
        checkAgainstModel(ntx, model, rng, c.keyLen);
    }
}

TEST_F(NtxTest, PrefixSeeksAndNeighbours)
{
    std::vector<NtxEntry> entries = {{"ABC ", 5}, {"ABC ", 2}, {"ABD ", 1}, {"B   ", 4}, {"BA  ", 3}, {"C   ", 6}};
    NtxIndex::build(file(), "K", "", 4, 0, entries);
    NtxIndex ntx;
    ntx.open(file(), false, false);
    struct Case
    {
        const char *key;
        bool firstFound;
        uint32_t firstRec;
        bool lastFound;
        uint32_t lastRec;
    };
    const Case cases[] = {
        {"AB", true, 2, true, 1},   // prefix run: ABC 2 .. ABD 1
        {"ABC", true, 2, true, 5},  // duplicates ordered by record number
        {"ABC ", true, 2, true, 5}, // full key
        {"AA", true, 2, false, 0},  // nothing <= AA
        {"ABE", true, 4, true, 1},  // soft seek lands on the next key
        {"B", true, 4, true, 3},    // "B" covers "B   " and "BA  "
        {"D", false, 0, true, 6},   // past the end
        {"", true, 2, true, 6},     // empty prefix: whole index
        {"ABC   TOO LONG", true, 2, true, 5},
    };
    for (const Case &c : cases) {
        NtxEntry e;
        EXPECT_EQ(ntx.seekFirst(c.key, e), c.firstFound) << c.key;
        if (c.firstFound) {
            EXPECT_EQ(e.recno, c.firstRec) << c.key;
        }
        EXPECT_EQ(ntx.seekLast(c.key, e), c.lastFound) << c.key;
        if (c.lastFound) {
            EXPECT_EQ(e.recno, c.lastRec) << c.key;
        }
    }
    // Moving from an entry removed meanwhile.
    ASSERT_TRUE(ntx.remove("ABC ", 5));
    NtxEntry e;
    ASSERT_TRUE(ntx.next({"ABC ", 5}, e));
    EXPECT_EQ(e.recno, 1u);
    ASSERT_TRUE(ntx.prev({"ABC ", 5}, e));
    EXPECT_EQ(e.recno, 2u);
    EXPECT_FALSE(ntx.prev({"ABC ", 2}, e));
    EXPECT_FALSE(ntx.next({"C   ", 6}, e));
}

TEST_F(NtxTest, CollationOrdersAccentedVowelsAfterTheirLetter)
{
    // CP850: 0x85 à, 0xA0 á, 0x82 é, 0x8A è, 0x90 É, 0x97 ù.
    const std::vector<std::string> expected = {"E", "\x90", "a",    "a\x85", "\x85", "\xA0", "b",
                                               "e", "\x82", "\x8A", "u",     "\x97", "v",    "z"};
    std::vector<NtxEntry> entries;
    for (size_t i = 0; i < expected.size(); ++i)
        entries.push_back({(expected[expected.size() - 1 - i] + "  ").substr(0, 2), uint32_t(i + 1)});
    NtxIndex::build(file("B.NTX"), "K", "", 2, 0, entries);
    // The same keys inserted one by one.
    std::vector<NtxEntry> none;
    NtxIndex::build(file("I.NTX"), "K", "", 2, 0, none);
    NtxIndex inserted;
    inserted.open(file("I.NTX"), false, false);
    for (const NtxEntry &e : entries)
        inserted.insert(e.key, e.recno);
    NtxIndex built;
    built.open(file("B.NTX"), false, true);
    for (NtxIndex *ntx : {&built, &inserted}) {
        std::vector<std::string> got;
        for (const NtxEntry &e : walkForward(*ntx))
            got.push_back(e.key.substr(0, e.key.find_last_not_of(' ') + 1));
        EXPECT_EQ(got, expected);
    }
    NtxEntry e;
    ASSERT_TRUE(built.seekFirst("\x85", e)); // soft seek on à lands on à, not after 'b'
    EXPECT_EQ(e.key, "\x85 ");
    ASSERT_TRUE(built.seekLast("a", e)); // last key starting with 'a'
    EXPECT_EQ(e.key, "a\x85");
}

TEST_F(NtxTest, FlatBuildWritesTheSameFile)
{
    auto readAll = [](const std::filesystem::path &p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::mt19937 rng(7);
    for (const int keyLen : {8, 120}) {
        for (const size_t n : {size_t(0), size_t(1), size_t(3000)}) {
            std::vector<NtxEntry> entries;
            std::vector<char> flat;
            for (size_t i = 0; i < n; ++i) {
                // Recnos out of order across duplicate keys; one key one byte short.
                NtxEntry e{randomKey(rng, keyLen), uint32_t(1 + (i * 7919) % (n + 1000))};
                entries.push_back(e);
                if (i == 0) {
                    entries.back().key.pop_back(); // padded with a blank
                    e.key.back() = ' ';
                }
                flat.insert(flat.end(), e.key.begin(), e.key.end());
                char r[4];
                std::memcpy(r, &e.recno, 4);
                flat.insert(flat.end(), r, r + 4);
            }
            NtxIndex::build(file("E.NTX"), "K", "", keyLen, 0, entries);
            NtxIndex::build(file("F.NTX"), "K", "", keyLen, 0, flat);
            EXPECT_EQ(readAll(file("E.NTX")), readAll(file("F.NTX"))) << keyLen << " " << n;
        }
    }
    std::vector<char> ragged(13);
    EXPECT_THROW(NtxIndex::build(file("R.NTX"), "K", "", 8, 0, ragged), TableError);
}

TEST_F(NtxTest, LongRunsOfOneKey)
{
    std::mt19937 rng(7);
    std::vector<NtxEntry> none;
    NtxIndex::build(file(), "K", "", 12, 0, none);
    NtxIndex ntx;
    ntx.open(file(), false, false);
    const std::string same = "ROSSI       ";
    std::vector<uint32_t> recs(3000);
    for (size_t i = 0; i < recs.size(); ++i)
        recs[i] = uint32_t(i + 1);
    std::shuffle(recs.begin(), recs.end(), rng);
    ntx.beginWrite();
    for (uint32_t r : recs)
        ntx.insert(same, r);
    ntx.insert("BIANCHI     ", 10);
    ntx.insert("VERDI       ", 5);
    ntx.endWrite();
    // Remove every odd record.
    for (uint32_t r : recs) {
        if (r % 2) {
            ASSERT_TRUE(ntx.remove(same, r));
        }
    }
    NtxEntry e;
    ASSERT_TRUE(ntx.seekFirst("ROSSI", e));
    EXPECT_EQ(e.recno, 2u);
    ASSERT_TRUE(ntx.seekLast("ROSSI", e));
    EXPECT_EQ(e.recno, 3000u);
    ASSERT_TRUE(ntx.next({same, 1001}, e)); // removed entry
    EXPECT_EQ(e.recno, 1002u);
    ASSERT_TRUE(ntx.prev({same, 2}, e));
    EXPECT_EQ(e.key, "BIANCHI     ");
    const auto all = walkForward(ntx);
    ASSERT_EQ(all.size(), 1502u);
    for (size_t i = 1; i + 1 < all.size(); ++i)
        EXPECT_EQ(all[i].recno, uint32_t(2 * i)) << i;
    std::vector<std::string> errors;
    EXPECT_TRUE(ntx.verify(errors));
}

TEST_F(NtxTest, HeaderFieldsAsClipperWritesThem)
{
    std::vector<NtxEntry> entries = {{"00010002", 1}};
    NtxIndex::build(file(), "STR(MMCC,4)+STR(SSSS,4)", "", 8, 0, entries);
    NtxIndex::build(file("F.NTX"), "DTOS(DATA)", "TIPO=\"F\"", 8, 0, entries);
    const std::string h = readBytes(file());
    EXPECT_EQ(le16(h, 0), 0x0006);    // signature
    EXPECT_EQ(le32(h, 4) % 1024, 0u); // root page offset
    EXPECT_EQ(le32(h, 8), 0u);        // no free page
    EXPECT_EQ(le16(h, 12), 16);       // item size
    EXPECT_EQ(le16(h, 14), 8);        // key size
    EXPECT_EQ(le16(h, 18), 54);       // (1022 / 18) - 1, made even
    EXPECT_EQ(le16(h, 20), 27);       // half page
    EXPECT_EQ(h.substr(22, 24), std::string("STR(MMCC,4)+STR(SSSS,4)") + '\0');
    EXPECT_EQ(h.size(), 2048u);
    const std::string f = readBytes(file("F.NTX"));
    EXPECT_EQ(le16(f, 0), 0x0007); // FOR condition present
    EXPECT_EQ(f.substr(282, 9), std::string("TIPO=\"F\"") + '\0');

    NtxIndex ntx;
    ntx.open(file("F.NTX"), false, true);
    EXPECT_EQ(ntx.keyExpression(), "DTOS(DATA)");
    EXPECT_EQ(ntx.forExpression(), "TIPO=\"F\"");
    EXPECT_EQ(ntx.keyLength(), 8);
    EXPECT_THROW(ntx.insert("20240101", 2), TableError); // read-only
}

TEST_F(NtxTest, ReleasedPagesAreReused)
{
    std::vector<NtxEntry> none;
    NtxIndex::build(file(), "K", "", 100, 0, none); // 8 items per page
    NtxIndex ntx;
    ntx.open(file(), false, false);
    auto key = [](int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06d", i);
        return std::string(buf);
    };
    for (int i = 0; i < 400; ++i)
        ntx.insert(key(i), uint32_t(i + 1));
    const auto fullSize = std::filesystem::file_size(file());
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(ntx.remove(key(i), uint32_t(i + 1)));
    EXPECT_EQ(ntx.count(), 0u);
    EXPECT_NE(le32(readBytes(file()), 8), 0u); // free list head
    for (int i = 0; i < 400; ++i)
        ntx.insert(key(i), uint32_t(i + 1));
    EXPECT_EQ(std::filesystem::file_size(file()), fullSize);
    std::vector<std::string> errors;
    EXPECT_TRUE(ntx.verify(errors)) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(ntx.count(), 400u);
}

// Two handles on one file, as two workstations: each splits in its turn, so
// every new page of one goes at an end the other moved since its last write.
TEST_F(NtxTest, HandlesSplittingInTurnNeverTakeTheSamePage)
{
    std::vector<NtxEntry> none;
    NtxIndex::build(file(), "K", "", 100, 0, none); // 8 items per page
    NtxIndex a, b;
    a.open(file(), false, false);
    b.open(file(), false, false);
    auto key = [](int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06d", i);
        return std::string(buf);
    };
    const int n = 400;
    for (int i = 0; i < n; ++i)
        ((i / 8) % 2 ? b : a).insert(key(i), uint32_t(i + 1));
    NtxIndex fresh;
    fresh.open(file(), false, true);
    for (NtxIndex *x : {&a, &b, &fresh}) {
        std::vector<std::string> errors;
        EXPECT_TRUE(x->verify(errors)) << (errors.empty() ? "" : errors.front());
        EXPECT_EQ(x->count(), uint64_t(n));
        for (int i = 0; i < n; i += 37)
            EXPECT_TRUE(x->contains(key(i), uint32_t(i + 1))) << i;
    }
}

TEST_F(NtxTest, BrokenFilesRaiseCorruptAndVerifyReportsThem)
{
    // An index with three levels: 6 items per page.
    std::vector<NtxEntry> entries;
    for (int i = 0; i < 300; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%05d", i);
        entries.push_back({std::string(buf) + std::string(115, ' '), uint32_t(i + 1)});
    }
    const auto good = file("GOOD.NTX");
    NtxIndex::build(good, "K", "", 120, 0, entries);
    const std::string original = readBytes(good);
    const uint32_t root = le32(original, 4);
    const uint32_t firstLeaf = 1024;
    const uint16_t leafSlot0 = le16(original, firstLeaf + 2), leafSlot1 = le16(original, firstLeaf + 4);
    const uint16_t rootSlot0 = le16(original, root + 2);

    struct Case
    {
        const char *what;
        std::function<void(std::string &)> damage;
        bool verifyOnly; // broken in a way only the full check sees
    };
    const Case cases[] = {
        {"truncated header", [](std::string &s) { s.resize(500); }, false},
        {"truncated pages", [](std::string &s) { s.resize(3 * 1024); }, false},
        {"wrong signature", [](std::string &s) { setLe16(s, 0, 0x1234); }, false},
        {"sizes do not add up", [](std::string &s) { setLe16(s, 12, 200); }, false},
        {"too many items for the page", [](std::string &s) { setLe16(s, 18, 60); }, false},
        {"root past the end", [](std::string &s) { setLe32(s, 4, 4096 * 1024); }, false},
        {"impossible count", [&](std::string &s) { setLe16(s, root, 999); }, false},
        {"slot outside the page", [&](std::string &s) { setLe16(s, root + 2, 1020); }, false},
        {"keys swapped in a leaf",
         [&](std::string &s) {
             std::swap_ranges(&s[firstLeaf + leafSlot0 + 8], &s[firstLeaf + leafSlot0 + 128],
                              &s[firstLeaf + leafSlot1 + 8]);
         },
         false},
        {"cycle back to the root", [&](std::string &s) { setLe32(s, root + rootSlot0, root); }, false},
        {"child pointer not on a page", [&](std::string &s) { setLe32(s, root + rootSlot0, 1500); }, false},
        {"leaf key above its parent",
         [&](std::string &s) {
             const uint16_t n = le16(s, firstLeaf);
             const uint16_t last = le16(s, firstLeaf + 2 + 2 * (n - 1));
             s.replace(firstLeaf + last + 8, 5, "99999");
         },
         true},
        {"free list into the tree", [&](std::string &s) { setLe32(s, 8, firstLeaf); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = original;
        c.damage(bytes);
        const auto path = file("BAD.NTX");
        writeBytes(path, bytes);
        std::vector<std::string> errors;
        EXPECT_FALSE(verifyIndexFile(path, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("BAD.NTX"), std::string::npos) << errors.front();
        if (c.verifyOnly)
            continue;
        try {
            NtxIndex ntx;
            ntx.open(path, false, false);
            walkForward(ntx);
            NtxEntry e;
            for (const NtxEntry &want : entries)
                ntx.seekFirst(want.key, e);
            ntx.count();
            ADD_FAILURE() << "no error raised";
        } catch (const TableError &e) {
            EXPECT_EQ(e.kind(), TableError::Kind::Corrupt);
            EXPECT_NE(std::string(e.what()).find("Indice BAD.NTX danneggiato"), std::string::npos) << e.what();
        }
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(verifyIndexFile(good, errors));
}

TEST_F(NtxTest, MissingFileIsNotFound)
{
    NtxIndex ntx;
    try {
        ntx.open(file("NONE.NTX"), false, false);
        FAIL();
    } catch (const TableError &e) {
        EXPECT_EQ(e.kind(), TableError::Kind::NotFound);
        EXPECT_NE(std::string(e.what()).find("NONE.NTX"), std::string::npos);
    }
}

TEST_F(NtxTest, BuildReportsProgressAndCanBeInterrupted)
{
    std::vector<NtxEntry> entries;
    for (uint32_t i = 1; i <= 5000; ++i)
        entries.push_back({std::to_string(i * 7919 % 5000) + "    ", i});
    std::vector<int> seen;
    NtxIndex::build(file(), "K", "", 6, 0, entries, [&](int pct) {
        seen.push_back(pct);
        return true;
    });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    const std::string before = readBytes(file());
    // Interrupted: the old file stays as it was, no stray file is left.
    EXPECT_THROW(NtxIndex::build(file(), "K", "", 6, 0, entries, [](int pct) { return pct < 50; }), TableError);
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), std::filesystem::directory_iterator()), 1);
}

// Debian's XBase::Index (libdbd-xbase-perl) reads our files.
TEST_F(NtxTest, PerlXBaseReadsOurIndexes)
{
    if (std::system("perl -MXBase::Index -e 1 2>/dev/null") != 0)
        GTEST_SKIP() << "libdbd-xbase-perl not installed";
    std::mt19937 rng(3);
    std::vector<NtxEntry> entries;
    for (uint32_t i = 1; i <= 2500; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "K%04u", unsigned(rng() % 900));
        entries.push_back({std::string(buf) + "     ", i});
    }
    std::vector<NtxEntry> copy = entries;
    NtxIndex::build(file("BUILT.NTX"), "CODICE", "", 10, 0, copy);
    // Incremental inserts and removals leave permuted slot tables and free pages.
    std::vector<NtxEntry> none;
    NtxIndex::build(file("GROWN.NTX"), "CODICE", "", 10, 0, none);
    {
        NtxIndex ntx;
        ntx.open(file("GROWN.NTX"), false, false);
        for (const NtxEntry &e : entries)
            ntx.insert(e.key, e.recno);
        for (const NtxEntry &e : entries)
            if (e.recno % 3 == 0)
                ntx.remove(e.key, e.recno);
    }
    const std::string script = (dir.path / "dump.pl").string();
    {
        std::ofstream pl(script);
        pl << "use XBase::Index;\n"
              "my $i = XBase::Index->new($ARGV[0], 'type' => 'C') or die XBase::Index->errstr;\n"
              "$i->prepare_select;\n"
              "while (my ($k, $v) = $i->fetch) { print \"$k|$v\\n\"; }\n";
    }
    for (const char *name : {"BUILT.NTX", "GROWN.NTX"}) {
        SCOPED_TRACE(name);
        NtxIndex ntx;
        ntx.open(file(name), false, true);
        std::string want;
        for (const NtxEntry &e : walkForward(ntx))
            want += e.key + "|" + std::to_string(e.recno) + "\n";
        const std::string got = runCommand("perl " + script + " " + file(name).string());
        EXPECT_EQ(got, want);
        EXPECT_GT(want.size(), 1000u);
    }
}

// Ascending keys inserted one after another in the middle of a built index
// (new codes between existing groups), wherever the run starts in its leaf:
// every entry stays in order and the pages the run fills are close to full,
// in either mode.
TEST_F(NtxTest, AscendingRunInTheMiddleFillsItsPages)
{
    const auto padded = [](char group, int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%c%05d", group, i);
        return std::string(buf) + std::string(94, ' ');
    };
    for (const bool exclusive : {false, true})
        for (const int before : {1, 3, 6, 30, 61}) {
            SCOPED_TRACE(std::string(exclusive ? "exclusive" : "shared") + ", run after entry " +
                         std::to_string(before));
            // 8 items per page, built full: "A..." before the run, "C..." after it.
            std::vector<NtxEntry> entries;
            Model model;
            for (int i = 0; i < 64; ++i) {
                entries.push_back({padded(i < before ? 'A' : 'C', i), uint32_t(i + 1)});
                model.insert(entries.back());
            }
            NtxIndex::build(file(), "K", "", 100, 0, entries);
            const auto builtSize = std::filesystem::file_size(file());
            NtxIndex ntx;
            ntx.open(file(), exclusive, false);
            constexpr int kRun = 160;
            for (int i = 0; i < kRun; ++i) {
                const NtxEntry e{padded('B', i), uint32_t(1000 + i)};
                ntx.insert(e.key, e.recno);
                model.insert(e);
            }
            ntx.close();
            ntx.open(file(), false, true);
            std::mt19937 rng(5);
            checkAgainstModel(ntx, model, rng, 100);
            ntx.close();
            // 160 entries in pages of 8 take 20 pages, a few inner ones
            // more; split in halves they would take about 40.
            const auto added = (std::filesystem::file_size(file()) - builtSize) / 1024;
            EXPECT_LE(added, 30u);
        }
}

// The next insert of a run starts where the last one left off, in the leaf it
// wrote, only while that path still stands: a few changes around it in
// between (another handle's or this one's, merging or splitting the run's
// leaf, moving the run's entries away) send the insert down from the root,
// so every entry lands in its place.
TEST_F(NtxTest, ARunOfInsertsGoesOnRightAfterTheTreeChangedAroundIt)
{
    const auto padded = [](int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06d", i);
        return std::string(buf) + std::string(94, ' ');
    };
    enum Op { Remove, InsertSame, MoveAway };
    struct Case
    {
        bool other; // by the second handle
        Op op;
        int from, to; // even keys from..to
    };
    const Case cases[] = {
        {true, Remove, 396, 410},  {true, Remove, 410, 424},  {true, Remove, 384, 398},
        {false, Remove, 396, 410}, {false, Remove, 410, 424}, {true, InsertSame, 0, 6},
        {false, InsertSame, 0, 6}, {false, MoveAway, 0, 0},   {true, MoveAway, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.other ? "other" : "own") + " op " + std::to_string(int(c.op)) + " " +
                     std::to_string(c.from) + ".." + std::to_string(c.to));
        // Even keys 0..798, 8 items per page, built full: the run inserts odd ones from 401 on.
        std::vector<NtxEntry> entries;
        Model model;
        for (int i = 0; i < 800; i += 2) {
            entries.push_back({padded(i), uint32_t(i + 1)});
            model.insert(entries.back());
        }
        NtxIndex::build(file(), "K", "", 100, 0, entries);
        NtxIndex a, b;
        a.open(file(), false, false);
        b.open(file(), false, false);
        NtxIndex &x = c.other ? b : a;
        const auto insertA = [&](int i) {
            a.insert(padded(i), uint32_t(i + 1));
            model.insert({padded(i), uint32_t(i + 1)});
        };
        for (int i = 401; i <= 409; i += 2)
            insertA(i);
        switch (c.op) {
        case Remove: // the run's leaf or a neighbour merges
            for (int i = c.from; i <= c.to; i += 2) {
                ASSERT_TRUE(x.remove(padded(i), uint32_t(i + 1))) << i;
                model.erase({padded(i), uint32_t(i + 1)});
            }
            break;
        case InsertSame: // the run's leaf splits
            for (int i = c.from; i <= c.to; ++i) {
                x.insert(padded(410), uint32_t(5000 + i));
                model.insert({padded(410), uint32_t(5000 + i)});
            }
            break;
        case MoveAway: // the run's entries move to the far end
            for (int i = 401; i <= 409; i += 2) {
                x.update(padded(i), padded(900 + i), uint32_t(i + 1));
                model.erase({padded(i), uint32_t(i + 1)});
                model.insert({padded(900 + i), uint32_t(i + 1)});
            }
            break;
        }
        for (int i = 411; i <= 451; i += 2)
            insertA(i);
        NtxIndex fresh;
        fresh.open(file(), false, true);
        std::mt19937 rng(9);
        checkAgainstModel(fresh, model, rng, 100);
        if (HasFatalFailure())
            return;
        std::vector<std::string> errors;
        EXPECT_TRUE(a.verify(errors)) << (errors.empty() ? "" : errors.front());
        EXPECT_EQ(a.count(), model.size());
    }
}

// A key change whose new place is in the leaf that holds the entry rewrites
// that leaf once; other changes go through remove and insert. Either way a
// reader with the pages cached sees the change at once.
TEST_F(NtxTest, KeyChangeWithinALeafIsOnePageWrite)
{
    const auto padded = [](int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "K%05d", i);
        return std::string(buf) + std::string(94, ' ');
    };
    struct Move
    {
        int entries; // built with keys 0, 10, 20, ... (8 items per page)
        int from;    // entry whose key changes
        int to;      // its new key
        bool oneLeaf;
    };
    const Move moves[] = {
        {6, 1, 45, true},    {6, 4, 5, true},    {6, 0, 55, true},     {6, 5, 1, true},      {6, 2, 21, true},
        {64, 1, 405, false}, {64, 60, 3, false}, {64, 20, 205, false}, {64, 33, 331, false},
    };
    for (const Move &mv : moves) {
        SCOPED_TRACE("entries " + std::to_string(mv.entries) + ", entry " + std::to_string(mv.from) + " to " +
                     std::to_string(mv.to));
        std::vector<NtxEntry> entries;
        Model model;
        for (int i = 0; i < mv.entries; ++i) {
            entries.push_back({padded(i * 10), uint32_t(i + 1)});
            model.insert(entries.back());
        }
        NtxIndex::build(file(), "K", "", 100, 0, entries);
        NtxIndex writer, reader;
        writer.open(file(), false, false);
        reader.open(file(), false, true);
        expectSame(walkForward(reader), model.entries(), "before");
        const NtxEntry old{padded(mv.from * 10), uint32_t(mv.from + 1)};
        crashsim::dropWritesAfter(-1); // counts from here
        writer.update(old.key, padded(mv.to), old.recno);
        const long writes = crashsim::writeCount();
        model.erase(old);
        model.insert({padded(mv.to), old.recno});
        if (mv.oneLeaf) {
            EXPECT_EQ(writes, 2); // the leaf, then the header
        }
        expectSame(walkForward(reader), model.entries(), "reader after");
        EXPECT_FALSE(reader.contains(old.key, old.recno));
        EXPECT_TRUE(reader.contains(padded(mv.to), old.recno));
        writer.close();
        reader.close();
        NtxIndex again;
        again.open(file(), false, true);
        std::mt19937 rng(7);
        checkAgainstModel(again, model, rng, 100);
    }
}

// A key change is kept within its leaf only when the new entry lies between
// the separators above that leaf: every new key across several leaves and
// their bounds, equal keys ordered by record number, keeps the tree in order.
TEST_F(NtxTest, KeyChangesAcrossLeafBoundsKeepTheOrder)
{
    const auto padded = [](int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "K%05d", i);
        return std::string(buf) + std::string(94, ' ');
    };
    // Keys 0, 10, ... 630, each for two records, in pages of 8 items:
    // many leaves under inner pages.
    std::vector<NtxEntry> entries;
    for (int i = 0; i < 64; ++i)
        for (uint32_t r : {uint32_t(2 * i + 1), uint32_t(2 * i + 2)})
            entries.push_back({padded(i * 10), r});
    int inOneLeaf = 0, moves = 0;
    for (const int from : {0, 15, 16, 64, 127}) {
        for (int to = 0; to <= 640; to += 5) {
            SCOPED_TRACE("entry " + std::to_string(from) + " to " + std::to_string(to));
            NtxIndex::build(file(), "K", "", 100, 0, entries);
            Model model;
            for (const NtxEntry &e : entries)
                model.insert(e);
            NtxIndex writer;
            writer.open(file(), false, false);
            const NtxEntry old = entries[size_t(from)];
            crashsim::dropWritesAfter(-1);
            writer.update(old.key, padded(to), old.recno);
            if (crashsim::writeCount() == 2)
                ++inOneLeaf;
            ++moves;
            model.erase(old);
            model.insert({padded(to), old.recno});
            expectSame(walkForward(writer), model.entries(), "after");
            std::vector<std::string> errors;
            ASSERT_TRUE(writer.verify(errors)) << (errors.empty() ? "" : errors.front());
            writer.close();
        }
    }
    EXPECT_GT(inOneLeaf, 10);
    EXPECT_LT(inOneLeaf, moves / 2);
}

// A page that a split has just left half full takes a removal alone: one
// leaf write and the header, no entries moved. A page left below a quarter
// is still merged with its neighbour.
TEST_F(NtxTest, ARemovalFromAPageJustSplitWritesThatPageAlone)
{
    const auto padded = [](int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "K%05d", i);
        return std::string(buf) + std::string(94, ' ');
    };
    // One full leaf of 8: keys 0, 10, ... 70.
    std::vector<NtxEntry> entries;
    Model model;
    for (int i = 0; i < 8; ++i) {
        entries.push_back({padded(i * 10), uint32_t(i + 1)});
        model.insert(entries.back());
    }
    NtxIndex::build(file(), "K", "", 100, 0, entries);
    NtxIndex ntx;
    ntx.open(file(), false, false);
    // 35 splits it: 0 10 20 30 | 35 | 40 50 60 70.
    ntx.insert(padded(35), 100);
    model.insert({padded(35), 100});
    crashsim::dropWritesAfter(-1);
    ASSERT_TRUE(ntx.remove(padded(10), 2));
    EXPECT_EQ(crashsim::writeCount(), 2); // the left leaf, then the header
    model.erase({padded(10), 2});
    expectSame(walkForward(ntx), model.entries(), "after one removal");
    // 0 and 20 leave 30 alone: merged with 35 and the right leaf into one root leaf.
    ASSERT_TRUE(ntx.remove(padded(0), 1));
    ASSERT_TRUE(ntx.remove(padded(20), 3));
    model.erase({padded(0), 1});
    model.erase({padded(20), 3});
    expectSame(walkForward(ntx), model.entries(), "after the merge");
    std::vector<std::string> errors;
    EXPECT_TRUE(ntx.verify(errors)) << (errors.empty() ? "" : errors.front());
    ntx.close();
    // Root leaf, plus the two pages the merge gave back to the free list.
    NtxIndex again;
    again.open(file(), false, true);
    std::mt19937 rng(3);
    checkAgainstModel(again, model, rng, 20);
}

// Inside one change of a record (marker, update, end) each page goes to disk
// once, and the header at most three times: the marker, a rebuild marker
// before a change of several pages, the end. Random moves over a tree of
// many leaves, splits and merges among them.
TEST_F(NtxTest, AChangeWritesEachPageOnceAndItsHeaderAtItsEdges)
{
    const auto padded = [](int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "K%05d", i);
        return std::string(buf) + std::string(94, ' ');
    };
    std::vector<NtxEntry> entries;
    std::map<uint32_t, int> keyOf;
    Model model;
    for (int i = 0; i < 64; ++i)
        for (uint32_t r : {uint32_t(2 * i + 1), uint32_t(2 * i + 2)}) {
            entries.push_back({padded(i * 10), r});
            keyOf[r] = i * 10;
            model.insert(entries.back());
        }
    NtxIndex::build(file(), "K", "", 100, 0, entries);
    NtxIndex ntx;
    ntx.open(file(), false, false);
    ntx.setRepairSource([&](uint32_t r, std::string &k) {
        k = padded(keyOf[r]);
        return true;
    });
    static std::vector<uint64_t> writes;
    setFileCallHook([](const FileCall &c) {
        if (c.kind == FileCall::Write)
            writes.push_back(c.offset / 1024 * 1024); // a header write may write part of page 0
    });
    std::mt19937 rng(11);
    int multiPage = 0;
    for (int step = 0; step < 400; ++step) {
        const uint32_t r = 1 + uint32_t(rng() % 128);
        // Keys gather in a narrow band now and then, so pages fill and empty.
        const int to = step % 100 < 50 ? int(rng() % 641) : 300 + int(rng() % 20);
        const std::string oldKey = padded(keyOf[r]);
        writes.clear();
        ntx.beginChange(r, &oldKey);
        ntx.update(oldKey, padded(to), r);
        ntx.endChange(true);
        model.erase({oldKey, r});
        model.insert({padded(to), r});
        keyOf[r] = to;
        std::map<uint64_t, int> times;
        for (uint64_t off : writes)
            ++times[off];
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_LE(times[0], 3);
        ASSERT_GE(times[0], 2);
        for (const auto &[off, n] : times)
            ASSERT_EQ(off == 0 ? 1 : n, 1) << "page " << off << " written " << n << " times";
        multiPage += times.size() > 2 ? 1 : 0;
    }
    setFileCallHook(nullptr);
    EXPECT_GT(multiPage, 0);
    expectSame(walkForward(ntx), model.entries(), "after the moves");
    std::vector<std::string> errors;
    EXPECT_TRUE(ntx.verify(errors)) << (errors.empty() ? "" : errors.front());
}

// Header writes carry only the bytes a change alters; read back raw, page 0
// holds every field as a whole-page write would: the version counter moved
// once per change, the marker set by an unfinished change with its record
// and old key, cleared by the repair of the next user, the key expression
// and geometry untouched.
TEST_F(NtxTest, TheHeaderOnDiskCarriesEveryChangeOfItsFields)
{
    const auto padded = [](int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "K%05d", i);
        return std::string(buf) + std::string(4, ' ');
    };
    std::vector<NtxEntry> entries;
    for (uint32_t r = 1; r <= 50; ++r)
        entries.push_back({padded(int(r) * 10), r});
    NtxIndex::build(file(), "CODICE", "", 10, 0, entries);
    const auto raw = [&] {
        std::ifstream in(file(), std::ios::binary);
        std::string h(1024, '\0');
        in.read(h.data(), 1024);
        return h;
    };
    const auto u16 = [](const std::string &h, size_t at) {
        return unsigned(uint8_t(h[at])) | unsigned(uint8_t(h[at + 1])) << 8;
    };
    const auto u32 = [&](const std::string &h, size_t at) { return u16(h, at) | u16(h, at + 2) << 16; };
    const std::string built = raw();
    const unsigned v0 = u16(built, 2);

    std::map<uint32_t, int> keyOf;
    for (uint32_t r = 1; r <= 50; ++r)
        keyOf[r] = int(r) * 10;
    NtxIndex ntx;
    ntx.open(file(), false, false);
    ntx.setRepairSource([&](uint32_t r, std::string &k) {
        k = padded(keyOf[r]);
        return true;
    });
    for (unsigned i = 1; i <= 5; ++i) {
        const uint32_t r = i * 7;
        const std::string oldKey = padded(keyOf[r]);
        keyOf[r] = 1000 + int(i);
        ntx.beginChange(r, &oldKey);
        ntx.update(oldKey, padded(keyOf[r]), r);
        ntx.endChange(true);
        const std::string h = raw();
        EXPECT_EQ(u16(h, 2), (v0 + i) & 0xFFFF) << "change " << i;
        EXPECT_EQ(h[564], '\0') << "change " << i;
    }
    // Unfinished: the version moves for the readers and the marker stays,
    // naming the record and its old key.
    const std::string oldKey = padded(keyOf[3]);
    keyOf[3] = 2000;
    ntx.beginChange(3, &oldKey);
    ntx.endChange(false);
    std::string h = raw();
    EXPECT_EQ(u16(h, 2), (v0 + 6) & 0xFFFF);
    EXPECT_EQ(h[564], '\1');
    EXPECT_EQ(u32(h, 568), 3u);
    EXPECT_EQ(h.substr(576, 10), oldKey);
    ntx.close();

    NtxIndex next;
    next.open(file(), false, false);
    next.setRepairSource([&](uint32_t r, std::string &k) {
        k = padded(keyOf[r]);
        return true;
    });
    NtxEntry e;
    ASSERT_TRUE(next.seekFirst(padded(2000), e));
    EXPECT_EQ(e.recno, 3u);
    EXPECT_FALSE(next.contains(oldKey, 3));
    h = raw();
    EXPECT_EQ(h[564], '\0');
    EXPECT_EQ(u16(h, 2), (v0 + 7) & 0xFFFF);
    EXPECT_EQ(h.substr(0, 2), built.substr(0, 2));
    EXPECT_EQ(h.substr(12, 560 - 12), built.substr(12, 560 - 12)); // geometry, key expression
    std::vector<std::string> errors;
    EXPECT_TRUE(next.verify(errors)) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(next.count(), 50u);
}
