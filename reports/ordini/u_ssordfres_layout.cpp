// The built-in layout of the supplier residual list: the same text as
// "Ordini Fornitori - Residui.RTM" of the models area.
#include "reports/ordini/u_ssordfres.h"

#include "reports/ordini/layout_residui.h"

namespace vorn {

// Concatenates three pieces of report XML and encodes the result as UTF-8 in one go.
// Testa_layout_residui supplies the head and leaves its last band open, which is why the literal
// after it begins by closing a band. The literal adds the supplier heading, the order heading and
// the detail row, and Somme_layout_residui supplies what follows. The pieces are not valid XML on
// their own, so their order and the open band must be kept. The quotes inside expressions are
// written as entities because the expressions sit in XML attributes.
QByteArray TFM_SSORDFRES::Layout_interno()
{
    // GR_PARTNER pads both codes to four places, so 1/23 and 12/3 give different keys. GR_ORDINE
    // joins number and date, so order 15 of two different years forms two groups. A state other
    // than E or P, blank included, prints as Inserito. In DB_VALRES the zero test comes first: a
    // zero value prints nothing even for unit SM, a nonzero one prints Sconto merce for SM,
    // Omaggio for OM or IM, and the amount otherwise. Headings and detail fields share x and w, as
    // Ordinata and DB_QTAORD at 112 and 20, so move them together.
    return (Testa_layout_residui(
                {.report = QStringLiteral("Ordini Fornitori - Residui"),
                 .pipeline = QStringLiteral(
                     R"~( <pipeline name="PP_STAMPA" fields="MMCC,SSSS,RAG_SOC,NUMERO,DATA,SIGLA_ORD,ARTICOLO,DESC,UM,TIPO,QTAORD,QTACONS,RESIDUO,GIACENZA,IMPEGNATO,ORDINATO,VALRES,NOTE,CONSEGNA,DATAEFF,INDIRIZZO,CAP,LOCALITA,PROVINCIA,TELEFONO,TELEFAX,CELLULARE,TELRES,STATUS,RESPONSABI,STATO,DATAULT,PAGAMENTO,DESCPAG"/>
 <group name="GR_PARTNER" breakOn="STR(PP_STAMPA.MMCC,4)+STR(PP_STAMPA.SSSS,4)"/>
 <group name="GR_ORDINE" breakOn="STR(PP_STAMPA.NUMERO,6)+DTOS(PP_STAMPA.DATA)"/>
)~"),
                 .altezza = QStringLiteral("34"),
                 .lista = QStringLiteral("RESIDUO ORDINI FORNITORI"),
                 .intestazione = QStringLiteral("per codice")}) +
            QStringLiteral(R"~( </band>
 <band kind="groupHeader" group="GR_PARTNER" height="17">
  <line name="LN_FORNITORE" x="0" y="0.5" w="277" h="0.3"/>
  <field name="DB_CODICE" x="0" y="1.5" w="22" h="5" bold="1" expression="LTRIM(STR(PP_STAMPA.MMCC)) + &quot;/&quot; + LTRIM(STR(PP_STAMPA.SSSS))"/>
  <field name="DB_RAG_SOC" x="23" y="1.5" w="110" h="5" bold="1" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_INDIRIZZO" x="134" y="1.5" w="143" h="5" expression="TRIM(PP_STAMPA.INDIRIZZO) + &quot; &quot; + TRIM(PP_STAMPA.CAP) + &quot; &quot; + TRIM(PP_STAMPA.LOCALITA) + &quot; &quot; + TRIM(PP_STAMPA.PROVINCIA)"/>
  <label name="LBS_TELEFONO" x="0" y="6.5" w="32" h="4.5">
   <text>Recapito telefonico</text>
  </label>
  <field name="DB_TELEFONO" x="33" y="6.5" w="150" h="4.5" expression="TRIM(PP_STAMPA.TELEFONO) + IIF(EMPTY(PP_STAMPA.TELEFAX), &quot;&quot;, &quot; Fax &quot; + TRIM(PP_STAMPA.TELEFAX)) + IIF(EMPTY(PP_STAMPA.CELLULARE), &quot;&quot;, &quot; Cel. &quot; + TRIM(PP_STAMPA.CELLULARE)) + IIF(EMPTY(PP_STAMPA.TELRES), &quot;&quot;, &quot; Resp. &quot; + TRIM(PP_STAMPA.TELRES))"/>
  <label name="LBS_STATUS" x="190" y="6.5" w="12" h="4.5">
   <text>Status</text>
  </label>
  <field name="DB_STATUS" x="203" y="6.5" w="12" h="4.5" pipeline="PP_STAMPA" field="STATUS"/>
  <label name="LBS_RESPONSABI" x="0" y="11" w="32" h="4.5">
   <text>Responsabile</text>
  </label>
  <field name="DB_RESPONSABI" x="33" y="11" w="150" h="4.5" pipeline="PP_STAMPA" field="RESPONSABI"/>
 </band>
 <band kind="groupHeader" group="GR_ORDINE" height="21">
  <field name="DB_ORDINE" x="0" y="1" w="150" h="5" bold="1" expression="&quot;Ordine &quot; + LTRIM(STR(PP_STAMPA.NUMERO)) + IIF(EMPTY(PP_STAMPA.SIGLA_ORD), &quot;&quot;, &quot;/&quot; + TRIM(PP_STAMPA.SIGLA_ORD)) + &quot; del &quot; + DTOC(PP_STAMPA.DATA) + IIF(UPPER(PP_STAMPA.STATO) == &quot;E&quot;, &quot;     Stato : Evaso&quot;, IIF(UPPER(PP_STAMPA.STATO) == &quot;P&quot;, &quot;     Stato : Parzialmente Evaso&quot;, &quot;     Stato : Inserito&quot;))"/>
  <label name="LBS_DATAULT" x="152" y="1" w="28" h="5">
   <text>Ultima Consegna :</text>
  </label>
  <field name="DB_DATAULT" x="181" y="1" w="22" h="5" pipeline="PP_STAMPA" field="DATAULT" blankWhenZero="1"/>
  <label name="LBS_DATAEFF" x="205" y="1" w="36" h="5">
   <text>Data Con. Effettiva :</text>
  </label>
  <field name="DB_DATAEFF" x="242" y="1" w="22" h="5" pipeline="PP_STAMPA" field="DATAEFF" blankWhenZero="1"/>
  <label name="LBS_PAGAMENTO" x="0" y="6" w="20" h="4.5">
   <text>Pagamento :</text>
  </label>
  <field name="DB_PAGAMENTO" x="21" y="6" w="150" h="4.5" expression="IIF(PP_STAMPA.PAGAMENTO == 0, &quot;&quot;, LTRIM(STR(PP_STAMPA.PAGAMENTO)) + &quot;/&quot; + TRIM(PP_STAMPA.DESCPAG))"/>
  <label name="LBS_ARTICOLO" x="0" y="11" w="110" h="4.5" bold="1" align="center">
   <text>ARTICOLO</text>
  </label>
  <label name="LBS_QUANTITA" x="112" y="11" w="62" h="4.5" bold="1" align="center">
   <text>QUANTITA'</text>
  </label>
  <label name="LBS_DATIARTICOLO" x="176" y="11" w="62" h="4.5" bold="1" align="center">
   <text>DATI ARTICOLO</text>
  </label>
  <label name="LBS_VALORE" x="240" y="11" w="22" h="4.5" bold="1" align="right">
   <text>Valore</text>
  </label>
  <label name="LBS_DATA" x="263" y="11" w="14" h="4.5" bold="1" align="right">
   <text>Data</text>
  </label>
  <label name="LBS_CODICE" x="0" y="15.5" w="30" h="4.5" bold="1">
   <text>codice</text>
  </label>
  <label name="LBS_DESCRIZIONE" x="31" y="15.5" w="80" h="4.5" bold="1">
   <text>descrizione</text>
  </label>
  <label name="LBS_ORDINATA" x="112" y="15.5" w="20" h="4.5" bold="1" align="right">
   <text>Ordinata</text>
  </label>
  <label name="LBS_CONSEGNATA" x="133" y="15.5" w="20" h="4.5" bold="1" align="right">
   <text>Consegnata</text>
  </label>
  <label name="LBS_RESIDUO" x="154" y="15.5" w="20" h="4.5" bold="1" align="right">
   <text>RESIDUO</text>
  </label>
  <label name="LBS_GIACENZA" x="176" y="15.5" w="20" h="4.5" bold="1" align="right">
   <text>Giacenza</text>
  </label>
  <label name="LBS_ORDINATO" x="197" y="15.5" w="20" h="4.5" bold="1" align="right">
   <text>Ordinato</text>
  </label>
  <label name="LBS_IMPEGNATO" x="218" y="15.5" w="20" h="4.5" bold="1" align="right">
   <text>Impegnato</text>
  </label>
  <label name="LBS_RESIDUOV" x="240" y="15.5" w="22" h="4.5" bold="1" align="right">
   <text>residuo</text>
  </label>
  <label name="LBS_CONSEGNA" x="263" y="15.5" w="14" h="4.5" bold="1" align="right">
   <text>consegna</text>
  </label>
  <line name="LN_TESTA" x="0" y="20.5" w="277" h="0.3"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_ARTICOLO" x="0" y="0.3" w="30" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESC" x="31" y="0.3" w="80" h="4.5" pipeline="PP_STAMPA" field="DESC"/>
  <field name="DB_QTAORD" x="112" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="QTAORD" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_QTACONS" x="133" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="QTACONS" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_RESIDUO" x="154" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="RESIDUO" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_GIACENZA" x="176" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="GIACENZA" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_ORDINATO" x="197" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="ORDINATO" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_IMPEGNATO" x="218" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="IMPEGNATO" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_VALRES" x="240" y="0.3" w="22" h="4.5" align="right" expression="IIF(PP_STAMPA.VALRES == 0, &quot;&quot;, IIF(UPPER(PP_STAMPA.UM) == &quot;SM&quot;, &quot;Sconto merce&quot;, IIF(UPPER(PP_STAMPA.UM) == &quot;OM&quot; .OR. UPPER(PP_STAMPA.UM) == &quot;IM&quot;, &quot;Omaggio&quot;, TRANSFORM(PP_STAMPA.VALRES, &quot;@E 999.999.999,99&quot;))))"/>
 </band>
)~") +
            Somme_layout_residui({.ordine = QStringLiteral("Totale"),
                                  .sigla = QStringLiteral("FOR"),
                                  .conto = QStringLiteral("Fornitore"),
                                  .linea = QStringLiteral("86"),
                                  .calcolo = QStringLiteral("230")}))
        .toUtf8();
}

} // namespace vorn
