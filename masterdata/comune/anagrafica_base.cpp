/*
 * Runs a single-record card window over one main table: it builds the toolbar and controls, loads
 * and locks a record, and browses, saves, deletes and prints. A derived window passes a
 * description, registers its controls and then fills in hooks. Showing the window opens the tables
 * and starts a new entry; a typed code, a list or browsing places the table's cursor, and
 * Carica_variabili turns that position into the shown record. Record_caricato and Record_corrente
 * separate editing from new entry in every later step. Saves and deletions that touch side rows
 * run inside a registration that can undo them, and the side-code helpers share the tables listed
 * in the description.
 */
#include "masterdata/comune/anagrafica_base.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/coppia_prezzi.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/stampa/stampa_codici.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cassert>
#include <optional>

namespace vorn {

// Turns option letters into flags, whatever their case, order or repetition; unknown letters are
// ignored. "BEKMNRSU" sets those eight flags and leaves D, F, P and T as they were constructed.
Opzioni_scheda Opzioni_scheda::Da_lettere(const QString &lettere)
{
    Opzioni_scheda o;
    for (QChar c : lettere) {
        switch (c.toUpper().unicode()) {
        // exitEdit skips the checks of a control the user has not changed.
        case 'M':
            o.M = true;
            break;
        // Naviga goes back to the shown record before it steps.
        case 'N':
            o.N = true;
            break;
        case 'R':
            o.R = true;
            break;
        // A record locked elsewhere greys the save button instead of hiding it.
        case 'B':
            o.B = true;
            break;
        // The delete button is hidden until a record is loaded.
        case 'D':
            o.D = true;
            break;
        // Each return to new entry first calls Ripristina_ambiente_tabelle.
        case 'E':
            o.E = true;
            break;
        // F6 browses forward in new entry too, instead of opening the code list.
        case 'F':
            o.F = true;
            break;
        // Pul_var leaves the clearing to Pulisci_form rather than going by control names.
        case 'K':
            o.K = true;
            break;
        // Adds the print button; without it TB_STAMPA is not created.
        case 'P':
            o.P = true;
            break;
        // Gives the status bar two panels, the second for the record's details.
        case 'S':
            o.S = true;
            break;
        // Lets the Tab key act as Enter.
        case 'T':
            o.T = true;
            break;
        // Ricerca_codice is asked first, and the generic code search runs just when it answers
        // below zero.
        case 'U':
            o.U = true;
            break;
        default:
            break;
        }
    }
    return o;
}

// The form name is read before the description is moved into m_d. The options and the main table
// are then built from m_d, so m_d has to be declared ahead of them in the class.
TFM_ANAGRAFICA::TFM_ANAGRAFICA(QWidget *owner, Descrizione_scheda descrizione)
    : ui::FunctionForm(owner, descrizione.nome_form), m_d(std::move(descrizione)),
      m_opz(Opzioni_scheda::Da_lettere(m_d.opzioni)), m_tabella(std::make_shared<Tabella>(m_d.tabella)),
      m_tabm2(std::make_shared<Tabella>(QStringLiteral("TABM2")))
{
    // The side tables are merely created here; formShow opens them together with the main one.
    for (const QString &n : m_d.altre_tabelle)
        m_laterali.push_back(std::make_shared<Tabella>(n));
    setWindowTitle(m_d.titolo);
    setStayOnTop(true);
    setFixedBorder(true);
    // Has to run in the base constructor: derived constructors call Riga straight away, and that
    // needs m_griglia.
    Costruisci();
    // The callback holds its own shared pointers, so the tables still exist when it closes them,
    // whatever has become of the window's members.
    onClose([tabella = m_tabella, laterali = m_laterali, tabm2 = m_tabm2] {
        tabella->Close();
        for (auto &t : laterali)
            t->Close();
        tabm2->Close();
    });
}

TFM_ANAGRAFICA::~TFM_ANAGRAFICA() = default;

// Returns a pointer that m_laterali still owns, or null when the description does not list the
// name. Upper and lower case are treated alike.
Tabella *TFM_ANAGRAFICA::Tabella_laterale(const QString &nome) const
{
    for (const auto &t : m_laterali)
        if (t->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

namespace {
// The action that holds a button of a toolbar (null for other buttons).
QAction *Azione_pulsante(const QWidget *pulsante)
{
    auto *bar = pulsante ? qobject_cast<QToolBar *>(pulsante->parentWidget()) : nullptr;
    if (bar)
        for (QAction *a : bar->actions())
            if (bar->widgetForAction(a) == pulsante)
                return a;
    return nullptr;
}

// The generic list of a title and columns of the skeleton.
Parametri_lista Lista_di(const QString &titolo, const std::vector<Colonna_elenco> &colonne)
{
    Parametri_lista p{.titolo = titolo};
    for (const Colonna_elenco &c : colonne)
        p.colonne.push_back({.campo = c.campo,
                             .didascalia = c.titolo,
                             .larghezza = c.larghezza,
                             .ordine = c.ordine,
                             .chiave = c.chiave});
    return p;
}
} // namespace

// Accepts null. A toolbar button is switched through its action as well, since the toolbar lays
// out by actions; a button outside a toolbar just has its own visibility set.
void TFM_ANAGRAFICA::Mostra_pulsante(QWidget *pulsante, bool visibile)
{
    if (QAction *a = Azione_pulsante(pulsante))
        a->setVisible(visibile);
    // At once as well: the toolbar lays its buttons out only later.
    if (pulsante)
        pulsante->setVisible(visibile);
}

// Asks isHidden rather than isVisible, because a button in a window not yet on screen is not
// visible though nobody hid it. The save, delete and print handlers rely on this test, as a key or
// a direct call can reach them without a click.
bool TFM_ANAGRAFICA::Pulsante_visibile(const QWidget *pulsante) const
{
    if (!pulsante || pulsante->isHidden())
        return false;
    const QAction *a = Azione_pulsante(pulsante);
    return !a || a->isVisible();
}

void TFM_ANAGRAFICA::Costruisci()
{
    auto *v = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    TB_EXIT = new ui::ToolButton(QStringLiteral(" Uscita"), bar, QStringLiteral("TB_EXIT"));
    TB_PULIZIA = new ui::ToolButton(QStringLiteral(" F4 - Nuovo"), bar, QStringLiteral("TB_PULIZIA"));
    TB_PREV = new ui::ToolButton(QStringLiteral(" F5"), bar, QStringLiteral("TB_PREV"));
    TB_NEXT = new ui::ToolButton(QStringLiteral(" F6"), bar, QStringLiteral("TB_NEXT"));
    TB_CONF = new ui::ToolButton(QStringLiteral(" F10 - Salva"), bar, QStringLiteral("TB_CONF"));
    TB_DEL = new ui::ToolButton(QStringLiteral(" F3 - Elimina"), bar, QStringLiteral("TB_DEL"));
    // Both orders hold the same six buttons; the option only moves the save button ahead of F5 and
    // F6.
    std::vector<ui::ToolButton *> ordine{TB_EXIT, TB_PULIZIA, TB_PREV, TB_NEXT, TB_CONF, TB_DEL};
    if (m_d.salva_prima_di_f5)
        ordine = {TB_EXIT, TB_PULIZIA, TB_CONF, TB_PREV, TB_NEXT, TB_DEL};
    for (ui::ToolButton *b : ordine)
        bar->addWidget(b);
    if (m_opz.P) {
        TB_STAMPA = new ui::ToolButton(QStringLiteral(" Lista"), bar, QStringLiteral("TB_STAMPA"));
        TB_STAMPA->setToolTip(QStringLiteral("Esegue la stampa"));
        bar->addWidget(TB_STAMPA);
        QObject::connect(TB_STAMPA, &QToolButton::clicked, this, [this] { TB_STAMPAClick(); });
    }
    keys().setToolBar(bar);
    v->addWidget(bar);
    QObject::connect(TB_EXIT, &QToolButton::clicked, this, [this] { close(); });
    QObject::connect(TB_PULIZIA, &QToolButton::clicked, this, [this] { TB_PULIZIAClick(); });
    QObject::connect(TB_PREV, &QToolButton::clicked, this, [this] { TB_PREVClick(); });
    QObject::connect(TB_NEXT, &QToolButton::clicked, this, [this] { TB_NEXTClick(); });
    QObject::connect(TB_CONF, &QToolButton::clicked, this, [this] { TB_CONFClick(); });
    QObject::connect(TB_DEL, &QToolButton::clicked, this, [this] { TB_DELClick(); });

    m_corpo = new QVBoxLayout;
    v->addLayout(m_corpo, 1);
    // This is the grid that Riga fills by default, until a call to Pagina or Riquadro puts another
    // one in m_griglia.
    auto *area = new QWidget(this);
    m_griglia = new QGridLayout(area);
    ui::markFieldGrid(m_griglia);
    m_corpo->addWidget(area);

    SB_INFO = new ui::StatusBar(this);
    // Panel 0 carries the status text and panel 1 the details of the record. Loading and resetting
    // test simple() before they write panel 1.
    if (m_opz.S)
        SB_INFO->setPanels({320, 50});
    v->addWidget(SB_INFO);
    keys().setTabAsEnter(m_opz.T);
}

// Adds a tab and makes its grid the current one: each later Riga or Gruppo lands on this page
// until the next call. The tab widget is created at the first call, so a window without pages has
// a null m_pagine.
QWidget *TFM_ANAGRAFICA::Pagina(const QString &titolo, const QString &nome)
{
    if (!m_pagine) {
        m_pagine = new QTabWidget(this);
        m_pagine->setObjectName(QStringLiteral("PC_PAGINE"));
        m_corpo->addWidget(m_pagine, 1);
    }
    auto *p = new QWidget(m_pagine);
    p->setObjectName(nome);
    m_griglia = new QGridLayout(p);
    ui::markFieldGrid(m_griglia);
    // Rows count from zero again, because the new grid is empty.
    m_riga = 0;
    m_pagine->addTab(p, titolo);
    return p;
}

// Adds a titled box in the given side-by-side column, counted from 0, and makes its grid the
// target of the following Riga calls. Boxes of the same column stand one below the other.
QGroupBox *TFM_ANAGRAFICA::Riquadro(const QString &titolo, const QString &nome, int colonna)
{
    if (!m_riquadri) {
        auto *area = new QWidget(this);
        m_riquadri = new QHBoxLayout(area);
        m_riquadri->setContentsMargins(0, 0, 0, 0);
        m_riquadri->addStretch(1);
        m_corpo->addWidget(area, 1);
    }
    // Columns are created up to the one asked for: with none yet, colonna 2 makes 0, 1 and 2. Each
    // goes in before the trailing stretch, which thus stays last and keeps the columns to the
    // left.
    while (int(m_colonne_riquadri.size()) <= colonna) {
        auto *v = new QVBoxLayout;
        v->addStretch(1);
        m_riquadri->insertLayout(m_riquadri->count() - 1, v);
        m_colonne_riquadri.push_back(v);
    }
    QVBoxLayout *v = m_colonne_riquadri[size_t(colonna)];
    auto *box = new QGroupBox(titolo, m_riquadri->parentWidget());
    box->setObjectName(nome);
    // One caption + control per line: the groups stand side by side.
    m_griglia = new QGridLayout(box);
    m_riga = 0;
    // Inserted ahead of the column's closing stretch, so the boxes pile up from the top.
    v->insertWidget(v->count() - 1, box);
    return box;
}

// Adds one captioned line to the current grid. The controls must not be null; they are moved under
// the grid's own widget, so a control made on the window ends up on the right page or box.
void TFM_ANAGRAFICA::Riga(const QString &etichetta, std::initializer_list<QWidget *> controlli)
{
    QWidget *genitore = m_griglia->parentWidget();
    m_griglia->addWidget(new QLabel(etichetta, genitore), m_riga, 0);
    auto *h = new QHBoxLayout;
    bool griglia = false; // a grid takes the row's width
    for (QWidget *w : controlli) {
        w->setParent(genitore);
        h->addWidget(w);
        griglia = griglia || qobject_cast<QAbstractItemView *>(w);
    }
    // Without the stretch the controls would spread over the whole row, which is wanted for a grid
    // view alone.
    if (!griglia)
        h->addStretch(1);
    m_griglia->addLayout(h, m_riga, 1);
    ++m_riga;
    // Done once the controls have their final parent, in the order in which they were passed.
    Catena_fuoco(controlli);
}

// Lays out captioned rows in one or more blocks side by side inside a box, and places the box as
// one line of the current grid. The headings, when given, are repeated above each block.
QGroupBox *TFM_ANAGRAFICA::Gruppo(const QString &titolo, const QStringList &intestazioni,
                                  const std::vector<Riga_gruppo> &righe, int blocchi)
{
    auto *box = new QGroupBox(titolo, m_griglia->parentWidget());
    auto *g = new QGridLayout(box);
    qsizetype colonne = intestazioni.size();
    // A block is as wide as its longest row including the caption, or as the headings if they are
    // more. Equal widths let a block's first column be found as b * colonne.
    for (const Riga_gruppo &r : righe)
        colonne = std::max(colonne, qsizetype(r.controlli.size()) + 1);
    blocchi = std::max(blocchi, 1);
    // Rounds up, so the last block takes the shorter part: 7 rows in 2 blocks give (7 + 1) / 2 = 4
    // per block, rows 0 to 3 and 4 to 6. The tab order then runs 0, 4, 1, 5, 2, 6, 3.
    const int per_blocco = std::max(1, (int(righe.size()) + blocchi - 1) / blocchi);
    const int prima = intestazioni.isEmpty() ? 0 : 1;
    for (int b = 0; b < blocchi; ++b)
        for (qsizetype i = 0; i < intestazioni.size(); ++i)
            g->addWidget(new QLabel(intestazioni[i], box), 0, int(b * colonne + i), Qt::AlignCenter);
    for (size_t r = 0; r < righe.size(); ++r) {
        const int b = int(r) / per_blocco, riga = prima + int(r) % per_blocco;
        g->addWidget(new QLabel(righe[r].etichetta, box), riga, int(b * colonne));
        for (size_t k = 0; k < righe[r].controlli.size(); ++k) {
            righe[r].controlli[k]->setParent(box);
            g->addWidget(righe[r].controlli[k], riga, int(b * colonne + 1 + qsizetype(k)));
        }
    }
    // Tab in reading order: across the blocks, line by line.
    for (int i = 0; i < per_blocco; ++i)
        for (int b = 0; b < blocchi; ++b)
            if (const size_t r = size_t(b * per_blocco + i); r < righe.size())
                Catena_fuoco(righe[r].controlli);
    // The empty column after the last block takes the spare width, so the fields stay together on
    // the left.
    g->setColumnStretch(int(blocchi * colonne), 1);
    // Spans both the caption and the control column of the outer grid.
    m_griglia->addWidget(box, m_riga, 0, 1, 2);
    ++m_riga;
    return box;
}

// The focus chain follows the rows as shown, whatever order the controls
// were made in.
void TFM_ANAGRAFICA::Catena_fuoco(std::span<QWidget *const> controlli)
{
    for (QWidget *w : controlli) {
        // The stops are collected before any link is made, since setTabOrder changes the very
        // chain that is being walked.
        std::vector<QWidget *> catena;
        if (w->focusPolicy() & Qt::TabFocus)
            catena.push_back(w);
        // A composite control may hold its stops in inner widgets. The walk ends at the first
        // widget that is not inside w, or on coming round to w again.
        for (QWidget *f = w->nextInFocusChain(); f && f != w && w->isAncestorOf(f); f = f->nextInFocusChain())
            if (f->focusPolicy() & Qt::TabFocus)
                catena.push_back(f);
        for (QWidget *f : catena) {
            // m_ultimo_riga outlives the call, so the first stop of a row is linked to the last
            // stop of the row before. The second test avoids linking a widget to itself.
            if (m_ultimo_riga && m_ultimo_riga != f)
                QWidget::setTabOrder(m_ultimo_riga, f);
            m_ultimo_riga = f;
        }
    }
}

// Makes a text edit bound to a table field. The ED_ prefix matters: Pul_var clears by it and
// exitEdit recognises the tax codes by it. The registration in m_campi is what makes loading and
// saving include the control.
QLineEdit *TFM_ANAGRAFICA::Testo(const QString &campo, int larghezza, bool maiuscolo, bool minuscolo)
{
    QLineEdit *e = maiuscolo ? new ui::CodeEdit(this, QStringLiteral("ED_") + campo, larghezza) : new QLineEdit(this);
    e->setObjectName(QStringLiteral("ED_") + campo);
    e->setMaxLength(larghezza);
    if (minuscolo)
        ui::lowerCaseTyping(e);
    m_campi.push_back({campo, e, Campo_anagrafica::Testo});
    return e;
}

// Decimals come before the width in the arguments. The AE_ prefix lets Pul_var clear the edit.
ui::AlignEdit *TFM_ANAGRAFICA::Numero(const QString &campo, int decimali, int larghezza, bool negativo)
{
    auto *e = new ui::AlignEdit(this, QStringLiteral("AE_") + campo);
    e->setFieldFormat(larghezza, decimali, negativo);
    e->setTextass(false);
    m_campi.push_back({campo, e, Campo_anagrafica::Numero});
    return e;
}

// Same as Numero but without decimals or a minus sign, and saved as an integer.
ui::AlignEdit *TFM_ANAGRAFICA::Intero(const QString &campo, int larghezza)
{
    auto *e = new ui::AlignEdit(this, QStringLiteral("AE_") + campo);
    e->setFieldFormat(larghezza, 0, false);
    e->setTextass(false);
    m_campi.push_back({campo, e, Campo_anagrafica::Intero});
    return e;
}

// Pul_var recognises date edits by their type, so the ME_ prefix plays no part in clearing them.
ui::DateEdit *TFM_ANAGRAFICA::Data(const QString &campo)
{
    auto *e = new ui::DateEdit(this, QStringLiteral("ME_") + campo);
    m_campi.push_back({campo, e, Campo_anagrafica::Data});
    return e;
}

// Without a codifica the field stores the item's index as a number. With one it stores the
// character at that index, so the codifica must follow the order of voci.
ui::ComboBox *TFM_ANAGRAFICA::Elenco(const QString &campo, const QStringList &voci, const QString &codifica)
{
    auto *c = new ui::ComboBox(this, QStringLiteral("CB_") + campo);
    c->addItems(voci);
    Campo_anagrafica f{campo, c, Campo_anagrafica::Elenco};
    f.codifica = codifica;
    m_campi.push_back(f);
    return c;
}

// The Password type makes a load decode the stored text and a save encode it. formShow does not
// adapt its width to the field, so larghezza stays the limit for typing.
QLineEdit *TFM_ANAGRAFICA::Password(const QString &campo, int larghezza)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("ED_") + campo);
    e->setMaxLength(larghezza);
    e->setEchoMode(QLineEdit::Password);
    m_campi.push_back({campo, e, Campo_anagrafica::Password});
    return e;
}

// Unlike Numero and Intero this does not register the control, so no field is loaded into it or
// saved from it unless Imposta_codice adds one.
ui::AlignEdit *TFM_ANAGRAFICA::Codice_numerico(const QString &nome, int cifre)
{
    auto *e = new ui::AlignEdit(this, nome);
    e->setMaxLength(cifre);
    e->setNumDec(0);
    e->setNegativo(false);
    e->setTextass(false);
    return e;
}

ui::DescLabel *TFM_ANAGRAFICA::Etichetta(const QString &nome)
{
    return new ui::DescLabel(this, QStringLiteral("LB_D_") + nome);
}

ui::LookupButton *TFM_ANAGRAFICA::Pulsante_ricerca(const QString &nome, const QString &suggerimento,
                                                   std::function<void()> azione)
{
    auto *b = new ui::LookupButton(this, nome);
    b->setToolTip(suggerimento);
    QObject::connect(b, &QToolButton::clicked, this, [azione = std::move(azione)] { azione(); });
    return b;
}

// Names the code control and the first data control; formShow asserts that both are set. Call it
// after the two controls exist and before a Riga that uses BTR_CODICE. When senza_nome has a text,
// primo must be a QLineEdit, because the save check casts it to one.
void TFM_ANAGRAFICA::Imposta_codice(QLineEdit *codice, QWidget *primo)
{
    m_codice = codice;
    m_primo = primo;
    // The code is not a stored value of record-number tables (it is RecNo);
    // a typed code is shown from its field and written by the save itself.
    auto it = std::find_if(m_campi.begin(), m_campi.end(),
                           [codice](const Campo_anagrafica &c) { return c.controllo == codice; });
    if (m_d.tipo == Tipo_codice::Numero_record) {
        if (it != m_campi.end())
            m_campi.erase(it);
    } else if (it != m_campi.end()) {
        it->scrivi = false;
    } else {
        // The code control was made without a registration, so an entry is added here to have it
        // filled on loading.
        Campo_anagrafica c(m_d.campo_codice, codice,
                           m_d.codice_numerico ? Campo_anagrafica::Intero : Campo_anagrafica::Testo);
        c.scrivi = false;
        m_campi.push_back(c);
    }
    // A record-number window without list columns gets no lookup button, which is why the other
    // methods test BTR_CODICE before using it.
    if (m_d.tipo == Tipo_codice::Digitato || !m_d.lista.empty())
        BTR_CODICE =
            Pulsante_ricerca(m_d.nome_ricerca, QStringLiteral("Ricerca il codice"), [this] { BTR_CODICEClick(); });
    if (BTR_CODICE)
        ui::placeBeside(codice, BTR_CODICE);
}

// The pointer leads into the m_campi vector: use it at once, because registering another control
// may move the elements. Null when no control has that field.
Campo_anagrafica *TFM_ANAGRAFICA::Campo(const QString &nome)
{
    for (Campo_anagrafica &c : m_campi)
        if (c.campo.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void TFM_ANAGRAFICA::Mostra_stato(const QString &testo)
{
    // Kept apart from the status bar so that a failed save or a refused deletion can put the
    // earlier text back.
    m_stato = testo;
    if (SB_INFO->simple())
        SB_INFO->setSimpleText(testo);
    else
        SB_INFO->setPanelText(0, testo);
}

// Opens all tables, narrows the edits and starts a new entry. False means that the tables did not
// open, and nothing has been reset in that case.
bool TFM_ANAGRAFICA::formShow()
{
    assert(m_codice && m_primo && "every member sets its code control");
    std::vector<Tabella *> tabelle{m_tabella.get()};
    for (auto &t : m_laterali)
        tabelle.push_back(t.get());
    if (!Apri_archivi(false, tabelle, {}, *m_tabm2, true))
        return false;
    // Each edit takes no more than its field holds.
    for (const Campo_anagrafica &c : m_campi)
        if (c.tipo == Campo_anagrafica::Testo || c.tipo == Campo_anagrafica::Numero ||
            c.tipo == Campo_anagrafica::Intero)
            Larghezza_da_campo(qobject_cast<QLineEdit *>(c.controllo), *m_tabella, c.campo);
    // Runs after the opening because it unlocks, orders and refreshes the main table.
    Azzera_variabili();
    return true;
}

// --- new entry ---------------------------------------------------------

void TFM_ANAGRAFICA::Pul_var()
{
    if (m_opz.K) {
        Pulisci_form(this);
        return;
    }
    // Clearing goes by type for dates and by name for the rest: AE_ and ED_ edits, CB_ combos and
    // LB_D_ labels. A control with another prefix keeps its content from one record to the next.
    const QList<QWidget *> controlli = findChildren<QWidget *>();
    for (auto it = controlli.rbegin(); it != controlli.rend(); ++it) {
        QWidget *w = *it;
        const QString n = w->objectName();
        if (auto *d = dynamic_cast<ui::DateEdit *>(w))
            d->setDateText(ui::DateEdit::kEmpty);
        else if (auto *e = qobject_cast<QLineEdit *>(w);
                 e && (n.startsWith(QLatin1String("AE_")) || n.startsWith(QLatin1String("ED_"))))
            e->clear();
        else if (auto *c = qobject_cast<QComboBox *>(w); c && n.startsWith(QLatin1String("CB_")))
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        else if (auto *l = qobject_cast<QLabel *>(w); l && n.startsWith(QLatin1String("LB_D_")))
            l->clear();
    }
}

// Returns the window to new entry: controls emptied, code open for typing, flags reset, earlier
// lock released and focus on the first control to fill. It runs when the window is shown and after
// a deletion, among others.
void TFM_ANAGRAFICA::Azzera_variabili()
{
    if (m_opz.E)
        Ripristina_ambiente_tabelle();
    // Texts set by the program must not be handled as typing. The suspension lasts until the
    // member's hook has run, and the change marks are then wiped.
    keys().setSuspended(true);
    Pul_var();
    m_codice->setEnabled(true);
    m_codice->setReadOnly(false);
    // False stands for new entry throughout the class, and record 0 for no record at all.
    Record_caricato = false;
    Abilita_eliminazione = false;
    Abilita_salvataggio = true;
    Record_corrente = 0;
    // Where the button stays visible in new entry it still does nothing: TB_DELClick stops when no
    // record is loaded.
    Mostra_pulsante(TB_DEL, !m_opz.D);
    Mostra_pulsante(TB_CONF, true);
    TB_CONF->setEnabled(true);
    if (BTR_CODICE)
        BTR_CODICE->setVisible(true);
    if (TB_STAMPA)
        Mostra_pulsante(TB_STAMPA, true);
    // Caught here, so that a table error is shown but the reset goes on and key handling is
    // switched on again at the end.
    try {
        m_tabella->Imposta_modo_veloce(true);
        m_tabella->Unlock(0);
        m_tabella->SetOrder(Ordine_principale());
        m_tabella->Refresh();
    } catch (const TableError &e) {
        Errore_tabella(*m_tabella, e);
    }
    if (m_pagine)
        m_pagine->setCurrentIndex(0);
    // A separate block, so an error in the first one does not keep the member from resetting its
    // own part.
    try {
        Dopo_azzeramento();
    } catch (const TableError &e) {
        Errore_tabella(*m_tabella, e);
    }
    Mostra_stato(Testo_stato(QStringLiteral(" Inserimento")));
    if (!SB_INFO->simple())
        SB_INFO->setPanelText(1, {});
    keys().setSuspended(false);
    keys().clearAllChanged();
    Fuoco_inserimento()->setFocus(Qt::OtherFocusReason);
}

// A record number exists only after the save, so that kind of window starts on its first data
// control; a typed code has to be entered first.
QWidget *TFM_ANAGRAFICA::Fuoco_inserimento() const
{
    return m_d.tipo == Tipo_codice::Numero_record ? m_primo : m_codice;
}

// --- loading -----------------------------------------------------------

void TFM_ANAGRAFICA::Carica_variabili()
{
    // The caller must have placed the table's cursor on the record to show; past the end nothing
    // happens. The order matters: fill the controls, freeze the code, try the lock, set the
    // buttons by its outcome, then let the member finish.
    Tabella &t = *m_tabella;
    if (t.Eof())
        return;
    keys().setSuspended(true);
    // Stays empty unless the description has a loading text; once created, the busy cursor lasts
    // until the method returns.
    std::optional<ui::BusyCursor> clessidra;
    if (!m_d.caricamento.isEmpty() || !m_d.caricamento_pannello.isEmpty()) {
        clessidra.emplace();
        if (!m_d.caricamento.isEmpty())
            Mostra_stato(m_d.caricamento);
        if (!SB_INFO->simple() && !m_d.caricamento_pannello.isEmpty())
            SB_INFO->setPanelText(1, m_d.caricamento_pannello);
    }
    // Empties what the previous record left in controls that the loop below does not fill, such as
    // description labels.
    Pul_var();
    // Assumed to be editable until the lock attempt below says otherwise.
    Record_caricato = Abilita_eliminazione = Abilita_salvataggio = true;
    Record_corrente = t.RecNo();
    for (const Campo_anagrafica &c : m_campi) {
        const std::string f = c.campo.toStdString();
        // A control whose field the table does not have is skipped on loading, and Scrivi_campi
        // skips it in the same way.
        if (t.FieldNum(f) <= 0)
            continue;
        switch (c.tipo) {
        case Campo_anagrafica::Testo:
            static_cast<QLineEdit *>(c.controllo)->setText(t.GetTrimString(f));
            break;
        case Campo_anagrafica::Numero:
            static_cast<QLineEdit *>(c.controllo)->setText(Decimale_o_vuoto(t.GetDouble(f)));
            break;
        case Campo_anagrafica::Intero:
            static_cast<QLineEdit *>(c.controllo)->setText(Intero_o_vuoto(t.GetLong(f)));
            break;
        case Campo_anagrafica::Data:
            static_cast<ui::DateEdit *>(c.controllo)->setDateText(t.GetDateString(f));
            break;
        case Campo_anagrafica::Elenco: {
            auto *cb = static_cast<QComboBox *>(c.controllo);
            int i = 0;
            if (c.codifica.isEmpty()) {
                i = t.GetInteger(f);
            } else {
                // The first character of the field gives the item: with codifica "ABC" a stored
                // "b" becomes "B" and selects item 1. An empty field or a character not in the
                // list selects item 0. With codifica_esatta the case must match.
                const QString v = c.codifica_esatta ? t.GetTrimString(f) : t.GetTrimString(f).toUpper();
                i = v.isEmpty() ? 0 : int(c.codifica.indexOf(v.at(0)));
                if (i < 0)
                    i = 0;
            }
            // A stored index outside the list falls back to the first item instead of leaving the
            // combo without a selection.
            cb->setCurrentIndex(i >= 0 && i < cb->count() ? i : 0);
            break;
        }
        case Campo_anagrafica::Password:
            // Masked; the clear text never leaves the edit.
            static_cast<QLineEdit *>(c.controllo)
                ->setText(Leggi_password_salvata(t.GetTrimString(f), Forma_password::Chiaro));
            break;
        }
    }
    // The code of such a table is not read from a field: it is the position of the record.
    if (m_d.tipo == Tipo_codice::Numero_record)
        m_codice->setText(QString::number(Record_corrente));
    // The code of a loaded record must not change, as it identifies the record. The lookup button
    // goes for the same reason.
    m_codice->setReadOnly(true);
    if (m_d.tipo == Tipo_codice::Numero_record)
        m_codice->setEnabled(false);
    if (BTR_CODICE)
        BTR_CODICE->setVisible(false);
    if (TB_STAMPA && m_d.stampa_solo_nuovo)
        Mostra_pulsante(TB_STAMPA, false);

    // One attempt, no wait: a record held elsewhere is shown read-only.
    bool bloccato = false;
    try {
        // A false result and a Locked error lead to the same read-only display. Other errors are
        // shown first and also leave the record read-only, since no lock is held.
        bloccato = !t.Rlock(Record_corrente);
        // The row may carry progressives a dead workstation was posting.
        if (!bloccato)
            Verifica_riga_sospesa(t, Record_corrente, Sessione_corrente().Area_1);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        bloccato = true;
    }
    if (bloccato) {
        // These flags are what stops the handlers; the buttons below just reflect them.
        Abilita_eliminazione = Abilita_salvataggio = false;
        Mostra_stato(m_d.bloccato);
    } else {
        Mostra_stato(Testo_stato(QStringLiteral(" Modifica")));
    }
    Mostra_pulsante(TB_DEL, Abilita_eliminazione);
    if (m_opz.B) {
        Mostra_pulsante(TB_CONF, true);
        TB_CONF->setEnabled(Abilita_salvataggio);
    } else {
        Mostra_pulsante(TB_CONF, Abilita_salvataggio);
    }
    if (!SB_INFO->simple() && m_d.pannello_record) {
        if (m_d.tipo == Tipo_codice::Numero_record)
            SB_INFO->setPanelText(1, QStringLiteral(" ") + t.GetTrimString(m_d.campo_nome.toStdString()));
        else
            SB_INFO->setPanelText(1, QStringLiteral(" ") + t.GetTrimString(m_d.campo_codice.toStdString()) +
                                         QStringLiteral("/") + t.GetTrimString(m_d.campo_descrizione.toStdString()));
    }
    // Called after the lock's outcome is known and while keys are still suspended, so a member can
    // fill labels and grids without marking them as changed by the user.
    Dopo_caricamento();
    keys().setSuspended(false);
    keys().clearAllChanged();
    Fuoco_caricamento()->setFocus(Qt::OtherFocusReason);
}

QWidget *TFM_ANAGRAFICA::Fuoco_caricamento() const
{
    return m_d.tipo == Tipo_codice::Numero_record ? m_primo : m_codice;
}

QWidget *TFM_ANAGRAFICA::Fuoco_senza_scelta() const
{
    return m_codice;
}

// --- field handlers ----------------------------------------------------

void TFM_ANAGRAFICA::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
}

int TFM_ANAGRAFICA::Ordine_principale() const
{
    // Tables addressed only by record number may have no index: record order.
    return m_tabella->IndexCount() > 0 ? 1 : 0;
}

// Builds the index key, padded or cut to the code's width: with width 4, "ab" becomes "AB" plus
// two spaces and "abcde" becomes "ABCD". A numeric code goes through its integer value.
QString TFM_ANAGRAFICA::Chiave_codice(const QString &codice) const
{
    if (m_d.codice_numerico)
        return Numero_con_spazi(Stringa_in_intero(codice), m_d.larghezza_codice);
    return codice.trimmed().toUpper().leftJustified(m_d.larghezza_codice, QLatin1Char(' '), true);
}

// On success the table's cursor is left on the record, which lets the callers go straight to
// Carica_variabili.
bool TFM_ANAGRAFICA::Cerca_codice_digitato(const QString &codice)
{
    Tabella &t = *m_tabella;
    t.Refresh();
    t.SetOrder(1);
    if (!t.Seek(Chiave_codice(codice)))
        return false;
    // The whole code is compared after the Seek, because the key may have been cut: with width 4 a
    // typed "abcde" looks for "ABCD" and must not be taken for that record.
    if (m_d.codice_numerico)
        return t.GetLong(m_d.campo_codice.toStdString()) == Stringa_in_intero(codice);
    return t.GetTrimString(m_d.campo_codice.toStdString()).toUpper() == codice.trimmed().toUpper();
}

// Runs the checks of the control being left, in a fixed order: the change test, dates, the code,
// tax codes, then the member's own hook. Each of the middle steps ends the handling when it
// applies.
void TFM_ANAGRAFICA::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    // True when w is the first half of a registered pair and is empty while the second half still
    // has text.
    const auto sottoconto_vuoto = [w](const std::pair<QLineEdit *, QLineEdit *> &c) {
        return c.first == w && c.first->text().trimmed().isEmpty() && !c.second->text().trimmed().isEmpty();
    };
    // With option M an unchanged control is left alone, unless it is listed in m_sempre or is the
    // empty half of a pair that is still partly filled.
    if (m_opz.M && !keys().changed(w) && std::find(m_sempre.begin(), m_sempre.end(), w) == m_sempre.end() &&
        std::none_of(m_sottoconti.begin(), m_sottoconti.end(), sottoconto_vuoto))
        return;
    // Clearing the mark stops the same text from being checked again at the next exit;
    // segno_persistente keeps it set.
    if (!m_d.segno_persistente)
        keys().clearChanged(w);
    if (auto *d = dynamic_cast<ui::DateEdit *>(w)) {
        if (!d->isEmptyDate()) {
            // Completed first and validated afterwards, so a shortened entry is judged in its full
            // form. An invalid date is emptied and the focus goes back to it. Uscita_campo is not
            // reached for date edits.
            d->setDateText(Completa_data(d->dateText()));
            if (!Controllo_data(d->dateText(), true, false)) {
                d->setDateText(ui::DateEdit::kEmpty);
                d->setFocus(Qt::OtherFocusReason);
            }
        }
        return;
    }
    // Looks a code up in new entry only; leaving the frozen code of a loaded record must not load
    // it again.
    if (w == m_codice && !Record_caricato && !m_codice->text().trimmed().isEmpty()) {
        try {
            if (m_d.tipo == Tipo_codice::Numero_record) {
                const int n = Stringa_in_intero(m_codice->text());
                Tabella &t = *m_tabella;
                t.Refresh();
                // Valid numbers run from 1 to RecCount: with 40 records, 0 and 41 both just empty
                // the code. The sign is tested before the cast to unsigned, where a negative
                // number would turn into a huge one.
                if (n <= 0 || uint32_t(n) > t.RecCount()) {
                    m_codice->clear();
                    return;
                }
                t.Go(uint32_t(n));
                // A deleted record still has its number, so it needs a test of its own.
                if (t.Eof() || t.IsDeleted()) {
                    m_codice->clear();
                    return;
                }
                Carica_variabili();
            } else {
                // Above zero the member has found and positioned the record, zero ends the search,
                // below zero the generic search takes over. A code not found loads nothing and
                // stays in the edit as that of a new record.
                const int r = m_opz.U ? Ricerca_codice(false) : -1;
                if (r > 0 || (r < 0 && Cerca_codice_digitato(m_codice->text())))
                    Carica_variabili();
            }
        } catch (const TableError &e) {
            Errore_tabella(*m_tabella, e);
        }
        return;
    }
    const QString n = w->objectName();
    // Recognised by object name, hence by the field name given to Testo. An empty tax code skips
    // this check and goes on to the member's hook.
    if ((n == QLatin1String("ED_COD_PARTIV") || n == QLatin1String("ED_COD_PAR_IV") ||
         n == QLatin1String("ED_COD_FISCAL")) &&
        !static_cast<QLineEdit *>(w)->text().trimmed().isEmpty()) {
        Uscita_codice_fiscale(static_cast<QLineEdit *>(w));
        return;
    }
    Uscita_campo(w);
}

// A warning only: the text stays and the focus moves on.
void TFM_ANAGRAFICA::Uscita_codice_fiscale(QLineEdit *w)
{
    Controllo_piva_cf(w->text().trimmed(), true);
}

// True means that the key has been used up. The member's Tasto comes first and can so replace any
// key below, inside grids as well.
bool TFM_ANAGRAFICA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (Tasto(w, e))
        return true;
    // Grids keep their own keys, except F10 and Insert: taken here, so that
    // F10 does not reach the save button's key from inside a grid.
    if (qobject_cast<QAbstractItemView *>(w))
        return !(e->modifiers() & ~Qt::KeypadModifier) && Tasto_ignorato_griglia(e->key());
    // Function keys with Shift, Ctrl or Alt are not taken; the keypad flag alone does not count as
    // a modifier.
    if (e->modifiers() & ~(Qt::KeypadModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_F3:
        if (Pulsante_visibile(TB_DEL))
            TB_DELClick();
        // Consumed even when the button is hidden, so F3 does not travel further.
        return true;
    case Qt::Key_F4:
        TB_PULIZIAClick();
        return true;
    case Qt::Key_F5:
        TB_PREVClick();
        return true;
    case Qt::Key_F6:
        // In new entry there is no current record to step from, so F6 opens the code list unless
        // option F asks for browsing.
        if (Record_caricato || m_opz.F)
            TB_NEXTClick();
        else
            BTR_CODICEClick();
        return true;
    case Qt::Key_F10:
        TB_CONFClick();
        return true;
    default:
        return false;
    }
}

// --- browsing ----------------------------------------------------------

void TFM_ANAGRAFICA::TB_PREVClick()
{
    Naviga(-1);
}

void TFM_ANAGRAFICA::TB_NEXTClick()
{
    Naviga(1);
}

// From the shown record (or, in new entry, from the last / first one) to the
// neighbour in the current order, wrapping at both ends.
void TFM_ANAGRAFICA::Naviga(int verso)
{
    if (!Record_caricato && m_d.lista_in_inserimento) {
        BTR_CODICEClick();
        return;
    }
    Tabella &t = *m_tabella;
    try {
        t.Refresh();
        // Other operations may have moved the table's cursor; the step has to start from the
        // record on screen.
        if (m_opz.N && Record_corrente > 0)
            t.Go(Record_corrente);
        if (Record_caricato) {
            // The shown record is released before the cursor leaves it, so other workstations can
            // take it.
            t.Unlock(0);
            t.Skip(verso);
        } else if (verso < 0) {
            t.GoBottom();
        } else {
            t.GoTop();
        }
        // Going back from the first record wraps to the last one.
        if (verso < 0 && t.Bof())
            t.GoBottom();
        // Going forward from the last record wraps to the first: of 3 records, F6 on the third
        // ends past the end and GoTop shows the first.
        if (t.Eof())
            verso < 0 ? t.GoBottom() : t.GoTop();
        // Still past the end after the wrap means there is no record to show.
        if (t.Eof()) {
            if (!m_d.vuoto.isEmpty()) // banks: nothing is said
                Mostra_messaggio(m_d.vuoto);
            Archivio_vuoto_navigato();
            return;
        }
        Carica_navigato();
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
}

// --- saving ------------------------------------------------------------

bool TFM_ANAGRAFICA::Controlli_salvataggio(bool nuovo)
{
    // Record-number windows have no code to check, as theirs is assigned when the record is added.
    if (m_d.tipo == Tipo_codice::Digitato) {
        const QString c = m_codice->text();
        // A numeric code must be above zero, so letters that convert to 0 are refused like an
        // empty code.
        if (c.trimmed().isEmpty() || (m_d.codice_numerico && Stringa_in_intero(c) <= 0)) {
            // A code that stands on a page brings its page forward.
            if (m_pagine)
                for (int i = 0; i < m_pagine->count(); ++i)
                    if (m_pagine->widget(i)->isAncestorOf(m_codice))
                        m_pagine->setCurrentIndex(i);
            Mostra_messaggio(m_d.senza_codice);
            m_codice->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (m_d.spazi_iniziali && c.startsWith(QLatin1Char(' '))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il codice non può contenere spazi all'inizio"));
            m_codice->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    (void)nuovo;
    // An empty senza_nome in the description turns the check of the first control off.
    if (!m_d.senza_nome.isEmpty()) {
        auto *primo = static_cast<QLineEdit *>(m_primo);
        if (primo->text().trimmed().isEmpty()) {
            // The first control is taken to stand on the first page, which must be in front for
            // the focus to be seen.
            if (m_pagine)
                m_pagine->setCurrentIndex(0);
            Mostra_messaggio(m_d.senza_nome);
            primo->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void TFM_ANAGRAFICA::Scrivi_campi(bool nuovo)
{
    // Expects the cursor on the record to write. Salva_record calls it between positioning or
    // appending and the Commit, and handles any TableError.
    Tabella &t = *m_tabella;
    for (const Campo_anagrafica &c : m_campi) {
        // Skips the typed code, which Salva_record writes itself, and the fields that are set only
        // when the record is created.
        if (!c.scrivi || (c.solo_nuovo && !nuovo))
            continue;
        const std::string f = c.campo.toStdString();
        if (t.FieldNum(f) <= 0)
            continue;
        switch (c.tipo) {
        case Campo_anagrafica::Testo: {
            QString v = static_cast<QLineEdit *>(c.controllo)->text();
            // Spaces around the text are kept unless the control was marked with taglia.
            if (c.taglia)
                v = v.trimmed();
            t.Replace(f, R_CHAR, v);
            break;
        }
        case Campo_anagrafica::Numero:
            t.Replace(f, R_DOUBLE, Stringa_in_numero(static_cast<QLineEdit *>(c.controllo)->text()));
            break;
        case Campo_anagrafica::Intero:
            t.Replace(f, R_INTEGER, double(Stringa_in_intero(static_cast<QLineEdit *>(c.controllo)->text())));
            break;
        case Campo_anagrafica::Data:
            t.Replace(f, R_DATESTR, static_cast<ui::DateEdit *>(c.controllo)->dateText());
            break;
        case Campo_anagrafica::Elenco: {
            // No selection is -1 and is stored as 0 or as an empty text. A space in the codifica
            // is also stored empty and comes back as item 0: with " SN", item 0 writes nothing and
            // item 1 writes "S".
            const int i = static_cast<QComboBox *>(c.controllo)->currentIndex();
            if (c.codifica.isEmpty())
                t.Replace(f, R_INTEGER, double(i < 0 ? 0 : i));
            else
                t.Replace(f, R_CHAR, i >= 0 && i < c.codifica.size() ? QString(c.codifica.at(i)).trimmed() : QString());
            break;
        }
        case Campo_anagrafica::Password: {
            const QString chiaro = static_cast<QLineEdit *>(c.controllo)->text();
            // An empty password is stored as empty, not as the encoded form of an empty text.
            t.Replace(f, R_CHAR, chiaro.isEmpty() ? QString() : Cifra_password_salvata(chiaro));
            break;
        }
        }
    }
}

// Adds or rewrites the main record and commits it. False means that nothing should be kept; with
// an open registration the caller then undoes the append as well. Record_corrente already points
// to the new record when the later hooks run.
bool TFM_ANAGRAFICA::Salva_record(bool nuovo)
{
    Tabella &t = *m_tabella;
    const bool digitato = m_d.tipo == Tipo_codice::Digitato;
    bool semaforo = false;
    bool nuovo_record = false;
    try {
        t.Refresh();
        // Aggiungi_record lets a member supply the new record: above zero it has added one and
        // left the cursor there, zero stops the save, below zero the generic append follows.
        const int proprio = nuovo ? Aggiungi_record() : -1;
        if (proprio == 0)
            return false;
        if (nuovo && digitato && proprio < 0) {
            // The duplicate check again, under the code guard: another
            // workstation may have added the code since the first check.
            if (!Blocca_record(t, kSemaforo_codici, m_d.titolo))
                return false;
            // Remembered so that both the normal end and the error path release the guard exactly
            // when it was taken.
            semaforo = true;
            if (Cerca_codice_digitato(m_codice->text())) {
                t.Unlock(kSemaforo_codici);
                Mostra_messaggio(m_d.duplicato);
                m_codice->setFocus(Qt::OtherFocusReason);
                return false;
            }
        }
        if (proprio > 0) {
            nuovo_record = true;
            Record_corrente = t.RecNo();
        } else if (nuovo) {
            // Inside a registration the append goes through it, so that an undo knows about the
            // new record.
            if (m_reg_scheda)
                m_reg_scheda->Accoda(t);
            else
                t.AppendBlank();
            nuovo_record = true;
            Record_corrente = t.RecNo();
            // Written here and not by Scrivi_campi, because its entry has scrivi off. Text is
            // stored trimmed and in capitals, the form in which Cerca_codice_digitato compares it.
            if (digitato) {
                if (m_d.codice_numerico)
                    t.Replace(m_d.campo_codice.toStdString(), R_LONG, double(Stringa_in_intero(m_codice->text())));
                else
                    t.Replace(m_d.campo_codice.toStdString(), R_CHAR, m_codice->text().trimmed().toUpper());
            }
        } else {
            // The registration has to be told before the first field changes, while the record
            // still holds its old content.
            t.Go(Record_corrente);
            if (m_reg_scheda)
                m_reg_scheda->Prima_di_modificare(t);
        }
        Scrivi_campi(nuovo);
        Scrivi_altri_campi(nuovo);
        // Possible only now: the number of a new record is not known before the append.
        if (m_d.tipo == Tipo_codice::Numero_record && m_d.codice_in_record)
            Scrivi_codice_record(t);
        // Committed before the guard is released, so the next workstation to take the guard finds
        // the new code in its duplicate check.
        t.Commit();
        if (semaforo)
            t.Unlock(kSemaforo_codici);
        semaforo = false;
    } catch (const TableError &e) {
        // Nothing of the refused save is written by the Unlock.
        t.Discard();
        if (semaforo)
            t.Unlock(kSemaforo_codici);
        Errore_tabella(t, e);
        return false;
    }
    (void)nuovo_record;
    return true;
}

// The bracket of a save or a deletion that writes side rows. An earlier one
// whose undo could not reach the disk left its journal: it is undone first,
// through this window's tables, which hold the shown record's lock and the
// side tables' locks (tables of its own would wait for them for ever).
void TFM_ANAGRAFICA::Recupera_scheda()
{
    std::vector<Tabella *> proprie{m_tabella.get()};
    for (const auto &l : m_laterali)
        proprie.push_back(l.get());
    Recupera_registrazioni_interrotte(Sessione_corrente().Area_1, proprie);
}

bool TFM_ANAGRAFICA::Apri_registrazione_scheda()
{
    // Earlier interrupted work is undone before a new registration begins on the same tables.
    Recupera_scheda();
    m_reg_scheda = std::make_unique<Registrazione>();
    const QString codice = m_codice ? m_codice->text().trimmed() : QString();
    // The label joins title and code: " Gestione Truccatori" with code "AB" gives "Gestione
    // Truccatori AB". With no code the outer trim leaves the title alone.
    if (m_reg_scheda->Inizia((m_d.titolo.trimmed() + QLatin1Char(' ') + codice).trimmed(), Sessione_corrente().Area_1))
        return true;
    // A null pointer means that no registration is open; the write steps test it to choose between
    // a plain and a registered write.
    m_reg_scheda.reset();
    return false;
}

// The writes of a save: the members' hooks around the record, inside the
// bracket when the member writes side rows. What a disk or another
// workstation can cause is shown here and ends the save as failed, with
// everything of the bracket undone; nothing goes past the save button.
bool TFM_ANAGRAFICA::Termina_registrazione_scheda(bool ok)
{
    // Without a registration the result passes through unchanged. A Termina that fails turns
    // success into failure, and whatever is still active is then undone.
    if (m_reg_scheda) {
        if (ok)
            ok = m_reg_scheda->Termina();
        if (!ok && m_reg_scheda->Attiva())
            m_reg_scheda->Annulla(false);
    }
    return ok;
}

// For the paths where an exception cut the work short; harmless when no registration is open or it
// has already ended.
void TFM_ANAGRAFICA::Annulla_registrazione_scheda()
{
    if (m_reg_scheda && m_reg_scheda->Attiva())
        m_reg_scheda->Annulla(false);
}

bool TFM_ANAGRAFICA::Scrivi_con_registrazione(bool nuovo)
{
    // Both are taken before the write, because Salva_record moves Record_corrente to the new
    // record.
    const bool nuovo_prima = !Record_caricato;
    const uint32_t record_prima = Record_corrente;
    bool ok = false, rifiutata = false;
    try {
        if (Salvataggio_con_righe() && !Apri_registrazione_scheda())
            return false; // the journal's message was shown; a retry may cure it
        rifiutata = !Prima_della_scrittura(nuovo);
        // The short circuit keeps the order: no record is written after a refusal, and
        // Dopo_la_scrittura runs only if the record went in.
        ok = !rifiutata && Salva_record(nuovo) && Dopo_la_scrittura(nuovo);
        ok = Termina_registrazione_scheda(ok);
    } catch (const TableError &e) {
        Errore_tabella(*m_tabella, e);
        Annulla_registrazione_scheda();
        ok = false;
    }
    // Dropped before Fine_scrittura, so the member's closing work runs outside the registration.
    m_reg_scheda.reset();
    if (!ok && nuovo_prima) {
        // The undone record is no longer the shown one, and its lock goes:
        // an undo the disk refused is finished by the next save's recovery,
        // which must be able to take it.
        Record_corrente = record_prima;
        try {
            m_tabella->Unlock(0);
        } catch (const TableError &e) {
            Errore_tabella(*m_tabella, e);
        }
    }
    try {
        // Reached by successful, refused and failed writes alike, once the registration has ended.
        // This is where a member lets go of what it holds for the save.
        Fine_scrittura();
    } catch (const TableError &e) {
        Errore_tabella(*m_tabella, e);
        ok = false;
    }
    if (rifiutata)
        Rifiuto_mostrato = true; // the member said why
    return ok;
}

// Saves the shown card: checks, a first duplicate search, the write, then Dopo_salvataggio. True
// means the write succeeded; after a failure the typed values stay on screen for another attempt.
bool TFM_ANAGRAFICA::TB_CONFClick()
{
    // F10 and Salva_e_mantieni call this without a click on the button, so its state has to be
    // tested here.
    if (!Pulsante_visibile(TB_CONF) || !TB_CONF->isEnabled() || !Abilita_salvataggio)
        return false;
    const bool nuovo = !Record_caricato;
    // The checks read the tables as an earlier failed save leaves them
    // once undone (its code is free again).
    if (Salvataggio_con_righe())
        Recupera_scheda();
    if (!Controlli_salvataggio(nuovo))
        return false;
    // A first search without a lock, to warn before any writing starts. Salva_record repeats it
    // under the guard, where the answer is binding.
    if (nuovo && m_d.tipo == Tipo_codice::Digitato) {
        bool doppio = false;
        try {
            const int r = m_opz.U ? Ricerca_codice(false) : -1;
            doppio = r > 0 || (r < 0 && Cerca_codice_digitato(m_codice->text()));
        } catch (const TableError &e) {
            Errore_tabella(*m_tabella, e);
            return false;
        }
        if (doppio) {
            Mostra_messaggio(m_d.duplicato);
            if (m_d.fuoco_duplicato)
                m_codice->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    ui::BusyCursor clessidra;
    // Taken before the saving message replaces it.
    const QString stato = m_stato;
    // The other panels' texts, put back by a save that stops.
    QStringList pannelli;
    for (int i = 1; i < SB_INFO->panelCount(); ++i)
        pannelli << SB_INFO->panelText(i);
    if (!m_d.salvataggio.isEmpty())
        Mostra_stato(m_d.salvataggio);
    // Reset for this attempt. The write sets it when the member refused and gave its own reason,
    // which suppresses the general message below.
    Rifiuto_mostrato = false;
    const bool ok = Scrivi_con_registrazione(nuovo);
    if (!ok) {
        Mostra_stato(stato);
        // The list starts with panel 1, so panel i is found at index i - 1.
        for (int i = 1; i <= int(pannelli.size()); ++i)
            SB_INFO->setPanelText(i, pannelli[i - 1]);
        if (!Rifiuto_mostrato)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSalvataggio non completato. Riprovare."));
        Rifiuto_mostrato = false;
        return false;
    }
    Dopo_salvataggio();
    return true;
}

// Saves and then puts the values of the named controls back, so that the next entry can start from
// them. Combos are kept by index, edits and labels by text; names that match no such control are
// skipped.
bool TFM_ANAGRAFICA::Salva_e_mantieni(const QStringList &controlli)
{
    std::vector<std::pair<QWidget *, QString>> valori;
    for (const QString &n : controlli) {
        QWidget *w = findChild<QWidget *>(n);
        if (auto *c = qobject_cast<QComboBox *>(w))
            valori.push_back({w, QString::number(c->currentIndex())});
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            valori.push_back({w, e->text()});
        else if (auto *l = qobject_cast<QLabel *>(w))
            valori.push_back({w, l->text()});
    }
    // A failed save returns before anything is put back, as the card still shows what was typed.
    if (!TB_CONFClick())
        return false;
    // The values put back must not count as typed by the user.
    keys().setSuspended(true);
    for (const auto &[w, v] : valori) {
        if (auto *c = qobject_cast<QComboBox *>(w))
            c->setCurrentIndex(v.toInt());
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(v);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(v);
    }
    keys().setSuspended(false);
    keys().clearAllChanged();
    return true;
}

// --- deleting ----------------------------------------------------------

bool TFM_ANAGRAFICA::TB_DELClick()
{
    // All four conditions are needed because F3 calls this directly; a record locked elsewhere has
    // Abilita_eliminazione off.
    if (!Pulsante_visibile(TB_DEL) || !Record_caricato || !Abilita_eliminazione || Record_corrente == 0)
        return false;
    const auto domanda = [this] {
        return Chiedi_conferma(m_d.elimina, m_d.titolo_elimina,
                               ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES;
    };
    // The description decides whether the user is asked before or after the member's check. Either
    // way both must agree before the table is touched.
    if (!m_d.verifica_prima_della_domanda && !domanda())
        return false;
    // A refusal puts back the status a member's checks may have changed.
    const QString stato = m_stato;
    if (!Eliminazione_ammessa()) {
        if (Record_caricato && m_stato != stato)
            Mostra_stato(stato);
        return false;
    }
    if (m_d.verifica_prima_della_domanda && !domanda())
        return false;
    ui::BusyCursor clessidra;
    Tabella &t = *m_tabella;
    // With side rows the record and its rows go together or not at all.
    bool ok = false;
    try {
        // Fine_scrittura is called here too, since Eliminazione_ammessa may already have taken
        // what it releases.
        if (Eliminazione_con_righe() && !Apri_registrazione_scheda()) {
            Fine_scrittura();
            return false;
        }
        t.Refresh();
        t.Go(Record_corrente);
        // Told ahead of the change, so that the undo can bring the old record back.
        if (m_reg_scheda)
            m_reg_scheda->Prima_di_modificare(t);
        if (m_d.tipo == Tipo_codice::Numero_record && !m_d.elimina_con_segno) {
            // Tombstone: the record keeps its number, so no other code moves.
            Azzera_record(t, Record_corrente, m_d.svuota_in_eliminazione ? 1 : 2, 0);
            // Placed again on the record before the fields are written, in case the blanking moved
            // the cursor.
            t.Go(Record_corrente);
            // Unless the record is to be left blank, a dot in the name field marks the freed
            // number.
            if (!m_d.svuota_in_eliminazione)
                t.Replace(m_d.campo_nome.toStdString(), R_CHAR, QStringLiteral("."));
            // Puts the record number back in CODICE for tables that must keep it in a deleted
            // record as well.
            if (m_d.codice_in_record && m_d.codice_in_eliminazione)
                t.Replace("CODICE", R_INTEGER, double(Record_corrente));
            t.Commit();
        } else {
            t.Delete();
            t.Commit();
        }
    } catch (const TableError &e) {
        // The main record could not be removed: the registration is undone, the member releases
        // its locks, and the card stays as it was with the record still loaded.
        Errore_tabella(t, e);
        Annulla_registrazione_scheda();
        m_reg_scheda.reset();
        try {
            Fine_scrittura();
        } catch (const TableError &f) {
            Errore_tabella(t, f);
        }
        return false;
    }
    try {
        // The member removes its side rows while the registration is open. A false result here
        // makes Termina_registrazione_scheda undo the main record too.
        ok = Dopo_eliminazione();
        ok = Termina_registrazione_scheda(ok);
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        Annulla_registrazione_scheda();
        ok = false;
    }
    m_reg_scheda.reset();
    // The side tables' locks go once the bracket has ended (its undo
    // included).
    if (Eliminazione_con_righe())
        try {
            Fine_scrittura();
        } catch (const TableError &e) {
            Errore_tabella(t, e);
        }
    if (!ok)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nEliminazione non completata. Riprovare."));
    // Back to new entry on success and on failure of this last step, so the card does not go on
    // showing a record whose state has changed.
    Azzera_variabili();
    return ok;
}

// --- lookups and print ---------------------------------------------------

void TFM_ANAGRAFICA::BTR_CODICEClick()
{
    // The member's own list comes first: above zero it has placed the cursor on the choice, zero
    // means that nothing was chosen, below zero the generic list opens.
    if (m_opz.U) {
        const int r = Ricerca_codice(true);
        if (r > 0) {
            Carica_variabili();
            return;
        }
        if (r == 0) {
            Fuoco_senza_scelta()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    Tabella &t = *m_tabella;
    bool scelto = false;
    try {
        t.Refresh();
        t.SetOrder(Ordine_principale());
        // The list opens on the typed code when Seek finds it, otherwise at the top. Record-number
        // windows start at the top in any case.
        if (m_d.tipo == Tipo_codice::Digitato) {
            t.SetSoftSeek(true);
            t.Seek(m_codice->text().trimmed().toUpper());
            if (!t.Found())
                t.GoTop();
            t.SetSoftSeek(false);
        } else {
            t.GoTop();
        }
        scelto = Apri_lista(t, Lista_di(m_d.titolo_lista, m_d.lista));
        // The choice is the record on which the list left the cursor, so a position past the end
        // or on a deleted record does not count as one.
        if (scelto && t.Eof())
            scelto = false;
        if (scelto && t.IsDeleted())
            scelto = false;
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        scelto = false;
    }
    if (scelto) {
        Carica_variabili();
        return;
    }
    (m_d.tipo == Tipo_codice::Numero_record ? m_primo : m_codice)->setFocus(Qt::OtherFocusReason);
}

void TFM_ANAGRAFICA::TB_STAMPAClick()
{
    if (!TB_STAMPA || !Pulsante_visibile(TB_STAMPA))
        return;
    Richiesta_lista_codici r;
    r.titolo = m_d.titolo_stampa;
    r.sottotitolo = m_d.sottotitolo_stampa;
    r.tabella = m_tabella.get();
    r.margine_alto = m_d.margine_alto;
    r.margine_basso = m_d.margine_basso;
    r.margine_sinistro = m_d.margine_sinistro;
    r.margine_destro = m_d.margine_destro;
    if (m_d.margini_programma)
        Margini_programma(r);
    for (const Colonna_elenco &c : m_d.stampa)
        r.colonne.push_back({c.titolo, c.campo, double(c.larghezza)});
    // Printing moves the cursor of the main table, so its position is kept to be put back
    // afterwards.
    const uint32_t record = m_tabella->RecNo();
    QString errore;
    bool righe = false;
    try {
        // True means that the member supplied the rows itself, and an empty set is then reported
        // as an empty archive. Otherwise the print reads the table.
        righe = Righe_stampa(r.righe);
    } catch (const TableError &e) {
        Errore_tabella(*m_tabella, e);
        return;
    }
    if (righe && r.righe.empty())
        Mostra_messaggio(m_d.vuoto);
    else if (!Stampa_lista_codici(r, &errore))
        Mostra_messaggio(errore);
    try {
        m_tabella->Imposta_modo_veloce(true);
        // The shown record takes precedence. In new entry the earlier position is used, provided
        // it still lies within the table.
        if (Record_corrente > 0)
            m_tabella->Go(Record_corrente);
        else if (record > 0 && record <= m_tabella->RecCount())
            m_tabella->Go(record);
    } catch (const TableError &e) {
        Errore_tabella(*m_tabella, e);
    }
    if (m_d.azzera_dopo_stampa)
        Azzera_variabili();
}

// --- side codes ----------------------------------------------------------

bool TFM_ANAGRAFICA::Descrizione_laterale(const QString &tabella, QLineEdit *codice, int larghezza,
                                          const QString &campo_desc, ui::DescLabel *etichetta, bool apri_lista,
                                          const QString &titolo_lista, const std::vector<Colonna_elenco> &colonne)
{
    // True for an empty code or one that was found, with the label set to match. The code is
    // optional here; a member that requires one has to check that itself.
    const QString c = codice->text().trimmed().toUpper();
    if (c.isEmpty()) {
        etichetta->clear();
        return true;
    }
    Tabella *t = Tabella_laterale(tabella);
    if (!t)
        return false;
    try {
        t->Refresh();
        t->SetOrder(1);
        // The key is padded to the index width, then the whole field is compared: with width 2,
        // "A" seeks "A" plus a space and is accepted only if the record's code is exactly "A". The
        // field is that of the first list column, or CODICE when there are no columns.
        if (t->Seek(c.leftJustified(larghezza, QLatin1Char(' '), true)) &&
            t->GetTrimString(colonne.empty() ? "CODICE" : colonne.front().campo.toStdString()).toUpper() == c) {
            etichetta->setText(t->GetTrimString(campo_desc.toStdString()));
            return true;
        }
    } catch (const TableError &e) {
        Errore_tabella(*t, e);
        return false;
    }
    // An unknown code loses its old description before the list opens, so that no label of another
    // code remains.
    etichetta->clear();
    if (apri_lista)
        return Lista_laterale(tabella, codice, colonne.empty() ? QStringLiteral("CODICE") : colonne.front().campo,
                              campo_desc, etichetta, titolo_lista, colonne);
    return false;
}

bool TFM_ANAGRAFICA::Lista_laterale(const QString &tabella, QLineEdit *codice, const QString &campo_codice,
                                    const QString &campo_desc, ui::DescLabel *etichetta, const QString &titolo_lista,
                                    const std::vector<Colonna_elenco> &colonne)
{
    Tabella *t = Tabella_laterale(tabella);
    if (!t)
        return false;
    bool scelto = false;
    try {
        // Soft seek is on just for placing the list, and is switched off again before it opens.
        t->SetSoftSeek(true);
        t->Refresh();
        t->SetOrder(1);
        t->Seek(codice->text().trimmed().toUpper());
        if (!t->Found())
            t->GoTop();
        t->SetSoftSeek(false);
        scelto = Apri_lista(*t, Lista_di(titolo_lista, colonne)) && !t->Eof();
        if (scelto) {
            codice->setText(t->GetTrimString(campo_codice.toStdString()).toUpper());
            etichetta->setText(t->GetTrimString(campo_desc.toStdString()));
        }
    } catch (const TableError &e) {
        // An error may have come before the normal switch-off; left on, it would affect later
        // searches in this table.
        t->SetSoftSeek(false);
        Errore_tabella(*t, e);
    }
    // Leaving the list without a choice empties the code as well, so an unknown code does not stay
    // in the card.
    if (!scelto) {
        codice->clear();
        etichetta->clear();
    }
    // The text was set by the program, so its exit must not start another check.
    keys().clearChanged(codice);
    codice->setFocus(Qt::OtherFocusReason);
    return scelto;
}

// --- ledger accounts -----------------------------------------------------

bool TFM_ANAGRAFICA::Conto_laterale(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, bool apri_lista,
                                    bool solo_sottoconti)
{
    // Both halves empty is a valid state, and half an account is not.
    if (mmcc->text().trimmed().isEmpty() && ssss->text().trimmed().isEmpty()) {
        etichetta->clear();
        return true;
    }
    Tabella *p = Tabella_laterale(QStringLiteral("PIACON"));
    if (!p)
        return false;
    const int m = Stringa_in_intero(mmcc->text());
    const int c = Stringa_in_intero(ssss->text());
    try {
        p->Refresh();
        p->SetOrder(1);
        // The key joins the two numbers, each 4 wide. With solo_sottoconti both must be above
        // zero, so a bare main account counts as not found.
        if ((!solo_sottoconti || (m > 0 && c > 0)) && p->Seek(Numero_con_spazi(m, 4) + Numero_con_spazi(c, 4))) {
            etichetta->setText(p->GetTrimString("PC_DESCRIZ"));
            return true;
        }
    } catch (const TableError &e) {
        Errore_tabella(*p, e);
        return false;
    }
    etichetta->clear();
    if (apri_lista)
        return Lista_conti(mmcc, ssss, etichetta, solo_sottoconti);
    return false;
}

bool TFM_ANAGRAFICA::Lista_conti(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, bool solo_sottoconti,
                                 const QString &titolo)
{
    Tabella *p = Tabella_laterale(QStringLiteral("PIACON"));
    if (!p)
        return false;
    bool scelto = false;
    try {
        scelto = Scegli_conto_piano(*p, Stringa_in_intero(mmcc->text()), Stringa_in_intero(ssss->text()), titolo,
                                    solo_sottoconti, m_d.solo_sottoconti);
    } catch (const TableError &e) {
        // An error can leave soft seek on in the accounts table, so it is switched off here.
        p->SetSoftSeek(false);
        Errore_tabella(*p, e);
        scelto = false;
    }
    // A null table tells the helper that nothing was chosen: it empties the three controls and
    // returns to the first half.
    Mostra_conto_scelto(mmcc, ssss, etichetta, scelto ? p : nullptr, "PC_MMCC", "PC_SSSS", "PC_DESCRIZ");
    return scelto;
}

bool TFM_ANAGRAFICA::Lista_codici_piano(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta)
{
    Codice_contabile_scelto scelta{.piacon = Tabella_laterale(QStringLiteral("PIACON")),
                                   .mmcc = Stringa_in_intero(mmcc->text()),
                                   .ssss = Stringa_in_intero(ssss->text()),
                                   .ordine = 1,
                                   .tipo = QStringLiteral("P")};
    // The request carries the typed pair in and the chosen pair out, so it must stay alive until
    // the texts have been set.
    const int r = Apri_lista_codici_contabili(scelta);
    mmcc->setText(r > 0 ? Intero_o_vuoto(scelta.mmcc) : QString());
    ssss->setText(r > 0 ? Intero_o_vuoto(scelta.ssss) : QString());
    etichetta->setText(r > 0 ? scelta.nome : QString());
    (r > 0 ? ssss : mmcc)->setFocus(Qt::OtherFocusReason);
    keys().clearChanged(mmcc);
    keys().clearChanged(ssss);
    return r > 0;
}

// --- suppliers ---------------------------------------------------------------

bool TFM_ANAGRAFICA::Fornitore_laterale(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, bool apri_lista)
{
    const int m = Stringa_in_intero(mmcc->text());
    const int c = Stringa_in_intero(ssss->text());
    // Tested on the numbers, not the text: a typed 0 in both halves counts as empty and is
    // accepted.
    if (m <= 0 && c <= 0) {
        etichetta->clear();
        return true;
    }
    Tabella *f = Tabella_laterale(QStringLiteral("FORNITOR"));
    if (!f)
        return false;
    try {
        f->Refresh();
        f->SetOrder(1);
        // The fields are compared again after the Seek, so only a record with exactly this pair
        // gives its name to the label.
        if (f->Seek(Numero_con_spazi(m, 4) + Numero_con_spazi(c, 4)) && f->GetLong("MMCC") == m &&
            f->GetLong("SSSS") == c) {
            etichetta->setText(f->GetTrimString("RAG_SOC"));
            return true;
        }
    } catch (const TableError &e) {
        Errore_tabella(*f, e);
        return false;
    }
    etichetta->clear();
    return apri_lista && Lista_fornitori(mmcc, ssss, etichetta);
}

bool TFM_ANAGRAFICA::Lista_fornitori(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta)
{
    Tabella *f = Tabella_laterale(QStringLiteral("FORNITOR"));
    if (!f)
        return false;
    const int r = Apri_lista_fornitori(*f, {}, Stringa_in_intero(mmcc->text()), 1, Stringa_in_intero(ssss->text()));
    const bool scelto = r > 0 && f->GetLong("MMCC") > 0 && f->GetLong("SSSS") > 0;
    Mostra_conto_scelto(mmcc, ssss, etichetta, scelto ? f : nullptr, "MMCC", "SSSS", "RAG_SOC");
    return r > 0;
}

// Shows the account on which t stands, or empties everything when t is null. The focus goes to the
// second half after a choice and to the first half otherwise.
void TFM_ANAGRAFICA::Mostra_conto_scelto(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, const Tabella *t,
                                         const char *campo_mmcc, const char *campo_ssss, const char *campo_desc)
{
    if (t) {
        mmcc->setText(Intero_o_vuoto(t->GetLong(campo_mmcc)));
        ssss->setText(Intero_o_vuoto(t->GetLong(campo_ssss)));
        etichetta->setText(t->GetTrimString(campo_desc));
        ssss->setFocus(Qt::OtherFocusReason);
    } else {
        mmcc->clear();
        ssss->clear();
        etichetta->clear();
        mmcc->setFocus(Qt::OtherFocusReason);
    }
    keys().clearChanged(mmcc);
    keys().clearChanged(ssss);
}

// --- VAT codes -------------------------------------------------------------

double TFM_ANAGRAFICA::Aliquota_laterale(QLineEdit *codice, ui::DescLabel *etichetta)
{
    // Returns the rate of the typed VAT code and shows its description. Zero stands for a missing
    // table, an empty or unknown code, and also for a code whose rate is zero; the label changes
    // only when the code is found.
    Tabella *iva = Tabella_laterale(QStringLiteral("TAB_IVA"));
    Codice_cercato cercato{.codice = codice->text(), .tabella = iva};
    if (!iva || codice->text().trimmed().isEmpty() || Cerca_codice_iva(cercato) <= 0)
        return 0;
    etichetta->setText(cercato.descrizione);
    // Relies on the search having left the VAT table on the code found.
    return iva->GetDouble("ALIQUOTA");
}

// Reads both prices, lets Calcola_coppia_prezzi settle the pair and shows it with two decimals.
// The caller's p keeps the values as computed, not the rounded texts.
void TFM_ANAGRAFICA::Prezzi_laterali(int tipo, double aliquota, QLineEdit *netto, QLineEdit *lordo, Coppia_prezzi &p)
{
    p.netto = Stringa_in_numero(netto->text());
    p.lordo = Stringa_in_numero(lordo->text());
    Calcola_coppia_prezzi(tipo, aliquota, p);
    netto->setText(Arrotonda_testo(2, p.netto));
    lordo->setText(Arrotonda_testo(2, p.lordo));
}

bool TFM_ANAGRAFICA::Iva_obbligatoria()
{
    Tabella *mag = Tabella_laterale(QStringLiteral("TAB_MAG"));
    if (!mag)
        return false;
    try {
        mag->Refresh();
        mag->GoTop();
        // The setting is read from the first record of TAB_MAG. "SE" may stand anywhere in the
        // text and in any case; a missing table, field or record counts as no.
        return !mag->Eof() && mag->FieldNum("T_SCONTRI") > 0 &&
               mag->GetTrimString("T_SCONTRI").toUpper().contains(QLatin1String("SE"));
    } catch (const TableError &e) {
        Errore_tabella(*mag, e);
        return false;
    }
}

// Closes every way of changing the rows: cells refuse editing, marking is removed, rows cannot be
// deleted. insertRow becomes a function that does nothing, so it can still be called.
void TFM_ANAGRAFICA::Griglia_sola_lettura(ui::WorkGrid *g)
{
    g->canEdit = [](uint32_t, const QString &) { return false; };
    g->markField.clear();
    g->removable = false;
    g->insertRow = [] {};
}

// Checks a VAT code and, when it is unknown, lets the user choose from the list. Without a list an
// empty code just clears the label.
void TFM_ANAGRAFICA::Codice_iva_laterale(QLineEdit *codice, ui::DescLabel *etichetta, const QString &filtro,
                                         const QString &filtro_sql, bool apri_lista, bool esenzione)
{
    if (codice->text().trimmed().isEmpty() && !apri_lista) {
        etichetta->clear();
        return;
    }
    Codice_cercato cercato{.codice = codice->text(),
                           .lista = apri_lista,
                           .tabella = Tabella_laterale(QStringLiteral("TAB_IVA")),
                           .filtro_xbase = filtro,
                           .filtro_sql = filtro_sql,
                           .controlla_prima = true,
                           .esenzione = esenzione};
    if (Cerca_codice_iva(cercato) > 0) {
        codice->setText(cercato.codice_trovato);
        etichetta->setText(cercato.descrizione);
    } else if (apri_lista) {
        codice->clear();
        etichetta->clear();
    } else {
        // Calls itself once at most: with apri_lista true the second call ends in one of the
        // branches above, and a list left without a choice empties code and label.
        Codice_iva_laterale(codice, etichetta, filtro, filtro_sql, true, esenzione);
    }
}

} // namespace vorn
