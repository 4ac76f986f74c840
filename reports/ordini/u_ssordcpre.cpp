/*
 * Turns the selection typed in the form into one grouped SELECT over the order lines and supplies
 * the built-in layout that prints its rows. The constructor hands the base class the titles, the
 * filters and a pointer to Layout_interno. Istruzione then reads the controls and returns the
 * statement with its values apart. The aliases of the SELECT are the link between the two halves:
 * the PP_STAMPA pipeline of the layout names the same six fields, so a column renamed in one must
 * be renamed in the other.
 */
#include "reports/ordini/u_ssordcpre.h"

#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

namespace vorn {

TFM_SSORDCPRE *FM_SSORDCPRE = nullptr;

TFM_SSORDCPRE::TFM_SSORDCPRE(QWidget *owner)
    : Residui_clienti(owner,
                      {.nome = QStringLiteral("FM_SSORDCPRE"),
                       .titolo = QStringLiteral(" Ordini Clienti - Lista prelievo Articoli"),
                       .esegui = QStringLiteral(" F10 - Conferma")},
                      Preparazione_ordini(QStringLiteral("Ordini Clienti - Lista prelievo.RTM"),
                                          &TFM_SSORDCPRE::Layout_interno, true),
                      {.cliente = true,
                       .lavoro = QStringLiteral("_ORDXPRE"),
                       .tabella = nullptr,
                       .filtri = Filtri_preparazione(),
                       .voce_lista = {},
                       .numeri = false,
                       .diretta = true,
                       .altre_tabelle = {QStringLiteral("AGENTI"), QStringLiteral("TAB_ISO"), QStringLiteral("TAB_REG"),
                                         QStringLiteral("TIPOSTAT"), QStringLiteral("ZONE")}})
{
    // Called here and not left to the base constructor: by now the object is a TFM_SSORDCPRE, so a
    // virtual function reached from it finds the overrides of this class.
    Costruisci();
}

TFM_SSORDCPRE::~TFM_SSORDCPRE() = default;

// Replaces the base's check without calling it, so nothing typed is refused at this point; the
// conditions built in Istruzione alone decide which lines are found.
bool TFM_SSORDCPRE::Controlli()
{
    return true;
}

void TFM_SSORDCPRE::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // The conditions write into p while they are added to c, so both must live until the statement
    // text and the values have been taken at the end.
    Parametri_sql p;
    Condizioni_sql c(p);
    // Dates as typed: a reversed range gives no order.
    c.Date_come_scritte();
    c.Intervallo_date(QStringLiteral("R.DATA"), ME_DATAINI->date(), ME_DATAFIN->date());
    c.Uguale_testo(QStringLiteral("R.SIGLA_ORD"), ED_SIGLA->text().trimmed(), true);
    // The first test keeps lines delivered in excess out of the sum, where their negative
    // difference would hide what other orders still need. The stock test also drops a line whose
    // article is not in ARTICOLI: the left join gives a null GIACENZA, and a null is never greater
    // than zero.
    c.Fissa(QStringLiteral("(R.QTAORD > R.QTACONS) AND (R.QTAORD > 0) AND (R.TIPO = 'A') AND "
                           "(A.GIACENZA > 0)"));
    // By code, or by name when both ends are the same customer: the codes.
    const bool stesso = AE_DAMMCC->text().trimmed() == AE_AMMCC->text().trimmed() &&
                        AE_DASSSS->text().trimmed() == AE_ASSSS->text().trimmed();
    // Code and sub-code are joined into one number so that a range can cross customers: 12 and 345
    // give 120345, which lies between 12/0 (120000) and 13/0 (130000). This holds while SSSS stays
    // below 10000. The product is made in 64 bits because a large MMCC times 10000 would overflow
    // an int. The ends are compared as trimmed text, so "12" and "012" do not count as the same
    // customer.
    if (CB_TIPOORD->currentIndex() == 0 || stesso)
        c.Intervallo_interi(QStringLiteral("(R.MMCC * 10000 + R.SSSS)"),
                            int64_t(Stringa_in_intero(AE_DAMMCC->text())) * 10000 +
                                Stringa_in_intero(AE_DASSSS->text()),
                            int64_t(Stringa_in_intero(AE_AMMCC->text())) * 10000 + Stringa_in_intero(AE_ASSSS->text()));
    else
        c.Intervallo_testi_chiuso(QStringLiteral("P.RAG_SOC"), ED_DANOME->text().trimmed(), ED_ANOME->text().trimmed(),
                                  true);
    // Each filter typed, "0" included.
    static const struct
    {
        const char *filtro, *campo;
        // Chooses how the typed text is compared: as an integer when true, so "007" finds 7,
        // otherwise as text. It must follow the type of the column in campo.
        bool numero;
    } filtri[] = {{"ED_STATUS", "P.STATUS", false},       {"ED_CODISO", "P.CODISO", false},
                  {"ED_GRUPPO", "P.GRUPPO", false},       {"AE_COD_AGE", "T.CODAGE", true},
                  {"ED_CATEGORIA", "P.CATEGORIA", false}, {"AE_COD_ZON", "P.COD_ZON", true},
                  {"AE_COD_REG", "P.COD_REG", true}};
    for (const auto &f : filtri) {
        const QString testo = Filtro(f.filtro);
        // An empty filter adds no condition. This matters with the left joins, since a condition
        // on P or T also drops the lines without a matching customer or order header.
        if (testo.isEmpty())
            continue;
        if (f.numero)
            c.Uguale_intero(QLatin1String(f.campo), Stringa_in_intero(testo));
        else
            c.Uguale_testo(QLatin1String(f.campo), testo,
                           QLatin1String(f.campo) == u"P.GRUPPO"); // group alone upper-cased
    }
    // This range is tested on the order header, while the first one is tested on the date of the
    // line.
    c.Intervallo_date(QStringLiteral("T.DATACON"), ME_DATACONINI->date(), ME_DATACONFIN->date());
    // Grouping and sorting go by column position, so a column added or moved means renumbering
    // both lists; 3,1 sorts by location, then by article. Two lines of one article, 10 ordered
    // with 4 delivered and 5 ordered with none, give a residual of 6 + 5 = 11. The sum relies on
    // each join finding at most one row per order line: a second match would count the line twice.
    // The header is therefore paired by number and date together.
    sql = QStringLiteral("SELECT R.ARTICOLO AS ARTICOLO, UPPER(A.[DESC]) AS DESCART, A.UBICAZIONE AS UBICAZIONE, "
                         "A.GIACENZA AS GIACENZA, A.ORDINATO AS ORDINATO, SUM(R.QTAORD-R.QTACONS) AS RESIDUO "
                         "FROM ORDMOVC R LEFT JOIN CLIENTI P ON (R.MMCC = P.MMCC) AND (R.SSSS = P.SSSS) "
                         "LEFT JOIN ORDCLI T ON (R.NUMERO = T.NUMERO) AND (R.DATA = T.DATA) "
                         "LEFT JOIN ARTICOLI A ON (R.ARTICOLO = A.CODICE) ") +
          c.Where() + QStringLiteral(" GROUP BY 1,2,3,4,5 ORDER BY 3,1,2,4,5");
    valori = p.Valori();
}

