// DBF core. Invariants of an open table:
//  1. The open-lock byte is held (shared or exclusive) for as long as the
//     table is open; another opener of the other kind is refused.
//  2. Shared mode keeps no record data between calls; only the record count
//     is cached, and re-read whenever a record past it is asked for.
//  3. A header record count never exceeds the records present in the file:
//     appends write the record (and EOF byte) first, the count last.
//  4. held_ and fileLocked_ mirror the lock bytes of this open file
//     description; since OFD locks of one description merge, an unlock never
//     releases a byte that the other kind of lock still covers.
//  5. Exclusive mode may keep appended records in pending_ and the header
//     count in memory; flush() and close() write them. With the count
//     following the appends (setCountWithAppends) every block of appended
//     records written carries the count with it, so a killed process leaves
//     no record past the count.
//  6. Records wholly past the header's count are a dead appender's: an
//     exclusive open cuts them, and so does cutPastCount() under the file
//     lock (the recovery of a killed writer's journal).

#include "platform/table/dbf.h"

#include "platform/table/bytes.h"
#include "platform/table/codepage.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vorn {
namespace fs = std::filesystem;

namespace {

// DBF header (32 bytes), offsets of its fields.
constexpr size_t kHeaderSize = 32;
constexpr size_t kHDbfVersion = 0; // 0x03, 0x83 with a DBT memo
constexpr size_t kHUpdated = 1;    // yy mm dd of the last update (yy = years since 1900)
constexpr size_t kHCount = 4;      // record count, 32 bits
constexpr size_t kHHeaderLen = 8;  // header length with the field descriptors and 0x0D, 16 bits
constexpr size_t kHRecordLen = 10; // record length with the delete mark, 16 bits
constexpr size_t kHEncrypted = 15; // non-zero: record bodies encrypted
constexpr size_t kHSalt = 16;      // 8 bytes of key-derivation salt
constexpr size_t kHCheck = 24;     // 4 bytes checking the password
constexpr uint8_t kVersionPlain = 0x03, kVersionMemo = 0x83;

// Field descriptor (32 bytes each after the header, ended by kDescEnd).
constexpr size_t kFieldDescSize = 32;
constexpr size_t kFName = 0; // up to 10 characters, NUL-padded (11 bytes)
constexpr size_t kFNameLen = 11;
constexpr size_t kFType = 11;     // C N D L M
constexpr size_t kFWidth = 16;    // width; C fields: low byte of the width
constexpr size_t kFDecimals = 17; // decimals; C fields: high byte of the width
constexpr unsigned char kDescEnd = 0x0D;

// DBT memo: 512-byte blocks; block 0 holds the next free block (32 bits at
// kMNextFree) and the version byte 0x03 at kMVersion.
constexpr uint32_t kMemoBlock = 512;
constexpr size_t kMNextFree = 0, kMVersion = 16;
constexpr char kEof = 0x1A;
constexpr int kSaltLen = 8;
constexpr int kCheckLen = 4;
constexpr int kKdfIterations = 50000;
constexpr size_t kPendingMax = 64 * 1024;
constexpr size_t kEncMemoHeader = 12; // length (4) + nonce (8)
// Encrypted flag (header byte 15): 1 = record bodies under the record
// number as nonce (older files: read and written as they are, rewritten to 2
// by DbfEncrypt); 2 = each record ends with its own 8-byte nonce, drawn
// afresh at every write, outside the fields and stored in clear.
constexpr unsigned char kEncRecnoNonce = 1, kEncStoredNonce = 2;
constexpr size_t kNonceLen = 8;

using le::get16;
using le::get32;
using le::put16;
using le::put32;

std::string shownName(const fs::path &p)
{
    return p.filename().string();
}

[[noreturn]] void fail(TableError::Kind kind, const fs::path &p, const std::string &message)
{
    throw TableError(kind, p.string(), message);
}

[[noreturn]] void ioFail(const fs::path &p, const char *what)
{
    const int e = errno;
    fail(TableError::Kind::Io, p,
         std::string(what) + " " + shownName(p) + (e ? std::string(": ") + std::strerror(e) : std::string()) + ".");
}

[[noreturn]] void corrupt(const fs::path &p, const std::string &why)
{
    fail(TableError::Kind::Corrupt, p, "File " + shownName(p) + " danneggiato: " + why + ".");
}

void todayYmd(unsigned char *out)
{
    // The local date changes on a second's boundary: it is worked out once
    // a second, not for every write.
    thread_local std::time_t second = -1;
    thread_local unsigned char ymd[3] = {};
    const std::time_t t = std::time(nullptr);
    if (t != second) {
        std::tm tm{};
        localtime_r(&t, &tm);
        ymd[0] = static_cast<unsigned char>(tm.tm_year); // years since 1900
        ymd[1] = static_cast<unsigned char>(tm.tm_mon + 1);
        ymd[2] = static_cast<unsigned char>(tm.tm_mday);
        second = t;
    }
    std::memcpy(out, ymd, 3);
}

// Key material of an encrypted table.
struct Cipher
{
    unsigned char key[32] = {};
    unsigned char salt[kSaltLen] = {};
    unsigned char check[kCheckLen] = {};
    EVP_CIPHER_CTX *ctx = nullptr;

    Cipher() = default;
    Cipher(const Cipher &) = delete;
    Cipher &operator=(const Cipher &) = delete;
    ~Cipher()
    {
        if (ctx)
            EVP_CIPHER_CTX_free(ctx);
        OPENSSL_cleanse(key, sizeof key);
    }

    void derive(const std::string &password)
    {
        unsigned char out[32 + kCheckLen];
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, kSaltLen, kKdfIterations,
                          EVP_sha256(), sizeof out, out);
        std::memcpy(key, out, 32);
        std::memcpy(check, out + 32, kCheckLen);
        OPENSSL_cleanse(out, sizeof out);
        if (!ctx)
            ctx = EVP_CIPHER_CTX_new();
    }

    // CTR is its own inverse; the IV is the nonce followed by a zero counter.
    void apply(const unsigned char *nonce, char *data, size_t len)
    {
        unsigned char iv[16] = {};
        std::memcpy(iv, nonce, 8);
        EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, key, iv);
        int outl = 0;
        auto *p = reinterpret_cast<unsigned char *>(data);
        size_t done = 0;
        while (done < len) {
            const int chunk = static_cast<int>(std::min<size_t>(len - done, 1 << 20));
            EVP_EncryptUpdate(ctx, p + done, &outl, p + done, chunk);
            done += static_cast<size_t>(chunk);
        }
    }

    bool storedNonce = false; // layout 2 (see kEncStoredNonce)

    size_t trailer() const { return storedNonce ? kNonceLen : 0; }

    // Writes: a fresh nonce for each write (layout 2), so no two versions of
    // a record share keystream.
    void sealRecord(uint32_t recno, char *record, size_t recordLength)
    {
        if (storedNonce && recordLength > kNonceLen)
            RAND_bytes(reinterpret_cast<unsigned char *>(record + recordLength - kNonceLen), kNonceLen);
        applyRecord(recno, record, recordLength);
    }

    // Reads (CTR is its own inverse). Record bodies, not the delete mark.
    void applyRecord(uint32_t recno, char *record, size_t recordLength)
    {
        if (storedNonce) {
            if (recordLength > kNonceLen + 1)
                apply(reinterpret_cast<const unsigned char *>(record + recordLength - kNonceLen), record + 1,
                      recordLength - kNonceLen - 1);
            return;
        }
        unsigned char nonce[8] = {0,
                                  0,
                                  0,
                                  0,
                                  static_cast<unsigned char>(recno >> 24),
                                  static_cast<unsigned char>(recno >> 16),
                                  static_cast<unsigned char>(recno >> 8),
                                  static_cast<unsigned char>(recno)};
        if (recordLength > 1)
            apply(nonce, record + 1, recordLength - 1);
    }
};

// Write generations of the open files of this process, by file identity;
// two files meeting in a slot only cost extra re-reads.
std::atomic<uint64_t> gWriteGen[256];

std::atomic<uint64_t> *writeGenFor(int fd)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return &gWriteGen[0];
    const uint64_t h = (static_cast<uint64_t>(st.st_dev) * 0x9E3779B97F4A7C15ULL) ^ static_cast<uint64_t>(st.st_ino);
    return &gWriteGen[(h ^ (h >> 29)) % 256];
}

// Retries a short-held internal lock (append bytes) for a bounded time.
bool lockWithRetry(OsFile &f, uint64_t offset)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    LockBackoff backoff;
    for (;;) {
        if (f.tryLock(offset, 1, true))
            return true;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        backoff.pause();
    }
}

// Tables this process created from its own field names: path -> a digest
// of the fields. Tells the program's misspelt names from files that lack a
// field (another run's, a tool's, a damaged header).
uint64_t fieldsDigest(const std::vector<DbfField> &fields)
{
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](unsigned char c) { h = (h ^ c) * 1099511628211ull; };
    for (const DbfField &f : fields) {
        for (char c : f.name)
            mix(static_cast<unsigned char>(c));
        mix(0);
        mix(static_cast<unsigned char>(f.type));
        mix(static_cast<unsigned char>(f.width & 0xFF));
        mix(static_cast<unsigned char>(f.width >> 8));
        mix(f.decimals);
    }
    return h;
}

std::mutex &ownStructuresMutex()
{
    static std::mutex m;
    return m;
}
std::map<std::string, uint64_t> &ownStructures()
{
    static std::map<std::string, uint64_t> m;
    return m;
}

