#pragma once
// Document lines summed while they are read: the one mechanism under the
// statistics' table functions (FATTURATO_*, SOMME_CODICI), each of them a
// plan over it. The cursor (Righe_sommate) sums the lines its plan takes
// when the plan asks for them, hands the summed rows one by one and lets
// the sums go at the end. The tables are opened read-only under the
// connection's rules (its folders, its deleted records) and read in
// blocks straight from the file, in record order; the plan's failures (a
// missing field, a refused path, a table in use, the user's Esc) are
// thrown as Errore_righe and become the statement's error. The keys of
// the sums are numbered through one open-addressing table (Chiavi_righe):
// one vector of keys, no node per key, a key's sums at its number.
//
// Invariants:
//  1. A plan sees each record of a table once, in record order; deleted
//     ones only when the connection shows them.
//  2. After the last row or a failure the cursor holds no sums.
//  3. A key's number is its place of arrival: the first line of a key
//     gives it the next one, so sums kept per number stay in step.

#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "platform/table/fields.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <QJsonDocument>
#include <QJsonObject>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace vorn {

// A plan's text (a compact JSON object) and back; false when it is none.
inline QString Testo_piano_righe(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

inline bool Oggetto_piano_righe(const QString &testo, QJsonObject &o)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(testo.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !d.isObject())
        return false;
    o = d.object();
    return true;
}

// A plan's table function opened: its one argument the plan's text, the
// plan's rows made from it; any other argument fails the statement.
template <class Piano, class Righe>
std::unique_ptr<SqlTableRows> Apri_piano_righe(const SqlTableCall &call, SqlTableFailure &failure)
{
    Piano p;
    if (call.arguments.empty() || call.arguments[0].type != SqlValue::Text ||
        !Piano::Da_testo(QString::fromStdString(call.arguments[0].s), p)) {
        failure = {SqlConnection::ErrorKind::Statement, "Piano delle somme non valido"};
        return nullptr;
    }
    return std::make_unique<Righe>(std::move(p), call);
}

// A container's memory let go (v = {} would empty it and keep its room).
template <class V> void Lascia_righe(V &v)
{
    V().swap(v);
}

// Sums of that many bytes just let go given back to the system at once,
// so that the statement's work after the last row does not stack on them
// (the heap keeps a free block it cannot trim); small ones are left.
inline void Restituisci_righe(size_t byte)
{
#ifdef __GLIBC__
    if (byte >= (size_t(64) << 20))
        malloc_trim(0);
#else
    (void)byte;
#endif
}

// A failure of a plan as the dbf tables report it.
struct Errore_righe
{
    SqlTableFailure f;
};

[[noreturn]] inline void Fallisci_righe(SqlConnection::ErrorKind k, std::string msg)
{
    throw Errore_righe{{k, std::move(msg)}};
}

// A text field's bytes without the trailing blanks (as the dbf tables give it).
inline std::string_view Testo_righe(const char *rec, const DbfField &f)
{
    size_t n = f.width;
    const char *p = rec + f.offset;
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    return {p, n};
}

// The field of the table; a missing one fails as the dialect says it.
inline const DbfField &Campo_righe(const Table &t, const std::string &nome)
{
    for (const DbfField &f : t.Fields())
        if (f.name == nome)
            return f;
    Fallisci_righe(SqlConnection::ErrorKind::Statement,
                   "Errore nell'istruzione SQL: no such column: " + nome + " (" + t.FilePath().string() + ")");
}

inline uint64_t Misce_righe(uint64_t h, uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
}

