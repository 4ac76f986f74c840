/*
 * Reads a selection of articles straight from DBF tables and returns the rows a SELECT DISTINCT
 * with a left join would give. Piano_selezione_diretta checks the table headers and fills a plan,
 * whose JSON text becomes the argument of one of two SQL table functions; these parse it and open
 * Righe_selezione_letta. On the first row asked for, that cursor loads the code table's
 * descriptions, scans the articles once, filters and joins them and drops repeated rows. Later
 * calls hand out the stored rows. The functions must be registered before a statement names them.
 */
#include "lib/statistiche/piattaforma/selezione_letta.h"

#include "lib/statistiche/piattaforma/righe_sommate.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_files.h"

#include <QJsonArray>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

namespace vorn {

// Da_testo reads these same keys back, so a field added to the plan has to be added in both. A key
// missing on reading gives its type's default without an error.
QString Piano_selezione_letta::Testo() const
{
    QJsonObject o;
    o[QStringLiteral("costi")] = costi;
    o[QStringLiteral("articoli")] = articoli;
    o[QStringLiteral("gruppi")] = gruppi;
    o[QStringLiteral("campo_gruppo")] = campo_gruppo;
    o[QStringLiteral("campo")] = campo;
    o[QStringLiteral("da")] = da;
    o[QStringLiteral("a")] = a;
    QJsonArray f;
    for (const auto &[campo_f, valore] : filtri)
        f.append(QJsonArray{campo_f, valore});
    o[QStringLiteral("filtri")] = f;
    o[QStringLiteral("mmcc")] = mmcc;
    o[QStringLiteral("ssss")] = ssss;
    return Testo_piano_righe(o);
}

// A text that does not parse leaves p as it was. Past that point p is reset first, so nothing of
// an earlier plan remains, even when the final check returns false.
bool Piano_selezione_letta::Da_testo(const QString &testo, Piano_selezione_letta &p)
{
    QJsonObject o;
    if (!Oggetto_piano_righe(testo, o))
        return false;
    p = {};
    p.costi = o.value(QStringLiteral("costi")).toBool();
    p.articoli = o.value(QStringLiteral("articoli")).toString();
    p.gruppi = o.value(QStringLiteral("gruppi")).toString();
    p.campo_gruppo = o.value(QStringLiteral("campo_gruppo")).toString();
    p.campo = o.value(QStringLiteral("campo")).toString();
    p.da = o.value(QStringLiteral("da")).toString();
    p.a = o.value(QStringLiteral("a")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("filtri")).toArray())
        p.filtri.emplace_back(v.toArray().at(0).toString(), v.toArray().at(1).toString());
    p.mmcc = o.value(QStringLiteral("mmcc")).toInt();
    p.ssss = o.value(QStringLiteral("ssss")).toInt();
    // There is nothing to scan without an article file and a range field, and a group field needs
    // a code table to join. The range ends, the filters and the supplier are not checked.
    return !p.articoli.isEmpty() && !p.campo.isEmpty() && (p.campo_gruppo.isEmpty() || !p.gruppi.isEmpty());
}

// A name without brackets gives an empty path, which makes Piano_selezione_diretta refuse the
// plan. For example [dati/articoli] becomes dati/articoli.DBF before resolvePath, while
// [dati/articoli.dbf] keeps its own extension, the check ignoring case.
std::filesystem::path File_selezione_letta(const QString &tabella)
{
    QString nome = tabella.trimmed();
    if (!nome.startsWith(QLatin1Char('[')) || !nome.endsWith(QLatin1Char(']')))
        return {};
    nome = nome.mid(1, nome.size() - 2);
    if (!nome.endsWith(QLatin1String(".DBF"), Qt::CaseInsensitive))
        nome += QStringLiteral(".DBF");
    return resolvePath(nome.toStdString());
}

// The name must match exactly, case included, and a field of another type counts as not found. The
// pointer aims into campi, so it holds only while that vector is neither changed nor destroyed.
const DbfField *Campo_selezione_letta(const std::vector<DbfField> &campi, const std::string &nome, char tipo)
{
    const auto it = std::find_if(campi.begin(), campi.end(), [&](const DbfField &x) { return x.name == nome; });
    return it == campi.end() || it->type != tipo ? nullptr : &*it;
}

