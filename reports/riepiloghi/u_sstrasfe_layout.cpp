// The built-in layout of the trips list: one line per trip, its notes under
// it when they are printed, groups by the report's tag (the grid's sort).
#include "reports/riepiloghi/u_sstrasfe.h"

namespace vorn {

// Returns, as one XML constant, the landscape report that prints the rows of PP_STAMPA under a
// company heading from PP_DITTA. REPORT.TAG drives the grouping: 1 to 6 select state, customer,
// agent, make-up artist, hotel or travel kind, both in the break expression and in the group
// title, so the two IIF chains must change together. With tag 2, for example, a new NOMECLI starts
// a group titled with that name; with tag 0 the break value is a constant and the group bands are
// hidden. The rows must arrive already sorted by the same column, or one value would be split over
// several groups and subtotals.
QByteArray TFM_SSTRASFE::Layout_interno()
{
    // The ~ in the raw string delimiter is needed because expressions in the XML end in a
    // parenthesis followed by a quote, which would close a plain raw literal early.
    // QByteArrayLiteral builds the array at compile time, so a call parses and allocates nothing.
    // Positions are in millimetres: 297 less the two side margins of 8 leaves 281, the width of
    // the rules, and a wider column must take its space from a neighbour in the heading, detail
    // and total bands alike. Group and general totals add the same fields and differ only in
    // reset; the amounts to pay come ready in IMPCOM_PA and IMPSPE_PA.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Trasferte - Lista" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NUMERO,DATA,STATO,DATAINI,DATAFIN,NOMEAGE,MKDAGE,NOMETRU,MKDTRU,NOMECLI,MOTIVO,NFAT,IMPTRA,IMPRIC,SEPAGATO,TIPOTRA,NOMEALB,NOTEAGE,NOTETRA,NOTEALB,NOTE,DESCSTA,DESCTRA,IMPCOM_PA,IMPSPE_PA,PUNTACLI"/>
 <pipeline name="PP_CLIENTI" fields="RAG_SOC,LOCALITA"/>
 <group name="GR_ORDINE" breakOn="IIF(REPORT.TAG = 1, PP_STAMPA.STATO, IIF(REPORT.TAG = 2, PP_STAMPA.NOMECLI, IIF(REPORT.TAG = 3, PP_STAMPA.NOMEAGE, IIF(REPORT.TAG = 4, PP_STAMPA.NOMETRU, IIF(REPORT.TAG = 5, PP_STAMPA.NOMEALB, IIF(REPORT.TAG = 6, PP_STAMPA.TIPOTRA, &quot;&quot;))))))"/>
 <band kind="pageHeader" height="30">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="150" h="4.5" expression="LTRIM(TRIM(PP_DITTA.DI_INDIRIZ) + &quot; &quot; + TRIM(PP_DITTA.DI_CAPCITT))"/>
  <field name="DB_DI_PARTITA" x="0" y="10.5" w="150" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + LTRIM(TRIM(PP_DITTA.DI_PARTITA)))"/>
  <label name="LBS_LISTA" x="150" y="0" w="131" h="7" size="12" bold="1" align="right">
   <text>LISTA TRASFERTE TRUCCATORI </text>
  </label>
  <label name="LBS_INTESTA" x="150" y="7" w="131" h="5" align="right">
   <text></text>
  </label>
  <label name="LBS_TRASFERTA" x="0" y="18" w="33" h="3.5" size="7" bold="1" align="center"><text>TRASFERTA</text></label>
  <label name="LBS_PERIODO" x="34" y="18" w="33" h="3.5" size="7" bold="1" align="center"><text>PERIODO</text></label>
  <label name="LBS_AGENTE" x="68" y="18" w="38" h="3.5" size="7" bold="1" align="center"><text>AGENTE</text></label>
  <label name="LBS_TRUCCATORE" x="107" y="18" w="36" h="3.5" size="7" bold="1" align="center"><text>TRUCCATORE</text></label>
  <label name="LBS_CLIENTE" x="144" y="18" w="44" h="3.5" size="7" bold="1" align="center"><text>CLIENTE</text></label>
  <label name="LBS_IMPORTO" x="220" y="18" w="36" h="3.5" size="7" bold="1" align="center"><text>IMPORTO</text></label>
  <label name="LBS_ALBERGO" x="262" y="18" w="19" h="3.5" size="7" bold="1" align="center"><text>ALBERGO</text></label>
  <label name="LBS_N" x="0" y="22" w="10" h="3.5" size="7" bold="1" align="right"><text>n°</text></label>
  <label name="LBS_DATA" x="11" y="22" w="16" h="3.5" size="7" bold="1"><text>data</text></label>
  <label name="LBS_ST" x="28" y="22" w="5" h="3.5" size="7" bold="1"><text>st</text></label>
  <label name="LBS_INIZIO" x="34" y="22" w="16" h="3.5" size="7" bold="1"><text>inizio</text></label>
  <label name="LBS_FINE" x="51" y="22" w="16" h="3.5" size="7" bold="1"><text>fine</text></label>
  <label name="LBS_NOMEAGE" x="68" y="22" w="34" h="3.5" size="7" bold="1"><text>nominativo</text></label>
  <label name="LBS_RAGE" x="103" y="22" w="3" h="3.5" size="7" bold="1"><text>R</text></label>
  <label name="LBS_NOMETRU" x="107" y="22" w="32" h="3.5" size="7" bold="1"><text>nome</text></label>
  <label name="LBS_RTRU" x="140" y="22" w="3" h="3.5" size="7" bold="1"><text>R</text></label>
  <label name="LBS_RAGSOC" x="144" y="22" w="44" h="3.5" size="7" bold="1"><text>ragione sociale</text></label>
  <label name="LBS_MOTIVO" x="189" y="22" w="20" h="3.5" size="7" bold="1"><text>MOTIVO</text></label>
  <label name="LBS_FATT" x="210" y="22" w="9" h="3.5" size="7" bold="1" align="right"><text>fatt. n°</text></label>
  <label name="LBS_COMPENSO" x="220" y="22" w="18" h="3.5" size="7" bold="1" align="right"><text>compenso</text></label>
  <label name="LBS_SPESE" x="239" y="22" w="17" h="3.5" size="7" bold="1" align="right"><text>n. spese</text></label>
  <label name="LBS_P" x="257" y="22" w="2" h="3.5" size="7" bold="1"><text>P</text></label>
  <label name="LBS_TIPO" x="259" y="22" w="3" h="3.5" size="7" bold="1"><text>tipo</text></label>
  <label name="LBS_DESCALB" x="262" y="22" w="19" h="3.5" size="7" bold="1"><text>descrizione</text></label>
  <line name="LN_TESTA" x="0" y="26.5" w="281" h="0.3"/>
 </band>
 <band kind="groupHeader" group="GR_ORDINE" height="6" visibleRule="REPORT.TAG > 0">
  <field name="DB_GRUPPO" x="0" y="0.5" w="200" h="5" bold="1" expression="IIF(REPORT.TAG = 1, &quot; Stato : &quot; + TRIM(PP_STAMPA.DESCSTA), IIF(REPORT.TAG = 2, &quot; Cliente : &quot; + TRIM(PP_STAMPA.NOMECLI), IIF(REPORT.TAG = 3, &quot; Agente : &quot; + TRIM(PP_STAMPA.NOMEAGE), IIF(REPORT.TAG = 4, &quot; Truccatore : &quot; + TRIM(PP_STAMPA.NOMETRU), IIF(REPORT.TAG = 5, &quot; Albergo : &quot; + TRIM(PP_STAMPA.NOMEALB), &quot; Tipo Transfer : &quot; + TRIM(PP_STAMPA.DESCTRA))))))"/>
 </band>
 <band kind="detail" height="8.5">
  <field name="DB_NUMERO" x="0" y="0.2" w="10" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NUMERO" format="#0"/>
  <field name="DB_DATA" x="11" y="0.2" w="16" h="4" size="7" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_STATO" x="28" y="0.2" w="5" h="4" size="7" pipeline="PP_STAMPA" field="STATO"/>
  <field name="DB_DATAINI" x="34" y="0.2" w="16" h="4" size="7" pipeline="PP_STAMPA" field="DATAINI"/>
  <field name="DB_DATAFIN" x="51" y="0.2" w="16" h="4" size="7" pipeline="PP_STAMPA" field="DATAFIN"/>
  <field name="DB_NOMEAGE" x="68" y="0.2" w="34" h="4" size="7" pipeline="PP_STAMPA" field="NOMEAGE"/>
  <field name="DB_MKDAGE" x="103" y="0.2" w="3" h="4" size="7" expression="IIF(PP_STAMPA.MKDAGE = 1, &quot;X&quot;, &quot;&quot;)"/>
  <field name="DB_NOMETRU" x="107" y="0.2" w="32" h="4" size="7" pipeline="PP_STAMPA" field="NOMETRU"/>
  <field name="DB_MKDTRU" x="140" y="0.2" w="3" h="4" size="7" expression="IIF(PP_STAMPA.MKDTRU = 1, &quot;X&quot;, &quot;&quot;)"/>
  <field name="DB_NOMECLI" x="144" y="0.2" w="44" h="4" size="7" pipeline="PP_STAMPA" field="NOMECLI"/>
  <field name="DB_MOTIVO" x="189" y="0.2" w="20" h="4" size="7" pipeline="PP_STAMPA" field="MOTIVO"/>
  <field name="DB_NFAT" x="210" y="0.2" w="9" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NFAT" format="#0" blankWhenZero="1"/>
  <field name="DB_IMPTRA" x="220" y="0.2" w="18" h="4" size="7" align="right" pipeline="PP_STAMPA" field="IMPTRA" format="#,0.00"/>
  <field name="DB_IMPRIC" x="239" y="0.2" w="17" h="4" size="7" align="right" pipeline="PP_STAMPA" field="IMPRIC" format="#,0.00"/>
  <field name="DB_SEPAGATO" x="257" y="0.2" w="2" h="4" size="7" expression="IIF(PP_STAMPA.SEPAGATO = 1, &quot;X&quot;, &quot;&quot;)"/>
  <field name="DB_TIPOTRA" x="259" y="0.2" w="3" h="4" size="7" pipeline="PP_STAMPA" field="TIPOTRA"/>
  <field name="DB_NOMEALB" x="262" y="0.2" w="19" h="4" size="7" pipeline="PP_STAMPA" field="NOMEALB"/>
  <field name="DB_NOTE" x="11" y="4.5" w="270" h="4" size="7" wordWrap="1" stretch="1" expression="IIF(EMPTY(PP_STAMPA.NOTEAGE), &quot;&quot;, &quot;Note Agente : &quot; + TRIM(PP_STAMPA.NOTEAGE) + &quot; &quot;) + IIF(EMPTY(PP_STAMPA.NOTETRA), &quot;&quot;, &quot;Note Transfer : &quot; + TRIM(PP_STAMPA.NOTETRA) + &quot; &quot;) + IIF(EMPTY(PP_STAMPA.NOTEALB), &quot;&quot;, &quot;Note Albergo : &quot; + TRIM(PP_STAMPA.NOTEALB) + &quot; &quot;) + IIF(EMPTY(PP_STAMPA.NOTE), &quot;&quot;, &quot;Note : &quot; + TRIM(PP_STAMPA.NOTE))"/>
 </band>
 <band kind="groupFooter" group="GR_ORDINE" height="10" visibleRule="REPORT.TAG > 0">
  <line name="LN_GRUPPO" x="200" y="0.5" w="81" h="0"/>
  <label name="LBS_TOTGRU" x="150" y="1" w="20" h="4" size="7" bold="1"><text>Totale </text></label>
  <calc name="CL_NUMGRU" x="171" y="1" w="10" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="NUMERO" format="#0" calc="count" reset="GR_ORDINE"/>
  <calc name="CL_IMPTRAGRU" x="220" y="1" w="18" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPTRA" format="#,0.00" calc="sum" reset="GR_ORDINE"/>
  <calc name="CL_IMPRICGRU" x="239" y="1" w="17" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPRIC" format="#,0.00" calc="sum" reset="GR_ORDINE"/>
  <label name="LBS_PAGGRU" x="150" y="5" w="40" h="4" size="7" bold="1"><text>Totale da Pagare </text></label>
  <calc name="CL_COMPAGRU" x="220" y="5" w="18" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPCOM_PA" format="#,0.00" calc="sum" reset="GR_ORDINE"/>
  <calc name="CL_SPEPAGRU" x="239" y="5" w="17" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPSPE_PA" format="#,0.00" calc="sum" reset="GR_ORDINE"/>
 </band>
 <band kind="summary" height="11">
  <line name="LN_TOTALE" x="0" y="0.5" w="281" h="0.3"/>
  <label name="LBS_TOTGEN" x="150" y="1.5" w="40" h="4" size="7" bold="1"><text>Totale  Generale </text></label>
  <calc name="CL_NUMTOT" x="0" y="1.5" w="60" h="4" size="7" bold="1" pipeline="PP_STAMPA" field="NUMERO" format="N° Trasferte Totali : #0" calc="count" reset="report"/>
  <calc name="CL_IMPTRATOT" x="220" y="1.5" w="18" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPTRA" format="#,0.00" calc="sum" reset="report"/>
  <calc name="CL_IMPRICTOT" x="239" y="1.5" w="17" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPRIC" format="#,0.00" calc="sum" reset="report"/>
  <label name="LBS_PAGTOT" x="150" y="6" w="50" h="4" size="7" bold="1"><text>Totale  Generale da Pagare</text></label>
  <calc name="CL_COMPATOT" x="220" y="6" w="18" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPCOM_PA" format="#,0.00" calc="sum" reset="report"/>
  <calc name="CL_SPEPATOT" x="239" y="6" w="17" h="4" size="7" bold="1" align="right" pipeline="PP_STAMPA" field="IMPSPE_PA" format="#,0.00" calc="sum" reset="report"/>
 </band>
 <band kind="pageFooter" height="12">
  <line name="LN_PIEDE" x="0" y="0.5" w="281" h="0"/>
  <label name="LBS_LEGENDA" x="0" y="1" w="281" h="4" size="6">
   <text>legenda      ( ST = A in fase di assegnazione - C  confermata -  S sospesa - X annullata ) - ( TIPO = A auto - B aereo - T treno - N nave - M mezzo proprio - Z altro )  - (R = Report MKD) - (P = Pagato)</text>
  </label>
  <label name="LBS_DATAELAB" x="0" y="6" w="40" h="5"><text></text></label>
  <sysvar name="SV_PAGINA" x="231" y="6" w="50" h="5" align="right" format="Pag. %1 di %2"><text>pageofpages</text></sysvar>
 </band>
</report>
)~");
}

} // namespace vorn
