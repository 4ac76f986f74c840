/*
 * Sums fields of DBF files by code, reading the records directly, and offers the result to SQL as
 * the table function SOMME_CODICI. A plan travels as JSON text: Sql_somme_codici writes it as a
 * parameter, and the registered callback reads it back and creates the row source. The first call
 * of next scans all the branches into one array of sums addressed by code number, then sorts and
 * merges the codes; later calls deliver one row each. Failures inside the scan are thrown, and
 * next turns them into an SqlTableFailure.
 */
#include "lib/statistiche/somme_codici.h"

#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "platform/table/fields.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorn {

namespace {

// Carries a failure from any depth of the scan up to next, the one place that catches it.
struct Errore_codici
{
    SqlTableFailure f;
};

[[noreturn]] void fallisci(SqlConnection::ErrorKind k, std::string msg)
{
    throw Errore_codici{{k, std::move(msg)}};
}

// Cuts trailing blanks and NULs but keeps leading ones; a blank field gives an empty view. The
// view points into the record, so it holds only until the buffer is filled again.
std::string_view testoCampo(const char *rec, const DbfField &f)
{
    size_t n = f.width;
    const char *p = rec + f.offset;
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    return {p, n};
}

bool ascii(std::string_view s)
{
    for (char c : s)
        if (uint8_t(c) >= 0x80)
            return false;
    return true;
}

// UPPER of a field's text as the dialect gives it (UTF-8).
std::string maiuscolo(std::string_view cp850)
{
    // ASCII bytes are the same in both encodings, so plain letters are raised in place ('a' 97
    // becomes 'A' 65) without a conversion. Any other text takes the longer way.
    if (ascii(cp850)) {
        std::string u(cp850);
        for (char &c : u)
            if (c >= 'a' && c <= 'z')
                c = char(c - 32);
        return u;
    }
    return sqlUpper(sqlText(cp850));
}

// yyyymmdd of a date field, 0 when empty (or not a date).
int dataCampo(const char *rec, const DbfField &f)
{
    // Eight bytes are read below; a narrower field would run into the next one.
    if (f.width < 8)
        return 0;
    const char *b = rec + f.offset;
    int v = 0;
    for (size_t i = 0; i < 8; ++i) {
        // The subtraction is unsigned, so a byte below '0', such as a blank, wraps to a huge
        // number and the one test catches both sides of the digits.
        const unsigned c = unsigned(uint8_t(b[i])) - '0';
        if (c > 9)
            return 0;
        v = v * 10 + int(c);
    }
    // "20240315" gives 20240315, so comparing these numbers compares the dates.
    return v;
}

enum class Confronto { Uguale, Diverso, Maggiore, Maggiore_uguale, Minore, Minore_uguale };

Confronto confrontoDi(const QString &c)
{
    if (c == QLatin1String("<>"))
        return Confronto::Diverso;
    if (c == QLatin1String(">"))
        return Confronto::Maggiore;
    if (c == QLatin1String(">="))
        return Confronto::Maggiore_uguale;
    if (c == QLatin1String("<"))
        return Confronto::Minore;
    if (c == QLatin1String("<="))
        return Confronto::Minore_uguale;
    // Any text not listed above, "=" and the empty one included, means equality.
    return Confronto::Uguale;
}

bool vale(Confronto c, double x, double y)
{
    switch (c) {
    case Confronto::Uguale:
        return x == y;
    case Confronto::Diverso:
        return x != y;
    case Confronto::Maggiore:
        return x > y;
    case Confronto::Maggiore_uguale:
        return x >= y;
    case Confronto::Minore:
        return x < y;
    case Confronto::Minore_uguale:
        return x <= y;
    }
    return false;
}

// A condition bound to the table's fields; numbers and dates come from the
// record's slots, read once per record.
struct Test_codici
{
    Condizione_codici::Tipo tipo;
    const DbfField *campo = nullptr;
    // Indexes into the array of values that Riga fills for each record; -1 when this kind of
    // condition does not use them.
    int posto = -1, posto2 = -1;
    Confronto confronto = Confronto::Uguale;
    double numero = 0;
    std::string testo; // Testo: the CP850-free UTF-8; ASCII compared as bytes
    bool testo_ascii = true;
    // Both bounds are included, as yyyymmdd.
    int da = 0, a = 0;

