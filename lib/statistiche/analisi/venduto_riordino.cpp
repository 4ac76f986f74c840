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
#include <map>
#include <mutex>
#include <unordered_set>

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
// takes it (the range and the filters on the upper-cased field, the range
// by bytes, the filters and the join under the collation), GR1 from the
// code table joined, the rows a join repeats once each as DISTINCT keeps
// them, in record order: CODICE, DESCART, GIACENZA, ORDINATO, DATA_C_ORD,
// GR1.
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

class Righe_selezione_venduto final : public Righe_sommate
{
public:
    Righe_selezione_venduto(Piano_selezione_venduto piano, const SqlTableCall &call)
        : Righe_sommate(call, 6, 1), m_piano(std::move(piano))
    {
    }

private:
    struct Riga
    {
        std::string codice, desc, data, gr1;
        double giacenza = 0, ordinato = 0;
        bool con_data = false;
        bool operator==(const Riga &) const = default;
    };
    struct Hash_riga
    {
        const std::vector<Riga> *righe;
        size_t operator()(uint32_t i) const
        {
            const Riga &r = (*righe)[i];
            const std::hash<std::string_view> h;
            uint64_t x = Misce_righe(h(r.codice), h(r.desc));
            x = Misce_righe(x, h(r.gr1));
            x = Misce_righe(x, Bit_righe(r.giacenza + 0.0));
            return size_t(Misce_righe(x, Bit_righe(r.ordinato + 0.0)));
        }
    };
    struct Uguale_riga
    {
        const std::vector<Riga> *righe;
        bool operator()(uint32_t a, uint32_t b) const { return (*righe)[a] == (*righe)[b]; }
    };

    bool Prossima() override
    {
        if (!m_letta) {
            Leggi();
            m_letta = true;
        }
        if (m_i >= m_righe.size())
            return false;
        const Riga &r = m_righe[m_i++];
        auto testo = [this](size_t i, const std::string &t) {
            m_riga[i].type = SqlValue::Text;
            m_riga[i].s = t;
        };
        testo(0, r.codice);
        testo(1, r.desc);
        m_riga[2] = SqlValue::real(r.giacenza);
        m_riga[3] = SqlValue::real(r.ordinato);
        if (r.con_data)
            testo(4, r.data);
        else
            m_riga[4] = SqlValue::null();
        testo(5, r.gr1);
        return true;
    }

    void Libera() override { Lascia_righe(m_righe); }

    static std::string Testo(const char *rec, const DbfField &f) { return sqlText(Testo_righe(rec, f)); }

