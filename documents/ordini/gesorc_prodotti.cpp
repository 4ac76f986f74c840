// " F12 - Prodotti Cliente" of the order form: the articles invoiced to the
// order's customer on the page "Articoli Fatturati" (DBG_ART over __O_CAF),
// a quantity typed on each, " F9 - Preleva i dati" taking them as priced
// lines and " Abbandona" dropping the choice. While the page is in use the
// other pages and the saving buttons are hidden.

#include "documents/comune/griglia_righe.h"
#include "documents/ordini/righe_ordine.h"
#include "documents/ordini/u_gesorc.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/prodotti_cliente.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/field_column.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

namespace {

// Shown by F9 and by the sort button when a cell editor is still open.
const QString Uscire_inserimento = QStringLiteral("ATTENZIONE !\n\nUscire dall'operazione di inserimento.");

} // namespace

// Builds the page once and leaves it hidden: the grid, its three buttons, the progress bar and the
// rule on changing page. TB_CLIARTClick later fills and shows it, and Chiudi_prodotti puts it
// away.
void TFM_GESORC::Crea_pagina_prodotti()
{
    // Only the table object is created here. It is open just while a choice is on screen, which is
    // why the methods below test IsOpen().
    m_caf = std::make_unique<Tabella>(QStringLiteral("__O_CAF"));
    TB_CLIART = Aggiungi_pulsante(QStringLiteral(" F12 - Prodotti Cliente"), QStringLiteral("TB_CLIART"));
    TB_CLIART->setToolTip(QStringLiteral("Riporta i prodotti fatturati al cliente\r\nnegli ultimi 2 anni"));
    TB_CLIART->setVisible(false);
    QObject::connect(TB_CLIART, &QAbstractButton::clicked, this, [this] { TB_CLIARTClick(); });

    dxTS_SELEZIONE = new QWidget;
    dxTS_SELEZIONE->setObjectName(QStringLiteral("dxTS_SELEZIONE"));
    auto *l = new QVBoxLayout(dxTS_SELEZIONE);
    DBG_ART = new ui::WorkGrid(dxTS_SELEZIONE, QStringLiteral("DBG_ART"));
    // The list of rows is fixed: none can be added or removed by hand, and the quantity is the one
    // thing to type.
    DBG_ART->markField.clear();
    DBG_ART->removable = false;
    DBG_ART->appendRows = false;
    auto colonna = [](const char *campo, const char *titolo, int larghezza, int banda, char tipo = 'N') {
        ui::GridColumn c = ui::fieldColumn(QStringLiteral("DBG_ART"), campo, titolo, larghezza, tipo);
        // Numeric columns, the default type, show three decimals. The band number is the position
        // in the setBands list below, and every column except QTA is read-only.
        c.decimals = tipo == 'N' ? 3 : 0;
        c.band = banda;
        c.readOnly = c.field != u"QTA";
        return c;
    };
    DBG_ART->setColumns({colonna("CODICE", "codice", 140, 0, 'C'), colonna("DESCART", "descrizione", 300, 0, 'C'),
                         colonna("QTA", "qtà", 80, 1), colonna("GIACENZA", "giacenza", 80, 2),
                         colonna("QTAFAT", "fatturata", 80, 2), colonna("IMPEGNATO", "impegnata", 80, 2),
                         colonna("ORDINATO", "ordinata", 80, 2)});
    DBG_ART->setBands({{QStringLiteral(" ARTICOLI"), true, true},
                       {QStringLiteral("SELEZIONE"), false, true},
                       {QString(), false, true}});
    DBG_ART->currentRowColor = QColor(192, 220, 192);
    // The quantities as the line grid shows them (empty for zero).
    DBG_ART->cellText = [](const QString &campo,
                           const std::function<QVariant(const QString &)> &valore) -> std::optional<QString> {
        // No value returned leaves the text of these two columns to the grid.
        if (campo == u"CODICE" || campo == u"DESCART")
            return std::nullopt;
        return Testo_cella_riga_ordine(campo, valore(campo), QString());
    };
    // Enter confirms a quantity and moves to the next row's.
    const int qta = DBG_ART->columnByName(QStringLiteral("DBG_ARTQTA"));
    // From a column left of the quantity Enter goes to the quantity; from the quantity on, 0 ends
    // the row and startColumn sets the cursor on the quantity again.
    DBG_ART->nextColumn = [qta](uint32_t, int c) { return c < qta ? qta : 0; };
    DBG_ART->startColumn = [qta] { return qta; };
    // Returning false refuses the typed text. Fields other than QTA, and a closed table, are
    // accepted without a check.
    DBG_ART->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        if (campo != u"QTA" || !m_caf->IsOpen())
            return true;
        m_caf->Go(r);
        const double q = Stringa_in_numero(testo);
        // PUNTA is passed on as a record number. A negative value is raised to 0 first, since it
        // would not fit an unsigned type.
        const uint32_t punta = uint32_t(std::max(0.0, m_caf->GetDouble("PUNTA")));
        Ordine_cliente &o = *m_ord;
        const bool ok = Controlla_qta_prodotto(o.Tabella_di(QStringLiteral("ARTICOLI")),
                                               o.Tabella_di(QStringLiteral("TAB_MAG")), punta, q, m_pezzi_minimi);
        // Places the table on the edited row again after the check, so that what follows does not
        // depend on where the check left it.
        m_caf->Go(r);
        // An accepted quantity is rewritten with three decimals, so 2 becomes 2.000. A refused one
        // stays as typed.
        if (ok)
            testo = QString::number(q, 'f', 3);
        return ok;
    };
    l->addWidget(DBG_ART, 1);
    auto *tasti = new QHBoxLayout;
    auto pulsante = [this, tasti](const char *nome, const char *testo, const char *suggerimento,
                                  void (TFM_GESORC::*azione)()) {
        auto *b = new QPushButton(QString::fromUtf8(testo), dxTS_SELEZIONE);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        // Clicking a button does not take the focus from the grid, so an open editor stays open
        // and the button's own test can find it.
        b->setFocusPolicy(Qt::NoFocus);
        tasti->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, this, [this, azione] { (this->*azione)(); });
        return b;
    };
    TB_ART_GEN = pulsante("TB_ART_GEN", " F9 - Preleva i dati", " Conferma il prelevamento dei dati selezionati   [F9]",
                          &TFM_GESORC::TB_ART_GENClick);
    TB_ART_ESC =
        pulsante("TB_ART_ESC", " Abbandona", "Abbandona il prelevamento dei dati", &TFM_GESORC::TB_ART_ESCClick);
    TB_ART_ORD = pulsante("TB_ART_ORD", " Ordina per codice", "Ordina la lista per codice o descrizione",
                          &TFM_GESORC::TB_ART_ORDClick);
    tasti->addStretch(1);
    l->addLayout(tasti);
    // The bar belongs to the form, not to the page, and sits just above SB_INFO. It can therefore
    // be shown while the page is still hidden, as happens when the articles are read.
    PB_PRODOTTI = new QProgressBar(this);
    PB_PRODOTTI->setObjectName(QStringLiteral("PB_PRODOTTI"));
    PB_PRODOTTI->setVisible(false);
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->insertWidget(v->indexOf(SB_INFO), PB_PRODOTTI);
    PC_DOCUMENTO->addPage(dxTS_SELEZIONE, QStringLiteral("."));
    PC_DOCUMENTO->setPageVisible(dxTS_SELEZIONE, false);
    // Only F9 and " Abbandona" leave the page.
    auto guardia = PC_DOCUMENTO->onChanging;
    // Wraps the handler that was there before, which still decides on changes not involving this
    // page. While Pagina_laterale is set the page cannot be left, and while it is not set the page
    // cannot be entered. So the flag must be set before the page is opened and cleared before
    // another one is brought to the front.
    PC_DOCUMENTO->onChanging = [this, guardia](QWidget *da, QWidget *a) {
        if (da == dxTS_SELEZIONE && Pagina_laterale)
            return false;
        if (a == dxTS_SELEZIONE)
            return Pagina_laterale;
        return !guardia || guardia(da, a);
    };
}

