/*
 * Joins dated invoice rows to articles, causals and customers, sums quantity, hectolitres and
 * amount per day, article group and customer group, and serves the result to SQL as the table
 * function SOMME_SELLOUT. A Piano_somme_sellout holds the table names, the status and the date
 * range; its JSON text is the function's one argument. Sql_somme_sellout registers the function
 * before writing the call. On the first row asked for, Righe_somme_sellout loads the three lookup
 * tables into memory, scans the invoices once and sorts the groups; after that each request
 * formats one row. The lookup tables, keys and sums refer to each other by position, so their
 * vectors must grow in step.
 */
#include "lib/statistiche/fatturati/somme_sellout.h"

#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/per_testo.h"
#include "lib/statistiche/piattaforma/righe_sommate.h"
#include "platform/table/table_files.h"

#include <QJsonObject>

#include <algorithm>
#include <map>
#include <mutex>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorn {

namespace {

// The cast to uint8_t matters where char is signed: a byte from 0x80 up would be negative there
// and pass for ASCII.
bool Ascii_sellout(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return uint8_t(c) < 0x80; });
}

// A text field as the dbf tables give it (trimmed, UTF-8).
std::string Testo_sellout(const char *rec, const DbfField &f)
{
    const std::string_view s = Testo_righe(rec, f);
    // Pure ASCII bytes are already valid UTF-8, so they are copied as they are and only other
    // texts go through sqlText.
    return Ascii_sellout(s) ? std::string(s) : sqlText(s);
}

// yyyymmdd of a date field, 0 when empty.
int Data_sellout(const char *rec, const DbfField &f)
{
    if (f.width < 8)
        return 0;
    int v = 0;
    for (size_t i = 0; i < 8; ++i) {
        // Unsigned subtraction lets one test catch everything that isn't a digit: a blank (32 -
        // 48) wraps round to a huge value, well above 9. One such byte makes the whole date 0,
        // which Somma drops.
        const unsigned c = unsigned(uint8_t(rec[f.offset + i])) - '0';
        if (c > 9)
            return 0;
        v = v * 10 + int(c);
    }
    return v;
}

// Drops trailing spaces, so that a status compares equal whether or not either side is padded. The
// result views the caller's bytes and lives no longer than they do.
std::string_view Senza_coda_sellout(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// A group: the day, the article's group, the customers' group.
struct Chiave_sellout
{
    // data is the day as yyyymmdd; articolo and cliente are positions in m_gruppi_articolo and
    // m_gruppi_cliente, not record numbers.
    uint32_t data = 0, articolo = 0, cliente = 0;
    bool operator==(const Chiave_sellout &) const = default;
};

struct Hash_chiave_sellout
{
    size_t operator()(const Chiave_sellout &k) const
    {
        return size_t(Misce_righe(Misce_righe(k.data, k.articolo), k.cliente));
    }
};

// The two-part customer code that joins an invoice row to the customer records.
struct Cliente_chiave_sellout
{
    double mmcc = 0, ssss = 0;
    bool operator==(const Cliente_chiave_sellout &) const = default;
};

struct Hash_cliente_sellout
{
    size_t operator()(const Cliente_chiave_sellout &k) const
    {
        // Adding 0.0 turns a negative zero into a positive one. The two compare equal but differ
        // in their bits, and equal keys must hash alike.
        return size_t(Misce_righe(Bit_righe(k.mmcc + 0.0), Bit_righe(k.ssss + 0.0)));
    }
};

// The article columns of a group: an own article's, or a status's competing ones.
struct Gruppo_articolo_sellout
{
    std::string statusc, articolo, descart, um;
    double imppunto = 0;
};

// Customer records that share both codes fall into one group, whatever their MMCC and SSSS.
struct Gruppo_cliente_sellout
{
    std::string partita_iva, codice_fiscale;
};

// The running totals of one group, credit rows already subtracted.
struct Somme_sellout
{
    double quantita = 0, ettolitri = 0, importo = 0;
    uint32_t punta = 0; // the customer record of the greatest PUNTA
};

// Ranks of texts as the program's ORDER BY sorts them (equal texts one rank).
template <class Minore, class Uguale> std::vector<uint32_t> Ranghi_sellout(size_t n, Minore minore, Uguale uguale)
{
    // Sorts the positions, then numbers them, moving on only when the text changes: A, B, B, C get
    // 0, 1, 1, 2. The two predicates must agree on what is equal. Sorting many rows then compares
    // integers instead of texts.
    std::vector<uint32_t> ordine(n), rango(n);
    std::iota(ordine.begin(), ordine.end(), 0u);
    std::sort(ordine.begin(), ordine.end(), minore);
    uint32_t r = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && !uguale(ordine[i - 1], ordine[i]))
            ++r;
        rango[ordine[i]] = r;
    }
    return rango;
}

