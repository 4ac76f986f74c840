/*
 * Lets the operator choose quantities from a customer's open order lines and bring them into the
 * document being entered. Elenca gathers the lines into the work table, noting the orders it
 * locks, and attaches the table to the grid; Mostra then gives the page control over to this page.
 * Quantities are typed or taken from the residual, each passing through Disponibile.
 * TB_GENORDClick transfers the chosen lines and TB_ESCEORDClick drops them and releases the
 * orders; both end in the owner's chiusa callback. Chiudi and Nascondi put the screen back, and
 * Azzera empties the list.
 */
#include "documents/comune/articoli_ordini_aperti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/articoli_in_ordine.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "platform/ui/controls.h"
#include "platform/ui/field_column.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace vorn {

namespace {
} // namespace

// artxor and bloccati belong to the gathered list, while nascosti, titoli and schede record what
// Mostra took off the screen, so that Nascondi puts back exactly that and nothing else.
struct Pagina_articoli_ordine::Dati
{
    QString file;
    Tabella artxor{QStringLiteral("_ARTXORD")};
    QString bloccati; // orders the list holds ("nnnnnn|" each)
    std::vector<QWidget *> nascosti;
    std::vector<std::pair<QWidget *, QString>> titoli; // tab captions cleared while open
    std::vector<QWidget *> schede;                     // the data and lines tabs hidden while open
    QProgressBar *progresso = nullptr;
    // eventFilter sets esc only while raccolta is true; the gathering's step callback reads esc
    // and clears it.
    bool raccolta = false, esc = false; // gathering; Esc pressed meanwhile
};

