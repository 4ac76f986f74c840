// TFM_GESFTR: the review page, customers, their invoices, the documents of
// an invoice and the lines of a document, over the work tables.

#include "documents/vendite/gesftr_interno.h"

#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace vorn {

namespace {

// Builds and runs the review page, four linked grids over the work tables: customers, invoices,
// documents and lines. A change of row in one grid narrows the table of the next by a key and then
// calls the next handler, so one move of the customer refreshes the whole chain. The handlers work
// only between Mostra_revisione and Fine_generazione. Edits are admitted by DBG_DETEditing,
// checked by DBG_DETValidate and followed, for quantity, price and discounts, by a new line
// amount. The keys built here must match the index orders chosen before each scope is set.
const QColor kSalmone_gesftr(251, 213, 202);
const QColor kArancio_gesftr(255, 232, 198);

struct Colonna_gesftr
{
    const char *campo, *didascalia;
    int larghezza, banda;
    char tipo = 'C';
};

std::vector<ui::GridColumn> Colonne_gesftr(const QString &griglia, std::initializer_list<Colonna_gesftr> c)
{
    std::vector<ui::GridColumn> v;
    for (const Colonna_gesftr &x : c) {
        ui::GridColumn g;
        g.field = QString::fromLatin1(x.campo);
        // The name joins grid and field, so TELAIO in DBG_DET becomes DBG_DETTELAIO.
        // Crea_pagina_lista looks columns up by this joined name, hence renaming a field here also
        // means changing those strings.
        g.name = griglia + g.field;
        g.caption = QString::fromUtf8(x.didascalia);
        g.width = x.larghezza;
        g.band = x.banda;
        g.type = x.tipo;
        // Columns start read-only; Crea_pagina_lista opens the editable ones of the line grid
        // afterwards.
        g.readOnly = true;
        if (x.tipo == 'N')
            g.alignment = Qt::AlignRight | Qt::AlignVCenter;
        v.push_back(std::move(g));
    }
    return v;
}

std::vector<ui::GridBand> Bande_gesftr(std::initializer_list<const char *> b)
{
    std::vector<ui::GridBand> v;
    for (const char *x : b)
        v.push_back({.caption = QString::fromUtf8(x)});
    return v;
}

// Joins number, date and causal into the key that ties a document to its lines. The date is
// written year first, so 5 March 2024 gives 20240305. _BOLFTRAfterScroll uses the result as both
// ends of the scope on _BOLMOV, so the parts, their order and their widths must agree with order 1
// of that table.
QString Chiave_ddt_gesftr(const Tabella &t)
{
    return Numero_con_spazi(t.GetLong("NUMERO"), 6) + t.GetDate("DATA").toString(QStringLiteral("yyyyMMdd")) +
           Numero_con_spazi(t.GetLong("CODCAUSA"), 3);
}

} // namespace

