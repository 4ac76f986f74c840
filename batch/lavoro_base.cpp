/*
 * Runs batch jobs inside a common window: Esegui calls the member's Lavoro, then puts the form
 * back to idle through Azzera_variabili unless the job asked to keep its input. Buttons and F10
 * both enter through Esegui, whose running flag stops a second job from starting. The table lists,
 * the lock set and the progress object sit in Impl, so opening, locking, resetting and closing all
 * work on the same state. Imposta_tabelle has to come before the show or the job that uses its
 * lists. The remaining functions serve the jobs: field handling, end messages, SQL with its error
 * message, and the engine's progress hook.
 */
#include "batch/lavoro_base.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <map>

namespace vorn {

namespace {

// The status bar's long operations with the progress bar: the position
// repainted at most every 100 ms (and at the end of a loop), while every
// step still polls Esc.
class Avanzamento_lavoro : public Avanzamento_barra
{
public:
    Avanzamento_lavoro(ui::StatusBar *barra, QProgressBar *progresso) : Avanzamento_barra(barra), m_progresso(progresso)
    {
    }
    // The last step is reported to the throttle as final, then the throttle is reset so that the
    // next loop starts afresh. With massimo 250, positions 0 to 249 are subject to the time limit
    // and 250 counts as the end; an empty loop (0 of 0) is at its end at once.
    void progresso(int posizione, int massimo) override
    {
        const bool fine = posizione >= massimo;
        if (!limite.due(fine))
            return;
        if (fine)
            limite.reset();
        // The maximum goes in before the value, because QProgressBar ignores a value outside its
        // range: after a loop of 100, position 180 of 250 would otherwise not show.
        if (m_progresso->maximum() != massimo)
            m_progresso->setMaximum(massimo);
        m_progresso->setValue(posizione);
        // repaint draws at once; update would wait for the event loop, which a running job does
        // not return to by itself.
        m_progresso->repaint();
    }
    // Public because the form sets its clock and reads or clears its repaint count directly.
    ui::ProgressThrottle limite;

private:
    QProgressBar *m_progresso;
};

} // namespace

struct Lavoro_base::Impl
{
    std::unique_ptr<Avanzamento_lavoro> barra;
    Apertura apertura = Apertura::Condivisa;
    // Borrowed pointers: tabelle are opened and closed by the frame, bloccate are only locked and
    // unlocked. A table to be locked is not opened by being in the second list.
    std::vector<Tabella *> tabelle, bloccate;
    std::map<const Tabella *, QString> testi_blocco; // lock window lines by table
    // The lock set of the current job; dropping or replacing it comes before any table is closed.
    std::unique_ptr<Blocchi_documento> blocco;
    // Set by Apri_tabelle_lavoro, so that the next reset knows it must close the tables rather
    // than refresh them.
    bool aperte_al_lavoro = false;
    QString testo_entrata; // of the field the focus is in

