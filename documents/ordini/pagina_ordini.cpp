/*
 * Lets a document take lines from a customer or supplier order. Scegli_ordine narrows the party's
 * orders, locks the chosen header and fills a work buffer shown in the grid, where the user ticks
 * lines, changes quantities or marks residuals to drop. F9 passes the ticked rows to the document
 * and removes the marked residuals, after which Fine empties the buffer; Esc ends without taking
 * anything. m_ordine holds the record of the order in hand, and at zero the commands do nothing.
 * The host supplies document, state and texts through m_legami, where some callbacks are optional.
 */
#include "documents/ordini/pagina_ordini.h"

#include "documents/comune/griglia_righe.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/registrazioni/righe_prelievo.h"
#include "platform/table/expr.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace vorn {

namespace {

QString euro(double v)
{
    const QString t = Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2});
    // An empty result is returned as it is, so no euro sign stands alone.
    return t.isEmpty() ? t : QStringLiteral("€ ") + t;
}

const QString Uscire = QStringLiteral("ATTENZIONE !\n\nUscire dall'operazione di inserimento.");
} // namespace

// The page's own buffer, used when the host supplies none. The name is kept apart because sorting
// the buffer needs it too.
struct Pagina_ordini::Dati
{
    QString nome;
    Tabella proprio;
    bool creato = false;
    explicit Dati(const QString &n) : nome(n), proprio(n) {}
};

// Common column factory for both grid layouts. QTA is the one field left writable; the canEdit
// rule then narrows it row by row.
ui::GridColumn Colonna_ordini(const char *campo, const char *titolo, int larghezza, char tipo, int dec)
{
    ui::GridColumn c = DocumentLineGrid::Colonna_di(QStringLiteral("DBG_ORD"), campo, titolo, larghezza, tipo, dec);
    c.readOnly = c.field != u"QTA";
    return c;
}

// Gives a grid the banded layout of order rows. A column's band number is an index into the list
// passed to setBands, so the two must change together.
void Colonne_ordini_documento(ui::WorkGrid &g, bool telaio_in_articolo)
{
    auto colonna = [](const char *campo, const char *titolo, int banda, int larghezza, char tipo = 'C', int dec = 0) {
        ui::GridColumn c = Colonna_ordini(campo, titolo, larghezza, tipo, dec);
        c.band = banda;
        return c;
    };
    // Hidden columns bring along fields that the user doesn't see, with no title and zero width.
    auto nascosta = [&](const char *campo, int banda = 7) {
        ui::GridColumn c = colonna(campo, "", banda, 0, 'N');
        c.visible = c.canHide = false;
        return c;
    };
    auto selezione = colonna("SELEZIONE", "S", 0, 25, 'L');
    selezione.checkColumn = true;
    selezione.color = ui::bgrColor(10930928);
    auto qta = colonna("QTA", "qtà", 0, 70, 'N', 3);
    qta.color = ui::bgrColor(13828095);
    auto codice = colonna("ARTICOLO", "codice", 1, 120);
    codice.upperCase = true;
    std::vector<ui::GridColumn> c{selezione,
                                  qta,
                                  codice,
                                  colonna("DESC", "descrizione", 1, 220),
                                  colonna("UM", "um", 1, 30),
                                  colonna("PREZZO", "prezzo", 2, 80, 'N', 4),
                                  colonna("IMPORTO", "importo", 2, 90, 'N', 2),
                                  colonna("IVA", "codice", 3, 40),
                                  colonna("QTAORD", "ordinata", 4, 70, 'N', 3),
                                  colonna("QTACONS", "consegnata", 4, 70, 'N', 3),
                                  colonna("SCONTO1", "1", 5, 45, 'N', 2),
                                  colonna("SCONTO2", "2", 5, 45, 'N', 2),
                                  colonna("SCONTOLIST", "listino", 5, 45, 'N', 2),
                                  colonna("PROVV", "provvigione", 6, 60, 'N', 2),
                                  colonna("COLORE", "colore", 7, 45, 'N'),
                                  colonna("TAGLIA", "taglia", 7, 45, 'N'),
                                  colonna("NLOTTO", "n° lotto", 8, 70),
                                  nascosta("PUNTA"),
                                  nascosta("TIPOCODICE"),
                                  nascosta("ELIMINATO", 8)};
    // Position 4 falls right after the description, position 7 after the amount and before IVA.
    // The frame stays in band 1 in both cases. Both positions count from the list above, so adding
    // a column before them shifts the meaning.
    c.insert(c.begin() + (telaio_in_articolo ? 4 : 7), colonna("TELAIO", "telaio", 1, 100));
    g.setColumns(std::move(c));
    // Nine bands, numbered 0 to 8; the empty ones have no title but must stay, or the later titles
    // would slide onto other columns.
    g.setBands({{QStringLiteral("SELEZIONE")},
                {QStringLiteral("ARTICOLO")},
                {},
                {QStringLiteral("IVA")},
                {QStringLiteral("QTA'")},
                {QStringLiteral("% SCONTI")},
                {QStringLiteral("%")},
                {},
                {}});
}

