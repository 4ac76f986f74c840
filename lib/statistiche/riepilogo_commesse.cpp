/*
 * Writes the two SQL statements of a job summary and holds the test that keeps or drops their
 * result rows. The first statement gathers stock movements, one SELECT for the main tables and one
 * for each earlier pair, into #APPMOV. The second groups and sums #APPMOV by one of eleven fixed
 * layouts, so it can run only after the first. Riga_commesse_tenuta depends on the same layout
 * numbers.
 */
#include "lib/statistiche/riepilogo_commesse.h"

#include "lib/documenti/giacenze.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"

#include <algorithm>

namespace vorn {

// Values 0 to 3 pick a cost column and 4 to 10 a price: 4 gives ARTICOLI.PREZZO_1, 10 gives
// ARTICOLI.PREZZO_7. Any other number falls back to COSTO_ULT, so the result is a known column
// name that can be placed in the statement as text.
QString Campo_valore_commesse(int v)
{
    static const char *const campi[] = {"COSTO_ULT", "COS_MED_PO", "COSTO_OLD", "COSTO_ORD"};
    if (v >= 0 && v < 4)
        return QStringLiteral("ARTICOLI.") + QLatin1String(campi[v]);
    if (v >= 4 && v <= 10)
        return QStringLiteral("ARTICOLI.PREZZO_%1").arg(v - 3);
    return QStringLiteral("ARTICOLI.COSTO_ULT");
}

namespace {

// One year's branch of the first statement.
QStringList ramo(const Richiesta_riepilogo_commesse &r, const QString &movdet, const QString &causamag, bool into,
                 Condizioni_sql &c)
{
    const QString m = QStringLiteral("MOVDET");
    const QString v = Campo_valore_commesse(r.valore);
    // +1 when the line adds to stock, -1 when it takes from it.
    const QString g = Segno_sql(QStringLiteral("CAUSAMAG.GIACENZA"));
    const QString tipo = QStringLiteral("UPPER(CAUSAMAG.TIPO)");
    // Unloads ('S') turn the sign round: a '-' line of 5 pieces counts 5 in QTASCA, a '+' line -5.
    // Loads ('C') keep it, and their cost is IMPORTO when that is not zero, else quantity by
    // value: 3 pieces at 2.5 cost 7.5, but 8 when IMPORTO is 8. A zero quantity costs 0 in both.
    // QTAMOV keeps the stock sign for both kinds.
    QStringList l{QStringLiteral("SELECT MOVDET.COMMESSA,UPPER(DESCCOM.DESCRIZION) AS DESCCOM,MOVDET.SSSSCOMMES,"
                                 "MOVDET.ARTICOLO,UPPER(ARTICOLI.[DESC]) AS DESCART, "),
                  QStringLiteral("MOVDET.DATA_REG, "),
                  QStringLiteral("ARTICOLI.MMCC_FORAB,ARTICOLI.SSSS_FORAB, "),
                  QStringLiteral("IIF(%1='S',-%2*MOVDET.QTA,0) AS QTASCA, ").arg(tipo, g),
                  QStringLiteral("IIF(%1='S',IIF((%3<>0) AND (MOVDET.QTA<>0),-%2*MOVDET.QTA*%3,0),0) AS COSSCA, ")
                      .arg(tipo, g, v),
                  QStringLiteral("IIF(%1='C',%2*MOVDET.QTA,0) AS QTACAR, ").arg(tipo, g),
                  QStringLiteral("IIF(%1='C',IIF(((%3<>0) OR (MOVDET.IMPORTO<>0)) AND (MOVDET.QTA<>0),"
                                 "IIF(MOVDET.IMPORTO<>0,%2*MOVDET.IMPORTO,%2*MOVDET.QTA*%3),0),0) AS COSCAR, ")
                      .arg(tipo, g, v),
                  QStringLiteral("%1*MOVDET.QTA AS QTAMOV ").arg(g)};
    // In a UNION ALL the target table is named by the first SELECT alone and receives the rows of
    // the whole union.
    if (into)
        l << QStringLiteral("INTO #APPMOV ");
    // The outer joins keep a movement whose article or job has no record of its own; the article's
    // value is then null, the test against 0 is not true, and the cost comes from IMPORTO or is 0.
    l << QStringLiteral("FROM ") + movdet + QStringLiteral(" MOVDET ")
      << QStringLiteral("LEFT OUTER JOIN ") + causamag +
             QStringLiteral(" CAUSAMAG ON (MOVDET.CAUSALE=CAUSAMAG.CODICE) ")
      << QStringLiteral("LEFT OUTER JOIN ") + r.articoli +
             QStringLiteral(" ARTICOLI ON (MOVDET.ARTICOLO=ARTICOLI.CODICE) ")
      << QStringLiteral("LEFT OUTER JOIN ") + r.desccom +
             QStringLiteral(" DESCCOM ON (MOVDET.COMMESSA=DESCCOM.COMMESSA) ");
    // Without a final date the range runs to the end of 2099. How empty dates are treated depends
    // on the initial date alone: Escluse when there is one, Prime when there is none.
    const QDate a = r.data_finale.isValid() ? r.data_finale : QDate(2099, 12, 31);
    c.Intervallo_date(m + QStringLiteral(".DATA_REG"), r.data_iniziale, a,
                      r.data_iniziale.isValid() ? Date_vuote::Escluse : Date_vuote::Prime);
    c.Intervallo_interi(m + QStringLiteral(".COMMESSA"), r.commessa_da, r.commessa_a);
    // From here zero or a negative number means no choice was made, and no condition is added.
    if (r.causale >= 1)
        c.Uguale_intero(m + QStringLiteral(".CAUSALE"), r.causale);
    if (r.persona > 0)
        c.Uguale_intero(m + QStringLiteral(".CODPER"), r.persona);
    if (r.sottocommessa > 0)
        c.Uguale_intero(m + QStringLiteral(".SSSSCOMMES"), r.sottocommessa);
    c.Fissa(m + QStringLiteral(".TIPO='A'"));
    c.Uguale_testo(m + QStringLiteral(".ARTICOLO"), r.articolo.trimmed());
    // Only loads and unloads with a stock sign pass. A movement whose CAUSALE is not in CAUSAMAG
    // is dropped here despite the outer join, because a comparison with null is not true.
    c.Fissa(QStringLiteral("(%1='S') OR (%1='C')").arg(tipo));
    c.Fissa(QStringLiteral("(CAUSAMAG.GIACENZA='-') OR (CAUSAMAG.GIACENZA='+')"));
    // The two codes form one key, so half a key adds no condition.
    if (r.mmcc > 0 && r.ssss > 0) {
        c.Uguale_intero(QStringLiteral("ARTICOLI.MMCC_FORAB"), r.mmcc);
        c.Uguale_intero(QStringLiteral("ARTICOLI.SSSS_FORAB"), r.ssss);
    }
    l << c.Where() + QLatin1Char(' ');
    return l;
}

// One layout of the second statement. k counts the key columns, COMMESSA and DESCCOM included,
// that come before the optional date: with k = 6 the date is column 7 and ",7 " is added to both
// lists. The two flags say which extra table the columns need.
struct Ordinamento
{
    const char *colonne;
    int k;
    const char *gruppi, *ordine;
    bool sottocommesse, fornitori;
};

// The position here is the ordering number of the request, and Riga_commesse_tenuta singles out 9
// and 10, so entries cannot be moved freely. The lists name columns by position: adding a column
// means changing k, gruppi and ordine together. Paired entries such as 0 and 1 differ just in the
// order of their last keys.
const Ordinamento kOrdinamenti[] = {
    {"S.SSSSCOMMES,UPPER(SSSSCOM.[DESC]) AS DESCSCOM,S.ARTICOLO,S.DESCART, ", 6, "GROUP BY 1,2,3,4,5,6",
     "ORDER BY 1,2,4,3,5,6", true, false},
    {"S.SSSSCOMMES,UPPER(SSSSCOM.[DESC]) AS DESCSCOM,S.ARTICOLO,S.DESCART, ", 6, "GROUP BY 1,2,3,4,5,6",
     "ORDER BY 1,2,4,3,6,5", true, false},
    {"S.SSSSCOMMES,UPPER(SSSSCOM.[DESC]) AS DESCSCOM, ", 4, "GROUP BY 1,2,4,3", "ORDER BY 1,2,4,3", true, false},
    {"", 2, "GROUP BY 1,2", "ORDER BY 1,2", false, false},
    {"S.ARTICOLO,S.DESCART, ", 4, "GROUP BY 1,2,3,4", "ORDER BY 1,2,3,4", false, false},
    {"S.ARTICOLO,S.DESCART, ", 4, "GROUP BY 1,2,3,4", "ORDER BY 1,2,4,3", false, false},
    {"UPPER(FORNITOR.RAG_SOC) AS DESCFOR,S.MMCC_FORAB,S.SSSS_FORAB, ", 5, "GROUP BY 1,2,3,4,5", "ORDER BY 1,2,3,4,5",
     false, true},
    {"UPPER(FORNITOR.RAG_SOC) AS DESCFOR,S.MMCC_FORAB,S.SSSS_FORAB,S.ARTICOLO,S.DESCART, ", 7, "GROUP BY 1,2,3,4,5,6,7",
     "ORDER BY 1,2,3,4,5,6,7", false, true},
    {"UPPER(FORNITOR.RAG_SOC) AS DESCFOR,S.MMCC_FORAB,S.SSSS_FORAB,S.ARTICOLO,S.DESCART, ", 7, "GROUP BY 1,2,3,4,5,6,7",
     "ORDER BY 1,2,3,4,5,7,6", false, true},
    {"S.ARTICOLO,S.DESCART,UPPER(FORNITOR.RAG_SOC) AS DESCFOR,S.MMCC_FORAB,S.SSSS_FORAB, ", 7, "GROUP BY 1,2,3,4,5,6,7",
     "ORDER BY 1,2,3,4,5,6,7", false, true},
    {"S.ARTICOLO,S.DESCART,UPPER(FORNITOR.RAG_SOC) AS DESCFOR,S.MMCC_FORAB,S.SSSS_FORAB, ", 7, "GROUP BY 1,2,3,4,5,6,7",
     "ORDER BY 1,2,4,3,5,6,7", false, true},
};

} // namespace

Istruzioni_riepilogo_commesse Istruzioni_commesse(const Richiesta_riepilogo_commesse &r)
{
    Istruzioni_riepilogo_commesse i;
    // Shared by all the branches, each of which has its own conditions over it; the values are
    // therefore taken only after the last branch is written.
    Parametri_sql p;
    {
        Condizioni_sql c(p);
        i.prima << ramo(r, r.movdet, r.causamag, true, c);
    }
    for (const auto &a : r.precedenti) {
        Condizioni_sql c(p);
        i.prima << QStringLiteral("UNION ALL ") << ramo(r, a.movdet, a.causamag, false, c);
    }
    i.valori_prima = p.Valori();

    // A number outside the table is brought to its nearest end: -1 uses layout 0, 15 uses layout
    // 10.
    const Ordinamento &o = kOrdinamenti[std::clamp(r.ordinamento, 0, 10)];
    const QString data = r.dettaglio_data ? QStringLiteral(",%1 ").arg(o.k + 1) : QStringLiteral(" ");
    i.seconda << QStringLiteral("SELECT S.COMMESSA,S.DESCCOM, ");
    if (*o.colonne)
        i.seconda << QLatin1String(o.colonne);
    if (r.dettaglio_data)
        i.seconda << QStringLiteral("S.DATA_REG, ");
    i.seconda << QStringLiteral("SUM(S.QTASCA) AS QTASCA,SUM(S.COSSCA) AS COSSCA, ")
              << QStringLiteral("SUM(S.QTACAR) AS QTACAR,SUM(S.COSCAR) AS COSCAR, ")
              << QStringLiteral("SUM(S.QTAMOV) AS QTAMOV ") << QStringLiteral("FROM #APPMOV S ");
    // SSSSCOM and FORNITOR are joined only for the layouts that select from them; the other
    // layouts never name these tables.
    if (o.sottocommesse)
        i.seconda << QStringLiteral("LEFT OUTER JOIN ") + r.ssssscom +
                         QStringLiteral(" SSSSCOM ON (S.SSSSCOMMES=SSSSCOM.SSSS) ");
    if (o.fornitori)
        i.seconda << QStringLiteral("LEFT OUTER JOIN ") + r.fornitor +
                         QStringLiteral(" FORNITOR ON ((S.MMCC_FORAB=FORNITOR.MMCC) AND "
                                        "(S.SSSS_FORAB=FORNITOR.SSSS)) ");
    // The date position goes into both lists: grouped so that it may be selected beside the sums,
    // and ordered last.
    i.seconda << QLatin1String(o.gruppi) + data << QLatin1String(o.ordine) + data;
    return i;
}

// The tests run by precedence. Layouts 9 and 10 look only at the unloaded quantity, so a row with
// qtasca 0 and qtamov 4 is dropped even when selezione is 1. Next, the detail by date keeps every
// row, and only then does selezione choose by the sign of the moved quantity.
bool Riga_commesse_tenuta(int ordinamento, bool dettaglio_data, int selezione, double qtasca, double qtamov)
{
    if (ordinamento == 9 || ordinamento == 10)
        return qtasca != 0;
    if (dettaglio_data)
        return true;
    switch (selezione) {
    case 1:
        return qtamov > 0;
    case 2:
        return qtamov < 0;
    case 3:
        return qtamov == 0;
    default:
        return true;
    }
}

} // namespace vorn