namespace {

// TRIM(x): the blanks at both ends left out.
std::string_view Spoglia_letta(std::string_view t)
{
    // A text of blanks alone gives npos and has to return early, since substr from npos would
    // throw.
    const size_t da = t.find_first_not_of(' ');
    return da == std::string_view::npos ? std::string_view() : t.substr(da, t.find_last_not_of(' ') - da + 1);
}

// A text of the dbf tables (CP850) as UTF-8, into out.
void Utf8_letta(std::string_view cp850, std::string &out)
{
    out.clear();
    if (std::all_of(cp850.begin(), cp850.end(), [](char c) { return uint8_t(c) < 0x80; }))
        out.assign(cp850);
    else
        out = sqlText(cp850);
}

// UPPER as the dialect computes it, into out.
void Maiuscolo_letta(std::string_view utf8, std::string &out)
{
    // out is cleared before utf8 is read, so the two must not share storage. Callers that
    // upper-case a buffer into itself pass a copy of it as the source.
    out.clear();
    if (!std::all_of(utf8.begin(), utf8.end(), [](char c) { return uint8_t(c) < 0x80; })) {
        out = sqlUpper(utf8);
        return;
    }
    out.resize(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i)
        out[i] = utf8[i] >= 'a' && utf8[i] <= 'z' ? char(utf8[i] - 32) : utf8[i];
}

class Righe_selezione_letta final : public Righe_sommate
{
public:
    // The base is built before m_piano, so piano.costi is read before the plan is moved. The 3 and
    // 6 are column counts and must match the lists in Registra_selezione_letta and the places
    // Prossima fills.
    Righe_selezione_letta(Piano_selezione_letta piano, const SqlTableCall &call)
        : Righe_sommate(call, piano.costi ? 3 : 6, 1), m_piano(std::move(piano))
    {
    }

private:
    // A row: its texts in m_testi (the costs' GR2 as the description), GR1
    // by number in m_gr1.
    struct Riga
    {
        // Offsets are kept instead of views because m_testi may move its characters as it grows.
        // gr1 starts at 0, which Leggi relies on when the plan has no group field.
        uint32_t codice = 0, n_codice = 0, desc = 0, n_desc = 0, gr1 = 0;
        double giacenza = 0, ordinato = 0;
        std::array<char, 10> data{};
        bool con_data = false;
    };

    std::string_view Codice(const Riga &r) const { return {m_testi.data() + r.codice, r.n_codice}; }
    std::string_view Desc(const Riga &r) const { return {m_testi.data() + r.desc, r.n_desc}; }
    // GR1 has one number per text, so comparing numbers is enough. The date characters count only
    // when both rows have a date.
    bool Uguali(const Riga &x, const Riga &y) const
    {
        return Codice(x) == Codice(y) && Desc(x) == Desc(y) && x.gr1 == y.gr1 && x.giacenza == y.giacenza &&
               x.ordinato == y.ordinato && x.con_data == y.con_data && (!x.con_data || x.data == y.data);
    }

    bool Prossima() override
    {
        if (!m_letta) {
            Leggi();
            m_letta = true;
        }
        if (m_i >= m_righe.size())
            return false;
        const Riga &r = m_righe[m_i++];
        auto testo = [this](size_t i, std::string_view t) {
            m_riga[i].type = SqlValue::Text;
            m_riga[i].s.assign(t);
        };
        testo(0, Codice(r));
        // The column order is that of the COSTI_SELEZIONE registration; in the other function GR1
        // comes last.
        if (m_piano.costi) {
            testo(1, m_gr1[r.gr1]);
            testo(2, Desc(r));
            return true;
        }
        testo(1, Desc(r));
        m_riga[2].type = m_riga[3].type = SqlValue::Real;
        m_riga[2].r = r.giacenza;
        m_riga[3].r = r.ordinato;
        // The type is set on both paths because m_riga is reused: a Null left by the row before
        // would hide this row's date.
        if (r.con_data)
            testo(4, std::string_view(r.data.data(), r.data.size()));
        else
            m_riga[4].type = SqlValue::Null;
        testo(5, m_gr1[r.gr1]);
        return true;
    }

    void Libera() override
    {
        Lascia_righe(m_righe);
        Lascia_righe(m_testi);
        Lascia_righe(m_gr1);
        m_numeri_gr1.clear();
        Lascia_righe(m_posti);
        Lascia_righe(m_seguente);
    }

    // GR1's number, one per text.
    uint32_t Gr1(const std::string &t)
    {
        const auto [it, nuovo] = m_numeri_gr1.try_emplace(t, uint32_t(m_gr1.size()));
        if (nuovo)
            m_gr1.push_back(t);
        return it->second;
    }