// Builds the page with its headings, grid and buttons, and installs the grid's rules for colour,
// editing and checking. No table is attached yet; Scegli_ordine does that once the buffer is
// filled.
Pagina_ordini::Pagina_ordini(const QString &buffer, Legami_pagina_ordini legami, ui::StatusBar *barra, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Dati>(buffer)), m_legami(std::move(legami)), m_barra(barra)
{
    setObjectName(QStringLiteral("dxTS_ORDINE"));
    auto *l = new QVBoxLayout(this);
    auto *testa = new QHBoxLayout;
    PN_ORDINT = new QLabel(this);
    PN_ORDINT->setObjectName(QStringLiteral("PN_ORDINT"));
    PN_ORDRES = new QLabel(this);
    PN_ORDRES->setObjectName(QStringLiteral("PN_ORDRES"));
    testa->addWidget(PN_ORDINT, 1);
    testa->addWidget(PN_ORDRES);
    l->addLayout(testa);
    DBG_ORD = new ui::WorkGrid(this, QStringLiteral("DBG_ORD"));
    DBG_ORD->markField.clear(); // Del marks residuals, not rows
    DBG_ORD->removable = false;
    DBG_ORD->tableOrder = true; // F8 sorts the rows
    auto colonna = [](const char *campo, const char *titolo, int larghezza, char tipo = 'C', int dec = 0) {
        return Colonna_ordini(campo, titolo, larghezza, tipo, dec);
    };
    auto selezione = colonna("SELEZIONE", "S", 25, 'L');
    selezione.checkColumn = true;
    DBG_ORD->setColumns({selezione, colonna("QTA", "Qtà", 70, 'N', 3), colonna("ARTICOLO", "Codice", 120),
                         colonna("DESC", "Descrizione", 220), colonna("TELAIO", "Telaio", 100), colonna("UM", "UM", 30),
                         colonna("PREZZO", "Prezzo", 80, 'N', 4), colonna("IMPORTO", "Importo", 90, 'N', 2),
                         colonna("IVA", "IVA", 35), colonna("QTAORD", "Ordinata", 70, 'N', 3),
                         colonna("QTACONS", "Consegnata", 70, 'N', 3), colonna("SCONTO1", "Sc.1", 45, 'N', 2),
                         colonna("SCONTO2", "Sc.2", 45, 'N', 2), colonna("SCONTOLIST", "Sc.L", 45, 'N', 2),
                         colonna("NOTE", "Note", 100), colonna("COLORE", "Colore", 45, 'N'),
                         colonna("TAGLIA", "Taglia", 45, 'N'), colonna("NLOTTO", "Lotto", 70)});
    DBG_ORD->currentCellColor = ui::bgrColor(12639424); // the focused cell first, money green
    DBG_ORD->rowColor = [](const std::function<QVariant(const QString &)> &valore) {
        // Tested first, so a row marked for removal keeps this colour even when it is also a
        // descriptive row.
        if (valore(QStringLiteral("ELIMINATO")).toDouble() == 1)
            return ui::bgrColor(13293051);
        const QString codice = valore(QStringLiteral("ARTICOLO")).toString().trimmed();
        if (valore(QStringLiteral("TIPOCODICE")).toDouble() == 1 || codice.startsWith(QStringLiteral(".1")) ||
            codice.startsWith(QStringLiteral(".3")) || codice.startsWith(QStringLiteral(".5")))
            return ui::bgrColor(13035775);
        // An invalid QColor stands for no colour of its own.
        return QColor();
    };
    // Decides whether a cell may be edited. Row 1 is the order's reference line and has no
    // quantity to change, hence the start at 2.
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &o = Buffer();
        if (campo != u"QTA" || r < 2 || r > o.RecCount())
            return false;
        o.Go(r);
        const QString speciale = Codice_riga_speciale(o.GetTrimString("ARTICOLO"));
        // A text line must have both flags at 1; with TIPOCODICE alone the quantity can still be
        // edited.
        const bool testo = o.GetInteger("TIPOCODICE") == 1 && o.GetInteger("TIPOINP") == 1;
        return o.GetInteger("ELIMINATO") != 1 && !testo && speciale != u".1" && speciale != u".3" && speciale != u".5";
    };
    // Checks a typed quantity and, when it is accepted, ticks the row. Returning false refuses the
    // text, while testo can also be rewritten before it is accepted.
    DBG_ORD->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        if (campo != u"QTA")
            return true;
        Tabella &o = Buffer();
        o.Go(r);
        const double q = Stringa_in_numero(testo);
        const auto doc = m_legami.documento();
        // Upper limit for the row. With 10 ordered and 4 delivered it is 6, or 4 when the document
        // takes received goods. Rounding to 3 decimals removes binary remainders: 0.3 - 0.1 gives
        // slightly less than 0.2, and a typed 0.2 would be refused.
        const double disponibile = doc->Proposta_ricevuta()
                                       ? o.GetDouble("QTACONS")
                                       : Arrotonda(3, o.GetDouble("QTAORD") - o.GetDouble("QTACONS"));
        if (q <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare una Qtà minore o uguale a zero"));
            return false;
        }
        if (q > disponibile) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile"));
            return false;
        }
        Tabella &mag = doc->Tabella_di(QStringLiteral("TAB_MAG"));
        mag.GoTop();
        // With MOD_CON2 at N in the first TAB_MAG record, whole quantities alone pass: 2.5 differs
        // from its floor, 2, and is refused.
        if (!mag.Eof() && mag.GetTrimString("MOD_CON2").toUpper() == u"N" && q != std::floor(q)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
            return false;
        }
        bool ok = true;
        const uint32_t rec = uint32_t(o.GetInteger("RECART"));
        // The stock check concerns article rows linked to an article record; other rows keep ok at
        // true.
        if (o.GetTrimString("TIPO").toUpper() == u"A" && rec > 0) {
            const Causale_prelievo c = doc->Causale();
            const Stato_prelievo s = m_legami.stato();
            Parametri_disponibilita p{.record_articolo = rec,
                                      .segno = c.segno,
                                      .tipo_documento = c.tipo,
                                      .quantita = q,
                                      .data = Data_testo(s.data),
                                      .controllo = s.controllo_giacenza,
                                      .deposito = s.deposito,
                                      .depositi = &doc->Tabella_di(QStringLiteral("DEPOSITI"))};
            ok = Controllo_disponibilita(doc->Tabella_di(QStringLiteral("ARTICOLI")), mag, p);
        }
        // The buffer is put back on the edited row before writing, in case the check moved it.
        o.Go(r);
        // A failed stock check doesn't refuse the edit: the text becomes the full available
        // quantity and the row is left unticked.
        if (!ok)
            testo = QString::number(disponibile, 'f', 3);
        o.ReplaceLogical("SELEZIONE", ok);
        o.Commit();
        return true;
    };
    // A click on the "S" column selects as Space does.
    QObject::connect(DBG_ORD, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        // Column 0 is the tick column. With an editor open the click is ignored, so the row isn't
        // toggled under an unfinished entry.
        if (i.column() == 0 && !DBG_ORD->editorOpen())
            Seleziona_riga();
    });
    l->addWidget(DBG_ORD, 1);
    auto *tasti = new QHBoxLayout;
    // Creates a button, stores it in the member passed by reference and adds it to the bottom row.
    auto pulsante = [&](QPushButton *&b, const char *nome, const char *testo, const char *suggerimento) {
        b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        // Without a focus policy a click leaves the keyboard in the grid, where Tasto expects its
        // keys.
        b->setFocusPolicy(Qt::NoFocus);
        tasti->addWidget(b);
    };
    pulsante(TB_ORD_PRE, "TB_ORD_PRE", " F9 - Preleva i dati", " Conferma il prelevamento dei dati selezionati   [F9]");
    pulsante(TB_ORD_ESC, "TB_ORD_ESC", " ESC - Abbandona", "Abbandona il prelevamento dei dati   [ESC]");
    pulsante(TB_ORD_SEL, "TB_ORD_SEL", " Selezione", "Seleziona o diseleziona tutti i dettagli");
    pulsante(TB_ORD_ART, "TB_ORD_ART", " Ordinamento", "Ordinamento dei dettagli dell'ordine   [F8]");
    pulsante(TB_ORD_RES, "TB_ORD_RES", " Elimina/Ripristina residuo",
             "Elimina/Ripristina il residuo del dettaglio ordine   [DEL]");
    QObject::connect(TB_ORD_PRE, &QPushButton::clicked, this, [this] { TB_ORD_PREClick(); });
    QObject::connect(TB_ORD_ESC, &QPushButton::clicked, this, [this] { TB_ORD_ESCClick(); });
    QObject::connect(TB_ORD_SEL, &QPushButton::clicked, this, [this] { TB_ORD_SELClick(); });
    QObject::connect(TB_ORD_ART, &QPushButton::clicked, this, [this] { TB_ORD_ARTClick(); });
    QObject::connect(TB_ORD_RES, &QPushButton::clicked, this, [this] { TB_ORD_RESClick(); });
    l->addLayout(tasti);
}

