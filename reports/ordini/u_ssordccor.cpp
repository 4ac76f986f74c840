/*
 * Reprints customer order confirmations, writes them as PDF files and mails them. Esegui runs one
 * statement that puts the chosen orders into the work table _ORCSTA, checks each order and shows
 * the list. The marks, addresses, errors and sent flags in that table are the state shared by the
 * buttons, the double click and the mail menu. Printing and PDF output both go through
 * Stampa_documenti, which works on the list's current record: callers must position the list on
 * the order first.
 */
#include "reports/ordini/u_ssordccor.h"

#include "reports/comune/conferme_stampa.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/email_documento.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/segno_sotto_blocco.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/conferme_ordini.h"
#include "lib/ordini/stampa_ordini.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/page_list.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace vorn {

TFM_SSORDCCOR *FM_SSORDCCOR = nullptr;

namespace {

const QString kRighe = QStringLiteral("_ORDMCRS");
const QString kLista = QStringLiteral("_ORCSTA");
const QString kTitolo = QStringLiteral(" Ristampa Ordini ");

// Layout of the line work table: name, type, width, decimals. In a DBF numeric field the width
// counts the decimal point, so QTAORD at 13,3 leaves nine whole digits. DBF field names hold at
// most ten characters, which TIPOCODICE already fills.
constexpr Campo_tracciato kTracciato[] = {
    {"NUMERO", 'N', 6, 0},    {"DATA", 'D', 8, 0},       {"ARTICOLO", 'C', 20, 0},  {"DESC", 'C', 90, 0},
    {"UM", 'C', 2, 0},        {"IVA", 'C', 4, 0},        {"QTAORD", 'N', 13, 3},    {"PREZZO", 'N', 15, 4},
    {"SCONTO1", 'N', 5, 2},   {"SCONTO2", 'N', 5, 2},    {"PROVV", 'N', 5, 2},      {"QTACONS", 'N', 13, 3},
    {"DETTAGLIO", 'N', 4, 0}, {"SCONTOLIST", 'N', 5, 2}, {"COLORE", 'N', 2, 0},     {"TAGLIA", 'N', 2, 0},
    {"IMPORTO", 'N', 15, 2},  {"TIPO", 'C', 1, 0},       {"TELAIO", 'C', 20, 0},    {"RECART", 'N', 6, 0},
    {"RECGRU", 'N', 6, 0},    {"RECTEL", 'N', 6, 0},     {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},
    {"MMCC", 'N', 4, 0},      {"SSSS", 'N', 4, 0},       {"SIGLA_ORD", 'C', 3, 0},  {"DESCSTA", 'C', 90, 0},
    {"IMMAGINE", 'C', 30, 0}, {"NOTE", 'M', 10, 0},      {"CLIART", 'C', 20, 0}};

int intero(const QLineEdit *e)
{
    return Stringa_in_intero(e->text());
}

QString importoRifilato(double v)
{
    return Importo_etichetta(v).trimmed();
}

} // namespace

// One object per table, alive as long as the form. righe and lista are work tables: righe is
// prepared in formShow, while lista stays closed until Seleziona has written its file, so code
// that uses lista from a button first tests IsOpen.
struct TFM_SSORDCCOR::Tabelle
{
    Tabella agenti{QStringLiteral("AGENTI")}, articoli{QStringLiteral("ARTICOLI")}, artvar{QStringLiteral("ARTVAR")},
        causamag{QStringLiteral("CAUSAMAG")}, clienti{QStringLiteral("CLIENTI")}, condpag{QStringLiteral("CONDPAG")},
        condvend{QStringLiteral("CONDVEND")}, ditta{QStringLiteral("DITTA")}, mezzi{QStringLiteral("MEZZI")},
        ordcli{QStringLiteral("ORDCLI")}, ordmovc{QStringLiteral("ORDMOVC")}, ordnotc{QStringLiteral("ORDNOTC")},
        tab_agg{QStringLiteral("TAB_AGG")}, tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")},
        vettori{QStringLiteral("VETTORI")}, catalogo{QStringLiteral("TABM2")}, righe{kRighe}, lista{kLista};
    Opzioni_ordini_web web;
};

