// The print of the invoice verification: one block per counter ("ALTRE
// ANOMALIE" for the numbering findings), each document's number, causal,
// customer and stored totals once, its findings below it.
#include "batch/u_sefatver.h"

namespace vorn {

// The whole layout is one raw string literal returned as a byte array. The ~ delimiter is needed:
// expressions such as STR(PP_STAMPA.CODCAUSA,3) are followed directly by a double quote, and that
// pair of characters would end a literal opened without a delimiter. The XML declaration must stay
// the first thing after the opening parenthesis, since XML allows nothing before it, not even a
// blank line. The header announces UTF-8 and the counter title holds the non-ASCII sign "N°", so
// the source has to be kept in UTF-8 as well.
QByteArray TFM_SEFATVER::Layout_interno()
{
    // The document key joins fixed-width pieces so that neighbouring values cannot run together:
    // number 12 of 5 March 2024 with causal 7 gives 12 padded to six places, then 20240305, then 7
    // padded to three. Records have to arrive ordered by counter and then by document, or a header
    // is printed again at each change. Counter 3 becomes "Contatore N° 3", LTRIM removing the pad
    // left by STR. blankWhenZero leaves number, date and amounts empty on a finding that carries
    // none. The bands are 277 wide, the 297 of the landscape side less two margins of 10.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Documenti - Verifica" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NUMERO,DATA,CODCAUSA,MMCC,SSSS,PAGAMENTO,RAG_SOC,DESCCAU,NOTE,TGEN,TIMP,TIVA,CONTATORE"/>
 <group name="GR_CONTATORE" breakOn="PP_STAMPA.CONTATORE"/>
 <group name="GR_DOCUMENTO" breakOn="STR(PP_STAMPA.NUMERO,6)+DTOS(PP_STAMPA.DATA)+STR(PP_STAMPA.CODCAUSA,3)"/>
 <band kind="pageHeader" height="33">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="150" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="150" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="150" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_LISTA" x="150" y="0" w="80" h="6" size="11" bold="1" align="center"><text>VERIFICA DOCUMENTI</text></label>
  <label name="LBS_PERDATA" x="150" y="6" w="80" h="4.5" align="center"><text>per data</text></label>
  <label name="LBS_DATAELAB" x="250" y="0" w="27" h="4.5" align="right"><text></text></label>
  <sysvar name="SV_PAGINA" x="250" y="4.5" w="27" h="4.5" align="right"><text>pageofpages</text></sysvar>
  <label name="LBS_INTE1" x="0" y="20" w="277" h="4.5"><text></text></label>
  <label name="LBT_DOCUMENTO" x="0" y="25" w="90" h="4" bold="1" align="center"><text>DOCUMENTO</text></label>
  <label name="LBT_CLIENTE" x="92" y="25" w="80" h="4" bold="1" align="center"><text>Cliente</text></label>
  <label name="LBT_TOTALE" x="214" y="25" w="20" h="4" bold="1" align="right"><text>Totale</text></label>
  <label name="LBT_NUMERO" x="0" y="29" w="12" h="4" bold="1" align="right"><text>numero</text></label>
  <label name="LBT_DATA" x="14" y="29" w="18" h="4" bold="1"><text>data</text></label>
  <label name="LBT_CS" x="33" y="29" w="7" h="4" bold="1" align="right"><text>cs.</text></label>
  <label name="LBT_DESCCAU" x="42" y="29" w="48" h="4" bold="1"><text>descrizione</text></label>
  <label name="LBT_MMCC" x="92" y="29" w="9" h="4" bold="1" align="right"><text>mmcc</text></label>
  <label name="LBT_SSSS" x="102" y="29" w="9" h="4" bold="1" align="right"><text>ssss</text></label>
  <label name="LBT_RAGSOC" x="113" y="29" w="59" h="4" bold="1"><text>ragione sociale</text></label>
  <label name="LBT_TIMP" x="174" y="29" w="20" h="4" bold="1" align="right"><text>imponibile</text></label>
  <label name="LBT_TIVA" x="195" y="29" w="18" h="4" bold="1" align="right"><text>IVA</text></label>
  <label name="LBT_TGEN" x="214" y="29" w="20" h="4" bold="1" align="right"><text>generale</text></label>
  <label name="LBT_NOTE" x="236" y="29" w="41" h="4" bold="1"><text>Note</text></label>
  <line name="LN_TESTA" x="0" y="32.7" w="277" h="0.3"/>
 </band>
 <band kind="groupHeader" group="GR_CONTATORE" height="6">
  <field name="DB_CONTATORE" x="0" y="1" w="120" h="4.5" bold="1" expression="IIF(PP_STAMPA.CONTATORE = 99, &quot;ALTRE ANOMALIE&quot;, &quot;Contatore N° &quot; + LTRIM(STR(PP_STAMPA.CONTATORE, 2)))"/>
 </band>
 <band kind="groupHeader" group="GR_DOCUMENTO" height="4.5">
  <field name="DB_NUMERO" x="0" y="0" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="NUMERO" format="0" blankWhenZero="1"/>
  <field name="DB_DATA" x="14" y="0" w="18" h="4.5" pipeline="PP_STAMPA" field="DATA" blankWhenZero="1"/>
  <field name="DB_CODCAUSA" x="33" y="0" w="7" h="4.5" align="right" pipeline="PP_STAMPA" field="CODCAUSA" format="0" blankWhenZero="1"/>
  <field name="DB_DESCCAU" x="42" y="0" w="48" h="4.5" pipeline="PP_STAMPA" field="DESCCAU"/>
  <field name="DB_MMCC" x="92" y="0" w="9" h="4.5" align="right" pipeline="PP_STAMPA" field="MMCC" format="0" blankWhenZero="1"/>
  <field name="DB_SSSS" x="102" y="0" w="9" h="4.5" align="right" pipeline="PP_STAMPA" field="SSSS" format="0" blankWhenZero="1"/>
  <field name="DB_RAG_SOC" x="113" y="0" w="59" h="4.5" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_TIMP" x="174" y="0" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="TIMP" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TIVA" x="195" y="0" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="TIVA" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TGEN" x="214" y="0" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00" blankWhenZero="1"/>
 </band>
 <band kind="detail" height="4.5">
  <field name="DB_NOTE" x="42" y="0" w="235" h="4.5" pipeline="PP_STAMPA" field="NOTE"/>
 </band>
 <band kind="groupFooter" group="GR_CONTATORE" height="2">
  <line name="LN_CONTATORE" x="0" y="1" w="277" h="0.2"/>
 </band>
</report>
)~");
}

} // namespace vorn
