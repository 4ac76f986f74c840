/*
 * Runs a list whose result is a master grid of documents with a detail grid of lines, on screen
 * and in print. Esegui lets the base class produce the rows, then indexes them by row number so
 * that Riga_corrente can turn the grid's current index into a row. From that row the detail is
 * read through Righe_dettaglio, at each change of row in the paged kind and on a double click in
 * the panel kind. The print does not use the detail grid: its pipelines scope the line table again
 * for each printed row. Imposta_griglie has to be called once before any of this has grids to work
 * on.
 */
#include "selezioni/lista_griglie.h"

#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorn {

Lista_griglie::Lista_griglie(QWidget *owner, const Impostazioni &imp, Impostazioni_lista lista,
                             Impostazioni_griglie griglie)
    : Lista_stampa(owner, imp,
                   [&lista] {
                       // The flag must be in the settings before the base constructor takes them,
                       // so it is set inside the initializer and not in the body.
                       lista.griglia = true;
                       return std::move(lista);
                   }()),
      m_griglie(std::move(griglie))
{
    QVBoxLayout *v = Pagina("dxTS_LISTA", m_griglie.pagina);
    m_pagina_griglie = v->parentWidget();
    // m_pila exists in the panel kind only; the other methods test it to tell the two kinds apart.
    if (m_griglie.genere == Genere::Pannello) {
        m_pila = new QStackedWidget(m_pagina_griglie);
        m_pila->setObjectName(QStringLiteral("PN_GRIGLIE"));
        v->addWidget(m_pila, 1);
        // One panel: the grid takes the place of the selection, no tabs.
        DX_DOCUMENTO->tabBar()->hide();
    } else {
        TB_EXCEL->setText(QStringLiteral(" Excel"));
    }
}

Lista_griglie::~Lista_griglie() = default;

void Lista_griglie::Imposta_griglie(std::unique_ptr<Lista_selezione> lista, std::unique_ptr<Lista_selezione> dettaglio)
{
    // The plain pointer is taken now because lista is moved away further down, while the master is
    // still needed for the last connection.
    ui::DataGrid *master = lista->griglia;
    m_dettaglio = std::move(dettaglio);
    ui::DataGrid *det = m_dettaglio->griglia;
    det->setGroupPanelVisible(false);
    if (m_pila) {
        m_pila->addWidget(master);
        m_pila->addWidget(det);
        QObject::connect(master, &QAbstractItemView::doubleClicked, this, [this] { DBG_LISDblClick(); });
        det->onBandClick = [this](int) { DBG_DETBandClick(); };
    } else {
        auto *v = static_cast<QVBoxLayout *>(m_pagina_griglie->layout());
        v->addWidget(master, 3);
        v->addWidget(det, 2);
    }
    Imposta_griglia(std::move(lista), m_pagina_griglie);
    // The model is set for good: the current row is followed from now on.
    QObject::connect(master->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // Changes of the current row while there is no result, as when the grid is emptied, must
        // not read any lines. The panel kind reads them on a double click only.
        if (m_griglie.genere == Genere::Pagine && Risultato())
            DBG_LISChangeNode();
    });
}

bool Lista_griglie::Dettaglio_davanti() const
{
    return m_pila && m_dettaglio && m_pila->currentWidget() == m_dettaglio->griglia;
}

const ui::RowsetModel::Row *Lista_griglie::Riga_corrente() const
{
    if (!Lista())
        return nullptr;
    ui::DataGrid *g = Lista()->griglia;
    // Number 0 means no row. A number without a place in m_posizioni also gives null, and so does
    // every number while the index is cleared. The pointer returned leads into the list's own
    // rows, so it must not be kept across a reload or a reset.
    const uint32_t n = g->gridModel() ? g->gridModel()->recNoAt(g->currentIndex()) : 0;
    if (n == 0 || n >= m_posizioni.size() || m_posizioni[n] < 0)
        return nullptr;
    return &Lista()->Righe().row(m_posizioni[n]);
}

void Lista_griglie::Carica_dettaglio(const ui::RowsetModel::Row *riga)
{
    if (!m_dettaglio)
        return;
    if (!riga) {
        m_dettaglio->Svuota();
        return;
    }
    m_dettaglio->Carica(Righe_dettaglio(*riga));
}

