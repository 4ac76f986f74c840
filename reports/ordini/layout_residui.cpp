/*
 * Builds the XML of a residual list's report layout as text, in three pieces that a caller joins
 * in order: the head, the partner's heading and the sums. The head opens the report element and
 * leaves the page header band open, and the sums close the report, so neither piece is well-formed
 * XML alone. The bands refer to PP_STAMPA, GR_PARTNER and GR_ORDINE, which the caller's own
 * pipeline lines have to declare. Arguments go in as they are, without XML escaping.
 */
#include "reports/ordini/layout_residui.h"

namespace vorn {

QString Testa_layout_residui(const Testa_residui &t)
{
    // Each arg() works on its own literal before the pieces are joined, so a percent sign inside
    // t.pipeline is not taken for a placeholder. Landscape turns the 297 side into the width: less
    // the margins of 10 and 10, 277 is left, the right edge that the elements keep to.
    QString x = QStringLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="%1" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
)~")
                    .arg(t.report) +
                t.pipeline +
                QStringLiteral(R"~( <band kind="pageHeader" height="%1">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="150" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="150" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="150" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
)~")
                    .arg(t.altezza);
    // The seven values are replaced in one arg() call, so a "%1" inside a title text stays as
    // typed. resto is a ready run of attributes and must begin with a space, or be empty.
    const auto titolo = [&](const char *nome, const char *y, const char *h, const char *resto, const QString &testo) {
        x += QStringLiteral("  <label name=\"%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"%5\"%6 align=\"center\">\n"
                            "   <text>%7</text>\n  </label>\n")
                 .arg(QLatin1String(nome), t.x, QLatin1String(y), t.w, QLatin1String(h), QLatin1String(resto), testo);
    };
    titolo("LBS_LISTA", "0", "7", " size=\"12\" bold=\"1\"", t.lista);
    titolo("LBS_INTESTAZIONE", "7", "5", "", t.intestazione);
    if (t.periodo)
        titolo("LBS_INTEPER", "12", "5", "", QString());
    x += QStringLiteral(R"~(  <label name="LBS_DATAELAB" x="240" y="0" w="37" h="5" align="right">
   <text></text>
  </label>
  <sysvar name="SV_PAGINA" x="240" y="5" w="37" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
)~");
    // The rows are 4.5 high and start under the company's last line, which ends at 19.5. The table
    // has three places, hence the second bound in the loop: selezioni 2 gives LBS_INTE1 at 20 and
    // LBS_INTE2 at 24.5, and 5 still gives three. With three rows the last ends at 33.5, which
    // altezza has to cover.
    static const char *const kRighe_selezione[] = {"20", "24.5", "29"};
    for (int i = 0; i < t.selezioni && i < 3; ++i)
        x += QStringLiteral("  <label name=\"LBS_INTE%1\" x=\"0\" y=\"%2\" w=\"277\" h=\"4.5\">\n"
                            "   <text></text>\n  </label>\n")
                 .arg(QString::number(i + 1), QLatin1String(kRighe_selezione[i]));
    return x;
}