inline uint64_t Bit_righe(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// A header joined to its lines by number, causal and date.
struct Chiave_testata_righe
{
    double numero = 0, causale = 0;
    int data = 0;
    bool operator==(const Chiave_testata_righe &) const = default;
};

struct Hash_testata_righe
{
    size_t operator()(const Chiave_testata_righe &k) const
    {
        return size_t(Misce_righe(Misce_righe(Bit_righe(k.numero), Bit_righe(k.causale)), uint64_t(k.data)));
    }
};

struct Hash_testo_righe
{
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The distinct keys of a call by number (see invariant 3), found through
// an open-addressing table of their hashes. Trova takes any value equal-
// comparable to K that K is built from (a text's bytes for a string).
template <class K, class Hash> class Chiavi_righe
{
public:
    template <class Q> uint32_t Trova(const Q &k, bool &nuovo)
    {
        if (2 * (m_chiavi.size() + 1) > m_posti.size())
            Cresci();
        const auto h = uint32_t(Hash{}(k)); // its place, and a first test
        for (size_t i = h & m_maschera;; i = (i + 1) & m_maschera) {
            Posto &p = m_posti[i];
            if (p.id == 0) {
                p = {h, uint32_t(m_chiavi.size() + 1)};
                m_chiavi.emplace_back(k);
                nuovo = true;
                return p.id - 1;
            }
            if (p.hash == h && m_chiavi[p.id - 1] == k) {
                nuovo = false;
                return p.id - 1;
            }
        }
    }
    template <class Q> uint32_t Trova(const Q &k)
    {
        bool nuovo = false;
        return Trova(k, nuovo);
    }
    const K &operator[](uint32_t id) const { return m_chiavi[id]; }
    uint32_t Numero() const { return uint32_t(m_chiavi.size()); }
    // Room for n keys more (the memory taken only as they come).
    void Riserva(size_t n) { m_chiavi.reserve(m_chiavi.size() + n); }
    void Anticipa(uint32_t id) const { __builtin_prefetch(&m_chiavi[id]); }
    // The table of hashes let go, the keys kept: none is looked up afterwards.
    void Chiudi() { Lascia_righe(m_posti); }
    void Libera()
    {
        Lascia_righe(m_posti);
        Lascia_righe(m_chiavi);
        m_maschera = 0;
    }

private:
    struct Posto
    {
        uint32_t hash = 0, id = 0; // id 0: free
    };
    void Cresci()
    {
        const size_t n = std::max<size_t>(1024, 2 * m_posti.size());
        std::vector<Posto> nuovi(n);
        const size_t m = n - 1;
        // Each key moved by the hash it keeps, its record not read.
        for (const Posto &p : m_posti) {
            if (p.id == 0)
                continue;
            size_t i = p.hash & m;
            while (nuovi[i].id != 0)
                i = (i + 1) & m;
            nuovi[i] = p;
        }
        m_posti = std::move(nuovi);
        m_maschera = m;
    }
    std::vector<Posto> m_posti;
    std::vector<K> m_chiavi;
    size_t m_maschera = 0;
};

// The cursor of a plan: Prossima for each row (false at the end; the
// plan sums its lines when it needs them), Libera after the last row or a
// failure.
class Righe_sommate : public SqlTableRows
{
public:
    Righe_sommate(const SqlTableCall &call, size_t colonne, size_t rami)
        : m_cancellati(call.showDeleted), m_riga(colonne), m_avanzamento(call.progress), m_ammesso(call.allowed),
          m_rami(std::max<size_t>(1, rami))
    {
    }

    bool next(SqlTableFailure &failure) final
    {
        try {
            if (Prossima())
                return true;
        } catch (const Errore_righe &e) {
            failure = e.f;
        } catch (const TableError &e) {
            failure = {SqlConnection::ErrorKind::Statement, e.what()};
        }
        Libera();
        return false;
    }
    const SqlValue &value(int column) const final { return m_riga[size_t(column)]; }

protected:
    virtual bool Prossima() = 0;
    virtual void Libera() = 0;

    // Opens a table read-only; false when it does not exist and mancante
    // lets it be (else "Tabella inesistente").
    bool Apri(Table &t, const std::filesystem::path &p, bool mancante = false)
    {
        if (m_ammesso && !m_ammesso(p))
            Fallisci_righe(SqlConnection::ErrorKind::Refused,
                           "Istruzione non ammessa: percorso esterno alle aree dati (" + p.string() + ").");
        std::error_code ec;
        if (mancante && !std::filesystem::exists(p, ec))
            return false;
        try {
            TableOpenOptions o;
            o.readOnly = true;
            t.Open(p, {}, o);
        } catch (const TableError &e) {
            switch (e.kind()) {
            case TableError::Kind::InUse:
            case TableError::Kind::Locked:
                Fallisci_righe(SqlConnection::ErrorKind::InUse,
                               "ATTENZIONE ! Tabella " + p.string() + " utilizzata in esclusivo da un altro utente.");
            case TableError::Kind::NotFound:
                if (mancante)
                    return false;
                Fallisci_righe(SqlConnection::ErrorKind::NotFound, "Tabella inesistente: " + p.string());
            default:
                Fallisci_righe(SqlConnection::ErrorKind::Statement, e.what());
            }
        }
        t.SetDeleted(!m_cancellati);
        return true;
    }

    // Each record of the table (see invariant 1). avanza: the lines of the
    // plan's current branch (m_ramo), for the caller's progress and Esc.
    template <class Riga> void Scorri(Table &t, Riga &&riga, bool avanza = true)
    {
        DbfFile &file = t.File();
        const uint32_t totale = t.RecCount();
        const size_t lunghezza = size_t(t.RecordLength());
        const uint32_t blocco = uint32_t(std::max<size_t>(1, (256u << 10) / std::max<size_t>(1, lunghezza)));
        std::vector<char> buf(size_t(blocco) * lunghezza);
        uint32_t letti = 0;
        for (uint32_t primo = 1; primo <= totale;) {
            const uint32_t n = file.readRecords(primo, std::min(blocco, totale - primo + 1), buf.data());
            if (n == 0)
                break;
            primo += n;
            for (uint32_t j = 0; j < n; ++j) {
                if (avanza)
                    Avanza(++letti, totale);
                const char *rec = buf.data() + size_t(j) * lunghezza;
                if (!m_cancellati && rec[0] == '*')
                    continue;
                riga(rec);
            }
        }
    }

    // Every 4096 lines the caller's progress; its Esc stops.
    void Avanza(uint32_t letti, uint32_t totale)
    {
        if ((letti & 4095) != 0 || !m_avanzamento)
            return;
        const double parte = std::min(1.0, double(letti) / std::max<double>(1, totale));
        const int pct = int((double(m_ramo) + parte) * 100.0 / double(m_rami));
        if (!m_avanzamento(pct))
            Fallisci_righe(SqlConnection::ErrorKind::Interrupted, "Elaborazione SQL interrotta.");
    }

    bool m_cancellati = false;
    size_t m_ramo = 0;
    std::vector<SqlValue> m_riga;

private:
    std::function<bool(int)> m_avanzamento;
    std::function<bool(const std::filesystem::path &)> m_ammesso;
    size_t m_rami = 1;
};

} // namespace vorn
