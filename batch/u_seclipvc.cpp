/*
 * Finds the customers whose agreed prices differ from a chosen price list and, customer by
 * customer, prepares a PDF, a workbook, an e-mail draft and the update of the prices. Lavoro
 * checks the folder and the date, then Costruisci_lista splits one query into two work tables,
 * customers and articles. Moving in the customer grid narrows the article table to that customer
 * through _CLVCVAfterScroll, and the printing, the workbook and the confirmation read the rows
 * left in that scope. Each of them detaches the article grid first and calls _CLVCVAfterScroll at
 * the end to attach it again.
 */
#include "batch/u_seclipvc.h"

#include "batch/colonna_griglia.h"
#include "batch/pagine_lavoro.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/email_documento.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "lib/ripristini/condizioni_vendita.h"
#include "lib/scambio/aumenti_listini.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"
#include "platform/xlsx/template_book.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/pannello_clienti.h"
#include "selezioni/selezione_partner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

namespace vorn {

TFM_SECLIPVC *FM_SECLIPVC = nullptr;

namespace {

const QString kTipo_seclipvc = QStringLiteral("VARIAZIONE_CONDIZIONIVENDITA");
const QString kModello_seclipvc = QStringLiteral("Clienti - Variazione Condizioni di Vendita.rtm");
const QString kLibro_seclipvc = QStringLiteral("Clienti - Variazione Condizioni di Vendita.xlsx");
const QString kArea_pdf_seclipvc =
    QStringLiteral("ATTENZIONE !\n\nArea Documenti PDF non inizializzata.\n\nImpossibile generare "
                   "il file di stampa in PDF,\ne l'invio delle Email.\n\nRisolvere il problema "
                   "prima di proseguire.");

// One record for each article of a customer. PREZZO is the price in force, PREZZON the one from
// the price list, PREZZONEW and DATAAGG the change already waiting on the condition. PUNTA keeps
// the record number of the CONDVEND row, which the confirmation needs to write back.
const Campo_tracciato kCampi_vacove[] = {{"MMCC", 'N', 4, 0},       {"SSSS", 'N', 4, 0},    {"CODICE", 'C', 20, 0},
                                         {"DESCART", 'C', 90, 0},   {"PREZZO", 'N', 15, 4}, {"PREZZON", 'N', 15, 4},
                                         {"CODICEBAR", 'C', 20, 0}, {"PUNTA", 'N', 6, 0},   {"PREZZONEW", 'N', 15, 4},
                                         {"DATAAGG", 'D', 8, 0}};
// One record for each customer. PUNTA is the record number in CLIENTI. INVIATA and AGGIORNATO
// become 1 after the e-mail and after the confirmation, and colour the first two columns of the
// grid. The addresses can be edited in the grid, and the e-mail reads them from here.
const Campo_tracciato kCampi_clvcv[] = {{"MMCC", 'N', 4, 0},       {"SSSS", 'N', 4, 0},      {"RAG_SOC", 'C', 90, 0},
                                        {"INDIRIZZO", 'C', 40, 0}, {"LOCALITA", 'C', 40, 0}, {"CAP", 'C', 5, 0},
                                        {"PROV", 'C', 2, 0},       {"D_CONS", 'C', 30, 0},   {"I_CONS", 'C', 40, 0},
                                        {"L_CONS", 'C', 40, 0},    {"EMAIL_1", 'C', 100, 0}, {"EMAIL_2", 'C', 100, 0},
                                        {"EMAIL_3", 'C', 100, 0},  {"EMAIL_4", 'C', 100, 0}, {"PUNTA", 'N', 6, 0},
                                        {"INVIATA", 'N', 1, 0},    {"AGGIORNATO", 'N', 1, 0}};

// Name lines joined by one blank, an empty one adding nothing.
QString Nome_cliente_seclipvc(const QString &rag, const QString &agg1, const QString &agg2)
{
    // The further lines keep their leading blanks.
    QString n = rag.trimmed();
    for (QString t : {agg1, agg2}) {
        // Trimming on the right alone means that "ROSSI", an empty line and "SRL " give "ROSSI
        // SRL", while a line starting with a blank gives two blanks in the result.
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        if (!t.isEmpty())
            n += u' ' + t;
    }
    return n;
}

} // namespace

// The layout used when there is no template file. LBS_DATAVAR, LBS_INTE1 and LBS_INTE2 are filled
// by name in Eseguelalista, so renaming one here would leave its placeholder text on the sheet.
// The field names have to match those of _VACOVE.
QByteArray TFM_SECLIPVC::Layout_interno()
{
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Clienti - Variazione Condizioni di Vendita" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="CODICE,CODICEBAR,DESCART,PREZZON"/>
 <band kind="pageHeader" height="46">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="120" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="120" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_PARTITA" x="0" y="10.5" w="120" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_TITOLO" x="110" y="0" w="80" h="6" size="11" bold="1" align="right"><text>LISTA VARIAZIONE LISTINI</text></label>
  <label name="LBS_DATAVAR" x="110" y="6" w="80" h="5" bold="1" align="right"><text>dal</text></label>
  <label name="LBS_INTE1" x="90" y="20" w="100" h="5" bold="1"><text></text></label>
  <label name="LBS_INTE2" x="90" y="25" w="100" h="4.5"><text></text></label>
  <label name="LBT_PRODOTTO" x="0" y="34" w="150" h="4.5" bold="1" align="center"><text>PRODOTTO</text></label>
  <label name="LBT_NUOVO" x="160" y="34" w="30" h="4.5" bold="1" align="right"><text>Nuovo</text></label>
  <label name="LBT_CODICE" x="0" y="39" w="36" h="4.5" bold="1"><text>codice</text></label>
  <label name="LBT_EAN" x="37" y="39" w="40" h="4.5" bold="1"><text>ean</text></label>
  <label name="LBT_DESCART" x="78" y="39" w="80" h="4.5" bold="1"><text>descrizione</text></label>
  <label name="LBT_LISTINO" x="160" y="39" w="30" h="4.5" bold="1" align="right"><text>Listino</text></label>
  <line name="LN_TESTA" x="0" y="44.5" w="190" h="0.2"/>
 </band>
 <band kind="detail" height="13">
  <field name="DB_CODICE" x="0" y="1" w="36" h="4.5" pipeline="PP_STAMPA" field="CODICE"/>
  <barcode name="BC_CODICEBAR" x="37" y="1" w="38" h="11" pipeline="PP_STAMPA" field="CODICEBAR"/>
  <field name="DB_DESCART" x="78" y="1" w="80" h="9" pipeline="PP_STAMPA" field="DESCART"/>
  <field name="DB_PREZZON" x="160" y="1" w="30" h="4.5" align="right" pipeline="PP_STAMPA" field="PREZZON" format="#,0.00##"/>
 </band>
 <band kind="summary" height="8">
  <label name="LBS_IVA" x="0" y="2" w="60" h="4.5"><text>** iva esclusa</text></label>
 </band>
 <band kind="pageFooter" height="6">
  <sysvar name="SV_DATA" x="0" y="1" w="40" h="4.5"><text>date</text></sysvar>
  <sysvar name="SV_PAGINA" x="150" y="1" w="40" h="4.5" align="right"><text>pageofpages</text></sysvar>
 </band>
</report>
)~");
}

