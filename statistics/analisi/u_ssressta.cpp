/*
 * Runs the statistics of customer returns: it collects the selections on a form, sums the return
 * and invoice tables year by year, and leaves the result in a work table that feeds the report.
 * Azzera_variabili prepares the form, Controlli turns the fields into m_richiesta, m_da, m_a and
 * m_livelli, Elabora does the sums from those members, and the labels and pipelines then read them
 * again, so Controlli has to come before the rest. Field lookups run on leaving a field or from
 * its button and share the same routines. A second work table holds an optional article list,
 * typed in a grid or filled from a supplier order.
 */
#include "statistics/analisi/u_ssressta.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/magazzino/resi_clienti.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"
#include "platform/report/pipeline.h"
#include "platform/table/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <filesystem>

namespace vorn {

// Starts null, and the constructor below does not set it.
TFM_SSRESSTA *FM_SSRESSTA = nullptr;

namespace form_resi {

// Builds the settings that the base class receives before any widget of this form exists, which is
// why it is a free function and not a method.
Configurazione_analisi Configurazione_resi()
{
    Configurazione_analisi c;
    c.form = {.nome = QStringLiteral("FM_SSRESSTA"),
              .titolo = QStringLiteral(" Resi - Statistiche"),
              .esegui = QStringLiteral(" F10 - Conferma"),
              .pannelli = true};
    c.lista.modello = QStringLiteral("Resi - Statistiche.RTM");
    c.lista.personale = false;
    // Read once at show; printed and designed as loaded.
    c.lista.caricamento = Lista_stampa::Caricamento_modello::Una_volta;
    c.lista.margini = false;
    c.lista.vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.");
    // A pointer to the static method, so the layout can be asked for without going through an
    // instance.
    c.lista.interno = &TFM_SSRESSTA::Layout_interno;
    for (const char *t : {"AREEDIT", "CAUSAMAG", "ORDFOR", "ORDMOVF", "RESICAU", "RESIDIF", "VETTORI"})
        c.archivi.append(QString::fromLatin1(t));
    // The order matters: Righe_resi takes entry 0 and Lista_articoli entry 1, so a table added
    // here belongs after these two.
    c.lavoro = {Tabella_ressta(), Tabella_artres()};
    return c;
}

// Gives the day first with two digits, so 5 March 2024 becomes 05.03.2024, the same pattern
// Controlli uses to parse the session's dates.
QString Data_resi(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The year's tables: name (file and message) and the index file the year's
// folder must hold beside it.
struct Tabella_anno
{
    const char *nome, *indice;
};
// Apri_anno fills its array in this order and Elabora picks the tables out by number: 0 is FATMOV,
// 1 is FATTURE and 2 is RESIMOV. Reordering the entries means changing the call in Elabora too.
const Tabella_anno kTabelleAnno[] = {
    {"FATMOV", "FATMOV.NTX"}, {"FATTURE", "FATTURED.NTX"}, {"RESIMOV", "RESIMOVD.NTX"}};

bool Indice_presente(const QString &cartella, const char *indice)
{
    std::error_code ec;
    // With the error code overload a file system error does not throw; the result is false and the
    // index counts as absent.
    return std::filesystem::exists(resolvePath((cartella + u'/' + QString::fromLatin1(indice)).toStdString()), ec);
}

} // namespace form_resi

// Builds the form on top of the base class: first the shared customer and article fields, then the
// rows for defect, carrier and dates, then the level choices, and last the article list page. The
// page is only created here; Azzera_variabili puts it among the tabs.
TFM_SSRESSTA::TFM_SSRESSTA(QWidget *owner) : Analisi_clienti_articoli(owner, form_resi::Configurazione_resi())
{
    using namespace form_resi;
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    m_titolo_acategoria.clear(); // " Status e Categorie "
    m_articolo_maiuscolo = true;
    Campi_clienti_articoli();
    QWidget *p = dxTS_DATI;
    // The one number serves twice: as the size given to the field and as the count of W
    // characters, a wide letter, that sets its width on screen, plus 12 pixels for the frame.
    const auto codice = [&](const char *nome, int larghezza) {
        auto *e = new ui::CodeEdit(p, QString::fromLatin1(nome), larghezza);
        e->setFixedWidth(fontMetrics().horizontalAdvance(QString(larghezza, QLatin1Char('W'))) + 12);
        return e;
    };
    const auto pulsante = [&](const char *nome, const char *suggerimento) {
        auto *b = new ui::LookupButton(p, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        // Without focus on the button, a click leaves the cursor in the edit field, so pressing
        // the button does not by itself count as leaving that field.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    ED_TIPODIF = codice("ED_TIPODIF", 5);
    BTR_TIPODIF = pulsante("BTR_TIPODIF", "Ricerca il tipo difetto");
    LB_D_TIPODIF = Descrizione("LB_D_TIPODIF");
    ED_TIPOCAU = codice("ED_TIPOCAU", 5);
    BTR_TIPOCAU = pulsante("BTR_TIPOCAU", "Ricerca la causa difetto");
    LB_D_TIPOCAU = Descrizione("LB_D_TIPOCAU");
    for (ui::DescLabel *l : {LB_D_TIPODIF, LB_D_TIPOCAU})
        l->setMinimumWidth(200);
    connect(BTR_TIPODIF, &QToolButton::clicked, this, [this] { BTR_TIPODIFClick(); });
    connect(BTR_TIPOCAU, &QToolButton::clicked, this, [this] { BTR_TIPOCAUClick(); });
    Riga(QStringLiteral("Tipo difetto"),
         {ED_TIPODIF, BTR_TIPODIF, LB_D_TIPODIF, new QLabel(QStringLiteral("Causa difetto"), p), ED_TIPOCAU,
          BTR_TIPOCAU, LB_D_TIPOCAU});
    AE_CODVET = Numero("AE_CODVET", 4);
    BTR_CODVET = pulsante("BTR_CODVET", "Ricerca il vettore");
    connect(BTR_CODVET, &QToolButton::clicked, this, [this] { BTR_CODVETClick(); });
    LB_D_CODVET = Descrizione("LB_D_CODVET");
    LB_D_CODVET->setMinimumWidth(240);
    ED_SIGLA = codice("ED_SIGLA", 3);
    Riga(QStringLiteral("Vettore"),
         {AE_CODVET, BTR_CODVET, LB_D_CODVET, new QLabel(QStringLiteral("Sigla fatture"), p), ED_SIGLA});
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Da data"), {ME_DATAINI, new QLabel(QStringLiteral("A data"), p), ME_DATAFIN});
    Campi_livelli(Voci_scelte_resi());

    // The article list page.
    dxTS_LISTAART = new QWidget(DX_DOCUMENTO);
    dxTS_LISTAART->setObjectName(QStringLiteral("dxTS_LISTAART"));
    auto *v = new QVBoxLayout(dxTS_LISTAART);
    auto *barra = new QToolBar(dxTS_LISTAART);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    TB_ORDINE = new ui::ToolButton(QStringLiteral(" Importa da Ordine Fornitore"), barra, QStringLiteral("TB_ORDINE"));
    TB_ORDINE->setToolTip(QStringLiteral("Importa da Ordine Fornitore"));
    TB_ORDINE->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(TB_ORDINE);
    connect(TB_ORDINE, &QToolButton::clicked, this, [this] { TB_ORDINEClick(); });
    v->addWidget(barra);
    DBG_LIS = new ui::WorkGrid(dxTS_LISTAART, QStringLiteral("DBG_LIS"));
    ui::GridColumn codice_col;
    codice_col.name = QStringLiteral("DBG_LISCODICE");
    codice_col.field = QStringLiteral("CODICE");
    codice_col.caption = QStringLiteral("Codice");
    codice_col.width = 120;
    codice_col.upperCase = true;
    codice_col.maxLength = 20;
    ui::GridColumn desc_col;
    desc_col.name = QStringLiteral("DBG_LISDESC");
    desc_col.field = QStringLiteral("DESC");
    desc_col.caption = QStringLiteral("Descrizione");
    desc_col.width = 375;
    desc_col.readOnly = true;
    DBG_LIS->setColumns({codice_col, desc_col});
    DBG_LIS->setBands({{QStringLiteral("Selezione Articoli")}});
    DBG_LIS->markField.clear();
    // Enter opens the cell, Tab walks the cells and the rows, leaving the
    // list drops an unfinished code.
    DBG_LIS->enterOpensEditor = true;
    DBG_LIS->leaveCancels = true;
    DBG_LIS->setTabWalksCells(true);
    // The CODICE column goes through Valida_codice, which may replace the typed text; an entry in
    // another column is accepted as it is.
    DBG_LIS->validate = [this](uint32_t recno, const QString &campo, QString &testo) {
        return campo != u"CODICE" || Valida_codice(recno, testo);
    };
    v->addWidget(DBG_LIS, 1);
    resize(1000, 700);
}

TFM_SSRESSTA::~TFM_SSRESSTA() = default;

// The work tables in the order the configuration declares them.
Tabella &TFM_SSRESSTA::Righe_resi()
{
    return *Tabelle_lavoro()[0];
}

Tabella &TFM_SSRESSTA::Lista_articoli()
{
    return *Tabelle_lavoro()[1];
}

// Brings the form back to its starting state. The grid lets go of the article list before the base
// class resets and gets it back afterwards, so it does not show a table while that is being reset.
void TFM_SSRESSTA::Azzera_variabili()
{
    using namespace form_resi;
    // An open cell editor belongs to a row of the table about to be detached, so it is closed
    // first and its text dropped.
    if (DBG_LIS->editorOpen())
        DBG_LIS->cancelEditor();
    DBG_LIS->attachTable(nullptr);
    Analisi_clienti_articoli::Azzera_variabili();
    // This method can run more than once, so the page is added only when the tab widget does not
    // hold it yet.
    if (DX_DOCUMENTO->indexOf(dxTS_LISTAART) < 0)
        DX_DOCUMENTO->addTab(dxTS_LISTAART, QStringLiteral("Selezione Articoli"));
    DX_DOCUMENTO->setCurrentWidget(dxTS_DATI);
    // Lista_articoli indexes the work tables without a check, so it may be called only once they
    // exist.
    if (!Tabelle_lavoro().empty())
        DBG_LIS->attachTable(&Lista_articoli());
    // The first combo box is numbered one below the enum, the second matches the enum directly,
    // because its index 0 is taken by the empty choice. The report thus starts with two levels,
    // product and then defect, and the last two boxes stay at 0.
    CB_RAG[0]->setCurrentIndex(int(Scelta_resi::Prodotto) - 1);
    CB_RAG[1]->setCurrentIndex(int(Scelta_resi::Difetto));
    CB_RAG[2]->setCurrentIndex(0);
    CB_RAG[3]->setCurrentIndex(0);
    AE_MMCC->setFocus();
}

// Defect and cause: a code typed is looked up on leaving, its list opened
// when missing; the list's choice fills code and description, none empties
// both.
bool TFM_SSRESSTA::Cerca_difetto(bool difetto, bool lista)
{
    using namespace form_resi;
    // One routine serves both fields: the flag selects the edit field, the label, the table and,
    // further down, the name of the description column.
    ui::CodeEdit *e = difetto ? ED_TIPODIF : ED_TIPOCAU;
    ui::DescLabel *l = difetto ? LB_D_TIPODIF : LB_D_TIPOCAU;
    Tabella &t = Archivio(difetto ? QStringLiteral("RESIDIF") : QStringLiteral("RESICAU"));
    t.Refresh();
    if (!lista) {
        const QString codice = e->text().trimmed().toUpper();
        t.SetOrder(1);
        // The key is padded to five characters, so AB is sought as AB and three spaces. The
        // comparison afterwards demands the whole code, so that landing on a record with a
        // different code does not count as found.
        if (!t.Seek(codice.leftJustified(5, u' ')) || t.GetTrimString("CODICE").toUpper() != codice)
            return false;
        l->setText(t.GetTrimString(difetto ? "DIFETTO" : "CAUSA"));
        return true;
    }
    QString codice = e->text(), descrizione;
    const bool scelto = Cerca_difetto_reso(t, difetto, codice, &descrizione, true);
    // Code and description are written back whether or not something was chosen, so after a
    // cancelled list the field shows what the call left in the two variables.
    e->setText(codice);
    l->setText(descrizione);
    e->setFocus();
    return scelto;
}

void TFM_SSRESSTA::BTR_TIPODIFClick()
{
    using namespace form_resi;
    Cerca_difetto(true, true);
}

void TFM_SSRESSTA::BTR_TIPOCAUClick()
{
    using namespace form_resi;
    Cerca_difetto(false, true);
}

// Finds the carrier either through the list or by the typed number, and fills field and
// description when r is positive. A carrier's code is its record number in VETTORI, which is why
// the list branch moves with Go and takes RecNo as the code.
bool TFM_SSRESSTA::Cerca_vettore_campo(bool lista)
{
    using namespace form_resi;
    QString descrizione;
    int numero = 0;
    int r = 0;
    if (lista) {
        // The list on the typed carrier while it is live, else on the first.
        Tabella &t = Archivio(QStringLiteral("VETTORI"));
        t.Refresh();
        t.SetOrder(1);
        const int n = Stringa_in_intero(AE_CODVET->text());
        if (n > 0 && uint32_t(n) <= t.RecCount())
            t.Go(uint32_t(n));
        // The typed number must lie within the table and lead to a live record. With 80 records,
        // 12 opens the list on record 12, while 0, 95 or a deleted record opens it at the top.
        if (n <= 0 || uint32_t(n) > t.RecCount() || t.Eof() || t.RecNo() != uint32_t(n) || t.IsDeleted())
            t.GoTop();
        const std::vector<Colonna_lista_generica> colonne{
            {.campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 70, .ordine = -1},
            {.campo = QStringLiteral("NOMINATIVO"),
             .didascalia = QStringLiteral("Nominativo"),
             .larghezza = 300,
             .ordine = 1,
             .chiave = QStringLiteral("UPPER(\"°\")")}};
        // A confirmed list can still stand past the end or on a deleted record; then r stays 0 and
        // the choice counts as none.
        if (Apri_lista(t, {.titolo = QStringLiteral("Vettori"), .colonne = colonne}) && !t.Eof() && !t.IsDeleted()) {
            r = numero = int(t.RecNo());
            descrizione = t.GetTrimString("NOMINATIVO");
        }
    } else {
        r = Cerca_vettore(Stringa_in_intero(AE_CODVET->text()), descrizione, numero, false,
                          &Archivio(QStringLiteral("VETTORI")), true);
    }
    // When the typed number is not found and no list was asked for, the field keeps its text, so
    // Uscita_campo can call again with the list and have it start from that number.
    if (r > 0) {
        AE_CODVET->setText(Intero_o_vuoto(numero));
        LB_D_CODVET->setText(descrizione.trimmed());
    } else if (lista) {
        AE_CODVET->clear();
        LB_D_CODVET->clear();
    }
    if (lista)
        AE_CODVET->setFocus();
    return r > 0;
}

void TFM_SSRESSTA::BTR_CODVETClick()
{
    using namespace form_resi;
    Cerca_vettore_campo(true);
}

// Handles leaving a field. The three lookup fields are resolved here, first by the typed code and
// then by the list if that fails; the other fields, except ED_SIGLA, go on to the base class.
void TFM_SSRESSTA::Uscita_campo(QWidget *w, bool cambiato)
{
    using namespace form_resi;
    if (w == ED_TIPODIF || w == ED_TIPOCAU || w == AE_CODVET) {
        // Passing through an unchanged field must not repeat the lookup, which could open a list
        // again.
        if (!cambiato)
            return;
        auto *e = static_cast<QLineEdit *>(w);
        // An emptied field means no selection, so its description goes as well. For the carrier a
        // text that reads as 0 is treated the same way.
        if (e->text().trimmed().isEmpty() || (w == AE_CODVET && Stringa_in_intero(e->text()) == 0)) {
            (w == ED_TIPODIF ? LB_D_TIPODIF : w == ED_TIPOCAU ? LB_D_TIPOCAU : LB_D_CODVET)->clear();
            return;
        }
        if (w == AE_CODVET) {
            if (!Cerca_vettore_campo(false))
                Cerca_vettore_campo(true);
        } else if (!Cerca_difetto(w == ED_TIPODIF, false)) {
            Cerca_difetto(w == ED_TIPODIF, true);
        }
        return;
    }
    // This field has no table to look up and no description to fill, so leaving it needs no work.
    if (w == ED_SIGLA)
        return;
    Analisi_clienti_articoli::Uscita_campo(w, cambiato);
}

// F10 runs from the article list too (the grid keeps it from its cells).
bool TFM_SSRESSTA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    using namespace form_resi;
    // The key may arrive from the grid itself or from a widget inside it, such as a cell editor,
    // so both are tested.
    if (e->key() == Qt::Key_F10 && (w == DBG_LIS || DBG_LIS->isAncestorOf(w))) {
        Esegui();
        return true;
    }
    return Analisi_clienti_articoli::inputKeyDown(w, e);
}

// A code typed in the list: the article found (code, barcode, substitute or
// supplier code), else the articles list; nothing chosen refuses the entry.
bool TFM_SSRESSTA::Valida_codice(uint32_t recno, QString &testo)
{
    using namespace form_resi;
    Tabella &articoli = Archivio(QStringLiteral("ARTICOLI"));
    // The typed text is passed on trimmed, and the code and description found come back in the
    // same structure.
    Articolo_cercato c{.testo = testo.trimmed(), .articoli = &articoli};
    QString codice, descrizione;
    if (Trova_articolo(c) > 0) {
        codice = c.codice.trimmed().toUpper();
        descrizione = c.descrizione.trimmed();
    } else {
        const int r = Apri_lista_articoli(articoli, {.codice = testo.trimmed(),
                                                     .ordine = 1,
                                                     .mostra_sempre = true,
                                                     .fornitor = &Archivio(QStringLiteral("FORNITOR"))});
        if (r != 0) {
            // The list may return a negative number; its absolute value is the record, so -37 and
            // 37 both lead to record 37. Zero means nothing was chosen and leaves the code empty.
            articoli.Go(uint32_t(r < 0 ? -r : r));
            codice = articoli.GetTrimString("CODICE").toUpper();
            descrizione = articoli.GetTrimString("DESC");
        }
    }
    if (codice.isEmpty())
        return false;
    Tabella &lista = Lista_articoli();
    // The description is written straight into the row being edited, because its column is read
    // only in the grid. The code itself goes back through testo.
    lista.Go(recno);
    lista.ReplaceString("DESC", descrizione);
    lista.Commit();
    testo = codice;
    return true;
}

// The article lines of a supplier order replace the list.
void TFM_SSRESSTA::TB_ORDINEClick()
{
    using namespace form_resi;
    if (DBG_LIS->editorOpen())
        DBG_LIS->cancelEditor();
    Tabella &ordini = Archivio(QStringLiteral("ORDFOR"));
    ordini.Refresh();
    const int r = Apri_lista_ordini_fornitori(ordini, &Archivio(QStringLiteral("FORNITOR")), 1, false, {}, {});
    if (r <= 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ordini.Go(uint32_t(r));
    // Number and date together identify the order, and both are compared with the lines below.
    const int numero = ordini.GetInteger("NUMERO");
    const QDate data = ordini.GetDate("DATA");
    Tabella &lista = Lista_articoli();
    // The grid is detached while the table is emptied and refilled, and attached again once the
    // rows are complete.
    DBG_LIS->attachTable(nullptr);
    lista.Zap();
    Tabella &righe = Archivio(QStringLiteral("ORDMOVF"));
    righe.Refresh();
    righe.SetOrder(1);
    // The key is the number in six characters followed by the date as yyyyMMdd, which for 5 March
    // 2024 ends in 20240305. The lines of one order therefore lie next to each other.
    righe.Seek(Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")));
    for (; !righe.Eof() && righe.GetInteger("NUMERO") == numero; righe.Skip()) {
        // The same number can appear with another date, which is a different order, so the scan
        // ends there.
        if (righe.GetDate("DATA") != data)
            break;
        // Lets the window repaint during a long order while mouse and keyboard input is held back,
        // so no second import can be started from inside this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Lines of another type are passed over; the loop still moves on, because the skip is in
        // its header.
        if (righe.GetTrimString("TIPO").toUpper() != u"A")
            continue;
        lista.AppendBlank();
        lista.ReplaceString("CODICE", righe.GetString("ARTICOLO"));
        lista.ReplaceString("DESC", righe.GetString("DESC"));
        lista.Commit();
    }
    DBG_LIS->attachTable(&lista);
    DBG_LIS->goToRow(0);
    QApplication::restoreOverrideCursor();
}

// Reads the form into the members that Elabora and the report labels use. It returns false when
// the level choices are not accepted, before the request of the previous run is touched.
bool TFM_SSRESSTA::Controlli()
{
    using namespace form_resi;
    if (DBG_LIS->editorOpen())
        DBG_LIS->cancelEditor();
    DX_DOCUMENTO->setCurrentWidget(dxTS_DATI);
    std::array<int, 4> scelte{};
    if (!Leggi_livelli(scelte, m_livelli, m_intestazione))
        return false;
    // The request is emptied first because articles are added to it further down, and those of an
    // earlier run would otherwise remain.
    m_richiesta = {};
    m_richiesta.scelte = scelte;
    Tabella &d = Ditta();
    d.Refresh();
    d.GoTop();
    const Sessione &s = Sessione_corrente();
    const auto data = [](const QString &t) { return QDate::fromString(t, QStringLiteral("dd.MM.yyyy")); };
    // A start date that fails the check is replaced by the first day of the financial year of the
    // session, and an end date by the last day.
    m_da = Controllo_data(ME_DATAINI->text(), false, true) ? ME_DATAINI->date() : data(s.Data_inizio_esercizio);
    m_a = Controllo_data(ME_DATAFIN->text(), false, true) ? ME_DATAFIN->date() : data(s.Data_fine_esercizio);
    m_richiesta.selezione = Leggi_selezione();
    m_richiesta.tipodif = ED_TIPODIF->text().trimmed().toUpper();
    m_richiesta.tipocau = ED_TIPOCAU->text().trimmed().toUpper();
    m_richiesta.sigla = ED_SIGLA->text().trimmed().toUpper();
    m_richiesta.codvet = Stringa_in_intero(AE_CODVET->text());
    // A code typed wins over the list.
    const QString articolo = ED_ARTICOLO->text().trimmed().toUpper();
    // With a code in the field the list is not read at all. With neither a code nor filled rows,
    // articoli stays empty.
    if (!articolo.isEmpty()) {
        m_richiesta.articoli.insert(articolo);
    } else {
        Tabella &lista = Lista_articoli();
        // The loop moves the table's current record, so the grid is detached first and does not
        // follow it row by row.
        DBG_LIS->attachTable(nullptr);
        for (lista.GoTop(); !lista.Eof(); lista.Skip())
            if (const QString c = lista.GetTrimString("CODICE").toUpper(); !c.isEmpty())
                m_richiesta.articoli.insert(c);
    }
    // For the whole of 2024 this reads: Periodo elaborato dal 01.01.2024 - 31.12.2024.
    m_periodo = QStringLiteral("Periodo elaborato dal ") + Data_resi(m_da) + QStringLiteral(" - ") + Data_resi(m_a);
    return true;
}

// Opens the tables in the order of kTabelleAnno and stops at the first that is absent or does not
// open. Tables opened before that stay in the caller's array, which releases them when it goes out
// of scope.
bool TFM_SSRESSTA::Apri_anno(int anno, std::array<std::unique_ptr<Tabella>, 3> &tabelle)
{
    using namespace form_resi;
    Anno_area area;
    area.anno = anno;
    // The working year has no separate folder to find: its files are located by name alone, while
    // another year first needs its folder from AREEDIT.
    area.corrente = anno == Sessione_corrente().Anno_lavoro;
    if (!area.corrente) {
        if (!Area_anno(anno, area.cartella, &Archivio(QStringLiteral("AREEDIT")), true) || area.cartella.isEmpty())
            return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        const QString nome = QString::fromLatin1(kTabelleAnno[i].nome);
        const QString file = nome + QStringLiteral(".DBF");
        const QString dove = area.corrente ? Cerca_cartella_file(file) : Cartella_tabella_anno(file, area.cartella);
        // The index file is required as well as the table; if either is absent the message names
        // the table and the year is left out.
        if (dove.isEmpty() || !Indice_presente(dove, kTabelleAnno[i].indice)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezione ANNO ") + Numero_con_zeri(anno, 4) +
                             QStringLiteral("\n\nLa tabella ") + nome + QStringLiteral(" è inesistente.\n\n") +
                             QStringLiteral("Anno non considerato."));
            return false;
        }
        area.file.insert(nome, dove);
        tabelle[i] = std::make_unique<Tabella>(nome);
        if (!Apri_tabella_anno(*tabelle[i], area, nome))
            return false;
    }
    return true;
}

// Adds up the years of the period one at a time and writes the total to the work table once, at
// the end. The three results tell apart data to print, nothing found and a run that was stopped.
Analisi_base::Esito TFM_SSRESSTA::Elabora(Avanzamento *avanzamento)
{
    using namespace form_resi;
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Documenti in corso ..."));
    SB_INFO->setPanelText(1, QString());
    const auto t = [this](const char *nome) { return &Archivio(QString::fromLatin1(nome)); };
    // The members are filled by position, so the sequence must match the declaration of
    // Tabelle_resi.
    const Tabelle_resi tabelle{t("CLIENTI"), t("ARTICOLI"), t("FORNITOR"), t("AGENTI"),   t("VETTORI"),  t("ZONE"),
                               t("TAB_REG"), t("TAB_PRV"),  t("TAB_ISO"),  t("TIPOSTAT"), t("TIPOSTMA"), t("TIPOPROD"),
                               t("GRUPPI"),  t("CLASSI"),   t("RESIDIF"),  t("RESICAU"),  t("CAUSAMAG")};
    // These tables are also set to their first order; those in the next loop are refreshed only
    // and keep the order they have.
    for (Tabella *x :
         {tabelle.clienti, tabelle.fornitor, tabelle.articoli, tabelle.tab_prv, tabelle.tipostma, tabelle.tipostat,
          tabelle.tipoprod, tabelle.gruppi, tabelle.classi, tabelle.resicau, tabelle.residif}) {
        x->Refresh();
        x->SetOrder(1);
    }
    for (Tabella *x :
         {tabelle.causamag, tabelle.tab_reg, tabelle.tab_iso, tabelle.vettori, tabelle.agenti, tabelle.zone})
        x->Refresh();
    // Declared outside the loop so that the years add up in the same groups.
    Stato_resi stato(m_livelli);
    // A period from 15.11.2023 to 10.02.2024 visits 2023 and 2024. Each call receives both full
    // dates, not the part that falls in its year.
    for (int anno = m_da.year(); anno <= m_a.year(); ++anno) {
        std::array<std::unique_ptr<Tabella>, 3> documenti;
        if (!Apri_anno(anno, documenti))
            continue;
        // The tables are handed over in reverse of the opening order: returns first, then FATTURE,
        // then FATMOV.
        const bool ok = Somma_resi_anno({documenti[2].get(), documenti[1].get(), documenti[0].get()}, tabelle,
                                        m_richiesta, m_da, m_a, stato, avanzamento);
        // Closing comes before the test of the result, so the year's tables are closed after a
        // stopped run too.
        for (const auto &d : documenti)
            d->Close();
        if (!ok)
            return Esito::Abbandonato;
    }
    if (stato.righe.Vuoto())
        return Esito::Vuoto;
    Tabella &ressta = Righe_resi();
    Scrivi_resi(stato, ressta);
    // Writing leaves the table on some row, so the order is set and the first row selected before
    // the report reads it.
    ressta.SetOrder(1);
    ressta.GoTop();
    return Esito::Dati;
}

QString TFM_SSRESSTA::Righe_selezione(int riga) const
{
    using namespace form_resi;
    const auto pezzo = [](const QString &titolo, QLineEdit *e, const QLabel *l, int coda) {
        return Pezzo_selezione(titolo, e, l, coda);
    };
    // Finds the description label through the field's object name, so a field passed here needs no
    // label argument, unlike with the helper above.
    const auto campo = [this](const char *titolo, QLineEdit *e, int coda) {
        return Pezzo_selezione(QString::fromLatin1(titolo), e, Etichetta_campo(e->objectName()), coda);
    };
    QString s;
    if (riga == 1) {
        // An account consists of two numbers and is printed only when both are above zero; the
        // supplier below follows the same rule.
        if (Stringa_in_intero(AE_MMCC->text()) > 0 && Stringa_in_intero(AE_SSSS->text()) > 0)
            s += QStringLiteral("Cliente : ") + AE_MMCC->text().trimmed() + u'/' + AE_SSSS->text().trimmed() + u' ' +
                 LB_D_CLIENTE->text().trimmed() + QStringLiteral("   ");
        if (Stringa_in_intero(AE_MMCC_FORAB->text()) > 0 && Stringa_in_intero(AE_SSSS_FORAB->text()) > 0)
            s += QStringLiteral("Fornitore : ") + AE_MMCC_FORAB->text().trimmed() + u'/' +
                 AE_SSSS_FORAB->text().trimmed() + u' ' + LB_D_MCSS_FORAB->text().trimmed() + QStringLiteral("   ");
        s += campo("St. cliente : ", ED_STATUS, 2);
        s += campo("Cat.cliente : ", ED_CATEGORIA, 2);
        s += campo("Cod.Iso : ", ED_CODISO, 3);
        s += campo("Prov. : ", ED_PROV, 2);
        if (!ED_SIGLA->text().trimmed().isEmpty())
            s += QStringLiteral("Sigla : ") + ED_SIGLA->text().trimmed() + QStringLiteral("  ");
        s += pezzo(QStringLiteral("Difetto : "), ED_TIPODIF, LB_D_TIPODIF, 2);
        s += pezzo(QStringLiteral("Causa : "), ED_TIPOCAU, LB_D_TIPOCAU, 2);
        if (!ED_GRUPPO->text().trimmed().isEmpty())
            s += QStringLiteral("Gruppo cliente : ") + ED_GRUPPO->text().trimmed() + QStringLiteral("   ");
        s += campo("Zona : ", AE_COD_ZON, 3);
        s += campo("Regione : ", AE_COD_REG, 3);
    } else {
        s += pezzo(QStringLiteral("Agente : "), AE_COD_AGE, LB_D_COD_AGE, 3);
        // A postcode range needs both ends; with one of them blank nothing is printed.
        if (!ED_DACAP->text().trimmed().isEmpty() && !ED_ACAP->text().trimmed().isEmpty())
            s += QStringLiteral("C.a.p. : ") + ED_DACAP->text().trimmed() + u'/' + ED_ACAP->text().trimmed() +
                 QStringLiteral("  ");
        if (!ED_ARTICOLO->text().trimmed().isEmpty())
            s += QStringLiteral("Articolo : ") + ED_ARTICOLO->text().trimmed() + QStringLiteral("  ");
        // The prefixes pair by position with the five fields of ED_ARTSTATUS.
        const char *prefissi[] = {"St.Art. : ", "St.A : ", "St.B : ", "St.C : ", "St.D : "};
        for (int i = 0; i < 5; ++i)
            s += campo(prefissi[i], ED_ARTSTATUS[size_t(i)], 2);
        s += campo("Cat.Art. : ", ED_ACATEGORIA, 2);
        s += campo("T.Prod. : ", ED_TIPO_PROD, 2);
        s += campo("Gruppo Art. : ", ED_AGRUPPO, 2);
        s += campo("Classe : ", ED_CLASSE, 2);
        s += pezzo(QStringLiteral("Vettore : "), AE_CODVET, LB_D_CODVET, 3);
    }
    return s;
}

// Pairs the name of a report label with its text. The texts come from the members set by Controlli
// and from the fields as they stand at the time of the call.
std::vector<std::pair<QString, QString>> TFM_SSRESSTA::Etichette() const
{
    using namespace form_resi;
    return {{QStringLiteral("LBS_INTESTAZIONE"), m_intestazione + u' '},
            {QStringLiteral("LBS_PERIODO"), m_periodo},
            {QStringLiteral("LBS_INTE1"), Righe_selezione(1)},
            {QStringLiteral("LBS_INTE2"), Righe_selezione(2)},
            {QStringLiteral("LBS_DESCRIZIONE"), Descrizione_scelta_resi(m_richiesta.scelte[size_t(m_livelli - 1)])}};
}

// The item number (1..25) of the deepest level, for the template's column heading.
int TFM_SSRESSTA::Tag_ditta() const
{
    // Levels count from 1 and the array from 0, so with two levels the entry read is scelte[1].
    return m_richiesta.scelte[size_t(m_livelli - 1)];
}

std::unique_ptr<report::Pipeline> TFM_SSRESSTA::Pipeline_righe()
{
    using namespace form_resi;
    return Pipeline_livelli(Righe_resi(), m_livelli);
}

// The designer works on the same rows and levels as the printout, so a layout is shown with the
// data it will print.
std::unique_ptr<report::Pipeline> TFM_SSRESSTA::Pipeline_designer()
{
    using namespace form_resi;
    return Pipeline_righe();
}

// The rows pipeline is enough for this report, so no further ones are supplied.
std::vector<std::unique_ptr<report::Pipeline>> TFM_SSRESSTA::Pipeline_stampa(report::Pipeline &)
{
    using namespace form_resi;
    return {};
}

} // namespace vorn
