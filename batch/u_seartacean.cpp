/*
 * Gives barcodes to the articles whose CODICEBAR is null, with a work table standing between the
 * selection and the article archive. Lavoro copies the selected articles into _ARTAEAN and swaps
 * the selection page for the grid; typing, the click on the "A" column and the band menu then
 * write to the work rows, not to the articles. TB_GENERAClick reads those rows into memory, takes
 * the locks, passes them to Assegna_codici_ean and ends in Azzera_variabili, which empties the
 * work table and brings the selection page back. formShow has to create the work table before any
 * of this can run.
 */
#include "batch/u_seartacean.h"

#include "batch/colonna_griglia.h"
#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_barre.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/stampa/modelli_report.h"
#include "platform/ini/ini_file.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn {

TFM_SEARTACEAN *FM_SEARTACEAN = nullptr;

namespace {

const QString kTitolo_ean = QStringLiteral(" Articoli ");
// The template of the models folder, without a personal copy.
const QString kModello_ean = QStringLiteral("Articoli - Assegnazione Codici Ean.RTM");
// Positions in the column list built by the constructor. The two orders must agree, because these
// values index that list, identify the clicked column and place the cursor.
enum Colonna_ean : int { Col_codice, Col_desc, Col_auto, Col_ean };

// PUNTA holds the record number of the article, up to 999999 in its six digits. The width of
// CODICEBAR, 20, is also the typing limit of the grid column and the padding used for the search
// in DBG_CVACODICEBARValidate; change the three together.
const Campo_tracciato kCampi_artaean[] = {{"CODICE", 'C', 20, 0},
                                          {"DESC", 'C', 90, 0},
                                          {"CODICEBAR", 'C', 20, 0},
                                          {"PUNTA", 'N', 6, 0},
                                          {"EANAUTO", 'L', 1, 0}};

// "EANEMAIL" of the article options: 1 keeps the change log.
bool Log_ean_attivo()
{
    const QString file =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESART.ini"));
    IniFile ini;
    // A missing or unreadable file means the log is off, and so does a missing key, which reads as
    // 0.
    if (!QFile::exists(file) || !ini.load(file.toStdString()))
        return false;
    return ini.readInteger(QStringLiteral("IMPOSTAZIONI"), QStringLiteral("EANEMAIL"), 0) == 1;
}

} // namespace

TFM_SEARTACEAN::TFM_SEARTACEAN(QWidget *owner)
    : Lavoro_articoli(
          owner,
          {.nome = QStringLiteral("FM_SEARTACEAN"), .titolo = QStringLiteral(" Articoli - Assegnazione Codici Ean")},
          {.ordini = 2}),
      m_tab_mag(std::make_unique<Tabella>(QStringLiteral("TAB_MAG"))),
      m_ditta(std::make_unique<Tabella>(QStringLiteral("DITTA"))),
      m_lavoro(std::make_unique<Tabella>(QStringLiteral("_ARTAEAN"))), m_log(std::make_unique<Tabella>())
{
    // The selection page is whatever widget holds CB_TIPOORD, so hiding it in Mostra_lista hides
    // all the selection controls placed there.
    Pagina_selezioni = Pannello().CB_TIPOORD->parentWidget();
    DBG_CVA = new ui::WorkGrid(this, QStringLiteral("DBG_CVA"));
    auto colonna = [](const char *campo, const QString &titolo, char tipo, int larghezza, bool sola_lettura) {
        return Colonna_griglia(QStringLiteral("DBG_CVA"), campo, titolo, tipo, larghezza, 0, sola_lettura);
    };
    std::vector<ui::GridColumn> colonne{
        colonna("CODICE", QStringLiteral("Codice"), 'C', 160, true),
        colonna("DESC", QStringLiteral("Descrizione"), 'C', 420, true),
        colonna("EANAUTO", QStringLiteral("A"), 'L', 30, true),
        colonna("CODICEBAR", QStringLiteral("Codice Ean"), 'C', 160, false),
    };
    colonne[Col_codice].upperCase = true;
    colonne[Col_auto].checkColumn = true;
    colonne[Col_ean].maxLength = 20;
    DBG_CVA->setColumns(std::move(colonne));
    DBG_CVA->setBands({{QStringLiteral("Assegnazione Codici EAN   (Click con il mouse qui  per opzioni)")}});
    // The rows come from Lavoro alone: one added by hand would have no article record in PUNTA for
    // the confirmation to write to.
    DBG_CVA->markField.clear();
    DBG_CVA->removable = false;
    DBG_CVA->appendRows = false;
    DBG_CVA->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        return campo != QLatin1String("CODICEBAR") || DBG_CVACODICEBARValidate(r, testo);
    };
    DBG_CVA->onBandClick = [this](int) { DBG_CVABandClick(); };
    // The index gives just the column; the toggle takes its row from the grid's current record.
    QObject::connect(DBG_CVA, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == Col_auto)
            DBG_CVAEANAUTOToggle();
    });
    Corpo()->insertWidget(1, DBG_CVA, 1);

    TB_GENERA = new ui::ToolButton(QStringLiteral(" Conferma l'assegnazione"), this, QStringLiteral("TB_GENERA"));
    TB_GENERA->setToolTip(QStringLiteral("Conferma l'assegnazione dei codici Ean"));
    QObject::connect(TB_GENERA, &QToolButton::clicked, this, [this] { TB_GENERAClick(); });
    Aggiungi_pulsante(TB_GENERA);
    TB_STAMPA =
        new ui::ToolButton(QStringLiteral(" Stampa prodotti senza codice Ean"), this, QStringLiteral("TB_STAMPA"));
    TB_STAMPA->setToolTip(QStringLiteral("Stampa la lista dei prodotti senza codice Ean"));
    QObject::connect(TB_STAMPA, &QToolButton::clicked, this, [this] { TB_STAMPAClick(); });
    Aggiungi_pulsante(TB_STAMPA);
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma"));
    Image4 = Pulsante_modello(Pagina_selezioni, "Image4", QStringLiteral("Modifica il modello di stampa"));
    QObject::connect(Image4, &QToolButton::clicked, this, [this] { Image4DblClick(); });
    Riga(QString(), {Image4});
}

