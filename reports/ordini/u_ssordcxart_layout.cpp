/*
 * Builds the landscape XML definitions of the customers' and suppliers' reports by joining pieces
 * of text. Each method starts with the shared page header, which stops inside its open band, and
 * adds its own column headings. The shared group piece then closes that band, writes the group
 * header and stops inside the open detail band, where the method adds its remaining fields, totals
 * and closing tags. No piece is well-formed XML alone, so their order and the bands left open
 * between them must be kept. A change in a shared piece reaches both reports.
 */
#include "reports/ordini/u_ssordcxart.h"

// The built-in layouts (the same as the templates shipped in models/).

namespace vorn {

namespace {

// The page header up to the delivery column, both layouts' (@TITOLO@ the title).
QByteArray Testa_ordini_articoli(const char *titolo)
{
    // The raw string needs a delimiter because the expressions contain a closing bracket followed
    // by a quote, which would end a plain one. The replacement changes both placeholders, the
    // report's title attribute and the heading label. The title goes in unescaped, so it must hold
    // no quote, ampersand or less-than sign. With REPORT.TAG at 1 the group breaks on DESCART,
    // otherwise on ARTICOLO; the rows have to arrive in that same order, or one article would be
    // split over several groups. With TAG at 1, adjacent articles with the same description fall
    // into one group.
    return QByteArray(R"m(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="@TITOLO@" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="8" top="10" right="8" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <group name="GR_ARTICOLO" breakOn="IIF(REPORT.TAG = 1, PP_STAMPA.DESCART, PP_STAMPA.ARTICOLO)"/>
 <band kind="pageHeader" height="40">
  <field name="DB_RAGIONE" x="0" y="0" w="120" h="5" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZ" x="0" y="5" w="120" h="4" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_CAPCITT" x="0" y="9" w="120" h="4" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="13" w="120" h="4" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_TITOLO" x="130" y="0" w="110" h="6" size="12" bold="1"><text>@TITOLO@</text></label>
  <field name="DB_PERORDINE" x="130" y="6" w="80" h="5" expression="IIF(REPORT.TAG = 1, &quot;per Descrizione&quot;, &quot;per Codice Articolo&quot;)"/>
  <label name="LBS_INTEPER" x="130" y="11" w="120" h="4"><text></text></label>
  <label name="LBS_DATAELAB" x="250" y="0" w="30" h="5"><text></text></label>
  <sysvar name="SV_PAGINA" x="250" y="5" w="30" h="5" format="Pagina %1 di %2"><text>pageofpages</text></sysvar>
  <label name="LBS_INTE1" x="0" y="18" w="280" h="4"><text></text></label>
  <label name="LBS_INTE2" x="0" y="22" w="280" h="4"><text></text></label>
  <label name="LBS_INTE3" x="0" y="26" w="280" h="4"><text></text></label>
  <label name="LBS_H_ORDINE" x="0" y="31" w="40" h="4" size="7" bold="1"><text>ORDINE</text></label>
  <label name="LBS_H_NUM" x="0" y="35" w="10" h="4" size="7" bold="1"><text>num.</text></label>
  <label name="LBS_H_DATA" x="11" y="35" w="17" h="4" size="7" bold="1"><text>data</text></label>
  <label name="LBS_H_SIG" x="29" y="35" w="7" h="4" size="7" bold="1"><text>sig.</text></label>
  <label name="LBS_H_CONSEG" x="37" y="35" w="17" h="4" size="7" bold="1"><text>conseg.</text></label>
)m")
        .replace("@TITOLO@", titolo);
}

// The article's group header and the detail's first columns.
const char kGruppo_ordini_articoli[] = R"m( </band>
 <band kind="groupHeader" group="GR_ARTICOLO" height="5.5">
  <field name="DB_G_ARTICOLO" x="0" y="0.5" w="40" h="4" size="7" pipeline="PP_STAMPA" field="ARTICOLO" bold="1"/>
  <label name="LBS_G_TRATTINO" x="41" y="0.5" w="4" h="4" size="7" bold="1"><text>-</text></label>
  <field name="DB_G_DESCART" x="46" y="0.5" w="150" h="4" size="7" pipeline="PP_STAMPA" field="DESCART" bold="1"/>
 </band>
 <band kind="detail" height="4.5">
  <field name="DB_NUMERO" x="0" y="0.5" w="10" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NUMERO"/>
  <field name="DB_DATA" x="11" y="0.5" w="17" h="4" size="7" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_SIGLA" x="29" y="0.5" w="7" h="4" size="7" pipeline="PP_STAMPA" field="SIGLA_ORD"/>
)m";

} // namespace

