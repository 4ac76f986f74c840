/*
 * Lists loan contracts by number, date and customer, with the interventions of each one in a
 * second grid, on screen and in print. Controlli checks the filters and copies the matching
 * contracts into the work table _XCOMO; Istruzione then only sorts that table, so it depends on
 * Controlli having filled and closed it. Righe_dettaglio reads the interventions of one listed
 * contract by number and date. The index of CB_ORDINAMENTO drives both the SQL order and the
 * printed title, while clicks and keys on the grids open notes, penalties, the linked document or
 * the interventions.
 */
#include "reports/per_numero/u_sscomnum.h"

#include "reports/per_numero/lista_numero.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/documento_collegato.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QKeyEvent>

namespace vorn {

TFM_SSCOMNUM *FM_SSCOMNUM = nullptr;

namespace {

// Shared by the three cost columns of the two grids, so that amounts look the same in both.
const QString kCosto_comodato = QStringLiteral("@ZE 9.999.999.999,99");

// Text of one cell of a row. A negative column, which a grid gives when it has no current cell,
// yields an empty text; without that test the cast to size_t would turn -1 into a huge index. Any
// other column must exist in the row.
QString cella_comodato(const ui::RowsetModel::Row &r, int colonna)
{
    return colonna < 0 ? QString() : r.values[size_t(colonna)].toString();
}

} // namespace

struct TFM_SSCOMNUM::Tabelle
{
    // lavoro is the table Controlli opens, fills and closes at each run; the others are the
    // archives opened through Archivi_mostra at the end of the constructor.
    Tabella catalogo{QStringLiteral("TABM2")}, clienti{QStringLiteral("CLIENTI")}, comodato{QStringLiteral("COMODATO")},
        comointe{QStringLiteral("COMOINTE")}, lavoro{QStringLiteral("_XCOMO")};
};

// m_t is created in the initializer list because the body hands out the addresses of its tables.
// In the body the order counts as well: each call to Riga adds the next filter row, and the click
// handlers need the grids set by Imposta_griglie.
TFM_SSCOMNUM::TFM_SSCOMNUM(QWidget *owner)
    : Lista_griglie(owner,
                    {.nome = QStringLiteral("FM_SSCOMNUM"),
                     .titolo = QStringLiteral(" Contratti di Comodato - Lista per Numero"),
                     .esegui = QStringLiteral(" F10 - Visualizza")},
                    {.modello = QStringLiteral("Comodato - Lista per numero.RTM"),
                     .personale = false,
                     .stampa = QStringLiteral(" F9 - Stampa"),
                     .attesa = QStringLiteral(" Selezione Contratti in corso ..."),
                     .vuoto = QStringLiteral("ATTENZIONE ! Contratti inesistenti con le selezioni impostate."),
                     .errore_esclusivo = true,
                     .margini = true,
                     .interno = &TFM_SSCOMNUM::Layout_interno},
                    {.genere = Genere::Pannello,
                     .raggruppa = QStringLiteral("i contratti"),
                     .senza_dettagli = QStringLiteral("ATTENZIONE ! Contratto senza Interventi")}),
      m_t(std::make_unique<Tabelle>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
    TB_STAMPA->setToolTip(QStringLiteral("F9 - Conferma la stampa"));
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    // The document filters receive Riga as a callback, so their fields join the rows of this form
    // instead of needing a layout of their own.
    m_documenti = std::make_unique<Selezione_documenti>(
        dxTS_DATI, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
    const auto combo = [this](const char *nome, const QString &titolo, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        Riga(titolo, {c});
        return c;
    };
    CB_TIPOLISTA = combo("CB_TIPOLISTA", QStringLiteral("Tipo lista"),
                         {QStringLiteral("Riepilogativa"), QStringLiteral("Dettaglio interventi")});
    // The position of each item is its meaning: 0, 1 and 2 select the entry of the ordini array in
    // Istruzione and the title in Layout_interno. Adding or moving an item means changing all
    // three places.
    CB_ORDINAMENTO = combo(
        "CB_ORDINAMENTO", QStringLiteral("Tipo ordinamento"),
        {QStringLiteral("Numero e Data"), QStringLiteral("Data e Numero"), QStringLiteral("Cliente, Numero e Data")});
    Tag_da(CB_ORDINAMENTO);
    Campi_cliente(&m_t->clienti);
    Riga(QStringLiteral("Modello di stampa"), {Image4});

    const QString g = QStringLiteral("DBG_LIS");
    // Field names are more than captions: Righe_dettaglio and Stato_dettaglio look up NUMERO and
    // DATA by name, and DBG_LISClick recognises NOTE, PENALI and CONTRATTO the same way. Renaming
    // or dropping one of these columns breaks that code.
    std::vector<ui::GridColumn> lis{
        Colonna_lista(g, "NUMERO", QStringLiteral("Numero"), 0, 'N', 60, QStringLiteral("@ZE 999999")),
        Colonna_lista(g, "DATA", QStringLiteral("Data"), 0, 'D', 80),
        Colonna_lista(g, "MMCC", QStringLiteral("MMCC"), 0, 'N', 45, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "SSSS", QStringLiteral("SSSS"), 0, 'N', 45, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "CLIENTE", QStringLiteral("Cliente"), 0, 'C', 220),
        Colonna_lista(g, "COSTOBEN", QStringLiteral("Costo del Bene"), 0, 'N', 110, kCosto_comodato),
        Colonna_lista(g, "COSTOINS", QStringLiteral("Costo Installazione"), 0, 'N', 120, kCosto_comodato),
        Colonna_lista(g, "DURATA", QStringLiteral("Durata contratto"), 0, 'C', 160),
        Colonna_lista(g, "GGORDINI", QStringLiteral("GG intervallo ordiini"), 0, 'N', 120, QStringLiteral("@ZE 999")),
        Colonna_lista(g, "PENALI", QStringLiteral("Penali"), 0, 'M', 120),
        Colonna_lista(g, "NOTE", QStringLiteral("Note"), 0, 'M', 120),
        Colonna_lista(g, "CONTRATTO", QStringLiteral("Documento Contratto"), 0, 'C', 200)};
    const QString d = QStringLiteral("DBG_INT");
    std::vector<ui::GridColumn> det{Colonna_lista(d, "DATAINT", QStringLiteral("Data"), 0, 'D', 80),
                                    Colonna_lista(d, "COSTO", QStringLiteral("Costo"), 0, 'N', 110, kCosto_comodato),
                                    Colonna_lista(d, "NOTE", QStringLiteral("Note"), 0, 'M', 300)};
    // The band titles tell the user which keys work on each grid, so they have to agree with
    // inputKeyDown.
    Imposta_griglie(std::make_unique<Lista_selezione>(
                        Pagina_griglie(), g, std::move(lis),
                        std::vector<ui::GridBand>{{QStringLiteral(" Contratti di Comodato  -  [Enter) o [Doppio Click "
                                                                  "del Mouse] = Visualizza gli Interventi")}}),
                    std::make_unique<Lista_selezione>(
                        Pagina_griglie(), d, std::move(det),
                        std::vector<ui::GridBand>{{QStringLiteral("Interventi  -  [ESC] o [ENTER] per uscire")}}));
    // The pipeline and subreport names must be the ones written in Layout_interno. The print finds
    // the interventions through chiave, the screen through the key built in Righe_dettaglio: a
    // change to the key of COMOINTE concerns both.
    Imposta_dettaglio_stampa({.tabella = &m_t->comointe,
                              .pipeline = QStringLiteral("PP_COMOINTE"),
                              .chiave = [](const SqlRowSet &r) { return Lista_numero::Chiave_numero_data(r); },
                              .sottoreport = QStringLiteral("PSR_COMOINTE"),
                              .conti = &m_t->clienti,
                              .pipeline_conti = QStringLiteral("PP_CLIENTI")});
    // The result of the handlers is dropped here; it matters only to inputKeyDown, which uses it
    // to decide whether Enter still has something to do.
    connect(Lista()->griglia, &QAbstractItemView::clicked, this, [this] { DBG_LISClick(); });
    connect(Dettaglio()->griglia, &QAbstractItemView::clicked, this, [this] { DBG_INTClick(); });
    resize(1000, 600);
    // The work table is left out of this list because Controlli opens it, with its own structure,
    // when a list is requested.
    Archivi_mostra({&Ditta(), &m_t->clienti, &m_t->comodato, &m_t->comointe}, m_t->catalogo);
}

// Defined here, where Tabelle is a complete type, since destroying the owned tables needs their
// full definition.
TFM_SSCOMNUM::~TFM_SSCOMNUM() = default;

// Builds the report layout as text, without reading any state of the form; what varies with the
// user's choices reaches it through the report's tag and the labels of Etichette.
QByteArray TFM_SSCOMNUM::Layout_interno()
{
    // Positions are repeated by hand: the two cost columns stand at x 112 and 139, 26 wide, in the
    // detail band, in the column headings and in the totals, so moving one means changing all of
    // them. Penalties and notes are stretching memos below the main row, and their textRule prints
    // nothing for a blank text, where a plain prefix would leave "NOTE. " alone on the page.
    QString x = QString::fromUtf8(Lista_numero::Layout_lista_numero(
        {.titolo = QStringLiteral("LISTA CONTRATTI DI COMODATO"),
         .pipeline = QStringLiteral(
             R"( <pipeline name="PP_STAMPA" fields="NUMERO,DATA,MMCC,SSSS,CLIENTE,COSTOBEN,COSTOINS,GGORDINI,DURATA,PENALI,NOTE"/>
 <pipeline name="PP_COMOINTE" fields="DATAINT,COSTO,NOTE"/>
 <pipeline name="PP_CLIENTI" fields="RAG_SOC"/>
)"),
         .dettaglio =
             QStringLiteral(R"~( <band kind="detail" height="12">
  <field name="DB_NUMERO" x="0" y="0" w="12" h="5" pipeline="PP_STAMPA" field="NUMERO" format="#0"/>
  <field name="DB_DATA" x="13" y="0" w="19" h="5" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_MMCC" x="33" y="0" w="8" h="5" align="right" pipeline="PP_STAMPA" field="MMCC" format="#0;-#0; "/>
  <field name="DB_SSSS" x="42" y="0" w="8" h="5" align="right" pipeline="PP_STAMPA" field="SSSS" format="#0;-#0; "/>
  <field name="DB_CLIENTE" x="51" y="0" w="60" h="5" pipeline="PP_STAMPA" field="CLIENTE"/>
  <field name="DB_COSTOBEN" x="112" y="0" w="26" h="5" align="right" pipeline="PP_STAMPA" field="COSTOBEN" format="#,0.00"/>
  <field name="DB_COSTOINS" x="139" y="0" w="26" h="5" align="right" pipeline="PP_STAMPA" field="COSTOINS" format="#,0.00"/>
  <field name="DB_GGORDINI" x="166" y="0" w="12" h="5" align="right" pipeline="PP_STAMPA" field="GGORDINI" format="#0;-#0; "/>
  <field name="DB_DURATA" x="179" y="0" w="90" h="5" pipeline="PP_STAMPA" field="DURATA"/>
  <memo name="DB_PENALI" x="31" y="5" w="238" h="3" stretch="1" pipeline="PP_STAMPA" field="PENALI" textRule="IIF(EMPTY(TRIM(PP_STAMPA.PENALI)), &quot;&quot;, &quot;PENALI. &quot; + TRIM(PP_STAMPA.PENALI))"/>
  <memo name="DB_NOTE" x="31" y="8.5" w="238" h="3" stretch="1" pipeline="PP_STAMPA" field="NOTE" textRule="IIF(EMPTY(TRIM(PP_STAMPA.NOTE)), &quot;&quot;, &quot;NOTE. &quot; + TRIM(PP_STAMPA.NOTE))"/>
  <subreport name="PSR_COMOINTE" x="10" y="11.5" w="250" h="0.5">
   <subreport-template pipeline="PP_COMOINTE">
    <band kind="title" height="4.5">
)~") +
             Lista_numero::Etichette_colonne(
                 {{"INTERVENTI", 0, 0, 22}, {"data", 23, 0, 19}, {"costo", 43, 0, 26, true}, {"note", 70, 0, 180}}, 0,
                 "LBS_M_TESTA") +
             QStringLiteral(R"~(    </band>
    <band kind="detail" height="5">
     <field name="DB_M_DATAINT" x="23" y="0" w="19" h="4.5" pipeline="PP_COMOINTE" field="DATAINT"/>
     <field name="DB_M_COSTO" x="43" y="0" w="26" h="4.5" align="right" pipeline="PP_COMOINTE" field="COSTO" format="#,0.00"/>
     <memo name="DB_M_NOTE" x="70" y="0" w="180" h="4.5" stretch="1" pipeline="PP_COMOINTE" field="NOTE"/>
    </band>
   </subreport-template>
  </subreport>
 </band>
)~"),
         .totali = {QStringLiteral("COSTOBEN"), QStringLiteral("COSTOINS")},
         .x = {80, 112, 139, 0},
         .intestazione = Lista_numero::Intestazione_colonne({{"CONTRATTO", 0, 0, 50},
                                                             {"Costo", 112, 0, 53},
                                                             {"GG int.", 166, 0, 12, true},
                                                             {"PENALI E NOTE", 31, 8, 60},
                                                             {"numero", 0, 4, 12},
                                                             {"data", 13, 4, 19},
                                                             {"mmcc", 33, 4, 8, true},
                                                             {"ssss", 42, 4, 8, true},
                                                             {"ragione sociale", 51, 4, 60},
                                                             {"bene", 112, 4, 26, true},
                                                             {"installazione", 139, 4, 26, true},
                                                             {"ordini", 166, 4, 12, true},
                                                             {"Durata", 179, 4, 90}},
                                                            12.5),
         .altezza_intestazione = 14,
         .larghezze = {26, 26, 28},
         .riepilogo = QStringLiteral("  <label name=\"LBS_NCONTRATTI\" x=\"170\" y=\"1\" w=\"30\" h=\"5\"><text>di "
                                     "contratti n.</text></label>\n  <calc name=\"CT_NUMERO\" x=\"201\" y=\"1\" "
                                     "w=\"15\" h=\"5\" align=\"right\" pipeline=\"PP_STAMPA\" field=\"NUMERO\" "
                                     "calc=\"count\" format=\"#0\"/>\n")}));
    // The order in the title: the report's tag.
    x.replace(
        QStringLiteral("<label name=\"LBS_PERNUM\" x=\"0\" y=\"6\" w=\"40\" h=\"5\"><text>per numero</text>"
                       "</label>"),
        QStringLiteral("<field name=\"LBS_PERNUM\" x=\"0\" y=\"6\" w=\"40\" h=\"5\" expression=\"IIF(REPORT.TAG == 1, "
                       "&quot;per data&quot;, IIF(REPORT.TAG == 2, &quot;per cliente&quot;, &quot;per "
                       "numero&quot;))\"/>"));
    // Like the replacement above, this works on the exact text returned by Layout_lista_numero. If
    // the wording there changes, replace finds nothing and reports no error: the page would simply
    // keep "Totali", or "per numero" for every order.
    x.replace(QStringLiteral("<text>Totali</text>"), QStringLiteral("<text>Totale</text>"));
    return x.toUtf8();
}

// Puts the filters back to their starting values. Controlli also calls it when the user stops the
// selection, so it must work with the tables already open and in use.
void TFM_SSCOMNUM::Azzera_variabili()
{
    {
        // Keeps the two combos silent while the base class resets the fields. The blockers end
        // with the inner braces, so the changes of index further down are no longer silenced.
        const QSignalBlocker b1(CB_TIPOLISTA), b2(CB_ORDINAMENTO);
        Lista_griglie::Azzera_variabili();
    }
    // Removes any key range left on the interventions. A table that is not open is skipped, here
    // and below.
    if (m_t->comointe.IsOpen())
        m_t->comointe.ClearScope();
    if (m_t->comodato.IsOpen()) {
        // Refreshed first, because the starting limits of the filters are taken from this table.
        m_t->comodato.Refresh();
        m_documenti->Azzera(m_t->comodato);
        m_documenti->Date_da_testate(m_t->comodato, 2);
    }
    CB_TIPOLISTA->setCurrentIndex(0);
    CB_ORDINAMENTO->setCurrentIndex(0);
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

// Checks the filters and prepares the work table. True means that _XCOMO is filled and closed,
// ready for Istruzione; false stops the list, whether for a refused filter, a work table that
// can't be opened, a table error or a stop by the user.
bool TFM_SSCOMNUM::Controlli()
{
    if (!m_documenti->Controlli())
        return false;
    const Selezione_documenti::Limiti l = m_documenti->Limiti_effettivi();
    Tabella &w = m_t->lavoro;
    // Releases the handle of an earlier run before the same file is opened again.
    w.Close();
    // The fields bear the names used by the grid and the report. CLIENTE comes last and apart: it
    // is filled from the customer archive after the contract has been copied, which also lets the
    // SQL sort by name.
    if (!Apri_tabella_lavoro(w, QStringLiteral("_XCOMO.DBF"),
                             {{"NUMERO", 'N', 6, 0},
                              {"DATA", 'D', 8, 0},
                              {"MMCC", 'N', 4, 0},
                              {"SSSS", 'N', 4, 0},
                              {"COSTOBEN", 'N', 15, 2},
                              {"COSTOINS", 'N', 15, 2},
                              {"DURATA", 'C', 50, 0},
                              {"GGORDINI", 'N', 3, 0},
                              {"PENALI", 'M', 10, 0},
                              {"NOTE", 'M', 10, 0},
                              {"CONTRATTO", 'C', 150, 0},
                              {"CLIENTE", 'C', 30, 0}}))
        return false;
    const int mmcc = Mmcc(), ssss = Ssss();
    // The customer filter counts only with both parts above zero: MMCC 12 with SSSS 0 lists the
    // contracts of all customers. Etichette applies the same test, so the heading names a customer
    // only when the filter was in force.
    const bool cliente = mmcc > 0 && ssss > 0;
    // In yyyyMMdd form, text order is date order: "20240131" comes before "20240201". The end date
    // must be valid, since an empty text would sort before any dated contract and end the loop
    // there.
    const QString fine = l.al.toString(QStringLiteral("yyyyMMdd"));
    Tabella &c = m_t->comodato;
    Tabella &cli = m_t->clienti;
    bool abbandonato = false;
    try {
        c.Refresh();
        cli.Refresh();
        // Order 1 of the customers must match the key built in the loop, MMCC followed by SSSS.
        cli.SetOrder(1);
        c.SetOrder(2);
        // By date from the start: only the period's contracts are read.
        c.SetSoftSeek(true);
        // Soft seek stops at the next key when the exact one is absent: with contracts on 5 and 12
        // January and a start date of the 10th, reading begins at the 12th.
        c.Seek(l.dal.isValid() ? l.dal.toString(QStringLiteral("yyyyMMdd")) : QString());
        // Switched off at once, so that a later Seek on this table is again an exact one.
        c.SetSoftSeek(false);
        Operazione_lunga op(Barra(), QStringLiteral(" Lista Contratti di Comodato "));
        op.mostra(Impostazioni_stampa().attesa, 0);
        Passo_operazione passo;
        for (; !c.Eof(); c.Skip(1)) {
            const QDate data = c.GetDate("DATA");
            // A break and not a continue: in date order every following contract is later too. A
            // contract without a date doesn't end the loop and goes on to the tests below.
            if (data.isValid() && data.toString(QStringLiteral("yyyyMMdd")) > fine)
                break;
            const int numero = int(c.GetInteger("NUMERO"));
            // The flag outlives the loop because the stop is dealt with only after the work table
            // has been closed.
            if ((abbandonato = passo.abbandonato(
                     op,
                     [&c, numero] {
                         return QStringLiteral(" N° ") + QString::number(numero) + QStringLiteral(" del ") +
                                c.GetDateString("DATA");
                     },
                     1)))
                break;
            // Number limits are inclusive: from 10 to 20 keeps both 10 and 20. Contracts without a
            // date are left out when a start date is set and kept when there is none.
            if ((l.dal.isValid() && (!data.isValid() || data < l.dal)) || numero < l.da || numero > l.a)
                continue;
            const int m = int(c.GetInteger("MMCC")), s = int(c.GetInteger("SSSS"));
            if (cliente && (m != mmcc || s != ssss))
                continue;
            w.AppendBlank();
            Copia_record(w, c, false);
            // The key has two parts of four characters padded with spaces, so 12 and 7 give "  12
            // 7". The codes are then compared again with the record found. A contract whose
            // customer is missing stays in the list, with an empty name.
            const bool trovato = cli.Seek(Numero_con_spazi(m, 4) + Numero_con_spazi(s, 4)) &&
                                 cli.GetInteger("MMCC") == m && cli.GetInteger("SSSS") == s;
            w.ReplaceString("CLIENTE", trovato ? cli.GetTrimString("RAG_SOC") : QString());
            w.Commit();
        }
    } catch (const TableError &e) {
        // Closes the work table before the message, so the file isn't held after a failure. The
        // filters stay as the user set them.
        w.Close();
        Mostra_errore_tabella(e);
        return false;
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    // The statement reads the work table's file.
    w.Close();
    // Rows copied before the stop are not shown: a partial list would look complete. The form
    // returns to its starting filters instead.
    if (abbandonato) {
        Azzera_variabili();
        return false;
    }
    return true;
}

// Needs no WHERE and no parameters, because Controlli has already applied every filter while
// copying. UPPER keeps upper and lower case from splitting the customer order.
void TFM_SSCOMNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    static const char *const ordini[] = {"NUMERO, DATA", "DATA, NUMERO", "UPPER(CLIENTE), NUMERO"};
    // The clamp turns index -1, a combo with nothing selected, into 0, and so into the order by
    // number.
    sql = QStringLiteral("SELECT * FROM _XCOMO ORDER BY ") +
          QString::fromLatin1(ordini[std::clamp(CB_ORDINAMENTO->currentIndex(), 0, 2)]);
    valori.clear();
}

// Pairs the name of a report label with its text. The second line joins customer and order, for
// example "Cliente : X  Tipo ordinamento : Data e Numero"; without a customer filter it starts at
// the order.
std::vector<std::pair<QString, QString>> TFM_SSCOMNUM::Etichette() const
{
    QString due;
    if (Mmcc() > 0 && Ssss() > 0)
        due += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QStringLiteral("  ");
    due += QStringLiteral("Tipo ordinamento : ") + CB_ORDINAMENTO->currentText();
    return {{QStringLiteral("LBS_INTE1"), m_documenti->Testo_intestazione()},
            {QStringLiteral("LBS_INTE2"), due},
            {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText()}};
}

bool TFM_SSCOMNUM::Dettaglio_aperto() const
{
    // Index 1 is "Dettaglio interventi", so this relies on the order of the items given in the
    // constructor.
    return CB_TIPOLISTA->currentIndex() == 1;
}

// Reads the interventions of a listed contract with a fixed key of 14 characters: six for the
// number and eight for the date. Contract 123 of 5 March 2024 gives "   123" followed by
// "20240305"; a missing date becomes eight spaces, so the length stays the same.
std::vector<ui::RowsetModel::Row> TFM_SSCOMNUM::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    // The column has to exist in the list, because its index is used without a test.
    const auto valore = [this, &riga](const char *campo) {
        return riga.values[size_t(Lista()->Colonna(QString::fromLatin1(campo)))];
    };
    m_t->comointe.Refresh();
    const QDate data = valore("DATA").toDate();
    return Righe_per_chiave(m_t->comointe,
                            Numero_con_spazi(valore("NUMERO").toInt(), 6) +
                                (data.isValid() ? data.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' ')));
}

// Status text for a contract, such as " Contratto N° 123 del 05.03.2024". An invalid date gives an
// empty text after "del".
QString TFM_SSCOMNUM::Stato_dettaglio(const ui::RowsetModel::Row &riga) const
{
    const auto valore = [this, &riga](const char *campo) {
        return riga.values[size_t(Lista()->Colonna(QString::fromLatin1(campo)))];
    };
    return QStringLiteral(" Contratto N° ") + QString::number(valore("NUMERO").toInt()) + QStringLiteral(" del ") +
           valore("DATA").toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Returns true when the current cell has an action of its own, even if the cell is empty. Enter on
// an empty note therefore does nothing, instead of opening the interventions.
bool TFM_SSCOMNUM::DBG_LISClick()
{
    const ui::RowsetModel::Row *r = Riga_corrente();
    // With the interventions in front the list must not react, although it still has a current
    // row.
    if (!r || Dettaglio_davanti())
        return false;
    const int colonna = Lista()->griglia->currentIndex().column();
    // Without a current cell the name stays empty and matches none of the fields below.
    const QString campo = colonna >= 0 ? Lista()->Righe().columns()[size_t(colonna)].field : QString();
    if (campo == u"NOTE" || campo == u"PENALI") {
        const QString testo = cella_comodato(*r, colonna);
        if (!testo.trimmed().isEmpty())
            Mostra_informazioni(campo == u"NOTE" ? QStringLiteral("Note Contratto")
                                                 : QStringLiteral("Penali Contratto"),
                                testo.split(QLatin1Char('\n')));
        return true;
    }
    if (campo == u"CONTRATTO") {
        // Trimmed because the value comes from a fixed-width field of 150 characters, and padding
        // must not become part of the document name.
        const QString documento = cella_comodato(*r, colonna).trimmed();
        if (!documento.isEmpty())
            Apri_documento_collegato(documento, false);
        return true;
    }
    return false;
}

// Counterpart of DBG_LISClick for the interventions: true means the click fell on a note, empty or
// not, and inputKeyDown then leaves the detail open.
bool TFM_SSCOMNUM::DBG_INTClick()
{
    ui::DataGrid *g = Dettaglio()->griglia;
    const QModelIndex i = g->currentIndex();
    // The index is tested before its column is used, since an invalid one has column -1.
    if (!Dettaglio_davanti() || !i.isValid() || Dettaglio()->Righe().columns()[size_t(i.column())].field != u"NOTE")
        return false;
    // Takes the value behind the cell through ValueRole and not the text the grid displays.
    const QString testo = i.siblingAtColumn(i.column()).data(ui::ValueRole).toString();
    if (!testo.trimmed().isEmpty())
        Mostra_informazioni(QStringLiteral("Note Intervento"), testo.split(QLatin1Char('\n')));
    return true;
}

// Handles Enter and Esc on the two grids; true means the key has been used, and everything else
// goes to the base class. Both key codes are tested because Qt tells the main Enter key from the
// one on the numeric keypad.
bool TFM_SSCOMNUM::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (Lista() && w == Lista()->griglia && invio) {
        // The action of the cell comes first; only if there is none does Enter act as a double
        // click and open the interventions.
        if (!DBG_LISClick())
            DBG_LISDblClick();
        return true;
    }
    if (Dettaglio() && w == Dettaglio()->griglia && (invio || e->key() == Qt::Key_Escape)) {
        // Esc skips DBG_INTClick and closes the detail from any cell, while Enter closes it only
        // outside the note column.
        if (!(invio && DBG_INTClick()))
            DBG_DETBandClick();
        return true;
    }
    return Lista_griglie::inputKeyDown(w, e);
}

} // namespace vorn