    // Lets go of the lock set first, while its tables are still open, then closes those that are
    // open. Skipping closed ones makes it usable after a partly failed opening and harmless when
    // called twice.
    void chiudi()
    {
        blocco.reset();
        for (Tabella *t : tabelle)
            if (t->IsOpen())
                t->Close();
    }
};

// Builds the window from top to bottom. The progress object comes last because it is given the
// status bar and the progress bar, which must exist by then.
Lavoro_base::Lavoro_base(QWidget *owner, const Impostazioni &imp)
    : ui::FunctionForm(owner, imp.nome), d(std::make_unique<Impl>())
{
    setWindowTitle(imp.titolo);
    setStayOnTop(true);
    auto *v = new QVBoxLayout(this);
    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("TB_TASTI"));
    TB_EXIT = new ui::ToolButton(QStringLiteral(" Uscita"), barra, QStringLiteral("TB_EXIT"));
    TB_EXIT->setToolTip(QStringLiteral("Uscita"));
    std::vector<ui::ToolButton *> tutti{TB_EXIT};
    // Without paired buttons the form gets F4 and confirm; with them TB_PULIZIA and TB_CONF stay
    // null, which inputKeyDown relies on for F10.
    if (imp.pulsanti.empty()) {
        TB_PULIZIA = new ui::ToolButton(QStringLiteral(" F4 - Pulizia"), barra, QStringLiteral("TB_PULIZIA"));
        TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
        TB_CONF = new ui::ToolButton(imp.conferma, barra, QStringLiteral("TB_CONF"));
        QObject::connect(TB_PULIZIA, &QToolButton::clicked, this, [this] { Azzera_variabili(); });
        QObject::connect(TB_CONF, &QToolButton::clicked, this, [this] { Esegui(0); });
        tutti.push_back(TB_PULIZIA);
        tutti.push_back(TB_CONF);
    }
    for (const Pulsante &p : imp.pulsanti) {
        auto *b = new ui::ToolButton(p.testo, barra, QString::fromLatin1(p.nome));
        b->setToolTip(p.suggerimento);
        // The Tag is read at the click, not here, so changing the property later changes the job
        // that is started.
        b->setProperty("Tag", p.tag);
        // One handler for the pair: the button pressed tells the job by its Tag.
        QObject::connect(b, &QToolButton::clicked, this, [this, b] { Esegui(b->property("Tag").toInt()); });
        pulsanti.push_back(b);
        tutti.push_back(b);
    }
    for (auto *b : tutti) {
        // Without a focus policy a click leaves the focus in the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
    }
    QObject::connect(TB_EXIT, &QToolButton::clicked, this, [this] { close(); });
    ui::markToolBar(barra);
    v->addWidget(barra);
    m_corpo = new QVBoxLayout();
    v->addLayout(m_corpo, 1);
    ProgressBar = new QProgressBar(this);
    // Both names belong to the one bar: Gauge is a second pointer to it, set only on gauge forms,
    // and ProgressBar is valid on all of them.
    ProgressBar->setObjectName(imp.gauge ? QStringLiteral("Gauge") : QStringLiteral("ProgressBar"));
    if (imp.gauge)
        Gauge = ProgressBar;
    ProgressBar->setMinimum(0);
    ProgressBar->setTextVisible(false);
    v->addWidget(ProgressBar);
    SB_INFO = new ui::StatusBar(this);
    if (imp.pannelli)
        SB_INFO->setPanels({400, 0});
    v->addWidget(SB_INFO);
    d->barra = std::make_unique<Avanzamento_lavoro>(SB_INFO, ProgressBar);
}

Lavoro_base::~Lavoro_base() = default;

// Looks for the action that wraps the button, since a tool bar lays out its widgets by the
// visibility of their actions. A widget that is not on the bar matches nothing and the call has no
// effect.
void Lavoro_base::Mostra_pulsante(QWidget *pulsante, bool visibile)
{
    auto *barra = findChild<QToolBar *>(QStringLiteral("TB_TASTI"));
    for (QAction *a : barra->actions())
        if (barra->widgetForAction(a) == pulsante)
            a->setVisible(visibile);
}

// The button is placed after those already there. It does not enter pulsanti and gets no click
// handler here, so the member connects it.
void Lavoro_base::Aggiungi_pulsante(ui::ToolButton *pulsante)
{
    auto *barra = findChild<QToolBar *>(QStringLiteral("TB_TASTI"));
    pulsante->setParent(barra);
    pulsante->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(pulsante);
}

Avanzamento *Lavoro_base::Barra()
{
    return d->barra.get();
}

void Lavoro_base::Imposta_orologio(std::function<qint64()> orologio)
{
    d->barra->limite.setClock(std::move(orologio));
}

int Lavoro_base::Ridisegni_barra() const
{
    return d->barra->limite.repaints();
}

// Tables marked Al_lavoro are left closed until the job asks for them. If one of the others cannot
// be opened, those already opened are closed again and the show fails. The reset follows the
// opening because it refreshes and rewinds the open tables.
bool Lavoro_base::formShow()
{
    if (!d->tabelle.empty() && d->apertura != Apertura::Al_lavoro) {
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(d->apertura == Apertura::Esclusiva, d->tabelle, {}, catalogo, true)) {
            d->chiudi();
            return false;
        }
    }
    Azzera_variabili();
    return true;
}

