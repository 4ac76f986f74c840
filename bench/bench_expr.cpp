// Key and filter evaluation against hand-written code building the same bytes.
//
//   bench_expr [records]
//
// One line per expression:
//   NAME: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> allocs=<heap allocations in the timed loop>

#include "misure.h"
#include "platform/table/dbf.h"
#include "platform/table/expr.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using vorn::bench::peakMb;

namespace {
// Process-wide total raised by the replaced operator new; a difference of two readings gives the
// allocations made in between.
std::atomic<long> gAllocs{0};
}

// Replaces the global allocator for the whole program, so allocations made inside the expression
// code and the standard containers are counted too. The default array form forwards here.
void *operator new(size_t n)
{
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory, so a zero size asks
    // for one byte.
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
// The sized form must free in the same way, since the compiler may choose either one and the
// blocks come from malloc.
void operator delete(void *p, size_t) noexcept
{
    std::free(p);
}

using namespace vorn;

namespace {

// Builds a fixed-width record layout. Offsets start at 1 because byte 0 of a DBF record is the
// deletion flag: NUMERO lands at 1, DATA at 7, CODCAUSA at 15, and the nine fields end with recLen
// at 72.
struct Layout
{
    std::vector<DbfField> fields;
    int recLen = 1;
    // The returned reference lasts only until the next add, which may reallocate the vector.
    const DbfField &add(const char *name, char type, int width, int dec = 0)
    {
        DbfField f;
        f.name = name;
        f.type = type;
        f.width = uint16_t(width);
        f.decimals = uint8_t(dec);
        f.offset = uint32_t(recLen);
        recLen += width;
        fields.push_back(f);
        return fields.back();
    }
};

template <class F> double timed(F &&f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Reference helpers: what a programmer would write for one fixed key.
double refNumber(const char *p, int w)
{
    char b[32];
    // Fields have no terminator, so strtod on the record itself could run on into the next field's
    // digits. The copy needs w below 32.
    std::memcpy(b, p, size_t(w));
    b[w] = 0;
    return std::strtod(b, nullptr);
}

void refStr(char *out, double v, int w)
{
    char b[64];
    std::snprintf(b, sizeof b, "%*.0f", w, v);
    // Copies exactly w bytes without the terminator. The value must fit in w digits, as it does
    // here, being read from a field of the same width.
    std::memcpy(out, b, size_t(w));
}

} // namespace

int main(int argc, char **argv)
{
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000000;

    Layout l;
    l.add("NUMERO", 'N', 6);
    l.add("DATA", 'D', 8);
    l.add("CODCAUSA", 'N', 3);
    l.add("RAG_SOC", 'C', 30);
    l.add("MMCC", 'N', 4);
    l.add("SSSS", 'N', 4);
    l.add("TIPO", 'C', 1);
    l.add("CONTA_DC", 'N', 3);
    l.add("IMPORTO", 'N', 12, 2);
    const auto &F = l.fields;

    // 4096 distinct records cycled through.
    const int kDistinct = 4096;
    // Blanks fill the deletion flag and the part of RAG_SOC that the shorter names leave
    // unwritten.
    std::vector<std::string> recs(kDistinct, std::string(size_t(l.recLen), ' '));
    const char *tipi = "FARDHLNKSC";
    for (int i = 0; i < kDistinct; ++i) {
        char *r = recs[size_t(i)].data();
        char b[64];
        std::snprintf(b, sizeof b, "%6d", (i * 37) % 999999);
        std::memcpy(r + F[0].offset, b, 6);
        std::snprintf(b, sizeof b, "2024%02d%02d", 1 + i % 12, 1 + i % 28);
        std::memcpy(r + F[1].offset, b, 8);
        std::snprintf(b, sizeof b, "%3d", i % 40);
        std::memcpy(r + F[2].offset, b, 3);
        std::snprintf(b, sizeof b, "cliente %05d srl", i);
        std::memcpy(r + F[3].offset, b, std::strlen(b));
        // One copy fills MMCC and SSSS together, which relies on their being declared one after
        // the other.
        std::snprintf(b, sizeof b, "%4d%4d", i % 100, i % 1000);
        std::memcpy(r + F[4].offset, b, 8);
        r[F[6].offset] = tipi[i % 10];
        std::snprintf(b, sizeof b, "%3d", i % 50);
        std::memcpy(r + F[7].offset, b, 3);
        // Odd records are negative: record 3 gives -3.75, right-aligned in 12 characters.
        std::snprintf(b, sizeof b, "%12.2f", (i % 2 ? -1 : 1) * i * 1.25);
        std::memcpy(r + F[8].offset, b, 12);
    }

    struct Case
    {
        const char *name;
        const char *text;
        bool filter;
        // Reference: build the key in out (or return the filter's result).
        bool (*ref)(const std::vector<DbfField> &, const char *, char *);
    };
    const Case cases[] = {
        {"key_num_date_causal", "STR(NUMERO,6)+DTOS(DATA)+STR(CODCAUSA,3)", false,
         [](const std::vector<DbfField> &f, const char *r, char *out) {
             // A 17-byte key: number at 0, date at 6, causal at 14. The date is already stored as
             // YYYYMMDD, so it is copied as it is.
             refStr(out, refNumber(r + f[0].offset, 6), 6);
             std::memcpy(out + 6, r + f[1].offset, 8);
             refStr(out + 14, refNumber(r + f[2].offset, 3), 3);
             return true;
         }},
        {"key_upper_name_account", "UPPER(RAG_SOC)+STR(MMCC,4)+STR(SSSS,4)", false,
         [](const std::vector<DbfField> &f, const char *r, char *out) {
             for (int i = 0; i < 30; ++i) {
                 const char c = r[f[3].offset + uint32_t(i)];
                 out[i] = c >= 'a' && c <= 'z' ? char(c - 32) : c;
             }
             refStr(out + 30, refNumber(r + f[4].offset, 4), 4);
             refStr(out + 34, refNumber(r + f[5].offset, 4), 4);
             return true;
         }},
        {"key_numeric_field", "IMPORTO", false,
         [](const std::vector<DbfField> &f, const char *r, char *out) {
             char b[64];
             std::snprintf(b, sizeof b, "%12.2f", refNumber(r + f[8].offset, 12));
             std::memcpy(out, b, 12);
             return true;
         }},
        {"filter_causals", "UPPER(TIPO) $ \"FARDHLNK\" .AND. CONTA_DC>=1 .AND. CONTA_DC<=30", true,
         [](const std::vector<DbfField> &f, const char *r, char *) {
             const char t = r[f[6].offset];
             const double n = refNumber(r + f[7].offset, 3);
             // TIPO passes for 8 of its 10 letters and CONTA_DC for 1 to 30 out of 0 to 49;
             // together, 24 of every 50 consecutive generated records match.
             return std::strchr("FARDHLNK", t >= 'a' && t <= 'z' ? t - 32 : t) != nullptr && n >= 1 && n <= 30;
         }},
    };

    for (const Case &c : cases) {
        auto e = Expr::compile(c.text, F);
        std::string key;
        // Room for the longest key, 38 bytes, so that growing the string does not show up in the
        // allocation count.
        key.reserve(256);
        ExprRecord rec;
        long hits = 0;
        // Warm the scratch pool once outside the timed loop.
        rec.record = recs[0].data();
        if (c.filter)
            e->evalLogical(rec);
        else
            e->evalKey(rec, key);

        const long before = gAllocs.load();
        const double ours = timed([&] {
            for (int i = 0; i < records; ++i) {
                rec.record = recs[size_t(i % kDistinct)].data();
                rec.recno = uint32_t(i + 1);
                if (c.filter)
                    hits += e->evalLogical(rec);
                else
                    e->evalKey(rec, key);
            }
        });
        // Read before the reference runs, so that only the expression loop is counted.
        const long allocs = gAllocs.load() - before;

        char out[256];
        long refHits = 0;
        const double ref = timed([&] {
            for (int i = 0; i < records; ++i) {
                refHits += c.ref(F, recs[size_t(i % kDistinct)].data(), out);
                // Tells the compiler that the buffer may be read here; otherwise it could drop the
                // reference's stores as unused and time an empty loop.
                asm volatile("" : : "r"(out) : "memory");
            }
        });
        // Key references return true for each record, so the hit counts mean something only for
        // filters.
        if (c.filter && hits != refHits) {
            std::fprintf(stderr, "%s: %ld hits, reference %ld\n", c.name, hits, refHits);
            return 1;
        }
        std::printf("%s: ours=%.4f ref=%.4f ratio=%.2f peak_mb=%.1f allocs=%ld\n", c.name, ours, ref,
                    ref > 0 ? ours / ref : 0.0, peakMb(), allocs);
    }
    return 0;
}
