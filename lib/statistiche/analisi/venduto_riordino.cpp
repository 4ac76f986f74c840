/*
 * Builds the SQL steps that tell, per selected article, what was sold this year and last year and
 * how long the stock should last. Catena_venduto_articoli has to come first in the chain, because
 * it fills #ARTSEL, which the quantity phases join. Catena_venduto_quantita then gathers signed
 * lines per code in #MOVSEL, adds them up per article in #MOVASS, derives percentages in #MOVOK
 * and ends with the projection. With somme_in_lettura the selection and the first phase use plans
 * worked out while reading, otherwise grouped SQL; both routes leave the same columns, so the
 * later phases serve either.
 */
#include "lib/statistiche/analisi/venduto_riordino.h"

#include "lib/sql/catena_sql.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/selezione_letta.h"
#include "lib/statistiche/piattaforma/somme_codici.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/fields.h"
#include "platform/table/table_files.h"

#include <QStringList>

#include <tuple>

namespace vorn {

namespace {

const QString kErrore_venduto = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n");

// The number is the phase, 1 to 3, or 4 for the final query, so the message tells which statement
// failed.
QString Errore_venduto(int n)
{
    return QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL %1.\nFine Lavoro.\n\n").arg(n);
}

std::vector<QString> Righe_venduto(const QStringList &l)
{
    return {l.begin(), l.end()};
}

// GR1's field of "Ordina per" (none: 0 or out of range), and its code table.
const char *Campo_gruppo_venduto(int raggruppa)
{
    // The order must follow the "Ordina per" numbers from 1 on: choice 3 reads campi[2],
    // CATEGORIA. A new entry also needs the upper limit below and the choice of code table
    // changed.
    static const char *const campi[] = {"GRUPPO",  "TIPO_PROD", "CATEGORIA", "STATUS",
                                        "STATUSA", "STATUSB",   "STATUSC",   "STATUSD"};
    return raggruppa < 1 || raggruppa > 8 ? nullptr : campi[raggruppa - 1];
}
const QString &Codici_gruppo_venduto(int raggruppa, const Tabelle_venduto &t)
{
    // Everything but 1 and 2 falls to tipostma, 0 included; with 0 there is no group field, so
    // Gruppo_venduto returns before it asks for a table.
    return raggruppa == 1 ? t.gruppi : raggruppa == 2 ? t.tipoprod : t.tipostma;
}

// GR1 and its join: the code in capitals, " / ", the table's description;
// "***" for either when missing.
std::pair<QString, QString> Gruppo_venduto(int raggruppa, const Tabelle_venduto &t)
{
    const char *nome = Campo_gruppo_venduto(raggruppa);
    // Without grouping every article gets the same constant GR1 and no join, so the final ORDER BY
    // GR1,CODICE sorts by code alone.
    if (!nome)
        return {QStringLiteral("'*'"), QString()};
    const QString campo = QString::fromLatin1(nome);
    const QString &tabella = Codici_gruppo_venduto(raggruppa, t);
    // GRUPPO is compared as stored, while for the other fields the table's code is raised to
    // capitals first.
    const QString on =
        raggruppa == 1 ? QStringLiteral("(A.GRUPPO=G.CODICE)") : QStringLiteral("(A.%1=UPPER(G.CODICE))").arg(campo);
    // An article code "ab" without a description in the table gives "AB / ***". The outer join
    // keeps articles whose code is not in the table, which an inner join would drop from the
    // selection.
    return {QStringLiteral("IIF(A.%1 IS NULL,'***',UPPER(TRIM(A.%1)))||' / '||IIF(G.[DESC] IS NULL,'***',"
                           "TRIM(G.[DESC]))")
                .arg(campo),
            QStringLiteral("LEFT OUTER JOIN %1 G ON %2").arg(tabella, on)};
}

// One kind of document as both routes read it: its line and header tables, the names of its date
// and causal fields, and the causal types that make a line a sale. An empty testata means that no
// header is joined.
struct Fonte_venduto
{
    QString righe, testata, data, causale;
    QStringList tipi;
    bool agenti;   // the header's agent may be excluded
    bool ricevute; // the receipt must not be cancelled
};

// The stock movements differ from the other three: their date and causal fields have other names
// and they have no header, so neither the agent nor the cancelled test applies to them.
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
    // A quantity that leaves stock counts as sold and one that comes back is taken off: 5 out and
    // 2 in under sale causals give 3. GIACAL below uses the opposite sign, so the same lines move
    // it by -3.
    const QString segno = QStringLiteral("IIF(C.GIACENZA='-',M.QTA,-M.QTA)");
    const QString data = QStringLiteral("M.") + f.data;
    const QString entro = QStringLiteral("(%1 IS NOT NULL) AND (%1<=%2)").arg(data, p.Data(fino_a));
    QStringList l{QStringLiteral("SELECT TRIM(M.ARTICOLO) AS ARTICOLO,")};
    // Both years give the same four columns in the same order, with zeros for those of the other
    // year, because UNION ALL matches columns by position. GIACAL takes in every stock movement of
    // the current year, not just the sales, and has no date limit.
    if (corrente)
        l << QStringLiteral("SUM(IIF(%1 AND %2,%3,0)) AS QTACOR,").arg(venduto, entro, segno)
          << QStringLiteral("SUM(IIF(C.GIACENZA='-',-M.QTA,M.QTA)) AS GIACAL,")
          << QStringLiteral("SUM(0) AS QTAPRE,SUM(0) AS QTATOTPRE");
    else
        l << QStringLiteral("SUM(0) AS QTACOR,SUM(0) AS GIACAL,")
          << QStringLiteral("SUM(IIF(%1,%2,0)) AS QTAPRE,").arg(entro, segno)
          << QStringLiteral("SUM(%1) AS QTATOTPRE").arg(segno);
    // The union as a whole has one target table, so INTO goes in its first branch alone.
    if (primo)
        l << QStringLiteral("INTO #MOVSEL");
    l << QStringLiteral("FROM ") + f.righe + QStringLiteral(" M");
    // The header is joined just when one of its fields is tested, for the excluded agents or the
    // receipt's state. The key is number, date and causal together.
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
    // Last year needs nothing but sales, so the test can go in the WHERE. For the current year it
    // stays inside the QTACOR sum, since filtering here would take the other movements out of
    // GIACAL.
    if (!corrente)
        w.Fissa(venduto);
    // A receipt line that finds no header has a null STATO after the outer join and therefore
    // counts.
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
        w.Uguale_testo(QStringLiteral("TRIM(M.ARTICOLO)"), solo);
    // Column 1 is the trimmed code, so lines whose codes differ just in outer blanks fall in one
    // group.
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
    // The same conditions as Ramo_venduto, put as data instead of SQL text. A change to what
    // counts as a sale has to be made in both, or the two routes give different figures.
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
    // The condition takes its first type here and the rest through altri, so a source with a
    // single type, such as the receipts, just leaves altri empty.
    C tipo = C::Di_maiuscolo(QStringLiteral("TIPO"), f.tipi.value(0)).Di(C::Causale);
    tipo.altri = f.tipi.mid(1);
    const std::vector<C> venduto{tipo, C::Di_vuoto(QStringLiteral("GIACENZAIN")).Di(C::Causale)};
    C giacenza = C::Di_testo(QStringLiteral("GIACENZA"), QStringLiteral("+")).Di(C::Causale);
    giacenza.altri = {QStringLiteral("-")};
    r.filtro = {C::Di_maiuscolo(QStringLiteral("TIPO"), QStringLiteral("A")), C::Di_pieno(QStringLiteral("ARTICOLO")),
                giacenza};
    // As in the SQL branch, the sale test filters whole lines for last year alone; for the current
    // year it is attached to the sold sum further down.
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
    // Dates are compared as whole numbers, 15 March 2024 being 20240315. Without a valid cut-off
    // the range runs from 1 to 0, which no date can meet, so the sums up to the date stay at zero.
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
        // Stock takes the flags the other way round from segnata: "-" is subtracted and "+" is
        // added, with no test on sale or date. Column 1 comes out as S2.
        r.somme.push_back({1, qta, {}, {meno}, true});
        r.somme.push_back({1, qta, {}, {piu}, false});
    } else {
        segnata(2, {entro});
        // No further condition: the filter has already kept just last year's sales, so this column
        // holds the whole year and column 2 the part up to the date.
        segnata(3, {});
    }
    return r;
}

