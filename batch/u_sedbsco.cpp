/*
 * Replaces one component with another in bill-of-materials rows, in two phases run from the same
 * form. The first walks ARTCOM for the old code and writes a ticked row to _DBSCO for each match,
 * with the ARTCOM record number; the second collects the numbers of the rows still ticked and
 * hands them to Sostituisci_componente under a lock. The visibility of the grid is what tells the
 * phases apart. formShow must have created and opened the work table before either phase, and
 * Azzera_variabili brings the form back to the first.
 */
#include "batch/u_sedbsco.h"

#include "batch/colonna_griglia.h"

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/sostituzione_componenti.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vorn {

TFM_SEDBSCO *FM_SEDBSCO = nullptr;

namespace {

const QString kTitolo_sostituzione = QStringLiteral(" Sostituzione Componenti ");
// The position of SELEZIONE in the column list built by the constructor. The click handlers test
// it and the cursor moves use it, so the two must change together.
constexpr int kCol_selezione = 0;

// PUNTA holds the ARTCOM record number of the source row, so the second phase can name the row
// without searching again.
const Campo_tracciato kCampi_dbsco[] = {
    {"CODICE", 'C', 20, 0}, {"DESC", 'C', 90, 0}, {"PUNTA", 'N', 6, 0}, {"SELEZIONE", 'L', 1, 0}};

// Trims, uppercases and pads with blanks to the 20 characters of the code: "ab1" becomes "AB1" and
// 17 blanks. The padding makes the key a whole code, so it is not a mere prefix of "AB10".
QString Chiave20(const QString &codice)
{
    return codice.trimmed().toUpper().leftJustified(20);
}

} // namespace

TFM_SEDBSCO::TFM_SEDBSCO(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEDBSCO"),
                          .titolo = QStringLiteral(" Distinta Base - Sostituzione Componenti")}),
      m_artcom(std::make_unique<Tabella>(QStringLiteral("ARTCOM"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_lavoro(std::make_unique<Tabella>(QStringLiteral("_DBSCO")))
{
    Pannello_input = new QWidget(this);
    Pannello_input->setObjectName(QStringLiteral("PN_INPUT"));
    auto *campi = new QFormLayout(Pannello_input);
    // Makes one code field with its lookup button and hands both back through the reference
    // parameters. The click handler captures nuovo by value, so each button still knows its own
    // field after the lambda has returned.
    auto codice = [this](const char *edit, const char *bottone, const char *didascalia, bool nuovo, ui::CodeEdit *&e,
                         ui::LookupButton *&b) {
        e = new ui::CodeEdit(Pannello_input, QString::fromLatin1(edit), 20);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(21, QLatin1Char('W'))));
        b = new ui::LookupButton(Pannello_input, QString::fromLatin1(bottone));
        b->setToolTip(QStringLiteral("Ricerca ") + QString::fromLatin1(didascalia));
        // The button takes no focus, so a click on it does not by itself count as leaving the code
        // field.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, [this, nuovo] { BTR_CODICEClick(nuovo); });
    };
    codice("ED_CODICEINI", "BTR_CODICEINI", "Componente da sostituire", false, ED_CODICEINI, BTR_CODICEINI);
    codice("ED_CODICEFIN", "BTR_CODICEFIN", "Nuovo componente", true, ED_CODICEFIN, BTR_CODICEFIN);
    for (auto [titolo, e, b] : {std::tuple{"Componente da sostituire", ED_CODICEINI, BTR_CODICEINI},
                                std::tuple{"Nuovo componente", ED_CODICEFIN, BTR_CODICEFIN}}) {
        auto *h = new QHBoxLayout();
        h->addWidget(e);
        h->addWidget(b);
        h->addStretch();
        campi->addRow(QString::fromLatin1(titolo), h);
    }
    Corpo()->addWidget(Pannello_input);

    DBG_SCO = new ui::WorkGrid(this, QStringLiteral("DBG_SCO"));
    auto colonna = [](const char *campo, const QString &titolo, char tipo, int larghezza, int banda) {
        return Colonna_griglia(QStringLiteral("DBG_SCO"), campo, titolo, tipo, larghezza, banda);
    };
    std::vector<ui::GridColumn> colonne{colonna("SELEZIONE", QStringLiteral("S"), 'L', 30, 0),
                                        colonna("CODICE", QStringLiteral("Codice"), 'C', 170, 1),
                                        colonna("DESC", QStringLiteral("Descrizione"), 'C', 420, 1)};
    colonne[kCol_selezione].checkColumn = true;
    DBG_SCO->setColumns(std::move(colonne));
    DBG_SCO->setBands({{QStringLiteral("Sel.")}, {QStringLiteral("ARTICOLO PRIMARIO")}});
    DBG_SCO->markField.clear();
    // The rows come from the search in Lavoro alone: the user may tick them but neither remove nor
    // append any, and Insert is swallowed below for the same reason.
    DBG_SCO->removable = false;
    DBG_SCO->appendRows = false;
    DBG_SCO->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            DBG_SCOClick();
            return true;
        case Qt::Key_Insert:
            return true;
        default:
            return false;
        }
    };
    QObject::connect(DBG_SCO, &QAbstractItemView::clicked, this, [this] { DBG_SCOClick(); });
    // The second press of a quick pair arrives as doubleClicked, so that signal is wired too and
    // toggles the tick once more.
    QObject::connect(DBG_SCO, &QAbstractItemView::doubleClicked, this, [this] { DBG_SCOClick(); });
    QObject::connect(DBG_SCO->header(), &QHeaderView::sectionClicked, this, [this](int c) { DBG_SCOColumnClick(c); });
    Corpo()->addWidget(DBG_SCO, 1);
    Corpo()->addStretch();

    TB_GENERA = new ui::ToolButton(QStringLiteral(" Conferma la sostituzione"), this, QStringLiteral("TB_GENERA"));
    QObject::connect(TB_GENERA, &QToolButton::clicked, this, [this] { TB_GENERAClick(); });
    Aggiungi_pulsante(TB_GENERA);
    // _DBSCO is left out of these lists because formShow creates and opens it on its own.
    Imposta_tabelle(Apertura::Condivisa, {m_artcom.get(), m_articoli.get()}, {m_artcom.get()});
}

