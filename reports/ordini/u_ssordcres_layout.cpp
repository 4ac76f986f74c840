// The built-in layout of the customer residual list: the same text as
// "Ordini Clienti - Residui.RTM" of the models area.
#include "reports/ordini/u_ssordcres.h"

#include "reports/ordini/layout_residui.h"

namespace vorn {

// Joins the XML pieces in a fixed order. Testa_layout_residui leaves a band open, which the short
// literal after it closes; then come the customer part, the order header with the detail band, and
// last Somme_layout_residui, because the literals here leave the report element open. Moving or
// dropping a piece unbalances the tags. Each column the bands here print is also named in the
// fields list of PP_STAMPA, so a new column has to be added in both places. Quotes inside
// expressions are written as entities because the attributes themselves are delimited by quotes.
QByteArray TFM_SSORDCRES::Layout_interno()
{
    // STR pads the keys to a fixed width, so customers 1/23 and 12/3 stay two groups; an order
    // breaks on number plus date, so the same number on another date starts a new group. In
    // DB_VALRES the zero test comes first: a gift line worth 0 prints blank, not Omaggio. With a
    // value, UM SM prints Sconto merce, OM or IM prints Omaggio, anything else the amount. Lotto,
    // Ubicazione and Colore e Taglia share the slot at x 261 and this text holds no rule choosing
    // between them, so showing two at once overprints.
    return (Testa_layout_residui(
                {.report = QStringLiteral("Ordini Clienti - Residui"),
                 .pipeline = QStringLiteral(
                     R"~( <pipeline name="PP_STAMPA" fields="MMCC,SSSS,RAG_SOC,NUMERO,DATA,SIGLA_ORD,ARTICOLO,DESC,UM,TIPO,ARRIVATO,QTAORD,QTACONS,RESIDUO,GIACENZA,IMPEGNATO,ORDINATO,VALRES,LOTTO,SALDOCLI,DE_AGG1,DE_AGG2,INDIRIZZO,CAP,LOCALITA,PROVINCIA,NOTE1,NOTE2,TELUFF,TELEFONO,TELEFAX,CELLULARE,STATUS,STATO,DATAULT,PAGAMENTO,DESCPAG,DATACON,DESTI_CONS,INDIR_CONS,CAPLO_CONS,NOTEORD,UBICAZIONE"/>
 <group name="GR_PARTNER" breakOn="STR(PP_STAMPA.MMCC,4)+STR(PP_STAMPA.SSSS,4)"/>
 <group name="GR_ORDINE" breakOn="STR(PP_STAMPA.NUMERO,6)+DTOS(PP_STAMPA.DATA)"/>
)~"),
                 .altezza = QStringLiteral("34"),
                 .lista = QStringLiteral("RESIDUO ORDINI CLIENTI"),
                 .intestazione = QStringLiteral("per codice")}) +
            QStringLiteral(R"~( </band>
)~") + Cliente_layout_residui(QStringLiteral("Recapito telefonico")) +
            QStringLiteral(R"~( <band kind="groupHeader" group="GR_ORDINE" height="25.5">
  <field name="DB_ORDINE" x="0" y="1" w="150" h="5" bold="1" expression="&quot;Ordine &quot; + LTRIM(STR(PP_STAMPA.NUMERO)) + IIF(EMPTY(PP_STAMPA.SIGLA_ORD), &quot;&quot;, &quot;/&quot; + TRIM(PP_STAMPA.SIGLA_ORD)) + &quot; del &quot; + DTOC(PP_STAMPA.DATA) + IIF(UPPER(PP_STAMPA.STATO) == &quot;E&quot;, &quot;     Stato : Evaso&quot;, IIF(UPPER(PP_STAMPA.STATO) == &quot;P&quot;, &quot;     Stato : Parzialmente Evaso&quot;, &quot;     Stato : Inserito&quot;))"/>
  <label name="LBS_DATACON" x="152" y="1" w="28" h="5">
   <text>Data Consegna :</text>
  </label>
  <field name="DB_DATACON" x="181" y="1" w="22" h="5" pipeline="PP_STAMPA" field="DATACON" blankWhenZero="1"/>
  <label name="LBS_PAGAMENTO" x="205" y="1" w="20" h="5">
   <text>Pagamento :</text>
  </label>
  <field name="DB_PAGAMENTO" x="226" y="1" w="51" h="5" expression="IIF(PP_STAMPA.PAGAMENTO == 0, &quot;&quot;, LTRIM(STR(PP_STAMPA.PAGAMENTO)) + &quot;/&quot; + TRIM(PP_STAMPA.DESCPAG))"/>
  <label name="LBS_LUOGO" x="0" y="6" w="32" h="4.5">
   <text>Luogo di consegna :</text>
  </label>
  <field name="DB_LUOGO" x="33" y="6" w="150" h="4.5" expression="TRIM(PP_STAMPA.DESTI_CONS) + &quot;  &quot; + TRIM(PP_STAMPA.INDIR_CONS) + &quot;  &quot; + TRIM(PP_STAMPA.CAPLO_CONS)"/>
  <label name="LBS_DATAULT" x="190" y="6" w="30" h="4.5">
   <text>Ultima Consegna :</text>
  </label>
  <field name="DB_DATAULT" x="221" y="6" w="22" h="4.5" pipeline="PP_STAMPA" field="DATAULT" blankWhenZero="1"/>
  <label name="LBS_NOTEORD" x="0" y="10.5" w="32" h="4.5">
   <text>Note :</text>
  </label>
  <field name="DB_NOTEORD" x="33" y="10.5" w="244" h="4.5" pipeline="PP_STAMPA" field="NOTEORD"/>
  <label name="LBS_ARTICOLO" x="0" y="15.5" w="104" h="4.5" bold="1" align="center">
   <text>ARTICOLO</text>
  </label>
  <label name="LBS_QUANTITA" x="112" y="15.5" w="62" h="4.5" bold="1" align="center">
   <text>QUANTITA'</text>
  </label>
  <label name="LBS_DATIARTICOLO" x="176" y="15.5" w="62" h="4.5" bold="1" align="center">
   <text>DATI ARTICOLO</text>
  </label>
  <label name="LBS_VALORE" x="240" y="15.5" w="20" h="4.5" bold="1" align="right">
   <text>Valore</text>
  </label>
  <label name="LBS_LOTTO" x="261" y="15.5" w="16" h="4.5" bold="1" align="right">
   <text>N° Lotto</text>
  </label>
  <label name="LBS_UBICAZIONE" x="261" y="15.5" w="16" h="4.5" bold="1" align="right">
   <text>Ubicazione</text>
  </label>
  <label name="LBS_COLTAG" x="261" y="15.5" w="16" h="4.5" bold="1" align="right">
   <text>Colore e Taglia</text>
  </label>
  <label name="LBS_CODICE" x="0" y="20" w="30" h="4.5" bold="1">
   <text>codice</text>
  </label>
  <label name="LBS_DESCRIZIONE" x="31" y="20" w="73" h="4.5" bold="1">
   <text>descrizione</text>
  </label>
  <label name="LBS_ARRIVATO" x="105" y="20" w="6" h="4.5" bold="1" align="center">
   <text>A</text>
  </label>
  <label name="LBS_ORDINATA" x="112" y="20" w="20" h="4.5" bold="1" align="right">
   <text>Ordinata</text>
  </label>
  <label name="LBS_CONSEGNATA" x="133" y="20" w="20" h="4.5" bold="1" align="right">
   <text>Consegnata</text>
  </label>
  <label name="LBS_RESIDUO" x="154" y="20" w="20" h="4.5" bold="1" align="right">
   <text>RESIDUO</text>
  </label>
  <label name="LBS_GIACENZA" x="176" y="20" w="20" h="4.5" bold="1" align="right">
   <text>Giacenza</text>
  </label>
  <label name="LBS_IMPEGNATO" x="218" y="20" w="20" h="4.5" bold="1" align="right">
   <text>Impegnato</text>
  </label>
  <label name="LBS_ORDINATO" x="197" y="20" w="20" h="4.5" bold="1" align="right">
   <text>Ordinato</text>
  </label>
  <label name="LBS_RESIDUOV" x="240" y="20" w="20" h="4.5" bold="1" align="right">
   <text>residuo</text>
  </label>
  <line name="LN_TESTA" x="0" y="25" w="277" h="0.3"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_ARTICOLO" x="0" y="0.3" w="30" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESC" x="31" y="0.3" w="73" h="4.5" pipeline="PP_STAMPA" field="DESC"/>
  <field name="DB_ARRIVATO" x="105" y="0.3" w="6" h="4.5" align="center" pipeline="PP_STAMPA" field="ARRIVATO"/>
  <field name="DB_QTAORD" x="112" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="QTAORD" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_QTACONS" x="133" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="QTACONS" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_RESIDUO" x="154" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="RESIDUO" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_GIACENZA" x="176" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="GIACENZA" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_IMPEGNATO" x="218" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="IMPEGNATO" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_ORDINATO" x="197" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="ORDINATO" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_VALRES" x="240" y="0.3" w="20" h="4.5" align="right" expression="IIF(PP_STAMPA.VALRES == 0, &quot;&quot;, IIF(UPPER(PP_STAMPA.UM) == &quot;SM&quot;, &quot;Sconto merce&quot;, IIF(UPPER(PP_STAMPA.UM) == &quot;OM&quot; .OR. UPPER(PP_STAMPA.UM) == &quot;IM&quot;, &quot;Omaggio&quot;, TRANSFORM(PP_STAMPA.VALRES, &quot;@E 999.999.999,99&quot;))))"/>
  <field name="DB_LOTTO" x="261" y="0.3" w="16" h="4.5" align="right" pipeline="PP_STAMPA" field="LOTTO" blankWhenZero="1"/>
  <field name="DB_UBICAZIONE" x="261" y="0.3" w="16" h="4.5" align="right" pipeline="PP_STAMPA" field="UBICAZIONE"/>
  <label name="LBS_COLORE" x="261" y="0.3" w="8" h="4.5" align="right">
   <text></text>
  </label>
  <label name="LBS_TAGLIA" x="269" y="0.3" w="8" h="4.5" align="right">
   <text></text>
  </label>
 </band>
)~") +
            Somme_layout_residui({.ordine = QStringLiteral("Totale"),
                                  .sigla = QStringLiteral("CLI"),
                                  .conto = QStringLiteral("Cliente"),
                                  .linea = QStringLiteral("84"),
                                  .calcolo = QStringLiteral("228")}))
        .toUtf8();
}

} // namespace vorn
