#include "lib/statistiche/analisi/venduto_riordino.h"

#include "lib/sql/catena_sql.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/righe_sommate.h"
#include "lib/statistiche/piattaforma/somme_codici.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_files.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <tuple>

namespace vorn {

namespace {

const QString kErrore_venduto = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n");

QString Errore_venduto(int n)
{
    return QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL %1.\nFine Lavoro.\n\n").arg(n);
}

std::vector<QString> Righe_venduto(const QStringList &l)
{
    return {l.begin(), l.end()};
}

// GR1 and its join: the code in capitals, " / ", the table's description;
// "***" for either when missing.
std::pair<QString, QString> Gruppo_venduto(int raggruppa, const Tabelle_venduto &t)
{
    static const char *const campi[] = {"GRUPPO",  "TIPO_PROD", "CATEGORIA", "STATUS",
                                        "STATUSA", "STATUSB",   "STATUSC",   "STATUSD"};
    if (raggruppa < 1 || raggruppa > 8)
        return {QStringLiteral("'*'"), QString()};
    const QString campo = QString::fromLatin1(campi[raggruppa - 1]);
    const QString tabella = raggruppa == 1 ? t.gruppi : raggruppa == 2 ? t.tipoprod : t.tipostma;
    const QString on =
        raggruppa == 1 ? QStringLiteral("(A.GRUPPO=G.CODICE)") : QStringLiteral("(A.%1=UPPER(G.CODICE))").arg(campo);
    return {QStringLiteral("IIF(A.%1 IS NULL,'***',UPPER(TRIM(A.%1)))||' / '||IIF(G.[DESC] IS NULL,'***',"
                           "TRIM(G.[DESC]))")
                .arg(campo),
            QStringLiteral("LEFT OUTER JOIN %1 G ON %2").arg(tabella, on)};
}

struct Fonte_venduto
{
    QString righe, testata, data, causale;
    QStringList tipi;
    bool agenti;   // the header's agent may be excluded
    bool ricevute; // the receipt must not be cancelled
};

std::vector<Fonte_venduto> Fonti_venduto(const Anno_venduto &a)
{
    return {
        {a.movdet,
         {},
         QStringLiteral("DATA_REG"),
         QStringLiteral("CAUSALE"),
         {QStringLiteral("S"), QStringLiteral("V"), QStringLiteral("J")},
         false,
         false},
        {a.fatmov,
         a.fatture,
         QStringLiteral("DATA"),
         QStringLiteral("CODCAUSA"),
         {QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("R"), QStringLiteral("D"), QStringLiteral("H"),
          QStringLiteral("N"), QStringLiteral("K")},
         true,
         false},
        {a.bolmov,
         a.bolle,
         QStringLiteral("DATA"),
         QStringLiteral("CODCAUSA"),
         {QStringLiteral("B"), QStringLiteral("Y")},
         true,
         false},
        {a.ricmov, a.ricevute, QStringLiteral("DATA"), QStringLiteral("CODCAUSA"), {QStringLiteral("I")}, false, true}};
}

// One source's grouped branch of a year.
QStringList Ramo_venduto(const Fonte_venduto &f, const QString &causali, bool corrente, const QDate &fino_a,
                         const Selezione_venduto &s, const QString &solo, Parametri_sql &p, bool primo)
{
    const QString tipi = QStringLiteral("('") + f.tipi.join(QStringLiteral("','")) + QStringLiteral("')");
    const QString venduto = QStringLiteral("(UPPER(C.TIPO) IN %1) AND (C.GIACENZAIN IS NULL)").arg(tipi);
    const QString segno = QStringLiteral("IIF(C.GIACENZA='-',M.QTA,-M.QTA)");
    const QString data = QStringLiteral("M.") + f.data;
    const QString entro = QStringLiteral("(%1 IS NOT NULL) AND (%1<=%2)").arg(data, p.Data(fino_a));
    QStringList l{QStringLiteral("SELECT UPPER(TRIM(M.ARTICOLO)) AS ARTICOLO,")};
    if (corrente)
        l << QStringLiteral("SUM(IIF(%1 AND %2,%3,0)) AS QTACOR,").arg(venduto, entro, segno)
          << QStringLiteral("SUM(IIF(C.GIACENZA='-',-M.QTA,M.QTA)) AS GIACAL,")
          << QStringLiteral("SUM(0) AS QTAPRE,SUM(0) AS QTATOTPRE");
    else
        l << QStringLiteral("SUM(0) AS QTACOR,SUM(0) AS GIACAL,")
          << QStringLiteral("SUM(IIF(%1,%2,0)) AS QTAPRE,").arg(entro, segno)
          << QStringLiteral("SUM(%1) AS QTATOTPRE").arg(segno);
    if (primo)
        l << QStringLiteral("INTO #MOVSEL");
    l << QStringLiteral("FROM ") + f.righe + QStringLiteral(" M");
    const bool esclusi = f.agenti && !s.esclusi.empty();
    if (!f.testata.isEmpty() && (esclusi || f.ricevute))
        l << QStringLiteral("LEFT OUTER JOIN %1 H ON (M.NUMERO=H.NUMERO) AND (M.DATA=H.DATA) AND "
                            "(M.CODCAUSA=H.CODCAUSA)")
                 .arg(f.testata);
    l << QStringLiteral("LEFT OUTER JOIN %1 C ON (M.%2=C.CODICE)").arg(causali, f.causale);
    Condizioni_sql w(p);
    w.Fissa(QStringLiteral("UPPER(M.TIPO)='A'"))
        .Fissa(QStringLiteral("M.ARTICOLO IS NOT NULL"))
        .Fissa(QStringLiteral("C.GIACENZA IN ('+','-')"));
    if (!corrente)
        w.Fissa(venduto);
    if (f.ricevute)
        w.Fissa(QStringLiteral("(H.STATO IS NULL) OR (H.STATO=0)"));
    if (esclusi) {
        std::vector<int64_t> a(s.esclusi.begin(), s.esclusi.end());
        // A line whose header has no agent (or no header) is agent 0.
        Condizioni_sql n(p);
        n.In_interi(QStringLiteral("IIF(H.CODAGE IS NULL,0,H.CODAGE)"), a);
        w.Fissa(QStringLiteral("NOT (") + n.Testo() + QLatin1Char(')'));
    }
    if (!solo.isEmpty())
        w.Uguale_testo(QStringLiteral("UPPER(TRIM(M.ARTICOLO))"), solo);
    l << w.Where() << QStringLiteral("GROUP BY 1");
    return l;
}

// One source's branch of a year summed per code while read, the lines of
// UPPER(TIPO)='A' with a code whose causal moves stock (GIACENZA + or -),
// signed as the causal takes from stock: S1 QTACOR (sold up to the date)
// and S2 GIACAL (stock), of the current year; S3 QTAPRE (sold up to the
// date) and S4 QTATOTPRE (sold), of the year before. A sale's causal is of
// the source's types with no GIACENZAIN; a cancelled receipt and a line of
// an excluded agent (0 without a header) do not count.
Ramo_codici Ramo_somme_venduto(const Fonte_venduto &f, const QString &causali, bool corrente, const QDate &fino_a,
                               const Selezione_venduto &s, const QString &solo)
{
    using C = Condizione_codici;
    Ramo_codici r;
    r.tabella = f.righe;
    r.chiave = QStringLiteral("ARTICOLO");
    r.taglia = true;
    r.solo = solo;
    r.causali = causali;
    r.campo_causale = f.causale;
    const bool esclusi = f.agenti && !s.esclusi.empty();
    if (!f.testata.isEmpty() && (esclusi || f.ricevute))
        r.testate = f.testata;
    C tipo = C::Di_maiuscolo(QStringLiteral("TIPO"), f.tipi.value(0)).Di(C::Causale);
    tipo.altri = f.tipi.mid(1);
    const std::vector<C> venduto{tipo, C::Di_vuoto(QStringLiteral("GIACENZAIN")).Di(C::Causale)};
    C giacenza = C::Di_testo(QStringLiteral("GIACENZA"), QStringLiteral("+")).Di(C::Causale);
    giacenza.altri = {QStringLiteral("-")};
    r.filtro = {C::Di_maiuscolo(QStringLiteral("TIPO"), QStringLiteral("A")), C::Di_pieno(QStringLiteral("ARTICOLO")),
                giacenza};
    if (!corrente)
        r.filtro.insert(r.filtro.end(), venduto.begin(), venduto.end());
    if (f.ricevute)
        r.filtro.push_back(C::Di_vuoto(QStringLiteral("STATO")).Di(C::Testata));
    if (esclusi)
        r.filtro.push_back(
            C::Di_fuori(QStringLiteral("CODAGE"), std::vector<double>(s.esclusi.begin(), s.esclusi.end()))
                .Di(C::Testata));
    const C meno = C::Di_testo(QStringLiteral("GIACENZA"), QStringLiteral("-")).Di(C::Causale);
    const C piu = C::Di_testo(QStringLiteral("GIACENZA"), QStringLiteral("+")).Di(C::Causale);
    const auto ymd = [](const QDate &d) { return d.year() * 10000 + d.month() * 100 + d.day(); };
    const C entro = fino_a.isValid() ? C::Di_date(f.data, 0, ymd(fino_a)) : C::Di_date(f.data, 1, 0);
    const QString qta = QStringLiteral("QTA");
    // IIF(C.GIACENZA='-',M.QTA,-M.QTA): the quantity taken from stock.
    const auto segnata = [&](int colonna, std::vector<C> se) {
        std::vector<C> a = se, b = se;
        a.push_back(meno);
        b.push_back(piu);
        r.somme.push_back({colonna, qta, {}, a, false});
        r.somme.push_back({colonna, qta, {}, b, true});
    };
    if (corrente) {
        std::vector<C> se = venduto;
        se.push_back(entro);
        segnata(0, se);
        r.somme.push_back({1, qta, {}, {meno}, true});
        r.somme.push_back({1, qta, {}, {piu}, false});
    } else {
        segnata(2, {entro});
        segnata(3, {});
    }
    return r;
}

// GR1's field and code table of "Ordina per" (none: 0 or out of range).
const char *Campo_gruppo_venduto(int raggruppa)
{
    static const char *const campi[] = {"GRUPPO",  "TIPO_PROD", "CATEGORIA", "STATUS",
                                        "STATUSA", "STATUSB",   "STATUSC",   "STATUSD"};
    return raggruppa < 1 || raggruppa > 8 ? nullptr : campi[raggruppa - 1];
}

// The file of a table named by its bracketed SQL path ("" when it is not).
std::filesystem::path File_venduto(const QString &tabella)
{
    QString nome = tabella.trimmed();
    if (!nome.startsWith(QLatin1Char('[')) || !nome.endsWith(QLatin1Char(']')))
        return {};
    nome = nome.mid(1, nome.size() - 2);
    if (!nome.endsWith(QLatin1String(".DBF"), Qt::CaseInsensitive))
        nome += QStringLiteral(".DBF");
    return resolvePath(nome.toStdString());
}

// The selected articles read straight from their table (VENDUTO_SELEZIONE):
// the rows of the selection's statement, each filter as the statement
// takes it (the range and the filters on the upper-cased field, by bytes;
// the code table joined on the field as stored, blank with blank), GR1
// from each code table row joined, rows of the same values once as
// DISTINCT keeps them, in record order: CODICE, DESCART, GIACENZA,
// ORDINATO, DATA_C_ORD, GR1.
struct Piano_selezione_venduto
{
    QString articoli, gruppi; // the DBF files
    int raggruppa = 0;
    QString campo, da, a;                            // the range, its ends upper-cased
    std::vector<std::pair<QString, QString>> filtri; // field, value upper-cased
    int mmcc = 0, ssss = 0;                          // the supplier, when both are above 0