    bool operator()(const char *rec, const double *v) const
    {
        switch (tipo) {
        case Condizione_codici::Tipo::Testo: {
            const std::string_view s = testoCampo(rec, *campo);
            // The bytes are compared directly only when both sides are ASCII; otherwise the field
            // is converted first, since testo is UTF-8.
            return testo_ascii && ascii(s) ? s == testo : sqlText(s) == testo;
        }
        case Condizione_codici::Tipo::Maiuscolo:
            // Only the field is raised to capitals, so testo must already be in capitals: an ASCII
            // lower-case letter in it could never match.
            return maiuscolo(testoCampo(rec, *campo)) == testo;
        case Condizione_codici::Tipo::Pieno:
            return !testoCampo(rec, *campo).empty();
        case Condizione_codici::Tipo::Numero:
            return vale(confronto, v[posto], numero);
        case Condizione_codici::Tipo::Campi:
            return vale(confronto, v[posto], v[posto2]);
        case Condizione_codici::Tipo::Data: {
            const auto d = int(v[posto]);
            // An empty date is 0 and fails even when da is 0.
            return d != 0 && d >= da && d <= a;
        }
        }
        return false;
    }
};

// A sum of the plan with its field names resolved to slots. With 10 in the slot valore and 4 in
// the slot meno a record adds 6; a meno of -1 subtracts nothing. All the conditions in se must
// hold, and an empty list always does.
struct Somma_legata
{
    int colonna = 0, valore = -1, meno = -1; // slots; valore -1 counts 1
    std::vector<Test_codici> se;
};

// Being transparent, together with std::equal_to<>, it lets the maps be searched with a
// string_view, so no string is built for each record read.
struct Hash_testo
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// A row source read once from start to end. m_pronto separates the scan, done entirely in the
// first next, from the delivery that follows. Column 0 of the row is the code and column k + 1 is
// sum k.
class Righe_somme_codici final : public SqlTableRows
{
public:
    Righe_somme_codici(Piano_somme_codici piano, const SqlTableCall &call)
        : m_piano(std::move(piano)), m_cancellati(call.showDeleted), m_avanzamento(call.progress),
          m_ammesso(call.allowed)
    {
        m_riga.resize(size_t(1 + Colonne_somme_codici));
        // A plan may give fewer decimals than there are columns; the rest count as 0, and Riempi
        // can index them all.
        m_piano.decimali.resize(size_t(Colonne_somme_codici), 0);
    }

    bool next(SqlTableFailure &failure) override
    {
        try {
            if (!m_pronto) {
                // The counter is a member because Avanza needs the branch number to work out the
                // progress.
                for (m_ramo = 0; m_ramo < m_piano.rami.size(); ++m_ramo)
                    Somma(m_piano.rami[m_ramo]);
                // The raw spellings serve only while records are read, so they are dropped before
                // the sort.
                m_crudi = {};
                Ordina();
                m_pronto = true;
            }
            if (m_i >= m_ordine.size()) {
                Libera();
                return false;
            }
            Riempi(m_ordine[m_i++]);
            return true;
        } catch (const Errore_codici &e) {
            failure = e.f;
        } catch (const TableError &e) {
            failure = {SqlConnection::ErrorKind::Statement, e.what()};
        }
        // False ends the rows both after a failure and after the last one; only a failure fills
        // the argument.
        Libera();
        return false;
    }

    // The reference is to the current row, which the next call of next overwrites.
    const SqlValue &value(int column) const override { return m_riga[size_t(column)]; }

private:
    // Empties all that the scan built. After the last row a further next finds no codes to deliver
    // and returns false again.
    void Libera()
    {
        m_crudi = {};
        m_codici = {};
        m_testi = {};
        m_somme = {};
        m_ordine = {};
    }

