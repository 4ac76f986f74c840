/*
 * Describes, as one XML literal, a landscape list whose rows come from PP_STAMPA and are gathered
 * by its GRUPPO field. The page header carries the company, the title and the column titles; each
 * group then prints its GRUPPO value in bold, a line per component, and a totals line. The sums
 * restart at each group, so rows of one group must arrive together or its totals are split. Unlike
 * the layouts joined from shared pieces, this one spells out its own page, company and page number
 * elements, so a change to those pieces does not reach it.
 */
#pragma once
// The built-in layout of the bill-of-materials list: a group per product
// with its totals (the template in the models area replaces it).

namespace vorn {

// The totals do not all add the column above them. QTACOM is summed directly, but the cost, price
// and margin totals sum C_TCOS, C_TPRE and C_TMAR, while the rows print COSTO, PREZZO and MARGINE;
// PP_STAMPA must supply both sets. The address joins two fields on one line, trimming the first so
// that its padding leaves no gap before the single blank. The rule above the totals starts at 146
// and is 111 wide, ending at 257 where the margin column (237 + 20) ends. An array literal carries
// its own NUL, so no separate pointer is needed.
inline constexpr char kLayout_lista_distinta[] = R"RTM(<?xml version="1.0"?>
<report version="1" title="LISTA DISTINTA BASE" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <group name="GR_GRUPPO" breakOn="PP_STAMPA.GRUPPO"/>
 <band kind="pageHeader" height="30">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="160" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="200" h="4.5" expression="TRIM(PP_DITTA.DI_INDIRIZ) + &quot; &quot; + PP_DITTA.DI_CAPCITT"/>
  <label name="LBS_TITOLO" x="0" y="12" w="277" h="6" size="12" bold="1" align="center">
   <text>LISTA DISTINTA BASE</text>
  </label>
  <label name="LBS_INTCOS" x="0" y="12" w="60" h="4.5">
   <text></text>
  </label>
  <label name="LBS_INTLIS" x="217" y="12" w="60" h="4.5" align="right">
   <text></text>
  </label>
  <label name="LBS_CODICECOM" x="0" y="22" w="30" h="4.5" bold="1">
   <text>codice</text>
  </label>
  <label name="LBS_DESCCOM" x="31" y="22" w="95" h="4.5" bold="1">
   <text>descrizione</text>
  </label>
  <label name="LBS_SUBCOMP" x="127" y="22" w="5" h="4.5" bold="1">
   <text>c</text>
  </label>
  <label name="LBS_LIVELLOCOM" x="133" y="22" w="12" h="4.5" bold="1" align="right">
   <text>livello</text>
  </label>
  <label name="LBS_QTACOM" x="146" y="22" w="26" h="4.5" bold="1" align="right">
   <text>componente</text>
  </label>
  <label name="LBS_COSTO" x="173" y="22" w="30" h="4.5" bold="1" align="right">
   <text>costo</text>
  </label>
  <label name="LBS_PREZZO" x="204" y="22" w="32" h="4.5" bold="1" align="right">
   <text>prezzo</text>
  </label>
  <label name="LBS_MARGINE" x="237" y="22" w="20" h="4.5" bold="1" align="right">
   <text>margine</text>
  </label>
  <line name="LN_TESTA" x="0" y="27.5" w="277" h="0.3"/>
 </band>
 <band kind="groupHeader" height="6" group="GR_GRUPPO">
  <field name="DB_GRUPPO" x="0" y="0.5" w="200" h="4.5" bold="1" pipeline="PP_STAMPA" field="GRUPPO"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_CODICECOM" x="0" y="0.5" w="30" h="4.5" pipeline="PP_STAMPA" field="CODICECOM"/>
  <field name="DB_DESCCOM" x="31" y="0.5" w="95" h="4.5" pipeline="PP_STAMPA" field="DESCCOM"/>
  <field name="DB_SUBCOMP" x="127" y="0.5" w="5" h="4.5" pipeline="PP_STAMPA" field="SUBCOMP"/>
  <field name="DB_LIVELLOCOM" x="133" y="0.5" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="LIVELLOCOM" format="#0" blankWhenZero="1"/>
  <field name="DB_QTACOM" x="146" y="0.5" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="QTACOM" format="#,0.000" blankWhenZero="1"/>
  <field name="DB_COSTO" x="173" y="0.5" w="30" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTO" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_PREZZO" x="204" y="0.5" w="32" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZO" format="#,0.0000" blankWhenZero="1"/>
  <field name="DB_MARGINE" x="237" y="0.5" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="MARGINE" format="#0.00" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" height="8" group="GR_GRUPPO">
  <line name="LN_GRUPPO" x="146" y="0.5" w="111" h="0.2"/>
  <label name="LBS_TOTALI" x="100" y="1.5" w="45" h="4.5" bold="1" align="right">
   <text>Totali</text>
  </label>
  <calc name="DBC_QTACOM" x="146" y="1.5" w="26" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="QTACOM" format="#,0.000" blankWhenZero="1" calc="sum" reset="GR_GRUPPO"/>
  <calc name="DBC_C_TCOS" x="173" y="1.5" w="30" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="C_TCOS" format="#,0.00" blankWhenZero="1" calc="sum" reset="GR_GRUPPO"/>
  <calc name="DBC_C_TPRE" x="204" y="1.5" w="32" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="C_TPRE" format="#,0.00" blankWhenZero="1" calc="sum" reset="GR_GRUPPO"/>
  <calc name="DBC_C_TMAR" x="237" y="1.5" w="20" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="C_TMAR" format="#0.00" blankWhenZero="1" calc="sum" reset="GR_GRUPPO"/>
 </band>
 <band kind="pageFooter" height="6">
  <sysvar name="SV_PAGINA" x="227" y="1" w="50" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
 </band>
</report>
)RTM";

} // namespace vorn