QByteArray TFM_SSORDCPRE::Layout_interno()
{
    // The ~ in the raw string's delimiter is needed, because the P.IVA expression contains a
    // bracket followed by a quote, which would end a plain raw string. Positions fit the page: 210
    // less two margins of 10 leaves 190, where the last column ends (169 + 21), and the column
    // titles end at 39.5 + 4.5 = 44, the height of the header band. A wider column or one more row
    // means moving the others.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Ordini Clienti - Lista prelievo" pipeline="PP_STAMPA">
 <page width="210" height="297" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="ARTICOLO,DESCART,UBICAZIONE,GIACENZA,ORDINATO,RESIDUO"/>
 <band kind="pageHeader" height="44">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="120" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="120" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="120" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="120" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_LISTA" x="100" y="0" w="70" h="7" size="12" bold="1" align="center">
   <text>ORDINI CLIENTI - LISTA PRELIEVO</text>
  </label>
  <label name="LBS_DATAELAB" x="160" y="8" w="30" h="5" align="right">
   <text></text>
  </label>
  <sysvar name="SV_PAGINA" x="160" y="13" w="30" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_INTE1" x="0" y="21" w="190" h="4.5">
   <text></text>
  </label>
  <label name="LBS_INTE2" x="0" y="25.5" w="190" h="4.5">
   <text></text>
  </label>
  <label name="LBS_INTE3" x="0" y="30" w="190" h="4.5">
   <text></text>
  </label>
  <label name="LBS_ARTICOLO" x="0" y="35" w="124" h="4.5" bold="1" align="center">
   <text>ARTICOLO</text>
  </label>
  <label name="LBS_QUANTITA" x="125" y="35" w="65" h="4.5" bold="1" align="center">
   <text>QUANTITA'</text>
  </label>
  <label name="LBS_UBICAZIONE" x="0" y="39.5" w="25" h="4.5" bold="1">
   <text>ubicazione</text>
  </label>
  <label name="LBS_CODICE" x="26" y="39.5" w="30" h="4.5" bold="1">
   <text>codice</text>
  </label>
  <label name="LBS_DESCRIZIONE" x="57" y="39.5" w="67" h="4.5" bold="1">
   <text>descrizione</text>
  </label>
  <label name="LBS_RESIDUA" x="125" y="39.5" w="21" h="4.5" bold="1" align="right">
   <text>Residua</text>
  </label>
  <label name="LBS_GIACENZA" x="147" y="39.5" w="21" h="4.5" bold="1" align="right">
   <text>Giacenza</text>
  </label>
  <label name="LBS_ORDINATO" x="169" y="39.5" w="21" h="4.5" bold="1" align="right">
   <text>Ordinato</text>
  </label>
 </band>
 <band kind="detail" height="5">
  <field name="DB_UBICAZIONE" x="0" y="0.3" w="25" h="4.5" pipeline="PP_STAMPA" field="UBICAZIONE"/>
  <field name="DB_ARTICOLO" x="26" y="0.3" w="30" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESCART" x="57" y="0.3" w="67" h="4.5" pipeline="PP_STAMPA" field="DESCART"/>
  <field name="DB_RESIDUO" x="125" y="0.3" w="21" h="4.5" align="right" pipeline="PP_STAMPA" field="RESIDUO" format="#0.000" blankWhenZero="1"/>
  <field name="DB_GIACENZA" x="147" y="0.3" w="21" h="4.5" align="right" pipeline="PP_STAMPA" field="GIACENZA" format="#0.000" blankWhenZero="1"/>
  <field name="DB_ORDINATO" x="169" y="0.3" w="21" h="4.5" align="right" pipeline="PP_STAMPA" field="ORDINATO" format="#0.000" blankWhenZero="1"/>
 </band>
</report>
)~");
}

} // namespace vorn
