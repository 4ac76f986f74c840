// The built-in layouts of the order lists by partner.
#include "reports/riepiloghi/ordini_partner.h"

namespace vorn {

namespace {

// Column headings shared by the customer and supplier detail layouts, as bare labels with no band
// of their own: they have to be appended while the page header opened by intestazione is still
// open. The one placeholder is the caption of the unit column, filled by Layout_dettaglio. The
// percent sign in "% Sconti" survives QString::arg because no digit follows it; a heading such as
// "%2" would be taken for a placeholder. The x and w values are repeated by hand in the detail
// fields and in somme, so moving a column means changing all of them.
const char *const kTitoli =
    R"X(  <label name="LB_CODICE" x="0" y="27" w="24" h="4" size="7" bold="1"><text>codice</text></label>
  <label name="LB_DESC" x="25" y="27" w="70" h="4" size="7" bold="1"><text>descrizione</text></label>
  <label name="LB_UM" x="100" y="27" w="6" h="4" size="7" bold="1"><text>%1</text></label>
  <label name="LB_QTA" x="107" y="23" w="30" h="4" size="7" bold="1" align="center"><text>QUANTITA'</text></label>
  <label name="LB_QTAORD" x="107" y="27" w="15" h="4" size="7" align="right"><text>Ordinato</text></label>
  <label name="LB_QTACONS" x="123" y="27" w="15" h="4" size="7" align="right"><text>Consegnato</text></label>
  <label name="LB_SCONTI" x="157" y="23" w="24" h="4" size="7" bold="1" align="center"><text>% Sconti</text></label>
  <label name="LB_SC1" x="157" y="27" w="7" h="4" size="7" align="right"><text>1</text></label>
  <label name="LB_SC2" x="165" y="27" w="7" h="4" size="7" align="right"><text>2</text></label>
  <label name="LB_SCL" x="173" y="27" w="8" h="4" size="7" align="right"><text>list.</text></label>
  <label name="LB_VALORE" x="182" y="23" w="36" h="4" size="7" bold="1" align="center"><text>VALORE</text></label>
  <label name="LB_VALORD" x="182" y="27" w="18" h="4" size="7" align="right"><text>Ordinato</text></label>
  <label name="LB_VALCON" x="201" y="27" w="18" h="4" size="7" align="right"><text>Consegnato</text></label>
)X";

// The sums of a footer (reset on the group, or the whole report).
QString somme(const QString &prefisso, const QString &reset, bool cliente)
{
    // Collects XML elements without a surrounding band; the caller opens and closes the footer
    // band around them.
    QString s;
    // Ready-made attribute with its leading space, or nothing at all. With GR_ORDINE it yields
    // reset="GR_ORDINE" and the sum restarts at each order; with an empty name the attribute is
    // left out and the sum runs over the whole report.
    const QString r = reset.isEmpty() ? QString() : QStringLiteral(" reset=\"%1\"").arg(reset);
    struct Somma
    {
        // Field of PP_STAMPA to add up. It is also the tail of the element's name, so prefix CO_
        // and QTAORD give CO_QTAORD.
        const char *campo;
        // Position and width of the detail column the sum stands under.
        double x, w;
        const char *formato;
    };
    // The positions repeat those of DB_QTAORD, DB_QTACONS, DB_IMPORTO and DB_IMPORTOCON in the
    // detail band, so that totals stand right under their columns. Formats also match the detail:
    // up to three decimals for quantities, two fixed decimals for values.
    const Somma importi[] = {{"QTAORD", 107, 15, "#,0.###;-#,0.###; "},
                             {"QTACONS", 123, 15, "#,0.###;-#,0.###; "},
                             {"IMPORTO", 182, 18, "#,0.00;-#,0.00; "},
                             {"IMPORTOCON", 201, 18, "#,0.00;-#,0.00; "}};
    // The arg calls depend on their order, because each call fills the lowest numbered
    // placeholders still left. Prefix and field take %1 and %2 (the latter twice, in name and in
    // field), then x takes %3, w %4, and the last pair the format and the reset. For the first
    // entry with prefix CO_ this gives name CO_QTAORD, x 107, w 15.
    for (const Somma &x : importi)
        s += QStringLiteral("  <calc name=\"%1%2\" x=\"%3\" y=\"0.5\" w=\"%4\" h=\"4\" size=\"7\" bold=\"1\" "
                            "align=\"right\" pipeline=\"PP_STAMPA\" field=\"%2\" calc=\"sum\" format=\"%5\"%6/>\n")
                 .arg(prefisso, QLatin1String(x.campo))
                 .arg(x.x)
                 .arg(x.w)
                 .arg(QLatin1String(x.formato), r);
    // Supplier rows carry no revenue, cost or markup columns in this layout, so their footers end
    // with the four visible sums.
    if (!cliente)
        return s;
    // Invisible sums, printed nowhere: they exist so that the two markup expressions below can
    // read their VALUE by name. Renaming one here without changing the names built below would
    // break those expressions.
    for (const char *campo : {"RICAVO", "RICAVOPRE", "COSTO"})
        s +=
            QStringLiteral("  <calc name=\"%1%2\" x=\"0\" y=\"0.5\" w=\"10\" h=\"4\" size=\"7\" pipeline=\"PP_STAMPA\" "
                           "field=\"%2\" calc=\"sum\" format=\"#0.00\"%3 visible=\"0\"/>\n")
                .arg(prefisso, QLatin1String(campo), r);
    // ((sum of revenue - sum of cost) / sum of cost) x 100, 0 unless both sums are there.
    for (auto [nome, ricavo, x] : {std::tuple{"RICARICO", "RICAVO", 236}, {"RICARICOPR", "RICAVOPRE", 245}}) {
        // Names of the hidden sums of this same footer, for example CO_RICAVO.VALUE and
        // CO_COSTO.VALUE. The shared prefix keeps an order's markup on the order's sums and a
        // customer's markup on the customer's sums.
        const QString a = prefisso + QLatin1String(ricavo) + QStringLiteral(".VALUE"),
                      c = prefisso + QStringLiteral("COSTO.VALUE");
        // The markup is worked out again from the totals, because percentages of single lines
        // can't be added or averaged. Two lines with revenue 150 on cost 100 and revenue 330 on
        // cost 300 have markups of 50 and 10; the footer gives (480 - 400) / 400 * 100 = 20, not
        // their mean of 30. Testing the cost sum also keeps the division from meeting a zero. The
        // comparison signs are written as entities since the expression sits in an XML attribute.
        s += QStringLiteral("  <field name=\"%1%2\" x=\"%3\" y=\"0.5\" w=\"9\" h=\"4\" size=\"7\" bold=\"1\" "
                            "align=\"right\" expression=\"IIF(%4 &lt;&gt; 0 .AND. %5 &lt;&gt; 0, (%4 - %5) / %5 * "
                            "100, 0)\" format=\"#0.##;-#0.##; \"/>\n")
                 .arg(prefisso, QLatin1String(nome))
                 .arg(x)
                 .arg(a, c);
    }
    return s;
}

// Opens the page header band and deliberately leaves it open: both layouts go on adding their own
// column headings and write the closing tag themselves. The report tag picks the wording of the
// sort order at print time, with 1 for the company name and any other value for the code.
QString intestazione(bool cliente, bool riepilogo)
{
    // Suffix of the three heading labels: LBS_INTE1 in the detail layout, LBS_INTE1R in the
    // summary. The labels are empty here, so code that fills them by name has to use the names of
    // the layout being printed.
    const QString r = riepilogo ? QStringLiteral("R") : QString();
    // The raw string needs the X delimiter: the expressions contain a closing parenthesis followed
    // by a quote, which would end a plain raw string early. Inside the attributes, quotes
    // belonging to the expression are written as entities.
    return QStringLiteral(R"X( <band kind="pageHeader" height="32">
  <field name="DB_RAGIONE" x="0" y="0" w="150" h="5" bold="1" italic="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZZO" x="0" y="5" w="180" h="4" expression="LTRIM(TRIM(PP_DITTA.DI_INDIRIZ)) + &quot; &quot; + LTRIM(TRIM(PP_DITTA.DI_CAPCITT)) + &quot; P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA)"/>
  <label name="LBS_TITOLO" x="200" y="0" w="81" h="6" size="11" bold="1" align="right"><text>%1</text></label>
  <field name="DB_PERORDINE" x="200" y="6" w="81" h="4" align="right" expression="IIF(REPORT.TAG = 1, &quot;per ragione sociale&quot;, &quot;per codice&quot;)"/>
  <label name="LBS_INTE1%2" x="0" y="10" w="281" h="4"><text></text></label>
  <label name="LBS_INTE2%2" x="0" y="14" w="281" h="4"><text></text></label>
  <label name="LBS_INTE3%2" x="0" y="18" w="281" h="4"><text></text></label>
)X")
        .arg(cliente ? QStringLiteral("ORDINI CLIENTI") : QStringLiteral("ORDINI FORNITORI"), r);
}

// Last piece of both layouts: it closes the report element as well as its own band, so nothing may
// be appended after it. The elaboration date label takes the same R suffix as the heading labels
// in the summary.
QString piede(bool riepilogo)
{
    // The page counter's format must reach the report engine as "Pagina %1 di %2", with its
    // placeholders intact. That is why %2 and %3 are replaced by the literal texts %1 and %2. The
    // three-argument form of arg substitutes in a single pass, so the inserted markers are not
    // replaced again; a further arg call on the finished layout would consume them.
    return QStringLiteral(R"X( <band kind="pageFooter" height="6">
  <label name="LBS_DATAELAB%1" x="0" y="1" w="40" h="4"><text></text></label>
  <sysvar name="SV_PAGINA" x="240" y="1" w="41" h="4" align="right" format="Pagina %2 di %3"><text>pageofpages</text></sysvar>
 </band>
</report>
)X")
        .arg(riepilogo ? QStringLiteral("R") : QString(), QStringLiteral("%1"), QStringLiteral("%2"));
}

} // namespace