    // The table of a branch; false when it does not exist.
    bool Apri(Table &t, const QString &tabella)
    {
        QString nome = tabella.trimmed();
        // A bracketed name gets the extension when it has none: "[ARC/MOVDET]" becomes
        // "ARC/MOVDET.DBF". A name without brackets is taken as written.
        if (nome.startsWith(QLatin1Char('[')) && nome.endsWith(QLatin1Char(']'))) {
            nome = nome.mid(1, nome.size() - 2);
            if (!nome.endsWith(QLatin1String(".DBF"), Qt::CaseInsensitive))
                nome += QStringLiteral(".DBF");
        }
        const std::filesystem::path p = resolvePath(nome.toStdString());
        // The test is made on the resolved path and before the file is looked for, so a path that
        // is not admitted is refused whether or not it exists.
        if (m_ammesso && !m_ammesso(p))
            fallisci(SqlConnection::ErrorKind::Refused,
                     "Istruzione non ammessa: percorso esterno alle aree dati (" + p.string() + ").");
        std::error_code ec;
        // An absent file is no error: its branch simply adds nothing. The error_code form does not
        // throw, and a failed check counts as absent.
        if (!std::filesystem::exists(p, ec))
            return false;
        try {
            TableOpenOptions o;
            o.readOnly = true;
            t.Open(p, {}, o);
        } catch (const TableError &e) {
            switch (e.kind()) {
            case TableError::Kind::InUse:
            case TableError::Kind::Locked:
                fallisci(SqlConnection::ErrorKind::InUse,
                         "ATTENZIONE ! Tabella " + p.string() + " utilizzata in esclusivo da un altro utente.");
            // The file can disappear between the check above and the opening; it is then treated
            // as absent too.
            case TableError::Kind::NotFound:
                return false;
            default:
                fallisci(SqlConnection::ErrorKind::Statement, e.what());
            }
        }
        t.SetDeleted(!m_cancellati);
        t.GoTop();
        return true;
    }

    // The name is trimmed and raised to capitals before the comparison. The result refers to the
    // table's own list of fields, so it must not outlive the table.
    static const DbfField &Campo(const Table &t, const QString &nome)
    {
        const std::string n = nome.trimmed().toUpper().toStdString();
        for (const DbfField &f : t.Fields())
            if (f.name == n)
                return f;
        fallisci(SqlConnection::ErrorKind::Statement,
                 "Errore nell'istruzione SQL: no such column: " + n + " (" + t.FilePath().string() + ")");
    }

    // The slot of a number or date field, read once per record.
    int Posto(const Table &t, const QString &nome)
    {
        // A field used by several conditions and sums gets a single slot, and is decoded once per
        // record however often it is named.
        const DbfField *f = &Campo(t, nome);
        for (size_t i = 0; i < m_campi.size(); ++i)
            if (m_campi[i] == f)
                return int(i);
        m_campi.push_back(f);
        return int(m_campi.size() - 1);
    }

    Test_codici Lega(const Table &t, const Condizione_codici &c)
    {
        Test_codici x;
        x.tipo = c.tipo;
        x.confronto = confrontoDi(c.confronto);
        x.numero = c.numero;
        x.da = c.da;
        x.a = c.a;
        switch (c.tipo) {
        case Condizione_codici::Tipo::Testo:
        case Condizione_codici::Tipo::Maiuscolo:
        case Condizione_codici::Tipo::Pieno:
            x.campo = &Campo(t, c.campo);
            x.testo = c.testo.toStdString();
            x.testo_ascii = ascii(x.testo);
            break;
        case Condizione_codici::Tipo::Campi:
            // A comparison of two fields takes the slot of the second here, then goes on to take
            // the first one as the single-field kinds do. The text kinds above keep the field
            // itself, because slots hold only numbers.
            x.posto2 = Posto(t, c.campo2);
            [[fallthrough]];
        case Condizione_codici::Tipo::Numero:
        case Condizione_codici::Tipo::Data:
            x.posto = Posto(t, c.campo);
            break;
        }
        return x;
    }