namespace {

void Carica_modello_seclipvc(report::Report &rep)
{
    // The template file comes first and the built-in layout is the fallback. Image6DblClick tells
    // the two cases apart by templateFileName.
    if (!Carica_modello_report(rep, kModello_seclipvc))
        rep.loadFromXml(TFM_SECLIPVC::Layout_interno());
}

} // namespace

// The tables live here and not in the widgets, so the grids have to be detached before this is
// destroyed or a table is closed or emptied.
struct TFM_SECLIPVC::Impl
{
    Tabella clienti{QStringLiteral("CLIENTI")}, condvend{QStringLiteral("CONDVEND")}, ditta{QStringLiteral("DITTA")};
    Tabella vacove{QStringLiteral("_VACOVE")}, clvcv{QStringLiteral("_CLVCV")};
    std::unique_ptr<Pagine_lavoro> pagine;
    // True while Azzera_variabili runs, so that exitEdit ignores the field exits caused by the
    // reset itself.
    bool azzeramento = false;
    // The last documents of the customer, for the e-mail.
    QString pdf, libro;
    // Closes just the two work tables; the other three were handed to the base with
    // Imposta_tabelle. It can be called again with the tables already closed.
    void chiudi()
    {
        for (Tabella *t : {&vacove, &clvcv})
            if (t->IsOpen())
                t->Close();
    }
};

TFM_SECLIPVC::TFM_SECLIPVC(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SECLIPVC"),
                          .titolo = QStringLiteral(" Clienti - Preparazione per variazione condizioni di vendita")}),
      d(std::make_unique<Impl>())
{
    TB_PULIZIA->setText(QStringLiteral(" F4 - Pulizia video"));
    // The pages come first: the two grids, the input page and the riga helper used below are all
    // taken from this object.
    d->pagine = std::make_unique<Pagine_lavoro>(Corpo(), this, QStringLiteral("TS_SELEZIONI"),
                                                QStringLiteral("DBG_LIS"), QStringLiteral("DBG_ART"));
    DBG_LIS = d->pagine->Sopra;
    DBG_ART = d->pagine->Sotto;
    QWidget *input = d->pagine->Selezione();
    const auto riga = [this](const QString &t, std::initializer_list<QWidget *> c) { d->pagine->Riga(t, c); };
    // The designer's button stands beside the ordering.
    Image6 = Pulsante_modello(input, "Image6", QStringLiteral("Modifica il modello di stampa"));
    connect(Image6, &QToolButton::clicked, this, [this] { Image6DblClick(); });
    // Image6 has to exist by now, because the panel places it beside the ordering.
    m_pannello = std::make_unique<Selezione_partner>(
        input, this, true,
        QStringList{QStringLiteral("ED_CODISO"), QStringLiteral("AE_COD_AGE"), QStringLiteral("AE_COD_ZON"),
                    QStringLiteral("AE_COD_REG"), QStringLiteral("ED_STATUS"), QStringLiteral("ED_CATEGORIA"),
                    QStringLiteral("ED_GRUPPO")},
        Costruttori_pannello(input, riga), Image6, Aspetto_pannello(QStringLiteral("Tipo ordinamento")));
    m_pannello->Agenti_attivi();
    CB_LISTINO = new ui::ComboBox(input, QStringLiteral("CB_LISTINO"));
    CB_LISTINO->setMinimumWidth(300);
    riga(QStringLiteral("Listino condizione di vendita"), {CB_LISTINO});
    ME_DATACOM = new ui::DateEdit(input, QStringLiteral("ME_DATACOM"));
    ME_DATACOM->setMinimumWidth(110);
    riga(QStringLiteral("DATA VARIAZIONE"), {ME_DATACOM});
    Costruisci_griglie();
    // Takes the member pointer by reference, so one call creates the button, stores it and adds it
    // to the bar; the buttons appear in the order of the calls.
    const auto pulsante = [this](ui::ToolButton *&b, const char *nome, const QString &testo, const QString &aiuto) {
        b = new ui::ToolButton(testo, this, QString::fromLatin1(nome));
        b->setToolTip(aiuto);
        Aggiungi_pulsante(b);
    };
    pulsante(TB_LISTA, "TB_LISTA", QStringLiteral(" Lista"),
             QStringLiteral("F8 - Esegue la lista del Cliente evidenziato"));
    pulsante(TB_EMAIL, "TB_EMAIL", QStringLiteral(" Preparazione Email"),
             QStringLiteral("Prepara la bozza per l'invio Email al Cliente evidenziato e allega il file di stampa in "
                            "\r\nPDF dei prodotti variati"));
    pulsante(TB_AGGIORNA, "TB_AGGIORNA", QStringLiteral(" Conferma"),
             QStringLiteral("Conferma i dati del Cliente evidenziato e genera il file \r\nPDF dei prodotti variati"));
    pulsante(TB_EXCEL, "TB_EXCEL", QStringLiteral(" File Excel"),
             QStringLiteral("Genera il file in Excel per il Cliente"));
    pulsante(TB_CARTELLA, "TB_CARTELLA", QStringLiteral(" Cartella file generati"),
             QStringLiteral("Apre la cartella dei file generati"));
    connect(TB_LISTA, &QToolButton::clicked, this, [this] { TB_STAMPAClick(); });
    connect(TB_EMAIL, &QToolButton::clicked, this, [this] { TB_EMAILClick(); });
    connect(TB_AGGIORNA, &QToolButton::clicked, this, [this] { TB_AGGIORNAClick(); });
    connect(TB_EXCEL, &QToolButton::clicked, this, [this] { TB_EXCELClick(); });
    connect(TB_CARTELLA, &QToolButton::clicked, this, [this] { TB_CARTELLAClick(); });
    // The work tables are left out of this list because formShow has to create them before they
    // can be opened.
    Imposta_tabelle(Apertura::Condivisa, {&d->clienti, &d->condvend, &d->ditta});
    resize(1000, 640);
}

TFM_SECLIPVC::~TFM_SECLIPVC()
{
    // Members are destroyed before the QWidget base deletes its children, so a grid still attached
    // would be left pointing at a table that is gone.
    DBG_LIS->attachTable(nullptr);
    DBG_ART->attachTable(nullptr);
    d->chiudi();
}

