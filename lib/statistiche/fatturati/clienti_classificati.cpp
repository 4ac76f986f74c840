// The customer classification read straight from the tables (see
// classificazione_clienti.h): CLASSIFICA_CLIENTI, the classified rows
// with the result file written once; CONTEGGI_CLASSIFICAZIONE, the count
// by region over that file. Both are plans over the summing cursor
// (righe_sommate.h): its rules for paths, deleted records, progress, Esc.

#include "lib/statistiche/fatturati/classificazione_clienti.h"

#include "lib/statistiche/piattaforma/righe_sommate.h"
#include "lib/statistiche/piattaforma/somme_fonti.h"
#include "platform/table/codepage.h"
#include "platform/table/collation.h"

#include <QDir>
#include <QJsonArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace vorn {

namespace {

// The customer's fields read, as the rows' first columns name them.
struct Campo_classificati
{
    const char *campo, *colonna;
    char tipo;
    int larghezza;
};

// The order here is load-bearing: it fixes the cursor's columns, the places in m_riga, the fields
// of the written DBF and the indices of the enum below. An entry added in the middle shifts all
// four, so the enum has to move with it. The N entries travel as numbers in numeri, the others as
// text in testi.
const Campo_classificati kCampiClassificati[] = {
    {"MMCC", "MMCC", 'N', 4},        {"SSSS", "SSSS", 'N', 4},        {"RAG_SOC", "C_RAG", 'C', 30},
    {"INDIRIZZO", "C_IND", 'C', 40}, {"CAP", "C_CAP", 'C', 5},        {"LOCALITA", "C_LOC", 'C', 30},
    {"PROVINCIA", "C_PRO", 'C', 2},  {"TELEFONO", "C_TEL", 'C', 20},  {"TELUFF", "C_UFF", 'C', 20},
    {"TELEFAX", "C_FAX", 'C', 20},   {"CELLULARE", "C_CEL", 'C', 20}, {"EMAIL", "C_EMA", 'C', 60},
    {"COD_AGE", "C_AGE", 'N', 4},    {"COD_REG", "C_REG", 'N', 4},    {"STATUS", "C_STA", 'C', 2},
    {"COD_ZON", "C_ZON", 'N', 4},    {"GRUPPO", "C_GRU", 'C', 12},    {"CATEGORIA", "C_CAT", 'C', 2},
    {"DE_AGG1", "C_DA1", 'C', 30},   {"DE_AGG2", "C_DA2", 'C', 30},
};
constexpr size_t kNumeroCampiClassificati = std::size(kCampiClassificati);
// Their places in kCampiClassificati.
enum : size_t {
    kClaMmcc = 0,
    kClaSsss = 1,
    kClaRag = 2,
    kClaCap = 4,
    kClaPro = 6,
    kClaAge = 12,
    kClaReg = 13,
    kClaSta = 14,
    kClaZon = 15,
    kClaGru = 16,
    kClaCat = 17
};

// The order must match what Prossima puts in m_riga: the 20 table fields at 0 to 19, ANNOSEL at
// 20, the three states at 21 to 23, D_CAT at 24 and GR1 at 25.
std::vector<SqlColumn> Colonne_classificati()
{
    std::vector<SqlColumn> c;
    for (const Campo_classificati &f : kCampiClassificati)
        c.push_back({f.colonna, f.tipo, f.larghezza, 0});
    c.push_back({"ANNOSEL", 'N', 11, 0});
    for (const char *s : {"C_ST1", "C_ST2", "C_ST3"})
        c.push_back({s, '?', 0, 0});
    c.push_back({"D_CAT", '?', 0, 0});
    c.push_back({"GR1", 'N', 11, 0}); // the list's group: none
    return c;
}

// The plan: the request's tables and choices.
struct Piano_classificati
{
    // The first three are paths of tables, while fatture holds the text of another plan, the one
    // Leggi opens to learn who has turnover.
    QString clienti, contatti, tipostat, fatture;
    QString risultato; // the file written, "" none
    bool fatturano = true, non_fatturano = true, contatti_scelti = true;
    QString status, gruppo, categoria, provincia, dacap, acap;
    int regione = 0, zona = 0, agente = 0;
    bool escludi_status = false, escludi_categoria = false;
    QStringList province;