    QString Testo() const
    {
        QJsonObject o;
        o[QStringLiteral("articoli")] = articoli;
        o[QStringLiteral("gruppi")] = gruppi;
        o[QStringLiteral("raggruppa")] = raggruppa;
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
    static bool Da_testo(const QString &testo, Piano_selezione_venduto &p)
    {
        QJsonObject o;
        if (!Oggetto_piano_righe(testo, o))
            return false;
        p = {};
        p.articoli = o.value(QStringLiteral("articoli")).toString();
        p.gruppi = o.value(QStringLiteral("gruppi")).toString();
        p.raggruppa = o.value(QStringLiteral("raggruppa")).toInt();
        p.campo = o.value(QStringLiteral("campo")).toString();
        p.da = o.value(QStringLiteral("da")).toString();
        p.a = o.value(QStringLiteral("a")).toString();
        for (const QJsonValue &v : o.value(QStringLiteral("filtri")).toArray())
            p.filtri.emplace_back(v.toArray().at(0).toString(), v.toArray().at(1).toString());
        p.mmcc = o.value(QStringLiteral("mmcc")).toInt();
        p.ssss = o.value(QStringLiteral("ssss")).toInt();
        return !p.articoli.isEmpty() && !p.campo.isEmpty();
    }
};

// TRIM(x): the blanks at both ends left out.
std::string_view Spoglia_venduto(std::string_view t)
{
    const size_t da = t.find_first_not_of(' ');
    return da == std::string_view::npos ? std::string_view() : t.substr(da, t.find_last_not_of(' ') - da + 1);
}

// A text of the dbf tables (CP850) as UTF-8, into out.
void Utf8_venduto(std::string_view cp850, std::string &out)
{
    out.clear();
    if (std::all_of(cp850.begin(), cp850.end(), [](char c) { return uint8_t(c) < 0x80; }))
        out.assign(cp850);
    else
        out = sqlText(cp850);
}

// UPPER as the dialect computes it, into out.
void Maiuscolo_venduto(std::string_view utf8, std::string &out)
{
    out.clear();
    if (!std::all_of(utf8.begin(), utf8.end(), [](char c) { return uint8_t(c) < 0x80; })) {
        out = sqlUpper(utf8);
        return;
    }
    out.resize(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i)
        out[i] = utf8[i] >= 'a' && utf8[i] <= 'z' ? char(utf8[i] - 32) : utf8[i];
}

class Righe_selezione_venduto final : public Righe_sommate
{
public:
    Righe_selezione_venduto(Piano_selezione_venduto piano, const SqlTableCall &call)
        : Righe_sommate(call, 6, 1), m_piano(std::move(piano))
    {
    }

private:
    // A row: its texts in m_testi, GR1 by number in m_gr1.
    struct Riga
    {
        uint32_t codice = 0, n_codice = 0, desc = 0, n_desc = 0, gr1 = 0;
        double giacenza = 0, ordinato = 0;
        std::array<char, 10> data{};
        bool con_data = false;
    };