Tabella &TFM_SECLIPVC::Clienti_lista()
{
    return d->clvcv;
}

Tabella &TFM_SECLIPVC::Articoli_lista()
{
    return d->vacove;
}

bool TFM_SECLIPVC::Lista_in_vista() const
{
    return d->pagine->Lista_in_vista();
}

void TFM_SECLIPVC::Costruisci_griglie()
{
    // Number columns show whole figures and are blank at zero, which suits the customer codes; the
    // price columns replace this text further down. The band argument is a position in the list
    // later given to setBands.
    const auto colonna = [](const QString &g, const char *campo, const char *titolo, char tipo, int larghezza,
                            int banda, int lunghezza) {
        ui::GridColumn c = Colonna_griglia(g, campo, QString::fromUtf8(titolo), tipo, larghezza, banda);
        c.fieldWidth = lunghezza;
        if (tipo == 'N') {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            c.getText = [](const QVariant &x) { return x.toDouble() == 0 ? QString() : QString::number(x.toInt()); };
        }
        return c;
    };
    const QString l = QStringLiteral("DBG_LIS");
    std::vector<ui::GridColumn> cl{colonna(l, "MMCC", "mmcc", 'N', 50, 0, 4),
                                   colonna(l, "SSSS", "ssss", 'N', 50, 0, 4),
                                   colonna(l, "RAG_SOC", "ragione sociale", 'C', 260, 0, 90),
                                   colonna(l, "INDIRIZZO", "indirizzo", 'C', 200, 1, 40),
                                   colonna(l, "CAP", "cap", 'C', 50, 1, 5),
                                   colonna(l, "LOCALITA", "località", 'C', 160, 1, 40),
                                   colonna(l, "PROV", "prov.", 'C', 40, 1, 2),
                                   colonna(l, "D_CONS", "ragione sociale", 'C', 180, 2, 30),
                                   colonna(l, "I_CONS", "indirizzo", 'C', 180, 2, 40),
                                   colonna(l, "L_CONS", "località", 'C', 160, 2, 40)};
    for (const char *e : {"EMAIL_1", "EMAIL_2", "EMAIL_3", "EMAIL_4"}) {
        ui::GridColumn c = colonna(l, e, "email", 'C', 200, 3, 100);
        // The addresses are opened to typing, so they can be corrected for this mailing.
        c.readOnly = false;
        cl.push_back(c);
    }
    DBG_LIS->setColumns(std::move(cl));
    // The order matters: a column built with band 2 falls under DESTINATARIO, one with band 3
    // under EMAIL.
    DBG_LIS->setBands(
        {{QStringLiteral("CLIENTE")}, {QString()}, {QStringLiteral("DESTINATARIO")}, {QStringLiteral("EMAIL")}});
    // Prices through "@ZE 999.999.999.999,9999": blank when zero.
    const auto prezzo = [](const QVariant &x) {
        return x.toDouble() == 0
                   ? QString()
                   : Formatta_picture(x.toDouble(),
                                      {.picture = QStringLiteral("@ZE 999.999.999.999,9999"), .decimali = 4});
    };
    const QString a = QStringLiteral("DBG_ART");
    std::vector<ui::GridColumn> ca{
        colonna(a, "CODICE", "codice", 'C', 160, 0, 20),        colonna(a, "DESCART", "descrizione", 'C', 320, 0, 90),
        colonna(a, "CODICEBAR", "codice ean", 'C', 130, 0, 20), colonna(a, "PREZZON", "nuovo", 'N', 130, 1, 15),
        colonna(a, "PREZZO", "attuale", 'N', 130, 2, 15),       colonna(a, "PREZZONEW", "prezzo", 'N', 130, 3, 15),
        colonna(a, "DATAAGG", "data", 'D', 100, 3, 10)};
    // The picture on "attuale" and "prezzo"; "nuovo" shows the plain value.
    for (ui::GridColumn &c : ca)
        if (c.type == 'N') {
            // The helper's whole-number text has to go, or a price of 12.3 would show as 12. An
            // empty function leaves PREZZON to the grid's own formatting; the other two prices use
            // the picture.
            c.decimals = 4;
            if (c.field == QLatin1String("PREZZON"))
                c.getText = {};
            else
                c.getText = prezzo;
        }
    DBG_ART->setColumns(std::move(ca));
    DBG_ART->setBands({{QStringLiteral("Prodotto")},
                       {QStringLiteral("Prezzo")},
                       {QStringLiteral("Prezzo")},
                       {QStringLiteral("DA AGGIORNARE")}});
    for (ui::WorkGrid *g : {DBG_LIS, DBG_ART}) {
        // Rows come from the query alone, so marking, removing and appending are switched off in
        // both grids.
        g->markField.clear();
        g->removable = false;
        g->appendRows = false;
    }
    // The articles follow the table's active index, on which _CLVCVAfterScroll sets the scope of
    // one customer.
    DBG_ART->tableOrder = true;
    // An e-mail prepared: "mmcc" light red; confirmed: "ssss" as a tooltip.
    DBG_LIS->cellColor = [](const QString &f, const std::function<QVariant(const QString &)> &v) {
        if (f == u"MMCC" && v(QStringLiteral("INVIATA")).toInt() == 1)
            return QColor(0xFB, 0xD5, 0xCA);
        if (f == u"SSSS" && v(QStringLiteral("AGGIORNATO")).toInt() == 1)
            return QColor(0xFF, 0xFF, 0xE1);
        return QColor();
    };
    // The focused customer in the button face, its focused cell on black.
    DBG_LIS->setCurrentRowColors(QColor(0, 0, 0), palette().color(QPalette::Button));
    // The record number passed in is ignored: _CLVCVAfterScroll asks the grid for it, and so can
    // also be called directly after a job.
    DBG_LIS->onRecordChanged = [this](uint32_t) { _CLVCVAfterScroll(); };
    DBG_LIS->onKeyDown = [this](QKeyEvent *e) { return Griglia_tasto(e); };
    DBG_ART->onKeyDown = [this](QKeyEvent *e) { return Griglia_tasto(e); };
}