    // The row of a code (its first line makes it).
    uint32_t Codice(std::string_view crudo)
    {
        // Two steps: the raw bytes first, then the capitals. "ab1" and "AB1" are two raw entries
        // leading to the same code, and each spelling is raised to capitals only the first time it
        // is met.
        const auto it = m_crudi.find(crudo);
        if (it != m_crudi.end())
            return it->second;
        std::string u = maiuscolo(crudo);
        // The key is copied into the map, so u is still whole when it is moved into m_testi below.
        auto [jt, nuovo] = m_codici.try_emplace(u, uint32_t(m_testi.size()));
        if (nuovo) {
            m_testi.push_back(std::move(u));
            // Keeps the rule that m_somme holds exactly one block of zeroed columns for each entry
            // of m_testi. Growing it can move the array, so pointers into it do not survive a call
            // of Codice.
            m_somme.resize(m_somme.size() + size_t(Colonne_somme_codici), 0.0);
        }
        m_crudi.emplace(std::string(crudo), jt->second);
        return jt->second;
    }

    void Somma(const Ramo_codici &r)
    {
        Table t;
        if (!Apri(t, r.tabella))
            return;
        // Slots point at the fields of one table, so each branch starts with none; those of the
        // previous branch belonged to a table already gone.
        m_campi.clear();
        const DbfField &chiave = Campo(t, r.chiave);
        std::vector<Test_codici> filtro;
        for (const Condizione_codici &c : r.filtro)
            filtro.push_back(Lega(t, c));
        std::vector<Somma_legata> somme;
        for (const Somma_codici &s : r.somme) {
            // The column becomes an offset into the code's block of sums; one outside the range
            // would write into another code's sums or past the array.
            if (s.colonna < 0 || s.colonna >= Colonne_somme_codici)
                fallisci(SqlConnection::ErrorKind::Statement, "Piano delle somme non valido");
            Somma_legata x;
            x.colonna = s.colonna;
            // Without a field valore stays -1 and the sum counts records.
            if (!s.campo.isEmpty())
                x.valore = Posto(t, s.campo);
            if (!s.meno.isEmpty())
                x.meno = Posto(t, s.meno);
            for (const Condizione_codici &c : s.se)
                x.se.push_back(Lega(t, c));
            somme.push_back(std::move(x));
        }
        // Sized only now, because each condition and sum bound above may have added a slot.
        std::vector<double> v(m_campi.size());
        // The records read in blocks straight from the file, in record order.
        DbfFile &file = t.File();
        const uint32_t totale = t.RecCount();
        const size_t lunghezza = size_t(t.RecordLength());
        // About 256 KB at a time and never less than one record: with records of 100 bytes a block
        // is 2621 of them. The inner max keeps a zero length from dividing.
        const uint32_t blocco = uint32_t(std::max<size_t>(1, (256u << 10) / std::max<size_t>(1, lunghezza)));
        std::vector<char> buf(size_t(blocco) * lunghezza);
        uint32_t letti = 0;
        for (uint32_t primo = 1; primo <= totale;) {
            const uint32_t n = file.readRecords(primo, std::min(blocco, totale - primo + 1), buf.data());
            // A read may return fewer records than asked, and the loop goes on from there; none at
            // all ends the scan, which would otherwise never advance.
            if (n == 0)
                break;
            primo += n;
            for (uint32_t j = 0; j < n; ++j) {
                Avanza(++letti, totale);
                const char *rec = buf.data() + size_t(j) * lunghezza;
                // The first byte of a DBF record is '*' when it is deleted. The block read does
                // not go through the table's own setting of deleted records, so the mark is tested
                // here.
                if (!m_cancellati && rec[0] == '*')
                    continue;
                Riga(rec, chiave, filtro, somme, v.data());
            }
        }
    }

