// " Articoli in ordine" of the stock-movement form: the residuals of every
// open order of the partner on their own page (DBG_ART over _ARTXOR2), a
// quantity typed on each order line, F9 taking them as movement lines and
// " Abbandona" dropping the choice. The orders listed stay locked while
// the page is in use; those taken stay locked with the movement.

#include "documents/griglia_righe.h"
#include "documents/u_gesmov.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/articoli_in_ordine.h"
#include "lib/documenti/movimenti_magazzino.h"
#include "lib/documenti/ordini_movimento.h"
#include "lib/documenti/prelievi_movimento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn {

namespace {
// The answer of Chiedi_conferma that lets an action go on; any other value counts as a refusal.
constexpr int Si = 6;
} // namespace

// Builds the page once and leaves it hidden and without data; TB_ARTINORDClick fills and shows it,
// Chiudi_pagina_articoli_ordine empties and hides it.
void TFM_GESMOV::Crea_pagina_articoli_ordine()
{
    // The object lives as long as the form, while its table is open just during a selection.
    m_artxor = std::make_unique<Tabella>(QStringLiteral("_ARTXORD"));
    dxTS_SELEZIONE = new QWidget;
    dxTS_SELEZIONE->setObjectName(QStringLiteral("dxTS_SELEZIONE"));
    auto *l = new QVBoxLayout(dxTS_SELEZIONE);
    DBG_ART = new ui::WorkGrid(dxTS_SELEZIONE, QStringLiteral("DBG_ART"));
    // The rows are lines of orders, not of the movement, so the grid's own marking and removal of
    // rows are switched off.
    DBG_ART->markField.clear();
    DBG_ART->removable = false;
    // The column name is the grid's name plus the field: QTAORD becomes DBG_ARTQTAORD. The
    // handlers find columns by that name, so a renamed field must be changed there too.
    auto colonna = [](const char *campo, const char *titolo, int larghezza, int banda, char tipo = 'N', int dec = 3) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_ART") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titolo);
        c.width = larghezza;
        c.type = tipo;
        c.decimals = tipo == 'N' ? dec : 0;
        c.band = banda;
        // The quantity to take is the one cell that can be typed in; the rest comes from the
        // orders.
        c.readOnly = c.field != u"QTAORD";
        if (tipo == 'N')
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return c;
    };
    // The fourth argument is the position of the band in setBands below: RESIDUO has 1 and falls
    // under ORDINE, QTAORD has 2 and falls under SELEZIONE. Moving a band means renumbering here.
    std::vector<ui::GridColumn> colonne{
        colonna("CODICE", "codice", 140, 0, 'C'),   colonna("DESCART", "descrizione", 230, 0, 'C'),
        colonna("NUMERO", "numero", 55, 1, 'N', 0), colonna("DATA", "data", 75, 1, 'D'),
        colonna("RESIDUO", "residuo", 70, 1),       colonna("QTAORD", "qtà", 70, 2),
        colonna("GIADEP", "disponibile", 70, 3),    colonna("GIACENZA", "giacenza", 70, 3),
        colonna("ORDINATO", "ordinata", 70, 3),     colonna("IMPEGNATO", "impegnata", 70, 3)};
    // The six deposit captions stay empty here because TB_ARTINORDClick writes them at each
    // opening.
    for (int i = 1; i <= 6; ++i)
        colonne.push_back(colonna(("QD" + std::to_string(i)).c_str(), "", 70, 4));
    colonne.push_back(colonna("QD7", "altri", 70, 4));
    colonne.push_back(colonna("NLOTTO", "n° lotto", 80, 5, 'C'));
    colonne.back().readOnly = true;
    DBG_ART->setColumns(std::move(colonne));
    DBG_ART->setBands({{QStringLiteral(" ARTICOLI"), true, true},
                       {QStringLiteral("ORDINE"), false, true},
                       {QStringLiteral("SELEZIONE"), false, true},
                       {QString(), false, true},
                       {QStringLiteral("QTA' DEPOSITI"), false, true},
                       {QString(), false, true}});
    // Enter moves to the quantity, from the quantity on to the next row's;
    // the list never grows.
    DBG_ART->appendRows = false;
    // With the columns as listed, the quantity is at 5: Enter on the description, at 1, gives 5,
    // and from 5 onwards the answer is 0, the code.
    DBG_ART->nextColumn = [this](uint32_t, int colonna) {
        const int qta = DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD"));
        return colonna < qta ? qta : DBG_ART->columnByName(QStringLiteral("DBG_ARTCODICE"));
    };
    // With a residual of 10, typing 12 or -1 is refused with a message, 0 is accepted and drops
    // the choice, and 4 becomes "4.000".
    DBG_ART->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        if (campo != u"QTAORD")
            return true;
        Tabella &a = *m_artxor;
        // The checks below read the current record of the table, so it must stand on the edited
        // row first.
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
        if (m_mov->Quantita_intera_rifiutata(q))
            return false;
        // A quantity that is not available is not refused: it turns into zero, so the cell is
        // accepted with nothing chosen on the row.
        if (q > 0 && !Quantita_articolo_ordine_disponibile(q))
            q = 0;
        // The text is written back because q may have been changed above.
        testo = QString::number(q, 'f', 3);
        return true;
    };
    l->addWidget(DBG_ART, 1);
    auto *tasti = new QHBoxLayout;
    // The tuples hold the addresses of the members, so the loop stores each new button in its own
    // field. NoFocus keeps the keyboard in the grid when a button is clicked.
    for (auto [b, nome, testo] : {std::tuple{&TB_GENORD, "TB_GENORD", " F9 - Preleva i dati"},
                                  std::tuple{&TB_ORDORD, "TB_ORDORD", " Ordina per numero"},
                                  std::tuple{&TB_ESCEORD, "TB_ESCEORD", " Abbandona"}}) {
        *b = new QPushButton(QString::fromUtf8(testo), dxTS_SELEZIONE);
        (*b)->setObjectName(QString::fromLatin1(nome));
        (*b)->setFocusPolicy(Qt::NoFocus);
        tasti->addWidget(*b);
    }
    tasti->addStretch(1);
    l->addLayout(tasti);
    QObject::connect(TB_GENORD, &QPushButton::clicked, this, [this] { TB_GENORDClick(); });
    QObject::connect(TB_ORDORD, &QPushButton::clicked, this, [this] { TB_ORDORDClick(); });
    QObject::connect(TB_ESCEORD, &QPushButton::clicked, this, [this] { TB_ESCEORDClick(); });
    // TB_ARTINORD is not made here and must exist before this method runs.
    QObject::connect(TB_ARTINORD, &QPushButton::clicked, this, [this] { TB_ARTINORDClick(); });
    PC_DOCUMENTO->addPage(dxTS_SELEZIONE, QStringLiteral("."));
    PC_DOCUMENTO->setPageVisible(dxTS_SELEZIONE, false);
}

