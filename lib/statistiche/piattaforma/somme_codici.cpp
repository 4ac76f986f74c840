/*
 * Adds up document lines by article code with one pass over each line table, in place of a grouped
 * SQL query. A plan lists branches. For each, Somma opens the line table, loads the joined causals
 * and headers into memory, binds conditions and sums to field slots and scans the lines; Riga then
 * adds a line once per joined pair. Branches share their rows, so a code met in two of them is
 * summed together. Results leave as the SQL function SOMME_CODICI, sorted by Ordina, or through
 * Leggi_somme_codici into the caller's memory, unsorted.
 */
#include "lib/statistiche/piattaforma/somme_codici.h"

#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/righe_sommate.h"
#include "platform/table/table_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorn {

namespace {

// Bytes below 0x80 mean the same character in CP850 and in UTF-8, so a text that passes can be
// compared and upper-cased byte by byte without conversion. An empty text passes.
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
    if (ascii(cp850)) {
        std::string u(cp850);
        for (char &c : u)
            if (c >= 'a' && c <= 'z')
                c = char(c - 32);
        return u;
    }
    return sqlUpper(sqlText(cp850));
}

// Whether UPPER of a field's text is t (no copy for an ASCII text).
bool Uguale_maiuscolo(std::string_view cp850, const std::string &t)
{
    // t must already be upper-cased UTF-8, for only the field's side is changed. A field ab1
    // equals a t of AB1, while a t of ab1 would match nothing.
    if (!ascii(cp850))
        return maiuscolo(cp850) == t;
    if (cp850.size() != t.size())
        return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = cp850[i];
        if ((c >= 'a' && c <= 'z' ? char(c - 32) : c) != t[i])
            return false;
    }
    return true;
}

// yyyymmdd of a date field, 0 when empty (or not a date).
int dataCampo(const char *rec, const DbfField &f)
{
    // The digits form one number, 20240315 for 15 March 2024, so dates compare in time order as
    // plain numbers and fit a double exactly. Eight digits are enough to pass; the calendar is not
    // checked.
    if (f.width < 8)
        return 0;
    const char *b = rec + f.offset;
    int v = 0;
    for (size_t i = 0; i < 8; ++i) {
        // A character below '0' wraps round to a large unsigned value, so the single test against
        // 9 stops blanks and letters alike.
        const unsigned c = unsigned(uint8_t(b[i])) - '0';
        if (c > 9)
            return 0;
        v = v * 10 + int(c);
    }
    return v;
}

enum class Confronto { Uguale, Diverso, Maggiore, Maggiore_uguale, Minore, Minore_uguale };

// A text other than the five tested gives Uguale, so an unknown sign means equality and raises no
// error.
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
    return Confronto::Uguale;
}

// The doubles are compared exactly, with no tolerance.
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

// A condition bound to the fields of its record; the line's numbers and
// dates come from its slots, read once per record, the joined records'
// straight from their bytes (null: no record joined).
struct Test_codici
{
    // fonte is the place in the recs array given to the test: 0 the line, 1 its causal, 2 its
    // header. posto and posto2 are set by Lega only for numbers and dates of the line; in other
    // tests they stay -1 and are not read.
    Condizione_codici::Tipo tipo;
    int fonte = 0;
    const DbfField *campo = nullptr, *campo2 = nullptr;
    int posto = -1, posto2 = -1;
    Confronto confronto = Confronto::Uguale;
    double numero = 0;
    bool no = false;
    std::vector<std::string> testi; // Testo, Maiuscolo: UTF-8
    bool testi_ascii = true;
    std::vector<double> numeri;
    int da = 0, a = 0;

    bool Testo_in(const std::string &t) const { return std::find(testi.begin(), testi.end(), t) != testi.end(); }

    // For the line, slot p must already be decoded for the current record. Somma sees to that
    // before it runs a test.
    double Numero(const char *rec, const double *v, int p, const DbfField *f) const
    {
        if (fonte == 0)
            return v[p];
        return f->type == 'D' ? double(dataCampo(rec, *f)) : fieldNumber(rec, *f);
    }

    // The negation comes last, so it also turns the answer for a missing record: a number test
    // with no header joined is false, and its negated form is true.
    bool operator()(const char *const *recs, const double *v) const { return Prende(recs, v) != no; }

    bool Prende(const char *const *recs, const double *v) const
    {
        // With no record joined the fields count as empty. Vuoto holds, and Fuori takes the number
        // as 0, so it holds for the list 5, 7 and fails for 0, 5. The other tests fail.
        const char *rec = recs[fonte];
        if (!rec)
            return tipo == Condizione_codici::Tipo::Vuoto ||
                   (tipo == Condizione_codici::Tipo::Fuori &&
                    std::find(numeri.begin(), numeri.end(), 0.0) == numeri.end());
        switch (tipo) {
        case Condizione_codici::Tipo::Testo: {
            const std::string_view s = Testo_righe(rec, *campo);
            // The list is UTF-8 and the field CP850, so they can be compared in place only when
            // both are ASCII. A single non-ASCII text in the list sends the fields through the
            // conversion.
            if (testi_ascii && ascii(s)) {
                for (const std::string &t : testi)
                    if (s == t)
                        return true;
                return false;
            }
            return Testo_in(sqlText(s));
        }
        case Condizione_codici::Tipo::Maiuscolo: {
            const std::string_view s = Testo_righe(rec, *campo);
            if (testi_ascii && ascii(s)) {
                for (const std::string &t : testi)
                    if (Uguale_maiuscolo(s, t))
                        return true;
                return false;
            }
            return Testo_in(maiuscolo(s));
        }
        case Condizione_codici::Tipo::Pieno:
            return !Testo_righe(rec, *campo).empty();
        case Condizione_codici::Tipo::Vuoto:
            return campo->type == 'C' || campo->type == 'M' ? Testo_righe(rec, *campo).empty()
                                                            : Numero(rec, v, posto, campo) == 0;
        case Condizione_codici::Tipo::Fuori: {
            const double x = Numero(rec, v, posto, campo);
            return std::find(numeri.begin(), numeri.end(), x) == numeri.end();
        }
        case Condizione_codici::Tipo::Numero:
            return vale(confronto, Numero(rec, v, posto, campo), numero);
        case Condizione_codici::Tipo::Campi:
            return vale(confronto, Numero(rec, v, posto, campo), Numero(rec, v, posto2, campo2));
        case Condizione_codici::Tipo::Data: {
            // The test against 0 keeps empty dates out even when da is 0. Both ends of the range
            // are included.
            const auto d = int(Numero(rec, v, posto, campo));
            return d != 0 && d >= da && d <= a;
        }
        }
        return false;
    }
};