bool TFM_SECLIPVC::formShow()
{
    const QString area = Sessione_corrente().Area_comune_2;
    // The form can be shown more than once, and the work files can't be created anew while still
    // open from the time before.
    d->chiudi();
    if (!Crea_tabella_lavoro(d->vacove, Tracciato_lavoro(area, QStringLiteral("_VACOVE.DBF"), kCampi_vacove,
                                                         std::size(kCampi_vacove))) ||
        !Crea_tabella_lavoro(
            d->clvcv, Tracciato_lavoro(area, QStringLiteral("_CLVCV.DBF"), kCampi_clvcv, std::size(kCampi_clvcv))) ||
        !Apri_tabella(d->vacove, true) || !Apri_tabella(d->clvcv, true))
        return false;
    try {
        // The key starts with the two codes in four places each, padded with blanks: customer
        // 12/345 gives "  12 345" and then the article. _CLVCVAfterScroll builds the same eight
        // characters, so a change of width here has to be made there too.
        d->vacove.Index(QDir(area).filePath(QStringLiteral("_VACOVE.NTX")).toStdString(),
                        QStringLiteral("STR(MMCC,4)+STR(SSSS,4)+CODICE"));
        d->clvcv.Index(QDir(area).filePath(QStringLiteral("_CLVCV.NTX")).toStdString(),
                       QStringLiteral("UPPER(RAG_SOC)+STR(MMCC)+STR(SSSS)"));
        // Back to record order: the customers then appear as they were appended, in the order of
        // the query.
        d->clvcv.SetOrder(0);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        d->chiudi();
        return false;
    }
    // Filled before the base shows the form, since Azzera_variabili selects the first entry. The
    // position in this list is the price list number less 1.
    Carica_combo_listini(CB_LISTINO, 30, false, nullptr);
    // If the base refuses to show, the work tables opened above have to be closed here.
    if (!Lavoro_base::formShow()) {
        d->chiudi();
        return false;
    }
    return true;
}

void TFM_SECLIPVC::Mostra_lista(bool lista)
{
    d->pagine->Mostra_lista(lista);
    // The confirm button belongs to the selection page and the others to the list, so a job on a
    // customer can't be started before the list exists.
    Mostra_pulsante(TB_CONF, !lista);
    for (ui::ToolButton *b : {TB_LISTA, TB_AGGIORNA, TB_EXCEL, TB_CARTELLA})
        Mostra_pulsante(b, lista);
    // The mail goes as a draft through the mail program, or through the
    // account's server.
    const Impostazioni_posta &posta = Sessione_corrente().Posta_smtp;
    Mostra_pulsante(TB_EMAIL, lista);
    // Settings made of blanks count as missing. A server without a sender address isn't enough,
    // and the button then stays visible but disabled.
    TB_EMAIL->setEnabled(!posta.Sessione.trimmed().isEmpty() ||
                         (!posta.Server.trimmed().isEmpty() && !posta.Email.trimmed().isEmpty()));
}

void TFM_SECLIPVC::Azzera_variabili()
{
    // The earlier value is put back at the end instead of false, so a reset called inside another
    // one doesn't end the outer one's protection.
    const bool prima = d->azzeramento;
    d->azzeramento = true;
    for (ui::WorkGrid *g : {DBG_LIS, DBG_ART}) {
        // An open cell editor is dropped without storing its text, and the grids let go of the
        // tables before these are emptied below.
        if (g->editorOpen())
            g->cancelEditor();
        g->attachTable(nullptr);
    }
    Lavoro_base::Azzera_variabili();
    for (Tabella *t : {&d->vacove, &d->clvcv})
        if (t->IsOpen()) {
            // A table that can't be emptied doesn't stop the reset; Costruisci_lista empties both
            // again before it fills them.
            try {
                t->ClearScope();
                t->Zap();
            } catch (const TableError &) {
            }
        }
    d->pdf.clear();
    d->libro.clear();
    Mostra_lista(false);
    // The panel is reset only with CLIENTI open.
    if (d->clienti.IsOpen())
        m_pannello->Azzera();
    CB_LISTINO->setCurrentIndex(0);
    ME_DATACOM->setDate(Oggi());
    m_pannello->CB_TIPOORD->setFocus();
    d->azzeramento = prima;
}

void TFM_SECLIPVC::enterEdit(QWidget *w)
{
    Entrata_campo(w);
}

void TFM_SECLIPVC::exitEdit(QWidget *w)
{
    const bool cambiato = Uscita_cambiata(w);
    // Only text fields are checked on exit; combo boxes leave here, and so does everything while
    // the form is being reset.
    if (!qobject_cast<QLineEdit *>(w) || d->azzeramento)
        return;
    // The date has its own check; the remaining fields belong to the selection panel.
    if (w == ME_DATACOM) {
        Uscita_data(w, cambiato);
        return;
    }
    m_pannello->Uscita(w, cambiato);
}

bool TFM_SECLIPVC::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // With the list in view every key goes to the grid's handler, so F4 and F8 work wherever the
    // focus is.
    if (Lista_in_vista())
        return Griglia_tasto(e);
    // Enter on the price list closes the round: the focus returns to the ordering and doesn't go
    // on to the date.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && w == CB_LISTINO) {
        m_pannello->CB_TIPOORD->setFocus();
        return true;
    }
    return Lavoro_base::inputKeyDown(w, e);
}

bool TFM_SECLIPVC::Griglia_tasto(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F4:
        Azzera_variabili();
        return true;
    case Qt::Key_F8:
        TB_STAMPAClick();
        return true;
    default:
        // Keys not handled here are judged by the shared grid rule; returning false lets the grid
        // act on them.
        return Tasto_ignorato_griglia(e->key());
    }
}

QString TFM_SECLIPVC::Cartella_file() const
{
    return Cartella_documenti(ME_DATACOM->date(), kTipo_seclipvc, false);
}

QString TFM_SECLIPVC::Radice_file() const
{
    Tabella &c = d->clvcv;
    // Uses the current record of _CLVCV, so callers have to go to the customer first. Customer
    // 12/345 on 5 March 2024 gives "00120345_20240305_VariazioneListino". A second run for the
    // same customer and date gets the same name and so replaces the earlier files.
    return Numero_con_zeri(c.GetInteger("MMCC"), 4) + Numero_con_zeri(c.GetInteger("SSSS"), 4) + u'_' +
           ME_DATACOM->date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_VariazioneListino");
}

void TFM_SECLIPVC::Lavoro(int)
{
    // The exits below decide for themselves: a missing folder or an empty result calls
    // Azzera_variabili, while a missing date keeps the selections and only moves the focus.
    Ferma_senza_azzeramento();
    if (Lista_in_vista())
        return;
    const Sessione &s = Sessione_corrente();
    // The documents area is checked before the query, since both kinds of file end up there.
    if (s.Area_xmlpdf.trimmed().isEmpty() || !QFileInfo(s.Area_xmlpdf).isDir()) {
        Mostra_messaggio(kArea_pdf_seclipvc);
        Azzera_variabili();
        return;
    }
    // The date comes before the folder check because Cartella_file works the folder out from it.
    if (!ME_DATACOM->date().isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! DATA VARIAZIONE NON SPECIFICATA"));
        ME_DATACOM->setFocus();
        return;
    }
    const QString cartella = Cartella_file();
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir()) {
        Mostra_messaggio(kArea_pdf_seclipvc);
        Azzera_variabili();
        return;
    }
    if (!Costruisci_lista()) {
        Azzera_variabili();
        return;
    }
    // The page has to change first: _CLVCVAfterScroll returns at once unless the list is in view.
    // It is also called explicitly below, so the first customer's articles appear without waiting
    // for a move in the grid.
    Mostra_lista(true);
    d->clvcv.GoTop();
    DBG_LIS->attachTable(&d->clvcv);
    DBG_LIS->goToRow(0);
    _CLVCVAfterScroll();
    DBG_LIS->setFocus();
}