QString Cliente_layout_residui(const QString &recapito)
{
    // The four rows start at 1.5, 6.5, 11 and 15.5, and the last ends at 20, inside the band's
    // 21.5. Code 12 and 345 prints as "12/345". The fax and mobile captions are part of the
    // expression, so they vanish with an empty number.
    return QStringLiteral(R"~( <band kind="groupHeader" group="GR_PARTNER" height="21.5">
  <line name="LN_CLIENTE" x="0" y="0.5" w="277" h="0.3"/>
  <field name="DB_CODICE" x="0" y="1.5" w="22" h="5" bold="1" expression="LTRIM(STR(PP_STAMPA.MMCC)) + &quot;/&quot; + LTRIM(STR(PP_STAMPA.SSSS))"/>
  <field name="DB_RAG_SOC" x="23" y="1.5" w="140" h="5" bold="1" expression="TRIM(PP_STAMPA.RAG_SOC) + &quot; &quot; + TRIM(PP_STAMPA.DE_AGG1) + &quot; &quot; + TRIM(PP_STAMPA.DE_AGG2)"/>
  <field name="DB_INDIRIZZO" x="164" y="1.5" w="113" h="5" expression="TRIM(PP_STAMPA.INDIRIZZO) + &quot; &quot; + TRIM(PP_STAMPA.CAP) + &quot; &quot; + TRIM(PP_STAMPA.LOCALITA) + &quot; &quot; + TRIM(PP_STAMPA.PROVINCIA)"/>
  <label name="LBS_NOTE" x="0" y="6.5" w="32" h="4.5">
   <text>Note</text>
  </label>
  <field name="DB_NOTE" x="33" y="6.5" w="244" h="4.5" expression="TRIM(PP_STAMPA.NOTE1) + &quot;  &quot; + TRIM(PP_STAMPA.NOTE2)"/>
  <label name="LBS_TELEFONO" x="0" y="11" w="32" h="4.5">
   <text>%1</text>
  </label>
  <field name="DB_TELEFONO" x="33" y="11" w="150" h="4.5" expression="TRIM(PP_STAMPA.TELUFF) + &quot; &quot; + TRIM(PP_STAMPA.TELEFONO) + IIF(EMPTY(PP_STAMPA.TELEFAX), &quot;&quot;, &quot; Fax &quot; + TRIM(PP_STAMPA.TELEFAX)) + IIF(EMPTY(PP_STAMPA.CELLULARE), &quot;&quot;, &quot; Cel. &quot; + TRIM(PP_STAMPA.CELLULARE))"/>
  <label name="LBS_STATUS" x="190" y="11" w="12" h="4.5">
   <text>Status</text>
  </label>
  <field name="DB_STATUS" x="203" y="11" w="12" h="4.5" pipeline="PP_STAMPA" field="STATUS"/>
  <label name="LBS_SALDOCLI" x="0" y="15.5" w="32" h="4.5">
   <text>Saldo contabile</text>
  </label>
  <field name="DB_SALDOCLI" x="33" y="15.5" w="32" h="4.5" align="right" pipeline="PP_STAMPA" field="SALDOCLI" format="#,0.00" blankWhenZero="1"/>
 </band>
)~")
        .arg(recapito);
}

QString Somme_layout_residui(const Somme_residui &s)
{
    // The three sums add the same VALRES and differ in their reset: order, partner or whole
    // report. A placeholder used several times gets the same value in each place, so sigla "CLI"
    // names LN_TOTCLI, LBS_TOTCLI and CL_TOTCLI. Lines start at 176 and sums are 32 wide: linea
    // 101 and calcolo 245 both end at 277.
    return QStringLiteral(R"~( <band kind="groupFooter" group="GR_ORDINE" height="7">
  <line name="LN_ORDINE" x="176" y="0.5" w="%1" h="0"/>
  <label name="LBS_TOTALE" x="176" y="1" w="40" h="5" bold="1">
   <text>%2</text>
  </label>
  <calc name="CL_TOTORDINE" x="%3" y="1" w="32" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="VALRES" format="#,0.00" calc="sum" reset="GR_ORDINE"/>
 </band>
 <band kind="groupFooter" group="GR_PARTNER" height="8">
  <line name="LN_TOT%4" x="176" y="0.5" w="%1" h="0.3"/>
  <label name="LBS_TOT%4" x="176" y="1.5" w="40" h="5" bold="1">
   <text>Totale %5</text>
  </label>
  <calc name="CL_TOT%4" x="%3" y="1.5" w="32" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="VALRES" format="#,0.00" calc="sum" reset="GR_PARTNER"/>
 </band>
 <band kind="summary" height="9">
  <line name="LN_TOTGEN" x="176" y="1" w="%1" h="0.3"/>
  <label name="LBS_TOTGEN" x="176" y="2" w="40" h="5" bold="1">
   <text>Totale Generale</text>
  </label>
  <calc name="CL_TOTGEN" x="%3" y="2" w="32" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="VALRES" format="#,0.00" calc="sum" reset="report"/>
 </band>
</report>
)~")
        .arg(s.linea, s.ordine, s.calcolo, s.sigla, s.conto);
}

} // namespace vorn