// The row source behind SOMME_SELLOUT. The 12 given to the base class must agree with the cells
// Riempi fills and with the columns registered in Registra_somme_sellout.
class Righe_somme_sellout final : public Righe_sommate
{
public:
    Righe_somme_sellout(Piano_somme_sellout piano, const SqlTableCall &call)
        : Righe_sommate(call, 12, 1), m_piano(std::move(piano))
    {
    }

private:
    bool Prossima() override
    {
        // All the work waits for the first call. Ordina needs the finished sums, so it must follow
        // Somma.
        if (!m_pronto) {
            Somma();
            Ordina();
            m_pronto = true;
        }
        if (m_i >= m_ordine.size())
            return false;
        Riempi(m_ordine[m_i++]);
        return true;
    }

    // Gives the memory back by assigning empty containers. Once the sums have been made m_pronto
    // stays true, so a later Prossima finds m_ordine empty and ends.
    void Libera() override
    {
        m_articoli_codice = {};
        m_articoli = {};
        m_gruppi_articolo = {};
        m_causali = {};
        m_clienti_chiave = {};
        m_clienti_di = {};
        m_clienti = {};
        m_punte = {};
        m_gruppi_cliente = {};
        m_chiavi.Libera();
        m_somme = {};
        m_ordine = {};
    }

    void Apri_piano(Table &t, const QString &tabella)
    {
        // A bracketed name loses its brackets and gains the extension if it lacks it: [VENDITE]
        // becomes VENDITE.DBF, while [VENDITE.dbf] only loses the brackets. A name without
        // brackets goes to resolvePath with no extension added.
        QString nome = tabella.trimmed();
        if (nome.startsWith(QLatin1Char('[')) && nome.endsWith(QLatin1Char(']'))) {
            nome = nome.mid(1, nome.size() - 2);
            if (!nome.endsWith(QLatin1String(".DBF"), Qt::CaseInsensitive))
                nome += QStringLiteral(".DBF");
        }
        Apri(t, resolvePath(nome.toStdString()));
    }

