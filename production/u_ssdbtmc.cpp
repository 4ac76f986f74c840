/*
 * Turns the choices made on the form into one SELECT that lists articles with their average
 * delivery time, their costs and their usual supplier. The constructor only hands names, layout
 * and tables to the base class; Istruzione supplies the statement, with the values of its
 * conditions passed apart in the parameters.
 */
#include "production/u_ssdbtmc.h"

#include "production/layout_fornitori_distinta.h"

namespace vorn {

TFM_SSDBTMC::TFM_SSDBTMC(QWidget *owner)
    : Report_distinta_fornitore(owner, "FM_SSDBTMC", " Distinta Base - Tempi medi di consegna",
                                "Distinta - Tempi medi di consegna.RTM", kLayout_tempi_consegna,
                                {QStringLiteral("ARTDBASE"), QStringLiteral("ARTICOLI"), QStringLiteral("DITTA"),
                                 QStringLiteral("FORNITOR"), QStringLiteral("GRUPPI"), QStringLiteral("TIPOPROD"),
                                 QStringLiteral("TIPOSTMA")})
{
}

bool TFM_SSDBTMC::Istruzione(QString &sql, Parametri_sql &p, QString &)
{
    // The LEFT joins keep an article that has no supplier. TEMPIMEDI >= 1 drops the rows where the
    // time is 0 or null, so of two articles with 0 and 5 just the second is listed.
    sql =
        QStringLiteral("SELECT ARTDBASE.TEMPIMEDI AS TEMPIMEDI, ARTICOLI.CODICE AS CODICE, ARTICOLI.DESC AS \"DESC\", "
                       "ARTICOLI.MMCC_FORAB AS MMCC_FORAB, ARTICOLI.SSSS_FORAB AS SSSS_FORAB, ARTICOLI.COSTO_ULT AS "
                       "COSTO_ULT, ARTICOLI.DATA_U_COS AS DATA_U_COS, ARTICOLI.COSTO_ORD AS COSTO_ORD, "
                       "ARTICOLI.DATA_C_ORD AS DATA_C_ORD, ARTICOLI.COSTO_OLD AS COSTO_OLD, ARTICOLI.DATA_C_OLD AS "
                       "DATA_C_OLD, FORNITOR.RAG_SOC AS RAG_SOC FROM ARTDBASE ARTDBASE LEFT JOIN ARTICOLI ARTICOLI ON "
                       "ARTDBASE.CODICE = ARTICOLI.CODICE LEFT JOIN FORNITOR FORNITOR ON ARTICOLI.MMCC_FORAB = "
                       "FORNITOR.MMCC AND ARTICOLI.SSSS_FORAB = FORNITOR.SSSS WHERE ") +
        Condizioni(QStringLiteral("ARTICOLI"), QStringLiteral("ARTDBASE.CODICE"), p) +
        QStringLiteral(" AND ARTDBASE.TEMPIMEDI >= 1");
    const bool fornitore = Per_fornitore(), descrizione = Ordine() == 2;
    // The supplier's two code parts follow the name, so that two suppliers with an equal name do
    // not get their rows mixed.
    if (fornitore)
        sql += descrizione ? QStringLiteral(" ORDER BY UPPER(RAG_SOC), MMCC_FORAB, SSSS_FORAB, UPPER(ARTICOLI.DESC)")
                           : QStringLiteral(" ORDER BY UPPER(RAG_SOC), MMCC_FORAB, SSSS_FORAB, CODICE");
    else
        sql += descrizione ? QStringLiteral(" ORDER BY UPPER(ARTICOLI.DESC)") : QStringLiteral(" ORDER BY CODICE");
    return true;
}

} // namespace vorn
