/*
 * Builds a report of components and the percentage each has in the formulas using it. The
 * constructor hands the shared supplier report its title, template name, built-in layout and
 * tables; Istruzione then writes one statement that computes the share in SQL and sorts the rows
 * for the chosen grouping.
 */
#include "production/u_ssdbpmp.h"

#include "production/layout_fornitori_distinta.h"

namespace vorn {

TFM_SSDBPMP::TFM_SSDBPMP(QWidget *owner)
    : Report_distinta_fornitore(owner, "FM_SSDBPMP", " Distinta Base - % Peso Materie prime in Formula",
                                "Distinta - Peso materie prime.RTM", kLayout_peso_materie,
                                {QStringLiteral("ARTCOM"), QStringLiteral("ARTICOLI"), QStringLiteral("DITTA"),
                                 QStringLiteral("FORNITOR"), QStringLiteral("GRUPPI"), QStringLiteral("TIPOPROD"),
                                 QStringLiteral("TIPOSTMA")})
{
}

// ARTCOM is joined to itself on the product: the first copy gives the component's row, ARTCOMCOM
// gives the rows of the same formula to add up. With quantities 2, 3 and 5, QTAFOR is 10 and the
// row of 3 gets a PESO of 30. GROUP BY counts positions, so a new plain column must go before
// QTAFOR and extend the list of eight.
bool TFM_SSDBPMP::Istruzione(QString &sql, Parametri_sql &p, QString &)
{
    // QTAFOR: every row of the formula, once for each row of the group; a
    // formula adding up to 0 gives 0 %.
    sql = QStringLiteral(
              "SELECT ARTCOM.CODICECOM AS CODICECOM, ARTCOM.QTACOM AS QTACOM, ARTCOM.CODICEPRO AS CODICEPRO, "
              "UPPER(ARTICOLI.DESC) AS DESCART, UPPER(ARTCOMSEL.DESC) AS DESCCOM, ARTCOMSEL.MMCC_FORAB AS MMCC_FORAB, "
              "ARTCOMSEL.SSSS_FORAB AS SSSS_FORAB, FORNITOR.RAG_SOC AS RAG_SOC, SUM(ARTCOMCOM.QTACOM) AS QTAFOR, "
              "CASE WHEN SUM(ARTCOMCOM.QTACOM) = 0 THEN 0 ELSE ARTCOM.QTACOM / SUM(ARTCOMCOM.QTACOM) * 100 END AS "
              "PESO FROM ARTCOM ARTCOM LEFT JOIN ARTICOLI ARTICOLI ON ARTCOM.CODICEPRO = ARTICOLI.CODICE LEFT JOIN "
              "ARTICOLI ARTCOMSEL ON ARTCOM.CODICECOM = ARTCOMSEL.CODICE LEFT JOIN FORNITOR FORNITOR ON "
              "ARTCOMSEL.MMCC_FORAB = FORNITOR.MMCC AND ARTCOMSEL.SSSS_FORAB = FORNITOR.SSSS LEFT JOIN ARTCOM "
              "ARTCOMCOM ON ARTCOM.CODICEPRO = ARTCOMCOM.CODICEPRO WHERE ") +
          Condizioni(QStringLiteral("ARTCOMSEL"), QStringLiteral("ARTCOM.CODICECOM"), p) +
          QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8");
    const bool fornitore = Per_fornitore(), descrizione = Ordine() == 2;
    // Supplier rows must come out adjacent to be grouped; the two code columns after RAG_SOC keep
    // apart suppliers that share a name.
    if (fornitore)
        sql += descrizione ? QStringLiteral(" ORDER BY RAG_SOC, MMCC_FORAB, SSSS_FORAB, DESCCOM, CODICECOM, CODICEPRO")
                           : QStringLiteral(" ORDER BY RAG_SOC, MMCC_FORAB, SSSS_FORAB, CODICECOM, CODICEPRO");
    else
        sql += descrizione ? QStringLiteral(" ORDER BY DESCCOM, CODICECOM, CODICEPRO")
                           : QStringLiteral(" ORDER BY CODICECOM, CODICEPRO");
    return true;
}

} // namespace vorn