    // The work tables: articles by code, causals by code, customers by key.
    void Carica()
    {
        // Copied into a string of its own because the view points into a temporary that dies at
        // the end of this statement.
        const std::string per(Senza_coda_sellout(m_piano.status_per.toStdString()));
        std::map<std::string, uint32_t> gruppi; // an article group's columns joined
        Table a;
        Apri_piano(a, m_piano.articoli);
        const DbfField &codice = Campo_righe(a, "CODICE"), &desc = Campo_righe(a, "DESCART"),
                       &status = Campo_righe(a, "STATUSC"), &um = Campo_righe(a, "UM"),
                       &imppunto = Campo_righe(a, "IMPPUNTO");
        Scorri(
            a,
            [&](const char *rec) {
                Gruppo_articolo_sellout g;
                g.statusc = Testo_sellout(rec, status);
                const double litri = fieldNumber(rec, imppunto);
                // Articles of the requested status keep their own columns. The others collapse
                // into one CONCORRENZA group per status, with unit N. and IMPPUNTO 0.
                if (Senza_coda_sellout(g.statusc) == per) {
                    g.articolo = Testo_sellout(rec, codice);
                    g.descart = Testo_sellout(rec, desc);
                    g.um = Testo_sellout(rec, um);
                    g.imppunto = litri;
                } else {
                    g.articolo = g.descart = "CONCORRENZA";
                    g.um = "N.";
                }
                // The separator keeps neighbouring columns from running together: "A" with "BC"
                // must not equal "AB" with "C". The bytes of IMPPUNTO close the key, so articles
                // that differ only there stay apart.
                std::string k = g.statusc + '\x1f' + g.articolo + '\x1f' + g.descart + '\x1f' + g.um + '\x1f';
                k.append(reinterpret_cast<const char *>(&g.imppunto), sizeof g.imppunto);
                const auto [it, nuovo] = gruppi.try_emplace(k, uint32_t(m_gruppi_articolo.size()));
                if (nuovo)
                    m_gruppi_articolo.push_back(std::move(g));
                // Keyed by the field's unconverted bytes, as Somma looks it up. A repeated code
                // adds an entry to the same list instead of replacing the first.
                const auto [c, primo] =
                    m_articoli_codice.try_emplace(std::string(Testo_righe(rec, codice)), uint32_t(m_articoli.size()));
                if (primo)
                    m_articoli.emplace_back();
                // The litres are kept per article record, not taken from the group: a competing
                // article's group shows 0, yet its hectolitres still need the real figure.
                m_articoli[c->second].push_back({it->second, litri});
            },
            false);

        Table c;
        Apri_piano(c, m_piano.causali);
        const DbfField &codice_c = Campo_righe(c, "CODICE"), &tipo = Campo_righe(c, "TIPO");
        Scorri(
            c,
            [&](const char *rec) {
                // True marks a causal of TIPO N, whose rows are subtracted. A code found on
                // several records keeps one flag for each.
                m_causali[fieldNumber(rec, codice_c) + 0.0].push_back(Testo_righe(rec, tipo) == "N");
            },
            false);

        std::map<std::pair<std::string, std::string>, uint32_t> gruppi_cliente;
        Table r;
        Apri_piano(r, m_piano.clienti);
        const DbfField &mmcc = Campo_righe(r, "MMCC"), &ssss = Campo_righe(r, "SSSS"),
                       &partita = Campo_righe(r, "COD_PARTIV"), &fiscale = Campo_righe(r, "COD_FISCAL"),
                       &punta = Campo_righe(r, "PUNTA");
        Scorri(
            r,
            [&](const char *rec) {
                std::pair<std::string, std::string> g{Testo_sellout(rec, partita), Testo_sellout(rec, fiscale)};
                const auto [it, nuovo] = gruppi_cliente.try_emplace(g, uint32_t(m_gruppi_cliente.size()));
                if (nuovo)
                    m_gruppi_cliente.push_back({g.first, g.second});
                const auto [k, primo] = m_clienti_chiave.try_emplace(
                    Cliente_chiave_sellout{fieldNumber(rec, mmcc) + 0.0, fieldNumber(rec, ssss) + 0.0},
                    uint32_t(m_clienti_di.size()));
                if (primo)
                    m_clienti_di.emplace_back();
                // The number stored is the position this record is about to take in m_clienti and
                // m_punte, so it must be read before the two pushes below.
                m_clienti_di[k->second].push_back(uint32_t(m_clienti.size()));
                m_clienti.push_back(it->second);
                m_punte.push_back(Testo_sellout(rec, punta));
            },
            false);
    }