// m_t is built in the initializer list because the customer and agent fields in the body take
// pointers to its tables. The tables are still closed at this point; formShow opens them.
TFM_SSORDCCOR::TFM_SSORDCCOR(QWidget *owner)
    : Form_conferma(owner, {.nome = QStringLiteral("FM_SSORDCCOR"),
                            .titolo = QStringLiteral(" Ordini Clienti - Ristampa Conferme"),
                            .esegui = QStringLiteral(" F10 - Conferma"),
                            .data_elaborazione = false,
                            .una_pagina = true}),
      m_t(std::make_unique<Tabelle>())
{
    DX_DOCUMENTO->setTabText(0, QStringLiteral("selezioni"));
    Controlli_dopo_invio(true);
    AE_CODCAUSA = Numero("AE_CODCAUSA", 3);
    BTR_CAUSALE =
        Pulsante_ricerca("BTR_CAUSALE", QStringLiteral("Ricerca la causale"), [this] { Uscita_causale(true); });
    LB_D_CAUSALE = Descrizione("LB_D_CAUSALE");
    Riga(QStringLiteral("Causale"), {AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSALE});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    Campi_cliente(&m_t->clienti, QStringLiteral("Cliente"));
    Riga_commessa(AE_COMMESSA, BTR_COMMESSA, LB_D_COMMESSA);
    Campi_agente(&m_t->agenti, false, QStringLiteral("Agente"));
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    // The order of these entries matters: a print passes the index plus one to the line pipeline
    // as its tag, so "per il Cliente" gives 1, "Uso Interno" 2 and "con Provvigione" 3.
    CB_TIPOLISTA->addItems(
        {QStringLiteral("per il Cliente"), QStringLiteral("Uso Interno"), QStringLiteral("con Provvigione")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});

    TB_STAMPA = Comando("TB_STAMPA", QStringLiteral(" Ristampa"), QStringLiteral("Ristampa gli ordini selezionati"));
    TB_GENERA = Comando("TB_GENERA", QStringLiteral(" Genera PDF"),
                        QStringLiteral("Genera le Conferme in PDF degli ordini selezionati"));
    TB_EMAIL = Comando("TB_EMAIL", QStringLiteral(" Invio Email"),
                       QStringLiteral("Prepara le Conferme ed invia le Email \r\nai Clienti con la specifica Email "
                                      "CORRETTA"));
    // The PDF and the mail buttons share one handler: 0 only writes the files, 1 also sends them.
    QObject::connect(TB_STAMPA, &QToolButton::clicked, this, [this] { TB_STAMPAClick(); });
    QObject::connect(TB_GENERA, &QToolButton::clicked, this, [this] { TB_GENERAClick(0); });
    QObject::connect(TB_EMAIL, &QToolButton::clicked, this, [this] { TB_GENERAClick(1); });

    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("lista"));
    dxTS_LISTA = v->parentWidget();
    TB_SELORD =
        new ui::ToolButton(QStringLiteral(" Seleziona / Diseleziona Tutti"), dxTS_LISTA, QStringLiteral("TB_SELORD"));
    // Without a focus policy a click on the button leaves the keyboard focus where it was.
    TB_SELORD->setFocusPolicy(Qt::NoFocus);
    QObject::connect(TB_SELORD, &QToolButton::clicked, this, [this] { TB_SELORDClick(); });
    v->addWidget(TB_SELORD, 0, Qt::AlignLeft);

    const QString g = QStringLiteral("DBG_ORD");
    // The titles go through fromUtf8 because some, such as "località", are not plain ASCII. g is
    // captured by reference, which holds because the lambda is used only inside this constructor.
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                    const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
    };
    // The third argument is the index of the band in the vector given to Lista_selezione below: 0
    // is "Ordine", 4 is "Errore". Moving or inserting a band means renumbering the columns.
    std::vector<ui::GridColumn> c{col("SELEZIONA", "S", 0, 'L', 24),
                                  col("NUMERO", "numero", 0, 'N', 60, "@ZE 999999"),
                                  col("DATA", "data", 0, 'D', 80),
                                  col("CODCAUSA", "causale", 0, 'N', 50, "@ZE 999"),
                                  col("MMCC", "mmcc", 1, 'N', 45, "@ZE 9999"),
                                  col("SSSS", "ssss", 1, 'N', 45, "@ZE 9999"),
                                  col("DESCCLI", "ragione sociale", 1, 'C', 220),
                                  col("DESTI_CONS", "nominativo", 2, 'C', 160),
                                  col("INDIR_CONS", "indirizzo", 2, 'C', 160),
                                  col("CAPLO_CONS", "località", 2, 'C', 140),
                                  col("INVIATA", "inviata", 3, 'L', 50),
                                  col("EMAIL", "email", 3, 'C', 180),
                                  col("CORTESE", "alla cortese attenzione di", 3, 'C', 180),
                                  col("ERRORE", "specifiche su eventuale errore", 4, 'C', 260)};
    for (size_t k = 0; k < c.size(); ++k) {
        ui::GridColumn &x = c[k];
        // The grid edits nothing itself. Marks and addresses change through the handlers, which
        // write the work table and then reload the grid. Logical columns are drawn as check boxes.
        x.readOnly = true;
        x.canGroup = false;
        x.checkColumn = x.type == 'L';
        // A mailed order money green, a refused one light red (the first
        // three columns).
        if (k < 3)
            x.rowColor = [](const ui::GridRow &r) {
                if (r.value(QStringLiteral("INVIATA")).toBool())
                    return QColor(192, 220, 192);
                if (!r.value(QStringLiteral("ERRORE")).toString().trimmed().isEmpty())
                    return QColor(251, 213, 202);
                // An invalid colour leaves the cell without a colour of its own.
                return QColor();
            };
    }
    m_lista = std::make_unique<Lista_selezione>(dxTS_LISTA, g, std::move(c),
                                                std::vector<ui::GridBand>{{QStringLiteral("Ordine")},
                                                                          {QStringLiteral("Cliente")},
                                                                          {QStringLiteral("Destinatario")},
                                                                          {QStringLiteral("Invio per posta")},
                                                                          {QStringLiteral("Errore")}});
    ui::DataGrid *grid = m_lista->griglia;
    grid->setCurrentRowColors(QColor(255, 255, 155), QColor());
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QAbstractItemView::doubleClicked, this, [this] { DBG_ORDDblClick(); });
    MENUEMAIL = new QMenu(grid);
    MENUEMAIL->setObjectName(QStringLiteral("MENUEMAIL"));
    // Four entries are created once, without text, one for each address Indirizzi_cliente can
    // return. i is captured by value and counts from 1, so every action keeps its own position
    // after the loop ends.
    for (int i = 1; i <= 4; ++i) {
        QAction *a = MENUEMAIL->addAction(QString());
        a->setObjectName(QStringLiteral("EMAIL_0") + QString::number(i));
        QObject::connect(a, &QAction::triggered, this, [this, i] { EMAILMENUClick(i); });
    }
    // Qt emits this signal because of the CustomContextMenu policy. The entries are refilled
    // before exec, as they depend on the current row. For a scroll area the point is in viewport
    // coordinates, hence the mapping through the viewport.
    QObject::connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &p) {
        MENUEMAILPopup();
        MENUEMAIL->exec(grid->viewport()->mapToGlobal(p));
    });
    v->addWidget(grid, 1);
    resize(900, 420);
}

// The global is cleared only while it still points here, so destroying one form does not drop the
// pointer to another that was shown later.
TFM_SSORDCCOR::~TFM_SSORDCCOR()
{
    if (FM_SSORDCCOR == this)
        FM_SSORDCCOR = nullptr;
}

// The tables must be open before Azzera_variabili, which otherwise stops before setting the ranges
// and the free goods VAT text. If an opening fails, the form is refused before the web options are
// read.
bool TFM_SSORDCCOR::formShow()
{
    FM_SSORDCCOR = this;
    Tabelle &t = *m_t;
    if (!Apri_tabelle_conferma({&t.agenti, &t.articoli, &t.artvar, &t.causamag, &t.clienti, &t.condpag, &t.condvend,
                                &t.ditta, &t.mezzi, &t.ordcli, &t.ordmovc, &t.ordnotc, &t.tab_agg, &t.tab_iva,
                                &t.tab_mag, &t.vettori},
                               t.catalogo, t.righe, kRighe, kTracciato, std::size(kTracciato)))
        return false;
    t.web = Leggi_opzioni_ordini_web();
    Azzera_variabili();
    return true;
}

