/*
 * Edits the list of article arrivals in a work table, _ARTXARR, and hands it over for writing only
 * when the user confirms. Loading copies ARTARRIV into the work table and keeps in PUNTA the
 * record number of each row's article. Cell edits go through Valida, which looks articles up,
 * fills the row and raises the flag that cleaning and closing ask about. F10 and F3 both end in
 * Lavoro, told apart by its tag, which calls Scrivi_arrivi under a lock. The methods share the
 * tables' current record, so they move to the record they need before reading or writing it.
 */
#include "batch/u_seargear.h"

#include "batch/colonna_griglia.h"

#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/ripristini/arrivi_articoli.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace vorn {

TFM_SEARGEAR *FM_SEARGEAR = nullptr;

namespace {

const QString kTitolo_arrivi = QStringLiteral(" Arrivi ");
// Positions in the grid, used as indexes for hiding columns, for moving the focus and in
// nextColumn. They must follow the order of the columns built in the constructor, so a column
// added there needs its entry here at the same place.
enum Colonna_arrivi : int { Arr_articolo, Arr_desc, Arr_qta, Arr_gruppo, Arr_note, Arr_eliminato, Arr_modificato };

// PUNTA has no grid column: it ties a row to its article by record number, and its six digits hold
// numbers up to 999999.
const Campo_tracciato kCampi_artxarr[] = {{"ARTICOLO", 'C', 20, 0}, {"DESC", 'C', 90, 0},     {"QTA", 'N', 6, 0},
                                          {"GRUPPO", 'C', 5, 0},    {"NOTE", 'C', 10, 0},     {"ELIMINATO", 'N', 1, 0},
                                          {"PUNTA", 'N', 6, 0},     {"MODIFICATO", 'N', 1, 0}};

constexpr QRgb kColore_arrivo_modificato = 0xFFF3D6BA; // RGB(243,214,186)

} // namespace