bool TFM_SECLIPVC::Costruisci_lista()
{
    Barra()->mostra(QStringLiteral(" Selezione dati in corso ..."));
    const int listino = CB_LISTINO->currentIndex() + 1;
    // Lists 1 to 7 are columns of the article, the later ones columns of LISTINI. The fourth entry
    // has index 3 and reads A.PREZZO_4; the ninth has index 8, reads L.PREZZO_9 and needs the
    // extra join below. A column name can't be a bound value, so it goes into the text, built from
    // the index alone.
    const QString prezzo_listino =
        listino <= 7 ? QStringLiteral("A.PREZZO_%1").arg(listino) : QStringLiteral("L.PREZZO_%1").arg(listino);
    Parametri_sql p;
    Condizioni_sql c(p);
    m_pannello->Condizioni(c, QStringLiteral("K"));
    if (const int agente = m_pannello->Filtro_numero("AE_COD_AGE"); agente > 0)
        c.Uguale_intero(QStringLiteral("K.COD_AGE"), agente);
    // A condition is listed only if both prices are set and differ: agreed 10 against list 11 is
    // taken, while list 10, list 0 or agreed 0 is left out.
    c.Fissa(QStringLiteral("%1<>0 AND %1<>V.PREZZO AND V.PREZZO<>0").arg(prezzo_listino));
    // The loop below opens a customer whenever the code changes, so the rows of one customer have
    // to be adjacent; the ordering by name and then by the two codes sees to that, also for
    // customers with equal names. The joins are inner ones: from list 8 on, an article without a
    // row in LISTINI drops out. The two ROWID columns lead back to the records of CONDVEND and
    // CLIENTI.
    const QString sql =
        QStringLiteral("SELECT V.ROWID AS PUNTACV, V.MMCC, V.SSSS, V.PREZZO, V.PREZZONEW, V.DATAAGG, "
                       "K.ROWID AS PUNTACLI, K.RAG_SOC, K.DE_AGG1, K.DE_AGG2, K.INDIRIZZO, K.LOCALITA, K.CAP, "
                       "K.PROVINCIA, K.DESTI_CONS, K.INDIR_CONS, K.CAPLO_CONS, K.EMAIL, K.EMAILFT, K.EMAILEC, "
                       "K.EMAILPR, A.CODICE, A.[DESC] AS DESCART, A.CODICEBAR, ") +
        prezzo_listino +
        QStringLiteral(" AS PREZZON FROM CONDVEND V JOIN CLIENTI K ON (K.MMCC=V.MMCC AND K.SSSS=V.SSSS) "
                       "JOIN ARTICOLI A ON (A.CODICE=V.ARTICOLO) ") +
        (listino > 7 ? QStringLiteral("JOIN LISTINI L ON (L.CODICE=V.ARTICOLO) ") : QString()) + c.Where() +
        QStringLiteral(" ORDER BY UPPER(K.RAG_SOC), V.MMCC, V.SSSS, A.CODICE");
    SqlConnection conn;
    SqlRowSet righe;
    if (!Apri_sql(conn, sql, righe, p.Valori()))
        return false;
    if (righe.recordCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati da aggiornare inesistenti."));
        return false;
    }
    Tabella &w = d->clvcv, &v = d->vacove;
    Operazione_lunga op(Barra(), QStringLiteral(" Verifica dati "));
    op.domanda(QStringLiteral("Vuoi uscire ?"));
    try {
        for (Tabella *t : {&w, &v}) {
            // The scope of the last customer viewed is cleared and the index set aside before
            // emptying, so the new rows don't start under an old filter.
            t->ClearScope();
            t->SetOrder(0);
            t->Zap();
        }
        // Starting from -1 makes the first row open a customer.
        int ultimo_mmcc = -1, ultimo_ssss = -1, n = 0;
        for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next()) {
            op.progresso(++n, int(righe.recordCount()));
            // Stopping keeps what has been copied: the list opens with it, and the last customer
            // may have only part of its articles.
            if (op.abbandonato())
                break;
            const int mmcc = int(righe.getInteger("MMCC")), ssss = int(righe.getInteger("SSSS"));
            // Rows for 12/345, 12/345 and 12/400 give two customer records and three article
            // records.
            if (mmcc != ultimo_mmcc || ssss != ultimo_ssss) {
                ultimo_mmcc = mmcc;
                ultimo_ssss = ssss;
                w.AppendBlank();
                w.ReplaceDouble("MMCC", mmcc);
                w.ReplaceDouble("SSSS", ssss);
                w.ReplaceString("RAG_SOC", Nome_cliente_seclipvc(righe.getString("RAG_SOC"), righe.getString("DE_AGG1"),
                                                                 righe.getString("DE_AGG2")));
                const auto testo = [&righe](const char *f) { return righe.getString(f).trimmed(); };
                w.ReplaceString("INDIRIZZO", testo("INDIRIZZO"));
                w.ReplaceString("LOCALITA", testo("LOCALITA"));
                w.ReplaceString("CAP", testo("CAP"));
                w.ReplaceString("PROV", testo("PROVINCIA"));
                w.ReplaceString("D_CONS", testo("DESTI_CONS"));
                w.ReplaceString("I_CONS", testo("INDIR_CONS"));
                w.ReplaceString("L_CONS", testo("CAPLO_CONS"));
                w.ReplaceString("EMAIL_1", testo("EMAIL"));
                w.ReplaceString("EMAIL_2", testo("EMAILFT"));
                w.ReplaceString("EMAIL_3", testo("EMAILEC"));
                w.ReplaceString("EMAIL_4", testo("EMAILPR"));
                // The ROWID is turned into a plain record number, by which the e-mail later points
                // to the customer in CLIENTI.
                w.ReplaceDouble("PUNTA", Record_da_rowid(righe.getString("PUNTACLI")));
                w.Commit();
            }
            v.AppendBlank();
            v.ReplaceDouble("MMCC", mmcc);
            v.ReplaceDouble("SSSS", ssss);
            v.ReplaceString("CODICE", righe.getString("CODICE").trimmed());
            v.ReplaceString("DESCART", righe.getString("DESCART").trimmed());
            v.ReplaceDouble("PREZZO", righe.getDouble("PREZZO"));
            v.ReplaceDouble("PREZZON", righe.getDouble("PREZZON"));
            v.ReplaceString("CODICEBAR", righe.getString("CODICEBAR").trimmed());
            // Record number of the condition itself; TB_AGGIORNAClick skips rows where it isn't
            // positive.
            v.ReplaceDouble("PUNTA", Record_da_rowid(righe.getString("PUNTACV")));
            v.ReplaceDouble("PREZZONEW", righe.getDouble("PREZZONEW"));
            v.ReplaceDate("DATAAGG", righe.getDate("DATAAGG"));
            v.Commit();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        // The tables may be half filled at this point; Lavoro resets the form on false, which
        // empties them.
        return false;
    }
    conn.disconnect();
    Barra()->mostra(QString());
    ProgressBar->setValue(0);
    // False when the run was stopped before its first row: there is nothing to show, and Lavoro
    // goes back to the selections.
    return w.RecCount() > 0;
}