void noteStructure(const fs::path &path, const std::vector<DbfField> &fields, bool own)
{
    const std::lock_guard<std::mutex> lock(ownStructuresMutex());
    if (own)
        ownStructures()[path.string()] = fieldsDigest(fields);
    else
        ownStructures().erase(path.string());
}

bool isOwnStructure(const fs::path &path, const std::vector<DbfField> &fields)
{
    const std::lock_guard<std::mutex> lock(ownStructuresMutex());
    const auto it = ownStructures().find(path.string());
    return it != ownStructures().end() && it->second == fieldsDigest(fields);
}

fs::path memoPathFor(const fs::path &dbfPath)
{
    const std::string ext = dbfPath.extension().string();
    const bool upper = !ext.empty() && ext[1] >= 'A' && ext[1] <= 'Z';
    fs::path p = dbfPath;
    p.replace_extension(upper ? ".DBT" : ".dbt");
    return p;
}

std::vector<unsigned char> buildHeader(const std::vector<DbfField> &fields, uint32_t count, bool memo)
{
    const size_t hlen = kHeaderSize + fields.size() * kFieldDescSize + 1;
    std::vector<unsigned char> h(hlen, 0);
    h[kHDbfVersion] = memo ? kVersionMemo : kVersionPlain;
    todayYmd(&h[kHUpdated]);
    put32(&h[kHCount], count);
    put16(&h[kHHeaderLen], static_cast<uint32_t>(hlen));
    uint32_t reclen = 1;
    for (const DbfField &f : fields)
        reclen += f.width;
    put16(&h[kHRecordLen], reclen);
    unsigned char *d = &h[kHeaderSize];
    for (const DbfField &f : fields) {
        std::memcpy(d + kFName, f.name.data(), std::min<size_t>(f.name.size(), kFNameLen - 1));
        d[kFType] = static_cast<unsigned char>(f.type);
        if (f.type == 'C') {
            d[kFWidth] = static_cast<unsigned char>(f.width & 0xFF);
            d[kFDecimals] = static_cast<unsigned char>(f.width >> 8);
        } else {
            d[kFWidth] = static_cast<unsigned char>(f.width);
            d[kFDecimals] = f.decimals;
        }
        d += kFieldDescSize;
    }
    *d = kDescEnd;
    return h;
}

} // namespace

struct DbfFile::Impl
{
    uint64_t reads = 0; // records read, for measurements
    OsFile dbf;
    OsFile dbt;
    fs::path path;
    fs::path memoPath;
    bool exclusive = false;
    bool readOnly = false;
    bool fullCommit = false;
    bool countWithAppends = false;
    std::vector<DbfField> fields;
    uint32_t headerLength = 0;
    uint16_t recordLength = 0;
    uint32_t count = 0;
    bool hasMemo = false;
    bool ownStructure = false;

    std::set<uint32_t> held;
    bool fileLocked = false;
    uint64_t fileLocks = 0; // times this open took the file lock
    // count was read under the file lock still held: no other appender can
    // pass it (their new record's byte is ours), so it is the file's.
    bool countHeld = false;
    std::atomic<uint64_t> *writeGen = nullptr;
    void wrote()
    {
        if (writeGen)
            writeGen->fetch_add(1, std::memory_order_relaxed);
    }

    // Field names for fieldIndex, open addressing over a power of two of
    // slots: each name's bytes packed in two words (names are short), its
    // length and field index + 1 (0 = empty slot).
    struct NameSlot
    {
        uint64_t a = 0, b = 0;
        uint16_t length = 0;
        uint16_t field = 0;
    };
    std::vector<NameSlot> nameSlots;
    // The last names asked for, as given (before upper-casing), with what
    // they found: a name asked again in the same bytes skips the slots. A
    // program asks for the same few names line after line.
    struct NameHit
    {
        uint64_t a = 0, b = 0;
        uint16_t length = 0xFFFF; // no name has this length: the entry is empty
        int16_t field = -1;
    };
    mutable std::array<NameHit, 128> nameHits{};
    void buildNameSlots();
    int findName(std::string_view name) const;

    // Exclusive mode write-back.
    std::vector<char> pending;
    uint32_t pendingFirst = 0;
    bool countDirty = false;
    bool wroteData = false;
    unsigned char dateOnDisk[3] = {};

    std::unique_ptr<Cipher> cipher;
    std::vector<char> scratch;

    uint64_t recordOffset(uint32_t recno) const
    {
        return headerLength + static_cast<uint64_t>(recno - 1) * recordLength;
    }

    uint32_t pendingCount() const { return recordLength ? static_cast<uint32_t>(pending.size() / recordLength) : 0; }

    // appending: by an appender holding the lock of the record after it,
    // which may read the header's mapped page.
    uint32_t readCountFromDisk(bool appending = false)
    {
        unsigned char b[4];
        if (!(appending ? dbf.readHead(kHCount, b, 4) : dbf.readAt(kHCount, b, 4)))
            corrupt(path, "intestazione illeggibile");
        return get32(b);
    }

    void requireWritable() const
    {
        if (readOnly)
            fail(TableError::Kind::Invalid, path, "Tabella " + shownName(path) + " aperta in sola lettura.");
    }

    void requireExclusive(const char *what) const
    {
        if (!exclusive)
            fail(TableError::Kind::Invalid, path,
                 std::string(what) + " della tabella " + shownName(path) + " richiede l'apertura esclusiva.");
        requireWritable();
    }

    void flushPending()
    {
        if (pending.empty())
            return;
        pending.push_back(kEof);
        const bool ok = dbf.writeAt(recordOffset(pendingFirst), pending.data(), pending.size());
        pending.clear();
        if (!ok)
            ioFail(path, "Errore di scrittura sul file");
    }

    // Whole records past the header's count are a killed appender's (an
    // append writes its record before the count, invariant 3): cut, so an
    // xBase reader that counts the file's records finds none that no index
    // holds. Only where no live appender can be between its record and its
    // count: exclusive, or under the file lock with the count read under it.
    bool cutPastCount()
    {
        if (readOnly || !pending.empty())
            return false;
        const uint64_t end = recordOffset(count + 1);
        const uint64_t size = dbf.size();
        if (size < end + recordLength)
            return false; // the EOF byte, or a tail shorter than a record
        const char eof = kEof;
        if (!dbf.truncate(end) || !dbf.writeAt(end, &eof, 1))
            ioFail(path, "Errore di scrittura sul file");
        wrote();
        return true;
    }

    void writeDate()
    {
        unsigned char ymd[3];
        todayYmd(ymd);
        if (std::memcmp(ymd, dateOnDisk, 3) == 0)
            return;
        if (!dbf.writeAt(kHUpdated, ymd, 3))
            ioFail(path, "Errore di scrittura sul file");
        std::memcpy(dateOnDisk, ymd, 3);
    }

    // The count and the date of the header, after the records they count.
    void writeCount()
    {
        unsigned char h[kHCount + 4 - kHUpdated];
        todayYmd(h);
        put32(h + kHCount - kHUpdated, count);
        if (!dbf.writeAt(kHUpdated, h, sizeof h))
            ioFail(path, "Errore di scrittura sul file");
        std::memcpy(dateOnDisk, h, 3);
        countDirty = false;
        wroteData = false;
    }

    void flush(bool full)
    {
        if (!dbf.isOpen() || readOnly)
            return;
        flushPending();
        if (countDirty) {
            writeCount();
        } else if (wroteData) {
            writeDate();
            wroteData = false;
        }
        if (full || fullCommit) {
            dbf.sync();
            if (dbt.isOpen())
                dbt.sync();
        }
    }

    void unlockFileRange()
    {
        // Leave the bytes of held records locked: OFD locks of this
        // description merged with the file lock.
        uint64_t from = kLockBase;
        for (uint32_t r : held) {
            const uint64_t at = kLockBase + r;
            if (at > from)
                dbf.unlock(from, at - from);
            from = at + 1;
        }
        const uint64_t end = kLockBase + kLockBase;
        if (end > from)
            dbf.unlock(from, end - from);
    }