    QString Testo() const
    {
        QJsonObject o;
        o[QStringLiteral("clienti")] = clienti;
        o[QStringLiteral("contatti")] = contatti;
        o[QStringLiteral("tipostat")] = tipostat;
        o[QStringLiteral("fatture")] = fatture;
        o[QStringLiteral("risultato")] = risultato;
        // The three choices packed as bits 1, 2 and 4, as Da_testo unpacks them: turnover and
        // contacts without the middle one give 1 | 4 = 5.
        o[QStringLiteral("stati")] = int(fatturano) | int(non_fatturano) << 1 | int(contatti_scelti) << 2;
        o[QStringLiteral("status")] = status;
        o[QStringLiteral("gruppo")] = gruppo;
        o[QStringLiteral("categoria")] = categoria;
        o[QStringLiteral("provincia")] = provincia;
        o[QStringLiteral("dacap")] = dacap;
        o[QStringLiteral("acap")] = acap;
        o[QStringLiteral("regione")] = regione;
        o[QStringLiteral("zona")] = zona;
        o[QStringLiteral("agente")] = agente;
        o[QStringLiteral("escludi")] = int(escludi_status) | int(escludi_categoria) << 1;
        o[QStringLiteral("province")] = QJsonArray::fromStringList(province);
        return Testo_piano_righe(o);
    }
    // The reverse of Testo, key for key, so a key added on one side needs its twin on the other.
    // Only "clienti" is required; any other absent key reads as an empty text, 0 or false, which
    // replaces the member's default. The provinces are appended, so p has to arrive with an empty
    // list.
    static bool Da_testo(const QString &testo, Piano_classificati &p)
    {
        QJsonObject o;
        if (!Oggetto_piano_righe(testo, o) || !o.contains(QStringLiteral("clienti")))
            return false;
        p.clienti = o[QStringLiteral("clienti")].toString();
        p.contatti = o[QStringLiteral("contatti")].toString();
        p.tipostat = o[QStringLiteral("tipostat")].toString();
        p.fatture = o[QStringLiteral("fatture")].toString();
        p.risultato = o[QStringLiteral("risultato")].toString();
        const int stati = o[QStringLiteral("stati")].toInt();
        p.fatturano = stati & 1;
        p.non_fatturano = stati & 2;
        p.contatti_scelti = stati & 4;
        p.status = o[QStringLiteral("status")].toString();
        p.gruppo = o[QStringLiteral("gruppo")].toString();
        p.categoria = o[QStringLiteral("categoria")].toString();
        p.provincia = o[QStringLiteral("provincia")].toString();
        p.dacap = o[QStringLiteral("dacap")].toString();
        p.acap = o[QStringLiteral("acap")].toString();
        p.regione = o[QStringLiteral("regione")].toInt();
        p.zona = o[QStringLiteral("zona")].toInt();
        p.agente = o[QStringLiteral("agente")].toInt();
        const int escludi = o[QStringLiteral("escludi")].toInt();
        p.escludi_status = escludi & 1;
        p.escludi_categoria = escludi & 2;
        for (const QJsonValue &v : o[QStringLiteral("province")].toArray())
            p.province << v.toString();
        return true;
    }
};

// One selected customer of an area.
struct Cliente_classificati
{
    std::string testi;                                          // the text fields' UTF-8, one after the other
    std::array<uint32_t, kNumeroCampiClassificati + 1> inizi{}; // field k: [inizi[k], inizi[k + 1])
    std::array<double, kNumeroCampiClassificati> numeri{};      // per field (texts: 0)
    std::string chiave;                                         // UPPER(C_RAG)
    bool chiave_ascii = true;                                   // no byte of it from 0x80 on
    int area = 1;
    uint32_t ordine = 0;  // of arrival
    bool ascii = true;    // every text below 0x80: its bytes those of the file
    bool fattura = false; // of the company's area, with turnover

    // A numeric field adds nothing to testi, so its two bounds are equal and the view is empty.
    // The view points into testi and lasts only until that string is changed or moved.
    std::string_view Testo(size_t k) const { return std::string_view(testi).substr(inizi[k], inizi[k + 1] - inizi[k]); }
};

// A text field's bytes without the trailing blanks, eight at a time first.
std::string_view Testo_classificati(const char *rec, const DbfField &f)
{
    size_t n = f.width;
    const char *p = rec + f.offset;
    // With "ROSSI" in a field of 30 the length goes 30, 22, 14, 6 in steps of eight, then the byte
    // loop takes it to 5. The last loop also drops NUL bytes, which stop this one.
    while (n >= 8 && std::memcmp(p + n - 8, "        ", 8) == 0)
        n -= 8;
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    return {p, n};
}

bool Ascii_classificati(std::string_view s)
{
    // The cast matters where char is signed: a byte such as 0xE0 would be negative there and pass
    // as below 0x80. An empty text counts as ASCII.
    return std::all_of(s.begin(), s.end(), [](char c) { return uint8_t(c) < 0x80; });
}

// The names' order as the XB collation gives it: two plain ASCII names
// (never ending in a blank) by the weights of their first bytes apart.
int Confronta_chiavi_classificati(const Cliente_classificati &x, const Cliente_classificati &y)
{
    // Leggi sorts with this over mixed pairs, so both ways of comparing must rank names alike, or
    // std::sort would lack one consistent order.
    if (!x.chiave_ascii || !y.chiave_ascii)
        return sqlCompareText(x.chiave, y.chiave);
    const size_t n = std::min(x.chiave.size(), y.chiave.size());
    if (const int c = collateCompare(x.chiave.data(), y.chiave.data(), n); c != 0)
        return c;
    // The common part is equal here, so the shorter name goes first: "ROSSI" before "ROSSI SRL".
    return x.chiave.size() < y.chiave.size() ? -1 : (x.chiave.size() > y.chiave.size() ? 1 : 0);
}

// The customer conditions of the chain's statement, each as the dialect
// compares (text columns by the XB collation, UPPER as it computes it).
struct Filtro_classificati
{
    // The texts are converted once here, not for each record. A status or category lands either in
    // the wanted or in the excluded member, never in both, and an empty member means no condition
    // in Prende.
    explicit Filtro_classificati(const Piano_classificati &p)
    {
        auto t = [](const QString &s) { return s.toStdString(); };
        if (!p.escludi_status)
            status = t(p.status);
        else
            non_status = t(p.status);
        if (!p.escludi_categoria)
            categoria = t(p.categoria);
        else
            non_categoria = t(p.categoria);
        gruppo = t(p.gruppo);
        provincia = t(p.provincia);
        // The postcode range counts only with both ends given; with one of them empty, dacap stays
        // empty and Prende skips the test.
        if (!p.dacap.isEmpty() && !p.acap.isEmpty()) {
            dacap = t(p.dacap);
            acap = t(p.acap);
        }
        regione = p.regione;
        zona = p.zona;
        agente = p.agente;
        for (const QString &v : p.province)
            province.push_back(t(v));
    }

