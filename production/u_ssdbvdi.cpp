/*
 * Computes, with one grouped SELECT, how many units of each product its components in stock allow,
 * and shows the result in a three-column layout. The constructor adds the list kind to the panel
 * and loads the layout; that choice then steers both the filter in Istruzione and the text added
 * to the heading.
 */
#include "production/u_ssdbvdi.h"

#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QFormLayout>

namespace vorn {

namespace {

Descrizione_report_distinta descrizioneDisponibilita()
{
    return {.nome_form = QStringLiteral("FM_SSDBVDI"),
            .titolo = QStringLiteral(" Distinta Base - Verifica Disponibilità"),
            .modello = QStringLiteral("Distinta - Verifica disponibilita.RTM"),
            .errore_sql = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n"),
            .errore_con_testo = true,
            .vuoto = QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."),
            .tabelle = {QStringLiteral("ARTCOM"), QStringLiteral("ARTICOLI"), QStringLiteral("DITTA"),
                        QStringLiteral("FORNITOR"), QStringLiteral("GRUPPI"), QStringLiteral("TIPOPROD"),
                        QStringLiteral("TIPOSTMA")}};
}

} // namespace

TFM_SSDBVDI::TFM_SSDBVDI(QWidget *owner) : Report_distinta(owner, descrizioneDisponibilita())
{
    // The order of the items matters: Istruzione takes index 0 as the request to filter, whatever
    // its text.
    CB_TIPOLISTA = new ui::ComboBox(this, QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems({QStringLiteral("Solo disponibili"), QStringLiteral("Tutti")});
    Pannello()->addRow(QStringLiteral("Tipo lista"), CB_TIPOLISTA);
    Chiudi_pannello();
    Report().loadFromXml(Layout_stampa_xml(
        {.titolo = QStringLiteral("DISTINTA BASE - VERIFICA DISPONIBILITA'"),
         .colonne = {{QStringLiteral("CODICE"), QStringLiteral("CODICEPRO"), 35},
                     {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCART"), 120},
                     {QStringLiteral("Qta'"), QStringLiteral("QTAINTERA"), 25, QStringLiteral("#0"), true, true}}}));
    Valori_ripetuti_una_volta(Report().layout(), {"DESCART", "CODICEPRO"});
}

QString TFM_SSDBVDI::Coda_intestazione() const
{
    return QStringLiteral("Tipo lista : ") + CB_TIPOLISTA->currentText() + QStringLiteral("  ");
}

bool TFM_SSDBVDI::Istruzione(QString &sql, Parametri_sql &p, QString &)
{
    // A component's stock below 0 counts 0, a quantity of 0 or less counts 1;
    // a component without its article gives no value and no part in MIN.
    const QString per_unita = QStringLiteral("(CASE WHEN ARTCOMSEL.GIACENZA < 0 THEN 0 ELSE ARTCOMSEL.GIACENZA END) / "
                                             "(CASE WHEN ARTCOM.QTACOM <= 0 THEN 1 ELSE ARTCOM.QTACOM END)");
    // The scarcest component sets the result. Stocks of 10 and 8 with quantities of 2 and 4 give 5
    // and 2, so the product gets 2.
    sql = QStringLiteral("SELECT ARTCOM.CODICEPRO AS CODICEPRO, UPPER(ARTICOLI.DESC) AS DESCART, MIN(") + per_unita +
          QStringLiteral(") AS QTADIS, CAST(MIN(") + per_unita +
          QStringLiteral(") AS INTEGER) AS QTAINTERA FROM ARTCOM ARTCOM LEFT JOIN ARTICOLI ARTICOLI ON "
                         "ARTCOM.CODICEPRO = ARTICOLI.CODICE LEFT JOIN ARTICOLI ARTCOMSEL ON ARTCOM.CODICECOM = "
                         "ARTCOMSEL.CODICE WHERE ") +
          Condizioni(QStringLiteral("ARTICOLI"), QStringLiteral("ARTCOM.CODICEPRO"), p) +
          QStringLiteral(" GROUP BY ARTCOM.CODICEPRO, UPPER(ARTICOLI.DESC)");
    // The filter is on an aggregate, so it must stand in HAVING. A stock of 5 for a quantity of 10
    // stays below 1 and drops the product; a null MIN fails the test too, so such a product shows
    // up under "Tutti" alone.
    if (CB_TIPOLISTA->currentIndex() == 0)
        sql += QStringLiteral(" HAVING MIN(") + per_unita + QStringLiteral(") >= 1");
    // The second column settles ties, so products with the same description come out by code.
    sql +=
        Ordine() == 2 ? QStringLiteral(" ORDER BY DESCART, CODICEPRO") : QStringLiteral(" ORDER BY CODICEPRO, DESCART");
    return true;
}

} // namespace vorn
