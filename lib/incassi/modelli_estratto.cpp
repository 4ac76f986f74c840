/*
 * Gives a report its layout by title, trying the models area first and a table compiled into the
 * program second. The table holds whole XML documents for two customer statements and two payment
 * reminders. Each one reads the company's heading from the pipeline PP_DITTA and its rows from
 * PP_STAMPA, and lists in the pipeline's fields attribute the fields its bands print. The lookup
 * walks that table only after both file names have failed, so a layout found in the models area
 * takes the place of the built-in one with the same title. The result tells the caller which of
 * the two sources was used.
 */
#include "lib/incassi/modelli_estratto.h"

#include "lib/stampa/modelli_report.h"
#include "platform/report/report.h"

namespace vorn {

namespace {

// The shipped templates of models/, kept for an installation that lacks them.
struct Modello_incorporato
{
    // Both point to string literals, which live as long as the program, so nothing here is owned
    // or freed. The first is the lookup key, compared whole and written without an extension. The
    // second is a complete UTF-8 document ending at its NUL. The reminder letter holds characters
    // outside ASCII, the euro and degree signs, so this source must stay in UTF-8 to agree with
    // the encoding the XML declares. Expressions sit inside XML attributes, so their quotes and
    // comparison signs must stay escaped as entities: a bare quote would end the attribute and
    // make the document malformed.
    const char *nome, *xml;
};
// Positions follow the page less its margins: the landscape list has 297 - 10 - 10 = 277 across,
// and its last column ends at 218 + 59 = 277; the reminders have 210 - 15 - 15 = 180. A wider
// column must take its room from the others. The customer break joins two numbers of four
// characters each, so accounts 1/23 and 12/3 give different keys. Totals in a group footer name
// GR_CLIENTE as their reset and start again for each customer, while the list's totals have no
// reset and run to the summary. The letter's detail band is 230 high on a usable 267, so a page
// holds one row.
const Modello_incorporato kModelli_estratto[] = {
    {"Documenti - Estratto conto clienti",
     R"XML(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Documenti - Estratto conto clienti" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="0" top="0" right="0" bottom="0"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA,DI_CODFISC"/>
 <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA,MMCC,SSSS,TIPO_CAUSA,TGEN,INCASSO,SALDO,RAG_SOC,INDIRIZZO,LOCALITA,CAP,PROVINCIA,DE_AGG1,DE_AGG2,TELEFONO,TELUFF,CELLULARE,TELEFAX,ASCADERE,DATAPA,SALDOTOT,EMAILEC,EMAILFT,EMAIL,COD_FISCAL,COD_PARTIV"/>
 <group name="GR_CLIENTE" breakOn="STR(PP_STAMPA.MMCC,4)+STR(PP_STAMPA.SSSS,4)" newPage="1" resetPageNo="1"/>
 <band kind="pageHeader" height="30">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="140" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="140" h="4.5" expression="TRIM(PP_DITTA.DI_INDIRIZ) + &quot; &quot; + TRIM(PP_DITTA.DI_CAPCITT)"/>
  <field name="DB_DI_FISCALE" x="0" y="10.5" w="140" h="4.5" expression="IIF(!EMPTY(PP_DITTA.DI_PARTITA) .AND. TRIM(PP_DITTA.DI_PARTITA) == TRIM(PP_DITTA.DI_CODFISC), &quot;P.Iva e Cod.Fiscale &quot; + TRIM(PP_DITTA.DI_PARTITA), IIF(!EMPTY(PP_DITTA.DI_PARTITA), &quot;P.Iva &quot; + TRIM(PP_DITTA.DI_PARTITA) + IIF(!EMPTY(PP_DITTA.DI_CODFISC), &quot; - Cod.Fiscale &quot; + TRIM(PP_DITTA.DI_CODFISC), &quot;&quot;), IIF(!EMPTY(PP_DITTA.DI_CODFISC), &quot;Cod.Fiscale &quot; + TRIM(PP_DITTA.DI_CODFISC), &quot;&quot;)))"/>
  <sysvar name="SV_PAGINA" x="154" y="0" w="40" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_TITOLO" x="0" y="18" w="194" h="7" size="12" bold="1" align="center">
   <text>ESTRATTO CONTO AL </text>
  </label>
  <label name="LBS_DATAELAB" x="154" y="5" w="40" h="5" align="right" visible="0">
   <text></text>
  </label>
 </band>
 <band kind="groupHeader" group="GR_CLIENTE" height="52">
  <label name="LBS_RIFERIMENTI" x="0" y="0" w="90" h="5" bold="1">
   <text>Riferimenti</text>
  </label>
  <field name="DB_CODICE" x="0" y="5" w="95" h="4.5" expression="&quot;Codice : &quot; + LTRIM(STR(PP_STAMPA.MMCC)) + &quot;/&quot; + LTRIM(STR(PP_STAMPA.SSSS)) + &quot;  - &quot; + IIF(!EMPTY(PP_STAMPA.COD_PARTIV) .AND. TRIM(PP_STAMPA.COD_PARTIV) == TRIM(PP_STAMPA.COD_FISCAL), &quot;P.Iva e Cod.Fiscale &quot; + TRIM(PP_STAMPA.COD_PARTIV), IIF(!EMPTY(PP_STAMPA.COD_PARTIV), &quot;P.Iva &quot; + TRIM(PP_STAMPA.COD_PARTIV) + IIF(!EMPTY(PP_STAMPA.COD_FISCAL), &quot; - Cod.Fiscale &quot; + TRIM(PP_STAMPA.COD_FISCAL), &quot;&quot;), IIF(!EMPTY(PP_STAMPA.COD_FISCAL), &quot;Cod.Fiscale &quot; + TRIM(PP_STAMPA.COD_FISCAL), &quot;&quot;)))"/>
  <field name="DB_TELEFONO" x="0" y="9.5" w="95" h="4.5" expression="IIF(EMPTY(PP_STAMPA.TELEFONO), &quot;&quot;, &quot;Telefono : &quot; + TRIM(PP_STAMPA.TELEFONO))"/>
  <field name="DB_TELUFF" x="0" y="14" w="95" h="4.5" expression="IIF(EMPTY(PP_STAMPA.TELUFF), &quot;&quot;, &quot;Telefono Ufficio : &quot; + TRIM(PP_STAMPA.TELUFF))"/>
  <field name="DB_CELLULARE" x="0" y="18.5" w="95" h="4.5" expression="IIF(EMPTY(PP_STAMPA.CELLULARE), &quot;&quot;, &quot;Cellulare : &quot; + TRIM(PP_STAMPA.CELLULARE))"/>
  <field name="DB_TELEFAX" x="0" y="23" w="95" h="4.5" expression="IIF(EMPTY(PP_STAMPA.TELEFAX), &quot;&quot;, &quot;Fax : &quot; + TRIM(PP_STAMPA.TELEFAX))"/>
  <field name="DB_EMAIL" x="0" y="27.5" w="95" h="4.5" expression="IIF(!EMPTY(PP_STAMPA.EMAILEC), &quot;Email : &quot; + TRIM(PP_STAMPA.EMAILEC), IIF(!EMPTY(PP_STAMPA.EMAILFT), &quot;Email : &quot; + TRIM(PP_STAMPA.EMAILFT), IIF(!EMPTY(PP_STAMPA.EMAIL), &quot;Email : &quot; + TRIM(PP_STAMPA.EMAIL), &quot;&quot;)))"/>
  <label name="LBS_SPETTLE" x="110" y="0" w="84" h="5" bold="1">
   <text>Spett.le</text>
  </label>
  <field name="DB_RAG_SOC" x="110" y="5" w="84" h="5" bold="1" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_DE_AGG1" x="110" y="10" w="84" h="4.5" pipeline="PP_STAMPA" field="DE_AGG1"/>
  <field name="DB_DE_AGG2" x="110" y="14.5" w="84" h="4.5" pipeline="PP_STAMPA" field="DE_AGG2"/>
  <field name="DB_INDIRIZZO" x="110" y="19" w="84" h="4.5" pipeline="PP_STAMPA" field="INDIRIZZO"/>
  <field name="DB_LOCALITA" x="110" y="23.5" w="84" h="4.5" expression="TRIM(TRIM(PP_STAMPA.CAP) + &quot; &quot; + TRIM(PP_STAMPA.LOCALITA) + IIF(EMPTY(PP_STAMPA.PROVINCIA), &quot;&quot;, &quot; (&quot; + TRIM(PP_STAMPA.PROVINCIA) + &quot;)&quot;))"/>
  <label name="LBS_DOCUMENTO" x="0" y="36" w="62" h="4.5" bold="1" align="center">
   <text>DOCUMENTO</text>
  </label>
  <label name="LBS_TOTALE" x="63" y="36" w="72" h="4.5" bold="1" align="center">
   <text>TOTALE</text>
  </label>
  <label name="LBS_ASCADERE" x="136" y="36" w="40" h="4.5" bold="1" align="center">
   <text>TOTALE A SCADERE</text>
  </label>
  <label name="LBS_COL_1" x="0" y="41" w="14" h="4.5" bold="1" align="right">
   <text>numero</text>
  </label>
  <label name="LBS_COL_2" x="16" y="41" w="20" h="4.5" bold="1">
   <text>data</text>
  </label>
  <label name="LBS_COL_3" x="37" y="41" w="12" h="4.5" bold="1">
   <text>sigla</text>
  </label>
  <label name="LBS_COL_4" x="50" y="41" w="12" h="4.5" bold="1">
   <text>tipo</text>
  </label>
  <label name="LBS_COL_5" x="63" y="41" w="24" h="4.5" bold="1" align="right">
   <text>documento</text>
  </label>
  <label name="LBS_COL_6" x="87" y="41" w="24" h="4.5" bold="1" align="right">
   <text>pagato/storno</text>
  </label>
  <label name="LBS_COL_7" x="111" y="41" w="24" h="4.5" bold="1" align="right">
   <text>differenza</text>
  </label>
  <label name="LBS_COL_8" x="136" y="41" w="18" h="4.5" bold="1">
   <text>in data</text>
  </label>
  <label name="LBS_COL_9" x="154" y="41" w="22" h="4.5" bold="1" align="right">
   <text>importo</text>
  </label>
  <label name="LBS_COL_10" x="176" y="41" w="18" h="4.5" bold="1" align="right">
   <text>SALDO</text>
  </label>
  <line name="LN_TESTA" x="0" y="46.5" w="194" h="0.3"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_NUMERO" x="0" y="0.3" w="14" h="4.5" align="right" pipeline="PP_STAMPA" field="NUMERO" format="@ZE 999999"/>
  <field name="DB_DATA" x="16" y="0.3" w="20" h="4.5" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_SIGLA" x="37" y="0.3" w="12" h="4.5" expression="LOWER(TRIM(PP_STAMPA.SIGLA))"/>
  <field name="DB_TIPO" x="50" y="0.3" w="12" h="4.5" expression="IIF(PP_STAMPA.TGEN &gt; 0, &quot;FT&quot;, IIF(PP_STAMPA.TGEN &lt; 0, &quot;NC&quot;, &quot;&quot;))"/>
  <field name="DB_TGEN" x="63" y="0.3" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00"/>
  <field name="DB_INCASSO" x="87" y="0.3" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="INCASSO" format="#,0.00"/>
  <field name="DB_SALDO" x="111" y="0.3" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="SALDO" format="#,0.00"/>
  <field name="DB_DATAPA" x="136" y="0.3" w="18" h="4.5" expression="IIF(EMPTY(PP_STAMPA.DATAPA), &quot;&quot;, DTOC(PP_STAMPA.DATAPA))"/>
  <field name="DB_ASCADERE" x="154" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="ASCADERE" format="#,0.00"/>
  <field name="DB_SALDOTOT" x="176" y="0.3" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="SALDOTOT" format="#,0.00"/>
 </band>
 <band kind="groupFooter" group="GR_CLIENTE" height="22">
  <line name="LN_TOTALE" x="0" y="0.5" w="194" h="0.3"/>
  <label name="LBS_TOTALI" x="37" y="1.5" w="25" h="5" bold="1">
   <text>Totale </text>
  </label>
  <calc name="CL_TGEN" x="63" y="1.5" w="24" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00" calc="sum" reset="GR_CLIENTE"/>
  <calc name="CL_INCASSO" x="87" y="1.5" w="24" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="INCASSO" format="#,0.00" calc="sum" reset="GR_CLIENTE"/>
  <calc name="CL_SALDO" x="111" y="1.5" w="24" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="SALDO" format="#,0.00" calc="sum" reset="GR_CLIENTE"/>
  <calc name="CL_ASCADERE" x="154" y="1.5" w="22" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="ASCADERE" format="#,0.00" calc="sum" reset="GR_CLIENTE"/>
  <calc name="CL_SALDOTOT" x="176" y="1.5" w="18" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="SALDOTOT" format="#,0.00" calc="sum" reset="GR_CLIENTE"/>
  <label name="LBS_GENTILE" x="0" y="9" w="194" h="10" wordWrap="1">
   <text>Gentile Cliente, Vi preghiamo di controllare l'esattezza dei dati riportati e di provvedere al pagamento dell'eventuale saldo.</text>
  </label>
 </band>
 <band kind="pageFooter" height="12">
  <label name="LBS_SALUTI" x="120" y="0" w="74" h="5" align="center">
   <text>Distinti saluti</text>
  </label>
  <field name="DB_DI_RAGIONE2" x="120" y="5" w="74" h="5" align="center" pipeline="PP_DITTA" field="DI_RAGIONE"/>
 </band>
</report>
)XML"},
    {"Documenti - Estratto conto clienti lista",
     R"XML(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Documenti - Estratto conto clienti lista" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="MMCC,SSSS,RAG_SOC,ANNO,TGEN,INCASSO,SALDO,EMAILSEL,TELEFONO,TELUFF,CELLULARE,TELEFAX"/>
 <band kind="pageHeader" height="38">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="150" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="150" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="150" h="4.5" expression="&quot;P.IVA &quot; + PP_DITTA.DI_PARTITA"/>
  <label name="LBS_DATAELAB1" x="217" y="0" w="60" h="5" align="right">
   <text></text>
  </label>
  <sysvar name="SV_PAGINA" x="217" y="5" w="60" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_TITOLO" x="0" y="21" w="277" h="7" size="12" bold="1" align="center">
   <text>ESTRATTO CONTO CLIENTI - LISTA</text>
  </label>
  <label name="LBS_PERIODO" x="0" y="27.5" w="277" h="4.5" align="center">
   <text></text>
  </label>
  <label name="LBS_COL_1" x="0" y="33" w="9" h="4.5" bold="1" align="right">
   <text>mmcc</text>
  </label>
  <label name="LBS_COL_2" x="10" y="33" w="9" h="4.5" bold="1" align="right">
   <text>ssss</text>
  </label>
  <label name="LBS_COL_3" x="21" y="33" w="60" h="4.5" bold="1">
   <text>ragione sociale</text>
  </label>
  <label name="LBS_COL_4" x="82" y="33" w="10" h="4.5" bold="1">
   <text>anno</text>
  </label>
  <label name="LBS_COL_5" x="93" y="33" w="24" h="4.5" bold="1" align="right">
   <text>documenti</text>
  </label>
  <label name="LBS_COL_6" x="118" y="33" w="24" h="4.5" bold="1" align="right">
   <text>pagato/storno</text>
  </label>
  <label name="LBS_COL_7" x="143" y="33" w="24" h="4.5" bold="1" align="right">
   <text>differenza</text>
  </label>
  <label name="LBS_COL_8" x="169" y="33" w="48" h="4.5" bold="1">
   <text>email</text>
  </label>
  <label name="LBS_COL_9" x="218" y="33" w="59" h="4.5" bold="1">
   <text>telefoni</text>
  </label>
 </band>
 <band kind="detail" height="5">
  <field name="DB_MMCC" x="0" y="0.3" w="9" h="4.5" align="right" pipeline="PP_STAMPA" field="MMCC" format="@ZE 9999"/>
  <field name="DB_SSSS" x="10" y="0.3" w="9" h="4.5" align="right" pipeline="PP_STAMPA" field="SSSS" format="@ZE 9999"/>
  <field name="DB_RAG_SOC" x="21" y="0.3" w="60" h="4.5" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_ANNO" x="82" y="0.3" w="10" h="4.5" pipeline="PP_STAMPA" field="ANNO" format="@ZE 9999"/>
  <field name="DB_TGEN" x="93" y="0.3" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00"/>
  <field name="DB_INCASSO" x="118" y="0.3" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="INCASSO" format="#,0.00"/>
  <field name="DB_SALDO" x="143" y="0.3" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="SALDO" format="#,0.00"/>
  <field name="DB_EMAILSEL" x="169" y="0.3" w="48" h="4.5" pipeline="PP_STAMPA" field="EMAILSEL"/>
  <field name="DB_TELEFONI" x="218" y="0.3" w="59" h="4.5" expression="TRIM(TRIM(PP_STAMPA.TELEFONO) + &quot; &quot; + TRIM(PP_STAMPA.TELUFF) + &quot; &quot; + TRIM(PP_STAMPA.CELLULARE) + &quot; &quot; + TRIM(PP_STAMPA.TELEFAX))"/>
 </band>
 <band kind="summary" height="8">
  <line name="LN_TOTALE" x="0" y="0.5" w="277" h="0.3"/>
  <label name="LBS_TOTALE" x="21" y="2" w="60" h="5" bold="1">
   <text>Totale</text>
  </label>
  <calc name="CL_TGEN" x="93" y="2" w="24" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00" calc="sum"/>
  <calc name="CL_INCASSO" x="118" y="2" w="24" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="INCASSO" format="#,0.00" calc="sum"/>
  <calc name="CL_SALDO" x="143" y="2" w="24" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="SALDO" format="#,0.00" calc="sum"/>
 </band>
</report>
)XML"},
    {"Clienti - Lettere di Sollecito Pagamenti",
     R"XML(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Clienti - Lettere di Sollecito Pagamenti" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="15" top="15" right="15" bottom="15"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA,DI_CODFISC"/>
 <pipeline name="PP_STAMPA" fields="MMCC,SSSS,RAG_SOC,INDIRIZZO,CAP,LOCALITA,PROVINCIA,DE_AGG1,DE_AGG2,NUMERO,DATA,T_FATTURA,SCADENZA,T_RATA,INCASSO,N_RATA,GIORNI,TESTOSTA"/>
 <band kind="detail" height="230">
  <label name="LBS_SPETTLE" x="100" y="20" w="80" h="5">
   <text>Spett.le</text>
  </label>
  <field name="DB_RAG_SOC" x="100" y="26" w="80" h="5" bold="1" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_DE_AGG1" x="100" y="31" w="80" h="5" pipeline="PP_STAMPA" field="DE_AGG1"/>
  <field name="DB_INDIRIZZO" x="100" y="36" w="80" h="5" pipeline="PP_STAMPA" field="INDIRIZZO"/>
  <field name="DB_LOCALITA" x="100" y="41" w="80" h="5" expression="TRIM(TRIM(PP_STAMPA.CAP) + &quot; &quot; + TRIM(PP_STAMPA.LOCALITA) + IIF(EMPTY(PP_STAMPA.PROVINCIA), &quot;&quot;, &quot; (&quot; + TRIM(PP_STAMPA.PROVINCIA) + &quot;)&quot;))"/>
  <label name="LBS_OGGETTO" x="0" y="60" w="20" h="5" bold="1">
   <text>Oggetto :</text>
  </label>
  <label name="LBS_OGGETTO2" x="21" y="60" w="100" h="5" bold="1">
   <text>Sollecito di Pagamento</text>
  </label>
  <memo name="LBS_TESTO" x="0" y="70" w="180" h="40" visible="0">
   <text>Vi comunichiamo che ci risulta impagata la Scadenza del [SCADENZA] di €. [IMPORTO], relativa alla Fattura n° [NUMERO] del [DATA].

Sicuro che darete celermente seguito alla presente, Vi informiamo che eventuali ordini non potranno essere evasi se non in contrassegno, in aggiunta all'importo dovuto.</text>
  </memo>
  <memo name="LBS_TESTOSTA" x="0" y="70" w="180" h="40" pipeline="PP_STAMPA" field="TESTOSTA"/>
  <label name="LBS_LUOGO" x="0" y="120" w="20" h="5">
   <text>Roma li</text>
  </label>
  <sysvar name="SV_DATA" x="21" y="120" w="30" h="5">
   <text>date</text>
  </sysvar>
  <field name="DB_DI_RAGIONE" x="100" y="135" w="80" h="5" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <label name="LBS_BONIFICO" x="0" y="155" w="60" h="5" bold="1">
   <text>Estremi per il Bonifico :</text>
  </label>
  <label name="LBS_TRATTINI" x="0" y="160" w="180" h="5">
   <text>----------------------------------------------------------------------------------------------------</text>
  </label>
 </band>
</report>
)XML"},
    {"Clienti - Estratto Sollecito Pagamenti",
     R"XML(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Clienti - Estratto Sollecito Pagamenti" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="15" top="12" right="15" bottom="12"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA,DI_CODFISC"/>
 <pipeline name="PP_STAMPA" fields="MMCC,SSSS,RAG_SOC,INDIRIZZO,CAP,LOCALITA,PROVINCIA,DE_AGG1,DE_AGG2,NUMERO,DATA,T_FATTURA,SCADENZA,T_RATA,INCASSO,N_RATA,GIORNI"/>
 <group name="GR_CLIENTE" breakOn="STR(PP_STAMPA.MMCC,4)+STR(PP_STAMPA.SSSS,4)" newPage="1" resetPageNo="1"/>
 <band kind="pageHeader" height="28">
  <label name="LBS_TITOLO" x="0" y="0" w="180" h="7" size="12" bold="1" align="center">
   <text>Sollecito di Pagamento</text>
  </label>
  <field name="DB_DI_RAGIONE" x="0" y="8" w="120" h="5" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="13" w="120" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="17.5" w="120" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_FISCALE" x="0" y="22" w="120" h="4.5" expression="&quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA) + &quot;  Cod.Fisc. &quot; + TRIM(PP_DITTA.DI_CODFISC)"/>
 </band>
 <band kind="groupHeader" group="GR_CLIENTE" height="62">
  <label name="LBS_SPETTLE" x="100" y="2" w="80" h="5">
   <text>Spett.le</text>
  </label>
  <field name="DB_RAG_SOC" x="100" y="7" w="80" h="5" bold="1" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_DE_AGG1" x="100" y="12" w="80" h="4.5" pipeline="PP_STAMPA" field="DE_AGG1"/>
  <field name="DB_INDIRIZZO" x="100" y="16.5" w="80" h="4.5" pipeline="PP_STAMPA" field="INDIRIZZO"/>
  <field name="DB_LOCALITA" x="100" y="21" w="80" h="4.5" expression="TRIM(TRIM(PP_STAMPA.CAP) + &quot; &quot; + TRIM(PP_STAMPA.LOCALITA) + IIF(EMPTY(PP_STAMPA.PROVINCIA), &quot;&quot;, &quot; (&quot; + TRIM(PP_STAMPA.PROVINCIA) + &quot;)&quot;))"/>
  <field name="DB_DE_AGG2" x="100" y="25.5" w="80" h="4.5" pipeline="PP_STAMPA" field="DE_AGG2"/>
  <label name="LBS_OGGETTO" x="0" y="33" w="20" h="5" bold="1">
   <text>Oggetto :</text>
  </label>
  <label name="LBS_LUOGO" x="120" y="33" w="20" h="5">
   <text>Roma li,</text>
  </label>
  <sysvar name="SV_DATA" x="141" y="33" w="39" h="5">
   <text>date</text>
  </sysvar>
  <label name="LBS_COMUNICHIAMO" x="0" y="41" w="180" h="5">
   <text>Vi comunichiamo che ci risultano impagate le seguenti Scadenze :</text>
  </label>
  <label name="LBS_RIFERIMENTO" x="0" y="49" w="50" h="4.5" bold="1" align="center">
   <text>Riferimento Fattura</text>
  </label>
  <label name="LBS_COL_1" x="0" y="54" w="20" h="4.5" bold="1" align="right">
   <text>Numero</text>
  </label>
  <label name="LBS_COL_2" x="25" y="54" w="25" h="4.5" bold="1">
   <text>Data</text>
  </label>
  <label name="LBS_COL_3" x="60" y="54" w="25" h="4.5" bold="1">
   <text>Scadenza</text>
  </label>
  <label name="LBS_COL_4" x="95" y="54" w="30" h="4.5" bold="1" align="right">
   <text>Importo</text>
  </label>
  <line name="LN_TESTA" x="0" y="59.5" w="180" h="0.3"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_NUMERO" x="0" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="NUMERO" format="@ZE 999999"/>
  <field name="DB_DATA" x="25" y="0.3" w="25" h="4.5" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_SCADENZA" x="60" y="0.3" w="25" h="4.5" pipeline="PP_STAMPA" field="SCADENZA"/>
  <field name="DB_T_RATA" x="95" y="0.3" w="30" h="4.5" align="right" pipeline="PP_STAMPA" field="T_RATA" format="#,0.00"/>
 </band>
 <band kind="groupFooter" group="GR_CLIENTE" height="8">
  <line name="LN_TOTALE" x="0" y="0.5" w="180" h="0.3"/>
  <label name="LBS_TOTALE" x="60" y="1.5" w="25" h="5" bold="1">
   <text>Totale</text>
  </label>
  <calc name="CL_T_RATA" x="95" y="1.5" w="30" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="T_RATA" format="#,0.00" calc="sum" reset="GR_CLIENTE"/>
 </band>
 <band kind="pageFooter" height="40">
  <sysvar name="SV_PAGINA" x="140" y="0" w="40" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_SICURO" x="0" y="6" w="180" h="10" wordWrap="1">
   <text>Sicuro che darete celermente seguito alla presente, Vi informiamo che eventuali ordini non potranno essere evasi se non in contrassegno, in aggiunta all'importo dovuto.</text>
  </label>
  <label name="LBS_SALUTI" x="100" y="18" w="80" h="5" align="center">
   <text>Distinti saluti.</text>
  </label>
  <field name="DB_DI_RAGIONE2" x="100" y="23" w="80" h="5" align="center" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <label name="LBS_BANCA" x="0" y="30" w="80" h="5" bold="1">
   <text>Banca di appoggio</text>
  </label>
 </band>
</report>
)XML"},
};

} // namespace