    // The conditions are joined by AND, and the first one that fails ends the test. It reads x
    // through Testo, so the bounds in inizi must be filled in before the call.
    bool Prende(const Cliente_classificati &x) const
    {
        auto uguale = [](std::string_view a, std::string_view b) { return sqlCompareText(a, b) == 0; };
        const auto &n = x.numeri;
        auto v = [&x](size_t k) { return x.Testo(k); };
        // A customer needs both code parts above zero, whatever the other choices are.
        if (!(n[kClaMmcc] > 0 && n[kClaSsss] > 0))
            return false;
        if (!status.empty() && !uguale(v(kClaSta), status))
            return false;
        // Only the field is upper-cased; the plan's value is compared as it stands. The province
        // test below works the same way.
        if (!gruppo.empty() && !uguale(sqlUpper(v(kClaGru)), gruppo))
            return false;
        if (regione > 0 && n[kClaReg] != regione)
            return false;
        if (!categoria.empty() && !uguale(v(kClaCat), categoria))
            return false;
        if (zona > 0 && n[kClaZon] != zona)
            return false;
        if (!provincia.empty() && !uguale(sqlUpper(v(kClaPro)), provincia))
            return false;
        // Both ends are included and the comparison is of texts: from 20100 to 20199 takes 20100,
        // 20150 and 20199.
        if (!dacap.empty() && (sqlCompareText(v(kClaCap), dacap) < 0 || sqlCompareText(v(kClaCap), acap) > 0))
            return false;
        if (!non_status.empty() && uguale(v(kClaSta), non_status))
            return false;
        if (!non_categoria.empty() && uguale(v(kClaCat), non_categoria))
            return false;
        if (agente > 0 && n[kClaAge] != agente)
            return false;
        // The list is an OR within the AND: one matching province is enough, and an empty list
        // sets no condition.
        if (!province.empty()) {
            const std::string u = sqlUpper(v(kClaPro));
            if (std::none_of(province.begin(), province.end(), [&](const std::string &x) { return uguale(u, x); }))
                return false;
        }
        return true;
    }

    std::string status, non_status, categoria, non_categoria, gruppo, provincia, dacap, acap;
    int regione = 0, zona = 0, agente = 0;
    std::vector<std::string> province;
};

// The standard library has no hash for a pair, so the set of customers with turnover needs this
// one. The key is the pair MMCC, SSSS as doubles.
struct Hash_conto_classificati
{
    size_t operator()(const std::pair<double, double> &k) const
    {
        return size_t(Misce_righe(Bit_righe(k.first), Bit_righe(k.second)));
    }
};

// The first request for a row does all the work: Leggi collects, filters, sorts and joins, Scrivi
// puts the result in the file, and from then on rows are handed out from memory. m_uscita holds no
// data of its own, only places in m_clienti and m_descrizioni, so neither vector may be reordered
// once it is filled.
class Righe_classificati final : public Righe_sommate
{
public:
    Righe_classificati(Piano_classificati piano, const SqlTableCall &call)
        : Righe_sommate(call, kNumeroCampiClassificati + 6, 3), m_piano(std::move(piano)), m_chiamata(call)
    {
    }

private:
    bool Prossima() override
    {
        // The file is complete before the first row goes out, and it is written even when there
        // are no rows. m_letto is set only after both steps, so it stays false if one of them
        // throws.
        if (!m_letto) {
            Leggi();
            if (!m_piano.risultato.isEmpty())
                Scrivi(m_piano.risultato.toStdString());
            m_letto = true;
        }
        if (m_i >= m_uscita.size())
            return false;
        // The same customer can come up in several consecutive rows, one for each description of
        // its category; d is -1 when there is none.
        const auto [c, d] = m_uscita[m_i++];
        const Cliente_classificati &x = m_clienti[c];
        // The values set in place: a text's room kept from row to row.
        for (size_t k = 0; k < kNumeroCampiClassificati; ++k) {
            SqlValue &v = m_riga[k];
            if (kCampiClassificati[k].tipo == 'N') {
                v.type = SqlValue::Real;
                v.r = x.numeri[k];
            } else {
                v.type = SqlValue::Text;
                v.s.assign(x.Testo(k));
            }
        }
        const bool fattura = Fattura(x);
        // ANNOSEL and the three states, of which exactly one is 1: a company customer with
        // turnover gives 1,1,0,0, one without gives 1,0,1,0, a contact gives 2,0,0,1.
        const int64_t numeri[] = {x.area, x.area == 1 && fattura, x.area == 1 && !fattura, x.area == 2};
        for (size_t k = 0; k < 4; ++k) {
            SqlValue &v = m_riga[kNumeroCampiClassificati + k];
            v.type = SqlValue::Integer;
            v.i = numeri[k];
        }
        // As the file gives it back: the blank of no category trimmed.
        SqlValue &descrizione = m_riga[kNumeroCampiClassificati + 4];
        descrizione.type = SqlValue::Text;
        descrizione.s.assign(d < 0 ? std::string_view() : std::string_view(m_descrizioni[size_t(d)]));
        m_riga[kNumeroCampiClassificati + 5].type = SqlValue::Integer;
        m_riga[kNumeroCampiClassificati + 5].i = 1;
        return true;
    }

