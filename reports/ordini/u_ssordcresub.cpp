/*
 * Prepares the warehouse picking sheets for customer order lines still to deliver. The constructor
 * gives Residui_clienti the work table, filters and value rule; formShow opens the extra tables
 * before the base form starts. Sigla_ok and Riga_ok decide which orders and lines qualify, and
 * Completa_riga adds record numbers, zone, notes and balance to the work row. Campi_articolo names
 * the article columns that the built-in layout prints beside those of the work row. The overrides
 * share the table cursors, so they depend on which record each table is standing on.
 */
#include "reports/ordini/u_ssordcresub.h"

#include "reports/ordini/layout_residui.h"
#include "reports/ordini/selezione_ordini.h"

#include "lib/archivi/archivi.h"
#include "lib/ordini/residui_righe.h"

namespace vorn {

TFM_SSORDCRESUB *FM_SSORDCRESUB = nullptr;

// The base class receives the work table builder and the layout builder as function addresses, so
// both run when the base calls them and not here. The three tables are only created at this point;
// formShow opens them.
TFM_SSORDCRESUB::TFM_SSORDCRESUB(QWidget *owner)
    : Residui_clienti(owner,
                      {.nome = QStringLiteral("FM_SSORDCRESUB"),
                       .titolo = QStringLiteral(" Ordini Clienti - Preparazione Residui"),
                       .esegui = QStringLiteral(" F10 - Conferma")},
                      Preparazione_ordini(QStringLiteral("Ordini Clienti - Residui con Ubicazione.RTM"),
                                          &TFM_SSORDCRESUB::Layout_interno),
                      {.cliente = true,
                       .lavoro = QStringLiteral("_ORDXUBI"),
                       .tabella = &Tabella_preparazione_residui,
                       .filtri = Filtri_preparazione(),
                       .voce_lista = QStringLiteral("Salto pagina tra clienti"),
                       .saldi = true,
                       .regola = Regola_valore::Senza_sconti,
                       .articolo_per_nome = false,
                       .designer_dati = false}),
      m_catalogo_propri(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_artnote(std::make_unique<Tabella>(QStringLiteral("ARTNOTE"))),
      m_zone(std::make_unique<Tabella>(QStringLiteral("ZONE")))
{
    // Called from this constructor and not from the base one, because only now do virtual calls
    // reach the overrides of this class and do the three tables exist.
    Costruisci();
}

// Members are destroyed in reverse order of declaration, so the zone and note tables go before the
// catalogue they were opened with.
TFM_SSORDCRESUB::~TFM_SSORDCRESUB() = default;

bool TFM_SSORDCRESUB::formShow()
{
    // The extra tables are opened first because Completa_riga reads them without checking that
    // they are open. If opening fails, the method returns false and the base formShow is not run.
    if (!Apri_archivi_veloci({m_artnote.get(), m_zone.get()}, *m_catalogo_propri))
        return false;
    return Residui_clienti::formShow();
}

bool TFM_SSORDCRESUB::Sigla_ok(const QString &sigla, Tabella &t) const
{
    // The order's mark is passed as stored, not trimmed, so Sigla_preparazione has to cope with
    // any padding in the field.
    return Sigla_preparazione(sigla, t.GetString("SIGLA_ORD"));
}

// Judges the line by itself, which is why the order header is left unnamed. Whether anything is
// still to be delivered is not tested here.
bool TFM_SSORDCRESUB::Riga_ok(Tabella &, Tabella &riga) const
{
    // The type is compared in upper case, so "a" and "A" both pass. A line of type A with quantity
    // 5 is kept, one with 0 or a negative quantity is dropped.
    return riga.GetTrimString("TIPO").toUpper() == u"A" && riga.GetDouble("QTAORD") > 0;
}

// Fills the columns of the work row that come from other tables. The customer, order header and
// line must already stand on the right records, since their numbers and fields are read without
// any search; the article, note and zone tables are moved by this method.
void TFM_SSORDCRESUB::Completa_riga(Tabella &lavoro, Tabella &testata, Tabella &riga) const
{
    Tabella &p = Partner();
    Tabella &a = Articoli();
    const QString codice = riga.GetTrimString("ARTICOLO");
    // The search key is upper case and exactly 20 characters: "ab12" becomes "AB12" plus 16
    // blanks, and a longer code is cut to its first 20.
    const QString chiave = codice.toUpper().leftJustified(20, u' ', true);
    // Finds the line's article code in the given table through its order 1 and, on success, leaves
    // the table standing on that record, so the caller can read from it straight away. An empty
    // code counts as not found, without a search.
    auto trova = [&](Tabella &t) {
        t.SetOrder(1);
        // The final comparison uses the code as written on the line, so a hit on the upper-case
        // key is refused when the stored code differs: "ab12" on the line does not match an
        // article stored as "AB12". It also refuses a different code reached through a cut key.
        return !codice.isEmpty() && t.Seek(chiave) && t.GetTrimString("CODICE") == codice;
    };
    lavoro.ReplaceLong("RECCLI", p.RecNo());
    lavoro.ReplaceLong("RECORD", testata.RecNo());
    lavoro.ReplaceLong("RECPIA", 0);
    // The search runs before RecNo is read, so the number is that of the article just found; 0
    // marks a line whose code has no article.
    lavoro.ReplaceLong("RECART", trova(a) ? a.RecNo() : 0);
    QString zona;
    // The zone code is itself the record number in ZONE: code 7 reads record 7. There is no search
    // by key, so renumbering the records of that table would change every customer's zone.
    const int codice_zona = int(p.GetLong("COD_ZON"));
    // Codes that are zero, negative or beyond the last record never reach Go. In those cases, and
    // when the record is deleted, the zone stays empty and the row is still written.
    if (codice_zona > 0 && uint32_t(codice_zona) <= m_zone->RecCount()) {
        m_zone->Go(uint32_t(codice_zona));
        if (!m_zone->IsDeleted())
            zona = m_zone->GetTrimString("DESCRIZ");
    }
    lavoro.ReplaceString("ZONA", zona);
    // The result is kept so that one search serves all seven note fields; the table must stay on
    // that record until the loop ends.
    const bool note = trova(*m_artnote);
    // Without a note record the fields are written as empty strings, which the layout counts as
    // empty notes. All seven are stored, but the built-in layout prints only NOTE_A to NOTE_D.
    for (const char *campo : {"NOTE_A", "NOTE_B", "NOTE_C", "NOTE_D", "NOTE_E", "NOTE_F", "NOTE_G"})
        lavoro.ReplaceString(campo, note ? m_artnote->GetTrimString(campo) : QString());
    // The balance belongs to the customer, found by the two account codes on the order header, so
    // it is repeated on each line of that customer.
    lavoro.ReplaceDouble("SALDOCLI", Saldo_partner(int(testata.GetLong("MMCC")), int(testata.GetLong("SSSS"))));
}

// The A prefix has to match the name the base query gives the article table. GIACENZA is renamed
// to GIAC_ART, the name used in the layout's fields list and in DB_GIACENZA, so a change here must
// be carried over there.
QString TFM_SSORDCRESUB::Campi_articolo() const
{
    return QStringLiteral("A.UBICAZIONE, A.GIACENZA AS GIAC_ART, A.LOTTO_ECON");
}

QByteArray TFM_SSORDCRESUB::Layout_interno()
{
    // The detail band counts the empty notes among NOTE_A to NOTE_D. With 4 empty, only the rule
    // at y 5 shows; with 2 or 3, NOTEA1 shows and the rule is at 9.5; with 0 or 1, NOTEA2 shows
    // too and the rule is at 14. NOTEA1 takes the first two filled notes and NOTEA2 the rest: with
    // only B empty the count is 1, so A and C go on the first row and D on the second. The
    // expressions and visibleRule conditions must change together, or a note is lost or struck by
    // a rule.
    return (Testa_layout_residui(
                {.report = QStringLiteral("Ordini Clienti - Residui con Ubicazione"),
                 .pipeline = QStringLiteral(
                     R"~( <pipeline name="PP_STAMPA" fields="MMCC,SSSS,RAG_SOC,NUMERO,DATA,SIGLA_ORD,ARTICOLO,DESC,UM,QTAORD,RESIDUO,VALRES,NOTE_A,NOTE_B,NOTE_C,NOTE_D,SALDOCLI,DE_AGG1,DE_AGG2,INDIRIZZO,CAP,LOCALITA,PROVINCIA,NOTE1,NOTE2,TELUFF,TELEFONO,TELEFAX,CELLULARE,STATUS,STATO,DATAULT,PAGAMENTO,DESCPAG,DATACON,DESTI_CONS,INDIR_CONS,CAPLO_CONS,NOTEORD,UBICAZIONE,GIAC_ART,LOTTO_ECON"/>
 <group name="GR_PARTNER" breakOn="STR(PP_STAMPA.MMCC,4)+STR(PP_STAMPA.SSSS,4)"/>
 <group name="GR_ORDINE" breakOn="STR(PP_STAMPA.NUMERO,6)+DTOS(PP_STAMPA.DATA)"/>
)~"),
                 .altezza = QStringLiteral("34"),
                 .lista = QStringLiteral("PREPARAZIONE RESIDUI"),
                 .intestazione = QStringLiteral("per codice")}) +
            QStringLiteral(R"~( </band>
)~") + Cliente_layout_residui(QStringLiteral("Recapito telef.")) +
            QStringLiteral(R"~( <band kind="groupHeader" group="GR_ORDINE" height="30">
  <field name="DB_ORDINE" x="0" y="1" w="150" h="5" bold="1" expression="&quot;Ordine &quot; + LTRIM(STR(PP_STAMPA.NUMERO)) + IIF(EMPTY(PP_STAMPA.SIGLA_ORD), &quot;&quot;, &quot;/&quot; + TRIM(PP_STAMPA.SIGLA_ORD)) + &quot; del &quot; + DTOC(PP_STAMPA.DATA) + IIF(UPPER(PP_STAMPA.STATO) == &quot;E&quot;, &quot;     Stato : Evaso&quot;, IIF(UPPER(PP_STAMPA.STATO) == &quot;P&quot;, &quot;     Stato : Parzialmente Evaso&quot;, IIF(UPPER(PP_STAMPA.STATO) == &quot;I&quot;, &quot;     Stato : Inserito&quot;, &quot;&quot;)))"/>
  <label name="LBS_DATACON" x="152" y="1" w="28" h="5">
   <text>Data Consegna :</text>
  </label>
  <field name="DB_DATACON" x="181" y="1" w="22" h="5" pipeline="PP_STAMPA" field="DATACON" blankWhenZero="1"/>
  <label name="LBS_DATAULT" x="205" y="1" w="30" h="5">
   <text>Ultima Consegna :</text>
  </label>
  <field name="DB_DATAULT" x="236" y="1" w="22" h="5" pipeline="PP_STAMPA" field="DATAULT" blankWhenZero="1"/>
  <label name="LBS_NOTEORD" x="0" y="6" w="32" h="4.5">
   <text>Note :</text>
  </label>
  <field name="DB_NOTEORD" x="33" y="6" w="150" h="4.5" pipeline="PP_STAMPA" field="NOTEORD"/>
  <label name="LBS_PAGAMENTO" x="185" y="6" w="20" h="4.5">
   <text>Pagamento :</text>
  </label>
  <field name="DB_PAGAMENTO" x="206" y="6" w="71" h="4.5" expression="IIF(PP_STAMPA.PAGAMENTO == 0, &quot;&quot;, LTRIM(STR(PP_STAMPA.PAGAMENTO)) + &quot;/&quot; + TRIM(PP_STAMPA.DESCPAG))"/>
  <label name="LBS_LUOGO" x="0" y="10.5" w="32" h="4.5">
   <text>Luogo di consegna :</text>
  </label>
  <field name="DB_LUOGO" x="33" y="10.5" w="244" h="4.5" expression="TRIM(PP_STAMPA.DESTI_CONS) + &quot;  &quot; + TRIM(PP_STAMPA.INDIR_CONS) + &quot;  &quot; + TRIM(PP_STAMPA.CAPLO_CONS)"/>
  <label name="LBS_ARTICOLO" x="0" y="16" w="52" h="4.5" bold="1" align="center">
   <text>ARTICOLO</text>
  </label>
  <label name="LBS_QUANTITA" x="53" y="16" w="42" h="4.5" bold="1" align="center">
   <text>QUANTITA'</text>
  </label>
  <label name="LBS_MERCE" x="232" y="16" w="22" h="4.5" bold="1" align="right">
   <text>Merce in</text>
  </label>
  <label name="LBS_QTA" x="255" y="16" w="22" h="4.5" bold="1" align="right">
   <text>Qta'</text>
  </label>
  <label name="LBS_UBICAZ" x="0" y="20.5" w="20" h="4.5" bold="1">
   <text>ubicaz.</text>
  </label>
  <label name="LBS_CODICE" x="21" y="20.5" w="31" h="4.5" bold="1">
   <text>codice</text>
  </label>
  <label name="LBS_GIACENZA" x="53" y="20.5" w="20" h="4.5" bold="1" align="right">
   <text>Giacenza</text>
  </label>
  <label name="LBS_RESIDUO" x="74" y="20.5" w="21" h="4.5" bold="1" align="right">
   <text>Residuo</text>
  </label>
  <label name="LBS_NOTECOL" x="96" y="20.5" w="44" h="4.5" bold="1" align="center">
   <text>NOTE</text>
  </label>
  <label name="LBS_DESCRIZIONE" x="141" y="20.5" w="90" h="4.5" bold="1">
   <text>DESCRIZIONE</text>
  </label>
  <label name="LBS_ARRIVO" x="232" y="20.5" w="22" h="4.5" bold="1" align="right">
   <text>Arrivo</text>
  </label>
  <label name="LBS_ORDINATA" x="255" y="20.5" w="22" h="4.5" bold="1" align="right">
   <text>Ordinata</text>
  </label>
  <line name="LN_TESTA" x="0" y="25.5" w="277" h="0.3"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_UBICAZIONE" x="0" y="0.5" w="20" h="4.5" pipeline="PP_STAMPA" field="UBICAZIONE"/>
  <field name="DB_ARTICOLO" x="21" y="0.5" w="31" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_GIACENZA" x="53" y="0.5" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="GIAC_ART" format="#0.000" blankWhenZero="1"/>
  <field name="DB_RESIDUO" x="74" y="0.5" w="21" h="4.5" align="right" pipeline="PP_STAMPA" field="RESIDUO" format="#0.000" blankWhenZero="1"/>
  <line name="LN_N1" x="97" y="4.5" w="9" h="0"/>
  <line name="LN_N2" x="108" y="4.5" w="9" h="0"/>
  <line name="LN_N3" x="119" y="4.5" w="9" h="0"/>
  <line name="LN_N4" x="130" y="4.5" w="9" h="0"/>
  <field name="DB_DESC" x="141" y="0.5" w="90" h="4.5" pipeline="PP_STAMPA" field="DESC"/>
  <field name="DB_LOTTO_ECON" x="232" y="0.5" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="LOTTO_ECON" format="#0.000" blankWhenZero="1"/>
  <field name="DB_QTAORD" x="255" y="0.5" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="QTAORD" format="#0.000" blankWhenZero="1"/>
  <field name="NOTEA1" x="21" y="5" w="256" h="4.5" italic="1" stretch="1" expression="IIF(.NOT. EMPTY(PP_STAMPA.NOTE_A),IIF(EMPTY(PP_STAMPA.NOTE_A),&quot;&quot;,TRIM(PP_STAMPA.NOTE_A)+&quot; &quot;)+IIF(.NOT. EMPTY(PP_STAMPA.NOTE_B),IIF(EMPTY(PP_STAMPA.NOTE_B),&quot;&quot;,TRIM(PP_STAMPA.NOTE_B)+&quot; &quot;),IIF(.NOT. EMPTY(PP_STAMPA.NOTE_C),IIF(EMPTY(PP_STAMPA.NOTE_C),&quot;&quot;,TRIM(PP_STAMPA.NOTE_C)+&quot; &quot;),IIF(EMPTY(PP_STAMPA.NOTE_D),&quot;&quot;,TRIM(PP_STAMPA.NOTE_D)+&quot; &quot;))),IIF(.NOT. EMPTY(PP_STAMPA.NOTE_B),IIF(EMPTY(PP_STAMPA.NOTE_B),&quot;&quot;,TRIM(PP_STAMPA.NOTE_B)+&quot; &quot;)+IIF(.NOT. EMPTY(PP_STAMPA.NOTE_C),IIF(EMPTY(PP_STAMPA.NOTE_C),&quot;&quot;,TRIM(PP_STAMPA.NOTE_C)+&quot; &quot;),IIF(EMPTY(PP_STAMPA.NOTE_D),&quot;&quot;,TRIM(PP_STAMPA.NOTE_D)+&quot; &quot;)),IIF(EMPTY(PP_STAMPA.NOTE_C),&quot;&quot;,TRIM(PP_STAMPA.NOTE_C)+&quot; &quot;)+IIF(EMPTY(PP_STAMPA.NOTE_D),&quot;&quot;,TRIM(PP_STAMPA.NOTE_D)+&quot; &quot;)))" visibleRule="(IIF(EMPTY(PP_STAMPA.NOTE_A),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_B),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_C),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_D),1,0)) &lt; 4"/>
  <field name="NOTEA2" x="21" y="9.5" w="256" h="4.5" italic="1" stretch="1" expression="IIF((IIF(EMPTY(PP_STAMPA.NOTE_A),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_B),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_C),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_D),1,0)) = 0,IIF(EMPTY(PP_STAMPA.NOTE_C),&quot;&quot;,TRIM(PP_STAMPA.NOTE_C)+&quot; &quot;)+IIF(EMPTY(PP_STAMPA.NOTE_D),&quot;&quot;,TRIM(PP_STAMPA.NOTE_D)+&quot; &quot;),IIF((IIF(EMPTY(PP_STAMPA.NOTE_A),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_B),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_C),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_D),1,0)) = 1,IIF(EMPTY(PP_STAMPA.NOTE_D),IIF(EMPTY(PP_STAMPA.NOTE_C),&quot;&quot;,TRIM(PP_STAMPA.NOTE_C)+&quot; &quot;),IIF(EMPTY(PP_STAMPA.NOTE_D),&quot;&quot;,TRIM(PP_STAMPA.NOTE_D)+&quot; &quot;)),&quot;&quot;))" visibleRule="(IIF(EMPTY(PP_STAMPA.NOTE_A),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_B),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_C),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_D),1,0)) &lt; 2"/>
  <line name="LN_RIGA" x="0" y="5" w="277" h="0" visibleRule="(IIF(EMPTY(PP_STAMPA.NOTE_A),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_B),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_C),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_D),1,0)) = 4"/>
  <line name="LN_RIGA1" x="0" y="9.5" w="277" h="0" visibleRule="(IIF(EMPTY(PP_STAMPA.NOTE_A),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_B),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_C),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_D),1,0)) &gt; 1 .AND. (IIF(EMPTY(PP_STAMPA.NOTE_A),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_B),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_C),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_D),1,0)) &lt; 4"/>
  <line name="LN_RIGA2" x="0" y="14" w="277" h="0" visibleRule="(IIF(EMPTY(PP_STAMPA.NOTE_A),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_B),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_C),1,0)+IIF(EMPTY(PP_STAMPA.NOTE_D),1,0)) &lt; 2"/>
 </band>
 <band kind="groupFooter" group="GR_ORDINE" height="24">
  <line name="LN_PIEDE" x="0" y="0.5" w="277" h="0.3"/>
  <shape name="SH_PREPARATO" x="0" y="2" w="90" h="9"/>
  <label name="LBS_PREPARATO" x="1" y="2.5" w="40" h="4"><text>PREPARATO DA</text></label>
  <shape name="SH_IL" x="92" y="2" w="40" h="9"/>
  <label name="LBS_IL" x="93" y="2.5" w="10" h="4"><text>IL</text></label>
  <shape name="SH_PUBBLICITA" x="134" y="2" w="70" h="9"/>
  <label name="LBS_PUBBLICITA" x="135" y="2.5" w="68" h="4"><text>MATERIALE PUBBLICITARIO</text></label>
  <shape name="SH_SOSTITUZIONI" x="206" y="2" w="71" h="9"/>
  <label name="LBS_SOSTITUZIONI" x="207" y="2.5" w="50" h="4"><text>SOSTITUZIONI</text></label>
  <shape name="SH_SCARTATI" x="0" y="13" w="90" h="9"/>
  <label name="LBS_SCARTATI" x="1" y="13.5" w="50" h="4"><text>ARTICOLI SCARTATI</text></label>
  <shape name="SH_COLLIRF" x="92" y="13" w="45" h="9"/>
  <label name="LBS_COLLIRF" x="93" y="13.5" w="40" h="4"><text>TOT.COLLI RF</text></label>
  <shape name="SH_PEZZIRF" x="139" y="13" w="45" h="9"/>
  <label name="LBS_PEZZIRF" x="140" y="13.5" w="40" h="4"><text>TOT.PEZZI RF</text></label>
  <shape name="SH_COLLISW" x="186" y="13" w="45" h="9"/>
  <label name="LBS_COLLISW" x="187" y="13.5" w="40" h="4"><text>TOT.COLLI SW</text></label>
  <shape name="SH_PEZZISW" x="233" y="13" w="44" h="9"/>
  <label name="LBS_PEZZISW" x="234" y="13.5" w="40" h="4"><text>TOT.PEZZI SW</text></label>
 </band>
</report>
)~"))
        .toUtf8();
}

} // namespace vorn