// Builds the grid, its editing rules and the buttons, but loads no data: the grid has no table
// until Elenca attaches one, and until then the button handlers return at once.
Pagina_articoli_ordine::Pagina_articoli_ordine(const QString &file, Legami_articoli_ordine legami, ui::StatusBar *barra,
                                               QWidget *parent)
    : QWidget(parent), d(std::make_unique<Dati>()), m_legami(std::move(legami)), m_barra(barra)
{
    d->file = file;
    setObjectName(QStringLiteral("dxTS_SELEZIONE"));
    // The gathering's progress, on the status bar's right.
    d->progresso = new QProgressBar(barra ? static_cast<QWidget *>(barra) : this);
    d->progresso->setObjectName(QStringLiteral("ProgressBar1"));
    d->progresso->setTextVisible(false);
    d->progresso->hide();
    auto *l = new QVBoxLayout(this);
    DBG_ART = new ui::WorkGrid(this, QStringLiteral("DBG_ART"));
    DBG_ART->markField.clear();
    DBG_ART->removable = false;
    // Only QTAORD can be typed in. Decimals apply to numeric columns alone, three unless given, so
    // NUMERO passes 0. The grid's name goes in front of the field, which is why columns are later
    // looked up as "DBG_ARTQTAORD".
    auto colonna = [](const char *campo, const char *titolo, int larghezza, int banda, char tipo = 'N', int dec = 3) {
        ui::GridColumn c = ui::fieldColumn(QStringLiteral("DBG_ART"), campo, titolo, larghezza, tipo);
        c.decimals = tipo == 'N' ? dec : 0;
        c.band = banda;
        c.readOnly = c.field != u"QTAORD";
        return c;
    };
    std::vector<ui::GridColumn> colonne{
        colonna("CODICE", "codice", 140, 0, 'C'),   colonna("DESCART", "descrizione", 230, 0, 'C'),
        colonna("NUMERO", "numero", 55, 1, 'N', 0), colonna("DATA", "data", 75, 1, 'D'),
        colonna("RESIDUO", "residuo", 70, 1),       colonna("QTAORD", "qtà", 70, 2),
        colonna("GIADEP", "disponibile", 70, 3),    colonna("GIACENZA", "giacenza", 70, 3),
        colonna("ORDINATO", "ordinata", 70, 3),     colonna("IMPEGNATO", "impegnata", 70, 3)};
    // These six captions stay blank here because Elenca fills them with the deposit names on each
    // opening; QD7 keeps its fixed one.
    for (int i = 1; i <= 6; ++i)
        colonne.push_back(colonna(("QD" + std::to_string(i)).c_str(), "", 70, 4));
    colonne.push_back(colonna("QD7", "altri", 70, 4));
    colonne.push_back(colonna("NLOTTO", "n° lotto", 80, 5, 'C'));
    DBG_ART->setColumns(std::move(colonne));
    // The band number given to each column is a position in this list, from 0 to 5, so inserting
    // or moving a band means renumbering the columns.
    DBG_ART->setBands({{QStringLiteral(" ARTICOLI"), true, true},
                       {QStringLiteral("ORDINE"), false, true},
                       {QStringLiteral("SELEZIONE"), false, true},
                       {QString(), false, true},
                       {QStringLiteral("QTA' DEPOSITI"), false, true},
                       {QString(), false, true}});
    // Enter moves to the quantity, from the quantity on to the next row's;
    // the list never grows.
    DBG_ART->appendRows = false;
    DBG_ART->nextColumn = [this](uint32_t, int colonna) {
        const int qta = DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD"));
        return colonna < qta ? qta : DBG_ART->columnByName(QStringLiteral("DBG_ARTCODICE"));
    };
    // The text is also an output: an accepted quantity is written back with three decimals, so 2
    // becomes "2.000". With a residual of 8, 8 is accepted while 9 and -1 are refused with a
    // message.
    DBG_ART->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        if (campo != u"QTAORD")
            return true;
        Tabella &a = d->artxor;
        a.Go(r);
        double q = Stringa_in_numero(testo);
        if (q < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare una Qtà minore a zero"));
            return false;
        }
        if (q > a.GetDouble("RESIDUO")) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Qtà superiore al Residuo Ordine"));
            return false;
        }
        // Whole numbers skip the table lookup. A fraction is refused only when the first TAB_MAG
        // record has MOD_CON2 "N"; with TAB_MAG empty it is accepted.
        if (q != std::floor(q)) {
            Tabella &mag = m_legami.documento()->Tabella_di(QStringLiteral("TAB_MAG"));
            mag.GoTop();
            if (!mag.Eof() && mag.GetTrimString("MOD_CON2").toUpper() == u"N") {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
                return false;
            }
        }
        // Disponibile reads the current record of the list, so the table must stand on the edited
        // row before the call.
        a.Go(r);
        // An unavailable quantity is turned into 0 and accepted, not refused, which leaves the row
        // unselected. Zero itself needs no availability, so a choice can be undone at any time.
        if (q > 0 && !Disponibile(q))
            q = 0;
        testo = QString::number(q, 'f', 3);
        return true;
    };
    // A double click on the residual takes it whole.
    QObject::connect(DBG_ART, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        // Ignored while a cell is being edited, because Prendi_residuo writes the record and
        // reloads the grid under the editor.
        if (i.column() == DBG_ART->columnByName(QStringLiteral("DBG_ARTRESIDUO")) && !DBG_ART->editorOpen())
            Prendi_residuo();
    });
    l->addWidget(DBG_ART, 1);
    auto *tasti = new QHBoxLayout;
    // Each tuple carries the address of a button member, so the loop both creates the button and
    // stores it. Without a focus policy a click leaves the focus in the grid, and an unfinished
    // edit is still open when the handlers test for it.
    for (auto [b, nome, testo, suggerimento] :
         {std::tuple{&TB_GENORD, "TB_GENORD", " F9 - Preleva i dati",
                     " Conferma il prelevamento dei dati selezionati   [F9]"},
          std::tuple{&TB_ORDORD, "TB_ORDORD", " Ordina per numero", "Ordina la lista per numero o articolo"},
          std::tuple{&TB_ESCEORD, "TB_ESCEORD", " Abbandona", "Abbandona il prelevamento dei dati"}}) {
        *b = new QPushButton(QString::fromUtf8(testo), this);
        (*b)->setObjectName(QString::fromLatin1(nome));
        (*b)->setToolTip(QString::fromUtf8(suggerimento));
        (*b)->setFocusPolicy(Qt::NoFocus);
        tasti->addWidget(*b);
    }
    tasti->addStretch(1);
    l->addLayout(tasti);
    QObject::connect(TB_GENORD, &QPushButton::clicked, this, [this] { TB_GENORDClick(); });
    QObject::connect(TB_ORDORD, &QPushButton::clicked, this, [this] { TB_ORDORDClick(); });
    QObject::connect(TB_ESCEORD, &QPushButton::clicked, this, [this] { TB_ESCEORDClick(); });
}

