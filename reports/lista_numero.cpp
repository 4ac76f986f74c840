/*
 * Runs a document list on one year's tables and lets the finished list step to neighbouring years
 * with the same selection. Two pairs carry the state: m_selezione with m_area_selezione is the
 * year picked on the form, m_lista with m_area_lista the year on show. Apertura comes first, since
 * it creates the work tables and fills the year box. Esegui then checks the form, refills the work
 * tables and hands over to Lista_griglie. TB_SUEGIUClick reuses that same Esegui with
 * m_spostamento raised, which changes how Controlli, Azzera_variabili and Testo_vuoto answer.
 */
#include "reports/lista_numero.h"

#include "reports/griglia_causali.h"
#include "reports/lista_selezione.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/interfaccia/controlli_input.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTabWidget>

#include <set>
#include <utility>

namespace vorn {

namespace {

// Key that pairs causals across years, where the record numbers may differ. Blanks at the ends and
// case don't count: " v" with "Vendita " gives "V|VENDITA".
QString chiaveCausale(const QString &tipo, const QString &descrizione)
{
    return tipo.trimmed().toUpper() + QLatin1Char('|') + descrizione.trimmed().toUpper();
}

} // namespace

// The work tables take their names from m_num because numero has already been moved from, so m_num
// has to be initialised before them. The name is the file up to its first dot: "ABC.DBF" gives
// "ABC".
Lista_numero::Lista_numero(QWidget *owner, const Impostazioni &imp, Impostazioni_lista lista,
                           Impostazioni_griglie griglie, Impostazioni_numero numero)
    : Lista_griglie(owner, imp, std::move(lista), std::move(griglie)), m_num(std::move(numero)),
      m_tab_causali(std::make_unique<Tabella>(m_num.file_causali.section(QLatin1Char('.'), 0, 0))),
      m_tab_pagamenti(std::make_unique<Tabella>(m_num.file_pagamenti.section(QLatin1Char('.'), 0, 0)))
{
    CBX_ANNO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CBX_ANNO"));
    CBX_ANNO->setMinimumWidth(90);
    QObject::connect(CBX_ANNO, &QComboBox::currentIndexChanged, this, [this] { CBX_ANNOChange(); });
    m_causali = std::make_unique<Griglia_causali>(
        dxTS_DATI, Griglia_causali::Didascalie{.banda = QStringLiteral("Selezione Causali da Considerare"),
                                               .seleziona = QStringLiteral("s"),
                                               .numero = QStringLiteral("n."),
                                               .descrizione = QStringLiteral("descrizione")});
    TB_SU =
        Comando("TB_SU", QStringLiteral(" Anno"),
                QStringLiteral(" Seleziona i ") + m_num.nome_documenti + QStringLiteral(" dell'esercizio successivo"));
    TB_GIU =
        Comando("TB_GIU", QStringLiteral(" Anno"),
                QStringLiteral(" Seleziona i ") + m_num.nome_documenti + QStringLiteral(" dell'esercizio precedente"));
    TB_RIP = Comando("TB_RIP", QStringLiteral(" Anno"), QStringLiteral(" Ripristina l'anno di selezione"));
    TB_MODIFICA = Comando("TB_MODIFICA", QStringLiteral(" Modifica Documento"),
                          QStringLiteral("Richiama il Documento in modifica"));
    // The lambdas read m_lista and m_selezione at the click, so the buttons follow the year on
    // show without being reconnected.
    QObject::connect(TB_SU, &QToolButton::clicked, this, [this] { TB_SUEGIUClick(m_lista + 1); });
    QObject::connect(TB_GIU, &QToolButton::clicked, this, [this] { TB_SUEGIUClick(m_lista - 1); });
    QObject::connect(TB_RIP, &QToolButton::clicked, this, [this] { TB_SUEGIUClick(m_selezione); });
    QObject::connect(TB_MODIFICA, &QToolButton::clicked, this, [this] { TB_MODIFICAClick(); });
}

Lista_numero::~Lista_numero() = default;

bool Lista_numero::Apertura()
{
    const Sessione &s = Sessione_corrente();
    const QString area = s.Area_comune_2;
    // The four lists run in parallel by position: DESCCAU is of type C, 30 wide, with no decimals.
    // Riempi_tabelle_lavoro writes these fields by name, so a renamed field has to change there
    // too.
    if (!Crea_tabella_lavoro(*m_tab_causali, {.cartella = area,
                                              .file = m_num.file_causali,
                                              .nomi = {"CODICE", "DESCCAU", "SELEZIONA", "SELARTICO", "TIPO"},
                                              .tipi = {'N', 'C', 'L', 'C', 'C'},
                                              .larghezze = {3, 30, 1, 1, 1},
                                              .decimali = {0, 0, 0, 0, 0}}) ||
        !Crea_tabella_lavoro(*m_tab_pagamenti, {.cartella = area,
                                                .file = m_num.file_pagamenti,
                                                .nomi = {"CODICE", "PAGAMENTO"},
                                                .tipi = {'N', 'C'},
                                                .larghezze = {3, 60},
                                                .decimali = {0, 0}}))
        return false;
    // Lowest year a move may reach; Comandi_anno and TB_SUEGIUClick both stop at it.
    m_minimo = vorn::Anno_minimo(s.Anno_lavoro);
    m_selezione = m_lista = s.Anno_lavoro;
    m_area_selezione = m_area_lista = s.Area_1;
    {
        // Filling the box changes its current index, which would run CBX_ANNOChange in the middle
        // of the opening.
        const QSignalBlocker b(CBX_ANNO);
        CBX_ANNO->clear();
        CBX_ANNO->addItems(Anni_lista(s.Anno_lavoro, m_minimo));
    }
    return Apri_anno(s.Area_1);
}

bool Lista_numero::Apri_anno(const QString &cartella)
{
    std::vector<Tabella *> t = Tabelle_anno();
    return Apri_tabelle_anno(cartella, t);
}

// Rebuilds both work tables from the tables of the year now open, so Esegui calls it on each run
// and not just at opening. False means the list can't be run.
bool Lista_numero::Riempi_tabelle_lavoro()
{
    const QString area = Sessione_corrente().Area_comune_2;
    try {
        if (!Apri_file_tabella(*m_tab_causali, true, m_num.file_causali, {}, area, true) ||
            !Apri_file_tabella(*m_tab_pagamenti, true, m_num.file_pagamenti, {}, area, true))
            return false;
        m_tab_causali->Zap();
        m_tab_pagamenti->Zap();
        Tabella &c = Causamag();
        c.Refresh();
        // Order 0 walks the table by record, independent of any index.
        c.SetOrder(0);
        for (c.GoTop(); !c.Eof(); c.Skip(1)) {
            // A causal with no type, or with one outside tipi_causali, stays out of the work
            // table.
            const QString tipo = c.GetTrimString("TIPO").toUpper();
            if (tipo.isEmpty() || !m_num.tipi_causali.contains(tipo))
                continue;
            m_tab_causali->AppendBlank();
            // The code stored is the record number in the year's table, so it only has meaning for
            // that year; Codici_causali translates it for the others.
            m_tab_causali->ReplaceDouble("CODICE", c.RecNo());
            m_tab_causali->ReplaceString("DESCCAU", c.GetTrimString("DESC"));
            // Each row goes in as selected: the user's ticks live in the grid and are read by
            // Codici_causali, not from this field.
            m_tab_causali->ReplaceLogical("SELEZIONA", true);
            m_tab_causali->ReplaceString("SELARTICO", c.GetTrimString("SELARTICO").toUpper());
            m_tab_causali->ReplaceString("TIPO", tipo);
            m_tab_causali->Commit();
        }
        Tabella &p = Condpag();
        p.Refresh();
        p.SetOrder(0);
        for (p.GoTop(); !p.Eof(); p.Skip(1)) {
            m_tab_pagamenti->AppendBlank();
            m_tab_pagamenti->ReplaceDouble("CODICE", p.RecNo());
            m_tab_pagamenti->ReplaceString("PAGAMENTO", p.GetTrimString("PAGAMENTO"));
            m_tab_pagamenti->Commit();
        }
    } catch (const TableError &e) {
        m_tab_causali->Close();
        m_tab_pagamenti->Close();
        Mostra_errore_tabella(e);
        return false;
    }
    // The statement reads their files.
    m_tab_causali->Close();
    m_tab_pagamenti->Close();
    return true;
}

void Lista_numero::Azzera_variabili()
{
    // Reached from inside the Lista_griglie run started by a year move. Clearing the form here
    // would lose the selection the move relies on, so only the flag is raised and Esegui deals
    // with the grids.
    if (m_spostamento) {
        // A year move that found nothing keeps the list page, grids off.
        m_anno_vuoto = true;
        return;
    }
    {
        // Resets the box silently, so that the year is reopened once, by the explicit
        // CBX_ANNOChange below.
        const QSignalBlocker b(CBX_ANNO);
        Lista_griglie::Azzera_variabili();
        CBX_ANNO->setCurrentIndex(0);
    }
    for (ui::ToolButton *b : {TB_SU, TB_GIU, TB_RIP, TB_MODIFICA})
        Mostra_comando(b, false);
    if (Lista())
        Lista()->griglia->setEnabled(true);
    if (Dettaglio())
        Dettaglio()->griglia->setEnabled(true);
    m_non_aperte = false;
    CBX_ANNOChange();
    if (QWidget *w = Primo_campo())
        w->setFocus();
}

void Lista_numero::CBX_ANNOChange()
{
    // Guards against re-entry, as the work below touches the form's own controls, the year box
    // included.
    if (m_in_scelta)
        return;
    m_in_scelta = true;
    const Sessione &s = Sessione_corrente();
    // Kept aside because Pulisci_form clears the page; the date goes back once the year is loaded.
    const QString data = ME_DATAELAB ? ME_DATAELAB->text() : QString();
    // Text that isn't a number converts to 0 and falls back to the working year.
    int anno = CBX_ANNO->currentText().toInt();
    if (anno <= 0)
        anno = s.Anno_lavoro;
    QString cartella = Cartella_anno_lista(anno, m_num.file_anno, m_num.oggetto);
    // With no folder for the year picked, the box returns to its first item and the working year
    // is used.
    if (cartella.isEmpty()) {
        const QSignalBlocker b(CBX_ANNO);
        CBX_ANNO->setCurrentIndex(0);
        anno = s.Anno_lavoro;
        cartella = s.Area_1;
    }
    // A new choice brings both pairs together again; only a year move sets them apart.
    m_selezione = m_lista = anno;
    m_area_selezione = m_area_lista = cartella;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_non_aperte = !Apri_anno(cartella);
    QApplication::restoreOverrideCursor();
    {
        const QSignalBlocker b(CBX_ANNO);
        // The year box sits on the page being cleared, so its index is saved and put back with
        // signals off.
        const int indice = CBX_ANNO->currentIndex();
        Pulisci_form(dxTS_DATI);
        CBX_ANNO->setCurrentIndex(indice);
    }
    // A failed opening leaves the causal grid empty, and m_non_aperte makes Controlli refuse the
    // run.
    if (m_non_aperte) {
        m_causali->Svuota();
    } else {
        Dopo_scelta_anno();
        m_causali->Carica(Causamag(), m_num.tipi_causali);
    }
    if (ME_DATAELAB)
        ME_DATAELAB->setText(data);
    if (SB_INFO->panelCount() > 1)
        SB_INFO->setPanelText(1, QStringLiteral("  ANNO ") + QString::number(m_lista));
    m_in_scelta = false;
}

bool Lista_numero::Controlli()
{
    // A move reuses a selection that was already checked when the list was first run.
    if (m_spostamento)
        return true;
    if (m_non_aperte) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tabelle dati non selezionate."));
        if (ME_DATAELAB)
            ME_DATAELAB->setFocus();
        return false;
    }
    return Controlli_selezione();
}

