/*
 * Sums invoice, retail and receipt records into grouped rows for three SQL table functions, with
 * the grouping done here in memory. A call carries a JSON plan; opening it parses the plan and
 * builds one cursor, which scans the branches' tables, joins each record in memory to its causal
 * and, where needed, its header, and adds the amounts under a key of numbers and text ids. Header
 * and line sums are read, sorted and given out one branch at a time, while the yearly sums read
 * the branches in full first and then give out one sorted list of keys. The text ids come from one
 * table that lasts as long as the cursor, so they keep their meaning from branch to branch. Within
 * a yearly key the figures lie in flat arrays indexed by the key's number, which have to grow
 * together.
 */
#include "lib/statistiche/piattaforma/somme_fonti.h"

#include "lib/statistiche/piattaforma/righe_sommate.h"
#include "platform/table/codepage.h"
#include "platform/table/collation.h"
#include "platform/table/table_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace vorn {

namespace {

// Stands for "no number" in three places: a NULL text id in a key, a raw key that has no yearly
// key yet, and a prefetch step that found nothing.
constexpr uint32_t kNullo = 0xFFFFFFFFu;

// yyyymmdd of a date field, 0 when empty or impossible.
int dataSomme(const char *rec, const DbfField &f)
{
    // The date check has to come first: the loop below subtracts '0' from eight bytes without
    // testing them. "20240315" builds 2, 20, 202 and so on up to 20240315.
    const std::string_view b = fieldBytes(rec, f);
    if (readDateJulian(b) == 0)
        return 0;
    int v = 0;
    for (size_t i = 0; i < 8; ++i)
        v = v * 10 + (b[i] - '0');
    return v;
}

// A wide text field's bytes without the trailing blanks, as Testo_righe
// gives them: runs of eight blanks skipped at once.
std::string_view testoLungoSomme(const char *rec, const DbfField &f)
{
    // A width of 90 with 10 characters of text takes ten steps of eight to get from 90 to 10, then
    // the byte loop finds a character and stops. memcpy is used because the field may start at an
    // unaligned address. A NUL among the padding ends the fast loop, and the byte loop strips the
    // rest one at a time. The view points into the record and lasts no longer than its buffer.
    size_t n = f.width;
    const char *p = rec + f.offset;
    uint64_t x;
    while (n >= 8 && (std::memcpy(&x, p + n - 8, 8), x == 0x2020202020202020ull))
        n -= 8;
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    return {p, n};
}

// Used for numbers that become part of a key or of a join, where -0 and +0 would compare equal yet
// could hash apart. Amounts, quantities, prices and states are read with fieldNumber directly.
double numeroSomme(const char *rec, const DbfField &f)
{
    const double d = fieldNumber(rec, f);
    return d == 0 ? 0.0 : d; // -0 and +0 one key
}

// The distinct texts of a call by number: the key bytes once, their UTF-8.
class Testi_somme
{
public:
    // The text is made only when the key is new, through the callback, so a repeated value costs
    // one lookup. The id doubles as the index into m_utf8, which holds because new keys are
    // numbered 0, 1, 2 in order of arrival. Texts that do not come straight from a field are
    // passed with a leading \x01 to \x04 byte, which keeps their ids apart from those of ordinary
    // field bytes.
    template <class Utf8> uint32_t Id(std::string_view chiave, Utf8 &&utf8)
    {
        bool nuovo = false;
        const uint32_t id = m_chiavi.Trova(chiave, nuovo);
        if (nuovo)
            m_utf8.push_back(utf8());
        return id;
    }
    // A CP850 text of a field.
    uint32_t Campo(std::string_view cp850)
    {
        return Id(cp850, [cp850] { return sqlText(cp850); });
    }
    // The reference lasts until the next new text, since m_utf8 may move when it grows. The id
    // must be a real one: callers test for kNullo first.
    const std::string &Utf8(uint32_t id) const { return m_utf8[id]; }
    uint32_t Numero() const { return uint32_t(m_utf8.size()); }

private:
    Chiavi_righe<std::string, Hash_testo_righe> m_chiavi;
    std::vector<std::string> m_utf8;
};

// Distinct byte strings numbered by arrival (see invariant 3), found through
// an open-addressing table whose places hold a string's hash and where its
// bytes lie: one block of bytes, each string after its number and length,
// no object per string (a lookup reads its place and its bytes only).
class Crudi_somme
{
public:
    // Cut to 32 bits and stored in the table, so that growing it needs no string to be read again.
    // Lines hashed ahead must use this same function, or their lookups would miss.
    static uint32_t Hash(std::string_view k) { return uint32_t(std::hash<std::string_view>{}(k)); }
    uint32_t Trova(std::string_view k, bool &nuovo) { return Trova(k, Hash(k), nuovo); }
    // With the key's hash (Hash) made before.
    uint32_t Trova(std::string_view k, uint32_t h, bool &nuovo)
    {
        // Grows before searching, so at least half of the places stay free and the probe below
        // always ends on a free one. With 1024 places this happens at the first lookup made once
        // 512 strings are held, even if that lookup finds an existing string.
        if (2 * (size_t(m_numero) + 1) > m_posti.size())
            Cresci();
        // Linear probing: the mask wraps the index round, which works because the number of places
        // is a power of two.
        for (size_t i = h & m_maschera;; i = (i + 1) & m_maschera) {
            Posto &p = m_posti[i];
            // A free place ends the probe, so the string is not in the table and is added here
            // with the next number.
            if (p.dove == 0) {
                const uint32_t id = m_numero++;
                const auto n = uint32_t(k.size());
                // The offset is taken before m_byte grows and stored plus one, because 0 marks a
                // free place. At that offset lie 4 bytes of number, 4 of length, then the text.
                p = {h, m_byte.size() + 1};
                const size_t da = m_byte.size();
                m_byte.resize(da + 8 + k.size());
                std::memcpy(m_byte.data() + da, &id, 4);
                std::memcpy(m_byte.data() + da + 4, &n, 4);
                // An empty view may carry a null pointer, which memcpy must not be given even for
                // zero bytes.
                if (!k.empty())
                    std::memcpy(m_byte.data() + da + 8, k.data(), k.size());
                nuovo = true;
                return id;
            }
            // Different hashes settle it without touching the string's bytes, which usually lie in
            // another part of memory.
            if (p.hash != h)
                continue;
            const char *q = m_byte.data() + (p.dove - 1);
            // Entries are packed without padding: a 5-byte text takes 13 bytes, so the next entry
            // starts at an odd offset. Hence memcpy rather than a cast to uint32_t.
            uint32_t n = 0;
            std::memcpy(&n, q + 4, 4);
            if (n == k.size() && (n == 0 || std::memcmp(q + 8, k.data(), n) == 0)) {
                uint32_t id = 0;
                std::memcpy(&id, q, 4);
                nuovo = false;
                return id;
            }
        }
    }
    // Numbering starts again from 0 afterwards, so whoever calls this must also drop
    // m_crudi_numeri, which is indexed by these numbers.
    void Libera()
    {
        Lascia_righe(m_posti);
        Lascia_righe(m_byte);
        m_numero = 0;
        m_maschera = 0;
    }
    // Ahead of a lookup by hash h: its first place fetched; then the bytes
    // of the first key of that hash (their place + 1, 0 none); then that
    // key's number (kNullo none). Hints only: a later key may change them.
    void Anticipa_posto(uint32_t h) const
    {
        if (!m_posti.empty())
            __builtin_prefetch(&m_posti[h & m_maschera]);
    }
    // Compares hashes only and gives up after four places, so it may miss a string or point at
    // another one of equal hash. That is harmless because the result serves prefetching alone;
    // Trova still decides which string it is.
    size_t Anticipa_byte(uint32_t h) const
    {
        if (m_posti.empty())
            return 0;
        for (size_t i = h & m_maschera, passi = 0; passi < 4; i = (i + 1) & m_maschera, ++passi) {
            const Posto &p = m_posti[i];
            if (p.dove == 0)
                return 0;
            if (p.hash == h) {
                __builtin_prefetch(m_byte.data() + (p.dove - 1));
                return p.dove;
            }
        }
        return 0;
    }
    // The place is an offset, not a pointer, because m_byte may have moved since Anticipa_byte
    // gave it. Entries are only appended while lines are read, so an offset found earlier still
    // leads to the same entry.
    uint32_t Numero_di(size_t dove) const
    {
        if (dove == 0 || dove - 1 + 4 > m_byte.size())
            return kNullo;
        uint32_t id = 0;
        std::memcpy(&id, m_byte.data() + (dove - 1), 4);
        return id;
    }

private:
    struct Posto
    {
        uint32_t hash = 0;
        size_t dove = 0; // the bytes' place + 1, 0: free
    };
    void Cresci()
    {
        // Starts at 1024 and doubles, so the size stays a power of two and n - 1 serves as the
        // mask.
        const size_t n = std::max<size_t>(1024, 2 * m_posti.size());
        std::vector<Posto> nuovi(n);
        const size_t m = n - 1;
        // Places are moved by their stored hash alone; the bytes stay where they are and each dove
        // keeps its value. A hash of 1500 has its first place at 476 among 1024 and at 1500 among
        // 2048. The strings are already distinct, so the search looks just for a free place.
        for (const Posto &p : m_posti) {
            if (p.dove == 0)
                continue;
            size_t i = p.hash & m;
            while (nuovi[i].dove != 0)
                i = (i + 1) & m;
            nuovi[i] = p;
        }
        m_posti = std::move(nuovi);
        m_maschera = m;
    }
    // Empty or a power of two in size, with at most half of the places taken.
    std::vector<Posto> m_posti;
    std::vector<char> m_byte;
    uint32_t m_numero = 0;
    size_t m_maschera = 0;
};

// What a row is grouped by. Texts are held as ids of m_testi, so comparing two keys compares
// numbers and no strings. The same type serves both paths; the yearly one blanks the columns its
// plan does not keep.
struct Chiave_somme
{
    // yyyymm or yyyy as Periodo gives it; 0 in the yearly sums, where the year picks a slot inside
    // the key's figures instead.
    int periodo = 0;
    // Set when a line's header was not found, which keeps a NULL agent apart from agent 0.
    bool codage_nullo = false; // beside periodo: the key stays 56 bytes
    double mmcc = 0, ssss = 0, codage = 0;
    // The default 0 is a real id, the first text numbered, and not "no text". Header sums leave
    // tipo, articolo, desc and destinatar at 0 and never write them out, and telaio stays 0 unless
    // the plan asks for all codes.
    uint32_t tipo = 0, articolo = 0, desc = 0, sigla = 0, destinatar = 0, telaio = 0;
    bool operator==(const Chiave_somme &) const = default;
};
// 4 bytes of periodo, 1 of flag and 3 of padding, 24 of doubles and 24 of ids. The yearly sums
// reserve room for up to one key a line, so a field that pushed this up would cost memory on every
// line of a table.
static_assert(sizeof(Chiave_somme) == 56);

struct Hash_chiave_somme
{
    // Covers the same fields as operator==, so equal keys hash alike. The flag is folded into
    // codage's word, which makes a missing agent differ from agent 0 there. A field added to the
    // key belongs here too, or keys differing only in it would all collide.
    size_t operator()(const Chiave_somme &k) const
    {
        uint64_t h = uint64_t(k.periodo);
        h = Misce_righe(h, Bit_righe(k.mmcc));
        h = Misce_righe(h, Bit_righe(k.ssss));
        h = Misce_righe(h, Bit_righe(k.codage) ^ uint64_t(k.codage_nullo));
        h = Misce_righe(h, (uint64_t(k.tipo) << 32) | k.articolo);
        h = Misce_righe(h, (uint64_t(k.desc) << 32) | k.sigla);
        return size_t(Misce_righe(h, (uint64_t(k.telaio) << 32) | k.destinatar));
    }
};

// The figures of one group in the month or year path; Aggiungi keeps data at the smallest date
// seen.
struct Valori_somme
{
    int data = 0; // the group's first date, yyyymmdd
    double tnet = 0, tlor = 0, qta = 0;
};

// A line's date (yyyymmdd), unit price and discounts: the parts of its PREULT key.
struct Prezzo_somme
{
    int data = 0;
    double prezzo = 0, sconto1 = 0, sconto2 = 0, scontolist = 0;
};

// yyyymmdd as the ISO date text of the PREULT key's head (into t).
void dataIsoSomme(int data, std::string &t)
{
    // Digits are written from the right, skipping the two dashes: 20240315 puts 5 at place 9, 1 at
    // place 8, and ends as "2024-03-15". A date of 0 leaves "0000-00-00". Assigning into t reuses
    // its buffer.
    t.assign("0000-00-00");
    for (int pos = 9; pos >= 0; --pos) {
        if (pos == 4 || pos == 7)
            continue;
        t[size_t(pos)] = char('0' + data % 10);
        data /= 10;
    }
}

// The PREULT key of a line as Chiave_prezzo_ultimo computes it: the ISO
// date, then the price and the three discounts right-aligned in 15, 6, 6
// and 6 characters (the rightmost ones when longer).
std::string chiavePrezzoSomme(const Prezzo_somme &p)
{
    // 10 + 15 + 6 + 6 + 6 gives 43 characters, the width declared for PREULT. The date comes
    // first, so comparing two such texts compares their dates before anything else.
    std::string t;
    t.reserve(43);
    dataIsoSomme(p.data, t);
    auto destra = [&t](double v, size_t n) {
        const std::string s = sqlNumberText(v);
        // A number text of 4 characters in a column of 15 gets 11 blanks before it; one of 8
        // characters in a column of 6 loses its first two. Each part therefore has a fixed place
        // in the key.
        if (s.size() >= n) {
            t.append(s, s.size() - n, n);
        } else {
            t.append(n - s.size(), ' ');
            t.append(s);
        }
    };
    destra(p.prezzo, 15);
    destra(p.sconto1, 6);
    destra(p.sconto2, 6);
    destra(p.scontolist, 6);
    return t;
}

// A key of the yearly sums as they are sorted: its numbers, the ranks of
// its texts (ARTICOLO, TIPO, DESC, SIGLA in the collation's classes; NULL
// 0), its number.
struct Ordine_anni_somme
{
    double mmcc = 0, ssss = 0;
    std::array<uint32_t, 4> rango{};
    // The key's number in m_anni, through which the sort reads the remaining columns when these
    // leading ones tie.
    uint32_t id = 0;
};

// A causal reduced to yes/no answers once, so that the many lines using it test flags instead of
// comparing texts.
struct Causale_somme
{
    double codice = 0;
    bool fatturato = false; // FATTURATO1 or FATTURATO2 "S"
    bool negativa = false;  // TIPO N or Z
    // TIPO "V" and "J", GIACENZA "-" and "+", in that order.
    bool tipo_v = false, tipo_j = false, scarica = false, carica = false;
};

// The header fields a line may need. Receipts fill just stato, invoices just the other three, as
// Testate reads only the fields of its own source.
struct Testata_somme
{
    double stato = 0, codage = 0;
    uint32_t sigla = 0, destinatar = 0;
};

// Converted to UTF-8 before upper-casing, so accented letters are handled as text, and without the
// blanks in front.
std::string maiuscoloSomme(std::string_view cp850)
{
    std::string t = sqlText(cp850);
    size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    return sqlUpper(std::string_view(t).substr(i));
}

// UPPER(x) of a code field is one of a few ASCII codes.
bool maiuscoloIn(std::string_view cp850, std::initializer_list<const char *> codici)
{
    // Every code asked for is plain ASCII, so a byte of 0x80 or more settles the answer at once
    // and no conversion is needed. A lower-case letter lies 32 above its capital: 'a' is 97, 'A'
    // 65.
    std::string u;
    for (char c : cp850) {
        if (uint8_t(c) >= 0x80)
            return false; // no code of the list
        u.push_back(c >= 'a' && c <= 'z' ? char(c - 32) : c);
    }
    for (const char *c : codici)
        if (u == c)
            return true;
    return false;
}

} // namespace