struct Somma_legata
{
    // A sum of the plan with its field names replaced by slots. The conditions in se must all hold
    // for a line to count; the primo columns take a path of their own in Riga.
    int colonna = 0, valore = -1, meno = -1; // slots; valore -1 counts 1
    std::vector<Test_codici> se;
    bool negativo = false, primo = false;
    int data = -1, numero = -1; // the latest line's slots: data -1 a sum
};

// A column's latest line so far: its date and number (its value in the sums).
struct Ultima_codici
{
    // presa tells a column without a line from one whose latest date is 0. Without it, a first
    // line with an empty date and a negative value would lose to the initial zeros.
    double data = 0, numero = 0;
    bool presa = false;
};

// A number's or date's value appended to a composite code: a number by its
// value (one text for one number), a date (its slot's yyyymmdd) as such.
void Aggiungi_valore_codici(std::string &codice, double valore, char tipo)
{
    char b[32];
    if (tipo == 'D') {
        const auto r = std::to_chars(b, b + sizeof b, int(valore));
        codice.append(b, r.ptr);
        return;
    }
    // Adding 0.0 turns -0 into 0, so both give one text. Whole numbers below 1e15 go through
    // int64_t: 100000 is written so, where the double form would give 1e+05, and 12.5 stays 12.5.
    const double x = valore + 0.0;
    // A whole number by its integer digits (one text a value either way).
    const auto r = x == std::trunc(x) && std::fabs(x) < 1e15 ? std::to_chars(b, b + sizeof b, int64_t(x))
                                                             : std::to_chars(b, b + sizeof b, x);
    codice.append(b, r.ptr);
}

// A key field's value appended to a composite code: a number by its
// value, a date as yyyymmdd, a text trimmed.
void Aggiungi_chiave_codici(std::string &codice, const char *rec, const DbfField &f)
{
    // Has to give the same text as the slot path in Somma, which passes these same three types to
    // Aggiungi_valore_codici, so that both ways of reading build equal codes.
    if (f.type == 'N' || f.type == 'F')
        Aggiungi_valore_codici(codice, fieldNumber(rec, f), f.type);
    else if (f.type == 'D')
        Aggiungi_valore_codici(codice, double(dataCampo(rec, f)), f.type);
    else
        codice += Testo_righe(rec, f);
}

// The records of a joined table by their key, copied once.
template <class Chiave, class Hash = std::hash<Chiave>> struct Indice_codici
{
    // posti holds offsets and not pointers, because righe may move while it grows; pointers are
    // taken once loading is over. Records that share a key are all kept, and each joins the line.
    std::vector<char> righe;
    size_t lunghezza = 0;
    std::unordered_multimap<Chiave, size_t, Hash> posti;
};

// The causals by code straight at their number when every code is a small
// whole one (the records of code k at posti[inizio[k] .. inizio[k + 1]]).
struct Causali_dirette
{
    std::vector<uint32_t> inizio;
    std::vector<size_t> posti;
    bool pronte = false;

    static constexpr double kMassimo = 65535;

    // A counting sort. Codes 1, 1 and 3 give the counts 0 0 2 0 1, which add up to the bounds 0 0
    // 2 2 3: code 1 has places 0 and 1, code 2 none, code 3 place 2. dove starts as a copy of the
    // bounds and moves on as places are filled.
    void Costruisci(const std::unordered_multimap<double, size_t> &m)
    {
        double massimo = 0;
        for (const auto &[k, p] : m) {
            // One negative, fractional or too large code gives up the direct table: pronte stays
            // false and Somma looks causals up in the multimap.
            if (!(k >= 0 && k <= kMassimo && k == std::trunc(k)))
                return;
            massimo = std::max(massimo, k);
        }
        inizio.assign(size_t(massimo) + 2, 0);
        for (const auto &[k, p] : m)
            ++inizio[size_t(k) + 1];
        for (size_t i = 1; i < inizio.size(); ++i)
            inizio[i] += inizio[i - 1];
        posti.resize(m.size());
        std::vector<uint32_t> dove(inizio.begin(), inizio.end() - 1);
        for (const auto &[k, p] : m)
            posti[dove[size_t(k)]++] = p;
        pronte = true;
    }
    // The range of code x; false when x is no small whole number.
    bool Di(double x, const size_t *&da, const size_t *&a) const
    {
        // On false the caller looks in the multimap. True with a null range means that no causal
        // has the code, as for one past the highest loaded.
        if (!(x >= 0 && x <= kMassimo && x == std::trunc(x)))
            return false;
        const auto k = size_t(x);
        if (k + 1 >= inizio.size()) {
            da = a = nullptr;
            return true;
        }
        da = posti.data() + inizio[k];
        a = posti.data() + inizio[k + 1];
        return true;
    }
};