// The members, with the own buffer among them, are destroyed before QWidget deletes the child
// grid. Chiudi therefore detaches the grid first, so it never points to a table that is gone.
Pagina_ordini::~Pagina_ordini()
{
    Chiudi();
}

// Makes the work buffer ready and tells whether that worked. With a buffer from the host there is
// nothing to create.
bool Pagina_ordini::Crea()
{
    if (m_legami.buffer)
        return true;
    d->creato = Crea_buffer_ordini(d->proprio, d->nome);
    return d->creato;
}

// Detaches the grid before closing the table it reads. It can be called again, since a closed
// table is skipped, and it leaves the host's buffer open.
void Pagina_ordini::Chiudi()
{
    if (DBG_ORD)
        DBG_ORD->attachTable(nullptr);
    if (d->proprio.IsOpen())
        d->proprio.Close();
    d->creato = false;
}

// Single access point to the rows, whichever side owns the buffer. Other methods go through it and
// not through d->proprio.
Tabella &Pagina_ordini::Buffer()
{
    return m_legami.buffer ? m_legami.buffer() : d->proprio;
}

// The table depends on m_cliente, which Scegli_ordine sets from the document's causal; until then
// the answer follows the member's earlier value.
Tabella &Pagina_ordini::Testate()
{
    const auto doc = m_legami.documento();
    return doc->Tabella_di(m_cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR"));
}

// Tells whether no cell is being edited, and otherwise tells the user to leave the entry first.
// Commands call it so that a quantity still in the editor isn't overlooked.
bool Pagina_ordini::A_riposo()
{
    if (!DBG_ORD->editorOpen())
        return true;
    Mostra_messaggio(Uscire);
    return false;
}

// Lets the user choose an order and loads it. True means the header is locked, m_ordine is set and
// the grid shows the rows; each false exit puts back the status bar and the header table's
// filters.
bool Pagina_ordini::Scegli_ordine()
{
    const auto doc = m_legami.documento();
    const Causale_prelievo c = doc->Causale();
    // Stored in the member because Testate, the removal of residuals and the tables used later
    // depend on it.
    m_cliente = c.cli_for == u"C";
    Tabella &testate = doc->Tabella_di(m_cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR"));
    Tabella &righe = doc->Tabella_di(m_cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF"));
    // A reference to the host's own text, so the orders already taken are seen as they stand now.
    QString &presi = m_legami.ordini_presi();
    const QString stato1 = m_barra->panelText(1);
    m_barra->setPanelText(0, QStringLiteral(" Verifica Ordini in corso ..."));
    m_barra->setPanelText(1, QString());
    // The list shows the party's headers (scope of order 2) less the
    // excluded state and the orders already taken into this document.
    const auto sgombra = [&] {
        // The scope was set under order 2, so that order is selected before clearing it;
        // afterwards the table returns to order 1.
        testate.SetOrder(2);
        testate.ClearScope();
        testate.Query(QString());
        testate.SetOrder(1);
    };
    // Common ending for refusals and for success. Success needs it too, since the list's scope and
    // query must not remain on the headers.
    const auto fine = [&] {
        m_barra->setPanelText(0, m_legami.stato_uscita ? m_legami.stato_uscita() : QString());
        m_barra->setPanelText(1, stato1);
        sgombra();
    };
    // A supplier transport document takes what was received: orders not
    // yet received ("I") are left out; otherwise the fully delivered ("E").
    const QString escluso = doc->Proposta_ricevuta() ? QStringLiteral("I") : QStringLiteral("E");
    const int mmcc = m_legami.mmcc(), ssss = m_legami.ssss();
    bool aperti = false;
    {
        // The inner block ends the busy cursor before a message or the list opens.
        const ui::BusyCursor attesa;
        testate.Refresh();
        testate.SetOrder(2);
        const QString parte = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
        testate.SetScope(parte, parte);
        // The $ operator looks for number plus date inside the text of orders already taken. That
        // text goes in as parameter ?1, so its content can't alter the expression.
        testate.Query(QStringLiteral("UPPER(STATO)<>\"%1\" .AND. !(STR(NUMERO,6)+DTOS(DATA) $ ?1)").arg(escluso),
                      {XValue::text(presi)});
        // After GoTop, end of file means that no header passed both scope and query.
        testate.GoTop();
        aperti = !testate.Eof();
    }
    if (!aperti) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il ") +
                         (m_cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore")) +
                         QStringLiteral(" non ha Ordini Aperti."));
        fine();
        return false;
    }
    // The numbers are the header's own, never typed text.
    const QString xbase =
        QStringLiteral("MMCC=%1 .AND. SSSS=%2 .AND. UPPER(STATO)<>\"%3\"").arg(mmcc).arg(ssss).arg(escluso);
    // The SQL twin of the xBase condition above; the two must select the same orders.
    const QString sql = QStringLiteral("MMCC=%1 AND SSSS=%2 AND UPPER(STATO)<>'%3'").arg(mmcc).arg(ssss).arg(escluso);
    m_barra->setPanelText(0, QStringLiteral(" Posizionarsi sull'Ordine prescelto e premere Invio"));
    m_barra->setPanelText(1, QStringLiteral(" Premere ESC per abbandonare"));
    const int scelto =
        m_cliente
            ? Apri_lista_ordini_clienti(testate, &doc->Tabella_di(QStringLiteral("CLIENTI")), 2, true, xbase, sql)
            : Apri_lista_ordini_fornitori(testate, &doc->Tabella_di(QStringLiteral("FORNITOR")), 2, true, xbase, sql);
    // Scope and query come off before the jump, so the chosen record is reached by its number in
    // the whole table.
    sgombra();
    // Zero or less means the list was left without a choice; a number past the last record is
    // refused as well.
    if (scelto <= 0 || uint32_t(scelto) > testate.RecCount()) {
        fine();
        return false;
    }
    testate.Go(uint32_t(scelto));
    const int numero = testate.GetInteger("NUMERO");
    const QDate data = testate.GetDate("DATA");
    // The chosen order is checked again: the list is only a view.
    if (numero < 1 || testate.GetInteger("MMCC") != mmcc || testate.GetInteger("SSSS") != ssss ||
        testate.GetTrimString("STATO").toUpper() == escluso || Ordine_preso(presi, numero, data)) {
        fine();
        return false;
    }
    m_barra->setPanelText(0, QStringLiteral(" Verifica dati Ordine in corso"));
    m_barra->setPanelText(1, QStringLiteral(" Attendere ..."));
    // The order's causal is a vehicle causal exactly when the document's is.
    Tabella &causali = doc->Tabella_di(QStringLiteral("CAUSAMAG"));
    // A header table without the CODCAUSA field counts as having no causal, and so as an order
    // that isn't for vehicles.
    const int causale_ordine = testate.FieldNum("CODCAUSA") > 0 ? testate.GetInteger("CODCAUSA") : 0;
    bool usato_ord = false;
    // The causal's code is used as a record number, so it is checked against the table's size
    // before Go.
    if (causale_ordine > 0 && uint32_t(causale_ordine) <= causali.RecCount()) {
        causali.Go(uint32_t(causale_ordine));
        usato_ord = Campo_maiuscolo(causali, "USATO") == u"S";
    }
    // Works both ways: a vehicle document refuses an ordinary order, and an ordinary document
    // refuses a vehicle order.
    if (c.usato != usato_ord) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ordine non selezionabile."));
        fine();
        return false;
    }
    // True while the document has taken no order yet. The value is read before loading and decides
    // whether the header data are applied.
    const bool primo = presi.isEmpty();
    testate.Go(uint32_t(scelto));
    // The host may refuse the header here, before a lock is taken, so a refusal leaves nothing to
    // release.
    if (m_legami.accetta_testata && !m_legami.accetta_testata(testate, primo)) {
        fine();
        return false;
    }
    testate.Go(uint32_t(scelto));
    // A record already locked here isn't locked again; just a failed new lock ends the choice.
    if (!testate.Locked(uint32_t(scelto)) && !testate.Rlock(uint32_t(scelto))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ordine bloccato da altro utente. Impossibile selezionarlo."));
        fine();
        return false;
    }
    // From here the order counts as in hand, and leaving the page has to go through Rilascia.
    m_ordine = uint32_t(scelto);
    m_barra->setPanelText(0, QStringLiteral(" Caricamento dati Ordine in corso"));
    // Header data come from the first order alone, so a second one can't overwrite what the
    // document already holds. This waits for the lock, since a refused order must not change the
    // document.
    if (primo && m_legami.applica_testata) {
        testate.Go(uint32_t(scelto));
        m_legami.applica_testata(testate);
    }
    Tabella &buffer = Buffer();
    // Order 0 is the record order, so the rows are filled as they are entered, whatever sort was
    // used before.
    buffer.SetOrder(0);
    Tabelle_ordine t{testate, righe, m_cliente};
    const Esito_riempimento esito = Riempi_buffer_ordine(*doc, t, buffer, m_ordine, m_legami.stato());
    m_dettaglio_massimo = esito.dettaglio_massimo;
    // Down payments are looked up for customer orders only. The result is later handed to the
    // marking of residuals.
    m_acconti = m_cliente && Ordine_con_acconti(numero, data);
    PN_ORDINT->setText(QStringLiteral("Ordine n° ") + QString::number(numero) + QStringLiteral(" del ") +
                       Data_testo(data));
    PN_ORDRES->setText(euro(esito.residuo));
    DBG_ORD->attachTable(&buffer);
    fine();
    return true;
}

// Gives the header's lock back, unless the document is a loaded one or has already taken rows from
// this order. It reads m_ordine, so callers must run it before setting that to zero.
void Pagina_ordini::Rilascia()
{
    // A new document gives back the order it did not take.
    if (!m_ordine || m_legami.caricato())
        return;
    for (const uint32_t r : Record_ordini_presi(m_legami.ordini_presi()))
        if (r == m_ordine)
            return;
    Testate().Unlock(m_ordine);
}

// Closes the work on the current order. The sequence matters: the grid is detached before Zap
// empties its table, and the lock is released while m_ordine still names the record.
void Pagina_ordini::Fine(bool rilascia)
{
    DBG_ORD->attachTable(nullptr);
    Tabella &o = Buffer();
    o.SetOrder(0);
    o.Zap();
    if (rilascia)
        Rilascia();
    m_ordine = 0;
    m_acconti = false;
    m_barra->setPanelText(0, m_legami.stato_uscita ? m_legami.stato_uscita() : QString());
    m_barra->setPanelText(1, QString());
    // Called last, when buffer and members are already cleared, so the host finds the page at
    // rest.
    if (m_legami.chiusa)
        m_legami.chiusa();
}

// Confirms the choice. Rows to take and residuals to remove are independent: either is enough to
// proceed, and one order may have both.
void Pagina_ordini::TB_ORD_PREClick()
{
    if (!m_ordine || !A_riposo())
        return;
    Tabella &o = Buffer();
    const QString stato0 = m_barra->panelText(0), stato1 = m_barra->panelText(1);
    const ui::BusyCursor attesa;
    m_barra->setPanelText(0, QStringLiteral(" Verifica dati Ordine in corso"));
    m_barra->setPanelText(1, QStringLiteral(" Attendere ..."));
    DBG_ORD->attachTable(nullptr);
    const Contenuto_prelievo c = Esamina_buffer_ordini(o);
    // Puts the page back as it was when the user gives up or nothing is marked; the rows and their
    // ticks are untouched.
    const auto ripristina = [&] {
        m_barra->setPanelText(0, stato0);
        m_barra->setPanelText(1, stato1);
        DBG_ORD->attachTable(&o);
        DBG_ORD->goToRow(0);
        DBG_ORD->setFocus();
    };
    if (!c.da_prendere && !c.da_eliminare) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un codice da importare nel Documento."));
        ripristina();
        return;
    }
    // Buttons are numbered from 1, so 2 is "procedi". Any other answer cancels the whole
    // confirmation, including the rows to take.
    if (c.da_eliminare &&
        Messaggio_pulsanti(
            QStringLiteral("ATTENZIONE !\n\nSono stati selezionati CODICI con qtà residua da eliminare "
                           "dall'ordine.\n\nSE SI PROCEDE CON L'OPERAZIONE NON SARA' PIU' POSSIBILE RIPRISTINARE\nLE "
                           "QTA' RESIDUE PRECEDENTI.\n\nNEL CASO IN CUI HAI SELEZIONATO L'ELIMINAZIONE DEL RESIDUO DI "
                           "TUTTI I\nCODICI PRESENTI IN UN ORDINE MAI MOVIMENTATO, VERRA' ELIMINATO L'INTERO "
                           "ORDINE.\n\nCosa fare ?"),
            QStringLiteral(" Eliminazione Residui Ordine "),
            {QStringLiteral("annulla"), QStringLiteral("procedi")}) != 2) {
        ripristina();
        return;
    }
    const auto doc = m_legami.documento();
    // Rows are taken before residuals are removed, while the buffer still describes the order as
    // it was loaded.
    if (c.da_prendere) {
        m_barra->setPanelText(0, QStringLiteral(" Prelevamento dati Ordine in corso"));
        Preleva_righe_ordine(*doc, o, m_legami.stato(), m_dettaglio_massimo, m_legami.ordini_presi(),
                             m_legami.lotto_da_ordine && m_legami.lotto_da_ordine());
    }
    if (c.da_eliminare) {
        Tabella &testate = Testate();
        Tabella &righe = doc->Tabella_di(m_cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF"));
        Tabelle_ordine t{testate, righe, m_cliente};
        Elimina_residui_buffer(*doc, t, o, m_legami.esenzione ? m_legami.esenzione() : QString());
    }
    // With rows taken, the header stays locked for the document. If residuals alone were removed,
    // the order isn't part of the document and its lock may go.
    Fine(!c.da_prendere);
}

// Abandons the order without asking, whereas Lascia asks for confirmation when the user changes
// page.
void Pagina_ordini::TB_ORD_ESCClick()
{
    if (!m_ordine || !A_riposo())
        return;
    Fine(true);
}

// Stock check shared by the single and the mass selection. The quantity is read from the buffer's
// current row, so the caller must already be on it.
bool Pagina_ordini::Disponibile(const Causale_prelievo &c, const Stato_prelievo &s, uint32_t rec, Tabella &tab_mag,
                                bool messaggi, bool rifiuto)
{
    const auto doc = m_legami.documento();
    // The check may refuse only when the caller wants it and the document's state has stock
    // control on; with rifiuto false the setting is left out of account.
    Parametri_disponibilita p{.record_articolo = rec,
                              .segno = c.segno,
                              .tipo_documento = c.tipo,
                              .quantita = Buffer().GetDouble("QTA"),
                              .data = Data_testo(s.data),
                              .controllo = rifiuto && s.controllo_giacenza,
                              .messaggi = messaggi,
                              .deposito = s.deposito,
                              .depositi = &doc->Tabella_di(QStringLiteral("DEPOSITI"))};
    return Controllo_disponibilita(doc->Tabella_di(QStringLiteral("ARTICOLI")), tab_mag, p);
}

// Ticks or clears all rows in one pass. The result overwrites earlier ticks, so a row that isn't
// admitted ends up unticked even after "Seleziona tutti".
void Pagina_ordini::TB_ORD_SELClick()
{
    if (!m_ordine || !A_riposo())
        return;
    const int scelta = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Selezione "),
                                          {QStringLiteral("Seleziona tutti"), QStringLiteral("Diseleziona tutti")});
    const QString stato0 = m_barra->panelText(0), stato1 = m_barra->panelText(1);
    const ui::BusyCursor attesa;
    m_barra->setPanelText(0, QStringLiteral(" Selezione codici in corso"));
    m_barra->setPanelText(1, QStringLiteral(" Attendere"));
    const auto doc = m_legami.documento();
    const Causale_prelievo c = doc->Causale();
    const Stato_prelievo s = m_legami.stato();
    Tabella &o = Buffer();
    Tabella &mezzitel = doc->Tabella_di(QStringLiteral("MEZZITEL"));
    Tabella &tab_mag = doc->Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.GoTop();
    const QString escausa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESESCAUSA").toUpper();
    // Detached during the loop, so the grid doesn't follow each move and write in the buffer.
    DBG_ORD->attachTable(nullptr);
    // Every row, the order's reference line too; the stock and frame checks
    // run (and may warn) both ways.
    for (uint32_t r = 1; r <= o.RecCount(); ++r) {
        // Lets the window repaint during a long order, while keys and clicks wait and can't start
        // another command on a half-processed buffer.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        o.Go(r);
        const QString tipo = o.GetTrimString("TIPO").toUpper();
        const QString speciale = Codice_riga_speciale(o.GetTrimString("ARTICOLO"));
        // A row marked for removal is out. The others need a type the causal accepts, or one of
        // the special codes .1, .3 and .5; an empty type alone never qualifies.
        bool ammesso = o.GetInteger("ELIMINATO") != 1 &&
                       ((!tipo.isEmpty() && c.tipi.contains(tipo)) || Speciale_tra(speciale, "|.1|.3|.5|"));
        const uint32_t rec = uint32_t(o.GetInteger("RECART")), tel = uint32_t(o.GetInteger("RECTEL"));
        if (ammesso && tipo == u"A" && rec > 0) {
            // A document that keeps what the stock cannot serve runs the
            // check without its refusing mode: only its warning.
            const bool rifiuta = doc->Azzera_non_disponibile();
            // When rifiuta is true the check is silent and its result decides. When false it may
            // warn, and the last term admits the row whatever the answer.
            ammesso = Disponibile(c, s, rec, tab_mag, !rifiuta, rifiuta) || !rifiuta;
        } else if (ammesso && tipo == u"M" && rec > 0 && tel > 0) {
            ammesso = Controllo_telaio_selezionabile(mezzitel, doc->Tabella_di(QStringLiteral("TAB_IVA")),
                                                     {.record_telaio = tel,
                                                      .segno = c.segno,
                                                      .iva_predefinita = o.GetTrimString("IVA"),
                                                      .iva_margine = escausa,
                                                      .documento_margine = c.usato,
                                                      .messaggi = false,
                                                      .ignora_impegno_ordine = true});
        }
        // The checks work on other tables and may have moved the buffer, so the row is made
        // current again before writing.
        o.Go(r);
        // Any answer but the first button gives false here, so the row is cleared.
        o.ReplaceLogical("SELEZIONE", scelta == 1 && ammesso);
        o.Commit();
    }
    DBG_ORD->attachTable(&o);
    DBG_ORD->goToRow(0);
    m_barra->setPanelText(0, stato0);
    m_barra->setPanelText(1, stato1);
}