void Lista_griglie::Azzera_variabili()
{
    // The index goes first: while the grids are being emptied, a change of the current row then
    // finds no row instead of a place that no longer exists.
    m_posizioni.clear();
    DX_DOCUMENTO->setTabVisible(0, true);
    if (m_dettaglio)
        m_dettaglio->Svuota();
    if (Lista()) {
        Lista()->Svuota();
        // The reset can come while a detail is in front, so the master is enabled and brought
        // forward again here as well as in DBG_DETBandClick.
        Lista()->griglia->setEnabled(true);
        if (m_pila)
            m_pila->setCurrentWidget(Lista()->griglia);
    }
    Lista_stampa::Azzera_variabili();
}

void Lista_griglie::Esegui()
{
    // The old places are dropped before the base loads new rows, so that a row change signalled
    // during the load cannot reach a wrong row.
    m_posizioni.clear();
    Lista_stampa::Esegui();
    if (!Risultato())
        return;
    // The rows may have been sorted after they were numbered.
    const auto &righe = Lista()->Righe().rows();
    // Row numbers start from 1, hence one place more than the rows, with -1 for no row. If three
    // rows sorted on screen carry the numbers 3, 1, 2, the index becomes -1, 1, 2, 0, and number 3
    // leads to the first row.
    m_posizioni.assign(righe.size() + 1, -1);
    for (size_t i = 0; i < righe.size(); ++i)
        if (righe[i].recno < m_posizioni.size())
            m_posizioni[righe[i].recno] = int(i);
    Lista()->griglia->setOwnGroupPanelHint(
        !m_griglie.invito.isEmpty()
            ? m_griglie.invito
            : QStringLiteral("Trascinare quì le colonne con la freccia per raggruppare ") + m_griglie.raggruppa);
    // The list page alone in front.
    DX_DOCUMENTO->setTabVisible(0, false);
    // Row changes during the load found an empty index, so the first detail is loaded explicitly.
    if (m_griglie.genere == Genere::Pagine)
        Carica_dettaglio(Riga_corrente());
    else if (TB_EXCEL)
        Mostra_comando(TB_EXCEL, false); // the panel lists print only
    Lista()->griglia->setFocus();
}

void Lista_griglie::DBG_LISChangeNode()
{
    const ui::RowsetModel::Row *riga = Riga_corrente();
    // The member's commands are updated before the lines are read; on a group row both calls
    // receive null and the detail is emptied.
    Riga_cambiata(riga);
    Carica_dettaglio(riga);
}

void Lista_griglie::DBG_LISDblClick()
{
    if (!m_pila || !Risultato() || Dettaglio_davanti())
        return;
    const ui::RowsetModel::Row *riga = Riga_corrente();
    if (!riga)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The lines are read before anything on screen changes, so a row without details only shows
    // the message and leaves the master in front.
    std::vector<ui::RowsetModel::Row> righe = Righe_dettaglio(*riga);
    QApplication::restoreOverrideCursor();
    if (righe.empty()) {
        Mostra_messaggio(m_griglie.senza_dettagli);
        return;
    }
    if (const QString stato = Stato_dettaglio(*riga); !stato.isEmpty()) {
        SB_INFO->setPanelText(0, stato);
        // Remembers that the panel holds the row's text, so that going back clears it only when it
        // was written here.
        m_stato_dettaglio = true;
    }
    Mostra_comando(TB_PRINT, false);
    Lista()->griglia->setEnabled(false);
    m_dettaglio->Carica(std::move(righe));
    m_pila->setCurrentWidget(m_dettaglio->griglia);
    m_dettaglio->griglia->setFocus();
}

void Lista_griglie::DBG_DETBandClick()
{
    if (!Dettaglio_davanti())
        return;
    if (m_stato_dettaglio) {
        SB_INFO->setPanelText(0, QString());
        m_stato_dettaglio = false;
    }
    Mostra_comando(TB_PRINT, true);
    Lista()->griglia->setEnabled(true);
    m_pila->setCurrentWidget(Lista()->griglia);
    // Emptied once the master is in front again, so that the detail never keeps the lines of a row
    // that was left.
    m_dettaglio->Svuota();
    Lista()->griglia->setFocus();
}

