/*
 * Shows service coupons in a grid with the lines of the current coupon below, prints and exports
 * them, and lets the user change a coupon's state from a menu. The filters become one SQL
 * statement in Istruzione, and the base loads its result and asks Righe_dettaglio for the lines. A
 * double click or Enter on the state column opens the menu; the choice is written to the table by
 * MENU_STATOClick, which then updates the loaded row without a new selection. State letters and
 * state names are two parallel lists used by the filter, the statement, the menu and that update,
 * so they must change together.
 */
#include "reports/per_numero/u_sstagnum.h"

#include "reports/per_numero/lista_numero.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/officina/tagliando.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

namespace vorn {

TFM_SSTAGNUM *FM_SSTAGNUM = nullptr;

namespace {

const QString kLettere = QStringLiteral("IPTLRAS");
const QStringList kStati{QStringLiteral("Inserito"), QStringLiteral("Preventivo"), QStringLiteral("In attesa"),
                         QStringLiteral("Lavorato"), QStringLiteral("Ritirato"),   QStringLiteral("Annullato"),
                         QStringLiteral("Smaltito")};
const QString kImporto = QStringLiteral("@ZE 9.999.999.999,99");

} // namespace

TFM_SSTAGNUM::TFM_SSTAGNUM(QWidget *owner)
    : Lista_griglie(owner,
                    {.nome = QStringLiteral("FM_SSTAGNUM"),
                     .titolo = QStringLiteral(" Tagliandi - Lista per Numero"),
                     .esegui = QStringLiteral(" F10 - Visualizza")},
                    {.modello = QStringLiteral("Tagliandi - Lista per numero.RTM"),
                     .attesa = QStringLiteral(" Selezione Tagliandi in corso ..."),
                     .titolo_excel = QStringLiteral("Lista Tagliandi"),
                     .margini = true,
                     .interno = &TFM_SSTAGNUM::Layout_interno},
                    {.genere = Genere::Pagine,
                     .pagina = QStringLiteral("Lista Tagliandi"),
                     .raggruppa = QStringLiteral("i Tagliandi")}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_taglidet(std::make_unique<Tabella>(QStringLiteral("TAGLIDET"))),
      m_tagliand(std::make_unique<Tabella>(QStringLiteral("TAGLIAND")))
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_EXCEL->setToolTip(QStringLiteral("Esporta i dati in Excel"));
    // The number and date rows are added by the helper through this callback, so they come before
    // the state row.
    m_documenti = std::make_unique<Selezione_documenti>(
        dxTS_DATI, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
    CB_STATO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_STATO"));
    CB_STATO->addItem(QStringLiteral("Tutti"));
    // Istruzione takes the letter at the chosen position minus one, "Tutti" being position 0. The
    // entries supplied by this call must therefore follow the order of kLettere.
    CB_STATO->addItems(Voci_stato_tagliando());
    Riga(QStringLiteral("Stato"), {CB_STATO});
    Campi_cliente(m_clienti.get());
    Campo_persona();
    BTR_PERSONA->setToolTip(QStringLiteral("Ricerca l'operatore"));
    ED_NOMINATIVO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_NOMINATIVO"), 30);
    ED_NOMINATIVO->setMinimumWidth(240);
    Riga(QStringLiteral("Nominativo"), {ED_NOMINATIVO});
    ED_OGGETTO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_OGGETTO"), 30);
    ED_OGGETTO->setMinimumWidth(240);
    Riga(QStringLiteral("Oggetto"), {ED_OGGETTO});
    ME_DATACONINI = Data("ME_DATACONINI");
    Riga(QStringLiteral("Data consegna iniziale"), {ME_DATACONINI});
    ME_DATACONFIN = Data("ME_DATACONFIN");
    Riga(QStringLiteral("Data consegna finale"), {ME_DATACONFIN});
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    Tag_da(CB_TIPOLISTA);
    // Dettaglio_aperto checks for position 1, the detailed list, so these two entries cannot be
    // swapped on their own.
    CB_TIPOLISTA->addItems({QStringLiteral("Riepilogativa"), QStringLiteral("Dettagliata")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    CB_ORDINAMENTO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_ORDINAMENTO"));
    // These six entries go by position with the array of sort orders in Istruzione.
    CB_ORDINAMENTO->addItems({QStringLiteral("Numero e Data"), QStringLiteral("Data e Numero"),
                              QStringLiteral("Data Consegna e Numero"), QStringLiteral("Stato, Numero e Data"),
                              QStringLiteral("Cliente, Numero e Data"), QStringLiteral("Nominativo, Numero e Data")});
    Riga(QStringLiteral("Tipo ordinamento"), {CB_ORDINAMENTO, Image4});

    const QString g = QStringLiteral("DBG_LIS");
    // Short forms for the columns: this one makes a text column, the next an amount in band 2 with
    // a footer sum. Both hold g by reference, which is fine because they are used only inside the
    // constructor.
    const auto testo = [&g](const char *campo, const char *titolo, int banda, int larghezza) {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, 'C', larghezza);
    };
    const auto somma = [&g](const char *campo, const char *titolo) {
        ui::GridColumn c = Colonna_lista(g, campo, QString::fromUtf8(titolo), 2, 'N', 110, kImporto);
        Piede_somma(c);
        return c;
    };
    // The number after a title is the band: 0 for the coupon, 1 for the customer, 2 for the totals
    // and 3 for the remaining fields, whose band has no title.
    std::vector<ui::GridColumn> lis{
        Colonna_lista(g, "NUMERO", QStringLiteral("numero"), 0, 'N', 60, QStringLiteral("@ZE 999999")),
        Colonna_lista(g, "DATA", QStringLiteral("data"), 0, 'D', 80),
        testo("STATOTAG", "stato", 0, 90),
        Colonna_lista(g, "DATACON", QStringLiteral("consegna al"), 0, 'D', 80),
        Colonna_lista(g, "DATARIT", QStringLiteral("data ritiro"), 0, 'D', 80),
        testo("NOMEOPE", "operatore", 0, 140),
        testo("ADDETTO", "addetto", 0, 120),
        Colonna_lista(g, "MMCC", QStringLiteral("mc"), 1, 'N', 40, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "SSSS", QStringLiteral("ss"), 1, 'N', 40, QStringLiteral("@ZE 9999")),
        testo("RAG_SOC", "ragione sociale", 1, 220),
        somma("TGEN", "generale"),
        somma("TIMP", "imponibile"),
        somma("TIVA", "iva"),
        testo("NOMINATIVO", "nomninativo", 3, 200),
        testo("TELEFONO", "telefono", 3, 120),
        testo("OGGETTO", "oggetto", 3, 200),
        testo("PROBLEMI1", "problema", 3, 200),
        testo("PROBLEMI2", "problema", 3, 200),
        testo("NOTE1", "note", 3, 200),
        testo("NOTE2", "note", 3, 200),
        testo("ROWID", "ROWID", 3, 10),
        testo("STATO", "STATO", 3, 10)};
    lis[0].footerSummary = ui::Summary::Count;
    // Hides ROWID and STATO by their place at the end of the list. A column added after them would
    // be hidden in their stead. Both must stay in the grid because the state menu reads them from
    // the row.
    lis[lis.size() - 1].visible = lis[lis.size() - 2].visible = false;
    const QString d = QStringLiteral("DBG_ORD");
    std::vector<ui::GridColumn> det = Colonne_righe(d);
    // The temporary vector lives until the loop ends, and unlike a braced list it gives elements
    // that can be changed, so each column can be moved and not copied.
    for (ui::GridColumn &c : std::vector<ui::GridColumn>{
             Colonna_lista(d, "GARANZIA", QStringLiteral("G"), 1, 'C', 25),
             Colonna_senza_zeri(d, "SCONTO1", QStringLiteral("1"), 2, 45, QStringLiteral("@ZE 99,99")),
             Colonna_senza_zeri(d, "SCONTO2", QStringLiteral("2"), 2, 45, QStringLiteral("@ZE 99,99")),
             Colonna_senza_zeri(d, "SCONTOLIST", QStringLiteral("Listino"), 2, 50, QStringLiteral("@ZE 99,99"))})
        det.push_back(std::move(c));
    // Takes over both column lists, so from here on the columns are reached through the grids.
    Imposta_griglie(std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis),
                                                      std::vector<ui::GridBand>{{QStringLiteral(" Lista TAGLIANDI")},
                                                                                {QStringLiteral("CLIENTE")},
                                                                                {QStringLiteral("TOTALE")},
                                                                                {QString()}}),
                    std::make_unique<Lista_selezione>(
                        Pagina_griglie(), d, std::move(det),
                        std::vector<ui::GridBand>{
                            {QStringLiteral("Codici di magazzino"), true}, {QString()}, {QStringLiteral("% Sconti")}}));
    // Links the printed lines to their coupon by the number alone, padded to 6 places, which is
    // also the key Righe_dettaglio uses on screen. The subreport and pipeline names must be
    // spelled as in Layout_interno, or the layout and its data do not meet.
    Imposta_dettaglio_stampa({.tabella = m_taglidet.get(),
                              .pipeline = QStringLiteral("PP_TAGLIDET"),
                              .chiave = [](const SqlRowSet &r) { return Numero_con_spazi(r.getInteger("NUMERO"), 6); },
                              .sottoreport = QStringLiteral("PSR_TAGLIDET"),
                              .conti = m_clienti.get(),
                              .pipeline_conti = QStringLiteral("PP_CLIENTI"),
                              .articoli = m_articoli.get(),
                              .pipeline_articoli = QStringLiteral("PP_ARTICOLI")});
    MENU_STATO = new QMenu(this);
    MENU_STATO->setObjectName(QStringLiteral("MENU_STATO"));
    // An entry without text, object name or handler: choosing it changes nothing, and the prefix
    // test in MENU_STATOPopup passes over it.
    MENU_STATO->addAction(QString());
    for (int i = 0; i < kLettere.size(); ++i) {
        QAction *a = MENU_STATO->addAction(kStati.at(i));
        // The last character of the object name is the state letter, and MENU_STATOPopup reads it
        // back from there to decide whether the entry is enabled. The handler keeps its own copy
        // of the letter, because the loop is over by the time it runs.
        a->setObjectName(QStringLiteral("MENU_") + kLettere.at(i));
        connect(a, &QAction::triggered, this, [this, l = QString(kLettere.at(i))] { MENU_STATOClick(l); });
    }
    // Connected after Imposta_griglie because the grid must already exist. Double clicks on other
    // columns are ignored here.
    connect(Lista()->griglia, &QAbstractItemView::doubleClicked, this, [this] {
        if (Su_stato())
            MENU_STATOPopup();
    });
    resize(1100, 660);
    Archivi_mostra({&Ditta(), m_articoli.get(), m_clienti.get(), m_taglidet.get(), m_tagliand.get()}, *m_catalogo);
}

TFM_SSTAGNUM::~TFM_SSTAGNUM() = default;

// Adds the coupon's own bands to the layout shared with the other lists by number. A line under
// guarantee (GARANZIA equal to S) prints the word "garanzia" in place of its amount, and a
// document number of 0 prints as blank through the third part of its format.
QByteArray TFM_SSTAGNUM::Layout_interno()
{
    // The raw strings of the detail use the delimiter ~ because the amount expression contains a
    // closing bracket followed by a quotation mark, which would end a plain raw string too early.
    // The total stands at 243, the same position as DB_TGEN and its heading, so moving that column
    // means changing all three.
    return Lista_numero::Layout_lista_numero(
        {.titolo = QStringLiteral("LISTA TAGLIANDI"),
         .pipeline = QStringLiteral(
             R"( <pipeline name="PP_STAMPA" fields="NUMERO,DATA,STATOTAG,RAG_SOC,DATACON,NOMINATIVO,NOMEOPE,OGGETTO,NDOC,DDOC,TDOC,TGEN"/>
 <pipeline name="PP_TAGLIDET" fields="ARTICOLO,DESC,UM,IVA,QTA,PREZZO,IMPORTO,SCONTO1,SCONTO2,SCONTOLIST,GARANZIA"/>
 <pipeline name="PP_CLIENTI" fields="RAG_SOC"/>
 <pipeline name="PP_ARTICOLI" fields="DESC"/>
)"),
         .dettaglio = QStringLiteral(R"~( <band kind="detail" height="11">
  <field name="DB_NUMERO" x="0" y="0" w="13" h="5" pipeline="PP_STAMPA" field="NUMERO" format="#0"/>
  <field name="DB_DATA" x="14" y="0" w="19" h="5" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_STATO" x="34" y="0" w="20" h="5" pipeline="PP_STAMPA" field="STATOTAG"/>
  <field name="DB_RAG_SOC" x="55" y="0" w="55" h="5" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_DATACON" x="111" y="0" w="19" h="5" pipeline="PP_STAMPA" field="DATACON"/>
  <field name="DB_NOMINATIVO" x="131" y="0" w="40" h="5" pipeline="PP_STAMPA" field="NOMINATIVO"/>
  <field name="DB_NOMEOPE" x="172" y="0" w="30" h="5" pipeline="PP_STAMPA" field="NOMEOPE"/>
  <field name="DB_NDOC" x="203" y="0" w="12" h="5" align="right" pipeline="PP_STAMPA" field="NDOC" format="#0;-#0; "/>
  <field name="DB_DDOC" x="216" y="0" w="19" h="5" pipeline="PP_STAMPA" field="DDOC"/>
  <field name="DB_TDOC" x="236" y="0" w="6" h="5" pipeline="PP_STAMPA" field="TDOC"/>
  <field name="DB_TGEN" x="243" y="0" w="26" h="5" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00"/>
  <field name="DB_OGGETTO" x="14" y="5" w="120" h="4.5" pipeline="PP_STAMPA" field="OGGETTO"/>
  <subreport name="PSR_TAGLIDET" x="10" y="10" w="260" h="0.5">
   <subreport-template pipeline="PP_TAGLIDET">
    <band kind="title" height="4.5">
     <shape name="SH_DETTAGLIO" x="0" y="0" w="245" h="4.5" background="#ffffff" clickColours="#ffffff,#c0dcc0,#a6caf0,#808080,#ffff00,#ff8080,#fffbf0"/>
)~") + Lista_numero::Testa_righe_documento(0.25) +
                      Lista_numero::Etichette_colonne({{"G", 238, 0, 6}}, 0.25, "LBS_M_G") +
                      QStringLiteral(R"~(    </band>
    <band kind="detail" height="5">
     <field name="DB_M_ARTICOLO" x="0" y="0" w="32" h="4.5" pipeline="PP_TAGLIDET" field="ARTICOLO"/>
     <field name="DB_M_DESC" x="33" y="0" w="80" h="4.5" stretch="1" pipeline="PP_TAGLIDET" field="DESC"/>
     <field name="DB_M_UM" x="114" y="0" w="8" h="4.5" pipeline="PP_TAGLIDET" field="UM"/>
     <field name="DB_M_IVA" x="123" y="0" w="8" h="4.5" pipeline="PP_TAGLIDET" field="IVA"/>
     <field name="DB_M_QTA" x="132" y="0" w="20" h="4.5" align="right" pipeline="PP_TAGLIDET" field="QTA" format="#0.###"/>
     <field name="DB_M_PREZZO" x="153" y="0" w="24" h="4.5" align="right" pipeline="PP_TAGLIDET" field="PREZZO" format="#,0.####"/>
     <field name="DB_M_IMPORTO" x="178" y="0" w="26" h="4.5" align="right" pipeline="PP_TAGLIDET" expression="IIF(UPPER(TRIM(PP_TAGLIDET.GARANZIA)) == &quot;S&quot;, &quot;garanzia&quot;, TRANSFORM(PP_TAGLIDET.IMPORTO, &quot;@E 9.999.999.999,99&quot;))"/>
     <field name="DB_M_SCONTO1" x="205" y="0" w="10" h="4.5" align="right" pipeline="PP_TAGLIDET" field="SCONTO1" format="#0.##"/>
     <field name="DB_M_SCONTO2" x="216" y="0" w="10" h="4.5" align="right" pipeline="PP_TAGLIDET" field="SCONTO2" format="#0.##"/>
     <field name="DB_M_SCONTOLIST" x="227" y="0" w="10" h="4.5" align="right" pipeline="PP_TAGLIDET" field="SCONTOLIST" format="#0.##"/>
     <field name="DB_M_GARANZIA" x="238" y="0" w="6" h="4.5" pipeline="PP_TAGLIDET" field="GARANZIA"/>
    </band>
   </subreport-template>
  </subreport>
 </band>
)~"),
         .totali = {QStringLiteral("TGEN")},
         .x = {200, 243, 0, 0},
         .intestazione = Lista_numero::Intestazione_colonne({{"TAGLIANDO", 0, 0, 53},
                                                             {"Documento", 203, 0, 39},
                                                             {"Totale", 243, 0, 26, true},
                                                             {"numero", 0, 4, 13},
                                                             {"data", 14, 4, 19},
                                                             {"stato", 34, 4, 20},
                                                             {"Cliente", 55, 4, 55},
                                                             {"Consegna", 111, 4, 19},
                                                             {"Nominativo", 131, 4, 40},
                                                             {"operatore", 172, 4, 30},
                                                             {"numero", 203, 4, 12, true},
                                                             {"data", 216, 4, 19},
                                                             {"tipo", 236, 4, 6},
                                                             {"Generale", 243, 4, 26, true},
                                                             {"Oggetto", 14, 8, 120}},
                                                            12.5),
         .altezza_intestazione = 14});
}

void TFM_SSTAGNUM::Azzera_variabili()
{
    {
        // Holds back the signals of the three combo boxes while the base resets, so their handlers
        // do not react to a half-cleared form. The inner block ends the hold straight after the
        // base call.
        const QSignalBlocker b1(CB_TIPOLISTA), b2(CB_ORDINAMENTO), b3(CB_STATO);
        Lista_griglie::Azzera_variabili();
    }
    // Lifts the restriction to one coupon's lines that the last detail may have left on the table.
    if (m_taglidet->IsOpen())
        m_taglidet->ClearScope();
    // The document ranges are reset from the coupons table, so this waits until it is open. The
    // same table is the one written by the state change, and its locks are released first.
    if (m_tagliand->IsOpen()) {
        m_tagliand->Unlock(0);
        m_documenti->Azzera(*m_tagliand);
    }
    ED_NOMINATIVO->clear();
    ED_OGGETTO->clear();
    // An empty date is not valid, which is how Etichette knows that no delivery range was given.
    ME_DATACONINI->setDate({});
    ME_DATACONFIN->setDate({});
    CB_STATO->setCurrentIndex(0);
    CB_TIPOLISTA->setCurrentIndex(0);
    CB_ORDINAMENTO->setCurrentIndex(0);
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

bool TFM_SSTAGNUM::Controlli()
{
    return m_documenti->Controlli();
}

// Turns the filters into the statement and its values. The name and subject are compared in upper
// case on both sides and may stand anywhere in the field: typing "batteria" also finds "Cambio
// batteria". Customer and operator come from outer joins, so a coupon without either is still
// listed.
void TFM_SSTAGNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    Parametri_sql p;
    Condizioni_sql c(p);
    m_documenti->Condizioni(c, QStringLiteral("TAGLIAND"));
    const QDate da = ME_DATACONINI->date(), a = ME_DATACONFIN->date();
    Date_come_scritte(c, p, QStringLiteral("TAGLIAND.DATACON"), da, a);
    // The name and the subject as typed, anywhere in the field.
    for (auto [campo, e] : {std::pair{"NOMINATIVO", ED_NOMINATIVO}, {"OGGETTO", ED_OGGETTO}})
        if (const QString t = e->text().trimmed().toUpper(); !t.isEmpty())
            c.Fissa(QStringLiteral("UPPER(TAGLIAND.%1) LIKE ").arg(QLatin1String(campo)) +
                    p.Testo(QLatin1Char('%') + t + QLatin1Char('%')));
    // Position 0 means no filter and position 4 gives the letter L. The letter can be written
    // straight into the statement because it comes from the constant list, whereas typed text goes
    // through p as a value.
    if (const int s = CB_STATO->currentIndex(); s >= 1 && s <= kLettere.size())
        c.Fissa(QStringLiteral("UPPER(TAGLIAND.STATO)='%1'").arg(kLettere.at(s - 1)));
    // The customer counts as a filter only when both parts of the code are filled in.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(QStringLiteral("TAGLIAND.MMCC"), Mmcc());
        c.Uguale_intero(QStringLiteral("TAGLIAND.SSSS"), Ssss());
    }
    if (const int o = Stringa_in_intero(AE_CODPER->text()); o > 0)
        c.Uguale_intero(QStringLiteral("TAGLIAND.OPERATORE"), o);
    // Builds a CASE that turns the state letter into words, one branch per letter. The names are
    // filled with spaces to 10 characters, so "Inserito" gets two, and the texts all have the same
    // length.
    QString stati = QStringLiteral("CASE ");
    for (int i = 0; i < kLettere.size(); ++i)
        stati +=
            QStringLiteral("WHEN UPPER(TAGLIAND.STATO)='%1' THEN '%2' ").arg(kLettere.at(i)).arg(kStati.at(i), -10);
    // A letter outside the list, or a null state, ends up here as "Errato", also 10 characters
    // long.
    stati += QStringLiteral("ELSE 'Errato    ' END AS STATOTAG, ");
    sql = QStringLiteral("SELECT TAGLIAND.*, TAGLIAND.ROWID, UPPER(CLIENTI.RAG_SOC) AS RAG_SOC, ") + stati +
          QStringLiteral("UPPER(PERSONA.NOME) AS NOMEOPE FROM TAGLIAND TAGLIAND "
                         "LEFT OUTER JOIN CLIENTI CLIENTI ON ((TAGLIAND.MMCC=CLIENTI.MMCC) AND "
                         "(TAGLIAND.SSSS=CLIENTI.SSSS)) "
                         "LEFT OUTER JOIN PERSONA PERSONA ON (PERSONA.CODICE=TAGLIAND.OPERATORE) ") +
          c.Where();
    // The fourth order sorts by STATOTAG, the state in words, so coupons come alphabetically,
    // "Annullato" before "In attesa", and not in the order of the letters. STATOTAG and RAG_SOC
    // are names given in the SELECT and must be kept there.
    static const char *const ordini[] = {
        "TAGLIAND.NUMERO,TAGLIAND.DATA",         "TAGLIAND.DATA,TAGLIAND.NUMERO",
        "TAGLIAND.DATACON,TAGLIAND.NUMERO",      "STATOTAG,TAGLIAND.NUMERO,TAGLIAND.DATA",
        "RAG_SOC,TAGLIAND.NUMERO,TAGLIAND.DATA", "TAGLIAND.NOMINATIVO,TAGLIAND.NUMERO,TAGLIAND.DATA"};
    // The clamp turns a missing selection, -1, into the first order and keeps the index within the
    // six entries.
    sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(ordini[std::clamp(CB_ORDINAMENTO->currentIndex(), 0, 5)]);
    // Taken at the end, when the values of the conditions have been collected.
    valori = p.Valori();
}