// Lays out the page from top to bottom, then gives each grid its columns, colours and callbacks,
// and only at the end connects the row changes and adds the page. The grids have no table yet:
// Mostra_revisione attaches the first one and the scroll handlers attach the others.
void TFM_GESFTR::Crea_pagina_lista()
{
    dxTS_LISTA = new QWidget;
    dxTS_LISTA->setObjectName(QStringLiteral("dxTS_LISTA"));
    auto *v = new QVBoxLayout(dxTS_LISTA);
    v->setContentsMargins(0, 0, 0, 0);
    ProgressBar = new QProgressBar(dxTS_LISTA);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();
    v->addWidget(ProgressBar);
    auto *verticale = new QSplitter(Qt::Vertical, dxTS_LISTA);
    auto *sopra = new QSplitter(Qt::Horizontal, verticale);
    DBG_CLI = new ui::WorkGrid(sopra, QStringLiteral("DBG_CLI"));
    auto *destra = new QWidget(sopra);
    auto *vd = new QVBoxLayout(destra);
    vd->setContentsMargins(0, 0, 0, 0);
    PN_CLIENTE = new QLabel(destra);
    PN_CLIENTE->setObjectName(QStringLiteral("PN_CLIENTE"));
    vd->addWidget(PN_CLIENTE);
    DBG_CLF = new ui::WorkGrid(destra, QStringLiteral("DBG_CLF"));
    vd->addWidget(DBG_CLF, 1);
    auto *sotto = new QSplitter(Qt::Horizontal, verticale);
    DBG_FTR = new ui::WorkGrid(sotto, QStringLiteral("DBG_FTR"));
    DBG_DET = new ui::WorkGrid(sotto, QStringLiteral("DBG_DET"));
    sopra->setStretchFactor(1, 3);
    sotto->setStretchFactor(1, 4);
    v->addWidget(verticale, 1);

    for (ui::WorkGrid *g : {DBG_CLI, DBG_CLF, DBG_FTR, DBG_DET}) {
        g->tableOrder = true;
        g->appendRows = false;
        g->removable = false;
    }
    // These three grids refuse every edit. The check mark of the documents is changed by
    // DBG_FTRClick, without an editor; DBG_DET gets its own rule further down.
    for (ui::WorkGrid *g : {DBG_CLI, DBG_CLF, DBG_FTR}) {
        g->markField.clear();
        g->canEdit = [](uint32_t, const QString &) { return false; };
    }

    DBG_CLI->setColumns(Colonne_gesftr(QStringLiteral("DBG_CLI"),
                                       {{"RAG_SOC", "CLIENTE", 220, 0}, {"PIUDIUNA", "PIUDIUNA", 20, 0, 'N'}}));
    DBG_CLI->setBands(Bande_gesftr({"CLIENTI"}));
    // Column 1 is PIUDIUNA. It stays hidden and its value is seen only through the row colour: 1
    // paints the row salmon, other values leave it plain.
    DBG_CLI->setColumnVisible(1, false);
    DBG_CLI->currentRowColor = QColor(255, 255, 176);
    DBG_CLI->rowColor = [](const std::function<QVariant(const QString &)> &valore) {
        return valore(QStringLiteral("PIUDIUNA")).toDouble() == 1 ? kSalmone_gesftr : QColor();
    };

    DBG_CLF->setColumns(Colonne_gesftr(QStringLiteral("DBG_CLF"), {{"FATTURA", "fattura", 60, 0, 'N'},
                                                                   {"PAGAMENTO", "cod.", 50, 1, 'N'},
                                                                   {"DESCPAG", "descrizione", 160, 1},
                                                                   {"SCONTO1", "1", 50, 2, 'N'},
                                                                   {"SCONTO2", "2", 50, 2, 'N'},
                                                                   {"SCONTOPAG", "pag.", 50, 2, 'N'},
                                                                   {"CODAGE", "cod.", 50, 3, 'N'},
                                                                   {"NOMINATIVO", "nominativo", 140, 3},
                                                                   {"PROVAGE", "% provv.", 60, 3, 'N'},
                                                                   {"COMMESSA", "Commessa", 70, 4, 'N'},
                                                                   {"SECIG", "altri dati", 60, 4},
                                                                   {"ACCONTO", "importo", 90, 5, 'N'},
                                                                   {"IVA17TER", "Iva Art. 17 Ter", 90, 6},
                                                                   {"ESEIVA", "codice IVA", 70, 7},
                                                                   {"DICINT", "dichiarazione di intento", 160, 7},
                                                                   {"DESTI_CONS", "nominativo", 160, 8},
                                                                   {"INDIR_CONS", "indirizzo", 160, 8},
                                                                   {"CAPLO_CONS", "località", 160, 8}}));
    DBG_CLF->setBands(
        Bande_gesftr({"N°", "PAGAMENTO", "% SCONTI", "AGENTE", "", "ACCONTO", "", "ESENZIONE", "DESTINATARIO"}));
    DBG_CLF->currentRowColor = QColor(255, 255, 176);

    auto ftr = Colonne_gesftr(
        QStringLiteral("DBG_FTR"),
        {{"SELEZIONE", "s", 24, 0, 'L'}, {"NUMERO", "numero", 70, 0, 'N'}, {"DATA", "data", 80, 0, 'D'}});
    ftr[0].checkColumn = true;
    DBG_FTR->setColumns(std::move(ftr));
    DBG_FTR->setBands(Bande_gesftr({"Lista DDT da Fatturare"}));
    DBG_FTR->currentRowColor = QColor(255, 255, 176);

    auto det = Colonne_gesftr(QStringLiteral("DBG_DET"), {{"TIPO", "T", 24, 0},
                                                          {"ARTICOLO", "Articolo", 110, 0},
                                                          {"DESC", "Descrizione", 220, 1},
                                                          {"TELAIO", "Telaio", 120, 1},
                                                          {"UM", "Um", 34, 1},
                                                          {"IVA", "Iva", 40, 1},
                                                          {"QTA", "Qtà", 80, 1, 'N'},
                                                          {"PREZZO", "Prezzo", 90, 1, 'N'},
                                                          {"IMPORTO", "Importo", 100, 1, 'N'},
                                                          {"COLLI", "Colli", 60, 1, 'N'},
                                                          {"SCONTO1", "1", 50, 2, 'N'},
                                                          {"SCONTO2", "2", 50, 2, 'N'},
                                                          {"SCONTOLIST", "Listino", 50, 2, 'N'},
                                                          {"MMCC_MERCI", "MMCC", 50, 3, 'N'},
                                                          {"SSSS_MERCI", "SSSS", 50, 3, 'N'},
                                                          {"PROVV", "Provvigione", 70, 4, 'N'},
                                                          {"PESO", "Peso", 80, 5, 'N'},
                                                          {"ELIMINATO", "ELIMINATO", 20, 5, 'N'},
                                                          {"TIPOCODICE", "TIPOCODICE", 20, 5, 'N'}});
    // The editable columns, with their widths for the numeric key filter.
    for (auto [i, larghezza, decimali] :
         {std::tuple{6, 13, 3}, {7, 15, 4}, {8, 15, 2}, {10, 5, 2}, {11, 5, 2}, {12, 5, 2}, {15, 5, 2}}) {
        // The first number of each tuple is a position in the list above: 6 QTA, 7 PREZZO, 8
        // IMPORTO, 10 to 12 the three discounts, 15 PROVV. A column inserted before them shifts
        // these positions, and those used below for maxLength. The same seven fields are listed by
        // name in DBG_DETEditing, and the two lists must stay in step.
        ui::GridColumn &c = det[size_t(i)];
        c.readOnly = false;
        c.fieldWidth = larghezza;
        c.decimals = decimali;
    }
    det[6].maxLength = 13;
    for (int i : {10, 11, 12})
        det[size_t(i)].maxLength = 5;
    DBG_DET->setColumns(std::move(det));
    auto bande = Bande_gesftr({"Codici", "", "% Sconti", "Codice Ricavi", "%", ""});
    bande[0].fixed = true;
    DBG_DET->setBands(std::move(bande));
    DBG_DET->onBandClick = [this](int) { DBG_FTR->setFocus(Qt::OtherFocusReason); };
    for (const char *nascosta : {"DBG_DETTELAIO", "DBG_DETELIMINATO", "DBG_DETTIPOCODICE"})
        DBG_DET->setColumnVisible(DBG_DET->columnByName(QString::fromLatin1(nascosta)), false);
    DBG_DET->currentRowColor = QColor(192, 220, 192);
    DBG_DET->rowColor = [](const std::function<QVariant(const QString &)> &valore) {
        const QString codice = valore(QStringLiteral("ARTICOLO")).toString().trimmed();
        // The code is tested by its beginning, so a longer code that starts with .1 or .5 is
        // coloured too, whatever its TIPO.
        if ((valore(QStringLiteral("TIPO")).toString().trimmed().toUpper() == u"V" &&
             valore(QStringLiteral("TIPOCODICE")).toDouble() == 1) ||
            codice.startsWith(QStringLiteral(".1")) || codice.startsWith(QStringLiteral(".5")))
            return kArancio_gesftr;
        return QColor();
    };
    DBG_DET->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_DET, tasto); };
    DBG_DET->canEdit = [this](uint32_t record, const QString &campo) { return DBG_DETEditing(record, campo); };
    DBG_DET->validate = [this](uint32_t record, const QString &campo, QString &testo) {
        return DBG_DETValidate(record, campo, testo);
    };
    // Captures only the form pointer, so copies of it can live on in the grids after this method
    // returns. The unit is read along with each value because the text of IMPORTO depends on it.
    auto testo = [this](const QString &campo, const std::function<QVariant(const QString &)> &valore) {
        return std::optional<QString>(
            DBG_FTRVALORIGetText(campo, valore(campo).toDouble(), valore(QStringLiteral("UM")).toString()));
    };
    auto numerico = [testo](const QString &campo,
                            const std::function<QVariant(const QString &)> &valore) -> std::optional<QString> {
        static const QStringList campi{
            QStringLiteral("SCONTO1"),    QStringLiteral("SCONTO2"),    QStringLiteral("SCONTOPAG"),
            QStringLiteral("SCONTOLIST"), QStringLiteral("PROVV"),      QStringLiteral("PROVAGE"),
            QStringLiteral("PREZZO"),     QStringLiteral("QTA"),        QStringLiteral("PESO"),
            QStringLiteral("ACCONTO"),    QStringLiteral("IMPORTO"),    QStringLiteral("CODAGE"),
            QStringLiteral("MMCC_MERCI"), QStringLiteral("SSSS_MERCI"), QStringLiteral("COMMESSA"),
            QStringLiteral("COLLI")};
        if (!campi.contains(campo))
            return std::nullopt;
        return testo(campo, valore);
    };
    DBG_DET->cellText = numerico;
    DBG_CLF->cellText = numerico;
    DBG_CLI->cellText = [](const QString &campo,
                           const std::function<QVariant(const QString &)> &valore) -> std::optional<QString> {
        if (campo == u"RAG_SOC")
            return valore(campo).toString().toLower();
        return std::nullopt;
    };
    // Puts two text fields in lower case and hands the others to numerico, so the invoice grid
    // keeps the same number formats as the line grid.
    auto minuscolo = [numerico](const QString &campo,
                                const std::function<QVariant(const QString &)> &valore) -> std::optional<QString> {
        if (campo == u"DESCPAG" || campo == u"NOMINATIVO")
            return valore(campo).toString().toLower();
        return numerico(campo, valore);
    };
    DBG_CLF->cellText = minuscolo;

    // The connections belong to the selection model each grid has at this moment. In Qt a call to
    // setModel gives the view a new one, which would not carry them.
    connect(DBG_CLI->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { _CLISELAfterScroll(); });
    connect(DBG_CLF->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { _CLIFATAfterScroll(); });
    connect(DBG_FTR->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { _BOLFTRAfterScroll(); });
    // A click on another row first changes the current row and then raises clicked, so the lines
    // of the new document are already requested when DBG_FTRClick reads the row.
    connect(DBG_FTR, &QAbstractItemView::clicked, this, [this] { DBG_FTRClick(); });

    DX_DOCUMENTO->addPage(dxTS_LISTA, QStringLiteral("Lista DDT da Fatturare per Cliente"));
}

