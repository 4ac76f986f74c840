/*
 * Builds two chains of SQL steps on a Catena_sql that propose what to reorder per article. Both
 * begin by selecting the articles with their stock figures into a temporary table, then sum order
 * lines by article through a Piano_somme_codici, regroup the sums and join everything in a final
 * result. Catena_riordino compares three years and can add the percentages of returned goods;
 * Catena_urgenze looks at two years and can keep just the rows from a threshold up. The steps hand
 * data on through # tables, so a step must come after those that fill the tables it reads. A slot
 * number k in a plan comes out as column S(k+1), so the slots, the decimali list and the
 * hand-written SELECT lists must change together.
 */
#include "lib/statistiche/analisi/analisi_riordino.h"

#include "lib/controlli/conversioni.h"
#include "lib/sql/catena_sql.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/somme_codici.h"
#include "platform/sql/sql_connection.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace vorn {

namespace {

const QString kFallita; // the chain's own text per step

std::vector<QString> righe(const QStringList &l)
{
    return {l.begin(), l.end()};
}

// "<expr>" of a percentage, bound; 0 is none.
QString percentuale(Parametri_sql &p, double x)
{
    // The value goes into p and just its text into the statement, so p must be the object whose
    // Valori() go with that same statement.
    return p.Reale(Arrotonda(2, x));
}

// The size classes of an order line's quantity: over da, up to a (0: no top).
struct Classe_ordine
{
    // The lower bound is exclusive and the upper one inclusive, so neighbouring classes share a
    // bound without counting a line twice.
    int da, a;
    const char *nome;
};
// A quantity of 6 falls in the first class, 6.5 in the second, 100 in the fifth and 101 in the
// last. The position in this array picks the sum slot in both chains, and their SELECT lists name
// the columns in the same order; a class added or moved here needs both lists and both decimali
// lists changed.
constexpr Classe_ordine kClassi[] = {{0, 6, "ORD6"},    {6, 12, "ORD12"},    {12, 24, "ORD24"},
                                     {24, 50, "ORD50"}, {50, 100, "ORD100"}, {100, 0, "ORD200"}};

// 5 March 2024 becomes 20240305, a number that sorts as the date does; an invalid date becomes 0.
int aaaammgg(const QDate &d)
{
    return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
}

Condizione_codici testo(const QString &campo, const QString &valore)
{
    return Condizione_codici::Di_testo(campo, valore);
}

Condizione_codici numero(const QString &campo, const QString &confronto, double valore)
{
    return Condizione_codici::Di_numero(campo, confronto, valore);
}

// "DATA BETWEEN da AND a AND YEAR(DATA)=anno": an invalid end takes no line.
Condizione_codici finestra(const QDate &da, const QDate &a, int anno)
{
    // The range from 1 to 0 is empty on purpose: the condition stays in the plan but matches no
    // date.
    if (!da.isValid() || !a.isValid())
        return Condizione_codici::Di_date(QStringLiteral("DATA"), 1, 0);
    // The window is cut to the year of the table being read. From 1 November 2023 to 28 February
    // 2024 with anno 2024 gives 20240101 to 20240228. A window wholly outside the year ends with
    // its lower bound above the upper one and takes nothing.
    return Condizione_codici::Di_date(QStringLiteral("DATA"), std::max(aaaammgg(da), anno * 10000 + 101),
                                      std::min(aaaammgg(a), anno * 10000 + 1231));
}

// A line of the size class in the window.
std::vector<Condizione_codici> classe(const Classe_ordine &c, const Condizione_codici &dentro)
{
    // The first class starts above 0, so negative quantities enter no class although ramoOrdini
    // lets them through to the quantity sums.
    std::vector<Condizione_codici> l{numero(QStringLiteral("QTAORD"), QStringLiteral(">"), c.da)};
    if (c.a > 0)
        l.push_back(numero(QStringLiteral("QTAORD"), QStringLiteral("<="), c.a));
    l.push_back(dentro);
    return l;
}

// The customer-order lines of a year that count: "TIPO='A' AND QTAORD<>0".
Ramo_codici ramoOrdini(const QString &tabella)
{
    // The last member, the sums, is left empty: the caller adds its own before putting the branch
    // in a plan.
    return {
        tabella,
        QStringLiteral("ARTICOLO"),
        {testo(QStringLiteral("TIPO"), QStringLiteral("A")), numero(QStringLiteral("QTAORD"), QStringLiteral("<>"), 0)},
        {}};
}

double Arrotonda_soglia(double x)
{
    return Arrotonda(2, x);
}

// Step 1 of both chains: the selected articles with their figures and the
// usual supplier's name.
void passoArticoli(Catena_sql &catena, const Selezione_riordino &s, const Tabelle_riordino &t, const QString &colonne,
                   const QString &into)
{
    // The same p collects the values of the article conditions and is handed over with the step.
    Parametri_sql p;
    Condizioni_sql w(p);
    w.Fissa(QStringLiteral("A.CODICE IS NOT NULL"));
    Condizioni_articoli(w, s.articoli, QStringLiteral("A"), {}, true);
    // colonne must end with a comma, because DESCFOR follows it directly. CODICE is put in upper
    // case here and is the key of the later joins. The outer join keeps articles whose usual
    // supplier is not found, with no DESCFOR.
    const QStringList l{QStringLiteral("SELECT DISTINCT UPPER(A.CODICE) AS CODICE,A.[DESC] AS [DESC],"),
                        colonne,
                        QStringLiteral("UPPER(F.RAG_SOC) AS DESCFOR"),
                        QStringLiteral("INTO ") + into,
                        QStringLiteral("FROM ") + t.articoli + QStringLiteral(" A"),
                        QStringLiteral("LEFT OUTER JOIN ") + t.fornitori +
                            QStringLiteral(" F ON (A.MMCC_FORAB=F.MMCC) AND (A.SSSS_FORAB=F.SSSS)"),
                        w.Where(),
                        QStringLiteral("ORDER BY 1")};
    // The computed texts typed here: the rows go straight into the table.
    catena.Passo(QStringLiteral(" Selezione Articoli in corso ..."), kFallita, righe(l), p.Valori())
        .Tipi({{"CODICE", 'C', 20, 0}, {"DESCFOR", 'C', 40, 0}});
}

// Rows are grouped by supplier name in both cases; order 2 then sorts by description, any other
// value by code. The alias carries its own dot ("A.") and is empty when the rows come from a
// nested SELECT, where A is no longer visible.
QString ordineRisultato(const Selezione_riordino &s, const QString &alias)
{
    return s.articoli.ordine == 2
               ? QStringLiteral("ORDER BY ") + alias + QStringLiteral("DESCFOR,UPPER(") + alias +
                     QStringLiteral("[DESC])")
               : QStringLiteral("ORDER BY ") + alias + QStringLiteral("DESCFOR,") + alias + QStringLiteral("CODICE");
}

} // namespace