Pagina_articoli_ordine::~Pagina_articoli_ordine()
{
    // The grid holds a pointer to artxor, and as a child widget it is destroyed after the members
    // of this class, so it has to let go of the table first.
    DBG_ART->attachTable(nullptr);
    if (d->artxor.IsOpen())
        d->artxor.Close();
}

Tabella &Pagina_articoli_ordine::Articoli()
{
    return d->artxor;
}

// Adds the page hidden and puts a guard in front of the page control's own one. laterale is
// captured by reference, so the caller's variable must live as long as the handler does.
void Pagina_articoli_ordine::Aggancia(ui::PageControl *pagine, const bool &laterale)
{
    pagine->addPage(this, QStringLiteral("."));
    pagine->setPageVisible(this, false);
    auto guardia = pagine->onChanging;
    pagine->onChanging = [this, guardia, &laterale](QWidget *da, QWidget *a) {
        // Refuses a change to this page and, while laterale is true, a change away from it. Other
        // changes go to the earlier guard, or pass when there was none.
        if (a == this || (da == this && laterale))
            return false;
        return guardia ? guardia(da, a) : true;
    };
}

// The attached table is itself the open state, with no separate flag: detaching the grid anywhere
// closes the page for every method that asks.
bool Pagina_articoli_ordine::Aperta() const
{
    return DBG_ART->table() != nullptr;
}

Tabelle_ordine Pagina_articoli_ordine::Ordini()
{
    return m_legami.ordini();
}

// Works on the current record of the list and leaves the list there. True means the quantity may
// stand: rows that are not articles pass unchecked, and a failed check counts only when
// rifiuta_non_disponibile is set.
bool Pagina_articoli_ordine::Disponibile(double qta)
{
    Tabella &a = d->artxor;
    // A negative pointer becomes 0, meaning no article; cast directly to unsigned, -1 would become
    // a huge record number.
    const uint32_t articolo = uint32_t(std::max(0, a.GetInteger("PUNTAART")));
    if (a.GetTrimString("TIPO").toUpper() != u"A" || articolo == 0)
        return true;
    const uint32_t riga = a.RecNo();
    // A check supplied by the document replaces the standard one below. It may move the tables, so
    // the list is put back on its row before returning.
    if (m_legami.disponibile) {
        const bool ok = m_legami.disponibile(articolo, qta);
        a.Go(riga);
        return ok || !m_legami.rifiuta_non_disponibile;
    }
    auto doc = m_legami.documento();
    const Causale_prelievo c = doc->Causale();
    const Stato_prelievo s = m_legami.stato();
    Tabella &articoli = doc->Tabella_di(QStringLiteral("ARTICOLI"));
    // An invalid date goes in as empty text, and without a depositi callback the deposits are
    // null.
    Parametri_disponibilita p{.record_articolo = articolo,
                              .segno = c.segno,
                              .tipo_documento = c.tipo,
                              .quantita = qta,
                              .data = s.data.isValid() ? s.data.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                              .controllo = s.controllo_giacenza,
                              .deposito = s.deposito,
                              .depositi = m_legami.depositi ? m_legami.depositi() : nullptr};
    const bool ok = Controllo_disponibilita(articoli, doc->Tabella_di(QStringLiteral("TAB_MAG")), p);
    articoli.Go(articolo);
    a.Go(riga);
    return ok || !m_legami.rifiuta_non_disponibile;
}