    void Libera() override
    {
        Lascia_righe(m_clienti);
        Lascia_righe(m_uscita);
        Lascia_righe(m_fatturano);
        Lascia_righe(m_categorie);
        Lascia_righe(m_descrizioni);
    }

    void Leggi()
    {
        const int scelti = int(m_piano.fatturano) + int(m_piano.non_fatturano) + int(m_piano.contatti_scelti);
        // Choosing none of the three kinds means the same as choosing all of them: with a count of
        // 0 or 3 nothing is filtered by turnover.
        const bool filtra = scelti == 1 || scelti == 2;
        // The turnover: the keys of the counted invoices.
        Piano_somme_fonti somme;
        if (!Piano_somme_fonti::Da_testo(m_piano.fatture, somme))
            Fallisci_righe(SqlConnection::ErrorKind::Statement, "Piano del fatturato non valido");
        // The inner cursor gets a copy of this call, with its own arguments and a scaled progress,
        // so the outer call stays as it was.
        SqlTableCall chiamata = m_chiamata;
        chiamata.arguments = {SqlValue::text(m_piano.fatture.toStdString()), SqlValue::integer(0),
                              SqlValue::integer(0)};
        // Its progress the first of three parts, the areas' customers the others.
        if (m_chiamata.progress)
            chiamata.progress = [p = m_chiamata.progress](int pct) { return p(pct / 3); };
        std::unique_ptr<SqlTableRows> fatture = Apri_somme_fonti(std::move(somme), chiamata);
        SqlTableFailure errore;
        // Columns 1 and 2 of the turnover rows are the customer's code parts. They are kept as
        // doubles because Clienti looks them up with the doubles of fieldNumber, and the set
        // absorbs repeated customers.
        while (fatture->next(errore))
            m_fatturano.insert({fatture->value(1).toDouble(), fatture->value(2).toDouble()});
        // The loop ends in the same way at the last row and on a failure; only the message tells
        // them apart. Without this test a broken read would pass customers off as having no
        // turnover.
        if (!errore.message.empty())
            throw Errore_righe{errore};
        fatture.reset();
        Categorie();
        const Filtro_classificati filtro(m_piano);
        // With contacts as the only choice this scan still runs, but the turnover test in Clienti
        // rejects each row, as both of its flags are false. Contacts are never tested for
        // turnover, hence the false in the second call.
        Clienti(m_piano.clienti, 1, filtro, filtra);
        if (!m_piano.contatti.isEmpty() && (!filtra || m_piano.contatti_scelti))
            Clienti(m_piano.contatti, 2, filtro, false);
        // ORDER BY UPPER(C_RAG),MMCC,SSSS,ANNOSEL, the name by the XB collation.
        std::vector<uint32_t> ordine(m_clienti.size());
        // Places are sorted instead of the customers themselves, which are large to move and whose
        // positions m_uscita refers to.
        for (uint32_t i = 0; i < ordine.size(); ++i)
            ordine[i] = i;
        std::sort(ordine.begin(), ordine.end(), [this](uint32_t a, uint32_t b) {
            const Cliente_classificati &x = m_clienti[a], &y = m_clienti[b];
            if (const int c = Confronta_chiavi_classificati(x, y); c != 0)
                return c < 0;
            for (size_t k : {kClaMmcc, kClaSsss})
                if (x.numeri[k] != y.numeri[k])
                    return x.numeri[k] < y.numeri[k];
            if (x.area != y.area)
                return x.area < y.area;
            // std::sort does not keep equal elements in order; the order of arrival settles ties,
            // so the same tables always give the same rows.
            return x.ordine < y.ordine;
        });
        // DISTINCT within an area: an equal row lies among those of its sort key.
        auto pari = [](const Cliente_classificati &x, const Cliente_classificati &y) {
            // These are the sort keys without the order of arrival, so rows that match here are
            // neighbours after the sort. The area is part of it: a contact equal to a company
            // customer is not a duplicate.
            return Confronta_chiavi_classificati(x, y) == 0 && x.area == y.area &&
                   x.numeri[kClaMmcc] == y.numeri[kClaMmcc] && x.numeri[kClaSsss] == y.numeri[kClaSsss];
        };
        auto uguali = [](const Cliente_classificati &x, const Cliente_classificati &y) {
            for (size_t k = 0; k < kNumeroCampiClassificati; ++k)
                if (x.numeri[k] != y.numeri[k] || sqlCompareText(x.Testo(k), y.Testo(k)) != 0)
                    return false;
            return true;
        };
        m_uscita.reserve(ordine.size());
        // inizio is the first place of the current run of equal keys, and each row is compared
        // only with the earlier ones of its run. If places 4, 5 and 6 share a key and 5 equals 4,
        // then 5 is dropped, while 6 is checked against 4 and 5 and stays if it differs from both.
        for (size_t i = 0, inizio = 0; i < ordine.size(); ++i) {
            const Cliente_classificati &x = m_clienti[ordine[i]];
            if (i > 0 && !pari(m_clienti[ordine[inizio]], x))
                inizio = i;
            bool doppio = false;
            for (size_t j = inizio; j < i && !doppio; ++j)
                doppio = uguali(m_clienti[ordine[j]], x);
            if (doppio)
                continue;
            // This works as a left join: a category with descriptions 3 and 7 gives two rows for
            // the customer, an unknown one gives a single row with -1. The code is upper-cased
            // because Categorie stores its keys that way.
            const auto it = m_categorie.find(sqlUpper(x.Testo(kClaCat)));
            if (it == m_categorie.end()) {
                m_uscita.emplace_back(ordine[i], -1);
                continue;
            }
            for (int d : it->second)
                m_uscita.emplace_back(ordine[i], d);
        }
    }