// The selection read straight where its tables and every field it reads
// are as the plan reads them (else the statement, and its own failure):
// the plan, and the types of the columns the statement takes from the
// article's fields.
bool Selezione_diretta_venduto(const Selezione_venduto &s, const Tabelle_venduto &t, Piano_selezione_letta &p,
                               std::vector<SqlColumnHint> &tipi)
{
    const char *campo_gruppo = Campo_gruppo_venduto(s.raggruppa);
    const QString &codici = Codici_gruppo_venduto(s.raggruppa, t);
    std::vector<DbfField> campi;
    // The field name is empty when there is no grouping. A refusal here sends the caller to the
    // SQL statement, so it is not an error for the user.
    if (!Piano_selezione_diretta(s.articoli, t.articoli, campo_gruppo ? QLatin1String(campo_gruppo) : QString(), codici,
                                 {{QStringLiteral("ZFORN"), s.zforn.trimmed()}}, p, &campi))
        return false;
    // The values as the dbf tables give them: a text, numbers, a date.
    const std::tuple<const char *, const char *, char> colonne[] = {{"DESC", "DESCART", 'C'},
                                                                    {"GIACENZA", "GIACENZA", 'N'},
                                                                    {"ORDINATO", "ORDINATO", 'N'},
                                                                    {"DATA_C_ORD", "DATA_C_ORD", 'D'}};
    for (const auto &[nome, colonna, tipo] : colonne) {
        // A field that is missing or of another type refuses the direct reading. By then p and
        // tipi may be partly filled, so they may be used only when the function returns true.
        const DbfField *f = Campo_selezione_letta(campi, nome, tipo);
        if (!f)
            return false;
        tipi.push_back({colonna, f->type, f->width, f->decimals});
    }
    return true;
}

} // namespace