// The plan of SOMME_CODICI over the summing cursor: one row of sums per
// upper-cased code, the lines joined to their causals and headers.
class Righe_somme_codici final : public Righe_sommate
{
public:
    // The base reads piano.rami.size() before the plan is moved into m_piano. Missing decimals are
    // filled with 0, which makes those columns whole numbers in Riempi.
    Righe_somme_codici(Piano_somme_codici piano, const SqlTableCall &call)
        : Righe_sommate(call, size_t(1 + Colonne_sql_somme_codici), piano.rami.size()), m_piano(std::move(piano))
    {
        m_piano.decimali.resize(size_t(Colonne_sql_somme_codici), 0);
        for (const Ramo_codici &r : m_piano.rami)
            for (const Somma_codici &x : r.somme)
                if (x.primo && x.colonna >= 0 && x.colonna < Colonne_sql_somme_codici)
                    m_primo[size_t(x.colonna)] = true;
        // The latest lines' columns, each its place among a code's.
        m_posto_ultima.fill(-1);
        // These columns get places 0, 1, 2 in the order the plan first names them, so m_ultime
        // holds room for them alone. A column named again in another branch keeps its first place.
        for (const Ramo_codici &r : m_piano.rami)
            for (const Somma_codici &x : r.somme)
                if (!x.data.isEmpty() && x.colonna >= 0 && x.colonna < Colonne_sql_somme_codici &&
                    m_posto_ultima[size_t(x.colonna)] < 0)
                    m_posto_ultima[size_t(x.colonna)] = int(m_ultime_a_codice++);
        // The columns past the twelfth kept only up to the last a plan uses.
        for (const Ramo_codici &r : m_piano.rami)
            for (const Somma_codici &x : r.somme)
                if (x.colonna >= Colonne_somme_codici && x.colonna < Colonne_sql_somme_codici)
                    m_larghezza = std::max(m_larghezza, size_t(x.colonna + 1));
    }

private:
    bool Prossima() override
    {
        // The first call reads all the branches, since a code's sums are complete only after the
        // last one. The raw texts have no further use by then and are dropped before the sort.
        if (!m_pronto) {
            for (m_ramo = 0; m_ramo < m_piano.rami.size(); ++m_ramo)
                Somma(m_piano.rami[m_ramo]);
            m_crudi.Libera();
            Lascia_righe(m_di_crudo);
            Ordina();
            m_pronto = true;
        }
        if (m_i >= m_ordine.size())
            return false;
        Riempi(m_ordine[m_i++]);
        return true;
    }

public:
    // Every branch summed into r, the codes left in the order they first came.
    void Somma_in(Somme_per_codice &r)
    {
        // The width goes back to Colonne_somme_codici because that is the row size Codice_in gives
        // the caller's sums. A plan that uses a later column is refused in Somma.
        m_dove = &r;
        m_larghezza = size_t(Colonne_somme_codici);
        for (m_ramo = 0; m_ramo < m_piano.rami.size(); ++m_ramo)
            Somma(m_piano.rami[m_ramo]);
        m_dove = nullptr;
        Libera();
    }

private:
    void Libera() override
    {
        m_crudi.Libera();
        Lascia_righe(m_di_crudo);
        m_codici.Libera();
        Lascia_righe(m_somme);
        Lascia_righe(m_ultime);
        Lascia_righe(m_ordine);
    }

    // The table of a branch; false when it does not exist.
    bool Apri(Table &t, const QString &tabella)
    {
        // A bracketed path gets .DBF added when it lacks it; a name without brackets is used as it
        // is.
        QString nome = tabella.trimmed();
        if (nome.startsWith(QLatin1Char('[')) && nome.endsWith(QLatin1Char(']'))) {
            nome = nome.mid(1, nome.size() - 2);
            if (!nome.endsWith(QLatin1String(".DBF"), Qt::CaseInsensitive))
                nome += QStringLiteral(".DBF");
        }
        return Righe_sommate::Apri(t, resolvePath(nome.toStdString()), true);
    }

    static const DbfField &Campo(const Table &t, const QString &nome)
    {
        return Campo_righe(t, nome.trimmed().toUpper().toStdString());
    }

    // The slot of a number or date field, read once per record.
    int Posto(const Table &t, const QString &nome) { return Posto(&Campo(t, nome)); }
    int Posto(const DbfField *f)
    {
        // Fields are matched by address, so asking twice for one gives the same slot and it is
        // decoded once. New slots go at the end, which keeps the numbers already handed out valid
        // and lets Somma decode in stages.
        for (size_t i = 0; i < m_campi.size(); ++i)
            if (m_campi[i] == f)
                return int(i);
        m_campi.push_back(f);
        return int(m_campi.size() - 1);
    }

    // tabelle: the line's, the causal's and the header's tables (null: none).
    Test_codici Lega(const Table *const *tabelle, const Condizione_codici &c)
    {
        if (c.fonte < 0 || c.fonte > 2 || !tabelle[c.fonte])
            Fallisci_righe(SqlConnection::ErrorKind::Statement, "Piano delle somme non valido");
        const Table &t = *tabelle[c.fonte];
        Test_codici x;
        x.tipo = c.tipo;
        x.fonte = c.fonte;
        x.confronto = confrontoDi(c.confronto);
        x.numero = c.numero;
        x.numeri = c.numeri;
        x.da = c.da;
        x.a = c.a;
        x.no = c.no;
        x.campo = &Campo(t, c.campo);
        x.testi.push_back(c.testo.toStdString());
        for (const QString &a : c.altri)
            x.testi.push_back(a.toStdString());
        for (const std::string &a : x.testi)
            x.testi_ascii = x.testi_ascii && ascii(a);
        if (c.tipo == Condizione_codici::Tipo::Campi)
            x.campo2 = &Campo(t, c.campo2);
        // These kinds read a number. Vuoto is one of them only for fields other than text, where
        // empty means 0. A joined record's number needs no slot, being read from its bytes.
        const bool numero = c.tipo == Condizione_codici::Tipo::Numero || c.tipo == Condizione_codici::Tipo::Campi ||
                            c.tipo == Condizione_codici::Tipo::Data || c.tipo == Condizione_codici::Tipo::Fuori ||
                            (c.tipo == Condizione_codici::Tipo::Vuoto && x.campo->type != 'C' && x.campo->type != 'M');
        if (numero && c.fonte == 0) {
            x.posto = Posto(t, c.campo);
            if (x.campo2)
                x.posto2 = Posto(t, c.campo2);
        }
        return x;
    }

    // Every record of a joined table by its key (deleted ones as the
    // connection shows them).
    template <class Indice, class Chiave> void Carica(Table &t, Indice &ix, Chiave &&chiave)
    {
        const size_t lunghezza = size_t(t.RecordLength());
        ix.lunghezza = lunghezza;
        ix.posti.reserve(t.RecCount());
        Scorri(
            t,
            [&](const char *rec) {
                // The offset is taken before the insertion, while the size of righe is still the
                // place where this record will begin.
                const size_t posto = ix.righe.size();
                ix.righe.insert(ix.righe.end(), rec, rec + lunghezza);
                ix.posti.emplace(chiave(rec), posto);
            },
            false);
    }

    // The row of a code (its first line makes it).
    uint32_t Codice(std::string_view crudo)
    {
        if (m_dove)
            return Codice_in(*m_dove, crudo);
        bool nuovo = false;
        if (m_composto && ascii(crudo)) { // a composite code is its own text
            const uint32_t id = m_codici.Trova(crudo, nuovo);
            m_nuovo = nuovo;
            // A new code brings m_larghezza zeros, so the sums of row id begin at id *
            // m_larghezza.
            if (nuovo)
                m_somme.resize(m_somme.size() + m_larghezza, 0.0);
            return id;
        }
        // The raw text is looked up first and m_di_crudo gives its row, so each spelling is
        // upper-cased once: ab1 and AB1 are two raw texts of one row. m_di_crudo grows only with a
        // new raw text and so stays parallel to m_crudi. A known raw text already has a row, hence
        // m_nuovo false.
        const uint32_t c = m_crudi.Trova(crudo, nuovo);
        m_nuovo = false;
        if (!nuovo)
            return m_di_crudo[c];
        const uint32_t id = m_codici.Trova(m_composto ? Testo_composto(crudo) : maiuscolo(crudo), nuovo);
        m_nuovo = nuovo;
        if (nuovo)
            m_somme.resize(m_somme.size() + m_larghezza, 0.0);
        m_di_crudo.push_back(id);
        return id;
    }