    void Somma()
    {
        Carica();
        Table t;
        Apri_piano(t, m_piano.fatture);
        const DbfField &tipo = Campo_righe(t, "TIPO"), &data = Campo_righe(t, "DATA"),
                       &articolo = Campo_righe(t, "ARTICOLO"), &causale = Campo_righe(t, "CODCAUSA"),
                       &mmcc = Campo_righe(t, "MMCC"), &ssss = Campo_righe(t, "SSSS"), &qta = Campo_righe(t, "QTA"),
                       &impxfat = Campo_righe(t, "IMPXFAT");
        // The reservation follows the invoice count but stops at 1,048,576 keys, so a very large
        // table doesn't claim memory for every row in advance.
        m_chiavi.Riserva(std::min<size_t>(t.RecCount(), size_t(1) << 20));
        Scorri(t, [&](const char *rec) {
            if (Testo_righe(rec, tipo) != "A")
                return;
            const int d = Data_sellout(rec, data);
            // Both ends of the range are included; yyyymmdd integers compare in calendar order. An
            // empty or malformed date is dropped even when the range starts at 0.
            if (d == 0 || d < m_piano.da || d > m_piano.a)
                return;
            // From here on the lookups act as inner joins: a row whose article, causal or customer
            // isn't found adds nothing.
            const auto a = m_articoli_codice.find(Testo_righe(rec, articolo));
            if (a == m_articoli_codice.end())
                return;
            const auto c = m_causali.find(fieldNumber(rec, causale) + 0.0);
            if (c == m_causali.end())
                return;
            const auto r = m_clienti_chiave.find({fieldNumber(rec, mmcc) + 0.0, fieldNumber(rec, ssss) + 0.0});
            if (r == m_clienti_chiave.end())
                return;
            const double q = fieldNumber(rec, qta), imp = fieldNumber(rec, impxfat);
            // Repeated codes multiply the row as an SQL join would: two article records, one
            // causal and three customer records make six additions.
            for (const auto &[gruppo, litri] : m_articoli[a->second])
                for (const bool nota : c->second)
                    for (const uint32_t cliente : m_clienti_di[r->second]) {
                        bool nuovo = false;
                        const uint32_t id =
                            m_chiavi.Trova(Chiave_sellout{uint32_t(d), gruppo, m_clienti[cliente]}, nuovo);
                        // A new key takes the next number, so its sums are appended at that same
                        // position; its first customer record starts as the one with the greatest
                        // PUNTA.
                        if (nuovo)
                            m_somme.push_back({0, 0, 0, cliente});
                        Somme_sellout &s = m_somme[id];
                        // Under a credit causal 10 pieces worth 50 count as -10 and -50; a
                        // quantity already negative turns positive.
                        const double segnata = nota ? -q : q;
                        s.quantita += segnata;
                        // Litres to hectolitres: 200 pieces of 0.5 litres give 200 * 0.5 * 0.01 =
                        // 1.
                        s.ettolitri += q == 0 ? 0 : segnata * litri * 0.01;
                        s.importo += nota ? -imp : imp;
                        // Compared in SQL text order, as MAX would; on equal texts the earlier
                        // record stays.
                        if (!nuovo && sqlCompareText(m_punte[cliente], m_punte[s.punta]) > 0)
                            s.punta = cliente;
                    }
        });
    }