// Describes the selection in two heading lines. Unlike the customer, operator, name and subject,
// the state and the sort order are printed even when left alone: without filters the second line
// reads "Stato : Tutti   Tipo ordinamento : Numero e Data".
std::vector<std::pair<QString, QString>> TFM_SSTAGNUM::Etichette() const
{
    QString uno = QStringLiteral("Data iniziale dal ") + m_documenti->ME_DATAINI->dateText() + QStringLiteral(" al ") +
                  m_documenti->ME_DATAFIN->dateText() + QStringLiteral(" - Numero dal ") +
                  m_documenti->AE_NUMEROINI->text() + QStringLiteral(" al ") + m_documenti->AE_NUMEROFIN->text();
    // One valid end is enough to print the delivery range; the other end then shows whatever text
    // its empty field has.
    if (ME_DATACONINI->date().isValid() || ME_DATACONFIN->date().isValid())
        uno += QStringLiteral(" - Data Consegna dal ") + ME_DATACONINI->dateText() + QStringLiteral(" al ") +
               ME_DATACONFIN->dateText();
    QString due;
    if (Mmcc() > 0 && Ssss() > 0)
        due += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QStringLiteral("  ");
    due += QStringLiteral("Stato : ") + CB_STATO->currentText() + QStringLiteral("   ");
    if (Stringa_in_intero(AE_CODPER->text()) > 0)
        due += QStringLiteral("Operatore : ") + LB_D_PERSONA->text() + QStringLiteral("   ");
    for (auto [titolo, e] : {std::pair{"Nominativo : ", ED_NOMINATIVO}, {"Oggetto : ", ED_OGGETTO}})
        if (const QString t = e->text().trimmed().toUpper(); !t.isEmpty())
            due += QLatin1String(titolo) + t + QStringLiteral("   ");
    due += QStringLiteral("Tipo ordinamento : ") + CB_ORDINAMENTO->currentText();
    return {{QStringLiteral("LBS_INTE1"), uno},
            {QStringLiteral("LBS_INTE2"), due},
            {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText()}};
}

