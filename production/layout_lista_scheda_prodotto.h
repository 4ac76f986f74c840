/*
 * Joins a costed formula sheet from its own bands and the shared page and company pieces, without
 * the supplier grouping. The page header shows the product's code, description and up to twelve
 * protection means, all read from PP_STAMPA. Each detail row is one raw material, and the group
 * footer totals the percentages and costs and compares the result with the product's last cost.
 * Because the product is named in the page header, the group must start a new page; otherwise a
 * second product would print under the first one's heading.
 */
#pragma once
// The built-in detailed layout of the product sheet list: a page per
// product (numbered from 1), its protection means, the formula and the
// cost variation (the template in the models area replaces it). The last
// cost's label gives its date only when there is one (no dangling "al").

#include "production/layout_pezzi.h"

namespace vorn {

// If just one of COSTOTOT and COSTOPRO is zero, no percentage makes sense: the label says
// Differenza, and the margin and its % sign are hidden. Otherwise the sign of MARGINE picks the
// wording and ABS prints its size. With COSTOTOT 11, COSTOPRO 10 and MARGINE 10 the line reads as
// an increase of 10 %, with 1.0000 in red; a decrease stays black. With both costs and MARGINE
// zero it says Nessuna variazione. That zero test is repeated in LBS_VARIAZIONE, DB_MARGINE and
// LBS_PERCENTO, and the three must change together.
inline constexpr auto kTesto_lista_scheda_prodotto = pezzi_layout::Unisci(
    R"RTM(<?xml version="1.0"?>
<report version="1" title="SCHEDA PRODOTTO" pipeline="PP_STAMPA">
)RTM",
    pezzi_layout::kPagina_ditta,
    R"RTM( <pipeline name="PP_STAMPA" fields="CODICECOM,LIVELLOCOM,CODICEPRO,DESCCOM,COSTO,COSTOART,TIPOCOS,PESO,DESCART,FATTORE,MEZZO1,MEZZO2,MEZZO3,MEZZO4,MEZZO5,MEZZO6,MEZZO7,MEZZO8,MEZZO9,MEZZO10,MEZZO11,MEZZO12,COSTOPRO,DATA_U_COS,TOTQTA,SIMBOLI,FRASI,CONSIGLI,NOMECH1,NOMECH2,NUMEROCASS,NUMEROCEE,COSTOTOT,MARGINE"/>
 <group name="GR_PRODOTTO" breakOn="PP_STAMPA.CODICEPRO" newPage="1" resetPageNo="1"/>
 <band kind="pageHeader" height="70">
)RTM",
    pezzi_layout::kCampi_ditta,
    R"RTM(  <label name="LBS_TITOLO" x="0" y="15" w="277" h="6" size="12" bold="1" align="center">
   <text>SCHEDA PRODOTTO</text>
  </label>
  <label name="LBS_SOTTOTITOLO" x="0" y="21" w="277" h="4.5" align="center">
   <text>Calcolo Costi e Variazioni</text>
  </label>
  <label name="LBS_INTESTAZIONE" x="0" y="25.5" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_INTE1" x="0" y="29.5" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_INTE2" x="0" y="33.5" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_INTE3" x="0" y="37.5" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_GRUPPO" x="0" y="42" w="277" h="5" size="11" bold="1" textRule='TRIM(PP_STAMPA.CODICEPRO) + &quot;  -  &quot; + TRIM(PP_STAMPA.DESCART)'>
   <text></text>
  </label>
  <label name="LBS_MEZZI" x="0" y="47.5" w="45" h="4" bold="1">
   <text>MEZZI DI PROTEZIONE</text>
  </label>
  <field name="DB_MEZZO1" x="46" y="47.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO1"/>
  <field name="DB_MEZZO2" x="104" y="47.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO2"/>
  <field name="DB_MEZZO3" x="162" y="47.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO3"/>
  <field name="DB_MEZZO4" x="220" y="47.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO4"/>
  <field name="DB_MEZZO5" x="46" y="51.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO5"/>
  <field name="DB_MEZZO6" x="104" y="51.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO6"/>
  <field name="DB_MEZZO7" x="162" y="51.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO7"/>
  <field name="DB_MEZZO8" x="220" y="51.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO8"/>
  <field name="DB_MEZZO9" x="46" y="55.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO9"/>
  <field name="DB_MEZZO10" x="104" y="55.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO10"/>
  <field name="DB_MEZZO11" x="162" y="55.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO11"/>
  <field name="DB_MEZZO12" x="220" y="55.5" w="56" h="4" pipeline="PP_STAMPA" field="MEZZO12"/>
  <label name="LBS_N" x="0" y="60" w="8" h="3.5" size="8" bold="1" align="right">
   <text>N.</text>
  </label>
  <label name="LBS_DESCCOM" x="10" y="60" w="70" h="3.5" size="8" bold="1">
   <text>MATERIA PRIMA</text>
  </label>
  <label name="LBS_PESO" x="82" y="60" w="18" h="3.5" size="8" bold="1" align="right">
   <text>% in</text>
  </label>
  <label name="LBS_PESO_2" x="82" y="63" w="18" h="3" size="8" bold="1" align="right">
   <text>formula</text>
  </label>
  <label name="LBS_COSTOART" x="102" y="60" w="24" h="3.5" size="8" bold="1" align="right">
   <text>Costo</text>
  </label>
  <label name="LBS_COSTO" x="131" y="60" w="24" h="3.5" size="8" bold="1" align="right">
   <text>Costo in</text>
  </label>
  <label name="LBS_COSTO_2" x="131" y="63" w="24" h="3" size="8" bold="1" align="right">
   <text>formula</text>
  </label>
  <label name="LBS_FRASI" x="158" y="60" w="42" h="3.5" size="8" bold="1">
   <text>Frasi di Rischio</text>
  </label>
  <label name="LBS_FRASI_2" x="158" y="63" w="42" h="3" size="8" bold="1">
   <text>Frasi di Prudenza</text>
  </label>
  <label name="LBS_NOMECH" x="202" y="60" w="40" h="3.5" size="8" bold="1">
   <text>Nome Chimico</text>
  </label>
  <label name="LBS_SIMBOLI" x="244" y="60" w="33" h="3.5" size="8" bold="1">
   <text>Simboli</text>
  </label>
  <label name="LBS_SIMBOLI_2" x="244" y="63" w="33" h="3" size="8" bold="1">
   <text>Numero C.A.S.</text>
  </label>
  <label name="LBS_SIMBOLI_3" x="244" y="66" w="33" h="3" size="8" bold="1">
   <text>Numero CEE</text>
  </label>
  <line name="LN_TESTA" x="0" y="69.2" w="277" h="0.3"/>
 </band>
 <band kind="detail" height="13">
  <calc name="DBC_N" x="0" y="0.5" w="8" h="4.5" align="right" pipeline="PP_STAMPA" field="CODICECOM" format="#0" blankWhenZero="1" calc="count" reset="GR_PRODOTTO"/>
  <field name="DB_DESCCOM" x="10" y="0.5" w="70" h="4.5" pipeline="PP_STAMPA" field="DESCCOM"/>
  <field name="DB_PESO" x="82" y="0.5" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="PESO" format="#0.####" blankWhenZero="1"/>
  <field name="DB_COSTOART" x="102" y="0.5" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOART" format="#,0.0000" blankWhenZero="1"/>
  <field name="DB_TIPOCOS" x="127" y="0.5" w="3" h="4.5" pipeline="PP_STAMPA" field="TIPOCOS"/>
  <field name="DB_COSTO" x="131" y="0.5" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTO" format="#,0.0000" blankWhenZero="1"/>
  <field name="DB_FRASI" x="158" y="0.5" w="42" h="4.5" size="8" pipeline="PP_STAMPA" field="FRASI"/>
  <field name="DB_CONSIGLI" x="158" y="4.5" w="42" h="4.5" size="8" pipeline="PP_STAMPA" field="CONSIGLI"/>
  <field name="DB_NOMECH1" x="202" y="0.5" w="40" h="4.5" size="8" pipeline="PP_STAMPA" field="NOMECH1"/>
  <field name="DB_NOMECH2" x="202" y="4.5" w="40" h="4.5" size="8" pipeline="PP_STAMPA" field="NOMECH2"/>
  <field name="DB_SIMBOLI" x="244" y="0.5" w="33" h="4.5" size="8" pipeline="PP_STAMPA" field="SIMBOLI"/>
  <field name="DB_NUMEROCASS" x="244" y="4.5" w="33" h="4.5" size="8" pipeline="PP_STAMPA" field="NUMEROCASS"/>
  <field name="DB_NUMEROCEE" x="244" y="8.5" w="33" h="4.5" size="8" pipeline="PP_STAMPA" field="NUMEROCEE"/>
 </band>
 <band kind="groupFooter" height="22" group="GR_PRODOTTO">
  <line name="LN_PIEDE" x="0" y="0.5" w="277" h="0.3"/>
  <label name="LBS_TOTALE" x="10" y="1.5" w="70" h="4.5" bold="1">
   <text>Totale</text>
  </label>
  <calc name="DBC_PESO" x="82" y="1.5" w="18" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="PESO" format="#0.####" blankWhenZero="1" calc="sum" reset="GR_PRODOTTO"/>
  <label name="LBS_COSTOCALC" x="102" y="1.5" w="28" h="4.5" bold="1" align="right">
   <text>Costo calcolato</text>
  </label>
  <calc name="DBC_COSTO" x="131" y="1.5" w="24" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="COSTO" format="#,0.0000" blankWhenZero="1" calc="sum" reset="GR_PRODOTTO"/>
  <label name="LBS_COSTOPRO" x="10" y="7" w="119" h="4.5" align="right" textRule='IIF(PP_STAMPA.COSTOPRO &gt; 0 .AND. !EMPTY(PP_STAMPA.DATA_U_COS), &quot;Costo Ultimo del Prodotto al &quot; + DTOC(PP_STAMPA.DATA_U_COS), &quot;Costo Ultimo del Prodotto&quot;)'>
   <text></text>
  </label>
  <field name="DB_COSTOPRO" x="131" y="7" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOPRO" format="#,0.0000" blankWhenZero="1"/>
  <label name="LBS_VARIAZIONE" x="10" y="12.5" w="100" h="4.5" align="right" textRule='IIF((PP_STAMPA.COSTOTOT = 0 .AND. PP_STAMPA.COSTOPRO &lt;&gt; 0) .OR. (PP_STAMPA.COSTOTOT &lt;&gt; 0 .AND. PP_STAMPA.COSTOPRO = 0), &quot;Differenza&quot;, IIF(PP_STAMPA.MARGINE &lt; 0, &quot;differenza in Diminuzione del&quot;, IIF(PP_STAMPA.MARGINE &gt; 0, &quot;differenza in Incremento del&quot;, &quot;Nessuna variazione&quot;)))'>
   <text></text>
  </label>
  <field name="DB_MARGINE" x="111" y="12.5" w="14" h="4.5" align="right" expression='ABS(PP_STAMPA.MARGINE)' format="#,0.###" blankWhenZero="1" visibleRule='!((PP_STAMPA.COSTOTOT = 0 .AND. PP_STAMPA.COSTOPRO &lt;&gt; 0) .OR. (PP_STAMPA.COSTOTOT &lt;&gt; 0 .AND. PP_STAMPA.COSTOPRO = 0)) .AND. PP_STAMPA.MARGINE &lt;&gt; 0'/>
  <label name="LBS_PERCENTO" x="125.5" y="12.5" w="4" h="4.5" visibleRule='!((PP_STAMPA.COSTOTOT = 0 .AND. PP_STAMPA.COSTOPRO &lt;&gt; 0) .OR. (PP_STAMPA.COSTOTOT &lt;&gt; 0 .AND. PP_STAMPA.COSTOPRO = 0)) .AND. PP_STAMPA.MARGINE &lt;&gt; 0'>
   <text>%</text>
  </label>
  <field name="DB_DIFFERENZA" x="131" y="12.5" w="24" h="4.5" bold="1" align="right" expression='PP_STAMPA.COSTOTOT - PP_STAMPA.COSTOPRO' format="#,0.0000" blankWhenZero="1" colourRule='IIF(PP_STAMPA.COSTOTOT - PP_STAMPA.COSTOPRO &gt; 0, &quot;clRed&quot;, &quot;clBlack&quot;)'/>
 </band>
</report>
)RTM");
// This layout has no shared footer piece, so its last literal closes the report element itself.
// The row number in the joined text is a count of CODICECOM that restarts with GR_PRODOTTO, not a
// stored field. The difference is taken from COSTOTOT, not from the sum of COSTO printed above it,
// so the data must keep the two in step. The pointer stays valid for the whole program, as the
// array behind it is static.
inline constexpr const char *kLayout_lista_scheda_prodotto = kTesto_lista_scheda_prodotto.data();

} // namespace vorn