// Brings the form back to an empty selection. It also ends a web run by clearing m_web, so a
// caller that wants that mode must set it after this call.
void TFM_SSORDCCOR::Azzera_variabili()
{
    Form_selezione::Azzera_variabili();
    Tabelle &t = *m_t;
    // The grid is emptied before the table it was loaded from is closed.
    m_lista->Svuota();
    t.lista.Close();
    m_web = false;
    m_causale = 0;
    Barra()->progresso(0, 0);
    // What follows reads ORDCLI and the VAT tables, so a reset made while they are closed ends
    // here.
    if (!t.ordcli.IsOpen())
        return;
    Azzera_intervalli(t.ordcli);
    // Worked out once per reset, since it does not depend on the order; Prepara_ordine then puts
    // the same text on each confirmation.
    m_iva_merce = Testo_iva_sconto_merce(t.tab_mag, t.tab_iva, "DESCRIZION");
    ME_DATAINI->setFocus();
}

// Enter or Tab on the list type, the last field, goes back to the start date instead of leaving
// the fields. Returning true marks the key as handled, so the base class does not see it.
bool TFM_SSORDCCOR::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == CB_TIPOLISTA && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Tab)) {
        ME_DATAINI->setFocus();
        return true;
    }
    return Form_selezione::inputKeyDown(w, e);
}

void TFM_SSORDCCOR::Uscita_campo(QWidget *w, bool)
{
    if (w == AE_CODCAUSA)
        Uscita_causale(false);
    else if (w == AE_COMMESSA)
        Cerca_commessa_campo(AE_COMMESSA, LB_D_COMMESSA, false);
}

// Looks up the order reason, with lista true from the search button and false on leaving the
// field. The result is written back into the field, which matters because Seleziona reads the code
// from there: clearing the field also drops the filter.
void TFM_SSORDCCOR::Uscita_causale(bool lista)
{
    const int codice = intero(AE_CODCAUSA);
    // On leaving the field, an empty or zero code means no filter and is no error. The button
    // skips this test, so the search can start from an empty field.
    if (!lista && codice < 1) {
        AE_CODCAUSA->clear();
        LB_D_CAUSALE->clear();
        m_causale = 0;
        return;
    }
    QString descrizione;
    int r = Cerca_causale(codice, descrizione, lista, &m_t->causamag, QStringLiteral("UPPER(TIPO)=\"O\""),
                          QStringLiteral("UPPER(TIPO)='O'"));
    // A typed code that is not found leads to a second call with the list argument true, the same
    // call the button makes. If that gives nothing either, r stays at zero or below and the field,
    // the description and m_causale are cleared.
    if (r <= 0 && !lista)
        r = Cerca_causale(codice, descrizione, true, &m_t->causamag, QStringLiteral("UPPER(TIPO)=\"O\""),
                          QStringLiteral("UPPER(TIPO)='O'"));
    m_causale = r > 0 ? r : 0;
    AE_CODCAUSA->setText(r > 0 ? QString::number(r) : QString());
    LB_D_CAUSALE->setText(r > 0 ? descrizione.trimmed() : QString());
    AE_CODCAUSA->setFocus();
}

// Selects, checks, then shows. A web run skips the check of the typed fields because its orders do
// not come from them. When selection or checking fails, the reset closes the half-prepared list,
// so the buttons find no table to work on.
void TFM_SSORDCCOR::Esegui()
{
    if (!m_web && !Selezione().Controlli())
        return;
    if (!Seleziona() || !Controlla_ordini()) {
        Azzera_variabili();
        return;
    }
    Carica_lista();
    Mostra_risultato(dxTS_LISTA);
    m_lista->griglia->setFocus();
}

// Writes the chosen orders into _ORCSTA and opens it. False means that a message has been shown
// and the caller must reset the form.
bool TFM_SSORDCCOR::Seleziona()
{
    Tabelle &t = *m_t;
    const QString comune = Sessione_corrente().Area_comune_2;
    // The list is closed first because Windows does not delete a file that is held open. The INTO
    // of the statement then creates the file anew. Both spellings of the extension are tried, as a
    // case-sensitive file system treats them as two files.
    t.lista.Close();
    for (const char *e : {".DBF", ".dbf"})
        QFile::remove(QDir(comune).filePath(kLista + QString::fromLatin1(e)));
    // The conditions collect their values in p, which goes to the connection beside the text, so p
    // has to live until the statement has been opened.
    Parametri_sql p;
    Condizioni_sql c(p);
    // A web run adds no conditions and takes the rows of _WEBOSTA as they are.
    if (!m_web) {
        Selezione().Condizioni(c, QStringLiteral("ORDCLI"));
        if (const int causale = intero(AE_CODCAUSA); causale > 0)
            c.Uguale_intero(QStringLiteral("ORDCLI.CODCAUSA"), causale);
        // These two conditions undo the outer joins for a normal run: an order whose reason has no
        // print module, or whose module is not in MODELLI, drops out. A web run does not have
        // them, so there such an order stays in the list with an empty model.
        c.Fissa(QStringLiteral("CAUSAMAG.MODULO IS NOT NULL"));
        c.Fissa(QStringLiteral("UPPER(CAUSAMAG.MODULO)=UPPER(MODELLI.NOME)"));
        if (Agente() > 0)
            c.Uguale_intero(QStringLiteral("ORDCLI.CODAGE"), Agente());
        c.Uguale_testo(QStringLiteral("ORDCLI.SIGLA_ORD"), ED_SIGLA->text().trimmed(), true);
        // The two numbers count only as a pair: 1200 with 0 filters nothing, 1200 with 35 adds
        // both conditions.
        if (Mmcc() > 0 && Ssss() > 0) {
            c.Uguale_intero(QStringLiteral("ORDCLI.MMCC"), Mmcc());
            c.Uguale_intero(QStringLiteral("ORDCLI.SSSS"), Ssss());
        }
        if (const int commessa = intero(AE_COMMESSA); commessa > 0)
            c.Uguale_intero(QStringLiteral("ORDCLI.COMMESSA"), commessa);
    }
    // Whatever the source, it gets the alias ORDCLI in the FROM clause, so the same column list,
    // joins and ordering work on the order table and on the web work table.
    const QString origine = m_web ? Percorso_tabella_sql(comune, QStringLiteral("_WEBOSTA")) : QStringLiteral("ORDCLI");
    // The SPACE, FALSE and 999999 columns only create fields in the new table; Controlla_ordini
    // fills most of them and the mail run sets INVIATA. DESC stands in brackets because it is an
    // SQL keyword. DISTINCT removes rows that the joins repeat exactly. Ordering by MODULOSTA
    // first keeps the orders of one model together, which spares the PDF run from reloading the
    // template.
    const QString sql =
        QStringLiteral("SELECT DISTINCT ORDCLI.*, UPPER(CAUSAMAG.MODULO) AS MODULOSTA, MODELLI.[DESC] AS NOMEMOD, "
                       "SPACE(100) AS ERRORE, SPACE(100) AS DESCCLI, FALSE AS SELEZIONA, SPACE(100) AS EMAIL, "
                       "SPACE(100) AS CORTESE, 999999 AS RECCLI, FALSE AS INVIATA INTO ") +
        Percorso_tabella_sql(comune, kLista) + QStringLiteral(" FROM ") + origine +
        QStringLiteral(" ORDCLI LEFT OUTER JOIN CAUSAMAG CAUSAMAG ON (ORDCLI.CODCAUSA=CAUSAMAG.CODICE) "
                       "LEFT OUTER JOIN MODELLI MODELLI ON (UPPER(CAUSAMAG.MODULO)=UPPER(MODELLI.NOME)) ") +
        c.Where() + QStringLiteral(" ORDER BY MODULOSTA,ORDCLI.NUMERO,ORDCLI.DATA");
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Ordini in corso ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Type and width of the computed columns, matched by name with the aliases in the statement: a
    // column added there needs an entry here too. ERRORE, for example, is text of 100, as long as
    // its SPACE(100).
    Colonne_into tipi;
    tipi.Testo(QStringLiteral("MODULOSTA"), 10)
        .Testo(QStringLiteral("NOMEMOD"), 60)
        .Testo(QStringLiteral("ERRORE"), 100)
        .Testo(QStringLiteral("DESCCLI"), 100)
        .Testo(QStringLiteral("EMAIL"), 100)
        .Testo(QStringLiteral("CORTESE"), 100)
        .Numero(QStringLiteral("RECCLI"), 11, 0)
        .Logico(QStringLiteral("SELEZIONA"))
        .Logico(QStringLiteral("INVIATA"));
    SqlConnection conn;
    Prepara_connessione_archivi(conn);
    // The hints have to be set before open, since that is when the INTO table is created.
    conn.setIntoHints(tipi.Elenco());
    SqlRowSet righe;
    // open runs only after a successful connect, and lastError below serves both failures. The
    // wait cursor is removed before the result is tested, so it does not stay on under a message.
    const bool ok = conn.connect() && conn.open(sql, righe, p.Valori());
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, QString());
    if (!ok) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Ordini.\nFine Lavoro.\n\n") +
                         conn.lastError());
        return false;
    }
    // From here on the program works on the file as a table with record numbers, and the row set
    // of the statement is not read.
    if (!Apri_file_tabella(t.lista, false, kLista + QStringLiteral(".DBF"), {}, comune, true)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file generato dalla SQL. Fine Lavoro"));
        return false;
    }
    if (t.lista.RecCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOrdini inesistenti con le selezioni impostate."));
        return false;
    }
    return true;
}