    // Memo bytes as stored (plain: up to the first 0x1A).
    std::string readMemoRaw(uint32_t block, size_t *storedLen)
    {
        const uint64_t size = dbt.size();
        const uint64_t off = static_cast<uint64_t>(block) * kMemoBlock;
        if (block == 0 || off >= size)
            corrupt(memoPath, "il blocco memo " + std::to_string(block) + " è oltre la fine del file");
        if (cipher) {
            unsigned char head[kEncMemoHeader];
            if (off + kEncMemoHeader > size || !dbt.readAt(off, head, kEncMemoHeader))
                corrupt(memoPath, "il blocco memo " + std::to_string(block) + " è incompleto");
            const uint32_t len = get32(head);
            if (off + kEncMemoHeader + len > size)
                corrupt(memoPath, "il blocco memo " + std::to_string(block) + " è incompleto");
            std::string text(len, '\0');
            if (len && !dbt.readAt(off + kEncMemoHeader, text.data(), len))
                ioFail(memoPath, "Errore di lettura dal file");
            cipher->apply(head + 4, text.data(), text.size());
            if (storedLen)
                *storedLen = kEncMemoHeader + len + 2;
            return text;
        }
        std::string text;
        char buf[kMemoBlock];
        uint64_t at = off;
        while (at < size) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(kMemoBlock, size - at));
            if (!dbt.readAt(at, buf, n))
                ioFail(memoPath, "Errore di lettura dal file");
            const void *end = std::memchr(buf, kEof, n);
            if (end) {
                text.append(buf, static_cast<const char *>(end) - buf);
                if (storedLen)
                    *storedLen = text.size() + 1;
                return text;
            }
            text.append(buf, n);
            at += n;
        }
        if (storedLen)
            *storedLen = text.size();
        return text;
    }

    // The bytes to store for a memo text, padded to whole blocks.
    std::string memoImage(std::string_view text)
    {
        std::string img;
        if (cipher) {
            unsigned char head[kEncMemoHeader];
            put32(head, static_cast<uint32_t>(text.size()));
            RAND_bytes(head + 4, 8);
            head[4] |= 0x80; // never equal to a record nonce
            img.reserve(kEncMemoHeader + text.size() + kMemoBlock);
            img.assign(reinterpret_cast<const char *>(head), kEncMemoHeader);
            img.append(text);
            cipher->apply(head + 4, img.data() + kEncMemoHeader, text.size());
        } else {
            img.assign(text);
        }
        img.push_back(kEof);
        img.push_back(kEof);
        img.resize((img.size() + kMemoBlock - 1) / kMemoBlock * kMemoBlock, '\0');
        return img;
    }

    uint32_t appendMemo(const std::string &img)
    {
        const bool lock = !exclusive;
        if (lock && !lockWithRetry(dbt, kAppendLockOffset))
            fail(TableError::Kind::Locked, memoPath,
                 "File " + shownName(memoPath) + " bloccato da altro utente: memo non scritto.");
        unsigned char b[4];
        uint32_t block = 0;
        if (dbt.readAt(kMNextFree, b, 4))
            block = get32(b);
        if (block == 0)
            block = static_cast<uint32_t>(std::max<uint64_t>(1, (dbt.size() + kMemoBlock - 1) / kMemoBlock));
        const uint32_t next = block + static_cast<uint32_t>(img.size() / kMemoBlock);
        put32(b, next);
        const bool ok = dbt.writeAt(static_cast<uint64_t>(block) * kMemoBlock, img.data(), img.size()) &&
                        dbt.writeAt(kMNextFree, b, 4);
        if (lock)
            dbt.unlock(kAppendLockOffset, 1);
        if (!ok)
            ioFail(memoPath, "Errore di scrittura sul file");
        return block;
    }

    void closeFiles()
    {
        dbf.close(); // drops every lock of this description
        dbt.close();
        held.clear();
        fileLocked = false;
        countHeld = false;
        pending.clear();
        countDirty = false;
        countWithAppends = false;
        wroteData = false;
        cipher.reset();
        fields.clear();
        nameSlots.clear();
        writeGen = nullptr;
    }

    // Copies the table into fresh files and swaps them in. Keeps record
    // numbers unless dropDeleted; re-encrypts with target (null = clear).
    bool rewrite(bool dropDeleted, std::unique_ptr<Cipher> target, const ProgressFn &progress,
                 const PackCompanions *companions = nullptr);
    void parseHeader(const unsigned char *hdr, const std::vector<unsigned char> &desc, uint64_t fileSize);
    void checkSize(uint64_t fileSize);
};

