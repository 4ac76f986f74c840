/*
 * Lists trips from TRU_TRAS by a wide set of filters, in a banded grid that can be sorted again,
 * printed and exported. A run passes through Interroga: the SQL from Istruzione is executed,
 * Copia_in_lavoro writes the rows with looked-up names and computed amounts into _TRADET, and
 * Ordina reads them back sorted into the rows of the run. A double click on a sortable column
 * repeats just the Ordina step, without querying the archive again. m_ordinamento and m_tag hold
 * the current sort and carry it to the report through Etichette and Tag. The notes panel follows
 * the current grid row through DBG_LISChangeNode.
 */
#include "reports/riepiloghi/u_sstrasfe.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"

#include "lib/anagrafiche/alberghi.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/long_operation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vorn {

TFM_SSTRASFE *FM_SSTRASFE = nullptr;

namespace {

// The sort of each sortable column: its key, the sort text, the report tag.
struct Ordine_colonna
{
    // campo is the grid column that is double-clicked, ordine goes as it stands into an ORDER BY
    // over _TRADET, and testo is the wording printed in the report heading.
    const char *campo, *ordine, *testo;
    int tag;
};
// The state and transfer columns show a description but sort by its code, so the order is not that
// of the words: A, C, S, X puts "in fase di assegnazione" first and "annullata" last. Tag 0 is
// shared by the three sorts on number and dates; the others have a tag of their own.
constexpr Ordine_colonna Ordini[] = {
    {"NUMERO", "NUMERO", "per numero", 0},
    {"DATA", "DATA,DATAINI", "per data", 0},
    {"DESCSTA", "STATO,DATAINI", "per stato e data inizio", 1},
    {"DATAINI", "DATAINI", "per data inizio", 0},
    {"NOMECLI", "NOMECLI,DATAINI", "per cliente e data inizio", 2},
    {"NOMEAGE", "NOMEAGE,DATAINI", "per agente e data inizio", 3},
    {"NOMETRU", "NOMETRU,DATAINI", "per truccatore e data inizio", 4},
    {"NOMEALB", "NOMEALB,DATAINI", "per albergo e data inizio", 5},
    {"DESCTRA", "TIPOTRA,DATAINI", "per tipo transfer e data inizio", 6},
};

// The work fields after those of TRU_TRAS (PUNTA and ELIMINATO follow).
constexpr std::initializer_list<Campo_lavoro> Campi_tradet = {
    {"NOMETRU", 'C', 40, 0},   {"NOMEALB", 'C', 70, 0},   {"NOMEAGE", 'C', 40, 0}, {"NOMECLI", 'C', 45, 0},
    {"PUNTACLI", 'N', 6, 0},   {"DESCSTA", 'C', 30, 0},   {"DESCTRA", 'C', 20, 0}, {"DESCPAG", 'C', 60, 0},
    {"NOTE", 'M', 10, 0},      {"PUNTATRA", 'N', 7, 0},   {"TOTALE", 'N', 15, 2},  {"IMPCOM_PA", 'N', 15, 2},
    {"IMPSPE_PA", 'N', 15, 2}, {"IMPTOT_PA", 'N', 15, 2},
};

// "name / code", the name in lower case; the code only when given.
QString nomeCodice(const QString &nome, const QString &codice)
{
    // "HOTEL ROMA" with code "H12" becomes "hotel roma / H12". When the name was not found the
    // result is " / H12", so the code still shows in the grid.
    return codice.isEmpty() ? nome.trimmed().toLower() : nome.trimmed().toLower() + QStringLiteral(" / ") + codice;
}

QString importo(const QVariant &v)
{
    return Formatta_picture(v.toDouble(), {.picture = QStringLiteral("@ZE 9.999.999.999,99"), .decimali = 2});
}

} // namespace

