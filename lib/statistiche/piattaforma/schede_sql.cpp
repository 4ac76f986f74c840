/*
 * Builds the text and the bound values of the supplier and staff cards. Both builders add the
 * SELECT and its joins line by line, gather the conditions in a Condizioni_sql that binds through
 * a Parametri_sql, then append the WHERE and the ORDER BY and take the values last. Table names go
 * into the text as they come, so the caller must pass them ready for a FROM. The supplier card
 * reads one set of tables, while the staff card joins one SELECT per year with UNION ALL.
 */
#include "lib/statistiche/piattaforma/schede_sql.h"

#include "lib/documenti/giacenze.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"

namespace vorn {

namespace {

// The line's value is none on warranty and free-goods lines.
QString valoreFornitore()
{
    // The unit and the warranty flag are compared upper-cased, so 'sm' counts as 'SM'. On the
    // other lines the amount takes its sign from CAR_VALORE, not from the CAR_QTA used for the
    // quantity: one causal can move the two differently.
    return QStringLiteral("IIF((UPPER(MOVDET.GARANZIA)='S') OR (UPPER(MOVDET.UM)='SM') OR (UPPER(MOVDET.UM)='OM') "
                          "OR (UPPER(MOVDET.UM)='IM'),0,%1*MOVDET.IMPORTO)")
        .arg(Segno_sql(QStringLiteral("CAUSAMAG.CAR_VALORE")));
}

// Warranty and free-goods lines keep their quantity here though valoreFornitore gives them 0, so
// such a line adds to QTA and nothing to IMPORTO.
QString quantitaFornitore()
{
    return Segno_sql(QStringLiteral("CAUSAMAG.CAR_QTA")) + QStringLiteral("*MOVDET.QTA");
}

// A period as typed: a start after the end takes nothing (never swapped).
void dateComeScritte(Condizioni_sql &c, Parametri_sql &p, const QString &campo, const QDate &da, const QDate &a,
                     Date_vuote vuote)
{
    // From 10 March to 5 March becomes a BETWEEN with its bounds reversed, which no date meets.
    // Equal dates, an ordered period or a missing end go to Intervallo_date, where vuote has its
    // say.
    if (da.isValid() && a.isValid() && da > a) {
        // Taken in a statement of its own because C++ does not fix which of two calls inside one +
        // expression runs first.
        const QString inizio = p.Data(da); // the values bind in this order
        c.Fissa(campo + QStringLiteral(" BETWEEN ") + inizio + QStringLiteral(" AND ") + p.Data(a));
    } else {
        c.Intervallo_date(campo, da, a, vuote);
    }
}

} // namespace

// With riepilogo the lines are summed per supplier, article and type; without it each line comes
// out with its registration, date, unit and TELAIO. The two column lists differ, so a reader of
// the result must go by the same flag.
Istruzione_scheda Istruzione_schede_fornitori(const Richiesta_schede_fornitori &r)
{
    Istruzione_scheda s;
    if (r.riepilogo)
        s.righe << QStringLiteral("SELECT MOVDET.MMCC,MOVDET.SSSS,MOVDET.ARTICOLO,MOVDET.TIPO, ")
                << QStringLiteral("UPPER(FORNITOR.RAG_SOC) AS RAG_SOC, ")
                << QStringLiteral("SUM(%1) AS QTA, ").arg(quantitaFornitore())
                << QStringLiteral("SUM(%1) AS IMPORTO ").arg(valoreFornitore());
    else
        s.righe << QStringLiteral("SELECT MOVDET.MMCC,MOVDET.SSSS,MOVDET.ARTICOLO,MOVDET.N_REGISTRA,MOVDET.DATA_REG, ")
                << QStringLiteral("MOVDET.UM,MOVDET.TIPO,MOVDET.TELAIO,MOVDET.GARANZIA, ")
                << QStringLiteral("%1 AS QTA, ").arg(quantitaFornitore())
                << QStringLiteral("%1 AS IMPORTO, ").arg(valoreFornitore())
                << QStringLiteral("UPPER(FORNITOR.RAG_SOC) AS RAG_SOC ");
    // The joins are outer, so a line without a MOVMAG or FORNITOR row can still come out. A
    // condition below that reads one of these tables drops it, since a comparison with NULL is not
    // true: asking for a documento, for instance, leaves only lines that have their MOVMAG row.
    s.righe << QStringLiteral("FROM ") + r.movdet + QStringLiteral(" MOVDET ")
            << QStringLiteral("LEFT OUTER JOIN ") + r.movmag +
                   QStringLiteral(" MOVMAG ON ((MOVDET.N_REGISTRA=MOVMAG.N_REGISTRA) and "
                                  "(MOVDET.DATA_REG=MOVMAG.DATA_REG)) ")
            << QStringLiteral("LEFT OUTER JOIN ") + r.causamag +
                   QStringLiteral(" CAUSAMAG ON (MOVDET.CAUSALE=CAUSAMAG.CODICE) ")
            << QStringLiteral("LEFT OUTER JOIN ") + r.fornitor +
                   QStringLiteral(" FORNITOR ON ((MOVDET.MMCC=FORNITOR.MMCC) AND (MOVDET.SSSS=FORNITOR.SSSS)) ");
    // One p serves the whole statement: c binds its values through it as the conditions are added.
    Parametri_sql p;
    Condizioni_sql c(p);
    c.Intervallo_interi(QStringLiteral("MOVDET.N_REGISTRA"), r.numero_da, r.numero_a);
    // The end is filled in before the call, so the period is open at the start at most. The choice
    // of Date_vuote follows the start alone: Escluse when one was typed, Prime when not.
    dateComeScritte(c, p, QStringLiteral("MOVDET.DATA_REG"), r.data_iniziale,
                    r.data_finale.isValid() ? r.data_finale : QDate(2099, 12, 31),
                    r.data_iniziale.isValid() ? Date_vuote::Escluse : Date_vuote::Prime);
    c.Fissa(QStringLiteral("(UPPER(MOVDET.TIPO)='A') OR (UPPER(MOVDET.TIPO)='M')"));
    // One of the two is enough: a line with quantity 0 and amount 50 stays, one with both at 0
    // goes.
    c.Fissa(QStringLiteral("(MOVDET.QTA<>0) OR (MOVDET.IMPORTO<>0)"));
    if (r.causale > 0)
        c.Uguale_intero(QStringLiteral("MOVDET.CAUSALE"), r.causale);
    c.Uguale_testo(QStringLiteral("MOVDET.ARTICOLO"), r.articolo);
    // Tests the same column as articolo, so two different codes given together match no line.
    c.Uguale_testo(QStringLiteral("MOVDET.ARTICOLO"), r.mezzo);
    c.Uguale_testo(QStringLiteral("MOVDET.TELAIO"), r.telaio);
    if (r.documento > 0)
        c.Uguale_intero(QStringLiteral("MOVMAG.N_DOCUMENT"), r.documento);
    if (r.deposito > 0)
        c.Fissa(QStringLiteral("(MOVMAG.DEP_ENTRA=%1) OR (MOVMAG.DEP_ESCE=%1)")
                    .arg(p.Intero(r.deposito))
                    .arg(p.Intero(r.deposito)));
    if (r.commessa > 0)
        c.Uguale_intero(QStringLiteral("MOVMAG.COMMESSA"), r.commessa);
    // By code the two parts make one number, so the range runs across MMCC: 12/34 is 120034 and
    // lies between 11/9999 (119999) and 13/0 (130000). This needs SSSS below 10000. The bounds are
    // widened to 64 bits before multiplying.
    if (r.per_nome)
        c.Intervallo_testi_chiuso(QStringLiteral("FORNITOR.RAG_SOC"), r.nome_da.trimmed(), r.nome_a.trimmed(), true);
    else
        c.Intervallo_interi(QStringLiteral("(MOVDET.MMCC*10000)+MOVDET.SSSS"), int64_t(r.mmcc_da) * 10000 + r.ssss_da,
                            int64_t(r.mmcc_a) * 10000 + r.ssss_a);
    c.Uguale_testo(QStringLiteral("FORNITOR.STATUS"), r.status.trimmed());
    c.Uguale_testo(QStringLiteral("FORNITOR.CODISO"), r.codiso.trimmed());
    // Also drops the lines whose causal has no CAUSAMAG row, as the outer join leaves both signs
    // NULL there.
    c.Fissa(QStringLiteral("(CAUSAMAG.CAR_QTA='+') OR (CAUSAMAG.CAR_QTA='-') OR (CAUSAMAG.CAR_VALORE='+') OR "
                           "(CAUSAMAG.CAR_VALORE='-')"));
    s.righe << c.Where() + QLatin1Char(' ');
    // The places are MMCC, SSSS, ARTICOLO, TIPO and RAG_SOC, the columns before the two sums; a
    // column put among them shifts the numbers.
    if (r.riepilogo)
        s.righe << QStringLiteral("GROUP BY 1,2,3,4,5 ");
    // By name the code still follows, which keeps apart suppliers of the same name. The date is
    // added for single lines only: the totals are not grouped by it.
    s.righe << (r.per_nome ? QStringLiteral("ORDER BY RAG_SOC,MOVDET.MMCC,MOVDET.SSSS,MOVDET.TIPO,MOVDET.ARTICOLO")
                           : QStringLiteral("ORDER BY MOVDET.MMCC,MOVDET.SSSS,MOVDET.TIPO,MOVDET.ARTICOLO")) +
                   (r.riepilogo ? QString() : QStringLiteral(",MOVDET.DATA_REG"));
    s.valori = p.Valori();
    return s;
}

// Needs at least one year in anni, because the ORDER BY is added whatever the loop has written.
Istruzione_scheda Istruzione_schede_personale(const Richiesta_schede_personale &r)
{
    Istruzione_scheda s;
    Parametri_sql p;
    // Out: SCA_QTA "+" or CAR_QTA "-"; in: CAR_QTA "+" or SCA_QTA "-"
    // (the quantity unsigned in either column).
    const QString sca = QStringLiteral("IIF(C.SCA_QTA='+',M.QTA,IIF(C.CAR_QTA='-',M.QTA,0))");
    // With QTA 5, a causal with only CAR_QTA '-' gives QTASCA 5 and QTACAR 0; one with '+' in both
    // fields gives 5 in both columns.
    const QString car = QStringLiteral("IIF(C.CAR_QTA='+',M.QTA,IIF(C.SCA_QTA='-',M.QTA,0))");
    bool primo = true;
    for (const auto &a : r.anni) {
        if (!primo)
            s.righe << QStringLiteral("UNION ALL ");
        primo = false;
        // The columns must keep the same number and order in each year's branch, and the final
        // ORDER BY counts on their places. A CODPER without a PERSONA row keeps its lines:
        // COALESCE turns the missing name into an empty text, giving a NOME such as ' - 12'
        // instead of NULL.
        s.righe << QStringLiteral("SELECT M.ARTICOLO,M.[DESC] AS DESCART,M.N_REGISTRA,M.DATA_REG, ")
                << QStringLiteral("M.UM,M.COMMESSA,D.DESCRIZION, ") << sca + QStringLiteral(" AS QTASCA, ")
                << car + QStringLiteral(" AS QTACAR, ")
                << QStringLiteral("COALESCE(UPPER(TRIM(P.NOME)),'')||' - '||TRIM(CONVERT(M.CODPER,SQL_CHAR)) AS NOME, ")
                << QStringLiteral("M.CAUSALE,C.[DESC] AS DESCCAU ")
                << QStringLiteral("FROM ") + a.movdet + QStringLiteral(" M ")
                << QStringLiteral("LEFT OUTER JOIN ") + a.persona + QStringLiteral(" P ON (M.CODPER=P.CODICE) ")
                << QStringLiteral("LEFT OUTER JOIN ") + a.desccom + QStringLiteral(" D ON (M.COMMESSA=D.COMMESSA) ");
        // MOVMAG is joined only when the deposit condition below, its one reader, is there too.
        if (r.deposito > 0)
            s.righe << QStringLiteral("LEFT OUTER JOIN ") + a.movmag +
                           QStringLiteral(" T ON ((M.N_REGISTRA=T.N_REGISTRA) and (M.DATA_REG=T.DATA_REG)) ");
        s.righe << QStringLiteral("LEFT OUTER JOIN ") + a.causamag + QStringLiteral(" C ON (M.CAUSALE=C.CODICE) ");
        // New conditions for each year over the shared p, so the values pile up branch after
        // branch in the order of the text.
        Condizioni_sql c(p);
        c.Fissa(QStringLiteral("M.CODPER IS NOT NULL"));
        c.Fissa(QStringLiteral("M.N_REGISTRA IS NOT NULL"));
        c.Fissa(QStringLiteral("M.TIPO='A'"));
        c.Fissa(QStringLiteral("(C.CAR_QTA='+') OR (C.CAR_QTA='-') OR (C.SCA_QTA='+') OR (C.SCA_QTA='-')"));
        c.Fissa(QStringLiteral("M.QTA<>0"));
        if (r.persona > 0)
            c.Uguale_intero(QStringLiteral("M.CODPER"), r.persona);
        dateComeScritte(c, p, QStringLiteral("M.DATA_REG"), r.data_iniziale, r.data_finale, Date_vuote::Prime);
        if (r.deposito > 0)
            c.Fissa(
                QStringLiteral("(T.DEP_ENTRA=%1) OR (T.DEP_ESCE=%2)").arg(p.Intero(r.deposito), p.Intero(r.deposito)));
        if (r.commessa > 0)
            c.Uguale_intero(QStringLiteral("M.COMMESSA"), r.commessa);
        s.righe << c.Where() + QLatin1Char(' ');
    }
    // The descriptions sort without regard to case (as UPPER of them).
    static const char *const ordini[] = {"ORDER BY 10,4 DESC",
                                         "ORDER BY 10,1,4 DESC",
                                         "ORDER BY 10,2 COLLATE NOCASE,4 DESC",
                                         "ORDER BY 10,6,4 DESC",
                                         "ORDER BY 10,6,1,4 DESC",
                                         "ORDER BY 10,7 COLLATE NOCASE,4 DESC",
                                         "ORDER BY 10,7 COLLATE NOCASE,1,4 DESC"};
    // Column 10 is NOME, 4 the date, 1 and 2 the article's code and description, 6 and 7 the
    // job's. A value outside 0..6 falls back to the first order.
    s.righe << QLatin1String(ordini[r.ordinamento >= 0 && r.ordinamento <= 6 ? r.ordinamento : 0]);
    s.valori = p.Valori();
    return s;
}

} // namespace vorn
