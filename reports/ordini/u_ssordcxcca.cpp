/*
 * A print form whose criteria fields become one SELECT over order lines, whose rows then fill a
 * report grouped by delivery date. The constructor builds the fields and hands the base class its
 * settings, among them Layout_interno as the built-in layout. On showing, formShow opens the
 * archives and resets the fields; Controlli checks the period, and Istruzione and Etichette both
 * read the same fields, one for the query and the other for the heading texts. The column aliases
 * of the SELECT, the pipeline field list and the field names in the bands must therefore stay in
 * step. The position chosen in CB_TIPOORD is shared state too, since it selects both the sort
 * order and its heading.
 */
#include "reports/ordini/u_ssordcxcca.h"

#include "reports/ordini/layout_residui.h"
#include "reports/ordini/selezione_ordini.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/residui_righe.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

namespace vorn {

// Starts null and the constructor does not set it, so whoever creates the form has to assign it
// before others use it.
TFM_SSORDCXCCA *FM_SSORDCXCCA = nullptr;

// The base class receives its options first, then the three tables are created. They are only
// constructed here; formShow opens them.
TFM_SSORDCXCCA::TFM_SSORDCXCCA(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSORDCXCCA"),
                    .titolo = QStringLiteral(" Ordini Clienti - Residuo per Data di Consegna"),
                    .esegui = QStringLiteral(" F10 - Conferma")},
                   {.modello = QStringLiteral("Ordini Clienti - Residuo per data consegna.RTM"),
                    .personale = false,
                    .griglia = false,
                    .attesa = QStringLiteral(" Riepilogo in corso ..."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = &TFM_SSORDCXCCA::Layout_interno,
                    // The designer left open, the form as it was.
                    .designer_aperto = true,
                    .designer_azzera = false}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_agenti(std::make_unique<Tabella>(QStringLiteral("AGENTI")))
{
    CB_TIPOORD = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOORD"));
    // The reset's focus on the print date; Enter from the last field to the ordering.
    Giro_da(CB_TIPOORD);
    Tag_da(CB_TIPOORD);
    // The position of each item is what counts, not its text: 0, 1 and 2 index the ordini array in
    // Istruzione and the intestazioni array in Etichette. Adding or moving an item means changing
    // both arrays and the upper limit of their clamps.
    CB_TIPOORD->addItems({QStringLiteral("per articolo"), QStringLiteral("per cliente e articolo"),
                          QStringLiteral("per numero ordine")});
    Riga(QStringLiteral("Tipo ordinamento"), {CB_TIPOORD, Image4});
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Da data consegna"), {ME_DATAINI});
    Riga(QStringLiteral("A data consegna"), {ME_DATAFIN});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    // The customer fields work on m_clienti, which the form owns, so the table has to live as long
    // as they do; the same holds for m_agenti below.
    Campi_cliente(m_clienti.get());
    m_lista_agenti = Lista_agenti::Nome_codice;
    Campi_agente(m_agenti.get(), false, QStringLiteral("Agente ordine"));
    Ordine_campi({CB_TIPOORD, ME_DATAELAB, ME_DATAINI});
    TB_CONF->setObjectName(QStringLiteral("TB_STAMPA"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la stampa"));
    Sposta_riga("ME_DATAELAB", "CB_TIPOORD");
    resize(760, 420);
}

// Defined here, where Tabella is a complete type, because the unique_ptr members need that to
// delete their tables.
TFM_SSORDCXCCA::~TFM_SSORDCXCCA() = default;

// The fields are reset only once the archives are open; if opening fails the method returns false
// with the fields untouched.
bool TFM_SSORDCXCCA::formShow()
{
    std::vector<Tabella *> tabelle = {&Ditta(), m_clienti.get(), m_agenti.get()};
    if (!Apri_archivi_veloci(tabelle, *m_catalogo))
        return false;
    Azzera_variabili();
    return true;
}

bool TFM_SSORDCXCCA::Controlli()
{
    return Periodo_ordini_valido(ME_DATAINI, ME_DATAFIN);
}

// Builds the statement in pieces: the month names first, then the conditions, then the SELECT that
// joins them with the ordering. Criteria typed by the user go through the condition builder, while
// the text pasted straight into the SQL comes from fixed arrays.
void TFM_SSORDCXCCA::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    static const char *const mesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    QString mese = QStringLiteral("CASE MONTH(T.DATACON)");
    // MONTH counts from 1 and the array from 0, hence m + 1: m = 2 adds " WHEN 3 THEN 'Marzo'".
    // The names go between single quotes as they are, so a name containing an apostrophe would
    // break the statement.
    for (int m = 0; m < 12; ++m)
        mese += QStringLiteral(" WHEN %1 THEN '%2'").arg(m + 1).arg(QLatin1String(mesi[m]));
    mese += QStringLiteral(" END");
    Parametri_sql p;
    Condizioni_sql c(p);
    c.Intervallo_date(QStringLiteral("T.DATACON"), ME_DATAINI->date(), ME_DATAFIN->date());
    // UPPER and TRIM let the match ignore the case of the type and the blanks around the article
    // code.
    c.Fissa(QStringLiteral("(UPPER(R.TIPO) = 'A') OR ((UPPER(R.TIPO) = 'V') AND (TRIM(R.ARTICOLO) = '.2'))"));
    // Keeps lines with something left to deliver: 10 ordered and 4 delivered stays with a residual
    // of 6, while 10 and 10, or 10 and 12, drops out. A null quantity makes the comparison fail,
    // so that line is left out as well.
    c.Fissa(QStringLiteral("(R.QTAORD > R.QTACONS) AND (R.QTAORD > 0)"));
    c.Uguale_testo(QStringLiteral("T.SIGLA_ORD"), ED_SIGLA->text().trimmed(), true);
    // A customer is identified by two numbers together, so the filter applies only when both are
    // positive; with just one filled in, all customers are read.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(QStringLiteral("R.MMCC"), Mmcc());
        c.Uguale_intero(QStringLiteral("R.SSSS"), Ssss());
    }
    if (Agente() > 0)
        c.Uguale_intero(QStringLiteral("T.CODAGE"), Agente());
    // Every ordering starts with T.DATACON because the report breaks its groups on that date.
    // Without it the same date could return in several groups, each with its own partial total.
    static const char *const ordini[] = {"T.DATACON, R.ARTICOLO", "T.DATACON, P.RAG_SOC, R.ARTICOLO",
                                         "T.DATACON, R.NUMERO"};
    // The left joins keep an order line even when its header, article, customer or agent is not
    // found, leaving those columns null. DESC is in brackets because it is a reserved word.
    // PERIODO tests for a null date before joining day, month and year, so 5 March 2024 reads "5
    // Marzo 2024" and a missing date gets the fixed text. The clamp turns an index of -1, nothing
    // selected, into the first ordering.
    sql = QStringLiteral("SELECT R.NUMERO AS NUMERO, R.DATA AS DATA, R.ARTICOLO AS ARTICOLO, R.[DESC] AS DESCART, "
                         "R.UM AS UM, R.QTAORD AS QTAORD, R.QTACONS AS QTACONS, R.PREZZO AS PREZZO, "
                         "R.SCONTO1 AS SCONTO1, R.SCONTO2 AS SCONTO2, R.SCONTOLIST AS SCONTOLIST, "
                         "R.IMPORTO AS IMPORTO, R.MMCC AS MMCC, R.SSSS AS SSSS, (R.QTAORD-R.QTACONS) AS RESIDUO, ") +
          Valore_residuo_sql(Regola_valore::Cascata, true, QStringLiteral("R"), QStringLiteral("T")) +
          QStringLiteral(" AS IMPRES, T.DATACON AS DATACON, "
                         "IIF(T.DATACON IS NULL, '*** non specificato ***', DAY(T.DATACON) || ' ' || ") +
          mese +
          QStringLiteral(" || ' ' || YEAR(T.DATACON)) AS PERIODO, A.GIACENZA AS GIACENZA, P.RAG_SOC AS RAG_SOC, "
                         "P.TELEFONO AS TELEFONO, P.TELEFAX AS TELEFAX, P.TELUFF AS TELUFF, P.CELLULARE AS CELLULARE, "
                         "A.CODICE AS CODART, G.NOMINATIVO AS NOMINATIVO FROM ORDMOVC R "
                         "LEFT JOIN ORDCLI T ON (R.NUMERO = T.NUMERO) AND (R.DATA = T.DATA) "
                         "LEFT JOIN ARTICOLI A ON (R.ARTICOLO = A.CODICE) "
                         "LEFT JOIN CLIENTI P ON (R.MMCC = P.MMCC) AND (R.SSSS = P.SSSS) "
                         "LEFT JOIN AGENTI G ON (T.CODAGE = G.CODICE) ") +
          c.Where() + QStringLiteral(" ORDER BY ") +
          QLatin1String(ordini[std::clamp(CB_TIPOORD->currentIndex(), 0, 2)]);
    // Read last, after each condition has been added to c, which works on p; p itself ends with
    // this method.
    valori = p.Valori();
}

// Each pair gives the name of a report label and its text. The tests on customer and agent repeat
// those of Istruzione, so a change to one filter belongs in both methods.
std::vector<std::pair<QString, QString>> TFM_SSORDCXCCA::Etichette() const
{
    const QDate da = ME_DATAINI->date(), a = ME_DATAFIN->date();
    // The far date stands for an open end in the heading only; the query takes the field's own
    // date. With just a start date the text is "dal ... al 31.12.2099", with just an end date
    // "fino al ...", and with neither the far date is recognised below and gives "Completo".
    const QString fine = a.isValid() ? Data_testo(a) : QStringLiteral("31.12.2099");
    QString periodo = QStringLiteral("Periodo elaborato : ");
    if (da.isValid())
        periodo += QStringLiteral("dal ") + Data_testo(da) + QStringLiteral(" al ") + fine;
    else if (fine != u"31.12.2099")
        periodo += QStringLiteral("fino al ") + fine;
    else
        periodo += QStringLiteral("Completo");
    QString inte1;
    if (!ED_SIGLA->text().trimmed().isEmpty())
        inte1 += QStringLiteral("Sigla : ") + ED_SIGLA->text().trimmed().toUpper() + QStringLiteral("    ");
    if (Mmcc() > 0 && Ssss() > 0)
        inte1 += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text().trimmed() + QStringLiteral("  ");
    if (Agente() > 0)
        inte1 += QStringLiteral("Agente : ") + QString::number(Agente()) + u'/' + LB_D_COD_AGE->text().trimmed() +
                 QStringLiteral("   ");
    // Same order and same clamp as the ordini array in Istruzione, so the heading names the sort
    // really used.
    static const char *const intestazioni[] = {"per Codice Articolo", "per Cliente e Codice Articolo",
                                               "per Numero Ordine"};
    return {{QStringLiteral("LBS_INTEPER"), periodo},
            {QStringLiteral("LBS_INTE1"), inte1},
            {QStringLiteral("LBS_INTESTAZIONE"),
             QLatin1String(intestazioni[std::clamp(CB_TIPOORD->currentIndex(), 0, 2)])}};
}

// Static, so that the constructor can pass its address to the base class without an instance.
QByteArray TFM_SSORDCXCCA::Layout_interno()
{
    // Testa_layout_residui supplies the opening part and leaves a band open, which the first
    // closing tag below ends after the column titles. The residual is red with stock at zero or
    // less, green when stock covers it and black in between: for a residual of 5, stock 5 is green
    // and stock 3 black. Stock is hidden when CODART is empty, as when the article join finds
    // nothing. For the units SM, OM and IM words replace the amount, yet both totals still sum
    // IMPRES itself. Comparison signs and quotes inside attributes must stay escaped, as the
    // layout is XML.
    return (Testa_layout_residui(
                {.report = QStringLiteral("Ordini Clienti - Residuo per data consegna"),
                 .pipeline = QStringLiteral(
                     R"~( <pipeline name="PP_STAMPA" fields="NUMERO,DATA,ARTICOLO,DESCART,UM,QTAORD,QTACONS,RESIDUO,IMPRES,DATACON,PERIODO,GIACENZA,CODART,RAG_SOC,NOMINATIVO"/>
 <group name="GR_DATACON" breakOn="DTOS(PP_STAMPA.DATACON)"/>
)~"),
                 .altezza = QStringLiteral("34"),
                 .lista = QStringLiteral("ORDINI CLIENTI - RESIDUO PER DATA CONSEGNA"),
                 .x = QStringLiteral("130"),
                 .w = QStringLiteral("110"),
                 .periodo = true,
                 .selezioni = 1}) +
            QStringLiteral(R"~(  <label name="LBS_ARTICOLO" x="0" y="25" w="110" h="4.5" bold="1" align="center">
   <text>ARTICOLO</text>
  </label>
  <label name="LBS_RESIDUO" x="111" y="25" w="46" h="4.5" bold="1" align="center">
   <text>R E S I D U O</text>
  </label>
  <label name="LBS_GIACENZA" x="158" y="25" w="22" h="4.5" bold="1" align="right">
   <text>Giacenza</text>
  </label>
  <label name="LBS_CLIENTE" x="181" y="25" w="50" h="4.5" bold="1">
   <text>CLIENTE</text>
  </label>
  <label name="LBS_AGENTE" x="232" y="25" w="20" h="4.5" bold="1">
   <text>Agente</text>
  </label>
  <label name="LBS_ORDINE" x="253" y="25" w="24" h="4.5" bold="1" align="center">
   <text>ORDINE</text>
  </label>
  <label name="LBS_CODICE" x="0" y="29.5" w="28" h="4.5">
   <text>codice</text>
  </label>
  <label name="LBS_DESCRIZIONE" x="29" y="29.5" w="72" h="4.5">
   <text>descrizione</text>
  </label>
  <label name="LBS_UM" x="102" y="29.5" w="8" h="4.5">
   <text>um</text>
  </label>
  <label name="LBS_QUANTITA" x="111" y="29.5" w="22" h="4.5" align="right">
   <text>quantità</text>
  </label>
  <label name="LBS_IMPORTO" x="134" y="29.5" w="23" h="4.5" align="right">
   <text>importo</text>
  </label>
  <label name="LBS_DISPONIBILE" x="158" y="29.5" w="22" h="4.5" align="right">
   <text>disponibile</text>
  </label>
  <label name="LBS_RAGSOC" x="181" y="29.5" w="50" h="4.5">
   <text>ragione sociale</text>
  </label>
  <label name="LBS_NUMERO" x="253" y="29.5" w="10" h="4.5" align="right">
   <text>num.</text>
  </label>
  <label name="LBS_DATA" x="264" y="29.5" w="13" h="4.5" align="right">
   <text>data</text>
  </label>
 </band>
 <band kind="groupHeader" group="GR_DATACON" height="7">
  <line name="LN_DATACON" x="0" y="0.5" w="277" h="0.3"/>
  <field name="LBS_DATACON" x="0" y="1.5" w="150" h="5" bold="1" expression="&quot;Periodo di Consegna : &quot; + TRIM(PP_STAMPA.PERIODO)"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_ARTICOLO" x="0" y="0.3" w="28" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESCART" x="29" y="0.3" w="72" h="4.5" pipeline="PP_STAMPA" field="DESCART"/>
  <field name="DB_UM" x="102" y="0.3" w="8" h="4.5" pipeline="PP_STAMPA" field="UM"/>
  <field name="DB_RESIDUO" x="111" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="RESIDUO" format="#,0.###" blankWhenZero="1" colourRule="IIF(PP_STAMPA.GIACENZA &lt;= 0, &quot;#C21638&quot;, IIF(PP_STAMPA.GIACENZA &gt;= PP_STAMPA.RESIDUO, &quot;#008000&quot;, &quot;#000000&quot;))"/>
  <field name="DB_IMPRES" x="134" y="0.3" w="23" h="4.5" align="right" expression="IIF(UPPER(PP_STAMPA.UM) == &quot;SM&quot;, &quot;sconto merce&quot;, IIF(UPPER(PP_STAMPA.UM) == &quot;OM&quot; .OR. UPPER(PP_STAMPA.UM) == &quot;IM&quot;, &quot;omaggio&quot;, TRANSFORM(PP_STAMPA.IMPRES, &quot;@E 999.999.999,99&quot;)))"/>
  <field name="DB_GIACENZA" x="158" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="GIACENZA" format="#,0.###" visibleRule=".NOT. EMPTY(PP_STAMPA.CODART)"/>
  <field name="DB_RAG_SOC" x="181" y="0.3" w="50" h="4.5" expression="LOWER(PP_STAMPA.RAG_SOC)"/>
  <field name="DB_NOMINATIVO" x="232" y="0.3" w="20" h="4.5" expression="LOWER(PP_STAMPA.NOMINATIVO)"/>
  <field name="DB_NUMERO" x="253" y="0.3" w="10" h="4.5" align="right" pipeline="PP_STAMPA" field="NUMERO"/>
  <field name="DB_DATA" x="264" y="0.3" w="13" h="4.5" align="right" pipeline="PP_STAMPA" field="DATA"/>
 </band>
 <band kind="groupFooter" group="GR_DATACON" height="7">
  <line name="LN_TOTDATA" x="111" y="0.5" w="46" h="0"/>
  <label name="LBS_TOTALE" x="80" y="1" w="30" h="5" bold="1">
   <text>Totale</text>
  </label>
  <calc name="CL_TOTDATA" x="120" y="1" w="37" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="IMPRES" format="#,0.00" calc="sum" reset="GR_DATACON"/>
 </band>
 <band kind="summary" height="9">
  <line name="LN_TOTGEN" x="111" y="1" w="46" h="0.3"/>
  <label name="LBS_TOTGEN" x="70" y="2" w="40" h="5" bold="1">
   <text>Totale Generale</text>
  </label>
  <calc name="CL_TOTGEN" x="120" y="2" w="37" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="IMPRES" format="#,0.00" calc="sum" reset="report"/>
 </band>
</report>
)~"))
        .toUtf8();
}

} // namespace vorn