    // The row added unless one of the same values is there (DISTINCT): the
    // rows of a code chained from its first.
    void Aggiungi(const Riga &r)
    {
        // The table stays at most half full, so the probing below is sure to meet a free place and
        // stop. It begins at 1024 places and doubles: with 512 rows held, 2 * 513 is 1026, over
        // 1024, so it grows to 2048. Sizes stay powers of two, which lets size - 1 serve as the
        // hash mask.
        if (2 * (m_righe.size() + 1) > m_posti.size()) {
            std::vector<uint32_t> posti(std::max<size_t>(1024, 2 * m_posti.size()), 0);
            const size_t m = posti.size() - 1;
            for (const uint32_t id : m_posti) {
                // A place holds a row's index plus one, 0 meaning free. It names the first row of
                // a code, so moving the entries leaves the chains in m_seguente as they are.
                if (id == 0)
                    continue;
                size_t i = std::hash<std::string_view>{}(Codice(m_righe[id - 1])) & m;
                while (posti[i] != 0)
                    i = (i + 1) & m;
                posti[i] = id;
            }
            m_posti = std::move(posti);
        }
        const size_t m = m_posti.size() - 1;
        const std::string_view c = Codice(r);
        for (size_t i = std::hash<std::string_view>{}(c)&m;; i = (i + 1) & m) {
            const uint32_t id = m_posti[i];
            if (id != 0 && Codice(m_righe[id - 1]) != c)
                continue;
            if (id == 0) {
                m_posti[i] = uint32_t(m_righe.size() + 1);
            } else {
                uint32_t k = id - 1;
                // Links are also index plus one, 0 ending the chain. An equal row ends the call
                // with nothing added; otherwise k stops at the code's last row and the new one is
                // linked behind it.
                for (;; k = m_seguente[k] - 1) {
                    if (Uguali(m_righe[k], r))
                        return;
                    if (m_seguente[k] == 0)
                        break;
                }
                m_seguente[k] = uint32_t(m_righe.size() + 1);
            }
            m_righe.push_back(r);
            m_seguente.push_back(0);
            return;
        }
    }

    // The costs' GR2 of a record into out, as Articolo_costi builds it:
    // by description "UPPER(TRIM(desc)) / code", by a code of the supplier,
    // a location or a bar code "UPPER(TRIM(field)) / TRIM(desc) - TRIM(code)",
    // else "UPPER(TRIM(code)) / desc"; a missing one "***".
    void Articolo(const char *rec, const DbfField &codice, const DbfField &desc, const DbfField &campo,
                  std::string &out)
    {
        // Both helpers use the shared m_v and m_u but return strings of their own, so two of them
        // can stand in one expression. Leggi's u and v are these same buffers and lose their
        // values when Articolo runs.
        const auto maiuscolo = [&](const DbfField &f) {
            Utf8_letta(Testo_righe(rec, f), m_v);
            if (m_v.empty())
                return std::string("***");
            Maiuscolo_letta(Spoglia_letta(m_v), m_u);
            return m_u;
        };
        const auto testo = [&](const DbfField &f, bool spoglia) {
            Utf8_letta(Testo_righe(rec, f), m_v);
            if (m_v.empty())
                return std::string("***");
            return spoglia ? std::string(Spoglia_letta(m_v)) : m_v;
        };
        const QString &c = m_piano.campo;
        // With code AB1, description Vite and supplier code x9, a range on DESC gives "VITE /
        // AB1", one on COD_ART_FO gives "X9 / Vite - AB1" and one on CODICE gives "AB1 / Vite".
        if (c == u"DESC")
            out = maiuscolo(desc) + " / " + testo(codice, false);
        else if (c == u"COD_ART_FO" || c == u"UBICAZIONE" || c == u"CODICEBAR") {
            out = maiuscolo(campo) + " / " + testo(desc, true) + " - ";
            Utf8_letta(Testo_righe(rec, codice), m_v);
            out += Spoglia_letta(m_v);
        } else
            out = maiuscolo(codice) + " / " + testo(desc, false);
    }