std::vector<std::unique_ptr<report::Pipeline>> Lista_griglie::Pipeline_stampa(report::Pipeline &righe)
{
    std::vector<std::unique_ptr<report::Pipeline>> p;
    const Dettaglio_stampa &d = m_stampa;
    report::Pipeline *conti = nullptr;
    if (d.conti) {
        d.conti->Refresh();
        d.conti->SetOrder(1);
        p.push_back(report::tablePipeline(d.pipeline_conti, *d.conti, true));
        // The plain pointer stays good when the vector grows or is returned, because the pipeline
        // itself does not move; it is valid as long as the caller keeps the vector.
        conti = p.back().get();
    }
    if (d.tabella && d.chiave) {
        // Set again at every print, since Dettaglio_aperto may answer differently from one print
        // to the next.
        if (!d.sottoreport.isEmpty())
            for (report::Element *e : Report().elements(d.sottoreport, report::ElementKind::Subreport))
                e->expanded = Dettaglio_aperto();
        d.tabella->Refresh();
        d.tabella->SetOrder(1);
        p.push_back(report::tablePipeline(d.pipeline, *d.tabella));
        report::Pipeline *righe_dettaglio = p.back().get();
        if (d.articoli) {
            d.articoli->Refresh();
            d.articoli->SetOrder(1);
            p.push_back(report::tablePipeline(d.pipeline_articoli, *d.articoli, true));
            // Runs for each detail line and puts the article table on that line's article. The
            // captured d refers to the member m_stampa, not to a local copy, so it is still there
            // when the print calls this after the function has returned.
            righe_dettaglio->traversal = [&d, articolo = p.back().get()](report::Pipeline &) {
                // Only an article line ("A") has an article to look up.
                const QString codice = d.tabella->GetTrimString("ARTICOLO").toUpper();
                const bool riga_articolo = !d.solo_articoli || d.tabella->GetTrimString("TIPO").toUpper() == u"A";
                if (riga_articolo && d.trova_articolo) {
                    // A print asks nothing: no choice among shared codes.
                    Articolo_cercato c{.testo = codice, .articoli = d.articoli, .scegli_aggiuntivi = false};
                    const int rec = Trova_articolo(c);
                    // A disabled pipeline prints blank; without this, a line whose article is
                    // missing would show the article of an earlier line.
                    articolo->enabled = rec > 0;
                    if (rec > 0)
                        d.articoli->Go(uint32_t(rec));
                    return;
                }
                // The tests run left to right, so a line that is no article line, or has no code,
                // never starts a seek. The code is padded to 20 characters for the seek and then
                // compared whole.
                articolo->enabled = riga_articolo && !codice.isEmpty() && d.articoli->Seek(codice.leftJustified(20)) &&
                                    d.articoli->GetTrimString("CODICE").toUpper() == codice;
            };
        }
    }
    // Runs for each printed master row: it narrows the line table to that row's key, with the same
    // value as both ends of the scope, and looks up the customer or supplier.
    righe.traversal = [this, conti](report::Pipeline &) {
        const Dettaglio_stampa &d = m_stampa;
        if (d.tabella && d.chiave) {
            const QString k = d.chiave(Righe());
            d.tabella->SetScope(k, k);
            d.tabella->GoTop();
        }
        if (conti) {
            const int mmcc = int(Righe().getInteger("MMCC")), ssss = int(Righe().getInteger("SSSS"));
            // The key is built from MMCC and SSSS, each at width 4. Both numbers are checked on
            // the record found, so another account is never printed in place of a missing one.
            conti->enabled = d.conti->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                             d.conti->GetInteger("MMCC") == mmcc && d.conti->GetInteger("SSSS") == ssss;
        }
    };
    return p;
}

void Lista_griglie::Fine_stampa()
{
    // The scope of the last printed row would otherwise remain and hide the other lines from later
    // users of the table. It is cleared only if the table is still open.
    if (m_stampa.tabella && m_stampa.tabella->IsOpen())
        m_stampa.tabella->ClearScope();
}

bool Lista_griglie::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (Lista() && m_dettaglio && invio && m_griglie.genere == Genere::Pagine) {
        if (w == Lista()->griglia) {
            // On a group row the focus stays on the master, but the key still counts as handled
            // and does not reach the base class.
            if (Riga_corrente())
                m_dettaglio->griglia->setFocus();
            return true;
        }
        if (w == m_dettaglio->griglia) {
            Lista()->griglia->setFocus();
            return true;
        }
    }
    // In the panel kind Enter does nothing on either grid; it is taken here so that the base class
    // does not act on it.
    if (Lista() && invio && (w == Lista()->griglia || (m_dettaglio && w == m_dettaglio->griglia)))
        return true;
    return Lista_stampa::inputKeyDown(w, e);
}

std::vector<ui::RowsetModel::Row> Lista_griglie::Righe_per_chiave(Tabella &t, const QString &chiave)
{
    return Righe_per_chiave(t, chiave, Campi_righe{});
}