void Lavoro_base::closeEvent(QCloseEvent *e)
{
    ui::FunctionForm::closeEvent(e);
    // A close the member refused keeps its tables.
    if (e->isAccepted())
        d->chiudi();
}

// Only records the lists, replacing earlier ones; formShow or Apri_tabelle_lavoro does the opening
// and Ok_Lock the locking.
void Lavoro_base::Imposta_tabelle(Apertura apertura, std::vector<Tabella *> tabelle, std::vector<Tabella *> bloccate)
{
    d->apertura = apertura;
    d->tabelle = std::move(tabelle);
    d->bloccate = std::move(bloccate);
}

// Kept by the table's address, so the text must be set for the same object that is listed in
// bloccate.
void Lavoro_base::Testo_blocco(const Tabella &tabella, const QString &testo)
{
    d->testi_blocco[&tabella] = testo;
}

// Any earlier lock set is dropped first, for locking as well as for releasing, so asking twice
// does not stack locks. All tables are entered in the new set before Prendi is called once for the
// whole; a table without a text of its own gets an empty line.
bool Lavoro_base::Ok_Lock(bool blocca)
{
    d->blocco.reset();
    if (!blocca) {
        for (Tabella *t : d->bloccate)
            if (t->IsOpen())
                t->Unlock(0);
        return true;
    }
    d->blocco = std::make_unique<Blocchi_documento>();
    for (Tabella *t : d->bloccate) {
        const auto testo = d->testi_blocco.find(t);
        d->blocco->Tabella_intera(*t, testo == d->testi_blocco.end() ? QString() : testo->second);
    }
    return d->blocco->Prendi();
}

bool Lavoro_base::Apri_tabelle_lavoro()
{
    Tabella catalogo(QStringLiteral("TABM2"));
    // Raised before the attempt: after a failure the next reset closes the tables once more, which
    // does nothing to closed ones.
    d->aperte_al_lavoro = true;
    if (Apri_archivi(true, d->tabelle, {}, catalogo, true))
        return true;
    d->chiudi();
    return false;
}

// The way back to idle. Locks go before tables are closed or refreshed, and tables opened for the
// job are closed before the loop, which then passes over them. A member that overrides this calls
// it and adds its own fields.
void Lavoro_base::Azzera_variabili()
{
    update();
    // Takes off one override cursor a job may have left; Qt does nothing when there is none.
    QApplication::restoreOverrideCursor();
    Ripristina_ambiente_tabelle();
    Ok_Lock(false);
    if (d->aperte_al_lavoro) {
        d->aperte_al_lavoro = false;
        d->chiudi();
    }
    for (Tabella *t : d->tabelle)
        if (t->IsOpen()) {
            t->Refresh();
            t->GoTop();
        }
    Pulisci_form(this);
    ProgressBar->setValue(0);
    d->barra->limite.resetCount();
    SB_INFO->setSimpleText(QString());
    for (int i = 0; i < SB_INFO->panelCount(); ++i)
        SB_INFO->setPanelText(i, QString());
}

void Lavoro_base::Esegui(int tag)
{
    // A click that reaches the form while a job runs starts nothing.
    if (m_in_corso)
        return;
    m_in_corso = true;
    // Cleared at each start, so a request to keep the input holds for this run alone.
    m_senza_azzeramento = false;
    Lavoro(tag);
    m_in_corso = false;
    // The reset also releases locks and closes the job's tables, so a run that skips it leaves
    // those as they stand.
    if (!m_senza_azzeramento)
        Azzera_variabili();
}

void Lavoro_base::Entrata_campo(QWidget *w)
{
    // A grid keeps its own colours.
    if (!dynamic_cast<ui::DataGrid *>(w))
        Colora_campo(w, false);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        d->testo_entrata = e->text();
}

// Compares with the text stored by the last Entrata_campo on a line edit, so it must follow that
// call for the same field. Only the result counts: 12 changed to 13 and back to 12 is unchanged. A
// widget that is not a line edit gives false.
bool Lavoro_base::Uscita_cambiata(QWidget *w)
{
    if (!dynamic_cast<ui::DataGrid *>(w))
        Colora_campo(w, true);
    auto *e = qobject_cast<QLineEdit *>(w);
    return e && e->text() != d->testo_entrata;
}

