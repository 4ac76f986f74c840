/*
 * Turns a request for article turnover shares into an ordered chain of SQL phases plus warnings;
 * the chain builder runs no statement itself. The phases hand their results on through temporary
 * tables: the selected articles (#ARTSEL), the summed lines (#FATDOC), the detail rows (#DATIFIN),
 * the group totals (#GRUPPO1 to #GRUPPO3) and the grand total (#QATOT), so they have to run in the
 * order given. Where the request allows it, two table functions registered here read the DBF files
 * directly and stand in for the selection or for the merge. Each then receives its whole task as
 * one plan text, and its labels, value types and duplicates follow those of the SQL statements.
 * The helpers that write a label in SQL and those that build it in C++ are therefore pairs, to be
 * changed together.
 */
#include "lib/statistiche/fatturati/quota_articoli.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/quote_fatturato.h"
#include "lib/statistiche/piattaforma/righe_sommate.h"
#include "lib/statistiche/piattaforma/somme_fonti.h"

#include <QDir>
#include <QJsonArray>
#include <QStringList>

#include <algorithm>
#include <map>
#include <mutex>
#include <numeric>
#include <unordered_map>

namespace vorn {

namespace {

// The code tables of the article labels, each read into "#QA" + alias.
struct Codici_quota_articoli
{
    Livello livello;
    // alias names both the temporary table and its join in the selection, so it has to be unique
    // per entry, even where the table repeats: TIPOSTMA is read under six aliases, one for each
    // attribute. colonna is the field of ARTICOLI that holds the code.
    const char *tabella, *alias, *colonna;
};

// Levels without an entry here have no code table: the two article levels and the discount class
// are handled by name where labels are built, and what remains gets "***".
constexpr Codici_quota_articoli kCodiciQuotaArticoli[] = {
    {Livello::Tipo_prodotto, "TIPOPROD", "TPRO", "TIPO_PROD"},
    {Livello::Status_articolo, "TIPOSTMA", "TSTA", "STATUS"},
    {Livello::Status_a, "TIPOSTMA", "TSTAA", "STATUSA"},
    {Livello::Status_b, "TIPOSTMA", "TSTAB", "STATUSB"},
    {Livello::Status_c, "TIPOSTMA", "TSTAC", "STATUSC"},
    {Livello::Status_d, "TIPOSTMA", "TSTAD", "STATUSD"},
    {Livello::Categoria_articolo, "TIPOSTMA", "TCAT", "CATEGORIA"},
    {Livello::Gruppo_articolo, "GRUPPI", "TGRU", "GRUPPO"},
    {Livello::Classe_articolo, "CLASSI", "TCLA", "CLASSE"},
};

bool usaLivello(const std::array<Livello, 4> &livelli, Livello l)
{
    for (Livello x : livelli)
        if (x == l)
            return true;
    return false;
}

// These two levels can be labelled from the document line as well as from the article, so a line
// whose article is not selected still gets a readable value. The merge picks its expression by
// this test, and the summing plan asks for descriptions because of it.
bool articoloLivello(Livello l)
{
    return l == Livello::Articolo_codice || l == Livello::Articolo_descrizione;
}

// A label part: the text trimmed (upper-cased), "***" when missing or blank.
QString parteQuota(const QString &colonna, bool maiuscolo)
{
    const QString t = QStringLiteral("TRIM(") + colonna + u')';
    // Trimming comes first so that a text of blanks becomes '', which NULLIF turns into NULL and
    // COALESCE into '***'. With maiuscolo, "  ab " gives "AB"; "   " and NULL both give "***".
    // parteSelezioneQuota must yield the same results.
    return QStringLiteral("COALESCE(NULLIF(") + (maiuscolo ? QStringLiteral("UPPER(") + t + u')' : t) +
           QStringLiteral(",''),'***')");
}

// The value of a level on the article row (alias A).
QString valoreArticolo(Livello l)
{
    // The code comes from the article and the description from the joined code table. A code
    // without a row there keeps its own text: an article with class "x1" and no match is labelled
    // "X1 / ***".
    for (const Codici_quota_articoli &c : kCodiciQuotaArticoli)
        if (c.livello == l)
            return parteQuota(QStringLiteral("A.") + QLatin1String(c.colonna), true) + QStringLiteral(" || ' / ' || ") +
                   parteQuota(QLatin1String(c.alias) + QStringLiteral(".[DESC]"), false);
    switch (l) {
    case Livello::Articolo_codice:
        return parteQuota(QStringLiteral("A.CODICE"), true) + QStringLiteral(" || ' / ' || ") +
               parteQuota(QStringLiteral("A.[DESC]"), false);
    case Livello::Articolo_descrizione:
        return parteQuota(QStringLiteral("A.[DESC]"), true) + QStringLiteral(" || ' / ' || ") +
               parteQuota(QStringLiteral("A.CODICE"), false);
    case Livello::Classe_sconti:
        return parteQuota(QStringLiteral("A.CLASCONTI"), true);
    // A level switched off lands here too, so the GR column exists with one constant value and
    // does not split the groups.
    default:
        return QStringLiteral("'***'");
    }
}

// The value of a level on the document line (alias D): the two article
// kinds carry the line's code and description, the others a placeholder.
QString valoreRiga(Livello l)
{
    switch (l) {
    case Livello::Articolo_codice:
        return parteQuota(QStringLiteral("D.ARTICOLO"), true) + QStringLiteral(" || ' / ' || ") +
               parteQuota(QStringLiteral("D.[DESC]"), false);
    case Livello::Articolo_descrizione:
        return parteQuota(QStringLiteral("D.[DESC]"), true) + QStringLiteral(" || ' / ' || ") +
               parteQuota(QStringLiteral("D.ARTICOLO"), false);
    // The placeholders copy the shape of the article's label: one part for these levels, two parts
    // for the ones read from a code table.
    case Livello::Disattivato:
    case Livello::Classe_sconti:
        return QStringLiteral("'***'");
    default:
        return QStringLiteral("'*** / ***'");
    }
}

// The sums keep the names of the columns they add up, so the result of one grouping can be fed to
// the next with the same text.
const QString kSommeQuotaArticoli =
    QStringLiteral("SUM(IMPFAT1) AS IMPFAT1,SUM(QTAFAT1) AS QTAFAT1,SUM(IMPCOS) AS IMPCOS,SUM(IMPCOSFAT) AS IMPCOSFAT,"
                   "SUM(SENZACOS) AS SENZACOS ");

// n is both the number shown in the status text and the phase number by which statiQuota finds the
// gaps. Empty righe make a step without a statement.
Fase_fatturati faseQuota(int n, std::vector<QString> righe, std::vector<SqlValue> valori = {})
{
    return {QStringLiteral(" Selezione Fase %1/10 in corso ...").arg(n), std::move(righe), std::move(valori), n};
}

// A phase merged into a later statement still shows its status text, as
// a step of its own, before the statement that does its work; the
// group phases 5 to 7 show theirs only when they run.
void statiQuota(std::vector<Fase_fatturati> &fasi)
{
    // attesa is the next number not yet shown. With phases 0, 2, 2, 4, 8, 10 the loop adds 1
    // before the first 2, 3 before 4 and 9 before 10; 5 to 7 are passed over in silence. Phase 0
    // and repeated numbers are below attesa and stay as they are.
    int attesa = 1;
    for (size_t i = 0; i < fasi.size(); ++i) {
        // Copied before the insertion, which can move the vector's elements.
        const int n = fasi[i].fase;
        if (n < attesa)
            continue;
        std::vector<Fase_fatturati> mancanti;
        for (; attesa < n; ++attesa)
            if (attesa < 5 || attesa > 7) {
                mancanti.push_back(faseQuota(attesa, {}));
                mancanti.back().solo_stato = true;
            }
        attesa = n + 1;
        fasi.insert(fasi.begin() + std::ptrdiff_t(i), mancanti.begin(), mancanti.end());
        // Steps over the inserted phases, so that i is again on the phase that revealed the gap
        // and the loop goes on after it.
        i += mancanti.size();
    }
}

// The table's bracketed path in the work areas, "" when none holds it.
QString tabellaQuota(const QString &nome)
{
    return Percorso_tabella_sql(Cerca_cartella_file(nome + QStringLiteral(".DBF")), nome);
}

// The table's file in the work areas.
QString fileQuota(const QString &nome)
{
    return QDir(Cerca_cartella_file(nome + QStringLiteral(".DBF"))).filePath(nome + QStringLiteral(".DBF"));
}

// The period's conditions on a date column.
QString periodoQuota(const Richiesta_quota_articoli &r, const QString &data, Parametri_sql &par)
{
    // An invalid date leaves its side open, and two invalid dates give an empty text. Each piece
    // begins with AND, so the result has to follow a condition already written.
    QString t;
    if (r.dal.isValid())
        t += QStringLiteral(" AND (%1>=%2) ").arg(data, par.Data(r.dal));
    if (r.al.isValid())
        t += QStringLiteral(" AND (%1<=%2) AND (%1 IS NOT NULL) ").arg(data, par.Data(r.al));
    return t;
}

// The article code and the code range of an attribute filter on the lines.
QString articoliQuota(const Richiesta_quota_articoli &r, Parametri_sql &par)
{
    QString t;
    if (!r.articoli.articolo.isEmpty())
        t += QStringLiteral(" AND (UPPER(D.ARTICOLO)=%1) ").arg(par.Testo(r.articoli.articolo));
    // A coarse cut between the lowest and the highest selected code: lines of unselected articles
    // inside that range still pass and are sorted out by the conditions of the merge. #ARTSEL must
    // exist by the time this runs; if it is empty both bounds are NULL and no line passes.
    if (r.articoli.Attributi())
        t += QStringLiteral(" AND (UPPER(D.ARTICOLO)>=(SELECT MIN(CHIAVE) FROM #ARTSEL)) "
                            " AND (UPPER(D.ARTICOLO)<=(SELECT MAX(CHIAVE) FROM #ARTSEL)) ");
    return t;
}

bool leggeQuota(Documenti_fatturato scelta, Documenti_fatturato fonte)
{
    return scelta == Documenti_fatturato::Tutti || scelta == fonte;
}

// The selected articles read straight from their tables (QUOTA_SELEZIONE):
// the rows of the selection's statement without filters, with the last or
// average cost on net prices: ARTICOLO, CHIAVE, COSTO, GR1 .. GR4, the
// same rows once each, by code in the collation's order.
struct Piano_selezione_quota
{
    // Full file paths. classi stays empty when no cost is asked for, and the reader then does not
    // open it.
    QString articoli, classi; // ARTICOLI, TAB_CLS
    std::array<int, 4> livelli{};
    // Kept as a plain number so that it can travel in the JSON text; Leggi casts it back.
    int costo = 0;                                    // Scelta_costo
    std::vector<std::pair<int, QString>> etichette{}; // level, its code table