// Assembles the landscape layout from top to bottom as one XML string: report and groups, page
// header, group headers, detail, footers, summary. The pieces are order dependent, since several
// of them open a band or an attribute that a later piece closes. The customer and supplier
// versions share the skeleton and differ in the inserted parts.
QByteArray Ordini_partner::Layout_dettaglio(bool cliente)
{
    const QString conto = cliente ? QStringLiteral("PP_CLIENTI") : QStringLiteral("PP_FORNITOR");
    // Pipeline holding the order header, apart from the rows of PP_STAMPA. The second line of each
    // order heading reads dates, payment code and notes from it, and for customers the delivery
    // address too, so it must stand on the order being printed.
    const QString testata = cliente ? QStringLiteral("PP_ORDCLI") : QStringLiteral("PP_ORDFOR");
    // Used in the heading repeated on each page and in the caption of the partner's total, "Totale
    // Cliente" or "Totale Fornitore".
    const QString parola = cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore");
    // The partner group encloses the order group, so the rows have to arrive sorted by partner and
    // then by order, or the same heading would come back several times. STR pads each code to four
    // characters, which keeps joined keys apart: account 1 with sub-account 23 gives "   1  23",
    // while 12 with 3 gives "  12   3". Unpadded, both would read 123. DTOS gives the date in a
    // fixed-width form for the same purpose. Each arg call here applies to its own literal, before
    // the pieces are joined.
    QString x = QStringLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="%1" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <group name="GR_CONTO" breakOn="STR(PP_STAMPA.MMCC, 4) + STR(PP_STAMPA.SSSS, 4) + PP_STAMPA.RAG_SOC"/>
 <group name="GR_ORDINE" breakOn="STR(PP_STAMPA.NUMERO, 6) + DTOS(PP_STAMPA.DATA)"/>
)X")
                    .arg(cliente ? QStringLiteral("ORDINI CLIENTI") : QStringLiteral("ORDINI FORNITORI")) +
                intestazione(cliente, false) +
                QStringLiteral("  <field name=\"DB_CONTOPAGINA\" x=\"0\" y=\"22\" w=\"150\" h=\"4\" bold=\"1\" "
                               "expression=\"&quot;%1 : &quot; + LTRIM(STR(PP_STAMPA.MMCC, 4)) + &quot;-&quot; + "
                               "LTRIM(STR(PP_STAMPA.SSSS, 4)) + &quot;  &quot; + TRIM(PP_STAMPA.RAG_SOC)\"/>\n")
                    .arg(parola) +
                QString::fromLatin1(kTitoli).arg(cliente ? QStringLiteral("um") : QStringLiteral("Um"));
    // Still inside the page header. Customers get the arrival column at 96, right after a
    // description 70 wide, and the commission and markup headings. Suppliers get the delivery date
    // at 82 instead, which is why their description is cut to 56 in the detail band: 25 + 56 = 81.
    if (cliente)
        x += QStringLiteral(R"X(  <label name="LB_A" x="96" y="27" w="4" h="4" size="7" bold="1"><text>A</text></label>
  <label name="LB_PREZZO" x="139" y="27" w="17" h="4" size="7" align="right"><text>Prezzo</text></label>
  <label name="LB_PROV" x="220" y="27" w="8" h="4" size="7" align="right"><text>% prov.</text></label>
  <label name="LB_RIC" x="236" y="27" w="9" h="4" size="7" align="right"><text>% ric.</text></label>
  <label name="LB_RICP" x="245" y="27" w="12" h="4" size="7" align="right"><text>% ric.- prem.</text></label>
  <label name="LS_COSTOART" x="0" y="0" w="10" h="4" visible="0"><text></text></label>
  <label name="LS_COSTOMEZ" x="0" y="0" w="10" h="4" visible="0"><text></text></label>
)X");
    else
        x += QStringLiteral(
            R"X(  <label name="LB_DATACONSEGNA" x="82" y="23" w="15" h="4" size="7" bold="1"><text>Data</text></label>
  <label name="LB_CONSEGNA" x="82" y="27" w="15" h="4" size="7" bold="1"><text>conseg.</text></label>
  <label name="LB_PREZZO" x="139" y="27" w="17" h="4" size="7" align="right"><text>Costo</text></label>
)X");
    // Closes the page header, then writes the group headers and the line band. The expressions of
    // DB_CONTO and DB_DATIORDINE stay open across several pieces: the customer part is inserted
    // before the piece that supplies the closing quote, so an addition must go ahead of it. In the
    // order heading a state other than I, P or E prints no text. In the detail, units SM, OM and
    // IM hide the amounts and show "Sconto merce" or "Omaggio" in the same place; the two rules
    // must list the same units, or text and amount would overprint.
    x += QStringLiteral(" </band>\n <band kind=\"groupHeader\" group=\"GR_CONTO\" height=\"6\">\n"
                        "  <field name=\"DB_CONTO\" x=\"0\" y=\"1\" w=\"200\" h=\"4.5\" bold=\"1\" "
                        "expression=\"LTRIM(STR(PP_STAMPA.MMCC, 4)) + &quot; &quot; + LTRIM(STR(PP_STAMPA.SSSS, 4)) + "
                        "&quot; &quot; + TRIM(PP_STAMPA.RAG_SOC)") +
         (cliente
              ? QStringLiteral(" + &quot; &quot; + TRIM(PP_STAMPA.DE_AGG1) + &quot; &quot; + TRIM(PP_STAMPA.DE_AGG2) "
                               "+ &quot;   Status &quot; + PP_STAMPA.STATUS")
              : QString()) +
         QStringLiteral(
             "\"/>\n </band>\n <band kind=\"groupHeader\" group=\"GR_ORDINE\" height=\"10\">\n"
             "  <field name=\"DB_ORDINE\" x=\"4\" y=\"0.5\" w=\"150\" h=\"4\" bold=\"1\" "
             "expression=\"&quot;Ordine &quot; + LTRIM(STR(PP_STAMPA.NUMERO, 6)) + IIF(EMPTY(PP_STAMPA.SIGLA_ORD), "
             "&quot;&quot;, &quot;/&quot; + TRIM(PP_STAMPA.SIGLA_ORD)) + &quot; del &quot; + DTOC(PP_STAMPA.DATA) "
             "+ IIF(PP_STAMPA.STATO = &quot;I&quot;, &quot;     Stato : Inserito&quot;, IIF(PP_STAMPA.STATO = "
             "&quot;P&quot;, &quot;     Stato : Parzialmente Evaso&quot;, IIF(PP_STAMPA.STATO = &quot;E&quot;, "
             "&quot;     Stato : Evaso&quot;, &quot;&quot;)))\"/>\n") +
         QStringLiteral("  <field name=\"DB_DATIORDINE\" x=\"4\" y=\"5\" w=\"270\" h=\"4\" size=\"7\" expression=\"") +
         (cliente ? QStringLiteral("&quot;Data Consegna : &quot; + DTOC(%1.DATACON) + &quot;   &quot; + ").arg(testata)
                  : QStringLiteral("&quot;Data Consegna effettiva : &quot; + DTOC(%1.DATAEFF) + &quot;   &quot; + ")
                        .arg(testata)) +
         QStringLiteral("&quot;Ultima Consegna : &quot; + DTOC(%1.DATAULT) + &quot;   Pagamento : &quot; + "
                        "LTRIM(STR(%1.PAGAMENTO, 3)) + &quot;/&quot; + TRIM(PP_CONDPAG.PAGAMENTO) + &quot;   Note : "
                        "&quot; + TRIM(%1.NOTE)")
             .arg(testata) +
         (cliente ? QStringLiteral(" + &quot;   Luogo di consegna : &quot; + TRIM(%1.DESTI_CONS) + &quot;  &quot; + "
                                   "TRIM(%1.INDIR_CONS) + &quot;  &quot; + TRIM(%1.CAPLO_CONS)")
                        .arg(testata)
                  : QString()) +
         QStringLiteral(
             "\"/>\n </band>\n <band kind=\"detail\" height=\"4.5\">\n"
             "  <field name=\"DB_ARTICOLO\" x=\"0\" y=\"0\" w=\"24\" h=\"4\" size=\"7\" pipeline=\"PP_STAMPA\" "
             "field=\"ARTICOLO\"/>\n") +
         (cliente ? QStringLiteral(
                        "  <field name=\"DB_DESC\" x=\"25\" y=\"0\" w=\"70\" h=\"4\" size=\"7\" "
                        "expression=\"ALLTRIM(TRIM(PP_STAMPA.TELAIO) + &quot; &quot; + TRIM(PP_STAMPA.DESC))\"/>\n"
                        "  <field name=\"DB_ARRIVATO\" x=\"96\" y=\"0\" w=\"4\" h=\"4\" size=\"7\" "
                        "pipeline=\"PP_STAMPA\" field=\"ARRIVATO\"/>\n")
                  // The description leaves room for the whole delivery date.
                  : QStringLiteral("  <field name=\"DB_DESC\" x=\"25\" y=\"0\" w=\"56\" h=\"4\" size=\"7\" "
                                   "pipeline=\"PP_STAMPA\" field=\"DESC\"/>\n") +
                        QStringLiteral("  <field name=\"DB_CONSEGNA\" x=\"82\" y=\"0\" w=\"15\" h=\"4\" size=\"7\" "
                                       "pipeline=\"PP_STAMPA\" field=\"CONSEGNA\"/>\n")) +
         QStringLiteral(R"X(  <field name="DB_UM" x="101" y="0" w="6" h="4" size="7" pipeline="PP_STAMPA" field="UM"/>
  <field name="DB_QTAORD" x="107" y="0" w="15" h="4" size="7" align="right" pipeline="PP_STAMPA" field="QTAORD" format="#,0.###;-#,0.###; "/>
  <field name="DB_QTACONS" x="123" y="0" w="15" h="4" size="7" align="right" pipeline="PP_STAMPA" field="QTACONS" format="#,0.###;-#,0.###; "/>
  <field name="DB_PREZZO" x="139" y="0" w="17" h="4" size="7" align="right" pipeline="PP_STAMPA" field="PREZZO" format="#,0.####;-#,0.####; "/>
  <field name="DB_SCONTO1" x="157" y="0" w="7" h="4" size="7" align="right" pipeline="PP_STAMPA" field="SCONTO1" format="#0.##;-#0.##; "/>
  <field name="DB_SCONTO2" x="165" y="0" w="7" h="4" size="7" align="right" pipeline="PP_STAMPA" field="SCONTO2" format="#0.##;-#0.##; "/>
  <field name="DB_SCONTOLIST" x="173" y="0" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="SCONTOLIST" format="#0.##;-#0.##; "/>
  <field name="DB_IMPORTO" x="182" y="0" w="18" h="4" size="7" align="right" pipeline="PP_STAMPA" field="IMPORTO" format="#,0.00;-#,0.00; " visibleRule="UPPER(PP_STAMPA.UM) &lt;&gt; &quot;SM&quot; .AND. UPPER(PP_STAMPA.UM) &lt;&gt; &quot;OM&quot; .AND. UPPER(PP_STAMPA.UM) &lt;&gt; &quot;IM&quot;"/>
  <field name="DB_IMPORTO_OMAGGIO" x="182" y="0" w="18" h="4" size="7" align="right" expression="IIF(UPPER(PP_STAMPA.UM) = &quot;SM&quot;, &quot;Sconto merce&quot;, IIF(UPPER(PP_STAMPA.UM) = &quot;OM&quot; .OR. UPPER(PP_STAMPA.UM) = &quot;IM&quot;, &quot;Omaggio&quot;, &quot;&quot;))"/>
  <field name="DB_IMPORTOCON" x="201" y="0" w="18" h="4" size="7" align="right" pipeline="PP_STAMPA" field="IMPORTOCON" format="#,0.00;-#,0.00; " visibleRule="UPPER(PP_STAMPA.UM) &lt;&gt; &quot;SM&quot; .AND. UPPER(PP_STAMPA.UM) &lt;&gt; &quot;OM&quot; .AND. UPPER(PP_STAMPA.UM) &lt;&gt; &quot;IM&quot;"/>
  <field name="DB_IMPORTOCON_OMAGGIO" x="201" y="0" w="18" h="4" size="7" align="right" expression="IIF(UPPER(PP_STAMPA.UM) = &quot;SM&quot;, &quot;Sconto merce&quot;, IIF(UPPER(PP_STAMPA.UM) = &quot;OM&quot; .OR. UPPER(PP_STAMPA.UM) = &quot;IM&quot;, &quot;Omaggio&quot;, &quot;&quot;))"/>
)X");
    // Customer columns of the detail band, still open at this point. The two markups are read per
    // row from PP_STAMPA, whereas the footers compute theirs from sums; positions 236 and 245 are
    // the same in both.
    if (cliente)
        x += QStringLiteral(
            R"X(  <field name="DB_PROVV" x="220" y="0" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="PROVV" format="#0.##;-#0.##; "/>
  <field name="DB_RICARICO" x="236" y="0" w="9" h="4" size="7" align="right" pipeline="PP_STAMPA" field="RICARICO" format="#0.##;-#0.##; "/>
  <field name="DB_RICARICOPR" x="245" y="0" w="9" h="4" size="7" align="right" pipeline="PP_STAMPA" field="RICARICOPR" format="#0.##;-#0.##; "/>
)X");
    // Caption of a footer, at the height of the sums and under the description column, left of the
    // first sum at 107.
    auto totale = [](const QString &nome, const QString &testo) {
        return QStringLiteral("  <label name=\"%1\" x=\"25\" y=\"0.5\" w=\"70\" h=\"4\" size=\"7\" bold=\"1\"><text>%2"
                              "</text></label>\n")
            .arg(nome, testo);
    };
    // The three levels of totals, innermost first. The prefixes keep the element names distinct,
    // and the reset names must be those of the groups declared at the top. Take one customer with
    // orders of 100 and 50 and another with a single order of 30: the CO_ sums print 100, 50 and
    // 30, the CC_ sums 150 and 30, and the CT_ sum, which never resets, 180.
    x += QStringLiteral(" </band>\n <band kind=\"groupFooter\" group=\"GR_ORDINE\" height=\"6\">\n") +
         totale(QStringLiteral("LBS_TOTORDINE"), QStringLiteral("Totale Ordine")) +
         somme(QStringLiteral("CO_"), QStringLiteral("GR_ORDINE"), cliente) +
         QStringLiteral(" </band>\n <band kind=\"groupFooter\" group=\"GR_CONTO\" height=\"7\">\n") +
         totale(QStringLiteral("LBS_TOTCONTO"), QStringLiteral("Totale ") + parola) +
         somme(QStringLiteral("CC_"), QStringLiteral("GR_CONTO"), cliente) +
         QStringLiteral(" </band>\n <band kind=\"summary\" height=\"8\">\n") +
         totale(QStringLiteral("LBS_TOTALI"), QStringLiteral("Totale Generale")) +
         somme(QStringLiteral("CT_"), QString(), cliente) + QStringLiteral(" </band>\n") + piede(false);
    return x.replace(QStringLiteral("%CONTO%"), conto).toUtf8();
}