    void Leggi()
    {
        std::string &u = m_u, &v = m_v;
        const bool costi = m_piano.costi;
        // The code table's descriptions by the code it joins on, in record
        // order: the sold quantities' GRUPPO as it is, the rest upper-cased.
        const std::string campo_gruppo = m_piano.campo_gruppo.toStdString();
        // The costs upper-case the article's side too, in righe_gruppo. The sold quantities leave
        // it as stored, so with a field other than GRUPPO an article's a1 does not find the code
        // A1.
        const bool maiuscoli = costi || campo_gruppo != "GRUPPO";
        std::map<std::string, std::vector<std::string>, std::less<>> codici;
        if (!campo_gruppo.empty()) {
            Table g;
            Apri(g, resolvePath(m_piano.gruppi.toStdString()));
            const DbfField &codice = Campo_righe(g, "CODICE"), &desc = Campo_righe(g, "DESC");
            Scorri(
                g,
                [&](const char *rec) {
                    Utf8_letta(Testo_righe(rec, codice), u);
                    if (maiuscoli)
                        Maiuscolo_letta(std::string(u), u);
                    Utf8_letta(Testo_righe(rec, desc), v);
                    codici[u].push_back(v.empty() ? std::string("***") : costi ? v : std::string(Spoglia_letta(v)));
                },
                false);
        }
        Table a;
        Apri(a, resolvePath(m_piano.articoli.toStdString()));
        const DbfField &codice = Campo_righe(a, "CODICE"), &desc = Campo_righe(a, "DESC");
        // These stay null for the costs, whose rows carry no quantities or date; they are used
        // only on the other path below.
        const DbfField *giacenza = nullptr, *ordinato = nullptr, *data = nullptr;
        if (!costi) {
            giacenza = &Campo_righe(a, "GIACENZA");
            ordinato = &Campo_righe(a, "ORDINATO");
            data = &Campo_righe(a, "DATA_C_ORD");
        }
        const DbfField &campo = Campo_righe(a, m_piano.campo.toStdString());
        const DbfField *gruppo = campo_gruppo.empty() ? nullptr : &Campo_righe(a, campo_gruppo);
        const std::string da = m_piano.da.toStdString(), fino = m_piano.a.toStdString();
        std::vector<std::pair<const DbfField *, std::string>> filtri;
        for (const auto &[f, x] : m_piano.filtri)
            filtri.emplace_back(&Campo_righe(a, f.toStdString()), x.toStdString());
        const DbfField *mmcc = nullptr, *ssss = nullptr;
        if (m_piano.mmcc > 0 && m_piano.ssss > 0) {
            mmcc = &Campo_righe(a, "MMCC_FORAB");
            ssss = &Campo_righe(a, "SSSS_FORAB");
        }
        // GR1 by the article's field as stored: the numbers of its rows.
        std::map<std::string, std::vector<uint32_t>, std::less<>> gruppi;
        // Works out the GR1 numbers once per stored field value, then answers from gruppi. The
        // reference returned stays good while values are added, since a std::map does not move its
        // elements. An empty field is looked up too, and can join a code record whose code is
        // empty.
        const auto righe_gruppo = [&](std::string_view grezzo) -> const std::vector<uint32_t> & {
            if (const auto it = gruppi.find(grezzo); it != gruppi.end())
                return it->second;
            std::vector<uint32_t> &n = gruppi[std::string(grezzo)];
            Utf8_letta(grezzo, v);
            std::string parte;
            if (v.empty())
                parte = "***";
            else if (costi)
                parte = Spoglia_letta(v);
            else
                Maiuscolo_letta(Spoglia_letta(v), parte);
            // Only parte is trimmed. v keeps the field as stored, because it is the join key
            // looked up below.
            parte += " / ";
            // The costs join UPPER(field) on UPPER(code).
            if (costi)
                Maiuscolo_letta(std::string(v), v);
            const auto it = codici.find(v);
            if (it == codici.end()) {
                n.push_back(Gr1(parte + "***"));
                return n;
            }
            // The code table's rows of the same text: one row (DISTINCT).
            for (const std::string &d : it->second)
                if (const uint32_t k = Gr1(parte + d); std::find(n.begin(), n.end(), k) == n.end())
                    n.push_back(k);
            return n;
        };
        // Takes number 0 before another text can, so the rows, whose gr1 is left at 0, show this
        // text.
        if (!gruppo)
            Gr1(costi ? "***" : "*");
        m_righe.reserve(a.RecCount());
        m_seguente.reserve(a.RecCount());
        std::string gr2;
        Scorri(a, [&](const char *rec) {
            const std::string_view c = Testo_righe(rec, codice);
            if (c.empty())
                return; // (A.CODICE IS NOT NULL)
            Utf8_letta(Testo_righe(rec, campo), v);
            Maiuscolo_letta(v, u);
            // Both ends are included and the comparison is by bytes: 10 comes before 9, and with B
            // as the upper end B1 is out.
            if (u < da || u > fino)
                return;
            for (const auto &[f, x] : filtri) {
                Utf8_letta(Testo_righe(rec, *f), v);
                Maiuscolo_letta(v, u);
                if (u != x)
                    return;
            }
            if (mmcc && (fieldNumber(rec, *mmcc) != m_piano.mmcc || fieldNumber(rec, *ssss) != m_piano.ssss))
                return;
            Riga r;
            Utf8_letta(c, v);
            // The code as stored: the costs' with its leading blanks.
            u.assign(costi ? std::string_view(v) : Spoglia_letta(v));
            // Code and description follow each other in m_testi: with 100 characters there, a
            // 3-letter code starts at 100 and its description at 103. n_codice is taken from u
            // before Articolo runs, since Articolo writes over u.
            const size_t inizio = m_testi.size();
            m_testi += u;
            r.codice = uint32_t(inizio);
            r.n_codice = uint32_t(u.size());
            if (costi) {
                Articolo(rec, codice, desc, campo, gr2);
                m_testi += gr2;
                r.desc = uint32_t(inizio + r.n_codice);
                r.n_desc = uint32_t(gr2.size());
            } else {
                Utf8_letta(Testo_righe(rec, desc), v);
                m_testi += v;
                r.desc = uint32_t(inizio + r.n_codice);
                r.n_desc = uint32_t(v.size());
                r.giacenza = fieldNumber(rec, *giacenza);
                r.ordinato = fieldNumber(rec, *ordinato);
                // A field that does not read as a date becomes NULL. Otherwise its eight
                // characters are regrouped, 20240315 into 2024-03-15.
                if (readDateJulian(fieldBytes(rec, *data)) != 0) {
                    const char *p = rec + data->offset;
                    r.data = {p[0], p[1], p[2], p[3], '-', p[4], p[5], '-', p[6], p[7]};
                    r.con_data = true;
                }
            }
            if (!gruppo) {
                Aggiungi(r);
                return;
            }
            // One row per code table row joined.
            for (const uint32_t k : righe_gruppo(Testo_righe(rec, *gruppo))) {
                // The same r is added again under another number, so an article whose group has
                // two different descriptions gives two rows.
                r.gr1 = k;
                Aggiungi(r);
            }
        });
        // Aggiungi alone uses these two, and the scan is over; the rows stay for Prossima.
        Lascia_righe(m_posti);
        Lascia_righe(m_seguente);
    }