// Takes the title without extension and adds it here. Both spellings are tried because a
// case-sensitive file system treats them as two different files, and the first that loads ends the
// search. For "Clienti - Estratto Sollecito Pagamenti" the models area is asked for that title
// with .RTM, then with .rtm, and only then is the built-in table searched for the bare title. The
// caller's report is filled in place, so it must exist before the call and what the caller changes
// in the layout has to come after it, or the load would work on a report already adjusted.
bool Carica_modello_estratto(report::Report &report, const QString &nome)
{
    // No personal copy: the models area's file or the built-in layout.
    if (Carica_modello_report(report, nome + QStringLiteral(".RTM"), false) ||
        Carica_modello_report(report, nome + QStringLiteral(".rtm"), false))
        return true;
    // The title must equal an entry exactly, capitals, blanks and hyphen included: "Documenti -
    // Estratto conto clienti" does not take the entry that goes on with "lista", because whole
    // strings are compared and not beginnings. A title changed in the table must therefore change
    // in the callers and in the names of the files in the models area too, since the same text
    // serves for both searches. The walk stops at the first match, so a second entry with the same
    // title would never be reached. With four entries a plain scan is enough and their order
    // carries no meaning.
    for (const Modello_incorporato &m : kModelli_estratto)
        if (nome == QString::fromUtf8(m.nome)) {
            // The text is handed over as bytes and not as a QString, so the parser receives the
            // same UTF-8 that the XML declaration announces. QByteArray measures the literal up to
            // its NUL and makes its own copy, leaving the table untouched for the next call. The
            // file name is cleared after the load because this layout comes from no file: a name
            // left in the report from earlier use would point to a template that is not the one in
            // memory. The false that follows means "built-in" and not a failure.
            report.loadFromXml(QByteArray(m.xml));
            report.templateFileName.clear();
            return false;
        }
    // Reached when neither file was loaded and no entry has this title; no built-in layout is put
    // into the report on this path. The value is the same as for a built-in layout, so false alone
    // does not tell a caller that a layout is present. A new report needs its entry in the table,
    // or its file in the models area, before its title is passed here.
    return false;
}

} // namespace vorn