QDate Fino_a_precedente(const QDate &d)
{
    if (!d.isValid())
        return d;
    const int y = d.year() - 1;
    // 29 February 2024 becomes 28 February 2023; keeping day 29 would give an invalid QDate and
    // lose the cut-off for last year.
    return QDate(y, d.month(), d.month() == 2 && d.day() == 29 && !QDate::isLeapYear(y) ? 28 : d.day());
}

void Catena_venduto_articoli(Catena_sql &catena, const Selezione_venduto &s, const Tabelle_venduto &t)
{
    Piano_selezione_letta piano;
    std::vector<SqlColumnHint> tipi;
    // The direct reading is tried just when the option is on. If it is refused, the statement
    // further down fills #ARTSEL with the same columns.
    if (s.somme_in_lettura && Selezione_diretta_venduto(s, t, piano, tipi)) {
        Registra_selezione_letta();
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
    // The code is the key that the quantity phases join on: an article without one could never
    // match a line, yet would still be counted in N.
    w.Fissa(QStringLiteral("A.CODICE IS NOT NULL"));
    Condizioni_articoli(w, s.articoli, QStringLiteral("A"), {}, true);
    w.Uguale_testo(QStringLiteral("A.ZFORN"), s.zforn.trimmed(), true);
    QStringList l{QStringLiteral("SELECT DISTINCT TRIM(A.CODICE) AS CODICE,A.[DESC] AS DESCART,"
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
    if (!s.somme_in_lettura) {
        Parametri_sql p;
        QStringList l;
        bool primo = true;
        const auto anno = [&](const Anno_venduto &a, bool corrente, const QDate &fino_a) {
            for (const Fonte_venduto &f : Fonti_venduto(a)) {
                // A source without its line table, or a year without causals, is left out instead
                // of failing the statement. Receipts also need their header table, because the
                // cancelled ones are known just from its STATO.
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
        // Phase 2 reads #MOVSEL in any case, so the table must exist even when no branch was
        // written. WHERE 1=0 takes the shape and no rows.
        if (primo) // no line table at all: an empty set of the same shape
            l << QStringLiteral("SELECT CODICE AS ARTICOLO,0.0 AS QTACOR,0.0 AS GIACAL,0.0 AS QTAPRE,"
                                "0.0 AS QTATOTPRE INTO #MOVSEL FROM #ARTSEL WHERE 1=0");
        catena.Passo(QStringLiteral(" Fase 1 di 3"), Errore_venduto(1), Righe_venduto(l), p.Valori())
            .Tipi(Tipi_calcolati(QStringLiteral("QTACOR,GIACAL,QTAPRE,QTATOTPRE"), {}, QStringLiteral("ARTICOLO")));
    } else {
        // Every source's lines of both years summed per code while read.
        Piano_somme_codici piano;
        piano.decimali = {3, 3, 3, 3};
        piano.come_scritto = true;
        const auto anno = [&](const Anno_venduto &a, bool corrente, const QDate &fino_a) {
            for (const Fonte_venduto &f : Fonti_venduto(a)) {
                if (f.righe.isEmpty() || a.causamag.isEmpty() || (f.ricevute && f.testata.isEmpty()))
                    continue;
                piano.rami.push_back(Ramo_somme_venduto(f, a.causamag, corrente, fino_a, s, solo));
            }
        };
        anno(t.corrente, true, s.fino_a);
        // Without last year QTAPRE and QTATOTPRE stay zero, so INCLAST and INCFIRST are zero too
        // and the projected total is just what was sold so far.
        if (t.con_precedente)
            anno(t.precedente, false, Fino_a_precedente(s.fino_a));
        Parametri_sql p;
        // S1 to S4 follow the column numbers 0 to 3 used in Ramo_somme_venduto and get here the
        // names that the SQL route gives. Swapping two of them would mix up the years without any
        // error.
        catena.Passo(QStringLiteral(" Fase 1 di 3"), Errore_venduto(1),
                     Righe_venduto({QStringLiteral("SELECT CODICE AS ARTICOLO,S1 AS QTACOR,S2 AS GIACAL,S3 AS QTAPRE,"
                                                   "S4 AS QTATOTPRE INTO #MOVSEL FROM ") +
                                    Sql_somme_codici(p, piano)}),
                     p.Valori());
    }
    // #MOVSEL may hold several rows per article, as the SQL route leaves one per source and year:
    // 10 from invoices and 4 from receipts become a QTACOR of 14. The inner join drops lines of
    // articles not selected, and also selected articles without any line, which therefore do not
    // appear in the result.
    catena
        .Passo(QStringLiteral(" Fase 2 di 3"), Errore_venduto(2),
               Righe_venduto({QStringLiteral("SELECT A.GR1,A.CODICE,A.DESCART,A.GIACENZA,A.ORDINATO,A.DATA_C_ORD,"),
                              QStringLiteral("SUM(M.GIACAL) AS GIACAL,SUM(M.QTACOR) AS QTACOR,"
                                             "SUM(M.QTAPRE) AS QTAPRE,SUM(M.QTATOTPRE) AS QTATOTPRE"),
                              QStringLiteral("INTO #MOVASS"), QStringLiteral("FROM #MOVSEL M"),
                              QStringLiteral("INNER JOIN #ARTSEL A ON (M.ARTICOLO=A.CODICE)"),
                              QStringLiteral("GROUP BY 1,2,3,4,5,6")}))
        .Tipi(Tipi_calcolati(QStringLiteral("GIACAL,QTACOR,QTAPRE,QTATOTPRE")));
    // With 120 sold this year, 90 last year up to the same day and 150 in the whole of last year,
    // PERCVAR is (1-90/120)*100 = 25, INCLAST is 60/150*100 = 40 and INCFIRST is 60. The tests for
    // null and zero avoid a division by zero.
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
    // Continuing with 120, 40 and 60, the rest of the year is 120*40/60 = 80 and the total 200. If
    // nothing was sold last year before the day, INCFIRST is 0, there is no ratio to apply and the
    // total stays at this year's quantity.
    const QString anno = QStringLiteral("(") + termine + QStringLiteral("+IIF(QTACOR IS NULL,0,QTACOR))");
    // With a total of 200, PROSPSM is 100, and a GIACENZA of 50 lasts 50/(200/365) = 91.25 days,
    // truncated to 91. GIORNIFIN is 0 when there is no stock, and also when the projected total is
    // 0, so a zero does not by itself mean that the stock is finished.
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