// Its characters' CP850 bytes weighed, the trailing blanks left out.
void Pesi_collazione_somme(std::string_view utf8, std::vector<char> &out)
{
    // Appends to out without clearing it, so that many texts can share one block; the caller notes
    // where each one starts. Without this trimming, texts differing just in trailing blanks would
    // get different weights.
    while (!utf8.empty() && utf8.back() == ' ')
        utf8.remove_suffix(1);
    const uint8_t *w = collation();
    const auto *s = reinterpret_cast<const unsigned char *>(utf8.data());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        uint32_t c = s[i++];
        if (c >= 0x80) {
            // UTF-8 read as the collation reads it (a broken tail as its byte).
            if ((c & 0xE0) == 0xC0 && i < n) {
                // Two bytes make one character: C3 A9 gives (3 << 6) | 0x29 = 0xE9, the letter é.
                // Each of these branches first checks that enough bytes are left, so a text cut in
                // the middle of a character is not read past its end.
                c = ((c & 0x1F) << 6) | (s[i++] & 0x3F);
            } else if ((c & 0xF0) == 0xE0 && i + 1 < n) {
                c = ((c & 0x0F) << 12) | ((s[i] & 0x3F) << 6) | (s[i + 1] & 0x3F);
                i += 2;
            } else if ((c & 0xF8) == 0xF0 && i + 2 < n) {
                c = ((c & 0x07) << 18) | ((s[i] & 0x3F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
                i += 3;
            }
        }
        // Characters above 0xFFFF do not fit the char16_t the conversion takes and are weighed as
        // '?'.
        const uint8_t b = c < 0x80     ? uint8_t(c)
                          : c > 0xFFFF ? uint8_t('?')
                                       : uint8_t(unicodeToCodePage(CodePage::Cp850, char16_t(c)));
        // One weight per character, so comparing the weights bytewise gives the collation's order.
        out.push_back(char(w[b]));
    }
}

namespace {

// The plans of FATTURATO_* over the summing cursor: per month or year
// per branch, or per calendar year across the branches.
class Righe_somme_fonti final : public Righe_sommate
{
public:
    // The base class is built first and reads the plan before the last initialiser moves it into
    // m_piano. The widths 35, 12 and 6 must equal the column counts of colonneAnniSomme and the
    // two forms of colonneSomme, since the Riempi methods write by index.
    Righe_somme_fonti(Piano_somme_fonti piano, const SqlTableCall &call)
        : Righe_sommate(call,
                        piano.anno_somme > 0 ? 35
                        : piano.righe        ? 12
                                             : 6,
                        piano.rami.size()),
          m_piano(std::move(piano))
    {
        // The bounds of the customer range, as MMCC * 10000 + SSSS; used only when the plan sets
        // intervallo_clienti.
        if (call.arguments.size() >= 3) {
            m_minimo = call.arguments[1].toDouble();
            m_massimo = call.arguments[2].toDouble();
        }
        m_codice_libero =
            m_testi.Id(std::string_view("\x01Codice Libero"), [] { return std::string("Codice Libero"); });
        // The empty text put in every column a plan leaves out, so that lines differing only there
        // fall under one key.
        m_vuoto = m_testi.Id(std::string_view("\x01"), [] { return std::string(); });
        // Figures per key and year: TNET and QTA, with TLOR as a third when all codes are wanted.
        m_passo = m_piano.tutti_codici ? 3 : 2;
        // The place of each year read among a key's sums.
        m_posto.fill(-1);
        // A single period ignores the year: every date taken goes to slot 0.
        if (m_piano.anno_somme > 0 && m_piano.periodo_unico)
            m_posto[0] = m_posti++;
        // A window may span several years (touching ones joined).
        for (int j = 0; j < 6 && m_piano.anno_somme > 0 && !m_piano.periodo_unico; ++j)
            for (const auto &[da, a] : m_piano.finestre)
                if (da / 10000 <= m_piano.anno_somme - j && a / 10000 >= m_piano.anno_somme - j) {
                    // With anno_somme 2024 and one window from 20230701 to 20240630, offsets 0 and
                    // 1 get slots 0 and 1 and the other four stay at -1, so a key holds two years
                    // of figures and not six. The break keeps a year touched by two windows from
                    // getting two slots.
                    m_posto[size_t(j)] = m_posti++;
                    break;
                }
    }

private:
    bool Prossima() override
    {
        if (m_piano.anno_somme > 0)
            return Prossima_anni();
        // Gives out the rows of the branch in hand and, when they end, sums the next one. A branch
        // with no groups leaves m_ordine empty and the loop goes straight on to the next.
        for (;;) {
            if (m_aperto && m_it != m_ordine.end()) {
                Riempi((*m_it)->first, (*m_it)->second);
                ++m_it;
                return true;
            }
            if (m_ramo >= m_piano.rami.size())
                return false;
            // The previous branch's groups go before the next is read, so memory holds one branch
            // at a time. m_testi is kept, and its ids stay valid.
            Libera();
            const Ramo_somme_fonti &r = m_piano.rami[m_ramo];
            if (m_piano.righe)
                Somma_righe(r);
            else
                Somma_testate(r);
            // Kept apart from m_ramo, which is already one further on while this branch's rows go
            // out and Riempi needs to know their source.
            m_fonte = r.fonte;
            ++m_ramo;
            Ordina();
            m_it = m_ordine.begin();
            m_aperto = true;
        }
    }

    using Gruppo_somme = std::pair<const Chiave_somme, Valori_somme>;

    // The groups in the order of their values, as a sorted GROUP BY gives
    // them (a later grouping of the rows sorts less).
    void Ordina()
    {
        // Pointers to the map's entries are sorted rather than copies. They hold because an
        // unordered_map does not move its elements, and no group is added before the rows are out.
        m_ordine.clear();
        m_ordine.reserve(m_gruppi.size());
        for (const Gruppo_somme &g : m_gruppi)
            m_ordine.push_back(&g);
        // A NULL text sorts like an empty one here; the ids themselves say nothing about text
        // order.
        auto testo = [this](uint32_t id) -> std::string_view {
            return id == kNullo ? std::string_view() : std::string_view(m_testi.Utf8(id));
        };
        std::sort(m_ordine.begin(), m_ordine.end(), [&](const Gruppo_somme *x, const Gruppo_somme *y) {
            const Chiave_somme &a = x->first, &b = y->first;
            if (a.periodo != b.periodo)
                return a.periodo < b.periodo;
            if (a.mmcc != b.mmcc)
                return a.mmcc < b.mmcc;
            if (a.ssss != b.ssss)
                return a.ssss < b.ssss;
            if (a.codage != b.codage)
                return a.codage < b.codage;
            // Ids are turned into their texts and compared bytewise, column by column, stopping at
            // the first difference. telaio is not compared because only the yearly path fills it.
            for (auto [p, q] : {std::pair{a.tipo, b.tipo}, std::pair{a.articolo, b.articolo}, std::pair{a.desc, b.desc},
                                std::pair{a.sigla, b.sigla}, std::pair{a.destinatar, b.destinatar}})
                if (const int c = testo(p).compare(testo(q)); c != 0)
                    return c < 0;
            // The last tie: agent 0 read from a header comes before an agent missing with its
            // header.
            return a.codage_nullo < b.codage_nullo;
        });
    }

    void Libera() override
    {
        // Measured before anything is emptied, since the counts and capacities no longer tell what
        // was held once the containers are released.
        const size_t tenuti = m_anni.Numero() * sizeof(Chiave_somme) + m_valori.capacity() * sizeof(double) +
                              m_righe.capacity() * sizeof(uint32_t) + m_ultimi.capacity() * sizeof(Prezzo_somme);
        m_ordine.clear();
        m_gruppi.clear();
        Lascia_righe(m_sequenza);
        m_anni.Libera();
        m_crudi.Libera();
        Lascia_righe(m_crudi_numeri);
        Lascia_righe(m_anni_letti);
        Lascia_righe(m_valori);
        Lascia_righe(m_righe);
        Lascia_righe(m_ultimi);
        Restituisci_righe(tenuti);
    }

    // The lines of every branch summed first, then their groups one by one.
    bool Prossima_anni()
    {
        // The first call does all the reading and sorting; the later ones just hand out the next
        // key. The branches add into the same keys, so one item sold in two branches comes out as
        // one row.
        if (!m_aperto) {
            for (m_ramo = 0; m_ramo < m_piano.rami.size(); ++m_ramo)
                Somma_righe(m_piano.rami[m_ramo]);
            Ordina_anni();
            m_ia = 0;
            m_aperto = true;
        }
        if (m_ia >= m_sequenza.size())
            return false;
        // The keys come in their order, their data in the order they
        // came: the ones a few rows on asked for ahead.
        if (m_ia + 16 < m_sequenza.size()) {
            const uint32_t avanti = m_sequenza[m_ia + 16];
            m_anni.Anticipa(avanti);
            __builtin_prefetch(m_valori.data() + size_t(avanti) * size_t(m_passo) * size_t(m_posti));
            __builtin_prefetch(m_anni_letti.data() + avanti);
            // m_righe and m_ultimi are filled only when lines are counted; otherwise they are
            // empty.
            if (Conta()) {
                __builtin_prefetch(m_righe.data() + size_t(avanti) * size_t(m_posti));
                __builtin_prefetch(m_ultimi.data() + avanti);
            }
        }
        Riempi_anni(m_sequenza[m_ia++]);
        return true;
    }

    // The ranks of the texts in the collation's order (equal texts under it
    // one class) or in their bytes' order, NULL 0.
    std::vector<uint32_t> Ranghi(bool collazione) const
    {
        // The result is indexed by text id and gives its rank. Sorting the distinct texts once
        // lets the sort of the keys compare small integers instead of strings.
        std::vector<uint32_t> id(m_testi.Numero());
        for (uint32_t i = 0; i < id.size(); ++i)
            id[i] = i;
        // Under the collation each text by its weights, compared bytewise.
        std::vector<char> pesi;
        // Start and length of each text's weights within one shared block; offsets, because the
        // block may move while it grows.
        std::vector<std::pair<size_t, size_t>> dove;
        if (collazione) {
            dove.resize(id.size());
            for (uint32_t i = 0; i < id.size(); ++i) {
                const size_t da = pesi.size();
                Pesi_collazione_somme(m_testi.Utf8(i), pesi);
                dove[i] = {da, pesi.size() - da};
            }
        }
        auto confronta = [&](uint32_t a, uint32_t b) {
            if (collazione)
                return std::string_view(pesi.data() + dove[a].first, dove[a].second)
                    .compare(std::string_view(pesi.data() + dove[b].first, dove[b].second));
            return std::string_view(m_testi.Utf8(a)).compare(m_testi.Utf8(b));
        };
        std::sort(id.begin(), id.end(), [&](uint32_t a, uint32_t b) { return confronta(a, b) < 0; });
        std::vector<uint32_t> rango(id.size());
        uint32_t r = 0;
        // Neighbours that compare equal share a rank: four texts in order, of which the second and
        // third are equal, get 1, 2, 2, 3. Counting starts at 1 and leaves 0 for NULL.
        for (size_t i = 0; i < id.size(); ++i) {
            if (i == 0 || confronta(id[i - 1], id[i]) != 0)
                ++r;
            rango[id[i]] = r;
        }
        return rango;
    }

    // As SQLite orders the columns MMCC, SSSS, ARTICOLO, TIPO, DESC, SIGLA,
    // CODAGE, DESTINATAR (NULL first, the texts in their collations), the
    // keys equal under them next to each other.
    void Ordina_anni()
    {
        // The raw keys serve only while lines are read, so their memory goes before the ranks and
        // the sort list take theirs.
        m_crudi.Libera();
        Lascia_righe(m_crudi_numeri);
        const std::vector<uint32_t> xb = Ranghi(true), byte = m_piano.chiavi & Anni_somme_destinatar
                                                                  ? Ranghi(false)
                                                                  : std::vector<uint32_t>();
        // Without DESTINATAR in the key its byte ranks are not made: all 0.
        auto r = [](const std::vector<uint32_t> &v, uint32_t id) { return id == kNullo || v.empty() ? 0u : v[id]; };
        m_anni.Chiudi();
        std::vector<Ordine_anni_somme> ordine(m_anni.Numero());
        for (uint32_t id = 0; id < m_anni.Numero(); ++id) {
            const Chiave_somme &k = m_anni[id];
            // The ranks stand in the order of the output columns, ARTICOLO, TIPO, DESC, SIGLA, and
            // not in that of the key's fields.
            ordine[id] = {k.mmcc, k.ssss, {r(xb, k.articolo), r(xb, k.tipo), r(xb, k.desc), r(xb, k.sigla)}, id};
        }
        // Ties on the leading columns are rare: the rest of the key read then.
        std::sort(ordine.begin(), ordine.end(),
                  [this, &r, &byte](const Ordine_anni_somme &x, const Ordine_anni_somme &y) {
                      if (x.mmcc != y.mmcc)
                          return x.mmcc < y.mmcc;
                      if (x.ssss != y.ssss)
                          return x.ssss < y.ssss;
                      // The ranks one by one (no memcmp of the four).
                      for (size_t i = 0; i < 4; ++i)
                          if (x.rango[i] != y.rango[i])
                              return x.rango[i] < y.rango[i];
                      const Chiave_somme &a = m_anni[x.id], &b = m_anni[y.id];
                      // NULL comes before every number, as in SQLite, so a missing agent sorts
                      // ahead of agent 0.
                      if (a.codage_nullo != b.codage_nullo)
                          return a.codage_nullo;
                      if (a.codage != b.codage)
                          return a.codage < b.codage;
                      if (const uint32_t p = r(byte, a.destinatar), q = r(byte, b.destinatar); p != q)
                          return p < q;
                      // Keys can still tie here when their texts differ in bytes but share a
                      // class. The ids, telaio's among them, then give distinct keys a fixed
                      // order, which std::sort by itself would not.
                      return std::tie(a.articolo, a.tipo, a.desc, a.sigla, a.telaio) <
                             std::tie(b.articolo, b.tipo, b.desc, b.sigla, b.telaio);
                  });
        // Only the numbers kept while the rows go out.
        m_sequenza.resize(ordine.size());
        for (size_t i = 0; i < ordine.size(); ++i)
            m_sequenza[i] = ordine[i].id;
    }

    // Whether the key keeps a column (always but for the yearly sums).
    bool Tiene(int chiave) const { return m_piano.anno_somme == 0 || (m_piano.chiavi & chiave) != 0; }

    // Whether the yearly sums count each key's lines and keep its latest one.
    bool Conta() const { return m_piano.anno_somme > 0 && (m_piano.prezzo_ultimo || m_piano.tutti_codici); }

    // The yearly counterpart of a group insertion: finds the key's number, then adds to its
    // figures. prezzo is null when the plan does not count lines.
    void Aggiungi_anni(const Chiave_somme &k, int data, double tnet, double tlor, double qta,
                       const Prezzo_somme *prezzo)
    {
        Somma_anni(Numero_anni(k), data, tnet, tlor, qta, prezzo);
    }

    // The number of the key with only the columns the plan keeps, its sums
    // made room for when it is new.
    uint32_t Numero_anni(Chiave_somme k)
    {
        // Each column the plan drops is set to one constant. If just ARTICOLO is kept, lines of
        // customers 1 and 2 for the same item end up on the same key. periodo is cleared too,
        // since the years are told apart by slot.
        const int c = m_piano.chiavi;
        k.periodo = 0;
        if (!(c & Anni_somme_mmcc))
            k.mmcc = 0;
        if (!(c & Anni_somme_ssss))
            k.ssss = 0;
        if (!(c & Anni_somme_articolo))
            k.articolo = m_vuoto;
        if (!(c & Anni_somme_tipo))
            k.tipo = m_vuoto;
        if (!(c & Anni_somme_desc))
            k.desc = m_vuoto;
        if (!(c & Anni_somme_sigla))
            k.sigla = m_vuoto;
        if (!(c & Anni_somme_codage)) {
            k.codage = 0;
            k.codage_nullo = false;
        }
        if (!(c & Anni_somme_destinatar))
            k.destinatar = m_vuoto;
        bool nuovo = false;
        const uint32_t id = m_anni.Trova(k, nuovo);
        // The flat arrays grow by one key's share each time a number is given out, so that id
        // indexes all of them. Skipping one for some key would shift the figures of every later
        // key.
        if (nuovo) {
            m_anni_letti.push_back(0);
            m_valori.resize(m_valori.size() + size_t(m_passo) * size_t(m_posti), 0.0);
            if (Conta()) {
                m_righe.resize(m_righe.size() + size_t(m_posti), 0);
                m_ultimi.emplace_back();
            }
        }
        return id;
    }

    void Somma_anni(uint32_t id, int data, double tnet, double tlor, double qta, const Prezzo_somme *prezzo)
    {
        // The offset back from the last year: with anno_somme 2024 a date in 2022 gives 2. Later
        // years give a negative offset, and years in no window have no slot; both are ignored.
        const int j = m_piano.periodo_unico ? 0 : m_piano.anno_somme - data / 10000;
        if (j < 0 || j >= 6 || m_posto[size_t(j)] < 0)
            return;
        // Each key owns m_passo blocks of m_posti figures. With 2 figures and 3 years, key 4
        // starts at 24, its TNET in 24 to 26 and its QTA in 27 to 29.
        const size_t base = size_t(id) * size_t(m_passo) * size_t(m_posti) + size_t(m_posto[size_t(j)]);
        m_valori[base] += tnet;
        m_valori[base + size_t(m_posti)] += qta;
        if (m_passo > 2)
            m_valori[base + 2 * size_t(m_posti)] += tlor;
        // Marks the year as reached even if the amounts come to nothing, which lets the output
        // tell a real 0 from an integer 0.
        m_anni_letti[id] = uint8_t(m_anni_letti[id] | (1u << j));
        if (prezzo) {
            ++m_righe[size_t(id) * size_t(m_posti) + size_t(m_posto[size_t(j)])];
            // The greatest key: the latest date, on the same date the
            // greater text (the first of equal ones kept).
            Prezzo_somme &u = m_ultimi[id];
            // When the price is not wanted the latest date is enough, and no key texts are built.
            if (!m_piano.prezzo_ultimo) {
                u.data = std::max(u.data, prezzo->data);
                return;
            }
            // Dates are compared first and the two texts built only when they are equal, as
            // building them is the costly part. The strict comparison keeps the line read first
            // when the texts tie.
            if (prezzo->data > u.data ||
                (prezzo->data == u.data && sqlCompareText(chiavePrezzoSomme(*prezzo), chiavePrezzoSomme(u)) > 0))
                u = *prezzo;
        }
    }

    // 20240315 becomes 202403 by month or 2024 by year.
    int Periodo(int data) const { return m_piano.mese ? data / 100 : data / 10000; }

    bool In_finestra(int data) const
    {
        // An empty date only in one period without bounds.
        if (data == 0)
            return m_piano.periodo_unico && m_piano.finestre.size() == 1 &&
                   m_piano.finestre[0] == std::pair<int, int>(0, 99999999);
        // Both ends are included; the first window that holds the date is enough, so overlapping
        // windows do not count a line twice.
        for (const auto &[da, a] : m_piano.finestre)
            if (data >= da && data <= a)
                return true;
        return false;
    }

    // Each record of the table in the date windows, with its date (yyyymmdd).
    template <class Riga> void Scorri_date(Table &t, const DbfField &data, Riga &&riga)
    {
        // The lines of a document share its date: the last one's bytes kept.
        char ultima[8] = {};
        // -1 means nothing is kept yet. 0 cannot serve for that, being the result for an empty
        // date, which is kept and reused like the others.
        int d_ultima = -1;
        // Eight bytes are compared and copied, so a field of another width is parsed every time.
        const bool otto = data.width == 8;
        Scorri(t, [&](const char *rec) {
            int d;
            if (otto && d_ultima >= 0 && std::memcmp(rec + data.offset, ultima, 8) == 0) {
                d = d_ultima;
            } else {
                d = dataSomme(rec, data);
                if (otto) {
                    std::memcpy(ultima, rec + data.offset, 8);
                    d_ultima = d;
                }
            }
            if (In_finestra(d))
                riga(rec, d);
        });
    }

    // The one way in for keys built per line or header; the kind of plan decides whether the
    // figures go to the flat yearly arrays or to the hash map.
    void Aggiungi(const Chiave_somme &k, int data, double tnet, double tlor, double qta,
                  const Prezzo_somme *prezzo = nullptr)
    {
        if (m_piano.anno_somme > 0) {
            Aggiungi_anni(k, data, tnet, tlor, qta, prezzo);
            return;
        }
        auto [it, nuovo] = m_gruppi.try_emplace(k);
        Valori_somme &v = it->second;
        // A new entry starts with data 0, which no date is below, so the first date has to be set
        // through nuovo.
        if (nuovo || data < v.data)
            v.data = data;
        v.tnet += tnet;
        v.tlor += tlor;
        v.qta += qta;
    }

    // Loads one branch's whole causal table by code. A multimap because two records with the same
    // CODICE must both join, counting a line once for each as SQL would.
    std::unordered_multimap<double, Causale_somme> Causali(const QString &percorso)
    {
        Table t;
        Apri(t, resolvePath(percorso.toStdString()));
        const DbfField &codice = Campo_righe(t, "CODICE"), &tipo = Campo_righe(t, "TIPO"),
                       &giacenza = Campo_righe(t, "GIACENZA"), &f1 = Campo_righe(t, "FATTURATO1"),
                       &f2 = Campo_righe(t, "FATTURATO2");
        std::unordered_multimap<double, Causale_somme> out;
        Scorri(
            t,
            [&](const char *rec) {
                Causale_somme c;
                c.codice = numeroSomme(rec, codice);
                const std::string_view ti = Testo_righe(rec, tipo), gi = Testo_righe(rec, giacenza);
                c.fatturato = Testo_righe(rec, f1) == "S" || Testo_righe(rec, f2) == "S";
                c.negativa = ti == "N" || ti == "Z";
                c.tipo_v = ti == "V";
                c.tipo_j = ti == "J";
                c.scarica = gi == "-";
                c.carica = gi == "+";
                out.emplace(c.codice, c);
            },
            false);
        return out;
    }

    // Sums a branch's document headers. Each header is joined to its causals and contributes
    // nothing when its code has none, as an inner join would.
    void Somma_testate(const Ramo_somme_fonti &r)
    {
        const auto causali = Causali(r.causali);
        Table t;
        Apri(t, resolvePath(r.tabella.toStdString()));
        const bool fatture = r.fonte == Fonte_somme::Fatture, vendite = r.fonte == Fonte_somme::Vendite_dettaglio;
        const DbfField &data = Campo_righe(t, vendite ? "DATA_REG" : "DATA");
        const DbfField &causale = Campo_righe(t, vendite ? "CAUSALE" : "CODCAUSA");
        const DbfField &importo = Campo_righe(t, m_piano.timp ? "TIMP" : "TNET");
        const DbfField &mmcc = Campo_righe(t, "MMCC"), &ssss = Campo_righe(t, "SSSS");
        // Fields belonging to one source are looked up only for that source and are null
        // otherwise; the scan tests the same conditions before using them.
        const DbfField *codage = fatture ? &Campo_righe(t, "CODAGE") : nullptr;
        const DbfField *sigla = fatture ? &Campo_righe(t, "SIGLA") : nullptr;
        const DbfField *tipo = vendite ? &Campo_righe(t, "TIPO") : nullptr;
        const DbfField *stato = r.fonte == Fonte_somme::Ricevute ? &Campo_righe(t, "STATO") : nullptr;
        // One customer is picked only when both parts of the code are given.
        const bool un_cliente = m_piano.mmcc > 0 && m_piano.ssss > 0;
        Scorri_date(t, data, [&](const char *rec, int d) {
            // A zero header cannot change a sum but would create a group of its own, so it is
            // skipped unless the plan wants such rows.
            const double imp = fieldNumber(rec, importo);
            if (imp == 0 && !m_piano.testate_zero)
                return;
            Chiave_somme k;
            k.periodo = Periodo(d);
            k.mmcc = numeroSomme(rec, mmcc);
            k.ssss = numeroSomme(rec, ssss);
            if (un_cliente && (k.mmcc != m_piano.mmcc || k.ssss != m_piano.ssss))
                return;
            if (fatture) {
                // The agent filter applies to invoices, the one source here whose headers carry
                // CODAGE; for the others codage stays 0 and Riempi writes an integer 0.
                k.codage = numeroSomme(rec, *codage);
                if (m_piano.agente > 0 && k.codage != m_piano.agente)
                    return;
                k.sigla = m_testi.Campo(Testo_righe(rec, *sigla));
            } else {
                k.sigla = m_vuoto;
            }
            if (m_piano.intervallo_clienti) {
                // Customer 12 / 345 becomes 120345, on the same scale as the two bounds passed
                // with the call.
                const double c = k.mmcc * 10000 + k.ssss;
                if (!(c >= m_minimo && c <= m_massimo))
                    return;
            }
            // A receipt whose STATO is not 0 is left out.
            if (stato && fieldNumber(rec, *stato) != 0)
                return;
            const std::string_view ti = tipo ? Testo_righe(rec, *tipo) : std::string_view();
            const auto [da, a] = causali.equal_range(numeroSomme(rec, causale));
            for (auto it = da; it != a; ++it) {
                const Causale_somme &s = it->second;
                double x = imp;
                if (vendite) {
                    // A retail record counts as a sale, V with a causal that unloads stock, or as
                    // a return, J with one that loads it; the return is subtracted. Any other
                    // pairing is skipped.
                    if (!((ti == "V" && s.scarica) || (ti == "J" && s.carica)))
                        continue;
                    if (ti == "J")
                        x = -imp;
                } else {
                    // Invoices and receipts need a causal marked as turnover. The sign is turned
                    // only for invoices, when the causal's TIPO is N or Z.
                    if (!s.fatturato)
                        continue;
                    if (fatture && s.negativa)
                        x = -imp;
                }
                Aggiungi(k, d, x, 0, 0);
            }
        });
    }

    // Loads a branch's headers by NUMERO, CODCAUSA and DATA. Headers sharing all three are all
    // kept, so a line later joins each of them.
    std::unordered_multimap<Chiave_testata_righe, Testata_somme, Hash_testata_righe> Testate(const QString &percorso,
                                                                                             bool fatture)
    {
        Table t;
        Apri(t, resolvePath(percorso.toStdString()));
        const DbfField &numero = Campo_righe(t, "NUMERO"), &data = Campo_righe(t, "DATA"),
                       &causale = Campo_righe(t, "CODCAUSA");
        const DbfField *stato = fatture ? nullptr : &Campo_righe(t, "STATO");
        const DbfField *sigla = fatture ? &Campo_righe(t, "SIGLA") : nullptr;
        const DbfField *codage = fatture ? &Campo_righe(t, "CODAGE") : nullptr;
        const DbfField *dest = fatture ? &Campo_righe(t, "DESTINATAR") : nullptr;
        const DbfField *indir = fatture ? &Campo_righe(t, "CONS_INDIR") : nullptr;
        const DbfField *local = fatture ? &Campo_righe(t, "CONS_LOCAL") : nullptr;
        std::unordered_multimap<Chiave_testata_righe, Testata_somme, Hash_testata_righe> out;
        Scorri(
            t,
            [&](const char *rec) {
                Chiave_testata_righe k{numeroSomme(rec, numero), numeroSomme(rec, causale), dataSomme(rec, data)};
                if (k.data == 0)
                    return; // an empty date joins nothing
                Testata_somme h;
                if (stato)
                    h.stato = fieldNumber(rec, *stato);
                if (fatture) {
                    h.codage = numeroSomme(rec, *codage);
                    const std::string s = sqlUpper(sqlText(Testo_righe(rec, *sigla)));
                    // The key here is upper-cased UTF-8 and not a field's CP850 bytes; the \x02 in
                    // front keeps the two kinds of bytes from being taken for each other.
                    h.sigla = m_testi.Id(std::string("\x02") + s, [&s] { return s; });
                    const std::string_view a = Testo_righe(rec, *dest), b = Testo_righe(rec, *indir),
                                           c = Testo_righe(rec, *local);
                    const std::string u = maiuscoloSomme(a);
                    // An empty DESTINATAR makes the whole text empty, even with an address
                    // present. Otherwise the three parts are joined, as in "MAGAZZINO - VIA ROMA 1
                    // - PISA".
                    const std::string testo =
                        u.empty() ? std::string() : u + " - " + maiuscoloSomme(b) + " - " + maiuscoloSomme(c);
                    h.destinatar = m_testi.Id(std::string("\x03") + testo, [&testo] { return testo; });
                }
                out.emplace(k, h);
            },
            false);
        return out;
    }

    // Sums a branch's document lines. The causals, and the headers if needed, are loaded first;
    // then each line is filtered, given a key and added once for every causal and header it joins.
    void Somma_righe(const Ramo_somme_fonti &r)
    {
        const auto causali = Causali(r.causali);
        const bool fatture = r.fonte == Fonte_somme::Fatture, vendite = r.fonte == Fonte_somme::Vendite_dettaglio,
                   ricevute = r.fonte == Fonte_somme::Ricevute;
        const bool testata = fatture && m_piano.testata;
        std::unordered_multimap<Chiave_testata_righe, Testata_somme, Hash_testata_righe> testate;
        // Receipts need their headers for STATO even when the plan asks for no header columns.
        if (testata || ricevute)
            testate = Testate(r.testate, fatture);
        Table t;
        Apri(t, resolvePath(r.tabella.toStdString()));
        const DbfField &data = Campo_righe(t, vendite ? "DATA_REG" : "DATA");
        const DbfField &causale = Campo_righe(t, vendite ? "CAUSALE" : "CODCAUSA");
        const DbfField &tipo = Campo_righe(t, "TIPO"), &articolo = Campo_righe(t, "ARTICOLO"),
                       &desc = Campo_righe(t, "DESC"), &qta = Campo_righe(t, "QTA");
        const DbfField &importo = Campo_righe(t, vendite ? "IMPORTONET" : "IMPXFAT");
        const bool tutti = m_piano.anno_somme > 0 && m_piano.tutti_codici;
        // TLOR is read when asked for or when all codes are wanted, as the yearly rows then carry
        // a third figure.
        const DbfField *lordo = m_piano.tlor || tutti ? &Campo_righe(t, "IMPORTO") : nullptr;
        const DbfField *telaio = tutti && !ricevute ? &Campo_righe(t, "TELAIO") : nullptr;
        const DbfField *tipomov = vendite ? &Campo_righe(t, "TIPOMOV") : nullptr;
        const DbfField *um = m_piano.quantita_merce ? &Campo_righe(t, "UM") : nullptr;
        const DbfField *garanzia = m_piano.quantita_merce ? &Campo_righe(t, "GARANZIA") : nullptr;
        const bool un_cliente = m_piano.mmcc > 0 && m_piano.ssss > 0;
        // The customer is read for grouping or for filtering; when it only filters, it is not put
        // into the key.
        const DbfField *mmcc = m_piano.clienti || un_cliente ? &Campo_righe(t, "MMCC") : nullptr;
        const DbfField *ssss = m_piano.clienti || un_cliente ? &Campo_righe(t, "SSSS") : nullptr;
        const DbfField *numero = testata || ricevute ? &Campo_righe(t, "NUMERO") : nullptr;
        const bool ultimo = m_piano.anno_somme > 0 && m_piano.prezzo_ultimo, conta_righe = Conta();
        // The yearly sums on the line's texts alone.
        const bool crudo = m_piano.anno_somme > 0 && !tutti && !testata && !m_piano.clienti;
        const DbfField *prezzo = ultimo ? &Campo_righe(t, "PREZZO") : nullptr;
        const DbfField *sconto1 = ultimo ? &Campo_righe(t, "SCONTO1") : nullptr;
        const DbfField *sconto2 = ultimo ? &Campo_righe(t, "SCONTO2") : nullptr;
        const DbfField *scontolist = ultimo ? &Campo_righe(t, "SCONTOLIST") : nullptr;
        if (m_piano.anno_somme > 0) {
            // At most a key a line: room taken once, not grown step by step.
            m_anni.Riserva(t.RecCount());
            // Added to the present size, because keys of the branches already read are still
            // there.
            m_anni_letti.reserve(m_anni_letti.size() + t.RecCount());
            m_valori.reserve(m_valori.size() + size_t(t.RecCount()) * size_t(m_passo) * size_t(m_posti));
            if (conta_righe) {
                m_righe.reserve(m_righe.size() + size_t(t.RecCount()) * size_t(m_posti));
                m_ultimi.reserve(m_ultimi.size() + size_t(t.RecCount()));
            }
        }
        // The lines of a document share its causal: the last one's kept.
        bool causale_letta = false;
        double causale_ultima = 0;
        // The range of iterators stays valid for the whole scan because causali is const and
        // outlives it.
        decltype(causali.equal_range(0.0)) causali_ultime;
        // The key of the line's texts alone into m_crudo, each part after its length.
        auto cruda = [&](const char *rec, std::string_view ti, std::string_view art) {
            m_crudo.clear();
            auto parte = [this](std::string_view b) {
                // The length, low byte first, keeps neighbouring parts from running together: "A"
                // with "BC" gives 01 00 A 02 00 B C, while "AB" with "C" gives 02 00 A B 01 00 C.
                // Without it both would read ABC.
                m_crudo.push_back(char(b.size() & 0xFF));
                m_crudo.push_back(char(b.size() >> 8));
                m_crudo.append(b);
            };
            // A column the plan drops goes in as an empty part, so lines differing only there
            // share one raw key.
            parte(Tiene(Anni_somme_tipo) ? ti : std::string_view());
            parte(Tiene(Anni_somme_articolo) ? art : std::string_view());
            if (!Tiene(Anni_somme_desc))
                parte({});
            else if (art == ".2")
                m_crudo.push_back('\xFF'); // no length reads so
            else
                parte(testoLungoSomme(rec, desc));
        };
        // A line summed; hash: its texts' key's hash when made ahead.
        auto linea = [&](const char *rec, int d, const uint32_t *hash) {
            // Lines of item ".3" never count. Unless all codes are wanted, a line must have TIPO
            // "A", or "V" with item ".2".
            const std::string_view ti = Testo_righe(rec, tipo), art = Testo_righe(rec, articolo);
            if (art == ".3" || (!tutti && !(ti == "A" || (ti == "V" && art == ".2"))))
                return;
            const double imp = fieldNumber(rec, importo);
            if (m_piano.escludi_zero && imp == 0)
                return;
            Chiave_somme k;
            if (mmcc) {
                const double m = numeroSomme(rec, *mmcc), s = numeroSomme(rec, *ssss);
                if (un_cliente && (m != m_piano.mmcc || s != m_piano.ssss))
                    return;
                if (m_piano.clienti) {
                    k.mmcc = m;
                    k.ssss = s;
                }
            }
            const std::string_view tm = tipomov ? Testo_righe(rec, *tipomov) : std::string_view();
            if (vendite && !(tm == "V" || tm == "J"))
                return;
            k.periodo = Periodo(d);
            // A key of the line's texts alone: its number found by their
            // bytes, the texts numbered at its first line only.
            uint32_t *numero_crudo = nullptr;
            if (crudo) {
                // Built again even when the hash was made ahead, since m_crudo has been
                // overwritten by the lines that arrived meanwhile.
                cruda(rec, ti, art);
                bool nuovo = false;
                const uint32_t n = hash ? m_crudi.Trova(std::string_view(m_crudo), *hash, nuovo)
                                        : m_crudi.Trova(std::string_view(m_crudo), nuovo);
                // m_crudi numbers its strings by arrival, so one push for each new string keeps
                // the two in step.
                if (nuovo)
                    m_crudi_numeri.push_back(kNullo);
                // The pointer holds until the next push into m_crudi_numeri, and none follows
                // within this line.
                numero_crudo = &m_crudi_numeri[n];
            }
            // Only the texts the key keeps.
            if (!numero_crudo || *numero_crudo == kNullo) {
                // Done for a raw key's first counted line, and for earlier ones that the causal or
                // header rejected. Once the key has its number these fields are not read again, so
                // they may stay at their defaults.
                k.tipo = Tiene(Anni_somme_tipo) ? m_testi.Campo(ti) : m_vuoto;
                k.articolo = Tiene(Anni_somme_articolo) ? m_testi.Campo(art) : m_vuoto;
                // Lines of item ".2" share the description "Codice Libero" whatever their own text
                // says. With desc_etichetta set the text goes through Desc_etichetta, which can
                // bring several descriptions under one id.
                if (!Tiene(Anni_somme_desc))
                    k.desc = m_vuoto;
                else if (m_piano.desc_etichetta > 0)
                    k.desc = Desc_etichetta(art == ".2" ? std::string("Codice Libero")
                                                        : sqlText(testoLungoSomme(rec, desc)));
                else
                    k.desc = art == ".2" ? m_codice_libero : m_testi.Campo(testoLungoSomme(rec, desc));
            }
            if (tutti)
                k.telaio = telaio ? m_testi.Campo(Testo_righe(rec, *telaio)) : m_vuoto;
            double q = fieldNumber(rec, qta);
            // The quantity is dropped for units SM, OM and IM and for lines under warranty, while
            // the line's amount still counts.
            if (um && (maiuscoloIn(Testo_righe(rec, *um), {"SM", "OM", "IM"}) ||
                       maiuscoloIn(Testo_righe(rec, *garanzia), {"S"})))
                q = 0;
            const double l = lordo ? fieldNumber(rec, *lordo) : 0;
            Prezzo_somme pu{d};
            if (ultimo)
                pu = {d, fieldNumber(rec, *prezzo), fieldNumber(rec, *sconto1), fieldNumber(rec, *sconto2),
                      fieldNumber(rec, *scontolist)};
            const double codice_causale = numeroSomme(rec, causale);
            // causale_letta covers the first line, whose code could happen to equal the initial 0.
            if (!causale_letta || codice_causale != causale_ultima) {
                causale_letta = true;
                causale_ultima = codice_causale;
                causali_ultime = causali.equal_range(codice_causale);
            }
            const auto [da, a] = causali_ultime;
            for (auto it = da; it != a; ++it) {
                const Causale_somme &s = it->second;
                // Causals whose code is 0 or negative are never joined to lines.
                if (!(s.codice > 0))
                    continue;
                double segno = 1;
                if (vendite) {
                    if (!((tm == "V" && s.scarica) || (tm == "J" && s.carica)))
                        continue;
                    segno = tm == "J" ? -1 : 1;
                } else {
                    // Besides causals marked as turnover, a V that unloads stock or a J that loads
                    // it counts too, unless the plan asks for marked ones alone.
                    if (!(s.fatturato ||
                          (!m_piano.causale_fatturato && ((s.tipo_v && s.scarica) || (s.tipo_j && s.carica)))))
                        continue;
                    segno = fatture && s.negativa ? -1 : 1;
                }
                // Adds the line once, for one header or for none. The key is copied so that the
                // header's columns do not carry over to the next header.
                auto conta = [&](const Testata_somme *h) {
                    Chiave_somme g = k;
                    if (testata) {
                        if (h) {
                            g.sigla = h->sigla;
                            g.codage = h->codage;
                            g.destinatar = h->destinatar;
                        } else {
                            g.sigla = g.destinatar = kNullo;
                            g.codage_nullo = true;
                        }
                        // With an agent filter a line without a header cannot match and is
                        // dropped.
                        if (m_piano.agente > 0 && (!h || h->codage != m_piano.agente))
                            return;
                    } else {
                        g.sigla = g.destinatar = m_vuoto;
                    }
                    if (numero_crudo) {
                        // The yearly key is made here, when a line has passed every test, so a
                        // text whose lines are all rejected yields no row. One number is enough
                        // per raw key because this path runs without customer or header columns.
                        // Two raw keys may still lead to the same number, for instance
                        // descriptions that become one label.
                        if (*numero_crudo == kNullo)
                            *numero_crudo = Numero_anni(g);
                        Somma_anni(*numero_crudo, d, segno == 1 ? imp : -imp, segno == 1 ? l : -l, segno == 1 ? q : -q,
                                   conta_righe ? &pu : nullptr);
                        return;
                    }
                    Aggiungi(g, d, segno == 1 ? imp : -imp, segno == 1 ? l : -l, segno == 1 ? q : -q,
                             conta_righe ? &pu : nullptr);
                };
                if (testata || ricevute) {
                    // The date d is the one the window test already parsed, in the same yyyymmdd
                    // form as the header keys.
                    Chiave_testata_righe kt{numeroSomme(rec, *numero), numeroSomme(rec, causale), d};
                    const auto [ta, tb] = testate.equal_range(kt);
                    // No header was found. The line still counts, without header columns, except
                    // for a receipt when all codes are wanted.
                    if (ta == tb) {
                        // The lists join a receipt's causal through its header.
                        if (!(ricevute && tutti))
                            conta(nullptr);
                        continue;
                    }
                    // A line with two matching headers is added twice, as the join would do. For
                    // receipts only headers with STATO 0 count, so a line whose headers all have
                    // another state adds nothing.
                    for (auto h = ta; h != tb; ++h)
                        if (!ricevute || h->second.stato == 0)
                            conta(testata ? &h->second : nullptr);
                } else {
                    conta(nullptr);
                }
            }
        };
        if (!crudo) {
            Scorri_date(t, data, [&](const char *rec, int d) { linea(rec, d, nullptr); });
            return;
        }
        // The texts' keys are looked up far apart in memory: each line's
        // key hashed on arrival and its places fetched ahead step by step
        // (slot, bytes, number, sums) while the lines before it are summed,
        // in their order.
        constexpr size_t kAvanti = 16;
        // What is known so far of a waiting line: its date, its raw key's hash, then the place and
        // number found by the prefetch steps. Only the date and hash reach the sums.
        struct Attesa
        {
            int d = 0;
            uint32_t hash = 0, id = kNullo;
            size_t dove = 0;
        };
        const size_t lunghezza = size_t(t.RecordLength());
        // Waiting records are copied because they are summed after later ones have been read.
        std::vector<char> copie(kAvanti * lunghezza);
        std::array<Attesa, kAvanti> attese{};
        size_t primo = 0, quante = 0;
        // Takes the oldest line, so amounts are added in record order and the first of equal
        // latest lines stays the same as on the direct path.
        auto finisci = [&] {
            const Attesa &a = attese[primo % kAvanti];
            linea(copie.data() + (primo % kAvanti) * lunghezza, a.d, &a.hash);
            ++primo;
            --quante;
        };
        Scorri_date(t, data, [&](const char *rec, int d) {
            // Frees a slot before the new line is stored; otherwise line i would overwrite line i
            // - 16, still unsummed.
            if (quante == kAvanti)
                finisci();
            const size_t i = primo + quante++;
            char *copia = copie.data() + (i % kAvanti) * lunghezza;
            std::memcpy(copia, rec, lunghezza);
            Attesa &a = attese[i % kAvanti];
            cruda(copia, Testo_righe(copia, tipo), Testo_righe(copia, articolo));
            a = {d, Crudi_somme::Hash(m_crudo), kNullo, 0};
            m_crudi.Anticipa_posto(a.hash);
            // The test against primo makes sure that the line five back is still waiting and its
            // slot not reused; the two steps below test the same way.
            if (i >= primo + 5) {
                Attesa &b = attese[(i - 5) % kAvanti];
                b.dove = m_crudi.Anticipa_byte(b.hash);
            }
            if (i >= primo + 10) {
                Attesa &c = attese[(i - 10) % kAvanti];
                c.id = m_crudi.Numero_di(c.dove);
                // The bound also rejects kNullo, which Numero_di gives when the string was not
                // found.
                if (c.id < m_crudi_numeri.size())
                    __builtin_prefetch(&m_crudi_numeri[c.id]);
            }
            // With the ring full i is primo + 15, so this is the line to be summed right after the
            // oldest: the last moment to fetch its figures.
            if (i >= primo + 14) {
                const Attesa &e = attese[(i - 14) % kAvanti];
                if (e.id < m_crudi_numeri.size() && m_crudi_numeri[e.id] != kNullo) {
                    const uint32_t n = m_crudi_numeri[e.id];
                    __builtin_prefetch(m_valori.data() + size_t(n) * size_t(m_passo) * size_t(m_posti));
                    __builtin_prefetch(m_anni_letti.data() + n);
                }
            }
        });
        // Sums the lines still waiting when the table ends, up to 16; without this they would be
        // missing from the totals.
        while (quante > 0)
            finisci();
    }

    // A description as its label shows it (see desc_etichetta).
    uint32_t Desc_etichetta(std::string t)
    {
        // Trims blanks on both sides, and a text of blanks only becomes "***". With desc_etichetta
        // 2 "  vite " gives "VITE"; with 1 it gives "vite". Descriptions ending in the same label
        // get the same id and so are summed together.
        const size_t da = t.find_first_not_of(' ');
        t = da == std::string::npos ? std::string() : t.substr(da, t.find_last_not_of(' ') - da + 1);
        if (m_piano.desc_etichetta == 2)
            t = sqlUpper(t);
        if (t.empty())
            t = "***";
        return m_testi.Id(std::string("\x04") + t, [&t] { return t; });
    }

    // The row's values in place (their texts' buffers kept from row to row).
    void Testo_riga(size_t i, uint32_t id)
    {
        // m_riga is reused for every row, so the type must be set each time; a NULL leaves the old
        // text in the buffer, unread.
        SqlValue &x = m_riga[i];
        if (id == kNullo) {
            x.type = SqlValue::Null;
            return;
        }
        x.type = SqlValue::Text;
        x.s.assign(m_testi.Utf8(id));
    }
    void Numero_riga(size_t i, double d)
    {
        m_riga[i].type = SqlValue::Real;
        m_riga[i].r = d;
    }
    // An integer 0 rather than a real one, for columns the plan does not fill.
    void Zero_riga(size_t i)
    {
        m_riga[i].type = SqlValue::Integer;
        m_riga[i].i = 0;
    }

    void Riempi(const Chiave_somme &k, const Valori_somme &v)
    {
        // The group's first date, written in place so that the buffer is reused. Column indexes
        // here follow colonneSomme.
        SqlValue &data = m_riga[0];
        data.type = SqlValue::Text;
        data.s.assign("0000-00-00");
        int x = v.data; // yyyymmdd
        for (int pos = 9; pos >= 0; --pos) {
            if (pos == 4 || pos == 7)
                continue;
            data.s[size_t(pos)] = char('0' + x % 10);
            x /= 10;
        }
        if (!m_piano.righe) {
            Numero_riga(1, k.mmcc);
            Numero_riga(2, k.ssss);
            if (m_fonte == Fonte_somme::Fatture)
                Numero_riga(3, k.codage);
            else
                Zero_riga(3);
            Testo_riga(4, k.sigla);
            Numero_riga(5, v.tnet);
            return;
        }
        if (m_piano.clienti) {
            Numero_riga(1, k.mmcc);
            Numero_riga(2, k.ssss);
        } else {
            Zero_riga(1);
            Zero_riga(2);
        }
        Testo_riga(3, k.tipo);
        Testo_riga(4, k.articolo);
        Testo_riga(5, k.desc);
        const bool testata = m_fonte == Fonte_somme::Fatture && m_piano.testata;
        Testo_riga(6, k.sigla);
        // Without headers the agent is an integer 0; with them, NULL marks the lines that found
        // none.
        if (!testata)
            Zero_riga(7);
        else if (k.codage_nullo)
            m_riga[7].type = SqlValue::Null;
        else
            Numero_riga(7, k.codage);
        Testo_riga(8, k.destinatar);
        Numero_riga(9, v.tnet);
        Numero_riga(10, v.tlor);
        Numero_riga(11, v.qta);
    }

    void Riempi_anni(uint32_t id)
    {
        // Writes a yearly row by the column indexes of colonneAnniSomme: 0 to 7 the key, then six
        // columns each for TNET, QTA and line counts, then the latest date and price key, TELAIO,
        // and six for TLOR.
        const Chiave_somme &k = m_anni[id];
        const int c = m_piano.chiavi;
        auto numero = [this](size_t i, bool reale, double d) {
            if (reale)
                Numero_riga(i, d);
            else
                Zero_riga(i);
        };
        numero(0, m_piano.clienti && (c & Anni_somme_mmcc), k.mmcc);
        numero(1, m_piano.clienti && (c & Anni_somme_ssss), k.ssss);
        Testo_riga(2, k.articolo);
        Testo_riga(3, k.tipo);
        Testo_riga(4, k.desc);
        Testo_riga(5, k.sigla);
        if (k.codage_nullo)
            m_riga[6].type = SqlValue::Null;
        else
            numero(6, m_piano.testata && (c & Anni_somme_codage), k.codage);
        Testo_riga(7, k.destinatar);
        const size_t base = size_t(id) * size_t(m_passo) * size_t(m_posti);
        const bool conta = Conta();
        // telaio holds a meaningful id only when all codes are wanted; otherwise it is still 0,
        // the id of another text.
        Testo_riga(28, m_piano.tutti_codici ? k.telaio : m_vuoto);
        for (size_t j = 0; j < 6; ++j) {
            // A year no line reached sums to an integer 0, as in SQL.
            const bool toccato = (m_anni_letti[id] >> j) & 1u;
            // A bit is set only after Somma_anni has found the year's slot, so m_posto[j] is not
            // -1 here. For years not reached no figure is read.
            const size_t p = toccato ? base + size_t(m_posto[j]) : 0;
            numero(8 + j, toccato, toccato ? m_valori[p] : 0);
            numero(14 + j, toccato, toccato ? m_valori[p + size_t(m_posti)] : 0);
            numero(20 + j, toccato && conta,
                   toccato && conta ? double(m_righe[size_t(id) * size_t(m_posti) + size_t(m_posto[j])]) : 0);
            // The third block of figures exists only when m_passo is 3.
            numero(29 + j, toccato && m_passo > 2, toccato && m_passo > 2 ? m_valori[p + 2 * size_t(m_posti)] : 0);
        }
        if (!conta || m_ultimi[id].data == 0) {
            m_riga[26].type = SqlValue::Null;
            m_riga[27].type = SqlValue::Null;
            return;
        }
        if (!m_piano.prezzo_ultimo) {
            // The date alone: the key's numbers are not written.
            m_riga[26].type = SqlValue::Text;
            dataIsoSomme(m_ultimi[id].data, m_riga[26].s);
            m_riga[27].type = SqlValue::Null;
            return;
        }
        const std::string chiave = chiavePrezzoSomme(m_ultimi[id]);
        m_riga[26].type = SqlValue::Text;
        // The key starts with the ISO date, so its first 10 characters are the DATAULT column.
        m_riga[26].s.assign(chiave, 0, 10);
        m_riga[27].type = SqlValue::Text;
        m_riga[27].s = chiave;
    }

    Piano_somme_fonti m_piano;
    double m_minimo = 0, m_massimo = 0;
    // Outlives the single branches: ids held in keys must keep their text until the last row is
    // out.
    Testi_somme m_testi;
    uint32_t m_codice_libero = 0, m_vuoto = 0;
    std::unordered_map<Chiave_somme, Valori_somme, Hash_chiave_somme> m_gruppi;
    // Points into m_gruppi and is cleared together with it.
    std::vector<const std::pair<const Chiave_somme, Valori_somme> *> m_ordine;
    std::vector<const std::pair<const Chiave_somme, Valori_somme> *>::const_iterator m_it;
    // The yearly sums: each key's place, its sums (TNET of each year read,
    // then QTA), the years a line reached.
    Chiavi_righe<Chiave_somme, Hash_chiave_somme> m_anni;
    // The keys of the line's texts alone by those texts' bytes, each part
    // after its length: the key's number (kNullo until a line counts).
    Crudi_somme m_crudi;
    std::vector<uint32_t> m_crudi_numeri;
    // A member rather than a local, so that its buffer is reused from line to line.
    std::string m_crudo;
    std::vector<uint8_t> m_anni_letti; // bit j: a line of the year j before the last reached the key
    std::vector<double> m_valori;
    // With the latest line: each key's counted lines of each year read, its latest line.
    std::vector<uint32_t> m_righe;
    std::vector<Prezzo_somme> m_ultimi;
    // The slot of each year offset 0 to 5 among a key's figures, -1 for a year that is not read.
    std::array<int, 6> m_posto{};
    // How many years each key has room for. Fixed in the constructor; changing it once keys exist
    // would misplace their figures.
    int m_posti = 0;
    int m_passo = 2;                  // the sums of a key's year: TNET, QTA (and TLOR)
    std::vector<uint32_t> m_sequenza; // the keys' numbers in the rows' order
    size_t m_ia = 0;
    bool m_aperto = false;
    Fonte_somme m_fonte = Fonte_somme::Fatture;
};

std::vector<SqlColumn> colonneAnniSomme()
{
    // The order matters twice: Riempi_anni writes by these positions, and the first eight are the
    // ones its rows are sorted by.
    std::vector<SqlColumn> c{{"MMCC", 'N', 4, 0},   {"SSSS", 'N', 4, 0},      {"ARTICOLO", 'C', 20, 0},
                             {"TIPO", 'C', 1, 0},   {"DESC", 'C', 90, 0},     {"SIGLA", 'C', 3, 0},
                             {"CODAGE", 'N', 4, 0}, {"DESTINATAR", '?', 0, 0}};
    // Gives IMPFAT1 to IMPFAT6 at 8 to 13, with 2 decimals, and QTAFAT1 to QTAFAT6 at 14 to 19,
    // with 3.
    for (const char *n : {"IMPFAT", "QTAFAT"})
        for (int k = 1; k <= 6; ++k)
            c.push_back({std::string(n) + std::to_string(k), 'N', 15, n[0] == 'I' ? 2 : 3});
    for (int k = 1; k <= 6; ++k)
        c.push_back({"NRIGHE" + std::to_string(k), 'N', 10, 0});
    c.push_back({"DATAULT", 'D', 8, 0});
    c.push_back({"PREULT", 'C', 43, 0});
    c.push_back({"TELAIO", 'C', 20, 0});
    for (int k = 1; k <= 6; ++k)
        c.push_back({"TLORFAT" + std::to_string(k), 'N', 15, 2});
    return c;
}

std::vector<SqlColumn> colonneSomme(bool righe)
{
    // Both lists must match, position by position, what Riempi writes for headers and for lines.
    if (!righe)
        return {{"DATA", 'D', 8, 0},   {"MMCC", 'N', 4, 0},  {"SSSS", 'N', 4, 0},
                {"CODAGE", 'N', 4, 0}, {"SIGLA", 'C', 3, 0}, {"TNET", 'N', 15, 2}};
    return {{"DATA", 'D', 8, 0},       {"MMCC", 'N', 4, 0},  {"SSSS", 'N', 4, 0},  {"TIPO", 'C', 1, 0},
            {"ARTICOLO", 'C', 20, 0},  {"DESC", 'C', 90, 0}, {"SIGLA", 'C', 3, 0}, {"CODAGE", 'N', 4, 0},
            {"DESTINATAR", '?', 0, 0}, {"TNET", 'N', 15, 2}, {"TLOR", 'N', 15, 2}, {"QTA", 'N', 15, 3}};
}

const char *nomeFonteSomme(Fonte_somme f)
{
    // These letters are read back by Da_testo, so a new source needs its letter in both.
    return f == Fonte_somme::Fatture ? "F" : f == Fonte_somme::Vendite_dettaglio ? "V" : "R";
}

} // namespace

// Writes the plan as the JSON text that travels in the SQL call. Each name must be read back under
// the same spelling in Da_testo, or the setting is silently lost on the way.
QString Piano_somme_fonti::Testo() const
{
    QJsonObject o;
    o[QStringLiteral("righe")] = righe;
    QJsonArray r;
    for (const Ramo_somme_fonti &x : rami)
        r.append(QJsonArray{QLatin1String(nomeFonteSomme(x.fonte)), x.tabella, x.testate, x.causali});
    o[QStringLiteral("rami")] = r;
    QJsonArray f;
    for (const auto &[da, a] : finestre)
        f.append(QJsonArray{da, a});
    o[QStringLiteral("finestre")] = f;
    o[QStringLiteral("mese")] = mese;
    o[QStringLiteral("timp")] = timp;
    o[QStringLiteral("mmcc")] = mmcc;
    o[QStringLiteral("ssss")] = ssss;
    o[QStringLiteral("agente")] = agente;
    o[QStringLiteral("intervallo_clienti")] = intervallo_clienti;
    o[QStringLiteral("clienti")] = clienti;
    o[QStringLiteral("escludi_zero")] = escludi_zero;
    o[QStringLiteral("tlor")] = tlor;
    o[QStringLiteral("quantita_merce")] = quantita_merce;
    o[QStringLiteral("testata")] = testata;
    o[QStringLiteral("anno_somme")] = anno_somme;
    o[QStringLiteral("chiavi")] = chiavi;
    o[QStringLiteral("causale_fatturato")] = causale_fatturato;
    o[QStringLiteral("prezzo_ultimo")] = prezzo_ultimo;
    o[QStringLiteral("periodo_unico")] = periodo_unico;
    o[QStringLiteral("tutti_codici")] = tutti_codici;
    // Written only when set; Da_testo reads a missing one as false or 0, so a plan without them
    // keeps its shorter text.
    if (testate_zero)
        o[QStringLiteral("testate_zero")] = true;
    if (desc_etichetta > 0)
        o[QStringLiteral("desc_etichetta")] = desc_etichetta;
    return Testo_piano_righe(o);
}

bool Piano_somme_fonti::Da_testo(const QString &testo, Piano_somme_fonti &p)
{
    QJsonObject o;
    if (!Oggetto_piano_righe(testo, o))
        return false;
    // Starts from the defaults, so nothing of an earlier plan remains. If a branch turns out
    // malformed p is left partly filled, and the caller must go by the returned false.
    p = {};
    p.righe = o.value(QStringLiteral("righe")).toBool();
    for (const QJsonValue &v : o.value(QStringLiteral("rami")).toArray()) {
        const QJsonArray a = v.toArray();
        // Source, table, headers and causals: a branch with any other number of parts refuses the
        // whole plan.
        if (a.size() != 4)
            return false;
        const QString f = a[0].toString();
        Ramo_somme_fonti r;
        // Any letter other than F and V is taken as receipts.
        r.fonte = f == QLatin1String("F")   ? Fonte_somme::Fatture
                  : f == QLatin1String("V") ? Fonte_somme::Vendite_dettaglio
                                            : Fonte_somme::Ricevute;
        r.tabella = a[1].toString();
        r.testate = a[2].toString();
        r.causali = a[3].toString();
        p.rami.push_back(r);
    }
    for (const QJsonValue &v : o.value(QStringLiteral("finestre")).toArray())
        p.finestre.emplace_back(v.toArray().at(0).toInt(), v.toArray().at(1).toInt());
    p.mese = o.value(QStringLiteral("mese")).toBool();
    p.timp = o.value(QStringLiteral("timp")).toBool();
    p.mmcc = o.value(QStringLiteral("mmcc")).toInt();
    p.ssss = o.value(QStringLiteral("ssss")).toInt();
    p.agente = o.value(QStringLiteral("agente")).toInt();
    p.intervallo_clienti = o.value(QStringLiteral("intervallo_clienti")).toBool();
    // Missing means true here, unlike the other switches: rows are kept per customer unless the
    // plan says otherwise.
    p.clienti = o.value(QStringLiteral("clienti")).toBool(true);
    p.escludi_zero = o.value(QStringLiteral("escludi_zero")).toBool();
    p.tlor = o.value(QStringLiteral("tlor")).toBool();
    p.quantita_merce = o.value(QStringLiteral("quantita_merce")).toBool();
    p.testata = o.value(QStringLiteral("testata")).toBool();
    p.anno_somme = o.value(QStringLiteral("anno_somme")).toInt();
    // A plan that does not name its columns keeps them all.
    p.chiavi = o.value(QStringLiteral("chiavi")).toInt(Anni_somme_tutte);
    p.causale_fatturato = o.value(QStringLiteral("causale_fatturato")).toBool();
    p.prezzo_ultimo = o.value(QStringLiteral("prezzo_ultimo")).toBool();
    p.periodo_unico = o.value(QStringLiteral("periodo_unico")).toBool();
    p.tutti_codici = o.value(QStringLiteral("tutti_codici")).toBool();
    p.testate_zero = o.value(QStringLiteral("testate_zero")).toBool();
    p.desc_etichetta = o.value(QStringLiteral("desc_etichetta")).toInt();
    return true;
}

// Opens the cursor straight from a plan in memory, without the JSON text or the match between plan
// and function that the registered functions check.
std::unique_ptr<SqlTableRows> Apri_somme_fonti(Piano_somme_fonti piano, const SqlTableCall &call)
{
    return std::make_unique<Righe_somme_fonti>(std::move(piano), call);
}

void Registra_somme_fonti()
{
    // Makes repeated calls register once, even from several threads.
    static std::once_flag una_volta;
    std::call_once(una_volta, [] {
        for (int tipo : {0, 1, 2}) {
            // 0 gives the header sums, 1 the line sums and 2 the yearly sums, which are also made
            // from lines and so need righe true in the plan.
            const bool righe = tipo > 0, anni = tipo == 2;
            SqlTableFunction f;
            f.name = anni ? "FATTURATO_ANNI" : righe ? "FATTURATO_RIGHE" : "FATTURATO_TESTATE";
            f.columns = anni ? colonneAnniSomme() : colonneSomme(righe);
            // Declares the first eight columns as the rows' order. Ordina_anni has to keep sorting
            // by exactly these, in this sequence.
            if (anni)
                f.order = {0, 1, 2, 3, 4, 5, 6, 7};
            // The plan, then the two bounds of the customer range.
            f.arguments = 3;
            f.open = [righe, anni](const SqlTableCall &call,
                                   SqlTableFailure &failure) -> std::unique_ptr<SqlTableRows> {
                Piano_somme_fonti p;
                // Besides being readable, the plan must be of this function's kind. The cursor
                // sizes its rows from the plan while SQL knows the columns declared here, so a
                // yearly plan under FATTURATO_RIGHE would give 35 values for 12 columns.
                if (call.arguments.empty() || call.arguments[0].type != SqlValue::Text ||
                    !Piano_somme_fonti::Da_testo(QString::fromStdString(call.arguments[0].s), p) || p.righe != righe ||
                    (p.anno_somme > 0) != anni) {
                    failure = {SqlConnection::ErrorKind::Statement, "Piano del fatturato non valido"};
                    return nullptr;
                }
                return std::make_unique<Righe_somme_fonti>(std::move(p), call);
            };
            registerSqlTableFunction(std::move(f));
        }
    });
}

} // namespace vorn