TFM_SEARGEAR::TFM_SEARGEAR(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEARGEAR"),
                          .titolo = QStringLiteral(" Articoli - Gestione Arrivi"),
                          .conferma = QStringLiteral(" F10 - Conferma i dati")}),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_artarriv(std::make_unique<Tabella>(QStringLiteral("ARTARRIV"))),
      m_lavoro(std::make_unique<Tabella>(QStringLiteral("_ARTXARR")))
{
    Imposta_tabelle(Apertura::Condivisa, {m_articoli.get()}, {m_articoli.get()});
    // Drops every connection already made to the button's click, so that a click runs only the
    // handler below, with its checks on the open cell and the unsaved changes.
    QObject::disconnect(TB_PULIZIA, &QToolButton::clicked, nullptr, nullptr);
    QObject::connect(TB_PULIZIA, &QToolButton::clicked, this, [this] { TB_PULIZIAClick(); });
    TB_ELIMINA = new ui::ToolButton(QStringLiteral(" F3 - Elimina tutti i dati e ripristina gli Articoli"), this,
                                    QStringLiteral("TB_ELIMINA"));
    TB_ELIMINA->setToolTip(QStringLiteral("F3 - Elimina tutti i dati e ripristina gli Articoli"));
    QObject::connect(TB_ELIMINA, &QToolButton::clicked, this, [this] { TB_ELIMINAClick(); });
    Aggiungi_pulsante(TB_ELIMINA);

    DBG_ART = new ui::WorkGrid(this, QStringLiteral("DBG_ART"));
    // The last argument caps what can be typed. For the typed columns it equals the width of the
    // field in kCampi_artxarr, as 20 for ARTICOLO and 5 for GRUPPO, so a width changed there must
    // be changed here too.
    auto colonna = [](const char *campo, const QString &titolo, char tipo, int larghezza, int lunghezza) {
        ui::GridColumn c = Colonna_griglia(QStringLiteral("DBG_ART"), campo, titolo, tipo, larghezza, 0, false);
        c.maxLength = lunghezza;
        return c;
    };
    std::vector<ui::GridColumn> colonne{
        colonna("ARTICOLO", QStringLiteral("Articolo"), 'C', 150, 20),
        colonna("DESC", QStringLiteral("Descrizione"), 'C', 270, 90),
        colonna("QTA", QStringLiteral("Qtà"), 'N', 70, 6),
        colonna("GRUPPO", QStringLiteral("Gruppo"), 'C', 80, 5),
        colonna("NOTE", QStringLiteral("Note"), 'C', 120, 10),
        colonna("ELIMINATO", QStringLiteral("ELIMINATO"), 'N', 20, 1),
        colonna("MODIFICATO", QStringLiteral("MODIFICATO"), 'N', 20, 1),
    };
    colonne[Arr_articolo].upperCase = true;
    DBG_ART->setColumns(std::move(colonne));
    DBG_ART->setColumnHidden(Arr_eliminato, true);
    DBG_ART->setColumnHidden(Arr_modificato, true);
    DBG_ART->setBands({{QStringLiteral("ARRIVI")}});
    DBG_ART->setBandStyle(QColor(0, 0, 128), QColor(Qt::white), true);
    // Rows are not removed from the grid: the Delete key flips ELIMINATO in inputKeyDown instead,
    // and the row reaches Lavoro with that flag.
    DBG_ART->removable = false;
    DBG_ART->currentRowColor = QColor::fromRgb(ui::kColorMoneyGreen);
    DBG_ART->rowColor = [](const std::function<QVariant(const QString &)> &valore) {
        return valore(QStringLiteral("MODIFICATO")).toInt() == 1 ? QColor::fromRgb(kColore_arrivo_modificato)
                                                                 : QColor();
    };
    DBG_ART->canEdit = [this](uint32_t r, const QString &campo) { return Puo_modificare(r, campo); };
    DBG_ART->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_ART, tasto); };
    DBG_ART->validate = [this](uint32_t r, const QString &campo, QString &testo) { return Valida(r, campo, testo); };
    // From the article of a row that has one straight to the quantity; an
    // empty article stays; an empty row's empty description opens its lookup
    // and goes on with what was chosen.
    DBG_ART->nextColumn = [this](uint32_t r, int colonna) {
        // A result of -1 makes no choice of column, -2 keeps the focus on the cell, and any other
        // value is the column to go to.
        if ((colonna != Arr_articolo && colonna != Arr_desc) || r == 0)
            return -1;
        m_lavoro->Go(r);
        const bool articolo = !m_lavoro->GetTrimString("ARTICOLO").isEmpty();
        if (colonna == Arr_articolo)
            return articolo ? int(Arr_qta) : -2;
        if (articolo || !m_lavoro->GetTrimString("DESC").isEmpty())
            return -1;
        // The empty text matches no particular article, so the user picks from the list in
        // description order. Leaving the list without a choice gives 0 and the focus stays on the
        // description.
        const uint32_t a = Cerca_articolo(QString(), ART_DESC);
        if (a == 0)
            return -2;
        // No cell editor waits for the text here, so what Riempi_riga returns in it is dropped;
        // the row itself is already written.
        QString testo;
        Riempi_riga(r, a, testo, QStringLiteral("DESC"));
        return int(Arr_qta);
    };
    Corpo()->addWidget(DBG_ART, 1);
    // The grid lets go of the work table before it is closed. These are the two tables that
    // formShow opens itself, and the IsOpen test covers an opening that stopped halfway.
    onClose([this] {
        DBG_ART->attachTable(nullptr);
        for (Tabella *t : {m_artarriv.get(), m_lavoro.get()})
            if (t->IsOpen())
                t->Close();
    });
}

// The closing work is done here because the tables are members of this class: by the time the base
// destructor runs they are already destroyed.
TFM_SEARGEAR::~TFM_SEARGEAR()
{
    DBG_ART->attachTable(nullptr);
    finishClose();
}

// The work table is created first, then ARTARRIV and the work table are opened, and the base form
// is shown last. Each failure closes what this method had opened up to that point, so a failed
// show leaves neither table open.
bool TFM_SEARGEAR::formShow()
{
    const QString area = Sessione_corrente().Area_comune_2;
    if (!Crea_tabella_lavoro(*m_lavoro, Tracciato_lavoro(area, QStringLiteral("_ARTXARR.DBF"), kCampi_artxarr,
                                                         std::size(kCampi_artxarr))))
        return false;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(true, {m_artarriv.get()}, {}, catalogo, true))
        return false;
    if (!Apri_file_tabella(*m_lavoro, true, QStringLiteral("_ARTXARR.DBF"), {}, area, true)) {
        m_artarriv->Close();
        return false;
    }
    if (!Lavoro_base::formShow()) {
        m_artarriv->Close();
        m_lavoro->Close();
        return false;
    }
    return true;
}