// Works in two passes: the first only reads and collects the results, the second writes them.
// Abandoning in the first pass therefore leaves the list unwritten, and the false makes Esegui
// reset the form.
bool TFM_SSORDCCOR::Controlla_ordini()
{
    Tabelle &t = *m_t;
    // Every order checked first, then the list written in one bracket.
    std::vector<Scrittura_lista> scritture;
    {
        // The block ends the long operation before the writing starts, so the request to abandon
        // is no longer polled while records are being changed.
        Operazione_lunga op(Barra(), kTitolo);
        op.domanda(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
        op.mostra(QStringLiteral(" Verifica Ordini in corso ..."), 0);
        const uint32_t n = t.lista.RecCount();
        // Table records count from 1, so the loop includes n.
        for (uint32_t r = 1; r <= n; ++r) {
            op.progresso(int(r), int(n));
            if (op.abbandonato())
                return false;
            t.lista.Go(r);
            if (t.lista.IsDeleted())
                continue;
            const Esito_ordine_conferma e = Controlla_ordine_cliente(t.lista, t.clienti, t.condpag, t.ordmovc, t.web);
            // Each write carries the record with its number, its date and the value of one field
            // as read now. The lambda takes its own copy of e, because it runs after this pass of
            // the loop has ended.
            scritture.push_back({.record = r,
                                 .numero = t.lista.GetInteger("NUMERO"),
                                 .data = t.lista.GetDate("DATA"),
                                 .campo = "ERRORE",
                                 .mostrato = t.lista.GetTrimString("ERRORE"),
                                 .scrivi = [e](Tabella &l) {
                                     l.ReplaceString("ERRORE", e.errore);
                                     l.ReplaceString("DESCCLI", e.desccli);
                                     // An order starts out marked exactly when its check found no
                                     // error, so after a run with ten orders and two errors eight
                                     // are marked.
                                     l.ReplaceLogical("SELEZIONA", e.errore.isEmpty());
                                     l.ReplaceString("EMAIL", e.email);
                                     l.ReplaceString("CORTESE", e.cortese);
                                     l.ReplaceDouble("RECCLI", e.reccli);
                                 }});
        }
        op.progresso(0, 0);
    }
    return Scrivi_righe_lista(t.lista, scritture, QStringLiteral("Verifica degli ordini da ristampare"));
}

// Reloads the grid from the table and restores a current row. The row is clamped to the rows
// present: with ten rows, 12 becomes 9 and -1 becomes 0. An empty grid gets no current row.
void TFM_SSORDCCOR::Carica_lista(int riga)
{
    m_lista->Carica(m_t->lista);
    ui::DataGrid *g = m_lista->griglia;
    if (g->gridModel() && g->gridModel()->rowCount() > 0)
        g->setCurrentIndex(g->gridModel()->index(std::clamp(riga, 0, g->gridModel()->rowCount() - 1), 0));
}

// The handlers need the table's record, not the grid's row, and the two can differ, so the number
// is read from the cell's RecNoRole. Zero stands for no current row, as records start at 1.
uint32_t TFM_SSORDCCOR::Record_corrente() const
{
    const QModelIndex i = m_lista->griglia->currentIndex();
    return i.isValid() ? i.data(ui::RecNoRole).toUInt() : 0;
}

// Inverts the mark of the current order. An order with an error text is refused, which keeps the
// rule that only orders without errors are marked; the printing and PDF loops rely on the mark and
// do not test ERRORE again.
void TFM_SSORDCCOR::DBG_ORDDblClick()
{
    Tabella &l = m_t->lista;
    const uint32_t r = Record_corrente();
    if (r == 0 || !l.IsOpen())
        return;
    // Loading the grid and the other loops move the table's position, so it is set again before
    // any field is read.
    l.Go(r);
    if (!l.GetTrimString("ERRORE").isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare Ordini con errori."));
        return;
    }
    const bool segnato = l.GetLogical("SELEZIONA");
    Scrivi_riga_lista(l, {.record = r,
                          .numero = l.GetInteger("NUMERO"),
                          .data = l.GetDate("DATA"),
                          .campo = "SELEZIONA",
                          .mostrato = Testo_logico(segnato),
                          .scrivi = [segnato](Tabella &t) { t.ReplaceLogical("SELEZIONA", !segnato); }});
    // The grid is reloaded on the same row, so the user can go on from there.
    Carica_lista(m_lista->griglia->currentIndex().row());
}

// Marks or unmarks the whole list in one write, after collecting the records to change.
void TFM_SSORDCCOR::TB_SELORDClick()
{
    Tabella &l = m_t->lista;
    if (!l.IsOpen())
        return;
    const int scelta = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), kTitolo,
                                          {QStringLiteral("Seleziona tutti"), QStringLiteral("Diseleziona tutti")});
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    std::vector<Scrittura_lista> scritture;
    for (uint32_t r = 1; r <= l.RecCount(); ++r) {
        l.Go(r);
        // voluto is the mark the record is to have. With "Seleziona tutti" an order in error still
        // comes out false, as in the double click.
        const bool voluto = scelta == 1 && l.GetTrimString("ERRORE").isEmpty();
        const bool segnato = l.GetLogical("SELEZIONA");
        // Only records whose mark changes are written: of five orders with three already marked,
        // "Seleziona tutti" writes at most two.
        if (l.IsDeleted() || voluto == segnato)
            continue;
        scritture.push_back({.record = r,
                             .numero = l.GetInteger("NUMERO"),
                             .data = l.GetDate("DATA"),
                             .campo = "SELEZIONA",
                             .mostrato = Testo_logico(segnato),
                             .scrivi = [voluto](Tabella &t) { t.ReplaceLogical("SELEZIONA", voluto); }});
    }
    Scrivi_righe_lista(l, scritture, QStringLiteral("Selezione degli ordini da ristampare"));
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    Carica_lista(0);
}