    void Riga(const char *rec, const DbfField &chiave, const std::vector<Test_codici> &filtro,
              const std::vector<Somma_legata> &somme, double *v)
    {
        // All the slots are filled before the first test, since the filter and the conditions of
        // the sums read their numbers from them.
        for (size_t i = 0; i < m_campi.size(); ++i) {
            const DbfField &f = *m_campi[i];
            v[i] = f.type == 'D' ? double(dataCampo(rec, f)) : fieldNumber(rec, f);
        }
        // The filter comes before Codice, so a rejected record creates no row. One that passes it
        // but fails the conditions of every sum still leaves its code in the result, with zeros.
        for (const Test_codici &x : filtro)
            if (!x(rec, v))
                return;
        const uint32_t id = Codice(testoCampo(rec, chiave)); // may move the sums
        double *riga = m_somme.data() + size_t(id) * size_t(Colonne_somme_codici);
        for (const Somma_legata &s : somme) {
            bool tutte = true;
            for (const Test_codici &x : s.se)
                if (!x(rec, v)) {
                    tutte = false;
                    break;
                }
            if (!tutte)
                continue;
            double q = s.valore < 0 ? 1.0 : v[size_t(s.valore)];
            if (s.meno >= 0)
                q -= v[size_t(s.meno)];
            riga[s.colonna] += q;
        }
    }

    void Avanza(uint32_t letti, uint32_t totale)
    {
        // The callback is asked once every 4096 records; the count restarts with each branch.
        if ((letti & 4095) != 0 || !m_avanzamento)
            return;
        const double parte = std::min(1.0, double(letti) / std::max<double>(1, totale));
        // Every branch weighs the same whatever its size: halfway through the second of two, (1 +
        // 0.5) * 100 / 2 gives 75.
        const int pct = int((double(m_ramo) + parte) * 100.0 / double(std::max<size_t>(1, m_piano.rami.size())));
        if (!m_avanzamento(pct))
            fallisci(SqlConnection::ErrorKind::Interrupted, "Elaborazione SQL interrotta.");
    }

    // The codes as SQLite sorts text; codes equal under its comparison are
    // one group, as GROUP BY makes them.
    void Ordina()
    {
        // The code numbers are sorted, not the texts, so m_testi and m_somme stay where they are
        // and still match by number.
        m_ordine.resize(m_testi.size());
        for (uint32_t i = 0; i < m_ordine.size(); ++i)
            m_ordine[i] = i;
        std::sort(m_ordine.begin(), m_ordine.end(), [this](uint32_t a, uint32_t b) {
            const int c = sqlCompareText(m_testi[a], m_testi[b]);
            // Among codes that compare equal the lower number comes first, so the spelling met
            // first is the one kept below.
            return c != 0 ? c < 0 : a < b;
        });
        size_t n = 0;
        for (size_t i = 0; i < m_ordine.size(); ++i) {
            // Equal codes are neighbours after the sort, so comparing with the last one kept is
            // enough. With codes 3, 7, 2 in order and 3 equal to 7, the sums of 7 go into 3 and
            // the list becomes 3, 2. n never passes i, so the list can be shortened in place.
            if (n > 0 && sqlCompareText(m_testi[m_ordine[n - 1]], m_testi[m_ordine[i]]) == 0) {
                double *a = m_somme.data() + size_t(m_ordine[n - 1]) * size_t(Colonne_somme_codici);
                const double *b = m_somme.data() + size_t(m_ordine[i]) * size_t(Colonne_somme_codici);
                for (int k = 0; k < Colonne_somme_codici; ++k)
                    a[k] += b[k];
                continue;
            }
            m_ordine[n++] = m_ordine[i];
        }
        m_ordine.resize(n);
    }

    void Riempi(uint32_t id)
    {
        m_riga[0] = SqlValue::text(m_testi[id]);
        const double *s = m_somme.data() + size_t(id) * size_t(Colonne_somme_codici);
        // A column with 0 decimals is delivered as an integer, cut toward zero; the others are
        // real, with a negative zero turned into 0.0.
        for (int k = 0; k < Colonne_somme_codici; ++k)
            m_riga[size_t(k + 1)] = m_piano.decimali[size_t(k)] == 0 ? SqlValue::integer(int64_t(s[k]))
                                                                     : SqlValue::real(s[k] == 0 ? 0.0 : s[k]);
    }