    // The row of a code in sums read straight into memory: an ASCII code
    // upper-cased in place, another's UPPER kept by its bytes.
    uint32_t Codice_in(Somme_per_codice &d, std::string_view crudo)
    {
        m_nuovo = false;
        const auto nuovo = [this, &d](const std::string &u) {
            // The number is the count of codes before the insertion, which keeps indice, codici
            // and somme in step. A code from an earlier branch is found here and goes on adding to
            // its row.
            const auto [it, fatto] = d.indice.try_emplace(u, uint32_t(d.codici.size()));
            m_nuovo = fatto;
            if (fatto) {
                d.codici.push_back(u);
                d.somme.resize(d.somme.size() + size_t(Colonne_somme_codici), 0.0);
            }
            return it->second;
        };
        if (!ascii(crudo))
            return nuovo(m_composto ? Testo_composto(crudo) : maiuscolo(crudo));
        // The buffer is reused from line to line and the lookup takes a view, so a code already
        // known needs no new string.
        m_maiuscolo.assign(crudo);
        if (!m_composto)
            for (char &c : m_maiuscolo)
                if (c >= 'a' && c <= 'z')
                    c = char(c - 32);
        const auto it = d.indice.find(std::string_view(m_maiuscolo));
        return it != d.indice.end() ? it->second : nuovo(m_maiuscolo);
    }

    // A composite code as its texts are (not upper-cased), UTF-8.
    static std::string Testo_composto(std::string_view crudo)
    {
        return ascii(crudo) ? std::string(crudo) : sqlText(crudo);
    }

