#pragma once
// The built-in layouts of the weight-in-formula and delivery-times reports:
// grouped by the usual supplier when the report's tag is 3 (the templates in
// the models area replace them).

namespace vorn {

inline constexpr char kLayout_peso_materie[] = R"RTM(<?xml version="1.0"?>
<report version="1" title="DISTINTA BASE - % PESO MATERIE PRIME" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <group name="GR_FORNITORE" breakOn="IIF(REPORT.TAG = 3, STR(PP_STAMPA.MMCC_FORAB, 4) + STR(PP_STAMPA.SSSS_FORAB, 4) + UPPER(PP_STAMPA.RAG_SOC), &quot;ARTICOLO&quot;)"/>
 <group name="GR_MATERIA" breakOn="PP_STAMPA.CODICECOM"/>
 <pipeline name="PP_STAMPA" fields="CODICECOM,DESCCOM,CODICEPRO,DESCART,PESO,MMCC_FORAB,SSSS_FORAB,RAG_SOC"/>
 <band kind="pageHeader" height="44">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="160" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="160" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="160" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="160" h="4.5" expression="&quot;P.IVA &quot; + PP_DITTA.DI_PARTITA"/>
  <sysvar name="SV_PAGINA" x="227" y="0" w="50" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_TITOLO" x="0" y="16" w="277" h="6" size="12" bold="1" align="center">
   <text>DISTINTA BASE - % PESO MATERIE PRIME</text>
  </label>
  <label name="LBS_INTESTAZIONE" x="0" y="22" w="277" h="4" align="center">
   <text></text>
  </label>
  <label name="LBS_INTE1" x="0" y="26" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_INTE2" x="0" y="30" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_INTE3" x="0" y="34" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_CODICECOM" x="0" y="38" w="35" h="4.5" bold="1">
   <text>MATERIA PRIMA</text>
  </label>
  <label name="LBS_DESCCOM" x="36" y="38" w="85" h="4.5" bold="1">
   <text>DESCRIZIONE</text>
  </label>
  <label name="LBS_CODICEPRO" x="122" y="38" w="35" h="4.5" bold="1">
   <text>FORMULA</text>
  </label>
  <label name="LBS_DESCART" x="158" y="38" w="90" h="4.5" bold="1">
   <text>DESCRIZIONE</text>
  </label>
  <label name="LBS_PESO" x="250" y="38" w="27" h="4.5" bold="1" align="right">
   <text>% Peso</text>
  </label>
  <line name="LN_TESTA" x="0" y="43" w="277" h="0.3"/>
 </band>
 <band kind="groupHeader" height="7" group="GR_FORNITORE" visibleRule="REPORT.TAG &gt; 2">
  <field name="GRUPPOROTTURA" x="0" y="1" w="200" h="4.5" bold="1" expression="IIF(PP_STAMPA.MMCC_FORAB = 0 .AND. PP_STAMPA.SSSS_FORAB = 0, &quot;&quot;, LTRIM(STR(PP_STAMPA.MMCC_FORAB)) + &quot;/&quot; + LTRIM(STR(PP_STAMPA.SSSS_FORAB)) + &quot; &quot; + TRIM(PP_STAMPA.RAG_SOC))"/>
 </band>
 <band kind="groupHeader" height="5" group="GR_MATERIA">
  <field name="DB_CODICECOM" x="0" y="0.5" w="35" h="4.5" pipeline="PP_STAMPA" field="CODICECOM"/>
  <field name="DB_DESCCOM" x="36" y="0.5" w="85" h="4.5" pipeline="PP_STAMPA" field="DESCCOM"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_CODICEPRO" x="122" y="0.5" w="35" h="4.5" pipeline="PP_STAMPA" field="CODICEPRO"/>
  <field name="DB_DESCART" x="158" y="0.5" w="90" h="4.5" pipeline="PP_STAMPA" field="DESCART"/>
  <field name="DB_PESO" x="250" y="0.5" w="27" h="4.5" align="right" pipeline="PP_STAMPA" field="PESO" format="#0.000" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" height="3" group="GR_FORNITORE" visibleRule="REPORT.TAG &gt; 2">
  <line name="LN_FORNITORE" x="0" y="1" w="277" h="0.2"/>
 </band>
</report>
)RTM";

