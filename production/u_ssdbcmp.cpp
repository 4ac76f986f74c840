/*
 * Prices the raw materials of one unit of each selected product with a single SQL statement and
 * lays the result out as a landscape table. The constructor hands the base class its texts and
 * table names and loads a built-in layout; Istruzione then supplies the statement, taking the
 * user's selection from Condizioni and Ordine. The two halves meet by name: the layout's columns
 * refer to the aliases of the SELECT, so an alias has to change in both places.
 */
#include "production/u_ssdbcmp.h"

#include "platform/report/report.h"

namespace vorn {

namespace {

Descrizione_report_distinta descrizioneCosti()
{
    return {.nome_form = QStringLiteral("FM_SSDBCMP"),
            .titolo = QStringLiteral(" Distinta Base - Costi Materie Prime"),
            .modello = QStringLiteral("Distinta - Costi materie prime.RTM"),
            .errore_sql =
                QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"),
            .vuoto = QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."),
            .lunghezza_descrizione = 45,
            .tabelle = {QStringLiteral("ARTDBASE"), QStringLiteral("ARTICOLI"), QStringLiteral("ARTVAR"),
                        QStringLiteral("DITTA"), QStringLiteral("FORNITOR"), QStringLiteral("GRUPPI"),
                        QStringLiteral("TIPOPROD"), QStringLiteral("TIPOSTMA")}};
}

} // namespace

TFM_SSDBCMP::TFM_SSDBCMP(QWidget *owner) : Report_distinta(owner, descrizioneCosti())
{
    Chiudi_pannello();
    const QString costo = QStringLiteral("#,0.0000");
    // The bands span the columns in order: 2 without a heading, 1 under Confezione and 5 under
    // COSTI make the 8 columns, so a new column needs a wider band too.
    Report().loadFromXml(Layout_stampa_xml(
        {.titolo = QStringLiteral("DISTINTA BASE - COSTI MATERIE PRIME"),
         .colonne = {{QStringLiteral("CODICE"), QStringLiteral("CODICEPRO"), 35},
                     {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESC"), 85},
                     {QStringLiteral("da KG."), QStringLiteral("PESONETTO"), 20, QStringLiteral("#0.000"), true, true},
                     {QStringLiteral("ordinato"), QStringLiteral("TCORD"), 24, costo, true, true},
                     {QStringLiteral("ultimo"), QStringLiteral("TCULT"), 24, costo, true, true},
                     {QStringLiteral("precedente"), QStringLiteral("TCOLD"), 24, costo, true, true},
                     {QStringLiteral("medio"), QStringLiteral("TCMED"), 24, costo, true, true},
                     {QStringLiteral("imballo"), QStringLiteral("COSTOIMB"), 24, costo, true, true}},
         .orizzontale = true,
         .bande = {{QString(), 2}, {QStringLiteral("Confezione"), 1}, {QStringLiteral("COSTI"), 5}}}));
    Valori_ripetuti_una_volta(Report().layout(), {"DESC", "CODICEPRO"});
}

bool TFM_SSDBCMP::Istruzione(QString &sql, Parametri_sql &p, QString &)
{
    // The formula's quantity for one unit of product: divided by a factor above 0.
    const QString q =
        QStringLiteral("(CASE WHEN ARTDBASE.FATTORE > 0 THEN ARTCOM.QTACOM / ARTDBASE.FATTORE ELSE ARTCOM.QTACOM END)");
    // With QTACOM 50, FATTORE 100 and a cost of 2 a line adds 2 * 0.5 = 1. COALESCE makes a
    // product whose costs are all missing total 0 rather than NULL.
    auto somma = [&q](const char *campo, const char *nome) {
        return QStringLiteral("SUM(COALESCE(ARTMAT.") + QString::fromLatin1(campo) + QStringLiteral(", 0) * ") + q +
               QStringLiteral(") AS ") + QString::fromLatin1(nome);
    };
    // The packaging cost comes from the article named in IMBALLO and stays outside the sums, so it
    // counts once however many components there are. The weight test also drops products without
    // an article, whose weight is NULL.
    sql = QStringLiteral("SELECT ARTCOM.CODICEPRO AS CODICEPRO, ARTICOLI.DESC AS \"DESC\", ARTICOLI.PESONETTO AS "
                         "PESONETTO, ARTIMB.COSTO_ULT AS COSTOIMB, ") +
          somma("COSTO_ULT", "TCULT") + QStringLiteral(", ") + somma("COSTO_ORD", "TCORD") + QStringLiteral(", ") +
          somma("COSTO_OLD", "TCOLD") + QStringLiteral(", ") + somma("COS_MED_PO", "TCMED") +
          QStringLiteral(" FROM ARTCOM ARTCOM LEFT JOIN ARTICOLI ARTICOLI ON ARTCOM.CODICEPRO = ARTICOLI.CODICE "
                         "LEFT JOIN ARTICOLI ARTMAT ON ARTCOM.CODICECOM = ARTMAT.CODICE LEFT JOIN ARTDBASE ARTDBASE ON "
                         "ARTCOM.CODICEPRO = ARTDBASE.CODICE LEFT JOIN ARTICOLI ARTIMB ON ARTICOLI.IMBALLO = "
                         "ARTIMB.CODICE WHERE ") +
          Condizioni(QStringLiteral("ARTICOLI"), QStringLiteral("ARTCOM.CODICEPRO"), p) +
          QStringLiteral(" AND ARTICOLI.PESONETTO > 0 GROUP BY ARTCOM.CODICEPRO, ARTICOLI.DESC, ARTICOLI.PESONETTO, "
                         "ARTIMB.COSTO_ULT");
    // The numbers are positions in the SELECT list, 1 the code and 2 the description, so
    // reordering that list changes the sort.
    sql += Ordine() == 2 ? QStringLiteral(" ORDER BY 2, 1, 3, 4") : QStringLiteral(" ORDER BY 1, 2, 3, 4");
    return true;
}

} // namespace vorn