// Prepares the tables and labels for the list's current order. The sequence counts: the customer
// gives the VAT exemption, the lines are built into righe, the totals are computed from righe, and
// the labels come last. Since one report serves several orders in turn, labels are also set when
// empty, so that no text of the order before is left standing.
void TFM_SSORDCCOR::Prepara_ordine(report::Report &rep)
{
    Tabelle &t = *m_t;
    Tabella &o = t.lista;
    const int numero = o.GetInteger("NUMERO");
    const QDate data = o.GetDate("DATA");
    const QString testo_ordine = QString::number(numero) + QStringLiteral(" del ") + Data_testo(data);
    SB_INFO->setPanelText(0, QStringLiteral(" Ordine n° ") + testo_ordine + QStringLiteral(" in corso..."));
    // A negative number is raised to 0 before the cast; -1 cast directly to uint32_t would become
    // 4294967295. Zero means no customer, and the exemption and the carrier then stay empty.
    const uint32_t reccli = uint32_t(std::max(0, o.GetInteger("RECCLI")));
    QString esenzione, vettore;
    int cod_vet = 0;
    t.clienti.Refresh();
    if (reccli > 0 && reccli <= t.clienti.RecCount()) {
        t.clienti.Go(reccli);
        esenzione = t.clienti.GetTrimString("ESE_IVA").toUpper();
        cod_vet = t.clienti.GetInteger("COD_VET");
    }
    QString commessa;
    int trovata = 0;
    if (o.GetInteger("COMMESSA") > 0)
        Cerca_commessa(o.GetInteger("COMMESSA"), commessa, trovata, false, nullptr);
    // The carrier's code comes from the customer, not from the order. When the code is not found
    // the name is cleared, whatever the search left in it.
    if (cod_vet > 0) {
        int vt = 0;
        Cerca_vettore(cod_vet, vettore, vt, false, &t.vettori, true);
        if (vt <= 0)
            vettore.clear();
    }
    Tabelle_righe_cliente tr{t.ordmovc, t.articoli, t.mezzi, t.artvar, t.condvend, t.ordnotc};
    // Has to come before the totals, which read the lines of this order from the same table.
    Righe_conferma_cliente(tr, t.righe, numero, data, o.GetInteger("MMCC"), o.GetInteger("SSSS"));

    Dati_totali_cliente d;
    // The totals multiply by the ordered quantity, not by QTACONS, so a partly delivered order is
    // confirmed at its full amount.
    d.campo_qta = "QTAORD";
    d.sconto1 = o.GetDouble("SCONTO1");
    d.sconto2 = o.GetDouble("SCONTO2");
    d.scontopag = o.GetDouble("SCONTOPAG");
    d.esenzione = esenzione;
    d.natura = false;
    d.regole = Regole_totali::conferma_cliente;
    // Called while the totals are computed, so capturing testo_ordine by reference holds. It only
    // informs: nothing is returned, and the confirmation goes on with the totals obtained.
    d.errore_iva = [&testo_ordine](int stato, const QString &codice) {
        if (stato == IVA_TROPPI_CODICI)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\nOrdine "
                                            "n° ") +
                             testo_ordine + QStringLiteral(" con dati incompleti."));
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOrdine n° ") + testo_ordine +
                             QStringLiteral(" con dati incompleti.\n\nCodice Iva ") + codice +
                             QStringLiteral(" inesistente in TABELLA IVA"));
    };
    Totali_ordine tot;
    Calcola_totali_cliente(t.righe, t.tab_iva, d, false, tot, nullptr);

    Etichette_totali_documento(rep, {.riepilogo = tot.riepilogo,
                                     .tmer = tot.tmer,
                                     .tsco = tot.tsco,
                                     .tspe = tot.tspe,
                                     .tnet = tot.tnet,
                                     .timp = tot.timp,
                                     .tiva = tot.tiva,
                                     .tgen = tot.tgen,
                                     .iva_non_detraibile = tot.iva_non_detraibile,
                                     .con_eco = true,
                                     .rifila = true});
    // The totals of an order supply no figure for these labels, so they show a zero amount.
    for (const char *zero : {"LBS_BOLLI", "LBS_ACCONTO", "LBS_APAGARE"})
        Imposta_etichetta(rep, QString::fromLatin1(zero), importoRifilato(0));
    Imposta_etichetta(
        rep, QStringLiteral("LBS_TOTQTA"),
        Formatta_picture(tot.quantita,
                         {.picture = QStringLiteral("@ZE 999.999.999.999,999"), .decimali = 3, .strip = true})
            .trimmed());
    // VAT riepilogo and due date labels that a confirmation leaves blank.
    for (const char *vuota : {"LBS_IVA17TER", "LBS_SCADENZE14", "LBS_SCADENZE58"})
        Imposta_etichetta(rep, QString::fromLatin1(vuota), QString());
    QString agente;
    const int codage = o.GetInteger("CODAGE");
    // The agent's code is used directly as a record number: code 7 reads record 7 of AGENTI. A
    // code past the last record leaves the name empty instead of moving the table out of range.
    if (codage > 0 && uint32_t(codage) <= t.agenti.RecCount()) {
        t.agenti.Go(uint32_t(codage));
        agente = t.agenti.GetTrimString("NOMINATIVO");
    }
    Numero_cercato pagamento{.numero = o.GetInteger("PAGAMENTO"), .tabella = &t.condpag};
    Cerca_pagamento(pagamento);
    // The job name is passed on only when the search found it; otherwise the label gets an empty
    // text.
    Etichette_conferma(rep, tot.sconto_merce, importoRifilato(tot.sconto_merce), m_iva_merce,
                       trovata > 0 ? commessa.trimmed() : QString());
    Imposta_elemento_report(rep, QStringLiteral("LBS_DESCAGE"), agente, Elemento_label);
    Imposta_elemento_report(rep, QStringLiteral("LBS_TIPOPAG"), pagamento.descrizione.trimmed(), Elemento_label);
    Imposta_elemento_report(rep, QStringLiteral("LBS_DESVET"), vettore.trimmed(), Elemento_label);
    Imposta_elemento_report(rep, QStringLiteral("LBS_IMGFIRMA"), QString(), Elemento_immagine);
}