// Unlike the print, this does not fall back on Layout_interno: without a template that has a file
// name the designer is not opened.
void TFM_SEARTACEAN::Image4DblClick()
{
    report::Report rep;
    if (!Carica_modello_report(rep, kModello_ean, false) || rep.templateFileName.trimmed().isEmpty())
        return;
    auto righe = Righe_tabella_stampa(*m_lavoro, {});
    Disegna_lista(rep, righe.get(), *m_ditta);
}

// The grid is a child widget, destroyed by the QWidget base after the members of this class. It is
// detached here so that it does not keep pointing to m_lavoro once that is gone.
TFM_SEARTACEAN::~TFM_SEARTACEAN()
{
    DBG_CVA->attachTable(nullptr);
}

// m_lavoro and m_log are left out: formShow creates and opens the first, TB_GENERAClick opens the
// second when the user asks for the log.
std::vector<Tabella *> TFM_SEARTACEAN::Tabelle()
{
    return {m_tab_mag.get(), m_ditta.get()};
}

// The work table and the log are prepared first, and a failure of either returns false before the
// base class shows anything. The log option is read here once, so a change to the ini file counts
// from the next showing of the form.
bool TFM_SEARTACEAN::formShow()
{
    const QString area = Sessione_corrente().Area_comune_2;
    if (!Crea_tabella_lavoro(*m_lavoro, Tracciato_lavoro(area, QStringLiteral("_ARTAEAN.DBF"), kCampi_artaean,
                                                         std::size(kCampi_artaean))) ||
        !Apri_file_tabella(*m_lavoro, true, QStringLiteral("_ARTAEAN.DBF"), {}, area, true))
        return false;
    m_log_attivo = Log_ean_attivo();
    if (m_log_attivo) {
        try {
            Prepara_log_ean();
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            return false;
        }
    }
    return Lavoro_articoli::formShow();
}

void TFM_SEARTACEAN::Azzera_variabili()
{
    // The grid lets go of the table before Zap removes the rows it is showing.
    DBG_CVA->attachTable(nullptr);
    Lavoro_articoli::Azzera_variabili();
    if (m_tab_mag->IsOpen()) {
        m_tab_mag->Unlock(0);
        // Must come before Mostra_lista, which uses m_numerazione.automatica to show or hide the
        // "A" column.
        m_numerazione = Leggi_numerazione_ean(*m_tab_mag);
    }
    if (m_lavoro->IsOpen())
        m_lavoro->Zap();
    // This closes the log that TB_GENERAClick leaves open when it runs to its end; its early exits
    // close it themselves.
    if (m_log->IsOpen())
        m_log->Close();
    Mostra_lista(false);
    Pannello().CB_TIPOORD->setFocus();
}