// The customers' columns end at x 278, within the 281 that a 297 wide page leaves after two
// margins of 8. A heading, its detail field and its two totals share x and width, so a column has
// to be moved in all of them. The delivery heading is in the shared page header at x 37, but its
// field is added here, because customers print DATACON and suppliers CONSEGNA. The rows must also
// carry RICAVO, RICAVOP and VALCOS, which have no printed column and only feed the margins of the
// totals.
QByteArray Ordini_articoli::Layout_clienti()
{
    // The margins of the totals are worked out again from the summed revenue and cost, not from
    // the lines' percentages. A gain is measured on revenue, a loss on cost: sums of 125 and 100
    // give 100 - 100 / 125 * 100 = 20, while 80 and 100 give -(100 - 80 / 100 * 100) = -20. Equal
    // sums, or a sum not above zero, give 0. The hidden CT_ sums exist for these expressions. With
    // a price other than zero, unit SM prints Sc.merce and OM or IM print Omaggio instead of the
    // amount, but the totals still add the IMPORTO field itself.
    return Testa_ordini_articoli("ORDINI CLIENTI - PER ARTICOLI") +
           R"m(  <label name="LBS_H_SCORD" x="55" y="31" w="23" h="4" size="7" bold="1"><text>% Sconti</text></label>
  <label name="LBS_H_SCORD2" x="55" y="35" w="23" h="4" size="7" bold="1"><text>ordine</text></label>
  <label name="LBS_H_CLIENTE" x="79" y="31" w="50" h="4" size="7" bold="1"><text>CLIENTE</text></label>
  <label name="LBS_H_MC" x="79" y="35" w="8" h="4" size="7" bold="1"><text>mc</text></label>
  <label name="LBS_H_SS" x="88" y="35" w="8" h="4" size="7" bold="1"><text>ss</text></label>
  <label name="LBS_H_RAG" x="97" y="35" w="38" h="4" size="7" bold="1"><text>ragione sociale</text></label>
  <label name="LBS_H_UM" x="136" y="35" w="6" h="4" size="7" bold="1"><text>um</text></label>
  <label name="LBS_H_QTA" x="143" y="31" w="29" h="4" size="7" bold="1"><text>QUANTITA'</text></label>
  <label name="LBS_H_ORD" x="143" y="35" w="14" h="4" size="7" bold="1" align="right"><text>ordinato</text></label>
  <label name="LBS_H_CONS" x="158" y="35" w="14" h="4" size="7" bold="1" align="right"><text>consegn.</text></label>
  <label name="LBS_H_PREZZO" x="173" y="35" w="16" h="4" size="7" bold="1" align="right"><text>Prezzo</text></label>
  <label name="LBS_H_SCDET" x="190" y="31" w="23" h="4" size="7" bold="1"><text>% Sconti</text></label>
  <label name="LBS_H_SCDET2" x="190" y="35" w="23" h="4" size="7" bold="1"><text>dettaglio</text></label>
  <label name="LBS_H_VALORE" x="214" y="31" w="35" h="4" size="7" bold="1"><text>VALORE</text></label>
  <label name="LBS_H_VORD" x="214" y="35" w="17" h="4" size="7" bold="1" align="right"><text>ordinato</text></label>
  <label name="LBS_H_VCONS" x="232" y="35" w="17" h="4" size="7" bold="1" align="right"><text>consegn.</text></label>
  <label name="LBS_H_PVG" x="250" y="31" w="8" h="4" size="7" bold="1" align="right"><text>%</text></label>
  <label name="LBS_H_PVG2" x="250" y="35" w="8" h="4" size="7" bold="1" align="right"><text>pvg.</text></label>
  <label name="LBS_H_RIC" x="259" y="31" w="9" h="4" size="7" bold="1" align="right"><text>%</text></label>
  <label name="LBS_H_RIC2" x="259" y="35" w="9" h="4" size="7" bold="1" align="right"><text>ricarico</text></label>
  <label name="LBS_H_PREM" x="269" y="31" w="9" h="4" size="7" bold="1" align="right"><text>% Ric.</text></label>
  <label name="LBS_H_PREM2" x="269" y="35" w="9" h="4" size="7" bold="1" align="right"><text>- prem.</text></label>
)m" + kGruppo_ordini_articoli +
           R"m(  <field name="DB_DATACON" x="37" y="0.5" w="17" h="4" size="7" pipeline="PP_STAMPA" field="DATACON"/>
  <field name="DB_SCONTIORD" x="55" y="0.5" w="23" h="4" size="7" pipeline="PP_STAMPA" field="SCONTIORD"/>
  <field name="DB_MMCC" x="79" y="0.5" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="MMCC"/>
  <field name="DB_SSSS" x="88" y="0.5" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="SSSS"/>
  <field name="DB_RAG_SOC" x="97" y="0.5" w="38" h="4" size="7" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_UM" x="136" y="0.5" w="6" h="4" size="7" pipeline="PP_STAMPA" field="UM"/>
  <field name="DB_QTAORD" x="143" y="0.5" w="14" h="4" size="7" align="right" pipeline="PP_STAMPA" field="QTAORD" format="#,0.###"/>
  <field name="DB_QTACONS" x="158" y="0.5" w="14" h="4" size="7" align="right" pipeline="PP_STAMPA" field="QTACONS" format="#,0.###"/>
  <field name="DB_PREZZO" x="173" y="0.5" w="16" h="4" size="7" align="right" pipeline="PP_STAMPA" field="PREZZO" format="#,0.####"/>
  <field name="DB_SCONTIRIG" x="190" y="0.5" w="23" h="4" size="7" pipeline="PP_STAMPA" field="SCONTIRIG"/>
  <field name="DB_IMPORTO" x="214" y="0.5" w="17" h="4" size="7" align="right" expression="IIF(PP_STAMPA.PREZZO &lt;&gt; 0 .AND. UPPER(TRIM(PP_STAMPA.UM)) == &quot;SM&quot;, &quot;Sc.merce&quot;, IIF(PP_STAMPA.PREZZO &lt;&gt; 0 .AND. (UPPER(TRIM(PP_STAMPA.UM)) == &quot;OM&quot; .OR. UPPER(TRIM(PP_STAMPA.UM)) == &quot;IM&quot;), &quot;Omaggio&quot;, LTRIM(TRANSFORM(PP_STAMPA.IMPORTO, &quot;@E 999.999.999.999,99&quot;))))"/>
  <field name="DB_IMPORTOCON" x="232" y="0.5" w="17" h="4" size="7" align="right" expression="IIF(PP_STAMPA.PREZZO &lt;&gt; 0 .AND. PP_STAMPA.QTACONS &lt;&gt; 0 .AND. UPPER(TRIM(PP_STAMPA.UM)) == &quot;SM&quot;, &quot;Sc.merce&quot;, IIF(PP_STAMPA.PREZZO &lt;&gt; 0 .AND. PP_STAMPA.QTACONS &lt;&gt; 0 .AND. (UPPER(TRIM(PP_STAMPA.UM)) == &quot;OM&quot; .OR. UPPER(TRIM(PP_STAMPA.UM)) == &quot;IM&quot;), &quot;Omaggio&quot;, LTRIM(TRANSFORM(PP_STAMPA.IMPORTOCON, &quot;@E 999.999.999.999,99&quot;))))"/>
  <field name="DB_PROVV" x="250" y="0.5" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="PROVV" format="#0.00"/>
  <field name="DB_MARGINE" x="259" y="0.5" w="9" h="4" size="7" align="right" pipeline="PP_STAMPA" field="MARGINE" format="#0.##;-#0.##;0"/>
  <field name="DB_MARGINEP" x="269" y="0.5" w="9" h="4" size="7" align="right" pipeline="PP_STAMPA" field="MARGINEP" format="#0.##;-#0.##;0"/>
 </band>
 <band kind="groupFooter" group="GR_ARTICOLO" height="7">
  <label name="LBS_TOT_G" x="97" y="0.5" w="38" h="4" size="7" bold="1"><text>Totale</text></label>
  <calc name="CT_G_QTAORD" x="143" y="0.5" w="14" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="QTAORD" calc="sum" format="#,0.###;-#,0.###; " reset="GR_ARTICOLO"/>
  <calc name="CT_G_QTACONS" x="158" y="0.5" w="14" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="QTACONS" calc="sum" format="#,0.###;-#,0.###; " reset="GR_ARTICOLO"/>
  <calc name="CT_G_IMPORTO" x="214" y="0.5" w="17" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTO" calc="sum" format="#,0.00;-#,0.00; " reset="GR_ARTICOLO"/>
  <calc name="CT_G_IMPORTOCON" x="232" y="0.5" w="17" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTOCON" calc="sum" format="#,0.00;-#,0.00; " reset="GR_ARTICOLO"/>
  <calc name="CT_G_RICAVO" x="0" y="0.5" w="10" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="RICAVO" calc="sum" format="#,0.00;-#,0.00; " reset="GR_ARTICOLO" visible="0"/>
  <calc name="CT_G_RICAVOP" x="0" y="0.5" w="10" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="RICAVOP" calc="sum" format="#,0.00;-#,0.00; " reset="GR_ARTICOLO" visible="0"/>
  <calc name="CT_G_COSTO" x="0" y="0.5" w="10" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="VALCOS" calc="sum" format="#,0.00;-#,0.00; " reset="GR_ARTICOLO" visible="0"/>
  <field name="DB_G_MARGINE" x="259" y="0.5" w="9" h="4" size="7" align="right" expression="IIF(CT_G_RICAVO.VALUE &gt; 0 .AND. CT_G_COSTO.VALUE &gt; 0, IIF(CT_G_RICAVO.VALUE &lt; CT_G_COSTO.VALUE, -(100 - CT_G_RICAVO.VALUE / CT_G_COSTO.VALUE * 100), IIF(CT_G_RICAVO.VALUE &gt; CT_G_COSTO.VALUE, 100 - CT_G_COSTO.VALUE / CT_G_RICAVO.VALUE * 100, 0)), 0)" format="#0.##;-#0.##;0"/>
  <field name="DB_G_MARGINEP" x="269" y="0.5" w="9" h="4" size="7" align="right" expression="IIF(CT_G_RICAVOP.VALUE &gt; 0 .AND. CT_G_COSTO.VALUE &gt; 0, IIF(CT_G_RICAVOP.VALUE &lt; CT_G_COSTO.VALUE, -(100 - CT_G_RICAVOP.VALUE / CT_G_COSTO.VALUE * 100), IIF(CT_G_RICAVOP.VALUE &gt; CT_G_COSTO.VALUE, 100 - CT_G_COSTO.VALUE / CT_G_RICAVOP.VALUE * 100, 0)), 0)" format="#0.##;-#0.##;0"/>
 </band>
 <band kind="summary" height="8">
  <label name="LBS_TOT_T" x="97" y="0.5" w="38" h="4" size="7" bold="1"><text>Totale generale</text></label>
  <calc name="CT_T_QTAORD" x="143" y="0.5" w="14" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="QTAORD" calc="sum" format="#,0.###;-#,0.###; "/>
  <calc name="CT_T_QTACONS" x="158" y="0.5" w="14" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="QTACONS" calc="sum" format="#,0.###;-#,0.###; "/>
  <calc name="CT_T_IMPORTO" x="214" y="0.5" w="17" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTO" calc="sum" format="#,0.00;-#,0.00; "/>
  <calc name="CT_T_IMPORTOCON" x="232" y="0.5" w="17" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTOCON" calc="sum" format="#,0.00;-#,0.00; "/>
  <calc name="CT_T_RICAVO" x="0" y="0.5" w="10" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="RICAVO" calc="sum" format="#,0.00;-#,0.00; " visible="0"/>
  <calc name="CT_T_RICAVOP" x="0" y="0.5" w="10" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="RICAVOP" calc="sum" format="#,0.00;-#,0.00; " visible="0"/>
  <calc name="CT_T_COSTO" x="0" y="0.5" w="10" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="VALCOS" calc="sum" format="#,0.00;-#,0.00; " visible="0"/>
  <field name="DB_T_MARGINE" x="259" y="0.5" w="9" h="4" size="7" align="right" expression="IIF(CT_T_RICAVO.VALUE &gt; 0 .AND. CT_T_COSTO.VALUE &gt; 0, IIF(CT_T_RICAVO.VALUE &lt; CT_T_COSTO.VALUE, -(100 - CT_T_RICAVO.VALUE / CT_T_COSTO.VALUE * 100), IIF(CT_T_RICAVO.VALUE &gt; CT_T_COSTO.VALUE, 100 - CT_T_COSTO.VALUE / CT_T_RICAVO.VALUE * 100, 0)), 0)" format="#0.##;-#0.##;0"/>
  <field name="DB_T_MARGINEP" x="269" y="0.5" w="9" h="4" size="7" align="right" expression="IIF(CT_T_RICAVOP.VALUE &gt; 0 .AND. CT_T_COSTO.VALUE &gt; 0, IIF(CT_T_RICAVOP.VALUE &lt; CT_T_COSTO.VALUE, -(100 - CT_T_RICAVOP.VALUE / CT_T_COSTO.VALUE * 100), IIF(CT_T_RICAVOP.VALUE &gt; CT_T_COSTO.VALUE, 100 - CT_T_COSTO.VALUE / CT_T_RICAVOP.VALUE * 100, 0)), 0)" format="#0.##;-#0.##;0"/>
 </band>
