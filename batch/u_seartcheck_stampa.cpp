// The print of a picking check: the document's title, one row per article
// line with the document's, the prepared and the missing quantity, every
// second row on a grey band.
#include "batch/u_seartcheck.h"

namespace vorn {

// Returns the whole layout as one constant text, so nothing is calculated here: the rules and
// expressions inside it are left to whatever reads the report. Each bound field also appears in
// the field list of its pipeline, PP_DITTA for the page header and PP_STAMPA for the rows, so a
// renamed field has to change in both places. Headings and row fields share the same x and w
// values by hand. The last column starts at 244 and is 33 wide, ending at 277, which is the 297 of
// the landscape page less the two margins of 10.
QByteArray TFM_SEARTCHECK::Layout_interno()
{
    // The raw string needs its own delimiter because the expressions contain a closing parenthesis
    // followed by a quote, which would end a plain raw string early. The XML declaration must be
    // the very first characters, so no line break may come before it. Quotes inside an attribute
    // are written as entities for the same reason. The grey shape appears when LINE % 2 is 0, so
    // on rows 2, 4 and 6. An empty DI_PARTITA gives an empty text rather than a lone "P.IVA", and
    // the footer's filter label depends on REPORT.TAG being 1.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Articoli - Check Preparazione Documenti" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="CODICE,DESC,QTA,QTAPRE,CODICEBAR,QTADIF,NLOTTO"/>
 <band kind="pageHeader" height="34">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="150" h="4.5" expression="TRIM(PP_DITTA.DI_INDIRIZ) + &quot;  &quot; + TRIM(PP_DITTA.DI_CAPCITT)"/>
  <field name="DB_DI_PARTITA" x="0" y="10.5" w="150" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_LISTA" x="150" y="0" w="127" h="6" size="11" bold="1" align="right"><text>PRODOTTI - CHECK PREPARAZIONE DOCUMENTO </text></label>
  <label name="LBS_INTEDOC" x="150" y="6" w="127" h="5" bold="1" align="right"><text></text></label>
  <label name="LBT_ARTICOLO" x="0" y="22" w="175" h="4" bold="1" align="center"><text>ARTICOLO</text></label>
  <label name="LBT_QTADOC" x="180" y="22" w="30" h="4" bold="1" align="right"><text>QTA'</text></label>
  <label name="LBT_QTAPRE" x="212" y="22" w="30" h="4" bold="1" align="right"><text>QTA'</text></label>
  <label name="LBT_CODICE" x="0" y="27" w="40" h="4" bold="1"><text>codice</text></label>
  <label name="LBT_EAN" x="41" y="27" w="32" h="4" bold="1"><text>codice EAN</text></label>
  <label name="LBT_DESC" x="74" y="27" w="80" h="4" bold="1"><text>descrizione</text></label>
  <label name="LBT_LOTTO" x="155" y="27" w="22" h="4" bold="1"><text>lotto</text></label>
  <label name="LBT_DOCUMENTO" x="180" y="27" w="30" h="4" bold="1" align="right"><text>documento</text></label>
  <label name="LBT_PREPARATA" x="212" y="27" w="30" h="4" bold="1" align="right"><text>preparata</text></label>
  <label name="LBT_DIFFERENZE" x="244" y="27" w="33" h="4" bold="1" align="right"><text>DIFFERENZE</text></label>
  <line name="LN_TESTA" x="0" y="32.5" w="277" h="0.3"/>
 </band>
 <band kind="detail" height="5">
  <shape name="SH_RIGA" x="0" y="0" w="277" h="5" penWidth="0" background="#E6E6E6" visibleRule="LINE % 2 = 0"/>
  <field name="DB_CODICE" x="0" y="0.3" w="40" h="4.5" pipeline="PP_STAMPA" field="CODICE"/>
  <field name="DB_CODICEBAR" x="41" y="0.3" w="32" h="4.5" pipeline="PP_STAMPA" field="CODICEBAR"/>
  <field name="DB_DESC" x="74" y="0.3" w="80" h="4.5" pipeline="PP_STAMPA" field="DESC"/>
  <field name="DB_NLOTTO" x="155" y="0.3" w="22" h="4.5" pipeline="PP_STAMPA" field="NLOTTO"/>
  <field name="DB_QTA" x="180" y="0.3" w="30" h="4.5" align="right" pipeline="PP_STAMPA" field="QTA" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_QTAPRE" x="212" y="0.3" w="30" h="4.5" align="right" pipeline="PP_STAMPA" field="QTAPRE" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_QTADIF" x="244" y="0.3" w="33" h="4.5" align="right" pipeline="PP_STAMPA" field="QTADIF" format="#,0.###" blankWhenZero="1"/>
 </band>
 <band kind="pageFooter" height="7">
  <line name="LN_PIEDE" x="0" y="0.5" w="277" h="0.2"/>
  <sysvar name="SV_PAGINA" x="0" y="1.5" w="40" h="4.5"><text>pageofpages</text></sysvar>
  <label name="LBS_FILTRO" x="60" y="1.5" w="157" h="4.5" bold="1" align="center" visibleRule="REPORT.TAG = 1"><text>SOLO PRODOTTI CON QTA' DIFFERENTI</text></label>
  <sysvar name="SV_DATA" x="217" y="1.5" w="60" h="4.5" align="right"><text>datetime</text></sysvar>
 </band>
</report>
)~");
}

} // namespace vorn