    void Ordina()
    {
        const auto &ga = m_gruppi_articolo;
        const auto &gc = m_gruppi_cliente;
        const std::vector<uint32_t> status = Ranghi_sellout(
            ga.size(), [&](uint32_t x, uint32_t y) { return sqlCompareText(ga[x].statusc, ga[y].statusc) < 0; },
            [&](uint32_t x, uint32_t y) { return sqlCompareText(ga[x].statusc, ga[y].statusc) == 0; });
        const std::vector<uint32_t> codice = Ranghi_sellout(
            ga.size(), [&](uint32_t x, uint32_t y) { return sqlCompareText(ga[x].articolo, ga[y].articolo) < 0; },
            [&](uint32_t x, uint32_t y) { return sqlCompareText(ga[x].articolo, ga[y].articolo) == 0; });
        // VAT number first, tax code only to break a tie.
        const auto cliente = [&](uint32_t x, uint32_t y) {
            const int c = sqlCompareText(gc[x].partita_iva, gc[y].partita_iva);
            return c != 0 ? c : sqlCompareText(gc[x].codice_fiscale, gc[y].codice_fiscale);
        };
        const std::vector<uint32_t> clienti = Ranghi_sellout(
            gc.size(), [&](uint32_t x, uint32_t y) { return cliente(x, y) < 0; },
            [&](uint32_t x, uint32_t y) { return cliente(x, y) == 0; });
        // HAVING SUM(quantity)<>0.
        for (uint32_t i = 0; i < m_chiavi.Numero(); ++i)
            if (m_somme[i].quantita != 0)
                m_ordine.push_back(i);
        // No key is added after this point; the sort and Riempi only read them by number.
        m_chiavi.Chiudi();
        // Rows come out by status, day, customer and article code. The closing comparison of group
        // numbers makes the order repeatable, since std::sort may otherwise swap equal rows.
        std::sort(m_ordine.begin(), m_ordine.end(), [&](uint32_t x, uint32_t y) {
            const Chiave_sellout &a = m_chiavi[x], &b = m_chiavi[y];
            if (status[a.articolo] != status[b.articolo])
                return status[a.articolo] < status[b.articolo];
            if (a.data != b.data)
                return a.data < b.data;
            if (clienti[a.cliente] != clienti[b.cliente])
                return clienti[a.cliente] < clienti[b.cliente];
            if (codice[a.articolo] != codice[b.articolo])
                return codice[a.articolo] < codice[b.articolo];
            return x < y;
        });
    }

    void Riempi(uint32_t id)
    {
        const Chiave_sellout &k = m_chiavi[id];
        const Somme_sellout &s = m_somme[id];
        const Gruppo_articolo_sellout &a = m_gruppi_articolo[k.articolo];
        const Gruppo_cliente_sellout &c = m_gruppi_cliente[k.cliente];
        std::string iso = "0000-00-00";
        // Writes the digits from the right, stepping over the dashes: 20240315 puts 5 and 1 in the
        // last two places and ends as 2024-03-15.
        for (uint32_t d = k.data, i = 10; i-- > 0;)
            if (iso[i] != '-') {
                iso[i] = char('0' + d % 10);
                d /= 10;
            }
        m_riga[0] = SqlValue::text(std::move(iso));
        m_riga[1] = SqlValue::text(a.statusc);
        m_riga[2] = SqlValue::text(c.partita_iva);
        m_riga[3] = SqlValue::text(c.codice_fiscale);
        m_riga[4] = SqlValue::text(a.articolo);
        m_riga[5] = SqlValue::text(a.descart);
        m_riga[6] = SqlValue::text(a.um);
        m_riga[7] = SqlValue::real(Come_campo(a.imppunto));
        m_riga[8] = SqlValue::real(Come_campo(s.quantita));
        m_riga[9] = SqlValue::real(Come_campo(s.ettolitri));
        m_riga[10] = SqlValue::real(Come_campo(s.importo));
        m_riga[11] = SqlValue::text(m_punte[s.punta]);
    }

    // A number as a field N 20.4 keeps it (the work table's rows read back).
    double Come_campo(double x)
    {
        // Writing the number and reading it back leaves four decimals, so 1.23456 comes out as
        // 1.2346. The group filter in Ordina has already run on the unrounded sum.
        putNumber(m_campo_numero.data(), m_numero, x);
        return fieldNumber(m_campo_numero.data(), m_numero);
    }