void DbfFile::Impl::parseHeader(const unsigned char *hdr, const std::vector<unsigned char> &desc, uint64_t fileSize)
{
    const fs::path &p = path;
    const uint32_t hlen = get16(hdr + kHHeaderLen);
    const uint32_t reclen = get16(hdr + kHRecordLen);
    if (hlen < kHeaderSize + 1 || hlen > fileSize)
        corrupt(p, "lunghezza dell'intestazione non valida");
    fields.clear();
    nameSlots.clear();
    uint32_t offset = 1;
    size_t at = 0;
    bool ended = false;
    while (at < desc.size()) {
        if (desc[at] == kDescEnd) {
            ended = true;
            break;
        }
        if (at + kFieldDescSize > desc.size())
            break;
        const unsigned char *f = &desc[at];
        DbfField fld;
        size_t n = 0;
        while (n < kFNameLen && f[kFName + n] != 0)
            ++n;
        fld.name.assign(reinterpret_cast<const char *>(f + kFName), n);
        for (char &c : fld.name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        fld.type = static_cast<char>(f[kFType]);
        if (fld.type >= 'a' && fld.type <= 'z')
            fld.type = static_cast<char>(fld.type - 32);
        if (fld.type == 'C') {
            fld.width = static_cast<uint16_t>(f[kFWidth] | (f[kFDecimals] << 8));
            fld.decimals = 0;
        } else {
            fld.width = f[kFWidth];
            fld.decimals = f[kFDecimals];
        }
        if (fld.name.empty() || fld.width == 0)
            corrupt(p, "descrizione del campo " + std::to_string(fields.size() + 1) + " non valida");
        fld.offset = offset;
        offset += fld.width;
        fields.push_back(std::move(fld));
        at += kFieldDescSize;
    }
    if (!ended || fields.empty())
        corrupt(p, "descrizione dei campi non valida");
    if (hdr[kHEncrypted] == kEncStoredNonce)
        offset += kNonceLen;
    if (offset != reclen || offset > 0xFFFF)
        corrupt(p, "la lunghezza del record (" + std::to_string(reclen) + ") non corrisponde ai campi (" +
                       std::to_string(offset) + ")");
    headerLength = hlen;
    recordLength = static_cast<uint16_t>(reclen);
    buildNameSlots();
    hasMemo = std::any_of(fields.begin(), fields.end(), [](const DbfField &f) { return f.type == 'M'; });
}

namespace {
// ASCII lower-case letters of a word's bytes made upper-case.
inline uint64_t upperAsciiWord(uint64_t w)
{
    constexpr uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    const uint64_t low7 = w & ~high;
    const uint64_t fromA = (low7 + (0x80 - 'a') * ones) & high;     // byte >= 'a'
    const uint64_t pastZ = (low7 + (0x80 - 'z' - 1) * ones) & high; // byte > 'z'
    return w ^ ((fromA & ~pastZ & ~w & high) >> 2);
}

// Bytes p[0..n) (n <= 8) as a little-endian word, zero above: loaded
// straight from the name (overlapping loads), never through a buffer.
inline uint64_t nameWord(const char *p, size_t n)
{
    static_assert(std::endian::native == std::endian::little);
    if (n >= 4) {
        uint32_t lo = 0, hi = 0;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + n - 4, 4);
        return uint64_t(lo) | (uint64_t(hi) << (8 * (n - 4)));
    }
    if (n == 0)
        return 0;
    const auto byte = [p](size_t i) { return uint64_t(static_cast<unsigned char>(p[i])) << (8 * i); };
    return byte(0) | byte(n >> 1) | byte(n - 1);
}

// A name's bytes (up to 16) as they are, in two words, zero beyond its
// end; false for a longer name. Names never hold a NUL, and lookups compare
// lengths too.
inline bool packName(std::string_view name, uint64_t &a, uint64_t &b)
{
    const size_t n = name.size();
    if (n > 16)
        return false;
    if (n > 8) {
        std::memcpy(&a, name.data(), 8);
        b = nameWord(name.data() + 8, n - 8);
    } else {
        a = nameWord(name.data(), n);
        b = 0;
    }
    return true;
}
// Every byte of the name moves every bit of the slot: names that differ
// only in their digits (QTA1...QTA32, COLORE1...) spread like any others.
inline size_t nameSlotHash(uint64_t a, uint64_t b)
{
    uint64_t h = a ^ (b * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<size_t>(h);
}
} // namespace

void DbfFile::Impl::buildNameSlots()
{
    size_t size = 16;
    while (size < fields.size() * 2)
        size *= 2;
    nameSlots.assign(size, NameSlot{});
    nameHits.fill(NameHit{});
    for (size_t i = 0; i < fields.size(); ++i) {
        NameSlot n;
        // A stored name is matched as it is, as the upper-cased lookup
        // would compare it: one that cannot be packed is never found.
        if (!packName(fields[i].name, n.a, n.b))
            continue;
        n.length = static_cast<uint16_t>(fields[i].name.size());
        n.field = static_cast<uint16_t>(i + 1);
        size_t at = nameSlotHash(n.a, n.b) & (size - 1);
        bool repeated = false;
        while (nameSlots[at].field != 0) {
            const NameSlot &o = nameSlots[at];
            if (o.a == n.a && o.b == n.b && o.length == n.length) {
                repeated = true; // a repeated name: the first one wins, as a scan would
                break;
            }
            at = (at + 1) & (size - 1);
        }
        if (!repeated)
            nameSlots[at] = n;
    }
}

int DbfFile::Impl::findName(std::string_view name) const
{
    uint64_t a = 0, b = 0;
    if (nameSlots.empty() || !packName(name, a, b))
        return -1;
    // The entry is chosen by where the name lies (a literal stays put) and
    // matched by its bytes, so a reused buffer holding another name misses.
    const uintptr_t where = reinterpret_cast<uintptr_t>(name.data());
    NameHit &hit = nameHits[(where ^ (where >> 7)) % nameHits.size()];
    if (hit.a == a && hit.b == b && hit.length == name.size())
        return hit.field;
    const uint64_t ua = upperAsciiWord(a), ub = upperAsciiWord(b);
    const size_t mask = nameSlots.size() - 1;
    int found = -1;
    for (size_t at = nameSlotHash(ua, ub) & mask;; at = (at + 1) & mask) {
        const NameSlot &n = nameSlots[at];
        if (n.field == 0)
            break;
        if (n.a == ua && n.b == ub && n.length == name.size()) {
            found = n.field - 1;
            break;
        }
    }
    hit = {a, b, static_cast<uint16_t>(name.size()), static_cast<int16_t>(found)};
    return found;
}

void DbfFile::Impl::checkSize(uint64_t fileSize)
{
    const uint64_t need = headerLength + static_cast<uint64_t>(count) * recordLength;
    if (need > fileSize) {
        const uint64_t have = (fileSize - headerLength) / recordLength;
        fail(TableError::Kind::Corrupt, path,
             "File " + shownName(path) + " troncato: l'intestazione indica " + std::to_string(count) +
                 " record ma il file ne contiene " + std::to_string(have) + ".");
    }
}

DbfFile::DbfFile() : d(std::make_unique<Impl>()) {}

DbfFile::~DbfFile()
{
    try {
        close();
    } catch (...) {
        d->closeFiles();
    }
}

void DbfFile::create(const fs::path &pathIn, const std::vector<DbfFieldDef> &defs, const std::string &password,
                     bool ownNames)
{
    const fs::path path = resolvePath(pathIn);
    auto invalid = [&](const std::string &why) {
        fail(TableError::Kind::Invalid, path,
             "Struttura della tabella " + shownName(path) + " non valida: " + why + ".");
    };
    if (defs.empty())
        invalid("nessun campo");
    std::vector<DbfField> fields;
    uint32_t reclen = 1;
    bool memo = false;
    for (const DbfFieldDef &def : defs) {
        DbfField f;
        f.name = def.name;
        for (char &c : f.name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        if (f.name.empty() || f.name.size() > 10)
            invalid("nome di campo \"" + def.name + "\"");
        for (const DbfField &o : fields)
            if (o.name == f.name)
                invalid("campo " + f.name + " ripetuto");
        f.type = def.type >= 'a' && def.type <= 'z' ? static_cast<char>(def.type - 32) : def.type;
        int width = def.width;
        int dec = 0;
        switch (f.type) {
        case 'C':
            if (width < 1 || width > 0xFFFF)
                invalid("larghezza del campo " + f.name);
            break;
        case 'N':
            dec = def.decimals;
            if (width < 1 || width > 20 || dec < 0 || (dec > 0 && dec > width - 2))
                invalid("larghezza o decimali del campo " + f.name);
            break;
        case 'D':
            width = 8;
            break;
        case 'L':
            width = 1;
            break;
        case 'M':
            width = 10;
            memo = true;
            break;
        default:
            invalid("tipo del campo " + f.name);
        }
        f.width = static_cast<uint16_t>(width);
        f.decimals = static_cast<uint8_t>(dec);
        f.offset = reclen;
        reclen += static_cast<uint32_t>(width);
        fields.push_back(std::move(f));
    }
    if (reclen > 0xFFFF || kHeaderSize + fields.size() * kFieldDescSize + 1 > 0xFFFF)
        invalid("record troppo lungo");

    std::vector<unsigned char> header = buildHeader(fields, 0, memo);
    if (!password.empty()) {
        Cipher c;
        RAND_bytes(c.salt, kSaltLen);
        c.derive(password);
        header[kHEncrypted] = kEncStoredNonce;
        put16(&header[kHRecordLen], get16(&header[kHRecordLen]) + kNonceLen);
        std::memcpy(&header[kHSalt], c.salt, kSaltLen);
        std::memcpy(&header[kHCheck], c.check, kCheckLen);
    }
    header.push_back(static_cast<unsigned char>(kEof));

    {
        OsFile old;
        if (old.open(path, false) && old.lockedByOther(kOpenLockOffset, 1, true))
            fail(TableError::Kind::InUse, path, "File " + shownName(path) + " bloccato da altro utente.");
    }
    OsFile f;
    if (!f.create(path) || !f.writeAt(0, header.data(), header.size()))
        ioFail(path, "Impossibile creare il file");
    noteStructure(path, fields, ownNames);

    const auto parent = path.parent_path();
    const std::string memoName = memoPathFor(path).filename().string();
    const auto existingMemo = findInFolder(parent, memoName);
    if (memo) {
        const fs::path mp = existingMemo ? *existingMemo : memoPathFor(path);
        OsFile m;
        unsigned char block0[kMemoBlock] = {};
        put32(block0 + kMNextFree, 1);
        block0[kMVersion] = 0x03;
        if (!m.create(mp) || !m.writeAt(0, block0, kMemoBlock))
            ioFail(mp, "Impossibile creare il file");
    } else if (existingMemo) {
        std::error_code ec;
        fs::remove(*existingMemo, ec);
    }
}

namespace {
void finishSwap(const fs::path &dbf);
}

void DbfFile::open(const fs::path &pathIn, const OpenOptions &options)
{
    close();
    Impl &m = *d;
    m.path = resolvePath(pathIn);
    m.exclusive = options.exclusive;
    m.readOnly = options.readOnly;
    const std::string name = shownName(m.path);

    finishSwap(m.path);
    const bool opened = m.dbf.open(m.path, !m.readOnly);
    if (!opened && errno == ENOENT)
        fail(TableError::Kind::NotFound, m.path, "File " + name + " non trovato.");
    if (!opened)
        ioFail(m.path, "Impossibile aprire il file");
    if (m.readOnly) {
        // A writable description lets a read-only opener still take locks.
        OsFile rw;
        if (rw.open(m.path, true))
            m.dbf = std::move(rw);
    }

    try {
        if (!m.dbf.tryLock(kOpenLockOffset, 1, m.exclusive)) {
            if (errno == EBADF)
                fail(TableError::Kind::Io, m.path,
                     "File " + name + " non apribile in esclusiva: accesso in sola lettura.");
            fail(TableError::Kind::InUse, m.path, "File " + name + " bloccato da altro utente.");
        }
        m.writeGen = writeGenFor(m.dbf.fd());
        // Header before size: a concurrent append writes its record before the count.
        unsigned char hdr[kHeaderSize];
        if (!m.dbf.readAt(0, hdr, kHeaderSize))
            corrupt(m.path, "intestazione più corta di 32 byte");
        const uint64_t size = m.dbf.size();
        const uint32_t hlen = get16(hdr + kHHeaderLen);
        std::vector<unsigned char> desc;
        if (hlen > kHeaderSize && hlen <= size) {
            desc.resize(hlen - kHeaderSize);
            if (!m.dbf.readAt(kHeaderSize, desc.data(), desc.size()))
                corrupt(m.path, "intestazione illeggibile");
        }
        m.parseHeader(hdr, desc, size);
        m.ownStructure = isOwnStructure(m.path, m.fields);
        m.count = get32(hdr + kHCount);
        std::memcpy(m.dateOnDisk, hdr + kHUpdated, 3);
        m.checkSize(size);
        if (m.exclusive && size >= m.recordOffset(m.count + 1) + m.recordLength)
            m.cutPastCount();

        if (hdr[kHEncrypted]) {
            if (options.password.empty())
                fail(TableError::Kind::Encrypted, m.path, "Tabella " + name + " criptata: password richiesta.");
            auto c = std::make_unique<Cipher>();
            std::memcpy(c->salt, hdr + kHSalt, kSaltLen);
            c->storedNonce = hdr[kHEncrypted] == kEncStoredNonce;
            c->derive(options.password);
            if (std::memcmp(c->check, hdr + kHCheck, kCheckLen) != 0)
                fail(TableError::Kind::Encrypted, m.path, "Password della tabella errata (" + name + ").");
            m.cipher = std::move(c);
        }

        if (m.hasMemo) {
            const std::string memoName = memoPathFor(m.path).filename().string();
            auto found = findInFolder(m.path.parent_path(), memoName);
            m.memoPath = found ? *found : memoPathFor(m.path);
            bool ok = m.dbt.open(m.memoPath, !m.readOnly);
            if (ok && m.readOnly) {
                OsFile rw;
                if (rw.open(m.memoPath, true))
                    m.dbt = std::move(rw);
            }
            if (!ok && errno == ENOENT)
                fail(TableError::Kind::NotFound, m.memoPath, "File memo " + shownName(m.memoPath) + " non trovato.");
            if (!ok)
                ioFail(m.memoPath, "Impossibile aprire il file");
        }
    } catch (...) {
        m.closeFiles();
        throw;
    }
}

void DbfFile::close()
{
    if (!d->dbf.isOpen())
        return;
    try {
        d->flush(false);
    } catch (...) {
        d->closeFiles();
        throw;
    }
    d->closeFiles();
}

bool DbfFile::isOpen() const
{
    return d->dbf.isOpen();
}
bool DbfFile::openShape(uint16_t &recordLength, uint32_t &count) const
{
    if (!d->dbf.isOpen())
        return false;
    recordLength = d->recordLength;
    count = d->count;
    return true;
}
const fs::path &DbfFile::path() const
{
    return d->path;
}
bool DbfFile::exclusive() const
{
    return d->exclusive;
}
bool DbfFile::readOnly() const
{
    return d->readOnly;
}
bool DbfFile::encrypted() const
{
    return d->cipher != nullptr;
}
const std::vector<DbfField> &DbfFile::fields() const
{
    return d->fields;
}
uint16_t DbfFile::recordLength() const
{
    return d->recordLength;
}
uint32_t DbfFile::headerLength() const
{
    return d->headerLength;
}
bool DbfFile::hasMemo() const
{
    return d->hasMemo;
}
const std::set<uint32_t> &DbfFile::heldRecords() const
{
    return d->held;
}
void DbfFile::setFullCommit(bool on)
{
    d->fullCommit = on;
}

void DbfFile::setCountWithAppends(bool on)
{
    d->countWithAppends = on;
}

bool DbfFile::ownStructure() const
{
    return d->ownStructure;
}

int DbfFile::fieldIndex(std::string_view name) const
{
    return d->findName(name);
}

const DbfField *DbfFile::fieldNamed(std::string_view name) const
{
    const int i = d->findName(name);
    return i < 0 ? nullptr : &d->fields[static_cast<size_t>(i)];
}

uint32_t DbfFile::recordCount(bool refresh)
{
    if (refresh && !d->exclusive && d->dbf.isOpen() && !(d->fileLocked && d->countHeld))
        d->count = d->readCountFromDisk();
    return d->count;
}

bool DbfFile::readRecord(uint32_t recno, char *buf)
{
    Impl &m = *d;
    if (recno == 0 || !m.dbf.isOpen())
        return false;
    if (recno > m.count) {
        if (m.exclusive)
            return false;
        m.count = m.readCountFromDisk();
        if (recno > m.count)
            return false;
    }
    if (!m.pending.empty() && recno >= m.pendingFirst) {
        std::memcpy(buf, m.pending.data() + static_cast<size_t>(recno - m.pendingFirst) * m.recordLength,
                    m.recordLength);
    } else if (!m.dbf.readAt(m.recordOffset(recno), buf, m.recordLength)) {
        if (m.dbf.size() < m.recordOffset(recno) + m.recordLength)
            fail(TableError::Kind::Corrupt, m.path,
                 "File " + shownName(m.path) + " troncato: il record " + std::to_string(recno) + " manca.");
        ioFail(m.path, "Errore di lettura dal file");
    }
    if (m.cipher)
        m.cipher->applyRecord(recno, buf, m.recordLength);
    ++m.reads;
    return true;
}

uint64_t DbfFile::recordsRead() const
{
    return d->reads;
}

uint64_t DbfFile::writeGeneration() const
{
    return d->writeGen ? d->writeGen->load(std::memory_order_relaxed) : 0;
}

uint32_t DbfFile::readRecords(uint32_t first, uint32_t n, char *buf)
{
    Impl &m = *d;
    if (first == 0 || n == 0 || !m.dbf.isOpen())
        return 0;
    if (first - 1 + static_cast<uint64_t>(n) > m.count && !m.exclusive)
        m.count = m.readCountFromDisk();
    if (first > m.count)
        return 0;
    n = std::min(n, m.count - first + 1);
    const size_t rl = m.recordLength;
    // Records on disk, then those still waiting in pending (exclusive).
    const uint32_t onDisk = m.pending.empty() || m.pendingFirst > first + n - 1 ? n
                            : m.pendingFirst > first                            ? m.pendingFirst - first
                                                                                : 0;
    if (onDisk > 0 && !m.dbf.readAt(m.recordOffset(first), buf, onDisk * rl)) {
        const uint64_t size = m.dbf.size();
        if (size < m.recordOffset(first) + onDisk * rl) {
            const uint64_t have = size > m.headerLength ? (size - m.headerLength) / rl : 0;
            fail(TableError::Kind::Corrupt, m.path,
                 "File " + shownName(m.path) + " troncato: il record " + std::to_string(have + 1) + " manca.");
        }
        ioFail(m.path, "Errore di lettura dal file");
    }
    if (onDisk < n)
        std::memcpy(buf + onDisk * rl, m.pending.data() + static_cast<size_t>(first + onDisk - m.pendingFirst) * rl,
                    (n - onDisk) * rl);
    if (m.cipher)
        for (uint32_t i = 0; i < n; ++i)
            m.cipher->applyRecord(first + i, buf + i * rl, rl);
    m.reads += n;
    return n;
}

void DbfFile::writeRecord(uint32_t recno, const char *buf)
{
    Impl &m = *d;
    m.requireWritable();
    if (recno == 0 || (recno > m.count && (m.exclusive || recno > (m.count = m.readCountFromDisk()))))
        fail(TableError::Kind::Invalid, m.path,
             "Record " + std::to_string(recno) + " inesistente nel file " + shownName(m.path) + ".");
    const char *data = buf;
    if (m.cipher) {
        m.scratch.assign(buf, buf + m.recordLength);
        m.cipher->sealRecord(recno, m.scratch.data(), m.recordLength);
        data = m.scratch.data();
    }
    if (!m.pending.empty() && recno >= m.pendingFirst) {
        std::memcpy(m.pending.data() + static_cast<size_t>(recno - m.pendingFirst) * m.recordLength, data,
                    m.recordLength);
    } else if (!m.dbf.writeAt(m.recordOffset(recno), data, m.recordLength)) {
        ioFail(m.path, "Errore di scrittura sul file");
    }
    m.wrote();
    m.wroteData = true;
}

uint32_t DbfFile::appendRecord(const char *buf)
{
    Impl &m = *d;
    m.requireWritable();
    if (!m.dbf.isOpen())
        fail(TableError::Kind::Invalid, m.path, "Tabella non aperta.");
    const size_t rl = m.recordLength;
    if (m.exclusive) {
        const uint32_t recno = m.count + 1;
        if (m.pending.empty())
            m.pendingFirst = recno;
        m.pending.insert(m.pending.end(), buf, buf + rl);
        if (m.cipher)
            m.cipher->sealRecord(recno, m.pending.data() + m.pending.size() - rl, rl);
        m.count = recno;
        m.countDirty = true;
        m.wrote();
        if (m.pending.size() >= kPendingMax) {
            m.flushPending();
            if (m.countWithAppends)
                m.writeCount();
        }
        return recno;
    }

    const auto refused = [&m] {
        fail(TableError::Kind::Locked, m.path,
             "File " + shownName(m.path) + " bloccato da altro utente: record non aggiunto.");
    };
    // The lock of record n + 1 decides who appends it: its holder, once the
    // count read under that lock still says n. Every appender writes the
    // new count before it lets the record's lock go, so a count read after
    // taking the lock is never older than the last append of that number
    // (a dead appender that never wrote it left the number free). The number
    // tried first is the one after the count last known here: a lone
    // appender pays one lock and one read. A file lock held elsewhere covers
    // every new record: refused, as is a number held by someone who is not
    // appending it (the count never moves past it).
    // The new record is locked before anyone can see it: another process
    // completing index entries of records left without them by a dead
    // appender skips a locked record, so it never adds a second entry for
    // a record whose appender is alive and about to commit.
    struct NewRecordLock
    {
        Impl &m;
        uint32_t recno = 0;
        bool taken = false;
        void release()
        {
            if (taken) {
                m.held.erase(recno);
                m.dbf.unlock(kLockBase + recno, 1);
            }
            taken = false;
        }
        ~NewRecordLock() { release(); }
    } newLock{m};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    LockBackoff backoff;
    uint32_t recno = m.count + 1;
    for (;;) {
        const bool ours = m.fileLocked || m.held.count(recno);
        if (!ours) {
            if (m.dbf.tryLock(kLockBase + recno, 1, true)) {
                newLock.recno = recno;
                newLock.taken = true;
                m.held.insert(recno);
            } else if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
                ioFail(m.path, "Errore nel blocco del file");
            }
        }
        uint32_t n = m.count;
        if (!(m.fileLocked && m.countHeld)) {
            n = m.readCountFromDisk(true);
            if (m.fileLocked) {
                m.count = n;
                m.countHeld = true;
            }
        }
        if (n + 1 == recno && (ours || newLock.taken))
            break;
        newLock.release();
        if (n + 1 == recno) {
            // Held elsewhere and not counted yet: an appender between its
            // lock and its count, or a lock that is no append at all.
            if (m.dbf.lockedByOther(kLockBase, 1, true) || std::chrono::steady_clock::now() > deadline)
                refused();
            backoff.pause();
        }
        recno = n + 1;
    }
    m.scratch.resize(rl + 1);
    std::memcpy(m.scratch.data(), buf, rl);
    if (m.cipher)
        m.cipher->sealRecord(recno, m.scratch.data(), rl);
    m.scratch[rl] = kEof;
    if (!m.dbf.writeAt(m.recordOffset(recno), m.scratch.data(), rl + 1))
        ioFail(m.path, "Errore di scrittura sul file");
    unsigned char h[kHCount + 4 - kHUpdated];
    todayYmd(h);
    put32(h + kHCount - kHUpdated, recno);
    if (!m.dbf.writeAt(kHUpdated, h, sizeof h))
        ioFail(m.path, "Errore di scrittura sul file");
    std::memcpy(m.dateOnDisk, h, 3);
    m.count = recno;
    m.wrote();
    newLock.taken = false; // kept until the record's commit
    return recno;
}

void DbfFile::flush(bool full)
{
    d->flush(full);
}

bool DbfFile::cutPastCount()
{
    Impl &m = *d;
    if (!m.dbf.isOpen() || !(m.exclusive || m.fileLocked))
        return false;
    if (!m.exclusive)
        recordCount(true);
    return m.cutPastCount();
}

std::string DbfFile::readMemo(uint32_t block)
{
    if (block == 0 || !d->dbt.isOpen())
        return {};
    return d->readMemoRaw(block, nullptr);
}

uint32_t DbfFile::writeMemo(uint32_t oldBlock, std::string_view text)
{
    Impl &m = *d;
    m.requireWritable();
    if (!m.dbt.isOpen())
        fail(TableError::Kind::Invalid, m.path, "La tabella " + shownName(m.path) + " non ha campi memo.");
    if (text.empty())
        return 0;
    if (oldBlock) {
        // The same text keeps its blocks; a changed one never overwrites them.
        try {
            if (m.readMemoRaw(oldBlock, nullptr) == text)
                return oldBlock;
        } catch (const TableError &) {
            // a broken old pointer: write anew
        }
    }
    // New blocks, so that until the record's write switches its pointer the
    // record and its memo stay as they were (a process killed in between
    // leaves both old); the old blocks are unused from then on and Pack
    // leaves them out.
    const std::string img = m.memoImage(text);
    return m.appendMemo(img);
}

bool DbfFile::lockRecord(uint32_t recno)
{
    Impl &m = *d;
    if (recno == 0 || !m.dbf.isOpen())
        return false;
    if (m.held.count(recno))
        return true;
    if (!m.fileLocked && !m.dbf.tryLock(kLockBase + recno, 1, true))
        return false;
    m.held.insert(recno);
    return true;
}

void DbfFile::unlockRecord(uint32_t recno)
{
    Impl &m = *d;
    if (m.held.erase(recno) && !m.fileLocked)
        m.dbf.unlock(kLockBase + recno, 1);
}

bool DbfFile::lockFile()
{
    Impl &m = *d;
    if (!m.dbf.isOpen())
        return false;
    if (m.fileLocked)
        return true;
    if (!m.dbf.tryLock(kLockBase, kLockBase, true))
        return false;
    m.fileLocked = true;
    ++m.fileLocks;
    m.countHeld = false;
    return true;
}

void DbfFile::unlockFile()
{
    Impl &m = *d;
    if (!m.fileLocked)
        return;
    m.fileLocked = false;
    m.countHeld = false;
    m.unlockFileRange();
}

void DbfFile::unlockAll()
{
    Impl &m = *d;
    // One record held alone: its own byte, cheaper to unlock than the range.
    if (m.dbf.isOpen() && !m.fileLocked && m.held.size() == 1)
        m.dbf.unlock(kLockBase + *m.held.begin(), 1);
    else if (m.dbf.isOpen() && (m.fileLocked || !m.held.empty()))
        m.dbf.unlock(kLockBase, kLockBase);
    m.held.clear();
    m.fileLocked = false;
    m.countHeld = false;
}

bool DbfFile::recordLockedByMe(uint32_t recno) const
{
    return d->fileLocked || d->held.count(recno) > 0;
}

bool DbfFile::fileLockedByMe() const
{
    return d->fileLocked;
}

uint64_t DbfFile::fileLockEpoch() const
{
    return d->fileLocked ? d->fileLocks : 0;
}

bool DbfFile::recordLockedByOther(uint32_t recno) const
{
    return d->dbf.isOpen() && d->dbf.lockedByOther(kLockBase + recno, 1, true);
}

bool DbfFile::fileLockedByOther() const
{
    // Byte kLockBase is covered by the file lock only (records start at 1).
    return d->dbf.isOpen() && d->dbf.lockedByOther(kLockBase, 1, true);
}

void DbfFile::zap()
{
    Impl &m = *d;
    m.requireExclusive("L'azzeramento");
    m.pending.clear();
    m.count = 0;
    m.countDirty = true;
    m.wrote();
    const char eof = kEof;
    if (!m.dbf.truncate(m.headerLength) || !m.dbf.writeAt(m.headerLength, &eof, 1))
        ioFail(m.path, "Errore di scrittura sul file");
    if (m.dbt.isOpen()) {
        unsigned char block0[kMemoBlock] = {};
        if (!m.dbt.readAt(0, block0, kMemoBlock))
            block0[kMVersion] = 0x03;
        put32(block0 + kMNextFree, 1);
        if (!m.dbt.truncate(kMemoBlock) || !m.dbt.writeAt(0, block0, kMemoBlock))
            ioFail(m.memoPath, "Errore di scrittura sul file");
    }
    m.flush(false);
}

bool DbfFile::pack(const ProgressFn &progress, const PackCompanions *companions)
{
    Impl &m = *d;
    m.requireExclusive("La compattazione");
    std::unique_ptr<Cipher> target;
    if (m.cipher) {
        target = std::make_unique<Cipher>();
        std::memcpy(target->key, m.cipher->key, sizeof target->key);
        std::memcpy(target->salt, m.cipher->salt, kSaltLen);
        std::memcpy(target->check, m.cipher->check, kCheckLen);
        target->storedNonce = m.cipher->storedNonce;
        target->ctx = EVP_CIPHER_CTX_new();
    }
    return m.rewrite(true, std::move(target), progress, companions);
}

namespace {

fs::path journalOf(const fs::path &dbf)
{
    return dbf.string() + ".pk$";
}

// The journal of a swap: one line per file, "built<TAB>final", names of
// files in the table's folder. It exists only once every built file is
// complete; it is removed when every rename is done.
void writeJournal(const fs::path &dbf, const std::vector<std::pair<fs::path, fs::path>> &swaps)
{
    std::string text;
    for (const auto &[built, final] : swaps)
        text += built.filename().string() + '\t' + final.filename().string() + '\n';
    const fs::path journal = journalOf(dbf);
    const fs::path draft = journal.string() + ".new";
    OsFile j;
    if (!j.create(draft) || !j.writeAt(0, text.data(), text.size()) || !j.sync())
        ioFail(draft, "Impossibile scrivere il file");
    j.close();
    if (!renameFile(draft, journal))
        ioFail(journal, "Impossibile scrivere il file");
}

void doSwaps(const fs::path &dbf, const std::vector<std::pair<fs::path, fs::path>> &swaps)
{
    std::error_code ec;
    for (const auto &[built, final] : swaps)
        if (fs::exists(built, ec) && !renameFile(built, final))
            fail(TableError::Kind::Io, final, "Impossibile sostituire il file " + shownName(final) + ".");
    if (::unlink(journalOf(dbf).c_str()) != 0 && errno != ENOENT)
        ioFail(journalOf(dbf), "Impossibile eliminare il file");
}

// Finishes the swap of a pack whose process died during it: every built file
// of the journal that is still there replaces its old one.
void finishSwap(const fs::path &dbf)
{
    const fs::path journal = journalOf(dbf);
    OsFile j;
    if (!j.open(journal, false))
        return;
    OsFile cur;
    if (cur.open(dbf, false) && cur.lockedByOther(kOpenLockOffset, 1, false))
        fail(TableError::Kind::InUse, dbf, "File " + shownName(dbf) + " in compattazione da altro utente.");
    std::string text(static_cast<size_t>(j.size()), '\0');
    if (!text.empty() && !j.readAt(0, text.data(), text.size()))
        ioFail(journal, "Errore di lettura dal file");
    std::vector<std::pair<fs::path, fs::path>> swaps;
    const fs::path dir = dbf.parent_path();
    size_t at = 0;
    while (at < text.size()) {
        const size_t nl = text.find('\n', at);
        const std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? text.size() : nl + 1;
        const size_t tab = line.find('\t');
        // Names only: a journal never moves files outside the table's folder.
        if (tab == std::string::npos || line.find('/') != std::string::npos)
            corrupt(journal, "riga non valida");
        swaps.emplace_back(dir / line.substr(0, tab), dir / line.substr(tab + 1));
    }
    doSwaps(dbf, swaps);
}

// A file another process is still writing holds its lock byte.
void removeIfAbandoned(const fs::path &file)
{
    OsFile f;
    if (!f.open(file, true))
        return;
    if (!f.tryLock(kOpenLockOffset, 1, true) || !f.tryLock(kLockBase, 1, true))
        return;
    std::error_code ec;
    fs::remove(file, ec);
}

// Leftovers of one file B, given its stem "B.tmp": B.tmp$ (a pack's copy, or
// an index built for it), B.tmp<pid> (an index build) and B.tmp$.tmp<pid>
// (an index build for a pack).
bool isLeftoverOf(std::string_view name, std::string_view stem)
{
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0)
        return false;
    std::string_view rest = name.substr(stem.size());
    if (rest == "$")
        return true;
    if (rest.substr(0, 5) == "$.tmp")
        rest.remove_prefix(5);
    return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void DbfFile::removeLeftovers(const std::vector<fs::path> &indexes)
{
    Impl &m = *d;
    const fs::path dir = m.path.parent_path();
    const std::string draft = journalOf(m.path).filename().string() + ".new";
    std::vector<std::string> stems{m.path.filename().string() + ".tmp"};
    if (!m.memoPath.empty())
        stems.push_back(m.memoPath.filename().string() + ".tmp");
    for (const fs::path &i : indexes)
        stems.push_back(i.filename().string() + ".tmp");
    // The folder's names as they come: a path is made only for a leftover.
    DIR *dp = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!dp)
        return;
    std::vector<fs::path> hits;
    while (const dirent *e = ::readdir(dp)) {
        const std::string_view name(e->d_name);
        if (name == draft ||
            std::any_of(stems.begin(), stems.end(), [&](const std::string &s) { return isLeftoverOf(name, s); }))
            hits.push_back(dir / std::string(name));
    }
    ::closedir(dp);
    for (const fs::path &f : hits)
        removeIfAbandoned(f);
}

bool DbfFile::openElsewhere() const
{
    return d->dbf.isOpen() && d->dbf.lockedByOther(kOpenLockOffset, 1, true);
}

bool DbfFile::Impl::rewrite(bool dropDeleted, std::unique_ptr<Cipher> target, const ProgressFn &progress,
                            const PackCompanions *companions)
{
    flush(false);
    const fs::path tmpDbf = path.string() + ".tmp$";
    const fs::path tmpDbt = memoPath.string() + ".tmp$";
    OsFile nd, nm;
    // While copying, cipher is the target one and source the old one.
    std::unique_ptr<Cipher> source = std::move(cipher);
    cipher = std::move(target);
    bool journaled = false; // from then on the built files belong to the journal
    auto cleanup = [&] {
        cipher = std::move(source);
        nd.close();
        nm.close();
        if (journaled)
            return;
        std::error_code ec;
        fs::remove(tmpDbf, ec);
        if (hasMemo)
            fs::remove(tmpDbt, ec);
    };
    try {
        if (!nd.create(tmpDbf))
            ioFail(tmpDbf, "Impossibile creare il file");
        if (hasMemo && !nm.create(tmpDbt))
            ioFail(tmpDbt, "Impossibile creare il file");
        // Held from now on: nobody opens the new file before we do, and a
        // clean-up knows the files are not leftovers.
        if (!nd.tryLock(kOpenLockOffset, 1, true) || (hasMemo && !nm.tryLock(kOpenLockOffset, 1, true)))
            fail(TableError::Kind::InUse, path, "File " + shownName(path) + " bloccato da altro utente.");

        std::vector<unsigned char> header(headerLength);
        if (!dbf.readAt(0, header.data(), headerLength))
            ioFail(path, "Errore di lettura dal file");
        header[kHEncrypted] = !cipher ? 0 : cipher->storedNonce ? kEncStoredNonce : kEncRecnoNonce;
        // The layout may change (a nonce per record or none): the fields
        // stay, the record length follows.
        const size_t body = recordLength - (source ? source->trailer() : 0);
        const size_t outLength = body + (cipher ? cipher->trailer() : 0);
        put16(&header[kHRecordLen], static_cast<uint32_t>(outLength));
        std::vector<char> outRec(outLength, '\0');
        std::memset(&header[kHSalt], 0, kSaltLen + kCheckLen);
        if (cipher) {
            std::memcpy(&header[kHSalt], cipher->salt, kSaltLen);
            std::memcpy(&header[kHCheck], cipher->check, kCheckLen);
        }

        // Memo of the copy: rebuilt in record order.
        uint32_t nextBlock = 1;
        std::vector<const DbfField *> memoFields;
        for (const DbfField &f : fields)
            if (f.type == 'M')
                memoFields.push_back(&f);

        std::vector<char> in(std::max<size_t>(recordLength, 64 * 1024 / recordLength * recordLength));
        std::vector<char> out;
        out.reserve(in.size() + 1);
        const uint32_t perChunk = static_cast<uint32_t>(in.size() / recordLength);
        uint32_t written = 0;
        int lastPercent = -1;
        bool stopped = false;
        for (uint32_t first = 1; first <= count && !stopped; first += perChunk) {
            const uint32_t n = std::min(perChunk, count - first + 1);
            if (!dbf.readAt(recordOffset(first), in.data(), static_cast<size_t>(n) * recordLength))
                corrupt(path, "record illeggibili");
            out.clear();
            for (uint32_t i = 0; i < n; ++i) {
                char *rec = in.data() + static_cast<size_t>(i) * recordLength;
                if (dropDeleted && rec[0] == '*')
                    continue;
                if (source)
                    source->applyRecord(first + i, rec, recordLength);
                if (companions && companions->record)
                    companions->record(rec, written + 1);
                for (const DbfField *f : memoFields) {
                    const uint32_t block = fieldMemoBlock(rec, *f);
                    if (!block)
                        continue;
                    std::swap(source, cipher);
                    std::string text = readMemoRaw(block, nullptr);
                    std::swap(source, cipher);
                    if (text.empty()) {
                        putMemoBlock(rec, *f, 0);
                        continue;
                    }
                    const std::string img = memoImage(text);
                    if (!nm.writeAt(static_cast<uint64_t>(nextBlock) * kMemoBlock, img.data(), img.size()))
                        ioFail(tmpDbt, "Errore di scrittura sul file");
                    putMemoBlock(rec, *f, nextBlock);
                    nextBlock += static_cast<uint32_t>(img.size() / kMemoBlock);
                }
                ++written;
                std::memcpy(outRec.data(), rec, body);
                if (cipher)
                    cipher->sealRecord(written, outRec.data(), outLength);
                out.insert(out.end(), outRec.begin(), outRec.end());
            }
            if (!out.empty() &&
                !nd.writeAt(headerLength + static_cast<uint64_t>(written - out.size() / outLength) * outLength,
                            out.data(), out.size()))
                ioFail(tmpDbf, "Errore di scrittura sul file");
            if (progress) {
                const int percent = static_cast<int>(uint64_t(first + n - 1) * 100 / count);
                if (percent != lastPercent) {
                    lastPercent = percent;
                    stopped = !progress(percent);
                }
            }
        }
        if (stopped) {
            cleanup();
            return false;
        }
        put32(&header[kHCount], written);
        todayYmd(&header[kHUpdated]);
        const char eof = kEof;
        if (!nd.writeAt(0, header.data(), header.size()) ||
            !nd.writeAt(headerLength + static_cast<uint64_t>(written) * outLength, &eof, 1))
            ioFail(tmpDbf, "Errore di scrittura sul file");
        if (hasMemo) {
            unsigned char block0[kMemoBlock] = {};
            put32(block0 + kMNextFree, nextBlock);
            block0[16] = 0x03;
            if (!nm.writeAt(0, block0, kMemoBlock))
                ioFail(tmpDbt, "Errore di scrittura sul file");
            nm.sync();
        }
        nd.sync();

        // Swap in, journal first: from here on any later open sees either
        // the old files or, the journal finishing what a death left, all the
        // new ones. The new description holds the exclusive open lock.
        std::vector<std::pair<fs::path, fs::path>> swaps;
        if (companions && companions->files)
            swaps = companions->files(written);
        if (hasMemo)
            swaps.emplace_back(tmpDbt, memoPath);
        swaps.emplace_back(tmpDbf, path);
        writeJournal(path, swaps);
        journaled = true;
        doSwaps(path, swaps);
        dbf = std::move(nd);
        if (hasMemo)
            dbt = std::move(nm);
        count = written;
        recordLength = static_cast<uint16_t>(outLength);
        writeGen = writeGenFor(dbf.fd());
        wrote();
        std::memcpy(dateOnDisk, &header[kHUpdated], 3);
        held.clear();
        fileLocked = false;
        countHeld = false;
        return true;
    } catch (...) {
        cleanup();
        throw;
    }
}

bool DbfFile::isEncryptedFile(const fs::path &pathIn)
{
    const fs::path path = resolvePath(pathIn);
    OsFile f;
    if (!f.open(path, false))
        fail(TableError::Kind::NotFound, path, "File " + shownName(path) + " non trovato.");
    unsigned char hdr[kHeaderSize];
    if (!f.readAt(0, hdr, kHeaderSize))
        corrupt(path, "intestazione più corta di 32 byte");
    return hdr[kHEncrypted] != 0;
}

void DbfFile::encryptFile(const fs::path &path, const std::string &password)
{
    if (password.empty())
        fail(TableError::Kind::Invalid, path, "Password della tabella mancante.");
    // A file of layout 1 is rewritten to layout 2 (same password, new salt).
    std::string current;
    if (isEncryptedFile(path)) {
        OsFile f;
        unsigned char hdr[kHeaderSize];
        if (!f.open(resolvePath(path), false) || !f.readAt(0, hdr, kHeaderSize))
            ioFail(path, "Errore di lettura dal file");
        if (hdr[kHEncrypted] != kEncRecnoNonce)
            return;
        current = password;
    }
    DbfFile t;
    t.open(path, {true, false, current});
    auto target = std::make_unique<Cipher>();
    RAND_bytes(target->salt, kSaltLen);
    target->storedNonce = true;
    target->derive(password);
    t.d->rewrite(false, std::move(target), {});
    t.close();
}

bool DbfFile::legacyEncryption() const
{
    return d->cipher && !d->cipher->storedNonce;
}

void DbfFile::decryptFile(const fs::path &path, const std::string &password)
{
    if (!isEncryptedFile(path))
        return;
    DbfFile t;
    t.open(path, {true, false, password});
    t.d->rewrite(false, nullptr, {});
    t.close();
}

// ---- field codecs ----

std::string_view fieldBytes(const char *record, const DbfField &f)
{
    return {record + f.offset, f.width};
}

bool fieldIsBlank(const char *record, const DbfField &f)
{
    const char *p = record + f.offset;
    for (uint16_t i = 0; i < f.width; ++i)
        if (p[i] != ' ' && p[i] != '\0')
            return false;
    return true;
}

QString fieldText(const char *record, const DbfField &f)
{
    return fromOem(fieldBytes(record, f));
}

// ---- field readers ----

namespace {

bool isBlankByte(char c)
{
    return c == ' ' || c == '\0' || c == '\t';
}

} // namespace

double readNumber(std::string_view text, bool commaDecimal)
{
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char *p = text.data();
    const size_t n = text.size();
    size_t i = 0;
    // The stored form, right-aligned blanks, a minus, digits and a point
    // (up to 15 digits in all), read in one pass; anything else below.
    {
        size_t k = 0;
        // Blanks eight at a time: a stored number is right-aligned.
        constexpr uint64_t kBlanks = 0x2020202020202020ull;
        for (; k + 8 <= n; k += 8) {
            uint64_t w;
            std::memcpy(&w, p + k, 8);
            if (w != kBlanks) {
                k += static_cast<size_t>(std::countr_zero(w ^ kBlanks)) / 8;
                break;
            }
        }
        while (k < n && p[k] == ' ')
            ++k;
        if (k == n)
            return 0; // blank
        const bool minus = p[k] == '-';
        k += minus;
        uint64_t m = 0; // wraps past 19 digits, unused then
        const size_t start = k;
        for (unsigned d; k < n && (d = static_cast<unsigned char>(p[k]) - unsigned('0')) <= 9; ++k)
            m = m * 10 + d;
        size_t digits = k - start, decimals = 0;
        if (k < n && p[k] == '.' && !commaDecimal) {
            const size_t point = ++k;
            for (unsigned d; k < n && (d = static_cast<unsigned char>(p[k]) - unsigned('0')) <= 9; ++k)
                m = m * 10 + d;
            decimals = k - point;
            digits += decimals;
        }
        if (k == n && digits > 0 && digits <= 15) {
            const double v = static_cast<double>(m) / kPow10[decimals];
            return minus && v != 0 ? -v : v;
        }
    }
    while (i < n && isBlankByte(p[i]))
        ++i;
    bool negative = false;
    if (i < n && (p[i] == '-' || p[i] == '+')) {
        negative = p[i] == '-';
        ++i;
        while (i < n && isBlankByte(p[i]))
            ++i;
    }
    const char point = commaDecimal && text.find('.') == std::string_view::npos ? ',' : '.';
    // Up to 15 significant digits with at most 22 decimals are exact as a
    // double over a power of ten, so one division rounds correctly.
    const size_t start = i;
    uint64_t mantissa = 0;
    int significant = 0, decimals = 0, digits = 0;
    bool dot = false, exact = true;
    for (; i < n; ++i) {
        const char c = p[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (mantissa == 0 && c == '0') {
                if (dot)
                    ++decimals;
                continue;
            }
            if (significant == 15) {
                exact = false;
                continue;
            }
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
            ++significant;
            if (dot)
                ++decimals;
        } else if (c == point && !dot) {
            dot = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0;
    double v;
    if (exact && decimals <= 22) {
        v = static_cast<double>(mantissa) / kPow10[decimals];
    } else if (exact && mantissa == 0) {
        v = 0;
    } else {
        // Long texts: the digits as one decimal, read correctly rounded.
        std::string s;
        s.reserve(i - start);
        for (size_t k = start; k < i; ++k)
            s.push_back(p[k] == point ? '.' : p[k]);
        if (s.back() == '.')
            s.pop_back();
        if (s.front() == '.')
            s.insert(s.begin(), '0');
        v = 0;
        if (std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed).ec != std::errc())
            v = 0; // beyond the range of a double
    }
    return negative && v != 0 ? -v : v;
}

int32_t readDateJulian(std::string_view text)
{
    return stodJulian(text);
}

bool readLogical(std::string_view text)
{
    if (text.empty())
        return false;
    const char c = text.front();
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

uint32_t readMemoBlock(std::string_view text)
{
    uint32_t v = 0;
    size_t i = 0;
    while (i < text.size() && isBlankByte(text[i]))
        ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = v * 10 + static_cast<uint32_t>(text[i] - '0');
    return v;
}

double fieldNumber(const char *record, const DbfField &f)
{
    return readNumber(fieldBytes(record, f));
}

QDate fieldDate(const char *record, const DbfField &f)
{
    const int32_t j = readDateJulian(fieldBytes(record, f));
    return j ? QDate::fromJulianDay(j) : QDate();
}

bool fieldLogical(const char *record, const DbfField &f)
{
    return readLogical(fieldBytes(record, f));
}

uint32_t fieldMemoBlock(const char *record, const DbfField &f)
{
    return readMemoBlock(fieldBytes(record, f));
}

void putText(char *record, const DbfField &f, const QString &value)
{
    char *p = record + f.offset;
    const qsizetype n = std::min<qsizetype>(value.size(), f.width);
    const QChar *s = value.constData();
    for (qsizetype i = 0; i < n; ++i)
        p[i] = static_cast<char>(unicodeToCodePage(CodePage::Cp850, s[i].unicode()));
    std::memset(p + n, ' ', f.width - static_cast<size_t>(n));
}

void putBytes(char *record, const DbfField &f, std::string_view cp850)
{
    char *p = record + f.offset;
    const size_t n = std::min<size_t>(cp850.size(), f.width);
    std::memcpy(p, cp850.data(), n);
    std::memset(p + n, ' ', f.width - n);
}

void putNumber(char *record, const DbfField &f, double value)
{
    char *p = record + f.offset;
    const int width = f.width;
    const int dec = f.decimals;
    if (!std::isfinite(value)) {
        std::memset(p, '*', width);
        return;
    }
    // Fast path: scale, round half away from zero and print the digits. The
    // scaled value is off the decimal one by a few units in its last place,
    // so a fraction that close to a tie goes to the exact path below.
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (dec <= 12) {
        const double scaled = std::fabs(value) * kPow10[dec];
        if (scaled < 1e13) {
            const double whole = std::floor(scaled);
            const double frac = scaled - whole;
            if (std::fabs(frac - 0.5) > 1e-9 + scaled * 4e-15) {
                uint64_t r = static_cast<uint64_t>(whole) + (frac > 0.5 ? 1 : 0);
                const bool zero = r == 0;
                char text[40];
                int t = sizeof text;
                for (int i = 0; i < dec; ++i, r /= 10)
                    text[--t] = static_cast<char>('0' + r % 10);
                if (dec > 0)
                    text[--t] = '.';
                do {
                    text[--t] = static_cast<char>('0' + r % 10);
                    r /= 10;
                } while (r != 0);
                if (value < 0 && !zero)
                    text[--t] = '-';
                const int len = static_cast<int>(sizeof text) - t;
                if (len > width) {
                    std::memset(p, '*', width);
                    return;
                }
                std::memset(p, ' ', width - len);
                std::memcpy(p + width - len, text + t, len);
                return;
            }
        }
    }
    // Shortest decimal text that reads back as value: rounding works on it,
    // so 1.005 rounds as the decimal 1.005 and not its binary neighbour.
    char digits[400];
    const auto r = std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed);
    if (r.ec != std::errc()) {
        std::memset(p, '*', width);
        return;
    }
    const char *dot = std::find(digits, r.ptr, '.');
    const char *fracBegin = dot == r.ptr ? r.ptr : dot + 1;
    const int intLen = static_cast<int>(dot - digits);
    const int fracLen = static_cast<int>(r.ptr - fracBegin);

    // out = [carry digit][integer digits][decimals], rounded half away from zero.
    char out[420];
    int n = 0;
    out[n++] = '0';
    std::memcpy(out + n, digits, intLen);
    n += intLen;
    for (int i = 0; i < dec; ++i)
        out[n++] = i < fracLen ? fracBegin[i] : '0';
    if (fracLen > dec && fracBegin[dec] >= '5') {
        int i = n - 1;
        while (out[i] == '9')
            out[i--] = '0';
        ++out[i];
    }
    int start = out[0] == '0' ? 1 : 0;
    const int intEnd = n - dec;
    while (start < intEnd - 1 && out[start] == '0') // keep one leading zero
        ++start;
    bool zero = true;
    for (int i = start; i < n && zero; ++i)
        zero = out[i] == '0';

    char text[440];
    int t = 0;
    if (value < 0 && !zero)
        text[t++] = '-';
    std::memcpy(text + t, out + start, intEnd - start);
    t += intEnd - start;
    if (dec > 0) {
        text[t++] = '.';
        std::memcpy(text + t, out + intEnd, dec);
        t += dec;
    }
    if (t > width) {
        std::memset(p, '*', width);
        return;
    }
    std::memset(p, ' ', width - t);
    std::memcpy(p + width - t, text, t);
}

void putDate(char *record, const DbfField &f, const QDate &value)
{
    char *p = record + f.offset;
    if (!value.isValid() || value.year() < 1 || value.year() > 9999 || f.width < 8) {
        std::memset(p, ' ', f.width);
        return;
    }
    int y = value.year();
    const int m = value.month();
    const int dd = value.day();
    for (int i = 3; i >= 0; --i, y /= 10)
        p[i] = static_cast<char>('0' + y % 10);
    p[4] = static_cast<char>('0' + m / 10);
    p[5] = static_cast<char>('0' + m % 10);
    p[6] = static_cast<char>('0' + dd / 10);
    p[7] = static_cast<char>('0' + dd % 10);
    if (f.width > 8)
        std::memset(p + 8, ' ', f.width - 8);
}

void putLogical(char *record, const DbfField &f, bool value)
{
    record[f.offset] = value ? 'T' : 'F';
    if (f.width > 1)
        std::memset(record + f.offset + 1, ' ', f.width - 1);
}

void putMemoBlock(char *record, const DbfField &f, uint32_t block)
{
    char *p = record + f.offset;
    std::memset(p, ' ', f.width);
    if (block == 0)
        return;
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, block);
    const int len = static_cast<int>(r.ptr - buf);
    if (len > f.width) {
        std::memset(p, '*', f.width);
        return;
    }
    std::memcpy(p + f.width - len, buf, len);
}

void putBlank(char *record, const DbfField &f)
{
    std::memset(record + f.offset, ' ', f.width);
}

} // namespace vorn