// Back to the stored arrivals: the work table is emptied and loaded again, and whatever was typed
// is lost. The grid is detached first so that it does not read rows while they are zapped;
// carica_dati attaches it again. The IsOpen tests let this run before the tables are open, in
// which case nothing is loaded.
void TFM_SEARGEAR::Azzera_variabili()
{
    DBG_ART->attachTable(nullptr);
    Lavoro_base::Azzera_variabili();
    if (m_lavoro->IsOpen())
        m_lavoro->Zap();
    m_modificato = false;
    m_gruppo.clear();
    if (m_artarriv->IsOpen() && m_articoli->IsOpen())
        carica_dati();
    DBG_ART->setFocus();
}

void TFM_SEARGEAR::carica_dati()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Operazione_lunga op(Barra(), kTitolo_arrivi, false);
    op.mostra(QStringLiteral(" Caricamento dati in corso. Attendere ..."));
    try {
        m_artarriv->Refresh();
        m_articoli->Refresh();
        m_articoli->SetOrder(ART_CODICE);
        // Holds the record numbers of the articles that have an arrival in the archive. It is
        // rebuilt at each load and not touched by the grid, so Riempi_riga can tell them from
        // articles added by hand.
        m_in_arrivo.clear();
        const int totale = int(m_artarriv->RecCount());
        int n = 0;
        for (m_artarriv->GoTop(); !m_artarriv->Eof(); m_artarriv->Skip(1)) {
            // Counted before the deleted rows are skipped, so that the count advances for each
            // record visited.
            op.progresso(++n, totale);
            if (m_artarriv->IsDeleted())
                continue;
            const QString codice = m_artarriv->GetTrimString("ARTICOLO").toUpper();
            // Arrivals with no code, or whose code is no longer in ARTICOLI, are left out of the
            // work table. A successful seek also leaves m_articoli on the article, and the RecNo
            // calls below depend on that.
            if (codice.isEmpty() || !m_articoli->Seek(Chiave_articolo(codice, ART_CODICE)))
                continue;
            m_lavoro->AppendBlank();
            Copia_record(*m_lavoro, *m_artarriv, false);
            // Set after the copy, so the record number just found is the one that stays in the
            // row.
            m_lavoro->ReplaceDouble("PUNTA", double(m_articoli->RecNo()));
            m_lavoro->Commit();
            m_in_arrivo.insert(m_articoli->RecNo());
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // Reached after an error too, so the wait cursor and the message do not remain on screen. The
    // rows loaded before the error are still shown.
    op.mostra(QString());
    QApplication::restoreOverrideCursor();
    DBG_ART->attachTable(m_lavoro.get());
    DBG_ART->goToRow(0, Arr_articolo);
}

// A row marked ELIMINATO is locked until Delete is pressed on it again. An empty row accepts only
// the article or the description, since either lookup fills the other cells. Once the article is
// there, the description comes from its record and cannot be typed: with ARTICOLO "AB1", DESC is
// refused while QTA, GRUPPO and NOTE are open.
bool TFM_SEARGEAR::Puo_modificare(uint32_t record, const QString &campo)
{
    if (record == 0)
        return true;
    m_lavoro->Go(record);
    if (m_lavoro->GetDouble("ELIMINATO") > 0)
        return false;
    const bool articolo = !m_lavoro->GetTrimString("ARTICOLO").isEmpty();
    const bool vuota = !articolo && m_lavoro->GetTrimString("DESC").isEmpty();
    if (vuota && (campo == QLatin1String("QTA") || campo == QLatin1String("GRUPPO") || campo == QLatin1String("NOTE")))
        return false;
    return !(articolo && campo == QLatin1String("DESC"));
}

// Returns the record number of the article, or 0 when the list is left without a choice. An exact
// match on the given order is taken at once, without showing the list. Callers get a number and
// not a position, because m_articoli is shared and may be moved afterwards.
uint32_t TFM_SEARGEAR::Cerca_articolo(const QString &testo, int ordine)
{
    m_articoli->Refresh();
    m_articoli->SetOrder(ordine);
    if (m_articoli->Seek(Chiave_articolo(testo, ordine)))
        return m_articoli->RecNo();
    // The list opens where a soft seek leaves the table (top past the end).
    m_articoli->SetSoftSeek(true);
    m_articoli->Seek(Chiave_articolo(testo, ordine));
    // Soft seek is switched off again at once, because the exact seeks here and in carica_dati
    // must fail when the code is missing, not stop on the next one.
    m_articoli->SetSoftSeek(false);
    if (m_articoli->Eof())
        m_articoli->GoTop();
    const auto col = [](const char *campo, const char *didascalia, int ordine_col, int larghezza) {
        return Colonna_lista_generica{.campo = QString::fromLatin1(campo),
                                      .didascalia = QString::fromLatin1(didascalia),
                                      .larghezza = larghezza,
                                      .ordine = ordine_col,
                                      .chiave = QStringLiteral("UPPER(\"°\")")};
    };
    Parametri_lista p{.titolo = QStringLiteral("Articoli")};
    // The first column is the one searched on, so the list opens sorted by what the user typed.
    if (ordine == ART_DESC)
        p.colonne = {col("DESC", "Descrizione", ART_DESC, 400), col("CODICE", "Codice", ART_CODICE, 150),
                     col("COD_ART_FO", "Codice Fornitore", ART_COD_FORNITORE, 150),
                     col("UBICAZIONE", "Ubicazione", ART_UBICAZIONE, 150)};
    else if (ordine == ART_COD_FORNITORE)
        p.colonne = {col("COD_ART_FO", "Codice Fornitore", ART_COD_FORNITORE, 180),
                     col("DESC", "Descrizione", ART_DESC, 250), col("CODICE", "Codice", ART_CODICE, 130),
                     col("CODICEBAR", "Codice Ean", ART_CODICEBAR, 100),
                     col("UBICAZIONE", "Ubicazione", ART_UBICAZIONE, 80)};
    else
        p.colonne = {col("CODICE", "Codice", ART_CODICE, 180), col("DESC", "Descrizione", ART_DESC, 250),
                     col("UBICAZIONE", "Ubicazione", ART_UBICAZIONE, 80),
                     col("COD_ART_FO", "Codice Fornitore", ART_COD_FORNITORE, 130),
                     col("CODICEBAR", "Codice Ean", ART_CODICEBAR, 100)};
    if (!Apri_lista(*m_articoli, p) || m_articoli->Eof())
        return 0;
    return m_articoli->RecNo();
}

// Overwrites the whole row except NOTE and ELIMINATO with the article's data. The caller gets back
// in testo the stored value of its own field, so that "+X9" typed as a supplier code turns into
// the article's code in the cell.
void TFM_SEARGEAR::Riempi_riga(uint32_t record, uint32_t articolo, QString &testo, const QString &campo)
{
    m_articoli->Go(articolo);
    m_lavoro->Go(record);
    m_lavoro->ReplaceString("ARTICOLO", m_articoli->GetTrimString("CODICE").toUpper());
    m_lavoro->ReplaceString("DESC", m_articoli->GetTrimString("DESC"));
    // An article not listed holds its own economic lot there, no arrivals.
    m_lavoro->ReplaceDouble("QTA", m_in_arrivo.count(articolo) ? std::trunc(m_articoli->GetDouble("LOTTO_ECON")) : 0.0);
    // The last group typed is proposed on the row, so a run of articles for the same group needs
    // it once.
    m_lavoro->ReplaceString("GRUPPO", m_gruppo);
    m_lavoro->ReplaceDouble("MODIFICATO", 1);
    m_lavoro->ReplaceDouble("PUNTA", double(articolo));
    m_lavoro->Commit();
    testo = m_lavoro->GetTrimString(campo.toLatin1().constData());
    m_modificato = true;
    // Deferred to the event loop because this runs inside the grid's own validate or nextColumn
    // call, and reloading there would change the rows under it. With the grid as context, the call
    // is dropped if the grid is destroyed first.
    QTimer::singleShot(0, DBG_ART, [g = DBG_ART] { g->reload(); });
}

// Two marks with different uses: MODIFICATO colours this one row, while m_modificato covers the
// whole form and triggers the questions in TB_PULIZIAClick and canClose.
void TFM_SEARGEAR::Segna_modificata(uint32_t record)
{
    m_lavoro->Go(record);
    m_lavoro->ReplaceDouble("MODIFICATO", 1);
    m_lavoro->Commit();
    m_modificato = true;
}

// Checks a cell and may rewrite its text; false refuses the input. Article and description go
// through the lookup and fill the whole row, the other fields only mark the row as modified. An
// empty article or description is accepted without lookup and without marking.
bool TFM_SEARGEAR::Valida(uint32_t record, const QString &campo, QString &testo)
{
    const QString t = testo.trimmed();
    if (campo == QLatin1String("ARTICOLO")) {
        if (t.isEmpty())
            return true;
        // A leading plus searches by supplier code: "+AB12" looks for "AB12" in that order. Taking
        // 19 characters leaves out the plus from the 20 the cell allows.
        const bool fornitore = t.startsWith(QLatin1Char('+'));
        const uint32_t a =
            fornitore ? Cerca_articolo(t.mid(1).left(19), ART_COD_FORNITORE) : Cerca_articolo(t.toUpper(), ART_CODICE);
        if (a == 0)
            return false;
        Riempi_riga(record, a, testo, campo);
        return true;
    }
    if (campo == QLatin1String("DESC")) {
        if (t.isEmpty())
            return true;
        const uint32_t a = Cerca_articolo(t.toUpper(), ART_DESC);
        if (a == 0)
            return false;
        Riempi_riga(record, a, testo, campo);
        return true;
    }
    if (campo == QLatin1String("QTA")) {
        const int q = Stringa_in_intero(t);
        if (q < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una qtà minore di zero"));
            return false;
        }
        // The number is written back in plain form, so "007" becomes "7".
        testo = QString::number(q);
    } else {
        if (campo == QLatin1String("GRUPPO"))
            m_gruppo = t;
        testo = t;
    }
    Segna_modificata(record);
    return true;
}

bool TFM_SEARGEAR::In_edit()
{
    return DBG_ART->editorOpen();
}

// Asks only if something was changed, since the reload throws away the rows as typed.
void TFM_SEARGEAR::TB_PULIZIAClick()
{
    if (In_edit()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Confermare l'input del campo prima di effettuare la pulizia."));
        return;
    }
    if (m_modificato &&
        !Conferma(QStringLiteral("ATTENZIONE !\n\nEffettuando la pulizia dei dati, le modifiche effettuate non "
                                 "verranno considerate.\n\nInoltre verranno riproposti i dati precedentemente "
                                 "elaborati.\n\nSi è sicuri di continuare ?"),
                  kTitolo_arrivi))
        return;
    Azzera_variabili();
}

void TFM_SEARGEAR::TB_ELIMINAClick()
{
    Esegui(1);
}

// Tag 1 deletes all arrivals, any other confirms the rows. Refusal, a lock not obtained,
// abandonment and error all call Ferma_senza_azzeramento before returning; only a completed run
// goes on without it.
void TFM_SEARGEAR::Lavoro(int tag)
{
    const bool elimina = tag == 1;
    if (In_edit()) {
        Mostra_messaggio(elimina ? QStringLiteral("ATTENZIONE ! Confermare l'input del campo prima di effettuare "
                                                  "l'eliminazione degli arrivi.")
                                 : QStringLiteral("ATTENZIONE ! Confermare l'input del campo prima di effettuare "
                                                  "generare gli arrivi."));
        Ferma_senza_azzeramento();
        return;
    }
    const QString domanda =
        elimina ? QStringLiteral("ATTENZIONE !\n\nEffettuando l'eliminazione totale dei dati, verranno ripristinati "
                                 "tutti gli Articoli.\n\nSi è sicuri di continuare ?")
                : QStringLiteral("ATTENZIONE !\n\nVerranno aggiornati i dati per le schede Articoli selezionate.\n\nSi "
                                 "è sicuri di continuare ?");
    // The lock is asked for only after the user has agreed, so it is not held while the question
    // is open. From here on, the normal path must reach Ok_Lock(false).
    if (!Conferma(domanda, kTitolo_arrivi) || !Ok_Lock(true)) {
        Ferma_senza_azzeramento();
        DBG_ART->setFocus();
        return;
    }
    // The rows as typed; an article gone or recoded meanwhile drops its row.
    std::vector<Riga_arrivo> righe;
    if (!elimina) {
        m_articoli->Refresh();
        for (uint32_t r = 1; r <= m_lavoro->RecCount(); ++r) {
            m_lavoro->Go(r);
            if (m_lavoro->IsDeleted())
                continue;
            Riga_arrivo riga{.articolo = m_lavoro->GetTrimString("ARTICOLO").toUpper(),
                             .desc = m_lavoro->GetTrimString("DESC"),
                             .qta = int(m_lavoro->GetDouble("QTA")),
                             .gruppo = m_lavoro->GetTrimString("GRUPPO"),
                             .note = m_lavoro->GetTrimString("NOTE"),
                             .punta = uint32_t(m_lavoro->GetDouble("PUNTA")),
                             .eliminato = m_lavoro->GetDouble("ELIMINATO") > 0};
            // Tested before the Go below, so the table is not moved past its end: with 480
            // articles, a PUNTA of 500 becomes 0.
            if (riga.punta > m_articoli->RecCount())
                riga.punta = 0;
            if (riga.punta > 0) {
                m_articoli->Go(riga.punta);
                // The record number alone is not enough, as the same record may now hold another
                // code. If PUNTA 12 was loaded as "AB1" and the record now reads "AC1", the link
                // is cut. The row is still passed on, with punta 0.
                if (m_articoli->IsDeleted() || m_articoli->GetTrimString("CODICE").toUpper() != riga.articolo)
                    riga.punta = 0;
            }
            righe.push_back(std::move(riga));
        }
    }
    const Esito_arrivi e =
        Scrivi_arrivi(*m_articoli, *m_artarriv, righe, Barra(), kTitolo_arrivi,
                      QStringLiteral(" Elaborazione in corso. Attendere ..."),
                      elimina ? QString() : QStringLiteral(" Ripristino Articoli. Attendere ..."),
                      elimina ? QString() : QStringLiteral(" Aggiornamento Articoli. Attendere ..."));
    // Released before the result is examined, so the abandoned and failed cases give the lock back
    // as well.
    Ok_Lock(false);
    if (e.abbandonato) {
        Ferma_senza_azzeramento();
        DBG_ART->setFocus();
        return;
    }
    if (e.errore) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Aggiornamento degli arrivi non effettuato: i dati sono rimasti "
                                        "invariati.") +
                         (e.testo_errore.isEmpty() ? QString() : QStringLiteral("\n\n") + e.testo_errore));
        Ferma_senza_azzeramento();
        return;
    }
    Mostra_messaggio(elimina ? QStringLiteral("Eliminazione Terminata.") : QStringLiteral("Conferma Terminata."));
}