bool TFM_GESORC::Selezione_non_in_modifica() const
{
    return !DBG_ART->editorOpen();
}

// Reads the invoiced articles into memory, writes them to the work table and only then turns the
// form over to the page. An abandoned read, an empty result or a table that cannot be created
// returns before any page or button is touched.
void TFM_GESORC::TB_CLIARTClick()
{
    Ordine_cliente &o = *m_ord;
    // A hidden button also disables the command, in case it is called other than by a click. A
    // page already open, an open line editor or no open order stop it too.
    if (!TB_CLIART->isVisible() || Pagina_laterale || DBG_ORD->editorOpen() || !o.Aperto())
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nConfermi il prelevamento degli Articoli fatturati ?"),
                        QStringLiteral(" Ordini Clienti "), 36) != Si)
        return;
    SB_INFO->setPanelText(1, QStringLiteral(" Selezione dati in corso. Attendere ..."));
    std::vector<Prodotto_cliente> righe;
    // The grid lets go of the table before Crea_prodotti_cliente fills it again.
    DBG_ART->attachTable(nullptr);
    bool abbandonato = false, letti = false;
    {
        // Esc while the rows are summed asks whether to give up.
        ui::LongOperation op(QStringLiteral(" Selezione Articoli "), SB_INFO);
        auto avanzamento = [&](int fatti, int totale) {
            // The total is known only at the first call, so the bar gets its range and appears
            // there.
            if (fatti == 0) {
                op.setStatus(QStringLiteral(" Riepilogo dati in corso. Attendere ..."), 1);
                PB_PRODOTTI->setRange(0, totale);
                PB_PRODOTTI->setVisible(true);
            }
            PB_PRODOTTI->setValue(fatti);
            return !op.step();
        };
        letti = Prodotti_cliente(o.Tabella_di(QStringLiteral("ARTICOLI")), o.testata.mmcc, o.testata.ssss,
                                 Articoli_fatturati == 2, righe, avanzamento, &abbandonato);
    }
    PB_PRODOTTI->reset();
    PB_PRODOTTI->setVisible(false);
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, QString());
    // Giving up is silent, because the user has just confirmed it. A failed read and an empty list
    // share the message below.
    if (abbandonato)
        return;
    if (!letti || righe.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articoli inesistenti."));
        return;
    }
    if (!Crea_prodotti_cliente(*m_caf, righe))
        return;
    // The list opens in order 1, by description, so the button offers the other order. The
    // "ordine" property and the grid's order must hold the same value, as TB_ART_ORDClick toggles
    // from the property.
    DBG_ART->order = 1;
    DBG_ART->attachTable(m_caf.get());
    TB_ART_ORD->setProperty("ordine", 1);
    TB_ART_ORD->setText(QStringLiteral(" Ordina per codice"));
    m_nascosti_prodotti.clear();
    for (QWidget *b : std::initializer_list<QWidget *>{
             TB_CONF,
             TB_EMAIL,
             TB_ELIMINA,
             TB_PULIZIA,
             TB_TOTALE,
             findChild<QWidget *>(QStringLiteral("TB_PRELIEVO")),
             TB_ABILITA,
         })
        if (b && !b->isHidden()) {
            // Only buttons not already hidden are hidden and noted, so that closing the page does
            // not reveal one the form was keeping hidden. The null test is needed because
            // findChild may find nothing.
            b->setVisible(false);
            m_nascosti_prodotti.push_back(b);
        }
    // Set before the page is made current, or the onChanging rule would refuse the change.
    Pagina_laterale = true;
    PC_DOCUMENTO->setPageVisible(dxTS_SELEZIONE, true);
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(dxTS_SELEZIONE), QStringLiteral("Articoli Fatturati"));
    PC_DOCUMENTO->setCurrentPage(dxTS_SELEZIONE);
    // Done after the new page is in front, so none of the pages hidden here is the current one.
    for (QWidget *p : {TS_DATI, TS_CORPO, dxTS_ACCONTI})
        PC_DOCUMENTO->setPageVisible(p, false);
    // The TS_GRUPPI page is not hidden, only its title is blanked; Chiudi_prodotti writes it back.
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_GRUPPI), QString());
    DBG_ART->setFocus();
    DBG_ART->goToRow(0, DBG_ART->columnByName(QStringLiteral("DBG_ARTQTA")));
}

