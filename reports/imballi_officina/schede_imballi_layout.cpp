/*
 * Builds the built-in print templates of the packaging cards and summaries as XML text. Each one
 * is put together in a fixed order: testata opens the report with the groups and the page header,
 * the bands follow, and piede adds the footer and closes the root element, so nothing may be
 * appended after it. The quantity columns of headings, rows and totals come from one table and one
 * spacing, which keeps them under each other. No state is kept: a call builds the whole text
 * again.
 */
#include "reports/imballi_officina/schede_imballi.h"

#include <QStringList>

namespace vorn {

namespace {

struct Quantita
{
    const char *campo, *titolo;
};

// The order here is the print order from left to right. The numbers in the headings are the ones
// the note in piede uses, so renumbering a column means changing that note too. With 10 initial, 5
// loaded, 0 on invoices, 3 on ddt, 4 unloaded, 2 sold and 0 on credit notes, the note gives
// (10+5+0+3) - (4+2+0) = 12.
constexpr Quantita kQuantita[] = {{"QTA_G", "x giacenza *"}, {"QTA_I", "1. iniziale"}, {"QTA_C", "2. caricata"},
                                  {"QTA_F", "3. fattura"},   {"QTA_B", "4. ddt"},      {"QTA_S", "5. scaricata"},
                                  {"QTA_V", "6. vendita"},   {"QTA_N", "7. n.credito"}};

// The eight columns start at 120 and step by 19, one unit more than a cell's width, so the last
// one begins at 120+7*19=253 and ends at 271. The landscape page has 297-8-8=281 to print on: a
// ninth column would end at 290, over the edge.
constexpr double kX_quantita = 120, kW_quantita = 19;

// altro goes before the page header and carries the group elements; colonne lands inside that band
// and must fit its height of 34. The texts are inserted as they are, so they must already be valid
// XML.
QString testata(const QString &titolo, const QString &altro, const QString &colonne)
{
    // The page number format needs a literal %1 and %2 in the finished text. They are passed as
    // the values of %3 and %4 in a single arg call, which replaces the markers in one pass and
    // does not look into inserted text; with chained calls the later values would fill them.
    return QStringLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="%1" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
%2 <band kind="pageHeader" height="34">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="130" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="130" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="130" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <sysvar name="SV_PAGINA" x="230" y="0" w="51" h="5" align="right" format="Pag. %3 di %4"><text>pageofpages</text></sysvar>
%5 </band>
)X")
        .arg(titolo, altro, QStringLiteral("%1"), QStringLiteral("%2"), colonne);
}

QString teste_quantita(double y)
{
    QString x;
    for (size_t i = 0; i < std::size(kQuantita); ++i)
        x += QStringLiteral("  <label name=\"LB_%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"4\" size=\"7\" bold=\"1\" "
                            "align=\"right\"><text>%5</text></label>\n")
                 .arg(QLatin1String(kQuantita[i].campo))
                 .arg(kX_quantita + double(i) * kW_quantita)
                 .arg(y)
                 .arg(kW_quantita - 1)
                 .arg(QLatin1String(kQuantita[i].titolo));
    return x;
}

// The quantity columns of a row (fields) or of a sum (calcs named by prefix,
// reset at the group when given).
QString quantita(const QString &prefisso, bool somma, const QString &gruppo = {})
{
    QString x;
    // The markers are filled in steps: element, prefix and field, then position and width, then
    // the attributes that only a sum has. With CY_, true and GR_TIPO the first column becomes a
    // bold calc named CY_QTA_G that sums and resets at GR_TIPO; with DB_ and false it is a plain
    // field DB_QTA_G. Each band has its own prefix, or control names would repeat.
    for (size_t i = 0; i < std::size(kQuantita); ++i)
        x += QStringLiteral("  <%1 name=\"%2%3\" x=\"%4\" y=\"0.5\" w=\"%5\" h=\"4\" size=\"7\"%6 align=\"right\" "
                            "pipeline=\"PP_STAMPA\" field=\"%3\"%7 format=\"#,0;-#,0; \"/>\n")
                 .arg(somma ? QStringLiteral("calc") : QStringLiteral("field"), prefisso,
                      QLatin1String(kQuantita[i].campo))
                 .arg(kX_quantita + double(i) * kW_quantita)
                 .arg(kW_quantita - 1)
                 .arg(somma ? QStringLiteral(" bold=\"1\"") : QString(),
                      somma ? QStringLiteral(" calc=\"sum\"") +
                                  (gruppo.isEmpty() ? QString() : QStringLiteral(" reset=\"%1\"").arg(gruppo))
                            : QString());
    return x;
}

QString piede()
{
    return QStringLiteral(R"X( <band kind="pageFooter" height="6">
  <label name="LBS_INTETIPO" x="0" y="1" w="40" h="4" size="7"><text></text></label>
  <label name="LBS_INTE" x="42" y="1" w="90" h="4" size="7"><text></text></label>
  <label name="LBS_DATAELAB" x="134" y="1" w="30" h="4" size="7"><text></text></label>
  <label name="LB_NOTA" x="170" y="1" w="111" h="4" size="7" align="right"><text>*  giacenza = (1+2+3+4) - (5+6+7)</text></label>
 </band>
</report>
)X");
}

} // namespace