bool TFM_SEARGEAR::canClose()
{
    return !m_modificato ||
           Conferma(QStringLiteral("ATTENZIONE !\n\nDati non confermati.\n\nNell'elaborazione sono state riscontrate "
                                   "modifiche nei dati.\n\nSi è sicuri di uscire senza confermare le modifiche "
                                   "effettuate ?"),
                    kTitolo_arrivi);
}

// The function keys return true even when a cell is open, so they do nothing there instead of
// reaching the editor. Other keys pressed in the grid are left to it, and those pressed elsewhere
// go to the base form.
bool TFM_SEARGEAR::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool griglia = w == DBG_ART || DBG_ART->isAncestorOf(w);
    // The commands' keys work only while no cell is being edited.
    switch (e->key()) {
    case Qt::Key_F3:
        if (!In_edit())
            TB_ELIMINAClick();
        return true;
    case Qt::Key_F4:
        if (!In_edit())
            TB_PULIZIAClick();
        return true;
    case Qt::Key_F10:
        if (!In_edit())
            Esegui(0);
        return true;
    case Qt::Key_Insert:
        // Swallows a plain Insert in the grid; with Ctrl held it passes through.
        return griglia && !(e->modifiers() & Qt::ControlModifier);
    case Qt::Key_Down:
        // Down on the last row goes to its first column.
        if (griglia && !In_edit() && DBG_ART->rowCount() > 0 &&
            DBG_ART->currentIndex().row() == DBG_ART->rowCount() - 1) {
            DBG_ART->goToRow(DBG_ART->rowCount() - 1, Arr_articolo);
            return true;
        }
        return false;
    case Qt::Key_Delete:
        if (griglia && !In_edit() && !(e->modifiers() & Qt::ControlModifier)) {
            const uint32_t r = DBG_ART->currentRecNo();
            if (r > 0) {
                m_lavoro->Go(r);
                // Works as a switch: the first press sets 1 and locks the row, the second sets 0
                // and opens it again. Both count as changes, because Segna_modificata follows
                // either way.
                m_lavoro->ReplaceDouble("ELIMINATO", m_lavoro->GetDouble("ELIMINATO") > 0 ? 0 : 1);
                m_lavoro->Commit();
                Segna_modificata(r);
                DBG_ART->reload();
            }
            return true;
        }
        return false;
    default:
        return griglia ? false : Lavoro_base::inputKeyDown(w, e);
    }
}

} // namespace vorn