// Moves a date back by whole years, keeping month and day; an invalid date comes back unchanged,
// which finestra later turns into a window without lines.
QDate Anni_indietro(const QDate &d, int anni)
{
    if (!d.isValid())
        return d;
    const int y = d.year() - anni;
    int g = d.day();
    // 29 February 2024 one year back becomes 28 February 2023, while four years back it stays 29
    // February 2020. Without this the QDate would be invalid and the whole window would take no
    // line.
    if (d.month() == 2 && g == 29 && !QDate::isLeapYear(y))
        g = 28;
    return QDate(y, d.month(), g);
}

// Index 0 is the chosen period, 1 and 2 the two years before. The earlier windows come from one of
// three sources, tried in order: the same period moved back, the explicit earlier period, or full
// calendar years counted from the year of fine.
Finestre_riordino Finestre_riordino_di(const Selezione_riordino &s)
{
    Finestre_riordino f;
    f.da[0] = s.inizio;
    f.a[0] = s.fine;
    const int y = s.fine.year();
    for (int k = 1; k <= 2; ++k) {
        if (s.stesso_periodo) {
            f.da[size_t(k)] = Anni_indietro(s.inizio, k);
            f.a[size_t(k)] = Anni_indietro(s.fine, k);
        } else if (s.inizio_pre.isValid() && s.fine_pre.isValid()) {
            // The explicit period belongs to index 1 as typed, hence k - 1: just index 2 is moved,
            // by one year. Catena_riordino still cuts each window to the year of fine less k, so
            // dates outside that year take nothing.
            f.da[size_t(k)] = Anni_indietro(s.inizio_pre, k - 1);
            f.a[size_t(k)] = Anni_indietro(s.fine_pre, k - 1);
        } else {
            // With fine in 2024 these are 1 January to 31 December of 2023 for k = 1 and of 2022
            // for k = 2.
            f.da[size_t(k)] = QDate(y - k, 1, 1);
            f.a[size_t(k)] = QDate(y - k, 12, 31);
        }
    }
    return f;
}