QString Lista_numero::Testo_vuoto() const
{
    if (m_spostamento)
        return QStringLiteral("ATTENZIONE !\n\nAnno : ") + QString::number(m_lista) + QStringLiteral("\n\n") +
               m_num.anno_vuoto;
    return Lista_griglie::Testo_vuoto();
}

// Follows m_area_lista, so the same statement reads the year on show during a move. The two work
// tables below stay in the common area instead, and change year by being refilled.
QString Lista_numero::Tabella_sql(const QString &nome) const
{
    return Percorso_tabella_sql(Cartella_tabella_anno(nome + QStringLiteral(".DBF"), m_area_lista), nome);
}

QString Lista_numero::Causali_sql() const
{
    return Percorso_tabella_sql(Sessione_corrente().Area_comune_2, m_num.file_causali.section(QLatin1Char('.'), 0, 0));
}

QString Lista_numero::Pagamenti_sql() const
{
    return Percorso_tabella_sql(Sessione_corrente().Area_comune_2,
                                m_num.file_pagamenti.section(QLatin1Char('.'), 0, 0));
}

// Codes of the ticked causals as record numbers of the year on show. The grid keeps the year of
// the selection: if record 5 "V|VENDITA" is ticked there and the other year holds it at record 7,
// the result is 7. Needs the work table already refilled by Riempi_tabelle_lavoro.
std::vector<int64_t> Lista_numero::Codici_causali() const
{
    const std::vector<Causale_griglia> righe = m_causali->Righe();
    std::vector<int64_t> codici = Codici_causali_selezionate(righe);
    // With nothing ticked the empty list goes back as it is, distinct from the -1 used below when
    // ticks exist but match nothing.
    if (codici.empty() || m_lista == m_selezione)
        return codici;
    // Another year: its own causals of the same kind and description.
    std::set<QString> scelte;
    for (const Causale_griglia &r : righe)
        if (r.seleziona && r.codice > 0)
            scelte.insert(chiaveCausale(r.tipo, r.descrizione));
    Tabella lavoro(m_tab_causali->Nome());
    std::vector<int64_t> anno;
    // Record numbers start at 1, so -1 selects no causal, whereas an empty list would look like no
    // ticks at all.
    if (!Apri_file_tabella(lavoro, false, m_num.file_causali, {}, Sessione_corrente().Area_comune_2, true))
        return {-1};
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
        if (scelte.count(chiaveCausale(lavoro.GetTrimString("TIPO"), lavoro.GetTrimString("DESCCAU"))))
            anno.push_back(lavoro.GetInteger("CODICE"));
    lavoro.Close();
    // Nothing of that year matches: no causal of that year is taken.
    if (anno.empty())
        anno.push_back(-1);
    return anno;
}

