// The counting sheet of the stock check: two lines an article (the card's
// figures, then the recomputed ones with the mark of a wrong stock) and an
// empty box for the counted quantity, grouped by location.
#include "batch/u_searvegi.h"

namespace vorn {

// The page header holds two caption rows, at 35 and 39, matching the two lines of the detail band:
// the card's figures at y 0 and the recomputed ones at y 4.5, inside a height of 10. The box for
// the counted quantity spans both. GR_UBICAZIONE breaks when UBICAZIONE changes, so the rows have
// to come in location order, or one location gets several headings. LBS_INTE1 to LBS_INTE3 carry
// no text here. A field drawn in a band has to be listed in its pipeline's fields under the same
// name.
QByteArray TFM_SEARVEGI::Layout_interno()
{
    // The literal needs its own delimiter, the tilde, because the expressions contain a closing
    // bracket followed by a quote, which would end a plain raw string halfway. Inside the
    // attributes, quotes and comparison signs stay written as XML entities. DB_ERRATA compares the
    // stock and the commitments, not the resulting availability: a card with QTAART 12 against
    // QTACAL 10 prints the mark, while 12 against 12 with equal IMPART and IMPCAL leaves the line
    // empty. Quantities are blank when zero, so an article at 0 on both sides shows no figures and
    // no mark.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Articoli - Verifica Giacenze" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="CODICE,ZFORN,DESCART,UBICAZIONE,ARTREC,QTAART,IMPART,GIAART,NUOVAGIA,QTACAL,IMPCAL,GIACAL"/>
 <group name="GR_UBICAZIONE" breakOn="PP_STAMPA.UBICAZIONE"/>
 <band kind="pageHeader" height="44">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="110" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="110" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="110" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="110" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_LISTA" x="110" y="0" w="60" h="6" size="11" bold="1" align="center"><text>VERIFICA GIACENZE ARTICOLI</text></label>
  <label name="LBS_ORDINE" x="110" y="6" w="60" h="4.5" align="center"><text>per ubicazione</text></label>
  <sysvar name="SV_DATA" x="170" y="0" w="20" h="4.5" align="right"><text>date</text></sysvar>
  <sysvar name="SV_PAGINA" x="160" y="4.5" w="30" h="4.5" align="right"><text>pageofpages</text></sysvar>
  <label name="LBS_INTE1" x="0" y="20" w="190" h="4.5"><text></text></label>
  <label name="LBS_INTE2" x="0" y="24.5" w="190" h="4.5"><text></text></label>
  <label name="LBS_INTE3" x="0" y="29" w="190" h="4.5"><text></text></label>
  <label name="LBT_UBICAZIONE" x="0" y="35" w="25" h="4.5" bold="1"><text>Ubicazione</text></label>
  <label name="LBT_CODICE" x="26" y="35" w="30" h="4.5" bold="1"><text>Codice</text></label>
  <label name="LBT_DESCART" x="57" y="35" w="55" h="4.5" bold="1"><text>Descrizione</text></label>
  <label name="LBT_SCHEDA" x="113" y="35" w="20" h="4.5" size="7" bold="1"><text>DA SCHEDA ARTICOLO</text></label>
  <label name="LBT_RICALCOLATI" x="113" y="39" w="20" h="4.5" size="7" bold="1"><text>RICALCOLATI</text></label>
  <label name="LBT_GIACENZA" x="134" y="35" w="17" h="4.5" bold="1" align="right"><text>Giacenza</text></label>
  <label name="LBT_IMPOFF" x="152" y="35" w="15" h="4.5" bold="1" align="right"><text>Imp.Off.</text></label>
  <label name="LBT_ATTUALE" x="168" y="35" w="15" h="4.5" bold="1" align="right"><text>Attuale</text></label>
  <label name="LBT_NUOVA" x="184" y="35" w="16" h="4.5" bold="1" align="center"><text>NUOVA</text></label>
  <line name="LN_TESTA" x="0" y="43.5" w="200" h="0.3"/>
 </band>
 <band kind="groupHeader" group="GR_UBICAZIONE" height="4.5">
  <field name="DB_UBICAZIONE" x="0" y="0" w="25" h="4.5" bold="1" pipeline="PP_STAMPA" field="UBICAZIONE"/>
 </band>
 <band kind="detail" height="10">
  <field name="DB_CODICE" x="26" y="0" w="30" h="4.5" pipeline="PP_STAMPA" field="CODICE"/>
  <field name="DB_DESCART" x="57" y="0" w="55" h="4.5" pipeline="PP_STAMPA" field="DESCART"/>
  <field name="DB_QTAART" x="134" y="0" w="17" h="4.5" align="right" pipeline="PP_STAMPA" field="QTAART" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_IMPART" x="152" y="0" w="15" h="4.5" align="right" pipeline="PP_STAMPA" field="IMPART" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_GIAART" x="168" y="0" w="15" h="4.5" align="right" pipeline="PP_STAMPA" field="GIAART" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_ERRATA" x="57" y="4.5" w="55" h="4.5" bold="1" expression="IIF((PP_STAMPA.QTAART &lt;&gt; PP_STAMPA.QTACAL) .OR. (PP_STAMPA.IMPART &lt;&gt; PP_STAMPA.IMPCAL), &quot;*** giacenza errata ***&quot;, &quot;&quot;)"/>
  <field name="DB_QTACAL" x="134" y="4.5" w="17" h="4.5" align="right" pipeline="PP_STAMPA" field="QTACAL" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_IMPCAL" x="152" y="4.5" w="15" h="4.5" align="right" pipeline="PP_STAMPA" field="IMPCAL" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_GIACAL" x="168" y="4.5" w="15" h="4.5" align="right" pipeline="PP_STAMPA" field="GIACAL" format="#,0.###" blankWhenZero="1"/>
  <shape name="SH_NUOVA" x="184" y="1" w="16" h="8" shape="rect"/>
 </band>
</report>
)~");
}

} // namespace vorn