// Builds the filter page, then the grid with its notes panel, and connects the signals last.
// Several steps depend on that order: column settings come before the vector is moved away, and
// anything that uses Lista() comes after Imposta_griglia.
TFM_SSTRASFE::TFM_SSTRASFE(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSTRASFE"),
                    .titolo = QStringLiteral(" Trasferte - Lista"),
                    .esegui = QStringLiteral(" F10 - Visualizza")},
                   {.modello = QStringLiteral("Trasferte - Lista.RTM"),
                    .attesa = QStringLiteral(" Selezione Trasferte in corso ..."),
                    .titolo_excel = QStringLiteral("Lista Trasferte"),
                    .interno = &TFM_SSTRASFE::Layout_interno}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_agenti(std::make_unique<Tabella>(QStringLiteral("AGENTI"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_condpag(std::make_unique<Tabella>(QStringLiteral("CONDPAG"))),
      m_albe(std::make_unique<Tabella>(QStringLiteral("TRU_ALBE"))),
      m_nomi(std::make_unique<Tabella>(QStringLiteral("TRU_NOMI"))),
      m_note(std::make_unique<Tabella>(QStringLiteral("TRU_NOTE"))),
      m_tras(std::make_unique<Tabella>(QStringLiteral("TRU_TRAS"))),
      m_tradet(std::make_unique<Tabella>(QStringLiteral("_TRADET")))
{
    TB_PULIZIA->setText(QStringLiteral(" F4 - Nuova"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_EXCEL->setText(QStringLiteral(" Excel"));
    TB_EXCEL->setToolTip(QStringLiteral("Esporta i dati in Excel"));

    // The document filter adds its fields through the form's own Riga, passed in as a callback, so
    // they join the same page at this point in the order.
    documenti = std::make_unique<Selezione_documenti>(
        dxTS_DATI, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
    // Istruzione works with the index of the chosen entry and not its text, so the order of the
    // entries in these calls is part of the query logic. Reordering or inserting one means
    // changing the tests there too.
    const auto scelta = [this](const char *nome, const char *titolo, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        Riga(QString::fromUtf8(titolo), {c});
        return c;
    };
    // Entries 1 to 4 match the codes A, C, S, X in the stati array of Istruzione; entry 0 sets no
    // condition.
    CB_STATO = scelta("CB_STATO", "Stato",
                      {QStringLiteral("tutte"), QStringLiteral("in fase di assegnazione"), QStringLiteral("confermate"),
                       QStringLiteral("sospese"), QStringLiteral("annullate")});
    ME_DATATRAINI = Data("ME_DATATRAINI");
    Riga(QStringLiteral("Data inizio trasferta"), {ME_DATATRAINI});
    ME_DATATRAFIN = Data("ME_DATATRAFIN");
    Riga(QStringLiteral("Data fine trasferta"), {ME_DATATRAFIN});
    Campi_cliente(m_clienti.get());
    Liste_conti_per_nome(true);
    Controlli_dopo_invio();
    Campi_agente(m_agenti.get());
    // Creates the three widgets of a coded field and stores them through the reference parameters,
    // so the members are set once the call returns. The tooltips and connections that follow need
    // that.
    const auto codice = [this](const char *nome, const char *pulsante, const char *etichetta, const char *titolo,
                               ui::CodeEdit *&e, ui::LookupButton *&b, ui::DescLabel *&l) {
        e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(nome), 4);
        b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(pulsante));
        // A click on the button leaves the keyboard focus where it is, so opening the list does
        // not by itself take the focus off the code field.
        b->setFocusPolicy(Qt::NoFocus);
        l = Descrizione(etichetta);
        Riga(QString::fromUtf8(titolo), {e, b, l});
    };
    codice("ED_CODTRU", "BTR_CODTRU", "LB_D_CODTRU", "Truccatore", ED_CODTRU, BTR_CODTRU, LB_D_CODTRU);
    BTR_CODTRU->setToolTip(QStringLiteral("Ricerca il truccatore"));
    QObject::connect(BTR_CODTRU, &QToolButton::clicked, this, [this] { BTR_CODTRUClick(); });
    codice("ED_CODALB", "BTR_CODALB", "LB_D_CODALB", "Albergo", ED_CODALB, BTR_CODALB, LB_D_CODALB);
    BTR_CODALB->setToolTip(QStringLiteral("Ricerca l'albergo"));
    QObject::connect(BTR_CODALB, &QToolButton::clicked, this, [this] { BTR_CODALBClick(); });
    // Entries 1 to 6 match the tipi array of Istruzione; entry 7 looks for trips whose TIPOTRA is
    // null.
    CB_TIPOTRA = scelta("CB_TIPOTRA", "Tipo transfer",
                        {QStringLiteral("tutti"), QStringLiteral("auto"), QStringLiteral("aereo"),
                         QStringLiteral("treno"), QStringLiteral("nave"), QStringLiteral("mezzo privato"),
                         QStringLiteral("altro"), QStringLiteral("non specificato")});
    CB_SELEZIONE = scelta("CB_SELEZIONE", "Selezione",
                          {QStringLiteral("tutte"), QStringLiteral("solo fatturate"), QStringLiteral("da fatturare")});
    CB_PRENOTA = scelta("CB_PRENOTA", "Transfer/Alberghi da prenotare", {QStringLiteral("no"), QStringLiteral("si")});
    // The two MKD choices and CB_SEPAGATO share one pattern, read by marca in Istruzione: entry 1
    // asks for a flag other than 1, entry 2 for a flag equal to 1. "Da pagare" therefore has to
    // come before "Pagate".
    CB_MKDAGE =
        scelta("CB_MKDAGE", "Report MKD Agente", {QStringLiteral("Tutti"), QStringLiteral("No"), QStringLiteral("Si")});
    CB_MKDTRU = scelta("CB_MKDTRU", "Report MKD Truccatore",
                       {QStringLiteral("Tutti"), QStringLiteral("No"), QStringLiteral("Si")});
    CB_SEPAGATO = scelta("CB_SEPAGATO", "Situazione trasferte",
                         {QStringLiteral("Tutte"), QStringLiteral("Da pagare"), QStringLiteral("Pagate")});
    CB_NOTE = scelta("CB_NOTE", "Riporto note in stampa", {QStringLiteral("no"), QStringLiteral("si")});
    Riga(QString(), {Image4});

    // The grid, and the notes of its current row under it.
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    QWidget *pagina = v->parentWidget();
    const QString g = QStringLiteral("DBG_LIS");
    const auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza) {
        ui::GridColumn c = Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza);
        c.readOnly = true;
        return c;
    };
    // The third argument is the position of the band in bande below, so a band inserted in the
    // middle shifts the number of each column after it. The four note columns also feed the panel
    // under the grid, which finds its texts by column name.
    std::vector<ui::GridColumn> cc{
        col("NUMERO", "numero", 0, 'N', 60),
        col("DATA", "data", 0, 'D', 80),
        col("DESCSTA", "stato", 0, 'C', 150),
        col("DATAINI", "inizio", 1, 'D', 80),
        col("DATAFIN", "fine", 1, 'D', 80),
        col("MMCC", "mc", 2, 'N', 40),
        col("SSSS", "ss", 2, 'N', 40),
        col("NOMECLI", "ragione sociale", 2, 'C', 240),
        col("CODAGE", "codice", 3, 'N', 40),
        col("NOMEAGE", "nominativo agente", 3, 'C', 180),
        col("MKDAGE", "mkd", 3, 'N', 35),
        col("CODTRU", "codice", 4, 'C', 40),
        col("NOMETRU", "nominativo truccatore", 4, 'C', 180),
        col("MKDTRU", "mkd", 4, 'N', 35),
        col("MOTIVO", "descrizione", 5, 'C', 220),
        col("ALBERGO", "codice", 6, 'C', 40),
        col("NOMEALB", "descrizione albergo", 6, 'C', 220),
        col("PRENOTAALB", "prenotare ", 6, 'N', 60),
        col("NOTTI", "notti", 6, 'N', 40),
        col("COSTOALB", "costo", 6, 'N', 90),
        col("RICALB", "ric. ft.", 6, 'N', 50),
        col("DESCTRA", "tipo", 7, 'C', 100),
        col("PRENOTATRA", "prenotare", 7, 'N', 60),
        col("COSTOTRA", "costo", 7, 'N', 90),
        col("RICTRA", "ric. ft.", 7, 'N', 50),
        col("ARTICOLO", "codice prodotto", 8, 'C', 150),
        col("IMPDAFAT", "importo", 8, 'N', 90),
        col("ARTOMA", "codice prodotto", 9, 'C', 150),
        col("IMPNOFAT", "importo", 9, 'N', 90),
        col("IMPTRA", "compenso netto", 10, 'N', 100),
        col("IMPRIC", "nota spese", 10, 'N', 100),
        col("TOTALE", "TOTALE", 10, 'N', 100),
        col("SEPAGATO", "pagato", 10, 'N', 50),
        col("PAGAMENTO", "codice", 11, 'N', 50),
        col("DESCPAG", "descrizione", 11, 'C', 200),
        col("NFAT", "numero", 12, 'N', 60),
        col("DFAT", "data", 12, 'D', 80),
        col("NOTEAGE", "descrizione", 13, 'C', 200),
        col("NOTETRA", "descrizione", 14, 'C', 200),
        col("NOTEALB", "descrizione", 15, 'C', 200),
        col("NOTE", "descrizione", 16, 'M', 200),
        col("PUNTACLI", "", 17, 'N', 10),
        col("IMPCOM_PA", "", 17, 'N', 10),
        col("IMPSPE_PA", "", 17, 'N', 10),
        col("STATO", "", 17, 'C', 10),
        col("TIPOTRA", "", 17, 'C', 10),
    };
    for (ui::GridColumn &c : cc) {
        const QString f = c.field;
        // The customer, agent, make-up artist and hotel codes are hidden because Copia_in_lavoro
        // already appends them to the names, as in "hotel roma / H12".
        if (f == u"MMCC" || f == u"SSSS" || f == u"CODAGE" || f == u"CODTRU" || f == u"ALBERGO" || f == u"PUNTACLI" ||
            f == u"IMPCOM_PA" || f == u"IMPSPE_PA" || f == u"STATO" || f == u"TIPOTRA")
            c.visible = false;
        if (f == u"MKDAGE" || f == u"MKDTRU" || f == u"PRENOTAALB" || f == u"RICALB" || f == u"PRENOTATRA" ||
            f == u"RICTRA" || f == u"SEPAGATO")
            c.checkColumn = true;
        // getText changes just what the cell shows; the value in the row stays a number, which the
        // footer sums need.
        if (f == u"IMPRIC" || f == u"IMPTRA" || f == u"IMPDAFAT" || f == u"IMPNOFAT" || f == u"COSTOALB" ||
            f == u"COSTOTRA" || f == u"TOTALE")
            c.getText = importo;
        // A narrower set than the one above: the two promotion amounts are formatted but get no
        // footer sum.
        if (f == u"COSTOALB" || f == u"COSTOTRA" || f == u"IMPTRA" || f == u"IMPRIC" || f == u"TOTALE")
            Piede_somma(c);
        if (f == u"NUMERO" || f == u"NFAT")
            c.getText = [](const QVariant &x) { return Formatta_picture(x.toDouble(), {.picture = "@ZE 999999"}); };
        if (f == u"PAGAMENTO" || f == u"NOTTI")
            c.getText = [](const QVariant &x) { return Formatta_picture(x.toDouble(), {.picture = "@ZE 999"}); };
    }
    // Relies on NUMERO being the first column, and puts the count of trips in its footer.
    cc[0].footerSummary = ui::Summary::Count;
    std::vector<ui::GridBand> bande{{QStringLiteral("TRASFERTA")},
                                    {QStringLiteral("PERIODO")},
                                    {QStringLiteral("CLIENTE")},
                                    {QStringLiteral("AGENTE")},
                                    {QStringLiteral("TRUCCATORE")},
                                    {QStringLiteral("MOTIVO")},
                                    {QStringLiteral("ALBERGO")},
                                    {QStringLiteral("TRANSFER")},
                                    {QStringLiteral("PROMOZIONE da fatturare")},
                                    {QStringLiteral("PROMOZIONE omaggio")},
                                    {QStringLiteral("IMPORTO")},
                                    {QStringLiteral("PAGAMENTO")},
                                    {QStringLiteral("FATTURA")},
                                    {QStringLiteral("NOTE AGENTE")},
                                    {QStringLiteral("NOTE TRANSFER")},
                                    {QStringLiteral("NOTE ALBERGO")},
                                    {QStringLiteral("ALTRE NOTE")},
                                    {QString(), false, false}};
    // cc and bande are moved into the list here, so any setting made on them has to come earlier.
    // The grid pointer is taken at once because lista itself is given away to Imposta_griglia
    // further down.
    auto lista = std::make_unique<Lista_selezione>(pagina, g, std::move(cc), std::move(bande));
    ui::DataGrid *grid = lista->griglia;
    v->addWidget(grid, 1);
    auto *note = new QGroupBox(pagina);
    note->setObjectName(QStringLiteral("GB_NOTE"));
    auto *fn = new QFormLayout(note);
    const auto nota = [note, fn](const char *nome, const char *titolo) {
        auto *e = new QLineEdit(note);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(100);
        e->setReadOnly(true);
        fn->addRow(QString::fromUtf8(titolo), e);
        return e;
    };
    ED_NOTEAGE = nota("ED_NOTEAGE", "Note Agente");
    ED_NOTETRA = nota("ED_NOTETRA", "Note Transfer");
    ED_NOTEALB = nota("ED_NOTEALB", "Note Albergo");
    BE_NOTE = new QPlainTextEdit(note);
    BE_NOTE->setObjectName(QStringLiteral("BE_NOTE"));
    BE_NOTE->setReadOnly(true);
    // Room for three lines of text plus 10 pixels: with a line spacing of 16 the box is 58 high.
    BE_NOTE->setFixedHeight(BE_NOTE->fontMetrics().lineSpacing() * 3 + 10);
    fn->addRow(QStringLiteral("Altre note"), BE_NOTE);
    v->addWidget(note);
    // Lista() is used from here on, so the header colours and the connections have to follow this
    // call.
    Imposta_griglia(std::move(lista), pagina);
    // The sortable columns' headers in their own colour.
    for (const Ordine_colonna &o : Ordini)
        Lista()->Modifica_colonna(Lista()->Colonna(QString::fromLatin1(o.campo)),
                                  [](ui::GridColumn &c) { c.headerColor = ui::bgrColor(13565951); });
    // The connection belongs to the selection model present now. In Qt a model set later brings a
    // new selection model, and the notes would then stop following the current row unless
    // connected again.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this] { DBG_LISChangeNode(); });
    QObject::connect(grid, &QAbstractItemView::doubleClicked, this, [this] { DBG_LISDblClick(); });
    resize(1000, 680);
}

// Defined in the source file, where Selezione_documenti and the table types are complete, as the
// destructor of unique_ptr requires.
TFM_SSTRASFE::~TFM_SSTRASFE() = default;

bool TFM_SSTRASFE::formShow()
{
    if (!Apri_archivi(false,
                      {&Ditta(), m_agenti.get(), m_clienti.get(), m_condpag.get(), m_albe.get(), m_nomi.get(),
                       m_note.get(), m_tras.get()},
                      {}, *m_catalogo, true))
        return false;
    // The work table takes its structure from TRU_TRAS with Campi_tradet added, so m_tras must be
    // open before this call.
    if (!Apri_buffer_righe(*m_tras, *m_tradet, QStringLiteral("_TRADET.DBF"), Campi_tradet))
        return false;
    // Left until the tables are open, because the reset of the document filter depends on m_tras.
    Azzera_variabili();
    return true;
}

void TFM_SSTRASFE::Azzera_variabili()
{
    {
        // The two combo boxes are kept silent during the base class reset. The blockers end with
        // the braces, so the setCurrentIndex calls further down do emit their signals.
        const QSignalBlocker b1(CB_STATO), b2(CB_NOTE);
        Lista_stampa::Azzera_variabili();
    }
    if (m_tras->IsOpen())
        documenti->Azzera(*m_tras);
    // Comes after documenti->Azzera, so the document dates end up empty whatever that call has put
    // in them, and a cleared form sets no date limits.
    documenti->ME_DATAINI->setDateText(ui::DateEdit::kEmpty);
    documenti->ME_DATAFIN->setDateText(ui::DateEdit::kEmpty);
    for (QComboBox *c : {CB_STATO, CB_TIPOTRA, CB_SELEZIONE, CB_PRENOTA, CB_MKDAGE, CB_MKDTRU, CB_SEPAGATO, CB_NOTE})
        c->setCurrentIndex(0);
    for (QLineEdit *e : {ED_NOTEAGE, ED_NOTETRA, ED_NOTEALB})
        e->clear();
    BE_NOTE->clear();
    // Back to no heading text and tag 0; the next run sets both in Interroga.
    m_ordinamento.clear();
    m_tag = 0;
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

// The changed flag is ignored, so the name is looked up again on each exit, even when the code is
// the same.
void TFM_SSTRASFE::Uscita_campo(QWidget *w, bool)
{
    if (w == ED_CODTRU) {
        Codice_cercato c{.codice = ED_CODTRU->text().trimmed(), .tabella = m_nomi.get()};
        const QString codice = c.codice;
        // First a quiet lookup of the code as typed. An empty code clears the name and opens
        // nothing.
        LB_D_CODTRU->setText(!codice.isEmpty() && Cerca_truccatore(c) > 0 ? c.descrizione : QString());
        // The test is on the label and not on the lookup result, so a record found with an empty
        // description opens the list as well.
        if (!codice.isEmpty() && LB_D_CODTRU->text().isEmpty())
            BTR_CODTRUClick();
    } else if (w == ED_CODALB) {
        const QString codice = ED_CODALB->text().trimmed();
        QString nome, trovato;
        // The same pattern for hotels, except that here the return code decides: above 0 is a hit,
        // and anything else with a code typed opens the list.
        const int r = codice.isEmpty() ? 0 : Trova_albergo(codice, nome, trovato, 1, m_albe.get(), true);
        LB_D_CODALB->setText(r > 0 ? nome : QString());
        if (!codice.isEmpty() && r <= 0)
            BTR_CODALBClick();
    }
}

// Serves both the button and Uscita_campo when a typed code is not found. Leaving the list without
// a choice clears the field, so the unknown code does not stay in it.
void TFM_SSTRASFE::BTR_CODTRUClick()
{
    Codice_cercato c{.codice = ED_CODTRU->text().trimmed(), .lista = true, .tabella = m_nomi.get()};
    if (Cerca_truccatore(c) > 0) {
        ED_CODTRU->setText(c.codice_trovato.trimmed());
        LB_D_CODTRU->setText(c.descrizione);
    } else {
        ED_CODTRU->clear();
        LB_D_CODTRU->clear();
    }
    // The focus returns to the field in both cases. Leaving it again repeats the lookup, now with
    // the code taken from the list or with an empty field, and the latter opens no list.
    ED_CODTRU->setFocus();
}

void TFM_SSTRASFE::BTR_CODALBClick()
{
    Tabella &a = *m_albe;
    // The chosen hotel is read from the table itself, so the list has to leave m_albe on the
    // selected record.
    if (Apri_lista_alberghi(a, ED_CODALB->text().trimmed(), 1, false) > 0) {
        ED_CODALB->setText(a.GetTrimString("CODICE"));
        LB_D_CODALB->setText(a.GetTrimString("NOME"));
    } else {
        ED_CODALB->clear();
        LB_D_CODALB->clear();
    }
    ED_CODALB->setFocus();
}

bool TFM_SSTRASFE::Controlli()
{
    // Compared in year-month-day form, where 20240331 comes before 20240401; day first, 31 would
    // come after 01. Equal dates pass, which allows a period of one day.
    if (Data_in_aaaammgg(documenti->ME_DATAINI->dateText()) > Data_in_aaaammgg(documenti->ME_DATAFIN->dateText())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        documenti->ME_DATAINI->setFocus();
        return false;
    }
    if (Data_in_aaaammgg(ME_DATATRAINI->dateText()) > Data_in_aaaammgg(ME_DATATRAFIN->dateText())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date trasferta errata."));
        ME_DATATRAINI->setFocus();
        return false;
    }
    return Selezione_documenti::Numeri_crescenti(documenti->AE_NUMEROINI, documenti->AE_NUMEROFIN);
}

// Builds the query from fixed text and placeholders; what the user types or picks goes into p as a
// value. Each filter left at its first entry, or empty, adds no condition, while the number and
// date limits are always present.
void TFM_SSTRASFE::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // One placeholder at a time: the values go in the order of their "?".
    Parametri_sql p;
    const Selezione_documenti::Limiti l = documenti->Limiti_effettivi();
    // The state description is called DESCSTATO here and is stored in DESCSTA by Copia_in_lavoro.
    // An unknown code gives a blank, trimmed to empty on the copy. T.ROWID is selected so that the
    // trip's record number can be kept in PUNTATRA.
    sql = QStringLiteral("SELECT T.*,T.ROWID, CASE WHEN T.STATO='A' THEN 'in fase di assegnazione' "
                         "WHEN T.STATO='C' THEN 'confermata' WHEN T.STATO='S' THEN 'sospesa' "
                         "WHEN T.STATO='X' THEN 'annullata' ELSE ' ' END AS DESCSTATO, "
                         "CASE WHEN T.TIPOTRA='A' THEN 'auto' WHEN T.TIPOTRA='B' THEN 'aereo' "
                         "WHEN T.TIPOTRA='T' THEN 'treno' WHEN T.TIPOTRA='N' THEN 'nave' "
                         "WHEN T.TIPOTRA='M' THEN 'mezzo privato' WHEN T.TIPOTRA='Z' THEN 'altro' ELSE ' ' END "
                         "AS DESCTRA FROM TRU_TRAS T ");
    {
        // The placeholders are made in separate statements because C++ does not fix the order in
        // which the operands of + are evaluated. Two calls to p inside one expression could store
        // their values in the wrong order.
        const QString da = p.Intero(l.da);
        const QString a = p.Intero(l.a);
        sql +=
            QStringLiteral("WHERE (T.NUMERO>=") + da + QStringLiteral(") AND (T.NUMERO<=") + a + QStringLiteral(") ");
    }
    // With no end date the last day of 2099 takes its place, so one form of the condition serves
    // both cases.
    const QDate al = l.al.isValid() ? l.al : QDate(2099, 12, 31);
    if (l.dal.isValid()) {
        const QString da = p.Data(l.dal);
        const QString a = p.Data(al);
        sql += QStringLiteral("AND (T.DATA BETWEEN ") + da + QStringLiteral(" AND ") + a + QStringLiteral(") ");
    } else {
        // Without a start date, trips that have no date are listed too; once a start is given, the
        // BETWEEN above leaves them out.
        sql += QStringLiteral("AND ((T.DATA<=") + p.Data(al) + QStringLiteral(") OR (T.DATA IS NULL)) ");
    }
    const QDate trafin = ME_DATATRAFIN->date().isValid() ? ME_DATATRAFIN->date() : QDate(2099, 12, 31);
    if (const QDate traini = ME_DATATRAINI->date(); traini.isValid()) {
        // Every trip whose period meets the one given.
        const QString i1 = p.Data(traini), f1 = p.Data(trafin);
        // The placeholders are positional, so the same dates are stored again for each place they
        // appear in; the final condition uses five values in all.
        const QString i2 = p.Data(traini), f2 = p.Data(trafin);
        const QString i3 = p.Data(traini);
        // For a period of 10 to 20 March, a trip from the 18th to the 30th meets the first test
        // and one from the 5th to the 12th the second. One from the 5th to the 25th neither starts
        // nor ends inside the period and is found by the third.
        sql += QStringLiteral("AND ((T.DATAINI BETWEEN ") + i1 + QStringLiteral(" AND ") + f1 +
               QStringLiteral(") OR (T.DATAFIN BETWEEN ") + i2 + QStringLiteral(" AND ") + f2 +
               QStringLiteral(") OR (") + i3 + QStringLiteral(" BETWEEN T.DATAINI AND T.DATAFIN)) ");
    } else {
        sql += QStringLiteral("AND ((T.DATAINI<=") + p.Data(trafin) + QStringLiteral(") OR (T.DATAINI IS NULL)) ");
    }
    // The code is raised to upper case before the comparison, which is exact, so the codes in
    // TRU_TRAS have to be in upper case to match.
    if (const QString t = ED_CODTRU->text().trimmed().toUpper(); !t.isEmpty())
        sql += QStringLiteral("AND (T.CODTRU=") + p.Testo(t) + QStringLiteral(") ");
    if (const QString a = ED_CODALB->text().trimmed().toUpper(); !a.isEmpty())
        sql += QStringLiteral("AND (T.ALBERGO=") + p.Testo(a) + QStringLiteral(") ");
    static const char *const stati[] = {"", "A", "C", "S", "X"};
    if (const int s = CB_STATO->currentIndex(); s > 0)
        sql += QStringLiteral("AND (T.STATO=") + p.Testo(QString::fromLatin1(stati[s])) + QStringLiteral(") ");
    static const char *const tipi[] = {"", "A", "B", "T", "N", "M", "Z"};
    // The upper bound keeps the index inside tipi, which has seven entries; entry 7 of the combo
    // box has no code and is handled by the null test.
    if (const int t = CB_TIPOTRA->currentIndex(); t >= 1 && t <= 6)
        sql += QStringLiteral("AND (T.TIPOTRA=") + p.Testo(QString::fromLatin1(tipi[t])) + QStringLiteral(") ");
    else if (t == 7)
        sql += QStringLiteral("AND (T.TIPOTRA IS NULL) ");
    if (CB_SELEZIONE->currentIndex() == 1)
        sql += QStringLiteral("AND (T.NFAT>0) ");
    else if (CB_SELEZIONE->currentIndex() == 2)
        sql += QStringLiteral("AND (T.NFAT IS NULL) ");
    // "no" means no restriction, not trips without a booking to make. "si" keeps a trip when
    // either the hotel or the transfer is still to be booked.
    if (CB_PRENOTA->currentIndex() == 1)
        sql += QStringLiteral("AND ((T.PRENOTAALB=1) OR (T.PRENOTATRA=1)) ");
    // The customer is identified by the pair, so half a code sets no condition.
    if (Mmcc() > 0 && Ssss() > 0) {
        const QString m = p.Intero(Mmcc());
        const QString s = p.Intero(Ssss());
        sql += QStringLiteral("AND (T.MMCC=") + m + QStringLiteral(") AND (T.SSSS=") + s + QStringLiteral(") ");
    }
    if (Agente() > 0)
        sql += QStringLiteral("AND (T.CODAGE=") + p.Intero(Agente()) + QStringLiteral(") ");
    // The column name is joined in as text, since a placeholder can stand for a value but not for
    // a column; the names come from the three calls below.
    const auto marca = [&sql](QComboBox *c, const char *campo) {
        if (c->currentIndex() == 1)
            sql += QStringLiteral("AND (T.") + QString::fromLatin1(campo) + QStringLiteral("<>1) ");
        else if (c->currentIndex() == 2)
            sql += QStringLiteral("AND (T.") + QString::fromLatin1(campo) + QStringLiteral("=1) ");
    };
    marca(CB_MKDAGE, "MKDAGE");
    marca(CB_MKDTRU, "MKDTRU");
    marca(CB_SEPAGATO, "SEPAGATO");
    // Taken at the end, when p holds one value for each placeholder in the text.
    valori = p.Valori();
}

void TFM_SSTRASFE::Esegui()
{
    Lista_stampa::Esegui();
    // Called explicitly so that the notes panel matches the new rows, or is emptied when the run
    // gives no result, even if the current cell has not changed.
    DBG_LISChangeNode();
}

bool TFM_SSTRASFE::Interroga()
{
    // The copy starts just when the query has succeeded; a failure or an abandoned copy ends the
    // run before the sort settings are touched.
    if (!Lista_stampa::Interroga() || !Copia_in_lavoro())
        return false;
    m_ordinamento = QStringLiteral("per data inizio");
    m_tag = 0;
    Lista()->griglia->setOwnGroupPanelHint(
        QStringLiteral("Trascina le colonne con la freccia per raggruppare le trasferte"));
    // The column the rows are sorted by, in its own colour.
    Lista()->Colora_colonna(Lista()->Colonna(QStringLiteral("DATAINI")), ui::bgrColor(16766975));
    // The same key as the DATAINI entry of Ordini, so the heading text and the tag set above agree
    // with the rows.
    return Ordina(QStringLiteral("DATAINI"));
}

// The rows of the run into _TRADET with their names and amounts; Esc asks
// and a Yes leaves the form cleared.
bool TFM_SSTRASFE::Copia_in_lavoro()
{
    SqlRowSet &q = Righe_esecuzione();
    Tabella &w = *m_tradet;
    ui::LongOperation lavoro(QStringLiteral(" Lista Trasferte "), SB_INFO);
    lavoro.setQuestion(QStringLiteral("Si vuole abbandonare ?"));
    lavoro.setStatus(QStringLiteral(" Fase Finale in corso. Attendere ..."));
    w.Zap();
    // Order 1 is what the Seek calls below depend on: customers by the two padded numbers, notes
    // by trip number.
    for (Tabella *t : {m_clienti.get(), m_nomi.get(), m_albe.get(), m_note.get()}) {
        t->Refresh();
        t->SetOrder(1);
    }
    for (Tabella *t : {m_agenti.get(), m_condpag.get()}) {
        t->Refresh();
        t->GoTop();
    }
    // Each name must exist in the query and is copied under the same name. The fields that need a
    // lookup or a calculation are filled one by one after the loop.
    static const char *const campi[] = {
        "NUMERO",     "DATA",   "DATAINI",   "DATAFIN",  "CODAGE", "CODTRU",   "MMCC",       "SSSS",    "MOTIVO",
        "NFAT",       "DFAT",   "PAGAMENTO", "IMPTRA",   "IMPRIC", "TIPOTRA",  "NOTETRA",    "ALBERGO", "NOTEALB",
        "NOTEAGE",    "STATO",  "ARTICOLO",  "IMPDAFAT", "NOTTI",  "COSTOALB", "PRENOTAALB", "RICALB",  "COSTOTRA",
        "PRENOTATRA", "RICTRA", "ARTOMA",    "IMPNOFAT", "MKDAGE", "MKDTRU",   "SEPAGATO"};
    int n = 0;
    for (q.first(); !q.eof(); q.next()) {
        lavoro.setProgress(++n, q.recordCount());
        // Returning here leaves the rows copied so far in _TRADET; the Zap at the start of the
        // next run removes them.
        if (lavoro.step())
            return false;
        w.AppendBlank();
        for (const char *c : campi) {
            const int k = w.FieldNum(c);
            // A name that the work table does not have is skipped and causes no error.
            if (k < 0)
                continue;
            // The type comes from the work table, so one list covers dates, numbers and text. Any
            // type other than D or N is handled as text.
            const char tipo = w.FieldType(k);
            if (tipo == 'D')
                w.ReplaceDate(c, q.getDate(c));
            else if (tipo == 'N')
                w.ReplaceDouble(c, q.getDouble(c));
            else
                w.ReplaceString(c, q.getString(c).trimmed());
        }
        // Raised to upper case both for the lookup and for display. A code that is not found
        // leaves the name empty, but the code stays visible in the column.
        const QString codtru = q.getString("CODTRU").trimmed().toUpper();
        Codice_cercato tru{.codice = codtru, .tabella = m_nomi.get()};
        w.ReplaceString(
            "NOMETRU",
            nomeCodice(codtru.isEmpty() || Cerca_truccatore(tru) <= 0 ? QString() : tru.descrizione, codtru));
        const QString albergo = q.getString("ALBERGO").trimmed().toUpper();
        QString nome_albergo, codice_albergo;
        if (!albergo.isEmpty())
            Trova_albergo(albergo, nome_albergo, codice_albergo, 1, m_albe.get(), true);
        w.ReplaceString("NOMEALB", nomeCodice(nome_albergo, albergo));
        // Agent 0 stands for no agent: no lookup is made and the column stays empty.
        const int codage = int(q.getInteger("CODAGE"));
        Agente_cercato age{.numero = codage, .tabella = m_agenti.get()};
        w.ReplaceString("NOMEAGE", nomeCodice(codage > 0 && Cerca_agente(age) > 0 ? age.nome : QString(),
                                              codage > 0 ? QString::number(codage) : QString()));
        const int mmcc = int(q.getInteger("MMCC")), ssss = int(q.getInteger("SSSS"));
        Tabella &c = *m_clienti;
        uint32_t cliente = 0;
        // The key is both numbers padded with spaces to 4 places: 12 and 345 give "  12 345".
        // After the Seek the two fields are compared again and a deleted record is refused, so the
        // name is taken just from an exact, live customer.
        if (c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && !c.IsDeleted() &&
            c.GetLong("MMCC") == mmcc && c.GetLong("SSSS") == ssss)
            cliente = c.RecNo();
        // The code shown is padded with zeros instead: 12 and 345 appear as 00120345.
        w.ReplaceString("NOMECLI",
                        nomeCodice(cliente ? c.GetTrimString("RAG_SOC") : QString(),
                                   mmcc > 0 ? Numero_con_zeri(mmcc, 4) + Numero_con_zeri(ssss, 4) : QString()));
        // The record number, or 0 when there is no such customer; Pipeline_stampa uses it to place
        // CLIENTI on the right record while printing.
        w.ReplaceDouble("PUNTACLI", cliente);
        w.ReplaceString("DESCSTA", q.getString("DESCSTATO").trimmed());
        w.ReplaceString("DESCTRA", q.getString("DESCTRA").trimmed());
        Numero_cercato pag{.numero = int(q.getInteger("PAGAMENTO")), .tabella = m_condpag.get()};
        w.ReplaceString("DESCPAG",
                        pag.numero > 0 && Cerca_pagamento(pag) > 0 ? pag.descrizione.trimmed().toLower() : QString());
        const int numero = int(q.getInteger("NUMERO"));
        Tabella &nt = *m_note;
        // The notes are kept in a table of their own under the trip number, padded with spaces to
        // 6 places; trip 123 is looked for as "   123". No live record gives an empty memo.
        w.ReplaceMemo("NOTE", nt.Seek(Numero_con_spazi(numero, 6)) && !nt.IsDeleted() ? nt.GetMemo("NOTE") : QString());
        w.ReplaceDouble("PUNTATRA", Record_da_rowid(q.getString("ROWID")));
        const double imptra = q.getDouble("IMPTRA"), impric = q.getDouble("IMPRIC");
        const double totale = Arrotonda(2, imptra + impric);
        const bool pagata = q.getInteger("SEPAGATO") == 1;
        w.ReplaceDouble("TOTALE", totale);
        // The three _PA fields hold what is still to be paid. A trip with 300 of fee and 45.50 of
        // expenses has 345.50 in TOTALE either way, and in IMPTOT_PA 345.50 while open but 0 once
        // SEPAGATO is 1.
        w.ReplaceDouble("IMPCOM_PA", pagata ? 0 : imptra);
        w.ReplaceDouble("IMPSPE_PA", pagata ? 0 : impric);
        w.ReplaceDouble("IMPTOT_PA", pagata ? 0 : totale);
        w.Commit();
    }
    return true;
}

// The run's rows read again from _TRADET in the order given: an ORDER BY
// over the work table gives the index file's order with no _TRADET.NTX to
// build and leave behind.
bool TFM_SSTRASFE::Ordina(const QString &ordine)
{
    // The work table is this workstation's own: let go for the read, held
    // exclusive again after it.
    m_tradet->Close();
    SqlConnection c;
    Prepara_connessione_archivi(c);
    SqlRowSet &r = Righe_esecuzione();
    // This is the same row set the grid is loaded from, so after a sort the caller has to load the
    // grid again.
    r.clear();
    // ordine becomes part of the SQL text, so it must come from constants such as those of Ordini
    // and not from user input. The open is tried just when the connection succeeded.
    const bool letta = c.connect() && c.open(QStringLiteral("SELECT * FROM _TRADET ORDER BY ") + ordine, r, {});
    // Copied before the disconnect, while the connection still holds the message of the failed
    // step.
    const QString errore = c.lastError();
    c.disconnect();
    try {
        // Opened again even when the read has failed, so the form still has its work table for the
        // next run. That is why letta is tested afterwards. The SQL connection must be closed by
        // now, as this open is exclusive.
        m_tradet->Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_TRADET.DBF"), {}, true, false);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    if (!letta) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + errore);
        return false;
    }
    r.first();
    return true;
}

// Empties the panel first and then fills it from the row with the current record number, so a
// group header, an empty grid or a missing result leaves it blank.
void TFM_SSTRASFE::DBG_LISChangeNode()
{
    for (QLineEdit *e : {ED_NOTEAGE, ED_NOTETRA, ED_NOTEALB})
        e->clear();
    BE_NOTE->clear();
    if (!Lista() || !Risultato())
        return;
    ui::DataGrid *g = Lista()->griglia;
    // The record number identifies the row and not its place on screen, which changes with sorting
    // and grouping. 0 means there is no current data row.
    const uint32_t n = g->gridModel() ? g->gridModel()->recNoAt(g->currentIndex()) : 0;
    for (const auto &riga : Lista()->Righe().rows()) {
        if (riga.recno != n || n == 0)
            continue;
        const auto valore = [&](const char *campo) {
            // A column missing from the grid gives an empty text instead of a bad index.
            const int k = Lista()->Colonna(QString::fromLatin1(campo));
            return k >= 0 ? riga.values[size_t(k)].toString().trimmed() : QString();
        };
        ED_NOTEAGE->setText(valore("NOTEAGE"));
        ED_NOTETRA->setText(valore("NOTETRA"));
        ED_NOTEALB->setText(valore("NOTEALB"));
        BE_NOTE->setPlainText(valore("NOTE"));
        break;
    }
}

// Sorts by the double-clicked column if Ordini lists it. The rows are read again from _TRADET, so
// archive changes since the last run do not appear until a new one.
void TFM_SSTRASFE::DBG_LISDblClick()
{
    if (!Lista() || !Risultato())
        return;
    ui::DataGrid *g = Lista()->griglia;
    const int colonna = g->currentIndex().column();
    // The sortable columns back to their resting colours: "inizio" its own.
    for (const Ordine_colonna &o : Ordini) {
        const bool inizio = QLatin1String(o.campo) == QLatin1String("DATAINI");
        Lista()->Modifica_colonna(Lista()->Colonna(QString::fromLatin1(o.campo)), [inizio](ui::GridColumn &c) {
            // An invalid QColor removes the highlight left by an earlier sort and returns the
            // column to its default.
            c.color = inizio ? ui::bgrColor(14024703) : QColor();
        });
    }
    g->viewport()->update();
    for (const Ordine_colonna &o : Ordini) {
        if (Lista()->Colonna(QString::fromLatin1(o.campo)) != colonna)
            continue;
        SB_INFO->setSimpleText(QStringLiteral(" Fase Indicizzazione in corso. Attendere ..."));
        // Heading text, tag and highlight change just when the new order has been read, so that a
        // print describes the rows it contains.
        if (Ordina(QString::fromLatin1(o.ordine))) {
            m_ordinamento = QString::fromLatin1(o.testo);
            m_tag = o.tag;
            Lista()->Modifica_colonna(colonna, [](ui::GridColumn &c) { c.color = ui::bgrColor(16766975); });
            // Needed because Ordina has refilled the rows of the run but not the grid.
            Carica_griglia();
        }
        SB_INFO->setSimpleText(QString());
        g->setFocus();
        // The row under the cursor may now be another trip, so the notes are read again.
        DBG_LISChangeNode();
        return;
    }
}

std::vector<std::pair<QString, QString>> TFM_SSTRASFE::Etichette() const
{
    // The name must match a label in the report layout; the text is the wording of the current
    // sort, such as "per cliente e data inizio".
    return {{QStringLiteral("LBS_INTESTA"), m_ordinamento}};
}

int TFM_SSTRASFE::Tag() const
{
    // 0 for the sorts by number and date, 1 to 6 for those by state, customer, agent, make-up
    // artist, hotel and transfer type, so the layout can tell them apart.
    return m_tag;
}

std::vector<std::pair<QString, int>> TFM_SSTRASFE::Tag_pipeline() const
{
    // Sends 0 or 1 to the row pipeline, the index of "no" and "si" in CB_NOTE.
    return {{QStringLiteral("PP_STAMPA"), CB_NOTE->currentIndex()}};
}

void TFM_SSTRASFE::Prepara_stampa(report::Report &r)
{
    // "Riporto note in stampa": the notes under each trip, or none.
    const bool note = CB_NOTE->currentIndex() == 1;
    // Goes through all the elements of that name, so a layout with none is left as it is and one
    // with several is switched as a whole.
    for (report::Element *e : r.elements(QStringLiteral("DB_NOTE"), report::ElementKind::Field))
        e->visible = note;
}

// Adds the customer table as a second source and keeps it in step with the rows through the
// traversal callback, which moves CLIENTI to the record stored in PUNTACLI.
std::vector<std::unique_ptr<report::Pipeline>> TFM_SSTRASFE::Pipeline_stampa(report::Pipeline &righe)
{
    std::vector<std::unique_ptr<report::Pipeline>> p;
    Tabella &c = *m_clienti;
    c.Refresh();
    p.push_back(report::tablePipeline(QStringLiteral("PP_CLIENTI"), c, true));
    // The callback keeps a raw pointer to the customer pipeline. Moving the vector out does not
    // move the object it owns, but the caller must keep the vector alive for as long as the rows
    // are being traversed.
    righe.traversal = [this, clienti = p.back().get()](report::Pipeline &) {
        const uint32_t r = uint32_t(Righe().getInteger("PUNTACLI"));
        // PUNTACLI is 0 for a trip whose customer was not found, and no record can lie beyond
        // RecCount. In both cases the pipeline is switched off, so the previous customer's data is
        // not printed under this trip.
        clienti->enabled = r > 0 && r <= m_clienti->RecCount();
        if (clienti->enabled)
            m_clienti->Go(r);
    };
    return p;
}

} // namespace vorn