TFM_SEDBSCO::~TFM_SEDBSCO()
{
    // The members are destroyed before the base class deletes the child widgets, so the grid would
    // outlive m_lavoro and still point to it. It is detached while both exist.
    DBG_SCO->attachTable(nullptr);
}

bool TFM_SEDBSCO::formShow()
{
    // Opening is tried only if creation succeeded, and the base's formShow is reached only if both
    // did.
    const QString area = Sessione_corrente().Area_comune_2;
    if (!Crea_tabella_lavoro(
            *m_lavoro, Tracciato_lavoro(area, QStringLiteral("_DBSCO.DBF"), kCampi_dbsco, std::size(kCampi_dbsco))) ||
        !Apri_file_tabella(*m_lavoro, true, QStringLiteral("_DBSCO.DBF"), {}, area, true))
        return false;
    return Lavoro_base::formShow();
}

void TFM_SEDBSCO::Azzera_variabili()
{
    // While the flag is set, exitEdit skips the article check that clearing fields and moving the
    // focus could start. The earlier value is put back instead of false, so a nested reset does
    // not drop the guard of the outer one.
    const bool prima = m_azzeramento;
    m_azzeramento = true;
    // The grid lets go of the table before Zap empties it; Mostra_lista attaches it again when
    // there are new rows.
    DBG_SCO->attachTable(nullptr);
    Lavoro_base::Azzera_variabili();
    if (m_lavoro->IsOpen())
        m_lavoro->Zap();
    if (m_artcom->IsOpen())
        m_artcom->Unlock(0);
    m_vecchio.clear();
    m_nuovo.clear();
    Mostra_lista(false);
    ED_CODICEINI->setFocus();
    m_azzeramento = prima;
}

// Switches the form between its phases by swapping the two confirm buttons, the list and the input
// panel. The table is attached here only when the list appears; the detaching is done by
// Azzera_variabili, before it calls this with false.
void TFM_SEDBSCO::Mostra_lista(bool lista)
{
    DBG_SCO->setVisible(lista);
    Mostra_pulsante(TB_CONF, !lista);
    Mostra_pulsante(TB_GENERA, lista);
    Pannello_input->setEnabled(!lista);
    if (!lista)
        return;
    DBG_SCO->attachTable(m_lavoro.get());
    DBG_SCO->setFocus();
    DBG_SCO->goToRow(0, kCol_selezione);
}