// Sorts the rows by entry, article code or description. The grid is detached meanwhile and then
// starts again from the first row.
void Pagina_ordini::TB_ORD_ARTClick()
{
    if (!m_ordine || !A_riposo())
        return;
    const int scelta = Messaggio_pulsanti(
        QStringLiteral("Selezionare il tipo di ordinamento\n"), QStringLiteral("Dettagli Ordine"),
        {QStringLiteral("Inserimento"), QStringLiteral("Codice Articolo"), QStringLiteral("Descrizione Articolo")});
    const QString stato1 = m_barra->panelText(1);
    m_barra->setPanelText(1, QStringLiteral(" attendere prego ..."));
    Tabella &o = Buffer();
    DBG_ORD->attachTable(nullptr);
    // Maps the buttons to sort modes: 2 gives 1, 3 gives 2, and any other answer gives 0, the
    // order of entry.
    Ordina_buffer_ordini(o, d->nome, scelta == 2 ? 1 : scelta == 3 ? 2 : 0);
    DBG_ORD->attachTable(&o);
    DBG_ORD->goToRow(0);
    m_barra->setPanelText(1, stato1);
}

// Marks the row's residual for removal or takes the mark off. The order itself changes only on
// confirmation; here the buffer alone is touched.
void Pagina_ordini::TB_ORD_RESClick()
{
    if (!m_ordine || DBG_ORD->editorOpen())
        return;
    Tabella &o = Buffer();
    const int riga = DBG_ORD->currentIndex().row();
    const int colonna = DBG_ORD->currentIndex().column();
    // The grid is reloaded only if something changed, and the cursor returns to the same cell.
    // m_acconti goes along because down payments bear on the marking.
    if (Segna_residuo_ordine(o, DBG_ORD->currentRecNo(), m_acconti)) {
        DBG_ORD->reload();
        DBG_ORD->goToRow(riga, colonna);
    }
}