// Prints the current order (modo 0) or writes it to the file pdf. An empty modello means that rep
// already holds the right template. numero serves only the text of the PDF error message. False
// tells the caller to stop its loop.
bool TFM_SSORDCCOR::Stampa_documenti(report::Report &rep, int modo, const QString &modello, const QString &pdf,
                                     int numero)
{
    Tabelle &t = *m_t;
    // A failed load blanks the template name, so that the test below catches it and the previous
    // model's template is not used for this order.
    if (!modello.isEmpty() && !Prepara_stampa_documento(rep, modello, false))
        rep.templateFileName.clear();
    if (rep.templateFileName.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl modello di stampa del documento è inesistente.\n\nFine "
                                        "Lavoro"));
        return false;
    }
    Margini_postazione(rep);
    // Comes before the pipelines are built, because it fills the lines and sets the labels that
    // the report is about to print.
    Prepara_ordine(rep);
    const uint32_t reccli = uint32_t(std::max(0, t.lista.GetInteger("RECCLI")));
    // This object connects the order, the customer and the line tables to the report, so it stays
    // in scope until print or PDF output has returned.
    const Pipeline_conferma pipeline(rep, {.pipeline_testata = QStringLiteral("PP_ORDCLI"),
                                           .testata = &t.lista,
                                           .pipeline_conto = QStringLiteral("PP_CLIENTI"),
                                           .conti = &t.clienti,
                                           .record_conto = reccli,
                                           .condpag = &t.condpag,
                                           .pagamento = t.lista.GetInteger("PAGAMENTO"),
                                           .articoli = &t.articoli,
                                           .mezzi = &t.mezzi,
                                           .ditta = &t.ditta,
                                           .righe = &t.righe,
                                           .senza_archivio = &Riga_senza_archivio_cliente});
    // A PDF takes 0 whatever the list type on the form, so the choice of internal use or
    // commission acts on printing only.
    pipeline.righe->tag = modo == 0 ? CB_TIPOLISTA->currentIndex() + 1 : 0;
    QString errore;
    if (modo == 0) {
        // Under TB_STAMPAClick the report has a collector, so the pages of this order join those
        // of the others and are printed together later.
        if (!rep.print(&errore)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + errore);
            return false;
        }
        return true;
    }
    // The file holds the document once, even where the report is set to more copies.
    rep.copies = 1;
    // Tries again as long as the user picks the first button, which leaves time, for instance, to
    // close the same PDF in another program.
    while (!Report_in_pdf(rep, pdf)) {
        if (Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nDocumento n° ") + QString::number(numero) +
                                   QStringLiteral("\n\nErrore nella creazione del documento in PDF.\n\nCosa fare ?"),
                               QStringLiteral(" Genera PDF "),
                               {QStringLiteral("Riprova"), QStringLiteral("Abbandona")}) != 1)
            return false;
    }
    return true;
}