// Reports the detailed list type, the second entry of the combo box.
bool TFM_SSTAGNUM::Dettaglio_aperto() const
{
    return CB_TIPOLISTA->currentIndex() == 1;
}

// Finds the lines of one coupon by its number padded to 6 places: coupon 42 becomes four spaces
// and 42. The date is not part of this key, unlike that of the receipts.
std::vector<ui::RowsetModel::Row> TFM_SSTAGNUM::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    const int cn = Lista()->Colonna(QStringLiteral("NUMERO"));
    // Refreshes the table before reading, since the lines may have been changed elsewhere after
    // the list was loaded.
    m_taglidet->Refresh();
    // The amount, or "Garanzia": a coupon's units read no words.
    return Righe_per_chiave(*m_taglidet, Numero_con_spazi(riga.values[size_t(cn)].toInt(), 6),
                            Campi_righe{.parole_unita = false});
}

// True when there is a result and the current cell is in the state column. Mouse and keyboard both
// ask this before opening the menu, so the rule is kept in one place.
bool TFM_SSTAGNUM::Su_stato() const
{
    ui::DataGrid *g = Lista()->griglia;
    return Risultato() && g->currentIndex().isValid() &&
           g->currentIndex().column() == Lista()->Colonna(QStringLiteral("STATOTAG"));
}