void TFM_SEDBSCO::BTR_CODICEClick(bool nuovo)
{
    ui::CodeEdit *e = nuovo ? ED_CODICEFIN : ED_CODICEINI;
    Tabella &a = *m_articoli;
    // The soft seek leaves the table on the first code not below the typed text, so "AB" starts
    // the list at the first article from there on. It is a setting of the table object, so it is
    // switched off at once for the exact lookups in exitEdit and Lavoro.
    a.Refresh();
    a.SetOrder(ART_CODICE);
    a.SetSoftSeek(true);
    a.Seek(e->text().trimmed());
    a.SetSoftSeek(false);
    // A list closed without a choice, or left at end of file, empties the field; the typed text is
    // not kept.
    const bool scelto = Lista_articoli_distinta(a, false) && !a.Eof();
    e->setText(scelto ? a.GetTrimString("CODICE") : QString());
    e->setFocus();
}

void TFM_SEDBSCO::enterEdit(QWidget *w)
{
    Entrata_campo(w);
}

void TFM_SEDBSCO::exitEdit(QWidget *w)
{
    const bool cambiato = Uscita_cambiata(w);
    if (m_azzeramento || (w != ED_CODICEINI && w != ED_CODICEFIN))
        return;
    // Only the two code edits get past the test above, which is what lets the cast go unchecked.
    auto *e = static_cast<QLineEdit *>(w);
    // A changed text no article has, an emptied one too, opens the list.
    if (!cambiato)
        return;
    m_articoli->Refresh();
    m_articoli->SetOrder(ART_CODICE);
    if (!m_articoli->Seek(Chiave20(e->text())))
        BTR_CODICEClick(w == ED_CODICEFIN);
}

bool TFM_SEDBSCO::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // F10 on the list confirms; the grid's other keys are its own.
    if (DBG_SCO->isVisible() && e->key() == Qt::Key_F10) {
        TB_GENERAClick();
        return true;
    }
    // The focus may sit on a child of the grid, such as its viewport, so ancestry is tested as
    // well as the grid itself.
    if (DBG_SCO->isVisible() && (w == DBG_SCO || DBG_SCO->isAncestorOf(w)))
        return false;
    return Lavoro_base::inputKeyDown(w, e);
}

// Checks the two codes, copies the ARTCOM rows of the old one to _DBSCO and shows them. A table
// error, an abandoned search and an empty result all end in Azzera_variabili, which discards the
// rows written so far.
void TFM_SEDBSCO::Lavoro(int)
{
    Ferma_senza_azzeramento();
    if (DBG_SCO->isVisible()) {
        TB_GENERAClick();
        return;
    }
    const QString vecchio = ED_CODICEINI->text().trimmed().toUpper(), nuovo = ED_CODICEFIN->text().trimmed().toUpper();
    auto ferma = [](QWidget *w, const QString &testo) {
        Mostra_messaggio(testo);
        w->setFocus();
    };
    if (vecchio.isEmpty())
        return ferma(ED_CODICEINI, QStringLiteral("ATTENZIONE ! Specificare il componente da sostiture"));
    if (nuovo.isEmpty())
        return ferma(ED_CODICEFIN, QStringLiteral("ATTENZIONE ! Specificare il nuovo componente"));
    // Both codes are already trimmed and uppercased, so "ab1" and "AB1" count as the same
    // component.
    if (vecchio == nuovo)
        return ferma(ED_CODICEINI, QStringLiteral("ATTENZIONE ! Impossibile sostituire lo stesso componente"));

    // Kept for TB_GENERAClick, which takes the codes from here; Mostra_lista disables the fields
    // meanwhile, so the two cannot drift apart.
    m_vecchio = vecchio;
    m_nuovo = nuovo;
    int righe = 0;
    {
        Operazione_lunga op(Barra(), kTitolo_sostituzione);
        op.mostra(QStringLiteral(" Elaborazione in corso. Attendere ..."));
        try {
            m_artcom->Refresh();
            // The seek lands on the first row at or after the old code, and the loop goes on while
            // CODICECOM equals it, relying on this order to keep equal components together. With
            // no match the first test fails and righe stays 0.
            m_artcom->SetOrder(2);
            m_artcom->SetSoftSeek(true);
            m_artcom->Seek(Chiave20(vecchio));
            m_artcom->SetSoftSeek(false);
            m_articoli->Refresh();
            m_articoli->SetOrder(ART_CODICE);
            for (; !m_artcom->Eof() && m_artcom->GetString("CODICECOM").trimmed().toUpper() == vecchio;
                 m_artcom->Skip(1)) {
                if (op.abbandonato()) {
                    Azzera_variabili();
                    return;
                }
                const QString prodotto = m_artcom->GetString("CODICEPRO").trimmed().toUpper();
                QString descrizione;
                // The code is compared again after the seek, so the description of another article
                // is not taken. A product without an article is still listed, with an empty
                // description.
                if (m_articoli->Seek(Chiave20(prodotto)) &&
                    m_articoli->GetString("CODICE").trimmed().toUpper() == prodotto)
                    descrizione = m_articoli->GetTrimString("DESC");
                m_lavoro->AppendBlank();
                m_lavoro->ReplaceString("CODICE", prodotto);
                m_lavoro->ReplaceString("DESC", descrizione);
                m_lavoro->ReplaceDouble("PUNTA", double(m_artcom->RecNo()));
                m_lavoro->ReplaceLogical("SELEZIONE", true);
                m_lavoro->Commit();
                ++righe;
            }
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            Azzera_variabili();
            return;
        }
    }
    Barra()->mostra(QString());
    if (righe == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Componente da sostituire inesistente."));
        Azzera_variabili();
        return;
    }
    Mostra_lista(true);
}

