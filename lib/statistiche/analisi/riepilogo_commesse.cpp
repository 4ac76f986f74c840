/*
 * Builds the two SQL statements of the summary by job and decides which result rows stay; nothing
 * here runs them. The first statement sums the movement lines of every year into #APPMOV, one
 * branch a year, and the second joins those sums to the current master tables, values them and
 * groups them by the chosen ordering. Only the first statement carries bound values, gathered
 * while its branches are written. The second reads #APPMOV, so it must run after the first.
 * Riga_commesse_tenuta then judges each finished row by its sums.
 */
#include "lib/statistiche/analisi/riepilogo_commesse.h"

#include "lib/documenti/giacenze.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"

#include <algorithm>

namespace vorn {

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

// One year's branch of the first statement: the lines of each job, sub-job,
// article (and date) summed by their causal's sign. The article's value is
// applied to the sums by the second statement, one lookup a group instead
// of one a line.
QStringList ramo(const Richiesta_riepilogo_commesse &r, const QString &movdet, const QString &causamag, bool into,
                 Condizioni_sql &c)
{
    const QString m = QStringLiteral("MOVDET");
    // +1 when the line adds to stock, -1 when it takes from it.
    const QString g = Segno_sql(QStringLiteral("CAUSAMAG.GIACENZA"));
    // Upper-cased because the comparisons below use capital S and C; a causal typed in lower case
    // still counts.
    const QString tipo = QStringLiteral("UPPER(CAUSAMAG.TIPO)");
    // The supplier filter needs both codes above zero; with only one of them it is ignored.
    const bool fornitore = r.mmcc > 0 && r.ssss > 0;
    // Signs in the sums: an unload of 5 whose causal takes from stock adds +5 to QTASCA and -5 to
    // QTAMOV, while an unload whose causal adds to stock lowers QTASCA.
    QStringList l{QStringLiteral("SELECT MOVDET.COMMESSA,MOVDET.SSSSCOMMES,MOVDET.ARTICOLO, ")};
    if (r.dettaglio_data)
        l << QStringLiteral("MOVDET.DATA_REG, ");
    // A load valued at its recorded amount (IMPCAR) or, without one, at the
    // article's value (QTACARV); a load of no quantity has no value.
    l << QStringLiteral("SUM(IIF(%1='S',-%2*MOVDET.QTA,0)) AS QTASCA, ").arg(tipo, g)
      << QStringLiteral("SUM(IIF(%1='C',%2*MOVDET.QTA,0)) AS QTACAR, ").arg(tipo, g)
      << QStringLiteral(
             "SUM(IIF((%1='C') AND (MOVDET.IMPORTO<>0) AND (MOVDET.QTA<>0),%2*MOVDET.IMPORTO,0)) AS IMPCAR, ")
             .arg(tipo, g)
      << QStringLiteral("SUM(IIF((%1='C') AND (MOVDET.IMPORTO=0),%2*MOVDET.QTA,0)) AS QTACARV, ").arg(tipo, g)
      << QStringLiteral("SUM(%1*MOVDET.QTA) AS QTAMOV ").arg(g);
    // In a UNION the INTO belongs to the first SELECT alone, so only the current year's branch
    // asks for it.
    if (into)
        l << QStringLiteral("INTO #APPMOV ");
    // Though the join is an outer one, a line without its causal is dropped: the conditions on
    // TIPO and GIACENZA below cannot hold for it.
    l << QStringLiteral("FROM ") + movdet + QStringLiteral(" MOVDET ")
      << QStringLiteral("LEFT OUTER JOIN ") + causamag +
             QStringLiteral(" CAUSAMAG ON (MOVDET.CAUSALE=CAUSAMAG.CODICE) ");
    // ARTICOLI is needed here only to filter by supplier, so without that filter the branch goes
    // without the join.
    if (fornitore)
        l << QStringLiteral("LEFT OUTER JOIN ") + r.articoli +
                 QStringLiteral(" ARTICOLI ON (MOVDET.ARTICOLO=ARTICOLI.CODICE) ");
    const QDate a = r.data_finale.isValid() ? r.data_finale : QDate(2099, 12, 31);
    c.Intervallo_date(m + QStringLiteral(".DATA_REG"), r.data_iniziale, a,
                      r.data_iniziale.isValid() ? Date_vuote::Escluse : Date_vuote::Prime);
    c.Intervallo_interi(m + QStringLiteral(".COMMESSA"), r.commessa_da, r.commessa_a);
    // From here on a filter left at zero adds no condition.
    if (r.causale >= 1)
        c.Uguale_intero(m + QStringLiteral(".CAUSALE"), r.causale);
    if (r.persona > 0)
        c.Uguale_intero(m + QStringLiteral(".CODPER"), r.persona);
    if (r.sottocommessa > 0)
        c.Uguale_intero(m + QStringLiteral(".SSSSCOMMES"), r.sottocommessa);
    c.Fissa(m + QStringLiteral(".TIPO='A'"));
    c.Uguale_testo(m + QStringLiteral(".ARTICOLO"), r.articolo.trimmed());
    // With only S and C lines left, QTAMOV equals QTACAR less QTASCA: 10 loaded and 4 unloaded
    // give 6. Another kind let in here would break that balance.
    c.Fissa(QStringLiteral("(%1='S') OR (%1='C')").arg(tipo));
    c.Fissa(QStringLiteral("(CAUSAMAG.GIACENZA='-') OR (CAUSAMAG.GIACENZA='+')"));
    if (fornitore) {
        c.Uguale_intero(QStringLiteral("ARTICOLI.MMCC_FORAB"), r.mmcc);
        c.Uguale_intero(QStringLiteral("ARTICOLI.SSSS_FORAB"), r.ssss);
    }
    // The columns are grouped by position: job, sub-job and article are 1 to 3, and the date, when
    // asked for, is the fourth.
    l << c.Where() + QLatin1Char(' ')
      << (r.dettaglio_data ? QStringLiteral("GROUP BY 1,2,3,4 ") : QStringLiteral("GROUP BY 1,2,3 "));
    return l;
}

// One ordering of the second statement. Columns are named by position in gruppi and ordine, so a
// change to colonne means recounting k and both lists.
struct Ordinamento
{
    const char *colonne;
    // How many columns stand before the date: the job and its description plus those in colonne.
    // The date, when shown, is therefore column k + 1.
    int k;
    // Neither text ends with a blank, so that the date's position can be joined straight on.
    const char *gruppi, *ordine;
    // Must be true when colonne names SSSSCOM or FORNITOR, since they decide whether those tables
    // are joined.
    bool sottocommesse, fornitori;
};

// Indexed by the requested ordering, so the place of a row matters: Riga_commesse_tenuta treats 9
// and 10 apart. Rows 0 and 1 differ only in sorting by article code or by description.
const Ordinamento kOrdinamenti[] = {
    {"S.SSSSCOMMES,UPPER(SSSSCOM.[DESC]) AS DESCSCOM,S.ARTICOLO,UPPER(ARTICOLI.[DESC]) AS DESCART, ", 6,
     "GROUP BY 1,2,3,4,5,6", "ORDER BY 1,2,4,3,5,6", true, false},
    {"S.SSSSCOMMES,UPPER(SSSSCOM.[DESC]) AS DESCSCOM,S.ARTICOLO,UPPER(ARTICOLI.[DESC]) AS DESCART, ", 6,
     "GROUP BY 1,2,3,4,5,6", "ORDER BY 1,2,4,3,6,5", true, false},
    {"S.SSSSCOMMES,UPPER(SSSSCOM.[DESC]) AS DESCSCOM, ", 4, "GROUP BY 1,2,4,3", "ORDER BY 1,2,4,3", true, false},
    {"", 2, "GROUP BY 1,2", "ORDER BY 1,2", false, false},
    {"S.ARTICOLO,UPPER(ARTICOLI.[DESC]) AS DESCART, ", 4, "GROUP BY 1,2,3,4", "ORDER BY 1,2,3,4", false, false},
    {"S.ARTICOLO,UPPER(ARTICOLI.[DESC]) AS DESCART, ", 4, "GROUP BY 1,2,3,4", "ORDER BY 1,2,4,3", false, false},
    {"UPPER(FORNITOR.RAG_SOC) AS DESCFOR,ARTICOLI.MMCC_FORAB,ARTICOLI.SSSS_FORAB, ", 5, "GROUP BY 1,2,3,4,5",
     "ORDER BY 1,2,3,4,5", false, true},
    {"UPPER(FORNITOR.RAG_SOC) AS DESCFOR,ARTICOLI.MMCC_FORAB,ARTICOLI.SSSS_FORAB,S.ARTICOLO,UPPER(ARTICOLI.[DESC]) AS "
     "DESCART, ",
     7, "GROUP BY 1,2,3,4,5,6,7", "ORDER BY 1,2,3,4,5,6,7", false, true},
    {"UPPER(FORNITOR.RAG_SOC) AS DESCFOR,ARTICOLI.MMCC_FORAB,ARTICOLI.SSSS_FORAB,S.ARTICOLO,UPPER(ARTICOLI.[DESC]) AS "
     "DESCART, ",
     7, "GROUP BY 1,2,3,4,5,6,7", "ORDER BY 1,2,3,4,5,7,6", false, true},
    {"S.ARTICOLO,UPPER(ARTICOLI.[DESC]) AS DESCART,UPPER(FORNITOR.RAG_SOC) AS "
     "DESCFOR,ARTICOLI.MMCC_FORAB,ARTICOLI.SSSS_FORAB, ",
     7, "GROUP BY 1,2,3,4,5,6,7", "ORDER BY 1,2,3,4,5,6,7", false, true},
    {"S.ARTICOLO,UPPER(ARTICOLI.[DESC]) AS DESCART,UPPER(FORNITOR.RAG_SOC) AS "
     "DESCFOR,ARTICOLI.MMCC_FORAB,ARTICOLI.SSSS_FORAB, ",
     7, "GROUP BY 1,2,3,4,5,6,7", "ORDER BY 1,2,4,3,5,6,7", false, true},
};

} // namespace