void Lista_numero::Esegui()
{
    // In a move TB_SUEGIUClick has already set m_lista and its folder; putting the selection's
    // year back here would undo the step.
    if (!m_spostamento) {
        if (!Controlli())
            return;
        m_lista = m_selezione;
        m_area_lista = m_area_selezione;
    }
    if (!Riempi_tabelle_lavoro()) {
        if (!m_spostamento)
            Azzera_variabili();
        return;
    }
    // Lowered before the base run, because Azzera_variabili may raise it during that run.
    m_anno_vuoto = false;
    Lista_griglie::Esegui();
    // An empty year still counts as the year on show: the grids are emptied and disabled, but the
    // caption and commands below are updated so the user can step on.
    if (m_spostamento && m_anno_vuoto) {
        Lista()->Svuota();
        Dettaglio()->Svuota();
        Lista()->griglia->setEnabled(false);
        Dettaglio()->griglia->setEnabled(false);
    } else if (!Risultato()) {
        return;
    } else {
        Lista()->griglia->setEnabled(true);
        Dettaglio()->griglia->setEnabled(true);
    }
    ui::DataGrid *g = Lista()->griglia;
    std::vector<ui::GridBand> bande = g->bands();
    if (!bande.empty()) {
        bande[0].caption = m_num.banda + QString::number(m_lista);
        g->setBands(std::move(bande));
    }
    Comandi_anno();
    if (SB_INFO->panelCount() > 1) {
        SB_INFO->setPanelText(0, QString());
        SB_INFO->setPanelText(1, QStringLiteral("  ANNO ") + QString::number(m_lista));
    }
    if (g->isEnabled())
        g->setFocus();
}