    Piano_somme_sellout m_piano;
    const DbfField m_numero{"N", 'N', 20, 4, 0};
    // Scratch space for Come_campo, reused for each number; its 20 characters must match the width
    // of m_numero.
    std::string m_campo_numero = std::string(20, ' ');
    bool m_pronto = false;
    size_t m_i = 0;
    // Articles: by code (its bytes) their groups with their litres.
    Per_testo<uint32_t> m_articoli_codice;
    std::vector<std::vector<std::pair<uint32_t, double>>> m_articoli;
    std::vector<Gruppo_articolo_sellout> m_gruppi_articolo;
    // Causals: by code whether each record is a credit one.
    std::unordered_map<double, std::vector<bool>> m_causali;
    // Customers: by key their records; a record's group and PUNTA.
    std::unordered_map<Cliente_chiave_sellout, uint32_t, Hash_cliente_sellout> m_clienti_chiave;
    std::vector<std::vector<uint32_t>> m_clienti_di;
    // By customer record, the number of its group; m_punte runs parallel to it.
    std::vector<uint32_t> m_clienti;
    std::vector<std::string> m_punte;
    std::vector<Gruppo_cliente_sellout> m_gruppi_cliente;
    // The groups by number, their sums, the rows' order.
    Chiavi_righe<Chiave_sellout, Hash_chiave_sellout> m_chiavi;
    std::vector<Somme_sellout> m_somme;
    // Numbers of the groups whose quantity isn't zero, in output order; m_i walks along it.
    std::vector<uint32_t> m_ordine;
};

} // namespace

QString Piano_somme_sellout::Testo() const
{
    // The key names must match those Da_testo reads.
    return Testo_piano_righe(QJsonObject{{QStringLiteral("fatture"), fatture},
                                         {QStringLiteral("articoli"), articoli},
                                         {QStringLiteral("causali"), causali},
                                         {QStringLiteral("clienti"), clienti},
                                         {QStringLiteral("per"), status_per},
                                         {QStringLiteral("da"), da},
                                         {QStringLiteral("a"), a}});
}

bool Piano_somme_sellout::Da_testo(const QString &testo, Piano_somme_sellout &p)
{
    QJsonObject o;
    if (!Oggetto_piano_righe(testo, o))
        return false;
    // The plan is cleared only once the text has parsed; on unreadable text p keeps its former
    // content.
    p = {};
    p.fatture = o.value(QStringLiteral("fatture")).toString();
    p.articoli = o.value(QStringLiteral("articoli")).toString();
    p.causali = o.value(QStringLiteral("causali")).toString();
    p.clienti = o.value(QStringLiteral("clienti")).toString();
    p.status_per = o.value(QStringLiteral("per")).toString();
    // A missing bound reads as 0. With a at 0 every valid date lies past the end, so the plan
    // yields no rows.
    p.da = o.value(QStringLiteral("da")).toInt();
    p.a = o.value(QStringLiteral("a")).toInt();
    // The four table names are required; an empty status is accepted.
    return !p.fatture.isEmpty() && !p.articoli.isEmpty() && !p.causali.isEmpty() && !p.clienti.isEmpty();
}

QString Sql_somme_sellout(Parametri_sql &p, const Piano_somme_sellout &piano)
{
    // Registration comes first so that the function's name is known by the time the statement
    // runs.
    Registra_somme_sellout();
    return QStringLiteral("SOMME_SELLOUT(") + p.Testo(piano.Testo()) + QLatin1Char(')');
}

void Registra_somme_sellout()
{
    static std::once_flag una_volta;
    // Runs the registration a single time, even when several threads ask for it together.
    std::call_once(una_volta, [] {
        SqlTableFunction f;
        f.name = "SOMME_SELLOUT";
        // The texts typed by their values, as the grouped statement's are.
        f.columns = {{"DATA", 'D', 8, 0},       {"STATUSC", '?', 0, 0},   {"COD_PARTIV", '?', 0, 0},
                     {"COD_FISCAL", '?', 0, 0}, {"ARTICOLO", '?', 0, 0},  {"DESCART", '?', 0, 0},
                     {"UM", '?', 0, 0},         {"IMPPUNTO", 'N', 20, 4}, {"QTAPER", 'N', 20, 4},
                     {"QTAHL", 'N', 20, 4},     {"IMPPER", 'N', 20, 4},   {"PUNTACLI", '?', 0, 0}};
        f.arguments = 1;
        // Ties the plan type to the row class that carries it out.
        f.open = Apri_piano_righe<Piano_somme_sellout, Righe_somme_sellout>;
        registerSqlTableFunction(std::move(f));
    });
}

} // namespace vorn