    Piano_selezione_letta m_piano;
    std::vector<Riga> m_righe;
    std::string m_testi, m_u, m_v;
    std::vector<std::string> m_gr1;
    std::map<std::string, uint32_t> m_numeri_gr1;
    std::vector<uint32_t> m_posti, m_seguente; // DISTINCT's table, the chain of a code's rows
    size_t m_i = 0;
    bool m_letta = false;
};

// The fields of a table's header; false when it cannot be read.
bool Campi_selezione_letta(const std::filesystem::path &file, std::vector<DbfField> &campi)
{
    // A table that cannot be opened gives false instead of an exception, so the caller can fall
    // back on the statement.
    try {
        DbfFile f;
        DbfFile::OpenOptions o;
        o.readOnly = true;
        f.open(file, o);
        campi = f.fields();
        return true;
    } catch (const TableError &) {
        return false;
    }
}

// A plan's rows opened by the function of its columns.
template <bool Costi>
std::unique_ptr<SqlTableRows> Apri_selezione_letta(const SqlTableCall &call, SqlTableFailure &failure)
{
    // The plan's costi has to agree with the function called, because it decides the number and
    // order of the columns. A mismatch, a missing or non-text argument or a bad plan sets failure
    // and returns null.
    Piano_selezione_letta p;
    if (call.arguments.empty() || call.arguments[0].type != SqlValue::Text ||
        !Piano_selezione_letta::Da_testo(QString::fromStdString(call.arguments[0].s), p) || p.costi != Costi) {
        failure = {SqlConnection::ErrorKind::Statement, "Piano delle somme non valido"};
        return nullptr;
    }
    return std::make_unique<Righe_selezione_letta>(std::move(p), call);
}

} // namespace