namespace {

// The kinds differ by their groups: Clienti nests customer, packaging and type, Scheda has the
// type alone and Completa the packaging alone. A band that names a group must fit this choice.
enum class Stampa_schede { Clienti, Scheda, Completa };

QString schede(Stampa_schede k)
{
    const bool clienti = k == Stampa_schede::Clienti;
    QString gruppi;
    // Groups are listed from the outer to the inner one. The rows must come sorted by customer and
    // then by packaging, since a group breaks whenever its field changes.
    if (clienti)
        gruppi = QStringLiteral(" <group name=\"GR_CLIENTE\" breakOn=\"PP_STAMPA.RAG_SOC\" newPage=\"1\"/>\n"
                                " <group name=\"GR_IMBALLO\" breakOn=\"PP_STAMPA.GROUPIMB\" keepTogether=\"1\"/>\n"
                                " <group name=\"GR_TIPO\" breakOn=\"PP_STAMPA.DESCTIPO\"/>\n");
    else if (k == Stampa_schede::Completa)
        gruppi = QStringLiteral(" <group name=\"GR_IMBALLO\" breakOn=\"PP_STAMPA.IMBALLO\"/>\n");
    else
        gruppi = QStringLiteral(" <group name=\"GR_TIPO\" breakOn=\"PP_STAMPA.DESCTIPO\"/>\n");
    // The type groups print while the card is grouped by type: the rows'
    // tag per customer, the report's per code.
    const QString per_tipo = clienti ? QStringLiteral("PP_STAMPA.TAG = 1") : QStringLiteral("REPORT.TAG = 1");
    // Only the first literal goes through arg; what is joined after it stays untouched. The
    // Cliente heading sits at x 16, where the rows of Scheda and Completa print the name on their
    // second line.
    const QString colonne =
        QStringLiteral(
            R"X(  <label name="LB_TITOLO" x="0" y="16" w="60" h="6" size="12" bold="1"><text>SCHEDA IMBALLO </text></label>
  <label name="LBS_IMBALLO" x="60" y="16" w="120" h="6" size="10" bold="1"><text></text></label>
  <label name="LBS_GIACENZA" x="190" y="16" w="91" h="6" size="10" align="right"><text></text></label>
  <label name="LB_MOVIMENTO" x="0" y="24" w="35" h="4" size="7" bold="1"><text>Movimento</text></label>
  <label name="LB_TIPO" x="36" y="24" w="35" h="4" size="7" bold="1"><text>tipo</text></label>
  <label name="LB_DOCUMENTO" x="76" y="24" w="40" h="4" size="7" bold="1"><text>Documento</text></label>
  <label name="LB_QUANTITA" x="120" y="24" w="152" h="4" size="7" bold="1" align="center"><text>%1</text></label>
)X")
            .arg(clienti ? QStringLiteral("QUANTITA' NEL PERIODO") : QStringLiteral("QUANTITA'")) +
        (clienti ? QString()
                 : QStringLiteral("  <label name=\"LB_CLIENTE\" x=\"16\" y=\"29\" w=\"60\" h=\"4\" size=\"7\" "
                                  "bold=\"1\"><text>Cliente</text></label>\n")) +
        teste_quantita(29);
    QString x = testata(k == Stampa_schede::Clienti  ? QStringLiteral("Clienti - Schede Imballi")
                        : k == Stampa_schede::Scheda ? QStringLiteral("Imballi - Schede Imballi Tipologia")
                                                     : QStringLiteral("Imballi - Schede Imballi"),
                        gruppi, colonne);
    if (clienti)
        x += QStringLiteral(R"X( <band kind="groupHeader" group="GR_CLIENTE" height="6">
  <field name="DB_RAG_SOC" x="0" y="1" w="200" h="4.5" bold="1" pipeline="PP_STAMPA" field="RAG_SOC"/>
 </band>
 <band kind="groupHeader" group="GR_IMBALLO" height="5.5">
  <field name="DB_GROUPIMB" x="4" y="0.5" w="150" h="4.5" bold="1" pipeline="PP_STAMPA" field="GROUPIMB"/>
  <label name="LB_CLIIMBGIA" x="160" y="0.5" w="20" h="4.5" size="7" align="right"><text>giacenza</text></label>
  <field name="DB_CLIIMBGIA" x="182" y="0.5" w="18" h="4.5" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="CLIIMBGIA" format="#,0;-#,0; "/>
 </band>
)X");
    else if (k == Stampa_schede::Scheda)
        x += QStringLiteral(R"X( <band kind="groupHeader" group="GR_TIPO" height="5.5" visibleRule="REPORT.TAG = 1">
  <field name="DB_TIPO" x="4" y="0.5" w="150" h="4.5" bold="1" pipeline="PP_STAMPA" field="DESCTIPO"/>
 </band>
)X");
    else if (k == Stampa_schede::Completa)
        x += QStringLiteral(R"X( <band kind="groupHeader" group="GR_IMBALLO" height="6">
  <field name="DB_IMBALLO" x="0" y="1" w="200" h="4.5" bold="1" expression="TRIM(PP_STAMPA.IMBALLO) + &quot; / &quot; + TRIM(PP_STAMPA.DESCIMB)"/>
 </band>
)X");
    // The row is 9 high when the customer's name takes a second line, from 4.5 to 8.5; without it
    // 5 is enough for the single line, which ends at 4.5.
    x +=
        QStringLiteral(" <band kind=\"detail\" height=\"%1\">\n").arg(clienti ? 5 : 9) +
        QStringLiteral(
            R"X(  <field name="DB_NUMERO" x="0" y="0.5" w="14" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NUMERO" format="#0"/>
  <field name="DB_DATA" x="16" y="0.5" w="18" h="4" size="7" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_DESCTIPO" x="36" y="0.5" w="38" h="4" size="7" pipeline="PP_STAMPA" field="DESCTIPO"/>
  <field name="DB_NUMDOC" x="76" y="0.5" w="14" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NUMDOC" format="#0" blankWhenZero="1"/>
  <field name="DB_DATDOC" x="92" y="0.5" w="18" h="4" size="7" pipeline="PP_STAMPA" field="DATDOC"/>
)X") +
        (clienti ? QString()
                 : QStringLiteral("  <field name=\"DB_RAG_SOC\" x=\"16\" y=\"4.5\" w=\"100\" h=\"4\" size=\"7\" "
                                  "pipeline=\"PP_STAMPA\" field=\"RAG_SOC\"/>\n")) +
        quantita(QStringLiteral("DB_"), false) + QStringLiteral(" </band>\n");
    // Completa declares no GR_TIPO, so it gets no footer for it. The rule hides the subtotal when
    // the card is not grouped by type: in date order the type can change from row to row, and a
    // total would follow nearly every movement.
    if (k != Stampa_schede::Completa)
        x += QStringLiteral(" <band kind=\"groupFooter\" group=\"GR_TIPO\" height=\"6\" visibleRule=\"%1\">\n"
                            "  <label name=\"LB_TOTTIPO\" x=\"76\" y=\"0.5\" w=\"40\" h=\"4\" size=\"7\" bold=\"1\">"
                            "<text>%2</text></label>\n")
                 .arg(per_tipo, clienti ? QStringLiteral("Totale  Tipologia ") : QStringLiteral("Totale ")) +
             quantita(QStringLiteral("CY_"), true, QStringLiteral("GR_TIPO")) + QStringLiteral(" </band>\n");
    // This footer stands after the type's one, inner totals before outer ones. Scheda has no
    // packaging group; elsewhere the CI_ sums restart at each packaging.
    if (k != Stampa_schede::Scheda)
        x += QStringLiteral(" <band kind=\"groupFooter\" group=\"GR_IMBALLO\" height=\"6\">\n"
                            "  <label name=\"LB_TOTIMB\" x=\"76\" y=\"0.5\" w=\"40\" h=\"4\" size=\"7\" bold=\"1\">"
                            "<text>Totale  Imballo </text></label>\n") +
             (clienti ? QStringLiteral("  <label name=\"LBS_ERRGIA\" x=\"0\" y=\"0.5\" w=\"12\" h=\"4\" size=\"7\" "
                                       "bold=\"1\"><text> ***</text></label>\n")
                      : QString()) +
             quantita(QStringLiteral("CI_"), true, QStringLiteral("GR_IMBALLO")) + QStringLiteral(" </band>\n");
    // These sums have no reset group, so they run over the whole report.
    if (!clienti)
        x += QStringLiteral(" <band kind=\"summary\" height=\"6\">\n"
                            "  <label name=\"LB_TOTGEN\" x=\"76\" y=\"0.5\" w=\"40\" h=\"4\" size=\"7\" bold=\"1\">"
                            "<text>Totale Generale </text></label>\n") +
             quantita(QStringLiteral("CT_"), true) + QStringLiteral(" </band>\n");
    return x + piede();
}

} // namespace