// Toggles the tick of the current row. Clearing needs no checks; setting one passes the same tests
// as the mass selection, this time with messages.
void Pagina_ordini::Seleziona_riga()
{
    Tabella &o = Buffer();
    const uint32_t r = DBG_ORD->currentRecNo();
    // The heading row too: taken as the order's descriptive line only
    // while selected.
    if (!m_ordine || r < 1 || r > o.RecCount())
        return;
    o.Go(r);
    // Grid row and record number are different things once the rows are sorted: the record serves
    // the buffer, the row brings the cursor back after the reload.
    const int riga = DBG_ORD->currentIndex().row();
    if (o.GetLogical("SELEZIONE")) {
        o.ReplaceLogical("SELEZIONE", false);
        o.Commit();
        DBG_ORD->reload();
        DBG_ORD->goToRow(riga, 0);
        return;
    }
    const QString tipo = o.GetTrimString("TIPO").toUpper();
    const QString speciale = Codice_riga_speciale(o.GetTrimString("ARTICOLO"));
    if (o.GetInteger("ELIMINATO") == 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare un codice con un residuo da eliminare"));
        return;
    }
    const auto doc = m_legami.documento();
    const Causale_prelievo c = doc->Causale();
    // Special rows pass even when their type isn't among those of the causal.
    if ((tipo.isEmpty() || !c.tipi.contains(tipo)) && !Speciale_tra(speciale, "|.1|.3|.5|")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice non selezionabile"));
        return;
    }
    const uint32_t rec = uint32_t(o.GetInteger("RECART")), tel = uint32_t(o.GetInteger("RECTEL"));
    const Stato_prelievo s = m_legami.stato();
    Tabella &tab_mag = doc->Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.GoTop();
    // Rows that are neither articles nor vehicles with linked records have no check to pass and
    // stay selectable.
    bool ok = true;
    if (tipo == u"A" && rec > 0) {
        // Refusal is on here whatever Azzera_non_disponibile says, so with stock control active a
        // row that can't be served isn't ticked by hand.
        ok = Disponibile(c, s, rec, tab_mag, true, true);
    } else if (tipo == u"M" && rec > 0 && tel > 0) {
        const QString escausa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESESCAUSA").toUpper();
        o.Go(r);
        ok = Controllo_telaio_selezionabile(doc->Tabella_di(QStringLiteral("MEZZITEL")),
                                            doc->Tabella_di(QStringLiteral("TAB_IVA")),
                                            {.record_telaio = tel,
                                             .segno = c.segno,
                                             .iva_predefinita = o.GetTrimString("IVA"),
                                             .iva_margine = escausa,
                                             .documento_margine = c.usato,
                                             .ignora_impegno_ordine = true});
    }
    if (!ok)
        return;
    // Made current again after the checks, so the tick lands on the chosen row.
    o.Go(r);
    o.ReplaceLogical("SELEZIONE", true);
    o.Commit();
    DBG_ORD->reload();
    DBG_ORD->goToRow(riga, 0);
}