// Reprints the marked orders, one print job per model. A first pass finds the models in use; then
// the orders of each model are sorted, their pages collected and printed as a whole.
void TFM_SSORDCCOR::TB_STAMPAClick()
{
    Tabelle &t = *m_t;
    Tabella &l = t.lista;
    if (!l.IsOpen())
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati in corso ..."));
    // The models of the marked orders, in the order first met.
    std::vector<std::pair<QString, QString>> modelli;
    {
        Operazione_lunga op(Barra(), kTitolo);
        op.domanda(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
        for (uint32_t r = 1; r <= l.RecCount(); ++r) {
            if (op.abbandonato()) {
                SB_INFO->setPanelText(0, QString());
                return;
            }
            l.Go(r);
            if (l.IsDeleted() || !l.GetLogical("SELEZIONA"))
                continue;
            const QString m = l.GetTrimString("MODULOSTA");
            // The linear search keeps the models in the order met, which is also the order
            // announced to the user and used for printing.
            if (std::none_of(modelli.begin(), modelli.end(), [&m](const auto &x) { return x.first == m; })) {
                // Tested only when a new model turns up: any number of orders on twenty models
                // passes, and the twenty-first different model stops the run before anything is
                // printed.
                if (modelli.size() >= 20) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionati più di 20 modelli di stampa "
                                                    "diversi.\n\nRidurre la selezione."));
                    SB_INFO->setPanelText(0, QString());
                    return;
                }
                modelli.emplace_back(m, l.GetTrimString("NOMEMOD"));
            }
        }
    }
    SB_INFO->setPanelText(0, QString());
    if (modelli.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un Ordine."));
        return;
    }
    if (modelli.size() > 1) {
        QString testo =
            QStringLiteral("ATTENZIONE !\n\nNella selezione dei documenti sono stati riscontrati modelli di "
                           "stampa diversi.\n\nVerranno ristampati i documenti nel seguente ordine :\n\n");
        for (const auto &m : modelli)
            testo += m.second + QLatin1Char('\n');
        testo += QStringLiteral("\nAlla chiusura della stampa dei documenti riferiti ad un modello verrà\n"
                                "automaticamente proposta la ristampa dei documenti del modello successivo.\n\n"
                                "Inoltre per ogni modello verrà richiesto se effettuare la ristampa.");
        Mostra_messaggio(testo);
    }
    for (const auto &[modello, nome] : modelli) {
        SB_INFO->setPanelText(0, QStringLiteral(" Selezione Ordini in corso ... Modello : ") + nome);
        // The model's marked orders by number and date.
        std::vector<std::tuple<int, QDate, uint32_t>> ordini;
        // The list is read again for each model instead of keeping the records from the first
        // pass.
        for (uint32_t r = 1; r <= l.RecCount(); ++r) {
            l.Go(r);
            if (!l.IsDeleted() && l.GetLogical("SELEZIONA") && l.GetTrimString("MODULOSTA") == modello)
                ordini.emplace_back(l.GetInteger("NUMERO"), l.GetDate("DATA"), r);
        }
        // Tuples compare by number, then date, then record: order 7 comes before order 12, and two
        // orders numbered 7 come out with the earlier date first. The record keeps its place in
        // the tuple, so the loop below can find the row again.
        std::sort(ordini.begin(), ordini.end());
        if (ordini.empty())
            continue;
        // Asked only when there are several models. A refusal skips this model and goes on to the
        // next.
        if (modelli.size() > 1 &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nRistampa documenti per il modello : ") + nome +
                                QStringLiteral(".\n\nConfermi ?"),
                            QStringLiteral(" Ristampa Documenti "), 292) != Si)
            continue;
        // A new report for each model, so that no template or label passes from one model to the
        // next.
        report::Report rep;
        rep.parentWidget = this;
        report::PageList pagine;
        // The template is loaded once here, and the orders below pass an empty model to keep it.
        // If it is missing, the whole reprint ends, including the models still to come.
        if (!Prepara_stampa_documento(rep, modello, false) || rep.templateFileName.trimmed().isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl modello di stampa del documento è inesistente.\n\nFine "
                                            "Lavoro"));
            break;
        }
        rep.collector = &pagine;
        bool ok = true;
        for (const auto &o : ordini) {
            // Stampa_documenti reads the order from the table's current record, so the move must
            // come first.
            l.Go(std::get<2>(o));
            if (!Stampa_documenti(rep, 0, QString(), QString(), std::get<0>(o))) {
                // One failed order gives up the whole batch: its collected pages are not printed
                // and no further model is started.
                ok = false;
                break;
            }
        }
        // Detached before the page list is moved away, so the report no longer points to it.
        rep.collector = nullptr;
        QString errore;
        // A false result without an error text shows no message.
        if (ok && !rep.printPages(std::move(pagine), &errore) && !errore.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + errore);
        if (!ok)
            break;
    }
    SB_INFO->setPanelText(0, QString());
    Carica_lista(0);
}

// Common entry of the PDF and mail buttons. Both need the document area to exist as a folder,
// since a mail carries the PDF that is written there first.
void TFM_SSORDCCOR::TB_GENERAClick(int tag)
{
    if (!m_t->lista.IsOpen())
        return;
    const QString area = Sessione_corrente().Area_xmlpdf.trimmed();
    if (area.isEmpty() || !QFileInfo(area).isDir()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea Documenti XML - PDF non inizializzata.\n\nImpossibile "
                                        "generare i file di stampa in PDF,\ne l'invio delle Email."));
        return;
    }
    const bool email = tag == 1;
    if (Chiedi_conferma(email ? QStringLiteral("ATTENZIONE !\n\nInvio Documenti tramite Email.\n\nConfermi ?")
                              : QStringLiteral("ATTENZIONE !\n\nGenerazione documenti in PDF.\n\nConfermi ?"),
                        kTitolo, 292) == Si) {
        Genera_pdf_email(email);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOperazione terminata"));
    }
    Barra()->progresso(0, 0);
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    // Reloading brings in the INVIATA flags written during the run, and with them the colour of
    // the mailed rows.
    Carica_lista(0);
    m_lista->griglia->setFocus();
}

// The marked orders' PDF files, and in a mail run their mails.
void TFM_SSORDCCOR::Genera_pdf_email(bool email)
{
    Tabelle &t = *m_t;
    Tabella &l = t.lista;
    report::Report rep;
    rep.parentWidget = this;
    QString precedente;
    {
        Operazione_lunga op(Barra(), kTitolo);
        op.domanda(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
        op.mostra(QStringLiteral(" Preparazione dati in corso ..."), 0);
        const uint32_t n = l.RecCount();
        for (uint32_t r = 1; r <= n; ++r) {
            op.progresso(int(r), int(n));
            if (op.abbandonato())
                break;
            l.Go(r);
            if (l.IsDeleted() || !l.GetLogical("SELEZIONA"))
                continue;
            const QString indirizzo = l.GetTrimString("EMAIL");
            // In a mail run an order already sent, or without a valid address, is passed over
            // before its PDF is made. Running the mails a second time thus takes up only those
            // still open.
            if (email && (l.GetLogical("INVIATA") || indirizzo.isEmpty() || !Controllo_email(indirizzo)))
                continue;
            const QString modello = l.GetTrimString("MODULOSTA");
            // An empty name tells Stampa_documenti to keep the loaded template. Models A, A, B
            // give "A", "", "B", so two loads serve three orders; this pays off because the list
            // is sorted by model.
            const QString prepara = modello != precedente ? modello : QString();
            precedente = modello;
            const int numero = l.GetInteger("NUMERO");
            const QDate data = l.GetDate("DATA");
            const QString cartella = Cartella_documenti(data, QStringLiteral("ORDINI_CLIENTI"), false);
            // Without a folder for the documents there is nowhere to write, so the run ends here.
            if (cartella.isEmpty())
                break;
            const QString pdf = QDir(cartella).filePath(Nome_pdf_ordine(numero, data));
            if (!Stampa_documenti(rep, 1, prepara, pdf, numero))
                break;
            if (!email)
                continue;
            // The mail needs the file as its attachment, so an order whose PDF is not on disk is
            // skipped.
            if (!QFileInfo(pdf).isFile())
                continue;
            const uint32_t reccli = uint32_t(std::max(0, l.GetInteger("RECCLI")));
            bool fine = false;
            // The message is built again at each attempt, and the loop ends when the mail is sent
            // or the user gives up.
            for (;;) {
                Email_documento m;
                m.indirizzi = QStringList{indirizzo};
                m.cortese = l.GetTrimString("CORTESE");
                m.file = pdf;
                m.impostazioni = QStringLiteral("MAILORDINICLI");
                m.modello = QStringLiteral("ORDINE CLIENTE EMAIL");
                m.tipo = QStringLiteral("O");
                m.numero = QString::number(numero) + QStringLiteral(" del ") + Data_testo(data);
                m.canale = 1;
                m.clienti = &t.clienti;
                m.record_cliente = reccli;
                m.avanzamento = Barra();
                m.conferma = false;
                const bool inviata = Invia_email_documento(m);
                if (inviata) {
                    // The list is placed on the order's record again after the sending and before
                    // the write.
                    l.Go(r);
                    // The flag is written straight after each mail and not at the end, so a run
                    // that stops at the fourth of ten orders still knows that three were sent. The
                    // shown value is false because orders already sent were skipped above.
                    Scrivi_riga_lista(l, {.record = r,
                                          .numero = numero,
                                          .data = data,
                                          .campo = "INVIATA",
                                          .mostrato = Testo_logico(false),
                                          .scrivi = [](Tabella &x) { x.ReplaceLogical("INVIATA", true); }});
                    break;
                }
                if (Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nErrore nell'invio dell'email.\n\nCosa fare ?"),
                                       QStringLiteral(" Invio Email "),
                                       {QStringLiteral("Riprova"), QStringLiteral("Abbandona")}) != 1) {
                    // A break leaves only the retry loop; the flag carries the decision to abandon
                    // out to the loop over the orders.
                    fine = true;
                    break;
                }
            }
            if (fine)
                break;
        }
    }
}