Istruzioni_riepilogo_commesse Istruzioni_commesse(const Richiesta_riepilogo_commesse &r)
{
    Istruzioni_riepilogo_commesse i;
    // Shared by all the branches, so the values pile up in the same order as the branches stand in
    // the text.
    Parametri_sql p;
    {
        Condizioni_sql c(p);
        i.prima << ramo(r, r.movdet, r.causamag, true, c);
    }
    // UNION ALL keeps equal rows: two years that each give 10 pieces for the same job and article
    // must reach 20 in the second statement, while a plain UNION would leave 10.
    for (const auto &a : r.precedenti) {
        Condizioni_sql c(p);
        i.prima << QStringLiteral("UNION ALL ") << ramo(r, a.movdet, a.causamag, false, c);
    }
    i.valori_prima = p.Valori();
    // These names must match the aliases of the sums in ramo.
    for (const char *n : {"QTASCA", "QTACAR", "IMPCAR", "QTACARV", "QTAMOV"})
        i.tipi_prima.push_back({n, 'N', 20, 4});

    const Ordinamento &o = kOrdinamenti[std::clamp(r.ordinamento, 0, 10)];
    // Added to both the grouping and the sorting, which makes the date the last key; with k = 4
    // the text is ",5 ".
    const QString data = r.dettaglio_data ? QStringLiteral(",%1 ").arg(o.k + 1) : QStringLiteral(" ");
    i.seconda << QStringLiteral("SELECT S.COMMESSA,UPPER(DESCCOM.DESCRIZION) AS DESCCOM, ");
    if (*o.colonne)
        i.seconda << QLatin1String(o.colonne);
    if (r.dettaglio_data)
        i.seconda << QStringLiteral("S.DATA_REG, ");
    // An article absent from the current ARTICOLI counts at zero, instead of turning the product
    // into a null.
    const QString v = QStringLiteral("COALESCE(%1,0)").arg(Campo_valore_commesse(r.valore));
    // Loads with an amount and loads without one meet here. At a value of 3, one load recorded at
    // 25 and another of 4 pieces without an amount cost 25 + 4 * 3 = 37.
    i.seconda << QStringLiteral("SUM(S.QTASCA) AS QTASCA,SUM(S.QTASCA*%1) AS COSSCA, ").arg(v)
              << QStringLiteral("SUM(S.QTACAR) AS QTACAR,SUM(S.IMPCAR+S.QTACARV*%1) AS COSCAR, ").arg(v)
              << QStringLiteral("SUM(S.QTAMOV) AS QTAMOV ") << QStringLiteral("FROM #APPMOV S ")
              << QStringLiteral("LEFT OUTER JOIN ") + r.articoli +
                     QStringLiteral(" ARTICOLI ON (S.ARTICOLO=ARTICOLI.CODICE) ")
              << QStringLiteral("LEFT OUTER JOIN ") + r.desccom +
                     QStringLiteral(" DESCCOM ON (S.COMMESSA=DESCCOM.COMMESSA) ");
    if (o.sottocommesse)
        i.seconda << QStringLiteral("LEFT OUTER JOIN ") + r.ssssscom +
                         QStringLiteral(" SSSSCOM ON (S.SSSSCOMMES=SSSSCOM.SSSS) ");
    // The supplier is reached through the article's codes, so this join has to follow the one on
    // ARTICOLI.
    if (o.fornitori)
        i.seconda << QStringLiteral("LEFT OUTER JOIN ") + r.fornitor +
                         QStringLiteral(" FORNITOR ON ((ARTICOLI.MMCC_FORAB=FORNITOR.MMCC) AND "
                                        "(ARTICOLI.SSSS_FORAB=FORNITOR.SSSS)) ");
    i.seconda << QLatin1String(o.gruppi) + data << QLatin1String(o.ordine) + data;
    return i;
}

bool Riga_commesse_tenuta(int ordinamento, bool dettaglio_data, int selezione, double qtasca, double qtamov)
{
    // The orderings that list suppliers by article keep only what was unloaded, whatever the
    // selection says.
    if (ordinamento == 9 || ordinamento == 10)
        return qtasca != 0;
    // With the date shown, a row holds one day's movement rather than the balance of the job, so
    // the selection is not applied.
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