void TFM_SECLIPVC::_CLVCVAfterScroll()
{
    if (!Lista_in_vista() || !d->vacove.IsOpen())
        return;
    const uint32_t rec = DBG_LIS->currentRecNo();
    // The grid is detached while the scope changes under it and attached again once the table
    // stands on the first row.
    DBG_ART->attachTable(nullptr);
    // With no customer current this key matches nothing, since real keys start with digits or
    // blanks, and the article grid comes out empty.
    QString chiave = QStringLiteral("ZZZZZZZZ");
    if (rec > 0) {
        // As well as giving the codes, this leaves _CLVCV on the customer shown in the grid.
        d->clvcv.Go(rec);
        chiave = Numero_con_spazi(d->clvcv.GetInteger("MMCC"), 4) + Numero_con_spazi(d->clvcv.GetInteger("SSSS"), 4);
    }
    d->vacove.SetOrder(1);
    // From the eight characters alone up to the same followed by Zs: for 12/345 the scope starts
    // at "  12 345" and takes in the article codes that sort up to ZZZZZZZZ, stopping before the
    // next customer.
    d->vacove.SetScope(chiave, chiave + QStringLiteral("ZZZZZZZZ"));
    d->vacove.GoTop();
    DBG_ART->attachTable(&d->vacove);
    DBG_ART->goToRow(0);
}

void TFM_SECLIPVC::TB_AGGIORNAClick()
{
    const uint32_t rec = DBG_LIS->currentRecNo();
    if (!Lista_in_vista() || rec == 0)
        return;
    Tabella &w = d->clvcv, &v = d->vacove;
    w.Go(rec);
    if (!Conferma(QStringLiteral("ATTENZIONE !\n\nAGGIORNAMENTO DATI\n\nCLIENTE : ") + w.GetTrimString("RAG_SOC") +
                      QStringLiteral("\n\nConfermi ?"),
                  QStringLiteral(" Conferma "))) {
        DBG_LIS->setFocus();
        return;
    }
    Barra()->mostra(QStringLiteral(" Aggiornamento in corso ..."));
    const int mmcc = w.GetInteger("MMCC"), ssss = w.GetInteger("SSSS");
    std::vector<Condizione_da_programmare> righe;
    std::vector<uint32_t> righe_lista;
    // The loop moves through the table the grid is showing, so the grid lets go first;
    // _CLVCVAfterScroll at the end attaches it again.
    DBG_ART->attachTable(nullptr);
    for (v.GoTop(); !v.Eof(); v.Skip(1)) {
        if (v.GetDouble("PUNTA") <= 0)
            continue;
        // The price in force goes along with the new one as it was when the list was built;
        // conditions changed by someone else in the meantime come back in cambiate.
        righe.push_back({uint32_t(v.GetDouble("PUNTA")), mmcc, ssss, v.GetTrimString("CODICE"), v.GetDouble("PREZZO"),
                         v.GetDouble("PREZZON")});
        // Record numbers are kept so the same rows can be reached again after the write without
        // walking the scope.
        righe_lista.push_back(v.RecNo());
    }
    // Counted now, because righe is moved into the call below and can't be relied on afterwards.
    const int tutte = int(righe.size());
    const QDate data = ME_DATACOM->date();
    const Esito_condizioni e = Programma_condizioni({.condvend = &d->condvend,
                                                     .righe = std::move(righe),
                                                     .data = data,
                                                     .documento = QStringLiteral("Condizioni di vendita cliente ") +
                                                                  QString::number(mmcc) + u'/' + QString::number(ssss),
                                                     .titolo = QStringLiteral(" Conferma "),
                                                     .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                                    Barra());
    Barra()->mostra(QString());
    if (e.errore && !e.testo_errore.isEmpty())
        Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
    if (e.scritte > 0) {
        // The list follows what was written; a row left keeps its values.
        for (uint32_t r : righe_lista) {
            v.Go(r);
            if (e.cambiate.contains(v.GetTrimString("CODICE")))
                continue;
            // The waiting price and its date are updated, while PREZZO stays: the list shows the
            // change as planned from that date and not as already in force.
            v.ReplaceDouble("PREZZONEW", v.GetDouble("PREZZON"));
            v.ReplaceDate("DATAAGG", data);
            v.Commit();
        }
        w.Go(rec);
        // One written row is enough to mark the customer as confirmed, even if others were left.
        w.ReplaceDouble("AGGIORNATO", 1);
        w.Commit();
    }
    if (!e.abbandonato && !e.bloccato) {
        // With 10 rows sent, 8 written and 2 in cambiate, the user reads the two article codes
        // first and then that the update was made.
        if (e.scritte < tutte) {
            QString testo = QStringLiteral("ATTENZIONE ! Non tutti i prodotti del listino sono stati aggiornati.");
            if (!e.cambiate.isEmpty())
                testo += QStringLiteral("\n\nCondizioni variate da un altro Utente, lasciate invariate :\n\n") +
                         e.cambiate.join(u'\n');
            Mostra_messaggio(testo);
        }
        // Said also when nothing was written (all left): the update ran.
        if (!e.errore)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Aggiornamento effettuato"));
    }
    // The grid is read again so the new colour of the code shows; then the article grid, detached
    // above, comes back.
    DBG_LIS->reload();
    _CLVCVAfterScroll();
    DBG_LIS->setFocus();
}

// Prints the current customer's articles, or writes them to a PDF. The path comes back only when
// the PDF has reached its final folder; a printout, a refusal or a failure returns an empty
// string, which the e-mail takes as nothing to attach.
QString TFM_SECLIPVC::Eseguelalista(bool stampa)
{
    const uint32_t rec = DBG_LIS->currentRecNo();
    if (!Lista_in_vista() || rec == 0)
        return {};
    Tabella &w = d->clvcv, &v = d->vacove;
    w.Go(rec);
    const QString cartella = stampa ? QString() : Cartella_file();
    if (!stampa)
        Barra()->mostra(QStringLiteral(" Generazione file pdf in corso ..."));
    report::Report rep;
    Carica_modello_seclipvc(rep);
    const QString cap = w.GetTrimString("CAP");
    const std::vector<std::pair<QString, QString>> etichette{
        {QStringLiteral("LBS_DATAVAR"), QStringLiteral("dal ") + ME_DATACOM->dateText()},
        {QStringLiteral("LBS_INTE1"), w.GetTrimString("RAG_SOC")},
        {QStringLiteral("LBS_INTE2"), w.GetTrimString("INDIRIZZO") + QStringLiteral(" - ") +
                                          (cap.isEmpty() ? QString() : cap + u' ') + w.GetTrimString("LOCALITA") +
                                          u' ' + w.GetTrimString("PROV")}};
    DBG_ART->attachTable(nullptr);
    // The table still carries the scope of the current customer, so no condition is passed here.
    auto righe = Righe_tabella_stampa(v, {});
    QString fatto;
    // Every exit from here on has to go through this, or the article grid would stay detached and
    // the status text would remain. It returns fatto as it stands at that moment, empty until the
    // copy succeeds.
    const auto fine = [&] {
        Barra()->mostra(QString());
        _CLVCVAfterScroll();
        DBG_LIS->setFocus();
        return fatto;
    };
    if (stampa) {
        Stampa_lista(rep, *righe, d->ditta, etichette, true);
        return fine();
    }
    const QString nome = Radice_file() + QStringLiteral(".PDF");
    const QString finale = QDir(cartella).filePath(nome);
    // The PDF is made in the common area under the same name and copied to its folder only when
    // complete.
    const QString scambio = QDir(Sessione_corrente().Area_comune_2).filePath(nome);
    const QString non_allegabile =
        QStringLiteral("\n\n - file precedente non più attendibile\n - impossibile allegare il documento PDF "
                       "all'eventuale Email.");
    // The old file goes first: QFile::copy doesn't overwrite, and a run that fails later must not
    // leave an earlier PDF looking like the new one.
    if (QFile::exists(finale) && !QFile::remove(finale)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome + QStringLiteral("\n\nAREA : ") + cartella +
                         QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE PDF PRECEDENTEMENTE GENERATO.") +
                         non_allegabile);
        return fine();
    }
    if (QFile::exists(scambio) && !QFile::remove(scambio)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome +
                         QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE PDF DI SCAMBIO.\n\n - file non più "
                                        "attendibile\n - impossibile allegare il documento PDF all'eventuale Email."));
        return fine();
    }
    // Repeats until the file is made or the second button, answer 2, gives up.
    while (!Stampa_lista(rep, *righe, d->ditta, etichette, true, scambio)) {
        if (Messaggio_pulsanti(
                QStringLiteral("ATTENZIONE !\n\nErrore di creazione del documento in PDF.\n\nCosa fare ?"),
                QStringLiteral(" FILE PDF "), {QStringLiteral("Riprova"), QStringLiteral("Abbandona")}) == 2)
            return fine();
    }
    // The exchange file is looked for even after a success; if it isn't there, the result stays
    // empty and no path is handed on.
    if (QFile::exists(scambio)) {
        if (!QFile::copy(scambio, finale)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome + QStringLiteral("\n\nAREA : ") +
                             cartella +
                             QStringLiteral("\n\nIMPOSSIBILE GENERARE IL FILE.\n\nNon sarà possibile allegare il "
                                            "documento PDF\nall'Email."));
            QFile::remove(scambio);
            return fine();
        }
        fatto = finale;
    }
    QFile::remove(scambio);
    return fine();
}