    void Somma(const Ramo_codici &r)
    {
        // Set before the scan because Codice and Codice_in read it to decide whether a code is
        // upper-cased.
        m_composto = !r.chiavi.isEmpty() || m_piano.come_scritto;
        Table t, tc, th;
        // A branch whose table does not exist adds nothing and is no error.
        if (!Apri(t, r.tabella))
            return;
        // Room for a code a line, up to a bound: no rehash while the rows grow.
        if (m_dove)
            m_dove->indice.reserve(m_dove->indice.size() + std::min<size_t>(t.RecCount(), size_t(1) << 18));
        // The slots hold addresses of fields of this branch's table, which goes away when Somma
        // returns. Old ones left here would be decoded for the next branch.
        m_campi.clear();
        const bool con_causali = !r.causali.isEmpty(), con_testate = !r.testate.isEmpty();
        // A missing joined table joins no record.
        const bool causali_ok = con_causali && Apri(tc, r.causali), testate_ok = con_testate && Apri(th, r.testate);
        const Table *tabelle[3] = {&t, causali_ok ? &tc : nullptr, testate_ok ? &th : nullptr};
        Indice_codici<double> causali;
        Causali_dirette dirette;
        Indice_codici<Chiave_testata_righe, Hash_testata_righe> testate;
        const DbfField *causale_riga = con_causali ? &Campo(t, r.campo_causale) : nullptr;
        if (causali_ok) {
            const DbfField &codice = Campo(tc, QStringLiteral("CODICE"));
            Carica(tc, causali, [&](const char *rec) { return fieldNumber(rec, codice); });
            dirette.Costruisci(causali.posti);
        }
        const DbfField *chiavi_riga[3] = {};
        if (con_testate) {
            chiavi_riga[0] = &Campo(t, QStringLiteral("NUMERO"));
            chiavi_riga[1] = &Campo(t, QStringLiteral("DATA"));
            chiavi_riga[2] = &Campo(t, QStringLiteral("CODCAUSA"));
        }
        if (testate_ok) {
            const DbfField &n = Campo(th, QStringLiteral("NUMERO")), &d = Campo(th, QStringLiteral("DATA")),
                           &c = Campo(th, QStringLiteral("CODCAUSA"));
            Carica(th, testate, [&](const char *rec) {
                return Chiave_testata_righe{fieldNumber(rec, n), fieldNumber(rec, c), dataCampo(rec, d)};
            });
        }
        const DbfField &chiave = Campo(t, r.chiave);
        std::vector<const DbfField *> chiavi;
        for (const QString &k : r.chiavi)
            chiavi.push_back(&Campo(t, k));
        std::string composto;
        // The line's own tests first, the joined records' for each of them.
        std::vector<Test_codici> filtro, filtro_unito;
        // Each of the line's tests decodes the slots it reads first; the rest
        // only for the lines they take.
        std::vector<size_t> prima_di;
        // prima_di[j] is the number of slots in use once test j is bound, which covers the ones it
        // reads. If the first test reads DATA and the second compares DATA with another field, the
        // values are 1 and 2, and the second test decodes one slot more.
        for (const Condizione_codici &c : r.filtro) {
            (c.fonte == 0 ? filtro : filtro_unito).push_back(Lega(tabelle, c));
            if (c.fonte == 0)
                prima_di.push_back(m_campi.size());
        }
        std::vector<Somma_legata> somme;
        for (const Somma_codici &x : r.somme) {
            // A column at or past m_larghezza would fall into the next code's row, so it stops the
            // run.
            if (x.colonna < 0 || x.colonna >= int(m_larghezza))
                Fallisci_righe(SqlConnection::ErrorKind::Statement, "Piano delle somme non valido");
            Somma_legata l;
            l.colonna = x.colonna;
            l.negativo = x.negativo;
            l.primo = x.primo;
            if (!x.campo.isEmpty())
                l.valore = Posto(t, x.campo);
            if (!x.meno.isEmpty())
                l.meno = Posto(t, x.meno);
            if (!x.data.isEmpty()) {
                l.data = Posto(t, x.data);
                l.numero = x.numero.isEmpty() ? -1 : Posto(t, x.numero);
                m_ultima[size_t(l.colonna)] = true;
            }
            for (const Condizione_codici &c : x.se)
                l.se.push_back(Lega(tabelle, c));
            somme.push_back(std::move(l));
        }
        // A composite code of its values: a number's or date's from its slot.
        m_parti.clear();
        // For the SQL function the key's numbers and dates share slots with the tests and sums and
        // are decoded once. When reading into memory they come from the record, with the same text
        // as result.
        if (!chiavi.empty()) {
            m_parti.push_back({&chiave, -1});
            for (const DbfField *f : chiavi)
                m_parti.push_back({f, -1});
            if (!m_dove)
                for (Parte_chiave &k : m_parti)
                    if (k.campo->type == 'N' || k.campo->type == 'F' || k.campo->type == 'D')
                        k.posto = Posto(k.campo);
        }
        const std::string solo = r.solo.toStdString();
        // Has to follow the last call of Posto, since its size is the number of slots. The
        // filters, the sums and the key's parts have added theirs by now.
        std::vector<double> v(m_campi.size());
        std::vector<const char *> uniti_c, uniti_h;
        const auto decodifica = [&](const char *rec, size_t da, size_t a) {
            for (size_t i = da; i < a; ++i) {
                const DbfField &f = *m_campi[i];
                v[i] = f.type == 'D' ? double(dataCampo(rec, f)) : fieldNumber(rec, f);
            }
        };
        Scorri(t, [&](const char *rec) {
            // The code first: another article's line decodes nothing.
            std::string_view crudo = Testo_righe(rec, chiave);
            if (r.taglia)
                while (!crudo.empty() && crudo.front() == ' ')
                    crudo.remove_prefix(1);
            // solo is compared with the first key field alone, before a composite code is put
            // together. It must be upper-cased beforehand unless come_scritto is set.
            if (!solo.empty() &&
                (m_piano.come_scritto ? Testo_composto(crudo) != solo : !Uguale_maiuscolo(crudo, solo)))
                return;
            const char *recs[3] = {rec, nullptr, nullptr};
            size_t decodificati = 0;
            for (size_t j = 0; j < filtro.size(); ++j) {
                if (prima_di[j] > decodificati) {
                    decodifica(rec, decodificati, prima_di[j]);
                    decodificati = prima_di[j];
                }
                if (!filtro[j](recs, v.data()))
                    return;
            }
            decodifica(rec, decodificati, m_campi.size());
            if (!chiavi.empty()) {
                // The separator keeps the fields apart: without it A with BC and AB with C would
                // become one code. crudo then views composto, which holds until the next line.
                composto.clear();
                if (m_dove) {
                    Aggiungi_chiave_codici(composto, rec, chiave);
                    for (const DbfField *f : chiavi) {
                        composto += '\x1f';
                        Aggiungi_chiave_codici(composto, rec, *f);
                    }
                } else {
                    for (size_t i = 0; i < m_parti.size(); ++i) {
                        if (i > 0)
                            composto += '\x1f';
                        const Parte_chiave &p = m_parti[i];
                        if (p.posto < 0)
                            composto += Testo_righe(rec, *p.campo);
                        else
                            Aggiungi_valore_codici(composto, v[size_t(p.posto)], p.campo->type);
                    }
                }
                crudo = composto;
            }
            // The joined records, or one null record for none.
            uniti_c.clear();
            uniti_h.clear();
            if (causale_riga) {
                const double x = fieldNumber(rec, *causale_riga);
                const size_t *da = nullptr, *a = nullptr;
                if (dirette.pronte && dirette.Di(x, da, a)) {
                    for (; da != a; ++da)
                        uniti_c.push_back(causali.righe.data() + *da);
                } else {
                    const auto [di, fi] = causali.posti.equal_range(x);
                    for (auto it = di; it != fi; ++it)
                        uniti_c.push_back(causali.righe.data() + it->second);
                }
            }
            // The null stands for a missing causal, as in a left join: the line still goes on, and
            // conditions on the causal see no record.
            if (uniti_c.empty())
                uniti_c.push_back(nullptr);
            if (chiavi_riga[0]) {
                // The key takes number, causal and date, while chiavi_riga holds number, date and
                // causal; hence the indexes 0, 2, 1.
                const Chiave_testata_righe k{fieldNumber(rec, *chiavi_riga[0]), fieldNumber(rec, *chiavi_riga[2]),
                                             dataCampo(rec, *chiavi_riga[1])};
                // A line with an empty date joins no header, not even one whose date is empty too,
                // as NULL equals nothing in SQL.
                if (k.data != 0) {
                    const auto [da, a] = testate.posti.equal_range(k);
                    for (auto it = da; it != a; ++it)
                        uniti_h.push_back(testate.righe.data() + it->second);
                }
            }
            if (uniti_h.empty())
                uniti_h.push_back(nullptr);
            // Each pair is one joined row. A line with two causals and three headers calls Riga
            // six times and its quantities can be added six times, as a SQL join would do.
            for (const char *c : uniti_c)
                for (const char *h : uniti_h) {
                    recs[1] = c;
                    recs[2] = h;
                    Riga(recs, crudo, filtro_unito, somme, v.data());
                }
        });
    }

    void Riga(const char *const *recs, std::string_view crudo, const std::vector<Test_codici> &filtro,
              const std::vector<Somma_legata> &somme, const double *v)
    {
        // These tests come before Codice, so a line they refuse makes no row for its code.
        for (const Test_codici &x : filtro)
            if (!x(recs, v))
                return;
        const uint32_t id = Codice(crudo); // may move the sums
        double *riga = (m_dove ? m_dove->somme.data() : m_somme.data()) + size_t(id) * m_larghezza;
        for (const Somma_legata &s : somme) {
            // Set only by the line that makes the code's row; later lines, those of other branches
            // included, leave it alone. The conditions, meno and negativo have no effect on such a
            // column.
            if (s.primo) {
                if (m_nuovo)
                    riga[s.colonna] = s.valore < 0 ? 1.0 : v[size_t(s.valore)];
                continue;
            }
            bool tutte = true;
            for (const Test_codici &x : s.se)
                if (!x(recs, v)) {
                    tutte = false;
                    break;
                }
            if (!tutte)
                continue;
            // The subtraction comes before the change of sign: value 10, meno 3 and negativo give
            // -7. A column with no value field counts lines by adding 1.
            double q = s.valore < 0 ? 1.0 : v[size_t(s.valore)];
            if (s.meno >= 0)
                q -= v[size_t(s.meno)];
            if (s.negativo)
                q = -q;
            if (s.data < 0) {
                riga[s.colonna] += q;
                continue;
            }
            const size_t posto = Posto_ultima(id, s.colonna);
            // m_ultime grows only when a latest line turns up, so later codes may lie past its
            // end; Riempi and Unisci_ultima allow for that. The new size covers the whole row of
            // id.
            if (m_ultime.size() <= posto)
                m_ultime.resize(size_t(id + 1) * m_ultime_a_codice);
            Ultima_codici &u = m_ultime[posto];
            const double d = v[size_t(s.data)], n = s.numero < 0 ? 0.0 : v[size_t(s.numero)];
            // The later date wins, then the higher number, then the larger value, so the result
            // does not depend on the reading order. If the column holds date 20240310, number 5
            // and value 2, a line of that date with number 7 and value 1 puts 1 there.
            if (!u.presa || d > u.data || (d == u.data && (n > u.numero || (n == u.numero && q > riga[s.colonna])))) {
                u = {d, n, true};
                riga[s.colonna] = q;
            }
        }
    }