// Swaps the selection page and the grid, with the buttons belonging to each. The visible grid is
// also the state that Lavoro tests to know that a list is loaded. Only the passage to the list
// attaches the table; for the way back the caller has already detached it.
void TFM_SEARTACEAN::Mostra_lista(bool lista)
{
    Pagina_selezioni->setVisible(!lista);
    DBG_CVA->setVisible(lista);
    Mostra_pulsante(TB_CONF, !lista);
    Mostra_pulsante(TB_GENERA, lista);
    Mostra_pulsante(TB_STAMPA, lista);
    DBG_CVA->setColumnHidden(Col_auto, !m_numerazione.automatica);
    if (!lista)
        return;
    DBG_CVA->attachTable(m_lavoro.get());
    DBG_CVA->setFocus();
    DBG_CVA->goToRow(0, Col_ean);
}

void TFM_SEARTACEAN::Lavoro(int)
{
    // With the list on screen F10 loads nothing: a second run would append the same articles
    // again, since the work table is not emptied here. The confirmation of the codes belongs to
    // TB_GENERA.
    if (DBG_CVA->isVisible()) {
        Ferma_senza_azzeramento();
        return;
    }
    Barra()->mostra(QStringLiteral(" Selezione dati in corso. Attendere ..."));
    std::vector<uint32_t> record;
    QString errore, istruzione;
    // The code range and the list in the order of UPPER(CODICE).
    if (!Record_selezionati(
            record, errore, [](Condizioni_sql &c) { c.Fissa(QStringLiteral("A.CODICEBAR IS NULL")); }, true,
            &istruzione)) {
        Mostra_messaggio(Messaggio_sql(Errore_sql::Apertura, errore, istruzione));
        return;
    }
    if (record.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."));
        return;
    }
    Tabella &articoli = Tabella_pannello();
    try {
        // One work row for each selected article, in the order of the selection. CODICEBAR and
        // EANAUTO stay as AppendBlank leaves them. An article at record 57 gets PUNTA 57, which
        // TB_GENERAClick turns back into a record number.
        for (uint32_t r : record) {
            articoli.Go(r);
            m_lavoro->AppendBlank();
            m_lavoro->ReplaceString("CODICE", articoli.GetTrimString("CODICE"));
            m_lavoro->ReplaceString("DESC", articoli.GetTrimString("DESC"));
            m_lavoro->ReplaceDouble("PUNTA", double(r));
            m_lavoro->Commit();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return;
    }
    Barra()->mostra(QString());
    Ferma_senza_azzeramento();
    Mostra_lista(true);
}

// Returning false refuses the text and leaves both the text and the row untouched. An empty text
// skips the checks and is accepted, which is how a typed code is removed.
bool TFM_SEARTACEAN::DBG_CVACODICEBARValidate(uint32_t record, QString &testo)
{
    // Kept as typed.
    const QString c = testo.trimmed();
    if (!c.isEmpty()) {
        Tabella &articoli = Tabella_pannello();
        articoli.Refresh();
        articoli.SetOrder(ART_CODICEBAR);
        // The code is padded to the field width for the search, so 13 characters get 7 spaces. The
        // trimmed field is then compared again, so that a near match is not taken for a duplicate.
        // The result is the article already holding the code, or empty when there is none.
        const QString altro = articoli.Seek(c.leftJustified(20)) && articoli.GetTrimString("CODICEBAR") == c
                                  ? articoli.GetTrimString("CODICE")
                                  : QString();
        if (!Domande_codice_barre_digitato(c, m_numerazione.lunghezza, altro))
            return false;
    }
    testo = c;
    // A typed code takes the row out of the automatic numbering.
    m_lavoro->Go(record);
    // Reached with an empty text too, so confirming an empty cell also removes the mark.
    if (m_lavoro->GetLogical("EANAUTO")) {
        m_lavoro->ReplaceLogical("EANAUTO", false);
        m_lavoro->Commit();
        // The reload waits for the event loop because the cell is still being validated at this
        // point, and rebuilding the rows now would disturb the open edit. With the grid as
        // context, the call is dropped if the grid is destroyed first.
        QTimer::singleShot(0, DBG_CVA, [g = DBG_CVA] { g->reload(); });
    }
    return true;
}

// Does nothing without a current row or when the automatic numbering is off. The code is cleared
// in both directions, so a row never leaves here with both a mark and a code: marking a row with a
// typed code empties it, and a second click removes the mark without bringing the code back.
void TFM_SEARTACEAN::DBG_CVAEANAUTOToggle()
{
    const uint32_t r = DBG_CVA->currentRecNo();
    if (r == 0 || !m_numerazione.automatica)
        return;
    m_lavoro->Go(r);
    m_lavoro->ReplaceLogical("EANAUTO", !m_lavoro->GetLogical("EANAUTO"));
    m_lavoro->ReplaceString("CODICEBAR", QString());
    m_lavoro->Commit();
    DBG_CVA->reload();
}

void TFM_SEARTACEAN::DBG_CVABandClick()
{
    const int scelta = Messaggio_pulsanti(
        QStringLiteral("Selezionare automatica dei Codici EAN\n"), QStringLiteral("Articoli"),
        {QStringLiteral("Seleziona tutti"), QStringLiteral("Diseleziona tutti"), QStringLiteral("Annulla")});
    // The answers follow the order of the buttons: 1 marks all, 2 unmarks all, 3 cancels.
    if (scelta != 3) {
        Barra()->mostra(QStringLiteral(" Assegnazione automatica in corso. Attendere ..."));
        // With the automatic numbering off, answer 1 has the same effect as 2. Either way the loop
        // below also clears the codes typed so far in all the rows.
        const bool tutti = scelta == 1 && m_numerazione.automatica;
        for (uint32_t r = 1; r <= m_lavoro->RecCount(); ++r) {
            m_lavoro->Go(r);
            m_lavoro->ReplaceLogical("EANAUTO", tutti);
            m_lavoro->ReplaceString("CODICEBAR", QString());
            m_lavoro->Commit();
        }
        Barra()->mostra(QString());
        DBG_CVA->reload();
    }
    DBG_CVA->setFocus();
}

void TFM_SEARTACEAN::TB_STAMPAClick()
{
    report::Report rep;
    // Without a usable template in the models folder the print goes on with the built-in layout.
    if (!Carica_modello_report(rep, kModello_ean, false))
        rep.loadFromXml(Layout_interno());
    auto righe = Righe_tabella_stampa(*m_lavoro, {});
    Stampa_lista(rep, *righe, *m_ditta, {}, true);
    // The print has read the same table the grid is attached to, so the grid is reloaded and put
    // back on its first row.
    DBG_CVA->reload();
    DBG_CVA->goToRow(0, Col_ean);
    DBG_CVA->setFocus();
}

// The pipeline and field names must match the columns of DITTA and _ARTAEAN. The page leaves 190
// across (210 less two margins of 10), shared by the columns at 0-40, 42-148 and 150-190; the
// titles in the header use the same positions and must move with them.
QByteArray TFM_SEARTACEAN::Layout_interno()
{
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Articoli - Assegnazione Codici Ean" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="CODICE,DESC,CODICEBAR"/>
 <band kind="pageHeader" height="32">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="120" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="120" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="120" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="120" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_TITOLO" x="120" y="0" w="70" h="6" size="11" bold="1" align="right"><text>ASSEGNAZIONE CODICI EAN</text></label>
  <sysvar name="SV_DATA" x="150" y="6" w="40" h="4.5" align="right"><text>date</text></sysvar>
  <sysvar name="SV_PAGINA" x="150" y="10.5" w="40" h="4.5" align="right"><text>pageofpages</text></sysvar>
  <label name="LBT_CODICE" x="0" y="26" w="40" h="4.5" bold="1"><text>Codice</text></label>
  <label name="LBT_DESC" x="42" y="26" w="106" h="4.5" bold="1"><text>Descrizione</text></label>
  <label name="LBT_CODICEBAR" x="150" y="26" w="40" h="4.5" bold="1"><text>Codice EAN</text></label>
  <line name="LN_TESTA" x="0" y="31" w="190" h="0.2"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_CODICE" x="0" y="0.5" w="40" h="4.5" pipeline="PP_STAMPA" field="CODICE"/>
  <field name="DB_DESC" x="42" y="0.5" w="106" h="4.5" pipeline="PP_STAMPA" field="DESC"/>
  <field name="DB_CODICEBAR" x="150" y="0.5" w="40" h="4.5" pipeline="PP_STAMPA" field="CODICEBAR"/>
 </band>
</report>
)~");
}