void TFM_SEDBSCO::DBG_SCOClick()
{
    // Record numbers start at 1, so 0 stands for no current row. The new tick is committed before
    // the reload, which then shows the stored value.
    const uint32_t r = DBG_SCO->currentRecNo();
    if (r == 0 || DBG_SCO->currentIndex().column() != kCol_selezione)
        return;
    m_lavoro->Go(r);
    m_lavoro->ReplaceLogical("SELEZIONE", !m_lavoro->GetLogical("SELEZIONE"));
    m_lavoro->Commit();
    DBG_SCO->reload();
}

void TFM_SEDBSCO::DBG_SCOColumnClick(int colonna)
{
    if (colonna != kCol_selezione || m_lavoro->RecCount() == 0)
        return;
    const Clessidra clessidra;
    Barra()->mostra(QStringLiteral(" Selezione automatica in corso ..."));
    // Record 1 decides for the whole table: with ticks on, off, on, the first click clears all
    // three and the next sets them all.
    m_lavoro->Go(1);
    const bool tutti = !m_lavoro->GetLogical("SELEZIONE");
    for (uint32_t r = 1; r <= m_lavoro->RecCount(); ++r) {
        m_lavoro->Go(r);
        m_lavoro->ReplaceLogical("SELEZIONE", tutti);
        m_lavoro->Commit();
    }
    Barra()->mostra(QString());
    DBG_SCO->reload();
    DBG_SCO->goToRow(0, kCol_selezione);
}

void TFM_SEDBSCO::TB_GENERAClick()
{
    if (!Conferma(QStringLiteral("Sostituzione Componenti. Confermi ?"), QStringLiteral(" Sostituzione "))) {
        DBG_SCO->setFocus();
        return;
    }
    // The work rows are read before the lock is asked for and after the user has confirmed, so
    // ARTCOM is not held during either.
    std::vector<uint32_t> righe;
    for (uint32_t r = 1; r <= m_lavoro->RecCount(); ++r) {
        m_lavoro->Go(r);
        const uint32_t punta = uint32_t(m_lavoro->GetDouble("PUNTA"));
        if (m_lavoro->GetLogical("SELEZIONE") && punta > 0)
            righe.push_back(punta);
    }
    // Without the lock nothing is changed: the list and its ticks stay, and the confirmation can
    // be given again.
    if (!Ok_Lock(true)) {
        DBG_SCO->setFocus();
        return;
    }
    const Esito_sostituzione_componenti e =
        Sostituisci_componente(*m_artcom,
                               {.righe = std::move(righe),
                                .vecchio = m_vecchio,
                                .nuovo = m_nuovo,
                                .titolo = kTitolo_sostituzione,
                                .stato = QStringLiteral(" Sostituzione in corso. Attendere ..."),
                                .domanda = QStringLiteral("Si vuole abbandonare ?")},
                               Barra());
    // The lock is released whatever the outcome and before the messages below, so none of them
    // holds it while waiting to be closed.
    Ok_Lock(false);
    Barra()->mostra(QString());
    // Errors and success fall through to the reset. An abandoned run, or one that replaced
    // nothing, returns early and leaves the list with its ticks for another try.
    if (e.errore) {
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
    } else if (e.abbandonato) {
        DBG_SCO->setFocus();
        return;
    } else if (e.sostituiti == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un articolo primario se si vuole "
                                        "effettuare la sostituzione."));
        DBG_SCO->goToRow(0, kCol_selezione);
        DBG_SCO->setFocus();
        return;
    } else {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Sostituzione Componente terminato."));
    }
    Azzera_variabili();
}

} // namespace vorn