// True means that w is a date field, not that its date is valid. An unchanged date is not checked
// again, and an empty one is accepted.
bool Lavoro_base::Uscita_data(QWidget *w, bool cambiato)
{
    // This d hides the member d for the rest of the function.
    auto *d = dynamic_cast<ui::DateEdit *>(w);
    if (!d)
        return false;
    if (!cambiato)
        return true;
    // Completion comes before the check, so a shortened entry is judged in its completed form.
    d->setDateText(Completa_data(d->dateText()));
    if (!d->isEmptyDate() && !Controllo_data(d->dateText(), true, false)) {
        d->setDateText(ui::DateEdit::kEmpty);
        d->setFocus();
    }
    return true;
}

bool Lavoro_base::Conferma(const QString &domanda, const QString &titolo)
{
    return Chiedi_conferma(domanda, titolo, 292) == Si;
}

// For an administrator's session the password window is not opened at all.
bool Lavoro_base::Password(const QString &messaggio)
{
    return Sessione_corrente().Amministratore ||
           Richiesta_password_amministratore(QString(), messaggio, PSW_AMMINISTRATORE, QString());
}

Lavoro_base::Testi_fine Lavoro_base::Testi(Fine fine)
{
    const QString vuoto = QStringLiteral("ATTENZIONE ! Dati da ripristinare inesistenti.");
    if (fine == Fine::Ripristino)
        return {QStringLiteral("ATTENZIONE ! Ripristino terminato."),
                QStringLiteral("ATTENZIONE ! Ripristino parzialmente effettuato."), vuoto};
    return {QStringLiteral("ATTENZIONE ! Azzeramento terminato."),
            QStringLiteral("ATTENZIONE ! Azzeramento parzialmente effettuato."), vuoto};
}

Lavoro_base::Testi_fine Lavoro_base::Testi_operazione()
{
    return {QStringLiteral("ATTENZIONE ! Operazione terminata."),
            QStringLiteral("ATTENZIONE ! Operazione parzialmente effettuata."), QString()};
}

// The four outcomes by example: given up with nothing written, no text; 0 rows or nothing written,
// vuoto; 12 rows written and then given up, parziale; 12 rows written to the end, terminato. A
// negative righe is not 0, so scritto and abbandonato decide alone.
QString Lavoro_base::Messaggio_fine(const Testi_fine &testi, int righe, bool scritto, bool abbandonato)
{
    // Given up before the write: nothing changed, nothing to tell.
    if (abbandonato && !scritto)
        return {};
    if (righe == 0 || !scritto)
        return testi.vuoto;
    return abbandonato ? testi.parziale : testi.terminato;
}

QString Lavoro_base::Messaggio_fine(Fine fine, int righe, bool scritto, bool abbandonato)
{
    // A reset reports no query.
    return Messaggio_fine(Testi(fine), fine == Fine::Ripristino ? righe : -1, scritto, abbandonato);
}

// Only the opening error can carry the statement, placed between the heading and the engine's
// text. The exclusive-use message leaves both out.
QString Lavoro_base::Messaggio_sql(Errore_sql errore, const QString &eccezione, const QString &istruzione)
{
    switch (errore) {
    case Errore_sql::Esclusivo:
        return QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");
    case Errore_sql::Esecuzione:
        return QStringLiteral("ATTENZIONE !\n\nErrore esecuzione SQL.\nFine Lavoro.\n\n") + eccezione;
    case Errore_sql::Apertura:
        break;
    }
    QString testo = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n");
    if (!istruzione.isEmpty())
        testo += istruzione + QStringLiteral("\n\n");
    return testo + eccezione;
}

namespace {

// The SQL-wait cursor for the life of the object.
struct Attesa_sql
{
    Attesa_sql() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~Attesa_sql() { QApplication::restoreOverrideCursor(); }
    Attesa_sql(const Attesa_sql &) = delete;
    Attesa_sql &operator=(const Attesa_sql &) = delete;
};

} // namespace