// The page closed, its table emptied; the lines page back in front.
void TFM_GESORC::Chiudi_prodotti()
{
    // Makes the call harmless before Crea_pagina_prodotti has built the page.
    if (!DBG_ART)
        return;
    DBG_ART->attachTable(nullptr); // an open editor is dropped with the rows
    if (m_caf && m_caf->IsOpen())
        m_caf->Close();
    // With no choice in progress, detaching the grid and closing the table is all there is to do,
    // and the pages and buttons are left alone.
    if (!Pagina_laterale && !PC_DOCUMENTO->pageVisible(dxTS_SELEZIONE))
        return;
    // Cleared first, because onChanging refuses to leave the page while it is set. The other pages
    // are then shown, the lines page is made current, and the side page is hidden last.
    Pagina_laterale = false;
    for (QWidget *p : {TS_DATI, TS_CORPO, dxTS_ACCONTI})
        PC_DOCUMENTO->setPageVisible(p, true);
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_GRUPPI), QStringLiteral("Gruppi"));
    for (QWidget *b : m_nascosti_prodotti)
        b->setVisible(true);
    m_nascosti_prodotti.clear();
    PC_DOCUMENTO->setCurrentPage(TS_CORPO);
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(dxTS_SELEZIONE), QStringLiteral("."));
    PC_DOCUMENTO->setPageVisible(dxTS_SELEZIONE, false);
}

