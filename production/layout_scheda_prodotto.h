/*
 * Describes, as one XML literal, a sheet with one article per page: the formula's rows on top and
 * a tall block of prices under them. The group header names the article and holds the column
 * titles, the detail band prints a component per row, and the group footer lays out the package
 * prices, current prices, increments and previous costs. The footer sums nothing: its figures are
 * PP_STAMPA fields, numbered by slot, and must be computed before printing. Page numbers run on
 * from article to article, since the group starts a new page without resetting the count.
 */
#pragma once
// The built-in layout of the product sheet (the template in the models
// area replaces it).

namespace vorn {

// Package slot n prints at y 8 + 5(n - 1), so slot 4 is at 23, and its current prices at 40 + 5(n
// - 1), here 55. An empty CONFEZn hides both rows of its slot but closes no gap. The increments'
// headings depend on RCONF1 alone, so those slots must be filled from the first. Cost and total
// are each two fields in one place with opposite rules, bold when PRIMARIO is an asterisk; a
// change to one belongs in its twin. Those rules sit in single quotes because they contain double
// quotes. KGRIC is joined to text, so it must be a character field.
inline constexpr char kLayout_scheda_prodotto[] = R"RTM(<?xml version="1.0"?>
<report version="1" title="SCHEDA PRODOTTO" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <group name="GR_ARTICOLO" breakOn="PP_STAMPA.ARTICOLO" newPage="1"/>
 <band kind="pageHeader" height="22">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="120" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="120" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="120" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <sysvar name="SV_PAGINA" x="227" y="0" w="50" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_TITOLO" x="0" y="15" w="277" h="7" size="12" bold="1" align="center">
   <text>SCHEDA PRODOTTO</text>
  </label>
 </band>
 <band kind="groupHeader" height="22" group="GR_ARTICOLO">
  <field name="DB_ARTICOLO" x="0" y="0" w="40" h="5.5" size="11" bold="1" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESCART" x="42" y="0" w="170" h="5.5" size="11" bold="1" pipeline="PP_STAMPA" field="DESCART"/>
  <label name="LBS_AGGIORNATA" x="215" y="0" w="25" h="4.5">
   <text>Aggiornata al</text>
  </label>
  <field name="DB_DATA" x="240" y="0" w="37" h="4.5" align="right" pipeline="PP_STAMPA" field="DATA"/>
  <label name="LBS_NUMERO" x="0" y="8" w="10" h="9" bold="1" align="right">
   <text>N°</text>
  </label>
  <label name="LBS_CODICE" x="12" y="8" w="35" h="9" bold="1">
   <text>codice</text>
  </label>
  <label name="LBS_DESC" x="49" y="8" w="110" h="9" bold="1">
   <text>Nome Commerciale</text>
  </label>
  <label name="LBS_QTAREAL" x="161" y="8" w="25" h="9" bold="1" align="right">
   <text>% in Formula</text>
  </label>
  <label name="LBS_COSTO" x="188" y="8" w="30" h="9" bold="1" align="right">
   <text>Costo</text>
  </label>
  <label name="LBS_TOTALE" x="220" y="8" w="30" h="9" bold="1" align="right">
   <text>Costo Calcolato</text>
  </label>
  <line name="LN_TESTA" x="0" y="21" w="277" h="0.3"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_NUMERO" x="0" y="0.5" w="10" h="4.5" align="right" pipeline="PP_STAMPA" field="NUMERO" format="#0" blankWhenZero="1"/>
  <field name="DB_CODICE" x="12" y="0.5" w="35" h="4.5" pipeline="PP_STAMPA" field="CODICE"/>
  <field name="DB_DESC" x="49" y="0.5" w="110" h="4.5" pipeline="PP_STAMPA" field="DESC"/>
  <field name="DB_QTAREAL" x="161" y="0.5" w="25" h="4.5" align="right" pipeline="PP_STAMPA" field="QTAREAL" format="#,0.000" blankWhenZero="1"/>
  <field name="DB_COSTO" x="188" y="0.5" w="30" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTO" format="#,0.0000" blankWhenZero="1" visibleRule='!(PP_STAMPA.PRIMARIO = "*")'/>
  <field name="DB_COSTO_C" x="188" y="0.5" w="30" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="COSTO" format="#,0.0000" blankWhenZero="1" visibleRule='PP_STAMPA.PRIMARIO = "*"'/>
  <field name="DB_TOTALE" x="220" y="0.5" w="30" h="4.5" align="right" pipeline="PP_STAMPA" field="TOTALE" format="#,0.0000" blankWhenZero="1" visibleRule='!(PP_STAMPA.PRIMARIO = "*")'/>
  <field name="DB_TOTALE_C" x="220" y="0.5" w="30" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="TOTALE" format="#,0.0000" blankWhenZero="1" visibleRule='PP_STAMPA.PRIMARIO = "*"'/>
 </band>
 <band kind="groupFooter" height="88" group="GR_ARTICOLO">
  <line name="LN_PIEDE" x="0" y="1" w="277" h="0.3"/>
  <label name="LBS_F_CONFEZ" x="0" y="3" w="18" h="4.5" bold="1">
   <text>Confezione</text>
  </label>
  <label name="LBS_F_P" x="20" y="3" w="20" h="4.5" bold="1" align="right">
   <text>Pubblico</text>
  </label>
  <label name="LBS_F_RP" x="41" y="3" w="13" h="4.5" bold="1" align="right">
   <text>% ric.</text>
  </label>
  <label name="LBS_F_SP" x="55" y="3" w="15" h="4.5" bold="1" align="right">
   <text>% su riv.</text>
  </label>
  <label name="LBS_F_R" x="72" y="3" w="20" h="4.5" bold="1" align="right">
   <text>Rivenditore</text>
  </label>
  <label name="LBS_F_RR" x="93" y="3" w="13" h="4.5" bold="1" align="right">
   <text>% ric.</text>
  </label>
  <label name="LBS_F_SR" x="107" y="3" w="13" h="4.5" bold="1" align="right">
   <text>% sc.</text>
  </label>
  <label name="LBS_F_C" x="122" y="3" w="20" h="4.5" bold="1" align="right">
   <text>Concess.</text>
  </label>
  <label name="LBS_F_RC" x="143" y="3" w="13" h="4.5" bold="1" align="right">
   <text>% ric.</text>
  </label>
  <label name="LBS_F_SC" x="157" y="3" w="13" h="4.5" bold="1" align="right">
   <text>% sc.</text>
  </label>
  <label name="LBS_F_E" x="172" y="3" w="20" h="4.5" bold="1" align="right">
   <text>Estero</text>
  </label>
  <label name="LBS_F_RE" x="193" y="3" w="13" h="4.5" bold="1" align="right">
   <text>% ric.</text>
  </label>
  <label name="LBS_F_SE" x="207" y="3" w="13" h="4.5" bold="1" align="right">
   <text>% sc.</text>
  </label>
  <label name="LBS_F_M" x="222" y="3" w="18" h="4.5" bold="1" align="right">
   <text>Materiali</text>
  </label>
  <label name="LBS_F_A" x="241" y="3" w="16" h="4.5" bold="1" align="right">
   <text>Imballo</text>
  </label>
  <label name="LBS_F_K" x="258" y="3" w="19" h="4.5" bold="1" align="right">
   <text>Costo conf.</text>
  </label>
  <field name="DB_CONFEZ1" x="0" y="8" w="18" h="4.5" pipeline="PP_STAMPA" field="CONFEZ1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_PREZZOP1" x="20" y="8" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOP1" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_RICARTP1" x="41" y="8" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTP1" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_RICSCOP1" x="55" y="8" w="15" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOP1" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_PREZZOR1" x="72" y="8" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOR1" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_RICARTR1" x="93" y="8" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTR1" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_RICSCOR1" x="107" y="8" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOR1" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_PREZZOC1" x="122" y="8" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOC1" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_RICARTC1" x="143" y="8" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTC1" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_RICSCOC1" x="157" y="8" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOC1" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_PREZZOE1" x="172" y="8" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOE1" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_RICARTE1" x="193" y="8" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTE1" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_RICSCOE1" x="207" y="8" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOE1" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_COSTOM1" x="222" y="8" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOM1" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_COSTOA1" x="241" y="8" w="16" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOA1" format="#,0.0000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_COSTOC1" x="258" y="8" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOC1" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_CONFEZ2" x="0" y="13" w="18" h="4.5" pipeline="PP_STAMPA" field="CONFEZ2" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_PREZZOP2" x="20" y="13" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOP2" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_RICARTP2" x="41" y="13" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTP2" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_RICSCOP2" x="55" y="13" w="15" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOP2" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_PREZZOR2" x="72" y="13" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOR2" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_RICARTR2" x="93" y="13" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTR2" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_RICSCOR2" x="107" y="13" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOR2" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_PREZZOC2" x="122" y="13" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOC2" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_RICARTC2" x="143" y="13" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTC2" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_RICSCOC2" x="157" y="13" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOC2" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_PREZZOE2" x="172" y="13" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOE2" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_RICARTE2" x="193" y="13" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTE2" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_RICSCOE2" x="207" y="13" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOE2" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_COSTOM2" x="222" y="13" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOM2" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_COSTOA2" x="241" y="13" w="16" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOA2" format="#,0.0000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_COSTOC2" x="258" y="13" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOC2" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_CONFEZ3" x="0" y="18" w="18" h="4.5" pipeline="PP_STAMPA" field="CONFEZ3" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_PREZZOP3" x="20" y="18" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOP3" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_RICARTP3" x="41" y="18" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTP3" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_RICSCOP3" x="55" y="18" w="15" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOP3" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_PREZZOR3" x="72" y="18" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOR3" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_RICARTR3" x="93" y="18" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTR3" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_RICSCOR3" x="107" y="18" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOR3" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_PREZZOC3" x="122" y="18" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOC3" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_RICARTC3" x="143" y="18" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTC3" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_RICSCOC3" x="157" y="18" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOC3" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_PREZZOE3" x="172" y="18" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOE3" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_RICARTE3" x="193" y="18" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTE3" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_RICSCOE3" x="207" y="18" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOE3" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_COSTOM3" x="222" y="18" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOM3" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_COSTOA3" x="241" y="18" w="16" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOA3" format="#,0.0000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_COSTOC3" x="258" y="18" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOC3" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_CONFEZ4" x="0" y="23" w="18" h="4.5" pipeline="PP_STAMPA" field="CONFEZ4" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_PREZZOP4" x="20" y="23" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOP4" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_RICARTP4" x="41" y="23" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTP4" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_RICSCOP4" x="55" y="23" w="15" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOP4" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_PREZZOR4" x="72" y="23" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOR4" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_RICARTR4" x="93" y="23" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTR4" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_RICSCOR4" x="107" y="23" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOR4" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_PREZZOC4" x="122" y="23" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOC4" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_RICARTC4" x="143" y="23" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTC4" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_RICSCOC4" x="157" y="23" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOC4" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_PREZZOE4" x="172" y="23" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOE4" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_RICARTE4" x="193" y="23" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTE4" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_RICSCOE4" x="207" y="23" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOE4" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_COSTOM4" x="222" y="23" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOM4" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_COSTOA4" x="241" y="23" w="16" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOA4" format="#,0.0000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_COSTOC4" x="258" y="23" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOC4" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_CONFEZ5" x="0" y="28" w="18" h="4.5" pipeline="PP_STAMPA" field="CONFEZ5" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_PREZZOP5" x="20" y="28" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOP5" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_RICARTP5" x="41" y="28" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTP5" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_RICSCOP5" x="55" y="28" w="15" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOP5" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_PREZZOR5" x="72" y="28" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOR5" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_RICARTR5" x="93" y="28" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTR5" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_RICSCOR5" x="107" y="28" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOR5" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_PREZZOC5" x="122" y="28" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOC5" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_RICARTC5" x="143" y="28" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTC5" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_RICSCOC5" x="157" y="28" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOC5" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_PREZZOE5" x="172" y="28" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZOE5" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_RICARTE5" x="193" y="28" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICARTE5" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_RICSCOE5" x="207" y="28" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="RICSCOE5" format="#,0.000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_COSTOM5" x="222" y="28" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOM5" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_COSTOA5" x="241" y="28" w="16" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOA5" format="#,0.0000" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_COSTOC5" x="258" y="28" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOC5" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <label name="LBS_F_ATTUALI" x="0" y="35" w="60" h="4.5" bold="1">
   <text>Prezzi attuali</text>
  </label>
  <field name="DB_CONFEZA1" x="0" y="40" w="18" h="4.5" pipeline="PP_STAMPA" field="CONFEZ1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_PREPV1" x="20" y="40" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREPV1" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_PRERV1" x="72" y="40" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PRERV1" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ1)'/>
  <field name="DB_CONFEZA2" x="0" y="45" w="18" h="4.5" pipeline="PP_STAMPA" field="CONFEZ2" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_PREPV2" x="20" y="45" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREPV2" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_PRERV2" x="72" y="45" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PRERV2" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ2)'/>
  <field name="DB_CONFEZA3" x="0" y="50" w="18" h="4.5" pipeline="PP_STAMPA" field="CONFEZ3" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_PREPV3" x="20" y="50" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREPV3" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_PRERV3" x="72" y="50" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PRERV3" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ3)'/>
  <field name="DB_CONFEZA4" x="0" y="55" w="18" h="4.5" pipeline="PP_STAMPA" field="CONFEZ4" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_PREPV4" x="20" y="55" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREPV4" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_PRERV4" x="72" y="55" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PRERV4" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ4)'/>
  <field name="DB_CONFEZA5" x="0" y="60" w="18" h="4.5" pipeline="PP_STAMPA" field="CONFEZ5" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_PREPV5" x="20" y="60" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PREPV5" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <field name="DB_PRERV5" x="72" y="60" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="PRERV5" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.CONFEZ5)'/>
  <label name="LBS_F_INCREMENTI" x="122" y="35" w="90" h="4.5" bold="1" visibleRule='!EMPTY(PP_STAMPA.RCONF1)'>
   <text>Incrementi sulla confezione di riferimento</text>
  </label>
  <label name="LBS_F_INCP" x="172" y="40" w="20" h="4.5" bold="1" align="right" visibleRule='!EMPTY(PP_STAMPA.RCONF1)'>
   <text>Pubblico</text>
  </label>
  <label name="LBS_F_INCR" x="193" y="40" w="27" h="4.5" bold="1" align="right" visibleRule='!EMPTY(PP_STAMPA.RCONF1)'>
   <text>Altri listini</text>
  </label>
  <field name="DB_RCONF1" x="122" y="45" w="18" h="4.5" pipeline="PP_STAMPA" field="RCONF1" visibleRule='!EMPTY(PP_STAMPA.RCONF1)'/>
  <field name="DB_RPRE1" x="172" y="45" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="RPRE1" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.RCONF1)'/>
  <field name="DB_RPRER1" x="193" y="45" w="27" h="4.5" align="right" pipeline="PP_STAMPA" field="RPRER1" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.RCONF1)'/>
  <field name="DB_RCONF2" x="122" y="50" w="18" h="4.5" pipeline="PP_STAMPA" field="RCONF2" visibleRule='!EMPTY(PP_STAMPA.RCONF2)'/>
  <field name="DB_RPRE2" x="172" y="50" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="RPRE2" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.RCONF2)'/>
  <field name="DB_RPRER2" x="193" y="50" w="27" h="4.5" align="right" pipeline="PP_STAMPA" field="RPRER2" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.RCONF2)'/>
  <field name="DB_RCONF3" x="122" y="55" w="18" h="4.5" pipeline="PP_STAMPA" field="RCONF3" visibleRule='!EMPTY(PP_STAMPA.RCONF3)'/>
  <field name="DB_RPRE3" x="172" y="55" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="RPRE3" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.RCONF3)'/>
  <field name="DB_RPRER3" x="193" y="55" w="27" h="4.5" align="right" pipeline="PP_STAMPA" field="RPRER3" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.RCONF3)'/>
  <field name="DB_RCONF4" x="122" y="60" w="18" h="4.5" pipeline="PP_STAMPA" field="RCONF4" visibleRule='!EMPTY(PP_STAMPA.RCONF4)'/>
  <field name="DB_RPRE4" x="172" y="60" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="RPRE4" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.RCONF4)'/>
  <field name="DB_RPRER4" x="193" y="60" w="27" h="4.5" align="right" pipeline="PP_STAMPA" field="RPRER4" format="#,0.00" blankWhenZero="1" visibleRule='!EMPTY(PP_STAMPA.RCONF4)'/>
  <label name="LBS_F_COSTOPRE" x="0" y="68" w="40" h="4.5" bold="1">
   <text>Costo precedente</text>
  </label>
  <field name="DB_COSTOPRE" x="41" y="68" w="25" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOPRE" format="#,0.0000" blankWhenZero="1"/>
  <label name="LBS_F_DATACOSPRE" x="68" y="68" w="8" h="4.5" visibleRule='!EMPTY(PP_STAMPA.DATACOSPRE)'>
   <text>del</text>
  </label>
  <field name="DB_DATACOSPRE" x="77" y="68" w="25" h="4.5" pipeline="PP_STAMPA" field="DATACOSPRE" visibleRule='!EMPTY(PP_STAMPA.DATACOSPRE)'/>
  <label name="LBS_F_COSTOPRECO" x="104" y="68" w="50" h="4.5" bold="1">
   <text>Costo precedente con imballo</text>
  </label>
  <field name="DB_COSTOPRECO" x="155" y="68" w="25" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTOPRECO" format="#,0.0000" blankWhenZero="1"/>
  <field name="DB_KGRIC" x="0" y="74" w="160" h="4.5" expression="&quot;Ricarico su confezioni da Kg. &quot; + PP_STAMPA.KGRIC" visibleRule='!EMPTY(PP_STAMPA.KGRIC)'/>
  <label name="LBS_F_NOTE" x="0" y="80" w="20" h="4.5" bold="1">
   <text>Note :</text>
  </label>
 </band>
</report>
)RTM";

} // namespace vorn