// Writes the listed codes to the articles. Until the locks are taken a refusal or a failure
// changes no article, and except when TAB_MAG cannot be reopened the user is back on the list with
// the rows intact.
void TFM_SEARTACEAN::TB_GENERAClick()
{
    // Taking the focus off an open cell editor makes it commit, so the code still being typed is
    // in the work table before the rows are read.
    if (DBG_CVA->editorOpen())
        DBG_CVA->setFocus();
    if (!Conferma(QStringLiteral("Attenzione !\n\nAssegnazione codici Ean. Confermi ?"), kTitolo_ean)) {
        DBG_CVA->setFocus();
        return;
    }
    bool con_log = false;
    // Any answer other than yes goes on without the log; con_log then decides both whether the log
    // is locked and whether it is passed to the assignment.
    if (m_log_attivo &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole aggiornare la \"Tabella Variazione Codici EAN\" per "
                                       "un successivo\ninvio Email di comunicazione ai Clienti ?"),
                        kTitolo_ean, 36) == Si) {
        try {
            Apri_log_ean(*m_log);
            con_log = true;
        } catch (const TableError &) {
            // The user asked for the log, so the assignment stops here instead of going on without
            // it.
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è possibile aggiornare il file delle \"Variazione "
                                            "dei Codici EAN\"\n\nUn altro Utente sta utilizzando il file in "
                                            "esclusivo."));
            DBG_CVA->setFocus();
            return;
        }
    }
    // The counter read afresh: TAB_MAG closed and opened again.
    m_tab_mag->Close();
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {m_tab_mag.get()}, {}, catalogo, true)) {
        // The log may already be open from the step above. The form then closes, because TAB_MAG
        // was closed for the reopening and is no longer available.
        if (m_log->IsOpen())
            m_log->Close();
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
        close();
        return;
    }
    m_tab_mag->Refresh();
    // The rows as typed.
    std::vector<Riga_ean> righe;
    // All the rows are taken, including those with neither a code nor a mark. The values are given
    // by position, so their order must follow the fields of Riga_ean.
    for (uint32_t r = 1; r <= m_lavoro->RecCount(); ++r) {
        m_lavoro->Go(r);
        righe.push_back({m_lavoro->GetTrimString("CODICE"), m_lavoro->GetTrimString("DESC"),
                         m_lavoro->GetTrimString("CODICEBAR"), uint32_t(m_lavoro->GetDouble("PUNTA")),
                         m_lavoro->GetLogical("EANAUTO")});
    }
    // Record 1 of TAB_MAG, the whole article table and, if used, the whole log are requested
    // together, so that the numbering and the articles cannot be changed by others between the
    // reading and the writing.
    Blocchi_documento blocchi;
    blocchi.Record(*m_tab_mag, 1);
    blocchi.Tabella_intera(Tabella_pannello());
    if (con_log)
        blocchi.Tabella_intera(*m_log);
    // Without the locks nothing is written. The log is closed so that a new attempt can open it
    // again.
    if (!blocchi.Prendi()) {
        if (m_log->IsOpen())
            m_log->Close();
        DBG_CVA->setFocus();
        return;
    }
    const Esito_ean e = Assegna_codici_ean({.articoli = &Tabella_pannello(),
                                            .tab_mag = m_tab_mag.get(),
                                            .log = con_log ? m_log.get() : nullptr,
                                            .righe = std::move(righe),
                                            .titolo = kTitolo_ean,
                                            .stato = QStringLiteral(" Assegnazione Codici Ean in corso. Attendere ..."),
                                            .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                           Barra());
    // Released before the messages below, which wait for the user and would otherwise keep the
    // other stations locked out.
    blocchi.Rilascia();
    // This notice and the next do not exclude each other, nor the final outcome: one run can use
    // up the numbering, skip articles coded meanwhile and still write the rest.
    if (e.esaurita)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperata la numerazione massima per il calcolo automatico "
                                        "del codice Ean.\nI successivi codici Ean automatici non verranno calcolati."));
    if (!e.gia_codificati.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArticoli a cui un altro Utente ha già assegnato il codice "
                                        "Ean, lasciati invariati :\n\n") +
                         e.gia_codificati.join(QLatin1Char('\n')));
    // An error without a text shows no message here, and a run abandoned by the user ends without
    // the closing message.
    if (e.errore) {
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
    } else if (!e.abbandonato) {
        Mostra_messaggio(e.scritti > 0
                             ? QStringLiteral("Assegnazione Codici Ean terminata.")
                             : QStringLiteral("ATTENZIONE ! Non è stato selezionato alcun Articolo. Fine lavoro."));
    }
    // Runs after an error or an abandoned run as well: the list is emptied in each case, and the
    // remaining articles have to be selected again.
    Azzera_variabili();
}

} // namespace vorn