void Pagina_articoli_ordine::Azzera(ui::PageControl *pagine, bool &laterale)
{
    // The screen is restored first because the plain Azzera detaches the grid, after which Aperta
    // would answer false and the hidden tabs would stay hidden.
    if (Aperta())
        Nascondi(pagine, laterale);
    Azzera();
}

void Pagina_articoli_ordine::Chiudi(ui::PageControl *pagine, QWidget *corpo, bool &laterale)
{
    // The order matters: the guard set by Aggancia refuses to leave this page while laterale is
    // true, and corpo may be one of the tabs Mostra hid. Nascondi then finds the tabs already
    // restored. The list and its locks are not touched here.
    laterale = false;
    Rimetti_schede(pagine);
    pagine->setCurrentPage(corpo);
    Nascondi(pagine, laterale);
}

// The progress bar over n rows, on the status bar's right.
void Pagina_articoli_ordine::Mostra_progresso(int n)
{
    QProgressBar *p = d->progresso;
    // The maximum is at least 1 because a Qt progress bar with the range 0 to 0 shows a busy
    // animation instead of progress.
    p->setRange(0, std::max(n, 1));
    p->setValue(0);
    const QWidget *su = p->parentWidget();
    // A third of the bar, at most 200 pixels: a bar 900 wide gives 200 starting at 700, a bar 300
    // wide gives 100 starting at 200.
    const int larga = std::min(200, su->width() / 3);
    p->setGeometry(su->width() - larga, 0, larga, su->height());
    p->show();
}

// True leaves the list attached and ready for Mostra, which is a separate call. False means the
// operator declined or abandoned, the gathering failed, or no line was found; the page is then not
// open.
bool Pagina_articoli_ordine::Elenca()
{
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nConfermi il prelevamento degli articoli in ordine ?"),
                        QStringLiteral(" Ordini Clienti "), 292) != Si)
        return false;
    // Held in an optional so that the wait cursor can be ended before a closing message is shown,
    // not at the end of the function.
    std::optional<ui::BusyCursor> attesa(std::in_place);
    const QString stato0 = m_barra->panelText(0), stato1 = m_barra->panelText(1);
    m_barra->setPanelText(m_legami.pannello_selezione, QStringLiteral(" Selezione dati in corso. Attendere ..."));
    Tabelle_ordine t = Ordini();
    auto doc = m_legami.documento();
    bool abbandonato = false;
    QProgressBar *p = d->progresso;
    Parametri_articoli_in_ordine o{
        .mmcc = m_legami.mmcc(),
        .ssss = m_legami.ssss(),
        .ordini_presi = m_legami.ordini_presi() + (m_legami.ordini_esclusi ? m_legami.ordini_esclusi() : QString()),
        .depositi = m_legami.depositi ? m_legami.depositi() : nullptr,
        .file = d->file,
        .avvio =
            [&](int n) {
                m_barra->setPanelText(0, QStringLiteral(" Riepilogo dati in corso. Attendere ..."));
                Mostra_progresso(n);
            },
        // Esc during the gathering asks whether to leave; the rest of the
        // input goes on as usual (a lock message must be answered).
        .passo =
            [&] {
                // The step returns true only when the operator confirms leaving. Handling the
                // pending events here is what lets an Esc press reach eventFilter during the loop.
                p->setValue(std::min(p->maximum(), p->value() + 1));
                QApplication::processEvents();
                if (!d->esc)
                    return false;
                d->esc = false;
                // Off while the question is open, otherwise eventFilter would swallow an Esc meant
                // for the question itself.
                d->raccolta = false;
                abbandonato = Chiedi_conferma(QStringLiteral("Si vuole abbandonare ?"),
                                              QStringLiteral(" Selezione Articoli "), 292) == Si;
                d->raccolta = true;
                return abbandonato;
            },
        .bloccati = d->bloccati};
    // The gathering works on artxor, so the grid must not be reading it meanwhile.
    DBG_ART->attachTable(nullptr);
    d->raccolta = true;
    d->esc = false;
    // Installed on the application so that Esc is caught whichever widget has the focus, and
    // removed as soon as the gathering ends.
    qApp->installEventFilter(this);
    const bool ok = Elenca_articoli_in_ordine(*doc, t, d->artxor, m_legami.stato(), o);
    const int righe = o.righe;
    qApp->removeEventFilter(this);
    d->raccolta = false;
    p->hide();
    m_barra->setPanelText(0, stato0);
    m_barra->setPanelText(1, stato1);
    attesa.reset();
    // Nothing to choose from: the orders this run locked are let go at
    // once, as at " Abbandona", unless the document holds them until it
    // is reset.
    if (!ok || righe == 0 || abbandonato) {
        if (m_legami.tieni_bloccati)
            d->bloccati.clear();
        else
            Rilascia_ordini_bloccati(t, d->bloccati);
        if (d->artxor.IsOpen())
            d->artxor.Close();
        // Only a gathering that ran to its end without rows gets this message; a failed or
        // abandoned one closes without it.
        if (ok && !abbandonato)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articoli in ordine inesistenti."));
        return false;
    }
    // The deposit columns carry the deposits' names, shown with deposits on.
    Tabella &mag = doc->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    // The deposit columns need both the document's deposits and DEPOSITI "S" in TAB_MAG.
    const bool depositi = o.depositi && !mag.Eof() && mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    Tabella &dep = doc->Tabella_di(QStringLiteral("TAB_DEP"));
    dep.GoTop();
    ui::GridModel *g = DBG_ART->gridModel();
    for (int i = 1; i <= 7; ++i) {
        const int c = DBG_ART->columnByName(QStringLiteral("DBG_ARTQD%1").arg(i));
        if (i <= 6)
            g->columns()[size_t(c)].caption =
                dep.Eof() ? QString() : dep.GetTrimString(("DESC" + std::to_string(i)).c_str());
        DBG_ART->setColumnVisible(c, depositi);
    }
    DBG_ART->startColumn = [this] { return DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD")); };
    // The property holds the order in use, 1 for the index, while the caption names the order the
    // next click will give.
    TB_ORDORD->setProperty("ordine", 1);
    TB_ORDORD->setText(QStringLiteral(" Ordina per numero"));
    DBG_ART->order = 1;
    DBG_ART->attachTable(&d->artxor);
    m_barra->setPanelText(1, QString());
    return true;
}