// Fills a copy of the template workbook with the current customer's articles and returns its path,
// or an empty string if it was given up.
QString TFM_SECLIPVC::File_Excel()
{
    const uint32_t rec = DBG_LIS->currentRecNo();
    if (!Lista_in_vista() || rec == 0)
        return {};
    Tabella &w = d->clvcv, &v = d->vacove;
    w.Go(rec);
    Barra()->mostra(QStringLiteral(" Elaborazione struttura file in corso ..."));
    const auto fine = [&](const QString &libro) {
        Barra()->mostra(QString());
        _CLVCVAfterScroll();
        DBG_LIS->setFocus();
        return libro;
    };
    const QString modello = QDir(Cartella_controlli()).filePath(kLibro_seclipvc);
    if (!QFileInfo(modello).isFile()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File \" ") + kLibro_seclipvc +
                         QStringLiteral(" \" inesistente in Area CONTROLLI."));
        return fine({});
    }
    // The workbook is written as .xlsx whatever the old format choice.
    const QString radice = Radice_file();
    const QString libro = QDir(Cartella_file()).filePath(radice + QStringLiteral(".xlsx"));
    // The old workbook is removed before copying because QFile::copy fails when the target exists;
    // a file that can't be removed, for example one held open, ends the job here.
    if ((QFile::exists(libro) && !QFile::remove(libro)) || !QFile::copy(modello, libro)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile generare il file \" ") + radice +
                         QStringLiteral(" \"."));
        return fine({});
    }
    const QString capo = QStringLiteral("ATTENZIONE !\n\nFile : ") + radice + QStringLiteral("\n\n");
    // Gives up after the copy was made: the file is deleted, so no unfilled template stays in the
    // customer's folder. An empty text, used when the user stops, shows no message.
    const auto rinuncia = [&](const QString &testo) {
        if (!testo.isEmpty())
            Mostra_messaggio(testo);
        QFile::remove(libro);
        return fine({});
    };
    // The copy stands for the user's file until the filled book replaces it.
    xlsx::TemplateBook b;
    // The template is opened, not the copy; the result reaches the copy's path only with saveAs at
    // the end.
    if (!b.open(modello))
        return rinuncia(capo + QStringLiteral("Impossibile aprire il file."));
    const int foglio = b.sheet(QStringLiteral("LISTINO"));
    if (foglio < 0)
        return rinuncia(capo + QStringLiteral("Foglio \"LISTINO\" inesistente nel file Excel."));
    // No value means that the sheet couldn't be read; whether it is blank makes no difference.
    if (!b.empty(foglio).has_value())
        return rinuncia(capo + QStringLiteral("Errore nella lettura delle righe e colonne del Foglio \"LISTINI\"."));
    // A blank sheet goes on: its used range is one blank cell, one row and
    // one column, never none, so "File vuoto." cannot arise.
    if (!b.setText(foglio, 1, 1, QStringLiteral(" LISTA VARIAZIONE LISTINI DAL ") + ME_DATACOM->dateText()))
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore Intestazione nel file Excel."));
    Barra()->mostra(QStringLiteral(" Generazione file excel in corso ..."));
    DBG_ART->attachTable(nullptr);
    // The articles start at row 5, below the template's headings.
    int riga = 5;
    {
        Operazione_lunga op(Barra(), QStringLiteral(" File Excel "));
        op.domanda(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
        for (v.GoTop(); !v.Eof(); v.Skip(1)) {
            if (op.abbandonato())
                return rinuncia({});
            if (v.GetTrimString("CODICE").isEmpty())
                continue;
            // A cell that cannot be written is told and the next row follows.
            QString errore;
            // A row is inserted for each article, so whatever the template has below row 4 moves
            // down and stays after the data.
            if (!b.insertRows(foglio, riga, 1)) {
                errore = QStringLiteral("Riga ") + QString::number(riga) + QStringLiteral(" non inseribile");
            } else {
                // The chain stops at the first cell that fails, and col names it in the message;
                // the cells before it stay written.
                int col = 0;
                if (!b.setText(foglio, riga, 1, v.GetTrimString("CODICE")))
                    col = 1;
                else if (!b.setText(foglio, riga, 2, v.GetTrimString("DESCART")))
                    col = 2;
                else if (!b.setNumber(foglio, riga, 3, v.GetDouble("PREZZON")))
                    col = 3;
                else if (!b.setText(foglio, riga, 4, v.GetTrimString("CODICEBAR")))
                    col = 4;
                if (col > 0)
                    errore = QStringLiteral("Cella ") + xlsx::TemplateBook::cellRef(riga, col) +
                             QStringLiteral(" non scrivibile");
            }
            if (!errore.isEmpty())
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore dato Cella.\n\n") + errore +
                                 QStringLiteral(" (articolo ") + v.GetTrimString("CODICE") + QStringLiteral(")."));
            // The row is counted even after an error, so the next article never overwrites a
            // partly written one.
            ++riga;
        }
    }
    b.autoFitRows(foglio);
    // Set after the automatic fit, which could otherwise change them again. With three articles in
    // rows 5 to 7, riga is now 8: rows 4 and 8 become thin strips around the data, and row 9 gets
    // 3.75.
    b.setRowHeight(foglio, 4, 3);
    b.setRowHeight(foglio, riga, 3);
    b.setRowHeight(foglio, riga + 1, 3.75);
    if (!b.saveAs(libro))
        return rinuncia(
            QStringLiteral("ATTENZIONE !\n\nImpossibile salvare il file Excel.\n\nIl file dovrà essere salvato "
                           "manualmente."));
    return fine(libro);
}