    std::string_view Codice(const Riga &r) const { return {m_testi.data() + r.codice, r.n_codice}; }
    std::string_view Desc(const Riga &r) const { return {m_testi.data() + r.desc, r.n_desc}; }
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
        testo(1, Desc(r));
        m_riga[2].type = m_riga[3].type = SqlValue::Real;
        m_riga[2].r = r.giacenza;
        m_riga[3].r = r.ordinato;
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
        if (2 * (m_righe.size() + 1) > m_posti.size()) {
            std::vector<uint32_t> posti(std::max<size_t>(1024, 2 * m_posti.size()), 0);
            const size_t m = posti.size() - 1;
            for (const uint32_t id : m_posti) {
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

    void Leggi()
    {
        std::string u, v;
        // The code table's descriptions by the code it joins on, in record
        // order: GRUPPO as it is, the others upper-cased.
        const char *campo_gruppo = Campo_gruppo_venduto(m_piano.raggruppa);
        std::map<std::string, std::vector<std::string>, std::less<>> codici;
        if (campo_gruppo) {
            Table g;
            Apri(g, resolvePath(m_piano.gruppi.toStdString()));
            const DbfField &codice = Campo_righe(g, "CODICE"), &desc = Campo_righe(g, "DESC");
            Scorri(
                g,
                [&](const char *rec) {
                    Utf8_venduto(Testo_righe(rec, codice), u);
                    if (m_piano.raggruppa != 1)
                        Maiuscolo_venduto(std::string(u), u);
                    Utf8_venduto(Testo_righe(rec, desc), v);
                    codici[u].push_back(v.empty() ? std::string("***") : std::string(Spoglia_venduto(v)));
                },
                false);
        }
        Table a;
        Apri(a, resolvePath(m_piano.articoli.toStdString()));
        const DbfField &codice = Campo_righe(a, "CODICE"), &desc = Campo_righe(a, "DESC");
        const DbfField &giacenza = Campo_righe(a, "GIACENZA"), &ordinato = Campo_righe(a, "ORDINATO");
        const DbfField &data = Campo_righe(a, "DATA_C_ORD");
        const DbfField &campo = Campo_righe(a, m_piano.campo.toStdString());
        const DbfField *gruppo = campo_gruppo ? &Campo_righe(a, campo_gruppo) : nullptr;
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
        const auto righe_gruppo = [&](std::string_view grezzo) -> const std::vector<uint32_t> & {
            if (const auto it = gruppi.find(grezzo); it != gruppi.end())
                return it->second;
            std::vector<uint32_t> &n = gruppi[std::string(grezzo)];
            Utf8_venduto(grezzo, v);
            Maiuscolo_venduto(Spoglia_venduto(v), u);
            const std::string parte = (v.empty() ? std::string("***") : u) + " / ";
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
        if (!gruppo)
            Gr1("*");
        m_righe.reserve(a.RecCount());
        m_seguente.reserve(a.RecCount());
        Scorri(a, [&](const char *rec) {
            const std::string_view c = Testo_righe(rec, codice);
            if (c.empty())
                return; // (A.CODICE IS NOT NULL)
            Utf8_venduto(Testo_righe(rec, campo), v);
            Maiuscolo_venduto(v, u);
            if (u < da || u > fino)
                return;
            for (const auto &[f, x] : filtri) {
                Utf8_venduto(Testo_righe(rec, *f), v);
                Maiuscolo_venduto(v, u);
                if (u != x)
                    return;
            }
            if (mmcc && (fieldNumber(rec, *mmcc) != m_piano.mmcc || fieldNumber(rec, *ssss) != m_piano.ssss))
                return;
            Riga r;
            Utf8_venduto(c, v);
            Maiuscolo_venduto(Spoglia_venduto(v), u);
            const size_t inizio = m_testi.size();
            m_testi += u;
            Utf8_venduto(Testo_righe(rec, desc), v);
            m_testi += v;
            r.codice = uint32_t(inizio);
            r.n_codice = uint32_t(u.size());
            r.desc = uint32_t(inizio + u.size());
            r.n_desc = uint32_t(v.size());
            r.giacenza = fieldNumber(rec, giacenza);
            r.ordinato = fieldNumber(rec, ordinato);
            if (readDateJulian(fieldBytes(rec, data)) != 0) {
                const char *p = rec + data.offset;
                r.data = {p[0], p[1], p[2], p[3], '-', p[4], p[5], '-', p[6], p[7]};
                r.con_data = true;
            }
            if (!gruppo) {
                Aggiungi(r);
                return;
            }
            // One row per code table row joined.
            for (const uint32_t k : righe_gruppo(Testo_righe(rec, *gruppo))) {
                r.gr1 = k;
                Aggiungi(r);
            }
        });
        Lascia_righe(m_posti);
        Lascia_righe(m_seguente);
    }

    Piano_selezione_venduto m_piano;
    std::vector<Riga> m_righe;
    std::string m_testi;
    std::vector<std::string> m_gr1;
    std::map<std::string, uint32_t> m_numeri_gr1;
    std::vector<uint32_t> m_posti, m_seguente; // DISTINCT's table, the chain of a code's rows
    size_t m_i = 0;
    bool m_letta = false;
};

void Registra_selezione_venduto()
{
    static std::once_flag una_volta;
    std::call_once(una_volta, [] {
        SqlTableFunction f;
        f.name = "VENDUTO_SELEZIONE";
        for (const char *c : {"CODICE", "DESCART", "GIACENZA", "ORDINATO", "DATA_C_ORD", "GR1"})
            f.columns.push_back({c, '?', 0, 0});
        f.arguments = 1;
        f.open = Apri_piano_righe<Piano_selezione_venduto, Righe_selezione_venduto>;
        registerSqlTableFunction(std::move(f));
    });
}

// The fields of a table's header; false when it cannot be read.
bool Campi_venduto(const std::filesystem::path &file, std::vector<DbfField> &campi)
{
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

// The selection read straight where its tables and every field it reads
// are as the plan reads them (else the statement, and its own failure):
// the plan, and the types of the columns the statement takes from the
// article's fields.
bool Selezione_diretta_venduto(const Selezione_venduto &s, const Tabelle_venduto &t, Piano_selezione_venduto &p,
                               std::vector<SqlColumnHint> &tipi)
{
    const std::filesystem::path articoli = File_venduto(t.articoli);
    const char *campo_gruppo = Campo_gruppo_venduto(s.raggruppa);
    const QString &codici = s.raggruppa == 1 ? t.gruppi : s.raggruppa == 2 ? t.tipoprod : t.tipostma;
    const std::filesystem::path gruppi = campo_gruppo ? File_venduto(codici) : std::filesystem::path();
    std::error_code ec;
    if (articoli.empty() || !std::filesystem::exists(articoli, ec) ||
        (campo_gruppo && (gruppi.empty() || !std::filesystem::exists(gruppi, ec))))
        return false;
    std::vector<DbfField> campi, campi_gruppi;
    if (!Campi_venduto(articoli, campi) || (campo_gruppo && !Campi_venduto(gruppi, campi_gruppi)))
        return false;
    const auto campo = [](const std::vector<DbfField> &c, const std::string &nome, char tipo) -> const DbfField * {
        const auto it = std::find_if(c.begin(), c.end(), [&](const DbfField &x) { return x.name == nome; });
        return it == c.end() || it->type != tipo ? nullptr : &*it;
    };
    if (campo_gruppo &&
        (!campo(campi, campo_gruppo, 'C') || !campo(campi_gruppi, "CODICE", 'C') || !campo(campi_gruppi, "DESC", 'C')))
        return false;
    // The values as the dbf tables give them: a text, numbers, a date.
    const std::tuple<const char *, const char *, char> colonne[] = {{"DESC", "DESCART", 'C'},
                                                                    {"GIACENZA", "GIACENZA", 'N'},
                                                                    {"ORDINATO", "ORDINATO", 'N'},
                                                                    {"DATA_C_ORD", "DATA_C_ORD", 'D'}};
    for (const auto &[nome, colonna, tipo] : colonne) {
        const DbfField *f = campo(campi, nome, tipo);
        if (!f)
            return false;
        tipi.push_back({colonna, f->type, f->width, f->decimals});
    }
    const Valori_selezione_articoli &v = s.articoli;
    p.articoli = QString::fromStdString(articoli.string());
    p.gruppi = campo_gruppo ? QString::fromStdString(gruppi.string()) : QString();
    p.raggruppa = campo_gruppo ? s.raggruppa : 0;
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
    if (!s.zforn.trimmed().isEmpty())
        p.filtri.emplace_back(QStringLiteral("ZFORN"), s.zforn.trimmed().toUpper());
    for (const auto &[nome, valore] : p.filtri)
        if (!campo(campi, nome.toStdString(), 'C'))
            return false;
    if (!campo(campi, "CODICE", 'C') || !campo(campi, p.campo.toStdString(), 'C'))
        return false;
    if (v.mmcc > 0 && v.ssss > 0) {
        p.mmcc = v.mmcc;
        p.ssss = v.ssss;
        if (!campo(campi, "MMCC_FORAB", 'N') || !campo(campi, "SSSS_FORAB", 'N'))
            return false;
    }
    return true;
}

} // namespace

QDate Fino_a_precedente(const QDate &d)
{
    if (!d.isValid())
        return d;
    const int y = d.year() - 1;
    return QDate(y, d.month(), d.month() == 2 && d.day() == 29 && !QDate::isLeapYear(y) ? 28 : d.day());
}

void Catena_venduto_articoli(Catena_sql &catena, const Selezione_venduto &s, const Tabelle_venduto &t)
{
    catena.Mostra_istruzione(true);
    Piano_selezione_venduto piano;
    std::vector<SqlColumnHint> tipi;
    if (s.somme_in_lettura && Selezione_diretta_venduto(s, t, piano, tipi)) {
        Registra_selezione_venduto();
        Parametri_sql p;
        const QString testo = p.Testo(piano.Testo());
        catena
            .Passo(QStringLiteral(" Selezione Articoli in corso."), kErrore_venduto,
                   Righe_venduto({QStringLiteral("SELECT S.CODICE,S.DESCART,S.GIACENZA,S.ORDINATO,S.DATA_C_ORD,S.GR1"),
                                  QStringLiteral("INTO #ARTSEL"),
                                  QStringLiteral("FROM VENDUTO_SELEZIONE(%1) S").arg(testo)}),
                   p.Valori())
            .Tipi(tipi);
        catena.Risultato(QStringLiteral(" Selezione Articoli in corso."), kErrore_venduto,
                         Righe_venduto({QStringLiteral("SELECT COUNT(*) AS N,MIN(CODICE) AS CODICE FROM #ARTSEL")}));
        return;
    }
    const auto [gr1, join] = Gruppo_venduto(s.raggruppa, t);
    Parametri_sql p;
    Condizioni_sql w(p);
    w.Fissa(QStringLiteral("A.CODICE IS NOT NULL"));
    Condizioni_articoli(w, s.articoli, QStringLiteral("A"), {}, true);
    w.Uguale_testo(QStringLiteral("A.ZFORN"), s.zforn.trimmed(), true);
    QStringList l{QStringLiteral("SELECT DISTINCT UPPER(TRIM(A.CODICE)) AS CODICE,A.[DESC] AS DESCART,"
                                 "A.GIACENZA AS GIACENZA,A.ORDINATO AS ORDINATO,A.DATA_C_ORD AS DATA_C_ORD,"),
                  gr1 + QStringLiteral(" AS GR1"), QStringLiteral("INTO #ARTSEL"),
                  QStringLiteral("FROM ") + t.articoli + QStringLiteral(" A")};
    if (!join.isEmpty())
        l << join;
    l << w.Where();
    catena.Passo(QStringLiteral(" Selezione Articoli in corso."), kErrore_venduto, Righe_venduto(l), p.Valori());
    catena.Risultato(QStringLiteral(" Selezione Articoli in corso."), kErrore_venduto,
                     Righe_venduto({QStringLiteral("SELECT COUNT(*) AS N,MIN(CODICE) AS CODICE FROM #ARTSEL")}));
}

void Catena_venduto_quantita(Catena_sql &catena, const Selezione_venduto &s, const Tabelle_venduto &t,
                             const QString &solo)
{
    catena.Mostra_istruzione(true);
    if (!s.somme_in_lettura) {
        Parametri_sql p;
        QStringList l;
        bool primo = true;
        const auto anno = [&](const Anno_venduto &a, bool corrente, const QDate &fino_a) {
            for (const Fonte_venduto &f : Fonti_venduto(a)) {
                if (f.righe.isEmpty() || a.causamag.isEmpty() || (f.ricevute && f.testata.isEmpty()))
                    continue;
                if (!primo)
                    l << QStringLiteral("UNION ALL");
                l << Ramo_venduto(f, a.causamag, corrente, fino_a, s, solo, p, primo);
                primo = false;
            }
        };
        anno(t.corrente, true, s.fino_a);
        if (t.con_precedente)
            anno(t.precedente, false, Fino_a_precedente(s.fino_a));
        if (primo) // no line table at all: an empty set of the same shape
            l << QStringLiteral("SELECT CODICE AS ARTICOLO,0.0 AS QTACOR,0.0 AS GIACAL,0.0 AS QTAPRE,"
                                "0.0 AS QTATOTPRE INTO #MOVSEL FROM #ARTSEL WHERE 1=0");
        catena.Passo(QStringLiteral(" Fase 1 di 3"), Errore_venduto(1), Righe_venduto(l), p.Valori())
            .Tipi(Tipi_calcolati(QStringLiteral("QTACOR,GIACAL,QTAPRE,QTATOTPRE"), {}, QStringLiteral("ARTICOLO")));
    } else {
        // Every source's lines of both years summed per code while read.
        Piano_somme_codici piano;
        piano.decimali = {3, 3, 3, 3};
        const auto anno = [&](const Anno_venduto &a, bool corrente, const QDate &fino_a) {
            for (const Fonte_venduto &f : Fonti_venduto(a)) {
                if (f.righe.isEmpty() || a.causamag.isEmpty() || (f.ricevute && f.testata.isEmpty()))
                    continue;
                piano.rami.push_back(Ramo_somme_venduto(f, a.causamag, corrente, fino_a, s, solo));
            }
        };
        anno(t.corrente, true, s.fino_a);
        if (t.con_precedente)
            anno(t.precedente, false, Fino_a_precedente(s.fino_a));
        Parametri_sql p;
        catena.Passo(QStringLiteral(" Fase 1 di 3"), Errore_venduto(1),
                     Righe_venduto({QStringLiteral("SELECT CODICE AS ARTICOLO,S1 AS QTACOR,S2 AS GIACAL,S3 AS QTAPRE,"
                                                   "S4 AS QTATOTPRE INTO #MOVSEL FROM ") +
                                    Sql_somme_codici(p, piano)}),
                     p.Valori());
    }
    catena
        .Passo(QStringLiteral(" Fase 2 di 3"), Errore_venduto(2),
               Righe_venduto({QStringLiteral("SELECT A.GR1,A.CODICE,A.DESCART,A.GIACENZA,A.ORDINATO,A.DATA_C_ORD,"),
                              QStringLiteral("SUM(M.GIACAL) AS GIACAL,SUM(M.QTACOR) AS QTACOR,"
                                             "SUM(M.QTAPRE) AS QTAPRE,SUM(M.QTATOTPRE) AS QTATOTPRE"),
                              QStringLiteral("INTO #MOVASS"), QStringLiteral("FROM #MOVSEL M"),
                              QStringLiteral("INNER JOIN #ARTSEL A ON (M.ARTICOLO=A.CODICE)"),
                              QStringLiteral("GROUP BY 1,2,3,4,5,6")}))
        .Tipi(Tipi_calcolati(QStringLiteral("GIACAL,QTACOR,QTAPRE,QTATOTPRE")));
    catena
        .Passo(QStringLiteral(" Fase 3 di 3"), Errore_venduto(3),
               Righe_venduto(
                   {QStringLiteral("SELECT *,"),
                    QStringLiteral("IIF(QTACOR IS NULL OR QTACOR=0,0,(1-QTAPRE/QTACOR)*100) AS PERCVAR,"),
                    QStringLiteral("IIF(QTATOTPRE IS NULL OR QTATOTPRE=0,0,(QTATOTPRE-QTAPRE)/QTATOTPRE*100) "
                                   "AS INCLAST,"),
                    QStringLiteral("IIF(QTATOTPRE IS NULL OR QTATOTPRE=0,0,100-((QTATOTPRE-QTAPRE)/QTATOTPRE*100)) "
                                   "AS INCFIRST"),
                    QStringLiteral("INTO #MOVOK"), QStringLiteral("FROM #MOVASS")}))
        .Tipi(Tipi_calcolati(QStringLiteral("PERCVAR,INCLAST,INCFIRST")));
    // The projection of the rest of the year: this year's quantity times
    // last year's share after the day over the share before it.
    const QString termine = QStringLiteral("IIF(QTACOR IS NULL OR QTACOR=0 OR INCFIRST IS NULL OR INCFIRST=0,0,"
                                           "QTACOR*INCLAST/INCFIRST)");
    const QString anno = QStringLiteral("(") + termine + QStringLiteral("+IIF(QTACOR IS NULL,0,QTACOR))");
    catena.Risultato(
        QStringLiteral(" Fase Finale"), Errore_venduto(4),
        Righe_venduto({QStringLiteral("SELECT GR1,CODICE,DESCART,GIACENZA,ORDINATO,DATA_C_ORD,GIACAL,QTACOR,QTAPRE,"
                                      "QTATOTPRE,PERCVAR,INCLAST,INCFIRST,"),
                       QStringLiteral("TRUNCATE(%1,0) AS PROSPSP,").arg(termine),
                       QStringLiteral("TRUNCATE(%1,0) AS PROSPTO,").arg(anno),
                       QStringLiteral("TRUNCATE(%1/2,0) AS PROSPSM,").arg(anno),
                       QStringLiteral("IIF(GIACENZA IS NULL OR GIACENZA<=0 OR %1=0,0,TRUNCATE(GIACENZA/(%1/365),0)) "
                                      "AS GIORNIFIN")
                           .arg(anno),
                       QStringLiteral("FROM #MOVOK"), QStringLiteral("ORDER BY GR1,CODICE")}));
}

} // namespace vorn