// Portrait layout with one detail row per order, so it declares no order group and expects rows
// already totalled by order. It reads the values as VALORD and VALCON, not as IMPORTO and
// IMPORTOCON, and the query behind it has to supply those names. Apart from the wording, customers
// and suppliers get the same columns.
QByteArray Ordini_partner::Layout_riepilogo(bool cliente)
{
    // Capitals for the column heading; the caption of the partner's total below has its own
    // mixed-case wording.
    const QString parola = cliente ? QStringLiteral("CLIENTE") : QStringLiteral("FORNITORE");
    QString x = QStringLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="%1" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <group name="GR_CONTO" breakOn="STR(PP_STAMPA.MMCC, 4) + STR(PP_STAMPA.SSSS, 4) + PP_STAMPA.RAG_SOC"/>
)X")
                    .arg(cliente ? QStringLiteral("ORDINI CLIENTI") : QStringLiteral("ORDINI FORNITORI")) +
                intestazione(cliente, true);
    // Completes and closes the page header left open by intestazione. Partner code and name are
    // printed once, in the group header, and the order columns start at 75, to the right of them.
    // The single placeholder is the heading over the partner columns. The order state is decoded
    // as in the detail layout, in a shorter wording that fits a column 14 wide.
    x += QStringLiteral(R"X(  <label name="LB_CONTO" x="0" y="23" w="70" h="4" size="7" bold="1"><text>%1</text></label>
  <label name="LB_MC" x="0" y="27" w="8" h="4" size="7" align="right"><text>mc</text></label>
  <label name="LB_SS" x="9" y="27" w="8" h="4" size="7" align="right"><text>ss</text></label>
  <label name="LB_RAG" x="19" y="27" w="55" h="4" size="7"><text>ragione sociale</text></label>
  <label name="LB_ORDINE" x="75" y="23" w="50" h="4" size="7" bold="1" align="center"><text>ORDINE</text></label>
  <label name="LB_NUM" x="75" y="27" w="10" h="4" size="7" align="right"><text>numero</text></label>
  <label name="LB_DATA" x="87" y="27" w="15" h="4" size="7"><text>data</text></label>
  <label name="LB_SIGLA" x="103" y="27" w="7" h="4" size="7"><text>sigla</text></label>
  <label name="LB_STATO" x="111" y="27" w="14" h="4" size="7"><text>stato</text></label>
  <label name="LB_QTA" x="126" y="23" w="32" h="4" size="7" bold="1" align="center"><text>QUANTITA'</text></label>
  <label name="LB_QTAORD" x="126" y="27" w="16" h="4" size="7" align="right"><text>Ordinato</text></label>
  <label name="LB_QTACONS" x="143" y="27" w="16" h="4" size="7" align="right"><text>Consegnato</text></label>
  <label name="LB_VALORE" x="160" y="23" w="34" h="4" size="7" bold="1" align="center"><text>VALORE</text></label>
  <label name="LB_VALORD" x="160" y="27" w="17" h="4" size="7" align="right"><text>Ordinato</text></label>
  <label name="LB_VALCON" x="178" y="27" w="17" h="4" size="7" align="right"><text>Consegnato</text></label>
 </band>
 <band kind="groupHeader" group="GR_CONTO" height="4.5">
  <field name="DB_MMCC" x="0" y="0" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="MMCC" format="#0"/>
  <field name="DB_SSSS" x="9" y="0" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="SSSS" format="#0"/>
  <field name="DB_RAG_SOC" x="19" y="0" w="55" h="4" size="7" pipeline="PP_STAMPA" field="RAG_SOC"/>
 </band>
 <band kind="detail" height="4.5">
  <field name="DB_NUMERO" x="75" y="0" w="10" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NUMERO" format="#0"/>
  <field name="DB_DATA" x="87" y="0" w="15" h="4" size="7" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_SIGLA" x="103" y="0" w="7" h="4" size="7" pipeline="PP_STAMPA" field="SIGLA_ORD"/>
  <field name="DB_STATO" x="111" y="0" w="14" h="4" size="7" expression="IIF(PP_STAMPA.STATO = &quot;I&quot;, &quot;Inserito&quot;, IIF(PP_STAMPA.STATO = &quot;P&quot;, &quot;Parz.Evaso&quot;, IIF(PP_STAMPA.STATO = &quot;E&quot;, &quot;Evaso&quot;, &quot;&quot;)))"/>
  <field name="DB_QTAORD" x="126" y="0" w="16" h="4" size="7" align="right" pipeline="PP_STAMPA" field="QTAORD" format="#,0.###;-#,0.###; "/>
  <field name="DB_QTACONS" x="143" y="0" w="16" h="4" size="7" align="right" pipeline="PP_STAMPA" field="QTACONS" format="#,0.###;-#,0.###; "/>
  <field name="DB_VALORD" x="160" y="0" w="17" h="4" size="7" align="right" pipeline="PP_STAMPA" field="VALORD" format="#,0.00;-#,0.00; "/>
  <field name="DB_VALCON" x="178" y="0" w="17" h="4" size="7" align="right" pipeline="PP_STAMPA" field="VALCON" format="#,0.00;-#,0.00; "/>
 </band>
)X")
             .arg(parola);
    // Counterpart of somme for this layout: same element and same reset rule, but with the
    // summary's own fields and positions and without markups.
    auto somme_riepilogo = [](const QString &prefisso, const QString &reset) {
        QString s;
        const QString r = reset.isEmpty() ? QString() : QStringLiteral(" reset=\"%1\"").arg(reset);
        // Positions and widths copy the four numeric columns of the detail band above and must
        // move with them. The tuple type is spelled out on the first entry and the others convert
        // to it, so each needs the same four parts in the same order.
        for (auto [campo, x, w, formato] : {std::tuple{"QTAORD", 126, 16, "#,0.###;-#,0.###; "},
                                            {"QTACONS", 143, 16, "#,0.###;-#,0.###; "},
                                            {"VALORD", 160, 17, "#,0.00;-#,0.00; "},
                                            {"VALCON", 178, 17, "#,0.00;-#,0.00; "}})
            s += QStringLiteral("  <calc name=\"%1%2\" x=\"%3\" y=\"0.5\" w=\"%4\" h=\"4\" size=\"7\" bold=\"1\" "
                                "align=\"right\" pipeline=\"PP_STAMPA\" field=\"%2\" calc=\"sum\" format=\"%5\"%6/>\n")
                     .arg(prefisso, QLatin1String(campo))
                     .arg(x)
                     .arg(w)
                     .arg(QLatin1String(formato), r);
        return s;
    };
    // Two levels of totals suffice here, because each detail row is already an order's total. The
    // prefixes CC_ and CT_ have the same meaning as in the detail layout, and piede comes last
    // since it ends the document.
    x += QStringLiteral(
             " <band kind=\"groupFooter\" group=\"GR_CONTO\" height=\"7\">\n"
             "  <label name=\"LBS_TOTCONTO\" x=\"75\" y=\"0.5\" w=\"50\" h=\"4\" size=\"7\" bold=\"1\"><text>") +
         (cliente ? QStringLiteral("Totale Cliente") : QStringLiteral("Totale Fornitore")) +
         QStringLiteral("</text></label>\n") + somme_riepilogo(QStringLiteral("CC_"), QStringLiteral("GR_CONTO")) +
         QStringLiteral(" </band>\n <band kind=\"summary\" height=\"8\">\n"
                        "  <label name=\"LBS_TOTALI\" x=\"75\" y=\"0.5\" w=\"50\" h=\"4\" size=\"7\" bold=\"1\"><text>"
                        "Totale Generale</text></label>\n") +
         somme_riepilogo(QStringLiteral("CT_"), QString()) + QStringLiteral(" </band>\n") + piede(true);
    // The bytes have to match the UTF-8 encoding declared in the first line of the XML.
    return x.toUtf8();
}

} // namespace vorn