// The path is #ARTSEL for the articles, #ORDXXX then #ORDDOC for the orders, #RESXXX then #RESDOC
// for the returns, and a last SELECT that joins them. The optional steps must leave the later ones
// with the same column names, whichever way is taken.
void Catena_riordino(Catena_sql &catena, const Selezione_riordino &s, const Tabelle_riordino &t)
{
    // A valid date means that the committed quantity is worked out from the order lines instead of
    // being read from the article record.
    const bool impegno = s.data_impegnato.isValid();

    // With a date the articles go to #ARTPRI without IMPEGNATO, so that the join below can supply
    // a column of that name and create #ARTSEL. Without one, #ARTSEL is made at once.
    passoArticoli(catena, s, t,
                  impegno ? QStringLiteral("A.PREZZO_1,A.GIACENZA,A.ORDINATO,A.LOTTO_ECON,")
                          : QStringLiteral("A.PREZZO_1,A.GIACENZA,A.ORDINATO,A.LOTTO_ECON,A.IMPEGNATO,"),
                  impegno ? QStringLiteral("#ARTPRI") : QStringLiteral("#ARTSEL"));

    // Step 2: committed quantity from the open lines since a date.
    if (impegno) {
        Piano_somme_codici piano;
        piano.decimali = {3};
        Ramo_codici r = ramoOrdini(t.ordini[0]);
        // This replaces the whole filter of ramoOrdini, so the TIPO condition has to be repeated.
        // The upper date 99991231 leaves the period open, and comparing the two quantity fields
        // drops lines already delivered in full. Just the table of index 0 is read.
        r.filtro = {
            testo(QStringLiteral("TIPO"), QStringLiteral("A")),
            Condizione_codici::Di_date(QStringLiteral("DATA"), aaaammgg(s.data_impegnato), 99991231),
            Condizione_codici::Di_campi(QStringLiteral("QTAORD"), QStringLiteral(">"), QStringLiteral("QTACONS")),
            numero(QStringLiteral("QTAORD"), QStringLiteral(">"), 0)};
        r.somme = {{0, QStringLiteral("QTAORD"), QStringLiteral("QTACONS"), {}}};
        piano.rami.push_back(std::move(r));
        Parametri_sql p;
        catena.Passo(QStringLiteral(" Selezione Articoli in corso ..."), kFallita,
                     righe({QStringLiteral("SELECT CODICE AS ARTICOLO,S1 AS RESIDUO INTO #ORDPRI FROM ") +
                            Sql_somme_codici(p, piano)}),
                     p.Valori());
        // The outer join keeps the articles that have no open line since the date.
        catena.Passo(QStringLiteral(" Selezione Articoli in corso ..."), kFallita,
                     righe({QStringLiteral("SELECT A.*,O.RESIDUO AS IMPEGNATO INTO #ARTSEL FROM #ARTPRI A"),
                            QStringLiteral("LEFT OUTER JOIN #ORDPRI O ON (A.CODICE=O.ARTICOLO) ORDER BY 1")}));
    }

    // Step 3: the order lines of the three years, each in its window, summed
    // per article while read (quantities S1..S3, size classes S4..S9) into
    // #ORDXXX.
    {
        const Finestre_riordino f = Finestre_riordino_di(s);
        const int y = s.fine.year();
        Piano_somme_codici piano;
        // One entry per slot: three quantities with three decimals, then six size classes with
        // none.
        piano.decimali = {3, 3, 3, 0, 0, 0, 0, 0, 0};
        for (size_t k = 0; k < 3; ++k) {
            // A year without a table adds no branch, but the plan keeps its nine slots, which the
            // SELECT below names in full.
            if (t.ordini[k].isEmpty())
                continue;
            const Condizione_codici dentro = finestra(f.da[k], f.a[k], y - int(k));
            Ramo_codici r = ramoOrdini(t.ordini[k]);
            // Slots 3 to 8 do not depend on k, so the size classes add up over all the years read,
            // each within its own window.
            for (size_t c = 0; c < std::size(kClassi); ++c)
                r.somme.push_back({int(3 + c), {}, {}, classe(kClassi[c], dentro)});
            // The quantity goes to the slot of its year: 0, 1 or 2, read below as QTA1, QTA2 and
            // QTA3.
            r.somme.push_back({int(k), QStringLiteral("QTAORD"), {}, {dentro}});
            piano.rami.push_back(std::move(r));
        }
        Parametri_sql p;
        catena.Passo(QStringLiteral(" Selezione Fase 1/4 in corso ..."), kFallita,
                     righe({QStringLiteral("SELECT CODICE,S4 AS ORD6,S5 AS ORD12,S6 AS ORD24,S7 AS ORD50,"),
                            QStringLiteral("S8 AS ORD100,S9 AS ORD200,S1 AS QTA1,S2 AS QTA2,S3 AS QTA3"),
                            QStringLiteral("INTO #ORDXXX FROM ") + Sql_somme_codici(p, piano)}),
                     p.Valori());
    }

    // Step 4: returns and invoiced quantities of Y-1, summed per article
    // into #RESXXX.
    const bool resi = !t.resi.isEmpty() && !t.fatture.isEmpty();
    // Both tables are needed, since returns are measured against invoiced quantities. This flag
    // also governs the regrouping step, the join and the columns of the result, which must agree
    // because #RESDOC exists only when it is true.
    if (resi) {
        // Returns and invoices cover the full calendar year before that of fine, whatever windows
        // were chosen for the orders.
        const int y1 = s.fine.year() - 1;
        const Condizione_codici anno = finestra(QDate(y1, 1, 1), QDate(y1, 12, 31), y1);
        const std::vector<Condizione_codici> filtro{numero(QStringLiteral("QTA"), QStringLiteral(">"), 0),
                                                    Condizione_codici::Di_pieno(QStringLiteral("ARTICOLO"))};
        Piano_somme_codici piano;
        piano.decimali = {3, 3, 3, 3};
        // Slot 0 takes every return of the year; the sums added below count again, in slots of
        // their own, the returns of each chosen cause.
        Ramo_codici r{t.resi, QStringLiteral("ARTICOLO"), filtro, {{0, QStringLiteral("QTA"), {}, {anno}}}};
        int n = 1;
        for (const QString &c : {s.causa1, s.causa2}) {
            if (!c.trimmed().isEmpty())
                r.somme.push_back(
                    {n,
                     QStringLiteral("QTA"),
                     {},
                     {anno, Condizione_codici::Di_maiuscolo(QStringLiteral("TIPOCAU"), c.trimmed().toUpper())}});
            // The slot moves on even when a cause is blank. With causa1 empty and causa2 filled,
            // the second cause still lands in slot 2 and is read as QTARESDIF2.
            ++n;
        }
        piano.rami.push_back(std::move(r));
        // Invoiced quantities come from another table but join the same plan, so one row per
        // article holds returns and invoices side by side.
        piano.rami.push_back({t.fatture, QStringLiteral("ARTICOLO"), filtro, {{3, QStringLiteral("QTA"), {}, {anno}}}});
        Parametri_sql p;
        catena.Passo(QStringLiteral(" Selezione Fase 2/4 in corso ..."), kFallita,
                     righe({QStringLiteral("SELECT CODICE,S1 AS QTARES,S2 AS QTARESDIF1,S3 AS QTARESDIF2,S4 AS QTAFAT"),
                            QStringLiteral("INTO #RESXXX FROM ") + Sql_somme_codici(p, piano)}),
                     p.Valori());
    }

    // Steps 5 and 6: the totals per article.
    catena.Passo(QStringLiteral(" Selezione Fase 3/4 in corso ..."), kFallita,
                 righe({QStringLiteral("SELECT O.CODICE"), QStringLiteral(",SUM(O.QTA1) AS TOTORD"),
                        QStringLiteral(",SUM(O.QTA2) AS TOTORD1"), QStringLiteral(",SUM(O.QTA3) AS TOTORD2"),
                        QStringLiteral(",SUM(O.ORD6 ) AS ORD6"), QStringLiteral(",SUM(O.ORD12) AS ORD12"),
                        QStringLiteral(",SUM(O.ORD24) AS ORD24"), QStringLiteral(",SUM(O.ORD50) AS ORD50"),
                        QStringLiteral(",SUM(O.ORD100) AS ORD100"), QStringLiteral(",SUM(O.ORD200) AS ORD200"),
                        QStringLiteral("INTO #ORDDOC"), QStringLiteral("FROM #ORDXXX O"), QStringLiteral("GROUP BY 1"),
                        QStringLiteral("ORDER BY 1")}));
    // Reads #RESXXX, which the step above creates under the same condition.
    if (resi)
        catena.Passo(
            QStringLiteral(" Selezione Fase 4/4 in corso ..."), kFallita,
            righe({QStringLiteral("SELECT R.CODICE"), QStringLiteral(",SUM(R.QTARES) AS QTARES"),
                   QStringLiteral(",SUM(R.QTARESDIF1) AS QTARESDIF1"),
                   QStringLiteral(",SUM(R.QTARESDIF2) AS QTARESDIF2"), QStringLiteral(",SUM(R.QTAFAT) AS QTAFAT"),
                   QStringLiteral("INTO #RESDOC"), QStringLiteral("FROM #RESXXX R"), QStringLiteral("GROUP BY 1"),
                   QStringLiteral("ORDER BY 1")}));

    // Step 7: the result.
    Parametri_sql p;
    QStringList l{QStringLiteral("SELECT A.*,"),
                  QStringLiteral("D.TOTORD,D.TOTORD1,D.TOTORD2,D.ORD6,D.ORD12,D.ORD24,D.ORD50,D.ORD100,D.ORD200,")};
    // Committed quantity less stock and economic lot, raised by a percentage of the committed
    // quantity. With 100 committed, 30 in stock, a lot of 20 and 10 percent: 50 + 10 = 60.
    if (s.per_urgenze != 0)
        l << QStringLiteral("(A.IMPEGNATO-A.GIACENZA-A.LOTTO_ECON)+(A.IMPEGNATO*") + percentuale(p, s.per_urgenze) +
                 QStringLiteral("/100) AS URGENZE,");
    else
        l << QStringLiteral("(A.IMPEGNATO-A.GIACENZA-A.LOTTO_ECON) AS URGENZE,");
    static const char *totali[] = {"D.TOTORD", "D.TOTORD1", "D.TOTORD2"};
    static const char *nomi[] = {"PERRIO", "PERRIO1", "PERRIO2"};
    // For each year, the ordered total raised by that year's percentage, less stock and goods on
    // order. A total of 200 at 10 percent, with 30 in stock and 40 on order, gives 220 - 30 - 40 =
    // 150. The result can be negative.
    for (size_t k = 0; k < 3; ++k) {
        const QString tt = QLatin1String(totali[k]);
        const double r = s.per_riordino[k];
        QString e = r != 0 ? QStringLiteral("(") + tt + QLatin1Char('+') + tt + QLatin1Char('*') + percentuale(p, r) +
                                 QStringLiteral("/100)")
                           : tt;
        e += QStringLiteral("-A.GIACENZA-A.ORDINATO");
        // The second percentage works on the committed quantity, not on the total: 5 percent of
        // 100 committed takes the 150 above to 155.
        if (s.per_ordini != 0)
            e = QLatin1Char('(') + e + QStringLiteral(")+(A.IMPEGNATO*") + percentuale(p, s.per_ordini) +
                QStringLiteral("/100)");
        // An ordered total of 0 gives 0; the bare formula would show stock and goods on order as a
        // negative need.
        l << QStringLiteral("IIF(") + tt + QStringLiteral("<>0,") + e + QStringLiteral(",0) AS ") +
                 QLatin1String(nomi[k]) + QLatin1Char(',');
    }
    if (resi) {
        // Returns as a percentage of invoiced quantity: 5 returned on 50 invoiced give 10. When
        // returns exceed invoices the ratio is turned over and made negative: 60 on 50 give about
        // -83.33, so the sign tells which way to read the figure. Either quantity at 0 or below
        // gives 0, which also keeps the divisions away from zero.
        for (const char *q : {"QTARES", "QTARESDIF1", "QTARESDIF2"}) {
            const QString r = QStringLiteral("R.") + QLatin1String(q);
            // Only the prefix changes, so QTARESDIF1 becomes SCARTODIF1. The last of the three
            // names takes no comma, because FROM follows it.
            const QString nome = QString::fromLatin1(q).replace(QStringLiteral("QTARES"), QStringLiteral("SCARTO"));
            l << QStringLiteral("IIF((") + r + QStringLiteral("<=0) OR (R.QTAFAT<=0),0,IIF(") + r +
                     QStringLiteral("<=R.QTAFAT,") + r + QStringLiteral("/R.QTAFAT*100,-(R.QTAFAT/") + r +
                     QStringLiteral("*100))) AS ") + nome +
                     (nome == QStringLiteral("SCARTODIF2") ? QString() : QStringLiteral(","));
        }
    } else {
        // The same three names as in the other branch, so the result has the same columns with or
        // without returns.
        l << QStringLiteral("0 AS SCARTO,0 AS SCARTODIF1,0 AS SCARTODIF2");
    }
    // Outer joins keep selected articles that have no order or return lines in the periods.
    l << QStringLiteral("FROM #ARTSEL A LEFT OUTER JOIN #ORDDOC D ON (A.CODICE=D.CODICE)");
    if (resi)
        l << QStringLiteral("LEFT OUTER JOIN #RESDOC R ON (A.CODICE=R.CODICE)");
    l << ordineRisultato(s, QStringLiteral("A."));
    catena.Risultato(QStringLiteral(" Riepilogo finale in corso ..."), kFallita, righe(l), p.Valori());
}