std::vector<ui::RowsetModel::Row> Lista_griglie::Righe_per_chiave(Tabella &t, const QString &chiave,
                                                                  const Campi_righe &campi)
{
    std::vector<ui::RowsetModel::Row> righe;
    // The detail grid decides what is read, so Imposta_griglie must have been called. Every row
    // gets one value per column, in the grid's column order.
    const auto &colonne = Dettaglio()->Righe().columns();
    // "Garanzia" goes by the line's own garanzia cell: none where the grid has
    // no such column or the row's kind leaves it without a field.
    std::string garanzia;
    for (const ui::GridColumn &c : colonne)
        if (c.field == u"GARANZIA") {
            QString campo = c.field;
            for (const auto &[colonna, letto] : campi.sostituti)
                if (colonna == c.field)
                    campo = letto;
            garanzia = campo.toStdString();
        }
    try {
        t.SetOrder(1);
        t.SetScope(chiave, chiave);
        for (t.GoTop(); !t.Eof(); t.Skip(1)) {
            ui::RowsetModel::Row r{.recno = t.RecNo(), .values = {}};
            for (const ui::GridColumn &c : colonne) {
                QString campo = c.field;
                for (const auto &[colonna, letto] : campi.sostituti)
                    if (colonna == c.field)
                        campo = letto;
                const std::string f = campo.toStdString();
                // A column without a field, or with a field the table lacks, still adds an empty
                // value; skipping it would shift the following values one column to the left.
                if (f.empty() || t.FieldNum(f) <= 0) {
                    r.values.emplace_back(QString());
                } else if (c.field == u"IMPORTO") {
                    const QString um = t.GetTrimString("UM").toUpper();
                    QString testo;
                    // The guarantee comes before the unit: a line with UM "SM" and a filled
                    // guarantee field reads "Garanzia", and "Sconto merce" only when that field is
                    // blank. With parole_unita off, the units fall through to the amount, but the
                    // guarantee is still shown.
                    if (!garanzia.empty() && t.FieldNum(garanzia) > 0 && !t.GetTrimString(garanzia).isEmpty())
                        testo = QStringLiteral("Garanzia");
                    else if (um == u"SM" && campi.parole_unita)
                        testo = QStringLiteral("Sconto merce");
                    else if (um == u"OM" && campi.parole_unita)
                        testo = QStringLiteral("Omaggio solo IVA");
                    else if (um == u"IM" && campi.omaggio_costo && campi.parole_unita)
                        testo = QStringLiteral("Omaggio a costo");
                    else
                        testo = Formatta_picture(t.GetDouble("IMPORTO"),
                                                 {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2})
                                    .trimmed();
                    // Kept as text even for an amount, because the same column also holds words.
                    r.values.emplace_back(testo);
                } else if (c.type == 'N') {
                    r.values.emplace_back(t.GetDouble(f));
                } else {
                    r.values.emplace_back(t.GetTrimString(f));
                }
            }
            righe.push_back(std::move(r));
        }
        t.ClearScope();
    } catch (const TableError &e) {
        // The scope is lifted before the message appears, and the rows read up to the error are
        // still returned.
        t.ClearScope();
        Mostra_errore_tabella(e);
    }
    return righe;
}

ui::GridColumn Lista_griglie::Colonna_senza_zeri(const QString &griglia, const char *campo, const QString &titolo,
                                                 int banda, int larghezza, const QString &picture)
{
    // The qualifier is needed: without it the name would find this member first and the function
    // would call itself.
    return vorn::Colonna_senza_zeri(griglia, campo, titolo, banda, larghezza, picture);
}

} // namespace vorn

namespace vorn {

std::vector<ui::GridColumn> Lista_griglie::Colonne_righe(const QString &griglia, const QString &quantita)
{
    const auto riga = [&griglia](const char *campo, const char *titolo, int banda, int larghezza) {
        return Colonna_lista(griglia, campo, QString::fromUtf8(titolo), banda, 'C', larghezza);
    };
    std::vector<ui::GridColumn> c{
        riga("TIPO", "T", 0, 25),
        riga("ARTICOLO", "Articolo", 0, 140),
        riga("DESC", "Descrizione", 1, 260),
        riga("UM", "Um", 1, 35),
        riga("IVA", "Iva", 1, 35),
        Colonna_senza_zeri(griglia, "QTA", QStringLiteral("Qtà"), 1, 90, quantita),
        Colonna_senza_zeri(griglia, "PREZZO", QStringLiteral("Prezzo"), 1, 100, QStringLiteral("@ZE 999.999.999,9999")),
        riga("IMPORTO", "Importo", 1, 110)};
    // The amount is a text column, so its right alignment has to be set by hand. back() is the
    // amount only while it stays last in the list above.
    c.back().alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

} // namespace vorn