// Follows a successful Elenca. Each thing hidden or renamed is recorded first, as Nascondi relies
// on these lists to restore the form.
void Pagina_articoli_ordine::Mostra(ui::PageControl *pagine, bool &laterale, const std::vector<QWidget *> &nascosti)
{
    d->nascosti.clear();
    // Widgets already hidden are left out, so closing the page does not reveal them. isHidden is
    // true only for a widget hidden itself, so one that merely sits on a tab not in front is still
    // recorded.
    for (QWidget *w : nascosti)
        if (w && !w->isHidden()) {
            w->setVisible(false);
            d->nascosti.push_back(w);
        }
    // The document's "Gruppi" and "Ordini" tabs lose their captions.
    d->titoli.clear();
    // Captions are kept with their page, not with an index, so they find the right tab again even
    // if positions change.
    for (int i = 0; i < pagine->count(); ++i)
        if (const QString t = pagine->tabText(i); t == u"Gruppi" || t == u"Ordini") {
            d->titoli.emplace_back(pagine->widget(i), t);
            pagine->setTabText(i, QString());
        }
    laterale = true;
    // Ahead of the form's own key handling (F9 there is the lines page).
    DBG_ART->installEventFilter(this);
    pagine->setPageVisible(this, true);
    pagine->setTabText(pagine->indexOf(this), QStringLiteral("Articoli in ordine"));
    pagine->setPageMarked(this, true);
    pagine->setCurrentPage(this);
    // Only this page's tab while it is in use.
    d->schede.clear();
    // Done after this page has become the current one, so the page in front is not the one being
    // hidden. Tabs that were already invisible are not recorded and stay so.
    for (const char *nome : {"TS_DATI", "TS_CORPO"})
        if (QWidget *w = pagine->page(QString::fromLatin1(nome)); w && pagine->pageVisible(w)) {
            pagine->setPageVisible(w, false);
            d->schede.push_back(w);
        }
    DBG_ART->setFocus();
    DBG_ART->goToRow(0, DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD")));
}

// Emptying the list makes a second call do nothing, which Chiudi needs since it calls this and
// then Nascondi.
void Pagina_articoli_ordine::Rimetti_schede(ui::PageControl *pagine)
{
    for (QWidget *w : d->schede)
        pagine->setPageVisible(w, true);
    d->schede.clear();
}

void Pagina_articoli_ordine::Nascondi(ui::PageControl *pagine, bool &laterale)
{
    laterale = false;
    Rimetti_schede(pagine);
    pagine->setPageMarked(this, false);
    pagine->setTabText(pagine->indexOf(this), QStringLiteral("."));
    pagine->setPageVisible(this, false);
    for (QWidget *w : d->nascosti)
        w->setVisible(true);
    d->nascosti.clear();
    // A caption is given back only if its page is still there and still blank, so one set in the
    // meantime is kept.
    for (const auto &[w, t] : d->titoli)
        if (const int i = pagine->indexOf(w); i >= 0 && pagine->tabText(i).isEmpty())
            pagine->setTabText(i, t);
    d->titoli.clear();
}

// Does nothing during an edit, since the reload would move the rows under the editor. From the
// opening state, 1, a click stores 0, offers " Ordina per articolo" and reloads by date and
// number; the next click goes back to 1.
void Pagina_articoli_ordine::TB_ORDORDClick()
{
    if (!Aperta() || DBG_ART->editorOpen())
        return;
    // Index order (code, date, number) or the query's (date, number).
    const bool per_codice = TB_ORDORD->property("ordine").toInt() != 1;
    TB_ORDORD->setProperty("ordine", per_codice ? 1 : 0);
    TB_ORDORD->setText(per_codice ? QStringLiteral(" Ordina per numero") : QStringLiteral(" Ordina per articolo"));
    DBG_ART->order = per_codice ? 1 : 0;
    DBG_ART->reload();
    DBG_ART->goToRow(0, DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD")));
}

// Checks that something was chosen before the grid is detached, so with no quantity entered the
// list stays open for another try.
void Pagina_articoli_ordine::TB_GENORDClick()
{
    if (!Aperta())
        return;
    if (DBG_ART->editorOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dall'operazione di inserimento."));
        return;
    }
    std::optional<ui::BusyCursor> attesa(std::in_place);
    const QString stato0 = m_barra->panelText(0), stato1 = m_barra->panelText(1);
    m_barra->setPanelText(0, QStringLiteral(" Verifica in corso"));
    m_barra->setPanelText(1, QStringLiteral(" Attendere ..."));
    Tabella &a = d->artxor;
    bool scelte = false;
    a.SetOrder(0);
    // Stops at the first quantity above zero; one is enough to go on.
    for (a.GoTop(); !a.Eof() && !scelte; a.Skip(1))
        scelte = a.GetDouble("QTAORD") > 0;
    if (!scelte) {
        attesa.reset();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno una qtà da importare nel Documento."));
        m_barra->setPanelText(0, stato0);
        m_barra->setPanelText(1, stato1);
        // The search changed the order and position of the table the grid shows, so the grid is
        // reloaded and put back on the first quantity.
        DBG_ART->reload();
        DBG_ART->setFocus();
        DBG_ART->goToRow(0, DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD")));
        return;
    }
    m_barra->setPanelText(0, QStringLiteral(" Prelevamento dati Ordine in corso"));
    Tabelle_ordine t = Ordini();
    auto doc = m_legami.documento();
    // Besides freeing the table for the transfer, this makes Aperta false, so another call to this
    // handler or to " Abbandona" returns at once.
    DBG_ART->attachTable(nullptr);
    Mostra_progresso(int(a.RecCount()));
    QProgressBar *p = d->progresso;
    Preleva_articoli_in_ordine(*doc, t, a, m_legami.ordini_presi(), d->bloccati,
                               m_legami.lotto_da_ordine && m_legami.lotto_da_ordine(), [p] {
                                   p->setValue(std::min(p->maximum(), p->value() + 1));
                                   // User input is held back so that the transfer cannot be
                                   // interrupted or started again halfway; the bar is still
                                   // repainted. The gathering accepts input because Esc may stop
                                   // it.
                                   QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                               });
    p->hide();
    m_barra->setPanelText(0, QString());
    m_barra->setPanelText(1, QString());
    attesa.reset();
    // After a transfer the work table is still open and the list of locked orders is not cleared
    // here; Azzera does both.
    if (m_legami.chiusa)
        m_legami.chiusa();
}

// Leaves without a question: the orders are released, then the grid lets go of the table before it
// is closed.
void Pagina_articoli_ordine::TB_ESCEORDClick()
{
    if (!Aperta())
        return;
    Tabelle_ordine t = Ordini();
    Rilascia_ordini_bloccati(t, d->bloccati);
    DBG_ART->attachTable(nullptr);
    if (d->artxor.IsOpen())
        d->artxor.Close();
    if (m_legami.chiusa)
        m_legami.chiusa();
}

// Only forgets which orders were locked, without releasing them. Where they must be let go,
// Rilascia_ordini_bloccati has to run before this, while the list still names them.
void Pagina_articoli_ordine::Azzera()
{
    DBG_ART->attachTable(nullptr);
    if (d->artxor.IsOpen())
        d->artxor.Close();
    d->bloccati.clear();
}

// True swallows the key, false passes it on to the grid. While a cell is being edited every key
// goes to the editor, F9 and Esc included.
bool Pagina_articoli_ordine::Tasto(QKeyEvent *e)
{
    const bool nessuno = e->modifiers() == Qt::NoModifier;
    if (DBG_ART->editorOpen())
        return false;
    switch (e->key()) {
    case Qt::Key_F9:
        TB_GENORDClick();
        return true;
    // F5 and F8 too: the form's commands on them act on the hidden lines.
    case Qt::Key_Escape:
    case Qt::Key_F10:
    case Qt::Key_Insert:
    case Qt::Key_F5:
    case Qt::Key_F8:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On the residual: the whole residual, when available.
        if (nessuno && DBG_ART->currentIndex().column() == DBG_ART->columnByName(QStringLiteral("DBG_ARTRESIDUO"))) {
            Prendi_residuo();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Serves two installations: on the application during the gathering, where only Esc is taken, and
// on the grid while the page is open, where Tasto decides.
bool Pagina_articoli_ordine::eventFilter(QObject *o, QEvent *e)
{
    if (d->raccolta && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        d->esc = true;
        return true;
    }
    if (o == DBG_ART && e->type() == QEvent::KeyPress && Aperta())
        return Tasto(static_cast<QKeyEvent *>(e));
    return QWidget::eventFilter(o, e);
}

// Writes the whole residual as the chosen quantity, or 0 when it is refused as unavailable,
// replacing what was there.
void Pagina_articoli_ordine::Prendi_residuo()
{
    const uint32_t r = DBG_ART->currentRecNo();
    Tabella &a = d->artxor;
    // Record 0 means no current row.
    if (r == 0 || r > a.RecCount())
        return;
    a.Go(r);
    const double residuo = a.GetDouble("RESIDUO");
    const bool ok = Disponibile(residuo);
    // The check may have moved the list, and the write below must fall on the chosen row.
    a.Go(r);
    a.ReplaceDouble("QTAORD", ok ? residuo : 0);
    a.Commit();
    const int riga = DBG_ART->currentIndex().row();
    DBG_ART->reload();
    // Goes on to the next row in the same column, so repeated Enter takes one residual after
    // another. On the last of 5 rows, index 4, the smaller of 5 and 4 keeps it there.
    DBG_ART->goToRow(std::min(riga + 1, DBG_ART->rowCount() - 1),
                     DBG_ART->columnByName(QStringLiteral("DBG_ARTRESIDUO")));
}

} // namespace vorn