void TFM_SECLIPVC::TB_EMAILClick()
{
    const uint32_t rec = DBG_LIS->currentRecNo();
    if (!Lista_in_vista() || rec == 0 || !TB_EMAIL->isEnabled())
        return;
    Tabella &w = d->clvcv;
    w.Go(rec);
    // A second draft for the same customer needs a confirmation; the flag lasts as long as this
    // list.
    if (w.GetInteger("INVIATA") == 1 &&
        !Conferma(QStringLiteral("ATTENZIONE !\n\nBozza messaggio email già preparata.\n\nEffettuare un nuovo invio ?"),
                  QStringLiteral(" Verifica dati "))) {
        DBG_LIS->setFocus();
        return;
    }
    Barra()->mostra(QStringLiteral(" Creazione file allegato in corso ..."));
    // Both files are made again at each call, so the draft carries the rows of the list as it
    // stands. The e-mail depends on the PDF alone: without it nothing is prepared, while a missing
    // workbook is simply not attached.
    const QString pdf = Eseguelalista(false);
    const QString libro = File_Excel();
    // Both jobs reposition the tables and refresh the grids, so the customer's record is selected
    // again before its addresses are read.
    w.Go(rec);
    if (!pdf.isEmpty()) {
        Barra()->mostra(QStringLiteral(" Preparazione email in corso ..."));
        Email_documento e;
        // Read from the work table and not from CLIENTI, so addresses corrected in the grid are
        // the ones used.
        for (const char *f : {"EMAIL_1", "EMAIL_2", "EMAIL_3", "EMAIL_4"})
            e.indirizzi << w.GetTrimString(f);
        for (const QString &f : {pdf, libro})
            if (!f.isEmpty() && QFileInfo(f).isFile())
                e.allegati << f;
        e.impostazioni = QStringLiteral("MAILVARIAZIONELISTINI");
        e.modello = QStringLiteral("VARIAZIONE LISTINI EMAIL");
        e.numero = ME_DATACOM->dateText();
        e.oggetto = QStringLiteral("variazione listino dal ") + ME_DATACOM->dateText();
        e.clienti = &d->clienti;
        e.record_cliente = uint32_t(w.GetDouble("PUNTA"));
        e.avanzamento = Barra();
        // The message is shown for the user to send.
        e.bozza = [](const net::Messaggio_posta &m) {
            return ui::desktop().composeMail(m.destinatari.join(u','), m.oggetto, m.html.isEmpty() ? m.testo : m.html,
                                             m.allegati);
        };
        Invia_email_documento(e);
        w.Go(rec);
        w.ReplaceDouble("INVIATA", 1);
        w.Commit();
    }
    Barra()->mostra(QString());
    DBG_LIS->reload();
    _CLVCVAfterScroll();
    DBG_LIS->setFocus();
}

void TFM_SECLIPVC::TB_CARTELLAClick()
{
    const QString cartella = Cartella_documenti(ME_DATACOM->date(), kTipo_seclipvc, true);
    // Nothing opens if the folder for that date doesn't exist.
    if (!cartella.isEmpty() && QFileInfo(cartella).isDir())
        ui::desktop().openFolder(cartella);
}

void TFM_SECLIPVC::Image6DblClick()
{
    // Only a template file can be designed.
    report::Report rep;
    Carica_modello_seclipvc(rep);
    // With the built-in layout there is no file to save the changes to, so nothing opens.
    if (rep.templateFileName.trimmed().isEmpty())
        return;
    DBG_ART->attachTable(nullptr);
    // Stays null when the work table isn't open; otherwise the designer gets the current rows as
    // sample data.
    std::unique_ptr<report::MemoryPipeline> righe;
    if (d->vacove.IsOpen())
        righe = Righe_tabella_stampa(d->vacove, {});
    Disegna_lista(rep, righe.get(), d->ditta);
    // The list has to be built again.
    Azzera_variabili();
}

} // namespace vorn