// With years 2020 to 2024, 2024 selected and 2022 on show, the buttons offer 2023, 2021 and 2024.
// On 2023 TB_RIP is hidden, since TB_SU already leads to 2024. TB_MODIFICA appears only for the
// working year.
void Lista_numero::Comandi_anno()
{
    const int lavoro = Sessione_corrente().Anno_lavoro;
    const bool piu_anni = m_minimo != lavoro;
    Mostra_comando(TB_SU, piu_anni && m_lista + 1 <= lavoro);
    Mostra_comando(TB_GIU, piu_anni && m_lista - 1 >= m_minimo);
    Mostra_comando(TB_RIP, piu_anni && m_selezione >= m_lista + 2);
    Mostra_comando(TB_MODIFICA, m_lista == lavoro);
    TB_SU->setText(QStringLiteral(" Anno ") + QString::number(m_lista + 1));
    TB_GIU->setText(QStringLiteral(" Anno ") + QString::number(m_lista - 1));
    TB_RIP->setText(QStringLiteral(" Anno ") + QString::number(m_selezione));
}

void Lista_numero::TB_SUEGIUClick(int anno)
{
    const Sessione &s = Sessione_corrente();
    if (!Risultato() || anno < m_minimo || anno > s.Anno_lavoro || anno == m_lista)
        return;
    const QString attesa = m_num.selezione + QString::number(anno) + QStringLiteral(" in corso ...");
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, attesa);
    // The selection's folder is already known, so it isn't looked up again.
    const QString cartella =
        anno == m_selezione ? m_area_selezione : Cartella_anno_lista(anno, m_num.file_anno, m_num.oggetto);
    // A failed Apri_anno may have moved some tables already, so the shown year is reopened. With
    // no folder nothing was touched.
    if (cartella.isEmpty() || !Apri_anno(cartella)) {
        // The year shown stays, with its own tables.
        if (!cartella.isEmpty())
            Apri_anno(m_area_lista);
        if (SB_INFO->panelCount() > 0)
            SB_INFO->setPanelText(0, QString());
        return;
    }
    const int prima = m_lista;
    // Set before Esegui, which reads them for the tables, the caption and the empty-year message.
    m_lista = anno;
    m_area_lista = cartella;
    m_spostamento = true;
    Esegui();
    m_spostamento = false;
    if (!Risultato()) {
        // The run failed before the grid (work tables): back to the year shown.
        m_lista = prima;
    }
}