bool TFM_SSTAGNUM::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Return and the keypad's Enter are separate keys in Qt, hence both tests. On the state column
    // the key is consumed even if the menu declines to open; anywhere else it goes on to the base.
    if (w == Lista()->griglia && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Su_stato()) {
        MENU_STATOPopup();
        return true;
    }
    return Lista_griglie::inputKeyDown(w, e);
}

// Prepares and opens the state menu for the current row; returns false if there is no row or the
// grid is grouped. It does not wait for the choice, which arrives later in MENU_STATOClick.
bool TFM_SSTAGNUM::MENU_STATOPopup()
{
    const ui::RowsetModel::Row *r = Riga_corrente();
    if (!r || !Lista()->griglia->groupColumns().empty())
        return false;
    const QString stato = r->values[size_t(Lista()->Colonna(QStringLiteral("STATO")))].toString().trimmed().toUpper();
    // The states fall into two groups, I P T L and R A S. The test for empty is needed because
    // contains() is true for an empty string, which would put a coupon without a state in the
    // first group.
    const bool lavoro = !stato.isEmpty() && QStringLiteral("IPTL").contains(stato);
    // Enables the entries of the row's own group: from P the user can choose I, P, T or L, and
    // from R only R, A or S. A state that is empty or unknown gets the second group.
    for (QAction *a : MENU_STATO->actions())
        if (a->objectName().startsWith(u"MENU_"))
            a->setEnabled(QStringLiteral("IPTL").contains(a->objectName().right(1)) == lavoro);
    MENU_STATO->popup(QCursor::pos());
    return true;
}