// A failed connection skips the open, and lastError then serves for either failure.
bool Lavoro_base::Apri_sql(SqlConnection &sql, const QString &istruzione, SqlRowSet &righe,
                           const std::vector<SqlValue> &valori, Errore_sql errore, bool mostra_istruzione)
{
    bool ok = false;
    {
        // The inner block ends the wait cursor before the message appears, so the user answers it
        // with the normal pointer.
        Attesa_sql attesa;
        Prepara_connessione_archivi(sql);
        ok = sql.connect() && sql.open(istruzione, righe, valori);
    }
    if (!ok)
        Mostra_messaggio(Messaggio_sql(errore, sql.lastError(), mostra_istruzione ? istruzione : QString()));
    return ok;
}

bool Lavoro_base::Esegui_sql(SqlConnection &sql, const QString &istruzione, const std::vector<SqlValue> &valori,
                             int64_t *righe)
{
    bool ok = false;
    {
        Attesa_sql attesa;
        Prepara_connessione_archivi(sql);
        // Write access is set before connecting; Apri_sql leaves the connection's mode as it finds
        // it.
        sql.setReadOnly(false);
        ok = sql.connect() && sql.exec(istruzione, righe, valori);
    }
    if (!ok)
        Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, sql.lastError()));
    return ok;
}

struct Lavoro_base::Gauge_tabella::Stato
{
    Operazione_lunga op;
    // The hourglass while the engine works.
    Stato(Avanzamento *a, const QString &titolo) : op(a, titolo, true) {}
};

// The engine calls the hook with a percentage, and a false answer tells it to stop. At 49 an Esc
// can still end the work; from 50 on only painting and other non-input events are processed. The
// hook holds this object's address, which is why the object cannot be copied.
Lavoro_base::Gauge_tabella::Gauge_tabella(Lavoro_base &form, Table &tabella, const QString &stato,
                                          const QString &titolo, bool esc)
    : m_tabella(tabella), m_stato(std::make_unique<Stato>(form.Barra(), titolo))
{
    if (!esc)
        m_stato->op.senza_abbandono();
    m_stato->op.mostra(stato);
    m_stato->op.progresso(0, 100);
    m_tabella.SetProgress([this](int percento) {
        m_stato->op.progresso(percento, 100);
        // Until half way the engine has only read (reindex) or copied aside
        // (pack): stopping there leaves the table as it was.
        if (percento < 50) {
            if (m_stato->op.abbandonato()) {
                m_abbandonato = true;
                return false;
            }
        } else {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        return true;
    });
}

// Detached before m_stato is destroyed; otherwise a later Pack or Reindex would call into an
// object that is gone.
Lavoro_base::Gauge_tabella::~Gauge_tabella()
{
    m_tabella.SetProgress({});
}

// Creates the two widgets and hands them back through the references; placing them in a layout is
// left to the caller. As the field is read-only, its text comes from scegli and not from typing.
void Lavoro_base::Campo_area_prelevamento(QWidget *pagina, QLineEdit *&area, ui::LookupButton *&pulsante,
                                          const std::function<void()> &scegli)
{
    area = new QLineEdit(pagina);
    area->setObjectName(QStringLiteral("DE_AREAPRE"));
    area->setReadOnly(true);
    area->setMinimumWidth(420);
    pulsante = new ui::LookupButton(pagina, QStringLiteral("BTR_AREAPRE"));
    pulsante->setToolTip(QStringLiteral("Seleziona l'area di prelevamento"));
    pulsante->setFocusPolicy(Qt::NoFocus);
    connect(pulsante, &QToolButton::clicked, this, scegli);
}

bool Lavoro_base::inputKeyDown(QWidget *, QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F4:
        Azzera_variabili();
        return true;
    case Qt::Key_F10:
        // On a form with paired buttons F10 starts nothing, since no single job is meant, yet the
        // key still counts as handled.
        if (TB_CONF)
            Esegui(0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return true;
    default:
        return false;
    }
}

} // namespace vorn