    // The plan reaches the table function as a single text argument, so each field the reader
    // needs must be written here and read back under the same key in Da_testo.
    QString Testo() const
    {
        QJsonObject o;
        o[QStringLiteral("articoli")] = articoli;
        o[QStringLiteral("classi")] = classi;
        o[QStringLiteral("livelli")] = QJsonArray{livelli[0], livelli[1], livelli[2], livelli[3]};
        o[QStringLiteral("costo")] = costo;
        QJsonArray e;
        for (const auto &[l, t] : etichette)
            e.append(QJsonArray{l, t});
        o[QStringLiteral("etichette")] = e;
        return Testo_piano_righe(o);
    }
    static bool Da_testo(const QString &testo, Piano_selezione_quota &p)
    {
        QJsonObject o;
        if (!Oggetto_piano_righe(testo, o))
            return false;
        // Starts from an empty plan, since the label tables are appended below and would otherwise
        // pile up in a reused object.
        p = {};
        p.articoli = o.value(QStringLiteral("articoli")).toString();
        p.classi = o.value(QStringLiteral("classi")).toString();
        const QJsonArray l = o.value(QStringLiteral("livelli")).toArray();
        // The four positions are indexed without further checks later on, so a list of another
        // length is refused. Other missing keys just give empty texts or 0.
        if (l.size() != 4)
            return false;
        for (size_t i = 0; i < 4; ++i)
            p.livelli[i] = l.at(qsizetype(i)).toInt();
        p.costo = o.value(QStringLiteral("costo")).toInt();
        for (const QJsonValue &v : o.value(QStringLiteral("etichette")).toArray())
            p.etichette.emplace_back(v.toArray().at(0).toInt(), v.toArray().at(1).toString());
        return true;
    }
};

// TRIM(x): the blanks at both ends left out.
std::string spogliaQuota(const std::string &t)
{
    // Only the space character counts, as in SQLite's TRIM with one argument. For " ab " da is 1
    // and the last non-blank is 2, so two characters are taken. A text of blanks returns early,
    // before npos could enter the arithmetic.
    const size_t da = t.find_first_not_of(' ');
    return da == std::string::npos ? std::string() : t.substr(da, t.find_last_not_of(' ') - da + 1);
}

// A label part as parteQuota writes it; null: a code table's missing row.
std::string parteSelezioneQuota(const std::string *t, bool maiuscolo)
{
    if (!t)
        return "***";
    // Same order as in the SQL label: trim, upper-case, then test for empty. With "Tutti" the
    // labels made here are grouped together with labels written by SQL, so a difference of one
    // byte would split a group in two.
    std::string x = spogliaQuota(*t);
    if (maiuscolo)
        x = sqlUpper(x);
    return x.empty() ? std::string("***") : x;
}

// Reads the whole selection into memory at the first request, then deals it out in m_ordine's
// sequence. The rows leave either one by one through Prossima, for SQL, or through Prendi, for the
// detail reader. Both call Leggi, which appends to the lists, so one object serves one of the two
// ways, once.
class Righe_selezione_quota final : public Righe_sommate
{
public:
    Righe_selezione_quota(Piano_selezione_quota piano, const SqlTableCall &call)
        : Righe_sommate(call, 7, 1), m_piano(std::move(piano))
    {
    }

    // The rows in their order, each handed once for its texts to be taken.
    template <class F> void Prendi(F &&f)
    {
        // The rows are handed over as non-const references, and the callback may move their texts
        // out; afterwards they are spent.
        Leggi();
        for (const uint32_t i : m_ordine)
            f(m_righe[i]);
    }

private:
    struct Riga
    {
        std::string articolo, chiave;
        // Tells a COSTO that goes out as the integer 0 from one that goes out as a real. It is
        // true when no cost was requested, like the literal 0 of the SQL selection, and when the
        // computed cost is 0.
        bool costo_intero = true;
        double costo = 0;
        std::array<std::string, 4> gruppi;
        // Compares every field. This is the DISTINCT test, so two rows of one article with
        // different costs are both kept.
        bool operator==(const Riga &) const = default;
    };

    bool Prossima() override
    {
        // Reading is put off until the first row is wanted, so opening the function costs nothing
        // by itself.
        if (!m_letta) {
            Leggi();
            m_letta = true;
        }
        if (m_i >= m_ordine.size())
            return false;
        const Riga &r = m_righe[m_ordine[m_i++]];
        // m_riga is reused from row to row, so the type is set again together with the text.
        auto testo = [this](size_t i, const std::string &t) {
            m_riga[i].type = SqlValue::Text;
            m_riga[i].s = t;
        };
        testo(0, r.articolo);
        testo(1, r.chiave);
        if (r.costo_intero) {
            m_riga[2].type = SqlValue::Integer;
            m_riga[2].i = 0;
        } else {
            m_riga[2].type = SqlValue::Real;
            m_riga[2].r = r.costo;
        }
        // The four labels fill columns 3 to 6, after code, key and cost.
        for (size_t g = 0; g < 4; ++g)
            testo(3 + g, r.gruppi[g]);
        return true;
    }

    void Libera() override
    {
        Lascia_righe(m_righe);
        Lascia_righe(m_ordine);
    }

    // A code table as #QA holds it: UPPER(TRIM(CODICE)) of the codes not
    // blank, the least description under the collation.
    std::map<std::string, std::string> Etichette(const QString &percorso)
    {
        Table t;
        Apri(t, resolvePath(percorso.toStdString()));
        const DbfField &codice = Campo_righe(t, "CODICE"), &desc = Campo_righe(t, "DESC");
        std::map<std::string, std::string> out;
        std::vector<char> a, b;
        Scorri(
            t,
            [&](const char *rec) {
                const std::string_view c = Testo_righe(rec, codice);
                // A blank code is no code: without this test all the blank rows would share the
                // empty key and label the articles that have no code.
                if (c.find_first_not_of(' ') == std::string_view::npos)
                    return;
                // Codes that differ only in case or outer blanks meet on one key, "a1 " and "A1"
                // for example. Leggi looks them up with the same normalisation.
                const std::string k = sqlUpper(spogliaQuota(sqlText(c))), d = sqlText(Testo_righe(rec, desc));
                auto [it, nuova] = out.try_emplace(k, d);
                if (nuova)
                    return;
                // The comparison runs on collation weights, not on bytes, so that the description
                // kept is the one MIN gives in SQL. The one held is replaced only by a strictly
                // smaller one. The two buffers live outside the loop to spare an allocation per
                // record.
                a.clear();
                b.clear();
                Pesi_collazione_somme(d, a);
                Pesi_collazione_somme(it->second, b);
                if (std::string_view(a.data(), a.size()) < std::string_view(b.data(), b.size()))
                    it->second = d;
            },
            false);
        return out;
    }