// Works on the current row of m_artxor, so callers must do Go first. Rows that are not of type A,
// or have no article record, pass without a stock check.
bool TFM_GESMOV::Quantita_articolo_ordine_disponibile(double qta)
{
    Tabella &a = *m_artxor;
    // A negative number is raised to zero before the cast; -1 would otherwise become 4294967295
    // and look like a valid record.
    const uint32_t articolo = uint32_t(std::max(0, a.GetInteger("PUNTAART")));
    if (a.GetTrimString("TIPO").toUpper() != u"A" || articolo == 0)
        return true;
    const uint32_t riga = a.RecNo();
    const bool ok = Disponibile_prelievo(*m_mov, Stato_prelievi(), articolo, qta);
    // The row is put back after the check, because Tasto_articoli_ordine writes QTAORD on the
    // current record straight afterwards.
    a.Go(riga);
    return ok;
}

void TFM_GESMOV::TB_ARTINORDClick()
{
    Movimento_magazzino &m = *m_mov;
    // Pagina_laterale is shared by the side pages, so a second one cannot be opened over the
    // first.
    if (DBG_MOV->editorOpen() || Pagina_laterale || TB_ARTINORD->isHidden())
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nConfermi il prelevamento degli articoli in ordine ?"),
                        QStringLiteral(" Ordini Clienti "), 292) != Si)
        return;
    const bool cliente = m.causale.cli_for == u"C";
    Tabelle_ordine t{m.Tabella_di(cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR")),
                     m.Tabella_di(cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF")), cliente};
    const QString stato0 = SB_INFO->panelText(0), stato1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(1, QStringLiteral(" Selezione dati in corso. Attendere ..."));
    // The header is read from the form before the listing, which works on m.
    Leggi_testata();
    // The list is filled again by this search; TB_ESCEORDClick later releases what it holds.
    m_ordini_bloccati.clear();
    int righe = 0;
    // The grid lets go of the table before it is filled behind its back.
    DBG_ART->attachTable(nullptr);
    const bool ok =
        Elenca_articoli_in_ordine(m, t, *m_artxor, m.ordini_presi, Stato_prelievi(), m_ordini_bloccati, righe);
    SB_INFO->setPanelText(0, stato0);
    SB_INFO->setPanelText(1, stato1);
    // A failed search ends without a message from here, an empty one tells the user so; in both
    // cases the page stays closed.
    if (!ok || righe == 0) {
        if (m_artxor->IsOpen())
            m_artxor->Close();
        if (ok)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articoli in ordine inesistenti."));
        return;
    }
    // The deposit columns carry the deposits' names, shown with deposits on.
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    const bool depositi = !mag.Eof() && mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    Tabella &dep = m.Tabella_di(QStringLiteral("TAB_DEP"));
    dep.GoTop();
    ui::GridModel *g = DBG_ART->gridModel();
    // Captions 1 to 6 come from DESC1 to DESC6, blank if TAB_DEP has no record; the seventh keeps
    // its fixed "altri". The visibility is set on all seven at each opening, so a changed setting
    // takes effect.
    for (int i = 1; i <= 7; ++i) {
        const int c = DBG_ART->columnByName(QStringLiteral("DBG_ARTQD%1").arg(i));
        if (i <= 6)
            g->columns()[size_t(c)].caption =
                dep.Eof() ? QString() : dep.GetTrimString(("DESC" + std::to_string(i)).c_str());
        DBG_ART->setColumnVisible(c, depositi);
    }
    DBG_ART->startColumn = [this] { return DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD")); };
    // The property, the button's text and the grid's order describe one state and are reset
    // together, or the next click on the button would start from the wrong one.
    TB_ORDORD->setProperty("ordine", 1);
    TB_ORDORD->setText(QStringLiteral(" Ordina per numero"));
    DBG_ART->order = 1;
    DBG_ART->attachTable(m_artxor.get());
    // While this is set, the page control refuses a change of page by the user and the other
    // pick-ups do not start.
    Pagina_laterale = true;
    PC_DOCUMENTO->setPageVisible(dxTS_SELEZIONE, true);
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(dxTS_SELEZIONE), QStringLiteral("Articoli in ordine"));
    PC_DOCUMENTO->setPageMarked(dxTS_SELEZIONE, true);
    PC_DOCUMENTO->setCurrentPage(dxTS_SELEZIONE);
    DBG_ART->setFocus();
    DBG_ART->goToRow(0, DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD")));
}

void TFM_GESMOV::TB_ORDORDClick()
{
    if (!Pagina_laterale || !DBG_ART->table() || DBG_ART->editorOpen())
        return;
    // Index order (code, date, number) or the query's (date, number).
    const bool per_codice = TB_ORDORD->property("ordine").toInt() != 1;
    // The text names the order the next click will give, not the present one: with 1, by code, it
    // offers the order by number.
    TB_ORDORD->setProperty("ordine", per_codice ? 1 : 0);
    TB_ORDORD->setText(per_codice ? QStringLiteral(" Ordina per numero") : QStringLiteral(" Ordina per articolo"));
    DBG_ART->order = per_codice ? 1 : 0;
    DBG_ART->reload();
    DBG_ART->goToRow(0, DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD")));
}

// Takes the rows with a quantity into the movement. An open editor or an empty choice leaves the
// page as it is; otherwise the page closes when the rows are in.
void TFM_GESMOV::TB_GENORDClick()
{
    Movimento_magazzino &m = *m_mov;
    if (!Pagina_laterale || !DBG_ART->table())
        return;
    if (DBG_ART->editorOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dall'operazione di inserimento."));
        return;
    }
    Tabella &a = *m_artxor;
    bool scelte = false;
    // Order 0 reads the table without an index; the scan ends as soon as one positive quantity
    // turns up.
    a.SetOrder(0);
    for (a.GoTop(); !a.Eof() && !scelte; a.Skip(1))
        scelte = a.GetDouble("QTAORD") > 0;
    if (!scelte) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno una qtà da importare nel Documento."));
        // The scan has changed the order and the position of the table under the grid, so the grid
        // is reloaded.
        DBG_ART->reload();
        DBG_ART->setFocus();
        return;
    }
    const bool cliente = m.causale.cli_for == u"C";
    Tabelle_ordine t{m.Tabella_di(cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR")),
                     m.Tabella_di(cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF")), cliente};
    // Both grids are detached while the rows are written; the closing method attaches DBG_MOV
    // again.
    DBG_ART->attachTable(nullptr);
    DBG_MOV->attachTable(nullptr);
    Preleva_articoli_in_ordine(m, t, a, m.ordini_presi, m_ordini_bloccati, m_lotto_da_ordine);
    // The totals must be ready in m before the closing method calls Aggiorna_totali.
    m.Calcola_totali();
    Chiudi_pagina_articoli_ordine();
}

void TFM_GESMOV::TB_ESCEORDClick()
{
    Movimento_magazzino &m = *m_mov;
    if (!Pagina_laterale || !DBG_ART->table())
        return;
    const bool cliente = m.causale.cli_for == u"C";
    Tabelle_ordine t{m.Tabella_di(cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR")),
                     m.Tabella_di(cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF")), cliente};
    // The release comes before the closing and uses the same pair of tables as the opening, chosen
    // by cli_for.
    Rilascia_ordini_bloccati(t, m_ordini_bloccati);
    DBG_ART->attachTable(nullptr);
    Chiudi_pagina_articoli_ordine();
}

void TFM_GESMOV::Chiudi_pagina_articoli_ordine()
{
    // A grid must not keep a table that is about to close. After TB_GENORDClick or TB_ESCEORDClick
    // this repeats their detaching, with no effect.
    DBG_ART->attachTable(nullptr);
    if (m_artxor->IsOpen())
        m_artxor->Close();
    PC_DOCUMENTO->setCurrentPage(TS_CORPO);
    Pagina_laterale = false;
    PC_DOCUMENTO->setPageMarked(dxTS_SELEZIONE, false);
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(dxTS_SELEZIONE), QStringLiteral("."));
    PC_DOCUMENTO->setPageVisible(dxTS_SELEZIONE, false);
    // Attached in every case, since TB_GENORDClick has detached it and " Abbandona" has not.
    DBG_MOV->attachTable(&m_mov->Buffer());
    Aggiorna_totali();
    DBG_MOV->setFocus();
}

// True means the key is used up. While a cell is being edited every key is left to the editor, F9
// included.
bool TFM_GESMOV::Tasto_articoli_ordine(QKeyEvent *e)
{
    const bool nessuno = e->modifiers() == Qt::NoModifier;
    if (DBG_ART->editorOpen())
        return false;
    switch (e->key()) {
    case Qt::Key_F9:
        TB_GENORDClick();
        return true;
    // Used up without effect, so Esc does not leave the page: that is done with the " Abbandona"
    // button.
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
            const uint32_t r = DBG_ART->currentRecNo();
            Tabella &a = *m_artxor;
            // With no valid row the key is still used up, and nothing is written.
            if (r == 0 || r > a.RecCount())
                return true;
            a.Go(r);
            const double residuo = a.GetDouble("RESIDUO");
            // If the residual, say 8, is not available, zero is written, which also wipes a
            // quantity typed earlier.
            a.ReplaceDouble("QTAORD", Quantita_articolo_ordine_disponibile(residuo) ? residuo : 0);
            a.Commit();
            const int riga = DBG_ART->currentIndex().row();
            DBG_ART->reload();
            // Moves down one row after the reload and stops at the last: with 5 rows and row index
            // 4, min(5, 4) stays on 4.
            DBG_ART->goToRow(std::min(riga + 1, DBG_ART->rowCount() - 1),
                             DBG_ART->columnByName(QStringLiteral("DBG_ARTRESIDUO")));
            return true;
        }
        // In the other columns Enter is left to the grid, which follows nextColumn.
        return false;
    default:
        return false;
    }
}

} // namespace vorn
