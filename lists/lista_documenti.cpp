/*
 * Gives the lists of documents what they share beyond the lookup list frame: lookup tables that
 * turn codes into names, seeks and text searches by those names, and a third grid with the lines
 * of the focused document. Esegui_lista_documenti stores the caller's tables and conditions,
 * stands on the starting record and runs the list. At show time the visible columns get their
 * lookup tables; cells then pass through Testo_colonna, which makes a text or leaves the value to
 * the frame. A change of row ends in Carica_dettaglio, which narrows the lines table to the
 * document's key. Lookup and detail tables opened here are closed by Chiudi_form and again by the
 * destructor, so closing twice must stay harmless.
 */
#include "lists/lista_documenti.h"

#include "lib/anagrafiche/alberghi.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lists/colonne_liste.h"
#include "lists/conto_lista.h"
#include "platform/ini/ini_file.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/table_cursor.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSplitter>
#include <QTimer>

#include <array>

namespace vorn {

namespace {

const QString kDettaglioOn = QStringLiteral(" F8 - Nasconde il Dettaglio");
const QString kDettaglioOff = QStringLiteral(" F8 - Attiva il Dettaglio");
const QString kStatoDettaglio = QStringLiteral(" ESC o Invio/Enter per ritornare alla lista");
const QString kStatoColonne = QStringLiteral(" [Esc] Abbandona");

// Heights of the search grid: hidden, and fixed in the plain layout; of the
// detail grid when it opens with no saved height.
constexpr int kAltezzaRicerca = 50;
constexpr int kAltezzaRicercaSemplice = 271;
constexpr int kAltezzaDettaglio = 173;

// Sized in pixels, not points, so the text keeps its height whatever the logical resolution of the
// screen.
QFont Font_griglia(int pixel)
{
    QFont f(QStringLiteral("Calibri"));
    f.setPixelSize(pixel);
    return f;
}

// The constructor makes one slot per name. Prepara_lookup refuses a name without a slot and
// Prepara_colonne then hides the column, so a list that needs another lookup table has to have its
// name added here.
constexpr std::array<const char *, 12> kLookup{"CLIENTI", "FORNITOR", "AGENTI",   "DESCCOM", "CAUSAMAG", "MECCANI",
                                               "MEZZI",   "MEZZITEL", "ARTICOLI", "TAB_TPA", "TRU_NOMI", "TRU_ALBE"};

// The lines of the current document, with the values the list shows.
class Cursore_dettaglio : public ui::TableCursor
{
public:
    Cursore_dettaglio(Tabella &righe, std::function<QVariant(const QString &, Tabella &)> valore)
        : ui::TableCursor(righe), m_righe(righe), m_valore(std::move(valore))
    {
    }
    // Each cell of the lines is asked for here and answered by the function Apri_dettaglio passes
    // in, which calls Valore_dettaglio; that is how a cell can show something other than the
    // stored field.
    QVariant value(const QString &field) const override { return m_valore(field, m_righe); }

private:
    // Not owned: the table must outlive the cursor, which is why Chiudi_dettaglio frees the cursor
    // before the tables.
    Tabella &m_righe;
    std::function<QVariant(const QString &, Tabella &)> m_valore;
};

// Runs an action when a widget gets the focus.
class Al_fuoco : public QObject
{
public:
    Al_fuoco(QObject *padre, std::function<void()> azione) : QObject(padre), m_azione(std::move(azione)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_azione();
        // False lets the event go on to the widget, which still has to take the focus itself.
        return false;
    }

private:
    std::function<void()> m_azione;
};

// Runs an action (later, once the layout settled) when a widget is resized.
class Al_ridimensionamento : public QObject
{
public:
    Al_ridimensionamento(QObject *padre, std::function<void()> azione) : QObject(padre), m_azione(std::move(azione)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The filter is the timer's context object, so an action still waiting when the filter is
        // destroyed with its widget does not run.
        if (e->type() == QEvent::Resize)
            QTimer::singleShot(0, this, m_azione);
        return false;
    }

private:
    std::function<void()> m_azione;
};

// A date as the lists show it: empty when the document has none.
QString Testo_data(const QVariant &v)
{
    // A value that is not a date passes through as its own text.
    if (v.typeId() != QMetaType::QDate)
        return v.toString();
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Gives eight characters in either case, so that what follows in a key keeps its place: 5 March
// 2024 gives "20240305", no date gives eight blanks.
QString Data_chiave(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '));
}

bool Tasto_testo(const QKeyEvent *e)
{
    return ui::DataGrid::typingKey(e);
}

} // namespace

struct Lista_documenti_base::Stato
{
    // One lookup table. `consegnata` belongs to the caller and is not closed here; `propria` is
    // the list's own, opened by Prepara_lookup only when a column needs it and no open table was
    // handed over.
    struct Slot
    {
        Tabella *consegnata = nullptr;
        std::unique_ptr<Tabella> propria;
    };
    std::map<QString, Slot> lookup;
    // The first is the table of the lines, the rest follow the order of tabelle_dettaglio. Each is
    // held by pointer, so addresses taken while the vector grows stay valid.
    std::vector<std::unique_ptr<Tabella>> dettaglio;
    std::unique_ptr<Cursore_dettaglio> cursore_det;
    // Non-null means the detail is open. It reads through cursore_det, so it must be deleted
    // before that.
    ui::BrowseModel *modello_det = nullptr;
    // 1 when the layout file says the lines were showing. Mostra_form uses it once and sets it
    // back to 0, so a later show does not open them again on its own.
    int dettaglio_salvato = 0;
    // Height read from the layout file; -1 when none was saved.
    int altezza_dettaglio = -1;
    // True while Cerca_per_nome has a lookup's own list open. Lookup texts are then blank, because
    // making one would move the table that list is standing on.
    bool sospese = false;
};

// con_dettaglio chooses between two layouts: with it, the toolbar, F8 and the lines; without it,
// the toolbar is hidden and the form is 600 high instead of 605. The lines grid and its button are
// created in both, so the other methods can refer to them either way.
Lista_documenti_base::Lista_documenti_base(QWidget *owner, const Impostazione &imp)
    : Lista_base(owner, imp.lista), d(std::make_unique<Stato>()), m_impostazione(imp)
{
    for (const char *n : kLookup) {
        Stato::Slot &s = d->lookup[QString::fromLatin1(n)];
        s.propria = std::make_unique<Tabella>(QString::fromLatin1(n));
    }
    DBG_LIS->exactSeek = true;
    Ricerca_letterale = true;
    // A column shown from the chooser gets its lookup tables first.
    DBG_LIS->canShowColumn = [this](int colonna) {
        for (const QString &nome : Tabelle_colonna(Modello_lista()->columns()[size_t(colonna)]))
            if (!Prepara_lookup(nome))
                return false;
        return true;
    };

    // While a seek or search box is open the toolbar is off.
    DBG_LIS->onInputBox = [this, stato = DBG_LIS->onInputBox](bool aperto) {
        // The handler set earlier was captured before this one replaced it, so both run.
        if (stato)
            stato(aperto);
        TB_BARRE->setEnabled(!aperto);
    };
    // The search result's columns are sized, never moved.
    DBG_SQL->header()->setSectionsMovable(false);
    DBG_DET = new ui::DataGrid(SPLITTER_SQL, QStringLiteral("DBG_DET"));
    // Last in the splitter: Misura_griglie counts on index 0 being the search grid, 1 the list and
    // 2 the lines.
    SPLITTER_SQL->addWidget(DBG_DET);
    DBG_DET->hide();
    DBG_DET->onKeyDown = [this](QKeyEvent *e) { return Tasto_dettaglio(e); };
    // In the lines: no search and no choice, and the way back.
    DBG_DET->installEventFilter(new Al_fuoco(DBG_DET, [this] {
        SB_INFO->setSimpleText(kStatoDettaglio);
        TB_AVA->setEnabled(false);
        TB_SEL->setEnabled(false);
    }));
    DBG_LIS->installEventFilter(new Al_fuoco(DBG_LIS, [this] {
        TB_SEL->setEnabled(true);
        TB_AVA->setEnabled(Ricerca_attiva && DBG_LIS->isEnabled());
    }));

    TB_DET = new ui::ToolButton(kDettaglioOff, TB_BARRE, QStringLiteral("TB_DET"));
    TB_DET->setToolTip(QStringLiteral("Visualizza il dettaglio del documento o lo nasconde"));
    // A click leaves the focus in the grid, so the arrow keys go on working after it.
    TB_DET->setFocusPolicy(Qt::NoFocus);
    // The button goes in before the last item of the bar: with five items, at index 4. The max
    // keeps an empty bar at 0.
    if (auto *barra = qobject_cast<QHBoxLayout *>(TB_BARRE->layout()))
        barra->insertWidget(std::max(0, barra->count() - 1), TB_DET);
    QObject::connect(TB_DET, &QToolButton::clicked, this, [this] { TB_DETClick(); });
    if (!imp.con_dettaglio) {
        TB_BARRE->hide();
        TB_DET->hide();
    }
    DBG_LIS->setFont(Font_griglia(15));
    DBG_SQL->setFont(Font_griglia(15));
    DBG_DET->setFont(Font_griglia(13));
    Aspetto_lista(DBG_LIS, true);
    Stato_risultato(*this, imp.con_dettaglio
                               ? Stato_attesa() + QStringLiteral(". ESC per ritornare alla lista principale")
                               : QStringLiteral(" [Invio] Conferma - [Esc] Abbandona"));
    // When the panel changes height the search grid's share is worked out again. Setting the
    // shares resizes the grids and not the splitter, so this does not set itself off.
    SPLITTER_SQL->installEventFilter(new Al_ridimensionamento(SPLITTER_SQL, [this] {
        if (DBG_SQL->isVisible())
            Misura_ricerca();
    }));
    resize(800, imp.con_dettaglio ? 605 : 600);
    // The column chooser opens 230 wide; the form stays on top whatever
    // the window settings (they only add its position).
    SPLITTER->setSizes({230, 700});
    // Done before the first show, because Qt hides a visible window when one of its flags changes.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void Lista_documenti_base::Aspetto_lista(ui::DataGrid *g, bool lista)
{
    // Delphi colours 15594479 (headings), 14215640 (current cell), clBtnFace.
    g->setHeaderColor(lista ? ui::bgrColor(15594479) : QColor());
    g->setCurrentRowColors(lista ? ui::bgrColor(14215640) : QColor(), lista ? QColor(ui::kColorBtnFace) : QColor());
}

Lista_documenti_base::~Lista_documenti_base()
{
    // The detail goes first, while the grids still exist: its model has to leave DBG_DET before
    // the base class takes the form apart.
    Chiudi_dettaglio();
    // Only the list's own tables are closed; those handed over stay open for the caller.
    for (auto &[nome, s] : d->lookup)
        s.propria->Close();
}

// ---------------------------------------------------------------------------
// Hand-over and lookup tables

void Lista_documenti_base::Imposta_tabella_lookup(const QString &nome, Tabella *tabella)
{
    // A name without a slot is ignored. A null table takes back an earlier hand-over, and the
    // list's own table serves from then on.
    if (auto it = d->lookup.find(nome); it != d->lookup.end())
        it->second.consegnata = tabella;
}

// A null pointer leaves that lookup to the list's own table. MECCANI, MEZZI, MEZZITEL, TRU_NOMI
// and TRU_ALBE are not among the parameters: they keep what Imposta_tabella_lookup gave them, or
// the list opens its own.
void Lista_documenti_base::Imposta_parametri(const Parametri_lista_documenti &p)
{
    Imposta_tabella_lookup(QStringLiteral("CLIENTI"), p.clienti);
    Imposta_tabella_lookup(QStringLiteral("FORNITOR"), p.fornitori);
    Imposta_tabella_lookup(QStringLiteral("AGENTI"), p.agenti);
    Imposta_tabella_lookup(QStringLiteral("DESCCOM"), p.commesse);
    Imposta_tabella_lookup(QStringLiteral("CAUSAMAG"), p.causali);
    Imposta_tabella_lookup(QStringLiteral("ARTICOLI"), p.articoli);
    Imposta_tabella_lookup(QStringLiteral("TAB_TPA"), p.tipi_pagamento);
    Ricerca_attiva = p.ricerca;
    // This condition and the next are tested in different places, the xBase one on a sought record
    // and the SQL one in text searches. They have to say the same, or a seek and a search would
    // reach different documents.
    Filtro_seek = p.condizione_xbase;
    Filtro_sql = p.condizione_sql;
    Filtro_sql_avanzato = true;
}

// The caller's table comes first, but only while it is open; then the list's own; null when
// neither is open. Nothing is opened here, since this runs while cells are painted. Prepara_lookup
// does the opening.
Tabella *Lista_documenti_base::Tabella_lookup(const QString &nome) const
{
    auto it = d->lookup.find(nome);
    if (it == d->lookup.end())
        return nullptr;
    if (it->second.consegnata && it->second.consegnata->IsOpen())
        return it->second.consegnata;
    return it->second.propria->IsOpen() ? it->second.propria.get() : nullptr;
}

// Does nothing when an open table is already there, so it can be called again for each column.
// False means the column cannot show its text.
bool Lista_documenti_base::Prepara_lookup(const QString &nome)
{
    if (Tabella_lookup(nome))
        return true;
    auto it = d->lookup.find(nome);
    if (it == d->lookup.end())
        return false;
    Tabella &t = *it->second.propria;
    Tabella tabm2(QStringLiteral("TABM2"));
    const bool ok = Apri_archivi(false, {&t}, {}, tabm2, true);
    // A table left partly open would pass for a ready lookup in Tabella_lookup. Closed, it is
    // tried afresh at the next call.
    if (!ok)
        t.Close();
    return ok;
}

// The tables that must be open before the column can show its text. An empty list marks a column
// without lookup: Testo_colonna, Info_campo and the seeks leave it to the frame.
QStringList Lista_documenti_base::Tabelle_colonna(const ui::GridColumn &c) const
{
    return c.sourceTable.isEmpty() ? QStringList() : QStringList{c.sourceTable};
}

// The one table that Cerca_per_nome and Prepara_ricerca search for the name typed in this column,
// asked apart from the full set that Tabelle_colonna wants opened.
QString Lista_documenti_base::Tabella_nome(const ui::GridColumn &c) const
{
    return c.sourceTable;
}

// Every visible column gets its lookup tables, or is hidden.
void Lista_documenti_base::Prepara_colonne()
{
    const auto &cols = Modello_lista()->columns();
    for (size_t i = 0; i < cols.size(); ++i) {
        // Hidden columns are skipped, so their tables stay closed until the chooser asks for the
        // column through canShowColumn.
        if (!DBG_LIS->columnVisible(int(i)))
            continue;
        for (const QString &nome : Tabelle_colonna(cols[i]))
            if (!Prepara_lookup(nome)) {
                DBG_LIS->setColumnVisible(int(i), false);
                break;
            }
    }
}

bool Lista_documenti_base::Colonna_visibile(const QString &nome) const
{
    const int c = DBG_LIS->columnByName(nome);
    return c >= 0 && DBG_LIS->columnVisible(c);
}

// While this is true another list is open over a lookup table, and a text made from that table
// would move it under that list.
bool Lista_documenti_base::Conversioni_sospese() const
{
    return d->sospese;
}

// ---------------------------------------------------------------------------
// Shown values

QString Lista_documenti_base::Nome_cliente(const QString &tabella, int mmcc, int ssss) const
{
    Tabella *t = Tabella_lookup(tabella);
    if (!t)
        return {};
    return Testo_conto_lista(*t, mmcc, ssss, [&tabella](const Tabella &c) {
        // The blank is added whether or not anything follows: a supplier with RAG_SOC "ROSSI" and
        // DE_AGG1 "SNC" gives "ROSSI SNC", and with DE_AGG1 empty "ROSSI" and one blank.
        const QString ragione = c.GetTrimString("RAG_SOC").trimmed() + u' ';
        if (tabella != QLatin1String("CLIENTI")) // suppliers: the first continuation line only
            return ragione + c.GetTrimString("DE_AGG1");
        // Not trimmed at the end: an empty DE_AGG2 leaves the blank before it.
        return ragione + Prima_riga_aggiuntiva(c) + c.GetTrimString("DE_AGG2");
    });
}

// The code kept in the document is the lookup's record number: code 12 reads record 12, whatever
// the index order. A code of zero or less, one past the last record and a deleted record give an
// empty text. The lookup table is moved by the call.
QString Lista_documenti_base::Campo_per_record(const QString &tabella, int record, const char *campo) const
{
    Tabella *t = Tabella_lookup(tabella);
    if (!t || record <= 0)
        return {};
    try {
        t->Refresh();
        if (uint32_t(record) > t->RecCount())
            return {};
        t->Go(uint32_t(record));
        if (t->Eof() || t->RecNo() != uint32_t(record) || t->IsDeleted())
            return {};
        return t->GetTrimString(campo);
    } catch (const TableError &e) {
        // These kinds leave the cell blank without a message: the method runs for cell after cell
        // during painting, and a message would come back with each row.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
        return {};
    }
}

QString Lista_documenti_base::Chiedi_clienti_fornitori()
{
    const int r = Messaggio_pulsanti(QStringLiteral("Selezione per"), QStringLiteral(" Verifica "),
                                     {QStringLiteral("Clienti"), QStringLiteral("Fornitori")});
    // Any answer other than 1 counts as suppliers.
    return r == 1 ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR");
}

// True with an empty `parte` means the record was read and its CLI_FOR is blank; false means there
// is no such record or it could not be read. The caller can tell the two apart only by the result.
bool Lista_documenti_base::Parte_causale(int causale, QString &parte) const
{
    parte.clear();
    Tabella *t = Tabella_lookup(QStringLiteral("CAUSAMAG"));
    if (!t || causale <= 0)
        return false;
    try {
        t->Refresh();
        if (uint32_t(causale) > t->RecCount())
            return false;
        t->Go(uint32_t(causale));
        if (t->Eof() || t->RecNo() != uint32_t(causale) || t->IsDeleted())
            return false;
        parte = t->GetTrimString("CLI_FOR").toUpper();
        return true;
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
        return false;
    }
}

// Unlike the codes that are record numbers, a job number is sought by key in order 1,
// right-justified to seven characters: 123 is sought with four blanks before it. The record found
// must carry the same number. The lookup table is left moved and in order 1.
QString Lista_documenti_base::Descrizione_commessa(int commessa) const
{
    Tabella *t = Tabella_lookup(QStringLiteral("DESCCOM"));
    if (!t || commessa <= 0)
        return {};
    try {
        t->Refresh();
        t->SetOrder(1);
        if (!t->Seek(Numero_con_spazi(commessa, 7)) || t->GetInteger("COMMESSA") != commessa)
            return {};
        return t->GetTrimString("DESCRIZION");
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
        return {};
    }
}

// Serves both grids: `riga` reads a field of the table's current record or of the SQL row. An
// invalid QVariant means "not mine", and the caller falls back on the frame's value; a valid empty
// string means a blank cell. Mixing up the two would send the frame after a field the document
// table does not hold.
QVariant Lista_documenti_base::Testo_colonna(const QString &campo, const Campo_riga &riga) const
{
    if (!Modello_lista()) // the model reads its first rows while it is made
        return {};
    const auto &cols = Modello_lista()->columns();
    const ui::GridColumn *c = nullptr;
    for (const ui::GridColumn &x : cols)
        if (x.field == campo) {
            c = &x;
            break;
        }
    if (!c)
        return {};
    // Comes before the lookup checks: this text is worked out from STATO alone and needs no table,
    // so it shows even while lookups are suspended.
    if (campo == QLatin1String("DESCSTATO"))
        return Descrizione_stato(Stato_riga(riga));
    const QStringList tabelle = Tabelle_colonna(*c);
    if (tabelle.isEmpty())
        return {};
    // No table is touched for a column nobody sees, nor while another list is using the lookup.
    if (d->sospese || !Colonna_visibile(c->name))
        return QString();
    const QString &t = c->sourceTable;
    if (campo == QLatin1String("RAG_SOC"))
        return Nome_cliente(t, riga(QStringLiteral("MMCC")).toInt(), riga(QStringLiteral("SSSS")).toInt());
    // The code is in MECCANICO when the column's table is MECCANI, otherwise in CODAGE.
    if (campo == QLatin1String("NOMINATIVO"))
        return Campo_per_record(
            t, riga(t == QLatin1String("MECCANI") ? QStringLiteral("MECCANICO") : QStringLiteral("CODAGE")).toInt(),
            "NOMINATIVO");
    if (campo == QLatin1String("DESCCOM"))
        return Descrizione_commessa(riga(QStringLiteral("COMMESSA")).toInt());
    if (campo == QLatin1String("DCAUSALE"))
        return Campo_per_record(t, riga(QStringLiteral("CODCAUSA")).toInt(), "DESC");
    // A lookup field not named above shows blank, so a list with others has to supply their text
    // before it comes here.
    return QString();
}

QVariant Lista_documenti_base::Valore_cella(const QString &campo) const
{
    const QVariant v = Testo_colonna(campo, [this](const QString &f) { return Valore_tabella(f); });
    return v.isValid() ? v : Lista_base::Valore_cella(campo);
}

QVariant Lista_documenti_base::Valore_risultato(const QString &campo, const SqlRowSet &riga) const
{
    // The base version is named outright, so that reading MMCC for a customer's name does not go
    // through Testo_colonna a second time.
    const QVariant v =
        Testo_colonna(campo, [this, &riga](const QString &f) { return Lista_base::Valore_risultato(f, riga); });
    return v.isValid() ? v : Lista_base::Valore_risultato(campo, riga);
}

// ---------------------------------------------------------------------------
// Show, close, columns

void Lista_documenti_base::Mostra_form()
{
    // Headings centred, whatever the cells.
    for (ui::GridColumn &c : Colonne_lista())
        c.headerAlignment = Qt::AlignCenter;
    // The columns were changed in place, not through the model, so the heading has to be told to
    // repaint.
    DBG_LIS->header()->viewport()->update();
    Prepara_colonne();
    if (m_impostazione.con_dettaglio && d->dettaglio_salvato == 1) {
        // Apri_dettaglio asks for the opening height of 173; a saved height, say 240, is then
        // asked for in its place. Zero or less keeps 173.
        if (Apri_dettaglio() && d->altezza_dettaglio > 0)
            Misura_griglie(-1, d->altezza_dettaglio);
        d->dettaglio_salvato = 0;
    }
}

// The list may be shown again afterwards: the next Mostra_form goes through Prepara_colonne, which
// reopens the tables its visible columns need.
void Lista_documenti_base::Chiudi_form()
{
    Chiudi_dettaglio();
    for (auto &[nome, s] : d->lookup)
        s.propria->Close();
}

void Lista_documenti_base::Dopo_scelta_colonne()
{
    Prepara_colonne();
}

void Lista_documenti_base::Leggi_impostazioni(bool finestra)
{
    Lista_base::Leggi_impostazioni(finestra);
    // The saved state of the lines is taken only together with the window placement. Later calls,
    // made when the grid just gets its columns again, must not bring back a state Mostra_form has
    // already used.
    if (!m_impostazione.con_dettaglio || File_griglia.isEmpty() || !finestra)
        return;
    const IniFile f(File_griglia.toStdString());
    d->dettaglio_salvato = f.readInteger(QStringLiteral("GRIGLIA"), QStringLiteral("Dettaglio"), 0);
    d->altezza_dettaglio = f.readInteger(QStringLiteral("GRIGLIA"), QStringLiteral("DetHeight"), -1);
}

bool Lista_documenti_base::Scrivi_impostazioni(QString &errore)
{
    IniFile f(File_griglia.toStdString());
    DBG_LIS->writeLayout(f, this);
    if (m_impostazione.con_dettaglio) {
        // The height is written even with the lines hidden; Mostra_form looks at it only when
        // Dettaglio is 1.
        f.writeInteger(QStringLiteral("GRIGLIA"), QStringLiteral("Dettaglio"), Dettaglio_visibile() ? 1 : 0);
        f.writeInteger(QStringLiteral("GRIGLIA"), QStringLiteral("DetHeight"), DBG_DET->height());
    }
    return f.save(&errore);
}

// ---------------------------------------------------------------------------
// Keys

bool Lista_documenti_base::Tasto_form(ui::DataGrid *griglia, QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    // F8 is taken from the list and from the search result alike. In the plain layout it is left
    // to the frame.
    if (e->key() == Qt::Key_F8 && mods == Qt::NoModifier && m_impostazione.con_dettaglio) {
        TB_DETClick();
        return true;
    }
    if (griglia != DBG_LIS)
        return false;
    // With the search off, Ctrl+S and typing keys are consumed here, so neither input box opens.
    // Other keys still go to the frame.
    if (!Ricerca_attiva)
        return (e->key() == Qt::Key_S && mods == Qt::ControlModifier) || Tasto_testo(e);
    // Every typed seek, a name's as the rest, runs once on Enter (the frame's rule).
    return false;
}

bool Lista_documenti_base::Tasto_dettaglio(QKeyEvent *e)
{
    const int k = e->key();
    // Consumed so that they do nothing, as in the other grids.
    if (k == Qt::Key_F10 || k == Qt::Key_Insert)
        return true;
    if (k == Qt::Key_F8) {
        TB_DETClick();
        return true;
    }
    // Goes back without closing the lines, to the search result when one is shown, otherwise to
    // the list. The status text is set by hand because the list's focus filter restores only the
    // buttons.
    if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) {
        (Risultato_visibile() ? DBG_SQL : DBG_LIS)->setFocus(Qt::OtherFocusReason);
        SB_INFO->setSimpleText(Stato_attesa());
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Seeks

bool Lista_documenti_base::Info_campo(const QString &campo, char &tipo, int &larghezza, int &decimali) const
{
    // Before the model exists there are no columns to walk, and the frame answers.
    for (const ui::GridColumn &c : Modello_lista() ? Modello_lista()->columns() : std::vector<ui::GridColumn>()) {
        if (c.field != campo || c.tag != 2 || Tabelle_colonna(c).isEmpty())
            continue;
        // A name column's field belongs to the lookup table, so the input box takes its type and
        // width from there. These values, 40 characters of text, serve when the lookup is closed
        // or has no field of that name.
        tipo = 'C';
        larghezza = 40;
        decimali = 0;
        if (Tabella *t = Tabella_lookup(Tabelle_colonna(c).front())) {
            if (const int n = t->FieldNum(campo.toStdString()); n > 0) {
                tipo = t->FieldType(n);
                larghezza = t->FieldWidth(n);
                decimali = t->FieldDecimals(n);
            }
        }
        return true;
    }
    return Lista_base::Info_campo(campo, tipo, larghezza, decimali);
}

bool Lista_documenti_base::Cerca_digitato(const ui::SeekRequest &r, QString *errore)
{
    // While a seek runs the status bar says so; then back to what it said.
    const QString stato = SB_INFO->simpleText();
    if (Avviso_ricerca) {
        SB_INFO->setSimpleText(QStringLiteral(" Selezione in corso. Attendere ..."));
        // The seek keeps the event loop busy, so without painting at once the text would appear
        // only after the seek had ended.
        SB_INFO->repaintNow();
    }
    bool trovato = false;
    const int colonna = DBG_LIS->focusedColumn();
    const ui::GridColumn *c = colonna >= 0 ? &Colonne_lista()[size_t(colonna)] : nullptr;
    if (c && c->tag == 2 && !Tabelle_colonna(*c).isEmpty()) {
        // No error text is handed back for a name seek: Cerca_per_nome deals with table errors
        // itself, and its false only says that the table was not moved to a document.
        if (errore)
            errore->clear();
        trovato = Cerca_per_nome(*c, r.typed);
    } else {
        trovato = Lista_base::Cerca_digitato(r, errore);
    }
    SB_INFO->setSimpleText(stato);
    return trovato;
}

// The code chosen in the lookup's own list, then the first document of that
// code in the column's order (the first of the order when it has none):
// customers and suppliers by account, agents and mechanics by record
// number, articles by the product code, make-up artists by their code.
bool Lista_documenti_base::Cerca_per_nome(const ui::GridColumn &c, const QString &testo)
{
    // The first two characters of the seek key are the index order of the documents:
    // "05+UPPER(...)" gives 5.
    const int ordine = c.seekKey.left(2).trimmed().toInt();
    const QString nome = testo.trimmed().toUpper();
    const QString tabella = Tabella_nome(c);
    if (!Prepara_lookup(tabella))
        return false;
    Tabella &lk = *Tabella_lookup(tabella);
    const bool conto = tabella == QLatin1String("CLIENTI") || tabella == QLatin1String("FORNITOR");
    const bool articolo = tabella == QLatin1String("ARTICOLI");
    const bool truccatore = tabella == QLatin1String("TRU_NOMI");
    int mmcc = 0, ssss = 0, codice = 0;
    QString codice_testo;
    // Set before the lookup's list opens, since this list can repaint behind it, and cleared both
    // in the catch and after it. Left on, the name columns would stay blank.
    d->sospese = true;
    try {
        if (conto) {
            const int r = tabella == QLatin1String("CLIENTI") ? Apri_lista_clienti(lk, nome, 0, 2, 0)
                                                              : Apri_lista_fornitori(lk, nome, 0, 2, 0);
            // No choice leaves the account at 0 and 0, which the check further down turns into a
            // refusal with the documents not moved.
            if (r > 0) {
                lk.Go(uint32_t(r));
                mmcc = lk.GetInteger("MMCC");
                ssss = lk.GetInteger("SSSS");
            }
        } else if (articolo) {
            const int r = Apri_lista_articoli(
                lk, {.codice = nome, .ordine = ART_DESC, .mostra_sempre = true, .senza_controlli = true});
            if (r > 0) {
                lk.Go(uint32_t(r));
                codice_testo = lk.GetTrimString("CODICE").toUpper();
            }
        } else if (truccatore) {
            Codice_cercato cercato{.codice = nome, .lista = true, .tabella = &lk, .ordine = 2};
            codice_testo = Cerca_truccatore(cercato) > 0 ? cercato.codice_trovato.trimmed().toUpper() : QString();
        } else {
            // Sought in the table's own order (by name as opened), so that
            // the list opens near the typed name; a caller's order stays.
            const bool soft = lk.SoftSeek();
            lk.SetSoftSeek(true);
            lk.Seek(nome);
            lk.SetSoftSeek(soft);
            const bool meccanici = tabella == QLatin1String("MECCANI");
            std::vector<Colonna_lista_generica> colonne = Colonne_nominativi();
            if (!meccanici) // the agents show their CODICE field, sought by record number all the same
                colonne.front().campo = QStringLiteral("CODICE");
            const QString titolo = meccanici ? QStringLiteral("Meccanici") : QStringLiteral("Agenti");
            if (Apri_lista(lk, {.titolo = titolo, .colonne = std::move(colonne)}) && !lk.Eof() && !lk.IsDeleted())
                codice = int(lk.RecNo());
        }
    } catch (const TableError &e) {
        d->sospese = false;
        Errore_tabella(lk, e);
        return false;
    }
    d->sospese = false;
    if (conto) {
        if (mmcc <= 0 || ssss <= 0)
            return false;
        return Cerca_su_chiave(ordine, Chiave_conto(mmcc, ssss), [&](Tabella &x) {
            return x.GetInteger("MMCC") == mmcc && x.GetInteger("SSSS") == ssss;
        });
    }
    if (articolo || truccatore) {
        if (codice_testo.isEmpty())
            return false;
        const char *campo = articolo ? "PRODOTTO" : "CODTRU";
        // Padded with blanks to 20 characters, so that AB12, with sixteen blanks added, cannot
        // match the start of AB12X. The make-up artist's code is sought as it was read.
        const QString chiave = articolo ? codice_testo.leftJustified(20, QLatin1Char(' ')) : codice_testo;
        return Cerca_su_chiave(ordine, chiave,
                               [&](Tabella &x) { return x.GetTrimString(campo).toUpper() == codice_testo; });
    }
    if (codice <= 0)
        return false;
    const char *campo = tabella == QLatin1String("MECCANI") ? "MECCANICO" : "CODAGE";
    // The code is right-justified to four characters: 12 is sought with two blanks before it.
    return Cerca_su_chiave(ordine, Numero_con_spazi(codice, 4),
                           [&](Tabella &x) { return x.GetInteger(campo) == codice; });
}

// `stesso` tells whether a record belongs to the code sought. On true the table is on a document,
// in order `ordine`; on false it is back on the record it had before.
bool Lista_documenti_base::Cerca_su_chiave(int ordine, const QString &chiave,
                                           const std::function<bool(Tabella &)> &stesso)
{
    Tabella &t = *Tabella_lista;
    // 0 stands for no record, so that a table at its end can be put back there.
    const uint32_t prima = t.Eof() ? 0 : t.RecNo();
    const int ordine_prima = t.IndexOrd();
    try {
        t.SetOrder(ordine);
        t.GoTop();
        const bool soft = t.SoftSeek();
        t.SetSoftSeek(true);
        t.Seek(chiave);
        t.SetSoftSeek(soft);
        // With soft seek on, an absent key stops on the next one: a seek for account 12/40 may
        // land on 12/41. `stesso` finds this out, and the list goes to the top of the order
        // instead.
        if (t.Eof() || !stesso(t))
            t.GoTop();
        // Only the record reached is tested against the condition; no later one is tried.
        if (!t.Eof() && (Filtro_seek.trimmed().isEmpty() || t.EvalLogical(Filtro_seek)))
            return true;
        t.Go(prima); // the column's order stays the list's
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        // Putting the table back can fail for the same cause. The first error has been dealt with
        // already, so a lock, damage or I/O error here adds no second message.
        try {
            t.SetOrder(ordine_prima);
            t.Go(prima);
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Text search

// A lookup name is searched through a sub-select on the lookup's key rather
// than an outer join: the same rows, one per document even when the lookup
// holds a key twice. A mechanic's or agent's code is its record number, which
// its CODICE repeats (such records are never renumbered), so matching RECNO
// finds the rows a join on CODICE would.
void Lista_documenti_base::Prepara_ricerca(const ui::GridColumn &c, Ricerca &r) const
{
    // The frame fills in every part first; only the expression and the order are replaced below.
    Lista_base::Prepara_ricerca(c, r);
    if (c.tag == 2 && !Tabelle_colonna(c).isEmpty()) {
        const QString tabella = Tabella_nome(c);
        const QString cartella = Cerca_cartella_file(tabella + QStringLiteral(".DBF"));
        const QString sorgente =
            QStringLiteral("[") + QDir(cartella).filePath(tabella + QStringLiteral(".DBF")) + QStringLiteral("] C");
        QString nome, legame;
        if (tabella == QLatin1String("CLIENTI")) {
            // Built like the name in the cell, parts trimmed and one blank between them, so that
            // words the user reads side by side, such as "ROSSI SNC", are found together although
            // they sit in separate fixed-width fields.
            nome = QStringLiteral("TRIM(C.RAG_SOC)||' '||TRIM(C.DE_AGG1)||' '||C.DE_AGG2");
            legame = QStringLiteral("C.MMCC=A.MMCC AND C.SSSS=A.SSSS");
        } else if (tabella == QLatin1String("FORNITOR")) {
            nome = QStringLiteral("TRIM(C.RAG_SOC)||' '||TRIM(C.DE_AGG1)");
            legame = QStringLiteral("C.MMCC=A.MMCC AND C.SSSS=A.SSSS");
        } else if (tabella == QLatin1String("ARTICOLI")) {
            // In brackets because DESC is an SQL keyword.
            nome = QStringLiteral("C.[DESC]");
            legame = QStringLiteral("C.CODICE=A.PRODOTTO");
        } else if (tabella == QLatin1String("TRU_NOMI")) {
            nome = QStringLiteral("C.NOME");
            legame = QStringLiteral("C.CODICE=A.CODTRU");
        } else {
            nome = QStringLiteral("C.NOMINATIVO");
            legame = tabella == QLatin1String("MECCANI") ? QStringLiteral("C.RECNO=A.MECCANICO")
                                                         : QStringLiteral("C.RECNO=A.CODAGE");
        }
        r.espressione = QStringLiteral("(SELECT ") + nome + QStringLiteral(" FROM ") + sorgente +
                        QStringLiteral(" WHERE ") + legame + QStringLiteral(")");
        // Sorted by the same sub-select, so the matches come in name order, case aside.
        r.ordine = QStringLiteral("ORDER BY UPPER(") + r.espressione + QStringLiteral(") ");
    }
    // When the list stands in an index order that Ordine_ricerca knows, the result follows that
    // order and the sort by name is dropped.
    if (const QString o = Ordine_ricerca(Tabella_lista->IndexOrd()); !o.isEmpty())
        r.ordine = o;
}

// ---------------------------------------------------------------------------
// Detail grid

bool Lista_documenti_base::Dettaglio_visibile() const
{
    // Asks isHidden and not isVisible: a child of a window not yet shown is never visible to Qt,
    // and Mostra_form opens the lines at just that time.
    return d->modello_det && !DBG_DET->isHidden();
}

Tabella *Lista_documenti_base::Tabella_righe() const
{
    // Null until the model is set, so a table that Apri_dettaglio is still opening cannot be
    // reached through here.
    return d->dettaglio.empty() || !d->modello_det ? nullptr : d->dettaglio.front().get();
}

std::vector<Tabella *> Lista_documenti_base::Tabelle_dettaglio_aperte() const
{
    std::vector<Tabella *> v;
    if (d->modello_det)
        for (const auto &t : d->dettaglio)
            v.push_back(t.get());
    return v;
}

void Lista_documenti_base::TB_DETClick()
{
    if (!m_impostazione.con_dettaglio)
        return;
    if (Dettaglio_visibile()) {
        Chiudi_dettaglio();
        // Hiding a focused grid lets Qt pass the focus to some other widget, so it is given
        // outright to the grid the user came from.
        ui::DataGrid *g = Risultato_visibile() ? DBG_SQL : DBG_LIS;
        if (!g->hasFocus())
            g->setFocus(Qt::OtherFocusReason);
        return;
    }
    Apri_dettaglio();
}

// Starts by closing what was open, so it may be called again. False leaves nothing open: either
// the list names no detail tables or one of them could not be opened, in which case all are
// closed.
bool Lista_documenti_base::Apri_dettaglio()
{
    Chiudi_dettaglio();
    std::vector<Tabella *> tabelle;
    for (const QString &nome : m_impostazione.tabelle_dettaglio) {
        d->dettaglio.push_back(std::make_unique<Tabella>(nome));
        tabelle.push_back(d->dettaglio.back().get());
    }
    if (tabelle.empty())
        return false;
    Tabella tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, tabelle, {}, tabm2, true)) {
        for (Tabella *t : tabelle)
            t->Close();
        d->dettaglio.clear();
        return false;
    }
    Tabella &righe = *tabelle.front();
    righe.Imposta_modo_veloce(false);
    std::vector<ui::GridColumn> colonne = Colonne_dettaglio();
    for (ui::GridColumn &c : colonne) {
        // Type and width come from the table. A column that is not one of its fields keeps its
        // defaults, and Valore_dettaglio has to supply its value.
        if (const int n = righe.FieldNum(c.field.toStdString()); n > 0) {
            c.type = righe.FieldType(n);
            c.fieldWidth = righe.FieldWidth(n);
            c.decimals = righe.FieldDecimals(n);
        }
        c.readOnly = true;
    }
    d->cursore_det = std::make_unique<Cursore_dettaglio>(
        righe, [this](const QString &campo, Tabella &t) { return Valore_dettaglio(campo, t); });
    // The cursor must exist first, because the model reads rows while it is being made. At that
    // moment d->modello_det is still null and so is Tabella_righe, so Valore_dettaglio works on
    // the table passed to it.
    d->modello_det = new ui::BrowseModel(*d->cursore_det, std::move(colonne), this);
    DBG_DET->setBands(Bande_dettaglio());
    DBG_DET->setGridModel(d->modello_det);
    DBG_DET->show();
    // -1 leaves a search grid on show at its present height.
    Misura_griglie(DBG_SQL->isVisible() ? -1 : kAltezzaRicerca, kAltezzaDettaglio);
    TB_DET->setText(kDettaglioOn);
    // Must follow show(): Carica_dettaglio returns at once while the grid is hidden.
    Carica_dettaglio();
    return true;
}

// Heights of the search and detail grids inside the panel (-1 keeps one);
// the list grid takes the rest.
void Lista_documenti_base::Misura_griglie(int ricerca, int dettaglio)
{
    QList<int> misure = SPLITTER_SQL->sizes();
    // A resize can come before the lines grid has been added as the third pane.
    if (misure.size() < 3)
        return;
    // A handle takes room only between two panes on show. With the search grid hidden only the one
    // between list and lines counts: a panel 500 high with a handle of 5 and lines of 173 leaves
    // the list 500 - 5 - 173 = 322.
    int manici = 0;
    for (int i = 1; i < SPLITTER_SQL->count(); ++i)
        if (SPLITTER_SQL->widget(i)->isVisible() && SPLITTER_SQL->widget(i - 1)->isVisible())
            manici += SPLITTER_SQL->handleWidth();
    const int totale = std::max(1, SPLITTER_SQL->height() - manici);
    if (ricerca >= 0)
        misure[0] = DBG_SQL->isVisible() ? ricerca : 0;
    if (dettaglio >= 0)
        misure[2] = DBG_DET->isVisible() ? dettaglio : 0;
    // The list never falls below 1, even when the other two ask for more than there is.
    misure[1] = std::max(1, totale - misure[0] - misure[2]);
    SPLITTER_SQL->setSizes(misure);
    // A hidden pane gets no height from the splitter, so the search grid's own, 50 unless another
    // was asked for, is set on the widget.
    if (!DBG_SQL->isVisible())
        DBG_SQL->resize(DBG_SQL->width(), ricerca >= 0 ? ricerca : kAltezzaRicerca);
}

// While shown, the search grid takes half the panel (rounded half up); the
// plain layout keeps it at its fixed height; hidden it is back to 50.
void Lista_documenti_base::Misura_ricerca()
{
    // In the full layout a panel 501 high gives the search grid (501 + 1) / 2 = 251.
    if (!DBG_SQL->isVisible())
        Misura_griglie(kAltezzaRicerca, -1);
    else if (!m_impostazione.con_dettaglio)
        Misura_griglie(kAltezzaRicercaSemplice, -1);
    else
        Misura_griglie((SPLITTER_SQL->height() + 1) / 2, -1);
}

// While the chooser is open the frame turns its menus and toolbar off; the
// plain layout leaves them.
void Lista_documenti_base::Scelta_colonne(bool aperta)
{
    SB_INFO->setSimpleText(aperta ? kStatoColonne : Stato_attesa());
    if (!m_impostazione.con_dettaglio)
        return;
    Abilita_comandi(!aperta);
    TB_BARRE->setEnabled(!aperta);
}

// Takes things down in the reverse order of use: the grid lets go of the model, the model goes
// before the cursor it reads, and the cursor before the tables. With nothing open each step finds
// null or an empty vector, so calling it twice does no harm.
void Lista_documenti_base::Chiudi_dettaglio()
{
    if (DBG_DET) {
        DBG_DET->hide();
        DBG_DET->setGridModel(nullptr);
    }
    delete d->modello_det;
    d->modello_det = nullptr;
    d->cursore_det.reset();
    for (auto &t : d->dettaglio) {
        // Caught table by table, so that an error in one still lets its Close and the closing of
        // the others go ahead.
        try {
            t->ClearScope();
            t->Imposta_modo_veloce(true);
            t->CloseIndexes();
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
        }
        t->Close();
    }
    d->dettaglio.clear();
    if (TB_DET)
        TB_DET->setText(kDettaglioOff);
}

ui::GridColumn Lista_documenti_base::Colonna_numero(int larghezza)
{
    // The typed number is right-justified to six characters in order 1: 42 is sought with four
    // blanks before it.
    ui::GridColumn c = Colonna_lista("NUMERO", "numero", larghezza, 1, "01+STR(°,6)");
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.canHide = false;
    return c;
}

ui::GridColumn Lista_documenti_base::Colonna_data(int ordine, int larghezza)
{
    // Order 2 gives a key starting with "02", and the typed date is turned into year, month and
    // day as the index holds it. With order 0 there is no key, and the tag of 0 makes the column
    // one that does not seek.
    const QString chiave = ordine > 0 ? Numero_con_zeri(ordine, 2) + QStringLiteral("+DTOS(CTOD(\"°\"))") : QString();
    ui::GridColumn c = Colonna_lista("DATA", "data", larghezza, ordine > 0 ? 1 : 0);
    c.seekKey = chiave;
    c.alignment = Qt::AlignCenter;
    c.canHide = false;
    c.getText = Testo_data;
    return c;
}

// Three columns that seek in the same index order: the two parts of the account and the name
// looked up from it. Without con_campo the two account columns get an empty heading.
std::vector<ui::GridColumn> Lista_documenti_base::Colonne_conto(int ordine, const char *tabella, const char *didascalia,
                                                                int larghezza, bool con_campo)
{
    const QString n = Numero_con_zeri(ordine, 2);
    const QString codice = QStringLiteral("@ZE 9999");
    ui::GridColumn mmcc = Colonna_picture(Colonna_lista("MMCC", con_campo ? "MMCC" : "", 50, 1), codice, 0, false);
    mmcc.seekKey = n + QStringLiteral("+STR(°,4)");
    ui::GridColumn ssss = Colonna_picture(Colonna_lista("SSSS", con_campo ? "SSSS" : "", 50, 1), codice, 0, false);
    // Takes MMCC from the current record, so the seek stays in that group: with the list on 12,
    // typing 40 seeks both numbers at four characters each, 12 and then 40.
    ssss.seekKey = n + QStringLiteral("+STR([DBG_LISMMCC],4)+STR(°,4)");
    ui::GridColumn nome = Colonna_lista("RAG_SOC", didascalia, larghezza, 2);
    // Cerca_per_nome takes only the order number from this key; the typed name is looked for in
    // `tabella` instead.
    nome.seekKey = n + QStringLiteral("+UPPER(\"°\")");
    nome.sourceTable = QString::fromLatin1(tabella);
    return {mmcc, ssss, nome};
}

ui::GridColumn Lista_documenti_base::Colonna_picture_lista(const char *campo, const char *didascalia, int larghezza,
                                                           const char *picture)
{
    return Colonna_picture(Colonna_lista(campo, didascalia, larghezza), QString::fromLatin1(picture), 0, false);
}

ui::GridColumn Lista_documenti_base::Colonna_totale(const char *campo, const char *didascalia, int larghezza)
{
    return Colonna_picture(Colonna_lista(campo, didascalia, larghezza), QStringLiteral("@ZE 999.999.999.999,99"), 2,
                           false);
}

ui::GridColumn Lista_documenti_base::Colonna_data_lista(const char *campo, const char *didascalia, int larghezza)
{
    ui::GridColumn c = Colonna_lista(campo, didascalia, larghezza);
    c.alignment = Qt::AlignCenter;
    c.getText = Testo_data;
    return c;
}

ui::GridColumn Lista_documenti_base::Colonna_maiuscola(const char *campo, const char *didascalia, int larghezza,
                                                       int tag, const char *chiave, bool centrata)
{
    ui::GridColumn c = Colonna_lista(campo, didascalia, larghezza, tag, chiave);
    Maiuscola(c);
    if (centrata)
        c.alignment = Qt::AlignCenter;
    return c;
}

Lista_base::Definizione Lista_documenti_base::Definizione_documenti(const char *nome, const QString &titolo,
                                                                    const char *file)
{
    return {QString::fromLatin1(nome), titolo, QString::fromLatin1(file),
            QStringLiteral("Seleziona il codice o i codici multipli evidenziati ed esce"),
            QStringLiteral(" Selezionare il documento e premere INVIO")};
}

QString Lista_documenti_base::Descrizione_stato(const QString &stato) const
{
    // Letters are compared as they are, which works because Stato_riga has trimmed and upper-cased
    // the field: "e " in the table finds "E". The first match wins.
    for (const auto &[lettera, parole] : m_impostazione.stati)
        if (stato == lettera)
            return parole;
    return m_impostazione.altro_stato;
}

QString Lista_documenti_base::Ordine_ricerca(int ordine) const
{
    const std::array<int, 5> &o = m_impostazione.ordini;
    // All zeros means the list declares no orders, and the search keeps the sort it already has.
    if (o == std::array<int, 5>{})
        return {};
    return Ordine_comune(ordine, o[0], o[1], o[2], o[3], o[4]);
}

void Lista_documenti_base::Aggiungi_stato(std::vector<ui::GridColumn> &c, const char *chiave)
{
    // An empty key makes this a plain column, any other one a column that seeks. The pointer is
    // read, so it must not be null.
    c.push_back(Colonna_maiuscola("STATO", "stato", 35, *chiave ? 1 : 0, chiave, true));
    c.push_back(Colonna_lista("DESCSTATO", "descrizione stato", 120, 3));
}

void Lista_documenti_base::Aggiungi_commessa(std::vector<ui::GridColumn> &c)
{
    c.push_back(Colonna_picture_lista("COMMESSA", "commessa", 70, "@ZE 9999999"));
    c.push_back(Colonna_lista("DESCCOM", "descrizione commessa", 150));
    // Naming the source table is what makes Prepara_colonne open it and Testo_colonna look the
    // text up.
    c.back().sourceTable = QStringLiteral("DESCCOM");
}

void Lista_documenti_base::Aggiungi_agente(std::vector<ui::GridColumn> &c, bool cercabile)
{
    c.push_back(Colonna_picture_lista("CODAGE", "agente", 50, "@ZE 9999"));
    // A searchable agent relies on index order 5 of the documents being by agent code, four
    // characters wide. The name column shares that order.
    if (cercabile) {
        c.back().tag = 1;
        c.back().seekKey = QStringLiteral("05+STR(\u00B0,4)");
        c.push_back(Colonna_lista("NOMINATIVO", "ragione sociale agente", 200, 2, "05+UPPER(\"\u00B0\")"));
    } else {
        c.push_back(Colonna_lista("NOMINATIVO", "ragione sociale agente", 200));
    }
    c.back().sourceTable = QStringLiteral("AGENTI");
}

void Lista_documenti_base::Aggiungi_totali(std::vector<ui::GridColumn> &c, int larghezza_imponibile)
{
    c.push_back(Colonna_totale("TGEN", "totale generale", 100));
    c.push_back(Colonna_totale("TIMP", "totale imponibile", larghezza_imponibile));
    c.push_back(Colonna_totale("TIVA", "totale IVA", 100));
}

QString Lista_documenti_base::Ordine_comune(int ordine, int numero, int conto, int data, int stato, int agente)
{
    // A list without one of these orders passes 0 for it. From here on `ordine` is positive, so a
    // 0 never matches.
    if (ordine <= 0)
        return {};
    if (ordine == numero)
        return QStringLiteral("ORDER BY A.NUMERO,A.DATA ");
    if (ordine == conto)
        return QStringLiteral("ORDER BY A.MMCC,A.SSSS,A.DATA,A.NUMERO ");
    if (ordine == data)
        return QStringLiteral("ORDER BY A.DATA,A.NUMERO ");
    if (ordine == stato)
        return QStringLiteral("ORDER BY A.STATO,A.DATA,A.NUMERO ");
    if (ordine == agente)
        return QStringLiteral("ORDER BY A.CODAGE,A.DATA,A.NUMERO ");
    return {};
}

std::vector<ui::GridColumn> Lista_documenti_base::Colonne_riga(bool centrate)
{
    // The kind column keeps the grid's own width.
    std::vector<ui::GridColumn> c{Colonna_dettaglio("TIPO", "T", ui::GridColumn{}.width, 0),
                                  Colonna_dettaglio("ARTICOLO", "articolo", 125, 0),
                                  Colonna_dettaglio("DESC", "descrizione", 289, 1),
                                  Colonna_dettaglio("UM", "um", 31, 1), Colonna_dettaglio("IVA", "iva", 42, 1)};
    // These are positions in the list above: kind, article, unit and VAT code. The description
    // keeps its own case. A column added or moved there shifts the numbers here and in the
    // centring below.
    for (size_t i : {0, 1, 3, 4})
        Maiuscola(c[i]);
    if (centrate)
        c[0].alignment = c[3].alignment = c[4].alignment = Qt::AlignCenter;
    return c;
}

std::vector<std::pair<QString, QString>> Lista_documenti_base::Stati_ordine()
{
    return {{QStringLiteral("P"), QStringLiteral("evaso parziale")},
            {QStringLiteral("E"), QStringLiteral("evaso")},
            {QStringLiteral("I"), QStringLiteral("inserito")}};
}

ui::GridColumn Lista_documenti_base::Colonna_quantita(const char *campo, const char *didascalia, int banda)
{
    return Colonna_dettaglio(campo, didascalia, 77, banda, QStringLiteral("@ZE 99.999.999,999"), 3);
}

void Lista_documenti_base::Aggiungi_prezzo_importo(std::vector<ui::GridColumn> &c, int banda)
{
    c.push_back(Colonna_dettaglio("PREZZO", "prezzo", 90, banda, QStringLiteral("@ZE 99.999.999,9999"), 4));
    // Has no picture, because Importo_dettaglio may put words in place of the amount and a picture
    // would turn them into a number. The right alignment a picture brings is therefore set by
    // hand.
    c.push_back(Colonna_dettaglio("IMPORTO", "importo", 90, banda));
    c.back().alignment = Qt::AlignRight | Qt::AlignVCenter;
}

void Lista_documenti_base::Aggiungi_sconti(std::vector<ui::GridColumn> &c, int banda, int banda_provvigione)
{
    const QString sconto = QStringLiteral("@ZE 99,99");
    c.push_back(Colonna_dettaglio("SCONTO1", "1", 60, banda, sconto, 2));
    c.push_back(Colonna_dettaglio("SCONTO2", "2", 60, banda, sconto, 2));
    c.push_back(Colonna_dettaglio("SCONTOLIST", "listino", 60, banda, sconto, 2));
    // A negative band leaves the commission column out.
    if (banda_provvigione >= 0)
        c.push_back(Colonna_dettaglio("PROVV", "provvigione", 72, banda_provvigione, sconto, 2));
}

void Lista_documenti_base::Maiuscola(ui::GridColumn &c)
{
    c.upperCase = true;
    // Changes the shown text only; the value in the table keeps its case.
    c.getText = [](const QVariant &v) { return v.toString().toUpper(); };
}

ui::GridColumn Lista_documenti_base::Colonna_dettaglio(const char *campo, const char *didascalia, int larghezza,
                                                       int banda, const QString &picture, int decimali, bool strip)
{
    ui::GridColumn c;
    c.field = QString::fromLatin1(campo);
    c.name = QStringLiteral("DBG_DET") + c.field;
    c.caption = QString::fromUtf8(didascalia);
    c.width = larghezza;
    c.band = banda;
    if (!picture.isEmpty()) {
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // Captured by copy, because the column keeps this function after the parameters are gone.
        c.getText = [picture, decimali, strip](const QVariant &v) {
            return Formatta_picture(v.toDouble(), {.picture = picture, .decimali = decimali, .strip = strip});
        };
    }
    return c;
}

// Decides what the amount cell says. The first rule that applies wins, so a line under warranty
// says so even when its unit is one of the special ones below.
QString Lista_documenti_base::Importo_dettaglio(Tabella &righe, bool garanzia, bool om_a_costo)
{
    // The field is looked for first, so lines tables without GARANZIA pass straight to the next
    // rule.
    if (garanzia && righe.FieldNum("GARANZIA") > 0 && !righe.GetTrimString("GARANZIA").isEmpty())
        return QStringLiteral("garanzia");
    const QString um = righe.GetTrimString("UM").toUpper();
    if (um == QLatin1String("SM"))
        return QStringLiteral("sconto merce");
    if (um == QLatin1String("OM"))
        return QStringLiteral("om solo IVA");
    // Without om_a_costo an IM line shows its amount like any other.
    if (um == QLatin1String("IM") && om_a_costo)
        return QStringLiteral("om a costo");
    return Formatta_picture(righe.GetDouble("IMPORTO"),
                            {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2});
}

QString Lista_documenti_base::Stato_riga(const Campo_riga &riga)
{
    return riga(QStringLiteral("STATO")).toString().trimmed().toUpper();
}

// Six characters of number and eight of date: document 42 of 5 March 2024 gives four blanks, "42"
// and "20240305", 14 characters in all.
QString Lista_documenti_base::Chiave_documento(const QVariant &numero, const QVariant &data)
{
    return Numero_con_spazi(numero.toInt(), 6) + Data_chiave(data);
}

QString Lista_documenti_base::Chiave_dettaglio(const Campo_riga &doc) const
{
    return Chiave_documento(doc(QStringLiteral("NUMERO")), doc(QStringLiteral("DATA")));
}

QVariant Lista_documenti_base::Valore_dettaglio(const QString &campo, Tabella &righe) const
{
    // A column that is not a field of the lines gives no value here.
    if (righe.FieldNum(campo.toStdString()) == 0)
        return {};
    return ui::TableCursor(righe).value(campo);
}

void Lista_documenti_base::Carica_dettaglio()
{
    Tabella *righe = Tabella_righe();
    if (!righe || !Dettaglio_visibile())
        return;
    Campo_riga doc;
    const SqlRowSet *rs = Risultato();
    // The document is the current row of the search result when there is one, otherwise the record
    // the list stands on.
    if (rs && rs->recordCount() > 0 && !rs->eof())
        doc = [this, rs](const QString &f) { return Lista_base::Valore_risultato(f, *rs); };
    else
        doc = [this](const QString &f) { return Valore_tabella(f); };
    try {
        // The old range goes first, so that the refresh and the change of order do not work inside
        // the previous document.
        righe->ClearScope();
        righe->Refresh();
        righe->SetOrder(1);
        const QString chiave = Chiave_dettaglio(doc);
        // The same key at both ends leaves only the lines of this document; with none, GoTop finds
        // the end and the grid is empty. Order 1 of the lines table must be built in the form
        // Chiave_dettaglio gives.
        righe->SetScope(chiave, chiave);
        righe->GoTop();
    } catch (const TableError &e) {
        // A lock is passed over without a message, since this runs at each change of row and the
        // next move tries again.
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        // Emptied so that the previous document's lines do not stay on view under the new one. The
        // check after the catch attaches the model again at the next load that works.
        DBG_DET->setGridModel(nullptr);
        return;
    }
    if (DBG_DET->gridModel() != d->modello_det)
        DBG_DET->setGridModel(d->modello_det);
    const int riga = d->modello_det->reload();
    // A negative row means there is no line to select.
    if (riga >= 0)
        DBG_DET->setCurrentIndex(d->modello_det->index(riga, 0));
}

void Lista_documenti_base::Riga_corrente()
{
    // Runs at each move in either grid; with the lines closed it returns at once.
    Carica_dettaglio();
}

// ---------------------------------------------------------------------------

int Esegui_lista_documenti(Lista_documenti_base &lista, Parametri_lista_documenti &p)
{
    // Without a table of documents the answer is 0, the same as after Esc.
    if (!p.testate)
        return 0;
    lista.Imposta_parametri(p);
    try {
        // Must come before Esegui_lista: the frame takes the table's current record as the one the
        // list starts from.
        p.testate->Go(p.record_iniziale);
    } catch (const TableError &e) {
        Errore_tabella(*p.testate, e);
        return 0;
    }
    return Esegui_lista(lista, *p.testate);
}

} // namespace vorn