// Returns false, with nothing added to the chain, when neither of the first two order tables is
// named; otherwise it returns true after adding the result. Just the order tables of index 0 and 1
// are used.
bool Catena_urgenze(Catena_sql &catena, const Selezione_riordino &s, double soglia, const Tabelle_riordino &t)
{
    if (t.ordini[0].isEmpty() && t.ordini[1].isEmpty())
        return false;
    // The committed quantity is taken from the article record here; data_impegnato plays no part
    // in this chain.
    passoArticoli(catena, s, t, QStringLiteral("A.PREZZO_1,A.GIACENZA,A.IMPEGNATO,A.ORDINATO,A.LOTTO_ECON,"),
                  QStringLiteral("#ARTSEL"));

    // Step 2: the order lines of N and N-1 summed per article while read
    // (the size classes over each year's whole lines, the quantities in the
    // windows).
    {
        const int n = s.fine.year();
        // The year before is either the same period moved back or the full calendar year; the
        // explicit earlier period of the selection is not consulted.
        const QDate da2 = s.stesso_periodo ? Anni_indietro(s.inizio, 1) : QDate(n - 1, 1, 1);
        const QDate a2 = s.stesso_periodo ? Anni_indietro(s.fine, 1) : QDate(n - 1, 12, 31);
        Piano_somme_codici piano;
        // The slots differ from those of Catena_riordino: two quantities first, then the size
        // classes in slots 2 to 7, read below as S3 to S8.
        piano.decimali = {3, 3, 0, 0, 0, 0, 0, 0};
        for (int k = 0; k < 2; ++k) {
            if (t.ordini[size_t(k)].isEmpty())
                continue;
            // Used for the size classes alone. With a period of March to May, a line of July
            // counts in its class but not in the quantity.
            const Condizione_codici anno = finestra(QDate(n - k, 1, 1), QDate(n - k, 12, 31), n - k);
            Ramo_codici r = ramoOrdini(t.ordini[size_t(k)]);
            for (size_t c = 0; c < std::size(kClassi); ++c)
                r.somme.push_back({int(2 + c), {}, {}, classe(kClassi[c], anno)});
            // A line of N is in no window of N-1, and the other way round.
            r.somme.push_back(
                {k, QStringLiteral("QTAORD"), {}, {k == 0 ? finestra(s.inizio, s.fine, n) : finestra(da2, a2, n - 1)}});
            piano.rami.push_back(std::move(r));
        }
        Parametri_sql p;
        catena.Passo(QStringLiteral(" Selezione Fase 1/2 in corso ..."), kFallita,
                     righe({QStringLiteral("SELECT CODICE,S1 AS QTA1,S2 AS QTA2,"),
                            QStringLiteral("S3 AS ORD6,S4 AS ORD12,S5 AS ORD24,S6 AS ORD50,S7 AS ORD100,S8 AS ORD200"),
                            QStringLiteral("INTO #ORDXXX FROM ") + Sql_somme_codici(p, piano)}),
                     p.Valori());
    }

    // Step 3: the totals per article.
    catena.Passo(QStringLiteral(" Selezione Fase 2/2 in corso ..."), kFallita,
                 righe({QStringLiteral("SELECT O.CODICE"), QStringLiteral(",SUM(O.QTA1) AS TOTORD1"),
                        QStringLiteral(",SUM(O.QTA2) AS TOTORD2"), QStringLiteral(",SUM(O.ORD6) AS ORD6"),
                        QStringLiteral(",SUM(O.ORD12) AS ORD12"), QStringLiteral(",SUM(O.ORD24) AS ORD24"),
                        QStringLiteral(",SUM(O.ORD50) AS ORD50"), QStringLiteral(",SUM(O.ORD100) AS ORD100"),
                        QStringLiteral(",SUM(O.ORD200) AS ORD200"), QStringLiteral("INTO #ORDDOC"),
                        QStringLiteral("FROM #ORDXXX O"), QStringLiteral("GROUP BY 1"), QStringLiteral("ORDER BY 1")}));

    // Step 4: the result; a threshold other than 0 keeps part of it.
    Parametri_sql p;
    // Need over the current period: 40 committed plus 100 ordered, less 30 in stock and a lot of
    // 10, is 100. It appears three times in the SELECT, as URGENZA1 and as both the test and the
    // value of DIFFERENZA.
    const QString fabbisogno = QStringLiteral("((A.IMPEGNATO+D.TOTORD1)-(A.GIACENZA+A.LOTTO_ECON))");
    // DIFFERENZA takes goods on order off a positive need: 100 with 25 on order gives 75. It falls
    // below 0 when more is on order than needed, and is 0 when the need itself is not positive.
    QStringList l{QStringLiteral("SELECT A.*,"),
                  QStringLiteral("D.TOTORD1,D.TOTORD2,D.ORD6,D.ORD12,D.ORD24,D.ORD50,D.ORD100,D.ORD200,"),
                  QStringLiteral("(A.IMPEGNATO-A.GIACENZA-A.LOTTO_ECON) AS URGENZE,"),
                  QStringLiteral("IIF(D.TOTORD1<>0,") + fabbisogno + QStringLiteral(",0) AS URGENZA1,"),
                  QStringLiteral("IIF(D.TOTORD2<>0,(A.IMPEGNATO+D.TOTORD2)-(A.GIACENZA+A.LOTTO_ECON),0) AS URGENZA2,"),
                  QStringLiteral("IIF((D.TOTORD1<>0) AND (") + fabbisogno + QStringLiteral(">0),") + fabbisogno +
                      QStringLiteral("-A.ORDINATO,0) AS DIFFERENZA,"),
                  p.Reale(Arrotonda_soglia(soglia)) + QStringLiteral(" AS SELURG"),
                  QStringLiteral("FROM #ARTSEL A LEFT OUTER JOIN #ORDDOC D ON (A.CODICE=D.CODICE)")};
    // A threshold of exactly 0 means no filter, so rows with a negative URGENZA1 stay in too.
    if (soglia == 0) {
        l << ordineRisultato(s, QStringLiteral("A."));
    } else {
        // The rows at the threshold straight from the join: no table of all of them.
        l.prepend(QStringLiteral("SELECT * FROM ("));
        // URGENZA1 and SELURG are names given by the inner SELECT, so the filter has to stand
        // outside it. A row exactly at the threshold is kept.
        l << QStringLiteral(") WHERE (URGENZA1>=SELURG)") << ordineRisultato(s, QString());
    }
    catena.Risultato(QStringLiteral(" Riepilogo finale in corso ..."), kFallita, righe(l), p.Valori());
    return true;
}

} // namespace vorn