// Handles the keys of the grid and its children. True means the key is used up; false lets it go
// on to the grid or the form.
bool Pagina_ordini::Tasto(QWidget *w, QKeyEvent *e)
{
    if (!(w == DBG_ORD || DBG_ORD->isAncestorOf(w)))
        return false;
    // An open editor keeps its keys, Esc and Delete included. F9 still passes, so that A_riposo
    // can tell the user to leave the entry first.
    if (DBG_ORD->editorOpen() && e->key() != Qt::Key_F9)
        return false;
    const bool nessuno = e->modifiers() == Qt::NoModifier;
    switch (e->key()) {
    case Qt::Key_F9:
        TB_ORD_PREClick();
        return true;
    case Qt::Key_Escape:
        TB_ORD_ESCClick();
        return true;
    case Qt::Key_F8:
        TB_ORD_ARTClick();
        return true;
    case Qt::Key_Delete:
        TB_ORD_RESClick();
        return true;
    case Qt::Key_Up:
        // Up is swallowed only when the buffer has no rows.
        return Buffer().RecCount() == 0;
    case Qt::Key_F10:
    case Qt::Key_Insert:
    case Qt::Key_F5:
        // These keys are used up without effect while the focus is in this grid.
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In the tick column Space and Enter toggle the row; in other columns they go on, so that
        // a quantity can be edited.
        if (nessuno && DBG_ORD->currentIndex().column() == 0) {
            Seleziona_riga();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Asks whether the page may be left and, if so, drops the order in hand. With no order the answer
// is yes at once.
bool Pagina_ordini::Lascia()
{
    if (!m_ordine)
        return true;
    if (DBG_ORD->editorOpen())
        return false;
    // The question appears only if rows are loaded; an empty buffer holds no choice to lose.
    if (Buffer().RecCount() > 0 &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nIl prelevamento dell'ordine non è stato confermato.\n\nSi "
                                       "vuole uscire lo stesso ?"),
                        QStringLiteral(" Selezione ordine "), 292) != Si)
        return false;
    // Comes before m_ordine is set to zero, since Rilascia needs the record number to unlock.
    Rilascia();
    DBG_ORD->attachTable(nullptr);
    Tabella &o = Buffer();
    // Unlike Fine, this leaves the rows in the buffer and doesn't call chiusa.
    o.SetOrder(0);
    o.GoTop();
    m_ordine = 0;
    m_acconti = false;
    return true;
}

// Brings the page to the front with the cursor on the first row. The caller's laterale flag
// records that the page is in use, and Uscita_pagina looks at it later.
void Pagina_ordini::Mostra(ui::PageControl *pagine, bool &laterale)
{
    laterale = true;
    pagine->setPageVisible(this, true);
    pagine->setPageMarked(this, true);
    pagine->setTabText(pagine->indexOf(this), QStringLiteral("Ordine"));
    pagine->setCurrentPage(this);
    // The hints are written only for hosts that ask for them; otherwise the status bar keeps its
    // text.
    if (m_legami.testi_pagina) {
        m_barra->setPanelText(0, QStringLiteral(" Vistare i codici da importare nel documento"));
        m_barra->setPanelText(1, QStringLiteral(" [Esc] Abbandona [F9] Conferma [F8] Ordina"));
    }
    DBG_ORD->goToRow(0, 0);
    DBG_ORD->setFocus();
}

void Pagina_ordini::Nascondi(ui::PageControl *pagine, bool &laterale)
{
    laterale = false;
    pagine->setPageMarked(this, false);
    pagine->setTabText(pagine->indexOf(this), QStringLiteral("Ordini"));
    pagine->setPageVisible(this, false);
}

// Called when the user moves to another page. False means the move must not happen, and the focus
// returns to the grid.
bool Pagina_ordini::Uscita_pagina(ui::PageControl *pagine, bool &laterale)
{
    if (!Lascia()) {
        DBG_ORD->setFocus();
        return false;
    }
    laterale = false;
    pagine->setPageMarked(this, false);
    pagine->setTabText(pagine->indexOf(this), QStringLiteral("Ordini"));
    // Hiding waits for the event loop, so the page isn't removed in the middle of the page change.
    // If Mostra has set laterale again by then, the page stays. The flag is captured by reference
    // and must outlive the timer; the timer itself dies with the page.
    QTimer::singleShot(0, this, [this, pagine, &laterale] {
        if (!laterale)
            pagine->setPageVisible(this, false);
    });
    return true;
}

// Returns the page to its empty state, headings included. The buffer is emptied only if open, so
// this can also run before Crea or after Chiudi.
void Pagina_ordini::Azzera()
{
    DBG_ORD->attachTable(nullptr);
    Tabella &o = Buffer();
    if (o.IsOpen()) {
        o.SetOrder(0);
        o.Zap();
    }
    m_ordine = 0;
    m_acconti = false;
    PN_ORDINT->clear();
    PN_ORDRES->clear();
}

} // namespace vorn