    void Leggi()
    {
        // The code table's descriptions by the code it joins on, in record
        // order: GRUPPO as it is, the others upper-cased.
        const char *campo_gruppo = Campo_gruppo_venduto(m_piano.raggruppa);
        std::map<std::string, std::vector<std::string>> gruppi;
        if (campo_gruppo) {
            Table g;
            Apri(g, resolvePath(m_piano.gruppi.toStdString()));
            const DbfField &codice = Campo_righe(g, "CODICE"), &desc = Campo_righe(g, "DESC");
            Scorri(
                g,
                [&](const char *rec) {
                    std::string c = Testo(rec, codice);
                    if (m_piano.raggruppa != 1)
                        c = sqlUpper(c);
                    const std::string d = Testo(rec, desc);
                    gruppi[c].push_back(d.empty() ? std::string("***") : std::string(Spoglia_venduto(d)));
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
        for (const auto &[f, v] : m_piano.filtri)
            filtri.emplace_back(&Campo_righe(a, f.toStdString()), v.toStdString());
        const DbfField *mmcc = nullptr, *ssss = nullptr;
        if (m_piano.mmcc > 0 && m_piano.ssss > 0) {
            mmcc = &Campo_righe(a, "MMCC_FORAB");
            ssss = &Campo_righe(a, "SSSS_FORAB");
        }
        std::unordered_set<uint32_t, Hash_riga, Uguale_riga> viste(1024, Hash_riga{&m_righe}, Uguale_riga{&m_righe});
        m_righe.reserve(a.RecCount());
        Scorri(a, [&](const char *rec) {
            const std::string_view c = Testo_righe(rec, codice);
            if (c.empty())
                return; // (A.CODICE IS NOT NULL)
            const std::string k = sqlUpper(Testo(rec, campo));
            if (k < da || k > fino)
                return;
            for (const auto &[f, v] : filtri)
                if (sqlCompareText(sqlUpper(Testo(rec, *f)), v) != 0)
                    return;
            if (mmcc && (fieldNumber(rec, *mmcc) != m_piano.mmcc || fieldNumber(rec, *ssss) != m_piano.ssss))
                return;
            Riga r;
            r.codice = sqlUpper(Spoglia_venduto(sqlText(c)));
            r.desc = Testo(rec, desc);
            r.giacenza = fieldNumber(rec, giacenza);
            r.ordinato = fieldNumber(rec, ordinato);
            if (readDateJulian(fieldBytes(rec, data)) != 0) {
                const char *p = rec + data.offset;
                r.data = {p[0], p[1], p[2], p[3], '-', p[4], p[5], '-', p[6], p[7]};
                r.con_data = true;
            }
            // A missing code or description is "***"; each record joined a row.
            const auto aggiungi = [&](std::string gr1) {
                r.gr1 = std::move(gr1);
                m_righe.push_back(r);
                if (!viste.insert(uint32_t(m_righe.size() - 1)).second)
                    m_righe.pop_back();
            };
            if (!gruppo) {
                aggiungi("*");
                return;
            }
            const std::string v = Testo(rec, *gruppo);
            const std::string parte = (v.empty() ? std::string("***") : sqlUpper(Spoglia_venduto(v))) + " / ";
            const auto it = gruppi.find(v);
            if (it == gruppi.end()) {
                aggiungi(parte + "***");
                return;
            }
            for (const std::string &d : it->second)
                aggiungi(parte + d);
        });
    }

    Piano_selezione_venduto m_piano;
    std::vector<Riga> m_righe;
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

// The selection read straight where its tables are: their files, and the
// types of the columns the statement takes from the article's fields.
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
    try {
        DbfFile f;
        DbfFile::OpenOptions o;
        o.readOnly = true;
        f.open(articoli, o);
        // The values as the dbf tables give them: a text, numbers, a date.
        struct Campo
        {
            const char *campo, *colonna;
            char tipo;
        };
        const Campo campi[] = {{"DESC", "DESCART", 'C'},
                               {"GIACENZA", "GIACENZA", 'N'},
                               {"ORDINATO", "ORDINATO", 'N'},
                               {"DATA_C_ORD", "DATA_C_ORD", 'D'}};
        for (const Campo &c : campi) {
            const auto it = std::find_if(f.fields().begin(), f.fields().end(),
                                         [&](const DbfField &x) { return x.name == c.campo; });
            if (it == f.fields().end() || (it->type != c.tipo && !(c.tipo == 'N' && it->type == 'F')))
                return false;
            tipi.push_back({c.colonna, it->type, it->width, it->decimals});
        }
    } catch (const TableError &) {
        return false;
    }
    p.articoli = QString::fromStdString(articoli.string());
    p.gruppi = campo_gruppo ? QString::fromStdString(gruppi.string()) : QString();
    p.raggruppa = campo_gruppo ? s.raggruppa : 0;
    const Valori_selezione_articoli &v = s.articoli;
    p.campo = v.campo.trimmed().toUpper();
    p.da = v.da.toUpper();
    p.a = v.a.toUpper();
    const std::pair<const char *, const QString *> filtri[] = {
        {"CATEGORIA", &v.categoria}, {"TIPO_PROD", &v.tipo_prod}, {"STATUS", &v.status},
        {"STATUSA", &v.statusa},     {"STATUSB", &v.statusb},     {"STATUSC", &v.statusc},
        {"STATUSD", &v.statusd},     {"GRUPPO", &v.gruppo},       {"CLASSE", &v.classe}};
    for (const auto &[campo, valore] : filtri)
        if (!valore->isEmpty())
            p.filtri.emplace_back(QLatin1String(campo), valore->toUpper());
    if (!s.zforn.trimmed().isEmpty())
        p.filtri.emplace_back(QStringLiteral("ZFORN"), s.zforn.trimmed().toUpper());
    if (v.mmcc > 0 && v.ssss > 0) {
        p.mmcc = v.mmcc;
        p.ssss = v.ssss;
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