inline constexpr char kLayout_tempi_consegna[] = R"RTM(<?xml version="1.0"?>
<report version="1" title="DISTINTA BASE - TEMPI MEDI DI CONSEGNA" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <group name="GR_FORNITORE" breakOn="IIF(REPORT.TAG = 3, STR(PP_STAMPA.MMCC_FORAB, 4) + STR(PP_STAMPA.SSSS_FORAB, 4) + UPPER(PP_STAMPA.RAG_SOC), &quot;ARTICOLO&quot;)"/>
 <pipeline name="PP_STAMPA" fields="CODICE,DESC,TEMPIMEDI,COSTO_ULT,DATA_U_COS,COSTO_ORD,DATA_C_ORD,COSTO_OLD,DATA_C_OLD,MMCC_FORAB,SSSS_FORAB,RAG_SOC"/>
 <band kind="pageHeader" height="44">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="160" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="160" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="160" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="160" h="4.5" expression="&quot;P.IVA &quot; + PP_DITTA.DI_PARTITA"/>
  <sysvar name="SV_PAGINA" x="227" y="0" w="50" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_TITOLO" x="0" y="16" w="277" h="6" size="12" bold="1" align="center">
   <text>DISTINTA BASE - TEMPI MEDI DI CONSEGNA</text>
  </label>
  <label name="LBS_INTESTAZIONE" x="0" y="22" w="277" h="4" align="center">
   <text></text>
  </label>
  <label name="LBS_INTE1" x="0" y="26" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_INTE2" x="0" y="30" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_INTE3" x="0" y="34" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_CODICE" x="0" y="38" w="32" h="4.5" bold="1">
   <text>CODICE</text>
  </label>
  <label name="LBS_DESC" x="33" y="38" w="80" h="4.5" bold="1">
   <text>DESCRIZIONE</text>
  </label>
  <label name="LBS_TEMPIMEDI" x="114" y="38" w="22" h="4.5" bold="1" align="right">
   <text>Medio</text>
  </label>
  <label name="LBS_COSTO_ULT" x="137" y="38" w="26" h="4.5" bold="1" align="right">
   <text>valore</text>
  </label>
  <label name="LBS_DATA_U_COS" x="164" y="38" w="20" h="4.5" bold="1">
   <text>data</text>
  </label>
  <label name="LBS_COSTO_ORD" x="185" y="38" w="26" h="4.5" bold="1" align="right">
   <text>valore</text>
  </label>
  <label name="LBS_DATA_C_ORD" x="212" y="38" w="20" h="4.5" bold="1">
   <text>data</text>
  </label>
  <label name="LBS_COSTO_OLD" x="233" y="38" w="24" h="4.5" bold="1" align="right">
   <text>valore</text>
  </label>
  <label name="LBS_DATA_C_OLD" x="258" y="38" w="19" h="4.5" bold="1">
   <text>data</text>
  </label>
  <label name="LBS_TEMPO" x="114" y="33.5" w="22" h="4.5" bold="1" align="center">
   <text>Tempo</text>
  </label>
  <label name="LBS_COSTOULT" x="137" y="33.5" w="47" h="4.5" bold="1" align="center">
   <text>Costo Ultimo</text>
  </label>
  <label name="LBS_COSTOORD" x="185" y="33.5" w="47" h="4.5" bold="1" align="center">
   <text>Costo Ordinato</text>
  </label>
  <label name="LBS_COSTOOLD" x="233" y="33.5" w="44" h="4.5" bold="1" align="center">
   <text>Costo Precedente</text>
  </label>
  <line name="LN_TESTA" x="0" y="43" w="277" h="0.3"/>
 </band>
 <band kind="groupHeader" height="7" group="GR_FORNITORE" visibleRule="REPORT.TAG &gt; 2">
  <field name="GRUPPOROTTURA" x="0" y="1" w="200" h="4.5" bold="1" expression="IIF(PP_STAMPA.MMCC_FORAB = 0 .AND. PP_STAMPA.SSSS_FORAB = 0, &quot;&quot;, LTRIM(STR(PP_STAMPA.MMCC_FORAB)) + &quot;/&quot; + LTRIM(STR(PP_STAMPA.SSSS_FORAB)) + &quot; &quot; + TRIM(PP_STAMPA.RAG_SOC))"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_CODICE" x="0" y="0.5" w="32" h="4.5" pipeline="PP_STAMPA" field="CODICE"/>
  <field name="DB_DESC" x="33" y="0.5" w="80" h="4.5" pipeline="PP_STAMPA" field="DESC"/>
  <field name="DB_TEMPIMEDI" x="114" y="0.5" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="TEMPIMEDI" format="#0" blankWhenZero="1"/>
  <field name="DB_COSTO_ULT" x="137" y="0.5" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTO_ULT" format="#,0.0000" blankWhenZero="1"/>
  <field name="DB_DATA_U_COS" x="164" y="0.5" w="20" h="4.5" pipeline="PP_STAMPA" field="DATA_U_COS" blankWhenZero="1"/>
  <field name="DB_COSTO_ORD" x="185" y="0.5" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTO_ORD" format="#,0.0000" blankWhenZero="1"/>
  <field name="DB_DATA_C_ORD" x="212" y="0.5" w="20" h="4.5" pipeline="PP_STAMPA" field="DATA_C_ORD" blankWhenZero="1"/>
  <field name="DB_COSTO_OLD" x="233" y="0.5" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTO_OLD" format="#,0.0000" blankWhenZero="1"/>
  <field name="DB_DATA_C_OLD" x="258" y="0.5" w="19" h="4.5" pipeline="PP_STAMPA" field="DATA_C_OLD" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" height="3" group="GR_FORNITORE" visibleRule="REPORT.TAG &gt; 2">
  <line name="LN_FORNITORE" x="0" y="1" w="277" h="0.2"/>
 </band>
</report>
)RTM";

} // namespace vorn