    // The place of a code's latest line of a column in m_ultime.
    size_t Posto_ultima(uint32_t id, int colonna) const
    {
        return size_t(id) * m_ultime_a_codice + size_t(m_posto_ultima[size_t(colonna)]);
    }

    // Of two lines of a column the later (see Somma_codici), into a.
    void Unisci_ultima(uint32_t a, uint32_t b, int k)
    {
        const size_t pa = size_t(a) * m_larghezza + size_t(k), pb = size_t(b) * m_larghezza + size_t(k);
        const size_t ua = Posto_ultima(a, k), ub = Posto_ultima(b, k);
        // Done before x and y are bound, because growing the vector would leave those references
        // dangling.
        if (m_ultime.size() <= std::max(ua, ub))
            m_ultime.resize((size_t(std::max(a, b)) + 1) * m_ultime_a_codice);
        Ultima_codici &x = m_ultime[ua];
        const Ultima_codici &y = m_ultime[ub];
        if (!y.presa)
            return;
        const double vx = m_somme[pa], vy = m_somme[pb];
        if (!x.presa || y.data > x.data ||
            (y.data == x.data && (y.numero > x.numero || (y.numero == x.numero && vy > vx)))) {
            // The value lives in m_somme and its date and number in m_ultime, so the two must
            // change together.
            x = y;
            m_somme[pa] = vy;
        }
    }

    // The codes as SQLite sorts text; codes equal under its comparison are
    // one group, as GROUP BY makes them.
    void Ordina()
    {
        m_ordine.resize(m_codici.Numero());
        for (uint32_t i = 0; i < m_ordine.size(); ++i)
            m_ordine[i] = i;
        const auto prima = [this](uint32_t a, uint32_t b) {
            // Codes that compare equal go by number, so a group begins with the code that came
            // first. The merge below needs this to keep the first line's values.
            const int c = sqlCompareText(m_codici[a], m_codici[b]);
            return c != 0 ? c < 0 : a < b;
        };
        // When the prefixes cannot be used, m_ordine is left untouched at 0, 1, 2 and so on, and
        // the plain sort starts from there.
        if (!Ordina_per_prefissi(prima))
            std::sort(m_ordine.begin(), m_ordine.end(), prima);
        size_t n = 0;
        for (size_t i = 0; i < m_ordine.size(); ++i) {
            // The comparison is with the last group kept, not with the entry just before. n never
            // passes i, so writing in place destroys no entry still to be read. Sums are added,
            // latest lines compared, and first-line columns stay those of the group's first code.
            if (n > 0 && sqlCompareText(m_codici[m_ordine[n - 1]], m_codici[m_ordine[i]]) == 0) {
                double *a = m_somme.data() + size_t(m_ordine[n - 1]) * m_larghezza;
                const double *b = m_somme.data() + size_t(m_ordine[i]) * m_larghezza;
                for (int k = 0; k < int(m_larghezza); ++k)
                    if (m_ultima[size_t(k)])
                        Unisci_ultima(m_ordine[n - 1], m_ordine[i], k);
                    else if (!m_primo[size_t(k)])
                        a[k] += b[k];
                continue;
            }
            m_ordine[n++] = m_ordine[i];
        }
        m_ordine.resize(n);
    }

    // The order by the first eight characters' weights, the comparison only
    // for codes alike in them: when every code is ASCII and no two of the
    // characters they use weigh the same (the comparison is then the weights'
    // order, trailing blanks aside); false else.
    template <class Prima> bool Ordina_per_prefissi(const Prima &prima)
    {
        const std::array<uint8_t, 128> &peso = Pesi_ascii();
        bool usati[128] = {};
        for (uint32_t i = 0; i < m_ordine.size(); ++i)
            for (char c : m_codici[i]) {
                if (uint8_t(c) >= 0x80)
                    return false;
                usati[uint8_t(c)] = true;
            }
        bool preso[256] = {};
        for (int c = 0; c < 128; ++c)
            if (usati[c]) {
                if (preso[peso[size_t(c)]])
                    return false;
                preso[peso[size_t(c)]] = true;
            }
        std::vector<std::pair<uint64_t, uint32_t>> chiavi(m_ordine.size());
        for (uint32_t i = 0; i < m_ordine.size(); ++i) {
            std::string_view t = m_codici[i];
            // Codes that differ only in trailing blanks get the same key this way, and the full
            // comparison then decides between them.
            while (!t.empty() && t.back() == ' ')
                t.remove_suffix(1);
            uint64_t k = 0;
            // Eight one-byte weights fill the 64 bits, the first character highest. Weights start
            // at 1 and 0 fills a short code, so AB sorts before ABC. Codes alike in eight
            // characters are left to prima.
            for (size_t j = 0; j < 8; ++j)
                k = (k << 8) | (j < t.size() ? uint64_t(peso[uint8_t(t[j])]) : 0);
            chiavi[i] = {k, i};
        }
        std::sort(chiavi.begin(), chiavi.end(), [&](const auto &a, const auto &b) {
            return a.first != b.first ? a.first < b.first : prima(a.second, b.second);
        });
        for (size_t i = 0; i < chiavi.size(); ++i)
            m_ordine[i] = chiavi[i].second;
        Lascia_righe(chiavi);
        return true;
    }

