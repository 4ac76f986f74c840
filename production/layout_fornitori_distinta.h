/*
 * Builds two report definitions as XML text at compile time, each by joining its own bands with
 * the shared company, heading and supplier pieces. Both read their rows from PP_STAMPA and the
 * company block from PP_DITTA. The order of the pieces is the order of the finished XML: page and
 * groups first, then page header, supplier header, detail and supplier footer. The supplier footer
 * piece also closes the report element, so it has to stay last. Each joined array is then exposed
 * as a plain C string pointer.
 */
#pragma once
// The built-in layouts of the weight-in-formula and delivery-times reports:
// grouped by the usual supplier when the report's tag is 3 (the templates in
// the models area replace them). A repeated code or description prints only
// on the first row of its run (the weight report heads each raw material's run
// with them, the same printed page).

#include "production/layout_pezzi.h"

namespace vorn {

// The supplier pieces read MMCC_FORAB, SSSS_FORAB and RAG_SOC, so these stay in the field list
// though no band written here prints them. With tag 3 the break key is padded text: 12, 345 and
// Rossi give two blanks, 12, one blank, 345, ROSSI. With another tag the key is a constant and the
// supplier never breaks. GR_MATERIA breaks on CODICECOM, so rows must arrive with equal codes
// together or a material is headed twice. Columns must end within 277, the 297 page side less two
// margins of 10; PESO ends at 250 + 27 = 277.
inline constexpr auto kTesto_peso_materie =
    pezzi_layout::Unisci(R"RTM(<?xml version="1.0"?>
<report version="1" title="DISTINTA BASE - % PESO MATERIE PRIME" pipeline="PP_STAMPA">
)RTM",
                         pezzi_layout::kPagina_ditta, pezzi_layout::kGruppo_fornitore,
                         R"RTM( <group name="GR_MATERIA" breakOn="PP_STAMPA.CODICECOM"/>
 <pipeline name="PP_STAMPA" fields="CODICECOM,DESCCOM,CODICEPRO,DESCART,PESO,MMCC_FORAB,SSSS_FORAB,RAG_SOC"/>
 <band kind="pageHeader" height="44">
)RTM",
                         pezzi_layout::kCampi_ditta,
                         R"RTM(  <label name="LBS_TITOLO" x="0" y="16" w="277" h="6" size="12" bold="1" align="center">
   <text>DISTINTA BASE - % PESO MATERIE PRIME</text>
  </label>
)RTM",
                         pezzi_layout::kRighe_intestazione,
                         R"RTM(  <label name="LBS_CODICECOM" x="0" y="38" w="35" h="4.5" bold="1">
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
)RTM",
                         pezzi_layout::kTestata_fornitore,
                         R"RTM( <band kind="groupHeader" height="5" group="GR_MATERIA">
  <field name="DB_CODICECOM" x="0" y="0.5" w="35" h="4.5" pipeline="PP_STAMPA" field="CODICECOM"/>
  <field name="DB_DESCCOM" x="36" y="0.5" w="85" h="4.5" pipeline="PP_STAMPA" field="DESCCOM"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_CODICEPRO" x="122" y="0.5" w="35" h="4.5" pipeline="PP_STAMPA" field="CODICEPRO"/>
  <field name="DB_DESCART" x="158" y="0.5" w="90" h="4.5" pipeline="PP_STAMPA" field="DESCART"/>
  <field name="DB_PESO" x="250" y="0.5" w="27" h="4.5" align="right" pipeline="PP_STAMPA" field="PESO" format="#0.000" blankWhenZero="1"/>
 </band>
)RTM",
                         pezzi_layout::kPiede_fornitore);
// Points into the joined array, which has static storage, so the pointer stays valid for the whole
// program. It can be read as a C string because Unisci drops the NUL of each piece and leaves a
// single one at the end: pieces of 4 and 3 chars, NULs included, give 4 + 3 - 2 + 1 = 6.
inline constexpr const char *kLayout_peso_materie = kTesto_peso_materie.data();