QByteArray Schede_imballi::Layout_dettaglio(bool clienti)
{
    return schede(clienti ? Stampa_schede::Clienti : Stampa_schede::Scheda).toUtf8();
}

QByteArray Schede_imballi::Layout_completo()
{
    return schede(Stampa_schede::Completa).toUtf8();
}

// The summary has one row per packaging code and so is built apart from schede, with the same
// helpers for header, quantities and footer. Per code it declares no group and the rows simply run
// on.
QByteArray Schede_imballi::Layout_riepilogo(bool clienti)
{
    const QString gruppi =
        clienti ? QStringLiteral(" <group name=\"GR_CLIENTE\" breakOn=\"PP_STAMPA.RAG_SOC\"/>\n") : QString();
    const QString colonne =
        QStringLiteral(
            R"X(  <label name="LB_TITOLO" x="0" y="16" w="150" h="6" size="12" bold="1"><text>SCHEDE IMBALLI RIEPILOGATIVA</text></label>
  <label name="LB_CODICE" x="0" y="29" w="12" h="4" size="7" bold="1"><text>codice</text></label>
  <label name="LB_DESCIMB" x="13" y="29" w="80" h="4" size="7" bold="1"><text>descrizione</text></label>
  <label name="LB_ATTUALE" x="98" y="29" w="20" h="4" size="7" bold="1" align="right"><text>attuale</text></label>
)X") + teste_quantita(29);
    QString x = testata(clienti ? QStringLiteral("Clienti - Schede Imballi RIEPILOGO")
                                : QStringLiteral("Imballi - Schede Imballi RIEPILOGO"),
                        gruppi, colonne);
    if (clienti)
        x += QStringLiteral(R"X( <band kind="groupHeader" group="GR_CLIENTE" height="6">
  <field name="DB_RAG_SOC" x="0" y="1" w="200" h="4.5" bold="1" pipeline="PP_STAMPA" field="RAG_SOC"/>
 </band>
)X");
    // The arg call belongs to the DB_ATTUALE line alone and picks the stock field, CLIIMBGIA per
    // customer or IMBGIA per code; the work table printed must have the one its layout names.
    x += QStringLiteral(R"X( <band kind="detail" height="5">
  <field name="DB_IMBALLO" x="0" y="0.5" w="12" h="4" size="7" pipeline="PP_STAMPA" field="IMBALLO"/>
  <field name="DB_DESCIMB" x="13" y="0.5" w="84" h="4" size="7" pipeline="PP_STAMPA" field="DESCIMB"/>
)X") +
         QStringLiteral("  <field name=\"DB_ATTUALE\" x=\"98\" y=\"0.5\" w=\"20\" h=\"4\" size=\"7\" align=\"right\" "
                        "pipeline=\"PP_STAMPA\" field=\"%1\" format=\"#,0;-#,0; \"/>\n")
             .arg(clienti ? QStringLiteral("CLIIMBGIA") : QStringLiteral("IMBGIA")) +
         quantita(QStringLiteral("DB_"), false) + QStringLiteral(" </band>\n") + piede();
    return x.toUtf8();
}

} // namespace vorn