    // Fills m_righe and m_ordine. The code tables and the discount classes are loaded first, so
    // that a single pass over ARTICOLI can finish each row; sorting and the removal of duplicates
    // follow on indexes.
    void Leggi()
    {
        const auto costo = Scelta_costo(m_piano.costo);
        std::array<std::map<std::string, std::string>, 4> etichette;
        std::array<const DbfField *, 4> campi{};
        Table a;
        Apri(a, resolvePath(m_piano.articoli.toStdString()));
        // A table is loaded into each position that uses its level, since the label step looks up
        // by position and not by level.
        for (const auto &[l, tabella] : m_piano.etichette)
            for (size_t i = 0; i < 4; ++i)
                if (m_piano.livelli[i] == l)
                    etichette[i] = Etichette(tabella);
        // The level's field on the article.
        for (size_t i = 0; i < 4; ++i) {
            // Stays null for the article levels and for a level switched off, which have no single
            // field to read; the discount class has a field but no entry in the code list, hence
            // the separate case.
            const char *c = nullptr;
            for (const Codici_quota_articoli &k : kCodiciQuotaArticoli)
                if (int(k.livello) == m_piano.livelli[i])
                    c = k.colonna;
            if (Livello(m_piano.livelli[i]) == Livello::Classe_sconti)
                c = "CLASCONTI";
            if (c)
                campi[i] = &Campo_righe(a, c);
        }
        // The discount classes by code (more rows of one code, more rows).
        std::multimap<std::string, double> classi;
        // Loaded only when a cost is wanted, because the discount matters to the cost alone and
        // the plan otherwise carries no path for this table. Duplicate codes are kept on purpose:
        // they multiply the article's rows as a join would.
        if (costo != Scelta_costo::Nessuno) {
            Table t;
            Apri(t, resolvePath(m_piano.classi.toStdString()));
            const DbfField &codice = Campo_righe(t, "CODICE"), &sconto = Campo_righe(t, "SCONTOA_M");
            Scorri(
                t,
                [&](const char *rec) {
                    classi.emplace(std::string(Testo_righe(rec, codice)), fieldNumber(rec, sconto));
                },
                false);
        }
        const DbfField &codice = Campo_righe(a, "CODICE"), &desc = Campo_righe(a, "DESC");
        // These stay null when no cost is asked for; the record callback returns before it would
        // dereference them.
        const DbfField *ult = nullptr, *med = nullptr, *prezzo = nullptr, *clascont = nullptr;
        if (costo != Scelta_costo::Nessuno) {
            ult = &Campo_righe(a, "COSTO_ULT");
            med = &Campo_righe(a, "COS_MED_PO");
            prezzo = &Campo_righe(a, "PREZZO_1");
            clascont = &Campo_righe(a, "CLASCONTI");
        }
        Scorri(a, [&](const char *rec) {
            const std::string_view c = Testo_righe(rec, codice);
            if (c.find_first_not_of(' ') == std::string_view::npos)
                return; // (A.CODICE IS NOT NULL)
            Riga r;
            r.articolo = sqlText(c);
            r.chiave = sqlUpper(r.articolo);
            const std::string d = sqlText(Testo_righe(rec, desc));
            for (size_t i = 0; i < 4; ++i) {
                const auto l = Livello(m_piano.livelli[i]);
                std::string &g = r.gruppi[i];
                // The article levels are tested before the null field check, since their campi
                // entry is null as well and they would otherwise end up as "***".
                if (l == Livello::Articolo_codice) {
                    g = parteSelezioneQuota(&r.articolo, true) + " / " + parteSelezioneQuota(&d, false);
                } else if (l == Livello::Articolo_descrizione) {
                    g = parteSelezioneQuota(&d, true) + " / " + parteSelezioneQuota(&r.articolo, false);
                } else if (!campi[i]) {
                    g = "***";
                } else {
                    const std::string v = sqlText(Testo_righe(rec, *campi[i]));
                    if (l == Livello::Classe_sconti) {
                        g = parteSelezioneQuota(&v, true);
                    } else {
                        // A missing code passes a null pointer on and becomes "***": category "b2
                        // " without a row in its table is labelled "B2 / ***".
                        const auto e = etichette[i].find(sqlUpper(spogliaQuota(v)));
                        g = parteSelezioneQuota(&v, true) + " / " +
                            parteSelezioneQuota(e == etichette[i].end() ? nullptr : &e->second, false);
                    }
                }
            }
            // Without a cost there is no class to look up, so each article gives exactly one row
            // with the default integer 0.
            if (costo == Scelta_costo::Nessuno) {
                m_righe.push_back(std::move(r));
                return;
            }
            Dati_costo_articolo x;
            x.costo_ult = fieldNumber(rec, *ult);
            x.cos_med_po = fieldNumber(rec, *med);
            x.prezzo_1 = fieldNumber(rec, *prezzo);
            // A class the table misses: no discount (the CASE's ELSE).
            const auto [da, fino] = classi.equal_range(std::string(Testo_righe(rec, *clascont)));
            // The last row takes the article's texts, the others copy them.
            auto una = [&](double sconto, bool ultima) {
                // x keeps the article's own figures from above; just the discount changes from one
                // class row to the next.
                x.sconto_classe = sconto;
                // r can be emptied only by the last call, because the earlier ones still need to
                // copy it: with three class rows there are two copies and then one move.
                Riga k = ultima ? std::move(r) : r;
                k.costo = Costo_articolo_statistica(x, costo, false);
                // Must follow the cost, and must be set before the duplicates are compared, as the
                // flag is part of a row's equality.
                k.costo_intero = k.costo == 0;
                m_righe.push_back(std::move(k));
            };
            // The loop below does not run for an empty range, so this call alone keeps an article
            // without a discount class row in the selection.
            if (da == fino)
                una(0, true);
            for (auto it = da; it != fino; ++it)
                una(it->second, std::next(it) == fino);
        });
        // DISTINCT, ORDER BY 1: by code's weights, the first of equal rows kept.
        std::vector<std::vector<char>> pesi(m_righe.size());
        // The weights are worked out once per row, since the sort and the search for equal codes
        // compare them many times.
        for (size_t i = 0; i < m_righe.size(); ++i)
            Pesi_collazione_somme(m_righe[i].articolo, pesi[i]);
        std::vector<uint32_t> ordine(m_righe.size());
        std::iota(ordine.begin(), ordine.end(), 0u);
        // Stability matters: among equal codes the reading order survives, and so the row kept
        // below is the first one read.
        std::stable_sort(ordine.begin(), ordine.end(), [&](uint32_t x, uint32_t y) { return pesi[x] < pesi[y]; });
        // Equal rows have equal codes and therefore stand in one run, so each row is compared only
        // with those before it in its run. If rows 5, 9 and 12 form a run and 9 equals 5, m_ordine
        // receives 5 and 12. Codes of equal weight but different bytes are different rows and both
        // stay.
        for (size_t i = 0; i < ordine.size();) {
            size_t j = i;
            while (j < ordine.size() && pesi[ordine[j]] == pesi[ordine[i]])
                ++j;
            for (size_t k = i; k < j; ++k) {
                bool doppia = false;
                for (size_t h = i; h < k && !doppia; ++h)
                    doppia = m_righe[ordine[h]] == m_righe[ordine[k]];
                if (!doppia)
                    m_ordine.push_back(ordine[k]);
            }
            i = j;
        }
    }

    Piano_selezione_quota m_piano;
    std::vector<Riga> m_righe;
    // Indexes into m_righe, sorted and without duplicates. m_righe itself stays in reading order
    // and may hold rows that are never handed out.
    std::vector<uint32_t> m_ordine;
    size_t m_i = 0;
    bool m_letta = false;
};

// The detail rows read straight (QUOTA_DETTAGLIO): the lines summed while
// read (FATTURATO_ANNI, one row per article and label description) met by
// the selected articles (QUOTA_SELEZIONE) on the code, in groups of their
// four values as the merge makes them without "Tutti": GR1 .. GR4,
// IMPFAT1, QTAFAT1, IMPCOS, IMPCOSFAT, SENZACOS, the groups in their
// values' byte order, those that sum something. The sums as SQL's SUM
// makes them: in extended precision, whole while only whole numbers come.
struct Piano_dettaglio_quota
{
    QString selezione, righe; // the two plans' texts
    // Whether a cost was requested. Without it the three cost sums are filled with zeros, in the
    // types the SQL merge would give them.
    bool costo = false;

    QString Testo() const
    {
        QJsonObject o;
        o[QStringLiteral("selezione")] = selezione;
        o[QStringLiteral("righe")] = righe;
        o[QStringLiteral("costo")] = costo;
        return Testo_piano_righe(o);
    }
    static bool Da_testo(const QString &testo, Piano_dettaglio_quota &p)
    {
        QJsonObject o;
        if (!Oggetto_piano_righe(testo, o))
            return false;
        // The two inner plans are taken over as plain texts; whether they can be read is settled
        // in Leggi, which parses each with its own type.
        p.selezione = o.value(QStringLiteral("selezione")).toString();
        p.righe = o.value(QStringLiteral("righe")).toString();
        p.costo = o.value(QStringLiteral("costo")).toBool();
        return true;
    }
};

// SUM(x) as SQLite keeps it.
struct Somma_quota
{
    // r collects every value, whole ones included, so a sum that turns real halfway loses nothing:
    // Intero(1) and then Reale(0.5) leave r at 1.5 and the result real. i counts for the result
    // only while reale is false.
    long double r = 0;
    int64_t i = 0;
    bool reale = false;
    void Intero(int64_t v)
    {
        r += v;
        i += v;
    }
    void Reale(double v)
    {
        r += v;
        reale = true;
    }
    void In(SqlValue &x) const
    {
        if (reale) {
            x.type = SqlValue::Real;
            x.r = double(r);
        } else {
            x.type = SqlValue::Integer;
            x.i = i;
        }
    }
    // A real sum is rounded to double before the test, so that what is judged is the value that
    // would be handed out, not a remainder visible only in extended precision.
    bool Zero() const { return reale ? double(r) == 0 : i == 0; }
};

// The merge of lines and articles without temporary tables. The first call of Prossima makes Leggi
// load the selection into a hash and then stream the summed lines past it, adding each to its
// group; the following calls walk the finished groups.
class Righe_dettaglio_quota final : public Righe_sommate
{
public:
    // The call is kept because Leggi opens both inner readers with it, after construction.
    Righe_dettaglio_quota(Piano_dettaglio_quota piano, const SqlTableCall &call)
        : Righe_sommate(call, 9, 1), m_piano(std::move(piano)), m_call(call)
    {
    }

private:
    // The five sums go out in this order as columns 4 to 8.
    struct Gruppo
    {
        Somma_quota imp, qta, cos, cosfat, senza;
    };
    using Chiave = std::array<std::string, 4>;