// Takes the rows with a quantity into the order, then empties the work table and closes the page.
// It serves both the button and the F9 key.
void TFM_GESORC::TB_ART_GENClick()
{
    if (!Pagina_laterale || !m_caf->IsOpen())
        return;
    // A quantity still in its editor may not be in the table yet, and would be missed by the
    // reading below.
    if (!Selezione_non_in_modifica()) {
        Mostra_messaggio(Uscire_inserimento);
        return;
    }
    Ordine_cliente &o = *m_ord;
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    // The rows are copied into memory, so the table can be emptied afterwards without touching
    // them.
    const std::vector<Prodotto_cliente> righe = Leggi_prodotti_cliente(*m_caf);
    // With every quantity at 0 nothing is taken: the page stays open with its rows, ready for a
    // quantity. One row with 1 is enough to go on.
    if (std::none_of(righe.begin(), righe.end(), [](const Prodotto_cliente &p) { return p.qta > 0; })) {
        Preleva_prodotti_cliente(o, righe); // the message
        SB_INFO->setPanelText(0, Testo_documento);
        SB_INFO->setPanelText(1, QString());
        DBG_ART->reload();
        DBG_ART->setFocus();
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Prelevamento dati Ordine in corso"));
    Visualizza_riga = false;
    DBG_ORD->attachTable(nullptr);
    {
        // A progress bar over the rows; input (Esc too) waits until done.
        ui::LongOperation op(QString(), SB_INFO);
        PB_PRODOTTI->setVisible(true);
        PB_PRODOTTI->setRange(0, int(righe.size()));
        PB_PRODOTTI->setValue(0);
        Preleva_prodotti_cliente(o, righe, [&](int fatti, int) {
            PB_PRODOTTI->setValue(fatti);
            // The result is not used, so pressing Esc does not break off the taking of lines
            // halfway.
            op.escPressed();
        });
        PB_PRODOTTI->setValue(int(righe.size()));
    }
    DBG_ORD->attachTable(&o.Buffer());
    Visualizza_riga = true;
    // Detached before the table is emptied, so the grid is not left over rows that are gone.
    DBG_ART->attachTable(nullptr);
    try {
        m_caf->Zap();
    } catch (const TableError &e) {
        // An error is shown but does not stop the closing, which has to bring back the pages and
        // buttons in any case.
        Mostra_errore_tabella(e);
    }
    PB_PRODOTTI->setVisible(false);
    PB_PRODOTTI->reset();
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, QString());
    // Must come before the focus is set on DBG_ORD, since it brings the lines page back to the
    // front.
    Chiudi_prodotti();
    Aggiorna_totali();
    Pannello_riga();
    DBG_ORD->setFocus();
}

// Drops the typed quantities without asking; the order's lines are not touched.
void TFM_GESORC::TB_ART_ESCClick()
{
    if (!Pagina_laterale)
        return;
    Chiudi_prodotti();
    DBG_ORD->setFocus();
}

void TFM_GESORC::TB_ART_ORDClick()
{
    if (!Pagina_laterale || !m_caf->IsOpen())
        return;
    if (!Selezione_non_in_modifica()) {
        Mostra_messaggio(Uscire_inserimento);
        return;
    }
    // 1: the description index; 0: record order, the articles by code.
    const bool descrizione = TB_ART_ORD->property("ordine").toInt() != 1;
    // Each click swaps the order. With 1 stored, descrizione is false: 0 is stored, the rows go by
    // code and the button offers the description. The next click goes back to 1.
    TB_ART_ORD->setProperty("ordine", descrizione ? 1 : 0);
    TB_ART_ORD->setText(descrizione ? QStringLiteral(" Ordina per codice") : QStringLiteral(" Ordina per descrizione"));
    // The table and the grid each keep their own order, so both are set before the reload.
    m_caf->SetOrder(descrizione ? 1 : 0);
    DBG_ART->order = descrizione ? 1 : 0;
    DBG_ART->reload();
    DBG_ART->goToRow(0, DBG_ART->columnByName(QStringLiteral("DBG_ARTQTA")));
}

// True means the key has been dealt with and goes no further. False leaves it to the usual
// handling, such as an open cell editor.
bool TFM_GESORC::Tasto_prodotti(QKeyEvent *e)
{
    const bool riposo = Selezione_non_in_modifica();
    switch (e->key()) {
    case Qt::Key_F9:
        // Called also with an editor open, since the method gives its own message in that case.
        TB_ART_GENClick();
        return true;
    case Qt::Key_Escape:
        // Swallowed when no editor is open, so Esc does not close the page. With one open it
        // passes on to the editor, and the same holds for Insert and Delete below.
        return riposo;
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        return riposo;
    default:
        // The other function keys do nothing here.
        return e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12;
    }
}

} // namespace vorn