</report>
)m";
}

// The suppliers' report has no commission or margin columns, and the company name takes 50 instead
// of 38, so the later columns start further right than the customers' (um at 148 instead of 136)
// and positions cannot be copied from one layout to the other. The first discount column prints
// OSCONTOPAG with a number format, where customers have SCONTIORD as it comes. Nothing here refers
// to PROVV, MARGINE, RICAVO or VALCOS, so the suppliers' rows need not carry them. The group name
// in the footer and in the resets must stay the one declared in the shared header.
QByteArray Ordini_articoli::Layout_fornitori()
{
    // The sum has to begin with the QByteArray from the shared header: two plain character arrays
    // cannot be added, while each further piece is appended to a QByteArray. The delivered value
    // shows the gift wording only if QTACONS is not zero too: a line with unit OM, price 5 and
    // nothing delivered prints Omaggio under ordered and the formatted IMPORTOCON under delivered.
    // The totals' formats have a blank third part, for zero, so a zero total leaves its space
    // empty. Quotes and comparison signs inside the expressions are written as entities because
    // they sit in quoted attributes.
    return Testa_ordini_articoli("ORDINI FORNITORI - PER ARTICOLI") +
           R"m(  <label name="LBS_H_SCORD" x="55" y="31" w="23" h="4" size="7" bold="1"><text>% Sconto</text></label>
  <label name="LBS_H_SCORD2" x="55" y="35" w="23" h="4" size="7" bold="1"><text>pagam.</text></label>
  <label name="LBS_H_FORNITORE" x="79" y="31" w="50" h="4" size="7" bold="1"><text>FORNITORE</text></label>
  <label name="LBS_H_MC" x="79" y="35" w="8" h="4" size="7" bold="1"><text>mc</text></label>
  <label name="LBS_H_SS" x="88" y="35" w="8" h="4" size="7" bold="1"><text>ss</text></label>
  <label name="LBS_H_RAG" x="97" y="35" w="50" h="4" size="7" bold="1"><text>ragione sociale</text></label>
  <label name="LBS_H_UM" x="148" y="35" w="6" h="4" size="7" bold="1"><text>um</text></label>
  <label name="LBS_H_QTA" x="155" y="31" w="29" h="4" size="7" bold="1"><text>QUANTITA'</text></label>
  <label name="LBS_H_ORD" x="155" y="35" w="14" h="4" size="7" bold="1" align="right"><text>ordinato</text></label>
  <label name="LBS_H_CONS" x="170" y="35" w="14" h="4" size="7" bold="1" align="right"><text>consegn.</text></label>
  <label name="LBS_H_PREZZO" x="185" y="35" w="18" h="4" size="7" bold="1" align="right"><text>Prezzo</text></label>
  <label name="LBS_H_SCDET" x="204" y="31" w="26" h="4" size="7" bold="1"><text>% Sconti</text></label>
  <label name="LBS_H_SCDET2" x="204" y="35" w="26" h="4" size="7" bold="1"><text>dettaglio</text></label>
  <label name="LBS_H_VALORE" x="232" y="31" w="40" h="4" size="7" bold="1"><text>VALORE</text></label>
  <label name="LBS_H_VORD" x="232" y="35" w="20" h="4" size="7" bold="1" align="right"><text>ordinato</text></label>
  <label name="LBS_H_VCONS" x="254" y="35" w="20" h="4" size="7" bold="1" align="right"><text>consegn.</text></label>
)m" + kGruppo_ordini_articoli +
           R"m(  <field name="DB_CONSEGNA" x="37" y="0.5" w="17" h="4" size="7" pipeline="PP_STAMPA" field="CONSEGNA"/>
  <field name="DB_OSCONTOPAG" x="55" y="0.5" w="10" h="4" size="7" align="right" pipeline="PP_STAMPA" field="OSCONTOPAG" format="#0.##"/>
  <field name="DB_MMCC" x="79" y="0.5" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="MMCC"/>
  <field name="DB_SSSS" x="88" y="0.5" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="SSSS"/>
  <field name="DB_RAG_SOC" x="97" y="0.5" w="50" h="4" size="7" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_UM" x="148" y="0.5" w="6" h="4" size="7" pipeline="PP_STAMPA" field="UM"/>
  <field name="DB_QTAORD" x="155" y="0.5" w="14" h="4" size="7" align="right" pipeline="PP_STAMPA" field="QTAORD" format="#,0.###"/>
  <field name="DB_QTACONS" x="170" y="0.5" w="14" h="4" size="7" align="right" pipeline="PP_STAMPA" field="QTACONS" format="#,0.###"/>
  <field name="DB_PREZZO" x="185" y="0.5" w="18" h="4" size="7" align="right" pipeline="PP_STAMPA" field="PREZZO" format="#,0.####"/>
  <field name="DB_SCONTIRIG" x="204" y="0.5" w="26" h="4" size="7" pipeline="PP_STAMPA" field="SCONTIRIG"/>
  <field name="DB_IMPORTO" x="232" y="0.5" w="20" h="4" size="7" align="right" expression="IIF(PP_STAMPA.PREZZO &lt;&gt; 0 .AND. UPPER(TRIM(PP_STAMPA.UM)) == &quot;SM&quot;, &quot;Sc.merce&quot;, IIF(PP_STAMPA.PREZZO &lt;&gt; 0 .AND. (UPPER(TRIM(PP_STAMPA.UM)) == &quot;OM&quot; .OR. UPPER(TRIM(PP_STAMPA.UM)) == &quot;IM&quot;), &quot;Omaggio&quot;, LTRIM(TRANSFORM(PP_STAMPA.IMPORTO, &quot;@E 999.999.999.999,99&quot;))))"/>
  <field name="DB_IMPORTOCON" x="254" y="0.5" w="20" h="4" size="7" align="right" expression="IIF(PP_STAMPA.PREZZO &lt;&gt; 0 .AND. PP_STAMPA.QTACONS &lt;&gt; 0 .AND. UPPER(TRIM(PP_STAMPA.UM)) == &quot;SM&quot;, &quot;Sc.merce&quot;, IIF(PP_STAMPA.PREZZO &lt;&gt; 0 .AND. PP_STAMPA.QTACONS &lt;&gt; 0 .AND. (UPPER(TRIM(PP_STAMPA.UM)) == &quot;OM&quot; .OR. UPPER(TRIM(PP_STAMPA.UM)) == &quot;IM&quot;), &quot;Omaggio&quot;, LTRIM(TRANSFORM(PP_STAMPA.IMPORTOCON, &quot;@E 999.999.999.999,99&quot;))))"/>
 </band>
 <band kind="groupFooter" group="GR_ARTICOLO" height="7">
  <label name="LBS_TOT_G" x="97" y="0.5" w="50" h="4" size="7" bold="1"><text>Totale</text></label>
  <calc name="CT_G_QTAORD" x="155" y="0.5" w="14" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="QTAORD" calc="sum" format="#,0.###;-#,0.###; " reset="GR_ARTICOLO"/>
  <calc name="CT_G_QTACONS" x="170" y="0.5" w="14" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="QTACONS" calc="sum" format="#,0.###;-#,0.###; " reset="GR_ARTICOLO"/>
  <calc name="CT_G_IMPORTO" x="232" y="0.5" w="20" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTO" calc="sum" format="#,0.00;-#,0.00; " reset="GR_ARTICOLO"/>
  <calc name="CT_G_IMPORTOCON" x="254" y="0.5" w="20" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTOCON" calc="sum" format="#,0.00;-#,0.00; " reset="GR_ARTICOLO"/>
 </band>
 <band kind="summary" height="8">
  <label name="LBS_TOT_T" x="97" y="0.5" w="50" h="4" size="7" bold="1"><text>Totale generale</text></label>
  <calc name="CT_T_QTAORD" x="155" y="0.5" w="14" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="QTAORD" calc="sum" format="#,0.###;-#,0.###; "/>
  <calc name="CT_T_QTACONS" x="170" y="0.5" w="14" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="QTACONS" calc="sum" format="#,0.###;-#,0.###; "/>
  <calc name="CT_T_IMPORTO" x="232" y="0.5" w="20" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTO" calc="sum" format="#,0.00;-#,0.00; "/>
  <calc name="CT_T_IMPORTOCON" x="254" y="0.5" w="20" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTOCON" calc="sum" format="#,0.00;-#,0.00; "/>
 </band>
</report>
)m";
}

} // namespace vorn