    static void Leggi_righe(SqlTableRows &r, const std::function<void(SqlTableRows &)> &riga)
    {
        SqlTableFailure f;
        while (r.next(f))
            riga(r);
        // next returns false at the end and on failure alike, and only the message tells them
        // apart. Without this test a broken read would pass for a complete one, with totals too
        // low.
        if (!f.message.empty())
            Fallisci_righe(f.kind, f.message);
    }

    bool Prossima() override
    {
        if (!m_letta) {
            Leggi();
            // m_it can be set only now, when the map has been filled.
            m_letta = true;
            m_it = m_gruppi.begin();
        }
        // Amount and quantity must both be 0 for a group to be skipped: a return that cancels the
        // amount but leaves a quantity still shows.
        while (m_it != m_gruppi.end() && m_it->second.imp.Zero() && m_it->second.qta.Zero())
            ++m_it; // HAVING (SUM(F.IMPFAT1)<>0) OR (SUM(F.QTAFAT1)<>0)
        if (m_it == m_gruppi.end())
            return false;
        for (size_t g = 0; g < 4; ++g) {
            m_riga[g].type = SqlValue::Text;
            m_riga[g].s = m_it->first[g];
        }
        const Gruppo &x = m_it->second;
        x.imp.In(m_riga[4]);
        x.qta.In(m_riga[5]);
        x.cos.In(m_riga[6]);
        x.cosfat.In(m_riga[7]);
        x.senza.In(m_riga[8]);
        ++m_it;
        return true;
    }

    void Libera() override { m_gruppi.clear(); }

    // The articles must all be in the hash before the first line is read, because a line that
    // finds none is booked at once as a line without article.
    void Leggi()
    {
        Piano_selezione_quota sel;
        Piano_somme_fonti righe;
        // Both plans are parsed before any table is opened. The chain builds the lines' plan with
        // anno_somme 1; a value of 0 or less is refused.
        if (!Piano_selezione_quota::Da_testo(m_piano.selezione, sel) ||
            !Piano_somme_fonti::Da_testo(m_piano.righe, righe) || righe.anno_somme <= 0)
            Fallisci_righe(SqlConnection::ErrorKind::Statement, "Piano delle somme non valido");
        // The selection by code, in its order.
        struct Articolo
        {
            double costo = 0;
            bool costo_intero = true;
            std::array<std::string, 4> gruppi;
            // Saves building and comparing four label texts for each line of the same article. The
            // pointer holds because a std::map does not move its elements when others are added.
            Gruppo *gruppo = nullptr; // its group, once met
        };
        // Keyed by the code exactly as stored, case included, because the SQL merge joins on
        // ARTICOLO and not on the upper-cased key. It is a multimap because one article can have
        // several selection rows with different costs.
        std::unordered_multimap<std::string, Articolo> articoli;
        std::vector<std::string> ordine;
        {
            // The inner block ends the selection reader's life before the lines are opened, so its
            // row list does not stay in memory beside the hash.
            Righe_selezione_quota a(sel, m_call);
            a.Prendi([&](auto &r) {
                Articolo x;
                x.costo_intero = r.costo_intero;
                x.costo = r.costo_intero ? 0 : r.costo;
                x.gruppi = std::move(r.gruppi);
                // The code is moved out last, after the labels have been taken; the row is not
                // used again.
                articoli.emplace(std::move(r.articolo), std::move(x));
            });
        }
        std::array<Livello, 4> livelli;
        for (size_t g = 0; g < 4; ++g)
            livelli[g] = Livello(sel.livelli[g]);
        const std::unique_ptr<SqlTableRows> l = Apri_somme_fonti(std::move(righe), m_call);
        Leggi_righe(*l, [&](SqlTableRows &r) {
            // The positions follow the rows of Apri_somme_fonti: 2 is the article code, 4 the
            // description, 8 the amount and 14 the quantity. They have to change together with
            // that layout.
            const std::string &art = r.value(2).s, &desc = r.value(4).s;
            const double imp = r.value(8).toDouble(), qta = r.value(14).toDouble();
            // The line side's values (valoreRiga), where no article meets the line.
            auto riga = [&](size_t g) -> std::string {
                switch (livelli[g]) {
                case Livello::Articolo_codice:
                    return parteSelezioneQuota(&art, true) + " / " + parteSelezioneQuota(&desc, false);
                case Livello::Articolo_descrizione:
                    return parteSelezioneQuota(&desc, true) + " / " + parteSelezioneQuota(&art, false);
                default:
                    return std::string(); // COALESCE(A.GRn,''): no article, no value
                }
            };
            auto aggiungi = [&](Articolo *a) {
                // a is null for a line without a selected article. Such a line has nowhere to
                // remember its group, so its key is built and looked up each time.
                Gruppo *p = a ? a->gruppo : nullptr;
                if (!p) {
                    Chiave k;
                    for (size_t g = 0; g < 4; ++g)
                        k[g] = a ? a->gruppi[g] : riga(g);
                    // Returns the existing group when the labels are already known. Many articles
                    // can share one group, for example when the only level is the category.
                    p = &m_gruppi.try_emplace(std::move(k)).first->second;
                    if (a)
                        a->gruppo = p;
                }
                Gruppo &x = *p;
                x.imp.Reale(imp);
                x.qta.Reale(qta);
                // Mirrors SUM(0.0), SUM(0.0) and SUM(0) of the SQL merge: two real zeros and a
                // whole one.
                if (!m_piano.costo) {
                    x.cos.Reale(0);
                    x.cosfat.Reale(0);
                    x.senza.Intero(0);
                    return;
                }
                // A line without article has no cost, so its turnover is kept out of cosfat and
                // the line is counted in senza instead. Otherwise the margin would set a turnover
                // against a cost that is missing.
                if (!a) {
                    x.cos.Intero(0);
                    x.cosfat.Intero(0);
                    x.senza.Intero(1);
                    return;
                }
                // With cost 2.5, quantity 4 and amount 15, cos grows by 10 and cosfat by 15.
                x.cos.Reale(a->costo * qta);
                x.cosfat.Reale(imp);
                x.senza.Intero(0);
            };
            auto [da, a] = articoli.equal_range(art);
            if (da == a)
                aggiungi(nullptr);
            // A code with two selection rows adds the line twice, once at each cost, just as the
            // join of the SQL merge does.
            for (auto it = da; it != a; ++it)
                aggiungi(&it->second);
        });
    }