    // A description's text in the file's code page.
    static std::string_view Oem_classificati(std::string_view utf8, std::string &oem)
    {
        // The result points either at the input or at the caller's buffer, so it has to be used or
        // copied before the next call with the same buffer.
        if (Ascii_classificati(utf8))
            return utf8;
        oem = toOem(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
        return oem;
    }

    // The file of the rows, once, whole: the fields as SELECT ... INTO
    // types them (the states numbers only when there is a row, D_CAT as
    // wide as its longest text), the records in the rows' order.
    void Scrivi(const std::filesystem::path &p)
    {
        // This check stands before the try block on purpose: the handler there deletes the path,
        // and a refused path must not be touched at all.
        if (m_chiamata.allowed && !m_chiamata.allowed(p))
            Fallisci_righe(SqlConnection::ErrorKind::Refused,
                           "Istruzione non ammessa: percorso esterno alle aree dati (" + p.string() + ").");
        // The fields are later reached by place: campi[k] for the customer's fields, then from n =
        // 20 ANNOSEL, the three states and D_CAT at n + 4. The definitions must keep this order.
        std::vector<DbfFieldDef> defs;
        for (const Campo_classificati &c : kCampiClassificati)
            defs.push_back({c.colonna, c.tipo, c.larghezza, 0});
        defs.push_back({"ANNOSEL", 'N', 11, 0});
        for (const char *c : {"C_ST1", "C_ST2", "C_ST3"})
            defs.push_back(m_uscita.empty() ? DbfFieldDef{c, 'C', 1, 0} : DbfFieldDef{c, 'N', 20, 4});
        size_t larga = 1;
        for (const auto &[c, d] : m_uscita)
            if (d >= 0) {
                // Characters are counted, not bytes: UTF-8 continuation bytes, those of the form
                // 10xxxxxx, are left out. "CAFFÈ" has 6 bytes and counts as 5. The width is at
                // least 1, even without descriptions, and at most 1000.
                const std::string &t = m_descrizioni[size_t(d)];
                larga = std::max<size_t>(larga, size_t(std::count_if(t.begin(), t.end(), [](char b) {
                                             return (uint8_t(b) & 0xC0) != 0x80;
                                         })));
            }
        defs.push_back({"D_CAT", 'C', int(std::min<size_t>(larga, 1000)), 0});
        try {
            DbfFile::create(p, defs);
            DbfFile file;
            DbfFile::OpenOptions o;
            o.exclusive = true;
            file.open(p, o);
            const std::vector<DbfField> &campi = file.fields();
            std::vector<char> buf(file.recordLength());
            std::vector<std::string> descrizioni;
            std::string oem;
            // Many customers share a description, so each is converted once. emplace_back copies
            // the text, which lets the one buffer serve all of them.
            for (const std::string &d : m_descrizioni)
                descrizioni.emplace_back(Oem_classificati(d, oem));
            // ANNOSEL and the states of the three kinds of row, formatted once:
            // the company's customer with turnover, without, the contact.
            const size_t n = kNumeroCampiClassificati;
            // Each template is as long as a record and has only the four numbers filled in, at
            // their real offsets, so the loop below can copy them field by field without
            // formatting them again.
            std::array<std::vector<char>, 3> stati;
            for (size_t t = 0; t < 3; ++t) {
                stati[t].assign(buf.size(), ' ');
                putNumber(stati[t].data(), campi[n], t == 2 ? 2 : 1);
                putNumber(stati[t].data(), campi[n + 1], t == 0);
                putNumber(stati[t].data(), campi[n + 2], t == 1);
                putNumber(stati[t].data(), campi[n + 3], t == 2);
            }
            for (const auto &[c, d] : m_uscita) {
                const Cliente_classificati &x = m_clienti[c];
                // Clearing the whole record also sets its first byte to a blank, the DBF mark of a
                // record that is not deleted, and leaves nothing of the previous customer behind.
                std::fill(buf.begin(), buf.end(), ' ');
                for (size_t k = 0; k < kNumeroCampiClassificati; ++k) {
                    // x.ascii spares most of the conversion work: when no text of the customer has
                    // a byte from 0x80 on, the stored bytes are already those of the code page.
                    if (kCampiClassificati[k].tipo == 'N')
                        putNumber(buf.data(), campi[k], x.numeri[k]);
                    else if (x.ascii)
                        putBytes(buf.data(), campi[k], x.Testo(k));
                    else
                        putBytes(buf.data(), campi[k], Oem_classificati(x.Testo(k), oem));
                }
                const std::vector<char> &s = stati[x.area == 2 ? 2 : (Fattura(x) ? 0 : 1)];
                for (size_t k = n; k < n + 4; ++k)
                    std::memcpy(buf.data() + campi[k].offset, s.data() + campi[k].offset, campi[k].width);
                putBytes(buf.data(), campi[n + 4], d < 0 ? std::string_view(" ") : descrizioni[size_t(d)]);
                file.appendRecord(buf.data());
            }
            // Flush and close belong inside the try: an exception they throw at the end is handled
            // like one from a record.
            file.flush(false);
            file.close();
        } catch (const std::exception &e) {
            // A partly written file is removed, so it cannot be mistaken for a result. The
            // removals report into ec and do not throw, which keeps the message of the first
            // failure as the one passed on.
            std::error_code ec;
            std::filesystem::remove(p, ec);
            std::filesystem::path dbt = p;
            std::filesystem::remove(dbt.replace_extension(".DBT"), ec);
            Fallisci_righe(SqlConnection::ErrorKind::Io,
                           std::string("ATTENZIONE ! Impossibile scrivere ") + p.string() + ": " + e.what());
        }
    }

    bool Fattura(const Cliente_classificati &x) const { return x.fattura; }

    // The category descriptions by UPPER(CODICE), in record order.
    void Categorie()
    {
        // Without this table, or when it does not open, m_categorie stays empty and each customer
        // gets one row without a description.
        if (m_piano.tipostat.isEmpty())
            return;
        Table t;
        if (!Apri(t, m_piano.tipostat.toStdString(), true))
            return;
        const DbfField &codice = Campo_righe(t, "CODICE"), &desc = Campo_righe(t, "DESC");
        Scorri(
            t,
            [&](const char *rec) {
                // The size taken here is the place the next line fills, so the two statements must
                // stay in this order. A code found in several records collects all their places.
                m_categorie[sqlUpper(sqlText(Testo_righe(rec, codice)))].push_back(int(m_descrizioni.size()));
                m_descrizioni.push_back(sqlUpper(sqlText(Testo_righe(rec, desc))));
            },
            false);
    }

    // The customers of an area the conditions take; stati: only those of
    // the turnover states chosen.
    void Clienti(const QString &file, int area, const Filtro_classificati &filtro, bool stati)
    {
        Table t;
        Apri(t, file.toStdString());
        std::vector<const DbfField *> campi;
        // The fields are looked up once, in the order of kCampiClassificati, so campi[k] and entry
        // k always belong together during the scan.
        for (const Campo_classificati &c : kCampiClassificati)
            campi.push_back(&Campo_righe(t, c.campo));
        // The turnover was the first of the three progress parts; areas 1 and 2 select the other
        // two.
        m_ramo = size_t(area);
        Cliente_classificati c;
        Scorri(t, [&](const char *rec) {
            // The same object serves record after record, so a rejected customer costs no new
            // allocation, but its text and its flag have to be reset here.
            c.testi.clear();
            c.ascii = true;
            for (size_t k = 0; k < kNumeroCampiClassificati; ++k) {
                const DbfField &f = *campi[k];
                // The start is noted for numeric fields too, which closes the field before. With
                // "ROSSI" as the name, inizi[0] to inizi[2] are 0 and inizi[3] is 5.
                c.inizi[k] = uint32_t(c.testi.size());
                if (kCampiClassificati[k].tipo == 'N') {
                    c.numeri[k] = fieldNumber(rec, f);
                    continue;
                }
                c.numeri[k] = 0;
                const std::string_view s = Testo_classificati(rec, f);
                if (Ascii_classificati(s)) {
                    c.testi.append(s);
                } else {
                    c.ascii = false;
                    c.testi.append(sqlText(s));
                }
            }
            // This closing bound gives the last field its end; Testo(19) reads inizi[20].
            c.inizi[kNumeroCampiClassificati] = uint32_t(c.testi.size());
            if (!filtro.Prende(c))
                return;
            // A contact never counts as having turnover, even when its code is also that of a
            // customer with invoices.
            c.fattura = area == 1 && m_fatturano.count({c.numeri[kClaMmcc], c.numeri[kClaSsss]}) > 0;
            if (stati && !((m_piano.fatturano && c.fattura) || (m_piano.non_fatturano && !c.fattura)))
                return;
            // The sort key is computed only for customers that passed the conditions, as
            // upper-casing each name of the table would be wasted work.
            c.chiave = sqlUpper(c.Testo(kClaRag));
            c.chiave_ascii = Ascii_classificati(c.chiave);
            c.area = area;
            c.ordine = uint32_t(m_clienti.size());
            m_clienti.push_back(std::move(c));
            // After the move the members hold unspecified values; the assignment gives the next
            // record a clean object.
            c = {};
        });
    }

    Piano_classificati m_piano;
    SqlTableCall m_chiamata;
    bool m_letto = false;
    std::vector<Cliente_classificati> m_clienti;
    std::vector<std::pair<uint32_t, int>> m_uscita; // customer, description (-1 none)
    size_t m_i = 0;
    std::unordered_set<std::pair<double, double>, Hash_conto_classificati> m_fatturano;
    std::unordered_map<std::string, std::vector<int>> m_categorie;
    std::vector<std::string> m_descrizioni;
};

void Registra_clienti_classificati()
{
    // The flag registers the function once per process, even if several threads ask for a plan at
    // the same time.
    static std::once_flag una_volta;
    std::call_once(una_volta, [] {
        SqlTableFunction f;
        f.name = "CLASSIFICA_CLIENTI";
        f.columns = Colonne_classificati();
        f.arguments = 1;
        f.open = Apri_piano_righe<Piano_classificati, Righe_classificati>;
        registerSqlTableFunction(std::move(f));
    });
}

// The DBF of a bracketed path; "" when it is not one of a folder.
QString File_classificati(const QString &tabella)
{
    // On Windows "[D:/dati/clienti]" gives "D:/dati/clienti.DBF", while "[clienti]" and a name
    // without brackets give "". Callers take the empty text as a sign that no plan can be made.
    if (!tabella.startsWith(u'[') || !tabella.endsWith(u']'))
        return {};
    const QString t = tabella.mid(1, tabella.size() - 2) + QStringLiteral(".DBF");
    return QDir::isAbsolutePath(t) ? t : QString();
}

// A customer table of the fields as the rows declare them.
bool Campi_classificati(const QString &file)
{
    try {
        DbfFile d;
        DbfFile::OpenOptions o;
        o.readOnly = true;
        d.open(file.toStdString(), o);
        for (const Campo_classificati &c : kCampiClassificati) {
            const DbfField *f = d.fieldNamed(c.campo);
            // Type, width and decimals must match exactly, because the rows and the written file
            // use the widths of kCampiClassificati and not those of the table. A table that cannot
            // be opened gives the same answer, false.
            if (!f || f->type != c.tipo || f->width != c.larghezza || f->decimals != 0)
                return false;
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The count per region over the result file (CONTEGGI_CLASSIFICAZIONE):
// the statement of Istruzione_conteggi_classificazione for tag 1 worked
// in C++, the groups in their text's order.
struct Piano_conteggi_classificati
{
    QString risultato, regioni; // the files; regioni "" none
    QStringList categorie;      // five, trimmed and upper-cased

    QString Testo() const
    {
        QJsonObject o;
        o[QStringLiteral("risultato")] = risultato;
        o[QStringLiteral("regioni")] = regioni;
        o[QStringLiteral("categorie")] = QJsonArray::fromStringList(categorie);
        return Testo_piano_righe(o);
    }
    static bool Da_testo(const QString &testo, Piano_conteggi_classificati &p)
    {
        QJsonObject o;
        if (!Oggetto_piano_righe(testo, o) || !o.contains(QStringLiteral("risultato")))
            return false;
        p.risultato = o[QStringLiteral("risultato")].toString();
        p.regioni = o[QStringLiteral("regioni")].toString();
        for (const QJsonValue &v : o[QStringLiteral("categorie")].toArray())
            p.categorie << v.toString();
        // Conta reads places 0 to 4 without checking, so a plan with any other number of
        // categories is refused here.
        return p.categorie.size() == 5;
    }
};

// One column for the group, one for the grand total and six blocks of four: 1 + 1 + 24. Counting
// from 0, block k starts at 2 + 4 * k, so the last one, "other", starts at 22.
constexpr int kColonneConteggi = 26; // GR1, CLATOT, CLA11 .. CLA6T

std::vector<SqlColumn> Colonne_conteggi_classificati()
{
    std::vector<SqlColumn> c{{"GR1", '?', 0, 0}, {"CLATOT", '?', 0, 0}};
    for (int k = 1; k <= 6; ++k)
        for (const char *s : {"1", "2", "3", "T"})
            c.push_back({"CLA" + std::to_string(k) + s, '?', 0, 0});
    return c;
}

class Righe_conteggi_classificati final : public Righe_sommate
{
public:
    Righe_conteggi_classificati(Piano_conteggi_classificati piano, const SqlTableCall &call)
        : Righe_sommate(call, kColonneConteggi, 1), m_piano(std::move(piano))
    {
    }

private:
    bool Prossima() override
    {
        if (!m_letto) {
            Conta();
            m_letto = true;
        }
        if (m_i >= m_ordine.size())
            return false;
        // Place 0 of the counts is never used, since that column holds the group's name; this
        // keeps the places in conti equal to the column numbers.
        const auto &[gruppo, conti] = *m_ordine[m_i++];
        m_riga[0] = SqlValue::text(gruppo);
        for (int k = 1; k < kColonneConteggi; ++k)
            m_riga[size_t(k)] = SqlValue::integer(conti[size_t(k)]);
        return true;
    }

    void Libera() override
    {
        // m_ordine points into m_gruppi, so it is emptied before the map is released.
        m_ordine.clear();
        Lascia_righe(m_gruppi);
        Lascia_righe(m_regioni);
    }

    void Conta()
    {
        // The regions by record number: GR1 of a customer of none is "***".
        if (!m_piano.regioni.isEmpty()) {
            Table t;
            if (Apri(t, m_piano.regioni.toStdString(), true)) {
                const DbfField &regione = Campo_righe(t, "REGIONE");
                std::vector<char> rec(size_t(t.RecordLength()));
                // The record number itself is the region's code, so records are read by number. A
                // deleted one leaves a gap: if record 3 is deleted and deleted records are not
                // wanted, customers with C_REG 3 fall under "***".
                for (uint32_t n = 1; n <= t.RecCount(); ++n)
                    if (t.File().readRecord(n, rec.data()) && (m_cancellati || rec[0] != '*'))
                        m_regioni.emplace(double(n), sqlUpper(sqlText(Testo_righe(rec.data(), regione))));
            }
        }
        std::vector<std::string> categorie;
        for (const QString &c : m_piano.categorie)
            categorie.push_back(c.toStdString());
        Table t;
        Apri(t, m_piano.risultato.toStdString());
        const DbfField &reg = Campo_righe(t, "C_REG"), &cat = Campo_righe(t, "C_CAT");
        const DbfField *stati[] = {&Campo_righe(t, "C_ST1"), &Campo_righe(t, "C_ST2"), &Campo_righe(t, "C_ST3")};
        Scorri(t, [&](const char *rec) {
            const auto r = m_regioni.find(fieldNumber(rec, reg));
            // Groups go by name, so two regions with the same description are counted together. A
            // new group starts with all its counts at zero, as the map value-initialises the
            // array.
            auto &conti = m_gruppi[r == m_regioni.end() ? std::string("***") : r->second];
            ++conti[1];
            const std::string c = sqlText(Testo_righe(rec, cat));
            bool in_un_blocco = false;
            for (size_t k = 0; k < 5; ++k) {
                // A block of no code takes the customers of none (invariant 2).
                if (sqlCompareText(c, categorie[k]) != 0)
                    continue;
                // The loop goes on after a match, so two equal codes among the five both count the
                // customer. The match for k = 1 adds to columns 6 to 9.
                in_un_blocco = true;
                Aggiungi(conti, 2 + 4 * k, rec, stati);
            }
            // "Other" also takes a customer of no category (invariant 2).
            if (!in_un_blocco || c.empty())
                Aggiungi(conti, 22, rec, stati);
        });
        // The pointers stay valid because nothing is inserted into the map after this point.
        // Sorting them gives the order of the rows, which the map does not have.
        for (const auto &g : m_gruppi)
            m_ordine.push_back(&g);
        std::sort(m_ordine.begin(), m_ordine.end(),
                  [](const auto *a, const auto *b) { return sqlCompareText(a->first, b->first) < 0; });
    }

    // A block's three states and its total from column da.
    static void Aggiungi(std::array<int64_t, kColonneConteggi> &conti, size_t da, const char *rec,
                         const DbfField *const (&stati)[3])
    {
        // The comparison adds 1 or 0. Scrivi makes the states text fields when it has no rows, but
        // then there is no record to bring here.
        for (size_t s = 0; s < 3; ++s)
            conti[da + s] += fieldNumber(rec, *stati[s]) == 1;
        ++conti[da + 3];
    }

    Piano_conteggi_classificati m_piano;
    bool m_letto = false;
    std::unordered_map<double, std::string> m_regioni;
    std::unordered_map<std::string, std::array<int64_t, kColonneConteggi>> m_gruppi;
    std::vector<const std::pair<const std::string, std::array<int64_t, kColonneConteggi>> *> m_ordine;
    size_t m_i = 0;
};

void Registra_conteggi_classificati()
{
    static std::once_flag una_volta;
    std::call_once(una_volta, [] {
        SqlTableFunction f;
        f.name = "CONTEGGI_CLASSIFICAZIONE";
        f.columns = Colonne_conteggi_classificati();
        f.arguments = 1;
        f.open = Apri_piano_righe<Piano_conteggi_classificati, Righe_conteggi_classificati>;
        registerSqlTableFunction(std::move(f));
    });
}

} // namespace

// An empty text means the result path is not usable, and valori is then left untouched. Unlike
// risultato, regioni goes into the plan as it comes, without the bracket rule.
QString Istruzione_conteggi_classificati(const QString &risultato, const QString &regioni,
                                         const std::array<QString, 5> &categorie, std::vector<SqlValue> &valori)
{
    Piano_conteggi_classificati p;
    p.risultato = File_classificati(risultato);
    if (p.risultato.isEmpty())
        return {};
    p.regioni = regioni;
    for (const QString &c : categorie)
        p.categorie << c.trimmed().toUpper();
    Registra_conteggi_classificati();
    QStringList c;
    for (const SqlColumn &x : Colonne_conteggi_classificati())
        c << QString::fromStdString(x.name);
    // The whole plan travels as one bound parameter, so paths and codes need no quoting in the
    // statement.
    valori = {SqlValue::text(p.Testo())};
    return QStringLiteral("SELECT ") + c.join(u',') + QStringLiteral(" FROM CONTEGGI_CLASSIFICAZIONE(?1) ");
}

QString Colonne_clienti_classificati()
{
    QStringList c;
    for (const SqlColumn &x : Colonne_classificati())
        c << QString::fromStdString(x.name);
    return c.join(u',');
}

// Returns the plan's text, the single argument of CLASSIFICA_CLIENTI, or an empty text when a path
// is not absolute or a customer table has other fields than expected. The checks come before the
// registration and open the tables only to look at their structure.
QString Piano_clienti_classificati(const Richiesta_classificazione &r, const QString &fatture, const QString &tipostat)
{
    Piano_classificati p;
    p.risultato = File_classificati(r.risultato);
    if (p.risultato.isEmpty())
        return {};
    p.clienti = File_classificati(r.clienti);
    if (p.clienti.isEmpty() || !Campi_classificati(p.clienti))
        return {};
    // Contacts are optional: with none given, p.contatti stays empty and Leggi skips area 2. A
    // contacts table that is given but does not fit stops the whole plan instead of being left
    // out.
    if (!r.clienti_contatti.isEmpty()) {
        p.contatti = File_classificati(r.clienti_contatti);
        if (p.contatti.isEmpty() || !Campi_classificati(p.contatti))
            return {};
    }
    Registra_clienti_classificati();
    p.tipostat = tipostat;
    // The turnover plan is passed on unchecked; Leggi parses it and fails with a statement error
    // if it is not valid.
    p.fatture = fatture;
    p.fatturano = r.fatturano;
    p.non_fatturano = r.non_fatturano;
    p.contatti_scelti = r.contatti;
    p.status = r.filtri.status;
    p.gruppo = r.filtri.gruppo;
    p.categoria = r.filtri.categoria;
    p.provincia = r.filtri.provincia;
    p.dacap = r.filtri.dacap;
    p.acap = r.filtri.acap;
    p.regione = r.filtri.regione;
    p.zona = r.filtri.zona;
    p.agente = r.filtri.agente;
    p.escludi_status = r.escludi_status;
    p.escludi_categoria = r.escludi_categoria;
    p.province = r.province_regione;
    return p.Testo();
}

} // namespace vorn