const ui::RowsetModel::Row *Lista_numero::Riga_focalizzata() const
{
    if (!Lista() || !Risultato())
        return nullptr;
    ui::DataGrid *g = Lista()->griglia;
    if (!g->isEnabled() || !g->gridModel())
        return nullptr;
    const uint32_t n = g->gridModel()->recNoAt(g->currentIndex());
    if (n == 0)
        return nullptr;
    // Looked up by record number, not by grid position. The pointer is to a row held by the list,
    // so use it before the list is refilled.
    for (const auto &r : Lista()->Righe().rows())
        if (r.recno == n)
            return &r;
    return nullptr;
}

// Needs a ROWID column in the list's rows; 0 means no usable record, and TB_MODIFICAClick then
// does nothing.
uint32_t Lista_numero::Record_corrente() const
{
    const ui::RowsetModel::Row *r = Riga_focalizzata();
    const int c = Lista() ? Lista()->Colonna(QStringLiteral("ROWID")) : -1;
    if (!r || c < 0 || size_t(c) >= r->values.size())
        return 0;
    const int rec = Record_da_rowid(r->values[size_t(c)].toString());
    return rec > 0 ? uint32_t(rec) : 0;
}

void Lista_numero::TB_MODIFICAClick()
{
    // The record number belongs to the tables of the year on show, so it is passed on only when
    // that is the working year.
    if (m_lista != Sessione_corrente().Anno_lavoro)
        return;
    if (const uint32_t record = Record_corrente())
        Apri_documento_in_modifica(m_num.documento, record);
}

bool Lista_numero::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The causal grid gets the key first; what it doesn't handle goes on to the base class.
    if (m_causali && w == m_causali->DBG_CAU && m_causali->DBG_CAUKeyDown(e))
        return true;
    return Lista_griglie::inputKeyDown(w, e);
}

} // namespace vorn