// GR_DESC and GR_CODICE have no bands; they exist for the firstOfGroup attributes, which blank a
// repeated value. Two neighbouring codes with one description print both codes but the description
// once. Column titles take two lines: the upper one at y 33.5 spans a value and date pair, so
// Costo Ultimo runs from 137 to 184, where its date column (164 + 20) ends. Moving a column means
// moving its lower title, its upper title and its detail field together. Costs keep four decimals,
// and a zero cost prints as blank rather than 0.0000.
inline constexpr auto kTesto_tempi_consegna = pezzi_layout::Unisci(
    R"RTM(<?xml version="1.0"?>
<report version="1" title="DISTINTA BASE - TEMPI MEDI DI CONSEGNA" pipeline="PP_STAMPA">
)RTM",
    pezzi_layout::kPagina_ditta, pezzi_layout::kGruppo_fornitore,
    R"RTM( <group name="GR_DESC" breakOn="PP_STAMPA.DESC"/>
 <group name="GR_CODICE" breakOn="PP_STAMPA.CODICE"/>
 <pipeline name="PP_STAMPA" fields="CODICE,DESC,TEMPIMEDI,COSTO_ULT,DATA_U_COS,COSTO_ORD,DATA_C_ORD,COSTO_OLD,DATA_C_OLD,MMCC_FORAB,SSSS_FORAB,RAG_SOC"/>
 <band kind="pageHeader" height="44">
)RTM",
    pezzi_layout::kCampi_ditta,
    R"RTM(  <label name="LBS_TITOLO" x="0" y="16" w="277" h="6" size="12" bold="1" align="center">
   <text>DISTINTA BASE - TEMPI MEDI DI CONSEGNA</text>
  </label>
)RTM",
    pezzi_layout::kRighe_intestazione,
    R"RTM(  <label name="LBS_CODICE" x="0" y="38" w="32" h="4.5" bold="1">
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
)RTM",
    pezzi_layout::kTestata_fornitore,
    R"RTM( <band kind="detail" height="5">
  <field name="DB_CODICE" x="0" y="0.5" w="32" h="4.5" pipeline="PP_STAMPA" field="CODICE" firstOfGroup="GR_CODICE"/>
  <field name="DB_DESC" x="33" y="0.5" w="80" h="4.5" pipeline="PP_STAMPA" field="DESC" firstOfGroup="GR_DESC"/>
  <field name="DB_TEMPIMEDI" x="114" y="0.5" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="TEMPIMEDI" format="#0" blankWhenZero="1"/>
  <field name="DB_COSTO_ULT" x="137" y="0.5" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTO_ULT" format="#,0.0000" blankWhenZero="1"/>
  <field name="DB_DATA_U_COS" x="164" y="0.5" w="20" h="4.5" pipeline="PP_STAMPA" field="DATA_U_COS" blankWhenZero="1"/>
  <field name="DB_COSTO_ORD" x="185" y="0.5" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTO_ORD" format="#,0.0000" blankWhenZero="1"/>
  <field name="DB_DATA_C_ORD" x="212" y="0.5" w="20" h="4.5" pipeline="PP_STAMPA" field="DATA_C_ORD" blankWhenZero="1"/>
  <field name="DB_COSTO_OLD" x="233" y="0.5" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="COSTO_OLD" format="#,0.0000" blankWhenZero="1"/>
  <field name="DB_DATA_C_OLD" x="258" y="0.5" w="19" h="4.5" pipeline="PP_STAMPA" field="DATA_C_OLD" blankWhenZero="1"/>
 </band>
)RTM",
    pezzi_layout::kPiede_fornitore);
// The same kind of pointer as kLayout_peso_materie, with the same lifetime. Changes to the layout
// go in kTesto_tempi_consegna, and this name follows them.
inline constexpr const char *kLayout_tempi_consegna = kTesto_tempi_consegna.data();

} // namespace vorn
