/*
 * Lists what is still open on customer orders, article by article, for a required delivery window.
 * formShow creates and opens the work table _ORDCXCO, Controlli checks the dates and runs
 * Giro_articoli_consegna to fill it, and the print reads it back through the SELECT of Istruzione.
 * The chosen sort order must agree in three places: the ORDER BY of Istruzione, the value of Tag
 * and the group breaks of the layout. Etichette fills the heading labels of that layout by name.
 * Controlli closes the work table when the pass ends, so both it and Azzera_variabili open it
 * again on demand.
 */
#include "reports/ordini/u_ssordcxcon.h"

#include "reports/ordini/intestazione_articoli.h"
#include "reports/ordini/selezione_ordini.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/residui_righe.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QLabel>

namespace vorn {

TFM_SSORDCXCON *FM_SSORDCXCON = nullptr;

namespace {

// The form's own work table, made by Tabella_residui_consegna.
const QString kLavoro_consegna = QStringLiteral("_ORDCXCO");

} // namespace

// The tables are only named here and stay closed until formShow. Layout_interno is handed over as
// a function pointer beside the name of the model file, so the layout text is built only when
// somebody calls it.
TFM_SSORDCXCON::TFM_SSORDCXCON(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSORDCXCON"),
                    .titolo = QStringLiteral(" Ordini Clienti - Residuo Articoli per Data di Consegna"),
                    .esegui = QStringLiteral(" F10 - Conferma")},
                   {.modello = QStringLiteral("Ordini Clienti - Residuo Articoli per data consegna.RTM"),
                    .personale = false,
                    .griglia = false,
                    .attesa = QStringLiteral(" Riepilogo in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = &TFM_SSORDCXCON::Layout_interno,
                    // The designer left open, the form as it was.
                    .designer_aperto = true,
                    .designer_azzera = false}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR"))),
      m_righe(std::make_unique<Tabella>(QStringLiteral("ORDMOVC"))),
      m_testate(std::make_unique<Tabella>(QStringLiteral("ORDCLI"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_lavoro(std::make_unique<Tabella>(kLavoro_consegna))
{
    // The panel adds its rows to this form through the lambda, which captures this, so the panel
    // must not outlive the form. It has to exist before Primo_campo_da below, which takes its
    // CB_TIPOORD.
    Pannello = std::make_unique<Selezione_articoli>(
        dxTS_DATI, *m_articoli, *m_fornitori,
        Selezione_articoli::Impostazioni{.mezzi = false, .ordini = 2, .fornitore_forab = true},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    ME_DATACONINI = Data("ME_DATACONINI");
    ME_DATACONFIN = Data("ME_DATACONFIN");
    Riga(QStringLiteral("Da data consegna"), {ME_DATACONINI, Image4});
    Riga(QStringLiteral("A data consegna"), {ME_DATACONFIN});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    Campi_cliente(m_clienti.get());
    resize(820, 560);
    Primo_campo_da(Pannello->CB_TIPOORD);
    // The print date after the article filters.
    Ordine_campi({"ED_GRUPPO", "ME_DATAELAB", "ME_DATACONINI"});
    // Only the Qt object name changes: the code still uses the pointer TB_CONF, but a lookup by
    // object name has to ask for TB_STAMPA.
    TB_CONF->setObjectName(QStringLiteral("TB_STAMPA"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la stampa"));
    Sposta_riga("ME_DATAELAB", "ED_GRUPPO");
}

// Defined here because the header only forward-declares Selezione_articoli, and unique_ptr needs
// the complete type to delete it.
TFM_SSORDCXCON::~TFM_SSORDCXCON() = default;

bool TFM_SSORDCXCON::formShow()
{
    // The work table is created before any table is opened; a failure here ends formShow with
    // nothing opened by it.
    if (!Crea_tabella_lavoro(*m_lavoro, Tabella_residui_consegna(Sessione_corrente().Area_comune_2)))
        return false;
    std::vector<Tabella *> tabelle = {&Ditta(),      m_articoli.get(), m_fornitori.get(),
                                      m_righe.get(), m_testate.get(),  m_clienti.get()};
    // The work table is opened last and apart from the archives: the short circuit leaves it
    // closed when an archive cannot be opened.
    if (!Apri_archivi_veloci(tabelle, *m_catalogo) || !Apri_tabella(*m_lavoro, true))
        return false;
    // Has to follow the opening: with ARTICOLI closed the reset stops after the base part, without
    // emptying the work table or setting the focus.
    Azzera_variabili();
    return true;
}

void TFM_SSORDCXCON::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    // A reset that comes before the archives are open does the base part only.
    if (!m_articoli->IsOpen())
        return;
    // After a run the work table is closed, so it is reopened here to be emptied. The result is
    // not tested at once: the IsOpen below covers both a table already open and one that failed to
    // open.
    if (!m_lavoro->IsOpen())
        Apri_tabella(*m_lavoro, true);
    if (m_lavoro->IsOpen())
        m_lavoro->Zap();
    Pannello->Azzera();
    Pannello->CB_TIPOORD->setFocus();
}

// Every field exit goes to the panel, also for the fields this form adds itself, such as the
// delivery dates and ED_SIGLA.
void TFM_SSORDCXCON::Uscita_campo(QWidget *w, bool cambiato)
{
    Pannello->Uscita(w, cambiato);
}

bool TFM_SSORDCXCON::Controlli()
{
    // Both ends of the window are required and are tested one at a time, so the message and the
    // focus concern the first field that is wrong.
    const QDate da = ME_DATACONINI->date(), a = ME_DATACONFIN->date();
    // Shows the message before moving the focus, so the field has it once the message is
    // dismissed. It returns false so that a check can refuse and leave in one statement.
    const auto rifiuta = [](ui::DateEdit *e, const QString &testo) {
        Mostra_messaggio(testo);
        e->setFocus();
        return false;
    };
    if (!da.isValid())
        return rifiuta(ME_DATACONINI, QStringLiteral("ATTENZIONE ! Inserire la data di consegna iniziale"));
    if (!a.isValid())
        return rifiuta(ME_DATACONFIN, QStringLiteral("ATTENZIONE ! Inserire la data di consegna finale"));
    // Equal dates pass and give a window of one day: 10 March to 10 March is accepted, 11 March to
    // 10 March is refused with the focus on the initial date.
    if (da > a)
        return rifiuta(ME_DATACONINI, QStringLiteral("ATTENZIONE ! Selezione date errata."));
    // The previous run left the table closed; without this a second confirmation would hand the
    // pass a closed table.
    if (!m_lavoro->IsOpen() && !Apri_tabella(*m_lavoro, true))
        return false;
    // Qt stacks override cursors, so this call needs exactly one restoreOverrideCursor. There is
    // no return between the two, and a new one would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // All the filters are applied by this pass, which is why Istruzione has no WHERE. The pass
    // gets the panel's values, the window, the order mark and the customer codes, with the bar for
    // its progress, and reports in abbandonato whether it was given up.
    const Esito_giro_residui e = Giro_articoli_consegna({.articoli = m_articoli.get(),
                                                         .righe = m_righe.get(),
                                                         .testate = m_testate.get(),
                                                         .clienti = m_clienti.get(),
                                                         .lavoro = m_lavoro.get(),
                                                         .selezione = Pannello->Valori(),
                                                         .da = da,
                                                         .a = a,
                                                         .sigla = ED_SIGLA->text(),
                                                         .mmcc = Mmcc(),
                                                         .ssss = Ssss(),
                                                         .avanzamento = Barra()});
    // Closed and cursor restored before the outcome is tested, so an abandoned pass and a finished
    // one leave the same state behind.
    m_lavoro->Close();
    QApplication::restoreOverrideCursor();
    // The rows written so far are of no use: the reset reopens the table, empties it and puts the
    // focus back on the first choice. False then reports that there is nothing to print.
    if (e.abbandonato) {
        Azzera_variabili();
        return false;
    }
    return true;
}

// The table name is written out in both statements, so a change to kLavoro_consegna must be made
// here too.
void TFM_SSORDCXCON::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // The article key comes first and TIPO second because the layout breaks on them in that order;
    // a different order would split an article over several groups and totals. TIPO 0, the orders
    // in the period, comes before the others, then the lines run by delivery date, order date and
    // number.
    sql = Pannello->Valori().ordine == 2
              ? QStringLiteral("SELECT * FROM _ORDCXCO ORDER BY UPPER(DESCART), TIPO, DATACON, DATA, NUMERO")
              : QStringLiteral("SELECT * FROM _ORDCXCO ORDER BY ARTICOLO, TIPO, DATACON, DATA, NUMERO");
    // The statements have no parameters, so values left by the caller must not remain in the list.
    valori.clear();
}

std::vector<std::pair<QString, QString>> TFM_SSORDCXCON::Etichette() const
{
    const Valori_selezione_articoli v = Pannello->Valori();
    const QString inte2 = Testo_filtri_articoli(*this, v);
    // The order mark is passed along with the supplier text, so both end up in the same heading
    // line, and the customer is added after them.
    QString inte3 = Testo_gruppo_fornitore(*this, v, QStringLiteral("Fornitore : "), ED_SIGLA->text());
    // A customer is named only when both codes are set: with Mmcc() 5 and Ssss() 0 the heading
    // says nothing about it.
    if (Mmcc() > 0 && Ssss() > 0)
        inte3 += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text().trimmed() + QStringLiteral("  ");
    // The first item of each pair must match the name of a label in the layout, where these labels
    // have empty text. A label renamed on one side only would no longer receive its value.
    return {{QStringLiteral("LBS_INTEPER"), QStringLiteral("Periodo elaborato dal ") + ME_DATACONINI->dateText() +
                                                QStringLiteral(" al ") + ME_DATACONFIN->dateText()},
            {QStringLiteral("LBS_INTE1"),
             QStringLiteral("Da codice : ") + v.da.trimmed() + QStringLiteral(" a codice : ") + v.a.trimmed()},
            {QStringLiteral("LBS_INTE2"), inte2},
            {QStringLiteral("LBS_INTE3"), inte3},
            {QStringLiteral("LBS_INTESTAZIONE"),
             v.ordine == 2 ? QStringLiteral("per Descrizione") : QStringLiteral("per Codice Articolo")}};
}

// Read by the layout as REPORT.TAG: order 2 gives 1 and groups on DESCART, any other order gives 0
// and groups on ARTICOLO. It tests the same value as Istruzione, and the two must change together.
int TFM_SSORDCXCON::Tag() const
{
    return Pannello->Valori().ordine == 2 ? 1 : 0;
}

QByteArray TFM_SSORDCXCON::Layout_interno()
{
    // Columns fit the 190 left by a width of 210 less margins of 10 and 10, so a field at x 169
    // can be at most 21 wide. GR_TIPO breaks on the article key plus TIPO, not on TIPO alone: if
    // article A ends with TIPO 0 and B starts with TIPO 0, the key still changes from A0 to B0 and
    // the totals restart. Stock and committed quantity stand in the article header and are not
    // summed, since they belong to the article and not to the line.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Ordini Clienti - Residuo Articoli per data consegna" pipeline="PP_STAMPA">
 <page width="210" height="297" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA_ORD,ARTICOLO,DESCART,MMCC,SSSS,UM,QTAORD,QTACONS,DATACON,RAG_SOC,TIPO,IMPEGNATO,GIACENZA"/>
 <group name="GR_ARTICOLO" breakOn="IIF(REPORT.TAG == 1, PP_STAMPA.DESCART, PP_STAMPA.ARTICOLO)"/>
 <group name="GR_TIPO" breakOn="IIF(REPORT.TAG == 1, PP_STAMPA.DESCART, PP_STAMPA.ARTICOLO) + STR(PP_STAMPA.TIPO,1)"/>
 <band kind="pageHeader" height="48">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="110" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="110" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="110" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="110" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_LISTA" x="80" y="0" w="110" h="7" size="11" bold="1" align="right">
   <text>ORDINI CLIENTI - RESIDUO ARTICOLI PER DATA CONSEGNA</text>
  </label>
  <label name="LBS_INTESTAZIONE" x="110" y="7" w="80" h="5" align="right">
   <text></text>
  </label>
  <label name="LBS_INTEPER" x="110" y="12" w="80" h="5" align="right">
   <text></text>
  </label>
  <label name="LBS_DATAELAB" x="150" y="17" w="40" h="4.5" align="right">
   <text></text>
  </label>
  <sysvar name="SV_PAGINA" x="150" y="21.5" w="40" h="4.5" align="right">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_INTE1" x="0" y="26" w="190" h="4.5">
   <text></text>
  </label>
  <label name="LBS_INTE2" x="0" y="30.5" w="190" h="4.5">
   <text></text>
  </label>
  <label name="LBS_INTE3" x="0" y="35" w="190" h="4.5">
   <text></text>
  </label>
  <label name="LBS_ORDINE" x="0" y="39.5" w="44" h="4" bold="1" align="center"><text>ORDINE</text></label>
  <label name="LBS_CONSEGNA" x="45" y="39.5" w="19" h="4" bold="1" align="center"><text>CONSEGNA</text></label>
  <label name="LBS_CLIENTE" x="65" y="39.5" w="74" h="4" bold="1" align="center"><text>CLIENTE</text></label>
  <label name="LBS_QUANTITA" x="147" y="39.5" w="43" h="4" bold="1" align="center"><text>QUANTITA'</text></label>
  <label name="LBS_NUMERO" x="0" y="43.5" w="12" h="4" align="right"><text>numero</text></label>
  <label name="LBS_SIGLA" x="13" y="43.5" w="10" h="4"><text>sigla</text></label>
  <label name="LBS_DATA" x="24" y="43.5" w="20" h="4"><text>data</text></label>
  <label name="LBS_PREVISTA" x="45" y="43.5" w="19" h="4"><text>PREVISTA</text></label>
  <label name="LBS_MMCC" x="65" y="43.5" w="9" h="4" align="right"><text>mmcc</text></label>
  <label name="LBS_SSSS" x="75" y="43.5" w="9" h="4" align="right"><text>ssss</text></label>
  <label name="LBS_RAGSOC" x="85" y="43.5" w="54" h="4"><text>ragione sociale</text></label>
  <label name="LBS_UM" x="140" y="43.5" w="6" h="4"><text>Um</text></label>
  <label name="LBS_ORDINATA" x="147" y="43.5" w="21" h="4" align="right"><text>Ordinata</text></label>
  <label name="LBS_CONSEGNATA" x="169" y="43.5" w="21" h="4" align="right"><text>Consegnata</text></label>
  <line name="LN_TESTA" x="0" y="47.7" w="190" h="0.3"/>
 </band>
 <band kind="groupHeader" group="GR_ARTICOLO" height="6">
  <field name="GRUPPOART" x="0" y="1" w="110" h="4.5" bold="1" expression="IIF(REPORT.TAG == 1, TRIM(PP_STAMPA.DESCART) + &quot; - &quot; + TRIM(PP_STAMPA.ARTICOLO), TRIM(PP_STAMPA.ARTICOLO) + &quot; - &quot; + TRIM(PP_STAMPA.DESCART))"/>
  <label name="LBS_GIACENZA" x="112" y="1" w="18" h="4.5"><text>Giacenza :</text></label>
  <field name="DB_GIACENZA" x="130" y="1" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="GIACENZA" format="#0.000"/>
  <label name="LBS_IMPEGNATO" x="150" y="1" w="20" h="4.5"><text>Impegnato  :</text></label>
  <field name="DB_IMPEGNATO" x="171" y="1" w="19" h="4.5" align="right" pipeline="PP_STAMPA" field="IMPEGNATO" format="#0.000"/>
 </band>
 <band kind="groupHeader" group="GR_TIPO" height="5">
  <field name="LBS_TIPOORDINI" x="0" y="0.5" w="80" h="4.5" bold="1" expression="IIF(PP_STAMPA.TIPO == 0, &quot;ORDINI NEL PERIODO&quot;, &quot;ALTRI ORDINI&quot;)"/>
 </band>
 <band kind="detail" height="4.8">
  <field name="DB_NUMERO" x="0" y="0.2" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="NUMERO"/>
  <field name="DB_SIGLA_ORD" x="13" y="0.2" w="10" h="4.5" pipeline="PP_STAMPA" field="SIGLA_ORD"/>
  <field name="DB_DATA" x="24" y="0.2" w="20" h="4.5" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_DATACON" x="45" y="0.2" w="19" h="4.5" pipeline="PP_STAMPA" field="DATACON"/>
  <field name="DB_MMCC" x="65" y="0.2" w="9" h="4.5" align="right" pipeline="PP_STAMPA" field="MMCC"/>
  <field name="DB_SSSS" x="75" y="0.2" w="9" h="4.5" align="right" pipeline="PP_STAMPA" field="SSSS"/>
  <field name="DB_RAG_SOC" x="85" y="0.2" w="54" h="4.5" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_UM" x="140" y="0.2" w="6" h="4.5" pipeline="PP_STAMPA" field="UM"/>
  <field name="DB_QTAORD" x="147" y="0.2" w="21" h="4.5" align="right" pipeline="PP_STAMPA" field="QTAORD" format="#0.000" blankWhenZero="1"/>
  <field name="DB_QTACONS" x="169" y="0.2" w="21" h="4.5" align="right" pipeline="PP_STAMPA" field="QTACONS" format="#0.000" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" group="GR_TIPO" height="6">
  <line name="LN_TIPO" x="147" y="0.5" w="43" h="0"/>
  <label name="LBS_TOTALE" x="120" y="1" w="25" h="4.5" bold="1"><text>Totale</text></label>
  <calc name="CL_QTAORD" x="147" y="1" w="21" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="QTAORD" format="#0.000" calc="sum" reset="GR_TIPO"/>
  <calc name="CL_QTACONS" x="169" y="1" w="21" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="QTACONS" format="#0.000" calc="sum" reset="GR_TIPO"/>
 </band>
</report>
)~");
}

} // namespace vorn
