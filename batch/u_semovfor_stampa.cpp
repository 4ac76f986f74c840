// The print of the supplier documents: a group a supplier, each row the
// load and the registration it was paired with, side by side.
#include "batch/u_semovfor.h"

namespace vorn {

// Gives the built-in print layout, which the constructor hands to the base class as its "interno"
// entry. Its names are tied to the other code: the PP_STAMPA fields are those of the work table,
// and LBS_INTE1, LBS_INTE2, LBS_INTE3 and LBS_DATAELAB are filled from Etichette. The group breaks
// on GRUPPO, which holds name and account, while its heading prints RAG_SOC, MMCC and SSSS
// separately. TGEN_M, TGEN_Z, NFAT_Z and DATAFAT_Z are available to the layout but have no printed
// field.
QByteArray TFM_SEMOVFOR::Layout_interno()
{
    // The XML declaration must be the very first text, so nothing may be put between the opening
    // delimiter and it. The landscape page leaves 297 - 8 - 8 = 281 across, the width of the
    // heading line: stock uses 0 to 156, accounting 158 to 281. Headings and detail fields repeat
    // the same x and w, so a column must be moved in both bands; TIMP_M, for instance, starts at
    // 123, is 17 wide and ends at 140, one short of TIVA_M. blankWhenZero keeps the missing half
    // of an unpaired row empty instead of printing zeros.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Fornitori - Verifica documenti tra vorn e qel" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="MMCC,SSSS,RAG_SOC,GRUPPO,NREG_M,DATAREG_M,CAUSALE_M,DESCCAU_M,NDOC_M,DATADOC_M,TIMP_M,TIVA_M,TGEN_M,NFAT_M,DATAFAT_M,NREG_Z,DATAREG_Z,CAUSALE_Z,DESCCAU_Z,NDOC_Z,DATADOC_Z,TIMP_Z,TIVA_Z,TGEN_Z,NFAT_Z,DATAFAT_Z"/>
 <group name="GR_FORNITORE" breakOn="PP_STAMPA.GRUPPO"/>
 <band kind="pageHeader" height="44">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="150" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="150" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="150" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_LISTA" x="150" y="0" w="100" h="6" size="11" bold="1" align="center"><text>FORNITORI - VERIFICA DOCUMENTI TRA VORN e QEL</text></label>
  <label name="LBS_DATAELAB" x="254" y="0" w="27" h="4.5" align="right"><text></text></label>
  <sysvar name="SV_PAGINA" x="254" y="4.5" w="27" h="4.5" align="right"><text>pageofpages</text></sysvar>
  <label name="LBS_INTE1" x="0" y="20" w="281" h="4.5"><text></text></label>
  <label name="LBS_INTE2" x="0" y="24.5" w="281" h="4.5"><text></text></label>
  <label name="LBS_INTE3" x="0" y="29" w="281" h="4.5"><text></text></label>
  <label name="LBT_MAGAZZINO" x="0" y="33.5" w="156" h="3.5" size="7" bold="1" align="center"><text>M A G A Z Z I N O</text></label>
  <label name="LBT_CONTABILITA" x="158" y="33.5" w="123" h="3.5" size="7" bold="1" align="center"><text>C O N T A B I L I T A '</text></label>
  <label name="LBT_REG_M" x="0" y="37" w="66" h="3.5" size="7" bold="1" align="center"><text>REGISTRAZIONE</text></label>
  <label name="LBT_DOC_M" x="67" y="37" w="27" h="3.5" size="7" bold="1" align="center"><text>DOCUMENTO</text></label>
  <label name="LBT_ALTRO_M" x="95" y="37" w="27" h="3.5" size="7" bold="1" align="center"><text>Altro Riferim.</text></label>
  <label name="LBT_REG_Z" x="158" y="37" w="66" h="3.5" size="7" bold="1" align="center"><text>REGISTRAZIONE</text></label>
  <label name="LBT_DOC_Z" x="225" y="37" w="27" h="3.5" size="7" bold="1" align="center"><text>DOCUMENTO</text></label>
  <label name="LBT_N_M" x="0" y="40.5" w="10" h="3.5" size="7" bold="1" align="right"><text>numero</text></label>
  <label name="LBT_D_M" x="11" y="40.5" w="15" h="3.5" size="7" bold="1"><text>data</text></label>
  <label name="LBT_C_M" x="27" y="40.5" w="6" h="3.5" size="7" bold="1" align="right"><text>cs</text></label>
  <label name="LBT_DE_M" x="34" y="40.5" w="32" h="3.5" size="7" bold="1"><text>descrizione</text></label>
  <label name="LBT_ND_M" x="67" y="40.5" w="10" h="3.5" size="7" bold="1" align="right"><text>numero</text></label>
  <label name="LBT_DD_M" x="78" y="40.5" w="16" h="3.5" size="7" bold="1"><text>data</text></label>
  <label name="LBT_NF_M" x="95" y="40.5" w="10" h="3.5" size="7" bold="1" align="right"><text>numero</text></label>
  <label name="LBT_DF_M" x="106" y="40.5" w="16" h="3.5" size="7" bold="1"><text>data</text></label>
  <label name="LBT_I_M" x="123" y="40.5" w="17" h="3.5" size="7" bold="1" align="right"><text>imponibile</text></label>
  <label name="LBT_V_M" x="141" y="40.5" w="15" h="3.5" size="7" bold="1" align="right"><text>iva</text></label>
  <label name="LBT_N_Z" x="158" y="40.5" w="10" h="3.5" size="7" bold="1" align="right"><text>numero</text></label>
  <label name="LBT_D_Z" x="169" y="40.5" w="15" h="3.5" size="7" bold="1"><text>data</text></label>
  <label name="LBT_C_Z" x="185" y="40.5" w="6" h="3.5" size="7" bold="1" align="right"><text>cs</text></label>
  <label name="LBT_DE_Z" x="192" y="40.5" w="32" h="3.5" size="7" bold="1"><text>descrizione</text></label>
  <label name="LBT_ND_Z" x="225" y="40.5" w="10" h="3.5" size="7" bold="1" align="right"><text>numero</text></label>
  <label name="LBT_DD_Z" x="236" y="40.5" w="16" h="3.5" size="7" bold="1"><text>data</text></label>
  <label name="LBT_I_Z" x="253" y="40.5" w="15" h="3.5" size="7" bold="1" align="right"><text>imponibile</text></label>
  <label name="LBT_V_Z" x="269" y="40.5" w="12" h="3.5" size="7" bold="1" align="right"><text>iva</text></label>
  <line name="LN_TESTA" x="0" y="43.8" w="281" h="0.2"/>
 </band>
 <band kind="groupHeader" group="GR_FORNITORE" height="5">
  <field name="DB_FORNITORE" x="0" y="0.5" w="150" h="4.5" bold="1" expression="TRIM(PP_STAMPA.RAG_SOC) + &quot;  &quot; + LTRIM(STR(PP_STAMPA.MMCC, 4)) + &quot;/&quot; + LTRIM(STR(PP_STAMPA.SSSS, 4))"/>
 </band>
 <band kind="detail" height="4">
  <field name="DB_NREG_M" x="0" y="0" w="10" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NREG_M" format="0" blankWhenZero="1"/>
  <field name="DB_DATAREG_M" x="11" y="0" w="15" h="4" size="7" pipeline="PP_STAMPA" field="DATAREG_M" blankWhenZero="1"/>
  <field name="DB_CAUSALE_M" x="27" y="0" w="6" h="4" size="7" align="right" pipeline="PP_STAMPA" field="CAUSALE_M" format="0" blankWhenZero="1"/>
  <field name="DB_DESCCAU_M" x="34" y="0" w="32" h="4" size="7" pipeline="PP_STAMPA" field="DESCCAU_M"/>
  <field name="DB_NDOC_M" x="67" y="0" w="10" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NDOC_M" format="0" blankWhenZero="1"/>
  <field name="DB_DATADOC_M" x="78" y="0" w="16" h="4" size="7" pipeline="PP_STAMPA" field="DATADOC_M" blankWhenZero="1"/>
  <field name="DB_NFAT_M" x="95" y="0" w="10" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NFAT_M" format="0" blankWhenZero="1"/>
  <field name="DB_DATAFAT_M" x="106" y="0" w="16" h="4" size="7" pipeline="PP_STAMPA" field="DATAFAT_M" blankWhenZero="1"/>
  <field name="DB_TIMP_M" x="123" y="0" w="17" h="4" size="7" align="right" pipeline="PP_STAMPA" field="TIMP_M" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TIVA_M" x="141" y="0" w="15" h="4" size="7" align="right" pipeline="PP_STAMPA" field="TIVA_M" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_NREG_Z" x="158" y="0" w="10" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NREG_Z" format="0" blankWhenZero="1"/>
  <field name="DB_DATAREG_Z" x="169" y="0" w="15" h="4" size="7" pipeline="PP_STAMPA" field="DATAREG_Z" blankWhenZero="1"/>
  <field name="DB_CAUSALE_Z" x="185" y="0" w="6" h="4" size="7" align="right" pipeline="PP_STAMPA" field="CAUSALE_Z" format="0" blankWhenZero="1"/>
  <field name="DB_DESCCAU_Z" x="192" y="0" w="32" h="4" size="7" pipeline="PP_STAMPA" field="DESCCAU_Z"/>
  <field name="DB_NDOC_Z" x="225" y="0" w="10" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NDOC_Z" format="0" blankWhenZero="1"/>
  <field name="DB_DATADOC_Z" x="236" y="0" w="16" h="4" size="7" pipeline="PP_STAMPA" field="DATADOC_Z" blankWhenZero="1"/>
  <field name="DB_TIMP_Z" x="253" y="0" w="15" h="4" size="7" align="right" pipeline="PP_STAMPA" field="TIMP_Z" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_TIVA_Z" x="269" y="0" w="12" h="4" size="7" align="right" pipeline="PP_STAMPA" field="TIVA_Z" format="#,0.00" blankWhenZero="1"/>
 </band>
</report>
)~");
}

} // namespace vorn