    // The rank (1 ..) of each ASCII character under the dialect's comparison,
    // characters that compare equal of one rank.
    static const std::array<uint8_t, 128> &Pesi_ascii()
    {
        static const std::array<uint8_t, 128> pesi = [] {
            std::array<int, 128> c{};
            for (int i = 0; i < 128; ++i)
                c[size_t(i)] = i;
            // Each followed by a letter: a trailing blank is no blank then.
            const auto testo = [](int x) { return std::string{char(x), 'A'}; };
            // Characters that compare equal end up side by side, and the loop below raises the
            // rank only where neighbours differ. With 128 characters the highest possible rank is
            // 128, which fits a byte.
            std::stable_sort(c.begin(), c.end(), [&](int a, int b) { return sqlCompareText(testo(a), testo(b)) < 0; });
            std::array<uint8_t, 128> p{};
            int rango = 0;
            for (size_t i = 0; i < c.size(); ++i) {
                if (i == 0 || sqlCompareText(testo(c[i - 1]), testo(c[i])) != 0)
                    ++rango;
                p[size_t(c[i])] = uint8_t(rango);
            }
            return p;
        }();
        return pesi;
    }

    // The row's values set in place (the code's text in the room it had).
    void Riempi(uint32_t id)
    {
        m_riga[0].type = SqlValue::Text;
        m_riga[0].s.assign(m_codici[id]);
        const double *s = m_somme.data() + size_t(id) * m_larghezza;
        // The columns past those kept are the same 0 in every row: set once.
        const int colonne = m_riempita ? int(m_larghezza) : Colonne_sql_somme_codici;
        m_riempita = true;
        for (int k = 0; k < colonne; ++k) {
            const double x = size_t(k) < m_larghezza ? s[k] : 0.0;
            SqlValue &v = m_riga[size_t(k + 1)];
            v.i = 0;
            v.r = 0;
            // A latest-line column for which the code had no line shows NULL, so it is not taken
            // for a value of 0. The size is tested first because m_ultime may end before this
            // code.
            if (m_ultima[size_t(k)] && (Posto_ultima(id, k) >= m_ultime.size() || !m_ultime[Posto_ultima(id, k)].presa))
                v.type = SqlValue::Null;
            else if (m_piano.decimali[size_t(k)] == 0) {
                v.type = SqlValue::Integer;
                // The cast drops the fraction toward zero, so 2.9 gives 2; a column that needs its
                // fraction must have decimals in the plan.
                v.i = int64_t(x);
            } else {
                v.type = SqlValue::Real;
                // A negated zero would be -0, and is given as plain 0.
                v.r = x == 0 ? 0.0 : x;
            }
        }
    }

    Piano_somme_codici m_piano;
    bool m_pronto = false;
    size_t m_i = 0;
    std::vector<const DbfField *> m_campi;
    // The codes as the rows give them, each with its upper-cased one's number.
    Chiavi_righe<std::string, Hash_testo_righe> m_crudi;
    std::vector<uint32_t> m_di_crudo;
    struct Parte_chiave
    {
        const DbfField *campo = nullptr;
        int posto = -1; // a number's or date's slot
    };
    std::vector<Parte_chiave> m_parti;                          // the composite code's fields
    Chiavi_righe<std::string, Hash_testo_righe> m_codici;       // a row's code by its number
    size_t m_larghezza = size_t(Colonne_somme_codici);          // the sums kept a code
    bool m_riempita = false;                                    // a row given: its columns past m_larghezza set
    std::vector<double> m_somme;                                // m_larghezza a code
    std::vector<Ultima_codici> m_ultime;                        // the latest lines' columns, m_ultime_a_codice a code
    std::array<int, Colonne_sql_somme_codici> m_posto_ultima{}; // a column's place among them, -1 none
    size_t m_ultime_a_codice = 0;
    std::array<bool, Colonne_sql_somme_codici> m_ultima{}; // the columns of a latest line
    Somme_per_codice *m_dove = nullptr;                    // sums read straight into memory
    std::string m_maiuscolo;
    std::vector<uint32_t> m_ordine;
    bool m_nuovo = false;                        // the last code looked up came with its line
    bool m_composto = false;                     // the branch's code of several fields
    bool m_primo[Colonne_sql_somme_codici] = {}; // columns of a first line's value
};

// A condition takes twelve places in a fixed order, and condizioniDa reads them by position. The
// kind travels as its number, so both sides must use the same order of the enum.
QJsonArray condizioniJson(const std::vector<Condizione_codici> &l)
{
    QJsonArray a;
    for (const Condizione_codici &c : l) {
        QJsonArray numeri;
        for (double x : c.numeri)
            numeri.append(x);
        a.append(QJsonArray{int(c.tipo), c.campo, c.confronto, c.testo, c.numero, c.campo2, c.da, c.a, c.fonte,
                            QJsonArray::fromStringList(c.altri), numeri, c.no});
    }
    return a;
}

bool condizioniDa(const QJsonValue &v, std::vector<Condizione_codici> &l)
{
    for (const QJsonValue &x : v.toArray()) {
        const QJsonArray a = x.toArray();
        // The kind is checked before the cast. Fuori is taken as the highest, so a kind added
        // after it needs this bound moved. On false, l may hold the conditions read before the bad
        // one.
        if (a.size() != 12 || a[0].toInt() < 0 || a[0].toInt() > int(Condizione_codici::Tipo::Fuori))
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
        c.fonte = a[8].toInt();
        for (const QJsonValue &t : a[9].toArray())
            c.altri << t.toString();
        for (const QJsonValue &n : a[10].toArray())
            c.numeri.push_back(n.toDouble());
        c.no = a[11].toBool();
        l.push_back(c);
    }
    return true;
}

} // namespace

// tipo stays at the struct's default; Di_maiuscolo starts from here and sets its own.
Condizione_codici Condizione_codici::Di_testo(const QString &campo, const QString &testo)
{
    Condizione_codici c;
    c.campo = campo;
    c.testo = testo;
    return c;
}

// The text has to come upper-cased, since the test upper-cases only the field.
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

// Starts from Di_numero for the sign and replaces the kind, so the 0 passed is not read. Both
// fields belong to the same record, as a condition has one fonte.
Condizione_codici Condizione_codici::Di_campi(const QString &campo, const QString &confronto, const QString &campo2)
{
    Condizione_codici c = Di_numero(campo, confronto, 0);
    c.tipo = Tipo::Campi;
    c.campo2 = campo2;
    return c;
}

// Also holds when no record is joined, so on a header's field it takes the lines without a header
// too.
Condizione_codici Condizione_codici::Di_vuoto(const QString &campo)
{
    Condizione_codici c;
    c.tipo = Tipo::Vuoto;
    c.campo = campo;
    return c;
}

// A missing joined record counts as 0, so putting 0 in numeri also keeps out the lines that have
// none.
Condizione_codici Condizione_codici::Di_fuori(const QString &campo, const std::vector<double> &numeri)
{
    Condizione_codici c;
    c.tipo = Tipo::Fuori;
    c.campo = campo;
    c.numeri = numeri;
    return c;
}