bool TFM_GESFTR::Nessun_editor_aperto() const
{
    // Of the review grids only DBG_DET is asked, because the other three refuse editing.
    return !DBG_DET->editorOpen() && !DBG_STA->editorOpen();
}

bool TFM_GESFTR::Revisione_attiva() const
{
    // True from Mostra_revisione until Fine_generazione. The three scroll handlers leave at once
    // when it is false, so row changes outside the review touch neither tables nor scopes.
    return m->selezione_fatta && !m->generazione_finita;
}

void TFM_GESFTR::Mostra_revisione()
{
    // Set before anything else: _CLISELAfterScroll, called below, tests it through
    // Revisione_attiva and would otherwise return without filling the page.
    m->selezione_fatta = true;
    TB_TASTI->setEnabled(true);
    TB_GENERA->show();
    Tabelle_differite &l = m->lavoro;
    try {
        l.clisel->SetOrder(1);
        l.clifat->SetOrder(1);
        l.bolftr->SetOrder(2);
        l.bolmov->SetOrder(1);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    DBG_CLI->attachTable(l.clisel.get());
    DX_DOCUMENTO->setPageVisible(dxTS_LISTA, true);
    // The new page is made current before the old one is hidden, so the current page is never the
    // one being taken away.
    DX_DOCUMENTO->setCurrentPage(dxTS_LISTA);
    DX_DOCUMENTO->setPageVisible(dxTS_DATI, false);
    DBG_CLI->goToRow(0);
    // Called directly because currentRowChanged is emitted only on a real change: if row 0 is
    // already current, goToRow alone would leave the invoices, documents and lines unfilled.
    _CLISELAfterScroll();
    DBG_CLI->setFocus(Qt::OtherFocusReason);
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
}

void TFM_GESFTR::Fine_generazione()
{
    // This one flag ends the review and opens the printing: the scroll handlers stop and
    // MS_STAMPAClick begins to accept its entries. It is set before the pages change, so a row
    // signal raised meanwhile finds the review already closed.
    m->generazione_finita = true;
    TB_GENERA->hide();
    DX_DOCUMENTO->setPageVisible(dxTS_STAMPA, true);
    DX_DOCUMENTO->setCurrentPage(dxTS_STAMPA);
    DX_DOCUMENTO->setPageVisible(dxTS_LISTA, false);
    Mostra_clienti_stampa();
    DBG_STA->setFocus(Qt::OtherFocusReason);
}

void TFM_GESFTR::_CLISELAfterScroll()
{
    if (!Revisione_attiva())
        return;
    Tabelle_differite &l = m->lavoro;
    const uint32_t r = DBG_CLI->currentRecNo();
    // The grid lets go of the table before the scope moves, so it does not read rows while their
    // set is changing. The two handlers below follow the same pattern.
    DBG_CLF->attachTable(nullptr);
    try {
        PN_CLIENTE->clear();
        // Record 0 means that no customer is current. The invoice grid is already detached, so the
        // two grids further down are emptied here too, and no lines of an earlier customer stay on
        // view.
        if (r == 0) {
            DBG_FTR->attachTable(nullptr);
            DBG_DET->attachTable(nullptr);
            return;
        }
        {
            l.clisel->Go(r);
            PN_CLIENTE->setText(QStringLiteral(" Fatture da generare per : ") + l.clisel->GetTrimString("RAG_SOC"));
            // The same key serves as both ends of the scope, leaving just the invoices of this
            // customer. Each number has its own width of 4, so 12 with 345 and 123 with 45 do not
            // run together into the same 12345.
            const QString k =
                Numero_con_spazi(l.clisel->GetLong("MMCC"), 4) + Numero_con_spazi(l.clisel->GetLong("SSSS"), 4);
            l.clifat->SetOrder(1);
            l.clifat->SetScope(k, k);
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    DBG_CLF->attachTable(l.clifat.get());
    DBG_CLF->goToRow(0);
    // Carries the change down the chain even when row 0 was already current and no signal came.
    _CLIFATAfterScroll();
}

void TFM_GESFTR::_CLIFATAfterScroll()
{
    if (!Revisione_attiva())
        return;
    Tabelle_differite &l = m->lavoro;
    const uint32_t r = DBG_CLF->currentRecNo();
    DBG_FTR->attachTable(nullptr);
    try {
        l.bolftr->SetOrder(2);
        // A customer without invoices ends here: the documents were detached above, the lines are
        // detached now.
        if (r == 0) {
            DBG_DET->attachTable(nullptr);
            return;
        }
        {
            l.clifat->Go(r);
            // The customer's two codes are followed by the invoice number in 6 places, since one
            // customer can have several invoices. This key belongs to order 2 of _BOLFTR, set
            // above; with another order the scope would be compared with different fields.
            const QString k = Numero_con_spazi(l.clifat->GetLong("MMCC"), 4) +
                              Numero_con_spazi(l.clifat->GetLong("SSSS"), 4) +
                              Numero_con_spazi(l.clifat->GetLong("FATTURA"), 6);
            l.bolftr->SetScope(k, k);
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    DBG_FTR->attachTable(l.bolftr.get());
    DBG_FTR->goToRow(0);
    _BOLFTRAfterScroll();
}

void TFM_GESFTR::_BOLFTRAfterScroll()
{
    if (!Revisione_attiva())
        return;
    Tabelle_differite &l = m->lavoro;
    const uint32_t r = DBG_FTR->currentRecNo();
    DBG_DET->attachTable(nullptr);
    try {
        l.bolmov->SetOrder(1);
        // Last link of the chain: with no current document the line grid simply stays detached.
        if (r == 0)
            return;
        {
            l.bolftr->Go(r);
            const QString k = Chiave_ddt_gesftr(*l.bolftr);
            l.bolmov->SetScope(k, k);
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    DBG_DET->attachTable(l.bolmov.get());
    DBG_DET->goToRow(0, 0);
    DBG_DET->scrollToTop();
}

// Serves both the mouse and, through Tasto_griglia, the Enter and Space keys. Column 0 flips the
// document's check mark, column 1 moves to its lines, and the date column does nothing.
void TFM_GESFTR::DBG_FTRClick()
{
    const uint32_t r = DBG_FTR->currentRecNo();
    if (r == 0)
        return;
    const int colonna = DBG_FTR->currentIndex().column();
    if (colonna == 0) {
        Tabella &b = *m->lavoro.bolftr;
        try {
            b.Go(r);
            b.ReplaceLogical("SELEZIONE", !b.GetLogical("SELEZIONE"));
            b.Commit();
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
        // The row is noted before the reload and made current again after it, so the user stays on
        // the document just marked.
        const int riga = DBG_FTR->currentIndex().row();
        DBG_FTR->blockSignals(true);
        DBG_FTR->reload();
        DBG_FTR->goToRow(riga, 0);
        DBG_FTR->blockSignals(false);
    } else if (colonna == 1) {
        DBG_DET->setFocus(Qt::OtherFocusReason);
    }
}

// Lines may change only on an invoice causal "R" and a document with no
// down payment; then the rules of the cell.
bool TFM_GESFTR::DBG_DETEditing(uint32_t record, const QString &campo)
{
    Tabelle_differite &l = m->lavoro;
    if (Causale.tipo != u"R" || record == 0)
        return false;
    try {
        const uint32_t ddt = DBG_FTR->currentRecNo();
        if (ddt == 0)
            return false;
        // The down payment is recorded on the document and not on the line, so the document's
        // record is read first. A SEACCONTO other than 0 closes its lines to editing.
        l.bolftr->Go(ddt);
        if (l.bolftr->GetInteger("SEACCONTO") != 0)
            return false;
        Tabella &r = *l.bolmov;
        r.Go(record);
        // An excluded line must first be brought back with Escludi_riga before its values can
        // change.
        if (r.GetInteger("ELIMINATO") == 1)
            return false;
        static const QStringList modificabili{QStringLiteral("QTA"),     QStringLiteral("PREZZO"),
                                              QStringLiteral("IMPORTO"), QStringLiteral("SCONTO1"),
                                              QStringLiteral("SCONTO2"), QStringLiteral("SCONTOLIST"),
                                              QStringLiteral("PROVV")};
        if (!modificabili.contains(campo))
            return false;
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        const QString speciale = Codice_riga_speciale(r.GetTrimString("ARTICOLO"));
        const bool importo = campo == u"IMPORTO";
        // A special article code decides before TIPO is looked at: a .1 line of type A opens only
        // IMPORTO, while an ordinary A line opens everything except IMPORTO, with PREZZO subject
        // to Prezzi_modificabili. What no case covers, such as a TIPO other than A, M or V, stays
        // open for the seven fields above.
        bool si = true;
        if (speciale == u".1" || speciale == u".5")
            si = importo;
        else if (speciale == u".2")
            si = !importo;
        else if (speciale == u".3")
            si = false;
        else if (!speciale.isEmpty())
            si = true;
        else if (tipo == u"A")
            si = !importo && (campo != u"PREZZO" || Prezzi_modificabili);
        else if (tipo == u"M")
            si = !importo && campo != u"PROVV";
        else if (tipo == u"V") {
            // With TIPOCODICE and TIPOINP both 1 only the amount is open. With 1 and 0 just QTA
            // and PREZZO remain. With TIPOCODICE 0 the discounts are open as well, while amount
            // and commission stay closed. Other pairs keep the starting true.
            const int tc = r.GetInteger("TIPOCODICE"), ti = r.GetInteger("TIPOINP");
            if (tc == 1 && ti == 1)
                si = importo;
            else if (tc == 1 && ti == 0)
                si = !importo && campo != u"SCONTO1" && campo != u"SCONTO2" && campo != u"SCONTOLIST" &&
                     campo != u"PROVV";
            else if (tc == 0)
                si = !importo && campo != u"PROVV";
        }
        return si;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
}

bool TFM_GESFTR::DBG_DETValidate(uint32_t record, const QString &campo, QString &testo)
{
    // Only the grid's own editor, holding the keyboard in this form, commits
    // a value here, so the form is the active one whenever this runs; the
    // archives' state is the one thing left to check.
    Tabella &articoli = Tabella_di(QStringLiteral("ARTICOLI"));
    if (!articoli.IsOpen())
        return false;
    Tabella &r = *m->lavoro.bolmov;
    // The text is converted once for the checks below and is itself left unchanged. False refuses
    // the value.
    const double v = Stringa_in_numero(testo);
    try {
        r.Go(record);
        if (campo == u"QTA") {
            if (v <= 0) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore o uguale a zero"));
                return false;
            }
            // The quantity must be above zero and no more than the one on the document: with
            // QTABOL 10, 10 passes and 10,5 is refused.
            if (v > r.GetDouble("QTABOL")) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà maggiore della Qtà in DDT"));
                return false;
            }
            // Packages and weight start from the stored values, which are written back unchanged
            // when the article gives no pack size or gross weight.
            double colli = r.GetDouble("COLLI"), peso = r.GetDouble("PESO");
            const uint32_t art = uint32_t(r.GetLong("RECART"));
            // RECART is a record number in ARTICOLI, so it is checked against the record count
            // before the jump. Only lines of type A are followed to the archive.
            if (r.GetTrimString("TIPO").toUpper() == u"A" && art > 0 && art <= articoli.RecCount()) {
                articoli.Go(art);
                const double pezzi = articoli.GetDouble("PEZZIXCONF"), lordo = articoli.GetDouble("PESOLORDO");
                if (pezzi > 0 && std::floor(v / pezzi) < 1000000) {
                    // Rounds up to whole packages: 25 pieces in packs of 12 give 2,0833 + 0,9999 =
                    // 3,0832, hence 3, while 24 give 2,9999, hence 2. For the 25 pieces sotto is
                    // 24, and the message proposes 24 - 36. The message does not stop the entry:
                    // the quantity is stored as typed.
                    colli = std::floor(v / pezzi + 0.9999);
                    const double sotto = std::floor(v / pezzi) * pezzi;
                    if (Tipo_vorn && std::fabs(v - sotto) > 1e-9)
                        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Qtà errata. DIGITARE : ") +
                                         QString::number(qint64(sotto)) + QStringLiteral(" - ") +
                                         QString::number(qint64(sotto + pezzi)));
                }
                // The weight follows the typed quantity and not the packages. A product at or over
                // the limit leaves the old weight in place.
                if (lordo > 0 && lordo * v < 9999999999.0)
                    peso = lordo * v;
            }
            r.ReplaceDouble("QTA", v);
            r.ReplaceDouble("COLLI", colli);
            r.ReplaceDouble("PESO", peso);
            r.Commit();
            // Importo_dettaglio takes its figures from the record and not from v, so the quantity
            // has to be written before this call. The price and discount branches keep the same
            // order.
            Importo_dettaglio();
        } else if (campo == u"PREZZO") {
            r.ReplaceDouble("PREZZO", v);
            r.Commit();
            Importo_dettaglio();
        } else if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST") {
            if (v < 0) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
                return false;
            }
            // The grid's field name is also the table's, so one branch serves the three discounts.
            // Zero is accepted and clears the discount.
            r.ReplaceDouble(campo.toLatin1().constData(), v);
            r.Commit();
            Importo_dettaglio();
        } else if (campo == u"PROVV") {
            // Only the sign is checked: the commission does not enter the line amount, so nothing
            // is recomputed.
            if (v < 0) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % provvigione minore di zero"));
                return false;
            }
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// The amount of the current line of _BOLMOV, recomputed and written.
double TFM_GESFTR::Importo_dettaglio()
{
    // Works on the record where the table already stands, so the caller must have moved there with
    // Go, as DBG_DETValidate does.
    Tabella &r = *m->lavoro.bolmov;
    const QString articolo = r.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(articolo);
    // On these lines the stored amount is not a product of quantity and price, so it is returned
    // untouched. A unit accepted by Unita_omaggio is the exception and goes through the
    // calculation even here.
    const bool solo_importo =
        (speciale == u".1" || speciale == u".3" || speciale == u".5") ||
        (r.GetTrimString("TIPO").toUpper() == u"V" && r.GetInteger("TIPOCODICE") == 1 && r.GetInteger("TIPOINP") == 1);
    if (solo_importo && !Unita_omaggio(r.GetTrimString("UM")))
        return r.GetDouble("IMPORTO");
    // SCONTOLIST takes the third discount place, after the two discounts of the line.
    const double importo = Importo_riga({.modo = 1,
                                         .articolo = articolo,
                                         .quantita = r.GetDouble("QTA"),
                                         .prezzo = r.GetDouble("PREZZO"),
                                         .sconto1 = r.GetDouble("SCONTO1"),
                                         .sconto2 = r.GetDouble("SCONTO2"),
                                         .sconto3 = r.GetDouble("SCONTOLIST")});
    r.ReplaceDouble("IMPORTO", importo);
    r.Commit();
    return importo;
}

void TFM_GESFTR::Escludi_riga()
{
    const uint32_t rec = DBG_DET->currentRecNo(), ddt = DBG_FTR->currentRecNo();
    // The key handler calls this without passing through DBG_DETEditing, so the causal and the
    // down payment are tested here again. An open editor also stops it, so the line is not
    // reloaded under a value being typed.
    if (rec == 0 || ddt == 0 || Causale.tipo != u"R" || DBG_DET->editorOpen())
        return;
    Tabelle_differite &l = m->lavoro;
    try {
        l.bolftr->Go(ddt);
        if (l.bolftr->GetInteger("SEACCONTO") != 0)
            return;
        l.bolmov->Go(rec);
        // The line is flagged and not removed: 1 excludes it, and a second call sets 0 and brings
        // it back with its values.
        l.bolmov->ReplaceLong("ELIMINATO", l.bolmov->GetInteger("ELIMINATO") == 1 ? 0 : 1);
        l.bolmov->Commit();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return;
    }
    const QModelIndex i = DBG_DET->currentIndex();
    DBG_DET->reload();
    DBG_DET->goToRow(i.row(), i.column());
}

QString TFM_GESFTR::DBG_FTRVALORIGetText(const QString &campo, double valore, const QString &um) const
{
    auto formato = [valore](const char *picture, int decimali) {
        return Formatta_picture(valore, {.picture = QString::fromLatin1(picture), .decimali = decimali}).trimmed();
    };
    if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOPAG" || campo == u"SCONTOLIST" ||
        campo == u"PROVV" || campo == u"PROVAGE")
        return formato("@ZE 99,99", 2);
    if (campo == u"PREZZO")
        return formato("@ZE 999.999.999,9999", 4);
    if (campo == u"QTA" || campo == u"PESO")
        return formato("@ZE 999.999.999,999", 3);
    if (campo == u"ACCONTO")
        return formato("@ZE 999.999.999.999,99", 2);
    if (campo == u"IMPORTO") {
        // A null result means that the unit calls for no special text, and the amount is formatted
        // as a number. The test is for null and not for empty, so an empty text would be shown as
        // it is.
        const QString omaggio = Testo_importo_riga(QString(), um);
        if (!omaggio.isNull())
            return omaggio;
        return formato("@ZE 999.999.999.999,99", 2);
    }
    if (campo == u"CODAGE" || campo == u"MMCC_MERCI" || campo == u"SSSS_MERCI")
        return formato("@ZE 9999", 0);
    if (campo == u"COMMESSA")
        return formato("@ZE 9999999", 0);
    if (campo == u"COLLI")
        return formato("@ZE 999999", 0);
    return QString::number(valore);
}

// Keys of the review grids; true when consumed.
bool TFM_GESFTR::Tasto_griglia(QWidget *w, QKeyEvent *e)
{
    // The cast gives null for other widgets and for a null pointer; false then leaves the key to
    // its usual handling.
    auto *g = dynamic_cast<ui::WorkGrid *>(w);
    if (!g || (g != DBG_CLI && g != DBG_CLF && g != DBG_FTR && g != DBG_DET))
        return false;
    const int k = e->key();
    const int colonna = g->currentIndex().column();
    // The edges are taken from the visible columns in their shown order, since hidden columns
    // would make the first and last index wrong. With no current cell the column is -1 and matches
    // neither edge.
    const std::vector<int> visibili = g->visibleColumnsInOrder();
    const bool prima = !visibili.empty() && colonna == visibili.front();
    const bool ultima = !visibili.empty() && colonna == visibili.back();
    auto fuoco = [](QWidget *x) {
        x->setFocus(Qt::OtherFocusReason);
        return true;
    };
    // Consumed without action in the four grids, so these keys do not reach any other handler from
    // here.
    if (k == Qt::Key_F10 || k == Qt::Key_Insert)
        return true;
    if (g == DBG_DET) {
        // While a cell is being edited, Escape, F9 and Left are left to the editor.
        const bool riposo = !g->editorOpen();
        if (k == Qt::Key_Delete) {
            // Delete is consumed in every case, but with Ctrl as its modifier it does not exclude
            // the line.
            if (e->modifiers() != Qt::ControlModifier)
                Escludi_riga();
            return true;
        }
        if (riposo && k == Qt::Key_Escape)
            return true;
        if (riposo && k == Qt::Key_F9)
            return fuoco(DBG_FTR);
        if (riposo && k == Qt::Key_Left && prima)
            return fuoco(DBG_FTR);
        return false;
    }
    if (k == Qt::Key_F9)
        return fuoco(DBG_DET);
    // No edge test is needed: the customer grid shows a single column, so Right can only mean the
    // next grid. Left and Right lead along customers, invoices, documents and lines, and elsewhere
    // leave a grid only from its edge column.
    if (g == DBG_CLI && k == Qt::Key_Right)
        return fuoco(DBG_CLF);
    if (g == DBG_CLF && k == Qt::Key_Left && prima)
        return fuoco(DBG_CLI);
    if (g == DBG_CLF && k == Qt::Key_Right && ultima)
        return fuoco(DBG_FTR);
    if (g == DBG_FTR) {
        // Acts on the current cell as a click would: on the check column it flips the mark, on the
        // number it moves to the lines.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            DBG_FTRClick();
            return true;
        }
        if (k == Qt::Key_Left && prima)
            return fuoco(DBG_CLF);
        if (k == Qt::Key_Right && ultima)
            return fuoco(DBG_DET);
    }
    return false;
}

} // namespace vorn
