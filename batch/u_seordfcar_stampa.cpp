// The print of the supplier orders against their loads: each order kept on
// one page; the order's line (its totals once, above its loads; the inner
// group breaks on a new number or date, so each order has its line), then
// each load with its document, supplier and discounts; a line under each.
#include "batch/u_seordfcar.h"

namespace vorn {

// Built-in layout, handed to Lista_stampa by the constructor. The PP_STAMPA field list repeats the
// column names and aliases of the SELECT in Istruzione, so a column added, removed or renamed
// there must be changed here too. LBS_INTE1, LBS_INTE2, LBS_INTE3 and LBS_DATAELAB are empty in
// the layout because Etichette supplies their text under those names. The order's SCONTOPAG, TMER
// and TNET come back on every load row; printing them in the group header instead of the detail
// shows them once, so they cannot be mistaken for several orders' totals.
QByteArray TFM_SEORDFCAR::Layout_interno()
{
    // The XML declaration must be the very first characters, so no line break may follow the
    // opening of the raw string. Turned to landscape, the page is 297 wide less 10 on each side,
    // leaving 277: the last column starts at 259 and is 18 wide, ending exactly there. Discount
    // and totals use x 227, 240 and 259 in both the group header and the detail, which puts each
    // load's figures straight under the order's. The supplier expression joins the two account
    // parts without padding, so 40 and 12 print as 40/12. Quotes inside an expression are written
    // as entities because the attribute itself is quoted.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Ordini Fornitori - Verifica carico magazzino" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="N_REGISTRA,DATA_REG,CAUSALE,ORDINE,SIGLAORD,DATAORD,MMCC,SSSS,DESCCAU,N_DOCUMENT,DATA_DOC,SCONTOPAGM,SCONTO1,SCONTO2,TMERM,TNETM,SCONTOPAG,TMER,TNET,RAG_SOC"/>
 <group name="GR_ORDINE" breakOn="PP_STAMPA.ORDINE" keepTogether="1"/>
 <group name="GR_DATAORD" breakOn="PP_STAMPA.DATAORD"/>
 <band kind="pageHeader" height="42">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="150" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="150" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="150" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_LISTA" x="150" y="0" w="100" h="6" size="11" bold="1" align="center"><text>ORDINI FORNITORI - VERIFICA CARICO MAGAZZINO</text></label>
  <label name="LBS_DATAELAB" x="250" y="0" w="27" h="4.5" align="right"><text></text></label>
  <sysvar name="SV_PAGINA" x="250" y="4.5" w="27" h="4.5" align="right"><text>pageofpages</text></sysvar>
  <label name="LBS_INTE1" x="0" y="20" w="277" h="4.5"><text></text></label>
  <label name="LBS_INTE2" x="0" y="24.5" w="277" h="4.5"><text></text></label>
  <label name="LBS_INTE3" x="0" y="29" w="277" h="4.5"><text></text></label>
  <label name="LBT_ORDINE" x="0" y="33.5" w="33" h="4" bold="1" align="center"><text>ORDINE</text></label>
  <label name="LBT_REGISTRAZIONE" x="35" y="33.5" w="78" h="4" bold="1" align="center"><text>REGISTRAZIONE</text></label>
  <label name="LBT_DOCUMENTO" x="115" y="33.5" w="33" h="4" bold="1" align="center"><text>DOCUMENTO</text></label>
  <label name="LBT_FORNITORE" x="150" y="33.5" w="50" h="4" bold="1" align="center"><text>FORNITORE</text></label>
  <label name="LBT_SCONTI" x="201" y="33.5" w="38" h="4" bold="1" align="center"><text>% sc.</text></label>
  <label name="LBT_NUMORD" x="0" y="37.5" w="14" h="4" bold="1" align="right"><text>numero</text></label>
  <label name="LBT_DATAORD" x="15" y="37.5" w="18" h="4" bold="1"><text>data</text></label>
  <label name="LBT_NUMREG" x="35" y="37.5" w="14" h="4" bold="1" align="right"><text>numero</text></label>
  <label name="LBT_DATAREG" x="50" y="37.5" w="18" h="4" bold="1"><text>data</text></label>
  <label name="LBT_CS" x="69" y="37.5" w="8" h="4" bold="1" align="right"><text>cs</text></label>
  <label name="LBT_DESCCAU" x="78" y="37.5" w="35" h="4" bold="1"><text>descrizione</text></label>
  <label name="LBT_NUMDOC" x="115" y="37.5" w="14" h="4" bold="1" align="right"><text>numero</text></label>
  <label name="LBT_DATADOC" x="130" y="37.5" w="18" h="4" bold="1"><text>data</text></label>
  <label name="LBT_RAGSOC" x="167" y="37.5" w="33" h="4" bold="1"><text>ragione sociale</text></label>
  <label name="LBT_SC1" x="201" y="37.5" w="12" h="4" bold="1" align="right"><text>% sc.1</text></label>
  <label name="LBT_SC2" x="214" y="37.5" w="12" h="4" bold="1" align="right"><text>% sc.2</text></label>
  <label name="LBT_SCP" x="227" y="37.5" w="12" h="4" bold="1" align="right"><text>% sc.P</text></label>
  <label name="LBT_TMER" x="240" y="37.5" w="18" h="4" bold="1" align="right"><text>tot. merce</text></label>
  <label name="LBT_TNET" x="259" y="37.5" w="18" h="4" bold="1" align="right"><text>tot. netto</text></label>
  <line name="LN_TESTA" x="0" y="41.7" w="277" h="0.3"/>
 </band>
 <band kind="groupHeader" group="GR_DATAORD" height="4.5">
  <field name="DB_ORDINE" x="0" y="0" w="14" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="ORDINE" format="0" blankWhenZero="1"/>
  <field name="DB_DATAORD" x="15" y="0" w="18" h="4.5" bold="1" pipeline="PP_STAMPA" field="DATAORD" blankWhenZero="1"/>
  <field name="DB_SCONTOPAG" x="227" y="0" w="12" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="SCONTOPAG" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TMER" x="240" y="0" w="18" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="TMER" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TNET" x="259" y="0" w="18" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="TNET" format="#,0.00" blankWhenZero="1"/>
 </band>
 <band kind="detail" height="4.5" stretch="1">
  <field name="DB_SIGLAORD" x="0" y="0" w="14" h="4.5" align="right" pipeline="PP_STAMPA" field="SIGLAORD"/>
  <field name="DB_N_REGISTRA" x="35" y="0" w="14" h="4.5" align="right" pipeline="PP_STAMPA" field="N_REGISTRA" format="0" blankWhenZero="1"/>
  <field name="DB_DATA_REG" x="50" y="0" w="18" h="4.5" pipeline="PP_STAMPA" field="DATA_REG" blankWhenZero="1"/>
  <field name="DB_CAUSALE" x="69" y="0" w="8" h="4.5" align="right" pipeline="PP_STAMPA" field="CAUSALE" format="0" blankWhenZero="1"/>
  <field name="DB_DESCCAU" x="78" y="0" w="35" h="4.5" wordWrap="1" stretch="1" pipeline="PP_STAMPA" field="DESCCAU"/>
  <field name="DB_N_DOCUMENT" x="115" y="0" w="14" h="4.5" align="right" pipeline="PP_STAMPA" field="N_DOCUMENT" format="0" blankWhenZero="1"/>
  <field name="DB_DATA_DOC" x="130" y="0" w="18" h="4.5" pipeline="PP_STAMPA" field="DATA_DOC" blankWhenZero="1"/>
  <field name="DB_FORNITORE" x="150" y="0" w="16" h="4.5" align="right" expression="LTRIM(STR(PP_STAMPA.MMCC, 4)) + &quot;/&quot; + LTRIM(STR(PP_STAMPA.SSSS, 4))"/>
  <field name="DB_RAG_SOC" x="167" y="0" w="33" h="4.5" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_SCONTO1" x="201" y="0" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="SCONTO1" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_SCONTO2" x="214" y="0" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="SCONTO2" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_SCONTOPAGM" x="227" y="0" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="SCONTOPAGM" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TMERM" x="240" y="0" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="TMERM" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TNETM" x="259" y="0" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="TNETM" format="#,0.00" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" group="GR_DATAORD" height="2">
  <line name="LN_DATAORD" x="0" y="1" w="277" h="0.2"/>
 </band>
</report>
)~");
}

} // namespace vorn