// The days are yyyymmdd numbers and both are included: 20240101 to 20240131 takes the whole of
// January 2024.
Condizione_codici Condizione_codici::Di_date(const QString &campo, int da, int a)
{
    Condizione_codici c;
    c.tipo = Tipo::Data;
    c.campo = campo;
    c.da = da;
    c.a = a;
    return c;
}

QString Piano_somme_codici::Testo() const
{
    QJsonArray d;
    for (int x : decimali)
        d.append(x);
    QJsonArray rr;
    for (const Ramo_codici &r : rami) {
        QJsonArray s;
        for (const Somma_codici &x : r.somme) {
            QJsonArray a{x.colonna, x.campo, x.meno, condizioniJson(x.se), x.negativo};
            // A sum has 5, 6 or 8 places. The date and number are read at 6 and 7, so primo must
            // be written at 5 before them even when it is false.
            if (x.primo || !x.data.isEmpty())
                a.append(x.primo);
            if (!x.data.isEmpty()) {
                a.append(x.data);
                a.append(x.numero);
            }
            s.append(a);
        }
        QJsonObject o{{QStringLiteral("tabella"), r.tabella},
                      {QStringLiteral("chiave"), r.chiave},
                      {QStringLiteral("filtro"), condizioniJson(r.filtro)},
                      {QStringLiteral("somme"), s},
                      {QStringLiteral("causali"), r.causali},
                      {QStringLiteral("campo_causale"), r.campo_causale},
                      {QStringLiteral("testate"), r.testate},
                      {QStringLiteral("taglia"), r.taglia},
                      {QStringLiteral("solo"), r.solo}};
        // Left out when there are none, as come_scritto is when false; Da_testo reads a missing
        // key as just that.
        if (!r.chiavi.isEmpty())
            o.insert(QStringLiteral("chiavi"), QJsonArray::fromStringList(r.chiavi));
        rr.append(o);
    }
    QJsonObject o{{QStringLiteral("decimali"), d}, {QStringLiteral("rami"), rr}};
    if (come_scritto)
        o.insert(QStringLiteral("come_scritto"), true);
    return Testo_piano_righe(o);
}

// Checks the plan's form and column numbers, not whether its tables and fields exist, which shows
// when Somma opens them. After false, p may be partly filled.
bool Piano_somme_codici::Da_testo(const QString &testo, Piano_somme_codici &p)
{
    QJsonObject o;
    if (!Oggetto_piano_righe(testo, o))
        return false;
    p = {};
    for (const QJsonValue &v : o.value(QStringLiteral("decimali")).toArray())
        p.decimali.push_back(v.toInt());
    p.come_scritto = o.value(QStringLiteral("come_scritto")).toBool();
    if (p.decimali.size() > size_t(Colonne_sql_somme_codici))
        return false;
    for (const QJsonValue &v : o.value(QStringLiteral("rami")).toArray()) {
        const QJsonObject x = v.toObject();
        auto testo_di = [&x](const char *nome) { return x.value(QLatin1String(nome)).toString(); };
        Ramo_codici r;
        r.tabella = testo_di("tabella");
        r.chiave = testo_di("chiave");
        r.causali = testo_di("causali");
        r.campo_causale = testo_di("campo_causale");
        r.testate = testo_di("testate");
        r.taglia = x.value(QStringLiteral("taglia")).toBool();
        r.solo = testo_di("solo");
        for (const QJsonValue &k : x.value(QStringLiteral("chiavi")).toArray())
            r.chiavi << k.toString();
        if (!condizioniDa(x.value(QStringLiteral("filtro")), r.filtro))
            return false;
        for (const QJsonValue &sv : x.value(QStringLiteral("somme")).toArray()) {
            const QJsonArray a = sv.toArray();
            if (a.size() != 5 && a.size() != 6 && a.size() != 8)
                return false;
            Somma_codici s;
            s.colonna = a[0].toInt();
            s.campo = a[1].toString();
            s.meno = a[2].toString();
            s.negativo = a[4].toBool();
            s.primo = a.size() >= 6 && a[5].toBool();
            if (a.size() == 8) {
                s.data = a[6].toString();
                s.numero = a[7].toString();
            }
            // Columns index fixed arrays and the row's sums, so a number out of range refuses the
            // plan here.
            if (s.colonna < 0 || s.colonna >= Colonne_sql_somme_codici || !condizioniDa(a[3], s.se))
                return false;
            r.somme.push_back(std::move(s));
        }
        p.rami.push_back(std::move(r));
    }
    return true;
}

// Adds to r as it stands, so codes already in it go on growing, and after false it may hold the
// sums of part of the lines. The two failures caught become a message in errore; other exceptions
// pass on to the caller.
bool Leggi_somme_codici(const Piano_somme_codici &piano, const Lettura_somme_codici &l, Somme_per_codice &r,
                        QString &errore)
{
    SqlTableCall call;
    call.showDeleted = l.cancellati;
    call.progress = l.avanzamento;
    Righe_somme_codici righe(piano, call);
    try {
        righe.Somma_in(r);
        return true;
    } catch (const Errore_righe &e) {
        errore = QString::fromStdString(e.f.message);
    } catch (const TableError &e) {
        errore = QString::fromUtf8(e.what());
    }
    return false;
}

// Registers first, so that the function exists when a statement built with this text is run.
QString Sql_somme_codici(Parametri_sql &p, const Piano_somme_codici &piano)
{
    Registra_somme_codici();
    return QStringLiteral("SOMME_CODICI(") + p.Testo(piano.Testo()) + QLatin1Char(')');
}

void Registra_somme_codici()
{
    static std::once_flag una_volta;
    std::call_once(una_volta, [] {
        SqlTableFunction f;
        f.name = "SOMME_CODICI";
        f.columns.push_back({"CODICE", 'C', 20, 0});
        // The code and these sums are the columns whose number the constructor gives the base, and
        // the places Riempi fills. The order on column 0 is the one Ordina produces.
        for (int k = 1; k <= Colonne_sql_somme_codici; ++k)
            f.columns.push_back({"S" + std::to_string(k), 'N', 15, 3});
        f.order = {0};
        f.arguments = 1;
        f.open = Apri_piano_righe<Piano_somme_codici, Righe_somme_codici>;
        registerSqlTableFunction(std::move(f));
    });
}

} // namespace vorn