// Writes the chosen state and shows it in the grid. The row is read again because the menu opened
// without waiting and the current row is taken as it is now.
void TFM_SSTAGNUM::MENU_STATOClick(const QString &lettera)
{
    MENU_STATO->hide();
    const ui::RowsetModel::Row *r = Riga_corrente();
    if (!r)
        return;
    const int cr = Lista()->Colonna(QStringLiteral("ROWID")), cs = Lista()->Colonna(QStringLiteral("STATO")),
              ct = Lista()->Colonna(QStringLiteral("STATOTAG"));
    // Finds the physical record from the row's ROWID; a result of 0 or less means there is nothing
    // to update and the method stops without a message.
    const int record = Record_da_rowid(r->values[size_t(cr)].toString());
    const QString prima = r->values[size_t(cs)].toString().trimmed().toUpper();
    // Copied now because the row belongs to the grid's data, which Carica replaces further down;
    // after that the pointer must not be used.
    const uint32_t recno = r->recno;
    QString errore;
    if (record <= 0)
        return;
    // The table is written first and the grid follows only on success, so after an error the row
    // still shows the old state and the message gives the reason.
    if (!Cambia_stato_tagliando(*m_tagliand, uint32_t(record), prima, lettera, errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore aggiornamento STATO\n\n") + errore);
        return;
    }
    // The row shows the new state at once.
    std::vector<ui::RowsetModel::Row> righe = Lista()->Righe().rows();
    int posizione = 0;
    // Looks for the row by record number in the copied rows, and remembers its position for the
    // cursor.
    for (size_t i = 0; i < righe.size(); ++i)
        if (righe[i].recno == recno) {
            // The letter must change along with the words: the next opening of the menu decides
            // from the letter which entries are enabled.
            righe[i].values[size_t(cs)] = lettera;
            // Same position in both lists: R is at index 4 and gives "Ritirato".
            righe[i].values[size_t(ct)] = kStati.at(kLettere.indexOf(lettera));
            posizione = int(i);
        }
    // Loads the changed copy without running the selection again, so a coupon that no longer fits
    // the state filter stays visible until the next confirmation.
    Lista()->Carica(std::move(righe));
    ui::DataGrid *g = Lista()->griglia;
    // Reloading replaces the rows, so the cursor is put back on the state cell just changed. The
    // position in the list can serve as the grid row because the menu does not open on a grouped
    // grid.
    g->setCurrentIndex(g->gridModel()->index(posizione, ct));
    g->setFocus();
}

} // namespace vorn