    Piano_somme_codici m_piano;
    bool m_cancellati = false;
    std::function<bool(int)> m_avanzamento;
    std::function<bool(const std::filesystem::path &)> m_ammesso;
    size_t m_ramo = 0;
    bool m_pronto = false;
    size_t m_i = 0;
    // Valid only while Somma has its table open.
    std::vector<const DbfField *> m_campi;
    // Both lead to a code's index in m_testi: m_crudi from the bytes as stored, m_codici from the
    // text in capitals.
    std::unordered_map<std::string, uint32_t, Hash_testo, std::equal_to<>> m_crudi, m_codici;
    std::vector<std::string> m_testi;
    std::vector<double> m_somme; // Colonne_somme_codici a code
    std::vector<uint32_t> m_ordine;
    std::vector<SqlValue> m_riga;
};

// A condition is an array of eight values known by position alone; condizioniDa reads the same
// positions, so the two must change together.
QJsonArray condizioniJson(const std::vector<Condizione_codici> &l)
{
    QJsonArray a;
    for (const Condizione_codici &c : l)
        a.append(QJsonArray{int(c.tipo), c.campo, c.confronto, c.testo, c.numero, c.campo2, c.da, c.a});
    return a;
}

bool condizioniDa(const QJsonValue &v, std::vector<Condizione_codici> &l)
{
    for (const QJsonValue &x : v.toArray()) {
        const QJsonArray a = x.toArray();
        // The kind is checked before the cast. Data is taken as the last kind, so one declared
        // after it would be refused until this bound moves.
        if (a.size() != 8 || a[0].toInt() < 0 || a[0].toInt() > int(Condizione_codici::Tipo::Data))
            return false;
        Condizione_codici c;
        c.tipo = Condizione_codici::Tipo(a[0].toInt());
        c.campo = a[1].toString();
        c.confronto = a[2].toString();
        c.testo = a[3].toString();
        c.numero = a[4].toDouble();
        c.campo2 = a[5].toString();
        c.da = a[6].toInt();
        c.a = a[7].toInt();
        l.push_back(c);
    }
    return true;
}

} // namespace

// The kind is not set, so it is the struct's default; changing that default would change these
// conditions.
Condizione_codici Condizione_codici::Di_testo(const QString &campo, const QString &testo)
{
    Condizione_codici c;
    c.campo = campo;
    c.testo = testo;
    return c;
}

Condizione_codici Condizione_codici::Di_maiuscolo(const QString &campo, const QString &testo)
{
    Condizione_codici c = Di_testo(campo, testo);
    c.tipo = Tipo::Maiuscolo;
    return c;
}

Condizione_codici Condizione_codici::Di_pieno(const QString &campo)
{
    Condizione_codici c;
    c.tipo = Tipo::Pieno;
    c.campo = campo;
    return c;
}

Condizione_codici Condizione_codici::Di_numero(const QString &campo, const QString &confronto, double numero)
{
    Condizione_codici c;
    c.tipo = Tipo::Numero;
    c.campo = campo;
    c.confronto = confronto;
    c.numero = numero;
    return c;
}

Condizione_codici Condizione_codici::Di_campi(const QString &campo, const QString &confronto, const QString &campo2)
{
    // The 0 only fills the argument: this kind compares two slots and never reads numero.
    Condizione_codici c = Di_numero(campo, confronto, 0);
    c.tipo = Tipo::Campi;
    c.campo2 = campo2;
    return c;
}

// The bounds are yyyymmdd and included: 20240101 and 20241231 take the whole year. A record with
// an empty date never matches.
Condizione_codici Condizione_codici::Di_date(const QString &campo, int da, int a)
{
    Condizione_codici c;
    c.tipo = Tipo::Data;
    c.campo = campo;
    c.da = da;
    c.a = a;
    return c;
}