// p is filled while the checks go on, so it is not to be used after false. Filters are appended,
// so p should arrive with none, and costi stays as the caller set it.
bool Piano_selezione_diretta(const Valori_selezione_articoli &v, const QString &articoli, const QString &campo_gruppo,
                             const QString &codici, const std::vector<std::pair<QString, QString>> &altri,
                             Piano_selezione_letta &p, std::vector<DbfField> *intestazione)
{
    const std::filesystem::path file = File_selezione_letta(articoli);
    const bool con_gruppo = !campo_gruppo.isEmpty();
    const std::filesystem::path gruppi = con_gruppo ? File_selezione_letta(codici) : std::filesystem::path();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec) ||
        (con_gruppo && (gruppi.empty() || !std::filesystem::exists(gruppi, ec))))
        return false;
    std::vector<DbfField> campi, campi_gruppi;
    if (!Campi_selezione_letta(file, campi) || (con_gruppo && !Campi_selezione_letta(gruppi, campi_gruppi)))
        return false;
    const auto testo = [](const std::vector<DbfField> &c, const QString &nome) {
        return Campo_selezione_letta(c, nome.toStdString(), 'C') != nullptr;
    };
    if (con_gruppo && (!testo(campi, campo_gruppo) || !testo(campi_gruppi, QStringLiteral("CODICE")) ||
                       !testo(campi_gruppi, QStringLiteral("DESC"))))
        return false;
    p.articoli = QString::fromStdString(file.string());
    p.gruppi = con_gruppo ? QString::fromStdString(gruppi.string()) : QString();
    p.campo_gruppo = campo_gruppo;
    p.campo = v.campo.trimmed().toUpper();
    p.da = v.da.toUpper();
    p.a = v.a.toUpper();
    const std::pair<const char *, const QString *> filtri[] = {
        {"CATEGORIA", &v.categoria}, {"TIPO_PROD", &v.tipo_prod}, {"STATUS", &v.status},
        {"STATUSA", &v.statusa},     {"STATUSB", &v.statusb},     {"STATUSC", &v.statusc},
        {"STATUSD", &v.statusd},     {"GRUPPO", &v.gruppo},       {"CLASSE", &v.classe}};
    for (const auto &[nome, valore] : filtri)
        if (!valore->isEmpty())
            p.filtri.emplace_back(QLatin1String(nome), valore->toUpper());
    for (const auto &[nome, valore] : altri)
        if (!valore.isEmpty())
            p.filtri.emplace_back(nome, valore.toUpper());
    // Run after both loops, so that the caller's extra fields are checked as well. The comparisons
    // are of text, hence a field of another type refuses the plan.
    for (const auto &[nome, valore] : p.filtri)
        if (!testo(campi, nome))
            return false;
    // GIACENZA, ORDINATO and DATA_C_ORD are not checked here; the header returned through
    // intestazione lets the caller do so.
    if (!testo(campi, QStringLiteral("CODICE")) || !testo(campi, QStringLiteral("DESC")) || !testo(campi, p.campo))
        return false;
    if (v.mmcc > 0 && v.ssss > 0) {
        p.mmcc = v.mmcc;
        p.ssss = v.ssss;
        if (!Campo_selezione_letta(campi, "MMCC_FORAB", 'N') || !Campo_selezione_letta(campi, "SSSS_FORAB", 'N'))
            return false;
    }
    // Moved out last, since the checks above still read campi.
    if (intestazione)
        *intestazione = std::move(campi);
    return true;
}

void Registra_selezione_letta()
{
    // Later calls do nothing, and a call from another thread waits until the first registration is
    // done.
    static std::once_flag una_volta;
    std::call_once(una_volta, [] {
        const auto registra = [](const char *nome, std::initializer_list<const char *> colonne, auto apri) {
            SqlTableFunction f;
            f.name = nome;
            for (const char *c : colonne)
                f.columns.push_back({c, '?', 0, 0});
            f.arguments = 1;
            f.open = apri;
            registerSqlTableFunction(std::move(f));
        };
        registra("VENDUTO_SELEZIONE", {"CODICE", "DESCART", "GIACENZA", "ORDINATO", "DATA_C_ORD", "GR1"},
                 Apri_selezione_letta<false>);
        registra("COSTI_SELEZIONE", {"ARTICOLO", "GR1", "GR2"}, Apri_selezione_letta<true>);
    });
}

} // namespace vorn