    Piano_dettaglio_quota m_piano;
    SqlTableCall m_call;
    // The ordered map provides the output order and the fixed addresses that the articles' gruppo
    // pointers rely on.
    std::map<Chiave, Gruppo> m_gruppi;
    std::map<Chiave, Gruppo>::const_iterator m_it;
    bool m_letta = false;
};

void registraSelezioneQuota()
{
    static std::once_flag una_volta;
    // The chain builder may run many times in one process, and the functions are to be registered
    // once. Both go in together, since the detail function is used just where the selection is
    // read directly.
    std::call_once(una_volta, [] {
        SqlTableFunction f;
        f.name = "QUOTA_SELEZIONE";
        // The order is that of the columns Righe_selezione_quota fills, 0 to 6; a column added
        // here needs its value there and the count passed to Righe_sommate raised.
        f.columns = {{"ARTICOLO", 'C', 20, 0}, {"CHIAVE", 'C', 20, 0}, {"COSTO", '?', 0, 0}, {"GR1", '?', 0, 0},
                     {"GR2", '?', 0, 0},       {"GR3", '?', 0, 0},     {"GR4", '?', 0, 0}};
        f.arguments = 1;
        f.open = Apri_piano_righe<Piano_selezione_quota, Righe_selezione_quota>;
        registerSqlTableFunction(std::move(f));
        SqlTableFunction d;
        d.name = "QUOTA_DETTAGLIO";
        // Same order as m_riga in Righe_dettaglio_quota: four labels, then the five sums.
        for (const char *c : {"GR1", "GR2", "GR3", "GR4", "IMPFAT1", "QTAFAT1", "IMPCOS", "IMPCOSFAT", "SENZACOS"})
            d.columns.push_back({c, '?', 0, 0});
        d.arguments = 1;
        d.open = Apri_piano_righe<Piano_dettaglio_quota, Righe_dettaglio_quota>;
        registerSqlTableFunction(std::move(d));
    });
}

} // namespace

Voci_livelli Voci_quota_articoli()
{
    Voci_livelli v{{Livello::Articolo_codice, Livello::Articolo_descrizione, Livello::Tipo_prodotto,
                    Livello::Status_articolo, Livello::Status_a, Livello::Status_b, Livello::Status_c,
                    Livello::Status_d, Livello::Categoria_articolo, Livello::Gruppo_articolo, Livello::Classe_articolo,
                    Livello::Classe_sconti}};
    // Matched to the levels above by position, twelve of each; an entry inserted in one list needs
    // its counterpart at the same place in the other.
    v.testi = {QStringLiteral("Codice e Descrizione"),
               QStringLiteral("Descrizione e Codice"),
               QStringLiteral("Tipo Prodotto"),
               QStringLiteral("Status"),
               QStringLiteral("Status A"),
               QStringLiteral("Status B"),
               QStringLiteral("Status C"),
               QStringLiteral("Status D"),
               QStringLiteral("Categoria"),
               QStringLiteral("Gruppo"),
               QStringLiteral("Classe"),
               QStringLiteral("Classe di sconto")};
    return v;
}

Esito_livelli Controlla_livelli_quota_articoli(const std::array<Livello, 4> &livelli)
{
    return Controlla_livelli(livelli, Regole_fatturati_articoli());
}

QString Avviso_quota_articoli(Documenti_fatturato fonte, const QString &cartella)
{
    // The invoice wording is the starting value and stands for any source other than the two
    // tested below.
    QString nome = QStringLiteral("Fatture"), dati = QStringLiteral("delle Fatture");
    if (fonte == Documenti_fatturato::Vendite_dettaglio) {
        nome = QStringLiteral("Movimenti");
        dati = QStringLiteral("delle Vendite al Dettaglio");
    } else if (fonte == Documenti_fatturato::Ricevute) {
        nome = QStringLiteral("Ricevute");
        dati = QStringLiteral("delle Ricevute Fiscali");
    }
    return QStringLiteral("ATTENZIONE !\n\nIl file ") + nome + QStringLiteral(" è inesistente in area \" ") + cartella +
           QStringLiteral(" \"\n\nI dati ") + dati + QStringLiteral(" non verranno considerati.");
}

// Collects the phases in execution order: selection, counted lines, merge, group totals, grand
// total, final rows. Two independent shortcuts exist, one for the selection and one for the lines;
// when both apply and "Tutti" is off, the merge is read directly as well. Later phases see the
// same table names and columns whichever way was taken.
Catena_quota_articoli Catena_quota_articoli_sql(const Richiesta_quota_articoli &r)
{
    Catena_quota_articoli k;
    const bool costo = r.costo != Scelta_costo::Nessuno;
    // The number of levels in use decides which group tables exist: four levels give #GRUPPO3 to
    // #GRUPPO1, two give #GRUPPO1 alone, one gives none. The same number governs the joins of
    // phase 9.
    const int n = Numero_livelli(r.livelli);

    // Without filters and on net prices the selection read straight from
    // its tables, where they are.
    const bool diretta =
        r.somme_in_lettura && !r.articoli.Attivi() && !r.prezzi_ivati &&
        !tabellaQuota(QStringLiteral("ARTICOLI")).isEmpty() &&
        (!costo || !tabellaQuota(QStringLiteral("TAB_CLS")).isEmpty()) &&
        std::all_of(std::begin(kCodiciQuotaArticoli), std::end(kCodiciQuotaArticoli),
                    [&](const Codici_quota_articoli &c) {
                        // A level that is not used passes at once; a used one needs its code table
                        // to be found, or the whole selection falls back to SQL.
                        return !usaLivello(r.livelli, c.livello) || !tabellaQuota(QLatin1String(c.tabella)).isEmpty();
                    });
    // The selection's phase, first of all; the plan read by the detail rows too.
    QString selezione_diretta;
    if (diretta) {
        Piano_selezione_quota p;
        p.articoli = fileQuota(QStringLiteral("ARTICOLI"));
        p.classi = costo ? fileQuota(QStringLiteral("TAB_CLS")) : QString();
        for (size_t i = 0; i < 4; ++i)
            p.livelli[i] = int(r.livelli[i]);
        p.costo = int(r.costo);
        for (const Codici_quota_articoli &c : kCodiciQuotaArticoli)
            if (usaLivello(r.livelli, c.livello))
                p.etichette.emplace_back(int(c.livello), fileQuota(QLatin1String(c.tabella)));
        // The function must be known to SQL before the statement below is executed.
        registraSelezioneQuota();
        Parametri_sql par;
        selezione_diretta = p.Testo();
        const QString testo = par.Testo(selezione_diretta);
        // Phase number 0 lies below the first number statiQuota expects, so this step stays in
        // front and no number is filled in before it.
        k.fasi.push_back({QStringLiteral(" Selezione Articoli in corso ..."),
                          {QStringLiteral("SELECT S.ARTICOLO,S.CHIAVE,S.COSTO,S.GR1,S.GR2,S.GR3,S.GR4 "),
                           QStringLiteral("INTO #ARTSEL "), QStringLiteral("FROM QUOTA_SELEZIONE(%1) S ").arg(testo)},
                          par.Valori(),
                          0});
    }

    // The code tables the labels read, one small table each keyed by the
    // upper-cased code.
    std::vector<const Codici_quota_articoli *> codici;
    // With the direct selection this list stays empty, and with it the joins on the code tables
    // and the statements that drop them fall away too.
    for (const Codici_quota_articoli &c : kCodiciQuotaArticoli)
        if (!diretta && usaLivello(r.livelli, c.livello)) {
            codici.push_back(&c);
            // Grouping by the normalised code leaves one row per key, so the later outer join
            // cannot multiply the articles, even if the code table holds the same code twice.
            k.fasi.push_back({QStringLiteral(" Selezione Articoli in corso ..."),
                              {QStringLiteral("SELECT UPPER(TRIM(CODICE)) AS CHIAVE,MIN([DESC]) AS [DESC] "),
                               QStringLiteral("INTO #QA") + QLatin1String(c.alias) + u' ',
                               QStringLiteral("FROM ") + QLatin1String(c.tabella) + u' ',
                               QStringLiteral("WHERE (CODICE IS NOT NULL) GROUP BY 1 ")},
                              {},
                              0});
        }

    // The selected articles.
    if (!diretta) {
        Parametri_sql par;
        Condizioni_sql c(par);
        c.Fissa(QStringLiteral("(A.CODICE IS NOT NULL)"));
        r.articoli.Condizioni(c, QStringLiteral("A"), QStringLiteral("CODICE"));
        // The attributes only where a filter of the merge reads them.
        const Filtri_articoli_fatturati &f = r.articoli;
        QString attributi;
        const std::pair<const char *, const QString *> campi[] = {
            {"TIPO_PROD", &f.tipo_prod}, {"STATUS", &f.status[0]},  {"STATUSA", &f.status[1]},
            {"STATUSB", &f.status[2]},   {"STATUSC", &f.status[3]}, {"STATUSD", &f.status[4]},
            {"CATEGORIA", &f.categoria}, {"GRUPPO", &f.gruppo},     {"CLASSE", &f.classe}};
        // The merge applies the attribute conditions once more, this time on #ARTSEL, so each
        // column a filter names has to be carried along. The others are left out, which also lets
        // DISTINCT compare less.
        for (const auto &[campo, valore] : campi)
            if (!valore->isEmpty())
                attributi += QStringLiteral(",A.") + QLatin1String(campo);
        std::vector<QString> s{QStringLiteral("SELECT DISTINCT A.CODICE AS ARTICOLO,UPPER(A.CODICE) AS CHIAVE") +
                               attributi + u' '};
        if (costo) {
            s.push_back(QStringLiteral(","));
            for (const QString &l : Costo_articolo_sql(r.costo, r.prezzi_ivati))
                s.push_back(l);
        } else {
            // Keeps the column in place, so that #ARTSEL has the same shape with and without cost.
            s.push_back(QStringLiteral(",0 AS COSTO "));
        }
        for (int i = 0; i < 4; ++i)
            s.push_back(QStringLiteral(",") + valoreArticolo(r.livelli[size_t(i)]) +
                        QStringLiteral(" AS GR%1 ").arg(i + 1));
        s.push_back(QStringLiteral("INTO #ARTSEL "));
        s.push_back(QStringLiteral("FROM ARTICOLI A "));
        if (costo)
            for (const QString &l : Join_costo_articolo_sql(r.prezzi_ivati))
                s.push_back(l);
        // The condition repeats the normalisation used for CHIAVE when the code table was built.
        // The join is an outer one because an article with an unknown code must stay in the
        // selection.
        for (const Codici_quota_articoli *c : codici)
            s.push_back(QStringLiteral("LEFT OUTER JOIN #QA%1 %1 ON (%1.CHIAVE=UPPER(TRIM(A.%2))) ")
                            .arg(QLatin1String(c->alias), QLatin1String(c->colonna)));
        s.push_back(c.Where());
        s.push_back(QStringLiteral("ORDER BY 1 "));
        k.fasi.push_back({QStringLiteral(" Selezione Articoli in corso ..."), std::move(s), par.Valori(), 0});
    }

    // Filled only when the merge is read directly. Whether it is empty is what decides below
    // between that way and phases 2 to 4 in SQL.
    std::vector<QString> dettaglio;
    std::vector<SqlValue> valori_dettaglio;
    // Phase 1: the counted lines, read by phase 2.
    {
        Parametri_sql par;
        std::vector<QString> s;
        bool primo = true;
        auto select = [&](std::initializer_list<QString> righe) {
            // ALL is essential: two document lines with equal values are two sales, and a plain
            // UNION would count them once.
            if (!primo)
                s.push_back(QStringLiteral("UNION ALL "));
            for (const QString &l : righe)
                s.push_back(l);
            primo = false;
        };
        // Lines with the free code '.2' get one fixed description, whatever was typed on them, so
        // that they meet under a single label.
        const QString descrizione = QStringLiteral("IIF(D.ARTICOLO='.2','Codice Libero',D.[DESC]) AS [DESC], ");
        // Lines of type A count with any code, those of type V only with the free code '.2'.
        const QString tipo = QStringLiteral("WHERE ((D.TIPO='A') OR (D.TIPO='V' AND D.ARTICOLO='.2')) ");
        const QString causali = tabellaQuota(QStringLiteral("CAUSAMAG"));
        if (leggeQuota(r.documenti, Documenti_fatturato::Fatture)) {
            const QString fatmov = tabellaQuota(QStringLiteral("FATMOV"));
            if (fatmov.isEmpty()) {
                // A missing source is no failure: the caller gets a warning to show and the chain
                // goes on with the other sources.
                k.avvisi << Avviso_quota_articoli(Documenti_fatturato::Fatture, QString());
            } else {
                // Causals of type N or Z reverse the sign of amount and quantity: a line of 100
                // with 2 pieces enters as -100 and -2.
                const QString nota = QStringLiteral("(S.TIPO='N') OR (S.TIPO='Z')");
                select({QStringLiteral("SELECT D.DATA,D.ARTICOLO,") + descrizione,
                        QStringLiteral("IIF(%1,-D.IMPXFAT,D.IMPXFAT) AS TNET, ").arg(nota),
                        QStringLiteral("IIF(%1,-D.QTA,D.QTA) AS QTA ").arg(nota)});
                s.push_back(QStringLiteral("FROM ") + fatmov + QStringLiteral(" D "));
                s.push_back(QStringLiteral("LEFT OUTER JOIN ") + causali +
                            QStringLiteral(" S ON (S.CODICE=D.CODCAUSA) "));
                // The option tests the amount and not the quantity: a line with pieces but amount
                // 0 is dropped, one with an amount and quantity 0 stays.
                s.push_back(tipo + (r.escludi_qta_zero ? QStringLiteral("AND (D.IMPXFAT<>0) ") : QString()));
                // The causal is joined as an outer table, yet a line whose code it lacks has NULL
                // in both turnover marks and fails this condition.
                s.push_back(QStringLiteral(" AND ((S.FATTURATO1='S') OR (S.FATTURATO2='S')) AND (D.ARTICOLO<>'.3') "));
                s.push_back(articoliQuota(r, par) + periodoQuota(r, QStringLiteral("D.DATA"), par));
            }
        }
        if (leggeQuota(r.documenti, Documenti_fatturato::Vendite_dettaglio)) {
            const QString movdet = tabellaQuota(QStringLiteral("MOVDET"));
            if (movdet.isEmpty()) {
                k.avvisi << Avviso_quota_articoli(Documenti_fatturato::Vendite_dettaglio, QString());
            } else {
                select({QStringLiteral("SELECT D.DATA_REG AS DATA,D.ARTICOLO,") + descrizione,
                        QStringLiteral("IIF(D.TIPOMOV='J',-D.IMPORTONET,D.IMPORTONET) AS TNET, "),
                        QStringLiteral("IIF(D.TIPOMOV='J',-D.QTA,D.QTA) AS QTA ")});
                s.push_back(QStringLiteral("FROM ") + movdet + QStringLiteral(" D "));
                s.push_back(QStringLiteral("LEFT OUTER JOIN ") + causali +
                            QStringLiteral(" S ON (S.CODICE=D.CAUSALE) "));
                s.push_back(tipo + (r.escludi_qta_zero ? QStringLiteral("AND (D.IMPORTONET<>0) ") : QString()));
                // Sales count only when their causal lowers the stock, and the J movements, which
                // are subtracted, only when theirs raises it.
                s.push_back(QStringLiteral("AND (((D.TIPOMOV='V') AND (S.GIACENZA='-')) OR ((D.TIPOMOV='J') AND "
                                           "(S.GIACENZA='+'))) AND (D.ARTICOLO<>'.3') "));
                s.push_back(articoliQuota(r, par) + periodoQuota(r, QStringLiteral("D.DATA_REG"), par));
            }
        }
        if (leggeQuota(r.documenti, Documenti_fatturato::Ricevute)) {
            const QString cartella = Cerca_cartella_file(QStringLiteral("RICMOV.DBF"));
            const QString ricmov = Percorso_tabella_sql(cartella, QStringLiteral("RICMOV"));
            // The lines need their receipt headers, and from the same folder: number, date and
            // causal from elsewhere could match a different receipt.
            if (ricmov.isEmpty() || Cerca_cartella_file(QStringLiteral("RICEVUTE.DBF")) != cartella) {
                k.avvisi << Avviso_quota_articoli(Documenti_fatturato::Ricevute, QString());
            } else {
                select({QStringLiteral("SELECT D.DATA AS DATA,D.ARTICOLO,") + descrizione,
                        QStringLiteral("D.IMPXFAT AS TNET,D.QTA AS QTA ")});
                s.push_back(QStringLiteral("FROM ") + ricmov + QStringLiteral(" D "));
                s.push_back(
                    QStringLiteral("LEFT OUTER JOIN ") + Percorso_tabella_sql(cartella, QStringLiteral("RICEVUTE")) +
                    QStringLiteral(" F ON ((D.NUMERO=F.NUMERO) AND (D.DATA=F.DATA) AND (D.CODCAUSA=F.CODCAUSA)) "));
                s.push_back(QStringLiteral("LEFT OUTER JOIN ") + causali +
                            QStringLiteral(" S ON (S.CODICE=D.CODCAUSA) "));
                s.push_back(tipo + (r.escludi_qta_zero ? QStringLiteral("AND (D.IMPXFAT<>0) ") : QString()));
                // A receipt counts with state 0, and also when its header is missing, since the
                // outer join then leaves STATO NULL.
                s.push_back(QStringLiteral(" AND ((F.STATO=0) OR (F.STATO IS NULL)) "
                                           " AND ((S.FATTURATO1='S') OR (S.FATTURATO2='S')) AND (D.ARTICOLO<>'.3') "));
                s.push_back(articoliQuota(r, par) + periodoQuota(r, QStringLiteral("D.DATA"), par));
            }
        }
        if (s.empty())
            // No source left: nothing to sum.
            s = {QStringLiteral("SELECT '' AS DATA,'' AS ARTICOLO,'' AS [DESC],0.0 AS TNET,0.0 AS QTA WHERE 1=0 ")};

        // Without an article filter the same lines summed while read, per
        // article and description, in one period.
        Piano_somme_fonti piano;
        // The plan filled here carries no article or attribute condition, so a request with one of
        // these filters keeps to the SQL text above.
        if (r.somme_in_lettura && r.articoli.articolo.isEmpty() && !r.articoli.Attributi()) {
            piano.righe = true;
            piano.clienti = false;
            piano.escludi_zero = r.escludi_qta_zero;
            piano.causale_fatturato = true;
            piano.anno_somme = 1;
            piano.periodo_unico = true;
            piano.chiavi = Anni_somme_articolo;
            // The descriptions as the labels read them: each key one group.
            for (Livello l : r.livelli)
                if (articoloLivello(l)) {
                    piano.chiavi |= Anni_somme_desc;
                    // The code level wins whatever the order. With description then code the value
                    // goes 2, then 1; with code then description it becomes 1 and stays there. It
                    // is 2 only when the description level is the sole article level.
                    piano.desc_etichetta = l == Livello::Articolo_codice || piano.desc_etichetta == 1 ? 1 : 2;
                }
            // Days are written as numbers of the form year, month, day, so comparing the numbers
            // compares the days. A missing start becomes 0 and a missing end 99999999, which lets
            // every date through.
            piano.finestre = {{r.dal.isValid() ? r.dal.toString(QStringLiteral("yyyyMMdd")).toInt() : 0,
                               r.al.isValid() ? r.al.toString(QStringLiteral("yyyyMMdd")).toInt() : 99999999}};
            // A plain file path here, unlike the bracketed SQL path of the same name outside this
            // block.
            const QString causali = fileQuota(QStringLiteral("CAUSAMAG"));
            // The branches repeat the tests of the SQL text above, so both ways read the same
            // sources. The warnings were already added there and are not given again.
            if (leggeQuota(r.documenti, Documenti_fatturato::Fatture) &&
                !tabellaQuota(QStringLiteral("FATMOV")).isEmpty())
                piano.rami.push_back({Fonte_somme::Fatture, fileQuota(QStringLiteral("FATMOV")), QString(), causali});
            if (leggeQuota(r.documenti, Documenti_fatturato::Vendite_dettaglio) &&
                !tabellaQuota(QStringLiteral("MOVDET")).isEmpty())
                piano.rami.push_back(
                    {Fonte_somme::Vendite_dettaglio, fileQuota(QStringLiteral("MOVDET")), QString(), causali});
            if (leggeQuota(r.documenti, Documenti_fatturato::Ricevute)) {
                const QString cartella = Cerca_cartella_file(QStringLiteral("RICMOV.DBF"));
                if (!Percorso_tabella_sql(cartella, QStringLiteral("RICMOV")).isEmpty() &&
                    Cerca_cartella_file(QStringLiteral("RICEVUTE.DBF")) == cartella)
                    piano.rami.push_back({Fonte_somme::Ricevute, QDir(cartella).filePath(QStringLiteral("RICMOV.DBF")),
                                          QDir(cartella).filePath(QStringLiteral("RICEVUTE.DBF")), causali});
            }
        }
        std::vector<SqlValue> valori = par.Valori();
        // Without "Tutti" the merge too read straight: the detail rows from
        // the lines and the selection at once (see below).
        if (diretta && !piano.rami.empty() && !r.tutti) {
            // "Tutti" is excluded because it also wants the articles without lines, and the detail
            // reader starts from the lines. The two inner plans travel as texts inside this one,
            // so the function still takes a single argument.
            Piano_dettaglio_quota p{selezione_diretta, piano.Testo(), costo};
            Parametri_sql pd;
            const QString testo = pd.Testo(p.Testo());
            dettaglio = {QStringLiteral("SELECT D.GR1,D.GR2,D.GR3,D.GR4,D.IMPFAT1,D.QTAFAT1,D.IMPCOS,D.IMPCOSFAT,"
                                        "D.SENZACOS "),
                         QStringLiteral("INTO #DATIFIN "), QStringLiteral("FROM QUOTA_DETTAGLIO(%1) D ").arg(testo)};
            valori_dettaglio = pd.Valori();
            // The selection's phase: the rows read it, its status text stays.
            k.fasi.front().righe.clear();
            k.fasi.front().valori.clear();
            // front() is the selection phase, since the direct way puts it in first. With its
            // statement gone #ARTSEL is never created; nothing later on this way reads it or drops
            // it.
            k.fasi.front().solo_stato = true;
        }
        if (dettaglio.empty() && !piano.rami.empty()) {
            Registra_somme_fonti();
            Parametri_sql p;
            const QString testo = p.Testo(piano.Testo()), minimo = p.Intero(0), massimo = p.Intero(0);
            // Text and values change together: the markers in the new statement belong to p, and
            // those collected for the union no longer apply.
            valori = p.Valori();
            s = {QStringLiteral("SELECT F.ARTICOLO,F.[DESC] AS [DESC],F.IMPFAT1 AS TNET,F.QTAFAT1 AS QTA "),
                 QStringLiteral("FROM FATTURATO_ANNI(%1,%2,%3) F ").arg(testo, minimo, massimo)};
        }

        // Phase 2: per article and line-side groups, summed straight from
        // the counted lines (never stored whole); summed while read, the
        // rows are the groups already.
        const bool sommate = !piano.rami.empty();
        std::vector<QString> d{QStringLiteral("SELECT D.ARTICOLO ")};
        for (int i = 0; i < 4; ++i)
            d.push_back(QStringLiteral(",") + valoreRiga(r.livelli[size_t(i)]) +
                        QStringLiteral(" AS GR%1 ").arg(i + 1));
        // Rows summed while read already are one per article and label description, so they pass
        // straight through; the plain lines still need SUM here and the GROUP BY that closes the
        // statement.
        d.insert(d.end(), {sommate ? QStringLiteral(",D.TNET AS IMPFAT1,D.QTA AS QTAFAT1 ")
                                   : QStringLiteral(",SUM(D.TNET) AS IMPFAT1,SUM(D.QTA) AS QTAFAT1 "),
                           QStringLiteral("INTO #FATDOC "), QStringLiteral("FROM (")});
        d.insert(d.end(), s.begin(), s.end());
        // Positions 1 to 5 are the article and the four labels, whatever expressions stand behind
        // them.
        d.push_back(sommate ? QStringLiteral(") D ") : QStringLiteral(") D GROUP BY 1,2,3,4,5 "));
        if (dettaglio.empty())
            k.fasi.push_back(faseQuota(2, std::move(d), std::move(valori)));
        // The label tables are read by the selection only.
        for (const Codici_quota_articoli *c : codici)
            k.fasi.push_back(faseQuota(2, {QStringLiteral("DROP TABLE #QA") + QLatin1String(c->alias)}));
    }

    // Phase 3: merged with the selection, read by phase 4.
    std::vector<QString> fatsel;
    if (!dettaglio.empty()) {
        // Numbered 4 although phases 2 and 3 did not run as statements; statiQuota then puts in
        // the status texts of 1 to 3.
        k.fasi.push_back(faseQuota(4, std::move(dettaglio), std::move(valori_dettaglio)));
    } else {
        std::vector<SqlValue> valori_fatsel;
        {
            Parametri_sql par;
            std::vector<QString> s{QStringLiteral("SELECT ")};
            for (int i = 0; i < 4; ++i) {
                const QString g = QStringLiteral("GR%1").arg(i + 1);
                // For a line without article the comparison yields NULL and IIF takes the line's
                // own label. The other levels get '' and not NULL, because the group joins of
                // phase 9 compare the labels with = and a NULL would match nothing.
                s.push_back((i ? QStringLiteral(",") : QString()) +
                            (articoloLivello(r.livelli[size_t(i)])
                                 ? QStringLiteral("IIF(F.ARTICOLO=A.ARTICOLO,A.%1,F.%1) AS %1 ").arg(g)
                                 : QStringLiteral("COALESCE(A.%1,'') AS %1 ").arg(g)));
            }
            s.push_back(QStringLiteral(",SUM(F.IMPFAT1) AS IMPFAT1,SUM(F.QTAFAT1) AS QTAFAT1 "));
            // A row with article cost 2, quantity 3 and amount 9 gives IMPCOS 6, IMPCOSFAT 9 and
            // SENZACOS 0; one without article gives 0, 0 and 1.
            if (costo)
                // Without cost: the article missing from the selection (its key).
                s.push_back(QStringLiteral(",SUM(IIF(A.ARTICOLO IS NULL,0,A.COSTO*F.QTAFAT1)) AS IMPCOS,"
                                           "SUM(IIF(A.ARTICOLO IS NULL,0,F.IMPFAT1)) AS IMPCOSFAT,"
                                           "SUM(IIF(A.ARTICOLO IS NULL,1,0)) AS SENZACOS "));
            else
                s.push_back(QStringLiteral(",SUM(0.0) AS IMPCOS,SUM(0.0) AS IMPCOSFAT,SUM(0) AS SENZACOS "));
            // Phase 4 looks for a piece beginning with exactly this text to place its INTO clause
            // in front, so it has to stay a piece of its own with this wording.
            s.push_back(QStringLiteral("FROM #FATDOC F "));
            s.push_back(QStringLiteral("LEFT OUTER JOIN #ARTSEL A ON (F.ARTICOLO=A.ARTICOLO) "));
            // The filter stands in WHERE, after the join, so it also judges the lines without
            // article, whose A columns are NULL.
            Condizioni_sql c(par);
            r.articoli.Condizioni(c, QStringLiteral("A"), QStringLiteral("ARTICOLO"));
            if (!c.Vuote())
                s.push_back(c.Where() + u' ');
            s.push_back(QStringLiteral("GROUP BY 1,2,3,4 "));
            // Adds each label combination of the selection once with zero sums, so that articles
            // without turnover show up. Combinations that do have turnover now occur twice and are
            // folded together by the outer grouping of phase 4.
            if (r.tutti)
                s.insert(s.end(),
                         {QStringLiteral("UNION ALL "),
                          QStringLiteral("SELECT A.GR1,A.GR2,A.GR3,A.GR4,SUM(0.0) AS IMPFAT1,SUM(0.0) AS QTAFAT1,"
                                         "SUM(0.0) AS IMPCOS,SUM(0.0) AS IMPCOSFAT,SUM(0) AS SENZACOS "),
                          QStringLiteral("FROM #ARTSEL A "), QStringLiteral("GROUP BY 1,2,3,4 ")});
            fatsel = std::move(s);
            valori_fatsel = par.Valori();
        }

        // Phase 4: the detail rows; without the zero rows of "Tutti" the merge's
        // groups are the detail rows, kept where they sum anything.
        if (!r.tutti) {
            std::vector<QString> s;
            for (const QString &l : fatsel) {
                if (l.startsWith(QStringLiteral("FROM #FATDOC ")))
                    s.push_back(QStringLiteral("INTO #DATIFIN "));
                s.push_back(l);
            }
            // Can simply be appended, because without "Tutti" the statement is a single SELECT
            // that ends with its GROUP BY.
            s.push_back(QStringLiteral("HAVING (SUM(F.IMPFAT1)<>0) OR (SUM(F.QTAFAT1)<>0) "));
            k.fasi.push_back(faseQuota(4, std::move(s), std::move(valori_fatsel)));
        } else {
            // No HAVING on this way: the zero rows are what "Tutti" is meant to show.
            std::vector<QString> s{QStringLiteral("SELECT GR1,GR2,GR3,GR4,") + kSommeQuotaArticoli,
                                   QStringLiteral("INTO #DATIFIN "), QStringLiteral("FROM (")};
            s.insert(s.end(), fatsel.begin(), fatsel.end());
            s.push_back(QStringLiteral(") S "));
            s.push_back(QStringLiteral("GROUP BY 1,2,3,4 "));
            k.fasi.push_back(faseQuota(4, std::move(s), std::move(valori_fatsel)));
        }
        // The lines' sums and the selection are in the detail rows now.
        for (const char *t : {"#FATDOC", "#ARTSEL"})
            k.fasi.push_back(faseQuota(4, {QStringLiteral("DROP TABLE ") + QLatin1String(t)}));
    }

    // Phases 5 to 7: the group totals, each from the one below.
    auto gruppo = [&](int fase, int livello, const QString &da) {
        // For livello 2 this selects GR1,GR2 with the sums and groups by 1,2 into #GRUPPO2.
        QStringList chiavi;
        for (int i = 1; i <= livello; ++i)
            chiavi << QStringLiteral("GR%1").arg(i);
        QStringList posizioni;
        for (int i = 1; i <= livello; ++i)
            posizioni << QString::number(i);
        k.fasi.push_back(
            faseQuota(fase, {QStringLiteral("SELECT ") + chiavi.join(u',') + u',' + kSommeQuotaArticoli,
                             QStringLiteral("INTO #GRUPPO%1 ").arg(livello), QStringLiteral("FROM ") + da + u' ',
                             QStringLiteral("GROUP BY ") + posizioni.join(u',') + u' '}));
    };
    // The innermost level has no table of its own, since its totals are the detail rows. With four
    // levels #GRUPPO3 is made from #DATIFIN, #GRUPPO2 from #GRUPPO3 and #GRUPPO1 from #GRUPPO2,
    // each reading a smaller table; with two, #GRUPPO1 comes straight from #DATIFIN.
    if (n >= 4)
        gruppo(5, 3, QStringLiteral("#DATIFIN"));
    if (n >= 3)
        gruppo(6, 2, n >= 4 ? QStringLiteral("#GRUPPO3") : QStringLiteral("#DATIFIN"));
    if (n >= 2)
        gruppo(7, 1, n >= 3 ? QStringLiteral("#GRUPPO2") : QStringLiteral("#DATIFIN"));

    // Phase 8: the grand totals, one row.
    k.fasi.push_back(faseQuota(
        8, {QStringLiteral("SELECT SUM(IMPFAT1) AS TF,SUM(QTAFAT1) AS TQ,SUM(IMPCOS) AS TC,SUM(IMPCOSFAT) AS TN,"
                           "SUM(SENZACOS) AS TW "),
            QStringLiteral("INTO #QATOT "),
            n >= 2 ? QStringLiteral("FROM #GRUPPO1 ") : QStringLiteral("FROM #DATIFIN ")}));

    // Phase 9: the rows with their groups and margins, read by phase 10.
    std::vector<QString> fineelab;
    {
        // The grand totals go rounded: 2 decimals, the quantity 3.
        const auto totale = [](const char *c, int decimali) {
            // The totals row exists even when there is no detail row, but its sums are then NULL,
            // hence the COALESCE.
            return Arrotonda_quote_sql(QStringLiteral("COALESCE(T.%1,0)").arg(QLatin1String(c)), decimali);
        };
        // Kept in variables because the total margin below is worked out from these same rounded
        // amounts and so agrees with the totals shown.
        const QString tc = totale("TC", 2), tn = totale("TN", 2);
        std::vector<QString> s{QStringLiteral("SELECT D.GR1,D.GR2,D.GR3,D.GR4,D.IMPFAT1,D.QTAFAT1,D.IMPCOS,D.IMPCOSFAT,"
                                              "D.SENZACOS, "),
                               QStringLiteral("%1 AS TF,%2 AS TQ,%3 AS TC,%4 AS TN,COALESCE(T.TW,0) AS TW ")
                                   .arg(totale("TF", 2), totale("TQ", 3), tc, tn)};
        s.push_back(costo ? QStringLiteral(",") +
                                Margine_quote_sql(QStringLiteral("D.IMPCOSFAT"), QStringLiteral("D.IMPCOS")) +
                                QStringLiteral(" AS MARGINE1 ")
                          : QStringLiteral(",0 AS MARGINE1 "));
        static const char *const alias[] = {"C", "B", "A"};
        for (int g = 0; g < 3; ++g) {
            // g 0, 1 and 2 stand for #GRUPPO3, #GRUPPO2 and #GRUPPO1, which need at least 4, 3 and
            // 2 levels. The conditions of the joins below have to stay the same as this one.
            const bool c = n >= 4 - g;
            const QString a = QLatin1String(alias[g]);
            QStringList col;
            for (const char *x :
                 {"IMPFAT1 AS %1F", "QTAFAT1 AS %1Q", "IMPCOS AS %1C", "IMPCOSFAT AS %1N", "SENZACOS AS %1W"}) {
                const QString t = QString::fromLatin1(x).arg(a);
                // With the group present this gives "C.IMPFAT1 AS CF". Without it, section drops
                // the first two words and leaves "CF", which makes "0 AS CF". The column thus
                // exists either way and phase 10 can name it for any number of levels.
                col << (c ? a + u'.' + t : QStringLiteral("0 AS ") + t.section(u' ', 2));
            }
            s.push_back(u',' + col.join(u',') + u' ');
            // The group's margin, here so that the sort can name it.
            s.push_back(
                costo && c ? u',' + Margine_quote_sql(a + QStringLiteral(".IMPCOSFAT"), a + QStringLiteral(".IMPCOS")) +
                                 QStringLiteral(" AS %1M ").arg(a)
                           : QStringLiteral(",0 AS %1M ").arg(a));
        }
        s.push_back(costo ? u',' + Margine_quote_sql(tn, tc) + QStringLiteral(" AS TM ") : QStringLiteral(",0 AS TM "));
        // #QATOT holds exactly one row, so the cross join adds the totals to each detail row
        // without multiplying any.
        s.push_back(QStringLiteral("FROM #DATIFIN D CROSS JOIN #QATOT T "));
        // A group table has one row per combination of its labels, so these joins do not multiply
        // the detail rows either. Each compares the full path from GR1 down, since the same lower
        // label can occur under different parents.
        if (n >= 4)
            s.push_back(
                QStringLiteral("LEFT OUTER JOIN #GRUPPO3 C ON (D.GR1=C.GR1) AND (D.GR2=C.GR2) AND (D.GR3=C.GR3) "));
        if (n >= 3)
            s.push_back(QStringLiteral("LEFT OUTER JOIN #GRUPPO2 B ON (D.GR1=B.GR1) AND (D.GR2=B.GR2) "));
        if (n >= 2)
            s.push_back(QStringLiteral("LEFT OUTER JOIN #GRUPPO1 A ON (D.GR1=A.GR1) "));
        fineelab = std::move(s);
    }

    // Phase 10: the shares, sorted, straight from the rows of phase 9.
    {
        std::vector<QString> s{QStringLiteral("SELECT F.*, ")};
        QStringList quote;
        // T is the grand total and C, B and A the groups from the inner to the outer one: PESOFT
        // is the row's share of the whole amount, PESOFA its share of the outermost group.
        for (const char *b : {"T", "C", "B", "A"})
            quote << Quota_righe_sql(QStringLiteral("F.IMPFAT1"), QStringLiteral("F.%1F").arg(QLatin1String(b))) +
                         QStringLiteral(" AS PESOF%1").arg(QLatin1String(b));
        for (const char *b : {"T", "C", "B", "A"})
            quote << Quota_righe_sql(QStringLiteral("F.QTAFAT1"), QStringLiteral("F.%1Q").arg(QLatin1String(b))) +
                         QStringLiteral(" AS PESOQ%1").arg(QLatin1String(b));
        s.push_back(quote.join(QStringLiteral(", ")) + u' ');
        // The groups' shares of the grand total and of their enclosing
        // groups (GFBA: level 2 in level 1), for the group rows.
        QStringList gruppi;
        // Each pair is part and whole. For the amount, B and A read F.BF against F.AF and give
        // GFBA; the quantity repeats the same six pairs with Q.
        static const char *const coppie[][2] = {{"A", "T"}, {"B", "T"}, {"B", "A"}, {"C", "T"}, {"C", "A"}, {"C", "B"}};
        for (const char *m : {"F", "Q"})
            for (const auto &c : coppie)
                gruppi << Quota_gruppo_sql(QStringLiteral("F.%1%2").arg(QLatin1String(c[0]), QLatin1String(m)),
                                           QStringLiteral("F.%1%2").arg(QLatin1String(c[1]), QLatin1String(m))) +
                              QStringLiteral(" AS G%1%2%3")
                                  .arg(QLatin1String(m), QLatin1String(c[0]), QLatin1String(c[1]));
        s.push_back(u',' + gruppi.join(u',') + u' ');
        // The marks of the rows without cost.
        s.push_back(QStringLiteral(",IIF(F.SENZACOS>0,'*','') AS SENZAX,IIF(F.AW>0,'*','') AS AWX,"
                                   "IIF(F.BW>0,'*','') AS BWX,IIF(F.CW>0,'*','') AS CWX,IIF(F.TW>0,'*','') AS TWX "));
        s.push_back(QStringLiteral("FROM ("));
        // The rows of phase 9 go in as a subquery, so their column names, the margins among them,
        // can be used by the shares and by the order clause.
        s.insert(s.end(), fineelab.begin(), fineelab.end());
        s.push_back(QStringLiteral(") F "));
        s.push_back(Ordine_quote_sql(n, r.per_margine));
        k.fasi.push_back(faseQuota(10, std::move(s)));
    }
    // Has to come last: it finds the gaps in the numbering from the complete list, and a phase
    // added afterwards would get no status steps before it.
    statiQuota(k.fasi);
    return k;
}

} // namespace vorn