// Fills the mail menu for the current order's customer. All entries are hidden first, so a row
// without a customer offers none and nothing from the row before remains.
void TFM_SSORDCCOR::MENUEMAILPopup()
{
    const QList<QAction *> voci = MENUEMAIL->actions();
    for (QAction *a : voci)
        a->setVisible(false);
    Tabelle &t = *m_t;
    const uint32_t r = Record_corrente();
    if (r == 0)
        return;
    t.lista.Go(r);
    const uint32_t reccli = uint32_t(std::max(0, t.lista.GetInteger("RECCLI")));
    if (reccli == 0 || reccli > t.clienti.RecCount())
        return;
    t.clienti.Go(reccli);
    const std::array<Recapito_conferma, 4> indirizzi = Indirizzi_cliente(t.clienti);
    QAction *prima = nullptr;
    // Entry i always stands for address i, and empty addresses are hidden rather than closed up.
    // With only the first and third filled, entries 1 and 3 show, and EMAILMENUClick can find the
    // matching contact by position.
    for (int i = 0; i < 4 && i < voci.size(); ++i) {
        if (indirizzi[size_t(i)].email.isEmpty())
            continue;
        QAction *a = voci.at(i);
        a->setText(indirizzi[size_t(i)].email + QStringLiteral("  < alla c.a. ") + indirizzi[size_t(i)].cortese +
                   QStringLiteral(" >"));
        // The visible text also holds the contact's name, so the bare address is kept in the
        // tooltip, where EMAILMENUClick reads it.
        a->setToolTip(indirizzi[size_t(i)].email);
        a->setVisible(true);
        if (!prima)
            prima = a;
    }
    if (prima)
        MENUEMAIL->setActiveAction(prima);
}

// Gives the current order the address chosen in the menu. Only the work list is written: the
// customer's record keeps its own addresses, and the next selection fills the field again.
void TFM_SSORDCCOR::EMAILMENUClick(int voce)
{
    Tabelle &t = *m_t;
    const QList<QAction *> voci = MENUEMAIL->actions();
    const uint32_t r = Record_corrente();
    if (r == 0 || voce < 1 || voce > voci.size())
        return;
    const QString indirizzo = voci.at(voce - 1)->toolTip().trimmed();
    t.lista.Go(r);
    const uint32_t reccli = uint32_t(std::max(0, t.lista.GetInteger("RECCLI")));
    if (indirizzo.isEmpty() || reccli == 0 || reccli > t.clienti.RecCount())
        return;
    t.clienti.Go(reccli);
    // voce counts from 1 and the array from 0, so entry 3 takes element 2.
    const QString cortese = Indirizzi_cliente(t.clienti)[size_t(voce - 1)].cortese;
    Scrivi_riga_lista(t.lista, {.record = r,
                                .numero = t.lista.GetInteger("NUMERO"),
                                .data = t.lista.GetDate("DATA"),
                                .campo = "EMAIL",
                                .mostrato = t.lista.GetTrimString("EMAIL"),
                                .scrivi = [indirizzo, cortese](Tabella &x) {
                                    // Address and contact are written together, so that the mail
                                    // does not greet one person at another's address.
                                    x.ReplaceString("EMAIL", indirizzo);
                                    x.ReplaceString("CORTESE", cortese);
                                }});
    Carica_lista(m_lista->griglia->currentIndex().row());
}

// Lists the orders of _WEBOSTA. The reset clears m_web, so the flag is set after it and before
// Esegui, which reads it.
void TFM_SSORDCCOR::Ordini_web()
{
    Azzera_variabili();
    m_web = true;
    Esegui();
}

// Reprints a single order for a caller that knows its number and reason: it fills the fields as a
// user would, runs the selection, prints and closes the form.
void TFM_SSORDCCOR::Ristampa_ordine(int numero, int causale)
{
    // In front of the order form before anything is asked or told.
    raise();
    activateWindow();
    // Lets the raised window be painted while clicks and keys wait, so the user cannot start
    // anything in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Azzera_variabili();
    // The same number at both ends narrows the range to one. The fields are set after the reset,
    // which would otherwise overwrite them.
    AE_NUMEROINI->setText(QString::number(numero));
    AE_NUMEROFIN->setText(QString::number(numero));
    // Setting the text does not run the lookup, but Seleziona takes the code from the field
    // itself. A causale of 0 adds no condition.
    AE_CODCAUSA->setText(QString::number(causale));
    Esegui();
    // Printing depends on the result of Esegui, while the form closes in either case.
    if (Risultato())
        TB_STAMPAClick();
    close();
}

} // namespace vorn