// The key names and the order inside each sum (column, field, field to subtract, conditions) are
// what Da_testo expects.
QString Piano_somme_codici::Testo() const
{
    QJsonObject o;
    QJsonArray d;
    for (int x : decimali)
        d.append(x);
    o[QStringLiteral("decimali")] = d;
    QJsonArray rr;
    for (const Ramo_codici &r : rami) {
        QJsonArray s;
        for (const Somma_codici &x : r.somme)
            s.append(QJsonArray{x.colonna, x.campo, x.meno, condizioniJson(x.se)});
        rr.append(QJsonObject{{QStringLiteral("tabella"), r.tabella},
                              {QStringLiteral("chiave"), r.chiave},
                              {QStringLiteral("filtro"), condizioniJson(r.filtro)},
                              {QStringLiteral("somme"), s}});
    }
    o[QStringLiteral("rami")] = rr;
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON object leaves p untouched; a later failure leaves it partly filled, so p
// is to be used only after true.
bool Piano_somme_codici::Da_testo(const QString &testo, Piano_somme_codici &p)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(testo.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    p = {};
    const QJsonObject o = doc.object();
    for (const QJsonValue &v : o.value(QStringLiteral("decimali")).toArray())
        p.decimali.push_back(v.toInt());
    // More decimals than columns are refused; fewer are accepted and completed by the row source.
    if (p.decimali.size() > size_t(Colonne_somme_codici))
        return false;
    for (const QJsonValue &v : o.value(QStringLiteral("rami")).toArray()) {
        const QJsonObject x = v.toObject();
        Ramo_codici r;
        r.tabella = x.value(QStringLiteral("tabella")).toString();
        r.chiave = x.value(QStringLiteral("chiave")).toString();
        if (!condizioniDa(x.value(QStringLiteral("filtro")), r.filtro))
            return false;
        for (const QJsonValue &sv : x.value(QStringLiteral("somme")).toArray()) {
            const QJsonArray a = sv.toArray();
            if (a.size() != 4)
                return false;
            Somma_codici s;
            s.colonna = a[0].toInt();
            s.campo = a[1].toString();
            s.meno = a[2].toString();
            // The column is checked here as well as in Somma, so a bad plan is refused before any
            // table is opened.
            if (s.colonna < 0 || s.colonna >= Colonne_somme_codici || !condizioniDa(a[3], s.se))
                return false;
            r.somme.push_back(std::move(s));
        }
        p.rami.push_back(std::move(r));
    }
    return true;
}

// The function is registered first, so a statement built here finds its name known. The plan goes
// through p as a text value, with its quotes and braces kept out of the statement.
QString Sql_somme_codici(Parametri_sql &p, const Piano_somme_codici &piano)
{
    Registra_somme_codici();
    return QStringLiteral("SOMME_CODICI(") + p.Testo(piano.Testo()) + QLatin1Char(')');
}

void Registra_somme_codici()
{
    static std::once_flag una_volta;
    // Registered once per process, even when several threads build their first statement together.
    std::call_once(una_volta, [] {
        SqlTableFunction f;
        f.name = "SOMME_CODICI";
        // The columns follow the order in which Riempi fills the row: the code, then S1 onwards.
        // Changing one side means changing the other.
        f.columns.push_back({"CODICE", 'C', 20, 0});
        for (int k = 1; k <= Colonne_somme_codici; ++k)
            f.columns.push_back({"S" + std::to_string(k), 'N', 15, 3});
        // Column 0 is the one Ordina sorts the rows by.
        f.order = {0};
        f.arguments = 1;
        f.open = [](const SqlTableCall &call, SqlTableFailure &failure) -> std::unique_ptr<SqlTableRows> {
            Piano_somme_codici p;
            if (call.arguments.empty() || call.arguments[0].type != SqlValue::Text ||
                !Piano_somme_codici::Da_testo(QString::fromStdString(call.arguments[0].s), p)) {
                failure = {SqlConnection::ErrorKind::Statement, "Piano delle somme non valido"};
                return nullptr;
            }
            // No table is opened yet: the scan waits for the first next, so errors in the files
            // are reported there.
            return std::make_unique<Righe_somme_codici>(std::move(p), call);
        };
        registerSqlTableFunction(std::move(f));
    });
}

} // namespace vorn
